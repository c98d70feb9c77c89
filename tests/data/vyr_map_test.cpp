// The map file: its chunks and their quirks, sizes a map cannot have, loading through the game
// folder with the chip set and the character sheets, and the temporary-file clean-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/chunk_json.h"
#include "data/game_folder.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_data_base.h"
#include "data/vyr_map.h"
#include "platform/exceptions.h"
#include "tests/support/error_of.h"
#include "tests/support/map_builder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

using test::IntPayload;
using test::LayerPayload;
using test::RawMapFile;
using test::TMapBuilder;

// Turning the record into JSON lets two maps be compared in one check, with a readable difference
// when they do not match. The text is appended, so it has to start empty.
std::string Dump(TCatalogBaseItem& record) {
  std::string out;
  AppendRecordJson(record, out);
  return out;
}

using test::ErrorOf;

TEST(MapFile, WhatTheBuilderWritesReadsBackTheSame) {
  TMapBuilder builder(7, 5);
  builder.ChipSet(3)
      .ScrollType(2)
      .FillLower(5001)
      .Lower(6, 4, 4046)
      .Upper(0, 0, 10005)
      .Event(1, 2, 3, "Hero1", {{10110, 0, "Hi", {}}, {12010, 1, "", {5, -1}}, {0, 0, "", {}}})
      .Page(1, 2, "Monster2")
      .Event(4, 6, 0)
      .RandomDungeon(2, {4000, 5001, 5002, 5003, 5004, 5005, 10001, 10002, 10003, 10004, 10005,
                         10006, 10007, 10008, 10009, 10010, 10011, 10012})
      .Edit([](TVyrMap& m) {
        // The values are chosen to differ from the cleared ones, such as a room width of 4 and a
        // walled border, so that a chunk lost in writing or reading shows up. The negative speed
        // checks that the sign survives.
        m.PanoramaEnabled = true;
        m.PanoramaName = "Sky";
        m.PanoramaVSpeed = -3;
        m.RoomWidth = 7;
        m.WalledBorder = false;
        m.GeneratorTable1[17] = 99;
      });
  const std::string bytes = builder.Bytes();
  TVyrMap map;
  map.LoadFromBytes(bytes);
  EXPECT_EQ(Dump(map), Dump(builder.Map()));
  EXPECT_EQ(map.Width, 7);
  EXPECT_EQ(map.Lower.GetTile(6, 4), 4046);
  // The builder was given 18 generator tiles, so index 17 is the last, and 18 answers 0 without
  // reading past the table.
  EXPECT_EQ(map.GeneratorTile(17), 10012);
  EXPECT_EQ(map.GeneratorTile(18), 0);
  ASSERT_EQ(map.Events.Count(), 2);
  const TVyrEventPageItem& page = map.Events.ItemByID(1).Pages.ItemByID(1);
  ASSERT_EQ(page.Script.Count(), 3);
  // GetItem counts from 0, so this is the second command, whose parameters are 5 and -1.
  EXPECT_EQ(page.Script.GetItem(1)->GetParam(1), -1);
  EXPECT_EQ(map.Events.ItemByID(1).Pages.ItemByID(2).GraphicName, "Monster2");
}

TEST(MapFile, AbsentChunksTakeTheClearedValues) {
  TVyrMap map;
  // A file with no chunks still loads: it is the signature and an empty record.
  map.LoadFromBytes(RawMapFile({}));
  EXPECT_EQ(map.Width, 20);
  EXPECT_EQ(map.Height, 15);
  EXPECT_EQ(map.ChipSetID, 1);
  EXPECT_EQ(map.RoomWidth, 4);
  EXPECT_EQ(map.RoomHeight, 2);
  EXPECT_TRUE(map.WalledBorder && map.TallWalls && map.ObjectsC);
  // 20 by 15 gives 300 cells. The lower layer is filled with tile 0, the upper with 10000.
  EXPECT_EQ(map.Lower.Tiles, std::vector<uint16_t>(300, 0));
  EXPECT_EQ(map.Upper.Tiles, std::vector<uint16_t>(300, 10000));
  EXPECT_EQ(map.Events.Count(), 0);

  // The writer leaves out a room height of 1, which therefore reads back as 2.
  std::string bytes = TMapBuilder().Edit([](TVyrMap& m) { m.RoomHeight = 1; }).Bytes();
  map.LoadFromBytes(bytes);
  // A value equal to neither the cleared one nor the one left out does round-trip, as the room
  // width of 7 above does.
  EXPECT_EQ(map.RoomHeight, 2);
}

