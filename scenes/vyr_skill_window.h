#pragma once
// Two columns of one actor's skills with their SP costs, with the help strip, the actor line of
// the menu and the small SP box of the battle's first layout. A battle command of the skill-subset
// kind lists only the skills of its type.
#include <cstdint>
#include <vector>

#include "scenes/vyr_help_window.h"

namespace golvin {

class TVyrgPlayerItem;

class TVyrSkillWindow : public TVyrWindow {
 public:
  // Battle command id -1 (or any that is not a subset command) lists every learned skill.
  void Setup(int32_t actorId, int32_t battleCommandId);
  void DrawItem(int32_t x, int32_t y, int32_t index) override;
  int32_t SkillAt(int32_t index) const;
  int32_t GetSelectedSkill() const { return SkillAt(Index); }
  // The cursor goes to the skill's row of the list shown; an unknown skill leaves it.
  void SelectSkill(int32_t skillId);
  void UpdateHelp();
  void Update() override;
  void Draw() override;
  void Hide() override;

  int32_t ActorId = 0;
  TVyrHelpWindow HelpWindow;
  TVyrWindow HeaderWindow;
  std::vector<int32_t> SubsetList;
  bool SubsetMode = false;
  TVyrWindow SPBox;

 private:
  TVyrgPlayerItem* Actor() const;
  void DrawHeader(const TVyrgPlayerItem& actor);
};

}  // namespace golvin
