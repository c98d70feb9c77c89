/*
 * Plays the full-screen effects that scenes share: fades, picture transitions and a flash. Fades
 * and the flash change the frame board's Brightness and redraw the scene through the virtual Draw,
 * while the picture transitions work from two snapshots, OldScreen and NewScreen, taken by
 * TransitionIn and TransitionOut. The effects run their own frame loops, so the caller stands
 * still until they return. When the clock lags, the loops leave out drawing but still wait for
 * each frame, so an effect keeps its number of frames.
 */
#include "scenes/vyr_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "game/vyrg_party.h"
#include "game/vyrg_system.h"
#include "media/multi_input.h"
#include "media/nimbra_draw.h"
#include "platform/random.h"
#include "scenes/transition_frames.h"

namespace golvin {

namespace {

constexpr int32_t kScreenWidth = 320;
constexpr int32_t kScreenHeight = 240;
constexpr int32_t kTransitionFrames = 41;  // i from 0 to 40
constexpr uint8_t kLastType = 20;

// Drawing is what a lagging clock drops.
bool FrameIsDrawn() { return GameDraw->Lag() < GameDraw->MaxLag() / 2; }

uint8_t CurrentScene() { return GameSystem ? GameSystem->SceneRequest : 0xFF; }

void FlushInput() {
  if (GameInput) GameInput->Flush();
}

// A rectangle of a board copied onto the frame board at (x, y), clipped to the screen.
void Copy(const TNimbraBoard& source, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
          int32_t y) {
  GameDraw->Board->DrawBoard(x, y, source, Rect{left, top, left + width, top + height});
}

Rect Whole(const TNimbraBoard& board) { return Rect{0, 0, board.Width(), board.Height()}; }

void CopyWhole(const TNimbraBoard& source, int32_t x, int32_t y) {
  Copy(source, 0, 0, kScreenWidth, kScreenHeight, x, y);
}

// The 4800 blocks of 4x4 pixels in the order types 1 to 3 copy them.
std::array<int32_t, 4800> BlockOrder(uint8_t type) {
  std::array<int32_t, 4800> order{};
  if (type == 3) {
    for (int32_t k = 0; k < 4800; ++k) order[static_cast<size_t>(k)] = 4799 - k;
    return order;
  }
  std::iota(order.begin(), order.end(), 0);
  if (type == 1) {
    for (int32_t p = 0; p < 4800; ++p) std::swap(order[static_cast<size_t>(p)], order[static_cast<size_t>(Random(4800))]);
  } else {
    // The shuffle keeps each block within a band of 1600 entries, so the blocks drift down.
    for (int32_t p = 800; p < 4000; ++p) {
      // p ends at 3999, so the highest partner is 3999 - 800 + 1599 = 4798, still inside the
      // table.
      std::swap(order[static_cast<size_t>(p)], order[static_cast<size_t>(p - 800 + Random(1600))]);
    }
  }
  return order;
}

// In the field the zoom centres on the hero's screen position, elsewhere on the screen's centre.
Point ZoomFocus() {
  if (CurrentScene() == kSceneField && GameParty) return Point{GameParty->ScreenX(), GameParty->ScreenY()};
  return Point{160, 120};
}

}  // namespace

TVyrScene::TVyrScene() {
  OldScreen.SetSize(kScreenWidth, kScreenHeight);
  NewScreen.SetSize(kScreenWidth, kScreenHeight);
}

TVyrScene::~TVyrScene() = default;

void TVyrScene::Reset() {
  OldScreen.Clear();
  NewScreen.Clear();
}

void TVyrScene::RenderFrame() {
  if (FrameIsDrawn()) {
    Draw();
    GameDraw->Present();
  }
  GameDraw->WaitFrame();
}

void TVyrScene::FadeIn(double step) {
  TNimbraBoard& board = *GameDraw->Board;
  // The fraction is kept here because Brightness holds whole numbers: a step of 2.5 from 0 shows
  // 2, 5, 7, 10. The step must be above 0, or the loop would not end.
  double level = board.Brightness;
  while (board.Brightness < 100) {
    level += step;
    board.Brightness = static_cast<int32_t>(std::min(std::trunc(level), 100.0));
    RenderFrame();
  }
  // Lag may have dropped the picture of the last step, so the end state is drawn and shown without
  // asking the clock.
  Draw();
  GameDraw->Present();
  FlushInput();
}

void TVyrScene::FadeOut(double step) {
  TNimbraBoard& board = *GameDraw->Board;
  double level = board.Brightness;
  while (board.Brightness > 0) {
    level -= step;
    board.Brightness = static_cast<int32_t>(std::max(std::trunc(level), 0.0));
    RenderFrame();
  }
  Draw();
  GameDraw->Present();
  FlushInput();
}

void TVyrScene::CrossFade() {
  for (int32_t i = 0; i < kTransitionFrames; ++i) {
    if (FrameIsDrawn()) {
      // 6.4 * 40 = 256, so the weight runs from 0 through 128 at i = 20 to 256.
      BlendBoards(*GameDraw->Board, OldScreen, NewScreen, static_cast<int32_t>(i * 6.4));
      GameDraw->Present();
    }
    GameDraw->WaitFrame();
  }
  FlushInput();
}

void TVyrScene::MosaicStep(const TNimbraBoard& source, int32_t n) {
  const int32_t base = Random(n) + n / 2;
  ComposeMosaic(*GameDraw->Board, source, n, base);
}

void TVyrScene::RasterWaveStep(const TNimbraBoard& source, int32_t n) {
  ComposeRasterWave(*GameDraw->Board, source, n);
}

// Both snapshots must be ready before the call. Types above 20 count as 20, type 19 cuts to the
// new picture at once, and type 0 goes by direction and Brightness: coming in with the board
// already at 100 there is nothing to fade up from, so it cross-fades.
void TVyrScene::Transition(bool in, uint8_t type) {
  if (type > kLastType) type = kLastType;
  if (type == 19) {
    CopyWhole(NewScreen, 0, 0);
    GameDraw->Present();
    return;
  }
  if (type == 0) {
    if (!in) {
      FadeOut(3);
    } else if (GameDraw->Board->Brightness < 100) {
      FadeIn(3);
    } else {
      CrossFade();
    }
    return;
  }
  std::array<int32_t, 4800> order{};
  if (type <= 3) order = BlockOrder(type);
  const Point focus = type == 16 ? ZoomFocus() : Point{};
  for (int32_t i = 0; i < kTransitionFrames; ++i) {
    const bool drawn = FrameIsDrawn();
    // The pieces of types 1 to 8 build up on the frame board, so they are copied in every frame;
    // the others compose the whole picture and are left out of lagging frames.
    switch (type) {
      case 1:
      case 2:
      case 3:
        // 40 frames of 120 blocks use up all 4800; frame 40 would read past the table.
        if (i < 40) {
          for (int32_t k = i * 120; k < i * 120 + 120; ++k) {
            const int32_t d = order[static_cast<size_t>(k)];
            const int32_t x = d % 80 * 4, y = d / 80 * 4;
            Copy(NewScreen, x, y, 4, 4, x, y);
          }
        }
        break;
      case 4:
        for (int32_t k = 0; k < 60; ++k) {
          // Each band of 8 rows gains one row every 5 frames: at i = 12 it is row 5 of the band
          // coming in and row 2 going out.
          const int32_t line = k * 8 + (in ? 7 - i / 5 : i / 5);
          Copy(NewScreen, 0, line, kScreenWidth, 1, 0, line);
        }
        break;
      case 5:
        // Stripes from the top fill rows 0 to 2 of each 6 and those from the bottom rows 3 to 5,
        // so together they make the whole picture after 40 frames.
        Copy(NewScreen, 0, 6 * i, kScreenWidth, 3, 0, 6 * i);
        Copy(NewScreen, 0, 237 - 6 * i, kScreenWidth, 3, 0, 237 - 6 * i);
        break;
      case 6:
        Copy(NewScreen, 8 * i, 0, 4, kScreenHeight, 8 * i, 0);
        Copy(NewScreen, 316 - 8 * i, 0, 4, kScreenHeight, 316 - 8 * i, 0);
        break;
      case 7:
        // Closes in from all four edges; at i = 40 the strips meet at row 120 and column 160.
        Copy(NewScreen, 0, 3 * i, kScreenWidth, 3, 0, 3 * i);
        Copy(NewScreen, 0, 240 - 3 * i, kScreenWidth, 3, 0, 240 - 3 * i);
        Copy(NewScreen, 4 * i, 0, 4, kScreenHeight, 4 * i, 0);
        Copy(NewScreen, 320 - 4 * i, 0, 4, kScreenHeight, 320 - 4 * i, 0);
        break;
      case 8:
        // A rectangle growing from the centre: 80 x 60 at (120, 90) when i = 10, the full screen
        // when i = 40.
        Copy(NewScreen, 160 - 4 * i, 120 - 3 * i, 8 * i, 6 * i, 160 - 4 * i, 120 - 3 * i);
        break;
      default:
        if (drawn) ComposeFrame(in, type, i, focus);
        break;
    }
    if (drawn) GameDraw->Present();
    GameDraw->WaitFrame();
  }
}

void TVyrScene::ComposeFrame(bool in, uint8_t type, int32_t i, Point focus) {
  switch (type) {
    case 9:
      // Types 9 to 12 push the old picture out with the new one edge to edge: here at i = 10 the
      // old one sits at y = -60 and the new one at 180.
      CopyWhole(OldScreen, 0, -6 * i);
      CopyWhole(NewScreen, 0, 240 - 6 * i);
      break;
    case 10:
      CopyWhole(NewScreen, 0, 6 * i - 240);
      CopyWhole(OldScreen, 0, 6 * i);
      break;
    case 11:
      CopyWhole(OldScreen, -8 * i, 0);
      CopyWhole(NewScreen, 320 - 8 * i, 0);
      break;
    case 12:
      CopyWhole(NewScreen, 8 * i - 320, 0);
      CopyWhole(OldScreen, 8 * i, 0);
      break;
    case 13:
      if (in) {
        // The new halves close over the old picture: at i = 10 they cover rows 0 to 29 and 210 to
        // 239, and the old one keeps the 180 rows between.
        Copy(NewScreen, 0, 0, 320, 120, 0, 3 * i - 120);
        Copy(NewScreen, 0, 120, 320, 120, 0, 240 - 3 * i);
        Copy(OldScreen, 0, 3 * i, 320, 240 - 6 * i, 0, 3 * i);
      } else {
        Copy(OldScreen, 0, 0, 320, 120, 0, -3 * i);
        Copy(OldScreen, 0, 120, 320, 120, 0, 120 + 3 * i);
        Copy(NewScreen, 0, 120 - 3 * i, 320, 6 * i, 0, 120 - 3 * i);
      }
      break;
    case 14:
      if (in) {
        Copy(NewScreen, 0, 0, 160, 240, 4 * i - 160, 0);
        Copy(NewScreen, 160, 0, 160, 240, 320 - 4 * i, 0);
        Copy(OldScreen, 4 * i, 0, 320 - 8 * i, 240, 4 * i, 0);
      } else {
        Copy(OldScreen, 0, 0, 160, 240, -4 * i, 0);
        Copy(OldScreen, 160, 0, 160, 240, 160 + 4 * i, 0);
        Copy(NewScreen, 160 - 4 * i, 0, 8 * i, 240, 160 - 4 * i, 0);
      }
      break;
    case 15:
      if (in) {
        CopyWhole(OldScreen, 0, 0);
        Copy(NewScreen, 0, 0, 160, 120, 4 * i - 160, 3 * i - 120);
        Copy(NewScreen, 160, 0, 160, 120, 320 - 4 * i, 3 * i - 120);
        Copy(NewScreen, 0, 120, 160, 120, 4 * i - 160, 240 - 3 * i);
        Copy(NewScreen, 160, 120, 160, 120, 320 - 4 * i, 240 - 3 * i);
      } else {
        CopyWhole(NewScreen, 0, 0);
        Copy(OldScreen, 0, 0, 160, 120, -4 * i, -3 * i);
        Copy(OldScreen, 160, 0, 160, 120, 160 + 4 * i, -3 * i);
        Copy(OldScreen, 0, 120, 160, 120, -4 * i, 120 + 3 * i);
        Copy(OldScreen, 160, 120, 160, 120, 160 + 4 * i, 120 + 3 * i);
      }
      break;
    case 16: {
      // 64 bits: the hero's position comes from the map and may lie far off the screen.
      const Rect screen{0, 0, kScreenWidth, kScreenHeight};
      const int64_t fx = focus.X, fy = focus.Y, k = i;
      if (in) {
        // A weighted mean that starts at the focus for k = 0 and reaches the centre at k = 40.
        // With fx = 40 and k = 20 it is (1600 + 3200) / 60 = 80, so left is 0 and the part shown
        // is 160 wide.
        const int64_t cx = (2 * (40 - k) * fx + 160 * k) / (80 - k);
        const int64_t cy = (2 * (40 - k) * (fy - 8) + 120 * k) / (80 - k);
        const auto left = static_cast<int32_t>(std::clamp<int64_t>(cx - 4 * k, 0, 320 - 8 * k));
        const auto top = static_cast<int32_t>(std::clamp<int64_t>(cy - 3 * k, 0, 240 - 6 * k));
        GameDraw->Board->StretchDrawBoard(screen, NewScreen, Rect{left, top, left + 8 * i, top + 6 * i});
      } else {
        // Runs the other way, from the centre at k = 0 to the focus at k = 40; the clamp keeps the
        // shrinking part inside the snapshot.
        const int64_t cx = (2 * k * fx + 160 * (40 - k)) / (40 + k);
        const int64_t cy = (2 * k * (fy - 8) + 120 * (40 - k)) / (40 + k);
        const auto left = static_cast<int32_t>(std::clamp<int64_t>(cx - 160 + 4 * k, 0, 8 * k));
        const auto top = static_cast<int32_t>(std::clamp<int64_t>(cy - 120 + 3 * k, 0, 6 * k));
        GameDraw->Board->StretchDrawBoard(screen, OldScreen,
                                          Rect{left, top, left + 320 - 8 * i, top + 240 - 6 * i});
      }
      break;
    }
    case 17:
      if (in) {
        // The size runs from 41 down to 1 coming in and from 1 up to 41 going out, so it is never
        // 0.
        MosaicStep(NewScreen, 41 - i);
      } else {
        MosaicStep(OldScreen, i + 1);
      }
      break;
    case 18:
      if (in) {
        RasterWaveStep(NewScreen, 41 - i);
      } else {
        RasterWaveStep(OldScreen, i + 1);
      }
      break;
    default:
      // Type 20 holds the frame board as it is.
      break;
  }
}

void TVyrScene::TransitionIn(uint8_t type) {
  TNimbraBoard& board = *GameDraw->Board;
  // TransitionOut leaves the board at 0, where the pictures would stay dark. Type 0 keeps the old
  // value, by which Transition chooses between fade and cross-fade.
  if (type != 0) board.Brightness = 100;
  OldScreen.DrawBoard(0, 0, board, Whole(board));
  Draw();
  NewScreen.DrawBoard(0, 0, board, Whole(board));
  // Draw has overwritten the frame board, and types 1 to 8 build on what it holds, so the old
  // picture goes back first.
  board.DrawBoard(0, 0, OldScreen, Whole(OldScreen));
  Transition(true, type);
  FlushInput();
}

void TVyrScene::TransitionOut(uint8_t type) {
  TNimbraBoard& board = *GameDraw->Board;
  Draw();
  OldScreen.DrawBoard(0, 0, board, Whole(board));
  NewScreen.Clear();
  Transition(false, type);
  // Left at 0, so that a following TransitionIn of type 0 fades up instead of cross-fading.
  board.Brightness = 0;
  Draw();
  FlushInput();
}

void TVyrScene::FlashScreen() {
  TNimbraBoard& board = *GameDraw->Board;
  for (int flash = 0; flash < 2; ++flash) {
    for (int32_t i = 0; i < 10; ++i) {
      // Falls from 200 to 110 over 10 frames, twice; the lines after the loops then settle at 100
      // and show it even if lag dropped frames.
      board.Brightness = 200 - 10 * i;
      RenderFrame();
    }
  }
  board.Brightness = 100;
  Draw();
  GameDraw->Present();
  FlushInput();
}

}  // namespace golvin
