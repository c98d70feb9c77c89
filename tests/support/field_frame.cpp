/*
 * Advances the field by one frame: parallel common events, characters, message window, then the
 * foreground script, passing over null globals.
 */
#include "tests/support/field_frame.h"

#include "game/map_frame.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_common_event.h"
#include "scenes/vyr_message_window.h"

namespace golvin::test {

void RunFieldFrame() {
  // Tested before the window's Update, so a close that starts later in this frame leaves WasOpen
  // alone.
  if (MessageWindow && MessageWindow->CloseStep > 0) MessageWindow->WasOpen = false;
  ClearCharacterUpdates();
  if (GameCommonEvents) {
    for (int i = 0; i < GameCommonEvents->Count(); ++i) GameCommonEvents->ItemByIndex(i).UpdateParallel();
  }
  UpdateCharacters();
  if (MessageWindow) MessageWindow->Update();
  if (GameScripter) GameScripter->RunForeground();
}

}  // namespace golvin::test
