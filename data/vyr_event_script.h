#pragma once
// Event scripts: command lines with an indent, a text and integer parameters, and their packed
// form (lines back to back up to the end of the block: varint code, varint indent, string text,
// varint parameter count, that many varints).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/chunk_stream.h"

namespace golvin {

class TVyrEventScriptLine {
 public:
  int32_t Code = 0;
  int32_t Indent = 0;
  std::string Text;

  int32_t ParamCount() const { return static_cast<int32_t>(FParams.size()); }
  void SetParamCount(int32_t n) { FParams.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  // 0 for an index outside the parameters.
  int32_t GetParam(int32_t i) const {
    return i >= 0 && i < ParamCount() ? FParams[static_cast<size_t>(i)] : 0;
  }
  void SetParam(int32_t i, int32_t value) {
    if (i >= 0 && i < ParamCount()) FParams[static_cast<size_t>(i)] = value;
  }
  const std::vector<int32_t>& Params() const { return FParams; }

  void LoadFromStream(TReadStream& stream);
  void SaveToStream(TWriteStream& stream) const;

 private:
  std::vector<int32_t> FParams;
};

class TVyrEventScriptList {
 public:
  int32_t Count() const { return static_cast<int32_t>(FLines.size()); }
  // nil outside the list.
  TVyrEventScriptLine* GetItem(int32_t position) const {
    return position >= 0 && position < Count() ? &FLines[static_cast<size_t>(position)] : nullptr;
  }
  TVyrEventScriptLine* Add(std::unique_ptr<TVyrEventScriptLine> line);
  TVyrEventScriptLine* Add();
  void Clear() { FLines.clear(); }

  // Clear, then lines until the stream ends. A stream that ends inside a line raises the read
  // error.
  void LoadFromStream(TReadStream& stream);
  void SaveToStream(TWriteStream& stream) const;
  void Assign(const TVyrEventScriptList& other);

 private:
  // The lines themselves, not one allocation each: a line may move while lines are added, so
  // pointers from GetItem are taken once the list is complete.
  mutable std::vector<TVyrEventScriptLine> FLines;
};

}  // namespace golvin
