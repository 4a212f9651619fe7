// The triangle tests, the joint-frame point, and players landing on, carried by, moved across
// and dropped from an actor's body quads; the probe for a quad above or below a point.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 JOINTS = 0x08C20000;    // the actor's ModelJoint array
constexpr u32 REGISTRY = 0x08C60000;
constexpr u32 SURFACES = 0x08C50000;  // the kind's RideSurfaceEntry list
constexpr u32 TRI = 0x08C58000;
constexpr u32 B = 0x08C58100, A = 0x08C58110, Q = 0x08C58120;
constexpr u32 MANAGER = 0x08D00000;
constexpr u32 PLAYER = 0x08D10000;
constexpr u32 PLAYER_VT = 0x08D30000;
constexpr u32 RIDE_ID = 9;

void vec4(u32 at, f32 x, f32 y, f32 z, f32 w = 0.0f) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
// A joint matrix: axes scaled by sx, sy, sz, then the translation.
void matrix(u32 at, f32 tx, f32 ty, f32 tz, f32 sx = 1, f32 sy = 1, f32 sz = 1) {
  vec4(at, sx, 0, 0);
  vec4(at + 16, 0, sy, 0);
  vec4(at + 32, 0, 0, sz);
  vec4(at + 48, tx, ty, tz, 1);
}

class RidersTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    fake_fn(eb::arc_cosine::address, [] { guest_regs.f[0] = std::acos(guest_regs.f[12]); });
    psp_store_u32(0x09C121B0, REGISTRY);
    psp_store_u32(0x09A4F0C4, MANAGER);
    // The triangle (0,0,0), (100,0,0), (0,0,100) in the plane y = 0.
    vec4(TRI, 0, 0, 0, 1);
    vec4(TRI + 16, 100, 0, 0, 1);
    vec4(TRI + 32, 0, 0, 100, 1);
    // A kind-7 actor whose joint 2 carries one quad 100 x 100 at its origin: at y 500 in world.
    psp_store_u8(ACTOR + 488, 7);
    psp_store_u8(ACTOR + 484, RIDE_ID);
    psp_store_u16(ACTOR + 666, 4);
    psp_store_u32(ACTOR + 400, JOINTS);
    psp_store_u32(0x09BCFA38 + 4 * 7, SURFACES);
    psp_store_float(SURFACES, 2.0f);
    const f32 corners[4][3] = {{0, 0, 0}, {100, 0, 0}, {0, 0, 100}, {100, 0, 100}};
    for (u32 i = 0; i < 4; ++i) {
      for (u32 k = 0; k < 3; ++k) psp_store_float(SURFACES + 4 + 12 * i + 4 * k, corners[i][k]);
    }
    psp_store_float(SURFACES + 52, -1.0f);
    for (u32 j = 0; j < 4; ++j) {
      matrix(JOINTS + 592 * j + 208, 1000, 500, 1000);
      matrix(REGISTRY + 528 + 64 * j, 1000, 500, 1000);
    }
    fake_fn(eb::actor_id666_matches_record::address, [this] { kit::reg(R_V0) = here.count(kit::reg(R_A0)) ? 1 : 0; });
    here = {ACTOR, PLAYER};
    fake_fn(eb::player_table_get::address, [] {
      EXPECT_EQ(kit::reg(R_A0), MANAGER);
      kit::reg(R_V0) = kit::reg(R_A1) == 1 ? PLAYER : 0;
    });
    fake_logged(gt::cx_object_update::address, "object_update", [] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER);
      for (int r : {R_A1, R_A2, R_A3}) EXPECT_EQ(kit::reg(r), 0u);
    });
    psp_store_u32(PLAYER, PLAYER_VT);
    psp_store_u32(PLAYER_VT + 108, 0x08D40000);
    fake_logged(0x08D40000, "player_action", [] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      EXPECT_EQ(kit::reg(R_A2), 17u);
      EXPECT_EQ(kit::reg(R_A3), 0u);
    });
    psp_store_u16(PLAYER + 666, 4);
  }
  u32 in_triangle(f32 x, f32 y, f32 z) {
    vec4(Q, x, y, z, 1);
    reg(R_A1) = TRI;
    reg(R_A2) = Q;
    run(gt::point_in_triangle_by_angles::address);
    return reg(R_V0);
  }
  u32 cross(f32 by, f32 ay, f32 ax = 20, f32 bx = 20) {
    vec4(B, bx, by, 20);
    vec4(A, ax, ay, 20);
    vec4(Q, -1, -1, -1, -1);
    reg(R_A0) = 0x1234;
    reg(R_A1) = TRI;
    reg(R_A2) = B;
    reg(R_A3) = A;
    reg(R_T0) = Q;
    run(gt::segment_cross_triangle::address);
    return reg(R_V0);
  }
  void place(f32 x, f32 y, f32 z, u32 standing, f32 vy = 0.0f) {
    psp_store_float(PLAYER + 512, x);
    psp_store_float(PLAYER + 516, y);
    psp_store_float(PLAYER + 520, z);
    psp_store_u8(PLAYER + 668, standing);
    psp_store_float(PLAYER + 580, vy);
  }
  void carry() {
    reg(R_A0) = ACTOR;
    run(gt::actor_carry_riders::address);
  }
  f32 px() { return psp_load_float(PLAYER + 512); }
  f32 py() { return psp_load_float(PLAYER + 516); }
  u32 standing() { return psp_load_u8(PLAYER + 668); }
  std::set<u32> here;
  // The landings in call_log: 1 for the object update, 3 for the player's action.
  std::vector<u32> landings() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.name == "object_update") out.push_back(1);
      if (c.name == "player_action") out.push_back(3);
    }
    return out;
  }
};

