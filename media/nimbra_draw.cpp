/*
 * Runs the game as nested calls inside the application's idle handler. IdleTick calls OnMain and
 * then WaitFrame, which pumps messages, so key presses, closing and mode switches are handled in
 * the middle of a tick. Frames follow a schedule of frameBase_ plus frameIndex_ times msPerFrame_,
 * and ResetTiming starts it afresh after a stall. The display setters just store their value until
 * Start has set started_; after that they also update DestRect, which Present uses. Control leaves
 * a tick by exceptions: a reset ends in IdleTick, while an abort passes through it.
 */
#include "media/nimbra_draw.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "data/string_table.h"
#include "media/movie_graph.h"
#include "platform/cp932.h"

namespace golvin {

TNimbraDraw* GameDraw = nullptr;

TNimbraDraw::TNimbraDraw(TForm& owner) : form_(owner), application_(owner.Application()) {
  createTime_ = GetPlatform().clock->NowMs();
  Board = std::make_unique<TNimbraBoard>();
  Board->SetSize(320, 240);
  // The form's handler is moved aside before the new one goes in, so CloseQuery can still call it
  // and the destructor can put it back.
  oldOnCloseQuery_ = std::move(form_.OnCloseQuery);
  form_.OnCloseQuery = [this](bool& canClose) { CloseQuery(canClose); };
}

TNimbraDraw::~TNimbraDraw() {
  // These handlers capture this and must not outlive the object. Without Start they were never
  // installed, so they are left alone.
  if (started_) {
    application_.OnIdle = nullptr;
    application_.OnException = nullptr;
    form_.OnKeyDown = nullptr;
  }
  form_.OnCloseQuery = std::move(oldOnCloseQuery_);
  if (GameDraw == this) GameDraw = nullptr;
}

void TNimbraDraw::Start() {
  application_.OnException = [this](std::exception_ptr error) { AppException(error); };
  form_.OnKeyDown = [this](int virtualKey, bool alt) { KeyDown(virtualKey, alt); };
  application_.OnIdle = [this](bool& done) { IdleTick(done); };
  // Must be set before ApplyScreenMode, which shows no mode while it is false.
  started_ = true;
  if (useMovie_) CreateMovieGraph();
  // The display exists only once a mode is shown, so the screen saver is read after that.
  ApplyScreenMode();
  Display& display = *GetPlatform().display;
  screenSaverWasActive_ = display.ScreenSaverEnabled();
  display.SetScreenSaverEnabled(false);
}

void TNimbraDraw::SetFullScreenDestRect() {
  if (lowResolution_) {
    DestRect = {0, 0, 320, 240};
  } else if (screenZoom_) {
    DestRect = {0, 0, 640, 480};
  } else {
    // The unzoomed board centred on the 640x480 canvas: (640 - 320) / 2 = 160 and (480 - 240) / 2
    // = 120.
    DestRect = {160, 120, 480, 360};
  }
}

void TNimbraDraw::CenterWindow() {
  DestRect = screenZoom_ ? Rect{0, 0, 640, 480} : Rect{0, 0, 320, 240};
  // The display centres the window on the desktop's work area.
  GetPlatform().display->ShowWindow(DestRect.Width(), DestRect.Height());
}

void TNimbraDraw::ApplyScreenMode() {
  ParkMovieWindow();
  if (started_) {
    Display& display = *GetPlatform().display;
    if (screenMode_ == TScreenMode::smFullScreen) {
      // A refused 320x240 mode clears the flag, so the next test tries 640x480 in the same call
      // and later switches go straight there.
      if (lowResolution_ && !display.ShowFullScreen(320, 240)) lowResolution_ = false;
      if (!lowResolution_ && !display.ShowFullScreen(640, 480))
        throw Exception("DirectDraw Error\r(DDERR_UNSUPPORTEDMODE)");
      SetFullScreenDestRect();
    } else {
      CenterWindow();
    }
  }
  if (OnModeChange) OnModeChange(*this);
  ReturnMovieWindow();
}

void TNimbraDraw::SetScreenMode(TScreenMode value) {
  if (value == screenMode_) return;
  screenMode_ = value;
  if (!started_) return;
  ApplyScreenMode();
  // ApplyScreenMode gave the video window its old rectangle back; here it is mapped into the new
  // DestRect.
  if (MoviePlaying) UpdateMovieWindow();
  ResetTiming();
}

void TNimbraDraw::SetScreenZoom(bool value) {
  if (value == screenZoom_) return;
  screenZoom_ = value;
  if (!started_) return;
  // Zooming on the full screen changes no display mode, just DestRect; with the 320x240 canvas the
  // picture stays as it is.
  if (screenMode_ == TScreenMode::smFullScreen) {
    SetFullScreenDestRect();
  } else {
    CenterWindow();
  }
  if (MoviePlaying) UpdateMovieWindow();
  ResetTiming();
}

void TNimbraDraw::SetLowResolution(bool value) {
  if (value == lowResolution_) return;
  lowResolution_ = value;
  if (started_ && screenMode_ == TScreenMode::smFullScreen) ApplyScreenMode();
}

void TNimbraDraw::ToggleScreenMode() {
  SetScreenMode(screenMode_ == TScreenMode::smWindow ? TScreenMode::smFullScreen : TScreenMode::smWindow);
}

void TNimbraDraw::SetFrameRate(int32_t value) {
  if (value <= 0) return;
  frameRate_ = value;
  msPerFrame_ = 1000.0 / value;
}

void TNimbraDraw::SetMaxLag(int32_t value) { maxLag_ = value < 2 ? 1 : value; }

void TNimbraDraw::Present() {
  if (!Board || Board->Width() <= 0 || Board->Height() <= 0) return;
  // The pitch is in bytes: 320 pixels of 16 bits make 640.
  GetPlatform().display->Present(Board->Bits(), Board->Width(), Board->Height(), Board->Width() * 2,
                                 DestRect);
}

int64_t TNimbraDraw::ElapsedTime() { return GetPlatform().clock->NowMs() - createTime_; }

void TNimbraDraw::ResetTiming() {
  frameBase_ = ElapsedTime();
  frameIndex_ = 0;
}

int32_t TNimbraDraw::Lag() {
  // With frameBase_ 1000, frameIndex_ 3, 50 ms frames and 1275 ms elapsed this gives (275 - 150) /
  // 50 = 2.5, rounded to 2. It is negative while the frame is still ahead.
  const double behind =
      (static_cast<double>(ElapsedTime() - frameBase_) - frameIndex_ * msPerFrame_) / msPerFrame_;
  const double rounded = std::nearbyint(behind);
  return static_cast<int32_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

void TNimbraDraw::WaitFrame() {
  Clock& clock = *GetPlatform().clock;
  for (;;) {
    clock.SleepMs(1);
    // Small lags are caught up by shorter waits; beyond maxLag_ the missed frames are dropped.
    if (Lag() > maxLag_) ResetTiming();
    const int64_t start = ElapsedTime();
    for (;;) {
      PumpMessages();
      const double due = static_cast<double>(frameBase_) + frameIndex_ * msPerFrame_;
      const int64_t now = ElapsedTime();
      if (static_cast<double>(now) > due) break;
      // Short sleeps keep the frame start within a millisecond of its schedule and the events
      // flowing, without spinning.
      clock.SleepMs(std::clamp<int64_t>(static_cast<int64_t>(due - static_cast<double>(now)), 1, 4));
    }
    if (++frameIndex_ >= frameRate_) {
      // Rebased every second, so rounding errors of MsPerFrame never add up.
      frameBase_ += 1000;
      frameIndex_ = 0;
    }
    // A wait that took over two frames, 100 ms at 20 frames a second, was held up by something,
    // such as a slow message handler, so the schedule restarts.
    if (static_cast<double>(ElapsedTime()) > static_cast<double>(start) + 2 * msPerFrame_) ResetTiming();
    if (GetPlatform().input->ApplicationActive()) break;
    // Inactive: the game stands still until the program has the focus again.
    application_.WaitMessage();
    ResetTiming();
  }
  // Counted once per call, however many rounds the loop made while inactive.
  ++FrameWaits;
  if (OnFrameWaited) OnFrameWaited(FrameWaits);
}

void TNimbraDraw::PumpMessages() {
  application_.ProcessMessages();
  if (application_.Terminated()) throw ENimbraDrawAbort();
}

void TNimbraDraw::Reset() { throw ENimbraDrawReset(); }

void TNimbraDraw::IdleTick(bool& done) {
  // A nested idle call, arriving while a tick pumps messages, must not enter OnMain a second time.
  if (InTick) return;
  InTick = true;
  struct Leave {
    TNimbraDraw& self;
    bool& done;
    // Runs on exceptions too, so a reset or abort cannot leave InTick set and block later ticks.
    ~Leave() {
      done = false;
      self.InTick = false;
    }
  } leave{*this, done};
  try {
    if (OnMain) OnMain(*this);
    WaitFrame();
  } catch (const ENimbraDrawReset&) {
    // The next idle call enters OnMain again, which restarts the game.
  }
}

void TNimbraDraw::KeyDown(int virtualKey, bool alt) {
  // Reset throws, and IdleTick is what catches it, so keys count only inside a tick.
  if (!InTick) return;
  if (virtualKey == vk::F4 && !alt) ToggleScreenMode();
  if (virtualKey == vk::Return && alt) ToggleScreenMode();
  if (virtualKey == vk::F5) SetScreenZoom(!screenZoom_);
  if (virtualKey == vk::F12) Reset();
}

void TNimbraDraw::AppException(std::exception_ptr error) {
  std::string text;
  bool show = true;
  try {
    // Rethrown to sort it by type. The specific handlers stand before std::exception, which would
    // otherwise take a reset as an error.
    std::rethrow_exception(error);
  } catch (const ENimbraDrawReset&) {
    // A reset that got this far has nothing left to unwind.
    return;
  } catch (const EAbort&) {
    show = false;
  } catch (const std::bad_alloc&) {
    text = TextUtf8(TextId::OutOfMemory);
  } catch (const std::exception& e) {
    text = Cp932ToUtf8(e.what());
  } catch (...) {
  }
  // Back to a window first, so the message box does not have to appear over the full screen.
  if (screenMode_ == TScreenMode::smFullScreen) {
    try {
      SetScreenMode(TScreenMode::smWindow);
    } catch (...) {
      // The message matters more than the mode.
    }
  }
  if (show) GetPlatform().messageBox->ShowError(Cp932ToUtf8(application_.Title), text);
  application_.Terminate();
}

void TNimbraDraw::CloseQuery(bool& canClose) {
  // A missing Board marks a close already accepted, so a repeated query does nothing. If the
  // form's own handler refuses, nothing is released.
  if (!Board) return;
  if (oldOnCloseQuery_) oldOnCloseQuery_(canClose);
  if (!canClose) return;
  GetPlatform().display->SetScreenSaverEnabled(screenSaverWasActive_);
  Board.reset();
}

}  // namespace golvin
