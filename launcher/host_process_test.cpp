#include "launcher/host_process.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include "host/platform/child_process.h"
#include "launcher/key_bindings.h"
#include "launcher/launcher_test_support.h"
#include "launcher/paths.h"
#include "launcher/ready_check.h"
#include "launcher/run_log.h"
#include "launcher/settings.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using launcher_test::game_tree;

// ---- Command line and environment ------------------------------------------------------------

TEST(HostCommandLine, FromSettings) {
  game_tree tree;
  const std::string keys = tree.work() + "/launcher/input.ini";
  const std::vector<std::string> base = {tree.app() + "/skql_host", tree.work() + "/KVTE07342_EBOOT.BIN",
                                         tree.work() + "/root"};
  const std::vector<std::string> tail = {"--budget", "2000000000", "--seconds", "864000", "--window"};
  auto expected = [&](std::vector<std::string> head, const std::string& scale, std::vector<std::string> rest) {
    head.insert(head.end(), tail.begin(), tail.end());
    head.push_back(scale);
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
  };

  LauncherSettings s;
  EXPECT_EQ(build_command_line(s), expected(base, "2", {"--size", "960x544", "--keys", keys}));

  tree.write("work/iso.txt", "/games/my game.iso\r\n");
  s.render_scale = 4;
  s.fullscreen = true;
  s.output = "";
  s.nick = "Skarn the Bold";
  s.profile = "two words";
  s.extra_args = " --snap 3  \"--name\" \"Ai Ko\" x\"y z\" \"\" ";
  std::vector<std::string> head = {base[0], base[1], tree.work() + "/profiles/two words", "--iso",
                                   "/games/my game.iso"};
  EXPECT_EQ(build_command_line(s), expected(head, "4",
                                            {"--fullscreen", "--keys", keys, "--nick", "Skarn the Bold", "--snap",
                                             "3", "--name", "Ai Ko", "xy z", ""}));
}

