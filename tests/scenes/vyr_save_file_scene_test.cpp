// The save and load screen over save files made here: where the cursor starts, the scroll, what a
// slot shows from its header (also a damaged one), the counters a save writes, a failed write,
// and a load whose file went bad after its header was read.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/chunk_stream.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_save_data.h"
#include "game/vyrg_save_header.h"
#include "game/vyrg_system.h"
#include "media/melvane.h"
#include "scenes/vyr_save_file_scene.h"
#include "tests/scenes/menu_window_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/scoped_global.h"

namespace golvin::test {
namespace {

namespace fs = std::filesystem;

struct SaveScene : MenuWindowFixture {
  SaveScene() {
    DbSystem->BuzzerSound.Name = "Buzz";
    DbSystem->DecisionSound.Name = "Decide";
    DbSystem->CancelSound.Name = "Back";
    DbVocabulary->FileWord = "File";
    DbVocabulary->SaveHelp = "Save where?";
    DbVocabulary->LoadHelp = "Load which?";
    Actor(1, "Ann", 0);
    Actor(2, "Bob", 5);
    NewGame(kSceneSaveFile, {1, 2});
    saveData = std::make_unique<TVyrgSaveData>();  // the fixture's game state is already there
    installed.emplace(GameSaveData, saveData.get());
  }

  fs::path SlotFile(int slot) { return GameSaveData->GetSaveFileName(slot); }

  // The game as it stands saved into a slot, with a header of our own choosing.
  void WriteSlot(int slot, double time, const std::string& leader = "Ann", int32_t level = 7, int32_t hp = 55,
                 int32_t face1 = 0, int32_t face2 = 5) {
    TWriteStream image;
    GameSaveData->SaveToStream(image);
    const std::string bytes = image.TakeBytes();
    TReadStream in(bytes);
    ASSERT_EQ(ReadString(in), "VyrSaveData");
    TWriteStream out;
    WriteString(out, "VyrSaveData");
    while (!in.AtEnd()) {
      const uint32_t id = ReadVarInt(in);
      std::string body(in.ReadView(ReadVarInt(in)));
      if (id == 100) {
        TVyrgSaveHeader header;
        header.SaveTime = time;
        header.LeaderName = leader;
        header.LeaderLevel = level;
        header.LeaderHP = hp;
        header.Face1Name = header.Face2Name = "Faces";
        header.Face1Index = face1;
        header.Face2Index = face2;
        TWriteStream h;
        header.TCatalogBaseItem::SaveToStream(h);  // as it is, not filled from the live game
        body = h.TakeBytes();
      }
      WriteVarInt(out, id);
      WriteVarInt(out, static_cast<uint32_t>(body.size()));
      out.WriteBytes(body.data(), body.size());
    }
    WriteFileBytes(SlotFile(slot), out.TakeBytes());
  }

  void Step(uint32_t pressed = 0, uint32_t repeat = 0) {
    input.Pressed = pressed;
    input.Repeat = repeat;
    scene.Update();
    input.Pressed = input.Repeat = 0;
  }
  TNimbraBoard Screen() {
    DrawBackdrop();
    scene.Draw();
    return Crop({0, 0, 320, 240});
  }
  int Sounds(const std::string& name) const { return sounds_.Plays(name); }

  std::unique_ptr<TVyrgSaveData> saveData;
  std::optional<ScopedGlobal<TVyrgSaveData*>> installed;
  TVyrSaveFileScene scene;

