// Properties every record class must have, checked over every class of both editions at once.
// A new record class is one line in kRecordClasses.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "data/chunk_json.h"
#include "data/vyr_animation.h"
#include "data/vyr_animation2.h"
#include "data/vyr_attrib.h"
#include "data/vyr_battle.h"
#include "data/vyr_cba_data.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_common_event.h"
#include "data/vyr_event.h"
#include "data/vyr_ground.h"
#include "data/vyr_item.h"
#include "data/vyr_job.h"
#include "data/vyr_map_tree.h"
#include "data/vyr_mon_group.h"
#include "data/vyr_monster.h"
#include "data/vyr_move_route.h"
#include "data/vyr_music.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_status.h"
#include "data/vyr_switch.h"
#include "data/vyr_system.h"
#include "data/vyr_test_player.h"
#include "data/vyr_variable.h"
#include "data/vyr_vocabulary.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_player.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_system.h"
#include "tests/support/record_bytes.h"

namespace golvin {
namespace {

// One row of the table the tests run over. Editions is a bit mask tested against Edition::Bit().
// The last two members have defaults, so rows that need neither can leave them out.
struct TRecordClass {
  const char* Name;
  uint8_t Editions;
  std::unique_ptr<TCatalogBaseItem> (*Make)();
  // Optional: makes randomly filled fields consistent where the class needs it.
  void (*Prepare)(TCatalogBaseItem&) = nullptr;
  // Optional: a chunk that SaveToStream raises before writing (a save counter).
  int WriteCounter = 0;
};

// Hides the concrete class behind one function signature, so that records of unrelated types fit
// in a single table.
template <class T>
std::unique_ptr<TCatalogBaseItem> Make() {
  return std::make_unique<T>();
}

// The name is made from the class itself, so the two can't drift apart. Prepare stays null and
// WriteCounter 0; a class that needs either has its row written out in full.
#define GOLVIN_RECORD(Class, editions) {#Class, editions, &Make<Class>}

// Counts that agree with their blocks (a load bounds them by the blocks), and no picture names:
// a load looks the pictures up.
void PrepareGameSystem(TCatalogBaseItem& record) {
  auto& s = static_cast<TVyrgSystem&>(record);
  s.SwitchCount = static_cast<int32_t>(s.Switches.Size());
  // A variable takes four bytes, a switch one: 12 bytes of variables mean a count of 3.
  s.VariableCount = static_cast<int32_t>(s.Variables.Size() / 4);
  s.SystemGraphicName.clear();
  s.FaceName.clear();
}

// No picture name: a load looks the picture up.
void PreparePicture(TCatalogBaseItem& record) { static_cast<TVyrgPictureItem&>(record).FileName.clear(); }
// Counts that agree with their blocks, and level and experience in their ranges (a load keeps them
// so).
void PrepareGameActor(TCatalogBaseItem& record) {
  // A skill entry is two bytes, so an odd last byte is cut off first: 7 bytes become 6, and the
  // count 3. The state turns work the same way.
  auto& a = static_cast<TVyrgPlayerItem&>(record);
  a.Skills.Resize(a.Skills.Size() / 2 * 2);
  a.SkillCount = static_cast<int32_t>(a.Skills.Size() / 2);
  a.StateTurns.Resize(a.StateTurns.Size() / 2 * 2);
  a.StateCount = static_cast<int32_t>(a.StateTurns.Size() / 2);
  // The cast to unsigned keeps the remainder from being negative. A filled level of -1 becomes
  // 4294967295, whose remainder by 99 is 3, giving level 4; signed arithmetic would give 0, below
  // the range 1 to 99.
  a.Level = 1 + static_cast<int32_t>(static_cast<uint32_t>(a.Level) % 99);
  a.Exp = static_cast<int32_t>(static_cast<uint32_t>(a.Exp) % 10000000);
}

// At most four members and three inventory blocks of one length.
void PrepareGameParty(TCatalogBaseItem& record) {
  auto& p = static_cast<TVyrgPartyInfo&>(record);
  p.MemberIds.Resize(std::min<size_t>(p.MemberIds.Size() / 2, 4) * 2);
  p.MemberCount = static_cast<int32_t>(p.MemberIds.Size() / 2);
  // Ids take two bytes each, counts and uses one. With 10, 3 and 4 bytes there are 5, 3 and 4
  // entries, so all three blocks are cut to 3 entries and the ids keep 6 bytes.
  const size_t items = std::min({p.ItemIds.Size() / 2, p.ItemCounts.Size(), p.ItemUses.Size()});
  p.ItemIds.Resize(items * 2);
  p.ItemCounts.Resize(items);
  p.ItemUses.Resize(items);
  p.ItemCount = static_cast<int32_t>(items);
}

// A Prepare function casts its argument without a check, so it must stand in the row of the class
// it was written for.
const TRecordClass kRecordClasses[] = {
    GOLVIN_RECORD(TVyrMusic, kBothEditions),
    GOLVIN_RECORD(TVyrSound, kBothEditions),
    GOLVIN_RECORD(TVyrTestPlayerItem, kBothEditions),
    {"TVyrSystem", kBothEditions, &Make<TVyrSystem>, nullptr, 91},
    GOLVIN_RECORD(TVyrVocabulary, kBothEditions),
    GOLVIN_RECORD(TVyrSwitchItem, kBothEditions),
    GOLVIN_RECORD(TVyrVariableItem, kBothEditions),
    GOLVIN_RECORD(TVyrMoveRoute, kBothEditions),
    GOLVIN_RECORD(TVyrEventCondition, kBothEditions),
    GOLVIN_RECORD(TVyrEventPageItem, kBothEditions),
    GOLVIN_RECORD(TVyrEventItem, kBothEditions),
    GOLVIN_RECORD(TVyrCommonEventItem, kBothEditions),
    GOLVIN_RECORD(TVyrMonGroupMonsterItem, kBothEditions),
    GOLVIN_RECORD(TVyrBattleEventTrigger, kBothEditions),
    GOLVIN_RECORD(TVyrBattleEventPageItem, kBothEditions),
    GOLVIN_RECORD(TVyrMonGroupItem, kBothEditions),
    GOLVIN_RECORD(TVyrGroundItem, kBothEditions),
    GOLVIN_RECORD(TVyrAttribItem, kBothEditions),
    GOLVIN_RECORD(TVyrStatusItem, kBothEditions),
    GOLVIN_RECORD(TVyrAnimationTimingItem, kBothEditions),
    GOLVIN_RECORD(TVyrAnimationCellItem, kBothEditions),
    GOLVIN_RECORD(TVyrAnimationPatternItem, kBothEditions),
    GOLVIN_RECORD(TVyrAnimationItem, kBothEditions),
    GOLVIN_RECORD(TVyrChipSetItem, kBothEditions),
    GOLVIN_RECORD(TVyrItemItem, kBothEditions),
    GOLVIN_RECORD(TVyrBattleCMDItem, kNewerOnly),
    GOLVIN_RECORD(TVyrBattle, kNewerOnly),
    GOLVIN_RECORD(TVyrSkillItem, kBothEditions),
    GOLVIN_RECORD(TVyrJobLearningItem, kNewerOnly),
    GOLVIN_RECORD(TVyrJobItem, kNewerOnly),
    GOLVIN_RECORD(TVyrMonsterActItem, kBothEditions),
    GOLVIN_RECORD(TVyrMonsterItem, kBothEditions),
    GOLVIN_RECORD(TVyrBattleMyCharacterItem, kNewerOnly),
    GOLVIN_RECORD(TVyrCBAWeaponItem, kNewerOnly),
    GOLVIN_RECORD(TVyrAnimation2Item, kNewerOnly),
    GOLVIN_RECORD(TVyrCBADataItem, kNewerOnly),
    GOLVIN_RECORD(TVyrPlayerLearningItem, kBothEditions),
    GOLVIN_RECORD(TVyrPlayerItem, kBothEditions),
    GOLVIN_RECORD(TVyrEncountItem, kBothEditions),
    GOLVIN_RECORD(TVyrMapTreeItem, kBothEditions),
    GOLVIN_RECORD(TVyrMapStartPosition, kBothEditions),
    {"TVyrgSystem", kBothEditions, &Make<TVyrgSystem>, &PrepareGameSystem},
    GOLVIN_RECORD(TVyrgScreen, kBothEditions),
    {"TVyrgPictureItem", kBothEditions, &Make<TVyrgPictureItem>, &PreparePicture},
    {"TVyrgPlayerItem", kBothEditions, &Make<TVyrgPlayerItem>, &PrepareGameActor},
    {"TVyrgPartyInfo", kBothEditions, &Make<TVyrgPartyInfo>, &PrepareGameParty},
};

// Runs check for every class in every edition that has it.
template <class F>
void ForEveryClass(F check) {
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    // Makes the edition the active one while the checks run. They, and TFiller::Fill, pick their
    // chunks by ActiveEdition(), so they must be called inside this scope.
    TEditionScope scope(*edition);
    for (const TRecordClass& c : kRecordClasses) {
      if (!(c.Editions & edition->Bit())) continue;
      // The same assertions run for every class, so a failure can be told apart only by this
      // trace.
      SCOPED_TRACE(std::string(c.Name) + (edition->IsOlder() ? " (older)" : " (newer)"));
      check(c);
    }
  }
}

// Gives all classes one way to be compared, and a mismatch shows the differing fields as text.
std::string Dump(TCatalogBaseItem& record) {
  std::string out;
  AppendRecordJson(record, out);
  return out;
}

using test::Write;

using test::Read;

// The ids of a chunk list, read without the library's reader.
std::vector<int> ChunkIds(const std::string& bytes) {
  // Walks id, length and payload until an id of 0. For the bytes 01 02 AA BB 00 it notes id 1,
  // jumps from offset 2 to 4, reads the 0 and stops at 5, the full size.
  std::vector<int> ids;
  size_t at = 0;
  const auto varint = [&] { return test::VarIntAt(bytes, at); };
  for (;;) {
    const uint32_t id = varint();
    if (id == 0) break;
    // The right side is evaluated first, so at has already moved past the length itself when the
    // payload size is added. Splitting this up must keep that order.
    at += varint();
    ids.push_back(static_cast<int>(id));
  }
  EXPECT_EQ(at, bytes.size());
  return ids;
}

// Fills a record with values that depend only on the seed, so a failing case can be repeated.
// Plain remainders are used since the standard distributions may give other numbers with another
// library.
class TFiller {
 public:
  explicit TFiller(uint32_t seed) : FRandom(seed) {}

