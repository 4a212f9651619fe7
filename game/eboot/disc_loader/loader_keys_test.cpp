// The key stream: seeding from a sector's two halves with the zero-half defaults, the step of
// both generators with its 32-bit product, the key word's layout, and replay after a new seed.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "host/core/game_hooks.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

constexpr u32 FS = 0x08A00000;
constexpr u32 STATE1 = FS + FILE_SYSTEM_KEY_STATE1;
constexpr u32 STATE2 = FS + FILE_SYSTEM_KEY_STATE2;

// Chosen constants in place of those start-up reads from the executable: multipliers 0x0123 and
// 0xBEEF, moduli 0x7FF1 and 0xFFC5, zero seeds 0x0456 and 0x9ABC.
constexpr key_stream_constants CHOSEN = {{0x0123, 0xBEEF}, {0x7FF1, 0xFFC5}, {0x0456, 0x9ABC}};

class LoaderKeysTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_set_key_stream(KEY_STREAM_DISC_DATA, CHOSEN);
    // The other stream's constants are not these routines'.
    psp_set_key_stream(KEY_STREAM_SAVE_IMAGE, {{7, 7}, {11, 11}, {5, 5}});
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

constexpr Case CASES[] = {
    {0x00000000, 0x0456, 0x9ABC, {0x9C7A6E49, 0x8D9B6BA1, 0x9A6C664F}},  // both halves 0
    {0x00010000, 0x0456, 0x0001, {0xBEEF6E49, 0x7C796BA1, 0x6D20664F}},  // stream 2 from 1
    {0x00000001, 0x0001, 0x9ABC, {0x9C7A0123, 0x8D9B4AE7, 0x9A6C2E8B}},  // stream 1 from 1
    {0x0003FFF2, 0xFFF2, 0x0003, {0x3D431230, 0x75A62EF7, 0x479B68FB}},  // 0xFFF2 kept, reduced by the step
    {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0x4C0F20F7, 0x39DE7D1B, 0xBEC84655}},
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
// the remainder ((0x12345678 * 0x0123) mod 2^32 mod 0x7FF1 = 0x19A2, where the exact product
// would give 0x5FF2; likewise 0x0A60 for stream 2, not 0xB55E).
TEST_F(LoaderKeysTest, UnseededStateWrapsTheProduct) {
  psp_store_u32(STATE1, 0x12345678);
  psp_store_u32(STATE2, 0x9ABCDEF0);
  EXPECT_EQ(next(), 0x0A6019A2u);
  EXPECT_EQ(psp_load_u32(STATE1), 0x19A2u);
  EXPECT_EQ(psp_load_u32(STATE2), 0x0A60u);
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
