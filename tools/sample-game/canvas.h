#pragma once
// Pictures of the sample game: an 8-bit canvas over the one palette that every picture of the
// game shares, the few drawing operations the pictures need, and the three file kinds the player
// reads (PNG, XYZ and 8-bit BMP).
#include <cstdint>
#include <string>

#include "media/indexed_bitmap.h"
#include "tools/sample-game/file_bytes.h"

namespace golvin::sample {

// Named entries of the shared palette. Index 0 is the transparent key of every sheet.
enum Colour : uint8_t {
  kClear = 0,
  kBlack, kWhite, kDarkGrey, kGrey, kLightGrey,
  kDarkBlue, kBlue, kLightBlue, kFoam, kDeepBlue,
  kDarkGreen, kGreen, kLightGreen, kYellowGreen,
  kDarkBrown, kBrown, kTan, kSand,
  kDarkRed, kRed, kOrange, kYellow, kGold,
  kSkin, kDarkSkin, kPurple, kPink, kNavy, kCyan,
  kStoneDark, kStone, kStoneLight, kRoof, kWood, kLightWood,
  kSnow, kLava, kLavaLight, kHair, kHairDark,
  kNamedCount
};
// Ramps of 16 shades each, for gradients (sky, window, title, night).
inline constexpr uint8_t kRampWindow = 64;   // navy to blue
inline constexpr uint8_t kRampSky = 80;      // deep blue to pale
inline constexpr uint8_t kRampDusk = 96;     // purple to orange
inline constexpr uint8_t kRampGrey = 112;    // black to white
inline constexpr uint8_t kRampGreen = 128;   // dark to light green
inline constexpr uint8_t kRampFire = 144;    // red to yellow
inline constexpr uint8_t kRampCave = 160;    // black to brown

const IndexedBitmap& SharedPalette();

class TCanvas {
 public:
  TCanvas(int32_t width, int32_t height, uint8_t fill = kClear);

  int32_t Width() const { return FBitmap.Width; }
  int32_t Height() const { return FBitmap.Height; }
  // Clipped to the canvas.
  void Pixel(int32_t x, int32_t y, uint8_t colour);
  uint8_t At(int32_t x, int32_t y) const;
  void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour);
  void Frame(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour);
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour);
  void Disc(int32_t cx, int32_t cy, int32_t r, uint8_t colour);
  void Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t colour);
  // Rows from the first ramp shade to the last over the rectangle's height.
  void VerticalRamp(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t ramp);
  // A checker of two colours in cells of the given size (grass speckles, dithers).
  void Speckle(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour, uint32_t seed,
               int32_t oneIn);
  // Copies a rectangle of another canvas; index 0 of the source is skipped when transparent.
  void Blit(const TCanvas& source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
            int32_t dy, bool transparent = true, bool mirror = false);
  // Replaces one colour by another inside a rectangle.
  void Recolour(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t from, uint8_t to);
  // Text in the small built-in 3 x 5 font (digits, capitals and a few signs), scaled.
  void Text(int32_t x, int32_t y, const std::string& text, uint8_t colour, int32_t scale = 1);

  const IndexedBitmap& Bitmap() const { return FBitmap; }

 private:
  IndexedBitmap FBitmap;
};

enum class PictureFormat { Png, Xyz, Bmp };

// Writes folder/name.png (.xyz, .bmp); raises std::runtime_error when it cannot.
void WritePicture(const TCanvas& canvas, const std::string& folder, const std::string& name,
                  PictureFormat format = PictureFormat::Png);
// An 8-bit uncompressed Windows bitmap, rows bottom-up.
std::string BmpBytes(const IndexedBitmap& bitmap);

}  // namespace golvin::sample
