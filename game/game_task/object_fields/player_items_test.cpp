// The item-use conditions: the area and mode rules, the remapped area 94, the area flag, the
// gate code, condition 9's list and the area point that holds the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs each item-condition routine by its address, with arguments in a0 to a2, and checks the
// whole of v0. SetUp lays out the memory the routines walk and replaces their main-executable
// calls with fakes, which read base_area, area_flag and point_list when called, so a test steers
// an answer by assigning the member. The one-answer conditions go through ask(), and the point
// search through find(), which refills its outputs before each run. Register checks inside the
// fakes also verify what the routines pass on.
constexpr u32 AREA_HOLDER = 0x08C90000, AREA_MANAGER = 0x08C90100, AREA_TABLE = 0x08C90200;
constexpr u32 AREA_RECORD = 0x08C90400, AREA_SLOT_10 = 0x08C31000;
constexpr u32 POINT_HOLDER = 0x08C93000, POINTS = 0x08C94000;
constexpr u32 KIND_OUT = 0x08C95000, POSITION_OUT = 0x08C95010;

class PlayerItemsTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    // Builds the pointer chain item_cond_area_code follows: global to holder, holder to manager,
    // manager to method table, and the entry at +40 to the faked method. The flag query takes the
    // chain one step earlier, so its fake expects the holder and not the manager.
    psp_store_u32(0x09A4F060, AREA_HOLDER);
    psp_store_u32(AREA_HOLDER, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA_TABLE);
    psp_store_u32(AREA_TABLE + 40, AREA_SLOT_10);
    fake_fn(AREA_SLOT_10, [] {
      EXPECT_EQ(kit::reg(R_A0), AREA_MANAGER);
      kit::reg(R_V0) = AREA_RECORD;
    });
    fake_fn(eb::stage_param_by_area::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      kit::reg(R_V0) = base_area;
    });
    fake_fn(eb::area_flag_query::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), AREA_HOLDER);
      kit::reg(R_V0) = area_flag;
    });
    psp_store_u32(0x08A62C7C, POINT_HOLDER);
    fake_fn(eb::area_point_list_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), POINT_HOLDER);
      EXPECT_EQ(kit::reg(R_A1), 0x1234u);
      kit::reg(R_V0) = point_list;
    });
    // The point search takes its area from this player field, not from the game state's current
    // area. Keeping 0x1234 here and 10 there makes a read of the wrong one fail in the list fake.
    psp_store_u16(PC + 666, 0x1234);
    area(10);
  }
  void area(u32 id) { psp_store_u16(GAME_STATE + 0x6AF0E, id); }
  u32 ask(u32 address, u32 a1 = 0) {
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    run(address);
    return reg(R_V0);
  }
  // Writes one 24-byte record and puts the end mark, x = -1, in the record after it. Points must
  // therefore be set in ascending order: setting record 0 again cuts off record 1 and those behind
  // it. A point's own x cannot be -1.
  void point(u32 i, f32 x, f32 y, f32 z, f32 radius, u32 id, u32 kind) {
    const u32 p = POINTS + 24 * i;
    psp_store_float(p, x);
    psp_store_float(p + 4, y);
    psp_store_float(p + 8, z);
    psp_store_float(p + 12, radius);
    psp_store_u16(p + 16, id);
    psp_store_u16(p + 20, kind);
    psp_store_float(p + 24, -1.0f);
  }
  // Both outputs are preset to marker values so that a miss can be shown to leave them alone; for
  // the position only the first word, x, is marked.
  u32 find() {
    psp_store_u16(KIND_OUT, 0xAAAA);
    psp_store_u32(POSITION_OUT, 0xBBBB);
    reg(R_A0) = PC;
    reg(R_A1) = KIND_OUT;
    reg(R_A2) = POSITION_OUT;
    run(gt::player_area_point_find::address);
    return reg(R_V0);
  }

  // Base area 999 differs from the initial area 10, so the player starts away from a base.
  u32 base_area = 999, area_flag = 0, point_list = POINTS;
};

