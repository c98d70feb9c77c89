/*
 * Ties each chunk of a state record to a field and a default, in a table that ChunkTable hands to
 * the shared catalog code. State 1 departs from the table twice: AfterClear gives it its own
 * starting values, and LoadFromStream empties two of its messages once the chunks are in.
 */
#include "data/vyr_status.h"

namespace golvin {

TVyrStatus* DbStatuses = nullptr;

namespace {
using S = TVyrStatusItem;
constexpr TChunkDef kStatusChunks[] = {
    Str<&S::Name>(1, Empty::Omit),
    Fixed<&S::Persistence>(2, 0),
    Int<&S::Color>(3, 6),
    Int<&S::Priority>(4, 50),
    Fixed<&S::Restriction>(5, 0),
    Int<&S::ChanceA>(11, 100),
    Int<&S::ChanceB>(12, 80),
    Int<&S::ChanceC>(13, 60),
    Int<&S::ChanceD>(14, 30),
    Int<&S::ChanceE>(15, 0),
    Int<&S::HoldTurns>(21, 0),
    Int<&S::AutoReleaseChance>(22, 0),
    Int<&S::DamageReleaseChance>(23, 0),
    Int<&S::ParamEffect>(30, 0).OnlyNewer(),
    Bool<&S::AffectsAttack>(31, false),
    Bool<&S::AffectsDefense>(32, false),
    Bool<&S::AffectsSpirit>(33, false),
    Bool<&S::AffectsAgility>(34, false),
    Int<&S::HitRate>(35, 100),
    Bool<&S::EvadesPhysical>(36, false).OnlyNewer(),
    Bool<&S::ReflectsMagic>(37, false).OnlyNewer(),
    Bool<&S::EquipmentLocked>(38, false).OnlyNewer(),
    Int<&S::Pose>(39, 6).OnlyNewer(),
    Bool<&S::LimitsByAttack>(41, false),
    Int<&S::AttackLimit>(42, 0),
    Bool<&S::LimitsBySpirit>(43, false),
    Int<&S::SpiritLimit>(44, 0),
    Int<&S::HPChangeGain>(45, 0).OnlyNewer(),
    Int<&S::SPChangeGain>(46, 0).OnlyNewer(),
    Str<&S::ActorMessage>(51, Empty::Omit),
    Str<&S::EnemyMessage>(52, Empty::Omit),
    Str<&S::AlreadyMessage>(53, Empty::Omit),
    Str<&S::TurnMessage>(54, Empty::Omit),
    Str<&S::ReleaseMessage>(55, Empty::Omit),
    Int<&S::HPTurnPercent>(61, 0),
    Int<&S::HPTurnAmount>(62, 0),
    Int<&S::HPMapSteps>(63, 0),
    Int<&S::HPMapAmount>(64, 0),
    Int<&S::SPTurnPercent>(65, 0),
    Int<&S::SPTurnAmount>(66, 0),
    Int<&S::SPMapSteps>(67, 0),
    Int<&S::SPMapAmount>(68, 0),
};
}  // namespace

const TChunkTable& TVyrStatusItem::ChunkTable() const {
  // A function-local static is built on the first call and then shared by all items.
  static const TChunkTable table(kStatusChunks);
  return table;
}

// Depends on ID, which the constructor passes to the base before it calls Clear. Other states
// leave here unchanged.
void TVyrStatusItem::AfterClear() {
  // The state of a battler at 0 HP: kept after battle, cannot act, shown first.
  if (ID == 1) {
    Persistence = 1;
    Color = 5;
    Priority = 100;
    Restriction = 1;
  }
}

void TVyrStatusItem::LoadFromStream(TReadStream& stream) {
  TCatalogItem::LoadFromStream(stream);
  if (ID == 1) {
    // This has to follow the base load: cleared any earlier, the two texts would be filled again
    // by chunks 53 and 54 of the stream.
    AlreadyMessage.clear();
    TurnMessage.clear();
  }
}

}  // namespace golvin
