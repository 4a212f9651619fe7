// The em59 mode: selection step by step (zone, flight pairs, state flag, group 5 and (6, 1/2),
// (1, 4), timed state, flag check, motion table, motion flag), the per-update keeping of mode,
// hold and period, the state flag and the activity test.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"

namespace {

namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, QUERY = 0x08C20000;

class Em59ModeTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    // The zone test opens every selection: with answers queued it steers that selection to the
    // next one (0 in a zone; 1 or 2 by the flag check past the early steps).
    fake_fn(gt::actor_in_task_zone::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      ++selections;
      reg(R_V0) = in_zone;
      if (answers.empty()) return;
      const u32 a = answers.front();
      answers.erase(answers.begin());
      reg(R_V0) = a == 0 ? 1 : 0;
      psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, a == 1 ? 1 : 0);
      psp_store_u16(ACTOR + GAME_ACTOR_CARRIED_BYTE, 0);
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = psp_load_u8(ACTOR + GAME_ACTOR_ACTION_SET) == reg(R_A1) &&
                  psp_load_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER) == reg(R_A2) ? 0x101 : 0x100;
    });
    fake_fn(gt::actor_flag_1908_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = psp_load_u16(ACTOR + GAME_ACTOR_CARRIED_BYTE) & 1;
    });
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + EM59_MONSTER_VT_MODE_QUERY, QUERY);
    fake_fn(QUERY, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = query;
    });
    // Past the early steps: flag raised, no zone, a ground action, bit 0 of +696 set.
    psp_store_u8(ACTOR + EM59_MONSTER_STATE_FLAG, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 1);
    set_pair(0, 1);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1054);
  }
  void set_pair(u32 set, u32 number) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, set);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
  }
  u32 select() {
    reg(R_A0) = ACTOR;
    call(em::em59_mode_select::address);
    return reg(R_V0);
  }
  u32 in_zone = 0, query = 1, selections = 0;
  std::vector<u32> answers;
};

TEST_F(Em59ModeTest, SelectionStepsInOrder) {
  EXPECT_EQ(select(), 1u);  // flag check 1: bit 0 of +1908 clear
  in_zone = 0x201;
  EXPECT_EQ(select(), 0u);
  in_zone = 0x200;
  for (const u32 code : {25u, 26u, 27u, 28u, 29u}) {
    set_pair(2, code);
    psp_store_u8(ACTOR + EM59_MONSTER_STATE_FLAG, 0);
    EXPECT_EQ(select(), 2u) << code;
  }
  set_pair(2, 30);
  EXPECT_EQ(select(), 0u);  // flag lowered
  psp_store_u8(ACTOR + EM59_MONSTER_STATE_FLAG, 7);
  EXPECT_EQ(select(), 1u);
  for (const auto& pair : {std::pair<u32, u32>{5, 9}, {6, 1}, {6, 2}, {1, 4}}) {
    set_pair(pair.first, pair.second);
    EXPECT_EQ(select(), 0u) << pair.first << "," << pair.second;
  }
  set_pair(6, 3);
  EXPECT_EQ(select(), 1u);
  for (const u32 timed : {2u, 4u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_REACTION_CLASS, timed);
    EXPECT_EQ(select(), 0u) << timed;
  }
  psp_store_u8(ACTOR + GAME_ACTOR_REACTION_CLASS, 3);
  EXPECT_EQ(select(), 1u);
}

TEST_F(Em59ModeTest, SelectionPastTheEarlyStepsByFlagsAndMotion) {
  struct Case {
    u32 marks, step_bits, motion_flags, motion, want;
  };
  const Case CASES[] = {
      {0, 0, 0, 1054, 2},    {1, 0, 0, 1054, 1},    {1, 1, 0x20, 1054, 0}, {0, 0, 0x20, 1054, 1}, {0, 1, 0, 1040, 2},
      {1, 1, 0, 1041, 0},    {0, 0, 0, 1041, 0},    {0, 0, 0, 1053, 1},    {0, 0, 0x20, 1047, 0}, {0, 0, 0, 1047, 0},
      {0, 0, 0x10, 0xFFFF, 2}, {0, 0, 0x01, 1054, 2},  // only bit 0x20 counts
  };
  // The motion table: 1041 and 1047 say no, 1053 yes.
  psp_store_u32(EM59_MODE_MOTION_TABLE, em::em59_mode_select_no::address);
  psp_store_u32(EM59_MODE_MOTION_TABLE + 4 * 6, em::em59_mode_select_no::address);
  psp_store_u32(EM59_MODE_MOTION_TABLE + 4 * 12, em::em59_mode_select_yes::address);
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, c.marks);
    psp_store_u16(ACTOR + GAME_ACTOR_CARRIED_BYTE, c.step_bits);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.motion_flags);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, c.motion);
    EXPECT_EQ(select(), c.want);
  }
}

TEST_F(Em59ModeTest, FlagCheckAndGroupTests) {
  struct Case {
    u32 marks, bits, want;
  };
  for (const Case c : {Case{0, 1, 2}, Case{2, 1, 2}, Case{1, 1, 0}, Case{1, 0, 1}, Case{3, 2, 1}}) {
    psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, c.marks);
    psp_store_u16(ACTOR + GAME_ACTOR_CARRIED_BYTE, c.bits);
    reg(R_A0) = ACTOR;
    call(em::em59_mode_flag_check::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.marks << " " << c.bits;
  }
  struct Pair {
    u32 set, number, want;
  };
  for (const Pair p : {Pair{5, 0, 1}, Pair{5, 77, 1}, Pair{6, 1, 1}, Pair{6, 2, 1}, Pair{6, 0, 0}, Pair{6, 3, 0}, Pair{1, 1, 0}}) {
    set_pair(p.set, p.number);
    reg(R_A0) = ACTOR;
    call(em::em59_action_5_or_6_1_2::address);
    EXPECT_EQ(reg(R_V0), p.want) << p.set << "," << p.number;
  }
}