TEST(HostCommandLine, SplitArguments) {
  struct Case {
    const char* text;
    std::vector<std::string> args;
  } const CASES[] = {
      {"", {}},
      {"   \t\r\n", {}},
      {"a", {"a"}},
      {" a  b ", {"a", "b"}},
      {"\"a b\"", {"a b"}},
      {"a\"b c\"d e", {"ab cd", "e"}},
      {"\"\"", {""}},
      {"\"open", {"open"}},
      {"--x=\"1 2\"\n--y", {"--x=1 2", "--y"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(split_arguments(c.text), c.args);
  }
}

TEST(HostEnvironment, VariablesFromSettings) {
  game_tree tree;
  LauncherSettings s;
  VariableList v = build_variable_list(s);
  EXPECT_EQ(v, (VariableList{{"SKQL_LAUNCHER_INI", tree.work() + "/launcher/launcher.ini"}, {"SKQL_RENDER", "gl"}}));

  s.volume = 99;
  s.mouse_sens = 99;
  s.fps60 = true;
  s.widescreen = true;
  s.mods = {{"targetcam", true}, {"damage", true}, {"gathering", false}};
  s.gamepad = "none";
  s.ra_user = "skarn";
  s.ra_token = "tok";
  v = build_variable_list(s);
  EXPECT_EQ(v.at("SKQL_VOLUME"), "99");
  EXPECT_EQ(v.at("SKQL_MOUSE_SENS"), "99");
  EXPECT_EQ(v.at("SKQL_FPS"), "60");
  EXPECT_EQ(v.at("SKQL_WIDESCREEN"), "1");
  EXPECT_EQ(v.at("SKQL_MODS"), "damage=1,gathering=0,targetcam=1");
  EXPECT_EQ(v.at("SKQL_NO_GAMEPAD"), "1");
  EXPECT_EQ(v.count("SKQL_GAMEPAD_GUID"), 0u);
  EXPECT_EQ(v.at("SKQL_RA_USER"), "skarn");
  EXPECT_EQ(v.at("SKQL_RA_TOKEN"), "tok");

  struct Case {
    const char* gamepad;
    bool no_gamepad;
    const char* guid;
  } const PADS[] = {{"", false, nullptr}, {"none", true, nullptr}, {"None", false, "None"}, {"030000005e04", false, "030000005e04"}};
  for (const Case& c : PADS) {
    SCOPED_TRACE(c.gamepad);
    s.gamepad = c.gamepad;
    v = build_variable_list(s);
    EXPECT_EQ(v.count("SKQL_NO_GAMEPAD"), c.no_gamepad ? 1u : 0u);
    EXPECT_EQ(v.count("SKQL_GAMEPAD_GUID"), c.guid ? 1u : 0u);
    if (c.guid) {
      EXPECT_EQ(v.at("SKQL_GAMEPAD_GUID"), c.guid);
    }
  }

  struct Token {
    bool ingame;
    const char *user, *token;
    bool passed;
  } const TOKENS[] = {{true, "u", "t", true}, {false, "u", "t", false}, {true, "", "t", false}, {true, "u", "", false}};
  for (const Token& t : TOKENS) {
    SCOPED_TRACE(std::string(t.user) + "/" + t.token + (t.ingame ? " in game" : ""));
    s.ra_ingame = t.ingame;
    s.ra_user = t.user;
    s.ra_token = t.token;
    v = build_variable_list(s);
    EXPECT_EQ(v.count("SKQL_RA_USER"), t.passed ? 1u : 0u);
    EXPECT_EQ(v.count("SKQL_RA_TOKEN"), t.passed ? 1u : 0u);
  }
  s.volume = 0;
  s.mouse_sens = 300;
  v = build_variable_list(s);
  EXPECT_EQ(v.at("SKQL_VOLUME"), "0");
  EXPECT_EQ(v.at("SKQL_MOUSE_SENS"), "300");
}

TEST(HostEnvironment, ExtraLinesAndTheMergeWithTheInheritedEnvironment) {
  game_tree tree;
  LauncherSettings s;
  s.fps60 = true;
  s.extra_env = "SKQL_RENDER=\n# SKQL_X=1\n=nameless\nno equals sign\nskql_fps=60\r\nSKQL_FPS=30\nEMPTY_OK=a=b\n";
  const VariableList v = build_variable_list(s);
  EXPECT_EQ(v.at("SKQL_RENDER"), "");      // to be removed
  EXPECT_EQ(v.at("SKQL_FPS"), "30");       // a user line replaces the launcher's value
  EXPECT_EQ(v.at("skql_fps"), "60");       // names are case-sensitive
  EXPECT_EQ(v.at("EMPTY_OK"), "a=b");      // only the first = splits
  EXPECT_EQ(v.count("# SKQL_X"), 0u);
  EXPECT_EQ(v.count(""), 0u);
  EXPECT_EQ(v.count("no equals sign"), 0u);

  const std::vector<std::string> inherited = {"PATH=/bin", "SKQL_RENDER=software", "SKQL_FPS=25", "=C:=C:\\x", "X",
                                              "", "NOEQUALS", "HOME=/home/u", "E="};
  const std::vector<std::string> env = build_environment(v, inherited);
  EXPECT_EQ(env, (std::vector<std::string>{"=C:=C:\\x", "E=", "EMPTY_OK=a=b", "HOME=/home/u", "PATH=/bin", "SKQL_FPS=30",
                                           "SKQL_LAUNCHER_INI=" + tree.work() + "/launcher/launcher.ini",
                                           "skql_fps=60"}));
  // Without a list the inherited environment goes through whole, sorted.
  EXPECT_EQ(build_environment({}, {"B=2", "A=1"}), (std::vector<std::string>{"A=1", "B=2"}));
}

// ---- Real child processes ----------------------------------------------------------------------

template <typename Pred>
bool wait_until(Pred done, int timeout_ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

struct host_fixture : ::testing::Test {
  game_tree tree;
  LauncherSettings settings;
  std::string error;

  host_fixture() {
    tree.install_host(SKQL_FAKE_HOST);
    set_stop_grace_ms(8000);
  }
  ~host_fixture() override {
    if (is_game_running()) {
      stop_game();
      wait_until([] { return !is_game_running(); });
    }
    std::lock_guard<std::mutex> lock(run_state_mutex);
    game_run_state = GameRunState{};
  }
  void start(const std::string& mode) {
    settings.extra_env = "FAKE_HOST_MODE=" + mode;
    ASSERT_TRUE(start_game(settings, &error)) << error;
  }
  bool ended() { return wait_until([] { return !is_game_running(); }); }
  std::string run_log() const { return launcher_test::read_all(tree.work() + "/run.log"); }
  // The check's words for a host that did not answer within `within`: where its output is, and
  // what to do.
  std::string no_answer(const std::string& within) const {
    return "did not answer --help within " + within + ": what it printed is in " + tree.work() +
           "/launcher/host-check.log. Run it with --help in a terminal to see where it stops (or build it again), "
           "then press Check again.";
  }
  bool log_has(const std::string& text) {
    return wait_until([&] { return run_log().find(text) != std::string::npos; });
  }
  std::vector<std::string> archives() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(tree.work() + "/logs", ec)) names.push_back(e.path().string());
    return names;
  }
};

TEST_F(host_fixture, RunThatEndsByItselfWithZero) {
  settings.nick = "Skarn the Bold";
  settings.ra_user = "skarn";
  settings.ra_token = "secret-token";
  EXPECT_EQ(last_exit_code(), -1);
  start("exit:0");
  EXPECT_TRUE(ended());
  EXPECT_EQ(last_exit_code(), 0);
  const std::string log = run_log();
  EXPECT_NE(log.find("arg: --nick\narg: Skarn the Bold\n"), std::string::npos);  // one argument
  EXPECT_NE(log.find("arg: " + tree.work() + "/root\n"), std::string::npos);
  EXPECT_NE(log.find("cwd: " + tree.app() + "\n"), std::string::npos);
  EXPECT_NE(log.find("env: SKQL_LAUNCHER_INI=" + tree.work() + "/launcher/launcher.ini\n"), std::string::npos);
  EXPECT_NE(log.find("env: SKQL_RA_TOKEN=secret-token\n"), std::string::npos);
  EXPECT_NE(log.find("env: FAKE_HOST_MODE=exit:0\n"), std::string::npos);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(launcher_test::file_mode(tree.work() + "/run.log"), 0644u & ~static_cast<unsigned>(mask));
  ASSERT_EQ(archives().size(), 1u);
  EXPECT_EQ(launcher_test::read_all(archives()[0]), log);
  EXPECT_EQ(fs::path(archives()[0]).filename().string().size(), std::string("run-20261219-054100.log").size());
  EXPECT_FALSE(fs::exists(crash_report_path()));
  // The folders and the key bindings file the host needs were made.
  EXPECT_TRUE(fs::is_directory(tree.work() + "/root/ms/PSP/SAVEDATA"));
  EXPECT_TRUE(fs::is_directory(tree.work() + "/overlays"));
  EXPECT_EQ(launcher_test::read_all(input_ini_path()), key_bindings_text(default_key_bindings()));
}

TEST_F(host_fixture, ExistingKeyBindingsFileIsLeftAlone) {
  tree.write("work/launcher/input.ini", "cross = z\n");
  start("exit:0");
  EXPECT_TRUE(ended());
  EXPECT_EQ(launcher_test::read_all(input_ini_path()), "cross = z\n");
}

TEST_F(host_fixture, RunThatEndsByItselfWithACodeLeavesACrashReport) {
  start("exit:3");
  EXPECT_TRUE(ended());
  EXPECT_EQ(last_exit_code(), 3);
  const std::string report = read_crash_report();
  EXPECT_EQ(report.rfind("SKQL Recomp 0.3.2, Linux\ncrash: exit code 0x00000003\ntime: ", 0), 0u);
  const std::size_t blank = report.find("\n\n");
  ASSERT_NE(blank, std::string::npos);
  EXPECT_EQ(report.substr(blank + 2), run_log());
  EXPECT_EQ(archives().size(), 1u);
}

TEST_F(host_fixture, SegmentationFaultIsReportedWithTheAccessViolationCode) {
  start("segv");
  EXPECT_TRUE(ended());
  EXPECT_EQ(static_cast<std::uint32_t>(last_exit_code()), 0xC0000005u);
  const std::string report = read_crash_report();
  EXPECT_NE(report.find("\ncrash: exit code 0xC0000005\n"), std::string::npos);
  EXPECT_NE(report.find("about to crash\n"), std::string::npos);
  EXPECT_NE(report.find("\n\narg: "), std::string::npos);  // the header, a blank line, the log
}

TEST_F(host_fixture, StopOfAHostThatClosesOnRequest) {
  tree.write("work/launcher/crash-latest.log", "an earlier crash");
  start("term");
  ASSERT_TRUE(log_has("ready\n"));
  EXPECT_TRUE(is_game_running());
  EXPECT_EQ(last_exit_code(), -1);
  stop_game();
  EXPECT_TRUE(ended());
  EXPECT_EQ(last_exit_code(), 0);
  EXPECT_NE(run_log().find("closing on request\n"), std::string::npos);
  EXPECT_EQ(archives().size(), 1u);
  EXPECT_EQ(read_crash_report(), "an earlier crash");
}

TEST_F(host_fixture, StopEndsAHostThatIgnoresItAfterTheGraceTime) {
  set_stop_grace_ms(300);
  start("ignore");
  ASSERT_TRUE(log_has("ready\n"));
  const auto asked = std::chrono::steady_clock::now();
  stop_game();
  EXPECT_TRUE(is_game_running());
  EXPECT_TRUE(ended());
  const auto waited = std::chrono::steady_clock::now() - asked;
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_LT(waited, std::chrono::milliseconds(5000));
  EXPECT_EQ(last_exit_code(), 1);  // ended by force
  EXPECT_FALSE(fs::exists(crash_report_path()));
  EXPECT_EQ(archives().size(), 1u);
  stop_game();  // nothing runs: nothing happens
}

TEST_F(host_fixture, SecondStartIsRefusedWhileOneRuns) {
  start("term");
  {
    std::lock_guard<std::mutex> lock(run_state_mutex);
    EXPECT_NE(game_run_state.process_id, 0u);
  }
  EXPECT_FALSE(start_game(settings, &error));
  EXPECT_EQ(error, "The game is already running.");
  ASSERT_TRUE(log_has("ready\n"));
  stop_game();
  EXPECT_TRUE(ended());
  std::lock_guard<std::mutex> lock(run_state_mutex);
  EXPECT_EQ(game_run_state.process_id, 0u);
}

TEST_F(host_fixture, ChildSeesOnlyTheStandardDescriptors) {
  // A descriptor of ours that is not marked close-on-exec must still not reach the child.
  std::FILE* open_here = std::fopen((tree.top() + "/held").c_str(), "w");
  ASSERT_NE(open_here, nullptr);
  start("exit:0");
  EXPECT_TRUE(ended());
  std::fclose(open_here);
  EXPECT_NE(run_log().find("fds: 0 1 2\n"), std::string::npos) << run_log().substr(0, 2000);
}

TEST_F(host_fixture, StandardOutputAndErrorInterleaveInTheRunLog) {
  start("interleave");
  EXPECT_TRUE(ended());
  std::string expected;
  for (int i = 0; i < 200; ++i) expected += (i % 2 == 0 ? "out " : "err ") + std::to_string(i) + "\n";
  const std::string log = run_log();
  ASSERT_GE(log.size(), expected.size());
  EXPECT_EQ(log.substr(log.size() - expected.size()), expected);
}

// What stands at run.log when a run starts is replaced by the new log: a FIFO does not hold the
// start, and a link's target outside the folder keeps its bytes.
TEST_F(host_fixture, TheRunLogReplacesAFifoOrALinkInItsPlace) {
  const std::string log = tree.work() + "/run.log";
  const std::string outside = tree.top() + "/outside.txt";
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a link out");
    fs::remove(log);
    tree.write("outside.txt", "keep me");
    if (fifo) {
      ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    } else {
      ASSERT_EQ(symlink(outside.c_str(), log.c_str()), 0);
    }
    start("exit:0");
    EXPECT_TRUE(ended());
    EXPECT_FALSE(fs::is_symlink(log));
    EXPECT_TRUE(fs::is_regular_file(log));
    EXPECT_EQ(launcher_test::read_all(outside), "keep me");
  }
}

