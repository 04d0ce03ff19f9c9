// SPDX-License-Identifier: MIT
#include "level/HintReplay.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "level/InputManager.h"
#include "level/cameraFollowPlayer.h"
#include "platform/core/ClassState.h"
#include "platform/engine/Engine.h"
#include "platform/pictures/Animator.h"
#include "publisher/ADManager.h"

namespace {
// The run was recorded at 60 frames a second; the ghosts play it at that pace whatever the display's.
constexpr double kRunRate = 60;
// The ghost view's camera eases toward the ghosts by this share of the way a second.
constexpr float kCameraRate = 4;
// The follow rule of the level's camera: farther apart than this, only the steered one is framed.
constexpr float kApartX = 16, kApartY = 5;
// The ghosts' animator states, by the ending of the characters' own ("FireRun" → "Run").
constexpr std::string_view kGhostStates[] = {"Idle", "Run", "Jump", "Fall", "Die", "Vic"};

void pose(platform::GameObject* ghost, const GhostPose& p) {
  if (!ghost) return;
  ghost->setActive(p.shown);
  if (!p.shown) return;
  ghost->transform().setPosition({p.position.x, p.position.y, ghost->transform().position().z});
  auto* a = ghost->getComponent<platform::Animator>();
  if (!a) return;
  for (std::string_view s : kGhostStates)
    if (p.state.size() >= s.size() && std::string_view(p.state).substr(p.state.size() - s.size()) == s) {
      if (a->currentState() != s) a->play(std::string(s));
      return;
    }
}
// The object of that path that has `occurrence` others of the same path before it.
platform::GameObject* nthWithPath(const platform::Scene& scene, const std::string& path, int occurrence) {
  for (const auto& o : scene.objects())
    if (o->path() == path && occurrence-- == 0) return o.get();
  return nullptr;
}
}  // namespace

void HintReplay::describe(platform::TypeBuilder<HintReplay>& t) {
  t.field("ghostFire", &HintReplay::ghostFire)
      .field("ghostIce", &HintReplay::ghostIce)
      .field("view", &HintReplay::view)
      .field("offerHud", &HintReplay::offerHud)
      .field("offerPause", &HintReplay::offerPause)
      .field("restartHud", &HintReplay::restartHud)
      .field("cam", &HintReplay::cam)
      .field("stuckDeaths", &HintReplay::stuckDeaths)
      .field("stuckSeconds", &HintReplay::stuckSeconds)
      .required("ghostFire", &HintReplay::ghostFire)
      .required("ghostIce", &HintReplay::ghostIce)
      .required("view", &HintReplay::view)
      .required("cam", &HintReplay::cam)
      .op("showMe", &HintReplay::showMe)
      .op("backToPlay", &HintReplay::backToPlay);
}

void HintReplay::onStart() {
  // A replay of the same level keeps the count: a player who keeps losing it is the one stuck.
  const int here = engine().activeSceneIndex();
  if (here != levelHere) {
    levelHere = here;
    deathsHere = 0;
    secondsHere = 0;
  }
  fireDead_ = FireController::Die;
  iceDead_ = IceController::Die;
  deadEnds_.clear();
  for (const auto& o : scene().objects())
    if (DeadEnd* d = o->getComponent<DeadEnd>()) deadEnds_.emplace_back(d);
  ghostFire->setActive(false);
  ghostIce->setActive(false);
  view->setActive(false);
}

void HintReplay::onFrame() {
  if (granted_) open();
  if (viewing_) {
    play();
    return;
  }
  countStuck();
  const InputManager* m = InputManager::manager.get();
  const bool paused = m && m->popPause && m->popPause->activeInHierarchy();
  const bool stuck = deathsHere >= stuckDeaths || secondsHere >= stuckSeconds || stranded();
  const bool won = m && m->win;
  const bool offered = stuck && !won && !popupOpen();
  if (platform::GameObject* o = offerHud.get()) o->setActive(offered);
  if (platform::GameObject* o = restartHud.get()) o->setActive(offered);
  if (platform::GameObject* o = offerPause.get()) o->setActive(paused);
}

bool HintReplay::stranded() const {
  for (const auto& d : deadEnds_)
    if (d && d->stranded()) return true;
  return false;
}

void HintReplay::countStuck() {
  // A death is a character's death flag going up; a revival lowers it again.
  if (FireController::Die && !fireDead_) ++deathsHere;
  if (IceController::Die && !iceDead_) ++deathsHere;
  fireDead_ = FireController::Die;
  iceDead_ = IceController::Die;
  // Scaled time: a paused or stopped level is not play.
  secondsHere += engine().time().deltaTime();
}

bool HintReplay::popupOpen() const {
  const InputManager* m = InputManager::manager.get();
  if (!m) return false;
  for (const auto* p : {&m->popPause, &m->popVic, &m->popGO, &m->popHS, &m->popRemoveAds, &m->popItemSkip})
    if (*p && (*p)->activeInHierarchy()) return true;
  return false;
}

