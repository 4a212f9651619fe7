// The hand-off actions: the timed holds with their counters, the class-0x18 argument, the
// every-update marks, the turn of motion 65, and the hand-off step repeating its change while
// this machine controls the monster.
#include "game/em17/monster/em17_handler_test_fixture.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Steps the hand-off actions one update at a time and checks what they call and which monster
// fields they write. SetUp replaces the called routines with fakes that log their name and
// argument, and keeps some register values in members for later checks. A test usually runs step 0
// once, sets a counter or the animation state, runs until the step changes, and ends with
// expect_hand_off, which needs the action to be in its last step already. The step, the timer and
// the control byte stay in guest memory between calls, so the order of the calls within a test
// matters.
class HandOffTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    // a2 is kept apart because the log entry holds only the motion number.
    logged(gt::actor_set_motion::address, "motion", [this] { blend = guest_regs.r[R_A2]; });
    logged(gt::actor_begin_action::address, "begin");
    logged(gt::actor_set_byte_975::address, "b975");
    logged(gt::actor_set_byte_1522_to_5::address, "b1522");
    logged(gt::kind_scaled_behaviour_call::address, "behaviour");
    logged(gt::actor_set_slot_triple::address, "triple");
    logged(eb::actor_flags_set::address, "flagset");
    logged(eb::actor_flags_clear::address, "flagclear");
    logged(gs::spawn_class18::address, "class18", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 34u);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      class18_d = guest_regs.r[R_A3];
    });
    // One frame value answers both thresholds of motion 65: at 60, the test for 52 gives 1 and the
    // test for 122 gives 0. The comparison includes the frame itself, so 52 counts as reached at
    // 52.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0;
    });
    // Seeds with bits to lose: the actions that clear the motion-starting bit turn 0xFF into 0xFD,
    // while motions 96 and 97 do not clear it and keep 0xFF.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
  }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  // Runs calls until the step changes, at most `limit`; the number of calls made.
  u32 calls_in_step(u32 fn, u32 limit, u32 a1 = 0xA1A1A1A1) {
    const u8 s = step();
    for (u32 n = 1; n <= limit; ++n) {
      run(fn, a1);
      if (step() != s) return n;
    }
    // 0 means that the step did not change within the limit; a real count starts at 1.
    return 0;
  }
  // The hand-off step: nothing without control, the change on every update with it.
  void expect_hand_off(u32 fn, const std::string& change, u32 a1 = 0xA1A1A1A1) {
    // Control is off for the first run and on for the next two, so exactly two changes prove that
    // the request is repeated and not made once. Control is left on afterwards.
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
    log.clear();
    run(fn, a1);
    EXPECT_TRUE(changes().empty());
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    run(fn, a1);
    run(fn, a1);
    EXPECT_EQ(changes(), (Strings{change, change}));
  }
  // 0xEE differs from the expected values, so a call that never came cannot pass for one with the
  // right argument.
  u32 blend = 0xEE, class18_d = 0xEE;
  // Below every threshold the actions ask for, so no frame counts as reached until a test moves
  // it.
  f32 frame = -1.0f;
};