// The Ready Check's probe runs the host with --help as a run would start it: only a program
// that ends by itself with code 0 passes.
TEST_F(host_fixture, TheHostProbeRunsIt) {
  EXPECT_EQ(host_run_problem(settings), "");  // the fake host's default: exit 0
  EXPECT_NE(launcher_test::read_all(tree.work() + "/launcher/host-check.log").find("arg: --help\n"), std::string::npos);
  settings.extra_env = "FAKE_HOST_MODE=exit:3";
  EXPECT_EQ(host_run_problem(settings), "ended with code 3 on --help");
  settings.extra_env = "FAKE_HOST_MODE=segv";
  EXPECT_EQ(host_run_problem(settings), "was ended by signal 11 on --help");
  settings.extra_env = "FAKE_HOST_MODE=ignore";  // waits 20 s: ended when the time is up
  EXPECT_EQ(host_run_problem(settings, 300), no_answer("300 ms"));
  EXPECT_EQ(host_run_problem(settings, 1000), no_answer("1 s"));
  settings.extra_env.clear();

  const std::string host = tree.app() + "/skql_host";
  fs::remove(host);
  tree.write("app/skql_host", "eleven byte");  // a file by that name, no program
  fs::permissions(host, fs::perms::owner_all);
  EXPECT_EQ(host_run_problem(settings), "does not run (Exec format error)");
  fs::permissions(host, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(host_run_problem(settings), "does not run (Permission denied)");
}

// Nothing the checked host started outlives the check: not the child of a host that answered
// at once, nor a host that hangs with its child when the shutdown ends the check (during it,
// or before the host is even started).
TEST_F(host_fixture, TheHostProbeLeavesNothingOfTheHostRunning) {
  const std::string check_log = tree.work() + "/launcher/host-check.log";
  settings.extra_env = "FAKE_HOST_MODE=child:exit";
  EXPECT_EQ(host_run_problem(settings), "");
  launcher_test::started_child c = launcher_test::child_in(launcher_test::read_all(check_log));
  ASSERT_NE(c.pid, 0) << launcher_test::read_all(check_log);
  EXPECT_TRUE(wait_until([&] { return !launcher_test::still_runs(c); }));

  settings.extra_env = "FAKE_HOST_MODE=child:wait";  // both wait 20 s, ignoring SIGTERM
  fs::remove(check_log);  // the child line looked for is this host's
  std::string problem = "not answered";
  std::thread check([&] { problem = host_run_problem(settings, 60000); });
  const bool child_seen = wait_until([&] { return launcher_test::child_in(launcher_test::read_all(check_log)).pid != 0; });
  const auto asked = std::chrono::steady_clock::now();
  set_host_checks_ended(true);
  check.join();
  set_host_checks_ended(false);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10));  // not the host's 20 s
  ASSERT_TRUE(child_seen);
  EXPECT_EQ(problem, "was ended by signal 9 on --help");
  c = launcher_test::child_in(launcher_test::read_all(check_log));
  EXPECT_TRUE(wait_until([&] { return !launcher_test::still_runs(c); }));

  set_host_checks_ended(true);
  const auto begun = std::chrono::steady_clock::now();
  EXPECT_EQ(host_run_problem(settings, 60000), "was ended by signal 9 on --help");
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(10));
  set_host_checks_ended(false);
}

