// The hold behaviours: one motion at sub-step 0, nothing afterwards.
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

namespace {

namespace lt = game::lobby_task;

class HoldMotionTest : public CharTest {};

// Both behaviours go through the same checks. The override is first set to 7, a value neither of
// them passes, so reading back 3 or 0 proves that the store was made.
TEST_F(HoldMotionTest, EachStartsItsMotionOnceAndHoldsIt) {
  for (const auto& [address, expression, line] :
       {std::tuple{static_cast<u32>(lt::lobby_idle_hold_motion_a::address), 3u, "motion 1073 4 0 0"},
        {static_cast<u32>(lt::lobby_idle_hold_motion_b::address), 0u, "motion 1032 4 58 0"}}) {
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 0);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 7);
    EXPECT_EQ(frame(address), Lines{line});
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), expression);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2), 1u);
    layer0_running(false);  // even when the motion has ended
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 7);
    // Any non-zero sub-step must do nothing, up to 255, the largest the byte can hold. The 7
    // planted just before must outlast all three calls.
    for (const u32 sub : {1u, 2u, 255u}) {
      psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, sub);
      EXPECT_EQ(frame(address), Lines{});
      EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2), sub);
    }
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 7u);
    // Undoes the ended state so that it does not carry over into the second behaviour's pass.
    layer0_running(true);
  }
}

}  // namespace
