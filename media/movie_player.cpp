#include "media/movie_player.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "media/movie_libraries.h"

#include "platform/regular_file.h"

namespace golvin {

namespace {

constexpr int kIoBufferSize = 32 * 1024;
// Consecutive packets or frames a decoder may refuse before the stream counts as damaged.
constexpr int kMaxDecodeErrors = 64;
// The containers movies come in; anything else is refused before a demuxer looks at it.
constexpr const char* kFormats = "avi,mpeg,mpegvideo,asf";

struct ErrorName {
  int32_t code;
  const char* name;
};
constexpr ErrorName kErrorNames[] = {
    {movie_error::NotFound, "NOT_FOUND"},
    {movie_error::UnknownFileType, "UNKNOWN_FILE_TYPE"},
    {movie_error::UnsupportedStream, "UNSUPPORTED_STREAM"},
    {movie_error::InvalidFileFormat, "INVALID_FILE_FORMAT"},
};

[[noreturn]] void Raise(int32_t code) {
  CheckDirectShow(code);
  throw EDirectShowError("DirectShow Error\r(Unspecified error)", code);
}

int ReadFile(void* opaque, uint8_t* buffer, int size) {
  size_t n = std::fread(buffer, 1, static_cast<size_t>(std::max(size, 0)), static_cast<FILE*>(opaque));
  return n == 0 ? AVERROR_EOF : static_cast<int>(n);
}

int64_t SeekFile(void* opaque, int64_t offset, int whence) {
  FILE* file = static_cast<FILE*>(opaque);
  if (whence & AVSEEK_SIZE) {
    off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return AVERROR(EIO);
    off_t size = ftello(file);
    fseeko(file, here, SEEK_SET);
    return size;
  }
  whence &= ~AVSEEK_FORCE;
  if (fseeko(file, static_cast<off_t>(offset), whence) != 0) return AVERROR(EIO);
  return ftello(file);
}

// A name inside a movie file never opens another file or a network stream.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

int64_t ToUs(int64_t ts, AVRational timeBase) {
  return Av().av_rescale_q(ts, timeBase, AVRational{1, 1000000});
}

// Mono sound plays at its full level on both sides (the library's default mix lowers it by 3 dB).
bool SetMonoToBothSides(SwrContext* resampler, const AVChannelLayout& layout) {
  if (layout.nb_channels != 1) return true;
  const double matrix[2] = {1.0, 1.0};
  return Av().swr_set_matrix(resampler, matrix, 1) >= 0;
}

void SetQuietLog() {
  static bool done = false;
  if (!done) {
    // Damaged movies are reported by our own error, not by library chatter on stderr.
    Av().av_log_set_level(AV_LOG_QUIET);
    done = true;
  }
}

}  // namespace

void CheckDirectShow(int32_t code) {
  if (code >= 0) return;
  for (const ErrorName& e : kErrorNames) {
    if (e.code == code) {
      throw EDirectShowError(std::string("DirectShow Error\r(VFW_E_") + e.name + ")", code);
    }
  }
  throw EDirectShowError("DirectShow Error\r(Unspecified error)", code);
}

// One demuxer and decoder for one stream of the file. Video and sound read the file through two
// of these, so neither has to queue the other's packets.
struct TMoviePlayer::Stream {
  FILE* file = nullptr;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  int index = -1;
  AVRational timeBase{1, 1};
  bool flushing = false;
  bool ended = false;
  bool failed = false;
  int errors = 0;

  // Video: the decoded frame waiting for its time, the shown frame as RGB565.
  AVFrame* next = nullptr;
  AVFrame* spare = nullptr;
  bool hasNext = false;
  int64_t nextTimeUs = 0;
  int64_t lastTs = AV_NOPTS_VALUE;
  int64_t lastTimeUs = 0;
  int64_t frameDurationUs = 40000;
  SwsContext* scaler = nullptr;
  std::vector<uint16_t> pixels;
  int32_t width = 0, height = 0;
  int32_t stride = 0;  // pixels from one row to the next

  // Sound: converted stereo samples not handed out yet, silence to insert, frames to drop.
  SwrContext* resampler = nullptr;
  int resamplerFormat = -1, resamplerRate = 0;
  AVChannelLayout resamplerLayout{};
  std::vector<int16_t> samples;
  size_t samplesPos = 0;  // in stereo frames
  bool started = false;
  int64_t silenceFrames = 0;
  int64_t dropFrames = 0;
  bool resamplerFlushed = false;

