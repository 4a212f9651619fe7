// The slot characters' delayed motion (action 154), the scene dispatch (action 156) and slot 0's
// raised scene.
#include "game/lobby_task/lobby_characters/char_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace lt = game::lobby_task;

// Nine of the scenes are replaced by calls that only log their name, while slot 0's raised scene
// runs for real. It therefore shows in the dispatch test by its first motion and can be driven
// step by step in its own tests.
class SlotSceneTest : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    const std::pair<u32, const char*> scenes[] = {
        {lt::lobby_slot_scene_1_raised::address, "1 raised"}, {lt::lobby_slot_scene_2_raised::address, "2 raised"},
        {lt::lobby_slot_scene_3_raised::address, "3 raised"}, {lt::lobby_slot_scene_4_raised::address, "4 raised"},
        {lt::lobby_slot_scene_0_row::address, "0 row"},       {lt::lobby_slot_scene_1_row::address, "1 row"},
        {lt::lobby_slot_scene_2_row::address, "2 row"},       {lt::lobby_slot_scene_3_row::address, "3 row"},
        {lt::lobby_slot_scene_4_row::address, "4 row"}};
    for (const auto& [address, name] : scenes) {
      // The name is copied into a string of its own because the callback runs after this loop's
      // variables are gone.
      logged_line(address, "scene", {}, [this, name = std::string(name)] {
        EXPECT_EQ(reg(R_A0), CHAR);
        note(" " + name);
      });
    }
    layer0_running(true);
  }
  void set_slot(u32 slot) { psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, slot); }
  void set_slot_state(u32 slot, u32 state) {
    psp_store_u8(GAME_STATE + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * slot + ROSTER_RECORD_STATE, state);
  }
  u32 timer() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2); }
  void set_timer(u32 v) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, v); }
  // The scene dispatch counts its waiting frames in this halfword, read here as signed because a
  // count can be negative.
  s32 delay_count() const { return half(LOBBY_CHARACTER_PROP_RELEASED); }
};

