// The point push-out against the roster's actors, with the shape builder, the push tests and
// the floor query running for real.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 POINT = 0x08C00000, ROSTER = 0x08C10000, ACTOR = 0x08C20000, JOINTS = 0x08C30000,
              LIST = 0x08C40000, GRID = 0x08E00000;
constexpr u32 KIND = 7;

class PointPushoutTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    psp_store_u32(0x09C121B0, ROSTER);
    psp_store_u32(ROSTER + 4640 + 4 * 3, ACTOR);
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u32(ACTOR + 400, JOINTS);
    psp_store_float(ACTOR + 544, 1.0f);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_ZONES, LIST);
    psp_store_u16(LIST, 0xFFFF);
    // Joint 0: the identity moved to (0, 100, 20).
    const f32 m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 100, 20, 1};
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINTS + 208 + 4 * k, m[k]);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      kit::reg(R_V0) = in_area;
    });
    // A ground grid of 4 x 4 cells of 64 with one floor polygon at height 60 over everything.
    psp_store_u32(GRID + 0, 64);
    psp_store_u32(GRID + 4, 64);
    psp_store_u32(GRID + 8, 4);
    psp_store_u32(GRID + 12, 4);
    psp_store_u32(GRID + 24, GRID + 0x100);
    for (u32 i = 0; i < 16; ++i) psp_store_u32(GRID + 0x100 + 4 * i, GRID + 0x200);
    psp_store_u32(GRID + 0x200, GRID + 0x300);
    psp_store_u32(GRID + 0x204, 0xFFFFFFFF);
    const f32 poly[13] = {0, 60, 0, 0, 60, 300, 300, 60, 0, 0, 1, 0, -60};
    for (u32 k = 0; k < 13; ++k) psp_store_float(GRID + 0x304 + 4 * k, poly[k]);
    psp_store_u32(COLLISION_MAP + 532, GRID);
    psp_store_float(COLLISION_MAP + 544, 1.0f / 64.0f);
    psp_store_float(COLLISION_MAP + 548, 1.0f / 64.0f);
  }
  // A sphere entry at joint 0 with an offset, appended to the list.
  void add_sphere(f32 dx, f32 radius, u8 flag8 = 0) {
    const u32 e = LIST + 40 * entries++;
    psp_store_u16(e, 0);
    psp_store_u16(e + 2, 0);
    psp_store_u8(e + 8, flag8);
    psp_store_float(e + 12, radius);
    psp_store_float(e + 16, dx);
    psp_store_u16(e + 40, 0xFFFF);
  }
  void add_group(u16 mask, u16 count) {
    const u32 e = LIST + 40 * entries++;
    psp_store_u16(e, 125);
    psp_store_u16(e + 2, mask);
    psp_store_u16(e + 4, count);
    psp_store_u16(e + 40, 0xFFFF);
  }
  void run(f32 x, f32 y) {
    psp_store_float(POINT, x);
    psp_store_float(POINT + 4, y);
    psp_store_float(POINT + 8, 20.0f);  // inside the ground grid's margin
    psp_store_float(POINT + 12, 5.0f);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = POINT;
    call(gs::push_point_out_of_actors::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  f32 x() const { return psp_load_float(POINT); }
  f32 y() const { return psp_load_float(POINT + 4); }
  u32 entries = 0;
  u32 in_area = 1;
};

TEST_F(PointPushoutTest, PushesMergePerAxis) {
  add_sphere(0, 20);   // pushes the point +25 along x
  add_sphere(5, 10);   // the same way, less: ignored
  run(25, 100);
  EXPECT_NEAR(x(), 50.0f, 1e-3f);
  EXPECT_EQ(y(), 100.0f);  // well above the floor + 10
  EXPECT_EQ(psp_load_float(POINT + 12), 5.0f);
  add_sphere(40, 20);  // against it: adds up (25 - 35)
  run(25, 100);
  EXPECT_NEAR(x(), 15.0f, 1e-3f);
}

TEST_F(PointPushoutTest, WhoTakesPart) {
  run(25, 65);  // an empty list: nothing, not even the floor rule below floor + 10
  EXPECT_EQ(x(), 25.0f);
  EXPECT_EQ(y(), 65.0f);
  add_sphere(0, 20, 0x04);  // ignored by its flag byte
  run(25, 100);
  EXPECT_EQ(x(), 25.0f);
  add_sphere(0, 20);
  in_area = 0;
  run(25, 100);
  EXPECT_EQ(x(), 25.0f);
  in_area = 1;
  psp_store_u32(ACTOR + 4, 0x04);
  run(25, 100);
  EXPECT_EQ(x(), 25.0f);
  psp_store_u32(ACTOR + 4, 0xFFFFFFFB);  // every other flag bit: still pushed
  run(25, 100);
  EXPECT_NEAR(x(), 50.0f, 1e-3f);
  psp_store_u32(ACTOR + 4, 0);
  run(25, 100);
  EXPECT_NEAR(x(), 50.0f, 1e-3f);
  // The roster has 20 slots: a word past them is no actor.
  psp_store_u32(ROSTER + 4640 + 4 * 3, 0);
  psp_store_u32(ROSTER + 4640 + 4 * 20, ACTOR);
  run(25, 100);
  EXPECT_EQ(x(), 25.0f);
  psp_store_u32(ROSTER + 4640 + 4 * 20, 0);
  psp_store_u32(ROSTER + 4640 + 4 * 19, ACTOR);  // the last slot is one
  run(25, 100);
  EXPECT_NEAR(x(), 50.0f, 1e-3f);
  psp_store_u32(ROSTER + 4640 + 4 * 19, 0);
  psp_store_u32(ROSTER + 4640 + 4 * 3, ACTOR);
  psp_store_u8(LIST + 40 + 10, 0x01);  // a part bit this pass does not test: still pushed
  run(25, 100);
  EXPECT_NEAR(x(), 50.0f, 1e-3f);
  psp_store_u8(LIST + 40 + 10, 0x02);
  run(25, 100);
  EXPECT_EQ(x(), 25.0f);
  psp_store_u8(LIST + 40 + 10, 0);
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_ZONES, 0);  // no list at all: no volumes
  run(25, 100);
  EXPECT_EQ(x(), 25.0f);
}

TEST_F(PointPushoutTest, GroupsAndTheFloor) {
  add_group(0x02, 1);
  add_sphere(0, 20);
  psp_store_u8(ACTOR + 696, 0x02);  // the group is off
  run(25, 100);
  EXPECT_EQ(x(), 25.0f);
  psp_store_u8(ACTOR + 696, 0x01);
  run(25, 100);
  EXPECT_NEAR(x(), 50.0f, 1e-3f);
  // Pushed at a height below floor + 10: raised to exactly 70.
  const f32 m13 = 65.0f;
  psp_store_float(JOINTS + 208 + 52, m13);
  run(25, 65);
  EXPECT_NEAR(x(), 50.0f, 1e-3f);
  EXPECT_EQ(y(), 70.0f);
}

}  // namespace
