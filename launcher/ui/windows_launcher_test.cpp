// The Windows launcher under wine on an X server of its own (Xvfb): launcher.exe starts and draws
// each page as its golden picture in testdata/golden_windows (fonts as wine has them: none of
// Windows' own, so the interface library's font), the launcher's start of the host runs the
// fixture host as skql_host.exe and reads how it ended (its Stop with a box open over the host's
// window too), and launcher.ini keeps the achievements key and token only sealed for the user.
// The pages are drawn at the window's default size.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/platform/child_process.h"
#include "host/platform/process.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/time.h"
#include "host/shell/host_window.h"
#include "launcher/host_process.h"
#include "launcher/key_bindings.h"
#include "launcher/paths.h"
#include "launcher/run_log.h"
#include "launcher/settings.h"
#include "launcher/ui/golden_test_support.h"

#if !defined(SKQL_LAUNCHER_PROGRAM) || !defined(SKQL_SHOT_DIR)
#error "SKQL_LAUNCHER_PROGRAM names launcher.exe, SKQL_SHOT_DIR the folder its shots are kept in"
#endif

namespace {

namespace fs = std::filesystem;

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A game folder at a fixed place (the pages show its paths), "app" holding the launcher and
// "work" beside it; made afresh for each test and removed after it.
class game_tree {
 public:
  explicit game_tree(const std::string& top) : top_(top) {
    std::error_code ec;
    fs::remove_all(top_, ec);
    fs::create_directories(app());
    fs::create_directories(work());
  }
  ~game_tree() {
    std::error_code ec;
    fs::remove_all(top_, ec);
  }
  game_tree(const game_tree&) = delete;
  game_tree& operator=(const game_tree&) = delete;

  const std::string& top() const { return top_; }
  std::string app() const { return top_ + "/app"; }
  std::string work() const { return top_ + "/work"; }
  void put(const std::string& relative, const std::string& text) const { write(top_ + "/" + relative, text); }

 private:
  std::string top_;
};

constexpr char GOLDEN_TOP[] = "C:/skql_launcher_golden";
// A shot takes a few seconds; on a starved machine many times that.
constexpr int LAUNCHER_WAIT_MS = 120000;

// One run of launcher.exe in screenshot mode: its exit code when it ran and its end was read,
// and the picture it wrote (empty when none).
struct Shot {
  std::optional<int> exit_code;
  launcher_test::Picture picture;
};

class WindowsPages : public ::testing::Test {
 protected:
  void SetUp() override {
    if (platform::env_get("DISPLAY").empty()) GTEST_SKIP() << "no X display for wine's windows";
    fs::copy_file(SKQL_LAUNCHER_PROGRAM, tree_.app() + "/launcher.exe");
  }

 public:
  // The settings the pictures were made from. No update check: nothing reaches the network.
  void plain_fixture() const { tree_.put("work/launcher/launcher.ini", "check_updates=0\n"); }
  // Everything the ready check looks for is in place, so the Play page shows no folder path.
  void ready_fixture() const {
    plain_fixture();
    tree_.put("work/game.iso", std::string(64, '\0') + "KVTE-07342");
    tree_.put("work/iso.txt", tree_.work() + "/game.iso\n");
    tree_.put("work/KVTE07342_EBOOT.BIN", "\x7F" "ELF");
    // A font that parses, and a host that answers the Ready Check's --help.
    tree_.put("work/root/flash0/font/ltn0.pgf", read_all(SKQL_TEST_FONT));
    fs::copy_file(SKQL_FIXTURE_HOST, tree_.app() + "/" + launcher::HOST_PROGRAM_NAME,
                  fs::copy_options::overwrite_existing);
  }
  void achievements_fixture() const {
    tree_.put("work/launcher/launcher.ini", "check_updates=0\nra_user=golden_user\nra_ingame=1\n");
  }
  void keyboard_fixture() const {
    plain_fixture();
    std::vector<launcher::KeyBinding> table = launcher::default_key_bindings();
    table[0].keys = "x";
    table[1].keys = "c, kp_2";
    table[3].keys = "";
    table[6].keys = "return,space,tab";
    launcher::write_key_bindings(tree_.work() + "/launcher/input.ini", table);
  }

 protected:
  std::string shot_path(int page) const { return tree_.top() + "/page" + std::to_string(page) + ".png"; }
  std::string launcher_output() const { return read_all(tree_.top() + "/launcher.log"); }