  // Gives 0 to n - 1. n must be above 0, or the remainder divides by zero.
  int32_t Below(int32_t n) { return static_cast<int32_t>(FRandom() % static_cast<uint32_t>(n)); }

  int32_t IntValue(Storage s) {
    switch (s) {
      case Storage::I32: {
        // Small values mostly (counts size blocks); some that need five bytes.
        const int32_t pick = Below(10);
        if (pick == 0) return -1;
        if (pick == 1) return INT32_MIN;
        return Below(6001) - 3000;
      }
      case Storage::I16: return Below(65536) - 32768;
      case Storage::U16: return Below(65536);
      case Storage::I8: return Below(256) - 128;
      case Storage::Bool: return Below(2);
      default: return Below(256);
    }
  }

  // Any byte may occur, including zero, so text that is cut at a terminator shows up as a
  // difference.
  std::string Bytes(size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(Below(256));
    return s;
  }

  // Works in two passes, because blocks with a SizeHook take their length from other fields of the
  // record. Nested records and lists are filled down to depth 3; below that, records stay as they
  // were made and lists are emptied, which ends the recursion for types that contain themselves.
  void Fill(TCatalogBaseItem& record, int depth) {
    const auto view = record.ChunkTable().For(ActiveEdition());
    for (const TChunkDef* def : view) {
      if (def->ReadHook) def->ReadHook(record);
      void* field = def->Field(record);
      switch (def->Kind) {
        case ChunkKind::Int:
        case ChunkKind::Bool:
          StoreInt(field, def->Type, static_cast<uint32_t>(IntValue(def->Type)));
          break;
        // Sixty-fourths are exact in binary but a third is not, so the low bits of the number are
        // in use and any loss of precision on the way is seen.
        case ChunkKind::Double:
          *static_cast<double*>(field) = (Below(2000001) - 1000000) / 64.0 + 1.0 / 3.0;
          break;
        case ChunkKind::String:
          *static_cast<std::string*>(field) = Bytes(static_cast<size_t>(Below(9)));
          break;
        case ChunkKind::FixedBlock:
          // A block sized by its record is left to the class's Prepare.
          if (!def->SizeHook) {
            const std::string b = Bytes(static_cast<size_t>(def->Size));
            std::memcpy(field, b.data(), b.size());
          }
          break;
        case ChunkKind::DynamicBlock:
          if (!def->SizeHook) {
            // The length is a whole number of elements: at width 2 it is 0, 2, 4, 6, 8 or 10
            // bytes.
            const int width = StorageWidth(def->Type);
            const std::string b = Bytes(static_cast<size_t>(Below(6) * width));
            static_cast<TDynBlock*>(field)->Bytes.assign(b.begin(), b.end());
          }
          break;
        case ChunkKind::Record:
          if (depth < 3) Fill(*static_cast<TCatalogBaseItem*>(field), depth + 1);
          break;
        case ChunkKind::List: {
          auto& catalog = *static_cast<TCatalog*>(field);
          // Entries the record was made with are dropped first. Up to two are then added, with ids
          // from 1 to 40.
          catalog.Clear();
          if (depth < 3)
            for (int n = Below(3); n > 0; --n) Fill(catalog.FindOrCreate(1 + Below(40)), depth + 1);
          break;
        }
        case ChunkKind::None:
          break;
      }
    }
    // Blocks written with a declared size get exactly that many bytes, once the counts are set.
    for (const TChunkDef* def : view) {
      if (def->Kind != ChunkKind::DynamicBlock || !def->SizeHook) continue;
      // A filled count can be negative, for example -1. Without the lower bound of 0 the cast to
      // size_t would ask for an enormous string.
      const std::string b = Bytes(static_cast<size_t>(std::max(def->SizeHook(record), 0)));
      static_cast<TDynBlock*>(def->Field(record))->Bytes.assign(b.begin(), b.end());
    }
  }

