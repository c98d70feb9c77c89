#include "media/vyr_chip_set_graphic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "data/game_folder.h"
#include "data/tile_id.h"
#include "data/vyr_chip_set.h"
#include "platform/exceptions.h"
#include "tests/media/tile_fixtures.h"
#include "tests/support/golden_image.h"
#include "tests/support/scoped_env.h"
#include "tests/support/sheet_fixtures.h"
#include "tests/support/test_paths.h"

namespace golvin {

void PrintTo(const TChipCell& cell, std::ostream* os) { *os << "(" << cell.X << ", " << cell.Y << ")"; }

namespace {

using Pieces = TQuarterPieces;

constexpr Color kGrey{96, 96, 96};

// A game folder holding the coded chip set picture as ChipSet/coded.png.
class ChipSetGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshTempDir("chip_set_graphic");
    config_.emplace("XDG_CONFIG_HOME", (dir_ / "config").string());
    GameFolder = dir_.string() + "/";
    test::WritePicture(dir_, "ChipSet", "coded", test::MakeCodedChipSet());
    record_.GraphicName = "coded";
  }
  void TearDown() override { GameFolder = savedGameFolder_; }

  void Show(TVyrChipSetGraphic& graphic, TNimbraBoard& board, const std::vector<int32_t>& ids, int32_t columns,
            int32_t left, int32_t top, int32_t counter, int32_t size = 16) {
    for (size_t i = 0; i < ids.size(); ++i) {
      const int32_t col = static_cast<int32_t>(i) % columns, row = static_cast<int32_t>(i) / columns;
      graphic.DrawTile(board, left + col * (size + 2), top + row * (size + 2), size, ids[i], counter);
    }
  }

  std::filesystem::path dir_;
  std::optional<test::ScopedEnv> config_;
  std::string savedGameFolder_ = GameFolder;
  TVyrChipSetItem record_;
};

std::vector<int32_t> Range(int32_t first, int32_t count, int32_t step = 1) {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < count; ++i) ids.push_back(first + i * step);
  return ids;
}

TEST(ChipSetPieces, AutotilePiecesOfChosenVariants) {
  struct Case {
    int32_t Variant;
    Pieces Expected;
  };
  const Case cases[] = {
      {0, {{{2, 4}, {3, 4}, {2, 5}, {3, 5}}}},   // no neighbour differs: the middle
      {47, {{{2, 4}, {3, 4}, {2, 5}, {3, 5}}}},  // drawn as variant 0
      {48, {{{2, 4}, {3, 4}, {2, 5}, {3, 5}}}},
      {49, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},  // the icon
      {1, {{{4, 0}, {3, 4}, {2, 5}, {3, 5}}}},   // top-left corner: inner corner piece
      {15, {{{4, 0}, {5, 0}, {4, 1}, {5, 1}}}},  // all four corners
      {16, {{{0, 4}, {1, 4}, {0, 5}, {1, 5}}}},  // left side
      {17, {{{0, 4}, {5, 0}, {0, 5}, {1, 5}}}},  // left side and the top-right corner
      {20, {{{2, 2}, {3, 2}, {2, 3}, {3, 3}}}},  // top side
      {24, {{{4, 4}, {5, 4}, {4, 5}, {5, 5}}}},  // right side
      {28, {{{2, 6}, {3, 6}, {2, 7}, {3, 7}}}},  // bottom side
      {32, {{{0, 4}, {5, 4}, {0, 5}, {5, 5}}}},  // left and right
      {33, {{{2, 2}, {3, 2}, {2, 7}, {3, 7}}}},  // top and bottom
      {34, {{{0, 2}, {1, 2}, {0, 3}, {1, 3}}}},  // left and top
      {35, {{{0, 2}, {1, 2}, {0, 3}, {5, 1}}}},  // left and top, bottom-right corner
      {42, {{{0, 2}, {5, 2}, {0, 3}, {5, 3}}}},  // all sides but the bottom
      {46, {{{0, 2}, {5, 2}, {0, 7}, {5, 7}}}},  // all differ
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TVyrChipSetGraphic::AutotilePieces(c.Variant), c.Expected) << "variant " << c.Variant;
  }
}

