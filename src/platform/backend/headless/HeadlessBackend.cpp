// SPDX-License-Identifier: MIT
#include "platform/backend/headless/HeadlessBackend.h"

#include <signal.h>

#include <csignal>

namespace platform::headless {

namespace {
volatile std::sig_atomic_t stopAsked = 0;
extern "C" void askToStop(int) { stopAsked = 1; }
}  // namespace

void run(Engine& engine, const RunOptions& options) {
  // Only while frames run: a test process that calls this must still die of its own SIGTERM later.
  struct sigaction ask {
  }, before{};
  ask.sa_handler = askToStop;
  sigemptyset(&ask.sa_mask);
  ::sigaction(SIGTERM, &ask, &before);
  for (long f = 1; f <= options.frames && !engine.quitRequested() && !stopAsked; ++f) {
    if (options.beforeFrame) options.beforeFrame(f);
    engine.frame(kFrameTime);
  }
  ::sigaction(SIGTERM, &before, nullptr);
}

bool terminated() { return stopAsked != 0; }

}  // namespace platform::headless
