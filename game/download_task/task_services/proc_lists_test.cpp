// The process pool and lists: the free list's order, head and tail links, removal from every
// position, and walks whose handlers remove nodes or add new ones. memset is the real one.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/globals.h"
#include "host/core/function_table.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;

constexpr u32 HANDLER = 0x08C00000;  // fake handlers at HANDLER + 16k

class ProcListsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    psp_store_u32(DL_PROC_CLEARED_A, 7);
    psp_store_u32(DL_PROC_CLEARED_B, 7);
    for (u32 l : {0u, 4u, 5u, 9u}) {
      psp_store_u32(DL_PROC_HEADS + 4 * l, 0x1234);
      psp_store_u32(DL_PROC_TAILS + 4 * l, 0x1234);
    }
    psp_store_u32(DL_PROC_POOL + 100, 0xFFFFFFFF);
    call(dt::dl_proc_pool_init::address);
    fake_logged(HANDLER, "handler", [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);  // the walk's ra +12
    });
  }
  // The nodes the handlers ran for (their a0), in order.
  std::vector<u32> seen() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) out.push_back(c.arg(0));
    return out;
  }
  static u32 node(u32 k) { return DL_PROC_POOL + DL_PROC_NODE_SIZE * k; }
  u32 add(u32 list, u32 at_tail) {
    reg(R_A0) = list;
    reg(R_A1) = at_tail;
    call(dt::dl_proc_add::address);
    return reg(R_V0);
  }
  // dl_proc_add from inside a handler.
  u32 nested_add(u32 list, u32 at_tail) {
    reg(R_A0) = list;
    reg(R_A1) = at_tail;
    psp_dispatch(dt::dl_proc_add::address);
    return reg(R_V0);
  }
  void remove(u32 n) {
    reg(R_A0) = n;
    reg(R_A1) = 0x5A;  // stale: the release gives memset its own fill byte and size
    reg(R_A2) = 0x5A;
    call(dt::dl_proc_remove::address);
  }
  // The list from its head, checking the back links and the tail.
  std::vector<u32> list(u32 l) {
    std::vector<u32> out;
    u32 prev = 0;
    for (u32 n = psp_load_u32(DL_PROC_HEADS + 4 * l); n != 0; n = psp_load_u32(n + DL_PROC_NODE_NEXT)) {
      EXPECT_EQ(psp_load_u32(n + DL_PROC_NODE_PREV), prev);
      EXPECT_EQ(psp_load_u8(n + DL_PROC_NODE_LIST), l);
      out.push_back(n);
      prev = n;
    }
    EXPECT_EQ(psp_load_u32(DL_PROC_TAILS + 4 * l), prev);
    return out;
  }
  void handlers(u32 n, u32 update_on, u32 draw_on, u32 fake = HANDLER) {
    psp_store_u8(n + DL_PROC_NODE_UPDATE_ON, update_on);
    psp_store_u8(n + DL_PROC_NODE_DRAW_ON, draw_on);
    psp_store_u32(n + DL_PROC_NODE_UPDATE, fake);
    psp_store_u32(n + DL_PROC_NODE_DRAW, fake);
  }
  void walk(u32 fn, u32 l) {
    reg(R_A0) = l;
    call(fn);
  }
};

TEST_F(ProcListsTest, InitClearsEverythingAndChainsThePool) {
  EXPECT_EQ(psp_load_u32(DL_PROC_CLEARED_A), 0u);
  EXPECT_EQ(psp_load_u32(DL_PROC_CLEARED_B), 0u);
  for (u32 l = 0; l < 10; ++l) {
    EXPECT_EQ(psp_load_u32(DL_PROC_HEADS + 4 * l), 0u) << l;
    EXPECT_EQ(psp_load_u32(DL_PROC_TAILS + 4 * l), 0u) << l;
  }
  EXPECT_EQ(psp_load_u32(DL_PROC_POOL + 100), 0u);
  EXPECT_EQ(psp_load_u32(DL_PROC_FREE_HEAD), node(0));
  EXPECT_EQ(psp_load_u32(node(0) + DL_PROC_NODE_NEXT), node(1));
  EXPECT_EQ(psp_load_u32(node(766) + DL_PROC_NODE_NEXT), node(767));
  EXPECT_EQ(psp_load_u32(node(767) + DL_PROC_NODE_NEXT), 0u);
}

