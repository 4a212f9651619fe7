/*
 * Drives the timed holds, the regen hold and the closing actions frame by frame and checks what
 * each frame calls and stores. The routines they call are replaced by fakes that check the
 * arguments and log one text event each, so a test compares one ordered list covering both the
 * calls and the marks left at the end of every frame. A test sets the step, the timer and the
 * other actor fields in memory, drives some frames, then reads the fields back. The step carries
 * over from one drive to the next, so later checks in a test start where the earlier ones stopped.
 */
#include <bit>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

// Byte offsets into the actor. FLAGS and TIMER are words, MAX_HP is a halfword read as signed, and
// the rest are single bytes.
constexpr u32 MODE = 640, FLAGS = 1040, TIMER = 1044, MARK = 1206, CONTROLLED = 1755, MAX_HP = 1054;

using Events = std::vector<std::string>;

class Fam2HoldTest : public ActorStepTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the fakes below replace some of its own, CHANGE among
    // them.
    ActorStepTest::SetUp();
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      // The fake has to make the store itself, since drive reads +975 back after the frame. Drive
      // presets +1206 to 9, so a 2 found there now means the mark was written too early, and the
      // extra event breaks the expected list.
      psp_store_u8(ACTOR + 975, reg(R_A1));
      // the mark of +1206 follows the setter
      if (psp_load_u8(ACTOR + MARK) == 2) log("1206 before 975");
    });
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("params " + str(reg(R_A1)));
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 34u);
      // The point is read during the call, while the caller's stack frame still holds it.
      EXPECT_EQ(psp_load_float(reg(R_A2) + 0), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 200.0f);
      EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[12]), 0x3FCCCCCDu);  // 1.6
      EXPECT_LT(reg(R_A2), reg(R_SP) + 32) << "the point lies in the caller's frame";
      EXPECT_GE(reg(R_A2), reg(R_SP));
      log("effect");
    });
    fake_fn(gt::actor_joint_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    fake_fn(gt::actor_hp_regen_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("regen " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    fake_fn(gt::actor_clear_byte_1350::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("clear1350");
    });
    // The change of a mode-4 hand-over as the network-play rule makes it: the step is left
    // as it is unless the actor is controlled (the fixture's CHANGE resets the step always).
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The logged step is the one at the moment of the call, so "step 3" shows that the step was
      // advanced before the hand-over.
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " step " + str(step_byte()));
    });
  }
  void run_a1(u32 address, u32 a1) {
    // Both arguments are loaded again for every frame, because a hold overwrites a1 with the mark
    // value 2.
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
  }
  // Frames of a routine, with layer 0 playing on odd frames; each frame's events and the marks.
  Events drive(u32 address, u32 a1, int frames) {
    Events all;
    for (int i = 0; i < frames; ++i) {
      // The count restarts with each drive: frame 0 is not playing, frame 1 is, frame 2 is not. A
      // motion started in frame 0 therefore holds its step in frame 1 and ends in frame 2.
      playing(i % 2 == 1);
      // 9 is a value the routines do not write, so a 9 after the frame means the byte was left
      // alone.
      psp_store_u8(ACTOR + MARK, 9);
      psp_store_u8(ACTOR + 975, 9);
      run_a1(address, a1);
      for (auto& e : take()) all.push_back(e);
      all.push_back("/" + str(psp_load_u8(ACTOR + 975)) + " " + str(psp_load_u8(ACTOR + MARK)));
    }
    return all;
  }
};

