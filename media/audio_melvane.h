#pragma once
// The audio facade: the three music players and the sixteen sound channels behind one object that
// chooses the music player by the file's content and turns every failure into a false result.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "media/midi_output.h"
#include "media/midi_player.h"
#include "media/mp3_player.h"
#include "media/sound_mixer.h"
#include "media/wave_player.h"
#include "platform/audio_device.h"
#include "platform/clock.h"

namespace golvin {

// What the facade plays on: the clock of its timers, the sound output, and the maker of the MIDI
// output (by default the synthesizer in the mixer; it may raise EMidiError).
struct AudioServices {
  Clock* clock = nullptr;
  AudioDevice* device = nullptr;
  std::function<std::unique_ptr<MidiOutput>(SoundMixer&)> midiDevice;
};

class AudioMelvane {
 public:
  static constexpr int kChannels = 16;

  explicit AudioMelvane(const AudioServices& services);
  ~AudioMelvane();
  AudioMelvane(const AudioMelvane&) = delete;
  AudioMelvane& operator=(const AudioMelvane&) = delete;

  bool CreateMidi();
  bool CreateWave();
  bool FreeMidi();
  bool FreeWave();
  bool PlayMusic(const std::string& fileName);
  bool StopMusic();
  bool FadeInMusic(int32_t ms);
  bool FadeOutMusic(int32_t ms);
  bool SetMusicVolume(int32_t volume);
  bool SetMusicTempo(int32_t tempo);
  bool SetMusicBalance(int32_t balance);
  bool IsMusicPlaying();
  bool HasMusicLooped();
  int FindSoundChannel(const std::string& fullPath);
  int FindReservedChannel(const std::string& fullPath);
  int FreeSoundChannel();
  bool PlaySound(const std::string& fileName, int32_t volume, int32_t tempo, int32_t balance);
  bool StopSounds();
  bool ReserveSound(const std::string& fileName);
  bool ReleaseSound(const std::string& fileName);
  int32_t MusicPosition();

  // The full path a file name stands for, as channels are known by it.
  static std::string FullPath(const std::string& fileName);

  MidiPlayer* Midi() { return Midi_.get(); }
  WavePlayer* Wave() { return Wave_.get(); }
  MP3Player* Mp3() { return Mp3_.get(); }
  SoundMixer& Mixer() { return mixer_; }
  bool IsReserved(int channel) const { return Reserved.at(static_cast<size_t>(channel)); }

 private:
  AudioServices services_;
  SoundMixer mixer_;  // first made, last gone: the players' voices and streams live in it
  std::unique_ptr<MidiPlayer> Midi_;
  std::unique_ptr<WavePlayer> Wave_;
  std::unique_ptr<MP3Player> Mp3_;
  std::array<bool, kChannels> Reserved{};
  int32_t NextChannel = 0;
};

}  // namespace golvin
