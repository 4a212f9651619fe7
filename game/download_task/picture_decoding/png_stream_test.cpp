// The PNG decoder's start (stream set-up, chunk walk and header checks), its row reader over IDAT
// data split across chunks, damaged and truncated data, the row count with the stream's reset and
// the end of the stream, on the real pool, input reader and unfilter; and whole pictures through
// the image operation and its writers. The compressed data are zlib
// streams of stored blocks, so every byte of a row is known.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_inflate_stream.h"
#include "game_records/download_task/dl_png_decoder.h"
#include "game_records/download_task/dl_png_row_info.h"
#include "game_records/download_task/globals.h"
#include "game_records/eboot/globals.h"
#include "host/core/game_hooks.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;
namespace im = game::imports;

using Bytes = std::vector<u8>;

// Guest addresses for the file image and the row destination. They are 0x10000 bytes apart, so a
// test file has to stay shorter than that or the rows would overwrite it.
constexpr u32 FILE_AT = 0x08C00000, DEST = 0x08C10000;
constexpr u32 STREAM = DL_PNG_DECODER + DL_PNG_DECODER_STREAM;
// The upper limit, 0x10000 bytes above the pool's start, for checking that the inflate state was
// taken from the pool.
constexpr u32 POOL_END = JPEG_POOL_MEMORY + 0x10000;
constexpr u32 FAKE_ZFREE = 0x08D00000;
// -1 as it reads in the unsigned result register.
constexpr u32 FAILED = 0xFFFFFFFF;

// Most significant byte first, the order PNG uses for lengths and sizes and zlib for its closing
// checksum. The stored-block lengths below run the other way.
void put_be32(Bytes& b, u32 v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<u8>(v >> shift));
}

// A zlib stream of stored blocks holding `plain`, cut into blocks of `block` bytes.
Bytes zlib_stored(const Bytes& plain, size_t block = 0xFFFF) {
  // The two-byte zlib header: deflate with a 32 KiB window. Read as one big-endian number it must
  // divide by 31, and 0x7801 = 30721 = 31 * 991.
  Bytes z = {0x78, 0x01};
  size_t at = 0;
  // The test comes at the end so that empty input still produces one final block of length 0.
  // `block` must be 1 to 0xFFFF: the length field has 16 bits, and 0 would never advance through
  // non-empty data.
  do {
    const size_t n = std::min(block, plain.size() - at);
    const bool last = at + n == plain.size();
    // Bit 0 marks the final block and the next two bits, 0, say "stored". A stored block's length
    // starts on a byte boundary, so with whole bytes throughout the block header takes exactly
    // this one byte.
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<u8>(n));
    z.push_back(static_cast<u8>(n >> 8));
    // The length is repeated as its complement, which an inflater checks: n = 8 gives 08 00 F7 FF.
    z.push_back(static_cast<u8>(~n));
    z.push_back(static_cast<u8>(~n >> 8));
    z.insert(z.end(), plain.begin() + static_cast<long>(at), plain.begin() + static_cast<long>(at + n));
    at += n;
  } while (at < plain.size());
  // Adler-32 over the plain bytes, with `a` starting at 1. A single byte 0 leaves a = 1 and b = 1,
  // so the trailer is 00 01 00 01.
  u32 a = 1, b = 0;
  for (const u8 c : plain) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put_be32(z, (b << 16) | a);
  return z;
}

// A PNG file: an 8-byte signature (not examined by the decoder) and chunks with dummy CRCs.
struct Png {
  Bytes bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // Appends one chunk: length, type, data and CRC, 12 bytes more than the data. The length counts
  // the data alone. Returning the object lets a test chain the chunks in file order.
  Png& chunk(const char* type, const Bytes& data) {
    put_be32(bytes, static_cast<u32>(data.size()));
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    put_be32(bytes, 0xC0C0C0C0);
    return *this;
  }
  // The IHDR data are 13 bytes, the last three being compression, filter and interlace method 0.
  // The whole chunk is therefore 25 bytes, the figure the address checks below count with.
  Png& header(u32 width, u32 height, u8 depth, u8 colour) {
    Bytes d;
    put_be32(d, width);
    put_be32(d, height);
    d.insert(d.end(), {depth, colour, 0, 0, 0});
    return chunk("IHDR", d);
  }
  Png& end() { return chunk("IEND", {}); }
};

class PngStreamTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    // The tests compare inflate_stream_count() with exact numbers, so host streams are dropped
    // before and after each test.
    inflate_stream_reset();
    const std::pair<u32, const char*> codes[] = {{DL_PNG_CHUNK_IHDR, "IHDR"}, {DL_PNG_CHUNK_IDAT, "IDAT"},
                                                 {DL_PNG_CHUNK_IEND, "IEND"}, {DL_PNG_CHUNK_TRNS, "tRNS"},
                                                 {DL_PNG_CHUNK_PLTE, "PLTE"}, {DL_ZLIB_VERSION, "1.2.3"}};
    for (const auto& [at, text] : codes) {
      // The loop runs to strlen inclusive, so the closing zero is stored with each text.
      for (u32 i = 0; i <= std::strlen(text); ++i) psp_store_u8(at + i, static_cast<u8>(text[i]));
    }
    // A fresh pool makes the first allocation land at JPEG_POOL_MEMORY, which a test below relies
    // on.
    call(dt::dl_pool_init::address);
  }
  void TearDown() override {
    inflate_stream_reset();
    GuestTest::TearDown();
  }
  // The image operation's part before the decoder: the file in place and its size in the record.
  u32 begin(const Png& png) {
    for (u32 i = 0; i < png.bytes.size(); ++i) psp_store_u8(FILE_AT + i, png.bytes[i]);
    size = static_cast<u32>(png.bytes.size());
    // Only these two words of the record are set. The rest is left alone, so a test can plant
    // stream fields beforehand, and one that needs a clean record for a second picture must zero
    // it first.
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_INPUT_LEFT, size);
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_INPUT_SIZE, size);
    reg(R_A0) = FILE_AT;
    call(dt::dl_png_begin::address);
    return reg(R_V0);
  }
  // Nothing is returned here: a failed row shows only in the record's error byte, so callers look
  // at error() afterwards.
  void read_row(u32 dest) {
    reg(R_A0) = dest;
    call(dt::dl_png_read_row::address);
  }
  Bytes guest(u32 at, u32 n) {
    Bytes out(n);
    for (u32 i = 0; i < n; ++i) out[i] = static_cast<u8>(psp_load_u8(at + i));
    return out;
  }
  u32 word(u32 offset) { return psp_load_u32(DL_PNG_DECODER + offset); }
  u32 byte(u32 offset) { return psp_load_u8(DL_PNG_DECODER + offset); }
  u32 stream(u32 offset) { return psp_load_u32(STREAM + offset); }
  // The error is a signed byte: a stored 0xFD reads as -3.
  s32 error() { return static_cast<s8>(psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_ERROR)); }
  u32 size = 0;
};

TEST_F(PngStreamTest, BeginAcceptsAndRefusesHeaders) {
  struct Case {
    const char* name;
    u32 width, height;
    u8 depth, colour;
    u32 result, pixel_depth, row_bytes, tex_width, tex_height;
  };
  // A refused picture may still have its pixel depth and row bytes filled in: RGBA 4 wide gives 32
  // bits and 16 bytes. Its texture size stays 0. In the accepted rows the texture size is the next
  // power of two, at least 32 (100 becomes 128, 20 becomes 32), while 0 stays 0.
  const Case cases[] = {
      {"8-bit palette 16x16", 16, 16, 8, 3, 0, 8, 16, 32, 32},
      {"RGB 100 wide", 100, 20, 8, 2, 0, 24, 300, 128, 32},  // (24 * 100 + 7) >> 3
      {"4-bit palette", 5, 1, 4, 3, 0, 4, 3, 32, 32},        // (4 * 5 + 7) >> 3
      {"width 256", 256, 256, 8, 3, 0, 8, 256, 256, 256},
      {"width 257", 257, 10, 8, 3, FAILED, 8, 257, 0, 0},
      {"height 257", 10, 257, 8, 3, FAILED, 8, 10, 0, 0},
      {"RGBA", 4, 4, 8, 6, FAILED, 32, 16, 0, 0},
      {"grey", 4, 4, 8, 0, FAILED, 8, 4, 0, 0},
      {"16-bit RGB", 4, 4, 16, 2, FAILED, 48, 24, 0, 0},
      {"4-bit RGB", 4, 4, 4, 2, FAILED, 12, 6, 0, 0},  // pixel depth 12
      {"colour type 10 (& 7 = 2)", 4, 4, 8, 10, FAILED, 0, 0, 0, 0},
      {"width 0", 0, 0, 8, 3, 0, 8, 0, 0, 0},
      {"width 0x10010", 0x10010, 4, 8, 3, FAILED, 8, 0x10010, 0, 0},  // every byte of the word counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture. Without clearing the record, the zeros expected of a refused
    // picture could be hidden by the values of the case before.
    for (u32 i = 0; i < DL_PNG_DECODER_SIZE; ++i) psp_store_u8(DL_PNG_DECODER + i, 0);
    call(dt::dl_pool_init::address);
    Png png;
    // The three zero bytes in IDAT are no zlib stream. That does no harm here, because begin stops
    // in front of the image data without inflating it.
    png.header(c.width, c.height, c.depth, c.colour).chunk("PLTE", Bytes(9, 7)).chunk("IDAT", Bytes(3, 0)).end();
    EXPECT_EQ(begin(png), c.result);
    EXPECT_EQ(byte(DL_PNG_DECODER_PIXEL_DEPTH), c.pixel_depth);
    EXPECT_EQ(word(DL_PNG_DECODER_ROW_BYTES), c.row_bytes);
    EXPECT_EQ(word(DL_PNG_DECODER_TEX_WIDTH), c.tex_width);
    EXPECT_EQ(word(DL_PNG_DECODER_TEX_HEIGHT), c.tex_height);
    EXPECT_EQ(word(DL_PNG_DECODER_WIDTH), c.width);
    EXPECT_EQ(word(DL_PNG_DECODER_HEIGHT), c.height);
  }
}