TEST_F(RidersTest, PointInTriangleByAngleSum) {
  std::vector<f32> cosines;
  fake_fn(eb::arc_cosine::address, [&] {
    cosines.push_back(guest_regs.f[12]);
    guest_regs.f[0] = std::acos(guest_regs.f[12]);
  });
  EXPECT_EQ(in_triangle(30, 0, 30), 1u);
  EXPECT_EQ(in_triangle(50, 0, 0), 1u);       // on an edge: 180 + 116.6 + 63.4 degrees
  EXPECT_EQ(in_triangle(1000, 0, 1000), 0u);
  EXPECT_EQ(in_triangle(60, 0, 60), 0u);      // just outside the hypotenuse
  EXPECT_EQ(in_triangle(30, 40, 30), 0u);     // off the plane the sum falls below 337.5
  EXPECT_EQ(in_triangle(0, 0, 0), 0u);        // at a corner: a zero vector, three right angles
  // The cosines in order a.b, b.c, c.a: at the edge midpoint a = -x and b = +x.
  cosines.clear();
  in_triangle(50, 0, 0);
  ASSERT_EQ(cosines.size(), 3u);
  EXPECT_EQ(cosines[0], -1.0f);
  EXPECT_NEAR(cosines[1], -0.4472136f, 1e-6);
  EXPECT_NEAR(cosines[2], 0.4472136f, 1e-6);
  // Out-of-range cosines are clamped before the arc cosine: with C0 = C1 the first cosine is a
  // normalised vector with itself, and with the point midway between C0 and C2 the third is
  // its negative, so rounding takes them just past 1 and -1 for some points.
  u32 seen = 0;
  fake_fn(eb::arc_cosine::address, [&] {
    EXPECT_LE(guest_regs.f[12], 1.0f);
    EXPECT_GE(guest_regs.f[12], -1.0f);
    seen += guest_regs.f[12] == 1.0f || guest_regs.f[12] == -1.0f ? 1 : 0;
    guest_regs.f[0] = std::acos(guest_regs.f[12]);
  });
  for (u32 i = 1; i <= 64; ++i) {
    const f32 k = 0.37f * static_cast<f32>(i);
    vec4(TRI, k, 1.7f * k, 2.3f * k, 1);
    vec4(TRI + 16, k, 1.7f * k, 2.3f * k, 1);
    vec4(TRI + 32, -k, -1.7f * k, -2.3f * k, 1);
    in_triangle(0, 0, 0);
  }
  EXPECT_GT(seen, 0u);
}

