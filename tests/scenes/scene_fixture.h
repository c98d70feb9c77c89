#pragma once
// Scenes on a headless drawing object: a started GameDraw (60 frames a second, MaxLag 20) and a
// GameInput, both installed as the globals for the test's lifetime, a scene that draws one of two
// coded pictures, and a record of every frame wait (the board as it stood, presents so far).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "media/multi_input.h"
#include "media/nimbra_draw.h"
#include "platform/headless/headless_platform.h"
#include "scenes/vyr_scene.h"

namespace golvin::test {

// Two 320x240 pictures every pixel of which tells where it lies. "Old": a blue-green diagonal
// gradient under a white 40-pixel grid with a yellow corner mark at the top left. "New": red and
// orange rings round (100, 80) under a black 32-pixel grid with a green mark at the bottom right.
inline void MakeOldPicture(TNimbraSheet& sheet) {
  sheet.SetSize(320, 240);
  for (int32_t y = 0; y < 240; ++y) {
    for (int32_t x = 0; x < 320; ++x) {
      uint8_t index = static_cast<uint8_t>(1 + (x + 2 * y) % 200);
      if (x % 40 == 0 || y % 40 == 0) index = 255;
      if (x >= 4 && x < 24 && y >= 4 && y < 14) index = 254;
      sheet.ScanLine(y)[x] = index;
    }
  }
  for (int i = 1; i <= 200; ++i) {
    sheet.SetPaletteEntry(i, 0, static_cast<uint8_t>(40 + i), static_cast<uint8_t>(240 - i));
  }
  sheet.SetPaletteEntry(255, 255, 255, 255);
  sheet.SetPaletteEntry(254, 255, 255, 0);
  sheet.UpdatePalette();
}

inline void MakeNewPicture(TNimbraSheet& sheet) {
  sheet.SetSize(320, 240);
  for (int32_t y = 0; y < 240; ++y) {
    for (int32_t x = 0; x < 320; ++x) {
      const int32_t dx = x - 100, dy = y - 80;
      uint8_t index = static_cast<uint8_t>(1 + (dx * dx + dy * dy) / 37 % 200);
      if (x % 32 == 0 || y % 32 == 0) index = 255;
      if (x >= 290 && x < 312 && y >= 220 && y < 232) index = 254;
      sheet.ScanLine(y)[x] = index;
    }
  }
  for (int i = 1; i <= 200; ++i) {
    sheet.SetPaletteEntry(i, static_cast<uint8_t>(255 - i / 4), static_cast<uint8_t>(i), 20);
  }
  sheet.SetPaletteEntry(255, 0, 0, 0);
  sheet.SetPaletteEntry(254, 0, 255, 0);
  sheet.UpdatePalette();
}

// Draws its picture onto the frame board at the board's brightness and counts its drawings.
class PictureScene : public TVyrScene {
 public:
  void Draw() override {
    ++Draws;
    if (Picture) GameDraw->Board->Draw(0, 0, *Picture, Picture->BoundsRect());
  }
  void Update() {}
  TNimbraSheet* Picture = nullptr;
  int Draws = 0;
};

struct SceneFixture : ::testing::Test {
  struct Frame {
    std::vector<uint16_t> Board;  // the frame board at the end of the wait
    int64_t Presents;             // presents so far
    int32_t Brightness;
  };

  std::unique_ptr<HeadlessPlatform> platform = CreateHeadlessPlatform();
  TApplication application{*platform};
  TForm form{application};
  TNimbraDraw draw{form};
  TMultiInput input{*platform->clock, *platform->input, NewerEdition()};
  TNimbraSheet oldPicture, newPicture;
  PictureScene scene;
  std::vector<Frame> frames;
  // Runs at the end of frame wait n (1 for the first wait of the test), after it is recorded.
  std::function<void(int64_t n)> onWait;

  SceneFixture() {
    application.MainForm = &form;
    draw.SetFrameRate(60);
    draw.SetMaxLag(20);
    draw.SetScreenMode(TScreenMode::smWindow);
    draw.Start();
    previousDraw_ = GameDraw;
    previousInput_ = GameInput;
    GameDraw = &draw;
    GameInput = &input;
    MakeOldPicture(oldPicture);
    MakeNewPicture(newPicture);
    scene.Picture = &oldPicture;
    draw.OnFrameWaited = [this](int64_t) {
      frames.push_back({Snapshot(*draw.Board), Presents(), draw.Board->Brightness});
      if (onWait) onWait(static_cast<int64_t>(frames.size()));
    };
    draw.ResetTiming();
  }
  ~SceneFixture() override {
    GameDraw = previousDraw_;
    GameInput = previousInput_;
  }

  int64_t Presents() { return platform->RecordingDisplay().PresentCount(); }
  static std::vector<uint16_t> Snapshot(const TNimbraBoard& board) {
    return std::vector<uint16_t>(board.Bits(), board.Bits() + board.Width() * board.Height());
  }
  // The scene's picture shown lit, as the frame before a transition.
  void ShowLit(TNimbraSheet& picture) {
    scene.Picture = &picture;
    draw.Board->Brightness = 100;
    scene.Draw();
    draw.Present();
    frames.clear();
    scene.Draws = 0;
  }

 private:
  TNimbraDraw* previousDraw_ = nullptr;
  TMultiInput* previousInput_ = nullptr;
};

}  // namespace golvin::test