TEST_F(PngStreamTest, BeginStartsTheStreamAndStopsAtTheImageData) {
  Png png;
  png.header(16, 16, 8, 3).chunk("gAMA", Bytes(4, 9)).chunk("PLTE", Bytes(30, 5)).chunk("tRNS", {0, 128});
  // The 8 bytes are the length and type of the IDAT chunk about to be added, so this is the offset
  // of its first data byte.
  const u32 data_at = static_cast<u32>(png.bytes.size()) + 8;
  png.chunk("IDAT", Bytes(21, 1)).end();
  // Non-zero marks, so that the zeros expected later show that the stream's start cleared these
  // fields.
  psp_store_u32(STREAM + DL_INFLATE_STREAM_TOTAL_IN, 0x55);
  psp_store_u32(STREAM + DL_INFLATE_STREAM_TOTAL_OUT, 0x66);
  psp_store_u32(STREAM + DL_INFLATE_STREAM_MSG, 0x77);
  ASSERT_EQ(begin(png), 0u);
  EXPECT_EQ(word(DL_PNG_DECODER_IDAT_LEFT), 21u);
  // What remains is 21 data bytes, the 4-byte CRC and the 12-byte IEND chunk, 37 in all.
  EXPECT_EQ(word(DL_PNG_DECODER_INPUT_LEFT), size - data_at) << "the input stands at the first IDAT byte";
  EXPECT_EQ(word(DL_PNG_DECODER_INPUT_BASE), FILE_AT);
  EXPECT_EQ(psp_load_u16(DL_PNG_DECODER + DL_PNG_DECODER_PALETTE_COUNT), 10u);  // 30 / 3
  EXPECT_EQ(word(DL_PNG_DECODER_PALETTE), FILE_AT + 8 + 25 + 16 + 8);             // after IHDR, gAMA and its header
  EXPECT_EQ(byte(DL_PNG_DECODER_HAS_TRNS), 1u);
  // 42 is the whole PLTE chunk, 30 + 12 bytes. Palette and transparency table are addresses inside
  // the file, not copies, so the file must stay in place until the palette has been written out.
  EXPECT_EQ(word(DL_PNG_DECODER_TRNS_TABLE), FILE_AT + 8 + 25 + 16 + 42 + 8);
  EXPECT_EQ(psp_load_u16(DL_PNG_DECODER + DL_PNG_DECODER_TRNS_COUNT), 2u);
  EXPECT_EQ(byte(DL_PNG_DECODER_CHANNELS), 1u);
  // The stream: the pool's allocation pair, a state block from the pool, the host's inflater.
  EXPECT_EQ(stream(DL_INFLATE_STREAM_ZALLOC), dt::dl_zalloc::address);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_ZFREE), dt::dl_zfree::address);
  // The opaque word is the decoder record itself, and it is what the allocation callbacks receive
  // as their first argument.
  EXPECT_EQ(stream(DL_INFLATE_STREAM_OPAQUE), DL_PNG_DECODER);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_TOTAL_IN), 0u);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_TOTAL_OUT), 0u);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_MSG), 0u);
  const u32 zbuf = word(DL_PNG_DECODER_ZBUF);
  EXPECT_EQ(zbuf, JPEG_POOL_MEMORY) << "the first block of the fresh pool";
  EXPECT_EQ(word(DL_PNG_DECODER_ZBUF_SIZE), 8448u);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_NEXT_OUT), zbuf);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_AVAIL_OUT), 8448u);
  // The state block lies behind the 8,448-byte buffer, so the two cannot overlap.
  EXPECT_GE(stream(DL_INFLATE_STREAM_STATE), zbuf + 8448);
  EXPECT_LT(stream(DL_INFLATE_STREAM_STATE), POOL_END);
  EXPECT_EQ(inflate_stream_count(), 1u);
}

