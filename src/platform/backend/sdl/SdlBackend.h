// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/backend/RunOptions.h"
#include "platform/backend/sdl/SdlDisplay.h"
#include "platform/engine/Engine.h"

namespace platform::sdl {

/// Opens a resizable 1280×720 window on the display and runs frames with the real (capped) frame
/// time until the window is closed or options.frames have run; then saves options.screenshot if
/// set. Returns 0, or 1 with a one-line message on stderr saying what failed when the display is
/// not ready or the window cannot be opened on it.
int runWindow(Engine& engine, const RunOptions& options, const Display& display);
/// The same on a display reached for this window alone.
int runWindow(Engine& engine, const RunOptions& options);

/// Draws the current scene as the window would (1280×720) with the software renderer, which needs
/// no display, and saves it as a PNG. Returns false and sets error on failure.
bool saveScreenshot(Engine& engine, const std::filesystem::path& file, std::string* error);

/// The longest side of a picture saveAreaPicture draws (the software renderer keeps the whole
/// picture, and a background texture as large, in memory).
constexpr int kMaxPictureSide = 16384;

/// Draws the world between the corners `low` and `high` (world units) over a width×height picture
/// with the software renderer, on the main camera's background and without the UI (a whole level,
/// whatever the camera sees), and saves it as a PNG. Returns false and sets error when the size
/// is out of reach or the file cannot be written.
bool saveAreaPicture(Engine& engine, Vec2 low, Vec2 high, int width, int height, const std::filesystem::path& file, std::string* error);

/// Draws the picture `name` of `pictures` filling a square of `pixels`×`pixels` on a transparent
/// ground with the software renderer and saves it as a PNG (for icons). Returns false and sets
/// error when the picture is unknown or the file cannot be written.
bool savePicture(const Pictures& pictures, std::string_view name, int pixels, const std::filesystem::path& file, std::string* error);

/// A window position (pixels of a windowW×windowH window) in reference pixels, through the
/// letterbox that fits the 1280×720 reference screen into the window.
Vec2 windowToReference(Vec2 windowPixel, int windowW, int windowH);

/// A reference position in pixels of a windowW×windowH window (the inverse of windowToReference).
Vec2 referenceToWindow(Vec2 reference, int windowW, int windowH);

}  // namespace platform::sdl
