// Block resizing over the real heap and a fake break: in place, forward, backward, by a new
// block, the split-off rest, the oversized request, and a random run that keeps contents.
#include <map>
#include <random>

#include "game/eboot/runtime_library/heap_globals.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 REALLOC_REENT = 0x0880db74;
constexpr u32 MALLOC_REENT = 0x0880b70c;
constexpr u32 FREE_REENT = 0x0880aa40;
constexpr u32 RECORD = 0x08A50000;

u32 size_of(u32 block) { return psp_load_u32(block - 4) & ~3u; }

class ReallocTest : public rtl_test::RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    use_heap();
  }
  u32 malloc(u32 n) {
    reg(R_A0) = RECORD;
    reg(R_A1) = n;
    call(MALLOC_REENT);
    return reg(R_V0);
  }
  void free(u32 p) {
    reg(R_A0) = RECORD;
    reg(R_A1) = p;
    call(FREE_REENT);
  }
  u32 realloc(u32 p, u32 n) {
    reg(R_A0) = RECORD;
    reg(R_A1) = p;
    reg(R_A2) = n;
    call(REALLOC_REENT);
    EXPECT_EQ(psp_load_u32(HEAP_LOCK_COUNT), 0u);
    EXPECT_EQ(suspend_depth, 0);
    return reg(R_V0);
  }
  static void fill(u32 p, u32 n, u8 seed) {
    for (u32 i = 0; i < n; ++i) psp_store_u8(p + i, static_cast<u8>(seed + i));
  }
  static bool holds(u32 p, u32 n, u8 seed) {
    for (u32 i = 0; i < n; ++i) {
      if (psp_load_u8(p + i) != static_cast<u8>(seed + i)) return false;
    }
    return true;
  }
};

TEST_F(ReallocTest, NullIsAllocationAndOversizeFails) {
  const u32 p = realloc(0, 40);
  ASSERT_NE(p, 0u);
  EXPECT_EQ(size_of(p), 48u);
  fill(p, 44, 1);
  EXPECT_EQ(realloc(p, 0xFFFFFFF0u), 0u);
  EXPECT_TRUE(holds(p, 44, 1));
  EXPECT_EQ(size_of(p), 48u);
}

TEST_F(ReallocTest, ShrinkingSplitsOffARestOfAtLeastSixteenBytes) {
  const u32 p = malloc(200);  // a 208-byte chunk
  malloc(8);                  // keeps p away from the top
  fill(p, 200, 7);
  EXPECT_EQ(realloc(p, 196), p);  // needs 208 too: nothing to split
  EXPECT_EQ(size_of(p), 208u);
  EXPECT_EQ(realloc(p, 5), p);    // a 16-byte chunk; the 192-byte rest is released
  EXPECT_EQ(size_of(p), 16u);
  EXPECT_TRUE(holds(p, 5, 7));
  EXPECT_EQ(malloc(150), p + 16);  // the released rest serves the next request that fits
}

TEST_F(ReallocTest, GrowingInPlaceBeforeTheTopAndIntoAFreeNeighbour) {
  const u32 p = malloc(100);
  fill(p, 100, 3);
  const u32 top_before = psp_load_u32(HEAP_TOP);
  EXPECT_EQ(realloc(p, 1000), p);  // the top chunk follows
  EXPECT_GT(psp_load_u32(HEAP_TOP), top_before);
  EXPECT_TRUE(holds(p, 100, 3));
  // A free chunk after the block.
  const u32 q = malloc(64);
  const u32 r = malloc(300);
  malloc(8);
  free(r);
  fill(q, 64, 9);
  EXPECT_EQ(realloc(q, 300), q);
  EXPECT_TRUE(holds(q, 64, 9));
}

TEST_F(ReallocTest, GrowingBackwardsOrIntoANewBlockKeepsTheContents) {
  const u32 a = malloc(300);
  const u32 b = malloc(64);
  malloc(8);  // b's upper neighbour stays in use
  free(a);
  fill(b, 64, 5);
  const u32 moved = realloc(b, 300);  // into the free chunk before it
  EXPECT_EQ(moved, a);
  EXPECT_TRUE(holds(moved, 64, 5));
  // Both neighbours in use: a new block, the old one released.
  const u32 c = malloc(64);
  malloc(8);
  fill(c, 64, 11);
  const u32 d = realloc(c, 2000);
  EXPECT_NE(d, c);
  EXPECT_TRUE(holds(d, 64, 11));
  EXPECT_EQ(malloc(64), c);  // the old chunk is free again
}

TEST_F(ReallocTest, RandomResizesKeepTheirContents) {
  std::mt19937 rng(99);
  std::map<u32, std::pair<u32, u8>> live;
  for (int step = 0; step < 800; ++step) {
    const u32 op = rng() % 10;
    if (live.empty() || op < 3) {
      const u32 n = 1 + rng() % 600;
      const u32 p = malloc(n);
      ASSERT_NE(p, 0u);
      const u8 seed = static_cast<u8>(rng());
      fill(p, n, seed);
      live[p] = {n, seed};
    } else if (op < 4) {
      auto it = std::next(live.begin(), rng() % live.size());
      ASSERT_TRUE(holds(it->first, it->second.first, it->second.second)) << step;
      free(it->first);
      live.erase(it);
    } else {
      auto it = std::next(live.begin(), rng() % live.size());
      const auto [p, info] = *it;
      const u32 n = rng() % 3 == 0 ? rng() % 40 : 1 + rng() % 4000;
      const u32 q = realloc(p, n);
      ASSERT_NE(q, 0u);
      ASSERT_EQ(q % 16, 0u);
      ASSERT_GE(size_of(q) - 4, n);
      ASSERT_TRUE(holds(q, std::min(n, info.first), info.second)) << step;
      live.erase(it);
      fill(q, n, info.second);
      live[q] = {n, info.second};
    }
  }
  for (const auto& [p, info] : live) ASSERT_TRUE(holds(p, info.first, info.second));
}

}  // namespace
