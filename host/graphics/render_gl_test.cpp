// The renderer "gl" end to end on an off-screen Mesa context (llvmpipe, no window or GPU): the
// render thread executes recorded frames, the window shows the picture letterboxed or stretched
// with the overlay on top, and captures read the shown frame back. Skipped where EGL offers no
// OpenGL 3.3 core context.
#include "host/graphics/render_gl.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/graphics/display.h"
#include "host/graphics/render_gl_between.h"
#include "host/graphics/ge_golden_scenes.h"
#include "host/graphics/ge_test_support.h"
#include "host/platform/file.h"
#include "host/platform/gl_offscreen.h"

namespace {

using namespace ge_test;

// Never destroyed: the render thread is detached and may still be drawing on this context while
// the process's exit handlers run, so tearing it down then corrupted the heap now and then.
platform::gl_offscreen& context() {
  static platform::gl_offscreen& c = *new platform::gl_offscreen(1280, 1000);
  return c;
}

// The render thread lives for the process: started once, by the first test that needs it.
bool gl_running() {
  static const int started = render_gl_start(context().ops(), 1);
  return started == 0;
}

class RenderGl : public GeFixture {
 protected:
  void SetUp() override {
    GeFixture::SetUp();
    if (!gl_running()) {
      // Only a missing context skips; a renderer that cannot start on a working one fails.
      if (!context().error().empty()) GTEST_SKIP() << "no off-screen OpenGL context: " << context().error();
      FAIL() << "the render thread did not start on the off-screen context";
    }
    call(sceDisplaySetFrameBuf, FB_ADDR, 512, 3, 1);  // before the switch: it presents
    render_use(&g_gl_renderer);
    render_gl_set_widescreen(0);
    render_gl_set_smooth(0);
    render_gl_set_overlay_image(nullptr, 0, 0);
    context().set_size(480, 272);
    s = g_ge.rs;
    s.scissor_x1 = 0, s.scissor_y1 = 0, s.scissor_x2 = 479, s.scissor_y2 = 271;
    s.shade_mode = 1;
    g_gl_renderer.set_target(FB_ADDR, 512, 3);
    // Frames an earlier test handed over may still be on their way to the window: every swap
    // seen from here on is this test's.
    wait_until_all_shown();
  }
  // Waits (at most 3 s) until the swaps stop: every frame handed over was shown.
  static void wait_until_all_shown() {
    std::uint64_t last = ~0ull, now = 0;
    for (int i = 0; i < 100 && now != last; ++i) {
      last = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      context().last_frame(nullptr, nullptr, &now);
    }
  }
  void TearDown() override {
    render_gl_set_smooth(0);
    render_select("software");
  }
  // Presents and waits until the window was swapped `swaps` times more.
  // With settle_ms > 0 it then waits that long, so that a further swap would be seen too.
  std::vector<platform::gl_offscreen::swap_record> present_and_wait(int swaps, int settle_ms = 40) {
    std::uint64_t before = 0;
    context().last_frame(nullptr, nullptr, &before);
    g_gl_renderer.present();
    for (int i = 0; i < 5000; ++i) {
      std::uint64_t now = 0;
      context().last_frame(nullptr, nullptr, &now);
      if (now >= before + static_cast<std::uint64_t>(swaps)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
        std::vector<platform::gl_offscreen::swap_record> h = context().history();
        std::vector<platform::gl_offscreen::swap_record> mine;
        for (auto& r : h) {
          if (r.number > before) mine.push_back(std::move(r));
        }
        return mine;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "fewer than " << swaps << " swaps within 5 s";
    return {};
  }
  // The red square's first column on row 120 of a 480 x 272 window.
  static int red_from(const platform::gl_offscreen::swap_record& r) {
    for (int x = 0; x < r.width; ++x) {
      if ((r.pixels[static_cast<std::size_t>(120 * r.width + x)] & 0xFFFFFF) == 0x0000FF) return x;
    }
    return -1;
  }
  // Points the display at a framebuffer (without the present that call makes) and shows it.
  void show_from(u32 address) {
    render_select("software");
    call(sceDisplaySetFrameBuf, address, 512, 3, 1);
    render_use(&g_gl_renderer);
    EXPECT_EQ(present_and_wait(1).size(), 1u);
  }
  void scene(f32 x) {
    rect(0, 0, 480, 272, 0xFF404040);
    rect(x, 100, x + 40, 140, 0xFF0000FF);
  }
  void rect(f32 x0, f32 y0, f32 x1, f32 y1, u32 color) {
    const render_vertex v[2] = {{0, 0, color, 0, 0, 0, 0, 1, x0, y0}, {0, 0, color, 0, 0, 0, 0, 1, x1, y1}};
    g_gl_renderer.draw(GE_PRIM_SPRITES, v, 2, &s);
  }
  // A sprite textured with the 8 x 8 RGBA8888 texture at `address`, texels (0, 0) to (u1, v1).
  void textured_rect(u32 address, f32 x0, f32 y0, f32 x1, f32 y1, f32 u1 = 8, u32 color = 0xFFFFFFFF, f32 fog = 1) {
    s.tex_enable = 1;
    s.tex_format = 3;
    s.tex_width = s.tex_height = s.tex_buffer_width = 8;
    s.tex_addr = address;
    const render_vertex v[2] = {{0, 0, color, 0, 0, 0, 0, fog, x0, y0}, {0, 0, color, u1, 8, 0, 0, fog, x1, y1}};
    g_gl_renderer.draw(GE_PRIM_SPRITES, v, 2, &s);
    s.tex_enable = 0;
  }
  // Shows the frame recorded so far and gives its capture (480 x 272 words).
  std::vector<u32> capture_shown() {
    std::vector<u32> picture(480 * 272);
    render_gl_capture(picture.data());  // asks; the answer comes with the frames shown next
    show();
    show();
    EXPECT_EQ(render_gl_capture(picture.data()), 0);
    return picture;
  }
  // Presents and returns the window as the swap after it left it.
  std::vector<u32> show(int* w = nullptr, int* h = nullptr) {
    std::uint64_t before = 0;
    context().last_frame(nullptr, nullptr, &before);
    g_gl_renderer.present();
    for (int i = 0; i < 5000; ++i) {
      std::uint64_t swaps = 0;
      std::vector<u32> f = context().last_frame(w, h, &swaps);
      if (swaps > before) return f;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "no frame shown within 5 s";
    return {};
  }
  ge_render_state s;
};

constexpr u32 RED = 0xFF0000FF, BLUE = 0xFFFF0000, BLACK = 0xFF000000;
// The window's alpha is whatever the overlay blend left there; only the colour is seen.
u32 rgb(u32 c) { return c & 0xFFFFFF; }

TEST_F(RenderGl, ShowsTheTargetLetterboxedCentredOrStretched) {
  rect(0, 0, 480, 272, RED);
  rect(0, 0, 240, 136, BLUE);  // the top-left quarter: guest row 0 is the window's top
  struct Case {
    int width, height;
    bool wide;
    int x, y;
    u32 expect;
  };
  // 1280 x 720: 1280 x 272 / 480 = 725.3 > 720, so 1270.6 x 720 from x = 4.7.
  // 960 x 1000: 960 x 544 from y = 228.
  // Points lie a few pixels off every edge (the picture is filtered linearly when scaled).
  const Case CASES[] = {
      {1280, 720, false, 2, 360, BLACK},   {1280, 720, false, 8, 100, BLUE},   {1280, 720, false, 1266, 360, RED},
      {1280, 720, false, 1277, 360, BLACK}, {1280, 720, false, 1000, 2, RED},  {1280, 720, false, 300, 717, RED},
      {960, 1000, false, 700, 224, BLACK}, {960, 1000, false, 700, 232, RED},  {960, 1000, false, 240, 232, BLUE},
      {960, 1000, false, 700, 768, RED},   {960, 1000, false, 700, 776, BLACK}, {960, 1000, false, 2, 600, RED},
      {960, 1000, true, 1, 1, BLUE},       {960, 1000, true, 958, 998, RED},   {480, 272, false, 239, 135, BLUE},
      {480, 272, false, 240, 136, RED},    {480, 272, false, 0, 0, BLUE},      {480, 272, false, 479, 271, RED},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.wide ? " wide" : "") << " at " << c.x << ","
                                    << c.y);
    context().set_size(c.width, c.height);
    render_gl_set_widescreen(c.wide);
    int w = 0, h = 0;
    const std::vector<u32> f = show(&w, &h);
    ASSERT_EQ(w, c.width);
    ASSERT_EQ(h, c.height);
    EXPECT_EQ(f[static_cast<std::size_t>(c.y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(c.x)], c.expect);
  }
}

TEST_F(RenderGl, OverlayBlendsOverTheTopLeftAndANullOneRemovesIt) {
  rect(0, 0, 480, 272, RED);
  std::vector<u32> overlay(20 * 10, 0xFFFF0000u);  // opaque blue, 20 x 10
  for (int x = 10; x < 20; ++x) overlay[static_cast<std::size_t>(x)] = 0x8000FF00u;  // half green on row 0
  for (int x = 0; x < 20; ++x) overlay[9 * 20 + static_cast<std::size_t>(x)] = 0;   // transparent row 9
  const u64 serial = render_gl_set_overlay_image(overlay.data(), 20, 10);
  std::vector<u32> f = show();
  // The window learns that the image is on the screen from its serial.
  EXPECT_EQ(render_gl_overlay_shown(), serial);
  ASSERT_EQ(f.size(), 480u * 272);
  EXPECT_EQ(rgb(f[5 * 480 + 5]), rgb(BLUE));
  EXPECT_EQ(rgb(f[9 * 480 + 5]), rgb(RED));  // alpha 0 shows the picture
  EXPECT_EQ(rgb(f[12 * 480 + 25]), rgb(RED));
  const u32 mixed = f[15];  // 0.5 green over red
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 127, 2);
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 128, 2);
  f = show();  // the overlay stays until it is replaced
  EXPECT_EQ(rgb(f[5 * 480 + 5]), rgb(BLUE));
  EXPECT_EQ(render_gl_set_overlay_image(nullptr, 20, 10), serial + 1);
  EXPECT_EQ(render_gl_overlay_shown(), serial);  // not shown before the next frame
  f = show();
  EXPECT_EQ(render_gl_overlay_shown(), serial + 1);
  EXPECT_EQ(rgb(f[5 * 480 + 5]), rgb(RED));
  render_gl_set_overlay_image(overlay.data(), 20, 10);
  show();
  render_gl_set_overlay_image(overlay.data(), 0, 0);  // an empty size removes it too
  f = show();
  EXPECT_EQ(rgb(f[5 * 480 + 5]), rgb(RED));
  render_gl_set_overlay_image(overlay.data(), 1, 1);  // the smallest overlay: one opaque blue pixel
  f = show();
  EXPECT_EQ(rgb(f[0]), rgb(BLUE));
  EXPECT_EQ(rgb(f[1]), rgb(RED));
}

TEST_F(RenderGl, CaptureReadsTheShownFrame) {
  rect(0, 0, 480, 272, RED);
  rect(100, 50, 101, 51, BLUE);
  std::vector<u32> picture(480 * 272);
  render_gl_capture(picture.data());  // asks; the answer comes with the frames shown next
  show();
  show();
  ASSERT_EQ(render_gl_capture(picture.data()), 0);
  EXPECT_EQ(picture[50 * 480 + 100], BLUE);
  EXPECT_EQ(picture[50 * 480 + 101], RED);
  EXPECT_EQ(picture[0], RED);
  // A framebuffer no draw went to comes from guest memory.
  psp_store_u32(0x04100000 + (3 * 512 + 2) * 4, 0x00FF00FFu);
  call(sceDisplaySetFrameBuf, 0x04100000, 512, 3, 1);
  show();
  show();
  ASSERT_EQ(render_gl_capture(picture.data()), 0);
  EXPECT_EQ(picture[3 * 480 + 2], 0xFFFF00FFu);  // alpha forced opaque
  EXPECT_EQ(picture[0], BLACK);
}

TEST_F(RenderGl, GuestWritesToATargetDoNotChangeWhatIsShown) {
  rect(0, 0, 480, 272, RED);
  psp_store_u32(FB_ADDR, BLUE);  // a block transfer or movie picture at the target's address
  std::vector<u32> picture(480 * 272);
  render_gl_capture(picture.data());
  show();
  show();
  ASSERT_EQ(render_gl_capture(picture.data()), 0);
  EXPECT_EQ(picture[0], RED);
}

TEST_F(RenderGl, TextureFunctionsGiveTheGeAlphaAndColoursClampBeforeFog) {
  for (u32 i = 0; i < 64; ++i) psp_store_u32(TEXTURE_ADDR + i * 4, 0x80C04080u);  // alpha 128, B 192, G 64, R 128
  const struct {
    u32 func, texture_alpha, expect;
  } CASES[] = {
      {0, 1, 32}, {0, 0, 64}, {1, 1, 64}, {1, 0, 64}, {2, 1, 32},  // modulate, decal, blend: t.a x c.a or c.a
      {2, 0, 64}, {3, 1, 128}, {3, 0, 64}, {4, 1, 32}, {4, 0, 64},  // replace: t.a; add: t.a x c.a
  };
  for (std::size_t k = 0; k < std::size(CASES); ++k) {
    s.tex_func = CASES[k].func;
    s.tex_alpha = CASES[k].texture_alpha;
    const f32 x = static_cast<f32>(k * 10);
    textured_rect(TEXTURE_ADDR, x, 0, x + 8, 8, 8, 0x40FF8040u);  // vertex alpha 64
  }
  // Replace, doubled, then half fog towards black: B 192 doubled clamps to 255 first, giving 128.
  s.tex_func = 3;
  s.tex_alpha = 0;
  s.tex_double = 1;
  s.fog_enable = 1;
  s.fog_color = 0;
  textured_rect(TEXTURE_ADDR, 0, 20, 8, 28, 8, 0xFFFFFFFF, 0.5f);
  const std::vector<u32> picture = capture_shown();
  for (std::size_t k = 0; k < std::size(CASES); ++k) {
    SCOPED_TRACE(testing::Message() << "function " << CASES[k].func << " alpha " << CASES[k].texture_alpha);
    EXPECT_NEAR(static_cast<int>(picture[4 * 480 + k * 10 + 4] >> 24), static_cast<int>(CASES[k].expect), 1);
  }
  const u32 fogged = picture[24 * 480 + 4];
  EXPECT_NEAR(static_cast<int>(fogged & 0xFF), 128, 1);
  EXPECT_NEAR(static_cast<int>((fogged >> 8) & 0xFF), 64, 1);
  EXPECT_NEAR(static_cast<int>((fogged >> 16) & 0xFF), 128, 1);
}

TEST_F(RenderGl, TheAlphaTestKeepsFragmentsByItsFunction) {
  rect(0, 0, 480, 272, BLACK);
  s.alpha_test_enable = 1;
  s.alpha_mask = 0xFF;
  // Fragments of alpha 0x40 against references 0x3F, 0x40 and 0x41: '1' where they are kept.
  const char* const KEPT[8] = {"000", "111", "010", "101", "001", "011", "100", "110"};
  const u32 REFERENCES[3] = {0x3F, 0x40, 0x41};
  for (u32 f = 0; f < 8; ++f) {
    for (u32 r = 0; r < 3; ++r) {
      s.alpha_test_func = f;
      s.alpha_ref = REFERENCES[r];
      rect(static_cast<f32>(f * 8), static_cast<f32>(r * 8), static_cast<f32>(f * 8 + 4), static_cast<f32>(r * 8 + 4), 0x400000FFu);
    }
  }
  s.alpha_test_func = 2;  // equal under the mask: 0x40 and 0x4F agree in their top nibble
  s.alpha_mask = 0xF0;
  s.alpha_ref = 0x4F;
  rect(0, 40, 4, 44, 0x400000FFu);
  const std::vector<u32> picture = capture_shown();
  for (u32 f = 0; f < 8; ++f) {
    for (u32 r = 0; r < 3; ++r) {
      SCOPED_TRACE(testing::Message() << "function " << f << " reference " << REFERENCES[r]);
      EXPECT_EQ(rgb(picture[(r * 8 + 2) * 480 + f * 8 + 2]), KEPT[f][r] == '1' ? rgb(RED) : rgb(BLACK));
    }
  }
  EXPECT_EQ(rgb(picture[42 * 480 + 2]), rgb(RED));
}

TEST_F(RenderGl, ClampingTheUCoordinateAloneTakesEffect) {
  for (u32 i = 0; i < 64; ++i) psp_store_u32(TEXTURE_ADDR + i * 4, 0xFF000000u | (i % 8) * 32);  // red by column
  s.tex_func = 3;
  textured_rect(TEXTURE_ADDR, 0, 0, 16, 8, 16);  // u 0-16 repeated: column 12 samples texel 4
  s.tex_clamp_u = 1;                              // the same texture next, clamped in u only
  textured_rect(TEXTURE_ADDR, 0, 8, 16, 16, 16);
  const std::vector<u32> picture = capture_shown();
  EXPECT_EQ(picture[4 * 480 + 12], 0xFF000000u | 4 * 32);
  EXPECT_EQ(picture[12 * 480 + 12], 0xFF000000u | 7 * 32);
}

TEST_F(RenderGl, AnUnmappedFramebufferShowsBlackAndKeepsTheLastCapture) {
  rect(0, 0, 480, 272, RED);
  std::vector<u32> picture = capture_shown();
  EXPECT_EQ(picture[0], RED);
  render_select("software");
  call(sceDisplaySetFrameBuf, 0, 512, 3, 1);  // nothing there: a present without a picture
  render_use(&g_gl_renderer);
  const std::vector<u32> f = show();
  ASSERT_EQ(f.size(), 480u * 272);
  EXPECT_EQ(rgb(f[136 * 480 + 240]), rgb(BLACK));
  show();
  ASSERT_EQ(render_gl_capture(picture.data()), 0);
  EXPECT_EQ(picture[0], RED);  // no frame was shown since
}

TEST_F(RenderGl, AWindowOfZeroSizeSkipsTheFrame) {
  render_select("software");
  call(sceDisplaySetFrameBuf, 0x04100000, 512, 3, 1);  // a picture from memory, freed unshown
  render_use(&g_gl_renderer);
  context().set_size(0, 0);
  std::uint64_t before = 0, after = 0;
  context().last_frame(nullptr, nullptr, &before);
  g_gl_renderer.present();
  g_gl_renderer.present();
  wait_until_all_shown();
  context().last_frame(nullptr, nullptr, &after);
  EXPECT_EQ(after, before);  // no swap
  context().set_size(480, 272);
  EXPECT_EQ(show().size(), 480u * 272);
}

TEST_F(RenderGl, ANewTargetStartsWithItsDepthCleared) {
  // A framebuffer no test draws to otherwise; each stride makes a new target of it.
  static u32 stride = 64;
  stride = stride == 64 ? 128 : 64;
  render_select("software");
  call(sceDisplaySetFrameBuf, 0x04180000, stride, 3, 1);
  render_use(&g_gl_renderer);
  g_gl_renderer.set_target(0x04180000, stride, 3);
  s.depth_test_enable = 1;
  s.depth_stride = 512;
  s.depth_func = 5;  // less or equal: passes against the far plane a clear leaves
  s.depth_write = 1;
  const render_vertex v[2] = {{0, 0, RED, 0, 0, 32767, 0, 1, 0, 0}, {0, 0, RED, 0, 0, 32767, 0, 1, 16, 16}};
  g_gl_renderer.draw(GE_PRIM_SPRITES, v, 2, &s);
  const std::vector<u32> picture = capture_shown();
  EXPECT_EQ(picture[8 * 480 + 8], RED);
}

TEST_F(RenderGl, AnUnusedTextureIsDeletedAndTheOthersStay) {
  constexpr u32 A = TEXTURE_ADDR, B = TEXTURE_ADDR + 0x1000;
  for (u32 i = 0; i < 64; ++i) {
    psp_store_u32(A + i * 4, RED);
    psp_store_u32(B + i * 4, BLUE);
  }
  s.tex_func = 3;  // replace
  auto textured = [&](u32 address, f32 x0) { textured_rect(address, x0, 0, x0 + 240, 272); };
  textured(A, 0);  // texture 1
  textured(B, 240);  // texture 2
  g_gl_renderer.present();
  // Texture 1 unused for more than 600 frames: the sweep of frame 640 deletes it.
  for (int frame = 1; frame < 660; ++frame) {
    textured(B, 240);
    g_gl_renderer.present();
  }
  textured(A, 0);  // uploaded again, under a new id
  textured(B, 240);
  const std::vector<u32> picture = capture_shown();
  EXPECT_EQ(picture[100 * 480 + 100], RED);
  EXPECT_EQ(picture[100 * 480 + 300], BLUE);
}

// The in-between frames' clock, moved by the test alone. A wait blocks the render thread until
// the time moves or the test lets go, as a timed wait on a condition variable does until it is
// woken or its time is up; each wait is noted with the time it began, so the test sees when and
// for how long the render thread waits. While no test drives it (let go), waits end at once.
struct moved_clock {
  struct wait {
    std::uint64_t at_us;
    u32 ms;
  };
  std::mutex lock;
  std::condition_variable cond;
  std::uint64_t now_us = 0;
  std::uint64_t moves = 0;
  bool let_go = true;
  std::vector<wait> waits;
};

moved_clock& moved() {
  static moved_clock& c = *new moved_clock;  // the render thread may use it until the process ends
  return c;
}

u64 moved_now_us() {
  std::lock_guard<std::mutex> g(moved().lock);
  return moved().now_us;
}

platform::wait_status moved_wait_ms(platform::mutex&, platform::condvar&, u32 ms) {
  moved_clock& c = moved();
  std::unique_lock<std::mutex> g(c.lock);
  if (c.let_go) return platform::wait_status::timed_out;
  c.waits.push_back({c.now_us, ms});
  c.cond.notify_all();
  const std::uint64_t end = c.now_us + std::uint64_t{ms} * 1000, moves = c.moves;
  c.cond.wait(g, [&] { return c.moves != moves || c.let_go; });
  return c.let_go || c.now_us >= end ? platform::wait_status::timed_out : platform::wait_status::signalled;
}

const render_gl_clock MOVED_CLOCK{moved_now_us, moved_wait_ms};

// The smoother on the moved clock, from a render thread that showed every earlier frame.
class RenderGlTimed : public RenderGl {
 protected:
  static constexpr std::uint64_t T0 = 1'000'000;

