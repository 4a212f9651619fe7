// The em01 turn-in-place emission actions: the turn, the emissions at their frames with their
// pitches, the effect band on every fourth frame, the end or the repeat by the counter, and the
// turn, emit and hop action with its descent and touch-down.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// The setup stores these addresses in the global pointers. The fakes check that the manager and
// work area arrive in a0, so a handler must load them through the globals.
constexpr u32 MANAGER = 0x08C70000, GAME_STATE = 0x08C60000, WORK = 0x08C80000;

// Runs each handler one call at a time against faked callees and compares the log of calls. A test
// steers the handler through the fakes' answers: `turned` for the turn, `roll` for the random
// number, `window` and `reached` for the frames at which the two animator tests say yes. The "@N"
// ending of an entry is the actor's step at the moment of the call, so a log also proves whether
// the step advanced before or after it.
class Em01TurnEmissionsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests();
    hit_layer = 0;
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    fake_set_motion();
    fake_fn(gt::actor_turn_to_target_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("turn " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) +
           "," + std::to_string(reg(R_T0)));
      // Zero keeps the handler in its turning step; the turn is asked for again on the next call.
      reg(R_V0) = turned;
    });
    actor_fake(gs::spawn_class11_at_joint::address, "class11", {R_A1, R_A2, R_A3});
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("task " + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_T0)) + "," + std::to_string(reg(R_T1)) +
           "," + std::to_string(reg(R_T2)));
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 26u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      note("effect " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = roll;
    });
    actor_fake(em::em01_end_action::address, "end", {R_A1, R_A2});
    actor_fake(gt::actor_target_yaw_update::address, "retarget", {});
    actor_fake(gt::actor_change_action_seeded::address, "seeded", {R_A1, R_A2});
    // With the layers running, no end-of-motion branch fires until a test clears layer 0 through
    // `layer_flags(0, 0)`.
    all_running();
  }
  // Writes the halfword that the handlers reach through the game state pointer. They use its low
  // two bits: 8 and 12 pass the every-fourth-frame gate, while 5, 6 and 9 do not.
  static void frame_count(u32 c) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c); }
  u32 turned = 0, roll = 0;
};

// The three calls of one emission in their fixed order, all made in step 2: two class11 spawns
// that differ in a2, then the task object carrying pitch and yaw.
Log emission(u32 pitch, u32 yaw) {
  return {"class11 36,1,0 @2", "class11 36,2,0 @2", "task 34,0," + std::to_string(pitch) + "," + std::to_string(yaw) + " @2"};
}

TEST_F(Em01TurnEmissionsTest, TurnThenThreeEmissions) {
  const u32 f = em::em01_action_turn_emit_three::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(run(f), Log{"turn 3640,3,6,5 @1"});
  turned = 1;
  // Only the bit that must be cleared is set, so the zero expected below proves that starting the
  // motion dropped it.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(run(f), (Log{"turn 3640,3,6,5 @1", "motion 50 @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  // Bit 0 of the seed picks the larger angle. Angles become 65536ths of a turn, rounded by adding
  // 0.5 and truncating: 4 degrees gives 728.68, so 728, and 6 degrees gives 1092.77, so 1092.
  for (auto [seed, p78, p120, p164] : {std::tuple<u32, u32, u32, u32>{0, 728, 910, 1092}, {1, 1092, 1274, 1456}}) {
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, seed);
    // All three frames answer yes in one call, which shows that the emissions are tested
    // independently and in frame order.
    window = {78.0f, 120.0f, 164.0f};
    Log all = emission(p78, 0);
    for (const auto& e : emission(p120, 0xF1C8)) all.push_back(e);
    for (const auto& e : emission(p164, 2549)) all.push_back(e);
    EXPECT_EQ(run(f), all) << seed;
  }
  window = {};
  frame_count(8);
  reached = {256.0f};
  EXPECT_EQ(run(f), Log{"effect 1 @2"});
  frame_count(9);
  EXPECT_EQ(run(f), Log{});
  // Frame 12 passes the gate, so the silence here can come only from the band's end having been
  // reached.
  frame_count(12);
  reached = {256.0f, 316.0f};
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0,0 @3"});
  // Step 3 has no branch, so a further call after the hand-over does nothing.
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em01TurnEmissionsTest, TwinsAndTheVolleyEmitOutsideTheBandAndRepeat) {
  for (auto [f, pitch, number] : {std::tuple<u32, u32, u32>{em::em01_action_turn_emit_repeat_a::address, 3641, 24},
                                  {em::em01_action_turn_emit_repeat_b::address, 0xF1C8, 25},
                                  {em::em01_act_volley::address, 0, 4}}) {
    SCOPED_TRACE(number);
    // The three handlers share one actor, and the previous pass left it beyond step 2 with its
    // layer stopped. The step is reset here and the layer is set running again below; otherwise
    // the first step 2 call would also take the ending branch.
    set_step(0);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    set_step(1);
    turned = 1;
    layer_flags(0, 1);
    EXPECT_EQ(run(f), (Log{"turn 3640,3,6,5 @1", "motion 47 @2"}));
    window = {78.0f};
    reached = {};
    EXPECT_EQ(run(f), emission(pitch, 0));
    reached = {154.0f};
    frame_count(4);
    // The handler masks the random number to bit 0 itself, so an odd roll gives flag 1 and an even
    // one flag 0.
    roll = 0x1235;
    EXPECT_EQ(run(f), Log{"effect 1 @2"});  // in the band: no emission test
    roll = 0x1234;
    EXPECT_EQ(run(f), Log{"effect 0 @2"});
    frame_count(5);
    EXPECT_EQ(run(f), Log{});
    reached = {154.0f, 276.0f};
    window = {};
    // The counter drops before it is tested as a signed byte. 2 becomes 1 and repeats; 1 becomes 0
    // and ends; 0 wraps to 0xFF, which reads as -1, and ends too.
    const struct {
      u32 counter;
      Log end;
      u32 left;
    } ends[] = {{2, {"retarget @3", "seeded 3," + std::to_string(number) + " @3"}, 1},
                {1, {"end 0,0 @3"}, 0},
                {0, {"end 0,0 @3"}, 0xFF}};
    for (const auto& e : ends) {
      set_step(2);
      layer_flags(0, 0);
      psp_store_u8(ACTOR + EM01_MONSTER_VOLLEY_COUNT, e.counter);
      psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
      EXPECT_EQ(run(f), e.end) << e.counter;
      EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_VOLLEY_COUNT), e.left);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    }
  }
}

