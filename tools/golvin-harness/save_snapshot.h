#pragma once
// The harness's save files: the running game's whole state through the real save writer.
#include <string>

namespace golvin {

// Writes the game state to path as saving into a slot would, leaving the running game as it was
// (the header and the hero's file counters that a save fills are put back). False when there is
// no game state yet or the file cannot be written.
bool WriteSaveSnapshot(const std::string& path);

}  // namespace golvin
