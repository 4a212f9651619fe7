// The window's key handling without a window: function keys, auto-repeat rules and held sets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/audio/audio_stream.h"
#include "host/core/game_hooks.h"
#include "host/mods/mod_requests.h"
#include "host/mods/mods.h"
#include "host/net/frame_rate.h"
#include "host/platform/window.h"
#include "host/shell/ctrl.h"
#include "host/shell/host_window.h"
#include "host/shell/input_state.h"
#include "host/shell/key_bindings.h"

// SDL keeps a per-thread error buffer that it never frees for threads it did not create.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2"; }

namespace {

constexpr int VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117, VK_RETURN = 13;

class WindowKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ::testing::internal::CaptureStderr();  // the settings write-back lines
    input_ini_load(nullptr);
    input_release_all();
    audio_reset();
  }
  void TearDown() override { ::testing::internal::GetCapturedStderr(); }
};

TEST_F(WindowKeys, FunctionKeysAndRepeats) {
  audio_set_volume(70);
  window_key(VK_F6, true, false, false);
  for (int i = 0; i < 5; ++i) window_key(VK_F6, true, true, false);  // auto-repeat raises too
  EXPECT_EQ(audio_volume(), 100);  // 70 + 6 x 10, held at 100
  EXPECT_TRUE(window_volume_shown());
  window_key(VK_F5, true, false, false);
  EXPECT_EQ(audio_volume(), 90);

  const bool on = window_status_line_on();
  window_key(VK_F3, true, false, false);
  for (int i = 0; i < 5; ++i) window_key(VK_F3, true, true, false);  // repeats do not toggle
  EXPECT_EQ(window_status_line_on(), !on);
  window_key(VK_F3, false, false, false);
}

// F4 switches the wanted frame rate between 30 and 60 on its first press; repeats neither switch
// nor reach the game as buttons.
TEST_F(WindowKeys, FrameRateToggle) {
  fps_set(30);
  window_key(VK_F4, true, false, false);
  EXPECT_EQ(fps_current(), 60);
  for (int i = 0; i < 3; ++i) window_key(VK_F4, true, true, false);
  EXPECT_EQ(fps_current(), 60);
  window_key(VK_F4, false, false, false);
  window_key(VK_F4, true, false, false);
  EXPECT_EQ(fps_current(), 30);
  window_key(VK_F4, false, false, false);
  EXPECT_EQ(g_input.held_buttons.load(), 0u);
  fps_reset();
}

TEST_F(WindowKeys, HeldSets) {
  window_key('K', true, false, false);
  window_key('W', true, false, false);
  window_key(VK_RETURN, true, false, false);
  EXPECT_EQ(g_input.held_buttons.load(), 0x4000u | 0x0008u);
  EXPECT_EQ(g_input.held_directions.load(), KEY_DIR_UP);
  window_key('K', false, false, false);
  window_key('W', false, false, false);
  EXPECT_EQ(g_input.held_buttons.load(), 0x0008u);
  EXPECT_EQ(g_input.held_directions.load(), 0u);
  window_key(VK_RETURN, false, false, false);
  EXPECT_EQ(g_input.held_buttons.load(), 0u);
}

TEST_F(WindowKeys, MenuCommands) {
  window_command(MENU_VOLUME_BASE + 3);
  EXPECT_EQ(audio_volume(), 30);
  window_command(MENU_VOLUME_BASE);
  EXPECT_EQ(audio_volume(), 0);  // "Muted"
  window_command(MENU_SENSITIVITY_BASE + 8);
  EXPECT_EQ(mouse_sensitivity(), 300);
  window_command(MENU_SENSITIVITY_BASE);
  EXPECT_EQ(mouse_sensitivity(), 25);
}

// Widescreen switches at once (the renderer hears of it); a mod's entry only queues its switch
// for the guest side, which owns the patch words.
TEST_F(WindowKeys, WidescreenAndModEntries) {
  static int renderer = -1;
  psp_set_widescreen_listener([](int on) { renderer = on; });
  const int before = widescreen_enabled();
  window_command(MENU_WIDESCREEN);
  EXPECT_EQ(widescreen_enabled(), 1 - before);
  EXPECT_EQ(renderer, 1 - before);
  window_command(MENU_WIDESCREEN);
  EXPECT_EQ(widescreen_enabled(), before);
  psp_set_widescreen_listener(nullptr);

  mods_requests_clear();
  window_command(MENU_MOD_BASE + 1);
  window_command(MENU_MOD_BASE + mod_count());  // past the last mod: nothing
  EXPECT_EQ(mods_requests_run(), 1);
  EXPECT_EQ(mod_enabled(1), 0);  // not installed here: the switch changes nothing
}

}  // namespace

namespace {

// Without a display the window cannot be made: start answers -1, the window counts as closed and
// has no size, and the OpenGL renderer cannot open on it.
TEST(WindowStart, FailsWithoutADisplay) {
  if (!platform::window_has_test_drivers()) GTEST_SKIP() << "the window has no SDL video drivers";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  EXPECT_EQ(window_configure(false, 0, 0, nullptr), 0);
  std::string why;
  EXPECT_EQ(window_start(0, &why), -1);
  EXPECT_EQ(why, "x11 not available");
  EXPECT_TRUE(window_closed());
  int w = 1, h = 1;
  window_client_size(&w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(render_gl_open(), -1);
}

}  // namespace
