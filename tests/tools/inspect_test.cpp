// golvin-inspect on database files the fixture builder wrote, and on pictures.
#include <gtest/gtest.h>

#include "media/png_image.h"
#include "media/xyz_image.h"
#include "platform/cp932.h"
#include "tests/support/database_builder.h"
#include "tests/support/json_value.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

using test::TDatabaseBuilder;
using test::TJsonValue;

using TRun = test::TToolRun;
using test::RunInspect;

// The file gets the database's name even when it holds a picture, so the tool has to tell the
// formats apart by their bytes.
std::filesystem::path WriteFile(const std::string& test, const std::string& bytes) {
  const auto path = test::FreshTempDir(test) / "GOLVIN.vdb";
  test::WriteFileBytes(path, bytes);
  return path;
}

// Keys of a record object: "ID" first for catalog items, then chunk ids ascending.
void ExpectAscendingKeys(const TJsonValue& object) {
  // Stays 0 until the first chunk id, so an ID that comes after one is caught. The ids must rise
  // strictly as numbers: a repeated id or a 0 fails as well.
  int previous = 0;
  for (const auto& [key, value] : object.Members) {
    if (key == "ID") {
      EXPECT_EQ(previous, 0) << "ID must come first";
      continue;
    }
    const int id = std::stoi(key);
    EXPECT_GT(id, previous) << key;
    previous = id;
    if (value.Kind == TJsonValue::Type::Object) ExpectAscendingKeys(value);
    if (value.Kind == TJsonValue::Type::Array)
      for (const auto& element : value.Elements)
        if (element.Kind == TJsonValue::Type::Object) {
          // Objects in an array are catalog items and must begin with their ID; arrays of plain
          // numbers are passed over.
          EXPECT_EQ(element.Members.at(0).first, "ID");
          ExpectAscendingKeys(element);
        }
  }
}

// Sets a few fields through the builder and finds them again under their chunk ids, then looks at
// fields left unset, which the tool still prints with their initial values.
TEST(Inspect, ShowsWrittenValuesAndInitialValuesForTheRest) {
  const std::string bytes =
      TDatabaseBuilder()
          .System([](TVyrSystem& s) {
            // Stored in CP932 and expected back in UTF-8.
            s.TitleName = Utf8ToCp932("タイトル");
            s.BoatIndex = -7;
            s.PartyCount = 2;
            // 40000 is above 32767, so a signed 16-bit reading would show it as -25536.
            s.Party.SetU16(1, 40000);
            s.BattleStartShow = 3;
            s.AnimationFollowsFacing = true;
            s.InnMusic.Volume = 55;
            auto& member = s.TestPlayers.FindOrCreate(3);
            member.Level = 42;
            member.Equip4 = 65535;
          })
          .Vocabulary([](TVyrVocabulary& v) {
            // The three characters G, quote and backslash; the last two must be escaped in the
            // JSON to come back whole after parsing.
            v.Currency = "G\"\\";
            v.Inn1.Leave = "bye";
          })
          .Switch(2, "Door")
          .Raw(26, "skipped")
          .Bytes();
  const TRun run = RunInspect(WriteFile("inspect_values", bytes));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const TJsonValue json = test::ParseJson(run.Out);
  EXPECT_EQ(json.Members.at(0).first, "signature");
  EXPECT_EQ(json["signature"].Text, "VyrDataBase");
  // Every section of the edition, ascending.
  std::vector<std::string> expectedKeys = {"signature"};
  // Section 26 was put into the file but is not in this list, so the tool has to pass over it
  // without failing. A section the file lacks, such as 24, is listed all the same.
  for (int id : {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 29, 30, 32})
    expectedKeys.push_back(std::to_string(id));
  EXPECT_EQ(json.Keys(), expectedKeys);

  const TJsonValue& system = json["22"];
  EXPECT_EQ(system["17"].Text, "タイトル");
  EXPECT_EQ(system["14"].Number, -7);
  EXPECT_EQ(system["21"].Number, 2);
  ASSERT_EQ(system["22"].Elements.size(), 2u);
  EXPECT_EQ(system["22"][0].Number, 1);
  EXPECT_EQ(system["22"][1].Number, 40000);
  EXPECT_EQ(system["64"][0].Number, 3);
  EXPECT_TRUE(system["101"].BoolValue);
  EXPECT_EQ(system["34"]["3"].Number, 55);
  EXPECT_EQ(system["91"].Number, 1);  // raised by the write
  // Initial values of what the file does not hold.
  EXPECT_EQ(system["10"].Number, 2000);
  EXPECT_EQ(system["11"].Text, "");
  EXPECT_EQ(system["31"]["1"].Text, "(OFF)");
  EXPECT_EQ(system["31"]["5"].Number, 50);
  EXPECT_EQ(system["82"][0].Number, 1);
  EXPECT_EQ(system["27"].Elements.size(), 1u);
  EXPECT_EQ(system["101"].Kind, TJsonValue::Type::Bool);
  const TJsonValue& party = system["85"];
  // Only player 3 was made, so the array holds one item, and its place 0 says nothing of its ID.
  ASSERT_EQ(party.Elements.size(), 1u);
  EXPECT_EQ(party[0]["ID"].Number, 3);
  EXPECT_EQ(party[0]["2"].Number, 42);
  EXPECT_EQ(party[0]["15"].Number, 65535);
  EXPECT_EQ(party[0]["1"].Number, 1);

  EXPECT_EQ(json["21"]["95"].Text, "G\"\\");
  EXPECT_EQ(json["21"]["89"].Text, "bye");
  EXPECT_EQ(json["21"]["2"].Text, "");
  EXPECT_FALSE(json["21"].Has("1"));
  EXPECT_EQ(json["21"].Members.size(), 125u);
  // Naming switch 2 makes the list two items long, with ID 2 at index 1.
  ASSERT_EQ(json["23"].Elements.size(), 2u);
  EXPECT_EQ(json["23"][1]["ID"].Number, 2);
  EXPECT_EQ(json["23"][1]["1"].Text, "Door");
  // A section the file does not hold: one item with initial values.
  ASSERT_EQ(json["24"].Elements.size(), 1u);
  EXPECT_EQ(json["24"][0]["ID"].Number, 1);
  for (const auto& [key, value] : json.Members) {
    SCOPED_TRACE(key);
    if (value.Kind == TJsonValue::Type::Object) ExpectAscendingKeys(value);
    for (const auto& item : value.Elements) ExpectAscendingKeys(item);
  }
}

