// The leap-and-dive of kinds 53 and 89: the kind test, the jump by the step through the game's
// table, and each step's work, run from the routine's own entry so that every step ends in the
// routine's common return.
#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Tests the leap routine one step at a time, entering through its own start so that the kind test,
// the table jump and the common return run as well. A test sets the step byte and the actor's
// fields, then run_step puts the entry under test into the table slot for that step and runs one
// frame. Fakes stand in for the called functions; turn_rate, frame_hit and frame_now steer their
// answers, and the log shows which calls were made and in what order. The step must be set before
// run_step, since it selects the slot.
constexpr u32 LEAP = gt::family4_action_leap::address;
constexpr u32 MANAGER = 0x08E10000;
constexpr u32 CAMERA = 0x08E20000;

class Kind53StepsTest : public ResidentTest {
 protected:
  f32 turn_rate = 0.0f;  // what the turn-rate update leaves in +1900
  // The window test's answer for whatever frame is asked; the frame itself is checked through the
  // log.
  bool frame_hit = false;
  f32 frame_now = 0.0f;  // layer 0's frame for the reached test

  void SetUp() override {
    ResidentTest::SetUp();
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(0x089CBBE4, CAMERA);
    fake_throw_moves("move");
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("window " + fstr(guest_regs.f[12]));
      reg(R_V0) = frame_hit ? 1 : 0;
    });
    fake_fn(gt::actor_turn_rate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("rate " + hex(reg(R_A1)) + " " + fstr(guest_regs.f[12]) + " " + fstr(guest_regs.f[13]));
      putf(1900, turn_rate);
    });
    logged(gt::spawn_task_object_26::address, "spawn26", {R_A0, R_A1, R_A2});
    logged(gt::actor_turn_toward_target::address, "turn", {R_A0, R_A1, R_A2});
    logged(eb::record_2752_set_from_actor::address, "camera", {R_A0, R_A1, R_A2});
    logged(gt::spawn_kind_object_at_position::address, "ground_object", {R_A0, R_A1});
    logged(gt::family4_finish_action::address, "finish", {R_A0});
    fake_fn(gt::family4_kind_is_53_89::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The fake reads the kind from the actor, so a test switches between the leap and the
      // immediate finish by writing +488.
      reg(R_V0) = u8_at(488) == 53 || u8_at(488) == 89 ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("reached " + fstr(guest_regs.f[12]));
      // Stays true once the frame is passed, unlike a single-frame hit: with 48 asked, 47 fails
      // and 48.5 succeeds.
      reg(R_V0) = guest_regs.f[12] <= frame_now ? 1 : 0;
    });
    put8(488, 53);
  }

  // One frame of the leap routine with `entry` as the table's word for the current step.
  void run_step(u32 entry) {
    // Slots are four bytes wide, so step 5 is written at offset 20. Use this only with steps 0 to
    // 8: a larger step would write beyond the nine-word table.
    psp_store_u32(FAMILY4_SET3_ACTIONS_LEAP_STEPS + 4 * step_byte(), entry);
    step(LEAP);
  }
};

TEST_F(Kind53StepsTest, KindTestAndStepTable) {
  // Another kind finishes the action at once, whatever the step.
  put8(488, 52);
  set_step(0);
  run_step(gt::family4_leap_step_start::address);
  EXPECT_EQ(take(), std::vector<std::string>{"finish 8c00000"});
  EXPECT_EQ(step_byte(), 0u);
  // Step 9 or more: nothing runs.
  put8(488, 89);
  // 9 is the first value past the table and 200 would be negative as a signed byte, so together
  // they check the limit and the unsigned compare. step(LEAP) is called directly to leave the
  // table alone.
  for (u32 s : {9u, 200u}) {
    set_step(s);
    step(LEAP);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(step_byte(), s);
  }
  // Step 0: motion 16 with the per-action byte cleared.
  put8(640, 2);
  set_step(0);
  run_step(gt::family4_leap_step_start::address);
  EXPECT_EQ(take(), std::vector<std::string>{"motion 16 0 0"});
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u8_at(640), 0u);
  // Whatever entry the table names runs, with the step in a1: step 5 here runs step 0's work.
  put8(640, 2);
  set_step(5);
  run_step(gt::family4_leap_step_start::address);
  EXPECT_EQ(take(), std::vector<std::string>{"motion 16 0 0"});
  // The entry stores the step from a1 plus one, 5 + 1 = 6, rather than a fixed 1.
  EXPECT_EQ(step_byte(), 6u);
  EXPECT_EQ(u8_at(640), 0u);
}

