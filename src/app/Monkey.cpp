// SPDX-License-Identifier: MIT
#include "app/Monkey.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>

#include "level/InputManager.h"
#include "menu/Progress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/SettingsStore.h"
#include "platform/ui/UI.h"

#if defined(__SANITIZE_ADDRESS__)
#define EF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EF_ASAN 1
#endif
#endif
#ifdef EF_ASAN
// The sanitizer runtime's count of live heap bytes (declared here: gcc ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using platform::PlatformEvent;
using K = PlatformEvent::Kind;

constexpr float kScreenW = 1280, kScreenH = 720;
// The game's key codes: back, the arrows, swap, return, space.
constexpr int kKeys[] = {27, 273, 274, 275, 276, 9, 13, 32};
constexpr const char* kProgressKeys[] = {"saveEasyModeScence", "saveNormalModeScence"};
// The level's popups and views that stop time while open (the victory popup does not; the
// hint's ghost view does, while the level waits).
constexpr const char* kStoppingPopups[] = {"PopPause", "PopGameOver", "popUpHoiSinh", "popUpItemSkip", "PopRemoveAds", "GhostView"};
// Heap growth between early and late loads of one scene that still counts as flat: what fills up
// once and then stays. The physics engine's block allocator keeps the chunks (16 KB each) of the
// most bodies, fixtures and contacts ever alive at once (about 180 KB in a long soak), and the
// log's ring of 1000 lines holds lines of varying length. The scene history grew by 56 bytes a
// load without end (400 KB in 1.5 million frames) before it kept only its last loads.
constexpr std::size_t kFlatSlack = 256u << 10;
// A scene left by no load for this long is left by the monkey itself (100 s of play).
constexpr long kStuckFrames = 6000;

