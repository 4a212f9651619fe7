#include <cmath>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 PRESTEP = 2008, VSWITCH = 2009, FSWITCH = 2010, SET = 2011, FRAME = 2012;
constexpr u32 STEP = 148, GATE = 190, VY = 580, VZ = 584, MODE = 640, YAW = 500;
constexpr u32 PITCH = 1968, MYAW = 1972, ROLL = 1976;
constexpr u32 CURVE = 0x08D00000;  // keys (2, 10) (10, 30) (20, 50), then the end

class Fam2PathTest : public ActorStepTest {
 protected:
  int moves = 0;

  void SetUp() override {
    ActorStepTest::SetUp();
    const f32 keys[] = {2.0f, 10.0f, 10.0f, 30.0f, 20.0f, 50.0f, 0.0f, 99.0f};
    for (u32 i = 0; i < 8; ++i) psp_store_float(CURVE + 4 * i, keys[i]);
    psp_store_float(ACTOR + STEP, 1.0f);
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + PITCH);
      EXPECT_EQ(psp_load_u32(ACTOR + PITCH), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + MYAW), psp_load_u32(ACTOR + YAW));
      EXPECT_EQ(psp_load_u32(ACTOR + ROLL), 0u);
      ++moves;
    });
  }
  void curves(u32 set, u32 height, u32 forward) {
    psp_store_u8(ACTOR + SET, set);
    psp_store_u32(PATH_HEIGHT_CURVES + 4 * set, height);
    psp_store_u32(PATH_FORWARD_CURVES + 4 * set, forward);
  }
  void frame(s16 f) { psp_store_u16(ACTOR + FRAME, static_cast<u16>(f)); }
};

TEST_F(Fam2PathTest, StartPicksTheSwitchesAndTheFrameBySet) {
  struct Case {
    u32 set;
    u32 vertical, forward, frame;
  } cases[] = {{0, 1, 1, 0}, {1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 0, 38}, {4, 0, 0, 0x7777}, {0x105, 0, 0, 0x7777}};
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + PRESTEP, 1);
    psp_store_u8(ACTOR + VSWITCH, 9);
    psp_store_u8(ACTOR + FSWITCH, 9);
    psp_store_u16(ACTOR + FRAME, 0x7777);
    for (u32 o = 576; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0x3F800000);
    int cleared = 0;
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [&] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // a tail call: it returns to our caller
      for (u32 o = 576; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
      ++cleared;
    });
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.set;
    run(gt::fam2_motion_path_start::address);
    EXPECT_EQ(cleared, 1) << c.set;
    EXPECT_EQ(psp_load_u8(ACTOR + PRESTEP), 0u) << c.set;
    EXPECT_EQ(psp_load_u8(ACTOR + SET), c.set & 0xFF) << c.set;
    EXPECT_EQ(psp_load_u8(ACTOR + VSWITCH), c.vertical) << c.set;
    EXPECT_EQ(psp_load_u8(ACTOR + FSWITCH), c.forward) << c.set;
    EXPECT_EQ(psp_load_u16(ACTOR + FRAME), c.frame) << c.set;
  }
}

// The segment the frame falls in sets the speed: the key difference over the game frames layer 0
// needs between the two key frames.
TEST_F(Fam2PathTest, SpeedOfTheSegmentTheFrameFallsIn) {
  struct Case {
    s16 frame;
    f32 step;
    u8 gate;
    u32 result;
    f32 speed;  // 7.0: unchanged
  } cases[] = {
      {5, 1.0f, 0, 0, 2.5f},    // key 1: 20 over 8 frames
      {10, 1.0f, 0, 0, 2.5f},   // on key 1's frame: still its segment
      {11, 1.0f, 0, 0, 2.0f},   // key 2: 20 over 10
      {20, 1.0f, 0, 0, 2.0f},
      {5, 0.5f, 0, 0, 1.25f},   // half the step: twice the game frames
      {-3, 1.0f, 0, 0, 2.5f},   // the frame is signed
      {0, 1.0f, 0, 0, 7.0f},    // frames 0 and 1 change nothing
      {1, 1.0f, 0, 0, 7.0f},
      {5, 1.0f, 1, 0, 7.0f},    // the gate reads frame 0
  };
  for (const Case& c : cases) {
    for (u32 forward = 0; forward < 2; ++forward) {
      const u32 speed = forward ? VZ : VY;
      curves(2, forward ? 0 : CURVE, forward ? CURVE : 0);
      frame(c.frame);
      psp_store_float(ACTOR + STEP, c.step);
      psp_store_u8(ACTOR + GATE, c.gate);
      psp_store_float(ACTOR + VY, 7.0f);
      psp_store_float(ACTOR + VZ, 7.0f);
      reg(R_A0) = ACTOR;
      reg(R_V0) = 0x55;
      run(forward ? u32{gt::fam2_path_forward_speed::address} : u32{gt::fam2_path_vertical_speed::address});
      EXPECT_EQ(reg(R_V0), c.result) << c.frame << " forward " << forward;
      EXPECT_EQ(psp_load_float(ACTOR + speed), c.speed) << c.frame << " forward " << forward;
      EXPECT_EQ(psp_load_float(ACTOR + (forward ? VY : VZ)), 7.0f) << c.frame << " forward " << forward;
    }
  }
}

