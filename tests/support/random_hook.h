#pragma once
// Watches and steers the game's random generator for one test, and puts it back after (seed,
// log and script), also when the test fails by an exception:
//
//   RandomHook random(7);            // seed 7
//   random.Script({3, 0, 4799});     // the next three draws give these
//   RunTheRule();
//   EXPECT_EQ(random.Draws(), (std::vector<RandomGenerator::Draw>{{4, 3}, {10, 0}, {4800, 4799}}));
#include <cstdint>
#include <vector>

#include "platform/random.h"

namespace golvin::test {

class RandomHook {
 public:
  explicit RandomHook(uint32_t seed = 1) : savedSeed_(GameRandom().Seed()) {
    GameRandom().SetSeed(seed);
    GameRandom().SetDrawLog(&draws_);
  }
  ~RandomHook() {
    GameRandom().SetDrawLog(nullptr);
    GameRandom().ScriptResults({});
    GameRandom().SetSeed(savedSeed_);
  }
  RandomHook(const RandomHook&) = delete;
  RandomHook& operator=(const RandomHook&) = delete;

  void Script(std::vector<int32_t> results) { GameRandom().ScriptResults(std::move(results)); }
  const std::vector<RandomGenerator::Draw>& Draws() const { return draws_; }
  // The ranges asked for, in order.
  std::vector<int32_t> Ranges() const {
    std::vector<int32_t> ranges;
    for (const auto& d : draws_) ranges.push_back(d.N);
    return ranges;
  }
  void ClearLog() { draws_.clear(); }

 private:
  uint32_t savedSeed_;
  std::vector<RandomGenerator::Draw> draws_;
};

}  // namespace golvin::test
