// The em02 monster's dive and its matrix routines: the turns against their formulas, angles to
// radians, the identity, and the dive's steps with the push out of the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;

// IN and OUT lie 0x1000 bytes apart, far more than the 64 bytes of a 4x4 float matrix, so writing
// one cannot disturb the other.
constexpr u32 MONSTER = 0x08C00000, TASKS = 0x08CD0000, IN = 0x08C40000, OUT = 0x08C41000;

// Holds what the matrix tests and the dive tests share: the registered em02 module, the task
// manager pointer and access to 4x4 matrices in guest memory.
class Em02DiveTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em02::kit_register_module);
    // The spawn fake of the dive tests compares a0 with TASKS, so the pointer has to be in guest
    // memory before a dive runs.
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
  }
  // Writes a 3x3 matrix as four rows of 16 bytes and pads the fourth row and column with 7.0.
  // Padding copied to a destination filled with 9.0 would therefore show up in the checks.
  void matrix(u32 at, const f32 m[3][3]) {
    for (u32 r = 0; r < 4; ++r) {
      for (u32 c = 0; c < 4; ++c) psp_store_float(at + 16 * r + 4 * c, r < 3 && c < 3 ? m[r][c] : 7.0f);
    }
  }
  f32 at(u32 m, u32 r, u32 c) const { return psp_load_float(m + 16 * r + 4 * c); }
};

