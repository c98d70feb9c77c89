/*
 * Rebuilds an event page's script from scratch: old commands are dropped, so a second call
 * replaces the first.
 */
#include "tools/sample-game/script_lines.h"

#include "platform/cp932.h"

namespace golvin::sample {

std::string Game(const std::string& utf8) { return Utf8ToCp932(utf8); }

void SetScript(TVyrBaseEventPageItem& page, const std::vector<TLine>& lines) {
  page.Script.Clear();
  // Works on a copy because the caller's lines are const and stay UTF-8.
  std::vector<TLine> converted = lines;
  for (TLine& l : converted) l.Text = Game(l.Text);
  AppendScriptLines(page.Script, converted);
  page.Script.Add();  // code 0: the end of the list
  // Comes last, once the closing entry is in the list.
  page.PackCommands();
}

}  // namespace golvin::sample
