#pragma once
// Texts of the picture readers. The Japanese ones are converted to the game code page once.
#include <string>

namespace golvin {

const std::string& FormatErrorText();       // a bitmap of an unusable kind
const std::string& EmptyBitmapText();       // a picture file without pixels
const std::string& StreamReadErrorText();   // a file shorter than its headers say

inline const char* const kInvalidPngText = "Invalid PNG Image";
inline const char* const kUnsupportedPngText = "Unsupported PNG Image";
inline const char* const kInvalidXyzText = "Invalid XYZ Image";
inline const char* const kZlibErrorText = "Zlib Error";

}  // namespace golvin
