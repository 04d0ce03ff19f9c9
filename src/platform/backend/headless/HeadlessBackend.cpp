/*
 * Steps numbered frames from 1 until the count or a quit; a negative count runs none.
 */
#include "platform/backend/headless/HeadlessBackend.h"

namespace platform::headless {

void run(Engine& engine, const RunOptions& options) {
  for (long f = 1; f <= options.frames && !engine.quitRequested(); ++f) {
    if (options.beforeFrame) options.beforeFrame(f);
    engine.frame(kFrameTime);
  }
}

}  // namespace platform::headless
