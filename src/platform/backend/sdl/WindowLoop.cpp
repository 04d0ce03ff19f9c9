// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/WindowLoop.h"

#include <cstdio>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/PictureFiles.h"
#include "platform/host/UrlOpener.h"
#include "platform/time/StartupTiming.h"

namespace platform::sdl {

namespace {

/// Frames a second while the game is paused (time stopped) and no input comes.
constexpr int kPausedFrameRate = 20;
// The touch device id that scripted fingers come from (real devices have their own ids).
constexpr SDL_TouchID kScriptedTouchDevice = 4242;

/// Opening web pages with the desktop's opener, and quitting by closing the window loop.
class WindowServices : public Services {
 public:
  bool openUrl(const std::string& url) override { return openUrlWith("xdg-open", url); }
  void quit() override {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
};

/// Queues scripted pointer events as finger events of a touch screen (finger f is SDL finger f + 1),
/// at the window positions where the letterbox shows those reference pixels.
void pushTouches(const std::vector<PlatformEvent>& pointers, int winW, int winH) {
  if (winW <= 0 || winH <= 0) return;
  const Letterbox box = Letterbox::fit(winW, winH);
  for (const PlatformEvent& p : pointers) {
    SDL_Event e{};
    e.type = p.kind == PlatformEvent::Kind::PointerDown ? SDL_FINGERDOWN : p.kind == PlatformEvent::Kind::PointerUp ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = kScriptedTouchDevice;
    e.tfinger.fingerId = p.finger + 1;
    const Vec2 at = box.toOutput(p.position);
    e.tfinger.x = at.x / static_cast<float>(winW);
    e.tfinger.y = at.y / static_cast<float>(winH);
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
  }
}

}  // namespace

WindowLoop::WindowLoop(Engine& engine, const RunOptions& options, GameWindow& game, SceneRenderer& scene, AudioStart& audio)
    : engine_(engine),
      options_(options),
      game_(game),
      scene_(scene),
      audio_(audio),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      vsync_(game.vsync()),
      last_(SDL_GetPerformanceCounter()) {
  if (!engine_.services()) {
    services_ = std::make_unique<WindowServices>();
    engine_.setServices(services_.get());
  }
  engine_.setRenderHook([this] { present(); });
  translator_.startGamepads();  // without one the keyboard, mouse and touch still play
}

WindowLoop::~WindowLoop() {
  engine_.setRenderHook(nullptr);
  engine_.setAudio(nullptr);
  if (services_) engine_.setServices(nullptr);
}

bool WindowLoop::step() {
  if (!running_ || engine_.quitRequested() || (options_.frames >= 0 && n_ > options_.frames)) return false;
  const Uint64 frameStart = SDL_GetPerformanceCounter();
  const double inputTakenAt = StartupTiming::instance().now();
  eventAt_ = -1;
  if (!takeEvents()) return running_ = false;
  audioArrives(false);
  if (options_.beforeFrame) options_.beforeFrame(n_);

  const Uint64 now = SDL_GetPerformanceCounter();
  // A scripted run (a frame count) or a recorded one steps the headless frame time, so an input
  // file numbered by frames meets the same game in a window as headless, however fast the
  // machine draws.
  const bool scripted = options_.frames >= 0 || options_.fixedFrameTime;
  const float dt = n_ == 1 || scripted ? 1.0f / 60 : static_cast<float>(static_cast<double>(now - last_) / frequency_);
  last_ = now;
  capture_ = !options_.screenshot.empty() && n_ == options_.frames;
  const long loadsBefore = engine_.sceneLoads();
  stepStart_ = SDL_GetPerformanceCounter();
  engine_.frame(dt);
  // A scene loads at the end of the frame that asked for it, after that frame was shown: show
  // the new scene at once rather than a frame's wait later.
  const bool loaded = engine_.sceneLoads() != loadsBefore;
  if (loaded) {
    inputAt_ = inputTakenAt;
    loadEventAt_ = eventAt_;
    loadingFrameMs_ = static_cast<double>(SDL_GetPerformanceCounter() - stepStart_) * 1000 / frequency_;
  }
  pace(frameStart, loaded);
  ++n_;
  return true;
}

bool WindowLoop::takeEvents() {
  SDL_Window* window = game_.window();
  int winW = 0, winH = 0;
  SDL_GetWindowSize(window, &winW, &winH);
  if (options_.touches) pushTouches(options_.touches(n_), winW, winH);
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    events_.clear();
    const EventTranslator::Action action = translator_.translate(e, winW, winH, events_);
    if (!events_.empty()) {
      input_ = true;
      // When SDL queued the event (its own time stamp, on SDL's clock), on the timing log's clock.
      StartupTiming& timing = StartupTiming::instance();
      eventAt_ = timing.now() - static_cast<double>(SDL_GetTicks() - e.common.timestamp);
    }
    if (e.type == SDL_WINDOWEVENT) idle_.wake();
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) scene_.forgetRenderTargets(), idle_.wake();
    for (auto& pe : events_) engine_.post(std::move(pe));
    if (action.quit) quit = true;
    if (action.toggleFullscreen) game_.toggleFullscreen();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GetWindowSize(window, &winW, &winH);
  }
  return !quit;
}