// Nor does what left the host's group (a new session, as a daemon makes) outlive the check, nor
// what that started: not when the host answered at once and left them behind, nor when the
// check's time ran out; and the check does not wait for them.
TEST_F(host_fixture, TheHostProbeLeavesNothingThatLeftTheHostsGroupRunning) {
  const std::string check_log = tree.work() + "/launcher/host-check.log";
  struct Case {
    const char* mode;
    int timeout_ms;
    std::string problem;
  } const CASES[] = {{"setsid:exit", HOST_CHECK_MS, ""}, {"setsid:wait", 500, no_answer("500 ms")}};
  for (const Case& k : CASES) {
    SCOPED_TRACE(k.mode);
    settings.extra_env = std::string("FAKE_HOST_MODE=") + k.mode;
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(host_run_problem(settings, k.timeout_ms), k.problem);
    // Well within the 2 s the check gives a writer it does not know of.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(k.timeout_ms + 1500));
    const std::vector<launcher_test::started_child> left = launcher_test::children_in(launcher_test::read_all(check_log));
    ASSERT_EQ(left.size(), 2u) << launcher_test::read_all(check_log);
    for (const launcher_test::started_child& c : left) {
      // Ended before the check answered: nothing was left to init to end in its own time.
      EXPECT_FALSE(launcher_test::still_runs(c)) << c.pid;
      if (launcher_test::still_runs(c)) ::kill(c.pid, SIGKILL);
    }
  }
}

// Once the check has answered, its output is read no more, though something that is none of the
// host's processes still holds it (here this very process, handed the host's output): the check
// does not wait for it past its 2 s, and what is written later reaches no file.
TEST_F(host_fixture, TheChecksOutputIsReadNoMoreOnceItHasAnswered) {
  const std::string socket_path = tree.top() + "/hand-over";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un at{};
  at.sun_family = AF_UNIX;
  ASSERT_LT(socket_path.size(), sizeof at.sun_path);
  std::strcpy(at.sun_path, socket_path.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  int held = -1;
  std::thread take([&] {
    const int from = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (from < 0) return;
    char byte;
    iovec part{&byte, 1};
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = space;
    message.msg_controllen = sizeof space;
    if (::recvmsg(from, &message, MSG_CMSG_CLOEXEC) == 1 && CMSG_FIRSTHDR(&message))
      std::memcpy(&held, CMSG_DATA(CMSG_FIRSTHDR(&message)), sizeof held);
    ::close(from);
  });
  settings.extra_env = "FAKE_HOST_MODE=pass:" + socket_path;
  const auto begun = std::chrono::steady_clock::now();
  EXPECT_EQ(host_run_problem(settings), "");
  take.join();
  ::close(listener);
  ASSERT_GE(held, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));  // the 2 s, not forever
  const std::string check_log = tree.work() + "/launcher/host-check.log";
  const std::string answered = launcher_test::read_all(check_log);
  EXPECT_NE(answered.find("arg: --help\n"), std::string::npos);
  // The copy has let the pipe go: a write finds no reader (and no SIGPIPE ends this test).
  void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
  bool refused = false;
  EXPECT_TRUE(wait_until([&] {
    const char late[] = "written after the check\n";
    refused = ::write(held, late, sizeof late - 1) < 0 && errno == EPIPE;
    return refused;
  }));
  std::signal(SIGPIPE, previous);
  ::close(held);
  EXPECT_EQ(launcher_test::read_all(check_log), answered);
}

// A shutdown does not wait out the Ready Check: ending it ends the host it waits for (with the
// host's child) and drops its list, and the next checks run as any, their hosts answering.
TEST_F(host_fixture, EndingTheReadyCheckEndsItsHostAtOnce) {
  set_host_probe([](const LauncherSettings& s) { return host_run_problem(s, 60000); });
  const std::string check_log = tree.work() + "/launcher/host-check.log";
  settings.extra_env = "FAKE_HOST_MODE=child:wait";  // both wait 20 s, ignoring SIGTERM
  ASSERT_TRUE(start_ready_check(settings, ""));
  ASSERT_TRUE(wait_until([&] { return launcher_test::child_in(launcher_test::read_all(check_log)).pid != 0; }));
  const launcher_test::started_child c = launcher_test::child_in(launcher_test::read_all(check_log));
  const auto asked = std::chrono::steady_clock::now();
  end_ready_check();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10));
  EXPECT_FALSE(ready_check_running());
  std::vector<ReadyItem> items;
  EXPECT_FALSE(take_ready_check(&items));
  EXPECT_TRUE(wait_until([&] { return !launcher_test::still_runs(c); }));

  settings.extra_env = "FAKE_HOST_MODE=exit:0";
  for (int check = 0; check < 2; ++check) {
    SCOPED_TRACE(check);
    items.clear();
    ASSERT_TRUE(start_ready_check(settings, ""));
    EXPECT_TRUE(wait_until([&] { return take_ready_check(&items); }, 30000));
    EXPECT_FALSE(ready_check_running());
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[2].title, "Recompiled game");
    EXPECT_TRUE(items[2].passed) << items[2].detail;
  }
  set_host_probe(nullptr);
}

// A run's end takes what the host started with it: when the host ends by itself, and when the
// stop ends a host that ignores it.
TEST_F(host_fixture, NothingTheHostStartedOutlivesItsRun) {
  set_stop_grace_ms(300);
  struct Case {
    const char* mode;
    bool stop;
    std::int32_t code;
  } const CASES[] = {{"child:exit", false, 0}, {"child:wait", true, 1}};
  for (const Case& k : CASES) {
    SCOPED_TRACE(k.mode);
    start(k.mode);
    ASSERT_TRUE(log_has("child: "));
    const launcher_test::started_child c = launcher_test::child_in(run_log());
    if (k.stop) stop_game();
    EXPECT_TRUE(ended());
    EXPECT_EQ(last_exit_code(), k.code);
    EXPECT_TRUE(wait_until([&] { return !launcher_test::still_runs(c); }));
  }
}

// host-check.log keeps the first 1 MiB of what the host prints and a line of what was cut, for
// a host that ends by itself and one that prints without end until the check ends it.
TEST_F(host_fixture, TheHostProbesLogStaysWithinItsBound) {
  const std::string check_log = tree.work() + "/launcher/host-check.log";
  const std::uint64_t flooded = 3 * HOST_CHECK_LOG_MAX;
  settings.extra_env = "FAKE_HOST_MODE=flood:" + std::to_string(flooded);
  EXPECT_EQ(host_run_problem(settings), "");
  const std::string log = launcher_test::read_all(check_log);
  const std::size_t report = log.find(std::string(63, 'f') + "\n");  // the lines of its arguments and variables
  ASSERT_NE(report, std::string::npos);
  ASSERT_LT(report, HOST_CHECK_LOG_MAX);
  const std::string head = log.substr(0, HOST_CHECK_LOG_MAX);
  std::string pattern;
  for (std::size_t i = report; i < HOST_CHECK_LOG_MAX; ++i) pattern += (i - report) % 64 == 63 ? '\n' : 'f';
  EXPECT_EQ(head.substr(report), pattern);
  // Everything past the first MiB: the report and the flood, less what was kept.
  const std::uint64_t cut = report + flooded - HOST_CHECK_LOG_MAX;
  EXPECT_EQ(log.substr(HOST_CHECK_LOG_MAX),
            (head.back() == '\n' ? "" : "\n") + std::string("launcher: ") + std::to_string(cut) +
                " more bytes of the host's output are cut here: host-check.log keeps its first 1048576 bytes\n");

  settings.extra_env = "FAKE_HOST_MODE=flood:0";
  EXPECT_EQ(host_run_problem(settings, 1000), no_answer("1 s"));
  EXPECT_LE(fs::file_size(check_log), HOST_CHECK_LOG_MAX + 200);
}

