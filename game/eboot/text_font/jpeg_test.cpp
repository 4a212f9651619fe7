// The JPEG texture decoder: the request and its thread handshake, the decoding thread's steps and
// statuses on real streams, the row conversion with its black padding, the size rounding, and
// the memory, data source and error glue the decompressor calls.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/eboot/text_font/jpeg_decode.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "host/core/game_hooks.h"
#include "host/platform/jpeg_decoder.h"
#include "host/platform/jpeg_test_encode.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Fixed guest addresses, spaced so that no buffer reaches the next one. DATA has 64 KiB before
// WIDTH_OUT, which bounds the size of a test stream.
constexpr u32 TEXTURE = 0x08A10000;
constexpr u32 DATA = 0x08A20000;
constexpr u32 WIDTH_OUT = 0x08A30000;
constexpr u32 HEIGHT_OUT = 0x08A30010;
constexpr u32 RECORD = 0x08A40000;
constexpr u32 PIXELS = 0x08B00000;
// Must be neither 0 nor an 0x8... code, because the request takes both of those as a thread that
// was not created.
constexpr u32 THREAD_ID = 0x04A00011;

// The sum wraps at 256: x 99, y 59, c 2 gives 20 + 99 + 118 + 60 = 297, stored as 41. That does no
// harm, since expected pixels come from decoding the encoded stream, not from this formula.
std::uint8_t smooth(std::uint32_t x, std::uint32_t y, int c) {
  return static_cast<std::uint8_t>(20 + x + 2 * y + 30 * static_cast<std::uint32_t>(c));
}

class JpegTest : public GuestTest {
 protected:
  std::map<u32, u32> pool_blocks;  // the fake pool's live blocks and their sizes
  u32 pool_next = 0;

  // A test may end with its record never destroyed, as the failing thread runs do, so the host's
  // stream state is reset both before and after each test.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    jpeg_stream_reset();
  }
  void TearDown() override {
    jpeg_stream_reset();
    GuestTest::TearDown();
  }
  // The back end's block pool: a bump allocator over the pool memory.
  void fake_pool() {
    fake_fn(eb::block_pool_init::address, [this] {
      pool_next = JPEG_POOL_MEMORY;
      pool_blocks.clear();
    });
    fake_fn(eb::block_pool_alloc::address, [this] {
      // Returns the current top, then moves it past the request rounded up to 16 bytes: 20 bytes
      // advance it by 32. The map keeps the size as asked. Freed space is not handed out again
      // before the next init, so an address names one block.
      reg(R_V0) = pool_next;
      pool_blocks[pool_next] = reg(R_A1);
      pool_next += (reg(R_A1) + 15) & ~15u;
    });
    // erase returns 1 only for the start address of a live block, so a double free or a stray
    // pointer fails the test that runs it.
    fake_fn(eb::block_pool_free::address, [this] { EXPECT_EQ(pool_blocks.erase(reg(R_A1)), 1u); });
  }
  void put_jpeg(const std::vector<std::uint8_t>& bytes) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(DATA + i, bytes[i]);
  }
  void start_record(const std::vector<std::uint8_t>& bytes);
};

TEST_F(JpegTest, SizeRoundUp) {
  // The result is a power of two from 32 to 512. The side is taken as signed, so -5 and 0x80000000
  // give 32 like 0 does. Above 512 it is capped, so 1000 gives a texture smaller than the image.
  const std::pair<u32, u32> cases[] = {{0, 32},    {1, 32},    {31, 32},   {32, 32},   {33, 64},
                                       {64, 64},   {65, 128},  {128, 128}, {200, 256}, {256, 256},
                                       {257, 512}, {512, 512}, {1000, 512}, {static_cast<u32>(-5), 32},
                                       {0x80000000u, 32}};
  for (const auto& [side, want] : cases) {
    reg(R_A0) = side;
    call(eb::texture_size_round_up::address);
    EXPECT_EQ(reg(R_V0), want) << side;
  }
}

