/*
 * Checks how a pouch item is taken, returned and listed, with the game's pouch, player and menu
 * functions replaced by fakes. The fakes answer from the fixture's fields and from small tables in
 * guest memory, and those that change something log their arguments. Each test fills the item
 * record in the class block, runs one routine and compares the log with what the record then
 * holds. In that record the id is at +86, the signed count at +88 and the source player at +4; id
 * 0xFFFF means that nothing is held.
 */
#include <map>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

// Take and return get this block's address, while the list routine gets the actor's. Both must
// reach the same record, so the 1936 has to agree with the offsets the routines use.
constexpr u32 BLOCK = 0x08C00000 + 1936;  // the fixture's actor
constexpr u32 GAME_STATE = 0x08B40000, PLAYER = 0x08B71000, OTHER = 0x08B72000, PLAYERS = 0x08B70000;
constexpr u32 MENU = 0x08B74000, STATE = 0x08B90000, STORAGE = 0x08B75000, SLOTS = 0x08B76000, DATA = 0x08B77000;

using Events = std::vector<std::string>;

class ResidentAPouchTest : public ActorStepTest {
 protected:
  u32 mode46 = 0;
  // Looked up with [], so a skill or item a test does not mention answers 0.
  std::map<u32, u32> skills;  // skill -> answer
  std::map<u32, u32> counts;  // item -> count
  u32 give_answer = 0;
  // What the player table lookup returns; 0 plays a player who is no longer there.
  u32 table_player = PLAYER;

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // The local player's index is 1. PLAYER carries the same index and counts as local, OTHER
    // carries 2 and does not.
    psp_store_u8(GAME_STATE + 40, 1);
    psp_store_u16(PLAYER + 486, 1);
    psp_store_u16(OTHER + 486, 2);
    fake_fn(game::eboot::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = mode46;
    });
    fake_fn(game::eboot::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      reg(R_V0) = skills[reg(R_A1)];
    });
    fake_fn(game::eboot::pouch_count_item::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = counts[reg(R_A1)];
    });
    fake_fn(game::eboot::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      // The scan must stop at slot 23, the last of 24.
      EXPECT_LT(reg(R_A1), 24u);
      reg(R_V0) = SLOTS + 4 * reg(R_A1);
    });
    fake_fn(game::eboot::pouch_slot_item_data::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = DATA + 24 * reg(R_A1);
    });
    fake_fn(game::eboot::item_give_local::address, [this] {
      // The first number is 1 only when the item goes to or from PLAYER; the count is printed
      // signed, so a take shows -1 and a return 1.
      log("give " + str(reg(R_A0) == PLAYER ? 1 : 0) + " " + str(reg(R_A1)) + " " +
          std::to_string(static_cast<s32>(reg(R_A2))) + " " + str(reg(R_A3)));
      reg(R_V0) = give_answer;
    });
    fake_fn(game::eboot::ui_request_push::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log("ui " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + std::to_string(static_cast<s32>(reg(R_A3))));
    });
    fake_fn(game::eboot::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      log("player " + str(reg(R_A1)));
      reg(R_V0) = table_player;
    });
    fake_fn(game::eboot::quest_box_subtract::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("list " + str(reg(R_A1)) + " " + std::to_string(static_cast<s32>(reg(R_A2))));
    });
  }
  // Fills one slot as the random pick sees it: the id in the 4-byte slot, the kind at +0 and the
  // class at +2 of the slot's 24-byte data record.
  void slot(u32 i, u16 item, u8 kind, u8 cls) {
    psp_store_u16(SLOTS + 4 * i, item);
    psp_store_u8(DATA + 24 * i, kind);
    psp_store_u8(DATA + 24 * i + 2, cls);
  }
  u32 take_from(u32 player) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = player;
    reg(R_A2) = BLOCK;
    run(gt::resident_a_take_pouch_item::address);
    return reg(R_V0);
  }
};

