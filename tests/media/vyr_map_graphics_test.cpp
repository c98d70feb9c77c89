/*
 * Checks what a map load leaves behind once the graphics loader is installed: the chip-set
 * graphic, the joined autotiles and the character sheet cache. The fixture builds a small game
 * folder on disk, saves a map into it and points the global game folder and chip-set database at
 * its own data. Each test then works through those globals, so TearDown must put them back.
 */
#include "media/vyr_map_graphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "data/game_folder.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_map.h"
#include "tests/media/tile_fixtures.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

// A map file whose events show two character sheets (one of them twice, in other letter case),
// on a chip set whose picture joins autotile kind 9 to kind 6.
class MapGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshTempDir("map_graphics");
    config_.emplace("XDG_CONFIG_HOME", (dir_ / "config").string());
    GameFolder = dir_.string() + "/";
    IndexedBitmap chips = test::MakeCodedChipSet();
    // Kind 6's icon at (0, 128) repeated right of kind 9's icon at (48, 192).
    for (int32_t y = 0; y < 16; ++y) {
      // A row is 480 bytes, so x = 64 is 48 + 16, the column just after kind 9's icon. For y = 0,
      // bytes 61440 to 61455 go to 92224.
      std::memcpy(&chips.Pixels[static_cast<size_t>((192 + y) * 480 + 64)],
                  &chips.Pixels[static_cast<size_t>((128 + y) * 480)], 16);
    }
    test::WritePicture(dir_, "ChipSet", "coded", chips);
    test::WritePicture(dir_, "CharSet", "Hero", test::MakeCodedCharSet());
    test::WritePicture(dir_, "CharSet", "Other", test::MakeCodedCharSet());
    chipSets_.Add().GraphicName = "coded";
    savedChipSets_ = DbChipSets;
    DbChipSets = &chipSets_;

    TVyrMap map;
    map.ChipSetID = 1;
    // The empty name must give no sheet, and "hero" must fold into "Hero". "OTHER" has to find the
    // picture written as "Other".
    for (const char* name : {"Hero", "", "OTHER", "hero"}) map.Events.Add().Pages.GetItem(0)->GraphicName = name;
    map.SaveToFile(dir_.string() + "/Map0001.vmu");
    InstallMapGraphicsLoader();
  }
  void TearDown() override {
    // These globals must stop pointing into the fixture before its members are destroyed.
    SetMapGraphicsLoader(nullptr);
    DbChipSets = savedChipSets_;
    GameFolder = savedGameFolder_;
  }

  std::filesystem::path dir_;
  std::optional<test::ScopedEnv> config_;
  // Taken when the fixture is constructed, before SetUp overwrites the global.
  std::string savedGameFolder_ = GameFolder;
  TVyrChipSet chipSets_;
  TVyrChipSet* savedChipSets_ = nullptr;
};

TEST_F(MapGraphicsTest, AMapLoadFillsItsChipSetGraphicAndCharacterCache) {
  TVyrMap map;
  map.LoadFromFile(dir_.string() + "/Map0001.vmu");
  TVyrChipSetGraphic& chips = ChipSetGraphicOf(map);
  EXPECT_EQ(chips.ChipSet, &chipSets_.ItemByID(1));
  EXPECT_EQ(chips.FileName, "coded");
  EXPECT_TRUE(chips.IsTileOpaque(5000));
  TJoinedAutotiles expected = DefaultJoinedAutotiles();
  expected[9] = 6;
  EXPECT_EQ(MapGraphicsLoader().JoinedAutotiles(map), expected);

  TVyrCharSetGraphic& sheets = CharSetGraphicOf(map);
  // The first spelling met in the map is the one kept.
  EXPECT_EQ(sheets.Names, (std::vector<std::string>{"Hero", "OTHER"}));
  EXPECT_EQ(sheets.Marks, (std::vector<bool>{true, true}));
  // The same objects on the next load.
  map.LoadFromFile(dir_.string() + "/Map0001.vmu");
  EXPECT_EQ(&CharSetGraphicOf(map), &sheets);
  EXPECT_EQ(sheets.Count(), 2);
}

TEST_F(MapGraphicsTest, WithoutGraphicsTheJoinsAreTheDefault) {
  const TVyrMap map;
  EXPECT_EQ(MapGraphicsLoader().JoinedAutotiles(map), DefaultJoinedAutotiles());
}

}  // namespace
}  // namespace golvin
