// SPDX-License-Identifier: MIT
#include "mechanisms/SlowZone.h"

#include "characters/IceController.h"

void SlowZone::describe(platform::TypeBuilder<SlowZone>& t) {
  t.field("runSpeed", &SlowZone::runSpeed).field("allowJump", &SlowZone::allowJump).check([](const SlowZone& z) -> std::string {
    const std::string& tag = z.gameObject().tag();
    if (tag != "snow" && tag != "freeze")
      return "tag: a slow zone must be tagged \"snow\" or \"freeze\", or the ice character never gets its speed back";
    return "";
  });
}

void SlowZone::slow(const platform::Contact& c) {
  auto* ice = c.other->getComponent<IceController>();
  if (!ice || c.other->tag() != IceController::kOwnTag) return;
  ice->playerSpeed = runSpeed;
  // Only ever withdraws the permission; a zone that allows jumping leaves the flag as it is.
  if (!allowJump) IceController::canJump = false;
}