TEST_F(Fam2PathTest, SpentCurvesReportAndTheHeightFallsToFifty) {
  struct Case {
    u32 forward;
    f32 before, after;
    u32 result;
  } cases[] = {{0, 0.0f, -1.0f, 2}, {0, -49.5f, -50.5f, 2}, {0, -50.0f, -50.0f, 2}, {0, -80.0f, -80.0f, 2},
               {1, 3.0f, 3.0f, 4}, {1, -80.0f, -80.0f, 4}};
  for (const Case& c : cases) {
    const u32 speed = c.forward ? VZ : VY;
    curves(1, c.forward ? 0 : CURVE, c.forward ? CURVE : 0);
    frame(21);
    psp_store_float(ACTOR + speed, c.before);
    reg(R_A0) = ACTOR;
    run(c.forward ? u32{gt::fam2_path_forward_speed::address} : u32{gt::fam2_path_vertical_speed::address});
    EXPECT_EQ(reg(R_V0), c.result) << c.before;
    EXPECT_EQ(psp_load_float(ACTOR + speed), c.after) << c.before;
  }
}

// The walk leaves the registers it runs on: the curve, the closing key's index and offset, 0.0 and
// the frame.
TEST_F(Fam2PathTest, SegmentWalkLeavesItsRegisters) {
  struct Case {
    s16 frame;
    u32 index;
  } cases[] = {{5, 1}, {11, 2}, {20, 2}, {21, 3}};
  for (const Case& c : cases) {
    curves(0, CURVE, 0);
    frame(c.frame);
    guest_regs.f[4] = 7.0f;
    reg(R_A0) = ACTOR;
    run(gt::fam2_path_vertical_speed::address);
    EXPECT_EQ(reg(R_A1), CURVE) << c.frame;
    EXPECT_EQ(reg(R_A2), c.index) << c.frame;
    EXPECT_EQ(reg(R_V1), 8 * c.index) << c.frame;
    EXPECT_EQ(guest_regs.f[4], 0.0f) << c.frame;
    EXPECT_EQ(guest_regs.f[5], static_cast<f32>(c.frame)) << c.frame;
  }
}

TEST_F(Fam2PathTest, SetWithoutACurveNeverEnds) {
  curves(0, 0, 0);
  frame(500);
  psp_store_float(ACTOR + VY, 7.0f);
  psp_store_float(ACTOR + VZ, 7.0f);
  reg(R_A0) = ACTOR;
  run(gt::fam2_path_vertical_speed::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = ACTOR;
  run(gt::fam2_path_forward_speed::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + VY), 7.0f);
  EXPECT_EQ(psp_load_float(ACTOR + VZ), 7.0f);
}

