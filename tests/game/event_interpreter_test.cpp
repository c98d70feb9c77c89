// The interpreter of a live map event: its parallel page runs in the walker frame, and the live
// map saved and read back at any frame of a run goes on as if never interrupted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/event_codes.h"
#include "game/script_trace.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_event.h"
#include "tests/support/record_bytes.h"
#include "tests/support/script_builder.h"
#include "tests/support/walker_world.h"

namespace golvin {
namespace {

using test::TScriptBuilder;

// "frame event line code" of every line run.
class TLines : public TScriptTrace {
 public:
  TLines() : old_(SetScriptTraceSink(this)) {}
  ~TLines() override { SetScriptTraceSink(old_); }
  void Line(const TVyrgBaseScripter&, const TVyrgScriptData& frame, int32_t lineIndex,
            const TVyrEventScriptLine& line) override {
    Seen.push_back(std::to_string(Frame) + " " + std::to_string(frame.EventID) + " " +
                   std::to_string(lineIndex) + " " + std::to_string(line.Code));
  }
  int32_t Frame = 0;
  std::vector<std::string> Seen;

 private:
  TScriptTrace* old_;
};

// Event 2 runs a parallel page: waits, a loop left by a break (switch 1 is off), a jump back.
std::vector<std::string> RunEvents(int32_t reloadAt) {
  test::TWalkerWorld world;
  test::TMapBuilder map(20, 15);
  map.FillLower(5000).Event(2, 4, 4, "",
                            TScriptBuilder()
                                .Line(cmd::kLabel, {1})
                                .Line(cmd::kWait, {1})
                                .Loop()
                                .Line(cmd::kWait, {0})
                                .If({0, 1, 1})
                                .Line(cmd::kBreakLoop)
                                .End()
                                .End()
                                .Line(cmd::kJumpToLabel, {1})
                                .Lines());
  test::PageOf(map, 2).Trigger = 4;
  world.Enter(1, map, 8, 8);
  TLines lines;
  for (int32_t f = 0; f < 30; ++f) {
    if (f == reloadAt) test::Read(*GameMap, test::Write(*GameMap));
    lines.Frame = f;
    world.Frame();
  }
  return lines.Seen;
}

TEST(EventInterpreter, AParallelPageReadBackAtAnyFrameGoesOnUninterrupted) {
  const std::vector<std::string> uninterrupted = RunEvents(-1);
  // Frame 0: the label and the wait; frame 6 runs on into the loop.
  ASSERT_GE(uninterrupted.size(), 3u);
  EXPECT_EQ(uninterrupted[0], "0 2 0 12110");
  EXPECT_EQ(uninterrupted[1], "0 2 1 11410");
  EXPECT_EQ(uninterrupted[2], "6 2 2 12210");
  for (int32_t f = 1; f < 30; ++f) EXPECT_EQ(RunEvents(f), uninterrupted) << "read back before frame " << f;
}

}  // namespace
}  // namespace golvin
