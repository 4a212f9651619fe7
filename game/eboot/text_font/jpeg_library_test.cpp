// The decompressor's entry points on real JPEG streams: the record's fields through a whole
// decode, the data source's routines as the library calls them, the memory manager's blocks
// through the back end, every error through the error manager; and a texture decoded end to end
// through the game's own glue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "game/eboot/text_font/jpeg_decode.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "host/core/game_hooks.h"
#include "host/platform/jpeg_test_encode.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Guest addresses picked by hand so that the areas do not overlap: the 432-byte record ends well
// before the error manager 0x1000 above it. Keep room when moving one or using longer streams.
constexpr u32 RECORD = 0x08A40000;
constexpr u32 DATA = 0x08A60000;
constexpr u32 ERR = 0x08A41000;      // a test error manager
constexpr u32 SOURCE = 0x08A41200;   // a test data source
// No code lies at these five addresses. SetUp binds a host lambda to each, and the entry points
// reach them by loading the address from ERR or SOURCE.
constexpr u32 ERROR_EXIT = 0x08A42000;
constexpr u32 EMIT = 0x08A42010;
constexpr u32 INIT = 0x08A42020;
constexpr u32 FILL = 0x08A42030;
constexpr u32 TERM = 0x08A42040;
constexpr u32 ROWS = 0x08A43000;
constexpr u32 ROW_AREA = 0x08A44000;

// A smooth ramp, so lossy coding shifts each sample only a little and a small tolerance can be
// used. The largest value compared by a test is at x 36, y 19, channel 2: 30 + 72 + 38 + 80 = 220,
// below the wrap at 256.
std::uint8_t pattern(std::uint32_t x, std::uint32_t y, int c) {
  return static_cast<std::uint8_t>(30 + 2 * x + 2 * y + 40 * static_cast<std::uint32_t>(c));
}

class JpegLibraryTest : public GuestTest {
 protected:
  std::vector<u8> stream;
  u32 chunk = 0;            // the test source hands out this many bytes per refill (0: all)
  // FILL computes stream.size() - fed unsigned, so this must never pass the stream's size. A test
  // that loads SOURCE by hand has to set it to match.
  u32 fed = 0;              // bytes the test source has handed out
  u32 fill_result = 1;
  // Bit 0x10000 is set along with the state, so an error raised in state 0 still differs from 0,
  // which means no error. Tests clear it before the call they check.
  u32 error_state = 0;      // the record's state when the error exit ran
  // Only ever moves up: a freed block is not handed out again until block_pool_init resets it,
  // which jpeg_CreateDecompress brings about for each new record.
  u32 pool_next = JPEG_POOL_MEMORY;
  std::map<u32, u32> blocks;  // live back-end blocks and their sizes
  callee_arg_list freed;

