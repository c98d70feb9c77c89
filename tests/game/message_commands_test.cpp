// Message, choice, number-input and key-input commands against a stand-in window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/event_codes.h"
#include "game/vyrg_base_scripter.h"
#include "tests/support/script_builder.h"
#include "tests/support/script_test_world.h"

namespace golvin {
namespace {

using test::TScriptBuilder;
using test::TScriptTestWorld;

// A message of n lines (one 10110 and n-1 20110), then choices with the cancel option and the
// case values given (case 4 is the cancel case).
TScriptBuilder MessageAndChoices(int32_t lines, int32_t cancel, const std::vector<int32_t>& cases) {
  TScriptBuilder b;
  b.Text(cmd::kMessage, "m0");
  for (int32_t i = 1; i < lines; ++i) b.Text(cmd::kMessageMore, "m" + std::to_string(i));
  b.Choices(cancel);
  for (int32_t v : cases) b.Case(v, "c" + std::to_string(v)).Line(cmd::kLabel, {100 + v});
  return std::move(b.End());
}

TEST(MessageCommands, ChoicesJoinTheMessageWhenTheyFit) {
  struct Case {
    const char* Name;
    int32_t Lines;
    int32_t Cancel;
    std::vector<int32_t> Cases;
    bool Inline;
  };
  const std::vector<Case> cases = {
      {"3 lines and 2 choices do not fit", 3, 0, {0, 1}, false},
      {"2 lines and 2 choices fit", 2, 0, {0, 1}, true},
      // Cancel option 5: the cancel case (value 4) is not shown and not counted: 1 + 3 = 4.
      {"1 line, 3 choices and the cancel case", 1, 5, {0, 1, 2, 4}, true},
      // With cancel option 4 the same five case lines all count: 1 + 4 = 5.
      {"the cancel case counts under another option", 1, 4, {0, 1, 2, 4}, false},
      {"1 line and 4 choices with the cancel case", 1, 5, {0, 1, 2, 3, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptTestWorld w;
    TVyrgScripter s;
    s.StartScript(0, MessageAndChoices(c.Lines, c.Cancel, c.Cases).Build());
    s.RunForeground();
    EXPECT_EQ(w.WindowLines.size(), static_cast<size_t>(c.Lines));
    EXPECT_TRUE(s.WaitingForMessage);
    // The choices line is traced where it runs: inline at index Lines.
    const std::string choicesLine = "0 m 0 " + std::to_string(c.Lines) + " 10140 0";
    EXPECT_EQ(w.Trace.back() == choicesLine, c.Inline);
    EXPECT_EQ(w.WindowChoices.empty(), !c.Inline);
    if (c.Inline) {
      EXPECT_EQ(w.CancelBranch, c.Cancel);
    }
  }
}

TEST(MessageCommands, TheChoiceLandsInTheFramesByteAndPicksTheCase) {
  TScriptTestWorld w;
  TVyrgScripter s;
  s.StartScript(0, MessageAndChoices(1, 2, {0, 1}).Build());
  s.RunForeground();
  ASSERT_TRUE(w.ChoiceResult.IsAlive());
  EXPECT_EQ(w.WindowChoices, (std::vector<std::string>{"c0", "c1"}));
  // The window writes the cancel value 2 - 1 = 1 and hides.
  w.ChoiceResult.Write(1);
  w.HideWindow();
  w.NextFrame();
  w.Trace.clear();
  s.RunForeground();
  // 0 message, 1 choices, 2 case 0, 3 label, 4 10, 5 case 1, 6 label, 7 10, 8 20141, 9 end.
  EXPECT_EQ(w.Trace, (std::vector<std::string>{"1 m 0 2 20140 0", "1 m 0 5 20140 0", "1 m 0 6 12110 1",
                                               "1 m 0 7 10 1", "1 m 0 8 20141 0", "1 m 0 9 0 0"}));
}

TEST(MessageCommands, AChoiceWhoseFrameEndedWritesNothing) {
  TScriptTestWorld w;
  w.TestPlayMode = true;
  TVyrgScripter s;
  s.StartScript(0, MessageAndChoices(1, 0, {0, 1}).Build());
  s.RunForeground();
  TFrameByte choice = w.ChoiceResult;
  ASSERT_TRUE(choice.IsAlive());
  w.F10 = true;
  s.RunForeground();
  EXPECT_FALSE(s.IsRunning());
  EXPECT_FALSE(choice.IsAlive());
  choice.Write(0);  // dropped; nothing to reach
  // A page change clears the owner's interpreter: the same.
  TVyrgRegularScripter parallel;
  w.F10 = false;
  parallel.StartScript(0, MessageAndChoices(1, 0, {0, 1}).Build());
  w.HideWindow();
  parallel.RunParallel();
  choice = w.ChoiceResult;
  ASSERT_TRUE(choice.IsAlive());
  parallel.RequestClear();
  EXPECT_FALSE(choice.IsAlive());
}

TEST(MessageCommands, NumberInputJoinsAMessageOfFewerThanFourLines) {
  for (int32_t lines : {3, 4}) {
    SCOPED_TRACE(lines);
    TScriptTestWorld w;
    TVyrgScripter s;
    TScriptBuilder b;
    b.Text(cmd::kMessage, "a");
    for (int32_t i = 1; i < lines; ++i) b.Text(cmd::kMessageMore, "b");
    b.Line(cmd::kNumberInput, {3, 12});
    s.StartScript(0, b.Build());
    s.RunForeground();
    EXPECT_EQ(w.NumberDigits, lines < 4 ? 3 : 0);
    EXPECT_EQ(w.NumberVariable, lines < 4 ? 12 : 0);
  }
}

TEST(MessageCommands, AMessageAfterAMessageReopensWhileTheWindowCloses) {
  TScriptTestWorld w;
  TVyrgScripter s;
  s.StartScript(0, TScriptBuilder().Text(cmd::kMessage, "one").Text(cmd::kMessage, "two").Build());
  s.RunForeground();
  EXPECT_EQ(w.WindowLines, std::vector<std::string>{"one"});
  // Open and not closing: the runner waits.
  w.NextFrame();
  s.RunForeground();
  EXPECT_EQ(w.Trace.size(), 1u);
  // Closing, opened this page (WasOpen): the second message runs and reopens.
  w.CloseStep = 1;
  s.RunForeground();
  EXPECT_EQ(w.WindowLines, std::vector<std::string>{"two"});
  EXPECT_EQ(w.CloseStep, 0);
  // Closing after the field cleared WasOpen: it waits for the window to hide.
  w.CloseStep = 3;
  w.WasOpen = false;
  s.StartScript(0, TScriptBuilder().Text(cmd::kMessage, "three").Build());
  s.RunForeground();
  EXPECT_EQ(w.WindowLines, std::vector<std::string>{"two"});
  w.HideWindow();
  s.RunForeground();
  EXPECT_EQ(w.WindowLines, std::vector<std::string>{"three"});
}

TEST(MessageCommands, OptionsAndFace) {
  TScriptTestWorld w;
  TVyrgScripter s;
  s.StartScript(0, TScriptBuilder()
                       .Line(cmd::kMessageOptions, {1, 0, 1, 0})
                       .Text(cmd::kFace, "Face1", {3, 1, 0})
                       .Build());
  s.RunForeground();
  EXPECT_EQ(w.Calls, (std::vector<std::string>{"Options 1 0 1 0", "Face Face1 3 1 0"}));
}

TEST(MessageCommands, KeyInputLayoutsByParameterCount) {
  struct Case {
    const char* Name;
    std::vector<int32_t> Params;
    uint32_t Held;
    int32_t Direction;
    int32_t Expected;
  };
  // No wait (p1 0): the held keys are read at once into variable 1.
  const std::vector<Case> cases = {
      {"5 parameters: directions by the 4-way code", {1, 0, 1, 0, 0}, 0x4, 6, 3},
      {"nothing accepted held stores 0", {1, 0, 1, 1, 1}, 0, 0, 0},
      {"decision after directions wins", {1, 0, 1, 1, 0}, 0x10 | 0x1, 2, 5},
      // 10 parameters: p5 Shift, p6-p9 down, left, right, up; directions off.
      {"10 parameters: Shift", {1, 0, 1, 0, 0, 1, 0, 0, 0, 0}, 0x100, 8, 7},
      {"10 parameters: only left accepted", {1, 0, 0, 0, 0, 0, 0, 1, 0, 0}, 0x2 | 0x4, 4, 2},
      // All four single directions become the directions class (held: the 4-way code / 2).
      {"10 parameters: all four singles", {1, 0, 0, 0, 0, 0, 1, 1, 1, 1}, 0x8, 8, 4},
      // 6 to 9: p5 digits, p6 operators.
      {"7 parameters: the highest digit", {1, 0, 0, 0, 0, 1, 0}, (1u << 12) | (1u << 15), 0, 15},
      {"7 parameters: an operator after a digit", {1, 0, 0, 0, 0, 1, 1}, (1u << 12) | (1u << 21), 0, 21},
      // 14 parameters: digits, operators, timing, Shift and the singles; up returns at once.
      {"14 parameters: up over Shift", {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}, 0x100 | 0x8, 8, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptTestWorld w;
    w.HeldKeys = c.Held;
    w.InputDirection = c.Direction;
    w.Variables[1] = -1;
    TVyrgScripter s;
    s.StartScript(0, TScriptBuilder().Line(cmd::kKeyInput, c.Params).Build());
    s.RunForeground();
    EXPECT_EQ(w.Variables[1], c.Expected);
    EXPECT_EQ(w.Calls, std::vector<std::string>{"Refresh"});
  }
}

TEST(MessageCommands, AKeyWaitTakesAFreshSnapshotAndEndsOnAnAcceptedPress) {
  TScriptTestWorld w;
  TVyrgScripter s;
  // Cancel only.
  s.StartScript(0, TScriptBuilder().Line(cmd::kKeyInput, {4, 1, 0, 0, 1}).Build());
  s.RunForeground();
  EXPECT_EQ(w.Calls.front(), "Snapshot");
  w.PressedKeys = 0x10;  // decision: not accepted
  s.RunForeground();
  EXPECT_TRUE(s.WaitingForKey);
  EXPECT_EQ(w.Variables[4], 0);
  w.PressedKeys = 0x20;
  s.RunForeground();
  EXPECT_FALSE(s.IsRunning());
  EXPECT_EQ(w.Variables[4], 6);
}

}  // namespace
}  // namespace golvin
