/*
 * Lists one actor's skills in a two-column window and keeps the help strip in step with the
 * cursor. Setup opens the windows, chooses between the full learned list and a filtered one, and
 * fixes ItemCount. After that drawing, selection and help all turn a list position into a skill id
 * through SkillAt, so the two modes differ in one place. The actor is looked up by ActorId at each
 * use and may be absent, which leaves the list without rows.
 */
#include "scenes/vyr_skill_window.h"

#include "data/vyr_battle.h"
#include "data/vyr_skill.h"
#include "data/vyr_vocabulary.h"
#include "game/vyrg_player.h"
#include "game/vyrg_system.h"
#include "scenes/window_text.h"

namespace golvin {

TVyrgPlayerItem* TVyrSkillWindow::Actor() const { return GamePlayers ? GamePlayers->FindByID(ActorId) : nullptr; }

void TVyrSkillWindow::Setup(int32_t actorId, int32_t battleCommandId) {
  ActorId = actorId;
  SubsetList.clear();
  SubsetMode = false;
  // Must come before Open, which divides the width by it: 320 / 2 gives columns of 160 and a
  // cursor width of 160 - 16 = 144.
  Columns = 2;
  HelpWindow.Open(0, 0, 320, 32, false);
  const TVyrgPlayerItem* actor = Actor();
  const int32_t learned = actor ? actor->SkillCount : 0;
  if (DbBattle->Layout == 0) {
    // Prepared in every scene, drawn only in the battle.
    const bool small = DbBattle->SmallWindows != 0;
    SPBox.Open(260, small ? 154 : 136, 60, small ? 20 : 32, false);
    if (actor) SPBox.DrawText(8, small ? 2 : 8, Formatted("%3d/%3d", actor->SP, actor->GetMaxSP()), 0, true);
  }
  if (GameSystem->SceneRequest == kSceneMenu) {
    HeaderWindow.Open(0, 32, 320, 32, false);
    Open(0, 64, 320, 176, false);
    if (actor) DrawHeader(*actor);
    // Assigned after Open, which resets ItemCount to the number of rows.
    ItemCount = learned;
  } else {
    // Both heights end at the same edge: 160 + 12 + 68 and 160 + 80 are both 240.
    const int32_t y = DbBattle->Layout == 2 ? 64 : 160;
    if (DbBattle->SmallWindows) {
      Open(0, y + 12, 320, 68, false);
    } else {
      Open(0, y, 320, 80, false);
    }
    ItemCount = learned;
    const TVyrBattleCMDItem* command = DbBattle->Commands.FindByID(battleCommandId);
    if (command && command->Kind == 2) {
      SubsetMode = true;
      // k is the command's place among those of Kind 2 alone, and skills of Kind k + 4 belong to
      // it. With commands of kinds 2, 0, 2, choosing the third gives k = 1 and lists the skills of
      // Kind 5.
      int32_t k = -1;
      for (int i = 0, n = 0; i < DbBattle->Commands.Count(); ++i) {
        const TVyrBattleCMDItem* c = DbBattle->Commands.GetItem(i);
        if (c->Kind != 2) continue;
        if (c->ID == battleCommandId) {
          k = n;
          break;
        }
        ++n;
      }
      if (k >= 0 && actor) {
        for (int32_t i = 0; i < learned; ++i) {
          const TVyrSkillItem* skill = DbSkills->FindByID(actor->GetSkill(i));
          if (skill && skill->Kind == k + 4) SubsetList.push_back(skill->ID);
        }
      }
      ItemCount = static_cast<int32_t>(SubsetList.size());
    }
  }
  SetActive(true);
  Refresh();
  UpdateHelp();
}

void TVyrSkillWindow::DrawHeader(const TVyrgPlayerItem& actor) {
  const TVyrVocabulary& words = *DbVocabulary;
  HeaderWindow.DrawText(8, 8, actor.GetName(), 0, true);
  HeaderWindow.DrawText(88, 8, words.LevelShort, 1, true);
  HeaderWindow.DrawText(100, 8, Formatted("%2d", actor.Level), 0, true);
  HeaderWindow.DrawText(132, 8, actor.GetConditionName(), actor.GetConditionColor(), true);
  HeaderWindow.DrawText(186, 8, words.HpShort, 1, true);
  HeaderWindow.DrawText(198, 8, Formatted("%4d", actor.HP), actor.GetHPColor(), true);
  HeaderWindow.DrawText(222, 8, Formatted("/%4d", actor.GetMaxHP()), 0, true);
  HeaderWindow.DrawText(258, 8, words.SpShort, 1, true);
  HeaderWindow.DrawText(270, 8, Formatted("%3d", actor.SP), actor.GetSPColor(), true);
  HeaderWindow.DrawText(288, 8, Formatted("/%3d", actor.GetMaxSP()), 0, true);
}

// Yields 0 for a position outside the subset or a missing actor, so callers test the skill they
// look up before using it.
int32_t TVyrSkillWindow::SkillAt(int32_t index) const {
  if (SubsetMode) {
    return index >= 0 && index < static_cast<int32_t>(SubsetList.size()) ? SubsetList[static_cast<size_t>(index)] : 0;
  }
  const TVyrgPlayerItem* actor = Actor();
  return actor ? actor->GetSkill(index) : 0;
}

void TVyrSkillWindow::DrawItem(int32_t x, int32_t y, int32_t index) {
  const TVyrgPlayerItem* actor = Actor();
  const TVyrSkillItem* skill = DbSkills->FindByID(SkillAt(index));
  if (!actor || !skill) return;
  const int32_t colour = actor->CanUseSkill(skill->ID) ? 0 : 3;
  // Not immediate: the text goes to the contents sheet, and the base class copies the cell into
  // the frame after DrawItem returns.
  DrawText(x, y, skill->Name, colour, false);
  DrawText(x + 120, y, Formatted("-%3d", actor->GetSkillSPCost(*skill)), colour, false);
}

void TVyrSkillWindow::SelectSkill(int32_t skillId) {
  // The positions are those of the list shown: in subset mode the subset's, so the cursor lands
  // on the skill's own row.
  for (int32_t j = 0; j < ItemCount; ++j) {
    if (SkillAt(j) == skillId) SetIndex(j);
  }
}

void TVyrSkillWindow::UpdateHelp() {
  // An empty list has Index 0 and ItemCount 0, which gives an empty help text.
  const TVyrSkillItem* skill = Index < ItemCount ? DbSkills->FindByID(SkillAt(Index)) : nullptr;
  HelpWindow.SetText(skill ? skill->Description : std::string());
}

void TVyrSkillWindow::Update() {
  // The base update moves the cursor first, so the help text matches the new row in the same
  // frame.
  TVyrWindow::Update();
  if (IsReady()) UpdateHelp();
}

void TVyrSkillWindow::Draw() {
  TVyrWindow::Draw();
  HelpWindow.Draw();
  HeaderWindow.Draw();
  if (GameSystem->SceneRequest == kSceneBattle && DbBattle->Layout == 0) SPBox.Draw();
}

void TVyrSkillWindow::Hide() {
  HelpWindow.Hide();
  HeaderWindow.Hide();
  SPBox.Hide();
  TVyrWindow::Hide();
}

}  // namespace golvin
