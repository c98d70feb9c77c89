// Switches, variables, timers, gold, items, the party and the actors. Most of these refresh the live
// events' pages afterwards, because page conditions test the values they change.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/vyr_item.h"
#include "game/script_operands.h"
#include "game/script_world.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_character.h"
#include "game/vyrg_party.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_system.h"
#include "media/melvane.h"
#include "platform/random.h"

namespace golvin {

namespace {

// Carries out the script commands that change game data: switches, variables, timers, gold, items,
// party members and actors. A handler picks its target, works out an amount from a constant or a
// variable, and passes the change to the object that owns the data. Switch and variable commands
// share TargetIds, while most actor commands go through ForEachTargetActor, which also checks for
// game over on the field. Parameter 0 usually picks the target or the operation, and an unknown
// operation code generally changes nothing. The global game objects may be null, and handlers then
// skip the work that needs them.
constexpr int64_t kVariableLimit = 9999999;

// The target IDs of a switch or variable command by p0: 0 the ID p1; 1 p1 to p2, cut to 1..cap
// before the loop (a range to two thousand million neither hangs nor allocates); 2 the ID held by
// variable p1. first > last: none.
struct IdRange {
  // The defaults form an empty range, so an unknown target mode makes the callers' loops run zero
  // times.
  int64_t first = 1;
  int64_t last = 0;
};

IdRange TargetIds(const TVyrEventScriptLine& line, int32_t cap) {
  switch (line.GetParam(0)) {
    case 0: return {line.GetParam(1), line.GetParam(1)};
    // With a cap of 50, a range of -3 to 2000 becomes 1 to 50. A range that starts above the cap
    // ends up with first greater than last and so touches nothing.
    case 1: return {std::max<int64_t>(1, line.GetParam(1)), std::min<int64_t>(cap, line.GetParam(2))};
    case 2: {
      const int32_t id = ScriptWorld().Variable(line.GetParam(1));
      return {id, id};
    }
    default: return {};
  }
}

// Numeric-pad digit of a facing (0 up, 1 right, 2 down, 3 left).
int32_t FacingAsPadDigit(int32_t facing) {
  // Indexed by facing, so 1 (right) gives 6. The bounds test below turns a facing outside 0 to 3
  // into 0 instead of reading past the table.
  static constexpr int32_t kPad[4] = {8, 6, 2, 4};
  return facing >= 0 && facing < 4 ? kPad[facing] : 0;
}

int32_t ActorField(const TVyrgPlayerItem& a, int32_t field) {
  switch (field) {
    case 0: return a.Level;
    case 1: return a.Exp;
    case 2: return a.HP;
    case 3: return a.SP;
    case 4: return a.GetMaxHP();
    case 5: return a.GetMaxSP();
    case 6: return a.GetAttack();
    case 7: return a.GetDefense();
    case 8: return a.GetSpirit();
    case 9: return a.GetAgility();
    default:
      // Fields 10 to 14 are equipment slots 0 to 4: field 12 reads slot 2.
      if (field >= 10 && field <= 14) return a.GetEquipment(field - 10);
      return 0;
  }
}

int32_t WalkerField(const TVyrgCharacter& c, int32_t field) {
  switch (field) {
    case 0: return c.MapID;
    case 1: return c.X;
    case 2: return c.Y;
    case 3: return FacingAsPadDigit(c.Facing);
    case 4: return c.ScreenX();
    case 5: return c.ScreenY();
    default: return 0;
  }
}

int32_t SystemValue(int32_t which) {
  // Without a party the counters and timers read as 0. The music position does not depend on it.
  TVyrgPartyInfo* p = GamePartyInfo;
  switch (which) {
    case 0: return p ? p->Gold : 0;
    case 1: return p ? p->GetTimer1Seconds() : 0;
    case 2: return p ? p->MemberCount : 0;
    case 3: return GameSystem ? GameSystem->SaveCount : 0;
    case 4: return p ? p->BattleCount : 0;
    case 5: return p ? p->VictoryCount : 0;
    case 6: return p ? p->DefeatCount : 0;
    case 7: return p ? p->EscapeCount : 0;
    case 8: return GetMusicPosition();
    case 9: return p ? p->GetTimer2Seconds() : 0;
    default: return 0;
  }
}

// A random integer between a and b inclusive, in either order: one draw over the span + 1.
int64_t RandomBetween(int32_t a, int32_t b) {
  const int64_t low = std::min(a, b);
  // Widened to 64 bits because the distance between the two ends of int32 does not fit in 32. For
  // 7 and 3, low is 3 and span is 5, so results run from 3 to 7.
  const int64_t span = int64_t{std::max(a, b)} - low + 1;
  // A span beyond int32 (only from the two ends of the range) draws over the largest one.
  return low + Random(static_cast<int32_t>(std::min<int64_t>(span, INT32_MAX)));
}

// Signed 64-bit operation; division truncates and the remainder has v's sign; 0 divides as 1.
int64_t Combine(int32_t op, int64_t v, int64_t operand) {
  // With v = -7 and operand 2, op 4 gives -3 and op 5 gives -1. Two int32 values multiplied in 64
  // bits cannot overflow, so the caller can clamp the true result. An unknown op hands v back.
  switch (op) {
    case 0: return operand;
    case 1: return v + operand;
    case 2: return v - operand;
    case 3: return v * operand;
    case 4: return v / (operand == 0 ? 1 : operand);
    case 5: return v % (operand == 0 ? 1 : operand);
    default: return v;
  }
}

void RefreshPages() { ScriptWorld().RefreshEventPages(); }

bool OnField() { return ScriptWorld().SceneRequest() == kSceneField; }
bool InBattle() { return ScriptWorld().SceneRequest() == kSceneBattle; }

}  // namespace

// Parameter 4 picks the source of the operand, and parameters 5 and 6 are read according to it.
// CmdControlVariables calls this once for each target, not once for each command.
int32_t TVyrgBaseScripter::VariableOperand(const TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  TScriptWorld& w = ScriptWorld();
  const int32_t p5 = line.GetParam(5);
  const int32_t p6 = line.GetParam(6);
  switch (line.GetParam(4)) {
    case 0: return p5;
    case 1: return w.Variable(p5);
    // Two lookups: if p5 is 3 and variable 3 holds 8, the operand is the value of variable 8.
    case 2: return w.Variable(w.Variable(p5));
    case 3: return static_cast<int32_t>(RandomBetween(p5, p6));
    case 4:
      if (!GamePartyInfo) return 0;
      // Parameter 6 chooses between the items carried and the items worn by the party; other
      // values count as 0.
      if (p6 == 0) return GamePartyInfo->GetItemCount(p5);
      if (p6 == 1) return GamePartyInfo->GetEquippedCount(p5);
      return 0;
    case 5: return GamePlayers ? ActorField(GamePlayers->ItemByID(p5), p6) : 0;
    // The frame's event ID is passed along so that a code can refer to the event the script runs
    // for.
    case 6: return WalkerField(CharacterByCode(p5, frame.EventID), p6);
    case 7: return SystemValue(p5);
    case 8: return w.EnemyValue(p5, p6);
    default: return 0;
  }
}

void TVyrgBaseScripter::CmdControlSwitches(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  TScriptWorld& w = ScriptWorld();
  const IdRange ids = TargetIds(line, MaxSwitchId());
  // The counter is 64 bits wide, so the loop still ends when the last ID is the largest int32; a
  // 32-bit counter would overflow on the final step.
  for (int64_t id = ids.first; id <= ids.last; ++id) {
    const int32_t target = static_cast<int32_t>(id);
    switch (line.GetParam(3)) {
      case 0: w.SetSwitch(target, true); break;
      case 1: w.SetSwitch(target, false); break;
      // Each switch flips from its own state, so a range holding on, off becomes off, on.
      case 2: w.SetSwitch(target, !w.SwitchOn(target)); break;
      default: break;
    }
  }
  RefreshPages();
}

void TVyrgBaseScripter::CmdControlVariables(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  TScriptWorld& w = ScriptWorld();
  const IdRange ids = TargetIds(line, MaxVariableId());
  for (int64_t id = ids.first; id <= ids.last; ++id) {
    const int32_t target = static_cast<int32_t>(id);
    // Worked out again for each target. A random operand is drawn afresh, and a variable changed
    // earlier in the range is read with its new value: adding variable 1 to variables 1 and 2,
    // holding 2 and 5, gives 4 and then 9.
    const int64_t operand = VariableOperand(frame, line);
    const int64_t v = Combine(line.GetParam(3), w.Variable(target), operand);
    // Clamped while still 64 bits wide, so the cast cannot wrap: 5000000 times 3 is 15000000 and
    // is stored as 9999999.
    w.SetVariable(target, static_cast<int32_t>(std::clamp(v, -kVariableLimit, kVariableLimit)));
  }
  RefreshPages();
}

void TVyrgBaseScripter::CmdControlTimer(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // Parameter 5 says which timer is meant, for all three operations: set, start and stop.
  const int32_t timer = line.GetParam(5);
  if (GamePartyInfo) {
    switch (line.GetParam(0)) {
      case 0:
        // Parameter 1 says whether parameter 2 is the time itself or the ID of the variable that
        // holds it.
        if (line.GetParam(1) == 0) GamePartyInfo->SetTimer(timer, line.GetParam(2));
        else if (line.GetParam(1) == 1) GamePartyInfo->SetTimer(timer, ScriptWorld().Variable(line.GetParam(2)));
        break;
      case 1: GamePartyInfo->StartTimer(timer, line.GetParam(3) != 0, line.GetParam(4) != 0); break;
      case 2: GamePartyInfo->StopTimer(timer); break;
      default: break;
    }
  }
  RefreshPages();
}

void TVyrgBaseScripter::CmdChangeMoney(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GamePartyInfo) return;
  const int32_t amount = OperandValue(line, 1, 2);
  // A negative amount (from a variable) turns adding into removing and back: the result is kept
  // within 0 to the gold limit either way.
  const int64_t signedAmount = line.GetParam(0) == 0 ? int64_t{amount} : line.GetParam(0) == 1 ? -int64_t{amount} : 0;
  if (line.GetParam(0) == 0) GamePartyInfo->AddGold(amount);
  else if (line.GetParam(0) == 1) GamePartyInfo->RemoveGold(amount);
  // Adding -50 gives a signed amount of -50, so the lower bound matters: if 30 gold has become
  // -20, it is brought back to 0. Removing -50 gives +50 and takes the branch that applies only
  // the upper limit.
  if (signedAmount < 0) GamePartyInfo->Gold = std::max(0, std::min(GamePartyInfo->Gold, TVyrgPartyInfo::kMaxGold));
  else if (signedAmount > 0) GamePartyInfo->Gold = std::min(GamePartyInfo->Gold, TVyrgPartyInfo::kMaxGold);
}

