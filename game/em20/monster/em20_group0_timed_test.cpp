// The em20 group-0 actions that start their own successor: the cued heal with its frame cues
// and gauge, the rests and their regeneration, the effect holds, and the motions that hand over
// to sub 40 or 25.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// START is handed to set_up_monster with VTABLE and then faked in SetUp, so a handler's request
// for its successor lands in the log as a call to this address.
constexpr u32 ACTOR = monster_test::MONSTER, VTABLE = 0x08C10000, START = 0x08C28000;
constexpr u32 MOTION = gt::actor_set_motion::address, FINISH = em::em20_finish_action::address,
              WINDOW = eb::animation_frame_window_test::address, B975 = gt::actor_set_byte_975::address,
              ROW = gt::actor_set_1604_from_kind::address, PARAMS = gt::actor_load_kind_params::address,
              ADD_HP = gt::actor_add_hp_clamped::address, REGEN = gt::actor_hp_regen_step::address,
              CLEAR1350 = gt::actor_clear_byte_1350::address, PHASE = gt::behaviour_call_by_state_phase::address,
              SOUND = gt::actor_joint_sound::address, CLASS14 = gs::spawn_class14_at_entity_point::address;

// One logged guest call. Arguments that log_call does not record stay 0, and the defaulted
// comparison covers all five fields, so an expected entry must leave them 0 too.
struct Call {
  u32 fn, a1 = 0, a2 = 0, a3 = 0;
  f32 f12 = 0;
  bool operator==(const Call&) const = default;
};
// MOTION is logged with three arguments, so this also requires the two after the motion number to
// be 0.
Call motion(u32 m) { return {MOTION, m}; }
Call start(u32 g, u32 s, u32 m) { return {START, g, s, m}; }
// The size travels in f12, not in an integer register; a3 is not recorded for this call and stays
// 0.
Call class14(u32 point, u32 flags, f32 size) { return {CLASS14, point, flags, 0, size}; }
Call sound(u32 s) { return {SOUND, s, 35, 0}; }

// Drives one handler call at a time against faked callees and compares the ordered call log. The
// actor's state stays in guest memory between calls, so a test can walk an action through its
// steps or plant a state halfway.
class Em20Group0TimedTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em20::kit_register_module, VTABLE, START);
    // Installs a fake for fn that records the first args integer arguments after a0. The inner
    // lambda copies fn and args because it runs long after this call has returned.
    auto log_call = [this](u32 fn, int args) {
      fake_fn(fn, [this, fn, args] {
        // The frame test receives the address 128 bytes into the actor; the other callees receive
        // the actor itself.
        EXPECT_EQ(reg(R_A0), fn == WINDOW ? ACTOR + 128 : ACTOR);
        // Frame tests go to their own list and not into the log, so a test can check which frames
        // were asked about separately from the effects. The answer in v0 comes from crossed.
        if (fn == WINDOW) {
          EXPECT_EQ(reg(R_A1), 0u);
          windows.push_back(guest_regs.f[12]);
          bool hit = false;
          // Exact float comparison works here because the frames are small whole numbers. With
          // crossed = {108}, the query for 56 answers 0 and the one for 108 answers 1.
          for (f32 f : crossed) hit = hit || f == guest_regs.f[12];
          reg(R_V0) = hit;
          return;
        }
        Call c{fn};
        if (args > 0) c.a1 = reg(R_A1);
        if (args > 1) c.a2 = reg(R_A2);
        if (args > 2) c.a3 = reg(R_A3);
        // For the other callees f12 is not part of the check, so whatever the register holds is
        // left out of the entry.
        if (fn == CLASS14 || fn == PHASE) c.f12 = guest_regs.f[12];
        if (fn == PHASE) {
          const u32 v = reg(R_A2);
          // The vector sits at +16 of a 32-byte stack frame. It has to be checked during the call,
          // because that frame is released once the handler returns.
          EXPECT_EQ(v, GuestTest::STACK_TOP - 32 + 16) << "the vector in the hold's frame";
          EXPECT_EQ(psp_load_float(v), 0.0f);
          EXPECT_EQ(psp_load_float(v + 4), 10.0f);
          EXPECT_EQ(psp_load_float(v + 8), 140.0f);
          EXPECT_EQ(psp_load_float(v + 12), 0.0f);
          // The stack address has been checked above; zeroing it lets the expected entries do
          // without it.
          c.a2 = 0;
        }
        log.push_back(c);
      });
    };
    // The second argument is how many integer arguments after a0 are compared. Raising one makes
    // expectations that leave that argument at 0 fail if the handler passes something else.
    log_call(MOTION, 3);
    log_call(FINISH, 0);
    log_call(WINDOW, 0);
    log_call(B975, 1);
    log_call(ROW, 1);
    log_call(PARAMS, 1);
    log_call(ADD_HP, 1);
    log_call(REGEN, 3);
    log_call(CLEAR1350, 0);
    log_call(PHASE, 2);
    log_call(SOUND, 3);
    log_call(CLASS14, 2);
    log_call(START, 3);
  }

  // Plants the step byte, calls the handler once and returns a copy of the log. log and windows
  // start empty on each run, but crossed, the layer flag and the switch carry over until a test
  // changes them.
  std::vector<Call> run(u32 handler, u32 step) {
    log.clear();
    windows.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    call(handler);
    return log;
  }
  // Writes the whole halfword, 1 or 0. The handlers under test wait while it is 1 and take 0 as
  // the end of the motion.
  void layer0_running(bool on) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, on); }
  void controlled(bool on) { psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, on); }

  std::vector<Call> log;
  // windows is output, the frames asked about in order; crossed is input, the frames the fake
  // reports as reached.
  std::vector<f32> windows, crossed;
};

