// Music and sound of the system state as the audio facade sees them (its routine log), the music
// and sound overrides over the database, and the menu sounds kept reserved across resets.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "game/vyrg_system.h"
#include "media/melvane.h"
#include "platform/headless/headless_audio_device.h"
#include "tests/media/audio_test_support.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/record_bytes.h"

namespace golvin {
namespace {

using test::TDatabaseBuilder;
using test::TGameStateFixture;

TVyrMusic Music(const std::string& name, int32_t fade, int32_t volume, int32_t tempo, int32_t balance) {
  TVyrMusic m;
  m.Name = name;
  m.FadeIn = fade;
  m.Volume = volume;
  m.Tempo = tempo;
  m.Balance = balance;
  return m;
}

TVyrSound Sound(const std::string& name, int32_t volume, int32_t tempo, int32_t balance) {
  TVyrSound s;
  s.Name = name;
  s.Volume = volume;
  s.Tempo = tempo;
  s.Balance = balance;
  return s;
}

// The facade's log lines of what action does; without a facade every routine answers 0. File
// names that no folder holds are passed on as they stand.
class AudioLog {
 public:
  AudioLog() { SetAudioLog(&out_, [] { return int64_t{0}; }); }
  ~AudioLog() { SetAudioLog(nullptr, nullptr); }
  template <class F>
  std::string Of(F action) {
    out_.str("");
    action();
    return out_.str();
  }