TEST_F(PngStreamTest, BeginKeysAndChunkEnds) {
  {
    SCOPED_TRACE("tRNS of an RGB picture: the low bytes of the three samples");
    Png png;
    // Each sample of the key is 16 bits wide, high byte first: 01 02 is red, and only the 02 is
    // kept for 8-bit pixels.
    png.header(4, 4, 8, 2).chunk("tRNS", {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}).chunk("IDAT", {0}).end();
    ASSERT_EQ(begin(png), 0u);
    EXPECT_EQ(byte(DL_PNG_DECODER_KEY_RED), 0x02u);
    EXPECT_EQ(byte(DL_PNG_DECODER_KEY_GREEN), 0x04u);
    EXPECT_EQ(byte(DL_PNG_DECODER_KEY_BLUE), 0x06u);
    EXPECT_EQ(byte(DL_PNG_DECODER_HAS_TRNS), 1u);
    // An RGB picture has one key colour and no table of alphas, so the count stays 0 although the
    // transparency flag is set.
    EXPECT_EQ(psp_load_u16(DL_PNG_DECODER + DL_PNG_DECODER_TRNS_COUNT), 0u);
  }
  {
    SCOPED_TRACE("IEND before any IDAT");
    for (u32 i = 0; i < DL_PNG_DECODER_SIZE; ++i) psp_store_u8(DL_PNG_DECODER + i, 0);
    call(dt::dl_pool_init::address);
    Png png;
    // The walk ends at IEND, so the IDAT behind it is not reached. A result of 0 therefore does
    // not promise image data; IDAT_LEFT tells the difference.
    png.header(4, 4, 8, 3).end().chunk("IDAT", {1, 2, 3});
    EXPECT_EQ(begin(png), 0u);
    EXPECT_EQ(word(DL_PNG_DECODER_IDAT_LEFT), 0u);
    EXPECT_EQ(error(), 0);
  }
  {
    SCOPED_TRACE("a file that ends before any IDAT or IEND");
    for (u32 i = 0; i < DL_PNG_DECODER_SIZE; ++i) psp_store_u8(DL_PNG_DECODER + i, 0);
    call(dt::dl_pool_init::address);
    Png png;
    png.header(4, 4, 8, 3);
    EXPECT_EQ(begin(png), FAILED);
    EXPECT_EQ(error(), -3);
  }
}

TEST_F(PngStreamTest, BeginKeepsAnAllocationPairAlreadyGiven) {
  constexpr u32 FAKE_ZALLOC = 0x08D00100, STATE = 0x08D10000;
  // The pair has to be in the record before begin runs, since begin fills in the pool's own
  // functions when none are given.
  psp_store_u32(STREAM + DL_INFLATE_STREAM_ZALLOC, FAKE_ZALLOC);
  psp_store_u32(STREAM + DL_INFLATE_STREAM_ZFREE, FAKE_ZFREE);
  u32 opaque = 0, count = 0, bytes = 0;
  fake_fn(FAKE_ZALLOC, [&] {
    opaque = reg(R_A0);
    count = reg(R_A1);
    bytes = reg(R_A2);
    reg(R_V0) = STATE;
  });
  Png png;
  png.header(4, 4, 8, 3).chunk("IDAT", {0}).end();
  ASSERT_EQ(begin(png), 0u);
  // Exactly one call, for one item: the state is requested through the callback, and the address
  // it returns is stored as it is.
  EXPECT_EQ(calls(FAKE_ZALLOC), 1u);
  EXPECT_EQ(opaque, DL_PNG_DECODER) << "the record's opaque word goes to the callback";
  EXPECT_EQ(count, 1u);
  EXPECT_NE(bytes, 0u);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_STATE), STATE);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_ZFREE), FAKE_ZFREE);
}

TEST_F(PngStreamTest, BeginFailsWhenTheStreamDoesNotStart) {
  {
    SCOPED_TRACE("an unknown version");
    // Changing the first character turns the version text into "2.2.3", which the stream set-up
    // refuses before it allocates a state.
    psp_store_u8(DL_ZLIB_VERSION, '2');
    Png png;
    png.header(4, 4, 8, 3).chunk("IDAT", {0}).end();
    EXPECT_EQ(begin(png), FAILED);
    EXPECT_EQ(inflate_stream_count(), 0u);
    EXPECT_EQ(stream(DL_INFLATE_STREAM_STATE), 0u);
    EXPECT_EQ(word(DL_PNG_DECODER_INPUT_LEFT), size) << "no chunk was read";
    // Put back so that the next block fails for lack of memory and not because of the version
    // again.
    psp_store_u8(DL_ZLIB_VERSION, '1');
  }
  {
    SCOPED_TRACE("no memory for the state");
    constexpr u32 EMPTY_ZALLOC = 0x08D00200;
    psp_store_u32(STREAM + DL_INFLATE_STREAM_ZALLOC, EMPTY_ZALLOC);
    fake_fn(EMPTY_ZALLOC, [this] { reg(R_V0) = 0; });
    Png png;
    png.header(4, 4, 8, 3).chunk("IDAT", {0}).end();
    EXPECT_EQ(begin(png), FAILED);
    EXPECT_EQ(calls(EMPTY_ZALLOC), 1u);
    EXPECT_EQ(inflate_stream_count(), 0u);
    EXPECT_EQ(word(DL_PNG_DECODER_INPUT_LEFT), size);
  }
}

