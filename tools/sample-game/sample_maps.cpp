/*
 * Builds the sample game's maps and the tree that links them, and writes each as a file into the
 * game's folder. WriteMaps saves the tree, then gives a fresh map to one builder function after
 * another and saves the result. The builders draw tiles and create events through TMapMaker, with
 * small helpers for looks, teleports and chests. Switches, variables and items carry the story
 * from map to map and into the common events, so scripts on both sides must agree on the ids.
 * Teleport targets are plain cell numbers, so moving a door on one map means changing scripts on
 * another.
 */
#include "tools/sample-game/sample_maps.h"

#include <functional>
#include <vector>

#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "tools/sample-game/file_bytes.h"
#include "tools/sample-game/sample_database.h"
#include "tools/sample-game/sample_names.h"
#include "tools/sample-game/script_lines.h"

namespace golvin::sample {
namespace {

using namespace cmd;
using namespace tile;

// Walker codes and page settings.
constexpr int32_t kThisEvent = 10005;
// Page facings count from 0 for up. The direction of a teleport command is counted differently;
// see Teleporter.
constexpr uint8_t kFaceUp = 0, kFaceDown = 2;
constexpr uint8_t kTriggerAction = 0, kTriggerTouch = 1, kTriggerAutorun = 3, kTriggerParallel = 4;
constexpr uint8_t kBelow = 0, kSame = 1;

// Draws tiles on a map and creates its events. It holds a reference to the caller's map, which
// must outlive it. Later drawing calls overwrite earlier ones, so a builder's order matters:
// ground first, then walls and roads, then the cells that break through them.
class TMapMaker {
 public:
  // Clears the map before sizing it, so map settings such as scrolling or the panorama must be
  // made after the maker is created. Both tile layers get the same size as the map, which Fill and
  // the bounds test in Paint rely on.
  TMapMaker(TVyrMap& map, int32_t width, int32_t height) : FMap(map) {
    FMap.Clear();
    FMap.Width = width;
    FMap.Height = height;
    FMap.Lower.Resize(width, height);
    FMap.Upper.Resize(width, height);
    FMap.ChipSetID = 1;
  }

  TVyrMap& Map() { return FMap; }

  void Fill(uint16_t id) { Rect(0, 0, FMap.Width, FMap.Height, id); }
  // Plain chips (and any id set as it is).
  void Rect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t id) {
    // Covers x to x + w - 1 and y to y + h - 1: x = 3 with w = 7 fills columns 3 to 9. Unlike
    // Paint, it doesn't test the map's edges, so callers must pass a rectangle that lies inside.
    for (int32_t j = y; j < y + h; ++j)
      for (int32_t i = x; i < x + w; ++i) FMap.Lower.SetTile(i, j, id);
  }
  // Autotiles and water: painted with the brush so that every cell fits its neighbours.
  void Paint(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t id) {
    // PaintTile is given a position and no tile; the tile comes from the layer's brush, which has
    // to be set before the loops. Cells outside the map are skipped.
    FMap.Lower.Brush = id;
    for (int32_t j = y; j < y + h; ++j)
      for (int32_t i = x; i < x + w; ++i)
        if (i >= 0 && j >= 0 && i < FMap.Width && j < FMap.Height) FMap.Lower.PaintTile(i, j);
  }
  void Upper(int32_t x, int32_t y, uint16_t id) { FMap.Upper.SetTile(x, y, id); }

  // A new event with one page; edit fills the page.
  TVyrEventPageItem& Event(int32_t id, int32_t x, int32_t y, const char* name) {
    // An id that is already on the map would give back the existing event and rename and move it,
    // so ids must be unique within a map. The first page is taken by index 0, which is why further
    // pages are numbered from 2.
    TVyrEventItem& e = FMap.Events.FindOrCreate(id);
    e.Name = Game(name);
    e.X = x;
    e.Y = y;
    return e.Pages.ItemByIndex(0);
  }
  // The event has to exist already: it is looked up, while the page is created when it isn't
  // there.
  TVyrEventPageItem& Page(int32_t eventId, int32_t pageId) {
    return FMap.Events.ItemByID(eventId).Pages.FindOrCreate(pageId);
  }
  // A further page that shows once the switch is on.
  TVyrEventPageItem& PageWhenOn(int32_t eventId, int32_t pageId, int32_t switchId) {
    // Flag 0x01 makes SwitchA count. A returned page that is left as it is has no graphic and no
    // script, and that is how the opening scene, Tobin, Sela, the golem and the drake disappear
    // once their switch is on.
    TVyrEventPageItem& page = Page(eventId, pageId);
    page.Condition.Flags = 0x01;
    page.Condition.SwitchA = switchId;
    return page;
  }

