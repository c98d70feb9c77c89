#pragma once
// The drawing object: owns the 320x240 board every scene draws on, shows it in a window or on the
// full screen, paces the game at a fixed frame rate, runs the game loop from the application's
// idle handler, turns F4, Alt+Enter, F5 and F12 into display and reset actions, and shows any
// exception that reaches the application before it ends the program.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/nimbra_board.h"
#include "platform/application.h"
#include "platform/exceptions.h"

namespace golvin {

class SoundMixer;
class TMovieGraph;

enum class TScreenMode : uint8_t { smWindow = 0, smFullScreen = 1 };

// Back to the title. It derives from no error class, so that handlers meant for data errors let it
// pass on its way to the idle handler.
class ENimbraDrawReset : public std::exception {
 public:
  const char* what() const noexcept override { return ""; }
};

// The silent end of the loop once the application has terminated.
class ENimbraDrawAbort : public EAbort {};

class TNimbraDraw {
 public:
  // The board is made here; the form's close query is taken over (the form's own runs first).
  explicit TNimbraDraw(TForm& owner);
  ~TNimbraDraw();
  TNimbraDraw(const TNimbraDraw&) = delete;
  TNimbraDraw& operator=(const TNimbraDraw&) = delete;

  // Hooks the application and the form and shows the first mode; called once.
  void Start();
  void Present();
  // Waits for the next frame time, pumping the display's events meanwhile.
  void WaitFrame();
  // Frames the clock is behind, rounded half to even.
  int32_t Lag();
  void ResetTiming();
  // Milliseconds since construction.
  int64_t ElapsedTime();
  [[noreturn]] void Reset();
  void ToggleScreenMode();
  // Plays the movie to its end in the rectangle (game coordinates).
  void PlayMovie(const std::string& fileName, int32_t x, int32_t y, int32_t width, int32_t height);
  // Builds the movie graph when there is none.
  void CreateMovieGraph();
  // Places the video window over the picture: MovieRect mapped into DestRect.
  void UpdateMovieWindow();
  // Delivers pending events; raises ENimbraDrawAbort once the application has terminated.
  void PumpMessages();

  int32_t FrameRate() const { return frameRate_; }
  // Ignored for values <= 0.
  void SetFrameRate(int32_t value);
  int32_t MaxLag() const { return maxLag_; }
  // Values below 2 give 1.
  void SetMaxLag(int32_t value);
  TScreenMode ScreenMode() const { return screenMode_; }
  void SetScreenMode(TScreenMode value);
  bool ScreenZoom() const { return screenZoom_; }
  void SetScreenZoom(bool value);
  // Full screen tries the 320x240 canvas first; cleared when that is refused.
  bool LowResolution() const { return lowResolution_; }
  void SetLowResolution(bool value);
  bool UseMovie() const { return useMovie_; }
  void SetUseMovie(bool value);
  double MsPerFrame() const { return msPerFrame_; }
  int64_t FrameBase() const { return frameBase_; }
  int32_t FrameIndex() const { return frameIndex_; }

  std::function<void(TNimbraDraw& sender)> OnMain;
  std::function<void(TNimbraDraw& sender)> OnModeChange;

  // Handlers that Start installs on the application and the form.
  void IdleTick(bool& done);
  void KeyDown(int virtualKey, bool alt);
  void AppException(std::exception_ptr error);
  void CloseQuery(bool& canClose);

  Platform& GetPlatform() { return application_.GetPlatform(); }
  TApplication& Application() { return application_; }
  TForm& Form() { return form_; }

  // Freed when the form closes; nothing is presented after that.
  std::unique_ptr<TNimbraBoard> Board;
  // Where the board is shown: in the client area (window) or on the canvas (full screen).
  Rect DestRect;
  Rect MovieRect;
  bool MoviePlaying = false;
  // The movie graph; none while UseMovie is off.
  std::unique_ptr<TMovieGraph> FilterGraph;
  // Where the video window shows on the display (0 wide while none shows).
  Rect MovieWindowRect;
  // The mixer the movies' sound plays through; none: movies play silent.
  SoundMixer* MovieMixer = nullptr;
  // Set while the idle handler is inside OnMain or its frame wait.
  bool InTick = false;

  // Frame waits ended since construction: frames are counted by them.
  int64_t FrameWaits = 0;
  // Called at the end of every frame wait with FrameWaits (the harness and tests).
  std::function<void(int64_t frameWaits)> OnFrameWaited;

 private:
  void ApplyScreenMode();
  void CenterWindow();
  void SetFullScreenDestRect();
  // Movies: the board with the video window over it, shown at DestRect; the window parked and
  // the graph paused around a display switch.
  void PresentMovie();
  void ParkMovieWindow();
  void ReturnMovieWindow();

  TForm& form_;
  TApplication& application_;
  std::function<void(bool& canClose)> oldOnCloseQuery_;
  bool started_ = false;
  bool screenSaverWasActive_ = false;
  int64_t createTime_ = 0;
  // 64-bit milliseconds, so that the schedule never wraps however long the program runs.
  int64_t frameBase_ = 0;
  int32_t frameIndex_ = 0;
  double msPerFrame_ = 50.0;
  int32_t frameRate_ = 20;
  int32_t maxLag_ = 4;
  TScreenMode screenMode_ = TScreenMode::smFullScreen;
  bool screenZoom_ = false;
  bool lowResolution_ = true;
  bool useMovie_ = true;
  std::vector<uint16_t> movieFrame_;
  int32_t parkedMovieWidth_ = 0;
};

// The one drawing object, made by the main form.
extern TNimbraDraw* GameDraw;

}  // namespace golvin
