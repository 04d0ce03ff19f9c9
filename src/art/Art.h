#pragma once

namespace platform {
class Pictures;
}

namespace art {

/// Registers the game's pictures (characters, props, terrain, background, UI, mechanisms) by name
/// (registerGame does, in the engine's pictures).
void registerPictures(platform::Pictures& pictures);
/// Sets the frames a second of the registered pictures' animations (registerPictures does).
void setAnimationRates(platform::Pictures& pictures);

/// Registers the application icon as the picture "appIcon" (for the icon tool; the game itself
/// does not draw it).
void registerIconPicture(platform::Pictures& pictures);

}  // namespace art
