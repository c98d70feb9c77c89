#pragma once
// Common events at run time: one parallel interpreter per database common event (saved with the
// game), and the autorun test the foreground interpreter and the hero ask.
#include <cstdint>

#include "data/catalog_base.h"
#include "game/vyrg_base_scripter.h"

namespace golvin {

class TVyrCommonEventItem;

class TVyrgCommonEventItem : public TCatalogItem {
 public:
  explicit TVyrgCommonEventItem(int32_t id = 0) : TCatalogItem(id) {
    Scripter.SetRunner(ScriptRunner::Common);
    Clear();
  }
  const TChunkTable& ChunkTable() const override;

  TVyrgRegularScripter Scripter;

  // Switch condition met, trigger autorun and more than the closing line.
  bool IsAutorunReady() const;
  // Once per field frame: a parallel common event whose condition holds runs (started when idle).
  void UpdateParallel();

 private:
  const TVyrCommonEventItem& Record() const;
  bool SwitchConditionHolds() const;
};

class TVyrgCommonEvent : public TCatalogOf<TVyrgCommonEventItem> {
 public:
  TVyrgCommonEvent() : TCatalogOf(TextId::InvalidCommonEvent) {}
  // Items 1 to the number of database common events, each idle.
  void Reset();
  // The stored list counts only when the database has not been saved again since the game was
  // (the counter kept with the hero); either way every common event has its item afterwards.
  void LoadFromStream(TReadStream& stream) override;
};

extern TVyrgCommonEvent* GameCommonEvents;

}  // namespace golvin
