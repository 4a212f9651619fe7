// Relay link: connection and hello, the receive thread with its frame dispatch and keep-alive,
// the member list, chat and event rings, rates and counters. Thread rule in relay_link.h.
#include "host/net/relay_link.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "host/core/diag.h"
#include "host/net/relay_link_internal.h"
#include "host/platform/time.h"

namespace {

constexpr std::size_t HELLO_REPLY_FRAME = RELAY_FRAME_HEADER + HELLO_REPLY_BYTES;  // 17

std::atomic<u64 (*)()> s_clock{nullptr};
std::atomic<void (*)(const char*)> s_log{nullptr};
// Constant-initialised, so the ad hoc half may set it from its own start-up.
std::atomic<const link_adhoc_hooks*> s_adhoc{nullptr};
std::atomic<void (*)()> s_event_hook{nullptr};
thread_local bool s_on_receive_thread = false;

void tell_event() {
  if (void (*hook)() = s_event_hook.load()) hook();
}

void log_line(const char* line) {
  if (auto sink = s_log.load()) {
    sink(line);
  } else {
    diag_print("net", diag_level::warning, "%s\n", line);
  }
}

void chat_push(link_state& s, const u8* nickname, std::size_t nick_len, const u8* text, std::size_t text_len,
               int kind) {
  if (s.chat_count == LINK_CHAT_LINES) {
    std::memmove(&s.chat[0], &s.chat[1], sizeof s.chat[0] * (LINK_CHAT_LINES - 1));
    --s.chat_count;
  }
  link_state::chat_line& line = s.chat[s.chat_count++];
  fixed_text(line.nickname, sizeof line.nickname, nickname, nick_len);
  const std::size_t n = text_len < CHAT_TEXT_MAX ? text_len : CHAT_TEXT_MAX;
  std::memcpy(line.text, text, n);
  line.text[n] = 0;
  line.kind = kind;
}

void chat_push_text(link_state& s, const u8* nickname, const char* text, int kind) {
  chat_push(s, nickname, NICKNAME_BYTES, reinterpret_cast<const u8*>(text), std::strlen(text), kind);
}

// With the link lock held.
void link_dispatch(link_state& s, u8 type, const u8* p, std::size_t len) {
  const u64 now = link_now();
  switch (type) {
    case RELAY_MEMBER:
      if (len < MEMBER_RECORD_BYTES) return;
      member_list_update(s.members, &s.member_count, p[0], p + 1, p + 7, now);
      if (now - s.connect_time > LINK_JOIN_QUIET_MS)
        chat_push_text(s, p + 7, "", p[0] ? CHAT_KIND_JOINED : CHAT_KIND_LEFT);
      return;
    case RELAY_CHAT:
      if (len < MEMBER_RECORD_BYTES) return;
      chat_push(s, p + 6, NICKNAME_BYTES, p + 134, len - 134, CHAT_KIND_LINE);
      return;
    case RELAY_PONG: {
      if (len < 8) return;
      const u64 t = static_cast<u64>(le_u32(p)) | (static_cast<u64>(le_u32(p + 4)) << 32);
      if (now < t || now - t >= LINK_ECHO_MAX_AGE_MS) return;
      const int sample = static_cast<int>(now - t);
      const int old = s.rtt.load();
      s.rtt.store(old < 0 ? sample : (3 * old + sample) / 4);
      return;
    }
    case RELAY_FPS_ROOM:
      if (len < 1 + NICKNAME_BYTES) return;
      if (p[0] != s.room_rate.load()) {
        s.room_rate.store(p[0]);
        chat_push_text(s, p + 1, p[0] < 60 ? "30" : "60", CHAT_KIND_ROOM_FPS);
      }
      return;
    case RELAY_SCAN_RESULT:
    case RELAY_GROUP_JOINED:
    case RELAY_GROUP_PEER:
    case RELAY_PDP:
    case RELAY_PTP_CONNECT:
    case RELAY_PTP_ACCEPT:
    case RELAY_PTP_REFUSE:
    case RELAY_PTP_DATA:
    case RELAY_PTP_CLOSE:
      if (const link_adhoc_hooks* adhoc = s_adhoc.load()) adhoc->dispatch(s, type, p, len);
      return;
    default:
      return;
  }
}

// With send_lock held: one send of at most `len` bytes, as far as the socket's bound on unsent
// bytes leaves room (the system's own check lets one send run past it by tens of KB): bytes
// taken, SOCK_WOULD_BLOCK, or -1. A socket that holds nothing unsent takes a whole frame at
// once, so a stream's frames never go in two segments when the path keeps up.
int hand_socket(link_state& s, const u8* data, std::size_t len) {
  const int unsent = platform::sock_unsent_bytes(s.sock);
  if (unsent >= LINK_SOCKET_UNSENT_BYTES) return platform::SOCK_WOULD_BLOCK;
  if (unsent > 0) {
    const std::size_t room = static_cast<std::size_t>(LINK_SOCKET_UNSENT_BYTES - unsent);
    if (len > room) len = room;
  }
  return platform::sock_send_some(s.sock, data, len);
}

// With send_lock held: hands the socket what it takes now of data[*taken, len), moving *taken
// on; false when the socket failed.
bool hand_what_it_takes(link_state& s, const u8* data, std::size_t len, std::size_t* taken) {
  while (*taken < len) {
    const int n = hand_socket(s, data + *taken, len - *taken);
    if (n == platform::SOCK_WOULD_BLOCK) return true;
    if (n <= 0) return false;
    *taken += static_cast<std::size_t>(n);
  }
  return true;
}

// With send_lock held: hands the socket what it takes now of the waiting bytes, and tells the
// stream sends waiting for room when it took some; false when the socket failed.
bool flush_out(link_state& s) {
  const std::size_t before = s.out_begin;
  if (!hand_what_it_takes(s, s.out.data(), s.out.size(), &s.out_begin)) return false;
  if (s.out_begin != before) {
    s.out_progress = platform::tick_ms();
    if (s.out_waiters > 0) s.out_room.notify_all();
  }
  if (s.out_begin == s.out.size()) {
    s.out.clear();
    s.out_begin = 0;
  } else if (s.out_begin * 2 > s.out.size()) {
    s.out.erase(s.out.begin(), s.out.begin() + static_cast<std::ptrdiff_t>(s.out_begin));
    s.out_begin = 0;
  }
  return true;
}

bool out_stalled(const link_state& s) {
  return platform::tick_ms() - s.out_progress >= static_cast<u64>(LINK_SEND_TIMEOUT_MS);
}

// With send_lock held: nothing more goes out on this stream, and whoever waits for room on it
// hears so.
void end_out(link_state& s) {
  std::vector<u8>().swap(s.out);
  s.out_begin = 0;
  ++s.out_stream;
  s.out_room.notify_all();
}

// The receive thread's share of sending, each pass: writes on what waits; false, with the
// stream shut down, when it failed or the hub has taken nothing for the send time-out.
bool pump_out(link_state& s) {
  std::lock_guard<platform::mutex> g(s.send_lock);
  if (s.out_begin == s.out.size()) return true;
  if (flush_out(s) && (s.out_begin == s.out.size() || !out_stalled(s))) return true;
  platform::sock_shutdown(s.sock);
  return false;
}

bool out_waiting(link_state& s) {
  std::lock_guard<platform::mutex> g(s.send_lock);
  return s.out_begin < s.out.size();
}

enum class send_kind { frame, datagram, stream };

// With send_lock held (in `g`), for a stream's frame of `total` bytes: waits until it may go
// into the link behind what waits there. False, the stream shut down where it can no longer
// carry whole frames, when the connection ends meanwhile or the hub takes nothing for the send
// time-out.
bool wait_for_room(link_state& s, std::unique_lock<platform::mutex>& g, std::size_t total) {
  const u64 stream = s.out_stream;
  for (;;) {
    const std::size_t waiting = s.out.size() - s.out_begin;
    if (waiting == 0 || waiting + total <= LINK_OUT_HELD_BYTES) return true;
    if (out_stalled(s)) {
      platform::sock_shutdown(s.sock);
      return false;
    }
    const u64 left_ms = static_cast<u64>(LINK_SEND_TIMEOUT_MS) - (platform::tick_ms() - s.out_progress);
    ++s.out_waiters;
    const platform::wait_status st = s.out_room.wait_until_us(*g.mutex(), platform::monotonic_us() + left_ms * 1000);
    --s.out_waiters;
    if (st == platform::wait_status::failed || s.out_stream != stream || !s.connected.load()) return false;
    // Whatever woke it, the socket may have room the receive thread has not used yet.
    if (!flush_out(s)) {
      platform::sock_shutdown(s.sock);
      return false;
    }
  }
}

// Frames and sends one message (link_send, link_send_datagram, link_send_stream).
int send_frame(u8 type, const void* payload, std::size_t len, send_kind kind) {
  link_state& s = link_state_get();
  const bool connected = s.connected.load() != 0;
  if (!connected && type != RELAY_HELLO) return -1;
  if (len > RELAY_PAYLOAD_MAX) return -1;
  u8 stack[LINK_STACK_FRAME_BYTES];
  std::vector<u8> heap;
  u8* frame = stack;
  const std::size_t total = RELAY_FRAME_HEADER + len;
  if (total > sizeof stack) {
    try {
      heap.resize(total);
    } catch (const std::bad_alloc&) {
      return -1;
    }
    frame = heap.data();
  }
  if (relay_frame_write(frame, total, type, payload, len) != total) return -1;
  std::unique_lock<platform::mutex> g(s.send_lock);
  if (s.sock == platform::INVALID_SOCKET_HANDLE) return -1;
  if (!connected) {
    // The hello, before the receive thread runs: written whole, within the socket's time-out.
    return platform::sock_send_all(s.sock, frame, total) == 0 ? 0 : -1;
  }
  // A stream that can no longer carry whole frames is shut down: the receive thread sees the
  // close and reports the loss. What waits goes first, as far as the socket takes it now; not
  // for the receive thread's own sends (its refusals), as it writes on what waits after every
  // read anyway, and a try per frame would cost a system call each, thousands in a flood.
  if (!s_on_receive_thread && s.out_begin < s.out.size() && !flush_out(s)) {
    platform::sock_shutdown(s.sock);
    return -1;
  }
  if (kind == send_kind::stream && !wait_for_room(s, g, total)) return -1;
  const std::size_t waiting = s.out.size() - s.out_begin;
  if (kind == send_kind::datagram && waiting > 0 && waiting + total > LINK_OUT_HELD_BYTES) return LINK_SEND_NO_ROOM;
  if (waiting + total > LINK_OUT_MAX_BYTES) {
    platform::sock_shutdown(s.sock);
    return -1;
  }
  std::size_t taken = 0;
  if (waiting == 0) {
    if (!hand_what_it_takes(s, frame, total, &taken)) {
      platform::sock_shutdown(s.sock);
      return -1;
    }
    if (taken == total) return 0;
    s.out_progress = platform::tick_ms();  // the wait starts now
  }
  // What the socket did not take waits behind what already did; the receive thread writes it on
  // as the socket gets room, woken now if nothing waited, as it then waits without asking.
  try {
    s.out.insert(s.out.end(), frame + taken, frame + total);
  } catch (const std::bad_alloc&) {
    platform::sock_shutdown(s.sock);
    return -1;
  }
  if (waiting == 0) s.waker.wake();
  return 0;
}

void send_ping() {
  u8 t[8];
  const u64 now = link_now();
  put_le_u32(t, static_cast<u32>(now));
  put_le_u32(t + 4, static_cast<u32>(now >> 32));
  link_send(RELAY_PING, t, sizeof t);
}

void receive_thread(platform::socket_handle sock) {
  s_on_receive_thread = true;
  link_state& s = link_state_get();
  platform::set_current_thread_name("relay link");
  relay_frame_reader reader;
  u64 last_ping = link_now();
  while (!s.stop.load()) {
    platform::sock_wait_entry e[2];
    e[0].socket = sock;
    e[0].want_write = out_waiting(s);
    e[1].socket = s.waker.handle();  // a send left bytes where none waited
    const int w = platform::sock_wait(e, 2, LINK_WAIT_MS);
    if (e[1].readable) s.waker.clear();
    if (w == 0 && out_waiting(s)) s.out_waited_passes.fetch_add(1);
    if (link_now() - last_ping > LINK_PING_INTERVAL_MS) {
      last_ping = link_now();
      send_ping();
    }
    if (w < 0) break;
    if (!pump_out(s)) break;  // the loss is reported below
    if (!e[0].readable) continue;
    std::size_t space = 0;
    // Whole frames are dispatched as they complete, so what stays buffered is less than one
    // frame and the space is always there unless memory runs out: that counts as a loss.
    u8* at = reader.write_space(&space);
    if (!at) break;
    const int got = platform::sock_recv(sock, at, space);
    if (got <= 0) break;
    reader.commit(static_cast<std::size_t>(got));
    relay_frame_view f;
    for (;;) {
      const relay_frame_reader::status st = reader.next(&f);
      if (st == relay_frame_reader::status::need_more) break;
      if (st == relay_frame_reader::status::broken) {
        reader.reset();  // a broken length: drop what is buffered, keep the connection
        break;
      }
      // The lock is taken per frame: one read may hold thousands of them, and a game call
      // between two waits for one frame's handling at most.
      std::lock_guard<platform::mutex> g(s.lock);
      link_dispatch(s, f.type, f.payload, f.len);
    }
  }
  {
    std::lock_guard<platform::mutex> g(s.send_lock);
    end_out(s);
  }
  {
    std::lock_guard<platform::mutex> g(s.lock);
    const bool lost = s.connected.load() && !s.stop.load();
    if (lost) {
      log_line("net: lost the connection to the hub");
      if (s.group_joined) link_event_push(s, LINK_EVENT_GROUP_LEFT);
    }
    s.connected.store(0);
    s.member_count = 0;
    if (const link_adhoc_hooks* adhoc = s_adhoc.load()) adhoc->lost(s);
    if (lost) tell_event();  // a connected group hears of the loss
  }
}

// Ends the receive thread and closes the socket (a lost connection's socket included); what
// still waits for the hub is dropped. With op_lock held.
void link_stop(link_state& s) {
  s.stop.store(1);
  {
    std::lock_guard<platform::mutex> g(s.send_lock);
    platform::sock_shutdown(s.sock);
    end_out(s);
  }
  if (s.receiver.joinable()) s.receiver.join();
  {
    std::lock_guard<platform::mutex> g(s.send_lock);
    platform::sock_close(s.sock);
    s.sock = platform::INVALID_SOCKET_HANDLE;
    end_out(s);
  }
  std::lock_guard<platform::mutex> g(s.lock);
  s.connected.store(0);
  std::memset(s.room_code, 0, sizeof s.room_code);
}

// Reads exactly `len` bytes before `deadline` on the link's clock; false on a close, an error or
// the deadline.
bool read_exact(platform::socket_handle sock, u8* out, std::size_t len, u64 deadline) {
  std::size_t have = 0;
  while (have < len) {
    const u64 now = link_now();
    if (now >= deadline) return false;
    const u64 left = deadline - now;
    unsigned char readable = 0;
    const int w = platform::sock_wait_readable(&sock, 1, &readable,
                                               static_cast<int>(left < LINK_WAIT_MS ? left : LINK_WAIT_MS));
    if (w < 0) return false;
    if (!readable) continue;
    const int got = platform::sock_recv(sock, out + have, len - have);
    if (got <= 0) return false;
    have += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

link_state& link_state_get() {
  static link_state s;
  return s;
}

u64 link_now() {
  auto clock = s_clock.load();
  return clock ? clock() : platform::tick_ms();
}
void link_set_clock(u64 (*clock)()) { s_clock.store(clock); }
void link_set_log_sink(void (*sink)(const char*)) { s_log.store(sink); }
void link_set_adhoc_hooks(const link_adhoc_hooks* adhoc) { s_adhoc.store(adhoc); }

void link_event_push(link_state& s, int type) {
  if (s.event_count == LINK_EVENTS) return;
  s.events[s.event_count] = {type, 0};
  ++s.event_count;
  tell_event();
}

int link_events_queued() { return link_state_get().event_count.load(); }
void link_set_event_hook(void (*hook)()) { s_event_hook.store(hook); }

void member_list_update(link_member* list, int* count, int flag, const u8* mac, const u8* nickname, u64 now) {
  for (int i = 0; i < *count; ++i) {
    if (std::memcmp(list[i].mac, mac, MAC_BYTES) != 0) continue;
    if (flag) {
      std::memcpy(list[i].nickname, nickname, NICKNAME_BYTES);
      list[i].nickname[NICKNAME_BYTES - 1] = 0;
      list[i].last_seen = now;
    } else {
      list[i] = list[*count - 1];
      --*count;
    }
    return;
  }
  if (!flag || *count >= LINK_MAX_MEMBERS) return;
  link_member& m = list[(*count)++];
  std::memcpy(m.mac, mac, MAC_BYTES);
  std::memcpy(m.nickname, nickname, NICKNAME_BYTES);
  m.nickname[NICKNAME_BYTES - 1] = 0;
  m.last_seen = now;
}

int link_send(u8 type, const void* payload, std::size_t len) {
  return send_frame(type, payload, len, send_kind::frame);
}

int link_send_datagram(u8 type, const void* payload, std::size_t len) {
  return send_frame(type, payload, len, send_kind::datagram);
}

int link_send_stream(u8 type, const void* payload, std::size_t len) {
  return send_frame(type, payload, len, send_kind::stream);
}

int link_connect(const char* host, u16 port, int create, const char* code, const u8* mac, const char* nickname,
                 const char* passcode) {
  link_state& s = link_state_get();
  std::lock_guard<platform::mutex> op(s.op_lock);
  link_stop(s);
  if (platform::net_startup() != 0 || !s.waker.open()) return -1;
  const platform::socket_handle sock = platform::tcp_connect(host, port, LINK_CONNECT_TIMEOUT_MS);
  if (sock == platform::INVALID_SOCKET_HANDLE) return -1;
  platform::sock_set_send_timeout(sock, LINK_SEND_TIMEOUT_MS);
  platform::sock_bound_unsent(sock, LINK_SOCKET_UNSENT_BYTES);
  u8 hello[HELLO_BYTES];
  relay_hello_write(hello, create != 0, code, mac, nickname, passcode);
  {
    std::lock_guard<platform::mutex> g(s.lock);
    std::memcpy(s.own_mac, mac, MAC_BYTES);
  }
  {
    std::lock_guard<platform::mutex> g(s.send_lock);
    s.sock = sock;
  }
  auto fail = [&](int result) {
    std::lock_guard<platform::mutex> g(s.send_lock);
    platform::sock_close(s.sock);
    s.sock = platform::INVALID_SOCKET_HANDLE;
    return result;
  };
  // The time-out counts from the hello's sending: once the hub has it, the deadline is fixed.
  const u64 reply_deadline = link_now() + LINK_HELLO_TIMEOUT_MS;
  if (link_send(RELAY_HELLO, hello, sizeof hello) != 0) return fail(-1);
  u8 reply[HELLO_REPLY_FRAME];
  if (!read_exact(sock, reply, sizeof reply, reply_deadline)) return fail(-1);
  if (reply[4] != RELAY_HELLO_REPLY) return fail(-1);
  const s32 result = static_cast<s32>(le_u32(reply + 5));
  if (result != 0) return fail(result);
  {
    std::lock_guard<platform::mutex> g(s.lock);
    std::memcpy(s.room_code, reply + 9, ROOM_CODE_BYTES);
    s.room_code[ROOM_CODE_BYTES - 1] = 0;
    s.chat_count = 0;
    s.event_count = 0;
    s.member_count = 0;
    if (const link_adhoc_hooks* adhoc = s_adhoc.load()) adhoc->fresh(s);
    s.connect_time = link_now();
    s.rtt.store(-1);
    s.room_rate.store(0);
    s.connected.store(1);
    s.stop.store(0);
  }
  if (!s.receiver.start([sock] { receive_thread(sock); }, 256 * 1024)) {
    std::lock_guard<platform::mutex> g(s.lock);
    s.connected.store(0);
    std::memset(s.room_code, 0, sizeof s.room_code);
    return fail(-1);
  }
  const int wanted = s.wanted_rate.load();
  if (wanted) {
    const u8 rate = static_cast<u8>(wanted);
    link_send(RELAY_FPS_WANTED, &rate, 1);
  }
  return 0;
}

void link_disconnect() {
  link_state& s = link_state_get();
  std::lock_guard<platform::mutex> op(s.op_lock);
  bool open;
  {
    std::lock_guard<platform::mutex> g(s.send_lock);
    open = s.sock != platform::INVALID_SOCKET_HANDLE;
  }
  if (!s.connected.load() && !s.receiver.joinable() && !open) return;
  link_stop(s);
}

int link_connected() { return link_state_get().connected.load(); }

void link_room_code(char* out) {
  link_state& s = link_state_get();
  std::lock_guard<platform::mutex> g(s.lock);
  if (s.connected.load()) {
    std::memcpy(out, s.room_code, ROOM_CODE_BYTES);
  } else {
    std::memset(out, 0, ROOM_CODE_BYTES);
  }
}

int link_members(link_member* out, int capacity) {
  link_state& s = link_state_get();
  std::lock_guard<platform::mutex> g(s.lock);
  const int n = s.member_count < capacity ? s.member_count : (capacity > 0 ? capacity : 0);
  for (int i = 0; i < n; ++i) out[i] = s.members[i];
  return n;
}

int link_ping_ms() {
  link_state& s = link_state_get();
  return s.connected.load() ? s.rtt.load() : -1;
}

int link_room_fps() {
  link_state& s = link_state_get();
  return s.connected.load() ? s.room_rate.load() : 0;
}

void link_set_fps(int rate) {
  link_state& s = link_state_get();
  const int wanted = rate < 60 ? 30 : 60;
  s.wanted_rate.store(wanted);
  if (s.connected.load()) {
    const u8 b = static_cast<u8>(wanted);
    link_send(RELAY_FPS_WANTED, &b, 1);
  }
}

int link_chat_send(const char* text) {
  std::size_t n = text ? std::strlen(text) : 0;
  if (n == 0) return 0;
  if (n > CHAT_TEXT_MAX) {
    n = CHAT_TEXT_MAX;
    while (n > 0 && (static_cast<u8>(text[n]) & 0xC0) == 0x80) --n;
  }
  if (n == 0) return 0;
  return link_send(RELAY_CHAT, text, n);
}

int link_chat_take(char* nickname, std::size_t nickname_size, char* text, std::size_t text_size, int* kind) {
  link_state& s = link_state_get();
  std::lock_guard<platform::mutex> g(s.lock);
  if (s.chat_count == 0) return 0;
  const link_state::chat_line& line = s.chat[0];
  if (nickname && nickname_size) std::snprintf(nickname, nickname_size, "%s", line.nickname);
  if (text && text_size) std::snprintf(text, text_size, "%s", line.text);
  if (kind) *kind = line.kind;
  std::memmove(&s.chat[0], &s.chat[1], sizeof s.chat[0] * static_cast<std::size_t>(s.chat_count - 1));
  --s.chat_count;
  return 1;
}

int link_event_take(int* type, int* argument) {
  link_state& s = link_state_get();
  std::lock_guard<platform::mutex> g(s.lock);
  if (s.event_count == 0) return 0;
  if (type) *type = s.events[0].type;
  if (argument) *argument = s.events[0].argument;
  std::memmove(&s.events[0], &s.events[1], sizeof s.events[0] * static_cast<std::size_t>(s.event_count - 1));
  --s.event_count;
  return 1;
}

void link_take_stats(u64* queued, u64* read, u64* dropped, u64* wait_total_ms, u64* wait_worst_ms) {
  link_state& s = link_state_get();
  std::lock_guard<platform::mutex> g(s.lock);
  if (queued) *queued = s.queued;
  if (read) *read = s.read;
  if (dropped) *dropped = s.dropped;
  if (wait_total_ms) *wait_total_ms = s.wait_total;
  if (wait_worst_ms) *wait_worst_ms = s.wait_worst;
  s.wait_worst = 0;
}
