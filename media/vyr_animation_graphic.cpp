/*
 * Loads a battle animation's cell picture in a plain and a mirrored form, spreads its timings over
 * per-frame tables, and draws cells from the result. SetAnimation is the entry point: it stores
 * the record, then loads the sheets, then fills the tables, and the later steps read the stored
 * record. The drawing methods all end in DrawCellWith, which sets tone, flash and opacity on the
 * shared sheet just before drawing. Frames are 0-based here while the timings count from 1, so
 * both the tables and the sounds shift by one.
 */
#include "media/vyr_animation_graphic.h"

#include <algorithm>

#include "data/game_folder.h"
#include "media/melvane.h"

namespace golvin {

namespace {

constexpr const char* kNoSound = "(OFF)";

template <typename T>
T TableEntry(const std::vector<T>& table, int32_t frame) {
  // A value-initialized T is a zero flash or a zero shake, so callers may step past the end of the
  // tables without a test of their own.
  if (frame < 0 || static_cast<size_t>(frame) >= table.size()) return T{};
  return table[static_cast<size_t>(frame)];
}

}  // namespace

TVyrAnimationGraphic::TVyrAnimationGraphic() {
  // Both sheets take the size of the picture they load.
  for (TNimbraSheet* sheet : {&NormalCells, &MirroredCells}) {
    sheet->Transparent = true;
    sheet->AutoSize = true;
  }
}

void TVyrAnimationGraphic::Clear() {
  // The name goes together with the pictures: if it stayed, LoadSheet would take the same name as
  // loaded and leave the sheets empty. The record and the tables are not touched.
  SheetFileName.clear();
  Mirrored = 0;
  NormalCells.Clear();
  MirroredCells.Clear();
}

void TVyrAnimationGraphic::SetAnimation(const TVyrAnimationItem* animation, bool mirrored, bool silent) {
  // Set before the two calls below, which read the cell size and the timings through it. Only the
  // pointer is kept, so the record must outlive its use here.
  AnimationRecord = animation;
  Mirrored = mirrored ? 1 : 0;
  LoadSheet(animation != nullptr ? animation->GraphicName : std::string());
  BuildFlashTables(silent);
}

void TVyrAnimationGraphic::LoadSheet(const std::string& name) {
  if (name == SheetFileName) return;
  SheetFileName = name;
  NormalCells.Clear();
  MirroredCells.Clear();
  if (AnimationRecord == nullptr) return;
  const std::string path =
      FindAssetFile(name, AnimationRecord->LargeCells ? "Battle2" : "Battle", PictureExtensions);
  try {
    NormalCells.LoadFromFile(path, true);
    MirroredCells.LoadFromFile(path, true);
  } catch (...) {
    // Forgotten, so that the same picture is tried again instead of the cleared sheets kept.
    SheetFileName.clear();
    NormalCells.Clear();
    MirroredCells.Clear();
    throw;
  }
  BuildMirroredCells();
}

// The five cell columns are copied in reverse order, index 0 included, and then the whole sheet
// is mirrored: each cell of the first five rows ends at its own place, mirrored in itself.
void TVyrAnimationGraphic::BuildMirroredCells() {
  const int32_t s = CellSize(AnimationRecord->LargeCells);
  const bool transparent = NormalCells.Transparent;
  // With transparency on, index 0 pixels would be skipped and the picture already loaded in
  // MirroredCells would show through the copied columns.
  NormalCells.Transparent = false;
  for (int32_t i = 0; i < kCellsPerRow; ++i) {
    // With 96-pixel cells, i = 0 copies from x = 384, so column 4 lands in column 0; mirroring a
    // 480-pixel-wide sheet then takes it back to column 4, flipped.
    const int32_t from = (kCellsPerRow - 1 - i) * s;
    MirroredCells.Draw(i * s, 0, NormalCells, Rect{from, 0, from + s, kCellsPerRow * s});
  }
  NormalCells.Transparent = transparent;
  MirroredCells.MirrorHorizontal();
}

void TVyrAnimationGraphic::BuildFlashTables(bool silent) {
  if (AnimationRecord == nullptr) {
    // No animation: every frame reads zero rather than what an earlier animation left.
    TargetFlashTable.clear();
    ScreenFlashTable.clear();
    ShakeTable.clear();
    return;
  }
  const size_t size = static_cast<size_t>(FrameCount()) + kTableTail;
  TargetFlashTable.assign(size, TAnimationFlash{});
  ScreenFlashTable.assign(size, TAnimationFlash{});
  ShakeTable.assign(size, 0);
  // The tables already have their full size and hold zeros, which is all a silent animation needs.
  if (silent) return;
  const TVyrAnimationTiming& timings = AnimationRecord->Timings;
  for (int i = 0; i < timings.Count(); ++i) {
    const TVyrAnimationTimingItem& t = *timings.GetItem(i);
    // In 64 bits: frame numbers and strengths are the database's and may be anything.
    const int64_t f = t.Frame;
    // A timing covers six entries, from its own frame to five later, cut at both ends of the
    // table. Frame 3 with strength 31 fills entries 2 to 7 with 31, 31, 25, 20, 15 and 10; the
    // first would be 36 without the clamp.
    for (int64_t j = std::max<int64_t>(f - 1, 0); j <= f + 4 && j < static_cast<int64_t>(size); ++j) {
      const int64_t strength = int64_t{t.FlashStrength} * (f - j + 6) / 6;
      const TAnimationFlash flash{std::clamp(t.FlashRed, 0, kMaxFlashStrength),
                                  std::clamp(t.FlashGreen, 0, kMaxFlashStrength),
                                  std::clamp(t.FlashBlue, 0, kMaxFlashStrength),
                                  static_cast<int32_t>(std::clamp<int64_t>(strength, 0, kMaxFlashStrength))};
      // Overlapping timings replace each other instead of adding up: the later one in the list
      // wins. The shake is written whatever the scope, so a later timing with shake 0 ends an
      // earlier one's shake on the frames they share.
      if (t.FlashScope == 1) TargetFlashTable[static_cast<size_t>(j)] = flash;
      if (t.FlashScope == 2) ScreenFlashTable[static_cast<size_t>(j)] = flash;
      ShakeTable[static_cast<size_t>(j)] = static_cast<uint16_t>(t.Shake);
    }
  }
}

const TVyrAnimationPatternItem* TVyrAnimationGraphic::Frame(int32_t frame) const {
  if (AnimationRecord == nullptr) return nullptr;
  return AnimationRecord->Patterns.GetItem(frame);
}

void TVyrAnimationGraphic::DrawFrame(TNimbraBoard& board, int32_t x, int32_t y, int32_t frame, bool large) {
  DrawFrameTinted(board, x, y, frame, large, 0, 0, 0, 0);
}

void TVyrAnimationGraphic::DrawFrameTinted(TNimbraBoard& board, int32_t x, int32_t y, int32_t frame,
                                           bool large, int32_t red, int32_t green, int32_t blue,
                                           int32_t strength) {
  const TVyrAnimationPatternItem* pattern = Frame(frame);
  if (pattern == nullptr) return;
  for (int c = 0; c < pattern->Cells.Count(); ++c) {
    // Visible is tested only here; DrawCell and DrawCellTinted draw the cell they are given
    // regardless. Cells go in list order, so later ones cover earlier ones.
    if (!pattern->Cells.GetItem(c)->Visible) continue;
    DrawCellWith(board, x, y, frame, c, true, large, TAnimationFlash{red, green, blue, strength});
  }
}

void TVyrAnimationGraphic::DrawCell(TNimbraBoard& board, int32_t x, int32_t y, int32_t frame, int32_t cell,
                                    bool applyScreenFlash, bool large) {
  DrawCellWith(board, x, y, frame, cell, applyScreenFlash, large, TAnimationFlash{});
}

void TVyrAnimationGraphic::DrawCellTinted(TNimbraBoard& board, int32_t x, int32_t y, int32_t frame,
                                          int32_t cell, bool applyScreenFlash, bool large, int32_t red,
                                          int32_t green, int32_t blue, int32_t strength) {
  DrawCellWith(board, x, y, frame, cell, applyScreenFlash, large, TAnimationFlash{red, green, blue, strength});
}

void TVyrAnimationGraphic::DrawCellWith(TNimbraBoard& board, int32_t x, int32_t y, int32_t frame,
                                        int32_t cell, bool applyScreenFlash, bool large,
                                        const TAnimationFlash& extraFlash) {
  const TVyrAnimationPatternItem* pattern = Frame(frame);
  if (pattern == nullptr) return;
  const TVyrAnimationCellItem* c = pattern->Cells.GetItem(cell);
  if (c == nullptr) return;
  // Mirroring flips the horizontal offset around the anchor: with x = 160 and an offset of 30, the
  // cell goes to 190 normally and to 130 mirrored.
  x = Mirrored != 0 ? x - c->X : x + c->X;
  y += c->Y;

  // 64 bits keep a huge cell number from overflowing in the products below, before the bounds test
  // rejects it. Cell 7 at 96 pixels is column 2, row 1, so left is 192 and top is 96.
  const int64_t s = CellSize(large);
  TNimbraSheet& sheet = Mirrored != 0 ? MirroredCells : NormalCells;
  const int64_t left = int64_t{c->CellIndex % kCellsPerRow} * s;
  const int64_t top = int64_t{c->CellIndex / kCellsPerRow} * s;
  // A cell number beyond the sheet draws nothing.
  if (c->CellIndex < 0 || left >= sheet.Width || top >= sheet.Height) return;
  const Rect source{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + s),
                    static_cast<int32_t>(top + s)};

