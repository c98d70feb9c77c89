/*
 * Turns a Standard MIDI File into one list of events in tick order and sends that list from a
 * periodic timer. LoadFromMemory cuts the file into tracks and MergeTracks fills Events, SysExList
 * and the loop point; Play then resets the playing state and picks the starting tick, so a load
 * must come before it. From there TimerTick runs the start-up stages and then sends the events
 * that have come due. The mutex is recursive because LoadFromFile holds it while calling
 * LoadFromMemory, which locks it again.
 */
#include "media/midi_player.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <queue>

#include "media/image_stream.h"
#include "media/mul_div.h"

namespace golvin {

namespace {

// Milliseconds counted from StageStart, which WindowSysEx moves once the first message has gone
// out. If that happens at 1000, StageStart becomes 950 and the later stages follow at 1050, 1070
// and 1080, the song after 1090.
constexpr int32_t kFirstStage = 50, kPitchStage = 100, kVolumeStage = 120, kPanStage = 130,
                  kSongStage = 140;

uint32_t Controller(uint32_t controller, int channel, uint32_t value) {
  return (0xB0u | static_cast<uint32_t>(channel)) | (controller << 8) | (value << 16);
}

bool IsControlChange(uint32_t msg, uint32_t controller) {
  return (msg & 0xF0) == 0xB0 && ((msg >> 8) & 0xFF) == controller;
}

int16_t Clamp16(int32_t v, int32_t lo, int32_t hi) {
  return static_cast<int16_t>(std::clamp(static_cast<int32_t>(static_cast<int16_t>(v)), lo, hi));
}

// Reads the header parts of a file held in memory; running past the end is an invalid file.
struct ByteReader {
  const uint8_t* p;
  size_t left;
  const uint8_t* Take(size_t n) {
    if (n > left) throw EInvalidMidiFile();
    const uint8_t* at = p;
    p += n;
    left -= n;
    return at;
  }
};

uint32_t BigEndian(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

MidiPlayer::MidiPlayer(Clock& clock, std::unique_ptr<MidiOutput> output)
    : clock_(clock), MidiOut(std::move(output)) {
  if (!MidiOut) throw EMidiError("No MIDI output");
  StartTimer();
}

MidiPlayer::~MidiPlayer() {
  // The timer goes first, unlocked: removing it may wait for a running tick.
  StopTimer();
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  StopLocked();
  MidiOut->Reset();
}

void MidiPlayer::StartTimer() {
  PeriodUs = 1000;  // the finest period the clock offers
  TimerId = clock_.AddPeriodicTimer(PeriodUs / 1000, [this] { TimerTick(); });
}

void MidiPlayer::StopTimer() {
  if (TimerId != 0) clock_.RemovePeriodicTimer(TimerId);
  TimerId = 0;
}

uint8_t MidiPlayer::ReadByte(Track& t) {
  if (t.bytesLeft <= 0) throw EInvalidMidiFile();
  --t.bytesLeft;
  return *t.data++;
}

// Seven bits a byte, high part first, with the top bit set while more follow: 81 48 gives 1 * 128
// + 72 = 200.
uint32_t MidiPlayer::ReadVarLen(Track& t) {
  uint32_t value = 0;
  uint8_t b;
  do {
    b = ReadByte(t);
    value = (value << 7) | (b & 0x7F);
  } while ((b & 0x80) != 0);
  return value;
}

// The event takes the tick already waiting in the track, and the delta time behind it is read at
// once, so MergeTracks can compare tracks by nextTick before it reads their next events.
MidiEvent MidiPlayer::ReadEvent(Track& t) {
  MidiEvent e;
  e.Tick = t.nextTick;
  const uint8_t s = ReadByte(t);
  if (s == 0xFF) {
    const uint8_t type = ReadByte(t);
    const uint32_t n = ReadVarLen(t);
    if (n > static_cast<uint32_t>(t.bytesLeft)) throw EInvalidMidiFile();
    if (type == 0x51 && n != 3) throw EInvalidMidiFile();
    e.Data.reserve(n + 2);
    e.Data.push_back(s);
    e.Data.push_back(type);
    e.Data.insert(e.Data.end(), t.data, t.data + n);
    t.data += n;
    t.bytesLeft -= static_cast<int32_t>(n);
    if (type == 0x51) e.TempoValue = static_cast<int32_t>(BigEndian(e.Data.data() + 2, 3));
  } else if (s >= 0xF0) {
    const uint32_t n = ReadVarLen(t);
    if (n > static_cast<uint32_t>(t.bytesLeft)) throw EInvalidMidiFile();
    e.Data.reserve(n + 1);
    e.Data.push_back(s);
    e.Data.insert(e.Data.end(), t.data, t.data + n);
    t.data += n;
    t.bytesLeft -= static_cast<int32_t>(n);
  } else {
    uint8_t status, first;
    if (s >= 0x80) {
      status = s;
      t.runningStatus = s;
      first = ReadByte(t);
    } else {
      // A data byte in the status position repeats the track's last channel status: after 90 3C
      // 40, the bytes 3E 40 give the message 0x403E90.
      if (t.runningStatus == 0) throw EInvalidMidiFile();
      status = t.runningStatus;
      first = s;
    }
    uint8_t second = 0;
    if (status < 0xC0 || status > 0xDF) second = ReadByte(t);
    e.ShortMsg = status | (static_cast<uint32_t>(first) << 8) | (static_cast<uint32_t>(second) << 16);
  }
  if (t.bytesLeft > 0)
    t.nextTick = static_cast<int32_t>(static_cast<uint32_t>(t.nextTick) + ReadVarLen(t));
  return e;
}

// The name is set last because LoadFromMemory clears it; when that call throws, the name stays
// empty.
void MidiPlayer::LoadFromFile(const std::string& fileName) {
  const std::vector<uint8_t> bytes = ReadWholeFile(fileName);
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  LoadFromMemory(bytes.data(), bytes.size());
  FileName_ = fileName;
}

// The old song is gone before parsing starts. A bad header or chunk throws and leaves no events;
// damage met while merging does not, since MergeTracks catches it.
void MidiPlayer::LoadFromMemory(const uint8_t* data, size_t size) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  StopLocked();
  Events.Clear();
  SysExList.clear();
  EndTick_ = LoopIndex_ = LoopTick_ = 0;
  FileName_.clear();
  Tracks.clear();
  // Tracks point into the caller's bytes, so they are dropped on every way out, a throw included.
  struct FreeTracks {
    std::vector<Track>& tracks;
    ~FreeTracks() { tracks.clear(); }
  } freeTracks{Tracks};

  ByteReader r{data, size};
  const uint8_t* head = r.Take(8);
  if (std::memcmp(head, "MThd", 4) != 0 || BigEndian(head + 4, 4) != 6) throw EInvalidMidiFile();
  const uint8_t* info = r.Take(6);
  TrackCount = static_cast<int32_t>(BigEndian(info + 2, 2));
  Division = static_cast<int32_t>(BigEndian(info + 4, 2));
  // Ticks per quarter note times microseconds per timer period; AdvanceTicks divides this by the
  // microseconds per quarter note.
  TickBase = Division * PeriodUs;
  for (int32_t i = 0; i < TrackCount; ++i) {
    const uint8_t* chunk = r.Take(8);
    if (std::memcmp(chunk, "MTrk", 4) != 0) throw EInvalidMidiFile();
    const uint32_t length = BigEndian(chunk + 4, 4);
    Track t;
    t.data = r.Take(length);
    t.bytesLeft = static_cast<int32_t>(length);  // below the size of the file, which is in memory
    t.nextTick = static_cast<int32_t>(ReadVarLen(t));
    Tracks.push_back(t);
  }
  // Slot 0 belongs to the start-up message that TimerTick sends in its first stage; the song's own
  // messages follow from 1.
  SysExList.push_back(MidiSysEx{{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}});
  SendAllChannels(121, 0);
  MergeTracks();
}

void MidiPlayer::MergeTracks() {
  try {
    // The track with the smallest next tick; ties go to the lowest track number.
    using Entry = std::pair<int32_t, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> due;
    for (int32_t i = 0; i < static_cast<int32_t>(Tracks.size()); ++i)
      if (Tracks[i].bytesLeft > 0) due.push({Tracks[i].nextTick, i});
    while (!due.empty()) {
      Track& t = Tracks[due.top().second];
      const int32_t index = due.top().second;
      due.pop();
      // Events.Add drops events past the capacity silently, so event 100001 is turned into an
      // invalid file here.
      if (Events.Count() >= MidiEventList::kCapacity) throw EInvalidMidiFile();
      MidiEvent e = ReadEvent(t);
      if (t.bytesLeft > 0) due.push({t.nextTick, index});
      const int32_t at = Events.Count();
      // Each 111 replaces the one before. The loop index goes back to the first event on the same
      // tick, so that whole tick is sent again: with ticks 0, 480, 480 in the list and 111 at 480,
      // at is 3 and the index becomes 1. Past index 32767 the loop starts at the 111 itself.
      if (IsControlChange(e.ShortMsg, 111)) {
        LoopTick_ = e.Tick;
        if (at > 32767) {
          LoopIndex_ = at;
        } else {
          int32_t j = at;
          while (j > 0 && Events.GetItem(j - 1)->Tick >= LoopTick_) --j;
          LoopIndex_ = j;
        }
      }
      if (e.ShortMsg == 0 && !e.Data.empty() && e.Data[0] == 0xF0) {
        SysExList.push_back(MidiSysEx{e.Data});
        e.SysExIndex = static_cast<int32_t>(SysExList.size()) - 1;
      }
      Events.Add(std::move(e));
    }
    if (Events.Count() == 0) throw EInvalidMidiFile();
    EndTick_ = Events.GetItem(Events.Count() - 1)->Tick;
  } catch (...) {
    // Such a file loads and then plays nothing.
    Events.Clear();
    SysExList.clear();
  }
}

// Volume, balance, tempo and fades go back to their defaults here, so a caller's own settings must
// come after Play. With an empty list it stops the old song and starts nothing.
void MidiPlayer::Play() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  StopLocked();
  if (Events.Count() == 0) return;
  Remainder = CurrentTick_ = NextEvent = 0;
  Balance = 50;
  Volume = 100;
  Tempo = 100;
  FadingIn = FadingOut = false;
  FadeTime = 0;
  FadeLevel = 100;
  StageReset = StageResetDone = StagePitch = StageVolumes = StagePans = false;
  TempoUs = 500000;
  for (int32_t i = 0; i < Events.Count(); ++i) {
    const MidiEvent& e = *Events.GetItem(i);
    if (e.ShortMsg == 0 && e.Data.size() >= 2 && e.Data[0] == 0xFF && e.Data[1] == 0x51) {
      TempoUs = e.TempoValue;
      break;
    }
  }
  UpdateTickDivisor();
  // Playback begins half a quarter note before the first note, loop point or system-exclusive
  // event. With Division 480 and a note at 1920 that is tick 1680; with one at 40000 the 16-bit
  // value is negative and the song starts at 0. Events before the chosen tick are still sent,
  // without their waits.
  for (int32_t i = 0; i < Events.Count(); ++i) {
    const MidiEvent& e = *Events.GetItem(i);
    const bool noteOn = e.ShortMsg != 0 && (e.ShortMsg & 0xF0) == 0x90;
    const bool sysEx = e.ShortMsg == 0 && e.Data[0] == 0xF0;
    if (noteOn || IsControlChange(e.ShortMsg, 111) || sysEx) {
      // Signed 16-bit arithmetic, as the songs were made for.
      const auto start = static_cast<int16_t>(
          static_cast<uint16_t>(static_cast<uint32_t>(e.Tick) - static_cast<uint32_t>(Division / 2)));
      CurrentTick_ = std::max<int32_t>(0, start);
      break;
    }
  }
  ChannelVolume.fill(100);
  ChannelPan.fill(64);
  Playing_ = true;
  Looped_ = false;
  StageStart = clock_.NowMs();
}

void MidiPlayer::Stop() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  StopLocked();
}

