// The MenuContext's construction, destruction and task start: what each leaves in the record and
// the globals, which neighbours each calls, and the two paths of the task start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// Runs the guest routines by address on simulated memory: a test seeds the context record and
// globals, loads the argument registers, makes the call, then checks v0, memory and the log of
// neighbour calls. The neighbours are fakes that record their register arguments, so their order
// and inputs can be compared as plain lists. The second fixture builds on the first and fills the
// record with 0xFF, which makes a byte the task start leaves alone tell itself apart from one it
// clears. Expected offsets are mostly written as literals, so a changed record constant shows up
// as a failure.
constexpr u32 CONTEXT = 0x08B00000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 PLAYERS = 0x08B60000;
constexpr u32 CHARACTER = 0x08B61000;
constexpr u32 PLAY = 0x08B62000;

class MenuContextTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The fake has to fill memory for real, because the constructor gets its zeroes through memset
    // and the test reads the record back.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_logged(eb::operator_delete::address);
    // Bound to argument 0 of operator_delete, so the list holds the pointers handed over for
    // freeing, and an empty list means no free took place.
    freed.bind(call_log, eb::operator_delete::address, 0);
  }
  callee_arg_list freed;
};

TEST_F(MenuContextTest, ConstructZeroesAndPublishes) {
  std::vector<u32> array;
  fake_fn(eb::array_construct::address, [&] {
    array = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)};
    psp_store_u8(reg(R_A0), 0x77);  // whatever the constructors left is zeroed afterwards
  });
  // The pattern runs 16 bytes past the record, so a byte left unzeroed and a memset that is too
  // long both become visible.
  for (u32 i = 0; i < MENU_CONTEXT_SIZE + 16; ++i) psp_store_u8(CONTEXT + i, 0x5A);
  reg(R_A0) = CONTEXT;
  call(eb::menu_context_construct::address);
  EXPECT_EQ(reg(R_V0), CONTEXT);
  EXPECT_EQ(psp_load_u32(MENU_CONTEXT_PTR), CONTEXT);
  // The 20 entries of 36 bytes span offsets 3624 to 4343, inside the 4,640-byte record;
  // constructor and destructor go in as guest addresses, not host pointers.
  EXPECT_EQ(array, (std::vector<u32>{CONTEXT + 3624, eb::ui_request_entry_construct::address,
                                     eb::ui_request_entry_destroy::address, 36, 20}));
  for (u32 i = 0; i < MENU_CONTEXT_SIZE; ++i) ASSERT_EQ(psp_load_u8(CONTEXT + i), 0u) << i;
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_SIZE), 0x5Au);
}

