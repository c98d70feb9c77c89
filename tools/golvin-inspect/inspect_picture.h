#pragma once
#include <ostream>
#include <string>
#include <string_view>

namespace golvin {

// "png", "xyz" or "bmp" when the file's first bytes are those of a picture; nullptr otherwise.
const char* PictureFormatOf(std::string_view bytes);
// Prints what the player's picture reader makes of the file as JSON; returns the exit code.
int InspectPicture(const std::string& path, const char* format, std::ostream& out, std::ostream& err);

}  // namespace golvin