// Call with mutex_ held.
void MidiPlayer::StopLocked() {
  if (!Playing_) return;
  Playing_ = false;
  Looped_ = false;
  for (int c = 0; c < 16; ++c) {
    // The sustain pedal is released first, so that it cannot hold the notes that 123 (all notes
    // off) ends.
    MidiOut->ShortMessage(Controller(64, c, 0));
    MidiOut->ShortMessage(Controller(123, c, 0));
  }
}

// Stores the scaled microseconds per quarter note as DivQuotient * DivFactor. The factor with the
// smallest remainder wins, the lowest on a tie: for 500000 at Tempo 100, factors up to 7 leave the
// quotient too large and 8 gives 62500 * 8. Tempo 200 halves the value, so ticks pass twice as
// fast.
void MidiPlayer::UpdateTickDivisor() {
  // A tempo of 0 from a file would stop the clock with a division by zero: 1 at least.
  const int64_t d = std::max<int64_t>(1, static_cast<int64_t>(TempoUs) * 100 / Tempo);
  bool found = false;
  int64_t best = 0;
  for (int32_t i = 1; i <= 128; ++i) {
    if (d / i >= 65536) continue;
    if (!found || d % i < best) {
      best = d % i;
      DivQuotient = static_cast<uint32_t>(d / i);
      DivFactor = static_cast<int16_t>(i);
      found = true;
    }
  }
  if (!found) {
    DivQuotient = static_cast<uint32_t>(d / 1024);
    DivFactor = 1024;
  }
  Divisor_ = static_cast<int32_t>(std::max<int64_t>(1, static_cast<int64_t>(DivQuotient) * DivFactor));
}