TEST_F(host_fixture, StartFailures) {
  // The system's words, and its number after them.
  const std::string host = tree.app() + "/skql_host";
  fs::remove(host);
  EXPECT_FALSE(start_game(settings, &error));
  EXPECT_EQ(error, "could not start " + host + ": No such file or directory (error 2)");
  EXPECT_FALSE(is_game_running());
  tree.write("app/skql_host", "#!/bin/sh\n");  // there, but not a program anyone may run
  fs::permissions(host, fs::perms::owner_read | fs::perms::owner_write);
  if (::access(host.c_str(), X_OK) != 0) {  // root may run any file
    EXPECT_FALSE(start_game(settings, &error));
    EXPECT_EQ(error, "could not start " + host + ": Permission denied (error 13)");
  }
  fs::remove(host);

  tree.install_host(SKQL_FAKE_HOST);
  fs::remove(tree.work() + "/run.log");
  fs::create_directories(tree.work() + "/run.log");  // a folder where the log should be
  EXPECT_FALSE(start_game(settings, &error));
  EXPECT_EQ(error, "cannot write " + tree.work() + "/run.log: it cannot be replaced: Is a directory");
  std::lock_guard<std::mutex> lock(run_state_mutex);
  EXPECT_EQ(game_run_state.log_path, "");  // the run state is unchanged
  EXPECT_EQ(game_run_state.exit_code, -1);
}

// A profile below a profiles folder that leads out of the work folder is not started: nothing
// is made through the link.
TEST_F(host_fixture, AProfileBelowAProfilesFolderLinkedOutIsNotStarted) {
  tree.make_folder("outside");
  fs::create_directory_symlink(tree.top() + "/outside", tree.work() + "/profiles");
  settings.profile = "p";
  EXPECT_FALSE(start_game(settings, &error));
  EXPECT_EQ(error, "work/profiles leads out of the work folder (a link): it is not followed");
  EXPECT_FALSE(is_game_running());
  EXPECT_FALSE(fs::exists(tree.top() + "/outside/p"));
}

// The launcher starts the real host on the synthetic boot image, found where a user puts the
// game's files in the work folder (the EBOOT as work/KVTE07342_EBOOT.BIN, the image named by
// work/iso.txt): the game boots, runs to its time limit and ends with code 0.
TEST_F(host_fixture, TheRealHostPlaysTheSyntheticImageFromTheWorkFolder) {
  if (std::string(SKQL_BOOT_IMAGE_TOOL).empty()) GTEST_SKIP() << "no whole game or no xorriso in this build";
  const std::string image = tree.top() + "/image";
  const std::string make = std::string("\"") + SKQL_PYTHON3 + "\" \"" + SKQL_BOOT_IMAGE_TOOL + "\" --out \"" + image +
                           "\" --iso > \"" + tree.top() + "/image.log\" 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << launcher_test::read_all(tree.top() + "/image.log");
  fs::copy_file(image + "/EBOOT.BIN", tree.work() + "/KVTE07342_EBOOT.BIN");
  tree.write("work/iso.txt", image + "/disc.iso\n");
  fs::remove(tree.app() + "/skql_host");
  tree.install_host(SKQL_REAL_HOST);
  settings.gamepad = "none";
  settings.extra_args = "--seconds 3";        // the last --seconds holds
  settings.extra_env = "DISPLAY=\nWAYLAND_DISPLAY=";  // no window: the run is the same on every machine
  ASSERT_TRUE(start_game(settings, &error)) << error;
  EXPECT_TRUE(wait_until([] { return !is_game_running(); }, 60000));
  EXPECT_EQ(last_exit_code(), 0) << run_log();
  const std::string log = run_log();
  for (const char* line : {"io: disc0: is served from ", "\ntime limit reached\n", "\n=== report ===\n",
                           "\ndispatch misses    0\n"}) {
    SCOPED_TRACE(line);
    EXPECT_NE(log.find(line), std::string::npos) << log;
  }
  EXPECT_NE(log.find(image + "/disc.iso"), std::string::npos) << log;  // the disc came from iso.txt's image
}

TEST_F(host_fixture, RealHostWithAnUnreadableEbootEndsWithCodeOne) {
  fs::remove(tree.app() + "/skql_host");
  tree.install_host(SKQL_REAL_HOST);
  settings.eboot = tree.work() + "/missing.bin";
  ASSERT_TRUE(start_game(settings, &error)) << error;
  EXPECT_TRUE(ended());
  EXPECT_EQ(last_exit_code(), 1);
  EXPECT_NE(run_log().find("cannot read " + settings.eboot), std::string::npos) << run_log();
  EXPECT_NE(read_crash_report().find("crash: exit code 0x00000001\n"), std::string::npos);
}

TEST(ChildProcess, RealHostUsageError) {
  game_tree tree;
  platform::child_request request;
  request.argv = {SKQL_REAL_HOST};
  request.output_path = tree.top() + "/out.log";
  platform::child_start started = platform::start_child(request);
  ASSERT_EQ(started.status, platform::child_start_status::started);
  EXPECT_TRUE(started.child->wait_exit(10000));
  EXPECT_TRUE(started.child->wait_exit(0));  // waiting does not reap: every waiter sees the end
  platform::child_exit how;
  ASSERT_TRUE(started.child->reap(&how));
  EXPECT_FALSE(how.by_signal);
  EXPECT_EQ(how.code, 2);
  EXPECT_FALSE(started.child->reap(&how));       // reaped once only
  EXPECT_FALSE(started.child->request_stop());   // no signal after the reap
  EXPECT_FALSE(started.child->terminate());
  EXPECT_TRUE(started.child->wait_exit(0));
  EXPECT_EQ(launcher_test::read_all(request.output_path).rfind("usage: ", 0), 0u);
}

TEST(ChildProcess, ExitCodesOfSignals) {
  struct Case {
    platform::child_exit how;
    std::uint32_t code;
  } const CASES[] = {
      {{false, 0, 0}, 0},           {{false, 255, 0}, 255},       {{true, 0, 11}, 0xC0000005u},
      {{true, 0, 7}, 0xC0000006u},  {{true, 0, 4}, 0xC000001Du},  {{true, 0, 8}, 0xC0000094u},
      {{true, 0, 5}, 0x80000003u},  {{true, 0, 6}, 3},            {{true, 0, 9}, 1},
      {{true, 0, 15}, 143},         {{true, 0, 1}, 129},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.how.signal);
    EXPECT_EQ(static_cast<std::uint32_t>(platform::child_exit_code(c.how)), c.code);
  }
}

