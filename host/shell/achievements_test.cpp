// The achievements client against the loopback mock server: sign-in and game lines and toasts,
// awards with their line, toast, chime and server call, failures of the network and of the
// server, the pause while cheats are on, the memory reader, the badge cache and the disc hash.
#include "host/shell/achievements.h"

#include <gtest/gtest.h>
#include <rc_hash.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "host/audio/audio_stream.h"
#include "host/core/guest_memory.h"
#include "host/mods/cheats.h"
#include "host/platform/file.h"
#include "host/platform/time.h"
#include "host/shell/achievements_test_support.h"
#include "host/shell/badge_cache.h"
#include "host/shell/toasts.h"

namespace {

using toast_texts = std::array<std::string, 4>;  // title line, text, description, badge file

struct seen_t {
  std::mutex m;
  std::vector<std::string> lines;
  std::vector<toast_texts> toasts;
  int chimes = 0;
} g_seen;

bool capture_toast(const char* title, const char* text, const char* description, const char* badge) {
  std::lock_guard<std::mutex> g(g_seen.m);
  g_seen.toasts.push_back({title, text, description, badge});
  return true;
}
void capture_chime() {
  std::lock_guard<std::mutex> g(g_seen.m);
  ++g_seen.chimes;
}
void capture_line(const char* text) {
  std::lock_guard<std::mutex> g(g_seen.m);
  g_seen.lines.push_back(text);
}

const std::string DOT = "\xC2\xB7";  // the middle dot of the summary and unlock lines

// How long a call to a server that stalls for 5 s takes to be given up, at a receive time-out
// of 1 s. wine's WinHTTP waits for an answer's head however short the receive time-out is, so
// under wine the stall is waited out.
#ifdef _WIN32
constexpr u64 STALL_GIVE_UP_US = 8000000;
#else
constexpr u64 STALL_GIVE_UP_US = 2500000;
#endif

class Achievements : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new platform::scoped_temp_dir("skql_ach");
    s_iso = *s_dir / "disc.iso";
    s_have_iso = make_psp_image(s_dir->path(), s_iso);
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(s_have_iso) << "xorriso could not build the test disc";
    achievements_reset();
    {
      std::lock_guard<std::mutex> g(g_seen.m);
      g_seen.lines.clear();
      g_seen.toasts.clear();
      g_seen.chimes = 0;
    }
    ASSERT_EQ(psp_mem_init(), 0);
    cheats_reset();
    achievements_set_hooks({capture_toast, capture_chime, capture_line});
    platform::http_timeouts t;
    t.resolve_ms = 2000;
    t.connect_ms = 2000;
    t.send_ms = 2000;
    t.receive_ms = 1000;
    achievements_set_network(t);
    setenv("SKQL_RA_USER", "alice", 1);
    setenv("SKQL_RA_TOKEN", "tok-1", 1);
    unsetenv("SKQL_TEST_TOAST");
    ASSERT_FALSE(cache_.path().empty());
  }
  void TearDown() override {
    achievements_reset();
    achievements_set_server(nullptr, nullptr);
    unsetenv("SKQL_RA_USER");
    unsetenv("SKQL_RA_TOKEN");
    unsetenv("SKQL_TEST_TOAST");
    cheats_reset();
  }

  std::string cache() const { return cache_ / "cache"; }

  // Starts the client against `server` and waits until sign-in and load are over.
  void start(const ra_mock_server& server) {
    ASSERT_NE(server.port(), 0) << "the mock server did not start";
    achievements_set_server(server.url().c_str(), server.url().c_str());
    achievements_start(s_iso.c_str(), cache().c_str());
    ASSERT_TRUE(achievements_wait_idle(20000));
  }
  // The client's own console lines; the library's log ("rcheevos: ...") apart.
  static std::vector<std::string> lines() { return seen_lines(false); }
  static std::vector<std::string> library_lines() { return seen_lines(true); }
  static std::vector<std::string> seen_lines(bool library) {
    std::lock_guard<std::mutex> g(g_seen.m);
    std::vector<std::string> out;
    for (const std::string& l : g_seen.lines) {
      if ((l.rfind("rcheevos: ", 0) == 0) == library) out.push_back(l);
    }
    return out;
  }
  // The library raises what its server calls' answers brought (a mastery, a reconnection) on
  // the next frame step: waits for the calls, steps once and waits for the toasts.
  static bool settle() {
    if (!achievements_wait_idle(15000)) return false;
    achievements_frame();
    return achievements_wait_idle(15000);
  }
  static std::vector<toast_texts> toasts() {
    std::lock_guard<std::mutex> g(g_seen.m);
    return g_seen.toasts;
  }
  static int chimes() {
    std::lock_guard<std::mutex> g(g_seen.m);
    return g_seen.chimes;
  }
  static void clear_seen() {
    std::lock_guard<std::mutex> g(g_seen.m);
    g_seen.lines.clear();
    g_seen.toasts.clear();
    g_seen.chimes = 0;
  }
  // Runs frames with RAM byte `offset` first 0 (the achievements arm) and then `value`.
  static void fire(u32 offset, u8 value = 1) {
    guest_memory.ram[offset] = 0;
    achievements_frame();
    guest_memory.ram[offset] = value;
    achievements_frame();
  }

  static platform::scoped_temp_dir* s_dir;
  static std::string s_iso;
  static bool s_have_iso;
  platform::scoped_temp_dir cache_{"skql_ach_cache"};
};

