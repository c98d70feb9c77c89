#pragma once
#include <string>

namespace golvin {

// An error box; the text always goes to stderr as well. Both strings are UTF-8.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void ShowError(const std::string& caption, const std::string& text) = 0;
};

// The line every message box writes to stderr: "caption: text", the text's carriage returns as
// line breaks.
inline std::string MessageBoxLine(const std::string& caption, const std::string& text) {
  std::string line = caption + ": ";
  for (char c : text) line += c == '\r' ? '\n' : c;
  return line;
}

}  // namespace golvin
