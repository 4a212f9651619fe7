// The em40 scripted sequence A: the placements and walks, the drop and landing, the half turn,
// the layered motions, the effect objects of motion 105 and the wait for the progress flag, each
// ending in the exit's floor clamp.
#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the sequence one call at a time with its callees replaced by fakes, then checks the calls
// made and the actor fields left behind. The fixture fills the guest step table, so each run goes
// through the dispatcher; a test picks a step by storing its number in the actor and compares the
// log that comes back, where order counts. Most fakes also check their argument registers, so a
// wrong argument fails inside the call. Actor memory lasts between the runs of one test, so
// timers, positions and angles carry over unless the test rewrites them.
constexpr u32 TASK_MANAGER = 0x08CE0000;

class ScriptATest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // The position in this list is the step number, so the entries must stay in step order.
    const u32 entries[10] = {em::em40_script_a_step0_place::address,         em::em40_script_a_step1_walk::address,
                             em::em40_script_a_step2_walk::address,          em::em40_script_a_step3_drop::address,
                             em::em40_script_a_step4_place::address,         em::em40_script_a_step5_half_turn::address,
                             em::em40_script_a_step6_layer_motions::address, em::em40_script_a_step7_hold::address,
                             em::em40_script_a_step8_spawns::address,        em::em40_script_a_step9_flag_wait::address};
    for (u32 s = 0; s < 10; ++s) psp_store_u32(EM40_SCRIPT_A_STEPS + 4 * s, entries[s]);
    logged(gt::actor_set_motion::address, "motion", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    noted(eb::actor_clear_velocity_acceleration::address, "clear");
    noted(gt::actor_reset_size_percent::address, "size");
    noted(em::em40_action_finish_a::address, "finish");
    // Logging the target's x shows which point was already stored when the yaw was asked for. The
    // default result 0x12345 has a bit above the low sixteen, so a step that masks it leaves
    // 0x2345.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
      log.push_back({"face", static_cast<u32>(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT))});
      reg(R_V0) = yaw;
    });
    // Only the lift is applied, which is enough to make the drop fall. The logged word is the
    // middle move angle, so the log shows which yaw the step handed to the movement.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + EM40_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(reg(R_S0), ACTOR + 1936);
      log.push_back({"move", psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4)});
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y) + psp_load_float(ACTOR + GAME_ACTOR_LIFT_A));
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 343u);
      reg(R_V0) = flag;
    });
    // The layer number goes into the label and the motion into the value, so one log entry pins
    // both.
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back({"layer " + std::to_string(reg(R_T0)), reg(R_A1)});
    });
    // With all bits set, a bit that a step clears shows up in the result.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    // Far below the heights used here, so the exit's clamp changes nothing until a test raises the
    // ground.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -1.0e6f);
  }
  // Only the step byte and the log are reset. A step can therefore be repeated after it has
  // advanced, while its timer keeps counting from the previous run.
  std::vector<Call> at(u32 s) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s);
    run(em::em40_script_a::address);
    return log;
  }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  void timer(u32 t) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, t); }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  f32 pos(u32 i) { return psp_load_float(ACTOR + GAME_ACTOR_POSITION + 4 * i); }
  // Layer records are 64 bytes apart, and bit 0 of the flags marks a motion still running.
  void layer(u32 n, bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * n, running ? 1 : 0); }
  u32 flag = 0, yaw = 0x12345;
};

TEST_F(ScriptATest, PlacementThenTheWalkAndTheSecondPlacement) {
  // Nonzero angles beforehand, so the zeros expected in the first and third words must come from
  // the placement.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4 * i, 0x55);
  EXPECT_EQ(at(0), (std::vector<Call>{{"face", 12865}, {"size", 0}, {"motion", 14}, {"clear", 0}}));
  EXPECT_EQ(step(), 1u);
  // The first placement clears bits 0 and 1; the second, further down, clears bit 0 alone.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFCu);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(pos(0), 10051.0f);
  EXPECT_EQ(pos(1), 1040.0f);
  EXPECT_EQ(pos(2), 8395.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 9646.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x2345u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(timer(), 300u);
  EXPECT_EQ(byte(GAME_ACTOR_AREA_POINT_BLOCK), 5u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 5u);
  EXPECT_EQ(at(1), (std::vector<Call>{{"move", 0x2345}}));
  EXPECT_EQ(timer(), 299u);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 1500.0f);  // a walk that goes on keeps above the ground
  EXPECT_EQ(at(1), (std::vector<Call>{{"move", 0x2345}}));
  EXPECT_EQ(pos(1), 1500.0f);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -1.0e6f);
  // The target is at (12865, 9646), so x matches and z is 500 short. The timer still has calls
  // left, so the step can only end by distance, and the limit itself counts as arrival.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 12865.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, 9146.0f);  // exactly 500 away
  // Set again because the first placement cleared two bits, which would hide what this step
  // clears.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  EXPECT_EQ(at(1), (std::vector<Call>{{"move", 0x2345}, {"face", 12865}, {"motion", 12}, {"clear", 0}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(pos(1), 1840.0f);
  EXPECT_EQ(pos(2), 8983.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFEu);
  EXPECT_EQ(timer(), 300u);
}