// ---- Run log follower and crash report header ------------------------------------------------

struct log_fixture : ::testing::Test {
  game_tree tree;
  ~log_fixture() override {
    std::lock_guard<std::mutex> lock(run_state_mutex);
    game_run_state = GameRunState{};
  }
  void point_at(const std::string& path) {
    std::lock_guard<std::mutex> lock(run_state_mutex);
    game_run_state.log_path = path;
    game_run_state.log_read_offset = 0;
    game_run_state.log_restarted = true;
  }
};

TEST_F(log_fixture, NothingBeforeTheFirstStart) {
  bool restarted = true;
  EXPECT_EQ(read_new_log_text(&restarted), "");
  EXPECT_FALSE(restarted);
  EXPECT_EQ(read_crash_report(), "");
}

TEST_F(log_fixture, BacklogArrivesInPiecesOfAtMostOneMebibyte) {
  const std::string path = tree.work() + "/run.log";
  std::string content(2 * LOG_PIECE_MAX + LOG_PIECE_MAX / 2, 'x');
  for (std::size_t i = 0; i < content.size(); i += 4099) content[i] = static_cast<char>('a' + i % 26);
  tree.write("work/run.log", content);
  point_at(path);
  bool restarted = false;
  std::string got = read_new_log_text(&restarted);
  EXPECT_TRUE(restarted);
  EXPECT_EQ(got.size(), LOG_PIECE_MAX);
  std::string second = read_new_log_text(&restarted);
  EXPECT_FALSE(restarted);  // reported once
  EXPECT_EQ(second.size(), LOG_PIECE_MAX);
  std::string third = read_new_log_text(&restarted);
  EXPECT_EQ(third.size(), LOG_PIECE_MAX / 2);
  EXPECT_EQ(got + second + third, content);
  EXPECT_EQ(read_new_log_text(&restarted), "");
  // The host writes more: only the new bytes follow.
  tree.write("work/run.log", content + "tail\n");
  EXPECT_EQ(read_new_log_text(&restarted), "tail\n");

  point_at(tree.work() + "/gone.log");
  EXPECT_EQ(read_new_log_text(&restarted), "");
  EXPECT_TRUE(restarted);

  tree.write("work/one.log", "x");
  point_at(tree.work() + "/one.log");
  EXPECT_EQ(read_new_log_text(&restarted), "x");
}

TEST_F(log_fixture, AFifoInTheLogsPlaceIsNeverWaitedOn) {
  const std::string path = tree.work() + "/run.log";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  point_at(path);
  bool restarted = false;
  EXPECT_EQ(read_new_log_text(&restarted), "");
  EXPECT_TRUE(restarted);
}

std::size_t open_descriptor_count() {
  std::size_t n = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) n += e.path().filename() != "." ? 1 : 0;
  return n;
}

TEST_F(log_fixture, NothingStaysOpenBetweenCalls) {
  tree.write("work/run.log", "some output\n");
  point_at(tree.work() + "/run.log");
  bool restarted = false;
  const std::size_t before = open_descriptor_count();
  EXPECT_EQ(read_new_log_text(&restarted), "some output\n");
  EXPECT_EQ(read_new_log_text(&restarted), "");
  EXPECT_EQ(open_descriptor_count(), before);
}

// The platform's child processes without the launcher around them.
struct child_fixture : ::testing::Test {
  game_tree tree;
  platform::child_request request(const std::string& mode) {
    platform::child_request s;
    s.argv = {SKQL_FAKE_HOST};
    s.env = {"FAKE_HOST_MODE=" + mode};
    // The child of a sanitizer build takes the run's sanitizer options, its suppressions among them.
    if (const char* tsan = std::getenv("TSAN_OPTIONS")) s.env.push_back(std::string("TSAN_OPTIONS=") + tsan);
    s.output_path = tree.top() + "/out.log";
    return s;
  }
  std::string output() const { return launcher_test::read_all(tree.top() + "/out.log"); }
};

TEST_F(child_fixture, WaitsStopsAndEndsAChild) {
  for (bool descriptor : {true, false}) {
    SCOPED_TRACE(descriptor ? "process descriptor" : "polling");
    platform::child_request s = request("ignore");
    s.without_process_descriptor = !descriptor;
    platform::child_start started = platform::start_child(s);
    ASSERT_EQ(started.status, platform::child_start_status::started);
    ASSERT_TRUE(wait_until([&] { return output().find("ready\n") != std::string::npos; }));
    EXPECT_FALSE(started.child->wait_exit(0));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(started.child->wait_exit(60));
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(60));
    EXPECT_TRUE(started.child->request_stop());  // ignored by this child
    EXPECT_FALSE(started.child->wait_exit(30));
    EXPECT_TRUE(started.child->terminate());
    EXPECT_TRUE(started.child->wait_exit(10000));
    platform::child_exit how;
    ASSERT_TRUE(started.child->reap(&how));
    EXPECT_TRUE(how.by_signal);
    EXPECT_EQ(platform::child_exit_code(how), 1);
    EXPECT_FALSE(started.child->terminate());
    EXPECT_TRUE(started.child->wait_exit(-1));
  }
}

// An output limit keeps the head of what the child writes and ends a file that lost some with
// the caller's line, at a line's start; a file within the limit is the output as it came.
TEST_F(child_fixture, AnOutputLimitKeepsTheHeadAndSaysWhatWasCut) {
  auto run = [&](std::uint64_t limit) {
    platform::child_request s = request("flood:1000");  // 15 whole lines and 40 bytes of one more
    s.output_limit = limit;
    s.cut_line = [](std::uint64_t cut) { return "cut " + std::to_string(cut); };
    platform::child_start started = platform::start_child(s);
    EXPECT_EQ(started.status, platform::child_start_status::started);
    if (!started.child) return std::string();
    platform::child_exit how;
    EXPECT_TRUE(started.child->reap(&how));
    EXPECT_EQ(how.code, 0);
    EXPECT_TRUE(started.child->wait_output(10000));
    return output();
  };
  const std::size_t descriptors = open_descriptor_count();
  const std::string whole = run(0);
  ASSERT_GT(whole.size(), 1000u);
  const std::uint64_t total = whole.size();
  struct Case {
    std::uint64_t limit;
    std::string expected;
  } const CASES[] = {
      {total + 1000, whole},
      {total, whole},
      {total - 1, whole.substr(0, total - 1) + "\ncut 1\n"},  // the cut inside the last line
      {total - 40, whole.substr(0, total - 40) + "cut 40\n"},  // the cut at a line's start
      {1, whole.substr(0, 1) + "\ncut " + std::to_string(total - 1) + "\n"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.limit);
    EXPECT_EQ(run(c.limit), c.expected);
  }
  EXPECT_EQ(open_descriptor_count(), descriptors);  // the copy has closed the pipe and the file

  // The copy's end is waited for while the child still writes, and comes with the child's end.
  platform::child_request s = request("term");
  s.output_limit = 1 << 20;
  platform::child_start started = platform::start_child(s);
  ASSERT_EQ(started.status, platform::child_start_status::started);
  ASSERT_TRUE(wait_until([&] { return output().find("ready\n") != std::string::npos; }));
  EXPECT_FALSE(started.child->wait_output(0));
  EXPECT_FALSE(started.child->wait_output(30));
  const auto asked = std::chrono::steady_clock::now();
  std::thread stop([&] { EXPECT_TRUE(started.child->request_stop()); });
  EXPECT_TRUE(started.child->wait_output(60000));
  stop.join();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(30));
  EXPECT_TRUE(started.child->reap(nullptr));
  EXPECT_NE(output().find("closing on request\n"), std::string::npos);
}

