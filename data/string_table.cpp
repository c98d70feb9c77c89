/*
 * Builds the UTF-8 table from GOLVIN_TEXTS and converts all of it to CP932 on the first Text call;
 * TextUtf8 reads the source table directly.
 */
#include "data/string_table.h"

#include <array>

#include "platform/cp932.h"

namespace golvin {
namespace {

constexpr const char* kUtf8Texts[] = {
#define GOLVIN_TEXT_UTF8(name, utf8) utf8,
    GOLVIN_TEXTS(GOLVIN_TEXT_UTF8)
#undef GOLVIN_TEXT_UTF8
};
static_assert(std::size(kUtf8Texts) == static_cast<size_t>(TextId::Count));

const std::array<std::string, std::size(kUtf8Texts)>& Converted() {
  static const auto texts = [] {
    std::array<std::string, std::size(kUtf8Texts)> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = Utf8ToCp932(kUtf8Texts[i]);
    return out;
  }();
  return texts;
}

}  // namespace

// id must name a real text: Count is one past the last entry.
const std::string& Text(TextId id) { return Converted()[static_cast<size_t>(id)]; }

const char* TextUtf8(TextId id) { return kUtf8Texts[static_cast<size_t>(id)]; }

}  // namespace golvin
