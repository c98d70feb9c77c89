#pragma once
// Golden images: a board widened to 8-bit RGB (bit replication) and compared exactly with a PNG
// under tests/golden/. A mismatch writes the actual picture and a difference picture under the
// build folder; GOLVIN_UPDATE_GOLDEN=1 writes the golden files instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "media/nimbra_board.h"

namespace golvin::test {

struct RgbImage {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Pixels;  // r, g, b per pixel, rows top-down
};

// r8 = r5 << 3 | r5 >> 2, g8 = g6 << 2 | g6 >> 4, b8 = b5 << 3 | b5 >> 2.
RgbImage BoardToRgb(const TNimbraBoard& board);

void WritePng(const std::filesystem::path& path, const RgbImage& image);
// False when the file is missing or not a PNG libpng can read.
bool ReadPng(const std::filesystem::path& path, RgbImage& image);

// name is the path below tests/golden without ".png", e.g. "media/board_tone".
::testing::AssertionResult MatchesGolden(const TNimbraBoard& board, const std::string& name);

}  // namespace golvin::test
