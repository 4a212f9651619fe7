// Rooms and net.cfg: the settings file cases, join codes, and create / join / leave with this
// device's own hub on loopback (discovery pointed at loopback too).
#include "host/net/rooms.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/net/hub_test_client.h"
#include "host/net/lan_discovery.h"
#include "host/platform/file.h"
#include "host/net/relay_frame.h"
#include "host/net/relay_link.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/socket.h"
#ifndef _WIN32
#include "host/platform/link_swap_test_support.h"
#include "host/platform/write_failure_test_support.h"
#endif

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
void write_file(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string mac_text() {
  u8 m[6];
  net_local_mac(m);
  char t[18];
  std::snprintf(t, sizeof t, "%02X:%02X:%02X:%02X:%02X:%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
  return t;
}

TEST(NetConfig, FileCases) {
  struct cfg_case {
    const char* name;
    const char* file;  // null: no file
    const char* nick;
    const char* mac;
    const char* relay;
    const char* want_nick;
    const char* want_mac_prefix;
    const char* want_host;
    u16 want_port;
    const char* want_file;  // null: the file stays as it was; "" + prefix checks below
    const char* want_line;  // on standard error; "" for none
  };
  const std::string HEAD = "# SKQL-Android multiplayer settings\n";
  const std::string RELAY_NOTE = "# relay=host:port of a public skql_hub, for rooms over the internet\n";
  // Of a line past 511 bytes only the first 511 count: here a comment, and "nick=Tail" after
  // them is not read as a line.
  const std::string LONG_LINE = "mac=02:11:22:33:44:55\n#" + std::string(510, 'x') + "xnick=Tail\n";
  const std::string FULL_LINE = "mac=02:11:22:33:44:55\n#" + std::string(509, 'x') + "\nnick=Next\n";
  const cfg_case CASES[] = {
      {"missing file: written with the defaults", nullptr, "", "", "", "Skarn", "02:53:4B:", "", 27313, "new", ""},
      {"bad MAC: a new one, the rest kept", "nick=Old\nmac=zz\nrelay=hub.example:9000\n", "", "", "", "Old",
       "02:53:4B:", "hub.example", 9000, "new", "net: net.cfg: MAC \"zz\" refused: a new one is made and written\n"},
      {"host alone: port 27313", "mac=02:11:22:33:44:55\nrelay=hub.example\n", "", "", "", "Skarn",
       "02:11:22:33:44:55", "hub.example", 27313, nullptr, ""},
      {"two colons: split at the last", "mac=02:11:22:33:44:55\nrelay=a:b:9000   \n", "", "", "", "Skarn",
       "02:11:22:33:44:55", "a:b", 9000, nullptr, ""},
      {"the highest port", "mac=02:11:22:33:44:55\nrelay=hub.example:65535\n", "", "", "", "Skarn",
       "02:11:22:33:44:55", "hub.example", 65535, nullptr, ""},
      {"one digit", "mac=02:11:22:33:44:55\nrelay=hub.example:7\n", "", "", "", "Skarn", "02:11:22:33:44:55",
       "hub.example", 7, nullptr, ""},
      {"far too many digits", "mac=02:11:22:33:44:55\nrelay=hub.example:99999999999999999999999\n", "", "", "",
       "Skarn", "02:11:22:33:44:55", "", 27313, nullptr, "refused: no internet server is set"},
      {"a port past 16 bits: no relay", "mac=02:11:22:33:44:55\nrelay=hub.example:65536\n", "", "", "", "Skarn",
       "02:11:22:33:44:55", "", 27313, nullptr,
       "net: net.cfg: relay address \"hub.example:65536\" refused: no internet server is set\n"},
      {"no port after the colon: no relay", "mac=02:11:22:33:44:55\nrelay=hub.example:\n", "", "", "", "Skarn",
       "02:11:22:33:44:55", "", 27313, nullptr, "relay address \"hub.example:\" refused"},
      {"overrides for this run only", "nick=Old\nmac=02:11:22:33:44:55\n", "New", "0A:0B:0C:0D:0E:0F",
       "127.0.0.1:1234", "New", "0A:0B:0C:0D:0E:0F", "127.0.0.1", 1234, nullptr, ""},
      {"a bad MAC override keeps the file's", "mac=2:11:22:33:44:155\n", "", "02:xx", "", "Skarn",
       "02:11:22:33:44:55", "", 27313, nullptr,  // each byte is the low 8 bits: 0x155 -> 55
       "net: MAC \"02:xx\" refused: give six hex bytes like 02:53:4B:00:00:01; the one in net.cfg stays\n"},
      {"a bad relay override keeps the file's", "mac=02:11:22:33:44:55\nrelay=hub.example:9000\n", "", "",
       "other.example:0", "Skarn", "02:11:22:33:44:55", "hub.example", 9000, nullptr,
       "net: relay address \"other.example:0\" refused: give host or host:port with a port from 1 to 65535; "
       "net.cfg's stays\n"},
      {"a port without a host is refused", "mac=02:11:22:33:44:55\n", "", "", ":9000", "Skarn", "02:11:22:33:44:55",
       "", 27313, nullptr, "relay address \":9000\" refused"},
      {"a port that is not digits is refused", "mac=02:11:22:33:44:55\n", "", "", "hub.example:90x0", "Skarn",
       "02:11:22:33:44:55", "", 27313, nullptr, "relay address \"hub.example:90x0\" refused"},
      {"an empty MAC is named too", "mac=\n", "", "", "", "Skarn", "02:53:4B:", "", 27313, "new",
       "net: net.cfg: MAC \"\" refused"},
      {"an overlong line's tail is no line of its own",
       LONG_LINE.c_str(), "", "", "", "Skarn",
       "02:11:22:33:44:55", "", 27313, nullptr, ""},
      {"a line of 511 bytes with its newline is whole", FULL_LINE.c_str(), "", "", "", "Next", "02:11:22:33:44:55",
       "", 27313, nullptr, ""},
      {"comments and other keys ignored, last mac= counts", "# nick=No\nnick=A\nfoo=1\nmac=02:00:00:00:00:01\nmac=bad\n",
       "", "", "", "A", "02:53:4B:", "", 27313, "new", "MAC \"bad\" refused"},
  };
  for (const cfg_case& c : CASES) {
    SCOPED_TRACE(c.name);
    platform::scoped_temp_dir dir;
    const std::string path = dir / "net.cfg";
    if (c.file) write_file(path, c.file);
    ::testing::internal::CaptureStderr();
    net_config_load(dir.path().c_str(), c.nick, c.mac, c.relay);
    const std::string lines = ::testing::internal::GetCapturedStderr();
    if (c.want_line[0]) {
      EXPECT_NE(lines.find(c.want_line), std::string::npos) << lines;
      EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    } else {
      EXPECT_EQ(lines, "");
    }
    EXPECT_STREQ(net_nickname(), c.want_nick);
    EXPECT_EQ(mac_text().rfind(c.want_mac_prefix, 0), 0u) << mac_text();
    EXPECT_STREQ(net_relay_host(), c.want_host);
    EXPECT_EQ(net_relay_port(), c.want_port);
    EXPECT_EQ(net_relay_configured(), c.want_host[0] ? 1 : 0);
    const std::string after = read_file(path);
    if (!c.want_file) {
      EXPECT_EQ(after, c.file);
    } else {
      // A rewrite keeps the file's nickname and relay text, never an override.
      std::string relay;
      if (c.file && std::strstr(c.file, "relay=hub.example:9000")) relay = "relay=hub.example:9000\n";
      const std::string nick = c.file && std::strstr(c.file, "nick=Old") ? "Old" : (c.file && std::strstr(c.file, "nick=A") ? "A" : "Skarn");
      EXPECT_EQ(after, HEAD + "nick=" + nick + "\nmac=" + mac_text() + "\n" + RELAY_NOTE + relay);
    }
  }
}

// net.cfg in place but not a file to read (a folder here; a FIFO or a device would hang a plain
// read): said once, and the settings are made as on a first run.
TEST(NetConfig, AnUnreadableFileIsSaidAndReplaced) {
  platform::scoped_temp_dir dir;
  ASSERT_TRUE(platform::make_directories(dir / "net.cfg"));
  ::testing::internal::CaptureStderr();
  net_config_load(dir.path().c_str(), "", "", "");
  const std::string lines = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(lines.find("net: cannot read " + (dir / "net.cfg") + ": it is a directory; its settings are made anew\n"),
            std::string::npos)
      << lines;
  // Nor can it be replaced: that is said too, with the system's own reason (a folder in the way
  // is EISDIR on POSIX, EACCES on Windows), and the settings made hold for the run.
#ifdef _WIN32
  const int in_the_way = EACCES;
#else
  const int in_the_way = EISDIR;
#endif
  EXPECT_NE(lines.find("net: cannot write " + (dir / "net.cfg") + ": it cannot be replaced: " +
                       std::strerror(in_the_way) + "; the settings hold for this run only\n"),
            std::string::npos)
      << lines;
  EXPECT_STREQ(net_nickname(), "Skarn");
  EXPECT_EQ(mac_text().rfind("02:53:4B:", 0), 0u) << mac_text();
}

#ifndef _WIN32  // POSIX files (FIFOs, links, sparse files, file-size limits): Linux only
// What may stand at net.cfg instead of a settings file: nothing is waited on, written through
// or lost, each case is said in one line, and what is made anew is kept for the next run.
TEST(NetConfig, WhatStandsInTheFilesPlace) {
  struct Case {
    const char* name;
    const char* link_to;  // a link at net.cfg to this ("@" + name: a file beside the root), or null
    bool fifo;
    const char* want_line;
    bool replaced;  // a new net.cfg with a new MAC, which the next run reads back
  };
  const Case CASES[] = {
      {"a FIFO", nullptr, true, ": it is not a regular file; its settings are made anew\n", true},
      {"a link to /dev/full", "/dev/full", false, ": it leads out of the root folder; its settings are made anew\n",
       true},
      {"a link out of the root", "@outside.cfg", false,
       ": it leads out of the root folder; its settings are made anew\n", true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    platform::scoped_temp_dir top;
    const std::string root = top / "root", path = root + "/net.cfg", outside = top / "outside.cfg";
    ASSERT_TRUE(platform::make_directories(root));
    const std::string outside_text = "nick=Outsider\nmac=02:11:22:33:44:55\n";
    write_file(outside, outside_text);
    if (c.fifo) {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    if (c.link_to) {
      const std::string target = c.link_to[0] == '@' ? top / (c.link_to + 1) : std::string(c.link_to);
      ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    }
    ::testing::internal::CaptureStderr();
    net_config_load(root.c_str(), "", "", "");
    const std::string lines = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines, "net: cannot read " + path + c.want_line);
    EXPECT_STREQ(net_nickname(), "Skarn");
    EXPECT_EQ(read_file(outside), outside_text);
    const std::string mac = mac_text();
    ::testing::internal::CaptureStderr();
    net_config_load(root.c_str(), "", "", "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(mac_text(), mac);  // the same device on the next run
    EXPECT_TRUE(platform::is_regular_file(path));
  }
}
#endif  // POSIX files

#ifndef _WIN32  // POSIX files (FIFOs, links, sparse files, file-size limits): Linux only
// A settings file that is there but cannot be read as one (too large here; another user's file
// is the same case) is never replaced, and a write that fails (an injected full disk) keeps the
// old file and says so rather than that it was written.
TEST(NetConfig, AFileThatCannotBeReadOrWrittenIsKept) {
  platform::scoped_temp_dir dir;
  const std::string path = dir / "net.cfg";
  const std::string huge = "nick=Old\nmac=02:11:22:33:44:55\n" + std::string(70000, '#');
  write_file(path, huge);
  ::testing::internal::CaptureStderr();
  net_config_load(dir.path().c_str(), "", "", "");
  std::string lines = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines, "net: cannot read " + path +
                       ": it is larger than 65536 bytes; it stays as it is and the settings hold for this run only\n");
  EXPECT_EQ(read_file(path), huge);

  // The new file would be over 450 bytes (a long nick and relay), the lines said far fewer: only
  // the file's write fails.
  const std::string nick(120, 'N'), relay = std::string(235, 'h') + ".example:9000";
  const std::string old = "nick=" + nick + "\nmac=zz\nrelay=" + relay + "\n";
  write_file(path, old);
  {
    platform::scoped_write_failure full(350);
    ASSERT_TRUE(full.active());
    ::testing::internal::CaptureStderr();
    net_config_load(dir.path().c_str(), "", "", "");
    lines = ::testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(lines, "net: cannot write " + path + ": a write failed: " + std::strerror(EFBIG) +
                       "; the settings hold for this run only\n"
                       "net: net.cfg: MAC \"zz\" refused: a new one is made\n");
  EXPECT_EQ(read_file(path), old);
  EXPECT_EQ(net_nickname(), nick);
  EXPECT_EQ(platform::list_directory(dir.path()), (std::vector<std::string>{"net.cfg"}));
}

// net.cfg a link swapped between a file of the root and one outside it while the settings are
// read and written again and again: no read takes the outside file's settings and no write
// changes it.
TEST(NetConfig, ALinkSwappedWhileTheSettingsAreReadNeverLeadsOutside) {
  platform::scoped_temp_dir top;
  const std::string root = top / "root", inside = root + "/inside.cfg", outside = top / "outside.cfg";
  write_file(inside, "nick=Inside\nmac=02:11:22:33:44:55\n");
  const std::string outside_text = "nick=Outsider\nmac=02:11:22:33:44:66\n";
  write_file(outside, outside_text);
  int loads = 0, outside_loads = 0;
  ::testing::internal::CaptureStderr();
  {
    platform::link_swapper swapper(root + "/net.cfg", inside, outside, 40000);
    for (; (loads < 50 || !swapper.done()) && loads < 20000; ++loads) {
      net_config_load(root.c_str(), "", "", "");
      outside_loads += std::strcmp(net_nickname(), "Outsider") == 0;
      if (loads % 16 == 0) net_config_write();
    }
  }
  ::testing::internal::GetCapturedStderr();
  std::printf("%d loads and writes: %d read the outside file\n", loads, outside_loads);
  EXPECT_GT(loads, 10);
  EXPECT_EQ(outside_loads, 0);
  EXPECT_EQ(read_file(outside), outside_text);
}
#endif  // POSIX files

TEST(NetConfig, MacParsing) {
  u8 m[6] = {1, 1, 1, 1, 1, 1};
  EXPECT_EQ(net_parse_mac("ab:cd:ef:01:02:03", m), 0);
  EXPECT_EQ(m[0], 0xAB);
  EXPECT_EQ(m[5], 0x03);
  EXPECT_EQ(net_parse_mac("ab:cd:ef:01:02", m), -1);
  EXPECT_EQ(m[0], 0xAB);  // unchanged
  EXPECT_EQ(net_parse_mac(nullptr, m), -1);
}

TEST(Rooms, JoinCodesAndPasscodes) {
  struct code_case {
    const char* text;
    const char* want;  // null: refused
  };
  const code_case CASES[] = {
      {"sk4k7q", "SK-4K7Q"}, {"SK-4K7Q", "SK-4K7Q"}, {"4k7q", "SK-4K7Q"}, {" s k - 4 k 7 q ", "SK-4K7Q"},
      {"SKAB", "SK-SKAB"},   {"SK4K7QX", nullptr},   {"SK4K7", nullptr},   {"", nullptr},
      {"4K7", nullptr},      {"ab-cd-ef", nullptr},
  };
  for (const code_case& c : CASES) {
    SCOPED_TRACE(c.text);
    char full[8];
    std::memset(full, 'x', sizeof full);  // the code's terminator is written too
    const int r = room_code_normalise(c.text, full);
    if (c.want) {
      EXPECT_EQ(r, 0);
      EXPECT_STREQ(full, c.want);
    } else {
      EXPECT_EQ(r, -1);
    }
  }
  EXPECT_EQ(room_code_normalise(nullptr, nullptr), -1);
  for (const char* ok : {"", "0000", "5806"}) EXPECT_EQ(passcode_valid(ok), 0) << ok;
  EXPECT_EQ(passcode_valid(nullptr), 0);
  for (const char* bad : {"123", "12345", "12a4", " 123"}) EXPECT_EQ(passcode_valid(bad), -1) << bad;
  for (int code = -1; code <= 7; ++code) EXPECT_NE(room_result_text(code)[0], 0);
  EXPECT_STREQ(room_result_text(5), "wrong passcode");
  EXPECT_STREQ(room_result_text(-1), "could not reach the server");
  EXPECT_STREQ(room_result_text(7), "could not reach the server");
  EXPECT_STREQ(room_open_result_text(5), "wrong passcode");
  EXPECT_STREQ(room_open_result_text(7), "could not reach the server");
}

class RoomsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_udp_broadcast_address(platform::IPV4_LOOPBACK);
    // A free UDP port for this device's hub's discovery, the one the asking side uses too.
    const platform::socket_handle u = platform::udp_open(0, platform::IPV4_LOOPBACK);
    const u16 port = platform::sock_local_port(u);
    platform::sock_close(u);
    lan_set_discovery_port(port);
    hub_settings s;
    s.bind_address = platform::IPV4_LOOPBACK;
    s.discovery_bind_address = platform::IPV4_LOOPBACK;
    s.discovery_port = port;
    s.poll_wait_ms = 5;
    net_set_local_hub(0, s);
    net_config_load(dir_.path().c_str(), "Host", "02:00:00:00:00:01", "");
  }
  void TearDown() override {
    net_leave_room();
    lan_set_discovery_port(LAN_DISCOVERY_PORT);
  }
  platform::scoped_temp_dir dir_;
};

TEST_F(RoomsTest, CreateJoinLeaveAndStatus) {
  char status[128], msg[256] = {};
  net_status_line(status, sizeof status);
  EXPECT_STREQ(status, "Offline");
  ASSERT_EQ(net_create_room("", 0, msg, sizeof msg), 0) << msg;
  char code[8];
  net_room_code(code);
  ASSERT_EQ(std::strncmp(code, "SK-", 3), 0);
  net_status_line(status, sizeof status);
  EXPECT_EQ(std::string(status), "Room " + std::string(code) + " (LAN, hosting), 1 player");
  // Another device finds the room on this network and joins.
  char address[64];
  u16 port = 0;
  ASSERT_EQ(lan_find_room(code, address, sizeof address, &port, 1500), 0);
  hub_test_client other;
  ASSERT_TRUE(other.connect(port));
  const u8 mac[6] = {0x02, 0, 0, 0, 0, 0x22};
  ASSERT_EQ(hello(other, false, code, mac, "Other"), 0);
  for (int i = 0; i < 500; ++i) {
    link_member m[16];
    if (link_members(m, 16) == 1) break;
    platform::sleep_ms(10);
  }
  net_status_line(status, sizeof status);
  EXPECT_EQ(std::string(status).rfind("Room " + std::string(code) + " (LAN, hosting), 2 players", 0), 0u) << status;
  net_leave_room();
  net_status_line(status, sizeof status);
  EXPECT_STREQ(status, "Offline");
  EXPECT_EQ(link_connected(), 0);
}

// The internet hub: a public hub on loopback that opens rooms for hellos that ask.
TEST_F(RoomsTest, CreateAndJoinAtTheInternetHub) {
  hub_settings s;
  s.bind_address = platform::IPV4_LOOPBACK;
  s.poll_wait_ms = 5;
  hub* internet = hub_create(0, 0, 1, s);
  ASSERT_NE(internet, nullptr);
  char far_code[8] = {}, locked_code[8] = {};
  ASSERT_EQ(hub_create_room(internet, far_code, "", "Far"), 0);
  ASSERT_EQ(hub_create_room(internet, locked_code, "1234", "Locked"), 0);
  ASSERT_EQ(hub_start(internet), 0);
  net_config_load(dir_.path().c_str(), "Host", "02:00:00:00:00:01",
                  ("127.0.0.1:" + std::to_string(hub_port(internet))).c_str());
  char msg[256] = {}, status[129], code[8];
  // Created there: not hosted here.
  ASSERT_EQ(net_create_room("", 1, msg, sizeof msg), 0) << msg;
  net_room_code(code);
  net_status_line(status, sizeof status);
  EXPECT_EQ(std::string(status).rfind("Room " + std::string(code) + " (internet), 1 player", 0), 0u) << status;
  // Joined there after the search on this network finds nothing; a hub's refusal is told.
  ASSERT_EQ(net_join_room(far_code + 3, nullptr, msg, sizeof msg), 0) << msg;
  net_room_code(code);
  EXPECT_STREQ(code, far_code);
  net_status_line(status, sizeof status);
  EXPECT_EQ(std::string(status).rfind("Room " + std::string(far_code) + " (internet), 1 player", 0), 0u) << status;
  EXPECT_EQ(net_join_room(locked_code, "", msg, sizeof msg), -1);
  EXPECT_EQ(std::string(msg), std::string(locked_code) + ": wrong passcode.");
  EXPECT_EQ(link_connected(), 0);
  net_leave_room();
  hub_destroy(internet);
}

// What a refusal of the internet hub tells the player: an opening in the words of an opening
// (results 1 and 2 mean other things for a join), and a hub with no place for one more
// connection says so to an opening and a join alike.
TEST_F(RoomsTest, RefusalsOfTheInternetHubTellWhy) {
  struct Case {
    const char* name;
    int max_connections, max_rooms, rooms_per_address;
    bool holder_opens;  // the connection already there opens a room (else joins the hub's own)
    bool create;
    const char* message;  // %s: the hub's own room's code
  };
  const Case CASES[] = {
      {"no room free", 0, 1, 0, false, true, "The internet server: no room is free."},
      {"the address's rooms", 0, 0, 1, true, true,
       "The internet server: this address holds as many rooms as it may open."},
      {"no place: an opening", 1, 0, 0, false, true, "The internet server: it is full."},
      {"no place: a join", 1, 0, 0, false, false, "%s: the server is full."},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    hub_settings s;
    s.bind_address = platform::IPV4_LOOPBACK;
    s.poll_wait_ms = 5;
    s.max_connections = c.max_connections;
    s.max_rooms = c.max_rooms;
    s.max_rooms_per_address = c.rooms_per_address;
    hub* internet = hub_create(0, 0, 1, s);
    ASSERT_NE(internet, nullptr);
    char own[8] = {};
    ASSERT_EQ(hub_create_room(internet, own, "", "Far"), 0);
    ASSERT_EQ(hub_start(internet), 0);
    {
      hub_test_client holder;
      ASSERT_TRUE(holder.connect(hub_port(internet)));
      const u8 mac[6] = {0x02, 0, 0, 0, 0, 0x33};
      ASSERT_EQ(hello(holder, c.holder_opens, c.holder_opens ? "" : own, mac, "Holder"), 0);
      net_config_load(dir_.path().c_str(), "Host", "02:00:00:00:00:01",
                      ("127.0.0.1:" + std::to_string(hub_port(internet))).c_str());
      char msg[256] = {}, want[256];
      std::snprintf(want, sizeof want, c.message, own);
      EXPECT_EQ(c.create ? net_create_room("", 1, msg, sizeof msg) : net_join_room(own, "", msg, sizeof msg), -1);
      EXPECT_STREQ(msg, want);
      EXPECT_EQ(link_connected(), 0);
    }
    hub_destroy(internet);
  }
}

TEST_F(RoomsTest, ABusyHubPortFallsBackToOneTheSystemChooses) {
  u16 busy = 0;
  const platform::socket_handle taken = platform::tcp_listen(&busy, platform::IPV4_LOOPBACK);
  ASSERT_NE(taken, platform::INVALID_SOCKET_HANDLE);
  hub_settings s;
  s.bind_address = platform::IPV4_LOOPBACK;
  s.discovery_port = 0;
  s.discovery_bind_address = platform::IPV4_LOOPBACK;
  s.poll_wait_ms = 5;
  net_set_local_hub(busy, s);
  char msg[256] = {};
  EXPECT_EQ(net_create_room("", 0, msg, sizeof msg), 0) << msg;
  EXPECT_EQ(link_connected(), 1);
  net_leave_room();
  platform::sock_close(taken);
}

TEST_F(RoomsTest, CreateAndJoinFailuresLeaveTheDeviceOffline) {
  char msg[256] = {};
  ASSERT_EQ(net_create_room("5806", 0, msg, sizeof msg), 0) << msg;
  char code[8];
  net_room_code(code);
  EXPECT_EQ(net_create_room("12a4", 0, msg, sizeof msg), -1);
  EXPECT_STREQ(msg, "A passcode is 4 digits, or empty.");
  EXPECT_EQ(link_connected(), 0);
  EXPECT_EQ(net_join_room("SK4K7QX", "", msg, sizeof msg), -1);
  EXPECT_STREQ(msg, "A room code looks like SK-4K7Q.");
  EXPECT_EQ(net_join_room("zzzz", nullptr, msg, sizeof msg), -1);  // nobody answers in 1.5 s
  EXPECT_STREQ(msg, "No room SK-ZZZZ on this network.");
  // This device's hub starts but listens where the link does not reach (127.0.0.2, still
  // loopback): the create fails and stops that hub again.
  hub_settings elsewhere;
  elsewhere.bind_address = 0x7F000002u;
  elsewhere.discovery_port = 0;
  elsewhere.discovery_bind_address = platform::IPV4_LOOPBACK;
  elsewhere.poll_wait_ms = 5;
  net_set_local_hub(0, elsewhere);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(net_create_room("", 0, msg, sizeof msg), -1);
  const std::string log = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  // The socket's own reason, on screen and in the log.
  const std::string refused = msg;
  const std::string head = "The server on this device did not answer: could not connect to 127.0.0.1:";
  EXPECT_EQ(refused.rfind(head, 0), 0u) << refused;
  ASSERT_GT(refused.size(), head.size());
  EXPECT_EQ(refused.substr(refused.find(": ", head.size())), ": connection refused.") << refused;
  const std::string reason = refused.substr(refused.find("could not"), refused.size() - 1 - refused.find("could not"));
  EXPECT_NE(log.find("net: the server on this device: " + reason + "\n"), std::string::npos) << log;
  char status[129];
  net_status_line(status, sizeof status);
  EXPECT_STREQ(status, "Offline");
  EXPECT_EQ(link_connected(), 0);
}

// A server that cannot listen where it is told (an address this machine does not have) says so
// with the socket's reason and the address and port it tried first.
TEST_F(RoomsTest, AServerThatCannotListenSaysWhy) {
  hub_settings nowhere;
  nowhere.bind_address = 0xC0000201u;  // 192.0.2.1, a documentation address no machine here has
  nowhere.discovery_port = 0;
  nowhere.discovery_bind_address = platform::IPV4_LOOPBACK;
  nowhere.poll_wait_ms = 5;
  net_set_local_hub(40001, nowhere);
  char msg[256] = {};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(net_create_room("", 0, msg, sizeof msg), -1);
  const std::string log = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_STREQ(msg, "Could not start a server on this device: could not listen on 192.0.2.1:40001: address not available.");
  EXPECT_NE(log.find("net: the server on this device: could not listen on 192.0.2.1:40001: address not available\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(link_connected(), 0);
}

TEST_F(RoomsTest, JoinByCodeOnThisNetwork) {
  // A room hosted by "another device": a hub of its own on loopback.
  hub_settings s;
  s.bind_address = platform::IPV4_LOOPBACK;
  s.discovery_bind_address = platform::IPV4_LOOPBACK;
  s.discovery_port = lan_discovery_port();
  s.poll_wait_ms = 5;
  hub* h = hub_create(0, 1, 0, s);
  ASSERT_NE(h, nullptr);
  char code[8];
  ASSERT_EQ(hub_create_room(h, code, "4321", "Far"), 0);
  ASSERT_EQ(hub_start(h), 0);
  char msg[256] = {};
  std::string lower = code + 3;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_EQ(net_join_room(lower.c_str(), "1111", msg, sizeof msg), -1);
  EXPECT_EQ(std::string(msg), std::string(code) + ": wrong passcode.");
  ASSERT_EQ(net_join_room(("sk" + lower).c_str(), "4321", msg, sizeof msg), 0) << msg;
  char status[128];
  net_status_line(status, sizeof status);
  EXPECT_EQ(std::string(status).rfind("Room " + std::string(code) + " (LAN), 1 player", 0), 0u) << status;
  net_leave_room();
  hub_destroy(h);
}

// A hub that answers the hello and then says nothing more: the join still returns, once its
// wait for the welcome's end has run out.
TEST_F(RoomsTest, AJoinToAHubThatNeverEndsItsWelcomeStillReturns) {
  u16 port = 0;
  platform::socket_handle listener = platform::tcp_listen(&port, platform::IPV4_LOOPBACK);
  ASSERT_NE(listener, platform::INVALID_SOCKET_HANDLE);
  platform::socket_handle conn = platform::INVALID_SOCKET_HANDLE;
  std::thread silent([&] {
    unsigned char ready = 0;
    if (platform::sock_wait_readable(&listener, 1, &ready, 10000) <= 0) return;
    conn = platform::tcp_accept(listener, nullptr, 0);
    u8 hello[512];
    if (platform::sock_wait_readable(&conn, 1, &ready, 5000) <= 0 || platform::sock_recv(conn, hello, sizeof hello) <= 0)
      return;
    u8 reply[12] = {};
    std::memcpy(reply + 4, "SK-TEST", 8);
    std::vector<u8> out;
    relay_frame_append(out, RELAY_HELLO_REPLY, reply, sizeof reply);
    platform::sock_send_all(conn, out.data(), out.size());
  });
  net_config_load(dir_.path().c_str(), "Host", "02:00:00:00:00:01", ("127.0.0.1:" + std::to_string(port)).c_str());
  std::atomic<int> result{-100};
  std::atomic<bool> done{false};
  std::thread join([&] {
    char msg[256] = {};
    result = net_join_room("SK-TEST", "", msg, sizeof msg);
    done = true;
  });
  // Not on this network (the search's time), then the hub's answer and the bounded wait.
  const u64 start = platform::tick_ms();
  while (!done && platform::tick_ms() - start < ROOM_LAN_FIND_MS + ROOM_WELCOME_MS + 5000) platform::sleep_ms(10);
  silent.join();
  if (!done) {
    join.detach();  // a join that never returns: the run ends with the failure
    FAIL() << "the join did not return";
  }
  join.join();
  EXPECT_EQ(result.load(), 0);
  EXPECT_EQ(link_connected(), 1);
  net_leave_room();
  platform::sock_close(conn);
  platform::sock_close(listener);
}

// A join's status line counts the members already in the room: the hub sends them after its
// answer to the hello, and the join returns only once its welcome has ended.
TEST_F(RoomsTest, AJoinsStatusLineCountsTheMembersAlreadyThere) {
  hub_settings s;
  s.bind_address = platform::IPV4_LOOPBACK;
  s.discovery_bind_address = platform::IPV4_LOOPBACK;
  s.discovery_port = lan_discovery_port();
  s.poll_wait_ms = 5;
  hub* h = hub_create(0, 1, 0, s);
  ASSERT_NE(h, nullptr);
  char code[8];
  ASSERT_EQ(hub_create_room(h, code, "", "Far"), 0);
  ASSERT_EQ(hub_start(h), 0);
  hub_test_client there[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(there[i].connect(hub_port(h)));
    const u8 mac[6] = {0x02, 0, 0, 0, 0, static_cast<u8>(0x31 + i)};
    ASSERT_EQ(hello(there[i], false, code, mac, i == 0 ? "First" : "Second"), 0);
  }
  char msg[256] = {};
  ASSERT_EQ(net_join_room(code, "", msg, sizeof msg), 0) << msg;
  char status[128];
  net_status_line(status, sizeof status);
  EXPECT_EQ(std::string(status).rfind("Room " + std::string(code) + " (LAN), 3 players", 0), 0u) << status;
  net_leave_room();
  hub_destroy(h);
}

}  // namespace