TEST(MapFile, LayerChunksAreTakenOnlyAtTheSizeReadBeforeThem) {
  // Chunks 2 and 3 are width and height, 71 and 72 the lower and upper layer. A 4 by 2 layer takes
  // 4 * 2 * 2 = 16 bytes; payloads of 14, 18 or 0 bytes are ignored without an error, and the
  // layer keeps its base tile.
  struct {
    const char* Name;
    std::vector<std::pair<uint32_t, std::string>> Chunks;
    int32_t Width, Height;
    // The tile expected throughout each layer. A layer read at the old 20 by 15 size is cut down
    // to 4 by 2 afterwards and keeps its tiles, which is why that case still expects 5003.
    uint16_t Lower0, Upper0;
  } cases[] = {
      {"exact", {{2, IntPayload(4)}, {3, IntPayload(2)}, {71, LayerPayload(4, 2, 5003)},
                 {72, LayerPayload(4, 2, 10003)}}, 4, 2, 5003, 10003},
      {"two bytes short", {{2, IntPayload(4)}, {3, IntPayload(2)}, {71, LayerPayload(4, 2, 5003).substr(2)}},
       4, 2, 0, 10000},
      {"two bytes long", {{2, IntPayload(4)}, {3, IntPayload(2)}, {71, LayerPayload(4, 2, 5003) + "ab"}},
       4, 2, 0, 10000},
      {"empty", {{2, IntPayload(4)}, {3, IntPayload(2)}, {71, ""}}, 4, 2, 0, 10000},
      // Chunks in descending order: the layer is measured against the size at that moment.
      {"layer before the size, old size", {{71, LayerPayload(20, 15, 5003)}, {3, IntPayload(2)}, {2, IntPayload(4)}},
       4, 2, 5003, 10000},
      {"layer before the size, new size", {{71, LayerPayload(4, 2, 5003)}, {2, IntPayload(4)}, {3, IntPayload(2)}},
       4, 2, 0, 10000},
      // A size without layer chunks: the layers take the size.
      {"size only", {{2, IntPayload(40)}, {3, IntPayload(30)}}, 40, 30, 0, 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TVyrMap map;
    map.LoadFromBytes(RawMapFile(c.Chunks));
    EXPECT_EQ(map.Width, c.Width);
    EXPECT_EQ(map.Lower.Width, c.Width);
    EXPECT_EQ(map.Upper.Height, c.Height);
    // This has to stop the case on failure, because front() and back() below must not be called on
    // an empty vector.
    ASSERT_EQ(map.Lower.Tiles.size(), static_cast<size_t>(c.Width) * c.Height);
    EXPECT_EQ(map.Lower.Tiles.front(), c.Lower0);
    EXPECT_EQ(map.Lower.Tiles.back(), c.Lower0);
    EXPECT_EQ(map.Upper.Tiles.back(), c.Upper0);
  }
}

// The limit is on the number of cells, not on a side. 65536 * 65536 is 2^32, which becomes 0 in 32
// bits, so the product has to be formed in a wider type or that map would seem to have no cells.
TEST(MapFile, SizesNoMapCanHaveRaiseTheReadError) {
  const std::string readError = Text(TextId::StreamReadError);
  struct {
    const char* Name;
    int32_t Width, Height;
    bool WithLayer;
  } cases[] = {
      {"width 0", 0, 15, false},          {"height 0", 20, 0, true},
      {"negative width", -1, 15, true},   {"negative height", 20, INT32_MIN, false},
      {"huge", 100000, 100000, true},     {"huge, no layers", INT32_MAX, INT32_MAX, false},
      {"one row too many cells", 1, static_cast<int32_t>(TVyrMap::kMaxCells) + 1, false},
      {"product overflows 32 bits", 65536, 65536, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::pair<uint32_t, std::string>> chunks = {{2, IntPayload(c.Width)},
                                                            {3, IntPayload(c.Height)}};
    // The small payload fits none of the sizes; it puts a layer chunk between the bad size and the
    // end of the file.
    if (c.WithLayer) chunks.push_back({71, LayerPayload(2, 2, 5000)});
    TVyrMap map;
    EXPECT_EQ(ErrorOf([&] { map.LoadFromBytes(RawMapFile(chunks)); }), readError);
    // Whatever was read, the layers never claim more cells than they hold.
    EXPECT_EQ(map.Lower.Tiles.size(), static_cast<size_t>(map.Lower.Width) * map.Lower.Height);
  }
  // The largest allowed map loads.
  TVyrMap map;
  map.LoadFromBytes(RawMapFile({{2, IntPayload(1)}, {3, IntPayload(static_cast<int32_t>(TVyrMap::kMaxCells))}}));
  EXPECT_EQ(map.Upper.Tiles.size(), static_cast<size_t>(TVyrMap::kMaxCells));
}

TEST(MapFile, TruncatedFilesAndWrongSignaturesFail) {
  const std::string full = TMapBuilder(5, 5).Event(1, 1, 1, "A").Bytes();
  TVyrMap map;
  // The signature takes 11 bytes, a length and 10 letters. A cut at 3 therefore ends inside it,
  // and one at 12 ends one byte into the first chunk. Losing just the last byte fails too, unlike
  // a database file, which may end after any whole entry.
  for (size_t cut : {full.size() - 1, full.size() / 2, size_t{12}, size_t{3}}) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(ErrorOf([&] { map.LoadFromBytes(full.substr(0, cut)); }), Text(TextId::StreamReadError));
  }
  // A layer chunk that declares more bytes than the file holds.
  EXPECT_EQ(ErrorOf([&] { map.LoadFromBytes(test::StringBytes("VyrMapUnit") + "\x47\x82\x00" + "ab"); }),
            Text(TextId::StreamReadError));
  // This name has the right length but the wrong letters, so it is read in full and fails only
  // when compared.
  const std::string other = RawMapFile({}, "VyrMapTree");
  EXPECT_EQ(ErrorOf([&] { map.LoadFromBytes(other); }), Text(TextId::InvalidSignature));
  // The scope lasts to the end of the test, so checks for the newer edition have to come before
  // it.
  TEditionScope older(OlderEdition());
  EXPECT_EQ(ErrorOf([&] { map.LoadFromBytes(other); }), Text(TextId::StreamReadError));
}

TEST(MapFile, OlderEditionSkipsTheGeneratorChunks) {
  TGeneratorTiles tiles{};
  tiles[3] = 5001;
  const std::string bytes =
      TMapBuilder(6, 6).RandomDungeon(3, tiles).Edit([](TVyrMap& m) { m.RoomWidth = 9; }).Bytes();
  // Opened only after the builder has run, so the file was written in the newer edition with its
  // generator chunks and is then read in the older.
  TEditionScope older(OlderEdition());
  TVyrMap map;
  map.LoadFromBytes(bytes);
  EXPECT_FALSE(map.RandomDungeon);
  EXPECT_EQ(map.GeneratorTile(3), 0);
  EXPECT_EQ(map.RoomWidth, 4);
  EXPECT_EQ(map.Width, 6);
  // And an older map file carries none of them.
  const std::string written = map.SaveToBytes();
  // This scope opens inside the older one, so the file saved just above is read by the newer
  // edition, which accepts the absence of the generator chunks.
  TEditionScope newer(NewerEdition());
  TVyrMap again;
  again.LoadFromBytes(written);
  EXPECT_EQ(again.Width, 6);
}

TEST(MapFile, ClearKeepsTheGeneratorTablesButALoadStartsFromZero) {
  TVyrMap map;
  map.GeneratorTiles[0] = 4000;
  map.GeneratorTable2[1] = 7;
  map.Clear();
  EXPECT_EQ(map.GeneratorTile(0), 4000);
  // Clear alone leaves the tables as they were, so loading has to zero them itself; otherwise a
  // file without these chunks would take on the previous map's generator tiles.
  map.LoadFromBytes(RawMapFile({}));
  EXPECT_EQ(map.GeneratorTile(0), 0);
  EXPECT_EQ(map.GeneratorTable2[1], 0);
}

// Type 1 wraps vertically, 2 horizontally and 3 both ways; 0 and the unknown 4 wrap neither. The
// setting is copied to the layers, which fold coordinates by their own flags.
TEST(MapFile, ScrollTypeSetsTheLayersWrapping) {
  struct {
    uint8_t Type;
    bool X, Y;
  } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}, {4, false, false}};
  for (const auto& c : cases) {
    TVyrMap map;
    map.SetScrollType(c.Type);
    EXPECT_EQ(map.WrapsHorizontally(), c.X);
    EXPECT_EQ(map.WrapsVertically(), c.Y);
    EXPECT_EQ(map.Lower.WrapX, c.X);
    EXPECT_EQ(map.Upper.WrapY, c.Y);
  }
}

