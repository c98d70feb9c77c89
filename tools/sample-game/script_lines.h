#pragma once
// Event script lines for the sample game's database and maps, written as tables:
//
//   SetScript(page, {{10110, 0, "Hello!"}, {10210, 0, "", {0, 3, 0, 0}}});
//
// Texts are UTF-8 here and become CP932 bytes in the record. A final line of code 0 is added.
// The command codes and the closing lines of blocks are those of data/event_codes.h.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/event_codes.h"
#include "data/vyr_base_event_page.h"

namespace golvin::sample {

using TLine = TScriptLine;

void SetScript(TVyrBaseEventPageItem& page, const std::vector<TLine>& lines);
// A game text: UTF-8 to CP932 bytes.
std::string Game(const std::string& utf8);

}  // namespace golvin::sample
