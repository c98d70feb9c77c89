#pragma once
#include <string>

namespace golvin {

// An error box; the text always goes to stderr as well. Both strings are UTF-8.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void ShowError(const std::string& caption, const std::string& text) = 0;
};

// A message's text as a box shows it: its carriage returns become line breaks.
inline std::string MessageBoxText(std::string text) {
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return text;
}

// The line every message box writes to stderr: "caption: text".
inline std::string MessageBoxLine(const std::string& caption, const std::string& text) {
  return caption + ": " + MessageBoxText(text);
}

}  // namespace golvin
