// The em83 effect bursts, the matrix and angle routines, the sound cue from a joint, the camera
// cue, the hit-point phase and the point-11 object.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include <cmath>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Runs the em83 effect, matrix, sound, camera and hit-point routines on a monster record in guest
// memory whose fields each test sets. The fixture points the game-state and camera globals at
// scratch records and fakes the outside functions these routines call. The shared fakes check the
// arguments that stay the same, write the varying ones to log and copy a spawn point into p. Calls
// between em83 routines run for real, so a burst appears in log as its spawns followed by the
// joint lookup and the sound request. Tests clear log between calls, but p keeps the point of the
// latest spawn.
constexpr u32 STATE = 0x08D80000, CAMERA = 0x08D90000, JOINT = 0x08DA0000, MATRIX = 0x08DB0000;
constexpr u32 KIND = 83;

class Em83EffectsTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The state and the monster share area 7, which opens the area gate of both spawners; a test
    // closes it by changing the state's area.
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 7);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    // The byte is sign-extended on its way into a2, so the sound fake expects 0xFFFFFFFE; a
    // zero-extended load would give 0xFE.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + KIND, 0xFE);  // -2
    // These literal offsets must match the place where em83_sound_at_joint reads the joint's world
    // position, since the sound fake expects 1, 2, 3 back.
    psp_store_float(JOINT + 256, 1.0f);
    psp_store_float(JOINT + 260, 2.0f);
    psp_store_float(JOINT + 264, 3.0f);
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      log.push_back("joint(" + arg(reg(R_A1)) + ")");
      // The same joint is returned for every index, so a wrong index shows only in the log.
      reg(R_V0) = JOINT;
    });
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // A marker value that has to travel from v0 into a3 of the sound request.
      reg(R_V0) = 0x61;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      EXPECT_EQ(reg(R_A3), 0x61u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T2), 3u);
      // The position lies in the calling routine's stack frame, so it has to be read inside the
      // fake, while that frame is still open.
      EXPECT_EQ(psp_load_float(reg(R_T1)), 1.0f);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 4), 2.0f);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 8), 3.0f);
      log.push_back("sound(" + arg(reg(R_A1)) + ")");
    });
    fake_fn(gs::spawn_class11_with_angle::address, [this] {
      EXPECT_EQ(reg(R_A2), KIND);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      point(reg(R_A0));
      log.push_back("angle(" + arg(reg(R_A1)) + "," + arg(reg(R_A3)) + ")");
    });
    fake_fn(gs::spawn_class11_at_position_variant::address, [this] {
      EXPECT_EQ(reg(R_A2), KIND);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      point(reg(R_A0));
      log.push_back("variant(" + arg(reg(R_A1)) + "," + arg(reg(R_A3)) + ")");
    });
  }
  // Copies the four floats out at once, because the spawn point is in the caller's stack frame and
  // does not outlast the call.
  void point(u32 at) {
    for (u32 k = 0; k < 4; ++k) p[k] = psp_load_float(at + 4 * k);
  }
  void set(u32 off, f32 v) { psp_store_float(MONSTER + off, v); }
  // Rows are 16 bytes apart, so element (1, 2) is at MATRIX + 24.
  f32 m(u32 r, u32 c) { return psp_load_float(MATRIX + 16 * r + 4 * c); }
  f32 p[4] = {};
};

TEST_F(Em83EffectsTest, BurstOfTenObjectsAndTheSound) {
  set(GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
  set(GAME_ACTOR_DEPTH, 500.0f);
  set(GAME_ACTOR_POSITION, 100.0f);
  set(GAME_ACTOR_POSITION_Y, -200.0f);
  set(GAME_ACTOR_POSITION_Z, 300.0f);
  // Only the low half counts, as a signed halfword: 0xC000 is 49152 - 65536 = -16384, the angle
  // expected in the log.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1C000);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0;
  call(em::em83_effect_burst_spawn::address);
  EXPECT_EQ(log, (Log{"angle(29,-16384)", "variant(30,0)", "variant(30,1)", "variant(30,2)", "variant(30,3)",
                      "angle(31,-16384)", "variant(32,0)", "variant(32,1)", "variant(32,2)", "variant(32,3)",
                      "joint(6)", "sound(30)"}));
  EXPECT_EQ(p[0], 100.0f);
  // Mode 0 gives 10 + (0 + 500) = 510. The monster's own height of -200 plays no part.
  EXPECT_EQ(p[1], 510.0f);
  EXPECT_EQ(p[2], 300.0f);
  EXPECT_EQ(p[3], 1.0f);
  log.clear();
  reg(R_A0) = MONSTER;
  reg(R_A1) = 1;
  call(em::em83_effect_burst_spawn::address);
  // Any mode other than 0 leaves out the depth offset: 0 + 10 = 10.
  EXPECT_EQ(p[1], 10.0f);
  // Ten spawns, one joint lookup and one sound request.
  EXPECT_EQ(log.size(), 12u);
  log.clear();
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 8);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0;
  call(em::em83_effect_burst_spawn::address);
  EXPECT_EQ(log, Log{});
}

