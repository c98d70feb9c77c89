/*
 * Keeps the background picture behind the map and cuts 16 x 16 cells out of it for drawing. Setup
 * only stores settings; LoadPicture then fills Sheet and the picture size, on which the offset
 * setters and DrawTile depend. Offsets count 32 units to a pixel while the map's scroll counts 16,
 * so a looping panorama moves at half the map's speed. On an axis where neither picture nor map
 * loops, FollowMap works the offset out from GameMap's scroll instead.
 */
#include "game/vyrg_panorama.h"

#include <algorithm>

#include "data/game_folder.h"
#include "game/vyrg_map.h"
#include "media/indexed_bitmap.h"
#include "media/nimbra_board.h"
#include "media/positive_mod.h"

namespace golvin {

TVyrgPanorama* GamePanorama = nullptr;

namespace {
// An array cannot have length 0, so it holds one dummy entry and the table below takes a span of
// none.
constexpr TChunkDef kNoChunks[] = {TChunkDef{}};

// Offsets wrap into the picture whatever a save or a long auto-scroll brings.
int32_t WrapOffset(int64_t v, int32_t pictureSize) {
  if (pictureSize <= 0) return 0;
  // A picture 320 pixels wide wraps at 320 * 32 = 10240, so -32 becomes 10208, one pixel before
  // the end.
  const int64_t m = static_cast<int64_t>(pictureSize) * 32;
  const int64_t r = v % m;
  return static_cast<int32_t>(r < 0 ? r + m : r);
}
}  // namespace

TVyrgPanorama::TVyrgPanorama() { Clear(); }

const TChunkTable& TVyrgPanorama::ChunkTable() const {
  static const TChunkTable table(std::span<const TChunkDef>(kNoChunks, 0));
  return table;
}

void TVyrgPanorama::AfterClear() {
  // With the sizes at 0, DrawTile draws nothing and the offset setters give 0 until a picture is
  // loaded.
  OffsetX = 0;
  OffsetY = 0;
  PictureWidth = 0;
  PictureHeight = 0;
}

void TVyrgPanorama::LoadFromStream(TReadStream& stream) {
  TCatalogBaseItem::LoadFromStream(stream);
  // The picture is found by the name and the enabled flag from Setup, which must have run before.
  LoadPicture();
}

void TVyrgPanorama::Setup(const std::string& name, bool enabled, bool hLoop, bool vLoop,
                          bool hAutoScroll, bool vAutoScroll, bool mapLoopsH, bool mapLoopsV,
                          bool transparent, bool followsMap, int32_t hSpeed, int32_t vSpeed,
                          int32_t mapWidth, int32_t mapHeight) {
  Name_ = name;
  Enabled_ = enabled;
  HLoop_ = hLoop;
  VLoop_ = vLoop;
  HAutoScroll_ = hAutoScroll;
  VAutoScroll_ = vAutoScroll;
  MapLoopsH_ = mapLoopsH;
  MapLoopsV_ = mapLoopsV;
  Sheet.Transparent = transparent;
  FollowsMap_ = followsMap;
  HSpeed_ = hSpeed;
  VSpeed_ = vSpeed;
  MapWidth_ = mapWidth;
  MapHeight_ = mapHeight;
}

void TVyrgPanorama::LoadFrom(const std::string& folder, const std::string& name) {
  IndexedBitmap bitmap;
  LoadImageFile(bitmap, FindAssetFile(name, folder, PictureExtensions));
  PictureWidth = bitmap.Width;
  PictureHeight = bitmap.Height;
  Sheet.SetSize(PictureWidth + 16, PictureHeight + 16);
  Sheet.LoadFromBitmap(bitmap);
  // The left strip again on the right, then the top strip (with it) below: any 16 x 16 cell that
  // starts inside the picture is then one copy.
  Sheet.Draw(PictureWidth, 0, Sheet, Rect{0, 0, 16, PictureHeight});
  Sheet.Draw(0, PictureHeight, Sheet, Rect{0, 0, PictureWidth + 16, 16});
}

void TVyrgPanorama::LoadPicture() {
  if (!Enabled()) {
    PictureWidth = 0;
    PictureHeight = 0;
    Sheet.SetSize(0, 0);
  } else if (!PictureName().empty()) {
    LoadFrom("Panorama", PictureName());
  } else {
    // Enabled without a name gives a cleared picture of one cell, with the same 16 pixel margin as
    // in LoadFrom, so DrawTile still has something to copy.
    PictureWidth = 16;
    PictureHeight = 16;
    Sheet.SetSize(32, 32);
    Sheet.Clear();
  }
  FollowMap();
}

// The enabled flag is not asked here, but DrawTile still draws nothing unless Setup switched it
// on.
void TVyrgPanorama::LoadFrame(const std::string& name) {
  LoadFrom("Frame", name);
  FollowMap();
}

void TVyrgPanorama::SetOffsetX(int32_t v) { OffsetX = WrapOffset(v, PictureWidth); }
void TVyrgPanorama::SetOffsetY(int32_t v) { OffsetY = WrapOffset(v, PictureHeight); }

// In the four scroll methods a looping axis adds up the steps, while the other case reads the
// scroll back from GameMap, which must already hold its new value. A step of 256, one tile of the
// map, moves a looping picture by 8 pixels.
void TVyrgPanorama::ScrollDown(int32_t n) {
  if (VLoop()) SetOffsetY(static_cast<int32_t>(static_cast<int64_t>(OffsetY) + n));
  else FollowMap();
}
void TVyrgPanorama::ScrollUp(int32_t n) {
  if (VLoop()) SetOffsetY(static_cast<int32_t>(static_cast<int64_t>(OffsetY) - n));
  else FollowMap();
}
void TVyrgPanorama::ScrollLeft(int32_t n) {
  if (HLoop()) SetOffsetX(static_cast<int32_t>(static_cast<int64_t>(OffsetX) - n));
  else FollowMap();
}
void TVyrgPanorama::ScrollRight(int32_t n) {
  if (HLoop()) SetOffsetX(static_cast<int32_t>(static_cast<int64_t>(OffsetX) + n));
  else FollowMap();
}

void TVyrgPanorama::Update() {
  // Speeds come from a map file or a script: s * s is taken in 64 bits and wrapped by the setter.
  if (HLoop() && HAutoScroll()) {
    // The step is the square of the speed, and its sign gives the direction: 3 takes 9 units off
    // the offset per call and -3 adds 9.
    const int64_t s = HSpeed();
    if (s < 0) SetOffsetX(WrapOffset(OffsetX + s * s, PictureWidth));
    else if (s > 0) SetOffsetX(WrapOffset(OffsetX - s * s, PictureWidth));
  }
  if (VLoop() && VAutoScroll()) {
    const int64_t s = VSpeed();
    if (s < 0) SetOffsetY(WrapOffset(OffsetY + s * s, PictureHeight));
    else if (s > 0) SetOffsetY(WrapOffset(OffsetY - s * s, PictureHeight));
  }
}

void TVyrgPanorama::DrawTile(TNimbraBoard& board, int32_t x, int32_t y, int32_t shakeX, int32_t shakeY) {
  if (!Enabled() || PictureWidth <= 0 || PictureHeight <= 0) return;
  // A non-negative remainder: offsets and shakes may make the sum negative.
  const int64_t sx = static_cast<int64_t>(OffsetX / 32) + PictureWidth + x - shakeX;
  const int64_t sy = static_cast<int64_t>(OffsetY / 32) + PictureHeight + y - shakeY;
  // With a picture 320 wide, an offset of 640 (20 pixels), x = 304 and no shake, the sum is 644
  // and the cell starts at column 4.
  const int32_t cx = static_cast<int32_t>(((sx % PictureWidth) + PictureWidth) % PictureWidth);
  const int32_t cy = static_cast<int32_t>(((sy % PictureHeight) + PictureHeight) % PictureHeight);
  // The cell reaches at most 15 pixels past the picture, which the copied strips cover.
  board.Draw(x, y, Sheet, Rect{cx, cy, cx + 16, cy + 16});
}

void TVyrgPanorama::FollowMap() {
  const int32_t scrollX = GameMap ? GameMap->ScrollX : 0;
  const int32_t scrollY = GameMap ? GameMap->ScrollY : 0;
  // If only the map loops, the offset stays as it is, since the scroll then jumps when it wraps.
  if (!HLoop() && !MapLoopsH()) {
    // Here a is the part of the map hidden beside the view and b that of the picture, in pixels.
    // For a map 30 tiles wide and a picture of 400, a = 160, b = 80 and c = 80; at the last
    // scroll, 2560, the offset is 80 * 2560 * 2 / 160 = 2560, or 80 pixels, so both right edges
    // meet. A map exactly 20 tiles wide gives a = 0, which must not be divided by.
    const int64_t a = (static_cast<int64_t>(MapWidth()) - 20) * 16;
    const int64_t b = std::max<int64_t>(0, static_cast<int64_t>(PictureWidth) - 320);
    const int64_t c = std::min(a, b);
    // The product in 64 bits; the value stays as computed (DrawTile folds it).
    StoreFollowOffsetX(a != 0 && FollowsMap() ? static_cast<int32_t>(c * scrollX * 2 / a) : 0);
  }
  if (!VLoop() && !MapLoopsV()) {
    const int64_t a = (static_cast<int64_t>(MapHeight()) - 15) * 16;
    const int64_t b = std::max<int64_t>(0, static_cast<int64_t>(PictureHeight) - 240);
    const int64_t c = std::min(a, b);
    // Unlike the horizontal value this one goes through the setter and is wrapped by the picture's
    // height.
    SetOffsetY(a != 0 && FollowsMap() ? static_cast<int32_t>(c * scrollY * 2 / a) : 0);
  }
}

}  // namespace golvin