TEST_F(PlayerItemsTest, TheAreaRuleWithItsRemappingAndModeBlock) {
  psp_store_u16(AREA_SIDE_TABLE + 2 * 20, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 20, 94);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 94, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 94, 0xFFFF);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 30, 94);  // unmarked: its replacement is ignored
  // Area 20 becomes 94 and is refused at 100.5, while exactly 100 still passes. Area 94 is marked
  // but has no replacement, so it stays 94. Id 0xFFFF skips both tables. Only the low byte of the
  // mode counts: 0x101 is blocked as mode 1, 0x100 passes as mode 0.
  struct Case {
    u32 area, mode, block;
    f32 y;
    u32 usable;
  } cases[] = {
      {94, 0, 0, 100.0f, 1},   {94, 0, 0, 100.5f, 0},   {20, 0, 0, 100.5f, 0},   {30, 0, 0, 100.5f, 1},
      {93, 0, 0, 500.0f, 1},   {0xFFFF, 0, 0, 500.0f, 1}, {94, 1, 1, 0.0f, 0},   {10, 1, 1, 0.0f, 0},
      {10, 0x101, 1, 0.0f, 0}, {10, 2, 1, 0.0f, 1},     {10, 0x100, 1, 0.0f, 1}, {94, 1, 0, 101.0f, 0},
  };
  for (const Case& c : cases) {
    area(c.area);
    psp_store_u8(GAME_STATE + 910, c.block);
    psp_store_float(PC + 516, c.y);
    EXPECT_EQ(ask(gt::item_cond_area::address, c.mode), c.usable) << c.area << " " << c.mode << " " << c.y;
  }
}

TEST_F(PlayerItemsTest, TheAwayRulesRefuseABaseArea) {
  // The height is over the limit throughout, yet refuses nothing in the table because area 10 is
  // not 94; it matters only once the area changes at the end.
  psp_store_float(PC + 516, 500.0f);
  // With mode 1 a count of 1 passes and 2 is refused, while mode 0 ignores even 9. The flag
  // refuses only when its low byte equals 1, so 0x101 refuses and 2 does not.
  struct Case {
    u32 base, mode, count, flag;
    u32 away_area, away_count, away_unflagged;
  } cases[] = {
      {10, 0, 0, 0, 0, 0, 0},          // the base area itself
      {0x1000A, 0, 0, 0, 0, 0, 0},     // the answer's low half counts
      {11, 0, 9, 0, 1, 1, 1},
      {11, 1, 1, 0, 1, 1, 1},
      {11, 1, 2, 0, 1, 0, 0},
      {11, 0x101, 2, 0, 1, 0, 0},
      {11, 0, 0, 1, 1, 1, 0},          // the area flag refuses only the unflagged rule
      {11, 0, 0, 0x101, 1, 1, 0},
      {11, 0, 0, 2, 1, 1, 1},
  };
  for (const Case& c : cases) {
    base_area = c.base;
    psp_store_u8(GAME_STATE + 908, c.count);
    area_flag = c.flag;
    EXPECT_EQ(ask(gt::item_cond_away_area::address, c.mode), c.away_area) << c.base << " " << c.mode;
    EXPECT_EQ(ask(gt::item_cond_away_count::address, c.mode), c.away_count) << c.base << " " << c.mode << " " << c.count;
    EXPECT_EQ(ask(gt::item_cond_away_unflagged_count::address, c.mode), c.away_unflagged)
        << c.base << " " << c.mode << " " << c.count << " " << c.flag;
  }
  // Away from the base, item_cond_area decides (area 94 above 100).
  base_area = 11;
  area(94);
  EXPECT_EQ(ask(gt::item_cond_away_area::address, 0), 0u);
}

TEST_F(PlayerItemsTest, TheAreaFlagRulesAndTheGateCode) {
  // The two rules are not opposites: one compares the low byte with 1, the other with zero, so a
  // flag of 2 satisfies both.
  for (auto [flag, clear, set] : {std::tuple{0u, 1u, 0u}, {1u, 0u, 1u}, {2u, 1u, 1u}, {0x101u, 0u, 1u}, {0x100u, 1u, 0u}}) {
    area_flag = flag;
    EXPECT_EQ(ask(gt::item_cond_area_flag_clear::address), clear) << flag;
    EXPECT_EQ(ask(gt::item_cond_area_flag_set::address), set) << flag;
  }
  // The code is sign-extended from 16 bits, so 0xFFFE comes back as -2, distinct from the -1 that
  // reports a refusal.
  psp_store_u16(AREA_RECORD + 20, 0xFFFE);
  EXPECT_EQ(ask(gt::item_cond_area_code::address), 0xFFFFFFFEu);
  psp_store_u16(AREA_RECORD + 20, 7);
  EXPECT_EQ(ask(gt::item_cond_area_code::address), 7u);
  psp_store_u8(GAME_STATE + 910, 1);  // mode 1 is always asked
  EXPECT_EQ(ask(gt::item_cond_area_code::address), 0xFFFFFFFFu);
  EXPECT_EQ(ask(gt::item_cond_always::address), 1u);
}

