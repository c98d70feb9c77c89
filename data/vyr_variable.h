/*
 * Declares the catalog of variable names; the item adds no field for a variable's value.
 */
#pragma once
// Variable names, shown by the debug scene.
#include "data/catalog_base.h"

namespace golvin {

class TVyrVariableItem : public TCatalogItem {
 public:
  static constexpr bool kFreshByCopy = true;
  // Clear is called in this body so that its virtual calls reach this class.
  explicit TVyrVariableItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;
};

class TVyrVariable : public TCatalogOf<TVyrVariableItem> {
 public:
  TVyrVariable() : TCatalogOf(TextId::InvalidVariable) {}
};

extern TVyrVariable* DbVariables;

}  // namespace golvin
