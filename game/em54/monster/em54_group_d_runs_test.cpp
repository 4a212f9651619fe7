// The group D chains, runs, leap, turns and loops: the single motions, the chain by kind, the
// step along the run direction, the run's three variants, the leap's speed and landing, the turn
// in place, the two-loop releases by variant and countdown, and the timed loop.
#include "game/em54/monster/em54_action_test_fixture.h"

#include <cmath>

#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace {

using namespace em54_test;
namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Stored in TASK_OBJECT_MANAGER_PTR during set-up. The spawn that receives it is faked, so the
// value only has to match in the comparison.
constexpr u32 TASK_MANAGER = 0x08D40000;

// Replaces the handlers' callees with fakes that append to one log, so the list a run returns
// shows both which calls were made and in what order. What a handler writes straight into the
// actor is checked separately after the run.
class GroupDRunsTest : public Em54ActionTest {
 protected:
  // The base set-up comes first because these fakes add to its actor and log. The callees noted
  // here are passed only the actor, while the logged ones are passed one more argument, which is 0
  // at each of their calls in the group.
  void SetUp() override {
    Em54ActionTest::SetUp();
    noted(eb::actor_clear_velocity_acceleration::address, "clear all");
    logged(em::em54_change_action_2::address, "change 2");
    logged(gs::spawn_class27_on_entity::address, "class27");
    noted(em::em54_spawn_effects_near_joint39::address, "joint39");
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    // The arguments that never vary are asserted inside the fake, so the log entry only has to
    // carry the one in a2, which the timed loop passes as 3.
    fake_fn(gt::spawn_task_object_em54_d::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], TASK_MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(guest_regs.r[R_T0], 0u);
      log.push_back({"fourth", guest_regs.r[R_A2]});
    });
    // The move takes its heading from the actor's own angle triple, not from a stack copy. The
    // outer two angles must be 0 at the time of the call, and the middle one is logged so that a
    // test can compare it with the yaw.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM54_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES + 8), 0u);
      log.push_back({"move", word(EM54_MONSTER_MOVE_ANGLES + 4)});
    });
    fake_camera();
    // Kind 54 is one of the two releasing kinds and takes the 15.0 stride. Tests that need another
    // kind overwrite this byte.
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 54);
  }
};

// Two of these handlers come from the shared macro and the third is written out by hand, so one
// loop holds them to the same contract: start, wait for layer 0, end once.
TEST_F(GroupDRunsTest, SingleMotions) {
  for (auto [handler, m, sel] : {std::tuple<u32, u32, u32>{em::em54_act_d06::address, 42, 0},
                                 std::tuple<u32, u32, u32>{em::em54_act_d09::address, 53, 1},
                                 std::tuple<u32, u32, u32>{em::em54_act_d12::address, 54, 1}}) {
    SCOPED_TRACE(m);
    running(true, 0);
    // 7 is a value none of the three handlers writes, so a selector of 0 or 1 afterwards proves
    // that the start stored it.
    selector(7);
    // With every bit set beforehand, the expected 0xFFFFFFFD shows that the start clears bit 1 and
    // leaves the other flags alone.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    EXPECT_EQ(run_at(handler, 0), (Calls{motion(m)}));
    EXPECT_EQ(selector(), sel);
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(run_at(handler, 1), Calls{});
    running(false, 0);
    EXPECT_EQ(run_at(handler, 1), (Calls{end()}));
    EXPECT_EQ(step(), 2u);
    // Step 2 matches no branch, so a handler that is still called after its end does not ask for
    // the end a second time.
    EXPECT_EQ(run_at(handler, 2), Calls{});
  }
}

// Kind 64 differs from the others in its first motion and in the bonus byte. The starting value 9
// tells "not written" from "written as 0": for kind 54 it survives two steps and is cleared only
// when motion 76 starts.
TEST_F(GroupDRunsTest, ChainByKind) {
  const u32 d08 = em::em54_act_d08::address;
  for (u32 kind : {64u, 54u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u8(ACTOR + GAME_ACTOR_TURN_STATE, 9);
    running(true, 0);
    selector(7);
    EXPECT_EQ(run_at(d08, 0), (Calls{motion(kind == 64 ? 81u : 41u)}));
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1u);
    EXPECT_EQ(selector(), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TURN_STATE), kind == 64 ? 40u : 9u);
    EXPECT_EQ(run_at(d08, 1), Calls{});
    running(false, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(run_at(d08, 1), (Calls{motion(33)}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TURN_STATE), kind == 64 ? 20u : 9u);
    EXPECT_EQ(run_at(d08, 2), (Calls{motion(76)}));
    EXPECT_EQ(step(), 3u);
    // The clear at the third motion does not depend on the kind: 20 becomes 0 for kind 64 and the
    // untouched 9 becomes 0 for kind 54.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TURN_STATE), 0u);
    EXPECT_EQ(run_at(d08, 3), (Calls{end()}));
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(run_at(d08, 4), Calls{});
  }
}

