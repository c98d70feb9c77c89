/*
 * Both builders get the same folder and the same edition, so the map tree and the database belong
 * together.
 */
#include "tests/support/minimal_game.h"

#include "tests/support/database_builder.h"
#include "tests/support/map_builder.h"

namespace golvin::test {

void WriteMinimalGame(const std::filesystem::path& folder, const Edition& edition) {
  TMapTreeBuilder(edition).Node(0, 0).WriteTo(folder);
  TDatabaseBuilder(edition).WriteTo(folder);
}

}  // namespace golvin::test
