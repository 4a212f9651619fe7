// The game's runtime hooks: the frame-rate rule and the widescreen aspect.
#include "host/core/game_hooks.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <vector>

namespace {

constexpr u32 HANDHELD = 0x3FE1E1E2;  // 480 / 272

// A window_size_query is a plain function pointer with no context argument, so the size window()
// reports travels through these globals. The fixture does not reset them; a test that installs
// window() sets both before asking for an aspect.
int g_width = 0, g_height = 0;
bool window(int* width, int* height) {
  *width = g_width;
  *height = g_height;
  return true;
}
bool no_window(int*, int*) { return false; }

class GameHooksTest : public ::testing::Test {
 protected:
  // The hooks keep process-wide state, so what one test sets would reach the next. The listener is
  // not cleared here: a test that installs one must remove it itself.
  void TearDown() override {
    psp_set_fps60_enabled(false);
    psp_set_window_size_query(nullptr);
    unsetenv("SKQL_WIDESCREEN");
    psp_widescreen_setting_reset();
  }
  // nullptr unsets the variable, which is a different case from an empty string. The reset drops
  // the cached setting; without it the new value would not be read.
  static void widescreen(const char* value) {
    if (value != nullptr) {
      setenv("SKQL_WIDESCREEN", value, 1);
    } else {
      unsetenv("SKQL_WIDESCREEN");
    }
    psp_widescreen_setting_reset();
  }
};

TEST_F(GameHooksTest, FrameRateRuleIsTheHostsSetting) {
  EXPECT_FALSE(fps60_enabled());
  psp_set_fps60_enabled(true);
  EXPECT_TRUE(fps60_enabled());
  psp_set_fps60_enabled(false);
  EXPECT_FALSE(fps60_enabled());
}

TEST_F(GameHooksTest, AlternatingBitsPerSlot) {
  psp_fps60_alternate_reset();
  EXPECT_EQ(fps60_alternate(0), 1u);
  EXPECT_EQ(fps60_alternate(0), 0u);
  EXPECT_EQ(fps60_alternate(0), 1u);
  EXPECT_EQ(fps60_alternate(9), 1u);  // slot 9 & 7: slot 1, its own bit
  // The call for slot 9 left this bit at 1, so this one flips it back to 0.
  EXPECT_EQ(fps60_alternate(1), 0u);
  EXPECT_EQ(fps60_alternate(0), 0u);
  psp_fps60_alternate_reset();
  EXPECT_EQ(fps60_alternate(1), 1u);
}

TEST_F(GameHooksTest, WidescreenFollowsTheWindowOnlyWhenOnAndSized) {
  struct Case {
    const char* setting;
    window_size_query query;
    int width, height;
    f32 expected;
  };
  const f32 handheld = std::bit_cast<f32>(HANDHELD);
  const Case CASES[] = {
      {"1", window, 1920, 1080, 1920.0f / 1080.0f}, {"2", window, 800, 600, 800.0f / 600.0f},
      {nullptr, window, 1920, 1080, handheld},     {"0", window, 1920, 1080, handheld},
      {"", window, 1920, 1080, handheld},          {"1", window, 0, 1080, handheld},
      {"1", window, 1920, 0, handheld},            {"1", window, -5, 100, handheld},
      {"1", no_window, 1920, 1080, handheld},      {"1", nullptr, 1920, 1080, handheld},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << (c.setting ? c.setting : "(unset)") << " " << c.width << "x" << c.height);
    widescreen(c.setting);
    psp_set_window_size_query(c.query);
    g_width = c.width;
    g_height = c.height;
    // Exact equality holds because the hook does the same single-precision division, or hands the
    // given bits back unchanged.
    EXPECT_EQ(widescreen_aspect(HANDHELD), c.expected);
  }
}

TEST_F(GameHooksTest, TheSwitchTellsTheListenerAtTheFirstReadAndAtEachSet) {
  // Static so that the lambda can reach it without a capture, which it must not have to convert to
  // a function pointer.
  static std::vector<int> told;
  told.clear();
  psp_set_widescreen_listener([](int on) { told.push_back(on); });
  widescreen("1");
  EXPECT_EQ(widescreen_enabled(), 1);
  EXPECT_EQ(widescreen_enabled(), 1);  // read once, told once
  widescreen_set(0);
  EXPECT_EQ(widescreen_enabled(), 0);
  widescreen_set(5);  // any non-zero flag is on
  EXPECT_EQ(widescreen_enabled(), 1);
  psp_set_window_size_query(window);
  g_width = 1920;
  g_height = 1080;
  EXPECT_EQ(widescreen_aspect(HANDHELD), 1920.0f / 1080.0f);
  widescreen_set(0);
  EXPECT_EQ(widescreen_aspect(HANDHELD), std::bit_cast<f32>(HANDHELD));
  // 1 from the first read, 0 from the first set, 1 from the set of 5, 0 from the last set; the
  // repeated queries add nothing.
  EXPECT_EQ(told, (std::vector<int>{1, 0, 1, 0}));

  // A set before the first read wins over the variable, and the read tells nobody again.
  told.clear();
  widescreen("1");
  widescreen_set(0);
  EXPECT_EQ(widescreen_enabled(), 0);
  EXPECT_EQ(told, (std::vector<int>{0}));
  psp_set_widescreen_listener(nullptr);
  // With no listener installed, a set must skip the call rather than go through a null pointer.
  widescreen_set(1);
}

TEST_F(GameHooksTest, TheSettingIsReadOnce) {
  widescreen("1");
  psp_set_window_size_query(window);
  g_width = 1600;
  g_height = 900;
  EXPECT_EQ(widescreen_aspect(HANDHELD), 1600.0f / 900.0f);
  // Changed without a reset, so the cached 1 still decides.
  setenv("SKQL_WIDESCREEN", "0", 1);
  EXPECT_EQ(widescreen_aspect(HANDHELD), 1600.0f / 900.0f);
}

}  // namespace
