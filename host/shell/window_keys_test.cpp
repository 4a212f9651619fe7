// The window's key handling without a window: function keys, auto-repeat rules and held sets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/audio/audio_stream.h"
#include "host/core/game_hooks.h"
#include "host/core/guest_memory.h"
#include "host/mods/memdump.h"
#include "host/mods/mod_requests.h"
#include "host/mods/mods.h"
#include "host/net/frame_rate.h"
#include "host/platform/audio_device.h"
#include "host/platform/file.h"
#include "host/platform/gamepad.h"
#include "host/platform/http.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/window.h"
#include "host/shell/ctrl.h"
#include "host/shell/host_window.h"
#include "host/shell/input_state.h"
#include "host/shell/key_bindings.h"
#include "host/shell/notices.h"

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

// F9 asks the guest side for a memory dump; once it ran, a notice (an own line without a title)
// names the folder the dump went to, or says that it failed. A repeat of F9 asks nothing.
TEST_F(WindowKeys, F9SavesAMemoryDumpAndANoticeSaysWhere) {
  constexpr int VK_F9 = 120;
  ASSERT_EQ(psp_mem_init(), 0);
  const platform::scoped_temp_dir dir("skql_keys_dump");
  ASSERT_TRUE(platform::make_directories(dir / "root"));
  memdump_set_root((dir / "root").c_str());
  mods_requests_clear();
  notices_clear();
  window_key(VK_F9, true, false, false);
  window_key(VK_F9, true, true, false);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(mods_requests_run(), 1);
  ::testing::internal::GetCapturedStdout();
  notice shown[NOTICES_MAX];
  ASSERT_EQ(notices_collect(0, true, shown, NOTICES_MAX), 1);
  EXPECT_STREQ(shown[0].title, "");
  EXPECT_EQ(shown[0].kind, NOTICE_OWN);
  EXPECT_EQ(std::string(shown[0].text), "Memory dump saved (" + (dir / "memdump") + ")");

  // A file where the folder goes: the dump fails and the notice says so.
  for (const std::string& name : platform::list_directory(dir / "memdump")) platform::remove_file(dir / ("memdump/" + name));
  ASSERT_TRUE(platform::remove_directory(dir / "memdump"));
  ASSERT_TRUE(platform::write_file_atomic(dir / "memdump", "x", 1));
  notices_clear();
  window_key(VK_F9, false, false, false);
  window_key(VK_F9, true, false, false);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(mods_requests_run(), 1);
  ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(notices_collect(0, true, shown, NOTICES_MAX), 1);
  EXPECT_STREQ(shown[0].text, "Memory dump failed");
  notices_clear();
  memdump_set_root("");
}

// The About message box's text flows: the panel's breaks inside a sentence go, a sentence's end
// or an empty line makes a paragraph.
TEST(WindowAbout, TheMessageBoxTextFlows) {
  struct Case {
    std::vector<std::string> lines;
    const char* text;
  };
  const Case CASES[] = {
      {{"A native port: the code translated", "ahead of time, on a runtime.", "Maintained by us.", "Built on A.", "",
        "You must supply the files."},
       "A native port: the code translated ahead of time, on a runtime.\n\nMaintained by us.\n\nBuilt on A.\n\n"
       "You must supply the files."},
      {{"one", "two", "", "", "three?", "four!", "five"}, "one two\n\nthree?\n\nfour!\n\nfive"},
      {{"", "only."}, "only."},
      {{}, ""},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(about_flowed(c.lines), c.text);
  }
}

// The About box credits what the program is built on: each library once, empty names (the
// system's own window on Windows) left out, the last joined by "and".
TEST(WindowAbout, TheLibrariesLine) {
  struct Case {
    std::vector<std::string> names;
    const char* line;
  };
  const Case CASES[] = {
      {{"SDL2", "SDL2", "SDL2", "OpenGL", "libcurl", "rcheevos", "FFmpeg", "zlib", "stb"},
       "Built on SDL2, OpenGL, libcurl, rcheevos, FFmpeg, zlib and stb."},
      {{"", "XInput", "WINMM", "OpenGL", "WinHTTP", "rcheevos", "FFmpeg", "zlib", "stb"},
       "Built on XInput, WINMM, OpenGL, WinHTTP, rcheevos, FFmpeg, zlib and stb."},
      {{"stb"}, "Built on stb."},
      {{"A", "B"}, "Built on A and B."},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(about_built_on(c.names), c.line);
  }
  // This build's own libraries, as its platform layer names them.
  const std::vector<std::string> own = {platform::window_library(), platform::gamepad_library(),
                                        platform::audio_device_library(), platform::http_library()};
#ifdef _WIN32
  EXPECT_EQ(own, (std::vector<std::string>{"", "XInput", "WINMM", "WinHTTP"}));
#else
  EXPECT_EQ(own, (std::vector<std::string>{"SDL2", "SDL2", "SDL2", "libcurl"}));
#endif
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
