// The group B actions that move the monster: the curved approaches and their nudges, the chain
// with the frame-48 selector, the sidestep's offset and steering, the travel, the curve run, the
// turn in place by the countdown, the single motion's two ends and the spin.
#include "game/em54/monster/em54_action_test_fixture.h"

#include <cmath>

#include "game_records/em54/em54_monster.h"

namespace {

using namespace em54_test;
namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Every callee that matters here is replaced by a fake that writes to the log, so a test compares
// the exact order of calls a handler makes in one run. Values the fakes hand back, such as the
// bearing, are set by the test beforehand.
class GroupBMovesTest : public Em54ActionTest {
 protected:
  void SetUp() override {
    Em54ActionTest::SetUp();
    // Entries made by logged carry the number the handler passed, such as 8 for the own objects or
    // 1 for the curve set; those made by noted carry 0.
    logged(em::em54_spawn_own_objects::address, "own objects");
    logged(em::em54_move_curves_start::address, "curves start");
    noted(em::em54_move_curves_step::address, "curves step");
    noted(eb::actor_clear_velocity_acceleration::address, "clear all");
    noted(eb::actor_clear_acceleration::address, "clear acceleration");
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM54_MONSTER_MOVE_ANGLES);
      // The first and third angle words must be 0, so the heading in the middle word is the one
      // value worth logging.
      EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES + 8), 0u);
      log.push_back({"move", word(EM54_MONSTER_MOVE_ANGLES + 4)});
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 64u);
      // The third argument tells the travel's direction: 4 when variant 1 goes backward, 0
      // otherwise.
      log.push_back({"turn", guest_regs.r[R_A2]});
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_TARGET_POINT);
      log.push_back({"yaw", 0});
      guest_regs.r[R_V0] = heading;
    });
  }
  // The bearing that the faked yaw_between_points leaves in v0. It must be set before the run,
  // since the handlers read it right after the call.
  u32 heading = 0;
};

TEST_F(GroupBMovesTest, CurvedApproachNudgesByTheVariant) {
  // Variants 0 and 5 match no branch of the nudge and leave 1000 as it is; 1 and 3 move it by 91
  // either way, 2 and 4 by 227.
  for (auto [variant, yaw] : {std::pair<u32, u32>{0, 1000}, std::pair<u32, u32>{1, 1091}, std::pair<u32, u32>{2, 1227},
                              std::pair<u32, u32>{3, 909}, std::pair<u32, u32>{4, 773}, std::pair<u32, u32>{5, 1000}}) {
    SCOPED_TRACE(variant);
    word(GAME_ACTOR_YAW, 1000);
    // A playing motion M shows as code 1000 + M, so this is motion 21. Without it the handler
    // would not ask about the spawn frame, and crossed(12) would be absent from the log.
    motion_code(1021);
    EXPECT_EQ(run_at(em::em54_act_b08::address, 1, variant), (Calls{approach(), crossed(12)}));
    EXPECT_EQ(word(GAME_ACTOR_YAW), yaw);
  }
  // The whole word: no reduction to 16 bits.
  word(GAME_ACTOR_YAW, 50);
  run_at(em::em54_act_b08::address, 1, 4);
  // The unsigned wrap is the expected result: 50 - 227 gives 0xFFFFFF4F.
  EXPECT_EQ(word(GAME_ACTOR_YAW), 50u - 227u);
  word(GAME_ACTOR_YAW, 0xFFFF);
  run_at(em::em54_act_b08::address, 1, 2);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0xFFFFu + 227u);
}

