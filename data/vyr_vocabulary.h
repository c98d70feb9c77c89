#pragma once
// Every game-facing word and message the game's author can change: battle messages, menu and
// status words, title commands, and the texts of three shop styles and two inn styles. All are
// CP932 byte strings used as they stand.
#include "data/catalog_base.h"

namespace golvin {

// The texts of one shop style (chunks 41 + 13k to 51 + 13k).
struct TVyrVocabularyShop {
  std::string Greeting;       // when the shop opens
  std::string Regreeting;     // when its main menu returns after a trade
  std::string BuyCommand;
  std::string SellCommand;
  std::string LeaveCommand;
  std::string BuyWhat;
  std::string BuyHowMany;
  std::string BuyThanks;
  std::string SellWhat;
  std::string SellHowMany;
  std::string SellThanks;
};

// The texts of one inn style (chunks 80 + 5k to 84 + 5k).
struct TVyrVocabularyInn {
  std::string BeforePrice;
  std::string AfterPrice;     // after the price and the currency word
  std::string Question;       // shown when not empty
  std::string Stay;
  std::string Leave;
};

class TVyrVocabulary : public TCatalogBaseItem {
 public:
  TVyrVocabulary() { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // Shop style 0 to 2, inn style 0 or 1; nullptr for any other style.
  const TVyrVocabularyShop* ShopTerms(int style) const;
  const TVyrVocabularyInn* InnTerms(int style) const;

  // Battle texts (the older edition's turn-based battle shows 1, 3 and 11 to 35).
  std::string MonsterAppears;    // 1, older edition only
  std::string FirstStrike;       // 2
  std::string EscapeSucceeded;   // 3, older edition only
  std::string EscapeFailed;      // 4
  std::string Victory;           // 5
  std::string Defeat;            // 6
  std::string ExpGained;         // 7
  std::string GoldFoundBefore;   // 8
  std::string GoldFoundAfter;    // 9
  std::string ItemFound;         // 10
  std::string Attacks;           // 11
  std::string EnemyCritical;     // 12
  std::string ActorCritical;     // 13
  std::string Defends;           // 14
  std::string Watches;           // 15
  std::string GathersStrength;   // 16
  std::string SelfDestructs;     // 17
  std::string RunsAway;          // 18
  std::string Transforms;        // 19
  std::string EnemyDamage;       // 20 to 23: HP damage texts
  std::string EnemyNoDamage;
  std::string ActorDamage;
  std::string ActorNoDamage;
  std::string SkillFailure0;     // 24 to 27, by the skill's failure-message setting
  std::string SkillFailure1;
  std::string SkillFailure2;
  std::string SkillFailure3;
  std::string UsesItem;          // 28
  std::string Recovered;         // 29
  std::string ParameterRises;    // 30
  std::string ParameterFalls;    // 31
  std::string DrainedFromEnemy;  // 32
  std::string DrainedFromActor;  // 33
  std::string ResistanceRises;   // 34
  std::string ResistanceFalls;   // 35
  std::string LevelUp;           // 36
  std::string SkillLearned;      // 37
  std::string BattleStart;       // 38
  std::string Miss;              // 39

  TVyrVocabularyShop Shop0, Shop1, Shop2;
  TVyrVocabularyInn Inn0, Inn1;

  // Words of menus, windows and status screens.
  std::string ItemsOwned;        // 92
  std::string ItemsEquipped;     // 93
  std::string Currency;          // 95
  std::string Fight;             // 101
  std::string AutoBattle;        // 102
  std::string Escape;            // 103
  std::string Attack;            // 104
  std::string Defend;            // 105
  std::string Item;              // 106
  std::string Skill;             // 107
  std::string Equipment;         // 108
  std::string Save;              // 110
  std::string EndGame;           // 112
  std::string NewGame;           // 114
  std::string Continue;          // 115
  std::string Shutdown;          // 117
  std::string Status;            // 118
  std::string Row;               // 119
  std::string Order;             // 120
  std::string WaitOn;            // 121: menu command 8 while the battle wait mode is set
  std::string WaitOff;           // 122: ... while it is clear
  std::string Level;             // 123
  std::string Hp;                // 124
  std::string Sp;                // 125
  std::string NormalCondition;   // 126
  std::string Experience;        // 127
  std::string LevelShort;        // 128
  std::string HpShort;           // 129
  std::string SpShort;           // 130
  std::string SpCost;            // 131
  std::string AttackWord;        // 132
  std::string DefenseWord;       // 133
  std::string SpiritWord;        // 134
  std::string AgilityWord;       // 135
  std::string Slot0;             // 136 to 140: equipment slots, 0 the weapon
  std::string Slot1;
  std::string Slot2;
  std::string Slot3;
  std::string Slot4;
  std::string SaveHelp;          // 146
  std::string LoadHelp;          // 147
  std::string FileWord;          // 148
  std::string EndGameQuestion;   // 151
  std::string Yes;               // 152
  std::string No;                // 153
};

extern TVyrVocabulary* DbVocabulary;

}  // namespace golvin