TEST_F(Kind53StepsTest, HoldAndLaunch) {
  put8(1527, 4);
  set_step(1);
  run_step(gt::family4_leap_step_hold::address);
  EXPECT_EQ(take(), std::vector<std::string>{"window 42"});
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u8_at(1527), 4u);
  // The step is still 1 after the miss, so the same entry can be run again, this time with a hit.
  frame_hit = true;
  putf(580, 7.0f);
  run_step(gt::family4_leap_step_hold::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"window 42", "motion 17 6 18", "clear"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(1527), 0u);
  EXPECT_EQ(f_at(580), 0.0f);
  frame_now = 47.0f;
  run_step(gt::family4_leap_step_launch::address);
  EXPECT_EQ(take(), std::vector<std::string>{"reached 48"});
  EXPECT_EQ(step_byte(), 2u);
  frame_now = 48.5f;
  put8(640, 0);
  put32(496, 0x10);
  put32(500, 0x2000);
  // A leftover value, so that the zero expected at +1960 proves the launch writes it.
  put32(1960, 5);
  run_step(gt::family4_leap_step_launch::address);
  EXPECT_EQ(take(), std::vector<std::string>{"reached 48"});
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(f_at(580), 105.0f);
  EXPECT_EQ(f_at(584), 30.0f);
  // Compared as raw bits, which pins the exact stored word for -6.4 and not just a close value.
  EXPECT_EQ(u32_at(596), 0xC0CCCCCDu);
  EXPECT_EQ(u32_at(1952), 0x10u);
  EXPECT_EQ(u32_at(1956), 0x2000u);
  EXPECT_EQ(u32_at(1960), 0u);
}

TEST_F(Kind53StepsTest, RiseChangesToTheDiveOnceTheUpwardSpeedIsSpent) {
  set_step(3);
  putf(500, 0.0f);
  putf(1956, 0.0f);
  // The move adds -6.4 to this speed, leaving -1.4, so the top is reached in this very frame.
  putf(580, 5.0f);
  putf(596, -6.4f);
  putf(516, 100.0f);
  run_step(gt::fam4_kind53_step3_rise::address);
  EXPECT_FLOAT_EQ(f_at(516), 105.0f);  // moved by the old speed
  EXPECT_EQ(take(), (std::vector<std::string>{"move", "motion 18 0 0", "clear"}));
  EXPECT_EQ(step_byte(), 4u);
  // Still rising: only the move.
  set_step(3);
  // 10 - 6.4 leaves 3.6, still above zero, so the step stays at 3.
  putf(580, 10.0f);
  putf(596, -6.4f);
  run_step(gt::fam4_kind53_step3_rise::address);
  EXPECT_EQ(take(), std::vector<std::string>{"move"});
  EXPECT_EQ(step_byte(), 3u);
  // Exactly 0.0 after the move counts as the top.
  putf(580, 6.4f);
  run_step(gt::fam4_kind53_step3_rise::address);
  EXPECT_EQ(step_byte(), 4u);
}

TEST_F(Kind53StepsTest, DiveSpeedIsATenthOfTheTurnRateCappedAt2500) {
  struct Row {
    f32 rate, speed, kept;
  };
  // 4000 is cut to 2500 and gives speed 250; 800 is kept and gives 80; 2500 sits on the limit,
  // where the strict compare leaves it as it is.
  for (const Row& r : {Row{4000.0f, 250.0f, 2500.0f}, Row{800.0f, 80.0f, 800.0f}, Row{2500.0f, 250.0f, 2500.0f}}) {
    set_step(4);
    frame_hit = true;
    turn_rate = r.rate;
    run_step(gt::fam4_kind53_step4_dive::address);
    EXPECT_EQ(step_byte(), 5u);
    EXPECT_FLOAT_EQ(f_at(580), -100.0f);
    EXPECT_FLOAT_EQ(f_at(596), -10.0f);
    EXPECT_FLOAT_EQ(f_at(1900), r.kept);
    EXPECT_FLOAT_EQ(f_at(584), r.speed);
    // The log prints the object number in hex: 2a is 42.
    EXPECT_EQ(take(), (std::vector<std::string>{"window 24", "rate 2 1000 0", "spawn26 8e10000 8c00000 2a"}));
  }
  set_step(4);
  frame_hit = false;
  putf(584, 7.0f);
  run_step(gt::fam4_kind53_step4_dive::address);
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_FLOAT_EQ(f_at(584), 7.0f);
  EXPECT_EQ(take(), std::vector<std::string>{"window 24"});
}

