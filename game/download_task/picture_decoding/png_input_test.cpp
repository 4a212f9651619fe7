// The scratch pool on the real block allocator, the inflater's allocation pair, the PNG input
// reader and taker, the five row filters and the texture side rounding.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/adhoc_layer/block_pool.h"
#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_inflate_stream.h"
#include "game_records/download_task/dl_png_decoder.h"
#include "game_records/download_task/dl_png_row_info.h"
#include "game_records/download_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;

// Runs guest routines of the PNG decoder one at a time: a test fills the decoder record, the pool
// or two row buffers in guest memory, puts arguments in the a registers, calls by guest address
// and checks v0 and the memory left behind. The pool tests start with dl_pool_init, since every
// allocation needs its descriptor and a cleared arena. Takes and reads share one input position
// kept in the decoder record. The filter tests build on the same fixture but only touch the row
// description and two rows. The expected numbers pin down rounding, wrap-around and cut-off
// behaviour.
constexpr u32 FILE_AT = 0x08C00000, DEST = 0x08C10000;

// The helpers follow the guest calling convention, arguments in a0 to a2 and the result in v0, so
// each call looks as it would from guest code. State lives in guest memory, not in the fixture,
// and carries over between calls within a test.
class PngInputTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    // The eboot module is needed as well, because the pool under test runs on its block allocator.
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
  }
  u32 zalloc(u32 count, u32 size) {
    // zlib's allocation callbacks get the opaque value first. The pool does not depend on it, so
    // an arbitrary one will do.
    reg(R_A0) = 0x5EED;
    reg(R_A1) = count;
    reg(R_A2) = size;
    call(dt::dl_zalloc::address);
    return reg(R_V0);
  }
  void zfree(u32 block) {
    reg(R_A0) = 0x5EED;
    reg(R_A1) = block;
    call(dt::dl_zfree::address);
  }
  // Only these three words set the position: the next byte is at base + size - left, so 8 bytes
  // with 4 left means FILE_AT + 4. The factor 7 is odd, so any 256 bytes in a row all differ and a
  // copy from a slightly wrong offset shows up.
  void input(u32 size) {
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_INPUT_LEFT, size);
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_INPUT_SIZE, size);
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_INPUT_BASE, FILE_AT);
    for (u32 i = 0; i < size; ++i) psp_store_u8(FILE_AT + i, (i * 7 + 1) & 0xFF);
  }
  u32 take(u32 count) {
    reg(R_A0) = DL_PNG_DECODER;
    reg(R_A1) = count;
    call(dt::dl_png_input_take::address);
    return reg(R_V0);
  }
  u32 read(u32 count) {
    reg(R_A0) = DL_PNG_DECODER;
    reg(R_A1) = DEST;
    reg(R_A2) = count;
    call(dt::dl_png_input_read::address);
    return reg(R_V0);
  }
  u32 left() { return psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_INPUT_LEFT); }
  // The error is kept in one byte and must be sign-extended: 0xFD reads as -3.
  s32 error() { return static_cast<s8>(psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_ERROR)); }
};

TEST_F(PngInputTest, PoolInitWritesTheDescriptorAndClearsTheArena) {
  psp_store_u32(JPEG_POOL_MEMORY + 0x1234, 0xFFFFFFFF);
  // The last word of the 0x10000-byte arena, so a clear that stops short is noticed.
  psp_store_u32(JPEG_POOL_MEMORY + 0xFFFC, 0xFFFFFFFF);
  call(dt::dl_pool_init::address);
  EXPECT_EQ(psp_load_u32(DL_POOL + BLOCK_POOL_GRANULE), 16u);
  EXPECT_EQ(psp_load_u32(DL_POOL + BLOCK_POOL_ARENA), JPEG_POOL_MEMORY);
  EXPECT_EQ(psp_load_u32(DL_POOL + BLOCK_POOL_ARENA_SIZE), 0x10000u);
  EXPECT_EQ(psp_load_u32(DL_POOL + BLOCK_POOL_NODES), DL_POOL_RECORDS);
  EXPECT_EQ(psp_load_u32(DL_POOL + BLOCK_POOL_NODE_COUNT), 64u);
  EXPECT_EQ(psp_load_u16(DL_POOL + BLOCK_POOL_LOCKED), 0u);
  EXPECT_EQ(psp_load_u16(DL_POOL + BLOCK_POOL_ID), 2u);
  EXPECT_EQ(psp_load_u32(JPEG_POOL_MEMORY + 0x1234), 0u);
  EXPECT_EQ(psp_load_u32(JPEG_POOL_MEMORY + 0xFFFC), 0u);
}

