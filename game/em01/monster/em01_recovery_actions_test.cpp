// The em01 recovery and timed hold actions: the cue groups of motion 79 and their first-frame
// rule, the hit-point gain, the gauge refill of every call, the inner entries, the countdowns by
// kind with the regeneration ceiling, and the repeated requests while +1755 is set.
#include <bit>

#include "game/em01/monster/em01_test_fixture.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;

// Runs the recovery and hold handlers one call at a time with their callees replaced by fakes, and
// compares the ordered log of each run with an expected one. A log entry ends in "@" and the
// action step at that moment, so "975 3 @0" followed by "motion 79 @1" shows that the step
// advanced between the two calls. Steps, timers and bytes at ACTOR carry over from one run to the
// next inside a test, so the order of the runs matters and set_step rewinds where needed. Two
// knobs drive the steps: window holds the animation frames that count as just passed, and
// layer_flags(0, 0) makes the layer-0 motion count as ended.
class Em01RecoveryTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    fake_frame_tests();
    hit_layer = 0;
    // With no register list one argument is logged, as in "end 0"; an empty list logs the name
    // alone, and a longer one joins its values with commas, as in "sound 38,35".
    actor_fake(em::em01_end_action::address, "end");
    actor_fake(em::em01_joint_sound::address, "sound", {R_A1, R_A2});
    actor_fake(gt::actor_set_byte_975::address, "975");
    actor_fake(gt::actor_set_1604_from_kind::address, "row");
    actor_fake(gt::actor_load_kind_params::address, "params");
    actor_fake(gt::actor_add_hp_clamped::address, "hp");
    actor_fake(gt::actor_add_clamped_1176::address, "gauge");
    actor_fake(gt::actor_set_bytes_1323_1353::address, "clear", {});
    actor_fake(gt::actor_clear_byte_1350::address, "clear1350", {});
    actor_fake(gt::actor_adjust_hp_by_mode::address, "regen", {R_A1, R_A2, R_A3});
    // The third value arrives as a float in f12. The stream prints 5.0 as "5" and 2.5 as "2.5",
    // which is the form the expected logs use.
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      std::ostringstream s;
      s << "fx " << reg(R_A1) << "," << reg(R_A2) << "," << guest_regs.f[12];
      note(s.str());
    });
    // Until a test calls layer_flags(0, 0), the motion counts as still running, so a step that
    // waits for its end stays where it is.
    all_running();
  }
};

