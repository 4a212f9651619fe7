// The stored hit direction and the area rectangle test.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 ATTACK = 0x08C00000, TARGET = 0x08C10000, P = 0x08C20000, Q = 0x08C20010;

class HitDirectionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
  }
  // Runs one store with whatever attack bytes and points the test has already written, and returns
  // the low halfword at target +864. The word is first filled with a pattern, so a write wider
  // than 16 bits would change the upper half at +866.
  u32 store() {
    psp_store_u32(TARGET + 864, 0xAAAA5555);
    reg(R_A0) = ATTACK;
    reg(R_A1) = TARGET;
    reg(R_A2) = P;
    reg(R_A3) = Q;
    call(gs::hit_direction_store::address);
    EXPECT_EQ(psp_load_u16(TARGET + 866), 0xAAAAu);  // only the halfword
    return psp_load_u16(TARGET + 864);
  }
};

TEST_F(HitDirectionTest, FixedDirection) {
  struct Case {
    u32 base, offset, want;
  };
  // Degrees become 65536ths of a turn, plus 0.5, truncated toward zero, so negative offsets round
  // unevenly: -90 gives -16384 + 0.5, which truncates to -16383, or 0xC001. 0xF000 plus 90 degrees
  // wraps past 0xFFFF to 0x3000.
  const Case cases[] = {{0x1234, 0, 0x1234}, {0, 90, 16384}, {0, 0xA6 /* -90 */, 0xC001}, {0xF000, 90, 0x3000},
                        {0, 0x80 /* -128 */, (0x10000u - 23301u) & 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    psp_store_u8(ATTACK + 33, 0xEF);  // every bit but 0x10
    psp_store_u8(ATTACK + 34, c.offset);
    psp_store_u16(ATTACK + 102, c.base);
    EXPECT_EQ(store(), c.want);
  }
}

TEST_F(HitDirectionTest, BetweenTheVolumes) {
  psp_store_u8(ATTACK + 33, 0x10);
  struct Case {
    f32 px, pz;
    u32 want;
  };
  // Q stays at x 5, z 5, so {5, -5} gives dz = -10, a yaw of 0x4000 and, with the quarter turn,
  // 0x8000. {5, 5} is the zero vector and leaves just the quarter turn.
  const Case cases[] = {{15, 5, 0x4000}, {-5, 5, 0xC000}, {5, 5, 0x4000}, {5, -5, 0x8000}, {5, 15, 0x0000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << ", " << c.pz);
    psp_store_float(Q, 5);
    psp_store_float(Q + 4, 100);
    psp_store_float(Q + 8, 5);
    psp_store_float(P, c.px);
    psp_store_float(P + 4, -30);
    psp_store_float(P + 8, c.pz);
    const u32 got = store();
    // The difference wraps at 16 bits, so 0xFFFF means one unit below the wanted angle.
    const u32 diff = (got - c.want) & 0xFFFF;
    EXPECT_TRUE(diff <= 1 || diff >= 0xFFFF) << std::hex << got;
  }
}

TEST_F(HitDirectionTest, AreaRectangle) {
  const u32 rect = 0x09CDEF40 + 32 * 7;
  psp_store_float(rect + 16, 100.0f);
  psp_store_float(rect + 20, 60.0f);
  struct Case {
    f32 x, z;
    u32 want;
  };
  // With extents 100 and 60, x must be in [8, 92) and z in [8, 52): the lower edge is inside, the
  // upper one outside.
  const Case cases[] = {{8, 8, 1}, {92, 30, 0}, {91.9f, 51.9f, 1}, {50, 52, 0}, {7.9f, 30, 0}, {50, 7.9f, 0}};
  for (const Case& c : cases) {
    psp_store_float(P, c.x);
    psp_store_float(P + 8, c.z);
    // The set upper half must be masked off, leaving area 7.
    reg(R_A0) = 0xFFFF0007;
    reg(R_A1) = P;
    reg(R_V0) = 0xDEADBEEF;  // the answer is written on every path
    call(gs::point_in_table_rect::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.x << ", " << c.z;
  }
}

}  // namespace
