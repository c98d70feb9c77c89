// Messages, choices, number input and key input. The window does the typing, the cursor and the
// digits; these commands fill it and hand it the frame's branch byte for the choice.
#include "data/event_codes.h"
#include "game/script_trace.h"
#include "game/script_world.h"
#include "game/vyrg_base_scripter.h"

namespace golvin {
namespace {

// Fills the message window and leaves the interpreter waiting on the player. A message gathers its
// continuation lines and, if the window has room, runs a directly following choices or number line
// at once, so both share one window. Choices and number input can also run by themselves and then
// open the window if needed. Frame.LineIndex is the shared cursor: it must already stand past the
// line being run, because the scans for further lines begin there. Key input uses no window; it
// sets which keys count, then either waits or reads once.
constexpr int32_t kWindowLines = 4;
// When a choices line has this value in parameter 0, one of its cases is not counted as a row in
// the window.
constexpr int32_t kCancelCase = 5;

// The choice cases that belong to the choices line at index at: from the next line, among the
// lines of its indent, up to the first that is not a choice case.
int32_t CountChoiceCases(const TVyrEventScriptList& script, int32_t at) {
  const int32_t indent = script.GetItem(at)->Indent;
  int32_t count = 0;
  for (int32_t i = at + 1; i < script.Count(); ++i) {
    const TVyrEventScriptLine& l = *script.GetItem(i);
    // Lines at another indent, such as commands nested under a case, are stepped over without
    // ending the count.
    if (l.Indent != indent) continue;
    if (l.Code != cmd::kChoiceCase) break;
    ++count;
  }
  return count;
}

// A window already showing is left alone, so choices or a number joined to a message appear below
// its text. One that is hidden or part way through closing is opened anew.
void OpenUnlessShowing(TScriptWorld& w) {
  if (!w.WindowVisible() || w.WindowCloseStep() > 0) {
    w.SetMessageFaceOn(true);
    w.OpenWindow();
  }
}

}  // namespace

void TVyrgBaseScripter::CmdShowMessage(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  TScriptWorld& w = ScriptWorld();
  w.SetMessageFaceOn(true);
  w.OpenWindow();
  w.AddWindowLine(line.Text);
  // Each continuation line is consumed by moving LineIndex, so the interpreter does not run it
  // again as a command.
  while (const TVyrEventScriptLine* more = frame.CurrentLine()) {
    if (more->Code != cmd::kMessageMore) break;
    w.AddWindowLine(more->Text);
    ++frame.LineIndex;
  }
  WaitingForMessage = true;
  const TVyrEventScriptLine* next = frame.CurrentLine();
  if (!next) return;
  if (next->Code == cmd::kChoices) {
    // With 2 text lines and 3 cases, one of them the cancel case, 2 + 2 = 4 rows fit and the
    // choices join the message. With 3 text lines the sum is 5, and the choices line is left for
    // its own turn.
    int32_t shown = CountChoiceCases(frame.Script, frame.LineIndex);
    if (next->GetParam(0) == kCancelCase) --shown;
    if (shown + w.WindowLineCount() <= kWindowLines) {
      TraceInlineLine(frame, frame.LineIndex, *next);
      // Must come before the call: CmdShowChoices looks for its cases from LineIndex on, and the
      // line must not run twice.
      ++frame.LineIndex;
      CmdShowChoices(frame, *next);
    }
  } else if (next->Code == cmd::kNumberInput && w.WindowLineCount() < kWindowLines) {
    TraceInlineLine(frame, frame.LineIndex, *next);
    ++frame.LineIndex;
    CmdInputNumber(frame, *next);
  }
}

void TVyrgBaseScripter::CmdMessageOptions(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  ScriptWorld().SetMessageOptions(line.GetParam(0), line.GetParam(1), line.GetParam(2),
                                  line.GetParam(3));
}

void TVyrgBaseScripter::CmdSelectFace(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  ScriptWorld().SelectFace(line.Text, line.GetParam(0), line.GetParam(1), line.GetParam(2));
}

void TVyrgBaseScripter::CmdShowChoices(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  TScriptWorld& w = ScriptWorld();
  OpenUnlessShowing(w);
  for (int32_t i = frame.LineIndex; i < frame.Script.Count(); ++i) {
    const TVyrEventScriptLine& l = *frame.Script.GetItem(i);
    if (l.Indent != line.Indent) continue;
    // A case numbered above 3 gets no row in the window and ends the scan.
    if (l.Code != cmd::kChoiceCase || l.GetParam(0) > 3) break;
    w.AddWindowChoice(l.Text);
  }
  WaitingForMessage = true;
  // The branch byte at index line.Indent must exist before it is handed over: a line at indent 2
  // needs 3 entries.
  frame.GrowBranchResults(line.Indent + 1);
  w.SetWindowChoice(line.GetParam(0), TFrameByte(frame, line.Indent));
}

void TVyrgBaseScripter::CmdInputNumber(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  TScriptWorld& w = ScriptWorld();
  OpenUnlessShowing(w);
  w.SetWindowNumberInput(line.GetParam(0), line.GetParam(1));
  WaitingForMessage = true;
}

void TVyrgBaseScripter::CmdKeyInput(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t n = line.ParamCount();
  auto p = [&](int32_t i) { return line.GetParam(i) != 0; };
  KeyVariable = line.GetParam(0);
  AcceptDirections = p(2);
  AcceptDecision = p(3);
  AcceptCancel = p(4);
  // Cleared first, because the shorter layouts do not mention these keys and settings from an
  // earlier key input would otherwise remain.
  AcceptDigits = AcceptOperators = AcceptShift = false;
  AcceptDown = AcceptLeft = AcceptRight = AcceptUp = false;
  KeyTiming = false;
  KeyTimeVariable = 0;
  // Parameters 5 to 8 of the long layouts: digits, operators, the timing variable and timing.
  auto digitsAndTiming = [&] {
    AcceptDigits = p(5);
    AcceptOperators = p(6);
    KeyTimeVariable = line.GetParam(7);
    KeyTiming = p(8);
  };
  // The parameter count picks the layout. From 11 on, digits and timing come before shift and the
  // four directions; exactly 10 has shift and directions only; 6 to 9 have digits and timing only.
  if (n >= 11) {
    digitsAndTiming();
    AcceptDirections = false;
    AcceptShift = p(9);
    AcceptDown = p(10);
    AcceptLeft = p(11);
    AcceptRight = p(12);
    AcceptUp = p(13);
  } else if (n == 10) {
    AcceptDirections = false;
    AcceptShift = p(5);
    AcceptDown = p(6);
    AcceptLeft = p(7);
    AcceptRight = p(8);
    AcceptUp = p(9);
  } else if (n >= 6) {
    digitsAndTiming();
  }
  // Four accepted directions are the same as the general direction flag, so they are folded into
  // it.
  if (n >= 6 && AcceptDown && AcceptLeft && AcceptRight && AcceptUp) {
    AcceptDown = AcceptLeft = AcceptRight = AcceptUp = false;
    AcceptDirections = true;
  }
  if (KeyTiming) KeyTimingCounter = 0;
  TScriptWorld& w = ScriptWorld();
  if (p(1)) {
    WaitingForKey = true;
    w.TakeInputSnapshot();
    return;
  }
  // Without waiting, the variable is written at once, and pages that test it are refreshed.
  w.SetVariable(KeyVariable, ReadKeyCode(false));
  w.RefreshEventPages();
}

}  // namespace golvin