TEST_F(Em01RecoveryTest, RecoveryStartsMotion79OnKindRow1AndRefillsEveryCall) {
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  // 6 has bits 1 and 2 set, so the check below can tell clearing bit 1 alone (6 to 4) from wiping
  // the whole word.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 6);
  EXPECT_EQ(run(em::em01_act_recover_hit_points_with_effects::address),
            (Log{"975 3 @0", "motion 79 @1", "row 1 @1", "params 1 @1", "gauge 222 @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 4u);
  // Still in step 1 with no cue frame passed and the motion running, so the two calls made on
  // every run are all that is left.
  EXPECT_EQ(run(em::em01_act_recover_hit_points_with_effects::address), (Log{"975 3 @1", "gauge 222 @1"}));
}

// Within a cue group several passed frames still give one cue: 56, 108, 126 and 138 together log
// the same single sound and effect as 56 alone. Separate groups fire independently in one call,
// and their entries follow the handler's order, not the order in window: {124, 126, 52} logs the
// 126 cue first, then 52, then 124. The last case takes 55 and 57, the neighbours of 56, to show
// that nearby frames trigger nothing.
TEST_F(Em01RecoveryTest, RecoveryCueGroupsFireTheirFirstPassedFrame) {
  const struct {
    std::vector<f32> frames;
    Log cues;
  } cases[] = {
      {{56}, {"sound 38,35", "fx 7,0,5"}},
      {{108}, {"sound 38,35", "fx 7,0,5"}},
      {{126}, {"sound 38,35", "fx 7,0,5"}},
      {{138}, {"sound 38,35", "fx 7,0,5"}},
      {{56, 108, 126, 138}, {"sound 38,35", "fx 7,0,5"}},
      {{170}, {"sound 38,35", "fx 7,0,5", "fx 15,0,1"}},
      {{210}, {"fx 7,0,2.5"}},
      {{210, 218}, {"fx 7,0,2.5"}},
      {{218}, {"fx 7,0,2.5"}},
      {{52}, {"fx 8,0,1"}},
      {{106}, {"fx 6,0,1"}},
      {{106, 130}, {"fx 6,0,1"}},
      {{130}, {"fx 6,0,1"}},
      {{124}, {"fx 6,1,1"}},
      {{192}, {"fx 16,0,1"}},
      {{124, 126, 52}, {"sound 38,35", "fx 7,0,5", "fx 8,0,1", "fx 6,1,1"}},
      {{55, 57, 200}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cues.size());
    window = c.frames;
    // The cues belong to step 1, and firing one does not advance the step, so every expected entry
    // carries "@1".
    set_step(1);
    Log expect{"975 3 @1"};
    for (const auto& e : c.cues) expect.push_back(e + " @1");
    expect.push_back("gauge 222 @1");
    EXPECT_EQ(run(em::em01_act_recover_hit_points_with_effects::address), expect);
  }
}

TEST_F(Em01RecoveryTest, RecoveryGainsFivePercentAtTheEndOfMotion79) {
  // The gain is max x 0.05 with the fraction dropped: 19 gives 0.95 and so 0, 20 gives 1, and
  // 32767 gives 1638.35 and so 1638. The maximum is read as a signed halfword: 0xFF9C is -100,
  // whose gain of -5 reaches the hit-point call as 0xFFFFFFFB.
  for (auto [max, gain] : {std::pair<u32, u32>{300, 15}, {19, 0}, {20, 1}, {32767, 1638}, {0xFF9C, 0xFFFFFFFB}}) {
    SCOPED_TRACE(max);
    set_step(1);
    layer_flags(0, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, max);
    EXPECT_EQ(run(em::em01_act_recover_hit_points_with_effects::address),
              (Log{"975 3 @1", "motion 59 @2", "hp " + std::to_string(gain) + " @2", "gauge 222 @2"}));
  }
  // The last pass of the loop left step 2 behind. While motion 59 runs the handler waits there,
  // and the gain is not given a second time.
  layer_flags(0, 1);
  EXPECT_EQ(run(em::em01_act_recover_hit_points_with_effects::address), (Log{"975 3 @2", "gauge 222 @2"}));
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_recover_hit_points_with_effects::address),
            (Log{"975 3 @2", "row 0 @3", "params 0 @3", "clear @3", "end 0 @3", "gauge 222 @3"}));
  EXPECT_EQ(run(em::em01_act_recover_hit_points_with_effects::address), (Log{"975 3 @3", "gauge 222 @3"}));
}

TEST_F(Em01RecoveryTest, RecoveryInnerEntriesRunOnWithTheHandlersFrame) {
  // The fake returns into another entry of the handler, whose rest releases the handler's frame
  // and returns from it: the fake's call site then sees sp come back above where it was.
  allow_unbalanced_stack();
  // Group b's entry takes its first frame from v0; the common end only refills.
  set_step(1);
  window = {211.0f};
  fake_fn(em::em01_joint_sound::address, [this] {
    note("sound");
    // 211 is not among the frames the handler loads for this group (210 and 218 in the cue table),
    // so a hit on it proves that the entry took its frame from v0.
    reg(R_V0) = std::bit_cast<u32>(211.0f);
    reg(R_RA) = em::psp_func_09D1B384::address;
  });
  // 56 makes the handler reach the sound call, and 211 then passes at the inner entry. The effect
  // that normally follows the sound, "fx 7,0,5", is missing because the return skipped over it.
  window = {56.0f, 211.0f};
  EXPECT_EQ(run(em::em01_act_recover_hit_points_with_effects::address),
            (Log{"975 3 @1", "sound @1", "fx 7,0,2.5 @1", "gauge 222 @1"}));
  fake_fn(em::em01_joint_sound::address, [this] {
    note("sound");
    reg(R_RA) = em::psp_func_09D1B5A0::address;
  });
  // The motion has ended, which would normally start motion 59 and give the hit points. The common
  // end lies past that test, so the step is still 1 afterwards.
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_recover_hit_points_with_effects::address),
            (Log{"975 3 @1", "sound @1", "gauge 222 @1"}));
  EXPECT_EQ(step(), 1u);
}