TEST_F(GroupBMovesTest, CurvedApproachChain) {
  struct Case {
    u32 handler, m1, m2, m3, spawn;
  };
  for (const Case& c : {Case{em::em54_act_b08::address, 21, 22, 23, 12}, Case{em::em54_act_b13::address, 77, 78, 79, 50}}) {
    SCOPED_TRACE(c.m1);
    // The first case ends with both layers stopped. Unless they are set running again, the second
    // case would start its next motion already in the call that spawns the objects.
    running(true, 0);
    running(true, 1);
    current = 100.0f;  // past the nudge gate
    // A nonzero start value, so that the 0 expected below can only come from the handler's first
    // step.
    selector(3);
    EXPECT_EQ(run_at(c.handler, 0, 1), (Calls{motion(c.m1)}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(selector(), 0u);
    // Every bit but bit 1 is set: starting the action clears that one bit and must leave the
    // others alone.
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
    motion_code(1000 + c.m1);
    crossing = static_cast<f32>(c.spawn);
    // Only the gated handler asks for frame 10, and only during its first motion, so this entry
    // heads the log for motion 77 and is empty for motion 21.
    const Calls gate = c.m1 == 77 ? Calls{reached(10)} : Calls{};
    Calls expect = gate;
    expect.insert(expect.end(), {approach(), crossed(c.spawn), {"own objects", 8}});
    EXPECT_EQ(run_at(c.handler, 1, 1), expect);
    running(false, 0);
    // No frame counts as crossed from here on, so the objects are not spawned a second time while
    // the motions are chained.
    crossing = -1.0f;
    expect = gate;
    expect.insert(expect.end(), {approach(), crossed(c.spawn), motion(c.m2)});
    EXPECT_EQ(run_at(c.handler, 1, 1), expect);
    motion_code(1000 + c.m2);
    // The spawn frame is tied to the first motion, so from the second motion on the crossing is no
    // longer asked for.
    EXPECT_EQ(run_at(c.handler, 1, 1), (Calls{approach(), motion(c.m3)}));
    motion_code(1000 + c.m3);
    // Nothing follows the third motion. Even with layer 0 ended the handler stays in step 1 and
    // waits for the approach step.
    EXPECT_EQ(run_at(c.handler, 1, 1), (Calls{approach()}));
    EXPECT_EQ(step(), 1u);
    approach_v0 = 1;
    // A result of 1 starts motion 24 and leaves the call at once, skipping the spawn check and the
    // motion chain.
    EXPECT_EQ(run_at(c.handler, 1, 1), (Calls{approach(), motion(24)}));
    EXPECT_EQ(step(), 2u);
    approach_v0 = 0;
    // Layer 0 has ended but layer 1 still runs. Step 2 looks at layer 1 alone, so the action must
    // not end yet.
    running(false, 0);
    running(true, 1);
    EXPECT_EQ(run_at(c.handler, 2, 1), Calls{});
    running(false, 1);
    EXPECT_EQ(run_at(c.handler, 2, 1), (Calls{end()}));
    EXPECT_EQ(step(), 3u);
    // Ending raised the step to 3, which no branch handles, so further calls do nothing.
    EXPECT_EQ(run_at(c.handler, 3, 1), Calls{});
  }
}

TEST_F(GroupBMovesTest, SecondCurvedApproachWaitsForFrame10BeforeNudging) {
  const u32 b13 = em::em54_act_b13::address;
  motion_code(1077);
  word(GAME_ACTOR_YAW, 500);
  current = 9.0f;
  // At frame 9 the gate holds back only the nudge; the approach step and the spawn check still run
  // in the same call.
  EXPECT_EQ(run_at(b13, 1, 2), (Calls{reached(10), approach(), crossed(50)}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 500u);
  current = 10.0f;
  run_at(b13, 1, 2);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 727u);
  // Past motion 77 the gate is open whatever the frame.
  current = 0.0f;
  motion_code(1078);
  EXPECT_EQ(run_at(b13, 1, 2), (Calls{approach()}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 954u);
  // The nudge comes before the approach step ends the stretch.
  approach_v0 = 1;
  run_at(b13, 1, 3);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 863u);
}

TEST_F(GroupBMovesTest, ChainRaisesTheSelectorAtFrame48) {
  const u32 b19 = em::em54_act_b19::address;
  // Code 1001 is the one case that plays motion 30 first. Any other code, such as 1002 below, goes
  // straight to motion 10 and step 2.
  motion_code(1001);
  EXPECT_EQ(run_at(b19, 0), (Calls{motion(30)}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  motion_code(1030);
  EXPECT_EQ(run_at(b19, 1), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(b19, 1), (Calls{motion(10)}));
  EXPECT_EQ(step(), 2u);
  motion_code(1002);
  EXPECT_EQ(run_at(b19, 0), (Calls{motion(10)}));
  EXPECT_EQ(step(), 2u);
  current = 47.0f;
  EXPECT_EQ(run_at(b19, 2), (Calls{reached(48)}));
  EXPECT_EQ(selector(), 0u);
  current = 48.0f;
  EXPECT_EQ(run_at(b19, 2), (Calls{reached(48)}));
  EXPECT_EQ(selector(), 1u);
  EXPECT_EQ(step(), 3u);
  // Raising the selector does not end the action: step 3 waits until motion 10 has finished on
  // layer 0.
  running(true, 0);
  EXPECT_EQ(run_at(b19, 3), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(b19, 3), (Calls{end()}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(run_at(b19, 4), Calls{});
}

// Adds fakes for the calls that build the heading matrix. The faked Y rotation writes the same
// matrix whatever the angle, so the expected offset is simple arithmetic, while the log shows
// which angle was passed.
class SidestepTest : public GroupBMovesTest {
 protected:
  void SetUp() override {
    GroupBMovesTest::SetUp();
    fake_fn(em::em54_angles16_to_radians::address, [this] {
      const u32 out = guest_regs.r[R_A0], in = guest_regs.r[R_A1];
      // Distinct X and Z radians, so that each turn shows the angle it was handed.
      for (u32 k = 0; k < 3; ++k) psp_store_float(out + 4 * k, psp_load_u16(in + 4 * k) * 0.001f + 0.25f * k);
      psp_store_u32(out + 12, 0);
      log.push_back({"radians", psp_load_u16(in + 4)});
    });
    // The heading matrix as the rotations give it: columns (c, 0, -s), (0, 1, 0), (s, 0, c).
    fake_fn(em::em54_matrix_identity::address, [this] {
      // Kept so that the rotation fakes can check that each turn works in place on this same
      // matrix.
      matrix = guest_regs.r[R_A0];
      log.push_back({"identity", 0});
    });
    fake_fn(em::em54_matrix_rotate_y::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], matrix);
      EXPECT_EQ(guest_regs.r[R_A1], matrix);
      // 0.6 and 0.8 form a true rotation, as their squares add up to 1. An offset of 50 along X
      // becomes 50 times the first column, (30, 0, -40).
      const f32 c = 0.6f, s = 0.8f;
      const f32 columns[3][4] = {{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}};
      for (u32 k = 0; k < 3; ++k)
        for (u32 e = 0; e < 4; ++e) psp_store_float(matrix + 16 * k + 4 * e, columns[k][e]);
      // Rounded because the float product may fall just under the whole number: 0x2345 is 9029,
      // which gives 9.029 + 0.25 radians and the logged 9279.
      log.push_back({"rotate y", static_cast<u32>(std::lround(guest_regs.f[12] * 1000))});
    });
    for (auto [address, what] : {std::pair<u32, const char*>{em::em54_matrix_rotate_x::address, "rotate x"},
                                 std::pair<u32, const char*>{em::em54_matrix_rotate_z::address, "rotate z"}}) {
      // The init-capture copies the name into the fake, which runs long after the loop variable is
      // gone; C++17 does not allow a structured binding to be captured directly.
      fake_fn(address, [this, what = what] {
        EXPECT_EQ(guest_regs.r[R_A0], matrix);
        EXPECT_EQ(guest_regs.r[R_A1], matrix);
        log.push_back({what, static_cast<u32>(guest_regs.f[12] * 1000)});
      });
    }
    real(GAME_ACTOR_POSITION, 100.0f);
    // The handler adds only the X and Z parts of the offset, so this height must come through
    // unchanged.
    real(GAME_ACTOR_POSITION_Y, 7.0f);
    real(GAME_ACTOR_POSITION_Z, 200.0f);
  }
  u32 matrix = 0;
};

TEST_F(SidestepTest, StartsByTheVariant) {
  // Variant 7 shows that the test is for 0 or not 0: each nonzero variant takes motion 20.
  for (auto [variant, m] : {std::pair<u32, u32>{0, 19}, std::pair<u32, u32>{1, 20}, std::pair<u32, u32>{7, 20}}) {
    selector(0);
    EXPECT_EQ(run_at(em::em54_act_b20::address, 0, variant), (Calls{motion(m), {"clear all", 0}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(selector(), 1u);
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
  }
}

TEST_F(SidestepTest, MovesAlongTheHeadingsXAxisAndSteers) {
  const u32 b20 = em::em54_act_b20::address;
  current = 40.0f;
  // A yaw above 16 bits separates two uses: the angles take only the low half, 0x2345, while the
  // steering adds to and subtracts from the whole word.
  word(GAME_ACTOR_YAW, 0x12345);
  heading = 0x4100;  // variant 0 steers to 0x4100 + 0xC000 = 0x0100
  EXPECT_EQ(run_at(b20, 1, 0), (Calls{reached(0), reached(88), {"radians", 0x2345}, {"identity", 0}, {"rotate y", 9279},
                                  {"rotate x", 0}, {"rotate z", 500}, {"yaw", 0}}));
  EXPECT_FLOAT_EQ(real(GAME_ACTOR_POSITION), 130.0f);     // 100 + 50 x 0.6
  EXPECT_FLOAT_EQ(real(GAME_ACTOR_POSITION_Y), 7.0f);
  EXPECT_FLOAT_EQ(real(GAME_ACTOR_POSITION_Z), 160.0f);   // 200 - 50 x 0.8
  // d = (0x0100 - 0x2345) & 0xFFFF = 0xDDBB > 0x8000 and not within 372: back by 372.
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0x12345u - 372u);
  // Variant 1 goes the other way and steers to the bearing + 0x4000.
  word(GAME_ACTOR_YAW, 0);
  // The bearing plus 0x4000 is 0x10064, cut to 16 bits 0x64, so the target yaw is 100.
  heading = 0xC000 + 100;
  run_at(b20, 1, 1);
  EXPECT_FLOAT_EQ(real(GAME_ACTOR_POSITION), 100.0f);
  EXPECT_FLOAT_EQ(real(GAME_ACTOR_POSITION_Z), 200.0f);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 100u);  // within 372: the difference itself
}

TEST_F(SidestepTest, SteeringStep) {
  struct Case {
    u32 yaw, target, after;
  };
  // The rows sit on the edges of the steering. A difference of 371 or 372 lands on the target and
  // 373 stops at 372; exactly 0x8000 still turns forward, 0x8001 turns back. A target 371 behind
  // is reached by adding 0xFE8D, which leaves the yaw one full turn higher, while 372 behind is a
  // plain subtraction.
  const Case cases[] = {
      {1000, 1000, 1000},            {1000, 1371, 1371},          {1000, 1372, 1372},
      {1000, 1373, 1372},            {0, 0x8000, 372},            {0, 0x8001, 0xFFFFFFFFu - 371},
      {1000, 1000 - 371, 1000 + 0xFFFF - 370}, {1000, 1000 - 372, 1000 - 372}, {0x20000, 0x10, 0x20010},
  };
  current = 10.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    word(GAME_ACTOR_YAW, c.yaw);
    // Undoes the handler's own offset: 0x4000 + 0xC000 is a full turn and vanishes in the 16-bit
    // mask, so the table can name the steering target itself.
    heading = (c.target + 0x4000) & 0xFFFF;  // variant 0 adds 0xC000
    run_at(em::em54_act_b20::address, 1, 0);
    EXPECT_EQ(word(GAME_ACTOR_YAW), c.after);
  }
}

TEST_F(SidestepTest, OutsideItsFramesOnlyEnds) {
  const u32 b20 = em::em54_act_b20::address;
  // Frame 88 is already outside the range, so both frame questions are asked but nothing moves.
  current = 88.0f;
  word(GAME_ACTOR_YAW, 5);
  EXPECT_EQ(run_at(b20, 1, 0), (Calls{reached(0), reached(88)}));
  // Before frame 0 the first question fails and the second is not asked.
  current = -1.0f;
  EXPECT_EQ(run_at(b20, 1, 0), (Calls{reached(0)}));
  // The layer check stands outside the frame range, so the action can end in a call that does not
  // move the monster.
  running(false, 0);
  EXPECT_EQ(run_at(b20, 1, 0), (Calls{reached(0), end()}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 5u);
  EXPECT_FLOAT_EQ(real(GAME_ACTOR_POSITION), 100.0f);
  EXPECT_EQ(run_at(b20, 2, 0), Calls{});
}

TEST_F(GroupBMovesTest, TravelForwardAndBackward) {
  const u32 b22 = em::em54_act_b22::address;
  for (u32 variant : {0u, 1u, 2u}) {
    SCOPED_TRACE(variant);
    // Variant 1 leaves 50 here, so the byte is cleared on each pass to show that variant 2 does
    // not write it.
    psp_store_u8(ACTOR + GAME_ACTOR_TURN_STATE, 0);
    word(GAME_ACTOR_VELOCITY, 0x11111111);
    word(GAME_ACTOR_LIFT_A, 0x22222222);
    EXPECT_EQ(run_at(b22, 0, variant), (Calls{motion(11), {"clear acceleration", 0}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(selector(), 1u);
    EXPECT_EQ(word(GAME_ACTOR_VELOCITY), 0u);
    EXPECT_EQ(word(GAME_ACTOR_LIFT_A), 0u);
    EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), 30.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TURN_STATE), variant == 1 ? 50u : 0u);
  }
  word(GAME_ACTOR_YAW, 0x19000);
  // At 30 a call the distance goes 61, 31, 1, -29. One unit left is still above 0, so it takes the
  // third call to reach step 2.
  real(GAME_ACTOR_APPROACH_LEFT, 61.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 0);
  EXPECT_EQ(run_at(b22, 1, 0), (Calls{{"move", 0x19000}}));
  EXPECT_EQ(real(GAME_ACTOR_APPROACH_LEFT), 31.0f);
  EXPECT_EQ(step(), 1u);
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
  EXPECT_EQ(run_at(b22, 1, 1), (Calls{{"move", 0x1000}, {"turn", 4}}));  // (0x19000 + 0x8000) & 0xFFFF
  EXPECT_EQ(real(GAME_ACTOR_APPROACH_LEFT), 1.0f);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run_at(b22, 1, 0), (Calls{{"move", 0x19000}, {"turn", 0}}));
  EXPECT_EQ(step(), 2u);
  // Step 2 no longer travels; it only waits for layer 0 to end.
  EXPECT_EQ(run_at(b22, 2, 0), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(b22, 2, 0), (Calls{end()}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run_at(b22, 3, 0), Calls{});
}

TEST_F(GroupBMovesTest, TravelWithTheDistanceUsedUpTravelsOnce) {
  real(GAME_ACTOR_FORWARD_SPEED, 30.0f);
  real(GAME_ACTOR_APPROACH_LEFT, 0.0f);
  // The move and the subtraction come before the distance check, so even a distance of 0 yields
  // one move.
  EXPECT_EQ(run_at(em::em54_act_b22::address, 1, 0), (Calls{{"move", 0}}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(GroupBMovesTest, CurveRunWithDistanceLeftTakesTheFastStretch) {
  const u32 b23 = em::em54_act_b23::address;
  EXPECT_EQ(run_at(b23, 0), (Calls{motion(13), {"curves start", 1}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 1u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  motion_code(1013);
  // The curve step is faked, so this speed stays put and each call in step 1 takes 5 off the
  // distance.
  real(GAME_ACTOR_FORWARD_SPEED, 5.0f);
  real(GAME_ACTOR_APPROACH_LEFT, 100.0f);
  crossing = 58.0f;
  EXPECT_EQ(run_at(b23, 1), (Calls{{"curves step", 0}, crossed(58), {"own objects", 9}, {"own objects", 26}}));
  EXPECT_EQ(real(GAME_ACTOR_APPROACH_LEFT), 95.0f);
  // Another motion code skips the spawn check, although the crossing is still set to frame 58.
  motion_code(1014);
  running(false, 0);
  word(GAME_ACTOR_VELOCITY, 0x11111111);
  EXPECT_EQ(run_at(b23, 1), (Calls{{"curves step", 0}, {"clear acceleration", 0}, motion(12)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(word(GAME_ACTOR_VELOCITY), 0u);
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), 0.0f);
  // 90 units were left when layer 0 ended, so the run starts; its first call takes 80 off and
  // leaves 10.
  EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), 80.0f);
  word(GAME_ACTOR_YAW, 0x4444);
  EXPECT_EQ(run_at(b23, 2), (Calls{{"move", 0x4444}, approach()}));
  EXPECT_EQ(real(GAME_ACTOR_APPROACH_LEFT), 10.0f);
  // The run ends on the approach step's result, not on the distance.
  approach_v0 = 1;
  EXPECT_EQ(run_at(b23, 2), (Calls{{"move", 0x4444}, approach(), motion(14), {"curves start", 2}}));
  EXPECT_EQ(step(), 3u);
  running(true, 0);
  EXPECT_EQ(run_at(b23, 3), (Calls{{"curves step", 0}}));
  running(false, 0);
  // The curve is stepped before the layer check, so the call that ends the action still moves
  // along it.
  EXPECT_EQ(run_at(b23, 3), (Calls{{"curves step", 0}, end()}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(run_at(b23, 4), Calls{});
}

TEST_F(GroupBMovesTest, CurveRunWithoutDistanceGoesStraightToMotion14) {
  const u32 b23 = em::em54_act_b23::address;
  motion_code(1013);
  real(GAME_ACTOR_FORWARD_SPEED, 5.0f);
  // 5 - 5 is exactly 0, which counts as used up. The step rises by 2 to 3 and the run is skipped.
  real(GAME_ACTOR_APPROACH_LEFT, 5.0f);
  running(false, 0);
  EXPECT_EQ(run_at(b23, 1), (Calls{{"curves step", 0}, crossed(58), motion(14), {"curves start", 2}}));
  EXPECT_EQ(step(), 3u);
}

TEST_F(GroupBMovesTest, TurnInPlaceMotionAndCountdownByTheDifference) {
  struct Case {
    u32 heading, motion, countdown;
    s32 turn;
  };
  // Both quarter-turn limits, 0x4000 and 0xC000, belong to the short turn with motion 11. From
  // 0x8000 on, 0x10000 is subtracted: 0xBFFF, or 49151, becomes -16385.
  const Case cases[] = {{0, 11, 31, 0},          {0x4000, 11, 31, 0x4000}, {0x4001, 18, 27, 0x4001},
                        {0x8000, 18, 27, -32768}, {0xBFFF, 18, 27, -16385}, {0xC000, 11, 31, -16384}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    // Whole turns in the yaw drop out of the 16-bit difference, so each heading in the table is
    // also the difference.
    word(GAME_ACTOR_YAW, 0x30000);
    heading = c.heading;
    selector(0);
    EXPECT_EQ(run_at(em::em54_act_b24::address, 0), (Calls{{"yaw", 0}, motion(c.motion)}));
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), c.countdown);
    EXPECT_EQ(static_cast<s32>(word(EM54_MONSTER_TURN_STEP)), c.turn);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), c.heading);
    EXPECT_EQ(selector(), 1u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(GroupBMovesTest, TurnInPlaceSnapsOnThePositiveSideOnly) {
  const u32 b24 = em::em54_act_b24::address;
  // +310 over 31 calls: 10 a call, the heading reached once less than 10 is left.
  psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, 310);
  word(EM54_MONSTER_TURN_STEP, 310);
  // The handler's step 1 writes neither the turn nor the countdown back, so the quotient is the
  // same 10 on each call here.
  word(GAME_ACTOR_STEP_TIMER, 31);
  word(GAME_ACTOR_YAW, 0);
  run_at(b24, 1);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 10u);
  word(GAME_ACTOR_YAW, 295);
  run_at(b24, 1);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 305u);  // 15 left: 15 + 10 is not below 20
  // 5 left plus 10 is 15, below twice the quotient, so the yaw is set to the heading instead of
  // going on to 315.
  run_at(b24, 1);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 310u);  // 5 left: snapped
  // -310: 10 a call back, on past the heading.
  psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, 0xFFFF - 309);
  word(EM54_MONSTER_TURN_STEP, static_cast<u32>(-310));
  word(GAME_ACTOR_YAW, 0xFFFF - 305);
  run_at(b24, 1);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0xFFFFu - 315);
  // With the gate byte set no turn; the action still ends with the motion.
  psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 0x80);
  running(false, 0);
  EXPECT_EQ(run_at(b24, 1), (Calls{end()}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0xFFFFu - 315);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(b24, 2), Calls{});
}

TEST_F(GroupBMovesTest, TurnInPlaceByAZeroCountdown) {
  // The hardware's quotient for a zero divisor: -1 for a dividend of 0 or more.
  psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, 1000);
  word(EM54_MONSTER_TURN_STEP, 1000);
  word(GAME_ACTOR_STEP_TIMER, 0);
  word(GAME_ACTOR_YAW, 0);
  run_at(em::em54_act_b24::address, 1);
  // With the quotient -1 the snap test compares 999 with -2 and fails, so the yaw goes from 0 to
  // -1, kept to 16 bits.
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0xFFFFu);
}

TEST_F(GroupBMovesTest, SingleMotionEndsByTheVariant) {
  const u32 b25 = em::em54_act_b25::address;
  EXPECT_EQ(run_at(b25, 0, 1), (Calls{motion(17)}));
  EXPECT_EQ(selector(), 1u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  current = 69.0f;
  EXPECT_EQ(run_at(b25, 1, 1), (Calls{reached(70)}));
  EXPECT_EQ(step(), 1u);
  current = 70.0f;
  EXPECT_EQ(run_at(b25, 1, 1), (Calls{reached(70)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(selector(), 0u);
  // Variant 0: the end of layer 0, even past frame 146.
  current = 200.0f;
  // Variant 0 never asks for frame 146, so the log stays empty while layer 0 runs.
  EXPECT_EQ(run_at(b25, 2, 0), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(b25, 2, 0), (Calls{end()}));
  EXPECT_EQ(step(), 3u);
  // Variant 1: frame 146, even while the motion plays.
  running(true, 0);
  current = 145.0f;
  EXPECT_EQ(run_at(b25, 2, 1), (Calls{reached(146)}));
  current = 146.0f;
  // Variant 2 ends in the same way as 1: only 0 waits for the layer.
  EXPECT_EQ(run_at(b25, 2, 2), (Calls{reached(146), end()}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run_at(b25, 3, 1), Calls{});
}

TEST_F(GroupBMovesTest, Spin) {
  const u32 b26 = em::em54_act_b26::address;
  EXPECT_EQ(run_at(b26, 0), (Calls{motion(18)}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 1u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  word(GAME_ACTOR_YAW, 1000);
  current = 5.0f;
  // Before frame 6 the second limit is not asked for and the yaw stays.
  EXPECT_EQ(run_at(b26, 1), (Calls{reached(6)}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 1000u);
  current = 6.0f;
  EXPECT_EQ(run_at(b26, 1), (Calls{reached(6), reached(54)}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 1000u - 1365u);  // below 0: the whole word
  // The upper limit is exclusive: at frame 54 both questions are asked, the yaw keeps its value,
  // and the end of layer 0 is still noticed in the same call.
  current = 54.0f;
  running(false, 0);
  EXPECT_EQ(run_at(b26, 1), (Calls{reached(6), reached(54), end()}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 1000u - 1365u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(b26, 2), Calls{});
}

}  // namespace
