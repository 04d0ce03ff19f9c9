// SPDX-License-Identifier: MIT
#include "app/HeadlessRun.h"

#include "app/Preview.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"

std::optional<std::string> runHeadless(platform::Engine& engine, const platform::RunOptions& run, const CommandLine& cl, Monkey* monkey) {
  platform::headless::run(engine, run);
  // The monkey plays on past a quit (the back key on the main screen), from a fresh start.
  while (monkey && engine.quitRequested() && monkey->lastFrame() < cl.frames && !platform::headless::terminated()) {
    const long done = monkey->lastFrame();
    monkey->restartAfterQuit();
    platform::RunOptions rest = run;
    rest.frames = cl.frames - done;
    rest.beforeFrame = [monkey, done](long frame) { monkey->beforeFrame(done + frame); };
    platform::headless::run(engine, rest);
  }
  if (!cl.screenshot.empty()) {
    std::string error;
    if (!platform::sdl::saveScreenshot(engine, cl.screenshot, &error)) return "emberfrost: screenshot: " + error;
  }
  if (!cl.preview.empty())
    if (auto error = preview::save(engine, cl.preview, cl.previewWidth)) return "emberfrost: " + *error;
  return std::nullopt;
}
