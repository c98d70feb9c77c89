/*
 * Ties each database common event to an interpreter of its own that is saved with the game. An
 * item holds no copy of its database record but looks it up by ID at each question, so the catalog
 * has to keep the database's numbering. Parallel events are driven here, while autorun events are
 * only reported as ready.
 */
#include "game/vyrg_common_event.h"

#include "data/vyr_common_event.h"
#include "game/script_world.h"

namespace golvin {

TVyrgCommonEvent* GameCommonEvents = nullptr;

namespace {

using T = TVyrgCommonEventItem;
constexpr TChunkDef kCommonEventChunks[] = {
    Record<&T::Scripter>(1),
};

constexpr uint8_t kTriggerAutorun = 3;
constexpr uint8_t kTriggerParallel = 4;

int DatabaseCommonEventCount() { return DbCommonEvents ? DbCommonEvents->Count() : 0; }

}  // namespace

const TChunkTable& TVyrgCommonEventItem::ChunkTable() const {
  static const TChunkTable table(kCommonEventChunks);
  return table;
}

const TVyrCommonEventItem& TVyrgCommonEventItem::Record() const { return DbCommonEvents->ItemByID(ID); }

bool TVyrgCommonEventItem::SwitchConditionHolds() const {
  const TVyrCommonEventItem& record = Record();
  return !record.SwitchCondition || ScriptWorld().SwitchOn(record.SwitchID);
}

bool TVyrgCommonEventItem::IsAutorunReady() const {
  const TVyrCommonEventItem& record = Record();
  return SwitchConditionHolds() && record.Trigger == kTriggerAutorun && record.Script.Count() > 1;
}

void TVyrgCommonEventItem::UpdateParallel() {
  // With the condition off the interpreter is left as it is, so a script stopped halfway goes on
  // from there once the switch is on again.
  if (!SwitchConditionHolds()) return;
  const TVyrCommonEventItem& record = Record();
  if (record.Trigger != kTriggerParallel) return;
  if (!Scripter.IsRunning()) Scripter.StartScript(0, record.Script);
  Scripter.RunParallel();
}

void TVyrgCommonEvent::Reset() { SetCount(DatabaseCommonEventCount()); }

void TVyrgCommonEvent::LoadFromStream(TReadStream& stream) {
  // Read either way, so that what follows in the stream stays in step.
  TCatalog::LoadFromStream(stream);
  if (!ScriptWorld().DatabaseSaveCountMatches()) Clear();
  for (int32_t id = 1; id <= DatabaseCommonEventCount(); ++id) FindOrCreate(id);
}

}  // namespace golvin
