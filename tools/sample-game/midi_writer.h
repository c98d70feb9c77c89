#pragma once
// A small Standard MIDI File writer: one track (format 0), notes placed by tick, tempo, programs,
// controllers and the loop mark the player honours (control change 111).
#include <cstdint>
#include <string>
#include <vector>

namespace golvin::sample {

class TMidiWriter {
 public:
  explicit TMidiWriter(uint16_t division = 96) : FDivision(division) {}

  uint16_t Division() const { return FDivision; }
  void Tempo(uint32_t tick, uint32_t microsecondsPerQuarter);
  void Program(uint32_t tick, uint8_t channel, uint8_t program);
  void Controller(uint32_t tick, uint8_t channel, uint8_t controller, uint8_t value);
  void Note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t key, uint8_t velocity);
  void LoopMark(uint32_t tick) { Controller(tick, 0, 111, 0); }

  // The file: header and one track, events in tick order (note-offs before note-ons on a tie).
  std::string Bytes() const;

 private:
  struct TEvent {
    uint32_t Tick;
    int Order;  // 0 meta and note-off, 1 controllers and programs, 2 note-on
    std::vector<uint8_t> Data;
  };
  uint16_t FDivision;
  std::vector<TEvent> FEvents;
};

}  // namespace golvin::sample
