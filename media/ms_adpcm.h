#pragma once
// MS-ADPCM to 16-bit PCM: the decoder that converts such wave files for the wave player.
#include <cstddef>
#include <cstdint>

#include "media/sound_mixer.h"
#include "platform/exceptions.h"

namespace golvin {

// The conversion cannot be made.
class EAcmError : public Exception {
 public:
  using Exception::Exception;
};

// fmt is the whole format chunk (with its coefficient table), data the data chunk. Raises
// EAcmError for a format it cannot convert. Sets channels, sample rate and samples of out.
void DecodeMsAdpcm(const uint8_t* fmt, size_t fmtSize, const uint8_t* data, size_t dataSize,
                   PcmSound& out);

}  // namespace golvin
