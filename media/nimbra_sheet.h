#pragma once
// An 8-bit indexed picture with its own palette and the RGB565 palette that tone, flash and
// brightness are mixed into. Colour effects touch the 256 palette entries, never the pixels.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "media/indexed_bitmap.h"
#include "media/sheet_colour_cache.h"
#include "platform/display.h"

namespace golvin {

class TNimbraSheet;

struct Point {
  int32_t X = 0, Y = 0;
};

class TNimbraColorControl {
 public:
  explicit TNimbraColorControl(TNimbraSheet* owner);
  void Reset(bool update);
  void SetTone(int32_t r, int32_t g, int32_t b, int32_t saturation, bool update);
  void SetFlash(int32_t r, int32_t g, int32_t b, int32_t strength, bool update);
  void SetToneAndFlash(int32_t r, int32_t g, int32_t b, int32_t saturation, int32_t flashR,
                       int32_t flashG, int32_t flashB, int32_t strength, bool update);

  TNimbraSheet* Owner;
  int32_t ToneR = 100, ToneG = 100, ToneB = 100, Saturation = 100;
  int32_t FlashR = 0, FlashG = 0, FlashB = 0, FlashStrength = 0;
};

class TNimbraSheet {
 public:
  TNimbraSheet();
  TNimbraSheet(const TNimbraSheet&) = delete;
  TNimbraSheet& operator=(const TNimbraSheet&) = delete;

  void SetSize(int32_t width, int32_t height);
  void Clear();
  void FreeImage();
  void SetPaletteEntry(int index, uint8_t r, uint8_t g, uint8_t b);
  void UpdatePalette();
  void RotateHue(int32_t degrees);
  Rect BoundsRect() const { return {0, 0, Width, Height}; }
  uint8_t* ScanLine(int32_t y) { return Pixels.data() + static_cast<size_t>(y) * Width; }
  const uint8_t* ScanLine(int32_t y) const { return Pixels.data() + static_cast<size_t>(y) * Width; }

  void LoadFromBitmap(const IndexedBitmap& bitmap, Point origin = {});
  void LoadFromFileAt(const std::string& fileName, Point origin, bool raiseErrors);
  void LoadFromFile(const std::string& fileName, bool raiseErrors);
  // Built-in pictures (start-up logo, EXFONT) are XYZ data compiled into the program.
  void LoadFromXyzData(const uint8_t* data, size_t size, bool raiseErrors);

  void MirrorHorizontal();
  bool SameArea(const Rect& a, const Rect& b) const;
  bool IsAreaEmpty(const Rect& r) const;
  bool IsAreaOpaque(const Rect& r) const;
  void FillRect(const Rect& r, uint8_t index);
  void Draw(int32_t x, int32_t y, const TNimbraSheet& source, const Rect& sourceRect);

  std::vector<uint8_t> Pixels;
  std::array<PaletteEntry, 256> Palette{};
  std::array<uint16_t, 256> Palette565{};
  int32_t Width = 0;
  int32_t Height = 0;
  bool Transparent = false;
  int32_t Opacity = 255;
  bool AutoSize = false;
  TNimbraColorControl ColorA;
  TNimbraColorControl ColorB;
  int32_t Brightness = 100;

  // Board draws keep the looked-up colours here; it checks itself against Pixels and Palette565.
  SheetColourCache& ColourCache() const { return colourCache_; }

 private:
  mutable SheetColourCache colourCache_;
};

// Reads a PNG, XYZ or BMP file (chosen by its first bytes) into bitmap.
void LoadImageFile(IndexedBitmap& bitmap, const std::string& fileName);
// The same for a file's bytes already read.
void LoadImageBytes(IndexedBitmap& bitmap, const uint8_t* data, size_t size);

// Angles are bytes: 256 steps per turn.
extern const std::array<double, 256> SinTable;
extern const std::array<double, 256> CosTable;
inline double FastSin(uint8_t angle) { return SinTable[angle]; }
inline double FastCos(uint8_t angle) { return CosTable[angle]; }

}  // namespace golvin
