// The capsule-against-capsule contact test, with the closest-point and surface-point routines
// it calls running for real.
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;

// Drives the capsule contact routine through guest memory and registers. Each case writes two raw
// capsules, has them turned into the prepared records the routine reads, then compares the
// returned flag and the output point with values worked out by hand. Preparation has to come
// first, because the contact call takes only the prepared records.
constexpr u32 SHAPE = 0x08C00000, CAP_A = 0x08C00100, CAP_B = 0x08C00200, OUT = 0x08C00300;

struct Vf {
  f32 x, y, z;
};

class CapsuleContactTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
  }
  // Lays the raw capsule out as two four-float end points followed by the radius at +32. SHAPE is
  // scratch that the next call overwrites, so A and B are prepared one after the other.
  void prepare(u32 capsule, Vf p0, Vf p1, f32 r) {
    const f32 v[8] = {p0.x, p0.y, p0.z, 1.0f, p1.x, p1.y, p1.z, 1.0f};
    for (u32 k = 0; k < 8; ++k) psp_store_float(SHAPE + 16 + 4 * k, v[k]);
    psp_store_float(SHAPE + 48, r);
    reg(R_A0) = SHAPE + 16;
    reg(R_A1) = capsule;
    call(gs::capsule_prepare::address);
  }
  u32 contact() {
    // A miss must leave the output alone, so it is preset to 99, the point that the no-contact
    // cases expect.
    for (u32 k = 0; k < 16; k += 4) psp_store_float(OUT + k, 99.0f);
    reg(R_A0) = CAP_A;
    reg(R_A1) = CAP_B;
    reg(R_A2) = OUT;
    call(gs::capsule_capsule_contact::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  static Vf out() { return {psp_load_float(OUT), psp_load_float(OUT + 4), psp_load_float(OUT + 8)}; }
};

TEST_F(CapsuleContactTest, Cases) {
  struct Case {
    const char* what;
    Vf a0, a1;
    f32 ra;
    Vf b0, b1;
    f32 rb;
    u32 want;
    Vf point;
  };
  // The point lies on B's surface, so swapping A and B changes the answer. In "collinear overlap"
  // A ends 5 along B, the overlap's middle is 2.5 from b0, hence z 7.5, and the probe direction
  // gives y +1.
  const Case cases[] = {
      {"far apart", {50, 0, 0}, {60, 0, 0}, 1, {0, 0, 0}, {0, 0, 10}, 1, 0, {99, 99, 99}},
      {"axes cross", {-10, 0, 5}, {10, 0, 5}, 1, {0, 0, 0}, {0, 0, 10}, 1, 1, {0, -1, 5}},
      {"skew, both inside", {-10, 1.5f, 5}, {10, 1.5f, 5}, 1, {0, 0, 0}, {0, 0, 10}, 1, 1, {0, 1, 5}},
      {"skew, too far", {-10, 2.1f, 5}, {10, 2.1f, 5}, 1, {0, 0, 0}, {0, 0, 10}, 1, 0, {99, 99, 99}},
      {"collinear overlap", {0, 0, 0}, {0, 0, 10}, 1, {0, 0, 5}, {0, 0, 20}, 1, 1, {0, 1, 7.5f}},
      {"parallel side by side", {3, 0, 0}, {3, 0, 10}, 2, {0, 0, 0}, {0, 0, 10}, 2, 1, {2, 0, 5}},
      {"parallel beyond b1", {0, 0, 15}, {0, 0, 20}, 3, {0, 0, 0}, {0, 0, 10}, 3, 1, {0, 0, 13}},
      {"parallel before b0", {0, 0, -20}, {0, 0, -5}, 3, {0, 0, 0}, {0, 0, 10}, 3, 1, {0, 0, -3}},
      {"parallel beyond, too far", {0, 0, 17}, {0, 0, 20}, 3, {0, 0, 0}, {0, 0, 10}, 3, 0, {99, 99, 99}},
      {"parallel covering B", {0, 1, -5}, {0, 1, 15}, 1, {0, 0, 10}, {0, 0, 0}, 1, 1, {0, 1, 5}},
      {"A before, B inside", {2, 0, 5}, {12, 0, 5}, 1, {0, 0, 0}, {0, 0, 10}, 1, 1, {1, 0, 5}},
      {"A inside, B beyond", {-5, 0, 12}, {5, 0, 12}, 1.5f, {0, 0, 0}, {0, 0, 10}, 1.5f, 1, {0, 0, 11.5f}},
      {"both outside", {3, 0, 12}, {13, 0, 12}, 2, {0, 0, 0}, {0, 0, 10}, 2, 1,
       {2 * 3 / std::sqrt(13.0f), 0, 10 + 2 * 2 / std::sqrt(13.0f)}},
      {"both outside, nearer by A's end", {1, -2, 8}, {10, -4, -10}, 1.5f, {0, 0, 0}, {0, 0, 10}, 1.5f, 1,
       {1.5f / std::sqrt(5.0f), -3.0f / std::sqrt(5.0f), 8}},  // E = a0 is 2.24 from B, b1 3.0 from A
      {"both outside, too far", {3, 0, 13}, {30, 0, 13}, 1, {0, 0, 0}, {0, 0, 10}, 1, 0, {99, 99, 99}},  // bounds meet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(CAP_A, c.a0, c.a1, c.ra);
    prepare(CAP_B, c.b0, c.b1, c.rb);
    EXPECT_EQ(contact(), c.want);
    // Checked on a miss as well, to catch a stray write.
    const Vf got = out();
    EXPECT_NEAR(got.x, c.point.x, 1e-3f);
    EXPECT_NEAR(got.y, c.point.y, 1e-3f);
    EXPECT_NEAR(got.z, c.point.z, 1e-3f);
  }
}

// With no axis to follow, A's length is floored at 0.001, which keeps the division finite. The
// centres are 3 apart and the radii sum to 3, so this is also the touching limit, which counts as
// contact.
TEST_F(CapsuleContactTest, ZeroLengthCapsuleActsAsASphere) {
  prepare(CAP_A, {0, 3, 5}, {0, 3, 5}, 1);
  prepare(CAP_B, {0, 0, 0}, {0, 0, 10}, 2);
  EXPECT_EQ(contact(), 1u);
  const Vf got = out();
  EXPECT_NEAR(got.x, 0.0f, 1e-3f);
  EXPECT_NEAR(got.y, 2.0f, 1e-3f);
  EXPECT_NEAR(got.z, 5.0f, 1e-3f);
}

}  // namespace