TEST(ChipSetPieces, WaterPiecesOfChosenIds) {
  struct Case {
    int32_t Id, Frame;
    Pieces Expected;
  };
  const Case cases[] = {
      {0, 0, {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}}},        // water A, nothing differs: full
      {1000, 0, {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}}},     // water B shares the full pieces
      {2000, 0, {{{0, 14}, {1, 14}, {0, 15}, {1, 15}}}},  // deep water has its own
      {46, 0, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},        // both sides of every quarter
      {1046, 0, {{{6, 0}, {7, 0}, {6, 1}, {7, 1}}}},      // water B's own edges
      {2046, 0, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},
      {1, 0, {{{0, 6}, {1, 8}, {0, 9}, {1, 9}}}},         // a corner only
      {16, 0, {{{0, 2}, {1, 8}, {0, 3}, {1, 9}}}},        // the left side: horizontal sides
      {20, 0, {{{0, 4}, {1, 4}, {0, 9}, {1, 9}}}},        // the top side: vertical sides
      {1020, 0, {{{6, 4}, {7, 4}, {0, 9}, {1, 9}}}},
      {47, 0, {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}}},
      {2048, 0, {{{0, 14}, {1, 14}, {0, 15}, {1, 15}}}},
      {49, 0, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},
      {1049, 0, {{{6, 0}, {7, 0}, {6, 1}, {7, 1}}}},
      {2049, 0, {{{0, 12}, {1, 12}, {0, 13}, {1, 13}}}},
      {750, 0, {{{0, 10}, {1, 10}, {0, 11}, {1, 11}}}},   // edge bits 15 on water A
      {1750, 0, {{{0, 10}, {1, 10}, {0, 11}, {1, 11}}}},  // and on water B: no shift by 6
      {2050, 0, {{{0, 12}, {1, 14}, {0, 15}, {1, 15}}}},  // deep water, top-left edge
      {2000 + 8 * 50 + 46, 0, {{{0, 0}, {1, 0}, {0, 1}, {1, 13}}}},  // bottom-right edge
      {0, 1, {{{2, 8}, {3, 8}, {2, 9}, {3, 9}}}},
      {1046, 2, {{{10, 0}, {11, 0}, {10, 1}, {11, 1}}}},
      {2750, 2, {{{4, 12}, {5, 12}, {4, 13}, {5, 13}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TVyrChipSetGraphic::WaterPieces(c.Id, c.Frame), c.Expected) << "id " << c.Id << " frame " << c.Frame;
  }
}

TEST(ChipSetPieces, WaterFrameOrders) {
  struct Case {
    int32_t Speed, Type;
    std::vector<int32_t> Counters, Frames;
  };
  const Case cases[] = {
      {0, 0, {0, 23, 24, 48, 72, 96}, {0, 0, 1, 2, 1, 0}},  // 0, 1, 2, 1 every 24 frames
      {0, 1, {0, 24, 48, 72, 96}, {0, 1, 2, 0, 1}},         // 0, 1, 2
      {1, 0, {0, 11, 12, 24, 36, 48}, {0, 0, 1, 2, 1, 0}},  // twice as fast
      {5, 3, {12, 24, 36}, {1, 2, 0}},
      {0, 0, {-24}, {1}},  // a negative counter stays inside the cycle
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < c.Counters.size(); ++i) {
      EXPECT_EQ(TVyrChipSetGraphic::WaterFrame(c.Counters[i], c.Speed, c.Type), c.Frames[i])
          << "speed " << c.Speed << " type " << c.Type << " counter " << c.Counters[i];
    }
  }
}

TEST(ChipSetPieces, AnimatedTileFrames) {
  // 0, 1, 2, 3 every 6 frames; a negative counter stays inside the cycle too.
  const int32_t counters[] = {0, 5, 6, 12, 18, 23, 24, -1, -6, -7};
  const int32_t frames[] = {0, 0, 1, 2, 3, 3, 0, 0, 3, 3};
  for (size_t i = 0; i < std::size(counters); ++i) {
    EXPECT_EQ(TVyrChipSetGraphic::AnimatedFrame(counters[i]), frames[i]) << "counter " << counters[i];
  }
}