  ~Stream() {
    Av().sws_freeContext(scaler);
    Av().swr_free(&resampler);
    Av().av_channel_layout_uninit(&resamplerLayout);
    Av().av_frame_free(&next);
    Av().av_frame_free(&spare);
    Av().av_packet_free(&packet);
    Av().avcodec_free_context(&codec);
    Av().avformat_close_input(&format);
    if (io) {
      Av().av_freep(&io->buffer);
      Av().avio_context_free(&io);
    }
    if (file) std::fclose(file);
  }

  // Opens the file's container; the error code on failure, else 0.
  int32_t OpenContainer(const std::string& fileName) {
    file = OpenRegularFileStream(fileName);
    if (!file) {
      // Something that is there but no regular file (a folder, a FIFO, a device) is no movie.
      struct stat info;
      return ::stat(fileName.c_str(), &info) == 0 ? movie_error::UnknownFileType : movie_error::NotFound;
    }
    auto* buffer = static_cast<uint8_t*>(Av().av_malloc(kIoBufferSize));
    if (!buffer) throw EOutOfResources("Out of memory");
    io = Av().avio_alloc_context(buffer, kIoBufferSize, 0, file, ReadFile, nullptr, SeekFile);
    if (!io) {
      Av().av_free(buffer);
      throw EOutOfResources("Out of memory");
    }
    format = Av().avformat_alloc_context();
    if (!format) throw EOutOfResources("Out of memory");
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->format_whitelist = Av().av_strdup(kFormats);
    format->io_open = RefuseNestedOpen;
    // Probing by content alone: the name plays no part, so it can name no protocol either.
    if (Av().avformat_open_input(&format, "", nullptr, nullptr) < 0) {
      format = nullptr;  // freed by the failed open
      return movie_error::UnknownFileType;
    }
    if (Av().avformat_find_stream_info(format, nullptr) < 0) return movie_error::InvalidFileFormat;
    return 0;
  }

  // Opens the decoder of stream number streamIndex; false when it has none we can use.
  bool OpenDecoder(int streamIndex) {
    if (streamIndex < 0 || streamIndex >= static_cast<int>(format->nb_streams)) return false;
    AVStream* stream = format->streams[streamIndex];
    const AVCodecParameters* par = stream->codecpar;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO &&
        (par->width <= 0 || par->height <= 0 || par->width > MaxVideoSide ||
         par->height > MaxVideoSide)) {
      return false;
    }
    if (par->codec_type == AVMEDIA_TYPE_AUDIO &&
        (par->ch_layout.nb_channels <= 0 || par->ch_layout.nb_channels > MaxAudioChannels ||
         par->sample_rate <= 0 || par->sample_rate > MaxAudioRate)) {
      return false;
    }
    const AVCodec* decoder = Av().avcodec_find_decoder(par->codec_id);
    if (!decoder) return false;
    codec = Av().avcodec_alloc_context3(decoder);
    if (!codec) throw EOutOfResources("Out of memory");
    if (Av().avcodec_parameters_to_context(codec, par) < 0) return false;
    codec->thread_count = 1;  // the same frames on every machine
    codec->max_pixels = static_cast<int64_t>(MaxVideoSide) * MaxVideoSide;
    codec->pkt_timebase = stream->time_base;
    if (Av().avcodec_open2(codec, decoder, nullptr) < 0) return false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      format->streams[i]->discard = static_cast<int>(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    index = streamIndex;
    timeBase = stream->time_base;
    packet = Av().av_packet_alloc();
    next = Av().av_frame_alloc();
    spare = Av().av_frame_alloc();
    if (!packet || !next || !spare) throw EOutOfResources("Out of memory");
    return true;
  }

  // False once the decoder refused too much in a row.
  bool NoteError() {
    if (++errors <= kMaxDecodeErrors) return true;
    failed = true;
    ended = true;
    return false;
  }

