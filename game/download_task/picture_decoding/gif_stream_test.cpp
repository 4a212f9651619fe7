// The GIF stream readers over hand-built streams, and the LZW raster readers and line decoder
// over code streams that a small encoder below writes with the decoder's own width rule.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_gif_decoder.h"
#include "game_records/download_task/dl_gif_lzw_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"

namespace {

namespace dt = game::download_task;

// CURSOR is a guest word holding the address of the next unread byte. The readers get the address
// of that word, not of the data, and advance it in place, so each call goes on where the last one
// stopped.
constexpr u32 CURSOR = 0x08C00000, STREAM = 0x08C00100, DECODER = 0x08C10000, STATE = 0x08C20000,
              LINE = 0x08C40000, DEST = 0x08C50000;

// Tests call the guest functions by address: arguments go into a0 to a3, results come back in v0,
// and everything else is checked in guest memory.
class GifStreamTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::download_task::kit_register_module);
    // Entry n gets a mask of n low one bits, so n = 9 gives 0x1FF. Width 12 is the last entry
    // because the code width stops growing there.
    for (u32 n = 0; n <= 12; ++n) psp_store_u32(DL_GIF_CODE_MASKS + 4 * n, (1u << n) - 1);
  }
  // Writes one guest byte per element and rewinds the cursor. Bytes of an earlier, longer stream
  // stay in memory after the new end, so a test has to supply every byte the reader will need.
  void stream(const std::vector<u32>& bytes) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(STREAM + i, bytes[i]);
    psp_store_u32(CURSOR, STREAM);
  }
  u32 consumed() { return psp_load_u32(CURSOR) - STREAM; }
  u32 field(u32 offset) { return psp_load_u32(DECODER + offset); }
  // Returns 1 when the reader reached an image and 0 when it did not. The decoder record is not
  // cleared first, so values from an earlier call in the same test remain unless the reader
  // overwrites them.
  u32 header() {
    reg(R_A0) = CURSOR;
    reg(R_A1) = DECODER;
    call(dt::dl_gif_read_header::address);
    return reg(R_V0);
  }
};

