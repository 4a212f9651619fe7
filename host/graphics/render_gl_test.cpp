// The renderer "gl" end to end on an off-screen Mesa context (llvmpipe, no window or GPU): the
// render thread executes recorded frames, the window shows the picture letterboxed or stretched
// with the overlay on top, and captures read the shown frame back. Skipped where EGL offers no
// OpenGL 3.3 core context.
#include "host/graphics/render_gl.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "host/graphics/display.h"
#include "host/graphics/ge_golden_scenes.h"
#include "host/graphics/ge_test_support.h"
#include "host/platform/file.h"
#include "host/platform/gl_offscreen.h"

namespace {

using namespace ge_test;

platform::gl_offscreen& context() {
  static platform::gl_offscreen c(1280, 1000);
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
    if (!gl_running()) GTEST_SKIP() << "no off-screen OpenGL context: " << context().error();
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
    // Frames an earlier test handed over may still be on their way to the window: wait until
    // the swaps stop, so that every swap seen from here on is this test's.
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
  render_gl_set_overlay_image(overlay.data(), 20, 10);
  std::vector<u32> f = show();
  ASSERT_EQ(f.size(), 480u * 272);
  EXPECT_EQ(rgb(f[5 * 480 + 5]), rgb(BLUE));
  EXPECT_EQ(rgb(f[9 * 480 + 5]), rgb(RED));  // alpha 0 shows the picture
  EXPECT_EQ(rgb(f[12 * 480 + 25]), rgb(RED));
  const u32 mixed = f[15];  // 0.5 green over red
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 127, 2);
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 128, 2);
  f = show();  // the overlay stays until it is replaced
  EXPECT_EQ(rgb(f[5 * 480 + 5]), rgb(BLUE));
  render_gl_set_overlay_image(nullptr, 20, 10);
  f = show();
  EXPECT_EQ(rgb(f[5 * 480 + 5]), rgb(RED));
  render_gl_set_overlay_image(overlay.data(), 20, 10);
  show();
  render_gl_set_overlay_image(overlay.data(), 0, 0);  // an empty size removes it too
  f = show();
  EXPECT_EQ(rgb(f[5 * 480 + 5]), rgb(RED));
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

