// The interpreter on arbitrary bytes. The first byte chooses: even, the rest is a saved
// interpreter (its chunk list) that loads or raises the read error; odd, the rest drives a random
// balanced script (branches of every kind, loops, breaks, labels, choices, waits, key input,
// calls). Either is then run on all three runners for some frames; nothing may crash, and no run
// call may take more than its 10000 steps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "data/event_codes.h"
#include "data/game_folder.h"
#include "data/vyr_common_event.h"
#include "data/vyr_data_base.h"
#include "data/vyr_map.h"
#include "game/game_state.h"
#include "game/script_trace.h"
#include "game/vyrg_base_scripter.h"
#include "platform/exceptions.h"

namespace {

using namespace golvin;

class TBytes {
 public:
  TBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t Small() { return Next() % 8; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Lines with balanced indents: each opener's block is closed as the editor closes it.
class TScriptMaker {
 public:
  explicit TScriptMaker(TBytes& bytes) : bytes_(bytes) {}

  std::vector<TScriptLine> Make() {
    Block(0, 0);
    lines_.emplace_back(cmd::kEndOfList, 0);
    return lines_;
  }

 private:
  void Add(int32_t code, int32_t indent, std::vector<int32_t> params = {}) {
    lines_.emplace_back(code, indent, "", std::move(params));
  }
  void Block(int32_t indent, int32_t depth) {
    const int32_t count = 1 + bytes_.Next() % 6;
    for (int32_t i = 0; i < count && !bytes_.AtEnd() && lines_.size() < 400; ++i) Statement(indent, depth);
  }
  void Statement(int32_t indent, int32_t depth) {
    const uint8_t kind = bytes_.Next() % 15;
    TBytes& b = bytes_;
    if (depth > 6 && kind < 4) return Add(cmd::kLabel, indent, {b.Small()});
    switch (kind) {
      case 0: {  // a branch with or without its else
        Add(cmd::kBranch, indent, {b.Next() % 12, b.Small(), b.Small(), b.Small(), b.Next() % 7});
        Block(indent + 1, depth + 1);
        Add(cmd::kBlockEnd, indent + 1);
        if (b.Next() & 1) {
          Add(cmd::kElse, indent);
          Block(indent + 1, depth + 1);
          Add(cmd::kBlockEnd, indent + 1);
        }
        return Add(cmd::kBranchEnd, indent);
      }
      case 1:
        Add(cmd::kLoop, indent);
        Block(indent + 1, depth + 1);
        Add(cmd::kBlockEnd, indent + 1);
        return Add(cmd::kLoopEnd, indent);
      case 2: {  // choices after a message
        Add(cmd::kMessage, indent);
        Add(cmd::kChoices, indent, {b.Next() % 6});
        const int32_t cases = 1 + b.Next() % 5;
        for (int32_t c = 0; c < cases; ++c) {
          Add(cmd::kChoiceCase, indent, {c});
          Block(indent + 1, depth + 1);
          Add(cmd::kBlockEnd, indent + 1);
        }
        return Add(cmd::kChoicesEnd, indent);
      }
      case 3: {  // battle, shop or inn cases, written into by nobody here
        Add(cmd::kInn, indent, {0, 10});
        Add(cmd::kInnStay, indent);
        Block(indent + 1, depth + 1);
        Add(cmd::kBlockEnd, indent + 1);
        Add(cmd::kInnLeave, indent);
        Add(cmd::kBlockEnd, indent + 1);
        return Add(cmd::kInnEnd, indent);
      }
      case 4: return Add(cmd::kBreakLoop, indent);
      case 5: return Add(cmd::kLabel, indent, {b.Small()});
      case 6: return Add(cmd::kJumpToLabel, indent, {b.Small()});
      case 7: return Add(cmd::kWait, indent, {b.Small(), b.Next() % 2});
      case 8: {
        std::vector<int32_t> params(b.Next() % 15);
        for (auto& p : params) p = b.Small();
        return Add(cmd::kKeyInput, indent, std::move(params));
      }
      case 9: return Add(cmd::kCallCommonEvent, indent, {1 + b.Next() % 3});
      case 10: return Add(cmd::kCallEvent, indent, {b.Next() % 3, b.Small(), b.Small()});
      case 11: return Add(cmd::kEndEvent, indent);
      case 12: return Add(cmd::kNumberInput, indent, {b.Small(), b.Small()});
      case 13: return GameCommand(indent);
      default: return Add(cmd::kWaitForMoves, indent);
    }
  }

  // A command of the game-state groups with random parameters: small, negative, huge or missing.
  void GameCommand(int32_t indent) {
    static constexpr int32_t kCodes[] = {
        cmd::kSwitches, cmd::kVariables, cmd::kTimer, cmd::kChangeGold, cmd::kItems, cmd::kParty, cmd::kExp, cmd::kLevel,
        cmd::kParameters, cmd::kSkills, cmd::kEquipment, cmd::kHP, cmd::kSP, cmd::kCondition,
        cmd::kFullRecovery, cmd::kDamage, cmd::kChangeClass, cmd::kChangeBattleCommands, cmd::kActorName,
        cmd::kActorTitle, cmd::kWalkGraphic, cmd::kFaceGraphic, cmd::kVehicleGraphic, cmd::kSystemMusic,
        cmd::kSystemSound, cmd::kSystemGraphic, cmd::kTransition, cmd::kMemorizePlace,
        cmd::kTeleport, cmd::kTeleportToMemorized, cmd::kRideVehicle, cmd::kVehiclePlace, cmd::kEventPlace, cmd::kSwapEvents,
        cmd::kGetTerrainID, cmd::kGetEventID, cmd::kEraseScreen, cmd::kShowScreen, cmd::kTint, cmd::kFlash,
        cmd::kShake, cmd::kPanScreen, cmd::kWeather, cmd::kShowPicture, cmd::kMovePicture,
        cmd::kErasePicture, cmd::kMapAnimation, cmd::kPartyTransparency, cmd::kFlashCharacter,
        cmd::kMoveRoute, cmd::kStopMoves, cmd::kPlayMusic, cmd::kFadeOutMusic, cmd::kMemorizeMusic,
        cmd::kPlayMemorizedMusic, cmd::kPlaySound, cmd::kChangeTileset, cmd::kChangePanorama,
        cmd::kEncounterRate, cmd::kSubstituteTile, cmd::kTeleportTarget, cmd::kAllowTeleport,
        cmd::kEscapeTarget, cmd::kAllowEscape, cmd::kOpenSave, cmd::kAllowSave, cmd::kOpenMenu,
        cmd::kAllowMenu};
    TBytes& b = bytes_;
    const int32_t code = kCodes[b.Next() % std::size(kCodes)];
    std::vector<int32_t> params(b.Next() % 20);
    for (auto& p : params) {
      const uint8_t v = b.Next();
      switch (v % 4) {
        case 0: p = v >> 2 & 7; break;
        case 1: p = -static_cast<int32_t>(b.Next()) * 1000003; break;
        case 2: p = INT32_MAX - b.Small(); break;
        default: p = 10000 + b.Small(); break;
      }
    }
    // A switch or variable range is cut to the cap (a unit test shows it); here it stays short so that a
    // run of thousands of lines stays fast.
    if ((code == cmd::kSwitches || code == cmd::kVariables) && params.size() > 2) params[2] = params[1] + b.Small();
    Add(code, indent, std::move(params));
  }

  TBytes& bytes_;
  std::vector<TScriptLine> lines_;
};

// Counts the lines one run call takes.
class TStepCount : public TScriptTrace {
 public:
  void Line(const TVyrgBaseScripter&, const TVyrgScriptData&, int32_t, const TVyrEventScriptLine&) override {
    ++Lines;
  }
  int64_t Lines = 0;
};

template <class Run>
void RunFrames(TStepCount& count, Run run) {
  for (int frame = 0; frame < 8; ++frame) {
    count.Lines = 0;
    try {
      run();
    } catch (const Exception&) {
      return;  // a missing record or the call limit: the program's error, not a fault
    }
    // Inline choices and number input add one traced line to a message step.
    if (count.Lines > 2 * kMaxPassesPerRun) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  TStepCount count;
  SetScriptTraceSink(&count);
  // An empty database and a fresh game state for the commands that change it.
  TVyrDataBase database;
  LoadedDataBase = &database;
  // The map object the main form makes; a transfer finds no map file in a folder that is not there
  // and raises the player's error.
  TVyrMap map;
  LoadedMap = &map;
  const std::string oldFolder = GameFolder;
  GameFolder = "/nonexistent-golvin-fuzz/";
  CreateGameState();
  TVyrCommonEvent commonEvents;
  TVyrCommonEvent* oldEvents = DbCommonEvents;
  DbCommonEvents = &commonEvents;
  TVyrgScripter foreground;
  TVyrgRegularScripter parallel;
  TVyrgBattleScripter battle;
  TBytes bytes(data + 1, size - 1);
  if ((data[0] & 1) == 0) {
    const std::string saved(reinterpret_cast<const char*>(data + 1), size - 1);
    for (TVyrgBaseScripter* s : {static_cast<TVyrgBaseScripter*>(&foreground),
                                 static_cast<TVyrgBaseScripter*>(&parallel),
                                 static_cast<TVyrgBaseScripter*>(&battle)}) {
      TReadStream in(saved);
      try {
        s->LoadFromStream(in);
      } catch (const Exception&) {
        s->Clear();
      }
    }
  } else {
    TVyrEventScriptList script;
    AppendScriptLines(script, TScriptMaker(bytes).Make());
    for (int32_t id = 1; id <= 3; ++id) commonEvents.FindOrCreate(id).Script.Assign(script);
    foreground.StartScript(0, script);
    parallel.StartScript(0, script);
    battle.StartScript(0, script);
  }
  RunFrames(count, [&] { foreground.RunForeground(); });
  RunFrames(count, [&] { parallel.RunParallel(); });
  RunFrames(count, [&] { battle.RunBattle(); });
  DbCommonEvents = oldEvents;
  FreeGameState();
  GameFolder = oldFolder;
  LoadedMap = nullptr;
  LoadedDataBase = nullptr;
  SetScriptTraceSink(nullptr);
  return 0;
}
