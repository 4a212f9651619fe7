// The em59 pouch taking: the local-player, mode and skill guards, the scan's eligibility and its
// 24 slots, the preferred items first, the choice by the random halfword, and the take with its
// UI request.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 MONSTER = 0x08C00000, CHARACTER = 0x08C10000, STATE = 0x08D00000, PLAY = 0x08C20000, MENU = 0x08C30000;
constexpr u32 ITEM_DATA = 0x08C40000;

// The fakes work on a pouch laid out in guest memory, 4 bytes a slot with the item id at +0 and
// the count at +2. They record what was taken and requested but change nothing in the pouch, so
// repeated takes see the same contents.
class Em59PouchTakingTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    // The same index in the game state and in the character makes it the local player, so this
    // guard passes unless a test changes one of them.
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u16(CHARACTER + GAME_ACTOR_TASK_SLOT, 2);
    fake_fn(eb::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = mode_off;
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      // The answer lies in the low byte. 0x100 is non-zero yet means the skill is absent, which
      // catches a caller that tests the whole register.
      reg(R_V0) = skills.count(reg(R_A1)) ? 0x101 : 0x100;
    });
    fake_fn(eb::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_LT(reg(R_A1), 25u);
      reg(R_V0) = STATE + GAME_STATE_POUCH + 4 * reg(R_A1);
    });
    fake_fn(eb::pouch_slot_item_data::address, [this] {
      EXPECT_LT(reg(R_A1), 24u);
      // One 24-byte row per item id. A row no test has written reads as zeros, and such an item is
      // eligible: byte +0 is 0 and byte +2 is below 4.
      reg(R_V0) = ITEM_DATA + 24 * psp_load_u16(STATE + GAME_STATE_POUCH + 4 * reg(R_A1));
    });
    fake_fn(gt::item_in_fixed_set::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      // 0x200 has a low byte of 0, so it must count as not preferred.
      reg(R_V0) = preferred.count(reg(R_A1)) ? 1 : 0x200;
    });
    fake_fn(eb::item_give_local::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_A3), 0u);
      taken.push_back(reg(R_A1));
    });
    fake_fn(eb::ui_request_push::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 6u);
      EXPECT_EQ(reg(R_SP) % 16, 0u);  // inside the routine's 224-byte frame
      requested.push_back(reg(R_A3));
      reg(R_V0) = 255;
    });
  }
  // An id of 0 makes the slot empty for the scan, whatever its count.
  void put(u32 slot, u32 item, u32 count = 1) {
    psp_store_u16(STATE + GAME_STATE_POUCH + 4 * slot, item);
    psp_store_u16(STATE + GAME_STATE_POUCH + 4 * slot + 2, count);
  }
  void take(u32 seed) {
    taken.clear();
    requested.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, seed);
    reg(R_A0) = MONSTER;
    reg(R_A1) = CHARACTER;
    call(em::em59_take_pouch_item::address);
  }
  u32 mode_off = 0;
  std::set<u32> skills, preferred;
  std::vector<u32> taken, requested;
};

// The first take shows that the setup does reach the pouch. Each guard is then tripped alone, with
// the one before it put back, so an empty result can have only one cause.
TEST_F(Em59PouchTakingTest, GuardsLeaveThePouchAlone) {
  put(3, 40);
  take(0);
  EXPECT_EQ(taken, std::vector<u32>{40});
  EXPECT_EQ(requested, std::vector<u32>{40});
  psp_store_u16(CHARACTER + GAME_ACTOR_TASK_SLOT, 3);
  take(0);
  EXPECT_TRUE(taken.empty());
  psp_store_u16(CHARACTER + GAME_ACTOR_TASK_SLOT, 2);
  mode_off = 1;
  take(0);
  EXPECT_TRUE(taken.empty());
  mode_off = 0;
  for (const u32 skill : {92u, 214u}) {
    skills = {skill};
    take(0);
    EXPECT_TRUE(taken.empty()) << skill;
    EXPECT_TRUE(requested.empty());
  }
  // A skill next to a guarding one protects nothing.
  skills = {93};
  take(0);
  EXPECT_EQ(taken, std::vector<u32>{40});
}

TEST_F(Em59PouchTakingTest, OnlyEligibleItemsOfTheFirst24Slots) {
  put(24, 40);
  take(0);
  EXPECT_TRUE(taken.empty());  // slot 24 is never scanned
  put(5, 41);
  // Slots 5 and 6 each break one of the two eligibility rules, and slot 24 lies past the scan, so
  // no candidate is left and neither list has an entry.
  psp_store_u8(ITEM_DATA + 24 * 41, 1);  // byte +0 set
  put(6, 42);
  psp_store_u8(ITEM_DATA + 24 * 42 + 2, 4);  // byte +2 of 4
  take(0);
  EXPECT_TRUE(taken.empty());
  put(7, 43);
  psp_store_u8(ITEM_DATA + 24 * 43 + 2, 3);
  // With a single candidate any seed modulo 1 is 0, so the same item is chosen each time.
  for (const u32 seed : {0u, 1u, 0xFFFFu}) {
    take(seed);
    EXPECT_EQ(taken, std::vector<u32>{43});
  }
}

TEST_F(Em59PouchTakingTest, PreferredItemsFirstChosenByTheSeed) {
  // Ten ordinary items come earlier in the pouch than the preferred one, which shows that
  // preference outranks slot order.
  for (u32 slot = 0; slot < 10; ++slot) put(slot, 100 + slot);
  put(20, 12);
  preferred = {12};
  for (const u32 seed : {0u, 1u, 7u, 0xFFFFu}) {
    take(seed);
    EXPECT_EQ(taken, std::vector<u32>{12}) << seed;
  }
  put(22, 0xFFF0);  // a second preferred item; its id goes out sign-extended in the request
  preferred = {12, 0xFFF0};
  // The preferred list is now slots 20 and 22. The seed is read unsigned: 0x8001 is 32769, odd, so
  // index 1 and slot 22; 0x8000 is even, so index 0 and slot 20.
  take(0x8001);
  EXPECT_EQ(taken, std::vector<u32>{0xFFF0});
  EXPECT_EQ(requested, std::vector<u32>{0xFFFFFFF0});
  take(0x8000);
  EXPECT_EQ(taken, std::vector<u32>{12});
  // Among the others: seed modulo their count, in slot order.
  preferred.clear();
  put(20, 0);
  put(22, 0);
  // Slots 0 to 9 hold items 100 to 109. Seed 13 gives index 3 and item 103; 0xFFFF is 65535, which
  // gives index 5 and item 105.
  for (const u32 seed : {0u, 3u, 9u, 13u, 0xFFFFu}) {
    take(seed);
    EXPECT_EQ(taken, std::vector<u32>{100 + seed % 10}) << seed;
  }
}

}  // namespace
