/*
 * Keeps the state of the screen-wide effects (tint, flash, shake, weather and one battle-style
 * animation), steps it once per Update and draws the weather and the animation onto a board.
 * Commands such as SetTint, Flash and Shake only store targets and frame counts; Update then moves
 * the current values towards them. The drawing methods read the result, adding the shake and
 * scroll offsets to positions and passing tint and flash to the weather sheets. One particle pool
 * serves rain, snow and sand, and the fog borrows two of its entries as scroll counters. After a
 * load, SetWeatherPalette and RebindAnimation must run, since palettes, fog opacities and the
 * bound animation record are not among the saved chunks.
 */
#include "game/vyrg_screen.h"

#include <algorithm>
#include <cstring>

#include "data/vyr_animation.h"
#include "game/saturate.h"
#include "game/shake_step.h"
#include "game/screen_links.h"
#include "media/positive_mod.h"
#include "platform/random.h"

namespace golvin {

TVyrgScreen* GameScreen = nullptr;

namespace {

// Null means that nothing is installed, and AnimationTargets then answers with the walkers.
TAnimationTargets* installedTargets = nullptr;

using T = TVyrgScreen;
constexpr TChunkDef kScreenChunks[] = {
    Int<&T::TintTargetRed>(1, 100),
    Int<&T::TintTargetGreen>(2, 100),
    Int<&T::TintTargetBlue>(3, 100),
    Int<&T::TintTargetSaturation>(4, 100),
    Double<&T::TintRed>(11, 100, 100),
    Double<&T::TintGreen>(12, 100, 100),
    Double<&T::TintBlue>(13, 100, 100),
    Double<&T::TintSaturation>(14, 100, 100),
    Int<&T::TintFrames>(15, 0),
    Int<&T::FlashMode>(20, 0).OnlyNewer(),
    Int<&T::FlashRed>(21, 0),
    Int<&T::FlashGreen>(22, 0),
    Int<&T::FlashBlue>(23, 0),
    Double<&T::FlashLevel>(24, 0, 0),
    Int<&T::FlashFrames>(25, 0),
    Int<&T::ShakeMode>(30, 0).OnlyNewer(),
    Int<&T::ShakePower>(31, 0),
    Int<&T::ShakeSpeed>(32, 0),
    Int<&T::ShakeX>(33, 0),
    Int<&T::ShakeY>(34, 0),
    Int<&T::ShakeFrames>(35, 0),
    Int<&T::WeatherOffsetX>(41, 0),
    Int<&T::WeatherOffsetY>(42, 0),
    Int<&T::AnimationId>(43, 0),
    Int<&T::AnimationTarget>(44, 0),
    Int<&T::AnimationCounter>(45, 0),
    Bool<&T::AnimationRunning>(46, false),
    Bool<&T::AnimationWholeScreen>(47, false),
    Int<&T::WeatherKind>(48, 0),
    Int<&T::WeatherStrength>(49, 0),
};

// One sheet holds both shapes: the rain streak in rows 0 to 23 and the 2 x 2 snowflake in rows 24
// and 25.
constexpr int32_t kDropWidth = 6, kDropHeight = 26;
constexpr Rect kDropRect{0, 0, 6, 24};
constexpr Rect kFlakeRect{0, 24, 2, 26};
constexpr int32_t kFogCell = 16;
// The 16 rows of the fog cell are followed by two rows that hold the sand grains.
constexpr int32_t kFogSheetHeight = 18;

struct Rgb {
  uint8_t R, G, B;
};
constexpr Rgb kFogPalette[3] = {{255, 255, 255}, {240, 240, 240}, {230, 230, 230}};
// The first three entries colour the fog cell, as kFogPalette does; the last four colour the
// grains, one for each grain column.
constexpr Rgb kSandPalette[7] = {{240, 240, 180}, {230, 230, 170}, {220, 220, 160}, {255, 255, 240},
                                 {255, 255, 32},  {255, 180, 32},  {255, 32, 32}};
// Opacities of the two fog layers by strength 0, 1, 2.
constexpr int32_t kFogOpacity1[3] = {32, 64, 96};
constexpr int32_t kFogOpacity2[3] = {64, 80, 160};

// Rain and snow are drawn 12 times, 320 x 160 apart, so that the particle field covers the
// screen at any scroll offset.
template <typename F>
void ForEachTile(F f) {
  // The copies start at x -320, 0 and 320 and at y -160, 0, 160 and 320.
  for (int32_t row = -1; row <= 2; ++row) {
    for (int32_t column = -1; column <= 1; ++column) f(column * 320, row * 160);
  }
}

// The particles a loop of strength walks: first to min(pool end, strength x per + base).
int32_t LastParticle(int32_t strength, int32_t per, int32_t base, int32_t last) {
  // With rain's 40 and 20, strength 0 gives 20 particles, 1 gives 60 and 2 gives 100, if the pool
  // is that large. The product is taken in 64 bits because a loaded strength is unchecked, and a
  // negative result becomes 0, which draws none.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{strength} * per + base, 0, last));
}

int32_t Opacity(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, 255)); }

