#include "data/flag_block.h"

#include <algorithm>

namespace golvin {

void ResizeFlagBlock(TDynBlock& block, int32_t& count, int32_t n, uint8_t fill) {
  const size_t size = n > 0 ? static_cast<size_t>(n) : 0;
  block.Bytes.resize(size, fill);
  count = static_cast<int32_t>(size);
}

void CutFlagBlock(TDynBlock& block, int32_t& count, int32_t limit, uint8_t filler) {
  // Only what both the count and the block hold is looked at.
  size_t used = std::min(count > 0 ? static_cast<size_t>(count) : 0, block.Size());
  while (used > 0 && block.Bytes[used - 1] == filler) --used;
  if (limit >= 0) used = std::min(used, static_cast<size_t>(limit));
  block.Bytes.resize(used);
  count = static_cast<int32_t>(used);
}

}  // namespace golvin
