// Group 4's single motions, timed holds and chain openers, run frame by frame.
#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Drives the group's routines one frame per call and checks the actor's bytes and the ordered log
// of the calls each frame makes. SetUp replaces the callees with logging fakes, while the motion
// and change lines come from the base fixture. Tests move an action along by setting the step
// byte, the countdown at 1044, the playing state or the byte at 1755, which lets a resting step
// repeat its change. take() hands over the log and empties it, so each expectation covers just the
// frames since the previous one.
class ChainsTest : public ResidentTest {
 protected:
  bool reached = false;  // what the frame-14 test answers

  void SetUp() override {
    ResidentTest::SetUp();
    // The ground and turning bytes as an earlier action left them: every opening clears both.
    put8(640, 2);
    put8(1527, 1);
    track(gt::actor_begin_action::address, "begin");
    track(gt::family4_finish_action::address, "finish");
    track(gt::actor_set_slot_triple::address, "slots");
    logged(gt::actor_set_byte_975::address, "b975", {R_A1});
    logged(gt::kind_scaled_behaviour_call::address, "periodic", {R_A1});
    logged(gs::spawn_class18::address, "bar", {R_A0, R_A1, R_A2, R_A3}, 0, {12, 13});
    // The fake checks that the animator at actor + 128 and layer 0 are asked about, logs the frame
    // number, and answers in v0 with whatever the test has put in reached.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("reached " + fstr(guest_regs.f[12]));
      reg(R_V0) = reached ? 1 : 0;
    });
  }
  // The variant travels in a1 and has to be set again before each frame, since the routine takes
  // it from the register on every call. Routines without a variant are stepped directly.
  void run(u32 routine, u32 variant) {
    reg(R_A1) = variant;
    step(routine);
  }
};

TEST_F(ChainsTest, OneMotionRoutinesPlayTheirMotionThenFinish) {
  using P = std::pair<u32, u32>;
  for (auto [routine, record] : {P{gt::fam4_action_m61_once::address, 61u}, P{gt::fam4_action_m60_once::address, 60u}}) {
    set_step(0);
    // The previous routine's opening cleared this byte, so it is made nonzero again for the second
    // pass to prove anything.
    put8(640, 2);
    step(routine);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(take(), (std::vector<std::string>{"motion " + str(record) + " 0 0", "begin"}));
    playing(true);
    step(routine);
    EXPECT_TRUE(take().empty());
    playing(false);
    step(routine);
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(take(), std::vector<std::string>{"finish"});
    step(routine);  // the resting step
    EXPECT_TRUE(take().empty());
  }
}

// The countdown is loaded on the frame that enters step 2 and first lowered on the next one, so
// 200 takes exactly 200 more calls to reach zero.
TEST_F(ChainsTest, TimedHoldOfVariantZeroHoldsKind84For200Frames) {
  const u32 r = gt::fam4_action_m69_m70_timed::address;
  put8(488, 84);
  run(r, 0);
  EXPECT_EQ(take(), (std::vector<std::string>{"motion 69 0 0", "begin"}));
  playing(false);
  run(r, 0);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 200u);
  EXPECT_EQ(take(), std::vector<std::string>{"motion 63 0 0"});
  int frames = 0;
  // The 300 limit ends the loop if the hold never runs out, and the count check then fails instead
  // of the test hanging.
  while (step_byte() == 2 && frames < 300) {
    run(r, 0);
    ++frames;
  }
  EXPECT_EQ(frames, 200);
  EXPECT_EQ(take(), std::vector<std::string>{"motion 64 0 0"});
  run(r, 0);
  EXPECT_EQ(take(), std::vector<std::string>{"finish"});
}