TEST_F(RidersTest, SegmentCrossesTheTriangle) {
  EXPECT_EQ(cross(50, -50), 1u);
  EXPECT_EQ(psp_load_float(Q), 20.0f);
  EXPECT_EQ(psp_load_float(Q + 4), 0.0f);
  EXPECT_EQ(psp_load_float(Q + 8), 20.0f);
  EXPECT_EQ(psp_load_float(Q + 12), 1.0f);
  // The point 30 below the top exactly in the plane and inside.
  EXPECT_EQ(cross(30, -50), 2u);
  EXPECT_EQ(psp_load_float(Q + 4), 0.0f);
  // Both ends on one side: 0, the crossing of the line still written.
  EXPECT_EQ(cross(80, 40), 0u);
  EXPECT_EQ(psp_load_float(Q + 4), 0.0f);
  EXPECT_EQ(psp_load_float(Q), 20.0f);
  // Crossing the plane outside the triangle.
  EXPECT_EQ(cross(50, -50, 200, 200), 0u);
  // An end on the plane: a zero vector, a dot product of 0.
  EXPECT_EQ(cross(50, 0), 0u);
  // Parallel to the plane: no finite crossing.
  EXPECT_EQ(cross(50, 50, 60), 0u);
  EXPECT_FALSE(std::isfinite(psp_load_float(Q)) && std::isfinite(psp_load_float(Q + 4)));
  // The exact test failing the triangle goes on to the crossing test (also outside: 0).
  EXPECT_EQ(cross(30, -50, 200, 200), 0u);
  EXPECT_EQ(psp_load_float(Q), 200.0f);
}

TEST_F(RidersTest, PointInTheStoredJointFrame) {
  matrix(REGISTRY + 528 + 64 * 3, 10, 20, 30, 2, 3, 4);
  psp_store_float(PLAYER + 512, 14);
  psp_store_float(PLAYER + 516, 26);
  psp_store_float(PLAYER + 520, 38);
  const auto local = [this](u32 joint) {
    reg(R_A1) = PLAYER;
    reg(R_A2) = joint;
    reg(R_A3) = Q;
    run(gt::point_to_stored_joint_frame::address);
  };
  local(3);
  EXPECT_FLOAT_EQ(psp_load_float(Q), 2.0f);      // 4 x 2 / 4
  EXPECT_FLOAT_EQ(psp_load_float(Q + 4), 2.0f);  // 6 x 3 / 9
  EXPECT_FLOAT_EQ(psp_load_float(Q + 8), 2.0f);  // 8 x 4 / 16
  matrix(REGISTRY + 528 - 64, 0, 0, 0, 1, 1, 1);  // joint -1 (signed 16 bits)
  local(0x1FFFF);
  EXPECT_FLOAT_EQ(psp_load_float(Q), 14.0f);
}

