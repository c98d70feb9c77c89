/*
 * Builds an actor's experience text, 15 characters wide both as dashes and as seven-digit numbers.
 */
#include "scenes/window_text.h"

#include "game/vyrg_player.h"

namespace golvin {

std::string ExpText(const TVyrgPlayerItem& actor) {
  if (actor.Level >= actor.GetLevelCap()) return "-------/-------";
  return Formatted("%7d/%7d", actor.GetExp(), actor.GetNextLevelExp());
}

}  // namespace golvin