// Every piece that any id chooses lies inside its area of the picture.
TEST(ChipSetPieces, EveryPieceLiesInsideItsArea) {
  for (int32_t id = 0; id < 3000; ++id) {
    for (int32_t frame = 0; frame < 3; ++frame) {
      for (const TChipCell& p : TVyrChipSetGraphic::WaterPieces(id, frame)) {
        ASSERT_TRUE(p.X >= 0 && p.X < 12 && p.Y >= 0 && p.Y < 16) << id;
        ASSERT_FALSE(p.X >= 6 && p.Y >= 8) << "an animated tile's piece for water " << id;
        if (id >= 2000) {
          ASSERT_TRUE(p.X < 6) << id;
        }
      }
    }
  }
  for (int32_t v = 0; v < 50; ++v) {
    for (const TChipCell& p : TVyrChipSetGraphic::AutotilePieces(v)) {
      ASSERT_TRUE(p.X >= 0 && p.X < 6 && p.Y >= 0 && p.Y < 8) << v;
    }
  }
}

TEST_F(ChipSetGraphicTest, ChipFlagsOfTheCodedPicture) {
  TVyrChipSetGraphic graphic;
  graphic.SetChipSet(&record_);
  EXPECT_TRUE(graphic.IsTileOpaque(0));
  EXPECT_TRUE(graphic.IsTileOpaque(2999));
  EXPECT_TRUE(graphic.IsTileOpaque(3000));
  EXPECT_TRUE(graphic.IsTileOpaque(4000));
  EXPECT_TRUE(graphic.IsTileOpaque(5000));
  EXPECT_FALSE(graphic.IsTileOpaque(5002));  // lower chip 20 has a hole
  EXPECT_FALSE(graphic.IsTileOpaque(5000 + 113 - 18));
  EXPECT_FALSE(graphic.IsTileOpaque(5143));
  EXPECT_FALSE(graphic.IsTileOpaque(-1));
  EXPECT_FALSE(graphic.IsTileOpaque(100000));
  // Ids that draw nothing cover nothing, though their chip index names an opaque lower chip.
  for (int32_t id : {3150, 3999, 4600, 4999}) {
    EXPECT_TRUE(graphic.Chips[ChipIndexOfTileID(id)].Opaque) << id;
    EXPECT_FALSE(graphic.IsTileOpaque(id)) << id;
  }
  EXPECT_FALSE(graphic.Chips[20].Empty);
  EXPECT_TRUE(graphic.Chips[113].Empty);
  EXPECT_TRUE(graphic.Chips[161].Empty);
  EXPECT_TRUE(graphic.UpperChips[0].Empty);
  EXPECT_FALSE(graphic.UpperChips[1].Empty);
  EXPECT_TRUE(graphic.UpperChips[143].Empty);
  for (int32_t k = 0; k < 18; ++k) EXPECT_EQ(graphic.JoinedAutotile(k), k < 6 ? 0 : -1) << k;
  EXPECT_EQ(graphic.JoinedAutotile(-1), -1);
  EXPECT_EQ(graphic.JoinedAutotile(18), -1);

  // A hole in a water frame or a deep-water piece makes all water see-through.
  IndexedBitmap holes = test::MakeCodedChipSet();
  holes.Pixels[static_cast<size_t>(60 * 480 + 90)] = 0;  // water B edge, frame 2
  test::WritePicture(dir_, "ChipSet", "holes", holes);
  graphic.LoadChipSet("holes");
  EXPECT_FALSE(graphic.IsTileOpaque(0));
  EXPECT_FALSE(graphic.IsTileOpaque(2000));
  EXPECT_TRUE(graphic.IsTileOpaque(3000));
}

