// golvin-audio: the player's sound as authors and outside checks see it.
//   golvin-audio trace FILE.mid [--seconds S] [--volume V] [--tempo T] [--balance B]
//     one line per MIDI message the sequencer sends: milliseconds on the virtual clock from Play,
//     then the message bytes in hexadecimal (system-exclusive messages in full)
//   golvin-audio render FILE OUT.wav [--seconds S] [--volume V] [--tempo T] [--balance B]
//     plays a music file (MIDI, wave or MP3, chosen as the game chooses) through the mixer on the
//     virtual clock into a 16-bit stereo 44100 Hz wave file
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "media/audio_melvane.h"
#include "media/midi_player.h"
#include "platform/cp932.h"
#include "platform/headless/headless_audio_device.h"
#include "platform/headless/headless_clock.h"

namespace golvin {
namespace {

struct Options {
  std::string command, file, out;
  double seconds = 10.0;
  int volume = 100, tempo = 100, balance = 50;
};

int Usage() {
  std::cerr << "usage: golvin-audio trace FILE.mid [--seconds S] [--volume V] [--tempo T] [--balance B]\n"
               "       golvin-audio render FILE OUT.wav [--seconds S] [--volume V] [--tempo T] [--balance B]\n";
  return 2;
}

bool ParseInt(const std::string& s, int& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

bool Parse(int argc, char** argv, Options& o) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.empty()) return false;
  o.command = a[0];
  const size_t files = o.command == "trace" ? 1 : o.command == "render" ? 2 : 0;
  if (files == 0 || a.size() < 1 + files) return false;
  o.file = a[1];
  if (files == 2) o.out = a[2];
  for (size_t i = 1 + files; i < a.size(); i += 2) {
    if (i + 1 >= a.size()) return false;
    const std::string& name = a[i];
    const std::string& value = a[i + 1];
    if (name == "--seconds") {
      try {
        size_t used = 0;
        o.seconds = std::stod(value, &used);
        if (used != value.size() || !(o.seconds >= 0) || o.seconds > 86400) return false;
      } catch (...) {
        return false;
      }
    } else if (name == "--volume") {
      if (!ParseInt(value, o.volume)) return false;
    } else if (name == "--tempo") {
      if (!ParseInt(value, o.tempo)) return false;
    } else if (name == "--balance") {
      if (!ParseInt(value, o.balance)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Prints every message with its time from Play.
class PrintingMidi : public MidiOutput {
 public:
  PrintingMidi(Clock& clock, const int64_t& start) : clock_(clock), start_(start) {}
  void ShortMessage(uint32_t m) override {
    const uint8_t status = m & 0xFF;
    const uint8_t bytes[3] = {status, static_cast<uint8_t>(m >> 8), static_cast<uint8_t>(m >> 16)};
    Print(bytes, status >= 0xC0 && status <= 0xDF ? 2 : 3);
  }
  void LongMessage(const uint8_t* data, size_t size) override { Print(data, size); }
  void Reset() override {}

 private:
  void Print(const uint8_t* data, size_t size) {
    std::printf("%lld", static_cast<long long>(clock_.NowMs() - start_));
    for (size_t i = 0; i < size; ++i) std::printf(" %02X", data[i]);
    std::printf("\n");
  }
  Clock& clock_;
  const int64_t& start_;
};

int64_t Milliseconds(double seconds) { return static_cast<int64_t>(seconds * 1000.0); }

int Trace(const Options& o) {
  HeadlessClock clock;
  int64_t start = clock.NowMs();
  MidiPlayer player(clock, std::make_unique<PrintingMidi>(clock, start));
  try {
    player.LoadFromFile(o.file);
  } catch (const std::exception& e) {
    std::cerr << "golvin-audio: " << o.file << ": " << Cp932ToUtf8(e.what()) << "\n";
    return 1;
  }
  start = clock.NowMs();
  player.Play();
  player.SetVolume(o.volume);
  player.SetTempo(o.tempo);
  player.SetBalance(o.balance);
  clock.Advance(Milliseconds(o.seconds));
  std::fflush(stdout);
  return 0;
}

void PutU16(std::ofstream& out, uint32_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  out.write(b, 2);
}

void PutU32(std::ofstream& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

bool WriteWave(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::ofstream out(path, std::ios::binary);
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutU32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, 2);
  PutU32(out, static_cast<uint32_t>(rate));
  PutU32(out, static_cast<uint32_t>(rate * 4));
  PutU16(out, 4);
  PutU16(out, 16);
  out.write("data", 4);
  PutU32(out, bytes);
  for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
  return static_cast<bool>(out);
}

int Render(const Options& o) {
  HeadlessClock clock;
  HeadlessAudioDevice device(&clock);
  // A wave file counts its data in 32 bits: a longer render would write sizes that wrapped.
  const int64_t bytes = Milliseconds(o.seconds) * device.SampleRate() / 1000 * 4;
  if (bytes > int64_t{0xFFFFFFFF} - 36) {
    std::cerr << "golvin-audio: " << o.seconds << " seconds do not fit in a wave file\n";
    return 1;
  }
  std::vector<int16_t> samples;
  device.SetSink([&](const int16_t* frames, int count) { samples.insert(samples.end(), frames, frames + 2 * count); });
  AudioServices services;
  services.clock = &clock;
  services.device = &device;
  AudioMelvane audio(services);
  const bool midi = audio.CreateMidi();
  audio.CreateWave();
  if (!audio.PlayMusic(o.file)) {
    std::cerr << "golvin-audio: " << o.file << ": cannot be played"
              << (midi ? "" : " (no MIDI output: is a sound font installed?)") << "\n";
    return 1;
  }
  // What the game does right after starting music.
  audio.FadeInMusic(0);
  audio.SetMusicVolume(o.volume);
  audio.SetMusicTempo(o.tempo);
  audio.SetMusicBalance(o.balance);
  clock.Advance(Milliseconds(o.seconds));
  if (!WriteWave(o.out, samples, device.SampleRate())) {
    std::cerr << "golvin-audio: cannot write " << o.out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace golvin

int main(int argc, char** argv) {
  golvin::Options o;
  if (!golvin::Parse(argc, argv, o)) return golvin::Usage();
  return o.command == "trace" ? golvin::Trace(o) : golvin::Render(o);
}
