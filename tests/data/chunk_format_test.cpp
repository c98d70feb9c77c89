// The chunk format's bytes and the generic reader and writer, on a small record of every kind.
#include <gtest/gtest.h>

#include "data/catalog_base.h"
#include "data/chunk_stream.h"
#include "data/string_table.h"
#include "data/vyr_music.h"
#include "data/vyr_test_player.h"
#include "platform/exceptions.h"

#include "tests/support/record_bytes.h"

namespace golvin {
namespace {

using test::B;

// A record with a field for each kind of chunk the tests exercise, tied to kSampleChunks through
// ChunkTable. The byte strings below depend on its ids and defaults, so a changed row means
// changed expectations.
class TSample : public TCatalogBaseItem {
 public:
  // Clear sets the fields from the table's initial values, overriding the member initializers:
  // Number starts at 7, not 0, and each Pair element at 9.
  TSample() { Clear(); }
  const TChunkTable& ChunkTable() const override;

  int32_t Number = 0;
  std::string Optional;
  std::string Kept;
  uint16_t Pair[2] = {};
  TDynBlock Block;
  int32_t BlockCount = 0;
  bool Flag = false;
  double Ratio = 0;
  TVyrMusic Music;
  TVyrTestPlayer Members;
  int16_t Small = 0;
};

// For an Int row the arguments are id, omission default and initial value; without the third, the
// initial value is the omission default. A field equal to its omission default is not written, so
// a fresh Number (7 against 0) is, while Small is not. Id 12 appears twice because each edition
// has its own row for the same field.
constexpr TChunkDef kSampleChunks[] = {
    Int<&TSample::Number>(2, 0, 7),
    Str<&TSample::Optional>(3, Empty::Omit),
    Str<&TSample::Kept>(4),
    Fixed<&TSample::Pair>(5, 9),
    Int<&TSample::BlockCount>(6, 0, 1),
    Dyn<&TSample::Block>(7, Storage::U16, 1, 3).WriteSize(SizeFromCount<&TSample::BlockCount, 2>),
    Bool<&TSample::Flag>(8, false),
    Double<&TSample::Ratio>(9, 0.0, 0.0),
    Record<&TSample::Music>(10),
    List<&TSample::Members>(11),
    Int<&TSample::Small>(12, 5).OnlyNewer(),
    Int<&TSample::Small>(12, -5).OnlyOlder(),
};

const TChunkTable& TSample::ChunkTable() const {
  // Built on the first call and shared by all samples, so both edition rows of id 12 stay in it.
  static const TChunkTable table(kSampleChunks);
  return table;
}

// A record whose every field sits at its omission default and that has nothing always written.
class TPlain : public TCatalogBaseItem {
 public:
  TPlain() { Clear(); }
  const TChunkTable& ChunkTable() const override {
    // On is omitted when true but cleared to false, so a freshly cleared record still writes chunk
    // 4.
    static constexpr TChunkDef defs[] = {Int<&TPlain::Value>(2, 0), Str<&TPlain::Text>(3, Empty::Omit),
                                         Bool<&TPlain::On>(4, true, false)};
    static const TChunkTable table(defs);
    return table;
  }
  int32_t Value = 0;
  std::string Text;
  bool On = false;
};

using test::Write;

using test::Read;

// Passes only for EReadError carrying the stream error's text. Another exception type is not
// caught here and fails the test by leaving it.
void ExpectReadError(const std::function<void()>& action) {
  try {
    action();
    ADD_FAILURE() << "no read error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), Text(TextId::StreamReadError));
  }
}

// A varint holds groups of 7 bits, highest first, with bit 7 set on each byte but the last. 300 is
// 2 x 128 + 44, giving 0x82 0x2C. The cases sit on both sides of each power where one more byte is
// needed; 32 bits take five bytes, the first carrying only the top four bits (0x8F).
TEST(VarInt, BytesOfValues) {
  const struct {
    uint32_t value;
    std::string bytes;
  } cases[] = {
      {0, B({0x00})},
      {127, B({0x7F})},
      {128, B({0x81, 0x00})},
      {300, B({0x82, 0x2C})},
      {16383, B({0xFF, 0x7F})},
      {16384, B({0x81, 0x80, 0x00})},
      {(1u << 21) - 1, B({0xFF, 0xFF, 0x7F})},
      {1u << 21, B({0x81, 0x80, 0x80, 0x00})},
      {(1u << 28) - 1, B({0xFF, 0xFF, 0xFF, 0x7F})},
      {1u << 28, B({0x81, 0x80, 0x80, 0x80, 0x00})},
      {0xFFFFFFFFu, B({0x8F, 0xFF, 0xFF, 0xFF, 0x7F})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TWriteStream out;
    WriteVarInt(out, c.value);
    EXPECT_EQ(out.Bytes(), c.bytes);
    EXPECT_EQ(VarIntSize(c.value), static_cast<int>(c.bytes.size()));
    TReadStream in(c.bytes);
    EXPECT_EQ(ReadVarInt(in), c.value);
    EXPECT_TRUE(in.AtEnd());
  }
  // With the third argument true, the varint's own size goes in front, as in an int chunk: 2, then
  // the two bytes of 300.
  TWriteStream withLength;
  WriteVarInt(withLength, 300, true);
  EXPECT_EQ(withLength.Bytes(), B({0x02, 0x82, 0x2C}));
}

// Leading zero groups (0x80) add nothing, so a value may be stored longer than the writer would
// make it. In the last case the 1 is followed by five more groups and would stand at bit 35,
// outside the 32 bits kept, which leaves 0.
TEST(VarInt, ReaderTakesLongFormsAndKeepsLow32Bits) {
  const struct {
    std::string bytes;
    uint32_t value;
  } cases[] = {
      {B({0x80, 0x80, 0x00}), 0},
      {B({0x80, 0x81, 0x00}), 128},
      // Seven bytes: the high groups fall off the top.
      {B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), 0xFFFFFFFFu},
      {B({0x81, 0x80, 0x80, 0x80, 0x80, 0x00}), 0},
  };
  for (const auto& c : cases) {
    TReadStream in(c.bytes);
    EXPECT_EQ(ReadVarInt(in), c.value);
  }
  TReadStream minusOne(B({0x8F, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_EQ(static_cast<int32_t>(ReadVarInt(minusOne)), -1);
}

TEST(VarInt, EndsInsideRaiseTheReadError) {
  for (const std::string& bytes : {B({}), B({0x81}), B({0xFF, 0xFF}), B({0x05, 'a', 'b'})}) {
    ExpectReadError([&] {
      TReadStream in(bytes);
      // The length picks the reader: the three-byte case is a string that declares 5 bytes and has
      // 2, the shorter ones are varints cut before their last byte. A new three-byte varint case
      // would go to ReadString by mistake.
      if (bytes.size() == 3) ReadString(in);
      else ReadVarInt(in);
    });
  }
}

// A chunk is its id, the payload's length and the payload. Negative numbers are written as their
// unsigned 32-bit pattern, so -1 takes five payload bytes.
TEST(ChunkList, IntChunkLengthIsTheVarIntSize) {
  TSample s;
  s.Number = 300;
  const std::string bytes = Write(s);
  EXPECT_EQ(bytes.substr(0, 4), B({0x02, 0x02, 0x82, 0x2C}));
  s.Number = -1;
  EXPECT_EQ(Write(s).substr(0, 7), B({0x02, 0x05, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}));
  TSample back;
  Read(back, Write(s));
  EXPECT_EQ(back.Number, -1);
}

// The single zero is the end mark that closes a record, standing where the next chunk id would be.
TEST(ChunkList, RecordAtOmissionDefaultsIsOneZeroByte) {
  TPlain p;
  p.On = true;  // its omission default; Clear leaves it false
  EXPECT_EQ(Write(p), B({0x00}));
  TPlain cleared;
  EXPECT_EQ(Write(cleared), B({0x04, 0x01, 0x00, 0x00}));
}

TEST(ChunkList, ClearedSampleBytes) {
  TSample s;
  // 2 initial 7 differs from 0; 4 kept although empty; 5 fixed; 6 count 1 differs from 0; 7 block
  // of one element 3; 10 music; 11 empty list; 12 initial equals its default.
  const std::string music = B({0x01, 0x05}) + "(OFF)" + B({0x00});
  // Chunk 10 declares 8 bytes: the nested music's id and length, the five characters of its name
  // and its own end mark. The list in chunk 11 is one byte, a count of 0, and the last zero ends
  // the sample. Fixed and dynamic blocks hold their 16-bit elements low byte first.
  const std::string expected = B({0x02, 0x01, 0x07, 0x04, 0x00, 0x05, 0x04, 0x09, 0x00, 0x09, 0x00,
                                  0x06, 0x01, 0x01, 0x07, 0x02, 0x03, 0x00, 0x0A, 0x08}) +
                               music + B({0x0B, 0x01, 0x00, 0x00});
  EXPECT_EQ(Write(s), expected);
}

TEST(ChunkList, OlderEditionUsesItsOwnDefaults) {
  TEditionScope older(OlderEdition());
  TSample s;
  EXPECT_EQ(s.Small, -5);
  // 5 is the newer edition's omission default but not the older one's, so here it has to be
  // written. Were the newer row used for writing, the chunk would be left out and the older reader
  // would keep -5.
  s.Small = 5;
  TSample back;
  Read(back, Write(s));
  EXPECT_EQ(back.Small, 5);
  {
    TEditionScope newer(NewerEdition());
    TSample fresh;
    EXPECT_EQ(fresh.Small, 5);
  }
}

// After each chunk the reader continues at the payload's declared end, however much of it the
// field used. In the nested case the music ends at its first zero, the two 0xEE bytes are passed
// over, and chunk 2 still gives 4. A number of 7 in the expectations is the initial value, left
// because no chunk 2 was read.
TEST(ChunkList, DescendingAndDuplicateIdsAndRealignment) {
  const struct {
    const char* name;
    std::string bytes;
    int32_t number;
    std::string kept;
    bool flag;
  } cases[] = {
      {"descending", B({0x08, 0x01, 0x01, 0x04, 0x01, 'k', 0x02, 0x01, 0x05, 0x00}), 5, "k", true},
      {"later wins", B({0x02, 0x01, 0x05, 0x02, 0x01, 0x06, 0x00}), 6, "", false},
      {"unknown id skipped", B({0x63, 0x03, 1, 2, 3, 0x02, 0x01, 0x05, 0x00}), 5, "", false},
      {"int longer than its varint", B({0x02, 0x03, 0x05, 0xEE, 0xEE, 0x04, 0x01, 'x', 0x00}), 5,
       "x", false},
      {"bool of wrong length skipped", B({0x08, 0x02, 0x01, 0x01, 0x00}), 7, "", false},
      {"double of wrong length skipped", B({0x09, 0x01, 0x33, 0x02, 0x01, 0x01, 0x00}), 1, "",
       false},
      {"nested record shorter than declared",
       B({0x0A, 0x03, 0x00, 0xEE, 0xEE, 0x02, 0x01, 0x04, 0x00}), 4, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TSample s;
    Read(s, c.bytes);
    EXPECT_EQ(s.Number, c.number);
    EXPECT_EQ(s.Kept, c.kept);
    EXPECT_EQ(s.Flag, c.flag);
  }
}

TEST(ChunkList, FixedBlocksOnlyAtTheirSize) {
  TSample s;
  // Three bytes do not match the four of Pair, so the chunk is skipped whole and both initial 9s
  // stay, rather than the first element being taken.
  Read(s, B({0x05, 0x03, 1, 2, 3, 0x00}));
  EXPECT_EQ(s.Pair[0], 9);
  EXPECT_EQ(s.Pair[1], 9);
  Read(s, B({0x05, 0x04, 0x34, 0x12, 0xFF, 0xFF, 0x00}));
  EXPECT_EQ(s.Pair[0], 0x1234);
  EXPECT_EQ(s.Pair[1], 0xFFFF);
}

TEST(ChunkList, EmptyStringIsWrittenUnlessOmitted) {
  TSample s;
  s.Optional = "";
  s.Kept = "";
  // Offset 3 relies on chunk 2 taking three bytes (id, length, 7). Optional is missing from the
  // output, so Kept comes directly after it.
  EXPECT_EQ(Write(s).substr(3, 2), B({0x04, 0x00}));  // after chunk 2
  s.Optional = "ab";
  EXPECT_EQ(Write(s).substr(3, 6), B({0x03, 0x02, 'a', 'b', 0x04, 0x00}));
}

TEST(ChunkList, DynamicBlockIsWrittenWithItsCountAndBoundedByIt) {
  TSample s;
  // Setting element 1 extends the block beyond its initial single element 3, so it now holds the
  // four bytes 03 00 04 03.
  s.Block.SetU16(1, 0x0304);
  s.BlockCount = 1;  // fewer than the block holds: the block is cut to the count
  EXPECT_NE(Write(s).find(B({0x06, 0x01, 0x01, 0x07, 0x02, 0x03, 0x00})), std::string::npos);
  // A count of 0 leaves chunk 6 out, as that is its omission default, but the block chunk is still
  // written with length 0.
  s.BlockCount = 0;
  EXPECT_NE(Write(s).find(B({0x07, 0x00})), std::string::npos);
  // More than the block holds: only the block is written, and it reads back to the same values.
  s.BlockCount = 1000000000;
  const std::string bytes = Write(s);
  EXPECT_NE(bytes.find(B({0x07, 0x04, 0x03, 0x00, 0x04, 0x03})), std::string::npos);
  EXPECT_LT(bytes.size(), 100u);
  TSample reread;
  Read(reread, bytes);
  EXPECT_EQ(reread.BlockCount, 1000000000);
  EXPECT_EQ(reread.Block.U16(1), 0x0304);
  EXPECT_EQ(reread.Block.U16(2), 0);
  TSample back;
  // An odd length is accepted and all three bytes are kept, but element 1 has only its low byte
  // and reads as 0.
  Read(back, B({0x07, 0x03, 1, 2, 3, 0x00}));
  EXPECT_EQ(back.Block.Size(), 3u);
  EXPECT_EQ(back.Block.U16(0), 0x0201);
  EXPECT_EQ(back.Block.U16(1), 0);  // half an element
}

// 0.1 has no exact binary form, so exact equality after the trip shows that the double's bits are
// stored, not a rounded text.
TEST(ChunkList, DoublesAndBoolsRoundTrip) {
  TSample s;
  s.Ratio = 0.1;
  s.Flag = true;
  TSample back;
  Read(back, Write(s));
  EXPECT_EQ(back.Ratio, 0.1);
  EXPECT_TRUE(back.Flag);
}

TEST(ChunkList, ShortInputRaisesTheReadErrorAndKeepsWhatWasRead) {
  TSample whole;
  whole.Number = 300;
  whole.Kept = "kept";
  whole.Members.Add().Level = 12;
  const std::string bytes = Write(whole);
  // Every proper prefix lacks at least the closing zero and must raise the error. The one member
  // added above makes some cuts fall inside the nested list as well.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    TSample s;
    ExpectReadError([&] { Read(s, bytes.substr(0, cut)); });
  }
  // A list whose second item runs past the end: the list is left empty (not holding its first
  // item), the number as read.
  TSample s;
  ExpectReadError([&] {
    // The list declares six bytes and two items. Item 1 with level 12 uses all that remain, so the
    // reader meets the end where the second item's ID should be.
    Read(s, B({0x02, 0x02, 0x82, 0x2C, 0x0B, 0x06, 0x02, 0x01, 0x02, 0x01, 0x0C, 0x00}));
  });
  EXPECT_EQ(s.Number, 300);
  EXPECT_EQ(s.Members.Count(), 0);
}

// Each length or count is itself a complete varint, so the error has to come from the data that
// should follow it. The last case is the small form of the same rule: one byte declared, none
// present.
TEST(ChunkList, LengthsBeyondTheEndRaiseWithoutAllocating) {
  const std::string cases[] = {
      B({0x04, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),  // a string of 4 GiB
      B({0x07, 0x8F, 0xFF, 0xFF, 0xFF, 0x70}),       // a block of 4 GiB
      B({0x0B, 0x02, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}), // a list of 4 billion items
      B({0x04, 0x01}),
  };
  for (const auto& bytes : cases) {
    TSample s;
    ExpectReadError([&] { Read(s, bytes); });
  }
}

TEST(Catalog, ListBytesAndOrder) {
  TVyrTestPlayer members;
  TWriteStream empty;
  members.SaveToStream(empty);
  EXPECT_EQ(empty.Bytes(), B({0x00}));
  // Items 3 then 1 read into a catalog ordered 1, 3.
  const std::string list = B({0x02, 0x03, 0x02, 0x01, 0x09, 0x00, 0x01, 0x00});
  TReadStream in(list);
  members.LoadFromStream(in);
  ASSERT_EQ(members.Count(), 2);
  EXPECT_EQ(members.GetItem(0)->ID, 1);
  EXPECT_EQ(members.GetItem(1)->ID, 3);
  EXPECT_EQ(members.GetItem(1)->Level, 9);
  EXPECT_EQ(members.GetItem(2), nullptr);
  TWriteStream out;
  members.SaveToStream(out);
  EXPECT_EQ(out.Bytes(), B({0x02, 0x01, 0x00, 0x03, 0x02, 0x01, 0x09, 0x00}));
}

// Items in any order end up ascending; a repeated ID is read anew into the item already there
// (cleared first), also for an ID that came below the highest one read so far.
TEST(Catalog, ItemsInAnyOrderAndRepeatedIds) {
  TVyrTestPlayer members;
  // The count of 7 includes the repeats. ID 3 comes again after 9 and takes level 31 in place of
  // 30; ID 4 comes again with an empty record and falls from 40 to the initial level 1, which
  // shows the clearing. Five items remain.
  const std::string list = B({0x07, 0x05, 0x02, 0x01, 50, 0x00, 0x03, 0x02, 0x01, 30, 0x00,  //
                              0x09, 0x02, 0x01, 90, 0x00, 0x03, 0x02, 0x01, 31, 0x00,       //
                              0x01, 0x00, 0x04, 0x02, 0x01, 40, 0x00, 0x04, 0x00});
  TReadStream in(list);
  members.LoadFromStream(in);
  EXPECT_TRUE(in.AtEnd());
  std::vector<std::pair<int32_t, int32_t>> read;
  for (int i = 0; i < members.Count(); ++i)
    read.emplace_back(members.GetItem(i)->ID, static_cast<TVyrTestPlayerItem*>(members.GetItem(i))->Level);
  EXPECT_EQ(read, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {3, 31}, {4, 1}, {5, 50}, {9, 90}}));
  EXPECT_EQ(members.FindByID(4)->ID, 4);
}

TEST(Catalog, FailedReadLeavesItEmpty) {
  TVyrTestPlayer members;
  // Starts with four items, so that an empty result shows both the old contents and the completely
  // read item 1 were dropped when item 2 broke off.
  members.SetCount(4);
  TReadStream in(B({0x02, 0x01, 0x00, 0x02, 0x02}));
  ExpectReadError([&] { members.LoadFromStream(in); });
  EXPECT_EQ(members.Count(), 0);
}

// The IDs in index order, which lets a test check order and gaps in one comparison.
std::vector<int32_t> Ids(const TCatalog& catalog) {
  std::vector<int32_t> ids;
  for (int i = 0; i < catalog.Count(); ++i) ids.push_back(catalog.GetItem(i)->ID);
  return ids;
}

TEST(Catalog, Operations) {
  TVyrTestPlayer c;
  c.SetCount(3);
  EXPECT_EQ(Ids(c), (std::vector<int32_t>{1, 2, 3}));
  c.GetItem(2)->Level = 33;
  // Delete takes an ID while GetItem takes an index: GetItem(2) above was the item with ID 3, and
  // this removes ID 2. The items after it move down by one ID, and an ID that is not there changes
  // nothing.
  c.Delete(2);
  EXPECT_EQ(Ids(c), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(c.FindByID(2)->Level, 33);  // the former 3, renumbered
  c.Delete(7);
  EXPECT_EQ(c.Count(), 2);

  c.Clear();
  EXPECT_EQ(c.Add().ID, 1);
  // FindOrCreate may leave a gap, and Add continues from the highest ID rather than from the
  // count: 6 follows 5 although only two items exist. A missing ID is inserted at its ascending
  // place, so an index cannot be worked out from an ID.
  c.FindOrCreate(5);
  EXPECT_EQ(c.Add().ID, 6);
  c.FindOrCreate(3);
  EXPECT_EQ(Ids(c), (std::vector<int32_t>{1, 3, 5, 6}));
  EXPECT_EQ(&c.FindOrCreate(5), c.FindByID(5));
  // The misses cover a gap, a place before the first ID and one after the last.
  EXPECT_EQ(c.FindByID(4), nullptr);
  EXPECT_EQ(c.FindByID(0), nullptr);
  EXPECT_EQ(c.FindByID(7), nullptr);
  EXPECT_EQ(c.FindByID(3)->ID, 3);
  c.FindOrCreate(-2);
  EXPECT_EQ(c.GetItem(0)->ID, -2);
}

TEST(Catalog, AssignCopiesItemsAndTheirContents) {
  TVyrTestPlayer a, b;
  a.FindOrCreate(2).Level = 20;
  a.FindOrCreate(4).Equip1 = 7;
  // Gives the target more items than the source, so the check below also shows that the old ones
  // go and that the gap between 2 and 4 is copied rather than renumbered.
  b.SetCount(5);
  b.Assign(a);
  EXPECT_EQ(Ids(b), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(b.FindByID(2)->Level, 20);
  EXPECT_EQ(b.FindByID(4)->Equipment(1), 7);
}

TEST(Catalog, CheckedGettersRaiseTheSectionsText) {
  // A catalog gets the text for its failed lookups from its constructor, so this one only has to
  // pass an id whose text can be recognised below.
  class TNames : public TCatalogOf<TVyrTestPlayerItem> {
   public:
    TNames() : TCatalogOf(TextId::InvalidSwitch) {}
  } names;
  names.SetCount(2);
  EXPECT_EQ(names.ItemByID(2).ID, 2);
  EXPECT_EQ(names.ItemByIndex(0).ID, 1);
  try {
    names.ItemByID(3);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), Text(TextId::InvalidSwitch));
  }
  EXPECT_THROW(names.ItemByIndex(-1), Exception);
  EXPECT_THROW(names.ItemByIndex(2), Exception);
}

TEST(Record, AssignAcrossClassesSkipsUnknownChunks) {
  // A music record read as a sound: chunk 2 (fade-in) is unknown to sounds.
  TVyrMusic music;
  music.Name = "Town";
  music.FadeIn = 500;
  music.Volume = 70;
  TVyrSound sound;
  // Assign between classes works through the chunk bytes: the source writes by its own table and
  // the target reads by its own, so fields meet by chunk id and not by name.
  sound.Assign(music);
  EXPECT_EQ(sound.Name, "Town");
  EXPECT_EQ(sound.Volume, 70);
  TVyrMusic copy;
  copy.Assign(music);
  EXPECT_TRUE(copy.Equals(music));
  TSample sample;
  // The name travels in chunk 1, which the sample's table does not have, so it is skipped; the
  // fade-in of 500 in chunk 2 lands in Number.
  sample.Assign(music);  // the same ids mean other things here: the bytes are taken as they are
  EXPECT_EQ(sample.Number, 500);
  EXPECT_EQ(sample.Optional, "F");  // volume 70 read as a one-byte string
  EXPECT_EQ(sample.Kept, "");       // tempo at its default was not written
}

TEST(Record, DescribeChunkFillsTheDescriptor) {
  TSample s;
  TCatalogVarData d;
  s.DescribeChunk(2, d, true);
  EXPECT_EQ(d.Kind, ChunkKind::Int);
  // The descriptor points into this very record, so it must not be used after the record is gone.
  EXPECT_EQ(d.Field, &s.Number);
  EXPECT_EQ(d.IntDefault, 0);
  TCatalogVarData fixed;
  s.DescribeChunk(5, fixed, false);
  EXPECT_EQ(fixed.Kind, ChunkKind::FixedBlock);
  EXPECT_EQ(fixed.Size, 4);
  EXPECT_EQ(fixed.IntDefault, INT32_MAX);
  // Id 1 has no row in the table, which gives the kind None instead of an error.
  TCatalogVarData none;
  s.DescribeChunk(1, none, true);
  EXPECT_EQ(none.Kind, ChunkKind::None);
  // A dynamic block is described with the size the writer writes: what its count declares, never
  // more than the block holds.
  s.Block.SetU16(2, 0x0506);
  for (const int32_t count : {2, 1000000000}) {
    SCOPED_TRACE(count);
    s.BlockCount = count;
    TCatalogVarData block;
    s.DescribeChunk(7, block, false);
    EXPECT_EQ(block.Kind, ChunkKind::DynamicBlock);
    EXPECT_EQ(block.Field, &s.Block);
    const int32_t written = std::min(count * 2, 6);
    EXPECT_EQ(block.Size, written);
    EXPECT_NE(Write(s).find(B({0x07, written})), std::string::npos);
  }
}

}  // namespace
}  // namespace golvin
