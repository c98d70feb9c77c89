#include "data/chunk_json.h"

#include <charconv>
#include <cmath>

#include "platform/cp932.h"

namespace golvin {

void AppendJsonIndent(std::string& out, int indent) {
  out += '\n';
  out.append(static_cast<size_t>(indent) * 2, ' ');
}

void AppendJsonString(std::string_view utf8, std::string& out) {
  out += '"';
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          static const char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 15];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

namespace {

void AppendInt(int64_t value, std::string& out) { out += std::to_string(value); }

void AppendDouble(double value, std::string& out) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendElements(const uint8_t* bytes, size_t size, Storage type, std::string& out) {
  const int width = StorageWidth(type);
  out += '[';
  for (size_t at = 0; at + width <= size; at += width) {
    if (at) out += ", ";
    AppendInt(LoadStoredInt(bytes + at, type == Storage::Bool ? Storage::U8 : type), out);
  }
  out += ']';
}

// One chunk's value as the field holds it, which is what the writer writes. The read hook is not
// run: printing must not change the record (it resizes tile layers) nor raise.
void AppendChunkValue(TCatalogBaseItem& record, const TChunkDef* def, std::string& out, int indent) {
  void* field = def->Field(record);
  switch (def->Kind) {
    case ChunkKind::Int:
      AppendInt(LoadStoredInt(field, def->Type), out);
      break;
    case ChunkKind::Bool:
      out += LoadStoredInt(field, def->Type) ? "true" : "false";
      break;
    case ChunkKind::Double:
      AppendDouble(*static_cast<const double*>(field), out);
      break;
    case ChunkKind::String:
      AppendJsonString(Cp932ToUtf8(*static_cast<const std::string*>(field)), out);
      break;
    case ChunkKind::FixedBlock: {
      const int32_t size = def->SizeHook ? def->SizeHook(record) : def->Size;
      // A block stored shorter than one element of its field (an edition's one-byte form of a
      // 16-bit field) shows its stored bytes.
      const Storage type = size % StorageWidth(def->Type) != 0 ? Storage::U8 : def->Type;
      AppendElements(static_cast<const uint8_t*>(field), size > 0 ? size : 0, type, out);
      break;
    }
    case ChunkKind::DynamicBlock: {
      const auto& block = *static_cast<const TDynBlock*>(field);
      AppendElements(block.Bytes.data(), block.Size(), def->Type, out);
      break;
    }
    case ChunkKind::Record:
      AppendRecordJson(*static_cast<TCatalogBaseItem*>(field), out, indent + 1);
      break;
    case ChunkKind::List:
      AppendCatalogJson(*static_cast<TCatalog*>(field), out, indent + 1);
      break;
    case ChunkKind::None:
      out += "null";
      break;
  }
}

// The record's chunks as members, each after a comma but the first when first is set. Gives
// whether the object is still without members.
bool AppendMembers(TCatalogBaseItem& record, std::string& out, int indent, bool first) {
  for (const TChunkDef* def : record.ChunkTable().For(ActiveEdition())) {
    if (!first) out += ',';
    first = false;
    AppendJsonIndent(out, indent + 1);
    out += '"';
    AppendInt(def->Id, out);
    out += "\": ";
    AppendChunkValue(record, def, out, indent);
  }
  return first;
}

}  // namespace

void AppendRecordJson(TCatalogBaseItem& record, std::string& out, int indent) {
  out += '{';
  auto* item = dynamic_cast<TCatalogItem*>(&record);
  if (item) {
    AppendJsonIndent(out, indent + 1);
    out += "\"ID\": ";
    AppendInt(item->ID, out);
  }
  const bool empty = AppendMembers(record, out, indent, !item);
  if (!empty) AppendJsonIndent(out, indent);
  out += '}';
}

void AppendChunkMembers(TCatalogBaseItem& record, std::string& out, int indent) {
  AppendMembers(record, out, indent, false);
}

void AppendCatalogJson(TCatalog& catalog, std::string& out, int indent) {
  out += '[';
  for (int i = 0; i < catalog.Count(); ++i) {
    if (i) out += ',';
    AppendJsonIndent(out, indent + 1);
    // Items not yet made are printed from a fresh copy that goes again.
    std::unique_ptr<TCatalogItem> scratch;
    AppendRecordJson(*catalog.PeekItem(i, scratch), out, indent + 1);
  }
  if (catalog.Count()) AppendJsonIndent(out, indent);
  out += ']';
}

}  // namespace golvin
