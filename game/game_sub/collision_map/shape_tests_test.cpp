// The hit-volume tests, their prepared records, the shape builders, the vector routines and
// body spheres, and the shape lists' group headers.
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;

// Calls guest routines by address and checks what they leave in guest memory and in the result
// registers. Inputs go to fixed scratch addresses as vectors or records, pointers go into the a
// registers and scalars into f12 and f13. Prepared capsule and segment records are built by the
// guest's own prepare routines and then handed to the overlap, contact and push routines. Tests
// reuse the same slots, and several routines write through their pointers, so an input has to be
// stored again wherever an earlier step changed it.
constexpr u32 A = 0x08C00000, B = 0x08C00010, OUT = 0x08C00020, DEPTH = 0x08C00030;
// Records sit 256 bytes apart, beyond the last field read from one (CAPSULE + 80), whereas A, B,
// OUT and DEPTH are adjacent 16-byte slots that one vector fills completely.
constexpr u32 CAPSULE = 0x08C00100, SHAPE = 0x08C00200, SEGMENT = 0x08C00300;

struct V {
  f32 x, y, z, w;
};

class ShapeTestsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    // Must come after the base set-up and before a test calls a game_sub routine by address.
    register_module(game::game_sub::kit_register_module);
  }
  static void put(u32 at, V v) {
    psp_store_float(at, v.x);
    psp_store_float(at + 4, v.y);
    psp_store_float(at + 8, v.z);
    psp_store_float(at + 12, v.w);
  }
  static V get(u32 at) {
    return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8), psp_load_float(at + 12)};
  }
  // Compares w exactly because it is carried along or set, not computed with rounding. Giving the
  // inputs different w values therefore shows which operand a result was built from.
  static void expect_near(V got, V want, f32 eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
    EXPECT_EQ(got.w, want.w);
  }
  // A prepared capsule from p0 to p1 with radius r.
  void capsule(V p0, V p1, f32 r) {
    // Same layout as the shape builders write for type 0: ends at +16 and +32, radius at +48. The
    // prepare routine is given SHAPE + 16, past the type word.
    put(SHAPE + 16, p0);
    put(SHAPE + 32, p1);
    psp_store_float(SHAPE + 48, r);
    reg(R_A0) = SHAPE + 16;
    reg(R_A1) = CAPSULE;
    call(gs::capsule_prepare::address);
  }
  // Loads up to four integer and two float arguments, and passes 0 for those a routine does not
  // take. A fifth integer argument goes in t0, which the caller sets beforehand. The ra check
  // catches a routine that fails to restore its return address.
  u32 run2f(u32 fn, u32 a0, u32 a1, u32 a2, u32 a3, f32 f12, f32 f13 = 0.0f) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    guest_regs.f[12] = f12;
    guest_regs.f[13] = f13;
    call(fn);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
};

TEST_F(ShapeTestsTest, PreparedRecords) {
  capsule({0, 0, 0, 7}, {0, 6, 8, 9}, 2.0f);
  expect_near(get(CAPSULE), {0, 0, 0, 7});
  expect_near(get(CAPSULE + 16), {0, 6, 8, 9});
  EXPECT_EQ(psp_load_float(CAPSULE + 32), 2.0f);
  expect_near(get(CAPSULE + 48), {0, 6, 8, 9});  // computed vectors keep their first operand's w
  expect_near(get(CAPSULE + 64), {0, 3, 4, 7});
  // The axis (0, 6, 8) is 10 long, so half of it plus the radius gives 7: a sphere of that size
  // about the midpoint at +64 encloses the whole capsule.
  EXPECT_NEAR(psp_load_float(CAPSULE + 80), 5.0f + 2.0f, 1e-4f);
  put(A, {1, 1, 1, 3});
  put(B, {1, 1, 11, 5});
  reg(R_A0) = A;
  reg(R_A1) = B;
  reg(R_A2) = SEGMENT;
  call(gs::segment_prepare::address);
  // The difference is B - A, so B is the first operand and its w of 5 is kept; the midpoint below
  // starts from A and keeps 3.
  expect_near(get(SEGMENT + 32), {0, 0, 10, 5});
  expect_near(get(SEGMENT + 48), {1, 1, 6, 3});
  // Half the length only, 10 / 2, since a segment has no radius to add.
  EXPECT_NEAR(psp_load_float(SEGMENT + 64), 5.0f, 1e-4f);
}