// Bytes the program holds on the heap now (the sanitizer's count when it owns the heap).
std::size_t liveHeap() {
#ifdef EF_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

long peakRssKb() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

Monkey::Monkey(platform::Engine& engine, std::uint64_t seed, long frames) : engine_(engine), rng_(seed), frames_(frames) {}

void Monkey::failCheck(long n, const std::string& what) {
  if (failures_.size() < 10) failures_.push_back("frame " + std::to_string(n) + ": " + what);
}

void Monkey::check(long n) {
  const platform::SettingsStore& s = engine_.settings();
  for (const char* key : kProgressKeys) {
    if (!s.has(key)) continue;
    auto [it, first] = highest_.try_emplace(key, s.get(key));
    if (s.get(key) < it->second)
      failCheck(n, std::string(key) + " went down from " + std::to_string(it->second) + " to " + std::to_string(s.get(key)));
    it->second = std::max(it->second, s.get(key));
  }
  if (s.has("itemSkip")) {
    if (skipItems_ >= 0 && s.get("itemSkip") > skipItems_)
      failCheck(n, "itemSkip went up from " + std::to_string(skipItems_) + " to " + std::to_string(s.get("itemSkip")));
    skipItems_ = s.get("itemSkip");
  }

  if (checkFirstFrame_) {
    checkFirstFrame_ = false;
    // Play starts at 1 in every level and in the menu, unless the back key is held: in a level
    // that pauses it at once.
    const bool level = InputManager::manager.get() != nullptr;
    const bool menu = engine_.scene().name() == Progress::kMenuSceneName;
    if ((level || menu) && !engine_.input().keyDown(platform::Key::Escape) && engine_.time().timeScale() != 1)
      failCheck(n, "the time scale is " + std::to_string(engine_.time().timeScale()) + " after the first frame of " + sceneName_);
    HeapAtLoads& h = heap_[sceneName_];
    const std::size_t bytes = liveHeap();
    ++h.loads;
    // The start scene's own first load comes before anything is cached: it is no measure.
    if (leftStart_ > 0 && n <= earlyEnd()) h.early = std::max(h.early, bytes);
    if (n > lateStart()) h.late = std::max(h.late, bytes);
  }
  if (InputManager::manager.get() && !checkFirstFrame_ && engine_.sceneLoads() == seenLoads_) {
    // In a level, play runs at 1 whenever no popup that stops it is open: closing one resumes play.
    bool stopped = false;
    for (const char* popup : kStoppingPopups)
      if (platform::GameObject* o = engine_.scene().findPath(std::string("Level/CanvasController/") + popup))
        stopped = stopped || o->activeInHierarchy();
    if (!stopped && engine_.time().timeScale() != 1)
      failCheck(n, "the time scale is " + std::to_string(engine_.time().timeScale()) + " in " + sceneName_ + " with no popup open");
  }
  if (engine_.sceneLoads() != seenLoads_) {
    // A new scene is on screen: nothing is sent on its first frame, which is then checked.
    seenLoads_ = engine_.sceneLoads();
    lastLoadFrame_ = n;
    if (loads_ == 1) leftStart_ = n;
    sceneName_ = engine_.scene().name().empty() ? std::to_string(engine_.scene().index()) : engine_.scene().name();
    ++loads_;
    checkFirstFrame_ = true;
  }
}

void Monkey::restartAfterQuit() {
  engine_.relaunched();
  ++restarts_;
  for (Finger& f : fingers_) f.down = false;  // a new start holds nothing
  heldKeys_.clear();
  engine_.post(PlatformEvent::of(PlatformEvent::Kind::Pause));
  engine_.post(PlatformEvent::of(PlatformEvent::Kind::Resume));
  // Back at the menu, not the splash: the splash's objects that outlive scene loads are still
  // here, and a second splash would add a second copy of each (a real relaunch starts afresh).
  engine_.loadScene(Progress::kMenuScene);
}

void Monkey::beforeFrame(long n) {
  lastFrame_ = n;
  check(n);
  if (checkFirstFrame_) return;
  if (pausedUntil_ > 0) {
    // In the background a phone delivers nothing but the return.
    if (n < pausedUntil_) return;
    pausedUntil_ = 0;
    engine_.post(PlatformEvent::of(K::Resume));
    return;
  }
  act(n);
}

void Monkey::act(long n) {
  if (n - lastLoadFrame_ > kStuckFrames && !engine_.sceneList().entries().empty()) {
    // A scene that offers no way on (a placeholder, or a state the taps never leave) would end
    // the soak's tour: open a listed scene, as a player restarting the game would.
    const auto& entries = engine_.sceneList().entries();
    engine_.loadScene(entries[static_cast<std::size_t>(chance(static_cast<int>(entries.size())))].index);
    lastLoadFrame_ = n;
    ++jumps_;
    return;
  }
  // Let go of what is due.
  for (auto it = heldKeys_.begin(); it != heldKeys_.end();) {
    if (it->second <= n) {
      engine_.post(PlatformEvent::key(it->first, false));
      it = heldKeys_.erase(it);
    } else {
      ++it;
    }
  }
  for (int f = 0; f < 3; ++f) {
    Finger& finger = fingers_[f];
    if (!finger.down) continue;
    if (finger.liftAt <= n) {
      engine_.post(PlatformEvent::pointer(K::PointerUp, finger.at, f));
      finger.down = false;
    } else if (chance(2) == 0) {
      // A drag wanders, now and then off the screen's edge.
      finger.at.x = std::clamp(finger.at.x + uniform(-40, 40), -20.f, kScreenW + 20);
      finger.at.y = std::clamp(finger.at.y + uniform(-40, 40), -20.f, kScreenH + 20);
      engine_.post(PlatformEvent::pointer(K::PointerMove, finger.at, f));
    }
  }

  if (chance(12) == 0) tapAButton(n);
  if (chance(20) == 0) touch(n);
  if (chance(25) == 0) pressKey(n);
  if (chance(400) == 0) {
    engine_.post(PlatformEvent::key(27, true));
    engine_.post(PlatformEvent::key(27, false));
    ++backKeys_;
  }
  if (chance(120) == 0) hostCallback();
  if (chance(900) == 0) {
    engine_.post(PlatformEvent::of(K::Pause));
    pausedUntil_ = n + 1 + chance(40);
    ++pauses_;
    for (Finger& f : fingers_) f.down = false;  // the pause lifts every finger
    heldKeys_.clear();                          // and lets go of every key
  }
}

void Monkey::tapAButton(long n) {
  std::vector<platform::GameObject*> buttons;
  for (platform::GameObject* o : engine_.ui().drawOrder())
    if (auto* b = o->getComponent<platform::Button>(); b && b->interactable && o->getComponent<platform::UIRect>()) buttons.push_back(o);
  if (buttons.empty()) return;
  platform::GameObject* target = buttons[static_cast<std::size_t>(chance(static_cast<int>(buttons.size())))];
  ++taps_;
  if (chance(4) == 0) {
    // Now and then by path, as a script addresses controls (this reaches covered buttons too).
    engine_.post(PlatformEvent::control(K::Click, target->path()));
    return;
  }
  for (int f = 0; f < 3; ++f) {
    if (fingers_[f].down) continue;
    const platform::Rect r = target->getComponent<platform::UIRect>()->screenRect();
    fingers_[f] = {true, {r.x + r.w * uniform(0.2f, 0.8f), r.y + r.h * uniform(0.2f, 0.8f)}, n + 1 + chance(12)};
    engine_.post(PlatformEvent::pointer(K::PointerDown, fingers_[f].at, f));
    return;
  }
}

void Monkey::touch(long n) {
  for (int f = 0; f < 3; ++f) {
    if (fingers_[f].down) continue;
    fingers_[f] = {true, {uniform(0, kScreenW), uniform(0, kScreenH)}, n + 1 + chance(90)};
    engine_.post(PlatformEvent::pointer(K::PointerDown, fingers_[f].at, f));
    ++touches_;
    return;
  }
}

void Monkey::pressKey(long n) {
  const int code = chance(10) == 0 ? chance(400) : kKeys[chance(static_cast<int>(std::size(kKeys)))];
  if (heldKeys_.count(code)) return;
  engine_.post(PlatformEvent::key(code, true));
  heldKeys_[code] = n + 1 + chance(120);
  ++keys_;
  if (code == 27) ++backKeys_;
}

std::string Monkey::garbage(std::size_t maxLength) {
  std::string s(static_cast<std::size_t>(chance(static_cast<int>(maxLength) + 1)), '\0');
  for (char& c : s) c = static_cast<char>(chance(256));
  return s;
}

void Monkey::hostCallback() {
  ++hostCalls_;
  static const char* const kAnswers[] = {"setPolicy", "setMoreGame", "setEmail"};
  switch (chance(5)) {
    case 0:
    case 1:  // the reward for a video, at any moment, asked for or not
      engine_.postHostCallback({"ShowADManager", "RewardCallBack", std::nullopt});
      break;
    case 2: {  // a service answer to an object of the scene, with a text or bytes
      const auto& objects = engine_.scene().objects();
      const std::string name = objects.empty() ? "x" : objects[static_cast<std::size_t>(chance(static_cast<int>(objects.size())))]->name();
      engine_.postHostCallback(
          {name, kAnswers[chance(3)], chance(2) ? std::optional<std::string>(garbage(120)) : std::string("https://example.org")});
      break;
    }
    default:  // garbage names, operations and bytes
      ++garbageCalls_;
      engine_.postHostCallback({garbage(100), chance(2) ? garbage(30) : std::string(kAnswers[chance(3)]),
                                chance(2) ? std::optional<std::string>(garbage(300)) : std::nullopt});
  }
}

bool Monkey::finish(std::ostream& out) {
  out << "monkey: " << frames_ << " frames, " << loads_ << " scene loads, " << taps_ << " button taps, " << touches_ << " touches, " << keys_
      << " key presses, " << backKeys_ << " back keys, " << pauses_ << " app pauses, " << hostCalls_ << " host callbacks (" << garbageCalls_
      << " garbage), " << jumps_ << " scenes opened by the monkey after " << kStuckFrames << " frames without a load, " << restarts_
      << " restarts after the game quit\n";
  // Flat memory: for each scene loaded both early (the first tenth of the run once it has left the
  // start scene) and late (the last tenth), the late heap at its loads is no larger than the early
  // one, within the slack.
  for (const auto& [scene, h] : heap_) {
    out << "monkey: heap at the loads of " << scene << ": " << h.loads << " loads";
    if (h.early && h.late) {
      out << ", up to frame " << earlyEnd() << " " << h.early / 1024 << " KB, after frame " << lateStart() << " " << h.late / 1024 << " KB";
      if (h.late > h.early + kFlatSlack)
        failures_.push_back("the heap at the loads of " + scene + " grew from " + std::to_string(h.early / 1024) + " KB to " +
                            std::to_string(h.late / 1024) + " KB");
    }
    out << "\n";
  }
  out << "monkey: peak resident memory " << peakRssKb() / 1024 << " MB, log lines dropped " << engine_.log().dropped() << "\n";
  const platform::SettingsStore& s = engine_.settings();
  if (!s.file().empty()) {
    platform::SettingsStore reread(s.file());
    if (auto m = reread.load()) failures_.push_back("the settings file does not reload: " + *m);
    else if (reread.all() != s.all()) failures_.push_back("the settings file does not hold the values in memory");
  }
  for (const std::string& f : failures_) out << "monkey: FAILED: " << f << "\n";
  if (failures_.empty()) out << "monkey: every check held\n";
  return failures_.empty();
}