// R of the standard right-handed turns, rows as in memory.
void turn(char axis, f32 t, f32 r[3][3]) {
  const f32 c = std::cos(t), s = std::sin(t);
  const f32 x[3][3] = {{1, 0, 0}, {0, c, -s}, {0, s, c}};
  const f32 y[3][3] = {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
  const f32 z[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
  // Any axis other than 'x' or 'y' selects the z turn.
  const f32(*m)[3] = axis == 'x' ? x : axis == 'y' ? y : z;
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) r[i][j] = m[i][j];
}

TEST_F(Em02DiveTest, TurnsMultiplyByTheTransposedRotation) {
  const f32 in[3][3] = {{1.0f, 2.0f, 3.0f}, {-4.0f, 5.0f, 0.5f}, {0.25f, -6.0f, 7.0f}};
  struct Case {
    u32 routine;
    char axis;
  };
  const Case cases[] = {{em::em02_matrix_rotate_x::address, 'x'},
                        {em::em02_matrix_rotate_y::address, 'y'},
                        {em::em02_matrix_rotate_z::address, 'z'}};
  for (const Case& c : cases) {
    for (f32 theta : {0.3f, -1.2f, 2.5f}) {
      SCOPED_TRACE(testing::Message() << c.axis << " " << theta);
      matrix(IN, in);
      // The fill of 9.0 differs from the 7.0 padding of IN, so a fourth float that was copied,
      // cleared or left alone can be told apart.
      for (u32 k = 0; k < 16; ++k) psp_store_float(OUT + 4 * k, 9.0f);
      reg(R_A0) = OUT;
      reg(R_A1) = IN;
      // The angle is a float argument and goes in f12, while the two matrix pointers go in a0 and
      // a1.
      guest_regs.f[12] = theta;
      call(c.routine);
      f32 r[3][3];
      turn(c.axis, theta, r);
      for (u32 i = 0; i < 3; ++i) {
        for (u32 j = 0; j < 3; ++j) {
          f32 e = 0.0f;
          // The indices of r are swapped, which gives transposed R times the input. For the x
          // turn, row 1 of the result is cos times input row 1 plus sin times input row 2.
          for (u32 k = 0; k < 3; ++k) e += r[k][i] * in[k][j];
          EXPECT_NEAR(at(OUT, i, j), e, 1e-4f) << i << "," << j;
        }
        EXPECT_EQ(at(OUT, i, 3), 9.0f);  // the fourth float stays
      }
      for (u32 j = 0; j < 4; ++j) EXPECT_EQ(at(OUT, 3, j), 9.0f);  // and the fourth row
    }
  }
}

// Source and destination are the same matrix here. Rows 0 and 2 of the result each need both old
// rows, so storing row 0 before reading it for row 2 would spoil the answer.
TEST_F(Em02DiveTest, RotateYInPlaceOnTheIdentity) {
  const f32 id[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  matrix(IN, id);
  reg(R_A0) = IN;
  reg(R_A1) = IN;
  guest_regs.f[12] = 1.5707964f;
  call(em::em02_matrix_rotate_y::address);
  const f32 expected[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
  // The float nearest a quarter turn has a cosine close to zero but not exactly zero, hence a
  // tolerance instead of equality.
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(at(IN, i, j), expected[i][j], 1e-6f) << i << "," << j;
}

TEST_F(Em02DiveTest, IdentityAndRadians) {
  for (u32 k = 0; k < 16; ++k) psp_store_float(OUT + 4 * k, 9.0f);
  reg(R_A0) = OUT;
  call(em::em02_matrix_identity::address);
  // Unlike the turns, the identity writes all sixteen floats, so no 9.0 may remain.
  for (u32 r = 0; r < 4; ++r)
    for (u32 c = 0; c < 4; ++c) EXPECT_EQ(at(OUT, r, c), r == c ? 1.0f : 0.0f);
  // Only the low 16 bits count, with 65536 to a full turn: 0x18000 becomes 0x8000, a half turn,
  // and gives pi.
  psp_store_u32(IN, 0x00018000);
  // 0xFFFF tells unsigned from signed reading: it must come out just under a full turn, about
  // 6.283, and not as a tiny negative angle.
  psp_store_u32(IN + 4, 0xFFFF);
  psp_store_u32(IN + 8, 0x4000);
  // Starts nonzero so that the final check proves the fourth word of the result is written as
  // zero.
  psp_store_u32(OUT + 12, 0x12345);
  reg(R_A0) = OUT;
  reg(R_A1) = IN;
  call(em::em02_angles_to_radians::address);
  EXPECT_FLOAT_EQ(psp_load_float(OUT), 3.1415927f);
  EXPECT_FLOAT_EQ(psp_load_float(OUT + 4), 65535.0f * 9.58738e-5f);
  EXPECT_FLOAT_EQ(psp_load_float(OUT + 8), 1.5707964f);
  EXPECT_EQ(psp_load_u32(OUT + 12), 0u);
}

// ---- the dive ----

class Em02DiveStepsTest : public Em02DiveTest {
 protected:
  void SetUp() override {
    Em02DiveTest::SetUp();
    // Both tables get entries for steps 0 to 5, four bytes apart. The tests also run step 6, which
    // has no entry here.
    for (u32 s = 0; s < 6; ++s) {
      const u32 entries[6] = {0x09d226d8, 0x09d2270c, 0x09d227a4, 0x09d22820, 0x09d229ac, 0x09d229e0};
      psp_store_u32(EM02_DIVE_STEPS + 4 * s, entries[s]);
      const u32 second[6] = {0x09d22f40, 0x09d22f74, 0x09d2300c, 0x09d23084, 0x09d2320c, 0x09d23240};
      psp_store_u32(EM02_SECOND_DIVE_STEPS + 4 * s, second[s]);
    }
    // The first dive brakes at this floor plus the ground height: 300 + 100 = 400 with the values
    // set here.
    psp_store_float(EM02_DIVE_FLIGHT_FLOOR, 300.0f);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    // Far above the ground, so the lift back to ground level stays out of the way until a test
    // lowers the monster.
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 5000.0f);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("motion " + std::to_string(reg(R_A1)));
    });
    fake_fn(em::em02_substate_set::address, [this] { log.push_back("substate " + std::to_string(reg(R_A1))); });
    fake_fn(em::em02_substate_update::address, [this] { log.push_back("programme"); });
    fake_fn(em::em02_change_action_0_1::address, [this] { log.push_back("finish"); });
    fake_fn(gt::spawn_task_object_em02_a::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.push_back("task " + std::to_string(reg(R_A2)));
    });
    // Stands in for the real movement by adding drop to the height alone. X and Z stay untouched,
    // so a change in them comes from the dive itself. The angles are logged at call time, before
    // the step can clear them.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM02_MONSTER_MOVE_ANGLES);
      log.push_back("move " + std::to_string(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES)) + " " +
                    std::to_string(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4)));
      psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, y() + drop);
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 15.0f);
      reg(R_V0) = reached;
    });
  }
  // Enters the dive at a chosen step by writing the state byte first. The log starts empty on each
  // run, but the monster's other fields carry over from the run before.
  void run(u32 step, u32 dive = em::psp_func_09D22698::address) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    call(dive);
  }
  f32 y() const { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  u32 step() const { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  std::vector<std::string> log;
  f32 drop = 0.0f;
  u32 reached = 1;
};

TEST_F(Em02DiveStepsTest, TiltLaunchAndFlight) {
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 77);
  run(0);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 37", "substate 5"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  // With the layer flag at 1 the tilt step keeps turning and stays where it is; clearing it to 0
  // below lets the same step launch the dive.
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  psp_store_float(MONSTER + EM02_MONSTER_TARGET_DISTANCE, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 10.0f);
  run(1);
  EXPECT_EQ(log, std::vector<std::string>{"programme"});
  // Each run of the tilt step adds 424 to the pitch. The launching run adds it too, so the flight
  // below moves with 848.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 424u);
  EXPECT_EQ(psp_load_float(MONSTER + EM02_MONSTER_TARGET_DISTANCE), 90.0f);
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  // Nonzero values make the launch's clearing visible; the third acceleration component is then
  // set to 9 instead of 0.
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(MONSTER + GAME_ACTOR_VELOCITY + 4 * k, 5.0f);
    psp_store_float(MONSTER + GAME_ACTOR_ACCELERATION + 4 * k, 5.0f);
  }
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);  // the launch marks it airborne again
  run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"programme", "motion 38", "task 30"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY), 0.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 0.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION), 0.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4), 0.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 80.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 8), 9.0f);
  EXPECT_EQ(step(), 2u);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  drop = -10.0f;
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 410.5f);  // 400.5 after the move: above 400
  psp_store_float(MONSTER + EM02_MONSTER_TARGET_DISTANCE, 500.0f);
  run(2);
  EXPECT_EQ(log, std::vector<std::string>{"move 848 4660"});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_float(MONSTER + EM02_MONSTER_TARGET_DISTANCE), 420.0f);  // 500 - 80
  // 410 - 10 lands exactly on 400, and that already counts as reached, while 400.5 above did not.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 410.0f);
  run(2);
  EXPECT_EQ(log, (std::vector<std::string>{"move 848 4660", "motion 39"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 8), -4.0f);
  EXPECT_EQ(step(), 3u);
}

