// Action 148, the circuit walk, one frame at a time through its frame routine with the step
// table in the lobby data naming the step routines.
#include <cmath>
#include <limits>

#include "game/lobby_task/lobby_characters/char_test_fixture.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace lt = game::lobby_task;

// Drives the frame routine of action 148 one frame at a time and compares the calls it makes with
// the step, yaw, countdown and floor height it leaves in the character's record. SetUp fills the
// step table and hooks the area flag and roster calls; a test then sets a step and a position,
// runs update() and reads the record back. Steps can be entered in any order, because the routine
// picks its work from the stored step alone. The layer runs until a test stops it, so steps that
// wait for a motion's end hold by default.
class Act148Test : public CharTest {
 protected:
  static constexpr u32 ROSTER = 0x08A60000;

  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    // Entry n is the routine of step n, 0 to 16, so the order here is the order of the walk; the
    // frame routine jumps through an entry only while the step is below 17.
    table(ACT148_STEPS,
          {lt::lobby_act148_begin::address, lt::lobby_act148_leg::address, lt::lobby_act148_leg_2::address,
           lt::lobby_act148_leg_3::address, lt::lobby_act148_halt_4::address, lt::lobby_act148_leg_5::address,
           lt::lobby_act148_halt_6::address, lt::lobby_act148_leg_7::address, lt::lobby_act148_leg_8::address,
           lt::lobby_act148_leg_9::address, lt::lobby_act148_leg_10::address, lt::lobby_act148_leg_11::address,
           lt::lobby_act148_leg_12::address, lt::lobby_act148_leg_13::address, lt::lobby_act148_leg_14::address,
           lt::lobby_act148_settle::address, lt::lobby_act148_report_done::address});
    logged_line(lt::lobby_char_area13_flags_clear::address, "area13", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(game::game_sub::roster_tally_step::address, "done count", {}, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
    });
    layer0_running(true);
  }
  Lines update() { return frame(lt::lobby_act148_update::address); }
  void place(f32 x, f32 y, f32 z) {
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION, x);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, y);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 8, z);
  }
  f32 floor() const { return psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT); }
  // Signed, because a heading is a bearing less a quarter turn and is not wrapped: toward -x the
  // bearing is 0 and the yaw 0 - 16384 = -16384.
  s32 yaw_word() const { return kit::as_signed(yaw()); }
};

