// The em55 class-0x06 pulse: an object on the frames whose counter is a multiple of 60 only.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 OWNER = 0x08C00000, STATE = 0x08D00000;

// The fake checks the spawn's arguments on each call; how often it was called is left to the test.
class Em55Class06PulseTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(game::game_sub::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 50.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
      // Compared as a word, so a leftover value or a negative zero in the fourth float would fail.
      EXPECT_EQ(psp_load_u32(reg(R_A3) + 12), 0u);  // the spawner copies the whole quad
      EXPECT_EQ(guest_regs.f[12], 1.0f);
    });
  }
};

TEST_F(Em55Class06PulseTest, EverySixtyFrames) {
  const struct {
    // 65520 is 1092 times 60, the last multiple a 16-bit counter can hold; 65535 leaves a
    // remainder of 15 and makes nothing.
    u32 counter, made;
  } cases[] = {{0, 1}, {60, 1}, {65520, 1}, {59, 0}, {61, 0}, {65535, 0}, {120, 1}};
  // A running total, because the call count is not reset between the cases.
  u32 made = 0;
  for (const auto& c : cases) {
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    reg(R_A0) = OWNER;
    call(game::em55::em55_class06_pulse::address);
    made += c.made;
    EXPECT_EQ(calls(game::game_sub::spawn_class06_at_position::address), made) << c.counter;
  }
}

}  // namespace
