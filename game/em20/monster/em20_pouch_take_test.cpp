// The em20 pouch take: the local-player, mode and skill guards, the listed ids first (each match
// a candidate), the fallback by item data, the 24 scanned slots, the choice by the random
// halfword, and the take with its UI request.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;
namespace eb = game::eboot;

// Runs the take against a pouch laid out in guest memory and checks which item was removed and
// which was announced. put() fills a slot and its item data, take() sets the random halfword and
// calls the routine, and the fakes record the results while checking the arguments they receive.
// Slots are looked up through a fake that refuses numbers of 24 and above, so scanning too far
// fails in whichever test does it. The count of item data reads tells whether the fallback scan
// ran.
constexpr u32 MONSTER = 0x08C00000, CHARACTER = 0x08C10000, STATE = 0x08D00000, PLAY = 0x08C20000,
              MENU = 0x08C30000, STORAGE = 0x08C38000, ITEM_DATA = 0x08C40000;
// Kept apart from the ids 40 to 44 that the tests use as unlisted items.
constexpr u32 LISTED[9] = {500, 501, 502, 503, 504, 505, 506, 507, 508};

class Em20PouchTakeTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u16(CHARACTER + GAME_ACTOR_TASK_SLOT, 2);
    for (u32 i = 0; i < 9; ++i) psp_store_u16(EM20_TAKE_LISTED_IDS + 2 * i, LISTED[i]);
    fake_fn(eb::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = mode_off;
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      // Answers exactly 1 for a held skill, the value the routine compares with.
      reg(R_V0) = skills.count(reg(R_A1)) ? 1 : 0;
    });
    fake_fn(eb::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_LT(reg(R_A1), 24u);
      reg(R_V0) = STATE + GAME_STATE_POUCH + 4 * reg(R_A1);
    });
    fake_fn(eb::pouch_slot_item_data::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_LT(reg(R_A1), 24u);
      ++data_reads;
      reg(R_V0) = ITEM_DATA + 24 * psp_load_u16(STATE + GAME_STATE_POUCH + 4 * reg(R_A1));
    });
    fake_fn(eb::item_give_local::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_A3), 0u);
      // The stack pointer must be 144 below the top and the return address at +32 while the item
      // is being removed.
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 144);   // inside the routine's frame
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 32), GuestTest::RETURN_POINT);
      taken.push_back(reg(R_A1));
      // The removal can change the character's task slot, so the routine has to read it again
      // before the UI request.
      psp_store_u16(CHARACTER + GAME_ACTOR_TASK_SLOT, slot_after_take);
    });
    fake_fn(eb::ui_request_push::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 6u);
      requested.push_back(reg(R_A3));
    });
  }
  // A slot is four bytes, the id and then a count. Item data is 24 bytes per id, with the class at
  // +0 and the rank at +2, and both default to values the fallback accepts.
  void put(u32 slot, u32 item, u32 klass = 0, u32 rank = 0) {
    psp_store_u16(STATE + GAME_STATE_POUCH + 4 * slot, item);
    psp_store_u16(STATE + GAME_STATE_POUCH + 4 * slot + 2, 3);
    psp_store_u8(ITEM_DATA + 24 * item, klass);
    psp_store_u8(ITEM_DATA + 24 * item + 2, rank);
  }
  void take(u32 seed) {
    taken.clear();
    requested.clear();
    data_reads = 0;
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, seed);
    reg(R_A0) = MONSTER;
    reg(R_A1) = CHARACTER;
    call(em::em20_take_pouch_item::address);
  }
  u32 mode_off = 0, data_reads = 0, slot_after_take = 2;
  std::set<u32> skills;
  std::vector<u32> taken, requested;
};

TEST_F(Em20PouchTakeTest, GuardsLeaveThePouchAlone) {
  put(3, 40);
  take(0);
  EXPECT_EQ(taken, std::vector<u32>{40});
  EXPECT_EQ(requested, std::vector<u32>{40});
  psp_store_u16(CHARACTER + GAME_ACTOR_TASK_SLOT, 3);
  take(0);
  EXPECT_TRUE(taken.empty());
  // Needed because the refused take never reached the fake that writes the task slot back.
  psp_store_u16(CHARACTER + GAME_ACTOR_TASK_SLOT, 2);
  mode_off = 0x100;   // any non-zero answer
  take(0);
  EXPECT_TRUE(taken.empty());
  mode_off = 0;
  for (const u32 skill : {92u, 214u}) {
    skills = {skill};
    take(0);
    EXPECT_TRUE(taken.empty()) << skill;
    EXPECT_TRUE(requested.empty());
  }
  // The neighbours of the two guarding skills must not protect the pouch.
  skills = {93, 215};
  take(0);
  EXPECT_EQ(taken, std::vector<u32>{40});
}