// The request: the job, the thread's parameters, the polling and the results.
class JpegRequestTest : public JpegTest {
 protected:
  // What the fake kernel calls answer. The defaults make a request succeed at the first poll, and
  // a test changes just the step it is about.
  u32 create_result = THREAD_ID;
  u32 start_result = 0;
  u32 running_answers = 0;  // how many polls answer "still running"
  u32 exit_status = 0;
  u32 polls = 0;
  // Thread ids passed to the delete call, collected across requests until cleared.
  callee_arg_list deleted;

  void SetUp() override {
    JpegTest::SetUp();
    // The arguments are the name, entry, priority, stack size, attributes and options. The job
    // fields are checked here, at creation, because the request must have filled them before a
    // thread can exist to read them.
    fake_hle(im::sceKernelCreateThread::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0x089B7E88u);
      EXPECT_EQ(reg(R_A1), eb::jpeg_decode_thread::address);
      EXPECT_EQ(reg(R_A2), 32u);
      EXPECT_EQ(reg(R_A3), 4096u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA), DATA);
      EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA_SIZE), 777u);
      EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_DECODE_JOB_TEXTURE), TEXTURE);
      reg(R_V0) = create_result;
    });
    // The thread's argument block is 4 bytes holding the job's address, not the job itself, so one
    // load through A2 must give JPEG_JOB.
    fake_hle(im::sceKernelStartThread::nid, [this] {
      EXPECT_EQ(reg(R_A0), THREAD_ID);
      EXPECT_EQ(reg(R_A1), 4u);
      EXPECT_EQ(psp_load_u32(reg(R_A2)), JPEG_JOB);
      reg(R_V0) = start_result;
    });
    fake_hle(im::sceKernelGetThreadExitStatus::nid, [this] {
      EXPECT_EQ(reg(R_A0), THREAD_ID);
      ++polls;
      if (running_answers > 0) {
        // Both codes must make the request poll again. The old count picks one by parity: starting
        // from 3, the answers are 0x800201A2, 0x800201A4, 0x800201A2, and then exit_status.
        reg(R_V0) = (running_answers-- % 2) ? 0x800201A2 : 0x800201A4;
      } else {
        reg(R_V0) = exit_status;
      }
    });
    // The delay is in microseconds, so the request sleeps 1 ms between polls and lets the decoding
    // thread run.
    fake_hle(im::sceKernelDelayThread::nid, [this] {
      EXPECT_EQ(reg(R_A0), 1000u);
      reg(R_V0) = 0;
    });
    fake_hle_logged(im::sceKernelDeleteThread::nid, "", [this] {
      reg(R_V0) = 0;
    });
    deleted.bind(call_log, im::sceKernelDeleteThread::nid, 0, true);
    // Two different marks, so that both an unwritten result and a swapped width and height show
    // up.
    psp_store_u16(WIDTH_OUT, 0xAAAA);
    psp_store_u16(HEIGHT_OUT, 0xBBBB);
    // No decoding thread runs in these tests, so the sizes it would leave in the job are planted
    // here for the request to copy out.
    psp_store_u16(JPEG_JOB + JPEG_DECODE_JOB_IMAGE_W, 100);
    psp_store_u16(JPEG_JOB + JPEG_DECODE_JOB_IMAGE_H, 60);
  }

  void request(u32 texture = TEXTURE) {
    reg(R_A0) = texture;
    reg(R_A1) = DATA;
    // The same size the thread creation fake expects to find in the job.
    reg(R_A2) = 777;
    reg(R_A3) = WIDTH_OUT;
    reg(R_T0) = HEIGHT_OUT;
    call(eb::jpeg_texture_decode::address);
  }
};

