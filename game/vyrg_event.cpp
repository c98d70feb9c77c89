/*
 * Runs the map events: picks each event's page from the state of the game, copies the page's
 * settings into the walker and lets it move and start. While no page holds, an event neither
 * updates nor draws. Update runs a parallel page's script ahead of the walker's own update;
 * UpdateIdle plays the forced route first, then tests the start triggers, then makes the page's
 * own movement. Start only marks the event through Started and Running. LoadedMap has to be in
 * place before events are set up or loaded, since their pages are found there.
 */
#include "game/vyrg_event.h"

#include <algorithm>

#include "data/vyr_map.h"
#include "game/field_links.h"
#include "game/vyrg_map.h"
#include "game/vyrg_map_classes.h"
#include "game/vyrg_party.h"
#include "platform/random.h"

namespace golvin {

namespace {
using T = TVyrgEventItem;
constexpr TChunkDef kEventChunks[] = {
    Bool<&T::Started>(101, false),
    Int<&T::PageRouteIndex>(102, 0),
    Bool<&T::StartedByKey>(103, false),
    Record<&T::Interpreter>(108),
};

// With Random(4) giving 0 to 3 the factor is 3 to 6 fifths: a base of 100 gives 60, 80, 100 or
// 120.
int32_t RandomStopLimit(int32_t frequency) { return (Random(4) + 3) * StopLimits(frequency) / 5; }
}  // namespace

bool CompareVariable(int32_t value, int32_t op, int32_t target) {
  switch (op) {
    case 0: return value == target;
    case 1: return value >= target;
    case 2: return value <= target;
    case 3: return value > target;
    case 4: return value < target;
    case 5: return value != target;
    default: return true;
  }
}

TVyrgEventItem::TVyrgEventItem(int32_t id) : TVyrgCharacter(id) { Clear(); }

const TChunkTable& TVyrgEventItem::ChunkTable() const {
  static const std::vector<TChunkDef> defs = WalkerChunksWith(kEventChunks);
  static const TChunkTable table{std::span<const TChunkDef>(defs)};
  return table;
}

void TVyrgEventItem::FindFileEvent() {
  // Both pointers are dropped before the lookup, so that one that throws leaves nothing pointing
  // into an earlier map.
  FileEvent = nullptr;
  Page = nullptr;
  if (!LoadedMap) RaiseMissingRecord(TextId::InvalidEvent);
  FileEvent = &LoadedMap->Events.ItemByID(ID);
}

void TVyrgEventItem::TakeMapID() { MapID = LoadedMap ? LoadedMap->ID : 0; }

void TVyrgEventItem::AfterClear() {
  TVyrgCharacter::AfterClear();
  // The walker's own constructor clears before this class is there: nothing to look up then. A
  // load reads onto the plain defaults and takes its page afterwards.
  if (ID == 0 || loading_) return;
  // This also drops the old page, so RefreshPage below sees no previous page and applies all the
  // settings.
  FindFileEvent();
  TakeMapID();
  X = FileEvent->X;
  Y = FileEvent->Y;
  Started = false;
  PageRouteIndex = 0;
  StartedByKey = false;
  RefreshPage();
}

void TVyrgEventItem::LoadFromStream(TReadStream& stream) {
  // The saved walker is read onto the table's defaults, not onto the page's settings: a value
  // saved at its default (left out of the save) must not turn into the page's.
  loading_ = true;
  // The flag must fall on failure too, or every later Clear would skip the page lookup.
  try {
    Clear();
    TVyrgCharacter::LoadFromStream(stream);
  } catch (...) {
    loading_ = false;
    throw;
  }
  loading_ = false;
  FindFileEvent();
  // The saved state already carries the page's settings: the page is taken without applying them.
  Page = CandidatePage();
}

// Each flag bit turns on one test, and a page with no bit set holds. A timer passes at or below
// its limit: with a limit of 10 it holds at 10 seconds and fails at 11.
bool TVyrgEventItem::ConditionHolds(const TVyrEventCondition& c) const {
  const TFieldLinks& links = FieldLinks();
  if ((c.Flags & 0x01) && !links.SwitchOn(c.SwitchA)) return false;
  if ((c.Flags & 0x02) && !links.SwitchOn(c.SwitchB)) return false;
  if ((c.Flags & 0x04) && !CompareVariable(links.Variable(c.VariableID), c.VariableCompare, c.VariableValue))
    return false;
  if ((c.Flags & 0x08) && !links.PartyHasItem(c.ItemID)) return false;
  if ((c.Flags & 0x10) && !links.PartyHasActor(c.ActorID)) return false;
  if ((c.Flags & 0x20) && links.TimerSeconds(1) > c.Timer1Limit) return false;
  if ((c.Flags & 0x40) && links.TimerSeconds(2) > c.Timer2Limit) return false;
  return true;
}

const TVyrEventPageItem* TVyrgEventItem::CandidatePage() const {
  if (!FileEvent) return nullptr;
  // Later pages win: if the first and third of three pages hold, the third is taken.
  for (int i = FileEvent->Pages.Count() - 1; i >= 0; --i) {
    const TVyrEventPageItem* page = FileEvent->Pages.GetItem(i);
    if (ConditionHolds(page->Condition)) return page;
  }
  return nullptr;
}

void TVyrgEventItem::RefreshPage() {
  if (!FileEvent) return;
  const TVyrEventPageItem* candidate = CandidatePage();
  if (!candidate) {
    Started = false;
    Running = false;
    Page = nullptr;
    // Only Through is forced; RouteThrough keeps its value and is copied back when a page is next
    // applied.
    Through = true;
    return;
  }
  // An unchanged page leaves facing, speed and route index as play has made them, so refreshing
  // repeatedly does no harm.
  if (candidate == Page) return;
  const TVyrEventPageItem* previous = Page;
  Page = candidate;
  Started = false;
  Running = false;
  GraphicName = candidate->GraphicName;
  GraphicIndex = candidate->GraphicIndex;
  const uint8_t direction = static_cast<uint8_t>(std::min<int32_t>(candidate->Direction, 3));
  // An event in mid-step keeps its direction, and so does one whose new page has the same
  // direction and pattern as the old.
  if (Movement == 0 &&
      (!previous || previous->Direction != candidate->Direction || previous->Pattern != candidate->Pattern)) {
    Direction = direction;
    Facing = direction;
  }
  const int32_t animation = std::min<int32_t>(candidate->AnimationType, 5);
  if (animation == 4 || animation == 5) Pose = std::clamp(candidate->Pattern, 0, 3);
  Transparency = candidate->Translucent ? 3 : 0;
  Frequency = std::clamp(candidate->MoveFrequency, 1, 8);
  Layer = static_cast<uint8_t>(std::min<int32_t>(candidate->Layer, 2));
  NoOverlap = candidate->NoOverlap != 0;
  AnimationType = static_cast<uint8_t>(animation);
  Speed = std::clamp(candidate->MoveSpeed, 1, 6);
  FacingLocked = animation == 2 || animation == 3 || animation == 4;
  if (FacingLocked) Facing = direction;
  if (candidate->MoveType == 1) StopLimit = RandomStopLimit(Frequency);
  else if (candidate->MoveType == 6) StopLimit = StopLimits(Frequency) / 2;
  else StopLimit = StopLimits(Frequency);
  // A new page with the same route commands carries on at the present index instead of starting
  // over.
  if (!previous || !previous->MoveRoute.SameCommands(candidate->MoveRoute)) PageRouteIndex = 0;
  Through = RouteThrough;
  // Deferred while the interpreter is inside a step: a parallel script may change its own page.
  Interpreter.RequestClear();
}

void TVyrgEventItem::Start() {
  if (!Active || Started || !Page || Page->Script.Count() <= 1) return;
  Started = true;
  Running = true;
  const int32_t trigger = Page->Trigger;
  if (trigger <= 2 && !FacingLocked && AnimationType != 5) {
    // TurnTowardHero writes Direction, which is borrowed here to work out Facing and then put
    // back, so the event still moves the way it was going.
    const uint8_t direction = Direction;
    TurnTowardHero();
    Facing = static_cast<uint8_t>(std::min<int32_t>(Direction, 3));
    Direction = direction;
  }
}

// Covers events off layer 1, which can share the hero's tile; those on layer 1 are tested against
// the tile ahead in CheckTouchAhead.
void TVyrgEventItem::CheckTouchHere() {
  if (FieldLinks().ForegroundRunning() || !GameParty) return;
  if (GameParty->X == X && GameParty->Y == Y && Layer != 1 && Trigger() == 2 && !GameParty->RouteForced) {
    StopCount = 0;
    Start();
    StartedByKey = false;
  }
}

void TVyrgEventItem::CheckTouchAhead() {
  if (FieldLinks().ForegroundRunning() || !GameParty || !GameMap) return;
  int32_t x = X;
  int32_t y = Y;
  StepAhead(Direction, x, y);
  if (GameParty->X == x && GameParty->Y == y && Layer == 1 && Trigger() == 2) {
    StopCount = 0;
    Start();
    StartedByKey = false;
  }
}

void TVyrgEventItem::DirectionToFacing() {
  if (!Page || Page->AnimationType == 5) return;
  TVyrgCharacter::DirectionToFacing();
}

bool TVyrgEventItem::MoveInDirection(int32_t d) {
  if (Movement > 0) return false;
  const bool started = TVyrgCharacter::MoveInDirection(d);
  // A refused step may mean the hero is in the way, which counts as a touch.
  if (!started) CheckTouchAhead();
  return started;
}

void TVyrgEventItem::UpdateIdle() {
  if (!Page) return;
  RunMoveRoute(MoveRoute, RouteIndex, true);
  if (Page && Page->Trigger == 3) {
    Start();
    StartedByKey = false;
  }
  if (Movement > 0) return;
  CheckTouchHere();
  const TFieldLinks& links = FieldLinks();
  if (!Page || Running || RouteForced || Page->MoveType == 0 || StopCount < StopLimit ||
      (links.ForegroundRunning() && !links.MessageKeepsEventsMoving()))
    return;
  const uint8_t remembered = Direction;
  bool started = false;
  switch (Page->MoveType) {
    case 1: {
      const int32_t r = Random(10);
      if (r >= 8) {
        // On 8 or 9 the event stays put and its next wait is cut by a random amount: a limit of
        // 100 and a draw of 40 leave 60 to count.
        StopCount = Random(StopLimit);
        return;
      }
      if (r <= 1) TurnLeft();
      else if (r <= 3) TurnRight();
      else if (r == 4) TurnAround();
      started = MoveInDirection(Direction);
      break;
    }
    case 2: case 3: {
      if (Page->MoveType == 2 && Direction != 0 && Direction != 2) Direction = 2;
      if (Page->MoveType == 3 && Direction != 1 && Direction != 3) Direction = 1;
      started = MoveInDirection(Direction);
      // A blocked pacer keeps trying the same way until 20 past the base limit, and only then
      // turns back.
      if (!started && StopCount >= StopLimits(Frequency) + 20) {
        TurnAround();
        started = MoveInDirection(Direction);
      }
      break;
    }
    case 4: case 5: {
      if (IsOnScreen()) {
        const int32_t r = Random(10);
        // One draw in ten faces at random, a 1 keeps the present direction, and the other eight
        // turn toward or away from the hero.
        if (r == 0) FaceRandomDirection();
        else if (r >= 2 && Page->MoveType == 4) TurnTowardHero();
        else if (r >= 2) TurnAwayFromHero();
      } else {
        FaceRandomDirection();
      }
      started = MoveInDirection(Direction);
      break;
    }
    case 6:
      // The route keeps its own index, so the retry handling below is passed over.
      RunMoveRoute(Page->MoveRoute, PageRouteIndex, false);
      return;
    default:
      return;
  }
  if (!started) {
    // A blocked event keeps its StopCount and so tries again on later updates, with the turn
    // undone each time. With a base limit of 100 this lasts until 160; then, or once the attempt
    // has started the event, the count begins again at 0 and the new facing stays.
    if (!Started && StopCount < StopLimits(Frequency) + 60) {
      Direction = remembered;
      if (!FacingLocked) Facing = static_cast<uint8_t>(std::min<int32_t>(remembered, 3));
    } else {
      StopCount = 0;
    }
  } else {
    StopLimit = Page->MoveType == 1 ? RandomStopLimit(Frequency) : StopLimits(Frequency);
  }
}

void TVyrgEventItem::Update() {
  // Updated first: a walker updated by another's passability test does not run its parallel
  // script a second time this frame.
  if (!Active || !Page || Updated) return;
  if (Page->Trigger == 4) {
    if (!Interpreter.IsRunning()) Interpreter.StartScript(ID, Page->Script);
    Interpreter.RunParallel();
    // The script may have left the event without a page, and then the walker must not move on this
    // frame.
    if (!Page) return;
  }
  TVyrgCharacter::Update();
}

void TVyrgEventItem::Draw(const TVyrgDrawContext& context) {
  if (Page) TVyrgCharacter::Draw(context);
}

TVyrgEvent::TVyrgEvent() : TCatalogOf(TextId::InvalidEvent) { ItemClass = MapClasses().Event; }

void TVyrgEvent::LoadFromStream(TReadStream& stream) {
  // Saved events are read only if the hero's saved counter matches the loaded map's, so both hero
  // and map must be loaded before this.
  if (!GameParty || !LoadedMap || GameParty->MapSaveCount != LoadedMap->SaveCount) return;
  TCatalog::LoadFromStream(stream);
}

void TVyrgEvent::RefreshPages() {
  for (int i = 0; i < Count(); ++i) GetItem(i)->RefreshPage();
}

}  // namespace golvin
