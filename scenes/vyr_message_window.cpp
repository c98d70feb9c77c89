/*
 * Types a message page into a window piece by piece, then takes a key, a choice or a number before
 * closing. Open clears the page, so lines, choices and number settings must be given after it.
 * AddLine replaces variables and names at once, while colour, speed and pause codes stay in Lines
 * for TypeStep to read. Update calls TypeStep until it gives up the frame, and once everything is
 * typed it hands over to AfterTyping. Wait, WaitForKey, LineIndex and CharPos carry the typing
 * from one Update to the next.
 */
#include "scenes/vyr_message_window.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "game/vyrg_party.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_system.h"
#include "media/multi_input.h"
#include "media/nimbra_draw.h"
#include "platform/cp932.h"
#include "scenes/main_form.h"
#include "scenes/vyr_gold_window.h"

namespace golvin {

TVyrMessageWindow* MessageWindow = nullptr;

namespace {

constexpr int32_t kMaxLines = 4;
constexpr int32_t kMaxDigits = 9;
constexpr int32_t kTextLimitWithFace = 226;
constexpr int32_t kTextLimit = 298;
constexpr int32_t kArrowFrames = 20;

bool InField() { return GameSystem && GameSystem->SceneRequest == kSceneField; }
bool InBattle() { return GameSystem && GameSystem->SceneRequest == kSceneBattle; }
uint32_t Pressed() { return GameInput ? GameInput->Pressed : 0; }
bool DecisionOrCancelPressed() { return Pressed() & (InputDecision | InputCancel); }
// Takes the getter rather than the sound, so that GameSystem is used only after the null check.
void PlaySystemSound(const TVyrSound& (TVyrgSystem::*sound)() const) {
  if (GameSystem) GameSystem->PlaySound((GameSystem->*sound)());
}

// Decimal, or hexadecimal after "$"; false when the bytes are not a whole number.
bool ParseNumber(const std::string& s, int32_t& value) {
  if (s.empty()) return false;
  const bool hex = s[0] == '$';
  const char* first = s.data() + (hex ? 1 : 0);
  const char* last = s.data() + s.size();
  if (first == last) return false;
  const auto [end, ec] = std::from_chars(first, last, value, hex ? 16 : 10);
  // A number too large for int32_t fails here too, as does one with trailing bytes such as "12a".
  return ec == std::errc() && end == last;
}

// Copies the character at i (both bytes of a double-byte one) and moves past it.
void CopyCharacter(const std::string& text, size_t& i, std::string& out) {
  out.push_back(text[i]);
  // The second byte of a double-byte character can equal a backslash, so it is copied here and
  // never tested as the start of a code.
  if (IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) out.push_back(text[++i]);
  ++i;
}

bool IsCode(const std::string& text, size_t i, char upper) {
  // Adding 32 turns an ASCII capital into its small letter, so \V and \v are the same code.
  return text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == upper || text[i + 1] == upper + 32);
}

}  // namespace

TVyrMessageWindow::TVyrMessageWindow() : GoldWindow(std::make_unique<TVyrGoldWindow>()) {
  Position = GameSystem ? GameSystem->MessagePosition : 0;
}

TVyrMessageWindow::~TVyrMessageWindow() = default;

bool TVyrMessageWindow::FaceShown() const { return GameSystem && GameSystem->IsFaceShown(); }
bool TVyrMessageWindow::FaceOnLeft() const { return !GameSystem || GameSystem->FaceOnRight == 0; }

void TVyrMessageWindow::ClearPage() {
  Lines.clear();
  Columns = 1;
  ItemCount = 0;
  CursorX = 14;
  // Depends on Width, so the base window must be opened first; a width of 320 gives 292.
  CursorWidth = Width - 28;
  LineIndex = CharPos = TextX = 0;
  TextColour = 0;
  Speed = 1;
  Wait = 0;
  WaitForKey = AutoClose = false;
  CancelBranch = 0;
  ChoiceResult = {};
  NumberValue = NumberDigits = NumberVariable = 0;
  PriceCheck = false;
}

