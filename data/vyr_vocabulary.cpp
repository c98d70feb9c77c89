/*
 * Ties each text of the vocabulary record to its chunk number and picks the shop or inn texts for
 * a style number. The shop and inn texts sit in small structs, one per style, so the table reaches
 * them through two member pointers: the struct in the record, then the text in the struct.
 * ShopTerms and InnTerms return pointers to those same structs, so callers see whatever was last
 * loaded into the record.
 */
#include "data/vyr_vocabulary.h"

namespace golvin {

// Starts as null, and constructing a record does not set it, so code that reads texts through it
// must run after it has been assigned.
TVyrVocabulary* DbVocabulary = nullptr;

namespace {

// Every text is written even when empty.
using V = TVyrVocabulary;
// Entries stand in ascending chunk order, with gaps where a number has no text here. The shop
// styles are 13 numbers apart but have 11 texts each, which leaves 52, 53, 65 and 66 unused:
// SellThanks of style 2 is 51 + 2 * 13 = 77. The inn styles follow each other without a gap, 80 to
// 84 and 85 to 89. The order of the fields in both structs matches the order of their chunks, so a
// text put under the wrong number would show up as another message of the same shop or inn.
constexpr TChunkDef kVocabularyChunks[] = {
    Str<&V::MonsterAppears>(1).OnlyOlder(),
    Str<&V::FirstStrike>(2),
    Str<&V::EscapeSucceeded>(3).OnlyOlder(),
    Str<&V::EscapeFailed>(4),
    Str<&V::Victory>(5),
    Str<&V::Defeat>(6),
    Str<&V::ExpGained>(7),
    Str<&V::GoldFoundBefore>(8),
    Str<&V::GoldFoundAfter>(9),
    Str<&V::ItemFound>(10),
    Str<&V::Attacks>(11),
    Str<&V::EnemyCritical>(12),
    Str<&V::ActorCritical>(13),
    Str<&V::Defends>(14),
    Str<&V::Watches>(15),
    Str<&V::GathersStrength>(16),
    Str<&V::SelfDestructs>(17),
    Str<&V::RunsAway>(18),
    Str<&V::Transforms>(19),
    Str<&V::EnemyDamage>(20),
    Str<&V::EnemyNoDamage>(21),
    Str<&V::ActorDamage>(22),
    Str<&V::ActorNoDamage>(23),
    Str<&V::SkillFailure0>(24),
    Str<&V::SkillFailure1>(25),
    Str<&V::SkillFailure2>(26),
    Str<&V::SkillFailure3>(27),
    Str<&V::UsesItem>(28),
    Str<&V::Recovered>(29),
    Str<&V::ParameterRises>(30),
    Str<&V::ParameterFalls>(31),
    Str<&V::DrainedFromEnemy>(32),
    Str<&V::DrainedFromActor>(33),
    Str<&V::ResistanceRises>(34),
    Str<&V::ResistanceFalls>(35),
    Str<&V::LevelUp>(36),
    Str<&V::SkillLearned>(37),
    Str<&V::BattleStart>(38).OnlyNewer(),
    Str<&V::Miss>(39).OnlyNewer(),
    Str<&V::Shop0, &TVyrVocabularyShop::Greeting>(41),
    Str<&V::Shop0, &TVyrVocabularyShop::Regreeting>(42),
    Str<&V::Shop0, &TVyrVocabularyShop::BuyCommand>(43),
    Str<&V::Shop0, &TVyrVocabularyShop::SellCommand>(44),
    Str<&V::Shop0, &TVyrVocabularyShop::LeaveCommand>(45),
    Str<&V::Shop0, &TVyrVocabularyShop::BuyWhat>(46),
    Str<&V::Shop0, &TVyrVocabularyShop::BuyHowMany>(47),
    Str<&V::Shop0, &TVyrVocabularyShop::BuyThanks>(48),
    Str<&V::Shop0, &TVyrVocabularyShop::SellWhat>(49),
    Str<&V::Shop0, &TVyrVocabularyShop::SellHowMany>(50),
    Str<&V::Shop0, &TVyrVocabularyShop::SellThanks>(51),
    Str<&V::Shop1, &TVyrVocabularyShop::Greeting>(54),
    Str<&V::Shop1, &TVyrVocabularyShop::Regreeting>(55),
    Str<&V::Shop1, &TVyrVocabularyShop::BuyCommand>(56),
    Str<&V::Shop1, &TVyrVocabularyShop::SellCommand>(57),
    Str<&V::Shop1, &TVyrVocabularyShop::LeaveCommand>(58),
    Str<&V::Shop1, &TVyrVocabularyShop::BuyWhat>(59),
    Str<&V::Shop1, &TVyrVocabularyShop::BuyHowMany>(60),
    Str<&V::Shop1, &TVyrVocabularyShop::BuyThanks>(61),
    Str<&V::Shop1, &TVyrVocabularyShop::SellWhat>(62),
    Str<&V::Shop1, &TVyrVocabularyShop::SellHowMany>(63),
    Str<&V::Shop1, &TVyrVocabularyShop::SellThanks>(64),
    Str<&V::Shop2, &TVyrVocabularyShop::Greeting>(67),
    Str<&V::Shop2, &TVyrVocabularyShop::Regreeting>(68),
    Str<&V::Shop2, &TVyrVocabularyShop::BuyCommand>(69),
    Str<&V::Shop2, &TVyrVocabularyShop::SellCommand>(70),
    Str<&V::Shop2, &TVyrVocabularyShop::LeaveCommand>(71),
    Str<&V::Shop2, &TVyrVocabularyShop::BuyWhat>(72),
    Str<&V::Shop2, &TVyrVocabularyShop::BuyHowMany>(73),
    Str<&V::Shop2, &TVyrVocabularyShop::BuyThanks>(74),
    Str<&V::Shop2, &TVyrVocabularyShop::SellWhat>(75),
    Str<&V::Shop2, &TVyrVocabularyShop::SellHowMany>(76),
    Str<&V::Shop2, &TVyrVocabularyShop::SellThanks>(77),
    Str<&V::Inn0, &TVyrVocabularyInn::BeforePrice>(80),
    Str<&V::Inn0, &TVyrVocabularyInn::AfterPrice>(81),
    Str<&V::Inn0, &TVyrVocabularyInn::Question>(82),
    Str<&V::Inn0, &TVyrVocabularyInn::Stay>(83),
    Str<&V::Inn0, &TVyrVocabularyInn::Leave>(84),
    Str<&V::Inn1, &TVyrVocabularyInn::BeforePrice>(85),
    Str<&V::Inn1, &TVyrVocabularyInn::AfterPrice>(86),
    Str<&V::Inn1, &TVyrVocabularyInn::Question>(87),
    Str<&V::Inn1, &TVyrVocabularyInn::Stay>(88),
    Str<&V::Inn1, &TVyrVocabularyInn::Leave>(89),
    Str<&V::ItemsOwned>(92),
    Str<&V::ItemsEquipped>(93),
    Str<&V::Currency>(95),
    Str<&V::Fight>(101),
    Str<&V::AutoBattle>(102),
    Str<&V::Escape>(103),
    Str<&V::Attack>(104),
    Str<&V::Defend>(105),
    Str<&V::Item>(106),
    Str<&V::Skill>(107),
    Str<&V::Equipment>(108),
    Str<&V::Save>(110),
    Str<&V::EndGame>(112),
    Str<&V::NewGame>(114),
    Str<&V::Continue>(115),
    Str<&V::Shutdown>(117),
    Str<&V::Status>(118).OnlyNewer(),
    Str<&V::Row>(119).OnlyNewer(),
    Str<&V::Order>(120).OnlyNewer(),
    Str<&V::WaitOn>(121).OnlyNewer(),
    Str<&V::WaitOff>(122).OnlyNewer(),
    Str<&V::Level>(123),
    Str<&V::Hp>(124),
    Str<&V::Sp>(125),
    Str<&V::NormalCondition>(126),
    Str<&V::Experience>(127),
    Str<&V::LevelShort>(128),
    Str<&V::HpShort>(129),
    Str<&V::SpShort>(130),
    Str<&V::SpCost>(131),
    Str<&V::AttackWord>(132),
    Str<&V::DefenseWord>(133),
    Str<&V::SpiritWord>(134),
    Str<&V::AgilityWord>(135),
    Str<&V::Slot0>(136),
    Str<&V::Slot1>(137),
    Str<&V::Slot2>(138),
    Str<&V::Slot3>(139),
    Str<&V::Slot4>(140),
    Str<&V::SaveHelp>(146),
    Str<&V::LoadHelp>(147),
    Str<&V::FileWord>(148),
    Str<&V::EndGameQuestion>(151),
    Str<&V::Yes>(152),
    Str<&V::No>(153),
};

}  // namespace

// The table is built on the first call from the constant array above, which lives as long as the
// program, and later calls return the same object.
const TChunkTable& TVyrVocabulary::ChunkTable() const {
  static const TChunkTable table(kVocabularyChunks);
  return table;
}

// The pointer leads into this record, so the caller must not delete it or keep it longer than the
// record lives. Style 2 gives Shop2, while 3 or -1 gives nullptr, which the caller has to test for
// before reading a text.
const TVyrVocabularyShop* TVyrVocabulary::ShopTerms(int style) const {
  switch (style) {
    case 0: return &Shop0;
    case 1: return &Shop1;
    case 2: return &Shop2;
    default: return nullptr;
  }
}

// Ownership is as for ShopTerms, but there is one style fewer: 2 is a valid shop style and gives
// nullptr here.
const TVyrVocabularyInn* TVyrVocabulary::InnTerms(int style) const {
  switch (style) {
    case 0: return &Inn0;
    case 1: return &Inn1;
    default: return nullptr;
  }
}

}  // namespace golvin
