/*
 * Steps the group-0 and group-7 action routines of the family-3 actor through their state byte and
 * checks the calls and actor fields at each step. A test sets the step, runs the routine once per
 * simulated frame and switches layer 0 between playing and ended by hand, because the routines
 * wait on that flag, on a timer or on an animation frame. The class's action change is faked, so
 * the return to action (0, 1) runs its real code up to that last jump and then shows up in the
 * log. As the fake does not reset the step byte, the tests can also run a finished routine again
 * and see that it does not ask twice unless it is meant to.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class Family3Test : public ResidentTest {
 protected:
  void fake_handlers(const std::vector<u32>& handlers) {
    for (u32 h : handlers) {
      fake_fn(h, [this, h] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log(hex(h) + " " + hex(reg(R_A1)));
      });
    }
  }
  // a1 carries the variant for the timed hold; the other routines run here do not depend on it.
  Events run_with(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

TEST_F(Family3Test, EnterAction01AndTheIdentityMatrix) {
  fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
  // Bit 1 of the collision flags is cleared and bit 0 is set: 0x2 becomes 0x1, and all ones become
  // 0xFFFFFFFD, which shows that the other bits survive.
  for (auto [before, after] : {std::pair{0x2u, 0x1u}, std::pair{0xFFFFFFFFu, 0xFFFFFFFDu}}) {
    put32(1040, before);
    put32(1200, 0);
    put8(640, 2);
    put8(1205, 0);
    EXPECT_EQ(run_with(gt::family3_enter_action_0_1::address), (Events{"change 0 1 0"}));
    EXPECT_EQ(u32_at(1040), after);
    EXPECT_EQ(f_at(1200), 1.0f);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1205), 1u);
  }
  constexpr u32 M = 0x08D90000;
  // Fills the 64-byte matrix and 16 bytes on either side. The zeros of the identity must then
  // really be written, and a write outside the matrix changes the filler next to it.
  for (u32 i = 0; i < 24; ++i) psp_store_u32(M - 16 + 4 * i, 0x55555555);
  reg(R_A0) = M;
  run(0x09b217d8);
  for (u32 r = 0; r < 4; ++r) {
    for (u32 c = 0; c < 4; ++c) EXPECT_EQ(psp_load_float(M + 16 * r + 4 * c), r == c ? 1.0f : 0.0f) << r << c;
  }
  EXPECT_EQ(psp_load_u32(M - 4), 0x55555555u);
  EXPECT_EQ(psp_load_u32(M + 64), 0x55555555u);
}

TEST_F(Family3Test, Group7Sequence) {
  fake_fn(CHANGE, [this] {  // the class's change, reached through the return to (0, 1)
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 1u);
    log("enter");
  });
  // Steps 0 to 2 each act once and move the step byte on; step 3 has no branch, so the final run
  // logs nothing.
  const u32 a = gt::family3_group7_motion_sequence::address;
  set_step(0);
  EXPECT_EQ(run_with(a), (Events{"motion 35 0 0"}));
  EXPECT_EQ(step_byte(), 1u);
  playing(true);
  EXPECT_TRUE(run_with(a).empty());
  playing(false);
  EXPECT_EQ(run_with(a), (Events{"motion 34 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  playing(true);
  EXPECT_TRUE(run_with(a).empty());
  playing(false);
  EXPECT_EQ(run_with(a), (Events{"enter"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_TRUE(run_with(a).empty());
}

TEST_F(Family3Test, Group0SingleMotions) {
  fake_fn(CHANGE, [this] {  // the class's change, reached through the return to (0, 1)
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 1u);
    log("enter");
  });
  struct Member {
    u32 address, seed;
    const char* motion;
    bool grounds;
  };
  // The seeds 0x0001 and 0xFFFE are complements, so the choice between motions 53 and 54 can rest
  // on bit 0 alone.
  for (const Member m : {Member{gt::family3_motion_once_53_54::address, 0x0001, "motion 53 0 0", true},
                         Member{gt::family3_motion_once_53_54::address, 0xFFFE, "motion 54 0 0", true},
                         Member{gt::family3_motion_once_6::address, 0, "motion 6 0 0", false},
                         Member{gt::family3_motion_once_52::address, 0, "motion 52 0 0", false}}) {
    SCOPED_TRACE(m.motion);
    put16(802, m.seed);
    put8(640, 2);
    put32(1040, 3);
    set_step(0);
    EXPECT_EQ(run_with(m.address), (Events{m.motion}));
    // Checked right after step 0, because the later return to (0, 1) grounds the actor in every
    // case and would hide the difference. Of the flags 3, a grounding motion leaves 1.
    EXPECT_EQ(u8_at(640), m.grounds ? 0u : 2u);
    EXPECT_EQ(u32_at(1040), m.grounds ? 1u : 3u);
    playing(true);
    EXPECT_TRUE(run_with(m.address).empty());
    playing(false);
    // Set just before the closing run, so the zero expected from motion 52 must be written when
    // the motion ends and not at its start.
    put8(1315, 4);
    EXPECT_EQ(run_with(m.address), (Events{"enter"}));
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(u8_at(1315), m.address == gt::family3_motion_once_52::address ? 0u : 4u);
    EXPECT_TRUE(run_with(m.address).empty());
  }
}

TEST_F(Family3Test, Group0TurnAndTimedMotions) {
  fake_fn(CHANGE, [this] {  // the class's change, reached through the return to (0, 1)
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 1u);
    log("enter");
  });
  u32 yaw_answer = 0;
  fake_fn(gt::yaw_between_points::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + 512);
    EXPECT_EQ(reg(R_A2), ACTOR + 1488);
    reg(R_V0) = yaw_answer;
  });
  struct Turn {
    u32 yaw, answer;
    const char* motion;
    u32 target;
  };
  // The difference is taken modulo 0x10000: 0x9000 - 0x1000 = 0x8000 is exactly half a turn and
  // still gives motion 7, and 0x9001 gives 8. In the last case the answer is cut to 0x0FFF and the
  // difference wraps to 0xFFFF, hence 8.
  for (const Turn t : {Turn{0x1000, 0x1000, "motion 7 0 0", 0x1000}, Turn{0x1000, 0x9000, "motion 7 0 0", 0x9000},
                       Turn{0x1000, 0x9001, "motion 8 0 0", 0x9001}, Turn{0x21000, 0xFFFF0FFF, "motion 8 0 0", 0x0FFF}}) {
    SCOPED_TRACE(t.answer);
    put32(500, t.yaw);
    yaw_answer = t.answer;
    set_step(0);
    EXPECT_EQ(run_with(gt::family3_turn_motion_7_8::address), (Events{t.motion}));
    EXPECT_EQ(u32_at(1124), t.target);
    // The routine stores the goal but does not turn the actor itself.
    EXPECT_EQ(u32_at(500), t.yaw);
  }
  // The last turn case left the step at 1, so this run takes the closing branch.
  playing(false);
  EXPECT_EQ(run_with(gt::family3_turn_motion_7_8::address), (Events{"enter"}));
  EXPECT_EQ(step_byte(), 2u);
  for (auto [address, motion] : {std::pair<u32, const char*>{gt::family3_timed_motion_1::address, "motion 1 0 0"},
                                 {gt::family3_timed_motion_51::address, "motion 51 0 0"}}) {
    SCOPED_TRACE(motion);
    put8(640, 2);
    put32(1040, 2);
    set_step(0);
    EXPECT_EQ(run_with(address), (Events{motion}));
    EXPECT_EQ(u32_at(1044), 30u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u32_at(1040), 0u);
    u32 calls = 0;
    // The start stores 30 and does not count down, so the thirtieth run after it reaches 0 and
    // ends the motion. The limit of 40 stops the loop if the step never advances.
    while (step_byte() == 1 && calls < 40) {
      run_with(address);
      ++calls;
    }
    EXPECT_EQ(calls, 30u);
    EXPECT_EQ(u32_at(1044), 0u);
    set_step(1);
    // The count is compared as signed: it drops to 0xFFFFFFFE, which is -2, and the motion ends at
    // once instead of running on for billions of frames.
    put32(1044, 0xFFFFFFFF);
    EXPECT_EQ(run_with(address), (Events{"enter"}));
    EXPECT_EQ(u32_at(1044), 0xFFFFFFFEu);
    EXPECT_TRUE(run_with(address).empty());
  }
}

TEST_F(Family3Test, TimedHoldVariants) {
  fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
  logged(gt::actor_set_byte_975::address, "975", {R_A1});
  logged(gt::actor_add_hp_periodic::address, "regen", {R_A1, R_A2, R_A3});
  track(gt::actor_clear_byte_1350::address, "clear_1350");
  const u32 a = gt::family3_timed_hold_33_31::address;
  struct Case {
    u32 variant, count_after_start;
    const char* exit;
  };
  // Only variant 1 loads its own count, 5400. Variants 0 and 2 keep whatever the timer already
  // held, here 77.
  for (const Case c : {Case{0, 77, "change 0 9 4"}, Case{1, 5400, "change 0 16 4"}, Case{2, 77, "change 0 15 4"}}) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    put32(1044, 77);
    put8(1206, 0);
    EXPECT_EQ(run_with(a, c.variant), (Events{"975 2", "motion 33 0 0"}));
    EXPECT_EQ(u32_at(1044), c.count_after_start);
    EXPECT_EQ(u8_at(1206), 2u);
    playing(true);
    EXPECT_EQ(run_with(a, c.variant), (Events{"975 2"}));
    playing(false);
    EXPECT_EQ(run_with(a, c.variant), (Events{"975 2", "motion 31 0 0"}));
    EXPECT_EQ(step_byte(), 2u);
    put16(1054, 301);
    // Shortens the hold to two runs: the first leaves 1 and goes on holding, the second reaches 0
    // and exits.
    put32(1044, 2);
    const Events regen = c.variant == 1 ? Events{"975 2", "regen 1 96 a"} : Events{"975 2"};
    // Half of the maximum 301 is 150.5, truncated to 150. The fake logs in hex, so the amount 10
    // appears as a.
    EXPECT_EQ(run_with(a, c.variant), regen);  // cap 150 = 0x96
    EXPECT_EQ(u32_at(1044), 1u);
    // The final frame still regenerates before it counts down. Variant 1 then clears byte 1350
    // ahead of the change request, and the order in the log matters.
    Events last = regen;
    if (c.variant == 1) last.push_back("clear_1350");
    last.push_back(c.exit);
    EXPECT_EQ(run_with(a, c.variant), last);
    EXPECT_EQ(step_byte(), 3u);
    EXPECT_EQ(u32_at(1044), 0u);
    // In step 3 the request is repeated on each run while the byte at 1755 is nonzero, and the
    // step stays at 3.
    put8(1755, 0);
    EXPECT_EQ(run_with(a, c.variant), (Events{"975 2"}));
    put8(1755, 1);
    EXPECT_EQ(run_with(a, c.variant), (Events{"975 2", c.exit}));
    EXPECT_EQ(run_with(a, c.variant), (Events{"975 2", c.exit}));
    // Past the last step the call with 2 is still made, since it comes before the step is looked
    // at.
    set_step(4);
    EXPECT_EQ(run_with(a, c.variant), (Events{"975 2"}));
  }
  // A count already out ends the hold on the first step-2 frame, one lower.
  set_step(2);
  // The count is lowered before it is tested, so 0 becomes -1 and counts as run out.
  put32(1044, 0);
  EXPECT_EQ(run_with(a, 0), (Events{"975 2", "change 0 9 4"}));
  EXPECT_EQ(u32_at(1044), 0xFFFFFFFFu);
  // The cap of a maximum of 1 is 0.
  set_step(2);
  put16(1054, 1);
  put32(1044, 5);
  EXPECT_EQ(run_with(a, 1), (Events{"975 2", "regen 1 0 a"}));
}

TEST_F(Family3Test, HoldExitAndKindParameterMotion) {
  fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
  const u32 exit = gt::family3_motion_once_32::address;
  set_step(0);
  put8(1206, 0);
  EXPECT_EQ(run_with(exit), (Events{"motion 32 0 0"}));
  EXPECT_EQ(u8_at(1206), 2u);
  playing(true);
  EXPECT_TRUE(run_with(exit).empty());
  playing(false);
  EXPECT_EQ(run_with(exit), (Events{"change 0 1 0"}));
  EXPECT_EQ(u8_at(1206), 0u);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_TRUE(run_with(exit).empty());
  // The routine stores 2 before it reads the step, so a run after the end puts back the value that
  // the closing step had zeroed.
  EXPECT_EQ(u8_at(1206), 2u);

  logged(gt::actor_set_byte_975::address, "975", {R_A1});
  logged(gt::actor_set_1604_from_kind::address, "1604", {R_A0, R_A1});
  logged(gt::actor_load_kind_params::address, "params", {R_A0, R_A1});
  u32 reached = 0;
  // Stands in for the animation test, with its answer in v0 taken from reached. The checks pin the
  // animator address, layer 0 and the frame number 476 in f12.
  fake_fn(game::eboot::animation_frame_reached_test::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR + 128);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(guest_regs.f[12], 476.0f);
    log("reached");
    reg(R_V0) = reached;
  });
  const u32 m = gt::family3_kind_param_motion_55::address;
  set_step(0);
  put8(640, 2);
  put32(1040, 3);
  // The motion is started before the parameter set 1 is selected and loaded, and both of those
  // calls get the actor and the set number.
  EXPECT_EQ(run_with(m), (Events{"975 3", "motion 55 0 0", "1604 8c00000 1", "params 8c00000 1"}));
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u32_at(1040), 1u);
  EXPECT_EQ(run_with(m), (Events{"975 3", "reached"}));
  reached = 1;
  // Once the frame is reached, the same run moves to step 2 and asks for (0, 22) without waiting
  // another frame. Step 2 then repeats the request only while 1755 is nonzero.
  EXPECT_EQ(run_with(m), (Events{"975 3", "reached", "change 0 22 4"}));
  EXPECT_EQ(step_byte(), 2u);
  put8(1755, 0);
  EXPECT_EQ(run_with(m), (Events{"975 3"}));
  put8(1755, 1);
  EXPECT_EQ(run_with(m), (Events{"975 3", "change 0 22 4"}));
  set_step(3);
  EXPECT_EQ(run_with(m), (Events{"975 3"}));

  const u32 r = gt::family3_kind_param_restore::address;
  set_step(0);
  // Layer 0 already counts as ended, yet step 0 only restores set 0. It starts no motion, and the
  // wait for the running one begins at step 1.
  playing(false);
  EXPECT_EQ(run_with(r), (Events{"1604 8c00000 0", "params 8c00000 0"}));
  playing(true);
  EXPECT_TRUE(run_with(r).empty());
  playing(false);
  EXPECT_EQ(run_with(r), (Events{"change 0 1 0"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_TRUE(run_with(r).empty());
}

}  // namespace
