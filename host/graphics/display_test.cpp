/*
 * Calls the firmware display handlers as a guest program would and checks what the rest of the
 * host then sees: the recorded framebuffer, the present and vblank hooks, the frame statistics and
 * the saved picture. The tests put their own counters or a capture function into a copy of the
 * null renderer, so a handler's effect can be observed without a window. The saving tests store
 * pixels in guest memory, switch to that framebuffer, then compare the PPM's bytes or the error
 * code. One test runs the handler on a second thread while the main thread reads.
 */
#include "host/graphics/display.h"

#include <string>
#include <thread>

#include "host/graphics/ge_test_support.h"
#include "host/platform/file.h"
#include "host/platform/time.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

using namespace ge_test;

class Display : public GeFixture {
 protected:
  // Gives one fixed file per suffix, so path(".ppm") is display.ppm in the temporary directory on
  // each call, and loops that save repeatedly reuse the same file.
  std::string path(const char* name) { return temp_ / (std::string("display") + name); }
  platform::scoped_temp_dir temp_{"skql_display"};
};

// Kept at file scope because the hook functions take no context argument. The value outlives a
// test, so a test zeroes its counter before installing the hook.
int s_presents = 0;
void count_present() { ++s_presents; }
int s_vblanks = 0;
void count_vblank() { ++s_vblanks; }

TEST_F(Display, SetFrameBufRecordsAndPresents) {
  s_presents = 0;
  renderer_ops ops = g_null_renderer;
  ops.present = count_present;
  render_use(&ops);
  // The arguments are address, stride, format and sync. Format and sync are both 1 here, so the
  // second call below, with 3 and 0, is the one that can tell them apart.
  EXPECT_EQ(call(sceDisplaySetFrameBuf, 0x04088000, 0, 1, 1), 0u);
  u32 address, stride, format;
  display_get_framebuf(&address, &stride, &format);
  EXPECT_EQ(address, 0x04088000u);
  EXPECT_EQ(stride, 512u);  // 0 becomes 512
  EXPECT_EQ(format, 1u);
  EXPECT_EQ(s_presents, 1);
  call(sceDisplaySetFrameBuf, 0x04000000, 768, 3, 0);
  display_get_framebuf(nullptr, &stride, &format);
  EXPECT_EQ(stride, 768u);
  EXPECT_EQ(format, 3u);  // a2, not the sync argument
  u64 frames;
  display_frame_stats(&frames, nullptr);
  // Two switches give two frames, which also requires the running total to have started at zero
  // for this test.
  EXPECT_EQ(frames, 2u);
  EXPECT_EQ(call(sceDisplaySetMode, 0, 480, 272), 0u);
}

TEST_F(Display, VblankWaitGoesToTheKernel) {
  s_vblanks = 0;
  graphics_set_kernel_hooks({nullptr, count_vblank});
  EXPECT_EQ(call(sceDisplayWaitVblank), 0u);
  EXPECT_EQ(call(sceDisplayWaitVblank), 0u);
  EXPECT_EQ(s_vblanks, 2);
  EXPECT_EQ(display_vblank_wait_count(), 2u);
}

TEST_F(Display, LongestIntervalIsResetByReading) {
  call(sceDisplaySetFrameBuf, 0x04000000, 512, 3, 0);
  // An interval needs two presents: the one before the sleep opens it and the one after closes it.
  // The sleep sets the lower bound; the one-second upper bound catches an interval measured from
  // some far earlier start.
  platform::sleep_us(40000);
  call(sceDisplaySetFrameBuf, 0x04000000, 512, 3, 0);
  u64 longest;
  display_frame_stats(nullptr, &longest);
  EXPECT_GE(longest, 40000u);
  EXPECT_LT(longest, 1000000u);
  // No present happens between the two reads, so the second one must find the maximum cleared.
  display_frame_stats(nullptr, &longest);
  EXPECT_EQ(longest, 0u);
}

