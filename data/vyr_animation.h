#pragma once
// Battle animations: a cell sheet, timed sounds, flashes and shakes, and frames of placed cells.
// An animation keeps the bytes it was read from, so that a second read of an unchanged database
// skips the parsing and a write gives the same bytes back.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"
#include "data/vyr_music.h"

namespace golvin {

class TVyrAnimationTimingItem : public TCatalogItem {
 public:
  static constexpr bool kFreshByCopy = true;
  explicit TVyrAnimationTimingItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  int32_t Frame = 0;       // 1-based
  TVyrSound Sound;
  uint8_t FlashScope = 0;  // 0 none, 1 the target, 2 the whole screen
  int32_t FlashRed = 31, FlashGreen = 31, FlashBlue = 31, FlashStrength = 31;
  int32_t Shake = 0;
};

class TVyrAnimationTiming : public TCatalogOf<TVyrAnimationTimingItem> {};

class TVyrAnimationCellItem : public TCatalogItem {
 public:
  static constexpr bool kFreshByCopy = true;
  explicit TVyrAnimationCellItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  bool Visible = true;
  int32_t CellIndex = 0;  // column index mod 5, row index div 5
  int32_t X = 0, Y = 0;
  int32_t Zoom = 100;
  int32_t ToneRed = 100, ToneGreen = 100, ToneBlue = 100, Saturation = 100;
  int32_t Transparency = 0;  // percent
};

class TVyrAnimationCell : public TCatalogOf<TVyrAnimationCellItem> {};

class TVyrAnimationPatternItem : public TCatalogItem {
 public:
  explicit TVyrAnimationPatternItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  TVyrAnimationCell Cells;
};

class TVyrAnimationPattern : public TCatalogOf<TVyrAnimationPatternItem> {};

class TVyrAnimationItem : public TCatalogItem {
 public:
  explicit TVyrAnimationItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;
  // Parses while NeedsParse is set and keeps the bytes read; otherwise skips as many bytes as it
  // keeps, holding on to what it parsed before.
  void LoadFromStream(TReadStream& stream) override;
  // The kept bytes when there are any; otherwise the chunk list, which is then kept.
  void SaveToStream(TWriteStream& stream) override;
  // Always parses what source writes.
  void Assign(const TCatalogBaseItem& source) override;

  int32_t PatternCount() const { return Patterns.Count(); }

  std::string GraphicName;  // "Battle" (96-pixel cells) or "Battle2" (128-pixel cells)
  bool LargeCells = false;
  TVyrAnimationTiming Timings;
  uint8_t Scope = 0;        // 1 the whole screen, otherwise each target
  uint8_t Position = 2;     // 0 top, 1 middle, 2 bottom
  TVyrAnimationPattern Patterns;
  std::string RawBytes;
  bool NeedsParse = true;

 protected:
  void AfterClear() override;
};

// The catalog keeps its items across loads: an unchanged item is not parsed again.
class TVyrAnimation : public TCatalogOf<TVyrAnimationItem> {
 public:
  TVyrAnimation() : TCatalogOf(TextId::InvalidAnimation) {}
  void LoadItem(int position, TReadStream& stream) override;
  void SaveItem(int position, TWriteStream& stream) override;
  void LoadFromStream(TReadStream& stream) override;
};

extern TVyrAnimation* DbAnimations;

}  // namespace golvin
