// The launcher's window under a real X server (Xvfb, Mesa's llvmpipe): each page rendered in
// screenshot mode to a PNG of the window's size, with pixel checks that do not depend on the
// fonts (the sidebar's backdrop and divider lines, the content area's background, the disabled
// start button); controller hot-plug with an SDL virtual joystick, key capture and the window's
// close request through injected SDL events, run through the shell's event step in this
// process, and the window icon as the window manager sees it. Skipped when Xvfb is missing or
// no X server can start. Apart from Xvfb: a window that cannot be made leaves SDL shut down.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>

#include "host/platform/app_window.h"
#include "host/platform/xvfb_server.h"
#include "launcher/key_bindings.h"
#include "launcher/host_process.h"
#include "launcher/launcher_test_support.h"
#include "launcher/ready_check.h"
#include "launcher/settings.h"
#include "launcher/ui/images.h"
#include "launcher/ui/xvfb_test_support.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"

#ifndef SKQL_LAUNCHER_PROGRAM
#error "SKQL_LAUNCHER_PROGRAM names the launcher under test"
#endif

namespace {

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

struct Rgb {
  int r, g, b;
};

class LauncherWindow : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // SDL's D-Bus link and Mesa's driver leave allocations the leak checker reports (some from
    // unloaded modules no suppression can name), and the sanitized launcher children exit
    // non-zero for them: the real-window checks run in the release build only.
    GTEST_SKIP() << "the real-window test runs without the sanitizers";
#endif
    if (!have("xdpyinfo")) GTEST_SKIP() << "xdpyinfo is not installed; the real-window test needs it";
    if (const std::string why = xvfb_.start("1400x900x24"); !why.empty()) GTEST_SKIP() << why;
    display_ = xvfb_.name();
    // No update check: the test never reaches the network.
    tree_.write("work/launcher/launcher.ini", "check_updates=0\n");
    // The launcher finds its folders from where its executable lies: a copy sits in the tree.
    std::filesystem::copy_file(SKQL_LAUNCHER_PROGRAM, tree_.app() + "/launcher");
    std::filesystem::permissions(tree_.app() + "/launcher", std::filesystem::perms::owner_all);
  }

  void TearDown() override {
    xvfb_.stop();
  }

  // Renders `page` to a PNG and reads it back; the launcher's exit status is returned.
  int shoot(const std::string& page) {
    const std::string shot = tree_.top() + "/page" + page + ".png";
    const std::string command = "DISPLAY=" + display_ + " DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent" +
                                " SKQL_LAUNCHER_PAGE='" + page + "' SKQL_LAUNCHER_SHOT='" + shot +
                                "' LIBGL_ALWAYS_SOFTWARE=1 timeout 60 '" + tree_.app() + "/launcher' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    pixels_.clear();
    width_ = height_ = 0;
    launcher::decode_image_rgba(shot, pixels_, width_, height_, launcher_test::SCREENSHOT_SIDE_MAX);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }

  static void expect_near(Rgb got, Rgb want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
  }

  launcher_test::game_tree tree_;
  std::string display_;
  platform_test::xvfb_server xvfb_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0;
  int height_ = 0;
};

TEST_F(LauncherWindow, EveryPageRendersTheShellAtTheWindowSize) {
  for (const char* page : {"0", "1", "2", "3", "4", "5", "6", "7"}) {
    SCOPED_TRACE(page);
    ASSERT_EQ(shoot(page), 0);
    ASSERT_EQ(width_, 1200);
    ASSERT_EQ(height_, 780);
    // The sidebar's backdrop starts at col_deep on its left edge (0.059, 0.047, 0.035).
    expect_near(at(1, 770), {15, 12, 9}, 3);
    // The content area right of the page frame shows the window's clear colour (0.09, 0.075, 0.059).
    expect_near(at(1199, 770), {23, 19, 15}, 3);
    // The sidebar's outer rule at x 239: bronze at 0.8 over the backdrop, far brighter than it.
    int brightest = 0;
    for (int x = 237; x <= 240; ++x) brightest = std::max(brightest, at(x, 770).r);
    EXPECT_GT(brightest, 90);
    // The top divider at y 20 (bronze at 0.7), and nothing drawn just above it.
    EXPECT_GT(at(60, 20).r, 70);
    EXPECT_LT(at(60, 14).r, 30);
  }
}