TEST_F(Fam2PathTest, StepOrsTheCurvesAdvancesTheFrameAndMovesInModes2And4) {
  struct Case {
    u8 vertical, forward, prestep;
    u32 height_curve;  // the forward curve is CURVE throughout
    s16 frame;
    f32 step;
    u8 mode;
    u32 result;
    u16 next_frame;
    int moves;
  } cases[] = {
      {1, 1, 0, CURVE, 25, 1.0f, 2, 6, 26, 1},
      {1, 0, 0, CURVE, 25, 1.0f, 4, 2, 26, 1},
      {0, 1, 1, CURVE, 25, 1.0f, 0, 4, 26, 0},
      {0, 0, 0, CURVE, 25, 2.7f, 3, 0, 27, 0},
      {1, 1, 0, 0, 25, 0.5f, 1, 4, 25, 0},
      {1, 1, 0, CURVE, 5, 1.0f, 2, 0, 6, 1},
      {1, 1, 0, CURVE, -1, 1.0f, 2, 0, 0, 1},
  };
  for (const Case& c : cases) {
    curves(0, c.height_curve, CURVE);
    psp_store_u8(ACTOR + VSWITCH, c.vertical);
    psp_store_u8(ACTOR + FSWITCH, c.forward);
    psp_store_u8(ACTOR + PRESTEP, c.prestep);
    frame(c.frame);
    psp_store_float(ACTOR + STEP, c.step);
    psp_store_u8(ACTOR + MODE, c.mode);
    psp_store_u32(ACTOR + YAW, 0x1234);
    psp_store_u32(ACTOR + PITCH, 5);
    psp_store_u32(ACTOR + ROLL, 5);
    psp_store_float(ACTOR + VY, 0.0f);
    moves = 0;
    reg(R_A0) = ACTOR;
    run(gt::fam2_motion_path_step::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.frame << " mode " << int(c.mode);
    EXPECT_EQ(psp_load_u16(ACTOR + FRAME), c.next_frame) << c.frame;
    EXPECT_EQ(moves, c.moves) << c.frame << " mode " << int(c.mode);
    // The curves are read at the frame before the advance.
    if (c.vertical && c.height_curve && c.frame == 5) {
      EXPECT_EQ(psp_load_float(ACTOR + VY), 2.5f);
    }
    if (!c.vertical) {
      EXPECT_EQ(psp_load_float(ACTOR + VY), 0.0f);
    }
  }
}

// A path over several frames: frames 0 and 1 change nothing, then the speeds follow the keys
// until both curves run out.
TEST_F(Fam2PathTest, PathRunsUntilBothCurvesEnd) {
  curves(0, CURVE, CURVE);
  fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
    for (u32 o = 576; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
  });
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0;
  run(gt::fam2_motion_path_start::address);
  psp_store_u8(ACTOR + MODE, 4);
  std::vector<f32> vz;
  u32 result = 0;
  int frames = 0;
  while (result == 0 && frames < 100) {
    reg(R_A0) = ACTOR;
    run(gt::fam2_motion_path_step::address);
    result = reg(R_V0);
    vz.push_back(psp_load_float(ACTOR + VZ));
    ++frames;
  }
  EXPECT_EQ(result, 6u);
  EXPECT_EQ(frames, 22);  // frame 21 is past the last key
  EXPECT_EQ(vz[0], 0.0f);
  EXPECT_EQ(vz[1], 0.0f);
  EXPECT_EQ(vz[2], 2.5f);
  EXPECT_EQ(vz[20], 2.0f);
  EXPECT_EQ(vz[21], 2.0f);
  EXPECT_EQ(psp_load_float(ACTOR + VY), 1.0f);  // 2.0 of the last segment, lowered once
  EXPECT_EQ(moves, 22);
}

// --- The route index step.

constexpr u32 INDEX = 1294, AREA = 666, KIND = 488, SEED = 802;
constexpr u32 KIND_RECORD = 0x08D10000, ROUTES = 0x08D20000, RECORD = 0x08D30000;

class Fam2RouteIndexTest : public ActorStepTest {
 protected:
  int lookups = 0;
  bool has_record = true;

  void SetUp() override {
    ActorStepTest::SetUp();
    fake_fn(gt::area_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ROUTES);
      EXPECT_EQ(reg(R_A2), static_cast<u32>(static_cast<s16>(psp_load_u16(ACTOR + AREA))));
      ++lookups;
      reg(R_V0) = has_record ? RECORD : 0;
    });
  }
  void actor(u32 area, u32 kind, u32 seed, u32 index, s16 count) {
    psp_store_u16(ACTOR + AREA, area);
    psp_store_u8(ACTOR + KIND, kind);
    psp_store_u16(ACTOR + SEED, seed);
    psp_store_u16(ACTOR + INDEX, index);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_TABLE_SET, KIND_RECORD);
    psp_store_u32(KIND_RECORD + 8, ROUTES);
    psp_store_u16(RECORD + 0, area);
    psp_store_u16(RECORD + 2, static_cast<u16>(count));
  }
  u32 step_index(u32 direction) {
    lookups = 0;
    reg(R_A0) = ACTOR;
    reg(R_A1) = direction;
    run(gt::fam2_route_index_step::address);
    return psp_load_u16(ACTOR + INDEX);
  }
};

