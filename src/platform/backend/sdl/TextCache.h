// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/base/Math.h"
#include "platform/ui/UI.h"

namespace platform::sdl {

/// The file of the UI font (WenQuanYi Micro Hei): its Debian path when present, else the file
/// fontconfig names for it; empty when there is none. Looked up once per process.
const std::string& findFontFile();

/// Text rendered to textures for one SDL_Renderer, keyed by (text, size, colour, wrap width,
/// alignment) and freed once unused for a while, plus one open font per pixel size.
class TextCache {
 public:
  /// A rendered text: its texture and size in pixels.
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    long lastUsed = 0;
  };
  /// Frames a texture may go unused before it is freed.
  static constexpr long kIdleFrames = 120;

  /// Textures are made for renderer; opens SDL_ttf (prints one error line per process when the
  /// font is missing, after which text is skipped).
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Whether a font is available (text can be drawn).
  bool hasFont() const { return ttfReady_ && !fontFile_.empty(); }
  /// The texture for text at a pixel size and colour (alpha ignored), wrapped at wrapWidth pixels
  /// (0: only at line breaks); nullptr for empty text or without a font.
  const Entry* get(const std::string& text, int pixelSize, Color color, int wrapWidth, Text::Align align);
  /// Ends a frame: frees the textures unused for kIdleFrames frames.
  void endFrame();
  /// Textures held now.
  std::size_t size() const { return entries_.size(); }

 private:
  TTF_Font* font(int pixelSize);
  using Key = std::tuple<std::string, int, unsigned, int, int>;
  /// A key to look up with, without copying the text.
  using KeyView = std::tuple<std::string_view, int, unsigned, int, int>;
  /// Orders keys and key views alike (both compared as views: a string and a string_view in
  /// tuples do not compare with each other everywhere).
  struct KeyLess {
    using is_transparent = void;
    static KeyView view(const Key& k) { return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k)}; }
    static const KeyView& view(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return view(a) < view(b);
    }
  };
  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  std::string fontFile_;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry, KeyLess> entries_;
  long frame_ = 0;
};

}  // namespace platform::sdl
