// The placement tests and the probe's push-back distance.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_sub/collision_map/collision_test_map.h"
#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;

// Runs four collision routines against tables of hand-worked cases. Each case writes its vectors
// into guest memory, loads the argument registers, calls the routine by address and checks v0; the
// last two tests also read back what was stored through pointers. The registers are loaded afresh
// for every case because the calling convention lets a routine overwrite them. Many cases sit
// exactly on a limit with a neighbour just past it, so a change from <= to < makes a test fail.
constexpr u32 Q = 0x08C00000, A = 0x08C00010, B = 0x08C00020, OUT = 0x08C00030,
              SEG = 0x08C00100, N = 0x08C00040, DIST = 0x08C00050, TARGET = 0x08C00060, START = 0x08C00070;

struct Vf {
  f32 x, y, z, w;
};

class VolumeTestsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
  }
  // A vector takes 16 bytes, the spacing of the fixed addresses, so writing one leaves its
  // neighbours intact. The segment block needs 36 bytes and therefore sits apart.
  static void put(u32 at, Vf v) {
    psp_store_float(at, v.x);
    psp_store_float(at + 4, v.y);
    psp_store_float(at + 8, v.z);
    psp_store_float(at + 12, v.w);
  }
  static Vf get(u32 at) {
    return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8), psp_load_float(at + 12)};
  }
};

TEST_F(VolumeTestsTest, VerticalCylinder) {
  put(A, {10, 100, 10, 0});
  struct Case {
    Vf q;
    f32 top, bottom;
    u32 want;
  };
  // The horizontal offset (3, 4) is exactly the radius 5 and still inside. Heights are relative to
  // A: 100 + 50 = 150 and 100 - 20 = 80, both inclusive. A top of 0 or -1 lifts the height limits,
  // so y 900 and -900 pass.
  const Case cases[] = {
      {{13, 100, 14, 0}, 50, -20, 1},  {{13, 150, 14, 0}, 50, -20, 1},  {{13, 150.1f, 14, 0}, 50, -20, 0},
      {{13, 80, 14, 0}, 50, -20, 1},   {{13, 79.9f, 14, 0}, 50, -20, 0}, {{13, 900, 14, 0}, 0, -20, 1},
      {{13, -900, 14, 0}, -1, 5, 1},   {{13.1f, 100, 14, 0}, 50, -20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.q.x << " " << c.q.y << " top " << c.top);
    put(Q, c.q);
    reg(R_A0) = Q;
    reg(R_A1) = A;
    guest_regs.f[12] = 5.0f;
    guest_regs.f[13] = c.top;
    guest_regs.f[14] = c.bottom;
    call(gs::point_in_vertical_cylinder::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
}

TEST_F(VolumeTestsTest, WallSlab) {
  put(A, {0, 10, 0, 0});
  put(B, {100, 10, 0, 0});  // a wall along +x, its normal along z
  struct Case {
    Vf q;
    u32 want;
  };
  // The slab spans y 10 to 10 + 30 = 40 and reaches 4 to either side of the wall; both end points
  // count as inside.
  const Case cases[] = {{{50, 20, 3, 0}, 1},  {{50, 20, 4, 0}, 1},  {{50, 20, -4.01f, 0}, 0}, {{0, 20, 0, 0}, 1},
                        {{100, 20, 0, 0}, 1}, {{-0.1f, 20, 0, 0}, 0}, {{100.1f, 20, 0, 0}, 0}, {{50, 9.9f, 0, 0}, 0},
                        {{50, 40, 0, 0}, 1},  {{50, 40.1f, 0, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.q.x << " " << c.q.y << " " << c.q.z);
    put(Q, c.q);
    reg(R_A0) = Q;
    reg(R_A1) = A;
    reg(R_A2) = B;
    guest_regs.f[12] = 30.0f;
    guest_regs.f[13] = 4.0f;
    call(gs::point_in_wall_slab::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
}

TEST_F(VolumeTestsTest, SegmentPlaneCrossing) {
  put(A, {0, 5, 0, 0});  // the plane y = 5
  put(N, {0, 1, 0, 0});
  struct Case {
    Vf p0, p1;
    f32 reach;
    u32 want;
    bool written;
    Vf out;
  };
  // Ends 4 above and 4 below the plane give t = 4 / 8 = 0.5, hence (2, 5, 3). The w is the first
  // end's, not interpolated, which would give 3.5. A result of 0 can still come with a written
  // point, carrying the w of the end it was made from.
  const Case cases[] = {
      {{1, 9, 1, 3}, {3, 1, 5, 4}, 0, 1, true, {2, 5, 3, 3}},
      {{3, 1, 5, 4}, {1, 9, 1, 3}, 0, 1, true, {2, 5, 3, 4}},
      {{1, 6, 1, 3}, {3, 9, 5, 4}, 2, 0, true, {1, 5, 1, 3}},    // the nearer end onto the plane
      {{1, 9, 1, 3}, {3, 6, 5, 4}, 2, 0, true, {3, 5, 5, 4}},
      {{1, 9, 1, 3}, {3, 8, 5, 4}, 2, 0, false, {}},             // out of reach
      {{1, 4, 1, 3}, {3, 1, 5, 4}, 2, 0, true, {1, 3, 1, 3}},    // behind: moved further along -N
      {{1, 5, 1, 3}, {3, 1, 5, 4}, 0, 0, true, {1, 5, 1, 3}},    // an end on the plane: no crossing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p0.y << " " << c.p1.y);
    put(SEG, c.p0);
    put(SEG + 16, c.p1);
    psp_store_float(SEG + 32, c.reach);
    // The 99s tell an untouched output from a written one.
    put(OUT, {99, 99, 99, 99});
    reg(R_A0) = OUT;
    reg(R_A1) = SEG;
    reg(R_A2) = A;
    reg(R_A3) = N;
    call(gs::segment_plane_crossing::address);
    EXPECT_EQ(reg(R_V0), c.want);
    const Vf got = get(OUT);
    const Vf want = c.written ? c.out : Vf{99, 99, 99, 99};
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
    EXPECT_EQ(got.w, want.w);
  }
}

TEST_F(VolumeTestsTest, PushbackDistance) {
  collision_test::make_wall_map();
  psp_store_u32(0x089CC438, 0x08D00000);
  struct Case {
    Vf start, target;
    u32 result;
    f32 distance;
  };
  // The wall stands at x = 100, so a target at 95 is 5 away and 30 - 5 = 25; a target at 30 is 70
  // away.
  const Case cases[] = {
      {{80, 10, 100, 9}, {95, 10, 100, 9}, 1, 25.0f},  // a probe of radius 30 pushed 25 back
      {{20, 10, 100, 9}, {30, 10, 100, 9}, 0, 0.0f},   // no wall in reach
      {{2, 10, 100, 9}, {30, 10, 100, 9}, 0xFFFFFFFF, 0.0f},  // a start outside the interior
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.x);
    put(START, c.start);
    put(TARGET, c.target);
    // Preset to a value no case expects, so the zeros must come from the routine, even when it
    // fails.
    psp_store_float(DIST, 77.0f);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = DIST;
    reg(R_A2) = TARGET;
    reg(R_A3) = START;
    call(gs::map_pushback_distance::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_NEAR(psp_load_float(DIST), c.distance, 1e-3f);
    EXPECT_EQ(get(TARGET).w, 9.0f);
  }
}

}  // namespace
