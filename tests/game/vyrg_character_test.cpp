#include "game/vyrg_character.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "game/vyrg_event.h"
#include "platform/random.h"
#include "tests/support/walker_world.h"

namespace golvin {
namespace {

using test::TMapBuilder;
using test::TWalkerWorld;

// (X, Y, Movement, Pose, Facing, StopCount) after a frame.
using Trace = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;
Trace TraceOf(const TVyrgCharacter& c) { return {c.X, c.Y, c.Movement, c.Pose, c.Facing, c.StopCount}; }

// An open 20 x 15 map; event 1 stands at (5, 5) on the hero's layer, the hero at (1, 1).
class WalkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map_.FillLower(5000).Event(1, 5, 5).Event(2, 10, 5);
    test::PageOf(map_, 1).Layer = 1;
    test::PageOf(map_, 2).Layer = 1;
    world_.Enter(1, map_, 1, 1);
  }
  TVyrgEventItem& Walker() { return world_.Event(1); }
  void Force(const std::vector<int32_t>& codes, int32_t frequency, bool repeat, bool skip) {
    const std::vector<uint8_t> bytes = test::RouteBytes(codes);
    Walker().ForceMoveRoute(bytes.data(), bytes.size(), frequency, repeat, skip);
  }
  TMapBuilder map_{20, 15};
  TWalkerWorld world_;
};

TEST_F(WalkerTest, AStepAtSpeedFourFrameByFrame) {
  // Speed 4 walks 32 a frame; the moving pose interval is 6, the standing one 8.
  GameParty->Speed = 4;
  world_.Links.Direction = 6;
  world_.Frame();
  world_.Links.Direction = 0;
  std::vector<Trace> trace{TraceOf(*GameParty)};
  for (int i = 0; i < 15; ++i) {
    world_.Frame();
    trace.push_back(TraceOf(*GameParty));
  }
  // Frames 1-8 walk (the count reaches 6 on frame 6: pose 2); from frame 9 the hero stands and
  // StopCount counts; the count reaches the standing interval 8 on frame 14: pose 3, the standing
  // pose it then keeps (its count stops at 5 = moving interval - 1).
  const std::vector<Trace> expected = {
      {2, 1, 224, 1, 1, 0}, {2, 1, 192, 1, 1, 0}, {2, 1, 160, 1, 1, 0}, {2, 1, 128, 1, 1, 0},
      {2, 1, 96, 1, 1, 0},  {2, 1, 64, 2, 1, 0},  {2, 1, 32, 2, 1, 0},  {2, 1, 0, 2, 1, 0},
      {2, 1, 0, 2, 1, 1},   {2, 1, 0, 2, 1, 2},   {2, 1, 0, 2, 1, 3},   {2, 1, 0, 2, 1, 4},
      {2, 1, 0, 2, 1, 5},   {2, 1, 0, 3, 1, 6},   {2, 1, 0, 3, 1, 7},   {2, 1, 0, 3, 1, 8},
  };
  EXPECT_EQ(trace, expected);
  for (int i = 0; i < 10; ++i) world_.Frame();
  EXPECT_EQ(GameParty->Pose, 3);
  EXPECT_EQ(GameParty->AnimationCount, 5);
}

