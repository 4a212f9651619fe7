// The game heap on guest memory: first fit, alignment, exhaustion, freeing and the free chain's
// repair, checked against the heap's invariants after every operation.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/system_core/game_heap.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

constexpr u32 HEAP_INIT = 0x08859ae4;
constexpr u32 HEAP_RESET = 0x08859af0;
constexpr u32 HEAP_ALLOC = 0x08859b44;
constexpr u32 HEAP_FREE = 0x08859c40;

constexpr u32 BASE = 0x08A00000;  // 16-aligned arena
constexpr u32 SIZE = 0x28000;
constexpr u32 HEAP = BASE + SIZE;  // the control record right behind the arena

class HeapTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }

  void init(u32 size = SIZE) {
    reg(R_A0) = HEAP;
    reg(R_A1) = BASE;
    reg(R_A2) = size;
    call(HEAP_INIT);
  }
  u32 alloc(u32 size, u32 alignment = 16) {
    reg(R_A0) = HEAP;
    reg(R_A1) = size;
    reg(R_A2) = alignment;
    call(HEAP_ALLOC);
    return reg(R_V0);
  }
  void release(u32 data) {
    reg(R_A0) = HEAP;
    reg(R_A1) = data;
    call(HEAP_FREE);
  }
  static u32 field(u32 header, u32 offset) { return psp_load_u32(header + offset); }
  static u32 head() { return psp_load_u32(HEAP + GAME_HEAP_FREE_HEAD); }

  // Arena and record, to show an operation left the heap unchanged.
  static std::vector<u32> snapshot() {
    std::vector<u32> words;
    for (u32 a = BASE; a < HEAP + GAME_HEAP_RECORD_SIZE; a += 4) words.push_back(psp_load_u32(a));
    return words;
  }

  // The invariants: blocks linked both ways in address order from the anchor, extents and free
  // space tiling the arena, and the free chain holding exactly the blocks with free space, in
  // address order, linked back to the sentinel.
  static void expect_consistent(u32 size = SIZE) {
    std::vector<u32> with_free;
    u32 total = 0;
    u32 prev = 0;
    u32 natural_end = BASE;
    int n = 0;
    for (u32 b = BASE; b != 0 && n < 10000; b = field(b, HEAP_BLOCK_HEADER_NEXT), ++n) {
      EXPECT_EQ(field(b, HEAP_BLOCK_HEADER_PREV), prev) << std::hex << "block 0x" << b;
      EXPECT_EQ(b - field(b, HEAP_BLOCK_HEADER_DISPLACEMENT), natural_end) << std::hex << "block 0x" << b;
      if (b != BASE) {
        EXPECT_GE(field(b, HEAP_BLOCK_HEADER_UNITS), 3u);
      }
      total += field(b, HEAP_BLOCK_HEADER_UNITS) + field(b, HEAP_BLOCK_HEADER_FREE_UNITS);
      natural_end = b - field(b, HEAP_BLOCK_HEADER_DISPLACEMENT) +
                    16 * (field(b, HEAP_BLOCK_HEADER_UNITS) + field(b, HEAP_BLOCK_HEADER_FREE_UNITS));
      if (field(b, HEAP_BLOCK_HEADER_FREE_UNITS) != 0) with_free.push_back(b);
      prev = b;
    }
    EXPECT_EQ(total, size >> 4);
    std::vector<u32> chain;
    u32 expected_prev = HEAP + GAME_HEAP_SENTINEL;
    for (u32 b = head(); b != 0 && chain.size() < 10000; b = field(b, HEAP_BLOCK_HEADER_NEXT_FREE)) {
      const u32 pf = field(b, HEAP_BLOCK_HEADER_PREV_FREE);
      // Right after heap_init the anchor is the only member, with prev_free 0.
      if (!(b == BASE && pf == 0 && chain.empty())) {
        EXPECT_EQ(pf, expected_prev) << std::hex << "member 0x" << b;
      }
      chain.push_back(b);
      expected_prev = b;
    }
    EXPECT_EQ(chain, with_free);
  }
};

TEST_F(HeapTest, WorkedExample) {
  init();
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_UNITS), 2u);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_FREE_UNITS), 0x27FEu);  // (0x28000 - 32) / 16
  EXPECT_EQ(head(), BASE);
  const u32 data = alloc(100);
  EXPECT_EQ(data, BASE + 64);
  const u32 header = data - 32;
  EXPECT_EQ(field(header, HEAP_BLOCK_HEADER_UNITS), 10u);  // (100 + 16 + 47) >> 4
  EXPECT_EQ(field(header, HEAP_BLOCK_HEADER_DISPLACEMENT), 0u);
  EXPECT_EQ(field(header, HEAP_BLOCK_HEADER_FREE_UNITS), 10228u);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_FREE_UNITS), 0u);
  EXPECT_EQ(head(), header);
  expect_consistent();
  release(data);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_FREE_UNITS), 10238u);  // 10 + 10228 back to the anchor
  EXPECT_EQ(head(), BASE);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_PREV_FREE), HEAP + GAME_HEAP_SENTINEL);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_NEXT), 0u);
  expect_consistent();
}