void TVyrMessageWindow::Open() {
  if (!InField()) {
    Position = 0;
    TVyrWindow::Open(0, 0, 320, 80, false);
    ClearPage();
    return;
  }
  Position = GameSystem->MessagePosition;
  // A middle window moves to the half away from the hero. A top or bottom one moves only when the
  // hero is clearly in one half: with h = 130 it stays where it was set.
  if (GameSystem->MessageAvoidsHero && GameParty) {
    const int32_t h = GameParty->ScreenY();
    if (Position == 1) {
      Position = h < 120 ? 2 : 0;
    } else if (h <= 112) {
      Position = 2;
    } else if (h >= 152) {
      Position = 0;
    }
  }
  // Positions 0, 1 and 2 give y = 0, 80 and 160. WasOpen lasts until Hide, so a page that follows
  // another is not opened as a new window.
  TVyrWindow::Open(0, Position * 80, 320, 80, !WasOpen);
  WasOpen = true;
  if (GameSystem->MessageTransparent == 1) {
    FrameSheet.FillRect(FrameSheet.BoundsRect(), 0);
    BackSheet.FillRect(BackSheet.BoundsRect(), 0);
    FrameSheet.Transparent = true;
  }
  ClearPage();
}

void TVyrMessageWindow::Reset() {
  Position = 0;
  TVyrWindow::Open(0, 0, 320, 32, false);
  ClearPage();
  Speed = 0;  // behaves as 1
}

// Keeps the last value that parsed as the argument grows: "[12a]" gives 12 and "[$1F]" gives 31.
// Without "[" it returns -1 and leaves p alone; "[]" also gives -1 but is skipped.
int32_t TVyrMessageWindow::ReadNumberArgument(const std::string& text, size_t& p) {
  if (p >= text.size() || text[p] != '[') return -1;
  ++p;
  std::string collected;
  int32_t kept = -1;
  while (p < text.size() && text[p] != ']') {
    collected.push_back(text[p++]);
    int32_t value;
    if (ParseNumber(collected, value)) kept = value;
  }
  // Past the "]", or at the end of a text that has none.
  if (p < text.size()) ++p;
  return kept;
}

void TVyrMessageWindow::AddLine(const std::string& text) {
  if (LineCount() >= kMaxLines) return;
  // A leading \$ shows the gold before typing starts. When TypeStep reaches the same code,
  // ShowGoldWindow finds the window open and returns.
  if (Lines.empty() && text.size() >= 2 && text[0] == '\\' && text[1] == '$') ShowGoldWindow();
  // Variables first, so that a name code may take its number from a variable.
  std::string withValues;
  for (size_t i = 0; i < text.size();) {
    if (IsCode(text, i, 'V')) {
      size_t p = i + 2;
      const int32_t id = ReadNumberArgument(text, p);
      withValues += std::to_string(GameSystem ? GameSystem->GetVariable(id) : 0);
      i = p;
    } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      // The pair stays doubled, so that the name pass and TypeStep also see an escaped backslash
      // and not the start of a code.
      withValues += "\\\\";
      i += 2;
    } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '_') {
      // Stands for a narrow space: TypeStep advances 6 pixels for the byte and takes 3 back.
      withValues.push_back('\x01');
      i += 2;
    } else {
      CopyCharacter(text, i, withValues);
    }
  }
  std::string expanded;
  for (size_t i = 0; i < withValues.size();) {
    if (IsCode(withValues, i, 'N')) {
      size_t p = i + 2;
      const int32_t id = ReadNumberArgument(withValues, p);
      // Number 0 means the first party member, whoever that is; other numbers look up the player
      // by ID.
      if (id == 0 && GamePartyInfo && GamePartyInfo->MemberCount > 0) {
        expanded += GamePartyInfo->GetMember(0)->GetName();
      } else if (GamePlayers) {
        expanded += GamePlayers->ItemByID(id).GetName();
      }
      i = p;
    } else if (withValues[i] == '\\' && i + 1 < withValues.size() && withValues[i + 1] == '\\') {
      expanded += "\\\\";
      i += 2;
    } else {
      CopyCharacter(withValues, i, expanded);
    }
  }
  Lines.push_back(std::move(expanded));
}

