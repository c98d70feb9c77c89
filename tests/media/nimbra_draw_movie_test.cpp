// Movies played by the drawing object on the headless platform: the virtual clock makes every
// frame's time exact, and keys or a lost focus are set at chosen times by a clock timer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/movie_graph.h"
#include "media/nimbra_draw.h"
#include "platform/application.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

std::string Fixture(const std::string& name) {
  return (test::SourceDir() / "tests/fixtures/movie" / name).string();
}

constexpr uint16_t kGamePicture = 0x0841;  // what the game left on the board

struct Presented {
  int64_t ms;
  Rect dest;
  Rect window;     // the drawing object's video window at that time
  uint16_t inside;  // a pixel inside the movie rectangle
  uint16_t outside;
};

// A headless display that keeps every present.
class PresentLog : public HeadlessDisplay {
 public:
  std::function<void(const uint16_t*, int, const Rect&)> OnPresent;
  void Present(const uint16_t* pixels, int width, int height, int strideBytes,
               const Rect& dest) override {
    HeadlessDisplay::Present(pixels, width, height, strideBytes, dest);
    if (OnPresent) OnPresent(pixels, width, dest);
  }
};

enum class Color { Red, Green, Blue, Game, Other };

Color Classify(uint16_t p) {
  if (p == kGamePicture) return Color::Game;
  const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  if (r >= 29 && g <= 3 && b <= 2) return Color::Red;
  if (r <= 2 && g >= 60 && b <= 2) return Color::Green;
  if (r <= 2 && g <= 3 && b >= 29) return Color::Blue;
  return Color::Other;
}

class DrawMovie : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = CreateHeadlessPlatform();
    auto display = std::make_unique<PresentLog>();
    log_ = display.get();
    platform_->display = std::move(display);
    application_ = std::make_unique<TApplication>(*platform_);
    form_ = std::make_unique<TForm>(*application_);
    application_->MainForm = form_.get();
    draw_ = std::make_unique<TNimbraDraw>(*form_);
    draw_->SetFrameRate(60);
    draw_->SetMaxLag(20);
    draw_->SetScreenMode(TScreenMode::smWindow);
    draw_->Start();
    uint16_t* bits = draw_->Board->Bits();
    std::fill(bits, bits + 320 * 240, kGamePicture);
    log_->OnPresent = [this](const uint16_t* pixels, int width, const Rect& dest) {
      presents_.push_back({Clock().NowMs(), dest, draw_->MovieWindowRect,
                           pixels[probe_.Y * width + probe_.X], pixels[5 * width + 5]});
    };
    // Inside the key handlers the drawing object acts only within a tick, as in the game loop.
    draw_->InTick = true;
    Clock().AddPeriodicTimer(1, [this] {
      for (auto& [ms, action] : at_) {
        if (ms == Clock().NowMs() && action) {
          auto run = std::move(action);
          action = nullptr;
          run();
        }
      }
    });
  }

  HeadlessClock& Clock() { return platform_->VirtualClock(); }
  // Runs action when the clock reaches start + ms.
  void At(int64_t ms, std::function<void()> action) { at_.push_back({start_ + ms, std::move(action)}); }

  void Play(const std::string& file, Rect rect) {
    probe_ = {rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2};
    presents_.clear();
    draw_->PlayMovie(Fixture(file), rect.Left, rect.Top, rect.Width(), rect.Height());
  }

  // The movie's presents (with the movie window shown), as (ms after start, colour inside); a
  // picture shown again at once (after a display switch) counts once.
  std::vector<std::pair<int64_t, Color>> MovieFrames() const {
    std::vector<std::pair<int64_t, Color>> frames;
    for (const Presented& p : presents_) {
      if (p.window.Width() == 0) continue;
      const std::pair<int64_t, Color> frame{p.ms - start_, Classify(p.inside)};
      if (frames.empty() || frames.back() != frame) frames.push_back(frame);
    }
    return frames;
  }

  void ExpectEnded() {
    EXPECT_FALSE(draw_->MoviePlaying);
    EXPECT_EQ(draw_->MovieRect, Rect{});
    EXPECT_EQ(draw_->MovieWindowRect.Width(), 0);
    ASSERT_FALSE(presents_.empty());
    // The last picture is the game's own again, and the board never held the movie.
    EXPECT_EQ(presents_.back().window.Width(), 0);
    if (draw_->Board) {
      EXPECT_EQ(Classify(presents_.back().inside), Color::Game);
      const uint16_t* bits = draw_->Board->Bits();
      EXPECT_EQ(std::count(bits, bits + 320 * 240, kGamePicture), 320 * 240);
    }
  }

  std::unique_ptr<HeadlessPlatform> platform_;
  PresentLog* log_ = nullptr;
  std::unique_ptr<TApplication> application_;
  std::unique_ptr<TForm> form_;
  std::unique_ptr<TNimbraDraw> draw_;
  std::vector<Presented> presents_;
  std::vector<std::pair<int64_t, std::function<void()>>> at_;
  Point probe_;
  int64_t start_ = 0;
};

