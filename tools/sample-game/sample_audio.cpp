/*
 * Produces all music and sound of the game from note strings and formulas, with no recorded input.
 * The MIDI pieces go from text through Voice and Piece into a TMidiWriter. The effects and the
 * voyage tune are mixed as doubles in a sample buffer, to which the tone and noise helpers add,
 * and WaveBytes turns that buffer into a WAV file. WriteAudio runs it all, creating the folders
 * first because the writers below it expect them, and tries to turn the voyage tune into an MP3
 * when an encoder is given.
 */
#include "tools/sample-game/sample_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tools/sample-game/file_bytes.h"
#include "tools/sample-game/midi_writer.h"
#include "tools/sample-game/sample_names.h"

namespace golvin::sample {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kRate = 22050;

// ---- MIDI pieces -----------------------------------------------------------------------

// Notes as "C5:2 D5:1 r:1 ...": a name (C to B with # for sharp), an octave, and a length in
// eighth notes; "r" is a rest.
int KeyOf(const std::string& name) {
  // Semitones above C. The table is indexed from the letter A while octaves begin at C, so A and B
  // hold the highest values.
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int key = kSemis[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') { ++key; ++i; }
  const int octave = std::stoi(name.substr(i));
  // C4 is key 60 in this numbering: A4 gives 12 * 5 + 9 = 69 and G#5 gives 12 * 6 + 8 = 80.
  return 12 * (octave + 1) + key;
}

// Lays the notes on a channel from tick start; returns the tick after the last.
uint32_t Voice(TMidiWriter& midi, uint32_t start, uint8_t channel, const std::string& notes,
               uint8_t velocity) {
  const uint32_t eighth = midi.Division() / 2;
  std::istringstream in(notes);
  std::string token;
  uint32_t tick = start;
  while (in >> token) {
    const size_t colon = token.find(':');
    const uint32_t length = static_cast<uint32_t>(std::stoi(token.substr(colon + 1))) * eighth;
    const std::string name = token.substr(0, colon);
    // Each note sounds for seven eighths of its length, so repeated keys are heard apart: "C5:2"
    // takes 96 ticks at division 96 and is released after 84. A rest only moves the tick on.
    if (name != "r") midi.Note(tick, length - length / 8, channel, static_cast<uint8_t>(KeyOf(name)), velocity);
    tick += length;
  }
  return tick;
}

// One voice of a piece; its notes follow each other without overlap, so chords need several parts.
struct TPart {
  uint8_t Channel;
  uint8_t Program;
  uint8_t Volume;
  uint8_t Velocity;
  const char* Notes;
};

std::string Piece(uint32_t bpm, bool loops, const std::vector<TPart>& parts) {
  TMidiWriter midi;
  // The tempo event holds microseconds per quarter note: 120 beats per minute become 500000. The
  // beat count must not be zero.
  midi.Tempo(0, 60000000 / bpm);
  for (const TPart& p : parts) {
    // Channel 9, counted from zero, is the General MIDI drum channel, where the key picks the
    // instrument, so the part's program is left out.
    if (p.Channel != 9) midi.Program(0, p.Channel, p.Program);
    midi.Controller(0, p.Channel, 7, p.Volume);
  }
  // The mark sits where the notes begin, one quarter after the setup at tick 0, so a loop does not
  // repeat that opening gap.
  if (loops) midi.LoopMark(midi.Division());
  // All voices start on the same tick and nothing aligns them later, so their lengths have to add
  // up alike; in the title piece each comes to 64 eighths.
  for (const TPart& p : parts) Voice(midi, midi.Division(), p.Channel, p.Notes, p.Velocity);
  return midi.Bytes();
}

void WriteMidiPieces(const std::string& folder) {
  auto write = [&](const char* name, const std::string& bytes) {
    WriteFileBytes(folder + "/" + name + ".mid", bytes);
  };
  write(kTitleMusic, Piece(84, true, {
      {0, 48, 100, 90, "E5:4 D5:2 C5:2 G5:6 E5:2 F5:4 E5:2 D5:2 C5:8 "
                       "A4:4 C5:2 D5:2 E5:6 G5:2 F5:4 D5:2 B4:2 C5:8"},
      {1, 48, 80, 70, "C4:8 G3:8 F3:8 C4:8 A3:8 C4:8 G3:8 C4:8"},
      {2, 46, 70, 60, "C5:2 E5:2 G5:2 E5:2 B4:2 D5:2 G5:2 D5:2 A4:2 C5:2 F5:2 C5:2 G4:2 C5:2 E5:2 C5:2 "
                      "A4:2 C5:2 E5:2 C5:2 C5:2 E5:2 G5:2 E5:2 G4:2 B4:2 D5:2 B4:2 C5:2 E5:2 G5:2 E5:2"},
  }));
  write(kTownMusic, Piece(120, true, {
      {0, 73, 100, 95, "G5:2 E5:1 F5:1 G5:2 C6:2 B5:2 A5:2 G5:4 F5:2 D5:1 E5:1 F5:2 B5:2 A5:2 G5:2 E5:4 "
                       "G5:2 E5:1 F5:1 G5:2 C6:2 D6:2 B5:2 C6:4 A5:2 F5:2 D5:2 B4:2 C5:8"},
      {1, 32, 90, 80, "C3:4 G3:4 C3:4 E3:4 G2:4 D3:4 C3:4 G3:4 C3:4 G3:4 F3:4 G3:4 F3:4 G2:4 C3:8"},
      {2, 24, 60, 55, "E4:4 E4:4 E4:4 G4:4 D4:4 F4:4 E4:4 C4:4 E4:4 E4:4 F4:4 G4:4 A4:4 B3:4 C4:8"},
  }));
  write(kFieldMusic, Piece(108, true, {
      {0, 56, 95, 100, "C5:3 C5:1 G5:4 F5:2 E5:2 D5:4 C5:3 C5:1 A5:4 G5:2 F5:2 E5:4 "
                       "F5:3 F5:1 A5:4 G5:2 E5:2 C5:4 D5:2 E5:2 F5:2 D5:2 C5:8"},
      {1, 48, 85, 80, "C4:8 G3:8 F3:8 C4:8 F3:8 C4:8 G3:8 C4:8"},
      {2, 33, 90, 85, "C2:2 G2:2 C2:2 G2:2 G1:2 D2:2 G1:2 D2:2 F1:2 C2:2 F1:2 C2:2 C2:2 G2:2 C2:2 G2:2 "
                      "F1:2 C2:2 F1:2 C2:2 C2:2 G2:2 C2:2 G2:2 G1:2 D2:2 G1:2 D2:2 C2:4 C2:4"},
  }));
  // In the channel 9 part the note names are drums: C2 is key 36, the bass drum, D2 is 38, the
  // snare, and F#2 is 42, the closed hi-hat.
  write(kBattleMusic, Piece(152, true, {
      {0, 61, 100, 110, "A4:2 C5:2 E5:2 A5:2 G5:3 E5:1 F5:4 E5:2 D5:2 C5:2 B4:2 A4:8 "
                        "A4:2 C5:2 E5:2 A5:2 B5:3 G5:1 A5:4 G#5:2 F5:2 E5:2 D5:2 E5:8"},
      {1, 33, 100, 100, "A1:1 A1:1 A2:1 A1:1 A1:1 A1:1 A2:1 A1:1 F1:1 F1:1 F2:1 F1:1 G1:1 G1:1 G2:1 G1:1 "
                        "A1:1 A1:1 A2:1 A1:1 E1:1 E1:1 E2:1 E1:1 A1:1 A1:1 A2:1 A1:1 A1:1 A1:1 A2:1 A1:1 "
                        "A1:1 A1:1 A2:1 A1:1 A1:1 A1:1 A2:1 A1:1 F1:1 F1:1 F2:1 F1:1 G1:1 G1:1 G2:1 G1:1 "
                        "D1:1 D1:1 D2:1 D1:1 F1:1 F1:1 F2:1 F1:1 E1:1 E1:1 E2:1 E1:1 E1:1 E1:1 E2:1 E1:1"},
      {9, 0, 90, 100, "C2:2 F#2:2 D2:2 F#2:2 C2:2 F#2:2 D2:2 F#2:2 C2:2 F#2:2 D2:2 F#2:2 C2:2 F#2:2 D2:2 D2:2 "
                      "C2:2 F#2:2 D2:2 F#2:2 C2:2 F#2:2 D2:2 F#2:2 C2:2 F#2:2 D2:2 F#2:2 C2:2 D2:2 D2:2 D2:2"},
  }));
  write(kVictoryMusic, Piece(132, false, {
      {0, 56, 110, 110, "G4:1 C5:1 E5:1 G5:3 E5:1 G5:8 F5:2 A5:2 G5:2 F5:2 E5:8"},
      {1, 61, 90, 90, "E4:1 G4:1 C5:1 E5:3 C5:1 E5:8 C5:2 F5:2 E5:2 D5:2 C5:8"},
      {2, 58, 90, 90, "C3:6 C3:8 F2:4 G2:4 C3:8"},
  }));
  write(kInnMusic, Piece(96, false, {
      {0, 10, 100, 90, "E5:2 G5:2 C6:2 B5:2 G5:2 E5:2 D5:4 F5:2 A5:2 D6:2 C6:2 B5:2 G5:2 C6:8"},
      {1, 10, 70, 60, "C4:4 E4:4 G3:4 B3:4 D4:4 F4:4 G3:4 C4:8"},
  }));
  write(kDungeonMusic, Piece(72, true, {
      {0, 49, 90, 80, "A4:4 C5:4 B4:2 A4:2 G#4:4 A4:8 E4:4 F4:4 E4:2 D4:2 C4:2 B3:2 A3:8"},
      {1, 43, 90, 75, "A2:8 A2:8 D2:8 E2:8 A2:8 D2:8 E2:8 A2:8"},
  }));
  write(kEndingMusic, Piece(76, true, {
      {0, 40, 95, 90, "C5:4 E5:2 G5:2 C6:6 B5:2 A5:4 F5:2 A5:2 G5:8 F5:4 A5:2 C6:2 B5:4 G5:4 C6:12 r:4"},
      {1, 48, 80, 70, "C4:8 A3:8 F3:8 G3:8 F3:8 G3:8 C4:16"},
  }));
}

// ---- Synthesized sounds ----------------------------------------------------------------

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }

// A tone gliding from one frequency to another with a quick attack and a linear decay.
void AddTone(Samples& s, double start, double seconds, double f0, double f1, double gain, bool square) {
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t n = static_cast<size_t>(seconds * kRate);
  // Grows the buffer when needed and never shortens it, so a sound can start empty and take layers
  // in any order.
  if (s.size() < first + n) s.resize(first + n, 0.0);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(n);
    // The phase is summed sample by sample, so a changing frequency bends the wave without jumps.
    // Computing it from the time and the current frequency alone would give a wrong glide.
    phase += 2 * kPi * (f0 + (f1 - f0) * t) / kRate;
    const double wave = square ? (std::sin(phase) >= 0 ? 1.0 : -1.0) : std::sin(phase);
    // The rise takes 80 samples, about 3.6 ms, and the fall reaches almost zero at the last
    // sample; both avoid clicks at the edges.
    const double envelope = std::min(1.0, static_cast<double>(i) / 80.0) * (1.0 - t);
    s[first + i] += wave * envelope * gain;
  }
}

