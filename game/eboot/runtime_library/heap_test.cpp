// The library heap over a fake break: request sizes, the first extension's alignment, exact
// bins and the last remainder, and a random stress run checked after every step (chunks tile
// the heap, free chunks carry their foot and are exactly those in the bins, no two free chunks
// touch, block contents survive) ending in a trim that gives pages back.
#include <map>
#include <random>
#include <set>

#include "game/eboot/runtime_library/heap_globals.h"
#include "game/eboot/runtime_library/nids.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

namespace nid = rtl_test::nid;
namespace eb = game::eboot;

constexpr u32 MALLOC_REENT = 0x0880b70c;
constexpr u32 FREE_REENT = 0x0880aa40;
constexpr u32 TRIM = 0x0880a91c;
constexpr u32 SBRK_REENT = 0x0880e430;
constexpr u32 RECORD = 0x08A50000;
constexpr u32 BREAK_START = 0x08C00004;  // deliberately off the chunk alignment
constexpr u32 BREAK_LIMIT = 0x08C00000 + 0x00400000;

u32 size_of(u32 c) { return psp_load_u32(c + 4) & ~3u; }

class HeapTest : public rtl_test::RtlTest {
 protected:
  u32 brk = BREAK_START;
  std::vector<s32> sbrk_requests;
  int depth = 0;
  void SetUp() override {
    RtlTest::SetUp();
    // The game's data image: empty bins, the initial top of size 0, no break base yet.
    for (u32 i = 0; i < 128; ++i) {
      const u32 header = HEAP_BINS + 8 * i;
      psp_store_u32(header + 8, header);
      psp_store_u32(header + 12, header);
    }
    psp_store_u32(HEAP_SBRK_BASE, 0xFFFFFFFFu);
    psp_store_u32(HEAP_TRIM_THRESHOLD, 0x20000);
    fake_hle(nid::SUSPEND, [this] { guest_regs.r[R_V0] = depth++ == 0; });
    fake_hle(nid::RESUME, [this] {  // as the firmware: one level down, all the way with a non-zero state
      if (depth > 0) --depth;
      if (guest_regs.r[R_A0] != 0) depth = 0;
      guest_regs.r[R_V0] = 0;
    });
    fake_fn(SBRK_REENT, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], RECORD);
      const s32 inc = static_cast<s32>(guest_regs.r[R_A1]);
      sbrk_requests.push_back(inc);
      const u32 next = brk + static_cast<u32>(inc);
      if (next < BREAK_START || next > BREAK_LIMIT) {
        guest_regs.r[R_V0] = 0xFFFFFFFFu;
        return;
      }
      guest_regs.r[R_V0] = brk;
      brk = next;
    });
  }
  u32 malloc(u32 n) {
    reg(R_A0) = RECORD;
    reg(R_A1) = n;
    call(MALLOC_REENT);
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(psp_load_u32(HEAP_LOCK_COUNT), 0u);
    return reg(R_V0);
  }
  void free(u32 p) {
    reg(R_A0) = RECORD;
    reg(R_A1) = p;
    call(FREE_REENT);
    EXPECT_EQ(depth, 0);
  }
  // Walks the heap from its first chunk to the top and the bins; fails on any inconsistency.
  void check_heap(u32 first) {
    const u32 top = psp_load_u32(HEAP_TOP);
    std::set<u32> free_walk, free_bins;
    bool previous_free = false;
    u32 c = first;
    int steps = 0;
    while (c != top) {
      ASSERT_LT(c, top);
      ASSERT_LT(++steps, 100000);
      const u32 sz = size_of(c);
      ASSERT_GE(sz, 16u);
      ASSERT_EQ(sz % 16, 0u) << std::hex << c;
      const u32 next = c + sz;
      const bool in_use = (psp_load_u32(next + 4) & 1) != 0;
      if (!in_use) {
        ASSERT_FALSE(previous_free) << "adjacent free chunks at " << std::hex << c;
        ASSERT_EQ(psp_load_u32(next), sz) << "foot of " << std::hex << c;
        free_walk.insert(c);
      }
      previous_free = !in_use;
      c = next;
    }
    EXPECT_EQ(psp_load_u32(top + 4) & 1, 1u);
    for (u32 i = 1; i < 128; ++i) {
      const u32 header = HEAP_BINS + 8 * i;
      u32 prev = header;
      for (u32 p = psp_load_u32(header + 8); p != header; p = psp_load_u32(p + 8)) {
        ASSERT_EQ(psp_load_u32(p + 12), prev);
        ASSERT_TRUE(free_bins.insert(p).second);
        ASSERT_LT(free_bins.size(), 100000u);
        if (i >= 2 && i < 64) {
          ASSERT_EQ(size_of(p), 8 * i);
        }
        if (i >= 2) {
          ASSERT_NE(psp_load_u32(HEAP_BINBLOCKS) & (1u << (i / 4)), 0u) << i;
        }
        prev = p;
      }
    }
    EXPECT_EQ(free_walk, free_bins);
  }
};