TEST_F(RenderGl, InBetweenFramesShowTheGeometryHalfwayHalfAnIntervalEarly) {
#if defined(__SANITIZE_THREAD__)
  // Under the thread sanitizer llvmpipe draws a frame slower than the late rule's 70 ms, so every
  // frame is (rightly) shown alone and the in-between image this test waits for never comes.
  GTEST_SKIP() << "frame timing a thread-sanitized build cannot keep";
#endif
  using clock = std::chrono::steady_clock;
  render_gl_set_smooth(1);
  ASSERT_EQ(render_gl_smooth(), 1);
  show_from(0x04100000);  // from guest memory: alone, nothing kept
  scene(100);
  EXPECT_EQ(present_and_wait(1).size(), 1u);  // from memory again
  show_from(FB_ADDR);  // after one: alone, kept without draws
  scene(100);
  auto t = clock::now();
  EXPECT_EQ(present_and_wait(1, 10).size(), 1u);  // the frame before had no draws: too different
  // 33 ms later the square moved 10 pixels: an in-between image at +5, the real one ~16.7 ms on.
  scene(110);
  std::this_thread::sleep_until(t + std::chrono::milliseconds(33));
  t = clock::now();
  auto shown = present_and_wait(2);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(red_from(shown[0]), 105);
  EXPECT_EQ(red_from(shown[1]), 110);
  // Half the interval estimate (33,367 us at first, moved an eighth towards the 33 ms measured)
  // between the two. A loaded machine can wake the render thread late, so the closest of the
  // blended pairs below must be within 3 ms; every real frame comes before the next present.
  auto gap_ms = [](const auto& pair) { return static_cast<double>(pair[1].time_us - pair[0].time_us) / 1000.0; };
  std::vector<double> gaps = {gap_ms(shown)};
  // A present 70 ms later is late: shown alone; the next one 33 ms on is blended again.
  scene(120);
  std::this_thread::sleep_until(t + std::chrono::milliseconds(70));
  t = clock::now();
  shown = present_and_wait(1, 10);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(red_from(shown[0]), 120);
  scene(130);
  std::this_thread::sleep_until(t + std::chrono::milliseconds(33));
  t = clock::now();
  shown = present_and_wait(2, 0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(red_from(shown[0]), 125);
  EXPECT_EQ(red_from(shown[1]), 130);
  gaps.push_back(gap_ms(shown));
  for (f32 x : {140.0f, 150.0f, 160.0f}) {
    scene(x);
    std::this_thread::sleep_until(t + std::chrono::milliseconds(33));
    t = clock::now();
    shown = present_and_wait(2, 0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(red_from(shown[0]), static_cast<int>(x) - 5);
    gaps.push_back(gap_ms(shown));
  }
  double best = 1e9;
  for (double g : gaps) {
    EXPECT_GT(g, 0.0);
    EXPECT_LT(g, 33.0);
    if (std::abs(g - 16.7) < std::abs(best - 16.7)) best = g;
  }
  EXPECT_NEAR(best, 16.7, 3.0);
  // Moving by more than an eighth of the target's width is not interpolated.
  scene(300);
  std::this_thread::sleep_until(t + std::chrono::milliseconds(33));
  shown = present_and_wait(1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(red_from(shown[0]), 300);
}

// A golden scene drawn by "gl" against the software renderer's golden image: pixels one pixel or
// more away from every colour edge of the golden image (primitive edges and tile borders, where
// the two rasterisers may round a pixel apart) must agree within 2 per channel on 99.5 % of them.
// `skip` names the rectangles where the renderers differ by design.
struct skipped {
  const char* why;
  int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
};

void expect_like_golden(const char* name, std::initializer_list<skipped> skip) {
  SCOPED_TRACE(name);
  const auto file = platform::read_file(std::string(SKQL_GRAPHICS_TESTDATA) + "/" + name + ".ppm");
  ASSERT_TRUE(file.has_value());
  const std::string header = "P6\n" + std::to_string(W) + " " + std::to_string(H) + "\n255\n";
  ASSERT_EQ(file->size(), header.size() + W * H * 3);
  const u8* golden = file->data() + header.size();
  std::vector<u32> shown(480 * 272);
  render_gl_capture(shown.data());
  g_gl_renderer.present();
  g_gl_renderer.present();  // the second hand-over waits until the first frame was shown
  g_gl_renderer.present();
  ASSERT_EQ(render_gl_capture(shown.data()), 0);
  auto channel = [&](int x, int y, int c) { return static_cast<int>(golden[(y * W + x) * 3 + c]); };
  std::vector<bool> edge(W * H, false);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
          for (int c = 0; c < 3; ++c) {
            if (std::abs(channel(x, y, c) - channel(nx, ny, c)) > 24) edge[static_cast<std::size_t>(y * W + x)] = true;
          }
        }
      }
    }
  }
  int compared = 0, agreeing = 0;
  for (int y = 1; y < H - 1; ++y) {
    for (int x = 1; x < W - 1; ++x) {
      bool near_edge = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) near_edge = near_edge || edge[static_cast<std::size_t>((y + dy) * W + x + dx)];
      }
      bool excluded = false;
      for (const skipped& k : skip) excluded = excluded || (x >= k.x0 && x < k.x1 && y >= k.y0 && y < k.y1);
      if (near_edge || excluded) continue;
      const u32 p = shown[static_cast<std::size_t>(y * 480 + x)];
      bool same = true;
      for (int c = 0; c < 3; ++c) same = same && std::abs(static_cast<int>((p >> (8 * c)) & 0xFF) - channel(x, y, c)) <= 2;
      ++compared;
      agreeing += same;
    }
  }
  ASSERT_GT(compared, W * H / 4);
  EXPECT_GE(agreeing * 1000, compared * 995) << agreeing << " of " << compared << " pixels agree";
}

TEST_F(RenderGl, GoldenScenesAgreeWithTheSoftwareRenderer) {
  golden_flat_gouraud();
  expect_like_golden("flat_gouraud", {});
  golden_textures();
  expect_like_golden("textures", {{"a compressed format: untextured here, magenta in software", 0, 32, 16, 48}});
}

TEST(RenderGlStart, AnImpossibleContextFailsTheStartWithTheLine) {
  // Its own process, started afresh: the render thread of the other tests runs for theirs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        gl_context_ops none{};
        none.make_current = [](void*) { return -1; };
        std::exit(render_gl_start(none, 2) == -1 && g_gl_renderer.ready() == -1 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "render_gl: no usable GL context");
}

}  // namespace
