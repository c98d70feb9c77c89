/*
 * Paints the sample game's pictures from plain shapes and small text pixel maps, and writes them
 * into the game's folders. WritePictures runs the writers one after another; each fills its own
 * canvases with palette colours, makes its folder through Folder and hands the result to
 * WritePicture. The writers share no canvas, so their order is free, but inside a picture the
 * order of drawing counts because later shapes cover earlier ones. Walkers, battlers, the slime
 * and the bat need pixel maps from the assets folder. The edition decides the size and place of
 * the blast animation and whether the gauge, frame, battler and weapon sheets are written.
 */
#include "tools/sample-game/sample_pictures.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "tools/sample-game/canvas.h"
#include "tools/sample-game/pixel_map.h"
#include "tools/sample-game/sample_names.h"

namespace golvin::sample {
namespace {

// Creates missing parent folders too and accepts a folder that already exists. A failure throws
// std::filesystem::filesystem_error, which is not caught here and so ends the whole run of
// writers.
std::string Folder(const std::string& game, const char* name) {
  const std::string path = game + "/" + name;
  std::filesystem::create_directories(path);
  return path;
}

// ---- System graphic -----------------------------------------------------------------------

// The 20 font colours: top and bottom shade of each 12 x 12 pattern.
constexpr std::array<std::array<uint8_t, 2>, 20> kFontShades = {{
    {kWhite, kLightGrey}, {kLightBlue, kBlue},  {kYellow, kOrange},  {kGrey, kDarkGrey},
    {kLightGreen, kGreen}, {kRed, kDarkRed},    {kPink, kPurple},    {kCyan, kBlue},
    {kSand, kTan},        {kGold, kBrown},      {kLightGrey, kGrey}, {kOrange, kRed},
    {kYellowGreen, kDarkGreen}, {kFoam, kLightBlue}, {kLavaLight, kLava}, {kSkin, kDarkSkin},
    {kSnow, kLightBlue},  {kYellow, kGold},     {kPurple, kNavy},    {kWhite, kGrey},
}};

// Leaves a margin of one pixel at the left and three at the top of the digit's 8 x 16 cell, so x
// and y name the cell's corner and not the glyph's.
void DrawDigit8x16(TCanvas& c, int32_t x, int32_t y, char digit, uint8_t colour) {
  c.Text(x + 1, y + 3, std::string(1, digit), colour, 2);
}

// One 160 x 80 sheet holds all the parts at fixed places: window, frame, two cursors and icons in
// the top 32 rows, then colours, digits and shadows, then the font patterns from row 52 down. The
// positions are a layout, so a part cannot be moved on its own.
void WriteSystem(const std::string& game) {
  TCanvas c(160, 80);
  // Window background.
  c.VerticalRamp(0, 0, 32, 32, kRampWindow);
  // Window frame: a light outer line and a dark inner line; the middle is left clear so that
  // the arrows fit there.
  c.Frame(32, 0, 32, 32, kLightGrey);
  // Each inner frame starts one pixel further in and is two pixels smaller, 32, 30, 28, so the
  // three lines touch without overlapping.
  c.Frame(33, 1, 30, 30, kWhite);
  c.Frame(34, 2, 28, 28, kDarkGrey);
  c.Fill(40, 8, 16, 16, kClear);
  // Scroll arrows.
  for (int i = 0; i < 4; ++i) {
    // Both arrows are centred on x 48. Row i is 2 * i + 2 wide, from 2 pixels at x 47 to 8 pixels
    // at x 44. The first grows downward from row 10 and points up; the second grows upward from
    // row 21 and points down.
    c.Fill(48 - i - 1, 10 + i, 2 * i + 2, 1, kWhite);
    c.Fill(48 - i - 1, 21 - i, 2 * i + 2, 1, kWhite);
  }
  // Cursor frames: a bright and a softer rounded box.
  for (int f = 0; f < 2; ++f) {
    const int32_t x = 64 + 32 * f;
    const uint8_t outer = f == 0 ? kWhite : kLightGrey;
    c.Frame(x + 1, 1, 30, 30, outer);
    c.Frame(x + 2, 2, 28, 28, f == 0 ? kLightBlue : kBlue);
    // Clearing the four corner pixels rounds the box, so this has to come after the outer frame is
    // drawn.
    c.Pixel(x + 1, 1, kClear);
    c.Pixel(x + 30, 1, kClear);
    c.Pixel(x + 1, 30, kClear);
    c.Pixel(x + 30, 30, kClear);
  }
  // Small icons, 4 x 4 of 8 x 8.
  const uint8_t iconColours[4] = {kYellow, kRed, kLightGreen, kLightBlue};
  // The row picks the colour and the column the shape: disc, square, triangle, open box. The
  // triangle's four rows are 1, 3, 5 and 7 pixels wide.
  for (int r = 0; r < 4; ++r)
    for (int col = 0; col < 4; ++col) {
      const int32_t x = 128 + 8 * col, y = 8 * r;
      switch (col) {
        case 0: c.Disc(x + 3, y + 3, 2, iconColours[r]); break;
        case 1: c.Fill(x + 1, y + 1, 6, 6, iconColours[r]); break;
        case 2: for (int i = 0; i < 4; ++i) c.Fill(x + 3 - i, y + 1 + i, 1 + 2 * i, 1, iconColours[r]); break;
        default: c.Frame(x + 1, y + 1, 6, 6, iconColours[r]); break;
      }
    }
  // Background colour and text shadow.
  c.Pixel(0, 32, kNavy);
  c.Pixel(16, 32, kBlack);
  // Timer digits and colon.
  for (int d = 0; d < 10; ++d) DrawDigit8x16(c, 32 + 8 * d, 32, static_cast<char>('0' + d), kWhite);
  // The colon takes the cell after the ten digits. They fill x 32 to 111, so its cell starts at
  // 112 and the dots sit three pixels in.
  c.Fill(115, 37, 2, 2, kWhite);
  c.Fill(115, 42, 2, 2, kWhite);
  // Vehicle shadow, two layers.
  c.Ellipse(136, 42, 6, 3, kDarkGrey);
  // The two shadows are centred in neighbouring 16-pixel cells, which start at x 128 and 144.
  c.Ellipse(152, 42, 4, 2, kBlack);
  // Font colour patterns.
  for (int n = 0; n < 20; ++n) {
    // Ten patterns to a row, on a 16-pixel grid. Pattern 13 lands at x 2 + 48 = 50, y 52 + 16 =
    // 68, and its 12 rows end exactly at the sheet's lower edge, 80.
    const int32_t x = 2 + 16 * (n % 10), y = 52 + 16 * ((n / 10) % 2);
    c.Fill(x, y, 12, 6, kFontShades[n][0]);
    c.Fill(x, y + 6, 12, 6, kFontShades[n][1]);
  }
  WritePicture(c, Folder(game, "System"), kSystemPicture);
}

// The sheet is cut into bands 16 pixels high: two rows of markers, three gauges and one row of
// digits, which fills the 80-pixel width with ten cells of 8.
void WriteSystem2(const std::string& game) {
  TCanvas c(80, 96);
  // Target markers (row 0) and active-battler markers (row 16), three frames each.
  for (int f = 0; f < 3; ++f) {
    const int32_t x = 16 * f;
    // The rows shrink from 10 to 2 pixels, which makes a triangle pointing down. Adding f moves
    // the whole marker one pixel lower in each frame, so it bobs when the frames are played.
    for (int i = 0; i < 5; ++i) c.Fill(x + 3 + i, 2 + i + f, 10 - 2 * i, 1, kYellow);
    for (int i = 0; i < 4; ++i) c.Fill(x + 4 + i, 18 + i + f, 8 - 2 * i, 1, kLightGreen);
  }
  // Gauges of kinds 0 (time), 1 (HP) and 2 (the translucent strip).
  const uint8_t fills[3][2] = {{kBlue, kCyan}, {kDarkGreen, kLightGreen}, {kPurple, kPink}};
  for (int k = 0; k < 3; ++k) {
    // The gauges come after the two marker rows, so kinds 0, 1 and 2 start at rows 32, 48 and 64.
    const int32_t y = 16 * (k + 2);
    // The left cap ends at x 15 and the right one starts at x 32, flush with the 16-pixel middle
    // piece between them. The dark insides also touch the middle, so the joined gauge shows no
    // seam.
    c.Fill(10, y + 5, 6, 6, kLightGrey);       // left cap
    c.Fill(11, y + 6, 5, 4, kDarkGrey);
    c.Fill(16, y + 5, 16, 1, kLightGrey);      // frame
    c.Fill(16, y + 10, 16, 1, kLightGrey);
    c.Fill(16, y + 6, 16, 4, kBlack);
    c.Fill(32, y + 5, 6, 6, kLightGrey);       // right cap
    c.Fill(32, y + 6, 5, 4, kDarkGrey);
    c.Fill(48, y + 6, 16, 4, fills[k][0]);     // partial fill
    c.Fill(64, y + 6, 16, 4, fills[k][1]);     // full fill
  }
  for (int d = 0; d < 10; ++d) DrawDigit8x16(c, 8 * d, 80, static_cast<char>('0' + d), kWhite);
  WritePicture(c, Folder(game, "System2"), kSystem2Picture);
}

// ---- Title, game over, panorama, pictures, frames ----------------------------------------

void WriteTitle(const std::string& game) {
  TCanvas c(320, 240);
  c.VerticalRamp(0, 0, 320, 160, kRampDusk);
  c.Speckle(0, 0, 320, 90, kWhite, 7, 180);
  c.Disc(250, 60, 22, kYellow);
  // Hills and a castle.
  for (int x = 0; x < 320; ++x) {
    // Two sine waves of different length give uneven hills whose top stays within 18 pixels of row
    // 150. At x 0 both are zero, so the column starts at 150 and is 90 pixels tall. Each column
    // runs to the bottom edge, and the castle is painted over it afterwards.
    const int32_t h = 150 + static_cast<int32_t>(12 * std::sin(x / 30.0) + 6 * std::sin(x / 11.0));
    c.Fill(x, h, 1, 240 - h, kDarkGreen);
  }
  c.Fill(120, 104, 80, 50, kStoneDark);
  // Five blocks with equal gaps stand on the wall's upper edge at row 104. The left tower, drawn
  // next, covers the first of them.
  for (int i = 0; i < 5; ++i) c.Fill(120 + 16 * i, 98, 8, 6, kStoneDark);
  c.Fill(112, 86, 16, 68, kStone);
  c.Fill(192, 86, 16, 68, kStone);
  c.Fill(154, 126, 12, 28, kBlack);
  // The band covers the lowest 44 rows, hills included, so it must follow them; the small caption
  // is then written on top of it.
  c.Fill(0, 196, 320, 44, kRampWindow);
  c.Text(60, 20, "THE LANTERN", kWhite, 4);
  c.Text(94, 44, "OF HOLLOWMERE", kYellow, 2);
  c.Text(112, 226, "SAMPLE GAME", kLightGrey, 2);
  WritePicture(c, Folder(game, "Title"), kTitlePicture);
}

void WriteGameOver(const std::string& game) {
  TCanvas c(320, 240, kBlack);
  c.VerticalRamp(0, 140, 320, 100, kRampFire);
  // Changes only the pixels that have this one shade of the fire ramp. The rest of the ramp stays,
  // and the text is drawn later, so it is not affected.
  c.Recolour(0, 0, 320, 240, kRampFire + 15, kDarkRed);
  c.Text(76, 90, "GAME OVER", kRed, 5);
  WritePicture(c, Folder(game, "GameOver"), kGameOverPicture);
}

void WritePanorama(const std::string& game) {
  TCanvas c(320, 240);
  c.VerticalRamp(0, 0, 320, 240, kRampSky);
  for (int i = 0; i < 7; ++i) {
    // The remainder scatters the heights without random numbers, so the sky is the same each time.
    // Cloud 3 is at 40 + 111 = 151 and cloud 4 wraps to 40 + 28 = 68. The last one, at x 290,
    // still ends before the right edge.
    const int32_t x = 20 + 45 * i, y = 40 + (i * 37) % 120;
    c.Ellipse(x, y, 26, 8, kWhite);
    c.Ellipse(x + 14, y - 5, 14, 7, kWhite);
  }
  WritePicture(c, Folder(game, "Panorama"), kPanorama);
}

void WritePictureFolder(const std::string& game) {
  const std::string folder = Folder(game, "Picture");
  TCanvas notice(96, 64);
  notice.Fill(0, 0, 96, 64, kLightWood);
  notice.Frame(0, 0, 96, 64, kDarkBrown);
  notice.Frame(2, 2, 92, 60, kBrown);
  notice.Text(10, 12, "WANTED", kDarkRed, 3);
  notice.Text(14, 40, "THE DRAKE", kBlack, 2);
  WritePicture(notice, folder, kSignPicture);
  TCanvas moon(64, 64);
  moon.Disc(32, 32, 28, kSand);
  // The second disc is drawn in the clear colour and bites into the first, leaving a crescent. In
  // the other order the moon would be full.
  moon.Disc(42, 24, 24, kClear);
  WritePicture(moon, folder, kMoonPicture, PictureFormat::Xyz);
}

void WriteFrames(const std::string& game) {
  const std::string folder = Folder(game, "Frame");
  TCanvas clouds(320, 160);
  // The clouds step through three heights, 20, 34 and 48, again and again, while x moves on by 36.
  for (int i = 0; i < 9; ++i) clouds.Ellipse(20 + 36 * i, 20 + (i % 3) * 14, 24, 7, kWhite);
  WritePicture(clouds, folder, kFrameLayer);
  TCanvas border(320, 240);
  border.Frame(0, 0, 320, 240, kGold);
  border.Frame(1, 1, 318, 238, kBrown);
  WritePicture(border, folder, kScreenFrame);
}

// ---- Chip set ------------------------------------------------------------------------------

// A 16 x 16 texture painted at a pixel position.
using Painter = void (*)(TCanvas&, int32_t, int32_t, uint32_t seed);

// The two sprinklings use different seeds, s and s + 1, so that the dark dots do not follow the
// same pattern as the light ones and cover them.
void PaintGrass(TCanvas& c, int32_t x, int32_t y, uint32_t s) {
  c.Fill(x, y, 16, 16, kGreen);
  c.Speckle(x, y, 16, 16, kLightGreen, s, 9);
  c.Speckle(x, y, 16, 16, kDarkGreen, s + 1, 13);
}
void PaintRoad(TCanvas& c, int32_t x, int32_t y, uint32_t s) {
  c.Fill(x, y, 16, 16, kTan);
  c.Speckle(x, y, 16, 16, kBrown, s, 11);
}
void PaintTallGrass(TCanvas& c, int32_t x, int32_t y, uint32_t s) {
  c.Fill(x, y, 16, 16, kDarkGreen);
  // A blade stands every third pixel, and the remainder varies its tip between rows 6 and 10 of
  // the tile. For i = 3 and seed 31 the sum is 52, the remainder 2, so the tip is at row 8. The
  // cast keeps the sum signed like the coordinates.
  for (int i = 0; i < 16; i += 3) c.Line(x + i, y + 15, x + i + 1, y + 6 + (i * 7 + static_cast<int32_t>(s)) % 5, kYellowGreen);
}
void PaintSand(TCanvas& c, int32_t x, int32_t y, uint32_t s) {
  c.Fill(x, y, 16, 16, kSand);
  c.Speckle(x, y, 16, 16, kTan, s, 8);
}
void PaintCaveTop(TCanvas& c, int32_t x, int32_t y, uint32_t s) {
  c.Fill(x, y, 16, 16, kRampCave + 2);
  c.Speckle(x, y, 16, 16, kRampCave + 4, s, 7);
}
// The seed has no name because this texture has no random part. It stays in the signature so that
// the function fits the Painter type and can stand in kAutotiles.
void PaintForest(TCanvas& c, int32_t x, int32_t y, uint32_t) {
  c.Fill(x, y, 16, 16, kDarkGreen);
  c.Disc(x + 4, y + 5, 4, kGreen);
  c.Disc(x + 11, y + 9, 4, kGreen);
  c.Disc(x + 5, y + 12, 3, kLightGreen);
}
void PaintMountain(TCanvas& c, int32_t x, int32_t y, uint32_t) {
  c.Fill(x, y, 16, 16, kBrown);
  // The rows widen from 1 to 15 pixels and form the peak. The snow is painted afterwards over its
  // tip.
  for (int i = 0; i < 8; ++i) c.Fill(x + 8 - i, y + 2 + i, 2 * i + 1, 1, kStone);
  c.Fill(x + 7, y + 2, 3, 2, kWhite);
}
void PaintSnow(TCanvas& c, int32_t x, int32_t y, uint32_t s) {
  c.Fill(x, y, 16, 16, kSnow);
  c.Speckle(x, y, 16, 16, kLightBlue, s, 14);
}
void PaintHedge(TCanvas& c, int32_t x, int32_t y, uint32_t s) {
  c.Fill(x, y, 16, 16, kDarkGreen);
  c.Speckle(x, y, 16, 16, kGreen, s, 3);
}
void PaintSwamp(TCanvas& c, int32_t x, int32_t y, uint32_t s) {
  c.Fill(x, y, 16, 16, kRampGreen + 3);
  c.Speckle(x, y, 16, 16, kPurple, s, 17);
}
// The upright joints are at x 7 in the upper course and x 3 in the lower one, which staggers the
// bricks as in a real wall.
void PaintTownWall(TCanvas& c, int32_t x, int32_t y, uint32_t) {
  c.Fill(x, y, 16, 16, kStone);
  c.Fill(x, y + 7, 16, 1, kStoneDark);
  c.Fill(x + 7, y, 1, 7, kStoneDark);
  c.Fill(x + 3, y + 8, 1, 8, kStoneDark);
}
void PaintCarpet(TCanvas& c, int32_t x, int32_t y, uint32_t) {
  c.Fill(x, y, 16, 16, kDarkRed);
  c.Fill(x + 7, y + 7, 2, 2, kGold);
}
void PaintDarkFloor(TCanvas& c, int32_t x, int32_t y, uint32_t s) {
  c.Fill(x, y, 16, 16, kRampCave + 5);
  c.Speckle(x, y, 16, 16, kRampCave + 3, s, 6);
}

// Pairs a texture with the colour of its border. DrawAutotile does the rest, so a new ground kind
// needs only a painter and an edge colour.
struct TAutotile {
  Painter Paint;
  uint8_t Edge;
};
// Kinds 6 to 17 in order.
const TAutotile kAutotiles[12] = {
    {PaintRoad, kBrown},      {PaintTallGrass, kGreen}, {PaintSand, kTan},
    {PaintCaveTop, kRampCave + 8}, {PaintForest, kBlack},   {PaintMountain, kDarkBrown},
    {PaintSnow, kLightGrey},  {PaintHedge, kBlack},     {PaintSwamp, kDarkGreen},
    {PaintTownWall, kStoneLight}, {PaintCarpet, kGold}, {PaintDarkFloor, kBlack},
};
// Upper left corners in units of 8 pixels, in the same order as kAutotiles. Entry 2, {0, 24}, is
// pixel (0, 192). Each block covers 48 x 64 pixels, which is why neighbours lie 6 units apart
// across and 8 units apart down.
constexpr int32_t kAutotileOrigins[12][2] = {{0, 16},  {6, 16},  {0, 24},  {6, 24},
                                              {12, 0},  {18, 0},  {12, 8},  {18, 8},
                                              {12, 16}, {18, 16}, {12, 24}, {18, 24}};

// Fills a block of 3 x 4 cells with the texture, then draws the border over it. The seed grows by
// one per cell, 0 to 11, and by 31 per kind, so no two cells of the twelve blocks share a seed.
void DrawAutotile(TCanvas& c, int kind, const TAutotile& a) {
  const int32_t ox = kAutotileOrigins[kind][0] * 8, oy = kAutotileOrigins[kind][1] * 8;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 3; ++i) a.Paint(c, ox + 16 * i, oy + 16 * j, static_cast<uint32_t>(kind * 31 + i + 3 * j));
  // The 3 x 3 block (rows 2-7): edges along its outside.
  c.Fill(ox, oy + 16, 48, 2, a.Edge);
  // The border is two pixels wide, hence 62 in a block 64 high and, below, 46 in one 48 wide.
  c.Fill(ox, oy + 62, 48, 2, a.Edge);
  c.Fill(ox, oy + 16, 2, 48, a.Edge);
  c.Fill(ox + 46, oy + 16, 2, 48, a.Edge);
  // The icon cell: framed; the cell beside it carries a kind mark so that no two kinds join.
  c.Frame(ox, oy, 16, 16, a.Edge);
  // The mark moves right by one pixel per kind. With kinds 0 to 11 and a width of 2 it ends at
  // offset 28 at most and stays inside the second cell.
  c.Fill(ox + 16 + kind, oy + 7, 2, 2, a.Edge);
  // Inner corners: top-left, top-right, bottom-left, bottom-right pieces.
  c.Fill(ox + 32, oy, 2, 2, a.Edge);
  // The third cell of the top row spans offsets 32 to 47, so its four 2 x 2 corners sit at 32 and
  // 46 across and at 0 and 14 down.
  c.Fill(ox + 46, oy, 2, 2, a.Edge);
  c.Fill(ox + 32, oy + 14, 2, 2, a.Edge);
  c.Fill(ox + 46, oy + 14, 2, 2, a.Edge);
}

// Paints one animation frame of water as sixteen strips of 16 x 8 pixels. Strips 0 to 9 are plain,
// 10 to 13 carry a dark patch in the middle, and 14 and 15 are dark throughout. DrawShores then
// works on strips 0 to 7 only, so strips 8 and 9 remain free of any coast.
void DrawWaterColumn(TCanvas& c, int32_t x, int frame) {
  for (int r = 0; r < 16; ++r) {
    const bool deep = r >= 12 || r == 10 || r == 11;
    c.Fill(x, r * 8, 16, 8, r >= 14 ? kDeepBlue : kBlue);
    if (deep && r < 14) c.Fill(x + 4, r * 8 + 2, 8, 4, kDeepBlue);
    // Moves two ripples sideways with the frame. The remainder is at most 12 and the ripple is 3
    // wide, so it never leaves the 16-pixel column. Frame 1, strip 2, second ripple: 5 + 8 + 6 =
    // 19, which leaves 6.
    for (int w = 0; w < 2; ++w) c.Fill(x + (frame * 5 + w * 8 + r * 3) % 13, r * 8 + 2 + 3 * w, 3, 1, kLightBlue);
  }
}

// Shore lines of the edge pieces (rows 0-7) of one frame column.
void DrawShores(TCanvas& c, int32_t x, uint8_t shore) {
  // Each piece is 8 x 8, two across, and each pair of rows makes up one kind. Row 5, right half,
  // is kind 2 and a lower piece, so it gets a strip 8 wide and 3 high at its bottom, from pixel
  // row 45. Kind 3 gets just the 3 x 3 corner.
  for (int r = 0; r < 8; ++r)
    for (int q = 0; q < 2; ++q) {
      const int32_t px = x + 8 * q, py = 8 * r;
      const bool left = q == 0, top = r % 2 == 0;
      const int kind = r / 2;  // 0 both sides, 1 horizontal side, 2 vertical side, 3 corner
      if (kind == 0 || kind == 1) c.Fill(left ? px : px + 5, py, 3, 8, shore);
      if (kind == 0 || kind == 2) c.Fill(px, top ? py : py + 5, 8, 3, shore);
      if (kind == 3) c.Fill(left ? px : px + 5, top ? py : py + 5, 3, 3, shore);
    }
}

// Stacks the four frames of one chip downward from row 64 to row 127. The x given must be the left
// edge of a 16-pixel column.
void DrawAnimated(TCanvas& c, int32_t x, int kind) {
  for (int f = 0; f < 4; ++f) {
    const int32_t y = 64 + 16 * f;
    switch (kind) {
      case 0:  // fountain
        c.Fill(x, y, 16, 16, kStone);
        c.Disc(x + 8, y + 8, 6, kBlue);
        // The foam rises by one pixel on odd frames, and its radius runs 2, 3, 4, 2.
        c.Disc(x + 8, y + 8 - f % 2, 2 + f % 3, kFoam);
        break;
      case 1:  // flowers in the wind
        // The grass has the same seed in each frame, so it stays still while the flowers sway by
        // 0, 1, 0 and -1 pixels.
        PaintGrass(c, x, y, 5);
        for (int i = 0; i < 3; ++i) c.Disc(x + 3 + 5 * i + (f == 1 ? 1 : f == 3 ? -1 : 0), y + 5 + 4 * (i % 2), 1, i == 1 ? kYellow : kPink);
        break;
      default:  // lava
        c.Fill(x, y, 16, 16, kLava);
        // The bright bubble drifts right by 2 pixels a frame and alternates between rows 6 and 10;
        // the small one drifts left.
        c.Disc(x + 4 + 2 * f, y + 6 + f % 2 * 4, 2, kLavaLight);
        c.Disc(x + 12 - 2 * f, y + 11, 1, kYellow);
        break;
    }
  }
}

// Chips lie six to a row and sixteen rows to a block of 96, starting at x 192. Chip 7 is in column
// 1, row 1, at (208, 16); chip 96 opens the next block at (288, 0). The factor 8 turns half-chip
// units into pixels.
void LowerChipPos(int j, int32_t& x, int32_t& y) {
  x = ((j / 96) * 12 + (j % 6) * 2 + 24) * 8;
  y = (((j % 96) / 6) * 2) * 8;
}

// Upper chips carry on half a block later, hence the 48. Chip 0 is at (288, 128), below the lower
// chips that open this block at the top, and chip 48 starts a new block at (384, 0). As 48 divides
// by 6, k and j have the same column.
void UpperChipPos(int k, int32_t& x, int32_t& y) {
  const int j = k + 48;
  x = ((j / 96) * 12 + (k % 6) * 2 + 36) * 8;
  y = (((j % 96) / 6) * 2) * 8;
}

// Gives the first 23 chips their own picture and all later ones a crossed road, so each position
// holds something visible. The numbers are fixed places in the sheet: a new case in the middle
// would change what maps show.
void DrawLowerChip(TCanvas& c, int j) {
  int32_t x, y;
  LowerChipPos(j, x, y);
  switch (j) {
    case 0: PaintGrass(c, x, y, 1); break;
    case 1: PaintGrass(c, x, y, 2); c.Disc(x + 4, y + 4, 1, kPink); c.Disc(x + 11, y + 10, 1, kYellow); break;
    case 2: c.Fill(x, y, 16, 16, kBrown); c.Speckle(x, y, 16, 16, kDarkBrown, 3, 7); break;
    case 3: c.Fill(x, y, 16, 16, kStoneLight); c.Frame(x, y, 16, 16, kStone); break;
    case 4: c.Fill(x, y, 16, 16, kLightWood); for (int i = 3; i < 16; i += 4) c.Fill(x, y + i, 16, 1, kWood); break;
    case 5: for (int i = 0; i < 4; ++i) for (int k = 0; k < 4; ++k) c.Fill(x + 4 * i, y + 4 * k, 4, 4, (i + k) % 2 ? kWhite : kLightGrey); break;
    case 6: c.Fill(x, y, 16, 16, kRoof); for (int i = 3; i < 16; i += 4) c.Fill(x, y + i, 16, 1, kDarkRed); break;
    case 7: PaintTownWall(c, x, y, 0); break;
    case 8: c.Fill(x, y, 16, 16, kRampCave + 7); for (int i = 0; i < 16; i += 5) c.Fill(x + i, y, 1, 16, kRampCave + 4); break;
    case 9: c.Fill(x, y, 16, 16, kRampCave + 6); c.Fill(x, y + 12, 16, 4, kRampCave + 3); break;
    case 10: PaintDarkFloor(c, x, y, 4); break;
    case 11: PaintDarkFloor(c, x, y, 5); c.Disc(x + 8, y + 8, 2, kRampCave + 9); break;
    case 12: PaintDarkFloor(c, x, y, 6); c.Fill(x + 3, y + 10, 6, 1, kLightGrey); break;
    case 13: c.Fill(x, y, 16, 16, kWood); c.Fill(x, y, 16, 4, kLightWood); c.Fill(x, y + 15, 16, 1, kDarkBrown); break;
    // The grey falls by 3 from strip to strip, 12, 9, 6, 3, and the next case runs the other way.
    // The sums are of type int, so they are cast back to a palette byte.
    case 14: for (int i = 0; i < 4; ++i) c.Fill(x, y + 4 * i, 16, 4, static_cast<uint8_t>(kRampGrey + 12 - 3 * i)); break;
    case 15: for (int i = 0; i < 4; ++i) c.Fill(x, y + 4 * i, 16, 4, static_cast<uint8_t>(kRampGrey + 3 + 3 * i)); break;
    case 16: c.Fill(x, y, 16, 16, kWood); c.Fill(x, y, 1, 16, kDarkBrown); c.Fill(x + 15, y, 1, 16, kDarkBrown); for (int i = 2; i < 16; i += 4) c.Fill(x, y + i, 16, 1, kLightWood); break;
    case 17: c.Fill(x, y, 16, 16, kBlack); break;
    case 18: c.Fill(x, y, 16, 16, kRoof); for (int i = 0; i < 16; i += 4) c.Line(x, y + i, x + 15, y + i, kOrange); break;
    case 19: c.Fill(x, y, 16, 16, kLightWood); c.Fill(x + 4, y + 3, 8, 8, kLightBlue); c.Frame(x + 4, y + 3, 8, 8, kDarkBrown); break;
    case 20: c.Fill(x, y, 16, 16, kStoneLight); c.Fill(x + 2, y, 12, 16, kBrown); break;
    case 21: c.Fill(x, y, 16, 16, kRampCave + 6); c.Ellipse(x + 8, y + 10, 6, 6, kBlack); break;
    case 22: c.Fill(x, y, 16, 16, kStoneLight); c.Fill(x, y, 8, 8, kStone); c.Fill(x + 8, y + 8, 8, 8, kStone); break;
    default: PaintRoad(c, x, y, 9); c.Fill(x + 6, y, 4, 16, kBrown); c.Fill(x, y + 6, 16, 4, kBrown); break;
  }
}

// Paints no background, unlike DrawLowerChip, so the untouched pixels let the lower chip show
// through. Chips from 15 on all get the signpost.
void DrawUpperChip(TCanvas& c, int k) {
  int32_t x, y;
  UpperChipPos(k, x, y);
  switch (k) {
    case 0: break;  // the empty chip
    case 1: c.Fill(x + 7, y + 10, 3, 6, kDarkBrown); c.Disc(x + 8, y + 6, 6, kDarkGreen); c.Disc(x + 6, y + 5, 3, kGreen); break;
    case 2: c.Ellipse(x + 8, y + 10, 7, 5, kStone); c.Ellipse(x + 6, y + 8, 3, 2, kStoneLight); break;
    case 3: c.Fill(x + 3, y + 2, 10, 13, kWood); c.Fill(x + 3, y + 5, 10, 1, kDarkBrown); c.Fill(x + 3, y + 11, 10, 1, kDarkBrown); break;
    case 4: c.Disc(x + 8, y + 10, 5, kTan); c.Fill(x + 6, y + 3, 4, 3, kBrown); break;
    case 5: c.Fill(x + 1, y + 4, 14, 6, kLightWood); c.Fill(x + 2, y + 10, 2, 5, kWood); c.Fill(x + 12, y + 10, 2, 5, kWood); break;
    case 6: c.Fill(x + 2, y + 1, 12, 14, kWhite); c.Fill(x + 2, y + 1, 12, 4, kLightBlue); c.Frame(x + 2, y + 1, 12, 14, kBrown); break;
    case 7: c.Fill(x + 1, y, 14, 16, kWood); for (int i = 0; i < 3; ++i) { c.Fill(x + 2, y + 1 + 5 * i, 12, 4, kDarkBrown); c.Fill(x + 3, y + 2 + 5 * i, 3, 3, i == 1 ? kRed : kBlue); } break;
    case 8: c.Fill(x, y + 5, 16, 2, kLightWood); c.Fill(x, y + 10, 16, 2, kLightWood); c.Fill(x + 2, y + 3, 2, 12, kWood); c.Fill(x + 12, y + 3, 2, 12, kWood); break;
    case 9: c.Fill(x + 3, y + 9, 10, 6, kRoof); c.Disc(x + 5, y + 7, 2, kPink); c.Disc(x + 10, y + 6, 2, kYellow); break;
    case 10: c.Fill(x + 7, y + 4, 2, 12, kDarkGrey); c.Disc(x + 8, y + 3, 3, kYellow); break;
    case 11: c.Fill(x, y + 8, 16, 8, kRoof); c.Fill(x, y + 8, 16, 1, kDarkRed); break;
    case 12: c.Ellipse(x + 8, y + 10, 7, 5, kRampCave + 8); c.Ellipse(x + 6, y + 8, 3, 2, kRampCave + 11); break;
    case 13: for (int i = 0; i < 6; ++i) c.Fill(x + 8 - i / 2, y + 2 + i * 2, 1 + i, 2, kCyan); break;
    case 14: c.Disc(x + 6, y + 11, 2, kLightGrey); c.Fill(x + 8, y + 11, 5, 1, kLightGrey); break;
    default: c.Fill(x + 7, y + 8, 2, 8, kWood); c.Fill(x + 2, y + 2, 12, 7, kLightWood); c.Frame(x + 2, y + 2, 12, 7, kDarkBrown); break;
  }
}

// The order matters for the water: the second water copies its plain strips from the first, so the
// first must be painted before it. The parts after the water use separate areas of the 480 x 256
// sheet.
void WriteChipSet(const std::string& game) {
  TCanvas c(480, 256);
  for (int f = 0; f < 3; ++f) {
    DrawWaterColumn(c, 16 * f, f);
    // The coast touches pixel rows 0 to 63 only. The copy below reads rows 64 to 79, so the second
    // water starts without this sand line and receives its own foam.
    DrawShores(c, 16 * f, kSand);
    // Water B's own edge pieces: the same water with a foam coast.
    for (int r = 0; r < 8; ++r) c.Blit(c, 16 * f, 8 * 8 + (r % 2) * 8, 16, 8, 48 + 16 * f, 8 * r, false);
    DrawShores(c, 48 + 16 * f, kFoam);
  }
  // These columns start at x 48 and row 64, directly under the second water's edge pieces, which
  // end at row 63.
  for (int k = 0; k < 3; ++k) DrawAnimated(c, 48 + 16 * k, k);
  for (int k = 0; k < 12; ++k) DrawAutotile(c, k, kAutotiles[k]);
  for (int j = 0; j < tile::kLowerChipCount; ++j) DrawLowerChip(c, j);
  for (int k = 0; k < tile::kUpperChipCount; ++k) DrawUpperChip(c, k);
  WritePicture(c, Folder(game, "ChipSet"), kChipSetPicture);
}

// ---- Character sheets ---------------------------------------------------------------------

struct TWalkerMaps {
  // There is no map for the left side: DrawWalker mirrors the right one.
  TPixelMap Down, Up, Right;
};

// Legs of the two stepping poses (rows 13-15 of a 12 x 16 walker).
const std::vector<std::string> kLegsFront[2] = {{"..aaa..aaa..", "..aaa..NNN..", "..NNN......."},
                                                {"..aaa..aaa..", "..NNN..aaa..", ".......NNN.."}};
// Chosen with pose / 2, so pose 0 takes the first set and pose 2 the second. The rows must be 12
// characters wide, like the walker, to line up with the body.
const std::vector<std::string> kLegsSide[2] = {{"...aa..aa...", "..aa....aa..", "..NN....NN.."},
                                               {"....aaaa....", "....aa.aa...", "....NN.NN..."}};

struct TLook {
  uint8_t Clothes, Trousers, Hair;
};

// Fills one character's block of 72 x 128 pixels: three poses across, four facings down, in the
// order up, right, down, left. Character 5 starts at (72, 128). Each cell is painted on a small
// canvas first and then copied to the sheet.
void DrawWalker(TCanvas& c, const TWalkerMaps& maps, int character, const TLook& look) {
  const int32_t bx = (character % 4) * 72, by = (character / 4) * 128;
  for (int facing = 0; facing < 4; ++facing)
    for (int pose = 0; pose < 3; ++pose) {
      const int32_t x = bx + pose * 24, y = by + facing * 32;
      const TPixelMap& map = facing == 0 ? maps.Up : facing == 2 ? maps.Down : maps.Right;
      const bool mirror = facing == 3;
      // The two stepping poses sit one pixel lower than the standing one in the middle, which
      // makes the walk bob.
      const int32_t bob = pose == 1 ? 0 : 1;
      TCanvas cell(24, 32);
      // The map is drawn at double size, so 12 x 16 becomes 24 x 32. A stepping pose stops after
      // 13 rows, and its own legs follow at 13 * 2 = 26 pixels, moved by the same bob.
      map.Draw(cell, 0, bob, 2, look.Clothes, look.Trousers, mirror, 0, pose == 1 ? 16 : 13);
      if (pose != 1) {
        const auto& legs = (facing == 0 || facing == 2) ? kLegsFront[pose / 2] : kLegsSide[pose / 2];
        TPixelMap::FromRows(legs).Draw(cell, 0, 26 + bob, 2, look.Clothes, look.Trousers, mirror);
      }
      // The map draws hair in kHair, and this swaps it for the look's own colour. Clothes or
      // trousers in kHair would change as well, so a look should not use that colour for them.
      cell.Recolour(0, 0, 24, 32, kHair, look.Hair);
      c.Blit(cell, 0, 0, 24, 32, x, y);
    }
}

void WriteCharacterSheets(const std::string& game, const std::string& assets) {
  const std::string folder = Folder(game, "CharSet");
  const std::string maps = assets + "/pixmaps/";
  // The three maps are loaded once and shared by the heroes and the townsfolk.
  const TWalkerMaps walker{TPixelMap::Load(maps + "person_down.txt"), TPixelMap::Load(maps + "person_up.txt"),
                           TPixelMap::Load(maps + "person_right.txt")};
  // The four actors, then four more heroes' looks kept for later games.
  const TLook heroes[8] = {{kRed, kDarkBlue, kHair},   {kPurple, kNavy, kGold},
                           {kGreen, kDarkBrown, kHairDark}, {kWhite, kLightBlue, kOrange},
                           {kBlue, kDarkGrey, kBlack},  {kYellow, kBrown, kHair},
                           {kCyan, kNavy, kLightGrey},  {kPink, kPurple, kRed}};
  // The place in the table is the character's index in the sheet. FillPlayers gives actor i the
  // index i, so the first four looks must stay in actor order.
  TCanvas heroSheet(288, 256);
  for (int i = 0; i < 8; ++i) DrawWalker(heroSheet, walker, i, heroes[i]);
  WritePicture(heroSheet, folder, kHeroSheet);

  // Townsfolk: shopkeeper, innkeeper, elder, child, guard, sailor, pilot, ghost.
  const TLook folk[8] = {{kOrange, kBrown, kHairDark}, {kWhite, kDarkRed, kHair},
                         {kGrey, kDarkGrey, kLightGrey}, {kYellow, kBlue, kOrange},
                         {kStone, kStoneDark, kBlack},  {kNavy, kWhite, kHair},
                         {kBrown, kTan, kGold},         {kFoam, kLightBlue, kWhite}};
  TCanvas people(288, 256);
  for (int i = 0; i < 8; ++i) DrawWalker(people, walker, i, folk[i]);
  WritePicture(people, folder, kPeopleSheet);

  // Vehicles: boat, ship, airship; the three poses rock a little.
  TCanvas vehicles(288, 256);
  for (int v = 0; v < 3; ++v)
    for (int facing = 0; facing < 4; ++facing)
      for (int pose = 0; pose < 3; ++pose) {
        const int32_t x = v * 72 + pose * 24, y = facing * 32;
        // Boat, ship and airship look the same to the left and to the right; the side view merely
        // has a longer and, for boat and ship, flatter hull.
        const bool side = facing == 1 || facing == 3;
        const int32_t dy = pose == 1 ? 0 : 1;
        if (v == 0) {
          vehicles.Ellipse(x + 12, y + 22 + dy, side ? 10 : 6, side ? 5 : 8, kWood);
          vehicles.Ellipse(x + 12, y + 21 + dy, side ? 8 : 4, side ? 3 : 6, kLightWood);
        } else if (v == 1) {
          vehicles.Ellipse(x + 12, y + 24 + dy, side ? 11 : 7, side ? 6 : 8, kDarkBrown);
          vehicles.Fill(x + 11, y + 4 + dy, 2, 18, kWood);
          vehicles.Fill(x + (side ? 6 : 5), y + 6 + dy, side ? 12 : 14, 10, kWhite);
        } else {
          vehicles.Ellipse(x + 12, y + 10 + dy, side ? 11 : 8, 8, kRed);
          vehicles.Ellipse(x + 12, y + 8 + dy, side ? 8 : 5, 4, kOrange);
          vehicles.Fill(x + 8, y + 20 + dy, 8, 5, kWood);
          vehicles.Line(x + 6, y + 16 + dy, x + 9, y + 20 + dy, kDarkBrown);
          vehicles.Line(x + 18, y + 16 + dy, x + 15, y + 20 + dy, kDarkBrown);
        }
      }
  WritePicture(vehicles, folder, kVehicleSheet);

  // Objects: 0 chest (down closed, left and right opening, up open), 1 door, 2 lever,
  // 3 save crystal, 4 sign, 5 boulder, 6 torch, 7 the drake.
  TCanvas objects(288, 256);
  for (int o = 0; o < 8; ++o)
    for (int facing = 0; facing < 4; ++facing)
      for (int pose = 0; pose < 3; ++pose) {
        const int32_t x = (o % 4) * 72 + pose * 24, y = (o / 4) * 128 + facing * 32;
        // Turns the facing into a degree of opening: down 0, left 1, right 2, up 3. An event can
        // thus open a chest or door by turning it step by step.
        const int open = facing == 2 ? 0 : facing == 3 ? 1 : facing == 1 ? 2 : 3;
        switch (o) {
          case 0:
            objects.Fill(x + 4, y + 18, 16, 12, kWood);
            objects.Frame(x + 4, y + 18, 16, 12, kDarkBrown);
            // The lid rises two pixels per step, from row 18 to row 12, and turns dark in the last
            // one to look open.
            objects.Fill(x + 4, y + 18 - 2 * open, 16, 5, open == 3 ? kDarkBrown : kLightWood);
            objects.Fill(x + 11, y + 20, 2, 3, kGold);
            break;
          case 1:
            objects.Fill(x + 2, y + 2, 20, 30, kStoneDark);
            // The leaf narrows by 5 pixels per step, 16, 11, 6, 1, and uncovers the dark doorway
            // painted before it.
            objects.Fill(x + 4, y + 4, 16 - 5 * open, 28, kWood);
            objects.Fill(x + 15 - 5 * open, y + 18, 2, 2, kGold);
            break;
          case 2:
            objects.Fill(x + 6, y + 24, 12, 6, kStone);
            // The handle leans by -3, 0, 3 or 6 pixels, and its knob changes from red to green
            // from the third position on.
            objects.Line(x + 12, y + 26, x + 12 + (open - 1) * 3, y + 14, kLightGrey);
            objects.Disc(x + 12 + (open - 1) * 3, y + 13, 2, open >= 2 ? kLightGreen : kRed);
            break;
          case 3:
            // Two triangles meet at the widest row, 15 pixels, to form a diamond. Adding the pose
            // to y makes the crystal float, whichever way it faces.
            for (int i = 0; i < 8; ++i) objects.Fill(x + 12 - i, y + 8 + i + pose, 2 * i + 1, 1, kCyan);
            for (int i = 0; i < 8; ++i) objects.Fill(x + 5 + i, y + 16 + i + pose, 15 - 2 * i, 1, kBlue);
            objects.Pixel(x + 10, y + 11 + pose, kWhite);
            break;
          case 4:
            objects.Fill(x + 11, y + 18, 2, 14, kWood);
            objects.Fill(x + 4, y + 10, 16, 10, kLightWood);
            objects.Frame(x + 4, y + 10, 16, 10, kDarkBrown);
            break;
          case 5:
            objects.Ellipse(x + 12, y + 22, 10, 9, kStone);
            objects.Ellipse(x + 9, y + 19, 4, 3, kStoneLight);
            break;
          case 6:
            objects.Fill(x + 11, y + 16, 3, 14, kDarkBrown);
            // The flame is larger and one pixel higher in the middle pose, so it flickers while
            // the poses play.
            objects.Disc(x + 12, y + 12 - pose % 2, 3 + pose % 2, kOrange);
            objects.Disc(x + 12, y + 12, 1, kYellow);
            break;
          default: {
            // The drake asleep on its hoard; its wings rise and fall with the pose.
            objects.Ellipse(x + 12, y + 24, 10, 6, kDarkRed);
            // Only the facing to the left puts the head on the left; the other three show it on
            // the right.
            objects.Disc(x + (facing == 3 ? 4 : 20), y + 20, 4, kRed);
            objects.Line(x + 6, y + 20, x + 2, y + 12 + 2 * pose, kRed);
            objects.Line(x + 18, y + 20, x + 22, y + 12 + 2 * pose, kRed);
            objects.Pixel(x + (facing == 3 ? 3 : 21), y + 19, kYellow);
            objects.Fill(x + 6, y + 29, 12, 2, kGold);
            break;
          }
        }
      }
  WritePicture(objects, folder, kObjectSheet);
}

// ---- Faces -----------------------------------------------------------------------------------

void WriteFaces(const std::string& game) {
  TCanvas c(192, 192);
  // The first four entries here and in the clothes table repeat the colours of the heroes' looks,
  // because FillPlayers gives actor i face i. Change them together.
  const uint8_t hair[16] = {kHair, kGold, kHairDark, kOrange, kHairDark, kHair, kLightGrey, kOrange,
                            kBlack, kRed, kWhite, kPurple, kBlue, kGreen, kPink, kBrown};
  const uint8_t clothes[16] = {kRed, kPurple, kGreen, kWhite, kOrange, kWhite, kGrey, kYellow,
                               kStone, kNavy, kBrown, kFoam, kCyan, kLightGreen, kPink, kTan};
  for (int n = 0; n < 16; ++n) {
    const int32_t x = (n % 4) * 48, y = (n / 4) * 48;
    // The background also cleans the cell: the shoulders of the face above reach 16 pixels down
    // into it. Faces must therefore be drawn row by row from the top, each starting with its ramp.
    c.VerticalRamp(x, y, 48, 48, kRampWindow);
    c.Ellipse(x + 24, y + 52, 20, 12, clothes[n]);
    c.Ellipse(x + 24, y + 24, 14, 16, kSkin);
    c.Ellipse(x + 24, y + 12, 16, 9, hair[n]);
    c.Fill(x + 9, y + 12, 4, 16, hair[n]);
    c.Fill(x + 35, y + 12, 4, 16, hair[n]);
    // The mood follows the column, so the four faces below one another share an expression.
    const int mood = n % 4;  // 0 calm, 1 smiling, 2 surprised, 3 stern
    c.Fill(x + 17, y + 23, 3, mood == 2 ? 4 : 3, kBlack);
    c.Fill(x + 28, y + 23, 3, mood == 2 ? 4 : 3, kBlack);
    if (mood == 3) { c.Line(x + 16, y + 20, x + 20, y + 21, kBlack); c.Line(x + 32, y + 20, x + 28, y + 21, kBlack); }
    if (mood == 1) { c.Line(x + 19, y + 32, x + 24, y + 34, kDarkRed); c.Line(x + 24, y + 34, x + 29, y + 32, kDarkRed); }
    else if (mood == 2) c.Disc(x + 24, y + 33, 2, kDarkRed);
    else c.Fill(x + 20, y + 33, 8, 1, kDarkRed);
  }
  WritePicture(c, Folder(game, "FaceSet"), kFaceSheet);
}

// ---- Battle: backdrops, monsters, animations, battlers and weapons ------------------------

void WriteBackdrops(const std::string& game) {
  const std::string folder = Folder(game, "Backdrop");
  TCanvas meadow(320, 160);
  meadow.VerticalRamp(0, 0, 320, 80, kRampSky);
  meadow.VerticalRamp(0, 80, 320, 80, kRampGreen);
  // The bushes are centred at row 78, just above the line where sky and meadow meet, and hide part
  // of it.
  for (int i = 0; i < 6; ++i) meadow.Disc(30 + 55 * i, 78, 14, kDarkGreen);
  WritePicture(meadow, folder, kFieldBackdrop, PictureFormat::Bmp);
  TCanvas cave(320, 160);
  cave.VerticalRamp(0, 0, 320, 160, kRampCave);
  // Ten wedges stand 32 pixels apart. Each consists of 12 steps of 3 rows and widens from 1 to 23
  // pixels, which leaves a gap between neighbours.
  for (int i = 0; i < 10; ++i)
    for (int k = 0; k < 12; ++k) cave.Fill(16 + 32 * i - k, k * 3, 2 * k + 1, 3, kRampCave + 1);
  WritePicture(cave, folder, kCaveBackdrop);
}

// Slime and bat come from pixel maps, golem and drake from shapes. The canvas sizes are written
// here and not taken from the maps, so a larger map needs a larger canvas too.
void WriteMonsters(const std::string& game, const std::string& assets) {
  const std::string folder = Folder(game, "Monster");
  const TPixelMap slime = TPixelMap::Load(assets + "/pixmaps/slime.txt");
  TCanvas a(48, 36);
  slime.Draw(a, 0, 0, 3, kLightBlue, kBlue);
  WritePicture(a, folder, kMonsterPictures[0]);
  const TPixelMap bat = TPixelMap::Load(assets + "/pixmaps/bat.txt");
  TCanvas b(48, 27);
  bat.Draw(b, 0, 0, 3, kPurple, kPurple);
  WritePicture(b, folder, kMonsterPictures[1]);
  TCanvas golem(64, 80);
  golem.Fill(16, 4, 32, 28, kStone);
  golem.Fill(8, 32, 48, 32, kStoneDark);
  golem.Fill(0, 34, 10, 30, kStone);
  golem.Fill(54, 34, 10, 30, kStone);
  golem.Fill(12, 64, 14, 16, kStone);
  golem.Fill(38, 64, 14, 16, kStone);
  golem.Fill(22, 14, 6, 4, kLavaLight);
  golem.Fill(36, 14, 6, 4, kLavaLight);
  WritePicture(golem, folder, kMonsterPictures[2], PictureFormat::Xyz);
  TCanvas drake(120, 96);
  drake.Ellipse(60, 58, 38, 24, kDarkGreen);
  drake.Ellipse(96, 30, 16, 12, kDarkGreen);
  drake.Fill(84, 34, 8, 24, kDarkGreen);
  // Twenty lines from one shoulder point fan out to ends between (10, 4) and (29, 13) and together
  // form the wing.
  for (int i = 0; i < 20; ++i) drake.Line(40, 40, 10 + i, 4 + i / 2, kGreen);
  drake.Disc(100, 26, 2, kYellow);
  drake.Fill(34, 76, 10, 18, kDarkGreen);
  drake.Fill(72, 76, 10, 18, kDarkGreen);
  drake.Line(22, 60, 2, 80, kDarkGreen);
  WritePicture(drake, folder, kMonsterPictures[3]);
}

void WriteBattleAnimations(const std::string& game, bool older) {
  const std::string battle = Folder(game, "Battle");
  // 96-pixel cells, five to a row.
  TCanvas hit(480, 192);
  for (int n = 0; n < 10; ++n) {
    // The middle of the cell. Frame 7 is in column 2 of the second row, so its centre is (240,
    // 144).
    const int32_t x = (n % 5) * 96 + 48, y = (n / 5) * 96 + 48;
    // The rays grow from 6 to 42 pixels over the ten frames and stay inside the 48 that lie
    // between centre and cell edge.
    const int32_t r = 6 + 4 * n;
    for (int i = 0; i < 8; ++i) {
      const double a = i * 3.14159265 / 4;
      hit.Line(x, y, x + static_cast<int32_t>(r * std::cos(a)), y + static_cast<int32_t>(r * std::sin(a)),
               n < 5 ? kWhite : kYellow);
    }
  }
  WritePicture(hit, battle, kHitAnimation);
  TCanvas spark(480, 96);
  for (int n = 0; n < 5; ++n) {
    const int32_t x = n * 96 + 48;
    // The larger disc comes first, as it would hide the yellow core otherwise. Its radius grows
    // from 8 to 36 while its shade climbs the fire ramp by 3 per frame.
    spark.Disc(x, 48, 8 + 7 * n, static_cast<uint8_t>(kRampFire + 3 * n));
    spark.Disc(x, 48, 4 + 4 * n, kYellow);
  }
  WritePicture(spark, battle, kSparkAnimation);
  // The blast: 128-pixel cells in Battle2 for the newer edition, 96-pixel cells in Battle for the
  // older one.
  const int32_t cell = older ? 96 : 128;
  TCanvas blast(5 * cell, cell);
  for (int n = 0; n < 5; ++n) {
    const int32_t x = n * cell + cell / 2;
    // The rings are drawn from the largest inward, and the radius is scaled by the cell size. In
    // the last frame they measure 50, 35 and 20 pixels in 128-pixel cells, and 37, 26 and 15 in
    // 96-pixel ones.
    for (int ring = 0; ring < 3; ++ring)
      blast.Disc(x, cell / 2, (50 - ring * 15 - (4 - n) * 6) * cell / 128, static_cast<uint8_t>(kRampSky + 6 + ring * 4));
  }
  // Only the chosen side of the condition runs, so the Battle2 folder is not created for the older
  // edition.
  WritePicture(blast, older ? battle : Folder(game, "Battle2"), kBlastAnimation);
}

// One battler sheet: the twelve named poses, three 48 x 48 cells each, the figure facing left.
void WriteBattlers(const std::string& game, const std::string& assets) {
  const std::string folder = Folder(game, "BattleCharSet");
  const TPixelMap side = TPixelMap::Load(assets + "/pixmaps/person_right.txt");
  // The same colours as the first four heroes in WriteCharacterSheets. They are written out twice,
  // so a changed look has to be changed in both places.
  const TLook looks[4] = {{kRed, kDarkBlue, kHair}, {kPurple, kNavy, kGold},
                          {kGreen, kDarkBrown, kHairDark}, {kWhite, kLightBlue, kOrange}};
  for (int a = 0; a < 4; ++a) {
    TCanvas sheet(144, 12 * 48);
    for (int pose = 0; pose < 12; ++pose)
      for (int cell = 0; cell < 3; ++cell) {
        TCanvas figure(36, 48);
        // The map faces right, so it is mirrored here to face left. Three times 12 x 16 gives the
        // 36 x 48 canvas.
        side.Draw(figure, 0, 0, 3, looks[a].Clothes, looks[a].Trousers, true);
        figure.Recolour(0, 0, 36, 48, kHair, looks[a].Hair);
        const int32_t x = cell * 48, y = pose * 48;
        // 6 centres the 36-pixel figure in its 48-pixel cell; the cases below move it away from
        // there.
        int32_t dx = 6, dy = 0;
        switch (pose) {
          // The lunge steps left by 4 pixels per cell, with offsets 6, 2 and -2.
          case 1: case 2: dx = 6 - 4 * cell; break;                // lunge
          case 4: dy = 12; break;                                  // fallen
          case 5: dx = 10; break;                                  // pushed back
          case 7: dx = 8; break;                                   // guarding
          case 8: case 9: dy = cell == 1 ? 0 : 1; break;           // walking
          case 10: dy = cell == 1 ? -3 : 0; break;                 // cheering
          default: dy = cell == 1 ? 1 : 0; break;
        }
        // The fallen figure is turned by swapping its axes: column i becomes a row, halved so that
        // 36 columns lie in 18 rows from row 18 of the cell down. Clear pixels are skipped, so
        // they do not wipe out what the neighbouring column put in the same row.
        if (pose == 4) {
          // Lying: the figure turned on its side, drawn as rows to columns.
          for (int32_t j = 0; j < 48; ++j)
            for (int32_t i = 0; i < 36; ++i)
              if (const uint8_t p = figure.At(i, j)) sheet.Pixel(x + j, y + 12 + i / 2 + 6, p);
        } else {
          sheet.Blit(figure, 0, 0, 36, 48, x + dx, y + dy);
        }
        // The blade starts at the figure's hand, so it moves along with dx. Its tip drops from row
        // 14 through 20 to 26, which makes the stroke.
        if (pose == 1 || pose == 2) sheet.Line(x + dx + 2, y + 24, x + dx - 6 + 4 * cell, y + 14 + 6 * cell, kLightGrey);
        if (pose == 3 || pose == 11) sheet.Disc(x + 6, y + 20, 2 + cell, pose == 3 ? kCyan : kYellow);
        if (pose == 6) sheet.Disc(x + 24, y + 4, 2, kPurple);
      }
    WritePicture(sheet, folder, kBattlerSheets[a]);
  }
}

void WriteWeapons(const std::string& game) {
  // Rows: sword, staff, dagger, mace, arrow; three 64 x 64 cells each, swinging.
  TCanvas c(192, 320);
  for (int row = 0; row < 5; ++row)
    for (int cell = 0; cell < 3; ++cell) {
      const int32_t cx = cell * 64 + 32, cy = row * 64 + 32;
      // The angles are -1.2, -0.2 and 0.8 radians. As y grows downward, the weapon swings from
      // above to below. At length 24 the first tip lies 8 pixels right of and 22 above the grip.
      const double a = -1.2 + cell * 1.0;
      const int32_t len = row == 2 ? 14 : 24;
      const int32_t ex = cx + static_cast<int32_t>(len * std::cos(a)), ey = cy + static_cast<int32_t>(len * std::sin(a));
      const uint8_t colour = row == 1 ? kWood : row == 3 ? kDarkGrey : kLightGrey;
      // The arrow does not swing: its three cells are alike, and it skips the blade and grip drawn
      // below.
      if (row == 4) {
        c.Line(cx - 16, cy, cx + 16, cy, kWood);
        c.Line(cx + 16, cy, cx + 12, cy - 3, kLightGrey);
        c.Line(cx + 16, cy, cx + 12, cy + 3, kLightGrey);
        continue;
      }
      c.Line(cx, cy, ex, ey, colour);
      // A second line one pixel to the right makes the blade thicker.
      c.Line(cx + 1, cy, ex + 1, ey, colour);
      if (row == 1) c.Disc(ex, ey, 3, kCyan);
      if (row == 3) c.Disc(ex, ey, 4, kGrey);
      // The grip comes last so that it covers the place where the blade starts.
      c.Disc(cx, cy, 2, kBrown);
    }
  WritePicture(c, Folder(game, "BattleWeapon"), kWeaponSheet);
}

}  // namespace

// The one entry point to this code. An exception from a writer, such as a folder that cannot be
// created, stops the run and leaves the pictures written so far in place. Add a new writer inside
// the edition check below if the older edition has no use for its sheet.
void WritePictures(const std::string& game, const std::string& assets, const Edition& edition) {
  WriteSystem(game);
  WriteTitle(game);
  WriteGameOver(game);
  WritePanorama(game);
  WritePictureFolder(game);
  WriteChipSet(game);
  WriteCharacterSheets(game, assets);
  WriteFaces(game);
  WriteBackdrops(game);
  WriteMonsters(game, assets);
  WriteBattleAnimations(game, edition.IsOlder());
  if (!edition.IsOlder()) {
    // Only the newer edition draws gauges, screen frames and terrain layers, and only its
    // side-view battle draws battlers and their weapons.
    WriteSystem2(game);
    WriteFrames(game);
    WriteBattlers(game, assets);
    WriteWeapons(game);
  }
}

}  // namespace golvin::sample