// ---- the cued heal

TEST_F(Em20Group0TimedTest, CuedHealEntersUnderRow1WithoutCues) {
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  // 3 has bits 0 and 1 set; entry clears bit 1 and keeps bit 0, which leaves 1.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  EXPECT_EQ(run(em::em20_action_heal_79_59_cued::address, 0),
            (std::vector<Call>{{B975, 3}, motion(79), {ROW, 1}, {PARAMS, 1}}));
  EXPECT_TRUE(windows.empty());
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
}

TEST_F(Em20Group0TimedTest, CuedHealTestsEachGroupsFramesInOrderUntilOneFires) {
  layer0_running(true);
  run(em::em20_action_heal_79_59_cued::address, 1);
  // 170 appears twice: once at the end of the first group and once on its own later, so a single
  // frame can fire two groups.
  const std::vector<f32> all = {56, 108, 126, 138, 170, 210, 218, 52, 106, 130, 124, 170, 192};
  EXPECT_EQ(windows, all);
  EXPECT_EQ(log, (std::vector<Call>{{B975, 3}}));
  crossed = {108.0f};  // group 1 stops at its second frame
  run(em::em20_action_heal_79_59_cued::address, 1);
  // The hit on 108 drops 126, 138 and the first 170, while the later groups are still asked,
  // including the second 170.
  EXPECT_EQ(windows, (std::vector<f32>{56, 108, 210, 218, 52, 106, 130, 124, 170, 192}));
  EXPECT_EQ(log, (std::vector<Call>{{B975, 3}, sound(38), class14(7, 0, 5.0f)}));
}