  // The jpeg_mem_* glue runs for real; only the block_pool_* routines beneath it and the callbacks
  // are replaced. Host-side images are keyed by record address and every test uses RECORD, so they
  // are dropped both here and in TearDown.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    jpeg_stream_reset();
    // The game's block pool under its memory hooks: first fit is not needed here, a bump will do.
    fake_fn(eb::block_pool_init::address, [this] {
      pool_next = JPEG_POOL_MEMORY;
      blocks.clear();
    });
    fake_fn(eb::block_pool_alloc::address, [this] {
      // Rounds up to the pool's 16-byte granule: a request of 118 bytes takes 128. The map keeps
      // the size as asked, so tests can check the exact request.
      const u32 size = (reg(R_A1) + 15) & ~15u;
      if (pool_next + size > JPEG_POOL_MEMORY + JPEG_POOL_BYTES) {
        reg(R_V0) = 0;
        return;
      }
      reg(R_V0) = pool_next;
      pattern_fill(pool_next, reg(R_A1));  // a block holds what its last user left
      blocks[pool_next] = reg(R_A1);
      pool_next += size;
    });
    fake_logged(eb::block_pool_free::address, "", [this] {
      // A block freed twice, or an address that was never handed out, fails here.
      EXPECT_EQ(blocks.count(reg(R_A1)), 1u) << std::hex << reg(R_A1);
      blocks.erase(reg(R_A1));
    });
    freed.bind(call_log, eb::block_pool_free::address, 1);
    // Ending the run stands in for the thread exit: control never gets back to the goto in
    // JPEG_RAISE, so the state is read here, at the moment of the error.
    fake_fn(ERROR_EXIT, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      error_state = psp_load_u32(RECORD + JPEG_DECOMPRESS_GLOBAL_STATE) | 0x10000;
      end_run();
    });
    fake_fn(EMIT, [] {});
    fake_fn(INIT, [] {});
    fake_fn(TERM, [] {});
    // Hands out the next piece of the stream: 250 bytes in chunks of 100 would go out as 100, 100
    // and 50. Once all is fed the count is 0, yet the answer is still fill_result, which lets a
    // test claim data that is not there.
    fake_fn(FILL, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      const u32 n = chunk == 0 ? static_cast<u32>(stream.size()) - fed : std::min<u32>(chunk, static_cast<u32>(stream.size()) - fed);
      psp_store_u32(SOURCE + 0, DATA + fed);
      psp_store_u32(SOURCE + 4, n);
      fed += n;
      reg(R_V0) = fill_result;
    });
    // Just these two slots are filled, as the entry points call no other routine of the error
    // manager.
    psp_store_u32(ERR + JPEG_ERROR_MANAGER_ERROR_EXIT, ERROR_EXIT);
    psp_store_u32(ERR + JPEG_ERROR_MANAGER_EMIT_MESSAGE, EMIT);
    // Offsets 8, 12 and 24 are the init, fill and term routines. The skip and resync slots at 16
    // and 20 stay unset because the entry points never call them.
    psp_store_u32(SOURCE + 8, INIT);
    psp_store_u32(SOURCE + 12, FILL);
    psp_store_u32(SOURCE + 24, TERM);
  }
  void TearDown() override {
    jpeg_stream_reset();
    GuestTest::TearDown();
  }

  // Touches neither fed nor SOURCE, so the caller sets the source's address and count afterwards.
  void put(std::vector<std::uint8_t> bytes) {
    stream = std::move(bytes);
    for (u32 i = 0; i < stream.size(); ++i) psp_store_u8(DATA + i, stream[i]);
  }
  void run(u32 address, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = RECORD;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(address);
  }
  // A record created with the test's error manager and source, its header read.
  void open_record() {
    // Has to be stored before creation, because a failed check there already loads the exit
    // routine from the record.
    psp_store_u32(RECORD + JPEG_DECOMPRESS_ERR, ERR);
    psp_store_u32(RECORD + JPEG_DECOMPRESS_CLIENT_DATA, 0x1234);
    // Garbage from offset 16 on, past the error manager and client data just stored, shows that
    // creation clears the rest.
    for (u32 at = 16; at < JPEG_DECOMPRESS_SIZE; at += 4) psp_store_u32(RECORD + at, 0xA5A5A5A5);
    // The version and record size stand as plain numbers, so a change to either constant in the
    // library makes creation raise an error here.
    run(eb::jpeg_CreateDecompress::address, 62, 432);
    // Must follow creation, which clears this field. The record is now in state 200.
    psp_store_u32(RECORD + JPEG_DECOMPRESS_SRC, SOURCE);
  }
  // Goes through the routine address kept in the memory manager, as the library's callers do, so
  // the pointer stored at creation is tested too.
  u32 sarray(u32 pool, u32 samples, u32 rows) {
    reg(R_A0) = RECORD;
    reg(R_A1) = pool;
    reg(R_A2) = samples;
    reg(R_A3) = rows;
    call(psp_load_u32(psp_load_u32(RECORD + JPEG_DECOMPRESS_MEM) + JPEG_MEMORY_MANAGER_ALLOC_SARRAY));
    return reg(R_V0);
  }
};

