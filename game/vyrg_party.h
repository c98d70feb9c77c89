#pragma once
// The hero: the walker that carries the party over the map (save section 104). Each idle frame it
// reads the direction and decision keys, walks, touches and starts events, boards and leaves the
// vehicles, counts steps, applies terrain damage, rolls for encounters, opens the menu and keeps
// the view on itself, with the pan that event commands ask for.
#include <cstdint>
#include <string>

#include "game/vyrg_character.h"

namespace golvin {

class TVyrGroundItem;
class TVyrMapTreeItem;
struct TVyrgBattleSetup;

class TVyrgParty : public TVyrgCharacter {
 public:
  static constexpr int32_t kPanHomeX = 2304;  // 144 pixels
  static constexpr int32_t kPanHomeY = 1792;  // 112 pixels

  TVyrgParty();
  const TChunkTable& ChunkTable() const override;
  void SaveToStream(TWriteStream& stream) override;
  void LoadFromStream(TReadStream& stream) override;

  void RefreshGraphic();
  void ResetAnimation();

  bool CollidesWith(const TVyrgCharacter& other, bool tileBlocks) const override;
  bool CanPass(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
  void SetGraphic(const std::string& name, int32_t index) override;
  void SetPosition(int32_t map, int32_t x, int32_t y) override;
  void Draw(const TVyrgDrawContext& context) override;
  bool MoveInDirection(int32_t d) override;
  void AdvanceStep(int32_t n) override;
  void UpdateIdle() override;
  void Update() override;

  bool TriggerEventsHere(int32_t trigger, bool byKey);
  bool TriggerEventAhead(int32_t trigger, bool byKey);
  bool BoardOrLeaveVehicle();
  void LeaveVehicleAtOnce();
  bool CanLandAirship() const;
  bool UpdateAirshipAltitude();
  void UpdateEncounter();
  virtual void SetupEncounterBattle();

  void StartPan(int32_t direction, int32_t tiles, int32_t speed);
  void ReturnPan(int32_t speed);
  int32_t PanFramesLeft() const;
  void SetPanX(int32_t v) { PanX = PanTargetX = v; }
  void SetPanY(int32_t v) { PanY = PanTargetY = v; }

  bool Boarding = false;
  bool Riding = false;
  int32_t VehicleKind = 0;  // 0 none, 1 boat, 2 ship, 3 airship
  bool Leaving = false;
  int32_t WalkSpeed = 4;
  bool MenuCall = false;
  bool ViewFollows = true;
  int32_t PanX = kPanHomeX;
  int32_t PanY = kPanHomeY;
  int32_t PanTargetX = kPanHomeX;
  int32_t PanTargetY = kPanHomeY;
  int32_t PanSpeed = 16;
  int32_t EncounterSum = 0;
  bool EncounterDue = false;
  int32_t MapSaveCount = 0;
  int32_t DataSaveCount = 0;

 protected:
  void AfterClear() override;
  // The map tree's battle background for a map just entered.
  virtual void ApplyBattleBackground(int32_t mapId);
  // The older edition plays no footstep sounds.
  virtual bool PlaysFootsteps() const { return true; }
  // The troops a random encounter may meet here (the older edition filters them by terrain).
  virtual std::vector<int32_t> EncounterCandidates() const;
  // The battle set-up of a random encounter with the troop.
  virtual void FillEncounterSetup(TVyrgBattleSetup& setup, int32_t troopId) const;
  const TVyrGroundItem* GroundHere() const;

 private:
  // One axis of the pan: moves the pan toward its target and scrolls the map by the change.
  void MovePan(int32_t& pan, int32_t target, bool horizontal);
  bool EventWithPageAt(int32_t x, int32_t y, bool sameLayerOnly) const;
  bool StartEventsAt(int32_t x, int32_t y, int32_t trigger, bool byKey, bool sameLayer);
};

extern TVyrgParty* GameParty;

// Pan speed 1-6 in 1/16 pixel a frame (an index out of range takes the nearest entry).
int32_t PanSteps(int32_t speed);

}  // namespace golvin