TEST_F(RidersTest, LandingThenCarrying) {
  place(1020, 480, 1020, 0);
  psp_store_u32(PLAYER + 1040, 0xF);
  for (u32 i = 0; i < 9; ++i) psp_store_u32(PLAYER + 576 + 4 * i, 0x40400001);
  psp_store_float(PLAYER + 580, -1.0f);  // falling
  psp_store_u8(PLAYER + 640, 5);
  carry();
  EXPECT_EQ(landings(), std::vector<u32>{1});
  EXPECT_EQ(standing(), 1u);
  EXPECT_EQ(py(), 500.0f);
  EXPECT_EQ(psp_load_u8(PLAYER + 1008), RIDE_ID);
  EXPECT_EQ(psp_load_u8(PLAYER + 1009), 2u);
  EXPECT_EQ(psp_load_u8(PLAYER + 640), 0u);
  EXPECT_EQ(psp_load_u32(PLAYER + 1040), 0x7u);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u32(PLAYER + 576 + 4 * i), 0u);
  EXPECT_EQ(psp_load_u32(PLAYER + 608), 0x40400001u);
  // The joint moves: the player goes with it and stays on, without a landing call.
  matrix(JOINTS + 592 * 2 + 208, 1010, 505, 1000);
  carry();
  EXPECT_EQ(landings().size(), 1u);
  EXPECT_EQ(px(), 1030.0f);
  EXPECT_EQ(py(), 505.0f);
  EXPECT_EQ(psp_load_float(PLAYER + 992), 10.0f);
  EXPECT_EQ(psp_load_float(PLAYER + 996), 5.0f);
  EXPECT_EQ(psp_load_float(PLAYER + 1000), 0.0f);
  EXPECT_EQ(standing(), 1u);
  // On another joint's record: moved onto the quad and recorded on joint 2.
  psp_store_u8(PLAYER + 1009, 3);
  psp_store_u8(PLAYER + 668, 3);
  carry();
  EXPECT_EQ(psp_load_u8(PLAYER + 1009), 2u);
  EXPECT_EQ(standing(), 3u);
  EXPECT_EQ(landings().size(), 1u);
  // Walking off: a whole walk missing drops the player, unless its state is 2.
  place(2000, 505, 2000, 1);
  carry();
  EXPECT_EQ(standing(), 0u);
  place(2000, 505, 2000, 2);
  carry();
  EXPECT_EQ(standing(), 2u);
  // Actions 2 to 4 drop at once.
  place(1020, 505, 1020, 1);
  psp_store_u8(PLAYER + 664, 3);
  carry();
  EXPECT_EQ(standing(), 0u);
  EXPECT_EQ(py(), 510.0f);  // carried by the joint's move first
}

TEST_F(RidersTest, RisingPlayers) {
  psp_store_u8(PLAYER + 664, 0);
  psp_store_u8(PLAYER + 665, 6);
  // Action 0, argument 6, counter below 21, state byte 0: left alone.
  place(1020, 300, 1020, 0, 5.0f);
  psp_store_u32(PLAYER + 1012, 20);
  carry();
  EXPECT_EQ(py(), 300.0f);
  EXPECT_TRUE(landings().empty());
  // Counter 21: probes 230 down to 170 above its feet and lands rising.
  psp_store_u32(PLAYER + 1012, 21);
  carry();
  EXPECT_EQ(py(), 500.0f);
  EXPECT_EQ(standing(), 3u);
  EXPECT_EQ(landings(), std::vector<u32>{3});
  // A quad at its feet is not found while rising.
  call_log.clear();
  psp_store_u8(PLAYER + 664, 1);
  place(1020, 490, 1020, 0, 5.0f);
  carry();
  EXPECT_EQ(py(), 490.0f);
  EXPECT_EQ(standing(), 0u);
  // Rising in another action lands as standing.
  place(1020, 300, 1020, 0, 5.0f);
  carry();
  EXPECT_EQ(landings(), std::vector<u32>{1});
  EXPECT_EQ(standing(), 1u);
  // Falling onto it in action 0, argument 6: lands as standing, not rising.
  call_log.clear();
  psp_store_u8(PLAYER + 664, 0);
  place(1020, 490, 1020, 0, -5.0f);
  carry();
  EXPECT_EQ(py(), 500.0f);
  EXPECT_EQ(landings(), std::vector<u32>{1});
  EXPECT_EQ(standing(), 1u);
}

