// Writes a .proto of the same shape as the database file: one message per record class with one
// field per chunk of its table (the chunk id as field number, a matching type), catalogs as
// repeated messages carrying the item's ID, and the database as one message of its sections. The
// database bench parses the same contents in this form with protobuf, to have a peer.
//   database-shape-proto OUT.proto
#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "bench/database_shape/shape_names.h"
#include "data/vyr_data_base.h"

namespace golvin {
namespace {

class ProtoWriter {
 public:
  // The message for a record; written once, with the messages it needs before it.
  std::string Message(TCatalogBaseItem& record, bool withID) {
    const std::string name = ShapeMessageName(record);
    if (!written_.insert(name).second) return name;
    std::ostringstream body;
    body << "message " << name << " {\n";
    if (withID) body << "  int32 id = " << kShapeIDField << ";\n";
    for (const TChunkDef* def : record.ChunkTable().For(ActiveEdition())) {
      const std::string field = "f" + std::to_string(def->Id);
      const std::string number = " = " + std::to_string(def->Id) + ";\n";
      switch (def->Kind) {
        case ChunkKind::Int: body << "  int32 " << field << number; break;
        case ChunkKind::Bool: body << "  bool " << field << number; break;
        case ChunkKind::Double: body << "  double " << field << number; break;
        case ChunkKind::String:
        case ChunkKind::FixedBlock:
        case ChunkKind::DynamicBlock: body << "  bytes " << field << number; break;
        case ChunkKind::List: {
          auto& list = *static_cast<TCatalog*>(def->Field(record));
          std::unique_ptr<TCatalogItem> item = list.ItemClass(1);
          body << "  repeated " << Message(*item, true) << " " << field << number;
          break;
        }
        case ChunkKind::Record:
          body << "  " << Message(*static_cast<TCatalogBaseItem*>(def->Field(record)), false) << " " << field
               << number;
          break;
        case ChunkKind::None: break;
      }
    }
    body << "}\n\n";
    out_ += body.str();
    return name;
  }
  std::string out_;

 private:
  std::set<std::string> written_;
};

}  // namespace
}  // namespace golvin

int main(int argc, char** argv) {
  using namespace golvin;
  if (argc != 2) {
    std::cerr << "usage: database-shape-proto OUT.proto\n";
    return 2;
  }
  TEditionScope scope(NewerEdition());
  TVyrDataBase database;
  ProtoWriter writer;
  std::string top = "message " + std::string(kShapeDataBaseMessage) + " {\n";
  for (const auto& section : database.Sections()) {
    const std::string number = " = " + std::to_string(section.Def->Id) + ";\n";
    if (TCatalog* catalog = section.Catalog()) {
      std::unique_ptr<TCatalogItem> item = catalog->ItemClass(1);
      top += "  repeated " + writer.Message(*item, true) + " s" + std::to_string(section.Def->Id) + number;
    } else {
      top += "  " + writer.Message(*section.Record(), false) + " s" + std::to_string(section.Def->Id) + number;
    }
  }
  top += "}\n";
  std::ofstream out(argv[1]);
  out << "syntax = \"proto3\";\npackage golvin_shape;\n\n" << writer.out_ << top;
  return out ? 0 : 1;
}
