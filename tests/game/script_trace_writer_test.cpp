// The trace writer: its line format, the page found from a frame's script, scene lines.
#include <gtest/gtest.h>

#include <sstream>

#include "data/event_codes.h"
#include "data/vyr_common_event.h"
#include "data/vyr_map.h"
#include "game/script_trace_writer.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_common_event.h"
#include "tests/support/scoped_global.h"
#include "tests/support/script_builder.h"
#include "tests/support/script_test_world.h"

namespace golvin {
namespace {

using test::TScriptBuilder;

TEST(ScriptTraceWriter, LinesNameTheRunnerEventPageLineCodeAndIndent) {
  TVyrMap map;
  test::ScopedGlobal loaded(LoadedMap, &map);
  TVyrCommonEvent database;
  test::ScopedGlobal db(DbCommonEvents, &database);
  // Event 3: page 1 another script, pages 2 and 3 the same one (the first counts).
  TVyrEventItem& event = map.Events.FindOrCreate(3);
  TScriptBuilder().Line(cmd::kLabel, {1}).Into(event.Pages.FindOrCreate(1));
  const TScriptBuilder called = std::move(TScriptBuilder().If({8}).Line(cmd::kLabel, {2}).End());
  called.Into(event.Pages.FindOrCreate(2));
  called.Into(event.Pages.FindOrCreate(3));
  TScriptBuilder().Line(cmd::kLabel, {5}).Into(database.FindOrCreate(1));
  TScriptBuilder().Line(cmd::kLabel, {6}).Into(database.FindOrCreate(2));

  test::TScriptTestWorld world;  // the stand-in world, its own trace replaced below
  std::ostringstream out;
  int64_t frame = 7;
  TScriptTraceWriter writer(out, [&] { return frame; });
  test::ScopedInstall<TScriptTrace> sink(SetScriptTraceSink, &writer);
  TVyrgScripter map0;
  map0.StartScript(3, called.Build());
  map0.RunForeground();
  TVyrgCommonEventItem common(2);
  common.Scripter.StartScript(0, database.ItemByID(2).Script);
  frame = 8;
  common.Scripter.RunParallel();
  TVyrgBattleScripter battle;
  battle.StartScript(0, TScriptBuilder().Line(cmd::kLabel, {9}).Build());  // no page has it
  battle.RunBattle();
  writer.ScenePass(0);
  writer.ScenePass(0);
  writer.ScenePass(2);
  // Event 3's script (page 2, the first page with it): 0 12010 started by key, false, skips to
  // the next line of indent 0 (3, the 22011); 4 the end. Common event 2 runs through once; the
  // battle's script is no page (0). The second scene 0 repeats the last pass: no line.
  EXPECT_EQ(out.str(),
            "7 map 3 2 0 12010 0\n"
            "7 map 3 2 3 22011 0\n"
            "7 map 3 2 4 0 0\n"
            "8 common 0 2 0 12110 0\n"
            "8 common 0 2 1 0 0\n"
            "8 battle 0 0 0 12110 0\n"
            "8 battle 0 0 1 0 0\n"
            "8 scene 0\n"
            "8 scene 2\n");
}

}  // namespace
}  // namespace golvin