TEST_F(GifStreamTest, ReadU16IsLittleEndian) {
  // The 0xFF after the pair would show up in the result or in the consumed count if more than two
  // bytes were read.
  stream({0x34, 0x12, 0xFF});
  reg(R_A0) = CURSOR;
  call(dt::dl_gif_read_u16::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  EXPECT_EQ(consumed(), 2u);
}

TEST_F(GifStreamTest, HeaderWithExtensionsAndALocalTable) {
  // The height bytes 50, 1 give 50 + 1 * 256 = 306. The packed byte 0xB8 is 1 011 1 000 in binary;
  // the resolution and size fields are expected as the stored bits plus one, so 3 becomes 4 and 0
  // becomes 1.
  std::vector<u32> s = {'G', 'I', 'F', '8', '9', 'a', 100, 0, 50, 1,
                        0xB8,  // global table, resolution 4, sort, exponent 1: 2 colours
                        7, 9};
  // Two colours of three bytes each.
  for (u32 i = 0; i < 6; ++i) s.push_back(i);
  // If the size byte 9 were obeyed, the reader would run on into the comment extension and lose
  // its place.
  s.insert(s.end(), {0x21, 0xF9, 9, 0xE9 /* 111 010 0 1 */, 0x10, 0x00, 5, 0});  // size byte 9, still six
  // Two sub-blocks, of 3 and 2 bytes, before the zero terminator: skipping just the first would
  // leave the reader in the middle of the extension.
  s.insert(s.end(), {0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0});            // a comment
  // Each control field differs from its value in the first block, so a value left over from there
  // fails the checks below. The flags 0x02 set the user input bit alone.
  s.insert(s.end(), {0x21, 0xF9, 4, 0x02, 0x20, 0x00, 6, 0});                    // the last one stays
  s.insert(s.end(), {0x2C, 1, 0, 2, 0, 30, 0, 40, 0, 0xF1 /* local, interlace, sort, bit 4, exponent 2 */});
  // Taken before the table is appended, so it is the offset of the table's first byte. The low
  // bits of 0xF1 are 001, which means exponent 2, 4 colours and 12 bytes.
  const u32 table = static_cast<u32>(s.size());
  for (u32 i = 0; i < 12; ++i) s.push_back(0x80 + i);
  s.push_back(8);  // the LZW minimum code size
  stream(s);
  EXPECT_EQ(header(), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_SCREEN_WIDTH), 100u);
  EXPECT_EQ(field(DL_GIF_DECODER_SCREEN_HEIGHT), 306u);
  EXPECT_EQ(field(DL_GIF_DECODER_GLOBAL_TABLE), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_COLOUR_RESOLUTION), 4u);
  EXPECT_EQ(field(DL_GIF_DECODER_GLOBAL_SORT), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_GLOBAL_SIZE), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_BACKGROUND), 7u);
  EXPECT_EQ(field(DL_GIF_DECODER_ASPECT), 9u);
  EXPECT_EQ(field(DL_GIF_DECODER_INTRODUCER), 0x2Cu);
  EXPECT_EQ(field(DL_GIF_DECODER_LABEL), 0xF9u);
  EXPECT_EQ(field(DL_GIF_DECODER_CONTROL_RESERVED), 0u);
  EXPECT_EQ(field(DL_GIF_DECODER_DISPOSAL), 0u);
  EXPECT_EQ(field(DL_GIF_DECODER_USER_INPUT), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_HAS_TRANSPARENT), 0u);
  EXPECT_EQ(field(DL_GIF_DECODER_DELAY), 0x20u);
  EXPECT_EQ(field(DL_GIF_DECODER_TRANSPARENT_INDEX), 6u);
  EXPECT_EQ(field(DL_GIF_DECODER_IMAGE_LEFT), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_IMAGE_TOP), 2u);
  EXPECT_EQ(field(DL_GIF_DECODER_IMAGE_WIDTH), 30u);
  EXPECT_EQ(field(DL_GIF_DECODER_IMAGE_HEIGHT), 40u);
  EXPECT_EQ(field(DL_GIF_DECODER_LOCAL_TABLE), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_INTERLACED), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_LOCAL_SORT), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_IMAGE_RESERVED), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_LOCAL_SIZE), 2u);
  EXPECT_EQ(field(DL_GIF_DECODER_COLOUR_COUNT), 4u);  // the local table (4) wins over the global one (2)
  EXPECT_EQ(field(DL_GIF_DECODER_COLOUR_TABLE), STREAM + table);
  EXPECT_EQ(field(DL_GIF_DECODER_DATA_CURSOR), STREAM + table + 12);
  // The cursor stops on the LZW minimum code size without taking it, because dl_gif_lzw_init reads
  // that byte itself.
  EXPECT_EQ(consumed(), table + 12);
}

TEST_F(GifStreamTest, GraphicControlBitsAndTheGlobalTable) {
  std::vector<u32> s = {'G', 'I', 'F', '8', '7', 'a', 2, 0, 3, 0, 0x80, 0, 0, 1, 2, 3, 4, 5, 6};
  // Both three-bit fields are full here, so a mask that is too narrow gives less than 7, while the
  // clear user input bit between them and the last flag shows a shift that is off by one.
  s.insert(s.end(), {0x21, 0xF9, 4, 0xFD /* 111 111 0 1 */, 0x34, 0x12, 9, 0});
  s.insert(s.end(), {0x2C, 0, 0, 0, 0, 2, 0, 3, 0, 0x00, 2});
  stream(s);
  EXPECT_EQ(header(), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_COLOUR_COUNT), 2u);
  // The global table starts after the 6 signature bytes and the 7 bytes of screen fields.
  EXPECT_EQ(field(DL_GIF_DECODER_COLOUR_TABLE), STREAM + 13);
  EXPECT_EQ(field(DL_GIF_DECODER_CONTROL_RESERVED), 7u);
  EXPECT_EQ(field(DL_GIF_DECODER_DISPOSAL), 7u);
  EXPECT_EQ(field(DL_GIF_DECODER_USER_INPUT), 0u);
  EXPECT_EQ(field(DL_GIF_DECODER_HAS_TRANSPARENT), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_DELAY), 0x1234u);
  EXPECT_EQ(field(DL_GIF_DECODER_TRANSPARENT_INDEX), 9u);
  EXPECT_EQ(field(DL_GIF_DECODER_LOCAL_TABLE), 0u);
  // The size is stored even without a local table: the flag bits are 0, plus one makes 1. It must
  // not be taken as a sign that a local table exists.
  EXPECT_EQ(field(DL_GIF_DECODER_LOCAL_SIZE), 1u);
  EXPECT_EQ(field(DL_GIF_DECODER_DATA_CURSOR), STREAM + static_cast<u32>(s.size()) - 1);
}

