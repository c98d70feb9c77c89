/*
 * Drives the menu as a set of sub-screens: Update passes each frame to the handler of the current
 * SubScreen, and Draw paints the windows that belong to it. Moves between them go through
 * ChangeSubScreen, which prepares the new windows while the screen is dark. A chosen item or skill
 * is kept in ItemInUse and SkillInUse, which the target, payment and travel steps read later;
 * ItemInUse 0 means that a member casts the skill and pays with SP. Leave closes the menu and
 * requests the field scene.
 */
#include "scenes/vyr_menu_scene.h"

#include <algorithm>

#include "data/vyr_animation.h"
#include "data/vyr_item.h"
#include "data/vyr_skill.h"
#include "data/vyr_system.h"
#include "data/vyr_vocabulary.h"
#include "game/rule_math.h"
#include "game/vyrg_event.h"
#include "game/vyrg_map.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_system.h"
#include "game/vyrg_teleport.h"
#include "media/multi_input.h"
#include "media/nimbra_draw.h"
#include "media/vyr_system_graphic.h"
#include "scenes/vyr_field_scene.h"
#include "scenes/vyr_save_file_scene.h"
#include "scenes/window_text.h"

namespace golvin {

TVyrMenuScene* MenuScene = nullptr;
// Installed by the field scene and null without one, so the call in AfterTravel tests it.
void (*MenuFieldEventPass)() = nullptr;

namespace {

// Rows beyond what any game has would only make the command window huge.
constexpr int32_t kMaxMenuCommands = 99;

void Play(const TVyrSound& sound) { GameSystem->PlaySound(sound); }
void Buzzer() { Play(GameSystem->GetBuzzerSound()); }
void Decision() { Play(GameSystem->GetDecisionSound()); }
void CancelSound() { Play(GameSystem->GetCancelSound()); }

bool Pressed(uint32_t key) { return GameInput && (GameInput->Pressed & key) != 0; }

// Called after a switch is set from the menu, so that event pages which depend on it are chosen
// again before the map is shown.
void RefreshMapEvents() {
  if (GameMap) GameMap->Events.RefreshPages();
}

}  // namespace

// The newest scene takes the global, and the destructor clears it only if it still points to the
// scene being destroyed.
TVyrMenuScene::TVyrMenuScene() { MenuScene = this; }

TVyrMenuScene::~TVyrMenuScene() {
  if (MenuScene == this) MenuScene = nullptr;
}

void TVyrMenuScene::Reset() {
  TVyrScene::Reset();
  Started = false;
  SubScreen = kMain;
  choosingMember_ = false;
  TVyrWindow* windows[] = {&CommandWindow, &GoldWindow,     &PartyWindow, &TargetWindow,
                           &ItemWindow,    &SkillWindow,    &TeleportWindow, &EquipWindow,
                           &EndWindow,     &StatusWindow,   &SortWindow};
  for (TVyrWindow* window : windows) window->Hide();
}

// Also the row number of the end-game entry, which follows the commands from the database.
int32_t TVyrMenuScene::CommandCount() const { return std::clamp(DbSystem->MenuCount, 0, kMaxMenuCommands); }

void TVyrMenuScene::FillBackground() {
  TNimbraBoard& board = *GameDraw->Board;
  board.FillRect(Rect{0, 0, board.Width(), board.Height()}, GameSystem->SystemGraphic->BackgroundColor());
}

void TVyrMenuScene::Start() {
  Reset();
  GameDraw->Board->Clear();
  GameDraw->Present();
  SubScreen = kMain;
  Started = true;
  // Sixteen pixels for each command, sixteen for the end-game row and sixteen for the border: five
  // commands give 5 * 16 + 32 = 112.
  CommandWindow.Open(0, 0, 88, CommandCount() * 16 + 32, false);
  GoldWindow.OpenAndRefresh(0, 208, 88, 32, false);
  PartyWindow.ShowParty();
  BuildCommandList();
  // Coming back from a save screen opened here puts the cursor on the first row. The flag is
  // cleared so that it counts for this one return.
  if (SaveFileScene && SaveFileScene->FromMenu) {
    SaveFileScene->FromMenu = false;
    CommandWindow.SetIndex(0);
  }
  FadeIn(20);
}

void TVyrMenuScene::BuildCommandList() {
  CommandWindow.Refresh();
  const TVyrVocabulary& words = *DbVocabulary;
  const int32_t members = GamePartyInfo->MemberCount;
  const int32_t n = CommandCount();
  for (int32_t i = 0; i < n; ++i) {
    // A count above the stored list reads as code 0: an empty row.
    const std::string* word = nullptr;
    // An empty party greys the commands, except where a case below sets its own rule: saving
    // depends on SaveAllowed, the order needs two members and the wait mode is always open.
    // UpdateMain repeats these tests before it acts, so both places must change together.
    bool grey = members == 0;
    switch (DbSystem->MenuCommand(i)) {
      case kItem: word = &words.Item; break;
      case kSkill: word = &words.Skill; break;
      case kEquip: word = &words.Equipment; break;
      case kSave:
        word = &words.Save;
        grey = !GameSystem->SaveAllowed;
        break;
      case kStatusCommand: word = &words.Status; break;
      case kRow: word = &words.Row; break;
      case kOrderCommand:
        word = &words.Order;
        grey = members < 2;
        break;
      case kWaitMode:
        word = GameSystem->BattleWaitMode ? &words.WaitOn : &words.WaitOff;
        grey = false;
        break;
      default: break;
    }
    // An unknown code draws nothing but keeps its row, so the row number still equals the command
    // index that UpdateMain looks up.
    if (word) CommandWindow.DrawText(8, i * 16 + 8, *word, grey ? 3 : 0, true);
  }
  CommandWindow.DrawText(8, n * 16 + 8, words.EndGame, 0, true);
  CommandWindow.SetActive(true);
}

// Runs prepare between the two fades, so windows can be opened and filled unseen. The fades block,
// and by the time this returns the new sub-screen is fully shown.
template <class Prepare>
void TVyrMenuScene::ChangeSubScreen(uint8_t to, Prepare prepare) {
  FadeOut(20);
  // The main screen is left out of this early background fill; Draw fills the background for each
  // sub-screen anyway.
  if (to != kMain) {
    FillBackground();
    GameDraw->Present();
  }
  // Set before prepare runs, because OpenTarget and DrawTargetHeader read it to tell an item from
  // a skill.
  SubScreen = to;
  prepare();
  FadeIn(20);
}

void TVyrMenuScene::ReturnToMain() {
  ChangeSubScreen(kMain, [this] {
    TargetWindow.Hide();
    PartyWindow.ShowParty();
  });
}

void TVyrMenuScene::ReturnToItemList() {
  ChangeSubScreen(kItemList, [this] {
    ItemWindow.Setup(0);
    // Using up the last item can leave the list empty, and then there is no saved position to go
    // back to.
    if (ItemWindow.ItemCount > 0) {
      ItemWindow.SetTopRow(SavedItemTopRow);
      ItemWindow.SetIndex(SavedItemIndex);
    }
  });
}

void TVyrMenuScene::ReturnToSkillList() {
  ChangeSubScreen(kSkillList, [this] {
    // The caster is looked up again through the party window's index, which has to stay unchanged
    // during the skill screens.
    OpenSkillList();
    SkillWindow.SetTopRow(SavedSkillTopRow);
    SkillWindow.SetIndex(SavedSkillIndex);
  });
}

// Requests the field, so a caller that wants another scene must set SceneRequest after this call,
// as the save command does. Reset clears Started, and the next Update of the menu therefore begins
// with Start again.
void TVyrMenuScene::Leave(double step) {
  FadeOut(step);
  GameDraw->Board->Clear();
  GameDraw->Present();
  Reset();
  GameSystem->SceneRequest = kSceneField;
}

void TVyrMenuScene::Update() {
  if (!Started) Start();
  switch (SubScreen) {
    case kMain: UpdateMain(); break;
    case kItemList: UpdateItemList(); break;
    case kItemTarget:
      TargetWindow.Update();
      if (Pressed(InputDecision)) {
        UseItemOnTarget();
      } else if (Pressed(InputCancel)) {
        CancelSound();
        TargetWindow.Hide();
        ReturnToItemList();
      }
      break;
    case kSkillList: UpdateSkillList(); break;
    case kSkillTarget:
      TargetWindow.Update();
      if (Pressed(InputDecision)) {
        UseSkill();
      } else if (Pressed(InputCancel)) {
        CancelSound();
        TargetWindow.Hide();
        ReturnToSkillList();
      }
      break;
    case kTeleportList: UpdateTeleportList(); break;
    case kEquipment:
      EquipWindow.Update();
      // The equipment window hides itself when it is cancelled; its visibility is the signal to go
      // back.
      if (!EquipWindow.IsVisible()) ReturnToMain();
      break;
    case kEndGame: UpdateEndGame(); break;
    case kStatus: UpdateStatus(); break;
    case kOrder:
      SortWindow.Update();
      if (SortWindow.Done) {
        PartyWindow.Hide();
        SortWindow.Hide();
        ReturnToMain();
      }
      break;
    default: break;
  }
}

// The member at the party window's index, also while that window is not drawn. May be null, and
// the callers test for it.
TVyrgPlayerItem* TVyrMenuScene::ChosenMember() const { return GamePartyInfo->GetMember(PartyWindow.Index); }

void TVyrMenuScene::UpdateMain() {
  CommandWindow.Update();
  PartyWindow.Update();
  const int32_t members = GamePartyInfo->MemberCount;
  // On the main screen either the command list or the member choice takes the keys.
  // choosingMember_ marks the second state, and chosenCommand_ keeps the command it was opened
  // for.
  if (CommandWindow.Active) {
    if (Pressed(InputDecision)) {
      const int32_t row = CommandWindow.Index;
      // Rows past the stored commands mean the end-game entry, which has no command code to look
      // up.
      if (row >= CommandCount()) {
        Decision();
        ChangeSubScreen(kEndGame, [this] { EndWindow.Setup(); });
        return;
      }
      const int32_t code = DbSystem->MenuCommand(row);
      switch (code) {
        case kItem:
          if (members == 0) return Buzzer();
          Decision();
          ChangeSubScreen(kItemList, [this] { OpenItemList(); });
          break;
        case kSkill:
        case kEquip:
        case kStatusCommand:
        case kRow:
          if (members == 0) return Buzzer();
          Decision();
          chosenCommand_ = code;
          choosingMember_ = true;
          CommandWindow.SetActive(false);
          PartyWindow.SetActive(true);
          PartyWindow.SetIndex(0);
          break;
        case kSave:
          if (!GameSystem->SaveAllowed) return Buzzer();
          Decision();
          Leave(20);
          // Must follow Leave, which has just requested the field scene.
          GameSystem->SceneRequest = kSceneSaveFile;
          if (SaveFileScene) {
            SaveFileScene->SaveMode = true;
            SaveFileScene->FromMenu = true;
          }
          break;
        case kOrderCommand:
          if (members < 2) return Buzzer();
          Decision();
          ChangeSubScreen(kOrder, [this] { SortWindow.Setup(); });
          break;
        case kWaitMode:
          Decision();
          GameSystem->BattleWaitMode = !GameSystem->BattleWaitMode;
          // Draws the list again, as the row's word shows the current mode.
          BuildCommandList();
          break;
        default: break;
      }
    } else if (Pressed(InputCancel)) {
      CancelSound();
      Leave(20);
    }
  } else if (choosingMember_) {
    if (Pressed(InputDecision)) {
      TVyrgPlayerItem* member = ChosenMember();
      // A refusal returns with choosingMember_ still set, so the player can pick someone else.
      // Only the skill command requires a member who can act.
      if (!member || (chosenCommand_ == kSkill && !member->CanAct())) return Buzzer();
      Decision();
      switch (chosenCommand_) {
        case kSkill: ChangeSubScreen(kSkillList, [this] { OpenSkillList(); }); break;
        case kEquip: ChangeSubScreen(kEquipment, [this, member] { EquipWindow.Setup(member->ID); }); break;
        case kStatusCommand:
          ChangeSubScreen(kStatus, [this, member] {
            StatusWindow.Setup(member->ID);
            GoldWindow.OpenAndRefresh(0, 208, 124, 32, false);
          });
          break;
        case kRow: {
          // Counts the members in front before the change. With rows 0, 1, 1 the count is 1, so
          // the chosen member gets row 0: the one in front cannot step back. With rows 0, 0, 1 the
          // count is 2 and a chosen front member moves to 1 - 0 = 1.
          int32_t front = 0;
          for (int32_t i = 0; i < members; ++i) {
            const TVyrgPlayerItem* m = GamePartyInfo->GetMember(i);
            if (m && m->Row == 0) ++front;
          }
          // The last member in front stays there.
          const int32_t row = front < 2 ? 0 : 1 - std::clamp(member->Row, 0, 1);
          member->Row = member->NextRow = row;
          break;
        }
        default: break;
      }
      // Reached after a sub-screen has been opened as well, so the command list has the keys when
      // the main screen comes back.
      choosingMember_ = false;
      CommandWindow.SetActive(true);
      PartyWindow.SetActive(false);
      PartyWindow.SetCursorVisible(false);
    } else if (Pressed(InputCancel)) {
      CancelSound();
      choosingMember_ = false;
      CommandWindow.SetActive(true);
      PartyWindow.SetActive(false);
      PartyWindow.SetCursorVisible(false);
    }
  }
}

void TVyrMenuScene::OpenItemList() { ItemWindow.Setup(0); }

void TVyrMenuScene::OpenSkillList() {
  const TVyrgPlayerItem* member = ChosenMember();
  SkillWindow.Setup(member ? member->ID : 0, -1);
}

void TVyrMenuScene::UpdateItemList() {
  ItemWindow.Update();
  if (Pressed(InputDecision)) {
    const int32_t id = ItemWindow.GetSelectedItem();
    if (!ItemWindow.IsSelectionValid(id) || !GamePartyInfo->CanUseItemNow(id)) return Buzzer();
    const TVyrItemItem& item = DbItems->ItemByID(id);
    // Recorded before the dispatch, since the target window, its header and the payment read the
    // item from here.
    ItemInUse = id;
    Decision();
    if (item.CastsSkill || item.Kind == 9) {
      SkillInUse = item.SkillID;
      const TVyrSkillItem* skill = DbSkills->FindByID(SkillInUse);
      // Skills that travel or set a switch need no target and go to DispatchSkill. An ordinary
      // skill opens the item's target screen and not the skill's, so the header shows the number
      // owned and cancel leads back to the item list.
      if (skill && !skill->IsNormalType()) {
        DispatchSkill();
      } else {
        ChangeSubScreen(kItemTarget, [this] { OpenTarget(); });
      }
    } else if (item.Kind >= 6 && item.Kind <= 8) {
      ChangeSubScreen(kItemTarget, [this] { OpenTarget(); });
    } else if (item.Kind == 10) {
      // A switch item is used up and sets its switch without asking for a target, then closes the
      // menu so that the map can react.
      GamePartyInfo->UseItem(id);
      GameSystem->SetSwitch(item.SwitchID, 1);
      RefreshMapEvents();
      Leave(20);
    }
  } else if (Pressed(InputCancel)) {
    CancelSound();
    ItemWindow.Hide();
    ReturnToMain();
  }
}

void TVyrMenuScene::UpdateSkillList() {
  SkillWindow.Update();
  if (Pressed(InputDecision)) {
    const TVyrgPlayerItem* member = ChosenMember();
    const int32_t skill = SkillWindow.GetSelectedSkill();
    if (!member || !member->CanUseSkill(skill)) return Buzzer();
    // Marks a member's own cast; a leftover item id would make PaySkill take that item in place of
    // SP.
    ItemInUse = 0;
    SkillInUse = skill;
    Decision();
    DispatchSkill();
  } else if (Pressed(InputCancel)) {
    CancelSound();
    SkillWindow.Hide();
    ReturnToMain();
  }
}

// Expects SkillInUse and ItemInUse to be set, and serves both a member's skill and an item that
// casts one. Kind 1 asks for a destination, kind 2 escapes, kind 3 sets a switch, and the others
// ask for a target.
void TVyrMenuScene::DispatchSkill() {
  const TVyrSkillItem* skill = DbSkills->FindByID(SkillInUse);
  if (!skill) return Buzzer();
  switch (skill->Kind) {
    case 1:
      ChangeSubScreen(kTeleportList, [this] {
        // Saves the place in both lists, as either may have led here; on cancel ItemInUse decides
        // which one is restored.
        SavedItemTopRow = ItemWindow.TopRow;
        SavedItemIndex = ItemWindow.Index;
        SavedSkillTopRow = SkillWindow.TopRow;
        SavedSkillIndex = SkillWindow.Index;
        ItemWindow.Hide();
        SkillWindow.Hide();
        TeleportWindow.Setup();
      });
      break;
    case 2:
      Play(skill->Sound);
      // Paid before Leave, whose Reset hides the party window that names the caster. The party is
      // then moved in the dark, between Leave's fade-out and the fade-in of AfterTravel.
      PaySkill();
      Leave(4);
      if (GameTeleports && GameTeleports->Count() > 0) GameTeleports->GetEscapePoint().TransferParty();
      AfterTravel();
      break;
    case 3:
      Play(skill->Sound);
      PaySkill();
      GameSystem->SetSwitch(skill->SwitchID, 1);
      RefreshMapEvents();
      Leave(20);
      break;
    default: ChangeSubScreen(kSkillTarget, [this] { OpenTarget(); }); break;
  }
}

int32_t TVyrMenuScene::SkillCostPaid(const TVyrSkillItem& skill, const TVyrgPlayerItem& member) const {
  // A percentage of maximum SP, or the fixed cost; halved by the member's armour as (c + 1) div 2
  // for a fixed cost, the same figure the list shows and the header tells.
  return member.GetSkillSPCost(skill);
}

// Charges one copy of the item when an item casts the skill, otherwise the caster's SP. It makes
// no check of its own: the lists have tested the use before.
void TVyrMenuScene::PaySkill() {
  if (ItemInUse != 0) {
    GamePartyInfo->UseItem(ItemInUse);
    return;
  }
  TVyrgPlayerItem* member = ChosenMember();
  const TVyrSkillItem* skill = DbSkills->FindByID(SkillInUse);
  if (member && skill) member->LoseSP(SkillCostPaid(*skill, *member));
}

// Runs the events at the new place once before the field fades in, so they have reacted to the
// arrival when the map appears.
void TVyrMenuScene::AfterTravel() {
  if (MenuFieldEventPass) MenuFieldEventPass();
  if (FieldScene) FieldScene->FadeIn(2);
}

void TVyrMenuScene::UpdateTeleportList() {
  TeleportWindow.Update();
  if (Pressed(InputDecision)) {
    const TVyrSkillItem* skill = DbSkills->FindByID(SkillInUse);
    // The window counts rows from 0 and the teleport entries here from 1, so row 0 is entry 1.
    const TVyrgTeleportItem* entry = GameTeleports->GetItem(TeleportWindow.Index + 1);
    if (!skill || !entry) return Buzzer();
    Play(skill->Sound);
    PaySkill();
    Leave(4);
    entry->TransferParty();
    AfterTravel();
  } else if (Pressed(InputCancel)) {
    CancelSound();
    TeleportWindow.Hide();
    if (ItemInUse != 0) {
      ReturnToItemList();
    } else {
      ReturnToSkillList();
    }
  }
}

// Called as the prepare step of ChangeSubScreen, with SubScreen already set. It saves the place in
// the list it replaces, then shapes the cursor by the scope: the whole party, the caster or one
// member.
void TVyrMenuScene::OpenTarget() {
  int32_t scope = -1;  // the skill's scope, when a skill is cast
  const TVyrItemItem* item = SubScreen == kItemTarget ? DbItems->FindByID(ItemInUse) : nullptr;
  if (SubScreen == kItemTarget) {
    SavedItemTopRow = ItemWindow.TopRow;
    SavedItemIndex = ItemWindow.Index;
    ItemWindow.Hide();
  } else {
    SavedSkillTopRow = SkillWindow.TopRow;
    SavedSkillIndex = SkillWindow.Index;
    SkillWindow.Hide();
  }
  // The scope is needed for a member's skill and for an item that casts one; for other items it
  // stays -1 and matches none of the scope tests below.
  if (!item || item->CastsSkill || item->Kind == 9) {
    const TVyrSkillItem* skill = DbSkills->FindByID(SkillInUse);
    scope = skill ? skill->Scope : -1;
  }
  TargetWindow.Setup();
  TargetWindow.Refresh();
  const int32_t members = GamePartyInfo->MemberCount;
  if ((item && item->Kind == 6 && item->MedicineScope == 1) || scope == 4) {
    // For the whole party a single entry with a tall cursor covers all rows: each member takes 58
    // pixels, less the last gap of 10, so four members give 222.
    TargetWindow.ItemCount = 1;
    TargetWindow.CursorHeight = members * 58 - 10;
  } else if (scope == 2) {
    TargetWindow.ItemCount = 1;
    // For a skill on the caster the single entry is moved down to the caster's row, for example 2
    // * 58 + 8 = 124 for the third member. The index stays 0, and UseSkill does not read it for
    // this scope.
    TargetWindow.TopMargin = PartyWindow.Index * 58 + 8;
  }
  TargetWindow.SetIndex(0);
  TargetWindow.SetActive(true);
  DrawTargetHeader();
}

void TVyrMenuScene::DrawTargetHeader() {
  const TVyrVocabulary& words = *DbVocabulary;
  TargetWindow.NameHeader.Refresh();
  TargetWindow.CountHeader.Refresh();
  // An item that casts a skill also takes this branch, as it costs a copy of the item and no SP.
  if (SubScreen == kItemTarget) {
    const TVyrItemItem* item = DbItems->FindByID(ItemInUse);
    if (item) TargetWindow.NameHeader.DrawText(8, 8, item->Name, 0, true);
    TargetWindow.CountHeader.DrawText(8, 8, words.ItemsOwned, 1, true);
    TargetWindow.CountHeader.DrawText(116, 8, Formatted("%2d", GamePartyInfo->GetItemCount(ItemInUse)), 0, true);
    return;
  }
  const TVyrSkillItem* skill = DbSkills->FindByID(SkillInUse);
  const TVyrgPlayerItem* member = ChosenMember();
  if (!skill || !member) return;
  TargetWindow.NameHeader.DrawText(8, 8, skill->Name, 0, true);
  TargetWindow.CountHeader.DrawText(8, 8, words.SpCost, 1, true);
  const int32_t cost = SkillCostPaid(*skill, *member);
  // At six pixels a digit, three digits from 104 and two from 110 both end at 122, so the two
  // percentage forms line up.
  if (skill->CostMode != 0 && skill->CostPercent >= 100) {
    TargetWindow.CountHeader.DrawText(104, 8, Formatted("%3d", cost), 0, true);
  } else if (skill->CostMode != 0) {
    TargetWindow.CountHeader.DrawText(110, 8, Formatted("%2d", cost), 0, true);
  } else {
    TargetWindow.CountHeader.DrawText(110, 8, Formatted("%3d", cost), 0, true);
  }
}

// Whether the item's table allows this member, by class or by actor as the database chooses. The
// class id is raised by one for the lookup.
bool TVyrMenuScene::Permitted(const TVyrItemItem& item, const TVyrgPlayerItem& member) const {
  if (DbSystem->EquipByJob) return item.UsableByJob(member.GetClassId() + 1) != 0;
  return item.UsableByActor(member.ID) != 0;
}

// Returns whether the item did anything for this member; the caller uses up the item only when at
// least one call says so. Healing a member already at full HP therefore costs nothing.
bool TVyrMenuScene::ApplyItem(const TVyrItemItem& item, TVyrgPlayerItem& member) {
  if (!Permitted(item, member)) return false;
  if (item.DeadOnly && member.HP != 0) return false;
  // Taken before healing and cures, because the revival step at the end must know the state at the
  // start. That step adds the healing less one, and the floor of 0 covers an item that cures but
  // heals nothing.
  const bool wasDown = member.HP == 0;
  bool changed = false;
  // Percentage plus fixed amount: with 250 maximum HP, 30 percent and 20 points this is 75 + 20 =
  // 95. The sum is formed in 64 bits and then limited to the int range, so large database values
  // do not wrap.
  const int32_t hp = SaturateInt(int64_t{MulDivInt(member.GetMaxHP(), item.HPPercent, 100)} + item.HPAmount);
  if (item.HPPercent > 0 || item.HPAmount > 0) changed |= member.GainHP(hp) > 0;
  if (item.SPPercent > 0 || item.SPAmount > 0) {
    changed |= member.GainSP(SaturateInt(int64_t{MulDivInt(member.GetMaxSP(), item.SPPercent, 100)} + item.SPAmount)) > 0;
  }
  for (int32_t id = 1; id <= DatabaseStateCount(); ++id) {
    if (item.AffectsState(id) && member.HoldsState(id)) {
      member.RemoveState(id);
      changed = true;
    }
  }
  // A cure of the knock-out revives with the item's healing.
  if (wasDown && member.HP > 0) member.GainHP(std::max(0, hp - 1));
  return changed;
}

// The caster for an item's skill: the highest level among the permitted members who can act. The
// comparison is strict, so levels 12, 15, 15 choose the second member. Null when nobody qualifies,
// and UseSkill then sounds the buzzer.
TVyrgPlayerItem* TVyrMenuScene::ItemUser() const {
  const TVyrItemItem* item = DbItems->FindByID(ItemInUse);
  TVyrgPlayerItem* best = nullptr;
  for (int32_t i = 0; item && i < GamePartyInfo->MemberCount; ++i) {
    TVyrgPlayerItem* m = GamePartyInfo->GetMember(i);
    if (!m || !Permitted(*item, *m) || !m->CanAct()) continue;
    if (!best || m->Level > best->Level) best = m;
  }
  return best;
}

void TVyrMenuScene::UseItemOnTarget() {
  // The target screen stays open after each use, so the last copy may already be gone.
  if (!GamePartyInfo->HasItem(ItemInUse)) return Buzzer();
  const TVyrItemItem& item = DbItems->ItemByID(ItemInUse);
  if (item.CastsSkill || item.Kind == 9) return UseSkill();
  TVyrgPlayerItem* target = GamePartyInfo->GetMember(TargetWindow.Index);
  bool used = false;
  if (item.Kind == 6) {
    if (item.MedicineScope == 0) {
      used = target && ApplyItem(item, *target);
    } else {
      for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i) {
        // The |= evaluates each call, so the members after the first one helped are treated as
        // well.
        if (TVyrgPlayerItem* m = GamePartyInfo->GetMember(i)) used |= ApplyItem(item, *m);
      }
    }
  } else if (item.Kind == 7) {
    // A skill item is refused, and so kept, for a fallen member or one who already knows the
    // skill.
    if (target && Permitted(item, *target) && target->HP > 0 && !target->KnowsSkill(item.SkillID)) {
      target->LearnSkill(item.SkillID);
      used = true;
    }
  } else if (item.Kind == 8) {
    if (target && Permitted(item, *target) && target->HP > 0) {
      // The order gives the index passed to ChangeBonus: maximum HP, maximum SP, attack, defense,
      // spirit, agility. Entries must not be moved.
      const int32_t gains[6] = {item.MaxHPGain, item.MaxSPGain, item.AttackGain,
                                item.DefenseGain, item.SpiritGain, item.AgilityGain};
      for (int32_t p = 0; p < 6; ++p) target->ChangeBonus(p, gains[p]);
      used = true;
    }
  }
  // Nothing changed: the item is kept and the target screen stays as it is.
  if (!used) return Buzzer();
  Play(GameSystem->GetItemUseSound());
  GamePartyInfo->UseItem(ItemInUse);
  TargetWindow.Refresh();
  DrawTargetHeader();
}

