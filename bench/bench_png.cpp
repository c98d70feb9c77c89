// Decoding 8-bit paletted PNG pictures of screen size: our reader against libpng in the same run.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "media/image_stream.h"
#include "media/png_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A picture like game art: runs of colours with some noise, written by libpng with its own choice
// of filters.
Bytes MakePicture(int width, int height) {
  // The generator starts from a fixed number, so each run encodes the same pictures and times from
  // different runs can be compared.
  std::vector<Bytes> rows(height, Bytes(width));
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y) {
    uint8_t value = 0;
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      // A new colour comes only when the top byte divides by 6, which 43 of its 256 values do, so
      // runs last about six pixels. The test takes the high bits because the low bits of a
      // generator modulo 2^32 repeat after short periods.
      if ((state >> 24) % 6 == 0) value = static_cast<uint8_t>(state >> 8);
      // In every third 16 x 8 block the colour also changes with the row, so neighbouring rows
      // differ there. At x = 32, y = 9 the sum is 1 + 2 = 3, the remainder 0, and the pixel
      // becomes value ^ 1.
      rows[y][x] = (y / 8 + x / 16) % 3 == 0 ? static_cast<uint8_t>(value ^ (y & 7)) : value;
    }
  }
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // The write callback appends to out through the pointer given here, so out must outlive the
  // writer. The flush callback has nothing to do, since the bytes are already in memory.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t length) {
        auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + length);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // libpng leaves paletted rows unfiltered unless told otherwise; with all filters allowed it
  // chooses one per row, and a reader has to undo them.
  png_set_filter(png, 0, PNG_ALL_FILTERS);
  std::vector<png_color> palette(256);
  // The casts wrap modulo 256: entry 100 becomes (100, 44, 188), from 100, 300 and 700.
  for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(i * 3), uint8_t(i * 7)};
  png_set_PLTE(png, info, palette.data(), 256);
  png_write_info(png, info);
  for (auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The first call builds both sizes, whichever is asked for. The benches call it ahead of their
// timed loops, so the encoding is not measured. Any width but 320 gives the large picture.
const Bytes& Picture(int width) {
  static const Bytes small = MakePicture(320, 240);
  static const Bytes large = MakePicture(640, 480);
  return width == 320 ? small : large;
}

void OurReader(benchmark::State& state) {
  const Bytes& png = Picture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    golvin::IndexedBitmap bitmap;
    golvin::ReadPngImage(bitmap, png.data(), png.size());
    benchmark::DoNotOptimize(bitmap.Pixels.data());
  }
}

// A read position in a PNG held in memory. The bytes are borrowed and must outlive the decoding.
struct Source {
  const Bytes* bytes;
  size_t pos;
};

// libpng into the same kind of result: rows top-down (indexes, or RGB) and the palette.
bool LibpngDecode(const Bytes& png) {
  png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  // libpng reports an error by jumping back to this point, where setjmp then returns non-zero; the
  // structs are freed and the caller gets false.
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_read_struct(&p, &info, nullptr);
    return false;
  }
  Source source{&png, 0};
  png_set_read_fn(p, &source, [](png_structp ps, png_bytep data, png_size_t length) {
    auto* s = static_cast<Source*>(png_get_io_ptr(ps));
    std::memcpy(data, s->bytes->data() + s->pos, length);
    s->pos += length;
  });
  png_read_info(p, info);
  // No conversions were requested, so this is the row size as stored: 320 bytes for a 320 pixel
  // wide 8-bit paletted picture, 960 for 8-bit RGB.
  const size_t rowBytes = png_get_rowbytes(p, info);
  const int height = static_cast<int>(png_get_image_height(p, info));
  std::vector<uint8_t> pixels(rowBytes * height);
  for (int y = 0; y < height; ++y) png_read_row(p, pixels.data() + rowBytes * y, nullptr);
  png_colorp palette;
  int count;
  png_get_PLTE(p, info, &palette, &count);
  // Reads the chunks after the pixel data up to the end of the PNG, which is possible only once
  // all rows have been read.
  png_read_end(p, nullptr);
  png_destroy_read_struct(&p, &info, nullptr);
  benchmark::DoNotOptimize(pixels.data());
  return true;
}

void Libpng(benchmark::State& state) {
  const Bytes& png = Picture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!LibpngDecode(png)) {
      state.SkipWithError("libpng failed");
      break;
    }
  }
}

// Every PNG picture of the sample game, read once per iteration.
const std::vector<Bytes>& SampleGamePictures() {
  // The files are loaded once, on the first call. A missing folder sets the error code instead of
  // throwing, which leaves the list empty, and both sample game benches then skip themselves.
  static const std::vector<Bytes> pictures = [] {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GOLVIN_SAMPLE_GAME, error)) {
      if (entry.path().extension() == ".png") names.push_back(entry.path().string());
    }
    // The order of a directory walk is unspecified; sorting gives both readers and all runs the
    // same sequence.
    std::sort(names.begin(), names.end());
    std::vector<Bytes> out;
    for (const std::string& name : names) out.push_back(golvin::ReadWholeFile(name));
    return out;
  }();
  return pictures;
}

// One iteration decodes the whole set, so the reported time is for all pictures together. The
// emptiness check also loads the files before timing starts.
void OurReaderSampleGame(benchmark::State& state) {
  if (SampleGamePictures().empty()) {
    state.SkipWithError("no sample game pictures");
    return;
  }
  for (auto _ : state) {
    for (const Bytes& png : SampleGamePictures()) {
      golvin::IndexedBitmap bitmap;
      golvin::ReadPngImage(bitmap, png.data(), png.size());
      benchmark::DoNotOptimize(bitmap.Pixels.data());
    }
  }
  state.counters["pictures"] = static_cast<double>(SampleGamePictures().size());
}

void LibpngSampleGame(benchmark::State& state) {
  if (SampleGamePictures().empty()) {
    state.SkipWithError("no sample game pictures");
    return;
  }
  for (auto _ : state) {
    for (const Bytes& png : SampleGamePictures()) {
      if (!LibpngDecode(png)) {
        state.SkipWithError("libpng failed");
        return;
      }
    }
  }
}

}  // namespace

// Each Arg becomes part of the benchmark's name, as in OurReader/320, and main looks the times up
// under exactly these names.
BENCHMARK(OurReader)->Arg(320)->Arg(640);
BENCHMARK(Libpng)->Arg(320)->Arg(640);
BENCHMARK(OurReaderSampleGame);
BENCHMARK(LibpngSampleGame);
// A bench that skipped with an error or was filtered out has no time recorded, and its pair prints
// no ratio.
int main(int argc, char** argv) {
  return golvin::bench::RunWithRatios(argc, argv,
                                      {{"OurReader/320", "Libpng/320", "PNG 320x240 / libpng"},
                                       {"OurReader/640", "Libpng/640", "PNG 640x480 / libpng"},
                                       {"OurReaderSampleGame", "LibpngSampleGame", "the sample game's PNGs / libpng"}});
}
