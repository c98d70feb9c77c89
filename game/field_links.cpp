#include "game/field_links.h"

namespace golvin {

namespace {
TFieldLinks& DefaultLinks() {
  static TFieldLinks links;
  return links;
}
TFieldLinks* installed = nullptr;
}  // namespace

TFieldLinks& FieldLinks() { return installed ? *installed : DefaultLinks(); }
void SetFieldLinks(TFieldLinks* links) { installed = links; }

}  // namespace golvin
