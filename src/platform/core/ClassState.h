#pragma once
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// The class-wide values the game names ("InputManager.fire", "FireController.canMove", …): each
/// class registers how to read its values for the dump and how to restore them to their
/// program-start values, so every engine (and every test) starts clean.
class ClassState {
 public:
  /// A class-wide value as the dump shows it (null where an instance does not exist).
  using Value = std::variant<std::nullptr_t, bool, int, float, std::string>;
  /// Adds a value to the dump under key "Class.field".
  static void value(const std::string& key, std::function<Value()> read);
  /// Adds a restore-to-start step.
  static void reset(std::function<void()> restore);
  /// Restores every registered value.
  static void resetAll();
  /// Every registered value, by key.
  static nlohmann::json dump();

 private:
  struct Registry {
    std::map<std::string, std::function<Value()>> values;
    std::vector<std::function<void()>> resets;
  };
  static Registry& registry();
};

}  // namespace platform
