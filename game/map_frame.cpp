#include "game/map_frame.h"

#include "game/vyrg_character.h"
#include "game/vyrg_map.h"

namespace golvin {

void ClearCharacterUpdates() {
  if (!GameMap) return;
  const int32_t count = GameMap->GetCharacterCount();
  for (int32_t i = 0; i < count; ++i)
    if (TVyrgCharacter* c = GameMap->GetCharacter(i)) c->Updated = false;
}

void UpdateCharacters() {
  if (!GameMap) return;
  // The count is asked again each time: a walker may board or leave a vehicle on the way.
  for (int32_t i = 0; i < GameMap->GetCharacterCount(); ++i)
    if (TVyrgCharacter* c = GameMap->GetCharacter(i)) c->Update();
}

void RunWalkerFrame() {
  ClearCharacterUpdates();
  UpdateCharacters();
}

}  // namespace golvin
