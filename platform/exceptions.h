#pragma once
// Exceptions of the player. Messages are byte strings in the game's code page (CP932), like every
// game text; they are converted only where they leave the program (message box, stderr).
#include <stdexcept>
#include <string>

namespace golvin {

// The base of every exception the player raises ("Exception").
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A silent end: shown nowhere.
class EAbort : public Exception {
 public:
  EAbort() : Exception("") {}
};

// A file or stream that ends early or holds bad data.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

class EWriteError : public Exception {
 public:
  using Exception::Exception;
};

// A picture the player cannot use.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

// A broken invariant that valid game data never reaches (the newer edition keeps these checks;
// they end the program like any unhandled exception).
class EAssertionFailed : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace golvin
