// Packed event scripts and move routes, and the records that carry them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/event_codes.h"
#include "data/vyr_common_event.h"
#include "data/vyr_event.h"
#include "data/vyr_mon_group.h"
#include "platform/exceptions.h"
#include "tests/support/record_bytes.h"

namespace golvin {
namespace {

using test::B;

using TLine = TScriptLine;

// One script in two forms that must match: Lines is the parsed content and Packed the exact bytes.
// The test using it goes both ways, so a wrong byte in Packed fails the reading as well as the
// writing.
struct TScriptCase {
  const char* Name;
  std::vector<TLine> Lines;
  std::string Packed;
};

// Each line is packed as code, indent, text length, text, parameter count and parameters. Numbers
// are split into 7-bit groups, highest first, with the top bit set on each byte but the last:
// 10110 = 78 * 128 + 126 gives CE 7E, and 20110 = 1 * 16384 + 29 * 128 + 14 gives 81 9D 0E. A
// negative number is packed as its 32-bit pattern, so -1 takes five bytes, the first carrying only
// the top four bits.
std::vector<TScriptCase> ScriptCases() {
  // An empty block and a cleared script are different things: no bytes mean no lines, while four
  // zero bytes mean one line with code 0, indent 0, no text and no parameters.
  return {
      {"empty block", {}, ""},
      {"cleared script", {{0, 0, "", {}}}, B({0, 0, 0, 0})},
      {"code, indent, text and a negative parameter",
       {{10110, 1, "abcd", {0, -1}}},
       B({0xCE, 0x7E, 0x01, 0x04}) + "abcd" + B({0x02, 0x00, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F})},
      {"several lines, large values",
       {{10, 0, "", {300, 127, 128}}, {20110, 2, "x", {}}, {0, 0, "", {}}},
       B({0x0A, 0x00, 0x00, 0x03, 0x82, 0x2C, 0x7F, 0x81, 0x00}) +
           B({0x81, 0x9D, 0x0E, 0x02, 0x01}) + "x" + B({0x00}) + B({0, 0, 0, 0})},
  };
}

TEST(EventScript, PackedLinesReadAndWriteBackByteForByte) {
  for (const auto& c : ScriptCases()) {
    SCOPED_TRACE(c.Name);
    TVyrEventScriptList list;
    TReadStream in(c.Packed);
    list.LoadFromStream(in);
    // The count is asserted, not just expected, because the loop below indexes the list by the
    // case's own lines and dereferences what it gets.
    ASSERT_EQ(list.Count(), static_cast<int32_t>(c.Lines.size()));
    for (size_t i = 0; i < c.Lines.size(); ++i) {
      const TVyrEventScriptLine& line = *list.GetItem(static_cast<int32_t>(i));
      EXPECT_EQ(line.Code, c.Lines[i].Code);
      EXPECT_EQ(line.Indent, c.Lines[i].Indent);
      EXPECT_EQ(line.Text, c.Lines[i].Text);
      EXPECT_EQ(line.Params(), c.Lines[i].Params);
    }
    TWriteStream out;
    list.SaveToStream(out);
    EXPECT_EQ(out.Bytes(), c.Packed);

    // Built from the lines, the same bytes.
    TVyrEventScriptList built;
    for (const auto& l : c.Lines) {
      TVyrEventScriptLine* line = built.Add();
      line->Code = l.Code;
      line->Indent = l.Indent;
      line->Text = l.Text;
      // The parameter count has to be set first, since SetParam ignores an index outside the
      // current array and the values would be lost.
      line->SetParamCount(static_cast<int32_t>(l.Params.size()));
      for (size_t p = 0; p < l.Params.size(); ++p)
        line->SetParam(static_cast<int32_t>(p), l.Params[p]);
    }
    TWriteStream again;
    built.SaveToStream(again);
    EXPECT_EQ(again.Bytes(), c.Packed);
  }
}

TEST(EventScript, ParametersOutsideTheArrayReadZeroAndIgnoreWrites) {
  TVyrEventScriptLine line;
  line.SetParamCount(3);
  line.SetParam(2, 7);
  // With three parameters the valid indexes are 0 to 2. Index 3 is the first one past the end, and
  // the count checked at the end shows that writing there does not grow the array.
  line.SetParam(3, 9);
  line.SetParam(-1, 9);
  EXPECT_EQ(line.GetParam(2), 7);
  EXPECT_EQ(line.GetParam(3), 0);
  EXPECT_EQ(line.GetParam(5), 0);
  EXPECT_EQ(line.GetParam(-1), 0);
  EXPECT_EQ(line.ParamCount(), 3);
}

// The cases break off in different fields of a line. In the last one no parameter bytes follow the
// huge count, so loading has to end in the read error whatever size was announced.
TEST(EventScript, DamagedBlocksRaiseTheReadError) {
  const std::string cases[] = {
      B({0x0A}),                          // ends after the code
      B({0x0A, 0x00, 0x05, 'a'}),         // text shorter than its length
      B({0x0A, 0x00, 0x00, 0x02, 0x01}),  // one of two parameters
      B({0x0A, 0x00, 0x00, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}),  // a parameter count of 2^32 - 1
  };
  for (const auto& packed : cases) {
    TVyrEventScriptList list;
    TReadStream in(packed);
    EXPECT_THROW(list.LoadFromStream(in), EReadError);
  }
}

// A move route as packed bytes and as the commands expected from them. Operand fields that a
// command's code does not use keep their defaults in Commands, and the test compares those too.
struct TMoveCase {
  const char* Name;
  std::string Packed;
  std::vector<TVyrMoveRouteItem> Commands;
};

TVyrMoveRouteItem Move(int32_t code) {
  TVyrMoveRouteItem item;
  item.Code = code;
  return item;
}

// Only codes 32 to 35 carry operands here: a switch ID for 32 and 33, a name and index for 34, and
// a name, volume, tempo and balance for 35. Operands use the same 7-bit groups as scripts, so
// tempo 150 = 1 * 128 + 22 is packed as 81 16. Code 0 is an ordinary command and does not end the
// route, as the last case shows with 200 following it.
std::vector<TMoveCase> MoveCases() {
  TVyrMoveRouteItem on = Move(32), off = Move(33), graphic = Move(34), sound = Move(35);
  on.SwitchID = 5;
  off.SwitchID = 300;
  graphic.GraphicName = "Hero";
  graphic.GraphicIndex = 3;
  sound.SoundName = "Bell";
  sound.SoundVolume = 80;
  sound.SoundTempo = 150;
  sound.SoundBalance = 50;
  return {
      {"nothing", "", {}},
      {"switch on, then a plain code", B({0x20, 0x05, 0x01}), {on, Move(1)}},
      {"switch off with a two-byte operand", B({0x21, 0x82, 0x2C}), {off}},
      {"graphic", B({0x22, 0x04}) + "Hero" + B({0x03}), {graphic}},
      {"sound", B({0x23, 0x04}) + "Bell" + B({0x50, 0x81, 0x16, 0x32}), {sound}},
      {"codes around the operand codes stand alone",
       B({0x1F, 0x24, 0x00, 0x81, 0x48}),
       {Move(31), Move(36), Move(0), Move(200)}},
  };
}

TEST(MoveRoute, PackedCommandsReadAndWriteBackByteForByte) {
  for (const auto& c : MoveCases()) {
    SCOPED_TRACE(c.Name);
    TVyrMoveRoute route;
    route.SetCommandBytes(reinterpret_cast<const uint8_t*>(c.Packed.data()), c.Packed.size());
    ASSERT_EQ(route.Count(), static_cast<int32_t>(c.Commands.size()));
    // All operand fields are compared for every command, so an operand stored in the wrong field,
    // or left on a command that takes none, is caught.
    for (size_t i = 0; i < c.Commands.size(); ++i) {
      const TVyrMoveRouteItem& got = *route.GetItem(static_cast<int32_t>(i));
      const TVyrMoveRouteItem& want = c.Commands[i];
      EXPECT_EQ(got.Code, want.Code);
      EXPECT_EQ(got.SwitchID, want.SwitchID);
      EXPECT_EQ(got.GraphicName, want.GraphicName);
      EXPECT_EQ(got.GraphicIndex, want.GraphicIndex);
      EXPECT_EQ(got.SoundName, want.SoundName);
      EXPECT_EQ(got.SoundVolume, want.SoundVolume);
      EXPECT_EQ(got.SoundTempo, want.SoundTempo);
      EXPECT_EQ(got.SoundBalance, want.SoundBalance);
    }
    // Packing rebuilds both the bytes and CommandLength from the command items, so the two are
    // checked together.
    route.PackCommands();
    EXPECT_EQ(std::string(route.CommandBytes.Bytes.begin(), route.CommandBytes.Bytes.end()),
              c.Packed);
    EXPECT_EQ(route.CommandLength, static_cast<int32_t>(c.Packed.size()));

    // Through the record's chunk list and back.
    TWriteStream out;
    route.SaveToStream(out);
    TVyrMoveRoute copy;
    TReadStream in(out.Bytes());
    copy.LoadFromStream(in);
    EXPECT_TRUE(copy.SameCommands(route));
    // SameCommands looks at codes only, so the copy is packed again and its bytes compared; this
    // is what proves that switch IDs, names and sound values survived the record.
    copy.PackCommands();
    EXPECT_EQ(copy.CommandBytes, route.CommandBytes);
  }
}

// Every operand of a command is required. The last case has a name, volume 80 and tempo 100 but no
// balance, and still raises.
TEST(MoveRoute, OperandsCutShortRaiseTheReadError) {
  const std::string cases[] = {
      B({0x20}),                          // switch without its ID
      B({0x22, 0x04}) + "Her",            // graphic name cut short
      B({0x22, 0x01}) + "H",              // graphic without its index
      B({0x23, 0x01}) + "B",              // ends right after code 35's string
      B({0x23, 0x01}) + "B" + B({0x50, 0x64}),
  };
  for (const auto& packed : cases) {
    TVyrMoveRoute route;
    EXPECT_THROW(
        route.SetCommandBytes(reinterpret_cast<const uint8_t*>(packed.data()), packed.size()),
        EReadError);
  }
}

TEST(MoveRoute, SameCommandsComparesCodesOnly) {
  auto route = [](std::string packed) {
    auto r = std::make_unique<TVyrMoveRoute>();
    r->SetCommandBytes(reinterpret_cast<const uint8_t*>(packed.data()), packed.size());
    return r;
  };
  // Both routes hold codes 32 and 1 and differ only in the switch ID, 5 against 9, so they count
  // as the same. The next pair differs in the first code, 32 against 33, and the last pair in
  // length.
  EXPECT_TRUE(route(B({0x20, 0x05, 0x01}))->SameCommands(*route(B({0x20, 0x09, 0x01}))));
  EXPECT_FALSE(route(B({0x20, 0x05, 0x01}))->SameCommands(*route(B({0x21, 0x05, 0x01}))));
  EXPECT_FALSE(route(B({0x01}))->SameCommands(*route(B({0x01, 0x01}))));
}

TEST(MoveRoute, ClearedRouteRepeatsAndIsWrittenWithAnEmptyBlock) {
  TVyrMoveRoute route;
  EXPECT_TRUE(route.Repeat);
  EXPECT_FALSE(route.Skippable);
  EXPECT_EQ(route.Count(), 0);
  TWriteStream out;
  route.SaveToStream(out);
  // Chunk 12 is written with length 0 and the final 0 ends the record. Repeat and Skippable are at
  // their cleared values and leave no chunk.
  EXPECT_EQ(out.Bytes(), B({12, 0, 0}));
}

TEST(EventPage, ScriptChunksOfEachClass) {
  // Each class keeps its packed script under its own pair of ids; the cleared script is one line
  // of code 0 whose length differs from the omission default and is written.
  TVyrEventPageItem page(1);
  TVyrCommonEventItem common(1);
  TVyrBattleEventPageItem battle(1);
  // LengthId is the chunk holding the script's byte length; the packed script itself follows under
  // the next id.
  struct {
    TVyrBaseEventPageItem* Record;
    int LengthId;
  } cases[] = {{&page, 51}, {&common, 21}, {&battle, 11}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.LengthId);
    ASSERT_EQ(c.Record->Script.Count(), 1);
    EXPECT_EQ(c.Record->Script.GetItem(0)->Code, 0);
    TWriteStream out;
    c.Record->SaveToStream(out);
    // For the event page this is 51 1 4, then 52 4 and the four bytes of the cleared line, then
    // the 0 that ends the record. Only the end of the output is compared, because the chunks
    // before it depend on the class.
    const std::string tail = B({c.LengthId, 1, 4, c.LengthId + 1, 4, 0, 0, 0, 0, 0});
    // Without this check a shorter output would make the unsigned subtraction below wrap around.
    ASSERT_GE(out.Bytes().size(), tail.size());
    EXPECT_EQ(out.Bytes().substr(out.Bytes().size() - tail.size()), tail);
  }
}

TEST(EventPage, ScriptIsParsedByTheBlockAndPackedBeforeWriting) {
  // The declared length (chunk 51) says 2, the block holds one 6-byte line: the block wins.
  const std::string packed = B({0x0A, 0x00, 0x00, 0x02, 0x01, 0x02});
  // Chunk 51 carries the wrong length 2 in one byte, and chunk 52 carries the six script bytes.
  // Parsing only two bytes would lose the parameters, so reading parameter 1 as 2 shows the whole
  // block was used.
  const std::string chunks = B({51, 1, 2, 52, 6}) + packed + B({0});
  TVyrEventPageItem page(1);
  TReadStream in(chunks);
  page.LoadFromStream(in);
  ASSERT_EQ(page.Script.Count(), 1);
  EXPECT_EQ(page.Script.GetItem(0)->GetParam(1), 2);

  page.Script.GetItem(0)->Text = "hi";
  TWriteStream out;
  page.SaveToStream(out);
  // Two characters of text add two bytes to the six-byte line, giving 8. The wrong length read
  // earlier is replaced on saving.
  EXPECT_EQ(page.CommandLength, 8);
  TVyrEventPageItem copy(1);
  TReadStream back(out.Bytes());
  copy.LoadFromStream(back);
  EXPECT_EQ(copy.Script.GetItem(0)->Text, "hi");
  EXPECT_EQ(copy.CommandBytes, page.CommandBytes);
}

TEST(EventPage, AssignCopiesTheCurrentLinesAndCommands) {
  TVyrEventPageItem page(1);
  page.Script.GetItem(0)->Code = 10110;
  page.MoveRoute.Add()->Code = 32;
  page.MoveRoute.GetItem(0)->SwitchID = 4;
  TVyrEventPageItem copy(2);
  // The page was edited through its items and never packed by the test, so Assign has to take the
  // current lines and commands, not bytes left from before the edits.
  copy.Assign(page);
  EXPECT_EQ(copy.Script.GetItem(0)->Code, 10110);
  ASSERT_EQ(copy.MoveRoute.Count(), 1);
  EXPECT_EQ(copy.MoveRoute.GetItem(0)->SwitchID, 4);

  // A line list copies every line, deep: editing the copy leaves the source alone.
  TVyrEventScriptList lines;
  lines.Assign(page.Script);
  ASSERT_EQ(lines.Count(), 1);
  EXPECT_EQ(lines.GetItem(0)->Code, 10110);
  lines.GetItem(0)->Code = 1;
  EXPECT_EQ(page.Script.GetItem(0)->Code, 10110);

  TVyrMoveRoute route;
  route.Add()->Code = 7;
  TVyrMoveRoute routeCopy;
  routeCopy.Assign(route);
  ASSERT_EQ(routeCopy.Count(), 1);
  EXPECT_EQ(routeCopy.GetItem(0)->Code, 7);

  // Across classes: a common event takes a battle page's script.
  TVyrBattleEventPageItem battle(1);
  battle.Script.GetItem(0)->Text = "go";
  TVyrCommonEventItem common(1);
  // A battle page keeps its script under chunks 11 and 12, a common event under 21 and 22.
  common.Assign(battle);
  EXPECT_EQ(common.Script.GetItem(0)->Text, "");  // other chunk ids: nothing carries over
  TVyrBattleEventPageItem battleCopy(1);
  battleCopy.Assign(battle);
  EXPECT_EQ(battleCopy.Script.GetItem(0)->Text, "go");
}

TEST(EventPage, ZeroByteScriptStaysEmpty) {
  TVyrCommonEventItem common(1);
  // Clear leaves no lines at all, unlike a new record, which starts with one line of code 0.
  common.Script.Clear();
  TWriteStream out;
  common.SaveToStream(out);
  // Length 0 is the omission default; the block is written empty.
  EXPECT_EQ(out.Bytes(), B({11, 1, 5, 22, 0, 0}));
  TVyrCommonEventItem copy(1);
  TReadStream in(out.Bytes());
  copy.LoadFromStream(in);
  // The copy began with one line, so the empty block must be written and read for that line to go
  // away. If chunk 22 were left out, nothing in the record would tell an empty script from a new
  // one.
  EXPECT_EQ(copy.Script.Count(), 0);
  EXPECT_EQ(copy.Trigger, 5);
}

TEST(EventPage, DamagedScriptFailsTheLoad) {
  // The block ends after code 10 and indent 0, where the text length is due. The last 0 is the
  // record's end mark, not part of the script.
  const std::string chunks = B({52, 2, 0x0A, 0x00, 0});
  TVyrEventPageItem page(1);
  TReadStream in(chunks);
  EXPECT_THROW(page.LoadFromStream(in), EReadError);
}

TEST(EventCondition, ActorChunkIsOmittedAtZeroButReadsAsOneWhenAbsent) {
  TVyrEventCondition condition;
  EXPECT_EQ(condition.ActorID, 1);
  TWriteStream cleared;
  condition.SaveToStream(cleared);
  EXPECT_EQ(cleared.Bytes(), B({1, 1, 0, 7, 1, 1, 0}));

  // At 0 chunk 7 is left out, and a missing chunk 7 reads as 1. An actor ID of 0 therefore does
  // not survive saving and loading, while the cleared value 1 is written out.
  condition.ActorID = 0;
  TWriteStream zero;
  condition.SaveToStream(zero);
  EXPECT_EQ(zero.Bytes(), B({1, 1, 0, 0}));
  TVyrEventCondition back;
  TReadStream in(zero.Bytes());
  back.LoadFromStream(in);
  EXPECT_EQ(back.ActorID, 1);
}

TEST(EventCondition, OlderEditionHasNoSecondTimerOrComparison) {
  // The scope needs a name: an unnamed temporary would be destroyed at the end of this statement,
  // before the save and load below.
  TEditionScope older(OlderEdition());
  TVyrEventCondition condition;
  condition.Timer2Limit = 5;
  condition.VariableCompare = 3;
  TWriteStream out;
  condition.SaveToStream(out);
  EXPECT_EQ(out.Bytes(), B({1, 1, 0, 7, 1, 1, 0}));
  TVyrEventCondition back;
  // These bytes offer 5 in chunk 9 and 3 in chunk 10. Under the older edition neither value may
  // reach the condition, even when the chunks are present.
  const std::string chunks = B({9, 1, 5, 10, 1, 3, 0});
  TReadStream in(chunks);
  back.LoadFromStream(in);
  EXPECT_EQ(back.Timer2Limit, 0);
  EXPECT_EQ(back.VariableCompare, 1);
}

TEST(Event, FreshEventHasOnePageAndCheckedGettersRaise) {
  TVyrEventItem event(4);
  ASSERT_EQ(event.Pages.Count(), 1);
  EXPECT_EQ(event.Pages.GetItem(0)->ID, 1);
  EXPECT_EQ(event.Pages.GetItem(0)->Direction, 2);
  EXPECT_EQ(event.Pages.GetItem(0)->MoveFrequency, 3);
  // Returns the message of the raised Exception, or a marker text if the call returns normally, so
  // a missing error shows up as a plain mismatch.
  const auto raised = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const Exception& e) {
      return std::string(e.what());
    }
    return std::string("(nothing raised)");
  };
  // Page IDs start at 1 and indexes at 0, so ID 2 and index 1 both point just past the only page.
  EXPECT_EQ(raised([&] { event.Pages.ItemByID(2); }), Text(TextId::InvalidEventPage));
  EXPECT_EQ(raised([&] { event.Pages.ItemByIndex(1); }), Text(TextId::InvalidEventPage));
  TVyrEvent events;
  EXPECT_EQ(raised([&] { events.ItemByIndex(0); }), Text(TextId::InvalidEvent));
  EXPECT_EQ(raised([&] { events.ItemByID(1); }), Text(TextId::InvalidEvent));
}

}  // namespace
}  // namespace golvin
