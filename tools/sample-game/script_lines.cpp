#include "tools/sample-game/script_lines.h"

#include "platform/cp932.h"

namespace golvin::sample {

std::string Game(const std::string& utf8) { return Utf8ToCp932(utf8); }

void SetScript(TVyrBaseEventPageItem& page, const std::vector<TLine>& lines) {
  page.Script.Clear();
  for (const TLine& l : lines) {
    TVyrEventScriptLine* line = page.Script.Add();
    line->Code = l.Code;
    line->Indent = l.Indent;
    line->Text = Game(l.Text);
    line->SetParamCount(static_cast<int32_t>(l.Params.size()));
    for (size_t i = 0; i < l.Params.size(); ++i) line->SetParam(static_cast<int32_t>(i), l.Params[i]);
  }
  page.Script.Add();  // code 0: the end of the list
  page.PackCommands();
}

}  // namespace golvin::sample
