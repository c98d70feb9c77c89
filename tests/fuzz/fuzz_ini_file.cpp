// Settings files lie in the game folder and are edited by hand: any bytes must parse, read and be
// written back without a crash, and a value written must read back as written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  golvin::IniFile ini;
  ini.Parse(text);
  ini.ReadString("GOLVIN", "GameTitle", "Untitled");
  ini.ReadBool("GOLVIN", "FullPackageFlag", false);
  ini.ReadInteger("GOLVIN", "FullPackageFlag", 0);
  // The first line names a value to store in the parsed file.
  std::string_view value = text.substr(0, text.find('\n'));
  if (ini.WriteString("GOLVIN", "FullPackageFlag", value)) {
    golvin::IniFile back;
    back.Parse(ini.Text());
    if (back.ReadString("GOLVIN", "FullPackageFlag", "") != value) __builtin_trap();
  }
  return 0;
}
