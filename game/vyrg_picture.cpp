/*
 * Loads, animates and draws the pictures. Show sets current values and targets alike, so a new
 * picture stands still, while Move mainly sets new targets and a frame count. Update then brings
 * the current values towards the targets, once per call, and Draw reads the current values, never
 * the targets. Each picture holds its image in two sheets, so that its halves can have different
 * opacities; LoadPicture has to rebuild them whenever FileName or UsesTransparentColor changes.
 * The catalog applies every call to ids 1 to 50 in turn and relies on all of them existing.
 */
#include "game/vyrg_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/game_folder.h"
#include "game/saturate.h"
#include "game/vyrg_screen.h"
#include "platform/exceptions.h"

namespace golvin {

TVyrgPicture* GamePictures = nullptr;

namespace {

using T = TVyrgPictureItem;
// Current values, targets and Frames are all saved, so a picture saved halfway through a move goes
// on from there after loading. The two sheets are not in the list and have to be rebuilt from
// FileName.
constexpr TChunkDef kPictureChunks[] = {
    Str<&T::FileName>(1),  // written even when empty
    Double<&T::StartX>(2, 0, 0),
    Double<&T::StartY>(3, 0, 0),
    Double<&T::X>(4, 0, 0),
    Double<&T::Y>(5, 0, 0),
    Bool<&T::FollowsMap>(6, false),
    Double<&T::Magnification>(7, 100, 100),
    Double<&T::Transparency>(8, 0, 0),
    Bool<&T::UsesTransparentColor>(9, false),
    Double<&T::Red>(11, 100, 100),
    Double<&T::Green>(12, 100, 100),
    Double<&T::Blue>(13, 100, 100),
    Double<&T::Saturation>(14, 100, 100),
    Int<&T::Effect>(15, 0),
    Double<&T::EffectPower>(16, 0, 0),
    Double<&T::BottomTransparency>(18, 0, 0).OnlyNewer(),
    Double<&T::TargetX>(31, 0, 0),
    Double<&T::TargetY>(32, 0, 0),
    Int<&T::TargetMagnification>(33, 100),
    Int<&T::TargetTransparency>(34, 0),
    Int<&T::TargetBottomTransparency>(35, 0).OnlyNewer(),
    Int<&T::TargetRed>(41, 100),
    Int<&T::TargetGreen>(42, 100),
    Int<&T::TargetBlue>(43, 100),
    Int<&T::TargetSaturation>(44, 100),
    Int<&T::TargetEffectPower>(46, 0),
    Int<&T::Frames>(51, 0),
    Double<&T::Angle>(52, 0, 0),
    Int<&T::WavePhase>(53, 0),
};

// One step of a glide: the value moves by 1/d of what is left.
void Glide(double& current, double target, int32_t d) { current += (target - current) / d; }

// Tone percents past 0..200 give the same colours as the ends and keep the sheet's sums small.
int32_t TonePercent(double v) { return std::clamp(RoundOr(v, 100), 0, 200); }

// Turns a transparency percent into an opacity: 0 gives 255, 40 gives 255 - 102 = 153 and 100
// gives 0. Percents outside 0 to 100 end at the nearer limit.
int32_t OpacityOf(double transparency) {
  return std::clamp(RoundOr(255 - transparency * 255 / 100, 255), 0, 255);
}

}  // namespace

const TChunkTable& TVyrgPictureItem::ChunkTable() const {
  static const TChunkTable table(kPictureChunks);
  return table;
}

// Clear is called here rather than left to the base constructor, because while that one runs a
// virtual call cannot yet reach this class's ChunkTable.
TVyrgPictureItem::TVyrgPictureItem(int32_t id) : TCatalogItem(id) {
  TopSheet.AutoSize = true;
  BottomSheet.AutoSize = true;
  Clear();
}

void TVyrgPictureItem::LoadFromStream(TReadStream& stream) {
  TCatalogItem::LoadFromStream(stream);
  // Has to follow the record, since it reads FileName and UsesTransparentColor.
  LoadPicture();
}

// Loads the same file into both sheets and, with a transparent colour, blanks the opposite half of
// each. Without one, both keep the whole image and Draw uses only TopSheet; BottomSheet is still
// needed then, because Draw and DrawSheet take the picture's size from it.
void TVyrgPictureItem::LoadPicture() {
  if (FileName.empty()) {
    // Nothing to show: no picture shown before may linger.
    TopSheet.FreeImage();
    BottomSheet.FreeImage();
    return;
  }
  const std::string path = FindAssetFile(FileName, "Picture", PictureExtensions);
  TopSheet.LoadFromFile(path, true);
  BottomSheet.LoadFromFile(path, true);
  TopSheet.Transparent = UsesTransparentColor;
  BottomSheet.Transparent = UsesTransparentColor;
  if (!UsesTransparentColor) return;
  // At an odd height the middle row goes to the bottom half: with h = 5, half is 2, so BottomSheet
  // loses rows 0 and 1 and TopSheet rows 2 to 4. Each row thus stays in exactly one sheet and none
  // is blended twice.
  const int32_t w = TopSheet.Width, h = TopSheet.Height, half = h / 2;
  for (int32_t y = 0; y < half; ++y) std::memset(BottomSheet.ScanLine(y), 0, static_cast<size_t>(w));
  for (int32_t y = half; y < h; ++y) std::memset(TopSheet.ScanLine(y), 0, static_cast<size_t>(w));
}

void TVyrgPictureItem::Show(const std::string& file, double x, double y, bool followsMap, int32_t magnification,
                            int32_t transparency, int32_t bottomTransparency, bool usesTransparentColor,
                            int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t effect,
                            int32_t effectPower) {
  FileName = file;
  StartX = X = x;
  StartY = Y = y;
  FollowsMap = followsMap;
  Magnification = magnification;
  Transparency = transparency;
  BottomTransparency = bottomTransparency;
  UsesTransparentColor = usesTransparentColor;
  Red = red;
  Green = green;
  Blue = blue;
  Saturation = saturation;
  Effect = effect;
  // A power left behind without an effect would be taken by Update for a rotation running out: at
  // power 8, a later Move over 40 frames would start the picture turning, because 256 / 8 = 32 is
  // below the frames left.
  EffectPower = effect == kNoEffect ? 0 : effectPower;
  TargetX = X;
  TargetY = Y;
  SetTargets(magnification, transparency, bottomTransparency, red, green, blue, saturation);
  TargetEffectPower = effect == kNoEffect ? 0 : effectPower;
  Frames = 0;
  Angle = 0;
  WavePhase = 0;
  // Comes last because it reads the fields set above. If loading raises an error, they already
  // hold the new values.
  LoadPicture();
}

void TVyrgPictureItem::Move(double x, double y, int32_t magnification, int32_t transparency,
                            int32_t bottomTransparency, int32_t red, int32_t green, int32_t blue,
                            int32_t saturation, int32_t effect, int32_t effectPower, int32_t frames) {
  if (FollowsMap) {
    // What an unfinished move had left is added to the new target.
    StartX = X;
    StartY = Y;
    // With X at 100, TargetX at 120 and x given as 200, the new target is 220.
    TargetX = x + (TargetX - X);
    TargetY = y + (TargetY - Y);
  } else {
    TargetX = x;
    TargetY = y;
  }
  SetTargets(magnification, transparency, bottomTransparency, red, green, blue, saturation);
  // The same effect again changes only the target, so Update glides from the present power to the
  // new one.
  if (effect == Effect && effect != kNoEffect) {
    TargetEffectPower = effectPower;
  } else if (Effect == kWave && effect == kNoEffect) {
    TargetEffectPower = 0;  // the wave calms down and stays a wave
  } else if (Effect == kRotation && effect == kNoEffect) {
    Effect = kNoEffect;  // the rotation finishes its turn (Update)
  } else if (effect != kNoEffect) {
    // A different effect starts at full power at once, without a glide. Angle and WavePhase keep
    // their values.
    Effect = effect;
    EffectPower = effectPower;
    TargetEffectPower = effectPower;
  }
  // Update counts down before it glides, so with 10 frames the targets are reached on the tenth
  // Update; with 0 the next Update jumps straight to them.
  Frames = frames;
}

// Position and effect power are not set here, because Show and Move each have their own rules for
// them.
void TVyrgPictureItem::SetTargets(int32_t magnification, int32_t transparency, int32_t bottomTransparency,
                                  int32_t red, int32_t green, int32_t blue, int32_t saturation) {
  TargetMagnification = magnification;
  TargetTransparency = transparency;
  TargetBottomTransparency = bottomTransparency;
  TargetRed = red;
  TargetGreen = green;
  TargetBlue = blue;
  TargetSaturation = saturation;
}

// The other values stay until the next Show, which sets them all anew. With FileName empty, a
// saved and reloaded picture stays erased too.
void TVyrgPictureItem::Erase() {
  FileName.clear();
  TopSheet.FreeImage();
  BottomSheet.FreeImage();
}

void TVyrgPictureItem::Update() {
  // A negative count (from a save) counts as 0.
  Frames = Frames > 0 ? Frames - 1 : 0;
  // The steps left, this one included. Dividing what remains by it gives even steps: from 0 to 100
  // over 4 frames d is 4, 3, 2, 1 and the value 25, 50, 75, 100.
  const int32_t d = Frames + 1;
  Glide(X, TargetX, d);
  Glide(Y, TargetY, d);
  Glide(Magnification, TargetMagnification, d);
  Glide(Transparency, TargetTransparency, d);
  Glide(BottomTransparency, TargetBottomTransparency, d);
  Glide(Red, TargetRed, d);
  Glide(Green, TargetGreen, d);
  Glide(Blue, TargetBlue, d);
  Glide(Saturation, TargetSaturation, d);
  switch (Effect) {
    case kNoEffect: {
      // A power below 1 truncates to 0 and ends the run-out here, which also keeps the division
      // below from dividing by 0.
      const int32_t p = TruncOr(EffectPower, 0);
      if (p <= 0) break;
      // A rotation switched off goes on at its speed until it is back at angle 0.
      const int32_t r = 256 / p;
      // r is about the number of updates in a full turn. While more frames than that remain, the
      // picture turns freely; after that it finishes the current turn. At power 16 and angle 250
      // with no frames left, 266 passes 256, Angle becomes 0 and the next Update leaves it there.
      if (r < Frames || Angle > 0) {
        Angle -= std::trunc(Angle / 256) * 256;
        Angle += EffectPower;
        if (r >= Frames && Angle >= 256) Angle = 0;
      }
      break;
    }
    case kRotation:
      Glide(EffectPower, TargetEffectPower, d);
      // Angle is not wrapped here and may grow past 256; AngleByte wraps it for drawing.
      Angle += EffectPower;
      break;
    case kWave:
      Glide(EffectPower, TargetEffectPower, d);
      // Added as unsigned, because a signed phase near its maximum would overflow. Draw uses only
      // the low byte, so the phase repeats after 256 / 8 = 32 updates.
      WavePhase = static_cast<int32_t>(static_cast<uint32_t>(WavePhase) + kWavePhaseStep);
      break;
    default:
      break;
  }
}

// 255.6 rounds to 256 and gives 0. fmod keeps the sign, so -10 needs 256 added and gives 246.
uint8_t TVyrgPictureItem::AngleByte(double angle) {
  if (!std::isfinite(angle)) return 0;
  // Doubles this large are whole numbers already, and fmod is exact for every double.
  double m = std::fmod(std::nearbyint(angle), 256.0);
  if (m < 0) m += 256;
  return static_cast<uint8_t>(m);
}

void TVyrgPictureItem::Draw(TNimbraBoard& board) {
  if (BottomSheet.Width == 0 || BottomSheet.Height == 0) return;
  int32_t flashRed = 0, flashGreen = 0, flashBlue = 0, flashLevel = 0, shakeX = 0, shakeY = 0;
  if (GameScreen != nullptr) {
    // The screen's flash reaches pictures; its tint does not.
    GameScreen->GetFlash(flashRed, flashGreen, flashBlue, flashLevel);
    shakeX = GameScreen->ShakeX;
    shakeY = GameScreen->ShakeY;
  }
  for (TNimbraSheet* sheet : {&TopSheet, &BottomSheet}) {
    sheet->ColorA.SetToneAndFlash(TonePercent(Red), TonePercent(Green), TonePercent(Blue), TonePercent(Saturation),
                                  flashRed, flashGreen, flashBlue, flashLevel, true);
  }
  TopSheet.Opacity = OpacityOf(Transparency);
  BottomSheet.Opacity = OpacityOf(BottomTransparency);
  // The shake is added with saturation, so an extreme position cannot overflow.
  const int32_t cx = AddSat(RoundOr(X, 0), shakeX), cy = AddSat(RoundOr(Y, 0), shakeY);
  DrawSheet(board, TopSheet, cx, cy);
  // Both sheets share one centre, so the halves meet. Without the transparent colour BottomSheet
  // holds the whole image and would paint it a second time.
  if (UsesTransparentColor) DrawSheet(board, BottomSheet, cx, cy);
}

void TVyrgPictureItem::DrawSheet(TNimbraBoard& board, TNimbraSheet& sheet, int32_t cx, int32_t cy) {
  const int32_t halfW = BottomSheet.Width / 2, halfH = BottomSheet.Height / 2;
  // Magnification is a double, so 150 gives 1.5 and a glide's fractions are kept.
  const double zoom = Magnification / 100;
  const uint8_t angle = AngleByte(Angle);
  const Rect source = sheet.BoundsRect();
  switch (Effect) {
    case kNoEffect:
      if (angle == 0) {
        board.DrawZoomed(cx, cy, sheet, source, halfW, halfH, zoom);
      } else {
        board.DrawRotated(cx, cy, sheet, source, halfW, halfH, angle, zoom);
      }
      break;
    case kRotation:
      board.DrawRotated(cx, cy, sheet, source, halfW, halfH, angle, zoom);
      break;
    case kWave:
      board.DrawWaver(cx, cy, sheet, source, halfW, halfH, RoundOr(EffectPower * 4, 0), kWavePeriod,
                      static_cast<uint8_t>(WavePhase & 0xFF), zoom);
      break;
    default:
      break;
  }
}

// Start, current and target values shift together, so the distance left in a move, and with it the
// glide's speed, stays the same.
void TVyrgPictureItem::Scroll(double dx, double dy) {
  if (!FollowsMap) return;
  StartX += dx;
  X += dx;
  TargetX += dx;
  StartY += dy;
  Y += dy;
  TargetY += dy;
}

// The picture moves against the scroll. Dividing by 16.0 keeps parts of a pixel: n = 8 moves it by
// half a pixel.
void TVyrgPictureItem::ScrollDown(int32_t n) { Scroll(0, -n / 16.0); }
void TVyrgPictureItem::ScrollUp(int32_t n) { Scroll(0, n / 16.0); }
void TVyrgPictureItem::ScrollRight(int32_t n) { Scroll(-n / 16.0, 0); }
void TVyrgPictureItem::ScrollLeft(int32_t n) { Scroll(n / 16.0, 0); }

// --- the 50 pictures ---

TVyrgPicture::TVyrgPicture() { Reset(); }

void TVyrgPicture::Reset() {
  for (int32_t id = 1; id <= kPictures; ++id) FindOrCreate(id);
}

TVyrgPictureItem& TVyrgPicture::ItemByID(int32_t id) const {
  TVyrgPictureItem* item = id >= 1 && id <= kPictures ? FindByID(id) : nullptr;
  if (item == nullptr) throw EAssertionFailed("Assertion failed: picture " + std::to_string(id));
  return *item;
}

void TVyrgPicture::Update() {
  ForEach([](TVyrgPictureItem& p) { p.Update(); });
}
// Drawn in ascending id order, so a higher id lies over a lower one.
void TVyrgPicture::Draw(TNimbraBoard& board) {
  ForEach([&](TVyrgPictureItem& p) { p.Draw(board); });
}
void TVyrgPicture::EraseAll() {
  ForEach([](TVyrgPictureItem& p) { p.Erase(); });
}
void TVyrgPicture::ScrollDown(int32_t n) {
  ForEach([&](TVyrgPictureItem& p) { p.ScrollDown(n); });
}
void TVyrgPicture::ScrollLeft(int32_t n) {
  ForEach([&](TVyrgPictureItem& p) { p.ScrollLeft(n); });
}
void TVyrgPicture::ScrollRight(int32_t n) {
  ForEach([&](TVyrgPictureItem& p) { p.ScrollRight(n); });
}
void TVyrgPicture::ScrollUp(int32_t n) {
  ForEach([&](TVyrgPictureItem& p) { p.ScrollUp(n); });
}

void TVyrgPicture::LoadFromStream(TReadStream& stream) {
  // Clearing first keeps a picture missing from the stream from surviving the load.
  Clear();
  Reset();
  try {
    for (uint32_t count = ReadVarInt(stream); count > 0; --count) {
      const int32_t id = static_cast<int32_t>(ReadVarInt(stream));
      if (id >= 1 && id <= kPictures) {
        ItemByID(id).LoadFromStream(stream);
      } else {
        // Read past as a record only: its picture is never loaded.
        TVyrgPictureItem skipped(id);
        skipped.TCatalogItem::LoadFromStream(stream);
      }
    }
  } catch (...) {
    Clear();
    Reset();
    throw;
  }
}

}  // namespace golvin
