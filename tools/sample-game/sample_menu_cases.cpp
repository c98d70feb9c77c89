// Records the menu's item and skill rules should meet in a play-through: a meal for the whole
// party, holy water that casts a blessing on every ally, a cursed accessory, and a statue-like
// actor whose equipment cannot be changed. (The potion that does not revive and the down that
// does, the escape and teleport skills and the cursed two-handed blade are in the main lists.)
#include "tools/sample-game/database_sections.h"

#include "data/vyr_item.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "tools/sample-game/sample_database.h"
#include "tools/sample-game/script_lines.h"

namespace golvin::sample {

void AddMenuCases(TVyrPlayer& players, TVyrSkill& skills, TVyrItem& items) {
  TVyrSkillItem& sanctuary = skills.FindOrCreate(db::kSkillSanctuary);
  sanctuary.Name = Game("Sanctuary");
  sanctuary.Description = Game("Restores HP of every ally.");
  sanctuary.Message1 = Game(" casts Sanctuary!");
  sanctuary.SPCost = 12, sanctuary.Scope = 4, sanctuary.BasePower = 30;
  sanctuary.AnimationID = db::kAnimationSpark, sanctuary.AffectsHP = true;

  TVyrItemItem& feast = items.FindOrCreate(db::kItemFeast);
  feast.Name = Game("Feast");
  feast.Description = Game("Restores 30 HP of the whole party.");
  feast.Kind = 6, feast.Price = 120, feast.MedicineScope = 1, feast.HPAmount = 30;
  feast.AnimationID = db::kAnimationHit;

  TVyrItemItem& water = items.FindOrCreate(db::kItemHolyWater);
  water.Name = Game("Holy Water");
  water.Description = Game("Casts Sanctuary.");
  water.Kind = 9, water.Price = 250, water.SkillID = db::kSkillSanctuary;
  water.AnimationID = db::kAnimationHit;

  TVyrItemItem& band = items.FindOrCreate(db::kItemGloomBand);
  band.Name = Game("Gloom Band");
  band.Description = Game("Quick feet, and it will not come off.");
  band.Kind = 5, band.Price = 300, band.Agility = 12, band.Cursed = true;
  band.AnimationID = db::kAnimationHit;

  // Grell's stone double: the same actor, equipment fixed.
  TVyrPlayerItem& statue = players.FindOrCreate(db::kActorStatue);
  statue.Assign(players.ItemByID(db::kActorGrell));
  statue.Name = Game("Orin");
  statue.Title = Game("Sentinel");
  statue.FixedEquipment = true;
}

}  // namespace golvin::sample
