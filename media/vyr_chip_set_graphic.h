#pragma once
// The picture of a chip set and the drawing of tile ids from it: plain chips as one 16 x 16 cell,
// autotiles and water as four 8 x 8 quarter pieces chosen by the tile's variant, water and the
// animated tiles moving with a frame counter. Which chips are empty or opaque and which autotiles
// join which is worked out once per picture.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/edition.h"
#include "media/nimbra_board.h"
#include "media/nimbra_sheet.h"

namespace golvin {

class TVyrChipSetItem;

// A position on the chip set picture in 8-pixel units.
struct TChipCell {
  int32_t X = 0, Y = 0;
  bool operator==(const TChipCell&) const = default;
};

// The four quarters of a tile: top-left, top-right, bottom-left, bottom-right.
using TQuarterPieces = std::array<TChipCell, 4>;

class TVyrChipSetGraphic {
 public:
  static constexpr int32_t kSheetWidth = 480;
  static constexpr int32_t kSheetHeight = 256;
  static constexpr int32_t kChips = 162;
  static constexpr int32_t kUpperChips = 144;

  struct TChip {
    TChipCell Cell;
    int32_t Joined = -1;  // the autotile kind this one runs into; 0 for kinds 0-5
    bool Empty = false;   // every pixel is index 0
    bool Opaque = false;  // no pixel is index 0
  };
  struct TUpperChip {
    TChipCell Cell;
    bool Empty = false;
  };

  // The older edition has no joined autotiles and no assertion checks: ids that the newer
  // edition refuses are drawn as nothing there.
  explicit TVyrChipSetGraphic(const Edition& edition = ActiveEdition());
  TVyrChipSetGraphic(const TVyrChipSetGraphic&) = delete;
  TVyrChipSetGraphic& operator=(const TVyrChipSetGraphic&) = delete;

  // record may be null: then the picture is emptied.
  void SetChipSet(const TVyrChipSetItem* record);
  // name is game bytes in the "ChipSet" folder; load errors are raised.
  void LoadChipSet(const std::string& name);
  // The joined kind of chip index k (0-17), -1 outside.
  int32_t JoinedAutotile(int32_t k) const;
  void SetTransparent(bool transparent);
  // Level 0-7: opacity 255 down to 45.
  void SetTranslucency(int32_t level);
  // For lower-layer ids: whether the tile covers its whole cell.
  bool IsTileOpaque(int32_t id) const;
  // Draws tile id with its top-left corner at (x, y) at size x size pixels (16 is natural);
  // counter is the animation clock (the system frame counter).
  void DrawTile(TNimbraBoard& board, int32_t x, int32_t y, int32_t size, int32_t id, int32_t counter);

  static void DrawCell(TNimbraSheet& sheet, TChipCell cell, int32_t x, int32_t y, TNimbraBoard& board,
                       int32_t size);
  // Four 8 x 8 pieces (positions relative to cell), each drawn half x half; four pieces that form
  // one 2 x 2 block go in one draw.
  static void DrawQuarters(TNimbraSheet& sheet, TChipCell cell, int32_t x, int32_t y, TNimbraBoard& board,
                           int32_t half, const TQuarterPieces& pieces);

  // The pieces of water id (0-2999) at an animation frame, in absolute positions.
  static TQuarterPieces WaterPieces(int32_t id, int32_t frame);
  // The pieces of an autotile variant (0-49), relative to the kind's origin.
  static TQuarterPieces AutotilePieces(int32_t variant);
  // The water frame (0-2) at counter for the chip set's animation speed and type.
  static int32_t WaterFrame(int32_t counter, int32_t speed, int32_t type);
  // The frame (0-3) of the three animated tiles.
  static int32_t AnimatedFrame(int32_t counter);

  const TVyrChipSetItem* ChipSet = nullptr;  // not owned
  std::string FileName;
  TNimbraSheet Sheet;
  std::array<TChip, kChips> Chips{};
  std::array<TUpperChip, kUpperChips> UpperChips{};

 private:
  void ComputeFlags();
  // Newer edition: raises EAssertionFailed. Older edition: nothing (the caller draws nothing).
  void Refuse(const char* what, int32_t value) const;

  // Tiles at their natural size: the four pieces of a tile id at one animation frame (or its whole
  // cell) composed once with their colours. A composed tile is used while the picture's indexes under its
  // pieces are still the ones it was made from and the palette has not changed since.
  struct TComposedTile {
    uint8_t Indexes[16 * 16];
    uint16_t Colours[16 * 16];
    uint32_t Palette = 0;  // the palette generation the colours were looked up in
    bool NoZero = false;
  };
  // False when the pieces are not all inside the picture (the caller then draws them one by one).
  bool DrawComposed(TNimbraBoard& board, int32_t x, int32_t y, int32_t key, TChipCell cell,
                    const TQuarterPieces& pieces);

  bool Assertions;
  bool JoinsAutotiles;
  std::vector<int16_t> composedSlot_;  // per key (tile id and animation frame); -1 none
  std::vector<TComposedTile> composed_;
  std::array<uint16_t, 256> composedPalette_{};
  uint32_t composedPaletteGeneration_ = 0;
};

}  // namespace golvin
