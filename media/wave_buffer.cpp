/*
 * Decodes a RIFF/WAVE file to 16-bit samples and plays them through a ring of mixer voices.
 * Loading parses the whole file before it creates voices and resets their pan, volume and tempo;
 * playing takes the voice at NextIndex_ and moves the index on. The mixer's volume combines the
 * set volume with a fade level, and only UpdateFade sends it, whether called from the setters, the
 * fade starters or the player's timer. Methods that touch the voices hold the player's mutex,
 * which must be recursive because they call one another under it.
 */
#include "media/wave_buffer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/image_stream.h"
#include "media/ms_adpcm.h"
#include "media/mul_div.h"
#include "media/wave_player.h"

namespace golvin {

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }

// Walks the chunks from pos to the one named id; others are skipped by their size, without pad.
void FindChunk(const uint8_t* data, size_t size, size_t& pos, const char* id, const uint8_t*& body,
               size_t& bodySize) {
  // pos never passes size, so size - pos cannot wrap: the caller starts at 12 in a file of at
  // least 12 bytes, and each length is checked against what is left before pos skips it.
  for (;;) {
    if (size - pos < 8) throw EInvalidWaveFile();
    const uint8_t* head = data + pos;
    const size_t length = U32(head + 4);
    pos += 8;
    if (length > size - pos) throw EInvalidWaveFile();
    if (std::memcmp(head, id, 4) == 0) {
      body = data + pos;
      bodySize = length;
      pos += length;
      return;
    }
    pos += length;
  }
}

}  // namespace

std::shared_ptr<PcmSound> ReadWaveData(const uint8_t* data, size_t size, WaveFormat& format) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    throw EInvalidWaveFile();
  size_t pos = 12;
  const uint8_t* fmt;
  size_t fmtSize;
  FindChunk(data, size, pos, "fmt ", fmt, fmtSize);
  if (fmtSize < 16) throw EInvalidWaveFile();
  const uint16_t tag = U16(fmt);
  if (tag != 1 && tag != 2) throw EInvalidWaveFile();
  const uint8_t* body;
  size_t bodySize;
  // The search resumes behind the fmt chunk, so a data chunk that comes before it is not seen.
  FindChunk(data, size, pos, "data", body, bodySize);

  auto sound = std::make_shared<PcmSound>();
  const uint16_t channels = U16(fmt + 2);
  const uint32_t rate = U32(fmt + 4);
  // The rates and layouts the sound output takes.
  if (channels < 1 || channels > 2 || rate < 100 || rate > 200000) throw EInvalidWaveFile();
  if (tag == 1) {
    const uint16_t bits = U16(fmt + 14);
    if (bits != 8 && bits != 16) throw EInvalidWaveFile();
    format.FormatTag = 1;
    format.Channels = channels;
    format.SamplesPerSec = rate;
    format.AvgBytesPerSec = U32(fmt + 8);
    format.BlockAlign = U16(fmt + 12);
    format.BitsPerSample = bits;
    sound->channels = channels;
    sound->sampleRate = static_cast<int>(rate);
    const size_t frameBytes = static_cast<size_t>(channels) * bits / 8;
    // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames,
    // hence 4 samples.
    const size_t count = bodySize / frameBytes * channels;
    sound->samples.resize(count);
    if (bits == 8) {
      // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes
      // 32512.
      for (size_t i = 0; i < count; ++i) sound->samples[i] = static_cast<int16_t>((body[i] - 128) << 8);
    } else {
      for (size_t i = 0; i < count; ++i) sound->samples[i] = static_cast<int16_t>(U16(body + 2 * i));
    }
  } else {
    DecodeMsAdpcm(fmt, fmtSize, body, bodySize, *sound);
    // The format describes the decoded samples, not the file: stereo at 22050 Hz gives a
    // BlockAlign of 4 and 88200 bytes per second.
    format.FormatTag = 1;
    format.Channels = channels;
    format.SamplesPerSec = rate;
    format.BitsPerSample = 16;
    format.BlockAlign = static_cast<uint16_t>(2 * channels);
    format.AvgBytesPerSec = rate * format.BlockAlign;
  }
  if (sound->Frames() == 0) throw EDirectSoundError("DirectSound Error\r(DSERR_INVALIDPARAM)");
  return sound;
}

