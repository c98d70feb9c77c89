// golvin-inspect [--edition newer|older] FILE
// Prints a game file as JSON, as the player reads it. The kind of file is found by its signature;
// a wrong signature or a read error prints the player's message on stderr and exits 1.
#include <iostream>
#include <string>

#include "data/chunk_json.h"
#include "data/chunk_stream.h"
#include "data/edition.h"
#include "data/string_table.h"
#include "data/vyr_data_base.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "platform/cp932.h"
#include "platform/exceptions.h"
#include "platform/regular_file.h"
#include "tools/golvin-inspect/file_kinds.h"
#include "tools/golvin-inspect/inspect_picture.h"

namespace golvin {
namespace {

const TInspectKind kInspectKinds[] = {
    {kDataBaseSignature, &InspectDataBase},
    {kMapUnitSignature, &InspectMap},
    {kMapTreeSignature, &InspectMapTree},
    {"VyrSaveData", &InspectSaveData},
};

constexpr const char* kUsage = "usage: golvin-inspect [--edition newer|older] FILE\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

int Run(int argc, char** argv) {
  const Edition* edition = &NewerEdition();
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--edition" && i + 1 < argc) {
      const std::string name = argv[++i];
      if (name == "newer") edition = &NewerEdition();
      else if (name == "older") edition = &OlderEdition();
      else return Usage();
    } else if (path.empty() && !arg.empty() && arg[0] != '-') {
      path = arg;
    } else {
      return Usage();
    }
  }
  if (path.empty()) return Usage();
  SetActiveEdition(*edition);

  // Only a regular file, read once and no further than its size: a folder, a FIFO or a device
  // gives the file-open text like a missing file.
  std::string bytes;
  if (!ReadRegularFile(path, bytes)) {
    std::string text = TextUtf8(TextId::FileOpenError);
    text.replace(text.find("%s"), 2, path);
    std::cerr << text << "\n";
    return 1;
  }
  if (const char* format = PictureFormatOf(bytes)) return InspectPicture(bytes, format, std::cout, std::cerr);

  try {
    TReadStream stream(bytes);
    const std::string signature = ReadString(stream);
    for (const TInspectKind& kind : kInspectKinds) {
      if (signature != kind.Signature) continue;
      std::string out = "{\n  \"signature\": ";
      AppendJsonString(Cp932ToUtf8(signature), out);
      kind.AppendMembers(bytes, out);
      out += "\n}\n";
      std::cout << out;
      return 0;
    }
    RaiseSignatureError();
  } catch (const Exception& e) {
    std::cerr << Cp932ToUtf8(e.Message()) << "\n";
    return 1;
  }
}

}  // namespace
}  // namespace golvin

int main(int argc, char** argv) { return golvin::Run(argc, argv); }