std::vector<std::pair<int64_t, Color>> MpegFrames(int64_t shift = 0, int64_t from = 0) {
  std::vector<std::pair<int64_t, Color>> frames;
  for (int i = 0; i < 15; ++i) {
    const int64_t ms = 40 * i;
    frames.push_back({ms >= from ? ms + shift : ms, i < 5 ? Color::Red : i < 10 ? Color::Green : Color::Blue});
  }
  return frames;
}

// Every frame shows in the rectangle at its time, over the game's picture, and the call returns
// right after the last frame.
TEST_F(DrawMovie, ShowsEveryFrameInTheRectangleAndReturnsAfterTheLast) {
  start_ = Clock().NowMs();
  Play("clips.mpg", {40, 30, 200, 150});
  EXPECT_EQ(Clock().NowMs() - start_, 600);
  EXPECT_EQ(MovieFrames(), MpegFrames());
  for (const Presented& p : presents_) {
    EXPECT_EQ(p.dest, (Rect{0, 0, 320, 240}));
    EXPECT_EQ(Classify(p.outside), Color::Game);
    if (p.window.Width() > 0) {
      EXPECT_EQ(p.window, (Rect{40, 30, 200, 150}));
    }
  }
  ExpectEnded();
  // The frame clock starts afresh after the movie.
  EXPECT_EQ(draw_->FrameBase(), draw_->ElapsedTime());
  EXPECT_EQ(draw_->Lag(), 0);
}

// With a 640-wide destination the video window is twice the rectangle; F5 in the middle of the
// movie doubles or halves it with the picture, and the movie runs on at its own times.
TEST_F(DrawMovie, WindowFollowsZoomAndModeSwitches) {
  struct Case {
    const char* name;
    bool zoomFirst;
    int key;
    Rect destBefore, destAfter;
  };
  const Rect small{0, 0, 320, 240}, zoomed{0, 0, 640, 480};
  const Case cases[] = {
      {"zoomed", true, 0, zoomed, zoomed},
      {"F5 zooms", false, vk::F5, small, zoomed},
      {"F5 unzooms", true, vk::F5, zoomed, small},
      // Full screen with the 320x240 canvas.
      {"F4", false, vk::F4, small, small},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draw_->SetScreenMode(TScreenMode::smWindow);
    draw_->SetScreenZoom(c.zoomFirst);
    start_ = Clock().NowMs();
    at_.clear();
    if (c.key) At(200, [this, key = c.key] { log_->QueueKeyDown(key, false); });
    Play("clips.mpg", {40, 30, 200, 150});
    EXPECT_EQ(Clock().NowMs() - start_, 600);
    EXPECT_EQ(MovieFrames(), MpegFrames());
    // The switch comes with the key at 200 ms; the picture is shown again at once in the new mode.
    bool switched = false;
    for (const Presented& p : presents_) {
      if (p.window.Width() == 0) continue;
      if (!switched && p.dest != c.destBefore) {
        switched = true;
        EXPECT_EQ(p.ms - start_, 200);
      }
      EXPECT_EQ(p.dest, switched ? c.destAfter : c.destBefore) << p.ms - start_;
      const Rect window = p.dest.Width() == 640 ? Rect{80, 60, 400, 300} : Rect{40, 30, 200, 150};
      EXPECT_EQ(p.window, window) << p.ms - start_;
    }
    EXPECT_EQ(switched, c.destBefore != c.destAfter);
    if (c.key == vk::F4) {
      EXPECT_EQ(draw_->ScreenMode(), TScreenMode::smFullScreen);
    }
    ExpectEnded();
  }
}

