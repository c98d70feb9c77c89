#pragma once
// Byte-level helpers for tests of records: a byte string from numbers, a record's bytes, and a
// read that must take the whole input.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "data/catalog_base.h"
#include "data/chunk_stream.h"

namespace golvin::test {

inline std::string B(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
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