  if (applyScreenFlash) {
    ApplyScreenFlash(sheet, frame);
  } else {
    // The sheet keeps its colours between draws, so the flash of an earlier cell has to be reset
    // explicitly.
    sheet.ColorA.SetFlash(0, 0, 0, 0, false);
  }
  sheet.ColorA.SetTone(c->ToneRed, c->ToneGreen, c->ToneBlue, c->Saturation, false);
  // The caller's flash goes into ColorB because ColorA already holds the screen flash and the
  // cell's tone; in one slot, one flash would replace the other.
  sheet.ColorB.SetToneAndFlash(100, 100, 100, 100, extraFlash.Red, extraFlash.Green, extraFlash.Blue,
                               extraFlash.Strength, false);
  // Comes after all the colour settings and before the draw, so that the palette includes this
  // cell's tone and both flashes.
  sheet.UpdatePalette();
  // A transparency beyond 0..100 would give an opacity outside the board's range.
  sheet.Opacity = (100 - std::clamp(c->Transparency, 0, 100)) * 255 / 100;
  const int32_t half = static_cast<int32_t>(s / 2);
  // Zoom is a percentage; dividing by 100.0 keeps fractions, so 50 gives 0.5 and not 0.
  board.DrawZoomed(x, y, sheet, source, half, half, c->Zoom / 100.0);
}