  // Runs launcher.exe in screenshot mode on `page`, its picture written to `shot` (the page's
  // own file when empty), and reads the picture back. A start or an end that gives no exit code
  // fails the test with its cause, and the shot has none.
  Shot shoot(int page, std::string shot = {}) const {
    if (shot.empty()) shot = shot_path(page);
    std::error_code ec;
    fs::remove(shot, ec);
    platform::child_request request;
    request.argv = {tree_.app() + "/launcher.exe"};
    request.env = launcher::build_environment({{"SKQL_LAUNCHER_PAGE", std::to_string(page)},
                                               {"SKQL_LAUNCHER_SHOT", shot}});
    request.working_folder = tree_.app();
    request.output_path = tree_.top() + "/launcher.log";
    const platform::child_start started = platform::start_child(request);
    if (started.status != platform::child_start_status::started) {
      ADD_FAILURE() << "launcher.exe not started: "
                    << (started.status == platform::child_start_status::output_failed
                            ? "its log " + request.output_path + " not made"
                            : std::string("CreateProcess failed"))
                    << ": " << started.why << " (error " << started.error << ")";
      return {};
    }
    if (!started.child->wait_exit(LAUNCHER_WAIT_MS)) {
      ADD_FAILURE() << "launcher.exe did not end in " << LAUNCHER_WAIT_MS << " ms: ended by force";
      started.child->terminate();
    }
    platform::child_exit how;
    if (!started.child->reap(&how)) {
      ADD_FAILURE() << "launcher.exe's exit code not read";
      return {};
    }
    return {how.code, launcher_test::read_picture(shot)};
  }

  // A shot that ran to its end with exit code 0 and wrote a picture of the window's size; its
  // output shown when not.
  void expect_drawn(const Shot& shot) const {
    ASSERT_TRUE(shot.exit_code.has_value());
    EXPECT_EQ(*shot.exit_code, 0) << "launcher.exe's output:\n" << launcher_output();
    ASSERT_EQ(shot.picture.width, 1200) << "launcher.exe's output:\n" << launcher_output();
    ASSERT_EQ(shot.picture.height, 780);
    // The right edge shows the window's clear colour (0.09, 0.075, 0.059): a frame read back a
    // column off would hold there what lies outside the window.
    const std::uint8_t* edge = shot.picture.at(1199, 770);
    EXPECT_NEAR(edge[0], 23, 3);
    EXPECT_NEAR(edge[1], 19, 3);
    EXPECT_NEAR(edge[2], 15, 3);
  }

  game_tree tree_{GOLDEN_TOP};
};

TEST_F(WindowsPages, LauncherStartsAndEveryPageMatchesItsPicture) {
  // The sidebar's order. Achievements: not connected, its user name taken from ra_user at
  // start-up. Keyboard: a changed table. The others: the settings file alone.
  const struct {
    int page;
    const char* name;
    void (WindowsPages::*fixture)() const;
  } pages[] = {
      {0, "play", &WindowsPages::ready_fixture},          {1, "mods", &WindowsPages::plain_fixture},
      {2, "achievements", &WindowsPages::achievements_fixture}, {3, "keyboard", &WindowsPages::keyboard_fixture},
      {4, "controller", &WindowsPages::plain_fixture},    {5, "advanced", &WindowsPages::plain_fixture},
      {6, "log", &WindowsPages::plain_fixture},           {7, "about", &WindowsPages::plain_fixture},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.name);
    (this->*p.fixture)();
    const Shot shot = shoot(p.page);
    ASSERT_NO_FATAL_FAILURE(expect_drawn(shot));
    launcher_test::expect_golden(shot.picture, p.name);
    // Kept in the build tree, for a look at what the Windows launcher draws.
    std::error_code ec;
    fs::create_directories(SKQL_SHOT_DIR, ec);
    fs::copy_file(shot_path(p.page), std::string(SKQL_SHOT_DIR) + "/" + p.name + ".png", fs::copy_options::overwrite_existing, ec);
  }
}

