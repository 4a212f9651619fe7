// The em59 group-0 action start: each code's preparation (or none), the idle variant by the
// status byte, the low-16-bit selection, and the commit with speed 1.0 and the movement byte 0.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"

namespace {

namespace em = game::em59;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;

// Tests the start with fakes for the preparations and the commit. The commit fake checks the actor
// at the moment of the call, since the speed and the movement byte must be written before it.
class Em59Group0StartTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    // Every preparation the start can call is faked and logged, so an unwanted call fails a case
    // just as a lacking one does.
    const u32 OPS[] = {gt::actor_reset_gauge_block_b::address, gt::actor_timed_state0_start::address, gt::actor_reset_gauge_block::address,
                       gt::actor_timed_state0_end::address,    gt::actor_timed_state1_start::address, gt::actor_timed_state1_end::address,
                       gt::actor_timed_state3_end::address,    gt::actor_timed_state2_end::address,
                       em::em59_state_flag_set::address,       em::em59_state_flag_clear::address};
    for (const u32 op : OPS) {
      fake_logged(op, "preparation", [op] {
        EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);  // before the commit's clear
        // These two fakes also change the state flag, so flag_after shows that the flag moves only
        // through them and that other codes leave it alone.
        if (op == em::em59_state_flag_set::address) psp_store_u8(ACTOR + EM59_MONSTER_STATE_FLAG, 1);
        if (op == em::em59_state_flag_clear::address) psp_store_u8(ACTOR + EM59_MONSTER_STATE_FLAG, 0);
      });
    }
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
      committed = reg(R_A2);
      mode = reg(R_A3);
    });
  }
  // The code and mode words last given to the commit, overwritten by each case.
  u32 committed = 0, mode = 0;
};

TEST_F(Em59Group0StartTest, EachCodeGetsItsPreparationThenTheCommit) {
  struct Case {
    u32 code, status, flag_before;
    std::vector<u32> prepared;
    u32 committed, flag_after;
  };
  // The code is selected by its low 16 bits but committed as a whole word: 0x10014 is prepared as
  // 20 and committed unchanged, while 276 (0x114) matches nothing. For 0x10001 with status 1 the
  // variant replaces the whole word, so 2 is committed. Status 2 leaves the idle code as it is.
  const Case CASES[] = {
      {1, 1, 0, {}, 2, 0},
      {1, 0, 0, {}, 1, 0},
      {1, 2, 0, {}, 1, 0},
      {0x10001, 1, 0, {}, 2, 0},  // selected by the low 16 bits; the whole word replaced
      {2, 1, 0, {}, 2, 0},
      {4, 0, 0, {em::em59_state_flag_set::address}, 4, 1},
      {34, 0, 0, {em::em59_state_flag_set::address}, 34, 1},
      {5, 0, 1, {em::em59_state_flag_clear::address}, 5, 0},
      {35, 0, 1, {}, 35, 1},
      {18, 0, 0, {gt::actor_reset_gauge_block_b::address}, 18, 0},
      {20, 0, 0, {gt::actor_timed_state0_start::address}, 20, 0},
      {23, 0, 0, {gt::actor_reset_gauge_block::address}, 23, 0},
      {24, 0, 0, {gt::actor_timed_state0_end::address}, 24, 0},
      {27, 0, 0, {gt::actor_timed_state1_start::address}, 27, 0},
      {28, 0, 0, {gt::actor_timed_state1_end::address}, 28, 0},
      {32, 0, 0, {gt::actor_timed_state3_end::address}, 32, 0},
      {33, 0, 0, {gt::actor_timed_state2_end::address}, 33, 0},
      {276, 0, 0, {}, 276, 0},  // low byte 20, low halfword not
      {0x10014, 0, 0, {gt::actor_timed_state0_start::address}, 0x10014, 0},
      {0, 1, 0, {}, 0, 0},
      {99, 0, 1, {}, 99, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    // Cleared so that the log holds only this case's preparations.
    call_log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, c.status);
    psp_store_u8(ACTOR + EM59_MONSTER_STATE_FLAG, c.flag_before);
    // Values the start must change, so the checks in the commit fake cannot pass on what was there
    // before.
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.code;
    reg(R_A2) = 0x3C;
    call(em::em59_group0_action_start::address);
    EXPECT_EQ(logged_fns(), c.prepared);
    // Each preparation must get the monster in a0.
    for (const guest_call& p : call_log) EXPECT_EQ(p.arg(0), ACTOR);
    EXPECT_EQ(committed, c.committed);
    EXPECT_EQ(mode, 0x3Cu);
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_STATE_FLAG), c.flag_after);
  }
  // One commit per case, including the codes without a preparation; this also shows that committed
  // and mode were fresh each time.
  EXPECT_EQ(calls(gt::actor_change_action::address), sizeof(CASES) / sizeof(CASES[0]));
}

}  // namespace