// Swaps the matrix routines for a fixed rotation, so the expected displacement is exact and
// independent of the angle. The angle itself is checked through the log.
class AdvanceTest : public GroupDRunsTest {
 protected:
  void SetUp() override {
    GroupDRunsTest::SetUp();
    // Only the low half of each angle is converted, at a made-up scale of 0.001, which the
    // rotation fake undoes by multiplying by 1000. Angle 0x14000 gives 16.384 here and is logged
    // as 16384 there.
    fake_fn(em::em54_angles16_to_radians::address, [this] {
      const u32 out = guest_regs.r[R_A0], in = guest_regs.r[R_A1];
      EXPECT_EQ(psp_load_u32(in), 0u);
      EXPECT_EQ(psp_load_u32(in + 8), 0u);
      for (u32 k = 0; k < 3; ++k) psp_store_float(out + 4 * k, psp_load_u16(in + 4 * k) * 0.001f);
      log.push_back({"radians", psp_load_u32(in + 4)});
    });
    // The matrix lives in the handler's stack frame, so its address is caught here. The identity
    // call therefore has to come before the rotation that fills the matrix in.
    fake_fn(em::em54_matrix_identity::address, [this] { matrix = guest_regs.r[R_A0]; });
    fake_fn(em::em54_matrix_rotate_y::address, [this] {
      // The step vector has only its third component set, so the third group alone decides the
      // result: a stride of 15 moves x by 12 and z by 9, a stride of 20 moves them by 16 and 12.
      const f32 columns[3][4] = {{0.6f, 0, -0.8f, 0}, {0, 1, 0, 0}, {0.8f, 0, 0.6f, 0}};
      for (u32 k = 0; k < 3; ++k)
        for (u32 e = 0; e < 4; ++e) psp_store_float(matrix + 16 * k + 4 * e, columns[k][e]);
      log.push_back({"rotate y", static_cast<u32>(std::lround(guest_regs.f[12] * 1000))});
    });
    fake_fn(em::em54_matrix_rotate_x::address, [] {});
    fake_fn(em::em54_matrix_rotate_z::address, [] {});
    real(GAME_ACTOR_POSITION, 100.0f);
    real(GAME_ACTOR_POSITION_Y, 7.0f);
    real(GAME_ACTOR_POSITION_Z, 200.0f);
  }
  // The calls of one step along the run direction DIRECTION.
  static Calls stride(u32 direction) { return {{"radians", direction}, {"rotate y", direction & 0xFFFF}}; }
  u32 matrix = 0;
};

// Covers both long-stride kinds and two ordinary ones.
TEST_F(AdvanceTest, StepsAlongTheRunDirectionByKind) {
  for (auto [kind, d] : {std::pair<u32, f32>{54, 15.0f}, std::pair<u32, f32>{60, 15.0f}, std::pair<u32, f32>{64, 20.0f},
                         std::pair<u32, f32>{65, 20.0f}}) {
    SCOPED_TRACE(kind);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    // A direction with a bit above the low half: the whole word reaches the conversion, but only
    // 0x4000, or 16384, counts as the angle.
    word(EM54_MONSTER_MOVE_ANGLES + 4, 0x14000);
    // The handler adds to the position, so each kind has to start again from the same point.
    real(GAME_ACTOR_POSITION, 100.0f);
    real(GAME_ACTOR_POSITION_Z, 200.0f);
    EXPECT_EQ(run_at(em::em54_advance_along_direction::address, 1), (Calls{{"radians", 0x14000}, {"rotate y", 16384}}));
    EXPECT_FLOAT_EQ(real(GAME_ACTOR_POSITION), 100.0f + d * 0.8f);
    EXPECT_FLOAT_EQ(real(GAME_ACTOR_POSITION_Z), 200.0f + d * 0.6f);
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 7.0f);
  }
}