TEST_F(LauncherWindow, ModsPageShowsTheProfilesCheatHeadingsInGold) {
  // Pixels near col_gold (238, 195, 102) in the page's lower part, where the cheat list begins:
  // the "No cheats yet" hint is muted, cheat-file headings are gold.
  const auto gold_pixels = [this] {
    int count = 0;
    for (int y = 640; y < 760; ++y) {
      for (int x = 270; x < 1150; ++x) {
        const Rgb p = at(x, y);
        if (std::abs(p.r - 238) < 24 && std::abs(p.g - 195) < 24 && std::abs(p.b - 102) < 30) ++count;
      }
    }
    return count;
  };
  ASSERT_EQ(shoot("1"), 0);
  ASSERT_EQ(width_, 1200);
  const int without = gold_pixels();
  tree_.write("work/root/cheats/KVTE07342.ini",
              "_S KVTE-07342\n_C0 (your cheats)\n_C0 Money and items\n_C0 Status and battle\n");
  ASSERT_EQ(shoot("1"), 0);
  EXPECT_GT(gold_pixels(), without + 100);
}

TEST_F(LauncherWindow, PageVariableSelectsThePageAndClampsIt) {
  // The selected entry's gradient starts at col_gold at 0.2 over the backdrop; others keep the
  // plain backdrop there. Entry i begins at the same height on every page.
  struct Case {
    const char* text;
    int page;
  } const CASES[] = {{"7", 7}, {"12", 7}, {"-3", 0}, {"x", 0}, {"5", 5}};
  std::vector<int> entry_y;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(shoot(c.text), 0);
    ASSERT_EQ(width_, 1200);
    // Find the highlighted entry by its 3 px gold bar at x 0..1.
    int highlighted = -1;
    for (int y = 150; y < 700 && highlighted < 0; ++y) {
      if (at(1, y).r > 150) highlighted = y;
    }
    ASSERT_GE(highlighted, 0);
    entry_y.push_back(highlighted);
  }
  // 7 and 12 light the same entry, -3 and "x" the first, 5 one between: entries are 44 px tall
  // with the style's 8 px item spacing between them.
  EXPECT_EQ(entry_y[0], entry_y[1]);
  EXPECT_EQ(entry_y[2], entry_y[3]);
  EXPECT_EQ(entry_y[0] - entry_y[2], 7 * (44 + 8));
  EXPECT_EQ(entry_y[4] - entry_y[2], 5 * (44 + 8));
}

}  // namespace

namespace {

TEST_F(LauncherWindow, StartButtonIsDarkAndBronzeWhileTheReadyCheckFails) {
  // The empty tree has no disc image, EBOOT or host: the Ready Check fails and the start button
  // is disabled. It sits at (W - 412 + 110 + 22, H - 92) of the content area, 240 px right of
  // the window's edge: x 920, y 688, size 250 x 66.
  ASSERT_EQ(shoot("0"), 0);
  ASSERT_EQ(width_, 1200);
  // The disabled fill (0.22, 0.18, 0.14) at the disabled alpha 0.6 over the background
  // (23, 19, 15): 0.6 * (56, 46, 36) + 0.4 * (23, 19, 15) near the top (below the inner border at y 693), darker at the bottom.
  expect_near(at(930, 698), {43, 35, 27}, 4);
  const Rgb bottom = at(930, 750);
  EXPECT_LT(bottom.r, 40);
  // Not the ember of an enabled button, whose red is several times its green.
  EXPECT_LT(at(930, 698).r - at(930, 698).g, 15);
  // The outer border is bronze at the disabled alpha: 0.6 * (139, 107, 59) + 0.4 * (23, 19, 15).
  expect_near(at(1000, 688), {93, 72, 41}, 16);
}

}  // namespace

