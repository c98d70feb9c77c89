#pragma once
// The application object and the form that the program's shell runs on: a message loop that pumps
// the display's events, calls the idle handler over and over, and hands every exception that
// leaves it to the exception handler.
#include <exception>
#include <functional>
#include <string>

#include "platform/platform.h"

namespace golvin {

class TApplication;

// A window of the program. Closing asks OnCloseQuery first; a closed main form ends the
// application.
class TForm {
 public:
  explicit TForm(TApplication& application) : application_(application) {}
  virtual ~TForm() = default;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  TApplication& Application() { return application_; }
  // Asks OnCloseQuery; when allowed, the form is closed (and the application terminates when it
  // is the main form).
  void Close();
  bool Closed() const { return closed_; }

  std::function<void(bool& canClose)> OnCloseQuery;
  // Keys that reach the form's focused control.
  std::function<void(int virtualKey, bool alt)> OnKeyDown;

 private:
  TApplication& application_;
  bool closed_ = false;
};

class TApplication {
 public:
  explicit TApplication(Platform& platform) : platform_(platform) {}
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  Platform& GetPlatform() { return platform_; }

  // Title of the program (CP932 bytes), the caption of its message boxes.
  std::string Title;
  TForm* MainForm = nullptr;
  // Done starts true; a handler that leaves it false is called again at once.
  std::function<void(bool& done)> OnIdle;
  std::function<void(std::exception_ptr error)> OnException;

  bool Terminated() const { return terminated_; }
  void Terminate() { terminated_ = true; }
  // Delivers every pending display event: keys to the main form, close requests (the close box,
  // Alt+F4, PostClose) to its Close.
  void ProcessMessages();
  // A close request that the next ProcessMessages delivers, as a close message would be.
  void PostClose() { closePosted_ = true; }
  // Blocks until an event is pending (bounded, so a quiet display cannot hang the loop).
  void WaitMessage();
  // The message loop: runs until terminated.
  void Run();
  // An abort is silent; anything else goes to OnException, or to stderr without one.
  void HandleException(std::exception_ptr error);
  // Whether an exception other than an abort reached HandleException.
  bool ErrorReported() const { return errorReported_; }

 private:
  Platform& platform_;
  bool terminated_ = false;
  bool closePosted_ = false;
  bool errorReported_ = false;
};

}  // namespace golvin