TEST_F(Em59ModeTest, StateFlagAndActivityTest) {
  psp_store_u8(ACTOR + EM59_MONSTER_STATE_FLAG, 0);
  reg(R_A0) = ACTOR;
  call(em::em59_state_flag_set::address);
  EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_STATE_FLAG), 1u);
  for (const u32 flag : {1u, 0x80u, 0xFFu, 0u}) {
    psp_store_u8(ACTOR + EM59_MONSTER_STATE_FLAG, flag);
    reg(R_A0) = ACTOR;
    call(em::em59_state_flag_test::address);
    EXPECT_EQ(reg(R_V0), flag != 0 ? 1u : 0u);
  }
  psp_store_u8(ACTOR + EM59_MONSTER_STATE_FLAG, 5);
  reg(R_A0) = ACTOR;
  call(em::em59_state_flag_clear::address);
  EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_STATE_FLAG), 0u);
  // A running hold answers 1 without a selection; an idle one by the selected mode.
  psp_store_u8(ACTOR + EM59_MONSTER_STATE_FLAG, 1);
  struct Case {
    u32 hold, mode, want, selections;
  };
  for (const Case c : {Case{0, 0, 1, 0}, Case{31, 0, 1, 0}, Case{0xFFFE, 0, 1, 0}, Case{0xFFFF, 0, 0, 1}, Case{0xFFFF, 1, 1, 1},
                       Case{0xFFFF, 2, 1, 1}}) {
    const u32 before = selections;
    answers = {c.mode};
    psp_store_u16(ACTOR + EM59_MONSTER_MODE_HOLD, c.hold);
    reg(R_A0) = ACTOR;
    call(em::em59_mode_active_test::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.hold << " " << c.mode;
    EXPECT_EQ(selections - before, c.selections);
    answers.clear();
  }
}

TEST_F(Em59ModeTest, UpdateKeepsModeHoldAndPeriod) {
  struct Case {
    u32 query, set, number, hold, mode, period;
    std::vector<u32> answers;
    u32 want_hold, want_mode, want_period, selections;
  };
  const Case CASES[] = {
      // Yes: a running hold counts on, ends at 32; the mode is selected every time.
      {1, 0, 1, 5, 0, 100, {2}, 6, 2, 99, 1},
      {1, 0, 1, 31, 1, 100, {1}, 0xFFFF, 1, 99, 1},
      {0x301, 0, 1, 30, 1, 100, {0}, 31, 0, 99, 1},
      // Yes, idle: (6, 0) starts the hold before any selection.
      {1, 6, 0, 0xFFFF, 0, 100, {1}, 1, 1, 99, 1},
      // Yes, idle: selected 1 starts it; 2 only with mode 0 or a fresh period; 0 never.
      {1, 0, 1, 0xFFFF, 2, 100, {1, 2}, 1, 2, 99, 2},
      {1, 0, 1, 0xFFFF, 1, 100, {2, 2}, 0xFFFF, 2, 99, 2},
      {1, 0, 1, 0xFFFF, 0, 100, {2, 2}, 1, 2, 99, 2},
      {1, 0, 1, 0xFFFF, 1, 1, {2, 2}, 1, 2, 900, 2},
      {1, 0, 1, 0xFFFF, 1, 0, {2, 1}, 1, 1, 900, 2},
      {1, 0, 1, 0xFFFF, 1, 0x8000, {2, 1}, 0xFFFF, 1, 0x7FFF, 2},  // -32768 - 1 wraps to 32767
      {1, 0, 1, 0xFFFF, 0, 100, {0, 0}, 0xFFFF, 0, 99, 2},
      // No: the mode is 0; a hold counts on.
      {0, 0, 1, 0xFFFF, 1, 100, {}, 0xFFFF, 0, 99, 0},
      {2, 0, 1, 7, 1, 100, {}, 8, 0, 99, 0},
      {0, 0, 1, 31, 0, 100, {}, 0xFFFF, 0, 99, 0},
      // No after mode 2: a hold starts (0, counted to 1), or in group 5 / (6, 1) a running one stops.
      {0, 0, 1, 0xFFFF, 2, 100, {}, 1, 0, 99, 0},
      {0, 0, 1, 9, 2, 100, {}, 10, 0, 99, 0},
      {0, 5, 0, 9, 2, 100, {}, 0xFFFF, 0, 99, 0},
      {0, 6, 1, 0xFFFF, 2, 100, {}, 0xFFFF, 0, 99, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    query = c.query;
    set_pair(c.set, c.number);
    psp_store_u16(ACTOR + EM59_MONSTER_MODE_HOLD, c.hold);
    psp_store_u8(ACTOR + EM59_MONSTER_MODE, c.mode);
    psp_store_u16(ACTOR + EM59_MONSTER_MODE_PERIOD, c.period);
    answers = c.answers;
    const u32 before = selections;
    reg(R_A0) = ACTOR;
    call(em::em59_mode_update::address);
    EXPECT_EQ(psp_load_u16(ACTOR + EM59_MONSTER_MODE_HOLD), c.want_hold);
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_MODE), c.want_mode);
    EXPECT_EQ(psp_load_u16(ACTOR + EM59_MONSTER_MODE_PERIOD), c.want_period);
    EXPECT_EQ(selections - before, c.selections);
    answers.clear();
  }
}

}  // namespace
