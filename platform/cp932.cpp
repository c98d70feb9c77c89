#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace golvin {
namespace {

// One converter per direction, opened once; iconv descriptors are not thread-safe, so each use
// holds the lock.
struct Converter {
  iconv_t handle;
  std::mutex lock;
  Converter(const char* to, const char* from) : handle(iconv_open(to, from)) {}
};

Converter& FromCp932() {
  static Converter converter("UTF-8", "CP932");
  return converter;
}

Converter& ToCp932() {
  static Converter converter("CP932", "UTF-8");
  return converter;
}

// Converts in pieces; a byte sequence that does not convert is replaced and skipped.
std::string Convert(Converter& converter, std::string_view input, std::string_view replacement,
                    bool skipUtf8Sequence) {
  std::string out;
  if (converter.handle == reinterpret_cast<iconv_t>(-1)) return std::string(input);
  std::lock_guard<std::mutex> guard(converter.lock);
  iconv(converter.handle, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t result = iconv(converter.handle, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr - buffer);
    if (result != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a truncated sequence at the end): replace one character and go on.
    out.append(replacement);
    size_t skip = 1;
    if (skipUtf8Sequence) {
      unsigned char lead = static_cast<unsigned char>(*in);
      skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (skip > inLeft) skip = inLeft;
    } else if (IsCp932LeadByte(static_cast<unsigned char>(*in)) && inLeft >= 2 &&
               static_cast<unsigned char>(in[1]) >= 0x40) {
      skip = 2;
    }
    in += skip;
    inLeft -= skip;
    iconv(converter.handle, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
  return Convert(FromCp932(), bytes, "\xEF\xBF\xBD", false);
}

std::string Utf8ToCp932(std::string_view text) { return Convert(ToCp932(), text, "?", true); }

}  // namespace golvin
