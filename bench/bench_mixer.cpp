// The mixer's cost per second of audio with 16 sounds and a MIDI piece playing. The counter
// "cpu_share" is the share of one core that real-time playback takes (goal: below 0.05 with the
// CI sound font).
#include <benchmark/benchmark.h>

#include "media/audio_melvane.h"
#include "media/fluid_midi_device.h"
#include "platform/headless/headless_audio_device.h"
#include "platform/headless/headless_clock.h"
#include "tests/media/audio_test_support.h"

namespace golvin {
namespace {

// Eight channels of chords, a beat each, for a minute.
std::vector<uint8_t> BusySong() {
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> events;
  for (int c = 0; c < 8; ++c) events.push_back({0, {uint8_t(0xC0 | c), uint8_t(c * 8)}});
  for (int beat = 0; beat < 120; ++beat) {
    for (int c = 0; c < 8; ++c) events.push_back({0, {uint8_t(0x90 | c), uint8_t(48 + (beat + 3 * c) % 36), 90}});
    events.push_back({240, {0x80, 0, 0}});
    for (int c = 0; c < 8; ++c) events.push_back({0, {uint8_t(0x80 | c), uint8_t(48 + (beat + 3 * c) % 36), 0}});
  }
  return test::MidiFile(480, {test::MidiTrack(events)});
}

void BM_MixerSecondOfAudio(benchmark::State& state) {
  if (FluidMidiDevice::FindSoundFont().empty()) {
    state.SkipWithError("no sound font");
    return;
  }
  const auto dir = test::FreshTempDir("bench_mixer");
  test::WriteFile(dir / "song.mid", BusySong());
  HeadlessClock clock;
  HeadlessAudioDevice device(&clock);
  AudioServices services;
  services.clock = &clock;
  services.device = &device;
  AudioMelvane audio(services);
  if (!audio.CreateMidi() || !audio.CreateWave() || !audio.PlayMusic((dir / "song.mid").string())) {
    state.SkipWithError("no MIDI");
    return;
  }
  // Sixteen long sounds, half of them resampled.
  for (int i = 0; i < 16; ++i) {
    const auto path = dir / ("se" + std::to_string(i) + ".wav");
    test::WriteFile(path, test::WaveFile(1, 22050, 16, test::ToneData(22050 * 30, 22050, 200.0 + 40 * i, 0.1)));
    audio.PlaySound(path.string(), 80, i % 2 == 0 ? 100 : 150, i * 6);
  }
  clock.Advance(1000);  // past the start stages
  for (auto _ : state) clock.Advance(1000);
  state.counters["cpu_share"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerSecondOfAudio)->Unit(benchmark::kMillisecond)->Iterations(40);

// The mixer alone: 16 sounds, no synthesizer.
void BM_MixerSixteenSounds(benchmark::State& state) {
  HeadlessAudioDevice device;  // made first, gone last: the mixer closes it as it goes
  SoundMixer mixer;
  mixer.Open(&device);
  auto sound = std::make_shared<PcmSound>();
  sound->sampleRate = 22050;
  sound->samples.assign(22050 * 10, 1000);
  for (int i = 0; i < 16; ++i) {
    const int v = mixer.CreateVoice(sound);
    mixer.SetFrequency(v, 22050 + 1000 * i);
    mixer.Play(v, true);
  }
  for (auto _ : state) device.Pull(44100);
  state.counters["cpu_share"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerSixteenSounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace golvin

BENCHMARK_MAIN();