bool TVyrMenuScene::ApplySkill(const TVyrSkillItem& skill, TVyrgUnitItem& user, TVyrgUnitItem& target) {
  // Computed once, before the target changes, so HP, SP and the revival below use the same figure.
  const int32_t e = user.GetSkillEffect(skill.ID, target);
  bool wasDown = target.HP == 0;
  bool changed = false;
  if (skill.AffectsHP) changed |= target.GainHP(e) > 0;
  if (skill.AffectsSP) changed |= target.GainSP(e) > 0;
  // Limited by the skill's own count and the database's, so neither table is read past its end.
  const int32_t states = std::min(skill.StateCount, DatabaseStateCount());
  for (int32_t id = 1; id <= states; ++id) {
    if (!skill.AffectsState(id)) continue;
    // StateEffect 0 removes the skill's states and 1 adds them; a state already as wanted does not
    // count as a change.
    if (skill.StateEffect == 0 && target.HoldsState(id)) {
      target.RemoveState(id);
      if (wasDown && target.HP > 0) {
        // A skill that affects HP revives with its effect less one. Otherwise the effect is read
        // as a percentage: 50 with 200 maximum HP gains 100 - 1 = 99.
        target.GainHP(skill.AffectsHP ? e - 1 : MulDivInt(target.GetMaxHP(), e, 100) - 1);
        wasDown = false;  // one revival gain, whatever else the skill cures
      }
      changed = true;
    } else if (skill.StateEffect == 1 && !target.HoldsState(id)) {
      target.AddState(id);
      changed = true;
    }
  }
  return changed;
}