TEST_F(ChainsTest, TimedHoldVariantsByMotionsTimerAndEnd) {
  struct Row {
    u32 variant, kind, m0, m1, m2, timer;
    bool bar;
  };
  // Odd variants play 70, 77 and 78, even ones 69, 63 and 64. Variants 2 and 3 keep the given
  // countdown of 30 and show the bar, the others get 90. The last row, 0x103, must act as variant
  // 3 because only the low byte counts.
  for (const Row& row : {Row{1, 52, 70, 77, 78, 90, false}, Row{0, 53, 69, 63, 64, 90, false},
                         Row{2, 84, 69, 63, 64, 30, true}, Row{3, 52, 70, 77, 78, 30, true},
                         Row{0x103, 52, 70, 77, 78, 30, true}}) {
    const u32 r = gt::fam4_action_m69_m70_timed::address;
    set_step(0);
    put8(488, row.kind);
    put32(1044, 30);
    // Half the end frame plus the countdown is 60 / 2 + 30 = 60, logged in hex as 3c in the bar's
    // a3.
    putf(156, 60.0f);
    put8(640, 2);
    run(r, row.variant);
    EXPECT_EQ(u8_at(640), 0u);
    std::vector<std::string> first{"motion " + str(row.m0) + " 0 0"};
    if (row.bar) first.push_back("bar 8c00000 1 11 3c f12=100 f13=2");
    first.push_back("begin");
    EXPECT_EQ(take(), first) << row.variant;
    playing(false);
    run(r, row.variant);
    EXPECT_EQ(u32_at(1044), row.timer);
    EXPECT_EQ(take(), std::vector<std::string>{"motion " + str(row.m1) + " 0 0"});
    // With 1 left, a single frame brings the countdown to zero and starts the closing motion.
    put32(1044, 1);
    run(r, row.variant);
    EXPECT_EQ(take(), std::vector<std::string>{"motion " + str(row.m2) + " 0 0"});
    run(r, row.variant);
    EXPECT_EQ(take(), std::vector<std::string>{row.bar ? "change 0 25 4" : "finish"}) << row.variant;
    if (row.bar) {
      // The step is set by hand because the change does not leave the action in its resting step.
      // There the change repeats only while 1755 is nonzero.
      set_step(4);
      put8(1755, 0);
      run(r, row.variant);
      EXPECT_TRUE(take().empty());
      put8(1755, 1);
      run(r, row.variant);
      EXPECT_EQ(take(), std::vector<std::string>{"change 0 25 4"});
      put8(1755, 0);
    }
  }
}

TEST_F(ChainsTest, TimedHoldAdvancesAtOnceWhenTheTimerIsAlreadyOut) {
  // 0xFFFFFFF0 is -16 when read signed, so it counts as run out. An unsigned comparison would hold
  // the motion for billions of frames.
  for (u32 timer : {0u, 0xFFFFFFF0u}) {
    set_step(2);
    put32(1044, timer);
    run(gt::fam4_action_m69_m70_timed::address, 0);
    EXPECT_EQ(step_byte(), 3u);
    take();
  }
  set_step(2);
  // The counterpart: 2 drops to 1, which is still positive, so the hold stays in step 2.
  put32(1044, 2);
  run(gt::fam4_action_m69_m70_timed::address, 0);
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(ChainsTest, Motion65HoldCallsThePeriodicEffectOnEveryFrame) {
  const u32 r = gt::fam4_action_m65_timed_to_0_10::address;
  // The opening frame leaves the countdown alone, so 2 lasts through one silent frame and the
  // change comes on the third call.
  put32(1044, 2);
  step(r);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(take(), (std::vector<std::string>{"b975 4", "motion 65 0 0", "begin", "periodic 2"}));
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"b975 4", "periodic 2"}));
  step(r);
  EXPECT_EQ(take(), (std::vector<std::string>{"b975 4", "change 0 10 4", "periodic 2"}));
  // Steps 3 and 7 have no branch of their own, yet the byte 975 call and the periodic call still
  // run, as both sit outside the step chain.
  for (u32 s : {2u, 3u, 7u}) {
    set_step(s);
    put8(1755, s == 2 ? 1 : 0);
    step(r);
    EXPECT_EQ(take(), s == 2 ? (std::vector<std::string>{"b975 4", "change 0 10 4", "periodic 2"})
                             : (std::vector<std::string>{"b975 4", "periodic 2"}))
        << s;
  }
}

