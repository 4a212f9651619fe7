// The window under a real X server (Xvfb), driven by xdotool: held keys reach the pad record,
// F5/F6 change the volume within its bounds, focus loss releases held keys, and the client area
// shows the framebuffer scaled 2x nearest-neighbour (ImageMagick compare, AE = 0), the room
// dialogs and the text prompt open, check and answer as panels in the window (where they are
// panels: the Windows build's are the system's own dialogs, tested on their own). Skipped when
// Xvfb, xdotool or ImageMagick are missing or no X server can start.
// SKQL_WINDOW_DEMO_COMMAND, when set, is the command that runs the test program in place of the
// one built beside this test: scripts/test runs the Windows build's under wine with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/shell/menu.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/xvfb_server.h"

#ifndef SKQL_WINDOW_DEMO
#error "SKQL_WINDOW_DEMO names the test program"
#endif
#ifndef SKQL_X_CLOSE_WINDOW
#error "SKQL_X_CLOSE_WINDOW names the tool that sends the close button's message"
#endif

namespace {

// The test program runs under `timeout` for this long; its start is waited for as long (its
// output ends when it is ended). Under a sanitizer, beside other work, a start takes many seconds.
constexpr int DEMO_LIMIT_S = 120;
// How long a wait for what is to come (a line of the program, a picture in its window) may take
// before the test calls it a hang. Every such wait ends as soon as it sees what it waits for, so
// this bounds only a fault; it is no pace of the program.
constexpr int HANG_MS = 60000;

using steady = std::chrono::steady_clock;
steady::time_point after_ms(int ms) { return steady::now() + std::chrono::milliseconds(ms); }

// The test program's arguments for a run as long as its time limit, which each test ends sooner
// (a shorter run of its own would be one more pace the test had to keep): the software picture
// with the keys file `keys` (empty: the default keys), or the OpenGL renderer's recorded frame.
std::string software_run(const std::string& keys = "") { return "'" + keys + "' " + std::to_string(DEMO_LIMIT_S); }
std::string gl_frame_run(const std::string& more = "") { return "--gl-frame " + std::to_string(DEMO_LIMIT_S) + more; }

// The command that runs the test program.
std::string demo() {
  const char* given = std::getenv("SKQL_WINDOW_DEMO_COMMAND");
  return given && *given ? given : SKQL_WINDOW_DEMO;
}

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string run(const std::string& command) {
  std::string out;
  // Every X tool runs under a time limit: a window that never appears fails the test, never hangs it.
  if (std::FILE* p = popen(("timeout 30 " + command).c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// One pixel of a screenshot as "#RRGGBB".
std::string pixel(const std::string& shot, int x, int y) {
  const std::string out = run("convert " + shot + " -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) + " -depth 8 txt:-");
  const std::size_t at = out.find(" #");  // after the header line: "0,0: (r,g,b)  #RRGGBB  ..."
  return at == std::string::npos ? out : out.substr(at + 1, 7);
}

class WindowXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "import", "compare"}) {
      if (!have(tool)) GTEST_SKIP() << tool << " is not installed; the real-window test needs it";
    }
    if (const std::string why = xvfb_.start("1280x800x24"); !why.empty()) GTEST_SKIP() << why;
    setenv("DISPLAY", xvfb_.name().c_str(), 1);
  }

  void TearDown() override {
    // The reader still reads the demo's output: the demo ends first (it may still run after a
    // failure), the reader sees the end, and only then is the stream closed under it.
    if (demo_ && !window_.empty()) {
      const int pid = std::atoi(run("xdotool getwindowpid " + window_).c_str());
      if (pid > 0) kill(pid, SIGTERM);
    }
    if (reader_.joinable()) reader_.join();
    if (demo_) pclose(demo_);
    xvfb_.stop();
  }

  // Runs the test program with `args` and waits until its window is up and focused, or until it
  // said "gl failed" (the caller decides). `env`: more "NAME=value" words for it.
  void start_demo(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " SKQL_VOLUME=100 SKQL_NO_GAMEPAD=1 SKQL_DEMO_PROMPT_FILE='" + prompt_request_ +
                            "' timeout " + std::to_string(DEMO_LIMIT_S) + " " + demo() + " " + args + " 2>&1";
    demo_ = popen(cmd.c_str(), "r");
    ASSERT_NE(demo_, nullptr);
    reader_ = std::thread([this] {
      char buf[256];
      while (std::fgets(buf, sizeof buf, demo_)) {
        std::lock_guard<std::mutex> g(lock_);
        lines_.push_back(std::string(buf, std::strcspn(buf, "\r\n")));  // a Windows program ends lines with CR LF
        arrived_.notify_all();
      }
      std::lock_guard<std::mutex> g(lock_);
      ended_ = true;
      arrived_.notify_all();
    });
    const size_t started = wait_any({"ready", "gl failed"}, 0, DEMO_LIMIT_S * 1000);
    if (started != 0 && line_at(started - 1) == "gl failed") return;  // the caller decides
    ASSERT_NE(started, 0u) << dump();
    window_ = run("xdotool search --sync --name 'SKQL' | head -1");
    window_.erase(window_.find_last_not_of(" \n") + 1);
    ASSERT_FALSE(window_.empty());
    xdo("windowfocus --sync " + window_);
  }

  // Waits until a line equal to one of `texts` arrived after index `from`, for at most `ms` and
  // no longer than the program's output lasts; answers its index + 1, 0 for none. A positive
  // wait takes HANG_MS; a short `ms` checks that something does not come.
  size_t wait_any(std::initializer_list<const char*> texts, size_t from, int ms) {
    const steady::time_point end = after_ms(ms);
    std::unique_lock<std::mutex> g(lock_);
    for (size_t k = from;;) {
      for (; k < lines_.size(); ++k) {
        for (const char* text : texts) {
          if (lines_[k] == text) return k + 1;
        }
      }
      if (ended_ || !arrived_.wait_until(g, end, [&] { return ended_ || lines_.size() > k; })) return 0;
    }
  }
  size_t wait_line(const std::string& text, size_t from = 0, int ms = HANG_MS) {
    return wait_any({text.c_str()}, from, ms);
  }
  size_t line_count() {
    std::lock_guard<std::mutex> g(lock_);
    return lines_.size();
  }
  // Clicks the menu bar's title at `title_x` until the menu shows open after line `from` and
  // stays so (a focus change still on its way closes it again), for at most HANG_MS; answers the
  // "menu 1" line's index + 1, 0 for none.
  size_t open_menu(int title_x, size_t from) {
    size_t opened = 0;
    for (const steady::time_point end = after_ms(HANG_MS); opened == 0 && steady::now() < end;) {
      xdo("mousemove --window " + window_ + " " + std::to_string(title_x + 4) + " 5");
      xdo("click 1");
      opened = wait_line("menu 1", from, 1000);
      if (opened != 0 && wait_line("menu 0", opened, 200) != 0) opened = 0;  // closed again
    }
    return opened;
  }
  std::string line_at(size_t k) {
    std::lock_guard<std::mutex> g(lock_);
    return k < lines_.size() ? lines_[k] : std::string();
  }
  std::string dump() {
    std::lock_guard<std::mutex> g(lock_);
    std::string s;
    for (const auto& l : lines_) s += l + "\n";
    return s;
  }
  // The window's client area comes to equal, pixel for pixel, the picture the test program
  // writes with `expect_flag` (ImageMagick compare, AE = 0): captured and compared again until it
  // does, for at most HANG_MS. What was asked of the window shows only with a later frame, which a
  // busy machine delays.
  void expect_window_shows(const std::string& expect_flag, const platform::scoped_temp_dir& temp) {
    const std::string shot = temp / "shot.ppm", expected = temp / "expected.ppm";
    ASSERT_EQ(std::system((demo() + " " + expect_flag + " " + expected).c_str()), 0);
    std::string ae;
    for (const steady::time_point end = after_ms(HANG_MS);;) {
      ASSERT_EQ(capture(shot), 0);
      ae = run("compare -metric AE " + shot + " " + expected + " null: 2>&1");
      if (ae.substr(0, ae.find_first_of(" \n")) == "0" || steady::now() >= end) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(ae.substr(0, ae.find_first_of(" \n")), "0") << ae;
  }
  // A screenshot of the client area at scale 2 (960 x 544). The window's X window is that area
  // alone on Linux; a Windows program under wine draws its menu bar above it in the same X window.
  int capture(const std::string& file) {
    return std::system(("timeout 30 import -window " + window_ + " -gravity South -crop 960x544+0+0 +repage " + file).c_str());
  }
  // Captures into `file` until its pixel (x, y) is `want`, for at most HANG_MS; answers the pixel
  // of the last capture. What the window thread draws reaches the window only with a later
  // frame, which a busy machine delays.
  std::string capture_until(const std::string& file, int x, int y, const std::string& want) {
    std::string got;
    for (const steady::time_point end = after_ms(HANG_MS); got != want && steady::now() < end;) {
      if (!got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (capture(file) != 0) return "no capture";
      got = pixel(file, x, y);
    }
    return got;
  }
  // xdotool cannot ask a window to close without a window manager; the program itself is ended.
  void end_demo() {
    const std::string pid = run("xdotool getwindowpid " + window_);
    ASSERT_GT(std::atoi(pid.c_str()), 0);
    kill(std::atoi(pid.c_str()), SIGTERM);
  }
  // Asks the test program to open its text prompt.
  void request_prompt() {
    std::FILE* f = std::fopen(prompt_request_.c_str(), "w");
    ASSERT_NE(f, nullptr) << prompt_request_;
    std::fclose(f);
  }
  void xdo(const std::string& args) { ASSERT_EQ(std::system(("timeout 30 xdotool " + args).c_str()), 0) << args; }

  const platform::scoped_temp_dir prompt_dir_{"skql_xvfb_prompt"};
  const std::string prompt_request_ = prompt_dir_ / "open_prompt";
  platform_test::xvfb_server xvfb_;
  std::FILE* demo_ = nullptr;
  std::thread reader_;
  std::mutex lock_;
  std::condition_variable arrived_;  // a line, or the end of the output
  std::vector<std::string> lines_;
  bool ended_ = false;
  std::string window_;
};

TEST_F(WindowXvfb, HeldKeysVolumeFocusAndPicture) {
  const platform::scoped_temp_dir temp("skql_xvfb");
  const std::string keys = temp / "input.ini";
  if (std::FILE* f = std::fopen(keys.c_str(), "w")) {
    std::fputs("cross = k\ncircle = rctrl\n", f);
    std::fclose(f);
  }
  ASSERT_NO_FATAL_FAILURE(start_demo(software_run(keys)));
  ASSERT_TRUE(wait_line("pad 00000000 128 128")) << dump();

  // Held keys give the bound buttons and stick directions; releasing them clears them.
  size_t at = line_count();
  xdo("keydown k");
  ASSERT_NE(at = wait_line("pad 00004000 128 128", at), 0u) << dump();
  xdo("keydown w");
  ASSERT_NE(at = wait_line("pad 00004000 128 0", at), 0u) << dump();
  xdo("keyup w keyup k");
  ASSERT_NE(at = wait_line("pad 00000000 128 128", at), 0u) << dump();
  xdo("keydown Control_R");  // right Ctrl, told apart from left Ctrl
  ASSERT_NE(at = wait_line("pad 00002000 128 128", at), 0u) << dump();
  xdo("keyup Control_R keydown Control_L");
  ASSERT_NE(at = wait_line("pad 00000000 128 128", at), 0u) << dump();
  xdo("keyup Control_L");

  // Volume: F6 at 100 stays at 100, F5 steps down to 0 and no further.
  xdo("key F6 F6");
  for (int v = 90; v >= 0; v -= 10) {
    xdo("key F5");
    ASSERT_NE(at = wait_line("volume " + std::to_string(v), at), 0u) << dump();
  }
  xdo("key F5");
  xdo("key F6");
  ASSERT_NE(at = wait_line("volume 10", at), 0u) << dump();
  EXPECT_EQ(dump().find("volume 110"), std::string::npos);
  EXPECT_EQ(dump().find("volume -10"), std::string::npos);

  // Focus loss releases a held key.
  xdo("keydown k");
  ASSERT_NE(at = wait_line("pad 00004000 128 128", at), 0u) << dump();
  const std::string root = run("xwininfo -root | awk '/Window id:/ {print $4}'");
  xdo("windowfocus --sync " + root.substr(0, root.find('\n')));
  ASSERT_NE(at = wait_line("pad 00000000 128 128", at), 0u) << dump();
  xdo("keyup k");
  xdo("windowfocus --sync " + window_);

  // A right-button drag captures the mouse: motion to the right presses RIGHT for a few reads,
  // releasing the button drops what is pending.
  // The press is repeated until the capture takes hold (for at most HANG_MS): a window that has
  // not yet taken the focus back does not capture. A press whose RIGHT comes late is found by the
  // next round's wait, which looks from the same line on.
  xdo("mousemove --window " + window_ + " 480 272");
  size_t right = 0;
  for (const steady::time_point end = after_ms(HANG_MS); right == 0 && steady::now() < end;) {
    xdo("mousedown 3");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    xdo("mousemove_relative -- 40 0");
    right = wait_line("pad 00000020 128 128", at, 200);
    if (right == 0) xdo("mouseup 3");
  }
  ASSERT_NE(at = right, 0u) << dump();
  ASSERT_NE(at = wait_line("pad 00000000 128 128", at), 0u) << dump();
  xdo("mouseup 3");

  // The in-window menu: a click on the "Options" title of the bar, then the keyboard: Volume,
  // into its submenu (100%), down five steps to 50%, Enter.
  std::vector<menu_item> bar(3);
  bar[0].label = "&Multiplayer";
  bar[1].label = "&Options";
  bar[2].label = "&Help";
  int options_x = 0;
  while (options_x < 400 && window_menu::title_at(bar, options_x) != 1) ++options_x;
  ASSERT_LT(options_x, 400);
  // The move and click are repeated until the menu shows open (for at most HANG_MS): a focus
  // change still on its way from the steps above would close it again, and a capture not yet
  // released when the pointer moved puts it back where the capture began. One more click while
  // the first is still on its way leaves the in-window menu open (a click on a title of the open
  // menu does); the system's menu bar (the Windows program's) closes on it, and a later round
  // opens it again.
  ASSERT_NE(at = open_menu(options_x, at), 0u) << dump();
  xdo("key Down Right Down Down Down Down Down Return");
  ASSERT_NE(at = wait_line("volume 50", at), 0u) << dump();
  xdo("mousemove --window " + window_ + " 480 272");

  // The picture without the status line: F3 switches it off.
  xdo("key F3");
  ASSERT_NE(at = wait_line("status 0", at), 0u) << dump();
  // The volume stays in the status line for 2 s after its last change.
  std::this_thread::sleep_for(std::chrono::milliseconds(2200));
  expect_window_shows("--expect", temp);
  end_demo();
}

// Full screen on and off again (F11 twice, and Alt+Enter twice): the software canvas has the
// window's size again, the picture scaled 2x over it as before. (Without a window manager the
// canvas once kept the screen's size.)
TEST_F(WindowXvfb, FullScreenOnAndOffRestoresTheCanvas) {
  const platform::scoped_temp_dir temp("skql_xvfb_full_screen");
  ASSERT_NO_FATAL_FAILURE(start_demo(software_run()));
  size_t at = wait_line("status 1");
  ASSERT_NE(at, 0u) << dump();
  xdo("key F3");
  ASSERT_NE(at = wait_line("status 0", at), 0u) << dump();
  for (const char* keys : {"F11", "alt+Return"}) {
    SCOPED_TRACE(keys);
    xdo(std::string("key ") + keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    xdo(std::string("key ") + keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    expect_window_shows("--expect", temp);
  }
  end_demo();
}

// A window that started full screen (what the launcher's Fullscreen tick asks for) leaves it at
// the size asked for: the software canvas is 960 x 544 with the picture scaled 2x over it, not
// the screen's size.
TEST_F(WindowXvfb, FullScreenAtTheStartLeavesForTheWindowedSize) {
  const platform::scoped_temp_dir temp("skql_xvfb_full_screen_start");
  ASSERT_NO_FATAL_FAILURE(start_demo(software_run(), "SKQL_DEMO_FULLSCREEN=1"));
  size_t at = wait_line("status 1");
  ASSERT_NE(at, 0u) << dump();
  xdo("key F3");
  ASSERT_NE(at = wait_line("status 0", at), 0u) << dump();
  xdo("key F11");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  expect_window_shows("--expect", temp);
  end_demo();
}

// The OpenGL renderer opened on the window (scale 2) presents a recorded frame: the shown frame's
// capture is the frame exactly, and once F3 took the status line away the client area is the
// frame scaled 2x, every guest pixel a whole 2 x 2 block (one-pixel rows, columns and corners
// included).
TEST_F(WindowXvfb, OpenGlRendererPresentsARecordedFrame) {
  start_demo(gl_frame_run());
  if (wait_line("gl failed", 0, 10) != 0) {
    if (dump().find("GLX") != std::string::npos) GTEST_SKIP() << "this X server offers no OpenGL: " << dump();
    FAIL() << dump();
  }
  if (HasFatalFailure()) return;
  ASSERT_NE(wait_line("capture ok"), 0u) << dump();
  size_t at = wait_line("status 1");
  ASSERT_NE(at, 0u) << dump();
  xdo("key F3");
  ASSERT_NE(at = wait_line("status 0", at), 0u) << dump();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // frames shown without the overlay
  expect_window_shows("--expect-gl", platform::scoped_temp_dir("skql_xvfb_gl"));
  end_demo();
}

// The room dialogs and the text prompt as panels in the real window: opened from the
// Multiplayer menu or by a prompt request, driven by typed keys, each panel captured into
// SKQL_SCREENSHOT_DIR for a person to look at.
TEST_F(WindowXvfb, RoomDialogsAndTheTextPrompt) {
  const platform::scoped_temp_dir temp("skql_xvfb_dialogs");
  ASSERT_NO_FATAL_FAILURE(start_demo(software_run()));
  ASSERT_TRUE(wait_line("pad 00000000 128 128")) << dump();
  if (dump().find("system dialogs") != std::string::npos) {
    end_demo();
    GTEST_SKIP() << "the dialogs are the system's own here (window_dialogs_win32_test drives them)";
  }
  const std::string shots = SKQL_SCREENSHOT_DIR;
  ASSERT_EQ(std::system(("mkdir -p " + shots).c_str()), 0);
  std::vector<menu_item> bar(3);
  bar[0].label = "&Multiplayer";
  bar[1].label = "&Options";
  bar[2].label = "&Help";
  int title_x = 0;
  while (title_x < 400 && window_menu::title_at(bar, title_x) != 0) ++title_x;
  size_t at = line_count();
  // Opens the Multiplayer menu (retried until it shows open, as above) and picks its entry
  // `downs` down.
  auto menu_entry = [&](int downs) {
    ASSERT_NE(at = open_menu(title_x, at), 0u) << dump();
    std::string keys = "key";
    for (int i = 0; i < downs; ++i) keys += " Down";
    xdo(keys + " Return");
    xdo("mousemove --window " + window_ + " 480 400");
  };
  auto shoot = [&](const std::string& name) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a few frames drawn
    const std::string file = shots + "/" + name + ".png";
    EXPECT_EQ(capture(file), 0);
    return file;
  };

  // Create Server (menu id 100): a relay is configured, so both choices show.
  menu_entry(1);
  ASSERT_NE(at = wait_line("dialogs 1", at), 0u) << dump();
  std::string shot = shots + "/create_server.png";
  EXPECT_EQ(capture_until(shot, 100, 61, "#202020"), "#202020");  // the caption at 60 pixels in
  EXPECT_EQ(pixel(shot, 66, 86), "#303030");                       // the panel's face
  // A passcode of two digits is refused with a warning box over the dialog.
  xdo("type 12");
  xdo("key Return");
  ASSERT_NE(at = wait_line("dialogs 2", at), 0u) << dump();
  shoot("create_server_bad_passcode");
  xdo("key Return");
  ASSERT_NE(at = wait_line("dialogs 1", at), 0u) << dump();
  // A valid passcode creates; the demo's relay refuses and its message shows.
  xdo("key BackSpace BackSpace");
  xdo("type 4321");
  xdo("key Return");
  ASSERT_NE(at = wait_line("dialogs 0", at), 0u) << dump();
  ASSERT_NE(at = wait_line("dialogs 1", at), 0u) << dump();
  shoot("create_server_failed");
  xdo("key Escape");
  ASSERT_NE(at = wait_line("dialogs 0", at), 0u) << dump();

  // Join Server (menu id 101): the two listed rooms; Escape closes it.
  menu_entry(2);
  ASSERT_NE(at = wait_line("dialogs 1", at), 0u) << dump();
  xdo("type sk-b2");
  shoot("join_server");
  xdo("key Escape");
  ASSERT_NE(at = wait_line("dialogs 0", at), 0u) << dump();

  // The text prompt: the initial text all selected, typing replaces it, Enter answers.
  request_prompt();
  ASSERT_NE(at = wait_line("prompt open", at), 0u) << dump();
  ASSERT_NE(at = wait_line("dialogs 1", at), 0u) << dump();
  shoot("text_prompt");
  xdo("type Aline");
  xdo("key Return");
  ASSERT_NE(at = wait_line("prompt 2 Aline", at), 0u) << dump();
  request_prompt();
  ASSERT_NE(at = wait_line("dialogs 1", at), 0u) << dump();
  xdo("key Escape");
  ASSERT_NE(at = wait_line("prompt 3 ", at), 0u) << dump();
  end_demo();
}

// With the OpenGL renderer the panels reach the window through the overlay image: the prompt's
// panel shows opaque over the frame, the frame beside it stays as drawn, and the prompt answers.
TEST_F(WindowXvfb, OpenGlRendererShowsThePromptPanel) {
  start_demo(gl_frame_run());
  if (wait_line("gl failed", 0, 10) != 0) {
    if (dump().find("GLX") != std::string::npos) GTEST_SKIP() << "this X server offers no OpenGL: " << dump();
    FAIL() << dump();
  }
  if (HasFatalFailure()) return;
  size_t at = wait_line("capture ok");
  ASSERT_NE(at, 0u) << dump();
  if (dump().find("system dialogs") != std::string::npos) {
    end_demo();
    GTEST_SKIP() << "the prompt is the system's own dialog here (window_dialogs_win32_test drives it)";
  }
  request_prompt();
  ASSERT_NE(at = wait_line("dialogs 1", at), 0u) << dump();
  const std::string shots = SKQL_SCREENSHOT_DIR;
  ASSERT_EQ(std::system(("mkdir -p " + shots).c_str()), 0);
  const std::string shot = shots + "/text_prompt_gl.png";
  EXPECT_EQ(capture_until(shot, 100, 61, "#202020"), "#202020");  // the caption
  EXPECT_EQ(pixel(shot, 700, 400), "#FFFFFF");  // the frame's white sprite, untouched
  xdo("type Aline");
  xdo("key Return");
  ASSERT_NE(at = wait_line("prompt 2 Aline", at), 0u) << dump();
  end_demo();
}

// With the OpenGL renderer the menu reaches the window through the overlay image as on the
// software path: the bar shows while the pointer rests on the top edge, a click on "Options"
// opens its list over the frame (the frame beside it as drawn), the open menu takes the keyboard
// (F3 toggles nothing) and after Escape the keys are the window's again. The shot of the open
// menu goes to SKQL_SCREENSHOT_DIR.
TEST_F(WindowXvfb, OpenGlRendererShowsTheMenu) {
  start_demo(gl_frame_run());
  if (wait_line("gl failed", 0, 10) != 0) {
    if (dump().find("GLX") != std::string::npos) GTEST_SKIP() << "this X server offers no OpenGL: " << dump();
    FAIL() << dump();
  }
  if (HasFatalFailure()) return;
  size_t at = wait_line("capture ok");
  ASSERT_NE(at, 0u) << dump();
  if (dump().find("system dialogs") != std::string::npos) {
    end_demo();
    GTEST_SKIP() << "the menu bar is the system's own here (window_menu_win32_test drives it)";
  }
  std::vector<menu_item> bar(3);
  bar[0].label = "&Multiplayer";
  bar[1].label = "&Options";
  bar[2].label = "&Help";
  int options_x = 0;
  while (options_x < 400 && window_menu::title_at(bar, options_x) != 1) ++options_x;
  ASSERT_LT(options_x, 400);
  const std::string shots = SKQL_SCREENSHOT_DIR;
  ASSERT_EQ(std::system(("mkdir -p " + shots).c_str()), 0);

  // The bar alone while the pointer rests on the top edge.
  xdo("mousemove --window " + window_ + " " + std::to_string(options_x + 4) + " 5");
  std::string shot = shots + "/menu_bar_gl.png";
  EXPECT_EQ(capture_until(shot, 900, 8, "#202020"), "#202020");  // the bar's face, past its titles
  EXPECT_EQ(pixel(shot, 700, 400), "#FFFFFF");  // the frame's white sprite

  ASSERT_NE(at = open_menu(options_x, at), 0u) << dump();
  shot = shots + "/options_menu_gl.png";
  EXPECT_EQ(capture_until(shot, options_x + 2, 2, "#3060A0"), "#3060A0");  // the open title
  EXPECT_EQ(pixel(shot, options_x, MENU_BAR_HEIGHT + 10), "#808080");  // the list's left border
  EXPECT_EQ(pixel(shot, 700, 400), "#FFFFFF");

  // The open menu has the keyboard; once it is shut, F3 is the window's again.
  xdo("key F3");
  EXPECT_EQ(wait_line("status 0", at, 300), 0u) << dump();
  xdo("key Escape");
  ASSERT_NE(at = wait_line("menu 0", at), 0u) << dump();
  xdo("mousemove --window " + window_ + " 480 400");
  xdo("key F3");
  ASSERT_NE(at = wait_line("status 0", at), 0u) << dump();
  end_demo();
}

// With the OpenGL renderer a menu opens only from a bar that a shown frame carried: while no frame
// is shown (a game that stopped presenting) the bar never reaches the screen, a click on the top
// edge opens nothing, and the keyboard stays the window's.
TEST_F(WindowXvfb, OpenGlRendererOpensNoMenuThatIsNotOnTheScreen) {
  start_demo(gl_frame_run(" still"));
  if (wait_line("gl failed", 0, 10) != 0) {
    if (dump().find("GLX") != std::string::npos) GTEST_SKIP() << "this X server offers no OpenGL: " << dump();
    FAIL() << dump();
  }
  if (HasFatalFailure()) return;
  size_t at = wait_line("capture ok");
  ASSERT_NE(at, 0u) << dump();
  if (dump().find("system dialogs") != std::string::npos) {
    end_demo();
    GTEST_SKIP() << "the menu bar is the system's own here (window_menu_win32_test drives it)";
  }
  ASSERT_NE(wait_line("status 1"), 0u) << dump();
  for (int i = 0; i < 3; ++i) {
    xdo("mousemove --window " + window_ + " 100 5");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    xdo("click 1");
  }
  EXPECT_EQ(wait_line("menu 1", at, 1000), 0u) << dump();
  xdo("key F3");
  ASSERT_NE(at = wait_line("status 0", at), 0u) << dump();
  end_demo();
}

// Runs the test program with `args`, and once it is ready asks its window to close as a window
// manager's close button does (WM_DELETE_WINDOW), `delay_ms` later: the program's output, ending
// with "exit N" (N = 128 + the signal for a program a signal ended).
std::string run_and_close(const std::string& args, int delay_ms) {
  const std::string cmd =
      "SKQL_NO_GAMEPAD=1 timeout -s KILL 60 " + demo() + " " + args + " 2>&1; echo \"exit $?\"";
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "no shell";
  std::string out;
  char line[512];
  bool closed = false;
  while (std::fgets(line, sizeof line, p)) {
    std::string text(line, std::strcspn(line, "\r\n"));  // a Windows program ends lines with CR LF
    out += text + "\n";
    if (!closed && (std::strncmp(line, "ready", 5) == 0 || std::strncmp(line, "capture ok", 10) == 0)) {
      closed = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
      std::string id = run("xdotool search --sync --name 'SKQL' | head -1");
      id.erase(id.find_last_not_of(" \n") + 1);
      if (std::system(("timeout 30 " + std::string(SKQL_X_CLOSE_WINDOW) + " " + id).c_str()) != 0) out += "(no close sent)\n";
    }
  }
  pclose(p);
  return out;
}

// The close button, many times, with each renderer while frames are being shown: every run ends
// by itself with code 0, without a crash, an X error or a render thread left drawing. (The render
// thread once drew on while the window's OpenGL context and X connection went under it.)
TEST_F(WindowXvfb, TheCloseButtonEndsEveryRunCleanly) {
  constexpr int RUNS = 5;  // per renderer; each closes at another moment of the frame
  struct Renderer {
    const char* name;
    const char* args;
  };
  for (const Renderer& r : {Renderer{"software", ""}, Renderer{"gl", "--gl-frame 30"}}) {
    for (int i = 0; i < RUNS; ++i) {
      SCOPED_TRACE(testing::Message() << r.name << " run " << i);
      const std::string out = run_and_close(r.args, 37 * i % 200);
      if (out.find("gl failed") != std::string::npos && out.find("GLX") != std::string::npos) {
        GTEST_SKIP() << "this X server offers no OpenGL: " << out;
      }
      EXPECT_NE(out.find("\nexit 0\n"), std::string::npos) << out;
      EXPECT_NE(out.find("end\n"), std::string::npos) << out;  // the program saw the window close
      EXPECT_EQ(out.find("X Error"), std::string::npos) << out;
      EXPECT_EQ(out.find("did not stop"), std::string::npos) << out;
    }
  }
}

// The OpenGL 3.3 core context of the window, made current on another thread, clears and swaps.
TEST_F(WindowXvfb, OpenGlContextOnARenderThread) {
  const std::string out = run("timeout 60 " + demo() + " --gl 2>&1");
  if (out.find("gl failed") != std::string::npos && out.find("GLX") != std::string::npos) {
    GTEST_SKIP() << "this X server offers no OpenGL: " << out;
  }
  // A 3.3 core request may be answered by any later core version.
  int major = 0, minor = 0;
  const std::size_t at = out.find("gl ok 480x272 ");
  ASSERT_NE(at, std::string::npos) << out;
  ASSERT_EQ(std::sscanf(out.c_str() + at, "gl ok 480x272 %d.%d", &major, &minor), 2) << out;
  EXPECT_GE(major * 10 + minor, 33) << out;
  EXPECT_NE(out.find("Core Profile"), std::string::npos) << out;
}

}  // namespace
