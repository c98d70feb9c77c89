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
#include <string_view>
#include <vector>

#include "media/audio_melvane.h"
#include "media/midi_player.h"
#include "data/string_table.h"
#include "platform/cp932.h"
#include "platform/regular_file.h"
#include "platform/headless/headless_audio_device.h"
#include "platform/headless/headless_clock.h"

namespace golvin {
namespace {

struct Options {
  std::string command, file, out;
  double seconds = 10.0;
  int volume = 100, tempo = 100, balance = 50;
};

constexpr const char* kUsage =
    "usage: golvin-audio trace FILE.mid [--seconds S] [--volume V] [--tempo T] [--balance B]\n"
    "       golvin-audio render FILE OUT.wav [--seconds S] [--volume V] [--tempo T] [--balance B]\n"
    "  S 0 to 86400 (default 10), V 0 to 100 (100), T 1 to 10000 percent (100), B 0 to 100 (50)\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

bool ParseInt(const std::string& s, int& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// A value of the players' range; the players would clamp anything else without a word.
bool ParseInRange(const std::string& name, const std::string& s, int low, int high, int& v) {
  if (ParseInt(s, v) && v >= low && v <= high) return true;
  std::cerr << "golvin-audio: " << name << " takes " << low << " to " << high << ", not " << s << "\n";
  return false;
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
      if (!ParseInRange(name, value, 0, 100, o.volume)) return false;
    } else if (name == "--tempo") {
      if (!ParseInRange(name, value, 1, 10000, o.tempo)) return false;
    } else if (name == "--balance") {
      if (!ParseInRange(name, value, 0, 100, o.balance)) return false;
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

std::string FileOpenMessage(const std::string& path) {
  std::string text = TextUtf8(TextId::FileOpenError);
  text.replace(text.find("%s"), 2, path);
  return text;
}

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

void PutU16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

std::string WaveHeader(uint32_t dataBytes, int rate) {
  std::string h = "RIFF";
  PutU32(h, 36 + dataBytes);
  h += "WAVEfmt ";
  PutU32(h, 16);
  PutU16(h, 1);
  PutU16(h, 2);
  PutU32(h, static_cast<uint32_t>(rate));
  PutU32(h, static_cast<uint32_t>(rate * 4));
  PutU16(h, 4);
  PutU16(h, 16);
  h += "data";
  PutU32(h, dataBytes);
  return h;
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
  // The samples go to the file as they are rendered; the header's sizes are filled in at the end.
  std::ofstream out;
  uint64_t written = 0;
  std::string chunk;
  device.SetSink([&](const int16_t* frames, int count) {
    chunk.clear();
    for (int i = 0; i < 2 * count; ++i) PutU16(chunk, static_cast<uint16_t>(frames[i]));
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    written += chunk.size();
  });
  AudioServices services;
  services.clock = &clock;
  services.device = &device;
  // The facade only says whether the music plays; a file that cannot be opened is named here.
  std::string none;
  if (!ReadRegularFile(o.file, none, 0)) {
    std::cerr << "golvin-audio: " << FileOpenMessage(o.file) << "\n";
    return 1;
  }
  AudioMelvane audio(services);
  const bool midi = audio.CreateMidi();
  audio.CreateWave();
  if (!audio.PlayMusic(o.file)) {
    std::cerr << "golvin-audio: " << o.file << ": cannot be played"
              << (midi ? "" : " (no MIDI output: is a sound font installed?)") << "\n";
    return 1;
  }
  out.open(o.out, std::ios::binary | std::ios::trunc);
  const std::string blank = WaveHeader(0, device.SampleRate());
  out.write(blank.data(), static_cast<std::streamsize>(blank.size()));
  // What the game does right after starting music.
  audio.FadeInMusic(0);
  audio.SetMusicVolume(o.volume);
  audio.SetMusicTempo(o.tempo);
  audio.SetMusicBalance(o.balance);
  clock.Advance(Milliseconds(o.seconds));
  const std::string header = WaveHeader(static_cast<uint32_t>(written), device.SampleRate());
  out.seekp(0);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  out.close();
  if (!out) {
    std::cerr << "golvin-audio: cannot write " << o.out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace golvin

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << golvin::kUsage;
    return 0;
  }
  golvin::Options o;
  if (!golvin::Parse(argc, argv, o)) return golvin::Usage();
  return o.command == "trace" ? golvin::Trace(o) : golvin::Render(o);
}
