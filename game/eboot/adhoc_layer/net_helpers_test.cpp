// The byte-order swaps, through both entries each, and the empty hooks.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"

namespace {

namespace eb = game::eboot;

// Each routine is run by its entry address with its argument in a0 and its result read from v0, so
// a swap and the entry that only jumps to it must agree.
class NetHelpersTest : public AdhocTest {};

TEST_F(NetHelpersTest, SwapsReverseTheBytes) {
  const struct {
    u32 in, swap16, swap32;
  } CASES[] = {{0x11223344, 0x4433, 0x44332211}, {0, 0, 0}, {0xFFFFFFFF, 0xFFFF, 0xFFFFFFFF},
               {0x000000FF, 0xFF00, 0xFF000000}, {0x80000001, 0x0100, 0x01000080}};
  // For 0x11223344 the 16-bit swap sees only 0x3344 and gives 0x4433; 0x80000001 gives 0x0100, its
  // top bit dropped.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.in);
    for (const u32 entry : std::vector<u32>{eb::net_swap16::address, eb::psp_func_088AD0F0::address}) {
      reg(R_A0) = c.in;
      run(entry);
      EXPECT_EQ(reg(R_V0), c.swap16);
    }
    for (const u32 entry : std::vector<u32>{eb::net_swap32::address, eb::psp_func_088AD12C::address}) {
      reg(R_A0) = c.in;
      run(entry);
      EXPECT_EQ(reg(R_V0), c.swap32);
    }
  }
}

TEST_F(NetHelpersTest, EmptyHooksChangeNothing) {
  for (const u32 entry : std::vector<u32>{eb::net_noop_a::address, eb::net_noop_b::address, eb::net_noop_c::address}) {
    SCOPED_TRACE(entry);
    // A different value per register exposes a write to any of them, v0 included.
    for (int r = 1; r < 26; ++r) reg(r) = 0xC0DE0000 + r;
    run(entry);
    for (int r = 1; r < 26; ++r) EXPECT_EQ(reg(r), 0xC0DE0000u + r) << r;
  }
}

}  // namespace
