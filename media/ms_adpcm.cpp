/*
 * Turns MS-ADPCM blocks into interleaved 16-bit samples. DecodeMsAdpcm checks the format chunk
 * before it touches out, then walks the data block by block: the block header loads one
 * ChannelState per channel, and DecodeNibble advances that state by one sample. No state carries
 * over between blocks, but within a block the nibbles must be decoded strictly in order.
 */
#include "media/ms_adpcm.h"

#include <algorithm>
#include <vector>

namespace golvin {

namespace {

// Step factors in 1/256, indexed by the raw nibble: small codes shrink the step (230 / 256 is
// about 0.9), and nibble 8, which counts as -8, triples it.
constexpr int32_t kAdapt[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                768, 614, 512, 409, 307, 230, 230, 230};

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int16_t S16(const uint8_t* p) { return static_cast<int16_t>(U16(p)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }

struct ChannelState {
  int32_t coef1, coef2;
  int32_t delta;
  int32_t sample1, sample2;
};

// With coef1 256, coef2 0, sample1 100 and delta 16, nibble 15 counts as -1 and yields 100 - 16 =
// 84; the step would fall to 230 * 16 >> 8 = 14 and is held at 16.
inline int16_t DecodeNibble(ChannelState& s, int nibble) {
  // In 64 bits: two products of -32768 * -32768 add up to 2^31.
  const int64_t predicted =
      (static_cast<int64_t>(s.sample1) * s.coef1 + static_cast<int64_t>(s.sample2) * s.coef2) >> 8;
  const int32_t signedNibble = nibble >= 8 ? nibble - 16 : nibble;
  const int64_t value = predicted + static_cast<int64_t>(signedNibble) * s.delta;
  const auto sample = static_cast<int32_t>(std::clamp<int64_t>(value, -32768, 32767));
  // Bounded so that a hostile stream cannot overflow the step.
  s.delta = std::clamp((kAdapt[nibble] * s.delta) >> 8, 16, 1 << 20);
  s.sample2 = s.sample1;
  s.sample1 = sample;
  return static_cast<int16_t>(sample);
}

}  // namespace

void DecodeMsAdpcm(const uint8_t* fmt, size_t fmtSize, const uint8_t* data, size_t dataSize,
                   PcmSound& out) {
  if (fmtSize < 22) throw EAcmError("ACM Error\r(ACMERR_NOTPOSSIBLE)");
  const int channels = U16(fmt + 2);
  const uint32_t rate = U32(fmt + 4);
  const size_t blockAlign = U16(fmt + 12);
  size_t samplesPerBlock = U16(fmt + 18);
  const size_t coefCount = U16(fmt + 20);
  // The size test keeps the coefficient table within fmt; the last two tests keep blockAlign -
  // header and samplesPerBlock - 2 from wrapping around as unsigned values.
  if (channels < 1 || channels > 2 || rate == 0 || coefCount == 0 || 22 + 4 * coefCount > fmtSize ||
      blockAlign < static_cast<size_t>(7 * channels) || samplesPerBlock < 2)
    throw EAcmError("ACM Error\r(ACMERR_NOTPOSSIBLE)");
  std::vector<int32_t> coefs(2 * coefCount);
  for (size_t i = 0; i < 2 * coefCount; ++i) coefs[i] = S16(fmt + 22 + 2 * i);
  const size_t header = 7 * static_cast<size_t>(channels);
  // A block holds two samples per channel in its header and two per byte after it.
  samplesPerBlock = std::min(samplesPerBlock, 2 + (blockAlign - header) * 2 / channels);

  out.channels = channels;
  out.sampleRate = static_cast<int>(rate);
  out.samples.clear();
  out.samples.reserve((dataSize / blockAlign + 1) * samplesPerBlock * channels);
  for (size_t offset = 0; offset + header <= dataSize; offset += blockAlign) {
    const uint8_t* block = data + offset;
    // At least header bytes, by the loop condition and the blockAlign check, so size - header
    // cannot wrap. A tail shorter than a header is dropped.
    const size_t size = std::min(blockAlign, dataSize - offset);
    ChannelState state[2];
    for (int c = 0; c < channels; ++c) {
      const size_t predictor = block[c];
      if (predictor >= coefCount) throw EAcmError("ACM Error\r(ACMERR_NOTPOSSIBLE)");
      state[c].coef1 = coefs[2 * predictor];
      state[c].coef2 = coefs[2 * predictor + 1];
      state[c].delta = S16(block + channels + 2 * c);
      state[c].sample1 = S16(block + 3 * channels + 2 * c);
      state[c].sample2 = S16(block + 5 * channels + 2 * c);
    }
    // sample2 is the older of the two, so it goes out first.
    for (int c = 0; c < channels; ++c) out.samples.push_back(static_cast<int16_t>(state[c].sample2));
    for (int c = 0; c < channels; ++c) out.samples.push_back(static_cast<int16_t>(state[c].sample1));
    // The nibbles of a short last block are all it holds.
    const size_t nibbles = std::min((samplesPerBlock - 2) * channels, (size - header) * 2);
    int c = 0;
    for (size_t i = 0; i < nibbles; ++i) {
      const uint8_t byte = block[header + i / 2];
      // The high nibble comes first; in stereo it belongs to channel 0 and the low one to channel
      // 1.
      const int nibble = (i & 1) == 0 ? byte >> 4 : byte & 0x0F;
      out.samples.push_back(DecodeNibble(state[c], nibble));
      c = (c + 1) % channels;
    }
  }
  // A short block may end between the channels of a frame.
  out.samples.resize(out.samples.size() - out.samples.size() % channels);
}

}  // namespace golvin
