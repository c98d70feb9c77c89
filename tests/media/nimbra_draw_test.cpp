/*
 * Runs a TNimbraDraw on a headless platform and checks its frame timing, display modes, keys, idle
 * loop and shutdown. Time is virtual: tests move it with clock.Stall or timers and read it back
 * through ElapsedTime, so exact milliseconds can be compared. The usual path is to set rate, lag,
 * zoom and mode, call Start, then drive WaitFrame, KeyDown or IdleTick and look at the draw
 * object's state or at what the display recorded. Tests that need their own display refusals or
 * form handlers build a second platform.
 */
#include "media/nimbra_draw.h"

#include <gtest/gtest.h>

#include <new>

#include "platform/headless/headless_platform.h"

namespace golvin {
namespace {

// The order of the members matters: the later ones are built on the earlier ones and are destroyed
// first, so the platform goes last. clock and display refer into the platform and own nothing.
struct DrawFixture : ::testing::Test {
  std::unique_ptr<HeadlessPlatform> platform = CreateHeadlessPlatform();
  TApplication application{*platform};
  TForm form{application};
  TNimbraDraw draw{form};
  HeadlessClock& clock = platform->VirtualClock();
  HeadlessDisplay& display = platform->RecordingDisplay();

  DrawFixture() { application.MainForm = &form; }
  // The frame rate and mode the main form uses.
  void StartAsTheGame(TScreenMode mode) {
    // At 60 frames a second a frame lasts 16.67 ms, and a MaxLag of 20 frames is about 333 ms; the
    // timing tests below depend on both. Start comes last, when the settings are in place.
    draw.SetFrameRate(60);
    draw.SetMaxLag(20);
    draw.SetScreenZoom(true);
    draw.SetScreenMode(mode);
    draw.Start();
  }
};

// A rate of zero or less is ignored and the old one stays, which keeps 1000 / rate defined, while
// a lag below 1 is raised to 1.
TEST_F(DrawFixture, FrameRateAndMaxLagSetters) {
  EXPECT_EQ(draw.FrameRate(), 20);
  EXPECT_DOUBLE_EQ(draw.MsPerFrame(), 50.0);
  EXPECT_EQ(draw.MaxLag(), 4);
  for (int32_t bad : {0, -1, -60}) {
    draw.SetFrameRate(bad);
    EXPECT_EQ(draw.FrameRate(), 20) << bad;
    EXPECT_DOUBLE_EQ(draw.MsPerFrame(), 50.0) << bad;
  }
  draw.SetFrameRate(60);
  EXPECT_DOUBLE_EQ(draw.MsPerFrame(), 1000.0 / 60);
  struct Case {
    int32_t value, expected;
  } lags[] = {{0, 1}, {1, 1}, {-5, 1}, {2, 2}, {20, 20}};
  for (const Case& c : lags) {
    draw.SetMaxLag(c.value);
    EXPECT_EQ(draw.MaxLag(), c.expected) << c.value;
  }
}

// Lag is the time since ResetTiming divided by the frame length, with ties going to the even
// number: 3 ms is 1.5 frames and gives 2, 5 ms is 2.5 and also gives 2. Each case resets the
// timing first, so the stalls do not add up.
TEST_F(DrawFixture, LagRoundsHalvesToEven) {
  draw.SetFrameRate(500);  // 2 ms a frame
  struct Case {
    int64_t elapsed;
    int32_t lag;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 2}, {7, 4}, {9, 4}, {11, 6}};
  for (const Case& c : cases) {
    draw.ResetTiming();
    clock.Stall(c.elapsed);
    EXPECT_EQ(draw.Lag(), c.lag) << c.elapsed;
  }
}

TEST_F(DrawFixture, WaitFrameKeepsTheScheduleAndRebasesEverySecond) {
  StartAsTheGame(TScreenMode::smWindow);
  draw.ResetTiming();
  const int64_t base = draw.ElapsedTime();
  std::vector<int64_t> ends;
  for (int i = 0; i < 181; ++i) {
    draw.WaitFrame();
    ends.push_back(draw.ElapsedTime() - base);
    // Just after a wait the next frame is not yet due.
    EXPECT_GE(draw.Lag(), -1);
    EXPECT_LE(draw.Lag(), 0);
  }
  // The first frame is due at once; frame n ends at the first millisecond past n * 1000 / 60.
  EXPECT_EQ(ends[0], 1);
  EXPECT_EQ(ends[1], 17);
  EXPECT_EQ(ends[2], 34);
  EXPECT_EQ(ends[60], 1001);
  EXPECT_EQ(ends[120], 2001);
  EXPECT_EQ(ends[180], 3001);
  // After 60 frames the base moves on by 1000 ms and the index starts again at 0, so the fractions
  // of 1000 / 60 do not pile up. Of the 181 waits, 180 fill three seconds and the last leaves the
  // index at 1.
  EXPECT_EQ(draw.FrameBase() - base, 3000);
  EXPECT_EQ(draw.FrameIndex(), 1);
  EXPECT_EQ(draw.FrameWaits, 181);
}

TEST_F(DrawFixture, FallingFarBehindResynchronisesInsteadOfRacing) {
  StartAsTheGame(TScreenMode::smWindow);
  for (int i = 0; i < 10; ++i) draw.WaitFrame();
  struct Case {
    int64_t stall;
    bool resynchronised;
  } cases[] = {{400, true}, {250, false}};
  // At 16.67 ms a frame, 400 ms is 24 frames, more than the MaxLag of 20, so the schedule starts
  // afresh; 250 ms is 15 frames and stays within it.
  for (const Case& c : cases) {
    draw.ResetTiming();
    draw.WaitFrame();
    clock.Stall(c.stall);
    const int64_t before = draw.ElapsedTime();
    draw.WaitFrame();
    int quickWaits = 0;  // waits that end within a millisecond or two: a catch-up burst
    for (int i = 0; i < 30; ++i) {
      const int64_t t = draw.ElapsedTime();
      draw.WaitFrame();
      if (draw.ElapsedTime() - t < 3) ++quickWaits;
    }
    if (c.resynchronised) {
      EXPECT_EQ(quickWaits, 0) << c.stall;
      EXPECT_LE(draw.FrameBase(), before + 1000);
    } else {
      // Within MaxLag the schedule holds and the frames are caught up at once.
      EXPECT_GE(quickWaits, 10) << c.stall;
    }
  }
}

TEST_F(DrawFixture, AWaitThatTakesMoreThanTwoFramesResynchronises) {
  StartAsTheGame(TScreenMode::smWindow);
  draw.WaitFrame();
  draw.WaitFrame();
  int firings = 0;
  // The first firing falls in the wait's opening sleep, the second in its polling: the wait
  // itself is held up.
  const int id = clock.AddPeriodicTimer(1, [&] {
    // 100 ms is 6 frames, less than MaxLag, so the lag limit alone would not cause the new start;
    // the length of the wait itself does.
    if (++firings == 2) clock.Stall(100);
  });
  draw.WaitFrame();
  clock.RemovePeriodicTimer(id);
  EXPECT_EQ(draw.FrameIndex(), 0);
  EXPECT_EQ(draw.FrameBase(), draw.ElapsedTime());
}

TEST_F(DrawFixture, AnInactiveProgramStandsStillAndResumesOnSchedule) {
  StartAsTheGame(TScreenMode::smWindow);
  draw.WaitFrame();
  HeadlessInputDevices& input = platform->ScriptedInput();
  input.SetActive(false);
  const int64_t start = draw.ElapsedTime();
  // Another program has the focus for 5 seconds.
  const int id = clock.AddPeriodicTimer(5000, [&] { input.SetActive(true); });
  // This one call lasts the whole pause: it returns after the timer has made the program active
  // again, and it still counts as a single frame wait.
  draw.WaitFrame();
  clock.RemovePeriodicTimer(id);
  EXPECT_GE(draw.ElapsedTime() - start, 5000);
  EXPECT_EQ(draw.FrameWaits, 2);
  // Then normal speed: no frames owed for the pause.
  const int64_t t = draw.ElapsedTime();
  for (int i = 0; i < 6; ++i) draw.WaitFrame();
  // Six frames take 100 ms, or about 83 if the first is due at once. A burst to catch up on the 5
  // seconds would end well before 80.
  EXPECT_GE(draw.ElapsedTime() - t, 80);
}

// The picture is 320x240. Where full screen has to use 640x480 and zoom is off, it is centred:
// (640 - 320) / 2 = 160 and (480 - 240) / 2 = 120, so it ends at 480 and 360. LowResolution turns
// false for that fallback; a zoomed window is 640 wide and still counts as low.
TEST_F(DrawFixture, DestRectsOfEveryMode) {
  struct Case {
    const char* what;
    TScreenMode mode;
    bool zoom;
    bool refuseLow;
    int width, height;  // client area or canvas
    Rect dest;
    bool lowResolution;
  } cases[] = {
      {"window zoomed", TScreenMode::smWindow, true, false, 640, 480, {0, 0, 640, 480}, true},
      {"window", TScreenMode::smWindow, false, false, 320, 240, {0, 0, 320, 240}, true},
      {"full screen low", TScreenMode::smFullScreen, true, false, 320, 240, {0, 0, 320, 240}, true},
      {"full screen without 320x240, zoomed", TScreenMode::smFullScreen, true, true, 640, 480,
       {0, 0, 640, 480}, false},
      {"full screen without 320x240", TScreenMode::smFullScreen, false, true, 640, 480,
       {160, 120, 480, 360}, false},
  };
  for (const Case& c : cases) {
    auto p = CreateHeadlessPlatform();
    TApplication app(*p);
    TForm f(app);
    TNimbraDraw d(f);
    if (c.refuseLow) p->RecordingDisplay().RefuseFullScreen(320, 240);
    d.SetScreenZoom(c.zoom);
    d.SetScreenMode(c.mode);
    d.Start();
    EXPECT_EQ(p->RecordingDisplay().FullScreen(), c.mode == TScreenMode::smFullScreen) << c.what;
    EXPECT_EQ(p->RecordingDisplay().Width(), c.width) << c.what;
    EXPECT_EQ(p->RecordingDisplay().Height(), c.height) << c.what;
    EXPECT_EQ(d.DestRect, c.dest) << c.what;
    EXPECT_EQ(d.LowResolution(), c.lowResolution) << c.what;
    d.Present();
    EXPECT_EQ(p->RecordingDisplay().LastDest(), c.dest) << c.what;
  }
}

TEST_F(DrawFixture, NoFullScreenAtAllIsADisplayError) {
  display.RefuseFullScreen(320, 240);
  display.RefuseFullScreen(640, 480);
  draw.SetScreenMode(TScreenMode::smFullScreen);
  try {
    draw.Start();
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message().rfind("DirectDraw Error\r(", 0), 0u);
  }
}