TEST_F(JpegRequestTest, SuccessWaitsForTheThreadAndReportsTheSizes) {
  running_answers = 3;
  request();
  EXPECT_EQ(reg(R_V0), 0u);
  // Three busy answers and the final one make four polls. The delay follows a busy answer only, so
  // there are three delays and none after the thread has ended.
  EXPECT_EQ(polls, 4u);
  EXPECT_EQ(hle_calls(im::sceKernelDelayThread::nid), 3u);
  EXPECT_EQ(deleted, std::vector<u32>{THREAD_ID});
  EXPECT_EQ(psp_load_u16(WIDTH_OUT), 100u);
  EXPECT_EQ(psp_load_u16(HEIGHT_OUT), 60u);
}

TEST_F(JpegRequestTest, ThreadStatusGivesMinusTheDecodeStatus) {
  for (u32 status : {1u, 2u, 3u}) {
    // The status goes both into the shared word and into the exit status, since the real thread
    // leaves the same value in both.
    psp_store_u32(JPEG_DECODE_STATUS, status);
    exit_status = status;
    deleted.clear();
    request();
    // The result is the negated status as a 32-bit word: status 2 returns 0xFFFFFFFE.
    EXPECT_EQ(reg(R_V0), 0u - status);
    EXPECT_EQ(deleted, std::vector<u32>{THREAD_ID});
    EXPECT_EQ(psp_load_u16(WIDTH_OUT), 0xAAAAu) << "sizes not written after a failure";
    EXPECT_EQ(psp_load_u16(HEIGHT_OUT), 0xBBBBu);
  }
}

TEST_F(JpegRequestTest, NoTextureDoesNothing) {
  request(0);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(hle_calls(im::sceKernelCreateThread::nid), 0u);
  // The job is still zero, so the null texture is turned away before anything is stored in it.
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA), 0u);
}

// These requests return 0, the same as a success. What tells them apart is that the size words
// keep their marks, so a caller cannot learn from the result alone that the image was decoded.
TEST_F(JpegRequestTest, ThreadNotCreatedOrNotStarted) {
  for (u32 id : {0u, 0x80020190u}) {
    create_result = id;
    request();
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(hle_calls(im::sceKernelStartThread::nid), 0u);
  }
  create_result = THREAD_ID;
  start_result = 0x80020190;
  request();
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(polls, 0u);
  // The single entry also shows that the two failed creations deleted nothing: there was no thread
  // to release.
  EXPECT_EQ(deleted, std::vector<u32>{THREAD_ID}) << "a thread that never ran is released";
  EXPECT_EQ(psp_load_u16(WIDTH_OUT), 0xAAAAu);
}

// The decoding thread on real JPEG streams and the decompressor's entry points, the back end's
// block pool and the texture routines faked.
class JpegThreadTest : public JpegTest {
 protected:
  std::vector<u32> order;  // texture calls by address, and the cache write-back
  // 1 lets the thread go on; the failure cases use 0x100 for an allocation that did not work.
  u32 alloc_result = 1;
  u32 pixels = PIXELS;
  // Starts at a value no decode status has, so a thread that never reached its exit is noticed.
  u32 exit_code = 0xFFFFFFFF;
  std::vector<std::uint8_t> jpeg;

  // Records the address before running the body, so the order holds even if the body's checks
  // fail. Address and body are captured by value because the fake is called long after track has
  // returned.
  void track(u32 address, std::function<void()> body = [] {}) {
    fake_fn(address, [this, address, body] {
      order.push_back(address);
      body();
    });
  }