TEST_F(MenuContextTest, DestroyReleasesAndFreesOnlyForAPositiveFlag) {
  std::vector<std::string> seen;
  fake_fn(eb::menu_resource_release::address, [&] { seen.push_back("release " + std::to_string(reg(R_A0))); });
  fake_fn(eb::array_destroy::address, [&] {
    // The entry reads as offset in the record, 1 if the destructor address matches, entry size and
    // count, which gives "array 3624 1 36 20".
    seen.push_back("array " + std::to_string(reg(R_A0) - CONTEXT) + " " +
                   std::to_string(reg(R_A1) == eb::ui_request_entry_destroy::address) + " " +
                   std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
  });
  // Only the low halfword of the flag counts, taken as signed: 0x10001 becomes 1 and frees, 0x8000
  // becomes -32768 and does not, 0x7FFF is the largest value that frees. 0xFFFFFFFF is the -1
  // passed at teardown.
  const struct {
    u32 flag;
    bool frees;
  } cases[] = {{0xFFFFFFFF, false}, {0, false}, {1, true}, {0x10001, true}, {0x8000, false}, {0x7FFF, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    // Published again for each case, since the previous call set the pointer to 0 and the check
    // below would otherwise hold without any store.
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    seen.clear();
    freed.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = c.flag;
    call(eb::menu_context_destroy::address);
    EXPECT_EQ(reg(R_V0), CONTEXT);
    EXPECT_EQ(seen, (std::vector<std::string>{"release " + std::to_string(CONTEXT), "array 3624 1 36 20"}));
    EXPECT_EQ(psp_load_u32(MENU_CONTEXT_PTR), 0u);
    EXPECT_EQ(freed, c.frees ? std::vector<u32>{CONTEXT} : std::vector<u32>{});
  }
  // A null object returns before any release or unpublishing, even with a positive flag, so the
  // published pointer must survive.
  psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
  seen.clear();
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::menu_context_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u32(MENU_CONTEXT_PTR), CONTEXT);
}

TEST_F(MenuContextTest, PlainDestructorsAndTheEmptyConstructor) {
  // Both destructors share one macro body, so the same cases run against each address.
  for (u32 address : std::initializer_list<u32>{eb::plain_object_destroy::address,
                                                 eb::ui_request_entry_destroy::address}) {
    SCOPED_TRACE(address);
    const struct {
      u32 object, flag;
      // As a signed halfword 0xFFFF is -1 and frees nothing; the null object returns 0 although
      // its flag asks for a free.
      bool frees;
    } cases[] = {{CONTEXT, 1, true}, {CONTEXT, 0, false}, {CONTEXT, 0xFFFF, false}, {0, 1, false}};
    for (const auto& c : cases) {
      freed.clear();
      reg(R_A0) = c.object;
      reg(R_A1) = c.flag;
      call(address);
      EXPECT_EQ(reg(R_V0), c.object);
      EXPECT_EQ(freed, c.frees ? std::vector<u32>{c.object} : std::vector<u32>{});
    }
  }
  reg(R_A0) = 0x1234;
  call(eb::ui_request_entry_construct::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

class MenuTaskInitTest : public MenuContextTest {
 protected:
  void SetUp() override {
    MenuContextTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    // The two literal addresses are the globals through which the routine finds the player manager
    // and the play state.
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      log("player");
      reg(R_V0) = CHARACTER;
    });
    fake_fn(eb::menu_slot_ids_reset::address, [this] { log("slots"); });
    fake_fn(eb::ui_request_ring_reset::address, [this] {
      EXPECT_EQ(psp_load_u16(CONTEXT + 1530), 0u);  // the resets of step 4 come first
      log("ring");
    });
    fake_fn(eb::menu_context_pick_mode::address, [this] { log("pick"); });
    fake_fn(eb::obj_or_linked_word16::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      log("counter");
      // Different results for selector 0 and 1, so swapped counters would show at +1368 and +1372.
      reg(R_V0) = reg(R_A1) == 0 ? 111 : 222;
    });
    // Must come before the run and not after, as the zero checks mean something only against a
    // non-zero fill.
    for (u32 i = 1300; i < 4640; ++i) psp_store_u8(CONTEXT + i, 0xFF);
    psp_store_u8(STATE + 16, 9);
    psp_store_u8(STATE + 1058, 9);
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 3);
    // Area 3 selects the float at 4 * 3 = 12 in the first table and the pair at 8 * 3 = 24 and 28
    // in the second.
    psp_store_float(0x08938A7C + 12, 6.0f);
    psp_store_float(0x0893887C + 24, 2.0f);
    psp_store_float(0x0893887C + 28, 4.0f);
    psp_store_u16(CHARACTER + 1608, 0x1234);
    psp_store_u8(CHARACTER + 1670, 0x56);
    // Seven neighbouring bytes get the distinct values 0x10 to 0x16, so each copied value names
    // the byte it came from.
    for (u32 i = 0; i < 7; ++i) psp_store_u8(STATE + 0x6ADDF + i, 0x10 + i);
  }
  void log(const char* what) {
    // The player and counter lookups take other objects in a0; the remaining neighbours must
    // receive the context, which the routine has to reload from s0 before each call.
    EXPECT_EQ(reg(R_A0) == CONTEXT || std::string(what) == "player" || std::string(what) == "counter", true) << what;
    seen.push_back(what);
  }
  void run() {
    reg(R_A0) = CONTEXT;
    call(eb::menu_context_task_init::address);
  }
  std::vector<std::string> seen;
};