TEST_F(ChipSetGraphicTest, JoinedAutotilesAreMarkedInThePicture) {
  // The cell right of a kind's icon repeats the icon of the kind it joins.
  auto copyCell = [](IndexedBitmap& b, TChipCell from, TChipCell to) {
    for (int32_t y = 0; y < 16; ++y) {
      std::memcpy(&b.Pixels[static_cast<size_t>((to.Y * 8 + y) * 480 + to.X * 8)],
                  &b.Pixels[static_cast<size_t>((from.Y * 8 + y) * 480 + from.X * 8)], 16);
    }
  };
  IndexedBitmap b = test::MakeCodedChipSet();
  copyCell(b, {0, 16}, {8, 24});    // kind 9 joins kind 6
  copyCell(b, {6, 16}, {8, 16});    // kind 7 joins itself
  copyCell(b, {12, 8}, {18, 8});    // kinds 12 and 13 have one icon...
  copyCell(b, {12, 8}, {14, 24});   // ...so kind 16 joins the first of them
  test::WritePicture(dir_, "ChipSet", "joined", b);
  record_.GraphicName = "joined";
  struct Case {
    const Edition& Which;
    std::vector<int32_t> Expected;  // kinds 6-17
  };
  const Case cases[] = {
      {NewerEdition(), {-1, 7, -1, 6, -1, -1, -1, -1, -1, -1, 12, -1}},
      {OlderEdition(), {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},  // no joined autotiles there
  };
  for (const Case& c : cases) {
    TVyrChipSetGraphic graphic(c.Which);
    graphic.SetChipSet(&record_);
    for (int32_t k = 6; k < 18; ++k) {
      EXPECT_EQ(graphic.JoinedAutotile(k), c.Expected[static_cast<size_t>(k - 6)]) << "kind " << k;
    }
  }
}

TEST_F(ChipSetGraphicTest, LoadingTheSameNameTwiceKeepsTheSheet) {
  TVyrChipSetGraphic graphic;
  graphic.SetChipSet(&record_);
  IndexedBitmap blank;
  blank.Width = 480;
  blank.Height = 256;
  blank.Pixels.assign(480 * 256, 0);
  test::WritePicture(dir_, "ChipSet", "coded", blank);
  graphic.SetChipSet(&record_);
  graphic.LoadChipSet("coded");
  EXPECT_TRUE(graphic.IsTileOpaque(5000));
  EXPECT_FALSE(graphic.Sheet.IsAreaEmpty(graphic.Sheet.BoundsRect()));
  // Another name loads; no record empties the picture.
  test::WritePicture(dir_, "ChipSet", "blank", blank);
  graphic.LoadChipSet("blank");
  EXPECT_FALSE(graphic.IsTileOpaque(5000));
  graphic.LoadChipSet("coded");
  EXPECT_TRUE(graphic.Sheet.IsAreaEmpty(graphic.Sheet.BoundsRect()));  // read anew: now blank
  graphic.SetChipSet(nullptr);
  EXPECT_EQ(graphic.FileName, "");
  EXPECT_TRUE(graphic.Chips[18].Empty);
}

TEST_F(ChipSetGraphicTest, AMissingPictureRaisesEveryTime) {
  TVyrChipSetGraphic graphic;
  graphic.SetChipSet(&record_);
  EXPECT_THROW(graphic.LoadChipSet("missing"), Exception);
  EXPECT_THROW(graphic.LoadChipSet("missing"), Exception);
  EXPECT_TRUE(graphic.Sheet.IsAreaEmpty(graphic.Sheet.BoundsRect()));
  EXPECT_TRUE(graphic.Chips[18].Empty);
  EXPECT_EQ(graphic.Sheet.Width, 480);
}

TEST_F(ChipSetGraphicTest, EmptyChipsOnTransparentAndOpaqueSheets) {
  TVyrChipSetGraphic graphic;
  graphic.SetChipSet(&record_);
  TNimbraBoard board;
  board.SetSize(16, 16);
  const int32_t emptyLower = 5000 + 113 - 18;
  for (const int32_t id : {emptyLower, 10000}) {
    board.FillRect({0, 0, 16, 16}, kGrey);
    const uint16_t grey = board.ScanLine(0)[0];
    graphic.SetTransparent(true);
    graphic.DrawTile(board, 0, 0, 16, id, 0);
    EXPECT_EQ(board.ScanLine(15)[15], grey) << id;
    graphic.SetTransparent(false);
    graphic.DrawTile(board, 0, 0, 16, id, 0);
    EXPECT_EQ(board.ScanLine(0)[0], graphic.Sheet.Palette565[0]) << id;
    EXPECT_EQ(board.ScanLine(15)[15], graphic.Sheet.Palette565[0]) << id;
  }
}

TEST_F(ChipSetGraphicTest, TranslucencyLevelsSetTheOpacity) {
  TVyrChipSetGraphic graphic;
  graphic.SetChipSet(&record_);
  const std::pair<int32_t, int32_t> cases[] = {{0, 255}, {1, 225}, {4, 135}, {7, 45}};
  for (const auto& [level, opacity] : cases) {
    graphic.SetTranslucency(level);
    EXPECT_EQ(graphic.Sheet.Opacity, opacity);
  }
  // Level 7 blends the chip at 45 over the board.
  TNimbraBoard board;
  board.SetSize(16, 16);
  board.FillRect({0, 0, 16, 16}, kGrey);
  const uint16_t under = board.ScanLine(0)[0];
  graphic.DrawTile(board, 0, 0, 16, 5000, 0);
  const uint16_t over = graphic.Sheet.Palette565[graphic.Sheet.ScanLine(0)[24 * 8]];
  auto channel = [&](int shift, int mask) {
    return ((over >> shift & mask) * 46 + (under >> shift & mask) * 211) >> 8;
  };
  EXPECT_EQ(board.ScanLine(0)[0], channel(11, 31) << 11 | channel(5, 63) << 5 | channel(0, 31));
}

TEST_F(ChipSetGraphicTest, IdsWithoutAPicture) {
  // Ids past the animated tiles and past the autotiles, and ids above 19999, draw nothing in
  // both editions; the newer edition refuses negative ids, lower ids from 5144 and a missing
  // chip set record, which the older edition draws as nothing.
  struct Case {
    int32_t Id;
    bool NewerRaises;
  };
  const Case cases[] = {{3150, false}, {3999, false}, {4600, false}, {4999, false}, {20000, false},
                        {65535, false}, {-1, true},   {5144, true},  {9999, true}};
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    TVyrChipSetGraphic graphic(*edition);
    graphic.SetChipSet(&record_);
    TNimbraBoard board;
    board.SetSize(16, 16);
    for (const Case& c : cases) {
      board.FillRect({0, 0, 16, 16}, kGrey);
      const TNimbraBoard before = board;
      if (c.NewerRaises && !edition->IsOlder()) {
        EXPECT_THROW(graphic.DrawTile(board, 0, 0, 16, c.Id, 0), EAssertionFailed) << c.Id;
      } else {
        graphic.DrawTile(board, 0, 0, 16, c.Id, 0);
      }
      EXPECT_EQ(std::memcmp(board.Bits(), before.Bits(), 16 * 16 * 2), 0) << c.Id;
    }
    if (edition->IsOlder()) {
      EXPECT_FALSE(graphic.IsTileOpaque(5144));
      EXPECT_FALSE(graphic.IsTileOpaque(10000));
    } else {
      EXPECT_THROW(graphic.IsTileOpaque(5144), EAssertionFailed);
      EXPECT_THROW(graphic.IsTileOpaque(99999), EAssertionFailed);
    }
    graphic.SetChipSet(nullptr);
    if (edition->IsOlder()) {
      graphic.DrawTile(board, 0, 0, 16, 5000, 0);
    } else {
      EXPECT_THROW(graphic.DrawTile(board, 0, 0, 16, 5000, 0), EAssertionFailed);
    }
  }
}

