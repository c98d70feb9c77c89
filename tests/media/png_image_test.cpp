/*
 * Checks the PNG reader and writer on files held in memory. Pictures written by libpng are decoded
 * by ReadPngImage and compared with libpng's own reading. Files joined chunk by chunk cover
 * damaged, truncated or odd input, with the expected pixels or error text spelled out. Decode and
 * DecodeError are the two ways into the reader: the first lets exceptions through, the second
 * turns them into strings to compare. A last test sends WritePngImage's output back through both
 * readers.
 */
#include <gtest/gtest.h>
#include <png.h>

#include "media/png_image.h"
#include "platform/exceptions.h"
#include "tests/media/picture_fixtures.h"

namespace golvin {
namespace {

using test::Bytes;

// Starts from a fresh bitmap on each call, so no pixels or palette of an earlier picture can hide
// a value the reader failed to set. Exceptions pass to the caller.
IndexedBitmap Decode(const Bytes& png) {
  IndexedBitmap bitmap;
  ReadPngImage(bitmap, png.data(), png.size());
  return bitmap;
}

// Handlers are tried in order, so the general Exception has to stay last or it could take the more
// specific errors. EReadError gives its bare name, because tests compare just the kind of that
// error and not its message. "no error" stands for a completed decode, which lets one table hold
// good and bad files.
std::string DecodeError(const Bytes& png) {
  try {
    Decode(png);
  } catch (const EInvalidGraphic& e) {
    return std::string("EInvalidGraphic: ") + e.what();
  } catch (const EReadError& e) {
    return "EReadError";
  } catch (const Exception& e) {
    return std::string("Exception: ") + e.what();
  }
  return "no error";
}

struct AcceptedCase {
  const char* name;
  test::LibpngOptions options;
};

class PngAccepted : public ::testing::TestWithParam<AcceptedCase> {};

// Both readers get the same bytes, so no expected pixels are written down: libpng's result is the
// expectation.
TEST_P(PngAccepted, DecodesAsLibpngDoes) {
  const Bytes png = test::MakePngWithLibpng(GetParam().options);
  EXPECT_TRUE(test::SameAsLibpng(Decode(png), test::ReadWithLibpng(png)));
}

// Bit depth stays 8 and interlacing off, which the accepted cases rely on. The seed follows from
// size, colour type and filter, so a case has the same noise on every run: a 37 x 21 palette
// picture with filter -1 gets 1147 + 147 + 3 - 3 = 1294. Buffer size, palette entries and
// ancillary chunks do not enter the seed.
test::LibpngOptions With(int colorType, int width, int height, int filter = -1,
                         size_t buffer = 0, int entries = 256, bool ancillary = false) {
  test::LibpngOptions o;
  o.ColorType = colorType;
  o.Width = width;
  o.Height = height;
  o.Filter = filter;
  o.ZlibBufferSize = buffer;
  o.PaletteEntries = entries;
  o.Ancillary = ancillary;
  o.Seed = static_cast<uint32_t>(width * 31 + height * 7 + colorType + filter * 3);
  return o;
}

// The names become part of the gtest test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngAccepted,
    ::testing::Values(
        AcceptedCase{"Palette", With(PNG_COLOR_TYPE_PALETTE, 37, 21)},
        AcceptedCase{"Rgb", With(PNG_COLOR_TYPE_RGB, 37, 21)},
        AcceptedCase{"PaletteNone", With(PNG_COLOR_TYPE_PALETTE, 29, 9, PNG_FILTER_NONE)},
        AcceptedCase{"PaletteSub", With(PNG_COLOR_TYPE_PALETTE, 29, 9, PNG_FILTER_SUB)},
        AcceptedCase{"PaletteUp", With(PNG_COLOR_TYPE_PALETTE, 29, 9, PNG_FILTER_UP)},
        AcceptedCase{"PaletteAverage", With(PNG_COLOR_TYPE_PALETTE, 29, 9, PNG_FILTER_AVG)},
        AcceptedCase{"PalettePaeth", With(PNG_COLOR_TYPE_PALETTE, 29, 9, PNG_FILTER_PAETH)},
        AcceptedCase{"RgbSub", With(PNG_COLOR_TYPE_RGB, 29, 9, PNG_FILTER_SUB)},
        AcceptedCase{"RgbUp", With(PNG_COLOR_TYPE_RGB, 29, 9, PNG_FILTER_UP)},
        AcceptedCase{"RgbAverage", With(PNG_COLOR_TYPE_RGB, 29, 9, PNG_FILTER_AVG)},
        AcceptedCase{"RgbPaeth", With(PNG_COLOR_TYPE_RGB, 29, 9, PNG_FILTER_PAETH)},
        AcceptedCase{"RgbAllFilters", With(PNG_COLOR_TYPE_RGB, 50, 30, PNG_ALL_FILTERS)},
        // 6-byte zlib buffers: rows end and begin in the middle of IDAT chunks.
        AcceptedCase{"PaletteManyIdat", With(PNG_COLOR_TYPE_PALETTE, 40, 20, -1, 6)},
        AcceptedCase{"RgbManyIdat", With(PNG_COLOR_TYPE_RGB, 40, 20, PNG_ALL_FILTERS, 6)},
        AcceptedCase{"ShortPalette", With(PNG_COLOR_TYPE_PALETTE, 16, 16, -1, 0, 5)},
        AcceptedCase{"Ancillary", With(PNG_COLOR_TYPE_PALETTE, 16, 16, -1, 0, 256, true)},
        AcceptedCase{"RgbAncillary", With(PNG_COLOR_TYPE_RGB, 16, 16, -1, 0, 256, true)},
        AcceptedCase{"OnePixel", With(PNG_COLOR_TYPE_PALETTE, 1, 1)},
        AcceptedCase{"Wide", With(PNG_COLOR_TYPE_RGB, 700, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngImage, TransparencyChunkChangesNothing) {
  auto options = With(PNG_COLOR_TYPE_PALETTE, 8, 8, -1, 0, 16, false);
  auto withTrns = options;
  withTrns.Ancillary = true;
  const IndexedBitmap plain = Decode(test::MakePngWithLibpng(options));
  const IndexedBitmap marked = Decode(test::MakePngWithLibpng(withTrns));
  EXPECT_EQ(plain.Pixels, marked.Pixels);
  EXPECT_EQ(plain.Palette, marked.Palette);
  // Equal palettes alone would also pass if both pictures carried the same non-zero flags, so one
  // entry is pinned to 0.
  EXPECT_EQ(marked.Palette[1].Flags, 0);
}

struct RefusedCase {
  const char* name;
  int colorType, bitDepth;
  bool interlaced;
};

// Each case departs from what PngAccepted covers, 8-bit palette or RGB without interlacing, in
// colour type, depth or interlacing.
class PngRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PngRefused, RaisesUnsupported) {
  test::LibpngOptions o;
  o.ColorType = GetParam().colorType;
  o.BitDepth = GetParam().bitDepth;
  o.Interlaced = GetParam().interlaced;
  // A 1-bit picture can index just two colours, so two entries fit every palette depth in the
  // list.
  o.PaletteEntries = 2;
  EXPECT_EQ(DecodeError(test::MakePngWithLibpng(o)), "EInvalidGraphic: Unsupported PNG Image");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PngRefused,
    ::testing::Values(RefusedCase{"Grey", PNG_COLOR_TYPE_GRAY, 8, false},
                      RefusedCase{"GreyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
                      RefusedCase{"Rgba", PNG_COLOR_TYPE_RGBA, 8, false},
                      RefusedCase{"Rgb16", PNG_COLOR_TYPE_RGB, 16, false},
                      RefusedCase{"Palette1", PNG_COLOR_TYPE_PALETTE, 1, false},
                      RefusedCase{"Palette2", PNG_COLOR_TYPE_PALETTE, 2, false},
                      RefusedCase{"Palette4", PNG_COLOR_TYPE_PALETTE, 4, false},
                      RefusedCase{"InterlacedPalette", PNG_COLOR_TYPE_PALETTE, 8, true},
                      RefusedCase{"InterlacedRgb", PNG_COLOR_TYPE_RGB, 8, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Hand-made files for what libpng would not write.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Entry i is (i, 2i, 3i), so entry 1 is (1, 2, 3) and a test can tell which entry it got. The
// casts wrap from i = 86 on for the third byte; the tests here use at most 9 entries.
Bytes Palette(int entries) {
  Bytes data;
  for (int i = 0; i < entries; ++i) data.insert(data.end(), {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)});
  return test::PngChunk("PLTE", data);
}

// Rows of a 4x2 palette picture, each with its filter byte.
Bytes RawRows(uint8_t filter0 = 0, uint8_t filter1 = 0) {
  return {filter0, 1, 2, 3, 4, filter1, 5, 6, 7, 8};
}

TEST(PngImage, HandMadeFiles) {
  const Bytes sig = test::PngSignature();
  const Bytes header = test::PngHeader(4, 2, 8, 3);
  const Bytes idat = test::PngChunk("IDAT", test::ZlibCompress(RawRows()));
  const Bytes iend = test::PngChunk("IEND", {});
  const std::string invalid = "EInvalidGraphic: Invalid PNG Image";
  Bytes longHeader = test::PngHeader(4, 2, 8, 3);
  // A chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC. Byte 3 is the
  // low byte of the length, and the extra data byte goes in at 8 + 13 = 21, right after the
  // original data, so length and data agree on 14.
  longHeader[3] = 14;
  longHeader.insert(longHeader.begin() + 8 + 13, 0);
  const Bytes compressed = test::ZlibCompress(RawRows());
  // Two of these five bytes are the zlib header; the other three are too few to hold the first
  // row's five bytes, so the cut falls inside that row.
  const Bytes firstHalf(compressed.begin(), compressed.begin() + 5);
  const Bytes secondHalf(compressed.begin() + 5, compressed.end());
  Bytes wrongSignature = sig;
  wrongSignature[1] = 'Q';
  // Both sides are the largest PNG allows. At 3 bytes a pixel the picture needs about 1.4e19
  // bytes, more than a signed 64-bit count holds.
  const Bytes huge = test::PngHeader(0x7FFFFFFF, 0x7FFFFFFF, 8, 2);
  const Bytes tooWide = test::PngHeader(0x80000000u, 1, 8, 3);

  // Content that breaks a rule expects the invalid-image text, data that runs out expects
  // EReadError. Several files leave out PLTE although their colour type is 3; NoEnd and
  // NoColumnsHugeHeight show that this alone does not raise the invalid-image error. 771 bytes are
  // 257 entries, one too many. TruncatedInChunk loses the 4 CRC bytes and the last 2 data bytes.
  struct Case {
    const char* name;
    Bytes file;
    std::string error;
  } cases[] = {
      {"Complete", Join({sig, header, Palette(3), idat, iend}), "no error"},
      {"WrongSignature", Join({wrongSignature, header, idat, iend}), invalid},
      {"HeaderLongerThan13", Join({sig, longHeader, idat, iend}), invalid},
      {"PaletteLongerThan768", Join({sig, header, test::PngChunk("PLTE", Bytes(771)), idat, iend}),
       invalid},
      {"EndNotEmpty", Join({sig, header, idat, test::PngChunk("IEND", {1})}), invalid},
      {"OtherChunkInsideARow",
       Join({sig, header, test::PngChunk("IDAT", firstHalf), test::PngChunk("tEXt", {'a', 0, 'b'}),
             test::PngChunk("IDAT", secondHalf), iend}),
       invalid},
      {"IdatBeforeHeader", Join({sig, idat, header, iend}), invalid},
      {"SecondHeader", Join({sig, header, test::PngHeader(400, 2, 8, 3), idat, iend}), invalid},
      {"HugeSize", Join({sig, huge, idat, iend}), invalid},
      {"WidthBeyond31Bits", Join({sig, tooWide, idat, iend}), invalid},
      // Rows of 600 MB for a picture without rows.
      {"HugeWidthNoRows", Join({sig, test::PngHeader(0x0C000000, 0, 8, 2), idat, iend}), invalid},
      // One filter byte a row and no pixels: nothing may be sized by the height alone.
      {"NoColumnsHugeHeight", Join({sig, test::PngHeader(0, 0x7FFFFFFF, 8, 3), idat, iend}), "no error"},
      {"TruncatedHeader", Join({sig, Bytes(header.begin(), header.begin() + 10)}), "EReadError"},
      {"TruncatedInChunk", Join({sig, header, Bytes(idat.begin(), idat.end() - 6)}), "EReadError"},
      {"NoEnd", Join({sig, header, idat}), "EReadError"},
      {"ShortSignature", Bytes(sig.begin(), sig.begin() + 5), "EReadError"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeError(c.file), c.error) << c.name;
}

TEST(PngImage, RowsContinueAcrossChunksAndStreamEndMayComeLate) {
  const Bytes compressed = test::ZlibCompress(RawRows());
  // Every split point, also one that leaves only the stream's end for a last IDAT.
  for (size_t split = 1; split < compressed.size(); ++split) {
    // The loop's bounds keep both IDATs non-empty. Palette(9) covers the pixel values up to 8.
    const Bytes file =
        Join({test::PngSignature(), test::PngHeader(4, 2, 8, 3), Palette(9),
              test::PngChunk("IDAT", Bytes(compressed.begin(), compressed.begin() + split)),
              test::PngChunk("IDAT", Bytes(compressed.begin() + split, compressed.end())),
              test::PngChunk("IEND", {})});
    const IndexedBitmap bitmap = Decode(file);
    EXPECT_EQ(bitmap.Pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8})) << split;
  }
}

// Streams that cannot be inflated in one go still give what reading row by row gives: the
// checksum is never looked at, rows beyond the header's height are dropped, and a chunk of another
// kind may sit between two IDATs where a row ends.
TEST(PngImage, OddStreamsDecodeAsRowByRow) {
  const Bytes rows = RawRows();
  Bytes badChecksum = test::ZlibCompress(rows);
  // A zlib stream ends with its 4-byte Adler-32 checksum, so changing the last byte leaves the
  // compressed rows intact.
  badChecksum.back() ^= 0x55;
  Bytes extraRow = rows;
  // The 9s occur nowhere in the expected pixels, so a third row that got through would show.
  extraRow.insert(extraRow.end(), {0, 9, 9, 9, 9});
  // Stored, not compressed: 2 bytes of zlib header, 5 of block header, then the rows as they are,
  // so the first row ends at byte 2 + 5 + 5 = 12.
  const Bytes stored = test::ZlibCompress(rows, 0);
  const Bytes firstRow(stored.begin(), stored.begin() + 12), rest(stored.begin() + 12, stored.end());
  const struct {
    const char* name;
    Bytes idats;
  } cases[] = {
      {"BadChecksum", test::PngChunk("IDAT", badChecksum)},
      {"MoreRowsThanTheHeader", test::PngChunk("IDAT", test::ZlibCompress(extraRow))},
      {"TextBetweenRows", Join({test::PngChunk("IDAT", firstRow), test::PngChunk("tEXt", {'a', 0, 'b'}),
                                test::PngChunk("IDAT", rest)})},
      {"EmptyIdatsAround", Join({test::PngChunk("IDAT", {}), test::PngChunk("IDAT", stored),
                                 test::PngChunk("IDAT", {})})},
  };
  for (const auto& c : cases) {
    const Bytes file = Join({test::PngSignature(), test::PngHeader(4, 2, 8, 3), Palette(9), c.idats,
                             test::PngChunk("IEND", {})});
    EXPECT_EQ(Decode(file).Pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8})) << c.name;
  }
}

TEST(PngImage, UnknownFilterLeavesRowAsItCame) {
  const Bytes file = Join({test::PngSignature(), test::PngHeader(4, 2, 8, 3), Palette(9),
                           test::PngChunk("IDAT", test::ZlibCompress(RawRows(7, 2))),
                           test::PngChunk("IEND", {})});
  // Filter 7 does not exist, so row 0 keeps 1, 2, 3, 4. Row 1 uses filter 2 (Up), which adds the
  // row above: 5 + 1, 6 + 2, 7 + 3, 8 + 4. The second row thus also proves that the untouched row
  // serves as its predecessor.
  EXPECT_EQ(Decode(file).Pixels, (Bytes{1, 2, 3, 4, 6, 8, 10, 12}));
}

TEST(PngImage, MissingRowsStayZeroAndShortPaletteIsBlack) {
  // Index 9 lies beyond the two palette entries, so the test also shows that such pixels are kept
  // as they are and not refused.
  const Bytes oneRow{0, 9, 9, 9, 9};
  const Bytes file = Join({test::PngSignature(), test::PngHeader(4, 2, 8, 3), Palette(2),
                           test::PngChunk("IDAT", test::ZlibCompress(oneRow)),
                           test::PngChunk("IEND", {})});
  const IndexedBitmap bitmap = Decode(file);
  EXPECT_EQ(bitmap.Pixels, (Bytes{9, 9, 9, 9, 0, 0, 0, 0}));
  EXPECT_EQ(bitmap.Palette[1], (PaletteEntry{1, 2, 3, 0}));
  EXPECT_EQ(bitmap.Palette[2], (PaletteEntry{}));
}

TEST(PngImage, WriterOutputReadsBackInLibpngAndOurs) {
  for (int bits : {8, 24}) {
    IndexedBitmap source;
    source.Width = 300;
    source.Height = 250;  // more than 64 KiB of rows: several IDAT chunks
    source.Bits = bits;
    // Set anew for each bit depth, so either picture can be reproduced without the other.
    uint32_t state = 99;
    // One byte a pixel for 8 bits, three for 24, with no padding between rows: 75,000 or 225,000
    // bytes.
    source.Pixels.resize(static_cast<size_t>(source.Width) * source.Height * (bits / 8));
    for (auto& p : source.Pixels) p = static_cast<uint8_t>(test::NextNoise(state));
    // The channels run differently, for example entry 10 is (10, 245, 5), so swapped channels
    // would show. Flags are 0 because the whole entry is compared after reading.
    for (int i = 0; i < 256; ++i) source.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    const Bytes png = WritePngImage(source);

    const IndexedBitmap ours = Decode(png);
    EXPECT_EQ(ours.Pixels, source.Pixels) << bits;
    EXPECT_EQ(ours.Bits, bits);
    if (bits == 8) {
      EXPECT_EQ(ours.Palette, source.Palette);
    }
    // Our reader agreeing with our writer would not reveal a mistake the two share; libpng's
    // reading does.
    EXPECT_TRUE(test::SameAsLibpng(ours, test::ReadWithLibpng(png))) << bits;
  }
}

}  // namespace
}  // namespace golvin