TEST_F(PlayerItemsTest, ConditionNineAndItsList) {
  // The timer is read as signed: 0x7FFF still runs, while 0x8000 and 0xFFFF are negative and count
  // as stopped.
  for (auto [timer, on] : {std::pair{1u, 1u}, {0x7FFFu, 1u}, {0u, 0u}, {0xFFFFu, 0u}, {0x8000u, 0u}}) {
    psp_store_u16(PC + 4346, timer);
    EXPECT_EQ(ask(gt::player_condition_timer_9_test::address), on) << timer;
  }
  const std::vector<u32> listed = {1227, 56, 55, 54, 53, 52, 51, 238, 237, 230, 50, 49, 48, 47, 193, 181,
                                   34, 20, 17, 183, 12, 24, 37, 22, 21, 187, 186, 180, 164, 251, 865, 19,
                                   18, 16, 15, 14, 13, 32, 870, 31, 10, 9, 864, 8, 7, 30, 11, 163};
  u32 count = 0;
  // The sweep passes the highest listed id, 1227, so unlisted ids are checked as well as listed
  // ones.
  for (u32 item = 0; item < 1300; ++item) {
    const u32 in = ask(gt::item_id_in_timer_9_list::address, item);
    count += in;
    EXPECT_EQ(in, std::find(listed.begin(), listed.end(), item) != listed.end() ? 1u : 0u) << item;
  }
  EXPECT_EQ(count, 48u);
  // Only the low half is compared: 0x10038 is item 56, listed, and 0x10039 is 57, not listed.
  EXPECT_EQ(ask(gt::item_id_in_timer_9_list::address, 0x10038), 1u);
  EXPECT_EQ(ask(gt::item_id_in_timer_9_list::address, 0x10039), 0u);
}

TEST_F(PlayerItemsTest, TheAreaPointThatHoldsThePlayer) {
  psp_store_float(PC + 512, 0.0f);
  psp_store_float(PC + 516, 0.0f);
  psp_store_float(PC + 520, 0.0f);
  point(0, 0.0f, 200.0f, 0.0f, 10.0f, 0x51, 3);   // exactly 200 below: inside
  EXPECT_EQ(find(), 0x51u);
  EXPECT_EQ(psp_load_u16(KIND_OUT), 3u);
  EXPECT_EQ(psp_load_float(POSITION_OUT + 4), 200.0f);
  // The lower bound is now 200.5 - 200 = 0.5, just over the player's height of 0.
  point(0, 0.0f, 200.5f, 0.0f, 10.0f, 0x51, 3);
  EXPECT_EQ(find(), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(KIND_OUT), 0xAAAAu) << "nothing written on a miss";
  EXPECT_EQ(psp_load_u32(POSITION_OUT), 0xBBBBu);
  point(0, 0.0f, -100.0f, 0.0f, 10.0f, 0x51, 3);  // exactly 100 above: outside
  EXPECT_EQ(find(), 0xFFFFu);
  point(0, 0.0f, -99.5f, 0.0f, 10.0f, 0x51, 3);
  EXPECT_EQ(find(), 0x51u);
  // On the radius is inside; the first holding record wins.
  point(0, 6.0f, 0.0f, 8.0f, 9.9f, 0x51, 3);
  // The squared distance is 36 + 64 = 100, equal to 10 squared, so this record holds the player;
  // record 0 misses with 9.9 squared = 98.01. Record 2 would hold too but comes later.
  point(1, 6.0f, 0.0f, 8.0f, 10.0f, 0x52, 4);
  point(2, 0.0f, 0.0f, 0.0f, 50.0f, 0x53, 5);
  EXPECT_EQ(find(), 0x52u);
  EXPECT_EQ(psp_load_u16(KIND_OUT), 4u);
  EXPECT_EQ(psp_load_float(POSITION_OUT), 6.0f);
  EXPECT_EQ(psp_load_float(POSITION_OUT + 8), 8.0f);
  // Its z alone puts a point out of reach: 20 away against a radius of 10.
  point(0, 0.0f, 0.0f, 20.0f, 10.0f, 0x55, 6);
  // Must follow the call for record 0, whose end mark has just overwritten this record's x.
  point(1, 0.0f, 0.0f, 0.0f, 5.0f, 0x56, 7);
  EXPECT_EQ(find(), 0x56u);
  // An empty list, or none at all.
  psp_store_float(POINTS, -1.0f);
  EXPECT_EQ(find(), 0xFFFFu);
  // A null list has to end the search before any record is read.
  point_list = 0;
  EXPECT_EQ(find(), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(KIND_OUT), 0xAAAAu);
}