// Map files store 16-bit ids: every one of them draws inside the tile's square or raises the
// newer edition's assertion (lower ids 5144-9999 only), at every animation step.
TEST_F(ChipSetGraphicTest, EveryStoredIdDrawsInsideItsSquare) {
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    TVyrChipSetGraphic graphic(*edition);
    graphic.SetChipSet(&record_);
    TNimbraBoard board;
    board.SetSize(20, 20);
    board.FillRect({0, 0, 20, 20}, kGrey);
    const uint16_t grey = board.ScanLine(0)[0];
    for (int32_t id = 0; id <= 65535; ++id) {
      const bool refused = id >= 5144 && id <= 9999 && !edition->IsOlder();
      try {
        graphic.DrawTile(board, 2, 2, 16, id, id * 7);
        ASSERT_FALSE(refused) << id;
      } catch (const EAssertionFailed&) {
        ASSERT_TRUE(refused) << id;
      }
    }
    for (int32_t i = 0; i < 20; ++i) {
      for (const int32_t edge : {0, 1, 18, 19}) {
        ASSERT_EQ(board.ScanLine(i)[edge], grey);
        ASSERT_EQ(board.ScanLine(edge)[i], grey);
      }
    }
  }
}

// Drawing the four quarters one by one gives the same picture as the single draw that DrawTile
// makes of four contiguous pieces, at every size and also where the tile is cut by the board.
TEST_F(ChipSetGraphicTest, BlockCollapseDrawsTheSamePictureAsEveryPiece) {
  TVyrChipSetGraphic graphic;
  graphic.SetChipSet(&record_);
  graphic.SetTransparent(true);
  TNimbraBoard start, drawn, pieces;
  start.SetSize(48, 40);
  test::FillTestBoard(start);
  drawn.SetSize(48, 40);
  pieces.SetSize(48, 40);
  constexpr size_t kBytes = 48 * 40 * 2;
  struct Place {
    int32_t X, Y, Size;
  };
  const Place places[] = {{3, 2, 16}, {-7, 30, 32}, {40, 3, 13}, {1, 1, 7}, {20, -9, 17}};
  int32_t collapsed = 0;
  auto check = [&](int32_t id, int32_t counter, TChipCell cell, const Pieces& p) {
    for (const Place& place : places) {
      std::memcpy(drawn.Bits(), start.Bits(), kBytes);
      std::memcpy(pieces.Bits(), start.Bits(), kBytes);
      graphic.DrawTile(drawn, place.X, place.Y, place.Size, id, counter);
      const int32_t half = place.Size / 2;
      for (int32_t q = 0; q < 4; ++q) {
        const int32_t x = place.X + (q & 1) * half, y = place.Y + (q >> 1) * half;
        const int32_t sx = (cell.X + p[q].X) * 8, sy = (cell.Y + p[q].Y) * 8;
        pieces.StretchDraw({x, y, x + half, y + half}, graphic.Sheet, {sx, sy, sx + 8, sy + 8});
      }
      ASSERT_EQ(std::memcmp(drawn.Bits(), pieces.Bits(), kBytes), 0)
          << "id " << id << " counter " << counter << " at " << place.X << "," << place.Y << " size " << place.Size;
    }
    collapsed += p[1] == TChipCell{p[0].X + 1, p[0].Y} && p[2] == TChipCell{p[0].X, p[0].Y + 1} &&
                 p[3] == TChipCell{p[0].X + 1, p[0].Y + 1};
  };
  // Every water id at each of its frames; every autotile id.
  for (int32_t id = 0; id < 3000; ++id) {
    for (const int32_t counter : {0, 24, 48}) {
      check(id, counter, {0, 0}, TVyrChipSetGraphic::WaterPieces(id, counter / 24));
    }
  }
  for (int32_t id = 4000; id < 4600; ++id) {
    check(id, 0, graphic.Chips[(id - 4000) / 50 + 6].Cell, TVyrChipSetGraphic::AutotilePieces(id % 50));
  }
  EXPECT_GT(collapsed, 100);  // the collapsed case is among those compared
}