TEST_F(JpegLibraryTest, WholeDecodeFillsTheRecordAndReleasesEverything) {
  struct Case {
    u32 width, height;
    int components;
    bool progressive;
    u32 chunk;
    u32 source_space, output_space;
  };
  // Covers a preloaded source, one fed in 100-byte chunks, a grey image, a progressive one and a
  // single pixel. Colour spaces use the library's numbering: 1 grey, 2 RGB, 3 YCbCr.
  const Case cases[] = {{13, 9, 3, false, 0, 3, 2}, {13, 9, 3, false, 100, 3, 2}, {10, 5, 1, false, 0, 1, 1},
                        {20, 17, 3, true, 0, 3, 2}, {1, 1, 3, false, 0, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    put(platform::jpeg_test_encode(c.width, c.height, c.components, pattern, c.progressive));
    chunk = c.chunk;
    fed = 0;
    freed.clear();
    // The call counts run on through all the cases, so each case checks differences from these
    // starting values.
    const u32 init0 = calls(INIT), fill0 = calls(FILL), emit0 = calls(EMIT), term0 = calls(TERM);
    open_record();
    EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_ERR), ERR) << "the error manager is kept";
    EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_CLIENT_DATA), 0x1234u);
    EXPECT_EQ(psp_load_u8(RECORD + JPEG_DECOMPRESS_IS_DECOMPRESSOR), 1u);
    EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_GLOBAL_STATE), 200u);
    // Offset 428 is the last word of the 432-byte record, the end of the clearing loop.
    EXPECT_EQ(psp_load_u32(RECORD + 428), 0u);
    const u32 mem = psp_load_u32(RECORD + JPEG_DECOMPRESS_MEM);
    EXPECT_EQ(mem, JPEG_POOL_MEMORY) << "the manager comes from the back end";
    EXPECT_EQ(blocks[mem], JPEG_MEMORY_MANAGER_SIZE);
    EXPECT_EQ(psp_load_u32(mem + JPEG_MEMORY_MANAGER_ALLOC_SARRAY), eb::alloc_sarray::address);
    EXPECT_EQ(psp_load_u32(mem + JPEG_MEMORY_MANAGER_MAX_TO_USE), 0x10000u);
    // The fake pool filled this block with a pattern, so a zero word proves that creation cleared
    // it.
    for (u32 at = 0; at < JPEG_MEMORY_MANAGER_SIZE; at += 4) {
      if (at != JPEG_MEMORY_MANAGER_ALLOC_SARRAY && at != JPEG_MEMORY_MANAGER_MAX_TO_USE) {
        EXPECT_EQ(psp_load_u32(mem + at), 0u) << "manager word " << at;
      }
    }

    psp_store_u32(SOURCE + 0, DATA);
    // A chunked case starts with a count of 0, which makes the header reader call the refill
    // routine before it has seen a byte.
    psp_store_u32(SOURCE + 4, c.chunk == 0 ? static_cast<u32>(stream.size()) : 0);
    // Keeps FILL in step: it goes on after the bytes the source already holds.
    fed = psp_load_u32(SOURCE + 4);
    // The header's defaults show over values an application left in the record.
    for (u32 at : {JPEG_DECOMPRESS_OUTPUT_GAMMA, JPEG_DECOMPRESS_DCT_METHOD}) psp_store_u32(RECORD + at, 0x5A5A5A5A);
    run(eb::jpeg_read_header::address, 1);
    EXPECT_EQ(reg(R_V0), 1u);
    EXPECT_EQ(calls(INIT) - init0, 1u);
    // Size divided by chunk, rounded up: 250 bytes would need 3 refills. The reader raises an
    // error on the tenth refill, so a chunked stream here may be at most 900 bytes long.
    EXPECT_EQ(calls(FILL) - fill0, c.chunk == 0 ? 0u : (static_cast<u32>(stream.size()) + c.chunk - 1) / c.chunk);
    EXPECT_EQ(psp_load_u32(SOURCE + 0), DATA + stream.size()) << "the source is left at the end";
    EXPECT_EQ(psp_load_u32(SOURCE + 4), 0u);
    const std::pair<u32, u32> header[] = {
        {JPEG_DECOMPRESS_GLOBAL_STATE, 202}, {JPEG_DECOMPRESS_IMAGE_W, c.width}, {JPEG_DECOMPRESS_IMAGE_H, c.height},
        {JPEG_DECOMPRESS_NUM_COMPONENTS, static_cast<u32>(c.components)}, {JPEG_DECOMPRESS_JPEG_COLOR_SPACE, c.source_space},
        {JPEG_DECOMPRESS_OUT_COLOR_SPACE, c.output_space}, {JPEG_DECOMPRESS_SCALE_NUM, 1}, {JPEG_DECOMPRESS_SCALE_DENOM, 1},
        {JPEG_DECOMPRESS_OUTPUT_GAMMA, 0}, {JPEG_DECOMPRESS_OUTPUT_GAMMA + 4, 0x3FF00000}, {JPEG_DECOMPRESS_DCT_METHOD, 0},
        {JPEG_DECOMPRESS_DESIRED_COLORS, 256}};
    for (const auto& [at, want] : header) EXPECT_EQ(psp_load_u32(RECORD + at), want) << at;
    EXPECT_EQ(psp_load_u8(RECORD + JPEG_DECOMPRESS_FANCY_UPSAMPLING), 1u);
    EXPECT_EQ(psp_load_u8(RECORD + JPEG_DECOMPRESS_BLOCK_SMOOTHING), 1u);

    // Shows that starting the decompressor sets the scanline to 0 itself.
    psp_store_u32(RECORD + JPEG_DECOMPRESS_SCANLINE, 0x5A5A5A5A);
    run(eb::jpeg_start_decompress::address);
    EXPECT_EQ(reg(R_V0), 1u);
    const std::pair<u32, u32> output[] = {
        {JPEG_DECOMPRESS_OUTPUT_W, c.width}, {JPEG_DECOMPRESS_OUTPUT_H, c.height}, {JPEG_DECOMPRESS_OUT_COLOR_COMPONENTS, static_cast<u32>(c.components)},
        {JPEG_DECOMPRESS_COMPONENTS, static_cast<u32>(c.components)}, {JPEG_DECOMPRESS_OUTBUF_HEIGHT, 1}, {JPEG_DECOMPRESS_SCANLINE, 0},
        {JPEG_DECOMPRESS_GLOBAL_STATE, 205}};
    for (const auto& [at, want] : output) EXPECT_EQ(psp_load_u32(RECORD + at), want) << at;

    const u32 stride = c.width * static_cast<u32>(c.components);
    const u32 rows = sarray(JPEG_MEMORY_MANAGER_POOL_IMAGE, stride, 2);
    ASSERT_NE(rows, 0u);
    // Rows lie end to end with no padding between them.
    EXPECT_EQ(psp_load_u32(rows + 4), psp_load_u32(rows) + stride);
    int worst = 0;
    for (u32 y = 0; y < c.height;) {
      psp_store_u8(psp_load_u32(rows + 4) + stride, 0xEE);  // the block's last byte + 1 stays
      run(eb::jpeg_read_scanlines::address, rows, 2);
      const u32 got = reg(R_V0);
      // Nine rows come as 2, 2, 2, 2 and 1. This must be an ASSERT: it leaves the test on a wrong
      // count, where a result of 0 would otherwise keep the loop from ever advancing.
      ASSERT_EQ(got, std::min(2u, c.height - y));
      EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_SCANLINE), y + got);
      for (u32 r = 0; r < got; ++r) {
        for (u32 i = 0; i < stride; ++i) {
          // Samples are interleaved: with three components, i = 7 is pixel 2, channel 1.
          const u32 x = i / static_cast<u32>(c.components);
          const int want = pattern(x, y + r, static_cast<int>(i % static_cast<u32>(c.components)));
          worst = std::max(worst, std::abs(static_cast<int>(psp_load_u8(psp_load_u32(rows + 4 * r) + i)) - want));
        }
      }
      y += got;
    }
    EXPECT_LE(worst, 8);
    // A read past the end only warns and leaves the state at 205, so the finish below still
    // succeeds.
    run(eb::jpeg_read_scanlines::address, rows, 1);
    EXPECT_EQ(reg(R_V0), 0u) << "past the last row";
    // The warning path leaves through the common exit, so the frame is closed and ra restored
    // there as well.
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "back through the caller's return address";
    EXPECT_EQ(calls(EMIT) - emit0, 1u);

    // The array's address is one header past the start of its block, and the block is what gets
    // freed.
    const u32 row_block = rows - JPEG_LARGE_BLOCK_HEADER;
    run(eb::jpeg_finish_decompress::address);
    EXPECT_EQ(reg(R_V0), 1u);
    EXPECT_EQ(calls(TERM) - term0, 1u);
    EXPECT_EQ(freed, std::vector<u32>{row_block}) << "the image pool goes at the finish";
    EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_GLOBAL_STATE), 200u);
    EXPECT_EQ(psp_load_u32(mem + JPEG_MEMORY_MANAGER_TOTAL), 0u);
    // The manager outlives the finish, so a permanent block can still be allocated and stays until
    // the record is destroyed.
    const u32 kept = sarray(JPEG_MEMORY_MANAGER_POOL_PERMANENT, 4, 1);
    run(eb::jpeg_destroy_decompress::address);
    // The manager goes last because it holds the list heads that the walk over the blocks reads.
    EXPECT_EQ(freed, (std::vector<u32>{row_block, kept - JPEG_LARGE_BLOCK_HEADER, mem}));
    EXPECT_TRUE(blocks.empty());
    EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_MEM), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_GLOBAL_STATE), 0u);
    EXPECT_EQ(jpeg_stream_count(), 0u);
    EXPECT_EQ(error_state, 0u);
  }
}

