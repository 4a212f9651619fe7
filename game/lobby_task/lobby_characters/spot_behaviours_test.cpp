// The standing behaviours: the spot hold and the two face-front routines.
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

namespace {

namespace lt = game::lobby_task;

// The roster lookup is answered from the member spot, so a test picks the group by setting it
// before the frame. The heading starts at 777, which makes a yaw written as 0 distinguishable from
// one left alone. Layer 0 starts out running, so no motion counts as ended until a test says so.
class SpotBehavioursTest : public CharTest {
 protected:
  static constexpr u32 ROSTER = 0x08A60000;
  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    logged_line(game::game_sub::roster_slot_group_get::address, "spot?", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      reg(R_V0) = spot;
    });
    logged_line(lt::lobby_idle_fidget_loop::address, "fidget", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    layer0_running(true);
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 777);
  }
  u32 sub() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2); }
  u32 spot = 0;
};

TEST_F(SpotBehavioursTest, HoldSpotKeepsThePlaceAndPinsItBack) {
  const u32 r = lt::lobby_hold_spot_motion::address;
  // Groups 0 and 1 turn to yaw 0 and the others keep 777. 0xFFFFFFFF is among those because the
  // routine compares unsigned: as a signed -1 it would pass the test for below 2.
  for (const auto& [s, faced] : {std::pair{0u, 0u}, {1u, 0u}, {2u, 777u}, {0xFFFFFFFFu, 777u}}) {
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 0);
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 777);
    psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, 3);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
    spot = s;
    // Four different words, so a copy that repeats or swaps one is noticed.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(CHAR + LOBBY_CHARACTER_POSITION + 4 * i, 0x41A2B3C4 + i);
    psp_store_u32(CHAR + LOBBY_CHARACTER_POSITION + 16, 0x55555555);  // past the four words
    // Sub-steps 0 and 1 both run in this frame, since the second test is not an else of the first;
    // the sub-step therefore ends at 2 with the motion already requested.
    EXPECT_EQ(frame(r), (Lines{"spot? 3", "motion 1038 4 0 0"}));
    // A copy running one word too far would have left 0x55555555 here.
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_WALK_TARGET + 16), 0u);
    EXPECT_EQ(yaw(), faced) << s;
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
    EXPECT_EQ(sub(), 2u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4 * i), 0x41A2B3C4 + i);
  }
  // Moves the character while the motion still runs: sub-step 2 must leave it there, as the pin
  // belongs to sub-step 1.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(CHAR + LOBBY_CHARACTER_POSITION + 4 * i, 0x42000000);
  EXPECT_EQ(frame(r), Lines{});
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_POSITION), 0x42000000u);
  // The frame that sees the motion end only goes back to sub-step 1. The pin and the new motion
  // 1038 follow one frame later.
  layer0_running(false);
  EXPECT_EQ(frame(r), Lines{});
  EXPECT_EQ(sub(), 1u);
  EXPECT_EQ(frame(r), Lines{"motion 1038 4 0 0"});
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_POSITION + 4 * i), 0x41A2B3C4 + i);
  EXPECT_EQ(sub(), 2u);
  // Sub-step 3 matches no branch, so nothing is requested.
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 3);
  EXPECT_EQ(frame(r), Lines{});
}

TEST_F(SpotBehavioursTest, FaceFrontWaitsSixteenFramesThenFidgets) {
  const u32 r = lt::lobby_face_front_wait_then_idle::address;
  EXPECT_EQ(frame(r), Lines{});
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(countdown(), 16);
  // Disturbs both values so that the second setup frame has something to restore.
  set_countdown(3);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 5);
  EXPECT_EQ(frame(r), Lines{});  // step 1 sets it up again
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(countdown(), 16);
  EXPECT_EQ(step(), 2u);
  // Fifteen frames take the wait from 16 to 1 and stay in step 2. The sixteenth moves to step 3
  // but returns without the fidget, which starts on the frame after.
  for (int i = 1; i < 16; ++i) ASSERT_EQ(frame(r), Lines{}) << i;
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(frame(r), Lines{});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(frame(r), Lines{"fidget"});
  // Everything above step 2 falls through to the fidget, not just step 3.
  set_step(9);
  EXPECT_EQ(frame(r), Lines{"fidget"});
  // a timer already out ends the wait on the first call
  set_step(2);
  set_countdown(static_cast<u32>(-4));
  frame(r);
  EXPECT_EQ(step(), 3u);
}

TEST_F(SpotBehavioursTest, FaceFrontThenFidgets) {
  const u32 r = lt::lobby_face_front_then_idle::address;
  set_step(1);
  EXPECT_EQ(frame(r), Lines{});
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(step(), 2u);
  // Once past step 1 the yaw is no longer written, so the 5 survives the fidget frame.
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 5);
  EXPECT_EQ(frame(r), Lines{"fidget"});
  EXPECT_EQ(yaw(), 5u);
  // From step 0 one frame reaches only step 1, so a fresh start spends two frames facing the
  // front.
  set_step(0);
  frame(r);
  EXPECT_EQ(step(), 1u);
}

}  // namespace