// Records what the map asks of the graphics.
class TRecordingLoader : public TMapGraphicsLoader {
 public:
  void SetChipSet(TVyrMap&, const TVyrChipSetItem& chipSet) override {
    Calls.push_back("chipset " + std::to_string(chipSet.ID));
  }
  void UnmarkCharSets(TVyrMap&) override { Calls.push_back("unmark"); }
  void LoadCharSet(TVyrMap&, const std::string& name) override {
    Calls.push_back("load " + name);
    // The call is recorded before the throw, so a failed sheet still appears in the list.
    if (name == FailOn) throw EInvalidGraphic("bad sheet");
  }
  void TrimCharSets(TVyrMap&) override { Calls.push_back("trim"); }
  std::vector<std::string> Calls;
  std::string FailOn;
};

class MapFileInFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::FreshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    savedFolder_ = GameFolder;
    GameFolder = folder_.string() + "/";
    // The database must exist before the next line, because DbChipSets points into it. With two
    // chip sets, IDs 1 and 2 can be found and 3 cannot.
    database_ = std::make_unique<TVyrDataBase>();
    DbChipSets->SetCount(2);
    SetMapGraphicsLoader(&loader_);
  }
  void TearDown() override {
    // The global pointer is cleared first, since the loader is a member of the fixture and goes
    // away with it.
    SetMapGraphicsLoader(nullptr);
    database_.reset();
    GameFolder = savedFolder_;
  }
  std::filesystem::path folder_;
  std::string savedFolder_;
  std::unique_ptr<TVyrDataBase> database_;
  TRecordingLoader loader_;
};

