// The block allocator: set-up and its refusals, first-fit allocation with rounding, freeing,
// reallocation, and the shared semaphore around the locking pools.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game/eboot/adhoc_layer/block_pool.h"
#include "game/eboot/adhoc_layer/conn_state.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

constexpr u32 POOL = 0x08B00000;
constexpr u32 NODES = POOL + BLOCK_POOL_SIZE;
constexpr u32 ARENA = 0x08C00000;
constexpr u32 SEMA_ID = 0x4000123;

class BlockPoolTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    psp_store_u32(NET_POOL_SEMA, 0xFFFFFFFF);
    fake_hle_logged(im::sceKernelCreateSema::nid, "create", [this] {
      EXPECT_EQ(reg(R_A0), BLOCK_POOL_SEMA_NAME);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), 1u);
      EXPECT_EQ(reg(R_T0), 0u);
      reg(R_V0) = create_result;
    });
    fake_hle_logged(im::sceKernelWaitSema::nid, "wait", [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = 0;
    });
    fake_hle_logged(im::sceKernelSignalSema::nid, "signal", [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = 0;
    });
  }
  // The semaphore calls and moves in call_log: "create", "wait <id>", "signal <id>", "move <bytes>".
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "create") out.push_back(c.name);
      if (c.name == "wait" || c.name == "signal") out.push_back(c.name + " " + std::to_string(c.arg(0)));
      if (c.name == "move") out.push_back(c.name + " " + std::to_string(c.arg(2)));
    }
    return out;
  }
  // A descriptor as the callers fill it, then block_pool_init.
  void init(u32 granule = 16, u32 size = 0x10000, u32 nodes = 64, u32 lock = 0) {
    describe(granule, size, nodes, lock);
    reg(R_A0) = POOL;
    run(eb::block_pool_init::address);
  }
  static void describe(u32 granule, u32 size, u32 nodes, u32 lock) {
    psp_store_u32(POOL + BLOCK_POOL_GRANULE, granule);
    psp_store_u32(POOL + BLOCK_POOL_ARENA, ARENA);
    psp_store_u32(POOL + BLOCK_POOL_ARENA_SIZE, size);
    psp_store_u32(POOL + BLOCK_POOL_NODES, NODES);
    psp_store_u32(POOL + BLOCK_POOL_NODE_COUNT, nodes);
    psp_store_u16(POOL + BLOCK_POOL_LOCKED, lock);
    psp_store_u16(POOL + BLOCK_POOL_ID, 3);
  }
  u32 alloc(u32 size) {
    reg(R_A0) = POOL;
    reg(R_A1) = size;
    run(eb::block_pool_alloc::address);
    return reg(R_V0);
  }
  void free_block(u32 address) {
    reg(R_A0) = POOL;
    reg(R_A1) = address;
    run(eb::block_pool_free::address);
  }
  u32 realloc(u32 address, u32 size) {
    reg(R_A0) = POOL;
    reg(R_A1) = address;
    reg(R_A2) = size;
    run(eb::block_pool_realloc::address);
    return reg(R_V0);
  }
  // The chain from the head: {address, size} of every node.
  static std::vector<std::pair<u32, u32>> chain() {
    std::vector<std::pair<u32, u32>> out;
    for (u32 n = psp_load_u32(POOL + BLOCK_POOL_HEAD); n != 0 && out.size() < 100;
         n = psp_load_u32(n + BLOCK_POOL_NODE_NEXT)) {
      out.push_back({psp_load_u32(n + BLOCK_POOL_NODE_ADDRESS), psp_load_u32(n + BLOCK_POOL_NODE_SIZE_FIELD)});
    }
    return out;
  }
  u32 create_result = SEMA_ID;
};

