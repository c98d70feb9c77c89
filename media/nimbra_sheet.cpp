/*
 * Holds a picture of 8-bit palette indices and turns its palette into 16-bit 5-6-5 colours. Colour
 * effects never touch the pixels: UpdatePalette takes each Palette entry through tone, flash and
 * brightness and stores the result in Palette565. A change to Palette, a colour control or
 * Brightness therefore shows there only once UpdatePalette has run; loading and RotateHue call it
 * themselves, SetPaletteEntry leaves it to the caller. Index 0 is the see-through pixel for
 * drawing and for the area tests, which clip their rectangles to the sheet first.
 */
#include "media/nimbra_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "data/string_table.h"
#include "media/clip.h"
#include "media/xyz_image.h"
#include "platform/exceptions.h"

namespace golvin {

namespace {

// A full turn has 256 steps, so entry 64 is f(pi / 2) and entry 128 is f(pi).
std::array<double, 256> MakeTable(double (*f)(double)) {
  std::array<double, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = f(i * std::numbers::pi / 128);
  return table;
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

// Two colour controls act as one: their values add up around the neutral 100.
int32_t Combined(int32_t a, int32_t b) { return Clamp(a + b - 100, 0, 200); }

struct Rgb {
  int32_t R, G, B;  // 5, 6 and 5 bits
};

void ApplyTone(Rgb& c, const TNimbraColorControl& a, const TNimbraColorControl& b) {
  const int32_t s = Combined(a.Saturation, b.Saturation);
  if (s < 100) {
    // Green has 6 bits, twice the range of the others, so 3 : 3 : 1 really weighs it double. White
    // (31, 63, 31) gives 313 / 10 = 31, a grey on the 5-bit scale; green below therefore uses 2 *
    // g.
    const int32_t g = (3 * c.R + 3 * c.G + c.B) / 10;
    c.R = (g * (100 - s) + s * c.R) / 100;
    c.G = ((100 - s) * 2 * g + s * c.G) / 100;
    c.B = (g * (100 - s) + s * c.B) / 100;
  } else if (s > 100) {
    const int32_t g = (3 * c.R + 3 * c.G + c.B) / 10;
    const int32_t h = 200 - s, k = s - 100;
    // Pushes the channel away from grey, up to 3c - 2g at 200. With c.R 20, g 10 and s 150 it is
    // (50 * 20 + 50 * 40) / 100 = 30. The result can leave the channel's range, hence the clamp,
    // which the blend towards grey does not need.
    c.R = Clamp((h * c.R + k * (3 * c.R - 2 * g)) / 100, 0, 31);
    c.G = Clamp((h * c.G + k * (3 * c.G - 4 * g)) / 100, 0, 63);
    c.B = Clamp((h * c.B + k * (3 * c.B - 2 * g)) / 100, 0, 31);
  }
  // Above 100 the channel moves towards its maximum, below 100 towards 0. For 10 of 31, a tone of
  // 150 gives 10 + 50 * 21 / 100 = 20 and a tone of 50 gives 5.
  auto tone = [](int32_t& ch, int32_t t, int32_t max) {
    if (t > 100) {
      ch += (t - 100) * (max - ch) / 100;
    } else if (t < 100) {
      ch = t * ch / 100;
    }
  };
  tone(c.R, Combined(a.ToneR, b.ToneR), 31);
  tone(c.G, Combined(a.ToneG, b.ToneG), 63);
  tone(c.B, Combined(a.ToneB, b.ToneB), 31);
}

void ApplyFlash(Rgb& c, const TNimbraColorControl& f) {
  // A strength above 32 would give negative weights to the colour.
  const int32_t s = std::min(f.FlashStrength, 32);
  if (s < 1) return;
  c.R = (s * f.FlashR + (32 - s) * c.R) / 32;
  // Flash colours use a 5-bit scale for each channel, so green is doubled: FlashG 31 at strength
  // 32 gives 62 of 63.
  c.G = (s * 2 * f.FlashG + (32 - s) * c.G) / 32;
  c.B = (s * f.FlashB + (32 - s) * c.B) / 32;
}

void ApplyBrightness(Rgb& c, int32_t brightness) {
  // 0 gives black, 100 leaves the colour and 200 gives white. At 150 a red of 11 becomes 11 + 50 *
  // 20 / 100 = 21.
  const int32_t b = Clamp(brightness, 0, 200);
  if (b < 100) {
    c.R = b * c.R / 100;
    c.G = b * c.G / 100;
    c.B = b * c.B / 100;
  } else if (b > 100) {
    c.R += (b - 100) * (31 - c.R) / 100;
    c.G += (b - 100) * (63 - c.G) / 100;
    c.B += (b - 100) * (31 - c.B) / 100;
  }
}

}  // namespace

const std::array<double, 256> SinTable = MakeTable([](double x) { return std::sin(x); });
const std::array<double, 256> CosTable = MakeTable([](double x) { return std::cos(x); });

// --- colour control ---

TNimbraColorControl::TNimbraColorControl(TNimbraSheet* owner) : Owner(owner) { Reset(false); }

// Neutral values: tones and saturation 100, flash strength 0. The constructor passes false because
// the owning sheet is still being built, and UpdatePalette would read a control that does not
// exist yet.
void TNimbraColorControl::Reset(bool update) { SetToneAndFlash(100, 100, 100, 100, 0, 0, 0, 0, update); }

void TNimbraColorControl::SetTone(int32_t r, int32_t g, int32_t b, int32_t saturation, bool update) {
  SetToneAndFlash(r, g, b, saturation, FlashR, FlashG, FlashB, FlashStrength, update);
}

void TNimbraColorControl::SetFlash(int32_t r, int32_t g, int32_t b, int32_t strength, bool update) {
  SetToneAndFlash(ToneR, ToneG, ToneB, Saturation, r, g, b, strength, update);
}

void TNimbraColorControl::SetToneAndFlash(int32_t r, int32_t g, int32_t b, int32_t saturation,
                                          int32_t flashR, int32_t flashG, int32_t flashB,
                                          int32_t strength, bool update) {
  // Unchanged values return before the update, which saves recomputing 256 entries. After a change
  // made with update false, repeating the same values with true does not refresh the palette; call
  // UpdatePalette for that.
  if (r == ToneR && g == ToneG && b == ToneB && saturation == Saturation && flashR == FlashR &&
      flashG == FlashG && flashB == FlashB && strength == FlashStrength) {
    return;
  }
  ToneR = r;
  ToneG = g;
  ToneB = b;
  Saturation = saturation;
  FlashR = flashR;
  FlashG = flashG;
  FlashB = flashB;
  FlashStrength = strength;
  if (update && Owner != nullptr) Owner->UpdatePalette();
}

// --- sheet ---

TNimbraSheet::TNimbraSheet() : ColorA(this), ColorB(this) {}

void TNimbraSheet::SetSize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An unchanged size keeps the pixels; any other size starts with every pixel 0.
  if (width == Width && height == Height) return;
  Pixels.clear();
  // Asks for the old buffer to be released before the new one is allocated, so that both need not
  // exist at once.
  Pixels.shrink_to_fit();
  Width = width;
  Height = height;
  Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

// Keeps the size and the colour controls. Palette565 is zeroed directly, so it is black whatever
// the controls say.
void TNimbraSheet::Clear() {
  std::fill(Pixels.begin(), Pixels.end(), 0);
  Palette.fill(PaletteEntry{});
  Palette565.fill(0);
}

void TNimbraSheet::FreeImage() {
  Pixels.clear();
  Pixels.shrink_to_fit();
  Width = 0;
  Height = 0;
}

// An index outside 0..255 is ignored, and the entry's Flags stay as they were.
void TNimbraSheet::SetPaletteEntry(int index, uint8_t r, uint8_t g, uint8_t b) {
  if (index < 0 || index > 255) return;
  Palette[index].Red = r;
  Palette[index].Green = g;
  Palette[index].Blue = b;
}

void TNimbraSheet::UpdatePalette() {
  for (int i = 0; i < 256; ++i) {
    // The low bits are dropped: (255, 128, 8) becomes (31, 32, 1), which with neutral controls
    // packs to 31 * 2048 + 32 * 32 + 1 = 64513. Brightness comes last, so it darkens or lightens
    // the flash as well.
    Rgb c{Palette[i].Red >> 3, Palette[i].Green >> 2, Palette[i].Blue >> 3};
    ApplyTone(c, ColorA, ColorB);
    ApplyFlash(c, ColorA);
    ApplyFlash(c, ColorB);
    ApplyBrightness(c, Brightness);
    // Flash colours beyond their 5 bits would spill into the next channel.
    Palette565[i] = static_cast<uint16_t>(Clamp(c.R, 0, 31) * 2048 + Clamp(c.G, 0, 63) * 32 +
                                          Clamp(c.B, 0, 31));
  }
}

void TNimbraSheet::RotateHue(int32_t degrees) {
  if (degrees != 0) {
    // Entry 0, the see-through index, keeps its colour. The others are overwritten, so repeated
    // turns add up, along with their rounding.
    for (int i = 1; i < 256; ++i) {
      PaletteEntry& p = Palette[i];
      const int32_t r = p.Red, g = p.Green, b = p.Blue;
      const int32_t max = std::max({r, g, b}), min = std::min({r, g, b});
      const int32_t v = max;
      // Greys have saturation 0 and no hue; they skip the sector step below and come out
      // unchanged.
      const int32_t s = max == 0 ? 0 : (max - min) * 255 / max;
      double h = 0;
      if (s != 0) {
        const double d = max - min;
        if (r == max) {
          h = ((g - b) / d) * 60;
        } else if (g == max) {
          h = ((b - r) / d + 2) * 60;
        } else {
          h = ((r - g) / d + 4) * 60;
        }
        // Happens when red is the largest and blue exceeds green: magenta gives -60, which becomes
        // 300.
        if (h < 0) h += 360;
      }
      // Taken into 0..359 also for turns far below zero, so the sector stays 0..5.
      int64_t turned = static_cast<int64_t>(std::nearbyint(degrees + h)) % 360;
      if (turned < 0) turned += 360;
      double nr = v, ng = v, nb = v;
      if (s > 0) {
        const double e = turned / 60.0;
        const int sector = static_cast<int>(e);
        const double f = e - sector;
        // l is the spread between the largest and smallest channel, n the smallest, and m how far
        // the moving channel has got within its sector. Pure red turned by 90 degrees has e = 1.5,
        // so sector 1 with f = 0.5: m rounds to 128 and the result is (127, 255, 0).
        const double l = s * v / 255.0;
        const double m = std::nearbyint(f * l);
        const double n = v - l;
        switch (sector) {
          case 0: nr = v; ng = n + m; nb = n; break;
          case 1: nr = v - m; ng = v; nb = n; break;
          case 2: nr = n; ng = v; nb = n + m; break;
          case 3: nr = n; ng = v - m; nb = v; break;
          case 4: nr = n + m; ng = n; nb = v; break;
          case 5: nr = v; ng = n; nb = v - m; break;
          default: break;
        }
      }
      auto toByte = [](double x) { return static_cast<uint8_t>(std::clamp(std::nearbyint(x), 0.0, 255.0)); };
      p.Red = toByte(nr);
      p.Green = toByte(ng);
      p.Blue = toByte(nb);
      p.Flags = 0;
    }
  }
  UpdatePalette();
}

void TNimbraSheet::LoadFromBitmap(const IndexedBitmap& bitmap, Point origin) {
  // Checked before anything changes, so a rejected bitmap leaves the sheet as it was. The size
  // test ensures that the row copies below stay inside the bitmap's pixels.
  if (bitmap.Bits != 8 || bitmap.Width < 0 || bitmap.Height < 0 ||
      bitmap.Pixels.size() < static_cast<size_t>(bitmap.Width) * static_cast<size_t>(bitmap.Height)) {
    throw EInvalidGraphic(Text(TextId::InvalidImageFormat));
  }
  if (AutoSize) SetSize(bitmap.Width, bitmap.Height);
  // Only bitmap pixels that exist are read, also for an origin left of or above the bitmap.
  const int64_t x0 = std::max<int64_t>(0, -static_cast<int64_t>(origin.X));
  // Origin is the bitmap position that lands on the sheet's top left corner. With origin.X -10, x0
  // is 10 and sheet column 10 receives bitmap column 0; with 16 and a bitmap 320 wide, copying
  // ends at column 304. The sums are 64-bit so that extreme origins cannot overflow.
  const int64_t x1 = std::min<int64_t>(Width, static_cast<int64_t>(bitmap.Width) - origin.X);
  const int64_t y0 = std::max<int64_t>(0, -static_cast<int64_t>(origin.Y));
  const int64_t y1 = std::min<int64_t>(Height, static_cast<int64_t>(bitmap.Height) - origin.Y);
  if (x1 > x0) {
    for (int64_t i = y0; i < y1; ++i) {
      const uint8_t* src = bitmap.ScanLine(static_cast<int32_t>(origin.Y + i)) + origin.X + x0;
      std::memcpy(ScanLine(static_cast<int32_t>(i)) + x0, src, static_cast<size_t>(x1 - x0));
    }
  }
  // The palette is taken over even when no pixel was copied. Pixels outside the copied area keep
  // their old indices.
  Palette = bitmap.Palette;
  UpdatePalette();
}

void TNimbraSheet::LoadFromFileAt(const std::string& fileName, Point origin, bool raiseErrors) {
  // Cleared before the name is tested, so an empty name gives a blank sheet of the same size.
  Clear();
  if (fileName.empty()) return;
  try {
    IndexedBitmap bitmap;
    LoadImageFile(bitmap, fileName);
    LoadFromBitmap(bitmap, origin);
  } catch (const std::exception&) {
    // The caller either gets the error or is left with a blank sheet and no sign of the failure.
    if (raiseErrors) throw;
    Clear();
  }
}

void TNimbraSheet::LoadFromFile(const std::string& fileName, bool raiseErrors) {
  LoadFromFileAt(fileName, Point{}, raiseErrors);
}

void TNimbraSheet::LoadFromXyzData(const uint8_t* data, size_t size, bool raiseErrors) {
  Clear();
  try {
    IndexedBitmap bitmap;
    ReadXyzImage(bitmap, data, size);
    LoadFromBitmap(bitmap, Point{});
  } catch (const std::exception&) {
    if (raiseErrors) throw;
    Clear();
  }
}

void TNimbraSheet::MirrorHorizontal() {
  // Reverses indices in place, so the palette needs no update.
  for (int32_t y = 0; y < Height; ++y) std::reverse(ScanLine(y), ScanLine(y) + Width);
}

bool TNimbraSheet::SameArea(const Rect& a, const Rect& b) const {
  const Rect ca = ClipToBounds(a, Width, Height);
  const Rect cb = ClipToBounds(b, Width, Height);
  // Sizes are compared after clipping, so two equal rectangles can differ if one sticks out of the
  // sheet. Two areas with nothing inside count as the same. The comparison is of indices, not of
  // the colours they show.
  if (ca.Width() != cb.Width() || ca.Height() != cb.Height()) return false;
  if (ca.Width() <= 0 || ca.Height() <= 0) return true;
  for (int32_t y = 0; y < ca.Height(); ++y) {
    if (std::memcmp(ScanLine(ca.Top + y) + ca.Left, ScanLine(cb.Top + y) + cb.Left,
                    static_cast<size_t>(ca.Width())) != 0) {
      return false;
    }
  }
  return true;
}

bool TNimbraSheet::IsAreaEmpty(const Rect& r) const {
  const Rect c = ClipToBounds(r, Width, Height);
  // An area wholly outside the sheet counts as empty, and IsAreaOpaque returns true for it as
  // well.
  if (c.Width() <= 0) return true;
  for (int32_t y = c.Top; y < c.Bottom; ++y) {
    const uint8_t* row = ScanLine(y);
    if (std::any_of(row + c.Left, row + c.Right, [](uint8_t p) { return p != 0; })) return false;
  }
  return true;
}

bool TNimbraSheet::IsAreaOpaque(const Rect& r) const {
  const Rect c = ClipToBounds(r, Width, Height);
  if (c.Width() <= 0) return true;
  for (int32_t y = c.Top; y < c.Bottom; ++y) {
    const uint8_t* row = ScanLine(y);
    // Searches for a single 0 index; one is enough to make the area not opaque.
    if (std::memchr(row + c.Left, 0, static_cast<size_t>(c.Width())) != nullptr) return false;
  }
  return true;
}

void TNimbraSheet::FillRect(const Rect& r, uint8_t index) {
  const Rect c = ClipToBounds(r, Width, Height);
  // A negative width would turn into a huge size_t in memset.
  if (c.Width() <= 0) return;
  for (int32_t y = c.Top; y < c.Bottom; ++y) std::memset(ScanLine(y) + c.Left, index, static_cast<size_t>(c.Width()));
}

void TNimbraSheet::Draw(int32_t x, int32_t y, const TNimbraSheet& source, const Rect& sourceRect) {
  // Trims the copy to what exists in both sheets. Just indices are copied, so the drawn pixels
  // take their colours from this sheet's palette.
  const ClippedCopy c = ClipCopy(x, y, sourceRect, source.Width, source.Height, Width, Height);
  if (c.Width <= 0 || c.Height <= 0) return;
  // Drawing a sheet onto itself goes through a copy, so overlapping areas read the old pixels.
  std::vector<uint8_t> copy;
  const uint8_t* srcBase = nullptr;
  size_t srcStride = 0;
  if (&source == this) {
    copy.resize(static_cast<size_t>(c.Width) * c.Height);
    for (int32_t i = 0; i < c.Height; ++i) {
      std::memcpy(copy.data() + static_cast<size_t>(i) * c.Width, ScanLine(c.SourceY + i) + c.SourceX,
                  static_cast<size_t>(c.Width));
    }
    srcBase = copy.data();
    // The copy holds the clipped area alone, so its rows are c.Width apart, while rows of another
    // sheet are its full Width apart.
    srcStride = static_cast<size_t>(c.Width);
  } else {
    srcBase = source.ScanLine(c.SourceY) + c.SourceX;
    srcStride = static_cast<size_t>(source.Width);
  }
  for (int32_t i = 0; i < c.Height; ++i) {
    const uint8_t* src = srcBase + i * srcStride;
    uint8_t* dst = ScanLine(c.DestY + i) + c.DestX;
    // The source's flag decides, not this sheet's: when set, index 0 leaves the pixel below;
    // otherwise zeros are copied too.
    if (source.Transparent) {
      for (int32_t j = 0; j < c.Width; ++j) {
        if (src[j] != 0) dst[j] = src[j];
      }
    } else {
      std::memcpy(dst, src, static_cast<size_t>(c.Width));
    }
  }
}

}  // namespace golvin
