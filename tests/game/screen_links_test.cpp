/*
 * Checks how the screen and the pictures react to the map they lie over. The fixture puts a hero
 * and event 3 on a map, points the globals at its own objects and hooks the overlays to the map.
 * One test starts animations by target code and reads the flash left on the hero or event after an
 * update. The other scrolls the view and compares picture positions and weather offsets.
 */
#include "game/screen_links.h"

#include <gtest/gtest.h>

#include "data/string_table.h"
#include "data/vyr_animation.h"
#include "game/vyrg_picture.h"
#include "tests/media/animation_fixtures.h"
#include "tests/support/error_of.h"
#include "tests/support/random_hook.h"
#include "tests/support/scoped_global.h"
#include "tests/support/walker_world.h"

namespace golvin {
namespace {

// A 40 x 30 map with event 3, the hero in its middle; a screen and the pictures as the game's.
class ScreenLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TMapBuilder map(40, 30);
    map.FillLower(5000).Event(3, 25, 15);
    world_.Enter(1, map, 20, 15);
    TVyrAnimationItem& a = animations_.Add();
    a.Patterns.Clear();
    test::AddEmptyFrames(a, 2);
    test::AddTiming(a, {.Frame = 1, .Scope = 1, .Red = 31, .Green = 8, .Blue = 0, .Strength = 24});
    HookOverlaysToMap();
  }

  test::TWalkerWorld world_;
  test::RandomHook random_{9};
  TVyrAnimation animations_;
  // Members are destroyed in reverse order, so declaring each object before the ScopedGlobal
  // holding its address keeps the object alive longer.
  test::ScopedGlobal<TVyrAnimation*> db_{DbAnimations, &animations_};
  TVyrgScreen screen_;
  TVyrgPicture pictures_;
  test::ScopedGlobal<TVyrgScreen*> screenGlobal_{GameScreen, &screen_};
  test::ScopedGlobal<TVyrgPicture*> picturesGlobal_{GamePictures, &pictures_};
};

TEST_F(ScreenLinksTest, MapAnimationsFindTheHeroAndLiveEventsByCode) {
  // Counter 1 is frame 0: the target flash of timing frame 1, 24 * 7/6 = 28.
  screen_.ShowAnimation(1, false, 10001, false);
  screen_.Update();
  EXPECT_EQ(GameParty->FlashRed, 31);
  EXPECT_EQ(GameParty->FlashGreen, 8);
  EXPECT_EQ(GameParty->FlashLevel, 28);
  // The map was built with event 3 alone, so target 4 names nothing.
  EXPECT_EQ(test::ErrorOf([&] { screen_.ShowAnimation(1, false, 4, false); }), Text(TextId::InvalidEvent));

  screen_.ShowAnimation(1, false, 3, false);
  screen_.Update();
  EXPECT_EQ(world_.Event(3).FlashLevel, 28);
  // An erased event is gone: the animation stops, and a new one on it is refused.
  world_.Event(3).Active = false;
  screen_.Update();
  EXPECT_FALSE(screen_.AnimationRunning);
  EXPECT_EQ(test::ErrorOf([&] { screen_.ShowAnimation(1, false, 3, false); }), Text(TextId::InvalidEvent));
}

TEST_F(ScreenLinksTest, AScrollOfTheViewMovesTheWeatherAndTheMapFollowingPictures) {
  TVyrgPictureItem& follows = pictures_.ItemByID(1);
  // The two pictures differ in the fourth argument, true here and false below, which decides
  // whether Y changes.
  follows.Show("", 100, 100, true, 100, 0, 0, false, 100, 100, 100, 100, 0, 0);
  TVyrgPictureItem& fixed = pictures_.ItemByID(2);
  fixed.Show("", 100, 100, false, 100, 0, 0, false, 100, 100, 100, 100, 0, 0);
  const int32_t scrollY = GameMap->ScrollY;
  ASSERT_TRUE(GameMap->ScrollDown(32));
  ASSERT_EQ(GameMap->ScrollY, scrollY + 32);
  // A picture moves one pixel per 16 of scroll: 100 - 32 / 16 = 98.
  EXPECT_EQ(follows.Y, 98);
  EXPECT_EQ(fixed.Y, 100);
  // The expected offset is 2528, counted back from 2560 and not negative.
  EXPECT_EQ(screen_.WeatherOffsetY, 2560 - 32);
  ASSERT_TRUE(GameMap->ScrollRight(16));
  EXPECT_EQ(follows.X, 99);
  EXPECT_EQ(screen_.WeatherOffsetX, 5120 - 16);
  // Hooking twice tells each scroll once.
  HookOverlaysToMap();
  // Told once, the picture goes from 98 to 99; told twice, it would reach 100.
  ASSERT_TRUE(GameMap->ScrollUp(16));
  EXPECT_EQ(follows.Y, 99);
}

}  // namespace
}  // namespace golvin