TEST_F(ChainsTest, Motion73ChainHoldsTheDownStateAndPicksTheNextByOption) {
  const u32 r = gt::fam4_action_m73_chain::address;
  // Option 0 leads to sub-action 6 and any other value to 26, which 7 shows.
  for (auto [option, next] : {std::pair{0u, 6u}, std::pair{1u, 26u}, std::pair{7u, 26u}}) {
    set_step(0);
    put8(1527, 1);
    put8(640, 2);
    run(r, option);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1520), 50u);
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(u8_at(1527), 0u);
    EXPECT_EQ(take(), (std::vector<std::string>{"b975 3", "begin", "motion 73 0 0"}));
    // The down state is a floor and not a fixed value: 3 is raised to 5 here, while the 7 stored
    // below is left as it is.
    put8(1520, 3);
    playing(true);
    run(r, option);
    EXPECT_EQ(u8_at(1520), 5u);
    put8(1520, 7);
    run(r, option);
    EXPECT_EQ(u8_at(1520), 7u);
    EXPECT_EQ(take(), (std::vector<std::string>{"b975 3", "b975 3"}));
    playing(false);
    run(r, option);
    EXPECT_EQ(take(), (std::vector<std::string>{"b975 3", "change 4 " + str(next) + " 3"}));
    set_step(2);
    // The resting step applies the same floor, so a zero comes back as 5.
    put8(1520, 0);
    put8(1755, 1);
    run(r, option);
    EXPECT_EQ(u8_at(1520), 5u);
    EXPECT_EQ(take(), (std::vector<std::string>{"b975 3", "change 4 " + str(next) + " 3"}));
    put8(1755, 0);
    set_step(2);
    run(r, option);
    EXPECT_EQ(take(), std::vector<std::string>{"b975 3"});
  }
}

TEST_F(ChainsTest, Motion75ChainOpensWithMotion22ForKinds51And84Only) {
  struct Row {
    u32 kind, code;
    bool with_22;
  };
  // Motion 22 needs both the kind and the code at 804 to fit. Kinds 51 and 84 skip it for codes
  // 1022 and 1073 to 1075 but play it for 1000 and 1076; kinds 52 and 61 go straight to motion 75
  // whatever the code.
  for (const Row& row : {Row{51, 1000, true}, Row{84, 1073, false}, Row{84, 1074, false}, Row{51, 1022, false},
                         Row{51, 1075, false}, Row{84, 1076, true}, Row{52, 1000, false}, Row{61, 1000, false}}) {
    set_step(0);
    put8(488, row.kind);
    put16(804, row.code);
    put8(1555, 0);
    put16(698, 0);
    put8(1520, 0);
    put8(640, 2);
    put8(1527, 1);
    run(gt::fam4_action_m75_timed_chain::address, 0);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1527), 0u);
    EXPECT_EQ(u8_at(1520), 5u);
    EXPECT_EQ(u8_at(1315), 1u);
    // Without motion 22 the opening goes directly to step 2, so the frame-14 wait is never entered
    // and the down marks at 1555 and 698 stay zero.
    EXPECT_EQ(step_byte(), row.with_22 ? 1u : 2u) << row.kind << " " << row.code;
    EXPECT_EQ(u8_at(1555), row.with_22 ? 1u : 0u);
    EXPECT_EQ(u16_at(698), row.with_22 ? 5u : 0u);
    EXPECT_EQ(take(), (std::vector<std::string>{row.with_22 ? "motion 22 0 0" : "motion 75 0 0", "begin", "periodic 2"}));
  }
}