platform::scoped_temp_dir* Achievements::s_dir = nullptr;
std::string Achievements::s_iso;
bool Achievements::s_have_iso = false;

TEST_F(Achievements, SignsInLoadsTheSetAndNamesTheDiscByItsHash) {
  ra_mock_server server(ra_default_config());
  start(server);
  const std::vector<std::string> expected = {
      "achievements: signing in as alice\n",
      "achievements: signed in as Alice Q\n",
      // Core achievements only: 1 of 3 unlocked (id 2), 10 of 5 + 10 + 15 points.
      "achievements: Skarnveil (game 77): 1 of 3 achievements unlocked  " + DOT + "  10 of 30 points  " + DOT + "  softcore\n"};
  EXPECT_EQ(lines(), expected);
  const std::vector<toast_texts> shown = toasts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0][0], "RETROACHIEVEMENTS");
  EXPECT_EQ(shown[0][1], "Skarnveil");
  EXPECT_EQ(shown[0][2], "1 of 3 achievements unlocked  " + DOT + "  10 of 30 points  " + DOT + "  softcore");
  EXPECT_EQ(shown[0][3], cache() + "/badge_012345.png");  // the game's image, fetched and cached
  EXPECT_TRUE(platform::file_exists(shown[0][3]));
  EXPECT_EQ(server.count("/Images/012345.png"), 1);
  EXPECT_EQ(chimes(), 0);
  EXPECT_EQ(achievements_active_count(), 2);  // ids 1 and 3; 2 is unlocked, 9 unofficial

  // The hash the server was asked about is the one rcheevos computes for the same image.
  char hash[33] = {};
  ASSERT_TRUE(rc_hash_generate_from_file(hash, 41, s_iso.c_str()));
  EXPECT_EQ(server.last("gameid").value("m", ""), std::string(hash));
  EXPECT_EQ(server.last("login2").value("t", ""), "tok-1");
  // Every call names this client and the library's version, and posts a form.
#ifdef _WIN32
  const std::string agent = "QuellinRecomp/0.1 (Windows) rcheevos/11.6";
#else
  const std::string agent = "QuellinRecomp/0.1 (Linux) rcheevos/11.6";
#endif
  EXPECT_EQ(server.last("login2").value("_user_agent", "").rfind(agent, 0), 0u) << server.last("login2").value("_user_agent", "");
  EXPECT_EQ(server.last("patch").value("_content_type", ""), "application/x-www-form-urlencoded");
  EXPECT_EQ(server.last("startsession").value("h", ""), "0");  // a softcore session
  EXPECT_EQ(server.last("startsession").value("m", ""), std::string(hash));
  for (const char* call : {"login2", "gameid", "patch", "startsession"}) {
    SCOPED_TRACE(call);
    EXPECT_EQ(server.count(call), 1);
  }
}

TEST_F(Achievements, WithoutATokenOrADiscNothingStarts) {
  ra_mock_server server(ra_default_config());
  ASSERT_NE(server.port(), 0);
  achievements_set_server(server.url().c_str(), server.url().c_str());
  setenv("SKQL_RA_TOKEN", "", 1);
  achievements_start(s_iso.c_str(), cache().c_str());
  ASSERT_TRUE(achievements_wait_idle(5000));
  achievements_frame();
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(server.count("login2"), 0);
  EXPECT_EQ(achievements_active_count(), 0);

  setenv("SKQL_RA_TOKEN", "tok-1", 1);
  achievements_start("", cache().c_str());
  ASSERT_TRUE(achievements_wait_idle(5000));
  EXPECT_EQ(lines(), std::vector<std::string>{"achievements: no disc image, so the game cannot be identified\n"});
  EXPECT_EQ(server.count("login2"), 0);
}

