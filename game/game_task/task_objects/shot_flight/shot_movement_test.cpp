// The shot's movement: the after-hit cases by the kind's case table (stuck on a joint, stuck
// then bursting, the delayed slowdown, the bounce off the hit shape) and the common tail (the
// pulse of mode 4, lift and side-kick, the move with or without gravity, the floor test and the
// landing responses). The shot's own routines run for real; neighbours are fakes.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 SHOT = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 KIND = 5;
constexpr u32 TARGET = 0x08A40000, JOINT = 0x08A49000, SHAPE = 0x08A4A000, CONTEXT = 0x08A4B000;
constexpr u32 PLAYERS = 0x08A4C000, CLASS_2 = 0x08A60000;
constexpr u32 SHOT_ROWS = 0x08A70000;  // the attack rows, all zero
constexpr u32 AREA = 12;
constexpr u32 FOLLOW = 0x09b70d18, FOLLOW_BURST = 0x09b70f8c, SLOWDOWN = 0x09b712bc, BOUNCE = 0x09b71378;
constexpr f32 UNIT = 1.5625e-5f;

u32 rec(u32 field) { return SHOT_KINDS + SHOT_KIND_RECORD_SIZE * KIND + field; }
f32 position(u32 i) { return psp_load_float(SHOT + TASK_OBJECT_POSITION + 4 * i); }
f32 velocity(u32 i) { return psp_load_float(SHOT + TASK_OBJECT_VELOCITY + 4 * i); }
void set3(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
}
// The guest's hash16_linear and the two fractions, for expected values.
u32 hash(u32 seed, u32 c, u32 m, u32 k) { return static_cast<u32>(static_cast<s32>(m * c + seed) >> k) & 0xFFFF; }
f32 unit(u32 v, u32 n) { return static_cast<f32>((v & ((1u << n) - 1)) << (16 - n)) * UNIT; }
f32 signed_unit(u32 v, u32 n) {
  return static_cast<f32>(static_cast<s16>(static_cast<u16>(((v & ((1u << n) - 1)) << (16 - n)) + 0x8000))) * UNIT;
}

}  // namespace

