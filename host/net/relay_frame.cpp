// Relay frame codec and record helpers.
#include "host/net/relay_frame.h"

#include <algorithm>
#include <new>

// Encodes and decodes the relay's byte stream: fixed-layout hello and traffic records,
// length-prefixed frames, and texts cut to fixed buffers. Outgoing frames all go through
// relay_frame_write, which relay_frame_append calls after making room in a vector. Incoming bytes
// enter the reader by write_space and commit, or by feed, which loops over those two; next then
// hands out frames in place from between begin_ and end_. A frame's view must be used up before
// more bytes are put in, because write_space may move or reallocate the buffer.
void relay_hello_write(u8* out, bool create, const char* code, const u8* mac, const char* nickname,
                       const char* passcode) {
  std::memset(out, 0, HELLO_BYTES);
  std::memcpy(out, RELAY_HELLO_MAGIC, 4);
  out[4] = create ? 1 : 0;
  if (code) std::strncpy(reinterpret_cast<char*>(out + 5), code, ROOM_CODE_BYTES - 1);
  std::memcpy(out + 13, mac, MAC_BYTES);
  if (nickname) std::strncpy(reinterpret_cast<char*>(out + 19), nickname, NICKNAME_BYTES - 1);
  if (passcode) std::strncpy(reinterpret_cast<char*>(out + 147), passcode, PASSCODE_BYTES - 1);
}

traffic_header traffic_header_read(const u8* p) {
  traffic_header h{};
  std::memcpy(h.src_mac, p, 6);
  h.src_port = le_u16(p + 6);
  std::memcpy(h.dst_mac, p + 8, 6);
  h.dst_port = le_u16(p + 14);
  return h;
}

void traffic_header_write(u8* p, const traffic_header& h) {
  std::memcpy(p, h.src_mac, 6);
  put_le_u16(p + 6, h.src_port);
  std::memcpy(p + 8, h.dst_mac, 6);
  put_le_u16(p + 14, h.dst_port);
}

std::size_t relay_frame_write(u8* out, std::size_t cap, u8 type, const void* payload,
                              std::size_t len) {
  // The payload limit is tested first, so the sum in the second test cannot wrap for a huge len.
  if (len > RELAY_PAYLOAD_MAX || cap < len + RELAY_FRAME_HEADER) return 0;
  put_le_u32(out, static_cast<u32>(len + 1));
  out[4] = type;
  if (len) std::memcpy(out + RELAY_FRAME_HEADER, payload, len);
  return len + RELAY_FRAME_HEADER;
}

bool relay_frame_append(std::vector<u8>& out, u8 type, const void* payload, std::size_t len) {
  if (len > RELAY_PAYLOAD_MAX) return false;
  const std::size_t at = out.size();
  out.resize(at + RELAY_FRAME_HEADER + len);
  relay_frame_write(out.data() + at, RELAY_FRAME_HEADER + len, type, payload, len);
  return true;
}

u8* relay_frame_reader::write_space(std::size_t* space) {
  // Moving the held bytes to the front reclaims what next() has consumed, so the buffer grows only
  // for unread data.
  if (begin_ > 0) {
    const std::size_t n = end_ - begin_;
    if (n) std::memmove(buf_.data(), buf_.data() + begin_, n);
    begin_ = 0;
    end_ = n;
  }
  if (buf_.size() - end_ < MIN_FREE) {
    const std::size_t grown = buf_.empty() ? FIRST_CAPACITY : buf_.size() * 2;
    // Sizes run 32,768, 65,536, 131,072; the next doubling, 262,144, is refused. The largest
    // frame, 71,684 bytes, fits well within the third.
    if (grown > MAX_CAPACITY) return nullptr;
    try {
      buf_.resize(grown);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  *space = buf_.size() - end_;
  return buf_.data() + end_;
}

void relay_frame_reader::commit(std::size_t n) { end_ = std::min(end_ + n, buf_.size()); }

bool relay_frame_reader::feed(const void* data, std::size_t len) {
  const auto* p = static_cast<const u8*>(data);
  while (len > 0) {
    std::size_t space = 0;
    u8* dst = write_space(&space);
    if (dst == nullptr) {
      broken_ = true;
      return false;
    }
    const std::size_t n = std::min(space, len);
    std::memcpy(dst, p, n);
    commit(n);
    p += n;
    len -= n;
  }
  return true;
}

relay_frame_reader::status relay_frame_reader::next(relay_frame_view* frame) {
  if (broken_) return status::broken;
  const std::size_t held_bytes = end_ - begin_;
  if (held_bytes < RELAY_FRAME_HEADER) return status::need_more;
  u8* p = buf_.data() + begin_;
  const u32 l = le_u32(p);
  // L is judged before its payload arrives, so a bad length is reported at once instead of waiting
  // for bytes that may never come.
  if (l == 0 || l > RELAY_FRAME_MAX_LEN) {
    broken_ = true;
    return status::broken;
  }
  // l <= 71,680, so l + 4 cannot overflow.
  if (held_bytes < static_cast<std::size_t>(l) + 4) return status::need_more;
  frame->type = p[4];
  frame->payload = p + RELAY_FRAME_HEADER;
  frame->len = l - 1;
  begin_ += static_cast<std::size_t>(l) + 4;
  // Rewinding an emptied buffer moves no bytes, so the payload pointer just handed out stays valid
  // and the next write_space has nothing to shift.
  if (begin_ == end_) begin_ = end_ = 0;
  return status::frame;
}

void relay_frame_reader::reset() {
  begin_ = end_ = 0;
  broken_ = false;
}

void fixed_text(char* dst, std::size_t size, const u8* src, std::size_t src_len) {
  if (size == 0) return;
  std::size_t n = 0;
  while (n + 1 < size && n < src_len && src[n] != 0) {
    dst[n] = static_cast<char>(src[n]);
    ++n;
  }
  dst[n] = '\0';
}

void sanitize_for_log(char* out, std::size_t out_size, const char* text, std::size_t len) {
  if (out_size == 0) return;
  std::size_t o = 0;
  for (std::size_t i = 0; i < len && text[i] != '\0' && o + 1 < out_size; ++i) {
    const auto c = static_cast<u8>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      // One '?' replaces one control byte here, but a two-byte C1 sequence below also yields a
      // single '?', so the copy can be shorter than the text.
      out[o++] = '?';
    } else if (c == 0xC2 && i + 1 < len && static_cast<u8>(text[i + 1]) >= 0x80 &&
               static_cast<u8>(text[i + 1]) <= 0x9F) {
      out[o++] = '?';  // U+0080 to U+009F: C1 controls in UTF-8
      ++i;
    } else {
      out[o++] = static_cast<char>(c);
    }
  }
  out[o] = '\0';
}
