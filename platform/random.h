#pragma once
// The one random generator of the program. Every rule that draws takes its numbers from here, so a
// seed set by a test or the harness repeats a whole run.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace golvin {

class RandomGenerator {
 public:
  // One draw as the test hook sees it: the range asked for and the number given.
  struct Draw {
    int32_t N = 0;
    int32_t Result = 0;
    bool operator==(const Draw&) const = default;
  };

  void SetSeed(uint32_t seed) { seed_ = seed; }
  uint32_t Seed() const { return seed_; }
  // 0 to n-1; 0 when n <= 0.
  int32_t Random(int32_t n);

  // Test hook: while a log is set, every draw appends its (n, result).
  void SetDrawLog(std::vector<Draw>* log) { log_ = log; }
  // Test hook: the next draws give these numbers, in order, as they stand (the generator does not
  // move for them); drawing goes on as usual once they are used up.
  void ScriptResults(std::vector<int32_t> results) {
    script_ = std::move(results);
    scriptNext_ = 0;
  }
  size_t ScriptedLeft() const { return script_.size() - scriptNext_; }

 private:
  uint32_t seed_ = 0;
  std::vector<Draw>* log_ = nullptr;
  std::vector<int32_t> script_;
  size_t scriptNext_ = 0;
  uint32_t Next();
  int32_t Drawn(int32_t n);
};

RandomGenerator& GameRandom();
// Shorthand for GameRandom().Random(n).
inline int32_t Random(int32_t n) { return GameRandom().Random(n); }

}  // namespace golvin
