#pragma once

namespace art {

/// Registers the game's pictures (characters, props, terrain, background, UI) by name in
/// platform::Pictures. They are cleared whenever an engine is made (as the game's class-wide
/// values are reset), so call this after the engine is made, as registerGame does.
void registerPictures();

}  // namespace art