TEST_F(ResidentAPouchTest, FirstItemsAndBlocks) {
  struct Case {
    // Any nonzero mode answer blocks the take, but a skill blocks only when the low byte of its
    // answer is 1: 0x101 does, 2 does not. Counts are signed, so 0xFFFFFFFF is -1 and the choice
    // passes from 169 to 241.
    u32 player, mode46, skill92, skill214, count169, count241;
    u32 result;
    Events events;
  } cases[] = {
      {PLAYER, 0, 0, 0, 2, 5, 1, {"give 1 169 -1 0", "ui 1 6 169"}},
      {PLAYER, 0, 0, 0, 0, 5, 1, {"give 1 241 -1 0", "ui 1 6 241"}},
      {PLAYER, 0, 0, 0, 0xFFFFFFFF, 1, 1, {"give 1 241 -1 0", "ui 1 6 241"}},
      {OTHER, 0, 0, 0, 2, 5, 0, {}},
      {PLAYER, 1, 0, 0, 2, 5, 0, {}},
      {PLAYER, 0xFFFFFFFF, 0, 0, 2, 5, 0, {}},
      {PLAYER, 0, 1, 0, 2, 5, 0, {}},
      {PLAYER, 0, 0, 1, 2, 5, 0, {}},
      {PLAYER, 0, 0x101, 0, 2, 5, 0, {}},  // the low byte is tested
      {PLAYER, 0, 2, 0, 2, 5, 1, {"give 1 169 -1 0", "ui 1 6 169"}},
  };
  for (const Case& c : cases) {
    mode46 = c.mode46;
    skills = {{92, c.skill92}, {214, c.skill214}};
    counts = {{169, c.count169}, {241, c.count241}};
    // Starts with an empty record, so that a refused take can be seen to have left the id alone.
    psp_store_u16(BLOCK + 86, 0xFFFF);
    psp_store_u16(BLOCK + 88, 0);
    psp_store_u32(BLOCK + 4, 0);
    EXPECT_EQ(take_from(c.player), c.result) << c.mode46 << " " << c.skill92 << " " << c.count169;
    EXPECT_EQ(take(), c.events);
    if (c.result) {
      EXPECT_EQ(psp_load_u16(BLOCK + 86), c.count169 == 2 ? 169u : 241u);
      // The count is stored as -1, the same amount passed to the give call, so that the return can
      // negate it.
      EXPECT_EQ(psp_load_u16(BLOCK + 88), 0xFFFFu);
      EXPECT_EQ(psp_load_u32(BLOCK + 4), PLAYER);
    } else {
      EXPECT_EQ(psp_load_u16(BLOCK + 86), 0xFFFFu);
    }
  }
}

// With no counts set, both preferred items answer 0 and the take falls through to the random pick.
TEST_F(ResidentAPouchTest, RandomPickAmongQualifyingSlots) {
  struct Case {
    u16 seed;
    u32 result;
    Events events;
  } cases[] = {{10, 1, {"give 1 77 -1 0", "ui 1 6 77"}},  // 10 mod 3 = 1: slot 7
               {0, 1, {"give 1 22 -1 0", "ui 1 6 22"}},
               {0xFFFF, 1, {"give 1 22 -1 0", "ui 1 6 22"}},  // 65535 mod 3 = 0
               {5, 1, {"give 1 111 -1 0", "ui 1 6 111"}}};
  // Slots 2, 7 and 11 qualify and are listed in that order, so the seed modulo 3 picks among them;
  // seed 5 gives 2, which is slot 11.
  slot(2, 22, 0, 3);
  // The scan writes this slot to the list before reading its data, then lets slot 7 overwrite the
  // entry. Seed 10 would yield 55 if the list advanced too early.
  slot(5, 55, 1, 0);  // data kind 1: never picked
  slot(7, 77, 0, 0);
  slot(9, 99, 0, 4);  // class 4: never picked
  slot(11, 111, 0, 1);
  // Kind and class would qualify, but id 0 marks an empty slot.
  slot(23, 0, 0, 0);
  for (const Case& c : cases) {
    psp_store_u16(ACTOR + 802, c.seed);
    EXPECT_EQ(take_from(PLAYER), c.result) << c.seed;
    EXPECT_EQ(take(), c.events) << c.seed;
  }
}

