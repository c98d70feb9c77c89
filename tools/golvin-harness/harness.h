#pragma once
// golvin-harness: runs the real program of either edition on the headless platform, frame by
// frame on the virtual clock.
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace golvin {

struct HarnessOptions {
  std::string GameDir;
  bool Older = false;
  std::optional<int64_t> Frames;  // none: until the program closes itself
  std::optional<uint32_t> Seed;
  std::string InputPath;
  std::multimap<int64_t, std::string> Snaps;  // frame wait -> PNG path
  std::string AudioLogPath;  // one line per audio operation, for the audio facade
  std::string TracePath;  // one line per event command run and per scene change
  std::optional<double> Now;  // local date and time, days since 1899-12-30
  std::vector<std::string> Arguments;  // ARG1..ARG7
  std::string ProbeTransitionsPath;  // the transition probe's log; empty: no probe
  std::multimap<int64_t, std::string> SaveAts;  // frame wait -> save file path
};

// Fills options from the command line; false with a message on bad usage.
bool ParseHarnessArguments(const std::vector<std::string>& args, HarnessOptions& options,
                           std::string& error);
// "YYYY-MM-DDTHH:MM:SS" as days since 1899-12-30; false for anything else.
bool ParseDateTime(const std::string& text, double& dateTime);
void PrintHarnessUsage(std::ostream& out);
// Exit codes: 0 the run ended (after N frames or by the program itself), 1 an error reached the
// program's handler (or it stopped before its window), 2 bad usage.
int HarnessMain(int argc, char** argv);

}  // namespace golvin
