#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "platform/backend/sdl/IdlePacing.h"
#include "platform/backend/sdl/MeshCanvas.h"
#include "platform/backend/sdl/QuietStderr.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlEvents.h"
#include "platform/host/UrlOpener.h"
#include "platform/pictures/Pictures.h"
#include "platform/time/StartupTiming.h"

namespace platform::sdl {

namespace {

constexpr int kWidth = 1280, kHeight = 720;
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

/// Changes every pixel of an RGBA32 surface (alpha is the 4th byte).
template <class F>
void eachPixel(SDL_Surface* surface, F&& change) {
  if (SDL_LockSurface(surface) != 0) return;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) change(row + 4 * x);
  }
  SDL_UnlockSurface(surface);
}

/// Saves a surface as PNG; unless keepAlpha, every pixel is made opaque (read-back alpha is not
/// meaningful).
bool savePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error, bool keepAlpha = false) {
  if (!keepAlpha) eachPixel(surface, [](Uint8* p) { p[3] = 255; });
  if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
    if (error) *error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

/// Reads what the renderer has drawn (before presenting) and saves it.
bool saveRendererPixels(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = std::string("cannot make a picture: ") + SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
  if (!ok && error) *error = std::string("cannot read the window's pixels: ") + SDL_GetError();
  ok = ok && savePng(surface, file, error);
  SDL_FreeSurface(surface);
  return ok;
}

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

/// The mixer, open while alive; not open when there is no audio device (the game runs silent).
class AudioDevice {
 public:
  AudioDevice() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // One channel: every sound is synthesised mono, and the device spreads it to its speakers,
    // so stereo would only hold each sample twice.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    open_ = true;
  }
  ~AudioDevice() {
    if (!open_) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  bool open() const { return open_; }

 private:
  bool open_ = false;
};

/// The audio device and the game's sounds, made on a thread of their own: opening a device (or
/// finding there is none) and rendering the sounds take tens of milliseconds that the first frame
/// need not wait for. The game plays silent until ready() says they are there.
class AudioStart {
 public:
  explicit AudioStart(std::filesystem::path assets)
      : thread_([this, assets = std::move(assets)] {
          device_ = std::make_unique<AudioDevice>();
          if (device_->open()) {
            out_ = std::make_unique<SdlAudioOut>();
            out_->loadAssets(assets, errors_);
          }
          SDL_TLSCleanup();  // SDL's per-thread error text, which only SDL's own threads free
          done_ = true;
        }) {}
  ~AudioStart() {
    if (thread_.joinable()) thread_.join();
    out_.reset();  // its sounds go before the device does
  }
  AudioStart(const AudioStart&) = delete;
  AudioStart& operator=(const AudioStart&) = delete;

  /// True once, when the thread has finished (at once when `wait`): then output() and errors()
  /// may be read.
  bool ready(bool wait = false) {
    if (!thread_.joinable() || (!done_ && !wait)) return false;
    thread_.join();
    return true;
  }
  /// The output with the sounds loaded, or null without an audio device.
  SdlAudioOut* output() const { return out_.get(); }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<SdlAudioOut> out_;
  std::vector<std::string> errors_;
  std::atomic<bool> done_{false};
  std::thread thread_;  // last: it starts once the rest is made
};

/// The game's window and its renderer (accelerated with vsync when it can be, else software),
/// destroyed together.
class GameWindow {
 public:
  GameWindow() {
    window_ = SDL_CreateWindow("Ember & Frost", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error_ = std::string("the display refused the window (") + SDL_GetError() + ")";
      return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error_ = std::string("the window has no renderer (") + SDL_GetError() + ")";
      return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
  }
  ~GameWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// What failed, or empty when the window and its renderer are open.
  const std::string& error() const { return error_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool vsync() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

/// Undoes what the window loop installed in the engine, however the loop ends.
struct EngineHooks {
  Engine& engine;
  bool ownServices = false;
  ~EngineHooks() {
    engine.setRenderHook(nullptr);
    engine.setAudio(nullptr);
    if (ownServices) engine.setServices(nullptr);
  }
};

/// What frames cost in a window, for the timing log.
class FrameCosts {
 public:
  void start() {
    frames_ = 0;
    drawing_ = presenting_ = 0;
    triangles_ = 0;
    cpuStart_ = cpuNow();
    wallStart_ = SDL_GetPerformanceCounter();
  }
  void add(Uint64 drawing, Uint64 presenting, long triangles) {
    ++frames_;
    triangles_ += triangles;
    drawing_ += drawing;
    presenting_ += presenting;
  }
  std::string report() const {
    if (frames_ == 0) return "no frames after the first";
    const double f = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000, n = static_cast<double>(frames_);
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - wallStart_) / f;
    char text[320];
    std::snprintf(text, sizeof text,
                  "%ld frames: render work %.2f ms a frame (drawing %.2f, present %.2f); CPU of all threads %.2f ms a frame; %.1f frames a second; "
                  "%.0f triangles a frame",
                  frames_, static_cast<double>(drawing_ + presenting_) / f / n, static_cast<double>(drawing_) / f / n,
                  static_cast<double>(presenting_) / f / n, (cpuNow() - cpuStart_) / n, n * 1000 / wall, static_cast<double>(triangles_) / n);
    return text;
  }

 private:
  static double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
  long frames_ = 0;
  Uint64 drawing_ = 0, presenting_ = 0, wallStart_ = 0;
  long triangles_ = 0;
  double cpuStart_ = 0;
};

int cannotOpenWindow(const std::string& why) {
  std::fprintf(stderr, "emberfrost: cannot open a window: %s\n", why.c_str());
  return 1;
}

}  // namespace

namespace {
/// Draws with the software renderer (no display needed) onto a width×height picture and saves it.
template <class Draw>
bool saveSoftwareDrawing(int width, int height, const std::filesystem::path& file, std::string* error, Draw&& draw) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = std::string("cannot make a picture: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return false;
  }
  {
    // The scene renderer's textures must go before the renderer does.
    SceneRenderer scene(renderer);
    draw(scene);
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
  const bool ok = savePng(surface, file, error);
  SDL_FreeSurface(surface);
  return ok;
}
}  // namespace

bool saveScreenshot(Engine& engine, const std::filesystem::path& file, std::string* error) {
  return saveSoftwareDrawing(kWidth, kHeight, file, error, [&](SceneRenderer& scene) { scene.draw(engine, kWidth, kHeight); });
}

bool saveAreaPicture(Engine& engine, Vec2 low, Vec2 high, int width, int height, const std::filesystem::path& file, std::string* error) {
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
    if (error)
      *error = "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is out of reach (1 to " +
               std::to_string(kMaxPictureSide) + " pixels a side)";
    return false;
  }
  return saveSoftwareDrawing(width, height, file, error, [&](SceneRenderer& scene) { scene.drawArea(engine, low, high, width, height); });
}

bool savePicture(const Pictures& pictures, std::string_view name, int pixels, const std::filesystem::path& file, std::string* error) {
  const PictureDrawer* drawer = pictures.find(name);
  if (!drawer) {
    if (error) *error = "no picture named \"" + std::string(name) + "\"";
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  MeshCanvas canvas;
  const float half = static_cast<float>(pixels) / 2;
  canvas.reset(Affine{static_cast<float>(pixels), 0, 0, -static_cast<float>(pixels), half, half});
  PictureFrame frame;
  (*drawer)(canvas, frame);
  canvas.flush(renderer);
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);
  // Blending onto a transparent ground leaves colours multiplied by their coverage: divide it out.
  eachPixel(surface, [](Uint8* p) {
    if (p[3] == 0 || p[3] == 255) return;
    for (int k = 0; k < 3; ++k) p[k] = static_cast<Uint8>(std::min(255, (p[k] * 255 + p[3] / 2) / p[3]));
  });
  const bool ok = savePng(surface, file, error, true);
  SDL_FreeSurface(surface);
  return ok;
}

int runWindow(Engine& engine, const RunOptions& options) {
  const Display display;
  return runWindow(engine, options, display);
}

int runWindow(Engine& engine, const RunOptions& options, const Display& display) {
  if (!display.ready()) return cannotOpenWindow(display.error());
  StartupTiming& timing = StartupTiming::instance();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Sound is optional: without a device the game runs silent. It arrives a few frames in.
  AudioStart audio(engine.assets().root());
  timing.mark("audio device and sounds started on their thread");
  const GameWindow game;
  if (!game.error().empty()) return cannotOpenWindow(game.error());
  timing.mark("window and renderer");
  SDL_Window* window = game.window();
  SDL_Renderer* renderer = game.renderer();
  const bool vsync = game.vsync();

  int result = 0;
  {
    // The scene renderer's textures go before the renderer does.
    SceneRenderer scene(renderer);
    timing.mark("fonts");
    WindowServices services;
    EngineHooks hooks{engine};
    auto audioArrives = [&](bool wait) {
      if (!audio.ready(wait)) return;
      for (const std::string& line : audio.errors()) engine.log().write(line);
      if (audio.output()) {
        engine.setAudio(audio.output());
      } else {
        static bool reported = false;
        if (!reported) std::fprintf(stderr, "no audio device: running silent\n");
        reported = true;
      }
      timing.line("audio ready at " + std::to_string(static_cast<long>(timing.now())) + " ms");
    };
    if (!engine.services()) {
      engine.setServices(&services);
      hooks.ownServices = true;
    }

    bool capture = false, captured = false, shotOk = true;
    std::string shotError;
    auto drawScene = [&] {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer, &w, &h);
      scene.draw(engine, w, h);
    };
    bool firstPresent = true;
    double inputAt = -1;  // when the input that loaded a scene was taken, until that scene is shown
    // After the first frame: frames, time in drawing and presenting, CPU of all threads.
    FrameCosts costs;
    // A still screen (nothing moved, no input) is drawn at a lower rate; input wakes it at once.
    IdlePacing idle;
    bool input = false;
    engine.setRenderHook([&] {
      if (firstPresent) timing.mark("first frame's simulation");
      const Uint64 drawStart = SDL_GetPerformanceCounter();
      drawScene();
      idle.frameDrawn(scene.fingerprint(), input);
      input = false;
      if (capture) {
        captured = true;
        shotOk = saveRendererPixels(renderer, options.screenshot, &shotError);
      }
      if (firstPresent) timing.mark("first frame's drawing");
      const Uint64 presentStart = SDL_GetPerformanceCounter();
      SDL_RenderPresent(renderer);
      if (firstPresent) {
        timing.mark("first present");
        timing.printMarks();
        firstPresent = false;
        costs.start();
      } else {
        costs.add(presentStart - drawStart, SDL_GetPerformanceCounter() - presentStart, scene.trianglesDrawn());
      }
      if (inputAt >= 0) {
        char text[160];
        std::snprintf(text, sizeof text, "input -> first present of scene \"%s\": %.1f ms", engine.scene().name().c_str(), timing.now() - inputAt);
        timing.line(text);
        inputAt = -1;
      }
    });

    EventTranslator translator;
    std::vector<PlatformEvent> events;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    int windowedW = kWidth, windowedH = kHeight;
    for (long n = 1; running && !engine.quitRequested() && (options.frames < 0 || n <= options.frames); ++n) {
      const Uint64 frameStart = SDL_GetPerformanceCounter();
      const double inputTakenAt = timing.now();
      int winW = 0, winH = 0;
      SDL_GetWindowSize(window, &winW, &winH);
      if (options.touches) pushTouches(options.touches(n), winW, winH);
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        events.clear();
        const EventTranslator::Action action = translator.translate(e, winW, winH, events);
        if (!events.empty()) input = true;
        if (e.type == SDL_WINDOWEVENT) idle.wake();
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) scene.forgetRenderTargets(), idle.wake();
        for (auto& pe : events) engine.post(std::move(pe));
        if (action.quit) running = false;
        if (action.toggleFullscreen) {
          const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
          if (!full) SDL_GetWindowSize(window, &windowedW, &windowedH);
          SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          // Back in a window, ask for the size it had (not every window manager restores it).
          if (full) SDL_SetWindowSize(window, windowedW, windowedH);
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GetWindowSize(window, &winW, &winH);
      }
      if (!running) break;
      audioArrives(false);
      if (options.beforeFrame) options.beforeFrame(n);

      const Uint64 now = SDL_GetPerformanceCounter();
      // A scripted run (a frame count) or a recorded one steps the headless frame time, so an input
      // file numbered by frames meets the same game in a window as headless, however fast the
      // machine draws.
      const bool scripted = options.frames >= 0 || options.fixedFrameTime;
      const float dt = n == 1 || scripted ? 1.0f / 60 : static_cast<float>(static_cast<double>(now - last) / frequency);
      last = now;
      capture = !options.screenshot.empty() && n == options.frames;
      const long loadsBefore = engine.sceneLoads();
      engine.frame(dt);
      // A scene loads at the end of the frame that asked for it, after that frame was shown: show
      // the new scene at once rather than a frame's wait later.
      const bool loaded = engine.sceneLoads() != loadsBefore;
      if (loaded) inputAt = inputTakenAt;

      // Without vsync (or while minimised, when presenting may not wait) keep to about 60 frames
      // a second; with vsync only guard against a swap that does not wait at all.
      const bool minimised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
      // While the game is paused (time stopped: the pause, victory and game-over popups) frames
      // come at kPausedFrameRate, and any input wakes the loop at once, so a still screen does
      // not cost a full frame rate while it stays as responsive.
      const bool paused = engine.time().timeScale() == 0;
      const double minFrame = paused                  ? 1.0 / kPausedFrameRate
                              : idle.idle()           ? 1.0 / IdlePacing::kIdleFrameRate
                              : (!vsync || minimised) ? 1.0 / 60
                                                      : 1.0 / 250;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
      if (!loaded && spent < minFrame) {
        const int wait = static_cast<int>((minFrame - spent) * 1000);
        if ((paused || idle.idle()) && !options.touches) {
          SDL_WaitEventTimeout(nullptr, wait);
        } else {
          SDL_Delay(static_cast<Uint32>(wait));
        }
      }
    }

    if (timing.enabled()) timing.line(costs.report() + "; " + std::to_string(idle.idleFrames()) + " at the idle rate");
    audioArrives(true);  // a short run still says whether it had sound
    // A run ended by closing the window (or with no frames) still gets its picture.
    if (!options.screenshot.empty() && !captured) {
      drawScene();
      shotOk = saveRendererPixels(renderer, options.screenshot, &shotError);
    }
    if (!shotOk) {
      std::fprintf(stderr, "emberfrost: screenshot: %s\n", shotError.c_str());
      result = 1;
    }
  }

  return result;
}

}  // namespace platform::sdl
