/*
 * Ties attributes to their chunks and turns a resistance rank into the matching percentage.
 */
#include "data/vyr_attrib.h"

namespace golvin {

TVyrAttrib* DbAttribs = nullptr;

namespace {
using A = TVyrAttribItem;
constexpr TChunkDef kAttribChunks[] = {
    Str<&A::Name>(1, Empty::Omit),
    Fixed<&A::Magical>(2, 0),
    Int<&A::RateA>(11, 300),
    Int<&A::RateB>(12, 200),
    Int<&A::RateC>(13, 100),
    Int<&A::RateD>(14, 50),
    Int<&A::RateE>(15, 0),
};
}  // namespace

const TChunkTable& TVyrAttribItem::ChunkTable() const {
  static const TChunkTable table(kAttribChunks);
  return table;
}

// With the initial rates, rank 0 triples an effect, rank 3 halves it and rank 4 cancels it, as
// does a rank outside the list.
int32_t TVyrAttribItem::RateForRank(int32_t rank) const {
  switch (rank) {
    case 0: return RateA;
    case 1: return RateB;
    case 2: return RateC;
    case 3: return RateD;
    case 4: return RateE;
    default: return 0;
  }
}

}  // namespace golvin
