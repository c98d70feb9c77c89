#include "platform/character_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace golvin {

namespace {

bool CharacterTypeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

std::string UseUtf8CharacterType() {
  if (!std::setlocale(LC_CTYPE, "") || !CharacterTypeIsUtf8()) {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      if (!std::setlocale(LC_CTYPE, name) || !CharacterTypeIsUtf8()) continue;
      // Libraries that set the locale from the environment themselves (SDL around its own
      // message box) then get the same.
      if (!std::getenv("LC_ALL")) setenv("LC_CTYPE", name, 1);
      break;
    }
  }
  const char* name = std::setlocale(LC_CTYPE, nullptr);
  return name ? name : "";
}

}  // namespace golvin
