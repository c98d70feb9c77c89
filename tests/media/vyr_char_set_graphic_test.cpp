/*
 * Checks a cache of character sheets from two sides: its bookkeeping of names, sheets and marks,
 * and the pixels it draws onto a board. The bookkeeping tests fill the cache's parallel lists by
 * hand or load pictures from a temporary game folder. The drawing tests load one picture, set the
 * cache's effect fields, call DrawCharacter, and then compare the board with a golden image,
 * another board or values worked out per pixel. The fixture redirects the global GameFolder for
 * each test and puts it back afterwards.
 */
#include "media/vyr_char_set_graphic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "data/game_folder.h"
#include "platform/exceptions.h"
#include "tests/media/tile_fixtures.h"
#include "tests/support/golden_image.h"
#include "tests/support/scoped_env.h"
#include "tests/support/sheet_fixtures.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

// A game folder with the coded character picture as CharSet/Hero.png.
class CharSetGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshTempDir("char_set_graphic");
    // The config directory also moves under the temporary folder, so dir_ has to be set first.
    config_.emplace("XDG_CONFIG_HOME", (dir_ / "config").string());
    GameFolder = dir_.string() + "/";
    test::WritePicture(dir_, "CharSet", "Hero", test::MakeCodedCharSet());
  }
  void TearDown() override { GameFolder = savedGameFolder_; }

  // A checked board, so that half opacity and transparency show.
  static void Checker(TNimbraBoard& board) {
    for (int32_t y = 0; y < board.Height(); ++y) {
      for (int32_t x = 0; x < board.Width(); ++x) board.ScanLine(y)[x] = (x / 4 + y / 4) % 2 ? 0x39E7 : 0x7BEF;
    }
  }

  std::filesystem::path dir_;
  std::optional<test::ScopedEnv> config_;
  // Initialised when the fixture is constructed, before SetUp overwrites the global, so TearDown
  // restores the value from before the test.
  std::string savedGameFolder_ = GameFolder;
};

// Entries named "0".."n-1" with blank sheets; marked at the given positions.
void FillCache(TVyrCharSetGraphic& cache, int32_t count, const std::vector<int32_t>& marked) {
  // Names, Sheets and Marks are parallel: entry i is described by index i in all three, so every
  // push here is done three times.
  cache.Clear();
  for (int32_t i = 0; i < count; ++i) {
    cache.Names.push_back(std::to_string(i));
    cache.Sheets.push_back(std::make_unique<TNimbraSheet>());
    cache.Marks.push_back(false);
  }
  for (const int32_t m : marked) cache.Marks[static_cast<size_t>(m)] = true;
}

