/*
 * Runs the em21 begin-action method against faked actor-core calls and checks which calls it
 * makes, in what order and with which arguments. The fixture writes both code-address tables the
 * method jumps through, so the tests fix which group or sub-action reaches which row. Each fake
 * appends a snapshot of a0 to a3 and the motion speed to one log, and begin() empties that log
 * before every run. Because the speed is captured at the moment of the call, the log also shows
 * whether unit speed was stored before the request reached the actor core.
 */
#include <bit>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 MONSTER = 0x08C00000;
constexpr u32 PLAY_STATE = 0x08B40000;
// Differs from the 1.0 the method stores, so a logged 2.5 proves that no speed was written before
// that call.
constexpr f32 OLD_SPEED = 2.5f;

// The defaulted comparison covers every field, so one equality check settles the function, its
// arguments and the speed at that moment.
struct Call {
  u32 fn, a0, a1, a2, a3;
  f32 speed;  // the motion speed when the call was made
  bool operator==(const Call&) const = default;
};

class Em21BeginActionTest : public GuestTest {
 protected:
  std::vector<Call> log;
  // What the faked record_mode46_value returns; a test sets it before begin() to steer group 5.
  u32 mode46 = 0;
  // The request slots as the copy routine found them, in the order index, mode, param.
  u32 slots_seen[3] = {};
  u32 ra_slot = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, OLD_SPEED);
    // The group table as this test lays it out: the four group starts, the sub-action rows and
    // the tails of groups 5 to 7.
    const u32 groups[8] = {em::em21_begin_row_1::address,       em::em21_begin_row_2::address,
                           em::em21_begin_row_3::address,       em::em21_begin_row_4::address,
                           em::em21_begin_by_subaction::address, em::psp_func_09D1D4FC::address,
                           em::psp_func_09D1D548::address,      em::psp_func_09D1D564::address};
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM21_ACTION_GROUP_TABLE + 4 * g, groups[g]);
    // The table holds 22 rows and its first belongs to sub-action 7, so index i serves sub-action
    // i + 7, up to 28.
    for (u32 i = 0; i < 22; ++i) psp_store_u32(EM21_BEGIN_SUBACTION_TABLE + 4 * i, subaction_row(i + 7));
    // These fakes only log. The three functions faked separately below also capture memory or
    // supply a return value.
    for (const u32 fn :
         {u32{gt::actor_pick_initial_target::address}, u32{gt::actor_load_kind_params::address},
          u32{em::em21_change_action_group1::address},
          u32{em::em21_change_action_group2::address}, u32{em::em21_change_action_group3::address},
          u32{gt::actor_gauge2_end::address}, u32{gt::actor_gauge2_raise_threshold::address},
          u32{gt::actor_gauge_dispatch::address}, u32{gt::actor_gauge0_raise_threshold::address},
          u32{gt::actor_gauge1_raise_threshold::address}, u32{gt::actor_gauge1_end::address},
          u32{gt::actor_gauge3_end::address}, u32{gt::actor_gauge3_raise_threshold::address},
          u32{gt::actor_update_1908::address}, u32{gt::actor_place_from_area_table::address},
          u32{gt::actor_change_action::address}}) {
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    // The method's frame as its rows see it: the caller's ra at +28.
    fake_fn(em::em21_change_action_group0::address, [this] {
      log_call(em::em21_change_action_group0::address);
      // The fake runs with sp still at the method's 32-byte frame, so the slot can be read
      // directly.
      ra_slot = psp_load_u32(reg(R_SP) + 28);
    });
    fake_fn(gt::actor_copy_slots_1284_to_1290::address, [this] {
      log_call(gt::actor_copy_slots_1284_to_1290::address);
      slots_seen[0] = psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX);
      slots_seen[1] = psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE);
      slots_seen[2] = psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_PARAM);
    });
    fake_fn(ge::record_mode46_value::address, [this] {
      log_call(ge::record_mode46_value::address);
      reg(R_V0) = mode46;
    });
  }

  // Sub-actions 7 to 14 run the eight gauge rows, 15 the slot triple, 16 the flag, the rest
  // start at unit speed.
  static u32 subaction_row(u32 sub) {
    const u32 gauges[8] = {em::em21_begin_gauge2_end::address,   em::em21_begin_gauge2_raise::address,
                           em::em21_begin_gauge_dispatch::address, em::em21_begin_gauge0_raise::address,
                           em::em21_begin_gauge1_raise::address, em::em21_begin_gauge1_end::address,
                           em::em21_begin_gauge3_end::address,   em::em21_begin_gauge3_raise::address};
    if (sub <= 14) return gauges[sub - 7];
    if (sub == 15) return em::em21_begin_slot_triple::address;
    if (sub == 16) return em::em21_begin_mark_2058::address;
    return em::em21_begin_unit_speed::address;
  }

  void log_call(u32 fn) {
    log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED)});
  }

  // Clears the log but not the motion speed: a test that runs twice through a row storing 1.0 has
  // to put the old speed back itself.
  void begin(u32 group, u32 sub, u32 mode) {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = group;
    reg(R_A2) = sub;
    reg(R_A3) = mode;
    call(em::em21_begin_action::address);
  }

  // The load is expected with a1 = 0 and before any speed store. Its a2 and a3 are zero to match
  // what without_a2a3 produces.
  static Call load() { return {gt::actor_load_kind_params::address, MONSTER, 0, 0, 0, OLD_SPEED}; }
  static Call change(u32 group, u32 sub, u32 mode, f32 speed) {
    return {gt::actor_change_action::address, MONSTER, group, sub, mode, speed};
  }
  f32 speed() const { return psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED); }
};

