#pragma once
// Builds event scripts for tests with balanced indents: block helpers write the closing lines the
// editor writes (data/event_codes.h), Build adds the final line of code 0 and passes the result
// through the packed format a game file stores.
//
//   TVyrEventScriptList script = TScriptBuilder()
//       .If({0, 3, 0})                  // switch 3 is ON
//         .Line(cmd::kWait, {1})
//       .Else()
//         .Line(cmd::kWait, {2})
//       .End()
//       .Build();
#include <cstdint>
#include <string>
#include <vector>

#include "data/event_codes.h"
#include "data/vyr_base_event_page.h"
#include "data/vyr_event_script.h"

namespace golvin::test {

class TScriptBuilder {
 public:
  // A line at the current indent.
  TScriptBuilder& Line(int32_t code, std::vector<int32_t> params = {});
  TScriptBuilder& Text(int32_t code, const std::string& text, std::vector<int32_t> params = {});
  // 12010 with its parameters; its block, Else's block, End closes with 22011.
  TScriptBuilder& If(std::vector<int32_t> params, const std::string& text = "");
  TScriptBuilder& Else();
  // 12210; End closes with 22210.
  TScriptBuilder& Loop();
  // 10140 with the cancel option; each Case(n, text) a 20140 case; End closes with 20141.
  TScriptBuilder& Choices(int32_t cancel, const std::string& text = "");
  TScriptBuilder& Case(int32_t value, const std::string& text = "");
  // Any opener whose cases follow (battle, shop, inn): the opener line, then CaseLine per case,
  // End closing with closingCode.
  TScriptBuilder& Open(int32_t code, std::vector<int32_t> params, int32_t closingCode);
  TScriptBuilder& CaseLine(int32_t code, std::vector<int32_t> params = {}, const std::string& text = "");
  // Closes the innermost block.
  TScriptBuilder& End();

  // The lines so far, with the final 0 (blocks must be closed).
  std::vector<TScriptLine> Lines() const;
  // Lines, packed and read back.
  TVyrEventScriptList Build() const;
  // Build into a page or common event record, replacing its script (packed as stored).
  void Into(TVyrBaseEventPageItem& page) const;

 private:
  struct TBlock {
    int32_t Indent;
    int32_t Closing;
    bool InnerOpen;
  };
  void CloseInner();
  int32_t indent_ = 0;
  std::vector<TScriptLine> lines_;
  std::vector<TBlock> blocks_;
};

}  // namespace golvin::test
