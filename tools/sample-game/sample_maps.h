#pragma once
// The map tree and the maps of the sample game: a town, the house of the town's elder, the field
// with the sea and the three vehicles, a shrine with a switch puzzle, a random cave with the
// final battle, and the ending.
#include <string>

#include "data/edition.h"

namespace golvin::sample {

// Writes GOLVIN.vtr and every Map%.4d.vmu into the game folder.
void WriteMaps(const std::string& gameFolder, const Edition& edition);

}  // namespace golvin::sample