// The kind-parameter load leaves a2/a3 poisoned by the fake before it: compare without them.
Call without_a2a3(Call c) {
  c.a2 = c.a3 = 0;
  return c;
}

TEST_F(Em21BeginActionTest, UncontrolledMonsterRefusesModesThreeAndFour) {
  // Only the low byte of the mode is tested: 0x103 counts as 3 and 0x7704 as 4. The gate comes
  // before the parameter load, so the log must stay empty.
  for (const u32 mode : {3u, 4u, 0x103u, 0x7704u}) {
    SCOPED_TRACE(mode);
    begin(6, 2, mode);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(speed(), OLD_SPEED);
  }
}

TEST_F(Em21BeginActionTest, ControlledMonsterPicksTargetAndSkipsModeGate) {
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  begin(6, 2, 3);
  ASSERT_EQ(log.size(), 3u);
  // The target pick receives the request in a1 to a3 because the method copies those registers
  // without changing them before this call.
  EXPECT_EQ(log[0], (Call{gt::actor_pick_initial_target::address, MONSTER, 6, 2, 3, OLD_SPEED}));
  EXPECT_EQ(without_a2a3(log[1]), load());
  EXPECT_EQ(log[2], change(6, 2, 3, OLD_SPEED));
}

TEST_F(Em21BeginActionTest, OtherModesStartWithoutPickingTarget) {
  // The gate subtracts 3 and compares unsigned with 2: mode 0 wraps to a huge value and mode 5
  // gives 2, so both pass. 0x300 has low byte 0 and passes too.
  for (const u32 mode : {0u, 1u, 2u, 5u, 0x300u}) {
    SCOPED_TRACE(mode);
    begin(6, 9, mode);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(without_a2a3(log[0]), load());
    EXPECT_EQ(log[1], change(6, 9, mode, OLD_SPEED));
  }
}

TEST_F(Em21BeginActionTest, GroupEightOrAboveStartsNothing) {
  // The group is cut to 16 bits before the range test, so 0x7FFF8 becomes 0xFFF8 and is still out
  // of range. The parameter load precedes that test, which is why one call is logged.
  for (const u32 group : {8u, 9u, 0xFFFFu, 0x7FFF8u}) {
    SCOPED_TRACE(group);
    begin(group, 1, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(without_a2a3(log[0]), load());
    EXPECT_EQ(speed(), OLD_SPEED);
  }
}

TEST_F(Em21BeginActionTest, GroupsZeroToThreeRunTheirStartRoutine) {
  const u32 starts[4] = {em::em21_change_action_group0::address, em::em21_change_action_group1::address,
                         em::em21_change_action_group2::address, em::em21_change_action_group3::address};
  for (u32 g = 0; g < 4; ++g) {
    SCOPED_TRACE(g);
    // the high bits of the group select nothing
    begin(0x30000 + g, 0x50005, 1);
    // The load and the start routine are the only calls: for these groups the method does not call
    // actor_change_action itself.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(without_a2a3(log[0]), load());
    EXPECT_EQ(log[1].fn, starts[g]);
    EXPECT_EQ(log[1].a0, MONSTER);
    // The sub-action arrives with its high bits intact, and the mode moves up to a2 because the
    // group is not passed.
    EXPECT_EQ(log[1].a1, 0x50005u);
    EXPECT_EQ(log[1].a2, 1u);
    EXPECT_EQ(speed(), OLD_SPEED);
  }
  // Only group 0's fake records the slot, so this checks the first pass of the loop.
  EXPECT_EQ(ra_slot, RETURN_POINT);
}

TEST_F(Em21BeginActionTest, UntabledSubactionsStartAtUnitSpeed) {
  // Values on both sides of the table's range 7 to 28. Sub-action 6 minus 7 wraps to 0xFFFFFFFF
  // and 29 minus 7 gives 22, the table's size, so neither is looked up. 0x10006 masks to 6.
  for (const u32 sub : {0u, 6u, 29u, 0xFFFFu, 0x10006u}) {
    SCOPED_TRACE(sub);
    // The pass before left 1.0 behind; without this reset a missing store would go unnoticed.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, OLD_SPEED);
    begin(4, sub, 2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], change(4, sub, 2, 1.0f));
  }
}

