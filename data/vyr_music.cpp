/*
 * Gives music and sound settings their stored form, a direct copy between objects of the same type
 * and a field-by-field comparison. A cleared object takes the table defaults, such as volume 100
 * and balance 50, rather than the zeros in the class declarations.
 */
#include "data/vyr_music.h"

namespace golvin {
namespace {

constexpr TChunkDef kMusicChunks[] = {
    Str<&TVyrMusic::Name>(1, Empty::Keep, "(OFF)"),
    Int<&TVyrMusic::FadeIn>(2, 0),
    Int<&TVyrMusic::Volume>(3, 100),
    Int<&TVyrMusic::Tempo>(4, 100),
    Int<&TVyrMusic::Balance>(5, 50),
};

// Sounds have no fade-in, so number 2 is left out and the other fields keep the numbers they have
// in music.
constexpr TChunkDef kSoundChunks[] = {
    Str<&TVyrSound::Name>(1, Empty::Keep, "(OFF)"),
    Int<&TVyrSound::Volume>(3, 100),
    Int<&TVyrSound::Tempo>(4, 100),
    Int<&TVyrSound::Balance>(5, 50),
};

}  // namespace

const TChunkTable& TVyrMusic::ChunkTable() const {
  static const TChunkTable table(kMusicChunks);
  return table;
}

void TVyrMusic::Assign(const TCatalogBaseItem& source) {
  // A matching source is copied member by member; any other type is left to the base class.
  if (auto* music = dynamic_cast<const TVyrMusic*>(&source)) {
    *this = *music;
    return;
  }
  TCatalogBaseItem::Assign(source);
}

bool TVyrMusic::Equals(const TVyrMusic& other) const {
  // The match is exact and case-sensitive. Two settings named "(OFF)" still differ if one has
  // volume 100 and the other 90.
  return Name == other.Name && FadeIn == other.FadeIn && Volume == other.Volume &&
         Tempo == other.Tempo && Balance == other.Balance;
}

const TChunkTable& TVyrSound::ChunkTable() const {
  static const TChunkTable table(kSoundChunks);
  return table;
}

void TVyrSound::Assign(const TCatalogBaseItem& source) {
  if (auto* sound = dynamic_cast<const TVyrSound*>(&source)) {
    *this = *sound;
    return;
  }
  TCatalogBaseItem::Assign(source);
}

bool TVyrSound::Equals(const TVyrSound& other) const {
  return Name == other.Name && Volume == other.Volume && Tempo == other.Tempo &&
         Balance == other.Balance;
}

}  // namespace golvin