TEST_F(Em20PouchTakeTest, ListedItemsAreTakenFirst) {
  put(0, 40);
  put(2, LISTED[4]);
  put(5, 41);
  put(9, LISTED[0]);
  put(23, LISTED[8]);
  struct Case {
    u32 seed, item;
  };
  // Candidates stand in slot order (2, 9, 23), not in the order of the id list. The pick is the
  // halfword modulo 3: 7 gives 1, 0xFFFF gives 0 and 0xFFFE gives 2.
  const Case CASES[] = {{0, LISTED[4]}, {1, LISTED[0]}, {2, LISTED[8]}, {7, LISTED[0]}, {0xFFFF, LISTED[4]}, {0xFFFE, LISTED[8]}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.seed);
    take(c.seed);
    EXPECT_EQ(taken, std::vector<u32>{c.item});
    EXPECT_EQ(requested, std::vector<u32>{c.item});
    EXPECT_EQ(data_reads, 0u);   // no fallback scan
  }
}

TEST_F(Em20PouchTakeTest, ARepeatedListedIdDoublesItsSlotsChance) {
  // Entry 6 now repeats entry 1, so slot 1 matches twice and fills two of the three candidate
  // places.
  psp_store_u16(EM20_TAKE_LISTED_IDS + 2 * 6, LISTED[1]);   // listed twice
  put(1, LISTED[1]);
  put(4, LISTED[3]);
  // candidates: slot 1, slot 1, slot 4
  const u32 expect[] = {LISTED[1], LISTED[1], LISTED[3]};
  for (u32 seed = 0; seed < 3; ++seed) {
    take(seed);
    EXPECT_EQ(taken, std::vector<u32>{expect[seed]}) << seed;
  }
}

TEST_F(Em20PouchTakeTest, EveryListedSlotOfTheFullPouchCanBeTaken) {
  // Every one of the 24 slots holds the one id listed nine times: far more matches than the
  // candidate list holds. Only the first 24 matches count (slots 0 to 2), and the frame's
  // saved registers stay whole (the fixture checks them).
  for (u32 i = 0; i < 9; ++i) psp_store_u16(EM20_TAKE_LISTED_IDS + 2 * i, 600);
  for (u32 s = 0; s < 24; ++s) {
    put(s, 600);
    psp_store_u16(STATE + GAME_STATE_POUCH + 4 * s, 600);
  }
  put(24, 600);
  // Slots 0 and 1 give nine matches each and slot 2 the remaining six, so 23 modulo 24 picks the
  // last place, which holds slot 2. The list ends exactly at the frame's end (48 + 24 x 4 = 144).
  take(23);
  EXPECT_EQ(taken, std::vector<u32>{600});
  EXPECT_EQ(requested, std::vector<u32>{600});
}

TEST_F(Em20PouchTakeTest, FallbackTakesOnlyItemsItsDataAllows) {
  // Rank 3 is the highest accepted. Slots 0 and 6 are the two candidates, so the seeds 0, 1, 2
  // alternate between 40 and 43.
  put(0, 40, 0, 3);    // eligible
  put(1, 41, 1, 0);    // class byte set
  put(2, 42, 0, 4);    // rank 4
  put(6, 43, 0, 0);    // eligible
  put(24, 44, 0, 0);   // slot 24 is never looked at
  const u32 expect[] = {40, 43, 40};
  for (u32 seed = 0; seed < 3; ++seed) {
    take(seed);
    EXPECT_EQ(taken, std::vector<u32>{expect[seed]}) << seed;
    // Empty slots are skipped before their item data is asked for.
    EXPECT_EQ(data_reads, 4u);   // the four occupied slots of 0 to 23
  }
}

TEST_F(Em20PouchTakeTest, NothingEligibleTakesNothing) {
  put(0, 41, 1, 0);
  // Rank 200 must be read as an unsigned byte; as a signed one it would be -56 and pass the limit
  // of 4.
  put(7, 42, 0, 200);
  put(24, LISTED[2]);
  take(0);
  EXPECT_TRUE(taken.empty());
  EXPECT_TRUE(requested.empty());
  EXPECT_EQ(data_reads, 2u);
}

TEST_F(Em20PouchTakeTest, RequestFollowsOnlyWhileTheCharacterIsStillTheLocalPlayer) {
  put(5, 40);
  // The local player's index stays 2, so after the removal the character no longer matches: the
  // item is gone but no request is pushed.
  slot_after_take = 1;
  take(0);
  EXPECT_EQ(taken, std::vector<u32>{40});
  EXPECT_TRUE(requested.empty());
}

}  // namespace