TEST_F(ChipSetGraphicTest, GoldenAutotileVariants) {
  TVyrChipSetGraphic graphic;
  graphic.SetChipSet(&record_);
  TNimbraBoard board;
  board.SetSize(10 * 18 + 2, 5 * 18 + 2);
  board.FillRect({0, 0, board.Width(), board.Height()}, kGrey);
  Show(graphic, board, Range(4000, 50), 10, 2, 2, 0);
  EXPECT_TRUE(test::MatchesGolden(board, "media/tiles/autotile_variants"));

  // Every kind at variants 0, 46 and 49 (its middle, its corners and its icon).
  board.SetSize(12 * 18 + 2, 3 * 18 + 2);
  board.FillRect({0, 0, board.Width(), board.Height()}, kGrey);
  std::vector<int32_t> kinds;
  for (const int32_t v : {0, 46, 49}) {
    for (int32_t k = 0; k < 12; ++k) kinds.push_back(4000 + k * 50 + v);
  }
  Show(graphic, board, kinds, 12, 2, 2, 0);
  EXPECT_TRUE(test::MatchesGolden(board, "media/tiles/autotile_kinds"));
}

TEST_F(ChipSetGraphicTest, GoldenWaterAtEveryFrame) {
  struct Case {
    int32_t Kind;
    const char* Name;
  };
  const Case cases[] = {{0, "media/tiles/water_a"}, {1, "media/tiles/water_b"}, {2, "media/tiles/deep_water"}};
  TVyrChipSetGraphic graphic;
  graphic.SetChipSet(&record_);
  for (const Case& c : cases) {
    TNimbraBoard board;
    board.SetSize(3 * 184 + 2, 5 * 18 + 4 + 2 * 18 + 2);
    board.FillRect({0, 0, board.Width(), board.Height()}, kGrey);
    for (int32_t frame = 0; frame < 3; ++frame) {
      Show(graphic, board, Range(c.Kind * 1000, 50), 10, 2 + frame * 184, 2, frame * 24);
    }
    // The sixteen deep-water edge patterns on the middle and on the all-sides variant.
    Show(graphic, board, Range(c.Kind * 1000, 16, 50), 16, 2, 5 * 18 + 4, 0);
    Show(graphic, board, Range(c.Kind * 1000 + 46, 16, 50), 16, 2, 6 * 18 + 4, 0);
    EXPECT_TRUE(test::MatchesGolden(board, c.Name));
  }
}