// Stands in for the battle animation in the menu: plays the first sound that is not "(OFF)" and
// stays silent when there is none.
void TVyrMenuScene::PlayFirstAnimationSound(const TVyrSkillItem& skill) {
  const TVyrAnimationItem* animation = DbAnimations ? DbAnimations->FindByID(skill.AnimationID) : nullptr;
  if (!animation) return;
  for (int i = 0; i < animation->Timings.Count(); ++i) {
    const TVyrAnimationTimingItem* timing = animation->Timings.GetItem(i);
    if (timing && timing->Sound.Name != "(OFF)") return Play(timing->Sound);
  }
}

// Serves both target screens. The cost is taken only after the skill has changed someone, and the
// screen stays open for another use.
void TVyrMenuScene::UseSkill() {
  const TVyrSkillItem* skill = DbSkills->FindByID(SkillInUse);
  TVyrgPlayerItem* user = ItemInUse != 0 ? ItemUser() : ChosenMember();
  if (!skill || !user) return Buzzer();
  // Tested on each use, since earlier casts from this same screen may have spent the SP.
  if (ItemInUse == 0 && !user->CanUseSkill(skill->ID)) return Buzzer();
  bool changed = false;
  // Scope 2 is the caster, 3 the member under the cursor and 4 the whole party. Other scopes leave
  // changed false and end in the buzzer.
  if (skill->Scope == 2) {
    changed = ApplySkill(*skill, *user, *user);
  } else if (skill->Scope == 3) {
    if (TVyrgPlayerItem* target = GamePartyInfo->GetMember(TargetWindow.Index)) changed = ApplySkill(*skill, *user, *target);
  } else if (skill->Scope == 4) {
    for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i) {
      if (TVyrgPlayerItem* m = GamePartyInfo->GetMember(i)) changed |= ApplySkill(*skill, *user, *m);
    }
  }
  if (!changed) return Buzzer();
  PlayFirstAnimationSound(*skill);
  if (ItemInUse != 0) {
    GamePartyInfo->UseItem(ItemInUse);
  } else {
    user->LoseSP(SkillCostPaid(*skill, *user));
  }
  TargetWindow.Refresh();
  // The header is drawn again because the number of items owned may have dropped.
  DrawTargetHeader();
}