 private:
  TVyrMap& FMap;
};

// The defaults suit a person to talk to: facing down, on the party's layer, started by the action
// trigger. All five fields are written, so a layer or trigger set before this call is lost.
void Look(TVyrEventPageItem& page, const char* sheet, int32_t index, uint8_t direction = kFaceDown,
          uint8_t layer = kSame, uint8_t trigger = kTriggerAction) {
  page.GraphicName = sheet;
  page.GraphicIndex = index;
  page.Direction = direction;
  page.Layer = layer;
  page.Trigger = trigger;
}

// Type 1 is random walking. The garden uses the others: 4 to chase, 5 to flee and 6 for a custom
// route.
void Wander(TVyrEventPageItem& page) {
  page.MoveType = 1;
  page.MoveFrequency = 2;
}

// Makes a page that teleports the party when it steps on the event's cell. The direction isn't
// counted like a page's facing: the elder's door passes 1 for looking up into the house, and the
// way out passes 3 for looking down. Targets should lie beside the door that leads back, not on
// it, or the party arrives on another touch event: the town door is at (21, 18) and leaving the
// house leads to (21, 19).
void Teleporter(TVyrEventPageItem& page, int32_t map, int32_t x, int32_t y, int32_t direction,
                const char* sound = nullptr) {
  page.Trigger = kTriggerTouch;
  page.Layer = kBelow;
  std::vector<TLine> lines;
  // The sound has to stand before the teleport to be heard as the party leaves. Without a sound,
  // the script is the teleport alone.
  if (sound) lines.push_back({kPlaySound, 0, sound, {100, 100, 50}});
  lines.push_back({kTeleport, 0, "", {map, x, y, direction}});
  SetScript(page, lines);
}

// A treasure chest: closed until its switch is on, then open and silent. Opening turns it left,
// right and up: the sheet's facings are its lid opening step by step.
void Chest(TMapMaker& m, int32_t id, int32_t x, int32_t y, int32_t sw, int32_t item, int32_t count,
           const char* text) {
  TVyrEventPageItem& closed = m.Event(id, x, y, "Chest");
  Look(closed, kObjectSheet, 0);
  closed.AnimationType = 2;
  // The numbers 15, 13 and 12 at the end of the route are the three turns, and kWaitForMoves holds
  // the script until they are done, so the item comes after the lid has opened. The chest's switch
  // goes on last, since it brings up the open page.
  SetScript(closed, {{kPlaySound, 0, "item", {100, 100, 50}},
                     {kMoveRoute, 0, "", {kThisEvent, 8, 0, 0, 15, 13, 12}},
                     {kWaitForMoves, 0},
                     {kItems, 0, "", {0, 0, item, 0, count}},
                     {kVariables, 0, "", {0, db::kVariableChests, 0, 1, 0, 1, 0}},
                     {kMessage, 0, text},
                     {kSwitches, 0, "", {0, sw, 0, 0}}});
  TVyrEventPageItem& open = m.PageWhenOn(id, 2, sw);
  // Faces up, the last turn of the opening route, so the lid stays as the route left it. The page
  // has no script, so the item can't be taken twice.
  Look(open, kObjectSheet, 0, kFaceUp);
  open.AnimationType = 2;
}

// ---- Hollowmere ------------------------------------------------------------------------

void Town(TVyrMap& map) {
  // With 30 by 22 cells, the last column is 29 and the last row 21; the outer walls run along
  // them.
  TMapMaker m(map, 30, 22);
  m.Fill(kGrass);
  m.Paint(0, 0, 30, 1, kTownWall);
  m.Paint(0, 0, 1, 22, kTownWall);
  m.Paint(29, 0, 1, 22, kTownWall);
  // The two pieces of the south wall leave columns 13 to 16 open. The main road, painted next,
  // fills that gap, and gate events 11 and 12 stand in it at columns 14 and 15.
  m.Paint(0, 21, 13, 1, kTownWall);
  m.Paint(17, 21, 13, 1, kTownWall);
  m.Paint(13, 3, 4, 19, kRoad);
  m.Paint(2, 10, 26, 2, kRoad);
  // The shop and the inn: stalls with counters.
  for (int s = 0; s < 2; ++s) {
    // Both stalls have the same shape, at columns 3 to 9 and 20 to 26. The shopkeeper at (6, 5)
    // and the innkeeper at (23, 5) stand at x + 3, in the middle of the row above the counter, so
    // they have to move with this value.
    const int32_t x = s == 0 ? 3 : 20;
    m.Rect(x, 2, 7, 2, kRoof);
    m.Rect(x, 4, 7, 2, s == 0 ? kWoodFloor : kInnFloor);
    m.Rect(x, 6, 7, 1, kCounter);
    m.Upper(x, 4, kShelf);
    m.Upper(x + 6, 4, s == 0 ? kBarrel : kBed);
  }
  // The elder's house.
  m.Rect(18, 14, 7, 3, kRoof);
  m.Rect(18, 17, 7, 2, kWindowWall);
  // Replaces one cell of the wall drawn just before, so it must come after it. The door event,
  // number 10, stands on the same cell.
  m.Rect(21, 18, 1, 1, kDoorway);
  // Lies one row above the roof, which begins on row 14, and on the upper layer, so the ground
  // below it is kept.
  for (int32_t i = 18; i < 25; ++i) m.Upper(i, 13, kEaves);
  // The fountain square, trees and flowers.
  m.Rect(6, 14, 2, 2, kFountain);
  m.Paint(3, 17, 6, 2, kTallGrass);
  m.Rect(9, 13, 2, 1, kFlowers);
  for (int32_t x : {2, 4, 11, 26, 27}) m.Upper(x, 19, kTree);
  m.Upper(27, 13, kTree);
  m.Upper(12, 12, kLamp);
  m.Upper(17, 12, kLamp);
  m.Upper(11, 19, kSignPost);
  m.Upper(9, 16, kPlanter);

  // 20 The gate to the garden in the town's north-east corner.
  Teleporter(m.Event(20, 28, 8, "Garden gate"), 8, 10, 11, 2);

  // 21 A cracked lantern post beside the start: shaking it ends the game, no battle needed.
  TVyrEventPageItem& post = m.Event(21, 13, 14, "Cracked post");
  Look(post, kObjectSheet, 6);
  SetScript(post, {{kMessage, 0, "The cracked post topples over onto you..."},
                   {kGameOver, 0}});

  // 1 The opening scene, once.
  TVyrEventPageItem& intro = m.Event(1, 0, 0, "Opening");
  // Autorun starts the scene without the party doing anything. It would start again after its last
  // command if that command didn't turn on the switch for page 2.
  intro.Trigger = kTriggerAutorun;
  // The first tint has a duration of 0 and takes hold at once; the last one goes back to 100 in
  // every part over 20 tenths of a second. The face command with an empty name takes the portrait
  // away before the Japanese line.
  SetScript(intro, {{kTint, 0, "", {100, 80, 70, 100, 0, 0}},
                    {kFace, 0, kFaceSheet, {0, 0, 0}},
                    {kMessage, 0, "Aren: The town lantern has gone out."},
                    {kMessageMore, 0, "Without it, the night creatures creep"},
                    {kMessageMore, 0, "closer every evening."},
                    {kFace, 0, kFaceSheet, {1, 1, 0}},
                    {kMessage, 0, "Mira: The elder will know what to do."},
                    {kMessageMore, 0, "Her house is the one by the east road."},
                    {kFace, 0, "", {0, 0, 0}},
                    {kMessage, 0, "ようこそ、ホロウミアの町へ。"},
                    {kTint, 0, "", {100, 100, 100, 100, 20, 0}},
                    {kSwitches, 0, "", {0, db::kSwitchIntroSeen, 0, 0}}});
  // Stays empty: it takes the place of the autorun page and starts nothing.
  m.PageWhenOn(1, 2, db::kSwitchIntroSeen);

  // 2 The shopkeeper, behind the counter.
  TVyrEventPageItem& shop = m.Event(2, 6, 5, "Shopkeeper");
  Look(shop, kPeopleSheet, 0);
  // After four leading numbers, the shop command lists the nine item ids on sale. The bare codes
  // 20720, 20721 and 20722 mark the case after a purchase, the case without one and the end. The
  // second field of a line is its nesting depth: commands inside a case stand one level deeper,
  // and each case closes with kBlockEnd at that deeper level.
  SetScript(shop, {{kFace, 0, kFaceSheet, {4, 0, 0}},
                   {kMessage, 0, "Potions, blades, lantern oil. Look!"},
                   {kShop, 0, "", {0, 0, 0, 0, db::kItemPotion, db::kItemEther, db::kItemAntidote,
                                   db::kItemBronzeSword, db::kItemDagger, db::kItemBuckler,
                                   db::kItemLeather, db::kItemCap, db::kItemLanternOil}},
                   {20720, 0},
                   {kMessage, 1, "Come again!"},
                   {kBlockEnd, 1},
                   {20721, 0},
                   {kMessage, 1, "Just looking? That's fine too."},
                   {kBlockEnd, 1},
                   {20722, 0}});

  // 3 The innkeeper.
  TVyrEventPageItem& inn = m.Event(3, 23, 5, "Innkeeper");
  Look(inn, kPeopleSheet, 1);
  SetScript(inn, {{kFace, 0, kFaceSheet, {5, 0, 0}},
                  {kInn, 0, "", {0, 10}},
                  {kInnStay, 0},
                  {kMessage, 1, "Good morning! Safe travels."},
                  {kBlockEnd, 1},
                  {kInnLeave, 0},
                  {kMessage, 1, "Come back when you're tired."},
                  {kBlockEnd, 1},
                  {kInnEnd, 0}});

  // 4 A child with a question.
  TVyrEventPageItem& child = m.Event(4, 10, 16, "Child");
  Look(child, kPeopleSheet, 3);
  Wander(child);
  // kChoices gives the number of answers, and each kChoiceCase carries its text and its place
  // counted from 0. The number of cases has to match, and kChoicesEnd closes the group at the
  // outer level.
  SetScript(child, {{kMessage, 0, "Are you going to light the lantern?"},
                    {kChoices, 0, "", {2}},
                    {kChoiceCase, 0, "Of course!", {0}},
                    {kMessage, 1, "Yay! Then I won't be scared anymore."},
                    {kBlockEnd, 1},
                    {kChoiceCase, 0, "Maybe...", {1}},
                    {kMessage, 1, "Aww. Please try!"},
                    {kBlockEnd, 1},
                    {kChoicesEnd, 0}});

  // 5 The gate guard's guessing game: number input and a branch on the variable.
  TVyrEventPageItem& guard = m.Event(5, 18, 19, "Guard");
  Look(guard, kPeopleSheet, 4, kFaceDown);
  // One digit is read into the guess variable, so the value is 0 to 9, and the branch tests
  // whether it equals 7. An input of 7 pays 50 gold; an input of 4 shows "4? Nope!", because \V[1]
  // prints variable 1, which is kVariableGuess.
  SetScript(guard, {{kMessage, 0, "Guard: Bored, bored. Guess my number, 0 to 9!"},
                    {kNumberInput, 0, "", {1, db::kVariableGuess}},
                    {kBranch, 0, "", {1, db::kVariableGuess, 0, 7, 0}},
                    {kPlaySound, 1, "item", {100, 100, 50}},
                    {kMessage, 1, "Seven! How did you know? Here, 50 gold."},
                    {kChangeGold, 1, "", {0, 0, 50}},
                    {kBlockEnd, 1},
                    {kElse, 0},
                    {kPlaySound, 1, "buzzer", {100, 100, 50}},
                    {kMessage, 1, "\\V[1]? Nope!"},
                    {kBlockEnd, 1},
                    {kBranchEnd, 0}});

  // 6 Tobin the ferryman joins when asked.
  TVyrEventPageItem& tobin = m.Event(6, 8, 12, "Tobin");
  Look(tobin, kHeroSheet, 2);
  // The party command adds actor 3, whose figure is index 2 on the hero sheet, since sheets count
  // from 0. The switch is turned on in the first case alone, so after "Not now" Tobin stays and
  // can be asked again.
  SetScript(tobin, {{kFace, 0, kFaceSheet, {2, 0, 0}},
                    {kMessage, 0, "Tobin: Off to the cave? I know boats."},
                    {kMessageMore, 0, "Want a ferryman along?"},
                    {kChoices, 0, "", {2}},
                    {kChoiceCase, 0, "Come with us", {0}},
                    {kParty, 1, "", {0, 0, 3}},
                    {kPlaySound, 1, "decide", {100, 100, 50}},
                    {kMessage, 1, "Tobin joined the party!"},
                    {kSwitches, 1, "", {0, db::kSwitchTobinJoined, 0, 0}},
                    {kBlockEnd, 1},
                    {kChoiceCase, 0, "Not now", {1}},
                    {kMessage, 1, "I'll be here."},
                    {kBlockEnd, 1},
                    {kChoicesEnd, 0}});
  m.PageWhenOn(6, 2, db::kSwitchTobinJoined);

  // 7 The save crystal: rest and save.
  TVyrEventPageItem& crystal = m.Event(7, 15, 8, "Crystal");
  Look(crystal, kObjectSheet, 3);
  crystal.AnimationType = 1;
  // Common event Restore is called before the question, so the party is healed whichever answer it
  // gives. The leading 0 of the call stands for a common event; the caller below uses 1 for a page
  // of a map event.
  SetScript(crystal, {{kCallEvent, 0, "", {0, db::kCommonRestore, 0}},
                      {kMessage, 0, "The crystal hums. Record your journey?"},
                      {kChoices, 0, "", {2}},
                      {kChoiceCase, 0, "Save", {0}},
                      {kOpenSave, 1},
                      {kBlockEnd, 1},
                      {kChoiceCase, 0, "Not now", {1}},
                      {kBlockEnd, 1},
                      {kChoicesEnd, 0}});

  // 8 The old sailor's teleport to the harbour, who also marks the town for Homeward.
  TVyrEventPageItem& sailor = m.Event(8, 25, 12, "Sailor");
  Look(sailor, kPeopleSheet, 5, kFaceDown);
  // Both targets are stored before the question, so they are set even when the answer is "No".
  // They name (15, 18), on the main road. The ride itself goes to (20, 23) in the Meadowlands, on
  // the strip of sand beside the shallows where the boat waits.
  SetScript(sailor, {{kTeleportTarget, 0, "", {0, db::kMapTown, 15, 18, 0, 1}},
                     {kEscapeTarget, 0, "", {db::kMapTown, 15, 18, 0, 1}},
                     {kMessage, 0, "Sailor: Need a ride to the harbour?"},
                     {kChoices, 0, "", {2}},
                     {kChoiceCase, 0, "Yes", {0}},
                     {kEraseScreen, 1, "", {0}},
                     {kPlaySound, 1, "escape", {100, 100, 50}},
                     {kTeleport, 1, "", {db::kMapField, 20, 23, 2}},
                     {kShowScreen, 1, "", {0}},
                     {kBlockEnd, 1},
                     {kChoiceCase, 0, "No", {1}},
                     {kBlockEnd, 1},
                     {kChoicesEnd, 0}});

  // 9 A sign.
  TVyrEventPageItem& sign = m.Event(9, 11, 20, "Sign");
  SetScript(sign, {{kMessage, 0, "North: Hollowmere square. South: the Meadowlands."}});
  sign.Layer = kSame;

  // 10 The elder's door, 11 and 12 the town gate.
  Teleporter(m.Event(10, 21, 18, "Door"), db::kMapHouse, 7, 9, 1, "decide");
  // Both gate cells lead to (30, 22), one cell below the Hollowmere event on the field. The way
  // back arrives at (14, 20), one cell above this gate, so neither arrival sets off the other
  // teleport.
  Teleporter(m.Event(11, 14, 21, "Gate"), db::kMapField, 30, 22, 3);
  Teleporter(m.Event(12, 15, 21, "Gate"), db::kMapField, 30, 22, 3);

  // 14 The scribe writes the hero's name in the town book.
  TVyrEventPageItem& scribe = m.Event(14, 4, 8, "Scribe");
  Look(scribe, kPeopleSheet, 2, kFaceDown);
  // The name entry is for actor 1 and \N[1] reads the same actor, so the reply shows the name just
  // typed.
  SetScript(scribe, {{kMessage, 0, "Scribe: Shall I write your name down?"},
                     {kChoices, 0, "", {2}},
                     {kChoiceCase, 0, "Yes", {0}},
                     {kNameEntry, 1, "", {1, 0, 1}},
                     {kMessage, 1, "\\N[1]. A fine name."},
                     {kBlockEnd, 1},
                     {kChoiceCase, 0, "No", {1}},
                     {kBlockEnd, 1},
                     {kChoicesEnd, 0}});

  // 15 The storyteller speaks in every text code of the message window.
  TVyrEventPageItem& teller = m.Event(15, 11, 8, "Storyteller");
  Look(teller, kPeopleSheet, 2);
  // Each backslash is doubled for C++. Four in a row leave two in the text, which is the code for
  // showing one.
  SetScript(teller, {{kMessage, 0, "\\C[2]Once\\C[0] upon a time,\\. \\S[4]slowly"},
                     {kMessageMore, 0, "\\S[1]\\| then fast. \\>At once,\\< typed."},
                     {kMessageMore, 0, "A backslash \\\\, a half\\_space,"},
                     {kMessageMore, 0, "\\V[2] ticks, \\N[1] listens."},
                     {kMessage, 0, "Press a key\\! and see your gold\\$."},
                     {kMessage, 0, "An unknown \\q code, and the end\\^"},
                     {kMessage, 0, "\\C[25]Colour 25 keeps it; speed 0\\S[0] is 1."}});

  // 16 The reaction game: a timed key input.
  TVyrEventPageItem& reaction = m.Event(16, 18, 8, "Reaction game");
  Look(reaction, kPeopleSheet, 3);
  // The key input stores the key in kVariableKey and the time taken in kVariableReaction. The
  // latter is variable 5, the one the last message prints. The wait of 10, one second, separates
  // the message from the bell.
  SetScript(reaction, {{kMessage, 0, "Press the decision key when the bell rings!"},
                       {kWait, 0, "", {10}},
                       {kPlaySound, 0, "decide", {100, 100, 50}},
                       {kKeyInput, 0, "", {db::kVariableKey, 1, 0, 1, 0, 0, 0, db::kVariableReaction, 1, 0, 0, 0, 0, 0}},
                       {kMessage, 0, "\\V[5] tenths of a second."}});

  // 17 The counter: a loop left by a break, and a label to start over.
  TVyrEventPageItem& counter = m.Event(17, 25, 8, "Counter");
  Look(counter, kPeopleSheet, 4);
  // The counter is set to 0 behind the label, so "Again" starts from zero. The loop adds one and
  // leaves when the value reaches 3: 1 and 2 go round again, 3 meets the branch and breaks out,
  // and the message reads "One, two, 3! Again?".
  SetScript(counter, {{kLabel, 0, "", {1}},
                      {kVariables, 0, "", {0, db::kVariableCounter, 0, 0, 0, 0, 0}},
                      {kLoop, 0},
                      {kVariables, 1, "", {0, db::kVariableCounter, 0, 1, 0, 1, 0}},
                      {kBranch, 1, "", {1, db::kVariableCounter, 0, 3, 1}},
                      {kBreakLoop, 2},
                      {kBlockEnd, 2},
                      {kBranchEnd, 1},
                      {kBlockEnd, 1},
                      {kLoopEnd, 0},
                      {kMessage, 0, "One, two, \\V[6]! Again?"},
                      {kChoices, 0, "", {2}},
                      {kChoiceCase, 0, "Again", {0}},
                      {kJumpToLabel, 1, "", {1}},
                      {kBlockEnd, 1},
                      {kChoiceCase, 0, "Enough", {1}},
                      {kBlockEnd, 1},
                      {kChoicesEnd, 0}});

  // 18 The caller runs its second page, which never shows by itself (switch 20 stays off).
  TVyrEventPageItem& caller = m.Event(18, 3, 13, "Caller");
  Look(caller, kPeopleSheet, 1);
  // The call's numbers are 1 for a page of a map event, then this event itself, then page 2. The
  // call runs that page's script although its condition isn't met, and returns for the last
  // message.
  SetScript(caller, {{kMessage, 0, "Let me read you my other page."},
                     {kCallEvent, 0, "", {1, kThisEvent, 2}},
                     {kMessage, 0, "That was all."}});
  TVyrEventPageItem& called = m.PageWhenOn(18, 2, 20);
  Look(called, kPeopleSheet, 1);
  SetScript(called, {{kMessage, 0, "This page only runs when called."}});

  // 13 The weather clears inside the walls.
  TVyrEventPageItem& sky = m.Event(13, 0, 1, "Clear sky");
  sky.Trigger = kTriggerParallel;
  // A parallel event starts over when its script ends. Erasing itself after setting the weather
  // keeps it to one run per visit.
  SetScript(sky, {{kWeather, 0, "", {0, 0}}, {kEraseEvent, 0}});
}

// ---- The elder's house -----------------------------------------------------------------

void House(TVyrMap& map) {
  TMapMaker m(map, 15, 11);
  m.Fill(kWoodFloor);
  m.Rect(0, 0, 15, 2, kBrickWall);
  m.Rect(0, 0, 1, 11, kBrickWall);
  m.Rect(14, 0, 1, 11, kBrickWall);
  m.Rect(0, 10, 15, 1, kBrickWall);
  // Opens one cell in the bottom wall, so it must follow the wall. The door event stands on the
  // same cell, and the party arrives just above it at (7, 9).
  m.Rect(7, 10, 1, 1, kDoorway);
  m.Paint(4, 4, 7, 3, kCarpet);
  m.Upper(3, 2, kShelf);
  m.Upper(4, 2, kShelf);
  m.Upper(12, 2, kBed);
  m.Upper(6, 5, kTable);
  m.Upper(8, 5, kTable);
  m.Upper(1, 8, kPot);
  m.Upper(13, 8, kPlanter);

  // 1 The elder: the quest, the key, a picture of the wanted notice.
  TVyrEventPageItem& elder = m.Event(1, 7, 3, "Elder");
  Look(elder, kPeopleSheet, 2);
  // The branch asks whether the elder has been met. The first talk goes through the else part,
  // which hands over the key, the oil and the experience and turns the switch on at its end, so
  // later talks give the short reminder and no second gift. The same switch starts the town bell
  // among the common events. The picture appears at (160, 100) at size 100 and moves to (160, 80)
  // at size 120 over one second.
  SetScript(elder, {{kFace, 0, kFaceSheet, {6, 0, 0}},
                    {kBranch, 0, "", {0, db::kSwitchMetElder, 0}},
                    {kMessage, 1, "Elder: Be careful in the cave."},
                    {kBlockEnd, 1},
                    {kElse, 0},
                    {kMessage, 1, "Elder: A drake nests under the shrine."},
                    {kMessageMore, 1, "Its fire drinks the lantern's light."},
                    {kShowPicture, 1, kSignPicture, {1, 0, 160, 100, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0}},
                    {kMovePicture, 1, "", {1, 0, 160, 80, 0, 120, 0, 0, 100, 100, 100, 100, 0, 0, 10, 1}},
                    {kMessage, 1, "Take this key and this lantern oil."},
                    {kErasePicture, 1, "", {1}},
                    {kItems, 1, "", {0, 0, db::kItemKey, 0, 1}},
                    {kItems, 1, "", {0, 0, db::kItemLanternOil, 0, 2}},
                    {kExp, 1, "", {0, 0, 0, 0, 20, 1}},
                    {kSwitches, 1, "", {0, db::kSwitchMetElder, 0, 0}},
                    {kBlockEnd, 1},
                    {kBranchEnd, 0}});

  // 2 Sela, the shrine keeper.
  TVyrEventPageItem& sela = m.Event(2, 11, 6, "Sela");
  Look(sela, kHeroSheet, 3, 3);
  // Sela joins without a question: actor 4 is added at once, and the switch then brings up the
  // empty page that removes her from the room.
  SetScript(sela, {{kFace, 0, kFaceSheet, {3, 1, 0}},
                   {kMessage, 0, "Sela: I keep the shrine. I'll come."},
                   {kParty, 0, "", {0, 0, 4}},
                   {kMessage, 0, "Sela joined the party!"},
                   {kSwitches, 0, "", {0, db::kSwitchSelaJoined, 0, 0}}});
  m.PageWhenOn(2, 2, db::kSwitchSelaJoined);

  Chest(m, 3, 2, 3, db::kSwitchChest1, db::kItemPotion, 3, "Found 3 Potions!");
  Teleporter(m.Event(4, 7, 10, "Door"), db::kMapTown, 21, 19, 3, "cancel");
}

// ---- The Meadowlands -------------------------------------------------------------------

void Field(TVyrMap& map) {
  TMapMaker m(map, 50, 40);
  m.Fill(kGrass);
  // The sea on the west, a beach, shallows along the coast and an island.
  m.Paint(0, 0, 16, 40, kDeep);
  // The shallows take columns 16 to 18 and the sand 19 and 20. The map tree places the boat and
  // the ship at column 18, next to the sand, so moving the coast means moving them too.
  m.Paint(16, 0, 3, 40, kShallow);
  m.Paint(19, 0, 2, 40, kSand);
  // The coast covers columns 3 to 9 and rows 6 to 13. The grass laid on it next covers columns 4
  // to 8 and rows 7 to 12, which leaves a rim of coast one cell wide.
  m.Paint(3, 6, 7, 8, kCoast);
  m.Rect(4, 7, 5, 6, kGrass);
  m.Paint(4, 7, 5, 1, kSand);
  m.Upper(5, 9, kTree);
  // A river with a bridge, forests, mountains, a swamp and tall grass.
  m.Paint(26, 0, 2, 16, kShallow);
  // Replaces both river cells of row 12, so it must follow the river, which runs down columns 26
  // and 27.
  m.Rect(26, 12, 2, 1, kBridge);
  // Covers columns 32 to 43 and rows 26 to 35. The forest area in TreeBytes repeats these bounds
  // for its encounters, so both must change together.
  m.Paint(32, 26, 12, 10, kForest);
  m.Paint(38, 12, 10, 5, kMountain);
  m.Paint(22, 30, 6, 5, kSwamp);
  m.Paint(22, 6, 4, 5, kTallGrass);
  m.Paint(30, 4, 6, 4, kSnow);
  m.Paint(29, 12, 2, 10, kRoad);
  m.Paint(29, 11, 14, 2, kRoad);
  m.Paint(41, 7, 2, 5, kRoad);
  m.Rect(30, 21, 1, 1, kStoneFloor);
  m.Rect(41, 6, 2, 1, kCaveMouth);
  // Two diagonals of three trees: i = 1 gives (45, 31) and i = 4 gives (45, 34).
  for (int32_t i = 0; i < 6; ++i) m.Upper(44 + i % 3, 30 + i, kTree);
  m.Upper(24, 20, kRock);
  m.Upper(35, 22, kRock);

  // 1 Hollowmere, 2 and 3 the shrine's locked door.
  Teleporter(m.Event(1, 30, 21, "Hollowmere"), db::kMapTown, 14, 20, 1);
  // One door across the two cells of the cave mouth, (41, 6) and (42, 6). Both events use the same
  // switch, so unlocking either cell unlocks the other.
  for (int32_t id : {2, 3}) {
    TVyrEventPageItem& door = m.Event(id, id == 2 ? 41 : 42, 6, "Shrine door");
    door.Trigger = kTriggerTouch;
    door.Layer = kBelow;
    // Branch type 4 asks whether the party holds the item. The key isn't taken away. The switch is
    // turned on before the teleport, and from then on page 2 lets the party through without the
    // message.
    SetScript(door, {{kBranch, 0, "", {4, db::kItemKey, 0}},
                     {kPlaySound, 1, "decide", {100, 100, 50}},
                     {kMessage, 1, "The rusty key turns in the lock."},
                     {kSwitches, 1, "", {0, db::kSwitchDoorUnlocked, 0, 0}},
                     {kTeleport, 1, "", {db::kMapShrine, 10, 13, 1}},
                     {kBlockEnd, 1},
                     {kElse, 0},
                     {kMessage, 1, "The shrine door is locked."},
                     {kBlockEnd, 1},
                     {kBranchEnd, 0}});
    Teleporter(m.PageWhenOn(id, 2, db::kSwitchDoorUnlocked), db::kMapShrine, 10, 13, 1);
  }
  // 4 A chest on the island, only reached by water.
  Chest(m, 4, 6, 11, db::kSwitchChest3, db::kItemSeed, 1, "Found a Strength Seed!");
  // 5 Rain over the meadows.
  TVyrEventPageItem& rain = m.Event(5, 0, 0, "Rain");
  rain.Trigger = kTriggerParallel;
  // Erased after one run, like the town's clear sky event. That event is what stops this rain when
  // the party comes back to town.
  SetScript(rain, {{kWeather, 0, "", {1, 1}}, {kEraseEvent, 0}});
  // 6 A wandering pilot tells about the airship.
  TVyrEventPageItem& pilot = m.Event(6, 33, 23, "Pilot");
  Look(pilot, kPeopleSheet, 6);
  Wander(pilot);
  // The key input puts its result in kVariableKey, which is number 4, so \V[4] in the last message
  // shows the key pressed. The number has to be changed in both places.
  SetScript(pilot, {{kMessage, 0, "Pilot: The airship is yours to borrow."},
                    {kMessageMore, 0, "It lands on grass, never in the forest."},
                    {kMessageMore, 0, "Which way is the wind? Press a key."},
                    {kKeyInput, 0, "", {db::kVariableKey, 1, 1, 1, 1}},
                    {kBranch, 0, "", {1, db::kVariableKey, 0, 5, 3}},
                    {kMessage, 1, "No wind? Then we can't fly today."},
                    {kBlockEnd, 1},
                    {kElse, 0},
                    {kMessage, 1, "Key \\V[4]. A fine wind for flying!"},
                    {kBlockEnd, 1},
                    {kBranchEnd, 0}});
}

// ---- The old shrine: two levers open the gate ------------------------------------------

void Shrine(TVyrMap& map) {
  TMapMaker m(map, 20, 15);
  m.Fill(kCaveFloor);
  m.Rect(0, 0, 20, 2, kStoneWall);
  m.Rect(0, 0, 1, 15, kStoneWall);
  m.Rect(19, 0, 1, 15, kStoneWall);
  m.Rect(0, 14, 9, 1, kStoneWall);
  m.Rect(11, 14, 9, 1, kStoneWall);
  // Parts the hall from the room with the stairs. The cell opened next, at column 10, is the one
  // way through: the gate event stands in it, and the golem waits right behind it at (10, 4).
  m.Rect(1, 5, 18, 1, kStoneWall);
  m.Rect(10, 5, 1, 1, kCaveFloor);
  m.Paint(8, 7, 5, 5, kCarpet);
  m.Rect(9, 2, 3, 1, kCastleFloor);
  m.Rect(10, 2, 1, 1, kStairsDown);
  m.Upper(2, 12, kCrystal);
  m.Upper(17, 12, kCrystal);
  m.Upper(4, 7, kBones);

  // 1 and 2 the levers; 3 the gate; 4 the golem guarding it; 5 the exit; 6 the stairs down;
  // 7 the shrine's timer.
  const int32_t levers[2][2] = {{3, 9}, {16, 9}};
  // In the same order as the lever positions, so that index i names one lever and 1 - i the other.
  const int32_t switches[2] = {db::kSwitchLeverA, db::kSwitchLeverB};
  for (int i = 0; i < 2; ++i) {
    TVyrEventPageItem& off = m.Event(i + 1, levers[i][0], levers[i][1], "Lever");
    Look(off, kObjectSheet, 2, kFaceDown);
    // Turns its own switch on and then tests the other lever's. The first lever pulled finds the
    // other one off and reports a click; the second finds it on, stops the timer with operation 2
    // and announces the gate. The gate itself opens through its page condition, not through this
    // script.
    SetScript(off, {{kPlaySound, 0, "cursor", {100, 100, 50}},
                    {kSwitches, 0, "", {0, switches[i], 0, 0}},
                    {kShake, 0, "", {3, 5, 3, 1, 0}},
                    {kBranch, 0, "", {0, switches[1 - i], 0}},
                    {kTimer, 1, "", {2, 0, 0, 0, 0, 0}},
                    {kMessage, 1, "With a rumble, the gate grinds open."},
                    {kBlockEnd, 1},
                    {kElse, 0},
                    {kMessage, 1, "Something clicked far away."},
                    {kBlockEnd, 1},
                    {kBranchEnd, 0}});
    // The figure facing up shows the lever thrown. The page has no script, so a lever can't be
    // pulled back.
    Look(m.PageWhenOn(i + 1, 2, switches[i]), kObjectSheet, 2, kFaceUp);
  }
  TVyrEventPageItem& shut = m.Event(3, 10, 5, "Gate");
  Look(shut, kObjectSheet, 1);
  SetScript(shut, {{kMessage, 0, "The gate is shut. Two levers stand in the hall."}});
  // Made with Page instead of PageWhenOn, because it needs two switches: flags 0x03 is 0x01 for
  // SwitchA plus 0x02 for SwitchB, and both must be on.
  TVyrEventPageItem& open = m.Page(3, 2);
  // On the layer below the party, so that the open gate can be walked over.
  Look(open, kObjectSheet, 1, kFaceUp, kBelow);
  open.Condition.Flags = 0x03;
  open.Condition.SwitchA = db::kSwitchLeverA;
  open.Condition.SwitchB = db::kSwitchLeverB;

  TVyrEventPageItem& golem = m.Event(4, 10, 4, "Golem");
  Look(golem, kObjectSheet, 5, kFaceDown, kSame, kTriggerAction);
  // The 2 in the battle command goes with the escape case below, and the drake's battle has 0
  // there and 1 in the next place for its defeat case. A case added or removed needs the matching
  // number changed. Fleeing leaves the switch off, so the golem stays in the way.
  SetScript(golem, {{kMessage, 0, "The stone guardian stirs!"},
                    {kBattle, 0, "", {0, db::kTroopGolem, 0, 2, 0, 0, 0, 1, 7}},
                    {kVictoryCase, 0},
                    {kSwitches, 1, "", {0, db::kSwitchGolemBeaten, 0, 0}},
                    {kBlockEnd, 1},
                    {kEscapeCase, 0},
                    {kMessage, 1, "You back away from the guardian."},
                    {kBlockEnd, 1},
                    {kBattleEnd, 0}});
  m.PageWhenOn(4, 2, db::kSwitchGolemBeaten);

  Teleporter(m.Event(5, 10, 14, "Exit"), db::kMapField, 41, 7, 3);
  Teleporter(m.Event(6, 10, 2, "Stairs"), db::kMapCave, 4, 5, 3, "escape");
  TVyrEventPageItem& timer = m.Event(7, 0, 0, "Timer");
  timer.Trigger = kTriggerParallel;
  // While lever B is off, the timer is set to 90 and started. The erase stands outside the branch,
  // so the event ends after one pass either way; without it, the parallel script would set the
  // clock back to 90 over and over.
  SetScript(timer, {{kBranch, 0, "", {0, db::kSwitchLeverB, 1}},
                    {kTimer, 1, "", {0, 0, 90, 0, 0, 0}},
                    {kTimer, 1, "", {1, 0, 0, 1, 0, 0}},
                    {kBlockEnd, 1},
                    {kBranchEnd, 0},
                    {kEraseEvent, 0}});
}

// ---- Lantern Cave: a random dungeon with the drake -------------------------------------

void Cave(TVyrMap& map) {
  TMapMaker m(map, 40, 30);
  // The stored layout: what the older edition shows, and what the newer edition's generator
  // replaces when the party enters. Rooms and passages are dug out of the rock; a floor cell
  // under rock shows the rock's face.
  struct TDig {
    // A rectangle dug out of the rock: the top left cell and the size.
    int32_t X, Y, W, H;
  };
  // Pieces have to touch or overlap to be connected: the first room ends at column 9 and the
  // passage beside it begins at column 10.
  const TDig digs[] = {{2, 2, 8, 7},   {10, 5, 4, 2},  {14, 3, 9, 7},  {23, 6, 3, 2},
                       {26, 4, 11, 9}, {31, 13, 2, 5}, {27, 17, 12, 11}, {17, 10, 2, 6},
                       {6, 15, 11, 9}, {17, 20, 10, 2}};
  // One flag per cell at x + 40 * y, true where a piece was dug. Overlapping pieces simply set a
  // flag again.
  std::vector<bool> floor(static_cast<size_t>(40 * 30), false);
  for (const TDig& d : digs)
    for (int32_t y = d.Y; y < d.Y + d.H; ++y)
      for (int32_t x = d.X; x < d.X + d.W; ++x) floor[static_cast<size_t>(x + 40 * y)] = true;
  // Cells outside the map count as rock, so the look at the cell above needs no test of its own on
  // row 0.
  auto isFloor = [&](int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < 40 && y < 30 && floor[static_cast<size_t>(x + 40 * y)];
  };
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) {
      if (!isFloor(x, y)) continue;
      // Varies the floor by position and not by chance, so each run writes the same map. At (5,
      // 6), 35 + 78 = 113 leaves 1, which gives kCaveFloorA. At (8, 4), the first sum leaves 12,
      // and the second, 40 + 12 = 52, leaves 4, which gives kCaveFloorB.
      const uint16_t plain = (x * 7 + y * 13) % 16 == 1 ? kCaveFloorA : (x * 5 + y * 3) % 16 == 4 ? kCaveFloorB : kCaveFloor;
      m.Rect(x, y, 1, 1, isFloor(x, y - 1) ? plain : kCaveFace);
    }
  // The rock gets its own pass after the floor, because the brush fits cells to their neighbours
  // and needs the finished floor beside them.
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x)
      if (!isFloor(x, y)) m.Paint(x, y, 1, 1, kCaveWall);
  m.Upper(20, 8, kBoulder);
  m.Upper(8, 21, kCrystal);
  m.Upper(35, 26, kBones);
  // Event 1, the way back to the shrine, stands on this cell. The party arrives from the shrine
  // one cell below it.
  m.Rect(4, 4, 1, 1, kStairsUp);

  TGeneratorTiles tiles{};
  // Slots that aren't assigned below, such as 7 to 9, stay at kNothing.
  tiles.fill(kNothing);
  tiles[0] = kCaveWall;
  tiles[1] = kCaveFace;
  tiles[2] = kCaveFace2;
  tiles[3] = kCaveFloor;
  tiles[4] = kCaveFloorA;
  tiles[5] = kCaveFloorB;
  tiles[6] = kBoulder;
  tiles[10] = kCrystal;
  tiles[14] = kBones;
  map.RandomDungeon = true;
  map.GeneratorType = 1;
  map.RoomWidth = 5;
  map.RoomHeight = 4;
  map.GeneratorTiles = tiles;

  Teleporter(m.Event(1, 4, 4, "Stairs up"), db::kMapShrine, 10, 3, 3, "escape");
  Chest(m, 2, 30, 8, db::kSwitchChest2, db::kItemFeather, 1, "Found a Phoenix Down!");
  TVyrEventPageItem& drake = m.Event(3, 33, 23, "Drake");
  Look(drake, kObjectSheet, 7, kFaceDown, kSame, kTriggerAction);
  // Victory turns on the switch that starts the Ending common event, which carries the party to
  // the last map. Defeat has its own case here, so the script must end the game itself with
  // kGameOver.
  SetScript(drake, {{kMapAnimation, 0, "", {db::kAnimationBlast, kThisEvent, 1, 0}},
                    {kShake, 0, "", {6, 6, 10, 1, 0}},
                    {kFlash, 0, "", {31, 10, 0, 31, 4, 1, 0}},
                    {kMessage, 0, "Heat rolls out of the dark. The drake wakes!"},
                    {kBattle, 0, "", {0, db::kTroopDrake, 2, 0, 1, 0, 0, 1, 7}},
                    {kVictoryCase, 0},
                    {kSwitches, 1, "", {0, db::kSwitchDrakeDefeated, 0, 0}},
                    {kBlockEnd, 1},
                    {kDefeatCase, 0},
                    {kGameOver, 1},
                    {kBlockEnd, 1},
                    {kBattleEnd, 0}});
  m.PageWhenOn(3, 2, db::kSwitchDrakeDefeated);
  // 4 Lighting the lantern in the dark: the lantern glow common event runs while it burns.
  TVyrEventPageItem& lantern = m.Event(4, 6, 5, "Lantern");
  Look(lantern, kObjectSheet, 6);
  lantern.AnimationType = 1;
  // The switch starts the Lantern glow common event, which counts ticks while it is on. This event
  // has no second page, so the question can be asked again.
  SetScript(lantern, {{kMessage, 0, "A lantern hangs here. Light it?"},
                      {kChoices, 0, "", {2}},
                      {kChoiceCase, 0, "Light it", {0}},
                      {kSwitches, 1, "", {0, db::kSwitchLanternLit, 0, 0}},
                      {kTint, 1, "", {110, 100, 80, 100, 10, 1}},
                      {kBlockEnd, 1},
                      {kChoiceCase, 0, "Leave it", {1}},
                      {kBlockEnd, 1},
                      {kChoicesEnd, 0}});
}

