#include "media/sound_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/headless/headless_audio_device.h"

namespace golvin {
namespace {

// The left channel of what the mixer gives for count frames.
std::vector<int16_t> PullLeft(HeadlessAudioDevice& device, int count) {
  std::vector<int16_t> left;
  device.SetSink([&](const int16_t* frames, int n) {
    for (int i = 0; i < n; ++i) left.push_back(frames[2 * i]);
  });
  device.Pull(count);
  return left;
}

// Adds the same given values to every block, one per frame.
class FixedStream : public AudioStream {
 public:
  explicit FixedStream(std::vector<float> values) : values_(std::move(values)) {}
  void Render(float* left, float* right, int frameCount) override {
    for (int i = 0; i < frameCount && i < static_cast<int>(values_.size()); ++i) {
      left[i] += values_[static_cast<size_t>(i)];
      right[i] += values_[static_cast<size_t>(i)];
    }
  }

 private:
  std::vector<float> values_;
};

TEST(SoundMixer, OutputRoundsHalvesToEvenAndStopsAtSixteenBits) {
  HeadlessAudioDevice device;
  SoundMixer mixer;
  ASSERT_TRUE(mixer.Open(&device));
  FixedStream stream({0.5f, 1.5f, 2.5f, -0.5f, -1.5f, 2.49f, -2.51f, 32767.4f, 32767.5f, 40000.0f, -32768.5f,
                      -40000.0f, 1e30f, -1e30f});
  mixer.AddStream(&stream);
  EXPECT_EQ(PullLeft(device, 14), (std::vector<int16_t>{0, 2, 2, 0, -2, 2, -3, 32767, 32767, 32767, -32768,
                                                        -32768, 32767, -32768}));
  mixer.RemoveStream(&stream);
}

// A sound of four frames played at half its rate: every second output frame lies halfway between
// two of the sound's frames. Looping, the frame after the last is the first again; once, it is
// the last frame itself, and the sound then ends.
TEST(SoundMixer, ResampledVoicesInterpolateAndWrapOrEnd) {
  auto sound = std::make_shared<PcmSound>();
  sound->sampleRate = 22050;
  sound->channels = 1;
  sound->samples = {0, 1000, 2000, 3000};
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    HeadlessAudioDevice device;
    SoundMixer mixer;
    ASSERT_TRUE(mixer.Open(&device));
    const int voice = mixer.CreateVoice(sound);
    mixer.SetFrequency(voice, 22050);
    mixer.Play(voice, loop);
    // Positions 0, 0.5, 1, ... 3.5, then 4 (back to 0 when looping) and 4.5.
    const std::vector<int16_t> expected = loop ? std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 1500, 0, 500}
                                               : std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 3000, 0, 0};
    EXPECT_EQ(PullLeft(device, 10), expected);
    EXPECT_EQ(mixer.IsPlaying(voice), loop);
  }
}

}  // namespace
}  // namespace golvin