// The push is a third of the depth below ground, turned by the yaw: X gains push times cosine and
// Z loses push times sine. A yaw of 16384, a quarter turn, therefore moves Z by -10.
TEST_F(Em02DiveStepsTest, TheLandingPushesOutAlongTheYaw) {
  struct Case {
    u32 yaw;
    f32 dx, dz;
  };
  const Case cases[] = {{0, 10.0f, 0.0f}, {16384, 0.0f, -10.0f}, {32768, -10.0f, 0.0f}};
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5000);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1000.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 2000.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 100.0f);
    drop = -30.0f;  // 70 after the move: 30 deep, a push of 10
    // Until frame 15 is reached the step levels the pitch by 1698 a run, here from 5000 to 3302.
    reached = 0;
    run(3);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 5000u - 1698u);
    EXPECT_NEAR(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 1000.0f + c.dx, 1e-3f);
    EXPECT_NEAR(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), 2000.0f + c.dz, 1e-3f);
    EXPECT_EQ(y(), 100.0f);  // 70 - 50, lifted back by the tail
    // The move angles are cleared again after the move has used them.
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(step(), 3u);
  }
  // on the ground exactly: no push; from frame 15 on the tilt holds
  reached = 1;
  drop = 0.0f;
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1000.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 100.0f);
  run(3);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 1000.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 3302u);
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // High above the ground, the fixed sink of 50 shows unclamped: 1000 becomes 950. With the layer
  // flag now 0 the step also ends.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 1000.0f);
  run(3);
  // The move still sees pitch 3302, so the pitch is cleared only after it.
  EXPECT_EQ(log, (std::vector<std::string>{"move 3302 0", "motion 36"}));
  EXPECT_EQ(y(), 950.0f);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  run(4);
  EXPECT_EQ(log, std::vector<std::string>{"motion 8"});
  EXPECT_EQ(step(), 5u);
  run(5);
  EXPECT_EQ(log, std::vector<std::string>{"finish"});
  EXPECT_EQ(step(), 6u);
  // Past the last step nothing is logged, yet a monster below ground is still lifted to ground
  // height, so the lift does not depend on a step running.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 0.0f);
  run(6);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(y(), 100.0f);
}

// The second dive brakes at a fixed 1050 rather than at a height relative to the ground. Ground
// 900 separates the two rules, because 1050.5 is already below the first dive's 1200 but must not
// brake here.
TEST_F(Em02DiveStepsTest, TheSecondDiveBrakesAtTheHeight1050) {
  const u32 second = em::psp_func_09D22F00::address;
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 900.0f);  // the first dive would brake at 1200
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 424);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  psp_store_float(MONSTER + EM02_MONSTER_TARGET_DISTANCE, 500.0f);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 80.0f);
  drop = -10.0f;
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 1060.5f);
  run(2, second);
  EXPECT_EQ(log, std::vector<std::string>{"move 424 4660"});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(y(), 1050.5f);
  // 1060 - 10 gives exactly 1050, which counts as reached, as in the first dive.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 1060.0f);
  run(2, second);
  EXPECT_EQ(log, (std::vector<std::string>{"move 424 4660", "motion 39"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 8), -4.0f);
  EXPECT_EQ(step(), 3u);
  // its opening is the first dive's
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 77);
  run(0, second);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 37", "substate 5"}));
  EXPECT_EQ(step(), 1u);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 0.0f);
  run(6, second);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(y(), 900.0f);
}

}  // namespace
