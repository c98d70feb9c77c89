/*
 * Turns a table of plain script lines into list entries, one per line in table order.
 */
#include "data/event_codes.h"

namespace golvin {

void AppendScriptLines(TVyrEventScriptList& list, const std::vector<TScriptLine>& lines) {
  for (const TScriptLine& l : lines) {
    TVyrEventScriptLine* line = list.Add();
    line->Code = l.Code;
    line->Indent = l.Indent;
    line->Text = l.Text;
    // The count is set first, so each index stored below lies within it.
    line->SetParamCount(static_cast<int32_t>(l.Params.size()));
    for (size_t i = 0; i < l.Params.size(); ++i) line->SetParam(static_cast<int32_t>(i), l.Params[i]);
  }
}

}  // namespace golvin