// Every way a sign-in can fail ends in one line and one toast, and quickly: a stalled server is
// given up after the receive time-out (1 s here), not after its 5 s of silence.
TEST_F(Achievements, SignInFailuresGiveALineAndAToast) {
  struct Case {
    const char* action;
    std::string reason;  // the library's message, "?" without one
    std::string toast;
  };
  const Case CASES[] = {
      {"error", "Refused", "Refused"},
      // No answer: the transport's reason, and no word of signing in again (the account may be
      // fine).
      {"close", "the server could not be reached (*); no achievements this run", "*. No achievements this run."},
      {"stall", "the server could not be reached (*); no achievements this run", "*. No achievements this run."},
      {"nostatus", "the server could not be reached (*); no achievements this run", "*. No achievements this run."},
      {"http500", "<html>Internal Server Error</html>", "<html>Internal Server Error</html>"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.action);
    achievements_reset();
    achievements_set_hooks({capture_toast, capture_chime, capture_line});
    platform::http_timeouts t;
    t.resolve_ms = t.connect_ms = t.send_ms = 2000;
    t.receive_ms = 1000;
    achievements_set_network(t);
    clear_seen();
    ra_mock_server server(ra_default_config());
    server.set_mode("login2", c.action);
    const u64 t0 = platform::monotonic_us();
    start(server);
    EXPECT_LT(platform::monotonic_us() - t0, STALL_GIVE_UP_US + 2000000);
    const std::vector<std::string> said = lines();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "achievements: signing in as alice\n");
    const std::vector<toast_texts> shown = toasts();
    ASSERT_EQ(shown.size(), 1u);
    const bool unreachable = c.reason.find('*') != std::string::npos;
    if (unreachable) {
      // The transport's own words stand where the pattern has '*', the same in line and toast.
      const std::string head = "achievements: sign-in failed: the server could not be reached (";
      ASSERT_EQ(said[1].rfind(head, 0), 0u) << said[1];
      const std::size_t end = said[1].rfind("); no achievements this run");  // the reason may hold ')'
      ASSERT_GE(end, head.size()) << said[1];
      ASSERT_NE(end, std::string::npos) << said[1];
      const std::string why = said[1].substr(head.size(), end - head.size());
      EXPECT_FALSE(why.empty() || why == "?") << said[1];
      std::string line = c.reason, toast = c.toast;
      line.replace(line.find('*'), 1, why);
      toast.replace(toast.find('*'), 1, why);
      EXPECT_EQ(said[1], "achievements: sign-in failed: " + line + "\n");
      EXPECT_EQ(shown[0], (toast_texts{"RETROACHIEVEMENTS", "Server unreachable", toast, ""}));
      EXPECT_EQ(toast.find("Sign in again"), std::string::npos);
    } else {
      EXPECT_EQ(said[1], "achievements: sign-in failed: " + c.reason + "\n");
      EXPECT_EQ(shown[0], (toast_texts{"RETROACHIEVEMENTS", "Sign-in failed", c.toast, ""}));
    }
    EXPECT_EQ(server.count("gameid"), 0);
    // The library's own account of it reaches the console through its log, reason and all.
    ASSERT_FALSE(library_lines().empty());
    EXPECT_EQ(library_lines()[0].rfind("rcheevos: Login failed: ", 0), 0u) << library_lines()[0];
    EXPECT_NE(library_lines()[0], "rcheevos: Login failed: \n");
  }
}

TEST_F(Achievements, AWrongTokenShowsTheServersMessage) {
  ra_mock_server server(ra_default_config());
  setenv("SKQL_RA_TOKEN", "stale", 1);
  start(server);
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1],
            "achievements: sign-in failed: the server refused the account (Invalid user/token combination.); sign in "
            "again in the launcher\n");
  ASSERT_EQ(toasts().size(), 1u);
  EXPECT_EQ(toasts()[0], (toast_texts{"RETROACHIEVEMENTS", "Sign-in failed",
                                      "Invalid user/token combination. Sign in again in the launcher.", ""}));
}

// No server at all on the address (nothing listens on the port): the line says so with the
// transport's reason, and with no set loaded the frame step prints no time figures.
TEST_F(Achievements, NoServerOnTheAddressSaysUnreachableAndFramesStayQuiet) {
  int port = 0;
  {
    ra_mock_server gone(ra_default_config());  // a loopback port that was free and is free again
    port = gone.port();
  }
  ASSERT_NE(port, 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  achievements_set_server(url.c_str(), url.c_str());
  achievements_start(s_iso.c_str(), cache().c_str());
  ASSERT_TRUE(achievements_wait_idle(20000));
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1].rfind("achievements: sign-in failed: the server could not be reached (", 0), 0u) << lines()[1];
  EXPECT_EQ(lines()[1].find("(?)"), std::string::npos) << lines()[1];
  ASSERT_EQ(toasts().size(), 1u);
  EXPECT_EQ(toasts()[0][1], "Server unreachable");
  clear_seen();
  for (int i = 0; i < 3 * 300; ++i) achievements_frame();
  EXPECT_TRUE(lines().empty());
}