void AddNoise(Samples& s, double start, double seconds, double gain, double smoothing) {
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t n = static_cast<size_t>(seconds * kRate);
  if (s.size() < first + n) s.resize(first + n, 0.0);
  // The fixed seed makes the noise the same on each run, so rebuilt files do not differ.
  uint32_t seed = 0x1234567u;
  double last = 0;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits, 0 to 16777215, are mapped to the range from -1 to just below 1.
    const double white = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
    // A simple low-pass filter: at 0.85 only 15 percent of each new value gets through, which
    // gives a dull thud, while 0.2 stays close to a hiss.
    last = last * smoothing + white * (1.0 - smoothing);
    s[first + i] += last * gain * (1.0 - static_cast<double>(i) / static_cast<double>(n));
  }
}

void WriteSounds(const std::string& folder) {
  auto write = [&](const char* name, const Samples& s, int bits) {
    WriteFileBytes(folder + "/" + name + ".wav", WaveBytes(s, kRate, bits));
  };
  Samples s;
  // Each sound begins with a fresh empty buffer, since the helpers add to what is there. This one
  // is written with 8 bits, the others with 16.
  s = Silence(0); AddTone(s, 0, 0.04, 1200, 1200, 0.5, false); write("cursor", s, 8);
  s = Silence(0); AddTone(s, 0, 0.05, 880, 880, 0.5, false); AddTone(s, 0.05, 0.07, 1320, 1320, 0.5, false); write("decide", s, 16);
  s = Silence(0); AddTone(s, 0, 0.05, 660, 660, 0.5, false); AddTone(s, 0.05, 0.07, 440, 440, 0.5, false); write("cancel", s, 16);
  s = Silence(0); AddTone(s, 0, 0.16, 150, 140, 0.35, true); write("buzzer", s, 16);
  s = Silence(0);
  // Six falling square tones start 70 ms apart and last 120 ms, so neighbours overlap. Their start
  // frequencies step from 900 down to 400 Hz.
  for (int i = 0; i < 6; ++i) AddTone(s, i * 0.07, 0.12, 900 - 100 * i, 500 - 60 * i, 0.35, true);
  AddNoise(s, 0.3, 0.3, 0.4, 0.6); write("encounter", s, 16);
  s = Silence(0); AddTone(s, 0, 0.3, 300, 1400, 0.4, false); AddNoise(s, 0, 0.3, 0.15, 0.3); write("escape", s, 16);
  s = Silence(0); AddNoise(s, 0, 0.12, 0.8, 0.2); AddTone(s, 0, 0.06, 400, 200, 0.3, false); write("attack", s, 16);
  s = Silence(0); AddTone(s, 0, 0.2, 120, 50, 0.7, false); AddNoise(s, 0, 0.15, 0.5, 0.85); write("damage", s, 16);
  s = Silence(0);
  // A factor of 1.26 is close to a major third, so three steps climb about an octave, from 1046.5
  // to roughly 2093 Hz.
  for (int i = 0; i < 4; ++i) AddTone(s, i * 0.06, 0.12, 1046.5 * std::pow(1.26, i), 1046.5 * std::pow(1.26, i), 0.3, false);
  write("item", s, 16);
  s = Silence(0); AddTone(s, 0, 0.4, 600, 2000, 0.25, false); AddTone(s, 0.05, 0.35, 900, 2600, 0.2, false); write("skill", s, 16);
}

