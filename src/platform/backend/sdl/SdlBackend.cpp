#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlEvents.h"
#include "platform/UrlOpener.h"

namespace platform::sdl {

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The touch device id that scripted fingers come from (real devices have their own ids).
constexpr SDL_TouchID kScriptedTouchDevice = 4242;

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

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

/// Saves a surface as PNG, with every pixel made opaque (read-back alpha is not meaningful).
bool savePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
  if (SDL_LockSurface(surface) == 0) {
    for (int y = 0; y < surface->h; ++y) {
      auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
      for (int x = 0; x < surface->w; ++x) row[4 * x + 3] = 255;  // RGBA32: alpha is the 4th byte
    }
    SDL_UnlockSurface(surface);
  }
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

/// Sends stderr to /dev/null while alive: audio libraries print pages of probing errors when
/// there is no sound card, where one line says it all.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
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

/// Opens the mixer; false (with audio shut again) when there is no device.
bool openAudio() {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

/// Whether a video driver draws nowhere visible (SDL falls back to these when no display answers).
bool isStandInDriver(const char* driver) {
  return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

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

}  // namespace

bool displayAvailable() {
  if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) return false;
  bool real = false;
  {
    QuietStderr quiet;  // drivers that find no server say so at length
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    real = !isStandInDriver(SDL_GetCurrentVideoDriver());
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

bool saveScreenshot(Engine& engine, const std::filesystem::path& file, std::string* error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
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
    scene.draw(engine, kWidth, kHeight);
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
  const bool ok = savePng(surface, file, error);
  SDL_FreeSurface(surface);
  return ok;
}

int runWindow(Engine& engine, const RunOptions& options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  int initialised;
  {
    QuietStderr quiet;  // drivers that find no server say so at length; one line follows below
    initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (initialised != 0) {
    std::fprintf(stderr, "emberfrost: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  // A window nobody can see is only wanted when asked for by name (SDL_VIDEODRIVER).
  if (const char* driver = SDL_GetCurrentVideoDriver(); isStandInDriver(driver) && !envSet("SDL_VIDEODRIVER")) {
    std::fprintf(stderr, "emberfrost: cannot open a window: no display found (SDL fell back to its %s video driver)\n", driver ? driver : "null");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return 1;
  }

  // Sound is optional: without a device the game runs silent.
  const bool audio = openAudio();
  if (!audio) {
    static bool reported = false;
    if (!reported) std::fprintf(stderr, "no audio device: running silent\n");
    reported = true;
  }

  SDL_Window* window = SDL_CreateWindow("Ember & Frost", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = nullptr;
  if (window) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    std::fprintf(stderr, "emberfrost: cannot open a window: %s\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    if (audio) {
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 320, 180);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  int result = 0;
  {
    SceneRenderer scene(renderer);
    std::unique_ptr<SdlAudioOut> audioOut;
    WindowServices services;
    EngineHooks hooks{engine};
    if (audio) {
      audioOut = std::make_unique<SdlAudioOut>();
      audioOut->loadAssets(engine.assets().root(), engine.log());
      engine.setAudio(audioOut.get());
    }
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
    engine.setRenderHook([&] {
      drawScene();
      if (capture) {
        captured = true;
        shotOk = saveRendererPixels(renderer, options.screenshot, &shotError);
      }
      SDL_RenderPresent(renderer);
    });

    EventTranslator translator;
    std::vector<PlatformEvent> events;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    int windowedW = kWidth, windowedH = kHeight;
    for (long n = 1; running && (options.frames < 0 || n <= options.frames); ++n) {
      const Uint64 frameStart = SDL_GetPerformanceCounter();
      int winW = 0, winH = 0;
      SDL_GetWindowSize(window, &winW, &winH);
      if (options.touches) pushTouches(options.touches(n), winW, winH);
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        events.clear();
        const EventTranslator::Action action = translator.translate(e, winW, winH, events);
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
      if (options.beforeFrame) options.beforeFrame(n);

      const Uint64 now = SDL_GetPerformanceCounter();
      const float dt = n == 1 ? 1.0f / 60 : static_cast<float>(static_cast<double>(now - last) / frequency);
      last = now;
      capture = !options.screenshot.empty() && n == options.frames;
      engine.frame(dt);

      // Without vsync (or while minimised, when presenting may not wait) keep to about 60 frames
      // a second; with vsync only guard against a swap that does not wait at all.
      const bool minimised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
      const double minFrame = (!vsync || minimised) ? 1.0 / 60 : 1.0 / 250;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
      if (spent < minFrame) SDL_Delay(static_cast<Uint32>((minFrame - spent) * 1000));
    }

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

  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  if (audio) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // With nothing else of SDL in use, shut it down fully (it also lets go of its D-Bus link).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  return result;
}

}  // namespace platform::sdl