  void SetUp() override {
    RenderGl::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Frames are shown in order: once this one is, every frame handed over before it was too,
    // and a frame still waiting on the moved clock (a test that failed) ended its wait.
    scene(50);
    const std::uint64_t before = present_frame();
    std::vector<platform::gl_offscreen::swap_record> shown;
    for (int i = 0; i < 5000 && (shown.empty() || red_from(shown.back()) != 50); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      shown = swaps_after(before);
    }
    ASSERT_FALSE(shown.empty() || red_from(shown.back()) != 50) << "the first frame was not shown within 5 s";
    {
      std::lock_guard<std::mutex> g(moved().lock);
      moved().now_us = T0;
      moved().waits.clear();
      moved().let_go = false;
    }
    render_gl_set_clock(&MOVED_CLOCK);
  }
  void TearDown() override {
    {
      std::lock_guard<std::mutex> g(moved().lock);
      moved().let_go = true;
      moved().cond.notify_all();
    }
    render_gl_set_clock(nullptr);
    RenderGl::TearDown();
  }
  static void set_time(std::uint64_t t) {
    std::lock_guard<std::mutex> g(moved().lock);
    moved().now_us = t;
    ++moved().moves;
    moved().cond.notify_all();
  }
  // The waits so far, once there are `count` (at most 5 s).
  static std::vector<moved_clock::wait> waits(std::size_t count) {
    std::unique_lock<std::mutex> g(moved().lock);
    moved().cond.wait_for(g, std::chrono::seconds(5), [&] { return moved().waits.size() >= count; });
    return moved().waits;
  }
  static std::vector<platform::gl_offscreen::swap_record> swaps_after(std::uint64_t number) {
    std::vector<platform::gl_offscreen::swap_record> mine;
    for (auto& r : context().history()) {
      if (r.number > number) mine.push_back(std::move(r));
    }
    return mine;
  }
  // The swaps after `number`, once there are `count` (at most 5 s).
  static std::vector<platform::gl_offscreen::swap_record> swaps_after(std::uint64_t number, std::size_t count) {
    std::vector<platform::gl_offscreen::swap_record> mine = swaps_after(number);
    for (int i = 0; i < 5000 && mine.size() < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      mine = swaps_after(number);
    }
    return mine;
  }
  // Presents; gives the number of the last swap before.
  static std::uint64_t present_frame() {
    std::uint64_t before = 0;
    context().last_frame(nullptr, nullptr, &before);
    g_gl_renderer.present();
    return before;
  }
  // The same at `t` on the moved clock.
  static std::uint64_t present_at(std::uint64_t t) {
    set_time(t);
    return present_frame();
  }
  // Points the display at a framebuffer without the present that call makes.
  void display_from(u32 address) {
    render_select("software");
    call(sceDisplaySetFrameBuf, address, 512, 3, 1);
    render_use(&g_gl_renderer);
  }
  // A frame shown alone at `t`: one swap, the red square at `x` (-1: none), no wait.
  void expect_alone(std::uint64_t t, int x) {
    if (HasFatalFailure()) return;  // the frames after a lost one would only wait out their 5 s
    const std::uint64_t before = present_at(t);
    const std::vector<platform::gl_offscreen::swap_record> shown = swaps_after(before, 1);
    ASSERT_EQ(shown.size(), 1u) << "no swap within 5 s";
    EXPECT_EQ(red_from(shown[0]), x);
    EXPECT_EQ(waits(0).size(), waits_so_far_) << "a wait for a frame shown alone";
  }
  // A frame blended at `t` from the one at `from`: the in-between image (the square halfway)
  // first, then a wait that ends at t + half_us, however often the render thread wakes before,
  // and only then the real frame.
  void expect_blended(std::uint64_t t, int from, int x, std::uint64_t half_us) {
    if (HasFatalFailure()) return;  // the frames after a lost one would only wait out their 5 s
    const std::uint64_t before = present_at(t);
    std::vector<moved_clock::wait> w = waits(waits_so_far_ + 1);
    ASSERT_EQ(w.size(), waits_so_far_ + 1) << "no wait within 5 s";
    EXPECT_EQ(w.back().at_us, t);
    EXPECT_EQ(w.back().ms, (half_us + 999) / 1000) << "the remaining time in ms, rounded up";
    std::vector<platform::gl_offscreen::swap_record> shown = swaps_after(before);
    ASSERT_EQ(shown.size(), 1u) << "the real frame came before the wait";
    EXPECT_EQ(red_from(shown[0]), (from + x) / 2) << "from " << from << " to " << x;
    // Woken 1 ms short, then 1 us short: it waits again each time, 1 ms (rounded up).
    for (const std::uint64_t short_us : {1000u, 1u}) {
      SCOPED_TRACE(short_us);
      set_time(t + half_us - short_us);
      w = waits(++waits_so_far_ + 1);
      ASSERT_EQ(w.size(), waits_so_far_ + 1) << "the wait ended early";
      EXPECT_EQ(w.back().at_us, t + half_us - short_us);
      EXPECT_EQ(w.back().ms, 1u);
      EXPECT_EQ(swaps_after(before).size(), 1u) << "the real frame came before its time";
    }
    set_time(t + half_us);
    ++waits_so_far_;
    shown = swaps_after(before, 2);
    ASSERT_EQ(shown.size(), 2u) << "no real frame within 5 s of its time";
    EXPECT_EQ(red_from(shown[1]), x);
  }
  std::size_t waits_so_far_ = 0;
};

TEST_F(RenderGlTimed, InBetweenFramesShowTheGeometryHalfwayHalfAnIntervalEarly) {
  render_gl_set_smooth(1);
  ASSERT_EQ(render_gl_smooth(), 1);
  // The estimate starts at 33,367 us and moves an eighth of the way towards each interval of 20
  // to 50 ms, rounded down; the real frame comes half the estimate after its present.
  display_from(0x04100000);
  expect_alone(T0, -1);  // from guest memory, which holds no square: nothing kept
  scene(100);
  expect_alone(T0 + 33000, -1);  // from memory again; estimate (33000 + 7 * 33367) / 8 = 33321
  display_from(FB_ADDR);
  expect_alone(T0 + 66000, 100);  // after one: kept, without draws; 33280
  scene(100);
  expect_alone(T0 + 99000, 100);  // the frame before had no draws: too different; 33245
  // 33 ms later the square moved 10 pixels: estimate 33214, the real frame 16607 us on.
  scene(110);
  expect_blended(T0 + 132000, 100, 110, 33214 / 2);
  // 60 ms is not late yet (over 50 ms the estimate stays); 60.001 ms is: shown alone, and the
  // next frame 33 ms on is blended again (estimate (33000 + 7 * 33214) / 8 = 33187).
  scene(120);
  expect_blended(T0 + 192000, 110, 120, 33214 / 2);
  scene(130);
  expect_alone(T0 + 252001, 130);
  scene(140);
  expect_blended(T0 + 285001, 130, 140, 33187 / 2);
  // 17 ms (a game at 60 frames per second) keeps the estimate; 40 ms moves it to
  // (40000 + 7 * 33187) / 8 = 34038.
  scene(150);
  expect_blended(T0 + 302001, 140, 150, 33187 / 2);
  scene(160);
  expect_blended(T0 + 342001, 150, 160, 34038 / 2);
  // Moving by more than an eighth of the target's width is not interpolated, and the estimate
  // goes on (33908); the next frame, with nothing moved, is blended from it: its one swap was
  // the real one (estimate 33794).
  scene(300);
  expect_alone(T0 + 375001, 300);
  scene(300);
  expect_blended(T0 + 408001, 300, 300, 33794 / 2);
  // A clock put in anew starts the timing afresh: 10 s on, the next frame is the first on it,
  // so not late, and the estimate is 33,367 again.
  render_gl_set_clock(&MOVED_CLOCK);
  scene(310);
  expect_blended(T0 + 10'000'000, 300, 310, 33367 / 2);
}

TEST_F(RenderGl, TheStatisticsLineComesEvery600FramesWithSmoothingOnOnly) {
  context().set_size(16, 16);  // little to read back per frame
  render_select("software");
  call(sceDisplaySetFrameBuf, 0x04100000, 512, 3, 1);  // no target there: every frame from memory
  render_use(&g_gl_renderer);
  auto lines = [](const std::string& err) {
    std::vector<std::string> out;
    for (std::size_t at = err.find("render_gl: in-between"); at != std::string::npos;
         at = err.find("render_gl: in-between", at + 1)) {
      out.push_back(err.substr(at, err.find('\n', at) - at));
    }
    return out;
  };
  testing::internal::CaptureStderr();
  for (int i = 0; i < 300; ++i) g_gl_renderer.present();
  wait_until_all_shown();
  EXPECT_TRUE(lines(testing::internal::GetCapturedStderr()).empty());
  // Smoothing on: the counts of the frames before may open the first 600, but the second line
  // counts only these frames, every one shown alone from memory.
  render_gl_set_smooth(1);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 1200; ++i) g_gl_renderer.present();
  wait_until_all_shown();  // the line comes after the frame's swap
  const std::vector<std::string> l = lines(testing::internal::GetCapturedStderr());
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[1],
            "render_gl: in-between frames for 0 of the last 600 frames, 0% of vertices moved (alone: 0 no present, 600 "
            "from memory, 0 after one, 0 late, 0 too different)");
}

