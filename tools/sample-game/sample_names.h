/*
 * Holds the shared vocabulary of the sample game as compile-time constants: base names for
 * pictures, music and sounds, and numeric ids for map tiles. There are no functions and no mutable
 * state; code that makes a resource and code that refers to it agree by using the same constant.
 * The names carry no folder or extension, and the tile ids fall into number bands, so a tile's
 * value also tells its kind. Being inline, each constant is one object across the program however
 * many sources include the header.
 */
#pragma once
// The file names and the few ids that the pictures, sounds, database and maps of the sample game
// share.
#include <cstdint>

namespace golvin::sample {

// Pictures.
inline constexpr const char* kSystemPicture = "system";
inline constexpr const char* kSystem2Picture = "gauges";
inline constexpr const char* kTitlePicture = "title";
inline constexpr const char* kGameOverPicture = "gameover";
inline constexpr const char* kChipSetPicture = "world";
inline constexpr const char* kHeroSheet = "heroes";
inline constexpr const char* kPeopleSheet = "people";
inline constexpr const char* kVehicleSheet = "vehicles";
inline constexpr const char* kObjectSheet = "objects";
inline constexpr const char* kFaceSheet = "faces";
inline constexpr const char* kPanorama = "sky";
inline constexpr const char* kFieldBackdrop = "meadow";
inline constexpr const char* kCaveBackdrop = "cave";
inline constexpr const char* kFrameLayer = "clouds";
inline constexpr const char* kScreenFrame = "border";
inline constexpr const char* kSignPicture = "notice";
inline constexpr const char* kMoonPicture = "moon";
inline constexpr const char* kHitAnimation = "hit";
inline constexpr const char* kSparkAnimation = "spark";
inline constexpr const char* kBlastAnimation = "blast";
// Order matters to code that picks an entry by index: 0 is "fighter" and 3 is "cleric". The fixed
// size rejects a fifth name at compile time, but with only three names the last entry would be a
// null pointer.
inline constexpr const char* kBattlerSheets[4] = {"fighter", "mage", "thief", "cleric"};
inline constexpr const char* kWeaponSheet = "arms";
inline constexpr const char* kMonsterPictures[4] = {"slime", "bat", "golem", "drake"};

// Music and sounds.
inline constexpr const char* kTitleMusic = "title";
inline constexpr const char* kTownMusic = "town";
inline constexpr const char* kFieldMusic = "field";
inline constexpr const char* kBattleMusic = "battle";
inline constexpr const char* kVictoryMusic = "victory";
inline constexpr const char* kInnMusic = "inn";
inline constexpr const char* kDungeonMusic = "dungeon";
inline constexpr const char* kEndingMusic = "ending";
// The size comes from the list, ten names at present, so a range-based loop picks up an added name
// by itself.
inline constexpr const char* kSounds[] = {"cursor", "decide", "cancel", "buzzer", "encounter",
                                          "escape", "attack", "damage", "item", "skill"};

// Tile ids of the chip set (see the chip set picture in sample_pictures.cpp).
namespace tile {
// The three water kinds start 1000 apart, leaving a wide block of ids after each base. The largest
// id in this namespace is 10015, well within uint16_t.
inline constexpr uint16_t kShallow = 0;      // water A
inline constexpr uint16_t kCoast = 1000;     // water B
inline constexpr uint16_t kDeep = 2000;      // deep water
inline constexpr uint16_t kFountain = 3000;  // animated
inline constexpr uint16_t kFlowers = 3050;   // animated
inline constexpr uint16_t kLava = 3100;      // animated
// Autotile bases step by 50, so the twelfth, kDarkFloor, is 4000 + 11 * 50 = 4550. A new base must
// keep that spacing and stay below 5000, where the plain chips begin.
inline constexpr uint16_t kRoad = 4000;      // autotiles
inline constexpr uint16_t kTallGrass = 4050;
inline constexpr uint16_t kSand = 4100;
inline constexpr uint16_t kCaveWall = 4150;
inline constexpr uint16_t kForest = 4200;
inline constexpr uint16_t kMountain = 4250;
inline constexpr uint16_t kSnow = 4300;
inline constexpr uint16_t kHedge = 4350;
inline constexpr uint16_t kSwamp = 4400;
inline constexpr uint16_t kTownWall = 4450;
inline constexpr uint16_t kCarpet = 4500;
inline constexpr uint16_t kDarkFloor = 4550;
// Plain lower chips.
inline constexpr uint16_t kGrass = 5000;
// Plain chips are numbered without gaps, so id minus kGrass gives a zero-based position: kCounter
// is 5013 - 5000 = 13.
inline constexpr uint16_t kFlowerGrass = 5001;
inline constexpr uint16_t kDirt = 5002;
inline constexpr uint16_t kStoneFloor = 5003;
inline constexpr uint16_t kWoodFloor = 5004;
inline constexpr uint16_t kInnFloor = 5005;
inline constexpr uint16_t kBrickWall = 5006;
inline constexpr uint16_t kStoneWall = 5007;
inline constexpr uint16_t kCaveFace = 5008;
inline constexpr uint16_t kCaveFace2 = 5009;
inline constexpr uint16_t kCaveFloor = 5010;
inline constexpr uint16_t kCaveFloorA = 5011;
inline constexpr uint16_t kCaveFloorB = 5012;
inline constexpr uint16_t kCounter = 5013;
inline constexpr uint16_t kStairsDown = 5014;
inline constexpr uint16_t kStairsUp = 5015;
inline constexpr uint16_t kBridge = 5016;
inline constexpr uint16_t kVoid = 5017;
inline constexpr uint16_t kRoof = 5018;
inline constexpr uint16_t kWindowWall = 5019;
inline constexpr uint16_t kDoorway = 5020;
inline constexpr uint16_t kCaveMouth = 5021;
inline constexpr uint16_t kCastleFloor = 5022;
inline constexpr uint16_t kCrossroads = 5023;
// Must grow with the list above: ids 5000 to 5023 make 24 chips.
inline constexpr int kLowerChipCount = 24;
// Upper chips.
inline constexpr uint16_t kNothing = 10000;
inline constexpr uint16_t kTree = 10001;
inline constexpr uint16_t kRock = 10002;
inline constexpr uint16_t kBarrel = 10003;
inline constexpr uint16_t kPot = 10004;
inline constexpr uint16_t kTable = 10005;
inline constexpr uint16_t kBed = 10006;
inline constexpr uint16_t kShelf = 10007;
inline constexpr uint16_t kFence = 10008;
inline constexpr uint16_t kPlanter = 10009;
inline constexpr uint16_t kLamp = 10010;
inline constexpr uint16_t kEaves = 10011;    // drawn above the party, passable
inline constexpr uint16_t kBoulder = 10012;
inline constexpr uint16_t kCrystal = 10013;
inline constexpr uint16_t kBones = 10014;
inline constexpr uint16_t kSignPost = 10015;
// Counts kNothing as well, so 10000 to 10015 makes 16, of which 15 are named objects.
inline constexpr int kUpperChipCount = 16;
}  // namespace tile

}  // namespace golvin::sample
