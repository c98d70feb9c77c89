#pragma once
// The message of the player's exception that an action raises, or "(no error)".
#include <functional>
#include <string>

#include "platform/exceptions.h"

namespace golvin::test {

inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "(no error)";
}

}  // namespace golvin::test
