// The older field's own rules: the rows of lower tiles a settled message window hides, and the
// one timer's place.
#include "classic/classic_field_scene.h"

#include <gtest/gtest.h>

#include "game/vyrg_system.h"
#include "scenes/vyr_message_window.h"
#include "tests/scenes/window_fixture.h"
#include "tests/support/scoped_global.h"

namespace golvin {
namespace {

struct Probe : TVyrClassicFieldScene {
  using TVyrClassicFieldScene::SkipsLowerRow;
  using TVyrClassicFieldScene::TimerY;
};

class ClassicFieldTest : public test::WindowFixture {
 protected:
  void SetUp() override { Start({.GameEdition = &OlderEdition()}); }
  // The message window at a place, fully open unless animated.
  void OpenAt(int32_t position, bool animated = false) {
    window.Open();
    window.Position = position;
    window.OpenStep = animated ? 1 : 8;
    window.CloseStep = 0;
  }
  TVyrMessageWindow window;
  test::ScopedGlobal<TVyrMessageWindow*> installed{MessageWindow, &window};
  Probe field;
};

TEST_F(ClassicFieldTest, RowsUnderASettledOpaqueWindowAreLeftOut) {
  struct Case {
    int32_t Position, Top;
    bool Skipped;
  } cases[] = {
      // Top: rows whose top is 64 or above. Middle: 80 to 144. Bottom: 160 and below.
      {0, -16, true}, {0, 64, true},  {0, 65, false},  {1, 79, false}, {1, 80, true},
      {1, 144, true}, {1, 145, false}, {2, 159, false}, {2, 160, true}, {2, 240, true},
  };
  for (const Case& c : cases) {
    OpenAt(c.Position);
    EXPECT_EQ(field.SkipsLowerRow(c.Top), c.Skipped) << c.Position << " " << c.Top;
  }
  // Opening, closing, hidden or see-through: every row drawn.
  OpenAt(2, true);
  EXPECT_FALSE(field.SkipsLowerRow(200));
  OpenAt(2);
  window.CloseStep = 3;
  EXPECT_FALSE(field.SkipsLowerRow(200));
  window.Hide();
  EXPECT_FALSE(field.SkipsLowerRow(200));
  GameSystem->MessageTransparent = 1;
  OpenAt(2);
  EXPECT_FALSE(field.SkipsLowerRow(200));
}

TEST_F(ClassicFieldTest, TheTimerGoesToTheBottomWheneverTheWindowsPlaceIsTheTop) {
  window.Hide();
  window.Position = 0;
  EXPECT_EQ(field.TimerY(), 220);  // no message shown
  window.Position = 2;
  EXPECT_EQ(field.TimerY(), 4);
}

}  // namespace
}  // namespace golvin