TEST_F(Fam2RouteIndexTest, StepsByAreaKindAndChance) {
  struct Case {
    u32 area, kind, seed, index, direction;
    s16 count;
    u32 expected;
    int lookups;
  } cases[] = {
      {100, 5, 0, 2, 0, 5, 3, 1},        // plain forward
      {100, 5, 0, 4, 0, 5, 0, 1},        // from count - 1 the wrap gives 0
      {100, 5, 0, 3, 1, 5, 2, 1},        // backward
      {100, 5, 0, 2, 0x100, 5, 3, 1},    // only the low byte of the direction counts
      {100, 5, 0, 0, 1, 4, 3, 1},        // backward from 0 wraps 65535 by the count
      {100, 5, 0, 0, 1, 3, 0, 1},
      {100, 5, 0, 9, 0, 3, 1, 1},        // 10 wraps by several counts
      {145, 34, 8, 3, 0, 5, 2, 1},       // kind 34: the jump rule, (3 + 2) & 3 then + 1
      {145, 34, 1, 3, 0, 5, 4, 1},       // the chance missed: plain step
      {146, 34, 0, 1, 0, 10, 4, 1},
      {141, 34, 0, 0, 0, 10, 3, 1},
      {146, 5, 0, 1, 0, 10, 2, 1},       // another kind in 146: plain
      {212, 5, 0, 2, 1, 4, 3, 1},        // jump to 0, then back to 65535, wrapped to 3
      {222, 5, 0, 1, 0, 4, 0, 1},        // (1 + 2) & 3 = 3, + 1 = 4: wrap by 4
      {223, 7, 16, 0, 0, 10, 3, 1},
      {142, 34, 0, 1, 0, 10, 2, 1},      // 142 is plain for every kind
      {145, 5, 0, 4, 0, 2, 1, 0},        // rule A: no step, no wrap
      {145, 5, 0, 2, 0, 2, 0, 0},
      {145, 5, 0, 1, 0, 2, 4, 0},
      {145, 5, 0, 0, 0, 2, 2, 0},
      {145, 5, 0, 3, 0, 4, 0, 1},        // 3 is not in rule A: plain step to 4, wrapped
      {145, 5, 3, 4, 0, 10, 5, 1},       // chance missed
      {141, 5, 0, 4, 0, 2, 1, 0},        // rule B
      {141, 5, 0, 3, 0, 2, 0, 0},
      {141, 5, 0, 1, 0, 2, 4, 0},
      {141, 5, 0, 0, 0, 2, 3, 0},
      {141, 5, 0, 2, 0, 10, 3, 1},       // 2 is not in rule B
      {0xFFFF, 34, 0, 1, 0, 10, 2, 1},   // no area: plain, looked up with -1
      {100, 5, 0, 7, 0, 0, 0, 1},        // a count of 0: index 0
      {100, 5, 0, 7, 0, -2, 8, 1},       // a negative count reads as a large one: no wrap
  };
  for (const Case& c : cases) {
    actor(c.area, c.kind, c.seed, c.index, c.count);
    EXPECT_EQ(step_index(c.direction), c.expected)
        << "area " << c.area << " kind " << c.kind << " seed " << c.seed << " index " << c.index;
    EXPECT_EQ(lookups, c.lookups) << "area " << c.area << " index " << c.index;
  }
}

TEST_F(Fam2RouteIndexTest, AreaWithoutARecordGivesIndexZero) {
  has_record = false;
  actor(100, 5, 0, 6, 10);
  EXPECT_EQ(step_index(0), 0u);
  EXPECT_EQ(lookups, 1);
}

// An id that stands for another takes that one's rule; the lookup still gets the actor's own id.
TEST_F(Fam2RouteIndexTest, TranslatedAreaIdPicksTheRule) {
  struct Case {
    u32 present, alias, expected;
  } cases[] = {{1, 145, 1}, {1, 0xFFFF, 5}, {0, 145, 5}, {1, 141, 1}};
  for (const Case& c : cases) {
    psp_store_u16(0x09CE5008 + 2 * 50, c.present);
    psp_store_u16(0x09CE5220 + 2 * 50, c.alias);
    actor(50, 5, 0, 4, 10);
    EXPECT_EQ(step_index(0), c.expected) << c.present << " " << c.alias;
  }
}

}  // namespace