TEST(CharSetCache, TrimDropsUnmarkedSheetsWhileTwentyRemain) {
  struct Case {
    int32_t Count;
    std::vector<int32_t> Marked;
    std::vector<std::string> Dropped;
  };
  const Case cases[] = {
      // Only the third marked: the first, second and fourth to seventh go; 19 stay.
      {25, {2}, {"0", "1", "3", "4", "5", "6"}},
      {19, {}, {}},
      {20, {}, {"0"}},
      {21, {0, 1}, {"2", "3"}},
      {30, {}, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      // The last entry is never looked at, marked or not.
      {22, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {}},
      {1, {}, {}},
      {0, {}, {}},
  };
  for (const Case& c : cases) {
    TVyrCharSetGraphic cache;
    FillCache(cache, c.Count, c.Marked);
    std::vector<std::string> expected;
    for (int32_t i = 0; i < c.Count; ++i) {
      const std::string name = std::to_string(i);
      // Survivors keep their order. With 25 entries and only "2" marked, six go and "2", "7" to
      // "24" remain, which is 19.
      if (std::find(c.Dropped.begin(), c.Dropped.end(), name) == c.Dropped.end()) expected.push_back(name);
    }
    cache.Trim();
    EXPECT_EQ(cache.Names, expected) << c.Count << " entries";
    // Both sizes are asserted before the loop below indexes the lists.
    ASSERT_EQ(cache.Sheets.size(), expected.size());
    ASSERT_EQ(cache.Marks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      // A name is the entry's original position, so it still finds the right mark after earlier
      // entries have gone. Marks that did not move along with their names would fail here.
      const bool wasMarked = std::find(c.Marked.begin(), c.Marked.end(), std::stoi(expected[i])) != c.Marked.end();
      EXPECT_EQ(cache.Marks[i], wasMarked) << "entry " << expected[i];
    }
  }
}

TEST(CharSetCache, NamesCompareWithoutLetterCase) {
  TVyrCharSetGraphic cache;
  FillCache(cache, 0, {});
  // The literals are split because a hex escape takes in every hex digit that follows, and "a" is
  // one.
  for (const char* name : {"Hero", "\x83" "a", "\x83" "A", "ab\x82" "a"}) {
    cache.Names.push_back(name);
    cache.Sheets.push_back(std::make_unique<TNimbraSheet>());
    cache.Marks.push_back(false);
  }
  struct Case {
    const char* Name;
    int32_t Position;
  };
  // Only letters standing alone are folded. "AB" matches "ab", but the byte after \x82 has to
  // match exactly, so the same name ending in "A" gives -1.
  const Case cases[] = {
      {"Hero", 0}, {"HERO", 0}, {"hERo", 0}, {"Her", -1}, {"Heroes", -1},
      {"\x83" "a", 1}, {"\x83" "A", 2},  // second bytes of two different characters
      {"AB\x82" "a", 3}, {"AB\x82" "A", -1}, {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(cache.IndexOf(c.Name), c.Position) << c.Name;
}

TEST_F(CharSetGraphicTest, LoadCachesByNameAndMarks) {
  test::WritePicture(dir_, "CharSet", "Other", test::MakeCodedCharSet());
  TVyrCharSetGraphic cache;
  EXPECT_EQ(cache.Load("Hero"), 0);
  EXPECT_EQ(cache.Load("Other", true), 1);
  cache.UnmarkAll();
  EXPECT_EQ(cache.Load("hero"), 0);  // the same entry in other letter case
  EXPECT_EQ(cache.Count(), 2);
  // UnmarkAll cleared both marks, so the one that is set comes from the second load of the first
  // entry.
  EXPECT_EQ(cache.Marks, (std::vector<bool>{true, false}));
  ASSERT_NE(cache.GetSheet(0), nullptr);
  EXPECT_EQ(cache.GetSheet(0)->Width, 288);
  EXPECT_EQ(cache.GetSheet(0)->Height, 256);
  EXPECT_FALSE(cache.GetSheet(0)->IsAreaEmpty({24, 0, 48, 32}));
  EXPECT_EQ(cache.GetSheet(2), nullptr);
  EXPECT_EQ(cache.GetSheet(-1), nullptr);

  // A picture that cannot be loaded raises and leaves no entry behind.
  EXPECT_THROW(cache.Load("Missing"), Exception);
  // Asked twice because an entry left by the first failure would be found by name, and the second
  // call would then return a position instead of raising.
  EXPECT_THROW(cache.Load("Missing"), Exception);
  EXPECT_EQ(cache.Count(), 2);

  // The three effect fields get non-default values first, so that the checks after Clear can tell
  // a reset from an untouched field.
  cache.Transparent = true;
  cache.Translucency = 3;
  cache.Greyscale = true;
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_TRUE(cache.Marks.empty());
  EXPECT_FALSE(cache.Transparent);
  EXPECT_EQ(cache.Translucency, 0);
  EXPECT_FALSE(cache.Greyscale);
}

TEST_F(CharSetGraphicTest, CellsAndBushDepths) {
  TVyrCharSetGraphic cache;
  const int32_t hero = cache.Load("Hero");
  cache.Transparent = true;
  TNimbraBoard board;
  // Rows: bush depth 0-3 of character 5 at every facing and pose 0-3; then every character.
  board.SetSize(16 * 26 + 2, 5 * 34 + 2);
  Checker(board);
  for (int32_t depth = 0; depth < 4; ++depth) {
    for (int32_t facing = 0; facing < 4; ++facing) {
      for (int32_t pose = 0; pose < 4; ++pose) {
        const int32_t col = facing * 4 + pose;
        // The position given is the bottom centre of a 24 x 32 cell, hence +12 and +32. Facing 1
        // with pose 2 is column 6: the anchor is at x 170 and the cell starts at 158, leaving 2
        // pixels between cells.
        cache.DrawCharacter(board, 2 + col * 26 + 12, 2 + depth * 34 + 32, hero, 5, facing, pose, depth);
      }
    }
  }
  for (int32_t c = 0; c < 8; ++c) cache.DrawCharacter(board, 2 + c * 26 + 12, 2 + 4 * 34 + 32, hero, c, 2, 1, 0);
  EXPECT_TRUE(test::MatchesGolden(board, "media/characters/cells"));
}

TEST_F(CharSetGraphicTest, GreyscaleTranslucencyAndOpaqueSheets) {
  TVyrCharSetGraphic cache;
  const int32_t hero = cache.Load("Hero");
  TNimbraBoard board;
  board.SetSize(8 * 26 + 2, 36);
  Checker(board);
  struct Case {
    bool Transparent, Greyscale;
    int32_t Translucency, Depth;
  };
  // The last case repeats the first, so an effect left on the shared sheet by the draws between
  // them would show in the golden image.
  const Case cases[] = {{true, false, 0, 0}, {true, true, 0, 0}, {true, true, 0, 2}, {true, false, 3, 0},
                        {true, false, 7, 1}, {false, false, 0, 0}, {false, true, 5, 3}, {true, false, 0, 0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    cache.Transparent = c.Transparent;
    cache.Greyscale = c.Greyscale;
    cache.Translucency = c.Translucency;
    cache.DrawCharacter(board, 2 + static_cast<int32_t>(i) * 26 + 12, 34, hero, 0, 2, 0, c.Depth);
  }
  EXPECT_TRUE(test::MatchesGolden(board, "media/characters/effects"));
  // Greyscale is the sheet's first colour control; the second stays free for the screen's tint.
  cache.Greyscale = true;
  cache.DrawCharacter(board, 20, 34, hero, 0, 0, 0, 0);
  EXPECT_EQ(cache.GetSheet(hero)->ColorA.Saturation, 0);
  EXPECT_EQ(cache.GetSheet(hero)->ColorB.Saturation, 100);
  cache.Greyscale = false;
  // The same sheet is drawn again with the flag off, so this draw has to put the saturation back
  // to 100.
  cache.DrawCharacter(board, 20, 34, hero, 0, 0, 0, 0);
  EXPECT_EQ(cache.GetSheet(hero)->ColorA.Saturation, 100);
}

TEST_F(CharSetGraphicTest, PoseThreeDrawsPoseOne) {
  TVyrCharSetGraphic cache;
  const int32_t hero = cache.Load("Hero");
  TNimbraBoard one, three;
  one.SetSize(40, 40);
  three.SetSize(40, 40);
  for (int32_t facing = 0; facing < 4; ++facing) {
    cache.DrawCharacter(one, 20, 36, hero, 6, facing, 1, 1);
    cache.DrawCharacter(three, 20, 36, hero, 6, facing, 3, 1);
    // Neither board is cleared between facings. Both receive the same sequence of draws, so
    // whatever remains from the previous facing is equal too. The size is 2 bytes per pixel.
    EXPECT_EQ(std::memcmp(one.Bits(), three.Bits(), 40 * 40 * 2), 0) << facing;
  }
}

TEST_F(CharSetGraphicTest, BushDepthTwoDrawsTheLowerHalfAtHalfOpacity) {
  TVyrCharSetGraphic cache;
  const int32_t hero = cache.Load("Hero");
  TNimbraBoard board;
  board.SetSize(24, 32);
  test::FillTestBoard(board);
  const TNimbraBoard under = board;
  // The board is exactly one cell in size and the anchor puts that cell at 0, 0. Character 0 at
  // facing 0 and pose 0 is the sheet's top-left cell, so board and sheet share coordinates below.
  cache.DrawCharacter(board, 12, 32, hero, 0, 0, 0, 2);
  const TNimbraSheet& sheet = *cache.GetSheet(hero);
  auto blend = [](uint16_t over, uint16_t below, int32_t opacity) {
    // The weights add up to 257, not 256, so that the truncating shift keeps full values: at
    // opacity 127 they are 128 and 129, and 31 over 31 gives 7967 >> 8 = 31, while 31 over 0 gives
    // 15.
    const int32_t a = opacity + 1, b = 256 - opacity;
    auto ch = [&](int shift, int mask) { return ((over >> shift & mask) * a + (below >> shift & mask) * b) >> 8; };
    return static_cast<uint16_t>(ch(11, 31) << 11 | ch(5, 63) << 5 | ch(0, 31));
  };
  for (int32_t y = 0; y < 32; ++y) {
    for (int32_t x = 0; x < 24; ++x) {
      // Sheet pixels are palette indices, and Palette565 turns them into the board's 16-bit
      // colours.
      const uint16_t over = sheet.Palette565[sheet.ScanLine(y)[x]];
      const uint16_t expected = y < 16 ? over : blend(over, under.ScanLine(y)[x], 127);
      ASSERT_EQ(board.ScanLine(y)[x], expected) << x << "," << y;
    }
  }
}

TEST_F(CharSetGraphicTest, NothingIsDrawnForOtherDepthsAndUnknownSheets) {
  TVyrCharSetGraphic cache;
  const int32_t hero = cache.Load("Hero");
  TNimbraBoard board;
  board.SetSize(40, 40);
  test::FillTestBoard(board);
  const TNimbraBoard before = board;
  // Each row has one value out of range: depths run from 0 to 3, characters from 0 to 7, and the
  // only loaded sheet is at position 0.
  const struct {
    int32_t Sheet, Character, Depth;
  } cases[] = {{hero, 0, 4}, {hero, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {hero, 8, 0}, {hero, 100, 0}};
  for (const auto& c : cases) {
    cache.DrawCharacter(board, 20, 36, c.Sheet, c.Character, 2, 1, c.Depth);
    // The board is not restored between cases, so a stray draw makes the later cases fail as well;
    // the first one reported is the cause.
    EXPECT_EQ(std::memcmp(board.Bits(), before.Bits(), 40 * 40 * 2), 0)
        << "sheet " << c.Sheet << " character " << c.Character << " depth " << c.Depth;
  }
}

}  // namespace
}  // namespace golvin