// The run direction is taken once, at the switch to motion 50, and not at the start of motion 49.
// The yaw may still change until then.
TEST_F(GroupDRunsTest, RunStartsAtFrame40) {
  const u32 d10 = em::em54_act_d10::address;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  EXPECT_EQ(run_at(d10, 0, 1), (Calls{motion(49)}));
  EXPECT_EQ(selector(), 1u);
  EXPECT_EQ(collision(), 0xFFFFFFFFu);  // the run keeps the starting bit
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_EQ(run_at(d10, 1, 1), (Calls{crossed(40)}));
  crossing = 40.0f;
  word(GAME_ACTOR_YAW, 0x12345);
  // A stale phase that the switch must reset to 0. Otherwise a weave would begin with the facing
  // already swung away from the run direction.
  word(EM54_MONSTER_MOVE_ANGLES, 99);
  // The countdown moves only on a crossing, so with 2 left the first crossing changes nothing but
  // the count and the second starts the run.
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(d10, 1, 1), (Calls{crossed(40)}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run_at(d10, 1, 1), (Calls{crossed(40), motion(50)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES + 4), 0x12345u);
  EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES), 0u);
}

TEST_F(AdvanceTest, RunMovementByTheVariant) {
  const u32 d10 = em::em54_act_d10::address;
  // The spin adds to the full 32-bit yaw without masking it to 16 bits, so the high half must
  // survive.
  word(GAME_ACTOR_YAW, 0xFFFF0000);
  // The empty log shows that the spinning variant makes no step along the direction.
  EXPECT_EQ(run_at(d10, 2, 2), Calls{});
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0xFFFF0000u + 458u);
  word(EM54_MONSTER_MOVE_ANGLES + 4, 0x1234);
  EXPECT_EQ(run_at(d10, 2, 0), stride(0x1234));
  EXPECT_EQ(run_at(d10, 2, 3), Calls{});
  // This handler compares the whole variant word, so 0x100 is not taken for 0 and nothing moves.
  EXPECT_EQ(run_at(d10, 2, 0x100), Calls{});
  // Weave: phase 0 faces the run direction itself.
  word(EM54_MONSTER_MOVE_ANGLES + 4, 0x3000);
  word(EM54_MONSTER_MOVE_ANGLES, 0);
  // The stride follows the stored direction, not the yaw, so the weave swings the facing while the
  // path stays straight. At 5 degrees a call one full swing takes 72 calls.
  EXPECT_EQ(run_at(d10, 2, 1), stride(0x3000));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0x3000u);
  EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES), 5u);
  word(EM54_MONSTER_MOVE_ANGLES, 90);  // a quarter period: the full swing
  run_at(d10, 2, 1);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0x3000u + 8192u);
  EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES), 95u);
  // The phase is read as signed: -90 degrees gives a sine of -1, and so 12288 - 8192 = 4096.
  word(EM54_MONSTER_MOVE_ANGLES, static_cast<u32>(-90));
  run_at(d10, 2, 1);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0x3000u - 8192u);
  // A run direction read signed: -100 swings around -100.
  word(EM54_MONSTER_MOVE_ANGLES + 4, static_cast<u32>(-100));
  word(EM54_MONSTER_MOVE_ANGLES, 0);
  run_at(d10, 2, 1);
  EXPECT_EQ(word(GAME_ACTOR_YAW), static_cast<u32>(-100));
}

// Variant 5 has no movement of its own, so the log holds only the motion changes. The way out of
// the run is the same for each variant.
TEST_F(GroupDRunsTest, RunEndsWithMotion40) {
  const u32 d10 = em::em54_act_d10::address;
  running(false, 0);
  word(GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(d10, 2, 5), (Calls{motion(40)}));
  EXPECT_EQ(step(), 3u);
  running(true, 0);
  EXPECT_EQ(run_at(d10, 3, 5), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(d10, 3, 5), (Calls{end()}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(run_at(d10, 4, 5), Calls{});
}

// The distance is held to its limits before the division by 20: 120 becomes 300 and gives 15, 600
// gives 30, and 5000 becomes 1000 and gives 50.
TEST_F(GroupDRunsTest, LeapSpeedFromTheDistance) {
  const u32 d11 = em::em54_act_d11::address;
  for (auto [d, speed] : {std::pair<f32, f32>{120.0f, 15.0f}, std::pair<f32, f32>{300.0f, 15.0f},
                          std::pair<f32, f32>{600.0f, 30.0f}, std::pair<f32, f32>{5000.0f, 50.0f}}) {
    SCOPED_TRACE(d);
    real(GAME_ACTOR_APPROACH_LEFT, d);
    selector(0);
    EXPECT_EQ(run_at(d11, 0), (Calls{motion(52), {"clear all", 0}}));
    EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), speed);
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 200u);
    EXPECT_EQ(selector(), 1u);
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
  }
}