// A 2 x 3 RGB picture of filter types None, Sub and Up, its data split over two IDAT chunks with
// an empty IDAT and an ancillary chunk between them.
TEST_F(PngStreamTest, RowsComeOutUnfilteredAcrossSplitImageData) {
  const Bytes filtered = {0, 10, 20, 30, 40, 50, 60,   // None
                          1, 1, 2, 3, 4, 5, 6,         // Sub: + the pixel to the left
                          2, 100, 100, 100, 250, 0, 1};  // Up: + the row above
  // The 21 filtered bytes become blocks of 8, 8 and 5. The cut after 5 bytes of the stream falls
  // inside the first block header, between the length and its complement, so the inflater has to
  // carry a half-read header over to the next chunk.
  const Bytes z = zlib_stored(filtered, 8);
  Png png;
  png.header(2, 3, 8, 2)
      .chunk("IDAT", Bytes(z.begin(), z.begin() + 5))
      .chunk("IDAT", {})
      .chunk("tEXt", Bytes(6, 'x'))
      .chunk("IDAT", Bytes(z.begin() + 5, z.end()))
      .end();
  ASSERT_EQ(begin(png), 0u);
  // Up adds to the finished row above, not to its filtered bytes: 250 + 5 = 255, where the
  // filtered 4 would have given 254.
  const Bytes expected[] = {{10, 20, 30, 40, 50, 60},
                            {1, 2, 3, 5, 7, 9},            // 4 + 1, 5 + 2, 6 + 3
                            {101, 102, 103, 255, 7, 10}};  // 250 + 5, 0 + 7, 1 + 9
  for (u32 row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    // A guard byte just behind the 6 bytes of the row.
    psp_store_u8(DEST + 0x100 * row + 6, 0xEE);
    read_row(DEST + 0x100 * row);
    EXPECT_EQ(error(), 0);
    EXPECT_EQ(guest(DEST + 0x100 * row, 6), expected[row]);
    EXPECT_EQ(psp_load_u8(DEST + 0x100 * row + 6), 0xEEu) << "one row, no more";
    EXPECT_EQ(word(DL_PNG_DECODER_ROW_NUMBER), row + 1);
    // Before the last row the total must still be running, which shows that the zeros checked
    // after the loop come from the reset.
    if (row < 2) {
      EXPECT_NE(stream(DL_INFLATE_STREAM_TOTAL_OUT), 0u);
    }
  }
  // The last row reset the stream (totals back to 0); the previous row holds the last one.
  EXPECT_EQ(stream(DL_INFLATE_STREAM_TOTAL_OUT), 0u);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_TOTAL_IN), 0u);
  // Seven bytes: the filter type stays in front of the unfiltered row, so pixel data start at
  // offset 1.
  EXPECT_EQ(guest(word(DL_PNG_DECODER_PREV_ROW), 7), (Bytes{2, 101, 102, 103, 255, 7, 10}));
  // The row description the unfilter was given.
  constexpr u32 INFO = DL_PNG_DECODER + DL_PNG_DECODER_ROW_INFO;
  EXPECT_EQ(psp_load_u32(INFO + DL_PNG_ROW_INFO_WIDTH), 2u);
  EXPECT_EQ(psp_load_u32(INFO + DL_PNG_ROW_INFO_ROW_BYTES), 6u);
  EXPECT_EQ(psp_load_u8(INFO + DL_PNG_ROW_INFO_COLOUR_TYPE), 2u);
  EXPECT_EQ(psp_load_u8(INFO + DL_PNG_ROW_INFO_BIT_DEPTH), 8u);
  EXPECT_EQ(psp_load_u8(INFO + DL_PNG_ROW_INFO_CHANNELS), 3u);
  EXPECT_EQ(psp_load_u8(INFO + DL_PNG_ROW_INFO_PIXEL_DEPTH), 24u);
}

// 12 rows of 769 filtered bytes in one IDAT chunk: more than one 8,448-byte refill, so a row
// straddles two of them.
TEST_F(PngStreamTest, RowsStraddlingRefillsComeOutWhole) {
  constexpr u32 WIDTH = 256, HEIGHT = 12, ROW = 3 * WIDTH;
  Bytes plain;
  for (u32 y = 0; y < HEIGHT; ++y) {
    plain.push_back(0);
    // The value is cut to a byte and depends on both x and y. Neighbouring rows differ by 1
    // everywhere, so a repeated or skipped row is noticed.
    for (u32 x = 0; x < ROW; ++x) plain.push_back(static_cast<u8>(x * 3 + y));
  }
  Png png;
  // The 9,228 filtered bytes take ten stored blocks: with 50 bytes of block headers, the 2-byte
  // start and the 4-byte checksum that is 9,284. After a first refill of 8,448 bytes, 836 are left
  // for the second.
  png.header(WIDTH, HEIGHT, 8, 2).chunk("IDAT", zlib_stored(plain, 1000)).end();
  ASSERT_EQ(begin(png), 0u);
  for (u32 y = 0; y < HEIGHT; ++y) {
    SCOPED_TRACE(y);
    read_row(DEST);
    ASSERT_EQ(error(), 0);
    const Bytes got = guest(DEST, ROW);
    for (u32 x = 0; x < ROW; ++x) ASSERT_EQ(got[x], static_cast<u8>(x * 3 + y)) << x;
  }
  EXPECT_EQ(word(DL_PNG_DECODER_ROW_NUMBER), HEIGHT);
  // The chunk is used up to its last byte, the stream's checksum included.
  EXPECT_EQ(word(DL_PNG_DECODER_IDAT_LEFT), 0u);
}