TEST_F(HeapTest, RequestSizesAndTheFirstExtension) {
  EXPECT_EQ(malloc(0xFFFFFFEEu), 0u);  // nb wraps below the request
  EXPECT_EQ(malloc(0x7FFFFFEDu), 0u);  // nb negative
  EXPECT_EQ(hle_calls(nid::SUSPEND), 0u);
  const u32 a = malloc(0);
  EXPECT_EQ(a % 16, 0u);
  ASSERT_EQ(sbrk_requests.size(), 2u);
  EXPECT_EQ(sbrk_requests[0], 16 + 16);  // nb + pad + 16, not a page multiple
  EXPECT_EQ(psp_load_u32(HEAP_SBRK_BASE), BREAK_START);
  EXPECT_EQ(brk % 4096, 0u);  // the correction reaches the next page boundary
  EXPECT_EQ(size_of(a - 8), 16u);
  const u32 b = malloc(12);
  EXPECT_EQ(size_of(b - 8), 16u);
  const u32 c = malloc(13);
  EXPECT_EQ(size_of(c - 8), 32u);
  EXPECT_EQ(b, a + 16);
  EXPECT_EQ(sbrk_requests.size(), 2u);  // served from the top
  EXPECT_GE(psp_load_u32(HEAP_MAX_TOTAL), brk - BREAK_START);
}

TEST_F(HeapTest, FreedChunksGoToTheirBinsAndAreReusedExactly) {
  const u32 guard0 = malloc(8);
  const u32 a = malloc(488);  // 496-byte chunk: small bin 62
  const u32 guard1 = malloc(8);
  const u32 b = malloc(500);  // 512-byte chunk: large bin 64
  const u32 guard2 = malloc(8);
  free(a);
  free(b);
  EXPECT_EQ(psp_load_u32(HEAP_BINS + 8 * 62 + 8), a - 8);
  EXPECT_EQ(psp_load_u32(HEAP_BINS + 8 * 64 + 8), b - 8);
  EXPECT_NE(psp_load_u32(HEAP_BINBLOCKS) & (1u << 15), 0u);
  EXPECT_NE(psp_load_u32(HEAP_BINBLOCKS) & (1u << 16), 0u);
  check_heap(guard0 - 8);
  EXPECT_EQ(malloc(488), a);  // the exact bin
  EXPECT_EQ(malloc(500), b);  // the large bin's chunk, whole
  // A split leaves the rest as the last remainder, which the next small request uses.
  free(b);
  const u32 small = malloc(100);  // a 112-byte chunk carved from b's 512
  EXPECT_EQ(small, b);
  const u32 remainder = psp_load_u32(HEAP_BINS + 8 + 8);
  EXPECT_EQ(remainder, b - 8 + 112);
  EXPECT_EQ(size_of(remainder), 400u);
  EXPECT_EQ(malloc(100), b + 112);
  check_heap(guard0 - 8);
  (void)guard1;
  (void)guard2;
}

TEST_F(HeapTest, RandomRunKeepsTheHeapConsistentAndTrimsAtTheEnd) {
  std::mt19937 rng(77);
  std::map<u32, std::pair<u32, u8>> live;  // block -> (size, fill byte)
  const u32 first = malloc(1) - 8;
  live[first + 8] = {1, 0};
  for (int step = 0; step < 1500; ++step) {
    if (live.size() < 5 || rng() % 100 < 55) {
      const u32 r = rng() % 100;
      const u32 n = r < 60 ? rng() % 200 : r < 95 ? rng() % 3000 : rng() % 100000;
      const u32 p = malloc(n);
      ASSERT_NE(p, 0u);
      ASSERT_EQ(p % 16, 0u);
      ASSERT_GE(size_of(p - 8) - 4, n);
      auto next = live.lower_bound(p);
      if (next != live.end()) {
        ASSERT_LE(p + n, next->first) << step;
      }
      if (next != live.begin()) {
        auto prev = std::prev(next);
        ASSERT_LE(prev->first + prev->second.first, p) << step;
      }
      const u8 fill = static_cast<u8>(rng());
      for (u32 i = 0; i < n; ++i) psp_store_u8(p + i, fill);
      live[p] = {n, fill};
    } else {
      auto it = live.begin();
      std::advance(it, rng() % live.size());
      const auto [p, info] = *it;
      for (u32 i = 0; i < info.first; ++i) ASSERT_EQ(psp_load_u8(p + i), info.second) << step;
      free(p);
      live.erase(it);
    }
    if (step % 50 == 0) {
      check_heap(first);
      if (HasFatalFailure()) return;
    }
  }
  check_heap(first);
  for (const auto& [p, info] : live) free(p);
  check_heap(first);
  // Everything went back: the top is trimmed to less than the threshold plus a page.
  EXPECT_LT(size_of(psp_load_u32(HEAP_TOP)), 0x20000u + 4096u);
  EXPECT_EQ(brk, psp_load_u32(HEAP_TOP) + size_of(psp_load_u32(HEAP_TOP)));
  EXPECT_EQ(psp_load_u32(HEAP_SBRKED_TOTAL), brk - BREAK_START);
  EXPECT_GE(psp_load_u32(HEAP_MAX_TOTAL), psp_load_u32(HEAP_SBRKED_TOTAL));
}

