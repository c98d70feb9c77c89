#pragma once
// Byte-level helpers for tests of records: a byte string from numbers, a record's bytes, and a
// read that must take the whole input.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/catalog_base.h"
#include "data/chunk_stream.h"

namespace golvin::test {

inline std::string B(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// A variable-length number at bytes[at], read without the library's reader so that tests can check
// that reader against it; at moves past the number.
inline uint32_t VarIntAt(const std::string& bytes, size_t& at) {
  uint32_t v = 0;
  for (;;) {
    const uint8_t b = static_cast<uint8_t>(bytes.at(at++));
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) return v;
  }
}

inline std::string Write(TCatalogBaseItem& record) {
  TWriteStream out;
  record.SaveToStream(out);
  return out.TakeBytes();
}

inline void Read(TCatalogBaseItem& record, const std::string& bytes) {
  TReadStream in(bytes);
  record.LoadFromStream(in);
  EXPECT_TRUE(in.AtEnd());
}

}  // namespace golvin::test

namespace golvin::test {

// The chunks of a chunk list in their order: (id, payload), read without the library's reader.
inline std::vector<std::pair<uint32_t, std::string>> ChunksOf(const std::string& bytes) {
  std::vector<std::pair<uint32_t, std::string>> chunks;
  size_t at = 0;
  for (;;) {
    const uint32_t id = VarIntAt(bytes, at);
    if (id == 0) break;
    const uint32_t length = VarIntAt(bytes, at);
    chunks.emplace_back(id, bytes.substr(at, length));
    at += length;
  }
  EXPECT_EQ(at, bytes.size());
  return chunks;
}

}  // namespace golvin::test
