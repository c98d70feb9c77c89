// The mixer's cost per second of audio with 16 sounds and a MIDI piece playing. The counter
// "cpu_share" is the share of one core that real-time playback takes (goal: below 0.05 with the
// CI sound font).
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include "bench/bench_ratio.h"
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
  // Sixteen long sounds (or none, for the MIDI path alone), half of them resampled.
  for (int i = 0; i < state.range(0); ++i) {
    const auto path = dir / ("se" + std::to_string(i) + ".wav");
    test::WriteFile(path, test::WaveFile(1, 22050, 16, test::ToneData(22050 * 30, 22050, 200.0 + 40 * i, 0.1)));
    audio.PlaySound(path.string(), 80, i % 2 == 0 ? 100 : 150, i * 6);
  }
  clock.Advance(1000);  // past the start stages
  for (auto _ : state) clock.Advance(1000);
  state.counters["cpu_share"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerSecondOfAudio)->Arg(16)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(40);

// One second of the synthesizer's sound in blocks of block milliseconds, cut where the
// whole-millisecond frame counts fall (as the headless device pulls them).
[[gnu::noinline]] void RenderSecond(fluid_synth_t* synth, int block) {
  static float left[SoundMixer::kRate / 10], right[SoundMixer::kRate / 10];
  for (int ms = 0; ms < 1000; ms += block) {
    const int n = SoundMixer::kRate * (ms + block) / 1000 - SoundMixer::kRate * ms / 1000;
    fluid_synth_write_float(synth, n, left, 0, 1, right, 0, 1);
  }
}

// The peer: the synthesizer alone, with the device's settings, playing the same song with its own
// player for a second of audio per iteration, in blocks of the mixer's size.
void BM_SynthesizerAlone(benchmark::State& state) {
  const std::string font = FluidMidiDevice::FindSoundFont();
  if (font.empty()) {
    state.SkipWithError("no sound font");
    return;
  }
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", SoundMixer::kRate);
  fluid_settings_setnum(settings, "synth.gain", 0.5);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_synth_sfload(synth, font.c_str(), 1);
  fluid_player_t* player = new_fluid_player(synth);
  const std::vector<uint8_t> song = BusySong();
  fluid_player_add_mem(player, song.data(), song.size());
  fluid_player_set_loop(player, -1);  // music plays on in a loop, as the game's does
  fluid_player_play(player);
  const int block = static_cast<int>(state.range(0));
  auto second = [&] { RenderSecond(synth, block); };
  second();  // the same first second the mixer bench skips
  int voices = 0;
  for (auto _ : state) {
    second();
    voices = std::max(voices, fluid_synth_get_active_voice_count(synth));
  }
  state.counters["voices"] = voices;
  delete_fluid_player(player);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  state.counters["cpu_share"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_SynthesizerAlone)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(40);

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

int main(int argc, char** argv) {
  return golvin::bench::RunWithRatios(argc, argv,
                                      {{"BM_MixerSecondOfAudio/16/iterations:40", "BM_SynthesizerAlone/1/iterations:40",
                                        "16 sounds and MIDI / the synthesizer alone"},
                                       {"BM_MixerSecondOfAudio/0/iterations:40", "BM_SynthesizerAlone/1/iterations:40",
                                        "MIDI through the mixer / the synthesizer alone"}});
}
