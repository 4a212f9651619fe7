/*
 * Runs the family-2 advance and turn routines one frame at a time with the functions they call
 * faked, and checks the order of those calls and what is left in the actor's memory. Each fake
 * appends a line to a log, and a frame's result is the lines it added. The step byte stays in
 * guest memory between frames, so the expectations in a test form one sequence and can't be
 * reordered. Both the approach and turn fakes answer with one shared value, set anew for each
 * frame.
 */
#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

// Byte offsets into the actor, written as plain numbers. MODE and CONTROLLED are single bytes,
// FLAGS and TIMER are 32-bit words, and the loads and stores below must keep those widths.
constexpr u32 MODE = 640, FLAGS = 1040, TIMER = 1044, CONTROLLED = 1755;
constexpr u32 EVENT_OBJECT = 0x08D00000;

using Events = std::vector<std::string>;

class Fam2AdvanceTurnTest : public ActorStepTest {
 protected:
  u32 done = 0;  // the result of the approach and of each turn frame

  void SetUp() override {
    ActorStepTest::SetUp();
    // The turn with the effect reaches the event object through this pointer, then tests the word
    // at +136. A test sets that word to decide whether an event is running.
    psp_store_u32(0x09A4F06C, EVENT_OBJECT);
    fake_fn(gt::actor_approach_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("approach " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      reg(R_V0) = done;
    });
    fake_fn(gt::actor_turn_motion_start_toward::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("turn start " + rec(reg(R_A1)));
    });
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("turn " + rec(reg(R_A1)));
      reg(R_V0) = done;
    });
    fake_fn(game::eboot::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("flags clear " + str(reg(R_A1)));
    });
    // The size travels in float register 12, not in an integer argument. The stream prints 8.0 as
    // "8", hence "effect 8" in the expectations.
    fake_fn(gt::resident_a_level_effect_with_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      std::ostringstream s;
      s << "effect " << guest_regs.f[12];
      log(s.str());
    });
    // Logging the step byte at the moment of the call shows that the routine advanced the step
    // before handing over.
    fake_fn(gt::fam2_resident_enter_action_0_1::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("enter01 step " + str(step_byte()));
    });
    fake_fn(gt::fam2_enter_action_2_0::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("enter20 step " + str(step_byte()));
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " step " + str(step_byte()));
    });
  }
  // An unknown record is printed with its number, so a failed comparison shows which address was
  // passed.
  static std::string rec(u32 a) {
    return a == TURN_RECORD_0_1 ? "R0" : a == TURN_RECORD_EFFECT ? "R1" : a == TURN_RECORD_REQUEST ? "R2" : "?" + str(a);
  }
  // One frame of a routine. The argument registers are loaded each time because a run may
  // overwrite them; a1 matters only to the turn that takes a variant.
  Events frame(u32 address, u32 result, bool play = true, u32 a1 = 0) {
    done = result;
    playing(play);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

TEST_F(Fam2AdvanceTurnTest, AdvancesEndWhenTheDistanceIsSpent) {
  struct Case {
    u32 address;
    const char* motion;
  };
  const Case cases[] = {{gt::fam2_action_advance_motion_3::address, "motion 3 0 0"},
                        {gt::fam2_action_advance_motion_10::address, "motion 10 0 0"}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + MODE, 4);
    // Bits 0 and 1 are set so that the start must clear bit 1 alone: 0x3 becomes 0x1.
    psp_store_u32(ACTOR + FLAGS, 0x3);
    EXPECT_EQ(frame(c.address, 1), Events{c.motion});  // the first frame only starts the motion
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
    EXPECT_EQ(frame(c.address, 0), Events{"approach 64 0"});
    EXPECT_EQ(frame(c.address, 2), Events{"approach 64 0"});  // only 1 counts as spent
    EXPECT_EQ(frame(c.address, 1), (Events{"approach 64 0", "enter01 step 2"}));
    // Step 2 has no branch in these routines, so even a result of 1 starts nothing more.
    EXPECT_EQ(frame(c.address, 1), Events{});
  }
}

TEST_F(Fam2AdvanceTurnTest, AdvanceWithMotion133WaitsForItsEnd) {
  const u32 f = gt::fam2_action_advance_motion_4_then_133::address;
  psp_store_u32(ACTOR + FLAGS, 0x2);
  EXPECT_EQ(frame(f, 1), Events{"motion 4 0 0"});
  // The motion is already over here, yet step 1 goes by the approach result alone.
  EXPECT_EQ(frame(f, 0, false), Events{"approach 64 0"});
  EXPECT_EQ(frame(f, 1, false), (Events{"approach 64 0", "motion 133 0 0"}));
  // In step 2 it is the reverse: the result of 1 is ignored and the playing motion holds the step.
  EXPECT_EQ(frame(f, 1, true), Events{});
  EXPECT_EQ(frame(f, 1, false), Events{"enter01 step 3"});
  EXPECT_EQ(frame(f, 1, false), Events{});
}