TEST_F(ChipSetGraphicTest, WaterFramesFollowTheChipSetsAnimationSettings) {
  // With the default settings the fourth step shows frame 1, with type non-zero frame 0; speed
  // non-zero reaches each step in half the time.
  struct Case {
    int32_t Speed, Type, Counter, Frame;
  };
  const Case cases[] = {{0, 0, 72, 1}, {0, 1, 72, 0}, {1, 0, 36, 1}, {1, 1, 36, 0}, {0, 0, 48, 2}};
  TVyrChipSetGraphic graphic;
  TNimbraBoard drawn, expected;
  drawn.SetSize(16, 16);
  expected.SetSize(16, 16);
  for (const Case& c : cases) {
    record_.AnimationSpeed = c.Speed;
    record_.AnimationCycle = c.Type;
    graphic.SetChipSet(&record_);
    graphic.DrawTile(drawn, 0, 0, 16, 0, c.Counter);
    expected.Draw(0, 0, graphic.Sheet, {c.Frame * 16, 64, c.Frame * 16 + 16, 80});
    EXPECT_EQ(std::memcmp(drawn.Bits(), expected.Bits(), 16 * 16 * 2), 0) << c.Counter;
  }
}

TEST_F(ChipSetGraphicTest, GoldenAnimatedTilesAndChips) {
  TVyrChipSetGraphic graphic;
  graphic.SetChipSet(&record_);
  TNimbraBoard board;
  board.SetSize(4 * 18 + 4, 3 * 18 + 4);
  board.FillRect({0, 0, board.Width(), board.Height()}, kGrey);
  for (int32_t kind = 0; kind < 3; ++kind) {
    for (int32_t frame = 0; frame < 4; ++frame) {
      graphic.DrawTile(board, 2 + frame * 18, 2 + kind * 18, 16, 3000 + kind * 50 + frame % 2 * 10, frame * 6 + 5);
    }
  }
  EXPECT_TRUE(test::MatchesGolden(board, "media/tiles/animated"));

  // Left: the 144 lower chips on an opaque sheet (empty ones show colour 0). Right: each upper
  // chip on a transparent sheet over lower chip 18.
  board.SetSize(2 * 12 * 18 + 8, 12 * 18 + 4);
  board.FillRect({0, 0, board.Width(), board.Height()}, kGrey);
  Show(graphic, board, Range(5000, 144), 12, 2, 2, 0);
  graphic.SetTransparent(true);
  std::vector<int32_t> lower(144, 5000);
  Show(graphic, board, lower, 12, 12 * 18 + 6, 2, 0);
  Show(graphic, board, Range(10000, 144), 12, 12 * 18 + 6, 2, 0);
  EXPECT_TRUE(test::MatchesGolden(board, "media/tiles/chips"));
}

TEST_F(ChipSetGraphicTest, UpperIdsAreClampedToTheLastChip) {
  TVyrChipSetGraphic graphic;
  graphic.SetChipSet(&record_);
  IndexedBitmap b = test::MakeCodedChipSet();
  b.Pixels[static_cast<size_t>(30 * 8 * 480 + 58 * 8)] = 9;  // upper chip 143 is no longer empty
  test::WritePicture(dir_, "ChipSet", "upper", b);
  graphic.LoadChipSet("upper");
  TNimbraBoard a, c;
  a.SetSize(16, 16);
  c.SetSize(16, 16);
  for (const int32_t id : {10144, 15000, 19999}) {
    a.Clear();
    c.Clear();
    graphic.DrawTile(a, 0, 0, 16, id, 0);
    graphic.DrawTile(c, 0, 0, 16, 10143, 0);
    EXPECT_EQ(std::memcmp(a.Bits(), c.Bits(), 16 * 16 * 2), 0) << id;
  }
  EXPECT_EQ(a.ScanLine(0)[0], graphic.Sheet.Palette565[9]);
}