TEST_F(Em01RecoveryTest, Motion79CutOffAtFrame200AsksForAction40Again) {
  EXPECT_EQ(run(em::em01_act_motion79_then_action_40::address),
            (Log{"975 3 @0", "motion 79 @1", "row 1 @1", "params 1 @1"}));
  layer_flags(0, 0);  // the motion's end is not looked at
  EXPECT_EQ(run(em::em01_act_motion79_then_action_40::address), Log{"975 3 @1"});
  // Passing frame 200 is the only way out of step 1 here. The request is logged "@2" because the
  // step advances before it is made.
  window = {200.0f};
  EXPECT_EQ(run(em::em01_act_motion79_then_action_40::address), (Log{"975 3 @1", "next 0,40,4 @2"}));
  EXPECT_EQ(run(em::em01_act_motion79_then_action_40::address), Log{"975 3 @2"});
  // With this byte set, step 2 repeats the request on each call without advancing. With it clear,
  // the call before made none, although frame 200 was still in window.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(run(em::em01_act_motion79_then_action_40::address), (Log{"975 3 @2", "next 0,40,4 @2"}));
  EXPECT_EQ(run(em::em01_act_motion79_then_action_40::address), (Log{"975 3 @2", "next 0,40,4 @2"}));
  // The byte is still set, so the silence shows that the repetition belongs to step 2 alone.
  set_step(3);
  EXPECT_EQ(run(em::em01_act_motion79_then_action_40::address), Log{"975 3 @3"});
}

TEST_F(Em01RecoveryTest, Motion59AfterTheRunningMotionOnKindRow0) {
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 6);
  // No motion is set on the first call: the one already running plays on, and motion 59 waits for
  // its end in step 1.
  EXPECT_EQ(run(em::em01_act_motion59_then_next_action::address), (Log{"row 0 @1", "params 0 @1"}));
  // Unlike the recovery action, this one must leave the ground state and collision flags as it
  // found them.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 6u);
  EXPECT_EQ(run(em::em01_act_motion59_then_next_action::address), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_motion59_then_next_action::address), Log{"motion 59 @2"});
  layer_flags(0, 1);
  EXPECT_EQ(run(em::em01_act_motion59_then_next_action::address), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_motion59_then_next_action::address), Log{"end 0 @3"});
  EXPECT_EQ(run(em::em01_act_motion59_then_next_action::address), Log{});
}