void TVyrMenuScene::UpdateEndGame() {
  EndWindow.Update();
  if (Pressed(InputDecision)) {
    Decision();
    if (EndWindow.Index == 0) {
      GameSystem->FadeOutMusic(400);
      // Leave comes first, since the drawing object's reset does not return; the lines after this
      // block are reached only when another row was chosen.
      Leave(4);
      GameDraw->Reset();  // back to the title
    }
    EndWindow.Hide();
    ReturnToMain();
  } else if (Pressed(InputCancel)) {
    CancelSound();
    EndWindow.Hide();
    ReturnToMain();
  }
}

void TVyrMenuScene::UpdateStatus() {
  StatusWindow.Update();
  if (Pressed(InputCancel)) {
    CancelSound();
    StatusWindow.Hide();
    ChangeSubScreen(kMain, [this] {
      // The status screen widened the gold window to 124, so its main-screen width of 88 is
      // restored while the screen is dark.
      GoldWindow.OpenAndRefresh(0, 208, 88, 32, false);
      TargetWindow.Hide();
      PartyWindow.ShowParty();
    });
  }
}

void TVyrMenuScene::Draw() {
  if (!Started) return;
  // Painted first on each frame, as the windows cover only part of the board.
  FillBackground();
  switch (SubScreen) {
    case kMain:
      CommandWindow.Draw();
      GoldWindow.Draw();
      PartyWindow.Draw();
      break;
    case kItemList: ItemWindow.Draw(); break;
    case kItemTarget:
    case kSkillTarget: TargetWindow.Draw(); break;
    case kSkillList: SkillWindow.Draw(); break;
    case kTeleportList: TeleportWindow.Draw(); break;
    case kEquipment: EquipWindow.Draw(); break;
    case kEndGame: EndWindow.Draw(); break;
    case kStatus:
      StatusWindow.Draw();
      GoldWindow.Draw();
      break;
    case kOrder: SortWindow.Draw(); break;
    default: break;
  }
}

}  // namespace golvin
