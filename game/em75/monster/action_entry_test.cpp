// The em75 entry of action sets 0 and 1 (each number's preparation, the set-1 cases through the
// table, the change of action and the shared return) and the low-hit-point test.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;
namespace gt = game::game_task;

// Guest address used as the monster record. Every field the tests seed is an offset from it, and
// the fakes for the change of action, the gauges and the turn check that a0 still holds it.
constexpr u32 ACTOR = 0x08C00000;
using Change = std::tuple<u32, u32, u32>;

// Drives the em75 routines with the actor core replaced by fakes. Each fake appends a name to log,
// so a test can compare which preparations ran and in what order, and the change of action also
// keeps its arguments in changes.
class Em75ActionEntryTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    // Kind 75 matches none of the kinds the routines branch on (76, 81, 88), so a test takes a
    // kind branch only after writing another kind itself.
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 75);
    // Keeps the set, the number and the mode from a1 to a3. The log entry beside it lets a test
    // see that the change comes after the preparation.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      changes.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
      log.push_back("change");
    });
    const std::pair<u32, const char*> gauges[] = {
        {gt::actor_gauge3_raise_threshold::address, "g3_raise"}, {gt::actor_gauge2_raise_threshold::address, "g2_raise"},
        {gt::actor_gauge1_end::address, "g1_end"},               {gt::actor_gauge0_end::address, "g0_end"},
        {gt::actor_gauge1_raise_threshold::address, "g1_raise"}, {gt::actor_gauge0_raise_threshold::address, "g0_raise"},
        {gt::actor_reset_gauge_block::address, "reset"},         {gt::actor_reset_gauge_block_b::address, "reset_b"}};
    for (const auto& g : gauges) {
      // Captured by value, because the fake runs long after this loop and its reference g are
      // gone.
      const std::string name = g.second;
      fake_fn(g.first, [this, name] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log.push_back(name);
      });
    }
    fake_fn(gt::actor_select_slot_triple::address, [this] {
      EXPECT_EQ(reg(R_A1), 1000u);
      log.push_back("slots");
    });
    // The share is handed back in f0, where the hit-point choice reads it straight after the call.
    fake_fn(gt::actor_kind_hp_fraction::address, [this] {
      log.push_back("fraction");
      guest_regs.f[0] = fraction;
    });
    // Flags and rate are folded into one log word, so flags 2 with rate -700.0 gives "turn2:-700".
    // The span is the same for every turn and is checked here instead.
    fake_fn(gt::actor_turn_rate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 1000.0f);
      log.push_back("turn" + std::to_string(reg(R_A1)) + ":" + std::to_string(static_cast<int>(guest_regs.f[13])));
    });
  }
  // Runs one entry routine from a known state and checks what must hold on every path, including
  // the one that makes no change of action. Log and changes then hold this call only.
  void enter(u32 routine, u32 number) {
    log.clear();
    changes.clear();
    // Neither entry stores 9 here, only 0 or 4, so a missing reset would show. The speed of 0.5
    // below serves the same purpose.
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = number;
    // The mode travels through s0 to a3 of the change of action, so 5 is expected as the last
    // member of each Change.
    reg(R_A2) = 5;
    call(routine);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
    // Every path leaves through the shared return: s0 to s2 back from the frame, which is closed.
    for (const int r : {R_S0, R_S1, R_S2}) EXPECT_EQ(reg(r), 0x5EED0000u + static_cast<u32>(r)) << r;
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  std::vector<std::string> log;
  std::vector<Change> changes;
  // With a maximum of 1000 this puts the hit-point mark at 500.
  f32 fraction = 0.5f;
};