TEST_F(JpegLibraryTest, SampleArraysFromTheBackEnd) {
  put(platform::jpeg_test_encode(8, 8, 3, pattern));
  open_record();
  for (u32 at = 0; at < 0x400; at += 4) psp_store_u32(pool_next + at, 0xA5A5A5A5);
  const u32 mem = psp_load_u32(RECORD + JPEG_DECOMPRESS_MEM);
  const u32 rows = sarray(1, 30, 3);
  const u32 block = rows - JPEG_LARGE_BLOCK_HEADER;
  EXPECT_EQ(psp_load_u32(block + 8), 0u);
  EXPECT_EQ(psp_load_u32(block + 12), 0u);
  // Header 16, three row addresses 12 and three rows of 30 make 118 bytes.
  EXPECT_EQ(blocks[block], 16u + 3 * 4 + 3 * 30);
  // The block's own count leaves out the header, 3 * (4 + 30) = 102, while the manager's total
  // below includes it, 118. The manager's own block is not part of that total.
  EXPECT_EQ(psp_load_u32(block + JPEG_LARGE_BLOCK_BYTES), 3u * 34);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(rows + 4 * i), rows + 12 + 30 * i);
  // List heads are one word per pool, so pool 1 is at +4. Pool 0 must still be empty at the end.
  EXPECT_EQ(psp_load_u32(mem + JPEG_MEMORY_MANAGER_LARGE_LIST + 4), block);
  EXPECT_EQ(psp_load_u32(mem + JPEG_MEMORY_MANAGER_TOTAL), 16u + 3 * 34);
  EXPECT_EQ(psp_load_u32(mem + JPEG_MEMORY_MANAGER_LAST_ROWS), 3u);
  const u32 second = sarray(1, 8, 1) - JPEG_LARGE_BLOCK_HEADER;
  EXPECT_EQ(psp_load_u32(second + JPEG_LARGE_BLOCK_NEXT), block) << "newest first";
  EXPECT_EQ(psp_load_u32(mem + JPEG_MEMORY_MANAGER_LARGE_LIST), 0u);

  // A bad pool, an empty row, more than one allocation may hold, a full back end: errors.
  const u32 bad[][3] = {{2, 8, 1}, {1, 0, 1}, {1, 0x40000000, 4}, {1, 0x10000, 1}};
  for (const auto& b : bad) {
    error_state = 0;
    reg(R_A0) = RECORD;
    reg(R_A1) = b[0];
    reg(R_A2) = b[1];
    reg(R_A3) = b[2];
    call(eb::alloc_sarray::address);
    EXPECT_NE(error_state, 0u) << b[0] << " " << b[1];
  }
}