 private:
  // One sequence feeds the whole record, so a chunk added to a table also changes the values of
  // the fields filled after it.
  std::mt19937 FRandom;
};

TEST(RecordClasses, IdsAreUniqueAndAscending) {
  ForEveryClass([](const TRecordClass& c) {
    auto record = c.Make();
    int previous = 0;
    for (const TChunkDef* def : record->ChunkTable().For(ActiveEdition())) {
      // Starting from 0, this one comparison proves that ids are positive, unique and ascending.
      // Id 0 must stay free because it ends a chunk list.
      EXPECT_GT(def->Id, previous);
      EXPECT_LE(def->Id, 999);
      EXPECT_NE(def->Kind, ChunkKind::None);
      previous = def->Id;
    }
  });
}

TEST(RecordClasses, TheZeroByteReadsAsClear) {
  ForEveryClass([](const TRecordClass& c) {
    auto fresh = c.Make();
    auto record = c.Make();
    TFiller filler(7);
    filler.Fill(*record, 0);
    if (c.Prepare) c.Prepare(*record);
    // Fields that Clear leaves alone take the fresh record's values.
    for (const TChunkDef* def : record->ChunkTable().For(ActiveEdition()))
      if (def->KeepOnClear)
        StoreInt(def->Field(*record), def->Type,
                 static_cast<uint32_t>(LoadStoredInt(def->Field(*fresh), def->Type)));
    // A single zero byte is a chunk list with nothing in it. The record was filled beforehand, so
    // a field that reading fails to reset keeps its random value and shows in the dump.
    Read(*record, std::string(1, '\0'));
    EXPECT_EQ(Dump(*record), Dump(*fresh));
  });
}

TEST(RecordClasses, ClearedRecordWritesTheAlwaysWrittenAndTheChangedChunks) {
  ForEveryClass([](const TRecordClass& c) {
    auto record = c.Make();
    // The expected ids are worked out before Write runs, since writing can itself change the
    // record's save counter.
    std::vector<int> expected;
    for (const TChunkDef* def : record->ChunkTable().For(ActiveEdition())) {
      if (def->OmitHook && def->OmitHook(*record)) continue;
      // The values Clear left (the table's initial values, or what AfterClear made of them).
      void* field = def->Field(*record);
      bool written = true;
      switch (def->Kind) {
        case ChunkKind::Int: written = LoadStoredInt(field, def->Type) != def->IntDefault; break;
        case ChunkKind::Bool:
          // Both sides are cut to one byte, so a default of -1 and a stored 255 count as equal.
          written = static_cast<uint8_t>(LoadStoredInt(field, def->Type)) !=
                    static_cast<uint8_t>(def->IntDefault);
          break;
        case ChunkKind::Double: written = *static_cast<double*>(field) != def->DoubleDefault; break;
        case ChunkKind::String:
          written = !(def->OmitIfEmpty && static_cast<std::string*>(field)->empty());
          break;
        default: break;  // blocks, records and lists are always written
      }
      // A WriteCounter of 0 matches no chunk, as ids start at 1.
      if (written || def->Id == c.WriteCounter) expected.push_back(def->Id);
    }
    // Compares the order as well as the set: chunks must be written in the order of the table.
    EXPECT_EQ(ChunkIds(Write(*record)), expected);
  });
}

TEST(RecordClasses, RandomValuesRoundTrip) {
  ForEveryClass([](const TRecordClass& c) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(seed);
      auto record = c.Make();
      TFiller filler(seed);
      filler.Fill(*record, 0);
      // Comes after Fill, which would overwrite the counts, and before Write, so that the bytes
      // already agree with what a load accepts.
      if (c.Prepare) c.Prepare(*record);
      const std::string bytes = Write(*record);
      // Chunks left out because they hold their default are not in the bytes, so they must come
      // back from the new record's own initial values.
      auto back = c.Make();
      Read(*back, bytes);
      EXPECT_EQ(Dump(*back), Dump(*record));
    }
  });
}

