/*
 * Runs the game without a screen on a virtual clock and turns the command line into recorded
 * results: pictures, saves, logs and an exit status. The arguments are first checked into a
 * HarnessOptions, then HarnessMain hangs callbacks on a ProgramStart and hands it to RunProgram.
 * From there control comes back through OnFrameWaited, which takes the pictures and saves due at
 * that frame, then queues the close and the scripted input. The frame number it stores is shared
 * with the audio log, the script trace and the final report of frames that were not reached.
 */
#include "harness.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "classic/classic_edition.h"
#include "data/edition.h"
#include "game/script_trace_writer.h"
#include "media/melvane.h"
#include "platform/clock.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/input_script.h"
#include "platform/regular_file.h"
#include "png_snapshot.h"
#include "save_snapshot.h"
#include "scenes/program_entry.h"
#include "transition_probe.h"

namespace golvin {
namespace {

// The whole string must be the number: "12x" fails because parsing stops at the x, and a value too
// large for T fails through ec. Blanks and a plus sign are refused, and for an unsigned T so is a
// minus. On failure value may be left unset, so callers test the result before they read it.
template <typename T>
bool ParseWhole(const std::string& s, T& value) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

// Opens the log a path names, if any; false with a message when it cannot be written.
bool OpenLog(const std::string& path, std::ofstream& log) {
  // No path counts as success and leaves the log closed; callers then ask is_open() to learn
  // whether the log was wanted.
  if (path.empty()) return true;
  log.open(path, std::ios::binary);
  if (!log) std::cerr << "golvin-harness: cannot write " << path << "\n";
  return log.is_open();
}

}  // namespace

void PrintHarnessUsage(std::ostream& out) {
  out << "usage: golvin-harness --game DIR [--edition newer|older] [--frames N] [--seed N]\n"
         "                      [--input FILE] [--snap N=FILE.png]... [--audio-log FILE]\n"
         "                      [--now YYYY-MM-DDTHH:MM:SS] [--trace FILE] [--probe-transitions FILE]\n"
         "                      [--save-at N=FILE]... [-- ARG1 ... ARG7]\n"
         "Runs the game in DIR headless on a virtual clock; frames are counted by frame waits.\n"
         "Without --frames the run lasts until the program closes itself (a battle test that\n"
         "  ends, the title's shutdown command) or stops on an error.\n"
         "--input lines: 'FRAME KEY down', 'FRAME KEY up' or 'FIRST-LAST KEY'; KEY is a key name\n"
         "  (Return, Escape, Space, Up, Left Shift, F12, Z, Keypad 2, ...), JoyButtonN,\n"
         "  JoyAxisX=VALUE or JoyAxisY=VALUE; '#' starts a comment. Frame F begins when F frame\n"
         "  waits have ended.\n"
         "--trace FILE: one line per event command run, 'FRAME RUNNER EVENT PAGE LINE CODE INDENT'\n"
         "  (RUNNER map, battle or common), and 'FRAME scene N' whenever the scene changes.\n"
         "--probe-transitions puts a probe in the title's place: every transition type 0 to 20 out\n"
         "  on the title picture, in on the game-over picture from black and then in on the title\n"
         "  from the lit game-over picture, each shown in for ten frames more, then the flash; it\n"
         "  closes the program. FILE gets 'W T KIND' before each effect (KIND out, in-dark, in-lit;\n"
         "  'W 0 flash'), W the frame waits so far: frame i of the effect is --snap W+i+1.\n"
         "--save-at N=FILE: at the end of frame wait N (as --snap N) the whole game state is\n"
         "  written to FILE as the save screen writes a slot (time from --now; the save count,\n"
         "  the last slot and the running game stay as they are).\n"
         "Exit status: 0 the run ended, 1 the program stopped on an error, 2 bad usage.\n";
}

// Accepts just the 19-character form and leaves dateTime untouched on failure. The length test
// comes first because the separator tests index up to position 16 and the digit loop up to 18.
bool ParseDateTime(const std::string& text, double& dateTime) {
  int y, mo, d, h, mi, s;
  char t;
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return false;
  // sscanf's %d would also take blanks and signs, so each digit position is checked beforehand; "
  // 2024" or "+1" cannot slip through as a field.
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &t, &h, &mi, &s) != 7) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59 || y < 1) return false;
  // Century years are leap only when divisible by 400: 2000 has a 29 February, 1900 does not. For
  // February 2024 the limit becomes 28 + 1 = 29.
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  const int days = kDays[mo - 1] + (mo == 2 && leap ? 1 : 0);
  if (d < 1 || d > days) return false;
  dateTime = EncodeDateTime(y, mo, d, h, mi, s);
  return true;
}

