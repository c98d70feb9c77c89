/*
 * Shows one save slot: ShowSlot writes the text and loads the faces, and Draw puts the faces on
 * the board over the finished window. The header comes through the shared GameSaveHeader, so
 * ShowSlot takes all it needs from it before another slot is loaded. Without a usable header
 * SlotSaveTime is 0.0, which the scene treats as an empty slot.
 */
#include "scenes/vyr_save_file_window.h"

#include "data/game_folder.h"
#include "data/vyr_vocabulary.h"
#include "game/vyrg_save_data.h"
#include "game/vyrg_save_header.h"
#include "media/nimbra_draw.h"
#include "platform/cp932.h"
#include "scenes/window_text.h"

namespace golvin {

namespace {

// A face sheet holds 4 x 4 faces of 48 x 48.
constexpr int32_t kFaceCells = 16;

// A name cut inside a double-byte character (a damaged header) loses the lone lead byte.
std::string WholeCharacters(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    // A text of 7 bytes whose last one is a lead byte stops at i = 6, as 6 + 2 > 7, and keeps 6
    // bytes.
    if (i + step > text.size()) return text.substr(0, i);
    i += step;
  }
  return text;
}

}  // namespace

TVyrSaveFileWindow::TVyrSaveFileWindow() {
  for (TNimbraSheet& sheet : FaceSheets) {
    sheet.SetSize(48, 48);
    sheet.Transparent = true;
  }
}

void TVyrSaveFileWindow::ShowSlot(int32_t slot, bool saveMode) {
  const TVyrVocabulary& words = *DbVocabulary;
  Open(0, 0, 320, 64, false);
  ItemCount = 1;
  CursorWidth = static_cast<int32_t>(words.FileWord.size()) * 6 + 15;
  SlotNumber = slot;
  const bool holdsSave = GameSaveData && GameSaveData->LoadHeader(slot) && GameSaveHeader;
  SlotSaveTime = holdsSave ? GameSaveHeader->SaveTime : 0.0;
  DrawText(8, 8, words.FileWord + "\x01" + Formatted("%2d", slot), holdsSave || saveMode ? 0 : 3, true);
  // Cleared before the early return, so an empty slot or a skipped face doesn't keep the picture
  // of an earlier call.
  for (TNimbraSheet& sheet : FaceSheets) sheet.Clear();
  if (!holdsSave) return;
  const TVyrgSaveHeader& header = *GameSaveHeader;
  DrawText(8, 24, WholeCharacters(header.LeaderName), 0, true);
  DrawText(8, 40, words.LevelShort, 1, true);
  DrawText(20, 40, Formatted("%2d", header.LeaderLevel), 0, true);
  DrawText(50, 40, words.HpShort, 1, true);
  DrawText(62, 40, Formatted("%3d", header.LeaderHP), 0, true);
  for (int32_t i = 0; i < 4; ++i) {
    const std::string name = header.GetFaceName(i);
    const int32_t face = header.GetFaceIndex(i);
    // An index outside the sheet's cells would read beside the picture: no face then.
    if (name.empty() || face < 0 || face >= kFaceCells) continue;
    // Face 6 is column 2, row 1 of the sheet, so its corner is at (96, 48).
    FaceSheets[i].LoadFromFileAt(FindAssetFile(name, "FaceSet", PictureExtensions), Point{face % 4 * 48, face / 4 * 48},
                                 false);
    FaceSheets[i].Transparent = true;
  }
}

void TVyrSaveFileWindow::Draw() {
  TVyrWindow::Draw();
  if (!IsVisible() || !GameDraw || !GameDraw->Board) return;
  for (int32_t i = 0; i < 4; ++i) {
    // Relative to X and Y, because the scene moves Y while the list scrolls.
    GameDraw->Board->Draw(X + 96 + 56 * i, Y + 8, FaceSheets[i], Rect{0, 0, 48, 48});
  }
}

}  // namespace golvin
