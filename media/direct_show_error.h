#pragma once
// The one error of the media graph (movies and MP3 music): "DirectShow Error\r(%s)" with the
// error's name, or the message given. Code keeps the error code a caller may test.
#include <cstdint>
#include <string>

#include "platform/exceptions.h"

namespace golvin {

class EDirectShowError : public Exception {
 public:
  EDirectShowError(const std::string& message, int32_t code) : Exception(message), Code(code) {}
  int32_t Code;
};

// The error codes raised, with their names.
namespace movie_error {
inline constexpr int32_t NotFound = static_cast<int32_t>(0x80040216);          // VFW_E_NOT_FOUND
inline constexpr int32_t UnknownFileType = static_cast<int32_t>(0x80040240);   // VFW_E_UNKNOWN_FILE_TYPE
inline constexpr int32_t UnsupportedStream = static_cast<int32_t>(0x80040265); // VFW_E_UNSUPPORTED_STREAM
inline constexpr int32_t InvalidFileFormat = static_cast<int32_t>(0x80040241); // VFW_E_INVALID_FILE_FORMAT
inline constexpr int32_t NoAudioHardware = static_cast<int32_t>(0x80040256);   // VFW_E_NO_AUDIO_HARDWARE
}  // namespace movie_error

}  // namespace golvin