 private:
  SoundLog sounds_;
};

TEST_F(SaveScene, SaveModeStartsOnTheLastSaveSlotKeptToTheFifteen) {
  // 15 shows 13 to 15; 0 and -5 (a damaged save) start on 1, 99 on 15.
  const int32_t cases[][3] = {{15, 15, 13}, {0, 1, 1}, {-5, 1, 1}, {99, 15, 13}, {3, 3, 1}};
  for (const auto& [last, cursor, top] : cases) {
    GameSystem->LastSaveSlot = last;
    TVyrSaveFileScene s;
    s.SaveMode = true;
    s.Update();
    EXPECT_EQ((std::vector<int32_t>{s.CursorSlot, s.TopSlot}), (std::vector<int32_t>{cursor, top})) << last;
  }
  GameSystem->LastSaveSlot = 15;
  WriteSlot(14, 46000.5);
  scene.SaveMode = true;
  Step();
  // Slots 13, 14, 15 at y 40, 104, 168; only the up arrow (TopSlot 13 is the last top).
  EXPECT_TRUE(MatchesGolden(Screen(), "scenes/save_screen_last_slot_15"));
}

TEST_F(SaveScene, AStepDownScrollsSixtyFourPixelsOverEightFramesWithNoKeyMeanwhile) {
  GameSystem->LastSaveSlot = 3;
  scene.SaveMode = true;
  Step();
  ASSERT_EQ((std::vector<int32_t>{scene.CursorSlot, scene.TopSlot}), (std::vector<int32_t>{3, 1}));
  Step(0, InputDown);
  // Cursor 4: 4 - 3 >= 1, so TopSlot 2 and the offset -64: slot 4 drawn at (4 - 2) x 64 + 40 + 64.
  EXPECT_EQ((std::vector<int32_t>{scene.CursorSlot, scene.TopSlot, scene.ScrollOffset}),
            (std::vector<int32_t>{4, 2, -64}));
  std::vector<TNimbraBoard> frames{Screen()};
  std::vector<int32_t> offsets;
  for (int k = 0; k < 7; ++k) {
    Step(0, InputDown);  // held: ignored until the slide ends
    offsets.push_back(scene.ScrollOffset);
    if (k == 3) frames.push_back(Screen());
  }
  EXPECT_EQ(scene.CursorSlot, 4);
  Step();
  offsets.push_back(scene.ScrollOffset);
  frames.push_back(Screen());
  EXPECT_EQ(offsets, (std::vector<int32_t>{-56, -48, -40, -32, -24, -16, -8, 0}));
  // Held through the eighth frame, the key would act there again: the offset reaches 0 first.
  Step(0, InputDown);
  EXPECT_EQ((std::vector<int32_t>{scene.CursorSlot, scene.ScrollOffset}), (std::vector<int32_t>{5, -64}));
  EXPECT_TRUE(MatchesGolden(Tiled(frames, 3), "scenes/save_screen_scroll"));
}

TEST_F(SaveScene, LoadStartsOnTheNewestSlotAndShowsEmptyAndDamagedSlotsGrey) {
  WriteSlot(1, 46000.25);
  WriteSlot(4, 46001.75, "Cid", 99999, 123456, -1, 999);  // huge figures, faces outside the sheet
  WriteSlot(6, 46001.75);  // the same time: the lower slot wins
  WriteSlot(3, 46000.5, "Ann\x82");  // a name cut inside a double-byte character
  WriteFileBytes(SlotFile(5), "VyrSaveData damaged");
  scene.SaveMode = false;
  Step();
  EXPECT_EQ((std::vector<int32_t>{scene.CursorSlot, scene.TopSlot}), (std::vector<int32_t>{4, 2}));
  EXPECT_EQ(scene.SlotWindows[4].SlotSaveTime, 0.0);  // slot 5 reads as empty
  // Shown: slot 2 empty (its line in colour 3), 3 with the lone lead byte dropped, 4 with its
  // huge figures and no faces.
  EXPECT_TRUE(MatchesGolden(Screen(), "scenes/load_screen_newest"));
  scene.CursorSlot = 5;  // an empty slot only buzzes, and the cancel of the same frame leaves
  Step(InputDecision | InputCancel);
  EXPECT_EQ(Sounds("Buzz"), 1);
  EXPECT_EQ(GameSystem->SceneRequest, kSceneTitle);
}

TEST_F(SaveScene, ASaveCountsBeforeItWritesAndDecisionWithCancelOnlySaves) {
  GameSystem->SaveCount = 4;
  scene.SaveMode = true;
  scene.FromMenu = true;
  Step();
  Step(0, InputDown);
  for (int k = 0; k < 8; ++k) Step();
  Step(InputDecision | InputCancel);
  EXPECT_EQ(GameSystem->SaveCount, 5);
  EXPECT_EQ(GameSystem->LastSaveSlot, 2);
  EXPECT_EQ(GameSystem->SceneRequest, kSceneMenu);
  EXPECT_EQ(Sounds("Back"), 0);
  // The file holds the new count: its system section (101, after the header) read on its own.
  const std::string bytes = ReadFileBytes(SlotFile(2));
  TReadStream in(bytes);
  ASSERT_EQ(ReadString(in), "VyrSaveData");
  ReadVarInt(in);
  in.ReadView(ReadVarInt(in));  // section 100
  ASSERT_EQ(ReadVarInt(in), 101u);
  TReadStream body(in.ReadView(ReadVarInt(in)));
  TVyrgSystem written;
  written.LoadFromStream(body);
  EXPECT_EQ((std::vector<int32_t>{written.SaveCount, written.LastSaveSlot}), (std::vector<int32_t>{5, 2}));
}

TEST_F(SaveScene, AFailedWriteKeepsTheOldFileAndBothCountersAndStays) {
  WriteSlot(1, 46000.5);
  const std::string old = ReadFileBytes(SlotFile(1));
  GameSystem->SaveCount = 9;
  GameSystem->LastSaveSlot = 1;
  scene.SaveMode = true;
  Step();
  // No file may grow beyond 64 bytes while the decision runs: the write fails.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const rlimit small{64, saved.rlim_max};
  auto previous = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  Step(InputDecision);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(ReadFileBytes(SlotFile(1)), old);
  EXPECT_EQ((std::vector<int32_t>{GameSystem->SaveCount, GameSystem->LastSaveSlot}), (std::vector<int32_t>{9, 1}));
  EXPECT_EQ(Sounds("Buzz"), 1);
  EXPECT_TRUE(scene.Started);
  EXPECT_EQ(GameSystem->SceneRequest, kSceneSaveFile);
}

TEST_F(SaveScene, ASlotDamagedAfterItsHeaderWasReadBuzzesAndLeavesTheStateAsItWas) {
  WriteSlot(3, 46000.5);
  GamePartyInfo->Gold = 777;
  scene.SaveMode = false;
  Step();
  ASSERT_EQ(scene.CursorSlot, 3);
  // Swapped for a damaged file (a cut-off copy) between the header read and the load.
  const std::string whole = ReadFileBytes(SlotFile(3));
  WriteFileBytes(SlotFile(3), whole.substr(0, whole.size() - 5));
  Step(InputDecision);
  EXPECT_EQ(Sounds("Buzz"), 1);
  EXPECT_EQ(GamePartyInfo->Gold, 777);
  EXPECT_EQ(GameSystem->SceneRequest, kSceneSaveFile);
  EXPECT_TRUE(scene.Started);
  EXPECT_EQ(scene.CursorSlot, 3);
  // Gone altogether: the same.
  fs::remove(SlotFile(3));
  Step(InputDecision);
  EXPECT_EQ(Sounds("Buzz"), 2);
  EXPECT_EQ(GamePartyInfo->Gold, 777);
}

}  // namespace
}  // namespace golvin::test
