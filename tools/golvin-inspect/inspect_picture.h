#pragma once
#include <ostream>
#include <string>

namespace golvin {

// True when the first bytes look like a picture file (PNG, XYZ or BMP).
bool LooksLikePicture(const std::string& firstBytes);
// Prints what the player's picture reader makes of the file as JSON; returns the exit code.
int InspectPicture(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace golvin
