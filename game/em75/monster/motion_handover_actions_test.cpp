// The hand-over actions after one or two motions: the counted loops, motion 98 at its two
// entries, the timed holds c to f and the timed loop of motion 70, each with its follow-up request
// repeated while +1755 is set.
#include "game/em75/monster/step_test_fixture.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Each case steps one action through its life: `at` runs the handler at a given step and returns
// the calls it made, in order, as a Log. The fixture replaces the engine calls with fakes that
// write to that log, so the order of motion, begin, spawn and request is checked along with their
// arguments. Fields such as the timer, the special-down byte and +1755 are set between calls to
// force the next branch. Each action is finished off by showing that its request repeats only
// while +1755 is set.
constexpr u32 SOUND_MANAGER = 0x08D10000;

class MotionHandoverActionsTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    // Calls registered with `noted` appear with the value 0, while `logged` ones carry their
    // argument, as in {"975", 4} or {"set", 0x20000}.
    noted(gt::actor_begin_action::address, "begin");
    noted(gt::actor_set_slot_triple::address, "slots");
    noted(gt::actor_set_byte_1522_to_5::address, "1522");
    logged(gt::actor_set_byte_975::address, "975");
    logged(gt::kind_scaled_behaviour_call::address, "behaviour");
    logged(eb::actor_flags_set::address, "set");
    logged(eb::actor_flags_clear::address, "clear");
    // The constant arguments are checked here on every spawn, so only a3, the count worked out
    // from end frame and timer, has to appear in the log.
    fake_fn(game::game_sub::spawn_class18::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      EXPECT_EQ(guest_regs.r[R_A2], 35u);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      log.push_back({"class18", guest_regs.r[R_A3]});
    });
    // Logging a0 proves that the handler passed the pointer held in the global, not the address of
    // the global.
    fake_fn(eb::sound_param_curve_flag_clear::address, [this] { log.push_back({"level", guest_regs.r[R_A0]}); });
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
  }
  // Takes a signed value because the spawn count reads the timer as signed; -30 is stored as its
  // two's complement word.
  void timer(s32 t) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, static_cast<u32>(t)); }
  // The hand-over repeat at step S: REQ while +1755 is set, nothing else but the every-call work.
  void expect_repeat(u32 f, u32 s, const Call& req, const Log& before = {}, const Log& after = {}) {
    // GAME_ACTOR_CONTROLLED is the +1755 flag. It is set for the first run and cleared for the
    // second, and it stays cleared on return, which later checks in the callers rely on.
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    // The request must sit between the work done before the step branch and the work done after
    // it; timed hold e has both, with its 975 mark first and its behaviour call last.
    Log with = before;
    with.push_back(req);
    with.insert(with.end(), after.begin(), after.end());
    EXPECT_EQ(at(f, s), with);
    set_byte(GAME_ACTOR_CONTROLLED, 0);
    Log without = before;
    without.insert(without.end(), after.begin(), after.end());
    EXPECT_EQ(at(f, s), without);
    // Neither run may move the step on, otherwise the request could not be repeated on the next
    // update.
    EXPECT_EQ(step(), s);
  }
  const Call BEGIN{"begin", 0};
};

