#include "media/png_image.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "data/string_table.h"
#include "media/image_stream.h"
#include "platform/exceptions.h"

namespace golvin {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

constexpr uint32_t ChunkType(const char (&name)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(name[3]));
}
constexpr uint32_t kIHDR = ChunkType("IHDR");
constexpr uint32_t kPLTE = ChunkType("PLTE");
constexpr uint32_t kIDAT = ChunkType("IDAT");
constexpr uint32_t kIEND = ChunkType("IEND");

inline int Abs(int v) { return v < 0 ? -v : v; }

// Undoes one row's filter for pictures of Bpp bytes a pixel. row and prior hold count bytes (without
// the filter byte, a whole number of pixels); bytes left of the row start count as 0, which is what
// the left and upper-left values start with. Those are carried in registers from pixel to pixel:
// read back from the row just written, each byte would wait for its own store.
template <size_t Bpp>
void UnfilterRow(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t count) {
  uint8_t left[Bpp] = {}, corner[Bpp] = {};
  switch (filter) {
    case 0:
      break;
    case 1:
      for (size_t i = 0; i < count; i += Bpp) {
        for (size_t k = 0; k < Bpp; ++k) left[k] = row[i + k] = static_cast<uint8_t>(row[i + k] + left[k]);
      }
      break;
    case 2:
      for (size_t i = 0; i < count; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      break;
    case 3:
      for (size_t i = 0; i < count; i += Bpp) {
        for (size_t k = 0; k < Bpp; ++k) {
          left[k] = row[i + k] = static_cast<uint8_t>(row[i + k] + ((left[k] + prior[i + k]) >> 1));
        }
      }
      break;
    case 4:
      for (size_t i = 0; i < count; i += Bpp) {
        for (size_t k = 0; k < Bpp; ++k) {
          // Without branches: the choice follows the picture's content and would mispredict often.
          // Ties go to the left byte, then the upper one, as the format wants.
          const int a = left[k], b = prior[i + k], c = corner[k];
          const int pa = Abs(b - c), pb = Abs(a - c), pc = Abs(a + b - 2 * c);
          const int upperOrCorner = pb <= pc ? b : c;
          const int predictor = pa <= std::min(pb, pc) ? a : upperOrCorner;
          left[k] = row[i + k] = static_cast<uint8_t>(row[i + k] + predictor);
          corner[k] = static_cast<uint8_t>(b);
        }
      }
      break;
    default:  // an unknown filter leaves the row as it came
      break;
  }
}

// Pixels are 1 byte (palette) or 3 (RGB).
void Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t count, size_t bpp) {
  if (bpp == 1) {
    UnfilterRow<1>(filter, row, prior, count);
  } else {
    UnfilterRow<3>(filter, row, prior, count);
  }
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One whole-buffer inflater per thread, made on first use.
libdeflate_decompressor* Decompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
      libdeflate_alloc_decompressor());
  return decompressor.get();
}

uint32_t BigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

class PngReader {
 public:
  PngReader(IndexedBitmap& bitmap, const uint8_t* data, size_t size)
      : bitmap_(bitmap), in_(data, size) {}
  ~PngReader() {
    if (zlibStarted_) inflateEnd(&z_);
  }

  void Run() {
    if (std::memcmp(in_.Take(8), kSignature, 8) != 0) throw EInvalidGraphic(Text(TextId::InvalidPng));
    if (inflateInit(&z_) != Z_OK) throw Exception(Text(TextId::ZlibError));
    zlibStarted_ = true;
    for (;;) {
      const uint32_t length = in_.U32BE();
      const uint32_t type = in_.U32BE();
      if (type == kIHDR) {
        ReadHeader(length);
      } else if (type == kPLTE) {
        ReadPalette(length);
      } else if (type == kIDAT) {
        // Rows need the header's buffers; the first chunk must be IHDR.
        if (!haveHeader_) throw EInvalidGraphic(Text(TextId::InvalidPng));
        const uint8_t* data = in_.Take(length);
        const bool first = !triedWhole_;
        triedWhole_ = true;
        if (!(first && DecodeWhole(data, length))) DecodeRows(data, length);
      } else if (type == kIEND) {
        if (length != 0) throw EInvalidGraphic(Text(TextId::InvalidPng));
        in_.Skip(4);
        return;
      } else {
        in_.Skip(length);
      }
      in_.Skip(4);  // the CRC, not checked
    }
  }

