// The settlement step: the quest items taken out of the pouch, the per-kind counts added with
// their milestone entries, and the progress level kept.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 RECORD = 0x08A70000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 QUEST = 0x08A80000;
constexpr u32 PLAYER = 0x08A90000;
constexpr u32 PLAYERS = 0x08A91000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 ITEMS = 0x08A96000;
constexpr u32 ITEM_DATA = 0x08A97000;  // 24-byte records by slot in the fake

struct Given {
  u32 id, count;
  bool operator==(const Given&) const = default;
};
struct Logged {
  u32 kind, value;
  bool operator==(const Logged&) const = default;
};

class QuestSettlementTest : public MenuTest {
 protected:
  // The logged calls to `fn`.
  std::vector<guest_call> calls_to(u32 fn) const {
    std::vector<guest_call> out;
    for (const guest_call& c : call_log)
      if (c.fn == fn) out.push_back(c);
    return out;
  }
  // The items given (id, count), the milestones logged (kind, value), and the capped additions
  // (field << 16 | amount) to the two records.
  std::vector<Given> given() const {
    std::vector<Given> out;
    for (const guest_call& c : calls_to(ge::item_give_local::address)) out.push_back({c.arg(1), c.arg(2)});
    return out;
  }
  std::vector<Logged> logged() const {
    std::vector<Logged> out;
    for (const guest_call& c : calls_to(ge::banded_slot_insert::address)) out.push_back({c.arg(3), c.arg(4)});
    return out;
  }
  std::vector<u32> added(u32 fn) const {
    std::vector<u32> out;
    for (const guest_call& c : calls_to(fn)) out.push_back(c.arg(1) << 16 | c.arg(2));
    return out;
  }
  std::vector<u32> added_a() const { return added(ge::record_u16_at_46e8_add_capped::address); }
  std::vector<u32> added_b() const { return added(ge::record_u16_at_44cc_add_capped::address); }
  u32 totals[90] = {};  // what record_sum_capped_9999 reports per kind

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, QUEST);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(0x08A62C50, ITEMS);
    psp_store_u8(GAME_STATE + 40, 1);
    psp_store_u32(GAME_STATE + 1148, 0xFFFFFFFF);
    psp_store_u8(RECORD + 193, 1);
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = PLAYER;
    });
    fake_fn(ge::random_draw_to_game_state::address, [this] { EXPECT_EQ(reg(R_A0), WORK); });
    fake_fn(ge::pouch_slot_item_data::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEMS);
      reg(R_V0) = ITEM_DATA + 24 * reg(R_A1);
    });
    fake_fn(ge::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = GAME_STATE + 0x6AEA6 + 4 * reg(R_A1);
    });
    fake_logged(ge::item_give_local::address, "", [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    fake_fn(ge::record_sum_capped_9999::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0xABCD0000 | totals[reg(R_A1)];  // only the low half counts
    });
    fake_logged(ge::banded_slot_insert::address, "", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), QUEST + 1668);
      EXPECT_EQ(reg(R_A2), 21u);
    });
    fake_logged(ge::record_u16_at_46e8_add_capped::address, "", [this] { EXPECT_EQ(reg(R_A0), GAME_STATE); });
    fake_logged(ge::record_u16_at_44cc_add_capped::address, "", [this] { EXPECT_EQ(reg(R_A0), GAME_STATE); });
    fake_fn(ge::record_highest_of_eight_ids::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0x105;
    });
    // The measure records merge runs for real over records that stay empty.
    fake_fn(ge::record_u16_at_4580::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(ge::record_u16_at_4634::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(ge::id_list_first_byte::address, [] { kit::reg(R_V0) = kit::reg(R_A1); });
    fake_fn(ge::id_list_max_4580::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(ge::id_list_min_nonzero_4634::address, [] { kit::reg(R_V0) = 0; });
    // The milestone list: kinds 3 and 40 count in fifties.
    psp_store_u8(MILESTONE_KINDS, 3);
    psp_store_u8(MILESTONE_KINDS + 1, 40);
  }
  void counts(u32 kind, u32 a, u32 b) {
    psp_store_u16(QUEST + 668 + 2 * kind, a);
    psp_store_u16(QUEST + 848 + 2 * kind, b);
  }
  void run() {
    reg(R_A0) = RECORD;
    call(ge::quest_settlement_step::address);
  }
};

TEST_F(QuestSettlementTest, QuestItemsLeaveThePouch) {
  const u32 pouch = GAME_STATE + 0x6AEA6;
  psp_store_u8(ITEM_DATA + 24 * 0 + 4, 0x04);
  psp_store_u16(pouch + 0, 101);
  psp_store_u16(pouch + 2, 3);
  psp_store_u8(ITEM_DATA + 24 * 5 + 4, 0xFB);  // every flag but 0x04: kept
  psp_store_u16(pouch + 20, 105);
  psp_store_u16(pouch + 22, 9);
  psp_store_u8(ITEM_DATA + 24 * 9 + 4, 0x05);  // a count of 0 is still passed
  psp_store_u16(pouch + 36, 109);
  psp_store_u8(ITEM_DATA + 24 * 23 + 4, 0x04);  // the last slot
  psp_store_u16(pouch + 92, 123);
  psp_store_u16(pouch + 94, 0xFFFE);           // -2 given back as +2
  psp_store_u8(ITEM_DATA + 24 * 24 + 4, 0x04);  // no 25th slot
  run();
  EXPECT_EQ(given(), (std::vector<Given>{{101, 0xFFFFFFFD}, {109, 0}, {123, 2}}));
  EXPECT_EQ(psp_load_u32(GAME_STATE + 1148), 0u);
  EXPECT_EQ(psp_load_u8(RECORD + 192), 5u);
  EXPECT_EQ(psp_load_u8(RECORD + 193), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + 204), 0u);  // the merge ran and found nothing
}