  void SetUp() override {
    JpegTest::SetUp();
    fake_pool();
    track(eb::gelib_image_reset::address, [] { EXPECT_EQ(guest_regs.r[R_A0], TEXTURE); });
    // Every stream run through this fixture is 100x60, which rounds up to 128x64, so the size can
    // be checked as a constant.
    track(eb::gelib_image_create_pixels::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 128u);
      EXPECT_EQ(reg(R_A3), 64u);
      EXPECT_EQ(reg(R_T0), 1u);
      EXPECT_EQ(reg(R_T1), 1u);
      EXPECT_EQ(reg(R_T2), 0u);
      reg(R_V0) = alloc_result;
    });
    track(eb::gelib_image_pixels::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = pixels;
    });
    // A kernel call has no guest function address to record, so a marker value stands for it in
    // the order list.
    fake_hle(im::sceKernelDcacheWritebackAll::nid, [this] { order.push_back(0xCAC4E); });
    // The real call does not return. Ending the run here keeps guest code from going on past its
    // own exit.
    fake_hle(im::sceKernelExitThread::nid, [this] {
      exit_code = reg(R_A0);
      end_run();
    });
    // The argument block as the request passes it: a word holding the job's address. run_thread
    // gives the thread its length, 4, and this address.
    psp_store_u32(0x08A50000, JPEG_JOB);
  }

  void run_thread(std::vector<std::uint8_t> bytes) {
    jpeg = std::move(bytes);
    put_jpeg(jpeg);
    psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA, DATA);
    psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA_SIZE, static_cast<u32>(jpeg.size()));
    psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_TEXTURE, TEXTURE);
    psp_store_u32(JPEG_DECODE_STATUS, 7);  // cleared by the error set-up
    // The failure test runs the thread several times in one fixture, so calls from the run before
    // must not count.
    order.clear();
    reg(R_A0) = 4;
    reg(R_A1) = 0x08A50000;
    call(eb::jpeg_decode_thread::address);
  }
};

TEST_F(JpegThreadTest, DecodesIntoTheTextureAndExitsWithStatus0) {
  run_thread(platform::jpeg_test_encode(100, 60, 3, smooth));
  // The write-back must come last: the graphics hardware reads memory, not the CPU's cache, so
  // pixels still in the cache would be missing from the texture.
  const std::vector<u32> want = {eb::gelib_image_reset::address, eb::gelib_image_create_pixels::address,
                                 eb::gelib_image_pixels::address, 0xCAC4E};
  EXPECT_EQ(order, want);
  EXPECT_EQ(exit_code, 0u);
  // The thread's frame is 464 bytes below the stack top and the record starts 16 bytes into it. If
  // the frame layout changes, this sum must change with it.
  const u32 record = STACK_TOP - 464 + 16;  // the record lies in the thread's frame
  EXPECT_EQ(psp_load_u32(record), JPEG_ERROR_MGR);
  EXPECT_EQ(psp_load_u32(record + JPEG_DECOMPRESS_SCANLINE), 60u);
  EXPECT_EQ(psp_load_u32(record + JPEG_DECOMPRESS_MEM), 0u) << "destroyed";
  EXPECT_TRUE(pool_blocks.empty()) << "everything went back to the pool";
  EXPECT_EQ(psp_load_u16(JPEG_JOB + JPEG_DECODE_JOB_IMAGE_W), 100u);
  EXPECT_EQ(psp_load_u16(JPEG_JOB + JPEG_DECODE_JOB_IMAGE_H), 60u);
  EXPECT_EQ(psp_load_u16(JPEG_JOB + JPEG_DECODE_JOB_TEX_W), 128u);
  EXPECT_EQ(psp_load_u16(JPEG_JOB + JPEG_DECODE_JOB_TEX_H), 64u);
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_NEXT_BYTE), DATA + jpeg.size()) << "read to its end";
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_BYTES_LEFT), 0u);
  // First pixel of the last texture row, 4 * 128 * 63 = 32256 bytes in. The image ends at row 59,
  // so only padding can have written it.
  EXPECT_EQ(psp_load_u32(PIXELS + 4 * 128 * 63), 0xFF000000u) << "rows 60-63 padded";
  // Destroying the record must also release the host decoder's stream.
  EXPECT_EQ(jpeg_stream_count(), 0u);
}