// The window thread reads while the game thread switches frame buffers: every read is one whole
// switch (address, stride and format of the same call), and the frame count never goes back.
TEST_F(Display, ReadersSeeOneWholeFrameBufferSwitch) {
  render_use(&g_null_renderer);
  struct fb {
    u32 address, stride, format;
  };
  // The two switches differ in all three fields, so a read that mixes them matches neither entry
  // and counts as torn.
  const fb SWITCHES[] = {{0x04000000, 512, 3}, {0x04088000, 768, 1}};
  constexpr int PRESENTS = 20000;
  std::thread game([&] {
    for (int i = 0; i < PRESENTS; ++i) {
      const fb& f = SWITCHES[i % 2];
      call(sceDisplaySetFrameBuf, f.address, f.stride, f.format, 0);
    }
  });
  int torn = 0;
  u64 previous = 0, frames = 0;
  bool went_back = false;
  do {
    fb seen{};
    display_get_framebuf(&seen.address, &seen.stride, &seen.format);
    // Address 0 is accepted because the reader may run before the first switch.
    const bool whole = seen.address == 0 || (seen.address == SWITCHES[0].address && seen.stride == SWITCHES[0].stride &&
                                             seen.format == SWITCHES[0].format) ||
                       (seen.address == SWITCHES[1].address && seen.stride == SWITCHES[1].stride &&
                        seen.format == SWITCHES[1].format);
    torn += whole ? 0 : 1;
    display_frame_stats(&frames, nullptr);
    went_back = went_back || frames < previous;
    previous = frames;
  } while (frames < PRESENTS);
  // The lambda holds references to locals of this test, and destroying a joinable std::thread
  // terminates the program, so the join must stay ahead of the end of the scope.
  game.join();
  EXPECT_EQ(torn, 0);
  EXPECT_FALSE(went_back);
}

TEST_F(Display, SaveBeforeAnyFrameFailsWithoutAFile) {
  const std::string p = path(".ppm");
  EXPECT_EQ(display_save_ppm(p.c_str()), -1);
  EXPECT_FALSE(platform::file_exists(p));
}

TEST_F(Display, SaveOfAFrameOutsideGuestMemoryWritesNothingAndReadsNoGuestByte) {
  // The arcade task's start-up frees the texture slots the display shows, so the game points the
  // display at a free slot's address, 0xFFFFFFFF; the end-of-run save read it as the game's.
  struct Case { u32 address; u32 format; };
  // The third address begins 0x100 bytes below 0x04800000, while a 16-bit frame spans 278464
  // bytes, so its start alone does not show that it runs past that boundary.
  for (const Case c : {Case{0xFFFFFFFFu, 0}, Case{0x00040000u, 3}, Case{0x047FFF00u, 0}}) {
    call(sceDisplaySetFrameBuf, c.address, 512, c.format, 0);
    // Sampled after the switch, so a difference can come only from the save. An equal count means
    // the range was rejected before guest loads were tried.
    const u64 bad = psp_bad_access_count();
    const std::string p = path(".ppm");
    EXPECT_EQ(display_save_ppm(p.c_str()), -1) << std::hex << c.address;
    EXPECT_FALSE(platform::file_exists(p));
    EXPECT_EQ(psp_bad_access_count(), bad) << std::hex << c.address;
  }
}

TEST_F(Display, AFrameSavesOnlyWhenItsLastRowEndsInsideMemory) {
  // The last row of a 480 x 272 frame of stride 512 ends (271 * 512 + 480) pixels in; at the end of
  // main memory the pixel's size decides whether the frame is there to read.
  constexpr u32 SPAN16 = (271 * 512 + 480) * 2, SPAN32 = SPAN16 * 2, END = RAM_BASE + RAM_SIZE;
  struct Case { u32 address; u32 format; int result; };
  // The same start address passes with format 0 and fails with format 3, which needs twice the
  // bytes. The last case starts 16 bytes too late, so four 32-bit pixels fall beyond the end.
  const Case cases[] = {{END - SPAN16, 0, 0}, {END - SPAN16, 3, -1}, {END - SPAN32, 3, 0}, {END - SPAN32 + 16, 3, -1}};
  for (const Case c : cases) {
    call(sceDisplaySetFrameBuf, c.address, 512, c.format, 0);
    const u64 bad = psp_bad_access_count();
    EXPECT_EQ(display_save_ppm(path(".ppm").c_str()), c.result) << std::hex << c.address << " format " << c.format;
    EXPECT_EQ(psp_bad_access_count(), bad) << std::hex << c.address;
  }
}

