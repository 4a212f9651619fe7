// The sound behaviour: the positioned sound and motion 1089 once, then the sound kept at the
// character every frame.
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Only the identity of this address matters: the checks compare it with a0, and no test stores
// anything behind it.
constexpr u32 SOUND_MANAGER = 0x08E40000;

class SoundMotionLoopTest : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    logged_line(eb::voice_op_by_t0::address, "voice", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
    });
    // The position is expected in t2 here. The last three numbers of the line are the stacked
    // arguments, read through sp while the routine's frame is still open.
    logged_line(eb::sound_effect_request_at::address, "at", {}, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_T2), CHAR + 512);
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                    n(reg(R_T1)) + " " + n(reg(R_T3)) + " " + n(psp_load_u32(reg(R_SP))) + " " +
                    n(psp_load_u32(reg(R_SP) + 4)) + " " + n(psp_load_u32(reg(R_SP) + 8)));
    });
    // This request takes the position in t1, one register earlier than the first, and has a single
    // stacked argument.
    logged_line(eb::sound_effect_request_at_b::address, "at_b", {}, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_T1), CHAR + 512);
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                    n(reg(R_T2)) + " " + n(reg(R_T3)) + " " + n(psp_load_u32(reg(R_SP))));
    });
  }
  Lines loop() { return frame(lt::lobby_sound_motion_loop::address); }
  u32 sub() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2); }
};

TEST_F(SoundMotionLoopTest, StartsTheSoundOnceThenKeepsItAtTheCharacter) {
  // Starts from a value other than 0 so that the clearing in sub-step 0 can be seen.
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 5);
  EXPECT_EQ(loop(), (Lines{"voice 3 10 0 0", "at 3 36 0 10 0 2 0 0 0", "motion 1089 4 0 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  EXPECT_EQ(sub(), 1u);
  // Sub-step 1 never advances, so every later frame repeats just the one call and the motion is
  // not restarted.
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(loop(), (Lines{"at_b 3 0 10 0 2 0 0"}));
    EXPECT_EQ(sub(), 1u);
  }
}

TEST_F(SoundMotionLoopTest, OtherSubStepsDoNothing) {
  // 2 is the first value with no branch and 255 the largest the byte can hold.
  for (const u32 other : {2u, 7u, 255u}) {
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, other);
    EXPECT_EQ(loop(), Lines{});
    EXPECT_EQ(sub(), other);
  }
}

}  // namespace