TEST_F(Em83EffectsTest, OffsetPointAlongTheOrientation) {
  struct Case {
    u32 pitch, yaw, roll;
    f32 dx, dy, dz;
  };
  // 0x4000 is a quarter turn. The offset (0, 0, -600) picks out row 2 of the matrix: a quarter yaw
  // makes that row (1, 0, 0), giving -600 in x, and a quarter pitch makes it (0, -1, 0), giving
  // +600 in y. Roll mixes only rows 0 and 1, so the point stays put. In the last case the high
  // halves drop out, leaving pitch 0 and yaw 0x8000, a half turn that flips z to +600.
  const Case cases[] = {{0, 0, 0, 0.0f, 0.0f, -600.0f},      {0, 0x4000, 0, -600.0f, 0.0f, 0.0f},
                        {0x4000, 0, 0, 0.0f, 600.0f, 0.0f}, {0, 0, 0x4000, 0.0f, 0.0f, -600.0f},
                        {0x10000, 0x18000, 0, 0.0f, 0.0f, 600.0f}};
  set(GAME_ACTOR_REFERENCE_HEIGHT, 20.0f);
  set(GAME_ACTOR_DEPTH, 0.0f);
  set(GAME_ACTOR_POSITION, 100.0f);
  set(GAME_ACTOR_POSITION_Y, 0.0f);
  set(GAME_ACTOR_POSITION_Z, 300.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, c.pitch);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    psp_store_u32(MONSTER + GAME_ACTOR_ROLL, c.roll);
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = 1;
    // The frame counter is not set in this test, so it has to start at a multiple of four for
    // anything to spawn.
    call(em::em83_offset_effect_spawn::address);
    EXPECT_EQ(log, (Log{"variant(33,0)", "joint(6)", "sound(27)"}));
    EXPECT_NEAR(p[0], 100.0f + c.dx, 0.01f);
    // The base height is 10 + (20 + 0) = 30.
    EXPECT_NEAR(p[1], 30.0f + c.dy, 0.01f);
    EXPECT_NEAR(p[2], 300.0f + c.dz, 0.01f);
    EXPECT_EQ(p[3], 1.0f);
  }
  // Mode 2: the overlay's offset.
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0);
  // Roll is already 0 from the last case, so the matrix is the identity and the vector is added
  // unturned: 100 + 5, 30 + 6, 300 + 7.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  psp_store_float(EM83_OFFSET_EFFECT_VECTOR, 5.0f);
  psp_store_float(EM83_OFFSET_EFFECT_VECTOR + 4, 6.0f);
  psp_store_float(EM83_OFFSET_EFFECT_VECTOR + 8, 7.0f);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 2;
  call(em::em83_offset_effect_spawn::address);
  EXPECT_NEAR(p[0], 105.0f, 0.001f);
  EXPECT_NEAR(p[1], 36.0f, 0.001f);
  EXPECT_NEAR(p[2], 307.0f, 0.001f);
}

TEST_F(Em83EffectsTest, OffsetGates) {
  set(GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
  struct Case {
    u32 mode, counter, area;
    f32 y;
    bool spawns;
  };
  // In mode 0 the limit is 0 - 100, and only a height strictly below it is refused, so -100 spawns
  // and -100.01 does not. A NaN height compares false and spawns too. The other modes, including
  // 5, ignore the height. Counters 1 to 3 fail the every-fourth-frame test, while the area 9 case
  // uses counter 8 so that the area alone stops it.
  const Case cases[] = {{0, 4, 7, -100.0f, true}, {0, 4, 7, -100.01f, false}, {1, 4, 7, -5000.0f, true},
                        {2, 0, 7, -5000.0f, true}, {0, 1, 7, 0.0f, false},     {0, 2, 7, 0.0f, false},
                        {0, 3, 7, 0.0f, false},    {0, 8, 9, 0.0f, false},     {0, 0, 7, std::nanf(""), true},
                        {5, 0, 7, -5000.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.counter << " " << c.y);
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.area);
    set(GAME_ACTOR_POSITION_Y, c.y);
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.mode;
    call(em::em83_offset_effect_spawn::address);
    // A spawn logs the object, the joint lookup and the sound.
    EXPECT_EQ(log.size(), c.spawns ? 3u : 0u);
  }
}

