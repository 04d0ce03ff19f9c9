#pragma once
#include <string>

#include "platform/Contact.h"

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

}  // namespace platform
