#pragma once
// The interpreter's command table: command code to handler. A code without a handler does
// nothing when it is reached (the closing lines of blocks, text-continuation lines, and commands
// this edition lacks). The older edition's table is this one with its differing entries replaced
// or removed.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/vyrg_base_scripter.h"

namespace golvin {

class TScriptCommandTable {
 public:
  using Handler = TVyrgBaseScripter::Handler;
  struct Entry {
    int32_t Code;
    Handler Run;
  };
  explicit TScriptCommandTable(std::initializer_list<Entry> entries);

  void Set(int32_t code, Handler run);
  void Remove(int32_t code);
  Handler Find(int32_t code) const {
    if (code < 0 || static_cast<size_t>(code) >= slots_.size()) return nullptr;
    return handlers_[slots_[static_cast<size_t>(code)]];
  }

 private:
  // A small slot number per code keeps the look-up one load from a byte table.
  std::vector<uint16_t> slots_;
  std::vector<Handler> handlers_;  // slot 0: no handler
};

const TScriptCommandTable& NewerScriptCommands();

}  // namespace golvin