  // Decodes the next frame of the stream into frame; false at the end or when damaged data
  // stopped the stream.
  bool Decode(AVFrame* frame) {
    while (!ended) {
      int r = Av().avcodec_receive_frame(codec, frame);
      if (r == 0) {
        errors = 0;
        return true;
      }
      if (r == AVERROR_EOF || (r == AVERROR(EAGAIN) && flushing)) break;
      if (r != AVERROR(EAGAIN)) {
        if (!NoteError()) return false;
        continue;
      }
      r = Av().av_read_frame(format, packet);
      if (r < 0) {
        if (r != AVERROR_EOF) failed = true;
        Av().avcodec_send_packet(codec, nullptr);
        flushing = true;
        continue;
      }
      if (packet->stream_index == index) {
        r = Av().avcodec_send_packet(codec, packet);
        if (r < 0 && r != AVERROR(EAGAIN) && !NoteError()) {
          Av().av_packet_unref(packet);
          return false;
        }
      }
      Av().av_packet_unref(packet);
    }
    ended = true;
    return false;
  }
};

TMoviePlayer::TMoviePlayer() = default;
TMoviePlayer::~TMoviePlayer() = default;

bool TMoviePlayer::IsOpen() const { return video_ || audio_; }
bool TMoviePlayer::HasVideo() const { return video_ != nullptr; }
bool TMoviePlayer::HasAudio() const { return audio_ != nullptr; }

void TMoviePlayer::Close() {
  video_.reset();
  audio_.reset();
  originUs_ = 0;
  framesRead_ = 0;
}

void TMoviePlayer::Open(const std::string& fileName, int32_t audioRate) {
  Close();
  // Without the decoding libraries no stream of any file can be played.
  if (LoadMovieLibraries() == nullptr) Raise(movie_error::UnsupportedStream);
  SetQuietLog();
  audioRate_ = std::clamp(audioRate, 1, MaxAudioRate);

  // The first look finds the streams; the video keeps this demuxer.
  auto probe = std::make_unique<Stream>();
  CheckDirectShow(probe->OpenContainer(fileName));
  int videoIndex = Av().av_find_best_stream(probe->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  int audioIndex = Av().av_find_best_stream(probe->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);

  if (videoIndex >= 0 && probe->OpenDecoder(videoIndex)) {
    Stream& v = *probe;
    AVStream* stream = v.format->streams[videoIndex];
    AVRational rate = stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0
                          ? stream->avg_frame_rate
                          : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) {
      v.frameDurationUs = std::clamp<int64_t>(Av().av_rescale(1000000, rate.den, rate.num), 1000, 10000000);
    }
    // A video stream that yields no frame plays as no video.
    if (v.Decode(v.next)) {
      int64_t ts = v.next->best_effort_timestamp;
      if (ts == AV_NOPTS_VALUE) ts = 0;
      v.lastTs = ts;
      originUs_ = ToUs(ts, v.timeBase);
      v.hasNext = true;
      v.nextTimeUs = 0;
      v.lastTimeUs = 0;
      video_ = std::move(probe);
    }
  }
  if (audioIndex >= 0) {
    auto a = std::make_unique<Stream>();
    if (a->OpenContainer(fileName) == 0 && a->OpenDecoder(audioIndex)) audio_ = std::move(a);
  }
  if (!video_ && !audio_) {
    Raise(videoIndex >= 0 ? movie_error::InvalidFileFormat : movie_error::UnsupportedStream);
  }
}

bool TMoviePlayer::AdvanceVideo(int64_t timeUs) {
  if (!video_) return false;
  Stream& v = *video_;
  bool changed = false;
  while (v.hasNext && v.nextTimeUs <= timeUs) {
    std::swap(v.next, v.spare);  // spare now holds the frame due
    changed = true;
    v.hasNext = v.Decode(v.next);
    if (v.hasNext) {
      int64_t ts = v.next->best_effort_timestamp;
      int64_t t = ts == AV_NOPTS_VALUE ? v.lastTimeUs + v.frameDurationUs : ToUs(ts, v.timeBase) - originUs_;
      // Times only move forward, whatever the file claims.
      v.nextTimeUs = std::max(t, v.lastTimeUs);
      v.lastTimeUs = v.nextTimeUs;
    }
  }
  if (!changed) return false;
  const AVFrame* f = v.spare;
  if (f->width <= 0 || f->height <= 0 || f->width > MaxVideoSide || f->height > MaxVideoSide) {
    return false;
  }
  v.scaler = Av().sws_getCachedContext(v.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                  f->width, f->height, AV_PIX_FMT_RGB565, SWS_BILINEAR, nullptr,
                                  nullptr, nullptr);
  if (!v.scaler) return false;
  // The scaler writes whole vector blocks: a row whose width is not a multiple of the block runs a
  // few pixels past its end, so rows are padded to 32 pixels and the last one gets a padded tail.
  constexpr int32_t kRowAlign = 32;
  v.stride = (f->width + kRowAlign - 1) / kRowAlign * kRowAlign;
  v.pixels.resize(static_cast<size_t>(v.stride) * (f->height + 1));
  uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(v.pixels.data()), nullptr, nullptr, nullptr};
  int dstStride[4] = {v.stride * 2, 0, 0, 0};
  Av().sws_scale(v.scaler, f->data, f->linesize, 0, f->height, dst, dstStride);
  v.width = f->width;
  v.height = f->height;
  return true;
}

