#pragma once
// A map's chip set graphic and character sheet cache, kept in the map's graphics slot, and the
// loader through which a map's load reaches them. The program installs the loader once at start.
#include "data/edition.h"
#include "data/map_graphics.h"
#include "media/vyr_char_set_graphic.h"
#include "media/vyr_chip_set_graphic.h"

namespace golvin {

class TVyrMap;

class TVyrMapGraphics : public TMapGraphics {
 public:
  explicit TVyrMapGraphics(const Edition& edition = ActiveEdition()) : ChipSetGraphic(edition) {}

  TVyrChipSetGraphic ChipSetGraphic;
  TVyrCharSetGraphic CharSetGraphic;
};

// The map's graphics, made for the active edition on first use; they live as long as the map.
TVyrMapGraphics& MapGraphicsOf(TVyrMap& map);
inline TVyrChipSetGraphic& ChipSetGraphicOf(TVyrMap& map) { return MapGraphicsOf(map).ChipSetGraphic; }
inline TVyrCharSetGraphic& CharSetGraphicOf(TVyrMap& map) { return MapGraphicsOf(map).CharSetGraphic; }

class TVyrMapGraphicsLoader : public TMapGraphicsLoader {
 public:
  void SetChipSet(TVyrMap& map, const TVyrChipSetItem& chipSet) override;
  void UnmarkCharSets(TVyrMap& map) override;
  void LoadCharSet(TVyrMap& map, const std::string& name) override;
  void TrimCharSets(TVyrMap& map) override;
  TJoinedAutotiles JoinedAutotiles(const TVyrMap& map) const override;
};

// Makes every map load its pictures through TVyrMapGraphicsLoader.
void InstallMapGraphicsLoader();

}  // namespace golvin
