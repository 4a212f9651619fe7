// Delivery tallies: reading them by mode, setting another player's from an announcement, the
// announcement itself, and handing pouch stacks over to open delivery objectives.
#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/game_state.h"

namespace {

using namespace quest_test;

class TalliesTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    fake_players({0, 1, 2, 3});
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
  }
  u32 pair_item(u32 p, u32 k) { return psp_load_u16(PLAYER + 0x1000 * p + PLAYER_CHARACTER_TALLIES + 4 * k); }
  s16 pair_count(u32 p, u32 k) {
    return static_cast<s16>(psp_load_u16(PLAYER + 0x1000 * p + PLAYER_CHARACTER_TALLIES + 4 * k + 2));
  }
};

TEST_F(TalliesTest, LookupByMode) {
  fake_players({0, 2, 3, 4});
  set_tally(0, 1, 300, 30000);
  set_tally(2, 0, 300, 5);
  set_tally(2, 3, 300, 7);
  set_tally(3, 2, 300, 2768);
  set_tally(4, 0, 300, 100);  // slot 4 never takes part in the sum
  set_tally(3, 0, 301, 9);
  struct Case {
    u32 item, mode, answer;
  };
  const Case CASES[] = {{300, 1, 5},     {0x10000 + 300, 1, 5}, {300, 2, 30000}, {300, 3, 0},  // slot 1 empty
                        {300, 4, 5},     {300, 5, 2768},       {300, 6, 100},   {301, 5, 9},
                        {302, 1, 0},     {300, 0, static_cast<u32>(-32756)}};  // 30000 + 5 + 7 + 2768 = 32780 wraps
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode * 1000 + c.item);
    EXPECT_EQ(run(eb::lookup_id_in_four_pairs::address, CONTEXT, c.item, c.mode), c.answer);
  }
}

TEST_F(TalliesTest, SetFromAnAnnouncement) {
  set_objective(0, 0x12, 300, 4, 10);  // 10 wanted
  set_tally(2, 0, 300, 3);             // the local player holds 3 towards it
  struct Case {
    u32 count;
    u32 answer, stored;
  };
  // Still needed: 10 - 3 = 7.
  const Case CASES[] = {{2, 0, 2}, {7, 1, 7}, {300, 1, 44}, {6, 1, 6}};
  u32 k = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(run(eb::player_tally_set::address, 0, PLAYER + 0x1000, 300, c.count), k == 0 ? 0u : (c.count >= 7 ? 2u : 1u));
    EXPECT_EQ(pair_item(1, 0), 300u);
    EXPECT_EQ(pair_count(1, 0), static_cast<s16>(c.stored));
    ++k;
  }
  // A stored count of 0 is not found: a second pair is written.
  set_tally(1, 0, 300, 0);
  EXPECT_EQ(run(eb::player_tally_set::address, 0, PLAYER + 0x1000, 300, 1), 0u);
  EXPECT_EQ(pair_item(1, 1), 300u);
  EXPECT_EQ(pair_count(1, 1), 1);
  // With the last matching pair's count taken, the first matching pair is updated.
  EXPECT_EQ(run(eb::player_tally_set::address, 0, PLAYER + 0x1000, 300, 8), 2u);
  EXPECT_EQ(pair_count(1, 0), 8);
  EXPECT_EQ(pair_count(1, 1), 1);
}

