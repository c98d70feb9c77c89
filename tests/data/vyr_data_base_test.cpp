// The database file and its system, vocabulary and name sections, against byte files made
// independently (tests/golden/data/make_golden.pl) and files the fixture builder writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/game_folder.h"
#include "data/string_table.h"
#include "data/vyr_data_base.h"
#include "data/vyr_switch.h"
#include "data/vyr_system.h"
#include "data/vyr_variable.h"
#include "data/vyr_vocabulary.h"
#include "platform/cp932.h"
#include "platform/exceptions.h"
#include "tests/support/error_of.h"
#include "tests/support/database_builder.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

using test::TDatabaseBuilder;

// A file that cannot be opened is reported but does not stop the test: the function goes on and
// returns an empty string, so the comparison in the caller fails as well. Binary mode keeps line
// ends from being translated on platforms that do so.
std::string Golden(const std::string& name) {
  std::ifstream file(test::SourceDir() / "tests/golden/data" / name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

using test::Write;

// LoadFromStream does not reset the sections first, so values a test has set stay unless an entry
// in the bytes replaces them. LoadFromFile is the path that resets and records the cached size.
void Load(TVyrDataBase& database, const std::string& bytes) {
  TReadStream stream(bytes);
  database.LoadFromStream(stream);
}

using test::ErrorOf;

// Tests loop over both and open a TEditionScope before they make the database, because the edition
// in force decides which sections a database has.
const Edition* const kEditions[] = {&NewerEdition(), &OlderEdition()};

// The positions at which a database file ends after a whole entry (the first is the end of the
// signature), found without the library's reader.
std::vector<size_t> EntryEnds(const std::string& bytes) {
  // The lambda shares this position, and VarIntAt moves it past the number it reads. In "at +=
  // varint()" the right side is evaluated first (the C++17 rule), so the length is added to the
  // moved position: the signature's length byte 0x0B takes it from 0 to 1, and adding 11 gives 12.
  size_t at = 0;
  const auto varint = [&] { return test::VarIntAt(bytes, at); };
  at += varint();
  std::vector<size_t> ends{at};
  while (at < bytes.size()) {
    // An entry is a section id, a payload length and the payload. The id is read here only to step
    // over it.
    varint();
    at += varint();
    ends.push_back(at);
  }
  // A last entry whose length ran past the end would leave the position greater than the size, so
  // this shows the input to be a whole file before its cuts are judged.
  EXPECT_EQ(at, bytes.size());
  return ends;
}

// Every prefix of a database file loads when it ends after a whole entry and raises the read error
// otherwise.
void ExpectEveryCutToLoadOnlyAtEntryEnds(const std::string& bytes, size_t step) {
  const std::vector<size_t> ends = EntryEnds(bytes);
  // Cuts start at 1 and stop short of the full size; the empty and the whole file are checked
  // elsewhere. A step of 5 gives the cuts 1, 6, 11, 16 and so on.
  for (size_t cut = 1; cut < bytes.size(); cut += step) {
    SCOPED_TRACE(cut);
    // A new database for each cut keeps the outcome free of whatever an earlier cut loaded or left
    // half read.
    TVyrDataBase database;
    const std::string what = ErrorOf([&] { Load(database, bytes.substr(0, cut)); });
    const bool whole = std::find(ends.begin(), ends.end(), cut) != ends.end();
    EXPECT_EQ(what, whole ? "(no error)" : Text(TextId::StreamReadError));
  }
}

TEST(GoldenBytes, VarInts) {
  // A variable-length number carries 7 bits in each byte, so the pairs 127/128, 16383/16384,
  // 2097151/2097152 and 268435455/268435456 sit on both sides of the points where one more byte is
  // needed. The last value fills 32 bits and takes five bytes.
  const uint32_t values[] = {0,       1,       127,       128,       300,        16383,
                             16384,   2097151, 2097152,   268435455, 268435456,  4294967295u};
  const std::string bytes = Golden("varints.bin");
  TReadStream in(bytes);
  TWriteStream out;
  for (uint32_t v : values) {
    EXPECT_EQ(ReadVarInt(in), v);
    WriteVarInt(out, v);
  }
  EXPECT_TRUE(in.AtEnd());
  // Comparing bytes and not just values matters: a number padded with a leading empty group would
  // read back the same but would not match the golden file.
  EXPECT_EQ(out.Bytes(), bytes);
}

TEST(GoldenBytes, ClearedSystemAndVocabulary) {
  for (const Edition* edition : kEditions) {
    TEditionScope scope(*edition);
    const std::string suffix = edition->IsOlder() ? "_older.bin" : "_newer.bin";
    SCOPED_TRACE(suffix);
    // Writing a system raises its SaveCount, so the record is made afresh and written just once in
    // each edition.
    TVyrSystem system;
    EXPECT_EQ(Write(system), Golden("system_cleared" + suffix));
    TVyrVocabulary vocabulary;
    EXPECT_EQ(Write(vocabulary), Golden("vocabulary_cleared" + suffix));
  }
}

TEST(GoldenBytes, SmallDatabase) {
  for (const Edition* edition : kEditions) {
    TEditionScope scope(*edition);
    SCOPED_TRACE(edition->ProductName);
    TVyrDataBase database;
    // Both editions read the same file; the one difference expected below is the text of
    // MonsterAppears.
    Load(database, Golden("database_small.bin"));
    ASSERT_EQ(DbSwitches->Count(), 2);
    EXPECT_EQ(DbSwitches->ItemByIndex(0).ID, 1);
    EXPECT_EQ(DbSwitches->ItemByID(1).Name, "Door");
    // IDs are not positions: with two items, the one with ID 3 sits at index 1.
    EXPECT_EQ(DbSwitches->ItemByID(3).Name, "Lamp");
    // Of two entries for one section, the second's items are left.
    ASSERT_EQ(DbVariables->Count(), 1);
    EXPECT_EQ(DbVariables->ItemByID(2).Name, "Steps");
    EXPECT_EQ(DbVocabulary->Currency, "G");
    EXPECT_EQ(DbVocabulary->MonsterAppears, edition->IsOlder() ? "old" : "");
    EXPECT_EQ(DbSystem->PartyCount, 3);
    EXPECT_EQ(DbSystem->PartyMember(0), 4);
    EXPECT_EQ(DbSystem->PartyMember(2), 6);
    // Three members fill places 0 to 2, so place 3 is past the party and answers 0 instead of
    // raising an error.
    EXPECT_EQ(DbSystem->PartyMember(3), 0);
    EXPECT_EQ(DbSystem->SaveCount, 9);
    EXPECT_EQ(DbSystem->TitleMusic.Name, "Theme");
    EXPECT_EQ(DbSystem->TitleMusic.Volume, 80);
    EXPECT_EQ(DbSystem->TitleMusic.Tempo, 100);
    EXPECT_EQ(DbSystem->BattleMusic.Name, "(OFF)");
    EXPECT_EQ(DbSystem->Kept82, 1);
  }
}

TEST(DataBase, SignatureOnlyLeavesEverySectionAsReset) {
  for (const Edition* edition : kEditions) {
    TEditionScope scope(*edition);
    TVyrDataBase database;
    // These three values differ from the ones a reset gives (one switch, a party of one, no
    // currency), so the checks can tell kept contents from reset ones.
    DbSwitches->SetCount(4);
    DbSystem->PartyCount = 2;
    DbVocabulary->Currency = "G";
    // The stream only reads: the sections keep what they hold.
    Load(database, std::string("\x0BVyrDataBase"));
    EXPECT_EQ(DbSwitches->Count(), 4);
    EXPECT_EQ(DbSystem->PartyCount, 2);
    // A file of another size than the last one loaded is read after a reset.
    const auto path = test::FreshTempDir("database_signature_only") / kDataBaseFileName;
    test::WriteFileBytes(path, "\x0BVyrDataBase");
    database.LoadFromFile(path.string());
    for (const auto& section : database.Sections()) {
      SCOPED_TRACE(section.Def->GlobalName);
      // Sections whose Catalog() is null are passed over; the system and vocabulary fields are
      // checked one by one below.
      if (TCatalog* catalog = section.Catalog()) {
        // A reset list is not empty: it holds one item, with ID 1. A switch list whose reading
        // failed is left with no items at all.
        ASSERT_EQ(catalog->Count(), 1);
        EXPECT_EQ(catalog->GetItem(0)->ID, 1);
      }
    }
    EXPECT_EQ(DbSwitches->ItemByID(1).Name, "");
    EXPECT_EQ(DbSystem->PartyCount, 1);
    EXPECT_EQ(DbSystem->PartyMember(0), 1);
    EXPECT_EQ(DbSystem->TitleMusic.Name, "(OFF)");
    EXPECT_EQ(DbVocabulary->Currency, "");
    // One length byte and the 11 letters of the signature make 12.
    EXPECT_EQ(database.CachedSize, 12);
    EXPECT_EQ(database.Sections().size(), edition->IsOlder() ? 15u : 18u);
  }
}

TEST(DataBase, WrongSignature) {
  for (const Edition* edition : kEditions) {
    TEditionScope scope(*edition);
    TVyrDataBase database;
    const std::string expected =
        Text(edition->IsOlder() ? TextId::StreamReadError : TextId::InvalidSignature);
    // The three inputs fail in different ways: a wrong last letter at the right length, a length
    // of 10 with the right letters so far, and a length of 0. Each can be read in full, so it is
    // the comparison that fails, and the error for that depends on the edition.
    EXPECT_EQ(ErrorOf([&] { Load(database, std::string("\x0BVyrDataBasf")); }), expected);
    EXPECT_EQ(ErrorOf([&] { Load(database, std::string("\x0AVyrDataBas")); }), expected);
    EXPECT_EQ(ErrorOf([&] { Load(database, std::string("\x00", 1)); }), expected);
    // Too short for its signature: the read error in both editions.
    EXPECT_EQ(ErrorOf([&] { Load(database, std::string("\x0BVyr")); }), Text(TextId::StreamReadError));
    // Here not even the length byte can be read, so no comparison takes place.
    EXPECT_EQ(ErrorOf([&] { Load(database, std::string()); }), Text(TextId::StreamReadError));
  }
}

TEST(DataBase, BuilderFileReadsBackInEitherEdition) {
  for (const Edition* edition : kEditions) {
    TEditionScope scope(*edition);
    const std::string bytes = TDatabaseBuilder(*edition)
                                  .System([](TVyrSystem& s) {
                                    s.TitleName = "Title1";
                                    // Set in both editions, but it comes back only in the newer
                                    // one; in the older the field stays empty.
                                    s.System2Name = "Second";
                                    s.TestPlayers.FindOrCreate(2).Equip0 = 12;
                                  })
                                  .Vocabulary([](TVyrVocabulary& v) { v.Shop1.Greeting = "Hi"; })
                                  .Switch(5, "Five")
                                  .Variable(2, "Two")
                                  .Raw(26, "\x01\x02")
                                  .Bytes();
    TVyrDataBase database;
    Load(database, bytes);
    EXPECT_EQ(DbSystem->TitleName, "Title1");
    EXPECT_EQ(DbSystem->System2Name, edition->IsOlder() ? "" : "Second");
    EXPECT_EQ(DbSystem->TestPlayers.FindByID(2)->Equipment(0), 12);
    // The builder's single write raised the counter from 0 to 1 and put the raised value in the
    // file. Reading leaves it as it is.
    EXPECT_EQ(DbSystem->SaveCount, 1);
    EXPECT_EQ(DbVocabulary->ShopTerms(1)->Greeting, "Hi");
    // Naming switch 5 gives two items, not five: a list may have gaps between its IDs.
    EXPECT_EQ(DbSwitches->Count(), 2);
    EXPECT_EQ(DbSwitches->ItemByID(5).Name, "Five");
    EXPECT_EQ(DbVariables->ItemByID(2).Name, "Two");
  }
}

TEST(DataBase, EditionsReadEachOthersFiles) {
  // A newer file in the older edition: sections 29, 30, 32 and the newer chunks are skipped.
  std::string newer;
  {
    TDatabaseBuilder builder(NewerEdition());
    builder.System([](TVyrSystem& s) {
      s.System2Name = "S2";
      s.MenuCount = 2;
      s.MenuCommands.SetU16(1, 5);
    });
    newer = builder.Bytes();
  }
  std::string older = TDatabaseBuilder(OlderEdition())
                          .Vocabulary([](TVyrVocabulary& v) {
                            v.MonsterAppears = "appears";
                            v.EscapeSucceeded = "fled";
                            v.Victory = "won";
                          })
                          .Bytes();
  {
    TEditionScope scope(OlderEdition());
    TVyrDataBase database;
    Load(database, newer);
    EXPECT_EQ(DbSystem->System2Name, "");
    EXPECT_EQ(database.FindSection(29), nullptr);
  }
  {
    // No scope is open here, so the default edition applies, which reads as the newer one.
    TVyrDataBase database;
    Load(database, older);
    EXPECT_EQ(DbVocabulary->MonsterAppears, "");
    EXPECT_EQ(DbVocabulary->EscapeSucceeded, "");
    EXPECT_EQ(DbVocabulary->Victory, "won");
    // The older file brings no menu count, so the field keeps the 1 of a new record.
    EXPECT_EQ(DbSystem->MenuCount, 1);
  }
}

TEST(DataBase, EntriesRealignAndUnknownIdsAreSkipped) {
  // Switches with three bytes of padding inside their entry, then an unknown entry, then the
  // vocabulary.
  TWriteStream file;
  WriteString(file, "VyrDataBase");
  WriteVarInt(file, 23);
  // The six bytes are a count of 1, ID 4, chunk 1 with length 1 and the letter Z, then 0 to end
  // the item. The entry's length is 9, so after reading 6 the loader must move on to the declared
  // end; otherwise the p of the padding would be taken for the next section id.
  WriteString(file, std::string("\x01\x04\x01\x01Z\x00", 6) + "pad");
  WriteVarInt(file, 26);
  WriteString(file, "junk");
  WriteVarInt(file, 1000);
  WriteString(file, "");
  WriteVarInt(file, 21);
  // The vocabulary is a single record, so its payload has no count or ID: chunk 0x5F, length 1,
  // the text and the closing 0. The explicit size 4 is needed because a plain literal would end at
  // the zero byte.
  WriteString(file, std::string("\x5F\x01$\x00", 4));
  TVyrDataBase database;
  Load(database, file.Bytes());
  EXPECT_EQ(DbSwitches->ItemByID(4).Name, "Z");
  EXPECT_EQ(DbVocabulary->Currency, "$");
}

TEST(DataBase, ShortOrGarbledFilesRaiseTheReadError) {
  const std::string bytes = TDatabaseBuilder()
                                .Only({22, 23})
                                .Switch(2, "Two")
                                .System([](TVyrSystem& s) { s.TitleName = "T"; })
                                .Bytes();
  ExpectEveryCutToLoadOnlyAtEntryEnds(bytes, 1);
  // A cut inside the switches leaves them empty.
  const size_t switchesAt = bytes.find(std::string("\x17", 1));
  TVyrDataBase database;
  // The five bytes kept are the section id, the payload length, the item count and two bytes of
  // the items, so reading stops inside the list.
  EXPECT_EQ(ErrorOf([&] { Load(database, bytes.substr(0, switchesAt + 5)); }),
            Text(TextId::StreamReadError));
  EXPECT_EQ(DbSwitches->Count(), 0);
  // A length beyond the end of the file; a count of four billion switches.
  EXPECT_EQ(ErrorOf([&] { Load(database, std::string("\x0BVyrDataBase\x17\x8F\xFF\xFF\xFF\x7F\x00", 19)); }),
            Text(TextId::StreamReadError));
  EXPECT_EQ(ErrorOf([&] { Load(database, std::string("\x0BVyrDataBase\x17\x06\x8F\xFF\xFF\xFF\x7F\x01", 19)); }),
            Text(TextId::StreamReadError));
}

TEST(DataBase, EveryCutOfAWholeDatabaseIsTheReadError) {
  for (const Edition* edition : kEditions) {
    TEditionScope scope(*edition);
    // No Only() here, so the file has the builder's full set of sections, and the two test players
    // put a nested list inside the system entry for cuts to fall into.
    const std::string bytes = TDatabaseBuilder(*edition)
                                  .System([](TVyrSystem& s) { s.TestPlayers.SetCount(2); })
                                  .Switch(2, "Two")
                                  .Bytes();
    ExpectEveryCutToLoadOnlyAtEntryEnds(bytes, 5);
    TVyrDataBase database;
    Load(database, bytes);
    EXPECT_EQ(DbSwitches->ItemByID(2).Name, "Two");
  }
}

TEST(DataBase, LoadFromFileKeepsAnUnchangedFilesContents) {
  const auto folder = test::FreshTempDir("database_cache");
  // Leaving out section 24 means the file says nothing about variables, so whatever they hold
  // after a load shows whether a reset took place.
  const auto path = TDatabaseBuilder().Switch(3, "Three").Without(24).WriteTo(folder);
  TVyrDataBase database;
  database.LoadFromFile(path.string());
  EXPECT_EQ(DbSwitches->ItemByID(3).Name, "Three");
  EXPECT_NE(database.CachedSize, 0);
  // An unchanged file is read over the current contents: the absent variables stay as changed.
  DbVariables->FindOrCreate(5).Name = "kept";
  database.LoadFromFile(path.string());
  EXPECT_EQ(DbVariables->ItemByID(5).Name, "kept");
  // A changed file resets first.
  TDatabaseBuilder().Switch(3, "Three!").Without(24).WriteTo(folder);
  // The new name is one letter longer, so the file size changes even if both writes fall within
  // the same step of the file clock.
  database.LoadFromFile(path.string());
  EXPECT_EQ(DbVariables->FindByID(5), nullptr);
  EXPECT_EQ(DbSwitches->ItemByID(3).Name, "Three!");
  // Reset also forgets the size and age of the last file, so loading that same file again counts
  // as a change.
  database.Reset();
  EXPECT_EQ(database.CachedSize, 0);
  EXPECT_EQ(database.CachedAge, 0);
}

TEST(DataBase, LoadFindsTheFileInTheGameFolderInAnyCase) {
  const auto folder = test::FreshTempDir("database_load");
  const auto written = TDatabaseBuilder().Switch(2, "Two").WriteTo(folder);
  std::filesystem::rename(written, folder / "golvin.VDB");
  const std::string saved = GameFolder;
  // The folder ends in a slash because the file name is appended to it directly.
  GameFolder = folder.string() + "/";
  TVyrDataBase database;
  database.Load();
  GameFolder = saved;
  EXPECT_EQ(DbSwitches->ItemByID(2).Name, "Two");
}

TEST(DataBase, MissingFileRaisesTheOpenError) {
  TVyrDataBase database;
  const std::string path = (test::FreshTempDir("database_missing") / "GOLVIN.vdb").string();
  // The expected text is converted because the error messages are in code page 932, while this
  // source is in UTF-8.
  std::string expected = Utf8ToCp932("ファイル " + path + " は開けません");
  EXPECT_EQ(ErrorOf([&] { database.LoadFromFile(path); }), expected);
}

// A folder in the file's place is no file to read (its size as the file system tells it can be
// 2^63 - 1).
TEST(DataBase, FolderInTheFilesPlaceRaisesTheOpenError) {
  TVyrDataBase database;
  const auto path = test::FreshTempDir("database_folder") / kDataBaseFileName;
  std::filesystem::create_directories(path);
  EXPECT_EQ(ErrorOf([&] { database.LoadFromFile(path.string()); }),
            Utf8ToCp932("ファイル " + path.string() + " は開けません"));
  // A failed open records no size, so a later load is not mistaken for one of an unchanged file.
  EXPECT_EQ(database.CachedSize, 0);
}

// Making a database points the globals at its own sections, and its end puts back what they
// pointed to before: first the outer database's, then null. The first check needs a process in
// which no other database is alive.
TEST(DataBase, GlobalsBelongToTheLiveDatabase) {
  EXPECT_EQ(DbSystem, nullptr);
  {
    TVyrDataBase outer;
    TVyrSystem* outerSystem = DbSystem;
    {
      TVyrDataBase inner;
      EXPECT_NE(DbSystem, outerSystem);
    }
    EXPECT_EQ(DbSystem, outerSystem);
  }
  EXPECT_EQ(DbSystem, nullptr);
  EXPECT_EQ(DbVocabulary, nullptr);
}

TEST(SystemRecord, PartyMenuAndTestParty) {
  TVyrSystem s;
  EXPECT_EQ(s.PartyCount, 1);
  EXPECT_EQ(s.PartyMember(0), 1);
  EXPECT_EQ(s.PartyMember(1), 0);
  EXPECT_EQ(s.PartyMember(-1), 0);
  EXPECT_EQ(s.MenuCount, 1);
  // A count beyond the block never reads past it.
  const std::string bytes("\x15\x01\x05\x16\x04\x07\x00\x08\x00\x00", 10);
  // Chunk 0x15 gives the count 5, but chunk 0x16 has only 4 bytes, two little-endian 16-bit
  // members: 7 and 8. Places 2 to 4 are inside the count yet have no data and answer 0.
  TReadStream in(bytes);
  s.LoadFromStream(in);
  EXPECT_EQ(s.PartyCount, 5);
  EXPECT_EQ(s.PartyMember(1), 8);
  EXPECT_EQ(s.PartyMember(2), 0);
  EXPECT_EQ(s.PartyMember(4), 0);

  // Test-party equipment keeps the low 16 bits of its chunks.
  TVyrTestPlayerItem member;
  // Chunk 0x0D holds 84 80 09, which is 4 * 16384 + 0 * 128 + 9 = 65545; its low 16 bits are 9.
  // The slots without a chunk answer 0, while the absent actor and level read as 1.
  const std::string memberBytes("\x0B\x01\x05\x0C\x01\x07\x0D\x03\x84\x80\x09\x00", 12);
  TReadStream m(memberBytes);
  member.LoadFromStream(m);
  const int32_t expected[] = {5, 7, 9, 0, 0, 0};
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(member.Equipment(slot), expected[slot]);
  EXPECT_EQ(member.Equipment(-1), 0);
  EXPECT_EQ(member.ActorId, 1);
  EXPECT_EQ(member.Level, 1);
}

TEST(SystemRecord, SaveCounterAndKeptChunk) {
  TVyrSystem s;
  Write(s);
  Write(s);
  EXPECT_EQ(s.SaveCount, 2);
  // Copying the record does not count as a write of its source.
  TVyrSystem copy;
  copy.Assign(s);
  EXPECT_EQ(s.SaveCount, 2);
  EXPECT_EQ(copy.SaveCount, 2);
  // Chunk 96 survives Clear.
  s.Kept96 = 4;
  // Code that needs chunk 96 back at its starting value must set it or use a new record.
  s.Clear();
  EXPECT_EQ(s.Kept96, 4);
  EXPECT_EQ(s.SaveCount, 0);
}

TEST(Vocabulary, ChunksAndSets) {
  TVyrVocabulary v;
  v.Currency = "x";
  // Hp has no chunk in the bytes below, so this old value shows that reading a vocabulary clears
  // it first, unlike a database stream that lacks the whole entry.
  v.Hp = "y";
  const std::string bytes("\x5F\x01G\x36\x02Hi\x55\x01P\x01\x01Q\x03\x01R\x00", 17);
  // Chunks 1 and 3 carry Q and R but are not taken in the default edition, so MonsterAppears and
  // EscapeSucceeded stay empty.
  TReadStream in(bytes);
  v.LoadFromStream(in);
  EXPECT_EQ(v.Currency, "G");
  EXPECT_EQ(v.Hp, "");
  EXPECT_EQ(v.ShopTerms(1)->Greeting, "Hi");
  EXPECT_EQ(v.InnTerms(1)->BeforePrice, "P");
  EXPECT_EQ(v.MonsterAppears, "");
  EXPECT_EQ(v.EscapeSucceeded, "");
  // A set number out of range gives null, so callers have to check the pointer before using it.
  EXPECT_EQ(v.ShopTerms(3), nullptr);
  EXPECT_EQ(v.ShopTerms(-1), nullptr);
  EXPECT_EQ(v.InnTerms(2), nullptr);
  EXPECT_EQ(v.ShopTerms(2)->SellThanks, "");
  // The last text of each set.
  const std::string lastBytes("\x4D\x01" "a\x59\x01" "b\x00", 7);
  // The literal is split before a and b because both are hex digits and would otherwise be drawn
  // into the \x01 in front of them.
  TReadStream last(lastBytes);
  v.LoadFromStream(last);
  EXPECT_EQ(v.ShopTerms(2)->SellThanks, "a");
  EXPECT_EQ(v.InnTerms(1)->Leave, "b");
}

TEST(Names, CheckedGetters) {
  TVyrDataBase database;
  // A new database holds only ID 1, so 2 is missing just as 0 is. ItemByID raises the list's own
  // error for a missing ID, where FindByID returns null.
  EXPECT_EQ(ErrorOf([] { DbSwitches->ItemByID(2); }), Text(TextId::InvalidSwitch));
  EXPECT_EQ(ErrorOf([] { DbVariables->ItemByID(0); }), Text(TextId::InvalidVariable));
  EXPECT_EQ(DbSwitches->ItemByID(1).Name, "");
}

}  // namespace
}  // namespace golvin