TEST_F(GifStreamTest, ImageFlagsAreSeparateBits) {
  for (u32 bit : {7u, 6u, 5u, 4u}) {
    SCOPED_TRACE(bit);
    std::vector<u32> s = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 1u << bit};
    // Flag 0x80 promises a local table of 2 colours, so its 6 bytes have to be present. The other
    // flags add no data.
    if (bit == 7) s.insert(s.end(), {1, 2, 3, 4, 5, 6});
    s.push_back(2);
    stream(s);
    EXPECT_EQ(header(), 1u);
    EXPECT_EQ(field(DL_GIF_DECODER_LOCAL_TABLE), bit == 7 ? 1u : 0u);
    EXPECT_EQ(field(DL_GIF_DECODER_INTERLACED), bit == 6 ? 1u : 0u);
    EXPECT_EQ(field(DL_GIF_DECODER_LOCAL_SORT), bit == 5 ? 1u : 0u);
    EXPECT_EQ(field(DL_GIF_DECODER_IMAGE_RESERVED), bit == 4 ? 1u : 0u);
  }
}

TEST_F(GifStreamTest, TrailerOrAStrayByteMeansNoImage) {
  // 0x2B lies just below the image introducer 0x2C, so a comparison by range instead of equality
  // would be caught.
  for (u32 introducer : {0x3Bu, 0x00u, 0x2Bu}) {
    SCOPED_TRACE(introducer);
    stream({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x21, 0x01, 1, 'x', 0, introducer, 0x2C});
    EXPECT_EQ(header(), 0u);
    EXPECT_EQ(field(DL_GIF_DECODER_INTRODUCER), introducer);
    EXPECT_EQ(field(DL_GIF_DECODER_LABEL), 1u);
    // 13 header bytes, 5 for the extension and the introducer itself make 19. The 0x2C after it
    // must stay unread, as the reader does not search on for an image.
    EXPECT_EQ(consumed(), 19u);
    EXPECT_EQ(field(DL_GIF_DECODER_COLOUR_COUNT), 0u);
  }
}

TEST_F(GifStreamTest, ReadBytesCopiesAnyCount) {
  std::vector<u32> s;
  for (u32 i = 0; i < 300; ++i) s.push_back(i & 0xFF);
  // Zero, and lengths at and just past 8 and 16, catch a copy that handles whole groups properly
  // but gets the remainder wrong.
  for (u32 count : {0u, 1u, 5u, 8u, 9u, 16u, 17u, 255u}) {
    SCOPED_TRACE(count);
    stream(s);
    for (u32 i = 0; i < 300; ++i) psp_store_u8(DEST + i, 0xEE);
    reg(R_A0) = CURSOR;
    reg(R_A1) = DEST;
    reg(R_A2) = count;
    call(dt::dl_gif_read_bytes::address);
    EXPECT_EQ(consumed(), count);
    for (u32 i = 0; i < count; ++i) ASSERT_EQ(psp_load_u8(DEST + i), i & 0xFF) << i;
    // An overrun would put the value of count here, since source byte i is i and the source is
    // longer than any count tested. None of the counts equals 0xEE, so the guard cannot be matched
    // by accident.
    EXPECT_EQ(psp_load_u8(DEST + count), 0xEEu);
  }
  stream(s);
  reg(R_A0) = CURSOR;
  reg(R_A1) = DEST;
  reg(R_A2) = 0xFFFFFFFF;  // negative: nothing
  call(dt::dl_gif_read_bytes::address);
  EXPECT_EQ(consumed(), 0u);
}

