// The cycling colour between the eight key colours.
#include <gtest/gtest.h>

#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 GAME_STATE = 0x08A00000;

class CycleColourTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    for (u32 k = 0; k < 8; ++k) {
      psp_store_u8(KEY_COLOURS + 4 * k, 32 * k);
      psp_store_u8(KEY_COLOURS + 4 * k + 1, 255 - 32 * k);
      psp_store_u8(KEY_COLOURS + 4 * k + 2, k == 3 ? 255 : 0);
      psp_store_u8(KEY_COLOURS + 4 * k + 3, 0x11);
    }
  }
  u32 colour(u32 counter) {
    psp_store_u16(GAME_STATE + 28, counter);
    call(eb::cycle_colour_get::address);
    return reg(R_V0);
  }
};

TEST_F(CycleColourTest, BlendsNeighbouringKeys) {
  struct Case { u32 counter, want; };
  const Case cases[] = {
      {0x20, 0xFF00BF40},   // key 2 exactly
      {0x00, 0xFF00FF00},
      {0x7F, 0xFF00F10E},   // key 7 (224, 31) at 1/16 with key 0 (0, 255) at 15/16
      {0x38, 0xFF7F8F70},   // keys 3 and 4 halfway: 255 and 0 give 127
      {0x05, 0xFF00F50A},
      {0x85, 0xFF00F50A},   // bits above 6 ignored
  };
  for (const Case& c : cases) EXPECT_EQ(colour(c.counter), c.want) << c.counter;
}

TEST_F(CycleColourTest, ChannelsAreLimitedTo255) {
  // Two keys of 255 blended: 255 x (1 - t) + 255 x t may round above 255 and is held there.
  for (u32 k = 0; k < 8; ++k) psp_store_u8(KEY_COLOURS + 4 * k, 255);
  for (u32 h = 0; h < 128; ++h) EXPECT_EQ(colour(h) & 0xFF, 255u) << h;
}

}  // namespace
