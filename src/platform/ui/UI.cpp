// SPDX-License-Identifier: MIT
#include "platform/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace platform {

void ModalPanel::describe(TypeBuilder<ModalPanel>&) {}

// The panel takes the keyboard and the screen as it opens: whatever the player held is let go,
// so nothing keeps running behind it on a key held before it showed.
void ModalPanel::onEnable() {
  engine().input().releaseAll();
  engine().ui().releaseAll();
}

void Canvas::describe(TypeBuilder<Canvas>& t) { t.field("sortOrder", &Canvas::sortOrder); }

void UIRect::describe(TypeBuilder<UIRect>& t) {
  t.field("anchor", &UIRect::anchor).field("position", &UIRect::position).field("size", &UIRect::size).field("pivot", &UIRect::pivot);
}

Rect UIRect::screenRect() const {
  Rect parent{0, 0, kReferenceWidth, kReferenceHeight};
  if (GameObject* p = gameObject().transform().parent())
    if (auto* pr = p->getComponent<UIRect>()) parent = pr->screenRect();
  const Vec3 s = gameObject().transform().localScale();
  const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  const float cx = parent.x + anchor.x * parent.w + position.x;
  const float cy = parent.y + anchor.y * parent.h + position.y;
  return {cx - pivot.x * w, cy - pivot.y * h, w, h};
}

void Image::describe(TypeBuilder<Image>& t) {
  t.field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("cornerRadius", &Image::cornerRadius)
      .field("raycastTarget", &Image::raycastTarget);
}

void Text::describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("key", &Text::key)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .enumField("align", &Text::align, {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}});
}

void FieldCodec<EventBinding>::load(EventBinding& m, const nlohmann::json& j, FieldLoadContext& ctx) {
  if (!j.is_object()) throw std::invalid_argument("expected {\"call\": NAME, \"target\": PATH, \"arg\": VALUE}");
  for (auto& [k, v] : j.items())
    if (k != "call" && k != "target" && k != "arg") throw std::invalid_argument("unknown key \"" + k + "\" in an event binding");
  if (!j.contains("call") || !j["call"].is_string()) throw std::invalid_argument("an event binding needs \"call\": NAME");
  m.call = j["call"].get<std::string>();
  if (j.contains("arg")) {
    const auto& a = j["arg"];
    if (a.is_number_integer()) m.arg = a.get<int>();
    else if (a.is_number()) m.arg = a.get<float>();
    else if (a.is_string()) m.arg = a.get<std::string>();
    else throw std::invalid_argument("an event argument is an integer, a number or a text");
  }
  if (j.contains("target") && !j["target"].is_null()) {
    m.targetSelf = false;
    FieldCodec<Ref<GameObject>>::load(m.target, j["target"], ctx);
  }
}

void Text::onStart() { onFrame(); }
void Text::onEnable() { onFrame(); }

void Text::onFrame() {
  if (!key.empty()) text = engine().word(key);
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("shortcutKey", &Button::shortcutKey)
      .field("onPress", &Button::onPress)
      .field("onRelease", &Button::onRelease)
      .field("onClick", &Button::onClick);
}

void Slider::describe(TypeBuilder<Slider>& t) {
  t.field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue).field("value", &Slider::value).field("fillColor", &Slider::fillColor);
}

// ---------------------------------------------------------------- UISystem

std::vector<GameObject*> UISystem::drawOrder() const {
  std::vector<std::pair<int, GameObject*>> canvases;
  for (auto& o : engine_.scene().objects())
    if (auto* c = o->getComponent<Canvas>(); c && o->activeInHierarchy() && c->enabled()) canvases.push_back({c->sortOrder, o.get()});
  return drawOrderOf(std::move(canvases));
}

std::vector<GameObject*> UISystem::drawOrderOf(std::vector<std::pair<int, GameObject*>> canvases) {
  std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack;
  for (auto& [order, root] : canvases) {
    stack.push_back(root);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeSelf()) continue;
      out.push_back(o);
      auto& ch = o->transform().children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
  }
  return out;
}

