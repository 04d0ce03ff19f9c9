// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

namespace platform::sdl {

/// What frames cost in a window, for the timing log.
class FrameCosts {
 public:
  /// Starts counting (after the first frame).
  void start();
  /// One frame: its drawing and present (performance-counter ticks), the triangles and draw calls
  /// it handed to the renderer and the bytes of the textures the scene renderer kept.
  void add(Uint64 drawing, Uint64 presenting, long triangles, long drawCalls = 0, std::size_t textureBytes = 0);
  /// One line: frames, render work (mean, median, 95th percentile), CPU of all threads (mean,
  /// median: each frame's own, from one frame's end to the next), triangles and draw calls a
  /// frame, and the most the kept textures came to.
  std::string report() const;

 private:
  static double cpuNow();
  long frames_ = 0;
  Uint64 drawing_ = 0, presenting_ = 0, wallStart_ = 0;
  long triangles_ = 0, drawCalls_ = 0;
  std::size_t texturesPeak_ = 0;
  double cpuStart_ = 0, cpuLast_ = 0;
  std::vector<float> renderWork_, cpu_;
};

}  // namespace platform::sdl