TEST_F(ChainsTest, Motion75ChainRunsToItsNextSubAction) {
  const u32 r = gt::fam4_action_m75_timed_chain::address;
  // Variant 9 has no case of its own and falls back to sub-action 10, like variant 0.
  for (auto [variant, next] : {std::pair{0u, 10u}, std::pair{1u, 15u}, std::pair{2u, 28u}, std::pair{3u, 31u},
                               std::pair{9u, 10u}}) {
    // Variant 1 is the one that makes no periodic call, so its frames end without that line.
    const std::vector<std::string> tail = variant == 1 ? std::vector<std::string>{} : std::vector<std::string>{"periodic 2"};
    auto with_tail = [&](std::vector<std::string> v) {
      v.insert(v.end(), tail.begin(), tail.end());
      return v;
    };
    set_step(0);
    put8(488, 51);
    put16(804, 1000);
    put32(1044, 10);
    putf(156, 40.0f);
    run(r, variant);
    // The opening's log is dropped because it differs by variant: variant 1 also shows the bar.
    take();
    // Step 1: the gate marks the down state; frame 14 starts motion 75.
    put8(1555, 0);
    put8(190, 1);
    reached = false;
    run(r, variant);
    EXPECT_EQ(u8_at(1555), 1u);
    EXPECT_EQ(take(), with_tail({"reached 14"}));
    put8(190, 0);
    put8(1555, 0);
    reached = true;
    run(r, variant);
    EXPECT_EQ(u8_at(1555), 0u);
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(take(), with_tail({"reached 14", "motion 75 0 0"}));
    // Step 1 does not touch the countdown, so it is cut from 10 to 1 here to end the hold on the
    // next frame.
    put32(1044, 1);
    run(r, variant);
    EXPECT_EQ(take(), with_tail({"slots", "change 4 " + str(next) + " 3"}));
    set_step(3);
    put8(1755, 1);
    run(r, variant);
    EXPECT_EQ(take(), with_tail({"change 4 " + str(next) + " 3"}));
    put8(1755, 0);
    set_step(3);  // the change left step 0 behind
    run(r, variant);
    EXPECT_EQ(take(), with_tail({}));
    // Step 4 has no branch, so even with 1755 set nothing is changed again.
    set_step(4);
    put8(1755, 1);
    run(r, variant);
    EXPECT_EQ(take(), with_tail({}));
    put8(1755, 0);
  }
}

TEST_F(ChainsTest, Motion75ChainVariantOneShowsTheBar) {
  put8(488, 52);
  put32(1044, 30);
  // An odd end frame tests the conversion: 61 / 2 + 30 = 60.5, which is cut to 60, logged as 3c.
  putf(156, 61.0f);
  run(gt::fam4_action_m75_timed_chain::address, 1);
  EXPECT_EQ(take(), (std::vector<std::string>{"motion 75 0 0", "begin", "bar 8c00000 1 11 3c f12=100 f13=2"}));
  set_step(2);
  put32(1044, 0);
  run(gt::fam4_action_m75_timed_chain::address, 1);
  EXPECT_EQ(take(), (std::vector<std::string>{"slots", "change 4 15 3"}));
}

TEST_F(ChainsTest, Motion74ChainWaitsForItsMotionAndChainsByVariant) {
  const u32 r = gt::fam4_action_m74_chain::address;
  // A next of 0 stands for no change: variant 3 ends its motion without moving to another
  // sub-action.
  for (auto [variant, next] : {std::pair{0u, 6u}, std::pair{1u, 26u}, std::pair{2u, 29u}, std::pair{3u, 0u}}) {
    set_step(0);
    put8(1527, 1);
    put8(1520, 0);
    put8(640, 2);
    run(r, variant);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1206), 2u);
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(u8_at(1527), 0u);
    EXPECT_EQ(u8_at(1520), 5u);
    EXPECT_EQ(take(), std::vector<std::string>{"motion 74 0 0"});
    playing(true);
    // Cleared so that the check below proves step 1 writes the 2 again on each frame, and not just
    // the opening.
    put8(1206, 0);
    run(r, variant);
    EXPECT_EQ(u8_at(1206), 2u);
    EXPECT_EQ(step_byte(), 1u);
    playing(false);
    run(r, variant);
    EXPECT_EQ(u8_at(1206), 0u);
    const std::vector<std::string> change =
        next == 0 ? std::vector<std::string>{} : std::vector<std::string>{"change 4 " + str(next) + " 3"};
    // The slot call comes before the variant is looked at, so variant 3 logs it too, with no
    // change after it.
    std::vector<std::string> ended{"slots"};
    ended.insert(ended.end(), change.begin(), change.end());
    EXPECT_EQ(take(), ended) << variant;
    set_step(2);
    put8(1755, 1);
    run(r, variant);
    EXPECT_EQ(take(), change);
    put8(1755, 0);
    set_step(2);
    run(r, variant);
    EXPECT_TRUE(take().empty());
  }
}

}  // namespace
