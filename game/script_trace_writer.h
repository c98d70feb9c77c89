#pragma once
// The line trace of a run: one line per executed event command,
//   FRAME RUNNER EVENT PAGE LINE CODE INDENT
// (RUNNER map, battle or common; EVENT the top frame's event ID; PAGE found from the frame's own
// script so that a loaded game names it too), and "FRAME scene N" whenever the scene number of a
// main-loop pass differs from the pass before.
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>

#include "game/script_trace.h"

namespace golvin {

class TScriptTraceWriter : public TScriptTrace {
 public:
  // frame gives the frame count the lines carry.
  TScriptTraceWriter(std::ostream& out, std::function<int64_t()> frame)
      : out_(out), frame_(std::move(frame)) {}

  void Line(const TVyrgBaseScripter& scripter, const TVyrgScriptData& frame, int32_t lineIndex,
            const TVyrEventScriptLine& line) override;
  // Once per main-loop pass with the scene it runs.
  void ScenePass(int32_t scene);

  // The page whose list the script is: with an event ID the first page of that map event with
  // the same lines, else the first common event with them, else 0.
  static int32_t PageOf(int32_t eventID, const TVyrEventScriptList& script);

 private:
  std::ostream& out_;
  std::function<int64_t()> frame_;
  std::optional<int32_t> lastScene_;
};

// Whether two lists hold the same lines.
bool SameScript(const TVyrEventScriptList& a, const TVyrEventScriptList& b);

}  // namespace golvin
