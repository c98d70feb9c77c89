#pragma once
// Move routes: packed move commands (a varint code, then the operands of codes 32 to 35) parsed
// into a command list after every load and packed again before every save.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/catalog_base.h"

namespace golvin {

class TVyrMoveRouteItem {
 public:
  int32_t Code = 0;
  int32_t SwitchID = 0;
  std::string GraphicName;
  int32_t GraphicIndex = 0;
  std::string SoundName;
  int32_t SoundVolume = 0;
  int32_t SoundTempo = 0;
  int32_t SoundBalance = 0;

  // Codes whose operands follow them in the packed form.
  static constexpr int32_t kSwitchOn = 32;
  static constexpr int32_t kSwitchOff = 33;
  static constexpr int32_t kChangeGraphic = 34;
  static constexpr int32_t kPlaySound = 35;

  void LoadFromStream(TReadStream& stream);
  void SaveToStream(TWriteStream& stream) const;
};

class TVyrMoveRoute : public TCatalogBaseItem {
 public:
  TVyrMoveRoute() { Clear(); }
  // A deep copy, so that event pages can come from a cleared prototype.
  TVyrMoveRoute(const TVyrMoveRoute& other)
      : TCatalogBaseItem(other),
        CommandLength(other.CommandLength),
        CommandBytes(other.CommandBytes),
        Repeat(other.Repeat),
        Skippable(other.Skippable) {
    FCommands.reserve(other.FCommands.size());
    for (const auto& command : other.FCommands)
      FCommands.push_back(std::make_unique<TVyrMoveRouteItem>(*command));
  }
  TVyrMoveRoute(TVyrMoveRoute&&) = default;
  TVyrMoveRoute& operator=(TVyrMoveRoute&&) = default;
  const TChunkTable& ChunkTable() const override;

  int32_t CommandLength = 0;
  TDynBlock CommandBytes;
  bool Repeat = true;
  bool Skippable = false;

  void LoadFromStream(TReadStream& stream) override;
  void SaveToStream(TWriteStream& stream) override;
  // Packs a source route first, so that its current commands are copied.
  void Assign(const TCatalogBaseItem& source) override;

  int32_t Count() const { return static_cast<int32_t>(FCommands.size()); }
  TVyrMoveRouteItem* GetItem(int32_t position) const {
    return position >= 0 && position < Count() ? FCommands[static_cast<size_t>(position)].get()
                                               : nullptr;
  }
  TVyrMoveRouteItem* Add();
  // The command list rebuilt from CommandBytes (by the block's real size).
  void ParseCommands();
  // The command list into CommandBytes and CommandLength.
  void PackCommands();
  // Installs packed commands carried elsewhere (an event command's parameters).
  void SetCommandBytes(const uint8_t* bytes, size_t length);
  // The same number of commands with the same codes in order; operands are not compared.
  bool SameCommands(const TVyrMoveRoute& other) const;

 protected:
  void AfterClear() override { FCommands.clear(); }

 private:
  std::vector<std::unique_ptr<TVyrMoveRouteItem>> FCommands;
};

}  // namespace golvin