TEST_F(MotionHandoverActionsTest, CountedLoopsOfMotion96) {
  for (auto [address, restarts_at_2] : {std::pair<u32, bool>{em::em75_action_counted_motion_loop_b::address, true},
                                        {em::em75_action_counted_motion_loop_c::address, false}}) {
    SCOPED_TRACE(restarts_at_2);
    dirty_start();
    // Both bytes start at 0 so that the 5 and the 1 expected below can only come from the handler.
    set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
    set_byte(GAME_ACTOR_FRAME_MARK, 0);
    EXPECT_EQ(at(address, 0), Log{motion(96)});
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(flags(), 0xFFFFFFFFu);
    EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
    // A count of 2 needs two ended motions: the first restarts motion 96 alone, the second
    // restarts it and also sends the request.
    psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 2);
    running(false);
    EXPECT_EQ(at(address, 1), Log{motion(96)});
    EXPECT_EQ(at(address, 1), (Log{motion(96), request(2, 23, 4)}));
    EXPECT_EQ(step(), 2u);
    // The motion must be playing here, because entry b would otherwise add a restart of motion 96
    // to the repeat log.
    running(true);
    expect_repeat(address, 2, request(2, 23, 4));
    running(false);
    // With the motion ended and +1755 clear, this is the one point where the two entries differ: b
    // restarts motion 96, c does nothing.
    EXPECT_EQ(at(address, 2), restarts_at_2 ? Log{motion(96)} : Log{});
  }
}

TEST_F(MotionHandoverActionsTest, Motion98AtBothEntries) {
  for (u32 address : std::vector<u32>{em::em75_action_hand_over_after_motion_98::address, em::em75_action_hand_over_after_motion_98_b::address}) {
    SCOPED_TRACE(address);
    dirty_start();
    set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
    EXPECT_EQ(at(address, 0), Log{motion(98)});
    expect_started();
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
    // A wrong value is planted to show that step 1 writes the mark 2 again on every call, not just
    // at the start.
    set_byte(GAME_ACTOR_GAUGE_EVENT, 9);
    running(true);
    EXPECT_EQ(at(address, 1), Log{});
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    running(false);
    EXPECT_EQ(at(address, 1), (Log{{"slots", 0}, request(4, 13, 3)}));
    // The mark is cleared on the call that sends the request, and the repeats in step 2 leave it
    // at 0.
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(step(), 2u);
    expect_repeat(address, 2, request(4, 13, 3));
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
  }
}

