/*
 * Keeps the loader that map code calls for graphics, with a base class whose hooks load nothing,
 * so maps work without a media layer.
 */
#include "data/map_graphics.h"

namespace golvin {

void TMapGraphicsLoader::SetChipSet(TVyrMap&, const TVyrChipSetItem&) {}
void TMapGraphicsLoader::UnmarkCharSets(TVyrMap&) {}
void TMapGraphicsLoader::LoadCharSet(TVyrMap&, const std::string&) {}
void TMapGraphicsLoader::TrimCharSets(TVyrMap&) {}

TJoinedAutotiles TMapGraphicsLoader::JoinedAutotiles(const TVyrMap&) const {
  return DefaultJoinedAutotiles();
}

TJoinedAutotiles DefaultJoinedAutotiles() {
  TJoinedAutotiles joined;
  for (int k = 0; k < 18; ++k) joined[k] = k < 6 ? 0 : -1;
  return joined;
}

namespace {
TMapGraphicsLoader& DefaultLoader() {
  static TMapGraphicsLoader loader;
  return loader;
}
TMapGraphicsLoader* gLoader = nullptr;
}  // namespace

TMapGraphicsLoader& MapGraphicsLoader() { return gLoader ? *gLoader : DefaultLoader(); }

// Only the pointer is kept, so the loader must outlive its use here or be replaced first.
void SetMapGraphicsLoader(TMapGraphicsLoader* loader) { gLoader = loader; }

}  // namespace golvin