TEST_F(JpegThreadTest, FailuresSkipTheRowsAndEndAtTheFinish) {
  // No row is read, so the finish raises the library's error: the status set stays, and neither
  // the record's destruction nor the write-back runs.
  struct Case {
    int components;
    u32 alloc, pixels, status;
    std::vector<u32> want;
  };
  const u32 reset = eb::gelib_image_reset::address, alloc = eb::gelib_image_create_pixels::address,
            level = eb::gelib_image_pixels::address;
  // Streams with 1 or 4 components stop with status 3 before any texture call. A failed allocation
  // or a null pixel pointer gives status 1, and the calls made up to that point show how far the
  // thread came.
  const Case cases[] = {
      {1, 1, PIXELS, 3, {}},
      {4, 1, PIXELS, 3, {}},
      {3, 0x100, PIXELS, 1, {reset, alloc}},
      {3, 1, 0, 1, {reset, alloc, level}},
  };
  for (const Case& c : cases) {
    alloc_result = c.alloc;
    pixels = c.pixels;
    run_thread(platform::jpeg_test_encode(100, 60, c.components, smooth));
    EXPECT_EQ(order, c.want) << c.components << " " << c.alloc;
    EXPECT_EQ(exit_code, c.status);
    // The error exit changes the status only when it is still 0, so the finish's error does not
    // hide the first cause.
    EXPECT_EQ(psp_load_u32(JPEG_DECODE_STATUS), c.status);
    // Already true for the first case, which makes no texture call: the sizes are stored before
    // the component count is judged.
    EXPECT_EQ(psp_load_u16(JPEG_JOB + JPEG_DECODE_JOB_IMAGE_W), 100u);
    EXPECT_EQ(psp_load_u16(JPEG_JOB + JPEG_DECODE_JOB_TEX_H), 64u);
    EXPECT_FALSE(pool_blocks.empty()) << "the record was not destroyed";
  }
}

// A record with decompression started on a real stream, through the game's own glue.
void JpegTest::start_record(const std::vector<std::uint8_t>& bytes) {
  // The order matters. The error manager is attached first, because creation can already raise an
  // error. The source is attached after creation, because creation clears the record, and the
  // header can be read only once there is a source.
  fake_pool();
  put_jpeg(bytes);
  psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA, DATA);
  psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA_SIZE, static_cast<u32>(bytes.size()));
  reg(R_A0) = RECORD;
  call(eb::jpeg_error_setup::address);
  reg(R_A0) = RECORD;
  // The library compares this version and record size with its own and raises an error when either
  // differs.
  reg(R_A1) = JPEG_LIBRARY_VERSION;
  reg(R_A2) = JPEG_DECOMPRESS_SIZE;
  call(eb::jpeg_CreateDecompress::address);
  reg(R_A0) = RECORD;
  call(eb::jpeg_source_setup::address);
  reg(R_A0) = RECORD;
  // Asks for a real image, so a stream holding only tables is an error.
  reg(R_A1) = 1;
  call(eb::jpeg_read_header::address);
  reg(R_A0) = RECORD;
  call(eb::jpeg_start_decompress::address);
}

