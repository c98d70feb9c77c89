#pragma once
// What a map file's load needs from the tile and character graphics, which live above data/.
//
// A TVyrMap owns its chip set graphic and its character sheet cache. Those classes belong to the
// media layer, so the map keeps them behind TMapGraphics (an owned slot the media side fills in
// the first time it sees the map) and reaches them only through the global loader below. Data
// code and data tests run with the default loader, which loads nothing.
//
// For the media side:
//   class TMediaMapGraphicsLoader : public TMapGraphicsLoader { ... };
//   static TMediaMapGraphicsLoader loader;  SetMapGraphicsLoader(&loader);
// and keep per-map objects in map.Graphics (derive from TMapGraphics; create it when empty).
#include <array>
#include <cstdint>
#include <string>

namespace golvin {

class TVyrMap;
class TVyrChipSetItem;

// The media layer's per-map graphics (chip set graphic and character sheet cache), owned by the map.
class TMapGraphics {
 public:
  virtual ~TMapGraphics() = default;
};

// The joined autotile kind of every chip index 0-17 (-1 none; 0 for the water and animated kinds).
using TJoinedAutotiles = std::array<int32_t, 18>;

class TMapGraphicsLoader {
 public:
  virtual ~TMapGraphicsLoader() = default;

  // The map's chip set graphic takes the record and loads its picture (errors propagate).
  virtual void SetChipSet(TVyrMap& map, const TVyrChipSetItem& chipSet);
  // Character sheet cache of the map: clear every use mark.
  virtual void UnmarkCharSets(TVyrMap& map);
  // Load the sheet of a page's graphic file name into the cache and mark it used (errors propagate).
  virtual void LoadCharSet(TVyrMap& map, const std::string& name);
  // Drop sheets that are no longer marked (the cache's own rule decides how many stay).
  virtual void TrimCharSets(TVyrMap& map);
  // Which autotile each kind joins, as the map's chip set picture marks it. Asked once per brush
  // stroke, so a stroke costs one call whatever the number of cells it fits.
  virtual TJoinedAutotiles JoinedAutotiles(const TVyrMap& map) const;
};

// What JoinedAutotiles answers without a chip set picture: 0 for kinds 0-5, -1 for the autotiles.
TJoinedAutotiles DefaultJoinedAutotiles();

// The loader in use; never null (the default does nothing).
TMapGraphicsLoader& MapGraphicsLoader();
// Installs a loader (not owned); nullptr restores the default.
void SetMapGraphicsLoader(TMapGraphicsLoader* loader);

}  // namespace golvin
