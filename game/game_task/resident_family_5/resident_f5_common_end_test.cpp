// The common end of resident_f5 actions and the identity matrix.
#include "game/game_task/resident_family_5/fam5_flight_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// Checks that the common end has stored its actor fields before it jumps to the request, and that
// the request's result comes back in v0. The second test checks the matrix routine's sixteen
// floats and the words on either side of them.
class ResidentF5CommonEndTest : public Fam5FlightTest {};

TEST_F(ResidentF5CommonEndTest, BackToTheIdlePair) {
  struct Case {
    u32 flags, after;
  };
  // Bit 1 is cleared and bit 0 set while other bits survive: 0x10 becomes 0x11.
  const Case CASES[] = {{0x00000002, 0x00000001}, {0xFFFFFFFF, 0xFFFFFFFD}, {0x00000000, 0x00000001}, {0x10, 0x11}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    psp_store_u32(ACTOR + 1040, c.flags);
    st(ACTOR + 1200, 0.25f);
    psp_store_u8(ACTOR + 640, 2);
    psp_store_u8(ACTOR + 1205, 0);
    // A byte next to the end flag at +1205, which must keep its 7.
    psp_store_u8(ACTOR + 1206, 7);
    fake_fn(CHANGE, [this] {
      actor_arg();
      EXPECT_EQ(ld(ACTOR + 1200), 1.0f);  // all set before the request runs
      EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
      add("req " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
      reg(R_V0) = 0x77;
    });
    EXPECT_EQ(update(gt::resident_f5_enter_action_0_1::address, 5, 6), Log{"req 0 1 0"});
    EXPECT_EQ(reg(R_V0), 0x77u);  // the request's result
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), c.after);
    EXPECT_EQ(mode(), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 7u);
  }
}

TEST_F(ResidentF5CommonEndTest, IdentityMatrixWritesSixteenFloats) {
  for (u32 i = 0; i < 24; ++i) st(0x08C10000 + 4 * i, 9.0f);
  // Stale register contents would show up as 7.0 in the matrix.
  for (u32 r = 0; r < 128; ++r) psp_vfpu_write_reg(r, 0x40E00000);  // 7.0 in every VFPU register
  reg(R_A0) = 0x08C10010;
  call(gt::matrix_set_identity::address);
  EXPECT_EQ(ld(0x08C1000C), 9.0f);
  // Indices 0, 5, 10 and 15 are the diagonal.
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(ld(0x08C10010 + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  EXPECT_EQ(ld(0x08C10050), 9.0f);
}

}  // namespace