// Pages differ from each other by far more than the comparison lets through: a page that drew
// another's content, or none, would not pass as itself.
TEST_F(WindowsPages, APageThatDoesNotDrawItsContentFailsItsPicture) {
  plain_fixture();
  const Shot shot = shoot(7);
  ASSERT_NO_FATAL_FAILURE(expect_drawn(shot));
  const launcher_test::Picture& about = shot.picture;
  const launcher_test::Picture golden_log = launcher_test::read_picture(launcher_test::golden_path("log"));
  EXPECT_GT(launcher_test::unmatched_pixels(about, golden_log), launcher_test::MAX_UNMATCHED);
  // The content area (right of the sidebar) painted over with the window's background.
  launcher_test::Picture blank = about;
  const std::uint8_t* background = about.at(1199, 779);
  for (int y = 0; y < blank.height; ++y) {
    for (int x = 240; x < blank.width; ++x) std::copy_n(background, 4, blank.at(x, y));
  }
  EXPECT_GT(launcher_test::unmatched_pixels(blank, launcher_test::read_picture(launcher_test::golden_path("about"))),
            launcher_test::MAX_UNMATCHED);
}

// A shot that cannot be written (its folder is missing) fails the run: exit code 1 and a line
// naming the file and the system's reason, never a quiet success without a picture.
TEST_F(WindowsPages, AShotThatCannotBeWrittenEndsTheRunWithItsReason) {
  plain_fixture();
  const std::string shot = tree_.top() + "/missing/about.png";
  const Shot run = shoot(7, shot);
  ASSERT_TRUE(run.exit_code.has_value());
  EXPECT_EQ(*run.exit_code, 1);
  EXPECT_EQ(run.picture.width, 0);
  EXPECT_NE(launcher_output().find("launcher: the screenshot " + shot + " cannot be written: No such file or directory"),
            std::string::npos)
      << launcher_output();
}