TEST_F(HeapTest, TrimGivesBackWholePagesAboveTheMinimum) {
  struct Case {
    u32 top_size, released;
  };
  const Case CASES[] = {{4104, 0}, {4120, 4096}, {8200, 4096}, {12296, 8192}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.top_size);
    const u32 top = 0x08D00008;
    psp_store_u32(HEAP_TOP, top);
    psp_store_u32(top + 4, c.top_size | 1);
    brk = top + c.top_size;
    psp_store_u32(HEAP_SBRKED_TOTAL, 0x10000);
    reg(R_A0) = RECORD;
    reg(R_A1) = 0;
    fake_fn(SBRK_REENT, [this] {
      const s32 inc = static_cast<s32>(guest_regs.r[R_A1]);
      guest_regs.r[R_V0] = brk;
      brk += static_cast<u32>(inc);
    });
    call(TRIM);
    EXPECT_EQ(reg(R_V0), c.released ? 1u : 0u);
    EXPECT_EQ(size_of(top), c.top_size - c.released);
    EXPECT_EQ(psp_load_u32(HEAP_SBRKED_TOTAL), 0x10000 - c.released);
  }
  // The break moved by someone else: nothing is given back.
  psp_store_u32(0x08D00008 + 4, 12296 | 1);
  brk = 0x08D00008 + 12296 + 64;
  reg(R_A0) = RECORD;
  reg(R_A1) = 0;
  call(TRIM);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(size_of(0x08D00008), 12296u);
}

TEST_F(HeapTest, TheHighWaterMarksFollowTheBreakAndNeverFall) {
  // Two marks raised at the same moment, each against its own value.
  psp_store_u32(HEAP_MAX_TOTAL, 0x00020000);
  const u32 first = malloc(0);
  const u32 total = psp_load_u32(HEAP_SBRKED_TOTAL);
  EXPECT_EQ(total, brk - BREAK_START);
  EXPECT_EQ(psp_load_u32(HEAP_MAX_SBRKED), total);
  EXPECT_EQ(psp_load_u32(HEAP_MAX_TOTAL), 0x00020000u);  // already above
  // A growth in place raises both.
  const u32 big = malloc(0x30000);
  ASSERT_NE(big, 0u);
  const u32 grown = psp_load_u32(HEAP_SBRKED_TOTAL);
  EXPECT_GT(grown, 0x00020000u);
  EXPECT_EQ(psp_load_u32(HEAP_MAX_SBRKED), grown);
  EXPECT_EQ(psp_load_u32(HEAP_MAX_TOTAL), grown);
  // Trimming lowers the total, not the marks.
  free(big);
  EXPECT_LT(psp_load_u32(HEAP_SBRKED_TOTAL), grown);
  EXPECT_EQ(psp_load_u32(HEAP_MAX_SBRKED), grown);
  EXPECT_EQ(psp_load_u32(HEAP_MAX_TOTAL), grown);
  (void)first;
}

