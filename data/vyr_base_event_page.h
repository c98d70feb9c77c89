#pragma once
// The base of every record that carries an event script (map event pages, common events, battle
// event pages): the packed script as stored, and the line list parsed from it after every load and
// packed into it before every save. Each derived class names its own pair of chunk ids.
#include <cstdint>

#include "data/catalog_base.h"
#include "data/vyr_event_script.h"

namespace golvin {

class TVyrBaseEventPageItem : public TCatalogItem {
 public:
  int32_t CommandLength = 0;
  TDynBlock CommandBytes;
  TVyrEventScriptList Script;

  void LoadFromStream(TReadStream& stream) override;
  void SaveToStream(TWriteStream& stream) override;
  // Packs a source that carries a script first, so that its current lines are copied.
  void Assign(const TCatalogBaseItem& source) override;

  // The packed bytes into Script, by the block's real size (a declared length that disagrees
  // with the block is not trusted).
  void ParseCommands();
  // Script into new packed bytes and CommandLength.
  void PackCommands();

 protected:
  explicit TVyrBaseEventPageItem(int32_t id) : TCatalogItem(id) {}
  // Derived classes that override AfterClear call this one.
  void AfterClear() override { ParseCommands(); }
};

// The write size of the packed-script block.
int32_t CommandBlockSize(const TCatalogBaseItem& record);

}  // namespace golvin