// The golden scenes drawn by "gl" against the software renderer's golden images. Only pixels one
// pixel or more inside every primitive's edges are compared: there the two rasterisers must agree
// within 2 per channel on 99.5 % of them, while on an edge they may round a pixel apart. The edges
// come from the scene itself: a renderer standing before "gl" keeps the screen shape of every
// primitive it passes on. (The scene runs once: run again, it would start from the GE state its
// first run left.)
// Three golden images stay out on purpose: "transfer" (a block transfer into the framebuffer),
// "targets16" (16-bit framebuffers read back from guest memory) and "fog_depth_zrow" (the depth
// buffer's bytes) all read guest memory, which "gl" never writes: its pictures and depth buffers
// stay in OpenGL.
struct shape {
  bool rect;  // a sprite: [x0, x1) x [y0, y1) from x[0], y[0] to x[1], y[1]
  f32 x[3], y[3];
  bool inner_edge[3];  // edge k (vertex k to k + 1) is shared with another triangle of the primitive
};

// One entry per primitive drawn: the triangles (or sprite rectangles) it consists of.
std::vector<std::vector<shape>>& outlines() {
  static std::vector<std::vector<shape>> s;
  return s;
}

void outline_draw(u32 kind, const render_vertex* v, u32 count, const ge_render_state* state) {
  g_gl_renderer.draw(kind, v, count, state);
  std::vector<shape> parts;
  auto tri = [&](u32 a, u32 b, u32 c) {
    parts.push_back({false, {v[a].fx, v[b].fx, v[c].fx}, {v[a].fy, v[b].fy, v[c].fy}, {}});
  };
  if (kind == GE_PRIM_SPRITES) {
    for (u32 i = 0; i + 1 < count; i += 2) {
      parts.push_back({true,
                       {std::min(v[i].fx, v[i + 1].fx), std::max(v[i].fx, v[i + 1].fx), 0},
                       {std::min(v[i].fy, v[i + 1].fy), std::max(v[i].fy, v[i + 1].fy), 0},
                       {}});
    }
  } else if (kind == GE_PRIM_TRIANGLES) {
    for (u32 i = 0; i + 2 < count; i += 3) tri(i, i + 1, i + 2);
  } else if (kind == GE_PRIM_TRIANGLE_STRIP) {
    for (u32 i = 2; i < count; ++i) tri(i - 2, i - 1, i);
  } else if (kind == GE_PRIM_TRIANGLE_FAN) {
    for (u32 i = 2; i < count; ++i) tri(0, i - 1, i);
  }
  // A strip's or fan's diagonals lie inside the primitive: both sides shade alike there.
  for (shape& a : parts) {
    for (int k = 0; k < 3 && !a.rect; ++k) {
      const int n = (k + 1) % 3;
      for (const shape& b : parts) {
        for (int j = 0; j < 3 && &b != &a; ++j) {
          const int m = (j + 1) % 3;
          a.inner_edge[k] = a.inner_edge[k] || (a.x[k] == b.x[m] && a.y[k] == b.y[m] && a.x[n] == b.x[j] && a.y[n] == b.y[j]) ||
                            (a.x[k] == b.x[j] && a.y[k] == b.y[j] && a.x[n] == b.x[m] && a.y[n] == b.y[m]);
        }
      }
    }
  }
  outlines().push_back(std::move(parts));
}