// Carries the fraction of a tick between periods. With TickBase 480000 and Divisor_ 500000 the
// first call gives 0 ticks and keeps 480000; the second divides 960000, gives 1 and keeps 460000.
void MidiPlayer::AdvanceTicks() {
  const int64_t b = static_cast<int64_t>(TickBase) + Remainder;
  int64_t n = b / Divisor_;
  int64_t rest = b - static_cast<int64_t>(Divisor_) * n;
  if (n > 0xFFFF) {
    // At most 65535 ticks a period; the excess is dropped rather than carried without end.
    n = 0xFFFF;
    rest = 0;
  }
  Remainder = static_cast<int32_t>(rest);
  CurrentTick_ = static_cast<int32_t>(static_cast<uint32_t>(CurrentTick_) + static_cast<uint32_t>(n));
}

void MidiPlayer::SendAllChannels(uint32_t controller, uint32_t value) {
  for (int c = 0; c < 16; ++c) MidiOut->ShortMessage(Controller(controller, c, value));
}

// Each call counts as one period however much time has passed, so the song's position follows the
// calls, while stages and fades follow the clock. At most one stage runs per call.
void MidiPlayer::TimerTick() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!Playing_) return;
  const int64_t now = clock_.NowMs();
  if (!StageReset && now >= StageStart + kFirstStage) {
    StageReset = true;
    WindowSysEx(0);
    return;
  }
  if (!StageResetDone) return;
  if (!StagePitch && now >= StageStart + kPitchStage) {
    for (int c = 0; c < 16; ++c) {
      // 101 and 100 select the pitch bend range, which 6 and 38 then set to two semitones, so the
      // selection must be sent first.
      MidiOut->ShortMessage(Controller(101, c, 0));
      MidiOut->ShortMessage(Controller(100, c, 0));
      MidiOut->ShortMessage(Controller(6, c, 2));
      MidiOut->ShortMessage(Controller(38, c, 0));
    }
    StagePitch = true;
    return;
  }
  if (!StageVolumes && now >= StageStart + kVolumeStage) {
    SendVolumes();
    StageVolumes = true;
    return;
  }
  if (!StagePans && now >= StageStart + kPanStage) {
    SendPans();
    StagePans = true;
    return;
  }
  if (now <= StageStart + kSongStage) return;

  AdvanceTicks();
  if ((FadingIn || FadingOut) && now - LastVolumeSend >= 100) SendVolumes();
  // A song whose events all share the tick of the loop point would wrap without end within one
  // period: at most one wrap a period.
  bool wrapped = false;
  for (;;) {
    if (NextEvent >= Events.Count()) {
      // Without a loop point LoopTick_ and LoopIndex_ are 0, and a song that ends after tick 0
      // repeats whole. A loop point on the last tick means no repeat, only Looped_.
      if (LoopTick_ >= EndTick_) {
        Looped_ = true;
        return;
      }
      if (wrapped) return;
      wrapped = true;
      NextEvent = LoopIndex_;
      Looped_ = true;
      CurrentTick_ = Events.GetItem(NextEvent)->Tick;
      Remainder = 0;
    }
    const MidiEvent& e = *Events.GetItem(NextEvent);
    if (CurrentTick_ < e.Tick) return;
    ++NextEvent;
    if (e.ShortMsg != 0) {
      const uint32_t msg = e.ShortMsg;
      const int channel = msg & 0x0F;
      const int32_t value = (msg >> 16) & 0xFF;
      if (IsControlChange(msg, 7)) {
        // The song's own value is kept unscaled for SendVolumes to use later. A value of 100 with
        // Volume 80 and FadeLevel 50 is sent as 40.
        ChannelVolume[channel] = static_cast<int16_t>(value);
        const int16_t v = Clamp16((value * Volume / 100) * FadeLevel / 100, 0, 127);
        MidiOut->ShortMessage(Controller(7, channel, static_cast<uint32_t>(v)));
      } else if (IsControlChange(msg, 10)) {
        ChannelPan[channel] = static_cast<int16_t>(value);
        const int16_t v = Clamp16(value + 2 * Balance - 100, 0, 127);
        MidiOut->ShortMessage(Controller(10, channel, static_cast<uint32_t>(v)));
      } else {
        MidiOut->ShortMessage(msg);
      }
    } else if (e.Data[0] == 0xFF) {
      if (e.Data[1] == 0x51) WindowTempo(e.TempoValue);
    } else if (e.Data[0] == 0xF0) {
      WindowSysEx(e.SysExIndex);
      return;  // the next event waits for the next period
    }
    // Escaped (F7) and other system events have no meaning here: skipped.
  }
}

