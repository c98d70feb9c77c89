/*
 * Draws pictures as 8-bit palette indices and writes them as PNG, XYZ or BMP files. Each canvas
 * starts with a copy of one shared palette, so an index means the same colour on all of them and
 * Blit can copy indices unconverted. Drawing is clipped to the canvas, mostly by passing through
 * Pixel or Fill, so shapes may overlap the edges. WritePicture comes last: it encodes the bitmap
 * and hands the bytes to the file writer.
 */
#include "tools/sample-game/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "media/png_image.h"
#include "media/xyz_image.h"

namespace golvin::sample {
namespace {

struct Rgb {
  uint8_t R, G, B;
};

// The named colours, in the order of the Colour enumeration.
constexpr Rgb kNamed[kNamedCount] = {
    {0, 0, 0},       {16, 16, 24},    {248, 248, 248}, {72, 72, 80},    {128, 128, 136},
    {192, 192, 200}, {24, 48, 120},   {48, 96, 200},   {96, 160, 232},  {208, 232, 255},
    {16, 32, 88},    {24, 88, 40},    {56, 144, 56},   {120, 200, 96},  {168, 208, 72},
    {80, 48, 24},    {136, 88, 48},   {200, 160, 104}, {232, 208, 144}, {120, 24, 24},
    {216, 48, 48},   {240, 136, 40},  {248, 224, 72},  {216, 176, 40},  {248, 200, 160},
    {200, 144, 104}, {120, 64, 168},  {240, 144, 192}, {24, 32, 72},    {80, 216, 224},
    {64, 64, 72},    {112, 112, 120}, {160, 160, 168}, {176, 56, 40},   {152, 104, 56},
    {200, 152, 96},  {240, 244, 255}, {200, 64, 16},   {248, 160, 48},  {104, 64, 32},
    {56, 32, 16},
};

// Fills sixteen entries from first on, with both ends exact. The arithmetic is done in int, so a
// channel may also fall. Red from 8 to 40 gives 8 + 32 * 7 / 15 = 22 at i = 7.
void Ramp(IndexedBitmap& bitmap, uint8_t first, Rgb from, Rgb to) {
  for (int i = 0; i < 16; ++i) {
    PaletteEntry& e = bitmap.Palette[first + i];
    e.Red = static_cast<uint8_t>(from.R + (to.R - from.R) * i / 15);
    e.Green = static_cast<uint8_t>(from.G + (to.G - from.G) * i / 15);
    e.Blue = static_cast<uint8_t>(from.B + (to.B - from.B) * i / 15);
  }
}

// The named colours take the entries from 0 up and the ramps are laid afterwards, so a ramp
// starting below kNamedCount would overwrite named colours.
IndexedBitmap MakePalette() {
  IndexedBitmap bitmap;
  for (int i = 0; i < kNamedCount; ++i)
    bitmap.Palette[i] = PaletteEntry{kNamed[i].R, kNamed[i].G, kNamed[i].B, 0};
  Ramp(bitmap, kRampWindow, {8, 16, 64}, {40, 72, 168});
  Ramp(bitmap, kRampSky, {16, 24, 96}, {200, 224, 255});
  Ramp(bitmap, kRampDusk, {56, 24, 96}, {248, 168, 72});
  Ramp(bitmap, kRampGrey, {0, 0, 0}, {255, 255, 255});
  Ramp(bitmap, kRampGreen, {8, 48, 16}, {160, 232, 128});
  Ramp(bitmap, kRampFire, {160, 16, 8}, {255, 248, 120});
  Ramp(bitmap, kRampCave, {8, 8, 8}, {120, 88, 56});
  return bitmap;
}

// 3 x 5 glyphs: five rows of three bits, top row first, high bit left.
struct Glyph {
  char C;
  uint8_t Rows[5];
};
// For example, 7 has the rows 7, 1, 2, 2, 2: a full top row, a right pixel, then three middle
// pixels.
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {7, 4, 4, 4, 7}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {7, 4, 5, 5, 7}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 7}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {7, 5, 5, 5, 7}}, {'P', {7, 5, 7, 4, 4}}, {'Q', {7, 5, 5, 7, 1}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {7, 4, 7, 1, 7}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'!', {2, 2, 2, 0, 2}}, {'.', {0, 0, 0, 0, 2}}, {':', {0, 2, 0, 2, 0}}, {'-', {0, 0, 7, 0, 0}},
    {'?', {7, 1, 2, 0, 2}}, {'+', {0, 2, 7, 2, 0}}, {'/', {1, 1, 2, 4, 4}}, {'\'', {2, 2, 0, 0, 0}},
};