TEST_F(WalkerTest, FramesPerTileAndPerJumpBySpeed) {
  // 256 / step: walking 4, 8, 16, 32, 64, 128; jumping 8, 12, 16, 24, 32, 64 (rounded up).
  const int32_t walkFrames[] = {64, 32, 16, 8, 4, 2};
  const int32_t jumpFrames[] = {32, 22, 16, 11, 8, 4};
  for (int32_t speed = 1; speed <= 6; ++speed) {
    TVyrgEventItem& w = Walker();
    w.Speed = speed;
    ASSERT_TRUE(w.MoveInDirection(1));
    int frames = 0;
    while (w.Movement > 0 && frames < 100) {
      world_.Frame();
      ++frames;
    }
    EXPECT_EQ(frames, walkFrames[speed - 1]) << "walk speed " << speed;
    ASSERT_TRUE(w.JumpTo(w.X, w.Y + 1));
    frames = 0;
    std::vector<int32_t> heights;
    while (w.Movement > 0 && frames < 100) {
      heights.push_back(w.JumpHeight());
      world_.Frame();
      ++frames;
    }
    EXPECT_EQ(frames, jumpFrames[speed - 1]) << "jump speed " << speed;
    // 16 - d * d / 1024 with d = |Movement - 128|: 0 at the start, 16 at the middle.
    EXPECT_EQ(heights.front(), 0);
    EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 16);
    EXPECT_FALSE(w.Jumping);
    EXPECT_EQ(w.JumpHeight(), 0);
    w.X = 5;
    w.Y = 5;
  }
}

TEST_F(WalkerTest, ScreenPositionRoundsUpOneWayAndDownTheOther) {
  TVyrgEventItem& w = Walker();
  // Standing at (5, 5) with scroll 0: 16 * 5 + 8 = 88, 16 * 5 + 16 = 96.
  EXPECT_EQ(w.ScreenX(), 88);
  EXPECT_EQ(w.ScreenY(), 96);
  w.Movement = 17;
  w.Direction = 1;  // moving right: 88 - (17 + 15) div 16 = 86
  EXPECT_EQ(w.ScreenX(), 86);
  w.Direction = 3;  // moving left: 88 + 17 div 16 = 89
  EXPECT_EQ(w.ScreenX(), 89);
  w.Direction = 2;  // moving down: 96 - 2 = 94
  EXPECT_EQ(w.ScreenY(), 94);
  w.Direction = 0;  // moving up: 96 + 1 = 97
  EXPECT_EQ(w.ScreenY(), 97);
}

TEST_F(WalkerTest, RouteWaitsThenRepeatsAndReportsDone) {
  // Frequency 5: StopLimits 16; the wait sets StopLimit 16 / 2 + 20 = 28 and StopCount 0.
  Walker().Speed = 6;
  Force({1, 23, 3}, 5, false, false);
  world_.Frame();  // the route starts at once (StopCount 65535): a step right
  EXPECT_EQ(Walker().X, 6);
  world_.Frame();  // speed 6: the step ends this frame
  EXPECT_EQ(Walker().Movement, 0);
  // The next command waits for StopCount (0 after the step, one more each frame) to reach the
  // StopLimit 16 the move set: 16 frames of counting, the wait runs on the 17th.
  int frames = 0;
  while (Walker().StopLimit != 28 && frames < 100) {
    world_.Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 17);
  frames = 0;
  while (Walker().X == 6 && frames < 100) {
    world_.Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 28);
  EXPECT_EQ(Walker().X, 5);
  world_.Frame();
  // The route's last step ended: without repeat the route is done and cancelled, the frequency
  // back to the page's 3.
  EXPECT_FALSE(Walker().RouteForced);
  EXPECT_EQ(Walker().Frequency, 3);
}

TEST_F(WalkerTest, TurnsOnlyRouteTurnsOncePerHalfPauseAndNeverTwiceACall) {
  // Frequency 4: StopLimits 32, a turn sets StopLimit 16.
  Walker().FacingLocked = true;  // turn commands set Facing all the same
  Force({16, 16, 16, 16}, 4, true, false);
  std::vector<int32_t> facings;
  for (int i = 0; i < 40; ++i) {
    world_.Frame();
    facings.push_back(Walker().Facing);
  }
  // Frame 1 turns down -> left (3) and sets StopCount 0, which the same frame counts to 1; the
  // next turn comes when it has reached 16, on frame 17, then on frame 33.
  EXPECT_EQ(facings[0], 3);
  EXPECT_EQ(facings[15], 3);
  EXPECT_EQ(facings[16], 0);
  EXPECT_EQ(facings[31], 0);
  EXPECT_EQ(facings[32], 1);
  // Frequency 8 (no pause): one call runs the four turns and stops at the route's start.
  Force({16, 16, 16}, 8, true, false);
  const int32_t before = Walker().Facing;
  world_.Frame();
  EXPECT_EQ(Walker().Facing, (before + 3) % 4);
}