 private:
  void ReadHeader(uint32_t length) {
    if (length > 13) throw EInvalidGraphic(Text(TextId::InvalidPng));
    // A second header could change the row size under the buffers already made.
    if (haveHeader_) throw EInvalidGraphic(Text(TextId::InvalidPng));
    uint8_t header[13] = {};
    std::memcpy(header, in_.Take(length), length);
    ImageStream fields(header, sizeof header);
    const uint32_t width = fields.U32BE();
    const uint32_t height = fields.U32BE();
    const uint8_t bitDepth = fields.U8();
    const uint8_t colorType = fields.U8();
    fields.Skip(2);  // compression and filter methods: there is only one of each
    const uint8_t interlace = fields.U8();
    int32_t bits;
    if (colorType == 2) {
      if (bitDepth != 8) throw EInvalidGraphic(Text(TextId::UnsupportedPng));
      bits = 24;
    } else if (colorType == 3) {
      if (bitDepth != 8) throw EInvalidGraphic(Text(TextId::UnsupportedPng));
      bits = 8;
    } else {
      throw EInvalidGraphic(Text(TextId::UnsupportedPng));
    }
    if (interlace != 0) throw EInvalidGraphic(Text(TextId::UnsupportedPng));
    bpp_ = static_cast<size_t>(bits / 8);
    // The row buffers count too, also for a picture without rows.
    if (!PictureSizeFits(width, std::max<uint32_t>(height, 1), bpp_, in_.Size())) {
      throw EInvalidGraphic(Text(TextId::InvalidPng));
    }
    ResizeBitmap(bitmap_, static_cast<int32_t>(width), static_cast<int32_t>(height), bits);
    rowBytes_ = static_cast<size_t>(width) * bpp_ + 1;
    current_.assign(rowBytes_, 0);
    previous_.assign(rowBytes_, 0);
    haveHeader_ = true;
  }

  void ReadPalette(uint32_t length) {
    if (length > 768) throw EInvalidGraphic(Text(TextId::InvalidPng));
    uint8_t palette[768] = {};
    std::memcpy(palette, in_.Take(length), length);
    for (int i = 0; i < 256; ++i) {
      bitmap_.Palette[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], 0};
    }
  }

  void Inflate(uint8_t* out, size_t& filled) {
    z_.next_out = out + filled;
    z_.avail_out = static_cast<uInt>(rowBytes_ - filled);
    inflate(&z_, Z_NO_FLUSH);  // errors show as a row that never fills
    filled = rowBytes_ - z_.avail_out;
  }

  // Decodes rows from the current one on. A row may continue in the following IDAT chunks; when a
  // chunk is used up at a row's start, the next IDAT goes on with that row.
  void DecodeRows(const uint8_t* data, uint32_t length) {
    z_.next_in = const_cast<Bytef*>(data);
    z_.avail_in = length;
    while (nextRow_ < bitmap_.Height) {
      if (z_.avail_in == 0) return;
      size_t filled = 0;
      Inflate(current_.data(), filled);
      while (filled < rowBytes_) {
        in_.Skip(4);
        const uint32_t nextLength = in_.U32BE();
        if (in_.U32BE() != kIDAT) throw EInvalidGraphic(Text(TextId::InvalidPng));
        z_.next_in = const_cast<Bytef*>(in_.Take(nextLength));
        z_.avail_in = nextLength;
        Inflate(current_.data(), filled);
      }
      Unfilter(current_[0], current_.data() + 1, previous_.data() + 1, rowBytes_ - 1, bpp_);
      if (rowBytes_ > 1) std::memcpy(bitmap_.ScanLine(nextRow_), current_.data() + 1, rowBytes_ - 1);
      std::swap(current_, previous_);
      ++nextRow_;
    }
  }

  // The common case in one go: the image data of this IDAT chunk and the IDAT chunks straight after
  // it inflated in one call into one buffer, then unfiltered row after row. Anything else (a
  // damaged, short or overlong stream, other chunks between the IDATs, a bad checksum) returns
  // false before anything is changed, and the row-by-row decoder handles the file as before.
  bool DecodeWhole(const uint8_t* data, uint32_t length) {
    if (bitmap_.Height <= 0 || nextRow_ != 0) return false;
    // After each chunk's data: its CRC, then the next chunk's length and type.
    const uint8_t* p = in_.Here();
    size_t left = in_.Left();
    size_t compressedSize = length;
    while (left >= 12 && BigEndian32(p + 8) == kIDAT && BigEndian32(p + 4) <= left - 12) {
      const uint32_t next = BigEndian32(p + 4);
      compressedSize += next;
      p += 12 + next;
      left -= 12 + next;
    }
    const size_t rows = static_cast<size_t>(bitmap_.Height);
    // Deflate packs at most 258 bytes into 2 bits: more rows than that cannot all be there (and a
    // picture without columns would otherwise ask for one byte per row of a huge height).
    if (rows * rowBytes_ > compressedSize * 1040 + 1024) return false;
    // Scratch kept from one picture to the next: fresh buffers of this size would cost page faults
    // worth a good part of the decode.
    thread_local std::vector<uint8_t> joined, out;
    const uint8_t* compressed = data;
    if (compressedSize > length) {
      joined.resize(compressedSize);
      std::memcpy(joined.data(), data, length);
      size_t at = length;
      for (const uint8_t* q = in_.Here(); at < compressedSize;) {
        const uint32_t next = BigEndian32(q + 4);
        std::memcpy(joined.data() + at, q + 12, next);
        at += next;
        q += 12 + next;
      }
      compressed = joined.data();
    }
    out.resize(rows * rowBytes_);
    const bool inflated = Inflated(compressed, compressedSize, out);
    // A very large picture gives its memory back.
    constexpr size_t kKept = size_t{8} << 20;
    if (joined.capacity() > kKept) std::vector<uint8_t>().swap(joined);
    if (!inflated) {
      if (out.capacity() > kKept) std::vector<uint8_t>().swap(out);
      return false;
    }
    const uint8_t* prior = previous_.data();  // zero for the first row
    for (size_t y = 0; y < rows; ++y) {
      uint8_t* row = out.data() + y * rowBytes_;
      Unfilter(row[0], row + 1, prior + 1, rowBytes_ - 1, bpp_);
      if (rowBytes_ > 1) std::memcpy(bitmap_.ScanLine(static_cast<int32_t>(y)), row + 1, rowBytes_ - 1);
      prior = row;
    }
    nextRow_ = bitmap_.Height;
    if (out.capacity() > kKept) std::vector<uint8_t>().swap(out);
    return true;
  }

  // Exactly out.size() bytes from one complete zlib stream with a good checksum, or false.
  static bool Inflated(const uint8_t* compressed, size_t size, std::vector<uint8_t>& out) {
    libdeflate_decompressor* d = Decompressor();
    return d != nullptr && libdeflate_zlib_decompress(d, compressed, size, out.data(), out.size(), nullptr) ==
                               LIBDEFLATE_SUCCESS;
  }

  IndexedBitmap& bitmap_;
  ImageStream in_;
  z_stream z_{};
  bool zlibStarted_ = false;
  bool haveHeader_ = false;
  bool triedWhole_ = false;
  size_t bpp_ = 1;
  size_t rowBytes_ = 0;
  std::vector<uint8_t> current_, previous_;
  int32_t nextRow_ = 0;
};

void AppendBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void WriteChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data,
                size_t length) {
  AppendBigEndian32(out, static_cast<uint32_t>(length));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  if (length > 0) out.insert(out.end(), data, data + length);
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + length));
  AppendBigEndian32(out, static_cast<uint32_t>(crc));
}

struct DeflateGuard {
  z_stream* stream;
  ~DeflateGuard() { deflateEnd(stream); }
};

}  // namespace

void ReadPngImage(IndexedBitmap& bitmap, const uint8_t* data, size_t size) {
  PngReader reader(bitmap, data, size);
  reader.Run();
}

void ReadPngFile(IndexedBitmap& bitmap, const std::string& fileName) {
  std::vector<uint8_t> bytes = ReadWholeFile(fileName);
  ReadPngImage(bitmap, bytes.data(), bytes.size());
}

std::vector<uint8_t> WritePngImage(const IndexedBitmap& bitmap) {
  const bool paletted = bitmap.Bits == 8;
  if (bitmap.Bits != 8 && bitmap.Bits != 24) throw EInvalidGraphic(Text(TextId::InvalidImageFormat));
  const size_t bpp = paletted ? 1 : 3;
  const int32_t width = std::max(bitmap.Width, 0);
  const int32_t height = std::max(bitmap.Height, 0);

  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) throw Exception(Text(TextId::ZlibError));
  DeflateGuard guard{&z};

  std::vector<uint8_t> out(kSignature, kSignature + 8);
  std::vector<uint8_t> header;
  AppendBigEndian32(header, static_cast<uint32_t>(width));
  AppendBigEndian32(header, static_cast<uint32_t>(height));
  // Bit depth 8, the colour type, then compression, filter and interlace methods 0.
  header.insert(header.end(), {8, static_cast<uint8_t>(paletted ? 3 : 2), 0, 0, 0});
  WriteChunk(out, "IHDR", header.data(), header.size());
  if (paletted) {
    uint8_t palette[768];
    for (int i = 0; i < 256; ++i) {
      palette[3 * i] = bitmap.Palette[i].Red;
      palette[3 * i + 1] = bitmap.Palette[i].Green;
      palette[3 * i + 2] = bitmap.Palette[i].Blue;
    }
    WriteChunk(out, "PLTE", palette, sizeof palette);
  }

  // Full 64 KiB buffers become IDAT chunks as they fill; the rest is a last, shorter one.
  std::vector<uint8_t> buffer(65536);
  std::vector<uint8_t> row(static_cast<size_t>(width) * bpp + 1, 0);
  z.next_out = buffer.data();
  z.avail_out = static_cast<uInt>(buffer.size());
  auto run = [&](int flush) {
    for (;;) {
      const int result = deflate(&z, flush);
      if (result < 0 && result != Z_BUF_ERROR) throw Exception(Text(TextId::ZlibError));
      if (z.avail_out == 0) {
        WriteChunk(out, "IDAT", buffer.data(), buffer.size());
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        continue;
      }
      if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0) return;
    }
  };
  for (int32_t y = 0; y < height; ++y) {
    row[0] = 0;
    if (width > 0) std::memcpy(row.data() + 1, bitmap.ScanLine(y), row.size() - 1);
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    run(Z_NO_FLUSH);
  }
  z.next_in = nullptr;
  z.avail_in = 0;
  run(Z_FINISH);
  WriteChunk(out, "IDAT", buffer.data(), buffer.size() - z.avail_out);
  WriteChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace golvin