class ShotMovementTest : public TaskObjectsTest {
 protected:
  void SetUp() override {
    TaskObjectsTest::SetUp();
    // The attack rows the state changes load (all zero: delay, duration and counts 0).
    psp_store_u32(SHOT_ROW_RECORD, SHOT_ROWS);
    for (u32 r = 0x09BFEF78; r <= 0x09BFF028; r += 16) {
      psp_store_u32(r, 0);
      psp_store_u32(r + 4, 0);
      psp_store_u32(r + 8, r);
    }
    psp_store_u8(SHOT + TASK_OBJECT_KIND, KIND);
    psp_store_u16(SHOT + TASK_OBJECT_AREA_ID, AREA);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, AREA);
    psp_store_u32(SHOT + TASK_OBJECT_OWNER, 0x08A30000);
    psp_store_u16(rec(4), 0xFFFF);                  // no level table
    psp_store_u8(SHOT + SHOT_TASK_OBJECT_TRAIL_STAGE, 2);       // the stage machine stays still
    psp_store_u16(SHOT + TASK_OBJECT_FRAME_COUNTER, 30);
    set3(SHOT + TASK_OBJECT_POSITION, 1.0f, 2.0f, 3.0f);
    set3(SHOT + TASK_OBJECT_VELOCITY, 0.5f, 0.25f, -1.0f);
    set3(SHOT + TASK_OBJECT_ACCELERATION, 0.0f, -2.0f, 0.0f);
    for (u32 i = 0; i < 9; ++i) psp_store_u32(SHOT_MOVEMENT_CASE_TABLE + 4 * i, FOLLOW);
    fake_fn(gs::collision_probe_a::address, [this] {
      EXPECT_EQ(reg(R_A1), SHOT + 64);
      EXPECT_EQ(reg(R_A2), 0u);
      guest_regs.f[0] = floor;
      log.push_back(gs::collision_probe_a::address);
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), TARGET);
      joint_index = reg(R_A1);
      reg(R_V0) = JOINT;
    });
    // The joint: axes x' = (0, 1, 0), y' = (-1, 0, 0), z' = (0, 0, 1), origin (100, 200, 300).
    set3(JOINT, 0.0f, 1.0f, 0.0f);
    set3(JOINT + 16, -1.0f, 0.0f, 0.0f);
    set3(JOINT + 32, 0.0f, 0.0f, 1.0f);
    set3(JOINT + 48, 100.0f, 200.0f, 300.0f);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    fake_fn(eb::player_table_get::address, [this] { reg(R_V0) = player_present ? 0x08A4D000 : 0; });
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, CONTEXT);
    // The spawns; the class-2 factory runs for real and its object's init stands for it (the
    // heap gives its 224 bytes, nothing for a burst's 320-byte children).
    for (const u32 f : std::initializer_list<u32>{gs::spawn_class0e_at_position::address, gs::spawn_class0c_for_object::address,
                        gs::spawn_class0e_variant_at::address, gt::task_class_2_init_c::address,
                        eb::heap_alloc::address}) {
      fake_fn(f, [this, f] {
        if (f == eb::heap_alloc::address && reg(R_A1) == 224) {
          reg(R_V0) = CLASS_2;
          return;
        }
        log.push_back(f);
        args.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
        sizes.push_back(guest_regs.f[12]);
        reg(R_V0) = 0;
      });
    }
    fake_fn(eb::memset::address, [] {}, {regs(R_V0, R_A0)});
    fake_fn(gt::task_class_2_construct::address, [] { kit::reg(R_V0) = kit::reg(R_A0); });
    fake_fn(eb::serial16_next::address, [] { kit::reg(R_V0) = 1; });
    fake_fn(eb::player_save_list_contains::address, [] { kit::reg(R_V0) = 0; });
    for (u32 k = 0; k < 29; ++k) psp_store_u32(0x09C0FCA8 + 4 * k, 0x09b70728);  // every power case: the element step
  }
  void move() {
    log.clear();
    args.clear();
    sizes.clear();
    reg(R_A0) = SHOT;
    run(gt::shot_movement_update::address);
  }
  void hit(u32 entry) {
    psp_store_u8(SHOT + SHOT_TASK_OBJECT_HIT_COUNT, 1);
    psp_store_u8(rec(34), 4);
    psp_store_u32(SHOT_MOVEMENT_CASE_TABLE + 16, entry);
  }
  u32 state() { return psp_load_u32(SHOT + TASK_OBJECT_STATE + 8); }
  f32 floor = -1000.0f;
  bool player_present = true;
  u32 joint_index = 0;
  std::vector<u32> log;
  std::vector<std::vector<u32>> args;
  std::vector<f32> sizes;
};

TEST_F(ShotMovementTest, TheCaseTablePicksTheAfterHitCase) {
  // No hit, or a case byte of 9 or more: the tail (the shot moves).
  const struct {
    u32 hits, response;
    bool tail;
  } cases[] = {{0, 4, true}, {1, 9, true}, {1, 200, true}, {1, 8, false}, {1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hits << " " << c.response);
    set3(SHOT + TASK_OBJECT_POSITION, 1.0f, 2.0f, 3.0f);
    set3(SHOT + TASK_OBJECT_VELOCITY, 0.5f, 0.25f, -1.0f);
    psp_store_u8(SHOT + SHOT_TASK_OBJECT_HIT_COUNT, c.hits);
    psp_store_u8(rec(34), c.response);
    psp_store_u8(rec(35), 100);  // the stuck case follows its joint
    psp_store_u32(SHOT + TASK_OBJECT_HIT_TARGET, TARGET);
    psp_store_u8(SHOT + TASK_OBJECT_HIT_TARGET_KIND, 2);
    move();
    EXPECT_EQ(position(0), c.tail ? 1.5f : 100.0f + 0.25f);  // row 0 (0, 1, 0) of the joint
  }
}