TEST(Inspect, OlderEditionShowsItsOwnChunksAndSections) {
  const std::string bytes = TDatabaseBuilder(OlderEdition())
                                .Vocabulary([](TVyrVocabulary& v) { v.MonsterAppears = "m"; })
                                .Bytes();
  const auto path = WriteFile("inspect_older", bytes);
  const TRun run = RunInspect(path, "older");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const TJsonValue json = test::ParseJson(run.Out);
  EXPECT_EQ(json.Members.size(), 16u);  // the signature and fifteen sections
  EXPECT_FALSE(json.Has("29"));
  EXPECT_FALSE(json["22"].Has("20"));
  EXPECT_FALSE(json["22"].Has("101"));
  EXPECT_EQ(json["21"]["1"].Text, "m");
  EXPECT_EQ(json["21"].Members.size(), 120u);
  // The same file in the newer edition skips the older edition's texts.
  const TRun newer = RunInspect(path, "newer");
  // Chunks foreign to the chosen edition are skipped and not treated as errors, so the exit code
  // stays 0.
  ASSERT_EQ(newer.ExitCode, 0) << newer.Err;
  EXPECT_FALSE(test::ParseJson(newer.Out)["21"].Has("1"));
}

TEST(Inspect, BadFilesPrintTheMessageAndExit1) {
  // A small valid file; the truncated case cuts its last two bytes so that the reader runs out of
  // data.
  const std::string good = TDatabaseBuilder().Only({23}).Switch(2, "Two").Bytes();
  const struct {
    const char* name;
    std::string bytes;
    std::string edition;
    std::string message;
  } cases[] = {
      {"signature", "\x0BVyrDataBasX", "", "無効なシグネチャです。"},
      {"signature older", "\x0BVyrDataBasX", "older", "ストリームからの読み込みエラー"},
      {"truncated", good.substr(0, good.size() - 2), "", "ストリームからの読み込みエラー"},
      {"empty", "", "", "ストリームからの読み込みエラー"},
  };
  // The leading 0B is 11, the length of the signature text, so only the last letter is wrong. With
  // no edition given the tool names the signature, while the older edition reports a read error
  // for the same bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRun run = RunInspect(WriteFile("inspect_bad", c.bytes), c.edition);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, c.message + "\n");
    EXPECT_EQ(run.Out, "");
  }
  const TRun missing = RunInspect(test::FreshTempDir("inspect_missing") / "none.vdb");
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("は開けません"), std::string::npos);
}

