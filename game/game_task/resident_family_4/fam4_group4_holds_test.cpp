// Group 4's holds of motion 74 and its single actions, run frame by frame.
#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the hold and single-action routines one pass at a time on a guest actor and checks two
// things: bytes in guest memory and the ordered log of calls. The callees are faked, so each log
// line shows a call and the arguments it received. step() runs a routine once, set_step() places
// the actor in the middle of one, playing() says whether its motion still runs, and take() returns
// the lines logged since the previous take(). State carries over between passes, so the order of
// the calls in each test matters.
constexpr u32 MANAGER = 0x08E10000;

class HoldsTest : public ResidentTest {
 protected:
  // The answer the faked window test gives on each call until a test changes it.
  bool window = false;

  // The base fixture is set up first, then the callees are replaced. The register lists choose
  // which arguments end up in a log line.
  void SetUp() override {
    ResidentTest::SetUp();
    // The spawn routines receive this pointer in a0, which is why their log lines start with
    // 8e10000.
    psp_store_u32(0x09C18FD0, MANAGER);
    track(gt::actor_begin_action::address, "begin");
    logged(gt::family4_finish_action::address, "finish", {R_A1, R_A2});
    // The last list names float registers, which adds f12=0.3 to the pulse lines.
    logged(gs::spawn_class1c_on_entity_wrapper::address, "pulse", {R_A0, R_A1}, 0, {12});
    logged(gt::spawn_task_object_28::address, "spawn28", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1});
    logged(gt::spawn_task_object_26::address, "spawn26", {R_A0, R_A1, R_A2});
    logged(gt::family4_curve_motion_start::address, "curve", {R_A0, R_A1});
    logged(gt::actor_emit_object_and_sound::address, "emit", {R_A0, R_A1, R_A2});
    logged(eb::actor_flags_set::address, "flags", {R_A0, R_A1});
    track(gt::actor_set_byte_1522_to_5::address, "b1522");
    track(eb::actor_clear_velocity_acceleration::address, "clear");
    // Besides answering, the fake checks that the animator at ACTOR + 128 is asked about layer 0,
    // and logs the frame from f12 so tests can tell which frame was requested.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("window " + fstr(guest_regs.f[12]));
      reg(R_V0) = window ? 1 : 0;
    });
  }
  void countdown(u32 v) { put16(1914, v); }
  // Sign-extended, so a countdown that has passed zero reads as -2 and not as 65534.
  s32 countdown() { return static_cast<s16>(u16_at(1914)); }
};

TEST_F(HoldsTest, HoldTimedPlaysMotion74TwiceThenAsksForSubAction29) {
  const u32 r = gt::fam4_action_m74_hold_timed::address;
  put8(488, 52);
  put32(1592, 0x20);
  // A non-zero start value makes the later check for 0 prove that step 0 clears the byte.
  put8(471, 9);
  countdown(100);
  step(r);
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(u8_at(471), 0u);
  EXPECT_EQ(u8_at(1520), 5u);
  EXPECT_EQ(take(), std::vector<std::string>{"motion 74 0 0"});
  // Step 1: the pulse on frames whose low bits equal twice the slot.
  put16(486, 3);
  // Slot 3 gives 6. Frame 38 matches because the 32 is outside the compared bits, while frame 39
  // gives 7 and does not.
  frame(32 + 6);
  playing(true);
  step(r);
  EXPECT_EQ(take(), std::vector<std::string>{"pulse 8c00000 13 f12=0.3"});
  frame(32 + 7);
  step(r);
  EXPECT_TRUE(take().empty());
  // Step 0 does not count: the two passes in step 1 take 100 to 98, and the next two passes take
  // it to 96.
  EXPECT_EQ(countdown(), 98);
  playing(false);
  step(r);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(take(), (std::vector<std::string>{"motion 74 0 0", "spawn28 8e10000 8c00000 7 0 0 0"}));
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"motion 74 0 0", "change 4 29 4"}));
  EXPECT_EQ(countdown(), 96);
  // The resting step repeats the change while handed over and keeps the motion looping.
  set_step(3);
  // The motion is still stopped here, so the pass shows both the repeated change and the restart.
  // With the byte cleared and the motion playing, step 3 does neither.
  put8(1755, 1);
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"change 4 29 4", "motion 74 0 0"}));
  put8(1755, 0);
  set_step(3);
  playing(true);
  step(r);
  EXPECT_TRUE(take().empty());
}

// Each row runs one pass of step 1 with the motion stopped, on a frame that fits slot 0 (64 has
// low bits 0). Both effects could therefore appear at once, and only the kind and the flag decide
// whether they do.
TEST_F(HoldsTest, HoldTimedEffectsNeedKind52Or85AndTheRageBit) {
  struct Row {
    u32 kind, flags;
    bool effects;
  };
  for (const Row& row : {Row{52, 0x20, true}, Row{85, 0x20, true}, Row{85, 0, false}, Row{51, 0x20, false},
                         Row{62, 0x20, false}}) {
    set_step(1);
    put8(488, row.kind);
    put32(1592, row.flags);
    put16(486, 0);
    frame(64);
    countdown(50);
    playing(false);
    step(gt::fam4_action_m74_hold_timed::address);
    const std::vector<std::string> expected =
        row.effects ? std::vector<std::string>{"pulse 8c00000 13 f12=0.3", "motion 74 0 0", "spawn28 8e10000 8c00000 7 0 0 0"}
                    : std::vector<std::string>{"motion 74 0 0"};
    EXPECT_EQ(take(), expected) << row.kind;
  }
}