// Small letters share the capitals' glyphs. A character without a glyph gives nullptr, which Text
// turns into a gap.
const Glyph* FindGlyph(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& g : kGlyphs)
    if (g.C == c) return &g;
  return nullptr;
}

}  // namespace

// Built on the first call and kept from then on, so the reference may be held.
const IndexedBitmap& SharedPalette() {
  static const IndexedBitmap palette = MakePalette();
  return palette;
}

TCanvas::TCanvas(int32_t width, int32_t height, uint8_t fill) {
  FBitmap.Width = width;
  FBitmap.Height = height;
  FBitmap.Bits = 8;
  // One byte per pixel with no row padding; the methods below count on this when they index by y *
  // Width() + x.
  FBitmap.Pixels.assign(static_cast<size_t>(width) * height, fill);
  FBitmap.Palette = SharedPalette().Palette;
}

void TCanvas::Pixel(int32_t x, int32_t y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  FBitmap.Pixels[static_cast<size_t>(y) * Width() + x] = colour;
}

// Outside the canvas this reads as kClear, so a transparent Blit skips such cells while an opaque
// one writes kClear.
uint8_t TCanvas::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return kClear;
  return FBitmap.Pixels[static_cast<size_t>(y) * Width() + x];
}

// The rectangle is cut to the canvas before the loops: x = -2 with w = 5 paints columns 0 to 2. A
// width or height of zero or less paints nothing.
void TCanvas::Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour) {
  for (int32_t j = std::max(0, y); j < std::min(Height(), y + h); ++j)
    for (int32_t i = std::max(0, x); i < std::min(Width(), x + w); ++i)
      FBitmap.Pixels[static_cast<size_t>(j) * Width() + i] = colour;
}

void TCanvas::Frame(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour) {
  Fill(x, y, w, 1, colour);
  Fill(x, y + h - 1, w, 1, colour);
  Fill(x, y, 1, h, colour);
  Fill(x + w - 1, y, 1, h, colour);
}

// Bresenham's integer line, with dy kept negative so that one error term serves all directions.
// Both ends are painted, and equal ends give one pixel. From (0, 0) to (3, 1) it paints (0, 0),
// (1, 0), (2, 1) and (3, 1).
void TCanvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour) {
  const int32_t dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int32_t dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int32_t err = dx + dy;
  for (;;) {
    Pixel(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use this value, taken before either step, so one pass can move diagonally.
    const int32_t e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void TCanvas::Disc(int32_t cx, int32_t cy, int32_t r, uint8_t colour) { Ellipse(cx, cy, r, r, colour); }

// Tests each offset in the bounding box against the ellipse equation multiplied out to avoid
// division, in 64 bits because the products grow with the fourth power. With rx = 3 and ry = 2,
// offset (3, 0) gives 36 <= 36 and is painted; (2, 2) gives 52 and is not. A zero radius paints
// nothing, not even the centre.
void TCanvas::Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t colour) {
  if (rx <= 0 || ry <= 0) return;
  for (int32_t j = -ry; j <= ry; ++j)
    for (int32_t i = -rx; i <= rx; ++i)
      if (static_cast<int64_t>(i) * i * ry * ry + static_cast<int64_t>(j) * j * rx * rx <=
          static_cast<int64_t>(rx) * rx * ry * ry)
        Pixel(cx + i, cy + j, colour);
}

// Spreads the sixteen entries from ramp on over h rows, the last row getting ramp + 15. With h =
// 31, row 10 gets ramp + 5. A single row takes the first entry, which also avoids a division by
// zero.
void TCanvas::VerticalRamp(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t ramp) {
  for (int32_t j = 0; j < h; ++j)
    Fill(x, y + j, w, 1, static_cast<uint8_t>(ramp + (h > 1 ? j * 15 / (h - 1) : 0)));
}

// The pattern depends only on the seed, the size and oneIn, so a repeated call paints the same
// dots. About one cell in oneIn is painted; oneIn must not be 0.
void TCanvas::Speckle(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour, uint32_t seed,
                      int32_t oneIn) {
  uint32_t s = seed * 2654435761u + 12345u;
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) {
      // The generator advances for cells off the canvas too, so clipping does not change the
      // visible dots.
      s = s * 1103515245u + 12345u;
      // The upper bits are used because the low bits of such a generator repeat after short
      // periods.
      if ((s >> 16) % static_cast<uint32_t>(oneIn) == 0) Pixel(x + i, y + j, colour);
    }
}

// Cells are copied one at a time from the top left, so blitting a canvas onto an overlapping part
// of itself can read cells already overwritten.
void TCanvas::Blit(const TCanvas& source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                   int32_t dy, bool transparent, bool mirror) {
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) {
      // Mirroring reverses the columns within the source rectangle: with w = 16, target column 0
      // reads sx + 15.
      const uint8_t c = source.At(sx + (mirror ? w - 1 - i : i), sy + j);
      if (transparent && c == kClear) continue;
      Pixel(dx + i, dy + j, c);
    }
}