TEST_F(DrawFixture, KeysActOnlyInsideTheTick) {
  StartAsTheGame(TScreenMode::smWindow);
  struct Case {
    int key;
    bool alt;
    bool toggles, zooms, resets;
  } cases[] = {
      {vk::F4, false, true, false, false},  {vk::F4, true, false, false, false},
      {vk::Return, true, true, false, false}, {vk::Return, false, false, false, false},
      {vk::F5, false, false, true, false},  {vk::F5, true, false, true, false},
      {vk::F12, false, false, false, true}, {'Z', false, false, false, false},
  };
  // Mode and zoom carry over from case to case, so each step compares with the values read just
  // before the key, not with fixed ones. Outside a tick even the F12 reset, which leaves KeyDown
  // as an exception, must not happen.
  for (const Case& c : cases) {
    for (bool inTick : {false, true}) {
      draw.InTick = inTick;
      const TScreenMode mode = draw.ScreenMode();
      const bool zoom = draw.ScreenZoom();
      bool reset = false;
      try {
        draw.KeyDown(c.key, c.alt);
      } catch (const ENimbraDrawReset&) {
        reset = true;
      }
      EXPECT_EQ(draw.ScreenMode() != mode, inTick && c.toggles) << c.key << " " << inTick;
      EXPECT_EQ(draw.ScreenZoom() != zoom, inTick && c.zooms) << c.key << " " << inTick;
      EXPECT_EQ(reset, inTick && c.resets) << c.key << " " << inTick;
    }
  }
  draw.InTick = false;
}