const renderer_ops OUTLINE = {
    "outline", [] { return 0; }, [] {}, [](u32 a, u32 s, u32 f) { g_gl_renderer.set_target(a, s, f); }, outline_draw,
    [](render_stats* out) { *out = {}; }, [](bool) {}, [] {}, nullptr,
};

// Where a point lies against a triangle or rectangle, the GE sampling pixels at their integer
// coordinates: 1 surely inside, -1 surely outside, 0 too close to an outer edge to tell how a
// rasteriser rounds it.
int side(const shape& s, f32 px, f32 py) {
  constexpr f32 EPS = 0.01f;
  if (s.rect) {
    if (px > s.x[0] + EPS && px < s.x[1] - EPS && py > s.y[0] + EPS && py < s.y[1] - EPS) return 1;
    return px < s.x[0] - EPS || px > s.x[1] + EPS || py < s.y[0] - EPS || py > s.y[1] + EPS ? -1 : 0;
  }
  const f32 area = (s.x[1] - s.x[0]) * (s.y[2] - s.y[0]) - (s.y[1] - s.y[0]) * (s.x[2] - s.x[0]);
  if (area == 0) return -1;
  bool inside = true;
  for (int k = 0; k < 3; ++k) {
    const int n = (k + 1) % 3;
    const f32 ex = s.x[n] - s.x[k], ey = s.y[n] - s.y[k];
    // The point's distance from the edge's line, positive on the triangle's side.
    const f32 d = (ex * (py - s.y[k]) - ey * (px - s.x[k])) / std::sqrt(ex * ex + ey * ey) * (area > 0 ? 1.0f : -1.0f);
    if (d < -EPS) return -1;
    inside = inside && (d > EPS || s.inner_edge[k]);
  }
  return inside ? 1 : 0;
}

