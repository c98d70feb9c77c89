#pragma once
// Names shared by the .proto writer and the bench that fills the messages.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "data/catalog_base.h"

namespace golvin {

// The field that carries a catalog item's ID: above every chunk id.
inline constexpr int kShapeIDField = 1000;
inline constexpr const char* kShapeDataBaseMessage = "DataBase";

// The record's class name without its namespace: the message's name.
inline std::string ShapeMessageName(const TCatalogBaseItem& record) {
  int status = 0;
  char* full = abi::__cxa_demangle(typeid(record).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && full ? full : typeid(record).name();
  std::free(full);
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace golvin