TEST_F(MapFileInFolder, LoadByIdLoadsTheChipSetAndEveryPageGraphic) {
  TMapBuilder(8, 8)
      .ChipSet(2)
      .ScrollType(3)
      .Event(1, 1, 1, "Hero1")
      .Page(1, 2, "")
      .Page(1, 3, "Bird")
      .Event(2, 3, 3, "Hero1")
      .WriteTo(folder_, 7);
  TVyrMap map;
  map.LoadByID(7);
  EXPECT_EQ(map.ID, 7);
  EXPECT_TRUE(map.Lower.WrapX && map.Upper.WrapY);
  // Sheets are asked for in the order of events and pages. The page without a graphic asks for
  // nothing, and Hero1 is asked for twice: the map does not filter out repeats but leaves them to
  // the loader.
  EXPECT_EQ(loader_.Calls, (std::vector<std::string>{"chipset 2", "unmark", "load Hero1", "load Bird",
                                                     "load Hero1", "trim"}));
}

TEST_F(MapFileInFolder, ASheetThatFailsStillTrimsTheCache) {
  TMapBuilder().Event(1, 1, 1, "A").Event(2, 1, 1, "B").Event(3, 1, 1, "C").WriteTo(folder_, 1);
  loader_.FailOn = "B";
  TVyrMap map;
  EXPECT_EQ(ErrorOf([&] { map.LoadByID(1); }), "bad sheet");
  // After B fails, C is not asked for, yet the trim still runs before the error reaches the
  // caller.
  EXPECT_EQ(loader_.Calls, (std::vector<std::string>{"chipset 1", "unmark", "load A", "load B", "trim"}));
}