TEST_F(Kind53StepsTest, LandingSnapsToTheGroundAndBouncesOff) {
  set_step(5);
  put32(500, 0x1234);
  put32(1956, 0x1234);  // the move fake checks that the yaw was copied
  putf(716, 10.0f);
  putf(516, 5.0f);  // already below the ground
  // With no vertical speed or acceleration the move leaves the height at 5, under the ground
  // height of 10, so the snap alone explains the 10 expected below.
  putf(580, 0.0f);
  putf(584, 100.0f);
  putf(596, 0.0f);
  putf(1900, 33.0f);
  run_step(gt::fam4_kind53_step5_land::address);
  EXPECT_EQ(step_byte(), 6u);
  EXPECT_FLOAT_EQ(f_at(516), 10.0f);
  EXPECT_EQ(u32_at(1044), 2u);
  EXPECT_FLOAT_EQ(f_at(1900), 0.0f);
  EXPECT_FLOAT_EQ(f_at(580), 50.0f);
  EXPECT_FLOAT_EQ(f_at(596), -5.0f);
  // The bounce keeps a fifth of the forward speed: 100 / 5 = 20.
  EXPECT_FLOAT_EQ(f_at(584), 20.0f);
  // 44 is 68 in hex, and 8c00200 is the actor plus 512, the start of its position.
  EXPECT_EQ(take(), (std::vector<std::string>{"turn 8c00000 44 2", "move", "motion 91 0 0",
                                              "camera 8e20000 5 8c00000", "ground_object 8c00000 8c00200"}));
  // In the air: steered and moved only; the yaw is copied into the move angles first.
  set_step(5);
  put32(500, 0x4000);
  put32(1956, 0);
  fake_fn(gt::actor_turn_toward_target::address, [this] { log("turn"); });
  fake_fn(gt::actor_move_and_accelerate::address, [this] {
    // Checked inside the call because the order matters: the turn may change the yaw, so it has to
    // be copied after the turn and before the move uses it.
    EXPECT_EQ(u32_at(1956), 0x4000u);
    log("move");
  });
  // This move fake changes no position, so the actor stays half a unit above the ground at 10 and
  // does not land.
  putf(516, 10.5f);
  run_step(gt::fam4_kind53_step5_land::address);
  EXPECT_EQ(step_byte(), 5u);
  EXPECT_EQ(take(), (std::vector<std::string>{"turn", "move"}));
}

TEST_F(Kind53StepsTest, WaitAdvancesInTheFrameTheTimerFallsBelowZero) {
  set_step(6);
  put32(1044, 2);
  int frames = 0;
  // The timer goes 2, 1, 0, -1 and the step advances on the negative value, hence three frames.
  // The limit of 10 ends the loop if the step never advances.
  while (step_byte() == 6 && frames < 10) {
    run_step(gt::fam4_kind53_step6_wait::address);
    ++frames;
  }
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(u32_at(1044), 0xFFFFFFFFu);
  EXPECT_EQ(step_byte(), 7u);
  EXPECT_EQ(take(), std::vector<std::string>{"motion 18 0 32"});
}

TEST_F(Kind53StepsTest, BounceLandsWithMotion20AndTheEndWaitsForIt) {
  set_step(7);
  putf(716, 0.0f);
  putf(516, 3.0f);
  putf(580, -3.0f);
  putf(596, 0.0f);
  put8(640, 2);
  // 3 - 3 = 0 equals the ground height, and equality counts as landed.
  run_step(gt::fam4_kind53_step7_bounce::address);  // lands exactly on the ground
  EXPECT_EQ(step_byte(), 8u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_FLOAT_EQ(f_at(516), 0.0f);
  EXPECT_EQ(take(), (std::vector<std::string>{"move", "motion 20 0 0"}));
  put8(640, 2);
  putf(516, 3.0f);
  // Moving up by 1 puts the height at 4, above the ground, so the step and the byte at +640 must
  // both stay as they were.
  putf(580, 1.0f);
  set_step(7);
  run_step(gt::fam4_kind53_step7_bounce::address);
  EXPECT_EQ(step_byte(), 7u);
  EXPECT_EQ(u8_at(640), 2u);
  // Drops this frame's move from the log so that the empty check below sees only the end step.
  take();

  set_step(8);
  playing(true);
  run_step(gt::fam4_kind53_step8_end::address);
  EXPECT_EQ(step_byte(), 8u);
  EXPECT_TRUE(take().empty());
  playing(false);
  run_step(gt::fam4_kind53_step8_end::address);
  // Step 9 lies past the table, so another run of the leap in this state would do nothing.
  EXPECT_EQ(step_byte(), 9u);
  EXPECT_EQ(take(), std::vector<std::string>{"finish 8c00000"});
}

}  // namespace
