#pragma once
// Helpers of the sound tests: a clock advanced by hand, a MIDI output that records what it is sent
// and when, builders of small MIDI and wave files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "media/midi_output.h"
#include "platform/clock.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin::test {

// Virtual time: Advance moves one millisecond at a time and runs every timer that falls due.
class ManualClock : public Clock {
 public:
  explicit ManualClock(int64_t start = 1000) : now_(start) {}
  int64_t NowMs() override { return now_; }
  void SleepMs(int64_t ms) override { Advance(ms); }
  int AddPeriodicTimer(int periodMs, std::function<void()> callback) override {
    timers_.push_back({++lastId_, std::max(1, periodMs), now_ + std::max(1, periodMs), std::move(callback)});
    return lastId_;
  }
  void RemovePeriodicTimer(int id) override {
    for (auto& t : timers_)
      if (t.id == id) t.id = 0;
  }
  void Advance(int64_t ms) {
    for (int64_t i = 0; i < ms; ++i) {
      ++now_;
      for (size_t k = 0; k < timers_.size(); ++k) {
        if (timers_[k].id == 0 || timers_[k].next > now_) continue;
        timers_[k].next += timers_[k].period;
        auto callback = timers_[k].callback;  // the list may grow inside
        callback();
      }
      timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.id == 0; }),
                    timers_.end());
    }
  }
  // Advances until done() holds or limit ms have passed; the ms passed.
  int64_t AdvanceUntil(const std::function<bool()>& done, int64_t limit) {
    for (int64_t i = 1; i <= limit; ++i) {
      Advance(1);
      if (done()) return i;
    }
    return -1;
  }
  size_t TimerCount() const { return timers_.size(); }

 private:
  struct Timer {
    int id;
    int period;
    int64_t next;
    std::function<void()> callback;
  };
  int64_t now_;
  int lastId_ = 0;
  std::vector<Timer> timers_;
};

// Time set by hand, with timers that never fire: long spans without rendering them.
class JumpClock : public Clock {
 public:
  int64_t NowMs() override { return now; }
  void SleepMs(int64_t ms) override { now += ms; }
  int AddPeriodicTimer(int, std::function<void()>) override { return ++lastId; }
  void RemovePeriodicTimer(int) override {}
  int64_t now = 1000;
  int lastId = 0;
};

struct SentMidi {
  int64_t ms;
  std::vector<uint8_t> bytes;
};

// Records every message with the clock's time; the list outlives the device.
class RecordingMidi : public MidiOutput {
 public:
  RecordingMidi(Clock& clock, std::vector<SentMidi>& log) : clock_(clock), log_(log) {}
  void ShortMessage(uint32_t m) override {
    const uint8_t status = m & 0xFF;
    std::vector<uint8_t> b{status, static_cast<uint8_t>(m >> 8)};
    if (status < 0xC0 || status > 0xDF) b.push_back(static_cast<uint8_t>(m >> 16));
    log_.push_back({clock_.NowMs(), b});
  }
  void LongMessage(const uint8_t* data, size_t size) override {
    log_.push_back({clock_.NowMs(), std::vector<uint8_t>(data, data + size)});
  }
  void Reset() override { log_.push_back({clock_.NowMs(), {0xFF}}); }

 private:
  Clock& clock_;
  std::vector<SentMidi>& log_;
};

// A track from (delta, bytes) pairs; the end-of-track meta event is added.
inline std::vector<uint8_t> MidiTrack(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& events,
                                      bool endOfTrack = true) {
  std::vector<uint8_t> body;
  auto varLen = [&](uint32_t v) {
    uint8_t groups[5];
    int n = 0;
    do {
      groups[n++] = v & 0x7F;
      v >>= 7;
    } while (v != 0);
    while (n > 1) body.push_back(groups[--n] | 0x80);
    body.push_back(groups[0]);
  };
  for (const auto& [delta, bytes] : events) {
    varLen(delta);
    body.insert(body.end(), bytes.begin(), bytes.end());
  }
  if (endOfTrack) body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> chunk{'M', 'T', 'r', 'k'};
  const uint32_t n = static_cast<uint32_t>(body.size());
  chunk.insert(chunk.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

inline std::vector<uint8_t> MidiFile(uint16_t division, const std::vector<std::vector<uint8_t>>& tracks) {
  std::vector<uint8_t> f{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  f.push_back(static_cast<uint8_t>(tracks.size() >> 8));
  f.push_back(static_cast<uint8_t>(tracks.size()));
  f.push_back(static_cast<uint8_t>(division >> 8));
  f.push_back(static_cast<uint8_t>(division));
  for (const auto& t : tracks) f.insert(f.end(), t.begin(), t.end());
  return f;
}

// A PCM wave file with the given chunks between the header and "data".
inline std::vector<uint8_t> WaveFile(int channels, int rate, int bits, const std::vector<uint8_t>& data,
                                     const std::vector<uint8_t>& before = {}, uint16_t tag = 1) {
  auto u16 = [](std::vector<uint8_t>& v, uint32_t x) { v.insert(v.end(), {uint8_t(x), uint8_t(x >> 8)}); };
  auto u32 = [&](std::vector<uint8_t>& v, uint32_t x) {
    u16(v, x & 0xFFFF);
    u16(v, x >> 16);
  };
  std::vector<uint8_t> body{'W', 'A', 'V', 'E'};
  body.insert(body.end(), before.begin(), before.end());
  body.insert(body.end(), {'f', 'm', 't', ' '});
  u32(body, 16);
  u16(body, tag);
  u16(body, static_cast<uint32_t>(channels));
  u32(body, static_cast<uint32_t>(rate));
  u32(body, static_cast<uint32_t>(rate * channels * bits / 8));
  u16(body, static_cast<uint32_t>(channels * bits / 8));
  u16(body, static_cast<uint32_t>(bits));
  body.insert(body.end(), {'d', 'a', 't', 'a'});
  u32(body, static_cast<uint32_t>(data.size()));
  body.insert(body.end(), data.begin(), data.end());
  std::vector<uint8_t> f{'R', 'I', 'F', 'F'};
  u32(f, static_cast<uint32_t>(body.size()));
  f.insert(f.end(), body.begin(), body.end());
  return f;
}

// frames of a full-scale 16-bit mono tone at the rate.
inline std::vector<uint8_t> ToneData(int frames, int rate, double hz, double amplitude = 0.5) {
  std::vector<uint8_t> d;
  for (int i = 0; i < frames; ++i) {
    const auto s = static_cast<int16_t>(std::nearbyint(32767 * amplitude * std::sin(6.283185307179586 * hz * i / rate)));
    d.push_back(static_cast<uint8_t>(s & 0xFF));
    d.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
  }
  return d;
}

// Raises std::runtime_error when the file cannot be written.
inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  const std::string bytes = ReadFileBytes(path);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline std::filesystem::path AudioFixture(const std::string& name) {
  return SourceDir() / "tests" / "fixtures" / "audio" / name;
}

}  // namespace golvin::test