void MidiPlayer::WindowSysEx(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(SysExList.size())) return;
  SysExList[n].Send(*MidiOut);
  if (n == 0) {
    StageResetDone = true;
    // Puts the present moment at the 50 ms mark, so the later stages keep their distance even if
    // the message took long to send.
    StageStart = clock_.NowMs() - kFirstStage;
  }
}

void MidiPlayer::WindowTempo(int32_t tempoUs) {
  TempoUs = tempoUs;
  UpdateTickDivisor();
}

void MidiPlayer::FadeIn(int32_t ms) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  FadingIn = true;
  FadingOut = false;
  FadeTime = ms;
  FadeLevel = 0;
  FadeBase = 0;
  FadeStart = clock_.NowMs();
  if (ms <= 0) {  // a negative time from a script ends the fade at once too
    FadingIn = false;
    FadeLevel = 100;
  }
  if (StageVolumes) SendVolumes();
}

void MidiPlayer::FadeOut(int32_t ms) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  FadingIn = false;
  FadingOut = true;
  FadeTime = ms;
  // Starts from the level reached so far, at the speed of a full fade: from 60 with 1000 ms,
  // silence comes after 600 ms. The song plays on silently.
  FadeBase = FadeLevel;
  FadeStart = clock_.NowMs();
  if (ms <= 0) {  // a negative time from a script ends the fade at once too
    FadingOut = false;
    FadeLevel = 0;
  }
  if (StageVolumes) SendVolumes();
}