TEST_F(JpegTest, RowsCarryTheImageAndPadWithOpaqueBlack) {
  // A 100x60 image into a 128x64 texture: each row the decoder's samples, then opaque black.
  const auto bytes = platform::jpeg_test_encode(100, 60, 3, smooth);
  platform::jpeg_image image;
  std::string reason;
  // An assertion rather than an expectation, because the loop below indexes the decoded samples.
  ASSERT_EQ(platform::jpeg_decode(bytes.data(), bytes.size(), image, reason), platform::jpeg_status::ok);
  start_record(bytes);
  // The thread normally fills these sizes; here the row routine is called without it.
  psp_store_u16(JPEG_JOB + JPEG_DECODE_JOB_IMAGE_W, 100);
  psp_store_u16(JPEG_JOB + JPEG_DECODE_JOB_TEX_W, 128);
  psp_store_u16(JPEG_JOB + JPEG_DECODE_JOB_TEX_H, 64);
  // Covers 65 rows, one more than the texture has. The extra row is a guard that must keep its
  // pattern.
  for (u32 i = 0; i < 128 * 65; ++i) psp_store_u32(PIXELS + 4 * i, 0x12345678);
  reg(R_A0) = RECORD;
  reg(R_A1) = JPEG_JOB;
  reg(R_A2) = PIXELS;
  call(eb::jpeg_rows_to_texture::address);
  EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_SCANLINE), 60u);
  // One image-pool sample array of one row of 300 samples.
  const u32 mem = psp_load_u32(RECORD + JPEG_DECOMPRESS_MEM);
  const u32 block = psp_load_u32(mem + JPEG_MEMORY_MANAGER_LARGE_LIST + 4 * JPEG_MEMORY_MANAGER_POOL_IMAGE);
  // 100 pixels of 3 samples are 300 bytes, rounded up to 304 by the memory manager.
  EXPECT_EQ(psp_load_u32(block + JPEG_LARGE_BLOCK_BYTES), 304u);
  EXPECT_EQ(psp_load_u32(mem + JPEG_MEMORY_MANAGER_LAST_ROWS), 1u);
  // No second block in the list: the one-row buffer is used again for every row instead of being
  // allocated each time.
  EXPECT_EQ(psp_load_u32(block + JPEG_LARGE_BLOCK_NEXT), 0u);
  u32 wrong = 0;
  for (u32 y = 0; y < 64; ++y) {
    for (u32 x = 0; x < 128; ++x) {
      const u32 px = PIXELS + 4 * (128 * y + x);
      u32 want = 0xFF000000u;
      if (y < 60 && x < 100) {
        const std::uint8_t* s = &image.samples[3 * (100 * y + x)];
        // The first sample goes in the low byte and opaque alpha in the high byte: samples 20, 50,
        // 80 give 0xFF503214. The strides differ: pixel (2, 1) reads samples from index 3 * 102 =
        // 306 and lands 4 * 130 = 520 bytes into the texture.
        want |= s[0] | (u32{s[1]} << 8) | (u32{s[2]} << 16);
      }
      // Counts each mismatch but reports only the first five, so a broken conversion does not
      // print thousands of lines.
      if (psp_load_u32(px) != want && wrong++ < 5) ADD_FAILURE() << "pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(psp_load_u32(PIXELS + 4 * 128 * 64), 0x12345678u) << "nothing past the texture";
}

TEST_F(JpegTest, TallerImageStopsReadingAtTheTextureHeight) {
  start_record(platform::jpeg_test_encode(32, 40, 3, smooth));
  psp_store_u16(JPEG_JOB + JPEG_DECODE_JOB_IMAGE_W, 32);
  psp_store_u16(JPEG_JOB + JPEG_DECODE_JOB_TEX_W, 32);
  // Rounding would give 40 rows a height of 64, so the smaller height is planted by hand. In use
  // this arises from the cap: an image of 600 rows gets a texture of 512.
  psp_store_u16(JPEG_JOB + JPEG_DECODE_JOB_TEX_H, 32);
  reg(R_A0) = RECORD;
  reg(R_A1) = JPEG_JOB;
  reg(R_A2) = PIXELS;
  call(eb::jpeg_rows_to_texture::address);
  EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_SCANLINE), 32u);
}

