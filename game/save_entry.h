#pragma once
// The title's two ways into the save data: starting a new game, and the save time in a slot's
// header (0 for an empty, missing or unreadable slot). The save data installs them; until it
// does, a new game changes nothing and no slot holds a save.
#include <functional>

namespace golvin {

struct TSaveEntry {
  std::function<void()> NewGame;
  std::function<double(int slot)> SlotSaveTime;
};

TSaveEntry& SaveEntry();

}  // namespace golvin
