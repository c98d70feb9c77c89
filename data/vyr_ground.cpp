/*
 * Defines how a terrain's walking, vehicle, encounter and battle settings are stored as chunks.
 * Values at their default are left out when writing. The lines from chunk 15 on belong to the
 * newer edition only.
 */
#include "data/vyr_ground.h"

namespace golvin {

// Null until a TVyrDataBase is constructed, which puts a catalog with one terrain here; its
// destructor puts the previous pointer back.
TVyrGround* DbGrounds = nullptr;

namespace {
using G = TVyrGroundItem;
// Defaults of true reverse what gets stored: AirshipPass and AirshipLand appear only when false,
// BoatPass and ShipPass only when true. GridDepth 392 stands for 0.392 and GridWidth 16000 for 16
// pixels.
constexpr TChunkDef kGroundChunks[] = {
    Str<&G::Name>(1, Empty::Omit),
    Int<&G::Damage>(2, 0),
    Int<&G::EncounterRate>(3, 100),
    Str<&G::BackdropName>(4, Empty::Omit),
    Bool<&G::BoatPass>(5, false),
    Bool<&G::ShipPass>(6, false),
    Bool<&G::AirshipPass>(7, true),
    Bool<&G::AirshipLand>(9, true),
    Fixed<&G::Depth>(11, 0),
    Record<&G::FootstepSound>(15).OnlyNewer(),
    Bool<&G::FootstepOnDamageOnly>(16, false).OnlyNewer(),
    Int<&G::BackdropKind>(17, 0).OnlyNewer(),
    Str<&G::Layer1Name>(21, Empty::Omit).OnlyNewer(),
    Bool<&G::Layer1ScrollH>(22, false).OnlyNewer(),
    Bool<&G::Layer1ScrollV>(23, false).OnlyNewer(),
    Int<&G::Layer1SpeedH>(24, 0).OnlyNewer(),
    Int<&G::Layer1SpeedV>(25, 0).OnlyNewer(),
    Bool<&G::Layer2Shown>(30, false).OnlyNewer(),
    Str<&G::Layer2Name>(31, Empty::Omit).OnlyNewer(),
    Bool<&G::Layer2ScrollH>(32, false).OnlyNewer(),
    Bool<&G::Layer2ScrollV>(33, false).OnlyNewer(),
    Int<&G::Layer2SpeedH>(34, 0).OnlyNewer(),
    Int<&G::Layer2SpeedV>(35, 0).OnlyNewer(),
    Int<&G::SpecialConditions>(40, 0).OnlyNewer(),
    Int<&G::InitiativeChance>(41, 15).OnlyNewer(),
    Int<&G::BackAttackChance>(42, 10).OnlyNewer(),
    Int<&G::SurroundChance>(43, 10).OnlyNewer(),
    Int<&G::PincerChance>(44, 5).OnlyNewer(),
    Int<&G::Kept45>(45, 0).OnlyNewer(),
    Int<&G::GridTop>(46, 120).OnlyNewer(),
    Int<&G::GridDepth>(47, 392).OnlyNewer(),
    Int<&G::GridWidth>(48, 16000).OnlyNewer(),
};
}  // namespace

const TChunkTable& TVyrGroundItem::ChunkTable() const {
  static const TChunkTable table(kGroundChunks);
  return table;
}

}  // namespace golvin
