// The MIDI file reader (and a few seconds of playing what it read) and the wave reader with its
// MS-ADPCM decoder, on arbitrary bytes. The first byte chooses.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "media/midi_player.h"
#include "media/wave_buffer.h"
#include "platform/headless/headless_clock.h"

namespace {

class NullMidi : public golvin::MidiOutput {
 public:
  void ShortMessage(uint32_t) override {}
  void LongMessage(const uint8_t*, size_t) override {}
  void Reset() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  ++data;
  --size;
  if ((choice & 1) == 0) {
    golvin::HeadlessClock clock;
    golvin::MidiPlayer player(clock, std::make_unique<NullMidi>());
    try {
      player.LoadFromMemory(data, size);
    } catch (const golvin::Exception&) {
      return 0;
    }
    player.Play();
    player.SetTempo(choice * 40);
    clock.Advance(400);
    player.Stop();
  } else {
    golvin::WaveFormat format;
    try {
      golvin::ReadWaveData(data, size, format);
    } catch (const golvin::Exception&) {
    }
  }
  return 0;
}
