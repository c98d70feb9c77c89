/*
 * Runs event scripts as a stack of frames of which the top one executes: a call pushes a frame,
 * the end of a script pops it. RunForeground, RunParallel and RunBattle are the drivers; they
 * settle counters, messages and windows, then call Step until it returns false, the pass limit is
 * reached or another stop applies. Step tests the waits, then the window gate, then hands one line
 * to its handler in the command table. Party, window and input are mostly reached through
 * ScriptWorld().
 */
#include "game/vyrg_base_scripter.h"

#include "data/event_codes.h"
#include "data/vyr_common_event.h"
#include "data/vyr_map.h"
#include "game/flag_scope.h"
#include "game/script_world.h"
#include "game/vyrg_common_event.h"
#include "game/vyrg_map.h"
#include "game/vyrg_party.h"
#include "game/vyrg_ship.h"
#include "game/vyrg_script_commands.h"
#include "platform/exceptions.h"

namespace golvin {

TVyrgScripter* GameScripter = nullptr;
TVyrgBattleScripter* GameBattleScripter = nullptr;

namespace {
TScriptTrace* traceSink = nullptr;
}  // namespace

TScriptTrace* ScriptTraceSink() { return traceSink; }

TScriptTrace* SetScriptTraceSink(TScriptTrace* sink) {
  TScriptTrace* old = traceSink;
  traceSink = sink;
  return old;
}

namespace {

using T = TVyrgBaseScripter;
// KeyTimingCounter has no chunk, so a timed key wait restored from a save counts from 0 again.
constexpr TChunkDef kScripterChunks[] = {
    List<&T::Frames>(1),
    Bool<&T::WaitingForMessage>(4, false),
    Bool<&T::EscapeEndsEvent>(11, false),
    Bool<&T::WaitingForMovement>(13, false),
    Bool<&T::WaitingForKey>(21, false),
    // One byte: the variable ID's low 8 bits are all the format keeps.
    Bool<&T::KeyVariable>(22, false),
    Bool<&T::AcceptDirections>(23, false),
    Bool<&T::AcceptDecision>(24, false),
    Bool<&T::AcceptCancel>(25, false),
    Bool<&T::AcceptDigits>(26, false),
    Bool<&T::AcceptOperators>(27, false),
    Bool<&T::AcceptShift>(28, false),
    Int<&T::WaitCounter>(31, 0),
    Int<&T::KeyTimeVariable>(32, 0),
    Bool<&T::AcceptDown>(35, false),
    Bool<&T::AcceptLeft>(36, false),
    Bool<&T::AcceptRight>(37, false),
    Bool<&T::AcceptUp>(38, false),
    Bool<&T::KeyTiming>(41, false),
    Bool<&T::WaitingForDecision>(42, false),
};

// Step's window gate: the message commands wait for a hidden window (or one that has just begun
// closing), these others for a hidden one.
bool IsMessageCommand(int32_t code) {
  return code == cmd::kMessage || code == cmd::kMessageOptions || code == cmd::kFace ||
         code == cmd::kChoices || code == cmd::kNumberInput;
}

bool WaitsForHiddenWindow(int32_t code) {
  switch (code) {
    case cmd::kBattle: case cmd::kShop: case cmd::kNameEntry: case cmd::kTeleport:
    case cmd::kTeleportToMemorized: case cmd::kEraseScreen: case cmd::kShowScreen:
    case cmd::kShowPicture: case cmd::kMovePicture: case cmd::kErasePicture: case cmd::kPlayMovie:
    case cmd::kOpenSave: case cmd::kOpenMenu: case cmd::kGameOver: case cmd::kReturnToTitle:
      return true;
    default:
      return false;
  }
}

}  // namespace

TVyrgBaseScripter::TVyrgBaseScripter() : commands_(&NewerScriptCommands()) { Clear(); }

TVyrgBaseScripter::~TVyrgBaseScripter() = default;

const TChunkTable& TVyrgBaseScripter::ChunkTable() const {
  static const TChunkTable table(kScripterChunks);
  return table;
}

void TVyrgBaseScripter::AfterClear() {
  Frames.Clear();
  KeyTimingCounter = 0;
}

void TVyrgBaseScripter::LoadFromStream(TReadStream& stream) {
  TCatalogBaseItem::LoadFromStream(stream);
  KeyTimingCounter = 0;
}

// Code 10005 stands for the frame's own event. A hero or vehicle code whose object is absent falls
// through and is looked up as an event ID.
TVyrgCharacter& TVyrgBaseScripter::CharacterByCode(int32_t code, int32_t frameEventID) {
  if (code == 10001 && GameParty) return *GameParty;
  if (code >= 10002 && code <= 10004) {
    if (TVyrgShip* ship = VehicleOfKind(code - 10001)) return *ship;
  }
  const int32_t id = code == 10005 ? frameEventID : code;
  if (!GameMap) throw Exception(Text(TextId::InvalidEvent));
  return GameMap->Events.ItemByID(id);
}

// The hero and LoadedMap must be in place before this section is read: unless the hero's
// MapSaveCount equals the map's SaveCount, everything just read is dropped again.
void TVyrgScripter::LoadSection(TReadStream& stream) {
  Clear();
  LoadFromStream(stream);
  if (!GameParty || !LoadedMap || GameParty->MapSaveCount != LoadedMap->SaveCount) Clear();
}

// A running handler still holds references to its frame and line, which Clear would destroy under
// it. During a step the request is only noted, and Step clears once the handler has returned.
void TVyrgBaseScripter::RequestClear() {
  if (inStep_) clearRequested_ = true;
  else Clear();
}

void TVyrgBaseScripter::StartScript(int32_t eventID, const TVyrEventScriptList& script) {
  Clear();
  TVyrgScriptData& frame = Frames.Push();
  frame.Script.Assign(script);
  frame.EventID = eventID;
}

TVyrgScriptData& TVyrgBaseScripter::PushCalledFrame() {
  if (Frames.Count() > kMaxFramesBeforeCall) throw Exception(Text(TextId::EventCallLimit));
  return Frames.Push();
}

void TVyrgBaseScripter::CallCommonEvent(int32_t id) {
  // The limit before the record: a full stack reports the limit whatever the call names.
  if (Frames.Count() > kMaxFramesBeforeCall) throw Exception(Text(TextId::EventCallLimit));
  const TVyrCommonEventItem& event = DbCommonEvents->ItemByID(id);
  TVyrgScriptData& frame = PushCalledFrame();
  frame.Script.Assign(event.Script);
}

// Later tests overwrite earlier ones, so accepted decision and cancel keys pressed together give
// 6, and AcceptUp beats all the rest. Digit and operator codes are the bit numbers themselves, the
// highest pressed bit winning.
int32_t TVyrgBaseScripter::ReadKeyCode(bool pressed) {
  TScriptWorld& w = ScriptWorld();
  const uint32_t keys = pressed ? w.Pressed() : w.Held();
  int32_t code = 0;
  if (AcceptDirections) {
    if (pressed) {
      if (keys & 0x8) code = 4;
      else if (keys & 0x4) code = 3;
      else if (keys & 0x2) code = 2;
      else if (keys & 0x1) code = 1;
    } else {
      code = w.Direction() / 2;
    }
  }
  if (AcceptDecision && (keys & 0x10)) code = 5;
  if (AcceptCancel && (keys & 0x20)) code = 6;
  if (AcceptDigits) {
    for (int bit = 19; bit >= 10; --bit)
      if (keys & (1u << bit)) {
        code = bit;
        break;
      }
  }
  if (AcceptOperators) {
    for (int bit = 24; bit >= 20; --bit)
      if (keys & (1u << bit)) {
        code = bit;
        break;
      }
  }
  if (AcceptShift && (keys & 0x100)) code = 7;
  if (AcceptDown && (keys & 0x1)) code = 1;
  if (AcceptLeft && (keys & 0x2)) code = 2;
  if (AcceptRight && (keys & 0x4)) code = 3;
  if (AcceptUp && (keys & 0x8)) return 4;
  return code;
}

void TVyrgBaseScripter::SkipToSameIndent(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  const int32_t count = frame.Script.Count();
  int32_t i = frame.LineIndex < 0 ? 0 : frame.LineIndex;
  while (i < count && frame.Script.GetItem(i)->Indent != line.Indent) ++i;
  // Without a line of that indent the index stays past the end, which ends the script as its
  // closing line would.
  frame.LineIndex = i;
}

// The waits Step tests before it runs a line; true: wait on.
bool TVyrgBaseScripter::StepWaits() {
  TScriptWorld& w = ScriptWorld();
  // A one-shot: the flag falls whatever the result, and result 1 ends the script. Returning true
  // then makes Step return false, which stops the runner for this frame.
  if (EscapeEndsEvent) {
    EscapeEndsEvent = false;
    if (w.BattleResult() == 1) {
      EndOfScript();
      return true;
    }
  }
  if (w.PriceCheck()) {
    if (w.WindowVisible()) return true;
    w.ClearPriceCheck();
    if (w.InnChoice() == 0) {
      w.RemoveGold(w.Price());
      w.RestAtInn();
    }
  }
  if (WaitingForMovement) {
    if (w.AnyForcedRouteRunning()) return true;
    WaitingForMovement = false;
  }
  if (WaitingForKey) {
    if (w.WindowVisible()) return true;
    // Written on each waiting frame, so the variable holds 0 until an accepted key arrives. The
    // wait ends on the variable read back, not on the key code itself.
    w.SetVariable(KeyVariable, ReadKeyCode(true));
    w.RefreshEventPages();
    if (w.Variable(KeyVariable) == 0) return true;
    WaitingForKey = false;
    // Frames to tenths of a second: 45 frames give 7.
    if (KeyTiming) w.SetVariable(KeyTimeVariable, KeyTimingCounter / 6);
  }
  if (WaitingForDecision) {
    if (w.WindowVisible()) return true;
    if ((w.Pressed() & 0x10) == 0 && ReadKeyCode(true) == 0) return true;
    WaitingForDecision = false;
  }
  return false;
}

// A message command may run while a window that was open is closing, so it need not wait for it to
// vanish. The commands in WaitsForHiddenWindow need it hidden; any other code passes.
bool TVyrgBaseScripter::WindowGateHolds(int32_t code) {
  TScriptWorld& w = ScriptWorld();
  if (IsMessageCommand(code))
    return w.WindowVisible() && !(w.WindowCloseStep() > 0 && w.WindowWasOpen());
  return WaitsForHiddenWindow(code) && w.WindowVisible();
}

// True means a line was used up, with or without a handler, or a script ended; false means a wait
// holds or no frame is left.
bool TVyrgBaseScripter::Step() {
  // The waits are rare: one test of their flags before the full order.
  if ((EscapeEndsEvent | WaitingForMovement | WaitingForKey | WaitingForDecision |
       ScriptWorld().PriceCheck()) &&
      StepWaits())
    return false;
  TVyrgScriptData* top = Frames.GetItem(Frames.Count() - 1);
  if (!top) return false;
  TVyrgScriptData& frame = *top;
  const TVyrEventScriptLine* line = frame.CurrentLine();
  if (!line) {
    // A line index outside the list (a damaged save) ends the script as its closing line does.
    EndOfScript();
    return true;
  }
  if (WindowGateHolds(line->Code)) return false;
  if (TScriptTrace* trace = ScriptTraceSink()) trace->Line(*this, frame, frame.LineIndex, *line);
  // Advanced before the handler, so a jump that sets LineIndex has the last word and a caller
  // resumes after its call. The handler may pop this frame, so neither frame nor line may be used
  // once it returns.
  ++frame.LineIndex;
  if (Handler run = commands_->Find(line->Code)) {
    {
      TFlagScope inStep(inStep_);
      (this->*run)(frame, *line);
    }
    if (clearRequested_) {
      clearRequested_ = false;
      Clear();
    }
  }
  return true;
}

void TVyrgBaseScripter::TraceInlineLine(const TVyrgScriptData& frame, int32_t lineIndex,
                                        const TVyrEventScriptLine& line) {
  if (TScriptTrace* trace = ScriptTraceSink()) trace->Line(*this, frame, lineIndex, line);
}

void TVyrgBaseScripter::CmdEndOfList(TVyrgScriptData&, const TVyrEventScriptLine&) { EndOfScript(); }

// Only the last remaining frame reports its event's end, and it must do so before the pop discards
// the event ID. The waits belong to the interpreter, not to a frame, so they are cleared even when
// a caller resumes.
void TVyrgBaseScripter::EndOfScript() {
  TScriptWorld& w = ScriptWorld();
  if (Frames.Count() == 1 && TopFrame().EventID != 0) {
    w.EventScriptEnded(TopFrame().EventID);
    w.ClearFace();
  }
  Frames.Pop();
  WaitingForMessage = false;
  WaitingForMovement = false;
  WaitingForKey = false;
  WaitingForDecision = false;
  KeyTiming = false;
  KeyTimingCounter = 0;
  WaitCounter = 0;
}

// The bottom frame is rewound instead of popped, so a parallel script repeats; RunParallel
// recognises the end by LineIndex 0 and stops for this frame.
void TVyrgRegularScripter::EndOfScript() {
  if (Frames.Count() == 1) {
    TopFrame().LineIndex = 0;
    return;
  }
  TVyrgBaseScripter::EndOfScript();
}

void TVyrgBattleScripter::EndOfScript() {
  TVyrgBaseScripter::EndOfScript();
  ScriptWorld().FlushInput();
}

void TVyrgBattleScripter::AfterClear() {
  TVyrgBaseScripter::AfterClear();
  std::fill(std::begin(PagesDone), std::end(PagesDone), 0);
}

// Fills one page of at most four lines. An empty pool line is a page break: from A, B, empty, C
// the window gets A and B, the empty line is consumed and C stays for the next page. Leading empty
// lines are skipped.
void TVyrgBaseScripter::MovePoolIntoWindow() {
  TScriptWorld& w = ScriptWorld();
  w.SetMessageFaceOn(false);
  w.OpenWindow();
  while (w.PoolCount() > 0 && w.WindowLineCount() < 4) {
    const std::string text = w.PoolPopFront();
    if (text.empty()) {
      if (w.WindowLineCount() > 0) break;
      continue;
    }
    w.AddWindowLine(text);
  }
  if (w.WindowLineCount() > 0) WaitingForMessage = true;
  else w.CloseWindow();
}

// At most one common event and one map event start together. The map event is pushed last and so
// runs first, with the common event resuming after it.
void TVyrgBaseScripter::PushForegroundStarts() {
  TScriptWorld& w = ScriptWorld();
  if (GameCommonEvents) {
    for (int i = 0; i < GameCommonEvents->Count(); ++i) {
      TVyrgCommonEventItem& item = GameCommonEvents->ItemByIndex(i);
      if (!item.IsAutorunReady()) continue;
      TVyrgScriptData& frame = Frames.Push();
      frame.Script.Assign(DbCommonEvents->ItemByID(item.ID).Script);
      w.ClearFace();
      break;
    }
  }
  const TScriptWorld::StartedEvent started = w.TakeStartedEvent();
  if (started.ID != 0 && started.Active && LoadedMap) {
    const TVyrEventPageItem& page =
        LoadedMap->Events.ItemByID(started.ID).Pages.ItemByID(started.PageID);
    TVyrgScriptData& frame = Frames.Push();
    frame.Script.Assign(page.Script);
    frame.EventID = started.ID;
    frame.StartedByKey = started.ByKey;
    w.ClearFace();
  }
}

void TVyrgBaseScripter::RunForeground() {
  TScriptWorld& w = ScriptWorld();
  if (!w.EnemiesAct()) return;
  for (int32_t pass = 0; pass < kMaxPassesPerRun; ++pass) {
    // A wait of 3 set by a command drops to 2 in the next pass of the same run; the script goes on
    // three runs later.
    if (WaitCounter > 0) {
      --WaitCounter;
      return;
    }
    // The starts below change none of what the world answers here.
    const bool clear = w.ForegroundClear();
    if (!clear && w.TestPlay() && w.F10Held()) {
      if (IsRunning()) {
        w.CloseWindow();
        w.CancelHeroRoute();
        EndOfScript();
      }
      return;
    }
    if (!clear && w.PoolCount() > 0) {
      if (w.WindowVisible() && w.WindowCloseStep() != 1) return;
      MovePoolIntoWindow();
      return;
    }
    if (!IsRunning()) {
      PushForegroundStarts();
      if (!IsRunning()) return;
    }
    if (!clear) {
      if (w.WindowVisible() && w.WindowCloseStep() == 0) return;
      if (w.HeroInTransit()) return;
    }
    // During a key wait Step returns false, so this is reached once a run and the counter counts
    // frames.
    if (KeyTiming) ++KeyTimingCounter;
    if (!Step()) return;
    if (w.SceneRequest() != 0) return;
  }
}

bool TVyrgBaseScripter::TakeFrameWait() {
  if (!IsRunning()) return true;
  if (WaitCounter > 0) {
    --WaitCounter;
    return true;
  }
  return false;
}

// Tests this interpreter's own message alone, so another's open window does not hold it here.
bool TVyrgBaseScripter::MessageWaitHolds() {
  if (WaitingForMessage) {
    if (ScriptWorld().WindowVisible()) return true;
    WaitingForMessage = false;
  }
  if (KeyTiming) ++KeyTimingCounter;
  return false;
}

void TVyrgRegularScripter::RunParallel() {
  TScriptWorld& w = ScriptWorld();
  for (int32_t pass = 0; pass < kMaxPassesPerRun; ++pass) {
    if (TakeFrameWait() || MessageWaitHolds()) return;
    if (!Step()) return;
    // A deferred clear may have emptied the stack, and TopFrame needs a frame.
    if (!IsRunning()) return;
    const TVyrgScriptData& top = TopFrame();
    if (top.EventID != 0 && !w.EventActive(top.EventID)) return;
    if (w.SceneRequest() != 0) return;
    // Back at the first line: the script has run through once this frame.
    if (Frames.Count() == 1 && top.LineIndex == 0) return;
  }
}

void TVyrgBattleScripter::RunBattle() {
  TScriptWorld& w = ScriptWorld();
  for (int32_t pass = 0; pass < kMaxPassesPerRun; ++pass) {
    // An empty stack ends the run here, so pool lines are shown only while a script is running.
    if (TakeFrameWait()) return;
    if (w.PoolCount() > 0) {
      if (w.WindowVisible() && w.WindowCloseStep() != 1) return;
      w.SetMessageFaceOn(false);
      w.ResetWindowToBattle();
      // One pool line per window.
      while (w.PoolCount() > 0 && w.WindowLineCount() == 0) {
        const std::string text = w.PoolPopFront();
        if (!text.empty()) w.AddWindowLine(text);
      }
      if (w.WindowLineCount() > 0) WaitingForMessage = true;
      else w.CloseWindow();
      return;
    }
    if (MessageWaitHolds()) return;
    if (w.AnyEnemyAlive() && !Step()) {
      w.ClearRunEvents();
      return;
    }
  }
}

}  // namespace golvin