void TVyrgBaseScripter::CmdChangeItems(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t item = OperandValue(line, 1, 2);
  const int32_t count = OperandValue(line, 3, 4);
  // Runs before the party is touched, so an error raised here leaves the items as they were. Item
  // 0 is not looked up.
  if (item != 0 && DbItems) DbItems->ItemByID(item);  // an unknown item raises the list's error
  if (GamePartyInfo) {
    if (line.GetParam(0) == 0) GamePartyInfo->AddItem(item, count);
    else if (line.GetParam(0) == 1) GamePartyInfo->RemoveItem(item, count);
  }
  RefreshPages();
}

void TVyrgBaseScripter::CmdChangePartyMembers(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GamePartyInfo) return;
  TScriptWorld& w = ScriptWorld();
  const int32_t actor = OperandValue(line, 1, 2);
  // The ready queue and party size are taken before the change, because BattlePartyChanged below
  // needs the old state to compare with.
  const TScriptWorld::ReadyQueue before = w.BattleReadyQueue();
  const int32_t sizeBefore = GamePartyInfo->MemberCount;
  if (line.GetParam(0) == 0) {
    GamePartyInfo->AddMember(actor);
    if (InBattle()) w.ResetBattlePositions();
  } else if (line.GetParam(0) == 1) {
    GamePartyInfo->RemoveMember(actor);
  }
  if (GameParty) GameParty->RefreshGraphic();
  RefreshPages();
  if (OnField()) w.CheckGameOver();
  // The second argument is true only if the party really shrank; removing an actor who was not a
  // member leaves the count equal.
  if (InBattle()) w.BattlePartyChanged(before, GamePartyInfo->MemberCount < sizeBefore);
}

