// The save file on the sample game, with every game-state object live in a running program: the
// image round-trips, odd files read as the reader promises, a damaged file changes nothing, a
// failed or killed save keeps the old slot, and a read-only program saves under documents/.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/chunk_stream.h"
#include "data/game_folder.h"
#include "data/string_table.h"
#include "data/vyr_map.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_event.h"
#include "game/vyrg_map.h"
#include "game/vyrg_party.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_player.h"
#include "game/vyrg_save_data.h"
#include "game/vyrg_save_header.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_ship.h"
#include "game/vyrg_system.h"
#include "game/vyrg_teleport.h"
#include "platform/exceptions.h"
#include "platform/random.h"
#include "tests/scenes/program_run.h"
#include "tests/support/json_value.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scoped_global.h"

namespace golvin {
namespace {

namespace fs = std::filesystem;

fs::path SampleGame() { return test::BinaryDir() / "sample-game" / "newer"; }

// Runs the sample game and calls body at the end of frame wait 2, after a new game has begun, with
// the whole game state live.
void InSampleGame(const std::string& name, const std::function<void(const fs::path& game)>& body) {
  ASSERT_TRUE(fs::exists(SampleGame() / "GOLVIN.vdb")) << "build the sample-game target first";
  test::ProgramRun run(name);
  fs::copy(SampleGame(), run.Game(), fs::copy_options::overwrite_existing | fs::copy_options::recursive);
  bool ran = false;
  ASSERT_EQ(run.Run(3, NewerEdition(), {}, [&](int64_t n) {
              if (n != 2) return;
              ASSERT_NE(GameSaveData, nullptr);
              GameSaveData->NewGame();
              body(run.Game());
              ran = true;
            }),
            0);
  EXPECT_TRUE(ran);
}

std::string Image() {
  TWriteStream stream;
  GameSaveData->SaveToStream(stream);
  return stream.TakeBytes();
}

// A save image split up: the signature, then each section's id and body in file order.
struct TSection {
  uint32_t Id;
  std::string Body;
};
std::vector<TSection> Sections(const std::string& image) {
  TReadStream stream(image);
  EXPECT_EQ(ReadString(stream), "VyrSaveData");
  std::vector<TSection> out;
  while (!stream.AtEnd()) {
    const uint32_t id = ReadVarInt(stream);
    const uint32_t length = ReadVarInt(stream);
    out.push_back({id, std::string(stream.ReadView(length))});
  }
  return out;
}
std::string Join(const std::vector<TSection>& sections) {
  TWriteStream stream;
  WriteString(stream, "VyrSaveData");
  for (const TSection& s : sections) {
    WriteVarInt(stream, s.Id);
    WriteVarInt(stream, static_cast<uint32_t>(s.Body.size()));
    stream.WriteBytes(s.Body.data(), s.Body.size());
  }
  return stream.TakeBytes();
}

// Some state off every default the sample's new game has.
void ChangeTheGame() {
  GameSystem->SetSwitch(2, 1);
  GameSystem->SetVariable(5, -1234567);
  GameScreen->SetTint(10, 20, 30, 40, 0);
  GamePartyInfo->AddGold(4321);
  GameTeleports->SetTarget(2, 3, 4, false, 0);
  GameParty->WalkSpeed = 5;
  GameBoat->X = 7;
  GameAirship->Y = 9;
  GameSystem->SaveCount = 3;
}

TEST(SaveData, TheImageRoundTripsByteForByteAtAndOffTheDefaults) {
  InSampleGame("save-round-trip", [](const fs::path& game) {
    const fs::path file = game / "round.vsd";
    for (bool changed : {false, true}) {
      if (changed) ChangeTheGame();
      const std::string before = Image();
      const std::vector<TSection> sections = Sections(before);
      // 100 to 114, each once, ascending.
      ASSERT_EQ(sections.size(), 15u);
      for (uint32_t i = 0; i < sections.size(); ++i) EXPECT_EQ(sections[i].Id, 100 + i);
      // The panorama has no chunks: its end mark alone.
      EXPECT_EQ(sections[12].Body, std::string(1, '\0'));
      GameSaveData->SaveToFile(file.string());
      EXPECT_EQ(test::ReadFileBytes(file), before);
      GameSaveData->ResetAll();
      GameSaveData->HeaderOnly = false;
      GameSaveData->LoadFromFile(file.string());
      const std::vector<TSection> after = Sections(Image());
      for (size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(after[i].Body, sections[i].Body) << "section " << sections[i].Id << (changed ? " changed" : "");
      }
    }
    EXPECT_EQ(GamePartyInfo->Gold, 4321);
    EXPECT_EQ(GameSystem->GetVariable(5), -1234567);
  });
}

TEST(SaveData, TheInspectorPrintsEverySectionAsStored) {
  InSampleGame("save-inspect", [](const fs::path& game) {
    ChangeTheGame();
    const std::string saved = Image();
    test::WriteFileBytes(game / "a.vsd", saved);
    std::vector<TSection> reversed = Sections(saved);
    std::reverse(reversed.begin(), reversed.end());
    test::WriteFileBytes(game / "b.vsd", Join(reversed));
    const test::TToolRun a = test::RunInspect(game / "a.vsd");
    ASSERT_EQ(a.ExitCode, 0) << a.Err;
    const test::TJsonValue json = test::ParseJson(a.Out);
    std::vector<std::string> keys = {"signature"};
    for (int id = 100; id <= 114; ++id) keys.push_back(std::to_string(id));
    EXPECT_EQ(json.Keys(), keys);
    EXPECT_EQ(json["signature"].Text, "VyrSaveData");
    // Variable 5 is the fifth int32 of the variables block (chunk 34 of the system).
    EXPECT_EQ(json["101"]["34"][4].Int(), -1234567);
    EXPECT_EQ(json["104"]["11"].Int(), GameParty->MapID);  // the hero's map (chunk 11)
    // The sections print ascending whatever the file's order.
    const test::TToolRun b = test::RunInspect(game / "b.vsd");
    EXPECT_EQ(b.Out, a.Out);
    // A damaged save: the read error, exit 1.
    test::WriteFileBytes(game / "c.vsd", saved.substr(0, saved.size() - 5));
    const test::TToolRun c = test::RunInspect(game / "c.vsd");
    EXPECT_EQ(c.ExitCode, 1);
    EXPECT_NE(c.Err.find("ストリームからの読み込みエラー"), std::string::npos) << c.Err;
  });
}

TEST(SaveData, TheHeaderComesFromTheLiveState) {
  InSampleGame("save-header", [](const fs::path&) {
    GameSaveHeader->FillFromLiveState();
    // The program's virtual clock: the headless clock's date-time.
    EXPECT_GT(GameSaveHeader->SaveTime, 0.0);
    if (GamePartyInfo->MemberCount > 0) {
      const TVyrgPlayerItem* leader = GamePartyInfo->GetMember(0);
      EXPECT_EQ(GameSaveHeader->LeaderName, leader->GetName());
      EXPECT_EQ(GameSaveHeader->LeaderLevel, leader->GetLevel());
      EXPECT_EQ(GameSaveHeader->LeaderHP, leader->HP);
      EXPECT_EQ(GameSaveHeader->GetFaceName(0), leader->GetFaceName());
    }
    EXPECT_EQ(GameSaveHeader->GetFaceName(4), "");
    EXPECT_EQ(GameSaveHeader->GetFaceIndex(-1), 0);
  });
}

TEST(SaveData, OddFilesReadAsTheReaderPromises) {
  InSampleGame("save-odd", [](const fs::path& game) {
    ChangeTheGame();
    const std::string saved = Image();
    const std::vector<TSection> sections = Sections(saved);
    GameSaveData->ResetAll();
    const std::string fresh = Image();
    const fs::path file = game / "odd.vsd";
    struct Case {
      const char* name;
      std::vector<TSection> sections;
      bool loads;
      const std::string* expected;  // the image after the load (or after the failed load: saved)
    };
    std::vector<TSection> reversed(sections.rbegin(), sections.rend());
    std::vector<TSection> extra = sections;
    extra.insert(extra.begin() + 3, TSection{115, std::string("\x05garbage", 8)});
    std::vector<TSection> longer = sections;
    longer[1].Body += std::string("\x01\x02\x03", 3);  // read short: the rest is skipped
    std::vector<TSection> cut = sections;
    cut[1].Body.pop_back();  // the system's chunk list loses its end mark: read past its section
    const Case cases[] = {
        {"ends after the signature", {}, true, &fresh},
        {"another order", reversed, true, &saved},
        {"id 115", extra, true, &saved},
        {"a section longer than its object reads", longer, true, &saved},
        {"a section shorter than its object reads", cut, false, &saved},
    };
    for (const Case& c : cases) {
      // Each case starts from the saved game, so a failed load must leave exactly that.
      test::WriteFileBytes(file, saved);
      GameSaveData->LoadFromFile(file.string());
      test::WriteFileBytes(file, Join(c.sections));
      bool loaded = true;
      try {
        GameSaveData->LoadFromFile(file.string());
      } catch (const EReadError&) {
        loaded = false;
      }
      EXPECT_EQ(loaded, c.loads) << c.name;
      EXPECT_TRUE(Image() == *c.expected) << c.name;
    }
    // A wrong signature: the signature error, nothing changed.
    std::string wrong = saved;
    wrong[1] = 'v';
    test::WriteFileBytes(file, wrong);
    EXPECT_THROW(GameSaveData->LoadFromFile(file.string()), EReadError);
    EXPECT_TRUE(Image() == saved);
  });
}

TEST(SaveData, AHeaderReadStopsAtSection100) {
  InSampleGame("save-header-only", [](const fs::path&) {
    ChangeTheGame();
    const std::string saved = Image();
    std::vector<TSection> sections = Sections(saved);
    GameSaveHeader->Clear();
    GameSaveHeader->LeaderName = "Mira";
    GameSaveHeader->LeaderLevel = 7;
    GameSaveHeader->SaveTime = 46000.5;
    TWriteStream header;
    GameSaveHeader->TCatalogBaseItem::SaveToStream(header);
    sections[0].Body = header.Bytes();
    // A section before 100 is skipped unread; after 100 nothing is looked at.
    std::string bytes = Join({TSection{101, std::string("\xFF\xFF\xFF", 3)}, sections[0]});
    bytes += "\x07\xFF\xFF\xFF\xFF garbage";
    const fs::path slot = GameSaveData->GetSaveFileName(4);
    test::WriteFileBytes(slot, bytes);
    GameSaveHeader->Clear();
    EXPECT_TRUE(GameSaveData->LoadHeader(4));
    EXPECT_EQ(GameSaveHeader->LeaderName, "Mira");
    EXPECT_EQ(GameSaveHeader->LeaderLevel, 7);
    EXPECT_EQ(GameSaveHeader->SaveTime, 46000.5);
    // The running game is not touched by a header read.
    GameSaveHeader->FillFromLiveState();
    EXPECT_TRUE(Image() == saved);

    // Time 0: chunk 1 left out, the slot reads as empty for the title's continue.
    GameSaveHeader->Clear();
    TWriteStream empty;
    GameSaveHeader->TCatalogBaseItem::SaveToStream(empty);
    EXPECT_EQ(empty.Bytes(), std::string(1, '\0'));
    sections[0].Body = empty.Bytes();
    test::WriteFileBytes(slot, Join(sections));
    EXPECT_TRUE(GameSaveData->LoadHeader(4));
    EXPECT_EQ(GameSaveHeader->SaveTime, 0.0);
    // A real save has its time.
    GameSaveData->SaveSlot(5);
    EXPECT_TRUE(GameSaveData->LoadHeader(5));
    EXPECT_GT(GameSaveHeader->SaveTime, 0.0);

    // A missing slot and a bad signature: false, the header empty.
    EXPECT_FALSE(GameSaveData->LoadHeader(9));
    test::WriteFileBytes(slot, std::string("\x0bVyrSaveDatx", 12));
    EXPECT_FALSE(GameSaveData->LoadHeader(4));
    EXPECT_EQ(GameSaveHeader->LeaderName, "");
    // LoadSlot clears the header-only mode and reports the bad file.
    EXPECT_FALSE(GameSaveData->LoadSlot(4));
    EXPECT_FALSE(GameSaveData->HeaderOnly);
    EXPECT_FALSE(GameSaveData->LoadSlot(9));
  });
}

TEST(SaveData, EveryPrefixAndFlippedBytesLoadOrChangeNothing) {
  InSampleGame("save-prefixes", [](const fs::path& game) {
    ChangeTheGame();
    const std::string saved = Image();
    const fs::path file = game / "prefix.vsd";
    const uint32_t seed = 12345;
    int loaded = 0, refused = 0;
    GameRandom().SetSeed(seed);
    const auto tryLoad = [&](const std::string& bytes, const std::string& what) {
      test::WriteFileBytes(file, bytes);
      try {
        GameSaveData->LoadFromFile(file.string());
      } catch (const Exception& e) {
        ++refused;
        const std::string now = Image();
        if (now == saved) {
          // Refused by the check: the game and the generator are as they were.
          EXPECT_EQ(GameRandom().Seed(), seed) << what;
          return;
        }
        // Only a well-formed file naming what the game lacks (a map file, a map, an event) gets
        // past the check; the real load then leaves a clean reset state. A damaged file never
        // does.
        EXPECT_NE(e.Message(), Text(TextId::StreamReadError)) << what;
        GameSaveData->ResetAll();
        EXPECT_TRUE(now == Image()) << what << ": " << e.what();
      }
      ++loaded;
      test::WriteFileBytes(file, saved);
      GameSaveData->LoadFromFile(file.string());
      GameRandom().SetSeed(seed);
    };
    for (size_t n = 0; n < saved.size(); ++n) tryLoad(saved.substr(0, n), "prefix " + std::to_string(n));
    for (size_t at = 0; at < saved.size(); at += 5) {
      std::string flipped = saved;
      flipped[at] = static_cast<char>(flipped[at] ^ (at % 2 ? 0xFF : 0x80));
      tryLoad(flipped, "flip at " + std::to_string(at));
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
  });
}

TEST(SaveData, AMissingMapFileLeavesACleanResetState) {
  InSampleGame("save-missing-map", [](const fs::path& game) {
    ChangeTheGame();
    GameSaveData->SaveSlot(2);
    GameSaveData->ResetAll();
    const std::string fresh = Image();
    char name[16];
    std::snprintf(name, sizeof name, "Map%04d.vmu", GameParty->MapID);
    ChangeTheGame();
    GameSaveData->LoadSlot(2);
    const int32_t map = GameParty->MapID;
    ASSERT_NE(map, 0);
    std::snprintf(name, sizeof name, "Map%04d.vmu", map);
    fs::remove(game / name);
    EXPECT_FALSE(GameSaveData->LoadSlot(2));
    EXPECT_TRUE(Image() == fresh);
  });
}

TEST(SaveData, AMapFileEditedSinceTheSaveGivesItsOwnEvents) {
  InSampleGame("save-map-edited", [](const fs::path& game) {
    ASSERT_GT(GameMap->Events.Count(), 0);
    TVyrgEventItem& event = *GameMap->Events.GetItem(0);
    const int32_t fileX = event.FileEvent->X;
    event.X = fileX + 1;  // the saved event stands off its place in the map file
    GameSaveData->SaveSlot(6);
    // The same map file: the saved event comes back.
    ASSERT_TRUE(GameSaveData->LoadSlot(6));
    EXPECT_EQ(GameMap->Events.GetItem(0)->X, fileX + 1);
    // The map file saved again by the editor (its counter raised): the file's events.
    TVyrMap file(0);
    const std::string path = (game / MapFileName(GameParty->MapID)).string();
    file.LoadFromFile(path);
    file.SaveToFile(path);
    ASSERT_TRUE(GameSaveData->LoadSlot(6));
    EXPECT_EQ(GameMap->Events.GetItem(0)->X, fileX);
    EXPECT_FALSE(GameScripter->IsRunning());
  });
}

// A child process runs save in its own copy of the game; the parent sees the slot's bytes.
int InChild(const std::function<void()>& save) {
  const pid_t child = fork();
  if (child == 0) {
    try {
      save();
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(SaveData, ASaveCutShortKeepsTheOldSlot) {
  InSampleGame("save-cut-short", [](const fs::path&) {
    GameSaveData->SaveSlot(1);
    const std::string slot = GameSaveData->GetSaveFileName(1);
    const std::string old = test::ReadFileBytes(slot);
    ChangeTheGame();
    const std::string next = Image();
    ASSERT_NE(next, old);
    // A size limit below the new file: the write fails (reported in the child), the slot stays.
    // Every cut inside the signature and the first section's frame, then cuts spread over the
    // rest up to the last byte (a child each: kept few, forks are slow under the sanitizers).
    std::vector<size_t> cuts;
    for (size_t k = 0; k < 16; ++k) cuts.push_back(k);
    for (size_t k = 16; k < next.size(); k += next.size() / 32) cuts.push_back(k);
    cuts.push_back(next.size() - 1);
    for (size_t k : cuts) {
      const int status = InChild([k] {
        const rlimit limit{k, k};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
        GameSaveData->SaveSlot(1);
      });
      ASSERT_TRUE(WIFEXITED(status)) << k;
      EXPECT_EQ(WEXITSTATUS(status), 1) << k;
      ASSERT_EQ(test::ReadFileBytes(slot), old) << k;
    }
    // Killed in the middle of the write: the slot still holds the old save.
    const int status = InChild([&] {
      const rlimit limit{next.size() / 2, next.size() / 2};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, [](int) { kill(getpid(), SIGKILL); });
      GameSaveData->SaveSlot(1);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(test::ReadFileBytes(slot), old);
    // The next save works, over whatever the killed one left beside the slot.
    GameSaveData->SaveSlot(1);
    EXPECT_EQ(test::ReadFileBytes(slot), next);
  });
}

TEST(SaveData, AReadOnlyProgramSavesInTheDocumentsFolder) {
  InSampleGame("save-read-only", [](const fs::path&) {
    const fs::path home = test::FreshTempDir("save-home");
    fs::create_directories(home / "Documents");
    test::ScopedEnv homeEnv("HOME", home.string());
    test::ScopedEnv config("XDG_CONFIG_HOME", (home / ".config").string());
    test::ScopedGlobal readOnly(ExeReadOnly, true);
    test::ScopedGlobal name(GameFolderName, std::string("Hollowmere"));
    EXPECT_EQ(GameSaveData->GetSaveFileName(3), (home / "Documents" / "Hollowmere" / "Save03.vsd").string());
    GameSaveData->SaveSlot(3);
    EXPECT_TRUE(fs::is_regular_file(home / "Documents" / "Hollowmere" / "Save03.vsd"));
    EXPECT_TRUE(GameSaveData->LoadSlot(3));
    EXPECT_EQ(GameSaveData->GetSaveFileName(15).substr(GameSaveData->GetSaveFileName(15).size() - 10), "Save15.vsd");
    // A folder that cannot be made: no file, a failed write.
    test::ScopedGlobal other(GameFolderName, std::string("Blocked"));
    test::WriteFileBytes(home / "Documents" / "Blocked", "a file in the folder's place");
    EXPECT_THROW(GameSaveData->SaveSlot(3), EWriteError);
    EXPECT_FALSE(GameSaveData->LoadSlot(3));
  });
}

TEST(SaveData, ALoadedSaveRunsOnLikeTheUnbrokenGame) {
  // Run A saves at frame k and runs on to k + n; run B loads A's save at frame k. With the
  // generator reseeded alike at k, both write the same image at k + n.
  constexpr int64_t k = 20, n = 40;
  const fs::path dir = test::FreshTempDir("save-resume");
  const auto run = [&](bool load, const std::string& out) {
    test::ProgramRun program(load ? "save-resume-b" : "save-resume-a");
    fs::copy(SampleGame(), program.Game(), fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    ASSERT_EQ(program.Run(k + n + 1, NewerEdition(), {}, [&](int64_t f) {
                if (f == 2) GameSaveData->NewGame();
                if (f == k) {
                  if (load) GameSaveData->LoadFromFile((dir / "k.vsd").string());
                  else GameSaveData->SaveToFile((dir / "k.vsd").string());
                  GameRandom().SetSeed(99);
                }
                if (f == k + n) GameSaveData->SaveToFile((dir / out).string());
              }),
              0);
  };
  run(false, "a.vsd");
  run(true, "b.vsd");
  EXPECT_EQ(test::ReadFileBytes(dir / "a.vsd"), test::ReadFileBytes(dir / "b.vsd"));
}

TEST(SaveData, TheInspectorPrintsAShownPictureWithoutTheGameFolder) {
  // The inspector has no game folder: a picture in the save prints by its name and is not
  // loaded (loading it would fail to find the file and end the print).
  InSampleGame("save-inspect-picture", [](const fs::path& game) {
    GamePictures->ItemByID(2).Show("notice", 160, 80, true, 100, 0, 0, true, 100, 100, 100, 100, 1, 8);
    test::WriteFileBytes(game / "p.vsd", Image());
    const test::TToolRun run = test::RunInspect(game / "p.vsd");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const test::TJsonValue json = test::ParseJson(run.Out);
    // The pictures print in id order; the file name is chunk 1 of each.
    const test::TJsonValue& picture = json["103"][1];
    EXPECT_EQ(picture["ID"].Int(), 2);
    EXPECT_EQ(picture["1"].Text, "notice");
  });
}

}  // namespace
}  // namespace golvin