TEST_F(DrawFixture, F5InTheWindowResizesItAndF4GoesToFullScreenAndBack) {
  StartAsTheGame(TScreenMode::smWindow);
  draw.InTick = true;
  EXPECT_EQ(display.Width(), 640);
  draw.KeyDown(vk::F5, false);
  EXPECT_EQ(display.Width(), 320);
  EXPECT_EQ(display.Height(), 240);
  draw.KeyDown(vk::F4, false);
  EXPECT_TRUE(display.FullScreen());
  draw.KeyDown(vk::F4, false);
  EXPECT_FALSE(display.FullScreen());
  EXPECT_EQ(display.Width(), 320);
  draw.InTick = false;
}

TEST_F(DrawFixture, IdleTickRunsOneTickSwallowsResetsAndPassesOtherErrors) {
  StartAsTheGame(TScreenMode::smWindow);
  int calls = 0;
  // The handler refers to body, so each tick below can be given other work without replacing
  // OnMain. It must be filled before IdleTick runs, because calling an empty std::function throws.
  std::function<void()> body;
  draw.OnMain = [&](TNimbraDraw& sender) {
    ++calls;
    EXPECT_TRUE(sender.InTick);
    bool nestedDone = true;
    sender.IdleTick(nestedDone);  // no re-entry
    body();
  };
  body = [] {};
  bool done = true;
  draw.IdleTick(done);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(done);
  EXPECT_FALSE(draw.InTick);
  EXPECT_EQ(draw.FrameWaits, 1);

  body = [&] { draw.Reset(); };
  draw.IdleTick(done);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(draw.InTick);
  EXPECT_EQ(draw.FrameWaits, 1);  // the reset skipped the wait

  body = [] { throw Exception("broken"); };
  done = true;
  // An ordinary exception reaches the caller, but done and InTick still end up as after a normal
  // tick; InTick left on would block later ticks.
  EXPECT_THROW(draw.IdleTick(done), Exception);
  EXPECT_FALSE(done);
  EXPECT_FALSE(draw.InTick);
}

