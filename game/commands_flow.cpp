// Flow control: branches and case lines, labels, loops, calls, the end of a script.
#include "data/event_codes.h"
#include "data/vyr_common_event.h"
#include "data/vyr_map.h"
#include "game/script_world.h"
#include "game/vyrg_base_scripter.h"
#include "platform/exceptions.h"

namespace golvin {
namespace {

// Branch byte values.
constexpr uint8_t kBranchTrue = 0;
constexpr uint8_t kBranchFalse = 1;
// Replaces the stored result once a block is entered. It differs from every fixed result of
// CaseValue, so the later case lines of the same construct skip their blocks.
constexpr uint8_t kBlockEntered = 255;
// Event number in a call that stands for the event whose script is running.
constexpr int32_t kThisEvent = 10005;

bool Compare(int32_t left, int32_t op, int32_t right) {
  switch (op) {
    case 0: return left == right;
    case 1: return left >= right;
    case 2: return left <= right;
    case 3: return left > right;
    case 4: return left < right;
    case 5: return left != right;
    default: return false;
  }
}

// Both directions include the bound, and any mode other than 0 means at most.
bool AtLeastOrAtMost(int32_t value, int32_t mode, int32_t bound) {
  return mode == 0 ? value >= bound : value <= bound;
}

}  // namespace

// Gives the branch result under which a case line's block runs. The else lines share the value 1
// with kBranchFalse, which is how a failed condition leads into its else block.
int32_t TVyrgBaseScripter::CaseValue(const TVyrEventScriptLine& line) {
  switch (line.Code) {
    case cmd::kChoiceCase: return line.GetParam(0);
    case cmd::kVictoryCase: return 0;
    case cmd::kEscapeCase: return 1;
    case cmd::kDefeatCase: return 2;
    case cmd::kShopTradedCase: return 0;
    case cmd::kShopNoTradeCase: return 1;
    case cmd::kInnStay: return 0;
    case cmd::kInnLeave: return 1;
    default: return 1;  // the else lines
  }
}

// Results are kept per indent, so nested constructs do not disturb each other; a line at indent 2
// needs three entries. After a failed condition the slot holds 1, the else line matches and the
// slot becomes 255. After a won battle, with 0 stored, the victory case matches and the escape
// case then compares 255 with 1 and skips.
void TVyrgBaseScripter::CmdCaseLine(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  frame.GrowBranchResults(line.Indent + 1);
  if (frame.BranchResult(line.Indent) != CaseValue(line)) {
    SkipToSameIndent(frame, line);
    return;
  }
  frame.SetBranchResult(line.Indent, kBlockEntered);
}

void TVyrgBaseScripter::CmdElseBranch(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  CmdCaseLine(frame, line);
}

bool TVyrgBaseScripter::EvaluateCondition(const TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  TScriptWorld& w = ScriptWorld();
  const int32_t p1 = line.GetParam(1), p2 = line.GetParam(2), p3 = line.GetParam(3);
  switch (line.GetParam(0)) {
    case 0:
      return p2 == 0 ? w.SwitchOn(p1) : !w.SwitchOn(p1);
    case 1: {
      // p2 decides whether p3 is the number itself or the ID of the variable holding it.
      const int32_t right = p2 == 0 ? p3 : w.Variable(p3);
      return Compare(w.Variable(p1), line.GetParam(4), right);
    }
    case 2:
      // Integer division drops the part below 60 frames: 119 frames count as 1, so a test for at
      // least 2 fails until 120.
      return AtLeastOrAtMost(w.TimerFrames(0) / 60, p2, p1);
    case 3:
      return AtLeastOrAtMost(w.Gold(), p2, p1);
    case 4:
      return p2 == 0 ? w.HasItem(p1) : !w.HasItem(p1);
    case 5:
      return w.ActorCondition(p1, p2, p3, line.Text);
    case 6: {
      const int32_t facing = w.WalkerFacing(p1, frame.EventID);
      return p2 >= 0 && p2 <= 3 && facing == p2;
    }
    case 7:
      // The parameter counts vehicles from 0 and the world from 1, so a HeroVehicle of 0 matches
      // none of them.
      return p1 >= 0 && p1 <= 2 && w.HeroVehicle() == p1 + 1;
    case 8:
      return frame.StartedByKey;
    case 9:
      return w.MusicLooped();
    case 10:
      return AtLeastOrAtMost(w.TimerFrames(1) / 60, p2, p1);
    default:
      return false;
  }
}

// A true condition runs on into the next line and leaves 255 in the slot, so the else line skips.
// A false one stores 1 and skips ahead to a line of the same indent, where an else line can pick
// it up.
void TVyrgBaseScripter::CmdConditionalBranch(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  const bool result = EvaluateCondition(frame, line);
  frame.GrowBranchResults(line.Indent + 1);
  if (!result) {
    frame.SetBranchResult(line.Indent, kBranchFalse);
    SkipToSameIndent(frame, line);
    return;
  }
  frame.SetBranchResult(line.Indent, kBranchTrue);
  frame.SetBranchResult(line.Indent, kBlockEntered);
}

void TVyrgBaseScripter::CmdLabel(TVyrgScriptData&, const TVyrEventScriptLine&) {}

// Searches the whole script from its top, so jumps go both ways and the first of several equal
// labels wins. Without a match LineIndex stays put and the script goes on with the next line.
void TVyrgBaseScripter::CmdJumpToLabel(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  const int32_t label = line.GetParam(0);
  for (int32_t i = 0; i < frame.Script.Count(); ++i) {
    const TVyrEventScriptLine& l = *frame.Script.GetItem(i);
    if (l.Code == cmd::kLabel && l.GetParam(0) == label) {
      frame.LineIndex = i + 1;
      return;
    }
  }
}

void TVyrgBaseScripter::CmdLoop(TVyrgScriptData&, const TVyrEventScriptLine&) {}

// LineIndex already points past the running line, hence the - 1. Matching the indent passes over
// inner loops, and the script resumes at the first line of the body.
void TVyrgBaseScripter::CmdEndLoop(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  // From this line itself backwards.
  for (int32_t i = frame.LineIndex - 1; i >= 0; --i) {
    const TVyrEventScriptLine* l = frame.Script.GetItem(i);
    if (l && l->Code == cmd::kLoop && l->Indent == line.Indent) {
      frame.LineIndex = i + 1;
      return;
    }
  }
}

void TVyrgBaseScripter::CmdBreakLoop(TVyrgScriptData& frame, const TVyrEventScriptLine&) {
  // The first loop end of any indent, as the editor's scripts expect; a closing 0 stops there.
  int32_t i = frame.LineIndex < 0 ? 0 : frame.LineIndex;
  for (; i < frame.Script.Count(); ++i) {
    const int32_t code = frame.Script.GetItem(i)->Code;
    if (code == cmd::kEndOfList) break;
    if (code == cmd::kLoopEnd) {
      ++i;
      break;
    }
  }
  // One past the loop end if one was found, on the closing line if that came first, or else at
  // Count.
  frame.LineIndex = i;
}

void TVyrgBaseScripter::CmdEndEventProcessing(TVyrgScriptData&, const TVyrEventScriptLine&) {
  EndOfScript();
}

void TVyrgBaseScripter::CmdEraseEvent(TVyrgScriptData&, const TVyrEventScriptLine&) {
  const int32_t id = TopFrame().EventID;
  if (id != 0) ScriptWorld().EraseEvent(id);
}

void TVyrgBaseScripter::CmdCallEvent(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  // Tested before any frame is pushed, so endless recursion between events ends in an error
  // instead of growing the stack.
  if (Frames.Count() > kMaxFramesBeforeCall) throw Exception(Text(TextId::EventCallLimit));
  const int32_t p0 = line.GetParam(0);
  if (p0 == 0) {
    CallCommonEvent(line.GetParam(1));
    return;
  }
  int32_t eventID, pageID;
  if (p0 == 1) {
    eventID = line.GetParam(1) == kThisEvent ? frame.EventID : line.GetParam(1);
    pageID = line.GetParam(2);
  } else {
    TScriptWorld& w = ScriptWorld();
    eventID = w.Variable(line.GetParam(1));
    pageID = w.Variable(line.GetParam(2));
  }
  if (!LoadedMap) throw Exception(Text(TextId::InvalidEvent));
  const TVyrEventPageItem& page = LoadedMap->Events.ItemByID(eventID).Pages.ItemByID(pageID);
  TVyrgScriptData& called = PushCalledFrame();
  called.Script.Assign(page.Script);
  // A call to kThisEvent inside the called page then means the called event, not the caller.
  called.EventID = eventID;
}

void TVyrgBaseScripter::CmdCallCommonEvent(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  CallCommonEvent(line.GetParam(0));
}

// Steps over the continuation lines so that they are not run as commands of their own; the end of
// the script also stops it.
void TVyrgBaseScripter::CmdComment(TVyrgScriptData& frame, const TVyrEventScriptLine&) {
  while (const TVyrEventScriptLine* next = frame.CurrentLine()) {
    if (next->Code != cmd::kCommentMore) break;
    ++frame.LineIndex;
  }
}

}  // namespace golvin
