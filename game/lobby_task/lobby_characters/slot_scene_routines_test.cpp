// The slot scene routines of action 156, each run call by call with layer 0's end and the
// roster's cue watched by the test.
#include <limits>

#include "game/lobby_task/lobby_characters/char_test_fixture.h"

namespace {

namespace lt = game::lobby_task;

// Layer 0 is left running, so a routine gets past a wait on its motion only after a test calls
// layer0_running(false). That state holds until it is changed, so one such call lets several
// waiting steps pass, one per call.
class SlotRoutinesTest : public CharTest {
 protected:
  static constexpr u32 ROSTER = 0x08A60000;
  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    logged_line(game::game_sub::roster_tally_start::address, "cue", {}, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
    });
    layer0_running(true);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
    // 100000 lies above 0xFFFF, so a routine that cut the heading to 16 bits would show up in
    // turned() as a wrong difference.
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 100000);
  }
  u32 timer() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2); }
  void set_timer(u32 v) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, v); }
  // The difference wraps and is read as signed, so a turn to the negative side comes out as -910
  // rather than as a huge unsigned number.
  s32 turned() const { return kit::as_signed(kit::sub(yaw(), 100000)); }
  // Calls until the routine has made `calls` calls; the lines of all of them.
  Lines calls_of(u32 address, int calls) {
    Lines all;
    for (int i = 0; i < calls; ++i) {
      const Lines one = frame(address);
      all.insert(all.end(), one.begin(), one.end());
    }
    return all;
  }
  void start(u32 address, const Lines& first) {
    EXPECT_EQ(frame(address), first);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
    EXPECT_EQ(step(), 1u);
  }
};

TEST_F(SlotRoutinesTest, Slot1RaisedTurnsOnceZReaches5180) {
  const u32 r = lt::lobby_slot_scene_1_raised::address;
  start(r, {"motion 1096 -4 0 0"});
  EXPECT_EQ(frame(r), Lines{});
  layer0_running(false);
  EXPECT_EQ(frame(r), Lines{"motion 1015 2 10 0"});
  EXPECT_EQ(turned(), -10923);
  // NaN compares false with everything, so it must be taken as not yet there, like 5179.9; a
  // condition written as "not below 5180" would let it through.
  for (const f32 z : {5179.9f, std::numeric_limits<f32>::quiet_NaN()}) {
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 8, z);
    frame(r);
    EXPECT_EQ(step(), 2u);
  }
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 8, 5180.0f);
  frame(r);
  EXPECT_EQ(turned(), -10923 - 3641);
  EXPECT_EQ(step(), 3u);
  frame(r);
  EXPECT_EQ(turned(), -10923 - 3641);
}

TEST_F(SlotRoutinesTest, Slot2RaisedOnlyStartsItsMotion) {
  const u32 r = lt::lobby_slot_scene_2_raised::address;
  start(r, {"motion 1098 -4 0 0"});
  layer0_running(false);
  EXPECT_EQ(calls_of(r, 3), Lines{});
  EXPECT_EQ(step(), 1u);
}

TEST_F(SlotRoutinesTest, Slot3RaisedCuesTenCallsAfterTheWalk) {
  const u32 r = lt::lobby_slot_scene_3_raised::address;
  // A leftover count, nonzero so that the first call can be seen to clear it; kept, it would bring
  // the cue early.
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 5);
  start(r, {"motion 1096 -4 0 0"});
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3), 0u);
  EXPECT_EQ(frame(r), Lines{});
  layer0_running(false);
  EXPECT_EQ(frame(r), Lines{"motion 1015 2 10 0"});  // call 1 of the cue's ten
  EXPECT_EQ(turned(), 5461);
  EXPECT_EQ(timer(), 10u);
  EXPECT_EQ(frame(r), Lines{});
  EXPECT_EQ(timer(), 9u);
  // Calls 3 to 9 of the ten; the next one is call 10, where the count runs out.
  EXPECT_EQ(calls_of(r, 7), Lines{});
  EXPECT_EQ(frame(r), Lines{"cue"});
  EXPECT_EQ(calls_of(r, 5), Lines{});  // once only
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 0u);
}

TEST_F(SlotRoutinesTest, Slot3CuesEvenOnceItsStepsAreDone) {
  const u32 r = lt::lobby_slot_scene_3_raised::address;
  // Steps 7 and, below, 5 start no motion, yet the count still runs: 2 becomes 1 silently, then 0
  // with the cue. It is therefore kept apart from the steps.
  set_step(7);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 2);
  EXPECT_EQ(frame(r), Lines{});
  EXPECT_EQ(frame(r), Lines{"cue"});
  set_step(5);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 1);
  EXPECT_EQ(frame(lt::lobby_slot_scene_3_row::address), Lines{"cue"});
}