TEST_F(Fam2AdvanceTurnTest, TurnToPointClearsTheNearGoalFlag) {
  const u32 f = gt::fam2_action_turn_to_point::address;
  psp_store_u8(ACTOR + MODE, 4);
  psp_store_u32(ACTOR + FLAGS, 0x6);
  EXPECT_EQ(frame(f, 1), Events{"turn start R0"});
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x4u);
  EXPECT_EQ(frame(f, 0), Events{"turn R0"});
  // 131072 is 0x20000, the near-goal flag, and it is cleared before the neutral action is entered.
  EXPECT_EQ(frame(f, 1), (Events{"turn R0", "flags clear 131072", "enter01 step 2"}));
  EXPECT_EQ(frame(f, 1), Events{});
}

TEST_F(Fam2AdvanceTurnTest, TurnWithEffectMarksAndEffect) {
  const u32 f = gt::fam2_action_turn_to_point_with_effect::address;
  struct Case {
    u32 variant, event;
    bool marks, effect;
  };
  // Variant and event are independent: the variant decides the marks, the event word the effect.
  // The 7 shows that a value other than 1 also counts as a running event.
  const Case cases[] = {{0, 0, false, true}, {1, 0, true, true}, {1, 7, true, false}, {0, 1, false, false}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + MODE, 0);
    psp_store_u32(ACTOR + FLAGS, 0x2);
    psp_store_u32(EVENT_OBJECT + 136, c.event);
    // 9 is neither of the values the routine writes (1 and 5), so an untouched mark can be told
    // from a written one.
    for (u32 o : {1315u, 1204u}) psp_store_u8(ACTOR + o, 9);
    for (u32 o : {862u, 698u}) psp_store_u16(ACTOR + o, 9);
    Events first{"turn start R1"};
    if (c.effect) first.push_back("effect 8");
    EXPECT_EQ(frame(f, 1, true, c.variant), first);
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0u);
    EXPECT_EQ(frame(f, 0, true, c.variant), Events{"turn R1"});
    EXPECT_EQ(frame(f, 1, true, c.variant), (Events{"turn R1", "enter20 step 2"}));
    // In a step that does nothing the marks are written all the same.
    for (u32 o : {1315u, 1204u}) psp_store_u8(ACTOR + o, 9);
    for (u32 o : {862u, 698u}) psp_store_u16(ACTOR + o, 9);
    EXPECT_EQ(frame(f, 1, true, c.variant), Events{});
    EXPECT_EQ(psp_load_u8(ACTOR + 1315), c.marks ? 1u : 9u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), c.marks ? 5u : 9u);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), c.marks ? 5u : 9u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), c.marks ? 5u : 9u);
  }
}

TEST_F(Fam2AdvanceTurnTest, TurnThenRequestRepeatsEvery300Frames) {
  const u32 f = gt::fam2_action_turn_then_request_2_10::address;
  psp_store_u32(EVENT_OBJECT + 136, 1);  // the effect of this turn does not look at it
  psp_store_u8(ACTOR + MODE, 0);
  psp_store_u32(ACTOR + FLAGS, 0x3);
  EXPECT_EQ(frame(f, 1), Events{"turn start R2"});
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  // The step moves to 2 before the effect is made, so the effect comes once while the turn goes on
  // in step 2.
  EXPECT_EQ(frame(f, 0), (Events{"effect 8", "turn R2"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(frame(f, 0), Events{"turn R2"});
  psp_store_u32(ACTOR + TIMER, 7);
  // The first request goes out although the actor is not controlled; only the repeats test that.
  // The 7 in the timer is replaced by the full period.
  EXPECT_EQ(frame(f, 1), (Events{"turn R2", "change 2 10 1 step 3"}));
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 300u);
  // 299 frames take the timer from 300 to 1 in silence; the next one brings it to 0 and reloads
  // it.
  for (int i = 0; i < 299; ++i) EXPECT_EQ(frame(f, 1), Events{});
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 1u);
  EXPECT_EQ(frame(f, 1), Events{});  // not controlled: the timer is only reloaded
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 300u);
  psp_store_u8(ACTOR + CONTROLLED, 1);
  psp_store_u32(ACTOR + TIMER, 2);
  EXPECT_EQ(frame(f, 1), Events{});
  EXPECT_EQ(frame(f, 1), Events{"change 2 10 1 step 3"});
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 300u);
  // As a signed number this is -16, which counts as run out, so the request comes at once instead
  // of after a huge wait.
  psp_store_u32(ACTOR + TIMER, 0xFFFFFFF0u);
  EXPECT_EQ(frame(f, 1), Events{"change 2 10 1 step 3"});
  set_step(4);
  EXPECT_EQ(frame(f, 1), Events{});
  // A turn that arrives on its first frame: the effect, the turn and the request in one frame.
  set_step(1);
  // The step goes from 1 to 2 for the effect and on to 3 for the request within this single frame.
  EXPECT_EQ(frame(f, 1), (Events{"effect 8", "turn R2", "change 2 10 1 step 3"}));
}

}  // namespace
