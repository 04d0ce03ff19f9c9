#pragma once

namespace art {

/// Registers the game's pictures (characters, props, terrain, background, UI) by name in
/// platform::Pictures. They are cleared whenever an engine is made (as the game's class-wide
/// values are reset), so call this after the engine is made, as registerGame does.
void registerPictures();

/// Registers the application icon as the picture "appIcon" (for the icon tool; the game itself
/// does not draw it).
void registerIconPicture();

}  // namespace art