TEST_F(MotionHandoverActionsTest, TimedHoldCMakesItsObjectFromEndFrameAndTimer) {
  const u32 F = em::em75_action_timed_hold_c::address;
  struct Case {
    f32 end;
    s32 timer;
    u32 n;
  };
  // The count is end / 2 + timer, cut toward zero: 120 / 2 + 90 = 150, 81 / 2 + 0 = 40.5 gives 40,
  // and 10 / 2 - 30 = -25. The last case, 3 / 2 - 2 = -0.5, must give 0, where rounding down would
  // give -1.
  for (const Case& c : {Case{120.0f, 90, 150}, Case{81.0f, 0, 40}, Case{10.0f, -30, static_cast<u32>(-25)},
                        Case{3.0f, -2, 0}}) {
    SCOPED_TRACE(c.timer);
    dirty_start();
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_END, c.end);
    timer(c.timer);
    EXPECT_EQ(at(F, 0), (Log{motion(97), BEGIN, {"class18", c.n}}));
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(flags(), 0xFFFFFFFFu);
    EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
  }
  // A timer of 2 lets one update pass silently and ends the hold on the second.
  timer(2);
  EXPECT_EQ(at(F, 1), Log{});
  // Cleared again to show that the special-down mark is made on every call, since step 1 has to
  // bring back the 5.
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(at(F, 1), (Log{{"slots", 0}, request(4, 22, 3)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
  expect_repeat(F, 2, request(4, 22, 3));
}

TEST_F(MotionHandoverActionsTest, TimedHoldDSetsItsOwnTimerAndTheSoundLevel) {
  const u32 F = em::em75_action_timed_hold_d::address;
  dirty_start();
  EXPECT_EQ(at(F, 0), (Log{BEGIN, motion(88), {"level", SOUND_MANAGER}}));
  // Unlike timed hold c, this action does not ground the actor, so the posture byte keeps its
  // starting 2.
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(flags(), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 300u);
  // The timer of 300 gives 299 silent updates; the request comes on the 300th.
  for (u32 i = 1; i < 300; ++i) ASSERT_EQ(at(F, 1), Log{}) << i;
  EXPECT_EQ(at(F, 1), Log{request(4, 25, 4)});
  EXPECT_EQ(step(), 2u);
  expect_repeat(F, 2, request(4, 25, 4));
}

TEST_F(MotionHandoverActionsTest, TimedHoldEWithItsEveryCallWork) {
  const u32 F = em::em75_action_timed_hold_e::address;
  const Call M4{"975", 4}, B{"behaviour", 2};
  dirty_start();
  EXPECT_EQ(at(F, 0), (Log{M4, BEGIN, motion(88), B}));
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  // Only bit 1 is gone from the all-ones flag word, so 0xFFFFFFFF becomes 0xFFFFFFFD.
  EXPECT_EQ(flags(), 0xFFFFFFFDu);
  timer(1);
  EXPECT_EQ(at(F, 1), (Log{M4, request(4, 27, 4), B}));
  EXPECT_EQ(step(), 2u);
  expect_repeat(F, 2, request(4, 27, 4), {M4}, {B});
  // Even at a step the action never sets, the 975 mark and the behaviour call still run around the
  // step branch.
  EXPECT_EQ(at(F, 7), (Log{M4, B}));
}

TEST_F(MotionHandoverActionsTest, TimedLoopOfMotion70) {
  const u32 F = em::em75_action_timed_loop_c::address;
  dirty_start();
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_END, 80.0f);
  timer(30);
  // The count is 80 / 2 + 30 = 70, read from the timer before any update has counted it down.
  EXPECT_EQ(at(F, 0), (Log{BEGIN, motion(69), {"class18", 70}}));
  expect_started();
  running(true);
  EXPECT_EQ(at(F, 1), Log{});
  running(false);
  EXPECT_EQ(at(F, 1), Log{motion(70)});
  EXPECT_EQ(step(), 2u);
  // Step 1 waits on the motion and leaves the timer alone, so step 2 still has the full 30
  // updates: 29 silent, then motion 71.
  for (u32 i = 1; i < 30; ++i) ASSERT_EQ(at(F, 2), Log{}) << i;
  EXPECT_EQ(at(F, 2), Log{motion(71)});
  EXPECT_EQ(step(), 3u);
  running(true);
  EXPECT_EQ(at(F, 3), Log{});
  running(false);
  EXPECT_EQ(at(F, 3), Log{request(0, 23, 4)});
  EXPECT_EQ(step(), 4u);
  expect_repeat(F, 4, request(0, 23, 4));
  // With +1755 set, step 5 still sends nothing, because this action repeats its request at step 4
  // exactly.
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(at(F, 5), Log{});
}

TEST_F(MotionHandoverActionsTest, TimedHoldFSwitchesAtFrame52) {
  const u32 F = em::em75_action_timed_hold_f::address;
  const Call MARK{"1522", 0};
  dirty_start();
  EXPECT_EQ(at(F, 0), (Log{MARK, BEGIN, motion(60), {"set", 0x20000}}));
  expect_started();
  // `reached` holds the frames that the faked frame test reports as passed; while it is empty,
  // step 1 keeps waiting and flag 0x20000 stays set.
  reached = {};
  EXPECT_EQ(at(F, 1), Log{MARK});
  reached = {52.0f};
  // The 12 is the blend of the switch to motion 76. The flag is cleared in the same call, so it
  // does not outlast motion 60.
  EXPECT_EQ(at(F, 1), (Log{MARK, motion(76, 0, 12), {"clear", 0x20000}}));
  EXPECT_EQ(step(), 2u);
  timer(2);
  EXPECT_EQ(at(F, 2), Log{MARK});
  EXPECT_EQ(at(F, 2), (Log{MARK, request(0, 24, 4)}));
  EXPECT_EQ(step(), 3u);
  expect_repeat(F, 3, request(0, 24, 4), {MARK});
  EXPECT_EQ(at(F, 4), Log{MARK});
}

}  // namespace
