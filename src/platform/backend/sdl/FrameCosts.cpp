// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/FrameCosts.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace platform::sdl {

namespace {

// The value below which a fraction q of the samples lie (nearest rank).
double quantile(std::vector<float> v, double q) {
  if (v.empty()) return 0;
  const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

}  // namespace

void FrameCosts::start() {
  frames_ = 0;
  drawing_ = presenting_ = 0;
  triangles_ = drawCalls_ = 0;
  texturesPeak_ = 0;
  renderWork_.clear();
  cpu_.clear();
  cpuStart_ = cpuLast_ = cpuNow();
  wallStart_ = SDL_GetPerformanceCounter();
}

void FrameCosts::add(Uint64 drawing, Uint64 presenting, long triangles, long drawCalls, std::size_t textureBytes) {
  ++frames_;
  triangles_ += triangles;
  drawCalls_ += drawCalls;
  drawing_ += drawing;
  presenting_ += presenting;
  texturesPeak_ = std::max(texturesPeak_, textureBytes);
  const double f = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
  renderWork_.push_back(static_cast<float>(static_cast<double>(drawing + presenting) / f));
  const double cpu = cpuNow();
  cpu_.push_back(static_cast<float>(cpu - cpuLast_));
  cpuLast_ = cpu;
}

std::string FrameCosts::report() const {
  if (frames_ == 0) return "no frames after the first";
  const double f = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000, n = static_cast<double>(frames_);
  const double wall = static_cast<double>(SDL_GetPerformanceCounter() - wallStart_) / f;
  char text[480];
  std::snprintf(text, sizeof text,
                "%ld frames: render work %.2f ms a frame (drawing %.2f, present %.2f; median %.2f, 95th percentile %.2f); CPU of all threads "
                "%.2f ms a frame (median %.2f); %.1f frames a second; %.0f triangles a frame; %.1f draw calls a frame; textures kept at most %.1f MB",
                frames_, static_cast<double>(drawing_ + presenting_) / f / n, static_cast<double>(drawing_) / f / n,
                static_cast<double>(presenting_) / f / n, quantile(renderWork_, 0.5), quantile(renderWork_, 0.95), (cpuNow() - cpuStart_) / n,
                quantile(cpu_, 0.5), n * 1000 / wall, static_cast<double>(triangles_) / n, static_cast<double>(drawCalls_) / n,
                static_cast<double>(texturesPeak_) / 1e6);
  return text;
}

double FrameCosts::cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace platform::sdl