// ---- Wave music and its MP3 ------------------------------------------------------------

Samples VoyageTune() {
  const double notes[] = {523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 880.0, 698.46,
                          523.25, 659.25, 783.99, 1046.5, 987.77, 783.99, 659.25, 523.25};
  // Sixteen notes at half-second steps fill the eight seconds; each lasts 0.48 s, leaving a short
  // gap before the next.
  Samples s = Silence(8.0);
  for (int i = 0; i < 16; ++i) {
    AddTone(s, i * 0.5, 0.48, notes[i], notes[i], 0.3, false);
    AddTone(s, i * 0.5, 0.48, notes[i] / 2, notes[i] / 2, 0.15, false);
  }
  return s;
}

}  // namespace

// Builds a mono PCM file in memory, low byte first. The bit count must be 8 or 16, as it goes into
// the header unchanged while the samples are written in one of these two sizes.
std::string WaveBytes(const std::vector<double>& samples, uint32_t rate, int bits) {
  const uint32_t bytesPerSample = bits == 8 ? 1 : 2;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * bytesPerSample;
  std::string out;
  auto u16 = [&](uint32_t v) { out += static_cast<char>(v & 0xFF); out += static_cast<char>(v >> 8 & 0xFF); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  out += "RIFF";
  // Counts everything after this field, the padding byte included: five 8-bit samples give 36 + 5
  // + 1 = 42, while the data chunk's own size stays 5.
  u32(36 + dataBytes + (dataBytes & 1));
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * bytesPerSample);
  u16(bytesPerSample);
  u16(static_cast<uint32_t>(bits));
  out += "data";
  u32(dataBytes);
  for (double v : samples) {
    // Layers are summed without a limit, and a value beyond 1 would wrap or overflow in the
    // conversions below.
    const double c = std::max(-1.0, std::min(1.0, v));
    if (bits == 8) {
      // 8-bit WAV samples are unsigned around 128, so -1, 0 and 1 become 1, 128 and 255; 16-bit
      // samples are signed.
      out += static_cast<char>(static_cast<uint8_t>(128 + static_cast<int>(c * 127)));
    } else {
      u16(static_cast<uint16_t>(static_cast<int16_t>(c * 32767)));
    }
  }
  // RIFF chunks are padded to an even length.
  if (dataBytes & 1) out += '\0';
  return out;
}

void WriteAudio(const std::string& game, const std::string& lame) {
  const std::string music = game + "/Music";
  const std::string sound = game + "/Sound";
  std::filesystem::create_directories(music);
  std::filesystem::create_directories(sound);
  WriteMidiPieces(music);
  WriteSounds(sound);
  const std::string wave = WaveBytes(VoyageTune(), kRate, 16);
  if (!lame.empty()) {
    // The encoder's input lies outside the Music folder and is removed whether or not encoding
    // works.
    const std::string input = game + "/voyage-source.wav";
    const std::string output = music + "/" + kVoyageMusic + ".mp3";
    WriteFileBytes(input, wave);
    const std::string command = "'" + lame + "' --quiet -b 64 '" + input + "' '" + output + "'";
    const int status = std::system(command.c_str());
    std::filesystem::remove(input);
    // Success needs both a zero exit status and an existing file; otherwise the WAV below is
    // written instead.
    if (status == 0 && std::filesystem::exists(output)) return;
    // Clears a partial MP3 so that the tune does not end up in the folder twice; removing a file
    // that is not there is no error.
    std::filesystem::remove(output);
  }
  WriteFileBytes(music + "/" + kVoyageMusic + ".wav", wave);
}

}  // namespace golvin::sample