TEST_F(MenuTaskInitTest, GamePathSetsEverything) {
  // These halfwords end as 0xFFFF, the same as the fill, so they are zeroed first to prove the
  // stores.
  for (u32 h : {1340u, 1352u, 1388u}) for (u32 i = 0; i < 8; ++i) psp_store_u8(CONTEXT + h + i, 0);
  psp_store_u32(CONTEXT + 1512, ~0x10u);      // the bit the start sets is clear
  psp_store_u32(CONTEXT + 1524, 0x12345678);  // and the word it sets to -1 holds something else
  run();
  for (u32 h : {1340u, 1352u, 1388u})
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u16(CONTEXT + h + 2 * i), 0xFFFFu) << h << " " << i;
  EXPECT_EQ(seen, (std::vector<std::string>{"player", "slots", "counter", "counter", "pick", "ring"}));
  const u32 c = CONTEXT;
  EXPECT_EQ(psp_load_u32(c + 1328), CHARACTER);
  EXPECT_EQ(psp_load_u32(c + 1320), 0xFFFFFFFFu & ~0x242Du);  // 0x2400, 0x4, 0x8, 0x1, 0x20
  EXPECT_EQ(psp_load_u32(c + 1512), 0xFFFFFFFFu & ~0x8Eu);    // 0x80, 0x2, 0x8, 0x4; 0x10 stays set
  for (u32 b : {1324u, 1325u, 1326u, 1327u, 1364u, 1398u, 1399u, 1402u, 1404u, 1405u, 1500u, 1501u, 1520u,
                1540u, 1543u, 4396u, 4408u, 4420u, 4432u, 4444u, 4456u, 4523u, 4524u, 4526u})
    EXPECT_EQ(psp_load_u8(c + b), 0u) << b;
  // The neighbour of the cleared byte at 4396 keeps its fill: the loop clears one byte per burst
  // slot, not the whole slot.
  EXPECT_EQ(psp_load_u8(c + 4397), 0xFFu);
  for (u32 w : {1336u, 1516u, 1536u, 4500u}) EXPECT_EQ(psp_load_u32(c + w), 0u) << w;
  EXPECT_EQ(psp_load_u32(c + 1524), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u16(c + 1424), 0u);
  EXPECT_EQ(psp_load_u16(c + 1530), 0u);
  EXPECT_EQ(psp_load_u8(c + 1401), 4u);
  EXPECT_EQ(psp_load_float(c + 1380), 3.0f);  // 6 / 2
  EXPECT_EQ(psp_load_float(c + 1384), 1.5f);  // 6 / 4
  EXPECT_EQ(psp_load_u16(c + 1430), 0x1234u);
  // The source is a single byte stored as a halfword, so the upper 0xFF of the fill must be gone
  // too.
  EXPECT_EQ(psp_load_u16(c + 1436), 0x56u);
  EXPECT_EQ(psp_load_u32(c + 1368), 111u);
  EXPECT_EQ(psp_load_u32(c + 1372), 222u);
  // 0x14 is absent here because the byte at +0x6ADE3 is read on the lobby path only.
  const u32 copies[6] = {0x12, 0x10, 0x13, 0x11, 0x15, 0x16};  // +0x6ADE1, DF, E2, E0, E4, E5
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(c + 1502 + i), copies[i]) << i;
  EXPECT_EQ(psp_load_u8(STATE + 16), 0u);
  // The game path leaves this GameState byte and the context's +1544 alone; the lobby path writes
  // both.
  EXPECT_EQ(psp_load_u8(STATE + 1058), 9u);
  EXPECT_EQ(psp_load_u8(c + 1544), 0xFFu);
}

TEST_F(MenuTaskInitTest, LobbyPathLeavesTheGameFields) {
  // Bit 0 of the flags word selects the lobby path, which skips the counters and the mode pick.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);
  run();
  EXPECT_EQ(seen, (std::vector<std::string>{"player", "slots", "ring"}));
  const u32 c = CONTEXT;
  EXPECT_EQ(psp_load_u8(c + 1544), 0x14u);  // GameState +0x6ADE3
  EXPECT_EQ(psp_load_u8(STATE + 1058), 0u);
  EXPECT_EQ(psp_load_u32(c + 1320), 0xFFFFFFFFu & ~0x240Cu);  // 0x1 and 0x20 stay
  for (u32 b : {1380u, 1384u, 1401u, 1388u, 1340u, 1352u, 1502u, 1507u, 1368u, 1372u, 4526u, 1430u, 1500u})
    EXPECT_EQ(psp_load_u8(c + b), 0xFFu) << b;
  // The burst slots are cleared after the two paths join, so the lobby start resets them as well.
  EXPECT_EQ(psp_load_u8(c + 4456), 0u);
}

}  // namespace