TEST_F(Em21BeginActionTest, GaugeRowsStepTheirGaugeThenStartAtUnitSpeed) {
  const u32 gauges[8] = {gt::actor_gauge2_end::address,   gt::actor_gauge2_raise_threshold::address,
                         gt::actor_gauge_dispatch::address, gt::actor_gauge0_raise_threshold::address,
                         gt::actor_gauge1_raise_threshold::address, gt::actor_gauge1_end::address,
                         gt::actor_gauge3_end::address,   gt::actor_gauge3_raise_threshold::address};
  for (u32 sub = 7; sub <= 14; ++sub) {
    SCOPED_TRACE(sub);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, OLD_SPEED);
    begin(4, sub, 1);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].fn, gauges[sub - 7]);
    EXPECT_EQ(log[1].a0, MONSTER);
    EXPECT_EQ(log[2], change(4, sub, 1, 1.0f));
  }
}

TEST_F(Em21BeginActionTest, SlotTripleIsWrittenBeforeItIsCopied) {
  // 9 matches none of the values the row writes, so the copy fake would see it if the writes came
  // too late.
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX, 9);
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, 9);
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_PARAM, 9);
  begin(4, 15, 0);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1].fn, gt::actor_copy_slots_1284_to_1290::address);
  EXPECT_EQ(log[1].a0, MONSTER);
  EXPECT_EQ(log[1].a1, MONSTER + GAME_ACTOR_TARGET_POINT);
  EXPECT_EQ(slots_seen[0], 1u);
  EXPECT_EQ(slots_seen[1], 2u);
  EXPECT_EQ(slots_seen[2], 1u);
  EXPECT_EQ(log[2].fn, gt::actor_update_1908::address);
  EXPECT_EQ(log[2].a0, MONSTER);
  EXPECT_EQ(log[2].a1, 2u);
  EXPECT_EQ(log[3], change(4, 15, 0, 1.0f));
}

TEST_F(Em21BeginActionTest, FlagRowRaisesTheEm21Flag) {
  begin(4, 16, 0);
  EXPECT_EQ(psp_load_u8(MONSTER + EM21_MONSTER_WORK + EM21_WORK_FLAG), 1u);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], change(4, 16, 0, 1.0f));
  // These sub-actions enter at the unit-speed label, just past the flag store that row 16 falls
  // through from. The flag is cleared first because the run above left it at 1.
  for (const u32 sub : {17u, 28u}) {
    SCOPED_TRACE(sub);
    psp_store_u8(MONSTER + EM21_MONSTER_WORK + EM21_WORK_FLAG, 0);
    begin(4, sub, 0);
    EXPECT_EQ(psp_load_u8(MONSTER + EM21_MONSTER_WORK + EM21_WORK_FLAG), 0u);
    EXPECT_EQ(log.back(), change(4, sub, 0, 1.0f));
  }
}

TEST_F(Em21BeginActionTest, GroupFivePlacesSubactionFourWhenThePlayStateAsks) {
  struct Case {
    u32 sub, mode46;
    bool asked, placed;
  };
  // 0x20004 masks to sub-action 4 and so asks the play state. The answer 0x100 has a zero low byte
  // but still places the monster, since the whole of v0 is tested.
  for (const Case c : {Case{4, 1, true, true}, Case{0x20004, 0x100, true, true}, Case{4, 0, true, false},
                       Case{5, 1, false, false}, Case{0, 1, false, false}}) {
    SCOPED_TRACE(c.sub);
    mode46 = c.mode46;
    begin(5, c.sub, 2);
    // Entry 0 is the parameter load. The index moves past each optional call, so the size check at
    // the end proves that the change of action comes last and nothing else ran.
    size_t i = 1;
    if (c.asked) {
      ASSERT_GT(log.size(), i);
      EXPECT_EQ(log[i].fn, ge::record_mode46_value::address);
      EXPECT_EQ(log[i].a0, PLAY_STATE);
      EXPECT_EQ(log[i].a1, MONSTER);
      ++i;
    }
    if (c.placed) {
      ASSERT_GT(log.size(), i);
      EXPECT_EQ(log[i].fn, gt::actor_place_from_area_table::address);
      EXPECT_EQ(log[i].a0, MONSTER);
      ++i;
    }
    ASSERT_EQ(log.size(), i + 1);
    // Group 5 stores no speed, so the request goes on at the old one.
    EXPECT_EQ(log[i], change(5, c.sub, 2, OLD_SPEED));
  }
}

TEST_F(Em21BeginActionTest, GroupSixPassesTheRequestOn) {
  begin(6, 0, 0);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], change(6, 0, 0, OLD_SPEED));
}

TEST_F(Em21BeginActionTest, GroupSevenEndsGaugeOneForSubactionZero) {
  // 0x10000 masks to sub-action 0 and so ends gauge 1, yet the actor core must still receive the
  // unmasked value.
  begin(7, 0x10000, 1);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].fn, gt::actor_gauge1_end::address);
  EXPECT_EQ(log[1].a0, MONSTER);
  EXPECT_EQ(log[2], change(7, 0x10000, 1, 1.0f));

  // The first run stored 1.0; restoring the old speed shows that the store also happens when the
  // gauge step is skipped.
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, OLD_SPEED);
  begin(7, 1, 1);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], change(7, 1, 1, 1.0f));
}

}  // namespace
