// The idle loop with a rare break: 1040 looping, 1041 on a draw of 3 at its end.
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

namespace {

namespace lt = game::lobby_task;

class RareBreakTest : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    // The fake draw reads the member when it is called, not when it is registered, so a test can
    // change the drawn value between calls. It also checks the arguments each time a draw is made.
    logged_line(game::eboot::random16::address, "random", {}, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draw;
    });
  }
  Lines loop() { return frame(lt::lobby_idle_loop_rare_break::address); }
  u32 sub() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2); }
  void set_sub(u32 v) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, v); }
  u32 draw = 0;
};

TEST_F(RareBreakTest, StartRunsTheEndTestOnThePreviousMotionsFlags) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
  layer0_running(true);
  EXPECT_EQ(loop(), (Lines{"motion 1040 4 0 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 2u);
  EXPECT_EQ(sub(), 1u);
  set_sub(0);
  layer0_running(false);
  // The low two bits of 7 are 3, so the break is chosen in the same call that has just started the
  // base motion.
  draw = 0x7;
  EXPECT_EQ(loop(), (Lines{"motion 1040 4 0 0", "random", "motion 1041 4 0 0"}));
  EXPECT_EQ(sub(), 2u);
}

// The two large draws show that the low two bits alone decide: 0xFFF8 & 3 is 0 and stays on the
// base motion, while 0x1237 & 3 is 3 and starts the break.
TEST_F(RareBreakTest, DrawsOnlyAtTheBaseMotionsEnd) {
  const struct {
    bool ended;
    u32 draw;
    Lines calls;
    u32 sub_after;
  } CASES[] = {
      {false, 3, {}, 1},
      {true, 0, {"random"}, 1},
      {true, 1, {"random"}, 1},
      {true, 2, {"random"}, 1},
      {true, 0xFFF8, {"random"}, 1},
      {true, 3, {"random", "motion 1041 4 0 0"}, 2},
      {true, 0x1237, {"random", "motion 1041 4 0 0"}, 2},
  };
  for (const auto& c : CASES) {
    set_sub(1);
    layer0_running(!c.ended);
    draw = c.draw;
    EXPECT_EQ(loop(), c.calls) << c.draw;
    EXPECT_EQ(sub(), c.sub_after) << c.draw;
  }
}

TEST_F(RareBreakTest, BreakReturnsToTheBaseFromFrame130) {
  set_sub(2);
  layer0_running(true);
  EXPECT_EQ(loop(), Lines{});
  EXPECT_EQ(sub(), 2u);
  layer0_running(false);
  EXPECT_EQ(loop(), (Lines{"motion 1040 4 130 0"}));
  EXPECT_EQ(sub(), 1u);
  // Layer 0 still counts as ended here, so silence on these values comes from the sub-step
  // matching no branch.
  for (const u32 other : {3u, 9u, 255u}) {
    set_sub(other);
    EXPECT_EQ(loop(), Lines{});
    EXPECT_EQ(sub(), other);
  }
}

}  // namespace
