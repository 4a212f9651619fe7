// The class-0x0d spawn point and set-up by the owner's kind.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses for the records the routines reach. The flag word read at GAME_STATE + 0x6AF14
// lies at 0x08DAAF14, above the other three blocks, so a new block must keep clear of that word
// too.
constexpr u32 GAME_STATE = 0x08D40000, JOINT = 0x08D60000, POINT = 0x08D70000, TASK_MANAGER = 0x08D80000;

std::vector<f32> xyz(u32 a) { return {psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8)}; }

// Runs the real routines, the ground snap included, on an owner and an object in guest memory,
// with the calls to joints, task objects and the kind set faked. The fakes check their pointer
// arguments and log what they get in frames and tasks, so a test reads results from memory and
// side effects from the logs.
class OwnerKindTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // Both routines find the game state and the task manager through these pointers, so they must
    // be set before a run.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09C18FD0, TASK_MANAGER);
    // Position x and z, size and ground height are all different, so an expected value shows its
    // source: y 50 is the ground height, and x 100 with z 300 is the owner's own position.
    psp_store_float(OWNER + 512, 100.0f);
    psp_store_float(OWNER + 520, 300.0f);
    psp_store_float(OWNER + 544, 1.5f);
    psp_store_float(OWNER + 716, 50.0f);
    psp_store_u32(OWNER + 500, 0x00002000);
    // Joint j sits at (j, 10 j, 0); the frame of every joint is turned: x axis (0, 1, 0), y axis
    // (-1, 0, 0), z axis (0, 0, 1), at (10, 20, 30).
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      const f32 j = static_cast<f32>(static_cast<s32>(reg(R_A2)));
      psp_store_float(reg(R_A1), j);
      psp_store_float(reg(R_A1) + 4, 10.0f * j);
      psp_store_float(reg(R_A1) + 8, 0.0f);
    });
    // Four floats to a row: the position read at byte 48 is m[12] to m[14]. An offset along the
    // frame's x comes out on the world's y, which exposes a mix-up of the axes.
    const f32 m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINT + 4 * k, m[k]);
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      frames.push_back(reg(R_A1));
      reg(R_V0) = JOINT;
    });
    fake_fn(gt::spawn_task_object_03::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK_MANAGER);
      EXPECT_EQ(reg(R_A1), OBJECT);
      tasks.push_back(reg(R_A2));
    });
    fake_fn(gt::spawn_task_object_em07_d::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK_MANAGER);
      EXPECT_EQ(reg(R_A1), OBJECT);
      // The 1000 tells this spawn from the other one in the shared log: argument 80 is logged as
      // 1080.
      tasks.push_back(1000 + reg(R_A2));
    });
    fake_fn(gs::kind_in_set_a::address, [] {
      const u32 k = guest_regs.r[R_A0] & 0xFF;
      guest_regs.r[R_V0] = k == 39 || k == 20 || k == 45 || k == 15 || k == 22 ? 1 : 0;
    });
  }
  // Fills the point with -1 first, so a kind that writes nothing shows up as (-1, -1, -1). Returns
  // the point class left in v0.
  u32 point(u32 kind, u32 owner_kind, u32 p) {
    psp_store_u8(OWNER + 488, owner_kind);
    for (u32 k = 0; k < 3; ++k) psp_store_float(POINT + 4 * k, -1.0f);
    reg(R_A0) = POINT;
    reg(R_A1) = OWNER;
    reg(R_A2) = p;
    reg(R_A3) = kind;
    run(gs::class0d_point_position_by_owner_kind::address);
    return reg(R_V0);
  }
  // The size starts at 7, a value no branch yields here, so 7 afterwards means that the set-up
  // left the size alone.
  void setup(u32 kind, u32 owner_kind, u32 p) {
    psp_store_u8(OWNER + 488, owner_kind);
    psp_store_float(OBJECT + 60, 7.0f);
    psp_store_u16(OBJECT + 58, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = p;
    reg(R_A3) = kind;
    run(gs::class0d_setup_by_owner_kind::address);
  }
  std::vector<u32> frames, tasks;
};