TEST_F(Em83EffectsTest, AnglesToRadians) {
  const u32 src = 0x08DC0000, dst = 0x08DC0100;
  // The high halves are ignored. 0x4000 gives 16384 x 2 pi / 65536 = pi / 2, and 0xC000 is taken
  // as unsigned, giving 3 pi / 2 rather than -pi / 2.
  psp_store_u32(src, 0x12340000);
  psp_store_u32(src + 4, 0xFFFF4000);
  psp_store_u32(src + 8, 0x0000C000);
  // Starts nonzero so that the clearing of the fourth word can be seen.
  psp_store_u32(dst + 12, 0x55);
  reg(R_A0) = dst;
  reg(R_A1) = src;
  call(em::em83_angles16_to_radians::address);
  EXPECT_EQ(psp_load_float(dst), 0.0f);
  EXPECT_FLOAT_EQ(psp_load_float(dst + 4), static_cast<f32>(M_PI / 2));
  EXPECT_FLOAT_EQ(psp_load_float(dst + 8), static_cast<f32>(3 * M_PI / 2));
  EXPECT_EQ(psp_load_u32(dst + 12), 0u);
}

TEST_F(Em83EffectsTest, MatrixRotations) {
  struct Case {
    u32 routine;
    f32 rows[3][3];
  };
  // Turning the identity by a quarter turn leaves the rotation's own coefficients, with sine 1 and
  // cosine 0, as the expected rows.
  const Case cases[] = {
      {em::em83_matrix_rotate_z::address, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
      {em::em83_matrix_rotate_y::address, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
      {em::em83_matrix_rotate_x::address, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    // The fill makes any element that the identity routine skips stand out.
    for (u32 k = 0; k < 16; ++k) psp_store_float(MATRIX + 4 * k, 77.0f);
    psp_store_float(MATRIX + 64, 66.0f);  // past the matrix
    reg(R_A0) = MATRIX + 8;  // the low bits are ignored
    call(em::em83_matrix_identity::address);
    EXPECT_EQ(psp_load_float(MATRIX + 64), 66.0f);
    for (u32 r = 0; r < 4; ++r)
      for (u32 j = 0; j < 4; ++j) EXPECT_EQ(m(r, j), r == j ? 1.0f : 0.0f);
    psp_store_float(MATRIX + 12, 9.0f);  // the fourth column and row keep their contents
    psp_store_float(MATRIX + 48, 8.0f);
    reg(R_A0) = MATRIX;
    // Source and destination are the same matrix, as in em83_offset_effect_spawn. This works
    // because the source rows are read in full before the first store.
    reg(R_A1) = MATRIX;
    guest_regs.f[12] = static_cast<f32>(M_PI / 2);
    call(c.routine);
    for (u32 r = 0; r < 3; ++r)
      for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(m(r, j), c.rows[r][j], 1e-6) << r << j;
    EXPECT_EQ(m(0, 3), 9.0f);
    EXPECT_EQ(m(3, 0), 8.0f);
    EXPECT_EQ(m(3, 3), 1.0f);
    // A zero angle has sine 0 and cosine 1, so the rows from the quarter turn must come through
    // unchanged.
    guest_regs.f[12] = 0.0f;
    reg(R_A0) = MATRIX;
    reg(R_A1) = MATRIX;
    call(c.routine);
    for (u32 r = 0; r < 3; ++r)
      for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(m(r, j), c.rows[r][j], 1e-6);
  }
  // Source and destination apart: a general matrix.
  const u32 src = 0x08DD0000;
  // All nine values differ, so a swapped row or column changes the result.
  const f32 a[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  for (u32 r = 0; r < 3; ++r)
    for (u32 j = 0; j < 3; ++j) psp_store_float(src + 16 * r + 4 * j, a[r][j]);
  reg(R_A0) = MATRIX;
  reg(R_A1) = src + 4;  // the low bits are ignored
  // At 0.5 neither sine nor cosine is near 0 or 1, so each product in the first two rows
  // contributes, and a wrong sign shows.
  guest_regs.f[12] = 0.5f;
  call(em::em83_matrix_rotate_z::address);
  const f32 s = std::sin(0.5f), c = std::cos(0.5f);
  for (u32 j = 0; j < 3; ++j) {
    EXPECT_NEAR(m(0, j), c * a[0][j] + s * a[1][j], 1e-5);
    EXPECT_NEAR(m(1, j), -s * a[0][j] + c * a[1][j], 1e-5);
    EXPECT_NEAR(m(2, j), a[2][j], 1e-6);
  }
}

TEST_F(Em83EffectsTest, SoundAtJoint) {
  reg(R_A0) = MONSTER;
  reg(R_A1) = 87;
  // The sound in a1 has to be saved before the joint moves from a2 into a1 for the lookup;
  // distinct numbers would expose a mix-up.
  reg(R_A2) = 35;
  call(em::em83_sound_at_joint::address);
  EXPECT_EQ(log, (Log{"joint(35)", "sound(87)"}));
}

TEST_F(Em83EffectsTest, CameraCueAtFrame) {
  f32 tested = 0.0f;
  u32 window = 0;
  fake_fn(eb::animation_frame_window_test::address, [this, &tested, &window] {
    EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(reg(R_A1), 0u);
    // Keeps the frame as the routine passed it on, after any scaling; window then decides whether
    // the cue follows.
    tested = guest_regs.f[12];
    reg(R_V0) = window;
  });
  fake_fn(eb::record_2752_set_from_actor::address, [this] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    EXPECT_EQ(reg(R_A2), MONSTER);
    log.push_back("cue(" + arg(reg(R_A1)) + ")");
  });
  struct Case {
    u32 frame;
    f32 speed, tested;
  };
  // Only frame 2 is scaled, and only when the speed is not 1.0: 2 x 1.5 = 3, while 52 stays 52.
  // 0xFFFFFFFE is read as signed -2, which is not frame 2, so it is passed on unscaled.
  const Case cases[] = {{2, 1.5f, 3.0f}, {52, 1.5f, 52.0f}, {2, 1.0f, 2.0f}, {0xFFFFFFFE, 2.0f, -2.0f}};
  for (const Case& c : cases) {
    set(GAME_ACTOR_MOTION_SPEED, c.speed);
    // Each case runs with the frame test failing and then passing; the cue may appear only in the
    // second run.
    for (u32 w = 0; w < 2; ++w) {
      window = w;
      log.clear();
      reg(R_A0) = MONSTER;
      reg(R_A1) = c.frame;
      reg(R_A2) = 1;
      call(em::em83_camera_cue_at_frame::address);
      EXPECT_EQ(tested, c.tested);
      EXPECT_EQ(log, w ? Log{"cue(1)"} : Log{});
    }
  }
}

TEST_F(Em83EffectsTest, HitPointPhase) {
  u32 checks = 0;
  fake_fn(gt::actor_kind_float_check::address, [&checks] {
    // The count shows whether the factor was looked up at all, which happens only in phases 1 and
    // 3.
    ++checks;
    guest_regs.f[0] = 0.25f;
  });
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  struct Case {
    u32 phase, hp, after, checks;
  };
  // The threshold is 1000 x 0.25 = 250. Phase 1 moves to 2 at 250 but not at 251; phase 3 drops to
  // 0 at 251 but not at 250. Phases 0 and 2 are stored without a lookup. 0x101 counts as phase 1
  // because only the low byte is kept, and hit points of 0xFFFF are read as -1, below the
  // threshold.
  const Case cases[] = {{1, 250, 2, 1}, {1, 251, 1, 1}, {3, 251, 0, 1}, {3, 250, 3, 1},
                        {0, 10, 0, 0},  {2, 10, 2, 0},  {0x101, 100, 2, 1}, {1, 0xFFFF, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.hp);
    checks = 0;
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, c.hp);
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.phase;
    call(em::em83_hp_phase_update::address);
    EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_HP_STAGE), c.after);
    EXPECT_EQ(checks, c.checks);
  }
  fake_fn(gt::actor_kind_float_check::address, [] { guest_regs.f[0] = 0.2499f; });  // 249.9: 249
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 250);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 1;
  call(em::em83_hp_phase_update::address);
  // With the threshold truncated to 249, 250 hit points are still above it and phase 1 stays;
  // rounding to 250 would have moved it to 2.
  EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_HP_STAGE), 1u);
}

TEST_F(Em83EffectsTest, Point11Object) {
  fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 11u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    // A marker result that must still be in v0 when the em83 routine returns.
    reg(R_V0) = 0x12345;
  });
  reg(R_A0) = MONSTER;
  call(em::em83_spawn_point11_object::address);
  EXPECT_EQ(reg(R_V0), 0x12345u);
}

}  // namespace