TEST_F(HandOffTest, Motion76Timed) {
  const u32 F = em::em17_action_motion_76_timed::address;
  run(F);
  EXPECT_EQ(whats(), (Strings{"b975", "begin", "motion", "behaviour"}));
  EXPECT_EQ(log[0].arg, 4u);
  EXPECT_EQ(log[2].arg, 76u);
  EXPECT_EQ(log[3].arg, 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  timer(3);
  // The run-out update counts too: 3 goes to 2, 1, 0, and the third call makes the change.
  EXPECT_EQ(calls_in_step(F, 10), 3u);
  EXPECT_EQ(changes(), (Strings{"change 0,33/4"}));
  EXPECT_EQ(whats().back(), "behaviour");  // after the change too
  expect_hand_off(F, "change 0,33/4");
  // The timer is lowered first and then tested as signed for 0 or less. 1 becomes 0 and 0 becomes
  // -1, which both end the hold, and 0x80000001 becomes 0x80000000, which is negative and ends it
  // as well.
  for (u32 t : {1u, 0u, 0x80000001u, 0x80000000u}) {
    SCOPED_TRACE(t);
    set_step(1);
    timer(t);
    run(F);
    EXPECT_EQ(step(), t == 0x80000000u ? 1u : 2u);  // 0x80000000 - 1 stays positive
  }
}

TEST_F(HandOffTest, Motion96ReplaysAndCountsItsHalfword) {
  const u32 F = em::em17_action_motion_96_repeat_timed::address;
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 96}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFu);
  // Three updates use this up: 3 to 2 while the motion plays, 2 to 1 with a replay at its end, and
  // 1 to 0 with the change.
  psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, 3);
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"motion"}));
  log.clear();
  run(F);  // ended and run out in the same update: motion 96 twice
  EXPECT_EQ(whats(), (Strings{"motion", "motion", "change 2,23"}));
  EXPECT_EQ(step(), 2u);
  log.clear();
  // The hand-off step of motion 96 needs both control and the end of the motion, so the two are
  // switched separately here and expect_hand_off, which does not touch the motion, is not used.
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"motion", "change 2,23"}));
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  log.clear();
  run(F);
  EXPECT_TRUE(log.empty());
  // The counter is a signed halfword: 0 becomes 0xFFFF, or -1, and 0x8001 becomes 0x8000, and both
  // have run out. The motion is kept playing so that only the counter can act.
  for (u16 t : {u16{0}, u16{0x8000}, u16{0x8001}}) {
    SCOPED_TRACE(t);
    set_step(1);
    running(true);
    psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, t);
    run(F);
    EXPECT_EQ(step(), t == 0x8000 ? 1u : 2u);  // 0x8000 - 1 = 0x7FFF stays positive
  }
}

TEST_F(HandOffTest, Motion97ByVariant) {
  const u32 F = em::em17_action_motion_97_timed::address;
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 60.0f);
  timer(100);
  run(F, 0);
  // Variant 0 makes its mark and its behaviour call before the step is looked at, and in step 0
  // the motion is set before the action begins, the reverse of motion 76.
  EXPECT_EQ(whats(), (Strings{"b975", "behaviour", "motion", "begin"}));
  EXPECT_EQ(log[2].arg, 97u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  log.clear();
  set_step(0);
  // Only the low byte of a1 is the variant, so 0x101 acts as 1 and 0x201 below does too.
  run(F, 0x101);
  EXPECT_EQ(whats(), (Strings{"motion", "begin", "class18"}));
  EXPECT_EQ(class18_d, 130u);  // 60 / 2 + 100
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  const struct { u32 variant; const char* change; } cases[] = {{0, "change 4,18/3"}, {1, "change 4,23/3"}, {0x201, "change 4,23/3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    log.clear();
    set_step(1);
    timer(2);
    EXPECT_EQ(calls_in_step(F, 5, c.variant), 2u);
    EXPECT_EQ(changes(), (Strings{c.change}));
    // The change is the last call of the update, so the triple has to come directly before it.
    EXPECT_EQ(whats()[whats().size() - 2], "triple");
    expect_hand_off(F, c.change, c.variant);
  }
}

// The timer is added as a signed number and the sum is cut toward zero: -1.5 becomes -1, or
// 0xFFFFFFFF, where rounding down would give -2.
TEST_F(HandOffTest, Class18ArgumentTruncates) {
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 45.0f);
  timer(0xFFFFFFF6);  // -10: 22.5 - 10 = 12.5
  run(em::em17_action_motion_116_timed::address);
  EXPECT_EQ(class18_d, 12u);
  set_step(0);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 3.0f);
  timer(0xFFFFFFFD);  // 1.5 - 3 = -1.5
  run(em::em17_action_motion_116_timed::address);
  EXPECT_EQ(class18_d, 0xFFFFFFFFu);
}

TEST_F(HandOffTest, Motion116Then118) {
  const u32 F = em::em17_action_motion_116_timed::address;
  run(F);
  EXPECT_EQ(whats(), (Strings{"begin", "motion", "class18"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  timer(2);
  log.clear();
  EXPECT_EQ(calls_in_step(F, 5), 2u);
  // The first of the two updates only counts and logs nothing; the second starts motion 118
  // without a change, which has to wait for that motion to end.
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 118}}));
  running(true);
  log.clear();
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(changes(), (Strings{"change 0,35/4"}));
  EXPECT_EQ(step(), 3u);
  expect_hand_off(F, "change 0,35/4");
}

