/*
 * Keeps a move route in two forms, a packed byte block that is stored and a list of command
 * objects that is edited. Loading fills the block and then parses it into the list; saving packs
 * the list back into the block first. An edit to a command therefore stays out of CommandBytes
 * until PackCommands runs, and a direct change to the bytes stays out of the list until
 * ParseCommands runs.
 */
#include "data/vyr_move_route.h"

namespace golvin {

void TVyrMoveRouteItem::LoadFromStream(TReadStream& stream) {
  Code = static_cast<int32_t>(ReadVarInt(stream));
  // Packed commands carry no length of their own, so the code alone tells how much to read. The
  // values 32, 5, 0 are a switch-on for switch 5 followed by a command with code 0; without the
  // case for 32, the 5 would be taken for the next command.
  switch (Code) {
    case kSwitchOn:
    case kSwitchOff:
      SwitchID = static_cast<int32_t>(ReadVarInt(stream));
      break;
    case kChangeGraphic:
      GraphicName = ReadString(stream);
      GraphicIndex = static_cast<int32_t>(ReadVarInt(stream));
      break;
    case kPlaySound:
      SoundName = ReadString(stream);
      SoundVolume = static_cast<int32_t>(ReadVarInt(stream));
      SoundTempo = static_cast<int32_t>(ReadVarInt(stream));
      SoundBalance = static_cast<int32_t>(ReadVarInt(stream));
      break;
    default:
      break;
  }
}

void TVyrMoveRouteItem::SaveToStream(TWriteStream& stream) const {
  WriteVarInt(stream, static_cast<uint32_t>(Code));
  // The cases and the order of their operands must mirror LoadFromStream exactly, or every command
  // after the mismatch is misread.
  switch (Code) {
    case kSwitchOn:
    case kSwitchOff:
      WriteVarInt(stream, static_cast<uint32_t>(SwitchID));
      break;
    case kChangeGraphic:
      WriteString(stream, GraphicName);
      WriteVarInt(stream, static_cast<uint32_t>(GraphicIndex));
      break;
    case kPlaySound:
      WriteString(stream, SoundName);
      WriteVarInt(stream, static_cast<uint32_t>(SoundVolume));
      WriteVarInt(stream, static_cast<uint32_t>(SoundTempo));
      WriteVarInt(stream, static_cast<uint32_t>(SoundBalance));
      break;
    default:
      break;
  }
}

namespace {
using T = TVyrMoveRoute;
constexpr TChunkDef kMoveRouteChunks[] = {
    Int<&T::CommandLength>(11, 0),
    Dyn<&T::CommandBytes>(12, Storage::U8).WriteSize(SizeFromCount<&T::CommandLength, 1>),
    Bool<&T::Repeat>(21, true),
    Bool<&T::Skippable>(22, false),
};
}  // namespace

const TChunkTable& TVyrMoveRoute::ChunkTable() const {
  static const TChunkTable table(kMoveRouteChunks);
  return table;
}

void TVyrMoveRoute::LoadFromStream(TReadStream& stream) {
  TCatalogBaseItem::LoadFromStream(stream);
  ParseCommands();
}

void TVyrMoveRoute::SaveToStream(TWriteStream& stream) {
  PackCommands();
  TCatalogBaseItem::SaveToStream(stream);
}

void TVyrMoveRoute::Assign(const TCatalogBaseItem& source) {
  // Another type of source yields null here and goes straight to the base assignment.
  if (auto* route = dynamic_cast<const TVyrMoveRoute*>(&source))
    const_cast<TVyrMoveRoute*>(route)->PackCommands();
  TCatalogBaseItem::Assign(source);
}

TVyrMoveRouteItem* TVyrMoveRoute::Add() {
  FCommands.push_back(std::make_unique<TVyrMoveRouteItem>());
  return FCommands.back().get();
}

void TVyrMoveRoute::ParseCommands() {
  // Destroys the old commands, so pointers obtained earlier from Add or GetItem become invalid.
  // Pointers do survive later calls to Add, because the vector moves the owning pointers and not
  // the commands.
  FCommands.clear();
  TReadStream packed(CommandBytes.Bytes.data(), CommandBytes.Bytes.size());
  while (!packed.AtEnd()) Add()->LoadFromStream(packed);
}

void TVyrMoveRoute::PackCommands() {
  TWriteStream packed;
  for (const auto& command : FCommands) command->SaveToStream(packed);
  const std::string& bytes = packed.Bytes();
  // Block and length are replaced together, because the stored size of the block is computed from
  // CommandLength.
  CommandBytes.Bytes.assign(bytes.begin(), bytes.end());
  CommandLength = static_cast<int32_t>(bytes.size());
}

void TVyrMoveRoute::SetCommandBytes(const uint8_t* bytes, size_t length) {
  // Copied first: the bytes may lie in this route's own block.
  std::vector<uint8_t> copy(bytes, bytes + length);
  CommandBytes.Bytes = std::move(copy);
  CommandLength = static_cast<int32_t>(length);
  ParseCommands();
}

bool TVyrMoveRoute::SameCommands(const TVyrMoveRoute& other) const {
  // Equal counts are needed before the loop, which indexes both lists with one position. Two empty
  // routes match, and so do two switch-on commands for switches 5 and 9.
  if (Count() != other.Count()) return false;
  for (int32_t i = 0; i < Count(); ++i)
    if (FCommands[i]->Code != other.FCommands[i]->Code) return false;
  return true;
}

}  // namespace golvin
