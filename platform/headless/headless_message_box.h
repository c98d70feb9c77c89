#pragma once
// Error boxes of a headless run: written to stderr and kept for the test or the harness to read.
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace golvin {

class HeadlessMessageBox : public MessageBox {
 public:
  struct Shown {
    std::string caption, text;
  };
  void ShowError(const std::string& caption, const std::string& text) override;
  const std::vector<Shown>& ShownBoxes() const { return shown_; }

 private:
  std::vector<Shown> shown_;
};

}  // namespace golvin
