/*
 * Draws a framed, scrolling list window and moves its cursor. BackSheet keeps the bare frame,
 * ContentsSheet the texts, and FrameSheet the composed picture that Draw stretches onto the board,
 * over TranslucentSheet where the edition uses one. ContentsSheet holds one row more than the view
 * and works as a ring: list row r lies in slot r % (Rows + 1), so a scroll draws just the incoming
 * row. Open has to come first, as it sizes the sheets and sets the geometry; Update then advances
 * opening, closing, cursor and slide by one step per call.
 */
#include "scenes/vyr_window.h"

#include <algorithm>

#include "data/edition.h"
#include "data/vyr_battle.h"
#include "game/vyrg_system.h"
#include "media/multi_input.h"
#include "media/nimbra_draw.h"
#include "media/vyr_system_graphic.h"

namespace golvin {

namespace {

constexpr int32_t kTranslucentOpacity = 160;
constexpr int32_t kSlideStep = 4;
constexpr int32_t kBlinkFrames = 10;
constexpr int32_t kArrowFrames = 20;

TVyrSystemGraphic& Skin() { return *GameSystem->SystemGraphic; }

uint8_t Scene() { return GameSystem->SceneRequest; }

Rect Area(int32_t x, int32_t y, int32_t w, int32_t h) { return Rect{x, y, x + w, y + h}; }

}  // namespace

TVyrWindow::TVyrWindow() = default;

TVyrWindow::~TVyrWindow() = default;

// Columns must be set before the call and ItemCount after it: the first shapes the cells, the
// second is reset to the row count. A height of 80 gives (80 - 16) / 16 = 4 rows. Cursor and view
// return to the top, and the window starts inactive.
void TVyrWindow::Open(int32_t x, int32_t y, int32_t width, int32_t height, bool animated) {
  const Edition& edition = ActiveEdition();
  X = x;
  Y = y;
  Width = width;
  Height = height;
  RowHeight = 16;
  TopMargin = 8;
  CursorHeight = 16;
  if (edition.SmallBattleWindows && Scene() == kSceneBattle && DbBattle && DbBattle->SmallWindows == 1) {
    RowHeight = 15;
    TopMargin = 3;
    CursorHeight = 14;
  }
  ColumnWidth = Width / std::max(Columns, 1);
  // A window lower than 16 pixels has no rows (not a negative count).
  Rows = std::max((Height - 16) / RowHeight, 0);
  CursorX = 8;
  CursorWidth = ColumnWidth - 16;
  ItemCount = Rows;
  Index = 0;
  TopRow = 0;
  CursorShown = false;
  Active = false;
  BlinkCounter = 0;
  FrameCounter = 0;
  RowTop = 8;
  RowPitch = 16;
  NoBackground = edition.WindowBackgroundSheet ? GameSystem->MessageTransparent : 0;

  // A sheet of the size it had keeps its pixels: start from nothing, so that a translucent
  // window (frame only) shows no leftover of an earlier opening.
  FrameSheet.SetSize(Width, Height);
  FrameSheet.FillRect(FrameSheet.BoundsRect(), 0);
  BackSheet.SetSize(Width, Height);
  // The extra row is the ring's spare slot, where the incoming row is drawn while the old ones are
  // still in view.
  ContentsSheet.SetSize(Width, Height + RowHeight);
  FrameSheet.Transparent = true;

  TVyrSystemGraphic& skin = Skin();
  const bool translucent = edition.WindowBackgroundSheet && DbBattle && DbBattle->TranslucentWindows &&
                           (Scene() == kSceneField || Scene() == kSceneBattle);
  FrameSheet.Palette = skin.System.Palette;
  FrameSheet.UpdatePalette();
  if (edition.WindowBackgroundSheet) {
    // Not translucent: all index 0 with a black palette, the black underlay.
    TranslucentSheet.SetSize(Width, Height);
    TranslucentSheet.Clear();
    TranslucentSheet.Opacity = 255;
  }
  if (translucent) {
    skin.DrawWindowFrame(FrameSheet, 0, 0, Width, Height);
    TranslucentSheet.Palette = skin.System.Palette;
    TranslucentSheet.UpdatePalette();
    TranslucentSheet.Opacity = kTranslucentOpacity;
    skin.DrawWindowBackground(TranslucentSheet, 0, 0, Width, Height);
  } else {
    skin.DrawWindow(FrameSheet, 0, 0, Width, Height);
  }

  // Taken while the frame bears no text or cursor; later erasing copies cells back from here.
  BackSheet.Pixels = FrameSheet.Pixels;
  ContentsSheet.FillRect(ContentsSheet.BoundsRect(), 0);
  ContentsSheet.Transparent = true;

  // Step 8 is fully open; step 1 starts the animation, and the window takes no input until it
  // reaches 8.
  OpenStep = animated ? 1 : 8;
  // A Close of this very frame is called off.
  if (CloseStep == 1) CloseStep = 0;
}

void TVyrWindow::OpenAndRefresh(int32_t x, int32_t y, int32_t width, int32_t height, bool animated) {
  Open(x, y, width, height, animated);
  Refresh();
}

// A window counts as visible as long as its frame sheet has a size; Hide frees the sheets.
bool TVyrWindow::IsVisible() const { return FrameSheet.Width > 0 && FrameSheet.Height > 0; }

bool TVyrWindow::IsReady() const { return IsVisible() && CloseStep == 0 && OpenStep == 8; }

// The cell's place in the view. With two columns in a width of 320, index 5 is column 1, row 2:
// left = 160 + 8 - 4 = 164 and, with TopRow 0, top = 2 * 16 + 8 = 40. Texts start 4 pixels further
// right.
Rect TVyrWindow::ItemRect(int32_t index) {
  const int32_t columns = std::max(Columns, 1);
  const int32_t c = index % columns, r = index / columns;
  const int32_t left = c * ColumnWidth + CursorX - 4;
  const int32_t top = (r - TopRow) * RowHeight + TopMargin;
  return Rect{left, top, left + CursorWidth + 8, top + CursorHeight};
}

// The cell's place in the ring, which does not depend on TopRow: with 4 rows, list row 6 lies in
// slot 6 % 5 = 1, so its top is 16 + 8 = 24.
Rect TVyrWindow::ItemRectInContents(int32_t index) {
  const int32_t columns = std::max(Columns, 1);
  const int32_t c = index % columns, r = index / columns;
  const int32_t left = c * ColumnWidth + CursorX - 4;
  const int32_t top = r % (Rows + 1) * RowHeight + TopMargin;
  return Rect{left, top, left + CursorWidth + 8, top + CursorHeight};
}

void TVyrWindow::DrawItem(int32_t, int32_t, int32_t) {}

// Redraws the rows in view from DrawItem. Texts written directly with DrawText are wiped too and
// have to be written again by the caller. The cursor is left out; Update draws it again at the
// next blink change.
void TVyrWindow::Refresh() {
  FrameSheet.Draw(0, 0, BackSheet, BackSheet.BoundsRect());
  ContentsSheet.FillRect(ContentsSheet.BoundsRect(), 0);
  for (int32_t k = 0; k < Rows * Columns; ++k) {
    const int32_t i = TopRow * Columns + k;
    if (i < ItemCount) {
      const Rect r = ItemRectInContents(i);
      DrawItem(r.Left + 4, r.Top, i);
    }
    DrawItemCell(i, false);
  }
}

// Rebuilds one cell from the bottom up: bare frame, cursor, then text. An inactive window keeps a
// still cursor, picture 1, while an active one swaps pictures every 10 counts.
void TVyrWindow::DrawItemCell(int32_t index, bool withCursor) {
  const Rect r = ItemRect(index);
  FrameSheet.Draw(r.Left, r.Top, BackSheet, r);
  if (CursorShown && withCursor) {
    Skin().DrawCursor(FrameSheet, r, Active ? BlinkCounter / kBlinkFrames % 2 : 1);
  }
  // Texts lie over the cursor: the contents sheet's index 0 is not drawn.
  FrameSheet.Draw(r.Left, r.Top, ContentsSheet, ItemRectInContents(index));
}

void TVyrWindow::DrawText(int32_t x, int32_t y, const std::string& text, int32_t colour, bool immediate) {
  Skin().DrawText(ContentsSheet, x, y, text, colour);
  // The direct copy uses the same coordinates in both sheets, which match only while the view is
  // at the first row. Otherwise the text waits for a cell copy or refresh.
  if (immediate && TopRow == 0) {
    const Rect area = Area(x, y + 2, 6 * static_cast<int32_t>(text.size()) + 1, 13);
    FrameSheet.Draw(area.Left, area.Top, ContentsSheet, area);
  }
}

void TVyrWindow::MoveCursorCustom() {}

void TVyrWindow::MoveCursor() {
  const uint32_t keys = GameInput ? GameInput->Repeat : 0;
  const bool down = keys & InputDown, up = keys & InputUp, left = keys & InputLeft, right = keys & InputRight;
  if (Columns == 1 && CustomCursor) {
    MoveCursorCustom();
  } else if (Columns == 1) {
    if (ItemCount < 1) return;
    if (ItemCount <= Rows) {
      // Everything fits: the cursor wraps.
      if (down) Index = (Index + 1) % ItemCount;
      if (up) Index = (Index + ItemCount - 1) % ItemCount;
    } else {
      if (down) Index = std::min(ItemCount - 1, Index + 1);
      if (up) Index = std::max(0, Index - 1);
    }
  } else {
    // The second test lets the cursor reach a short last row. With 5 items, 2 columns and 2 rows,
    // index 3 has nothing below it, but 5 > 4 shows there is a further row, so it moves to min(4,
    // 5) = 4.
    if (down && (Index < ItemCount - Columns || ItemCount > (TopRow + Rows) * Columns)) {
      Index = std::min(ItemCount - 1, Index + Columns);
    }
    if (up && Index >= Columns) Index = std::max(0, Index - Columns);
    if (right) Index = std::min(ItemCount - 1, Index + 1);
    if (left) Index = std::max(0, Index - 1);
  }
  // An empty list with several columns can give -1 through ItemCount - 1.
  if (Index < 0) Index = 0;
  // The view follows by one row per call, and the scroll it starts blocks further movement until
  // the slide ends.
  if (Index < TopRow * Columns) ScrollUp();
  if (Index >= (TopRow + Rows) * Columns) ScrollDown();
}

void TVyrWindow::ScrollDown() {
  // The ring slot of the row leaving the view takes the row coming into it.
  for (int32_t k = 0; k < Columns; ++k) {
    const int32_t i = (TopRow + Rows) * Columns + k;
    const Rect r = ItemRectInContents(i);
    ContentsSheet.FillRect(r, 0);
    if (i < ItemCount) DrawItem(r.Left + 4, r.Top, i);
  }
  ++TopRow;
  // TopRow changes at once, while the negative offset makes the picture start at the old top row
  // and slide to the new one.
  ScrollOffset = -RowHeight;
}

void TVyrWindow::ScrollUp() {
  for (int32_t k = 0; k < Columns; ++k) {
    // This row falls into the spare slot, because TopRow - 1 and TopRow + Rows lie Rows + 1 apart.
    // TopRow is at least 1 here: MoveCursor scrolls up only when an index of 0 or more lies above
    // the view.
    const int32_t i = (TopRow - 1) * Columns + k;
    const Rect r = ItemRectInContents(i);
    ContentsSheet.FillRect(r, 0);
    if (i < ItemCount) DrawItem(r.Left + 4, r.Top, i);
  }
  --TopRow;
  ScrollOffset = RowHeight;
}

void TVyrWindow::ComposeScrolled() {
  FrameSheet.Draw(0, 0, BackSheet, BackSheet.BoundsRect());
  const int32_t s = TopRow % (Rows + 1);
  const int32_t y0 = s * RowHeight + ScrollOffset;
  // At rest with 4 rows of 16 and TopRow 2: s = 2, y0 = 32 and h1 = min(48, 64) = 48. The second
  // band adds y0 - 16 = 16, which makes up the 64 pixels of the view.
  const int32_t h1 = std::min((Rows + 1 - s) * RowHeight - ScrollOffset, Rows * RowHeight);
  // The ring unrolled: from the top row's slot to the end of the ring, then from its start. The
  // first band may begin above the sheet (a slide's first frame): the copy is cut there.
  FrameSheet.Draw(0, TopMargin, ContentsSheet, Area(0, TopMargin + y0, Width, h1));
  FrameSheet.Draw(0, TopMargin + h1, ContentsSheet, Area(0, TopMargin, Width, y0 - RowHeight));
}

// Jumps without a slide and needs ItemCount to be set. With 4 rows of 2 columns, index 11 is row
// 5, so the view moves to 5 - 4 + 1 = 2 and the item stands in the last row. The cursor itself
// appears with the next blink change in Update.
void TVyrWindow::SetIndex(int32_t index) {
  DrawItemCell(Index, false);
  Index = std::min(index, ItemCount - 1);
  if (Index < TopRow * Columns) {
    // An empty list's index -1 keeps the view at the first row.
    SetTopRow(std::max(Index / Columns, 0));
  }
  if (Index >= (TopRow + Rows) * Columns) SetTopRow(Index / Columns - Rows + 1);
}

void TVyrWindow::SetTopRow(int32_t row) {
  TopRow = row;
  // A jump can leave unrelated rows in the ring slots, so all rows in view are drawn anew.
  Refresh();
}

void TVyrWindow::SetCursorVisible(bool flag) {
  CursorShown = flag;
  // Hiding the cursor also ends input, whereas SetActive(false) leaves a still cursor on its item.
  if (!flag) Active = false;
  BlinkCounter = 0;
  DrawItemCell(Index, true);
}

void TVyrWindow::SetActive(bool flag) {
  Active = flag;
  if (flag) CursorShown = true;
  BlinkCounter = 0;
  DrawItemCell(Index, true);
}

void TVyrWindow::Hide() {
  CursorShown = false;
  Active = false;
  OpenStep = 0;
  CloseStep = 0;
  FrameSheet.FreeImage();
  BackSheet.FreeImage();
  ContentsSheet.FreeImage();
  TranslucentSheet.FreeImage();
}

void TVyrWindow::Close() {
  if (!IsVisible()) return;
  // Removes the cursor from the picture; the sheets must live on until the closing animation has
  // run.
  Refresh();
  CursorShown = false;
  Active = false;
  OpenStep = 0;
  CloseStep = 1;
}

void TVyrWindow::Update() {
  ++FrameCounter;
  // Closing goes before opening. Close sets step 1, so the seventh update reaches 8 and hides the
  // window.
  if (CloseStep >= 1 && CloseStep <= 8) {
    ++CloseStep;
  } else if (OpenStep >= 1 && OpenStep <= 7) {
    ++OpenStep;
  }
  if (CloseStep == 8) {
    // Opened again while closing: it goes on opening instead of hiding.
    if (OpenStep == 0) Hide();
    CloseStep = 0;
  }
  // Input and cursor wait until the window is fully open, and a window without a cursor never
  // moves.
  if (!IsReady() || !CursorShown) return;
  if (ScrollOffset == 0) {
    if (Active) {
      const int32_t old = Index;
      MoveCursor();
      if (Index != old) {
        GameSystem->PlaySound(GameSystem->GetCursorSound());
        DrawItemCell(old, false);
        BlinkCounter = 0;
      }
    }
    if (BlinkCounter % kBlinkFrames == 0) DrawItemCell(Index, true);
    ++BlinkCounter;
  }
  // Tested apart from the branch above, so a slide begins in the same update as the key. A row of
  // 16 takes 4 updates; one of 15 goes 11, 7, 3, 0, where the limit at 0 stops an overshoot.
  if (ScrollOffset != 0) {
    ScrollOffset = ScrollOffset < 0 ? std::min(ScrollOffset + kSlideStep, 0) : std::max(ScrollOffset - kSlideStep, 0);
    if (ScrollOffset == 0) {
      // Draw composes only while the offset is not 0, so the resting picture has to be made here.
      ComposeScrolled();
      BlinkCounter = 0;
      DrawItemCell(Index, false);
    }
  }
}

void TVyrWindow::Draw() {
  if (!IsVisible()) return;
  if (ScrollOffset != 0) ComposeScrolled();
  // f is the share of the height cut off at the top and again at the bottom. At opening step 4 it
  // is (1 - 3 / 7) * 0.5, about 0.286: a height of 80 loses 22 pixels at each end and shows 36.
  double f = 0.5;
  if (CloseStep == 8) {
    f = 0.5;
  } else if (CloseStep >= 1 && CloseStep <= 7) {
    f = CloseStep / 7.0 * 0.5;
  } else if (OpenStep >= 1 && OpenStep <= 8) {
    f = (1 - (OpenStep - 1) / 7.0) * 0.5;
  }
  // Opening grows the window from a line in its middle; closing shrinks it back.
  const int32_t shrink = static_cast<int32_t>(Height * f);
  const Rect dest{X, Y + shrink, X + Width, Y + Height - shrink};
  TNimbraBoard& board = *GameDraw->Board;
  if (ActiveEdition().WindowBackgroundSheet && NoBackground == 0) {
    // The underlay goes first; index 0 of the frame sheet is transparent and lets it show through.
    board.StretchDraw(dest, TranslucentSheet, TranslucentSheet.BoundsRect());
  }
  board.StretchDraw(dest, FrameSheet, FrameSheet.BoundsRect());
  if (FrameCounter / kArrowFrames % 2 == 0) {
    if (TopRow > 0) Skin().DrawUpArrow(X + Width / 2 - 8, Y);
    if ((TopRow + Rows) * Columns < ItemCount) Skin().DrawDownArrow(X + Width / 2 - 8, Y + Height - 8);
  }
}

}  // namespace golvin