TEST_F(GroupDRunsTest, LeapMovesUntilFrame40) {
  const u32 d11 = em::em54_act_d11::address;
  word(GAME_ACTOR_YAW, 0x2222);
  real(GAME_ACTOR_FORWARD_SPEED, 20.0f);
  // Less is left than one call covers. The remainder goes to -10 and the leap carries on, because
  // only the motion's frame 40 stops it.
  real(GAME_ACTOR_APPROACH_LEFT, 10.0f);
  current = 39.0f;
  EXPECT_EQ(run_at(d11, 1), (Calls{{"move", 0x2222}, reached(40)}));
  EXPECT_EQ(real(GAME_ACTOR_APPROACH_LEFT), -10.0f);
  EXPECT_EQ(step(), 1u);
  // The move comes before the frame check, so the call that finds frame 40 still moves the actor
  // once more.
  current = 40.0f;
  run_at(d11, 1);
  EXPECT_EQ(step(), 2u);
}

TEST_F(GroupDRunsTest, LeapEndsByTheVariant) {
  const u32 d11 = em::em54_act_d11::address;
  running(false, 0);
  current = 100.0f;
  // The leap tests only the low byte of the variant, so 0x100 ends with the motion just as 0 does.
  EXPECT_EQ(run_at(d11, 2, 0x100), (Calls{end()}));
  EXPECT_EQ(step(), 3u);
  running(true, 0);
  current = 89.0f;
  EXPECT_EQ(run_at(d11, 2, 1), (Calls{reached(90)}));
  current = 90.0f;
  EXPECT_EQ(run_at(d11, 2, 1), (Calls{reached(90), motion(80)}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run_at(d11, 3, 1), Calls{});
  running(false, 0);
  word(GAME_ACTOR_PITCH, 1);
  word(GAME_ACTOR_ROLL, 2);
  selector(1);
  // The landing puts the actor exactly at the ground height, whatever height motion 80 left it at.
  real(GAME_ACTOR_GROUND_HEIGHT, 33.0f);
  EXPECT_EQ(run_at(d11, 3, 1), (Calls{motion(17), {"camera", 1}}));
  EXPECT_EQ(blend, 40u);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(word(GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(word(GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(selector(), 0u);
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 33.0f);
  // The last step waits for frame 146 and does not look at the layer, which is already marked as
  // ended here.
  current = 145.0f;
  EXPECT_EQ(run_at(d11, 4, 1), (Calls{reached(146)}));
  current = 146.0f;
  EXPECT_EQ(run_at(d11, 4, 1), (Calls{reached(146), end()}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(run_at(d11, 5, 1), Calls{});
}

TEST_F(GroupDRunsTest, TurnToEitherSide) {
  const u32 d13 = em::em54_act_d13::address;
  // Any nonzero variant turns to the other side. The whole word is tested, so 0x100 counts as
  // nonzero here, unlike in the leap.
  for (auto [variant, m, turn] : {std::tuple<u32, u32, u32>{0, 57, 1092}, std::tuple<u32, u32, u32>{1, 58, 0u - 1092u},
                                  std::tuple<u32, u32, u32>{0x100, 58, 0u - 1092u}}) {
    SCOPED_TRACE(variant);
    running(true, 0);
    EXPECT_EQ(run_at(d13, 0, variant), (Calls{motion(m)}));
    EXPECT_EQ(selector(), 1u);
    word(GAME_ACTOR_YAW, 500);
    current = 49.0f;
    // Frame 80 is not even queried until frame 50 has been reached, hence the single entry.
    EXPECT_EQ(run_at(d13, 1, variant), (Calls{reached(50)}));
    current = 50.0f;
    EXPECT_EQ(run_at(d13, 1, variant), (Calls{reached(50), reached(80)}));
    EXPECT_EQ(word(GAME_ACTOR_YAW), 500u + turn);
    // The upper bound is exclusive: at frame 80 the yaw stays where the previous call left it, at
    // 1592 for variant 0.
    current = 80.0f;
    running(false, 0);
    EXPECT_EQ(run_at(d13, 1, variant), (Calls{reached(50), reached(80), end()}));
    EXPECT_EQ(word(GAME_ACTOR_YAW), 500u + turn);
    EXPECT_EQ(step(), 2u);
  }
}

class TwoLoopsTest : public GroupDRunsTest {
 protected:
  struct Release {
    u32 byte, h1, h2, mode, variant;
  };
  void SetUp() override {
    GroupDRunsTest::SetUp();
    // Keeps the values of the first spawn so that the second can be checked against them. Both
    // must use the same release, with this call made first.
    fake_fn(gs::spawn_class1c_on_entity_angles::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      c1c = {guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3], 0, 0};
      log.push_back({"class1c", guest_regs.r[R_A1]});
    });
    fake_fn(em::em54_spawn_object_a::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 37u);
      EXPECT_EQ(guest_regs.r[R_T0], c1c.h1);
      EXPECT_EQ(guest_regs.r[R_T1], c1c.h2);
      c1c.mode = guest_regs.r[R_A2];
      c1c.variant = guest_regs.r[R_A3];
      log.push_back({"object a", 37});
    });
    // Each variant number owns a pair of bytes, one count for each loop. Distinct values show
    // which byte was read: for number 2 they are 12 and 42.
    for (u32 n = 0; n < 16; ++n) {
      psp_store_u8(EM54_LOOP_COUNTS + 2 * n, 10 + n);
      psp_store_u8(EM54_LOOP_COUNTS + 2 * n + 1, 40 + n);
    }
  }
  Release c1c{};
};

TEST_F(TwoLoopsTest, StartAndFirstLoop) {
  const u32 d15 = em::em54_act_d15::address;
  // Variant 18 is 16 + 2: the low four bits select the count 12, and bit 4 turns the selector from
  // 1 to 2.
  for (auto [variant, sel, count] : {std::tuple<u32, u32, u32>{0, 1, 10}, std::tuple<u32, u32, u32>{18, 2, 12}}) {
    EXPECT_EQ(run_at(d15, 0, variant), (Calls{motion(49)}));
    EXPECT_EQ(selector(), sel);
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), count);
    EXPECT_EQ(step(), 1u);
  }
  // n = 0: the second loop at the first crossing of frame 40.
  word(GAME_ACTOR_STEP_TIMER, 5);
  EXPECT_EQ(run_at(d15, 1, 16), (Calls{crossed(40)}));
  crossing = 40.0f;
  EXPECT_EQ(run_at(d15, 1, 16), (Calls{crossed(40), motion(51)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 40u);
  // n = 2: counted crossings of frame 106.
  crossing = 106.0f;
  // Outside number 0 the first loop has to be counted out, so the first of two crossings of frame
  // 106 only lowers the count.
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(d15, 1, 2), (Calls{crossed(106)}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run_at(d15, 1, 2), (Calls{crossed(106), motion(51)}));
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 42u);
}

TEST_F(TwoLoopsTest, ReleasesByVariantAndCountdown) {
  const u32 d15 = em::em54_act_d15::address;
  struct Case {
    u32 variant, countdown;
    bool released;
    Release r;
  };
  // In the fan the countdown picks the entry. As it falls from 3 to 1 the second halfword goes
  // from 61896, which is -3640 in 16 bits, through 0 to 3641. Counts outside 1 to 3 release
  // nothing for numbers 1 and 3, and variants 16 to 20 show that bit 4 does not alter the pattern.
  const Case cases[] = {
      {0, 9, true, {10, 8192, 0, 2, 1}},    {16, 1, true, {10, 8192, 0, 2, 1}},  {1, 3, true, {18, 5461, 61896, 1, 0}},
      {17, 2, true, {18, 4551, 0, 1, 0}},   {1, 1, true, {18, 5461, 3641, 1, 0}}, {1, 4, false, {}},
      {1, 0, false, {}},                    {2, 7, true, {10, 8192, 0, 2, 2}},   {3, 3, true, {10, 4551, 0, 1, 0}},
      {19, 1, true, {10, 4551, 0, 1, 0}},   {3, 4, false, {}},                   {20, 50, true, {10, 4551, 0, 1, 0}},
      {5, 1, false, {}},                    {15, 2, false, {}},
  };
  // Frame 46 is not crossed at this setting, so the countdown under test is not lowered and the
  // step stays at 2.
  crossing = 20.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + " " + std::to_string(c.countdown));
    word(GAME_ACTOR_STEP_TIMER, c.countdown);
    c1c = {};
    const Calls expect = c.released ? Calls{crossed(20), {"class1c", c.r.byte}, {"object a", 37}, crossed(46)}
                                    : Calls{crossed(20), crossed(46)};
    EXPECT_EQ(run_at(d15, 2, c.variant), expect);
    if (c.released) {
      EXPECT_EQ(c1c.h1, c.r.h1);
      EXPECT_EQ(c1c.h2, c.r.h2);
      EXPECT_EQ(c1c.mode, c.r.mode);
      EXPECT_EQ(c1c.variant, c.r.variant);
    }
  }
  // Kinds other than 54 and 60 release nothing.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 64);
  EXPECT_EQ(run_at(d15, 2, 0), (Calls{crossed(20), crossed(46)}));
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 60);
  EXPECT_EQ(run_at(d15, 2, 0).size(), 4u);
}