WaveBuffer::WaveBuffer(WavePlayer& player) : Player(player) {}

WaveBuffer::~WaveBuffer() { Unload(); }

template <typename F>
void WaveBuffer::ForEach(int index, F f) {
  if (index == -1) {
    for (int i = 0; i < kCopies; ++i) f(i);
  } else if (index >= 0 && index < kCopies) {
    f(index);
  }
}

// The old sound is unloaded before the new file is read, so any failure leaves the buffer empty
// with no file name.
void WaveBuffer::LoadFromFile(const std::string& fileName) {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  Unload();
  const std::vector<uint8_t> bytes = ReadWholeFile(fileName);
  WaveFormat format;
  std::shared_ptr<const PcmSound> sound = ReadWaveData(bytes.data(), bytes.size(), format);
  Format = format;
  SampleRate = static_cast<int32_t>(Format.SamplesPerSec);
  BytesPerSecond = static_cast<int32_t>(Format.AvgBytesPerSec);
  SoundMixer& mixer = Player.Mixer();
  for (int i = 0; i < kCopies; ++i) {
    // The copies share the decoded data.
    Buffers[i] = mixer.CreateVoice(sound);
    // Voice number 0 means failure. Unloading here destroys the copies already made, so either all
    // voices exist or none, and testing Buffers[0] is enough elsewhere.
    if (Buffers[i] == 0) {
      Unload();
      throw EDirectSoundError("DirectSound Error\r(DSERR_BADFORMAT)");
    }
    SetPan(i, 50);
    SetVolume(i, 100);
    SetTempo(i, 100);
  }
  FileName_ = fileName;
}

void WaveBuffer::Unload() {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  Stop();
  for (int& voice : Buffers) {
    if (voice != 0) Player.Mixer().DestroyVoice(voice);
    voice = 0;
  }
  FileName_.clear();
}

// Restarts the next voice in turn. With four copies, a fifth call cuts off the sound started by
// the first if that is still playing.
void WaveBuffer::Play(int32_t volume, int32_t tempo, int32_t pan, bool loop) {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  if (Buffers[0] == 0) return;
  const int i = NextIndex_;
  // The fade state is reset before SetVolume, because that call runs UpdateFade, which would
  // otherwise send a volume scaled by the old fade level.
  FadingIn[i] = FadingOut[i] = false;
  FadeLevel[i] = 100;
  FadeTime[i] = 0;
  SetVolume(i, volume);
  SetTempo(i, tempo);
  SetPan(i, pan);
  SoundMixer& mixer = Player.Mixer();
  mixer.Stop(Buffers[i]);
  mixer.SetPosition(Buffers[i], 0);
  mixer.Play(Buffers[i], loop);
  NextIndex_ = (i + 1) % kCopies;
}

void WaveBuffer::Stop() {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  for (int voice : Buffers)
    if (voice != 0) Player.Mixer().Stop(voice);
}

void WaveBuffer::FadeIn(int32_t ms) {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  // While copy 0 is still fading in, a repeated call is ignored, so it does not restart the fade
  // from silence.
  if (FadingIn[0]) return;
  const int64_t now = Player.GetClock().NowMs();
  for (int i = 0; i < kCopies; ++i) {
    FadingIn[i] = true;
    FadingOut[i] = false;
    FadeTime[i] = ms;
    FadeLevel[i] = 0;
    FadeStart[i] = now;
    if (ms <= 0) {  // a negative time from a script ends the fade at once too
      FadingIn[i] = false;
      FadeLevel[i] = 100;
    }
  }
  UpdateFade();
}