TEST_F(MapFileInFolder, MissingChipSetAndMissingFileRaiseTheirErrors) {
  TMapBuilder().ChipSet(3).WriteTo(folder_, 2);
  TVyrMap map;
  EXPECT_EQ(ErrorOf([&] { map.LoadByID(2); }), Text(TextId::InvalidChipSet));
  TMapBuilder(7, 5).FillLower(5003).WriteTo(folder_, 3);
  // This good load gives the map a size of 7 by 5 and tile 5003, so the checks after the failed
  // load can tell a cleared map from an untouched one.
  map.LoadByID(3);
  const std::string error = ErrorOf([&] { map.LoadByID(5); });
  EXPECT_NE(error.find("Map0005.vmu"), std::string::npos) << error;
  // The map was cleared before the file was sought.
  EXPECT_EQ(map.Width, 20);
  EXPECT_EQ(map.Lower.Tiles, std::vector<uint16_t>(300, 0));
  // Numbers are padded to four digits, and a longer one is written out in full.
  EXPECT_EQ(MapFileName(12345), "Map12345.vmu");
}

TEST_F(MapFileInFolder, SaveRaisesTheSaveCountAndClearsModified) {
  TVyrMap map;
  map.Modified = true;
  map.SaveToFile((folder_ / "out.vmu").string());
  map.SaveToFile((folder_ / "out.vmu").string());
  EXPECT_FALSE(map.Modified);
  TVyrMap read;
  read.LoadFromFile((folder_ / "out.vmu").string());
  // The counter is raised before the map is written, so after two saves the file itself holds 2.
  EXPECT_EQ(read.SaveCount, 2);

  // A file that cannot be created raises the write error naming it, and the map stays modified.
  map.Modified = true;
  // The parent folder does not exist, so the file cannot be created.
  const std::string missing = (folder_ / "no such folder" / "out.vmu").string();
  const std::string error = ErrorOf([&] { map.SaveToFile(missing); });
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  // The placeholder in the message must have been replaced by the path.
  EXPECT_EQ(error.find("%s"), std::string::npos) << error;
  // The flag may be cleared only once the write has succeeded, or unsaved changes would pass for
  // saved ones.
  EXPECT_TRUE(map.Modified);
}

TEST(MapTempFile, DeletesOnlyAPlainFileAndNeverFollowsLinks) {
  const auto base = test::FreshTempDir("MapTempFile");
  // GetTempFolder has to look inside the test's own folder, so the variable is set before it is
  // called.
  test::ScopedEnv tmp("TMPDIR", base.string());
  const std::string temp = GetTempFolder();
  ASSERT_FALSE(temp.empty());
  const std::filesystem::path golvtemp = std::filesystem::path(temp) / "GOLVTEMP";
  std::filesystem::create_directories(golvtemp);
  std::ofstream(golvtemp / "Map0003.vmu") << "x";
  const auto outside = base / "outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "Map0004.vmu") << "keep";
  std::filesystem::create_symlink(outside / "Map0004.vmu", golvtemp / "Map0004.vmu");

  TVyrMap map;
  map.DeleteTempFile(3);
  // The call also sets the map's ID, whether or not there is a file to delete.
  EXPECT_EQ(map.ID, 3);
  EXPECT_FALSE(std::filesystem::exists(golvtemp / "Map0003.vmu"));
  map.DeleteTempFile(4);
  // Only the link's target is checked; the test leaves open what becomes of the link itself.
  EXPECT_TRUE(std::filesystem::exists(outside / "Map0004.vmu"));
  map.DeleteTempFile(9);  // nothing there: ignored
  EXPECT_EQ(map.ID, 9);

  // A GOLVTEMP that is itself a link is not entered.
  std::filesystem::remove_all(golvtemp);
  // remove_all deletes links without following them, so the file outside is still there. Seen
  // through this link it is a plain file, so only the check on the folder itself can keep it from
  // being deleted.
  std::filesystem::create_directory_symlink(outside, golvtemp);
  map.DeleteTempFile(4);
  EXPECT_TRUE(std::filesystem::exists(outside / "Map0004.vmu"));
}

}  // namespace
}  // namespace golvin
