#include "scenes/main_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "data/game_folder.h"
#include "media/melvane.h"
#include "platform/random.h"
#include "tests/scenes/program_run.h"

namespace golvin {
namespace {

using test::kCompleteGame;
using test::ProgramRun;

constexpr int kRestartFrames = 20;

TEST(MainLoopTest, EveryFrameOnTheVirtualClockIsWaitedForAndPresented) {
  ProgramRun run("loop-600");
  run.WriteSettings(kCompleteGame);
  ASSERT_EQ(run.Run(kRestartFrames + 600, NewerEdition(), {"", "", "Window"}), 0);
  ASSERT_EQ(run.log.size(), kRestartFrames + 600 + 1u);
  // The restart waits 20 frames on a black board; then each of 600 passes presents once and
  // waits once.
  for (int n = kRestartFrames + 1; n <= kRestartFrames + 600; ++n) {
    EXPECT_EQ(run.log[n].presents - run.log[n - 1].presents, 1) << n;
    EXPECT_EQ(run.log[n].scene, 6) << n;
  }
  EXPECT_EQ(run.log[kRestartFrames + 600].presents - run.log[kRestartFrames].presents, 600);
  // 60 frames a second, exactly.
  EXPECT_EQ(run.log[61].now - run.log[1].now, 1000);
  EXPECT_EQ(run.log[601].now - run.log[1].now, 10000);
  // The close path shows two blank frames and restores the screen saver.
  HeadlessDisplay& display = run.platform->RecordingDisplay();
  EXPECT_EQ(display.PresentCount(), run.log.back().presents + 1 + 2);
  EXPECT_TRUE(display.Closed());
  EXPECT_TRUE(display.ScreenSaverEnabled());
  EXPECT_TRUE(run.platform->RecordingMessageBox().ShownBoxes().empty());
}

TEST(MainLoopTest, AStallSkipsDrawingWhileTheLagIsTenOrMoreAndBurstsOnlyBelowMaxLag) {
  struct Case {
    int64_t stallMs;
    int undrawnFrames;  // passes after the stall without a present
    bool burst;         // frames caught up without waiting
  } cases[] = {
      {400, 1, false},  // lag 24 > MaxLag: the next wait resynchronises
      {250, 5, true},   // lag 14: drawn again from lag 9 on
      {100, 0, true},   // lag 6: every frame drawn
  };
  for (const Case& c : cases) {
    ProgramRun run("loop-stall");
    run.WriteSettings(kCompleteGame);
    constexpr int64_t kStallAt = 100;
    ASSERT_EQ(run.Run(200, NewerEdition(), {}, [&](int64_t n) {
      if (n == kStallAt) run.platform->VirtualClock().Stall(c.stallMs);
    }), 0);
    int undrawn = 0, quick = 0;
    for (int n = kStallAt + 1; n <= 200; ++n) {
      const bool drawn = run.log[n].presents - run.log[n - 1].presents == 1;
      // The pass after frame n-1 draws exactly when the lag it saw was below 10.
      EXPECT_EQ(drawn, run.log[n - 1].lagAfter < 10) << c.stallMs << " frame " << n;
      if (!drawn) ++undrawn;
      if (run.log[n].now - run.log[n - 1].now < 3) ++quick;
    }
    EXPECT_EQ(undrawn, c.undrawnFrames) << c.stallMs;
    EXPECT_EQ(quick > 1, c.burst) << c.stallMs;
  }
}

TEST(MainLoopTest, F12RestartsAndTheRestartWaitsWhileF12IsHeldAnd20FramesMore) {
  ProgramRun run("loop-f12");
  run.WriteSettings(kCompleteGame);
  std::string error;
  ASSERT_TRUE(run.script.Parse("100-150 F12\n", error)) << error;
  ASSERT_EQ(run.Run(250, NewerEdition(), {}, [&](int64_t n) {
    // An unknown scene number shows when the restart resets the system state.
    if (n == 50) GameSystem->SceneRequest = 9;
  }), 0);
  EXPECT_EQ(run.log[100].scene, 9);
  // The key went down in frame 100; the pass after it presented and its wait took the key and
  // restarted (that wait never ended, so frame numbers go on from 101 in the restart). The reset
  // system state asks for scene 0 until the restart requests the title.
  for (int n = 101; n <= 150 + kRestartFrames + 1; ++n) {
    EXPECT_EQ(run.log[n].scene, 0) << n;
  }
  EXPECT_EQ(run.log[150 + kRestartFrames + 2].scene, 6);
  // One present for the pass, one black board for the restart, none while it waits.
  EXPECT_EQ(run.log[150 + kRestartFrames + 1].presents - run.log[100].presents, 2);
  const auto& board = run.platform->RecordingDisplay().LastBoard();
  EXPECT_TRUE(std::all_of(board.begin(), board.end(), [](uint16_t p) { return p == 0; }));
}

TEST(MainLoopTest, KeysOutsideTheLoopAndAltF4) {
  ProgramRun run("loop-keys");
  run.WriteSettings(kCompleteGame);
  std::string error;
  // F4 before the first idle call reaches no loop and toggles nothing; Alt+F4 closes the program
  // through its close path, and F4 with Alt does not toggle the mode either.
  ASSERT_TRUE(run.script.Parse("0-0 F4\n30 F5 down\n40-41 Left Alt\n41 F4 down\n", error)) << error;
  ASSERT_EQ(run.Run(1000, NewerEdition(), {"", "", "Window"}), 0);
  EXPECT_EQ(run.log.size(), 42u);
  const HeadlessDisplay& display = run.platform->RecordingDisplay();
  EXPECT_FALSE(display.FullScreen());
  EXPECT_EQ(display.Width(), 320);  // F5 took the zoom off
  EXPECT_EQ(GameDraw, nullptr);
}

TEST(ProgramEntryTest, AGameWithoutPackageStopsBeforeAnyWindow) {
  struct Case {
    const Edition& edition;
    const char* settings;
    bool qapFolder;
    int status;
    const char* caption;
    const char* text;
  } cases[] = {
      {NewerEdition(), nullptr, false, 1, "Mirelda", "Mireldaのランタイムパッケージがセットアップされていません。"},
      {OlderEdition(), nullptr, false, 1, "Sorelan", "Sorelanのランタイムパッケージがセットアップされていません。"},
      {NewerEdition(), "[GOLVIN]\nFullPackageFlag=0\n", false, 1, "Mirelda", "Mireldaのランタイムパッケージがセットアップされていません。"},
      {NewerEdition(), "\x01\xff garbage [[[", false, 1, "Mirelda", "Mireldaのランタイムパッケージがセットアップされていません。"},
      {NewerEdition(), nullptr, true, 0, nullptr, nullptr},
      {OlderEdition(), "[GOLVIN]\nFullPackageFlag=1\n", false, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ProgramRun run("entry-package");
    if (c.settings) run.WriteSettings(c.settings);
    if (c.qapFolder) std::filesystem::create_directory(run.Game() / "QAP");
    EXPECT_EQ(run.Run(1, c.edition), c.status) << c.edition.ProductName;
    const auto& boxes = run.platform->RecordingMessageBox().ShownBoxes();
    if (c.caption) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].caption, c.caption);
      EXPECT_EQ(boxes[0].text, c.text);
      EXPECT_FALSE(run.platform->RecordingDisplay().Opened());
      EXPECT_EQ(run.log.size(), 1u);  // no frame ran
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_TRUE(run.platform->RecordingDisplay().Opened());
    }
  }
}

