#include "scenes/program_entry.h"

#include <filesystem>

#include "data/game_folder.h"
#include "data/string_table.h"
#include "media/vyr_map_graphics.h"
#include "platform/cp932.h"

namespace golvin {

int RunProgram(Platform& platform, const Edition& edition, const ProgramStart& start) {
  // Records read, write and clear by the running edition's chunk tables.
  TEditionScope editionScope(edition);
  // Maps load their chip set pictures and character sheets through the tile graphics.
  InstallMapGraphicsLoader();
  SetupGameFolder(start.ExePath, edition);
  try {
    if (!IsFullPackage() && GetRuntimePackagePath().empty()) {
      platform.messageBox->ShowError(
          edition.ProductName,
          TextUtf8(edition.PackageMissingOlderText ? TextId::PackageMissingOlder : TextId::PackageMissingNewer));
      return 1;
    }
  } catch (const std::exception& e) {
    // The registry stand-in could not take the package folder it found.
    platform.messageBox->ShowError(edition.ProductName, Cp932ToUtf8(e.what()));
    return 1;
  }
  // The older edition's check for a DirectX library has no counterpart here: SDL is linked in.

  int status = 0;
  {
    TApplication application(platform);
    // Until the settings file gives the game's title, message boxes carry the program's name.
    application.Title = std::filesystem::path(start.ExePath).stem().string();
    TFormVyrGameMain form(application, edition, start);
    application.MainForm = &form;
    try {
      form.FormCreate();
      form.FormShow();
    } catch (...) {
      application.HandleException(std::current_exception());
    }
    application.Run();
    status = application.ErrorReported() ? 1 : 0;
  }
  if (platform.display) platform.display->Close();
  return status;
}

}  // namespace golvin
