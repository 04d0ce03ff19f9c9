// SPDX-License-Identifier: MIT
#include "platform/engine/Engine.h"

#include <nlohmann/json.hpp>

#include "platform/base/DataError.h"
#include "platform/core/ClassState.h"
#include "platform/core/Lifetime.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/HingeJoint.h"
#include "platform/pictures/Animator.h"
#include "platform/pictures/Camera.h"
#include "platform/pictures/Sprite.h"

namespace platform {

namespace {
class Silence : public AudioOut {
 public:
  int play(const std::string&, bool, float) override { return -1; }
  void stop(int) override {}
  void setPaused(bool) override {}
};
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      settings_(config_.settingsFile.empty() ? SettingsStore() : SettingsStore(config_.settingsFile)),
      assets_(config_.assets),
      silence_(std::make_unique<Silence>()),
      audio_(silence_.get()),
      mixer_(*this),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      ui_(*this),
      scheduler_(*this),
      scene_(std::make_unique<Scene>(*this)) {
  ClassState::resetAll();
  settings_.setReporter([this](const std::string& line) { log_.write(line); });
  types_.add<RigidBody>();
  types_.add<BoxCollider>();
  types_.add<CircleCollider>();
  types_.add<RoundFootCollider>();
  types_.add<PolygonCollider>();
  types_.add<EdgeCollider>();
  types_.add<Animator>();
  types_.add<AudioSource>();
  types_.add<Camera>();
  types_.add<Sprite>();
  types_.add<LineRenderer>();
  types_.add<HingeJoint>();
  types_.add<ModalPanel>();
  types_.add<Canvas>();
  types_.add<UIRect>();
  types_.add<Image>();
  types_.add<Text>();
  types_.add<Button>();
  types_.add<Slider>();
  types_.add<Lifetime>();
  if (!config_.assets.empty()) {
    // Absent files are no error here (a test engine has neither), but they are named: the scene
    // loads that fail for them say so, and labels without their words are explained in the log.
    std::error_code ec;
    const auto list = assets_.resolve(config_.sceneList), words = assets_.resolve(config_.strings);
    if (!std::filesystem::is_directory(config_.assets, ec)) missingAssets_ = "the assets folder " + config_.assets.string() + " does not exist";
    else if (!std::filesystem::exists(list, ec)) missingAssets_ = "the scene list " + list.string() + " is missing";
    else sceneList_ = SceneList::fromJson(assets_.readJson(config_.sceneList), list.string());
    if (std::filesystem::exists(words, ec)) strings_.load(assets_.readJson(config_.strings), words.string());
    else if (missingAssets_.empty()) log_.write(words.string() + ": (top): the strings are missing; labels show their keys");
    if (!missingAssets_.empty()) log_.write(missingAssets_);
  }
  systemLanguage_ = Strings::systemLanguage();
}

int Engine::language() const {
  if (!settings_.has(Strings::kLanguageKey)) return systemLanguage_;
  const int chosen = settings_.get(Strings::kLanguageKey);
  return chosen >= 0 && chosen < Strings::kLanguageCount ? chosen : Strings::Chinese;
}

Engine::~Engine() {
  // Objects go first, quietly: their bodies are removed while the world still exists.
  physics_->setMuted(true);
  scheduler_.clear();
  prepared_.reset();
  scene_.reset();
}

void Engine::setAudio(AudioOut* out) {
  audio_ = out ? out : silence_.get();
  mixer_.outputChanged();
  if (!out || !scene_) return;
  for (auto& o : scene_->objects())
    for (auto& c : o->components())
      if (auto* source = dynamic_cast<AudioSource*>(c.get()); source && source->isActiveAndEnabled()) source->outputChanged();
}

void Engine::quit() {
  quitRequested_ = true;
  settings_.save();
  if (services_) services_->quit();
}

void Engine::reportFault(GameObject* object, const std::string& hook, const std::string& what) {
  const std::string line = "error: " + (object ? object->path() : std::string("(engine)")) + ": " + hook + ": " + what;
  if (reported_.insert(line).second) log_.write(line);
}

bool Engine::callOperationOn(Component& c, const std::string& operation, const OpArg& arg) {
  const OperationInfo* op = c.typeInfo().operation(operation);
  if (!op) return false;
  guard(&c.gameObject(), operation.c_str(), [&] { op->call(c, arg); });
  return true;
}

bool Engine::callOperation(GameObject& object, const std::string& operation, const OpArg& arg) {
  const ObjectHandle h = object.handle();
  bool found = false;
  for (std::size_t i = 0; h.get() && i < object.components().size(); ++i) found = callOperationOn(*object.components()[i], operation, arg) || found;
  if (!found && h.get() && operation == kSetActiveOperation) {
    // The object's own switch, so that buttons can open and close panels without a behaviour.
    guard(&object, operation.c_str(), [&] { object.setActive(opArgAsInt(arg) != 0); });
    return true;
  }
  if (!found && h.get() && operation == kLoadSceneOperation) {
    // A button that leads to another screen: a scene index, or a scene name.
    guard(&object, operation.c_str(), [&] {
      if (const auto* name = std::get_if<std::string>(&arg)) loadScene(*name);
      else loadScene(opArgAsInt(arg));
    });
    return true;
  }
  if (!found && h.get()) reportFault(&object, operation, "no behaviour of this object has the operation \"" + operation + "\"");
  return found;
}

Camera* Engine::mainCamera() const {
  Camera* first = nullptr;
  for (auto& o : scene_->objects()) {
    if (!o->activeInHierarchy()) continue;
    if (auto* c = o->getComponent<Camera>(); c && c->enabled()) {
      if (o->tag() == "MainCamera") return c;
      if (!first) first = c;
    }
  }
  return first;
}

void Engine::deliverEvents() {
  // Events posted while delivering (a handler that posts) wait for the next frame.
  for (HostCallback& c : hostInbox_.take()) post(PlatformEvent::host(std::move(c.object), std::move(c.operation), std::move(c.argument)));
  if (droppedEvents_ > 0) {
    log_.write(std::to_string(droppedEvents_) + " events past a frame's limit of " + std::to_string(kMaxEventsPerFrame) + " were dropped");
    droppedEvents_ = 0;
  }
  std::deque<PlatformEvent> batch;
  batch.swap(events_);
  for (auto& e : batch) {
    if (deliveryObserver_) deliveryObserver_(e);
    using K = PlatformEvent::Kind;
    switch (e.kind) {
      case K::KeyDown:
        // Behind a modal panel (an advert) a press reaches none of the game.
        if (!ui_.modalPanel()) input_.keyEvent(e.code, true);
        ui_.keyEvent(e.code, true);
        break;
      case K::KeyUp:
        input_.keyEvent(e.code, false);
        ui_.keyEvent(e.code, false);
        break;
      case K::PointerDown:
        input_.pointerEvent(e.finger, e.position, PointerPhase::Down);
        ui_.pointerDown(e.finger, e.position);
        break;
      case K::PointerMove: input_.pointerEvent(e.finger, e.position, PointerPhase::Move); break;
      case K::PointerUp:
        input_.pointerEvent(e.finger, e.position, PointerPhase::Up);
        ui_.pointerUp(e.finger, e.position);
        break;
      case K::Press:
      case K::Release:
      case K::Click: {
        GameObject* o = scene_->findPath(e.path);
        if (!o) {
          reportFault(nullptr, "input", "no UI control at \"" + e.path + "\"");
          break;
        }
        if (e.kind == K::Press) ui_.press(*o);
        else if (e.kind == K::Release) ui_.release(*o);
        else ui_.click(*o);
        break;
      }
      case K::Pause:
      case K::Resume: {
        const bool paused = e.kind == K::Pause;
        if (paused) {
          input_.releaseAll();
          ui_.releaseAll();
          settings_.save();
        }
        mixer_.setAppPaused(paused);
        scene_->forEachRunning(
            Moment::AppPause, [&](Component& c) { guard(&c.gameObject(), "onAppPause", [&] { c.onAppPause(paused); }); }, false);
        break;
      }
      case K::Host:
        if (host_) host_(e.object, e.operation, e.argument);
        else log_.write("host callback ignored: " + e.object + "." + e.operation);
        break;
    }
  }
}

void Engine::callHost(const std::string& method, std::vector<std::string> args) {
  HostCall call{method, std::move(args)};
  if (recordHostCalls_) hostCalls_.push_back(call);
  // A failing host call is not caught here: it ends the calling hook, whose guard logs it.
  if (hostTransport_) hostTransport_->call(call);
}

void Engine::physicsStep() {
  scene_->forEachRunning(Moment::PhysicsStep, [&](Component& c) { guard(&c.gameObject(), "onPhysicsStep", [&] { c.onPhysicsStep(); }); });
  physics_->step(Time::kPhysicsStep);
}

void Engine::frame(float realSeconds) {
  input_.beginFrame();
  deliverEvents();
  time_.beginFrame(realSeconds);
  scene_->startPending();

  int steps = 0;
  while (steps < Time::kMaxStepsPerFrame && time_.takePhysicsStep()) {
    physicsStep();
    ++steps;
  }
  if (steps == Time::kMaxStepsPerFrame) time_.dropPhysicsBacklog();

  scene_->forEachRunning(Moment::Frame, [&](Component& c) { guard(&c.gameObject(), "onFrame", [&] { c.onFrame(); }); });
  scheduler_.runDue();
  scene_->runDelayedDestroys();
  if (time_.deltaTime() > 0) {
    scene_->forEachRunningAnimator(
        [&](Component& c) { guard(&c.gameObject(), "animator", [&] { static_cast<Animator&>(c).advance(time_.deltaTime()); }); });
  }
  scene_->forEachRunning(Moment::LateFrame, [&](Component& c) { guard(&c.gameObject(), "onLateFrame", [&] { c.onLateFrame(); }); });
  // A scene that is about to be replaced is not drawn: the window shows the new one at once.
  if (render_ && !pendingLoad_) render_();
  scene_->flushDestroyed();
  physics_->dispatchQueued();
  performLoad();
  advancePreparation();
}

void Engine::advancePreparation() {
  if (!prepared_ || prepared_->ready()) return;
  const SceneList::Entry entry = prepared_->entry;
  try {
    // A step a frame, so the frames of the scene shown keep their pace.
    if (!prepared_->document) prepared_->document = SceneLoader(*this).readScene(entry.file);
    else prepared_->built = SceneLoader(*this).buildScene(entry.file, prepared_->document);
  } catch (const std::exception& e) {
    // The load itself says it again (the file may be mended by then); the scene shown goes on.
    const auto* data = dynamic_cast<const DataError*>(&e);
    log_.write(data ? std::string(e.what()) : std::string(DataError(assets_.resolve(entry.file).string(), "", e.what()).what()));
    prepared_.reset();
  }
}

std::optional<PreparedScene> Engine::takePrepared(const SceneList::Entry& entry) {
  std::optional<PreparedScene> prepared = std::exchange(prepared_, std::nullopt);
  if (!prepared || prepared->entry.file != entry.file || prepared->entry.index != entry.index) return std::nullopt;
  // Built against the scene of then: a reference out of the file must still find what it found,
  // else the objects are built again from the document.
  for (const auto& [path, handle] : prepared->built.outside)
    if (GameObject* now = scene_->findPath(path); !now || now != handle.get()) {
      prepared->built = {};
      break;
    }
  return prepared;
}

void Engine::prepareScene(int index) {
  const SceneList::Entry* e = sceneList_.byIndex(index);
  if (!e) {
    reportFault(nullptr, "prepareScene", "no scene with index " + std::to_string(index));
    return;
  }
  prepared_ = PreparedScene{*e, nullptr, {}};
}

void Engine::prepareScene(const std::string& name) {
  const SceneList::Entry* e = sceneList_.byName(name);
  if (!e) {
    reportFault(nullptr, "prepareScene", "no scene named \"" + name + "\"");
    return;
  }
  prepared_ = PreparedScene{*e, nullptr, {}};
}

std::optional<std::string> Engine::loadEntry(const SceneList::Entry& entry) {
  BuiltTree built;
  std::optional<PreparedScene> prepared = takePrepared(entry);
  const bool fromPrepared = prepared && prepared->ready();
  try {
    if (fromPrepared) built = std::move(prepared->built);
    else if (prepared && prepared->document) built = SceneLoader(*this).buildScene(entry.file, prepared->document);
    else built = SceneLoader(*this).buildScene(entry.file);
  } catch (const DataError& e) {
    log_.write(e.what());
    return std::string(e.what());
  } catch (const std::exception& e) {
    // Whatever else a bad file makes a reader throw refuses the scene too, never the game.
    const std::string line = DataError(assets_.resolve(entry.file).string(), "", e.what()).what();
    log_.write(line);
    return line;
  }
  // Routines and delayed calls of destroyed objects end by themselves; survivors keep theirs.
  scene_->clearForLoad();
  physics_->dispatchQueued();
  scene_->setIdentity(entry.index, entry.name, entry.file);
  scene_->adopt(std::move(built.objects), built.roots);
  scenePrepared_ = fromPrepared;
  sceneHistory_.push_back({entry.index, entry.name, time_.frameCount()});
  if (sceneHistory_.size() > kKeptSceneVisits) {
    sceneHistory_.pop_front();
    ++sceneVisitsDropped_;
  }
  ++sceneLoads_;
  return std::nullopt;
}

void Engine::performLoad() {
  if (!pendingLoad_) return;
  SceneList::Entry entry = *pendingLoad_;
  pendingLoad_.reset();
  loadEntry(entry);
}

std::optional<std::string> Engine::loadSceneNow(int index) {
  const SceneList::Entry* e = sceneList_.byIndex(index);
  if (!e) {
    std::string line =
        "no scene with index " + std::to_string(index) + " in the scene list" + (missingAssets_.empty() ? "" : " (" + missingAssets_ + ")");
    log_.write(line);
    return line;
  }
  return loadEntry(*e);
}

std::optional<std::string> Engine::loadSceneNow(const std::string& nameOrFile) {
  if (const SceneList::Entry* e = sceneList_.byName(nameOrFile)) return loadEntry(*e);
  std::error_code ec;
  if (!missingAssets_.empty() && !std::filesystem::exists(assets_.resolve(nameOrFile), ec)) {
    std::string line = "no scene named \"" + nameOrFile + "\": " + missingAssets_;
    log_.write(line);
    return line;
  }
  // A file path: it keeps the index of a listed scene with that file, else -1.
  SceneList::Entry entry{-1, std::filesystem::path(nameOrFile).stem().string(), nameOrFile};
  for (auto& le : sceneList_.entries())
    if (assets_.resolve(le.file) == std::filesystem::absolute(nameOrFile) || le.file == nameOrFile) entry = le;
  return loadEntry(entry);
}

void Engine::loadScene(int index) {
  const SceneList::Entry* e = sceneList_.byIndex(index);
  if (!e) {
    reportFault(nullptr, "loadScene", "no scene with index " + std::to_string(index));
    return;
  }
  pendingLoad_ = *e;
}

void Engine::loadScene(const std::string& name) {
  const SceneList::Entry* e = sceneList_.byName(name);
  if (!e) {
    reportFault(nullptr, "loadScene", "no scene named \"" + name + "\"");
    return;
  }
  pendingLoad_ = *e;
}

}  // namespace platform
