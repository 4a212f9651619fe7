// The two arc heights: the curve's points, the end of the span, negative positions and values
// that are not numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"

namespace {

namespace lt = game::lobby_task;

using ArcHeightTest = AreaPropTest;

// Each case runs through three guest bodies that share one routine; the loop would catch a copy
// that stopped matching the others.
TEST_F(ArcHeightTest, EveryCopyGivesTheCurve) {
  struct Case {
    f32 span, height, at, lift;
  };
  // At -5 of 10, t is -2, so the lift is 18 - 36 x 2 = -54: nothing clamps below 0. With an
  // infinite height at the end of the span the curve would give infinity minus infinity, so the
  // expected 0 shows that the height is not used there.
  const Case cases[] = {{10, 18, 5, 18}, {10, 18, 10, 0}, {10, 18, 12, 0}, {10, 18, -5, -54}, {10, 18, 0, 0},
                        {12, 40, 3, 40 - (-0.5f * 40) * -0.5f}, {10, INFINITY, 10, 0}, {10, 18, std::nanf(""), std::nanf("")}};
  for (u32 fn : {u32{lt::parabola_height::address}, u32{lt::projectile_parabola_height::address},
                 u32{lt::prop_arc_height::address}}) {
    for (const Case& c : cases) {
      guest_regs.f[12] = c.span;
      guest_regs.f[13] = c.height;
      guest_regs.f[14] = c.at;
      // A body that left f0 alone would fail the cases that expect 0.
      guest_regs.f[0] = 123.0f;
      call(fn);
      if (std::isnan(c.lift)) {
        EXPECT_TRUE(std::isnan(guest_regs.f[0])) << "a position that is not a number counts as below";
      } else {
        EXPECT_EQ(guest_regs.f[0], c.lift) << c.span << " " << c.height << " " << c.at;
      }
      EXPECT_EQ(guest_regs.f[13], c.height);
    }
    // 100 >= NaN is false, so the negated test takes the curve; a plain at < span would answer 0
    // here.
    guest_regs.f[12] = std::nanf("");
    guest_regs.f[13] = 18.0f;
    guest_regs.f[14] = 100.0f;
    call(fn);
    EXPECT_TRUE(std::isnan(guest_regs.f[0])) << "a span that is not a number also runs the curve";
  }
}

}  // namespace
