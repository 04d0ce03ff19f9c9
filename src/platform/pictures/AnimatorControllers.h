// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <memory>
#include <string>

namespace platform {

class AnimatorController;
class Assets;

/// The animator controller files the scenes name, each read once from the assets folder and shared
/// by every animator that plays it.
class AnimatorControllers {
 public:
  explicit AnimatorControllers(const Assets& assets) : assets_(assets) {}
  /// The controller in `relative` (a path inside the assets folder; DataError otherwise, or for a
  /// file that does not read as a controller).
  std::shared_ptr<const AnimatorController> get(const std::string& relative);

 private:
  const Assets& assets_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace platform
