// The sub-action switch of action groups 0 and 2 and its step routines.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

// Fields are reached as byte offsets from this guest address. In these tests +188 holds the motion
// flags, +469 the step byte, +664 and +665 the action group and sub-action, +1044 the hold's
// countdown, and +1120 and +1121 the pair the switch records.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C7C000;
constexpr u32 CHANGE = 0x08C7D000;  // the class's change-action method, slot +136

// Each routine runs as guest code against an actor built in guest memory, while the fakes log what
// it calls. A test therefore sets the step byte and the motion flags, makes one call per update,
// then reads the logs and the bytes left behind.
class SubactionsG0Test : public TaskCoreTest {
 protected:
  std::vector<u32> motions() const { return args_of(gt::actor_set_motion::address, 1); }
  // The coded calls in call_log: 1 gauge0_end, 2 gauge0 raise, 3 gauge2 raise, 4 sound.
  std::vector<u32> log() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      // Only the names made of a digit pass, so std::stoul is not given "change" or "motion",
      // which would make it throw.
      if (c.name == "1" || c.name == "2" || c.name == "3" || c.name == "4") out.push_back(std::stoul(c.name));
    }
    return out;
  }
  // The changes of action in call_log, each as group * 100 + sub-action * 10 + mode.
  std::vector<u32> changes() const {
    std::vector<u32> out;
    // (0, 9) in mode 4 gives 94 and (0, 1) in mode 0 gives 10. The code is unique only for
    // sub-actions and modes below 10: (0, 10) in mode 0 would give 100, the same as (1, 0).
    for (const guest_call& c : calls_of(CHANGE)) out.push_back(c.arg(1) * 100 + c.arg(2) * 10 + c.arg(3));
    return out;
  }

  void SetUp() override {
    TaskCoreTest::SetUp();
    // The change of action is a virtual call: the actor's first word leads to the method table,
    // and the slot at +136 leads to the fake.
    psp_store_u32(ACTOR, VT);
    psp_store_u32(VT + 136, CHANGE);
    fake_logged(CHANGE, "change", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      psp_store_u8(ACTOR + 469, 0);  // as actor_change_action resets the step
    });
    fake_logged(gt::actor_set_motion::address, "motion", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    fake_logged(gt::actor_gauge0_end::address, "1");
    fake_logged(gt::actor_gauge0_raise_threshold::address, "2");
    fake_logged(gt::actor_gauge2_raise_threshold::address, "3");
    // The sound at the joint runs for real: its request is sound 21 at joint 23.
    fake_fn(game::eboot::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A1), 23u);
      reg(R_V0) = ACTOR + 0x1000;
    });
    fake_fn(game::eboot::object_sound_flags::address, [] {});
    fake_logged(gt::actor_request_sound::address, "4", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 21u);
    });
  }
  // Bit 0 alone tells a running motion from a finished one. Bit 15 is set in both states, so a
  // routine that compared the whole halfword with zero would never see the motion end.
  void playing(bool on) { psp_store_u16(ACTOR + 188, on ? 0x8001 : 0x8000); }
  void step(u32 address) {
    reg(R_A0) = ACTOR;
    run(address);
  }
  u32 step_byte() { return psp_load_u8(ACTOR + 469); }
};

