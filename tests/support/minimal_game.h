#pragma once
// The smallest game folder the program starts on: a one-node map tree and an empty database of
// the edition. Tests of start-up and the main loop build on it.
#include <filesystem>

#include "data/edition.h"

namespace golvin::test {

void WriteMinimalGame(const std::filesystem::path& folder, const Edition& edition = NewerEdition());

}  // namespace golvin::test
