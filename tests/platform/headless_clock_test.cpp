/*
 * Checks a virtual clock that moves only when told to, so timer order and dates can be tested
 * exactly and without waiting.
 */
#include "platform/headless/headless_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace golvin {
namespace {

TEST(HeadlessClockTest, TimeMovesOnlyBySleepsAndStalls) {
  HeadlessClock clock;
  EXPECT_EQ(clock.NowMs(), 0);
  clock.SleepMs(5);
  clock.SleepMs(0);
  // Zero and negative sleeps add nothing, so time never runs backwards.
  clock.SleepMs(-3);
  EXPECT_EQ(clock.NowMs(), 5);
  clock.Stall(400);
  EXPECT_EQ(clock.NowMs(), 405);
}

TEST(HeadlessClockTest, TimersFireInOrderOfDueTimeAtTheirDueTime) {
  HeadlessClock clock;
  std::vector<std::string> log;
  clock.AddPeriodicTimer(10, [&] { log.push_back("a@" + std::to_string(clock.NowMs())); });
  clock.AddPeriodicTimer(4, [&] { log.push_back("b@" + std::to_string(clock.NowMs())); });
  clock.Advance(20);
  // Both timers are due at 20, and the one added first goes first.
  EXPECT_EQ(log, (std::vector<std::string>{"b@4", "b@8", "a@10", "b@12", "b@16", "a@20", "b@20"}));
  EXPECT_EQ(clock.NowMs(), 20);
}

TEST(HeadlessClockTest, ACallbackMayRemoveItsOwnTimerOrAddAnother) {
  HeadlessClock clock;
  int fired = 0, added = 0;
  int id = 0;
  // The callback captures id by reference because the number is known only once this call has
  // returned.
  id = clock.AddPeriodicTimer(3, [&] {
    if (++fired == 2) {
      clock.RemovePeriodicTimer(id);
      clock.AddPeriodicTimer(5, [&] { ++added; });
    }
  });
  clock.Advance(30);
  EXPECT_EQ(fired, 2);       // at 3 and 6
  // Added at 6, the second timer first fires at 6 + 5 = 11; its next turn after 26 would be 31,
  // past the end.
  EXPECT_EQ(added, 4);       // at 11, 16, 21, 26
  EXPECT_EQ(clock.TimerCount(), 1);
}

TEST(HeadlessClockTest, LocalDateTimeStartsWhereSetAndFollowsVirtualTime) {
  HeadlessClock clock;
  EXPECT_DOUBLE_EQ(clock.LocalDateTime(), 36526.0);  // 2000-01-01
  clock.SetLocalDateTime(EncodeDateTime(2024, 2, 29, 12, 0, 0));
  EXPECT_DOUBLE_EQ(clock.LocalDateTime(), 45351.5);
  // A quarter of a day's milliseconds, six hours, adds 0.25 because dates count in days.
  clock.Advance(86400000 / 4);
  EXPECT_DOUBLE_EQ(clock.LocalDateTime(), 45351.75);
}

TEST(EncodeDateTimeTest, KnownDates) {
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 30, 0, 0, 0), 0.0);
  // Day 0 is 30 December 1899, so 1 January 1900 is day 2; adding 31 and 28 days gives 61, as 1900
  // had no leap day.
  EXPECT_DOUBLE_EQ(EncodeDateTime(1900, 3, 1, 0, 0, 0), 61.0);
  EXPECT_DOUBLE_EQ(EncodeDateTime(1970, 1, 1, 6, 0, 0), 25569.25);
}

}  // namespace
}  // namespace golvin