TEST_F(WalkerTest, BlockedMoveRetriesWithoutSkipAndMovesOnWithSkip) {
  // Event 2 stands at (10, 5); the walker at (9, 5) is told to step right into it.
  Walker().X = 9;
  Force({1}, 6, false, false);  // frequency 6: StopLimits 8
  world_.Frame();
  EXPECT_EQ(Walker().X, 9);
  EXPECT_EQ(Walker().RouteIndex, 0);
  EXPECT_EQ(Walker().StopLimit, 8);
  world_.Frame();
  EXPECT_EQ(Walker().X, 9) << "still blocked: tried again";
  // A blocked step leaves StopCount running (65535 from the route's start), so the retry comes on
  // the next frame once the way is free.
  world_.Event(2).X = 11;
  world_.Frame();
  EXPECT_EQ(Walker().X, 10);
  // With skip a blocked step passes on, direction and facing put back.
  TVyrgEventItem& w = Walker();
  w.X = 10;
  w.Y = 5;
  w.Movement = 0;
  w.Direction = w.Facing = 2;
  Force({1, 0}, 8, false, true);
  world_.Frame();
  EXPECT_EQ(w.X, 10);
  EXPECT_EQ(w.Y, 4) << "the blocked step was skipped, the next one went up";
}

TEST_F(WalkerTest, JumpBlocksAndTheirFaults) {
  TVyrgEventItem& w = Walker();
  // Two steps right, one down inside the jump: the target is (7, 6).
  Force({24, 1, 1, 2, 25}, 8, false, false);
  world_.Frame();
  EXPECT_TRUE(w.Jumping);
  EXPECT_EQ(std::make_pair(w.X, w.Y), std::make_pair(7, 6));
  EXPECT_EQ(std::make_pair(w.JumpFromX, w.JumpFromY), std::make_pair(5, 5));
  // No closing 25: the walker stays and the index rests at the end.
  while (w.Movement > 0) world_.Frame();
  Force({24, 1, 1}, 8, true, false);
  world_.Frame();
  EXPECT_EQ(std::make_pair(w.X, w.Y), std::make_pair(7, 6));
  EXPECT_FALSE(w.Jumping);
  // The jump reads to the end (index 3 of 3) and the route returns there: the end is not reached
  // in this call, so the route is neither done nor started over.
  EXPECT_EQ(w.RouteIndex, 3);
  EXPECT_FALSE(w.RouteDone);
  // A blocked jump without skip is tried again as a whole: the index returns to the 24.
  w.CancelMoveRoute();
  w.X = 9;
  w.Y = 5;
  Force({24, 1, 25}, 8, true, false);
  world_.Frame();
  EXPECT_EQ(w.X, 9);
  EXPECT_EQ(w.RouteIndex, 0);
}

