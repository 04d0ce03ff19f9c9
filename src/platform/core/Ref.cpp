// SPDX-License-Identifier: MIT
#include "platform/core/Ref.h"

#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

ObjectHandle ObjectTable::acquire(GameObject* object) {
  if (slots_.empty()) slots_.push_back({});  // slot 0, never used
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  return ObjectHandle(index, slots_[index].generation);
}

void ObjectTable::release(ObjectHandle h) {
  if (h.index_ == 0 || h.index_ >= slots_.size() || slots_[h.index_].generation != h.generation_) return;
  slots_[h.index_].object = nullptr;
  ++slots_[h.index_].generation;
  freeSlots_.push_back(h.index_);
}

GameObject* ownerOf(Component* component) { return component ? &component->gameObject() : nullptr; }
ObjectHandle handleOf(GameObject* object) { return object ? object->handle() : ObjectHandle{}; }

}  // namespace platform
