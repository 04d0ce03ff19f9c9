// SPDX-License-Identifier: MIT
#include "app/GhostRun.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "characters/FireController.h"
#include "characters/IceController.h"
#include "level/InputManager.h"
#include "level/OpenDoor.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/ClassState.h"
#include "platform/engine/Engine.h"
#include "platform/pictures/Animator.h"
#include "platform/pictures/Sprite.h"

namespace {

// Every numbered level's solution wins well inside this (the solution tests give them 3600).
constexpr int kMostFrames = 4200;
// Frames shown after both are through, so the ghosts are seen going in.
constexpr int kAfterDoor = 60;
// The layer of the user interface's objects.
constexpr int kUILayer = 5;

// The parts of the level that may move: what draws, outside the characters and the UI.
struct Watched {
  platform::Ref<platform::GameObject> object;
  GhostReplay::Mover mover;
};
std::vector<Watched> watchable(platform::Scene& scene) {
  std::vector<Watched> out;
  std::map<std::string, int> seen;
  for (const auto& o : scene.objects()) {
    const int occurrence = seen[o->path()]++;
    if (!o->getComponent<platform::Sprite>() || o->layer() == kUILayer) continue;
    bool character = false;
    for (platform::GameObject* p = o.get(); p && !character; p = p->transform().parent())
      character = p->tag() == FireController::kOwnTag || p->tag() == IceController::kOwnTag || p->name() == "Hint";
    if (!character) out.push_back({platform::Ref<platform::GameObject>(o.get()), {o->path(), occurrence, {}, {}}});
  }
  return out;
}

// Keeps the watched parts that moved during the run.
std::vector<GhostReplay::Mover> moved(std::vector<Watched>& watched) {
  std::vector<GhostReplay::Mover> out;
  for (Watched& w : watched) {
    const auto& ps = w.mover.positions;
    const auto& rs = w.mover.rotations;
    bool moves = false;
    for (std::size_t i = 1; i < ps.size() && !moves; ++i)
      moves = std::fabs(ps[i].x - ps[0].x) > 1e-3f || std::fabs(ps[i].y - ps[0].y) > 1e-3f || std::fabs(rs[i] - rs[0]) > 0.05f;
    if (moves) out.push_back(std::move(w.mover));
  }
  return out;
}

GhostPose poseOf(platform::GameObject* character) {
  GhostPose p;
  if (!character || !character->activeInHierarchy()) return p;
  p.shown = true;
  p.position = character->transform().position();
  if (auto* a = character->getComponent<platform::Animator>()) p.state = a->currentState();
  return p;
}

// The run itself, in an engine that lives only as long as this call.
GhostReplay run(platform::Engine& game, int sceneIndex) {
  GhostReplay replay;
  const platform::SceneList::Entry* entry = game.sceneList().byIndex(sceneIndex);
  if (!entry) {
    replay.error = "scene " + std::to_string(sceneIndex) + " is not in the scene list";
    return replay;
  }
  const std::string relative = "solutions/" + entry->name + ".txt";
  // A scene's name comes from the scene list; it still may not lead the run outside the assets.
  platform::Assets::requireInside(relative);
  const std::filesystem::path file = game.assets().resolve(relative);
  if (!std::filesystem::exists(file)) {
    replay.error = "no solution " + file.string();
    return replay;
  }
  InputScript script = InputScript::fromFile(file.string());
  platform::EngineConfig config;
  config.assets = game.assets().root();
  platform::Engine ghost(config);
  registerGame(ghost);
  if (auto error = ghost.loadSceneNow(sceneIndex)) {
    replay.error = *error;
    return replay;
  }
  const platform::Ref<platform::GameObject> fire(ghost.scene().findWithTag(FireController::kOwnTag));
  const platform::Ref<platform::GameObject> ice(ghost.scene().findWithTag(IceController::kOwnTag));
  std::vector<Watched> watched = watchable(ghost.scene());
  for (int f = 1; f <= kMostFrames; ++f) {
    script.post(ghost, f);
    ghost.frame(platform::headless::kFrameTime);
    // A solution that leaves the level (Next after the win) ends the run.
    if (ghost.activeSceneIndex() != sceneIndex) break;
    replay.frames.push_back({poseOf(fire.get()), poseOf(ice.get()), InputManager::fire});
    for (Watched& w : watched) {
      // A part that is gone (a vanished crate) stays where it was last seen.
      platform::GameObject* o = w.object.get();
      const bool seen = o && !w.mover.positions.empty();
      w.mover.positions.push_back(o ? o->transform().position() : seen ? w.mover.positions.back() : platform::Vec3{});
      w.mover.rotations.push_back(o ? o->transform().rotation() : seen ? w.mover.rotations.back() : 0.0f);
    }
    const bool through = OpenDoor::opdoor && OpenDoor::opdoor->openFire;
    if (through && replay.doorFrame < 0) replay.doorFrame = static_cast<int>(replay.frames.size()) - 1;
    if (replay.doorFrame >= 0 && static_cast<int>(replay.frames.size()) > replay.doorFrame + kAfterDoor) break;
  }
  replay.movers = moved(watched);
  return replay;
}

}  // namespace

GhostReplay playSolution(platform::Engine& game, int sceneIndex) {
  // The ghost engine resets every class-wide value when it is made and its level sets them as it
  // plays: the game's are put back once it is gone (its objects' last calls may still set them).
  const platform::ClassState::Saved saved = platform::ClassState::save();
  GhostReplay replay;
  try {
    replay = run(game, sceneIndex);
  } catch (const std::exception& e) {
    replay = GhostReplay{};
    replay.error = e.what();
  }
  saved.restore();
  return replay;
}
