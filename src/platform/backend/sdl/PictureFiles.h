// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>

namespace platform::sdl {

/// Reads what the renderer has drawn (before presenting) and saves it as an opaque PNG. Returns
/// false and sets error on failure.
bool saveRendererPixels(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error);

}  // namespace platform::sdl
