// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

/// A reward action: what runs once the host reports an earned reward. An action made for one
/// object (`heldBy`) holds it weakly and is dropped if that object is gone by then (its scene has
/// ended), so it never touches destroyed objects.
struct RewardAction {
  std::function<void()> run;
  std::optional<platform::ObjectHandle> owner;

  /// An action that belongs to `owner` and is dropped once it is destroyed.
  static RewardAction heldBy(const platform::GameObject& owner, std::function<void()> run);
  /// Whether the action may still run.
  bool alive() const { return !owner || owner->get() != nullptr; }
};

/// The pending reward actions, in the order added.
class RewardCallBackScripts {
 public:
  static inline std::vector<RewardAction> MyRewardCallBack;
};