TEST_F(JpegTest, MemoryHooksServeThePool) {
  // The checks sit inside the fake because the descriptor must be complete by the time the pool's
  // init reads it.
  fake_fn(eb::block_pool_init::address, [this] {
    EXPECT_EQ(reg(R_A0), JPEG_BLOCK_POOL);
    EXPECT_EQ(psp_load_u32(JPEG_BLOCK_POOL + BLOCK_POOL_GRANULE), 16u);
    EXPECT_EQ(psp_load_u32(JPEG_BLOCK_POOL + BLOCK_POOL_ARENA), 0x09B795C0u);
    EXPECT_EQ(psp_load_u32(JPEG_BLOCK_POOL + BLOCK_POOL_ARENA_SIZE), 0x10000u);
    EXPECT_EQ(psp_load_u32(JPEG_BLOCK_POOL + BLOCK_POOL_NODES), 0x09A4F0FCu);
    EXPECT_EQ(psp_load_u32(JPEG_BLOCK_POOL + BLOCK_POOL_NODE_COUNT), 1024u);
    EXPECT_EQ(psp_load_u16(JPEG_BLOCK_POOL + BLOCK_POOL_LOCKED), 1u);
    EXPECT_EQ(psp_load_u16(JPEG_BLOCK_POOL + BLOCK_POOL_ID), 3u);
  });
  reg(R_A0) = RECORD;
  call(eb::jpeg_mem_pool_init::address);
  // The hook reports the arena's size as the memory available to the library.
  EXPECT_EQ(reg(R_V0), 0x10000u);
  EXPECT_EQ(calls(eb::block_pool_init::address), 1u);

  fake_fn(eb::block_pool_alloc::address, [this] {
    EXPECT_EQ(reg(R_A0), JPEG_BLOCK_POOL);
    // The address returned encodes the size asked for, which shows that the hook passes the size
    // through. 0x40000 is more than the 0x10000 arena, so it stands for a pool that is out of
    // room.
    reg(R_V0) = reg(R_A1) == 0x40000 ? 0 : JPEG_POOL_MEMORY + reg(R_A1);
  });
  callee_arg_list freed;
  fake_logged(eb::block_pool_free::address, "", [this] {
    EXPECT_EQ(reg(R_A0), JPEG_BLOCK_POOL);
  });
  freed.bind(call_log, eb::block_pool_free::address, 1);
  for (u32 fn : std::initializer_list<u32>{eb::jpeg_mem_alloc_small::address, eb::jpeg_mem_alloc_large::address}) {
    reg(R_A0) = RECORD;
    reg(R_A1) = 0x30;
    call(fn);
    EXPECT_EQ(reg(R_V0), JPEG_POOL_MEMORY + 0x30);
    reg(R_A1) = 0x40000;
    call(fn);
    // A full pool gives the library a null pointer; the hook itself raises no error.
    EXPECT_EQ(reg(R_V0), 0u);
  }
  for (u32 fn : std::initializer_list<u32>{eb::jpeg_mem_free_small::address, eb::jpeg_mem_free_large::address}) {
    reg(R_A0) = RECORD;
    reg(R_A1) = 0x09B79600;
    reg(R_A2) = 64;
    call(fn);
  }
  // One free from each hook. The library also passes the block's size, but the pool is given just
  // its address.
  EXPECT_EQ(freed, (std::vector<u32>{0x09B79600, 0x09B79600}));
}

