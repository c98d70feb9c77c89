#pragma once
// Resetting a record's sub-catalog to items 1 to n. A record is often cleared again before it is
// read (a record section after the database's reset, a sub-record after its owner's Clear), so
// items already in place are cleared instead of made anew; the result is the same as SetCount (n).
#include "data/catalog_base.h"

namespace golvin {

inline void ResetCatalogTo(TCatalog& catalog, int n) {
  bool inPlace = catalog.Count() == n;
  for (int i = 0; inPlace && i < n; ++i) inPlace = catalog.IDAt(i) == i + 1;
  if (!inPlace) {
    catalog.SetCount(n);
    return;
  }
  for (int i = 0; i < n; ++i) catalog.ClearItemAt(i);
}

}  // namespace golvin