// A tile at its natural size is drawn as its pieces are: each 8 x 8 quarter (or the whole 16 x 16
// cell) copied by the board's own draw from where the pieces name it, here against that draw made
// piece by piece. Cut at the board's edges, transparent, translucent, brightened, and again after
// the picture's pixels and colours were written directly between draws.
TEST_F(ChipSetGraphicTest, TilesAtNaturalSizeDrawAsTheirPieces) {
  TVyrChipSetGraphic graphic;
  graphic.SetChipSet(&record_);
  auto pieceByPiece = [&](TNimbraBoard& board, int32_t x, int32_t y, int32_t id, int32_t counter) {
    TNimbraSheet& sheet = graphic.Sheet;
    auto cellRect = [](TChipCell c, int32_t units) { return Rect{c.X * 8, c.Y * 8, (c.X + units) * 8, (c.Y + units) * 8}; };
    auto quarters = [&](TChipCell cell, const TQuarterPieces& p) {
      for (int32_t q = 0; q < 4; ++q) {
        const int32_t px = x + (q & 1) * 8, py = y + (q >> 1) * 8;
        board.StretchDraw({px, py, px + 8, py + 8}, sheet, cellRect({cell.X + p[q].X, cell.Y + p[q].Y}, 1));
      }
    };
    if (id < 3000) {
      quarters({0, 0}, TVyrChipSetGraphic::WaterPieces(
                           id, TVyrChipSetGraphic::WaterFrame(counter, record_.AnimationSpeed, record_.AnimationCycle)));
    } else if (id < 4000) {
      TChipCell cell = graphic.Chips[(id - 3000) / 50 + 3].Cell;
      cell.Y += 2 * TVyrChipSetGraphic::AnimatedFrame(counter);
      board.StretchDraw({x, y, x + 16, y + 16}, sheet, cellRect(cell, 2));
    } else if (id < 5000) {
      quarters(graphic.Chips[(id - 4000) / 50 + 6].Cell, TVyrChipSetGraphic::AutotilePieces(id % 50));
    } else if (id < 10000) {
      // Chips found empty when the picture was read are skipped when transparent.
      const auto& chip = graphic.Chips[id - 4982];
      if (!(chip.Empty && sheet.Transparent)) board.StretchDraw({x, y, x + 16, y + 16}, sheet, cellRect(chip.Cell, 2));
    } else {
      const auto& chip = graphic.UpperChips[id - 10000];
      if (!(chip.Empty && sheet.Transparent)) board.StretchDraw({x, y, x + 16, y + 16}, sheet, cellRect(chip.Cell, 2));
    }
  };
  // Water of each kind with edges and corners, an animated tile, autotiles, plain and upper chips.
  const std::vector<int32_t> ids = {0, 17, 46, 47, 49, 1033, 2000, 2111, 2949, 3050, 4000, 4047, 4113, 4599,
                                    5000, 5017, 5143, 10001, 10077, 10143};
  // Inside, cut on every side, and wholly off the board.
  const std::vector<std::pair<int32_t, int32_t>> places = {{3, 4}, {-5, -7}, {52, 30}, {-9, 33}, {70, -16}};
  struct Mode {
    bool transparent;
    int32_t translucency, brightness;
  };
  for (const Mode& mode : {Mode{true, 0, 100}, Mode{false, 0, 100}, Mode{true, 3, 100}, Mode{true, 0, 150}}) {
    graphic.SetTransparent(mode.transparent);
    graphic.SetTranslucency(mode.translucency);
    for (int32_t step = 0; step < 3; ++step) {
      SCOPED_TRACE(testing::Message() << "transparent " << mode.transparent << ", translucency "
                                      << mode.translucency << ", brightness " << mode.brightness << ", step " << step);
      if (step == 1) {
        // Written directly: no call tells anything about it.
        for (int32_t i = 0; i < 480 * 256; i += 37) graphic.Sheet.Pixels[static_cast<size_t>(i)] ^= 0x21;
      }
      if (step == 2) graphic.Sheet.ColorA.SetTone(140, 90, 100, 50, true);
      for (int32_t counter : {0, 13, 40}) {
        for (int32_t id : ids) {
          TNimbraBoard drawn = test::MakeTestBoard(64, 48), expected = test::MakeTestBoard(64, 48);
          drawn.Brightness = expected.Brightness = mode.brightness;
          for (const auto& [x, y] : places) {
            graphic.DrawTile(drawn, x, y, 16, id, counter);
            pieceByPiece(expected, x, y, id, counter);
          }
          ASSERT_EQ(std::memcmp(drawn.Bits(), expected.Bits(), 64 * 48 * 2), 0) << "id " << id << ", counter " << counter;
        }
      }
    }
    graphic.Sheet.ColorA.Reset(true);
  }
}

}  // namespace
}  // namespace golvin
