/*
 * Converts event scripts between command lines in memory and one packed block. The block has no
 * line count or end mark, so its length must be known from outside. Copying a list runs through
 * the same two conversions.
 */
#include "data/vyr_event_script.h"

namespace golvin {

void TVyrEventScriptLine::LoadFromStream(TReadStream& stream) {
  Code = static_cast<int32_t>(ReadVarInt(stream));
  Indent = static_cast<int32_t>(ReadVarInt(stream));
  Text = ReadString(stream);
  const uint32_t count = ReadVarInt(stream);
  // Each parameter takes at least one byte: a count beyond what is left cannot be met.
  if (count > stream.Remaining()) TReadStream::RaiseReadError();
  // Resized only after the check above, so a corrupt count cannot force a huge allocation.
  FParams.resize(count);
  for (auto& param : FParams) param = static_cast<int32_t>(ReadVarInt(stream));
}

void TVyrEventScriptLine::SaveToStream(TWriteStream& stream) const {
  WriteVarInt(stream, static_cast<uint32_t>(Code));
  WriteVarInt(stream, static_cast<uint32_t>(Indent));
  WriteString(stream, Text);
  WriteVarInt(stream, static_cast<uint32_t>(FParams.size()));
  // Negative values survive the casts: -1 is written as 4294967295 and read back as -1.
  for (int32_t param : FParams) WriteVarInt(stream, static_cast<uint32_t>(param));
}

// Moves the contents into the list and frees the passed object, which must not be null. Use the
// returned pointer, which the next Add may invalidate.
TVyrEventScriptLine* TVyrEventScriptList::Add(std::unique_ptr<TVyrEventScriptLine> line) {
  FLines.push_back(std::move(*line));
  return &FLines.back();
}

TVyrEventScriptLine* TVyrEventScriptList::Add() {
  FLines.emplace_back();
  return &FLines.back();
}

void TVyrEventScriptList::LoadFromStream(TReadStream& stream) {
  Clear();
  while (!stream.AtEnd()) Add()->LoadFromStream(stream);
}

void TVyrEventScriptList::SaveToStream(TWriteStream& stream) const {
  for (const auto& line : FLines) line.SaveToStream(stream);
}

void TVyrEventScriptList::Assign(const TVyrEventScriptList& other) {
  if (&other == this) return;
  TWriteStream packed;
  other.SaveToStream(packed);
  TReadStream stream(packed.Bytes());
  LoadFromStream(stream);
}

}  // namespace golvin
