/*
 * Keeps the one process-wide entry, made empty on first use.
 */
#include "game/save_entry.h"

namespace golvin {

TSaveEntry& SaveEntry() {
  static TSaveEntry entry;
  return entry;
}

}  // namespace golvin
