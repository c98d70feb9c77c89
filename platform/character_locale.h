#pragma once
// The character type of the C library's locale, which the window system's message boxes use to
// pick their fonts: taken from the environment, and a UTF-8 one where the environment gives none
// (LANG unset, "C", or a locale of another encoding), since every text the program shows is UTF-8.
// Only the character type: numbers and the rest keep the C locale the readers rely on.
#include <string>

namespace golvin {

// Sets it and returns the locale's name.
std::string UseUtf8CharacterType();

}  // namespace golvin