// The same against a whole primitive.
int side(const std::vector<shape>& primitive, f32 px, f32 py) {
  int best = -1;
  for (const shape& s : primitive) best = std::max(best, side(s, px, py));
  return best;
}

// Draws a scene through "gl" and gives the pixels whose 3 x 3 block every primitive covers whole
// or not at all.
std::vector<bool> draw_and_find_inner_pixels(void (*draw_scene)()) {
  outlines().clear();
  render_use(&OUTLINE);
  draw_scene();
  render_use(&g_gl_renderer);
  std::vector<bool> inner(W * H, false);
  for (int y = 1; y < H - 1; ++y) {
    for (int x = 1; x < W - 1; ++x) {
      bool same = true;
      for (std::size_t i = 0; i < outlines().size() && same; ++i) {
        const int centre = side(outlines()[i], static_cast<f32>(x), static_cast<f32>(y));
        same = centre != 0;
        for (int dy = -1; dy <= 1 && same; ++dy) {
          for (int dx = -1; dx <= 1 && same; ++dx) {
            same = side(outlines()[i], static_cast<f32>(x + dx), static_cast<f32>(y + dy)) == centre;
          }
        }
      }
      inner[static_cast<std::size_t>(y * W + x)] = same;
    }
  }
  return inner;
}

