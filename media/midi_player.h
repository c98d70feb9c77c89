#pragma once
// The MIDI sequencer: reads a Standard MIDI File, merges its tracks into one timed list and sends the
// events from a 1 ms periodic timer, with a loop point (control change 111), a skip of the silence
// before the first sound, start-up stages, a tempo factor, volume and balance rewriting and fades.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "media/midi_output.h"
#include "platform/clock.h"
#include "platform/exceptions.h"

namespace golvin {

class EInvalidMidiFile : public Exception {
 public:
  EInvalidMidiFile() : Exception("Invalid MIDI File") {}
};

struct MidiEvent {
  int32_t Tick = 0;
  uint32_t ShortMsg = 0;  // 0 for meta and system-exclusive events
  int32_t TempoValue = 0;
  int32_t SysExIndex = 0;
  std::vector<uint8_t> Data;  // meta: FF, type, data; others: status, data
  int32_t DataSize() const { return static_cast<int32_t>(Data.size()); }
};

// The merged events; at most 100000.
class MidiEventList {
 public:
  static constexpr int32_t kCapacity = 100000;
  void Add(MidiEvent event) {
    if (Count() < kCapacity) items_.push_back(std::move(event));
  }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const MidiEvent* GetItem(int32_t i) const {
    return i >= 0 && i < Count() ? &items_[i] : nullptr;
  }
  void Clear() { items_.clear(); }

 private:
  std::vector<MidiEvent> items_;
};

// A prepared system-exclusive message.
struct MidiSysEx {
  std::vector<uint8_t> Data;
  void Send(MidiOutput& out) const { out.LongMessage(Data.data(), Data.size()); }
};

class MidiPlayer {
 public:
  // Takes the output; the timer runs on clock from creation on.
  MidiPlayer(Clock& clock, std::unique_ptr<MidiOutput> output);
  ~MidiPlayer();
  MidiPlayer(const MidiPlayer&) = delete;
  MidiPlayer& operator=(const MidiPlayer&) = delete;

  void LoadFromFile(const std::string& fileName);
  // The same from bytes in memory.
  void LoadFromMemory(const uint8_t* data, size_t size);
  void Play();
  void Stop();
  void FadeIn(int32_t ms);
  void FadeOut(int32_t ms);
  void SetVolume(int32_t v);
  void SetBalance(int32_t b);
  void SetTempo(int32_t t);

  // The timer's work, public so that it can be driven by hand.
  void TimerTick();

  bool Playing();
  bool Looped();
  int32_t CurrentTick();
  const std::string& FileName() const { return FileName_; }
  int32_t EventCount() const { return Events.Count(); }
  int32_t LoopTick() const { return LoopTick_; }
  int32_t LoopIndex() const { return LoopIndex_; }
  int32_t EndTick() const { return EndTick_; }
  int32_t Divisor() const { return Divisor_; }

 private:
  struct Track {
    const uint8_t* data = nullptr;
    int32_t bytesLeft = 0;
    uint8_t runningStatus = 0;
    int32_t nextTick = 0;
  };
  static uint8_t ReadByte(Track& t);
  static uint32_t ReadVarLen(Track& t);
  static MidiEvent ReadEvent(Track& t);

  void StartTimer();
  void StopTimer();
  void StopLocked();
  void MergeTracks();
  void UpdateTickDivisor();
  void AdvanceTicks();
  void SendVolumes();
  void SendPans();
  void SendAllChannels(uint32_t controller, uint32_t value);
  // What the hidden window of the main thread did: send system-exclusive message n; take a tempo.
  void WindowSysEx(int32_t n);
  void WindowTempo(int32_t tempoUs);

  std::recursive_mutex mutex_;  // the tick and the main thread's operations exclude each other
  Clock& clock_;
  std::unique_ptr<MidiOutput> MidiOut;
  std::string FileName_;
  int32_t Division = 0;
  MidiEventList Events;
  std::vector<MidiSysEx> SysExList;
  bool Playing_ = false, Looped_ = false;
  int32_t TrackCount = 0;
  std::vector<Track> Tracks;
  int32_t EndTick_ = 0;
  int32_t LoopTick_ = 0, LoopIndex_ = 0;
  int TimerId = 0;
  int32_t PeriodUs = 1000;
  int32_t TickBase = 0;
  int32_t TempoUs = 500000;
  int32_t Divisor_ = 500000;
  uint32_t DivQuotient = 0;  // wide: a 16-bit quotient wraps for slow songs
  int16_t DivFactor = 0;
  std::array<int16_t, 16> ChannelVolume{};
  std::array<int16_t, 16> ChannelPan{};
  int32_t Remainder = 0;
  int32_t CurrentTick_ = 0;
  int32_t NextEvent = 0;
  uint16_t Balance = 50;
  int16_t Volume = 100;
  int16_t Tempo = 100;
  bool FadingIn = false, FadingOut = false;
  int32_t FadeTime = 0;
  int16_t FadeLevel = 100, FadeBase = 0;
  bool StageReset = false, StageResetDone = false, StagePitch = false, StageVolumes = false,
       StagePans = false;
  int64_t FadeStart = 0, LastVolumeSend = 0, StageStart = 0;
};

}  // namespace golvin