int64_t TMoviePlayer::NextVideoTimeUs() const {
  return video_ && video_->hasNext ? video_->nextTimeUs : INT64_MAX;
}

bool TMoviePlayer::HasFrame() const { return video_ && video_->width > 0; }
int32_t TMoviePlayer::FrameWidth() const { return video_ ? video_->width : 0; }
int32_t TMoviePlayer::FrameHeight() const { return video_ ? video_->height : 0; }

uint16_t TMoviePlayer::FramePixel(int32_t x, int32_t y) const {
  if (!HasFrame() || x < 0 || y < 0 || x >= video_->width || y >= video_->height) return 0;
  return video_->pixels[static_cast<size_t>(y) * video_->stride + x];
}

void TMoviePlayer::DrawFrame(uint16_t* pixels, int32_t width, int32_t height, int32_t pitch,
                             const Rect& dest) const {
  if (!HasFrame() || !pixels) return;
  const int64_t dw = dest.Width(), dh = dest.Height();
  if (dw <= 0 || dh <= 0) return;
  const int32_t x0 = std::max(dest.Left, 0), x1 = std::min(dest.Right, width);
  const int32_t y0 = std::max(dest.Top, 0), y1 = std::min(dest.Bottom, height);
  if (x0 >= x1 || y0 >= y1) return;
  const Stream& v = *video_;
  std::vector<int32_t> columns(static_cast<size_t>(x1 - x0));
  for (int32_t x = x0; x < x1; ++x) {
    columns[x - x0] = static_cast<int32_t>((x - dest.Left) * static_cast<int64_t>(v.width) / dw);
  }
  const int32_t n = x1 - x0;
  int64_t previousSy = -1;
  const uint16_t* previousRow = nullptr;
  for (int32_t y = y0; y < y1; ++y) {
    const int64_t sy = (y - dest.Top) * static_cast<int64_t>(v.height) / dh;
    uint16_t* row = pixels + static_cast<int64_t>(y) * pitch + x0;
    if (sy == previousSy) {  // an enlarged row repeats the one above
      std::memcpy(row, previousRow, static_cast<size_t>(n) * 2);
      continue;
    }
    const uint16_t* src = v.pixels.data() + sy * v.stride;
    const int32_t* col = columns.data();
    for (int32_t i = 0; i < n; ++i) row[i] = src[col[i]];
    previousSy = sy;
    previousRow = row;
  }
}