void TVyrMessageWindow::AddChoice(const std::string& text) {
  // Set once, at the first choice, so all text lines must be added before it. Two lines of text
  // put the choices at 2 * 16 + 8 = 40.
  if (ItemCount == 0) TopMargin = LineCount() * 16 + 8;
  Lines.push_back("  " + text);
  ++ItemCount;
}

void TVyrMessageWindow::ShowGoldWindow() {
  if (!InField() || !GoldWindow) return;
  TVyrWindow& gold = *GoldWindow;
  if (gold.IsVisible() && gold.CloseStep == 0) return;
  // The gold goes to the opposite edge: below when the message is at the top, otherwise above.
  const int32_t y = Position == 0 ? 208 : 0;
  if (gold.CloseStep == 1) {
    // Its close began this very frame: shown again at once.
    gold.Hide();
    gold.OpenAndRefresh(232, y, 88, 32, false);
  } else {
    gold.OpenAndRefresh(232, y, 88, 32, true);
  }
}

void TVyrMessageWindow::Hide() {
  Lines.clear();
  if (GoldWindow) GoldWindow->Hide();
  WasOpen = false;
  TVyrWindow::Hide();
}

void TVyrMessageWindow::Close() {
  // In battle the window goes at once, without the closing steps used elsewhere.
  if (InBattle()) {
    Hide();
    return;
  }
  if (GoldWindow) GoldWindow->Close();
  TVyrWindow::Close();
}

