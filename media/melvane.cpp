/*
 * Plain functions over one shared audio facade, GameAudio, each logging its call and result.
 * InitAudio builds the facade from the services given to SetAudioServices, so those must be set
 * first; DoneAudio destroys it. The routines between them go through Call, which passes the facade
 * to a small lambda, turns its answer into an int32_t and writes the log line. Without a facade
 * they do nothing and return 0.
 */
#include "media/melvane.h"

#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

namespace golvin {

// Null until InitAudio succeeds and again after DoneAudio; Call tests it before running anything.
std::unique_ptr<AudioMelvane> GameAudio;

namespace {

AudioServices services;
// Borrowed, not owned: the stream must stay alive until SetAudioLog replaces it. Null turns the
// log off.
std::ostream* logOut = nullptr;
std::function<int64_t()> logFrame;

int32_t Truth(bool b) { return b ? -1 : 0; }

// A null pointer is logged as null without quotes, so it differs from a file really named null.
// Quotes and backslashes in the name are escaped.
std::string Quoted(const char* text) {
  if (text == nullptr) return "null";
  std::string out = "\"";
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '"' || *p == '\\') out += '\\';
    out += *p;
  }
  return out + "\"";
}

// Boolean results read true and false: the routines' own -1 and 0 mean nothing to a reader.
void Log(const char* routine, const std::string& arguments, int32_t result, bool boolean = true) {
  if (logOut == nullptr) return;
  *logOut << (logFrame ? logFrame() : 0) << ' ' << routine << '(' << arguments << ") = ";
  if (boolean) *logOut << (result ? "true" : "false");
  else *logOut << result;
  *logOut << '\n';
}

template <typename... T>
std::string Args(const T&... values) {
  // The separator is empty for the first value and a comma from then on: 500 and 20 give 500, 20.
  std::ostringstream out;
  const char* separator = "";
  ((out << separator << values, separator = ", "), ...);
  return out.str();
}

// Runs f on the facade when there is one; the result is logged. A routine whose f answers a bool
// returns the Boolean -1 or 0.
template <typename F>
int32_t Call(const char* routine, const std::string& arguments, F f) {
  // Decided at compile time from the type f returns: a bool becomes -1 or 0 and is logged as true
  // or false, while a number passes through and is logged as it is.
  constexpr bool boolean = std::is_same_v<decltype(f(*GameAudio)), bool>;
  int32_t result = 0;
  try {
    if (GameAudio) {
      if constexpr (boolean) result = Truth(f(*GameAudio));
      else result = f(*GameAudio);
    }
  } catch (...) {
    result = 0;  // the facade never raises; this keeps it so
  }
  Log(routine, arguments, result, boolean);
  return result;
}

}  // namespace

void SetAudioServices(const AudioServices& given) { services = given; }

// The frame function runs for each line logged, so whatever it captures must live as long as the
// log is on. An empty one logs frame 0.
void SetAudioLog(std::ostream* out, std::function<int64_t()> frameNumber) {
  logOut = out;
  logFrame = std::move(frameNumber);
}

int32_t InitAudio() {
  int32_t result = 0;
  // Only a call that builds the facade returns -1. With one already running the result is 0 and
  // that one stays; after a failed start GameAudio is still null, so a later call can try again.
  if (!GameAudio) {
    try {
      GameAudio = std::make_unique<AudioMelvane>(services);
      result = -1;
    } catch (...) {
      GameAudio.reset();
    }
  }
  Log("InitAudio", "", result);
  return result;
}

int32_t DoneAudio() {
  // Read before the reset, which leaves the pointer null either way. A second DoneAudio therefore
  // returns 0.
  const int32_t result = GameAudio ? -1 : 0;
  GameAudio.reset();
  Log("DoneAudio", "", result);
  return result;
}

int32_t InitMidi() {
  return Call("InitMidi", "", [](AudioMelvane& a) { return a.CreateMidi(); });
}
int32_t InitWave() {
  return Call("InitWave", "", [](AudioMelvane& a) { return a.CreateWave(); });
}
int32_t DoneWave() {
  return Call("DoneWave", "", [](AudioMelvane& a) { return a.FreeWave(); });
}
int32_t PlayMusic(const char* fileName) {
  // The null test comes first, so a null name yields false and never reaches the facade. The other
  // routines that take a file name do the same.
  return Call("PlayMusic", Quoted(fileName),
              [&](AudioMelvane& a) { return fileName != nullptr && a.PlayMusic(fileName); });
}
int32_t FadeInMusic(int32_t ms) {
  return Call("FadeInMusic", Args(ms), [&](AudioMelvane& a) { return a.FadeInMusic(ms); });
}
int32_t FadeOutMusic(int32_t ms) {
  return Call("FadeOutMusic", Args(ms), [&](AudioMelvane& a) { return a.FadeOutMusic(ms); });
}
int32_t SetMusicVolume(int32_t volume) {
  return Call("SetMusicVolume", Args(volume),
              [&](AudioMelvane& a) { return a.SetMusicVolume(volume); });
}
int32_t SetMusicTempo(int32_t tempo) {
  return Call("SetMusicTempo", Args(tempo),
              [&](AudioMelvane& a) { return a.SetMusicTempo(tempo); });
}
int32_t SetMusicBalance(int32_t balance) {
  return Call("SetMusicBalance", Args(balance),
              [&](AudioMelvane& a) { return a.SetMusicBalance(balance); });
}
int32_t StopMusic() {
  return Call("StopMusic", "", [](AudioMelvane& a) { return a.StopMusic(); });
}
int32_t IsMusicPlaying() {
  return Call("IsMusicPlaying", "", [](AudioMelvane& a) { return a.IsMusicPlaying(); });
}
int32_t HasMusicLooped() {
  return Call("HasMusicLooped", "", [](AudioMelvane& a) { return a.HasMusicLooped(); });
}
int32_t PlaySound(const char* fileName, int32_t volume, int32_t tempo, int32_t balance) {
  return Call("PlaySound", Args(Quoted(fileName), volume, tempo, balance), [&](AudioMelvane& a) {
    return fileName != nullptr && a.PlaySound(fileName, volume, tempo, balance);
  });
}
int32_t StopSounds() {
  return Call("StopSounds", "", [](AudioMelvane& a) { return a.StopSounds(); });
}
int32_t ReserveSound(const char* fileName) {
  return Call("ReserveSound", Quoted(fileName),
              [&](AudioMelvane& a) { return fileName != nullptr && a.ReserveSound(fileName); });
}
int32_t ReleaseSound(const char* fileName) {
  return Call("ReleaseSound", Quoted(fileName),
              [&](AudioMelvane& a) { return fileName != nullptr && a.ReleaseSound(fileName); });
}
int32_t GetMusicPosition() {
  // A result of 0 can also mean that there is no facade or that the call raised.
  return Call("GetMusicPosition", "", [](AudioMelvane& a) { return a.MusicPosition(); });
}

}  // namespace golvin
