#include "host/shell/hud.h"

#include <gtest/gtest.h>

#include <string>

#include "host/core/guest_regs.h"
#include "host/graphics/display.h"
#include "host/graphics/kernel_hooks.h"
#include "host/graphics/render.h"
#include "host/graphics/render_gl.h"

namespace {

TEST(StatusText, Composition) {
  struct Case {
    bool on;
    const char* stats;
    bool volume_shown;
    int volume;
    const char* expected;
  };
  const Case CASES[] = {
      {true, "FPS --", false, 100, "FPS --"},
      {true, "FPS 30.0", true, 40, "FPS 30.0   Volume 40%"},
      {false, "FPS 30.0", true, 0, "Volume 0%"},
      {false, "FPS 30.0", false, 50, ""},  // nothing to show
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.expected);
    char out[160];
    EXPECT_EQ(status_compose(c.on, c.stats, c.volume_shown, c.volume, out, sizeof out), c.expected[0] != '\0');
    EXPECT_STREQ(out, c.expected);
  }
  // With in-between frames on, the statistics say so; without the status line nothing does.
  render_gl_set_smooth(1);
  char out[160];
  EXPECT_TRUE(status_compose(true, "FPS 30.0", true, 40, out, sizeof out));
  EXPECT_STREQ(out, "FPS 30.0  smooth 60   Volume 40%");
  EXPECT_FALSE(status_compose(false, "FPS 30.0", false, 40, out, sizeof out));
  EXPECT_STREQ(out, "");
  render_gl_set_smooth(0);
}

u64 g_frames = 0, g_longest = 0, g_reads = 0;
u64 g_audio[3] = {};  // received, short, dropped
// The link's running counters: received, read, dropped, total wait, worst wait since the last take.
u64 g_link[5] = {};
int g_link_takes = 0;
const stats_sources FAKE = {
    [](u64* f, u64* l) {  // frames: a running total, as the display counts them
      *f = g_frames;
      *l = g_longest;
      g_longest = 0;
    },
    [] { return u64{0}; },
    [] { return g_reads; },
    [](u64* r, u64* s, u64* d) {
      *r = g_audio[0];
      *s = g_audio[1];
      *d = g_audio[2];
    },
    [] { return u64{0}; },
    [] { return 0.0; },
    [](u64* received, u64* read, u64* dropped, u64* total, u64* worst) {
      *received = g_link[0];
      *read = g_link[1];
      *dropped = g_link[2];
      *total = g_link[3];
      if (worst) *worst = g_link[4];
      g_link[4] = 0;
      ++g_link_takes;
    },
};

TEST(Statistics, TextAndConsoleLine) {
  g_frames = g_longest = g_reads = 0;  // the fake sources' counters, as a run starts them
  for (u64& v : g_audio) v = 0;
  stats_set_sources(&FAKE);
  stats_reset();
  char text[STATS_TEXT_BYTES] = "FPS --";
  stats_update(1000, text, sizeof text);  // baselines only
  EXPECT_STREQ(text, "FPS --");
  g_frames = 15;
  g_longest = 40000;
  stats_update(1500, text, sizeof text);
  EXPECT_STREQ(text, "FPS 30.0   33.3 ms (worst 40.0 ms)");  // 15 frames in 0.5 s
  stats_update(2500, text, sizeof text);
  EXPECT_STREQ(text, "FPS 0   (no frame for 1.0 s)");
  g_reads = 540;
  ::testing::internal::CaptureStdout();
  stats_update(11000, text, sizeof text);  // 10 s after the first call
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("fps: 1.5 over the last 10 s (vblank waits 0.0/s, controller reads 54.0/s)"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("net:"), std::string::npos) << out;  // no datagram moved
  stats_set_sources(nullptr);
}

// The rates from the display's own counter, driven as the game drives it: the frames presented
// since the previous reading, never the running total again, and none from before the first.
void present(int frames) {
  for (int i = 0; i < frames; ++i) {
    guest_regs.r[R_A0] = 0x04000000;
    guest_regs.r[R_A1] = 512;
    guest_regs.r[R_A2] = 3;
    guest_regs.r[R_A3] = 0;
    sceDisplaySetFrameBuf();
  }
}
void wait_vblanks(int count) {
  for (int i = 0; i < count; ++i) sceDisplayWaitVblank();
}

