#include "media/fluid_midi_device.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace golvin {

namespace {
constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

// One synthesizer kept after its device is gone: loading a sound font takes longer than anything
// else the audio does, and the facade is made anew on every return to the title and in every test.
struct Spare {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  std::string font;
  int rate = 0;
};
std::mutex spareMutex;
Spare spare;

void Delete(Spare& s) {
  if (s.synth != nullptr) delete_fluid_synth(s.synth);
  if (s.settings != nullptr) delete_fluid_settings(s.settings);
  s = Spare{};
}

void QuietLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  });
}

// The synthesizer reads a sound font's samples with OpenMP worker threads, which then keep spinning
// on their cores for a good while after the load: at start-up they burnt more CPU than all the rest.
// One thread loads the font in no more wall time. Looked up at run time: a synthesizer built
// without OpenMP has no such function.
void OneSampleLoaderThread() {
  using SetNumThreads = void (*)(int);
  if (auto set = reinterpret_cast<SetNumThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}
}  // namespace

std::string FluidMidiDevice::FindSoundFont() {
  std::error_code error;
  if (const char* named = std::getenv("GOLVIN_SOUNDFONT"); named != nullptr && *named != '\0')
    return std::filesystem::is_regular_file(named, error) ? named : "";
  return std::filesystem::is_regular_file(kDefaultSoundFont, error) ? kDefaultSoundFont : "";
}

FluidMidiDevice::FluidMidiDevice(SoundMixer& mixer) : mixer_(mixer) {
  if (!mixer.IsOpen()) throw EMidiError("No sound output for MIDI");
  const std::string font = FindSoundFont();
  if (font.empty()) throw EMidiError("No MIDI sound font");
  QuietLogs();
  {
    std::lock_guard<std::mutex> lock(spareMutex);
    if (spare.synth != nullptr && spare.font == font && spare.rate == mixer.SampleRate()) {
      settings_ = spare.settings;
      synth_ = spare.synth;
      spare = Spare{};
    }
  }
  if (synth_ == nullptr) {
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) throw EMidiError("Cannot start the MIDI synthesizer");
    fluid_settings_setnum(settings_, "synth.sample-rate", mixer.SampleRate());
    // The synthesizer's own default is quiet beside the wave sounds.
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    // Chorus costs a tenth of the synthesizer's time for little that game music needs.
    fluid_settings_setint(settings_, "synth.chorus.active", 0);
    synth_ = new_fluid_synth(settings_);
    OneSampleLoaderThread();
    if (synth_ == nullptr || fluid_synth_sfload(synth_, font.c_str(), 1) == FLUID_FAILED) {
      if (synth_ != nullptr) delete_fluid_synth(synth_);
      delete_fluid_settings(settings_);
      throw EMidiError("Cannot load the MIDI sound font " + font);
    }
  }
  font_ = font;
  mixer_.AddStream(this);
}

FluidMidiDevice::~FluidMidiDevice() {
  mixer_.RemoveStream(this);
  // Silent, with every controller cleared; the reverb's tail is run out (at most 5 s of it), so
  // that the next device starts from silence.
  fluid_synth_system_reset(synth_);
  for (int64_t made = 0; made < 5 * mixer_.SampleRate(); made += SoundMixer::kMaxFrames) {
    fluid_synth_write_float(synth_, SoundMixer::kMaxFrames, scratchLeft_, 0, 1, scratchRight_, 0, 1);
    float peak = 0.0f;
    for (int i = 0; i < SoundMixer::kMaxFrames; ++i)
      peak = std::max({peak, std::fabs(scratchLeft_[i]), std::fabs(scratchRight_[i])});
    if (peak < 0.25f / 32768.0f) break;
  }
  std::lock_guard<std::mutex> lock(spareMutex);
  Delete(spare);
  spare = Spare{settings_, synth_, font_, mixer_.SampleRate()};
}

void FluidMidiDevice::ShortMessage(uint32_t message) {
  const int status = message & 0xFF;
  const int channel = status & 0x0F;
  const int a = (message >> 8) & 0x7F;
  const int b = (message >> 16) & 0x7F;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, channel, a); break;
    case 0x90:
      if (b == 0)
        fluid_synth_noteoff(synth_, channel, a);
      else
        fluid_synth_noteon(synth_, channel, a, b);
      break;
    case 0xA0: fluid_synth_key_pressure(synth_, channel, a, b); break;
    case 0xB0: fluid_synth_cc(synth_, channel, a, b); break;
    case 0xC0: fluid_synth_program_change(synth_, channel, a); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, channel, a); break;
    case 0xE0: fluid_synth_pitch_bend(synth_, channel, a | (b << 7)); break;
    default: break;  // system messages have no meaning for the synthesizer
  }
}

void FluidMidiDevice::LongMessage(const uint8_t* data, size_t size) {
  // The synthesizer takes the message without its F0 and F7.
  if (size < 2 || data[0] != 0xF0) return;
  size_t n = size - 1;
  if (data[size - 1] == 0xF7) --n;
  fluid_synth_sysex(synth_, reinterpret_cast<const char*>(data + 1), static_cast<int>(n), nullptr,
                    nullptr, nullptr, 0);
}

void FluidMidiDevice::Reset() { fluid_synth_system_reset(synth_); }

void FluidMidiDevice::Render(float* left, float* right, int frameCount) {
  // Long after the last voice has ended, the reverb has died away too: nothing to render.
  if (fluid_synth_get_active_voice_count(synth_) == 0) {
    if (quietFrames_ > 5 * mixer_.SampleRate()) return;
    quietFrames_ += frameCount;
  } else {
    quietFrames_ = 0;
  }
  fluid_synth_write_float(synth_, frameCount, scratchLeft_, 0, 1, scratchRight_, 0, 1);
  for (int i = 0; i < frameCount; ++i) {
    left[i] += scratchLeft_[i] * 32768.0f;
    right[i] += scratchRight_[i] * 32768.0f;
  }
}

}  // namespace golvin
