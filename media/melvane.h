#pragma once
// The flat audio routines the rest of the program uses: they work on the one global facade and
// return -1 for true and 0 for false; without a facade each does nothing and returns 0.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

#include "media/audio_melvane.h"

namespace golvin {

// The one facade, made by InitAudio.
extern std::unique_ptr<AudioMelvane> GameAudio;

// The services InitAudio makes the facade on; set once before InitAudio.
void SetAudioServices(const AudioServices& services);
// One line per routine ("FRAME Routine(arguments) = result") goes to out while it is set.
void SetAudioLog(std::ostream* out, std::function<int64_t()> frameNumber);

int32_t InitAudio();
int32_t DoneAudio();
int32_t InitMidi();
int32_t InitWave();
int32_t DoneWave();
int32_t PlayMusic(const char* fileName);
int32_t FadeInMusic(int32_t ms);
int32_t FadeOutMusic(int32_t ms);
int32_t SetMusicVolume(int32_t volume);
int32_t SetMusicTempo(int32_t tempo);
int32_t SetMusicBalance(int32_t balance);
int32_t StopMusic();
int32_t IsMusicPlaying();
int32_t HasMusicLooped();
int32_t PlaySound(const char* fileName, int32_t volume, int32_t tempo, int32_t balance);
int32_t StopSounds();
int32_t ReserveSound(const char* fileName);
int32_t ReleaseSound(const char* fileName);
int32_t GetMusicPosition();

}  // namespace golvin
