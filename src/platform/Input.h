#pragma once
#include <map>
#include <set>
#include <string>
#include <variant>

#include "platform/Math.h"

namespace platform {

/// Key codes as the game reads them.
namespace Key {
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;  ///< the back key
constexpr int Space = 32;
constexpr int Up = 273;
constexpr int Down = 274;
constexpr int Right = 275;
constexpr int Left = 276;
constexpr int F11 = 292;
}  // namespace Key

/// The reference resolution the UI and pointer coordinates are given in (y down).
constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

/// Keys and pointers as the frame sees them: held now, pressed this frame, released this frame.
/// Pointer positions are in reference pixels (1280×720, y down) whatever the window size.
class Input {
 public:
  /// Held now, or pressed this frame (a tap pressed and let go between two frames still counts
  /// as held for the frame in which it went down).
  bool key(int code) const { return held_.count(code) > 0 || pressed_.count(code) > 0; }
  bool keyDown(int code) const { return pressed_.count(code) > 0; }
  bool keyUp(int code) const { return released_.count(code) > 0; }

  /// The primary pointer (first finger or the mouse) is down now.
  bool pointer() const { return primaryDown_; }
  bool pointerDown() const { return primaryPressed_; }
  bool pointerUp() const { return primaryReleased_; }
  Vec2 pointerPosition() const { return primaryPosition_; }
  /// Every finger that is down now, by id, with its position.
  const std::map<int, Vec2>& touches() const { return touches_; }

  // --- fed by the engine's event delivery ---
  /// Forgets last frame's pressed/released edges.
  void beginFrame();
  void keyEvent(int code, bool down);
  void pointerEvent(int finger, Vec2 position, int phase);  ///< phase: 0 down, 1 move, 2 up
  /// Releases everything (the application went to the background).
  void releaseAll();

 private:
  std::set<int> held_, pressed_, released_;
  std::map<int, Vec2> touches_;
  int primaryFinger_ = -1;
  bool primaryDown_ = false, primaryPressed_ = false, primaryReleased_ = false;
  Vec2 primaryPosition_;
};

}  // namespace platform