GameObject* UISystem::hit(Vec2 position, bool buttonsOnly) const {
  // The topmost target under the point takes the pointer, as in the usual toolkits: a panel blocks
  // the controls behind it, and a hit on a button's picture or label goes to the button.
  auto order = drawOrder();
  GameObject* top = nullptr;
  for (auto it = order.rbegin(); it != order.rend() && !top; ++it) {
    GameObject* o = *it;
    auto* r = o->getComponent<UIRect>();
    if (!r || !r->screenRect().contains(position)) continue;
    auto* b = o->getComponent<Button>();
    auto* img = o->getComponent<Image>();
    if ((b && b->enabled()) || (img && img->enabled() && img->raycastTarget)) top = o;
  }
  if (!top || !buttonsOnly) return top;
  for (GameObject* o = top; o; o = o->transform().parent()) {
    auto* b = o->getComponent<Button>();
    if (b && b->enabled() && b->interactable) return o;
  }
  return nullptr;
}

void UISystem::fire(GameObject& control, const std::vector<EventBinding>& bindings) {
  // Copy first: a call may load a scene or destroy the control.
  std::vector<EventBinding> calls = bindings;
  const ObjectHandle self = control.handle();
  for (auto& b : calls) {
    GameObject* target = b.targetSelf ? self.get() : b.target.get();
    if (!target) {
      engine_.reportFault(self.get(), "button", "target of \"" + b.call + "\" is gone");
      continue;
    }
    engine_.callOperation(*target, b.call, b.arg);
  }
}

void UISystem::press(GameObject& control) {
  auto* b = control.getComponent<Button>();
  if (!b || !b->interactable || !control.activeInHierarchy()) return;
  ++b->pressCount_;
  selected_.reset(&control);
  fire(control, b->onPress);
}

void UISystem::release(GameObject& control) {
  auto* b = control.getComponent<Button>();
  if (!b) return;
  if (b->pressCount_ > 0) --b->pressCount_;
  fire(control, b->onRelease);
}

void UISystem::click(GameObject& control) {
  auto* b = control.getComponent<Button>();
  if (!b || !b->interactable || !control.activeInHierarchy()) return;
  fire(control, b->onClick);
}

void UISystem::pointerDown(int finger, Vec2 position) {
  GameObject* o = hit(position, true);
  if (!o) {
    // Pressing on empty screen clears the selection, as the toolkit does.
    if (!hit(position, false)) selected_.reset();
    return;
  }
  held_[finger].reset(o);
  press(*o);
}

void UISystem::pointerUp(int finger, Vec2 position) {
  auto it = held_.find(finger);
  if (it == held_.end()) return;
  Ref<GameObject> ref = it->second;
  held_.erase(it);
  GameObject* o = ref.get();
  if (!o) return;
  release(*o);
  o = ref.get();
  if (!o) return;
  auto* r = o->getComponent<UIRect>();
  if (r && r->screenRect().contains(position)) click(*o);
}

// A shortcut key holds its control like a finger of its own, so a key and a finger pressing the
// same control each release it separately.
GameObject* UISystem::modalPanel() const { return modalPanelIn(drawOrder()); }

GameObject* UISystem::modalPanelIn(const std::vector<GameObject*>& order) {
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (auto* m = (*it)->getComponent<ModalPanel>(); m && m->enabled()) return *it;
  return nullptr;
}

void UISystem::keyEvent(int code, bool down) {
  const int finger = kKeyFingerBase - code;
  if (down) {
    if (held_.count(finger)) return;  // key repeat
    const std::vector<GameObject*> order = drawOrder();
    const GameObject* modal = modalPanelIn(order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      auto* b = (*it)->getComponent<Button>();
      if (!b || b->shortcutKey != code || !b->interactable || !b->enabled()) continue;
      if (modal && !(*it)->transform().isChildOf(modal)) continue;
      held_[finger].reset(*it);
      press(**it);
      return;
    }
    return;
  }
  auto it = held_.find(finger);
  if (it == held_.end()) return;
  Ref<GameObject> ref = it->second;
  held_.erase(it);
  if (GameObject* o = ref.get()) release(*o);
  if (GameObject* o = ref.get()) click(*o);
}

void UISystem::releaseAll() {
  auto held = std::move(held_);
  held_.clear();
  for (auto& [finger, ref] : held)
    if (GameObject* o = ref.get()) release(*o);
}

}  // namespace platform
