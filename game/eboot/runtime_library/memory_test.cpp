// Memory routines against the host's own on random inputs (every alignment pair, counts across
// the block, word and byte thresholds), the guard bytes around every destination, and the
// registers the leaves promise to leave.
#include <algorithm>
#include <cstring>
#include <random>

#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

using rtl_test::DATA;

constexpr u32 MEMCPY = 0x0880c084;
constexpr u32 MEMMOVE = 0x0880c1a8;
constexpr u32 MEMSET = 0x0880c464;
constexpr u32 MEMCMP = 0x0880bff0;
constexpr u32 MEMCHR = 0x0880bf00;

constexpr u32 AREA = 512;  // host mirror of DATA .. DATA + AREA

class MemoryTest : public rtl_test::RtlTest {
 protected:
  std::mt19937 rng{12345};
  std::vector<u8> mirror;
  void fill_random() {
    mirror.resize(AREA);
    for (auto& b : mirror) b = static_cast<u8>(rng());
    put(DATA, mirror);
  }
  u32 run(u32 fn, u32 a0, u32 a1, u32 a2) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(fn);
    return reg(R_V0);
  }
};

TEST_F(MemoryTest, CopyAndMoveMatchTheHostOnRandomRanges) {
  for (int trial = 0; trial < 1500; ++trial) {
    fill_random();
    const u32 n = trial % 3 == 0 ? rng() % 24 : rng() % 200;
    const u32 d = rng() % (AREA - n);
    u32 s = rng() % (AREA - n);
    const bool move = trial % 2 == 1;
    if (!move) {  // memcpy only on ranges that do not overlap
      if ((s < d + n && d < s + n)) continue;
    } else if (trial % 4 == 1) {
      s = std::min<u32>(AREA - n, d + (rng() % 9)) ;  // close overlaps, both directions
      if (rng() & 1) s = d >= 8 ? d - rng() % 8 : d;
    }
    SCOPED_TRACE(testing::Message() << (move ? "memmove" : "memcpy") << " d=" << d << " s=" << s << " n=" << n);
    std::memmove(mirror.data() + d, mirror.data() + s, n);
    EXPECT_EQ(run(move ? MEMMOVE : MEMCPY, DATA + d, DATA + s, n), DATA + d);
    ASSERT_EQ(get(DATA, AREA), mirror);
  }
}

TEST_F(MemoryTest, SetMatchesTheHostAndUsesTheLowByte) {
  for (int trial = 0; trial < 800; ++trial) {
    fill_random();
    const u32 n = rng() % 100;
    const u32 d = rng() % (AREA - n);
    const u32 c = rng();
    SCOPED_TRACE(testing::Message() << "d=" << d << " n=" << n);
    std::memset(mirror.data() + d, static_cast<int>(c & 0xFF), n);
    EXPECT_EQ(run(MEMSET, DATA + d, c, n), DATA + d);
    ASSERT_EQ(get(DATA, AREA), mirror);
  }
}

TEST_F(MemoryTest, CompareAndSearchMatchTheHost) {
  for (int trial = 0; trial < 1500; ++trial) {
    fill_random();
    const u32 n = rng() % 40;
    const u32 a = rng() % (AREA - n);
    const u32 b = rng() % (AREA - n);
    // Make most ranges share a prefix so the difference lies anywhere, or nowhere.
    const u32 same = rng() % (n + 1);
    std::memmove(mirror.data() + b, mirror.data() + a, same);  // the ranges may overlap
    if (trial % 7 == 0 && a != b) std::memmove(mirror.data() + b, mirror.data() + a, n);
    put(DATA, mirror);
    SCOPED_TRACE(testing::Message() << "a=" << a << " b=" << b << " n=" << n);
    int expected = 0;
    for (u32 i = 0; i < n; ++i) {
      if (mirror[a + i] != mirror[b + i]) {
        expected = mirror[a + i] - mirror[b + i];
        break;
      }
    }
    EXPECT_EQ(static_cast<s32>(run(MEMCMP, DATA + a, DATA + b, n)), expected);

    const u32 value = (trial % 3 == 0 ? 0x100u : 0u) | mirror[a + (n ? rng() % n : 0)];
    const void* hit = std::memchr(mirror.data() + a, static_cast<int>(value & 0xFF), n);
    const u32 want = hit ? DATA + static_cast<u32>(static_cast<const u8*>(hit) - mirror.data()) : 0;
    EXPECT_EQ(run(MEMCHR, DATA + a, value, n), want);
  }
}

TEST_F(MemoryTest, StatedCases) {
  put(DATA, {0x61, 0x62, 0x63, 0x80});
  put(DATA + 16, {0x61, 0x62, 0x64, 0x01});
  EXPECT_EQ(static_cast<s32>(run(MEMCMP, DATA, DATA + 16, 3)), -1);
  EXPECT_EQ(static_cast<s32>(run(MEMCMP, DATA + 3, DATA + 19, 1)), 127);
  EXPECT_EQ(run(MEMCMP, DATA, DATA + 16, 0), 0u);
  put(DATA + 48, {1, 2, 3, 4, 9});
  put(DATA + 56, {1, 2, 3, 4, 7});
  EXPECT_EQ(run(MEMCMP, DATA + 48, DATA + 56, 2), 0u);  // aligned, under a word: n bytes only
  put(DATA + 32, {1, 2, 3, 4, 5, 6, 0x78, 8});
  EXPECT_EQ(run(MEMCHR, DATA + 32, 0x178, 8), DATA + 38);
  EXPECT_EQ(run(MEMCHR, DATA + 32, 0x78, 6), 0u);  // never past start + count
  EXPECT_EQ(run(MEMCHR, DATA + 32, 1, 0), 0u);
  // memset of 16 bytes at 4k+1 and memmove of adjacent ranges.
  EXPECT_EQ(run(MEMSET, DATA + 65, 0x1AB, 16), DATA + 65);
  EXPECT_EQ(psp_load_u8(DATA + 64), 0u);
  EXPECT_EQ(psp_load_u8(DATA + 80), 0xABu);
  EXPECT_EQ(psp_load_u8(DATA + 81), 0u);
}

TEST_F(MemoryTest, ZeroCountsTouchNothingAndLeavesKeepCalleeSavedRegisters) {
  fill_random();
  for (u32 fn : {MEMCPY, MEMMOVE, MEMSET}) {
    SCOPED_TRACE(fn);
    EXPECT_EQ(run(fn, DATA + 3, DATA + 100, 0), DATA + 3);
    EXPECT_EQ(get(DATA, AREA), mirror);
  }
  // call() checks s0-s7, fp, gp, sp and f20-f31; a large copy exercises every path once more.
  EXPECT_EQ(run(MEMCPY, DATA + 0x1000, DATA, AREA), DATA + 0x1000);
  EXPECT_EQ(get(DATA + 0x1000, AREA), mirror);
}

}  // namespace
