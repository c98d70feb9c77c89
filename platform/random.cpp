#include "platform/random.h"

namespace golvin {

// A 32-bit linear congruential step; the high bits scale the range, which keeps small ranges even.
uint32_t RandomGenerator::Next() {
  seed_ = seed_ * 0x08088405u + 1u;
  return seed_;
}

int32_t RandomGenerator::Drawn(int32_t n) {
  if (n <= 0) {
    Next();
    return 0;
  }
  return static_cast<int32_t>((static_cast<uint64_t>(Next()) * static_cast<uint32_t>(n)) >> 32);
}

int32_t RandomGenerator::Random(int32_t n) {
  const int32_t result = scriptNext_ < script_.size() ? script_[scriptNext_++] : Drawn(n);
  if (log_) log_->push_back({n, result});
  return result;
}

RandomGenerator& GameRandom() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace golvin