TEST_F(HeapTest, AForeignBreakRetiresTheOldTopBehindTwoFences) {
  const u32 first = malloc(100);
  const u32 old_top = psp_load_u32(HEAP_TOP);
  const u32 ts = size_of(old_top);
  const u32 old_bit = psp_load_u32(old_top + 4) & 1;
  ASSERT_EQ(old_top + ts, brk);
  brk += 64;  // another user of the break takes 64 bytes
  const u32 foreign_end = brk;
  sbrk_requests.clear();
  const u32 p = malloc(ts + 100);  // more than the top holds
  ASSERT_NE(p, 0u);
  // The first request is a page multiple; the break continues the foreign end, so the new top
  // starts there, aligned so that its chunks are 16-byte aligned, and the correction reaches
  // the next page boundary.
  ASSERT_EQ(sbrk_requests.size(), 2u);
  const u32 sbrk_size = static_cast<u32>(sbrk_requests[0]);
  EXPECT_EQ(sbrk_size % 4096, 0u);
  const u32 new_top = foreign_end + 8;  // (foreign_end + 8) & 15 = 8 on a page boundary + 64
  EXPECT_EQ(p, new_top + 8);
  EXPECT_EQ(static_cast<u32>(sbrk_requests[1]), 8 + 4096 - ((new_top + sbrk_size) & 4095));
  EXPECT_EQ(brk % 4096, 0u);
  EXPECT_EQ(psp_load_u32(HEAP_SBRKED_TOTAL), brk - BREAK_START);  // the foreign bytes count
  EXPECT_EQ(psp_load_u32(HEAP_MAX_SBRKED), brk - BREAK_START);
  // The old top shrinks to a multiple of 16 below two 8-byte fence chunks and goes to a bin.
  const u32 os = (ts - 12) & ~15u;
  EXPECT_EQ(size_of(old_top), os);
  EXPECT_EQ(psp_load_u32(old_top + 4) & 1, old_bit);
  EXPECT_EQ(psp_load_u32(old_top + os + 4), 4u);  // 5, the in-use-below bit cleared by the release
  EXPECT_EQ(psp_load_u32(old_top + os + 8), 5u);
  const u32 index = os < 512 ? os >> 3 : 0;
  if (index != 0) {
    EXPECT_EQ(psp_load_u32(HEAP_BINS + 8 * index + 8), old_top);
  }
  EXPECT_EQ(psp_load_u32(old_top + os), os);  // the free chunk's foot
  EXPECT_EQ(malloc(os - 8), old_top + 8);      // and it serves a request of its size
  (void)first;
}

TEST_F(HeapTest, AForeignBreakAfterATopTooSmallToFreeLeavesOnlyTheFences) {
  malloc(100);
  const u32 ts0 = size_of(psp_load_u32(HEAP_TOP));
  malloc(ts0 - 24 - 16);  // leaves a 24-byte top: 0 bytes below the fences
  const u32 old_top = psp_load_u32(HEAP_TOP);
  ASSERT_EQ(size_of(old_top), 24u);
  brk += 64;
  EXPECT_NE(malloc(100), 0u);
  EXPECT_EQ(psp_load_u32(old_top + 4), 5u);  // the old top's own size word is the first fence
  EXPECT_EQ(psp_load_u32(old_top + 8), 5u);
}

TEST_F(HeapTest, AForeignBreakAfterATopTooSmallToKeep) {
  malloc(100);
  const u32 old_top = psp_load_u32(HEAP_TOP);
  psp_store_u32(old_top + 4, 8 | 1);  // an 8-byte top
  brk += 64;
  EXPECT_EQ(malloc(64), 0u);  // the new top has size 0 this time
  const u32 new_top = psp_load_u32(HEAP_TOP);
  EXPECT_NE(new_top, old_top);
  EXPECT_EQ(psp_load_u32(new_top + 4), 1u);
  EXPECT_EQ(psp_load_u32(old_top + 4), 8u | 1u);  // not retired: no fences
  EXPECT_EQ(psp_load_u32(old_top + 8 + 4), 0u);
}

TEST_F(HeapTest, AnExhaustedBlockLosesItsBitOnlyWhenTheBinsBelowItsStartAreEmpty) {
  struct Case {
    const char* what;
    bool chunk_in_bin_64;  // a 512-byte chunk filed in bin 64
    u32 stale_bits;        // bits set by hand with their bins empty
    u32 request;
    u32 bits_after;        // of blocks 16 and 20
  };
  const Case CASES[] = {
      {"a stale block above the request", false, 1u << 20, 493, 0},
      {"the start's own block, empty below the start", false, 1u << 16, 569, 0},
      {"the start's own block, a chunk below the start", true, 0, 569, 1u << 16},
      {"both", true, 1u << 20, 569, 1u << 16},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    TearDown();
    brk = BREAK_START;
    sbrk_requests.clear();
    depth = 0;
    SetUp();
    const u32 guard0 = malloc(8);
    if (c.chunk_in_bin_64) {
      const u32 a = malloc(500);
      malloc(8);
      free(a);
      ASSERT_EQ(psp_load_u32(HEAP_BINS + 8 * 64 + 8), a - 8);
    }
    psp_store_u32(HEAP_BINBLOCKS, psp_load_u32(HEAP_BINBLOCKS) | c.stale_bits);
    const u32 top = psp_load_u32(HEAP_TOP);
    EXPECT_EQ(malloc(c.request), top + 8);  // nothing in the bins fits: from the top
    EXPECT_EQ(psp_load_u32(HEAP_BINBLOCKS) & ((1u << 16) | (1u << 20)), c.bits_after);
    (void)guard0;
  }
}

