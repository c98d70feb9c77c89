// The gold window: blank while it opens, then the party's gold and the currency word.
#include "scenes/vyr_gold_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/vyr_vocabulary.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_system.h"
#include "scenes/vyr_message_window.h"
#include "tests/scenes/window_fixture.h"
#include "tests/support/golden_image.h"

namespace golvin::test {
namespace {

TEST_F(WindowFixture, GoldWindowShowsTheAmountOnceOpen) {
  Start({});
  DbVocabulary->Currency = "G";
  GamePartyInfo->Gold = 4321;
  TVyrGoldWindow gold;
  std::vector<TNimbraBoard> steps;
  gold.OpenAndRefresh(0, 0, 88, 32, true);
  for (int k = 0; k < 9; ++k) {
    DrawBackdrop();
    gold.Draw();
    steps.push_back(Crop({0, 0, 88, 32}));
    gold.Update();
  }
  // "%6d" of 4321 is "  4321": x = 88 - 6 x 1 - 44 = 38, the text from 50 to 74; "G" at 88 - 6 - 8 = 74.
  EXPECT_TRUE(test::MatchesGolden(Tiled(steps, 3), "scenes/gold_window_opening"));
  // Nothing of the amount before the last opening step: the contents stay empty until ready.
  TVyrGoldWindow fresh;
  fresh.OpenAndRefresh(0, 0, 88, 32, true);
  for (int k = 0; k < 6; ++k) fresh.Update();
  EXPECT_FALSE(fresh.IsReady());
  EXPECT_TRUE(fresh.ContentsSheet.IsAreaEmpty(fresh.ContentsSheet.BoundsRect()));
  fresh.Update();
  ASSERT_TRUE(fresh.IsReady());
  EXPECT_FALSE(fresh.ContentsSheet.IsAreaEmpty(Rect{50, 8, 80, 24}));
  EXPECT_TRUE(fresh.ContentsSheet.IsAreaEmpty(Rect{0, 0, 50, 32}));
}

TEST_F(WindowFixture, TheMessageGoldCodeOpensTheBoxAwayFromTheMessage) {
  Start({});
  GameSystem->MessageAvoidsHero = false;
  // A message at the top puts the box at the bottom right; any other position at the top right.
  const int32_t cases[][2] = {{0, 208}, {1, 0}, {2, 0}};
  for (const auto& [position, y] : cases) {
    GameSystem->MessagePosition = position;
    TVyrMessageWindow message;
    message.Open();
    message.AddLine("\\$Gold");
    ASSERT_NE(message.GoldWindow, nullptr);
    EXPECT_TRUE(message.GoldWindow->IsVisible()) << position;
    EXPECT_EQ((std::vector<int32_t>{message.GoldWindow->X, message.GoldWindow->Y, message.GoldWindow->Width,
                                    message.GoldWindow->Height}),
              (std::vector<int32_t>{232, y, 88, 32}))
        << position;
    message.Hide();
    EXPECT_FALSE(message.GoldWindow->IsVisible());
  }
}

}  // namespace
}  // namespace golvin::test
