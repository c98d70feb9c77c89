#include "data/vyr_data_base.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/file_name_resolver.h"
#include "data/game_folder.h"
#include "data/vyr_animation.h"
#include "data/vyr_animation2.h"
#include "data/vyr_attrib.h"
#include "data/vyr_battle.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_common_event.h"
#include "data/vyr_ground.h"
#include "data/vyr_item.h"
#include "data/vyr_job.h"
#include "data/vyr_mon_group.h"
#include "data/vyr_monster.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_status.h"
#include "data/vyr_switch.h"
#include "data/vyr_system.h"
#include "data/vyr_variable.h"
#include "data/vyr_vocabulary.h"

namespace golvin {

TVyrDataBase* LoadedDataBase = nullptr;

#define GOLVIN_SECTION(Class, Global, id, editions) Section<Class, &Global>(id, editions, #Global)

namespace {

// The sections in the order they are created and freed. A section whose line is not here yet is
// skipped by its length when read. Add a section with one line, in this order:
//   DbPlayers 11, DbSkills 12, DbItems 13, DbMonsters 14, DbMonGroups 15, DbGrounds 16,
//   DbAttribs 17, DbStatuses 18, DbAnimations 19, DbChipSets 20, DbVocabulary 21, DbSystem 22,
//   DbSwitches 23, DbVariables 24, DbCommonEvents 25, DbJobs 30 (newer only),
//   DbAnimations2 32 (newer only), DbBattle 29 (newer only).
const TSectionDef kSections[] = {
    GOLVIN_SECTION(TVyrPlayer, DbPlayers, 11, kBothEditions),
    GOLVIN_SECTION(TVyrSkill, DbSkills, 12, kBothEditions),
    GOLVIN_SECTION(TVyrItem, DbItems, 13, kBothEditions),
    GOLVIN_SECTION(TVyrMonster, DbMonsters, 14, kBothEditions),
    GOLVIN_SECTION(TVyrMonGroup, DbMonGroups, 15, kBothEditions),
    GOLVIN_SECTION(TVyrGround, DbGrounds, 16, kBothEditions),
    GOLVIN_SECTION(TVyrAttrib, DbAttribs, 17, kBothEditions),
    GOLVIN_SECTION(TVyrStatus, DbStatuses, 18, kBothEditions),
    GOLVIN_SECTION(TVyrAnimation, DbAnimations, 19, kBothEditions),
    GOLVIN_SECTION(TVyrChipSet, DbChipSets, 20, kBothEditions),
    GOLVIN_SECTION(TVyrVocabulary, DbVocabulary, 21, kBothEditions),
    GOLVIN_SECTION(TVyrSystem, DbSystem, 22, kBothEditions),
    GOLVIN_SECTION(TVyrSwitch, DbSwitches, 23, kBothEditions),
    GOLVIN_SECTION(TVyrVariable, DbVariables, 24, kBothEditions),
    GOLVIN_SECTION(TVyrCommonEvent, DbCommonEvents, 25, kBothEditions),
    GOLVIN_SECTION(TVyrJob, DbJobs, 30, kNewerOnly),
    GOLVIN_SECTION(TVyrAnimation2, DbAnimations2, 32, kNewerOnly),
    GOLVIN_SECTION(TVyrBattle, DbBattle, 29, kNewerOnly),
};

// The file's modification time folded into 32 bits: it changes when the file changes.
int32_t FileAge(const std::string& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return 0;
  const uint64_t ticks = static_cast<uint64_t>(time.time_since_epoch().count());
  return static_cast<int32_t>(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

}  // namespace

std::span<const TSectionDef> TVyrDataBase::SectionTable() { return kSections; }

TVyrDataBase::TVyrDataBase() {
  const uint8_t bit = ActiveEdition().Bit();
  for (const TSectionDef& def : kSections) {
    if (!(def.Editions & bit)) continue;
    void* object = def.Create();
    FSections.push_back({&def, object, def.Exchange(object)});
  }
  Reset();
}

TVyrDataBase::~TVyrDataBase() {
  for (const TSection& section : FSections) {
    section.Def->Exchange(section.Previous);
    section.Def->Destroy(section.Object);
  }
}

void TVyrDataBase::Reset() {
  for (const TSection& section : FSections) {
    if (TCatalog* catalog = section.Catalog()) ResetCatalog(*catalog, 1);
    else section.Record()->Clear();
  }
  CachedSize = 0;
  CachedAge = 0;
}

const TVyrDataBase::TSection* TVyrDataBase::FindSection(int id) const {
  for (const TSection& section : FSections)
    if (section.Def->Id == id) return &section;
  return nullptr;
}

void TVyrDataBase::SaveToStream(TWriteStream& stream, std::span<const int> without,
                                const std::string& signature) const {
  std::vector<const TSection*> sections;
  for (const auto& section : FSections)
    if (std::find(without.begin(), without.end(), section.Def->Id) == without.end())
      sections.push_back(&section);
  std::sort(sections.begin(), sections.end(),
            [](const TSection* a, const TSection* b) { return a->Def->Id < b->Def->Id; });
  WriteString(stream, signature);
  for (const TSection* section : sections) {
    TWriteStream payload;
    if (TCatalog* catalog = section->Catalog()) {
      catalog->SaveToStream(payload);
    } else {
      section->Record()->SaveToStream(payload);
    }
    WriteVarInt(stream, static_cast<uint32_t>(section->Def->Id));
    WriteString(stream, payload.Bytes());
  }
}

void TVyrDataBase::LoadFromStream(TReadStream& stream) {
  CheckSignature(stream, kDataBaseSignature);
  while (!stream.AtEnd()) {
    const uint32_t id = ReadVarInt(stream);
    const uint32_t length = ReadVarInt(stream);
    const size_t end = stream.Position() + length;
    // Ids that are no section of this edition are skipped.
    if (const TSection* section = FindSection(static_cast<int>(id))) {
      if (TCatalog* catalog = section->Catalog()) catalog->LoadFromStream(stream);
      else section->Record()->LoadFromStream(stream);
    }
    // Also realigns after a section that read more or less than its length; a length beyond the
    // end of the file is the read error.
    stream.Seek(end);
  }
}

void TVyrDataBase::Load() { LoadFromFile(GameFolder + kDataBaseFileName); }

void TVyrDataBase::LoadFromFile(const std::string& name) {
  // Game data names files in any letter case; only a regular file is read.
  const std::string path = ResolveGamePath(name);
  std::string bytes;
  if (!ReadGameFile(path, bytes)) RaiseFileOpenError(name);
  const int32_t age = FileAge(path);
  if (static_cast<int32_t>(bytes.size()) != CachedSize || age != CachedAge) {
    Reset();
    CachedSize = static_cast<int32_t>(bytes.size());
    CachedAge = age;
  }
  TReadStream stream(bytes);
  LoadFromStream(stream);
}

}  // namespace golvin
