#pragma once
// The 50 pictures that event scripts show over the field (save section 103). Each shows one image
// of the "Picture" folder centred on a screen point with magnification, transparency (top and
// bottom halves apart when the transparent colour is used), its own tone and one effect, rotation
// or a sideways wave; a move glides every value to a target over a number of frames.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"
#include "media/nimbra_board.h"
#include "media/nimbra_sheet.h"

namespace golvin {

class TVyrgPictureItem : public TCatalogItem {
 public:
  // Effects.
  static constexpr int32_t kNoEffect = 0;
  static constexpr int32_t kRotation = 1;
  static constexpr int32_t kWave = 2;
  static constexpr int32_t kWavePeriod = 32;
  static constexpr int32_t kWavePhaseStep = 8;

  explicit TVyrgPictureItem(int32_t id = 0);
  const TChunkTable& ChunkTable() const override;
  // The record, then its picture.
  void LoadFromStream(TReadStream& stream) override;

  // Raises the image loader's error for a picture that cannot be loaded.
  void LoadPicture();
  void Show(const std::string& file, double x, double y, bool followsMap, int32_t magnification,
            int32_t transparency, int32_t bottomTransparency, bool usesTransparentColor, int32_t red,
            int32_t green, int32_t blue, int32_t saturation, int32_t effect, int32_t effectPower);
  void Move(double x, double y, int32_t magnification, int32_t transparency, int32_t bottomTransparency,
            int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t effect,
            int32_t effectPower, int32_t frames);
  void Erase();
  void Update();
  void Draw(TNimbraBoard& board);
  // The map scrolled by n (1/16 pixel); only pictures that follow the map move.
  void ScrollDown(int32_t n);
  void ScrollLeft(int32_t n);
  void ScrollRight(int32_t n);
  void ScrollUp(int32_t n);

  // The byte of a rotation angle: rounded, then taken into 0..255 for any double.
  static uint8_t AngleByte(double angle);

  std::string FileName;
  double StartX = 0, StartY = 0;
  double X = 0, Y = 0;
  bool FollowsMap = false;
  double Magnification = 100;
  double Transparency = 0;
  double BottomTransparency = 0;
  bool UsesTransparentColor = false;
  double Red = 100, Green = 100, Blue = 100, Saturation = 100;
  int32_t Effect = kNoEffect;
  double EffectPower = 0;
  double TargetX = 0, TargetY = 0;
  int32_t TargetMagnification = 100;
  int32_t TargetTransparency = 0;
  int32_t TargetBottomTransparency = 0;
  int32_t TargetRed = 100, TargetGreen = 100, TargetBlue = 100, TargetSaturation = 100;
  int32_t TargetEffectPower = 0;
  int32_t Frames = 0;
  double Angle = 0;
  int32_t WavePhase = 0;

  // Not saved: the picture, or its top half, and the picture, or its bottom half.
  TNimbraSheet TopSheet;
  TNimbraSheet BottomSheet;

 private:
  void SetTargets(int32_t magnification, int32_t transparency, int32_t bottomTransparency, int32_t red,
                  int32_t green, int32_t blue, int32_t saturation);
  void Scroll(double dx, double dy);
  void DrawSheet(TNimbraBoard& board, TNimbraSheet& sheet, int32_t cx, int32_t cy);
};

class TVyrgPicture : public TCatalogOf<TVyrgPictureItem> {
 public:
  static constexpr int32_t kPictures = 50;

  TVyrgPicture();
  // Makes sure pictures 1 to 50 exist; those there are kept as they are.
  void Reset();
  // Raises EAssertionFailed outside 1 to 50.
  TVyrgPictureItem& ItemByID(int32_t id) const;
  void Update();
  void Draw(TNimbraBoard& board);
  void EraseAll();
  void ScrollDown(int32_t n);
  void ScrollLeft(int32_t n);
  void ScrollRight(int32_t n);
  void ScrollUp(int32_t n);
  // Entries with ids outside 1 to 50 are read past. A read that fails leaves 50 cleared pictures
  // before the error travels on.
  void LoadFromStream(TReadStream& stream) override;

 private:
  template <typename F>
  void ForEach(F f) {
    for (int32_t id = 1; id <= kPictures; ++id) f(ItemByID(id));
  }
};

extern TVyrgPicture* GamePictures;

}  // namespace golvin