TEST_F(ShotMovementTest, StuckOnTheTargetsJoint) {
  hit(FOLLOW);
  psp_store_u8(rec(35), 40);
  psp_store_u32(SHOT + TASK_OBJECT_HIT_TARGET, TARGET);
  psp_store_u16(SHOT + TASK_OBJECT_OWNER_JOINT, 0xFFFE);
  set3(SHOT + TASK_OBJECT_VELOCITY, 1.0f, 2.0f, 3.0f);  // the offset in the joint's frame
  const struct {
    u32 target_kind, slot;
    bool player, actor;
    u32 record;  // 0: follows
  } cases[] = {
      {0, 1, true, false, 0},            {0, 1, false, false, 0x09BFEF98}, {1, 3, false, true, 0},
      {1, 3, false, false, 0x09BFEFA8}, {1, 20, false, true, 0x09BFEFA8},  {2, 0, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target_kind << " " << c.slot << " " << c.player << c.actor);
    psp_store_u8(SHOT + TASK_OBJECT_HIT_TARGET_KIND, c.target_kind);
    psp_store_u8(SHOT + TASK_OBJECT_HIT_TARGET_INDEX, c.slot);
    player_present = c.player;
    for (u32 i = 0; i < 21; ++i) psp_store_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * i, c.actor ? 0x08A4E000 : 0);
    psp_store_u32(SHOT + TASK_OBJECT_STATE + 8, 0x1234);
    set3(SHOT + TASK_OBJECT_POSITION, 0.0f, 0.0f, 0.0f);
    move();
    EXPECT_EQ(state(), c.record == 0 ? 0x1234u : c.record);
    if (c.record == 0) {
      EXPECT_EQ(joint_index, 0xFFFFFFFEu);  // the joint index read signed
      EXPECT_EQ(position(0), 100.0f + 2.0f);  // each row of the joint dotted with the offset
      EXPECT_EQ(position(1), 200.0f - 1.0f);
      EXPECT_EQ(position(2), 300.0f + 3.0f);
    } else {
      EXPECT_EQ(position(0), 0.0f);
    }
    EXPECT_TRUE(log.empty());  // no tail: no floor test
  }
  psp_store_u32(SHOT + TASK_OBJECT_HIT_TARGET, 0);
  move();
  EXPECT_EQ(state(), 0x09BFEF88u);
  // The frame limit comes first, a limit of 0 at once.
  psp_store_u32(SHOT + TASK_OBJECT_HIT_TARGET, TARGET);
  psp_store_u16(SHOT + TASK_OBJECT_FRAME_COUNTER, 40);
  move();
  EXPECT_EQ(state(), 0x09BFEF78u);
  psp_store_u16(SHOT + TASK_OBJECT_FRAME_COUNTER, 0);
  psp_store_u8(rec(35), 0);
  psp_store_u32(SHOT + TASK_OBJECT_STATE + 8, 0x1234);
  move();
  EXPECT_EQ(state(), 0x09BFEF78u);
  psp_store_u16(SHOT + TASK_OBJECT_FRAME_COUNTER, 0xFFFF);  // -1: below the limit
  psp_store_u32(SHOT + TASK_OBJECT_STATE + 8, 0x1234);
  move();
  EXPECT_EQ(state(), 0x1234u);
}

TEST_F(ShotMovementTest, StuckThenBursting) {
  hit(FOLLOW_BURST);
  psp_store_u8(rec(35), 10);
  psp_store_u32(SHOT + TASK_OBJECT_HIT_TARGET, 0);
  psp_store_u16(SHOT + TASK_OBJECT_FRAME_COUNTER, 9);
  move();
  EXPECT_EQ(state(), 0x09BFEFC8u);
  psp_store_u32(SHOT + TASK_OBJECT_HIT_TARGET, TARGET);
  psp_store_u8(SHOT + TASK_OBJECT_HIT_TARGET_KIND, 0);
  player_present = false;
  move();
  EXPECT_EQ(state(), 0x09BFEFD8u);
  psp_store_u8(SHOT + TASK_OBJECT_HIT_TARGET_KIND, 1);
  move();
  EXPECT_EQ(state(), 0x09BFEFE8u);
  // At the limit: the burst effect in the current area, the task object by the response byte.
  psp_store_u16(SHOT + TASK_OBJECT_FRAME_COUNTER, 10);
  const struct {
    u32 response, area, type;
  } cases[] = {{3, AREA, 8}, {4, AREA, 14}, {5, AREA + 1, 15}, {6, AREA, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.response);
    psp_store_u8(rec(34), c.response);
    psp_store_u32(SHOT_MOVEMENT_CASE_TABLE + 4 * c.response, FOLLOW_BURST);
    psp_store_u16(SHOT + TASK_OBJECT_AREA_ID, c.area);
    move();
    EXPECT_EQ(state(), 0x09BFEFB8u);
    std::vector<u32> want;
    if (c.area == AREA) want.push_back(gs::spawn_class0e_at_position::address);
    if (c.type != 0) want.push_back(gt::task_class_2_init_c::address);
    EXPECT_EQ(log, want);
    if (c.area == AREA) {
      EXPECT_EQ(args[0][0], SHOT + 64);
      EXPECT_EQ(args[0][1], 0u);
      EXPECT_EQ(sizes[0], 1.0f);
    }
    if (c.type != 0) {
      EXPECT_EQ(args.back(), (std::vector<u32>{CLASS_2, 0x08A30000, SHOT + 64, c.type, c.area}));
    }
  }
}