double WindowLoop::frameInterval() const {
  // Without vsync (or while minimised, when presenting may not wait) keep to about 60 frames
  // a second; with vsync only guard against a swap that does not wait at all.
  const bool minimised = (SDL_GetWindowFlags(game_.window()) & SDL_WINDOW_MINIMIZED) != 0;
  // While the game is paused (time stopped: the pause, victory and game-over popups) frames
  // come at kPausedFrameRate, and any input wakes the loop at once, so a still screen does
  // not cost a full frame rate while it stays as responsive.
  const bool paused = engine_.time().timeScale() == 0;
  return paused ? 1.0 / kPausedFrameRate : idle_.idle() ? 1.0 / IdlePacing::kIdleFrameRate : (!vsync_ || minimised) ? 1.0 / 60 : 1.0 / 250;
}

void WindowLoop::pace(Uint64 frameStart, bool sceneLoaded) {
  if (options_.hostPaces) return;
  const bool paused = engine_.time().timeScale() == 0;
  const double minFrame = frameInterval();
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency_;
  if (sceneLoaded || spent >= minFrame) return;
  const int wait = static_cast<int>((minFrame - spent) * 1000);
  if ((paused || idle_.idle()) && !options_.touches) {
    SDL_WaitEventTimeout(nullptr, wait);
  } else {
    SDL_Delay(static_cast<Uint32>(wait));
  }
}

void WindowLoop::drawScene() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(game_.renderer(), &w, &h);
  scene_.draw(engine_, w, h);
}

void WindowLoop::present() {
  if (options_.drawFrame && !options_.drawFrame(n_)) return;
  StartupTiming& timing = StartupTiming::instance();
  SDL_Renderer* renderer = game_.renderer();
  if (firstPresent_) timing.mark("first frame's simulation");
  const Uint64 drawStart = SDL_GetPerformanceCounter();
  drawScene();
  idle_.frameDrawn(scene_.fingerprint(), input_);
  input_ = false;
  if (capture_) {
    captured_ = true;
    shotOk_ = saveRendererPixels(renderer, options_.screenshot, &shotError_);
  }
  if (firstPresent_) timing.mark("first frame's drawing");
  const Uint64 presentStart = SDL_GetPerformanceCounter();
  SDL_RenderPresent(renderer);
  if (firstPresent_) {
    timing.mark("first present");
    timing.printMarks();
    firstPresent_ = false;
    costs_.start();
  } else {
    costs_.add(presentStart - drawStart, SDL_GetPerformanceCounter() - presentStart, scene_.trianglesDrawn(), scene_.drawCalls(),
               scene_.keptTextureBytes());
  }
  if (inputAt_ >= 0) {
    const double now = timing.now();
    char text[256];
    std::snprintf(text, sizeof text, "input -> first present of scene \"%s\": %.1f ms", engine_.scene().name().c_str(), now - inputAt_);
    timing.line(text);
    // From the event itself (a click or key the window received), not the frame that took it.
    if (loadEventAt_ >= 0) {
      std::snprintf(text, sizeof text, "input event -> first present of scene \"%s\": %.1f ms", engine_.scene().name().c_str(), now - loadEventAt_);
      timing.line(text);
    }
    std::snprintf(text, sizeof text, "scene \"%s\" first presented at %.1f ms", engine_.scene().name().c_str(), now);
    timing.line(text);
    // Where it went: the frame that asked for the load and the load, then the new scene's first
    // frame (its simulation, drawing and present).
    const double ms = 1000 / frequency_, presented = static_cast<double>(SDL_GetPerformanceCounter() - presentStart) * ms;
    std::snprintf(text, sizeof text, "scene \"%s\" first frame: the loading frame %.1f ms, then simulation %.1f, drawing %.1f, present %.1f ms",
                  engine_.scene().name().c_str(), loadingFrameMs_, static_cast<double>(drawStart - stepStart_) * ms,
                  static_cast<double>(presentStart - drawStart) * ms, presented);
    timing.line(text);
    inputAt_ = loadEventAt_ = -1;
  }
}

void WindowLoop::audioArrives(bool wait) {
  if (!audio_.ready(wait)) return;
  StartupTiming& timing = StartupTiming::instance();
  for (const std::string& line : audio_.errors()) engine_.log().write(line);
  if (audio_.output()) {
    engine_.setAudio(audio_.output());
  } else {
    static bool reported = false;
    if (!reported) std::fprintf(stderr, "no audio device: running silent\n");
    reported = true;
  }
  timing.line("audio ready at " + std::to_string(static_cast<long>(timing.now())) + " ms");
}

int WindowLoop::finish() {
  StartupTiming& timing = StartupTiming::instance();
  if (timing.enabled()) timing.line(costs_.report() + "; " + std::to_string(idle_.idleFrames()) + " at the idle rate");
  audioArrives(true);  // a short run still says whether it had sound
  // A run ended by closing the window (or with no frames) still gets its picture.
  if (!options_.screenshot.empty() && !captured_) {
    drawScene();
    shotOk_ = saveRendererPixels(game_.renderer(), options_.screenshot, &shotError_);
  }
  if (!shotOk_) {
    std::fprintf(stderr, "emberfrost: screenshot: %s\n", shotError_.c_str());
    return 1;
  }
  return 0;
}

}  // namespace platform::sdl
