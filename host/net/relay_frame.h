// Relay frames: {u32 little-endian L = 1 + payload length, type byte, payload}, the one codec
// that the room hub and the relay link share, plus the protocol's record layouts. A reader
// belongs to one connection and one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/core/types.h"

constexpr u32 RELAY_FRAME_MAX_LEN = 71680;                  // largest valid L
constexpr std::size_t RELAY_FRAME_HEADER = 5;               // L and the type
constexpr std::size_t RELAY_PAYLOAD_MAX = RELAY_FRAME_MAX_LEN - 1;
constexpr std::size_t RELAY_FRAME_MAX_BYTES = RELAY_FRAME_MAX_LEN + 4;

enum relay_type : u8 {
  RELAY_HELLO = 1,
  RELAY_HELLO_REPLY = 2,
  RELAY_MEMBER = 3,
  RELAY_ROOM_LIST_REQUEST = 4,
  RELAY_ROOM_LIST = 5,
  RELAY_GROUP_JOIN = 10,
  RELAY_GROUP_LEAVE = 11,
  RELAY_SCAN = 12,
  RELAY_SCAN_RESULT = 13,
  RELAY_GROUP_JOINED = 14,
  RELAY_GROUP_PEER = 15,
  RELAY_PDP = 20,
  RELAY_PTP_CONNECT = 21,
  RELAY_PTP_ACCEPT = 22,
  RELAY_PTP_REFUSE = 23,
  RELAY_PTP_DATA = 24,
  RELAY_PTP_CLOSE = 25,
  RELAY_PING = 30,
  RELAY_CHAT = 31,
  RELAY_PONG = 32,
  RELAY_FPS_WANTED = 33,
  RELAY_FPS_ROOM = 34,
};

constexpr char RELAY_HELLO_MAGIC[4] = {'S', 'K', 'N', '2'};
constexpr std::size_t MAC_BYTES = 6;
constexpr std::size_t ROOM_CODE_BYTES = 8;
constexpr std::size_t NICKNAME_BYTES = 128;
constexpr std::size_t PASSCODE_BYTES = 8;
constexpr std::size_t GROUP_NAME_BYTES = 8;

constexpr std::size_t TRAFFIC_HEADER_BYTES = 16;
constexpr std::size_t MEMBER_RECORD_BYTES = 135;
constexpr std::size_t ROOM_ENTRY_BYTES = 42;
constexpr std::size_t SCAN_ENTRY_BYTES = 14;
constexpr std::size_t HELLO_BYTES = 155;
constexpr std::size_t HELLO_MIN_BYTES = 147;  // a hello without the passcode field
constexpr std::size_t HELLO_REPLY_BYTES = 12;
constexpr std::size_t PDP_DATA_MAX = 71648;
constexpr std::size_t PTP_DATA_MAX = 16384;
constexpr std::size_t CHAT_TEXT_MAX = 200;

// 16-byte header first in every traffic frame (types 20 to 25).
struct traffic_header {
  u8 src_mac[6];
  u16 src_port;
  u8 dst_mac[6];
  u16 dst_port;
};

// 42-byte room list record (types 5 and "SKNR").
struct room_entry {
  char code[8];
  char name[32];
  u8 members;
  u8 has_passcode;
};
static_assert(sizeof(room_entry) == ROOM_ENTRY_BYTES);

// Little-endian field helpers.
inline u16 le_u16(const u8* p) { return static_cast<u16>(p[0] | (p[1] << 8)); }
inline u32 le_u32(const u8* p) {
  return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
         (static_cast<u32>(p[3]) << 24);
}
inline void put_le_u16(u8* p, u16 v) {
  p[0] = static_cast<u8>(v);
  p[1] = static_cast<u8>(v >> 8);
}
inline void put_le_u32(u8* p, u32 v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<u8>(v >> (8 * i));
}

// Writes a relay_hello (HELLO_BYTES): the magic, the create flag, at most 7 bytes of the code,
// the MAC, at most 127 bytes of the nickname and 7 of the passcode, every other byte 0. Null
// texts count as empty.
void relay_hello_write(u8* out, bool create, const char* code, const u8* mac, const char* nickname,
                       const char* passcode);

// Reads and writes a traffic header at p (16 bytes).
traffic_header traffic_header_read(const u8* p);
void traffic_header_write(u8* p, const traffic_header& h);

// Writes one frame to `out` (capacity `cap`): the bytes written, 0 when it does not fit or the
// payload is longer than RELAY_PAYLOAD_MAX.
std::size_t relay_frame_write(u8* out, std::size_t cap, u8 type, const void* payload,
                              std::size_t len);
// Appends one frame to a byte vector; false (nothing appended) for an oversized payload.
bool relay_frame_append(std::vector<u8>& out, u8 type, const void* payload, std::size_t len);

// One decoded frame; `payload` points into the reader's buffer until the next write_space,
// feed or reset, and may be rewritten in place (the hub stamps the sender's MAC so).
struct relay_frame_view {
  u8 type = 0;
  u8* payload = nullptr;
  std::size_t len = 0;
};

// Incremental reader over a byte stream. Bytes arrive with write_space + commit (receive
// straight into the buffer) or feed; next() hands out whole frames. The buffer grows to
// 32,768 bytes, then doubles, never beyond 159,744: a stream that needs more is broken, and so
// is L = 0 or L > 71,680. Once broken, next() keeps reporting broken until reset().
class relay_frame_reader {
 public:
  static constexpr std::size_t FIRST_CAPACITY = 32768;
  static constexpr std::size_t MAX_CAPACITY = 159744;
  static constexpr std::size_t MIN_FREE = 16384;

  enum class status { need_more, frame, broken };

  // A place for at least MIN_FREE bytes (after moving held bytes to the front); null when the
  // buffer would have to grow beyond MAX_CAPACITY or the allocation fails. `*space` gets the
  // number of free bytes.
  u8* write_space(std::size_t* space);
  void commit(std::size_t n);
  // Copies bytes in; false when they do not fit (the reader is then broken).
  bool feed(const void* data, std::size_t len);

  status next(relay_frame_view* frame);

  // Discards every buffered byte and the broken state (the relay link's recovery).
  void reset();
  std::size_t held() const { return end_ - begin_; }
  std::size_t capacity() const { return buf_.size(); }

 private:
  std::vector<u8> buf_;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // one past the last held byte
  bool broken_ = false;
};

// Texts from fixed fields: copies at most size - 1 bytes up to the first NUL and terminates.
void fixed_text(char* dst, std::size_t size, const u8* src, std::size_t src_len);

// A copy of peer text that is safe in a log line: control characters (C0, DEL and UTF-8 encoded
// C1) become '?', at most out_size - 1 bytes, always terminated.
void sanitize_for_log(char* out, std::size_t out_size, const char* text, std::size_t len);