// ---- The ending ------------------------------------------------------------------------

void Ending(TVyrMap& map) {
  TMapMaker m(map, 20, 15);
  m.Fill(5100);  // an empty chip: the panorama shows through
  m.Paint(6, 5, 8, 5, kFlowers);
  m.Rect(6, 5, 8, 5, kGrass);
  m.Rect(9, 6, 2, 2, kFlowers);
  map.PanoramaEnabled = true;
  map.PanoramaName = kPanorama;
  map.PanoramaHLoop = true;
  map.PanoramaHAutoScroll = true;
  map.PanoramaHSpeed = 2;
  TVyrEventPageItem& credits = m.Event(1, 0, 0, "Credits");
  credits.Trigger = kTriggerAutorun;
  // An autorun script without a second page would repeat. Here the last command goes back to the
  // title, so the credits run once.
  SetScript(credits, {{kPlayMusic, 0, kEndingMusic, {1000, 100, 100, 50}},
                      {kShowPicture, 0, kMoonPicture, {1, 0, 250, 50, 0, 100, 30, 1, 100, 100, 100, 100, 0, 0}},
                      {kMessageOptions, 0, "", {1, 1, 0, 0}},
                      {kMessage, 0, "The Lantern of Hollowmere"},
                      {kMessageMore, 0, "A sample game made for the GOLVIN player."},
                      {kWait, 0, "", {30}},
                      {kMessage, 0, "Thank you for playing! おわり"},
                      {kErasePicture, 0, "", {1}},
                      {kFadeOutMusic, 0, "", {1500}},
                      {kWait, 0, "", {20}},
                      {kReturnToTitle, 0}});
}