TEST_F(JpegTest, SourceReadsTheJobBufferAndStartsItOverWhenUsedUp) {
  psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA, DATA);
  psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA_SIZE, 500);
  reg(R_A0) = RECORD;
  call(eb::jpeg_source_setup::address);
  // The job doubles as the library's source manager, so its source fields must keep the layout the
  // library expects.
  EXPECT_EQ(psp_load_u32(RECORD + JPEG_DECOMPRESS_SRC), JPEG_JOB);
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_INIT), eb::jpeg_source_start::address);
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_FILL), eb::jpeg_source_refill::address);
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_SKIP_DATA), eb::jpeg_source_skip::address);
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_RESYNC), 0x088E6164u);
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_TERM), eb::jpeg_source_end::address);
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_NEXT_BYTE), DATA);
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_BYTES_LEFT), 500u);

  struct Skip {
    u32 count, next, left;
  };
  // The skips run one after another on the same source, so each row starts where the last one
  // ended. Zero and negative counts, including 0x80000000, move nothing. 100 and then 399 leave 1
  // byte, and 50 then stops at the end of the buffer instead of running past it.
  const Skip skips[] = {{0, DATA, 500},          {static_cast<u32>(-3), DATA, 500},
                        {100, DATA + 100, 400}, {0x80000000u, DATA + 100, 400},
                        {399, DATA + 499, 1},   {50, DATA + 500, 0}};
  for (const Skip& s : skips) {
    reg(R_A0) = RECORD;
    reg(R_A1) = s.count;
    call(eb::jpeg_source_skip::address);
    EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_NEXT_BYTE), s.next) << s.count;
    EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_BYTES_LEFT), s.left) << s.count;
  }

  reg(R_A0) = RECORD;
  call(eb::jpeg_source_refill::address);
  // 1 tells the library that data is ready. The whole buffer is offered again from its first byte,
  // so a stream that runs out is not reported as an end of input here.
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_NEXT_BYTE), DATA);
  EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_BYTES_LEFT), 500u);
  for (u32 fn : std::initializer_list<u32>{eb::jpeg_source_start::address, eb::jpeg_source_end::address,
                 eb::jpeg_msg_emit_nop::address, eb::jpeg_msg_output_nop::address,
                 eb::jpeg_msg_format_nop::address, eb::jpeg_error_reset_nop::address}) {
    reg(R_A0) = RECORD;
    // A planted result that must survive, which shows that these hooks return nothing and leave
    // the source alone.
    reg(R_V0) = 0x5A5A;
    call(fn);
    EXPECT_EQ(reg(R_V0), 0x5A5Au);
    EXPECT_EQ(psp_load_u32(JPEG_JOB + JPEG_SOURCE_BYTES_LEFT), 500u);
  }
}

TEST_F(JpegTest, ErrorManagerSetUpAndExit) {
  psp_store_u32(JPEG_DECODE_STATUS, 9);
  psp_store_u32(JPEG_ERROR_MGR + 24, 0x77);  // message parameters are not written
  reg(R_A0) = RECORD;
  call(eb::jpeg_error_setup::address);
  EXPECT_EQ(psp_load_u32(RECORD), JPEG_ERROR_MGR);
  // Byte offsets in the library's error manager. The first five words are the handlers; the
  // message parameters fill 24 to 103, which is why the list jumps to 104.
  const std::pair<u32, u32> fields[] = {
      {0, eb::jpeg_error_exit::address}, {4, eb::jpeg_msg_emit_nop::address},
      {8, eb::jpeg_msg_output_nop::address}, {12, eb::jpeg_msg_format_nop::address},
      {16, eb::jpeg_error_reset_nop::address}, {20, 0}, {24, 0x77}, {104, 0}, {108, 0},
      {112, 0x08932904}, {116, 1}, {120, 0}, {124, 0}, {128, 0}, {132, 0}};
  // Fresh memory may already be zero, so these fields are dirtied and the set-up run again to
  // prove that it clears them itself.
  for (u32 off : {20u, 104u, 108u, 120u, 124u, 128u}) psp_store_u32(JPEG_ERROR_MGR + off, 0xEE);
  reg(R_A0) = RECORD;
  call(eb::jpeg_error_setup::address);
  for (const auto& [off, want] : fields) EXPECT_EQ(psp_load_u32(JPEG_ERROR_MGR + off), want) << off;

  u32 exit_code = 0;
  fake_hle(im::sceKernelExitThread::nid, [&] {
    exit_code = reg(R_A0);
    end_run();
  });
  // Status 0 becomes 2, a failure raised by the library itself. A status set earlier by the
  // thread, 1 or 3, is kept and becomes the exit code.
  const std::pair<u32, u32> exits[] = {{0, 2}, {1, 1}, {3, 3}};
  for (const auto& [before, want] : exits) {
    psp_store_u32(JPEG_DECODE_STATUS, before);
    reg(R_A0) = RECORD;
    call(eb::jpeg_error_exit::address);
    EXPECT_EQ(exit_code, want);
    EXPECT_EQ(psp_load_u32(JPEG_DECODE_STATUS), want);
  }
}

}  // namespace
