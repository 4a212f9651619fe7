// The sphere-against-triangle contact test and its filtered entry, with the point-in-triangle
// and point-segment routines running for real.
#include <gtest/gtest.h>

#include <bit>

#include <cmath>

#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 QUERY = 0x08C00000, TRI = 0x08C00100, REF = 0x08C00200;

struct Vf {
  f32 x, y, z, w;
};

class SphereContactTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    // A wall in the plane x = 10 facing -x: V0 (10, 0, 0), V1 (10, 0, 20), V2 (10, 20, 0).
    psp_store_u8(TRI, 4);
    psp_store_u8(TRI + 1, 5);
    psp_store_u16(TRI + 2, 0x0102);
    put(TRI + 16, {10, 0, 0, 1});
    put(TRI + 32, {10, 0, 20, 1});
    put(TRI + 48, {10, 20, 0, 1});
    put(TRI + 64, {-1, 0, 0, 0});
    psp_store_float(TRI + 80, 10.0f);
  }
  static void put(u32 at, Vf v) {
    psp_store_float(at, v.x);
    psp_store_float(at + 4, v.y);
    psp_store_float(at + 8, v.z);
    psp_store_float(at + 12, v.w);
  }
  static Vf get(u32 at) {
    return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8), psp_load_float(at + 12)};
  }
  u32 contact(Vf start, Vf end, f32 r) {
    put(QUERY, end);
    put(QUERY + 16, start);
    psp_store_float(QUERY + 32, r);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = QUERY;
    reg(R_A2) = TRI;
    call(gs::collision_sphere_triangle_contact::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  static u32 count() { return psp_load_u8(COLLISION_MAP + 552); }
  static u32 entry(u32 n) { return COLLISION_MAP + 656 + 160 * n; }
  static void expect_near(Vf got, Vf want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
    EXPECT_EQ(got.w, want.w);
  }
};

TEST_F(SphereContactTest, FaceContacts) {
  EXPECT_EQ(contact({0, 5, 5, 0}, {8, 5, 5, 7}, 3), 1u);
  EXPECT_EQ(count(), 1u);
  const u32 c = entry(0);
  EXPECT_EQ(psp_load_u8(c), 4u);
  EXPECT_EQ(psp_load_u8(c + 1), 5u);
  EXPECT_EQ(psp_load_u16(c + 2), 0x0102u);
  expect_near(get(c + 16), {10, 0, 0, 1});
  expect_near(get(c + 64), {-1, 0, 0, 0});
  EXPECT_EQ(psp_load_float(c + 80), 10.0f);
  expect_near(get(c + 96), {8, 5, 5, 7});
  expect_near(get(c + 112), {10, 5, 5, 7});  // the foot of the perpendicular
  EXPECT_EQ(psp_load_u8(c + 144), 0u);
  EXPECT_EQ(psp_load_u8(c + 145), 0u);
  // Through the wall farther than r: the crossing point of the move, flags 3.
  EXPECT_EQ(contact({0, 5, 5, 0}, {14, 5, 5, 7}, 3), 1u);
  expect_near(get(entry(1) + 112), {10, 5, 5, 7});
  EXPECT_EQ(psp_load_u8(entry(1) + 144), 3u);
  // Exactly r behind: the foot, flags 1.
  EXPECT_EQ(contact({0, 5, 5, 0}, {13, 5, 5, 7}, 3), 1u);
  expect_near(get(entry(2) + 112), {10, 5, 5, 7});
  EXPECT_EQ(psp_load_u8(entry(2) + 144), 1u);
}

TEST_F(SphereContactTest, Rejections) {
  EXPECT_EQ(contact({0, 5, 5, 0}, {6.99f, 5, 5, 0}, 3), 0u);  // does not reach the plane
  EXPECT_EQ(contact({10.001f, 5, 5, 0}, {9, 5, 5, 0}, 3), 0u);  // starts behind: one-sided
  EXPECT_EQ(contact({0, 5, 5, 0}, {7, 5, 5, 0}, 3), 1u);         // exactly r: touches
  psp_store_u8(COLLISION_MAP + 552, 9);
  EXPECT_EQ(contact({0, 5, 5, 0}, {8, 5, 5, 0}, 3), 0u);         // the array is full
  EXPECT_EQ(count(), 9u);
  psp_store_u8(COLLISION_MAP + 552, 0);
  // An end point in front but no move at all: too far from the plane.
  EXPECT_EQ(contact({5, 5, 5, 0}, {5, 5, 5, 0}, 3), 0u);
}

TEST_F(SphereContactTest, EdgeContacts) {
  // A stack of tiny floats: the best distance starts from the code's own bound, not the stack.
  for (u32 a = STACK_TOP - 0x400; a < STACK_TOP; a += 4) psp_store_float(a, 0.001f);
  // E near the edge V1-V2 (y + z = 20) but X outside the triangle.
  EXPECT_EQ(contact({0, 5, 15.5f, 0}, {9, 5, 15.5f, 2}, 3), 1u);
  const u32 c = entry(0);
  EXPECT_EQ(psp_load_u8(c + 145), 1u);
  expect_near(get(c + 112), {10, 4.75f, 15.25f, 1});  // the nearest point of the border
  expect_near(get(c + 128), {10, 5, 15.5f, 2});        // X
  // Too far from every edge: no contact, but the slot's kind byte is already 1.
  psp_store_u8(entry(1) + 145, 0);
  EXPECT_EQ(contact({0, 5, 25, 0}, {9, 5, 25, 2}, 3), 0u);
  EXPECT_EQ(psp_load_u8(entry(1) + 145), 1u);
  EXPECT_EQ(count(), 1u);
  // A later face contact in that slot sets it back to 0.
  EXPECT_EQ(contact({0, 5, 5, 0}, {8, 5, 5, 0}, 3), 1u);
  EXPECT_EQ(psp_load_u8(entry(1) + 145), 0u);
}

TEST_F(SphereContactTest, NormalSnapAndFilter) {
  put(TRI + 64, {-0.9999f, 0.0004f, -0.0002f, 0});
  EXPECT_EQ(contact({0, 5, 5, 0}, {8, 5, 5, 0}, 3), 1u);
  expect_near(get(entry(0) + 64), {-0.9999f, 0, 0, 0});
  EXPECT_EQ(psp_load_float(TRI + 68), 0.0004f);  // the triangle's own copy is kept
  put(TRI + 64, {-1, 0, 0, 0});
  put(QUERY, {8, 5, 5, 0});
  put(QUERY + 16, {0, 5, 5, 0});
  psp_store_float(QUERY + 32, 3);
  psp_store_u16(QUERY + 42, 1);
  struct Case {
    f32 ref_y;
    u32 want;
  };
  for (const Case& c : {Case{20.0f, 0}, Case{30.0f, 0}, Case{19.99f, 1}, Case{NAN, 1}}) {
    psp_store_u8(COLLISION_MAP + 552, 0);
    psp_store_float(REF + 4, c.ref_y);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = QUERY;
    reg(R_A2) = TRI;
    reg(R_A3) = REF;
    call(gs::collision_sphere_triangle_contact_filtered::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.ref_y;
  }
  psp_store_u16(QUERY + 42, 0);  // no filter: any height
  psp_store_u8(COLLISION_MAP + 552, 0);
  psp_store_float(REF + 4, 99.0f);
  reg(R_A0) = COLLISION_MAP;
  reg(R_A1) = QUERY;
  reg(R_A2) = TRI;
  reg(R_A3) = REF;
  call(gs::collision_sphere_triangle_contact_filtered::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

}  // namespace