TEST_F(Achievements, AnUnknownDiscAndAFailedLoadSayNoAchievements) {
  nlohmann::json config = ra_default_config();
  config["game_id"] = 0;
  {
    ra_mock_server server(config);
    start(server);
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_EQ(lines()[2], "achievements: could not load the game's set: Unknown game\n");  // the library's words
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0], (toast_texts{"RETROACHIEVEMENTS", "No achievements", "Unknown game", ""}));
    EXPECT_EQ(server.count("patch"), 0);
  }
  achievements_reset();
  achievements_set_hooks({capture_toast, capture_chime, capture_line});
  clear_seen();
  ra_mock_server server(ra_default_config());
  server.set_mode("patch", "error");
  start(server);
  ASSERT_EQ(lines().size(), 3u);
  EXPECT_EQ(lines()[2], "achievements: could not load the game's set: Refused\n");
  ASSERT_EQ(toasts().size(), 1u);
  EXPECT_EQ(toasts()[0], (toast_texts{"RETROACHIEVEMENTS", "No achievements", "Refused", ""}));
  EXPECT_EQ(achievements_active_count(), 0);
}

TEST_F(Achievements, AnUnlockPrintsToastsChimesAndIsSent) {
  ra_mock_server server(ra_default_config());
  start(server);
  clear_seen();
  // Armed while the condition is false, fired when it becomes true; a value that does not
  // satisfy it fires nothing.
  fire(0x10, 2);
  EXPECT_TRUE(lines().empty());
  guest_memory.ram[0x10] = 1;
  achievements_frame();
  ASSERT_TRUE(achievements_wait_idle(10000));
  EXPECT_EQ(lines(), std::vector<std::string>{"achievements: unlocked \"First\" (1, 5 points)\n"});
  const std::vector<toast_texts> shown = toasts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (toast_texts{"ACHIEVEMENT UNLOCKED  " + DOT + "  5 pts", "First", "Do First", cache() + "/badge_00001.png"}));
  EXPECT_EQ(chimes(), 1);
  EXPECT_EQ(server.count("awardachievement"), 1);
  const nlohmann::json award = server.last("awardachievement");
  EXPECT_EQ(award.value("a", ""), "1");
  EXPECT_EQ(award.value("h", ""), "0");
  EXPECT_EQ(achievements_active_count(), 1);
  // Fired once only.
  fire(0x10);
  ASSERT_TRUE(achievements_wait_idle(10000));
  EXPECT_EQ(server.count("awardachievement"), 1);
  EXPECT_EQ(chimes(), 1);
}

TEST_F(Achievements, TheLastUnlockMastersTheSet) {
  ra_mock_server server(ra_default_config());
  start(server);
  fire(0x10);
  ASSERT_TRUE(settle());
  EXPECT_EQ(toasts().size(), 2u);  // the game's card and the unlock: no mastery yet
  clear_seen();
  fire(0x11);
  // The server's answer to the last award says none is left: the mastery card follows.
  ASSERT_TRUE(settle());
  const std::vector<toast_texts> shown = toasts();
  ASSERT_EQ(shown.size(), 2u);
  // Toast threads run side by side: the mastery card is the one without a badge.
  const toast_texts& mastered = shown[0][0] == "SET MASTERED" ? shown[0] : shown[1];
  EXPECT_EQ(mastered, (toast_texts{"SET MASTERED", "Skarnveil", "Every achievement, 30 points.", ""}));  // 5 + 10 + 15
  EXPECT_EQ(chimes(), 2);
  EXPECT_EQ(achievements_active_count(), 0);
}

// Unlocks that cannot be sent are kept and sent again on the library's schedule (at once, then
// after 1 s, 2 s, ...); a refusal of the server is reported and the unlock dropped.
TEST_F(Achievements, OfflineUnlocksAreKeptAndSentLater) {
  ra_mock_server server(ra_default_config());
  start(server);
  clear_seen();
  server.set_mode("awardachievement", "close", 3);
  fire(0x10);
  ASSERT_TRUE(settle());
  // Sent, and sent again at once: both closed. The next try waits a second of the library's
  // clock, which frames alone do not move.
  EXPECT_EQ(server.count("awardachievement"), 2);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(settle());
  EXPECT_EQ(server.count("awardachievement"), 2);
  EXPECT_EQ(lines(), (std::vector<std::string>{"achievements: unlocked \"First\" (1, 5 points)\n",
                                               "achievements: offline; unlocks are kept and sent later\n"}));
  achievements_skip_time(1000);
  ASSERT_TRUE(settle());  // the third try, closed too: the next after 2 s
  EXPECT_EQ(server.count("awardachievement"), 3);
  achievements_skip_time(2000);
  ASSERT_TRUE(settle());
  ASSERT_TRUE(settle());  // answered: the reconnection is raised on the frame after
  EXPECT_EQ(server.count("awardachievement"), 4);
  EXPECT_EQ(lines(), (std::vector<std::string>{"achievements: unlocked \"First\" (1, 5 points)\n",
                                               "achievements: offline; unlocks are kept and sent later\n",
                                               "achievements: back online, pending unlocks sent\n"}));
  bool offline_toast = false;
  for (const toast_texts& t : toasts()) {
    if (t[1] == "Offline") {
      offline_toast = true;
      EXPECT_EQ(t, (toast_texts{"RETROACHIEVEMENTS", "Offline", "Unlocks are kept and sent when the connection is back.", ""}));
    }
  }
  EXPECT_TRUE(offline_toast);

  // A server that is down for maintenance (503) is retried the same way.
  clear_seen();
  server.set_mode("awardachievement", "http503", 2);
  fire(0x11);
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.count("awardachievement"), 6);
  achievements_skip_time(1000);
  ASSERT_TRUE(settle());
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.count("awardachievement"), 7);
  EXPECT_EQ(lines().back(), "achievements: back online, pending unlocks sent\n");

  // One the server refuses is reported and dropped. The set is done now; a new sign-in arms ids 1
  // and 3 again (the mock lists only id 2 as unlocked).
  server.set_mode("awardachievement", "error");
  achievements_start(s_iso.c_str(), cache().c_str());
  ASSERT_TRUE(achievements_wait_idle(20000));
  clear_seen();
  fire(0x10);
  ASSERT_TRUE(settle());
  achievements_skip_time(5000);
  ASSERT_TRUE(settle());
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1], "achievements: server error in award_achievement: Refused\n");
  EXPECT_EQ(server.count("awardachievement"), 8);
}