TEST_F(SubactionsG0Test, PlayMotionFamilyStartsWaitsAndReturnsToAction01) {
  const u32 routines[] = {gt::actor_subaction_play_motion_1::address, gt::actor_subaction_play_motion_2::address,
                          gt::actor_subaction_play_motion_3::address, gt::actor_subaction_play_motion_4::address,
                          gt::actor_subaction_play_motion_5::address, gt::actor_subaction_play_motion_6::address};
  for (u32 n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    forget(gt::actor_set_motion::address);
    forget(CHANGE);
    psp_store_u8(ACTOR + 469, 0);
    psp_store_u8(ACTOR + 1205, 0);
    playing(false);  // not tested on the call that starts the motion
    step(routines[n - 1]);
    EXPECT_EQ(motions(), (std::vector<u32>{n}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_TRUE(changes().empty());
    playing(true);
    step(routines[n - 1]);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_TRUE(changes().empty());
    playing(false);
    step(routines[n - 1]);
    EXPECT_EQ(changes(), (std::vector<u32>{10}));  // (0, 1), mode 0
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
    // A later step does nothing.
    psp_store_u8(ACTOR + 469, 2);
    // The 2 has to be stored by hand, because the fake change put the byte back to 0 and a call at
    // 0 would start the motion again.
    step(routines[n - 1]);
    EXPECT_EQ(motions().size(), 1u);
    EXPECT_EQ(changes().size(), 1u);
    EXPECT_EQ(step_byte(), 2u);
  }
}

TEST_F(SubactionsG0Test, StepWrittenBeforeTheCallStaysWhenTheCallDoesNotChangeAction) {
  // The fixture's own fake zeroes the step byte and would hide the 2 that the routine stores
  // before its call.
  fake_fn(CHANGE, [] {});  // a method that leaves the step as it is
  playing(false);
  psp_store_u8(ACTOR + 469, 1);
  step(gt::actor_subaction_play_motion_3::address);
  EXPECT_EQ(step_byte(), 2u);
  psp_store_u8(ACTOR + 469, 1);
  step(gt::actor_subaction_gauge0_raise::address);
  EXPECT_EQ(step_byte(), 2u);
  psp_store_u8(ACTOR + 469, 1);
  step(gt::actor_subaction_gauge2_raise::address);
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(SubactionsG0Test, Gauge0EndHoldsWithASoundEvery135Updates) {
  struct Case {
    u32 countdown;
    u32 calls;   // calls of step 2 until the action changes
    u32 sounds;
  };
  // The sound is due when the countdown, before its decrement, is a multiple of 135. From 136 the
  // calls see 136 down to 1, so only 135 sounds; from 540 they see 540, 405, 270 and 135. Both the
  // remainder and the end test are signed: -135 sounds once and ends on the first call.
  const Case cases[] = {{0, 1, 1}, {1, 1, 0}, {135, 135, 1}, {540, 540, 4}, {136, 136, 1},
                        {0xFFFFFF79u /* -135 */, 1, 1}, {0xFFFFFFFFu, 1, 0}, {2, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    forget(gt::actor_set_motion::address);
    call_log.clear();
    forget(CHANGE);
    psp_store_u8(ACTOR + 469, 0);
    psp_store_u8(ACTOR + 975, 0);
    psp_store_u8(ACTOR + 1206, 0);
    step(gt::actor_subaction_gauge0_end::address);
    EXPECT_EQ(log(), (std::vector<u32>{1}));
    EXPECT_EQ(motions(), (std::vector<u32>{65}));
    EXPECT_EQ(psp_load_u8(ACTOR + 975), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
    playing(true);
    step(gt::actor_subaction_gauge0_end::address);
    EXPECT_EQ(step_byte(), 1u);
    playing(false);
    step(gt::actor_subaction_gauge0_end::address);
    EXPECT_EQ(motions(), (std::vector<u32>{65, 67}));
    EXPECT_EQ(step_byte(), 2u);
    psp_store_u32(ACTOR + 1044, c.countdown);
    u32 calls = 0;
    // The limit stops a routine that never changes action; it must stay above the longest case,
    // 540.
    while (changes().empty() && calls < 1000) {
      step(gt::actor_subaction_gauge0_end::address);
      ++calls;
    }
    EXPECT_EQ(calls, c.calls);
    // The entry taken off is the gauge0_end call logged by the first step.
    EXPECT_EQ(log().size() - 1, c.sounds);
    EXPECT_EQ(changes(), (std::vector<u32>{94}));  // (0, 9), mode 4
    // The last call decrements too, with no clamp at zero: a countdown of 0 ends as 0xFFFFFFFF.
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), c.countdown - c.calls);
  }
}

TEST_F(SubactionsG0Test, Gauge0EndMarksEveryCallAfterTheLastStep) {
  fake_fn(CHANGE, [] {});
  psp_store_u8(ACTOR + 469, 2);
  psp_store_u32(ACTOR + 1044, 1);
  step(gt::actor_subaction_gauge0_end::address);
  EXPECT_EQ(step_byte(), 3u);
  for (int i = 0; i < 2; ++i) {
    // Both marks are cleared before each call, so a 2 afterwards was stored by that very call,
    // although step 3 does nothing else.
    psp_store_u8(ACTOR + 975, 0);
    psp_store_u8(ACTOR + 1206, 0);
    step(gt::actor_subaction_gauge0_end::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 975), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
    EXPECT_EQ(step_byte(), 3u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0u);
  }
  EXPECT_TRUE(motions().empty());
}

TEST_F(SubactionsG0Test, GaugeRaisesOrderTheirCallsAndClearTheirMarks) {
  // Gauge 0: the threshold before the motion; gauge 2: the motion before the threshold.
  std::vector<u32> order;
  // These fakes replace the logging ones and share one list, which shows the order across
  // functions. Motions push their number, 64 or 69, and so cannot be confused with the 2 and 3 of
  // the thresholds.
  fake_fn(gt::actor_set_motion::address, [&] { order.push_back(reg(R_A1)); });
  fake_fn(gt::actor_gauge0_raise_threshold::address, [&] { order.push_back(2); });
  fake_fn(gt::actor_gauge2_raise_threshold::address, [&] { order.push_back(3); });
  step(gt::actor_subaction_gauge0_raise::address);
  EXPECT_EQ(order, (std::vector<u32>{2, 64}));
  order.clear();
  psp_store_u8(ACTOR + 469, 0);
  step(gt::actor_subaction_gauge2_raise::address);
  EXPECT_EQ(order, (std::vector<u32>{69, 3}));

  // Nonzero values are planted so that the zeros checked after the loop must have been stored by
  // the routines.
  psp_store_u8(ACTOR + 1206, 2);
  psp_store_u8(ACTOR + 1315, 5);
  const u32 raises[] = {gt::actor_subaction_gauge0_raise::address, gt::actor_subaction_gauge2_raise::address};
  for (u32 routine : raises) {
    forget(CHANGE);
    psp_store_u8(ACTOR + 469, 1);
    playing(true);
    step(routine);
    EXPECT_TRUE(changes().empty());
    playing(false);
    step(routine);
    EXPECT_EQ(changes(), (std::vector<u32>{10}));
    psp_store_u8(ACTOR + 469, 2);
    step(routine);
    EXPECT_EQ(changes().size(), 1u);
  }
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1315), 0u);
  // Still the two entries of gauge 2's first step: waiting and changing action start no motion and
  // raise no threshold again.
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(SubactionsG0Test, SwitchRecordsThePairAndRunsTheTableCase) {
  // What each case's routine shows on its first step: the motion record it starts.
  const std::vector<u32> started[] = {{}, {1}, {2}, {3}, {4}, {5}, {6}, {65}, {64}, {69}, {}};
  // Entry addresses inside the switch, in the same order as the motions above. With the table
  // reversed, sub-action 3 reaches cases[7], whose routine starts motion 65.
  const u32 cases[] = {0x09adbd2c, 0x09adbd3c, 0x09adbd4c, 0x09adbd5c, 0x09adbd6c, 0x09adbd7c,
                       0x09adbd8c, 0x09adbd9c, 0x09adbdac, 0x09adbdbc, 0x09adbdc4};
  // The table in the game's data decides which entry a sub-action reaches: reverse it so a
  // hard-coded order would show.
  for (u32 s = 0; s < 11; ++s) psp_store_u32(0x09C0D158 + 4 * s, cases[10 - s]);
  for (u32 group : {0u, 2u}) {
    // Sub-actions 11 to 13 lie past the table's end: the pair is still recorded, but no routine
    // runs.
    for (u32 s = 0; s < 14; ++s) {
      SCOPED_TRACE(group * 100 + s);
      forget(gt::actor_set_motion::address);
      psp_store_u8(ACTOR + 469, 0);
      psp_store_u8(ACTOR + 664, group);
      psp_store_u8(ACTOR + 665, s);
      // 0xEE matches no group or sub-action used here, so a pair that was not written would show.
      psp_store_u8(ACTOR + 1120, 0xEE);
      psp_store_u8(ACTOR + 1121, 0xEE);
      step(gt::actor_subaction_switch_g0::address);
      EXPECT_EQ(psp_load_u8(ACTOR + 1120), group);
      EXPECT_EQ(psp_load_u8(ACTOR + 1121), s);
      if (s >= 11) {
        EXPECT_TRUE(motions().empty());
        EXPECT_EQ(step_byte(), 0u);
      } else {
        EXPECT_EQ(motions(), started[10 - s]);
        EXPECT_EQ(step_byte(), s == 0 || s == 10 ? 0u : 1u);  // the tail and the nop run no step
      }
    }
  }
}

}  // namespace
