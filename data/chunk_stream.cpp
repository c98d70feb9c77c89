/*
 * Carries the out-of-line half of the chunk byte format: strings travel as a varint byte count
 * followed by the raw bytes, and short reads or a wrong signature end in EReadError.
 */
#include "data/chunk_stream.h"

#include <cstring>

#include "data/edition.h"
#include "data/string_table.h"
#include "platform/exceptions.h"

namespace golvin {

void TReadStream::RaiseReadError() { throw EReadError(Text(TextId::StreamReadError)); }

void TReadStream::ReadBytes(void* target, size_t count) {
  if (count > Remaining()) RaiseReadError();
  if (count > 0) std::memcpy(target, FData + FPos, count);
  FPos += count;
}

void WriteVarInt(TWriteStream& stream, uint32_t value, bool withLength) {
  const int size = VarIntSize(value);
  // Room for the optional size byte plus at most five 7-bit groups.
  uint8_t bytes[6];
  int n = 0;
  if (withLength) bytes[n++] = static_cast<uint8_t>(size);
  // Highest group first: 300 has size 2, so shift 7 gives 0x82 and the last byte is 0x2C.
  for (int shift = 7 * (size - 1); shift > 0; shift -= 7)
    bytes[n++] = static_cast<uint8_t>(((value >> shift) & 0x7F) | 0x80);
  bytes[n++] = static_cast<uint8_t>(value & 0x7F);
  stream.WriteBytes(bytes, n);
}

std::string ReadString(TReadStream& stream) {
  const uint32_t length = ReadVarInt(stream);
  return std::string(stream.ReadView(length));
}

void WriteString(TWriteStream& stream, std::string_view text) {
  WriteVarInt(stream, static_cast<uint32_t>(text.size()));
  stream.WriteBytes(text.data(), text.size());
}

void RaiseSignatureError() {
  // This call does not return, so the throw below is reached only when the flag is off.
  if (ActiveEdition().SignatureErrorIsReadError) TReadStream::RaiseReadError();
  throw EReadError(Text(TextId::InvalidSignature));
}

void CheckSignature(TReadStream& stream, std::string_view expected) {
  if (ReadString(stream) != expected) RaiseSignatureError();
}

}  // namespace golvin
