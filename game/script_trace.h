#pragma once
// A listener for every command line the interpreters run (the harness's --trace), installed
// process-wide; without one the interpreters pay a null test per line.
#include <cstdint>

#include "data/vyr_event_script.h"

namespace golvin {

class TVyrgBaseScripter;
class TVyrgScriptData;

// Which runner an interpreter belongs to, as the trace names it.
enum class ScriptRunner : uint8_t { Map, Battle, Common };

class TScriptTrace {
 public:
  virtual ~TScriptTrace() = default;
  virtual void Line(const TVyrgBaseScripter& scripter, const TVyrgScriptData& frame,
                    int32_t lineIndex, const TVyrEventScriptLine& line) = 0;
};

TScriptTrace* ScriptTraceSink();
// Installs a listener (nullptr: none) and returns the one it replaces.
TScriptTrace* SetScriptTraceSink(TScriptTrace* sink);

}  // namespace golvin
