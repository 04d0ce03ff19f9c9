// SPDX-License-Identifier: MIT
#pragma once
// DeathCause: what killed a character, for the revival offer to tell the player.
#include <string>
#include <string_view>

/// What killed a character: the pools (water for fire, fire for ice), black goo, a laser beam, and
/// the two water-tagged things a mechanism throws at fire, a bubble and a snowball.
enum class DeathCause { None, Water, Fire, Goo, Beam, Bubble, Snowball };

/// The cause of a death in a trigger tagged `tag` on an object named `name`. Bubbles and snowballs
/// carry the water pools' tag (they put fire out the same way); their objects keep their
/// templates' names ("Bubble", "Snowball"), which tells them apart from a pool.
inline DeathCause deathCauseOf(std::string_view tag, std::string_view name) {
  if (tag == "black") return DeathCause::Goo;
  if (tag == "Fire") return DeathCause::Fire;
  if (tag != "watter") return DeathCause::None;
  if (name.starts_with("Bubble")) return DeathCause::Bubble;
  if (name.starts_with("Snowball")) return DeathCause::Snowball;
  return DeathCause::Water;
}

/// The string table's key for the line that tells a death: "death.fire.water", "death.ice.goo"…
inline std::string deathCauseKey(bool fire, DeathCause cause) {
  const char* what = "";
  switch (cause) {
    case DeathCause::None: return "";
    case DeathCause::Water: what = "water"; break;
    case DeathCause::Fire: what = "fire"; break;
    case DeathCause::Goo: what = "goo"; break;
    case DeathCause::Beam: what = "beam"; break;
    case DeathCause::Bubble: what = "bubble"; break;
    case DeathCause::Snowball: what = "snowball"; break;
  }
  return std::string(fire ? "death.fire." : "death.ice.") + what;
}