void TVyrgBaseScripter::ForEachTargetActor(const TVyrEventScriptLine& line,
                                           const std::function<void(TVyrgPlayerItem&)>& act) {
  // Parameter 0 chooses the target: 0 the whole party, 1 the actor with ID p1, and any other value
  // the actor whose ID is held in variable p1.
  if (!GamePlayers) return;
  switch (line.GetParam(0)) {
    case 0: {
      // An empty party returns from the whole function, so the game over check at the end is
      // skipped too.
      if (!GamePartyInfo || GamePartyInfo->MemberCount == 0) return;
      // The IDs are copied out first, so the loop does not depend on the member list staying the
      // same while act runs.
      std::vector<int32_t> members;
      for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i) members.push_back(GamePartyInfo->GetMemberId(i));
      for (const int32_t id : members) act(GamePlayers->ItemByID(id));
      break;
    }
    case 1: act(GamePlayers->ItemByID(line.GetParam(1))); break;
    default: act(GamePlayers->ItemByID(ScriptWorld().Variable(line.GetParam(1)))); break;
  }
  // Done once after all targets have been handled, since a change may have felled the last member
  // standing.
  if (OnField()) ScriptWorld().CheckGameOver();
}

void TVyrgBaseScripter::CmdChangeExp(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // Read once before the loop, so all targets get the same amount even if the change touches what
  // it was read from.
  const int32_t amount = OperandValue(line, 3, 4);
  ForEachTargetActor(line, [&](TVyrgPlayerItem& a) {
    if (line.GetParam(2) == 0) a.GainExp(amount, line.GetParam(5) != 0);
    else if (line.GetParam(2) == 1) a.LoseExp(amount);
  });
}

