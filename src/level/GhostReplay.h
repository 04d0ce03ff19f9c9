// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace platform {
class Engine;
}

/// One character in one frame of a ghost run: where it was and what it was doing.
struct GhostPose {
  /// Still in the level (false once it has gone through the door).
  bool shown = false;
  platform::Vec3 position;
  /// The state its animator played ("FireRun", "IceJump", …).
  std::string state;
};

/// A level's recorded solution played from the level's start, off screen, frame by frame: the
/// characters as the ghost view shows them.
struct GhostReplay {
  struct Frame {
    GhostPose fire, ice;
    /// Which one the run steered (the view follows it as the level's camera would).
    bool steersFire = false;
  };
  std::vector<Frame> frames;
  /// A part of the level the run moved (a gate, a platform, a crate, a lever's handle), by its
  /// path in the level, where it was in each frame: the ghost view shows the level's own part
  /// there while it plays, so the ghosts are not seen walking through a gate the run opened.
  struct Mover {
    std::string path;
    /// How many objects of the same path come before it in the level (paths need not be unique).
    int occurrence = 0;
    std::vector<platform::Vec3> positions;
    std::vector<float> rotations;
  };
  std::vector<Mover> movers;
  /// The first frame (index into frames) at which both characters were through the door; -1
  /// when the run never got there.
  int doorFrame = -1;
  /// Why there is no run ("" when there is one): no solution for the level, a file that does not
  /// read, a level that does not load.
  std::string error;

  /// Plays the solution of the scene at `sceneIndex` (solutions/NAME.txt in the assets of `game`)
  /// in an engine of its own and leaves the running game's class-wide values as they were. The
  /// app sets it, as it alone can make a game engine.
  static inline std::function<GhostReplay(platform::Engine& game, int sceneIndex)> play;
};
