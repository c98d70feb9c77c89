/*
 * Hands out the installed links, or one TGameFieldLinks built on first use; the caller of
 * SetFieldLinks keeps ownership of both pointers.
 */
#include "game/field_links.h"

#include "game/game_field_links.h"

namespace golvin {

namespace {

TFieldLinks& DefaultLinks() {
  static TGameFieldLinks links;
  return links;
}
TFieldLinks* installed = nullptr;

}  // namespace

TFieldLinks& FieldLinks() { return installed ? *installed : DefaultLinks(); }
TFieldLinks* SetFieldLinks(TFieldLinks* links) {
  TFieldLinks* previous = installed;
  installed = links;
  return previous;
}

}  // namespace golvin
