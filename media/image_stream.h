#pragma once
// A bounded reader over a picture file held in memory. Reading past the end raises the stream read
// error, so a short file never reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/string_table.h"
#include "media/indexed_bitmap.h"
#include "platform/exceptions.h"

namespace golvin {

class ImageStream {
 public:
  ImageStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Position() const { return pos_; }
  size_t Size() const { return size_; }
  size_t Left() const { return size_ - pos_; }
  const uint8_t* Here() const { return data_ + pos_; }

  // Returns the address of the next n bytes and moves past them.
  const uint8_t* Take(size_t n) {
    if (n > Left()) throw EReadError(Text(TextId::StreamReadError));
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  void Skip(size_t n) { Take(n); }
  void Seek(size_t pos) {
    if (pos > size_) throw EReadError(Text(TextId::StreamReadError));
    pos_ = pos;
  }
  uint8_t U8() { return *Take(1); }
  uint16_t U16LE() {
    const uint8_t* p = Take(2);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
  }
  uint32_t U32LE() {
    const uint8_t* p = Take(4);
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  }
  uint32_t U32BE() {
    const uint8_t* p = Take(4);
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// The whole file; a missing or unreadable file raises EReadError.
std::vector<uint8_t> ReadWholeFile(const std::string& fileName);

// Decoded pictures may not exceed what their file could hold: a fixed allowance plus a ratio of the
// file size (deflate expands at most about 1032 times). Keeps a forged header from asking for
// gigabytes.
bool PictureSizeFits(uint64_t width, uint64_t height, uint64_t bytesPerPixel, uint64_t fileSize);

// Sizes the bitmap (zeroed pixels) for the given depth.
void ResizeBitmap(IndexedBitmap& bitmap, int32_t width, int32_t height, int32_t bits);

}  // namespace golvin