namespace {

// Runs the window's events through the shell until `done` holds or `limit_ms` pass.
template <typename Done>
bool pump_until(Done done, int limit_ms = 3000) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  while (std::chrono::steady_clock::now() < limit) {
    platform::app_event event;
    while (platform::app_window_poll(&event)) launcher::shell_handle_event(event);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The window's _NET_WM_ICON property as xprop prints it.
std::string icon_property(unsigned long window) {
  std::string out;
  const std::string command = "timeout 10 xprop -id " + std::to_string(window) + " _NET_WM_ICON 2>&1";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    pclose(pipe);
  }
  return out;
}

void push_key(SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = scancode;
  event.key.state = SDL_PRESSED;
  SDL_PushEvent(&event);
}

TEST_F(LauncherWindow, ControllerHotPlugAndKeyCaptureThroughTheEventLoop) {
  setenv("DISPLAY", display_.c_str(), 1);
  ASSERT_TRUE(platform::app_window_open({"Skarnveil Quellin", 1200, 780, 1060, 680}));
  launcher::open_gamepads.clear();
  launcher::quit_requested = false;

  // The window icon reaches the window manager's property, a 1 x 1 one too.
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(static_cast<SDL_Window*>(platform::app_window_native()), &wm));
  const std::uint8_t icon[4] = {0x11, 0x22, 0x33, 0xFF};
  platform::app_window_set_icon(icon, 1, 1);
  EXPECT_NE(icon_property(wm.info.x11.window).find("Icon (1 x 1)"), std::string::npos)
      << icon_property(wm.info.x11.window);

  // A virtual pad (6 axes, 15 buttons) becomes a game controller once a mapping names its GUID:
  // the GUID is learnt from a first attachment, the mapping added, then the pad plugged in.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 15, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  char guid[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  SDL_JoystickDetachVirtual(index);
  for (int i = 4; i < 8; ++i) guid[i] = '0';  // any name checksum
  const std::string mapping = std::string(guid) +
                              ",Test Pad,a:b0,b:b1,x:b2,y:b3,back:b4,start:b6,leftshoulder:b9,rightshoulder:b10,"
                              "dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,"
                              "lefttrigger:a4,righttrigger:a5,";
  ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
  pump_until([] { return false; }, 300);
  EXPECT_TRUE(launcher::open_gamepads.empty());  // a plain joystick is no controller
  index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 15, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  EXPECT_TRUE(pump_until([] { return launcher::open_gamepads.size() == 1; }));
  ASSERT_EQ(launcher::open_gamepads.size(), 1u);
  const std::int32_t id = launcher::open_gamepads.begin()->first;
  EXPECT_EQ(launcher::open_gamepads.begin()->second, "Test Pad");
  EXPECT_EQ(launcher::tester_pad_after_change(id + 100), id);  // a vanished choice falls back
  EXPECT_EQ(platform::app_gamepad_info(id).guid.size(), 32u);
  EXPECT_EQ(platform::app_gamepad_info(id).connection, "unknown");  // a virtual pad reports no power
  SDL_JoystickDetachVirtual(index);
  EXPECT_TRUE(pump_until([] { return launcher::open_gamepads.empty(); }));