// Number 5 has no release pattern, which leaves only the frame checks and the motion change in the
// log.
TEST_F(TwoLoopsTest, SecondLoopEndsAndTheFollowUp) {
  const u32 d15 = em::em54_act_d15::address;
  crossing = 46.0f;
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(d15, 2, 5), (Calls{crossed(20), crossed(46)}));
  EXPECT_EQ(run_at(d15, 2, 5), (Calls{crossed(20), crossed(46), motion(45)}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run_at(d15, 3, 5), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(d15, 3, 5), (Calls{end()}));
  EXPECT_EQ(step(), 4u);
  // 21 is 16 + 5, so the same ending goes through the fixed follow-up instead of the ordinary end.
  EXPECT_EQ(run_at(d15, 3, 21), (Calls{{"change 2", 0}}));
  EXPECT_EQ(run_at(d15, 4, 21), Calls{});
}

TEST_F(TwoLoopsTest, HeightFloorOnEveryCall) {
  const u32 d15 = em::em54_act_d15::address;
  real(GAME_ACTOR_GROUND_HEIGHT, 50.0f);
  // Steps 4 and 9 run no branch of the handler, yet the height is still raised, because the clamp
  // sits after the whole chain of steps.
  for (u32 s : {0u, 1u, 4u, 9u}) {
    real(GAME_ACTOR_POSITION_Y, 10.0f);
    run_at(d15, s, 0);
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 50.0f) << s;
  }
  // The clamp is only a floor: a height above the ground is left as it is.
  real(GAME_ACTOR_POSITION_Y, 60.0f);
  run_at(d15, 9, 0);
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 60.0f);
}