// `skip` names the rectangles where the renderers differ by design.
struct skipped {
  const char* why;
  int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
};

void expect_like_golden(const char* name, void (*draw_scene)(), std::initializer_list<skipped> skip) {
  SCOPED_TRACE(name);
  const auto file = platform::read_file(std::string(SKQL_GRAPHICS_TESTDATA) + "/" + name + ".ppm");
  ASSERT_TRUE(file.has_value());
  const std::string header = "P6\n" + std::to_string(W) + " " + std::to_string(H) + "\n255\n";
  ASSERT_EQ(file->size(), header.size() + W * H * 3);
  const u8* golden = file->data() + header.size();
  const std::vector<bool> inner = draw_and_find_inner_pixels(draw_scene);
  std::vector<u32> shown(480 * 272);
  render_gl_capture(shown.data());
  g_gl_renderer.present();
  g_gl_renderer.present();  // the second hand-over waits until the first frame was shown
  g_gl_renderer.present();
  ASSERT_EQ(render_gl_capture(shown.data()), 0);
  int kept = 0, compared = 0, agreeing = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      bool excluded = false;
      for (const skipped& k : skip) excluded = excluded || (x >= k.x0 && x < k.x1 && y >= k.y0 && y < k.y1);
      kept += !excluded;
      if (excluded || !inner[static_cast<std::size_t>(y * W + x)]) continue;
      const u32 p = shown[static_cast<std::size_t>(y * 480 + x)];
      bool same = true;
      for (int c = 0; c < 3; ++c) {
        same = same && std::abs(static_cast<int>((p >> (8 * c)) & 0xFF) - golden[(y * W + x) * 3 + c]) <= 2;
      }
      ++compared;
      agreeing += same;
    }
  }
  ASSERT_GT(compared, kept / 4);  // edges leave most of what is not skipped
  EXPECT_GE(agreeing * 1000, compared * 995) << agreeing << " of " << compared << " pixels agree";
}

