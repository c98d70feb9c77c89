#pragma once
// The battle scene's set-up fields, written by whoever requests a battle (a random encounter, the
// battle command, the battle test) before the scene starts; the battle writes its result back.
#include <cstdint>
#include <string>

namespace golvin {

struct TVyrgBattleSetup {
  static constexpr int32_t kNoResult = -1;

  int32_t TroopId = 0;
  std::string BackdropName;
  int32_t TerrainId = 0;
  int32_t Formation = 0;
  int32_t Condition = 0;  // 0 normal, 1 initiative, 2 back attack, 3 surround, 4 pincer
  bool EscapeAllowed = true;
  bool DefeatAllowed = false;
  bool FirstStrike = false;
  bool StartedByEvent = false;
  int32_t ResultByte = kNoResult;  // 0 victory, 1 escape, 2 defeat, 3 abort
  bool StartedDark = false;
};

}  // namespace golvin
