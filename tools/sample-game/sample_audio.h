#pragma once
// The music and sound effects of the sample game: MIDI pieces written by TMidiWriter, wave sound
// effects synthesized here, and the one piece of wave music, which becomes an MP3 file when the
// lame encoder is given.
#include <cstdint>
#include <string>
#include <vector>

namespace golvin::sample {

// A RIFF/WAVE file of mono PCM samples (-1 .. 1) at the rate, 8 or 16 bits per sample.
std::string WaveBytes(const std::vector<double>& samples, uint32_t rate, int bits);

// Music/*.mid, Music/voyage.{wav|mp3} and Sound/*.wav. lame: the encoder's path, or empty; when
// it fails, the piece stays a wave file.
void WriteAudio(const std::string& gameFolder, const std::string& lame);

inline constexpr const char* kVoyageMusic = "voyage";

}  // namespace golvin::sample
