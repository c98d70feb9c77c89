#pragma once
// The three vehicles: the boat (GameBoat, save section 105), the ship (GameShip, 106) and the
// airship (GameAirship, 107). A vehicle stands parked on its map, follows the hero while ridden,
// passes over terrain by its own rules, and the airship climbs, flies with a shadow and lands.
#include <cstdint>
#include <string>

#include "game/vyrg_character.h"

namespace golvin {

class TVyrgParty;

class TVyrgShip : public TVyrgCharacter {
 public:
  static constexpr int32_t kBoat = 1, kShip = 2, kAirship = 3;

  explicit TVyrgShip(int32_t kind = kBoat);
  const TChunkTable& ChunkTable() const override;
  void LoadFromStream(TReadStream& stream) override;

  std::string GetGraphicName() const;
  int32_t GetGraphicIndex() const;
  void SetGraphicOverride(const std::string& name, int32_t index);
  void RefreshGraphic();
  void ResetFacing();
  void FollowParty(const TVyrgParty& hero);
  bool IsAirship() const { return Kind == kAirship; }

  bool IsOnScreen() const override;
  bool CollidesWith(const TVyrgCharacter& other, bool tileBlocks) const override;
  bool CanPass(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
  void Animate() override;
  void UpdateIdle() override;
  void Draw(const TVyrgDrawContext& context) override;

  int32_t Kind = kBoat;
  int32_t RisingCounter = 0;
  int32_t LandingCounter = 0;
  std::string GraphicOverrideName;
  int32_t GraphicOverrideIndex = 0;

 protected:
  void AfterClear() override;
};

extern TVyrgShip* GameBoat;
extern TVyrgShip* GameShip;
extern TVyrgShip* GameAirship;

// The vehicle of kind 1-3, null for any other.
TVyrgShip* VehicleOfKind(int32_t kind);

}  // namespace golvin
