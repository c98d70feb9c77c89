#pragma once
// The live map: the running game's view of the loaded map file. It keeps the scroll position, the
// live events, the tile substitutions and the overrides of encounter steps, chip set and panorama,
// and answers the walkers' questions: which tile lies here, may a walker pass, who stands there.
// Save section 111.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/catalog_base.h"
#include "game/vyrg_event.h"

namespace golvin {

class TVyrChipSetItem;
class TVyrChipSetGraphic;
class TVyrCharSetGraphic;
class TVyrgCharacter;

// Told of every scroll that really moved the view, with the same amount in 1/16 pixel (the
// pictures that follow the map and the weather register here; the panorama is told directly).
class TMapScrollHook {
 public:
  virtual ~TMapScrollHook() = default;
  virtual void ScrollDown(int32_t n) = 0;
  virtual void ScrollUp(int32_t n) = 0;
  virtual void ScrollLeft(int32_t n) = 0;
  virtual void ScrollRight(int32_t n) = 0;
};

// IsPassable's directions: 0 down, 1 left, 2 right, 3 up, 4 any. The walkers count 0 up, 1 right,
// 2 down, 3 left; TVyrgCharacter::PassDirectionTo is the one place that turns a step into these.
inline constexpr int32_t kPassDown = 0, kPassLeft = 1, kPassRight = 2, kPassUp = 3, kPassAny = 4;

class TVyrgMap : public TCatalogBaseItem {
 public:
  static constexpr int32_t kSubstitutions = 144;

  TVyrgMap();
  const TChunkTable& ChunkTable() const override;
  void LoadFromStream(TReadStream& stream) override;

  // Scrolling.
  void SetScrollX(int32_t v);
  void SetScrollY(int32_t v);
  bool ScrollDown(int32_t n);
  bool ScrollUp(int32_t n);
  bool ScrollLeft(int32_t n);
  bool ScrollRight(int32_t n);
  void AddScrollHook(TMapScrollHook* hook);
  void RemoveScrollHook(TMapScrollHook* hook);

  // Map size and looping (of LoadedMap).
  int32_t GetWidth() const;
  int32_t GetHeight() const;
  bool LoopsHorizontally() const;
  bool LoopsVertically() const;
  bool IsValid(int32_t x, int32_t y) const;
  int32_t WrapX(int32_t x) const;
  int32_t WrapY(int32_t y) const;

  // Tiles.
  int32_t GetLowerTile(int32_t x, int32_t y) const;
  int32_t GetUpperTile(int32_t x, int32_t y) const;
  void SubstituteTile(int32_t layer, int32_t from, int32_t to);

  // Encounters, chip set, panorama.
  int32_t GetEncounterSteps() const;
  void SetEncounterSteps(int32_t n) { EncounterStepsOverride = n; }
  int32_t GetChipSetId() const;
  void SetChipSet(int32_t id);
  bool HasPanorama() const;
  std::string GetPanoramaName() const;
  bool GetPanoramaHLoop() const;
  bool GetPanoramaVLoop() const;
  bool GetPanoramaHAutoScroll() const;
  int32_t GetPanoramaHSpeed() const;
  bool GetPanoramaVAutoScroll() const;
  int32_t GetPanoramaVSpeed() const;
  void SetPanoramaHLoop(bool b) { PanoramaOverrideHLoop = b; }
  void SetPanoramaVLoop(bool b) { PanoramaOverrideVLoop = b; }
  void SetPanoramaHAutoScroll(bool b) { PanoramaOverrideHAutoScroll = b; }
  void SetPanoramaHSpeed(int32_t s) { PanoramaOverrideHSpeed = s; }
  void SetPanoramaVAutoScroll(bool b) { PanoramaOverrideVAutoScroll = b; }
  void SetPanoramaVSpeed(int32_t s) { PanoramaOverrideVSpeed = s; }
  virtual void SetPanorama(const std::string& name);
  TVyrChipSetGraphic& GetChipSetGraphic() const;
  TVyrCharSetGraphic& GetCharSetGraphic() const;

  // Walkers.
  int32_t GetCharacterCount() const;
  TVyrgCharacter* GetCharacter(int32_t i) const;
  int32_t GetEventIdAt(int32_t x, int32_t y) const;
  int32_t GetTileEventAt(int32_t x, int32_t y, int32_t excluded) const;
  bool IsPassable(int32_t x, int32_t y, int32_t d, int32_t excluded) const;
  // Lower and upper passage flags of the effective chip set (0 outside its ranges or without one).
  uint8_t LowerFlags(int32_t tile) const;
  uint8_t UpperFlags(int32_t tile) const;
  // Terrain of a lower tile on the effective chip set, 0 without one.
  int32_t TerrainOf(int32_t tile) const;

  virtual void LoadMap(bool reset);

  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  int32_t EncounterStepsOverride = -1;
  int32_t ChipSetOverride = 0;
  const TVyrChipSetItem* ChipSet = nullptr;
  TVyrgEvent Events;
  std::array<uint8_t, kSubstitutions> LowerTileMap{};
  std::array<uint8_t, kSubstitutions> UpperTileMap{};
  std::string PanoramaOverrideName;
  bool PanoramaOverrideHLoop = false;
  bool PanoramaOverrideVLoop = false;
  bool PanoramaOverrideHAutoScroll = false;
  int32_t PanoramaOverrideHSpeed = 0;
  bool PanoramaOverrideVAutoScroll = false;
  int32_t PanoramaOverrideVSpeed = 0;

 protected:
  void AfterClear() override;
  // Steps shared by both editions' LoadMap.
  void LoadMapFile(int32_t mapId);
  void PlaceViewOnHero();
  void TakeChipSet();
  void BuildEvents();
  // GamePanorama's picture loaded, its offsets set from the scroll, and made to follow the map.
  void ReloadPanorama() const;
  // GamePanorama set up with the effective settings (the name given).
  void SetupPanorama(const std::string& name) const;
  // The scroll through SetScrollX/Y; the panorama and the hooks are told when it changed.
  bool ScrollBy(int32_t dx, int32_t dy, int32_t n, int32_t direction);

 private:
  std::vector<TMapScrollHook*> hooks_;
};

extern TVyrgMap* GameMap;

}  // namespace golvin