TEST_F(PngStreamTest, PackedRowsDeliverTheirBytesOnly) {
  // 5 pixels of 4 bits: 3 bytes a row.
  const Bytes z = zlib_stored({0, 0x12, 0x34, 0x50, 1, 0x01, 0x01, 0x01});
  Png png;
  // Row bytes are (4 * 5 + 7) >> 3 = 3. The fifth pixel fills only the high half of the last byte,
  // and the reader delivers the bytes still packed; the nibble swap for the texture is the 4-bit
  // row writer's work.
  png.header(5, 2, 4, 3).chunk("PLTE", Bytes(6, 0)).chunk("IDAT", z).end();
  ASSERT_EQ(begin(png), 0u);
  psp_store_u8(DEST + 3, 0xEE);
  read_row(DEST);
  read_row(DEST + 0x10);
  EXPECT_EQ(error(), 0);
  EXPECT_EQ(guest(DEST, 4), (Bytes{0x12, 0x34, 0x50, 0xEE}));
  EXPECT_EQ(guest(DEST + 0x10, 3), (Bytes{0x01, 0x02, 0x03}));  // Sub on bytes
}

TEST_F(PngStreamTest, DamagedDataStopsTheRowUndelivered) {
  // A block of the reserved type 3.
  Png png;
  // 0x07 is binary 111: the final-block bit and block type 3. The zlib header before it is valid,
  // so begin succeeds and the damage appears only when the first row is inflated.
  png.header(2, 2, 8, 2).chunk("IDAT", {0x78, 0x01, 0x07, 0x00, 0x00}).end();
  ASSERT_EQ(begin(png), 0u);
  psp_store_u8(DEST, 0xEE);
  read_row(DEST);
  EXPECT_EQ(error(), -3);
  EXPECT_EQ(psp_load_u8(DEST), 0xEEu);
  // A row that fails in the inflater is not counted, unlike the short rows of the next test.
  EXPECT_EQ(word(DL_PNG_DECODER_ROW_NUMBER), 0u);
}

TEST_F(PngStreamTest, ShortDataStillFinishesTheRow) {
  {
    SCOPED_TRACE("the stream ends inside the row: no error");
    // Only 4 of the 7 bytes a row needs are there: the filter type and three samples. The reader
    // still delivers and counts the row, and only the three known samples are compared.
    const Bytes z = zlib_stored({0, 9, 8, 7});
    Png png;
    png.header(2, 2, 8, 2).chunk("IDAT", z).end();
    ASSERT_EQ(begin(png), 0u);
    read_row(DEST);
    EXPECT_EQ(error(), 0);
    EXPECT_EQ(guest(DEST, 3), (Bytes{9, 8, 7}));
    EXPECT_EQ(word(DL_PNG_DECODER_ROW_NUMBER), 1u);
  }
  {
    SCOPED_TRACE("the file ends inside the image data: the input's error");
    for (u32 i = 0; i < DL_PNG_DECODER_SIZE; ++i) psp_store_u8(DL_PNG_DECODER + i, 0);
    call(dt::dl_pool_init::address);
    const Bytes z = zlib_stored({0, 1, 2, 3, 4, 5, 6, 0, 1, 1, 1, 1, 1, 1});
    Png png;
    png.header(2, 2, 8, 2);
    // The chunk holds the first row's data and the file ends after it, without the CRC.
    put_be32(png.bytes, 14);
    png.bytes.insert(png.bytes.end(), {'I', 'D', 'A', 'T'});
    // These 14 bytes are the 2-byte zlib header, the 5-byte block header and the 7 bytes of the
    // first row. The first row is thus complete, and the second is the one that asks for input
    // beyond the file.
    png.bytes.insert(png.bytes.end(), z.begin(), z.begin() + 14);
    ASSERT_EQ(begin(png), 0u);
    read_row(DEST + 0x40);
    EXPECT_EQ(error(), 0);
    EXPECT_EQ(guest(DEST + 0x40, 2), (Bytes{1, 2}));
    read_row(DEST + 0x80);
    EXPECT_EQ(error(), -3);
    EXPECT_EQ(word(DL_PNG_DECODER_ROW_NUMBER), 2u) << "the row is finished from what the buffer holds";
  }
}

TEST_F(PngStreamTest, FinishRowResetsTheStreamAfterTheLastRow) {
  Png png;
  png.header(2, 2, 8, 2).chunk("IDAT", {0}).end();
  ASSERT_EQ(begin(png), 0u);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_COUNT, 2);
  // Marks in the stream fields: they must survive the first call and be cleared by the second.
  psp_store_u32(STREAM + DL_INFLATE_STREAM_TOTAL_IN, 77);
  psp_store_u32(STREAM + DL_INFLATE_STREAM_TOTAL_OUT, 88);
  psp_store_u32(STREAM + DL_INFLATE_STREAM_MSG, 99);
  call(dt::dl_png_finish_row::address);
  EXPECT_EQ(word(DL_PNG_DECODER_ROW_NUMBER), 1u);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_TOTAL_IN), 77u) << "not the last row";
  EXPECT_EQ(stream(DL_INFLATE_STREAM_MSG), 99u);
  call(dt::dl_png_finish_row::address);
  EXPECT_EQ(word(DL_PNG_DECODER_ROW_NUMBER), 2u);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_TOTAL_IN), 0u);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_TOTAL_OUT), 0u);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_MSG), 0u);
  // Row number 3 is now past the count of 2. Marking the total again shows that the reset happens
  // from the count onwards, not only when the two are equal.
  psp_store_u32(STREAM + DL_INFLATE_STREAM_TOTAL_IN, 77);
  call(dt::dl_png_finish_row::address);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_TOTAL_IN), 0u) << "at and beyond the count";
}