TEST_F(Fam2HoldTest, Hold38And34ClosesByVariant) {
  struct Case {
    u32 a1;
    const char* change;
  };
  // Only the low byte of a1 selects the variant, so 0x100 closes with (0,6) just as 0 does.
  const Case cases[] = {{0, "change 0 6 4 step 3"}, {1, "change 0 42 4 step 3"}, {0x100, "change 0 6 4 step 3"}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + MODE, 3);
    psp_store_u32(ACTOR + FLAGS, 0x7);
    // Frame 2 starts motion 34, frame 3 counts 2 to 1, and frame 4 counts 1 to 0 and hands over.
    psp_store_u32(ACTOR + TIMER, 2);
    EXPECT_EQ(drive(gt::fam2_action_timed_hold_38_34::address, c.a1, 5),
              (Events{"motion 38 0 0", "params 1", "/2 2", "/2 2", "motion 34 0 0", "/2 2", "/2 2", c.change, "/2 2"}))
        << c.a1;
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
    // Only bit 1 is cleared: 0x7 becomes 0x5.
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x5u);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 0u);
    // The last step repeats the hand-over only while the actor is controlled.
    psp_store_u8(ACTOR + CONTROLLED, 0);
    EXPECT_EQ(drive(gt::fam2_action_timed_hold_38_34::address, c.a1, 1), Events{"/2 2"});
    psp_store_u8(ACTOR + CONTROLLED, 1);
    EXPECT_EQ(drive(gt::fam2_action_timed_hold_38_34::address, c.a1, 1), (Events{c.change, "/2 2"}));
    psp_store_u8(ACTOR + CONTROLLED, 0);
  }
  // A step past the last matches no branch, so only the two marks are written.
  set_step(4);
  EXPECT_EQ(drive(gt::fam2_action_timed_hold_38_34::address, 0, 1), Events{"/2 2"});
}

TEST_F(Fam2HoldTest, HoldTimerRunsOutOnItsFirstFrameAtOneOrBelow) {
  // The count is taken first and then tested as signed: 1 gives 0, 0 gives -1 and 0xFFFFFFFB (-5)
  // gives -6, all of which end the hold.
  for (u32 timer : {1u, 0u, 0xFFFFFFFBu}) {
    set_step(2);
    psp_store_u32(ACTOR + TIMER, timer);
    EXPECT_EQ(drive(gt::fam2_action_timed_hold_38_34::address, 0, 1), (Events{"change 0 6 4 step 3", "/2 2"}));
  }
  set_step(2);
  psp_store_u32(ACTOR + TIMER, 0x80000000u);  // wraps to the largest count: no end
  EXPECT_EQ(drive(gt::fam2_action_timed_hold_38_34::address, 0, 1), Events{"/2 2"});
}

TEST_F(Fam2HoldTest, Holds75128137DifferInModeAndClosing) {
  struct Case {
    u32 address, mode;
    const char* change;
  };
  const Case cases[] = {{gt::fam2_action_timed_hold_75_128_137::address, 1, "change 0 15 4 step 4"},
                        {gt::fam2_action_timed_hold_75_128_137_b::address, 0, "change 0 17 4 step 4"}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + MODE, 3);
    psp_store_u32(ACTOR + FLAGS, 0x3);
    // Frame 4 starts motion 137. Frame 5 counts to 1, which gives the effect without the sound;
    // frame 6 counts to 0, hands over, and still gives the effect and the sound, as 0 is a
    // multiple of 135.
    psp_store_u32(ACTOR + TIMER, 2);
    EXPECT_EQ(drive(c.address, 0, 7),
              (Events{"motion 75 0 0", "params 1", "/2 2", "/2 2", "motion 128 0 0", "/2 2", "/2 2",
                      "motion 137 0 0", "/2 2", "effect", "/2 2", c.change, "effect", "sound 87 35 0",
                      "/2 2"}));
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), c.mode);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
    // Step 4 keeps the effect and the sound test going, with or without the hand-over.
    EXPECT_EQ(drive(c.address, 0, 1), (Events{"effect", "sound 87 35 0", "/2 2"}));
    psp_store_u8(ACTOR + CONTROLLED, 1);
    // Step 4 tests the timer without counting it down, so 7 stays 7 and gives no sound, while a
    // timer left at 0 sounds on each frame.
    psp_store_u32(ACTOR + TIMER, 7);
    EXPECT_EQ(drive(c.address, 0, 1), (Events{c.change, "effect", "/2 2"}));
    psp_store_u8(ACTOR + CONTROLLED, 0);
  }
}