TEST_F(GroupDRunsTest, TimedLoop) {
  const u32 d24 = em::em54_act_d24::address;
  // Code 1001 is what the handler recognises as motion 1, the one case that goes through motion 30
  // first. With 1030 it starts motion 59 directly and skips step 1.
  motion_code(1001);
  EXPECT_EQ(run_at(d24, 0), (Calls{motion(30)}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 150u);
  EXPECT_EQ(selector(), 0u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(run_at(d24, 1), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(d24, 1), (Calls{motion(59)}));
  EXPECT_EQ(step(), 2u);
  motion_code(1030);
  EXPECT_EQ(run_at(d24, 0), (Calls{motion(59)}));
  EXPECT_EQ(step(), 2u);
  crossing = 56.0f;
  EXPECT_EQ(run_at(d24, 2), (Calls{crossed(56), {"class27", 0}}));
  crossing = -1.0f;
  // Here the countdown drops on each call, whether or not a frame is crossed. The call above was
  // the first of 150, these are the next 148, and the one after the loop starts motion 60.
  for (u32 k = 2; k < 150; ++k) ASSERT_EQ(run_at(d24, 2), (Calls{crossed(56)})) << k;
  EXPECT_EQ(run_at(d24, 2), (Calls{crossed(56), motion(60)}));
  EXPECT_EQ(step(), 3u);
  running(true, 0);
  crossing = 36.0f;
  EXPECT_EQ(run_at(d24, 3), (Calls{crossed(36), {"joint39", 0}, {"fourth", 3}}));
  crossing = -1.0f;
  running(false, 0);
  EXPECT_EQ(run_at(d24, 3), (Calls{crossed(36), motion(17)}));
  EXPECT_EQ(blend, 146u);
  EXPECT_EQ(step(), 4u);
  running(true, 0);
  EXPECT_EQ(run_at(d24, 4), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(d24, 4), (Calls{end()}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(run_at(d24, 5), Calls{});
  // With the status at 1 motion 17 is skipped and the end comes straight from step 3, which still
  // moves the step on to 4.
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  EXPECT_EQ(run_at(d24, 3), (Calls{crossed(36), end()}));
  EXPECT_EQ(step(), 4u);
}

}  // namespace