TEST_F(Em20Group0TimedTest, CuedHealGroupsAndTheirEffects) {
  layer0_running(true);
  struct Case {
    std::vector<f32> crossed;
    std::vector<Call> fired;
  };
  // Frame 170 fires the first group and its own later one, hence three calls. 106 and 124 are in
  // separate groups and both fire. 56 and 108 share a group, so crossing both in one call still
  // gives one sound and one effect.
  const Case cases[] = {
      {{170}, {sound(38), class14(7, 0, 5.0f), class14(15, 0, 1.0f)}},
      {{218}, {class14(7, 0, 2.5f)}},
      {{52}, {class14(8, 0, 1.0f)}},
      {{106, 124}, {class14(6, 0, 1.0f), class14(6, 1, 1.0f)}},
      {{130}, {class14(6, 0, 1.0f)}},
      {{192}, {class14(16, 0, 1.0f)}},
      {{56, 108}, {sound(38), class14(7, 0, 5.0f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crossed.front());
    crossed = c.crossed;
    std::vector<Call> want = {{B975, 3}};
    for (const Call& f : c.fired) want.push_back(f);
    EXPECT_EQ(run(em::em20_action_heal_79_59_cued::address, 1), want);
    // Layer 0 is still running, so firing cues does not advance the step.
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(Em20Group0TimedTest, CuedHealHealsWhenMotion79EndsThenFinishesUnderRow0) {
  struct Case {
    u32 max, heal;
  };
  // The heal is a twentieth of the maximum, rounded down: 999 / 20 gives 49 and 39 / 20 gives 1.
  // At 19 the result is 0, and the call is still made.
  for (const Case& c : {Case{1000, 50}, Case{999, 49}, Case{39, 1}, Case{19, 0}}) {
    SCOPED_TRACE(c.max);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    layer0_running(false);
    crossed.clear();
    EXPECT_EQ(run(em::em20_action_heal_79_59_cued::address, 1),
              (std::vector<Call>{{B975, 3}, motion(59), {ADD_HP, c.heal}}));
    EXPECT_EQ(windows.size(), 13u) << "the cues are tested first";
    EXPECT_EQ(step(), 2u);
  }
  layer0_running(true);
  EXPECT_EQ(run(em::em20_action_heal_79_59_cued::address, 2), (std::vector<Call>{{B975, 3}}));
  layer0_running(false);
  // A nonzero value is planted so that the clear at the end of motion 59 can be seen.
  psp_store_u8(ACTOR + GAME_ACTOR_REACTION_CLASS, 3);
  EXPECT_EQ(run(em::em20_action_heal_79_59_cued::address, 2),
            (std::vector<Call>{{B975, 3}, {ROW, 0}, {PARAMS, 0}, {FINISH}}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_REACTION_CLASS), 0u);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run(em::em20_action_heal_79_59_cued::address, 3), (std::vector<Call>{{B975, 3}}));
}

TEST_F(Em20Group0TimedTest, CuedHealRaisesTheGaugeToItsLimitOnEveryCall) {
  struct Case {
    u32 gauge, limit, after;
  };
  // Each call adds 222 and then caps at the limit: 1000 + 222 = 1222 stays under 1300 but is cut
  // to 1100, and a limit of 500 pulls the gauge down. The last case shows a signed comparison:
  // 0xFFFFFF00 is -256, plus 222 is -34, which is below the limit 0 and is kept. Unsigned, it
  // would be cut to 0.
  for (const Case& c : {Case{1000, 1100, 1100}, Case{1000, 1300, 1222}, Case{1000, 1222, 1222}, Case{1000, 500, 500},
                        Case{0xFFFFFF00, 0, 0xFFFFFFDE}}) {
    // Step 0 enters, and steps 3 and 9 lie past the end of the action, so the gauge rises whatever
    // the step.
    for (u32 s : {0u, 3u, 9u}) {
      SCOPED_TRACE(testing::Message() << c.gauge << " " << c.limit << " step " << s);
      psp_store_u32(ACTOR + GAME_ACTOR_COUNTER_B, c.gauge);
      psp_store_u32(ACTOR + GAME_ACTOR_COUNTER_B_LIMIT, c.limit);
      run(em::em20_action_heal_79_59_cued::address, s);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COUNTER_B), c.after);
    }
  }
}

// ---- the rests

struct Rest {
  const char* name;
  u32 handler, open, rest;
  // counter tells whether step 0 sets the step timer, regen whether step 2 calls REGEN, and
  // clear1350 whether CLEAR1350 comes just before the request for the successor.
  bool counter, regen, clear1350;
  u32 sub;
};
// The two timed rests do not set the timer on entry, so their countdown starts from whatever value
// it already holds.
const Rest RESTS[] = {
    {"regen 32 31", em::em20_action_regen_32_31::address, 32, 31, true, true, true, 23},
    {"regen 39 34", em::em20_action_regen_39_34::address, 39, 34, true, true, false, 24},
    {"timed to 24", em::em20_action_timed_38_34_to_24::address, 38, 34, false, false, false, 24},
    {"timed to 28", em::em20_action_timed_38_34_to_28::address, 38, 34, false, false, false, 28},
};

TEST_F(Em20Group0TimedTest, RestsEnterWithTheirCounter) {
  for (const Rest& r : RESTS) {
    for (u32 kind : {6u, 38u, 20u}) {
      SCOPED_TRACE(testing::Message() << r.name << " kind " << kind);
      psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
      psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
      psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
      psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
      EXPECT_EQ(run(r.handler, 0), (std::vector<Call>{{B975, 2}, motion(r.open), {PARAMS, 1}}));
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
      // 77 is a marker: it survives in the rests that do not set the timer. The others load 9000
      // for kind 20 and 5400 for kinds 6 and 38.
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), !r.counter ? 77u : kind == 20 ? 9000u : 5400u);
      EXPECT_EQ(step(), 1u);
    }
  }
}

