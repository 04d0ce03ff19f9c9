// SPDX-License-Identifier: MIT
#include "art/Art.h"
#include "platform/pictures/Pictures.h"

namespace art {

// Frames a second each picture's animation is drawn at (the renderer draws each step once and
// shows it until the next). Slow, soft motion (glows breathing, a pool's waves, a vent's
// bubble forming, a portrait's blink) reads the same at 15; the characters, whose run and jump
// poses change fast, keep the default (Pictures::kFramesPerSecond).
void setAnimationRates(platform::Pictures& pictures) {
  for (const char* name : {"fireGlow",       "iceGlow",       "arrow",      "portraitFire", "portraitIce",  "pool_watter",    "pool_Fire",
                           "pool_black",     "bubbleEmitter", "bubble",     "diamond",      "sparkle",      "doorClosed",     "doorOpen",
                           "menuBackground", "logoBanner",    "splashGlow", "focusRing",    "appLantern",   "appPebble",      "appGarden",
                           "heart",          "badge",         "liftZone",   "snowThrower",  "laserEmitter", "countdownMeter", "ventCorked"})
    pictures.setFramesPerSecond(name, 15);
}

}  // namespace art