TEST(ProgramEntryTest, CommandLineByPosition) {
  struct Case {
    std::vector<std::string> args;
    bool battleTest, testPlay, showTitle, fullScreen;
  } cases[] = {
      {{}, false, false, true, true},
      {{"TestPlay", "HideTitle", "Window"}, false, true, false, false},
      {{"testplay", "hidetitle", "window"}, false, false, true, true},
      {{"BattleTest", "", "Window", "3", "1", "2", "4"}, true, true, true, false},
      {{"Window"}, false, false, true, true},
      {{"", "", "Window ", "x"}, false, false, true, true},
  };
  for (const Case& c : cases) {
    ProgramRun run("entry-args");
    run.WriteSettings(kCompleteGame);
    ASSERT_EQ(run.Run(25, NewerEdition(), c.args), 0) << ::testing::PrintToString(c.args);
    EXPECT_EQ(BattleTestMode, c.battleTest) << ::testing::PrintToString(c.args);
    EXPECT_EQ(TestPlayMode, c.testPlay) << ::testing::PrintToString(c.args);
    EXPECT_EQ(ShowLogoPending, !c.testPlay) << ::testing::PrintToString(c.args);
    EXPECT_EQ(ShowTitleScreen, c.showTitle) << ::testing::PrintToString(c.args);
    const HeadlessDisplay& display = run.platform->RecordingDisplay();
    EXPECT_EQ(display.FullScreen(), c.fullScreen) << ::testing::PrintToString(c.args);
    // Zoom is on: the window is 640x480; full screen takes the 320x240 canvas first.
    EXPECT_EQ(display.Width(), c.fullScreen ? 320 : 640);
    EXPECT_EQ(run.log.back().scene, c.battleTest ? 2 : 6);
  }
}