TEST_F(SlotRoutinesTest, Slot4RaisedTurnsAQuarterIntoTheWalk) {
  const u32 r = lt::lobby_slot_scene_4_raised::address;
  start(r, {"motion 1096 -4 0 0"});
  layer0_running(false);
  EXPECT_EQ(frame(r), Lines{"motion 1015 2 10 0"});
  EXPECT_EQ(turned(), 0x4000);
  EXPECT_EQ(timer(), 10u);
  EXPECT_EQ(frame(r), Lines{});
  EXPECT_EQ(timer(), 9u);  // one a call
  // The timer stands at 9, so nine calls empty it and the last two show that it stays at 0 instead
  // of wrapping to 255.
  EXPECT_EQ(calls_of(r, 11), Lines{});
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(SlotRoutinesTest, Slot0RowTurnsThenFacesAFixedWayAndTurnsBack) {
  const u32 r = lt::lobby_slot_scene_0_row::address;
  start(r, {"motion 1095 4 0 0"});
  EXPECT_EQ(frame(r), Lines{});
  layer0_running(false);
  EXPECT_EQ(frame(r), Lines{"motion 1015 -6 32 0"});
  EXPECT_EQ(timer(), 10u);
  layer0_running(true);
  EXPECT_EQ(calls_of(r, 3), Lines{});
  EXPECT_EQ(turned(), 3 * 910);
  layer0_running(false);  // the walk ends before the turn is out
  EXPECT_EQ(frame(r), Lines{"motion 1097 2 12 0"});
  EXPECT_EQ(yaw(), 0xF8E5u);
  // Three turning calls left 7. The call that ends the walk still counts one, giving 6, but its
  // heading is replaced by the fixed value.
  EXPECT_EQ(timer(), 6u);
  EXPECT_EQ(frame(r), Lines{"motion 1015 2 10 0"});
  EXPECT_EQ(yaw(), 0xF8E5u - 7282u);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(frame(r), Lines{});
}

TEST_F(SlotRoutinesTest, RowTurnsRunTenCalls) {
  struct Case { u32 address; Lines first; s32 total; };
  for (const Case& c : {Case{lt::lobby_slot_scene_1_row::address, {"motion 1015 -4 0 0"}, -(9 * 910 + 3641)},
                        Case{lt::lobby_slot_scene_4_row::address, {"motion 1015 -4 0 0"}, 20020},
                        Case{lt::lobby_slot_scene_3_row::address, {"motion 1015 -4 24 0"}, 5460}}) {
    // The cases share one character, so what the previous routine left in step, heading and cue
    // count is undone first.
    set_step(0);
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 100000);
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 0);
    start(c.address, c.first);
    EXPECT_EQ(timer(), 10u);
    // Layer 0 runs throughout, so the turn ends by count and not with the motion: nine calls after
    // the start the step is still 1, and the tenth moves it on.
    for (int i = 0; i < 9; ++i) frame(c.address);
    EXPECT_EQ(step(), 1u);
    frame(c.address);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(turned(), c.total);
    frame(c.address);
    EXPECT_EQ(turned(), c.total);
  }
}

TEST_F(SlotRoutinesTest, Slot1RowTurnsNineSmallStepsAndOneLarge) {
  const u32 r = lt::lobby_slot_scene_1_row::address;
  frame(r);
  frame(r);
  EXPECT_EQ(turned(), -910);
  // The starting call turns nothing, so with the one above these make calls 2 to 10, -910 each and
  // -8190 in all; call 11 adds -3641 and ends at -11831.
  for (int i = 0; i < 8; ++i) frame(r);
  EXPECT_EQ(turned(), -9 * 910);
  frame(r);
  EXPECT_EQ(turned(), -9 * 910 - 3641);
}

TEST_F(SlotRoutinesTest, Slot3RowCuesOnTheFifteenthCall) {
  const u32 r = lt::lobby_slot_scene_3_row::address;
  // The turn is over by call 11, so the cue on call 15 comes while the steps have nothing left to
  // do.
  EXPECT_EQ(calls_of(r, 14), Lines{"motion 1015 -4 24 0"});
  EXPECT_EQ(frame(r), Lines{"cue"});
  EXPECT_EQ(calls_of(r, 3), Lines{});
}

TEST_F(SlotRoutinesTest, Slot2RowChainsItsMotionsOnTheirEnds) {
  const u32 r = lt::lobby_slot_scene_2_row::address;
  start(r, {"motion 1015 -4 42 0"});
  EXPECT_EQ(frame(r), Lines{});
  layer0_running(false);
  EXPECT_EQ(frame(r), Lines{"motion 1097 2 12 0"});
  EXPECT_EQ(frame(r), Lines{"motion 1015 2 10 0"});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(frame(r), Lines{});
  EXPECT_EQ(turned(), 0);
}

}  // namespace