TEST_F(Em01TurnEmissionsTest, TurnAndEmitOnceEmitsWithTheTimersParameterAndEnds) {
  const u32 f = em::em01_action_turn_and_emit_once::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  turned = 1;
  EXPECT_EQ(run(f), (Log{"turn 3640,3,6,5 @1", "motion 47 @2"}));
  // The handler loads a halfword from this word's address, which in little-endian memory is the
  // low half, 0x5678.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0x12345678);
  window = {78.0f};
  EXPECT_EQ(run(f), emission(0x5678, 0));
  reached = {154.0f};
  frame_count(4);
  roll = 3;
  EXPECT_EQ(run(f), Log{"effect 1 @2"});  // in the band: no emission test
  frame_count(6);
  EXPECT_EQ(run(f), Log{});
  reached = {154.0f, 276.0f};
  window = {};
  layer_flags(0, 0);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 50.0f);
  EXPECT_EQ(run(f), Log{"end 0,0 @3"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 0.0f);  // no floor clamp
  EXPECT_EQ(run(f), Log{});
}

// Adds what the hop needs: the sub-state calls, the landing effects, the camera and the step table
// in memory.
class Em01TurnEmitHopTest : public Em01TurnEmissionsTest {
 protected:
  static constexpr u32 CAMERA = 0x08C90000;
  void SetUp() override {
    Em01TurnEmissionsTest::SetUp();
    // Takes the place of the base fixture's fake, so it must follow the base setup. It also logs
    // a2 and a3, because the recovery step passes 4 and 92 there while the other motions pass
    // zeros.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("motion " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    actor_fake(em::em01_substate_set::address, "substate");
    fake_fn(em::em01_substate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("update");
      reg(R_V0) = sub_done;
    });
    fake_fn(em::em01_spawn_class14_point11::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The dust rises where the monster has been set down.
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), psp_load_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT));
      note("dust");
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), ACTOR);
      note("camera " + std::to_string(reg(R_A1)));
    });
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Listed in step order, because the handler loads its jump target from the table at four times
    // the step. Without these entries it would have no block to jump to.
    const u32 blocks[7] = {em::em01_turn_hop_step_begin::address,   em::em01_turn_hop_step_turn::address,
                           em::em01_turn_hop_step_emit::address,    em::em01_turn_hop_step_recover::address,
                           em::em01_turn_hop_step_descend::address, em::em01_turn_hop_step_touchdown::address,
                           em::em01_turn_hop_step_finish::address};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(EM01_TURN_HOP_STEPS + 4 * k, blocks[k]);
  }
  // The variant is passed on every call because the handler reads it afresh from a1 and does not
  // store it in the actor.
  Log hop(u32 variant) {
    reg(R_A1) = variant;
    return run(em::em01_action_turn_emit_and_hop::address);
  }
  static Log emission_at(u32 step, u32 pitch, u32 yaw) {
    const std::string at = " @" + std::to_string(step);
    return {"class11 36,1,0" + at, "class11 36,2,0" + at,
            "task 34,0," + std::to_string(pitch) + "," + std::to_string(yaw) + at};
  }
  u32 sub_done = 0;
};

