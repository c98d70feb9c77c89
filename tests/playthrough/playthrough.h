#pragma once
// The play-through suite: the real program run by golvin-harness on a fresh copy of a sample
// game (no saves), with a fixed seed and clock and a home folder of its own, driven by an input
// script from this folder; snapshots at chosen frames are compared exactly with the goldens
// under tests/golden/playthrough/ (GOLVIN_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/tool_run.h"

namespace golvin::test {

struct TPlaythrough {
  // The sample game's edition folder ("newer", "older") and the input script's name here.
  std::string Edition = "newer";
  std::string Script;
  int64_t Frames = 0;  // 0: until the program ends by itself
  // Frame wait -> golden name below tests/golden/playthrough/.
  std::map<int64_t, std::string> Snaps;
  std::vector<std::string> Arguments;
  // Frame wait -> file name in the run's folder for the whole game state, as a save writes it.
  std::map<int64_t, std::string> SaveAt;
  // Files written into the game's copy before the run (name -> bytes), such as save files.
  std::map<std::string, std::string> GameFiles;

  // Runs it in a fresh folder named after the test.
  TToolRun Run(const std::string& name);
  std::filesystem::path Folder;  // the run's folder: game/, home/, snaps, audio.log, trace.txt
  std::vector<std::string> AudioLog() const;
  std::vector<std::string> Trace() const;
};

// The snapshot against its golden, exactly.
::testing::AssertionResult SnapMatchesGolden(const std::filesystem::path& snap, const std::string& golden);

}  // namespace golvin::test
