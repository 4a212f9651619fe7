// The inflater: streams taken in small steps of input and output, the end of a stream, damaged
// data, a restart and the null stream.
#include "host/platform/inflater.h"

#include <gtest/gtest.h>

#include <vector>

#include <zlib.h>

namespace {

using platform::inflater_close;
using platform::inflater_open;
using platform::inflater_restart;
using platform::inflater_step;

// The same bytes on every run: for i = 40, 280 ^ 1 is 281, stored as 25. The shifted term keeps
// the pattern from simply repeating every 256 bytes.
std::vector<std::uint8_t> sample(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 5));
  return bytes;
}

std::vector<std::uint8_t> compress_all(const std::vector<std::uint8_t>& plain) {
  // compressBound gives the worst case; compress then lowers `size` to the real length, and the
  // resize drops the unused tail.
  uLongf size = compressBound(plain.size());
  std::vector<std::uint8_t> packed(size);
  EXPECT_EQ(compress(packed.data(), &size, plain.data(), plain.size()), Z_OK);
  packed.resize(size);
  return packed;
}

// Feeds the stream `in_step` bytes and asks for `out_step` at a time until it ends or stops.
int drain(platform::inflater* s, const std::vector<std::uint8_t>& packed, std::size_t in_step, std::size_t out_step,
          std::vector<std::uint8_t>& out) {
  std::size_t at = 0;
  std::uint8_t buffer[64];
  for (int guard = 0; guard < 100000; ++guard) {
    // Once the input is used up this is 0; a step that then makes no progress returns
    // INFLATE_BUF_ERROR, which ends the loop.
    const std::size_t give = std::min(in_step, packed.size() - at);
    std::size_t consumed = 0, produced = 0;
    const int r = inflater_step(s, packed.data() + at, give, buffer, std::min<std::size_t>(out_step, sizeof buffer), 1,
                                consumed, produced);
    EXPECT_LE(consumed, give);
    at += consumed;
    // Output is kept before the result is tested, because the step that reports the end may also
    // have written the last bytes.
    out.insert(out.end(), buffer, buffer + produced);
    if (r != platform::INFLATE_OK) return r;
  }
  // Not one of the inflater's results, so a stream that never ends fails the caller's comparison.
  return 99;
}

TEST(Inflater, SmallStepsGiveTheWholeStream) {
  const auto plain = sample(5000);
  const auto packed = compress_all(plain);
  // The third pair gives all the input at once and takes 13 bytes at a time, so 5000 bytes need at
  // least 385 steps, most with input still waiting or none left.
  const std::pair<std::size_t, std::size_t> steps[] = {{1, 1}, {7, 64}, {packed.size(), 13}, {300, 64}};
  for (const auto& [in_step, out_step] : steps) {
    SCOPED_TRACE(in_step);
    platform::inflater* s = inflater_open();
    ASSERT_NE(s, nullptr);
    std::vector<std::uint8_t> out;
    EXPECT_EQ(drain(s, packed, in_step, out_step, out), platform::INFLATE_STREAM_END);
    EXPECT_EQ(out, plain);
    inflater_close(s);
  }
}

TEST(Inflater, DamagedDataAndNoProgress) {
  platform::inflater* s = inflater_open();
  ASSERT_NE(s, nullptr);
  // 0x78 0x9C is a valid zlib header. The low three bits of the next byte, all set, announce a
  // last block of the reserved type 3, so decoding fails before any output.
  const std::uint8_t bad[] = {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF};
  std::uint8_t out[16];
  std::size_t consumed = 99, produced = 99;
  EXPECT_EQ(inflater_step(s, bad, sizeof bad, out, sizeof out, 1, consumed, produced), platform::INFLATE_DATA_ERROR);
  EXPECT_EQ(produced, 0u);
  // Started over, the stream takes a good one; with no input it makes no progress.
  EXPECT_EQ(inflater_restart(s), platform::INFLATE_OK);
  EXPECT_EQ(inflater_step(s, nullptr, 0, out, sizeof out, 1, consumed, produced), platform::INFLATE_BUF_ERROR);
  EXPECT_EQ(consumed, 0u);
  const auto plain = sample(40);
  std::vector<std::uint8_t> got;
  // INFLATE_BUF_ERROR is not fatal: the same stream goes on without another restart.
  EXPECT_EQ(drain(s, compress_all(plain), 5, 16, got), platform::INFLATE_STREAM_END);
  EXPECT_EQ(got, plain);
  inflater_close(s);
}

TEST(Inflater, NullStreamIsAStreamError) {
  std::uint8_t out[4] = {};
  std::size_t consumed = 5, produced = 5;
  // The counts start at 5 to show that they are zeroed even when the stream is refused.
  EXPECT_EQ(inflater_step(nullptr, out, 0, out, sizeof out, 0, consumed, produced), platform::INFLATE_STREAM_ERROR);
  EXPECT_EQ(consumed + produced, 0u);
  EXPECT_EQ(inflater_restart(nullptr), platform::INFLATE_STREAM_ERROR);
  inflater_close(nullptr);
}

}  // namespace