TEST_F(BlockPoolTest, InitBuildsTheSentinelsAndClearsArenaAndNodes) {
  for (u32 i = 0; i < 64 * 12; ++i) psp_store_u8(NODES + i, 0x5A);
  psp_store_u8(NODES + 64 * 12, 0x77);
  psp_store_u8(ARENA, 0x11);
  psp_store_u8(ARENA + 0xFFFF, 0x22);
  psp_store_u8(ARENA + 0x10000, 0x33);
  psp_store_u32(POOL + BLOCK_POOL_SPARE0, 9);
  psp_store_u32(POOL + BLOCK_POOL_SPARE1, 9);
  init();
  EXPECT_EQ(psp_load_u32(POOL + BLOCK_POOL_HEAD), NODES);
  EXPECT_EQ(psp_load_u32(POOL + BLOCK_POOL_TAIL), NODES + 12);
  EXPECT_EQ(chain(), (std::vector<std::pair<u32, u32>>{{ARENA - 16, 16}, {ARENA + 0x10000, 16}}));
  EXPECT_EQ(psp_load_u32(NODES + 12 + BLOCK_POOL_NODE_NEXT), 0u);
  for (u32 i = 24; i < 64 * 12; ++i) EXPECT_EQ(psp_load_u8(NODES + i), 0u) << i;
  EXPECT_EQ(psp_load_u8(NODES + 64 * 12), 0x77u);
  EXPECT_EQ(psp_load_u8(ARENA), 0u);
  EXPECT_EQ(psp_load_u8(ARENA + 0xFFFF), 0u);
  EXPECT_EQ(psp_load_u8(ARENA + 0x10000), 0x33u);
  EXPECT_EQ(psp_load_u32(POOL + BLOCK_POOL_SPARE0), 0u);
  EXPECT_EQ(psp_load_u32(POOL + BLOCK_POOL_SPARE1), 0u);
  EXPECT_EQ(psp_load_u16(POOL + BLOCK_POOL_ID), 3u);
  EXPECT_TRUE(lines().empty());  // a pool without locking makes no semaphore
}

TEST_F(BlockPoolTest, InitRefusesABadDescriptor) {
  const struct {
    u32 granule, arena, size, nodes, count, lock;
  } CASES[] = {
      {0, ARENA, 64, NODES, 4, 1},          {0xFFFFFFF0, ARENA, 64, NODES, 4, 1}, {16, 0, 64, NODES, 4, 1},
      {16, ARENA, 0, NODES, 4, 1},          {16, ARENA, 0x80000000, NODES, 4, 1}, {16, ARENA, 64, 0, 4, 1},
      {16, ARENA, 64, NODES, 1, 1},         {16, ARENA, 64, NODES, 0xFFFFFFFF, 1}, {16, ARENA, 64, NODES, 4, 2},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.granule);
    SCOPED_TRACE(c.count);
    describe(c.granule, c.size, c.count, c.lock);
    psp_store_u32(POOL + BLOCK_POOL_ARENA, c.arena);
    psp_store_u32(POOL + BLOCK_POOL_NODES, c.nodes);
    psp_store_u32(POOL + BLOCK_POOL_HEAD, 0xABCD);
    psp_store_u32(POOL + BLOCK_POOL_SPARE0, 9);
    psp_store_u32(NODES, 0x5A5A);
    reg(R_A0) = POOL;
    run(eb::block_pool_init::address);
    EXPECT_EQ(psp_load_u32(POOL + BLOCK_POOL_HEAD), 0xABCDu);
    EXPECT_EQ(psp_load_u32(POOL + BLOCK_POOL_SPARE0), 9u);
    EXPECT_EQ(psp_load_u32(NODES), 0x5A5Au);
    EXPECT_EQ(psp_load_u32(NET_POOL_SEMA), 0xFFFFFFFFu);
  }
  EXPECT_TRUE(lines().empty());
  // The smallest valid descriptor: granule 1, one byte, the two sentinels.
  init(1, 1, 2, 0);
  EXPECT_EQ(chain(), (std::vector<std::pair<u32, u32>>{{ARENA - 1, 1}, {ARENA + 1, 1}}));
}

TEST_F(BlockPoolTest, AllocIsFirstFitInGranules) {
  init();
  EXPECT_EQ(alloc(0), 0u);
  EXPECT_EQ(alloc(1), ARENA);        // 1 rounds up to 16
  EXPECT_EQ(alloc(16), ARENA + 16);  // a whole granule stays as it is
  EXPECT_EQ(alloc(17), ARENA + 32);  // 17 takes 32
  const u32 p3 = alloc(16);
  EXPECT_EQ(p3, ARENA + 64);
  free_block(ARENA + 16);
  EXPECT_EQ(alloc(32), ARENA + 80);  // the freed 16-byte hole is too small
  EXPECT_EQ(alloc(16), ARENA + 16);  // and an exact fit is taken
  EXPECT_EQ(chain(), (std::vector<std::pair<u32, u32>>{{ARENA - 16, 16},
                                                        {ARENA, 16},
                                                        {ARENA + 16, 16},
                                                        {ARENA + 32, 32},
                                                        {ARENA + 64, 16},
                                                        {ARENA + 80, 32},
                                                        {ARENA + 0x10000, 16}}));
}

