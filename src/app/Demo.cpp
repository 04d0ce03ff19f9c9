#include "app/Demo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "characters/IceController.h"
#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace {

// The ice character (steered at start) runs right, hops up the step, comes back and jumps.
constexpr const char* kDemoScript = R"(# demo run
10 key down 275
75 key down 273
80 key up 273
130 key up 275
150 key down 276
230 key up 276
240 key down 273
245 key up 273
)";

std::string describe(platform::GameObject* o) {
  if (!o) return "(gone)";
  auto p = o->transform().position();
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", p.x, p.y);
  return buf;
}

}  // namespace

int runDemo(const std::filesystem::path& assets, std::ostream& out) {
  platform::EngineConfig config;
  config.assets = assets;
  platform::Engine engine(config);
  registerGame(engine);
  if (auto err = engine.loadSceneNow(kDefaultStartScene)) {
    out << *err << "\n";
    return 2;
  }
  const InputScript script = InputScript::fromText(kDemoScript, "demo");
  platform::GameObject* ice = engine.scene().findWithTag("PlayerIce");
  platform::GameObject* fire = engine.scene().findWithTag("Player");
  out << "Ember & Frost demo: the sandbox, played headless for about 6 seconds.\n";
  out << "start: ice " << describe(ice) << ", fire " << describe(fire) << "\n";
  const struct {
    long frame;
    const char* what;
  } checkpoints[] = {{70, "ran right"},          {100, "jumping toward the step"}, {165, "landed on the step"},
                     {235, "ran back left"},     {262, "jumping"},                 {340, "landed"}};
  long frame = 0;
  for (auto& cp : checkpoints) {
    platform::RunOptions run;
    run.frames = cp.frame - frame;
    const long base = frame;
    run.beforeFrame = [&](long f) { script.post(engine, base + f); };
    platform::headless::run(engine, run);
    frame = cp.frame;
    auto* ctl = ice ? ice->getComponent<IceController>() : nullptr;
    out << "frame " << frame << ": " << cp.what << " - ice at " << describe(ice)
        << (ctl && ctl->ground ? ", on the ground" : ", in the air") << (ctl && !ctl->faceRight ? ", facing left" : ", facing right")
        << "\n";
  }
  for (auto& line : engine.log().lines()) out << "log: " << line << "\n";
  out << "Demo finished. Run ./scripts/play.sh on a machine with a display to play in a window.\n";
  return 0;
}
