// The em55 point sound: the point table's offset turned by joint 14's matrix and added to its
// position, the request's arguments, the frame-cued form's frame test, and the empty entry.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Checks the point sound against a faked joint, matrix and sound request. The request fake ends
// the chain: it reads the caller's stack frame through the position pointer it gets, compares the
// copies there with their sources, and keeps the cue, range and heard position for the tests. The
// frame-cued entry runs the real point sound behind a faked frame test.
constexpr u32 MONSTER = 0x08C00000, MATRIX = 0x08C20000, JOINT_BUFFER = 0x08C30000;
constexpr u32 KIND = 55;
constexpr u32 FLAGS = 0x40;

struct Vec {
  f32 x, y, z;
};

class Em55JointPointSoundTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    // Read as a signed byte, 0xFE is -2, so the request must get 0xFFFFFFFE and not 0xFE.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + KIND, 0xFE);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 14u);
      // A second copy of the joint position is kept because the code adds the turned offset to its
      // own in place; the request fake subtracts this one to get the offset back.
      psp_store_float(JOINT_BUFFER, joint.x);
      psp_store_float(JOINT_BUFFER + 4, joint.y);
      psp_store_float(JOINT_BUFFER + 8, joint.z);
      psp_store_float(reg(R_A1), joint.x);
      psp_store_float(reg(R_A1) + 4, joint.y);
      psp_store_float(reg(R_A1) + 8, joint.z);
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 14u);
      reg(R_V0) = MATRIX;
    });
    fake_fn(eb::object_sound_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = FLAGS;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);  // the kind's bank byte, signed
      EXPECT_EQ(reg(R_A3), FLAGS);
      EXPECT_EQ(reg(R_T0), 0u);
      cue = reg(R_A1);
      range = reg(R_T2);
      // The frame: the matrix copy 64 bytes below the position, the word after the position
      // untouched, the turned offset 16 bytes above it and the offset 32 above.
      const u32 position = reg(R_T1);
      for (u32 i = 0; i < 64; i += 4) EXPECT_EQ(psp_load_u32(position - 64 + i), psp_load_u32(MATRIX + i)) << i;
      EXPECT_EQ(psp_load_u32(position + 12), GuestTest::stack_pattern(position + 12));
      for (u32 i = 0; i < 12; i += 4) {
        // Exact equality holds because the test values are small whole numbers; fractions could
        // lose bits in the add and subtract.
        EXPECT_EQ(psp_load_float(position + 16 + i), psp_load_float(position + i) - psp_load_float(JOINT_BUFFER + i));
        EXPECT_EQ(psp_load_float(position + 32 + i), psp_load_float(EM55_POINT_TABLE + 12 * point_number + i));
      }
      heard = {psp_load_float(reg(R_T1)), psp_load_float(reg(R_T1) + 4), psp_load_float(reg(R_T1) + 8)};
      // A marker: the frame-cued form must hand this result back unchanged.
      reg(R_V0) = 0x1234;
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), GuestTest::RETURN_POINT);  // ra +28 of the 32-byte frame
      tested = guest_regs.f[12];
      reg(R_V0) = crossed;
    });
  }
  void rows(Vec r0, Vec r1, Vec r2) {
    const Vec rs[3] = {r0, r1, r2};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(MATRIX + 16 * i, rs[i].x);
      psp_store_float(MATRIX + 16 * i + 4, rs[i].y);
      psp_store_float(MATRIX + 16 * i + 8, rs[i].z);
      psp_store_float(MATRIX + 16 * i + 12, 99.0f);  // the fourth column is not used
    }
    // First word of the fourth row: it is copied with the other 64 bytes but takes no part in the
    // turning, so 77 must not reach a heard position.
    psp_store_float(MATRIX + 48, 77.0f);
  }
  void point(u32 n, Vec v) {
    psp_store_float(EM55_POINT_TABLE + 12 * n, v.x);
    psp_store_float(EM55_POINT_TABLE + 12 * n + 4, v.y);
    psp_store_float(EM55_POINT_TABLE + 12 * n + 8, v.z);
  }
  void sound(u32 cue_number, u32 number, u32 range_class) {
    // Has to be set before the call, since the request fake uses it to find the table record to
    // compare with.
    point_number = number;
    reg(R_A0) = MONSTER;
    reg(R_A1) = cue_number;
    reg(R_A2) = number;
    reg(R_A3) = range_class;
    call(em::em55_joint_point_sound::address);
  }
  void expect_heard(Vec v) {
    EXPECT_EQ(heard.x, v.x);
    EXPECT_EQ(heard.y, v.y);
    EXPECT_EQ(heard.z, v.z);
  }
  // Different on the three axes, so a mixed-up axis changes the result.
  Vec joint{10.0f, 20.0f, 30.0f};
  Vec heard{};
  u32 cue = 0, range = 0, crossed = 0, point_number = 0;
  f32 tested = 0;
};