TEST_F(GifStreamTest, PrefixCharFollowsLinksAboveTheClearCode) {
  const u32 table = STATE + DL_GIF_LZW_STATE_PREFIXES;
  psp_store_u32(table + 4 * 300, 290);
  psp_store_u32(table + 4 * 290, 260);
  psp_store_u32(table + 4 * 260, 65);
  // 300 leads to 290, 260 and then 65, the first value not above the clear code 256. Codes 65 and
  // 256 are already not above it and come back unchanged without a table lookup.
  for (u32 code : {300u, 260u, 65u, 256u}) {
    reg(R_A0) = table;
    reg(R_A1) = code;
    reg(R_A2) = 256;
    call(dt::dl_gif_prefix_char::address);
    EXPECT_EQ(reg(R_V0), code == 256 ? 256u : 65u) << code;
  }
  psp_store_u32(table + 4 * 270, 270);  // a loop ends after 4096 links
  reg(R_A0) = table;
  reg(R_A1) = 270;
  reg(R_A2) = 256;
  call(dt::dl_gif_prefix_char::address);
  // Every step round the self link gives 270 again, so this proves that the walk ends, not how
  // many links it took.
  EXPECT_EQ(reg(R_V0), 270u);
}

// A GIF LZW encoder with the decoder's code width rule, packing codes into sub-blocks of
// `block` bytes.
std::vector<u32> encode(u32 min, const std::vector<u32>& pixels, u32 block = 255, bool end = true) {
  // Codes below clear are pixels, clear + 1 is the end code and clear + 2 the first free entry.
  // The pixel list must not be empty, and each pixel must be below clear.
  const u32 clear = 1u << min;
  u32 width = min + 1, limit = 1u << width, counter = clear + 2;
  u64 acc = 0;
  u32 bits = 0;
  std::vector<u32> data;
  auto emit = [&](u32 code) {
    // Codes are packed lowest bit first: a new code goes above the bits still waiting. At most 7
    // bits wait, so even a 12-bit code fits easily.
    acc |= static_cast<u64>(code) << bits;
    bits += width;
    while (bits >= 8) {
      data.push_back(acc & 0xFF);
      acc >>= 8;
      bits -= 8;
    }
    ++counter;
    // With min 2 the counter starts at 6 and the limit at 8. Three codes take it to 9, so the
    // fourth is 4 bits wide, as it must be: it may be entry 8, which the third code defined.
    if (limit < counter && width < 12) {
      limit *= 2;
      ++width;
    }
  };
  emit(clear);
  // Emitting the clear code moved the counter too. Without this reset every later width change
  // would come one code early.
  counter = clear + 2;
  width = min + 1;
  limit = 1u << width;
  std::map<std::vector<u32>, u32> dict;
  u32 next = clear + 2;
  auto code_of = [&](const std::vector<u32>& w) { return w.size() == 1 ? w[0] : dict.at(w); };
  std::vector<u32> w{pixels[0]};
  for (size_t i = 1; i < pixels.size(); ++i) {
    std::vector<u32> wk = w;
    wk.push_back(pixels[i]);
    // Greedy longest match. For pixels 3, 3, 3 with min 2, the first 3 is emitted and {3, 3}
    // becomes entry 6, then the last two pixels go out as 6, a code the decoder has not yet
    // completed when it arrives.
    if (dict.count(wk)) {
      w = wk;
      continue;
    }
    emit(code_of(w));
    // A full table is simply frozen; no second clear code is written.
    if (next < 4096) dict[wk] = next++;
    w = {pixels[i]};
  }
  emit(code_of(w));
  if (end) emit(clear + 1);
  // The last partial byte is padded with zero bits.
  if (bits > 0) data.push_back(acc & 0xFF);
  std::vector<u32> out{min};
  for (size_t i = 0; i < data.size(); i += block) {
    // Each sub-block starts with its length in one byte, so block has to be between 1 and 255.
    const size_t n = std::min<size_t>(block, data.size() - i);
    out.push_back(static_cast<u32>(n));
    out.insert(out.end(), data.begin() + i, data.begin() + i + n);
  }
  out.push_back(0);
  return out;
}