// Fills options from scratch, so nothing of an earlier parse survives. On false, error holds the
// message and options may be partly filled. When a single-valued option is repeated, the last one
// counts.
bool ParseHarnessArguments(const std::vector<std::string>& args, HarnessOptions& options,
                           std::string& error) {
  options = HarnessOptions{};
  bool haveGame = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Everything after the bare -- belongs to the game, even words that look like harness options,
    // so parsing ends here.
    if (a == "--") {
      options.Arguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      if (options.Arguments.size() > 7) {
        error = "at most 7 program arguments";
        return false;
      }
      break;
    }
    // A new option has to be named here and also get a branch below: without the first it is
    // unknown, without the second its value is swallowed with no effect.
    const bool takesValue = a == "--game" || a == "--edition" || a == "--frames" || a == "--seed" ||
                            a == "--input" || a == "--snap" || a == "--audio-log" || a == "--now" ||
                            a == "--trace" || a == "--probe-transitions" || a == "--save-at";
    if (!takesValue) {
      error = "unknown option " + a;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    // The next word is taken as the value whatever it looks like: "--trace --seed" writes the
    // trace to a file called --seed.
    const std::string& v = args[++i];
    if (a == "--game") {
      options.GameDir = v;
      // An empty value counts as no folder, so it ends in the same error as a missing --game.
      haveGame = !v.empty();
    } else if (a == "--edition") {
      if (v != "newer" && v != "older") {
        error = "--edition is newer or older";
        return false;
      }
      options.Older = v == "older";
    } else if (a == "--frames") {
      int64_t n;
      if (!ParseWhole(v, n) || n < 0) {
        error = "--frames needs a count of 0 or more";
        return false;
      }
      options.Frames = n;
    } else if (a == "--seed") {
      uint32_t n;
      if (!ParseWhole(v, n)) {
        error = "--seed needs a number from 0 to 4294967295";
        return false;
      }
      options.Seed = n;
    } else if (a == "--input") {
      options.InputPath = v;
    } else if (a == "--snap" || a == "--save-at") {
      // The first = divides frame from file, so the file name may contain more of them:
      // "20=a=b.png" is frame 20 and file "a=b.png".
      const size_t eq = v.find('=');
      int64_t n;
      if (eq == std::string::npos || !ParseWhole(v.substr(0, eq), n) || n < 0 || eq + 1 >= v.size()) {
        error = a == "--snap" ? "--snap needs N=FILE.png" : "--save-at needs N=FILE";
        return false;
      }
      (a == "--snap" ? options.Snaps : options.SaveAts).emplace(n, v.substr(eq + 1));
    } else if (a == "--audio-log") {
      options.AudioLogPath = v;
    } else if (a == "--trace") {
      options.TracePath = v;
    } else if (a == "--probe-transitions") {
      options.ProbeTransitionsPath = v;
    } else if (a == "--now") {
      double dt;
      if (!ParseDateTime(v, dt)) {
        error = "--now needs YYYY-MM-DDTHH:MM:SS";
        return false;
      }
      options.Now = dt;
    }
  }
  if (!haveGame) {
    error = "--game DIR is required";
    return false;
  }
  return true;
}

int HarnessMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    PrintHarnessUsage(std::cout);
    return 0;
  }
  HarnessOptions options;
  std::string error;
  if (!ParseHarnessArguments(args, options, error)) {
    std::cerr << "golvin-harness: " << error << "\n";
    PrintHarnessUsage(std::cerr);
    return 2;
  }
  // With the error code passed in, a path that cannot be examined gives false instead of an
  // exception.
  std::error_code ec;
  if (!std::filesystem::is_directory(options.GameDir, ec)) {
    std::cerr << "golvin-harness: no game folder " << options.GameDir << "\n";
    return 2;
  }
  InputScript script;
  if (!options.InputPath.empty()) {
    std::string text;
    if (!ReadRegularFile(options.InputPath, text)) {
      std::cerr << "golvin-harness: cannot read " << options.InputPath << "\n";
      return 2;
    }
    if (!script.Parse(text, error)) {
      std::cerr << "golvin-harness: " << options.InputPath << ": " << error << "\n";
      return 2;
    }
  }

  auto platform = CreateHeadlessPlatform();
  if (options.Now) platform->VirtualClock().SetLocalDateTime(*options.Now);
  HeadlessDisplay& display = platform->RecordingDisplay();
  HeadlessInputDevices& input = platform->ScriptedInput();

  ProgramStart start;
  // Made absolute so that the path does not depend on the current directory during the run.
  start.ExePath = (std::filesystem::absolute(options.GameDir) / "GOLVIN").string();
  start.Arguments = options.Arguments;
  start.Seed = options.Seed;
  bool snapFailed = false;
  // Writes each picture asked for at this frame from the board last presented. A failed write is
  // only remembered, so the run and its other outputs continue and the exit status tells of it at
  // the end.
  const auto snap = [&](int64_t frame) {
    auto [first, last] = options.Snaps.equal_range(frame);
    for (auto it = first; it != last; ++it) {
      // A copy, so filling in the black picture below leaves the display's own board alone.
      std::vector<uint16_t> pixels = display.LastBoard();
      int w = display.LastWidth(), h = display.LastHeight();
      if (pixels.empty()) {  // nothing presented yet: black
        w = 320, h = 240;
        pixels.assign(static_cast<size_t>(w) * h, 0);
      }
      if (!WriteRgb565Png(it->second, pixels, w, h)) {
        std::cerr << "golvin-harness: cannot write " << it->second << "\n";
        snapFailed = true;
      }
    }
  };
  bool saveFailed = false;
  const auto saveAt = [&](int64_t frame) {
    auto [first, last] = options.SaveAts.equal_range(frame);
    for (auto it = first; it != last; ++it) {
      if (!WriteSaveSnapshot(it->second)) {
        std::cerr << "golvin-harness: cannot write " << it->second << "\n";
        saveFailed = true;
      }
    }
  };
  // The callbacks hold this by reference and so read the current frame whenever they log. It stays
  // 0 if the program stops before its first frame wait ends.
  int64_t lastFrame = 0;
  // Pictures and saves come before the input, so they show the state before the keys of this frame
  // act. With --frames 5, the picture of frame 5 is still written before the close request is
  // queued.
  start.OnFrameWaited = [&](int64_t frame) {
    lastFrame = frame;
    snap(frame);
    saveAt(frame);
    // The normal close path: a close request that the next message pump delivers.
    if (options.Frames && frame == *options.Frames) display.QueueClose();
    script.Apply(frame, input, display);
  };
  // Frame 0 is handled by hand before the program starts: its picture, a close for --frames 0, and
  // the input already held at the start.
  snap(0);
  if (options.Frames && *options.Frames == 0) display.QueueClose();
  script.Apply(0, input, display);

  std::ofstream audioLog, probeLog;
  if (!OpenLog(options.AudioLogPath, audioLog) || !OpenLog(options.ProbeTransitionsPath, probeLog)) return 2;
  if (audioLog.is_open()) SetAudioLog(&audioLog, [&] { return lastFrame; });
  if (probeLog.is_open()) {
    // Set only when a probe log was asked for. The probe writes through a reference to probeLog,
    // which therefore has to outlive the run.
    start.MakeScene = [&probeLog](uint8_t number) {
      constexpr uint8_t kTitleScene = 6;
      return number == kTitleScene ? TSceneSlot::Of(std::make_unique<TTransitionProbe>(probeLog)) : TSceneSlot{};
    };
  }
  std::ofstream traceFile;
  // Declared after traceFile, so it is destroyed before the stream it was given.
  std::unique_ptr<TScriptTraceWriter> trace;
  if (!OpenLog(options.TracePath, traceFile)) return 2;
  if (traceFile.is_open()) {
    trace = std::make_unique<TScriptTraceWriter>(traceFile, [&] { return lastFrame; });
    SetScriptTraceSink(trace.get());
    start.OnLoopPass = [&](uint8_t scene) { trace->ScenePass(scene); };
  }
  // The older edition runs with its own classes, as its program does.
  if (options.Older) RegisterClassicEdition();
  const int status = RunProgram(*platform, options.Older ? OlderEdition() : NewerEdition(), start);
  // The sinks refer to streams and a frame counter local to this function, so they are unhooked
  // once the run is over.
  SetAudioLog(nullptr, nullptr);
  SetScriptTraceSink(nullptr);
  // upper_bound starts after the last frame reached: with a last frame of 5 and pictures asked for
  // at 3, 5 and 8, only 8 is reported. Such a miss prints a message but does not change the exit
  // status.
  for (auto it = options.Snaps.upper_bound(lastFrame); it != options.Snaps.end(); ++it) {
    std::cerr << "golvin-harness: frame " << it->first << " was not reached; " << it->second
              << " not written\n";
  }
  // Frame 0 ends before the game state exists: never reached for a save.
  for (auto [first, last] = options.SaveAts.equal_range(0); first != last; ++first) {
    std::cerr << "golvin-harness: frame 0 was not reached; " << first->second << " not written\n";
  }
  for (auto it = options.SaveAts.upper_bound(lastFrame); it != options.SaveAts.end(); ++it) {
    std::cerr << "golvin-harness: frame " << it->first << " was not reached; " << it->second
              << " not written\n";
  }
  // A picture or save that could not be written outweighs the program's own status, even when the
  // run itself ended normally.
  if (snapFailed || saveFailed) return 2;
  return status;
}

}  // namespace golvin
