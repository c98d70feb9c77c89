/*
 * Keeps one line of text and redraws the strip when that line changes.
 */
#include "scenes/vyr_help_window.h"

#include "platform/cp932.h"

namespace golvin {

void TVyrHelpWindow::SetText(const std::string& text) {
  std::string narrow = text;
  for (size_t i = 0; i < narrow.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(narrow[i]);
    if (IsCp932LeadByte(byte)) {
      ++i;  // the trail byte may be 32 without being a space
    } else if (byte == ' ') {
      narrow[i] = '\x01';
    }
  }
  // Compared after the conversion, because Text holds the converted form.
  if (narrow == Text) return;
  Text = narrow;
  Refresh();
}

void TVyrHelpWindow::Refresh() {
  TVyrWindow::Refresh();
  if (!Text.empty()) DrawText(8, 8, Text, 0, true);
}

void TVyrHelpWindow::Hide() {
  // Without this, showing the same description after reopening would count as no change and draw
  // nothing.
  Text.clear();
  TVyrWindow::Hide();
}

}  // namespace golvin