TEST(Statistics, RatesFromTheDisplaysFramesSinceTheLastReading) {
  render_select("null");
  graphics_set_kernel_hooks({nullptr, nullptr});
  display_init();
  for (u64& v : g_link) v = 0;
  stats_sources sources = FAKE;
  sources.frame_stats = display_frame_stats;
  sources.vblank_waits = display_vblank_wait_count;
  stats_set_sources(&sources);
  stats_reset();
  // Counted before the statistics start: in no rate.
  present(7);
  wait_vblanks(9);
  g_reads = 100;
  g_audio[0] = 4410;
  g_audio[1] = 3;
  g_audio[2] = 2;
  char text[STATS_TEXT_BYTES] = "FPS --";
  stats_update(1000, text, sizeof text);
  struct Step {
    int frames;  // presented before the reading
    int vblanks;
    u64 reads, received, short_blocks, dropped;  // the fakes' running totals
    u64 now_ms;
    const char* text;  // its start (the worst interval is the test's own timing)
    const char* line;  // the console line's start, null: none
  };
  const Step STEPS[] = {
      {15, 30, 130, 4410, 3, 2, 1500, "FPS 30.0   33.3 ms (worst ", nullptr},  // 15 in 0.5 s
      {15, 30, 160, 4410, 3, 2, 2000, "FPS 30.0   33.3 ms (worst ", nullptr},  // 15 more, not 30
      {5, 0, 160, 4410, 3, 2, 3000, "FPS 5.0   200.0 ms (worst ", nullptr},
      {0, 0, 160, 4410, 3, 2, 3500, "FPS 0   (no frame for 0.5 s)", nullptr},
      {1, 0, 160, 4410, 3, 2, 4000, "FPS 2.0   500.0 ms (worst ", nullptr},
      // 19 in 7 s; (15 + 15 + 5 + 1 + 19) / 10, (30 + 30 + 40) / 10, (200 - 100) / 10, (48510 - 4410) / 10,
      // 7 - 3 short, 12 - 2 dropped
      {19, 40, 200, 48510, 7, 12, 11000, "FPS 2.7   ",
       "fps: 5.5 over the last 10 s (vblank waits 10.0/s, controller reads 10.0/s)  audio: 4410 frames/s in, 0 out, "
       "4 short, 10 dropped"},
      // 12 in 10 s, the print's own; (260 - 200) / 10, (92610 - 48510) / 10, 9 - 7 short, 12 - 12 dropped
      {12, 10, 260, 92610, 9, 12, 21000, "FPS 1.2   ",
       "fps: 1.2 over the last 10 s (vblank waits 1.0/s, controller reads 6.0/s)  audio: 4410 frames/s in, 0 out, "
       "2 short, 0 dropped"},
  };
  for (const Step& st : STEPS) {
    SCOPED_TRACE(st.now_ms);
    present(st.frames);
    wait_vblanks(st.vblanks);
    g_reads = st.reads;
    g_audio[0] = st.received;
    g_audio[1] = st.short_blocks;
    g_audio[2] = st.dropped;
    ::testing::internal::CaptureStdout();
    stats_update(st.now_ms, text, sizeof text);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string(text).rfind(st.text, 0), 0u) << text;
    if (st.line) {
      EXPECT_NE(out.find(st.line), std::string::npos) << out;
    } else {
      EXPECT_EQ(out, "");
    }
  }
  for (u64& v : g_audio) v = 0;
  g_reads = 0;
  stats_set_sources(nullptr);
}

// The datagram line: printed with the console lines when datagrams arrived, were read or were
// dropped since the previous print; rates over the print interval, drops and the average wait since
// then, and the worst wait the link measured since its previous take.
TEST(Statistics, DatagramLine) {
  stats_set_sources(&FAKE);
  stats_reset();
  for (u64& v : g_link) v = 0;
  g_link[0] = 100;  // counters from before the first call are the baseline
  g_link[1] = 90;
  g_link[3] = 500;
  char text[STATS_TEXT_BYTES] = "FPS --";
  stats_update(0, text, sizeof text);
  struct Step {
    u64 now_ms;
    u64 received, read, dropped, waited, worst;
    const char* line;  // null: no datagram line
  };
  const Step STEPS[] = {
      // 10 s: 300 in, 200 read (400 ms waited in all), 4 dropped, worst 7 ms.
      {10000, 400, 290, 4, 900, 7, "net: PDP 30 in/s, 20 read/s, 4 dropped, waited 2 ms on average (worst 7 ms)\n"},
      {15000, 500, 390, 4, 1000, 2, nullptr},  // not yet 10 s since the last print
      // 20 s: 100 in and 100 read since the print, 100 ms over 100 reads; the worst since 10 s.
      {20000, 500, 390, 4, 1000, 0, "net: PDP 10 in/s, 10 read/s, 0 dropped, waited 1 ms on average (worst 2 ms)\n"},
      // Only drops: still said, counted since the previous print.
      {30000, 500, 390, 6, 1000, 0, "net: PDP 0 in/s, 0 read/s, 2 dropped, waited 0 ms on average (worst 0 ms)\n"},
      // Datagrams arrived but none was read: the average is 0.
      {40000, 600, 390, 6, 1000, 0, "net: PDP 10 in/s, 0 read/s, 0 dropped, waited 0 ms on average (worst 0 ms)\n"},
      {50000, 600, 390, 6, 1000, 0, nullptr},  // nothing moved: no line
  };
  for (const Step& st : STEPS) {
    SCOPED_TRACE(st.now_ms);
    g_link[0] = st.received;
    g_link[1] = st.read;
    g_link[2] = st.dropped;
    g_link[3] = st.waited;
    if (st.worst) g_link[4] = st.worst;
    ::testing::internal::CaptureStdout();
    stats_update(st.now_ms, text, sizeof text);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::size_t at = out.find("net: ");
    if (st.line) {
      ASSERT_NE(at, std::string::npos) << out;
      EXPECT_EQ(out.substr(at), st.line);
      EXPECT_LT(out.find("fps: "), at);  // after the frame-rate line
    } else {
      EXPECT_EQ(at, std::string::npos) << out;
    }
  }
  stats_set_sources(nullptr);
}

}  // namespace