TEST_F(PngInputTest, ZallocHandsOutZeroedFirstFitBlocksOfSixteenBytes) {
  call(dt::dl_pool_init::address);
  const u32 first = zalloc(1, 24);
  EXPECT_EQ(first, JPEG_POOL_MEMORY);
  psp_store_u32(first, 0xAAAAAAAA);  // dirt the next zalloc of the same space must clear
  const u32 second = zalloc(4, 16);  // 64 bytes: the count is item count x item size
  EXPECT_EQ(second, JPEG_POOL_MEMORY + 32);  // 24 rounded up to 32
  zfree(first);
  EXPECT_EQ(zalloc(2, 16), JPEG_POOL_MEMORY);  // the freed 32 bytes fit again
  EXPECT_EQ(psp_load_u32(JPEG_POOL_MEMORY), 0u);
  // A request for zero bytes gets no block and returns 0.
  reg(R_A0) = 0;
  call(dt::dl_pool_alloc_zeroed::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Blocks of 32 and 64 bytes are in use, so the next free byte is at 32 + 64 = 96.
  reg(R_A0) = 100;
  call(dt::dl_pool_alloc_zeroed::address);
  EXPECT_EQ(reg(R_V0), JPEG_POOL_MEMORY + 96);
}

TEST_F(PngInputTest, ZallocClearsExactlyTheBytesAskedFor) {
  call(dt::dl_pool_init::address);
  for (u32 i = 0; i < 64; ++i) psp_store_u8(JPEG_POOL_MEMORY + i, 0xAA);
  EXPECT_EQ(zalloc(5, 4), JPEG_POOL_MEMORY);  // 20 bytes in a 32-byte block
  EXPECT_EQ(psp_load_u8(JPEG_POOL_MEMORY + 19), 0u);
  // Byte 20 is the first of the rounding and keeps its old content, so a caller may count on
  // zeroes only for the size it asked for.
  EXPECT_EQ(psp_load_u8(JPEG_POOL_MEMORY + 20), 0xAAu);
}

TEST_F(PngInputTest, SixtyThirdBlockAndAnOversizedOneAreRefused) {
  call(dt::dl_pool_init::address);
  // These 62 blocks use just 992 bytes of the arena, so the refusal that follows comes from the 64
  // node records running out, not from lack of space.
  for (u32 i = 0; i < 62; ++i) ASSERT_EQ(zalloc(1, 16), JPEG_POOL_MEMORY + 16 * i) << i;
  EXPECT_EQ(zalloc(1, 16), 0u);
  call(dt::dl_pool_release_all::address);
  EXPECT_EQ(zalloc(1, 0x10001), 0u);
  // The whole arena fits in one block, which shows that the release gave back all the space and
  // that the refused request took none.
  EXPECT_EQ(zalloc(1, 0x10000), JPEG_POOL_MEMORY);
}

TEST_F(PngInputTest, ReleaseAllDropsEveryBlockAndZeroesTheMemory) {
  call(dt::dl_pool_init::address);
  zalloc(1, 100);
  // The first block takes 112 bytes after rounding, so this one starts there, away from the start
  // of the arena.
  const u32 b = zalloc(1, 100);
  psp_store_u32(b + 8, 0x12345678);
  call(dt::dl_pool_release_all::address);
  EXPECT_EQ(psp_load_u32(b + 8), 0u);
  EXPECT_EQ(zalloc(1, 16), JPEG_POOL_MEMORY);
}

TEST_F(PngInputTest, TakesCutAtTheEndAndThenReportMinusThree) {
  input(8);
  EXPECT_EQ(take(4), 4u);
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_TAKE_ADDRESS), FILE_AT);
  EXPECT_EQ(left(), 4u);
  EXPECT_EQ(take(13), 4u);
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_TAKE_ADDRESS), FILE_AT + 4);
  EXPECT_EQ(left(), 0u);
  // A take cut short is not an error. Only the returned count tells the caller that it got 4 bytes
  // instead of 13.
  EXPECT_EQ(error(), 0);
  EXPECT_EQ(take(1), 0u);
  EXPECT_EQ(error(), -3);
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_TAKE_ADDRESS), FILE_AT + 4);
}