TEST_F(JpegLibraryTest, ErrorsGoToTheErrorManager) {
  const auto good = platform::jpeg_test_encode(16, 64, 3, pattern);
  auto not_jpeg = good;
  not_jpeg[0] = 0x42;
  // The second copy's start-of-image marker falls inside the first copy's image data. The decoder
  // therefore meets damage and not the end of its input, and the header reader lets that through.
  std::vector<std::uint8_t> broken(good.begin(), good.end() - 200);  // data broken by a marker
  broken.insert(broken.end(), good.begin(), good.end());

  // Creation: a wrong version or size.
  for (const auto& [version, size] : {std::pair<u32, u32>{61, 432}, {62, 428}}) {
    error_state = 0;
    psp_store_u32(RECORD + JPEG_DECOMPRESS_ERR, ERR);
    psp_store_u32(RECORD + JPEG_DECOMPRESS_MEM, 0x5A5A5A5A);
    run(eb::jpeg_CreateDecompress::address, version, size);
    // Both checks come before the record is cleared, so the state seen is what memory held, 0
    // here.
    EXPECT_EQ(error_state, 0x10000u) << version;
    // Cleared even when creation fails, so destroying the record finds no manager to release.
    EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_MEM), 0u);
  }
  // Not a JPEG: the header read fails.
  put(not_jpeg);
  open_record();
  psp_store_u32(SOURCE + 0, DATA);
  psp_store_u32(SOURCE + 4, static_cast<u32>(stream.size()));
  error_state = 0;
  run(eb::jpeg_read_header::address, 1);
  // The state moves to 201 before any data is decoded, so a bad stream is reported from there.
  EXPECT_EQ(error_state, 0x10000u | 201);
  // Out of order: scanlines before the start, a start before the header.
  put(good);
  open_record();
  // Each of the three calls below fails its state check and changes nothing, so the same record
  // can go on to a proper header read afterwards.
  error_state = 0;
  run(eb::jpeg_start_decompress::address);
  EXPECT_EQ(error_state, 0x10000u | 200);
  error_state = 0;
  run(eb::jpeg_read_scanlines::address, ROWS, 1);
  EXPECT_EQ(error_state, 0x10000u | 200);
  error_state = 0;
  run(eb::jpeg_finish_decompress::address);
  EXPECT_EQ(error_state, 0x10000u | 200);
  // Finishing with rows unread.
  psp_store_u32(SOURCE + 0, DATA);
  psp_store_u32(SOURCE + 4, static_cast<u32>(stream.size()));
  run(eb::jpeg_read_header::address, 1);
  run(eb::jpeg_start_decompress::address);
  error_state = 0;
  run(eb::jpeg_finish_decompress::address);
  EXPECT_EQ(error_state, 0x10000u | 205);
  // Image data broken by a marker: every row reads, the finish fails.
  put(broken);
  // Reopening needs no destroy first: creation drops the old host image and sets the pool up anew.
  open_record();
  psp_store_u32(SOURCE + 0, DATA);
  psp_store_u32(SOURCE + 4, static_cast<u32>(stream.size()));
  error_state = 0;
  run(eb::jpeg_read_header::address, 1);
  EXPECT_EQ(reg(R_V0), 1u);
  run(eb::jpeg_start_decompress::address);
  psp_store_u32(ROWS, ROW_AREA);
  // All 64 rows must be read, since an unread row would make the finish fail in state 205 as well
  // and hide the error meant here.
  for (u32 y = 0; y < 64; ++y) run(eb::jpeg_read_scanlines::address, ROWS, 1);
  EXPECT_EQ(error_state, 0u);
  run(eb::jpeg_finish_decompress::address);
  EXPECT_EQ(error_state, 0x10000u | 205);
  // A row address outside guest memory.
  put(good);
  open_record();
  psp_store_u32(SOURCE + 0, DATA);
  psp_store_u32(SOURCE + 4, static_cast<u32>(stream.size()));
  run(eb::jpeg_read_header::address, 1);
  run(eb::jpeg_start_decompress::address);
  // The row copy answers 0 for this address, and the entry point turns that into an error.
  psp_store_u32(ROWS, 0x00000100);
  error_state = 0;
  run(eb::jpeg_read_scanlines::address, ROWS, 1);
  EXPECT_EQ(error_state, 0x10000u | 205);
}