TEST_F(HoldsTest, HoldTimedEndsInGroup0WhenTheCountdownRunsOut) {
  const u32 r = gt::fam4_action_m74_hold_timed::address;
  // The countdown is signed: 1 reaches 0 on this pass, 0 is already spent, and 0xFFF0 is -16. All
  // three end the hold.
  for (u32 start : {1u, 0u, 0xFFF0u}) {
    set_step(1);
    put8(488, 53);
    countdown(start);
    playing(false);
    step(r);
    // Motion 74 appears twice because step 1 restarts the stopped motion before the ending starts
    // it again. Kind 53 adds no effects.
    EXPECT_EQ(take(), (std::vector<std::string>{"motion 74 0 0", "motion 74 0 0", "change 0 14 4"})) << start;
    // The step byte already holds 5 when the change is requested, so the order of those two writes
    // is part of the check.
    EXPECT_EQ(steps_at_change.back(), 5u);
  }
  // In step 2 both ends on one pass: (4, 29) first, then (0, 14).
  set_step(2);
  countdown(1);
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"motion 74 0 0", "change 4 29 4", "motion 74 0 0", "change 0 14 4"}));
  // Step 5 repeats the change to (0, 14), as step 3 does for (4, 29). Step 4 does nothing, even
  // with the byte at 1755 set and the motion stopped.
  set_step(5);
  put8(1755, 1);
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"change 0 14 4", "motion 74 0 0"}));
  set_step(4);
  step(r);
  EXPECT_TRUE(take().empty());
}

TEST_F(HoldsTest, ThreeMotionsRunOnWhateverTheCountdown) {
  const u32 r = gt::fam4_action_m74_m75_m76::address;
  put8(488, 85);
  // Starting at 1 makes the countdown reach zero on the first pass of step 1, so the later motions
  // show that this routine does not end on it.
  countdown(1);
  put8(471, 9);
  step(r);
  EXPECT_EQ(u8_at(1520), 5u);
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(u8_at(471), 0u);
  take();
  put16(486, 1);
  frame(2);
  playing(true);
  step(r);
  EXPECT_EQ(take(), std::vector<std::string>{"pulse 8c00000 13 f12=0.3"});
  playing(false);
  // Frame 3 is not twice slot 1, which keeps the pulse out of the lines for the motion changes.
  frame(3);
  step(r);
  EXPECT_EQ(take(), std::vector<std::string>{"motion 75 0 0"});
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"motion 76 0 0", "spawn28 8e10000 8c00000 6 2 0 0"}));
  // Three counted passes take 1 to -2; the count does not stop at zero.
  EXPECT_EQ(countdown(), -2);
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"motion 74 0 0", "change 4 29 4"}));
  EXPECT_EQ(countdown(), -2);  // not counted in step 3
  set_step(4);
  put8(1755, 1);
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"change 4 29 4", "motion 74 0 0"}));
  // Other kinds start no effects.
  put8(1755, 0);
  // Frame 2 would give a pulse and step 2 a spawn for kind 85, so with kind 51 only the two
  // motions may remain.
  put8(488, 51);
  set_step(1);
  frame(2);
  step(r);
  set_step(2);
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"motion 75 0 0", "motion 76 0 0"}));
}

TEST_F(HoldsTest, HoldToGroup0LoopsMotion74UntilTheCountdownRunsOut) {
  const u32 r = gt::fam4_action_m74_hold_to_0_14::address;
  // Step 0 leaves the count alone, the playing pass takes 2 to 1, and the stopped pass reaches 0.
  // That last pass logs the loop's restart, then the ending's motion and change.
  countdown(2);
  step(r);
  EXPECT_EQ(u8_at(1520), 5u);
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(take(), std::vector<std::string>{"motion 74 0 0"});
  playing(true);
  step(r);
  EXPECT_TRUE(take().empty());
  playing(false);
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"motion 74 0 0", "motion 74 0 0", "change 0 14 4"}));
  set_step(2);
  put8(1755, 1);
  playing(true);
  step(r);
  EXPECT_EQ(take(), std::vector<std::string>{"change 0 14 4"});
}