// Lowers the level from 100 to 0 but does not stop the voices, so IsPlaying can stay true after
// the fade. The level remains 0 for a copy until Play or FadeIn raises it.
void WaveBuffer::FadeOut(int32_t ms) {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  if (FadingOut[0]) return;
  const int64_t now = Player.GetClock().NowMs();
  for (int i = 0; i < kCopies; ++i) {
    FadingIn[i] = false;
    FadingOut[i] = true;
    FadeTime[i] = ms;
    FadeLevel[i] = 100;
    FadeStart[i] = now;
    if (ms <= 0) {  // a negative time from a script ends the fade at once too
      FadingOut[i] = false;
      FadeLevel[i] = 0;
    }
  }
  UpdateFade();
}

void WaveBuffer::SetPan(int index, int32_t pan) {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  ForEach(index, [&](int i) {
    // The clamped pan of 0 to 100 is turned by OutputPan into -3000 to 3000, with 50 giving 0.
    Pan[i] = std::clamp(pan, 0, 100);
    if (Buffers[i] != 0) Player.Mixer().SetPan(Buffers[i], OutputPan(i));
  });
}

void WaveBuffer::SetVolume(int index, int32_t volume) {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  ForEach(index, [&](int i) { Volume[i] = std::clamp(volume, 0, 100); });
  // The volume is not sent directly, since a running fade has to be applied to it as well.
  UpdateFade();
}

int32_t WaveBuffer::OutputFrequency(int i) const {
  // Tempo is a percentage: 150 at 22050 Hz gives 33075 Hz. The largest product, 10000 * 200000,
  // still fits in 32 bits.
  return std::clamp(Tempo[i] * SampleRate / 100, 100, 100000);
}

void WaveBuffer::SetTempo(int index, int32_t tempo) {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  ForEach(index, [&](int i) {
    Tempo[i] = std::clamp(tempo, 1, 10000);
    if (Buffers[i] != 0) Player.Mixer().SetFrequency(Buffers[i], OutputFrequency(i));
  });
}

bool WaveBuffer::CopyPlaying(int i) {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  return i >= 0 && i < kCopies && Buffers[i] != 0 && Player.Mixer().IsPlaying(Buffers[i]);
}

bool WaveBuffer::IsPlaying() {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  for (int i = 0; i < kCopies; ++i)
    if (CopyPlaying(i)) return true;
  return false;
}

double WaveBuffer::PositionSeconds() {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  // The lowest-numbered playing copy supplies the position, which need not be the one started
  // last.
  for (int i = 0; i < kCopies; ++i) {
    if (!CopyPlaying(i)) continue;
    const int64_t frame = Player.Mixer().Position(Buffers[i]);
    // The mixer counts frames, so they are converted to bytes first: frame 44100 with a BlockAlign
    // of 4 at 176400 bytes per second is 1.0 second.
    if (BytesPerSecond > 0) return static_cast<double>(frame * Format.BlockAlign) / BytesPerSecond;
    return SampleRate > 0 ? static_cast<double>(frame) / SampleRate : 0.0;
  }
  return 0.0;
}

void WaveBuffer::UpdateFade() {
  std::lock_guard<std::recursive_mutex> lock(Player.Mutex());
  const int64_t now = Player.GetClock().NowMs();
  for (int i = 0; i < kCopies; ++i) {
    if (Buffers[i] == 0) continue;
    if (FadingIn[i]) {
      // The level comes from elapsed time, not from the number of ticks, so a late tick does not
      // lengthen the fade. After 250 of 1000 ms it is 25 here and 75 when fading out.
      FadeLevel[i] = MulDiv(now - FadeStart[i], 100, FadeTime[i]);
      if (FadeLevel[i] >= 100) {
        FadeLevel[i] = 100;
        FadingIn[i] = false;
      }
    } else if (FadingOut[i]) {
      FadeLevel[i] = 100 - MulDiv(now - FadeStart[i], 100, FadeTime[i]);
      if (FadeLevel[i] <= 0) {
        FadeLevel[i] = 0;
        FadingOut[i] = false;
      }
    }
    // This runs for copies without a fade too, which is how a plain volume change reaches the
    // mixer.
    OutputVolume_[i] = HundredthsDbOfVolume(Volume[i], FadeLevel[i]);
    Player.Mixer().SetVolume(Buffers[i], OutputVolume_[i]);
  }
}

}  // namespace golvin