TEST_F(ScriptATest, WalkDropAndLanding) {
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 5000.0f);
  timer(1);  // out of time, far away
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0);
  // The move angles are not written in this test, so 0x321 in the move log shows that the step
  // passes on the actor's yaw.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x321);
  EXPECT_EQ(at(2), (std::vector<Call>{{"move", 0x321}, {"motion", 15}, {"clear", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -8.0f);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  // With a lift of -8 the first call falls from 108 to 100, level with the ground, and the second
  // to 92, which counts as landed.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 108.0f);
  set_byte(GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(at(3), (std::vector<Call>{{"move", 0x321}}));  // 100: not below
  EXPECT_EQ(at(3), (std::vector<Call>{{"move", 0x321}, {"motion", 19}}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(pos(1), 100.0f);  // lifted by the exit
}

TEST_F(ScriptATest, PlacementAQuarterTurnAwayAndTheHalfTurn) {
  // A running layer 0 holds the step back: no call is made until the earlier motion has ended.
  layer(0, true);
  EXPECT_EQ(at(4), std::vector<Call>{});
  layer(0, false);
  // The step turns this yaw back by 0x4000, a quarter of the 0x10000 units in a circle. The result
  // goes below zero and is stored without a sixteen-bit mask, unlike the yaw of the first
  // placement.
  yaw = 0x1000;
  timer(9);
  EXPECT_EQ(at(4), (std::vector<Call>{{"motion", 6}, {"face", 10051}}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(pos(0), 12426.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x1000u - 0x4000u);  // negative as a word
  // At speed 1 the motion lasts 60 frames, and 546 units a call over 60 calls give 32760, just
  // short of the 32768 of a half turn.
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_END, 60.0f);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  layer(0, true);
  EXPECT_EQ(at(5), std::vector<Call>{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x1000u - 0x4000u + 546u);  // trunc(16384 / 30)
  layer(0, false);
  // A nonzero timer beforehand, so the zero checked below must have been written by the step.
  timer(4);
  EXPECT_EQ(at(5), (std::vector<Call>{{"motion", 1}}));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(timer(), 0u);
}

TEST_F(ScriptATest, LayerMotionsAtTheirCounts) {
  layer(1, true);
  std::vector<Call> all;
  timer(0);
  // The timer is not reset inside the loop, so the 45 calls form one continuous count. The joined
  // log shows that each layer motion starts once and that layer 2 comes first, without fixing the
  // exact counts.
  for (int i = 0; i < 45; ++i) {
    const std::vector<Call> got = at(6);
    all.insert(all.end(), got.begin(), got.end());
  }
  EXPECT_EQ(all, (std::vector<Call>{{"layer 2", 1427}, {"layer 1", 1220}}));
  // The end of layer 1, not of layer 0, lets this step finish.
  layer(1, false);
  EXPECT_EQ(at(6), (std::vector<Call>{{"motion", 51}}));
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(timer(), 1u);
  layer(0, true);
  EXPECT_EQ(at(7), std::vector<Call>{});
  layer(0, false);
  EXPECT_EQ(at(7), (std::vector<Call>{{"motion", 105}}));
  EXPECT_EQ(step(), 8u);
  // With 2 on the timer an ended motion only takes one off; the step moves on when the count runs
  // out, as it did above from 1.
  timer(2);
  EXPECT_EQ(at(7), std::vector<Call>{});
  EXPECT_EQ(timer(), 1u);
}

TEST_F(ScriptATest, EffectObjectsOfMotionOneHundredFive) {
  // Both fakes capture these by reference, so later assignments steer them without installing them
  // again. No frame window starts at -1, so that value keeps the volleys quiet.
  f32 frame = 0.0f, window = -1.0f;
  fake_fn(eb::animation_frame_reached_test::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(reg(R_A1), 0u);
    reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
  });
  // Exact equality picks out one window at a time, so each case below triggers a single volley.
  fake_fn(eb::animation_frame_window_test::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(reg(R_A1), 0u);
    reg(R_V0) = guest_regs.f[12] == window ? 1 : 0;
  });
  fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 26u);
    EXPECT_EQ(reg(R_A2), 1u);
    log.push_back({"spark", 0});
  });
  fake_fn(gs::spawn_class11_at_joint::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 36u);
    EXPECT_EQ(reg(R_A3), 0u);
    log.push_back({"volley", reg(R_A2)});
  });
  psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
  fake_fn(gt::spawn_task_object_08::address, [this] {
    EXPECT_EQ(reg(R_A0), TASK_MANAGER);
    EXPECT_EQ(reg(R_A1), ACTOR);
    EXPECT_EQ(reg(R_A2), 34u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(reg(R_T0), 0u);
    log.push_back({"task " + std::to_string(reg(R_T1)), reg(R_T2)});
  });
  layer(0, true);
  // Past the start of the sparks but before their end. Within that span a spark needs the low two
  // bits of the frame counter clear, so 0 and 4 give one and 1 does not.
  frame = 260.0f;
  for (u32 c : {0u, 1u, 4u}) {
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c);
    const std::vector<Call> sparked{{"spark", 0}};
    EXPECT_EQ(at(8), (c & 3) == 0 ? sparked : std::vector<Call>{}) << c;
  }
  // The counter is 0, which would allow a spark, so the empty log comes from the end frame having
  // been reached.
  frame = 316.0f;
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 0);
  EXPECT_EQ(at(8), std::vector<Call>{});
  frame = 0.0f;
  struct Case {
    f32 at;
    u32 kind, seed, elevation, yaw;
  };
  // The elevation differs by kind: at frame 120 with seed 1, kind 40 gives 1274 and kind 39 gives
  // 364, with the same yaw. That yaw, 61896, is 65536 - 3640, a turn of 3640 units the other way.
  for (const Case& c : {Case{78.0f, 40, 0, 1456, 0}, Case{120.0f, 40, 1, 1274, 61896}, Case{164.0f, 40, 0, 1092, 2549},
                        Case{78.0f, 39, 0, 0, 0}, Case{120.0f, 39, 1, 364, 61896}}) {
    window = c.at;
    set_byte(GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.seed);
    EXPECT_EQ(at(8), (std::vector<Call>{{"volley", 1}, {"volley", 2}, {"task " + std::to_string(c.elevation), c.yaw}})) << c.at;
  }
  window = -1.0f;
  layer(0, false);
  EXPECT_EQ(at(8), (std::vector<Call>{{"motion", 51}}));
  EXPECT_EQ(step(), 9u);
}

