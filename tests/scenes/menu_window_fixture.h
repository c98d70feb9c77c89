#pragma once
// Menu, item and skill windows over a party: the window fixture's board, backdrop and skin, with
// the party fixture's database builders and a vocabulary of short ASCII words, so every text on
// a golden can be read. Call NewGame() after editing the database.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/vyr_vocabulary.h"
#include "game/vyrg_system.h"
#include "media/png_image.h"
#include "tests/scenes/window_fixture.h"
#include "tests/support/party_fixture.h"

namespace golvin::test {

struct MenuWindowFixture : WindowFixture {
  MenuWindowFixture() {
    folder = FreshTempDir("menu-windows");
    std::filesystem::create_directories(folder / "System");
    const std::vector<uint8_t> png = WritePngImage(WindowSkin());
    WriteFileBytes(folder / "System" / "Skin.png", std::string(png.begin(), png.end()));
    party = std::make_unique<TPartyFixture>(NewerEdition(), folder);
    TVyrVocabulary& v = *DbVocabulary;
    v.LevelShort = "L";
    v.HpShort = "H";
    v.SpShort = "S";
    v.NormalCondition = "Fine";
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

  std::filesystem::path folder;
  std::unique_ptr<TPartyFixture> party;
};

}  // namespace golvin::test
