#pragma once
// Pictures built into the programs as XYZ data, made at build time from the drawings in assets/.
#include <cstddef>
#include <cstdint>

#include "data/edition.h"

namespace golvin {

struct EmbeddedAsset {
  const uint8_t* Data;
  size_t Size;
};

// The 52 symbols of 12 x 12 that "$" and a letter draw in text (156 x 48).
EmbeddedAsset ExFontAsset();
// The 320 x 240 start-up logo of the edition.
EmbeddedAsset LogoAsset(const Edition& edition);

}  // namespace golvin