TEST_F(ShotMovementTest, DelayedSlowdown) {
  hit(SLOWDOWN);
  psp_store_u32(0x09BFE370, 0xAB);
  const struct {
    u32 kind, countdown, level;
    bool reloads;
    f32 factor;
  } cases[] = {{KIND, 0, 0, false, 1.0f}, {KIND, 2, 0, false, 1.0f}, {KIND, 1, 255, false, 1.0f},
               {KIND, 1, 0, true, 0.7f},  {19, 1, 0, true, 0.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.countdown << " " << c.level);
    psp_store_u8(SHOT + TASK_OBJECT_KIND, c.kind);
    psp_store_u8(SHOT_KINDS + SHOT_KIND_RECORD_SIZE * c.kind + 34, 4);
    psp_store_u16(SHOT_KINDS + SHOT_KIND_RECORD_SIZE * c.kind + 4, 0xFFFF);
    psp_store_u8(SHOT + SHOT_TASK_OBJECT_COUNTDOWN, c.countdown);
    psp_store_u8(SHOT + SHOT_TASK_OBJECT_LEVEL, c.level);
    psp_store_u32(SHOT + 52, 0);
    psp_store_u32(SHOT + 56, 9);
    set3(SHOT + TASK_OBJECT_VELOCITY, 10.0f, 0.0f, -20.0f);
    psp_store_u16(SHOT + TASK_OBJECT_FRAME_COUNTER, 30);
    psp_store_u16(SHOT_KINDS + SHOT_KIND_RECORD_SIZE * c.kind + 32, 100);  // no gravity: a plain move
    move();
    EXPECT_EQ(psp_load_u8(SHOT + SHOT_TASK_OBJECT_COUNTDOWN), c.countdown == 0 ? 0u : c.countdown - 1);
    EXPECT_EQ(psp_load_u32(SHOT + 52), c.reloads ? 0xABu : 0u);
    EXPECT_EQ(psp_load_u32(SHOT + 56), c.reloads ? 0u : 9u);
    EXPECT_EQ(velocity(0), 10.0f * c.factor);
    EXPECT_EQ(velocity(2), -20.0f * c.factor);
    EXPECT_EQ(log.size(), 1u);  // then the tail: its floor test
  }
}

