// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

/// The soak's monkey: frame by frame it sends random touches, drags, key presses, back keys,
/// application pauses and host callbacks (rewards at random moments, service answers, garbage
/// names and bytes), aiming its taps at whatever buttons the scene on screen shows, and it checks
/// what must hold however the game is driven:
/// - the recorded progress never goes down and the skip items never go up;
/// - the time scale is 1 after the first frame of a level (unless the back key is held), and in a
///   level whenever no popup that stops play is open;
/// - the heap at the loads of each scene late in the run is no larger than early on (flat memory).
/// Its random source is its own, so the game's own draws are the same as without it.
class Monkey {
 public:
  Monkey(platform::Engine& engine, std::uint64_t seed, long frames);
  /// Checks the frame just run, then posts the events of frame n.
  void beforeFrame(long n);
  /// The game quit (the back key on the main screen): start it again at the menu, as a player
  /// reopening it would, and go on.
  void restartAfterQuit();
  /// The last frame the monkey saw.
  long lastFrame() const { return lastFrame_; }
  /// Writes the run's figures; false (with the reason) when a check failed. The settings file, if
  /// any, must reload to the values in memory.
  bool finish(std::ostream& out);

 private:
  struct Finger {
    bool down = false;
    platform::Vec2 at;
    long liftAt = 0;
  };
  // The live heap at the loads of one scene: kept as three numbers, so that measuring adds nothing.
  struct HeapAtLoads {
    long loads = 0;
    std::size_t early = 0, late = 0;  // the largest in the early and in the late window
  };

  void check(long n);
  void act(long n);
  void tapAButton(long n);
  void touch(long n);
  void pressKey(long n);
  void hostCallback();
  std::string garbage(std::size_t maxLength);
  int chance(int outOf) { return std::uniform_int_distribution<int>(0, outOf - 1)(rng_); }
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  void failCheck(long n, const std::string& what);
  // The windows of the flatness check: the first tenth of the run once the start scene is left,
  // and the last tenth.
  long earlyEnd() const { return leftStart_ + (frames_ - leftStart_) / 10; }
  long lateStart() const { return frames_ - frames_ / 10; }

  platform::Engine& engine_;
  std::mt19937_64 rng_;
  long frames_;
  Finger fingers_[3];
  std::map<int, long> heldKeys_;  // key code → frame to let go
  long pausedUntil_ = 0;          // the app is in the background until this frame
  long seenLoads_ = 0;            // the engine's scene loads when last looked at
  long lastLoadFrame_ = 0;
  long leftStart_ = 0;  // the frame the first scene after the start scene was on screen
  long jumps_ = 0;
  bool checkFirstFrame_ = false;
  std::string sceneName_;
  std::map<std::string, int> highest_;  // progress keys: the highest value seen
  int skipItems_ = -1;
  std::map<std::string, HeapAtLoads> heap_;  // by scene name
  long loads_ = 0, taps_ = 0, touches_ = 0, keys_ = 0, backKeys_ = 0, pauses_ = 0, hostCalls_ = 0, garbageCalls_ = 0;
  std::vector<std::string> failures_;
  long lastFrame_ = 0;
  int restarts_ = 0;
};
