// SPDX-License-Identifier: MIT
#include "app/Demo.h"

#include <cstdio>
#include <string>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "level/InputManager.h"
#include "level/KCblueText.h"
#include "level/OpenDoor.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"

namespace {

// The splash opens the menu after two seconds; the player taps Play, the easy mode and level 1.
// There the ice character (steered at start) runs right, hopping the step, the dips and the stairs
// to the diamond, into the door; the controls pass to the fire character, which does the same
// (easy-01's recorded solution, from the level's first frame).
constexpr const char* kDemoScript = R"(# demo run
125 click Canvas/Main/BtnPlay
130 click Canvas/PopSLM/Frame/BtnEasy
135 click Canvas/PopEasy/Frame/Page1/Level1
136 key down 275
225 key down 273
228 key up 273
400 key down 273
403 key up 273
520 key down 273
523 key up 273
635 key down 273
638 key up 273
710 key down 273
713 key up 273
955 key up 275
956 key down 275
1045 key down 273
1048 key up 273
1220 key down 273
1223 key up 273
1340 key down 273
1343 key up 273
1455 key down 273
1458 key up 273
1531 key down 273
1534 key up 273
)";
constexpr long kDemoFrames = 1900;

std::string where(const platform::GameObject* o) {
  if (!o) return "(gone)";
  const platform::Vec3 p = o->transform().position();
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
  return buf;
}

// What the demo reports: one line each time one of these changes.
struct Watched {
  int diamondsLeft = -1;
  bool doorOpen = false, iceThrough = false, fireThrough = false, victory = false;
  bool steersFire = false;
};

// A missing object leaves its fields at the defaults: with no KCblueText instance diamondsLeft
// stays -1 and doorOpen false.
Watched look(platform::Engine& engine) {
  Watched w;
  if (KCblueText* k = KCblueText::Instance.get()) {
    w.diamondsLeft = k->key;
    w.doorOpen = k->keyOK;
  }
  if (OpenDoor* d = OpenDoor::opdoor.get()) {
    w.iceThrough = d->iceOpenDoor;
    w.fireThrough = d->fireOpenDoor;
  }
  if (platform::GameObject* c = engine.scene().findPath("Level/CanvasController/PopVic")) w.victory = c->activeInHierarchy();
  w.steersFire = InputManager::fire;
  return w;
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
  InputScript script = InputScript::fromText(kDemoScript, "demo");
  platform::Ref<platform::GameObject> ice, fire;
  out << "Ember & Frost demo: from the splash page through the menu to the first level, played headless.\n";

  Watched was;
  int sceneShown = engine.scene().index();
  long levelStart = 0;
  out << "frame 0: scene " << engine.scene().index() << " \"" << engine.scene().name() << "\"\n";
  long frame = 0;
  platform::RunOptions run;
  run.frames = 1;
  run.beforeFrame = [&](long) { script.post(engine, frame); };
  while (frame < kDemoFrames && !was.victory) {
    ++frame;
    platform::headless::run(engine, run);
    const std::string at = "frame " + std::to_string(frame) + ": ";
    if (engine.scene().index() != sceneShown) {
      sceneShown = engine.scene().index();
      out << at << "scene " << sceneShown << " \"" << engine.scene().name() << "\"\n";
      ice.reset(engine.scene().findWithTag("PlayerIce"));
      fire.reset(engine.scene().findWithTag("Player"));
      if (ice && fire) {
        levelStart = frame + 1;
        out << at << "ice " << where(ice.get()) << ", fire " << where(fire.get()) << "; the controls steer the ice character\n";
      }
    }
    const Watched now = look(engine);
    if (levelStart == 0 || frame < levelStart) continue;
    if (frame == levelStart) out << at << "diamonds to take: " << now.diamondsLeft << "\n";
    else if (now.diamondsLeft != was.diamondsLeft)
      out << at << "a diamond taken, " << now.diamondsLeft << " left (ice at " << where(ice.get()) << ")\n";
    if (now.doorOpen && !was.doorOpen) out << at << "every diamond taken: the door opens\n";
    if (now.iceThrough && !was.iceThrough) out << at << "the ice character goes through the door\n";
    if (now.steersFire && !was.steersFire) out << at << "the controls pass to the fire character\n";
    if (now.fireThrough && !was.fireThrough) out << at << "the fire character goes through the door\n";
    if (now.victory && !was.victory) out << at << "both are through: the level is won, the victory popup opens\n";
    was = now;
  }
  out << "recorded progress: saveEasyModeScence = " << engine.settings().get("saveEasyModeScence") << "\n";
  for (auto& line : engine.log().lines()) out << "log: " << line << "\n";
  out << (was.victory ? "Demo finished." : "Demo finished without a win.") << " Run emberfrost on a machine with a display to play in a window.\n";
  return was.victory ? 0 : 1;
}
