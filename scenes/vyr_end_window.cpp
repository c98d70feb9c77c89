/*
 * Sizes two boxes from the vocabulary's words and hides and draws them as a pair: the window
 * itself holds the answers, its member the question.
 */
#include "scenes/vyr_end_window.h"

#include <algorithm>

#include "data/vyr_vocabulary.h"

namespace golvin {

void TVyrEndWindow::Setup() {
  const TVyrVocabulary& words = *DbVocabulary;
  // Six pixels a byte plus 8 on either side: 20 bytes give a width of 136 and a left edge of 92.
  const int32_t w = 6 * static_cast<int32_t>(words.EndGameQuestion.size()) + 16;
  QuestionWindow.Open(160 - w / 2, 72, w, 32, false);
  QuestionWindow.DrawText(8, 8, words.EndGameQuestion, 0, true);
  const int32_t w2 = 6 * static_cast<int32_t>(std::max(words.Yes.size(), words.No.size())) + 16;
  Open(160 - w2 / 2, 120, w2, 48, false);
  DrawText(8, 8, words.Yes, 0, true);
  DrawText(8, 24, words.No, 0, true);
  SetActive(true);
}

void TVyrEndWindow::Hide() {
  QuestionWindow.Hide();
  TVyrWindow::Hide();
}

void TVyrEndWindow::Draw() {
  TVyrWindow::Draw();
  QuestionWindow.Draw();
}

}  // namespace golvin