TEST_F(Act148Test, BeginClearsTheAreaFlagsAndStartsTheWalk) {
  place(0.0f, 12.5f, 0.0f);
  EXPECT_EQ(update(), (Lines{"area13", "motion 1015 1 0 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(floor(), 12.5f);
}

// Each leg: the frame before its mark does nothing, the frame on it turns (and walks) on.
struct Leg {
  u32 step;
  f32 x_before, z_before, x_on, z_on;
  std::vector<std::string> work;
};

TEST_F(Act148Test, EachLegWaitsForItsMarkThenTurnsOn) {
  // Steps 1, 11 and 13 watch z, the others x. Each mark includes its own value, so the second
  // position sits exactly on it, and the first lies just short on the side the character comes
  // from.
  const Leg legs[] = {
      {1, 5000.0f, 5716.5f, 5000.0f, 5716.0f, {"motion 1097 2 10 0"}},
      {3, 5333.9f, 5000.0f, 5334.0f, 5000.0f, {}},
      {8, 4884.9f, 5000.0f, 4885.0f, 5000.0f, {}},
      {9, 5027.9f, 5000.0f, 5028.0f, 5000.0f, {}},
      {10, 5171.9f, 5000.0f, 5172.0f, 5000.0f, {}},
      {11, 5000.0f, 5507.9f, 5000.0f, 5508.0f, {}},
      {12, 4885.1f, 5000.0f, 4885.0f, 5000.0f, {}},
      {13, 5000.0f, 5251.1f, 5000.0f, 5251.0f, {}},
  };
  for (const Leg& leg : legs) {
    set_step(leg.step);
    // None of these turns yields 77, so a kept 77 shows that the leg did nothing and a lost one
    // that it turned.
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 77);
    place(leg.x_before, 3.0f, leg.z_before);
    EXPECT_EQ(update(), Lines{}) << leg.step;
    EXPECT_EQ(step(), leg.step);
    EXPECT_EQ(yaw(), 77u);
    place(leg.x_on, 3.0f, leg.z_on);
    EXPECT_EQ(update(), leg.work) << leg.step;
    EXPECT_EQ(step(), leg.step + 1);
    EXPECT_NE(yaw(), 77u) << leg.step;
    EXPECT_EQ(floor(), 3.0f);
  }
}

TEST_F(Act148Test, LegHeadingsPointTowardTheNextPoint) {
  // leg 3 turns toward (5380, 5650); leg 10 toward (5172, 5508); leg 11 toward (4885, 5508);
  // leg 5, once the stop motion has ended, toward (4684, 5460)
  struct Case { u32 step; f32 x, z; s32 yaw; };
  // The bearing runs from the point to the character. In the first case that way is (0, -650), a
  // bearing of 16384, less 16384 = 0. Toward -z the bearing comes out as 49153, hence 32769. On
  // the point itself the zero vector has bearing 0, hence -16384.
  for (const Case c : {Case{3, 5380.0f, 5000.0f, 0},        // straight toward +z
                       Case{5, 4684.0f, 5600.0f, 32769},    // toward -z (stop motion ended)
                       Case{10, 5172.0f, 5600.0f, 32769},   // toward -z: one over
                       Case{11, 5000.0f, 5508.0f, -16384},  // toward -x
                       Case{9, 5028.0f, 5251.0f, 16384},    // toward +x (5172, 5251)
                       Case{10, 5172.0f, 5508.0f, -16384}}) {  // on the point itself
    set_step(c.step);
    place(c.x, 0.0f, c.z);
    layer0_running(c.step != 5);
    update();
    EXPECT_EQ(step(), c.step + 1);
    EXPECT_EQ(yaw_word(), c.yaw) << c.step;
  }
}

TEST_F(Act148Test, MotionEndLegsActOnTheFirstFrameTheLayerStops) {
  for (const auto& [at, work] : {std::pair{2u, Lines{"motion 1015 2 10 0"}}, {7u, Lines{"motion 1015 2 10 0"}},
                                 {15u, Lines{"motion 1090 4 0 0"}}, {16u, Lines{"done count"}}}) {
    set_step(at);
    layer0_running(true);
    EXPECT_EQ(update(), Lines{}) << at;
    layer0_running(false);
    EXPECT_EQ(update(), work) << at;
    EXPECT_EQ(step(), at + 1);
  }
}

TEST_F(Act148Test, StopsFaceFixedWaysAndTheSecondCountsItsFrames) {
  set_step(4);
  place(5380.0f, 0.0f, 5649.0f);
  EXPECT_EQ(update(), Lines{});
  place(5380.0f, 0.0f, 5650.0f);
  EXPECT_EQ(update(), Lines{"motion 1002 4 0 0"});
  EXPECT_EQ(yaw(), 0x4000u);
  // the walk on restarts the count
  set_countdown(40);
  layer0_running(false);
  EXPECT_EQ(update(), Lines{"motion 1015 2 10 0"});
  EXPECT_EQ(countdown(), 0);
  EXPECT_EQ(step(), 6u);
  place(4700.0f, 0.0f, 5460.0f);
  // Step 6 counts before it tests its mark, so these two frames short of 4684 give 1 and 2, and
  // the frame that reaches the mark still adds the third.
  EXPECT_EQ(update(), Lines{});
  EXPECT_EQ(update(), Lines{});
  EXPECT_EQ(countdown(), 2);
  place(4684.0f, 0.0f, 5460.0f);
  EXPECT_EQ(update(), Lines{"motion 1002 4 0 0"});
  EXPECT_EQ(countdown(), 3);
  EXPECT_EQ(yaw(), 0xC001u);
  EXPECT_EQ(step(), 7u);
}

TEST_F(Act148Test, SecondStopReachedOnItsFirstFrame) {
  set_step(6);
  set_countdown(0);
  // Far past the mark rather than on it: the test is x <= 4684, so an overshoot ends the step too,
  // and the count is already 1 by then.
  place(4000.0f, 0.0f, 0.0f);
  EXPECT_EQ(update(), Lines{"motion 1002 4 0 0"});
  EXPECT_EQ(countdown(), 1);
  EXPECT_EQ(step(), 7u);
}

TEST_F(Act148Test, TheLastLegPutsTheCharacterOnTheHaltSpot) {
  set_step(14);
  place(5027.0f, 8.0f, 0.0f);
  EXPECT_EQ(update(), Lines{});
  EXPECT_EQ(floor(), 8.0f);
  // An overshoot in x, with z far off, must still end on the exact spot, since the step stores all
  // three coordinates.
  place(9000.0f, 8.0f, -300.0f);
  EXPECT_EQ(update(), Lines{"motion 1013 4 0 0"});
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 5028.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4), 1.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 8), 5183.0f);
  // The turn is taken after the position is stored: from (5028, 5183) to (5040, 5379) is 12 along
  // x and 196 along z, about 3.5 degrees off +z, or 638 units. Turning first would use (9000,
  // -300) and give another yaw.
  EXPECT_EQ(yaw(), 638u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_STEP_COUNTDOWN), 17u);
  EXPECT_EQ(step(), 15u);
  EXPECT_EQ(floor(), 71.6875f);  // already in the frame the step completes
}

TEST_F(Act148Test, FinishedOrForeignStepsOnlyHoldTheFloor) {
  for (const u32 at : {17u, 18u, 255u}) {
    set_step(at);
    place(1.0f, 2.0f, 3.0f);
    // Zeroed so that the height found afterwards must have been stored by this frame's tail.
    psp_store_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT, 0.0f);
    EXPECT_EQ(update(), Lines{}) << at;
    EXPECT_EQ(step(), at);
    EXPECT_EQ(floor(), 71.6875f);
  }
  // step 13's completing frame still follows the character's height
  set_step(13);
  place(5000.0f, 6.0f, 5000.0f);
  update();
  EXPECT_EQ(step(), 14u);
  EXPECT_EQ(floor(), 6.0f);
}

TEST_F(Act148Test, ACoordinateThatIsNotANumberPassesNoMark) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // These marks cover both <= and >= on both axes. Every comparison with a NaN is false, so the
  // step holds; a mark rewritten as a negated opposite test would let it through.
  for (const u32 at : {1u, 3u, 4u, 6u, 12u, 14u}) {
    set_step(at);
    place(nan, 0.0f, nan);
    EXPECT_EQ(update(), Lines{}) << at;
    EXPECT_EQ(step(), at);
  }
}

}  // namespace