void TVyrgBaseScripter::CmdChangeLevel(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t levels = OperandValue(line, 3, 4);
  ForEachTargetActor(line, [&](TVyrgPlayerItem& a) {
    if (line.GetParam(2) == 0) a.RaiseLevel(levels, line.GetParam(5) != 0);
    else if (line.GetParam(2) == 1) a.LowerLevel(levels);
  });
}

void TVyrgBaseScripter::CmdChangeParameters(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // Parameter 3 names the value to change, so the amount sits one place later here than in the
  // experience, level, HP and SP commands.
  const int32_t amount = OperandValue(line, 4, 5);
  ForEachTargetActor(line, [&](TVyrgPlayerItem& a) {
    if (line.GetParam(2) == 0) a.ChangeBonus(line.GetParam(3), amount);
    else if (line.GetParam(2) == 1) a.ReduceBonus(line.GetParam(3), amount);
  });
}

void TVyrgBaseScripter::CmdChangeSkills(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t skill = OperandValue(line, 3, 4);
  ForEachTargetActor(line, [&](TVyrgPlayerItem& a) {
    if (line.GetParam(2) == 0) a.LearnSkill(skill);
    else if (line.GetParam(2) == 1) a.ForgetSkill(skill);
  });
}

namespace {

bool IsWeaponId(int32_t id) {
  // ID 0 is an empty slot. FindByID gives null for an unknown ID, so the answer is then false,
  // where ItemByID would raise an error.
  const TVyrItemItem* item = id != 0 && DbItems ? DbItems->FindByID(id) : nullptr;
  return item && item->IsWeapon();
}

bool IsTwoHandedId(int32_t id) {
  const TVyrItemItem* item = id != 0 && DbItems ? DbItems->FindByID(id) : nullptr;
  return item && item->IsTwoHanded();
}

// The slot an item goes into: its kind's slot, or slot 1 for a second weapon.
int32_t EquipSlotFor(const TVyrgPlayerItem& a, const TVyrItemItem& item) {
  // An actor with TwoWeapons who holds a one-handed weapon in slot 0 and nothing in slot 1 gets a
  // second one-handed weapon in slot 1. If slot 1 is filled, or either weapon needs both hands,
  // the item goes to its usual slot.
  const int32_t slot = item.EquipSlot();
  if (item.IsWeapon() && a.TwoWeapons && IsWeaponId(a.GetEquipment(0)) && a.GetEquipment(1) == 0 &&
      !item.IsTwoHanded() && !IsTwoHandedId(a.GetEquipment(0)))
    return 1;
  return slot;
}

}  // namespace