TEST_F(PngInputTest, TakeOfZeroAndOfAHugeCount) {
  input(20);
  EXPECT_EQ(take(3), 3u);
  EXPECT_EQ(take(0), 0u);
  // Even a take of nothing moves the take address to the current position, here 20 - 17 = 3.
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_TAKE_ADDRESS), FILE_AT + 3);
  EXPECT_EQ(left(), 17u);
  // As a signed number this count would be negative, so the comparison with what is left has to be
  // unsigned.
  EXPECT_EQ(take(0x80000000), 17u);  // a length read from a file: cut to what is left
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_TAKE_ADDRESS), FILE_AT + 3);
  EXPECT_EQ(left(), 0u);
  EXPECT_EQ(error(), 0);
}

TEST_F(PngInputTest, ReadsCopyAndShareThePositionWithTakes) {
  input(150);
  EXPECT_EQ(read(0), 0u);
  EXPECT_EQ(error(), 0);
  EXPECT_EQ(read(100), 100u);
  for (u32 i = 0; i < 100; ++i) ASSERT_EQ(psp_load_u8(DEST + i), (i * 7 + 1) & 0xFF) << i;
  EXPECT_EQ(psp_load_u8(DEST + 100), 0u);
  EXPECT_EQ(take(10), 10u);
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_TAKE_ADDRESS), FILE_AT + 100);
  // 150 - 100 read - 10 taken leaves 40.
  EXPECT_EQ(read(1000), 40u);  // the rest
  EXPECT_EQ(psp_load_u8(DEST), (110 * 7 + 1) & 0xFF);
  EXPECT_EQ(psp_load_u8(DEST + 39), (149 * 7 + 1) & 0xFF);
  EXPECT_EQ(left(), 0u);
  EXPECT_EQ(read(4), 0u);
  EXPECT_EQ(error(), -3);
}

TEST_F(PngInputTest, RowsInitMakesTheRowBuffers) {
  call(dt::dl_pool_init::address);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_WIDTH, 100);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_HEIGHT, 50);
  psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_PIXEL_DEPTH, 24);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BYTES, 300);
  // A leftover count must be cleared, or dl_png_read_row would go straight to inflating stale
  // input instead of refilling its buffer.
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_STREAM + DL_INFLATE_STREAM_AVAIL_IN, 1234);
  // Dirt under both row buffers, so the checks below can tell cleared bytes from untouched ones.
  for (u32 i = 0; i < 2048; i += 4) psp_store_u32(JPEG_POOL_MEMORY + i, 0xFFFFFFFF);
  call(dt::dl_png_rows_init::address);
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_STREAM + DL_INFLATE_STREAM_AVAIL_IN), 0u);
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_COUNT), 50u);
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_WIDTH), 100u);
  // One filter byte plus the 300 row bytes, the amount the inflater is asked for per row.
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_FILTERED_ROW_SIZE), 301u);
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_BIG_ROW_BUFFER), JPEG_POOL_MEMORY);
  // The row buffer lies 32 bytes inside the big block and is not a block of its own, so it is no
  // address to hand to zfree.
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BUFFER), JPEG_POOL_MEMORY + 32);
  // (24 x 104 + 7) >> 3 = 312, + 1 + 3 + 64 = 380, rounded to 384.
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_PREV_ROW), JPEG_POOL_MEMORY + 384);
  EXPECT_EQ(psp_load_u8(JPEG_POOL_MEMORY + 379), 0u);     // 380 bytes zero-filled
  EXPECT_EQ(psp_load_u8(JPEG_POOL_MEMORY + 380), 0xFFu);  // the rounding is not
  // The last of the previous row's 301 bytes. It has to start as zeroes, because the first row of
  // a picture is filtered against a row of zeroes.
  EXPECT_EQ(psp_load_u8(JPEG_POOL_MEMORY + 384 + 300), 0u);
  // dl_png_read_row tests this flag and calls the init only while it is 0.
  EXPECT_EQ(psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_ROWS_READY), 1u);
  // A 5-pixel 4-bit row: (4 x 8 + 7) >> 3 = 4, + 1 + 1 + 64 = 70, rounded to 80.
  call(dt::dl_pool_init::address);
  // The width is rounded up to 8 pixels first. Of the added terms, the second depends on the
  // depth: 1 here, 3 at 24 bits.
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_WIDTH, 5);
  psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_PIXEL_DEPTH, 4);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BYTES, 3);
  call(dt::dl_png_rows_init::address);
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_PREV_ROW), JPEG_POOL_MEMORY + 80);
  // A width that is a multiple of 8 is not rounded further: (24 x 96 + 7) >> 3 = 288, + 68 = 356,
  // rounded to 368.
  call(dt::dl_pool_init::address);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_WIDTH, 96);
  psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_PIXEL_DEPTH, 24);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BYTES, 288);
  call(dt::dl_png_rows_init::address);
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_PREV_ROW), JPEG_POOL_MEMORY + 368);
}