TEST_F(ShotMovementTest, BounceOffTheHitShape) {
  hit(BOUNCE);
  psp_store_u32(SHOT + TASK_OBJECT_HIT_TARGET, 0);
  psp_store_u8(SHOT + TASK_OBJECT_ROW_PHASE, 2);
  move();
  EXPECT_EQ(state(), 0x09BFEFF8u);
  EXPECT_EQ(psp_load_u8(SHOT + TASK_OBJECT_ROW_PHASE), 0u);  // no target: the row's timer off
  psp_store_u32(SHOT + TASK_OBJECT_HIT_TARGET, TARGET);
  psp_store_u32(SHOT + TASK_OBJECT_HIT_JOINT, 0);
  psp_store_u8(SHOT + TASK_OBJECT_ROW_PHASE, 2);
  move();
  EXPECT_EQ(state(), 0x09BFF008u);
  EXPECT_EQ(psp_load_u8(SHOT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_TRUE(log.empty());
  // The contact: the pair's midpoint (0, 0, 5) in the joint's frame, (100, 200, 305) in the world;
  // the shot 10 above it, flying straight down at 4: it leaves upward at 0.8.
  psp_store_u32(SHOT + TASK_OBJECT_HIT_JOINT, SHAPE);
  psp_store_u16(SHAPE, 7);
  psp_store_u16(SHAPE + 2, 1);
  set3(SHAPE + 16, 0.0f, 0.0f, 4.0f);
  set3(SHAPE + 28, 0.0f, 0.0f, 6.0f);
  set3(SHOT + TASK_OBJECT_POSITION, 100.0f, 210.0f, 305.0f);
  set3(SHOT + TASK_OBJECT_VELOCITY, 0.0f, -4.0f, 0.0f);
  psp_store_u16(SHOT + TASK_OBJECT_SEED, 0x1234);
  psp_store_u16(SHOT + TASK_OBJECT_OWNER_JOINT, 3);
  psp_store_u8(rec(32), 100);  // no gravity in the tail's move
  move();
  EXPECT_EQ(joint_index, 7u);
  EXPECT_NEAR(velocity(1), 0.8f, 1e-6f);
  EXPECT_EQ(velocity(0), 0.0f);
  EXPECT_EQ(psp_load_u8(SHOT + SHOT_TASK_OBJECT_BOUNCE), 1u);
  // Straight up: pitch a quarter turn; yaw atan2(0, 0) = 0; each with its jitter - 128.
  const u32 j1 = hash(0x1234, 3, 333, 2) & 0xFF, j2 = hash(0x1234, 3, 2117, 5) & 0xFF;
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_ANGLE_X), 0x4000u + j1 - 128);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_ANGLE_Y), j2 - 128);
  // Bounced already: only the countdown, which reloads at 1 (unless the levels are over).
  set3(SHOT + TASK_OBJECT_VELOCITY, 0.0f, -4.0f, 0.0f);
  psp_store_u32(0x09BFE370, 0xAB);
  psp_store_u8(SHOT + SHOT_TASK_OBJECT_COUNTDOWN, 1);
  move();
  EXPECT_EQ(velocity(1), -4.0f);
  EXPECT_EQ(psp_load_u32(SHOT + 52), 0xABu);
  EXPECT_EQ(psp_load_u8(SHOT + SHOT_TASK_OBJECT_BOUNCE), 1u);
  // A bounce state past 1 goes straight to the tail; at the contact point the velocity stays.
  psp_store_u8(SHOT + SHOT_TASK_OBJECT_BOUNCE, 2);
  psp_store_u8(SHOT + SHOT_TASK_OBJECT_COUNTDOWN, 1);
  psp_store_u32(SHOT + 52, 0);
  move();
  EXPECT_EQ(psp_load_u8(SHOT + SHOT_TASK_OBJECT_COUNTDOWN), 1u);
  psp_store_u8(SHOT + SHOT_TASK_OBJECT_BOUNCE, 0);
  // Along z: (0, 0, -4) against the normal (0, 0, 1) leaves at 0.8 (the reload above cleared
  // the target and its shape).
  psp_store_u32(SHOT + TASK_OBJECT_HIT_TARGET, TARGET);
  psp_store_u32(SHOT + TASK_OBJECT_HIT_JOINT, SHAPE);
  psp_store_u8(SHOT + SHOT_TASK_OBJECT_BOUNCE, 0);
  set3(SHOT + TASK_OBJECT_POSITION, 100.0f, 200.0f, 315.0f);
  set3(SHOT + TASK_OBJECT_VELOCITY, 0.0f, 0.0f, -4.0f);
  move();
  EXPECT_NEAR(velocity(2), 0.8f, 1e-6f);
  EXPECT_EQ(velocity(1), 0.0f);
  psp_store_u8(SHOT + SHOT_TASK_OBJECT_BOUNCE, 0);
  psp_store_u32(SHOT + TASK_OBJECT_HIT_TARGET, TARGET);  // the countdown's reload cleared them again
  psp_store_u32(SHOT + TASK_OBJECT_HIT_JOINT, SHAPE);
  psp_store_u32(SHOT + TASK_OBJECT_STATE + 8, 0x1234);
  psp_store_u16(SHAPE + 2, 0);  // the first point alone
  set3(SHOT + TASK_OBJECT_POSITION, 100.0f, 200.0f, 304.0f);
  set3(SHOT + TASK_OBJECT_VELOCITY, 1.0f, -4.0f, 2.0f);
  move();
  EXPECT_EQ(velocity(0), 1.0f);
  EXPECT_EQ(velocity(1), -4.0f);
  EXPECT_EQ(velocity(2), 2.0f);
  EXPECT_EQ(psp_load_u8(SHOT + SHOT_TASK_OBJECT_BOUNCE), 1u);  // bounced, not a lost target
  EXPECT_EQ(state(), 0x1234u);
}

