#pragma once
#include <SDL.h>

#include <string>

namespace platform::sdl {

/// What frames cost in a window, for the timing log.
class FrameCosts {
 public:
  /// Starts counting (after the first frame).
  void start();
  void add(Uint64 drawing, Uint64 presenting, long triangles);
  /// One line: frames, render work, CPU of all threads and triangles a frame.
  std::string report() const;

 private:
  static double cpuNow();
  long frames_ = 0;
  Uint64 drawing_ = 0, presenting_ = 0, wallStart_ = 0;
  long triangles_ = 0;
  double cpuStart_ = 0;
};

}  // namespace platform::sdl
