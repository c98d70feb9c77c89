/*
 * Collects MIDI messages as events with absolute ticks, in whatever order the caller adds them,
 * and lays them out only when the bytes are asked for. That step sorts a copy by tick and order
 * class, turns ticks into distances and puts the chunk headers in front. The collected events stay
 * unchanged, so more can be added and the file built again.
 */
#include "tools/sample-game/midi_writer.h"

#include <algorithm>

namespace golvin::sample {
namespace {

// Splits the value into 7-bit groups, lowest first, then emits them in reverse with the top bit
// set on all but the last. 200 gives groups 0x48 and 0x01 and comes out as 81 48; zero still gives
// one byte.
void VarLen(std::string& out, uint32_t value) {
  uint8_t bytes[5];
  int n = 0;
  do {
    bytes[n++] = static_cast<uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value && n < 5);
  while (n > 0) {
    --n;
    out += static_cast<char>(bytes[n] | (n > 0 ? 0x80 : 0));
  }
}

void BigEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

void TMidiWriter::Tempo(uint32_t tick, uint32_t us) {
  FEvents.push_back({tick, 0, {0xFF, 0x51, 0x03, static_cast<uint8_t>(us >> 16),
                               static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)}});
}

void TMidiWriter::Program(uint32_t tick, uint8_t channel, uint8_t program) {
  FEvents.push_back({tick, 1, {static_cast<uint8_t>(0xC0 | (channel & 15)), static_cast<uint8_t>(program & 127)}});
}

void TMidiWriter::Controller(uint32_t tick, uint8_t channel, uint8_t controller, uint8_t value) {
  FEvents.push_back({tick, 1, {static_cast<uint8_t>(0xB0 | (channel & 15)), static_cast<uint8_t>(controller & 127),
                               static_cast<uint8_t>(value & 127)}});
}

void TMidiWriter::Note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t key, uint8_t velocity) {
  const uint8_t ch = channel & 15;
  FEvents.push_back({tick, 2, {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(key & 127),
                               static_cast<uint8_t>(velocity & 127)}});
  // Order 0 puts this release before a new strike of the same key on the same tick, which it would
  // otherwise cut off.
  FEvents.push_back({tick + length, 0, {static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(key & 127), 0}});
}

std::string TMidiWriter::Bytes() const {
  std::vector<TEvent> events = FEvents;
  // Stability keeps call order among events equal in tick and order class.
  std::stable_sort(events.begin(), events.end(), [](const TEvent& a, const TEvent& b) {
    return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
  });
  std::string track;
  uint32_t last = 0;
  for (const TEvent& e : events) {
    VarLen(track, e.Tick - last);
    last = e.Tick;
    track.append(reinterpret_cast<const char*>(e.Data.data()), e.Data.size());
  }
  VarLen(track, 0);
  track += "\xFF\x2F";
  // Added separately because appending a C string stops at its first zero byte.
  track += '\0';
  std::string out = "MThd";
  BigEndian(out, 6, 4);
  BigEndian(out, 0, 2);
  BigEndian(out, 1, 2);
  BigEndian(out, FDivision, 2);
  out += "MTrk";
  BigEndian(out, static_cast<uint32_t>(track.size()), 4);
  return out + track;
}

}  // namespace golvin::sample
