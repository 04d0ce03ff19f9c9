// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/TextCache.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/backend/sdl/SdlHandles.h"

extern char** environ;

namespace platform::sdl {

namespace {

constexpr const char* kFontFamily = "WenQuanYi Micro Hei";
constexpr const char* kKnownFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Runs fc-match directly (no shell) and returns the file it names for the family, or "" when it
// names a stand-in of another family (fontconfig always answers with some font).
std::string askFontconfig() {
  int fds[2];
  // Close-on-exec: only the copy on the child's stdout stays open in it.
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char arg0[] = "fc-match", arg1[] = "-f", arg2[] = "%{family}\n%{file}";
  std::string family = kFontFamily;
  char* argv[] = {arg0, arg1, arg2, family.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go before reading: while it is open, read would never see the
  // end of the output and would block.
  close(fds[1]);
  std::string out;
  if (rc == 0) {
    char buf[512];
    ssize_t got;
    while ((got = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(got));
    int status = 0;
    // Waiting comes after the output is drained, since a child blocked on a full pipe would never
    // exit; it also reaps the child.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
  }
  close(fds[0]);
  const std::size_t split = out.find('\n');
  // The first line may list several family names, so the wanted one is searched for within it
  // rather than compared whole.
  if (split == std::string::npos || out.substr(0, split).find(kFontFamily) == std::string::npos) return {};
  std::string file = out.substr(split + 1);
  while (!file.empty() && (file.back() == '\n' || file.back() == '\r')) file.pop_back();
  return file;
}

void reportOnce(const std::string& line) {
  // One flag serves all messages, so only the first problem in the process is printed.
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

const std::string& findFontFile() {
  // The lookup runs on the first call only, and an empty result is kept too: a font installed
  // later is not noticed until a restart.
  static const std::string file = [] {
    std::error_code ec;
    if (std::filesystem::is_regular_file(kKnownFontPath, ec)) return std::string(kKnownFontPath);
    std::string found = askFontconfig();
    if (!found.empty() && std::filesystem::is_regular_file(found, ec)) return found;
    return std::string();
  }();
  return file;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) {
    reportOnce(std::string("error: SDL_ttf does not start (") + TTF_GetError() + "): text is not drawn");
    return;
  }
  fontFile_ = findFontFile();
  if (fontFile_.empty()) reportOnce(std::string("error: font \"") + kFontFamily + "\" not found (install fonts-wqy-microhei): text is not drawn");
}

TextCache::~TextCache() {
  // The renderer must still exist here, because SDL destroys a renderer's textures along with it.
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (!f) {
    reportOnce("error: cannot open font " + fontFile_ + " (" + TTF_GetError() + "): text is not drawn");
    fontFile_.clear();
  }
  // A failed open is stored as null, so the same size is not tried again.
  fonts_[pixelSize] = f;
  return f;
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, Color color, int wrapWidth, Text::Align align) {
  if (text.empty() || !hasFont()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  wrapWidth = std::max(wrapWidth, 0);
  const unsigned rgb = (unsigned(color.r) << 16) | (unsigned(color.g) << 8) | unsigned(color.b);
  const KeyView key{text, pixelSize, rgb, wrapWidth, static_cast<int>(align)};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = font(pixelSize);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
  const Surface surface(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{color.r, color.g, color.b, 255}, static_cast<Uint32>(wrapWidth)));
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
  const Entry e{texture, surface->w, surface->h, frame_};
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return &entries_.emplace(Key{text, pixelSize, rgb, wrapWidth, static_cast<int>(align)}, e).first->second;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The counter has already moved on, so an entry used in the frame just ended has an age of 1
    // here.
    if (frame_ - it->second.lastUsed > kIdleFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::sdl