TEST_F(Em75ActionEntryTest, Set0Preparations) {
  struct Case {
    u32 number;
    std::vector<std::string> calls;
    u32 ground;
  };
  // Numbers 0 and 33 match no branch and show the plain path: no preparation call, mode byte 0,
  // number passed on.
  const Case cases[] = {{30, {}, 4},          {24, {}, 0},          {23, {"g3_raise"}, 0}, {22, {"g2_raise"}, 0},
                        {20, {"g1_end"}, 0},  {19, {"g0_end"}, 0},  {18, {"g1_raise"}, 0}, {17, {"g1_end"}, 0},
                        {32, {"g0_raise"}, 0}, {16, {"g0_raise"}, 0}, {31, {"g0_end"}, 0},  {15, {"g0_end"}, 0},
                        {14, {"reset"}, 0},   {29, {"reset"}, 4},   {28, {"reset_b"}, 4}, {13, {"reset_b"}, 0},
                        {11, {"slots"}, 0},   {0, {}, 0},           {33, {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Non-zero seeds make the clearing visible: only number 24 clears the counter and only 28 the
    // frame mark.
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, 7);
    psp_store_u8(ACTOR + GAME_ACTOR_FRAME_MARK, 7);
    enter(em::em75_enter_action_set0::address, c.number);
    // Drops the closing "change". Set 0 reaches the change of action on every path, so the log has
    // at least that one entry.
    std::vector<std::string> calls(log.begin(), log.end() - 1);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(changes, (std::vector<Change>{Change{0, c.number, 5}}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), c.ground);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTER_1522), c.number == 24 ? 0u : 7u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), c.number == 28 ? 0u : 7u);
  }
  // Number 1 by status and kind; the low halfword counts.
  struct One {
    u32 status, kind, number;
  };
  // Either condition alone turns 1 into 2. Kind 81 does not count by itself, and status 2 shows
  // that the status must equal 1, not merely be non-zero.
  const One ones[] = {{1, 75, 2}, {1, 81, 2}, {0, 76, 2}, {0, 88, 2}, {0, 81, 1}, {2, 75, 1}};
  for (const One& o : ones) {
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, o.status);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, o.kind);
    enter(em::em75_enter_action_set0::address, 1);
    EXPECT_EQ(std::get<1>(changes[0]), o.number);
  }
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 75);
  enter(em::em75_enter_action_set0::address, 0x1001E);  // 30 in the low halfword; passed on whole
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(std::get<1>(changes[0]), 0x1001Eu);
}

TEST_F(Em75ActionEntryTest, Set1Cases) {
  struct Case {
    // Address of the case label, which the loop writes into the table slot for number 40.
    u32 entry;
    std::vector<std::string> log;
    u32 number;  // after the preparation (the request's number is 40)
  };
  const Case cases[] = {
      {0x09d3cb80, {"fraction", "turn0:500", "change"}, 40},
      {0x09d3cbe0, {"change"}, 40},
      {0x09d3cc18, {"change"}, 40},
      {0x09d3cc24, {"turn2:-700", "change"}, 40},
      {0x09d3cc48, {"turn0:700", "change"}, 40},
      {0x09d3cc68, {"change"}, 40},
      {0x09d3cc78, {"turn0:0", "change"}, 40},
      {0x09d3cc94, {"turn2:700", "change"}, 40},
      {0x09d3ccb8, {"turn2:1000", "change"}, 40},
      {0x09d3ccd8, {"turn2:100", "change"}, 40},
      {0x09d3ccfc, {"change"}, 40},
      {0x09d3cd14, {}, 0},
      {0x09d3cd1c, {"change"}, 40},
      {0x09d3cd20, {"change"}, 40},
  };
  // 900 lies above the mark of 500, so the hit-point choice leaves number 40 alone throughout the
  // loop.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 900);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    // The slot is 160 bytes into the table. Repointing it sends the same number to each case
    // through the routine's own table jump.
    psp_store_u32(EM75_SET1_CASES + 4 * 40, c.entry);
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 0);
    // Bit 0x10 is set beforehand to show that the case ORs its bit in: 0x10 becomes 0x11 and is
    // not replaced by 1.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x10);
    enter(em::em75_enter_action_set1::address, 40);
    EXPECT_EQ(log, c.log);
    if (c.number != 0) {
      EXPECT_EQ(changes, (std::vector<Change>{Change{1, c.number, 5}}));
    }
    const bool approach = c.entry == 0x09d3cc24 || c.entry == 0x09d3cc94 || c.entry == 0x09d3ccb8 ||
                          c.entry == 0x09d3ccd8 || c.entry == 0x09d3ccfc;
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), approach ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), c.entry == 0x09d3cc18 ? 4u : 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), c.entry == 0x09d3cc68 ? 0x11u : 0x10u);
  }
  // Only the case at 0x09d3ccfc stores this field, so its value is still there after the loop.
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 3000.0f);
  // The hit-point choice: below the kind's share of the maximum, number 1.
  psp_store_u32(EM75_SET1_CASES + 4 * 40, 0x09d3cb84);
  // The comparison is strict: 499 is below 1000 x 0.5 = 500 and gives number 1, while 500 itself
  // keeps 40.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 499);
  enter(em::em75_enter_action_set1::address, 40);
  EXPECT_EQ(std::get<1>(changes[0]), 1u);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 500);
  enter(em::em75_enter_action_set1::address, 40);
  EXPECT_EQ(std::get<1>(changes[0]), 40u);
  // Kind 81 through 0x09d3cb6c: 6, then 1 below the share.
  psp_store_u32(EM75_SET1_CASES + 4 * 40, 0x09d3cb6c);
  // Hit points are still 500 from the step above, exactly at the mark, so the 6 survives the
  // choice that follows it.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 81);
  enter(em::em75_enter_action_set1::address, 40);
  EXPECT_EQ(std::get<1>(changes[0]), 6u);
  // The hit-point choice runs after the kind's, so 1 overwrites 6.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 100);
  enter(em::em75_enter_action_set1::address, 40);
  EXPECT_EQ(std::get<1>(changes[0]), 1u);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 75);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 900);
  enter(em::em75_enter_action_set1::address, 40);
  EXPECT_EQ(std::get<1>(changes[0]), 40u);
  // 0x09d3cbe0: status 1 or kinds 76/88 take 3.
  psp_store_u32(EM75_SET1_CASES + 4 * 40, 0x09d3cbe0);
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  enter(em::em75_enter_action_set1::address, 40);
  EXPECT_EQ(std::get<1>(changes[0]), 3u);
  // Status goes back to 0 so that kind 88 alone must produce the 3.
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 88);
  enter(em::em75_enter_action_set1::address, 40);
  EXPECT_EQ(std::get<1>(changes[0]), 3u);
  // 43 or more: no change.
  enter(em::em75_enter_action_set1::address, 43);
  EXPECT_TRUE(log.empty());
  // The number is checked only after the common start, so the mode byte goes from 9 to 0 even
  // though nothing else runs.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
}

