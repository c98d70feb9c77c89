#pragma once
// Scene 1, the main menu opened from the field: the database's command list, the gold, the
// party, and sub-screens for items, skills, teleport destinations, equipment, status, the party
// order and the end-game question. It changes the game state directly and leaves to the field,
// to the save screen or back to the title.
#include <cstdint>

#include "scenes/vyr_end_window.h"
#include "scenes/vyr_equip_window.h"
#include "scenes/vyr_gold_window.h"
#include "scenes/vyr_item_window.h"
#include "scenes/vyr_menu_status_window1.h"
#include "scenes/vyr_menu_status_window2.h"
#include "scenes/vyr_scene.h"
#include "scenes/vyr_skill_window.h"
#include "scenes/vyr_sort_window.h"
#include "scenes/vyr_status_view_window.h"
#include "scenes/vyr_teleport_window.h"

namespace golvin {

class TVyrgPlayerItem;
class TVyrgUnitItem;
class TVyrItemItem;
class TVyrSkillItem;

class TVyrMenuScene : public TVyrScene {
 public:
  enum : uint8_t {
    kMain = 0,
    kItemList = 1,
    kItemTarget = 2,
    kSkillList = 3,
    kSkillTarget = 4,
    kTeleportList = 5,
    kEquipment = 6,
    kEndGame = 7,
    kStatus = 8,
    kOrder = 9,
  };

  TVyrMenuScene();
  ~TVyrMenuScene() override;
  void Reset() override;
  void Draw() override;
  void Update();

  // The codes of the database's menu commands.
  enum : int32_t { kItem = 1, kSkill, kEquip, kSave, kStatusCommand, kRow, kOrderCommand, kWaitMode };

  uint8_t SubScreen = kMain;
  bool Started = false;
  TVyrWindow CommandWindow;
  TVyrGoldWindow GoldWindow;
  TVyrMenuStatusWindow1 PartyWindow;
  TVyrMenuStatusWindow2 TargetWindow;
  TVyrItemWindow ItemWindow;
  TVyrSkillWindow SkillWindow;
  TVyrTeleportWindow TeleportWindow;
  TVyrEquipWindow EquipWindow;
  TVyrEndWindow EndWindow;
  TVyrStatusViewWindow StatusWindow;
  TVyrSortWindow SortWindow;
  int32_t SavedItemTopRow = 0, SavedItemIndex = 0;
  int32_t SavedSkillTopRow = 0, SavedSkillIndex = 0;
  int32_t ItemInUse = 0;
  int32_t SkillInUse = 0;

 private:
  void Start();
  int32_t CommandCount() const;
  void BuildCommandList();
  void FillBackground();
  // Fade out, the background (unless back to the main screen), the new sub-screen, its windows
  // prepared by the caller, fade in.
  template <class Prepare>
  void ChangeSubScreen(uint8_t to, Prepare prepare);
  void ReturnToMain();
  // Back to a list with its saved top row and cursor.
  void ReturnToItemList();
  void ReturnToSkillList();
  void Leave(double step);
  void UpdateMain();
  void UpdateItemList();
  void UpdateItemTarget();
  void UpdateSkillList();
  void UpdateSkillTarget();
  void UpdateTeleportList();
  void UpdateEndGame();
  void UpdateStatus();
  void OpenItemList();
  void OpenSkillList();
  void OpenTarget();
  void DrawTargetHeader();
  void DispatchSkill();
  void PaySkill();
  void AfterTravel();
  void UseItemOnTarget();
  void UseSkill();
  bool ApplyItem(const TVyrItemItem& item, TVyrgPlayerItem& member);
  bool ApplySkill(const TVyrSkillItem& skill, TVyrgUnitItem& user, TVyrgUnitItem& target);
  TVyrgPlayerItem* ChosenMember() const;
  TVyrgPlayerItem* ItemUser() const;
  bool Permitted(const TVyrItemItem& item, const TVyrgPlayerItem& member) const;
  void PlayFirstAnimationSound(const TVyrSkillItem& skill);
  int32_t SkillCostPaid(const TVyrSkillItem& skill, const TVyrgPlayerItem& member) const;

  bool choosingMember_ = false;
  int32_t chosenCommand_ = 0;
};

extern TVyrMenuScene* MenuScene;

// Installed by the field scene: one pass of its event update after an escape or a teleport from
// the menu; skipped while none is installed.
extern void (*MenuFieldEventPass)();

}  // namespace golvin
