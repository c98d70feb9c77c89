/*
 * Routes music and sound calls to up to three players that share one mixer. The MP3 player is made
 * with the object, but the MIDI and wave players exist only after CreateMidi and CreateWave, and
 * calls skip a player that is absent. Music controls go to each existing player in turn, while
 * PlayMusic picks a single one. Sound effects live in the wave player's channels, found again by
 * full path, with Reserved and NextChannel deciding which channel a new sound may take over.
 */
#include "media/audio_melvane.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "media/fluid_midi_device.h"
#include "platform/regular_file.h"

namespace golvin {

AudioMelvane::AudioMelvane(const AudioServices& services) : services_(services) {
  // Only an empty maker is filled in, so a caller's own MIDI output wins.
  if (!services_.midiDevice)
    services_.midiDevice = [](SoundMixer& mixer) -> std::unique_ptr<MidiOutput> {
      return std::make_unique<FluidMidiDevice>(mixer);
    };
  // Without a sound output the players cannot be made, and everything answers false.
  mixer_.Open(services_.device);
  try {
    // Without a clock, or when the player's constructor throws, Mp3_ stays empty and the object
    // remains usable.
    if (services_.clock != nullptr) Mp3_ = std::make_unique<MP3Player>(mixer_, *services_.clock);
  } catch (...) {
    Mp3_.reset();
  }
}

AudioMelvane::~AudioMelvane() {
  // Members are destroyed only after this body, so without these resets the players would still
  // exist when the mixer closes.
  Mp3_.reset();
  FreeMidi();
  FreeWave();
  mixer_.Close();
}

std::string AudioMelvane::FullPath(const std::string& fileName) {
  // Folds "." and ".." by text alone, so "se/x/../a.wav" and "se/a.wav" give one key. Relative
  // names depend on the current directory at the time of the call.
  return std::filesystem::absolute(std::filesystem::path(fileName)).lexically_normal().string();
}

bool AudioMelvane::CreateMidi() {
  try {
    // An existing player is kept. If the maker throws, Midi_ stays empty and a later call can try
    // again.
    if (!Midi_ && services_.clock != nullptr)
      Midi_ = std::make_unique<MidiPlayer>(*services_.clock, services_.midiDevice(mixer_));
    return Midi_ != nullptr;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::CreateWave() {
  try {
    if (!Wave_ && services_.clock != nullptr)
      Wave_ = std::make_unique<WavePlayer>(mixer_, *services_.clock);
    if (!Wave_) return false;
    // If this throws, the call answers false but Wave_ stays set, which is why the channel
    // searches also check ChannelCount.
    Wave_->SetChannelCount(kChannels);
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::FreeMidi() {
  try {
    Midi_.reset();
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::FreeWave() {
  try {
    Wave_.reset();
    Reserved.fill(false);  // the channels go with the player
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::PlayMusic(const std::string& fileName) {
  try {
    // Comes before the file is looked at, so a missing or unsupported file still ends the current
    // music.
    StopMusic();
    const std::string full = FullPath(fileName);
    std::string magic;
    if (!ReadRegularFile(full, magic, 4) || magic.size() < 4) return false;
    if (magic == "MThd" && Midi_) {
      Midi_->LoadFromFile(full);
      Midi_->Play();
      // A file whose tracks could not be read loads empty: it plays nothing, and says so.
      return Midi_->EventCount() > 0;
    }
    if (magic == "RIFF" && Wave_) {
      Wave_->Music().LoadFromFile(full);
      Wave_->Music().Play(100, 100, 50, true);
      return true;
    }
    // MP3 files have no single fixed signature, so they are known by name, and only after the
    // signature tests have not led to a player.
    std::string extension = std::filesystem::path(fileName).extension().string();
    // The unsigned char step matters for non-ASCII bytes: tolower is undefined for negative values
    // other than EOF.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".mp3" && Mp3_) {
      Mp3_->Play(full);
      return true;
    }
    return false;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::StopMusic() {
  try {
    // A throw from one player skips those after it and gives false. The fade, volume, tempo and
    // balance calls work the same way.
    if (Mp3_) Mp3_->Stop();
    if (Wave_) Wave_->Music().Stop();
    if (Midi_) Midi_->Stop();
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::FadeInMusic(int32_t ms) {
  try {
    if (Mp3_) Mp3_->FadeIn(ms);
    if (Wave_) Wave_->Music().FadeIn(ms);
    if (Midi_) Midi_->FadeIn(ms);
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::FadeOutMusic(int32_t ms) {
  try {
    if (Mp3_) Mp3_->FadeOut(ms);
    if (Wave_) Wave_->Music().FadeOut(ms);
    if (Midi_) Midi_->FadeOut(ms);
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::SetMusicVolume(int32_t volume) {
  try {
    if (Mp3_) Mp3_->SetVolume(volume);
    if (Wave_) Wave_->Music().SetVolume(-1, volume);
    if (Midi_) Midi_->SetVolume(volume);
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::SetMusicTempo(int32_t tempo) {
  try {
    if (Mp3_) Mp3_->SetTempo(tempo);
    if (Wave_) Wave_->Music().SetTempo(-1, tempo);
    if (Midi_) Midi_->SetTempo(tempo);
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::SetMusicBalance(int32_t balance) {
  try {
    if (Mp3_) Mp3_->SetBalance(balance);
    if (Wave_) Wave_->Music().SetPan(-1, balance);
    if (Midi_) Midi_->SetBalance(balance);
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::IsMusicPlaying() {
  try {
    if (Mp3_ && Mp3_->Playing()) return true;
    if (Wave_ && Wave_->Music().IsPlaying()) return true;
    return Midi_ && Midi_->Playing();
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::HasMusicLooped() {
  try {
    if (Mp3_ && Mp3_->Looped()) return true;
    return Midi_ && Midi_->Looped();
  } catch (...) {
    return false;
  }
}

int AudioMelvane::FindSoundChannel(const std::string& fullPath) {
  if (!Wave_) return -1;
  // Expects a path made by FullPath. Finished sounds match too, and the lowest channel wins.
  for (int i = 0; i < kChannels && i < Wave_->ChannelCount(); ++i)
    if (Wave_->GetChannel(i).FileName() == fullPath) return i;
  return -1;
}

int AudioMelvane::FindReservedChannel(const std::string& fullPath) {
  if (!Wave_) return -1;
  for (int i = 0; i < kChannels && i < Wave_->ChannelCount(); ++i)
    if (Reserved[i] && Wave_->GetChannel(i).FileName() == fullPath) return i;
  return -1;
}

int AudioMelvane::FreeSoundChannel() {
  if (!Wave_ || Wave_->ChannelCount() < kChannels) return -1;
  for (int i = 0; i < kChannels; ++i) {
    // An idle channel is given even if it still holds a loaded sound, which the caller then
    // overwrites.
    if (!Reserved[i] && !Wave_->GetChannel(i).IsPlaying()) {
      NextChannel = i;
      return i;
    }
  }
  // With every channel busy or reserved, the one after the last given is taken, reserved or not:
  // after 3 comes 4, after 15 comes 0.
  NextChannel = (NextChannel + 1) % kChannels;
  return NextChannel;
}

bool AudioMelvane::PlaySound(const std::string& fileName, int32_t volume, int32_t tempo,
                             int32_t balance) {
  try {
    const std::string full = FullPath(fileName);
    int channel = FindSoundChannel(full);
    // A sound that is still loaded plays on its own channel without another load.
    if (channel < 0) {
      channel = FreeSoundChannel();
      if (channel < 0) return false;
      // A reservation belongs to the sound it was made for, not to the channel.
      Reserved[channel] = false;
      Wave_->GetChannel(channel).LoadFromFile(full);
    }
    Wave_->GetChannel(channel).Play(volume, tempo, balance, false);
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::StopSounds() {
  try {
    if (Wave_)
      for (int i = 0; i < Wave_->ChannelCount(); ++i) Wave_->GetChannel(i).Stop();
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::ReserveSound(const std::string& fileName) {
  try {
    const std::string full = FullPath(fileName);
    // Reserving a sound again keeps its one channel: repeated resets must not fill them all.
    if (FindReservedChannel(full) >= 0) return true;
    const int channel = FreeSoundChannel();
    if (channel >= 0) {
      // Cleared before the load and set after it, so a load that throws leaves no reservation
      // behind.
      Reserved[channel] = false;
      Wave_->GetChannel(channel).LoadFromFile(full);
      Reserved[channel] = true;
    }
    // Also true when no channel was available, as before CreateWave; only an exception gives
    // false.
    return true;
  } catch (...) {
    return false;
  }
}

bool AudioMelvane::ReleaseSound(const std::string& fileName) {
  try {
    const int channel = FindReservedChannel(FullPath(fileName));
    // Only the mark goes. The sound stays loaded, and PlaySound can find it until the channel is
    // reused.
    if (channel >= 0) Reserved[channel] = false;
    return true;
  } catch (...) {
    return false;
  }
}

int32_t AudioMelvane::MusicPosition() {
  int32_t position = 0;
  try {
    // MP3 and wave positions are whole seconds, MIDI positions are ticks, and 0 is also the answer
    // when nothing plays.
    if (Mp3_ && Mp3_->Playing()) position = static_cast<int32_t>(Mp3_->PositionSeconds());
    if (Wave_ && Wave_->Music().IsPlaying()) position = static_cast<int32_t>(Wave_->Music().PositionSeconds());
  } catch (...) {
    position = 0;
  }
  // A separate try, so a failure above does not keep the MIDI player from being asked. When it is
  // playing, its tick replaces the seconds.
  try {
    if (Midi_ && Midi_->Playing()) position = Midi_->CurrentTick();
  } catch (...) {
  }
  return position;
}

}  // namespace golvin
