// golvin-audio as authors and outside checks run it: the trace's line format and the rendered
// wave's format and length.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <sstream>

#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

namespace fs = std::filesystem;

// The arguments go into the shell command as they stand, so callers quote their own paths. The
// name picks the temporary folder for the captured output. The check is an EXPECT because gtest's
// ASSERT macros cannot be used in a function that returns a value.
test::TToolRun Audio(const std::string& arguments, const std::string& name) {
  const fs::path tool = test::ToolPath("golvin-audio");
  EXPECT_TRUE(fs::exists(tool)) << "build golvin-audio first";
  return test::RunCommand("'" + tool.string() + "' " + arguments, test::FreshTempDir(name));
}

std::string Fixture(const std::string& name) {
  return "'" + (test::SourceDir() / "tests/fixtures/audio" / name).string() + "'";
}

// Builds the number from its highest byte down, so the bytes 44 AC 00 00 give 0xAC44, which is
// 44100. The cast keeps a byte above 7F from being sign-extended, and at() throws when the wave is
// too short.
uint32_t Le(const std::string& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}

TEST(AudioTool, TraceListsEveryMessageWithItsTimeFromPlay) {
  const test::TToolRun run = Audio("trace " + Fixture("tempo_map.mid") + " --seconds 3", "audio-trace");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // A line is the time in milliseconds, a space, and the message's bytes as pairs of uppercase hex
  // digits with single spaces between, such as 120 90 3C 64.
  const std::regex line(R"(^(\d+) ([0-9A-F]{2}(?: [0-9A-F]{2})*)$)");
  std::istringstream lines(run.Out);
  std::string text;
  long previous = 0;
  int noteOns = 0;
  bool sysExAt50 = false;
  while (std::getline(lines, text)) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, line)) << text;
    const long ms = std::stol(match[1]);
    EXPECT_GE(ms, previous) << text;
    EXPECT_LE(ms, 3000) << text;
    previous = ms;
    const std::string bytes = match[2];
    // In 90 3C 64 the first digit 9 means note-on and the text at offset 6 is the velocity. A
    // note-on with velocity 00 counts as a note-off in MIDI and is left out.
    if (bytes[0] == '9' && bytes.substr(6, 2) != "00") ++noteOns;
    if (ms == 50 && bytes.rfind("F0 ", 0) == 0) sysExAt50 = bytes.substr(bytes.size() - 2) == "F7";
  }
  EXPECT_TRUE(sysExAt50) << "the start stages send their system-exclusive message in full at 50 ms";
  EXPECT_GT(noteOns, 0);
}

TEST(AudioTool, RenderWritesSixteenBitStereoAtTheMixersRate) {
  const fs::path out = test::FreshTempDir("audio-render") / "out.wav";
  const test::TToolRun run =
      Audio("render " + Fixture("tone16m.wav") + " '" + out.string() + "' --seconds 1", "audio-render-log");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string wave = test::ReadFileBytes(out);
  ASSERT_GE(wave.size(), 44u);
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le(wave, 20, 2), 1u);      // PCM
  EXPECT_EQ(Le(wave, 22, 2), 2u);      // stereo
  EXPECT_EQ(Le(wave, 24, 4), 44100u);  // frames a second
  EXPECT_EQ(Le(wave, 34, 2), 16u);     // bits a sample
  EXPECT_EQ(wave.substr(36, 4), "data");
  // One second is 44100 frames of two 16-bit samples, 176400 bytes, and the 44 bytes of header
  // bring the file to 176444.
  EXPECT_EQ(Le(wave, 40, 4), 44100u * 4);
  EXPECT_EQ(wave.size(), 44u + 44100u * 4);
  bool sound = false;
  for (size_t i = 44; i + 1 < wave.size() && !sound; i += 2) sound = Le(wave, i, 2) != 0;
  EXPECT_TRUE(sound) << "the tone is heard";
}

TEST(AudioTool, RefusesWhatItCannotPlay) {
  // Exit code 2 goes with bad arguments, 1 with a file or length that cannot be handled. In the
  // last case 30000 seconds at 176400 bytes each make 5292000000 bytes, more than a wave file's
  // 32-bit size field can hold.
  const struct {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string says;  // part of the message, readable on a UTF-8 terminal
  } cases[] = {
      {"no arguments", "", 2, "usage:"},
      {"missing file", "trace '/nonexistent/x.mid'", 1, "ファイル /nonexistent/x.mid は開けません"},
      {"float wave", "render " + Fixture("float.wav") + " /dev/null --seconds 1", 1, "cannot be played"},
      // The players' ranges: volume and balance 0 to 100, tempo 1 to 10000 percent.
      {"volume 500", "trace " + Fixture("loop.mid") + " --volume 500", 2, "--volume takes 0 to 100, not 500"},
      {"balance 1000", "trace " + Fixture("loop.mid") + " --balance 1000", 2, "--balance takes 0 to 100, not 1000"},
      {"tempo 0", "render " + Fixture("tone16m.wav") + " /dev/null --tempo 0", 2, "--tempo takes 1 to 10000, not 0"},
      {"longer than a wave file holds", "render " + Fixture("tone16m.wav") + " /dev/null --seconds 30000", 1,
       "30000 seconds do not fit in a wave file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TToolRun run = Audio(c.arguments, "audio-refuse");
    EXPECT_EQ(run.ExitCode, c.exitCode);
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
  }
}

}  // namespace
}  // namespace golvin