// Each scene starts from a fresh GE (the fixture's), as its golden image did: a scene leaves its
// blend, fog and depth settings behind.
TEST_F(RenderGl, GoldenFlatAndGouraud) { expect_like_golden("flat_gouraud", golden_flat_gouraud, {}); }

TEST_F(RenderGl, GoldenTextureFormatsAndCluts) {
  expect_like_golden("textures", golden_textures,
                     {{"a compressed format: untextured here, magenta in software", 0, 32, 16, 48}});
}

TEST_F(RenderGl, GoldenTextureFunctions) { expect_like_golden("texture_functions", golden_texture_functions, {}); }

// The blend scene's tiles are 16 x 16, eight to a row, in the order the scene draws them.
skipped blend_tile(const char* why, int t) { return {why, t % 8 * 16, t / 8 * 16, t % 8 * 16 + 16, t / 8 * 16 + 16}; }

TEST_F(RenderGl, GoldenBlendModes) {
  const char* const ABSOLUTE = "equation 5 (absolute difference): OpenGL has none, drawn as add";
  const char* const DOUBLED = "factors 6-9 (doubled alpha): OpenGL has no doubled factors, drawn single";
  const char* const FIXED = "fixed colours A and B neither equal nor complements: OpenGL has one constant colour";
  expect_like_golden("blend", golden_blend,
                     {blend_tile(ABSOLUTE, 5), blend_tile(DOUBLED, 12), blend_tile(DOUBLED, 13), blend_tile(DOUBLED, 14),
                      blend_tile(DOUBLED, 15), blend_tile(FIXED, 16), blend_tile(DOUBLED, 23), blend_tile(DOUBLED, 24),
                      blend_tile(DOUBLED, 25), blend_tile(DOUBLED, 26)});
}