TEST_F(ShapeTestsTest, SpheresAndRadii) {
  // A 3-4-5 triangle puts the centres exactly 5 apart, so the touching cases can be tested without
  // rounding.
  put(A, {0, 0, 0, 1});
  put(B, {3, 4, 0, 2});
  EXPECT_EQ(run2f(gs::point_within_radius::address, A, B, 0, 0, 5.0f), 1u);  // exactly at r
  EXPECT_EQ(run2f(gs::point_within_radius::address, A, B, 0, 0, 4.99f), 0u);
  EXPECT_EQ(run2f(gs::spheres_overlap::address, A, B, 0, 0, 2.0f, 3.0f), 1u);
  EXPECT_EQ(run2f(gs::spheres_overlap::address, A, B, 0, 0, 2.0f, 2.9f), 0u);
  put(OUT, {9, 9, 9, 9});
  EXPECT_EQ(run2f(gs::sphere_sphere_contact::address, A, B, OUT, 0, 2.0f, 2.9f), 0u);
  expect_near(get(OUT), {9, 9, 9, 9});  // untouched on 0
  // The radii add up to 6.5, more than the distance of 5. The contact lies on the second sphere's
  // surface and takes that centre's w.
  EXPECT_EQ(run2f(gs::sphere_sphere_contact::address, A, B, OUT, 0, 4.0f, 2.5f), 1u);
  expect_near(get(OUT), {1.5f, 2.0f, 0, 2});  // B + (A - B) x 2.5 / 5
  put(B, {0, 0.0005f, 0, 6});
  EXPECT_EQ(run2f(gs::sphere_sphere_contact::address, A, B, OUT, 0, 1.0f, 1.0f), 1u);
  expect_near(get(OUT), {0, 0.0005f, 0, 6});  // coinciding: the second centre
  // Centres this close give no usable direction, so the overlap is still reported, but with a zero
  // push and zero depth despite radii totalling 2.
  EXPECT_EQ(run2f(gs::sphere_sphere_push::address, A, B, OUT, DEPTH, 1.0f, 1.0f), 1u);
  expect_near(get(OUT), {0, 0, 0, 0});
  EXPECT_EQ(psp_load_float(DEPTH), 0.0f);
  put(B, {3, 4, 0, 2});
  // The depth is 4 + 3 - 5 = 2, and the push points from B towards A, the way the first sphere
  // must move to separate.
  EXPECT_EQ(run2f(gs::sphere_sphere_push::address, A, B, OUT, DEPTH, 4.0f, 3.0f), 1u);
  expect_near(get(OUT), {-1.2f, -1.6f, 0, 1});  // (A - B) x (7 - 5) / 5
  EXPECT_NEAR(psp_load_float(DEPTH), 2.0f, 1e-5f);
  EXPECT_EQ(run2f(gs::sphere_sphere_push::address, A, B, OUT, DEPTH, 1.0f, 3.0f), 0u);
  EXPECT_EQ(run2f(gs::sphere_sphere_push::address, A, B, OUT, DEPTH, 2.0f, 3.0f), 1u);  // just touching
  EXPECT_EQ(psp_load_float(DEPTH), 0.0f);
}

