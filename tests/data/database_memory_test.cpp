// What loading a database costs in memory, counted by this binary's operator new: at most 50
// bytes per byte of file beyond the cost of an empty database. The hard cases are sections of
// empty entries, two to four bytes each in the file, whose fresh records would otherwise each
// hold their initial sub-records (20 frames a battle animation, 32 poses and 32 weapon
// animations a battler set).
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "data/chunk_stream.h"
#include "data/edition.h"
#include "data/vyr_data_base.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace {
std::atomic<int64_t> bytesInUse{0};
}

// The replacements below pair malloc with free themselves; the compiler sees only the inlined
// new and delete expressions of library code.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  bytesInUse += static_cast<int64_t>(malloc_usable_size(p));
  return p;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept {
  if (!p) return;
  bytesInUse -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace golvin {
namespace {

constexpr int64_t kBytesPerFileByte = 50;

// Bytes in use after the load, with the database alive and the file's bytes gone.
int64_t LoadCost(const std::string& file, const Edition& edition) {
  TEditionScope scope(edition);
  const int64_t before = bytesInUse;
  int64_t after = 0;
  {
    auto database = std::make_unique<TVyrDataBase>();
    {
      TReadStream stream(file);
      database->LoadFromStream(stream);
    }
    after = bytesInUse;
  }
  return after - before;
}

std::string Signature() {
  TWriteStream out;
  WriteString(out, kDataBaseSignature);
  return out.TakeBytes();
}

// One section of empty entries with IDs 1, 2, 3 ... (an ID and the end of its chunk list each),
// as many as fill about size bytes.
std::string EmptyEntries(int section, size_t size) {
  TWriteStream list;
  uint32_t count = 0;
  for (size_t used = 0; used < size; ++count) used += VarIntSize(count + 1) + 1;
  WriteVarInt(list, count);
  for (uint32_t id = 1; id <= count; ++id) {
    WriteVarInt(list, id);
    list.WriteByte(0);
  }
  TWriteStream file;
  file.WriteBytes(Signature().data(), Signature().size());
  WriteVarInt(file, static_cast<uint32_t>(section));
  WriteVarInt(file, static_cast<uint32_t>(list.Size()));
  file.WriteBytes(list.Bytes().data(), list.Size());
  return file.TakeBytes();
}

void ExpectWithinBudget(const std::string& what, const std::string& file, const Edition& edition) {
  const int64_t base = LoadCost(Signature(), edition);
  const int64_t cost = LoadCost(file, edition) - base;
  std::printf("[ memory ] %s: %zu file bytes, %lld bytes beyond the base of %lld: %.1f per file byte\n",
              what.c_str(), file.size(), static_cast<long long>(cost), static_cast<long long>(base),
              static_cast<double>(cost) / static_cast<double>(file.size()));
  EXPECT_LE(cost, kBytesPerFileByte * static_cast<int64_t>(file.size())) << what;
}

TEST(DatabaseMemory, SectionsOfEmptyEntriesStayWithinFiftyBytesPerFileByte) {
  for (const TSectionDef& def : TVyrDataBase::SectionTable()) {
    if (!def.AsCatalog) continue;
    const Edition& edition = (def.Editions & NewerEdition().Bit()) ? NewerEdition() : OlderEdition();
    ExpectWithinBudget("section " + std::to_string(def.Id) + ", 300 KB", EmptyEntries(def.Id, 300 << 10),
                       edition);
  }
  // The two sections whose fresh records hold the most, at a size that used to take gigabytes.
  for (int section : {19, 32})
    ExpectWithinBudget("section " + std::to_string(section) + ", 2 MB", EmptyEntries(section, 2 << 20),
                       NewerEdition());
}

TEST(DatabaseMemory, TheSampleGamesStayWithinFiftyBytesPerFileByte) {
  for (const char* edition : {"newer", "older"}) {
    const auto path = test::BinaryDir() / "sample-game" / edition / "GOLVIN.vdb";
    ASSERT_TRUE(std::filesystem::exists(path)) << "build the sample-game target first";
    ExpectWithinBudget(std::string("sample game, ") + edition, test::ReadFileBytes(path),
                       std::string(edition) == "newer" ? NewerEdition() : OlderEdition());
  }
}

}  // namespace
}  // namespace golvin
