// The number and word that rise over a battler: which timer starts, which font colour the
// system graphic draws in, and when the popup is on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/scenes/window_fixture.h"
#include "tests/support/party_fixture.h"

namespace golvin::test {
namespace {

// The palette indices the popup holds besides the transparent 0 and the text shadow (47).
std::set<int> InkOf(const TNimbraSheet& sheet) {
  std::set<int> ink;
  for (int32_t y = 0; y < sheet.Height; ++y)
    for (int32_t x = 0; x < sheet.Width; ++x)
      if (const uint8_t v = sheet.ScanLine(y)[x]; v != 0 && v != 47) ink.insert(v);
  return ink;
}

TEST_F(WindowFixture, PopupsOfHealingDamageAndWords) {
  Start({});
  TTestEnemy enemy;
  enemy.HP = 50;
  // The skin's font colour n is drawn with indices 100 + 4n to 102 + 4n: colour 9 is 136 to 138.
  const std::set<int> colour9 = {136, 137, 138}, colour0 = {100, 101, 102};
  auto within = [](const std::set<int>& ink, const std::set<int>& allowed) {
    for (int v : ink)
      if (!allowed.count(v)) return false;
    return !ink.empty();
  };
  enemy.GainHP(7);
  EXPECT_EQ(enemy.PopupTimer, 131);
  EXPECT_TRUE(within(InkOf(enemy.PopupSheet), colour9));
  enemy.TakeDamage(8, true);
  EXPECT_EQ(enemy.PopupTimer, 131);
  EXPECT_TRUE(within(InkOf(enemy.PopupSheet), colour0));
  enemy.TakeDamage(500, false);
  EXPECT_EQ(enemy.PopupTimer, 127);
  enemy.ShowPopupText("Miss");
  EXPECT_EQ(enemy.PopupTimer, 223);
  EXPECT_TRUE(within(InkOf(enemy.PopupSheet), colour0));

  // On the board only while the timer is 1 to 127.
  enemy.X = 100, enemy.Y = 100;
  for (int32_t timer : {223, 131, 128, 127, 64, 1, 0}) {
    DrawBackdrop();
    const TNimbraBoard before = Crop({0, 0, 320, 240});
    enemy.PopupTimer = timer;
    enemy.DrawPopup(*draw.Board, 0, 0);
    const TNimbraBoard after = Crop({0, 0, 320, 240});
    bool changed = false;
    for (int32_t y = 0; y < 240 && !changed; ++y)
      changed = !std::equal(before.ScanLine(y), before.ScanLine(y) + 320, after.ScanLine(y));
    EXPECT_EQ(changed, timer >= 1 && timer <= 127) << timer;
  }
}

}  // namespace
}  // namespace golvin::test
