/*
 * Checks the frame codec and the log sanitizer through their public functions. The reader tests
 * drive it both ways, by feed one byte at a time and by write_space with commit in growing pieces,
 * calling next after each arrival. The remaining tests cover the size limits of the two frame
 * writers and the replacement of control characters.
 */
#include "host/net/relay_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The length field is set apart from the real body size, so a test can declare an L that no valid
// writer would produce.
std::vector<u8> raw_frame(u32 l, u8 type, std::size_t body) {
  std::vector<u8> f(5 + body, 0xA5);
  put_le_u32(f.data(), l);
  f[4] = type;
  return f;
}

struct Case {
  const char* name;
  u32 l;
  bool broken;  // L = 0 and L > 71,680 break the stream
};

// Every case is fed one byte at a time, the way a slow network hands it over.
TEST(RelayFrameReader, LengthBoundsFedOneByteAtATime) {
  const Case CASES[] = {
      {"L=0", 0, true},
      {"L=1 (type only)", 1, false},
      {"L=71680 (largest)", 71680, false},
      {"L=71681", 71681, true},
      {"L=0xFFFFFFFF", 0xFFFFFFFFu, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // A broken length needs no body, as the header alone decides it. For L = 71,680 the body is
    // 71,679 bytes and the whole frame 71,684.
    const std::size_t body = c.broken ? 0 : c.l - 1;
    std::vector<u8> f = raw_frame(c.l, 0x1F, body);
    relay_frame_reader r;
    relay_frame_view v;
    std::size_t frames = 0, broken_at = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
      ASSERT_TRUE(r.feed(&f[i], 1));
      const auto st = r.next(&v);
      if (st == relay_frame_reader::status::frame) {
        ++frames;
        EXPECT_EQ(i, f.size() - 1);  // whole only with its last byte
        EXPECT_EQ(v.type, 0x1F);
        EXPECT_EQ(v.len, body);
      } else if (st == relay_frame_reader::status::broken) {
        broken_at = i + 1;
        break;
      }
    }
    if (c.broken) {
      // L itself ends at byte 4, but next() reads nothing until the full five-byte header is held.
      EXPECT_EQ(broken_at, 5u);  // known as soon as L and the type are in
      EXPECT_EQ(r.next(&v), relay_frame_reader::status::broken);  // stays broken
      r.reset();
      EXPECT_EQ(r.next(&v), relay_frame_reader::status::need_more);
    } else {
      EXPECT_EQ(frames, 1u);
      EXPECT_EQ(r.held(), 0u);
    }
  }
}

TEST(RelayFrameReader, SplitsBackToBackFramesAndKeepsTheRemainder) {
  std::vector<u8> stream;
  ASSERT_TRUE(relay_frame_append(stream, RELAY_SCAN, nullptr, 0));
  const u8 ping[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(relay_frame_append(stream, RELAY_PING, ping, sizeof ping));
  std::vector<u8> big(RELAY_PAYLOAD_MAX, 0x33);
  ASSERT_TRUE(relay_frame_append(stream, RELAY_PDP, big.data(), big.size()));
  stream.push_back(9);  // the start of a next frame

  relay_frame_reader r;
  // Received in uneven pieces straight into the reader's buffer.
  std::size_t at = 0, step = 1;
  std::vector<std::pair<u8, std::size_t>> got;
  relay_frame_view v;
  while (at < stream.size()) {
    std::size_t space = 0;
    u8* dst = r.write_space(&space);
    ASSERT_NE(dst, nullptr);
    // The pieces grow as 1, 4, 13, 40 and so on, until the free space or the rest of the stream
    // limits them. The first two frames take 5 + 13 bytes, so the third piece ends exactly on a
    // frame boundary, while later ones cut through the big frame.
    const std::size_t n = std::min({space, step, stream.size() - at});
    std::memcpy(dst, stream.data() + at, n);
    r.commit(n);
    at += n;
    step = step * 3 + 1;
    while (r.next(&v) == relay_frame_reader::status::frame) got.emplace_back(v.type, v.len);
  }
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], std::make_pair(u8{RELAY_SCAN}, std::size_t{0}));
  EXPECT_EQ(got[1], std::make_pair(u8{RELAY_PING}, std::size_t{8}));
  EXPECT_EQ(got[2], std::make_pair(u8{RELAY_PDP}, RELAY_PAYLOAD_MAX));
  // The single byte 9 is too short for a header, so it must stay held after the three frames are
  // taken.
  EXPECT_EQ(r.held(), 1u);
  EXPECT_LE(r.capacity(), relay_frame_reader::MAX_CAPACITY);
}

TEST(RelayFrameWriter, RefusesOversizedPayloadsAndShortBuffers) {
  std::vector<u8> out;
  std::vector<u8> too_big(RELAY_PAYLOAD_MAX + 1);
  EXPECT_FALSE(relay_frame_append(out, RELAY_PDP, too_big.data(), too_big.size()));
  EXPECT_TRUE(out.empty());
  u8 small[8];
  EXPECT_EQ(relay_frame_write(small, sizeof small, RELAY_PING, too_big.data(), 4), 0u);  // 5 + 4 > 8
  // 5 + 3 fills the eight bytes exactly, so the capacity test must accept equality.
  EXPECT_EQ(relay_frame_write(small, sizeof small, RELAY_PING, too_big.data(), 3), 8u);
  EXPECT_EQ(le_u32(small), 4u);  // L = 1 + 3
}

TEST(RelayText, LogCopiesLoseControlCharacters) {
  struct TextCase {
    const char* in;
    const char* out;
  };
  const TextCase CASES[] = {
      {"Skarn", "Skarn"},
      {"a\nb\rc\x1b[2J", "a?b?c?[2J"},
      {"del\x7f", "del?"},
      {"c1\xc2\x85x", "c1?x"},          // U+0085 NEXT LINE
      {"caf\xc3\xa9", "caf\xc3\xa9"},  // ordinary UTF-8 stays
  };
  // Only the escape byte of a terminal sequence is replaced, so "[2J" survives as plain text. The
  // last case has lead byte 0xC3, not 0xC2, so both of its bytes pass unchanged.
  for (const TextCase& c : CASES) {
    SCOPED_TRACE(c.in);
    char out[64];
    sanitize_for_log(out, sizeof out, c.in, std::strlen(c.in));
    EXPECT_STREQ(out, c.out);
  }
}

}  // namespace