// The checks read guest RAM as little-endian values through the memory reader: a 32-bit and a
// 16-bit compare fire on their bytes, and one whose 32-bit read straddles the end of RAM (the
// reader gives only the 2 bytes that exist) is turned off by the library, never fired.
TEST_F(Achievements, ChecksReadLittleEndianValuesInsideRam) {
  nlohmann::json config = ra_default_config();
  auto& list = config["patch"]["Achievements"];
  list[0]["MemAddr"] = "0xX0020=67305985";  // 0x04030201
  list[1]["MemAddr"] = "0x 0030=1541";      // 0x0605
  list[2]["MemAddr"] = "0xX1fffffe!=0";     // never true: the read passes the end
  config["unlocks"] = nlohmann::json::array();
  ra_mock_server server(config);
  start(server);
  ASSERT_EQ(achievements_active_count(), 3);
  clear_seen();
  achievements_frame();  // all false: armed
  const u8 word[] = {0x01, 0x02, 0x03, 0x04};
  std::memcpy(&guest_memory.ram[0x20], word, 4);
  guest_memory.ram[0x30] = 0x05;
  guest_memory.ram[0x31] = 0x06;
  guest_memory.ram[RAM_SIZE - 2] = 0x7F;
  guest_memory.ram[RAM_SIZE - 1] = 0x7F;
  achievements_frame();
  achievements_frame();
  ASSERT_TRUE(achievements_wait_idle(10000));
  const std::vector<std::string> expected = {"achievements: unlocked \"First\" (1, 5 points)\n",
                                             "achievements: unlocked \"Second\" (2, 10 points)\n"};
  std::vector<std::string> printed = lines();  // one frame's unlocks come in the runtime's order
  std::sort(printed.begin(), printed.end());
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(achievements_active_count(), 0);
  EXPECT_EQ(server.count("awardachievement"), 2);
}

TEST_F(Achievements, CheatsPauseTheChecks) {
  ra_mock_server server(ra_default_config());
  start(server);
  const std::string root = cache_ / "root";
  ASSERT_TRUE(platform::make_directories(root + "/cheats"));
  const std::string cheat = "_C1 Money\n_L 0x20200004 0x1\n";
  ASSERT_TRUE(platform::write_file_atomic(root + "/cheats/KVTE07342.ini", cheat.data(), cheat.size()));
  testing::internal::CaptureStdout();
  cheats_load(root.c_str());
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(cheats_active_count(), 1);
  clear_seen();
  fire(0x10);
  achievements_frame();
  EXPECT_EQ(lines(), std::vector<std::string>{"achievements: paused while cheats are on\n"});  // once per pause
  cheats_reset();
  achievements_frame();  // the byte is still 1: the trigger was never armed while paused
  ASSERT_TRUE(achievements_wait_idle(10000));
  achievements_frame();  // "on again" once, as "paused" was
  EXPECT_EQ(lines(), (std::vector<std::string>{"achievements: paused while cheats are on\n", "achievements: on again\n"}));
  EXPECT_EQ(server.count("awardachievement"), 0);

  // A pause does not outlive the client: after a reset the first frame is not "on again".
  cheats_load(root.c_str());
  achievements_frame();
  achievements_reset();
  achievements_set_hooks({capture_toast, capture_chime, capture_line});
  cheats_reset();
  start(server);
  clear_seen();
  achievements_frame();
  EXPECT_TRUE(lines().empty());
}

