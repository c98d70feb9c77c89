#pragma once
// The video player behind the drawing object's movies: opens an AVI or MPEG file, hands out its
// video frames as RGB565 at their presentation times and its sound as 16-bit stereo at a chosen
// rate. Movie files come from the game folder, so every read goes through our own file handle (no
// protocol or nested file is ever opened from a name inside the file) and every size is bounded.
#include <cstdint>
#include <memory>
#include <string>

#include "media/direct_show_error.h"
#include "platform/display.h"
#include "platform/exceptions.h"

namespace golvin {

// Raises EDirectShowError for a negative code ("DirectShow Error\r(VFW_E_<name>)"); other codes pass.
void CheckDirectShow(int32_t code);

class TMoviePlayer {
 public:
  // Larger pictures or stranger sound are refused as unsupported streams.
  static constexpr int32_t MaxVideoSide = 4096;
  static constexpr int32_t MaxAudioChannels = 8;
  static constexpr int32_t MaxAudioRate = 384000;

  TMoviePlayer();
  ~TMoviePlayer();
  TMoviePlayer(const TMoviePlayer&) = delete;
  TMoviePlayer& operator=(const TMoviePlayer&) = delete;

  // Opens fileName and decodes its first video frame. Sound is converted to audioRate (> 0)
  // stereo. A file that cannot be opened, recognised or decoded raises EDirectShowError.
  void Open(const std::string& fileName, int32_t audioRate);
  void Close();
  bool IsOpen() const;

  bool HasVideo() const;
  bool HasAudio() const;

  // Shows the latest frame due at movie time timeUs (microseconds from the first frame); frames
  // overtaken are dropped undecoded into pixels. True when the shown frame changed.
  bool AdvanceVideo(int64_t timeUs);
  // The time the next frame is due; INT64_MAX when no further frame comes.
  int64_t NextVideoTimeUs() const;
  // Whether a frame has been shown yet, and its size.
  bool HasFrame() const;
  int32_t FrameWidth() const;
  int32_t FrameHeight() const;
  // RGB565 pixel of the shown frame (for tests and diagnostics); x, y inside the frame.
  uint16_t FramePixel(int32_t x, int32_t y) const;
  // Stretches the shown frame (nearest pixel) into dest of a RGB565 picture of width x height
  // pixels with pitch pixels from row to row, clipped to the picture.
  void DrawFrame(uint16_t* pixels, int32_t width, int32_t height, int32_t pitch,
                 const Rect& dest) const;

  // Writes up to frameCount stereo frames of sound following the last call and returns how many;
  // fewer only at the end of the sound. Sound before the first video frame is dropped and a late
  // start is padded with silence, so frame n plays at movie time n / audioRate.
  int32_t ReadAudio(int16_t* stereo, int32_t frameCount);
  int64_t AudioFramesRead() const;

  // The movie time at which the last frame's time and the last sound written by ReadAudio are
  // over; INT64_MAX while a stream still has more to read.
  int64_t EndTimeUs() const;
  bool Finished(int64_t timeUs) const;
  // True when decoding stopped on damaged data rather than at the end of the file.
  bool Failed() const;


 private:
  struct Stream;
  std::unique_ptr<Stream> video_;
  std::unique_ptr<Stream> audio_;
  int32_t audioRate_ = 0;
  int64_t originUs_ = 0;  // file time of the first video frame (or the first sound)
  int64_t framesRead_ = 0;
};

}  // namespace golvin