// An empty candidate list must return 0 before the seed is divided by the count, which would be
// zero here.
TEST_F(ResidentAPouchTest, NoQualifyingSlotTakesNothing) {
  slot(0, 55, 1, 0);
  slot(3, 99, 0, 4);
  psp_store_u16(BLOCK + 86, 0xFFFF);
  EXPECT_EQ(take_from(PLAYER), 0u);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u16(BLOCK + 86), 0xFFFFu);
}

TEST_F(ResidentAPouchTest, ReturnReportsByTheGiveAnswer) {
  struct Case {
    // Answer 3 reports code 3, answers 0 to 2 report code 7, and others report code 12 without the
    // item. OTHER gets its item back with no report, since only the local player has one.
    u32 from, table, answer;
    Events events;
    // Stays 169 when the player lookup gives 0: nothing is handed over, so the record is kept.
    u32 id_after;
  } cases[] = {
      {PLAYER, PLAYER, 3, {"player 1", "give 1 169 1 0", "ui 1 3 169"}, 0xFFFF},
      {PLAYER, PLAYER, 0, {"player 1", "give 1 169 1 0", "ui 1 7 169"}, 0xFFFF},
      {PLAYER, PLAYER, 2, {"player 1", "give 1 169 1 0", "ui 1 7 169"}, 0xFFFF},
      {PLAYER, PLAYER, 0x10005, {"player 1", "give 1 169 1 0", "ui 0 12 0"}, 0xFFFF},
      {PLAYER, PLAYER, 4, {"player 1", "give 1 169 1 0", "ui 0 12 0"}, 0xFFFF},
      {OTHER, OTHER, 1, {"player 2", "give 0 169 1 0"}, 0xFFFF},
      {PLAYER, 0, 1, {"player 1"}, 169},
  };
  for (const Case& c : cases) {
    psp_store_u16(BLOCK + 86, 169);
    psp_store_u16(BLOCK + 88, 0xFFFF);
    psp_store_u32(BLOCK + 4, c.from);
    table_player = c.table;
    give_answer = c.answer;
    // Junk, because the return routine takes its block from a1 and must not depend on a0.
    reg(R_A0) = 0x12345678;
    reg(R_A1) = BLOCK;
    run(gt::resident_a_return_taken_item::address);
    EXPECT_EQ(take(), c.events) << c.answer;
    EXPECT_EQ(psp_load_u16(BLOCK + 86), c.id_after);
  }
  // With no item held the routine must stop before the player lookup, so even that call may not
  // appear in the log.
  psp_store_u16(BLOCK + 86, 0xFFFF);
  reg(R_A1) = BLOCK;
  run(gt::resident_a_return_taken_item::address);
  EXPECT_TRUE(take().empty());
}

TEST_F(ResidentAPouchTest, ListHandsTheItemOnAndKeepsTheRecord) {
  psp_store_u16(BLOCK + 86, 241);
  psp_store_u16(BLOCK + 88, 0xFFFF);
  reg(R_A0) = ACTOR;
  run(gt::resident_a_list_taken_item::address);
  EXPECT_EQ(take(), Events{"list 241 -1"});
  // Listing does not clear the id, so a second call without a change to the record would list the
  // item again.
  EXPECT_EQ(psp_load_u16(BLOCK + 86), 241u);
  psp_store_u16(BLOCK + 86, 0xFFFF);
  reg(R_A0) = ACTOR;
  run(gt::resident_a_list_taken_item::address);
  EXPECT_TRUE(take().empty());
}

}  // namespace
