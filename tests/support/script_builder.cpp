/*
 * Collects script lines in order while a stack of open blocks supplies the indents and the closing
 * lines. Openers push a block, case lines switch between its inner bodies, and End pops it. A
 * sequence that doesn't balance throws std::logic_error, either at the stray call or when Lines
 * finds a block still open.
 */
#include "tests/support/script_builder.h"

#include <stdexcept>

namespace golvin::test {

TScriptBuilder& TScriptBuilder::Line(int32_t code, std::vector<int32_t> params) {
  return Text(code, "", std::move(params));
}

TScriptBuilder& TScriptBuilder::Text(int32_t code, const std::string& text, std::vector<int32_t> params) {
  lines_.emplace_back(code, indent_, text, std::move(params));
  return *this;
}

TScriptBuilder& TScriptBuilder::Open(int32_t code, std::vector<int32_t> params, int32_t closingCode) {
  Line(code, std::move(params));
  // No inner body is open yet, and the indent stays as it is: the cases stand at the opener's own
  // indent.
  blocks_.push_back({indent_, closingCode, false});
  return *this;
}

TScriptBuilder& TScriptBuilder::CaseLine(int32_t code, std::vector<int32_t> params, const std::string& text) {
  if (blocks_.empty()) throw std::logic_error("a case line outside a block");
  // Ends the previous case's body, if there is one, before the new case line goes in at the
  // block's indent. Lines that follow are one deeper.
  CloseInner();
  lines_.emplace_back(code, blocks_.back().Indent, text, std::move(params));
  blocks_.back().InnerOpen = true;
  indent_ = blocks_.back().Indent + 1;
  return *this;
}

void TScriptBuilder::CloseInner() {
  TBlock& block = blocks_.back();
  if (!block.InnerOpen) return;
  // The end mark belongs to the body, so it is one deeper than the opener. The flag keeps it from
  // being written twice for one body.
  lines_.emplace_back(cmd::kBlockEnd, block.Indent + 1);
  block.InnerOpen = false;
  indent_ = block.Indent;
}

TScriptBuilder& TScriptBuilder::If(std::vector<int32_t> params, const std::string& text) {
  Text(cmd::kBranch, text, std::move(params));
  // The body follows the opener directly, without a case line, so it counts as open from the
  // start. Else can then close it like a case.
  blocks_.push_back({indent_, cmd::kBranchEnd, true});
  ++indent_;
  return *this;
}

TScriptBuilder& TScriptBuilder::Else() { return CaseLine(cmd::kElse); }

TScriptBuilder& TScriptBuilder::Loop() {
  Line(cmd::kLoop);
  blocks_.push_back({indent_, cmd::kLoopEnd, true});
  ++indent_;
  return *this;
}

TScriptBuilder& TScriptBuilder::Choices(int32_t cancel, const std::string& text) {
  Text(cmd::kChoices, text, {cancel});
  blocks_.push_back({indent_, cmd::kChoicesEnd, false});
  return *this;
}

TScriptBuilder& TScriptBuilder::Case(int32_t value, const std::string& text) {
  return CaseLine(cmd::kChoiceCase, {value}, text);
}

TScriptBuilder& TScriptBuilder::End() {
  if (blocks_.empty()) throw std::logic_error("End without a block");
  CloseInner();
  const TBlock block = blocks_.back();
  blocks_.pop_back();
  indent_ = block.Indent;
  // The closing line stands at the opener's indent. An If at indent 0 around one wait gives the
  // branch at 0, the wait at 1, kBlockEnd at 1 and kBranchEnd at 0.
  lines_.emplace_back(block.Closing, block.Indent);
  return *this;
}

std::vector<TScriptLine> TScriptBuilder::Lines() const {
  if (!blocks_.empty()) throw std::logic_error("a block left open");
  // Works on a copy, so the final line never enters the builder and Lines or Build can be called
  // again.
  std::vector<TScriptLine> lines = lines_;
  lines.emplace_back(cmd::kEndOfList, 0);
  return lines;
}

TVyrEventScriptList TScriptBuilder::Build() const {
  TVyrEventScriptList built;
  AppendScriptLines(built, Lines());
  TWriteStream packed;
  // The round trip hands tests a script as loading produces it, not as AppendScriptLines left it.
  built.SaveToStream(packed);
  TReadStream stream(packed.Bytes());
  TVyrEventScriptList script;
  script.LoadFromStream(stream);
  return script;
}

}  // namespace golvin::test

namespace golvin::test {

void TScriptBuilder::Into(TVyrBaseEventPageItem& page) const {
  page.Script = Build();
  page.PackCommands();
}

}  // namespace golvin::test
