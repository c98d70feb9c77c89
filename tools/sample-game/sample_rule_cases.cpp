// Records for the equipment and battle rules that a play-through of the menu and of battles
// should meet: a cursed two-handed blade, a ring that keeps its wearer poisoned, states that halve
// and double attack, a robe that halves SP costs, and an actor whose experience curve reaches the
// limit below its final level.
#include "tools/sample-game/database_sections.h"

#include "data/vyr_item.h"
#include "data/vyr_player.h"
#include "data/vyr_status.h"
#include "tools/sample-game/sample_database.h"
#include "tools/sample-game/script_lines.h"

namespace golvin::sample {

void AddRuleCases(TVyrPlayer& players, TVyrItem& items, TVyrStatus& statuses) {
  TVyrItemItem& blade = items.FindOrCreate(db::kItemCursedBlade);
  blade.Name = Game("Grim Blade");
  blade.Description = Game("Two hands, and it will not let go.");
  blade.Kind = 1, blade.Price = 800, blade.Attack = 30, blade.AnimationID = db::kAnimationHit;
  blade.TwoHanded = 1, blade.Cursed = true;

  TVyrItemItem& ring = items.FindOrCreate(db::kItemThornRing);
  ring.Name = Game("Thorn Ring");
  ring.Description = Game("Sharp wit, slow poison.");
  ring.Kind = 5, ring.Price = 250, ring.Spirit = 8;
  ring.StateMode = 1;  // worn, it inflicts poison (kept after battle)
  SetFlags(ring.StateFlags, ring.StateCount, 8, {2});

  TVyrItemItem& robe = items.FindOrCreate(db::kItemSageRobe);
  robe.Name = Game("Sage Robe");
  robe.Description = Game("Spells cost half.");
  robe.Kind = 3, robe.Price = 600, robe.Defense = 4, robe.HalvesSP = true;

  TVyrStatusItem& weak = statuses.FindOrCreate(db::kStateWeak);
  weak.Name = Game("Weak");
  weak.Color = 4, weak.Priority = 45, weak.HoldTurns = 3, weak.AutoReleaseChance = 50;
  weak.AffectsAttack = true, weak.ParamEffect = 0;
  TVyrStatusItem& fury = statuses.FindOrCreate(db::kStateFury);
  fury.Name = Game("Fury");
  fury.Color = 2, fury.Priority = 45, fury.HoldTurns = 3, fury.AutoReleaseChance = 50;
  fury.AffectsAttack = true, fury.ParamEffect = 1;

  // Aren's twin with a steep curve: level 83 would need 10209000 + 24600, so the cap is 82.
  TVyrPlayerItem& grell = players.FindOrCreate(db::kActorGrell);
  grell.Assign(players.ItemByID(1));
  grell.Name = Game("Grell");
  grell.Title = Game("Mercenary");
  grell.ExpBase = 300, grell.ExpIncrease = 3000, grell.ExpCorrection = 0;
}

}  // namespace golvin::sample