// A counter that a save may hold at its limit steps on by wrapping instead of overflowing.
int32_t Increment(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) + 1); }

const TVyrAnimationItem& AnimationRecord(int32_t id) {
  if (DbAnimations == nullptr) RaiseMissingRecord(TextId::InvalidAnimation);
  return DbAnimations->ItemByID(id);
}

// Offsets from a save may lie anywhere; the result is always inside 0 .. modulus - 1.
int64_t PositiveMod64(int64_t value, int64_t modulus) {
  // The remainder keeps the sign of the value in C++: -5 by 16 leaves -5, which the next line
  // turns into 11.
  const int64_t m = value % modulus;
  return m < 0 ? m + modulus : m;
}

bool TargetExists(int32_t code) { return AnimationTargets()->Exists(code); }

}  // namespace

// Only the pointer is kept, so the targets must outlive their use here; installing null goes back
// to the walkers.
void SetAnimationTargets(TAnimationTargets* targets) { installedTargets = targets; }
TAnimationTargets* AnimationTargets() {
  return installedTargets != nullptr ? installedTargets : &WalkerAnimationTargets();
}

const TChunkTable& TVyrgScreen::ChunkTable() const {
  static const TChunkTable table(kScreenChunks);
  return table;
}

TVyrgScreen::TVyrgScreen() {
  DropSheet.SetSize(kDropWidth, kDropHeight);
  DropSheet.Transparent = true;
  // Four rows share a column, from column 5 at the top to column 0 at the bottom. That slant
  // matches the drift of rain, one pixel left for every four down.
  for (int32_t row = 0; row < 24; ++row) DropSheet.ScanLine(row)[5 - row / 4] = 1;
  for (int32_t row = 24; row < 26; ++row) DropSheet.ScanLine(row)[0] = DropSheet.ScanLine(row)[1] = 1;
  DropSheet.SetPaletteEntry(1, 255, 255, 255);
  DropSheet.UpdatePalette();

  FogSheet.SetSize(kFogCell, kFogSheetHeight);
  FogSheet.Transparent = false;
  for (int32_t y = 0; y < kFogCell; ++y) {
    // Random noise of the palette indices 1 to 3. These pixels are not changed afterwards, which
    // lets TileFog copy them once.
    for (int32_t x = 0; x < kFogCell; ++x) FogSheet.ScanLine(y)[x] = static_cast<uint8_t>(Random(3) + 1);
  }
  for (int32_t y = kFogCell; y < kFogSheetHeight; ++y) {
    // Columns 0 to 3 get the indices 4 to 7, so choosing a column when drawing chooses the grain's
    // colour.
    for (int32_t x = 0; x < 4; ++x) FogSheet.ScanLine(y)[x] = static_cast<uint8_t>(4 + x);
  }
  Clear();
}

void TVyrgScreen::AfterClear() {
  FogOpacity1 = 0;
  FogOpacity2 = 0;
  // Particles are counted from 1. The random lives stagger their deaths, so that the drops do not
  // all reappear together.
  for (int32_t i = 1; i <= kParticles; ++i) {
    TParticle& p = Particles[static_cast<size_t>(i)];
    p = TParticle{};
    p.Life = Random(40);
    p.X = Random(320);
    p.Y = Random(160);
  }
}