TEST_F(OwnerKindTest, PointsByKindAndOwnerKind) {
  psp_store_u32(OWNER + 500, 0);  // facing +z
  struct Case {
    u32 kind, owner_kind, p;
    std::vector<f32> point;
  };
  // Kind 3 with owner kind 4 takes the middle of joints 17 and 14, x 15.5, but only for p 17. For
  // kind 30 the offset (0, -14, 45) turns into (14, 0, 45), which added to (10, 20, 30) gives (24,
  // 20, 75). Kind 32 ends at z 30 - 474 = -444 with y replaced by the base. Kind 33 has no branch.
  const Case cases[] = {
      {0, 18, 3, {3, 50, -20}},      {0, 25, 3, {3, 50, -10}},     {0, 1, 3, {3, 50, 0}},
      {3, 4, 17, {15.5f, 50, 0}},    {3, 4, 16, {16, 50, 0}},       {3, 1, 2, {2, 50, 0}},
      {6, 70, 3, {100, 50, 300}},    {6, 1, 3, {3, 50, 0}},        {7, 47, 3, {3, 50, 0}},
      {7, 23, 3, {3, 30, 0}},        {7, 24, 3, {3, 50, 0}},        {7, 9, 3, {3, 30, 0}},
      {7, 10, 3, {3, 50, 0}},        {19, 9, 4, {4, 50, 0}},
      {40, 9, 4, {4, 50, 0}},        {20, 12, 3, {3, 50, -10}},     {20, 1, 3, {3, 50, 0}},
      {30, 1, 3, {24, 20, 75}},      {32, 1, 3, {10, 50, -444}},    {33, 1, 3, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.owner_kind * 10 + c.p);
    // Class 0 makes the ground snap return early, so the points below are the ones the kind's
    // branch placed.
    EXPECT_EQ(point(c.kind, c.owner_kind, c.p), 0u);
    const std::vector<f32> p = xyz(POINT);
    for (u32 k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.point[k], 1e-3f) << k;
  }
  // Kind 7 of owner kind 22: 100 along the joint frame's x axis, which is the world's y.
  point(7, 22, 3);
  // Only x and z of the turned offset are added, so the 100 on y is dropped and z stays at the
  // joint's 0.
  EXPECT_NEAR(psp_load_float(POINT + 8), 0.0f, 1e-4f);
  // With the frame's x axis at (0.6, 0, 0.8) the 100 go to the point's x and z.
  psp_store_float(JOINT, 0.6f);
  psp_store_float(JOINT + 4, 0.0f);
  psp_store_float(JOINT + 8, 0.8f);
  point(7, 22, 3);
  EXPECT_NEAR(psp_load_float(POINT), 3.0f + 60.0f, 1e-3f);
  EXPECT_NEAR(psp_load_float(POINT + 8), 80.0f, 1e-3f);
  psp_store_float(JOINT, 0.0f);
  psp_store_float(JOINT + 4, 1.0f);
  psp_store_float(JOINT + 8, 0.0f);
  // Kind 28 by the GameState bit: owner kind 1 with it, 10 without.
  struct Bound {
    u32 flags, owner_kind;
    bool placed;
  };
  const Bound bounds[] = {{1, 1, true}, {1, 10, false}, {0, 10, true}, {0, 1, false}};
  for (const Bound& b : bounds) {
    SCOPED_TRACE(b.flags * 100 + b.owner_kind);
    psp_store_u32(GAME_STATE + 0x6AF14, b.flags);
    point(28, b.owner_kind, 3);
    // A placed point is the frame's position plus 15 along its z axis, 30 + 15 = 45. Its y stays
    // 20, as this kind does not use the owner's base.
    EXPECT_EQ(xyz(POINT), b.placed ? (std::vector<f32>{10, 20, 45}) : (std::vector<f32>{-1, -1, -1}));
  }
}

TEST_F(OwnerKindTest, PointOnTheGroundIsSnapped) {
  // Kind 0's class 4: the point (at the owner's base 50) is 18 above a floor of 32, so it is
  // put 5 above the floor.
  psp_store_u32(OWNER + 500, 0);
  // The class entry of kind 0. It must not be 0, or the snap would return before asking for the
  // floor.
  psp_store_u16(0x09CEB0F8, 4);
  psp_store_u32(0x09D1A060, 0x08DB0000);
  fake_fn(gs::collision_floor_height_at::address, [this] {
    EXPECT_EQ(reg(R_A2), POINT);
    psp_store_float(reg(R_A1), 32.0f);
    reg(R_V0) = 1;
  });
  // This is the limit of the snap: 50 - 18 = 32 is not above the floor of 32, so the point still
  // counts as on the ground and goes to 32 + 5 = 37.
  EXPECT_EQ(point(0, 1, 3), 4u);
  EXPECT_EQ(psp_load_float(POINT + 4), 37.0f);
}

TEST_F(OwnerKindTest, RandomSideStepAndTurn) {
  struct Case {
    u32 random;
    f32 x;
  };
  // Facing +z: the side step stays on x, from -10.24 to 10.22.
  psp_store_u32(OWNER + 500, 0);
  // The step is ((random & 0x3FF) - 512) * 0.02: 0 gives -10.24, 1023 gives 511 * 0.02 = 10.22,
  // and 512 gives no step.
  const Case cases[] = {{0, 3 - 10.24f}, {1023, 3 + 10.22f}, {512, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.random);
    randoms = {c.random};
    point(3, 23, 3);
    EXPECT_NEAR(psp_load_float(POINT), c.x, 1e-3f);
  }
  // An eighth of a turn turns the kind-0 step behind: (0, 0, -20) becomes (-14.14, 0, -14.14).
  psp_store_u32(OWNER + 500, 0x2000);
  point(0, 18, 3);
  EXPECT_NEAR(psp_load_float(POINT), 3.0f - 14.142136f, 1e-3f);
  EXPECT_NEAR(psp_load_float(POINT + 8), -14.142136f, 1e-3f);
}

