#pragma once
#include "data/edition.h"
#include "platform/platform.h"
#include "scenes/main_form.h"

namespace golvin {

// The entry routine: sets up the game folder, checks for the runtime package, then creates the
// main form and runs the application until it ends. Returns the exit status: 0 after a normal end,
// 1 when the program stopped on an error (no runtime package, an exception shown by the
// application's handler).
int RunProgram(Platform& platform, const Edition& edition, const ProgramStart& start);

}  // namespace golvin
