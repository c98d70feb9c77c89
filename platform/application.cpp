/*
 * Runs the message loop and the closing of forms. Each round of Run delivers display events, then
 * calls the idle handler and waits if that reports done. Close requests all pass through
 * TForm::Close, which ends the loop by setting a flag, and exceptions from a round go to
 * HandleException, after which the loop goes on unless terminated.
 */
#include "platform/application.h"

#include <cstdio>

#include "platform/cp932.h"
#include "platform/exceptions.h"

namespace golvin {

void TForm::Close() {
  if (closed_) return;
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(canClose);
  if (!canClose) return;
  closed_ = true;
  if (application_.MainForm == this) application_.Terminate();
}

void TApplication::ProcessMessages() {
  DisplayEvents events;
  events.KeyDown = [this](int virtualKey, bool alt) {
    if (MainForm && MainForm->OnKeyDown) MainForm->OnKeyDown(virtualKey, alt);
    // Alt+F4 closes the window, as the system's window manager would.
    if (virtualKey == vk::F4 && alt && MainForm) MainForm->Close();
  };
  events.CloseRequested = [this] {
    if (MainForm) MainForm->Close();
  };
  if (platform_.display) platform_.display->PumpEvents(events);
  if (closePosted_) {
    // Cleared before Close, so a request posted by the close query survives until the next call.
    closePosted_ = false;
    if (MainForm) MainForm->Close();
  }
}

void TApplication::WaitMessage() {
  if (platform_.display) platform_.display->WaitEvent(100);
}

void TApplication::Run() {
  while (!terminated_) {
    try {
      ProcessMessages();
      // An event may just have closed the main form, and the idle handler must not run after that.
      if (terminated_) break;
      bool done = true;
      if (OnIdle) OnIdle(done);
      if (done && !terminated_) WaitMessage();
    } catch (...) {
      HandleException(std::current_exception());
    }
  }
}

void TApplication::HandleException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
    return;
  } catch (...) {
  }
  errorReported_ = true;
  if (OnException) {
    OnException(error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", MessageBoxText(Cp932ToUtf8(e.what())).c_str());
  } catch (...) {
  }
  // With no handler installed, an error ends the program's loop.
  Terminate();
}

}  // namespace golvin