TEST_F(ShotMovementTest, GravityAndTheFloor) {
  const struct {
    u32 mode;
    u16 counter, free_frames;
    f32 floor;
    bool lands;
  } cases[] = {
      {0, 30, 31, -1000.0f, false},  // a plain move
      {0, 30, 30, -1000.0f, false},  // gravity
      {0, 30, 0xFFFF, -1000.0f, false},
      {0, 30, 31, 2.25f, true},      // at the floor
      {0, 30, 31, 2.24f, false},
      {2, 9, 31, 1000.0f, false},    // a scatter shot cannot land before frame 10
      {2, 10, 31, 2.25f, true},
      {4, 30, 31, 102.25f, true},    // a pulse shot lands 100 below the floor; it stops at 23 first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.counter << " " << c.free_frames << " " << c.floor);
    psp_store_u8(rec(0), c.mode);
    psp_store_u16(rec(32), c.free_frames);
    psp_store_u16(SHOT + TASK_OBJECT_FRAME_COUNTER, c.counter);
    set3(SHOT + TASK_OBJECT_POSITION, 1.0f, 2.0f, 3.0f);
    set3(SHOT + TASK_OBJECT_VELOCITY, 0.5f, 0.25f, -1.0f);
    psp_store_u32(SHOT + TASK_OBJECT_STATE + 8, 0x1234);
    psp_store_u8(SHOT + SHOT_TASK_OBJECT_LEVEL, c.mode == 4 ? 255 : 0);
    psp_store_u8(SHOT + 29, 7);
    floor = c.floor;
    move();
    if (c.mode == 4) {
      EXPECT_EQ(state(), 0x09BFF018u);  // stopped without moving
      EXPECT_EQ(position(1), 2.0f);
      EXPECT_EQ(psp_load_u8(SHOT + 29), 0u);
      continue;
    }
    const bool gravity = static_cast<s16>(c.counter) >= static_cast<s16>(c.free_frames);
    EXPECT_EQ(velocity(1), gravity ? 0.25f - 2.0f : 0.25f);
    EXPECT_EQ(position(1), 2.0f + velocity(1));
    EXPECT_EQ(psp_load_float(SHOT + TASK_OBJECT_SECOND_POSITION + 4), 2.0f);
    EXPECT_EQ(state(), c.lands ? 0x09BFF028u : 0x1234u);
    EXPECT_EQ(psp_load_u8(SHOT + 29), c.lands ? 0u : 99u);
  }
}

TEST_F(ShotMovementTest, PulseShotsCountTheirPulses) {
  psp_store_u8(rec(0), 4);
  psp_store_u8(rec(35), 2);
  for (u32 k = 0; k < 4; ++k) psp_store_u32(0x09BFE370 + 4 * k, 0xA0 + k);
  psp_store_u8(SHOT + SHOT_TASK_OBJECT_COUNTDOWN, 0);
  std::vector<u32> counts, words;
  for (u32 c = 0; c < 24; ++c) {
    psp_store_u16(SHOT + TASK_OBJECT_FRAME_COUNTER, c);
    psp_store_u32(SHOT + 52, 0);
    move();
    counts.push_back(psp_load_u8(SHOT + SHOT_TASK_OBJECT_COUNTDOWN));
    if (psp_load_u32(SHOT + 52) != 0) words.push_back(psp_load_u32(SHOT + 52));
  }
  EXPECT_EQ(counts, (std::vector<u32>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5}));
  EXPECT_EQ(words, (std::vector<u32>{0xA1, 0xA2}));  // reloads up to the kind's limit
  EXPECT_EQ(state(), 0x09BFF018u);  // at 23
}

