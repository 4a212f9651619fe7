// The family-1 scattered object: the point from the size, the spread and two draws through joint
// 2's matrix, the heading and pitch of the joint's fixed direction, and the object's arguments.
#include "game/game_task/task_core/task_core_test_fixture.h"

#include <deque>
#include <vector>

#include "kit_gen/game_sub.h"

#include "game_records/eboot/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 WORK = 0x08C10000;
constexpr u32 JOINT_MATRIX = 0x08C20000;

struct Spawn {
  u32 pitch, heading, type;
  f32 x, y, z, size;
};

class ScatterTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    fake_fn(ge::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws_made;
      reg(R_V0) = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    fake_fn(ge::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = JOINT_MATRIX;
      guest_regs.f[12] = -1234.0f;  // f12 is not kept across a call
    });
    fake_fn(gs::spawn_class02_at_position::address, [this] {
      const u32 p = reg(R_A3);
      spawns.push_back({reg(R_A0), reg(R_A1), reg(R_A2), psp_load_float(p), psp_load_float(p + 4),
                        psp_load_float(p + 8), guest_regs.f[12]});
    });
    size(2.0f, 3.0f, 4.0f);
    rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {100, 200, 300});
  }
  void size(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + 544, x);
    psp_store_float(ACTOR + 548, y);
    psp_store_float(ACTOR + 552, z);
  }
  void rows(std::vector<f32> r0, std::vector<f32> r1, std::vector<f32> r2, std::vector<f32> r3) {
    const std::vector<f32>* r[4] = {&r0, &r1, &r2, &r3};
    for (u32 i = 0; i < 4; ++i) {
      for (u32 c = 0; c < 3; ++c) psp_store_float(JOINT_MATRIX + 16 * i + 4 * c, (*r[i])[c]);
      psp_store_float(JOINT_MATRIX + 16 * i + 12, i == 3 ? 1.0f : 0.0f);
    }
  }
  Spawn scatter(f32 s) {
    spawns.clear();
    reg(R_A0) = ACTOR;
    guest_regs.f[12] = s;
    run(gt::actor_spawn_class02_near_joint::address);
    EXPECT_EQ(spawns.size(), 1u);
    return spawns.empty() ? Spawn{} : spawns[0];
  }

  std::deque<u32> draws;
  int draws_made = 0;
  std::vector<Spawn> spawns;
};

// r1 = 40: y = 3 x (0.5 x (40 - 32)) = 12; r2 = 200: z = 4 x (0.5 x (72 - 32)) = 80; x = 2 x -55.
TEST_F(ScatterTest, PointsAtARandomOffsetInTheJointsFrame) {
  draws = {40, 200};
  const Spawn s = scatter(0.5f);
  EXPECT_EQ(draws_made, 2);
  EXPECT_EQ(s.x, 100.0f - 110.0f);
  EXPECT_EQ(s.y, 200.0f + 12.0f);
  EXPECT_EQ(s.z, 300.0f + 80.0f);
  EXPECT_EQ(s.type, 3u);
  EXPECT_EQ(s.size, 0.5f);
  // No rotation: d = (-1, -0.2, 0): heading -16383 (0xC001), pitch -2058 passed negated.
  EXPECT_EQ(s.heading, 0xC001u);
  EXPECT_EQ(s.pitch, 0x080Au);
}

// y spreads over -32..31 and z over -32..95 units (before size and spread).
TEST_F(ScatterTest, TheSpreadIsNotCentredOnZ) {
  size(1.0f, 1.0f, 1.0f);
  rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});
  const struct {
    u32 r1, r2;
    f32 y, z;
  } CASES[] = {{0, 0, -32, -32}, {63, 127, 31, 95}, {64 + 5, 128 + 7, -27, -25}, {0xFFFF, 0xFFFF, 31, 95}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.r1);
    draws = {c.r1, c.r2};
    const Spawn s = scatter(1.0f);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.z, c.z);
  }
}

// With s = 0 the point is the joint's position plus size x x -55 along the joint's row 0.
TEST_F(ScatterTest, ZeroSpreadReachesAlongRowZero) {
  rows({0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {10, 20, 30});
  draws = {17, 99};
  const Spawn s = scatter(0.0f);
  EXPECT_EQ(s.x, 10.0f);
  EXPECT_EQ(s.y, 20.0f);
  EXPECT_EQ(s.z, 30.0f - 110.0f);
  EXPECT_EQ(s.size, 0.0f);
  // d = (0, -0.2, -1): heading atan2(0, -1) = pi, half a turn.
  EXPECT_EQ(s.heading, 0x8000u);
  EXPECT_EQ(s.pitch, 0x080Au);
}

TEST_F(ScatterTest, StraightUpOrDownIsAQuarterTurnOfPitch) {
  rows({0, -1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});  // d = (0, 1, 0)
  Spawn s = scatter(1.0f);
  EXPECT_EQ(s.pitch, 0xC000u);  // 16384 negated
  EXPECT_EQ(s.heading, 0u);
  rows({0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});  // d = (0, -1, 0)
  s = scatter(1.0f);
  EXPECT_EQ(s.pitch, 0x3FFFu);  // -16383 negated
  EXPECT_EQ(s.heading, 0u);
}

// The heading follows the direction's x and z: a quarter turn is 16384 units.
TEST_F(ScatterTest, HeadingOfATurnedJoint) {
  rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0});  // d = (0, -0.2, 1)
  Spawn s = scatter(1.0f);
  EXPECT_EQ(s.heading, 0u);
  rows({-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 0});  // d = (1, -0.2, 0)
  s = scatter(1.0f);
  EXPECT_EQ(s.heading, 16384u);
  EXPECT_EQ(s.pitch, 0x080Au);
  rows({-0.5f, 0, -0.5f}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});  // d = (0.5, -0.2, 0.5): an eighth
  s = scatter(1.0f);
  EXPECT_EQ(s.heading, 8192u);
}

}  // namespace