TEST_F(BlockPoolTest, AllocFailsWhenNothingFitsOrNoNodeIsFree) {
  init();
  EXPECT_EQ(alloc(0x10001), 0u);
  EXPECT_EQ(alloc(0x10000), ARENA);  // the whole arena, exactly
  EXPECT_EQ(alloc(16), 0u);
  free_block(ARENA);
  // A granule that does not divide the size: 20 -> 24 with granule 12.
  init(12, 96, 4, 0);
  EXPECT_EQ(alloc(20), ARENA);
  EXPECT_EQ(alloc(20), ARENA + 24);
  EXPECT_EQ(alloc(1), 0u);  // four nodes: two sentinels and two blocks
  EXPECT_EQ(chain().size(), 4u);
  init(16, 0x10000, 2, 0);
  EXPECT_EQ(alloc(16), 0u);  // only the sentinels
}

TEST_F(BlockPoolTest, FreeUnlinksOnlyAWholeBlock) {
  init();
  const u32 a = alloc(16), b = alloc(16), c = alloc(16);
  psp_store_u32(b, 0xFEEDF00D);
  const u32 node_b = psp_load_u32(psp_load_u32(psp_load_u32(POOL + BLOCK_POOL_HEAD) + BLOCK_POOL_NODE_NEXT) + BLOCK_POOL_NODE_NEXT);
  free_block(b + 4);          // not a block's start
  free_block(ARENA - 16);     // the head sentinel is never freed
  free_block(ARENA + 0x10000);  // nor the tail
  EXPECT_EQ(chain().size(), 5u);
  free_block(b);
  EXPECT_EQ(chain(), (std::vector<std::pair<u32, u32>>{{ARENA - 16, 16}, {a, 16}, {c, 16}, {ARENA + 0x10000, 16}}));
  EXPECT_EQ(psp_load_u32(b), 0xFEEDF00Du);  // the bytes stay
  for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(node_b + k), 0u) << k;
  free_block(b);  // twice: nothing
  EXPECT_EQ(chain().size(), 4u);
  EXPECT_EQ(alloc(16), b);  // the freed node and hole are taken again
}

TEST_F(BlockPoolTest, ReallocMovesTheSmallerSize) {
  init();
  fake_logged(eb::memmove::address, "move", [this] {
    copy(reg(R_A0), reg(R_A1), reg(R_A2));
  });
  EXPECT_EQ(realloc(0, 20), ARENA);  // address 0 allocates (rounded)
  EXPECT_EQ(chain()[1].second, 32u);
  for (u32 i = 0; i < 32; ++i) psp_store_u8(ARENA + i, 0x40 + i);
  const u32 other = alloc(16);  // ARENA + 32
  // Growing: a new block past the neighbour gets the 32 old bytes; the old block is free.
  const u32 grown = realloc(ARENA, 48);
  EXPECT_EQ(grown, ARENA + 48);
  EXPECT_EQ(lines(), (std::vector<std::string>{"move 32"}));
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(psp_load_u8(grown + i), 0x40 + i) << i;
  EXPECT_EQ(chain(), (std::vector<std::pair<u32, u32>>{
                         {ARENA - 16, 16}, {other, 16}, {grown, 48}, {ARENA + 0x10000, 16}}));
  // Shrinking: the first hole that fits, 16 bytes moved.
  call_log.clear();
  const u32 shrunk = realloc(grown, 1);
  EXPECT_EQ(shrunk, ARENA);
  EXPECT_EQ(lines(), (std::vector<std::string>{"move 16"}));
  EXPECT_EQ(psp_load_u8(ARENA + 15), 0x4Fu);
  EXPECT_EQ(chain(), (std::vector<std::pair<u32, u32>>{
                         {ARENA - 16, 16}, {shrunk, 16}, {other, 16}, {ARENA + 0x10000, 16}}));
  // Size 0 frees; an address that starts no block gives 0 and changes nothing.
  EXPECT_EQ(realloc(other, 0), 0u);
  EXPECT_EQ(chain().size(), 3u);
  call_log.clear();
  EXPECT_EQ(realloc(ARENA + 4, 16), 0u);
  EXPECT_EQ(chain().size(), 3u);
  EXPECT_TRUE(lines().empty());
  // No room for the new size: 0, the old block kept.
  EXPECT_EQ(realloc(shrunk, 0x10000), 0u);
  EXPECT_EQ(chain(), (std::vector<std::pair<u32, u32>>{{ARENA - 16, 16}, {shrunk, 16}, {ARENA + 0x10000, 16}}));
}

