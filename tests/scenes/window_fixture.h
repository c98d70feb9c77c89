#pragma once
// Windows on a headless board: the scene fixture's GameDraw and GameInput, a game state whose
// system graphic is a skin made here, a board backdrop the windows are drawn over, and a list
// window that writes "Item N" for its items and records what it drew.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/vyrg_system.h"
#include "media/indexed_bitmap.h"
#include "media/png_image.h"
#include "scenes/vyr_window.h"
#include "tests/scenes/scene_fixture.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin::test {

// The window skin, 160 x 80, by the system graphic's layout: a blue gradient background (with
// holes: crossed by a diagonal of index 0, where the underlay shows); a frame of a white outer and a grey inner line with cut corners;
// yellow arrows; a cyan cursor (frame 0) and a magenta one (frame 1); the text shadow in dark
// grey; font colours 0 white, 1 light blue, 2 orange, 3 grey and so on.
inline IndexedBitmap WindowSkin(bool holes = false) {
  IndexedBitmap b;
  b.Width = 160;
  b.Height = 80;
  b.Pixels.assign(160 * 80, 0);
  auto set = [&b](int x, int y, uint8_t v) { b.Pixels[static_cast<size_t>(y * 160 + x)] = v; };
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) set(x, y, static_cast<uint8_t>(holes && x == y ? 0 : 1 + (x + y) / 4));
  }
  // A 32 x 32 box of lines: outer (2 pixels) and inner (1 pixel), outer corner pixels cut.
  auto box = [&](int ox, int outer, int inner, int fill) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const bool corner = (x == 0 || x == 31) && (y == 0 || y == 31);
        int v = fill;
        if (x < 2 || y < 2 || x > 29 || y > 29) {
          v = outer;
        } else if (x == 2 || y == 2 || x == 29 || y == 29) {
          v = inner;
        }
        set(ox + x, y, static_cast<uint8_t>(corner ? 0 : v));
      }
    }
  };
  box(32, 40, 41, 0);
  box(64, 43, 43, 44);
  box(96, 45, 45, 46);
  // Arrows in the frame's middle: up at (40, 8), down at (40, 16), 16 x 8.
  for (int r = 0; r < 6; ++r) {
    for (int x = 8 - r; x < 8 + r; ++x) {
      set(40 + x, 9 + r, 42);
      set(40 + x, 22 - r, 42);
    }
  }
  set(0, 32, 1);     // background colour
  set(16, 32, 47);   // text shadow
  for (int n = 0; n < 20; ++n) {
    const int px = 2 + 16 * (n % 10), py = 52 + 16 * (n / 10);
    for (int i = 0; i < 12; ++i) {
      for (int j = 0; j < 12; ++j) set(px + j, py + i, static_cast<uint8_t>(100 + n * 4 + i / 4));
    }
  }
  for (int i = 1; i <= 16; ++i) b.Palette[i] = {0, static_cast<uint8_t>(20 + 3 * i), static_cast<uint8_t>(90 + 8 * i), 0};
  b.Palette[40] = {255, 255, 255, 0};
  b.Palette[41] = {150, 150, 160, 0};
  b.Palette[42] = {255, 230, 0, 0};
  b.Palette[43] = {120, 255, 255, 0};
  b.Palette[44] = {40, 110, 130, 0};
  b.Palette[45] = {255, 120, 255, 0};
  b.Palette[46] = {130, 40, 110, 0};
  b.Palette[47] = {20, 20, 20, 0};
  const uint8_t base[10][3] = {{255, 255, 255}, {130, 200, 255}, {255, 160, 60}, {150, 150, 150}, {120, 255, 120},
                               {255, 120, 120}, {255, 255, 120}, {200, 120, 255}, {120, 255, 255}, {255, 200, 200}};
  for (int n = 0; n < 20; ++n) {
    for (int k = 0; k < 3; ++k) {
      const uint8_t* c = base[n % 10];
      b.Palette[static_cast<size_t>(100 + n * 4 + k)] = {static_cast<uint8_t>(c[0] - 20 * k), static_cast<uint8_t>(c[1] - 20 * k),
                                                         static_cast<uint8_t>(c[2] - 20 * k), 0};
    }
  }
  return b;
}

// Lists "Item N" in font colour N mod 4 and notes every item it draws.
class ListWindow : public TVyrWindow {
 public:
  void DrawItem(int32_t x, int32_t y, int32_t index) override {
    Drawn.push_back(index);
    DrawText(x, y, "Item " + std::to_string(index), index % 4, false);
  }
  void MoveCursorCustom() override {
    ++CustomCalls;
    Index += CustomStep;
  }
  std::vector<int32_t> Drawn;
  int CustomCalls = 0;
  int32_t CustomStep = 0;
};

struct WindowFixture : SceneFixture {
  struct Settings {
    const Edition* GameEdition = &NewerEdition();
    int32_t SmallWindows = 0;
    bool Translucent = false;
    bool SkinHoles = false;  // index 0 in the skin's background
  };

  // The game state is made by Start, so that a test can choose the edition and battle options.
  void Start(const Settings& settings) {
    const std::filesystem::path folder = FreshTempDir("window-skin");
    std::filesystem::create_directories(folder / "System");
    const std::vector<uint8_t> png = WritePngImage(WindowSkin(settings.SkinHoles));
    WriteFileBytes(folder / "System" / "Skin.png", std::string(png.begin(), png.end()));
    game = std::make_unique<TGameStateFixture>(
        [settings](TDatabaseBuilder& db) {
          db.System([](TVyrSystem& s) {
            s.SystemName = "Skin";
            s.CursorSound.Name = "Cursor1";
          });
          if (!settings.GameEdition->IsOlder()) {
            db.Battle([settings](TVyrBattle& b) {
              b.SmallWindows = settings.SmallWindows;
              b.TranslucentWindows = settings.Translucent;
            });
          }
        },
        TGameStateFixture::Options{settings.GameEdition, folder});
    DrawBackdrop();
  }

  // Diagonal stripes of two greens, so that what a window lets through shows.
  void DrawBackdrop() {
    TNimbraBoard& board = *draw.Board;
    board.Brightness = 100;
    for (int32_t y = 0; y < board.Height(); ++y) {
      for (int32_t x = 0; x < board.Width(); ++x) {
        board.ScanLine(y)[x] = (x + y) / 6 % 2 ? 0x3E0C : 0x1B06;
      }
    }
  }

  // A part of the board as a board of its own.
  TNimbraBoard Crop(const Rect& r) {
    TNimbraBoard out;
    out.SetSize(r.Width(), r.Height());
    out.DrawBoard(0, 0, *draw.Board, r);
    return out;
  }

  std::unique_ptr<TGameStateFixture> game;
};

// Pictures laid side by side in rows of `columns`.
inline TNimbraBoard Tiled(const std::vector<TNimbraBoard>& pictures, int columns) {
  TNimbraBoard out;
  if (pictures.empty()) return out;
  const int32_t w = pictures[0].Width(), h = pictures[0].Height();
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  out.SetSize(w * columns, h * rows);
  for (size_t k = 0; k < pictures.size(); ++k) {
    out.DrawBoard(static_cast<int32_t>(k % columns) * w, static_cast<int32_t>(k / columns) * h, pictures[k],
                  Rect{0, 0, w, h});
  }
  return out;
}

}  // namespace golvin::test
