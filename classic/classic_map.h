#pragma once
// The older edition's live map, panorama, map events and hero: the panorama keeps no settings of
// its own and reads the live map's at each use, the map loads without a random dungeon and sets
// the panorama up its own way, event pages know fewer conditions and leave MapID at 0, and the
// hero plays no footstep sounds, inherits only the battle background's name and meets only the
// troops of the terrain under it.
#include "game/vyrg_event.h"
#include "game/vyrg_map.h"
#include "game/vyrg_panorama.h"
#include "game/vyrg_party.h"

namespace golvin {

class TVyrgClassicPanorama : public TVyrgPanorama {
 public:
  bool Enabled() const override;
  std::string PictureName() const override;
  bool HLoop() const override;
  bool VLoop() const override;
  bool HAutoScroll() const override;
  bool VAutoScroll() const override;
  bool MapLoopsH() const override;
  bool MapLoopsV() const override;
  bool FollowsMap() const override { return true; }
  int32_t HSpeed() const override;
  int32_t VSpeed() const override;
  int32_t MapWidth() const override;
  int32_t MapHeight() const override;

 protected:
  void StoreFollowOffsetX(int32_t v) override { SetOffsetX(v); }
};

class TVyrgClassicMap : public TVyrgMap {
 public:
  void LoadFromStream(TReadStream& stream) override;
  void LoadMap(bool reset) override;
  void SetPanorama(const std::string& name) override;
};

class TVyrgClassicEventItem : public TVyrgEventItem {
 public:
  explicit TVyrgClassicEventItem(int32_t id = 0) : TVyrgEventItem(id, TClearLater{}) { Clear(); }

 protected:
  bool ConditionHolds(const TVyrEventCondition& condition) const override;
  void TakeMapID() override {}
};

class TVyrgClassicParty : public TVyrgParty {
 protected:
  void ApplyBattleBackground(int32_t mapId) override;
  bool PlaysFootsteps() const override { return false; }
  std::vector<int32_t> EncounterCandidates() const override;
  void FillEncounterSetup(TVyrgBattleSetup& setup, int32_t troopId) const override;
};

// Makes the older edition create these classes (the older program calls it once at start).
void RegisterClassicMapClasses();

}  // namespace golvin