TEST_F(HoldsTest, LandingSnapsWithin180SizeUnitsOfTheGround) {
  const u32 r = gt::fam4_action_m66_m67_land::address;
  fake_fn(gt::family4_curve_motion_update::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    putf(516, f_at(516) - 100.0f);
    log("move");
  });
  put8(1527, 1);
  step(r);
  EXPECT_EQ(u8_at(1527), 0u);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(take(), (std::vector<std::string>{"begin", "motion 66 0 0", "curve 8c00000 0"}));
  putf(716, 50.0f);
  // The limit is the ground plus 180 times the size: 50 + 180 * 0.5 = 140. A height of 141 keeps
  // falling, and exactly 140 lands and snaps to 50.
  putf(544, 0.5f);
  putf(516, 241.0f);  // 141 after the move: above 50 + 90
  step(r);
  EXPECT_EQ(take(), std::vector<std::string>{"move"});
  EXPECT_EQ(u8_at(640), 2u);
  putf(516, 240.0f);  // exactly 140 after the move
  step(r);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_FLOAT_EQ(f_at(516), 50.0f);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(take(), (std::vector<std::string>{"move", "motion 67 0 0", "clear"}));
  playing(false);
  step(r);
  EXPECT_EQ(u32_at(1044), 60u);
  EXPECT_EQ(take(), std::vector<std::string>{"motion 63 0 0"});
  int frames = 0;
  // The timer of 60 takes 60 passes to run out, the last of which starts motion 64. The bound of
  // 100 stops the loop if the step never changes.
  while (step_byte() == 3 && frames < 100) {
    step(r);
    ++frames;
  }
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(take(), std::vector<std::string>{"motion 64 0 0"});
  step(r);
  EXPECT_EQ(step_byte(), 5u);
  EXPECT_EQ(take(), (std::vector<std::string>{"finish 0 0", "clear"}));
  // A size of 0: the landing needs y <= ground exactly.
  set_step(1);
  putf(544, 0.0f);
  // With no size margin the limit is 50: 150.5 becomes 50.5 and stays in step 1, while 150.0
  // becomes 50.0 and lands.
  putf(516, 150.5f);
  step(r);
  EXPECT_EQ(step_byte(), 1u);
  putf(516, 150.0f);
  step(r);
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(HoldsTest, Motion65HoldEndsInSubAction27) {
  const u32 r = gt::fam4_action_m65_timed_to_0_27::address;
  put8(1527, 1);
  put8(640, 2);
  step(r);
  EXPECT_EQ(u8_at(1527), 0u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(take(), (std::vector<std::string>{"b1522", "begin", "motion 65 0 0", "flags 8c00000 20000"}));
  // A timer of 1 runs out on this pass and asks for the change; the value 3 further down leaves
  // the routine in step 1.
  put32(1044, 1);
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"b1522", "change 0 27 4"}));
  set_step(2);
  // Step 2 repeats the change only while this byte is set; without it, only the b1522 call
  // remains.
  put8(1755, 1);
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"b1522", "change 0 27 4"}));
  put8(1755, 0);
  set_step(2);
  step(r);
  EXPECT_EQ(take(), std::vector<std::string>{"b1522"});
  set_step(1);
  put32(1044, 3);
  step(r);
  EXPECT_EQ(step_byte(), 1u);
}

TEST_F(HoldsTest, Motion79EmitsTypeVariantMinusOne) {
  for (u32 variant : {0u, 1u, 2u, 3u, 4u}) {
    set_step(0);
    put8(640, 2);
    // The variant arrives in a1. Values 1 to 3 emit 0 to 2, while 0 and 4 lie outside the range
    // and emit nothing.
    reg(R_A1) = variant;
    step(gt::fam4_action_m79_emit::address);
    EXPECT_EQ(u8_at(640), 0u);
    std::vector<std::string> expected{"motion 79 0 0", "begin"};
    if (variant >= 1 && variant <= 3) expected.push_back("emit 8c00000 8c00200 " + hex(variant - 1));
    EXPECT_EQ(take(), expected) << variant;
  }
  playing(false);
  step(gt::fam4_action_m79_emit::address);
  EXPECT_EQ(take(), std::vector<std::string>{"finish 0 0"});
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(HoldsTest, Motions60To82StartTheirTaskObjectsOnTheirFrames) {
  const u32 r = gt::fam4_action_m60_m81_m82_spawn26::address;
  put8(640, 2);
  step(r);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(take(), (std::vector<std::string>{"motion 60 0 50", "begin"}));
  step(r);
  EXPECT_EQ(take(), std::vector<std::string>{"window 94"});
  window = true;
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"window 94", "motion 81 12 20"}));
  // With the motion playing, an open window gives only the spawn. The next pass closes the window
  // and stops the motion, which shows the move to motion 82 on its own.
  playing(true);
  step(r);
  EXPECT_EQ(u8_at(1153), 1u);
  EXPECT_EQ(take(), (std::vector<std::string>{"window 40", "spawn26 8e10000 8c00000 20"}));
  window = false;
  playing(false);
  step(r);
  EXPECT_EQ(u8_at(1153), 0u);
  EXPECT_EQ(take(), (std::vector<std::string>{"window 40", "motion 82 0 0"}));
  window = true;
  playing(true);
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"window 88", "spawn26 8e10000 8c00000 29"}));
  window = false;
  playing(false);
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"window 88", "finish 0 0"}));
  EXPECT_EQ(step_byte(), 4u);
}

}  // namespace
