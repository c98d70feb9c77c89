/*
 * Keeps an event script in two forms, parsed lines and packed bytes, converting after each load
 * and before each save or copy.
 */
#include "data/vyr_base_event_page.h"

namespace golvin {

void TVyrBaseEventPageItem::LoadFromStream(TReadStream& stream) {
  TCatalogItem::LoadFromStream(stream);
  ParseCommands();
}

// Packing comes first because the base class writes the stored fields, not Script.
void TVyrBaseEventPageItem::SaveToStream(TWriteStream& stream) {
  PackCommands();
  TCatalogItem::SaveToStream(stream);
}

void TVyrBaseEventPageItem::Assign(const TCatalogBaseItem& source) {
  // The cast lets a const source refresh its packed bytes and length; its script lines are only
  // read.
  if (auto* page = dynamic_cast<const TVyrBaseEventPageItem*>(&source))
    const_cast<TVyrBaseEventPageItem*>(page)->PackCommands();
  TCatalogItem::Assign(source);
}

void TVyrBaseEventPageItem::ParseCommands() {
  TReadStream packed(CommandBytes.Bytes.data(), CommandBytes.Bytes.size());
  Script.LoadFromStream(packed);
}

void TVyrBaseEventPageItem::PackCommands() {
  TWriteStream packed;
  Script.SaveToStream(packed);
  const std::string& bytes = packed.Bytes();
  CommandBytes.Bytes.assign(bytes.begin(), bytes.end());
  CommandLength = static_cast<int32_t>(bytes.size());
}

// One byte per count, so CommandLength must be current, which PackCommands sees to.
int32_t CommandBlockSize(const TCatalogBaseItem& record) {
  return SizeFromCount<&TVyrBaseEventPageItem::CommandLength, 1>(record);
}

}  // namespace golvin