 private:
  std::ostringstream out_;
};

TEST(SystemMusicTest, TheFacadeSeesEachCallAsThePlayRulesSay) {
  TGameStateFixture game;
  TVyrgSystem& s = *GameSystem;
  AudioLog log;
  const TVyrMusic town = Music("Town", 1500, 80, 110, 40);
  const char* const kTownSettings =
      "0 SetMusicVolume(80) = false\n0 SetMusicTempo(110) = false\n0 SetMusicBalance(40) = false\n";
  const std::string kTownStart = std::string("0 PlayMusic(\"Town\") = false\n0 FadeInMusic(1500) = false\n") +
                                 kTownSettings;
  // From the reset state ("(OFF)" current, not stopped): another name starts with its fade-in.
  EXPECT_EQ(log.Of([&] { s.PlayMusic(town, false); }), kTownStart);
  EXPECT_EQ(s.CurrentMusic.Name, "Town");
  EXPECT_FALSE(s.MusicStopped);
  // The same piece: only the three settings, taken live.
  EXPECT_EQ(log.Of([&] { s.PlayMusic(Music("Town", 0, 50, 100, 50), false); }),
            "0 SetMusicVolume(50) = false\n0 SetMusicTempo(100) = false\n0 SetMusicBalance(50) = false\n");
  EXPECT_EQ(s.CurrentMusic.Volume, 50);
  // Forced: from the start again.
  EXPECT_EQ(log.Of([&] { s.PlayMusic(town, true); }), kTownStart);
  // A fade-out fades once; the next play of the same piece starts it again.
  EXPECT_EQ(log.Of([&] { s.FadeOutMusic(1000); s.FadeOutMusic(500); }), "0 FadeOutMusic(1000) = false\n");
  EXPECT_TRUE(s.MusicStopped);
  EXPECT_EQ(log.Of([&] { s.PlayMusic(town, false); }), kTownStart);
  // After a stop too.
  EXPECT_EQ(log.Of([&] { s.StopMusic(); }), "0 StopMusic() = false\n");
  EXPECT_EQ(log.Of([&] { s.PlayMusic(town, false); }), kTownStart);
  // "(OFF)" stops the music and becomes the current music; a cleared record is 100, 100, 50.
  EXPECT_EQ(log.Of([&] { s.PlayMusic(TVyrMusic(), false); }),
            "0 StopMusic() = false\n0 SetMusicVolume(100) = false\n0 SetMusicTempo(100) = false\n"
            "0 SetMusicBalance(50) = false\n");
  EXPECT_EQ(s.CurrentMusic.Name, "(OFF)");
  EXPECT_FALSE(s.MusicStopped);
}

TEST(SystemMusicTest, SoundsOffPlayNothingAndAnEmptyNameIsPassedOn) {
  TGameStateFixture game;
  AudioLog log;
  EXPECT_EQ(log.Of([] { GameSystem->PlaySound(Sound("(OFF)", 90, 100, 50)); }), "");
  EXPECT_EQ(log.Of([] { GameSystem->PlaySound(Sound("", 90, 120, 30)); }),
            "0 PlaySound(\"\", 90, 120, 30) = false\n");
  EXPECT_EQ(log.Of([] { GameSystem->PlaySound(Sound("Bell", 70, 100, 0)); }),
            "0 PlaySound(\"Bell\", 70, 100, 0) = false\n");
}

TEST(SystemMusicTest, PlayingMusicRestartsTheFrameClock) {
  TGameStateFixture game({}, {.Draw = true});
  GameDraw->ResetTiming();
  // 200 ms behind: 12 frames of lag (200 / 16.67 = 12.0, rounded).
  game.Platform().VirtualClock().Stall(200);
  ASSERT_EQ(GameDraw->Lag(), 12);
  GameSystem->PlayMusic(Music("Town", 0, 100, 100, 50), false);
  EXPECT_EQ(GameDraw->Lag(), 0);
}

// The database's battle music, battle-start sound and teleport-erase transition of the tests below.
void BattleDataBase(TDatabaseBuilder& db, const std::string& musicName, uint8_t teleportErase) {
  db.System([&](TVyrSystem& system) {
    system.BattleMusic = Music(musicName, 200, 90, 100, 50);
    system.BattleStartSound = Sound("Start", 80, 100, 50);
    system.TeleportErase = teleportErase;
  });
}

TEST(SystemOverrideTest, AValueEqualToTheDatabaseClearsTheOverrideAndAnyDifferenceKeepsIt) {
  TGameStateFixture game([](TDatabaseBuilder& db) { BattleDataBase(db, "Fight", 20); });
  TVyrgSystem& s = *GameSystem;
  const TVyrMusic data = Music("Fight", 200, 90, 100, 50);
  // Each case differs from the database in one value (or in none).
  struct Case {
    const char* what;
    TVyrMusic music;
    bool kept;
  };
  const Case cases[] = {
      {"all five equal", data, false},
      {"name", Music("Fight2", 200, 90, 100, 50), true},
      {"fade", Music("Fight", 201, 90, 100, 50), true},
      {"volume", Music("Fight", 200, 89, 100, 50), true},
      {"tempo", Music("Fight", 200, 90, 101, 50), true},
      {"balance", Music("Fight", 200, 90, 100, 49), true},
  };
  for (const Case& c : cases) {
    s.SetBattleMusic(Music("Other", 0, 10, 10, 10));  // an override to start from
    s.SetBattleMusic(c.music);
    EXPECT_EQ(s.BattleMusic.Name.empty(), !c.kept) << c.what;
    EXPECT_TRUE(s.GetBattleMusic().Equals(c.music)) << c.what;
  }
  // Sounds have no fade: four values.
  s.SetBattleStartSound(Sound("Start", 80, 100, 50));
  EXPECT_TRUE(s.BattleStartSound.Name.empty());
  s.SetBattleStartSound(Sound("Start", 80, 100, 51));
  EXPECT_EQ(s.GetBattleStartSound().Balance, 51);
  // Transitions: the database's value stores 255; 255 over the database's 20 gives 20.
  s.SetTeleportEraseTransition(20);
  EXPECT_EQ(s.TeleportErase, 255);
  EXPECT_EQ(s.GetTeleportEraseTransition(), 20);
  s.SetTeleportEraseTransition(3);
  EXPECT_EQ(s.TeleportErase, 3);
  EXPECT_EQ(s.GetTeleportEraseTransition(), 3);
}

TEST(SystemOverrideTest, AClearedOverrideFollowsALaterDatabaseChangeAndAKeptOneDoesNot) {
  TGameStateFixture game([](TDatabaseBuilder& db) { BattleDataBase(db, "Fight", 20); });
  TVyrgSystem& s = *GameSystem;
  s.SetBattleMusic(Music("Fight", 200, 90, 100, 50));  // equal: cleared
  s.SetVictoryMusic(Music("Win", 0, 100, 100, 50));     // differs from the database's "(OFF)"
  s.SetTeleportEraseTransition(20);                      // equal: 255
  game.ReloadDataBase([](TDatabaseBuilder& db) { BattleDataBase(db, "Fight2", 7); });
  EXPECT_EQ(s.GetBattleMusic().Name, "Fight2");
  EXPECT_EQ(s.GetVictoryMusic().Name, "Win");
  EXPECT_EQ(s.GetTeleportEraseTransition(), 7);
}

TEST(SystemOverrideTest, GettersFallBackToTheDatabaseRecordTheirTableNames) {
  // Every getter against a database whose every record is told apart by its name.
  TGameStateFixture game([](TDatabaseBuilder& db) {
    db.System([](TVyrSystem& d) {
      TVyrMusic* music[] = {&d.TitleMusic, &d.BattleMusic, &d.VictoryMusic, &d.InnMusic,
                            &d.BoatMusic, &d.ShipMusic, &d.AirshipMusic, &d.GameOverMusic};
      for (int i = 0; i < 8; ++i) music[i]->Name = "M" + std::to_string(31 + i);
      TVyrSound* sounds[] = {&d.CursorSound, &d.DecisionSound, &d.CancelSound, &d.BuzzerSound,
                             &d.BattleStartSound, &d.EscapeSound, &d.EnemyAttackSound,
                             &d.EnemyDamagedSound, &d.ActorDamagedSound, &d.EvasionSound,
                             &d.EnemyDeathSound, &d.ItemUseSound};
      for (int i = 0; i < 12; ++i) sounds[i]->Name = "S" + std::to_string(41 + i);
      uint8_t* transitions[] = {&d.TeleportErase, &d.TeleportShow, &d.BattleStartErase,
                                &d.BattleStartShow, &d.BattleEndErase, &d.BattleEndShow};
      for (int i = 0; i < 6; ++i) *transitions[i] = static_cast<uint8_t>(61 + i);
    });
  });
  const TVyrgSystem& s = *GameSystem;
  // The database chunk of each getter, as in the table of fallbacks.
  EXPECT_EQ(s.GetTitleMusic().Name, "M31");
  EXPECT_EQ(s.GetBattleMusic().Name, "M32");
  EXPECT_EQ(s.GetVictoryMusic().Name, "M33");
  EXPECT_EQ(s.GetInnMusic().Name, "M34");
  EXPECT_EQ(s.GetBoatMusic().Name, "M35");
  EXPECT_EQ(s.GetShipMusic().Name, "M36");
  EXPECT_EQ(s.GetAirshipMusic().Name, "M37");
  EXPECT_EQ(s.GetGameOverMusic().Name, "M38");
  EXPECT_EQ(s.GetCursorSound().Name, "S41");
  EXPECT_EQ(s.GetDecisionSound().Name, "S42");
  EXPECT_EQ(s.GetCancelSound().Name, "S43");
  EXPECT_EQ(s.GetBuzzerSound().Name, "S44");
  EXPECT_EQ(s.GetBattleStartSound().Name, "S45");
  EXPECT_EQ(s.GetEscapeSound().Name, "S46");
  EXPECT_EQ(s.GetEnemyAttackSound().Name, "S47");
  EXPECT_EQ(s.GetEnemyDamageSound().Name, "S48");
  EXPECT_EQ(s.GetActorDamageSound().Name, "S49");
  EXPECT_EQ(s.GetEvasionSound().Name, "S50");
  EXPECT_EQ(s.GetEnemyDeathSound().Name, "S51");
  EXPECT_EQ(s.GetItemUseSound().Name, "S52");
  EXPECT_EQ(s.GetTeleportEraseTransition(), 61);
  EXPECT_EQ(s.GetTeleportShowTransition(), 62);
  EXPECT_EQ(s.GetBattleStartEraseTransition(), 63);
  EXPECT_EQ(s.GetBattleStartShowTransition(), 64);
  EXPECT_EQ(s.GetBattleEndEraseTransition(), 65);
  EXPECT_EQ(s.GetBattleEndShowTransition(), 66);
}

// A working facade with its wave part, on a game folder whose "Sound" folder holds the files.
class ReservedSoundsTest : public ::testing::Test {
 protected:
  ReservedSoundsTest() : folder_(test::FreshTempDir("system-reserved")), device_(&clock_) {
    std::filesystem::create_directories(folder_ / "Sound");
    const std::vector<uint8_t> wave = test::ReadFile(test::AudioFixture("tone8m.wav"));
    for (const char* name : {"Cursor1", "Decision1", "Cancel1", "Buzzer1"}) Put(name, wave);
    for (int i = 0; i < 20; ++i) Put("Other" + std::to_string(i), wave);
    DoneAudio();
    SetAudioServices(AudioServices{&clock_, &device_, {}});
    InitAudio();
    InitWave();
  }
  ~ReservedSoundsTest() override {
    DoneAudio();
    SetAudioServices({});
  }

  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    test::WriteFile(folder_ / "Sound" / (name + ".wav"), bytes);
  }

