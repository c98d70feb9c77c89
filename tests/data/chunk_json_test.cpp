// Records as JSON: every kind of value as the inspector prints it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "data/chunk_json.h"
#include "data/vyr_map.h"
#include "data/vyr_mon_group.h"
#include "data/vyr_test_player.h"
#include "tests/support/json_value.h"

namespace golvin {
namespace {

// Fills a record with one field of each chunk kind, prints it with AppendRecordJson, parses the
// text back and compares the values. The chunk table ties numbers to fields, and the printed
// object uses those numbers as keys, so the checks look up "1" to "11". What is printed also
// depends on the edition in force, which a TEditionScope sets until it goes out of scope; the
// later tests rely on this with real records.
class TAllKinds : public TCatalogBaseItem {
 public:
  TAllKinds() { Clear(); }
  // Chunk 11 names the same field as chunk 1 but belongs to the older edition alone, so its
  // presence shows which edition did the printing.
  const TChunkTable& ChunkTable() const override {
    static constexpr TChunkDef defs[] = {
        Int<&TAllKinds::Number>(1, 0),        Int<&TAllKinds::Signed16>(2, 0),
        Int<&TAllKinds::Unsigned16>(3, 0),    Int<&TAllKinds::Byte>(4, 0),
        Bool<&TAllKinds::Flag>(5, false),     Double<&TAllKinds::Ratio>(6, 0.0, 0.0),
        Str<&TAllKinds::Text>(7),             Fixed<&TAllKinds::Pair>(8, 0),
        Dyn<&TAllKinds::Words>(9, Storage::I16), List<&TAllKinds::Members>(10),
        Int<&TAllKinds::Number>(11, 0).OnlyOlder(),
    };
    static const TChunkTable table(defs);
    return table;
  }
  int32_t Number = 0;
  int16_t Signed16 = 0;
  uint16_t Unsigned16 = 0;
  uint8_t Byte = 0;
  bool Flag = false;
  double Ratio = 0;
  std::string Text;
  uint16_t Pair[2] = {};
  TDynBlock Words;
  TVyrTestPlayer Members;
};

TEST(ChunkJson, ValuesByKind) {
  TAllKinds r;
  // Written as a subtraction because 2147483648 does not fit an int.
  r.Number = -2147483647 - 1;
  r.Signed16 = -2;
  r.Unsigned16 = 65535;
  r.Byte = 200;
  r.Flag = true;
  r.Ratio = 0.1;
  // The katakana's second byte, 0x5C, is also the ASCII backslash, so escaping has to work on
  // decoded characters, not on single bytes.
  r.Text = std::string("\x83\x5C\"\n\x01\xA0", 6);  // a katakana, quote, newline, byte 1, a bad byte
  r.Pair[1] = 513;
  // The storage is declared as signed 16-bit, so 0xFFFF comes out as -1 below.
  r.Words.SetU16(0, 0xFFFF);
  r.Words.SetU16(1, 7);
  r.Members.FindOrCreate(4).Level = 3;
  std::string out;
  AppendRecordJson(r, out);
  const test::TJsonValue json = test::ParseJson(out);
  EXPECT_EQ(json.Keys(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(json["1"].Text, "-2147483648");
  EXPECT_EQ(json["2"].Number, -2);
  EXPECT_EQ(json["3"].Number, 65535);
  EXPECT_EQ(json["4"].Number, 200);
  EXPECT_TRUE(json["5"].BoolValue);
  EXPECT_EQ(json["6"].Text, "0.1");
  EXPECT_EQ(json["7"].Text, "\xE3\x82\xBD\"\n\x01\xEF\xBF\xBD");
  EXPECT_NE(out.find("\\u0001"), std::string::npos);
  ASSERT_EQ(json["8"].Elements.size(), 2u);
  EXPECT_EQ(json["8"][1].Number, 513);
  ASSERT_EQ(json["9"].Elements.size(), 2u);
  EXPECT_EQ(json["9"][0].Number, -1);
  ASSERT_EQ(json["10"].Elements.size(), 1u);
  EXPECT_EQ(json["10"][0].Members.at(0).first, "ID");
  EXPECT_EQ(json["10"][0]["ID"].Number, 4);
  EXPECT_EQ(json["10"][0]["2"].Number, 3);

  const double doubles[] = {1.0 / 3.0, 1e300, -0.0, 5e-324, 123456789.125};
  for (double d : doubles) {
    r.Ratio = d;
    std::string text;
    AppendRecordJson(r, text);
    const test::TJsonValue back = test::ParseJson(text);
    EXPECT_EQ(std::strtod(back["6"].Text.c_str(), nullptr), d) << back["6"].Text;
    // -0.0 == 0.0 holds, so the comparison above cannot catch a lost sign.
    EXPECT_EQ(std::signbit(std::strtod(back["6"].Text.c_str(), nullptr)), std::signbit(d));
  }
  r.Ratio = 1.0 / 3.0;
  std::string third;
  AppendRecordJson(r, third);
  // Sixteen digits already read back to the same double; a fixed 17 would print
  // 0.33333333333333331.
  EXPECT_EQ(test::ParseJson(third)["6"].Text, "0.3333333333333333");

  TEditionScope older(OlderEdition());
  std::string olderOut;
  AppendRecordJson(r, olderOut);
  EXPECT_TRUE(test::ParseJson(olderOut).Has("11"));
}

// A block that an edition stores shorter than its field's element (the older edition's one-byte
// trigger flags in a 16-bit field) shows the bytes it stores.
TEST(ChunkJson, ShortBlockShowsItsStoredBytes) {
  // 0x245 needs the newer edition's two bytes; 0x45 fits the older edition's one. Either way the
  // array must hold one number, with no padding element.
  const struct {
    const Edition* Which;
    uint16_t Flags;
    std::vector<int64_t> Shown;
  } cases[] = {{&NewerEdition(), 0x245, {0x245}}, {&OlderEdition(), 0x45, {0x45}}};
  for (const auto& c : cases) {
    TEditionScope scope(*c.Which);
    TVyrBattleEventTrigger trigger;
    trigger.Flags = c.Flags;
    std::string out;
    AppendRecordJson(trigger, out);
    const test::TJsonValue json = test::ParseJson(out);
    std::vector<int64_t> shown;
    for (const auto& element : json["1"].Elements) shown.push_back(element.Int());
    EXPECT_EQ(shown, c.Shown) << c.Which->ProductName;
  }
}

// Printing shows the fields as they stand, as the writer writes them: a map whose size was changed
// without its layers keeps its layers, and a size no map can have is printed, not raised.
TEST(ChunkJson, PrintingLeavesTheRecordAsItIs) {
  for (const int32_t width : {30, 0}) {
    SCOPED_TRACE(width);
    TVyrMap map;
    // The last cell of a 20 by 15 layer: 14 * 20 + 19 = 299, the index checked below.
    map.Lower.SetTile(19, 14, 5005);
    map.Width = width;
    std::string out;
    AppendRecordJson(map, out);
    const test::TJsonValue json = test::ParseJson(out);
    EXPECT_EQ(json["2"].Number, width);
    EXPECT_EQ(map.Lower.Width, 20);
    EXPECT_EQ(map.Lower.Height, 15);
    ASSERT_EQ(json["71"].Elements.size(), 300u);
    EXPECT_EQ(json["71"][299].Number, 5005);
    EXPECT_EQ(json["72"].Elements.size(), 300u);
  }
}

}  // namespace
}  // namespace golvin
