// Plays arbitrary bytes as a movie file: opening either raises the player's error or yields a
// movie whose frames, drawing and sound stay inside their buffers.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "media/movie_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/golvin_fuzz_movie_" + std::to_string(getpid());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  golvin::TMoviePlayer player;
  try {
    player.Open(path, 22050);
  } catch (const golvin::EDirectShowError&) {
    return 0;
  }
  std::vector<uint16_t> board(320 * 240);
  std::vector<int16_t> sound(512 * 2);
  // Bounded: at most 20 s of movie time in 50 ms steps.
  for (int64_t t = 0; t <= 20000000 && !player.Finished(t); t += 50000) {
    if (player.AdvanceVideo(t)) player.DrawFrame(board.data(), 320, 240, 320, {-7, 3, 250, 300});
    player.ReadAudio(sound.data(), 512);
  }
  return 0;
}
