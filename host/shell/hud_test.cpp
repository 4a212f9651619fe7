#include "host/shell/hud.h"

#include <gtest/gtest.h>

#include <string>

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
}

u64 g_frames = 0, g_longest = 0, g_reads = 0;
const stats_sources FAKE = {
    [](u64* f, u64* l) {
      *f = g_frames;
      *l = g_longest;
      g_frames = 0;
      g_longest = 0;
    },
    [] { return u64{0}; },
    [] { return g_reads; },
    [](u64* r, u64* s, u64* d) { *r = *s = *d = 0; },
    [] { return u64{0}; },
    [] { return 0.0; },
};

TEST(Statistics, TextAndConsoleLine) {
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
  stats_set_sources(nullptr);
}

}  // namespace