void TVyrgScreen::LoadFromStream(TReadStream& stream) {
  TCatalogBaseItem::LoadFromStream(stream);
  // The repeat copies are not saved: a load starts without them, whatever ran before it.
  FlashRepeatLevel = 0;
  FlashRepeatFrames = 0;
}

void TVyrgScreen::SetTint(int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t frames) {
  TintTargetRed = red;
  TintTargetGreen = green;
  TintTargetBlue = blue;
  TintTargetSaturation = saturation;
  TintFrames = frames;
  // Without a duration the current tint jumps at once, so a drawing before the next Update already
  // shows it.
  if (frames == 0) {
    TintRed = red;
    TintGreen = green;
    TintBlue = blue;
    TintSaturation = saturation;
  }
}

void TVyrgScreen::Flash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames, int32_t mode) {
  FlashRed = red;
  FlashGreen = green;
  FlashBlue = blue;
  FlashLevel = level;
  FlashFrames = frames;
  // These copies let a repeating flash start again after Update has faded the level and run down
  // the count.
  FlashRepeatLevel = level;
  FlashRepeatFrames = frames;
  FlashMode = mode;
}

void TVyrgScreen::StopFlash() {
  // The level itself is left alone: with no frames remaining, the next Update divides it by 1 and
  // takes it all away, and the stopped mode keeps it from starting again.
  FlashMode = kFlashStopped;
  FlashFrames = 0;
}

void TVyrgScreen::Shake(int32_t power, int32_t speed, int32_t frames, int32_t mode) {
  ShakePower = power;
  ShakeSpeed = speed;
  ShakeFrames = frames;
  ShakeMode = mode;
}

void TVyrgScreen::StopShake() {
  // The endless mode ends too; otherwise it would start again at once.
  ShakeFrames = 0;
  ShakeMode = 0;
}

int32_t TVyrgScreen::GetTintRed() const { return RoundOr(TintRed, 100); }
int32_t TVyrgScreen::GetTintGreen() const { return RoundOr(TintGreen, 100); }
int32_t TVyrgScreen::GetTintBlue() const { return RoundOr(TintBlue, 100); }
int32_t TVyrgScreen::GetTintSaturation() const { return RoundOr(TintSaturation, 100); }
int32_t TVyrgScreen::GetFlashLevel() const { return RoundOr(FlashLevel, 0); }

void TVyrgScreen::GetFlash(int32_t& red, int32_t& green, int32_t& blue, int32_t& level) const {
  // The fields may come from a save with any value, so the limits are applied on reading and the
  // stored values stay as they are.
  red = std::clamp(FlashRed, 0, 31);
  green = std::clamp(FlashGreen, 0, 31);
  blue = std::clamp(FlashBlue, 0, 31);
  level = std::clamp(GetFlashLevel(), 0, 32);
}

void TVyrgScreen::ApplyScreenColors(TNimbraSheet& sheet) const {
  int32_t r = 0, g = 0, b = 0, level = 0;
  GetFlash(r, g, b, level);
  auto tone = [](int32_t v) { return std::clamp(v, 0, 200); };
  sheet.ColorB.SetToneAndFlash(tone(GetTintRed()), tone(GetTintGreen()), tone(GetTintBlue()),
                               tone(GetTintSaturation()), r, g, b, level, true);
}

// For indexing the three-entry opacity tables only; the particle counts use the unclamped
// strength.
int32_t TVyrgScreen::StrengthIndex() const { return std::clamp(WeatherStrength, 0, 2); }

void TVyrgScreen::SetWeather(int32_t kind, int32_t strength) {
  WeatherKind = kind;
  WeatherStrength = strength;
  SetWeatherPalette();
}

// Run this whenever the kind or strength changes, and after a load. Rain and snow return early
// because their sheet has a fixed white palette and they use no fog opacity.
void TVyrgScreen::SetWeatherPalette() {
  if (WeatherKind == kFog) {
    for (int i = 0; i < 3; ++i) FogSheet.SetPaletteEntry(i + 1, kFogPalette[i].R, kFogPalette[i].G, kFogPalette[i].B);
  } else if (WeatherKind == kSandstorm) {
    for (int i = 0; i < 7; ++i) FogSheet.SetPaletteEntry(i + 1, kSandPalette[i].R, kSandPalette[i].G, kSandPalette[i].B);
  } else {
    return;
  }
  FogSheet.UpdatePalette();
  FogOpacity1 = kFogOpacity1[StrengthIndex()];
  FogOpacity2 = kFogOpacity2[StrengthIndex()];
}

