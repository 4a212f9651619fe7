// The key stream: seeding from a sector's two halves with the zero-half defaults, the step of
// both generators with its 32-bit product, the key word's layout, and replay after a new seed.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/records/file_system.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

constexpr u32 FS = 0x08A00000;
constexpr u32 STATE1 = FS + FILE_SYSTEM_KEY_STATE1;
constexpr u32 STATE2 = FS + FILE_SYSTEM_KEY_STATE2;

class LoaderKeysTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The words on either side of the two states stay as they are.
    psp_store_u32(STATE1 - 4, 0xDEAD0001);
    psp_store_u32(STATE2 + 4, 0xDEAD0002);
  }
  void seed(u32 sector) {
    reg(R_A0) = FS;
    reg(R_A1) = sector;
    call(eb::loader_key_seed::address);
  }
  u32 next() {
    reg(R_A0) = FS;
    call(eb::loader_key_next::address);
    return reg(R_V0);
  }
  void expect_neighbours_kept() {
    EXPECT_EQ(psp_load_u32(STATE1 - 4), 0xDEAD0001u);
    EXPECT_EQ(psp_load_u32(STATE2 + 4), 0xDEAD0002u);
  }
};

struct Case {
  u32 sector;
  u32 state1, state2;  // as seeded
  u32 keys[3];         // the first three key words
};

// The defaults are 0x7F8D and 0x2345; stream 1 steps by 0x7F8D mod 0xFFF1, stream 2 by 0x2345
// mod 0xFFEF.
constexpr Case CASES[] = {
    {0x00000000, 0x7F8D, 0x2345, {0x4335ED19, 0xF9ABEA1D, 0xF4EE2B0D}},  // both halves 0
    {0x00010000, 0x7F8D, 0x0001, {0x2345ED19, 0x4335EA1D, 0xF9AB2B0D}},  // stream 2 runs one step behind
    {0x00000001, 0x0001, 0x2345, {0x43357F8D, 0xF9ABED19, 0xF4EEEA1D}},  // stream 1 one step behind
    {0x0003FFF2, 0xFFF2, 0x0003, {0x69CF7F8D, 0xC99FED19, 0xED23EA1D}},  // 0xFFF2 kept, reduced by the step
    {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0x3472FA10, 0x3394F812, 0x9BAFCE4A}},
};

TEST_F(LoaderKeysTest, SeedsAndKeyWords) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.sector);
    psp_store_u32(STATE1, 0x11111111);
    psp_store_u32(STATE2, 0x22222222);
    seed(c.sector);
    EXPECT_EQ(psp_load_u32(STATE1), c.state1);
    EXPECT_EQ(psp_load_u32(STATE2), c.state2);
    for (const u32 key : c.keys) {
      EXPECT_EQ(next(), key);
      // The states are the key word's two halves, stored whole.
      EXPECT_EQ(psp_load_u32(STATE1), key & 0xFFFF);
      EXPECT_EQ(psp_load_u32(STATE2), key >> 16);
    }
    expect_neighbours_kept();
  }
}

// An unseeded state steps from whatever the words hold: the product is taken modulo 2^32 before
// the remainder ((0x12345678 * 0x7F8D) mod 2^32 mod 0xFFF1 = 0x06D0, where the exact product
// would give 0xFF2A; likewise 0xE4CB for stream 2, not 0xF6D4).
TEST_F(LoaderKeysTest, UnseededStateWrapsTheProduct) {
  psp_store_u32(STATE1, 0x12345678);
  psp_store_u32(STATE2, 0x9ABCDEF0);
  EXPECT_EQ(next(), 0xE4CB06D0u);
  EXPECT_EQ(psp_load_u32(STATE1), 0x06D0u);
  EXPECT_EQ(psp_load_u32(STATE2), 0xE4CBu);
  expect_neighbours_kept();
}

// Seeding again restarts both streams, whatever was taken in between.
TEST_F(LoaderKeysTest, ASeedReplaysTheSameKeys) {
  seed(0x1234ABCD);
  std::vector<u32> first;
  for (int i = 0; i < 4; ++i) first.push_back(next());
  seed(0x00000007);
  next();
  seed(0x1234ABCD);
  for (const u32 key : first) EXPECT_EQ(next(), key);
}

}  // namespace
