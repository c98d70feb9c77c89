#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace golvin {

// Writes RGB565 pixels (row after row) as an 8-bit RGB PNG, each channel widened by bit
// replication. False when the file cannot be written.
bool WriteRgb565Png(const std::string& path, const std::vector<uint16_t>& pixels, int width, int height);

}  // namespace golvin