// A child kept with its descendants: its stop request reaches the child, its end and a forced
// end take whatever it started that left its group, and the keeper ends as the child did.
TEST_F(child_fixture, AKeptChildEndsWithWhatLeftItsGroup) {
  struct Case {
    const char* mode;
    bool descriptor;
    bool stop;
    bool terminate;
    bool by_signal;
    int code;  // the exit status, or the signal
  } const CASES[] = {
      {"setsid:exit", true, false, false, false, 0},   {"setsid:exit", false, false, false, false, 0},
      {"setsid:wait", true, false, true, true, SIGKILL}, {"setsid:wait", false, false, true, true, SIGKILL},
      {"term", true, true, false, false, 0},           {"segv", true, false, false, true, SIGSEGV},
      {"exit:3", false, false, false, false, 3},
  };
  // A descriptor of this process that is not marked close-on-exec, and a signal ignored here:
  // neither reaches the child through its keeper, and the keeper holds no descriptor of ours.
  std::FILE* open_here = std::fopen((tree.top() + "/held").c_str(), "w");
  ASSERT_NE(open_here, nullptr);
  void (*previous)(int) = std::signal(SIGHUP, SIG_IGN);
  const std::size_t descriptors = open_descriptor_count();
  for (const Case& k : CASES) {
    SCOPED_TRACE(std::string(k.mode) + (k.descriptor ? "" : ", polling"));
    platform::child_request s = request(k.mode);
    s.own_group = true;
    s.keep_descendants = true;
    s.without_process_descriptor = !k.descriptor;
    platform::child_start started = platform::start_child(s);
    ASSERT_EQ(started.status, platform::child_start_status::started) << started.why;
    // The keeper leads a session of its own, out of this one's terminal signals.
    EXPECT_EQ(::getsid(static_cast<pid_t>(started.child->id())), static_cast<pid_t>(started.child->id()));
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(started.child->id()) + "/fd", ec)) {
      EXPECT_NE(fs::read_symlink(e.path(), ec).string(), tree.top() + "/held") << e.path();
    }
    if (std::string(k.mode).rfind("setsid:", 0) == 0) {
      ASSERT_TRUE(wait_until([&] { return launcher_test::children_in(output()).size() == 2; })) << output();
    }
    if (k.stop) {
      ASSERT_TRUE(wait_until([&] { return output().find("ready\n") != std::string::npos; }));
      EXPECT_TRUE(started.child->request_stop());
    }
    if (k.terminate) {
      EXPECT_TRUE(started.child->terminate());
    }
    platform::child_exit how;
    ASSERT_TRUE(started.child->reap(&how));
    EXPECT_EQ(how.by_signal, k.by_signal);
    EXPECT_EQ(how.by_signal ? how.signal : how.code, k.code);
    if (k.stop) {
      EXPECT_NE(output().find("closing on request\n"), std::string::npos);
    }
    EXPECT_NE(output().find("fds: 0 1 2\n"), std::string::npos) << output().substr(0, 600);
    const std::size_t ignored = output().find("sigign: ");
    ASSERT_NE(ignored, std::string::npos);
    EXPECT_EQ(std::stoull(output().substr(ignored + 8, 16), nullptr, 16) & 0x7FFFFFFFull, 0u);  // as ChildStarts... reads it
    for (const launcher_test::started_child& c : launcher_test::children_in(output())) {
      EXPECT_FALSE(launcher_test::still_runs(c)) << c.pid;  // ended by the time the keeper ended
      if (launcher_test::still_runs(c)) ::kill(c.pid, SIGKILL);
    }
  }
  std::signal(SIGHUP, previous);
  std::fclose(open_here);
  EXPECT_EQ(open_descriptor_count(), descriptors - 1);

  // Nothing kept of a program that does not start, and the system's reason for it.
  platform::child_request missing = request("exit:0");
  missing.own_group = missing.keep_descendants = true;
  missing.argv = {tree.top() + "/no-such-program"};
  const platform::child_start refused = platform::start_child(missing);
  EXPECT_EQ(refused.status, platform::child_start_status::start_failed);
  EXPECT_EQ(refused.error, ENOENT);
  EXPECT_EQ(refused.why, "No such file or directory");
  missing.argv = {SKQL_FAKE_HOST};
  missing.working_folder = tree.top() + "/no-such-folder";
  EXPECT_EQ(platform::start_child(missing).error, ENOENT);
  EXPECT_EQ(open_descriptor_count(), descriptors - 1);
}

// The copy of a bounded output stops reading at end_output, though a writer that left the
// child's group still holds the pipe: the file is closed with what came.
TEST_F(child_fixture, TheOutputsCopyEndsWhenAskedWhoeverStillWrites) {
  platform::child_request s = request("setsid:exit");
  s.own_group = true;  // no keeper: the children that left the group stay
  s.output_limit = 1 << 20;
  const std::size_t descriptors = open_descriptor_count();
  platform::child_start started = platform::start_child(s);
  ASSERT_EQ(started.status, platform::child_start_status::started);
  ASSERT_TRUE(started.child->reap(nullptr));
  EXPECT_TRUE(wait_until([&] { return launcher_test::children_in(output()).size() == 2; })) << output();
  EXPECT_FALSE(started.child->wait_output(50));  // they hold the pipe
  started.child->end_output();
  EXPECT_TRUE(started.child->wait_output(10000));
  EXPECT_NE(output().find("host: "), std::string::npos);
  started.child->end_output();  // once more: nothing to do
  started.child.reset();  // its process descriptor, and what wakes the copy
  EXPECT_EQ(open_descriptor_count(), descriptors);  // the copy has closed the pipe and the file
  for (const launcher_test::started_child& c : launcher_test::children_in(output())) {
    EXPECT_TRUE(launcher_test::still_runs(c));
    if (launcher_test::still_runs(c)) ::kill(c.pid, SIGKILL);
  }
}