TEST_F(DrawFixture, ATerminatedApplicationEndsTheLoopAtTheNextPump) {
  StartAsTheGame(TScreenMode::smWindow);
  draw.PumpMessages();
  application.Terminate();
  EXPECT_THROW(draw.PumpMessages(), ENimbraDrawAbort);
  // WaitFrame throws as well, so a loop that waits without pumping by itself still ends.
  EXPECT_THROW(draw.WaitFrame(), ENimbraDrawAbort);
}

// Errors are shown, full screen is left and the application ends, while the two abort types bring
// up no box. The first error's message is given as four bytes and has to reach the box as two
// characters, so its text is converted on the way.
TEST_F(DrawFixture, ApplicationExceptionsLeaveFullScreenShowTheirTextAndEnd) {
  struct Case {
    const char* what;
    std::exception_ptr error;
    bool shown;
    std::string text;
  } cases[] = {
      {"error", std::make_exception_ptr(Exception("\x96\xb3\x8c\xf8")), true, "無効"},
      {"out of memory", std::make_exception_ptr(std::bad_alloc()), true, "メモリが足りません"},
      {"abort", std::make_exception_ptr(EAbort()), false, ""},
      {"loop abort", std::make_exception_ptr(ENimbraDrawAbort()), false, ""},
  };
  for (const Case& c : cases) {
    auto p = CreateHeadlessPlatform();
    TApplication app(*p);
    TForm f(app);
    TNimbraDraw d(f);
    app.Title = "Game";
    d.SetScreenMode(TScreenMode::smFullScreen);
    d.Start();
    app.HandleException(c.error);
    const auto& boxes = p->RecordingMessageBox().ShownBoxes();
    ASSERT_EQ(boxes.size(), c.shown ? 1u : 0u) << c.what;
    if (c.shown) {
      EXPECT_EQ(boxes[0].caption, "Game") << c.what;
      EXPECT_EQ(boxes[0].text, c.text) << c.what;
      EXPECT_TRUE(app.Terminated()) << c.what;
      EXPECT_FALSE(p->RecordingDisplay().FullScreen()) << c.what;
    }
  }
}

TEST_F(DrawFixture, CloseQueryRunsTheFormsHandlerThenFreesTheBoard) {
  auto p = CreateHeadlessPlatform();
  TApplication app(*p);
  TForm f(app);
  app.MainForm = &f;
  bool allow = false;
  int formQueries = 0;
  // The handler is set before the draw object is built and must still be asked on each Close, as
  // formQueries shows. While it refuses, the board stays and the application runs on.
  f.OnCloseQuery = [&](bool& canClose) {
    ++formQueries;
    canClose = allow;
  };
  TNimbraDraw d(f);
  d.SetScreenMode(TScreenMode::smWindow);
  d.Start();
  EXPECT_FALSE(p->RecordingDisplay().ScreenSaverEnabled());
  f.Close();
  EXPECT_NE(d.Board, nullptr);
  EXPECT_FALSE(app.Terminated());
  allow = true;
  f.Close();
  EXPECT_EQ(formQueries, 2);
  EXPECT_EQ(d.Board, nullptr);
  EXPECT_TRUE(p->RecordingDisplay().ScreenSaverEnabled());
  EXPECT_TRUE(app.Terminated());
  const int64_t presents = p->RecordingDisplay().PresentCount();
  d.Present();  // nothing left to show
  EXPECT_EQ(p->RecordingDisplay().PresentCount(), presents);
}

}  // namespace
}  // namespace golvin