int32_t TMoviePlayer::ReadAudio(int16_t* stereo, int32_t frameCount) {
  if (!audio_ || frameCount <= 0) return 0;
  Stream& a = *audio_;
  int32_t written = 0;
  AVFrame* frame = a.spare;
  while (written < frameCount) {
    if (a.silenceFrames > 0) {
      int32_t n = static_cast<int32_t>(std::min<int64_t>(a.silenceFrames, frameCount - written));
      std::memset(stereo + written * 2, 0, static_cast<size_t>(n) * 4);
      a.silenceFrames -= n;
      written += n;
      continue;
    }
    size_t available = a.samples.size() / 2 - a.samplesPos;
    if (available > 0) {
      int32_t n = static_cast<int32_t>(std::min<size_t>(available, static_cast<size_t>(frameCount - written)));
      std::memcpy(stereo + written * 2, a.samples.data() + a.samplesPos * 2, static_cast<size_t>(n) * 4);
      a.samplesPos += static_cast<size_t>(n);
      written += n;
      continue;
    }
    a.samples.clear();
    a.samplesPos = 0;

    // Refill from the next decoded frame, or from the resampler's tail at the end.
    bool got = a.Decode(frame);
    if (!got && (a.resamplerFlushed || !a.resampler)) break;
    if (got) {
      AVChannelLayout layout{};
      if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame->ch_layout.nb_channels <= 0) {
        Av().av_channel_layout_default(&layout, frame->ch_layout.nb_channels);
      } else {
        Av().av_channel_layout_copy(&layout, &frame->ch_layout);
      }
      if (layout.nb_channels <= 0 || layout.nb_channels > MaxAudioChannels || frame->sample_rate <= 0 ||
          frame->sample_rate > MaxAudioRate || frame->nb_samples <= 0) {
        Av().av_channel_layout_uninit(&layout);
        continue;
      }
      // A stream whose sound format changes gets a new converter, never a misread buffer.
      if (!a.resampler || a.resamplerFormat != frame->format || a.resamplerRate != frame->sample_rate ||
          Av().av_channel_layout_compare(&a.resamplerLayout, &layout) != 0) {
        Av().swr_free(&a.resampler);
        AVChannelLayout stereoLayout = AV_CHANNEL_LAYOUT_STEREO;
        if (Av().swr_alloc_set_opts2(&a.resampler, &stereoLayout, AV_SAMPLE_FMT_S16, audioRate_, &layout,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                nullptr) < 0 ||
            !SetMonoToBothSides(a.resampler, layout) || Av().swr_init(a.resampler) < 0) {
          Av().swr_free(&a.resampler);
          Av().av_channel_layout_uninit(&layout);
          continue;
        }
        a.resamplerFormat = frame->format;
        a.resamplerRate = frame->sample_rate;
        Av().av_channel_layout_uninit(&a.resamplerLayout);
        Av().av_channel_layout_copy(&a.resamplerLayout, &layout);
      }
      Av().av_channel_layout_uninit(&layout);
      if (!a.started) {
        a.started = true;
        int64_t ts = frame->best_effort_timestamp;
        if (!video_ && ts != AV_NOPTS_VALUE) originUs_ = ToUs(ts, a.timeBase);
        int64_t startUs = ts == AV_NOPTS_VALUE ? 0 : ToUs(ts, a.timeBase) - originUs_;
        int64_t offset = Av().av_rescale(startUs, audioRate_, 1000000);
        if (offset > 0) a.silenceFrames = offset;
        if (offset < 0) a.dropFrames = -offset;
      }
    }
    int capacity = got ? Av().swr_get_out_samples(a.resampler, frame->nb_samples)
                       : Av().swr_get_out_samples(a.resampler, 0);
    if (capacity < 0) capacity = 0;
    a.samples.resize(static_cast<size_t>(capacity) * 2);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(a.samples.data())};
    int n = got ? Av().swr_convert(a.resampler, out, capacity, const_cast<const uint8_t**>(frame->extended_data),
                              frame->nb_samples)
                : Av().swr_convert(a.resampler, out, capacity, nullptr, 0);
    if (!got) a.resamplerFlushed = true;
    a.samples.resize(static_cast<size_t>(std::max(n, 0)) * 2);
    if (a.dropFrames > 0) {
      size_t drop = static_cast<size_t>(std::min<int64_t>(a.dropFrames, static_cast<int64_t>(a.samples.size() / 2)));
      a.samplesPos = drop;
      a.dropFrames -= static_cast<int64_t>(drop);
    }
  }
  framesRead_ += written;
  return written;
}

int64_t TMoviePlayer::AudioFramesRead() const { return framesRead_; }

int64_t TMoviePlayer::EndTimeUs() const {
  int64_t end = 0;
  if (video_) {
    if (video_->hasNext) return INT64_MAX;
    end = video_->lastTimeUs + video_->frameDurationUs;
  }
  if (audio_) {
    const Stream& a = *audio_;
    bool drained = a.ended && (a.resamplerFlushed || !a.resampler) && a.silenceFrames == 0 &&
                   a.samplesPos >= a.samples.size() / 2;
    if (!drained) return INT64_MAX;
    end = std::max(end, Av().av_rescale(framesRead_, 1000000, audioRate_));
  }
  return end;
}

bool TMoviePlayer::Finished(int64_t timeUs) const { return timeUs >= EndTimeUs(); }

bool TMoviePlayer::Failed() const {
  return (video_ && video_->failed) || (audio_ && audio_->failed);
}

}  // namespace golvin