TEST_F(Em20Group0TimedTest, RestsWaitForTheOpeningMotionThenHold) {
  for (const Rest& r : RESTS) {
    SCOPED_TRACE(r.name);
    layer0_running(true);
    EXPECT_EQ(run(r.handler, 1), (std::vector<Call>{{B975, 2}}));
    layer0_running(false);
    EXPECT_EQ(run(r.handler, 1), (std::vector<Call>{{B975, 2}, motion(r.rest)}));
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(Em20Group0TimedTest, RestsCountDownAndRequestTheirSuccessor) {
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  for (const Rest& r : RESTS) {
    for (u32 kind : {38u, 7u}) {
      SCOPED_TRACE(testing::Message() << r.name << " kind " << kind);
      psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
      const Call regen = kind == 38 ? Call{REGEN, 1, 350, 9} : Call{REGEN, 1, 400, 5};
      // From 2, the first call counts to 1 and stays in step 2; the second reaches 0 and requests
      // the successor. Regeneration still runs on that last call, ahead of the request.
      psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
      std::vector<Call> want = {{B975, 2}};
      if (r.regen) want.push_back(regen);
      EXPECT_EQ(run(r.handler, 2), want);
      EXPECT_EQ(step(), 2u);
      if (r.clear1350) want.push_back({CLEAR1350});
      want.push_back(start(0, r.sub, 4));
      EXPECT_EQ(run(r.handler, 2), want);
      EXPECT_EQ(step(), 3u);
      // not carried out: repeated while the actor-core switch is set, without counting
      controlled(false);
      EXPECT_EQ(run(r.handler, 3), (std::vector<Call>{{B975, 2}}));
      controlled(true);
      EXPECT_EQ(run(r.handler, 3), (std::vector<Call>{{B975, 2}, start(0, r.sub, 4)}));
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
      // The switch is still set here, so this shows that the repeat belongs to step 3 and ends
      // once the step moves on.
      EXPECT_EQ(run(r.handler, 4), (std::vector<Call>{{B975, 2}}));
    }
  }
}

TEST_F(Em20Group0TimedTest, RestCounterAtOrBelowZeroRequestsAtOnce) {
  // The counter is signed: 0xFFFFFFF0 is -16 and counts as expired. Read as unsigned it would keep
  // the rest going for billions of calls.
  for (u32 counter : {0u, 0xFFFFFFF0u}) {
    SCOPED_TRACE(counter);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, counter);
    EXPECT_EQ(run(em::em20_action_timed_38_34_to_28::address, 2), (std::vector<Call>{{B975, 2}, start(0, 28, 4)}));
  }
}

// ---- the effect holds

TEST_F(Em20Group0TimedTest, HoldsRunEffectAndSoundOnEveryCall) {
  for (auto [handler, sub] : {std::pair<u32, u32>{em::em20_action_hold_with_effect_18::address, 18u},
                              std::pair<u32, u32>{em::em20_action_hold_with_effect::address, 19u}}) {
    SCOPED_TRACE(sub);
    const Call phase{PHASE, 34, 0, 0, 1.6f};
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
    // The sound plays when the timer is a multiple of 135. 270 is one, so entry plays it; the next
    // call counts to 269 and is silent.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 270);
    EXPECT_EQ(run(handler, 0), (std::vector<Call>{{B975, 2}, motion(97), {PARAMS, 1}, phase, sound(87)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(run(handler, 1), (std::vector<Call>{{B975, 2}, phase}));  // 269
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 136);
    EXPECT_EQ(run(handler, 1), (std::vector<Call>{{B975, 2}, phase, sound(87)}));  // 135
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
    // Counting from 1 reaches 0, which ends the hold and is also a multiple of 135. The request is
    // made before the effect and the sound of the same call.
    EXPECT_EQ(run(handler, 1), (std::vector<Call>{{B975, 2}, start(4, sub, 3), phase, sound(87)}));
    EXPECT_EQ(step(), 2u);
    controlled(false);
    EXPECT_EQ(run(handler, 2), (std::vector<Call>{{B975, 2}, phase, sound(87)}));
    controlled(true);
    EXPECT_EQ(run(handler, 2), (std::vector<Call>{{B975, 2}, start(4, sub, 3), phase, sound(87)}));
    // Step 5 neither counts nor requests, so the planted value is tested as it stands. The
    // remainder is signed: -135 leaves 0 and plays the sound, whereas the same bits read as
    // unsigned would leave 76.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, static_cast<u32>(-135));
    EXPECT_EQ(run(handler, 5), (std::vector<Call>{{B975, 2}, phase, sound(87)}));
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, static_cast<u32>(-134));
    EXPECT_EQ(run(handler, 5), (std::vector<Call>{{B975, 2}, phase}));
    controlled(false);
  }
}

// ---- the motions handing over

TEST_F(Em20Group0TimedTest, Motion79To40AtFrame200) {
  const u32 h = em::em20_action_motion_79_to_40::address;
  // 6 has bits 1 and 2 set; entry clears bit 1 and leaves 4.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 6);
  EXPECT_EQ(run(h, 0), (std::vector<Call>{{B975, 3}, motion(79), {ROW, 1}, {PARAMS, 1}}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 4u);
  EXPECT_TRUE(windows.empty());
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{B975, 3}}));
  EXPECT_EQ(windows, (std::vector<f32>{200.0f}));
  crossed = {200.0f};
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{B975, 3}, start(0, 40, 4)}));
  EXPECT_EQ(step(), 2u);
  // The switch has not been set in this test yet, so step 2 stays quiet; setting it below brings
  // the request back.
  EXPECT_EQ(run(h, 2), (std::vector<Call>{{B975, 3}}));
  controlled(true);
  EXPECT_EQ(run(h, 2), (std::vector<Call>{{B975, 3}, start(0, 40, 4)}));
  EXPECT_EQ(run(h, 3), (std::vector<Call>{{B975, 3}}));
}