TEST_F(PngStreamTest, InflateEndReleasesTheStateThroughTheCallback) {
  Png png;
  png.header(2, 2, 8, 2).chunk("IDAT", {0}).end();
  ASSERT_EQ(begin(png), 0u);
  const u32 state = stream(DL_INFLATE_STREAM_STATE);
  // The release callback is replaced only after the stream has started, so the state came from the
  // pool but its release is seen by the fake.
  psp_store_u32(STREAM + DL_INFLATE_STREAM_ZFREE, FAKE_ZFREE);
  u32 freed_opaque = 0, freed = 0;
  fake_fn(FAKE_ZFREE, [&] {
    freed_opaque = reg(R_A0);
    freed = reg(R_A1);
  });
  reg(R_A0) = STREAM;
  call(dt::dl_inflate_end::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(FAKE_ZFREE), 1u);
  EXPECT_EQ(freed_opaque, DL_PNG_DECODER);
  EXPECT_EQ(freed, state);
  EXPECT_EQ(stream(DL_INFLATE_STREAM_STATE), 0u);
  EXPECT_EQ(inflate_stream_count(), 0u);
  // Ended once, the stream refuses a second end and the reader's inflate.
  reg(R_A0) = STREAM;
  call(dt::dl_inflate_end::address);
  // -2, zlib's stream error. The first end cleared the state word, so the second finds nothing to
  // release and does not reach the callback.
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFEu);
  EXPECT_EQ(calls(FAKE_ZFREE), 1u);
}

