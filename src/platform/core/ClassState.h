// SPDX-License-Identifier: MIT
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
/// program-start values, so every engine (and every test) starts clean; and the variables behind
/// them, so that all of them can be saved and put back (a second engine run for a while, as the
/// hint's ghost run is, resets them and must leave the running game's as they were).
class ClassState {
 public:
  /// The kept variables' values at one moment (save()); restore() puts them back.
  class Saved {
   public:
    /// Sets every variable kept when this was saved back to its saved value.
    void restore() const {
      for (const auto& r : restores_) r();
    }

   private:
    friend class ClassState;
    std::vector<std::function<void()>> restores_;
  };
  /// Adds class-wide variables to what save() saves (each one once, beside its reset step).
  template <class... T>
  static void keep(T&... variables) {
    (registry().keeps.push_back([&variables]() -> std::function<void()> { return [&variables, copy = variables] { variables = copy; }; }), ...);
  }
  /// The values of every kept variable now.
  static Saved save();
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
    std::vector<std::function<std::function<void()>()>> keeps;
  };
  static Registry& registry();
};

}  // namespace platform