TEST_F(WalkerTest, AnimationTypes) {
  TVyrgEventItem& w = Walker();
  w.Speed = 6;  // spin interval 4, standing interval 6
  w.StopCount = 1;
  struct Case { uint8_t type; std::vector<int32_t> poses; std::vector<int32_t> facings; };
  // Standing (StopCount > 0) from pose 0, facing down, 12 frames:
  //  0: count to 6 -> pose 1, then the odd pose waits (count stops at 3).
  //  1: always steps: pose every 6 frames.  4: fixed.  5: spins every 4 frames, pose fixed.
  const Case cases[] = {
      {0, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}, {}},
      {1, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}, {}},
      {4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
      {5, {}, {2, 2, 2, 3, 3, 3, 3, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    w.AnimationType = c.type;
    w.Pose = 0;
    w.AnimationCount = 0;
    w.Facing = 2;
    std::vector<int32_t> poses, facings;
    for (int i = 0; i < 12; ++i) {
      w.Animate();
      poses.push_back(w.Pose);
      facings.push_back(w.Facing);
    }
    if (!c.poses.empty()) {
      EXPECT_EQ(poses, c.poses) << "type " << int{c.type};
    }
    if (!c.facings.empty()) {
      EXPECT_EQ(facings, c.facings) << "type " << int{c.type};
    }
  }
}

TEST_F(WalkerTest, DiagonalTakesEitherPathAndTurnsFollowTheTable) {
  TVyrgEventItem& w = Walker();
  // Event 2 at (10, 5) blocks one corner of each diagonal: down-right from (9, 5) goes by the
  // vertical-first path, down-left from (10, 4) by the horizontal-first one.
  w.X = 9;
  ASSERT_TRUE(w.MoveInDirection(5));
  EXPECT_EQ(std::make_pair(w.X, w.Y), std::make_pair(10, 6));
  w.Movement = 0;
  w.X = 10;
  w.Y = 4;
  ASSERT_TRUE(w.MoveInDirection(6));
  EXPECT_EQ(std::make_pair(w.X, w.Y), std::make_pair(9, 5));
  w.Movement = 0;
  struct Turn { uint8_t from; void (TVyrgCharacter::*turn)(); uint8_t to; };
  const Turn turns[] = {
      {0, &TVyrgCharacter::TurnLeft, 3},   {1, &TVyrgCharacter::TurnLeft, 0},   {5, &TVyrgCharacter::TurnLeft, 2},
      {0, &TVyrgCharacter::TurnRight, 1},  {1, &TVyrgCharacter::TurnRight, 2},  {3, &TVyrgCharacter::TurnRight, 0},
      {1, &TVyrgCharacter::TurnAround, 3}, {0, &TVyrgCharacter::TurnAround, 2}, {6, &TVyrgCharacter::TurnAround, 2},
  };
  for (const Turn& t : turns) {
    w.Direction = t.from;
    (w.*t.turn)();
    EXPECT_EQ(w.Direction, t.to) << int{t.from};
  }
  // One draw of 4 per random facing: 0 up, 1 right, 2 left, 3 down.
  RandomGenerator probe = GameRandom();
  const uint8_t drawn[4] = {0, 1, 3, 2};
  for (int i = 0; i < 8; ++i) {
    w.FaceRandomDirection();
    EXPECT_EQ(w.Direction, drawn[probe.Random(4)]);
  }
}

TEST(WalkerLoop, TurnTowardAndJumpsTakeTheNearWayOnALoopingMap) {
  TWalkerWorld world;
  TMapBuilder map(20, 15);
  map.ScrollType(2).FillLower(5000).Event(1, 1, 5);
  test::PageOf(map, 1).Layer = 1;
  world.Enter(1, map, 18, 5);
  TVyrgEventItem& w = world.Event(1);
  w.TurnTowardHero();
  EXPECT_EQ(w.Direction, 3) << "the hero is 3 tiles left across the seam, not 17 right";
  ASSERT_TRUE(w.JumpTo(-1, 5));
  EXPECT_EQ(w.X, 19);
  EXPECT_EQ(w.JumpFromX, 21) << "the start stays one tile right of the landing";
  w.Movement = 0;
  w.Jumping = false;
  ASSERT_TRUE(w.MoveInDirection(1));
  EXPECT_EQ(w.X, 0);
}

}  // namespace
}  // namespace golvin

