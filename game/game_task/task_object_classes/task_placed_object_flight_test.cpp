/*
 * Drives the flight routine one frame at a time and checks its log of calls together with the
 * fields it leaves in the object. The fixture replaces integration, the ground probe, the effects
 * and the sounds with fakes, while the routine's own square root and arc tangent run for real. A
 * test sets velocity, area and ground height, calls fly() with a flight state and a frame count,
 * and compares take() with the expected events. Integration comes first in the routine, so
 * expected positions and launch values already include one step.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

namespace {

constexpr u32 SOUNDS = 0x08C94000, MAP = 0x08C95000;
constexpr u32 AREA = 17;

using Events = std::vector<std::string>;

class TaskPlacedObjectFlightTest : public TaskClassTest {
 protected:
  // Far below the object by default, so the probe leaves the trigger unset unless a test raises
  // the ground.
  f32 ground = -1.0e9f;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    fake_fn(gt::task_object_integrate::address, [this] {
      log("integrate " + hex(reg(R_A0)));
      // Adds acceleration to velocity first and then the new velocity to position. The expected
      // values depend on that order: a height of 100 with vertical velocity -5 is 95 when the
      // probe looks at it.
      for (u32 i = 0; i < 4; ++i) {
        const u32 v = reg(R_A0) + 160 + 4 * i, a = reg(R_A0) + 176 + 4 * i, p = reg(R_A0) + 64 + 4 * i;
        psp_store_float(v, psp_load_float(v) + psp_load_float(a));
        psp_store_float(p, psp_load_float(p) + psp_load_float(v));
      }
    });
    logged(gt::task_object_sound_tag::address, "tag", {R_A0}, 0xA9);
    logged(gt::task_object_clear_flags192::address, "clear", {R_A0, R_A1});
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + hex(reg(R_T0)) + " " +
          str(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + str(reg(R_T3)) + " " + str(psp_load_u32(reg(R_SP))) +
          str(psp_load_u32(reg(R_SP) + 4)) + str(psp_load_u32(reg(R_SP) + 8)));
    });
    fake_fn(eb::sound_effect_request_at_b::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log("sound_b " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + str(reg(R_T0)) + " " +
          hex(reg(R_T1)) + " " + str(reg(R_T2)) + " " + str(reg(R_T3)) + " " + str(psp_load_u32(reg(R_SP))));
    });
    fake_fn(gs::spawn_class0d_at_position_b::address, [this] {
      const u32 p = reg(R_A0);
      char b[120];
      // %g prints the size as 1.2 and whole numbers without decimals, unlike std::to_string, which
      // gives 2.000000 in the fx02 line.
      std::snprintf(b, sizeof b, "fx0d %g %g %g %g %u %g", psp_load_float(p), psp_load_float(p + 4), psp_load_float(p + 8),
                    psp_load_float(p + 12), reg(R_A1), guest_regs.f[12]);
      log(b);
    });
    fake_fn(gs::collision_probe_a::address, [this] {
      log("probe " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)));
      guest_regs.f[0] = ground;
    });
    fake_fn(gs::spawn_class02_at_position_angled::address, [this] {
      log("fx02 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          std::to_string(guest_regs.f[12]));
    });
  }
  // State and counter are written again for every frame, so a launch or expiry in one call does
  // not carry over into the next.
  void fly(u32 state, u32 t) {
    psp_store_u8(OBJECT + 137, state);
    psp_store_u16(OBJECT + 194, t);
    reg(R_A0) = OBJECT;
    run(gt::task_placed_object_flight::address);
  }
  void velocity(f32 x, f32 y, f32 z) {
    psp_store_float(OBJECT + 160, x);
    psp_store_float(OBJECT + 164, y);
    psp_store_float(OBJECT + 168, z);
    // Clears the acceleration as well, so the integration keeps the given velocity exactly. A test
    // that wants acceleration must store it after this call.
    for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 176 + 4 * i, 0.0f);
  }
  std::string sound(u32 id, u32 level = 1) { return "sound 1 " + str(id) + " 0 a9 0 " + hex(OBJECT + 64) + " " + str(level) + " 000"; }
  // The tag a9 sits in a3 here, while in sound() it sits in t0, because the two requests take
  // their arguments in different places.
  std::string sound_b() { return "sound_b 1 0 a9 0 " + hex(OBJECT + 64) + " 1 0 0"; }
  std::string integrate() { return "integrate " + hex(OBJECT); }
};

// Waiting: the ground effect 50 below at frame 22 (current area only), the spin by t x 256.
TEST_F(TaskPlacedObjectFlightTest, WaitsWithItsGroundEffect) {
  psp_store_float(OBJECT + 64, 10.0f);
  psp_store_float(OBJECT + 68, 20.0f);
  psp_store_float(OBJECT + 72, 30.0f);
  // Close to the 32-bit limit on purpose: adding 22 x 256 = 5632 wraps 0xFFFFFF00 round to 0x1500.
  psp_store_u32(OBJECT + 152, 0xFFFFFF00);
  fly(0, 22);
  EXPECT_EQ(take(), (Events{integrate(), "fx0d 10 -30 30 0 7 1.2", "tag " + hex(OBJECT), sound_b()}));
  EXPECT_EQ(psp_load_u32(OBJECT + 152), 0xFFFFFF00u + 22u * 256u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
  EXPECT_EQ(psp_load_u8(OBJECT + 137), 0u);
  psp_store_u16(OBJECT + 24, AREA + 1);
  // In another area the effect and the sound both disappear, while the integration still runs.
  fly(0, 22);
  EXPECT_EQ(take(), Events{integrate()});
}

// The launch at frame 30: up 50 and forward along the yaw, gravity -1.5, sound 153 at level 14.
TEST_F(TaskPlacedObjectFlightTest, LaunchesAlongTheYaw) {
  // With yaw 16384 and ax 2, integration makes the velocity (x, z) = (2, 9), the launch sets z to
  // 0, and the quarter turn gives (0, -2). The acceleration (2, 1) becomes (1, -2). Yaw 0 leaves
  // both as they are, and 0x8000 turns forward round to -1.
  const struct {
    u32 yaw;
    f32 ax, vx, vz, axo, azo;
  } cases[] = {{16384, 2.0f, 0.0f, -2.0f, 1.0f, -2.0f}, {0, 2.0f, 2.0f, 0.0f, 2.0f, 1.0f}, {0x8000, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f}};
  // (the integration first adds the acceleration's x to the velocity's x)
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    // The 7 and 9 must vanish: the launch replaces the vertical and forward velocity instead of
    // adding to them.
    velocity(0.0f, 7.0f, 9.0f);
    psp_store_float(OBJECT + 176, c.ax);
    // The fourth acceleration word takes no part in the turn and must still be 4 at the end.
    psp_store_float(OBJECT + 188, 4.0f);
    psp_store_u32(OBJECT + 148, c.yaw);
    psp_store_u32(OBJECT + 56, 5);
    psp_store_u32(OBJECT + 152, 0);
    fly(0, 30);
    // Frame 30 is also a multiple of 15, so sound 37 follows the launch sound, and the tag is
    // fetched once for each.
    EXPECT_EQ(take(), (Events{integrate(), "tag " + hex(OBJECT), sound(153, 14), "tag " + hex(OBJECT), sound(37)}));
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
    EXPECT_NEAR(psp_load_float(OBJECT + 160), c.vx, 1e-5);
    EXPECT_EQ(psp_load_float(OBJECT + 164), 50.0f);
    EXPECT_NEAR(psp_load_float(OBJECT + 168), c.vz, 1e-5);
    EXPECT_NEAR(psp_load_float(OBJECT + 176), c.axo, 1e-5);
    EXPECT_EQ(psp_load_float(OBJECT + 180), -1.5f);
    EXPECT_NEAR(psp_load_float(OBJECT + 184), c.azo, 1e-5);
    EXPECT_EQ(psp_load_float(OBJECT + 188), 4.0f);
    EXPECT_EQ(psp_load_u32(OBJECT + 152), 30u * 256u);
  }
}

// Flying: the probe sets the trigger when the ground is above the object; heading and pitch
// follow the velocity; gravity -3 once falling; the trail on odd frames.
TEST_F(TaskPlacedObjectFlightTest, FliesTowardItsVelocity) {
  velocity(0.0f, -5.0f, 10.0f);
  psp_store_float(OBJECT + 68, 100.0f);
  // Puts a mark in the upper half of the yaw word. The heading is stored as a halfword, so 0x1234
  // must survive at +150.
  psp_store_u32(OBJECT + 148, 0x12340000);
  psp_store_u32(OBJECT + 152, 0x10);
  // The integration brings the object from 100 to 95, just under this ground, so the trigger is
  // set.
  ground = 96.0f;
  fly(2, 100);
  EXPECT_EQ(take(), (Events{integrate(), "probe " + hex(MAP) + " " + hex(OBJECT + 64) + " 0", "tag " + hex(OBJECT), sound_b()}));
  EXPECT_EQ(psp_load_u8(OBJECT + 60), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 148), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 150), 0x1234u);
  // The fall of 5 over 10 forward is 4836 units of pitch, and the quarter turn of 16384 makes
  // 21220.
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 21220u);
  EXPECT_EQ(psp_load_u32(OBJECT + 152), 0x10u + 8192u);
  EXPECT_EQ(psp_load_float(OBJECT + 180), -3.0f);
  psp_store_u8(OBJECT + 60, 0);
  ground = 80.0f;  // the object is at 90 after this step's integration
  velocity(0.0f, -5.0f, 10.0f);
  fly(2, 101);
  const Events e = take();
  // Frame 101 is odd, so the trail joins the integration, the probe, the tag and the sound. It
  // comes third, after the probe and before the sounds.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[2], "fx02 " + hex(4836u + 0x8000u) + " 0 2 " + hex(OBJECT + 64) + " 2.000000");
  EXPECT_EQ(psp_load_u8(OBJECT + 60), 0u);
  velocity(10.0f, 10.0f, 0.0f);
  // Outside the area there is no probe, trail or sound, but heading and pitch must still follow
  // the velocity.
  psp_store_u16(OBJECT + 24, AREA + 1);
  fly(2, 101);
  EXPECT_EQ(take(), Events{integrate()});
  EXPECT_EQ(psp_load_u16(OBJECT + 148), 16384u);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), (0x10000u - 8191u + 0x4000u) & 0xFFFF);  // trunc(-8191.5)
  // The object is climbing, so the falling gravity is not applied and the cleared acceleration
  // stays 0.
  EXPECT_EQ(psp_load_float(OBJECT + 180), 0.0f);
}

// Rising: flying from frame 40 (record flag, flag 0x100 cleared); expiry at 240.
TEST_F(TaskPlacedObjectFlightTest, RisesThenFliesThenExpires) {
  velocity(0.0f, 1.0f, 1.0f);
  psp_store_u16(OBJECT + 24, AREA + 1);
  // Frames 39 and 40 stand on either side of the change to flying, as 239 and 240 below do for the
  // expiry.
  fly(1, 39);
  EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u);
  EXPECT_EQ(take(), Events{integrate()});
  fly(1, 40);
  EXPECT_EQ(psp_load_u8(OBJECT + 137), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 1u);
  EXPECT_EQ(take(), (Events{integrate(), "clear " + hex(OBJECT) + " 100"}));
  fly(2, 239);
  EXPECT_EQ(psp_load_u8(OBJECT + 118), 0u);
  fly(2, 240);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 9000u);
  EXPECT_EQ(psp_load_u8(OBJECT + 118), 1u);
  // Cleared so that the 99 found after the next call must have been written by it. State 3 is not
  // handled, yet it still gets the row byte, while its counter stays 240 instead of going to 9000.
  psp_store_u8(OBJECT + 29, 0);
  fly(3, 240);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 240u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
  take();
}

// The sound step: 36 at frame 1, 37 on non-zero multiples of 15, the second request from frame
// 2 otherwise, nothing at 0.
TEST_F(TaskPlacedObjectFlightTest, SoundStep) {
  const struct {
    // 0xFFF1 is -15 as a signed count and plays 37 as a multiple of 15, while 0xFFFE is -2 and
    // stays silent.
    u32 t;
    Events sounds;
  } cases[] = {{0, {}}, {1, {"36"}}, {2, {"b"}}, {15, {"37"}}, {30, {"37"}}, {31, {"b"}}, {0xFFF1, {"37"}}, {0xFFFE, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    fly(0, c.t);
    Events want{integrate()};
    // fly() starts again in the waiting state, so 31 launches just as 30 does, and the launch
    // sound comes before the sound step.
    if (c.t == 30 || c.t == 31) want = {integrate(), "tag " + hex(OBJECT), sound(153, 14)};  // the launch
    for (const auto& s : c.sounds) {
      want.push_back("tag " + hex(OBJECT));
      want.push_back(s == "36" ? sound(36) : s == "37" ? sound(37) : sound_b());
    }
    EXPECT_EQ(take(), want);
  }
}

TEST_F(TaskPlacedObjectFlightTest, SquareRootAndArcTangent) {
  guest_regs.f[12] = 16.0f;
  run(gt::task_sqrtf::address);
  EXPECT_EQ(guest_regs.f[0], 4.0f);
  // The first argument is y. The pairs with negative x check that the quadrant is kept: (-1, -1)
  // must give -2.356 and not the 0.785 that y / x alone would suggest.
  const struct {
    f32 y, x, want;
  } cases[] = {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.5707964f}, {0.0f, -1.0f, 3.1415927f}, {-1.0f, -1.0f, -2.3561945f}};
  for (const auto& c : cases) {
    guest_regs.f[12] = c.y;
    guest_regs.f[13] = c.x;
    run(gt::task_atan2f::address);
    EXPECT_NEAR(guest_regs.f[0], c.want, 1e-5) << c.y << " " << c.x;
  }
}

}  // namespace
