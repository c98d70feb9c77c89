// The random generator's test hook: every draw is logged with its range, scripted numbers come
// first, and the generator is left exactly as before.
#include <gtest/gtest.h>

#include <vector>

#include "platform/random.h"
#include "tests/support/random_hook.h"

namespace golvin {
namespace {

using Draw = RandomGenerator::Draw;

TEST(RandomHookTest, DrawsAreLoggedAndScriptedNumbersComeFirstWithoutMovingTheGenerator) {
  // The plain sequence of seed 5, drawn without the hook, for comparison.
  GameRandom().SetSeed(5);
  const int32_t a = Random(100), b = Random(7), c = Random(0);
  const uint32_t before = GameRandom().Seed();
  {
    test::RandomHook random(5);
    random.Script({42, -3});
    // Scripted numbers are given as they stand, whatever the range; then the seed's own sequence
    // goes on from where it was, as if the scripted draws had not happened.
    EXPECT_EQ(Random(10), 42);
    EXPECT_EQ(Random(4800), -3);
    EXPECT_EQ(GameRandom().ScriptedLeft(), 0u);
    EXPECT_EQ(Random(100), a);
    EXPECT_EQ(Random(7), b);
    EXPECT_EQ(Random(0), c);
    EXPECT_EQ(random.Draws(), (std::vector<Draw>{{10, 42}, {4800, -3}, {100, a}, {7, b}, {0, c}}));
    EXPECT_EQ(random.Ranges(), (std::vector<int32_t>{10, 4800, 100, 7, 0}));
    GameRandom().SetSeed(99);
    random.Script({1, 2, 3});
  }
  // The hook has gone: its seed, script and log with it.
  EXPECT_EQ(GameRandom().Seed(), before);
  EXPECT_EQ(GameRandom().ScriptedLeft(), 0u);
}

}  // namespace
}  // namespace golvin