class LzwTest : public GifStreamTest {
 protected:
  void init(const std::vector<u32>& raster) {
    // The record is zeroed so that state from an earlier raster cannot leak in, and so that words
    // init leaves alone read as 0.
    for (u32 i = 0; i < DL_GIF_LZW_STATE_SIZE; i += 4) psp_store_u32(STATE + i, 0);
    stream(raster);
    reg(R_A0) = CURSOR;
    reg(R_A1) = STATE;
    call(dt::dl_gif_lzw_init::address);
  }
  u32 lzw(u32 field) { return psp_load_u32(STATE + field); }
  std::vector<u32> line(u32 length) {
    // Bytes the decoder does not write keep 0xEE, which is how the tests see where a line stopped.
    // The byte just past the line is checked as a guard on every call.
    for (u32 i = 0; i < length + 4; ++i) psp_store_u8(LINE + i, 0xEE);
    reg(R_A0) = CURSOR;
    reg(R_A1) = STATE;
    reg(R_A2) = LINE;
    reg(R_A3) = length;
    call(dt::dl_gif_decode_line::address);
    EXPECT_EQ(psp_load_u8(LINE + length), 0xEEu);
    std::vector<u32> out;
    for (u32 i = 0; i < length; ++i) out.push_back(psp_load_u8(LINE + i));
    return out;
  }
  u32 code() {
    reg(R_A0) = CURSOR;
    reg(R_A1) = STATE;
    call(dt::dl_gif_get_code::address);
    return reg(R_V0);
  }
};

TEST_F(LzwTest, InitFromTheMinimumCodeSize) {
  init({8});
  EXPECT_EQ(consumed(), 1u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_MIN_CODE_SIZE), 8u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_CLEAR_CODE), 256u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_END_CODE), 257u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_CODE_COUNTER), 258u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_CODE_WIDTH), 9u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_WIDTH_LIMIT), 512u);
  // 4098 is above the largest 12-bit code, 4095, so it can stand for "no code" both here and in
  // the prefix table.
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_PREVIOUS_CODE), 4098u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_PREFIXES), 4098u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_PREFIXES + 4 * 4095), 4098u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_PREFIXES + 4 * 4096), 0u);  // past the table (the record's end)
}

TEST_F(LzwTest, InitClearsTheReadingFields) {
  for (u32 f : {DL_GIF_LZW_STATE_STACK_DEPTH, DL_GIF_LZW_STATE_BITS_HELD, DL_GIF_LZW_STATE_BIT_BUFFER,
                DL_GIF_LZW_STATE_AT_END, DL_GIF_LZW_STATE_BLOCK_POSITION, DL_GIF_LZW_STATE_BLOCK_LENGTH}) {
    psp_store_u32(STATE + f, 0x55);
  }
  // The fields are dirtied and dl_gif_lzw_init is called directly, because the init helper would
  // zero the record first and hide a field that is not reset.
  psp_store_u8(STATE + DL_GIF_LZW_STATE_BLOCK_DATA, 0x55);
  stream({2});
  reg(R_A0) = CURSOR;
  reg(R_A1) = STATE;
  call(dt::dl_gif_lzw_init::address);
  for (u32 f : {DL_GIF_LZW_STATE_STACK_DEPTH, DL_GIF_LZW_STATE_BITS_HELD, DL_GIF_LZW_STATE_BIT_BUFFER,
                DL_GIF_LZW_STATE_AT_END, DL_GIF_LZW_STATE_BLOCK_POSITION, DL_GIF_LZW_STATE_BLOCK_LENGTH}) {
    EXPECT_EQ(lzw(f), 0u) << f;
  }
  EXPECT_EQ(psp_load_u8(STATE + DL_GIF_LZW_STATE_BLOCK_DATA), 0u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_CLEAR_CODE), 4u);
}

