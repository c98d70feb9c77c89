/*
 * Exercises an INI reader and writer that keeps the text of the file and edits it in place. Text
 * comes in through Parse or a path, lookups fall back to the caller's default, and writes change
 * the text in memory until Save puts it on disk. Many tests parse the written text again, since
 * what matters is that a key is found under the same section afterwards.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

TEST(IniFile, ReadsSectionsAndKeysInAnyLetterCase) {
  IniFile ini;
  // The first match wins when a section is repeated, so the second GameTitle is passed over,
  // though Late is still found there. Blanks around names and values are dropped unless quotes
  // protect them. A key above the first header belongs to no section, not even the one with an
  // empty name.
  ini.Parse(
      "\xEF\xBB\xBF; comment\r\n"
      "orphan=before any section\r\n"
      "[GOLVIN]\r\n"
      "  GameTitle = My Game  \r\n"
      "FullPackageFlag=1\r\n"
      "# FullPackageFlag=0\r\n"
      "quoted=\" spaced \"\r\n"
      "[golvin]\r\n"
      "GameTitle=second section loses\r\n"
      "Late=only here\r\n"
      "[Other]\n"
      "gametitle=other\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"GOLVIN", "GameTitle", "My Game"}, {"golvin", "GAMETITLE", "My Game"},
      {"Golvin", "fullpackageflag", "1"}, {"GOLVIN", "quoted", " spaced "},
      {"GOLVIN", "Late", "only here"},  // a later section of the same name still counts
      {"OTHER", "GameTitle", "other"},    {"", "orphan", "(default)"},
      {"GOLVIN", "orphan", "(default)"},  {"Missing", "GameTitle", "(default)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.key, "(default)"), c.expected)
        << c.section << "." << c.key;
}

TEST(IniFile, ParsesIntegersAndBooleans) {
  struct Case {
    const char* value;
    // Decimal and hexadecimal forms must fit 32 bits: $FFFFFFFF is taken as a bit pattern and
    // gives -1, while decimal 2147483648 is one too large and gives the default.
    int32_t integer;  // default 77
    // Any nonzero number reads as true, and the words true and false are accepted in any letter
    // case, but not yes.
    int boolean;      // default: -1 means "gives the default"
  } cases[] = {
      {"0", 0, 0},
      {"1", 1, 1},
      {"2", 2, 1},
      {"-1", -1, 1},
      {" 12 ", 12, 1},
      {"$10", 16, 1},
      {"0x1f", 31, 1},
      {"$FFFFFFFF", -1, 1},
      {"2147483647", 2147483647, 1},
      {"2147483648", 77, -1},  // outside 32 bits
      {"-2147483648", -2147483647 - 1, 1},
      {"99999999999999999999", 77, -1},
      {"true", 77, 1},
      {"TRUE", 77, 1},
      {"False", 77, 0},
      {"yes", 77, -1},
      {"1x", 77, -1},
      {"", 77, -1},
      {"\xFF\x00garbage", 77, -1},
  };
  for (const auto& c : cases) {
    IniFile ini;
    ini.Parse(std::string("[S]\nk=") + c.value + "\n");
    EXPECT_EQ(ini.ReadInteger("S", "k", 77), c.integer) << c.value;
    // Asking with both defaults shows that the answer really is the default and not a fixed value.
    if (c.boolean < 0) {
      EXPECT_TRUE(ini.ReadBool("S", "k", true)) << c.value;
      EXPECT_FALSE(ini.ReadBool("S", "k", false)) << c.value;
    } else {
      // The default passed is the opposite of the expected answer, so a reader that merely
      // returned its default would fail.
      EXPECT_EQ(ini.ReadBool("S", "k", c.boolean == 0), c.boolean == 1) << c.value;
    }
  }
}

TEST(IniFile, MissingEmptyAndGarbledFilesGiveDefaults) {
  auto dir = test::FreshTempDir("ini-bad");
  test::WriteFileBytes(dir / "empty.ini", "");
  std::string garbage;
  // Since 131 is odd, the low byte runs through all 256 values, 16 times over in 4096 bytes, so
  // zeros, line ends and brackets are all included.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) & 0xFF);
  test::WriteFileBytes(dir / "garbled.ini", garbage);
  test::WriteFileBytes(dir / "unclosed.ini", "[GOLVIN\nFullPackageFlag\n=\n[\n]=x\n");
  // A directory under the file's name must give defaults too, without an exception from the
  // constructor.
  std::filesystem::create_directory(dir / "folder.ini");
  for (const char* name : {"missing.ini", "empty.ini", "garbled.ini", "unclosed.ini", "folder.ini"}) {
    IniFile ini((dir / name).string());
    EXPECT_FALSE(ini.ReadBool("GOLVIN", "FullPackageFlag", false)) << name;
    EXPECT_EQ(ini.ReadString("GOLVIN", "GameTitle", "Untitled"), "Untitled") << name;
  }
}

TEST(IniFile, AnOversizedFileGivesTheKeysOfItsFirstPartAndIsNeverOverwritten) {
  auto dir = test::FreshTempDir("ini-huge");
  const auto path = (dir / "huge.ini").string();
  // The key on the line that straddles the limit is not read: only whole lines are.
  const std::string head = "[GOLVIN]\nFullPackageFlag=1\n";
  // With its two leading characters and newline, the filler ends five bytes below the limit. Only
  // "GameT" of the next line then falls inside, so that line is cut in the middle.
  const std::string filler = "; " + std::string(IniFile::MaxFileSize - head.size() - 8, ' ') + "\n";
  const std::string original = head + filler + "GameTitle=Late\n";
  test::WriteFileBytes(path, original);
  IniFile ini(path);
  EXPECT_TRUE(ini.ReadBool("GOLVIN", "FullPackageFlag", false));
  EXPECT_EQ(ini.ReadString("GOLVIN", "GameTitle", "Untitled"), "Untitled");
  ini.WriteString("GOLVIN", "GameTitle", "New");
  // Only part of the file was read, so saving would lose the rest; Save has to refuse and leave
  // the bytes on disk as they were.
  EXPECT_FALSE(ini.Save(path));
  EXPECT_EQ(test::ReadFileBytes(path), original);
}

TEST(IniFile, WritesKeepTheRestOfTheFile) {
  auto dir = test::FreshTempDir("ini-write");
  auto path = (dir / "settings.ini").string();
  test::WriteFileBytes(path, "; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
  IniFile ini(path);
  // The existing line keeps its own spelling: the key stays "x" although "X" was asked for.
  EXPECT_TRUE(ini.WriteString("a", "X", "changed"));     // existing key, other letter case
  EXPECT_TRUE(ini.WriteString("A", "new", "added"));     // new key in an existing section
  // The value is written in quotes, as its outer blanks would be trimmed on reading.
  EXPECT_TRUE(ini.WriteString("C", "z", "  padded  "));  // new section; blanks survive
  // A value that already has quotes gets a second pair, because reading strips one pair.
  EXPECT_TRUE(ini.WriteString("C", "q", "\"quoted\""));  // quotes survive
  EXPECT_TRUE(ini.WriteBool("C", "flag", true));
  EXPECT_TRUE(ini.Save(path));

  // The new key goes after the last key of [A], ahead of the blank line, and the new section is
  // set off by a blank line of its own.
  EXPECT_EQ(ini.Text(),
            "; keep me\n[A]\nx=changed\nnew=added\n\n[B]\ny=2\n\n[C]\nz=\"  padded  \"\n"
            "q=\"\"quoted\"\"\nflag=1\n");
  IniFile back(path);
  EXPECT_EQ(back.ReadString("A", "x", ""), "changed");
  EXPECT_EQ(back.ReadString("A", "new", ""), "added");
  EXPECT_EQ(back.ReadString("B", "y", ""), "2");
  EXPECT_EQ(back.ReadString("C", "z", ""), "  padded  ");
  EXPECT_EQ(back.ReadString("C", "q", ""), "\"quoted\"");
  EXPECT_TRUE(back.ReadBool("C", "flag", false));
}

TEST(IniFile, ByteOrderMarkIsWrittenBack) {
  // Behind the file's mark lies a second one, so "[GOLVIN]" is no section header here; written out
  // without the first mark, the second would be taken as the mark and the key would change section.
  IniFile ini;
  ini.Parse("\xEF\xBB\xBF\xEF\xBB\xBF[GOLVIN]\nkey=old\n");
  ASSERT_TRUE(ini.WriteString("GOLVIN", "key", "new"));
  // Both marks must still be there, three bytes each.
  EXPECT_EQ(ini.Text().substr(0, 6), "\xEF\xBB\xBF\xEF\xBB\xBF");
  IniFile back;
  back.Parse(ini.Text());
  EXPECT_EQ(back.ReadString("GOLVIN", "key", ""), "new");
}

TEST(IniFile, StrayCarriageReturnsKeepTheirMeaningWhenWrittenBack) {
  // "\r\r\n" loses one return on reading and the other on writing; the header must mean the same
  // section before and after, or the key is written under a second header that reading never finds.
  IniFile ini;
  ini.Parse("[GOLVIN\r\r\nkey\r=old\r\r\n");
  EXPECT_EQ(ini.ReadString("GOLVIN", "key", ""), "old");
  ASSERT_TRUE(ini.WriteString("GOLVIN", "key", "new"));
  IniFile back;
  back.Parse(ini.Text());
  EXPECT_EQ(back.ReadString("GOLVIN", "key", ""), "new");
  // The header in the text has no closing bracket, so finding this one would mean that a second
  // section had been added.
  EXPECT_EQ(ini.Text().find("[GOLVIN]"), std::string::npos);
}

TEST(IniFile, RefusesWhatALineCannotHold) {
  IniFile ini;
  ini.Parse("[S]\nk=v\n");
  // Each refused argument would read back as something else: a line break splits the line, an
  // equals sign blurs where the value starts, a leading bracket or semicolon makes a header or
  // comment, and a blank key has no name left after trimming.
  EXPECT_FALSE(ini.WriteString("S", "k", "two\nlines"));
  EXPECT_FALSE(ini.WriteString("S", "a=b", "v"));
  EXPECT_FALSE(ini.WriteString("S", "[x", "v"));
  EXPECT_FALSE(ini.WriteString("S", ";x", "v"));
  EXPECT_FALSE(ini.WriteString("S", " ", "v"));
  EXPECT_FALSE(ini.WriteString("S]", "k", "v"));
  EXPECT_FALSE(ini.WriteString("S\r", "k", "v"));
  // A refused write must leave no trace, not even an empty section header.
  EXPECT_EQ(ini.Text(), "[S]\nk=v\n");
}

TEST(IniFile, SaveIntoAMissingFolderFails) {
  auto dir = test::FreshTempDir("ini-save");
  IniFile ini;
  ini.WriteString("S", "k", "v");
  // The folder is not created on the way; the failure comes back as false.
  EXPECT_FALSE(ini.Save((dir / "no" / "such.ini").string()));
}

}  // namespace
}  // namespace golvin