TEST(ProgramEntryTest, BattleTestArguments) {
  struct Case {
    const Edition& edition;
    std::vector<std::string> args;
    bool ok;
    BattleTestArguments expected;
  } cases[] = {
      {NewerEdition(), {"BattleTest", "", "", "12", "1", "3", "$10"}, true, {12, 1, 3, 16}},
      {NewerEdition(), {"BattleTest", "", "", "-2", "+0", "0x1F", "2147483647"}, true, {-2, 0, 31, INT32_MAX}},
      {NewerEdition(), {"BattleTest"}, false, {}},
      {NewerEdition(), {"BattleTest", "", "", "12", "1", "3"}, false, {}},
      {NewerEdition(), {"BattleTest", "", "", "12x", "1", "3", "4"}, false, {}},
      {NewerEdition(), {"BattleTest", "", "", " 12", "1", "3", "4"}, false, {}},
      {NewerEdition(), {"BattleTest", "", "", "2147483648", "1", "3", "4"}, false, {}},
      {NewerEdition(), {"BattleTest", "", "", "$", "1", "3", "4"}, false, {}},
      {OlderEdition(), {"BattleTest", "", "", "7"}, true, {7, 0, 0, 0}},
      {OlderEdition(), {"BattleTest", "", "", "7", "x", "y", "z"}, true, {7, 0, 0, 0}},
      {OlderEdition(), {"BattleTest", "", ""}, false, {}},
  };
  for (const Case& c : cases) {
    ProgramRun run("entry-battle");
    run.WriteSettings(std::string(kCompleteGame) + "GameTitle=Quest\n");
    BattleTestArguments seen{-1, -1, -1, -1};
    const int status = run.Run(30, c.edition, c.args, [&](int64_t) { seen = FormVyrGameMain->BattleTest; });
    const std::string what = ::testing::PrintToString(c.args);
    const auto& boxes = run.platform->RecordingMessageBox().ShownBoxes();
    if (c.ok) {
      EXPECT_EQ(status, 0) << what;
      EXPECT_TRUE(boxes.empty()) << what;
      EXPECT_EQ(seen.TroopId, c.expected.TroopId) << what;
      EXPECT_EQ(seen.Formation, c.expected.Formation) << what;
      EXPECT_EQ(seen.Condition, c.expected.Condition) << what;
      EXPECT_EQ(seen.TerrainId, c.expected.TerrainId) << what;
    } else {
      EXPECT_EQ(status, 1) << what;
      ASSERT_EQ(boxes.size(), 1u) << what;
      EXPECT_EQ(boxes[0].caption, "Quest");
      EXPECT_EQ(boxes[0].text, "無効な敵グループが指定されました。");
      // The box comes after the game has left full screen.
      EXPECT_FALSE(run.platform->RecordingDisplay().FullScreen()) << what;
    }
  }
}