TEST_F(QuestSettlementTest, KindMilestones) {
  counts(1, 1, 0);     // 9 + 1 (step 10): 1
  totals[1] = 9;
  counts(3, 12, 0);    // 49 + 12 (step 50): 5; a step of 10 would give 6
  totals[3] = 49;
  counts(4, 5, 0);     // 20 + 5 passes no ten
  totals[4] = 20;
  counts(5, 3, 4);     // 95 + 7 = 102: 10, both counts added
  totals[5] = 95;
  counts(6, 0, 1);     // 9998 + 1 reaches the cap: nothing logged
  totals[6] = 9998;
  counts(7, 1, 0);     // 9997 + 1 below the cap, but no ten passed
  totals[7] = 9997;
  counts(29, 50, 50);  // never a milestone, still added
  totals[29] = 0;
  counts(40, 50, 0);   // 0 + 50: 5
  counts(89, 10, 0);   // the last kind: 0 + 10 gives 1
  counts(8, 0, 0);     // nothing new
  totals[8] = 9;
  run();
  EXPECT_EQ(logged(), (std::vector<Logged>{{1, 1}, {3, 5}, {5, 10}, {40, 5}, {89, 1}}));
  EXPECT_EQ(added_a(), (std::vector<u32>{1 << 16 | 1, 3 << 16 | 12, 4 << 16 | 5, 5 << 16 | 3, 7 << 16 | 1,
                                       29 << 16 | 50, 40 << 16 | 50, 89 << 16 | 10}));
  EXPECT_EQ(added_b(), (std::vector<u32>{5 << 16 | 4, 6 << 16 | 1, 29 << 16 | 50}));
}

TEST_F(QuestSettlementTest, MilestoneListEndsAtItsZero) {
  psp_store_u8(MILESTONE_KINDS + 1, 0);  // 40 now follows the end
  psp_store_u8(MILESTONE_KINDS + 2, 40);
  counts(40, 10, 0);
  run();
  EXPECT_EQ(logged(), (std::vector<Logged>{{40, 1}}));
  psp_store_u8(MILESTONE_KINDS, 0);       // an empty list: tens for every kind
  counts(3, 10, 0);
  call_log.clear();
  run();
  EXPECT_EQ(logged(), (std::vector<Logged>{{3, 1}, {40, 1}}));
}

}  // namespace