// Each row seeds every field the routine reads, so no row depends on the one before it.
TEST_F(Em75ActionEntryTest, LowHitPointTest) {
  struct Case {
    u32 kind, max, hp, set, number, ground, part_state, b1434, flags, answer;
  };
  // Kinds 76 and 88 need hit points at or below a quarter of the maximum: 250 of 1000 passes, 251
  // does not, and 1001 x 0.25 = 250.25 truncates to 250. Kind 75 passes at full hit points.
  // Numbers 12 and 26 refuse only in set 4, where 25 is not listed. Mode byte 2 or a non-zero part
  // state refuses, and kind 81 needs both a byte of at least 4 and flag 0x20.
  const Case cases[] = {
      {76, 1000, 250, 0, 0, 0, 0, 0, 0, 1}, {76, 1000, 251, 0, 0, 0, 0, 0, 0, 0}, {88, 1001, 250, 0, 0, 0, 0, 0, 0, 1},
      {75, 1000, 1000, 0, 0, 0, 0, 0, 0, 1}, {75, 1000, 1000, 4, 12, 0, 0, 0, 0, 0}, {75, 1000, 1000, 4, 25, 0, 0, 0, 0, 1},
      {75, 1000, 1000, 4, 26, 0, 0, 0, 0, 0}, {75, 1000, 1000, 3, 12, 0, 0, 0, 0, 1}, {75, 1000, 1000, 0, 0, 2, 0, 0, 0, 0},
      {75, 1000, 1000, 0, 0, 0, 1, 0, 0, 0}, {81, 1000, 1000, 0, 0, 0, 0, 4, 0x20, 1}, {81, 1000, 1000, 0, 0, 0, 0, 3, 0x20, 0},
      {81, 1000, 1000, 0, 0, 0, 0, 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.hp << " " << c.set << "/" << c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, c.hp);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.set);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, c.ground);
    psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, c.part_state);
    psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1434, c.b1434);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.flags);
    reg(R_A0) = ACTOR;
    // Called directly, not through enter, which would overwrite the seeded mode byte with 9 and
    // expect a motion speed this routine does not write.
    call(em::em75_low_hp_state_test::address);
    EXPECT_EQ(reg(R_V0), c.answer);
  }
}

}  // namespace
