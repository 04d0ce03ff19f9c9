// SPDX-License-Identifier: MIT
#pragma once
// DeadEnd: a place where a character is stranded for good once the way out of it is used up.
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

/// A box of the level a designer marks as a dead end: while the character it names stands in it
/// and every object whose name begins with `way` is gone (vanished crates, say), that character
/// can no longer leave and the level cannot be won. The level's hint then offers "Restart" (and
/// "Show me") at once, instead of after two deaths or two minutes.
class DeadEnd : public platform::Behaviour {
  EF_COMPONENT(DeadEnd)
 public:
  enum class Who { Fire, Ice };
  /// The character stranded there ("Fire" or "Ice" in a map).
  Who who = Who::Fire;
  /// The beginning of the names of the objects that are its way out (at least one must be left).
  std::string way;
  /// The box, centred on the object, in world units.
  platform::Vec2 size{1, 1};

  void onStart() override;
  /// Whether the level is lost: the character stands in the box and its way out is gone.
  bool stranded() const;

 private:
  platform::Ref<platform::GameObject> character_;
  std::vector<platform::Ref<platform::GameObject>> way_;
};