  static void MenuSounds(TDatabaseBuilder& db) {
    db.System([](TVyrSystem& d) {
      d.CursorSound.Name = "Cursor1";
      d.DecisionSound.Name = "Decision1";
      d.CancelSound.Name = "Cancel1";
      d.BuzzerSound.Name = "Buzzer1";
    });
  }

  // The files of the reserved channels.
  static std::multiset<std::string> Reserved() {
    std::multiset<std::string> files;
    for (int i = 0; i < AudioMelvane::kChannels; ++i)
      if (GameAudio->IsReserved(i)) files.insert(GameAudio->Wave()->GetChannel(i).FileName());
    return files;
  }

  std::multiset<std::string> Files(std::initializer_list<const char*> names) const {
    std::multiset<std::string> files;
    for (const char* name : names)
      files.insert(AudioMelvane::FullPath((folder_ / "Sound" / (std::string(name) + ".wav")).string()));
    return files;
  }

  std::filesystem::path folder_;
  test::ManualClock clock_;
  HeadlessAudioDevice device_;
};

TEST_F(ReservedSoundsTest, AHundredResetsWithOverridesBetweenLeaveTheFourDatabaseSounds) {
  TGameStateFixture game(&MenuSounds, {&NewerEdition(), folder_});
  const auto database = Files({"Cursor1", "Decision1", "Cancel1", "Buzzer1"});
  ASSERT_EQ(Reserved(), database);
  for (int i = 0; i < 100; ++i) {
    TVyrgSystem& s = *GameSystem;
    s.SetCursorSound(Sound("Other" + std::to_string(i % 20), 100, 100, 50));
    s.SetDecisionSound(Sound("Other" + std::to_string((i + 7) % 20), 100, 100, 50));
    s.SetCancelSound(Sound("Cancel1", 90, 100, 50));  // the database's file, other settings
    s.SetBuzzerSound(Sound("Buzzer1", 100, 100, 50));  // the database's record: cleared
    ASSERT_EQ(Reserved().size(), 4u) << i;
    game.Reset();
    ASSERT_EQ(Reserved(), database) << i;
  }
}

TEST_F(ReservedSoundsTest, SettersMoveTheReservationAndALoadChangesNone) {
  TGameStateFixture game(&MenuSounds, {&NewerEdition(), folder_});
  TVyrgSystem& s = *GameSystem;
  s.SetCursorSound(Sound("Other1", 100, 100, 50));
  EXPECT_EQ(Reserved(), Files({"Other1", "Decision1", "Cancel1", "Buzzer1"}));
  // Two menu sounds on one file share its one reservation; it goes when neither uses it.
  s.SetDecisionSound(Sound("Other1", 100, 100, 50));
  EXPECT_EQ(Reserved(), Files({"Other1", "Cancel1", "Buzzer1"}));
  s.SetCursorSound(Sound("Cursor1", 100, 100, 50));
  EXPECT_EQ(Reserved(), Files({"Cursor1", "Other1", "Cancel1", "Buzzer1"}));
  s.SetDecisionSound(Sound("Decision1", 100, 100, 50));
  EXPECT_EQ(Reserved(), Files({"Cursor1", "Decision1", "Cancel1", "Buzzer1"}));
  // A save with other menu sounds: the reservations stay as they were.
  s.SetCancelSound(Sound("Other2", 100, 100, 50));
  const std::string saved = test::Write(s);
  game.Reset();
  test::Read(s, saved);
  EXPECT_EQ(s.GetCancelSound().Name, "Other2");
  EXPECT_EQ(Reserved(), Files({"Cursor1", "Decision1", "Cancel1", "Buzzer1"}));
  // The next setter releases what this state reserved, not the loaded override's file.
  s.SetCancelSound(Sound("Other3", 100, 100, 50));
  EXPECT_EQ(Reserved(), Files({"Cursor1", "Decision1", "Other3", "Buzzer1"}));
}

}  // namespace
}  // namespace golvin