TEST_F(TalliesTest, SetStoresNothingWhenNothingIsNeeded) {
  for (u32 k = 0; k < 4; ++k) set_tally(1, k, 500 + k, 1);
  EXPECT_EQ(run(eb::player_tally_set::address, 0, PLAYER + 0x1000, 300, 5), 0u);  // no objective names it
  set_objective(1, 0x12, 300, 0, 4);
  set_tally(2, 0, 300, 4);  // covered already
  EXPECT_EQ(run(eb::player_tally_set::address, 0, PLAYER + 0x1000, 300, 5), 0u);
  set_tally(2, 0, 300, 1);
  EXPECT_EQ(run(eb::player_tally_set::address, 0, PLAYER + 0x1000, 300, 5), 0u);  // no free pair
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(pair_item(1, k), 500 + k);
  set_tally(1, 3, 0, 0);
  set_tally(2, 0, 300, 4);  // covered again: a free pair stays free
  EXPECT_EQ(run(eb::player_tally_set::address, 0, PLAYER + 0x1000, 300, 5), 0u);
  EXPECT_EQ(pair_item(1, 3), 0u);
  set_tally(2, 0, 300, 1);
  EXPECT_EQ(run(eb::player_tally_set::address, 0, PLAYER + 0x1000, 300, 5), 2u);  // covers the 3 needed
  EXPECT_EQ(pair_item(1, 3), 300u);
  EXPECT_EQ(run(eb::player_tally_set::address, 0, PLAYER + 0x1000, 300, 0xFFFF), 1u);  // -1 falls short
  EXPECT_EQ(pair_count(1, 3), -1);
}

TEST_F(TalliesTest, AnnouncementAndDelivery) {
  capture_messages();
  Calls pushes;
  Calls moves, slots;
  record_into(eb::ui_request_push::address, pushes);
  set_tally(2, 1, 928, 6);
  run(eb::player_tally_announce::address, CONTEXT, 928);
  EXPECT_EQ(messages, (std::vector<Message>{{9, 0, 928, 6, 0, 0}}));
  EXPECT_EQ(pushes, (std::vector<Call>{{MENU, 1, 8, 928}}));

  // Pouch slots 3 and 9 hold item 928; the item routine takes the first.
  constexpr u32 POUCH = 0x09190000;
  fake_logged(eb::pouch_slot_ptr::address, "", [&] {
    reg(R_V0) = POUCH + 4 * reg(R_A1);
  });
  slots.bind(call_log, eb::pouch_slot_ptr::address, false, 2);
  psp_store_u16(POUCH + 12, 928);
  psp_store_u16(POUCH + 14, 0xFFFE);
  psp_store_u16(POUCH + 36, 928);
  psp_store_u16(POUCH + 38, 3);
  u32 answer = 0x10001;
  fake_logged(eb::player_item_op_forward::address, "", [&] {
    reg(R_V0) = answer;
    answer = 0x10000;  // low half 0: not handed over
  });
  moves.bind(call_log, eb::player_item_op_forward::address, false, 3);
  set_objective(0, 0x12, 928, 4, 4);
  set_objective(1, 0x32, 300, 4, 4);  // done: skipped
  EXPECT_EQ(run(eb::quest_deliver_from_pouch::address, CONTEXT, PLAYER), 1u);
  EXPECT_EQ(slots.size(), 24u);
  EXPECT_EQ(slots[5].a0, GAME_STATE);
  EXPECT_EQ(moves, (std::vector<Call>{{PLAYER, 928, 0xFFFFFFFE, 0}, {PLAYER, 928, 3, 0}}));
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(pushes.size(), 2u);

  // Item 928 with flag 0x10 waits for 2000 points.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_FLAGS, 0x10);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_PLAYER_COUNTERS, 1000);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_PLAYER_COUNTERS + 4, 999);
  EXPECT_EQ(run(eb::quest_deliver_from_pouch::address, CONTEXT, PLAYER), 0u);
  EXPECT_EQ(moves.size(), 2u);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_PLAYER_COUNTERS + 4, 1000);
  answer = 1;
  EXPECT_EQ(run(eb::quest_deliver_from_pouch::address, CONTEXT, PLAYER), 1u);
  EXPECT_EQ(moves.size(), 4u);
  // Nothing once the quest is cleared or ended.
  set_phase(5);
  EXPECT_EQ(run(eb::quest_deliver_from_pouch::address, CONTEXT, PLAYER), 0u);
  EXPECT_EQ(moves.size(), 4u);
}

}  // namespace
