// The older edition's program: the game in this program's folder, on the SDL platform.
#include "classic/classic_edition.h"
#include "data/edition.h"
#include "data/game_folder.h"
#include "platform/sdl/sdl_platform.h"
#include "scenes/program_entry.h"

int main(int argc, char** argv) {
  golvin::ProgramStart start;
  start.ExePath = golvin::ProgramPathFromArgv0(argc > 0 ? argv[0] : "GOLVIN");
  for (int i = 1; i < argc; ++i) start.Arguments.emplace_back(argv[i]);
  golvin::RegisterClassicEdition();
  auto platform = golvin::CreateSdlPlatform();
  return golvin::RunProgram(*platform, golvin::OlderEdition(), start);
}
