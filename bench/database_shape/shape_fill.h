#pragma once
// Fills the protobuf peer of a database from the database file's bytes: every section, item and
// chunk goes into the field of the same number (see write_proto.cpp), with the same values.
#include <google/protobuf/message.h>

#include <string_view>

namespace golvin {

void FillShapeMessage(std::string_view databaseFile, google::protobuf::Message& database);

}  // namespace golvin