TEST_F(Display, SavesA16BitFrameWithBitsReplicated) {
  psp_store_u16(0x04000000, 0xFFFF);                   // white
  psp_store_u16(0x04000000 + 2, 0x0010);               // red 16 -> 0x84
  // A row is 512 pixels of 2 bytes, hence 1024. 0x07E0 sets all six green bits, which must widen
  // to exactly 255.
  psp_store_u16(0x04000000 + 271 * 1024 + 479 * 2, 0x07E0);  // last pixel green
  call(sceDisplaySetFrameBuf, 0x04000000, 512, 0, 0);
  const std::string p = path(".ppm");
  ASSERT_EQ(display_save_ppm(p.c_str()), 0);
  const auto bytes = platform::read_file(p);
  ASSERT_TRUE(bytes.has_value());
  const std::string header = "P6\n480 272\n255\n";
  // Fatal on mismatch, because the checks below index up to the last pixel: 15 header bytes plus
  // 391680 pixel bytes.
  ASSERT_EQ(bytes->size(), header.size() + 480u * 272u * 3u);
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + static_cast<long>(header.size())), header);
  const u8* px = bytes->data() + header.size();
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 255);
  EXPECT_EQ(px[2], 255);
  EXPECT_EQ(px[3], 0x84);
  EXPECT_EQ(px[4], 0);
  const u8* last = px + (480u * 272u - 1) * 3;
  EXPECT_EQ(last[0], 0);
  EXPECT_EQ(last[1], 255);
  EXPECT_EQ(last[2], 0);
}

TEST_F(Display, SavesA32BitFrameFromGuestMemory) {
  psp_store_u32(0x04000000, 0xFF332211);                  // ABGR: red 0x11, green 0x22, blue 0x33
  // A stride other than 768 would look for this pixel elsewhere in guest memory. In the file the
  // rows are packed, so it is found 480 + 1 pixels in.
  psp_store_u32(0x04000000 + (1 * 768 + 1) * 4, 0xFF0000FF);  // (1, 1) red, a stride of 768 away
  call(sceDisplaySetFrameBuf, 0x04000000, 768, 3, 0);
  const std::string p = path(".ppm");
  ASSERT_EQ(display_save_ppm(p.c_str()), 0);
  const auto bytes = platform::read_file(p);
  ASSERT_TRUE(bytes.has_value());
  const u8* px = bytes->data() + 15;  // after "P6\n480 272\n255\n"
  EXPECT_EQ(px[0], 0x11);
  EXPECT_EQ(px[1], 0x22);
  EXPECT_EQ(px[2], 0x33);
  const u8* second_row = px + (480 + 1) * 3;
  EXPECT_EQ(second_row[0], 0xFF);
  EXPECT_EQ(second_row[1], 0);
  EXPECT_EQ(second_row[2], 0);
}

u32 s_captured_pixel = 0x00332211;
// Fills a packed 480 x 272 buffer with red in the low byte. This test stores no pixels in guest
// memory, so the colours checked below have to come from here.
int capture_frame(u32* buffer) {
  for (int i = 0; i < DISPLAY_WIDTH * DISPLAY_HEIGHT; ++i) buffer[i] = s_captured_pixel;
  return 0;
}

TEST_F(Display, SavesTheRenderersCaptureWhenItHasOne) {
  renderer_ops ops = g_null_renderer;
  ops.capture = capture_frame;
  render_use(&ops);
  call(sceDisplaySetFrameBuf, 0x04000000, 512, 3, 0);
  const std::string p = path(".ppm");
  ASSERT_EQ(display_save_ppm(p.c_str()), 0);
  const auto bytes = platform::read_file(p);
  ASSERT_TRUE(bytes.has_value());
  const u8* px = bytes->data() + 15;
  EXPECT_EQ(px[0], 0x11);
  EXPECT_EQ(px[1], 0x22);
  EXPECT_EQ(px[2], 0x33);
  testing::internal::CaptureStderr();
  // The frame itself is available, as the save above showed, so this call gets as far as writing
  // and fails on the missing directory.
  EXPECT_EQ(display_save_ppm("/nonexistent-dir/x.ppm"), -2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "display: cannot write /nonexistent-dir/x.ppm: cannot create a file beside it: No such file or directory\n");
}

TEST_F(Display, SelectsRenderersByName) {
  EXPECT_EQ(render_select("null"), 0);
  EXPECT_EQ(render_current(), &g_null_renderer);
  EXPECT_EQ(render_select("vulkan"), -1);
  EXPECT_EQ(render_select(nullptr), -1);
  // Both refused names, the unknown one and the null pointer, must leave the earlier choice in
  // place.
  EXPECT_EQ(render_current(), &g_null_renderer);
  EXPECT_EQ(render_select("software"), 0);
  EXPECT_EQ(render_current(), &g_software_renderer);
}

}  // namespace