TEST(ProgramEntryTest, ABattleTestEndsWhenTheBattleLeavesSceneTwo) {
  ProgramRun run("entry-battle-end");
  run.WriteSettings(kCompleteGame);
  const int status = run.Run(-1, NewerEdition(), {"BattleTest", "", "Window", "1", "0", "0", "0"},
                             [](int64_t n) {
                               if (n == 40) GameSystem->SceneRequest = 0;
                             });
  EXPECT_EQ(status, 0);
  // The pass after frame 40 saw scene 0: the loop ended and the form closed without waiting.
  EXPECT_EQ(run.log.size(), 41u);
  EXPECT_TRUE(run.platform->RecordingDisplay().Closed());
}

TEST(ProgramEntryTest, TitleFromTheSettingsFile) {
  struct Case {
    const char* settings;
    const char* caption;
  } cases[] = {
      {"[GOLVIN]\nFullPackageFlag=1\nGameTitle=My Quest\n", "My Quest"},
      {"[golvin]\nfullpackageflag=1\ngametitle=\x83\x65\x83\x58\x83\x67\n", "テスト"},
      {"[GOLVIN]\nFullPackageFlag=1\n", "Untitled"},
      {"[GOLVIN]\nFullPackageFlag=1\n[Other]\nGameTitle=No\n", "Untitled"},
  };
  for (const Case& c : cases) {
    ProgramRun run("entry-title");
    run.WriteSettings(c.settings);
    ASSERT_EQ(run.Run(1), 0);
    EXPECT_EQ(run.platform->RecordingDisplay().Caption(), c.caption);
  }
}

TEST(ProgramEntryTest, TheGameFolderAndItsName) {
  ProgramRun run("entry-folder");
  run.WriteSettings(kCompleteGame);
  ASSERT_EQ(run.Run(1), 0);
  EXPECT_EQ(GameFolder, run.Game().string() + "/");
  EXPECT_EQ(GameFolderName, run.Game().filename().string());
  EXPECT_FALSE(ExeReadOnly);  // a writable folder without a program file
}

TEST(ProgramEntryTest, AReadOnlyProgramFileSendsSavesElsewhere) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  ProgramRun run("entry-readonly");
  run.WriteSettings(kCompleteGame);
  const auto exe = run.Game() / "GOLVIN";
  std::ofstream(exe) << "";
  std::filesystem::permissions(exe, std::filesystem::perms::owner_read);
  ASSERT_EQ(run.Run(1), 0);
  EXPECT_TRUE(ExeReadOnly);
}

TEST(ProgramEntryTest, TheAudioFacadeLivesFromShowUntilClose) {
  ProgramRun run("entry-audio");
  run.WriteSettings(kCompleteGame);
  bool facade = false;
  ASSERT_EQ(run.Run(3, NewerEdition(), {}, [&](int64_t) { facade = GameAudio != nullptr; }), 0);
  EXPECT_TRUE(facade);
  EXPECT_EQ(GameAudio, nullptr);
}

TEST(ProgramEntryTest, TheSeedIsTheOneGivenElseTheClocksMillisecondsSinceMidnight) {
  struct Case {
    std::optional<uint32_t> given;
    uint32_t expected;
  } cases[] = {
      {1u, 1u},
      {std::nullopt, 6 * 3600 * 1000},  // the clock stands at 06:00:00.000
  };
  for (const Case& c : cases) {
    ProgramRun run("entry-seed");
    run.WriteSettings(kCompleteGame);
    run.seed = c.given;
    run.platform->VirtualClock().SetLocalDateTime(EncodeDateTime(2024, 2, 29, 6, 0, 0));
    GameRandom().SetSeed(12345);
    uint32_t seed = 0;
    // The game state draws after the seed is set (the weather's particles): replayed from it.
    std::vector<RandomGenerator::Draw> draws;
    size_t drawn = 0;
    GameRandom().SetDrawLog(&draws);
    ASSERT_EQ(run.Run(1, NewerEdition(), {}, [&](int64_t) {
      seed = GameRandom().Seed();
      drawn = draws.size();
    }), 0);
    GameRandom().SetDrawLog(nullptr);
    RandomGenerator replay;
    replay.SetSeed(c.expected);
    for (size_t i = 0; i < drawn; ++i) replay.Random(draws[i].N);
    EXPECT_EQ(seed, replay.Seed()) << c.expected;
  }
}

}  // namespace
}  // namespace golvin