TEST_F(Em01RecoveryTest, CountdownActionsByKind) {
  // Here first is the motion set in step 0, count the timer expected after that call, and next the
  // action asked for at the end. Kinds 1, 37 and 42 share the 9000 of action 23 while kind 2 gets
  // 7200. The two hold actions expect 0x777 because they never load the timer themselves: it must
  // be set before they start.
  const struct {
    u32 f, first, kind, count, next;
    bool regen;
  } cases[] = {
      {em::em01_act_timed_regen_23::address, 39, 1, 9000, 23, true},
      {em::em01_act_timed_regen_23::address, 39, 42, 9000, 23, true},
      {em::em01_act_timed_regen_23::address, 39, 37, 9000, 23, true},
      {em::em01_act_timed_regen_23::address, 39, 2, 7200, 23, true},
      {em::em01_act_timed_regen_24::address, 39, 42, 12600, 24, true},
      {em::em01_act_timed_regen_24::address, 39, 2, 9000, 24, true},
      {em::em01_act_timed_hold_24::address, 38, 1, 0x777, 24, false},
      {em::em01_act_timed_hold_28::address, 38, 2, 0x777, 28, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    SCOPED_TRACE(c.kind);
    set_step(0);
    layer_flags(0, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    // Zeroed so that the 2 read back below can only come from the handler.
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0x777);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 500);
    EXPECT_EQ(run(c.f), (Log{"975 2 @0", "motion " + std::to_string(c.first) + " @1", "params 1 @1"}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.count);
    EXPECT_EQ(run(c.f), Log{"975 2 @1"});
    layer_flags(0, 0);
    EXPECT_EQ(run(c.f), (Log{"975 2 @1", "motion 34 @2"}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.count);  // counting starts in step 2
    const std::string ceiling = c.kind == 2 ? "150" : "300";              // 500 x 0.3 or 0.6
    const Log counting = c.regen ? Log{"975 2 @2", "regen 1," + ceiling + ",3 @2"} : Log{"975 2 @2"};
    EXPECT_EQ(run(c.f), counting);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.count - 1);
    // Jumps to the last count. That call still regenerates in step 2, and only then sees the timer
    // at 0, advances and sends its request.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
    Log last = counting;
    if (c.regen) last.push_back("clear1350 @3");
    last.push_back("next 0," + std::to_string(c.next) + ",4 @3");
    EXPECT_EQ(run(c.f), last);
    EXPECT_EQ(run(c.f), Log{"975 2 @3"});
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(run(c.f), (Log{"975 2 @3", "next 0," + std::to_string(c.next) + ",4 @3"}));
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    // Step 4 has no work of its own, yet the gauge event byte goes from 0 back to 2, so it is
    // written on every call and not just at the start.
    set_step(4);
    EXPECT_EQ(run(c.f), Log{"975 2 @4"});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  }
}

TEST_F(Em01RecoveryTest, TimedHoldEndsAtOnceOnASpentCountdown) {
  // The timer is decremented first and then tested as a signed number for zero or below: 1, 0 and
  // -1 become 0, -1 and -2, and all three end the hold.
  for (u32 count : {1u, 0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(count);
    set_step(2);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, count);
    EXPECT_EQ(run(em::em01_act_timed_hold_24::address), (Log{"975 2 @2", "next 0,24,4 @3"}));
  }
  // The lowest count wraps to the highest: the subtraction is the guest's, not a saturating one.
  set_step(2);
  // 0x80000000 - 1 is 0x7FFFFFFF, a large positive count, so the hold goes on in step 2 with no
  // request.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0x80000000u);
  EXPECT_EQ(run(em::em01_act_timed_hold_24::address), Log{"975 2 @2"});
}

TEST_F(Em01RecoveryTest, PlainRecoveryGainsOnceAndFillsTheGauge) {
  actor_fake(gt::actor_add_clamped_1172::address, "gauge1172");
  actor_fake(gt::actor_set_bytes_1324_1352::address, "clear1324", {});
  const u32 f = em::em01_act_recover_hit_points::address;
  EXPECT_EQ(run(f), (Log{"975 3 @0", "motion 79 @1", "row 1 @1", "params 1 @1"}));
  EXPECT_EQ(run(f), Log{"975 3 @1"});
  // 999 x 0.05 is 49.95, which must come out as 49 and not be rounded to 50.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 999);
  // The second gauge call receives this limit unchanged, so the gauge is filled in one go when
  // motion 79 ends, and not by 222 on each call.
  psp_store_u32(ACTOR + GAME_ACTOR_COUNTER_A_LIMIT, 600);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"975 3 @1", "motion 59 @2", "hp 49 @2", "gauge1172 600 @2", "clear1324 @2"}));
  EXPECT_EQ(run(f), (Log{"975 3 @2", "row 0 @3", "params 0 @3", "end 0 @3"}));
  EXPECT_EQ(run(f), Log{"975 3 @3"});
  for (auto [max, gain] : {std::pair<u32, u32>{1000, 50}, {19, 0}}) {
    set_step(1);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, max);
    EXPECT_EQ(run(f), (Log{"975 3 @1", "motion 59 @2", "hp " + std::to_string(gain) + " @2", "gauge1172 600 @2",
                           "clear1324 @2"}));
  }
}