TEST_F(Em20Group0TimedTest, MotionsTo25HoldTheGaugeEventWhileTheyRun) {
  for (auto [h, m] : {std::pair<u32, u32>{em::em20_action_motion_33_to_25::address, 33u},
                      std::pair<u32, u32>{em::em20_action_motion_37_to_25::address, 37u},
                      std::pair<u32, u32>{em::em20_action_motion_37_to_25_b::address, 37u}}) {
    SCOPED_TRACE(m);
    // Undoes the switch set at the end of the previous pass, which would otherwise make the first
    // step 2 call repeat the request.
    controlled(false);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    EXPECT_EQ(run(h, 0), (std::vector<Call>{motion(m), {PARAMS, 0}}));
    // Unlike the motion 79 action, these leave bit 1 of the collision flags set, and they make no
    // B975 call.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    // Cleared by hand so that the 2 found after the next call must have been written by step 1 and
    // not left over from entry.
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    layer0_running(true);
    EXPECT_TRUE(run(h, 1).empty());
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    layer0_running(false);
    EXPECT_EQ(run(h, 1), (std::vector<Call>{start(0, 25, 4)}));
    // The call that sees the motion end drops the event from 2 to 0 as it requests sub 25, and the
    // repeats in step 2 do not raise it again.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(step(), 2u);
    EXPECT_TRUE(run(h, 2).empty());
    controlled(true);
    EXPECT_EQ(run(h, 2), (std::vector<Call>{start(0, 25, 4)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  }
}

}  // namespace
