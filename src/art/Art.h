// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Pictures;
}

namespace art {

/// Registers the game's pictures (characters, props, terrain, background, UI, mechanisms) by name
/// (registerGame does, in the engine's pictures).
void registerPictures(platform::Pictures& pictures);
/// Sets the frames a second of the registered pictures' animations (registerPictures does).
void setAnimationRates(platform::Pictures& pictures);

/// Every picture registerPictures registers, with the gallery that shows it: "menu" for the splash
/// page's and the menus' (assets/scenes/gallery-menu.json), "world" for the rest
/// (assets/scenes/gallery.json), "reserved" for the names the engine draws itself (terrain,
/// background, line). `emberfrost --list-pictures` prints it for the galleries' generators.
std::vector<std::pair<std::string, std::string>> pictureGalleries();

/// Registers the application icon as the picture "appIcon" (for the icon tool; the game itself
/// does not draw it).
void registerIconPicture(platform::Pictures& pictures);

}  // namespace art