// Adds a fake that checks the effect call's arguments whenever it is reached, so an "effect" entry
// in a log also vouches for joint number, scale and offset vector.
class Em01EffectHoldTest : public Em01RecoveryTest {
 protected:
  void SetUp() override {
    Em01RecoveryTest::SetUp();
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 140.0f);
      // The offset vector is built in the handler's own stack frame, so its address has to lie
      // below the top of the stack.
      EXPECT_LT(reg(R_A2), GuestTest::STACK_TOP);
      note("effect");
    });
  }
};

TEST_F(Em01EffectHoldTest, HoldsOnMotion97WithTheEffectAndTheSoundEvery135) {
  for (auto [f, next] : {std::pair<u32, u32>{em::em01_act_timed_hold_effect_18::address, 18},
                         {em::em01_act_timed_hold_effect_19::address, 19}}) {
    SCOPED_TRACE(next);
    const std::string request = "next 4," + std::to_string(next) + ",3";
    set_step(0);
    // The pass for action 18 leaves this byte at 1, which would make action 19 repeat its request
    // in step 2.
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
    // 270 is 2 x 135, so the first call plays the sound. That call does not count down; the next
    // one brings the timer to 269.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 270);
    EXPECT_EQ(run(f), (Log{"975 2 @0", "motion 97 @1", "params 1 @1", "effect @1", "sound 87,35 @1"}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(run(f), (Log{"975 2 @1", "effect @1"}));  // 269
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 136);
    EXPECT_EQ(run(f), (Log{"975 2 @1", "effect @1", "sound 87,35 @1"}));  // 135
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFF79);  // -135 - 1 + 1
    set_step(1);
    EXPECT_EQ(run(f), (Log{"975 2 @1", request + " @2", "effect @2"}));  // -136
    // 1 counts down to 0, which is both the end of the hold and a multiple of 135, so the request
    // and the sound fall in one call.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
    set_step(1);
    EXPECT_EQ(run(f), (Log{"975 2 @1", request + " @2", "effect @2", "sound 87,35 @2"}));  // 0
    // Step 2 no longer counts, so the timer rests at 0 and the sound plays on each call.
    EXPECT_EQ(run(f), (Log{"975 2 @2", "effect @2", "sound 87,35 @2"}));
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(run(f), (Log{"975 2 @2", request + " @2", "effect @2", "sound 87,35 @2"}));
    set_step(5);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFF79);  // -135: a multiple too
    EXPECT_EQ(run(f), (Log{"975 2 @5", "effect @5", "sound 87,35 @5"}));
  }
}

TEST_F(Em01EffectHoldTest, EffectHoldInnerEntriesRunOnWithTheHandlersFrame) {
  // The fake returns into another entry of the handler, whose rest releases the handler's frame
  // and returns from it: the fake's call site then sees sp come back above where it was.
  allow_unbalanced_stack();
  // The step test's entry runs the steps; the y entry takes 10.0 itself; the tail entry uses the
  // y bits in at as it finds them.
  const struct {
    u32 entry, at;
    Log calls;
  } cases[] = {
      {em::psp_func_09D1C610::address, 0, {"975 2 @0", "motion 97 @1", "params 1 @1", "effect @1"}},
      {em::psp_func_09D1C6C0::address, 0, {"975 2 @0", "effect @0"}},
      {em::psp_func_09D1C6C4::address, std::bit_cast<u32>(10.0f), {"975 2 @0", "effect @0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    fake_fn(gt::actor_set_byte_975::address, [this, c] {
      note("975 " + std::to_string(reg(R_A1)));
      // Only the third entry depends on at. The effect fake expects 10.0 as the second offset
      // component, so an entry that picked up a wrong value would fail there.
      reg(R_AT) = c.at;
      reg(R_RA) = c.entry;
    }, {regs(R_AT)});
    set_step(0);
    // 7 is no multiple of 135, which keeps the sound out of the expected logs.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
    EXPECT_EQ(run(em::em01_act_timed_hold_effect_18::address), c.calls);
  }
}

}  // namespace