void TVyrgBaseScripter::CmdChangeEquipment(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // Read as an item only when equipping: in the removal form, parameter 3 is the slot number.
  const int32_t itemId = line.GetParam(2) == 0 ? OperandValue(line, 3, 4) : 0;
  ForEachTargetActor(line, [&](TVyrgPlayerItem& a) {
    if (line.GetParam(2) == 0) {
      if (!DbItems) return;
      const TVyrItemItem& item = DbItems->ItemByID(itemId);
      const int32_t slot = EquipSlotFor(a, item);
      // A negative slot marks an item that cannot be worn. The return leaves only this actor's
      // turn; the remaining targets are still handled.
      if (slot < 0) return;
      a.Equip(slot, itemId);
    } else if (line.GetParam(2) == 1) {
      const int32_t slot = line.GetParam(3);
      // Slot 5 stands for all slots at once; other values outside the slot range remove nothing.
      if (slot == 5) {
        for (int32_t s = 0; s < TVyrgPlayerItem::kEquipSlots; ++s) a.Unequip(s);
      } else if (slot >= 0 && slot < TVyrgPlayerItem::kEquipSlots) {
        a.Unequip(slot);
      }
    }
    // Tested after the change: graphics are reloaded in battle only if slot 0 is filled or slot 1
    // holds a weapon, so a shield alone in slot 1 does not count.
    if (InBattle() && (a.GetEquipment(0) != 0 || IsWeaponId(a.GetEquipment(1))))
      ScriptWorld().ReloadBattleGraphics(a.ID);
  });
}

void TVyrgBaseScripter::CmdChangeHP(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t amount = OperandValue(line, 3, 4);
  ForEachTargetActor(line, [&](TVyrgPlayerItem& a) {
    if (line.GetParam(2) == 0) a.GainHP(amount);
    else if (line.GetParam(2) == 1) a.LoseHP(amount, line.GetParam(5) != 0);
  });
}

void TVyrgBaseScripter::CmdChangeSP(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t amount = OperandValue(line, 3, 4);
  ForEachTargetActor(line, [&](TVyrgPlayerItem& a) {
    if (line.GetParam(2) == 0) a.GainSP(amount);
    else if (line.GetParam(2) == 1) a.LoseSP(amount);
  });
}

void TVyrgBaseScripter::CmdChangeCondition(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // The state ID is taken directly from parameter 3; there is no form that reads it from a
  // variable.
  ForEachTargetActor(line, [&](TVyrgPlayerItem& a) {
    if (line.GetParam(2) == 0) a.AddState(line.GetParam(3));
    else if (line.GetParam(2) == 1) a.RemoveState(line.GetParam(3));
  });
}