// The garden: a small map looping both ways, for the walkers. A dancer runs a custom route with
// jumps that flips a switch, a hound chases the party and a hare flees from it, a spring heals,
// a barrel stands as a tile event, and star roofs lie over a hedge's wall top.
constexpr int32_t kMapGarden = 8;
// The switch that RouteCodes gives to route commands which turn a switch on or off.
constexpr int32_t kSwitchGardenDance = 40;

// Appends one route command per code and makes the route repeat. Switch codes need an id as well
// and get the dance switch. The packing comes last, when the list is complete; commands added
// after it would need it done again.
void RouteCodes(TVyrMoveRoute& route, const std::vector<int32_t>& codes) {
  for (int32_t code : codes) {
    TVyrMoveRouteItem* item = route.Add();
    item->Code = code;
    if (code == TVyrMoveRouteItem::kSwitchOn || code == TVyrMoveRouteItem::kSwitchOff)
      item->SwitchID = kSwitchGardenDance;
  }
  route.Repeat = true;
  route.PackCommands();
}

void Garden(TVyrMap& map) {
  TMapMaker m(map, 20, 15);
  // Type 3 loops the map in both directions. It is set after the maker is created, because the
  // maker clears the map.
  map.ScrollType = 3;
  m.Fill(kGrass);
  m.Rect(4, 4, 2, 2, kFountain);
  for (int32_t x : {1, 8, 15}) m.Upper(x, 2, kTree);
  m.Upper(17, 11, kTree);
  // A hedge with star roofs along its top edge: the roofs' row can be walked, the hedge not.
  m.Paint(2, 9, 6, 3, kHedge);
  for (int32_t x = 2; x < 8; ++x) m.Upper(x, 9, kEaves);
  // 1 The way back to town.
  Teleporter(m.Event(1, 10, 13, "Gate"), db::kMapTown, 27, 8, 3);
  // 2 A dancer: two steps, a jump over two tiles, the switch on; back the same way, the switch off.
  TVyrEventPageItem& dancer = m.Event(2, 12, 6, "Dancer");
  Look(dancer, kPeopleSheet, 2);
  dancer.MoveType = 6;
  dancer.MoveFrequency = 5;
  // Code 1 steps right and 3 left, 24 and 25 enclose a jump, and 32 and 33 turn the switch on and
  // off. The dancer goes from column 12 to 14, jumps to 16, then returns the same way. The halves
  // must mirror each other, or the repeating route would drift across the map.
  RouteCodes(dancer.MoveRoute, {1, 1, 24, 1, 1, 25, 32, 3, 3, 24, 3, 3, 25, 33});
  // 3 A hound that follows the party and barks when it reaches it.
  TVyrEventPageItem& hound = m.Event(3, 3, 13, "Hound");
  // Trigger 2 isn't among the named constants: it starts the script when the hound and the party
  // touch.
  Look(hound, kPeopleSheet, 5, kFaceDown, kSame, 2);
  hound.MoveType = 4;
  hound.MoveFrequency = 4;
  hound.MoveSpeed = 4;
  SetScript(hound, {{kMessage, 0, "Woof!"}});
  // 4 A hare that keeps away.
  TVyrEventPageItem& hare = m.Event(4, 16, 8, "Hare");
  Look(hare, kPeopleSheet, 6);
  hare.MoveType = 5;
  hare.MoveFrequency = 6;
  hare.MoveSpeed = 5;
  // 5 The spring at the fountain's edge heals the party.
  TVyrEventPageItem& spring = m.Event(5, 6, 5, "Spring");
  spring.Trigger = kTriggerTouch;
  spring.Layer = kBelow;
  SetScript(spring, {{kMessage, 0, "The spring water restores you."}, {kFullRecovery, 0, "", {0, 0}}});
  // 6 A barrel shown as a tile event: it blocks by its tile.
  TVyrEventPageItem& barrel = m.Event(6, 14, 4, "Barrel");
  // With no sheet name, the index means an upper-layer tile counted from kNothing, not a figure on
  // a sheet.
  barrel.GraphicIndex = kBarrel - kNothing;
  barrel.Layer = kBelow;
  // 7 A showman: three dice at random, a notice that turns and waves and follows the map, snow,
  // fog and a sandstorm, a repeating flash and an endless shake (each stopped), the place and the
  // music memorized and gone back to, the airship and the stone placed by variables, and the inn
  // music changed.
  constexpr int32_t kDice = 11, kPlace = 14, kSpot = 17, kGardenMap = 8;
  // The variables come in runs of three: 11 to 13 for the dice, 14 to 16 for the memorized place
  // and 17 to 19 for the spot. The runs must not overlap, because the place is read back at the
  // very end. The spot is set to 8, 17 and 12, so the airship goes to (17, 12) on map 8; the stone
  // is event 8 here and takes just the two coordinates.
  TVyrEventPageItem& showman = m.Event(7, 11, 11, "Showman");
  Look(showman, kPeopleSheet, 3);
  // The repeating flash and the endless shake start with a last number of 1 and stop with 2. Each
  // needs its stopping command, since neither ends by itself. The music is memorized before the
  // inn piece replaces it.
  SetScript(showman, {{kMessage, 0, "Showman: Watch closely!"},
                      {kVariables, 0, "", {1, kDice, kDice + 2, 0, 3, 1, 6}},
                      {kShowPicture, 0, kSignPicture, {2, 0, 160, 80, 1, 100, 0, 0, 100, 100, 100, 100, 1, 8, 0, 0}},
                      {kWait, 0, "", {10}},
                      {kMovePicture, 0, "", {2, 0, 160, 80, 0, 100, 0, 0, 100, 100, 100, 100, 2, 6, 10, 1, 0}},
                      {kErasePicture, 0, "", {2}},
                      {kWeather, 0, "", {2, 2}},
                      {kWait, 0, "", {10}},
                      {kWeather, 0, "", {3, 1}},
                      {kWait, 0, "", {10}},
                      {kWeather, 0, "", {4, 2}},
                      {kWait, 0, "", {10}},
                      {kWeather, 0, "", {0, 0}},
                      {kFlash, 0, "", {31, 31, 0, 16, 3, 0, 1}},
                      {kWait, 0, "", {10}},
                      {kFlash, 0, "", {0, 0, 0, 0, 0, 0, 2}},
                      {kShake, 0, "", {3, 5, 0, 0, 1}},
                      {kWait, 0, "", {10}},
                      {kShake, 0, "", {0, 0, 0, 0, 2}},
                      {kMemorizePlace, 0, "", {kPlace, kPlace + 1, kPlace + 2}},
                      {kMemorizeMusic, 0},
                      {kPlayMusic, 0, kInnMusic, {0, 100, 100, 50}},
                      {kWait, 0, "", {10}},
                      {kPlayMemorizedMusic, 0},
                      {kVariables, 0, "", {0, kSpot, 0, 0, 0, kGardenMap, 0}},
                      {kVariables, 0, "", {0, kSpot + 1, 0, 0, 0, 17, 0}},
                      {kVariables, 0, "", {0, kSpot + 2, 0, 0, 0, 12, 0}},
                      {kVehiclePlace, 0, "", {2, 1, kSpot, kSpot + 1, kSpot + 2}},
                      {kEventPlace, 0, "", {8, 1, kSpot + 1, kSpot + 2}},
                      {kSystemMusic, 0, kTownMusic, {2, 0, 100, 100, 50}},
                      {kTeleportToMemorized, 0, "", {kPlace, kPlace + 1, kPlace + 2, 0}},
                      {kMessage, 0, "Showman: That was the show!"}});
  // 8 A stone the showman moves.
  TVyrEventPageItem& stone = m.Event(8, 13, 11, "Stone");
  // The showman's script moves this event by its number, 8, so the id must stay the same in both.
  Look(stone, kObjectSheet, 0);
  // 9 Nettles in the corner that knock the second hero out outside any battle (for the menu's
  // potions and cures).
  TVyrEventPageItem& nettles = m.Event(9, 1, 12, "Nettles");
  nettles.Trigger = kTriggerTouch;
  nettles.Layer = kBelow;
  SetScript(nettles, {{kMessage, 0, "Nettles! Their sting fells your companion."}, {kCondition, 0, "", {1, 2, 0, 1}}});
}