TEST_F(ProcListsTest, SevenHundredSixtyEightAddsInAddressOrderThenNone) {
  for (u32 k = 0; k < 768; ++k) ASSERT_EQ(add(k % 10, k & 1), node(k)) << k;
  EXPECT_EQ(add(0, 0), 0u);
  reg(R_V0) = 0x5555;
  call(dt::dl_proc_take::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(list(3).size(), 77u);
}

TEST_F(ProcListsTest, HeadAndTailLinks) {
  // A head add clears the back link itself, whatever the free node held.
  psp_store_u32(psp_load_u32(DL_PROC_FREE_HEAD) + DL_PROC_NODE_PREV, 0x1234);
  const u32 a = add(4, 0);
  EXPECT_EQ(list(4), (std::vector<u32>{a}));
  const u32 b = add(4, 0);
  const u32 c = add(4, 1);
  EXPECT_EQ(list(4), (std::vector<u32>{b, a, c}));
  EXPECT_EQ(list(5), std::vector<u32>{});
  const u32 d = add(5, 1);
  EXPECT_EQ(list(5), (std::vector<u32>{d}));
}

TEST_F(ProcListsTest, RemovalFromEveryPositionAndReuse) {
  const u32 a = add(2, 1), b = add(2, 1), c = add(2, 1), d = add(2, 1);
  remove(b);  // middle
  EXPECT_EQ(list(2), (std::vector<u32>{a, c, d}));
  remove(a);  // head
  EXPECT_EQ(list(2), (std::vector<u32>{c, d}));
  remove(d);  // tail
  EXPECT_EQ(list(2), (std::vector<u32>{c}));
  remove(c);  // the only node
  EXPECT_EQ(list(2), std::vector<u32>{});
  EXPECT_EQ(psp_load_u32(DL_PROC_HEADS + 8), 0u);
  // Last in, first out, cleared except for the list links.
  psp_store_u32(c + 40, 0xAAAA);
  const u32 again = add(7, 0);
  EXPECT_EQ(again, c);
  EXPECT_EQ(psp_load_u32(again + 40), 0xAAAAu);  // taking does not clear: releasing did
  remove(again);
  EXPECT_EQ(psp_load_u32(again + 40), 0u);
  EXPECT_EQ(psp_load_u32(again + DL_PROC_NODE_NEXT), d);  // released b, a, d, c: the free list is c, d, a, b
  EXPECT_EQ(add(1, 0), c);
  EXPECT_EQ(add(1, 0), d);
  EXPECT_EQ(add(1, 0), a);
  EXPECT_EQ(add(1, 0), b);
}

TEST_F(ProcListsTest, WalksHonourTheirFlagsInListOrder) {
  const u32 a = add(6, 1), b = add(6, 1), c = add(6, 1);
  handlers(a, 1, 0);
  handlers(b, 0, 1);
  handlers(c, 1, 1);
  walk(dt::dl_proc_list_update::address, 6);
  EXPECT_EQ(seen(), (std::vector<u32>{a, c}));
  call_log.clear();
  walk(dt::dl_proc_list_draw::address, 6);
  EXPECT_EQ(seen(), (std::vector<u32>{b, c}));
  call_log.clear();
  walk(dt::dl_proc_list_draw::address, 9);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(ProcListsTest, AHandlerMayRemoveItsNodeOrAddOthers) {
  const u32 remover = HANDLER + 16, adder = HANDLER + 32;
  std::vector<u32> added;
  fake_logged(remover, "remover", [] {
    psp_dispatch(dt::dl_proc_remove::address);  // as the handler's own call would
  });
  u32 a = add(0, 1), b = add(0, 1), c = add(0, 1);
  handlers(a, 1, 1);
  handlers(b, 1, 1, remover);
  handlers(c, 1, 1);
  walk(dt::dl_proc_list_update::address, 0);
  EXPECT_EQ(seen(), (std::vector<u32>{a, b, c}));
  EXPECT_EQ(logged_fns(), (std::vector<u32>{HANDLER, remover, HANDLER}));
  EXPECT_EQ(list(0), (std::vector<u32>{a, c}));
  // Added at the tail during the walk at an earlier node: visited; at the head: not.
  fake_logged(adder, "adder", [this, &added] {
    const u32 tail = nested_add(0, 1), head = nested_add(0, 0);
    handlers(tail, 1, 1);
    handlers(head, 1, 1);
    added = {tail, head};
  });
  handlers(a, 1, 1, adder);
  call_log.clear();
  walk(dt::dl_proc_list_update::address, 0);
  EXPECT_EQ(seen(), (std::vector<u32>{a, c, added[0]}));
  EXPECT_EQ(logged_fns(), (std::vector<u32>{adder, HANDLER, HANDLER}));
}

}  // namespace