void TVyrgBaseScripter::CmdFullRecovery(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  ForEachTargetActor(line, [](TVyrgPlayerItem& a) { a.RecoverAll(); });
}

namespace {

int32_t DealtDamage(const TVyrEventScriptLine& line, int32_t defense, int32_t spirit) {
  // With p2 = 100, p3 = 50 against defense 80 and p4 = 40 against spirit 60, this is 100 - 10 - 3
  // = 87. Each product is divided only after multiplying, so small factors are not lost to
  // truncation.
  int64_t d = int64_t{line.GetParam(2)} - int64_t{line.GetParam(3)} * defense / 400 -
              int64_t{line.GetParam(4)} * spirit / 800;
  d = std::max<int64_t>(0, d);
  if (line.GetParam(5) > 0) {
    // The spread is p5 tenths of the damage. With d = 87 and p5 = 2, s is 17, and the result lies
    // from 87 - 8 = 79 to 87 + 9 = 96. The upper bound keeps s + 1 within int32, and the lower
    // bound of 1 lets a fully absorbed hit still come out as 0 or 1.
    const int64_t s = std::clamp<int64_t>(d * line.GetParam(5) / 10, 1, INT32_MAX - 1);
    d = d + Random(static_cast<int32_t>(s + 1)) - s / 2;
  }
  return ClampToInt32(d);
}

}  // namespace

void TVyrgBaseScripter::CmdDealDamage(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  ForEachTargetActor(line, [&](TVyrgPlayerItem& a) {
    // Worked out inside the loop because it depends on the actor's defense and spirit, and each
    // actor gets a separate random draw.
    const int32_t d = DealtDamage(line, a.GetDefense(), a.GetSpirit());
    // Only the low byte of parameter 6 counts as the flag. The variable is overwritten for each
    // target, so after hitting the whole party it holds the last member's damage.
    if ((line.GetParam(6) & 0xFF) != 0) ScriptWorld().SetVariable(line.GetParam(7), d);
    a.TakeDamage(d, true);
  });
}

void TVyrgBaseScripter::CmdChangeClass(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  ForEachTargetActor(line, [&](TVyrgPlayerItem& a) {
    a.ChangeClass(line.GetParam(2), line.GetParam(3), line.GetParam(4), line.GetParam(5), line.GetParam(6) != 0);
  });
}

void TVyrgBaseScripter::CmdChangeBattleCommands(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  ForEachTargetActor(line, [&](TVyrgPlayerItem& a) { a.ChangeBattleCommands(line.GetParam(2), line.GetParam(3) != 0); });
}

void TVyrgBaseScripter::CmdChangeActorName(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // The actor ID is parameter 0 itself, with no party or variable form, so this does not go
  // through ForEachTargetActor.
  if (GamePlayers) GamePlayers->ItemByID(line.GetParam(0)).SetName(line.Text);
}

void TVyrgBaseScripter::CmdChangeActorTitle(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GamePlayers) GamePlayers->ItemByID(line.GetParam(0)).SetTitle(line.Text);
}

void TVyrgBaseScripter::CmdChangeWalkGraphic(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GamePlayers) return;
  GamePlayers->ItemByID(line.GetParam(0)).SetWalkGraphic(line.Text, line.GetParam(1), line.GetParam(2) != 0);
  // The party's sprite on the map may be taken from this actor, so it is refreshed at once.
  if (GameParty) GameParty->RefreshGraphic();
}

void TVyrgBaseScripter::CmdChangeFaceGraphic(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GamePlayers) return;
  const int32_t actor = line.GetParam(0);
  GamePlayers->ItemByID(actor).SetFace(line.Text, line.GetParam(1));
  if (!GamePartyInfo) return;
  // Faces are reloaded by position in the party, not by actor ID, hence the search. An actor
  // outside the party only has the new face stored.
  for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i)
    if (GamePartyInfo->GetMemberId(i) == actor) GamePartyInfo->LoadMemberFace(i);
}

}  // namespace golvin
