/*
 * Collects edits in a live database and keeps section exclusions, raw entries and the signature
 * beside it until Bytes serializes them together. The chained calls therefore take effect in the
 * file only at that point, and WriteTo goes through Bytes as well.
 */
#include "tests/support/database_builder.h"

#include <algorithm>
#include <stdexcept>

#include "data/chunk_stream.h"
#include "tests/support/tool_run.h"

namespace golvin::test {

TDatabaseBuilder::TDatabaseBuilder(const Edition& edition) : FEdition(edition) {
  // Construction runs inside the edition scope, as the edits and the save do, so all of them work
  // under the same edition.
  TEditionScope scope(FEdition);
  FDataBase = std::make_unique<TVyrDataBase>();
}

TDatabaseBuilder::~TDatabaseBuilder() = default;

const TVyrDataBase::TSection& TDatabaseBuilder::Section(int id) const {
  const TVyrDataBase::TSection* section = FDataBase->FindSection(id);
  // The edit helpers dereference the result at once, so an id the edition lacks throws here
  // instead of returning null.
  if (!section) throw std::logic_error("no section " + std::to_string(id) + " in this edition");
  return *section;
}

TDatabaseBuilder& TDatabaseBuilder::Switch(int32_t id, const std::string& name) {
  return Switches([&](TVyrSwitch& switches) { switches.FindOrCreate(id).Name = name; });
}

TDatabaseBuilder& TDatabaseBuilder::Variable(int32_t id, const std::string& name) {
  return Variables([&](TVyrVariable& variables) { variables.FindOrCreate(id).Name = name; });
}

TDatabaseBuilder& TDatabaseBuilder::Without(int sectionId) {
  FWithout.push_back(sectionId);
  return *this;
}

TDatabaseBuilder& TDatabaseBuilder::Only(std::initializer_list<int> sectionIds) {
  // Only ever adds exclusions: Only({22}) followed by Only({23}) leaves out both, and a section
  // dropped by Without stays out.
  for (const auto& section : FDataBase->Sections())
    if (std::find(sectionIds.begin(), sectionIds.end(), section.Def->Id) == sectionIds.end())
      FWithout.push_back(section.Def->Id);
  return *this;
}

TDatabaseBuilder& TDatabaseBuilder::Raw(uint32_t id, const std::string& payload) {
  // Encoded at the call, so entries keep their call order and a repeated id is written twice.
  TWriteStream stream;
  WriteVarInt(stream, id);
  WriteString(stream, payload);
  FRaw += stream.Bytes();
  return *this;
}

TDatabaseBuilder& TDatabaseBuilder::Signature(const std::string& signature) {
  FSignature = signature;
  return *this;
}

std::string TDatabaseBuilder::Bytes() {
  TEditionScope scope(FEdition);
  TWriteStream out;
  FDataBase->SaveToStream(out, FWithout, FSignature);
  out.WriteBytes(FRaw.data(), FRaw.size());
  return out.TakeBytes();
}

std::filesystem::path TDatabaseBuilder::WriteTo(const std::filesystem::path& folder) {
  const auto path = folder / kDataBaseFileName;
  WriteFileBytes(path, Bytes());
  return path;
}

}  // namespace golvin::test