void TVyrgScreen::ShowAnimation(int32_t animationId, bool mirrored, int32_t target, bool wholeScreen) {
  AnimationId = animationId;
  AnimationTarget = target;
  AnimationCounter = 0;
  AnimationGraphic.SetAnimation(&AnimationRecord(animationId), mirrored, false);
  if (!TargetExists(target)) RaiseMissingRecord(TextId::InvalidEvent);
  // Set only after the record and the target have been looked up, so a missing one does not start
  // the animation.
  AnimationRunning = true;
  AnimationWholeScreen = wholeScreen;
}

void TVyrgScreen::RebindAnimation() {
  if (!AnimationRunning) return;
  // The mirror flag is not saved, so a resumed animation is bound unmirrored.
  AnimationGraphic.SetAnimation(&AnimationRecord(AnimationId), false, false);
  // Unlike ShowAnimation, a target that is gone ends the animation quietly here, so that the load
  // can go on.
  if (!TargetExists(AnimationTarget)) AnimationRunning = false;
}

void TVyrgScreen::Update() {
  // Counts below 0 (from a save) count as 0.
  for (int32_t* frames : {&TintFrames, &FlashFrames, &ShakeFrames}) *frames = *frames > 0 ? *frames - 1 : 0;

  // The counts were lowered first, so the divisor is at least 1 and the last step lands on the
  // target. Going from 100 to 200 in 4 frames, the steps are 100/4, 75/3, 50/2 and 25/1: 125, 150,
  // 175, 200.
  TintRed += (TintTargetRed - TintRed) / (TintFrames + 1);
  TintGreen += (TintTargetGreen - TintGreen) / (TintFrames + 1);
  TintBlue += (TintTargetBlue - TintBlue) / (TintFrames + 1);
  TintSaturation += (TintTargetSaturation - TintSaturation) / (TintFrames + 1);

  // The same even fade towards 0: a level of 30 over 3 frames goes 20, 10, 0. A repeating flash is
  // refilled in the same Update, so its 0 is not shown.
  FlashLevel -= FlashLevel / (FlashFrames + 1);
  if (FlashFrames < 1 && FlashMode == kFlashRepeat) {
    FlashLevel = FlashRepeatLevel;
    FlashFrames = FlashRepeatFrames;
  }

  UpdateShake();
  // This must follow the flash fade above: the animation sets flashes of 0 frames, which the fade
  // would wipe out before they were drawn.
  UpdateAnimation();
  UpdateWeather();
}

void TVyrgScreen::UpdateShake() {
  if (ShakeFrames > 0) {
    ShakeX = ShakeStep(ShakeX, ShakeFrames, ShakePower, ShakeSpeed);
    ShakeY = 0;
  } else if (ShakeMode == kShakeEndless) {
    // Refilling the count makes the next Update take the first branch again, so the shake goes on
    // until StopShake clears the mode.
    ShakeFrames = kEndlessShakeFrames;  // the offset stays as it is this frame
  } else {
    ShakeX = 0;
    ShakeY = 0;
  }
}

