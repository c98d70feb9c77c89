/*
 * Records each error box and prints it at once, so a run never waits for an answer.
 */
#include "platform/headless/headless_message_box.h"

#include <cstdio>

namespace golvin {

void HeadlessMessageBox::ShowError(const std::string& caption, const std::string& text) {
  shown_.push_back({caption, text});
  std::fprintf(stderr, "%s\n", MessageBoxLine(caption, text).c_str());
  std::fflush(stderr);
}

}  // namespace golvin
