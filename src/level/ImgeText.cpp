// SPDX-License-Identifier: MIT
#include "level/ImgeText.h"

#include <initializer_list>
#include <string_view>

#include "platform/engine/Engine.h"

namespace {
// Step by step: a direct child by name (active or not), or a direct child by index.
struct Step {
  std::string_view name;
  int index = -1;
};

// An index of 0 or more wins over the name, so {{}, 2} takes the third child. A missing root or
// link ends the walk with null; of several children with one name the first is taken.
platform::GameObject* walk(platform::GameObject* from, std::initializer_list<Step> steps) {
  for (const Step& s : steps) {
    if (!from) return nullptr;
    const platform::Transform& t = from->transform();
    if (s.index >= 0) {
      from = t.child(static_cast<std::size_t>(s.index));
      continue;
    }
    platform::GameObject* next = nullptr;
    for (platform::GameObject* c : t.children())
      if (c->name() == s.name) {
        next = c;
        break;
      }
    from = next;
  }
  return from;
}

template <class T>
T* componentOf(platform::GameObject* o) {
  return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

void ImgeText::describe(platform::TypeBuilder<ImgeText>& t) {
  t.field("jumpOver", &ImgeText::jumpOver)
      .field("watchVideo", &ImgeText::watchVideo)
      .field("reMove", &ImgeText::reMove)
      .op("Imge_Text", &ImgeText::Imge_Text);
}

void ImgeText::onFrame() { Imge_Text(); }

void ImgeText::Imge_Text() {
  // The pieces are looked up once and kept; only a piece not found yet is looked for again.
  if (!watchVideo.get() || !jumpOver.get() || !reMove.get()) {
    platform::GameObject* root = scene().find("CanvasController");
    watchVideo.reset(componentOf<platform::Text>(walk(root, {{"popUpHoiSinh"}, {"ImageKhung"}, {{}, 2}})));
    jumpOver.reset(componentOf<platform::Text>(walk(root, {{"popUpItemSkip"}, {"ImageKhung"}, {{}, 2}})));
    reMove.reset(componentOf<platform::Image>(walk(root, {{"PopGameOver"}, {"ImageYesds"}, {"ButtonREMOVEads"}, {{}, 0}})));
  }
  // In the player's language from the first frame; the Chinese wording is the game's own, kept
  // when the string table does not have the line.
  auto wording = [this](const char* key, std::string_view chinese) -> std::string_view {
    return engine().strings().has(key) ? std::string_view(engine().word(key)) : chinese;
  };
  const std::string_view watch = wording("revive.watchVideo", "观看视频获得重生机会!");
  const std::string_view skip = wording("skip.question", "你想要跳过关卡？");
  if (platform::Text* t = watchVideo.get(); t && t->text != watch) t->text = watch;
  if (platform::Text* t = jumpOver.get(); t && t->text != skip) t->text = skip;
  if (platform::Image* i = reMove.get()) i->gameObject().setActive(false);
}