TEST_F(Achievements, FrameTimesArePrintedEvery300Frames) {
  ra_mock_server server(ra_many_achievements_config(100));  // enough checks to take over 1 us
  start(server);
  ASSERT_EQ(achievements_active_count(), 100);
  clear_seen();
  for (int i = 0; i < 299; ++i) achievements_frame();
  EXPECT_TRUE(lines().empty());
  achievements_frame();
  ASSERT_EQ(lines().size(), 1u);
  double average = -1, most = -1;
  ASSERT_EQ(std::sscanf(lines()[0].c_str(), "achievements: checks take %lf us a frame on average, %lf us at most", &average, &most), 2)
      << lines()[0];
  EXPECT_LE(average, most);
  EXPECT_GE(average, 1.0);
  // The sums start again: the next line comes after another 300 frames, not sooner.
  for (int i = 0; i < 299; ++i) achievements_frame();
  EXPECT_EQ(lines().size(), 1u);
  achievements_frame();
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(Achievements, TheTestToastComesOnThe300thFrame) {
  setenv("SKQL_TEST_TOAST", "1", 1);
  for (int i = 0; i < 299; ++i) achievements_frame();
  ASSERT_TRUE(achievements_wait_idle(5000));
  EXPECT_TRUE(toasts().empty());
  achievements_frame();
  ASSERT_TRUE(achievements_wait_idle(5000));
  ASSERT_EQ(toasts().size(), 1u);
  EXPECT_EQ(toasts()[0][1], "Welcome to Ferrowe Village");
  EXPECT_EQ(chimes(), 1);
  for (int i = 0; i < 300; ++i) achievements_frame();
  ASSERT_TRUE(achievements_wait_idle(5000));
  EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(Achievements, ASecondStartSignsInAnew) {
  ra_mock_server server(ra_default_config());
  start(server);
  fire(0x10);
  ASSERT_TRUE(achievements_wait_idle(10000));
  clear_seen();
  achievements_start(s_iso.c_str(), cache().c_str());
  ASSERT_TRUE(achievements_wait_idle(20000));
  EXPECT_EQ(server.count("login2"), 2);
  ASSERT_EQ(lines().size(), 3u);
  EXPECT_EQ(lines()[1], "achievements: signed in as Alice Q\n");
  EXPECT_EQ(achievements_active_count(), 2);  // the set as the server lists it (the mock keeps unlocks [2])
}

TEST_F(Achievements, MemoryReadsStopAtTheEndOfRam) {
  for (u32 i = 0; i < 8; ++i) guest_memory.ram[RAM_SIZE - 8 + i] = static_cast<u8>(0xA0 + i);
  guest_memory.ram[0] = 0x5A;
  struct Case {
    u32 address;
    u32 count;
    u32 copied;
  };
  const Case CASES[] = {
      {RAM_SIZE - 4, 8, 4},  // straddles the end: only what exists
      {RAM_SIZE - 8, 8, 8},  {RAM_SIZE, 1, 0}, {0xFFFFFFFF, 4, 0}, {0, 0, 0}, {0, 1, 1},
      {RAM_SIZE - 1, 0xFFFFFFFF, 1},  // a count that would wrap is cut at the end too
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.address);
    u8 out[16];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(achievements_read_memory(c.address, out, c.count), c.copied);
    for (u32 i = 0; i < c.copied; ++i) {
      EXPECT_EQ(out[i], guest_memory.ram[c.address + i]);
    }
    EXPECT_EQ(out[c.copied], 0xEE);  // nothing past what was copied
  }
}

TEST_F(Achievements, ACachedBadgeIsNotFetchedAgain) {
  ra_mock_server server(ra_default_config());
  ASSERT_TRUE(platform::make_directories(cache()));
  const std::string mine = "not a png, but cached";
  ASSERT_TRUE(platform::write_file_atomic(cache() + "/badge_00001.png", mine.data(), mine.size()));
  start(server);
  fire(0x10);
  ASSERT_TRUE(achievements_wait_idle(10000));
  EXPECT_EQ(server.count("/Badge/00001.png"), 0);
  ASSERT_EQ(toasts().size(), 2u);
  EXPECT_EQ(toasts()[1][3], cache() + "/badge_00001.png");
  const auto kept = platform::read_file(cache() + "/badge_00001.png");
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(std::string(kept->begin(), kept->end()), mine);
}

TEST_F(Achievements, ABadgeNameThatLeavesTheCacheWritesNothing) {
  nlohmann::json config = ra_default_config();
  config["patch"]["Achievements"][0]["BadgeName"] = "../escaped";
  ra_mock_server server(config);
  start(server);
  fire(0x10);
  ASSERT_TRUE(achievements_wait_idle(10000));
  ASSERT_EQ(toasts().size(), 2u);
  EXPECT_EQ(toasts()[1][3], "");  // the card shows the placeholder
  EXPECT_FALSE(platform::file_exists(cache_ / "badge_.." ));
  EXPECT_FALSE(platform::file_exists(cache_ / "escaped.png"));
  for (const std::string& name : platform::list_directory(cache_.path())) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(name == "cache");
  }
  EXPECT_EQ(platform::list_directory(cache()), std::vector<std::string>{"badge_012345.png"});
  EXPECT_EQ(server.count("/Badge/../escaped.png") + server.count("/escaped.png"), 0);
}