TEST_F(JpegLibraryTest, TruncatedStreams) {
  const auto good = platform::jpeg_test_encode(16, 16, 3, pattern);
  // A source with no more to give: it suspends, and the header read answers 0.
  put(std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2));
  open_record();
  psp_store_u32(SOURCE + 0, DATA);
  psp_store_u32(SOURCE + 4, static_cast<u32>(stream.size()));
  // Everything counts as handed out, so a refill supplies 0 bytes.
  fed = static_cast<u32>(stream.size());
  fill_result = 0;
  run(eb::jpeg_read_header::address, 1);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(FILL), 1u);
  EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_GLOBAL_STATE), 201u);
  EXPECT_EQ(error_state, 0u);
  // A source that hands out nothing but claims data: the refills run out and it is an error.
  fill_result = 1;
  // Resumes in state 201, so the source is not started again and the bytes already taken are kept.
  run(eb::jpeg_read_header::address, 1);
  EXPECT_EQ(error_state, 0x10000u | 201);
  // One call from the suspended read, then nine here: refills are allowed while the counter is 0
  // to 8, and at 9 the error is raised.
  EXPECT_EQ(calls(FILL), 2u + 8);

  // The game's own source starts the data over when it is used up: the second start of image
  // inside the first is an error, as for the library.
  for (u32 cut : {20u, static_cast<u32>(good.size() / 2), static_cast<u32>(good.size() - 2)}) {
    put(std::vector<std::uint8_t>(good.begin(), good.begin() + cut));
    // The job's address and size come first because jpeg_source_setup copies them into the source
    // fields. It also replaces SOURCE on the record, while the test's error manager stays.
    psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA, DATA);
    psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA_SIZE, cut);
    open_record();
    reg(R_A0) = RECORD;
    call(eb::jpeg_source_setup::address);
    error_state = 0;
    run(eb::jpeg_read_header::address, 1);
    // The error may come from the header, a row or the finish. Each step runs only while there is
    // none, as the error exit would have ended the thread.
    if (error_state == 0) {
      run(eb::jpeg_start_decompress::address);
      psp_store_u32(ROWS, ROW_AREA);
      for (u32 y = 0; y < 16 && error_state == 0; ++y) run(eb::jpeg_read_scanlines::address, ROWS, 1);
      if (error_state == 0) run(eb::jpeg_finish_decompress::address);
    }
    EXPECT_NE(error_state, 0u) << cut;
  }
}