TEST_F(child_fixture, ChildStartsWithDefaultSignalsAndLeavesNoDescriptorHere) {
  const std::size_t before = open_descriptor_count();
  platform::child_exit how;
  // Started from a thread that blocks a signal, with another ignored in the process: the child
  // has neither (it would otherwise never see the stop request).
  std::thread([&] {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    void (*previous)(int) = std::signal(SIGHUP, SIG_IGN);
    platform::child_start started = platform::start_child(request("exit:0"));
    std::signal(SIGHUP, previous);
    ASSERT_EQ(started.status, platform::child_start_status::started);
    ASSERT_TRUE(started.child->reap(&how));
  }).join();
  EXPECT_EQ(how.code, 0);
  // Masks as /proc shows them, bit n-1 for signal n; the C library's own signals (32 and up,
  // which it keeps ignored in a new program) aside.
  auto standard_signals = [&](const std::string& field) {
    const std::size_t at = output().find(field);
    return at == std::string::npos ? ~0ull : std::stoull(output().substr(at + field.size(), 16), nullptr, 16) & 0x7FFFFFFFull;
  };
  EXPECT_EQ(standard_signals("sigblk: "), 0u) << output();
  EXPECT_EQ(standard_signals("sigign: "), 0u) << output();
  EXPECT_EQ(open_descriptor_count(), before);

  platform::child_request nothing = request("exit:0");
  nothing.argv.clear();
  const platform::child_start refused = platform::start_child(nothing);
  EXPECT_EQ(refused.status, platform::child_start_status::start_failed);
  EXPECT_EQ(refused.error, EINVAL);
  EXPECT_EQ(refused.child, nullptr);
}


TEST_F(log_fixture, ArchiveOfARunLog) {
  tree.write("work/run.log", "first");
  point_at(tree.work() + "/run.log");
  archive_run_log();
  tree.write("work/run.log", "second");
  archive_run_log();  // within the same second this replaces the first copy; else there are two
  std::vector<std::string> contents;
  for (const auto& e : fs::directory_iterator(tree.work() + "/logs")) contents.push_back(launcher_test::read_all(e.path()));
  ASSERT_GE(contents.size(), 1u);
  ASSERT_LE(contents.size(), 2u);
  if (contents.size() == 1) {
    EXPECT_EQ(contents[0], "second");
  }

  point_at(tree.work() + "/none.log");
  archive_run_log();  // nothing to copy: silent
  write_crash_report(static_cast<std::int32_t>(0xC0000005u));
  EXPECT_EQ(read_crash_report().rfind("SKQL Recomp 0.3.2, Linux\ncrash: exit code 0xC0000005\ntime: ", 0), 0u);
  EXPECT_EQ(read_crash_report().substr(read_crash_report().size() - 2), "\n\n");  // header alone
}

// The Log page's list of kept runs: only archive names, newest first, each with its time; other
// files, folders and links of such names are none.
TEST_F(log_fixture, KeptRunsAreListedNewestFirst) {
  EXPECT_TRUE(kept_runs().empty());  // no logs folder yet
  const char* RUNS[] = {"run-20270103-065512.log", "run-20261231-235959.log", "run-20270103-070001.log"};
  for (const char* name : RUNS) tree.write(std::string("work/logs/") + name, name);
  for (const char* other : {"notes.txt", "run-2027.log", "run-20270103-0655120.log", "run-2027010x-065512.log",
                            ".run-20270104-000000.log.1.2.tmp", "run-20270103-065512.log.old"})
    tree.write(std::string("work/logs/") + other, "not a run");
  fs::create_directories(tree.work() + "/logs/run-20270105-000000.log");  // a folder
  ASSERT_EQ(symlink("run-20270103-065512.log", (tree.work() + "/logs/run-20270106-000000.log").c_str()), 0);
  const std::vector<KeptRun> runs = kept_runs();
  ASSERT_EQ(runs.size(), 3u);
  const std::pair<const char*, const char*> EXPECTED[] = {{"run-20270103-070001.log", "2027-01-03 07:00:01"},
                                                          {"run-20270103-065512.log", "2027-01-03 06:55:12"},
                                                          {"run-20261231-235959.log", "2026-12-31 23:59:59"}};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].name, EXPECTED[i].first);
    EXPECT_EQ(runs[i].when, EXPECTED[i].second);
    EXPECT_EQ(launcher_test::read_all(runs[i].path), EXPECTED[i].first);
  }
}

// What stands at the archive's name (a link out of the work folder, a FIFO) is replaced by the
// copy, never written through or waited on; no temporary stays behind.
TEST_F(log_fixture, AnArchiveReplacesWhatStandsAtItsName) {
  tree.write("work/run.log", "the run");
  tree.write("outside.txt", "outside");
  point_at(tree.work() + "/run.log");
  fs::create_directories(tree.work() + "/logs");
  // The names of this second and the next few, each a link or a FIFO.
  const std::time_t now = std::time(nullptr);
  for (int k = 0; k < 4; ++k) {
    const std::time_t at = now + k;
    char name[64];
    std::strftime(name, sizeof name, "run-%Y%m%d-%H%M%S.log", std::localtime(&at));
    const std::string path = tree.work() + "/logs/" + name;
    if (k % 2 == 0) {
      ASSERT_EQ(symlink((tree.work() + "/../outside.txt").c_str(), path.c_str()), 0);
    } else {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
  }
  archive_run_log();
  EXPECT_EQ(launcher_test::read_all(tree.work() + "/../outside.txt"), "outside");
  int copies = 0;
  for (const auto& e : fs::directory_iterator(tree.work() + "/logs")) {
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    if (e.is_regular_file() && !e.is_symlink()) {
      EXPECT_EQ(launcher_test::read_all(e.path()), "the run");
      ++copies;
    }
  }
  EXPECT_EQ(copies, 1);
}

TEST(CrashReport, Header) {
  EXPECT_EQ(crash_report_header(static_cast<std::int32_t>(0xC0000005u), "2026-12-19 05:41:00"),
            "SKQL Recomp 0.3.2, Linux\ncrash: exit code 0xC0000005\ntime: 2026-12-19 05:41:00\n\n");
  EXPECT_EQ(crash_report_header(-1, "t"), "SKQL Recomp 0.3.2, Linux\ncrash: exit code 0xFFFFFFFF\ntime: t\n\n");
  EXPECT_STREQ(launcher_version, "0.3.2");
}

}  // namespace
}  // namespace launcher
