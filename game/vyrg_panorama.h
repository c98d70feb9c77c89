#pragma once
// The background picture behind the map's tiles: it loops (and may scroll by itself) or spreads its
// extra size over the map's scroll range. The global GamePanorama is the map's (save section 112,
// no chunks); the battle scene owns two more for a terrain's frame layers.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"
#include "media/nimbra_sheet.h"

namespace golvin {

class TNimbraBoard;

class TVyrgPanorama : public TCatalogBaseItem {
 public:
  TVyrgPanorama();
  const TChunkTable& ChunkTable() const override;
  // Reloads the picture that the live map's section set up.
  void LoadFromStream(TReadStream& stream) override;

  void Setup(const std::string& name, bool enabled, bool hLoop, bool vLoop, bool hAutoScroll,
             bool vAutoScroll, bool mapLoopsH, bool mapLoopsV, bool transparent, bool followsMap,
             int32_t hSpeed, int32_t vSpeed, int32_t mapWidth, int32_t mapHeight);
  void LoadPicture();
  // A battle frame layer from the "Frame" folder (no enabled test).
  void LoadFrame(const std::string& name);
  void SetOffsetX(int32_t v);
  void SetOffsetY(int32_t v);
  // The live map's scroll hooks, n in 1/16 pixel.
  void ScrollDown(int32_t n);
  void ScrollUp(int32_t n);
  void ScrollLeft(int32_t n);
  void ScrollRight(int32_t n);
  void Update();
  // The 16 x 16 cell for screen cell (x, y).
  void DrawTile(TNimbraBoard& board, int32_t x, int32_t y, int32_t shakeX, int32_t shakeY);
  void FollowMap();

  // The settings in use; the older edition reads them from the live map.
  virtual bool Enabled() const { return Enabled_; }
  virtual std::string PictureName() const { return Name_; }
  virtual bool HLoop() const { return HLoop_; }
  virtual bool VLoop() const { return VLoop_; }
  virtual bool HAutoScroll() const { return HAutoScroll_; }
  virtual bool VAutoScroll() const { return VAutoScroll_; }
  virtual bool MapLoopsH() const { return MapLoopsH_; }
  virtual bool MapLoopsV() const { return MapLoopsV_; }
  virtual bool FollowsMap() const { return FollowsMap_; }
  virtual int32_t HSpeed() const { return HSpeed_; }
  virtual int32_t VSpeed() const { return VSpeed_; }
  virtual int32_t MapWidth() const { return MapWidth_; }
  virtual int32_t MapHeight() const { return MapHeight_; }

  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  TNimbraSheet Sheet;
  int32_t PictureWidth = 0;
  int32_t PictureHeight = 0;

 protected:
  void AfterClear() override;
  // The horizontal offset FollowMap computed: kept as computed here, wrapped by the older edition.
  virtual void StoreFollowOffsetX(int32_t v) { OffsetX = v; }

 private:
  void LoadFrom(const std::string& folder, const std::string& name);

  std::string Name_;
  bool Enabled_ = false;
  bool HLoop_ = false, VLoop_ = false, HAutoScroll_ = false, VAutoScroll_ = false;
  bool MapLoopsH_ = false, MapLoopsV_ = false, FollowsMap_ = false;
  int32_t HSpeed_ = 0, VSpeed_ = 0, MapWidth_ = 0, MapHeight_ = 0;
};

extern TVyrgPanorama* GamePanorama;

}  // namespace golvin
