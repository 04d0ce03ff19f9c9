#include "platform/backend/sdl/FrameCosts.h"

#include <cstdio>
#include <ctime>

namespace platform::sdl {

void FrameCosts::start() {
  frames_ = 0;
  drawing_ = presenting_ = 0;
  triangles_ = 0;
  cpuStart_ = cpuNow();
  wallStart_ = SDL_GetPerformanceCounter();
}
void FrameCosts::add(Uint64 drawing, Uint64 presenting, long triangles) {
  ++frames_;
  triangles_ += triangles;
  drawing_ += drawing;
  presenting_ += presenting;
}
std::string FrameCosts::report() const {
  if (frames_ == 0) return "no frames after the first";
  const double f = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000, n = static_cast<double>(frames_);
  const double wall = static_cast<double>(SDL_GetPerformanceCounter() - wallStart_) / f;
  char text[320];
  std::snprintf(text, sizeof text,
                "%ld frames: render work %.2f ms a frame (drawing %.2f, present %.2f); CPU of all threads %.2f ms a frame; %.1f frames a second; "
                "%.0f triangles a frame",
                frames_, static_cast<double>(drawing_ + presenting_) / f / n, static_cast<double>(drawing_) / f / n,
                static_cast<double>(presenting_) / f / n, (cpuNow() - cpuStart_) / n, n * 1000 / wall, static_cast<double>(triangles_) / n);
  return text;
}

double FrameCosts::cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace platform::sdl