TEST_F(PngInputTest, TextureSidesRoundUpToThirtyTwo) {
  // 992 is the last side with a usable result: 993 would round to 1024 but gives 0. dl_png_begin
  // refuses sides above 256 before it rounds.
  const u32 cases[][2] = {{0, 0}, {1, 32}, {32, 32}, {33, 64}, {100, 128}, {256, 256}, {481, 512},
                          {512, 512}, {513, 544}, {992, 992}, {993, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    reg(R_A0) = c[0];
    call(dt::dl_tex_dim_round32::address);
    EXPECT_EQ(reg(R_V0), c[1]);
  }
}

// Odd addresses, as in the decoder, which passes each row from the byte after its filter byte. The
// rows are 0x100 apart, so a test row plus its guard byte must stay within 256 bytes.
constexpr u32 INFO = DL_PNG_DECODER + DL_PNG_DECODER_ROW_INFO, ROW = 0x08C20001, PREV = 0x08C20101;

class UnfilterTest : public PngInputTest {
 protected:
  // Runs the filter over row (n bytes at the given pixel depth) against prev; returns the row.
  std::vector<u32> unfilter(u32 type, u32 depth, std::vector<u32> row, std::vector<u32> prev) {
    psp_store_u32(INFO + DL_PNG_ROW_INFO_ROW_BYTES, static_cast<u32>(row.size()));
    psp_store_u8(INFO + DL_PNG_ROW_INFO_PIXEL_DEPTH, depth);
    // A width that fits no test row: the filter has to take its length from the row bytes.
    psp_store_u32(INFO + DL_PNG_ROW_INFO_WIDTH, 0xDEAD);
    for (u32 i = 0; i < row.size(); ++i) psp_store_u8(ROW + i, row[i]);
    for (u32 i = 0; i < prev.size(); ++i) psp_store_u8(PREV + i, prev[i]);
    psp_store_u8(ROW + static_cast<u32>(row.size()), 0x77);  // the byte after the row stays
    reg(R_A0) = INFO;
    reg(R_A1) = ROW;
    reg(R_A2) = PREV;
    reg(R_A3) = type;
    call(dt::dl_png_unfilter_row::address);
    EXPECT_EQ(psp_load_u8(ROW + static_cast<u32>(row.size())), 0x77u);
    for (u32 i = 0; i < prev.size(); ++i) EXPECT_EQ(psp_load_u8(PREV + i), prev[i]);
    std::vector<u32> out;
    for (u32 i = 0; i < row.size(); ++i) out.push_back(psp_load_u8(ROW + i));
    return out;
  }
};

TEST_F(UnfilterTest, OnePixelRgbRow) {
  const std::vector<u32> row{10, 20, 30}, prev{100, 51, 255};
  EXPECT_EQ(unfilter(0, 24, row, prev), row);
  EXPECT_EQ(unfilter(1, 24, row, prev), row);                              // n = bpp: nothing
  EXPECT_EQ(unfilter(2, 24, row, prev), (std::vector<u32>{110, 71, 29}));  // 30 + 255 wraps
  // With nothing to the left, only half the byte above is added, rounded down: 20 + 51 / 2 = 45
  // and 30 + 255 / 2 = 157.
  EXPECT_EQ(unfilter(3, 24, row, prev), (std::vector<u32>{60, 45, 157}));  // + prev / 2
  EXPECT_EQ(unfilter(4, 24, row, prev), (std::vector<u32>{110, 71, 29}));  // + prev
}

TEST_F(UnfilterTest, SubAddsTheByteOneOrThreeToTheLeft) {
  // Below 8 bits the distance is still one whole byte, and whole bytes are added, not 4-bit
  // samples: 2 + 1 = 3, 3 + 3 = 6.
  EXPECT_EQ(unfilter(1, 4, {1, 2, 3}, {9, 9, 9}), (std::vector<u32>{1, 3, 6}));
  // Each sum uses the left byte as already restored and wraps: 10 + 250 = 260 gives 4, then 0 + 4
  // = 4.
  EXPECT_EQ(unfilter(1, 8, {250, 10, 0}, {0, 0, 0}), (std::vector<u32>{250, 4, 4}));
  EXPECT_EQ(unfilter(1, 24, {1, 2, 3, 4, 5, 6, 7}, {}), (std::vector<u32>{1, 2, 3, 5, 7, 9, 12}));
}

TEST_F(UnfilterTest, AverageKeepsTheNinthBitOfTheSum) {
  // 200 + 100 = 300, halved 150 (not 44 / 2); the first byte adds 100 >> 1.
  EXPECT_EQ(unfilter(3, 8, {200, 0}, {100, 100}), (std::vector<u32>{250, 175}));
  EXPECT_EQ(unfilter(3, 8, {200, 1}, {0, 100}), (std::vector<u32>{200, 151}));
}

TEST_F(UnfilterTest, PaethPicksTheNearestPredictor) {
  // Byte 1 with a = row[0] after the first pass (row0 + prev0), b = prev1, c = prev0.
  struct Case {
    u32 row0, prev0, prev1, predictor;
  } cases[] = {
      {0, 5, 5, 5},          // a = b = c = 5: every distance 0, a
      {0, 10, 20, 20},       // a = 10, b = 20, c = 10: pa = 10, pb = 0: b
      {20, 0, 10, 20},       // a = 20, b = 10, c = 0: pa = 10, pb = 20, pc = 30: a
      {0, 20, 0, 0},         // a = 20, b = 0, c = 20: pa = 20, pb = 0: b
      {230, 0, 100, 230},    // a = 230, b = 100, c = 0: pa = 100, pb = 230, pc = 330: a
      {50, 0, 100, 100},     // a = 50, b = 100, c = 0: pa = 100, pb = 50, pc = 150: b
      {100, 60, 0, 60},      // a = 160, b = 0, c = 60: pa = 60, pb = 100, pc = 40: c
      {251, 10, 20, 20},     // a = 5, b = 20, c = 10: pa = 10 > pb = pc = 5: b
  };
  // Ties go to a before b before c. Distances need more than 8 bits: in the fifth case a pc of 330
  // cut to 74 would beat pa = 100 and wrongly pick c.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.predictor);
    EXPECT_EQ(unfilter(4, 8, {c.row0, 10}, {c.prev0, c.prev1})[1], (10 + c.predictor) & 0xFF);
  }
}

TEST_F(UnfilterTest, UnknownTypesClearTheFirstByteOnly) {
  // dl_png_read_row sign-extends the type byte, so large types arrive as negative words.
  for (u32 type : {5u, 127u, 0xFFFFFFC8u /* 200 as a signed byte */, 0xFFFFFFFFu}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(unfilter(type, 8, {9, 8, 7}, {1, 1, 1}), (std::vector<u32>{0, 8, 7}));
  }
}

TEST_F(UnfilterTest, RowsShorterThanAPixelStayAsTheyAre) {
  for (u32 type : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(type);
    // With no row bytes the guard sits at ROW itself, so this catches a first-pixel loop that
    // ignores the row length.
    EXPECT_EQ(unfilter(type, 24, {}, {}), std::vector<u32>{});
    // Type 2 works byte by byte and needs no full pixel: 5 + 1 = 6, 6 + 1 = 7. The others leave a
    // row shorter than 3 bytes alone.
    EXPECT_EQ(unfilter(type, 24, {5, 6}, {1, 1, 1}), type == 2 ? (std::vector<u32>{6, 7}) : (std::vector<u32>{5, 6}));
  }
}

}  // namespace