// One index is mapped per call, so swapping two colours takes a spare index in between.
void TCanvas::Recolour(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t from, uint8_t to) {
  for (int32_t j = std::max(0, y); j < std::min(Height(), y + h); ++j)
    for (int32_t i = std::max(0, x); i < std::min(Width(), x + w); ++i) {
      uint8_t& p = FBitmap.Pixels[static_cast<size_t>(j) * Width() + i];
      if (p == from) p = to;
    }
}

void TCanvas::Text(int32_t x, int32_t y, const std::string& text, uint8_t colour, int32_t scale) {
  for (char c : text) {
    if (const Glyph* g = FindGlyph(c)) {
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g->Rows[row] & (4 >> col)) Fill(x + col * scale, y + row * scale, scale, scale, colour);
    }
    // Three columns and a blank one, times scale. Spaces and unknown characters advance as well.
    x += 4 * scale;
  }
}

// Builds an uncompressed BMP: file header, info header, 256 palette entries of four bytes, then
// the rows. It expects one byte per pixel.
std::string BmpBytes(const IndexedBitmap& bitmap) {
  // Rows are padded to a multiple of four bytes: width 5 takes 8, width 8 stays 8.
  const uint32_t stride = (static_cast<uint32_t>(bitmap.Width) + 3) & ~3u;
  const uint32_t pixelBytes = stride * static_cast<uint32_t>(bitmap.Height);
  const uint32_t offset = 14 + 40 + 256 * 4;
  std::string out;
  // The low byte goes out first whatever the host's byte order, as BMP requires.
  auto u16 = [&](uint32_t v) { out += static_cast<char>(v & 0xFF); out += static_cast<char>(v >> 8 & 0xFF); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  out += "BM";
  u32(offset + pixelBytes);
  u32(0);
  u32(offset);
  u32(40);
  u32(static_cast<uint32_t>(bitmap.Width));
  u32(static_cast<uint32_t>(bitmap.Height));
  u16(1);
  u16(8);
  u32(0);
  u32(pixelBytes);
  u32(2835);
  u32(2835);
  u32(256);
  u32(0);
  for (const PaletteEntry& e : bitmap.Palette) {
    // BMP stores blue first and ends each entry with a reserved zero.
    out += static_cast<char>(e.Blue);
    out += static_cast<char>(e.Green);
    out += static_cast<char>(e.Red);
    out += '\0';
  }
  // The positive height in the header means that the bottom row comes first.
  for (int32_t y = bitmap.Height - 1; y >= 0; --y) {
    const uint8_t* row = bitmap.ScanLine(y);
    out.append(reinterpret_cast<const char*>(row), static_cast<size_t>(bitmap.Width));
    out.append(stride - static_cast<uint32_t>(bitmap.Width), '\0');
  }
  return out;
}

// The name comes without an extension; the format decides it.
void WritePicture(const TCanvas& canvas, const std::string& folder, const std::string& name,
                  PictureFormat format) {
  std::string bytes;
  std::string extension;
  switch (format) {
    case PictureFormat::Png: {
      const std::vector<uint8_t> png = WritePngImage(canvas.Bitmap());
      bytes.assign(png.begin(), png.end());
      extension = ".png";
      break;
    }
    case PictureFormat::Xyz: {
      const std::vector<uint8_t> xyz = WriteXyzImage(canvas.Bitmap());
      bytes.assign(xyz.begin(), xyz.end());
      extension = ".xyz";
      break;
    }
    case PictureFormat::Bmp:
      bytes = BmpBytes(canvas.Bitmap());
      extension = ".bmp";
      break;
  }
  WriteFileBytes(folder + "/" + name + extension, bytes);
}

}  // namespace golvin::sample