TEST_F(LzwTest, CodesStraddleSubBlocksAndWidthsGrow) {
  // Minimum size 8: clear 256, 9-bit codes until the counter passes 512.
  std::vector<u32> pixels;
  // 37 is odd, so the first 256 pixels are all different and no pair can repeat among them. A
  // 7-byte block holds six 9-bit codes and 2 bits, so the next code crosses into the following
  // block.
  for (u32 i = 0; i < 400; ++i) pixels.push_back((i * 37) & 0xFF);  // few repeats: about one code a pixel
  init(encode(8, pixels, 7));
  EXPECT_EQ(code(), 256u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_CODE_WIDTH), 9u);
  u32 widened_at = 0;
  for (u32 k = 0; k < 300 && widened_at == 0; ++k) {
    code();
    if (lzw(DL_GIF_LZW_STATE_CODE_WIDTH) == 10) widened_at = lzw(DL_GIF_LZW_STATE_CODE_COUNTER);
  }
  // The width changes when the counter exceeds the limit, not when it reaches it, hence 513 and
  // not 512.
  EXPECT_EQ(widened_at, 513u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_WIDTH_LIMIT), 1024u);
}

TEST_F(LzwTest, LinesDecodeTheEncodedPixels) {
  struct Case {
    u32 min, block, width;
    std::vector<u32> pixels;
  };
  std::vector<Case> cases = {
      {2, 255, 8, {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 0, 1, 2, 3, 3, 3, 3, 3, 1, 1, 1, 1}},  // runs: KwKwK codes
      {2, 3, 5, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2}},
      {8, 2, 16, {}},
  };
  for (u32 i = 0; i < 64; ++i) cases[2].pixels.push_back((i * i) & 0xFF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.min);
    init(encode(c.min, c.pixels, c.block));
    for (size_t y = 0; y * c.width < c.pixels.size(); ++y) {
      // Each case's pixel count must be a multiple of its width (24 by 8, 15 by 5, 64 by 16), or
      // this range would run past the end. The lines share one state, so strings may cross from
      // one to the next.
      const std::vector<u32> expect(c.pixels.begin() + y * c.width, c.pixels.begin() + (y + 1) * c.width);
      EXPECT_EQ(line(c.width), expect) << y;
    }
  }
}

TEST_F(LzwTest, SurplusPixelsStayOnTheStackForTheNextLine) {
  const std::vector<u32> pixels(30, 3);  // long runs: strings longer than the lines
  init(encode(2, pixels));
  // The codes stand for runs of 1, 2, 3, 4, 5, 6, 7 and 2 pixels, 30 in all. The run of 4 fills
  // the third line and leaves one pixel on the stack for the fourth.
  for (u32 y = 0; y < 10; ++y) EXPECT_EQ(line(3), (std::vector<u32>{3, 3, 3})) << y;
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_STACK_DEPTH), 0u);
  line(1);  // the end code at the line's last pixel: left unwritten, no error
  EXPECT_EQ(psp_load_u8(LINE), 0xEEu);
}

TEST_F(LzwTest, TheEndCodeBeforeTheLastPixelStopsTheLine) {
  init(encode(2, {1, 2, 3}));
  EXPECT_EQ(line(5), (std::vector<u32>{1, 2, 3, 0xEE, 0xEE}));
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_PREVIOUS_CODE), 4098u);  // kept from before the call
  // A stream that has ended gives zero codes: pixel 0.
  init({2, 0});
  // Each zero code is the plain pixel 0, so the line is filled and does not stop as it does at an
  // end code.
  EXPECT_EQ(line(2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_AT_END), 1u);
}

TEST_F(LzwTest, AnUndefinedCodeOtherThanTheNextStopsTheLine) {
  // 3-bit codes 4 (clear), 1, 7 packed LSB first: 0xCC, 0x01. 7 is undefined and the entry the
  // next code defines is 6.
  init({2, 2, 0xCC, 0x01, 0});
  // 4 + 1 * 8 + 7 * 64 = 460 = 0x01CC. The pixel decoded before the bad code stays in the line.
  EXPECT_EQ(line(4), (std::vector<u32>{1, 0xEE, 0xEE, 0xEE}));
}

