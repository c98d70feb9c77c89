/*
 * Reads and writes a map, keeps its two tile layers in step with its size and looping, and
 * requests the graphics it needs. The chunk table fills plain fields directly, while a hook sizes
 * each layer before its cells are read. Loading from a file adds steps the stream load does not
 * do: the layers' wrap flags, the chip set graphic and the event graphics. Dungeon generation
 * rewrites both layers in place.
 */
#include "data/vyr_map.h"

#include <algorithm>
#include <iterator>

#include "data/tile_id.h"
#include "data/vyr_chip_set.h"

namespace golvin {

TVyrMap* LoadedMap = nullptr;

// Clear runs in the body, when both layers already exist, because AfterClear resets them.
TVyrMap::TVyrMap(int32_t id) : TVyrBaseMapUnit(id), Lower(0, this), Upper(kUpperTileBase, this) {
  Clear();
}

namespace {

using T = TVyrMap;

// The product is taken in 64 bits because 65536 x 65536 does not fit in 32. The limit is 1048576
// cells, so 1024 x 1024 passes and 1025 x 1024 does not.
bool SizeIsValid(int32_t w, int32_t h) {
  return w > 0 && h > 0 && static_cast<int64_t>(w) * h <= TVyrMap::kMaxCells;
}

template <TVyrMapLayer T::*Layer>
void* LayerCells(TCatalogBaseItem& record) {
  return (static_cast<T&>(record).*Layer).Tiles.data();
}

template <TVyrMapLayer T::*Layer>
int32_t LayerBytes(const TCatalogBaseItem& record) {
  const TVyrMapLayer& layer = static_cast<const T&>(record).*Layer;
  return static_cast<int32_t>(layer.Tiles.size() * 2);
}

// A layer chunk is expected to hold the size read so far, so the layer takes that size first.
template <TVyrMapLayer T::*Layer>
void PrepareLayer(TCatalogBaseItem& record) {
  T& map = static_cast<T&>(record);
  // The check stands before the allocation. The size chunks must precede the layer chunks, or the
  // layer is sized from the values Width and Height held before.
  if (!SizeIsValid(map.Width, map.Height)) TReadStream::RaiseReadError();
  (map.*Layer).Resize(map.Width, map.Height);
}

template <TVyrMapLayer T::*Layer>
constexpr TChunkDef LayerChunk(int id) {
  TChunkDef d;
  d.Id = static_cast<int16_t>(id);
  d.Kind = ChunkKind::FixedBlock;
  d.Type = Storage::U16;
  d.Field = &LayerCells<Layer>;
  d.SizeHook = &LayerBytes<Layer>;
  d.ReadHook = &PrepareLayer<Layer>;
  return d;
}

constexpr TChunkDef kMapChunks[] = {
    Int<&T::ChipSetID>(1, 1),
    Int<&T::Width>(2, 20),
    Int<&T::Height>(3, 15),
    Fixed<&T::ScrollType>(11, 0),
    Bool<&T::PanoramaEnabled>(31, false),
    Str<&T::PanoramaName>(32, Empty::Omit),
    Bool<&T::PanoramaHLoop>(33, false),
    Bool<&T::PanoramaVLoop>(34, false),
    Bool<&T::PanoramaHAutoScroll>(35, false),
    Int<&T::PanoramaHSpeed>(36, 0),
    Bool<&T::PanoramaVAutoScroll>(37, false),
    Int<&T::PanoramaVSpeed>(38, 0),
    Bool<&T::RandomDungeon>(40, false).OnlyNewer(),
    Int<&T::GeneratorType>(41, 0).OnlyNewer(),
    Bool<&T::GeneratorFlag>(42, false).OnlyNewer(),
    Int<&T::GeneratorValue43>(43, 0).OnlyNewer(),
    Int<&T::GeneratorValue44>(44, 0).OnlyNewer(),
    Int<&T::GeneratorValue45>(45, 0).OnlyNewer(),
    Int<&T::GeneratorValue46>(46, 0).OnlyNewer(),
    Int<&T::GeneratorValue47>(47, 0).OnlyNewer(),
    Int<&T::WidePassages>(48, 0).OnlyNewer(),
    Int<&T::RoomWidth>(49, 4).OnlyNewer(),
    // The writer leaves out 1, but Clear sets 2: a file without the chunk reads as 2.
    Int<&T::RoomHeight>(50, 1, 2).OnlyNewer(),
    Bool<&T::WalledBorder>(51, true).OnlyNewer(),
    Bool<&T::TallWalls>(52, true).OnlyNewer(),
    Bool<&T::FloorVariantA>(53, true).OnlyNewer(),
    Bool<&T::FloorVariantB>(54, true).OnlyNewer(),
    Bool<&T::ObjectsB>(55, true).OnlyNewer(),
    Bool<&T::ObjectsC>(56, true).OnlyNewer(),
    Fixed<&T::GeneratorTable1>(60, 0).OnlyNewer().NotCleared(),
    Fixed<&T::GeneratorTable2>(61, 0).OnlyNewer().NotCleared(),
    Fixed<&T::GeneratorTiles>(62, 0).OnlyNewer().NotCleared(),
    LayerChunk<&T::Lower>(71),
    LayerChunk<&T::Upper>(72),
    List<&T::Events>(81),
    Int<&T::SaveCount>(91, 0),
};

}  // namespace

const TChunkTable& TVyrMap::ChunkTable() const {
  static const TChunkTable table(kMapChunks);
  return table;
}

// Reset gives each layer 20 x 15 cells, matching the table's defaults for Width and Height.
// SetScrollType clears the layers' wrap flags together with the field.
void TVyrMap::AfterClear() {
  Modified = false;
  Lower.Reset();
  Upper.Reset();
  SetScrollType(0);
}

void TVyrMap::LoadFromStream(TReadStream& stream) {
  // Clear keeps the generator tables, but a reused map object must not hand the last map's
  // tables to a file that lacks them.
  std::fill(std::begin(GeneratorTable1), std::end(GeneratorTable1), 0);
  std::fill(std::begin(GeneratorTable2), std::end(GeneratorTable2), 0);
  GeneratorTiles.fill(0);
  TVyrBaseMapUnit::LoadFromStream(stream);
  // A file may give a size without layer chunks, or a size no map can have.
  if (!SizeIsValid(Width, Height)) TReadStream::RaiseReadError();
  // A layer that already has this size is left as it is. Otherwise the cells common to both sizes
  // stay and new ones take the base tile, so growing from 20 x 15 to 50 x 40 adds 1700 base tiles.
  Lower.Resize(Width, Height);
  Upper.Resize(Width, Height);
}

void TVyrMap::LoadFromFile(const std::string& path) {
  TVyrBaseMapUnit::LoadFromFile(path);
  // The table fills only ScrollType; this call carries the value on to the wrap flags that tile
  // lookups use.
  SetScrollType(ScrollType);
  if (!DbChipSets) RaiseMissingRecord(TextId::InvalidChipSet);
  MapGraphicsLoader().SetChipSet(*this, DbChipSets->ItemByID(ChipSetID));
  PreloadEventGraphics();
}

void TVyrMap::SaveToFile(const std::string& path) {
  // Raised before the write so that the file holds the new count. If the write throws, the count
  // in memory stays raised.
  ++SaveCount;
  TVyrBaseMapUnit::SaveToFile(path);
}

void TVyrMap::PreloadEventGraphics() {
  TMapGraphicsLoader& loader = MapGraphicsLoader();
  // The marks come off before the sheets are requested, and the trim closes the pass on both
  // paths; after a failure the exception still reaches the caller. Pages without a graphic name
  // request nothing.
  loader.UnmarkCharSets(*this);
  try {
    for (int e = 0; e < Events.Count(); ++e) {
      const TVyrEventItem& event = *Events.GetItem(e);
      for (int p = 0; p < event.Pages.Count(); ++p) {
        const std::string& name = event.Pages.GetItem(p)->GraphicName;
        if (!name.empty()) loader.LoadCharSet(*this, name);
      }
    }
  } catch (...) {
    loader.TrimCharSets(*this);
    throw;
  }
  loader.TrimCharSets(*this);
}

void TVyrMap::SetScrollType(uint8_t t) {
  // The field is set first because both Wraps methods read it. Type 2 sets only WrapX, 1 only
  // WrapY, 3 both, and any other value neither.
  ScrollType = t;
  Lower.WrapX = Upper.WrapX = WrapsHorizontally();
  Lower.WrapY = Upper.WrapY = WrapsVertically();
}

void TVyrMap::GenerateDungeon(int32_t heroX, int32_t heroY, const TVyrMapTree* mapTree) {
  Upper.GenerateDungeon(1, GeneratorType, -1, -1, Events, mapTree, GeneratorTiles);
  Lower.GenerateDungeon(0, GeneratorType, heroX, heroY, Events, mapTree, GeneratorTiles);
}

}  // namespace golvin
