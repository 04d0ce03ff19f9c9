// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <set>
#include <string>
#include <variant>

#include "platform/base/Math.h"

namespace platform {

/// Key codes as the game reads them.
namespace Key {
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;  ///< the back key
constexpr int Space = 32;
constexpr int A = 97;  ///< letters by their lower-case ASCII codes
constexpr int D = 100;
constexpr int W = 119;
constexpr int Up = 273;
constexpr int Down = 274;
constexpr int Right = 275;
constexpr int Left = 276;
constexpr int F11 = 292;
constexpr int Pause = 19;  ///< the pause key (a game controller's Start)
}  // namespace Key

/// What a pointer event reports: a finger (or the mouse button) going down, moving, or lifted.
enum class PointerPhase { Down, Move, Up };

/// The reference resolution the UI and pointer coordinates are given in (y down).
constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

/// Keys and pointers as the frame sees them: held now, pressed this frame, released this frame.
/// Pointer positions are in reference pixels (1280×720, y down) whatever the window size.
class Input {
 public:
  /// Held down now, or pressed this frame (a tap pressed and let go between two frames still
  /// counts as down for the frame in which it went down).
  bool keyDown(int code) const { return held_.count(code) > 0 || pressed_.count(code) > 0; }
  /// Went down this frame.
  bool keyPressed(int code) const { return pressed_.count(code) > 0; }
  /// Was let go this frame.
  bool keyReleased(int code) const { return released_.count(code) > 0; }

  /// The primary pointer (first finger or the mouse) is down now.
  bool pointerDown() const { return primaryDown_; }
  /// The primary pointer went down this frame.
  bool pointerPressed() const { return primaryPressed_; }
  Vec2 pointerPosition() const { return primaryPosition_; }
  /// Every finger that is down now, by id, with its position.
  const std::map<int, Vec2>& touches() const { return touches_; }

  // --- fed by the engine's event delivery ---
  /// Forgets last frame's pressed/released edges.
  void beginFrame();
  void keyEvent(int code, bool down);
  void pointerEvent(int finger, Vec2 position, PointerPhase phase);
  /// Releases everything (the application went to the background).
  void releaseAll();

 private:
  std::set<int> held_, pressed_, released_;
  std::map<int, Vec2> touches_;
  int primaryFinger_ = -1;
  bool primaryDown_ = false, primaryPressed_ = false;
  Vec2 primaryPosition_;
};

}  // namespace platform
