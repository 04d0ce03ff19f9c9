// SPDX-License-Identifier: MIT
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFormats.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeInfo.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneList.h"
#include "platform/data/SettingsStore.h"
#include "platform/data/Strings.h"
#include "platform/host/Host.h"
#include "platform/physics/Physics.h"
#include "platform/pictures/AnimatorControllers.h"
#include "platform/pictures/Pictures.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"
#include "platform/ui/Input.h"
#include "platform/ui/UI.h"

namespace platform {

class Camera;

/// An event from outside the frame (the window, a script, a test, the host), delivered at the
/// start of the next frame in the order it was posted.
struct PlatformEvent {
  enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Press, Release, Click, Pause, Resume, Host };
  Kind kind = Kind::KeyDown;
  int code = 0;        ///< key code
  int finger = 0;      ///< pointer id (0: the mouse or first finger)
  Vec2 position;       ///< reference pixels, y down
  std::string path;    ///< UI control path
  std::string object;  ///< host callback: the object it names
  std::string operation;
  std::optional<std::string> argument;

  static PlatformEvent key(int code, bool down) {
    PlatformEvent e;
    e.kind = down ? Kind::KeyDown : Kind::KeyUp;
    e.code = code;
    return e;
  }
  /// kind: PointerDown, PointerMove or PointerUp.
  static PlatformEvent pointer(Kind kind, Vec2 position, int finger = 0) {
    PlatformEvent e;
    e.kind = kind;
    e.position = position;
    e.finger = finger;
    return e;
  }
  /// kind: Press, Release or Click of the UI control at path.
  static PlatformEvent control(Kind kind, std::string path) {
    PlatformEvent e;
    e.kind = kind;
    e.path = std::move(path);
    return e;
  }
  static PlatformEvent of(Kind kind) {
    PlatformEvent e;
    e.kind = kind;
    return e;
  }
  static PlatformEvent host(std::string object, std::string operation, std::optional<std::string> argument) {
    PlatformEvent e;
    e.kind = Kind::Host;
    e.object = std::move(object);
    e.operation = std::move(operation);
    e.argument = std::move(argument);
    return e;
  }
};

/// What the platform offers beyond the frame: opening web addresses and quitting.
class Services {
 public:
  virtual ~Services() = default;
  /// Opens an http(s) address in the desktop's browser; false when refused or impossible.
  virtual bool openUrl(const std::string& url) = 0;
  virtual void quit() = 0;
};

/// A scene made ready while another one runs (Engine::prepareScene): its file read, then its
/// objects built, a step a frame; nothing of it runs until it is loaded.
struct PreparedScene {
  SceneList::Entry entry;
  /// Its file's document once read (null before).
  std::shared_ptr<const nlohmann::json> document;
  /// Its objects once built (empty before): not in the scene, so no hook has run on them.
  BuiltTree built;
  bool ready() const { return !built.roots.empty(); }
};

/// Settings the engine is made with.
struct EngineConfig {
  std::filesystem::path assets;  ///< the assets folder
  std::string sceneList = "scenes.json";
  std::string strings = "strings.json";
  std::filesystem::path settingsFile;  ///< empty: settings kept in memory only
  std::uint64_t seed = 1;
};

