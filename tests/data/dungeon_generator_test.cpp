// The random dungeon: layouts fixed per type and seed, the properties every layout has, and small
// layouts worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <vector>

#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "platform/random.h"
#include "tests/support/map_builder.h"

namespace golvin {
namespace {

constexpr uint16_t kWall = 5000, kFace = 5004, kFace2 = 5005, kFloor = 5001, kFloorA = 5002,
                   kFloorB = 5003;

// Plain chips throughout, which the brush leaves as they are, so every cell shows its role.
TGeneratorTiles PlainTiles() {
  return {kWall, kFace, kFace2, kFloor, kFloorA, kFloorB, 10001, 10002, 10003, 10004, 10005,
          10006, 10007, 10008, 10009, 10010, 10011, 10012};
}

bool IsFloor(int32_t tile) { return tile == kFloor || tile == kFloorA || tile == kFloorB; }

struct TSetup {
  int32_t Width = 30, Height = 20;
  int32_t Type = 0;
  bool WalledBorder = true, TallWalls = true;
  int32_t WidePassages = 0;
  bool Variants = true;
  std::vector<std::pair<int32_t, int32_t>> Events;
  int32_t PartyX = 5, PartyY = 5;
  std::vector<std::pair<int32_t, int32_t>> Vehicles;  // boat, ship, airship on this map
  TGeneratorTiles Tiles = PlainTiles();
};

constexpr int32_t kMapId = 4;

std::unique_ptr<TVyrMap> Generate(const TSetup& s, uint32_t seed) {
  auto map = std::make_unique<TVyrMap>(kMapId);
  map->Width = s.Width;
  map->Height = s.Height;
  map->Lower.Resize(s.Width, s.Height);
  map->Upper.Resize(s.Width, s.Height);
  map->RandomDungeon = true;
  map->GeneratorType = s.Type;
  map->WalledBorder = s.WalledBorder;
  map->TallWalls = s.TallWalls;
  map->WidePassages = s.WidePassages;
  map->FloorVariantA = map->FloorVariantB = s.Variants;
  map->GeneratorTiles = s.Tiles;
  int32_t id = 1;
  for (const auto& [x, y] : s.Events) {
    TVyrEventItem& event = map->Events.FindOrCreate(id++);
    event.X = x;
    event.Y = y;
  }
  test::TMapTreeBuilder tree;
  for (size_t j = 0; j < s.Vehicles.size(); ++j)
    tree.Start(static_cast<int>(j) + 1, kMapId, s.Vehicles[j].first, s.Vehicles[j].second);
  GameRandom().SetSeed(seed);
  map->GenerateDungeon(s.PartyX, s.PartyY, &tree.Tree());
  return map;
}

uint64_t LayoutHash(const TVyrMap& map) {
  uint64_t h = 1469598103934665603ull;
  for (const TVyrMapLayer* layer : {&map.Lower, &map.Upper})
    for (uint16_t t : layer->Tiles) {
      h = (h ^ (t & 0xFF)) * 1099511628211ull;
      h = (h ^ (t >> 8)) * 1099511628211ull;
    }
  return h;
}

// The floor cells reachable from (x, y) in steps up, down, left and right.
std::vector<char> FloorReachedFrom(const TVyrMapLayer& layer, int32_t x, int32_t y) {
  std::vector<char> seen(layer.Tiles.size(), 0);
  std::deque<std::pair<int32_t, int32_t>> queue{{x, y}};
  seen[x + y * layer.Width] = 1;
  while (!queue.empty()) {
    const auto [cx, cy] = queue.front();
    queue.pop_front();
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
      const int32_t nx = cx + dx[d], ny = cy + dy[d];
      if (nx < 0 || ny < 0 || nx >= layer.Width || ny >= layer.Height) continue;
      const size_t at = nx + ny * static_cast<size_t>(layer.Width);
      if (seen[at] || !IsFloor(layer.Tiles[at])) continue;
      seen[at] = 1;
      queue.push_back({nx, ny});
    }
  }
  return seen;
}

bool FloorConnectedFrom(const TVyrMapLayer& layer, int32_t x, int32_t y) {
  const std::vector<char> seen = FloorReachedFrom(layer, x, y);
  for (size_t at = 0; at < seen.size(); ++at)
    if (IsFloor(layer.Tiles[at]) && !seen[at]) return false;
  return true;
}

TEST(RandomDungeon, LayoutsPerTypeAndSeedStayAsTheyAre) {
  TSetup s;
  s.Width = 40;
  s.Height = 30;
  s.Events = {{3, 4}, {0, 29}, {36, 12}};
  s.Vehicles = {{20, 20}};
  // An autotile wall and floor, so the brush takes part.
  TSetup autotiled = s;
  autotiled.Tiles[0] = 4000;
  autotiled.Tiles[3] = 4050;
  struct {
    const TSetup* Setup;
    int32_t Type;
    uint32_t Seed;
    uint64_t Hash;
  } cases[] = {
      {&s, 0, 1, 7059759434904070259ull},
      {&s, 0, 77, 14248144014263357271ull},
      {&s, 1, 1, 5712168523088369845ull},
      {&s, 1, 77, 17733268739480992625ull},
      {&s, 2, 1, 7543498282117257802ull},
      {&s, 2, 77, 5429418547564113654ull},
      {&s, 3, 1, 3008045761351738318ull},
      {&s, 3, 77, 6612665065928268626ull},
      {&autotiled, 0, 5, 309218535293071283ull},
      {&autotiled, 1, 5, 6507363209391278324ull},
      {&autotiled, 2, 5, 9666715297627474444ull},
      {&autotiled, 3, 5, 6172979944600702400ull},
  };
  for (const auto& c : cases) {
    TSetup setup = *c.Setup;
    setup.Type = c.Type;
    EXPECT_EQ(LayoutHash(*Generate(setup, c.Seed)), c.Hash)
        << "type " << c.Type << " seed " << c.Seed << (c.Setup == &autotiled ? " autotiled" : "");
  }
}


TEST(RandomDungeon, EveryLayoutConnectsItsPointsInsideAWalledBorder) {
  struct TShape {
    int32_t Width, Height;
  } shapes[] = {{20, 15}, {33, 27}, {64, 48}};
  for (int32_t type = 0; type < 4; ++type) {
    for (const TShape& shape : shapes) {
      for (uint32_t seed = 1; seed <= 12; ++seed) {
        TSetup s;
        s.Type = type;
        s.Width = shape.Width;
        s.Height = shape.Height;
        s.TallWalls = seed % 2 == 0;
        s.WidePassages = seed % 3 == 0 ? 1 : 0;
        s.Events = {{2, 3}, {shape.Width - 3, shape.Height - 2}, {shape.Width / 2, shape.Height / 2}};
        s.PartyX = 1 + static_cast<int32_t>(seed) % (shape.Width - 2);
        s.PartyY = 1 + static_cast<int32_t>(seed * 7) % (shape.Height - 2);
        s.Vehicles = {{shape.Width - 2, 1}, {3, shape.Height - 2}};
        SCOPED_TRACE(testing::Message() << "type " << type << " " << shape.Width << "x"
                                        << shape.Height << " seed " << seed);
        auto map = Generate(s, seed);
        const TVyrMapLayer& lower = map->Lower;
        // The border stays wall.
        for (int32_t x = 0; x < s.Width; ++x) {
          EXPECT_FALSE(IsFloor(lower.GetTile(x, 0)));
          EXPECT_FALSE(IsFloor(lower.GetTile(x, s.Height - 1)));
        }
        for (int32_t y = 0; y < s.Height; ++y) {
          EXPECT_FALSE(IsFloor(lower.GetTile(0, y)));
          EXPECT_FALSE(IsFloor(lower.GetTile(s.Width - 1, y)));
        }
        // The events, the party and the vehicles stand on floor. The upper pass knows no party,
        // so only the events and vehicles are kept free of objects.
        std::vector<std::pair<int32_t, int32_t>> standing = s.Events;
        standing.insert(standing.end(), s.Vehicles.begin(), s.Vehicles.end());
        for (const auto& [x, y] : standing) EXPECT_EQ(map->Upper.GetTile(x, y), 10000) << x << "," << y;
        standing.push_back({s.PartyX, s.PartyY});
        for (const auto& [x, y] : standing) EXPECT_TRUE(IsFloor(lower.GetTile(x, y))) << x << "," << y;
        // Every cell holds one of the generator's tiles.
        for (uint16_t t : lower.Tiles) ASSERT_TRUE(IsFloor(t) || t == kWall || t == kFace || t == kFace2) << t;
        // Passages, rooms and open floor are always one piece. A maze corridor that met only
        // the outer ring is cut off when the border is walled, but every point stays joined.
        if (type != 2) {
          EXPECT_TRUE(FloorConnectedFrom(lower, s.PartyX, s.PartyY));
        }
        const std::vector<char> reached = FloorReachedFrom(lower, s.PartyX, s.PartyY);
        for (const auto& [x, y] : standing) EXPECT_TRUE(reached[x + y * s.Width]) << x << "," << y;
      }
    }
  }
}

// Replays the draws that place the lower pass's random points on a map 3 wide: x is always 1, y
// is drawn. The upper pass comes first; without objects it draws its own points and shuffle.
std::vector<int32_t> RandomPointRows(uint32_t seed, int32_t height, int count, int upperDraws) {
  RandomGenerator replay;
  replay.SetSeed(seed);
  for (int i = 0; i < upperDraws; ++i) replay.Random(1);
  std::vector<int32_t> rows;
  for (int i = 0; i < count; ++i) {
    replay.Random(1);
    rows.push_back(replay.Random(height - 3) + 2);
  }
  return rows;
}

// Wall faces above the floor, on a map 3 wide whose floor is the rows around its points, worked
// out by hand. Type 4 digs nothing, so the floor is exactly the points' surroundings.
TEST(RandomDungeon, WallFacesAboveTheFloor) {
  const uint16_t W = kWall, F = kFloor, T1 = kFace, T2 = kFace2;
  struct {
    const char* Name;
    int32_t Upper, Lower;  // rows of the two points
    std::vector<uint16_t> Rows;
  } cases[] = {
      {"three wall rows: face and second face", 2, 8, {T1, F, F, F, W, T2, T1, F, F, F, W, W}},
      {"two wall rows between floors become floor", 2, 7, {T1, F, F, F, F, F, F, F, F, W, W, W}},
      {"one wall row between floors becomes floor", 2, 6, {T1, F, F, F, F, F, F, F, W, W, W, W}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Two events fix two points; the party stands on the first. Of the five random points the
    // first is replaced by the party; find a seed whose other four fall on the two rows.
    uint32_t seed = 1;
    for (;; ++seed) {
      // Upper pass: five random points (x and y each) and a shuffle of all seven.
      const auto rows = RandomPointRows(seed, 12, 5, 2 * 5 + 7);
      if (std::all_of(rows.begin() + 1, rows.end(), [&](int32_t r) { return r == c.Upper || r == c.Lower; }))
        break;
    }
    TSetup s;
    s.Width = 3;
    s.Height = 12;
    s.Type = 4;
    s.WalledBorder = false;
    s.Variants = false;
    s.Events = {{1, c.Upper}, {1, c.Lower}};
    s.PartyX = 1;
    s.PartyY = c.Upper;
    auto map = Generate(s, seed);
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(map->Lower.GetTile(x, y), c.Rows[y]) << x << "," << y;
  }
}

// A 20 x 15 map without events or vehicles has five points: four random ones and the party. With
// the floor variants off every floor is T3, yet each floor cell still draws.
TEST(RandomDungeon, FivePointsOnAnEmptyMapAndOneDrawPerFloorCell) {
  TSetup s;
  s.Width = 20;
  s.Height = 15;
  s.Type = 4;
  s.WalledBorder = false;
  s.TallWalls = false;
  s.Variants = false;
  s.PartyX = 10;
  s.PartyY = 7;
  const uint32_t seed = 99;
  auto map = Generate(s, seed);

  RandomGenerator replay;
  replay.SetSeed(seed);
  for (int i = 0; i < 2 * 5 + 5; ++i) replay.Random(1);  // the upper pass: its points and shuffle
  std::set<std::pair<int32_t, int32_t>> points = {{10, 7}};
  for (int i = 0; i < 5; ++i) {
    const int32_t x = replay.Random(18) + 1;
    const int32_t y = replay.Random(12) + 2;
    if (i > 0) points.insert({x, y});  // point 0 is the party's
  }
  for (int i = 0; i < 5; ++i) replay.Random(5);  // the shuffle
  std::set<std::pair<int32_t, int32_t>> floor;
  for (const auto& [px, py] : points)
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx) floor.insert({px + dx, py + dy});
  for (size_t i = 0; i < floor.size(); ++i) replay.Random(16);

  for (int32_t y = 0; y < 15; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      const int32_t tile = map->Lower.GetTile(x, y);
      EXPECT_NE(tile, kFloorA);
      EXPECT_NE(tile, kFloorB);
      if (floor.count({x, y})) {
        EXPECT_EQ(tile, kFloor) << x << "," << y;
      } else if (tile == kFloor) {
        // Only a single wall row between two floors turns to floor.
        EXPECT_TRUE(floor.count({x, y - 1}) && floor.count({x, y + 1})) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(GameRandom().Random(1 << 30), replay.Random(1 << 30)) << "a different number of draws";
}

TEST(RandomDungeon, OpenFloorFillsAllButTheLeftColumnAndTheWallRows) {
  for (bool walled : {false, true}) {
    SCOPED_TRACE(walled ? "walled border" : "open border");
    TSetup s;
    s.Width = 12;
    s.Height = 9;
    s.Type = 3;
    s.WalledBorder = walled;
    s.TallWalls = true;
    auto map = Generate(s, 3);
    for (int32_t y = 0; y < 9; ++y) {
      for (int32_t x = 0; x < 12; ++x) {
        const int32_t tile = map->Lower.GetTile(x, y);
        const bool border = x == 0 || y == 0 || x == 11 || y == 8;
        if (walled && border) {
          EXPECT_FALSE(IsFloor(tile)) << x << "," << y;
        } else if (y >= 2 && x >= 1) {
          EXPECT_TRUE(IsFloor(tile)) << x << "," << y;
        }
      }
    }
    if (!walled) {
      // Two wall rows above the floor: the face right above it, the second face above that
      // (where no point's surroundings reach up).
      int faces = 0;
      for (int32_t x = 1; x < 12; ++x)
        if (map->Lower.GetTile(x, 1) == kFace && map->Lower.GetTile(x, 0) == kFace2) ++faces;
      EXPECT_GT(faces, 0);
    }
  }
}

// Points taken from outside the generator (events, party, vehicles) may lie anywhere; nothing is
// written outside the map and the layout still holds only the generator's tiles.
TEST(RandomDungeon, PositionsOutsideTheMapAndTinyMaps) {
  struct {
    int32_t Width, Height;
  } shapes[] = {{1, 1}, {2, 2}, {3, 4}, {9, 3}, {25, 18}};
  for (const auto& shape : shapes) {
    for (int32_t type = 0; type < 5; ++type) {
      SCOPED_TRACE(testing::Message() << shape.Width << "x" << shape.Height << " type " << type);
      TSetup s;
      s.Width = shape.Width;
      s.Height = shape.Height;
      s.Type = type;
      s.Events = {{-5, 3}, {INT32_MAX, INT32_MIN}, {shape.Width, shape.Height}, {0, 0}};
      s.PartyX = shape.Width + 100;
      s.PartyY = -100;
      s.Vehicles = {{INT32_MIN, 2}, {1, INT32_MAX}};
      auto map = Generate(s, 11);
      ASSERT_EQ(map->Lower.Tiles.size(), static_cast<size_t>(shape.Width) * shape.Height);
      for (uint16_t t : map->Lower.Tiles) EXPECT_TRUE(IsFloor(t) || t == kWall || t == kFace || t == kFace2) << t;
      for (uint16_t t : map->Upper.Tiles) EXPECT_TRUE(t >= 10000 && t <= 10012) << t;
    }
  }
}

TEST(RandomDungeon, ManyEventsKeepPassageNumbersApartFromTheEmptyMark) {
  // More than 2767 points: passage numbers reach past 32767.
  TSetup s;
  s.Width = 80;
  s.Height = 60;
  s.Type = 1;
  for (int32_t i = 0; i < 2900; ++i) s.Events.push_back({1 + i % 78, 1 + (i / 78) % 58});
  s.PartyX = 40;
  s.PartyY = 30;
  auto map = Generate(s, 2);
  EXPECT_TRUE(FloorConnectedFrom(map->Lower, s.PartyX, s.PartyY));
}
}  // namespace
}  // namespace golvin