// Handles the codes at the current position and then types one unit of up to two bytes. Returns
// true when typing may go on in the same frame, false when the frame is used up.
bool TVyrMessageWindow::TypeStep() {
  const std::string& line = Lines[static_cast<size_t>(LineIndex)];
  // Read anew at each line start, so a \> lasts no longer than its own line.
  if (CharPos == 0) fast_ = TestPlayMode && GameInput && (GameInput->Held & InputShift);
  // Codes before the next character.
  while (static_cast<size_t>(CharPos) + 1 < line.size() && line[static_cast<size_t>(CharPos)] == '\\') {
    const char code = line[static_cast<size_t>(CharPos) + 1];
    if (code == 'C' || code == 'c' || code == 'S' || code == 's') {
      size_t p = static_cast<size_t>(CharPos) + 2;
      const int32_t n = ReadNumberArgument(line, p);
      if (code == 'C' || code == 'c') {
        if (n >= 0 && n < 20) TextColour = n;
      } else {
        // A missing argument arrives as -1 and becomes speed 1. Colour and speed codes take no
        // time of their own, unlike those below.
        Speed = std::clamp(n, 1, 20);
      }
      CharPos = static_cast<int32_t>(p);
      continue;
    }
    if (code == '\\') {
      // The second backslash is typed as a character.
      ++CharPos;
      break;
    }
    switch (code) {
      case '!':
        WaitForKey = true;
        FrameCounter = 0;
        break;
      case '$': ShowGoldWindow(); break;
      case '.': if (!fast_) Wait = 15; break;
      case '|': if (!fast_) Wait = 60; break;
      case '>': fast_ = true; break;
      case '<': fast_ = false; break;
      case '^': AutoClose = true; break;
      default: break;  // both bytes dropped
    }
    CharPos += 2;
    if (WaitForKey) FrameCounter = 0;
    if (!fast_) {
      Wait = std::max(Wait, Speed - 1);
      return false;
    }
  }
  // The next character unit; none at the end of the line.
  const size_t at = static_cast<size_t>(CharPos);
  // Two single-byte characters are typed together at speed 1. The checks below shorten the unit so
  // that it never splits a double-byte character or swallows a following code. Except before
  // those, "$" keeps its next byte at every speed.
  size_t bytes = std::min<size_t>(2, line.size() - std::min(at, line.size()));
  if (bytes == 2) {
    const unsigned char b0 = static_cast<unsigned char>(line[at]);
    const unsigned char b1 = static_cast<unsigned char>(line[at + 1]);
    if (!IsCp932LeadByte(b0)) {
      if (IsCp932LeadByte(b1)) {
        bytes = 1;
      } else if ((b1 == '\\' || b1 == '$') && !(b0 == '$' && b1 == '$')) {
        bytes = 1;
      } else if (Speed > 1 && b0 != '$') {
        bytes = 1;
      }
    }
  }
  if (bytes > 0) {
    const std::string unit = line.substr(at, bytes);
    // Text past the limit is not drawn but is still stepped through, so the line ends normally.
    if (TextX <= (FaceShown() ? kTextLimitWithFace : kTextLimit)) {
      const int32_t x = TextX + (FaceShown() && FaceOnLeft() ? 80 : 8);
      DrawText(x, LineIndex * 16 + 8, unit, TextColour, true);
    }
    CharPos += static_cast<int32_t>(bytes);
    TextX += 6 * static_cast<int32_t>(bytes);
    // "$$" takes the room of one character: 12 pixels less 6.
    if (unit == "$$") TextX -= 6;
    for (char b : unit)
      if (b == '\x01') TextX -= 3;
  }
  if (static_cast<size_t>(CharPos) >= line.size()) {
    CharPos = 0;
    TextX = 0;
    ++LineIndex;
  }
  if (AllTyped()) {
    FrameCounter = 0;
    if (ItemCount > 0) {
      if (FaceShown()) {
        CursorWidth = Width - 100;
        CursorX = FaceOnLeft() ? 86 : 14;
      }
      SetActive(true);
    }
    // Holds AfterTyping back for one Update, even when the whole page was typed fast.
    Wait = 1;
    return false;
  }
  if (fast_) return true;
  // The pause grows with the unit's size: at speed 4, one byte waits 2 Updates and a double-byte
  // character 4.
  if (Speed > 1) Wait = std::max(Wait, static_cast<int32_t>(bytes) * Speed / 2);
  return false;
}

void TVyrMessageWindow::AfterTyping() {
  const uint32_t pressed = Pressed();
  if (AllTyped() && !Active && NumberDigits > 0) {
    // Nine digits keep the value within int32_t and the text within the 16-byte buffers.
    NumberDigits = std::min(NumberDigits, kMaxDigits);
    Columns = ItemCount = NumberDigits;
    CursorX = FaceShown() && FaceOnLeft() ? 92 : 20;
    TopMargin = LineCount() * 16 + 8;
    CursorWidth = 6;
    ColumnWidth = 12;
    SetActive(true);
  }
  if (Active && NumberDigits > 0) {
    // Runs before the decision key is handled, so a digit changed in the same frame is part of the
    // stored value.
    UpdateNumberInput();
    if (pressed & InputDecision) {
      PlaySystemSound(&TVyrgSystem::GetDecisionSound);
      if (GameSystem) GameSystem->SetVariable(NumberVariable, NumberValue);
      Close();
    }
  } else if (Active && ItemCount > 0) {
    if (pressed & InputDecision) {
      // Only the first choice is tied to the price; if the party has too little gold, the buzzer
      // sounds and the window stays open.
      if (PriceCheck && Index == 0 && GamePartyInfo && GamePartyInfo->Gold < Price) {
        PlaySystemSound(&TVyrgSystem::GetBuzzerSound);
      } else {
        PlaySystemSound(&TVyrgSystem::GetDecisionSound);
        ChoiceResult.Write(static_cast<uint8_t>(Index));
        Close();
      }
    }
    if ((pressed & InputCancel) && CancelBranch != 0) {
      PlaySystemSound(&TVyrgSystem::GetCancelSound);
      // CancelBranch counts from 1, with 0 meaning that cancel does nothing: a value of 2 writes
      // choice 1.
      ChoiceResult.Write(static_cast<uint8_t>(CancelBranch - 1));
      Close();
    }
  } else if (!Active && AllTyped() && (AutoClose || DecisionOrCancelPressed())) {
    Close();
  }
}

