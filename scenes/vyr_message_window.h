#pragma once
// The message window: event messages, choices, number input and the inn's question, typed one
// character unit at a time with inline codes for colour, speed, pauses, key waits, the gold box
// and instant text. One instance, MessageWindow, serves the field, common events and the battle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/vyrg_script_data.h"
#include "scenes/vyr_gold_window.h"
#include "scenes/vyr_window.h"

namespace golvin {

class TVyrMessageWindow : public TVyrWindow {
 public:
  TVyrMessageWindow();
  ~TVyrMessageWindow() override;

  // A new page: position, the open animation unless the window was open, lines cleared.
  void Open();
  // The battle's one-line form at the top.
  void Reset();
  // Expands \V[n] then \N[n] (and \_), keeping at most 4 lines.
  void AddLine(const std::string& text);
  void AddChoice(const std::string& text);
  int32_t LineCount() const { return static_cast<int32_t>(Lines.size()); }
  void ShowGoldWindow();
  // "[n]" at p (the byte after the code letter): the number, -1 without one; p moves past it.
  static int32_t ReadNumberArgument(const std::string& text, size_t& p);
  void UpdateNumberInput();

  void Hide() override;
  void Close() override;
  void Update() override;
  void Draw() override;

  // The gold box opened by "\\$".
  std::unique_ptr<TVyrGoldWindow> GoldWindow;
  std::vector<std::string> Lines;
  int32_t LineIndex = 0;
  int32_t CharPos = 0;
  int32_t TextX = 0;
  int32_t Position = 0;
  int32_t TextColour = 0;
  int32_t Speed = 1;
  int32_t Wait = 0;
  bool WaitForKey = false;
  bool AutoClose = false;
  int32_t CancelBranch = 0;
  TFrameByte ChoiceResult;
  int32_t NumberValue = 0;
  int32_t NumberDigits = 0;
  int32_t NumberVariable = 0;
  bool PriceCheck = false;
  int32_t Price = 0;
  bool WasOpen = false;

 private:
  void ClearPage();
  bool AllTyped() const { return LineIndex >= LineCount(); }
  bool FaceShown() const;
  bool FaceOnLeft() const;
  // One typing step; false ends this update.
  bool TypeStep();
  void AfterTyping();
  bool fast_ = false;
};

extern TVyrMessageWindow* MessageWindow;

}  // namespace golvin