// A badge fetch that stalls holds up only its toast thread: the frame that fires the unlock and
// the frames after it run at their usual speed while the fetch waits.
TEST_F(Achievements, TheGuestThreadNeverWaitsOnABadgeFetch) {
  ra_mock_server server(ra_default_config());
  start(server);
  server.set_mode("/Badge/00001.png", "stall", 1, 5.0);
  guest_memory.ram[0x10] = 0;
  achievements_frame();
  guest_memory.ram[0x10] = 1;
  u64 slowest = 0;
  const u64 t0 = platform::monotonic_us();
  int frames = 0;
  while (platform::monotonic_us() - t0 < 500000) {
    const u64 a = platform::monotonic_us();
    achievements_frame();
    slowest = std::max(slowest, platform::monotonic_us() - a);
    ++frames;
    platform::sleep_us(1000);
  }
  EXPECT_FALSE(achievements_wait_idle(0));  // the fetch is still waiting
  EXPECT_LT(slowest, 50000u) << frames << " frames";
  // The fetch gives up after the receive time-out (1 s here), long before the server's 5 s.
  EXPECT_TRUE(achievements_wait_idle(static_cast<int>(STALL_GIVE_UP_US / 1000)));
  const std::vector<std::string> printed = lines();
  EXPECT_NE(std::find(printed.begin(), printed.end(), "achievements: unlocked \"First\" (1, 5 points)\n"), printed.end());
  ASSERT_TRUE(achievements_wait_idle(10000));
  EXPECT_EQ(server.count("/Badge/00001.png"), 1);
  ASSERT_EQ(toasts().size(), 2u);
  EXPECT_EQ(toasts()[1][3], "");  // the fetch was given up: the card has the placeholder
}

// A cache folder whose name is too long to keep is not cut short (that would be another folder):
// the toasts come without badges and nothing is fetched.
TEST_F(Achievements, ACacheFolderTooLongGivesNoBadges) {
  ra_mock_server server(ra_default_config());
  ASSERT_NE(server.port(), 0);
  achievements_set_server(server.url().c_str(), server.url().c_str());
  const std::string folder = cache() + "/" + std::string(600, 'c');
  achievements_start(s_iso.c_str(), folder.c_str());
  ASSERT_TRUE(achievements_wait_idle(20000));
  ASSERT_EQ(lines().size(), 4u);
  EXPECT_EQ(lines()[0], "achievements: the badge cache folder's name is too long; toasts show no badges\n");
  ASSERT_EQ(toasts().size(), 1u);
  EXPECT_EQ(toasts()[0][3], "");
  EXPECT_EQ(server.count("/Images/012345.png"), 0);
}

// The longest name kept is 599 characters; one more is too long.
TEST_F(Achievements, ACacheFolderOf599CharactersIsKept) {
  ra_mock_server server(ra_default_config());
  ASSERT_NE(server.port(), 0);
  achievements_set_server(server.url().c_str(), server.url().c_str());
  std::string folder = cache();
  while (folder.size() < 599) folder += folder.size() % 100 == 0 ? '/' : 'k';
  folder.back() = 'k';
  ASSERT_EQ(folder.size(), 599u);
  for (const std::string& f : {folder, folder + "k"}) {
    SCOPED_TRACE(f.size());
    achievements_start(s_iso.c_str(), f.c_str());
    ASSERT_TRUE(achievements_wait_idle(20000));
    const bool refused = !lines().empty() && lines()[0].find("too long") != std::string::npos;
    EXPECT_EQ(refused, f.size() == 600);
    clear_seen();
  }
}