TEST_F(LzwTest, ALongPrefixChainStopsTheLine) {
  // Code 300 links to itself: the trace stops after 4096 pushes and the line is left alone.
  init({8, 2, 0x2C, 0x01, 0});
  // The link must be planted after init, which sets the prefixes to 4098. The bytes 0x2C, 0x01
  // give 300 as the first 9-bit code.
  psp_store_u32(STATE + DL_GIF_LZW_STATE_PREFIXES + 4 * 300, 300);
  psp_store_u8(STATE + DL_GIF_LZW_STATE_SUFFIXES + 300, 7);
  EXPECT_EQ(line(4), (std::vector<u32>{0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_STACK_DEPTH), 0u);  // kept from before the call
}

TEST_F(LzwTest, PendingPixelsWaitForALineOfPositiveLength) {
  init({2, 0});
  psp_store_u32(STATE + DL_GIF_LZW_STATE_STACK_DEPTH, 2);
  psp_store_u8(STATE + DL_GIF_LZW_STATE_STACK, 1);
  psp_store_u8(STATE + DL_GIF_LZW_STATE_STACK + 1, 2);
  reg(R_A0) = CURSOR;
  reg(R_A1) = STATE;
  reg(R_A2) = LINE;
  reg(R_A3) = 0xFFFFFFFF;  // a negative length takes nothing
  psp_store_u8(LINE, 0xEE);
  call(dt::dl_gif_decode_line::address);
  EXPECT_EQ(psp_load_u8(LINE), 0xEEu);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_STACK_DEPTH), 2u);
  // The stack is popped from the top, so the 2 stored last comes out first and the 1 stays
  // pending.
  EXPECT_EQ(line(1), (std::vector<u32>{2}));
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_STACK_DEPTH), 1u);
}

TEST_F(LzwTest, LineDecoderKeepsItsFrame) {
  init(encode(2, {1, 2}));
  const u32 sp = reg(R_SP);
  line(2);
  // The dead frame below sp: ra +44, s7 +40 ... s0 +12 of a 48-byte frame.
  EXPECT_EQ(psp_load_u32(sp - 48 + 44), GuestTest::RETURN_POINT);
  // The callee restores the saved registers, so their present values should equal what it stored
  // in its frame. Nothing in line() after the call writes guest memory, so the dead frame is still
  // intact.
  EXPECT_EQ(psp_load_u32(sp - 48 + 12), reg(R_S0));
  EXPECT_EQ(psp_load_u32(sp - 48 + 40), reg(R_S7));
}

TEST_F(LzwTest, SkipBlocksReadsToTheTerminator) {
  init({2, 2, 0x84, 0x00, 3, 0, 0, 0, 1, 5, 0, 0x3B});
  // This fetches a block and makes the block length non-zero; the second half of the test shows
  // that without it the skip does nothing.
  code();  // reads the first sub-block
  reg(R_A0) = CURSOR;
  reg(R_A1) = STATE;
  call(dt::dl_gif_skip_blocks::address);
  // The size byte, blocks of 3, 4 and 2 bytes with their lengths, and the terminator make 11. The
  // zeros inside the second block are data and must not end the skip.
  EXPECT_EQ(consumed(), 11u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_AT_END), 1u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_BLOCK_LENGTH), 0u);
  // Nothing read yet: nothing skipped.
  init({2, 2, 0x84, 0x00, 0});
  reg(R_A0) = CURSOR;
  reg(R_A1) = STATE;
  call(dt::dl_gif_skip_blocks::address);
  EXPECT_EQ(consumed(), 1u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_AT_END), 0u);
}

TEST_F(LzwTest, NextByteSignExtendsAndEndsWithZeros) {
  init({2, 2, 0x80, 0x7F, 0});
  reg(R_A0) = CURSOR;
  reg(R_A1) = STATE;
  call(dt::dl_gif_next_byte::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFF80u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_BLOCK_POSITION), 1u);
  // a0 and a1 are set once, so the later calls count on still finding the cursor and the state
  // there.
  call(dt::dl_gif_next_byte::address);
  EXPECT_EQ(reg(R_V0), 0x7Fu);
  call(dt::dl_gif_next_byte::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(lzw(DL_GIF_LZW_STATE_AT_END), 1u);
  const u32 at = consumed();
  // The earlier result was already 0, so v0 is spoiled to prove that the function writes the zero
  // itself. After the end the cursor must also stay put, or bytes behind the raster would be lost.
  reg(R_V0) = 0x1234;
  call(dt::dl_gif_next_byte::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(consumed(), at);
}

}  // namespace