TEST_F(HandOffTest, Motion60Then76FromFrame52) {
  const u32 F = em::em17_action_motion_60_76_timed::address;
  run(F);
  EXPECT_EQ(whats(), (Strings{"b1522", "begin", "motion", "flagset"}));
  EXPECT_EQ(log[3].arg, 0x20000u);
  timer(2);
  log.clear();
  frame = 51.0f;
  run(F);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 2u);  // not counted before frame 52
  frame = 52.0f;
  log.clear();
  run(F);
  EXPECT_EQ(whats(), (Strings{"b1522", "motion", "flagclear"}));
  EXPECT_EQ(log[1].arg, 76u);
  EXPECT_EQ(blend, 12u);
  // The update that switches to motion 76 does not count either, so the full hold of 2 updates
  // still follows.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 2u);
  log.clear();
  EXPECT_EQ(calls_in_step(F, 5), 2u);
  EXPECT_EQ(changes(), (Strings{"change 0,34/4"}));
  expect_hand_off(F, "change 0,34/4");
}

TEST_F(HandOffTest, Motion65TurnsInItsWindow) {
  const u32 F = em::em17_action_turn_motion_65::address;
  run(F);
  EXPECT_EQ(whats(), (Strings{"begin", "motion"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  struct Case { f32 frame, speed; u32 yaw, after; };
  // The window includes frame 52 and excludes 122. At speed 1.5 the turn is 936 x 1.5 = 1404, so
  // 5000 becomes 3596. The yaw is a full 32-bit word: 100 - 936 = -836 is stored as 0xFFFFFCBC and
  // is not cut to 16 bits; only the turn amount is.
  const Case cases[] = {{51.0f, 1.0f, 5000, 5000},  {52.0f, 1.0f, 5000, 4064}, {121.0f, 1.5f, 5000, 3596},
                        {122.0f, 1.0f, 5000, 5000}, {60.0f, 0.0f, 5000, 5000}, {60.0f, 1.0f, 100, 0xFFFFFCBC},
                        {60.0f, 100.0f, 0, 0xFFFF9260}};  // 93600 -> low 16 bits 28064
  // Keeps the action in step 1, so the cases see the window turn without the extra 8 of the end.
  running(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame << " x" << c.speed);
    // Cleared before each run, so the 5 read back must come from this update.
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, c.speed);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    frame = c.frame;
    run(F);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.after);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  }
  running(false);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 5000);
  frame = 100.0f;
  log.clear();
  run(F);  // the last window turn and the end in one update
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 5000u - 936u - 8u);
  EXPECT_EQ(changes(), (Strings{"change 4,17/3"}));
  expect_hand_off(F, "change 4,17/3");
}

TEST_F(HandOffTest, Motion95KeepsTheVariantAtFiveOrMore) {
  const u32 F = em::em17_action_motion_95_hand_off::address;
  run(F);
  EXPECT_EQ(whats(), (Strings{"b975", "begin", "motion"}));
  EXPECT_EQ(log[0].arg, 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 50u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  running(true);
  // The byte is compared as signed: 0xF0 is -16 and is raised to 5, while an unsigned test would
  // leave it at 240. Values of 5 or more stay as they are.
  const struct { u8 before, after; } cases[] = {{50, 50}, {4, 5}, {0, 5}, {0xF0, 5}, {5, 5}, {6, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.before));
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, c.before);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    run(F);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), c.after);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  }
  running(false);
  log.clear();
  run(F);
  EXPECT_EQ(changes(), (Strings{"change 4,13/3"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  // The floor of 5 still holds in the hand-off step, but the gauge event is no longer written
  // there and stays 0.
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 1);
  expect_hand_off(F, "change 4,13/3");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
}

TEST_F(HandOffTest, Motion98MarksWhilePlaying) {
  const u32 F = em::em17_action_motion_98_hand_off::address;
  run(F);
  // No begin call is logged for this motion, although the motion-starting bit is cleared as in the
  // actions that make one.
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 98}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  running(true);
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  run(F);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  running(false);
  log.clear();
  run(F);
  EXPECT_EQ(whats(), (Strings{"triple", "change 4,13"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  expect_hand_off(F, "change 4,13/3");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  // No branch handles step 7, so the 5 shows that the mark is written before the step is looked
  // at.
  set_step(7);
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  run(F);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
}

}  // namespace
