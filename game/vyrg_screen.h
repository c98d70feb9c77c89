#pragma once
// The effects laid over the field (save section 102): the tint that glides to a target, the flash
// whose strength decays (and may repeat), the sideways shake, the weather with its particles, and
// the map animation, a battle animation played on a walker, at the screen centre or tiled over
// the whole screen.
#include <array>
#include <cstdint>

#include "data/catalog_base.h"
#include "media/nimbra_board.h"
#include "media/nimbra_sheet.h"
#include "media/vyr_animation_graphic.h"

namespace golvin {

// The walkers a map animation plays on, found by their reference code whenever they are needed
// (10001 the hero, 10002 to 10004 the vehicles, else a live map event): the screen never holds a
// walker, so a map rebuilt under a running animation cannot leave it on a freed one.
class TAnimationTargets {
 public:
  virtual ~TAnimationTargets() = default;
  virtual bool Exists(int32_t code) const = 0;
  // The walker's screen position (its ScreenX, ScreenY).
  virtual Point ScreenPosition(int32_t code) const = 0;
  // A flash of the given colour and strength lasting frames.
  virtual void Flash(int32_t code, int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames) = 0;
};

// Installs other targets (not owned; tests); null restores the walkers of the live map.
void SetAnimationTargets(TAnimationTargets* targets);
// Never null.
TAnimationTargets* AnimationTargets();

class TVyrgScreen : public TCatalogBaseItem {
 public:
  // Flash modes.
  static constexpr int32_t kFlashOnce = 0;
  static constexpr int32_t kFlashRepeat = 1;
  static constexpr int32_t kFlashStopped = 2;
  static constexpr int32_t kShakeEndless = 2;
  static constexpr int32_t kEndlessShakeFrames = 65535;
  // Weather kinds.
  static constexpr int32_t kNoWeather = 0;
  static constexpr int32_t kRain = 1;
  static constexpr int32_t kSnow = 2;
  static constexpr int32_t kFog = 3;
  static constexpr int32_t kSandstorm = 4;
  static constexpr int32_t kParticles = 255;
  static constexpr int32_t kRainAndSnowParticles = 100;
  static constexpr int32_t kFirstSandParticle = 3;
  // The weather offsets wrap at these (1/16 pixel): twice the particle field of 320 x 160.
  static constexpr int32_t kWeatherWidth = 5120;
  static constexpr int32_t kWeatherHeight = 2560;

  struct TParticle {
    int32_t Life = 0;
    int32_t X = 0, Y = 0;
    int32_t Value = 0;  // the sandstorm's opacity
    double StepX = 0, StepY = 0;
    double AccelX = 0, AccelY = 0;
  };

  TVyrgScreen();
  const TChunkTable& ChunkTable() const override;
  // Every saved field, and fresh random particles.
  void LoadFromStream(TReadStream& stream) override;

  void SetTint(int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t frames);
  void Flash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames, int32_t mode);
  void StopFlash();
  void Shake(int32_t power, int32_t speed, int32_t frames, int32_t mode);
  void StopShake();
  int32_t GetTintRed() const;
  int32_t GetTintGreen() const;
  int32_t GetTintBlue() const;
  int32_t GetTintSaturation() const;
  int32_t GetFlashLevel() const;
  void SetWeather(int32_t kind, int32_t strength);
  void SetWeatherPalette();
  // Raises the battle-animation section's error for a missing animation and the invalid-event
  // error for a target without a walker.
  void ShowAnimation(int32_t animationId, bool mirrored, int32_t target, bool wholeScreen);
  // After a load: the running animation's graphic again (not mirrored); a target that is gone
  // stops it.
  void RebindAnimation();

  void Update();
  void UpdateWeather();
  void DrawWeather(TNimbraBoard& board);
  void DrawAnimation(TNimbraBoard& board);

  // The map scrolled by n (1/16 pixel).
  void ScrollDown(int32_t n);
  void ScrollLeft(int32_t n);
  void ScrollRight(int32_t n);
  void ScrollUp(int32_t n);

  // The screen's tint (colour control B) and flash on a sheet drawn on the map.
  void ApplyScreenColors(TNimbraSheet& sheet) const;
  // The flash colour in 0..31 and the rounded level, as sheets take them.
  void GetFlash(int32_t& red, int32_t& green, int32_t& blue, int32_t& level) const;

  // Saved.
  int32_t TintTargetRed = 100, TintTargetGreen = 100, TintTargetBlue = 100, TintTargetSaturation = 100;
  double TintRed = 100, TintGreen = 100, TintBlue = 100, TintSaturation = 100;
  int32_t TintFrames = 0;
  int32_t FlashMode = kFlashOnce;
  int32_t FlashRed = 0, FlashGreen = 0, FlashBlue = 0;
  double FlashLevel = 0;
  int32_t FlashFrames = 0;
  int32_t ShakeMode = 0;
  int32_t ShakePower = 0;
  int32_t ShakeSpeed = 0;
  int32_t ShakeX = 0;
  int32_t ShakeY = 0;
  int32_t ShakeFrames = 0;
  int32_t WeatherOffsetX = 0;
  int32_t WeatherOffsetY = 0;
  int32_t AnimationId = 0;
  int32_t AnimationTarget = 0;
  int32_t AnimationCounter = 0;
  bool AnimationRunning = false;
  bool AnimationWholeScreen = false;
  int32_t WeatherKind = kNoWeather;
  int32_t WeatherStrength = 0;

  // Not saved.
  double FlashRepeatLevel = 0;
  int32_t FlashRepeatFrames = 0;
  TVyrAnimationGraphic AnimationGraphic;
  TNimbraSheet DropSheet;
  TNimbraSheet FogSheet;
  int32_t FogOpacity1 = 0;
  int32_t FogOpacity2 = 0;
  // Index 0 unused: particles are numbered 1 to 255.
  std::array<TParticle, kParticles + 1> Particles{};

 protected:
  // The particles get their random life and place, in that order per particle.
  void AfterClear() override;

 private:
  void UpdateShake();
  void UpdateAnimation();
  template <typename Drift>
  void UpdateDrops(int32_t chance, int32_t life, Drift drift);
  void DrawRain(TNimbraBoard& board, const Rect& source, int32_t maxLife, int32_t opacityStep);
  void DrawFog(TNimbraBoard& board);
  // FogTiles_ filled from the fog sheet's cell with the fog sheet's colours.
  void TileFog();
  // The strength as a table index (0..2).
  int32_t StrengthIndex() const;

  // The fog sheet's 16 x 16 cell repeated over the largest area a layer covers.
  TNimbraSheet FogTiles_;
};

extern TVyrgScreen* GameScreen;

}  // namespace golvin
