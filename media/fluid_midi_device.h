#pragma once
// The MIDI output of the player: a General MIDI software synthesizer rendered into the mixer as a
// stream. Its sound font is the file GOLVIN_SOUNDFONT names, else the system's default GM font.
#include <cstdint>
#include <string>

#include "media/midi_output.h"
#include "media/sound_mixer.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace golvin {

class FluidMidiDevice : public MidiOutput, public AudioStream {
 public:
  // Raises EMidiError when the mixer is not open or no sound font can be loaded.
  explicit FluidMidiDevice(SoundMixer& mixer);
  ~FluidMidiDevice() override;
  FluidMidiDevice(const FluidMidiDevice&) = delete;
  FluidMidiDevice& operator=(const FluidMidiDevice&) = delete;

  // The sound font file to use, or empty when none exists.
  static std::string FindSoundFont();

  void ShortMessage(uint32_t message) override;
  void LongMessage(const uint8_t* data, size_t size) override;
  void Reset() override;
  void Render(float* left, float* right, int frameCount) override;

 private:
  SoundMixer& mixer_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  std::string font_;
  int64_t quietFrames_ = 0;
  float scratchLeft_[SoundMixer::kMaxFrames];
  float scratchRight_[SoundMixer::kMaxFrames];
};

}  // namespace golvin
