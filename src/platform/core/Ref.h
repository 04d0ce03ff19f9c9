// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

class GameObject;
class Component;

/// Thrown when code reads through a reference whose object is gone or was never set.
class EmptyReference : public std::runtime_error {
 public:
  explicit EmptyReference(const std::string& what) : std::runtime_error(what) {}
};

/// A weak handle to a game object: a slot index plus the slot's generation, so it reads as empty
/// once its object is destroyed, even if the slot is reused.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  /// The object, or nullptr when it has been destroyed (or the handle was never set).
  GameObject* get() const;
  bool operator==(const ObjectHandle&) const = default;

 private:
  friend class ObjectTable;
  ObjectHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
  std::uint32_t index_ = 0;  // 0 = never set
  std::uint32_t generation_ = 0;
};

/// The process-wide table behind object handles.
class ObjectTable {
 public:
  /// Gives a live object a fresh handle.
  static ObjectHandle acquire(GameObject* object);
  /// Empties the handle's slot: every copy of the handle reads as empty from now on.
  static void release(ObjectHandle handle);
  /// The object behind a handle, or nullptr. Inline: every weak reference read comes here.
  static GameObject* resolve(ObjectHandle handle) {
    if (handle.index_ >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index_];
    return s.generation == handle.generation_ ? s.object : nullptr;
  }

 private:
  struct Slot {
    GameObject* object = nullptr;
    std::uint32_t generation = 1;
  };
  // Slot 0 is never handed out, so a default handle (index 0, generation 0) is always empty.
  // Constant-initialised: it exists before and outlives every object made during static set-up.
  static inline constinit std::vector<Slot> slots_;
  static inline constinit std::vector<std::uint32_t> freeSlots_;
};

inline GameObject* ObjectHandle::get() const { return ObjectTable::resolve(*this); }

GameObject* ownerOf(Component* component);
ObjectHandle handleOf(GameObject* object);

/// A weak reference to a game object or to one of its components. Components live as long as their
/// object, so a component reference is the object's handle plus the component's address.
/// Reading through an empty reference with -> throws EmptyReference (logged by the frame guard).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }

  /// Points the reference at target (or empties it for nullptr).
  void reset(T* target = nullptr) {
    ptr_ = target;
    if (!target) {
      handle_ = {};
      return;
    }
    if constexpr (std::is_base_of_v<GameObject, T> || std::is_same_v<T, GameObject>) {
      handle_ = handleOf(target);
    } else {
      handle_ = handleOf(ownerOf(target));
    }
  }
  /// The target, or nullptr when it is gone.
  T* get() const { return handle_.get() ? ptr_ : nullptr; }
  /// The target; throws EmptyReference when it is gone.
  T* operator->() const {
    T* p = get();
    if (!p) throw EmptyReference("empty reference");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  ObjectHandle handle_;
  T* ptr_ = nullptr;
};

}  // namespace platform
