#pragma once
// The base of every window on screen: a framed rectangle drawn with the system graphic's skin,
// holding a grid of items with a selection cursor, scrolling by whole rows with a 4-pixel slide,
// opening and closing in 8 steps, and arrows while more rows exist above or below.
//
// Three sheets make a window: the back sheet keeps the skin as Open drew it, the contents sheet
// holds the item texts in a ring of Rows + 1 rows (a scroll draws only the row coming into view),
// and the frame sheet is what goes on the board: skin, cursor and texts composed cell by cell.
#include <cstdint>
#include <string>

#include "media/nimbra_sheet.h"
#include "platform/display.h"

namespace golvin {

class TVyrWindow {
 public:
  // Four empty sheets, one column; nothing shows until Open.
  TVyrWindow();
  virtual ~TVyrWindow();
  TVyrWindow(const TVyrWindow&) = delete;
  TVyrWindow& operator=(const TVyrWindow&) = delete;

  // The cursor rectangle of an item on the window, and in the contents ring.
  virtual Rect ItemRect(int32_t index);
  virtual Rect ItemRectInContents(int32_t index);
  // Draws one item's text into the contents sheet at (x, y) with DrawText; nothing here.
  virtual void DrawItem(int32_t x, int32_t y, int32_t index);
  virtual void ScrollDown();
  virtual void ScrollUp();
  // This frame's cursor keys (the input's auto-repeat set).
  virtual void MoveCursor();
  // The frame sheet during a slide: the ring unrolled, shifted by the remaining offset.
  virtual void ComposeScrolled();
  // One-column windows with CustomCursor set hand their cursor keys here; nothing here.
  virtual void MoveCursorCustom();
  // The frame from the skin copy and every visible item.
  virtual void Refresh();
  // Gone at once: cursor off, no steps, the sheets emptied.
  virtual void Hide();
  // Shrinks over the next updates and then hides itself.
  virtual void Close();
  // Once a frame.
  virtual void Update();
  // Puts the window on GameDraw's board.
  virtual void Draw();
  // Text into the contents sheet in a font colour; with immediate and TopRow 0 also onto the
  // frame sheet at once.
  virtual void DrawText(int32_t x, int32_t y, const std::string& text, int32_t colour, bool immediate);

  // Places, sizes and composes the window; draws no items.
  void Open(int32_t x, int32_t y, int32_t width, int32_t height, bool animated);
  void OpenAndRefresh(int32_t x, int32_t y, int32_t width, int32_t height, bool animated);
  bool IsVisible() const;
  bool IsReady() const;
  // One cell redrawn on the frame sheet: skin, cursor when asked and shown, texts.
  void DrawItemCell(int32_t index, bool withCursor);
  void SetIndex(int32_t index);
  void SetTopRow(int32_t row);
  void SetCursorVisible(bool flag);
  void SetActive(bool flag);

  int32_t Columns = 1;
  TNimbraSheet FrameSheet;
  TNimbraSheet BackSheet;
  TNimbraSheet ContentsSheet;
  int32_t X = 0, Y = 0;
  int32_t Width = 0, Height = 0;
  int32_t ColumnWidth = 0;
  int32_t RowHeight = 16;
  int32_t Rows = 0;
  int32_t CursorX = 8;
  int32_t TopMargin = 8;
  int32_t CursorWidth = 0;
  int32_t CursorHeight = 16;
  int32_t ItemCount = 0;
  int32_t Index = 0;
  int32_t TopRow = 0;
  // The rest of a slide in pixels: -RowHeight after a scroll down, +RowHeight after a scroll up,
  // 4 nearer 0 each frame.
  int32_t ScrollOffset = 0;
  bool CursorShown = false;
  bool Active = false;
  int32_t BlinkCounter = 0;
  int32_t OpenStep = 0;   // 0 hidden or closing, 1 to 7 opening, 8 open
  int32_t CloseStep = 0;  // 0 none, 1 to 8 closing
  int32_t FrameCounter = 0;
  TNimbraSheet TranslucentSheet;
  int32_t RowTop = 8;
  int32_t RowPitch = 16;
  int32_t NoBackground = 0;
  bool CustomCursor = false;
};

}  // namespace golvin
