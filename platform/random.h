#pragma once
// The one random generator of the program. Every rule that draws takes its numbers from here, so a
// seed set by a test or the harness repeats a whole run.
#include <cstdint>

namespace golvin {

class RandomGenerator {
 public:
  void SetSeed(uint32_t seed) { seed_ = seed; }
  uint32_t Seed() const { return seed_; }
  // 0 to n-1; 0 when n <= 0.
  int32_t Random(int32_t n);

 private:
  uint32_t seed_ = 0;
  uint32_t Next();
};

RandomGenerator& GameRandom();
// Shorthand for GameRandom().Random(n).
inline int32_t Random(int32_t n) { return GameRandom().Random(n); }

}  // namespace golvin
