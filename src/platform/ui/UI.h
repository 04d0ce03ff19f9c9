// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace platform {

/// A rectangle in reference pixels (x right, y down).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

/// The root of a UI tree, laid out against the 1280×720 reference.
class Canvas final : public Component {
  EF_COMPONENT(Canvas)
 public:
  /// Draw order among canvases (higher on top).
  int sortOrder = 0;
};

/// Marks a UI panel that takes the keyboard while it shows (an advert over the game): key presses
/// reach only its own controls' shortcut keys, not the game's input or other controls behind it.
/// When it opens, every key and control held is let go (a character walking on a held key stops).
class ModalPanel final : public Component {
  EF_COMPONENT(ModalPanel)
 public:
  void onEnable() override;
};

/// Places a UI object inside its parent's rectangle: `anchor` is a point of the parent (0..1 each
/// way, (0.5, 0.5) its centre), `position` an offset from it in reference pixels (y down), `pivot`
/// the point of this rectangle that sits there.
class UIRect : public Component {
  EF_COMPONENT(UIRect)
 public:
  Vec2 anchor{0.5f, 0.5f};
  Vec2 position;
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  /// The rectangle on the reference screen.
  Rect screenRect() const;
};

/// A coloured (optionally sprite-named) rectangle.
class Image : public Component {
  EF_COMPONENT(Image)
 public:
  Color color{255, 255, 255, 255};
  /// Name of the picture the art code draws (empty: a plain panel).
  std::string sprite;
  /// Corner rounding in reference pixels.
  float cornerRadius = 12;
  /// Whether a pointer on it counts as on the UI (and not on the level behind).
  bool raycastTarget = true;
};

/// A text label.
class Text : public Component {
  EF_COMPONENT(Text)
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  /// A key of the string table: when set, the label shows that word in the player's language.
  std::string key;
  float fontSize = 32;
  Color color{255, 255, 255, 255};
  Align align = Align::Center;
  void onStart() override;
  /// A keyed label takes its words as it comes into view: a panel shown mid-frame is drawn with them.
  void onEnable() override;
  /// Keyed labels follow a change of language at once.
  void onFrame() override;
};

/// One call made by a UI event: an operation by name on a target object's behaviours.
struct EventBinding {
  Ref<GameObject> target;  ///< the object whose behaviours receive the call
  bool targetSelf = true;  ///< no target given: the button's own object
  std::string call;
  OpArg arg;
};
template <>
struct FieldCodec<EventBinding> {
  static void load(EventBinding& m, const nlohmann::json& j, FieldLoadContext& ctx);
};

/// A pressable control: press and release events while a pointer holds it, a click when the
/// pointer is lifted over it.
class Button : public Component {
  EF_COMPONENT(Button)
 public:
  bool interactable = true;
  /// A key that presses the control while held and clicks it when let go, as a finger would
  /// (0: none).
  int shortcutKey = 0;
  std::vector<EventBinding> onPress, onRelease, onClick;
  /// Fingers holding it now (for the pressed look).
  int pressCount() const { return pressCount_; }

 private:
  friend class UISystem;
  int pressCount_ = 0;
};

/// A horizontal bar showing value between min and max.
class Slider : public Component {
  EF_COMPONENT(Slider)
 public:
  float minValue = 0, maxValue = 1, value = 1;
  Color fillColor{255, 200, 60, 255};
  /// How full the slider is, 0..1 (a slider with no span is full at its maximum).
  float fraction() const {
    const float span = maxValue - minValue;
    if (!(span > 0)) return value >= maxValue ? 1.0f : 0.0f;
    const float f = (value - minValue) / span;
    return f < 0 ? 0.0f : f > 1 ? 1.0f : f;
  }
};

/// Routes pointers to UI controls: each finger presses the topmost control under it and releases
/// it when lifted (wherever it is then); tracks the currently selected control.
class UISystem {
 public:
  explicit UISystem(Engine& engine) : engine_(engine) {}
  void pointerDown(int finger, Vec2 position);
  void pointerUp(int finger, Vec2 position);
  /// A key went down or up: presses or releases (and clicks) the topmost active control that has it
  /// as its shortcut key.
  void keyEvent(int code, bool down);
  /// Presses / releases / clicks a control directly (scripts and tests address it by path).
  void press(GameObject& control);
  void release(GameObject& control);
  void click(GameObject& control);
  /// Lifts every finger (the application went to the background).
  void releaseAll();
  /// The topmost UI target (a button, or an image that takes pointers) under a point, or nullptr;
  /// with buttonsOnly, the interactable button that target is or belongs to, or nullptr.
  GameObject* hit(Vec2 position, bool buttonsOnly) const;
  GameObject* selected() const { return selected_.get(); }
  /// The topmost active ModalPanel, or nullptr.
  GameObject* modalPanel() const;
  /// Active UI objects in drawing order (parents before children, canvases by sort order).
  std::vector<GameObject*> drawOrder() const;
  /// The same for these canvases, each given with its sort order (a scene made ready ahead).
  static std::vector<GameObject*> drawOrderOf(std::vector<std::pair<int, GameObject*>> canvases);

 private:
  void fire(GameObject& control, const std::vector<EventBinding>& bindings);
  /// The topmost active ModalPanel among objects in drawing order.
  static GameObject* modalPanelIn(const std::vector<GameObject*>& order);
  /// Finger ids of shortcut keys: kKeyFingerBase - key code, far from real finger ids.
  static constexpr int kKeyFingerBase = -100000;
  Engine& engine_;
  std::map<int, Ref<GameObject>> held_;  // finger -> pressed control
  Ref<GameObject> selected_;
};

}  // namespace platform