TEST_F(JpegLibraryTest, ResyncHasNothingToDo) {
  reg(R_A0) = RECORD;
  // Called directly, because the glue stores this routine in the source but the entry points never
  // call it.
  reg(R_A1) = 3;
  call(eb::jpeg_resync_to_restart::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

// The texture request through the game's glue and these entry points: the decoding thread runs
// first (its exit ends the run), then the request finds it ended with that status.
class JpegTextureEndToEndTest : public JpegLibraryTest {
 protected:
  static constexpr u32 TEXTURE = 0x08A10000;
  static constexpr u32 PIXELS = 0x08B00000;
  static constexpr u32 WIDTH_OUT = 0x08A30000;
  static constexpr u32 HEIGHT_OUT = 0x08A30010;
  // Matches no decode status, so a thread that never exits shows up in the results.
  u32 exit_status = 0xFFFF;

  void SetUp() override {
    JpegLibraryTest::SetUp();
    fake_fn(eb::gelib_image_reset::address, [] {});
    fake_fn(eb::gelib_image_create_pixels::address, [this] { reg(R_V0) = 1; });
    // The texture's pixels are a fixed guest area, which lets the tests inspect every texel and
    // what lies behind it.
    fake_fn(eb::gelib_image_pixels::address, [this] { reg(R_V0) = PIXELS; });
    fake_hle(im::sceKernelDcacheWritebackAll::nid, [] {});
    fake_hle(im::sceKernelExitThread::nid, [this] {
      exit_status = reg(R_A0);
      end_run();
    });
    // Creating and starting a thread runs nothing; the exit status query answers with what the
    // earlier direct run left.
    fake_hle(im::sceKernelCreateThread::nid, [this] { reg(R_V0) = 0x4000123; });
    fake_hle(im::sceKernelStartThread::nid, [this] { reg(R_V0) = 0; });
    fake_hle(im::sceKernelGetThreadExitStatus::nid, [this] { reg(R_V0) = exit_status; });
    fake_hle(im::sceKernelDeleteThread::nid, [this] { reg(R_V0) = 0; });
  }

  u32 decode(const std::vector<std::uint8_t>& jpeg) {
    put(jpeg);
    // Filled by hand because the thread body runs before the request.
    psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA, DATA);
    psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA_SIZE, static_cast<u32>(jpeg.size()));
    psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_TEXTURE, TEXTURE);
    // A thread entry gets the length of its argument block in a0 and its address in a1; here the
    // block is one word holding the job's address.
    psp_store_u32(0x08A50000, JPEG_JOB);
    reg(R_A0) = 4;
    reg(R_A1) = 0x08A50000;
    call(eb::jpeg_decode_thread::address);
    reg(R_A0) = TEXTURE;
    reg(R_A1) = DATA;
    reg(R_A2) = static_cast<u32>(jpeg.size());
    reg(R_A3) = WIDTH_OUT;
    // The fifth argument goes in t0, the register after a3 in the PSP's calling convention.
    reg(R_T0) = HEIGHT_OUT;
    call(eb::jpeg_texture_decode::address);
    return reg(R_V0);
  }
};

