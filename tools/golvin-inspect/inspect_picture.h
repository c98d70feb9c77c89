#pragma once
#include <ostream>
#include <string>
#include <string_view>

namespace golvin {

// "png", "xyz" or "bmp" when the file's first bytes are those of a picture; nullptr otherwise.
const char* PictureFormatOf(std::string_view bytes);
// Prints what the player's picture reader makes of the file's bytes as JSON; returns the exit code.
int InspectPicture(std::string_view bytes, const char* format, std::ostream& out, std::ostream& err);

}  // namespace golvin
