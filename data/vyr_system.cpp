/*
 * Maps the system record to its chunks and answers lookups in its two lists of 16-bit values. The
 * lists, Party and MenuCommands, keep their lengths in separate counters, and the table takes each
 * list's written size from its counter. Saving changes the object too, since SaveCount goes up
 * with each save.
 */
#include "data/vyr_system.h"

namespace golvin {

TVyrSystem* DbSystem = nullptr;

namespace {

using T = TVyrSystem;
// A counter stands just before its block: 21 before 22, 26 before 27. At two bytes per entry, a
// PartyCount of 3 gives 6 bytes for Party, so code that resizes a block must keep its counter in
// step.
constexpr TChunkDef kSystemChunks[] = {
    Int<&T::Kept10>(10, 2000).OnlyNewer(),
    Str<&T::BoatName>(11, Empty::Omit),
    Str<&T::ShipName>(12, Empty::Omit),
    Str<&T::AirshipName>(13, Empty::Omit),
    Int<&T::BoatIndex>(14, 0),
    Int<&T::ShipIndex>(15, 0),
    Int<&T::AirshipIndex>(16, 0),
    Str<&T::TitleName>(17, Empty::Omit),
    Str<&T::GameOverName>(18, Empty::Omit),
    Str<&T::SystemName>(19, Empty::Omit),
    Str<&T::System2Name>(20, Empty::Omit).OnlyNewer(),
    Int<&T::PartyCount>(21, 1),
    Dyn<&T::Party>(22, Storage::U16, 1, 1).WriteSize(SizeFromCount<&T::PartyCount, 2>),
    Int<&T::MenuCount>(26, 1).OnlyNewer(),
    Dyn<&T::MenuCommands>(27, Storage::U16, 1, 0)
        .WriteSize(SizeFromCount<&T::MenuCount, 2>)
        .OnlyNewer(),
    Record<&T::TitleMusic>(31),
    Record<&T::BattleMusic>(32),
    Record<&T::VictoryMusic>(33),
    Record<&T::InnMusic>(34),
    Record<&T::BoatMusic>(35),
    Record<&T::ShipMusic>(36),
    Record<&T::AirshipMusic>(37),
    Record<&T::GameOverMusic>(38),
    Record<&T::CursorSound>(41),
    Record<&T::DecisionSound>(42),
    Record<&T::CancelSound>(43),
    Record<&T::BuzzerSound>(44),
    Record<&T::BattleStartSound>(45),
    Record<&T::EscapeSound>(46),
    Record<&T::EnemyAttackSound>(47),
    Record<&T::EnemyDamagedSound>(48),
    Record<&T::ActorDamagedSound>(49),
    Record<&T::EvasionSound>(50),
    Record<&T::EnemyDeathSound>(51),
    Record<&T::ItemUseSound>(52),
    Fixed<&T::TeleportErase>(61, 0),
    Fixed<&T::TeleportShow>(62, 0),
    Fixed<&T::BattleStartErase>(63, 0),
    Fixed<&T::BattleStartShow>(64, 0),
    Fixed<&T::BattleEndErase>(65, 0),
    Fixed<&T::BattleEndShow>(66, 0),
    Int<&T::WallpaperMode>(71, 0),
    Int<&T::FontKind>(72, 0),
    Int<&T::Kept81>(81, 1),
    Fixed<&T::Kept82>(82, 1),
    Str<&T::TestBackdrop>(84, Empty::Omit),
    List<&T::TestPlayers>(85),
    Int<&T::SaveCount>(91, 0),
    Int<&T::Kept94>(94, 1).OnlyNewer(),
    Int<&T::Kept95>(95, 0).OnlyNewer(),
    Int<&T::Kept96>(96, 0).OnlyNewer().NotCleared(),
    Int<&T::EquipByJob>(97, 0).OnlyNewer(),
    Int<&T::Kept98>(98, 0).OnlyNewer(),
    Int<&T::ShowFrame>(99, 0).OnlyNewer(),
    Str<&T::FrameName>(100, Empty::Omit).OnlyNewer(),
    Bool<&T::AnimationFollowsFacing>(101, false).OnlyNewer(),
};

}  // namespace

const TChunkTable& TVyrSystem::ChunkTable() const {
  static const TChunkTable table(kSystemChunks);
  return table;
}

// The counter goes up before the write so that the stream carries the new value: a record loaded
// with 7 is saved with 8.
void TVyrSystem::SaveToStream(TWriteStream& stream) {
  ++SaveCount;
  WriteChunkList(stream);
}

// The sign is tested before the cast, because a negative index would turn into a huge size_t. With
// a PartyCount of 2, index 1 reads the block and index 2 gives 0.
int32_t TVyrSystem::PartyMember(int index) const {
  return index >= 0 && index < PartyCount ? Party.U16(static_cast<size_t>(index)) : 0;
}

// Same guard as PartyMember, bounded by MenuCount.
int32_t TVyrSystem::MenuCommand(int index) const {
  return index >= 0 && index < MenuCount ? MenuCommands.U16(static_cast<size_t>(index)) : 0;
}

}  // namespace golvin