TEST_F(BlockPoolTest, LockingPoolsShareOneSemaphore) {
  init(16, 0x10000, 64, 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"create"}));
  EXPECT_EQ(psp_load_u32(NET_POOL_SEMA), SEMA_ID);
  init(16, 0x10000, 64, 1);  // already created: kept
  EXPECT_EQ(lines().size(), 1u);
  psp_store_u32(NET_POOL_SEMA, 0);  // id 0 is a semaphore too
  init(16, 0x10000, 64, 1);
  EXPECT_EQ(lines().size(), 1u);
  psp_store_u32(NET_POOL_SEMA, SEMA_ID);
  call_log.clear();
  EXPECT_EQ(alloc(0), 0u);  // size 0: no lock taken
  EXPECT_TRUE(lines().empty());
  const std::string wait = "wait " + std::to_string(SEMA_ID), signal = "signal " + std::to_string(SEMA_ID);
  const u32 a = alloc(16);
  EXPECT_EQ(lines(), (std::vector<std::string>{wait, signal}));
  call_log.clear();
  free_block(a);
  EXPECT_EQ(lines(), (std::vector<std::string>{wait, signal}));
  // Reallocation holds the lock once around its inner allocation and free.
  const u32 b = alloc(16);
  call_log.clear();
  EXPECT_NE(realloc(b, 32), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{wait, signal}));
  EXPECT_EQ(psp_load_u16(POOL + BLOCK_POOL_LOCKED), 1u);  // the flag is put back
  call_log.clear();
  realloc(ARENA + 4, 32);  // no such block: the lock is still released
  EXPECT_EQ(lines(), (std::vector<std::string>{wait, signal}));
  // A failed creation is kept, and the next locking set-up tries again.
  psp_store_u32(NET_POOL_SEMA, 0xFFFFFFFF);
  create_result = 0x80020190;
  call_log.clear();
  init(16, 0x10000, 64, 1);
  EXPECT_EQ(psp_load_u32(NET_POOL_SEMA), 0x80020190u);
  create_result = SEMA_ID;
  init(16, 0x10000, 64, 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"create", "create"}));
  EXPECT_EQ(psp_load_u32(NET_POOL_SEMA), SEMA_ID);
}

TEST_F(BlockPoolTest, NodeSearchesFromTheirInnerEntries) {
  init(16, 0x10000, 8, 0);
  const u32 a = alloc(16);
  // The node scan resumed at its loop head with v1 node 2, a1 index 2, a2 the count.
  reg(R_A0) = POOL;
  reg(R_V1) = NODES + 24;
  reg(R_A1) = 2;
  reg(R_A2) = 8;
  run(0x088ad310);
  EXPECT_EQ(reg(R_V0), NODES + 36);  // node 2 holds the block, node 3 is free
  reg(R_V0) = 0x77;
  run(0x088ad340);  // the shared return keeps v0
  EXPECT_EQ(reg(R_V0), 0x77u);
  // The find walk: the head is compared, the tail is not.
  for (const auto& [address, want] : std::vector<std::pair<u32, u32>>{
           {ARENA - 16, NODES}, {a, NODES + 24}, {ARENA + 0x10000, 0}, {a + 16, 0}}) {
    reg(R_A0) = POOL;
    reg(R_A1) = address;
    run(eb::block_pool_find_node::address);
    EXPECT_EQ(reg(R_V0), want) << std::hex << address;
  }
  reg(R_A0) = POOL;
  reg(R_A1) = a;
  reg(R_V1) = NODES + 24;
  run(0x088ad350);
  EXPECT_EQ(reg(R_V0), NODES + 24);
}

}  // namespace
