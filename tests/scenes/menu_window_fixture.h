#pragma once
// Menu, item and skill windows over a party: the window fixture's board, backdrop and skin, with
// the party fixture's database builders and a vocabulary of short ASCII words, so every text on
// a golden can be read. Call NewGame() after editing the database.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/vyr_vocabulary.h"
#include "game/vyrg_system.h"
#include "media/melvane.h"
#include "media/png_image.h"
#include "tests/scenes/window_fixture.h"
#include "tests/support/party_fixture.h"

namespace golvin::test {

// Sixteen 48 x 48 faces, 4 x 4: face n is a frame in its own colour round a lighter square, with
// n + 1 dots along its top, so a misplaced or wrong cell shows.
inline IndexedBitmap FaceSheet() {
  IndexedBitmap b;
  b.Width = 192;
  b.Height = 192;
  b.Pixels.assign(192 * 192, 0);
  for (int n = 0; n < 16; ++n) {
    const int ox = n % 4 * 48, oy = n / 4 * 48;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 48; ++x) {
        const bool frame = x < 4 || y < 4 || x > 43 || y > 43;
        const bool inner = x > 14 && x < 34 && y > 14 && y < 34;
        const bool dot = y >= 6 && y < 9 && x >= 6 && (x - 6) % 4 < 2 && (x - 6) / 4 <= n;
        uint8_t v = 0;  // transparent
        if (frame) v = static_cast<uint8_t>(1 + n);
        if (inner) v = static_cast<uint8_t>(17 + n);
        if (dot) v = 33;
        b.Pixels[static_cast<size_t>((oy + y) * 192 + ox + x)] = v;
      }
    }
  }
  for (int n = 0; n < 16; ++n) {
    b.Palette[static_cast<size_t>(1 + n)] = {static_cast<uint8_t>(60 + 12 * n), static_cast<uint8_t>(200 - 10 * n), static_cast<uint8_t>(40 + 6 * n), 0};
    b.Palette[static_cast<size_t>(17 + n)] = {static_cast<uint8_t>(120 + 8 * n), static_cast<uint8_t>(230 - 6 * n), static_cast<uint8_t>(140 + 4 * n), 0};
  }
  b.Palette[33] = {255, 255, 255, 0};
  return b;
}

// Counts the plays of a named sound in the audio log while it lives.
class SoundLog {
 public:
  SoundLog() { SetAudioLog(&out_, [] { return int64_t{0}; }); }
  ~SoundLog() { SetAudioLog(nullptr, nullptr); }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  int Plays(const std::string& name) const {
    std::istringstream log(out_.str());
    int n = 0;
    for (std::string line; std::getline(log, line);) {
      if (line.find("PlaySound(") != std::string::npos && line.find(name) != std::string::npos) ++n;
    }
    return n;
  }

 private:
  std::ostringstream out_;
};

struct MenuWindowFixture : WindowFixture {
  MenuWindowFixture() {
    folder = FreshTempDir("menu-windows");
    std::filesystem::create_directories(folder / "System");
    const std::vector<uint8_t> png = WritePngImage(WindowSkin());
    WriteFileBytes(folder / "System" / "Skin.png", std::string(png.begin(), png.end()));
    std::filesystem::create_directories(folder / "FaceSet");
    const std::vector<uint8_t> faces = WritePngImage(FaceSheet());
    WriteFileBytes(folder / "FaceSet" / "Faces.png", std::string(faces.begin(), faces.end()));
    party = std::make_unique<TPartyFixture>(NewerEdition(), folder);
    TVyrVocabulary& v = *DbVocabulary;
    v.LevelShort = "L";
    v.HpShort = "H";
    v.SpShort = "S";
    v.NormalCondition = "Fine";
    v.Hp = "HP";
    v.Sp = "SP";
    v.Experience = "Exp";
    v.Level = "Level";
    v.ItemsOwned = "Own";
    v.SpCost = "Cost";
    v.AttackWord = "Atk";
    v.DefenseWord = "Def";
    v.SpiritWord = "Spi";
    v.AgilityWord = "Agi";
    v.Slot0 = "Weap";
    v.Slot1 = "Shld";
    v.Slot2 = "Armr";
    v.Slot3 = "Helm";
    v.Slot4 = "Acc";
    DbSystem->SystemName = "Skin";
  }

  // The game's reset over the database as edited, in the menu, with the skin loaded and the
  // party made of the given actors.
  void NewGame(uint8_t scene = kSceneMenu, std::vector<int32_t> members = {1}) {
    DbSystem->PartyCount = 0;
    party->NewGame();
    for (int32_t id : members) GamePartyInfo->AddMember(id);
    GameSystem->SetSystemGraphic("Skin", 0, 0);
    GameSystem->SceneRequest = scene;
    DrawBackdrop();
  }

  TPartyFixture& f() { return *party; }

  // An actor with a name, a face of the fixture's sheet and flat curves: max HP and SP, attack,
  // defense, spirit, agility.
  TVyrPlayerItem& Actor(int32_t id, const std::string& name, int32_t face, int32_t maxHP = 80, int32_t maxSP = 45) {
    TVyrPlayerItem& a = f().DbActor(id);
    a.Name = name;
    a.FaceName = "Faces";
    a.FaceIndex = face;
    TPartyFixture::FlatCurve(a, 0, maxHP);
    TPartyFixture::FlatCurve(a, 1, maxSP);
    for (int32_t stat = 2; stat < 6; ++stat) TPartyFixture::FlatCurve(a, stat, 10 * stat);
    return a;
  }

  // Presses keys for the next updates (newly pressed and repeated).
  void Press(uint32_t keys) {
    input.Pressed = keys;
    input.Repeat = keys;
  }

  std::filesystem::path folder;
  std::unique_ptr<TPartyFixture> party;
};

}  // namespace golvin::test