namespace golvin {
namespace {

// The route codes that set one thing each, as a table: the walker before, the code, what it shows
// after one frame.
TEST(WalkerRoute, SettingCodes) {
  struct Case {
    int32_t code;
    std::function<void(TVyrgCharacter&)> before;
    std::function<bool(const TVyrgCharacter&)> after;
    const char* why;
  };
  const Case cases[] = {
      {26, [](auto&) {}, [](const auto& w) { return w.FacingLocked; }, "26 locks the facing"},
      {27, [](auto& w) { w.FacingLocked = true; }, [](const auto& w) { return !w.FacingLocked; }, "27 unlocks"},
      {27, [](auto& w) { w.FacingLocked = true; w.AnimationType = 4; }, [](const auto& w) { return w.FacingLocked; },
       "27 leaves a fixed graphic locked"},
      {28, [](auto& w) { w.Speed = 6; }, [](const auto& w) { return w.Speed == 6; }, "28 stops at 6"},
      {29, [](auto& w) { w.Speed = 2; }, [](const auto& w) { return w.Speed == 1; }, "29 lowers"},
      {30, [](auto&) {}, [](const auto& w) { return w.Frequency == 8; }, "30 stops at 8"},
      {31, [](auto&) {}, [](const auto& w) { return w.Frequency == 7; }, "31 lowers"},
      {36, [](auto&) {}, [](const auto& w) { return w.Through && w.RouteThrough; }, "36 through on"},
      {37, [](auto& w) { w.Through = w.RouteThrough = true; }, [](const auto& w) { return !w.Through && !w.RouteThrough; },
       "37 through off"},
      {38, [](auto&) {}, [](const auto& w) { return w.AnimationStopped && w.Pose == 1; }, "38 stops the animation"},
      {40, [](auto& w) { w.Transparency = 7; }, [](const auto& w) { return w.Transparency == 7; }, "40 stops at 7"},
      {41, [](auto& w) { w.Transparency = 0; }, [](const auto& w) { return w.Transparency == 0; }, "41 stops at 0"},
  };
  for (const Case& c : cases) {
    TWalkerWorld world;
    TMapBuilder map(20, 15);
    map.FillLower(5000).Event(1, 5, 5);
    test::PageOf(map, 1).Layer = 1;
    world.Enter(1, map, 1, 1);
    TVyrgEventItem& w = world.Event(1);
    c.before(w);
    // Repeating: a route that ends gives the frequency back, which would hide codes 30 and 31.
    const std::vector<uint8_t> bytes = test::RouteBytes({c.code});
    w.ForceMoveRoute(bytes.data(), bytes.size(), 8, true, false);
    world.Frame();
    EXPECT_TRUE(c.after(w)) << c.why;
  }
}

TEST(WalkerRoute, SwitchAndSoundCodes) {
  TWalkerWorld world;
  TMapBuilder map(20, 15);
  map.FillLower(5000).Event(1, 5, 5).Page(1, 2, "");
  test::PageOf(map, 1).Layer = 1;
  test::PageOf(map, 1, 2).Condition.Flags = 0x01;
  test::PageOf(map, 1, 2).Condition.SwitchA = 9;
  world.Enter(1, map, 1, 1);
  TVyrMoveRoute route;
  TVyrMoveRouteItem* on = route.Add();
  on->Code = TVyrMoveRouteItem::kSwitchOn;
  on->SwitchID = 9;
  TVyrMoveRouteItem* sound = route.Add();
  sound->Code = TVyrMoveRouteItem::kPlaySound;
  sound->SoundName = "Bell";
  route.PackCommands();
  TVyrgEventItem& w = world.Event(1);
  w.ForceMoveRoute(route.CommandBytes.Bytes.data(), route.CommandBytes.Bytes.size(), 8, false, false);
  world.Frame();
  // The switch went on and every event took its page again; the sound followed in the same call.
  EXPECT_TRUE(world.Links.Switches[9]);
  EXPECT_EQ(w.PageID(), 2);
  EXPECT_EQ(world.Links.Log.back(), "sound Bell");
}

}  // namespace
}  // namespace golvin
