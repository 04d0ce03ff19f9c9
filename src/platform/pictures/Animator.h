// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/pictures/AnimatorController.h"

namespace platform {

/// Runs an animation state machine on its object. Advances with scaled time after the frame's
/// routines; an animation event calls a named operation on the object's behaviours.
class Animator : public Component {
  EF_COMPONENT(Animator)
 public:
  void setController(std::shared_ptr<const AnimatorController> c);

  void setBool(const std::string& name, bool v);
  bool getBool(const std::string& name) const;
  void setFloat(const std::string& name, float v);
  float getFloat(const std::string& name) const;
  void setTrigger(const std::string& name);
  /// Plays a state from the given normalised time (0: its start). layer is accepted for the
  /// game's calls; there is one layer.
  void play(const std::string& state, int layer = -1, float normalizedTime = 0);
  const std::string& currentState() const;
  float stateTime() const;
  /// Advances by dt seconds and calls the events it passes (the engine does this every frame).
  void advance(float dt);

 private:
  std::unique_ptr<AnimatorRuntime> runtime_;
  std::vector<FiredEvent> fired_;
};

}  // namespace platform
