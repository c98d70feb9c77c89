#pragma once
// One call frame of the interpreter and the frame stack. A frame runs its own copy of the script,
// taken when it is pushed, so editing the source list never reaches a running frame.
#include <cstdint>
#include <memory>

#include "data/catalog_base.h"
#include "data/vyr_event_script.h"

namespace golvin {

class TVyrgScriptData : public TCatalogItem {
 public:
  explicit TVyrgScriptData(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;
  void LoadFromStream(TReadStream& stream) override;
  void SaveToStream(TWriteStream& stream) override;

  TVyrEventScriptList Script;
  int32_t LineIndex = 0;
  int32_t EventID = 0;
  bool StartedByKey = false;
  // One byte per indent, written by branch openers and read by the case lines.
  TDynBlock BranchResults;
  int32_t BranchResultsLength = 0;
  // The script packed as the save file holds it; filled only around a save and a load.
  TDynBlock PackedScript;
  int32_t PackedScriptLength = 0;

  // At least n branch bytes (new ones 0); never shrinks.
  void GrowBranchResults(int32_t n);
  uint8_t BranchResult(int32_t indent) const {
    return indent >= 0 ? BranchResults.U8(static_cast<size_t>(indent)) : 0;
  }
  void SetBranchResult(int32_t indent, uint8_t value);
  // The line at LineIndex, or nullptr past either end.
  const TVyrEventScriptLine* CurrentLine() const { return Script.GetItem(LineIndex); }

  // Expires when the frame is freed: what others hold to write into a frame checks it.
  std::weak_ptr<void> LifeToken() const { return life_; }

 protected:
  void AfterClear() override;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// A branch byte of a frame, held by whoever writes a result into it later (a choice, the inn, the
// shop, the battle). A write after the frame has ended is dropped.
class TFrameByte {
 public:
  TFrameByte() = default;
  TFrameByte(TVyrgScriptData& frame, int32_t indent)
      : token_(frame.LifeToken()), frame_(&frame), indent_(indent) {}
  bool IsSet() const { return frame_ != nullptr; }
  bool IsAlive() const { return frame_ != nullptr && !token_.expired(); }
  void Write(uint8_t value) const {
    if (IsAlive()) frame_->SetBranchResult(indent_, value);
  }
  // The byte, or absent when the frame has ended.
  uint8_t Read(uint8_t absent) const { return IsAlive() ? frame_->BranchResult(indent_) : absent; }

 private:
  std::weak_ptr<void> token_;
  TVyrgScriptData* frame_ = nullptr;
  int32_t indent_ = 0;
};

class TVyrgScriptDataList : public TCatalogOf<TVyrgScriptData> {
 public:
  TVyrgScriptDataList() : TCatalogOf(TextId::InvalidEvent) {}
  // A new top frame with ID count + 1.
  TVyrgScriptData& Push();
  // Frees the top frame (the one whose ID is the count).
  void Pop();
  // Frames read back are numbered 1 to n in their order, whatever IDs the file gave them, so
  // that pushes and pops keep meeting the top frame.
  void LoadFromStream(TReadStream& stream) override;
};

}  // namespace golvin