TEST_F(RenderGl, GoldenFogAndDepthTest) { expect_like_golden("fog_depth", golden_fog_depth, {}); }

TEST(RenderGlContext, WhereMesaOffersSurfacelessTheRenderThreadRuns) {
  if (!platform::gl_offscreen::surfaceless_offered()) GTEST_SKIP() << "EGL offers no surfaceless platform here";
  EXPECT_TRUE(gl_running()) << context().error();
}

TEST_F(RenderGl, TheContextKeepsTheLastEightSwaps) {
  for (int i = 0; i < 10; ++i) g_gl_renderer.present();
  wait_until_all_shown();
  std::uint64_t swaps = 0;
  context().last_frame(nullptr, nullptr, &swaps);
  const std::vector<platform::gl_offscreen::swap_record> h = context().history();
  ASSERT_EQ(h.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(h[i].number, swaps - 7 + i);
}

TEST(RenderGlStart, AnImpossibleContextFailsTheStartWithTheLineAndALaterStartCanSucceed) {
  // Its own process, started afresh: the render thread of the other tests runs for theirs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        gl_context_ops none{};
        none.make_current = [](void*) { return -1; };
        if (render_gl_start(none, 2) != -1 || g_gl_renderer.ready() != -1) std::exit(1);
        // A later start on a working context succeeds.
        if (render_gl_start(context().ops(), 1) != 0) std::exit(context().error().empty() ? 2 : 0);
        std::exit(g_gl_renderer.ready() == 0 ? 0 : 3);
      },
      testing::ExitedWithCode(0), "render_gl: no usable GL context");
}

// The render thread's swap, held by the test until it lets it go.
gl_context_ops s_held_inner{};
std::atomic<bool> s_in_swap{false};
std::atomic<bool> s_swap_released{false};
void held_swap(void* user) {
  s_in_swap.store(true);
  for (int i = 0; i < 30000 && !s_swap_released.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  s_held_inner.swap(user);
}

// Holds the render thread in its first frame's swap past the stop's wait, hands the next frame
// over meanwhile and ends the process: 0 when that hand-over returned only once the swap went on.
[[noreturn]] void hand_over_while_a_stop_gave_up() {
  s_held_inner = context().ops();
  gl_context_ops ops = s_held_inner;
  ops.swap = held_swap;
  if (render_gl_start(ops, 1) != 0) std::exit(context().error().empty() ? 2 : 0);  // no context: nothing to check
  g_gl_renderer.present();
  for (int i = 0; i < 30000 && !s_in_swap.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!s_in_swap.load()) std::exit(3);
  if (render_gl_stop()) std::exit(4);  // the frame is held past the stop's wait: the stop gives up
  std::atomic<bool> returned{false};
  std::atomic<bool> returned_while_held{false};
  std::thread guest([&] {
    g_gl_renderer.present();
    returned_while_held.store(!s_swap_released.load());
    returned.store(true);
  });
  for (int i = 0; i < 500 && !returned.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  s_swap_released.store(true);
  guest.join();
  if (returned_while_held.load()) std::exit(5);
  std::exit(render_gl_stop() ? 0 : 6);  // once out of the frame the render thread ends
}

// A stop that gives up on a frame still being drawn leaves that frame the render thread's: the
// guest's next frame waits until it is done (the recorder writes that frame again, images and
// all, once its hand-over returns), then is dropped.
TEST(RenderGlStop, AFrameHandedOverAfterTheStopGaveUpWaitsForTheFrameBeingDrawn) {
  // Its own process: the render thread of the other tests runs for theirs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(hand_over_while_a_stop_gave_up(), testing::ExitedWithCode(0), "");
}

}  // namespace