TEST_F(HeapTest, ALargeBinKeepsDecreasingSizeOrderWhenAChunkIsFiled) {
  // Inside one big block: A, a free chunk of 560 (or 528) bytes already in bin 64, a 16-byte
  // chunk in use, then a chunk of 528 or 512 bytes, then the rest of the block in use. That
  // chunk goes into bin 64 behind a larger A (512 bytes is a large size already) and in front
  // of an A of its own size, by the allocation's filing of a last remainder too small for its
  // request and by a release.
  for (int k = 0; k < 6; ++k) {
    const bool by_release = k >= 3;
    const u32 r_size = k % 3 == 1 ? 512 : 528;
    const u32 a_size = k % 3 == 2 ? 528 : 560;
    const bool behind = a_size > r_size;
    SCOPED_TRACE(testing::Message() << (by_release ? "release " : "last remainder ") << r_size << " after " << a_size);
    TearDown();
    brk = BREAK_START;
    sbrk_requests.clear();
    depth = 0;
    SetUp();
    malloc(0);
    const u32 x = malloc(4000) - 8;
    const u32 x_size = size_of(x);
    const u32 a = x, g1 = x + a_size, r = g1 + 16, g2 = r + r_size;
    psp_store_u32(a + 4, a_size | 1);
    psp_store_u32(g1, a_size);
    psp_store_u32(g1 + 4, 16);  // in use, the chunk below free
    psp_store_u32(g2 + 4, (x + x_size - g2) | (by_release ? 1u : 0u));
    const u32 bin64 = HEAP_BINS + 8 * 64;
    psp_store_u32(bin64 + 8, a);
    psp_store_u32(bin64 + 12, a);
    psp_store_u32(a + 8, bin64);
    psp_store_u32(a + 12, bin64);
    psp_store_u32(HEAP_BINBLOCKS, psp_load_u32(HEAP_BINBLOCKS) | (1u << 16));
    if (by_release) {
      psp_store_u32(r + 4, r_size | 1);
      free(r + 8);
    } else {
      psp_store_u32(r + 4, r_size | 1);
      psp_store_u32(g2, r_size);
      const u32 bin1 = HEAP_BINS + 8;
      psp_store_u32(bin1 + 8, r);
      psp_store_u32(bin1 + 12, r);
      psp_store_u32(r + 8, bin1);
      psp_store_u32(r + 12, bin1);
      const u32 top = psp_load_u32(HEAP_TOP);
      EXPECT_EQ(malloc(557), top + 8);  // a 576-byte chunk: nothing in the bins fits
    }
    // Forward from the header: larger first, a new chunk in front of its own size.
    const u32 first = behind ? a : r, second = behind ? r : a;
    EXPECT_EQ(psp_load_u32(bin64 + 8), first);
    EXPECT_EQ(psp_load_u32(first + 8), second);
    EXPECT_EQ(psp_load_u32(second + 8), bin64);
    EXPECT_EQ(psp_load_u32(bin64 + 12), second);
    EXPECT_EQ(psp_load_u32(second + 12), first);
  }
}

TEST_F(HeapTest, ATrimTheBreakRefusesResynchronisesTheTotalWithTheBreak) {
  // The break will not shrink: the top and the total follow where the break now is.
  const u32 top = 0x08D00008;
  psp_store_u32(HEAP_TOP, top);
  psp_store_u32(top + 4, 12296 | 1);
  psp_store_u32(HEAP_SBRK_BASE, 0x08C00000);
  psp_store_u32(HEAP_SBRKED_TOTAL, 0x12345);
  brk = top + 12296;
  fake_fn(SBRK_REENT, [this] {
    const s32 inc = static_cast<s32>(guest_regs.r[R_A1]);
    if (inc < 0) {
      guest_regs.r[R_V0] = 0xFFFFFFFFu;
      brk += 64;  // meanwhile another user moved it up a little
      return;
    }
    guest_regs.r[R_V0] = brk;
  });
  reg(R_A0) = RECORD;
  reg(R_A1) = 0;
  call(TRIM);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(HEAP_SBRKED_TOTAL), brk - 0x08C00000);
  EXPECT_EQ(size_of(top), 12296u + 64);
  EXPECT_EQ(psp_load_u32(top + 4) & 1, 1u);
}

}  // namespace
