// SPDX-License-Identifier: MIT
#pragma once
#include <stdexcept>
#include <string>

namespace platform {

/// An error in a data file (scene, prefab, map, animator, settings): its message is one line
/// "FILE: PLACE: PROBLEM" naming the file and the object path or entry where it went wrong.
class DataError : public std::runtime_error {
 public:
  DataError(const std::string& file, const std::string& place, const std::string& problem)
      : std::runtime_error(file + ": " + (place.empty() ? std::string("(top)") : place) + ": " + problem),
        file_(file),
        place_(place),
        problem_(problem) {}
  const std::string& file() const { return file_; }
  const std::string& place() const { return place_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_, place_, problem_;
};

}  // namespace platform