/// The engine: owns the scene, time, physics, input, UI, settings, log and random source, and runs
/// one frame at a time in a fixed order (see docs/architecture.md).
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs one frame of the given real length.
  void frame(float realSeconds);
  /// Called between the late-frame step and destruction to draw (the window backend sets it).
  void setRenderHook(std::function<void()> hook) { render_ = std::move(hook); }

  /// The most events one frame delivers: far more than fingers and keys make, and a flood (a
  /// broken driver, a hostile host) past it is dropped with one log line instead of filling memory.
  static constexpr std::size_t kMaxEventsPerFrame = 1024;
  /// Queues an event for delivery at the start of the next frame (dropped past kMaxEventsPerFrame).
  void post(PlatformEvent e) {
    if (events_.size() < kMaxEventsPerFrame) events_.push_back(std::move(e));
    else ++droppedEvents_;
  }
  /// Called with every event as it is delivered, host callbacks included, in delivery order (a
  /// recorder of the play); nullptr: none.
  void setDeliveryObserver(std::function<void(const PlatformEvent&)> observer) { deliveryObserver_ = std::move(observer); }
  /// What receives host callbacks (object, operation, argument); without one they are logged and dropped.
  void setHostCallbackReceiver(std::function<void(const std::string&, const std::string&, const std::optional<std::string>&)> h) {
    host_ = std::move(h);
  }

  // The app's native host ------------------------------------------------------
  /// Where host calls go; nullptr drops them (they are still recorded when recording is on).
  void setHostTransport(HostTransport* host) { hostTransport_ = host; }
  HostTransport* host() const { return hostTransport_; }
  /// Calls a host method by name with a list of strings; what the host throws reaches the caller.
  void callHost(const std::string& method, std::vector<std::string> args = {});
  /// Keeps every host call in hostCalls() (the driver's dump); off by default.
  void setRecordHostCalls(bool on) { recordHostCalls_ = on; }
  const std::vector<HostCall>& hostCalls() const { return hostCalls_; }
  /// Posts a host callback from any thread; it is delivered on the main thread at the start of the
  /// next frame, after the events posted before it.
  void postHostCallback(HostCallback callback) { hostInbox_.post(std::move(callback)); }

  // Scene loading -----------------------------------------------------------
  /// Loads the scene at once (start-up and tests); returns the error line on failure, leaving the
  /// current scene as it was.
  std::optional<std::string> loadSceneNow(int index);
  std::optional<std::string> loadSceneNow(const std::string& nameOrFile);
  /// Requests a load at the end of this frame (what the game calls).
  void loadScene(int index);
  void loadScene(const std::string& name);
  int activeSceneIndex() const { return scene_->index(); }
  /// Asks for the scene to be made ready while the current one runs, so that loading it later
  /// only adopts objects already built (and the window's renderer can draw its pictures ahead):
  /// its file is read in the next frame, its objects built in the one after. One at a time: a
  /// new request replaces the last. A missing or broken scene is one error line, and the
  /// current scene goes on.
  void prepareScene(int index);
  void prepareScene(const std::string& name);
  /// The scene being made ready, or null (none asked for, it failed, or a scene was loaded since).
  const PreparedScene* preparedScene() const { return prepared_ ? &*prepared_ : nullptr; }
  /// Whether the active scene was adopted from a prepared one (its objects built ahead).
  bool scenePrepared() const { return scenePrepared_; }
  /// How many scenes have been loaded so far (a reload counts too).
  long sceneLoads() const { return sceneLoads_; }

  // Named operations --------------------------------------------------------
  /// The object-level operation that shows (argument 1) or hides (0) the object itself; it runs
  /// when none of the object's behaviours has an operation of that name.
  static constexpr const char* kSetActiveOperation = "SetActive";
  /// The object-level operation that loads a scene (argument: its index, or its name) at the end
  /// of the frame, when none of the object's behaviours has an operation of that name.
  static constexpr const char* kLoadSceneOperation = "LoadScene";
  /// Calls the operation on every component of the object that has it; false when none has.
  bool callOperation(GameObject& object, const std::string& operation, const OpArg& arg = {});
  /// Calls the operation on one component; false when it has none of that name.
  bool callOperationOn(Component& component, const std::string& operation, const OpArg& arg);
  /// Runs fn, logging an exception once (with the object path and the hook) instead of passing it on.
  template <class F>
  void guard(GameObject* object, const char* hook, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      reportFault(object, hook, e.what());
    } catch (...) {
      reportFault(object, hook, "unknown exception");
    }
  }
  void reportFault(GameObject* object, const std::string& hook, const std::string& what);

  // Timed routines and delayed calls -----------------------------------------
  void startRoutine(Component& owner, Routine r) { scheduler_.start(owner, std::move(r)); }

  // Services ------------------------------------------------------------------
  Scene& scene() { return *scene_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  UISystem& ui() { return ui_; }
  PhysicsWorld& physics() { return *physics_; }
  Scheduler& scheduler() { return scheduler_; }
  SettingsStore& settings() { return settings_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  // The engine's registries: each engine starts with them empty (the type registry with the
  // engine's own components) and the game fills them once per engine, in registerGame.
  /// The component classes scene files can name.
  TypeRegistry& types() { return types_; }
  /// The named pictures the renderer draws.
  Pictures& pictures() { return pictures_; }
  const Pictures& pictures() const { return pictures_; }
  /// The scene file formats besides scene files (level maps).
  SceneFormats& sceneFormats() { return sceneFormats_; }
  Assets& assets() { return assets_; }
  /// The animator controller files, read once from the assets folder.
  AnimatorControllers& animatorControllers() { return animatorControllers_; }
  /// The UI's words (assets/strings.json).
  const Strings& strings() const { return strings_; }
  /// The player's language: the "language" setting when stored, else the system locale's.
  int language() const;
  /// A word of the string table in the player's language.
  const std::string& word(const std::string& key) const { return strings_.text(key, language()); }
  const SceneList& sceneList() const { return sceneList_; }
  /// What is missing of the assets folder ("the assets folder F does not exist", "the scene list
  /// F is missing"); empty when the folder and its scene list are there.
  const std::string& missingAssets() const { return missingAssets_; }
  AudioOut& audio() { return *audio_; }
  /// Where the game's sounds start: audio sources, named sounds, the global audio pause.
  AudioMixer& mixer() { return mixer_; }
  /// Replaces the audio output (the window backend's mixer); nullptr restores silence.
  void setAudio(AudioOut* out);
  Services* services() { return services_; }
  /// Ends the application: saves the settings, tells the platform, and lets the run loop stop
  /// after this frame.
  void quit();
  bool quitRequested() const { return quitRequested_; }
  /// The game was started again after it quit (the monkey soak plays on past a quit): forgets
  /// the request.
  void relaunched() { quitRequested_ = false; }
  /// A scene that became active: its index, name and the frame it was loaded in (0: before the
  /// first frame).
  struct SceneVisit {
    int index;
    std::string name;
    long frame;
  };
  /// The scenes a run remembers having loaded: a long run (a soak loads thousands) keeps the last
  /// ones only, so its memory stays flat (and is full early in a soak, which then measures flat).
  static constexpr std::size_t kKeptSceneVisits = 256;
  /// The last kKeptSceneVisits scenes loaded, in order (the driver's dump).
  const std::deque<SceneVisit>& sceneHistory() const { return sceneHistory_; }
  /// How many earlier visits were dropped from the front of sceneHistory().
  std::size_t sceneVisitsDropped() const { return sceneVisitsDropped_; }
  void setServices(Services* s) { services_ = s; }
  /// The camera on the object tagged "MainCamera", else the first active camera.
  Camera* mainCamera() const;

 private:
  void deliverEvents();
  void physicsStep();
  void performLoad();
  std::optional<std::string> loadEntry(const SceneList::Entry& entry);
  /// One step of making the prepared scene ready (read, then build).
  void advancePreparation();
  /// Ends the preparation; returns it when it is entry's, its objects dropped unless they are
  /// still what a build now would make.
  std::optional<PreparedScene> takePrepared(const SceneList::Entry& entry);

  EngineConfig config_;
  Log log_;
  Time time_;
  Random random_;
  Input input_;
  SettingsStore settings_;
  TypeRegistry types_;
  Pictures pictures_;
  SceneFormats sceneFormats_;
  Assets assets_;
  AnimatorControllers animatorControllers_{assets_};
  SceneList sceneList_;
  std::string missingAssets_;
  std::size_t droppedEvents_ = 0;  // posted past the frame's limit, logged at delivery
  Strings strings_;
  int systemLanguage_ = Strings::Chinese;
  std::unique_ptr<AudioOut> silence_;
  AudioOut* audio_ = nullptr;
  AudioMixer mixer_;
  Services* services_ = nullptr;
  bool quitRequested_ = false;
  std::deque<SceneVisit> sceneHistory_;
  std::size_t sceneVisitsDropped_ = 0;
  std::unique_ptr<PhysicsWorld> physics_;
  UISystem ui_;
  Scheduler scheduler_;
  std::unique_ptr<Scene> scene_;
  std::deque<PlatformEvent> events_;
  std::function<void()> render_;
  std::function<void(const PlatformEvent&)> deliveryObserver_;
  std::function<void(const std::string&, const std::string&, const std::optional<std::string>&)> host_;
  HostTransport* hostTransport_ = nullptr;
  HostInbox hostInbox_;
  bool recordHostCalls_ = false;
  std::vector<HostCall> hostCalls_;
  std::optional<SceneList::Entry> pendingLoad_;
  std::optional<PreparedScene> prepared_;
  bool scenePrepared_ = false;
  long sceneLoads_ = 0;
  std::set<std::string> reported_;
};

}  // namespace platform
