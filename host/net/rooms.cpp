// Rooms and net.cfg; see rooms.h.
#include "host/net/rooms.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/core/diag.h"
#include "host/core/text_lines.h"
#include "host/net/frame_rate.h"
#include "host/net/lan_discovery.h"
#include "host/net/relay_link.h"
#include "host/platform/file.h"
#include "host/platform/socket.h"
#include "host/platform/sync.h"

namespace {

constexpr std::size_t CFG_LINE_MAX = 511;
// net.cfg holds three short lines.
constexpr std::uint64_t CFG_FILE_MAX_BYTES = 64 << 10;
constexpr std::size_t CFG_PATH_MAX = 699;

struct net_settings {
  char nickname[NICKNAME_BYTES] = "Skarn";
  u8 mac[MAC_BYTES] = {};
  char relay_host[256] = {};
  u16 relay_port = NET_DEFAULT_RELAY_PORT;
  char relay_text[256] = {};
  std::string cfg_path;
  std::string root;  // net.cfg is read and written beneath it
};
net_settings s_net;

// Create, join and leave run one at a time; a leave during a create waits for it to end.
platform::mutex s_room_lock;
std::atomic<hub*> s_local_hub{nullptr};
std::atomic<int> s_internet{0};
u16 s_hub_port = HUB_DEFAULT_PORT;
hub_settings s_hub_settings;

// Copies at most size - 1 bytes of `src` and terminates.
void copy_text(char* dst, std::size_t size, const char* src) {
  std::size_t n = std::strlen(src);
  if (n > size - 1) n = size - 1;
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

void message(char* out, std::size_t capacity, const char* fmt, const char* a = "", const char* b = "") {
  if (out && capacity) std::snprintf(out, capacity, fmt, a, b);
}

// "could not <what> 127.0.0.1:27313: network unreachable" from the socket call this thread just
// made, "" when that call did not fail (the failure came later, past the socket).
std::string socket_failure(const char* what, u32 address, u16 port) {
  const char* why = platform::sock_last_failure();
  if (!*why) return std::string();
  char at[16];
  platform::ipv4_text(address, at, sizeof at);
  return std::string("could not ") + what + " " + at + ":" + std::to_string(port) + ": " + why;
}

// The local server's failure: the message with the socket's reason when there is one
// ("The server on this device did not answer: could not connect to ..."), which the log keeps too.
void local_server_failed(char* msg, std::size_t capacity, const char* what, const std::string& reason) {
  if (reason.empty()) {
    message(msg, capacity, "%s.", what);
    return;
  }
  diag_print("net", diag_level::warning, "net: the server on this device: %s\n", reason.c_str());
  message(msg, capacity, "%s: %s.", what, reason.c_str());
}

// Takes "host" or "host:port", split at the last colon; an empty text means no relay. A text
// with no host, or a port that is not 1 to 65535 in digits, is refused and changes nothing:
// connecting to a port wrapped into 16 bits or to port 0 would only fail later, and quietly.
bool set_relay(const char* text) {
  char host[sizeof s_net.relay_host];
  copy_text(host, sizeof host, text);
  u16 port = NET_DEFAULT_RELAY_PORT;
  if (char* colon = std::strrchr(host, ':')) {
    const char* digits = colon + 1;
    const std::size_t n = std::strlen(digits);
    if (n == 0 || std::strspn(digits, "0123456789") != n) return false;
    const unsigned long value = std::strtoul(digits, nullptr, 10);
    if (value == 0 || value > 0xFFFF) return false;
    port = static_cast<u16>(value);
    *colon = 0;
    if (!host[0]) return false;
  }
  std::memcpy(s_net.relay_host, host, sizeof host);
  s_net.relay_port = port;
  return true;
}

void refuse(const char* what, const char* text, const char* outcome) {
  diag_print("net", diag_level::warning, "net: %s \"%s\" refused: %s\n", what, text, outcome);
}

void rtrim(char* s) {
  std::size_t n = std::strlen(s);
  while (n > 0 && std::isspace(static_cast<unsigned char>(s[n - 1]))) s[--n] = 0;
}

void go_offline() {
  link_disconnect();
  net_stop_local_hub();
  s_internet.store(0);
}

}  // namespace

int net_parse_mac(const char* text, u8* out) {
  unsigned v[6];
  if (!text || std::sscanf(text, "%x:%x:%x:%x:%x:%x", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6) return -1;
  for (int i = 0; i < 6; ++i) out[i] = static_cast<u8>(v[i]);
  return 0;
}

bool net_config_write() {
  const u8* m = s_net.mac;
  char mac[18];
  std::snprintf(mac, sizeof mac, "%02X:%02X:%02X:%02X:%02X:%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
  std::string text = "# SKQL-Android multiplayer settings\n";
  text += std::string("nick=") + s_net.nickname + "\n";
  text += std::string("mac=") + mac + "\n";
  text += "# relay=host:port of a public skql_hub, for rooms over the internet\n";
  if (s_net.relay_text[0]) text += std::string("relay=") + s_net.relay_text + "\n";
  // A new file renamed over the old one: a failed write keeps the old file whole, and whatever
  // stands at the path (a FIFO, a link out of the root) is replaced, never opened.
  std::string why;
  if (!platform::write_file_beneath(s_net.root, "net.cfg", text.data(), text.size(), false, &why)) {
    diag_print("net", diag_level::warning, "net: cannot write %s: %s; the settings hold for this run only\n",
               platform::printable_path(s_net.cfg_path).c_str(), why.c_str());
    return false;
  }
  return true;
}

void net_config_load(const char* root, const char* nick, const char* mac, const char* relay) {
  s_net = net_settings{};
  const std::string root_text = root ? root : ".";
  s_net.cfg_path = root_text + "/net.cfg";
  if (s_net.cfg_path.size() > CFG_PATH_MAX) s_net.cfg_path.resize(CFG_PATH_MAX);
  bool mac_valid = false;
  bool mac_line = false;  // a mac= line was read: its value, when it does not parse, is named
  std::string bad_mac;
  // Only a regular file of a sane size inside the root is read: a FIFO or a device in its place
  // would otherwise hang the start, and a link out of the root is no setting of this root. A
  // missing file is the first run's normal case; any other failure is said. A regular file that
  // cannot be read (another user's, or too large) is never replaced: its settings are not lost.
  std::string why;
  std::optional<std::vector<std::uint8_t>> text;
  // Read beneath the root: a link swapped in after the look-up cannot lead the read out.
  s_net.root = root_text;
  const bool outside = platform::resolve_in_folder(root_text, "net.cfg").status == platform::tree_status::outside;
  if (outside) {
    why = "it leads out of the root folder";
  } else {
    text = platform::read_file_beneath(root_text, "net.cfg", CFG_FILE_MAX_BYTES, &why);
  }
  bool keep_file = false;
  if (!text && platform::file_exists(s_net.cfg_path)) {
    keep_file = !outside && platform::is_regular_file(s_net.cfg_path);
    diag_print("net", diag_level::warning, "net: cannot read %s: %s; %s\n",
               platform::printable_path(s_net.cfg_path).c_str(), why.c_str(),
               keep_file ? "it stays as it is and the settings hold for this run only" : "its settings are made anew");
  }
  if (text) {
    char buffer[CFG_LINE_MAX + 1];
    core::for_each_line(*text, buffer, [&](char* line) {
      rtrim(line);
      if (std::strncmp(line, "nick=", 5) == 0) {
        copy_text(s_net.nickname, sizeof s_net.nickname, line + 5);
      } else if (std::strncmp(line, "mac=", 4) == 0) {
        mac_valid = net_parse_mac(line + 4, s_net.mac) == 0;
        mac_line = true;
        bad_mac = line + 4;
      } else if (std::strncmp(line, "relay=", 6) == 0) {
        copy_text(s_net.relay_text, sizeof s_net.relay_text, line + 6);
      }
    });
  }
  if (!mac_valid) {
    s_net.mac[0] = 0x02;
    s_net.mac[1] = 0x53;
    s_net.mac[2] = 0x4B;
    platform::random_bytes(s_net.mac + 3, 3);
    const bool written = !keep_file && net_config_write();
    if (mac_line) refuse("net.cfg: MAC", bad_mac.c_str(), written ? "a new one is made and written" : "a new one is made");
  }
  fps_effective();
  const char* file_relay = s_net.relay_text[0] ? s_net.relay_text : NET_DEFAULT_RELAY;
  if (!set_relay(file_relay)) refuse("net.cfg: relay address", file_relay, "no internet server is set");
  if (nick && *nick) copy_text(s_net.nickname, sizeof s_net.nickname, nick);
  if (mac && *mac && net_parse_mac(mac, s_net.mac) != 0)
    refuse("MAC", mac, "give six hex bytes like 02:53:4B:00:00:01; the one in net.cfg stays");
  if (relay && *relay && !set_relay(relay))
    refuse("relay address", relay, "give host or host:port with a port from 1 to 65535; net.cfg's stays");
}

int passcode_valid(const char* text) {
  if (!text || !*text) return 0;
  if (std::strlen(text) != 4) return -1;
  for (int i = 0; i < 4; ++i)
    if (text[i] < '0' || text[i] > '9') return -1;
  return 0;
}

int net_relay_configured() { return s_net.relay_host[0] ? 1 : 0; }
const char* net_relay_host() { return s_net.relay_host; }
u16 net_relay_port() { return s_net.relay_port; }
void net_room_code(char* out) { link_room_code(out); }
void net_local_mac(u8* out) { std::memcpy(out, s_net.mac, MAC_BYTES); }
const char* net_nickname() { return s_net.nickname; }

const char* room_result_text(int code) {
  switch (code) {
    case 1:
      return "no room with that code";
    case 2:
      return "the room is full (16 players)";
    case 3:
      return "the server runs a different version";
    case 4:
      return "this device is already in that room";
    case 5:
      return "wrong passcode";
    case HUB_RESULT_FULL:
      return "the server is full";
    default:
      return "could not reach the server";
  }
}

const char* room_open_result_text(int code) {
  switch (code) {
    case 1:
      return "no room is free";
    case 2:
      return "this address holds as many rooms as it may open";
    case HUB_RESULT_FULL:
      return "it is full";
    default:
      return room_result_text(code);
  }
}

void net_set_local_hub(u16 port, const hub_settings& settings) {
  s_hub_port = port;
  s_hub_settings = settings;
}

void net_stop_local_hub() {
  if (hub* h = s_local_hub.exchange(nullptr)) {
    hub_stop(h);
    hub_destroy(h);
  }
}

int room_code_normalise(const char* text, char* full) {
  char taken[16];
  int n = 0;
  for (const char* p = text ? text : ""; *p && n < 15; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) taken[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  const char* rest = taken;
  if (n == 6 && taken[0] == 'S' && taken[1] == 'K') {
    rest += 2;
    n -= 2;
  }
  if (n != 4) return -1;
  std::memcpy(full, "SK-", 3);
  std::memcpy(full + 3, rest, 4);
  full[7] = 0;
  return 0;
}

int net_create_room(const char* passcode, int internet, char* msg, std::size_t capacity) {
  std::lock_guard<platform::mutex> g(s_room_lock);
  go_offline();
  if (passcode_valid(passcode) != 0) {
    message(msg, capacity, "A passcode is 4 digits, or empty.");
    return -1;
  }
  if (internet && s_net.relay_host[0]) {
    const int r = link_connect(s_net.relay_host, s_net.relay_port, 1, nullptr, s_net.mac, s_net.nickname, passcode);
    if (r == 0) {
      s_internet.store(1);
      return 0;
    }
    message(msg, capacity, "The internet server: %s.", room_open_result_text(r));
    return -1;
  }
  hub* h = hub_create(s_hub_port, 1, 0, s_hub_settings);
  // The first attempt's reason is the one to give: the fallback to any port fails the same way.
  const std::string listen_failure = h ? std::string() : socket_failure("listen on", s_hub_settings.bind_address, s_hub_port);
  if (!h && s_hub_port != 0) h = hub_create(0, 1, 0, s_hub_settings);
  if (!h) {
    local_server_failed(msg, capacity, "Could not start a server on this device", listen_failure);
    return -1;
  }
  char code[ROOM_CODE_BYTES] = {};
  if (hub_create_room(h, code, passcode, s_net.nickname) != 0 || hub_start(h) != 0) {
    hub_destroy(h);
    message(msg, capacity, "Could not start a server on this device.");
    return -1;
  }
  s_local_hub.store(h);
  const u16 port = hub_port(h);
  if (link_connect("127.0.0.1", port, 0, code, s_net.mac, s_net.nickname, passcode) == 0) return 0;
  const std::string connect_failure = socket_failure("connect to", platform::IPV4_LOOPBACK, port);
  net_stop_local_hub();
  local_server_failed(msg, capacity, "The server on this device did not answer", connect_failure);
  return -1;
}

// The hub answers a hello first and then sends the room's members and, last, the room's frame
// rate. A join waits for that rate (bounded), so that what it is asked next, such as the status
// line's player count, already holds the members that were in the room.
namespace {
void wait_for_welcome() {
  for (int waited = 0; waited < ROOM_WELCOME_MS && link_connected() && link_room_fps() == 0; waited += 5)
    platform::sleep_ms(5);
}
}  // namespace

int net_join_room(const char* text, const char* passcode, char* msg, std::size_t capacity) {
  std::lock_guard<platform::mutex> g(s_room_lock);
  go_offline();
  if (!passcode) passcode = "";
  char full[ROOM_CODE_BYTES];
  if (room_code_normalise(text, full) != 0) {
    message(msg, capacity, "A room code looks like SK-4K7Q.");
    return -1;
  }
  char host[64] = {};
  u16 port = 0;
  if (lan_find_room(full, host, sizeof host, &port, ROOM_LAN_FIND_MS) == 0) {
    const int r = link_connect(host, port, 0, full, s_net.mac, s_net.nickname, passcode);
    if (r == 0) {
      wait_for_welcome();
      return 0;
    }
    if (r != -1) {
      message(msg, capacity, "%s: %s.", full, room_result_text(r));
      return -1;
    }
  }
  if (!s_net.relay_host[0]) {
    message(msg, capacity, "No room %s on this network.", full);
    return -1;
  }
  const int r = link_connect(s_net.relay_host, s_net.relay_port, 0, full, s_net.mac, s_net.nickname, passcode);
  if (r == 0) {
    s_internet.store(1);
    wait_for_welcome();
    return 0;
  }
  message(msg, capacity, "%s: %s.", full, room_result_text(r));
  return -1;
}

void net_leave_room() {
  std::lock_guard<platform::mutex> g(s_room_lock);
  go_offline();
}

int room_list_fetch(room_list_item* items, int capacity) {
  static thread_local room_list_entry list[ROOM_FETCH_MAX];
  int n = lan_room_list(list, ROOM_FETCH_MAX, ROOM_LAN_LIST_MS);
  if (s_net.relay_host[0]) {
    const int a = link_room_list(s_net.relay_host, s_net.relay_port, list + n, ROOM_FETCH_MAX - n, ROOM_INTERNET_LIST_MS);
    if (a > 0) n += a;
  }
  int taken = 0;
  for (int i = 0; i < n && taken < capacity; ++i) {
    bool seen = false;
    for (int j = 0; j < taken && !seen; ++j) seen = std::strcmp(items[j].code, list[i].code) == 0;
    if (seen) continue;
    room_list_item& it = items[taken++];
    it = {};
    std::memcpy(it.code, list[i].code, sizeof it.code);
    std::snprintf(it.name, sizeof it.name, "%s", list[i].name);
    it.members = static_cast<u32>(list[i].members);
    it.passcode = static_cast<u32>(list[i].has_passcode);
    it.internet = static_cast<u32>(list[i].source);
    it.frame_rate = static_cast<u32>(list[i].rate);
    it.ping_ms = list[i].ping_ms;
  }
  return taken;
}

void net_status_line(char* out, std::size_t capacity) {
  if (!out || !capacity) return;
  char code[ROOM_CODE_BYTES];
  net_room_code(code);
  if (!code[0]) {
    std::snprintf(out, capacity, "Offline");
    return;
  }
  link_member m[LINK_MAX_MEMBERS];
  const int count = link_members(m, LINK_MAX_MEMBERS) + 1;
  const int ping = link_ping_ms();
  char ping_text[32] = "";
  if (ping >= 0) std::snprintf(ping_text, sizeof ping_text, ", ping %d ms", ping);
  std::snprintf(out, capacity, "Room %s (%s%s), %d player%s%s", code, s_internet.load() ? "internet" : "LAN",
                s_local_hub.load() ? ", hosting" : "", count, count == 1 ? "" : "s", ping_text);
}