void TVyrgScreen::UpdateAnimation() {
  if (!AnimationRunning) return;
  // A negative count from a save restarts at 0, and the saturating step keeps a count at the limit
  // from overflowing.
  AnimationCounter = AddSat(std::max(AnimationCounter, 0), 1);
  const TVyrAnimationItem* record = AnimationGraphic.AnimationRecord;
  // Each pattern lasts two counts, so 5 patterns run through count 9 and end at 10. Without a
  // record there are 0 patterns and the animation ends at once.
  const int64_t frames = record != nullptr ? record->PatternCount() : 0;
  // A target that went with a rebuilt map ends the animation.
  if (AnimationCounter >= 2 * frames || !TargetExists(AnimationTarget)) {
    AnimationRunning = false;
    return;
  }
  const int32_t k = AnimationCounter / 2;
  const TAnimationFlash screen = AnimationGraphic.GetScreenFlash(k);
  // This replaces any flash in progress, a repeating one included, on each Update while the
  // animation runs. With 0 frames it lasts until the next Update, which sets the next pattern's
  // flash or lets it vanish.
  Flash(screen.Red, screen.Green, screen.Blue, screen.Strength, 0, kFlashOnce);
  const TAnimationFlash target = AnimationGraphic.GetTargetFlash(k);
  AnimationTargets()->Flash(AnimationTarget, target.Red, target.Green, target.Blue, target.Strength, 0);
  // Of the two counts of a pattern only one is odd, so its sounds play once: pattern 0 at count 1,
  // pattern 1 at count 3.
  if (AnimationCounter % 2 == 1) AnimationGraphic.PlayFrameSounds(k);
}

// Rain and snow: a dead drop is born again with probability 1 / chance at a random place; a
// living one counts down and drifts.
template <typename Drift>
void TVyrgScreen::UpdateDrops(int32_t chance, int32_t life, Drift drift) {
  // The whole rain and snow pool moves whatever the strength; strength only limits how many
  // DrawRain shows, so a stronger rain reveals drops already in motion.
  for (int32_t i = 1; i <= kRainAndSnowParticles; ++i) {
    TParticle& p = Particles[static_cast<size_t>(i)];
    if (p.Life == 0) {
      if (Random(chance) != 0) continue;
      p.Life = life;
      p.X = Random(320);
      p.Y = Random(160);
    } else {
      --p.Life;
      drift(p);
    }
  }
}

void TVyrgScreen::UpdateWeather() {
  switch (WeatherKind) {
    case kRain:
      // A drop lives 12 updates and so travels 12 pixels left and 48 down.
      UpdateDrops(10, 12, [](TParticle& p) {
        --p.X;
        p.Y += 4;
      });
      break;
    case kSnow:
      // A flake moves 0 or 1 pixel left and 2 or 3 down per update, which is 60 to 90 down over
      // its 30 updates.
      UpdateDrops(20, 30, [](TParticle& p) {
        p.X -= Random(2);
        p.Y += Random(2) + 2;
      });
      break;
    case kSandstorm:
      for (int32_t i = kFirstSandParticle; i <= kParticles; ++i) {
        TParticle& p = Particles[static_cast<size_t>(i)];
        if (p.Life == 0) {
          if (Random(10) != 0) continue;
          // The cosine and the sine come from separate draws, so the two directions vary
          // independently. They set both the starting place and the acceleration, which drives a
          // grain further along the way it was thrown out from x 160, y 0.
          const double c = FastCos(static_cast<uint8_t>(Random(127) + 1));
          const double s = FastSin(static_cast<uint8_t>(Random(127) + 1));
          const int32_t d = Random(80) + 16;
          p.Life = 80;
          p.X = static_cast<int32_t>(d * c * 2) + 160;
          p.Y = static_cast<int32_t>(d * s);
          p.Value = 180;
          p.StepX = 0;
          p.StepY = 0;
          p.AccelX = c * 2;
          p.AccelY = s * 2;
        } else {
          --p.Life;
          // The speed grows by the acceleration on each update and keeps its fraction, while the
          // position moves by whole pixels: an acceleration of 0.6 gives speeds 0.6, 1.2 and 1.8
          // and moves of 0, 1 and 1.
          p.StepX += p.AccelX;
          p.StepY += p.AccelY;
          p.X += static_cast<int32_t>(p.StepX);
          p.Y += static_cast<int32_t>(p.StepY);
          // From 180 this passes 255 after 38 updates; Opacity caps it when the grain is drawn.
          p.Value += 2;
        }
      }
      break;
    default:
      break;  // fog has no particles; other kinds do nothing
  }
}

