/*
 * Runs the timed-hold, release and effect-hold handlers one frame at a time against faked callees
 * and compares the logged calls and the actor's fields after each frame. The tests steer a handler
 * through the step timer, the running switch for its motion and the controlled switch for the
 * decision byte. Most of them walk tables of handlers over one shared actor, so each row first
 * puts the step and the fields it checks back to known values. The log covers one frame, so an
 * empty one means that this frame made none of the logged calls.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

namespace em = game::em21;
namespace gt = game::game_task;
using namespace em21_test;

namespace {

// Adds fakes for the callees of the holds. Two of them check their arguments inside the call, so
// every frame of every test verifies the marks and the behaviour record without repeating it.
class Em21HoldHandlersTest : public Em21HandlerTest {
 protected:
  std::vector<u32> behaviour_frames;  // sp of each behaviour call, to check the record
  void SetUp() override {
    Em21HandlerTest::SetUp();
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      note(gt::actor_set_byte_975::address);
    });
    logged({gt::actor_clear_byte_1350::address, em::em21_play_sound_at_joint::address});
    // The record has to be examined during the call: it lies in the handler's stack frame, which
    // is closed before the test gets control back.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 200.0f);
      EXPECT_EQ(reg(R_A2), reg(R_SP));  // the record lies at the bottom of the 32-byte frame
      EXPECT_EQ(psp_load_u32(reg(R_A2) + 12), GuestTest::stack_pattern(reg(R_A2) + 12));  // three floats only
      // The return address saved at +28 must still be intact at the time of the call, so the
      // record has not run over it.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), GuestTest::RETURN_POINT);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      note(gt::behaviour_call_by_state_phase::address);
    });
  }
  // The calls of one frame other than the marks.
  std::vector<Call> work() const {
    std::vector<Call> out;
    for (const Call& c : log) {
      // Marks come with every pass of a hold and the behaviour call with every pass of an effect
      // hold. Without them the rest can be compared as an exact list, arguments included.
      if (c.fn != gt::actor_set_byte_975::address && c.fn != gt::behaviour_call_by_state_phase::address) {
        out.push_back(c);
      }
    }
    return out;
  }
};

// One row of the hold table: the handler, the a1 it is given, and the stance, motions in order and
// next action of group 0 expected from it.
struct Hold {
  const char* name;
  u32 entry, a1, stance;
  std::vector<u32> motions;
  u32 action;
};

TEST_F(Em21HoldHandlersTest, HoldsPlayTheirMotionsCountDownAndRequestTheNextAction) {
  // The first four rows share one handler and differ in a1. 0x100 must act like 0, because only
  // the low byte counts, and 7 like 1, because any other variant leads to 42.
  const Hold HOLDS[] = {
      {"enter 0", em::em21_action_hold_enter::address, 0, 0, {38, 34}, 6},
      {"enter 1", em::em21_action_hold_enter::address, 1, 0, {38, 34}, 42},
      {"enter 0x100", em::em21_action_hold_enter::address, 0x100, 0, {38, 34}, 6},
      {"enter 7", em::em21_action_hold_enter::address, 7, 0, {38, 34}, 42},
      {"enter b", em::em21_action_hold_enter_b::address, 0, 0, {38, 34}, 13},
      {"enter c", em::em21_action_hold_enter_c::address, 0, 1, {75, 128, 137}, 15},
      {"enter d", em::em21_action_hold_enter_d::address, 0, 0, {75, 128, 137}, 17},
  };
  for (const Hold& h : HOLDS) {
    SCOPED_TRACE(h.name);
    // The row before leaves its last step, a set decision byte and a timer of 0, so all of them
    // are reset here.
    set_step(0);
    controlled(0);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    // Enough for two passes of the hold: 2 to 1 without a request, then 1 to 0 with it. The passes
    // that play motions must leave it at 2.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
    frame(h.entry, h.a1);
    EXPECT_EQ(log[0].fn, gt::actor_set_byte_975::address);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(work(), (std::vector<Call>{setup(h.stance, 1), motion(h.motions[0])}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
    running(true);
    frame(h.entry, h.a1);
    EXPECT_TRUE(work().empty());  // waits for the motion
    running(false);
    // With the motion reported as ended, each frame starts exactly one further motion, never two.
    for (size_t m = 1; m < h.motions.size(); ++m) {
      frame(h.entry, h.a1);
      EXPECT_EQ(work(), (std::vector<Call>{motion(h.motions[m])}));
    }
    running(true);  // the hold does not wait for the last motion
    frame(h.entry, h.a1);
    EXPECT_TRUE(work().empty());
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
    frame(h.entry, h.a1);
    EXPECT_EQ(work(), (std::vector<Call>{change(0, h.action, 4)}));
    // The steps are one per motion, then the hold, then the repeated request: two motions end at
    // step 3, three at step 4.
    EXPECT_EQ(step(), h.motions.size() + 1);
    frame(h.entry, h.a1);
    EXPECT_TRUE(work().empty());  // no decision byte: the request stands
    controlled(1);
    frame(h.entry, h.a1);
    EXPECT_EQ(work(), (std::vector<Call>{change(0, h.action, 4)}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);  // only the hold counts
  }
}

TEST_F(Em21HoldHandlersTest, HoldWithAnExpiredCountdownReleasesAtOnce) {
  set_step(2);
  // This is -16 as a signed number. Taken as unsigned, it would hold the monster for over four
  // thousand million passes.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0);
  frame(em::em21_action_hold_enter_b::address);
  EXPECT_EQ(work(), (std::vector<Call>{change(0, 13, 4)}));
}

TEST_F(Em21HoldHandlersTest, RecoverRestoresOneHitPointAPassUpToTheMaximum) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  frame(em::em21_action_hold_recover::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(work(), (std::vector<Call>{setup(0, 1), motion(32)}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1800u);
  running(false);
  frame(em::em21_action_hold_recover::address);
  EXPECT_EQ(work(), (std::vector<Call>{motion(31)}));
  // In order: a plain step up, reaching the maximum, staying there, coming down from above it, a
  // negative count rising from -10 to -9, and a negative maximum. The six frames take the timer
  // from 1800 to 1794, so the hold does not end among them.
  const struct {
    u16 hp, max, after;
  } CASES[] = {{10, 100, 11}, {99, 100, 100}, {100, 100, 100}, {150, 100, 100}, {0xFFF6, 100, 0xFFF7},
               {5, 0xFFF0, 0xFFF0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.hp);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, c.hp);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    frame(em::em21_action_hold_recover::address);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), c.after);
  }
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 3);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 100);
  frame(em::em21_action_hold_recover::address);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), 4u);  // the last pass still recovers
  // Entry 0 of the log is the mark call, so the clearing call is entry 1. Its a1 to a3 are
  // compared with themselves, as only the actor matters.
  EXPECT_EQ(work(), (std::vector<Call>{{gt::actor_clear_byte_1350::address, ACTOR, log[1].a1, log[1].a2, log[1].a3},
                                       change(0, 19, 4)}));
  controlled(1);
  frame(em::em21_action_hold_recover::address);
  EXPECT_EQ(work(), (std::vector<Call>{change(0, 19, 4)}));
  // The repeated request must not restore another point.
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), 4u);
}

TEST_F(Em21HoldHandlersTest, ReleasesPlayTheirMotionAndRequestAction7) {
  const struct {
    u32 entry, motion;
  } RELEASES[] = {{em::em21_action_hold_release37::address, 37},
                  {em::em21_action_hold_release124::address, 124},
                  {em::em21_action_hold_release33::address, 33}};
  for (const auto& r : RELEASES) {
    SCOPED_TRACE(r.motion);
    set_step(0);
    controlled(0);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    frame(r.entry);
    // Compares the whole log, not work(), which also shows that a release does not call
    // actor_set_byte_975.
    EXPECT_EQ(log, (std::vector<Call>{setup(0, 0), motion(r.motion)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    // Both bits are still there: a release does not clear the one that the holds clear.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x3u);
    running(true);
    // Wiped so that the 2 found below can only come from the waiting pass itself.
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    frame(r.entry);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    running(false);
    frame(r.entry);
    EXPECT_EQ(log, (std::vector<Call>{change(0, 7, 4)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(step(), 2u);
    frame(r.entry);
    EXPECT_TRUE(log.empty());
    controlled(1);
    frame(r.entry);
    EXPECT_EQ(log, (std::vector<Call>{change(0, 7, 4)}));
  }
}

TEST_F(Em21HoldHandlersTest, EffectHoldsCountDownWithBehaviourAndSound) {
  const struct {
    u32 entry, action;
  } HOLDS[] = {{em::em21_action_hold_effect19::address, 19}, {em::em21_action_hold_effect20::address, 20}};
  for (const auto& h : HOLDS) {
    SCOPED_TRACE(h.action);
    set_step(0);
    controlled(0);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    // One above 2 x 135. Step 0 does not count, so the first frame sees 271 and is silent, and the
    // second reaches 270.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 271);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
    // Stays on for the whole row, so the hold has to end by its timer while motion 97 still runs.
    running(true);
    frame(h.entry);
    EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_byte_975::address, em::em21_action_setup::address,
                                       gt::actor_set_motion::address, gt::behaviour_call_by_state_phase::address}));
    EXPECT_EQ(work(), (std::vector<Call>{setup(0, 1), motion(97)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    frame(h.entry);  // 270 = 2 x 135: the sound, no wait for the motion
    EXPECT_EQ(work(), (std::vector<Call>{{em::em21_play_sound_at_joint::address, ACTOR, 87, 35, log.back().a3}}));
    frame(h.entry);  // 269
    EXPECT_TRUE(work().empty());
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
    frame(h.entry);  // 0: the request, then the sound
    EXPECT_EQ(work(), (std::vector<Call>{change(4, h.action, 3),
                                         {em::em21_play_sound_at_joint::address, ACTOR, 87, 35, log.back().a3}}));
    frame(h.entry);  // the countdown stays 0: the sound again, no request without the decision byte
    EXPECT_EQ(work().size(), 1u);
    controlled(1);
    frame(h.entry);
    EXPECT_EQ(work().size(), 2u);
    EXPECT_EQ(work()[0], change(4, h.action, 3));
    // Step 2 does not count, so the handler sees this value unchanged. The remainder must be
    // signed: -135 gives 0 and the sound, next to the request that the set decision byte still
    // brings.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFF79);  // -135
    frame(h.entry);
    EXPECT_EQ(work().size(), 2u);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFF7A);  // -134
    frame(h.entry);
    // At -134 the remainder is not 0, so only the request is left.
    EXPECT_EQ(work().size(), 1u);
  }
}

}  // namespace