TEST_F(Em55JointPointSoundTest, OffsetTurnedByTheJointAndAdded) {
  // Offset x scales row 0, y row 1 and z row 2: in the third case, x = 1 with row 0 = (0, 0, -1)
  // lowers z from 30 to 29. The last case tells rows from columns: heard x is 10 + 2*1 + 3*4 + 4*7
  // = 52, while swapped indices would give 10 + 2*1 + 3*2 + 4*3 = 30.
  const struct {
    Vec offset, r0, r1, r2, heard;
  } cases[] = {
      {{0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {10, 20, 30}},
      {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {11, 22, 33}},
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {10, 20, 29}},
      {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {11, 20, 30}},
      {{0, 1, 0}, {0, 0, -1}, {0, 2, 0}, {1, 0, 0}, {10, 22, 30}},
      {{2, 3, 4}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10 + 2 + 12 + 28, 20 + 4 + 15 + 32, 30 + 6 + 18 + 36}},
  };
  for (const auto& c : cases) {
    point(2, c.offset);
    rows(c.r0, c.r1, c.r2);
    sound(33, 2, 10);
    expect_heard(c.heard);
    EXPECT_EQ(cue, 33u);
    EXPECT_EQ(range, 10u);
  }
}

TEST_F(Em55JointPointSoundTest, PointNumberPicksItsRecord) {
  // Identity rows leave the offset unturned, so record n adds n + 1 to the joint's 10.
  rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  point(0, {1, 1, 1});
  point(1, {2, 2, 2});
  point(2, {3, 3, 3});
  const f32 expect[3] = {11, 12, 13};
  for (u32 n = 0; n < 3; ++n) {
    sound(0xFFFFFFFF, n, 4);  // cue -1 goes to the request as it is
    EXPECT_EQ(heard.x, expect[n]);
    EXPECT_EQ(cue, 0xFFFFFFFFu);
    EXPECT_EQ(range, 4u);
  }
}

TEST_F(Em55JointPointSoundTest, AtFrameTestsLayerZeroThenSounds) {
  rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  point(1, {0, 0, 5});
  // Speed scales the frame when it is exactly 2: at speed 1.5, frame 2 tests as 3 while 40 stays
  // 40. Frame 0xFFFFFFFF is taken as signed and tests as -1.
  const struct {
    f32 speed;
    u32 frame;
    f32 tested;
  } cases[] = {{1.0f, 40, 40.0f}, {1.5f, 40, 40.0f}, {1.5f, 2, 3.0f}, {1.0f, 2, 2.0f}, {0.5f, 0xFFFFFFFF, -1.0f}};
  for (const auto& c : cases) {
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, c.speed);
    // Without a crossing the entry returns the test's 0 and requests no sound; with one, point 1
    // is heard at z 30 + 5 = 35.
    for (u32 hit = 0; hit < 2; ++hit) {
      crossed = hit;
      const u32 sounds = calls(gt::actor_request_sound::address);
      reg(R_A0) = MONSTER;
      reg(R_A1) = c.frame;
      reg(R_A2) = 54;
      reg(R_A3) = 1;
      reg(R_T0) = 10;
      point_number = 1;
      call(em::em55_joint_point_sound_at_frame::address);
      EXPECT_EQ(tested, c.tested) << c.frame;
      EXPECT_EQ(calls(gt::actor_request_sound::address) - sounds, hit);
      EXPECT_EQ(reg(R_V0), hit ? 0x1234u : 0u);
      if (hit) {
        EXPECT_EQ(cue, 54u);
        EXPECT_EQ(range, 10u);
        expect_heard({10, 20, 35});
      }
    }
  }
}

TEST_F(Em55JointPointSoundTest, EmptyEntryChangesNothing) {
  // A marker in v0 shows that the entry writes no return value.
  reg(R_V0) = 0x55;
  reg(R_A0) = MONSTER;
  call(em::psp_func_09D20DA0::address);
  EXPECT_EQ(reg(R_V0), 0x55u);
  EXPECT_EQ(reg(R_A0), MONSTER);
}

}  // namespace