// What the picture reader makes of a file: size, depth, the whole palette and the pixel bytes.
TEST(Inspect, PicturesShowWhatTheReaderMakesOfThem) {
  IndexedBitmap bitmap;
  bitmap.Width = 3;
  bitmap.Height = 2;
  bitmap.Pixels = {0, 1, 2, 0xFF, 0x10, 0};
  bitmap.Palette[1] = {10, 20, 30, 0};
  bitmap.Palette[255] = {255, 254, 253, 0};
  const std::vector<uint8_t> png = WritePngImage(bitmap);
  const std::vector<uint8_t> xyz = WriteXyzImage(bitmap);
  // The same picture as an 8-bit bitmap file: rows bottom-up, each padded to 4 bytes.
  std::string bmp8;
  // Appends a number low byte first: the offset below is 14 + 40 + 1024 = 1078, or 0x436, and goes
  // out as 36 04 00 00.
  const auto le = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp8 += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  const uint32_t offset = 14 + 40 + 256 * 4;
  bmp8 += "BM";
  // The 8 added to the offset is the pixel data, two rows of 3 bytes padded to 4, which makes a
  // file of 1086 bytes.
  for (const uint32_t field : {offset + 8, 0u, offset}) le(field, 4);  // size, reserved, offset
  le(40, 4);  // the info header: 3 x 2 pixels, one plane of 8 bits, no compression
  le(3, 4);
  le(2, 4);
  le(1, 2);
  le(8, 2);
  for (const uint32_t field : {0u, 8u, 0u, 0u, 256u, 0u}) le(field, 4);
  // Written low byte first, this gives blue, green, red and a zero, the order of a bitmap's colour
  // table.
  for (const PaletteEntry& e : bitmap.Palette) le(e.Blue | e.Green << 8 | e.Red << 16, 4);
  // The length is passed because the text holds zero bytes. FF 10 00 is the lower row and 00 01 02
  // the upper one, each followed by one byte of padding.
  bmp8 += std::string("\xFF\x10\x00\x00\x00\x01\x02\x00", 8);
  const struct {
    const char* format;
    std::string bytes;
  } cases[] = {{"png", std::string(png.begin(), png.end())},
               {"xyz", std::string(xyz.begin(), xyz.end())},
               {"bmp", bmp8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const TRun run = RunInspect(WriteFile("inspect_picture", c.bytes));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const TJsonValue json = test::ParseJson(run.Out);
    EXPECT_EQ(json.Keys(), (std::vector<std::string>{"format", "width", "height", "bits", "palette", "pixels"}));
    EXPECT_EQ(json["format"].Text, c.format);
    EXPECT_EQ(json["width"].Number, 3);
    EXPECT_EQ(json["height"].Number, 2);
    EXPECT_EQ(json["bits"].Number, 8);
    ASSERT_EQ(json["palette"].Elements.size(), 256u);
    EXPECT_EQ(json["palette"][1][2].Number, 30);
    EXPECT_EQ(json["palette"][255][0].Number, 255);
    // Two hex digits a pixel, top row first. For the bitmap this shows that the rows were turned
    // over and the padding dropped.
    EXPECT_EQ(json["pixels"].Text, "000102ff1000");
  }
  // A 24-bit bitmap file is refused with the reader's text.
  std::string bmp = "BM";
  bmp += std::string(12, '\0');
  // The first 16 bytes of the 40-byte info header: its size, 1 by 1 pixel, one plane, 24 bits.
  const uint8_t info[] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
  bmp.append(reinterpret_cast<const char*>(info), sizeof info);
  // Zeros for the 24 bytes left of the info header and for one row of 3 bytes padded to 4.
  bmp += std::string(40 - 16 + 4, '\0');
  const TRun refused = RunInspect(WriteFile("inspect_bmp24", bmp));
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_EQ(refused.Err, "画像フォーマットが不正です\n");
  EXPECT_EQ(refused.Out, "");
}

}  // namespace
}  // namespace golvin
