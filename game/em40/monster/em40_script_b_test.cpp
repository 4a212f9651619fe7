// The em40 scripted sequence B: the placement, the waits, the walks with their call budgets and
// the re-placement, the turn after motion 101 and the wait for the progress flag.
#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the sequence through its dispatcher one call at a time, with the callees faked, and
// compares the ordered call log and the actor fields after each run. Steps 2 and 3 share one table
// entry, because that code branches on the step byte itself. The helper that runs a step also
// checks the hold byte, so the rule that it stays at 5 until the release is tested on each such
// run. Timer, position and target carry over between runs of a test unless it sets them.
class ScriptBTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    const u32 entries[9] = {em::em40_script_b_step0_place::address, em::em40_script_b_step1_wait::address,
                            em::em40_script_b_step2_3_walk::address, em::em40_script_b_step2_3_walk::address,
                            em::em40_script_b_step4_walk::address, em::em40_script_b_step5_turn::address,
                            em::em40_script_b_step6_walk::address, em::em40_script_b_step7_wait::address,
                            em::em40_script_b_step8_flag_wait::address};
    for (u32 s = 0; s < 9; ++s) psp_store_u32(EM40_SCRIPT_B_STEPS + 4 * s, entries[s]);
    logged(gt::actor_set_motion::address, "motion", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    noted(eb::actor_clear_velocity_acceleration::address, "clear");
    noted(em::em40_action_finish_a::address, "finish");
    // The logged x shows that the new target was stored before the yaw was taken. Bit 16 of the
    // result must be masked off, leaving 0x2345.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
      log.push_back({"face", static_cast<u32>(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT))});
      reg(R_V0) = 0x12345;
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 325u);
      // The stack pointer is checked here because the frame is open only while a callee runs.
      EXPECT_EQ(reg(R_SP), entry_sp - 128);                    // inside the 128-byte frame,
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), RETURN_POINT);  // ra at its +12
      reg(R_V0) = flag;
    });
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  }
  // The stack pointer is saved just before the run for the frame check in the flag fake. The hold
  // byte must be 0 only when the run ends at step 9, so this helper suits a run that releases the
  // hold, not one that starts at step 9.
  std::vector<Call> at(u32 s) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s);
    entry_sp = reg(R_SP);
    run(em::em40_script_b::address);
    EXPECT_EQ(byte(GAME_ACTOR_AREA_POINT_BLOCK), step() == 9 ? 0u : 5u);
    return log;
  }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  void timer(u32 t) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, t); }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  f32 pos(u32 i) { return psp_load_float(ACTOR + GAME_ACTOR_POSITION + 4 * i); }
  // Sets a height far from the target's, so a distance that took height into account would fail
  // the arrival checks.
  void place(f32 x, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, x);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 500.0f);  // the height does not count
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, z);
  }
  u32 flag = 0, entry_sp = 0;
};

TEST_F(ScriptBTest, PlacementAndTheFirstWait) {
  // Nonzero values in the ground byte, pitch and roll make the zeros written by the placement
  // visible.
  set_byte(GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 7);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 7);
  EXPECT_EQ(at(0), (std::vector<Call>{{"face", 10130}, {"motion", 1}, {"clear", 0}}));
  EXPECT_EQ(step(), 1u);
  // Only bit 1 is cleared.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(pos(0), 11318.0f);
  EXPECT_EQ(pos(1), 0.0f);
  EXPECT_EQ(pos(2), 14653.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 13160.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x2345u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 5u);
  EXPECT_EQ(timer(), 150u);
  // Shortens the 150-call wait: the first call leaves 1 and stays, the second reaches 0 and moves
  // on.
  timer(2);
  EXPECT_EQ(at(1), std::vector<Call>{});
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(at(1), (std::vector<Call>{{"face", 10130}, {"motion", 3}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 180u);
}

TEST_F(ScriptBTest, WalksWithBudgetsAndThePutBack) {
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 10130.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 13160.0f);
  place(10130.0f, 13360.5f);  // 200.5 away
  timer(5);
  EXPECT_EQ(at(2), std::vector<Call>{});
  EXPECT_EQ(timer(), 4u);
  // Exactly 200 from the point, which counts as arrival. The timer goes from 4 to 3 here, so
  // distance alone ends the walk.
  place(10130.0f, 13360.0f);
  // The motion comes before the facing in this step, while the other steps that do both face
  // first.
  EXPECT_EQ(at(2), (std::vector<Call>{{"motion", 104}, {"face", 9650}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 300u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 6990.0f);
  timer(1);  // the budget runs out far from the point
  // No motion call is expected: this step changes position, target and yaw only.
  EXPECT_EQ(at(3), (std::vector<Call>{{"face", 10060}}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(pos(0), 10130.0f);
  // The put-back also writes the height, replacing the 500 set by the helper.
  EXPECT_EQ(pos(1), 0.0f);
  EXPECT_EQ(pos(2), 13160.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 8250.0f);
  EXPECT_EQ(timer(), 300u);
  timer(1);
  // A marker yaw, to show that this step picks a new target without turning toward it; the turn is
  // left to the next step.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x77);
  EXPECT_EQ(at(4), (std::vector<Call>{{"motion", 101}}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(timer(), 0u);  // left as the walk test left it
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x77u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 9870.0f);
  // Bit 0 marks layer 0 as running, and the turn must wait for it to clear. The timer is already 0
  // here, so this step does not depend on it.
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 1);
  EXPECT_EQ(at(5), std::vector<Call>{});
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(at(5), (std::vector<Call>{{"face", 9870}, {"motion", 3}}));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(timer(), 150u);
  // Standing on the target gives distance 0, so the walk ends on its first call with most of its
  // 150 calls unused.
  place(9870.0f, 6760.0f);
  EXPECT_EQ(at(6), (std::vector<Call>{{"motion", 51}}));
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(timer(), 360u);
  // The same countdown as the first wait, cut from 360 calls to two.
  timer(2);
  EXPECT_EQ(at(7), std::vector<Call>{});
  EXPECT_EQ(at(7), (std::vector<Call>{{"motion", 1}}));
  EXPECT_EQ(step(), 8u);
}

TEST_F(ScriptBTest, WaitsForTheProgressFlag) {
  // Without the flag the step makes no logged call and stays where it is, however often it runs.
  EXPECT_EQ(at(8), std::vector<Call>{});
  EXPECT_EQ(step(), 8u);
  flag = 1;
  EXPECT_EQ(at(8), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step(), 9u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 0u);
  log.clear();
  // Runs without the helper, which expects a cleared hold byte whenever the step is 9. The
  // dispatcher writes both hold fields before it checks the step range, so a further call at step
  // 9 does nothing else but sets the hold to 5 again.
  psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, 9);
  run(em::em40_script_b::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 5u);
}

}  // namespace