void TVyrMessageWindow::Update() {
  if (!IsVisible()) return;
  TVyrWindow::Update();
  if (GoldWindow) GoldWindow->Update();
  // The base and gold windows are updated above so that they keep moving while typing and keys
  // wait for the window to open fully.
  if (OpenStep != 8) return;
  if (Wait > 0) {
    --Wait;
    return;
  }
  if (WaitForKey) {
    if (!DecisionOrCancelPressed()) return;
    WaitForKey = false;
  }
  fast_ = TestPlayMode && GameInput && (GameInput->Held & InputShift);
  while (!AllTyped()) {
    if (!TypeStep()) return;
  }
  AfterTyping();
}

void TVyrMessageWindow::UpdateNumberInput() {
  if (!IsVisible() || NumberDigits <= 0) return;
  char s[16];
  // Zero-padded so that Index picks a digit directly: 42 with four digits is "0042", and raising
  // index 1 gives 142.
  std::snprintf(s, sizeof s, "%.*d", static_cast<int>(NumberDigits), static_cast<int>(NumberValue));
  const uint32_t repeat = GameInput ? GameInput->Repeat : 0;
  if (Index < 0 || Index >= NumberDigits) return;
  const int32_t d = s[Index] - '0';
  if (repeat & InputDown) {
    PlaySystemSound(&TVyrgSystem::GetCursorSound);
    // Adding 9 modulo 10 steps down and wraps 0 to 9; neighbouring digits never change.
    s[Index] = static_cast<char>('0' + (d + 9) % 10);
  } else if (repeat & InputUp) {
    PlaySystemSound(&TVyrgSystem::GetCursorSound);
    s[Index] = static_cast<char>('0' + (d + 1) % 10);
  }
  NumberValue = std::atoi(s);
}

void TVyrMessageWindow::Draw() {
  const bool numberInput = Active && NumberDigits > 0;
  if (numberInput) {
    // The digits are redrawn into the contents before the base Draw, so a change shows in the same
    // frame.
    DrawItemCell(Index, true);
    ContentsSheet.FillRect(ItemRectInContents(Index), 0);
    char s[16];
    std::snprintf(s, sizeof s, "%.*d", static_cast<int>(NumberDigits), static_cast<int>(NumberValue));
    for (int32_t i = 0; i < NumberDigits; ++i)
      DrawText(CursorX + 12 * i, LineIndex * 16 + 8, std::string(1, s[i]), 0, true);
  }
  TVyrWindow::Draw();
  if (IsVisible() && OpenStep == 8) {
    TNimbraBoard& board = *GameDraw->Board;
    if (FaceShown()) {
      TNimbraSheet& face = GameSystem->FaceSheet;
      board.Draw(FaceOnLeft() ? X + 16 : X + 256, Y + 16, face, face.BoundsRect());
    }
    // The arrow appears only where a key press moves the message on. It shows for counts 0 to 19
    // and hides for 20 to 39, so resetting FrameCounter makes it visible at once.
    if (!Active && NumberDigits == 0 && !AutoClose && (WaitForKey || AllTyped()) &&
        FrameCounter / kArrowFrames % 2 == 0 && GameSystem && GameSystem->SystemGraphic) {
      GameSystem->SystemGraphic->DrawDownArrow(X + Width / 2 - 8, Y + Height - 8);
    }
  }
  if (GoldWindow) GoldWindow->Draw();
}

}  // namespace golvin