TEST_F(SlotSceneTest, DelayedMotionWaitsItsSlotsFrames) {
  for (const auto& [slot, word, waits] : {std::tuple{0u, 0x1234FF00u, 0u}, {3u, 0x00000102u, 2u}, {4u, 0xFFu, 255u}}) {
    set_slot(slot);
    // The words lie 4 bytes apart but only the low byte counts: 0x1234FF00 waits 0 calls,
    // 0x00000102 waits 2 and 0xFF waits 255.
    psp_store_u32(SLOT_MOTION_DELAYS + 4 * slot, word);
    set_step(0);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
    EXPECT_EQ(frame(lt::lobby_slot_delay_motion::address), Lines{});
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
    EXPECT_EQ(timer(), waits);
    EXPECT_EQ(step(), 1u);
    // The call before only loaded the wait, so with a wait of 2 the order is one loading call, two
    // silent ones and the motion on the fourth.
    for (u32 i = 0; i < waits; ++i) ASSERT_EQ(frame(lt::lobby_slot_delay_motion::address), Lines{}) << slot;
    EXPECT_EQ(frame(lt::lobby_slot_delay_motion::address), Lines{"motion 1094 4 0 0"}) << slot;
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(frame(lt::lobby_slot_delay_motion::address), Lines{});
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(SlotSceneTest, SceneWaitsForItsSlotsCountThenRunsEveryFrame) {
  set_slot(2);
  // The delays are halfwords, so slot 2's is at offset 4. Two calls count from 0 to 2 without a
  // scene; from the third on the scene runs and the count stays put.
  psp_store_u16(SLOT_SCENE_DELAYS + 4, 2);
  EXPECT_EQ(frame(lt::lobby_slot_scene_action::address), Lines{});
  EXPECT_EQ(frame(lt::lobby_slot_scene_action::address), Lines{});
  EXPECT_EQ(delay_count(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(lt::lobby_slot_scene_action::address), Lines{"scene 2 row"});
  EXPECT_EQ(delay_count(), 2);
}

TEST_F(SlotSceneTest, ANegativeDelayOrACountAlreadyThereRunsAtOnce) {
  set_slot(1);
  psp_store_u16(SLOT_SCENE_DELAYS + 2, static_cast<u32>(-5));
  psp_store_u16(CHAR + LOBBY_CHARACTER_PROP_RELEASED, static_cast<u32>(-5));
  EXPECT_EQ(frame(lt::lobby_slot_scene_action::address), Lines{"scene 1 row"});
  EXPECT_EQ(delay_count(), -5);
  // -6 is below the delay of -5, so this call is spent on counting up to -5 and no scene runs in
  // it.
  psp_store_u16(CHAR + LOBBY_CHARACTER_PROP_RELEASED, static_cast<u32>(-6));
  EXPECT_EQ(frame(lt::lobby_slot_scene_action::address), Lines{});
  EXPECT_EQ(delay_count(), -5);
}

TEST_F(SlotSceneTest, TheSlotAndItsStateChooseTheScene) {
  for (u32 slot = 1; slot < 5; ++slot) {
    set_slot(slot);
    // Of the states tried here and below, only 3 selects the raised scene.
    for (const u32 state : {0u, 2u, 4u}) {
      set_slot_state(slot, state);
      EXPECT_EQ(frame(lt::lobby_slot_scene_action::address), Lines{"scene " + std::to_string(slot) + " row"});
    }
    set_slot_state(slot, 3);
    EXPECT_EQ(frame(lt::lobby_slot_scene_action::address), Lines{"scene " + std::to_string(slot) + " raised"});
  }
  set_slot(0);
  set_slot_state(0, 1);
  EXPECT_EQ(frame(lt::lobby_slot_scene_action::address), Lines{"scene 0 row"});
  set_slot_state(0, 3);
  EXPECT_EQ(frame(lt::lobby_slot_scene_action::address), Lines{"motion 1095 4 0 0"});  // its own scene
}

TEST_F(SlotSceneTest, ASlotPastTheFifthRunsNothing) {
  for (const u32 slot : {5u, 0xFFFFu}) {
    set_slot(slot);
    // State 3 is one that selects a scene for a valid slot. The mask keeps the write close to the
    // records: 0xFFFF becomes 7, where the unmasked slot would reach 65535 records on.
    set_slot_state(slot & 7, 3);
    EXPECT_EQ(frame(lt::lobby_slot_scene_action::address), Lines{}) << slot;
  }
}

TEST_F(SlotSceneTest, SlotZeroRaisedTurnsAndTurnsBack) {
  const u32 raised = lt::lobby_slot_scene_0_raised::address;
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 1);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 1000);
  EXPECT_EQ(frame(raised), Lines{"motion 1095 4 0 0"});
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  EXPECT_EQ(frame(raised), Lines{});
  layer0_running(false);
  EXPECT_EQ(frame(raised), Lines{"motion 1096 6 6 0"});
  EXPECT_EQ(timer(), 10u);
  layer0_running(true);
  // Ten calls of 364 make the 3640; the two extra ones show that nothing turns once the timer is
  // at 0.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(frame(raised), Lines{});
  EXPECT_EQ(yaw(), 1000u + 3640u);
  EXPECT_EQ(timer(), 0u);
  layer0_running(false);
  EXPECT_EQ(frame(raised), Lines{"motion 1097 -2 10 0"});
  EXPECT_EQ(yaw(), 1000u + 3640u);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(frame(raised), Lines{"motion 1015 2 10 0"});
  // 4640 - 5461 is below zero, so both sides wrap as 32-bit values: the heading is kept as a full
  // word and not reduced to one turn.
  EXPECT_EQ(yaw(), 1000u + 3640u - 5461u);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(frame(raised), Lines{});
  EXPECT_EQ(step(), 4u);
}

TEST_F(SlotSceneTest, ATurnCutShortByTheMotionsEnd) {
  set_step(2);
  set_timer(10);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0);
  frame(lt::lobby_slot_scene_0_raised::address);
  frame(lt::lobby_slot_scene_0_raised::address);
  layer0_running(false);
  // The call that sees the motion end neither turns nor counts: 2 * 364 = 728 is kept, and 10 - 2
  // = 8 is left on the timer.
  frame(lt::lobby_slot_scene_0_raised::address);
  EXPECT_EQ(yaw(), 728u);
  EXPECT_EQ(timer(), 8u);
  EXPECT_EQ(step(), 3u);
}

}  // namespace
