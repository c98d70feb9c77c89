// golvin-sample-game --edition newer|older --out DIR --assets DIR --program PATH [--lame PATH]
// Writes the sample game for one edition into DIR (made anew, save files kept): settings file,
// database, map tree, maps, every asset folder, and a link "GOLVIN" to the edition's program.
#include <cctype>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "data/edition.h"
#include "tools/sample-game/file_bytes.h"
#include "tools/sample-game/sample_audio.h"
#include "tools/sample-game/sample_database.h"
#include "tools/sample-game/sample_maps.h"
#include "tools/sample-game/sample_pictures.h"

namespace golvin::sample {
namespace {

int Usage() {
  std::cerr << "usage: golvin-sample-game --edition newer|older --out DIR --assets DIR "
               "--program PATH [--lame PATH]\n";
  return 2;
}

// "Save01.vsd" to "Save15.vsd" in any letter case, and other two-digit slots alike.
bool IsSaveFileName(const std::string& name) {
  if (name.size() != 10) return false;
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.compare(0, 4, "save") == 0 && std::isdigit(static_cast<unsigned char>(lower[4])) &&
         std::isdigit(static_cast<unsigned char>(lower[5])) && lower.compare(6, 4, ".vsd") == 0;
}

int Run(int argc, char** argv) {
  const Edition* edition = nullptr;
  std::string out, assets, program, lame;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--edition" && value == "newer") edition = &NewerEdition();
    else if (key == "--edition" && value == "older") edition = &OlderEdition();
    else if (key == "--out") out = value;
    else if (key == "--assets") assets = value;
    else if (key == "--program") program = value;
    else if (key == "--lame") lame = value;
    else return Usage();
  }
  if (argc % 2 == 0 || !edition || out.empty() || assets.empty() || program.empty()) return Usage();
  SetActiveEdition(*edition);

  namespace fs = std::filesystem;
  // The game is written anew, but a player's save files in its folder survive the rebuild.
  fs::create_directories(out);
  for (const auto& entry : fs::directory_iterator(out))
    if (!IsSaveFileName(entry.path().filename().string())) fs::remove_all(entry.path());
  WriteFileBytes(out + "/GOLVIN.ini",
                 "[GOLVIN]\r\nFullPackageFlag=1\r\nGameTitle=The Lantern of Hollowmere (" +
                     std::string(edition->IsOlder() ? "older" : "newer") + " edition)\r\n");
  WriteFileBytes(out + "/GOLVIN.vdb", DatabaseBytes(*edition));
  WriteMaps(out, *edition);
  WritePictures(out, assets, *edition);
  WriteAudio(out, lame);
  fs::create_symlink(fs::absolute(program), out + "/GOLVIN");
  return 0;
}

}  // namespace
}  // namespace golvin::sample

int main(int argc, char** argv) {
  try {
    return golvin::sample::Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "golvin-sample-game: " << e.what() << "\n";
    return 1;
  }
}