TEST(RecordClasses, UnknownChunksAreSkipped) {
  ForEveryClass([](const TRecordClass& c) {
    auto record = c.Make();
    TFiller filler(11);
    filler.Fill(*record, 0);
    if (c.Prepare) c.Prepare(*record);
    const std::string bytes = Write(*record);
    // The smallest id the class does not know.
    const auto view = record->ChunkTable().For(ActiveEdition());
    int unknown = 1;
    while (std::any_of(view.begin(), view.end(), [&](const TChunkDef* d) { return d->Id == unknown; }))
      ++unknown;
    // Below 128 the id fits in one byte, as the chunk built next needs. A failure here leaves only
    // this class's check; the loop goes on with the next one.
    ASSERT_LT(unknown, 128);
    // Id, length 3 and three payload bytes. The payload ends in a zero, so a reader that doesn't
    // skip by the length could take it for the end of the list.
    const std::string chunk = {static_cast<char>(unknown), 3, '\x81', '\x80', '\0'};
    auto first = c.Make();
    Read(*first, chunk + bytes);
    auto last = c.Make();
    // The final zero byte is taken off, the unknown chunk added and the end mark put back. Its id
    // is then usually out of ascending order, which the reader must accept too.
    Read(*last, bytes.substr(0, bytes.size() - 1) + chunk + std::string(1, '\0'));
    const std::string expected = Dump(*record);
    EXPECT_EQ(Dump(*first), expected);
    EXPECT_EQ(Dump(*last), expected);
  });
}

}  // namespace
}  // namespace golvin