// The launcher's own start of the host, on the fixture host in the host's place.
class WindowsHost : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(SKQL_FIXTURE_HOST, tree_.app() + "/" + launcher::HOST_PROGRAM_NAME);
    launcher::init_folders(tree_.app().c_str());
    settings_.render_scale = 1;
  }

  // Waits for the watcher to see the end of the run (bounded).
  bool ended() const {
    for (int i = 0; i < 6000; ++i) {
      if (!launcher::is_game_running()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Under wine the console host of a program started without a console window holds that
  // program's output handle for a moment (about 50 ms here) after the program has ended, and a
  // start cannot replace run.log until it lets go: the test waits for that (20 s at most), so
  // that each start is tried on a free log.
  void log_free() const {
    const std::string log = tree_.work() + "/run.log", probe = log + ".probe";
    for (int i = 0; i < 400 && fs::exists(log); ++i) {
      write(probe, "");
      std::error_code ec;
      fs::rename(probe, log, ec);  // a replace, as the start's
      if (!ec) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  platform::scoped_temp_dir top_{"skql_launcher_host"};
  game_tree tree_{top_.path() + "/game"};
  launcher::LauncherSettings settings_;
  std::string error_;
};

// The visible top-level window of class `cls` that process `pid` shows, null while it has none.
HWND shown_window(DWORD pid, const wchar_t* cls) {
  struct Search {
    DWORD pid;
    const wchar_t* cls;
    HWND found;
  } search{pid, cls, nullptr};
  EnumWindows(
      [](HWND w, LPARAM p) {
        auto* s = reinterpret_cast<Search*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        wchar_t name[64] = {};
        if (owner != s->pid || !IsWindowVisible(w) || GetClassNameW(w, name, 64) <= 0 || lstrcmpW(name, s->cls) != 0)
          return TRUE;
        s->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits (60 s at most: a start under wine on a starved machine is slow) for that window.
HWND wait_for_window(DWORD pid, const wchar_t* cls) {
  for (int i = 0; i < 1200; ++i) {
    if (const HWND w = shown_window(pid, cls)) return w;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

// Whether each text is found in `text` after the one before it.
bool in_order(const std::string& text, std::initializer_list<const char*> parts) {
  std::size_t at = 0;
  for (const char* part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) return false;
  }
  return true;
}

// The launcher's Stop ends the host by force once it waited 8 s; a host that ends by itself
// within half of that leaves a slower PC its margin.
constexpr double HALF_THE_STOP_GRACE_MS = 4000;

TEST_F(WindowsHost, StartsTheHostWithTheLaunchersArgumentsAndReadsItsExit) {
  // The fixture program runs to its end: exit code 0, its output in run.log, no crash report.
  settings_.eboot = SKQL_FIXTURE_ELF;
  ASSERT_TRUE(launcher::start_game(settings_, &error_)) << error_;
  ASSERT_TRUE(ended());
  EXPECT_EQ(launcher::last_exit_code(), 0) << read_all(tree_.work() + "/run.log");
  EXPECT_NE(read_all(tree_.work() + "/run.log").find("running from"), std::string::npos);
  EXPECT_FALSE(fs::exists(tree_.work() + "/launcher/crash-latest.log"));

  // An EBOOT that cannot be read: exit code 1, the host's reason in the log, a crash report.
  settings_.eboot = tree_.work() + "/missing.bin";
  log_free();
  ASSERT_TRUE(launcher::start_game(settings_, &error_)) << error_;
  ASSERT_TRUE(ended());
  EXPECT_EQ(launcher::last_exit_code(), 1);
  EXPECT_NE(read_all(tree_.work() + "/run.log").find("cannot read " + settings_.eboot), std::string::npos);
  EXPECT_NE(read_all(tree_.work() + "/launcher/crash-latest.log").find("crash: exit code 0x00000001\n"),
            std::string::npos);

  // No host: the system's words and error number, with the Windows program's path.
  log_free();
  fs::remove(tree_.app() + "/" + launcher::HOST_PROGRAM_NAME);
  EXPECT_FALSE(launcher::start_game(settings_, &error_));
  EXPECT_EQ(error_, "could not start " + launcher::host_exe_path() + ": No such file or directory (error 2)");
}

// The launcher's Stop while the host shows a box over its window (About's message box, the Create
// Server dialog): the host ends by itself within half the Stop's grace, its log whole (the close,
// the report to its last line, exit code 0, no crash report). The run's end once waited for the
// box and then the window to go, and wine without a window manager takes 2 s to hide each.
TEST_F(WindowsHost, AStopWithABoxOpenEndsTheHostWithinHalfTheGrace) {
  const struct {
    const char* name;
    int command;         // the window's menu command that opens it
    const wchar_t* cls;  // its window class
    int runs;
  } boxes[] = {
      {"About", MENU_ABOUT, L"#32770", 10},
      {"Create Server", MENU_CREATE_SERVER, L"skql_create", 3},
  };
  // The fixture program plays (reads the pad once a frame) for a minute.
  write(launcher::profile_root(settings_.profile) + "/disc/fixture_mode", std::string("\x04\0\0\0", 4));
  settings_.eboot = SKQL_FIXTURE_ELF;
  for (const auto& box : boxes) {
    double slowest_ms = 0;
    for (int run = 0; run < box.runs; ++run) {
      SCOPED_TRACE(testing::Message() << box.name << " run " << run);
      log_free();
      ASSERT_TRUE(launcher::start_game(settings_, &error_)) << error_;
      DWORD pid = 0;
      {
        std::lock_guard<std::mutex> lock(launcher::run_state_mutex);
        pid = static_cast<DWORD>(launcher::game_run_state.process_id);
      }
      const HWND window = wait_for_window(pid, L"skql_host");
      const bool shown = window && PostMessageW(window, WM_COMMAND, MAKEWPARAM(box.command, 0), 0) &&
                         wait_for_window(pid, box.cls) != nullptr;
      const std::uint64_t stop_us = platform::monotonic_us();
      launcher::stop_game();
      ASSERT_TRUE(ended());
      const double ms = static_cast<double>(platform::monotonic_us() - stop_us) / 1000.0;
      // The host's standard output ends its lines with CR LF.
      std::string log = read_all(tree_.work() + "/run.log");
      std::erase(log, '\r');
      ASSERT_TRUE(shown) << "the box did not open\n" << log;
      EXPECT_LT(ms, HALF_THE_STOP_GRACE_MS) << log;
      EXPECT_EQ(launcher::last_exit_code(), 0) << log;
      // The report's last line ends the log (the fixture program sets no framebuffer).
      EXPECT_TRUE(in_order(log, {"running from", "\nwindow closed\n", "\n=== report ===\n", "\nrecent function entries:\n"}))
          << log;
      EXPECT_TRUE(log.ends_with("\nno framebuffer set yet\n")) << log;
      EXPECT_FALSE(fs::exists(tree_.work() + "/launcher/crash-latest.log"));
      slowest_ms = std::max(slowest_ms, ms);
    }
    std::printf("%s: %d stops, the slowest ended the host in %.0f ms\n", box.name, box.runs, slowest_ms);
  }
}

// The key and token in launcher.ini: only sealed for the user, never in clear text.
class WindowsSecrets : public ::testing::Test {
 protected:
  void SetUp() override {
    launcher::init_folders(tree_.app().c_str());
    launcher::forget_secret_store_state();
  }
  std::string ini() const { return read_all(launcher::launcher_ini_path()); }
  // The text after "<key>=" on its line.
  std::string value_of(const std::string& key) const {
    const std::string text = "\n" + ini();
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return "(none)";
    const std::size_t from = at + key.size() + 2;
    return text.substr(from, text.find('\n', from) - from);
  }

  game_tree tree_{(fs::temp_directory_path() / "skql_launcher_secrets").generic_string()};
};

TEST_F(WindowsSecrets, TheKeyAndTokenAreWrittenOnlySealedAndReadBack) {
  launcher::LauncherSettings s;
  s.ra_user = "skarn";
  s.ra_key = "0123456789abcdef";
  s.ra_token = "tok-en-5806";
  ASSERT_TRUE(launcher::save_settings(s));
  const std::string text = ini();
  EXPECT_EQ(text.find("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(text.find("tok-en-5806"), std::string::npos);
  for (const char* key : {"ra_key", "ra_token"}) {
    SCOPED_TRACE(key);
    const std::string v = value_of(key);
    EXPECT_EQ(v.rfind(launcher::PROTECTED_VALUE_MARKER, 0), 0u) << v;
    EXPECT_GT(v.size(), 40u);  // the sealed bytes, not a name
    EXPECT_EQ(v.find_first_of("\\\r"), std::string::npos);
  }
  EXPECT_NE(text.find("\nra_user=skarn\n"), std::string::npos);
  EXPECT_FALSE(launcher::secrets_in_desktop_store());

  launcher::forget_secret_store_state();
  launcher::LauncherSettings back;
  ASSERT_TRUE(launcher::load_settings(back));
  EXPECT_EQ(back.ra_key, "0123456789abcdef");
  EXPECT_EQ(back.ra_token, "tok-en-5806");

  // Signing out writes the token empty.
  back.ra_token.clear();
  ASSERT_TRUE(launcher::save_settings(back));
  EXPECT_EQ(value_of("ra_token"), "");
}

TEST_F(WindowsSecrets, AnOlderClearTextFileIsSealedAtTheNextSave) {
  write(launcher::launcher_ini_path(), "ra_user=skarn\nra_key=0123456789abcdef\nra_token=tok-en\n");
  launcher::LauncherSettings s;
  ASSERT_TRUE(launcher::load_settings(s));
  EXPECT_EQ(s.ra_key, "0123456789abcdef");
  EXPECT_EQ(s.ra_token, "tok-en");
  ASSERT_TRUE(launcher::save_settings(s));
  EXPECT_EQ(ini().find("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(ini().find("tok-en"), std::string::npos);
  launcher::LauncherSettings back;
  ASSERT_TRUE(launcher::load_settings(back));
  EXPECT_EQ(back.ra_key, "0123456789abcdef");
  EXPECT_EQ(back.ra_token, "tok-en");
}

// A sealed value this user cannot open (another account's, or damaged) reads as empty and is
// kept as it stands until a new value replaces it.
TEST_F(WindowsSecrets, AValueThatDoesNotOpenReadsEmptyAndIsKept) {
  const std::string foreign = std::string(launcher::PROTECTED_VALUE_MARKER) + "AQAAANCMnd8BFdERjHoAwE/Cl+s=";
  write(launcher::launcher_ini_path(), "ra_user=skarn\nra_token=" + foreign + "\nnick=A\n");
  launcher::LauncherSettings s;
  ASSERT_TRUE(launcher::load_settings(s));
  EXPECT_EQ(s.ra_token, "");
  s.nick = "B";
  ASSERT_TRUE(launcher::save_settings(s));
  EXPECT_EQ(value_of("ra_token"), foreign);
  EXPECT_EQ(value_of("nick"), "B");
  // A new sign-in replaces it, and signing out after that forgets the other account's value too.
  s.ra_token = "fresh";
  ASSERT_TRUE(launcher::save_settings(s));
  EXPECT_NE(value_of("ra_token"), foreign);
  s.ra_token.clear();
  ASSERT_TRUE(launcher::save_settings(s));
  EXPECT_EQ(value_of("ra_token"), "");
  s.ra_token = "fresh";
  ASSERT_TRUE(launcher::save_settings(s));
  launcher::LauncherSettings back;
  ASSERT_TRUE(launcher::load_settings(back));
  EXPECT_EQ(back.ra_token, "fresh");
}

}  // namespace
