// Saving at the sample game's crystal, F12 back to the title, continue and load: the slot on disk
// is the game that runs on after the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/playthrough/playthrough.h"
#include "tests/support/json_value.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

bool Same(const test::TJsonValue& a, const test::TJsonValue& b) {
  if (a.Kind != b.Kind || a.Text != b.Text || a.BoolValue != b.BoolValue) return false;
  if (a.Elements.size() != b.Elements.size() || a.Members.size() != b.Members.size()) return false;
  for (size_t i = 0; i < a.Elements.size(); ++i)
    if (!Same(a.Elements[i], b.Elements[i])) return false;
  for (size_t i = 0; i < a.Members.size(); ++i)
    if (a.Members[i].first != b.Members[i].first || !Same(a.Members[i].second, b.Members[i].second)) return false;
  return true;
}

// A section without the chunks that may differ.
test::TJsonValue Without(test::TJsonValue section, const std::vector<std::string>& keys) {
  auto& m = section.Members;
  m.erase(std::remove_if(m.begin(), m.end(), [&](const test::TJsonMember& x) {
            return std::find(keys.begin(), keys.end(), x.first) != keys.end();
          }),
          m.end());
  return section;
}

test::TJsonValue Inspect(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const test::TToolRun run = test::RunCommand("'" + test::ToolPath("golvin-inspect").string() + "' '" + file.string() + "'", folder);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  return test::ParseJson(run.Out);
}

size_t Find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(SaveLoadPlaythrough, SaveAtTheCrystalResetContinueAndLoad) {
  test::TPlaythrough p;
  p.Script = "save_and_continue.input";
  p.Frames = 1450;
  // The save screen from the crystal; the load screen from the title's continue.
  p.Snaps = {{1060, "save_screen_from_crystal"}, {1320, "load_screen_from_title"}};
  // The load runs at 1410; the field fades in until 1444 without running a frame of its own.
  p.SaveAt = {{1420, "after_load.vsd"}};
  const test::TToolRun run = p.Run("save_load");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  for (const auto& [frame, golden] : p.Snaps) EXPECT_TRUE(test::SnapMatchesGolden(p.Folder / (golden + ".png"), golden));

  // Field, save screen, field, title (F12), load screen, field.
  std::vector<std::string> scenes;
  for (const std::string& line : p.Trace())
    if (line.find(" scene ") != std::string::npos) scenes.push_back(line.substr(line.find(" scene ") + 7));
  EXPECT_EQ(scenes, (std::vector<std::string>{"6", "0", "5", "0", "6", "5", "0"}));

  // Section by section the slot is the loaded game, but for the header's save time (100/1), the
  // scene request (101/1: 5 while the save screen wrote it) and the frame counter (101/11).
  const test::TJsonValue slot = Inspect(p.Folder / "game" / "Save01.vsd", p.Folder);
  const test::TJsonValue after = Inspect(p.Folder / "after_load.vsd", p.Folder);
  ASSERT_EQ(slot.Keys(), after.Keys());
  for (const std::string& key : slot.Keys()) {
    std::vector<std::string> ignored;
    if (key == "100") ignored = {"1"};
    if (key == "101") ignored = {"1", "11"};
    EXPECT_TRUE(Same(Without(slot[key], ignored), Without(after[key], ignored))) << "section " << key;
  }
  EXPECT_EQ(slot["101"]["1"].Elements.at(0).Int(), 5);
  EXPECT_EQ(after["101"]["1"].Elements.at(0).Int(), 0);

  // The load: the title music fades over 800 ms and stops; the saved music then starts at once.
  const std::vector<std::string> audio = p.AudioLog();
  // The last 800 ms fade is the load's (the first was the new game's).
  size_t fade = audio.size();
  for (size_t at = Find(audio, "FadeOutMusic(800)"); at < audio.size(); at = Find(audio, "FadeOutMusic(800)", at + 1)) fade = at;
  ASSERT_LT(fade, audio.size());
  EXPECT_EQ(audio[fade].substr(0, 5), "1341 ");
  const size_t stop = Find(audio, "StopMusic()", fade);
  const size_t play = Find(audio, "PlayMusic(", stop);
  ASSERT_LT(play + 1, audio.size());
  EXPECT_NE(audio[play].find("Music/town.mid"), std::string::npos) << audio[play];
  EXPECT_NE(audio[play + 1].find("FadeInMusic(0)"), std::string::npos) << audio[play + 1];
}

}  // namespace
}  // namespace golvin