// Works out the fade level from the clock, then sends all 16 channel volumes. A fade that reaches
// its end clears its flag, and this same call sends the final level.
void MidiPlayer::SendVolumes() {
  const int64_t now = clock_.NowMs();
  if (FadingIn && FadeTime > 0) {
    int32_t level = FadeBase + MulDiv(now - FadeStart, 100, FadeTime);
    if (level >= 100) {
      level = 100;
      FadingIn = false;
    }
    FadeLevel = static_cast<int16_t>(std::max(level, -32768));
  } else if (FadingOut) {
    int32_t level = FadeBase - MulDiv(now - FadeStart, 100, FadeTime);
    if (level <= 0) {
      level = 0;
      FadingOut = false;
    }
    FadeLevel = static_cast<int16_t>(std::min(level, 32767));
  }
  for (int c = 0; c < 16; ++c) {
    const int16_t v = Clamp16(MulDiv(MulDiv(ChannelVolume[c], Volume, 100), FadeLevel, 100), 0, 127);
    MidiOut->ShortMessage(Controller(7, c, static_cast<uint32_t>(v)));
  }
  LastVolumeSend = now;
}

void MidiPlayer::SendPans() {
  for (int c = 0; c < 16; ++c) {
    // Balance 50 leaves the pan as it is; at 100 a pan of 64 gives 164 and is sent as 127.
    const int16_t v = Clamp16(ChannelPan[c] + 2 * Balance - 100, 0, 127);
    MidiOut->ShortMessage(Controller(10, c, static_cast<uint32_t>(v)));
  }
}

void MidiPlayer::SetVolume(int32_t v) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Volume = static_cast<int16_t>(std::clamp(v, 0, 100));
  if (StageVolumes) SendVolumes();
}

void MidiPlayer::SetBalance(int32_t b) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Balance = static_cast<uint16_t>(std::clamp(b, 0, 100));
  if (StagePans) SendPans();
}

void MidiPlayer::SetTempo(int32_t t) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // The lower bound keeps UpdateTickDivisor from dividing by 0.
  Tempo = static_cast<int16_t>(std::clamp(t, 1, 10000));
  WindowTempo(TempoUs);
}

// True from Play until a stop or a new load; reaching the end does not change it.
bool MidiPlayer::Playing() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return Playing_;
}

bool MidiPlayer::Looped() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return Looped_;
}

int32_t MidiPlayer::CurrentTick() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return CurrentTick_;
}

}  // namespace golvin