// F12 and the application's end leave the movie where it is; the end steps still run.
TEST_F(DrawMovie, ResetAndCloseEndTheMovie) {
  start_ = Clock().NowMs();
  At(130, [this] { log_->QueueKeyDown(vk::F12, false); });
  EXPECT_THROW(Play("clips.mpg", {0, 0, 80, 60}), ENimbraDrawReset);
  // The key is seen by the message pump after the wait of 100 ms that follows it.
  EXPECT_EQ(Clock().NowMs() - start_, 200);
  EXPECT_EQ(MovieFrames().size(), 6u);  // 0 to 200 ms
  ExpectEnded();

  // A movie after a reset plays whole again.
  start_ = Clock().NowMs();
  Play("clips.mpg", {0, 0, 80, 60});
  EXPECT_EQ(MovieFrames(), MpegFrames());

  start_ = Clock().NowMs();
  At(50, [this] { log_->QueueClose(); });
  EXPECT_THROW(Play("clips.mpg", {0, 0, 80, 60}), ENimbraDrawAbort);
  EXPECT_EQ(Clock().NowMs() - start_, 100);
  EXPECT_FALSE(draw_->Board);
  EXPECT_FALSE(draw_->MoviePlaying);
  EXPECT_EQ(draw_->MovieRect, Rect{});
}

// Inactive, the movie holds still and resumes where it stopped once the program has the focus.
TEST_F(DrawMovie, PausesWhileInactive) {
  start_ = Clock().NowMs();
  At(100, [this] { platform_->ScriptedInput().SetActive(false); });
  At(5100, [this] { platform_->ScriptedInput().SetActive(true); });
  Play("clips.mpg", {40, 30, 200, 150});
  EXPECT_EQ(Clock().NowMs() - start_, 5600);
  EXPECT_EQ(MovieFrames(), MpegFrames(5000, 101));
  ExpectEnded();
}

// A file that cannot be played raises the error and leaves no movie behind; without a graph
// nothing happens at all.
TEST_F(DrawMovie, BadFileRaisesAndUseMovieOffPlaysNothing) {
  start_ = Clock().NowMs();
  try {
    Play("garbage.mpg", {0, 0, 80, 60});
    FAIL() << "no error";
  } catch (const EDirectShowError& e) {
    EXPECT_EQ(e.Message(), "DirectShow Error\r(VFW_E_UNKNOWN_FILE_TYPE)");
  }
  EXPECT_EQ(Clock().NowMs(), start_);
  ExpectEnded();

  draw_->SetUseMovie(false);
  EXPECT_FALSE(draw_->FilterGraph);
  Play("clips.mpg", {0, 0, 80, 60});
  EXPECT_TRUE(presents_.empty());
  EXPECT_EQ(Clock().NowMs(), start_);
  draw_->SetUseMovie(true);
  EXPECT_TRUE(draw_->FilterGraph);
  Play("clips.mpg", {0, 0, 80, 60});
  EXPECT_EQ(MovieFrames().size(), 15u);
}

// A display that fails while the end steps show the game's picture again: its error comes out of
// the call, also when a reset ended the movie, and the movie is over all the same.
TEST_F(DrawMovie, AFailingPresentInTheEndStepsIsRaised) {
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "after a reset" : "at the end");
    start_ = Clock().NowMs();
    if (reset) At(130, [this] { log_->QueueKeyDown(vk::F12, false); });
    log_->OnPresent = [this](const uint16_t*, int, const Rect&) {
      if (!draw_->MoviePlaying) throw Exception("DirectDraw Error\r(lost)");
    };
    std::string error = "none";
    try {
      Play("clips.mpg", {0, 0, 80, 60});
    } catch (const Exception& e) {
      error = e.Message();
    }
    EXPECT_EQ(error, "DirectDraw Error\r(lost)");
    EXPECT_FALSE(draw_->MoviePlaying);
    EXPECT_EQ(draw_->MovieRect, Rect{});
    EXPECT_EQ(draw_->MovieWindowRect.Width(), 0);
  }
}

// A rectangle partly off the screen, or absurdly large, is clipped; the call still ends.
TEST_F(DrawMovie, RectangleOffTheScreen) {
  start_ = Clock().NowMs();
  draw_->PlayMovie(Fixture("clips.avi"), 300, 200, 2147483647, 2147483647);
  EXPECT_EQ(Clock().NowMs() - start_, 600);
  ExpectEnded();
}

}  // namespace
}  // namespace golvin