TEST_F(HeapTest, RefusalsLeaveTheHeapUnchanged) {
  init();
  const std::vector<u32> before = snapshot();
  EXPECT_EQ(alloc(0), 0u);
  EXPECT_EQ(alloc(SIZE), 0u);  // no member has that many free units
  EXPECT_EQ(snapshot(), before);
  // Exact fit: the block takes all free space, leaves the chain empty, and the next request fails.
  const u32 all = alloc(0x27FE * 16 - 63);  // need = (size + 16 + 47) >> 4 = 0x27FE, all there is
  ASSERT_NE(all, 0u);
  EXPECT_EQ(field(all - 32, HEAP_BLOCK_HEADER_FREE_UNITS), 0u);
  EXPECT_EQ(field(all - 32, HEAP_BLOCK_HEADER_PREV_FREE), 0u);
  EXPECT_EQ(head(), 0u);
  const std::vector<u32> full = snapshot();
  EXPECT_EQ(alloc(1), 0u);
  EXPECT_EQ(snapshot(), full);
  expect_consistent();
}

TEST_F(HeapTest, FreeIgnoresNullTheAnchorAndASecondFree) {
  init();
  const u32 a = alloc(64);
  const u32 b = alloc(64);
  ASSERT_NE(b, 0u);
  release(a);
  const std::vector<u32> after_first = snapshot();
  const u32 CASES[] = {0, BASE + 32, a};  // null, the anchor's data, a block freed already
  for (u32 data : CASES) {
    SCOPED_TRACE(data);
    release(data);
    EXPECT_EQ(snapshot(), after_first);
  }
  expect_consistent();
}

TEST_F(HeapTest, FirstFitTakesTheLowerAddressedSpace) {
  init();
  const u32 a = alloc(256);
  const u32 b = alloc(256);
  const u32 c = alloc(256);
  const u32 d = alloc(256);
  release(b);  // a now has b's 19 units behind it
  release(d);  // c has d's units and the arena's rest
  EXPECT_EQ(head(), a - 32);
  const u32 e = alloc(200);  // fits behind a and behind c: a's space wins
  EXPECT_EQ(e, b);
  expect_consistent();
  const u32 f = alloc(400);  // fits only behind c
  EXPECT_EQ(f, d);
  (void)c;
  expect_consistent();
}

TEST_F(HeapTest, AlignmentMovesTheHeaderAndIsRecorded) {
  init();
  struct Case {
    u32 size;
    u32 alignment;
  };
  const Case CASES[] = {{40, 64}, {8, 4}, {100, 64}, {1, 1}, {48, 256}, {16, 16}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.size << " aligned " << c.alignment);
    const u32 data = alloc(c.size, c.alignment);
    ASSERT_NE(data, 0u);
    EXPECT_EQ(data % c.alignment, 0u);
    const u32 header = data - 32;
    EXPECT_LT(field(header, HEAP_BLOCK_HEADER_DISPLACEMENT), c.alignment < 16 ? 16u : c.alignment);
    // The extent covers the displacement, the header and the data.
    EXPECT_GE(field(header, HEAP_BLOCK_HEADER_UNITS) * 16, field(header, HEAP_BLOCK_HEADER_DISPLACEMENT) + 32 + c.size);
    expect_consistent();
  }
}

TEST_F(HeapTest, ArenaSizeRoundsDownToWholeUnits) {
  init(0x28008);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_FREE_UNITS), 0x27FEu);
  // heap_reset alone forgets every block handed out.
  alloc(100);
  reg(R_A0) = HEAP;
  call(HEAP_RESET);
  EXPECT_EQ(head(), BASE);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_FREE_UNITS), 0x27FEu);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_NEXT), 0u);
}

TEST_F(HeapTest, FreeingInsertsThePredecessorInAddressOrder) {
  init();
  const u32 a = alloc(64);
  const u32 b = alloc(64);
  const u32 c = alloc(64);
  const u32 d = alloc(64);  // holds the arena's rest
  ASSERT_EQ(head(), d - 32);
  // a follows the anchor, neither in the chain: the anchor goes in front of d.
  release(a);
  EXPECT_EQ(head(), BASE);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_NEXT_FREE), d - 32);
  expect_consistent();
  // c lies between b and d; b is out of the chain, so the walk back from b finds the anchor and
  // b goes in between the anchor and d.
  release(c);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_NEXT_FREE), b - 32);
  EXPECT_EQ(field(b - 32, HEAP_BLOCK_HEADER_NEXT_FREE), d - 32);
  EXPECT_EQ(field(b - 32, HEAP_BLOCK_HEADER_PREV_FREE), BASE);
  expect_consistent();
  // Freeing d, the last member: b (in the chain) takes d's space, d leaves the chain.
  release(d);
  EXPECT_EQ(field(b - 32, HEAP_BLOCK_HEADER_NEXT_FREE), 0u);
  expect_consistent();
  release(b);  // everything back with the anchor
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_FREE_UNITS), 0x27FEu);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_NEXT), 0u);
  expect_consistent();
}

TEST_F(HeapTest, MixedSequenceKeepsTheInvariants) {
  init();
  std::vector<u32> live;
  u32 seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245 + 12345;
    return seed >> 16;
  };
  const u32 ALIGNMENTS[] = {4, 16, 64};
  for (int step = 0; step < 300; ++step) {
    if (live.empty() || next() % 3 != 0) {
      const u32 data = alloc(1 + next() % 700, ALIGNMENTS[next() % 3]);
      if (data != 0) live.push_back(data);
    } else {
      const std::size_t k = next() % live.size();
      release(live[k]);
      live.erase(live.begin() + static_cast<long>(k));
    }
    expect_consistent();
    if (HasFailure()) {
      ADD_FAILURE() << "at step " << step;
      return;
    }
  }
  for (u32 data : live) release(data);
  EXPECT_EQ(field(BASE, HEAP_BLOCK_HEADER_FREE_UNITS), 0x27FEu);
  expect_consistent();
}

}  // namespace
