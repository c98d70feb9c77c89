/*
 * Walks a database file of nested, length-prefixed chunks and stores them in a protobuf message
 * through reflection, matching chunk ids to field numbers. The entry function handles the
 * sections, and the list and chunk readers call each other as deep as the records nest. They share
 * one stream, whose position is their only common state, so values must be read in file order.
 */
#include "bench/database_shape/shape_fill.h"

#include <google/protobuf/descriptor.h>

#include <cstring>

#include "bench/database_shape/shape_names.h"
#include "data/chunk_stream.h"

namespace golvin {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void FillChunks(TReadStream& stream, Message& message);

// A list: the count, then each item's ID and chunk list.
void FillList(TReadStream& stream, Message& owner, const FieldDescriptor& field) {
  const auto* reflection = owner.GetReflection();
  for (uint32_t count = ReadVarInt(stream); count > 0; --count) {
    Message& item = *reflection->AddMessage(&owner, &field);
    // Every message used as a list item must have an int32 field with this number.
    const auto* id = item.GetDescriptor()->FindFieldByNumber(kShapeIDField);
    item.GetReflection()->SetInt32(&item, id, static_cast<int32_t>(ReadVarInt(stream)));
    FillChunks(stream, item);
  }
}

// Reads id, length and data repeatedly until an id of 0, which has no length after it.
void FillChunks(TReadStream& stream, Message& message) {
  const auto* descriptor = message.GetDescriptor();
  const auto* reflection = message.GetReflection();
  for (;;) {
    const uint32_t id = ReadVarInt(stream);
    if (id == 0) return;
    const uint32_t length = ReadVarInt(stream);
    // Measured from just behind the length: at position 10 with length 4, the next chunk starts at
    // 14.
    const size_t end = stream.Position() + length;
    if (const FieldDescriptor* field = descriptor->FindFieldByNumber(static_cast<int>(id))) {
      switch (field->type()) {
        case FieldDescriptor::TYPE_INT32:
          reflection->SetInt32(&message, field, static_cast<int32_t>(ReadVarInt(stream)));
          break;
        case FieldDescriptor::TYPE_BOOL:
          reflection->SetBool(&message, field, stream.ReadByte() != 0);
          break;
        case FieldDescriptor::TYPE_DOUBLE: {
          double value;
          stream.ReadBytes(&value, 8);
          reflection->SetDouble(&message, field, value);
          break;
        }
        case FieldDescriptor::TYPE_BYTES:
          // Copies the bytes, so the message does not depend on the file's buffer.
          reflection->SetString(&message, field, std::string(stream.ReadView(length)));
          break;
        case FieldDescriptor::TYPE_MESSAGE:
          if (field->is_repeated()) FillList(stream, message, *field);
          else FillChunks(stream, *reflection->MutableMessage(&message, field));
          break;
        default:
          break;
      }
    }
    // Steps over chunks without a matching field, and realigns the stream if a value took fewer
    // bytes than its chunk holds.
    stream.Seek(end);
  }
}

}  // namespace

void FillShapeMessage(std::string_view databaseFile, Message& database) {
  TReadStream stream(databaseFile);
  ReadString(stream);  // the signature
  const auto* descriptor = database.GetDescriptor();
  // Sections end with the file, whereas a record's chunks end at an id of 0.
  while (!stream.AtEnd()) {
    const uint32_t id = ReadVarInt(stream);
    const uint32_t length = ReadVarInt(stream);
    const size_t end = stream.Position() + length;
    if (const FieldDescriptor* field = descriptor->FindFieldByNumber(static_cast<int>(id))) {
      if (field->is_repeated()) FillList(stream, database, *field);
      else FillChunks(stream, *database.GetReflection()->MutableMessage(&database, field));
    }
    stream.Seek(end);
  }
}

}  // namespace golvin