TEST(BadgeCache, OnlyPlainNamesAreCached) {
  struct Case {
    const char* name;
    bool cached;
  };
  const Case CASES[] = {
      {"00001", true}, {"Ab-c_9", true},  {"123456789012345", true}, {"1234567890123456", false},
      {"", false},     {"../x", false},   {"a/b", false},            {"a\\b", false},
      {"..", false},   {"a.b", false},    {"a b", false},            {"\xC3\xA9", false},
      {"azAZ09", true}, {"/abc", false},  {".abc", false},
      // the characters next to each plain range
      {"`", false},    {"{", false},      {"@", false},              {"[", false}, {"/", false}, {":", false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(badge_name_cacheable(c.name), c.cached);
    EXPECT_EQ(badge_cache_path("/c", c.name), c.cached ? std::string("/c/badge_") + c.name + ".png" : "");
  }
  EXPECT_FALSE(badge_name_cacheable(nullptr));
  EXPECT_EQ(badge_cache_path("", "7"), "./badge_7.png");
}

platform::http_response s_fetch_answer;
int s_fetches = 0;
platform::http_response fake_fetch(const std::string&) {
  ++s_fetches;
  return s_fetch_answer;
}

// What a fetch leaves behind: a file only for status 200 with a body, made in a folder created
// for it; nothing without a URL.
TEST(BadgeCache, FetchesOnceAndKeepsOnlyGoodAnswers) {
  platform::scoped_temp_dir dir("skql_badge");
  const std::string folder = dir / "badges";
  struct Case {
    int status;
    const char* body;
    const char* url;
    bool kept;
  };
  const Case CASES[] = {{200, "png", "http://x/1", true}, {200, "", "http://x/1", false}, {404, "png", "http://x/1", false},
                        {0, "", "http://x/1", false},     {200, "png", "", false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.status);
    platform::remove_file(folder + "/badge_1.png");
    s_fetch_answer = platform::http_response{};
    s_fetch_answer.status = c.status;
    s_fetch_answer.body = c.body;
    s_fetches = 0;
    const std::string got = badge_cache_get(folder, "1", c.url, fake_fetch);
    EXPECT_EQ(got, c.kept ? folder + "/badge_1.png" : "");
    EXPECT_EQ(platform::file_exists(folder + "/badge_1.png"), c.kept);
    EXPECT_EQ(s_fetches, c.url[0] ? 1 : 0);
    if (c.kept) {
      EXPECT_EQ(badge_cache_get(folder, "1", c.url, fake_fetch), got);
      EXPECT_EQ(s_fetches, 1);  // the second call reads the cache
    }
  }
}

#ifndef _WIN32  // links: Linux only
// A link at a badge's name that leads out of the cache folder is no cached badge: a fetched one
// takes its place, and the file it led to is left as it was.
TEST(BadgeCache, ALinkOutOfTheFolderIsReplacedNeverWrittenThrough) {
  platform::scoped_temp_dir dir("skql_badge");
  const std::string folder = dir / "badges", outside = dir / "outside.png";
  ASSERT_TRUE(platform::make_directories(folder));
  ASSERT_TRUE(platform::write_file_atomic(outside, "outside", 7));
  ASSERT_EQ(symlink(outside.c_str(), (folder + "/badge_2.png").c_str()), 0);
  s_fetch_answer = platform::http_response{};
  s_fetch_answer.status = 200;
  s_fetch_answer.body = "fetched";
  s_fetches = 0;
  EXPECT_EQ(badge_cache_get(folder, "2", "http://x/2", fake_fetch), folder + "/badge_2.png");
  EXPECT_EQ(s_fetches, 1);
  const auto cached = platform::read_file(folder + "/badge_2.png");
  ASSERT_TRUE(cached.has_value());
  EXPECT_EQ(std::string(cached->begin(), cached->end()), "fetched");
  const auto left = platform::read_file(outside);
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(std::string(left->begin(), left->end()), "outside");
}
#endif

#ifndef _WIN32  // SDL's disk audio driver; the Windows build plays through waveOut
// The real toast queue and the chime through SDL's disk audio driver: an unlock's card is queued
// with its badge and its chime reaches the device.
TEST_F(Achievements, AnUnlockReachesTheToastQueueAndTheSpeaker) {
  ra_mock_server server(ra_default_config());
  start(server);
  achievements_set_hooks({nullptr, nullptr, capture_line});
  toasts_clear();
  const platform::scoped_temp_dir audio_dir("skql_ach_audio");
  const std::string capture = audio_dir / "capture.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  audio_reset();
  ASSERT_EQ(audio_init(nullptr), 0);
  fire(0x10);
  ASSERT_TRUE(achievements_wait_idle(10000));
  bool sound = false;
  const u64 deadline = platform::monotonic_us() + 10000000;
  while (!sound && platform::monotonic_us() < deadline) {
    platform::sleep_us(20000);
    const auto bytes = platform::read_file(capture);
    if (!bytes) continue;
    for (std::size_t i = 0; i < bytes->size() && !sound; ++i) sound = (*bytes)[i] != 0;
  }
  audio_shutdown();
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  EXPECT_TRUE(sound);
  EXPECT_EQ(toasts_queued(), 1);
  toast_view v;
  ASSERT_TRUE(toasts_current(platform::monotonic_us() / 1000, &v));
  EXPECT_EQ(std::string(v.card.text), "First");
  EXPECT_EQ(std::string(v.card.badge_path), cache() + "/badge_00001.png");
  EXPECT_EQ(v.badge.size(), 64u * 64u);  // the mock's 2 x 2 PNG, decoded and scaled
  toasts_clear();
  audio_reset();
}

#endif

}  // namespace