void TVyrgScreen::DrawWeather(TNimbraBoard& board) {
  switch (WeatherKind) {
    case kRain:
      DrawRain(board, kDropRect, 12, 5);
      break;
    case kSnow:
      DrawRain(board, kFlakeRect, 30, 7);
      break;
    case kFog:
      DrawFog(board);
      break;
    case kSandstorm: {
      // The fog goes first: it lies under the grains, and DrawFog also gives FogSheet the tint and
      // flash that the grains are drawn with.
      DrawFog(board);
      // Strength 0 ends at particle 127, 1 at 191 and 2 at 255, or at the pool's end if that comes
      // sooner.
      const int32_t last = LastParticle(WeatherStrength, 64, 127, kParticles);
      for (int32_t i = kFirstSandParticle; i <= last; ++i) {
        const TParticle& p = Particles[static_cast<size_t>(i)];
        FogSheet.Opacity = Opacity(p.Value);
        // A grain keeps its colour for good, as the column follows from its index.
        const int32_t column = i % 4;
        board.Draw(AddSat(p.X, ShakeX), AddSat(p.Y, ShakeY), FogSheet, Rect{column, kFogCell, column + 1, kFogCell + 2});
      }
      break;
    }
    default:
      break;
  }
}

void TVyrgScreen::DrawRain(TNimbraBoard& board, const Rect& source, int32_t maxLife, int32_t opacityStep) {
  ApplyScreenColors(DropSheet);
  const int32_t last = LastParticle(WeatherStrength, 40, 20, kRainAndSnowParticles);
  // The scroll offsets count sixteenths of a pixel, while the shake is in whole pixels.
  const int32_t baseX = AddSat(WeatherOffsetX / 16, ShakeX), baseY = AddSat(WeatherOffsetY / 16, ShakeY);
  for (int32_t i = 1; i <= last; ++i) {
    const TParticle& p = Particles[static_cast<size_t>(i)];
    // Besides dead particles this skips those with more life than this weather gives, such as a
    // fresh one with life 39 or a snowflake left over when rain begins; they appear once they have
    // counted down.
    if (p.Life < 1 || p.Life > maxLife) continue;
    // Drops fade as they age: rain of strength 2 starts at 12 x 7 = 84 and loses 7 per update,
    // snow of strength 0 starts at 30 x 7 = 210.
    DropSheet.Opacity = Opacity(int64_t{p.Life} * (int64_t{WeatherStrength} + opacityStep));
    const int32_t x = AddSat(baseX, p.X), y = AddSat(baseY, p.Y);
    ForEachTile([&](int32_t dx, int32_t dy) { board.Draw(AddSat(x, dx), AddSat(y, dy), DropSheet, source); });
  }
}

void TVyrgScreen::DrawFog(TNimbraBoard& board) {
  ApplyScreenColors(FogSheet);
  // The two layers' scroll counters live in particles 1 and 2; they advance with every drawing.
  int32_t& counter1 = Particles[1].X;
  int32_t& counter2 = Particles[2].X;
  counter1 = Increment(counter1);
  counter2 = Increment(counter2);
  // The first layer moves one pixel every 4 drawings and the second one every 8. Both wrap at 16,
  // the width of a cell, so the jump back from 15 to 0 does not show.
  const int32_t s1 = PositiveMod(counter1 / 4, 16);
  const int32_t s2 = PositiveMod(counter2 / 8, 16);
  // The table index moves on once in 32 drawings, which makes the second layer rise and sink
  // slowly.
  const int32_t wave = static_cast<int32_t>(SinTable[static_cast<size_t>(PositiveMod(counter1 / 32, 256))] * 8) - 4;
  // Each layer is a grid of 16 x 16 cells side by side, so it is drawn as one area of the cell
  // repeated: the first layer's rows 0 to 14 and columns -16 to 19, the second's rows -16 to 15
  // and columns 0 to 20.
  TileFog();
  FogTiles_.Opacity = Opacity(FogOpacity1);
  // The area starts 256 pixels left of the screen and is 576 wide, so it still reaches x 320 when
  // s1 is 0.
  board.Draw(AddSat(AddSat(ShakeX, s1), -16 * kFogCell), ShakeY, FogTiles_, Rect{0, 0, 36 * kFogCell, 15 * kFogCell});
  FogTiles_.Opacity = Opacity(FogOpacity2);
  // This layer slides left, against the first. It is 336 wide, so a shift of 15 still leaves 321
  // pixels to the right of x 0.
  board.Draw(AddSat(ShakeX, -s2), AddSat(AddSat(ShakeY, wave), -16 * kFogCell), FogTiles_,
             Rect{0, 0, 21 * kFogCell, 32 * kFogCell});
}