TEST_F(ScriptATest, WaitsForTheProgressFlagAndClampsAboveTen) {
  EXPECT_EQ(at(9), std::vector<Call>{});
  flag = 1;
  EXPECT_EQ(at(9), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step(), 10u);
  EXPECT_EQ(byte(GAME_ACTOR_AREA_POINT_BLOCK), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 0u);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 50.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 10.0f);
  // A step number above the table makes no call, yet still passes through the exit, which lifts
  // the height from 10 to 50.
  EXPECT_EQ(at(12), std::vector<Call>{});
  EXPECT_EQ(pos(1), 50.0f);
  // Step 10, the end: no word of the table past its ten is read.
  psp_store_u32(EM40_SCRIPT_A_STEPS + 4 * 10, em::em40_script_a_step0_place::address);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 20.0f);
  // Had the planted word been used, the first placement would have run, filling the log and moving
  // the step to 1.
  EXPECT_EQ(at(10), std::vector<Call>{});
  EXPECT_EQ(step(), 10u);
  EXPECT_EQ(pos(1), 50.0f);
  // The hold byte is written even when no step runs, so it is back at 5 after the release had
  // cleared it.
  EXPECT_EQ(byte(GAME_ACTOR_AREA_POINT_BLOCK), 5u);
}

}  // namespace