void HintReplay::showMe() {
  if (const InputManager* m = InputManager::manager.get(); m && m->audioClick) m->audioClick->play();
  if (viewing_) return;
  // The same path as every rewarded offer: the phone's host plays its video first, a host that
  // grants at once opens the view at once. The view opens on the next frame, outside the host's
  // report, and only while this level lasts.
  platform::Ref<HintReplay> self(this);
  ADManager::Instance(scene()).SetAction(RewardAction::heldBy(gameObject(), [self] {
    if (HintReplay* h = self.get()) h->granted_ = true;
  }));
}

void HintReplay::open() {
  granted_ = false;
  if (viewing_) return;
  if (!GhostReplay::play) {
    engine().log().write("hint: no ghost run in this build");
    return;
  }
  replay_ = GhostReplay::play(engine(), engine().activeSceneIndex());
  if (!replay_.error.empty() || replay_.frames.empty()) {
    engine().log().write("hint: " + (replay_.error.empty() ? std::string("the solution shows nothing") : replay_.error));
    return;
  }
  if (InputManager* m = InputManager::manager.get(); m && m->popPause) m->popPause->setActive(false);
  engine().time().setTimeScale(0);
  camBefore_ = cam->transform().position();
  parts_.clear();
  for (const GhostReplay::Mover& m : replay_.movers)
    if (platform::GameObject* o = nthWithPath(engine().scene(), m.path, m.occurrence))
      parts_.push_back({platform::Ref<platform::GameObject>(o), &m, o->transform().localPosition(), o->transform().localRotation()});
  viewing_ = true;
  playhead_ = 0;
  view->setActive(true);
  if (platform::GameObject* o = offerHud.get()) o->setActive(false);
  if (platform::GameObject* o = offerPause.get()) o->setActive(false);
  engine().log().write("hint: showing " + std::to_string(replay_.frames.size()) + " frames");
}

void HintReplay::play() {
  if (engine().input().keyPressed(platform::Key::Escape)) {
    backToPlay();
    return;
  }
  const int last = static_cast<int>(replay_.frames.size()) - 1;
  const int shown = std::min(static_cast<int>(playhead_), last);
  const GhostReplay::Frame& f = replay_.frames[shown];
  pose(ghostFire.get(), f.fire);
  pose(ghostIce.get(), f.ice);
  showParts(shown);
  platform::Transform& t = cam->transform();
  const platform::Vec3 target = viewTarget(f);
  const float k = std::min(1.0f, kCameraRate * engine().time().unscaledDeltaTime());
  // The first frame jumps to the start, so the ghosts are seen from the beginning.
  t.setPosition(playhead_ == 0 ? target : t.position() + (target - t.position()) * k);
  if (shown >= last) {
    backToPlay();
    return;
  }
  playhead_ += kRunRate * engine().time().unscaledDeltaTime();
}

platform::Vec3 HintReplay::viewTarget(const GhostReplay::Frame& f) const {
  const platform::Vec3 here = cam->transform().position();
  platform::Vec3 target = here;
  const GhostPose& steered = f.steersFire ? f.fire : f.ice;
  const GhostPose& other = f.steersFire ? f.ice : f.fire;
  if (steered.shown && other.shown) {
    const bool apart = std::fabs(steered.position.x - other.position.x) >= kApartX || std::fabs(steered.position.y - other.position.y) >= kApartY;
    target = apart ? steered.position : (steered.position + other.position) * 0.5f;
  } else if (steered.shown || other.shown) {
    target = steered.shown ? steered.position : other.position;
  }
  target.z = here.z;
  if (const auto* rig = cam->getComponent<cameraFollowPlayer>()) {
    target.x = std::min(std::max(target.x, rig->lowX), rig->highX);
    target.y = std::min(std::max(target.y, rig->lowY), rig->highY);
  }
  return target;
}

void HintReplay::backToPlay() {
  if (!viewing_) return;
  viewing_ = false;
  ghostFire->setActive(false);
  ghostIce->setActive(false);
  view->setActive(false);
  putPartsBack();
  cam->transform().setPosition(camBefore_);
  // Back to play; a popup opened meanwhile (the back key's pause) keeps the level waiting.
  engine().time().setTimeScale(popupOpen() ? 0 : 1);
}

void HintReplay::showParts(int frame) {
  for (const Shown& p : parts_)
    if (platform::GameObject* o = p.object.get()) {
      o->transform().setPosition(p.mover->positions[frame]);
      o->transform().setRotation(p.mover->rotations[frame]);
    }
}

void HintReplay::putPartsBack() {
  for (const Shown& p : parts_)
    if (platform::GameObject* o = p.object.get()) {
      o->transform().setLocalPosition(p.localPosition);
      o->transform().setLocalRotation(p.localRotation);
    }
  parts_.clear();
}

void HintReplay::registerClassState() {
  platform::ClassState::reset([] {
    levelHere = -1;
    deathsHere = 0;
    secondsHere = 0;
  });
  platform::ClassState::keep(levelHere, deathsHere, secondsHere);
}