TEST_F(Em01TurnEmitHopTest, TurnsByTheVariantAndHops) {
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(hop(0), Log{});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(hop(0), Log{"turn 3640,3,6,5 @1"});
  // The other turn-in-place handlers accept any nonzero result; this one compares with exactly 1.
  turned = 2;  // only 1 finishes the turn
  EXPECT_EQ(hop(0), Log{"turn 3640,3,6,5 @1"});
  turned = 1;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(hop(0), (Log{"turn 3640,3,6,5 @1", "motion 47,0,0 @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  window = {78.0f};
  EXPECT_EQ(hop(0), emission_at(2, 0, 0));
  // The change to motion 58 is tested before the emissions. With 78 no longer in the window and
  // the band not reached, it is the only call logged.
  window = {194.0f};
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(hop(0), Log{"motion 58,0,0 @3"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  window = {};
  EXPECT_EQ(hop(0), Log{});
  // Layer 0 stays stopped through the descent and touch-down, showing that those steps advance by
  // height and sub-state, not by the motion's end.
  layer_flags(0, 0);
  EXPECT_EQ(hop(0), (Log{"motion 92,4,92 @4", "substate 10 @4"}));
  EXPECT_EQ(hop(0), Log{});  // before frame 104 nothing
  reached = {104.0f};
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 473.0f);
  // The low byte is nonzero, so the sub-state condition holds and only the height, one unit above
  // the limit of 472, keeps the actor in step 4.
  sub_done = 0x101;
  EXPECT_EQ(hop(0), Log{"update @4"});  // 473 > 100 + 372
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  // Exactly at the limit, which counts as low enough, so now the sub-state result alone decides.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 472.0f);
  sub_done = 0x100;  // only the low byte counts
  EXPECT_EQ(hop(0), Log{"update @4"});
  sub_done = 1;
  EXPECT_EQ(hop(0), (Log{"update @4", "motion 93,0,0 @5", "substate 11 @5"}));
  EXPECT_EQ(hop(0), Log{"update @5"});
  // Below the floor of 100, so the touch-down must set the actor back on it before the effect and
  // the shake.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 90.0f);
  EXPECT_EQ(hop(0), (Log{"update @5", "motion 94,0,0 @6", "dust @6", "camera 2 @6"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 100.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  // Set running again to show that the finish step waits for motion 94.
  layer_flags(0, 1);
  EXPECT_EQ(hop(0), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(hop(0), Log{"end 0,0 @7"});
  // Step 7 lies beyond the table and skips the jump, yet the floor clamp still runs and lifts 20
  // to 100.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 20.0f);
  EXPECT_EQ(hop(0), Log{});
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 100.0f);
}

TEST_F(Em01TurnEmitHopTest, VariantZeroBandsItsEffectsWithARandomBit) {
  set_step(2);
  reached = {154.0f};
  frame_count(8);
  roll = 0x4321;
  // Frame 78 answers yes throughout, so the missing emission shows that being in the band
  // suppresses it, even on frame 9 when no effect spawns.
  window = {78.0f};
  EXPECT_EQ(hop(0), Log{"effect 1 @2"});
  frame_count(9);
  EXPECT_EQ(hop(0), Log{});
  reached = {154.0f, 276.0f};
  EXPECT_EQ(hop(0), emission_at(2, 0, 0));
}

TEST_F(Em01TurnEmitHopTest, VariantOneEmitsThreeTimesBySeed) {
  set_step(1);
  turned = 1;
  EXPECT_EQ(hop(1), (Log{"turn 3640,3,6,5 @1", "motion 50,0,0 @2"}));
  for (auto [seed, p78, p120, p164] : {std::tuple<u32, u32, u32, u32>{0, 728, 910, 1092}, {1, 1092, 1274, 1456}}) {
    SCOPED_TRACE(seed);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, seed);
    window = {78.0f, 120.0f, 164.0f};
    Log all = emission_at(2, p78, 0);
    for (const auto& e : emission_at(2, p120, 0xF1C8)) all.push_back(e);
    for (const auto& e : emission_at(2, p164, 2549)) all.push_back(e);
    EXPECT_EQ(hop(1), all);
  }
  window = {};
  reached = {256.0f};
  frame_count(4);
  EXPECT_EQ(hop(1), Log{"effect 1 @2"});
  window = {244.0f};
  // Frame 5 fails the gate and silences the band effect, leaving just the change of motion in the
  // log.
  frame_count(5);
  EXPECT_EQ(hop(1), Log{"motion 58,0,0 @3"});
}

// The finished turn advances to step 2 without starting a motion. That step acts only for variants
// 0 and 1, so the actor stays there whatever frames are reached.
TEST_F(Em01TurnEmitHopTest, AnotherVariantTurnsButNeverMovesOn) {
  set_step(1);
  turned = 1;
  EXPECT_EQ(hop(2), Log{"turn 3640,3,6,5 @1"});
  EXPECT_EQ(step(), 2u);
  window = {78.0f, 194.0f, 244.0f};
  reached = {154.0f, 256.0f};
  frame_count(4);
  EXPECT_EQ(hop(2), Log{});
  EXPECT_EQ(step(), 2u);
  // The first step past the table and one far beyond it: both must bypass the jump and still be
  // clamped, from 1 up to 5.
  for (u32 s : {7u, 200u}) {
    set_step(s);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 5.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 1.0f);
    EXPECT_EQ(hop(0), Log{});
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 5.0f);
  }
}

}  // namespace
