/*
 * Gives a map its picture state on demand and passes the map's load requests on to it. The loader
 * holds no state of its own: the chip set and character set calls go through the map's graphics
 * slot, which is filled on first use.
 */
#include "media/vyr_map_graphics.h"

#include "data/vyr_map.h"

namespace golvin {

TVyrMapGraphics& MapGraphicsOf(TVyrMap& map) {
  auto* graphics = dynamic_cast<TVyrMapGraphics*>(map.Graphics.get());
  if (graphics == nullptr) {
    auto made = std::make_unique<TVyrMapGraphics>();
    graphics = made.get();
    map.Graphics = std::move(made);
  }
  return *graphics;
}

void TVyrMapGraphicsLoader::SetChipSet(TVyrMap& map, const TVyrChipSetItem& chipSet) {
  ChipSetGraphicOf(map).SetChipSet(&chipSet);
}

void TVyrMapGraphicsLoader::UnmarkCharSets(TVyrMap& map) { CharSetGraphicOf(map).UnmarkAll(); }

void TVyrMapGraphicsLoader::LoadCharSet(TVyrMap& map, const std::string& name) { CharSetGraphicOf(map).Load(name); }

void TVyrMapGraphicsLoader::TrimCharSets(TVyrMap& map) { CharSetGraphicOf(map).Trim(); }

TJoinedAutotiles TVyrMapGraphicsLoader::JoinedAutotiles(const TVyrMap& map) const {
  // A const map cannot be given graphics here, so one without them gets the default table rather
  // than an error.
  const auto* graphics = dynamic_cast<const TVyrMapGraphics*>(map.Graphics.get());
  if (graphics == nullptr) return DefaultJoinedAutotiles();
  TJoinedAutotiles joined;
  for (int32_t k = 0; k < 18; ++k) joined[static_cast<size_t>(k)] = graphics->ChipSetGraphic.JoinedAutotile(k);
  return joined;
}

void InstallMapGraphicsLoader() {
  static TVyrMapGraphicsLoader loader;
  SetMapGraphicsLoader(&loader);
}

}  // namespace golvin
