#include "platform/Ref.h"

#include <vector>

#include "platform/GameObject.h"

namespace platform {

namespace {
struct Slot {
  GameObject* object = nullptr;
  std::uint32_t generation = 1;
};
// Slot 0 is never used, so a default handle (index 0) is always empty.
std::vector<Slot>& slots() {
  static std::vector<Slot> s(1);
  return s;
}
std::vector<std::uint32_t>& freeSlots() {
  static std::vector<std::uint32_t> f;
  return f;
}
}  // namespace

ObjectHandle ObjectTable::acquire(GameObject* object) {
  auto& s = slots();
  std::uint32_t index;
  if (!freeSlots().empty()) {
    index = freeSlots().back();
    freeSlots().pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.size());
    s.push_back({});
  }
  s[index].object = object;
  return ObjectHandle(index, s[index].generation);
}

void ObjectTable::release(ObjectHandle h) {
  auto& s = slots();
  if (h.index_ == 0 || h.index_ >= s.size() || s[h.index_].generation != h.generation_) return;
  s[h.index_].object = nullptr;
  ++s[h.index_].generation;
  freeSlots().push_back(h.index_);
}

GameObject* ObjectTable::resolve(ObjectHandle h) {
  auto& s = slots();
  if (h.index_ == 0 || h.index_ >= s.size() || s[h.index_].generation != h.generation_) return nullptr;
  return s[h.index_].object;
}

GameObject* ObjectHandle::get() const { return ObjectTable::resolve(*this); }

GameObject* ownerOf(Component* component) { return component ? &component->gameObject() : nullptr; }
ObjectHandle handleOf(GameObject* object) { return object ? object->handle() : ObjectHandle{}; }

}  // namespace platform