// The sound plays on the countdown frames on which the timer becomes a multiple of 135.
TEST_F(Fam2HoldTest, HoldSoundFollowsTheTimer) {
  struct Case {
    u32 timer;
    bool sound;
  };
  // The value tested is the one after the count: 271 gives 270, which sounds, and 270 gives 269,
  // which does not. The division is signed: 0xFFFFFF7A becomes -135 and sounds, though the same
  // bits taken as unsigned leave a remainder.
  const Case cases[] = {{271, true}, {136, true}, {137, false}, {1, true}, {270, false}, {0xFFFFFF7Au, true},
                        {0xFFFFFF79u, false}};
  for (const Case& c : cases) {
    set_step(3);
    psp_store_u32(ACTOR + TIMER, c.timer);
    const Events got = drive(gt::fam2_action_timed_hold_75_128_137_b::address, 0, 1);
    bool sound = false;
    // The list is searched, not compared whole, because timers that reach 0 or below also log the
    // hand-over.
    for (const auto& e : got) sound = sound || e == "sound 87 35 0";
    EXPECT_EQ(sound, c.sound) << c.timer;
  }
  set_step(5);
  EXPECT_EQ(drive(gt::fam2_action_timed_hold_75_128_137::address, 0, 1), Events{"/2 2"});
}

TEST_F(Fam2HoldTest, RegenHoldRaisesTowardThirtyPercent) {
  set_step(0);
  // Unlike the other holds, this one sets its own timer in step 0, so the 5 must be replaced by
  // 9000.
  psp_store_u32(ACTOR + TIMER, 5);
  psp_store_u8(ACTOR + MODE, 3);
  psp_store_u32(ACTOR + FLAGS, 0x2);
  // 30 % of 99 is 29.7, cut to the 29 passed to the regen step.
  psp_store_u16(ACTOR + MAX_HP, 99);
  EXPECT_EQ(drive(gt::fam2_action_regen_hold_32_31::address, 0, 3),
            (Events{"motion 32 0 0", "params 1", "/2 2", "/2 2", "motion 31 0 0", "/2 2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 9000u);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0u);
  EXPECT_EQ(drive(gt::fam2_action_regen_hold_32_31::address, 0, 1), (Events{"regen 1 29 6", "/2 2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 8999u);
  psp_store_u16(ACTOR + MAX_HP, 0xFFF6);  // -10 as a signed halfword
  psp_store_u32(ACTOR + TIMER, 1);
  // The last counted frame still regenerates before it closes. The limit is -10 * 0.3 = -3, logged
  // as the unsigned 4294967293.
  EXPECT_EQ(drive(gt::fam2_action_regen_hold_32_31::address, 0, 1),
            (Events{"regen 1 4294967293 6", "clear1350", "change 0 19 4 step 3", "/2 2"}));
  EXPECT_EQ(drive(gt::fam2_action_regen_hold_32_31::address, 0, 1), Events{"/2 2"});
  psp_store_u8(ACTOR + CONTROLLED, 1);
  EXPECT_EQ(drive(gt::fam2_action_regen_hold_32_31::address, 0, 1), (Events{"change 0 19 4 step 3", "/2 2"}));
  set_step(4);
  EXPECT_EQ(drive(gt::fam2_action_regen_hold_32_31::address, 0, 1), Events{"/2 2"});
}

// The closing actions: +1206 at 2 while the motion plays, 0 once it ends, +975 never written.
TEST_F(Fam2HoldTest, ClosingActionsHandOverTo07) {
  struct Case {
    u32 address;
    const char* motion;
  };
  const Case cases[] = {{gt::fam2_action_close_37::address, "motion 37 0 0"},
                        {gt::fam2_action_close_124::address, "motion 124 0 0"},
                        {gt::fam2_action_close_33::address, "motion 33 0 0"}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + MODE, 3);
    psp_store_u32(ACTOR + FLAGS, 0x2);
    // The previous case leaves this at 1, which would add a second hand-over in frame 3.
    psp_store_u8(ACTOR + CONTROLLED, 0);
    // Frame 2 writes the mark as 2 and then 0 once the motion is over, hence "/9 0". Frame 3 is in
    // the last step and writes neither byte, hence "/9 9".
    EXPECT_EQ(drive(c.address, 0, 4),
              (Events{c.motion, "params 0", "/9 2", "/9 2", "change 0 7 4 step 2", "/9 0", "/9 9"}));
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
    // Bit 1 survives here, as the closing actions do not clear it the way the holds do.
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x2u);
    psp_store_u8(ACTOR + CONTROLLED, 1);
    EXPECT_EQ(drive(c.address, 0, 1), (Events{"change 0 7 4 step 2", "/9 9"}));
    set_step(3);
    EXPECT_EQ(drive(c.address, 0, 1), Events{"/9 9"});
  }
}

}  // namespace
