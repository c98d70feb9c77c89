/*
 * Answers the interpreter's queries from plain fields that a test sets, and keeps what the
 * interpreter does as changed fields, as texts in Calls in the order they happen, or as both.
 * Constructing the object installs it as script world and trace sink at once. Time and the window
 * move only when told: NextFrame counts the frame and drops the presses, but a closing window
 * stays at its step until the test moves it on or hides it.
 */
#include "tests/support/script_test_world.h"

#include "data/string_table.h"
#include "game/vyrg_script_data.h"
#include "platform/exceptions.h"

namespace golvin::test {

// Each setter answers what it replaced, which the destructor puts back. Worlds that overlap must
// therefore go in the reverse order of their construction.
TScriptTestWorld::TScriptTestWorld()
    : oldWorld_(SetScriptWorld(this)), oldTrace_(SetScriptTraceSink(this)) {}

TScriptTestWorld::~TScriptTestWorld() {
  SetScriptWorld(oldWorld_);
  SetScriptTraceSink(oldTrace_);
}

void TScriptTestWorld::NextFrame() {
  ++Frame;
  // HeldKeys stays, so a key held down lasts until the test clears it.
  PressedKeys = 0;
}

bool TScriptTestWorld::SwitchOn(int32_t id) {
  // Looks up with find, so that asking for an unknown switch answers off without adding an entry
  // to Switches.
  auto it = Switches.find(id);
  return it != Switches.end() && it->second;
}

void TScriptTestWorld::SetSwitch(int32_t id, bool on) {
  Switches[id] = on;
  Calls.push_back("Switch " + std::to_string(id) + (on ? " on" : " off"));
}

int32_t TScriptTestWorld::Variable(int32_t id) {
  auto it = Variables.find(id);
  return it != Variables.end() ? it->second : 0;
}

// Variables below 1 are not stored, as the system state has it.
void TScriptTestWorld::SetVariable(int32_t id, int32_t value) {
  // Not logged in Calls, unlike a switch; tests read the result from Variables.
  if (id >= 1) Variables[id] = value;
}

void TScriptTestWorld::SetMessageFaceOn(bool on) { Calls.push_back(on ? "FaceOn" : "FaceOff"); }

void TScriptTestWorld::SetMessageOptions(int32_t transparent, int32_t position, int32_t avoidHero,
                                         int32_t keepMoving) {
  Calls.push_back("Options " + std::to_string(transparent) + " " + std::to_string(position) + " " +
                  std::to_string(avoidHero) + " " + std::to_string(keepMoving));
}

void TScriptTestWorld::SelectFace(const std::string& name, int32_t index, int32_t right, int32_t flipped) {
  Calls.push_back("Face " + name + " " + std::to_string(index) + " " + std::to_string(right) + " " +
                  std::to_string(flipped));
}

void TScriptTestWorld::RemoveGold(int32_t amount) {
  // There is no lower bound: removing 50 from 30 leaves -20.
  GoldAmount -= amount;
  Calls.push_back("RemoveGold " + std::to_string(amount));
}

void TScriptTestWorld::PlaceHero(int32_t mapID, int32_t x, int32_t y) {
  Calls.push_back("Place " + std::to_string(mapID) + " " + std::to_string(x) + " " + std::to_string(y));
}

void TScriptTestWorld::SetHeroDirection(int32_t direction) {
  Calls.push_back("Direction " + std::to_string(direction));
}

TScriptWorld::StartedEvent TScriptTestWorld::TakeStartedEvent() {
  // Takes one event per call, lowest id first. An inactive event loses its Started mark without
  // being returned: with 2 inactive and 5 active, both started, the first call clears both and
  // returns 5, and the next returns the empty result.
  for (auto& [id, e] : Events) {
    if (!e.Started) continue;
    e.Started = false;
    if (e.Active) return {id, true, e.PageID, e.ByKey};
  }
  return {};
}

bool TScriptTestWorld::EventActive(int32_t id) {
  auto it = Events.find(id);
  // An id missing from Events is an error here, while an erased event is still known and answers
  // false.
  if (it == Events.end()) throw Exception(Text(TextId::InvalidEvent));
  return it->second.Active;
}

void TScriptTestWorld::EraseEvent(int32_t id) {
  // Indexing adds an unknown id to Events, so EventActive answers false for it afterwards and
  // doesn't throw.
  Events[id].Active = false;
  Calls.push_back("Erase " + std::to_string(id));
}

void TScriptTestWorld::EventScriptEnded(int32_t id) { Calls.push_back("Ended " + std::to_string(id)); }

// Starts from a clean window, also when one is still closing: CloseStep returns to 0 and lines,
// choices and number input are dropped. PriceValue and InnChoiceValue are the test's input and
// keep their values.
void TScriptTestWorld::OpenWindow() {
  Visible = true;
  CloseStep = 0;
  WasOpen = true;
  WindowLines.clear();
  WindowChoices.clear();
  CancelBranch = 0;
  ChoiceResult = {};
  NumberDigits = NumberVariable = 0;
  PriceCheckFlag = false;
}

void TScriptTestWorld::CloseWindow() {
  // Only starts the closing. The window stays visible with its lines, and a repeated call doesn't
  // set the step back to 1.
  if (Visible && CloseStep == 0) CloseStep = 1;
}

void TScriptTestWorld::HideWindow() {
  Visible = false;
  CloseStep = 0;
  WasOpen = false;
  WindowLines.clear();
  WindowChoices.clear();
}

void TScriptTestWorld::ResetWindowToBattle() {
  OpenWindow();
  Calls.push_back("BattleWindow");
}

void TScriptTestWorld::AddWindowLine(const std::string& text) {
  // Choices count towards the four lines: after three lines and one choice, a further line is
  // dropped silently. AddWindowChoice itself has no such limit.
  if (WindowLineCount() < 4) WindowLines.push_back(text);
}

void TScriptTestWorld::AddWindowChoice(const std::string& text) { WindowChoices.push_back(text); }

int32_t TScriptTestWorld::WindowLineCount() {
  return static_cast<int32_t>(WindowLines.size() + WindowChoices.size());
}

void TScriptTestWorld::SetWindowChoice(int32_t cancelBranch, TFrameByte result) {
  CancelBranch = cancelBranch;
  ChoiceResult = result;
}

void TScriptTestWorld::SetWindowNumberInput(int32_t digits, int32_t variable) {
  NumberDigits = digits;
  NumberVariable = variable;
}

std::string TScriptTestWorld::PoolPopFront() {
  // The pool must not be empty, so PoolCount comes first. The text is copied before pop_front
  // destroys it.
  std::string front = Pool.front();
  Pool.pop_front();
  return front;
}

void TScriptTestWorld::Line(const TVyrgBaseScripter& scripter, const TVyrgScriptData& frame,
                            int32_t lineIndex, const TVyrEventScriptLine& line) {
  const char runner = scripter.Runner() == ScriptRunner::Map      ? 'm'
                      : scripter.Runner() == ScriptRunner::Battle ? 'b'
                                                                  : 'c';
  // Frame 2, a map scripter, event 5, line index 0, code 12010 and indent 0 give "2 m 5 0 12010
  // 0".
  Trace.push_back(std::to_string(Frame) + " " + runner + " " + std::to_string(frame.EventID) + " " +
                  std::to_string(lineIndex) + " " + std::to_string(line.Code) + " " +
                  std::to_string(line.Indent));
}

}  // namespace golvin::test