TEST_F(RidersTest, WhoIsCarried) {
  place(1020, 480, 1020, 0);
  // A kind that has no body, another area, an actor away from the current area.
  psp_store_u8(ACTOR + 488, 8);
  carry();
  psp_store_u8(ACTOR + 488, 7);
  psp_store_u16(PLAYER + 666, 5);
  carry();
  psp_store_u16(PLAYER + 666, 4);
  here = {PLAYER};
  carry();
  here = {ACTOR};
  carry();
  EXPECT_TRUE(landings().empty());
  EXPECT_EQ(py(), 480.0f);
  here = {ACTOR, PLAYER};
  // Kinds 58 and 72 only in motions 1012, 1014 and 1066.
  psp_store_u32(0x09BCFA38 + 4 * 58, SURFACES);
  psp_store_u8(ACTOR + 488, 58);
  psp_store_u8(PLAYER + 668, 2);
  psp_store_u16(ACTOR + 804, 1013);
  carry();
  EXPECT_EQ(standing(), 2u);
  EXPECT_EQ(py(), 480.0f);
  psp_store_u8(PLAYER + 668, 0);
  psp_store_u16(ACTOR + 804, 1066);
  carry();
  EXPECT_EQ(standing(), 1u);
}

TEST_F(RidersTest, ProbeFindsTheQuadOnTheLine) {
  constexpr u32 OTHER = 0x08C10000;
  psp_store_u32(REGISTRY + 4640 + 4 * 2, OTHER);  // not rideable
  psp_store_u32(REGISTRY + 4640 + 4 * 4, ACTOR);
  psp_store_u8(OTHER + 488, 9);
  fake_fn(eb::model_joint_at::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
    kit::reg(R_V0) = JOINTS + 592 * kit::reg(R_A1);
  });
  constexpr u32 OUT_ACTOR = 0x08C59000, OUT_JOINT = 0x08C59010, OUT = 0x08C59020;
  const auto probe = [this](f32 x, f32 y, f32 z) {
    vec4(0x08C59100, x, y, z);
    psp_store_u32(OUT_ACTOR, 0);
    reg(R_A0) = 0;
    reg(R_A1) = 0x08C59100;
    reg(R_A2) = OUT_ACTOR;
    reg(R_A3) = OUT_JOINT;
    reg(R_T0) = OUT;
    run(gt::rideable_surface_probe::address);
    return reg(R_V0);
  };
  matrix(JOINTS + 592 * 2 + 208, 1000, 500, 1000);
  EXPECT_EQ(probe(1020, 350, 1030), 1u);  // 150 below: the probe reaches 200 up
  EXPECT_EQ(psp_load_u32(OUT_ACTOR), ACTOR);
  EXPECT_EQ(psp_load_u16(OUT_JOINT), 2u);
  EXPECT_FLOAT_EQ(psp_load_float(OUT), 20.0f);
  EXPECT_FLOAT_EQ(psp_load_float(OUT + 4), 0.0f);
  EXPECT_FLOAT_EQ(psp_load_float(OUT + 8), 30.0f);
  EXPECT_EQ(psp_load_float(OUT + 12), 1.0f);
  EXPECT_EQ(probe(1020, 699, 1030), 1u);   // 199 above
  EXPECT_EQ(probe(1020, 701, 1030), 0u);
  EXPECT_EQ(psp_load_u32(OUT_ACTOR), 0u);
  EXPECT_EQ(probe(1200, 500, 1000), 0u);   // beside the quad
  // A scaled joint: the point comes back in the joint's own units.
  matrix(JOINTS + 592 * 2 + 208, 1000, 500, 1000, 2, 1, 2);
  EXPECT_EQ(probe(1020, 350, 1060), 1u);
  EXPECT_FLOAT_EQ(psp_load_float(OUT), 10.0f);
  EXPECT_FLOAT_EQ(psp_load_float(OUT + 8), 30.0f);
  // Out of the current area: not probed.
  here = {};
  EXPECT_EQ(probe(1020, 350, 1030), 0u);
}

}  // namespace
