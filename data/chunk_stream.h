#pragma once
// The byte streams that chunk lists are read from and written to, and the variable-length
// integers and strings of the chunk format.
//
// Varint: an unsigned 32-bit value in big-endian groups of 7 bits, bit 7 set on every byte but the
// last. The writer uses the fewest bytes (1 to 5); the reader takes any number of bytes and keeps
// the low 32 bits. Every read is checked: a stream that ends early raises EReadError with the
// stream-read text, and nothing is allocated beyond what the stream still holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace golvin {

// Bytes with a read position. A stream made from a string it is handed (a temporary) keeps that
// string; otherwise the bytes must outlive the stream.
class TReadStream {
 public:
  TReadStream(const void* data, size_t size)
      : FData(static_cast<const uint8_t*>(data)), FSize(size) {}
  explicit TReadStream(std::string_view bytes) : TReadStream(bytes.data(), bytes.size()) {}
  explicit TReadStream(const std::string& bytes) : TReadStream(bytes.data(), bytes.size()) {}
  explicit TReadStream(std::string&& bytes)
      : FOwned(std::move(bytes)),
        FData(reinterpret_cast<const uint8_t*>(FOwned.data())),
        FSize(FOwned.size()) {}
  explicit TReadStream(const char* text) : TReadStream(std::string_view(text)) {}
  TReadStream(const TReadStream&) = delete;
  TReadStream& operator=(const TReadStream&) = delete;

  size_t Position() const { return FPos; }
  size_t Size() const { return FSize; }
  size_t Remaining() const { return FSize - FPos; }
  bool AtEnd() const { return FPos >= FSize; }

  // Moves to an absolute position; a position beyond the end raises the read error.
  void Seek(size_t position) {
    if (position > FSize) RaiseReadError();
    FPos = position;
  }
  void Skip(size_t count) {
    if (count > Remaining()) RaiseReadError();
    FPos += count;
  }
  uint8_t ReadByte() {
    if (FPos >= FSize) RaiseReadError();
    return FData[FPos++];
  }
  // True when a next byte exists and equals value; the position stays.
  bool NextByteIs(uint8_t value) const { return FPos < FSize && FData[FPos] == value; }
  void ReadBytes(void* target, size_t count);
  // The next count bytes, without copying.
  std::string_view ReadView(size_t count) {
    if (count > Remaining()) RaiseReadError();
    std::string_view view(reinterpret_cast<const char*>(FData + FPos), count);
    FPos += count;
    return view;
  }

  [[noreturn]] static void RaiseReadError();

 private:
  std::string FOwned;
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

// A growing byte buffer.
class TWriteStream {
 public:
  void WriteByte(uint8_t value) { FBytes.push_back(static_cast<char>(value)); }
  void WriteBytes(const void* data, size_t count) {
    if (count == 0) return;
    FBytes.append(static_cast<const char*>(data), count);
  }
  size_t Size() const { return FBytes.size(); }
  const std::string& Bytes() const { return FBytes; }
  std::string TakeBytes() { return std::move(FBytes); }

 private:
  std::string FBytes;
};

// Number of bytes the writer uses for value (1 to 5).
inline int VarIntSize(uint32_t value) {
  if (value < (1u << 7)) return 1;
  if (value < (1u << 14)) return 2;
  if (value < (1u << 21)) return 3;
  if (value < (1u << 28)) return 4;
  return 5;
}

inline uint32_t ReadVarInt(TReadStream& stream) {
  uint32_t value = 0;
  uint8_t byte;
  do {
    byte = stream.ReadByte();
    value = (value << 7) | (byte & 0x7F);
  } while (byte & 0x80);
  return value;
}

// With withLength, one byte holding the varint's size comes first (the int chunk's length).
void WriteVarInt(TWriteStream& stream, uint32_t value, bool withLength = false);

std::string ReadString(TReadStream& stream);
void WriteString(TWriteStream& stream, std::string_view text);

// Reads the file's signature string and raises the signature error when it is not expected (the
// older edition raises the stream-read error instead).
void CheckSignature(TReadStream& stream, std::string_view expected);
[[noreturn]] void RaiseSignatureError();

}  // namespace golvin
