#pragma once
#include <string>

namespace golvin {

// An error box; the text always goes to stderr as well. Both strings are UTF-8.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void ShowError(const std::string& caption, const std::string& text) = 0;
};

}  // namespace golvin