  // Key capture: an unnamed key keeps it open, Escape cancels, a named key binds and writes.
  launcher::key_bindings = launcher::default_key_bindings();
  const std::string cross = launcher::key_bindings[0].keys;
  launcher::capture_action = 0;
  push_key(SDL_SCANCODE_F3);
  pump_until([] { return false; }, 300);
  EXPECT_EQ(launcher::capture_action, 0);
  push_key(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(pump_until([] { return launcher::capture_action == -1; }));
  EXPECT_EQ(launcher::key_bindings[0].keys, cross);
  launcher::capture_action = 0;
  push_key(SDL_SCANCODE_J);
  EXPECT_TRUE(pump_until([] { return launcher::capture_action == -1; }));
  EXPECT_EQ(launcher::key_bindings[0].keys, "j");
  EXPECT_EQ(launcher::read_key_bindings(launcher::input_ini_path())[0].keys, "j");
  // Without a capture a key press is the interface's, and the bindings stay.
  push_key(SDL_SCANCODE_K);
  pump_until([] { return false; }, 300);
  EXPECT_EQ(launcher::key_bindings[0].keys, "j");

  // Closing the window asks to quit like a quit event does.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(platform::app_window_native()));
  SDL_PushEvent(&close);
  EXPECT_TRUE(pump_until([] { return launcher::quit_requested; }));
  launcher::quit_requested = false;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(pump_until([] { return launcher::quit_requested; }));
  platform::app_window_close();
  launcher::quit_requested = false;
  launcher::key_bindings = launcher::default_key_bindings();
}

// A host that hangs with its child holds the Ready Check, not the frame loop: frames go on
// while the check waits for it, and a quit during the check ends the host and its child at
// once rather than waiting for them (the host waits 20 s; the check here would wait 60).
TEST_F(LauncherWindow, TheFrameLoopRunsWhileTheReadyCheckWaitsForAHangingHost) {
  tree_.install_host(SKQL_FAKE_HOST);
  tree_.write("work/launcher/launcher.ini", "check_updates=0\nextra_env=FAKE_HOST_MODE=child:wait\n");
  launcher::set_host_probe([](const launcher::LauncherSettings& s) { return launcher::host_run_problem(s, 60000); });
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  unsetenv("SKQL_LAUNCHER_SHOT");
  unsetenv("SKQL_LAUNCHER_PAGE");
  launcher::quit_requested = false;
  launcher::recheck_requested = true;
  const launcher::LauncherSettings saved = launcher::launcher_settings;
  ASSERT_TRUE(launcher::shell_start(tree_.app() + "/"));
  const std::string check_log = tree_.work() + "/launcher/host-check.log";
  launcher_test::started_child child;
  const auto begun = std::chrono::steady_clock::now();
  while (child.pid == 0 && std::chrono::steady_clock::now() - begun < std::chrono::seconds(15)) {
    launcher::shell_frame();
    child = launcher_test::child_in(launcher_test::read_all(check_log));
  }
  EXPECT_NE(child.pid, 0) << launcher_test::read_all(check_log);
  for (int i = 0; i < 10; ++i) launcher::shell_frame();
  EXPECT_TRUE(launcher::ready_check_running());
  EXPECT_TRUE(launcher::ready_items.empty());  // the first check has not answered
  const auto quit = std::chrono::steady_clock::now();
  launcher::shell_stop();
  EXPECT_LT(std::chrono::steady_clock::now() - quit, std::chrono::seconds(10));
  EXPECT_FALSE(launcher::ready_check_running());
  const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (launcher_test::still_runs(child) && std::chrono::steady_clock::now() < gone) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(launcher_test::still_runs(child));
  launcher::set_host_probe(nullptr);
  launcher::launcher_settings = saved;
  launcher::quit_requested = false;
  unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

}  // namespace

namespace {

// Without OpenGL in the video driver the window cannot be made: the call says so and leaves SDL
// shut down again, as it found it.
TEST(AppWindow, AFailedWindowLeavesSdlShutDown) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "SDL's video start-up leaves allocations the leak checker reports";
#endif
  const char* before = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_FALSE(platform::app_window_open({"Skarnveil Quellin", 1200, 780, 1060, 680}));
  EXPECT_EQ(SDL_WasInit(0), 0u);
  EXPECT_EQ(platform::app_window_native(), nullptr);
  if (before) {
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
}

}  // namespace