TEST_F(PlayerItemsTest, TheItemAndStatePredicates) {
  const std::vector<u32> blocked = {181, 865, 193, 183, 52, 51, 50, 49, 48, 47, 14, 13};
  for (u32 item = 0; item < 1300; ++item) {
    const bool in = std::find(blocked.begin(), blocked.end(), item) != blocked.end();
    EXPECT_EQ(ask(gt::item_id_in_blocked_list::address, item), in ? 1u : 0u) << item;
    EXPECT_EQ(ask(gt::item_id_is_23::address, item), item == 23 ? 1u : 0u) << item;
  }
  // 0x100B5 is item 181 in its low half, and 0x10017 below is 23.
  EXPECT_EQ(ask(gt::item_id_in_blocked_list::address, 0x100B5), 1u);
  EXPECT_EQ(ask(gt::item_id_is_23::address, 0x10017), 1u);
  for (auto [timer, on] : {std::pair{1u, 1u}, {0x7FFFu, 1u}, {0u, 0u}, {0xFFFFu, 0u}, {0x8000u, 0u}}) {
    psp_store_u16(PC + 4370, timer);
    EXPECT_EQ(ask(gt::player_condition_timer_12_test::address), on) << timer;
  }
  for (auto [active, on] : {std::pair{0u, 0u}, {1u, 1u}, {0x80u, 1u}}) {
    psp_store_u8(PC + 4427, active);
    EXPECT_EQ(ask(gt::player_status_active_test::address), on) << active;
  }
  // Either input is enough. 0xFFFFBFFF is every button bit except cross, so only the combination
  // can decide there, and that is compared as a whole word: 0x101 is not 1.
  struct Case {
    u32 pressed, combo, yes;
  } cases[] = {{0x4000, 0, 1}, {0x4000, 3, 1}, {0xFFFFBFFF, 1, 1}, {0xFFFFBFFF, 0, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 0x101, 0}};
  for (const Case& c : cases) {
    psp_store_u32(PC + 1156, c.pressed);
    psp_store_u32(PC + 4384, c.combo);
    EXPECT_EQ(ask(gt::player_cross_or_combo_1_test::address), c.yes) << c.pressed << " " << c.combo;
  }
}

TEST_F(PlayerItemsTest, ThePairs1_5And1_27) {
  // Bits above the low byte are set in both answers, so a caller that tested the whole register
  // would take 0x200 for a match.
  fake_logged(eb::actor_byte_pair_equals::address, "pair", [&] {
    EXPECT_EQ(kit::reg(R_A0), PC);
    const bool same = psp_load_u8(PC + 664) == kit::reg(R_A1) && psp_load_u8(PC + 665) == kit::reg(R_A2);
    kit::reg(R_V0) = same ? 0x201 : 0x200;
  });
  // A match on (1, 5) ends the routine after one question; every other pair needs the second. The
  // rows (0, 5) and (2, 27) show that the number alone is not enough.
  struct Case {
    u32 set, number, yes, asks;
  } cases[] = {{1, 5, 1, 1}, {1, 27, 1, 2}, {0, 5, 0, 2}, {1, 6, 0, 2}, {2, 27, 0, 2}};
  for (const Case& c : cases) {
    // Without this the calls of earlier rows would add to the count checked below.
    call_log.clear();
    psp_store_u8(PC + 664, c.set);
    psp_store_u8(PC + 665, c.number);
    EXPECT_EQ(ask(gt::player_in_pair_1_5_or_1_27::address), c.yes) << c.set << " " << c.number;
    EXPECT_EQ(calls_of(eb::actor_byte_pair_equals::address).size(), c.asks);  // the pairs asked
  }
}

}  // namespace