// ---- The map tree ----------------------------------------------------------------------

void Node(TVyrMapTree& tree, int32_t id, int32_t parent, const char* name, const char* music,
          const std::function<void(TVyrMapTreeItem&)>& edit = {}) {
  // The id is shared by maps and areas, and the parent is given by its id.
  TVyrMapTreeItem& node = tree.FindOrCreate(id);
  node.ParentID = parent;
  node.Name = Game(name);
  // A null name leaves the music type alone, so the node keeps its default unless edit sets one,
  // as the house does with type 1.
  if (music) {
    node.MusicType = 2;
    node.Music.Clear();
    node.Music.Name = music;
  }
  // Runs after the music has been set, so that edit has the last word on every field of the node.
  if (edit) edit(node);
  // Keeps a pointer to the tree's own node. The order of the Node calls is thus the order of
  // display: the elder's house is added right after the town, its parent.
  tree.DisplayOrder.push_back(&node);
}

// Builds the tree from node 0 down, sets the starting places and returns the saved bytes.
std::string TreeBytes() {
  TVyrMapTree tree;
  tree.Clear();
  // The root names itself as its parent. It sets teleport, escape and saving to 1; the town, the
  // shrine and the ending each override one of these with 2.
  Node(tree, 0, 0, "The Lantern of Hollowmere", nullptr, [](TVyrMapTreeItem& n) {
    n.TeleportAllowed = 1;
    n.EscapeAllowed = 1;
    n.SaveAllowed = 1;
    n.EncounterSteps = 0;
  });
  Node(tree, db::kMapTown, 0, "Hollowmere", kTownMusic, [](TVyrMapTreeItem& n) {
    n.EncounterSteps = 0;
    n.EscapeAllowed = 2;
  });
  Node(tree, db::kMapHouse, db::kMapTown, "Elder's house", nullptr, [](TVyrMapTreeItem& n) {
    n.MusicType = 1;
    n.EncounterSteps = 0;
  });
  Node(tree, db::kMapField, 0, "Meadowlands", kFieldMusic, [](TVyrMapTreeItem& n) {
    n.BackdropType = 0;
    n.EncounterSteps = 20;
    n.Encounters.Add().TroopID = db::kTroopSlimes;
    n.Encounters.Add().TroopID = db::kTroopBats;
  });
  // The forest of the Meadowlands: more bats.
  Node(tree, 7, db::kMapField, "", nullptr, [](TVyrMapTreeItem& n) {
    n.NodeType = 2;
    // Left, top, right and bottom, the last two just past the area: the forest starts at (32, 26)
    // and measures 12 by 10, which gives 44 and 36.
    n.AreaRect[0] = 32;
    n.AreaRect[1] = 26;
    n.AreaRect[2] = 44;
    n.AreaRect[3] = 36;
    n.Encounters.Add().TroopID = db::kTroopBats;
  });
  Node(tree, db::kMapShrine, db::kMapField, "Old shrine", kDungeonMusic, [](TVyrMapTreeItem& n) {
    n.EncounterSteps = 0;
    n.BackdropType = 2;
    n.BackdropName = kCaveBackdrop;
    n.TeleportAllowed = 2;
  });
  Node(tree, db::kMapCave, db::kMapShrine, "Lantern cave", nullptr, [](TVyrMapTreeItem& n) {
    n.EncounterSteps = 30;
    n.Encounters.Add().TroopID = db::kTroopBats;
    n.Encounters.Add().TroopID = db::kTroopGolem;
  });
  Node(tree, db::kMapEnding, 0, "Ending", nullptr, [](TVyrMapTreeItem& n) {
    n.MusicType = 1;
    n.SaveAllowed = 2;
    n.EncounterSteps = 0;
  });
  Node(tree, kMapGarden, db::kMapTown, "Garden", nullptr, [](TVyrMapTreeItem& n) {
    n.MusicType = 1;
    n.EncounterSteps = 0;
  });
  TVyrMapStartPosition& start = *tree.StartPosition;
  // The party starts at (14, 14) on the main road, right beside the cracked post at (13, 14).
  start.PartyMapID = db::kMapTown;
  start.PartyX = 14;
  start.PartyY = 14;
  // The boat and the ship wait in the shallows beside the beach, where the party can step
  // aboard (a vehicle is boarded from the tile next to it).
  start.BoatMapID = db::kMapField;
  start.BoatX = 18;
  start.BoatY = 22;
  start.ShipMapID = db::kMapField;
  start.ShipX = 18;
  start.ShipY = 26;
  start.AirshipMapID = db::kMapField;
  // Open grass on the field, a few cells from the Hollowmere entrance.
  start.AirshipX = 34;
  start.AirshipY = 20;
  return tree.SaveToBytes();
}

}  // namespace

// Writes the map tree and then one file per map into the folder. Every entry of the table needs a
// node with the same id in TreeBytes. Node 7 has no entry, because it is an area of the field and
// not a map.
void WriteMaps(const std::string& game, const Edition& edition) {
  // Stands first, so the scope covers the building and saving of the tree and of all maps.
  TEditionScope scope(edition);
  WriteFileBytes(game + "/" + kMapTreeFileName, TreeBytes());
  const std::pair<int32_t, void (*)(TVyrMap&)> maps[] = {{db::kMapTown, &Town},   {db::kMapField, &Field},
                                                    {db::kMapCave, &Cave},   {db::kMapHouse, &House},
                                                    {db::kMapShrine, &Shrine}, {db::kMapEnding, &Ending},
                                                    {kMapGarden, &Garden}};
  for (const auto& [id, make] : maps) {
    // A new map on each pass, so no tiles, events or settings carry over from the map before.
    TVyrMap map(id);
    make(map);
    // Set again after the builder, whose maker clears the map, so that the saved id doesn't depend
    // on what the clearing leaves.
    map.ID = id;
    WriteFileBytes(game + "/" + MapFileName(id), map.SaveToBytes());
  }
}

}  // namespace golvin::sample