void TVyrAnimationGraphic::ApplyScreenFlash(TNimbraSheet& sheet, int32_t frame) {
  if (frame < 0 || static_cast<size_t>(frame) >= ScreenFlashTable.size()) {
    sheet.ColorA.SetFlash(0, 0, 0, 0, false);
    return;
  }
  const TAnimationFlash& f = ScreenFlashTable[static_cast<size_t>(frame)];
  sheet.ColorA.SetFlash(f.Red, f.Green, f.Blue, f.Strength, false);
}

void TVyrAnimationGraphic::PlayFrameSounds(int32_t frame) {
  if (AnimationRecord == nullptr) return;
  const TVyrAnimationTiming& timings = AnimationRecord->Timings;
  for (int i = 0; i < timings.Count(); ++i) {
    const TVyrAnimationTimingItem& t = *timings.GetItem(i);
    // Frame 0 plays the timings numbered 1. The sum is made in 64 bits so that the largest frame
    // number cannot overflow. Sounds come straight from the timings, so a silent animation's zero
    // tables do not mute them.
    if (int64_t{t.Frame} != int64_t{frame} + 1 || t.Sound.Name == kNoSound) continue;
    PlaySound(FindAssetFile(t.Sound.Name, "Sound", SoundExtensions).c_str(), t.Sound.Volume, t.Sound.Tempo,
              t.Sound.Balance);
  }
}

TAnimationFlash TVyrAnimationGraphic::GetTargetFlash(int32_t frame) const {
  return TableEntry(TargetFlashTable, frame);
}

TAnimationFlash TVyrAnimationGraphic::GetScreenFlash(int32_t frame) const {
  return TableEntry(ScreenFlashTable, frame);
}

int32_t TVyrAnimationGraphic::GetShake(int32_t frame) const { return TableEntry(ShakeTable, frame); }

int32_t TVyrAnimationGraphic::TimingEndFrame() const {
  if (AnimationRecord == nullptr || AnimationRecord->Timings.Count() == 0) return 0;
  // The last timing in list order decides, not the highest number: a last frame of 12 gives 12,
  // and 35 gives 20.
  const int32_t last = AnimationRecord->Timings.GetItem(AnimationRecord->Timings.Count() - 1)->Frame;
  // A timing at frame 0 or below lasts no frames.
  return std::clamp(last, 0, kMaxTimingEndFrame);
}

int32_t TVyrAnimationGraphic::FrameCount() const {
  return AnimationRecord != nullptr ? AnimationRecord->PatternCount() : 0;
}

}  // namespace golvin
