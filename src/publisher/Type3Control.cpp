// SPDX-License-Identifier: MIT
#include "publisher/Type3Control.h"

#include "platform/engine/Engine.h"
#include "publisher/PromotionPanel.h"
#include "publisher/StorePage.h"

void Type3Control::describe(platform::TypeBuilder<Type3Control>& t) {
  t.field("sizeObj", &Type3Control::sizeObj)
      .field("PosObj", &Type3Control::PosObj)
      .field("ObjProfile", &Type3Control::ObjProfile)
      .field("ObjMore", &Type3Control::ObjMore)
      .op("ClickMe", &Type3Control::ClickMe)
      .op("Close", &Type3Control::Close);
}

void Type3Control::onStart() {
  // Returning here leaves a at -1, which ClickMe takes as nothing to open.
  if (ObjProfile.empty()) {
    engine().log().write("cross-promotion panel " + gameObject().path() + " has no profile: no tile");
    return;
  }
  a = engine().random().range(0, static_cast<int>(ObjProfile.size()));
  promotion::makeTile(scene(), *ObjMore).init(ObjProfile[a]._package, ObjProfile[a]._sprite, sizeObj, PosObj, gameObject());
}

void Type3Control::ClickMe() {
  if (a < 0) return;
  // The package name is joined unchecked; StorePage::open validates it and only logs when it is
  // malformed.
  StorePage::open(engine(), std::string(StorePage::kPrefix) + ObjProfile[static_cast<std::size_t>(a)]._package);
}

void Type3Control::Close() { engine().quit(); }