void TVyrgScreen::TileFog() {
  // The width serves as the mark that the tiles are built, so the pixels are copied once and only
  // the colours below are renewed for each drawing.
  if (FogTiles_.Width != 36 * kFogCell) {
    FogTiles_.SetSize(36 * kFogCell, 32 * kFogCell);
    for (int32_t y = 0; y < FogTiles_.Height; ++y) {
      const uint8_t* cell = FogSheet.ScanLine(y % kFogCell);
      for (int32_t x = 0; x < FogTiles_.Width; x += kFogCell) std::memcpy(FogTiles_.ScanLine(y) + x, cell, kFogCell);
    }
  }
  // The fog sheet's colours as they are now: its palette with the screen's tint and flash.
  FogTiles_.Palette = FogSheet.Palette;
  FogTiles_.ColorB.SetToneAndFlash(FogSheet.ColorB.ToneR, FogSheet.ColorB.ToneG, FogSheet.ColorB.ToneB,
                                   FogSheet.ColorB.Saturation, FogSheet.ColorB.FlashR, FogSheet.ColorB.FlashG,
                                   FogSheet.ColorB.FlashB, FogSheet.ColorB.FlashStrength, false);
  FogTiles_.UpdatePalette();
}

void TVyrgScreen::DrawAnimation(TNimbraBoard& board) {
  if (!AnimationRunning) return;
  const TVyrAnimationItem& record = AnimationRecord(AnimationId);
  const int32_t k = AnimationCounter / 2;
  const bool large = record.LargeCells;
  if (AnimationWholeScreen) {
    // A whole-screen animation moves with the same scroll offset as rain and snow.
    const int32_t x = AddSat(WeatherOffsetX / 16, ShakeX), y = AddSat(WeatherOffsetY / 16, ShakeY);
    ForEachTile([&](int32_t dx, int32_t dy) { AnimationGraphic.DrawFrame(board, AddSat(x, dx), AddSat(y, dy), k, large); });
  } else if (record.Scope == 1) {
    // The middle of a 320 x 240 screen, independent of the target and the scroll.
    AnimationGraphic.DrawFrame(board, AddSat(160, ShakeX), AddSat(120, ShakeY), k, large);
  } else if (TargetExists(AnimationTarget)) {
    const Point at = AnimationTargets()->ScreenPosition(AnimationTarget);
    // The height above the target's point: for a target at y 100 the frame is centred on 76 for
    // position 0, 88 for position 1 and 100 for others.
    const int32_t h = record.Position == 0 ? 24 : record.Position == 1 ? 12 : 0;
    AnimationGraphic.DrawFrame(board, AddSat(at.X, ShakeX), AddSat(AddSat(at.Y, ShakeY), -h), k, large);
  }
}

void TVyrgScreen::ScrollDown(int32_t n) {
  // Offsets wrap into 0 to kWeatherHeight - 1: from 10, scrolling down by 16 gives -6, stored as
  // kWeatherHeight - 6. The subtraction is done in 64 bits so that an extreme offset from a save
  // cannot overflow.
  WeatherOffsetY = static_cast<int32_t>(PositiveMod64(int64_t{WeatherOffsetY} - n, kWeatherHeight));
}
void TVyrgScreen::ScrollLeft(int32_t n) {
  // Scrolling left adds and scrolling right subtracts, because the offset moves the drawn weather
  // and not the view.
  WeatherOffsetX = static_cast<int32_t>(PositiveMod64(int64_t{WeatherOffsetX} + n, kWeatherWidth));
}
void TVyrgScreen::ScrollRight(int32_t n) {
  WeatherOffsetX = static_cast<int32_t>(PositiveMod64(int64_t{WeatherOffsetX} - n, kWeatherWidth));
}
void TVyrgScreen::ScrollUp(int32_t n) {
  WeatherOffsetY = static_cast<int32_t>(PositiveMod64(int64_t{WeatherOffsetY} + n, kWeatherHeight));
}

}  // namespace golvin