TEST_F(ShotMovementTest, LandingResponses) {
  floor = 1000.0f;
  const struct {
    u32 response, area, level;
    std::vector<u32> spawns;
  } cases[] = {
      {10, AREA, 0, {gs::spawn_class0c_for_object::address}},
      {2, AREA, 0, {gt::task_class_2_init_c::address, gs::spawn_class0e_variant_at::address}},
      {2, AREA + 1, 0, {gt::task_class_2_init_c::address}},
      {7, AREA + 1, 0, {eb::heap_alloc::address, eb::heap_alloc::address}},  // the burst's two children
      {7, AREA + 1, 255, {}},
      {6, AREA, 0, {}},
  };
  psp_store_u8(rec(35), 3);
  psp_store_u16(0x09BFED48 + 4 * 3 + 2, 2);  // burst descriptor 3: two children
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.response << " " << c.area << " " << c.level);
    psp_store_u8(rec(34), c.response);
    psp_store_u16(SHOT + TASK_OBJECT_AREA_ID, c.area);
    psp_store_u8(SHOT + SHOT_TASK_OBJECT_LEVEL, c.level);
    move();
    std::vector<u32> spawns;
    for (const u32 f : log) {
      if (f != gs::collision_probe_a::address) spawns.push_back(f);
    }
    EXPECT_EQ(spawns, c.spawns);
    if (c.response == 10) {
      EXPECT_EQ(args[0], (std::vector<u32>{SHOT, 1, 1, args[0][3], args[0][4]}));
    }
    if (c.response == 2) {
      EXPECT_EQ(args[0], (std::vector<u32>{CLASS_2, 0x08A30000, SHOT + 64, 7, c.area}));
    }
    if (c.response == 2 && c.area == AREA) {
      EXPECT_EQ(args[1][0], SHOT + 64);
      EXPECT_EQ(args[1][1], 0u);
      EXPECT_EQ(sizes[1], 1.0f);
    }
  }
}

TEST_F(ShotMovementTest, SideKickAmplitude) {
  constexpr u32 AMMO = 0x08A4F000;
  psp_store_u32(SHOT + 288, AMMO);
  psp_store_float(AMMO + 16, 2.0f);
  psp_store_float(0x089CC014, 1.0f);
  psp_store_float(0x08979480, 10.0f);
  psp_store_float(0x08979468, 100.0f);
  psp_store_float(rec(28), 3.0f);
  psp_store_u16(rec(32), 100);
  psp_store_u16(SHOT + TASK_OBJECT_SEED, 0x0100);  // at counter 0 the kick's hash is 128
  psp_store_u16(SHOT + TASK_OBJECT_FRAME_COUNTER, 0);
  const struct {
    u32 modifiers, ammo_byte, weapon_class;
    f32 amplitude;
  } cases[] = {{0, 0, 0, 2.0f},          {0x10, 0, 0, 6.0f},     {0, 0x10, 0, 3.0f},   {0, 0x20, 0, 12.0f},
               {0, 0x20, 1, 102.0f},     {0x20, 0, 0, 2.0f * 0.3f},
               {0x30, 0x30, 1, (2.0f * 3.0f + 1.0f + 100.0f) * 0.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.modifiers << " " << c.ammo_byte << " " << c.weapon_class);
    psp_store_u16(SHOT + 294, c.modifiers);
    psp_store_u8(SHOT + 292, c.ammo_byte);
    psp_store_u8(SHOT + 297, c.weapon_class);
    set3(SHOT + TASK_OBJECT_VELOCITY, 0.0f, 0.0f, 0.0f);
    move();
    EXPECT_EQ(velocity(0), c.amplitude * 3.0f * signed_unit(hash(0x0100, 0, 12577, 4), 6));
  }
}

TEST_F(ShotMovementTest, LiftAndSideKick) {
  // Pitch and yaw 0: the turned vector is (side, lift, 0) itself.
  constexpr u32 AMMO = 0x08A4F000;
  psp_store_u32(SHOT + 288, AMMO);
  psp_store_float(AMMO + 16, 2.0f);
  psp_store_float(rec(24), 0.5f);
  psp_store_float(rec(28), 3.0f);
  psp_store_u16(rec(32), 100);  // no gravity
  const struct {
    u32 seed, counter;
  } cases[] = {{0x0100, 0}, {0x3FFF, 1}, {0x1234, 19}, {0x1234, 20}, {0xFFFF, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seed << " " << c.counter);
    psp_store_u16(SHOT + TASK_OBJECT_SEED, c.seed);
    psp_store_u16(SHOT + TASK_OBJECT_FRAME_COUNTER, c.counter);
    set3(SHOT + TASK_OBJECT_VELOCITY, 3.0f, 0.25f, 4.0f);
    move();
    const f32 lift = 0.5f * 5.0f * unit(hash(c.seed, c.counter, 5247, 2), 14);
    f32 side = 0.0f;
    if (c.counter < 20 && hash(c.seed, c.counter, 12357, 1) < 8192) {
      side = 2.0f * 3.0f * signed_unit(hash(c.seed, c.counter, 12577, 4), 6);
    }
    EXPECT_EQ(velocity(0), 3.0f + side);
    EXPECT_EQ(velocity(1), 0.25f + lift);
    EXPECT_EQ(velocity(2), 4.0f);
  }
}