TEST_F(JpegTextureEndToEndTest, ColourImageBecomesPaddedRgbaRows) {
  // Covers the 64 by 32 texture and 16 words beyond it, so missing padding and a write past the
  // end both show.
  for (u32 i = 0; i < 64 * 32 + 16; ++i) psp_store_u32(PIXELS + 4 * i, 0x12345678);
  const auto jpeg = platform::jpeg_test_encode(37, 20, 3, pattern);
  EXPECT_EQ(decode(jpeg), 0u);
  EXPECT_EQ(exit_status, 0u);
  EXPECT_EQ(psp_load_u16(WIDTH_OUT), 37u);
  EXPECT_EQ(psp_load_u16(HEIGHT_OUT), 20u);
  // The texture is larger than the 37 by 20 image, so rows are 64 pixels apart and the rest is
  // padding.
  EXPECT_EQ(psp_load_u16(JPEG_JOB + JPEG_DECODE_JOB_TEX_W), 64u);
  EXPECT_EQ(psp_load_u16(JPEG_JOB + JPEG_DECODE_JOB_TEX_H), 32u);
  int worst = 0;
  u32 wrong_padding = 0;
  for (u32 y = 0; y < 32; ++y) {
    for (u32 x = 0; x < 64; ++x) {
      const u32 px = PIXELS + 4 * (64 * y + x);
      if (x < 37 && y < 20) {
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(static_cast<int>(psp_load_u8(px + static_cast<u32>(c))) - pattern(x, y, c)));
        // Also counts image pixels that are not opaque. Padding must be opaque black, bytes 0, 0,
        // 0, 255 in memory.
        if (psp_load_u8(px + 3) != 255) ++wrong_padding;
      } else if (psp_load_u32(px) != 0xFF000000u) {
        ++wrong_padding;
      }
    }
  }
  EXPECT_LE(worst, 8);
  EXPECT_EQ(wrong_padding, 0u);
  EXPECT_EQ(psp_load_u32(PIXELS + 4 * 64 * 32), 0x12345678u);
  EXPECT_TRUE(blocks.empty()) << "the record was destroyed";
  EXPECT_EQ(jpeg_stream_count(), 0u);
}

TEST_F(JpegTextureEndToEndTest, GreyDamagedAndTruncatedImagesFail) {
  const auto grey = platform::jpeg_test_encode(40, 30, 1, pattern);
  auto damaged = platform::jpeg_test_encode(40, 30, 3, pattern);
  damaged[0] = 0;
  const auto colour = platform::jpeg_test_encode(40, 30, 3, pattern);
  const std::vector<std::uint8_t> truncated(colour.begin(), colour.end() - 40);  // inside its image data
  // Grey is refused for its component count; the other two end in the decompressor's error exit.
  const std::pair<std::vector<std::uint8_t>, u32> cases[] = {{grey, 3}, {damaged, 2}, {truncated, 2}};
  for (const auto& [jpeg, status] : cases) {
    // A marker value: a failed request must leave the caller's width untouched.
    psp_store_u16(WIDTH_OUT, 0xAAAA);
    // The request answers the negated status, so 3 comes back as 0xFFFFFFFD.
    EXPECT_EQ(decode(jpeg), 0u - status);
    EXPECT_EQ(exit_status, status);
    EXPECT_EQ(psp_load_u16(WIDTH_OUT), 0xAAAAu);
  }
  // The grey and damaged images fail before a texture is set up, while the truncated one gets
  // through its header first.
  EXPECT_EQ(calls(eb::gelib_image_reset::address), 1u) << "only the truncated colour image got a texture";
}

}  // namespace