TEST_F(PngStreamTest, InflateEndRefusesAnIncompleteRecord) {
  struct Case {
    const char* name;
    u32 record, state, zfree;
  };
  // Each case lacks exactly one of the three things needed. In the first the record in memory is
  // complete, so the refusal can only come from the null address.
  const Case cases[] = {{"no record", 0, JPEG_POOL_MEMORY + 0x40, FAKE_ZFREE},
                        {"no state", STREAM, 0, FAKE_ZFREE},
                        {"no release callback", STREAM, JPEG_POOL_MEMORY + 0x40, 0}};
  fake_fn(FAKE_ZFREE, [] {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    psp_store_u32(STREAM + DL_INFLATE_STREAM_STATE, c.state);
    psp_store_u32(STREAM + DL_INFLATE_STREAM_ZFREE, c.zfree);
    reg(R_A0) = c.record;
    call(dt::dl_inflate_end::address);
    EXPECT_EQ(reg(R_V0), 0xFFFFFFFEu);
    // A refused end leaves the state word as it was.
    EXPECT_EQ(psp_load_u32(STREAM + DL_INFLATE_STREAM_STATE), c.state);
  }
  EXPECT_EQ(calls(FAKE_ZFREE), 0u);
}

// The image operation over the real decoder and writers, the graphics layer faked.
class PngPictureTest : public PngStreamTest {
 protected:
  static constexpr u32 TEXTURE = 0x08D40000, TEXELS = 0x08D50000, CLUT = 0x08D60000, WIDTH_OUT = 0x08D70000,
                       HEIGHT_OUT = 0x08D70004;
  // The format and size the image operation asked for, caught from the arguments of the faked
  // texture creation.
  u32 format = 0, tex_width = 0, tex_height = 0;
  void SetUp() override {
    PngStreamTest::SetUp();
    const Png png;
    // The operation compares the file's first 8 bytes with this guest copy, so it is filled from
    // the same bytes that every Png starts with.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(DL_PNG_SIGNATURE + i, png.bytes[i]);
    // An identity table keeps palette entry i in slot i, so a test finds entry 1 at CLUT + 4.
    for (u32 k = 0; k < 32; ++k) psp_store_u8(DL_PNG_CLUT_REMAP + k, k);
    fake_fn(eb::gfx_tex_release::address, [] {});
    fake_fn(eb::gfx_tex_create::address, [this] {
      format = reg(R_A1);
      tex_width = reg(R_A2);
      tex_height = reg(R_A3);
      // The operation tests the low byte of this result, and 0 there would mean that the texture
      // could not be created.
      reg(R_V0) = 1;
    });
    fake_fn(eb::gfx_tex_pixels::address, [this] { reg(R_V0) = TEXELS; });
    fake_fn(eb::gfx_tex_clut_create::address, [this] { reg(R_V0) = 1; });
    fake_fn(eb::gfx_tex_clut_pixels::address, [this] { reg(R_V0) = CLUT; });
    fake_hle(im::sceKernelDcacheWritebackAll::nid, [] {});
  }
  // The record needs no clearing here: the operation resets the pool and zeroes the record itself,
  // so one test can load several pictures in turn.
  s32 load(const Png& png) {
    for (u32 i = 0; i < png.bytes.size(); ++i) psp_store_u8(FILE_AT + i, png.bytes[i]);
    reg(R_A0) = TEXTURE;
    reg(R_A1) = FILE_AT;
    reg(R_A2) = static_cast<u32>(png.bytes.size());
    reg(R_A3) = WIDTH_OUT;
    // The fifth argument goes in register t0.
    reg(R_T0) = HEIGHT_OUT;
    call(dt::dl_png_to_texture::address);
    return static_cast<s32>(reg(R_V0));
  }
  // Holds only for a texture 32 texels wide with 4 bytes each: texel (0, 1) is at TEXELS + 128.
  // Red is the lowest byte of the word and alpha the highest.
  u32 texel(u32 x, u32 y) { return psp_load_u32(TEXELS + 4 * (32 * y + x)); }
};

TEST_F(PngPictureTest, AnRgbPictureBecomesATexture) {
  // 3 x 2: black, the key colour and a grey; then a row of Sub-filtered reds.
  const Bytes plain = {0, 0, 0, 0, 10, 20, 30, 7, 7, 7,  //
                       1, 200, 0, 0, 10, 0, 0, 10, 0, 0};
  Png png;
  png.header(3, 2, 8, 2).chunk("tRNS", {0, 10, 0, 20, 0, 30}).chunk("IDAT", zlib_stored(plain)).end();
  ASSERT_EQ(load(png), 0);
  EXPECT_EQ(format, 3u);
  EXPECT_EQ(tex_width, 32u);
  EXPECT_EQ(tex_height, 32u);
  EXPECT_EQ(texel(0, 0), 0xFF000001u) << "black is written as (1, 0, 0)";
  // The whole word is cleared, colour as well as alpha.
  EXPECT_EQ(texel(1, 0), 0u) << "the key colour is transparent";
  EXPECT_EQ(texel(2, 0), 0xFF070707u);
  EXPECT_EQ(texel(0, 1), 0xFF0000C8u);  // 200
  EXPECT_EQ(texel(1, 1), 0xFF0000D2u);  // 200 + 10
  EXPECT_EQ(texel(2, 1), 0xFF0000DCu);  // 210 + 10
  EXPECT_EQ(texel(3, 1), 0xFF000000u) << "padding";
  EXPECT_EQ(texel(31, 31), 0xFF000000u);
  EXPECT_EQ(psp_load_u16(WIDTH_OUT), 3u);
  EXPECT_EQ(psp_load_u16(HEIGHT_OUT), 2u);
  EXPECT_EQ(inflate_stream_count(), 0u) << "the stream was ended";
  EXPECT_EQ(error(), 0);
}

TEST_F(PngPictureTest, APalettePictureAndADamagedOne) {
  const Bytes plain = {0, 1, 0, 2, 0xFF, 0xFF};  // Up: the second row adds the first
  Png png;
  // The first palette entry has alpha 255 and stays opaque, while the second has alpha 0 and is
  // written as a zero word.
  png.header(2, 2, 8, 3).chunk("PLTE", {0, 0, 0, 9, 8, 7}).chunk("tRNS", {255, 0}).chunk("IDAT", zlib_stored(plain)).end();
  ASSERT_EQ(load(png), 0);
  EXPECT_EQ(format, 5u);
  EXPECT_EQ(psp_load_u32(CLUT), 0xFF000001u);
  EXPECT_EQ(psp_load_u32(CLUT + 4), 0u);
  EXPECT_EQ(psp_load_u8(TEXELS), 1u);
  EXPECT_EQ(psp_load_u8(TEXELS + 1), 0u);
  // The addition wraps at a byte: 1 + 0xFF = 0x100, which leaves 0, while 0 + 0xFF beside it stays
  // 0xFF.
  EXPECT_EQ(psp_load_u8(TEXELS + 32), 0u);  // 1 + 0xFF
  EXPECT_EQ(psp_load_u8(TEXELS + 33), 0xFFu);
  EXPECT_EQ(psp_load_u8(TEXELS + 2), 0u) << "padding";

  psp_store_u16(WIDTH_OUT, 0xAAAA);
  Png bad;
  bad.header(2, 2, 8, 3).chunk("PLTE", {0, 0, 0}).chunk("IDAT", {0x78, 0x01, 0x07, 0, 0}).end();
  // The header is accepted and the row writer stops at its first row. The operation reports that
  // as -2, while the decoder's own -3 remains in the record.
  EXPECT_EQ(load(bad), -2);
  EXPECT_EQ(error(), -3);
  EXPECT_EQ(psp_load_u16(WIDTH_OUT), 0xAAAAu) << "no size for a failed picture";
  // The stream is ended before the error is examined, so a picture that fails in its rows leaves
  // no host stream behind.
  EXPECT_EQ(inflate_stream_count(), 0u);
}

}  // namespace