TEST_F(OwnerKindTest, SizesByKindAndOwnerKind) {
  const f32 s = 1.5f;
  struct Case {
    u32 kind, owner_kind, p;
    f32 size;
  };
  // The rows expecting 7 are branches that set no size: kind 3 with owner kind 5, kind 28, and
  // kind 9, which has no branch. For kind 7 with owner kind 18, p 0 doubles the size and another p
  // halves it. Kind 40 takes the size rule of kind 20.
  const Case cases[] = {
      {0, 31, 0, 2 * s}, {0, 18, 0, 0.5f * s}, {0, 70, 0, 4 * s}, {0, 1, 0, 1.0f},
      {3, 89, 0, s},     {3, 51, 0, s},        {3, 9, 0, 2 * s},     {3, 5, 0, 7.0f},   {3, 2, 0, 1.0f},
      {6, 18, 0, s},     {6, 12, 0, 2 * s},    {6, 42, 0, std::bit_cast<f32>(0x3FA66666u) * s}, {6, 2, 0, 1.0f},
      {7, 18, 0, 2 * s}, {7, 18, 1, 0.5f * s}, {7, 9, 0, 0.5f * s}, {7, 68, 0, s}, {7, 2, 0, 1.0f},
      {7, 37, 3, s},     {7, 42, 0, s},
      {20, 25, 0, 5 * s}, {20, 1, 0, 1.0f},    {19, 62, 0, 1.0f}, {40, 70, 0, 5 * s},
      {28, 1, 0, 7.0f},  {9, 1, 0, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.owner_kind * 10 + c.p);
    // Cleared so that the owner check below proves this very call stored it.
    psp_store_u32(OBJECT + 12, 0);
    setup(c.kind, c.owner_kind, c.p);
    EXPECT_EQ(psp_load_float(OBJECT + 60), c.size);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), c.kind);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  }
  EXPECT_TRUE(tasks.empty());
}

TEST_F(OwnerKindTest, OwnerSizedKindsOfKinds3And7) {
  const f32 s = 1.5f;
  struct Case {
    u32 kind;
    std::vector<u32> owned, others;
  };
  // The other kinds must fall through to size 1. For kind 7 they include 21, 46 and 40, which kind
  // 6 does scale by the owner's size.
  const Case cases[] = {
      {3, {62, 61, 89, 53, 85, 52, 84, 51, 33, 69, 3, 44, 26, 43, 14, 45, 15, 25, 70, 12}, {63, 54, 27, 13, 2}},
      {7, {39, 20, 37, 42, 1, 49, 41, 11, 44, 26, 43, 14, 45, 15, 22, 47, 17}, {21, 46, 2, 40}},
  };
  for (const Case& c : cases) {
    for (u32 ek : c.owned) {
      SCOPED_TRACE(c.kind * 1000 + ek);
      setup(c.kind, ek, 0);
      EXPECT_EQ(psp_load_float(OBJECT + 60), s);
    }
    for (u32 ek : c.others) {
      SCOPED_TRACE(c.kind * 1000 + ek);
      setup(c.kind, ek, 0);
      EXPECT_EQ(psp_load_float(OBJECT + 60), 1.0f);
    }
  }
  // Kind 7 starts a companion only at p 2, and these calls use p 0.
  EXPECT_TRUE(tasks.empty());
}

TEST_F(OwnerKindTest, CompanionsAndJointYaws) {
  setup(7, 39, 2);
  setup(7, 37, 2);
  setup(7, 22, 3);
  setup(19, 50, 0);
  setup(40, 7, 0);
  setup(20, 7, 0);
  // Kind 39 is in the faked set and gives 47, while 37 is not and gives 14. The call with p 3 and
  // the one with kind 20 add nothing.
  EXPECT_EQ(tasks, (std::vector<u32>{47, 14, 1080, 1080}));
  // The frame's z axis along +z: atan2(-1, 0) = -pi/2; kind 30 turns a quarter back, 28 forward.
  psp_store_u32(GAME_STATE + 0x6AF14, 0);
  setup(30, 1, 5);
  // -16383 - 0x4000 wraps in 16 bits to 0x8001.
  EXPECT_EQ(psp_load_u16(OBJECT + 58), (0x10000u - 16383u - 0x4000u) & 0xFFFF);
  setup(28, 10, 5);
  // -16383 + 0x4000 = 1. Owner kind 10 is the one that matches while the flag bit is clear.
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x0001u);
  // One frame lookup for each of the two turns, both with the point index as the joint.
  EXPECT_EQ(frames, (std::vector<u32>{5, 5}));
  setup(28, 1, 5);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x2000u);  // the owner's yaw, untouched
}

}  // namespace