TEST_F(ShapeTestsTest, SurfaceAndClosestPoints) {
  put(A, {1, 2, 3, 4});
  put(B, {0, 3, 4, 8});
  // f12 is the length of B and f13 the wanted distance: B is scaled by 10 / 5 and added to A, so
  // (1, 2, 3) + (0, 6, 8) = (1, 8, 11).
  EXPECT_EQ(run2f(gs::capsule_surface_point::address, A, B, OUT, 0, 5.0f, 10.0f), 0u);
  expect_near(get(OUT), {1, 8, 11, 4});
  expect_near(get(B), {0, 6, 8, 8});  // rescaled in place
  // Restored because the call above rescaled B in place.
  put(B, {0, 3, 4, 8});
  // A length of 0.0009 counts as zero: the result is A itself and B is not rescaled, which avoids
  // dividing by a tiny number.
  run2f(gs::capsule_surface_point::address, A, B, OUT, 0, 0.0009f, 10.0f);
  expect_near(get(OUT), {1, 2, 3, 4});
  expect_near(get(B), {0, 3, 4, 8});
  constexpr u32 U = 0x08C00040, Q = 0x08C00050;
  put(A, {0, 0, 0, 1});
  put(B, {0, 0, 10, 2});
  put(U, {0, 0, 1, 0});
  struct Case {
    f32 qz;
    V want;
  };
  // The w column tells the branches apart. Up to and including z = 10 the result carries the
  // start's w of 1; past the end, at 11, it is the end point with its w of 2.
  const Case cases[] = {{-1, {0, 0, 0, 1}}, {0, {0, 0, 0, 1}}, {4, {0, 0, 4, 1}}, {10, {0, 0, 10, 1}}, {11, {0, 0, 10, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qz);
    put(Q, {5, 5, c.qz, 0});
    // The output address is the fifth argument, which run2f does not load.
    reg(R_T0) = OUT;
    run2f(gs::segment_closest_point::address, A, B, U, Q, 10.0f);
    expect_near(get(OUT), c.want);
  }
}

TEST_F(ShapeTestsTest, SphereAgainstCapsule) {
  capsule({0, 0, 0, 1}, {0, 0, 10, 1}, 1.0f);
  // Between the ends, 3 away along x: touching at R = 1 + 2.
  put(A, {3, 0, 5, 2});
  put(OUT, {9, 9, 9, 9});
  EXPECT_EQ(run2f(gs::sphere_capsule_contact::address, A, CAPSULE, OUT, 0, 2.0f), 1u);
  // Here the two surfaces meet at x = 1, one radius out from the axis and 3 - 2 in from the
  // sphere's centre, so both contact routines agree on the position and differ only in w.
  expect_near(get(OUT), {1, 0, 5, 2});
  EXPECT_EQ(run2f(gs::capsule_sphere_contact::address, CAPSULE, A, OUT, 0, 2.0f), 1u);
  expect_near(get(OUT), {1, 0, 5, 0});
  // The depth is 2.5 + 1 - 3 = 0.5.
  EXPECT_EQ(run2f(gs::sphere_capsule_push::address, CAPSULE, A, OUT, DEPTH, 2.5f), 1u);
  EXPECT_NEAR(psp_load_float(DEPTH), 0.5f, 1e-5f);
  put(A, {3.01f, 0, 5, 2});
  EXPECT_EQ(run2f(gs::sphere_capsule_contact::address, A, CAPSULE, OUT, 0, 2.0f), 0u);
  // Beyond p1: measured from p1.
  put(A, {0, 2, 12, 2});
  EXPECT_EQ(run2f(gs::sphere_capsule_contact::address, A, CAPSULE, OUT, 0, 2.0f), 1u);
  // The centre is (0, 2, 2) from p1, about 2.83 away and within 3. The capsule's contact goes one
  // unit from p1 along that diagonal; the sphere's, checked next, comes back two units from its
  // centre.
  expect_near(get(OUT), {0, std::sqrt(0.5f), 10 + std::sqrt(0.5f), 1}, 1e-3f);
  EXPECT_EQ(run2f(gs::capsule_sphere_contact::address, CAPSULE, A, OUT, 0, 2.0f), 1u);
  expect_near(get(OUT), {0, 2 - std::sqrt(2.0f), 12 - std::sqrt(2.0f), 2}, 1e-3f);
  // Now sqrt(18), about 4.24, from p1, so out of reach.
  put(A, {0, 3, 13, 2});
  EXPECT_EQ(run2f(gs::sphere_capsule_contact::address, A, CAPSULE, OUT, 0, 2.0f), 0u);
  // A centre on the axis: a surface point at right angles; the push is zero with depth R.
  put(A, {0, 0, 4, 2});
  EXPECT_EQ(run2f(gs::sphere_capsule_contact::address, A, CAPSULE, OUT, 0, 2.0f), 1u);
  const V p = get(OUT);
  // Only the distance from the axis is checked, because any perpendicular direction would be a
  // valid answer.
  EXPECT_NEAR(p.x * p.x + p.y * p.y, 1.0f, 1e-3f);
  EXPECT_NEAR(p.z, 4.0f, 1e-4f);
  EXPECT_EQ(run2f(gs::capsule_sphere_contact::address, CAPSULE, A, OUT, 0, 2.0f), 1u);
  expect_near(get(OUT), {0, 0, 4, 0});
  EXPECT_EQ(run2f(gs::sphere_capsule_push::address, CAPSULE, A, OUT, DEPTH, 2.0f), 1u);
  expect_near(get(OUT), {0, 0, 0, 0});
  EXPECT_EQ(psp_load_float(DEPTH), 3.0f);
}

TEST_F(ShapeTestsTest, SegmentAgainstSphere) {
  put(A, {0, 0, 0, 1});
  put(B, {0, 0, 10, 1});
  reg(R_A0) = A;
  reg(R_A1) = B;
  reg(R_A2) = SEGMENT;
  call(gs::segment_prepare::address);
  struct Case {
    V c;
    f32 r;
    u32 want;
  };
  // Touching counts as overlap (2 away, radius 2). Past an end the distance runs to that end: (0,
  // 1, -1) is about 1.41 away and hits, (0, 1.9, -1.5) about 2.42 and misses, (1, 1, 10.5) exactly
  // 1.5 and hits.
  const Case cases[] = {{{2, 0, 5, 0}, 2.0f, 1},  {{2.1f, 0, 5, 0}, 2.0f, 0}, {{0, 1, -1, 0}, 2.0f, 1},
                        {{0, 1.9f, -1.5f, 0}, 2.0f, 0}, {{0, 0, 30, 0}, 2.0f, 0}, {{1, 1, 10.5f, 0}, 2.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.c.x << " " << c.c.y << " " << c.c.z);
    // OUT serves as an input here, holding the sphere's centre.
    put(OUT, c.c);
    EXPECT_EQ(run2f(gs::segment_sphere_overlap::address, SEGMENT, OUT, 0, 0, c.r), c.want);
  }
}

TEST_F(ShapeTestsTest, GroupHeaders) {
  constexpr u32 OWNER = 0x08C10000, CURSOR = 0x08C10800, LIST = 0x08C11000, PARTICIPANT = 0x08C12000;
  psp_store_u16(LIST, 125);
  psp_store_u16(LIST + 4, 3);
  struct Case {
    u32 mask, owner_bits, want_entries;
  };
  // If the header's mask shares a bit with the owner's byte at +696, the cursor passes the header
  // and its 3 entries, 4 in all; otherwise it passes the header alone. Mask 0x100 cannot match a
  // byte, while 0x180 matches through bit 7.
  const Case cases[] = {{0x01, 0x01, 4}, {0x01, 0x02, 1}, {0, 0xFF, 1}, {0x100, 0xFF, 1}, {0x180, 0x80, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    psp_store_u16(LIST + 2, c.mask);
    psp_store_u8(OWNER + 696, c.owner_bits);
    // Reset on each pass because the routine advances the cursor in place.
    psp_store_u32(CURSOR, LIST);
    reg(R_A0) = OWNER;
    reg(R_A1) = CURSOR;
    call(gs::part_list_skip_group::address);
    EXPECT_EQ(psp_load_u32(CURSOR), LIST + 40 * c.want_entries);
  }
  psp_store_u16(LIST + 2, 1);
  psp_store_u16(LIST + 4, 0);  // count 0: one entry either way
  psp_store_u32(CURSOR, LIST);
  reg(R_A0) = OWNER;
  reg(R_A1) = CURSOR;
  call(gs::part_list_skip_group::address);
  EXPECT_EQ(psp_load_u32(CURSOR), LIST + 40);
  psp_store_u16(LIST + 4, 3);
  psp_store_u8(OWNER + 696, 1);
  psp_store_u32(PARTICIPANT + 16, OWNER);
  struct P {
    u32 b14, b15, want;
  };
  // The owner's byte matches the mask in all three rows, so only bytes 14 and 15 make the
  // difference: the first two rows step over the header alone, the third over the whole group.
  const P ps[] = {{255, 1, 1}, {0, 0, 1}, {3, 1, 4}};
  for (const P& p : ps) {
    psp_store_u8(PARTICIPANT + 14, p.b14);
    psp_store_u8(PARTICIPANT + 15, p.b15);
    psp_store_u32(CURSOR, LIST);
    reg(R_A0) = PARTICIPANT;
    reg(R_A1) = CURSOR;
    call(gs::participant_skip_group::address);
    EXPECT_EQ(psp_load_u32(CURSOR), LIST + 40 * p.want) << p.b14 << " " << p.b15;
  }
}

TEST_F(ShapeTestsTest, ShapeBuilders) {
  constexpr u32 OWNER = 0x08C10000, JOINTS = 0x08C20000, ENTRY = 0x08C30000;
  psp_store_u32(OWNER + 400, JOINTS);
  psp_store_float(OWNER + 544, 2.0f);
  // Joint 3's world matrix: a scale of 2 and a translation (10, 20, 30).
  const u32 m = JOINTS + 592 * 3 + 208;
  // The translation is in the last four floats, so offset (1, 2, 3) becomes (2 + 10, 4 + 20, 6 +
  // 30) = (12, 24, 36).
  const f32 rows[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1};
  for (u32 k = 0; k < 16; ++k) psp_store_float(m + 4 * k, rows[k]);
  psp_store_u16(ENTRY, 3);
  psp_store_u16(ENTRY + 2, 0);
  psp_store_float(ENTRY + 12, 1.5f);
  const f32 off[6] = {1, 2, 3, -1, -2, -3};
  for (u32 k = 0; k < 6; ++k) psp_store_float(ENTRY + 16 + 4 * k, off[k]);
  reg(R_A0) = OWNER;
  reg(R_A1) = ENTRY;
  reg(R_A2) = SHAPE;
  call(gs::shape_from_joint_entry::address);
  EXPECT_EQ(psp_load_u32(SHAPE), 1u);
  expect_near(get(SHAPE + 16), {12, 24, 36, 1});
  EXPECT_EQ(psp_load_float(SHAPE + 32), 3.0f);
  psp_store_u16(ENTRY + 2, 1);
  // Relies on a0 to a2 still holding the arguments of the first call; the later repeat calls in
  // this test do the same.
  call(gs::shape_from_joint_entry::address);
  EXPECT_EQ(psp_load_u32(SHAPE), 0u);
  // The second offset gives (-2 + 10, -4 + 20, -6 + 30). With a second point at +32, the radius
  // moves on to +48.
  expect_near(get(SHAPE + 32), {8, 16, 24, 1});
  EXPECT_EQ(psp_load_float(SHAPE + 48), 3.0f);
  psp_store_u16(ENTRY + 2, 4);
  call(gs::shape_from_joint_entry::address);
  EXPECT_EQ(psp_load_u32(SHAPE), 5u);
  psp_store_u16(ENTRY, 127);  // nothing written
  psp_store_u32(SHAPE, 0x1234);
  call(gs::shape_from_joint_entry::address);
  EXPECT_EQ(psp_load_u32(SHAPE), 0x1234u);

  // The entry still starts with 127, which made the joint builder write nothing; this builder goes
  // ahead regardless. The base point's w of 7 is replaced by 1.
  put(A, {100, 200, 300, 7});
  psp_store_u16(ENTRY + 2, 0);
  reg(R_A0) = A;
  reg(R_A1) = ENTRY;
  reg(R_A2) = SHAPE;
  call(gs::shape_from_offset_entry::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(SHAPE), 1u);
  expect_near(get(SHAPE + 16), {101, 202, 303, 1});
  EXPECT_EQ(psp_load_float(SHAPE + 32), 1.5f);  // unscaled
  psp_store_u16(ENTRY + 2, 1);
  call(gs::shape_from_offset_entry::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(SHAPE), 0u);
  expect_near(get(SHAPE + 32), {99, 198, 297, 1});
  EXPECT_EQ(psp_load_float(SHAPE + 48), 1.5f);
  psp_store_u16(ENTRY + 2, 2);
  call(gs::shape_from_offset_entry::address);
  // The return value follows the kind built: 0 for a sphere, 1 for a capsule, and -1 for this
  // kind, which is stored as type 5.
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(SHAPE), 5u);

  put(B, {5, 6, 7, 9});
  reg(R_A0) = A;
  reg(R_A1) = B;
  reg(R_A2) = ENTRY;
  reg(R_A3) = SHAPE;
  // Only the radius comes from the entry: its kind is still 2, yet a capsule is built.
  call(gs::capsule_shape_from_points::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(SHAPE), 0u);
  expect_near(get(SHAPE + 16), {100, 200, 300, 1});
  expect_near(get(SHAPE + 32), {5, 6, 7, 1});
  EXPECT_EQ(psp_load_float(SHAPE + 48), 1.5f);
}

TEST_F(ShapeTestsTest, VectorRoutinesAndBodySpheres) {
  put(A, {1, 2, 3, 4});
  put(B, {4, 5, 6, 7});
  reg(R_A0) = A;
  reg(R_A1) = B;
  call(gs::vec3_dot::address);
  // 4 + 10 + 18 = 32; the w components take no part.
  EXPECT_EQ(guest_regs.f[0], 32.0f);
  reg(R_A0) = OUT;
  reg(R_A1) = A;
  reg(R_A2) = B;
  call(gs::vec3_cross::address);
  expect_near(get(OUT), {-3, 6, -3, 0});
  reg(R_A0) = OUT;
  reg(R_A1) = B;
  call(gs::vec4_copy::address);
  expect_near(get(OUT), {4, 5, 6, 7});
  put(OUT, {0, 3, 4, 9});
  // Source and destination are the same vector, so this also covers normalizing in place.
  reg(R_A0) = OUT;
  reg(R_A1) = OUT;
  call(gs::vec3_normalize::address);
  expect_near(get(OUT), {0, 0.6f, 0.8f, 9});
  // A zero vector must come back unchanged, with no division by its length.
  put(OUT, {0, 0, 0, 5});
  call(gs::vec3_normalize::address);
  expect_near(get(OUT), {0, 0, 0, 5});
  reg(R_A0) = 0x08C00400;
  // Marks the word just after the 64-byte matrix, to catch a write past its end.
  psp_store_u32(0x08C00440, 0x12345678);
  call(gs::mat4_identity::address);
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(psp_load_float(0x08C00400 + 4 * k), k % 5 == 0 ? 1.0f : 0.0f);
  EXPECT_EQ(psp_load_u32(0x08C00440), 0x12345678u) << "sixteen words only";

  constexpr u32 ACTOR = 0x08C10000, JOINTS = 0x08C20000;
  psp_store_u32(ACTOR + 400, JOINTS);
  // Offset 256 is the translation row of the joint matrix at +208 that the shape builders read.
  auto joint = [](u32 j, V p) { put(JOINTS + 592 * j + 256, p); };
  joint(5, {-2, 100, 0, 1});
  joint(8, {2, 100, 0, 1});
  joint(20, {0, 200, 0, 1});
  reg(R_A0) = ACTOR;
  guest_regs.f[12] = 40.0f;
  call(gs::actor_body_spheres_update::address);
  // The axis runs from the middle of joints 5 and 8, at y 100, to joint 20 at y 200. Each centre
  // sits one radius in from its end: 100 + 40 and 200 - 40.
  EXPECT_NEAR(psp_load_float(ACTOR + 1188), 140.0f, 1e-3f);
  EXPECT_NEAR(psp_load_float(ACTOR + 1220), 160.0f, 1e-3f);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 40.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 1232), 40.0f);
  joint(20, {0, 100, 0, 1});  // joint 20 at the middle: both centres at the ends
  reg(R_A0) = ACTOR;
  guest_regs.f[12] = 40.0f;
  call(gs::actor_body_spheres_update::address);
  EXPECT_EQ(psp_load_float(ACTOR + 1188), 100.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 1220), 100.0f);
}

}  // namespace
