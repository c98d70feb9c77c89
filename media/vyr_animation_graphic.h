#pragma once
// One database battle animation turned into pictures and per-frame effects: the cell sheet from
// "Battle" (96-pixel cells) or "Battle2" (128-pixel cells), a copy with every cell mirrored in
// place, drawing of a frame's cells, the sounds of a frame, and tables of the target flash, the
// screen flash and the shake that the animation's timings ask for. The players of an animation
// step its frames and read the tables.
#include <cstdint>
#include <string>
#include <vector>

#include "data/vyr_animation.h"
#include "media/nimbra_board.h"
#include "media/nimbra_sheet.h"

namespace golvin {

struct TAnimationFlash {
  int32_t Red = 0, Green = 0, Blue = 0, Strength = 0;
  bool operator==(const TAnimationFlash&) const = default;
};

class TVyrAnimationGraphic {
 public:
  static constexpr int32_t kCellsPerRow = 5;
  static constexpr int32_t kSmallCell = 96;
  static constexpr int32_t kLargeCell = 128;
  // Entries past the last frame, where a late timing's flash fades out.
  static constexpr int32_t kTableTail = 10;
  static constexpr int32_t kMaxFlashStrength = 31;
  // A silent animation lasts at most this many frames.
  static constexpr int32_t kMaxTimingEndFrame = 20;

  TVyrAnimationGraphic();
  TVyrAnimationGraphic(const TVyrAnimationGraphic&) = delete;
  TVyrAnimationGraphic& operator=(const TVyrAnimationGraphic&) = delete;

  static int32_t CellSize(bool large) { return large ? kLargeCell : kSmallCell; }

  void Clear();
  // A silent animation (one played without a target to draw) has zero tables.
  void SetAnimation(const TVyrAnimationItem* animation, bool mirrored, bool silent);
  // Nothing when name is the loaded one; a missing file raises the image loader's error.
  void LoadSheet(const std::string& name);
  void BuildFlashTables(bool silent);

  // frame is 0-based; a frame outside the animation draws nothing.
  void DrawFrame(TNimbraBoard& board, int32_t x, int32_t y, int32_t frame, bool large);
  void DrawCell(TNimbraBoard& board, int32_t x, int32_t y, int32_t frame, int32_t cell,
                bool applyScreenFlash, bool large);
  // With a further colour flash of the caller's (animated actor poses).
  void DrawFrameTinted(TNimbraBoard& board, int32_t x, int32_t y, int32_t frame, bool large,
                       int32_t red, int32_t green, int32_t blue, int32_t strength);
  void DrawCellTinted(TNimbraBoard& board, int32_t x, int32_t y, int32_t frame, int32_t cell,
                      bool applyScreenFlash, bool large, int32_t red, int32_t green, int32_t blue,
                      int32_t strength);
  // The screen flash of frame on the sheet; outside the table the sheet's flash is reset.
  void ApplyScreenFlash(TNimbraSheet& sheet, int32_t frame);
  // Plays every timing's sound whose frame number is frame + 1, "(OFF)" aside.
  void PlayFrameSounds(int32_t frame);

  // Zero outside the table.
  TAnimationFlash GetTargetFlash(int32_t frame) const;
  TAnimationFlash GetScreenFlash(int32_t frame) const;
  int32_t GetShake(int32_t frame) const;
  // min(20, the last timing's frame number), 0 without timings.
  int32_t TimingEndFrame() const;
  int32_t FrameCount() const;

  const TVyrAnimationItem* AnimationRecord = nullptr;
  std::string SheetFileName;
  TNimbraSheet NormalCells;
  TNimbraSheet MirroredCells;
  std::vector<TAnimationFlash> TargetFlashTable;
  std::vector<TAnimationFlash> ScreenFlashTable;
  std::vector<uint16_t> ShakeTable;
  int32_t Mirrored = 0;

 private:
  void BuildMirroredCells();
  // The flash of the caller's draw, or none (strength 0) for a plain one.
  void DrawCellWith(TNimbraBoard& board, int32_t x, int32_t y, int32_t frame, int32_t cell,
                    bool applyScreenFlash, bool large, const TAnimationFlash& extraFlash);
  const TVyrAnimationPatternItem* Frame(int32_t frame) const;
};

}  // namespace golvin
