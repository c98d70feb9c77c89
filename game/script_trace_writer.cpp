/*
 * Turns each command line an interpreter reports into one line of text, and each change of scene
 * into another. A frame holds a copy of its script rather than a page number. PageOf therefore
 * recovers the page by comparing that copy with the event's pages or the common events, afresh for
 * every reported line.
 */
#include "game/script_trace_writer.h"

#include "data/vyr_common_event.h"
#include "data/vyr_map.h"
#include "game/vyrg_base_scripter.h"

namespace golvin {

bool SameScript(const TVyrEventScriptList& a, const TVyrEventScriptList& b) {
  if (a.Count() != b.Count()) return false;
  for (int32_t i = 0; i < a.Count(); ++i) {
    const TVyrEventScriptLine& x = *a.GetItem(i);
    const TVyrEventScriptLine& y = *b.GetItem(i);
    if (x.Code != y.Code || x.Indent != y.Indent || x.Text != y.Text || x.Params() != y.Params())
      return false;
  }
  return true;
}

// Of two pages with equal lines the first in the list is named. While a map is loaded, an event ID
// that finds no match gives 0 and does not fall back to the common events.
int32_t TScriptTraceWriter::PageOf(int32_t eventID, const TVyrEventScriptList& script) {
  if (eventID > 0 && LoadedMap) {
    if (const TVyrEventItem* event = LoadedMap->Events.FindByID(eventID)) {
      for (int i = 0; i < event->Pages.Count(); ++i) {
        const TVyrEventPageItem* page = event->Pages.GetItem(i);
        if (SameScript(page->Script, script)) return page->ID;
      }
    }
    return 0;
  }
  if (DbCommonEvents) {
    for (int i = 0; i < DbCommonEvents->Count(); ++i) {
      const TVyrCommonEventItem* event = DbCommonEvents->GetItem(i);
      if (SameScript(event->Script, script)) return event->ID;
    }
  }
  return 0;
}

void TScriptTraceWriter::Line(const TVyrgBaseScripter& scripter, const TVyrgScriptData& frame,
                              int32_t lineIndex, const TVyrEventScriptLine& line) {
  const char* runner = scripter.Runner() == ScriptRunner::Map      ? "map"
                       : scripter.Runner() == ScriptRunner::Battle ? "battle"
                                                                   : "common";
  out_ << frame_() << ' ' << runner << ' ' << frame.EventID << ' ' << PageOf(frame.EventID, frame.Script)
       << ' ' << lineIndex << ' ' << line.Code << ' ' << line.Indent << '\n';
}

void TScriptTraceWriter::ScenePass(int32_t scene) {
  // lastScene_ starts empty, so the first pass is written: scenes 3, 3, 5 give two lines.
  if (lastScene_ && *lastScene_ == scene) return;
  lastScene_ = scene;
  out_ << frame_() << " scene " << scene << '\n';
}

}  // namespace golvin
