// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <type_traits>

#include "platform/core/Contact.h"

namespace platform {

class GameObject;
class Engine;
class Scene;
class Transform;
struct TypeInfo;

/// Something attached to a game object. Engine components (bodies, colliders, UI pieces) and the
/// game's behaviours share these lifecycle hooks; the frame loop calls them in a fixed order.
class Component {
 public:
  virtual ~Component() = default;

  /// The type's registered description (name, designer fields, named operations).
  virtual const TypeInfo& typeInfo() const = 0;

  /// Called once, the first time the object is active in the scene.
  virtual void onCreate() {}
  /// Called whenever the component becomes enabled and its object active.
  virtual void onEnable() {}
  /// Called whenever the component stops being enabled-and-active (also before destruction).
  virtual void onDisable() {}
  /// Called once, on the first frame the component runs, before its first onFrame.
  virtual void onStart() {}
  /// Called every frame, whatever the time scale.
  virtual void onFrame() {}
  /// Called after every frame's onFrame, routines and animators.
  virtual void onLateFrame() {}
  /// Called once per fixed physics step, before the world steps.
  virtual void onPhysicsStep() {}
  virtual void onContactBegin(const Contact&) {}
  virtual void onContactContinue(const Contact&) {}
  virtual void onContactEnd(const Contact&) {}
  virtual void onTriggerBegin(const Contact&) {}
  virtual void onTriggerContinue(const Contact&) {}
  virtual void onTriggerEnd(const Contact&) {}
  /// The application went to the background (true) or came back (false).
  virtual void onAppPause(bool) {}
  /// Called once when the object is destroyed.
  virtual void onDestroy() {}

  /// The object this component is attached to.
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;

  /// Whether the component is switched on (the object must also be active for hooks to run).
  bool enabled() const { return enabled_; }
  /// Switches the component on or off, calling onEnable/onDisable when that changes whether it runs.
  void setEnabled(bool on);
  /// Enabled and on an object that is active in the scene.
  bool isActiveAndEnabled() const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool running_ = false;  // last state reported through onEnable/onDisable
};

/// Marker base of the game's behaviours (engine components derive from Component directly).
class Behaviour : public Component {};

/// The per-frame moments whose hooks the frame loop calls on every running component; a class
/// that does not override a moment's hook is left out of that moment (its hook does nothing).
enum class Moment : unsigned { PhysicsStep = 1, Frame = 2, LateFrame = 4, AppPause = 8 };

namespace hooks {
/// Whether class T overrides the hook `member` (of type Signature): the member T names is not
/// Component's own. A hook T cannot name from here (an override kept private) counts as overridden.
#define EF_HOOK_OVERRIDDEN(member, Signature)                                                                                           \
  template <class T>                                                                                                                    \
  constexpr bool overrides_##member() {                                                                                                 \
    if constexpr (requires { &T::member; }) return !std::is_same_v<decltype(&T::member), std::type_identity_t<Signature> Component::*>; \
    else return true;                                                                                                                   \
  }
EF_HOOK_OVERRIDDEN(onPhysicsStep, void())
EF_HOOK_OVERRIDDEN(onFrame, void())
EF_HOOK_OVERRIDDEN(onLateFrame, void())
EF_HOOK_OVERRIDDEN(onAppPause, void(bool))
EF_HOOK_OVERRIDDEN(onContactBegin, void(const Contact&))
EF_HOOK_OVERRIDDEN(onContactContinue, void(const Contact&))
EF_HOOK_OVERRIDDEN(onContactEnd, void(const Contact&))
EF_HOOK_OVERRIDDEN(onTriggerBegin, void(const Contact&))
EF_HOOK_OVERRIDDEN(onTriggerContinue, void(const Contact&))
EF_HOOK_OVERRIDDEN(onTriggerEnd, void(const Contact&))
#undef EF_HOOK_OVERRIDDEN
}  // namespace hooks

/// The moments whose hooks class T overrides (a mask of Moment bits).
template <class T>
constexpr unsigned overriddenMoments() {
  unsigned mask = 0;
  if (hooks::overrides_onPhysicsStep<T>()) mask |= static_cast<unsigned>(Moment::PhysicsStep);
  if (hooks::overrides_onFrame<T>()) mask |= static_cast<unsigned>(Moment::Frame);
  if (hooks::overrides_onLateFrame<T>()) mask |= static_cast<unsigned>(Moment::LateFrame);
  if (hooks::overrides_onAppPause<T>()) mask |= static_cast<unsigned>(Moment::AppPause);
  return mask;
}

/// The contact hooks, as bits: bit (3 * trigger + phase), phase 0 begin, 1 continue, 2 end. The
/// physics dispatch calls a component only for the hooks its class overrides.
constexpr unsigned contactHookBit(bool trigger, int phase) { return 1u << (3 * (trigger ? 1 : 0) + phase); }

/// The contact hooks class T overrides (a mask of contactHookBit bits).
template <class T>
constexpr unsigned overriddenContactHooks() {
  const bool overridden[2][3] = {{hooks::overrides_onContactBegin<T>(), hooks::overrides_onContactContinue<T>(), hooks::overrides_onContactEnd<T>()},
                                 {hooks::overrides_onTriggerBegin<T>(), hooks::overrides_onTriggerContinue<T>(), hooks::overrides_onTriggerEnd<T>()}};
  unsigned mask = 0;
  for (int trigger = 0; trigger < 2; ++trigger)
    for (int phase = 0; phase < 3; ++phase)
      if (overridden[trigger][phase]) mask |= contactHookBit(trigger != 0, phase);
  return mask;
}

}  // namespace platform
