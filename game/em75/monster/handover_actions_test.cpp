// The hand-over actions: the turn's window and rate by kind, the timed holds with their every-call
// work, the counted motion loop and the motion played once, each with its follow-up request
// repeated while +1755 is set.
#include "game/em75/monster/step_test_fixture.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;

// Each test takes one handler through its steps and compares the ordered log of the calls it
// makes, then the actor fields it leaves behind.
class HandoverActionsTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    // A noted call is logged with the value 0 and a logged one with its argument, as in {"975",
    // 4}, so one Log comparison checks order and argument together.
    noted(gt::actor_begin_action::address, "begin");
    logged(gt::actor_set_byte_975::address, "975");
    logged(gt::kind_scaled_behaviour_call::address, "behaviour");
    noted(gt::actor_set_slot_triple::address, "slots");
  }
  u32 yaw() { return psp_load_u32(ACTOR + GAME_ACTOR_YAW); }
  // Step 2 repeats REQ while +1755 is set; with +1755 clear it only does EXTRA.
  void expect_repeat(u32 f, const Call& req, const Log& before = {}, const Log& after = {}) {
    // The flag is clear again on return, so a caller that wants another request must set it first.
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    Log with = before;
    with.push_back(req);
    with.insert(with.end(), after.begin(), after.end());
    EXPECT_EQ(at(f, 2), with);
    // The second identical call shows that the request is sent on every call while the flag is
    // set, not just once.
    EXPECT_EQ(at(f, 2), with);
    set_byte(GAME_ACTOR_CONTROLLED, 0);
    Log without = before;
    without.insert(without.end(), after.begin(), after.end());
    EXPECT_EQ(at(f, 2), without);
    EXPECT_EQ(step(), 2u);
  }
  const Call BEGIN{"begin", 0};
};

TEST_F(HandoverActionsTest, TurnByKindInsideItsWindow) {
  const u32 F = em::em75_action_turn::address;
  struct Case {
    u32 kind;
    f32 start, end;
    u32 amount;  // at speed 1.5
  };
  // At speed 1.5 the amounts are 574 x 1.5 = 861 and 936 x 1.5 = 1404. Kinds 75 and 81 stand for
  // the default branch.
  for (const Case& c : {Case{76, 94.0f, 208.0f, 861}, Case{88, 94.0f, 208.0f, 861}, Case{75, 52.0f, 122.0f, 1404},
                        Case{81, 52.0f, 122.0f, 1404}}) {
    SCOPED_TRACE(c.kind);
    kind(c.kind);
    dirty_start();
    psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 0);
    EXPECT_EQ(at(F, 0), (Log{BEGIN, motion(65)}));
    expect_started();
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 5u);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.5f);
    // The yaw starts above 16 bits so that the turn borrows from the upper half: 0x10100 - 861 =
    // 0xFDA3. A halfword store would leave 0x1FDA3.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x10100);
    running(true);
    reached = {};
    EXPECT_EQ(at(F, 1), Log{});
    EXPECT_EQ(yaw(), 0x10100u);
    // With both frames reached the window is already over, so the yaw must stay as it was.
    reached = {c.start, c.end};
    EXPECT_EQ(at(F, 1), Log{});
    EXPECT_EQ(yaw(), 0x10100u);
    reached = {c.start};
    EXPECT_EQ(at(F, 1), Log{});
    EXPECT_EQ(yaw(), 0x10100u - c.amount);  // trunc(rate x 1.5)
    // The window is still open when the motion ends, so this one call turns by the full amount,
    // then takes off the last 8, then sends the request.
    running(false);
    EXPECT_EQ(at(F, 1), Log{request(4, 15, 3)});
    EXPECT_EQ(yaw(), 0x10100u - 2 * c.amount - 8);
    EXPECT_EQ(step(), 2u);
    expect_repeat(F, request(4, 15, 3));
  }
  // The yaw word passes below 0 as a 32-bit value.
  kind(75);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 100);
  reached = {52.0f};
  running(true);
  at(F, 1);
  // 100 - 936 gives 0xFFFFFCBC; only the turn amount is cut to 16 bits, not the yaw.
  EXPECT_EQ(yaw(), 100u - 936u);
}

TEST_F(HandoverActionsTest, TimedHoldACountsTheTimerDown) {
  const u32 F = em::em75_action_timed_hold_a::address;
  const Call M4{"975", 4}, B{"behaviour", 2};
  dirty_start();
  EXPECT_EQ(at(F, 0), (Log{M4, BEGIN, motion(76), B}));
  expect_started();
  // A timer of 2 lasts two calls: the first only counts, the second ends the hold.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(at(F, 1), (Log{M4, B}));
  EXPECT_EQ(at(F, 1), (Log{M4, request(0, 22, 4), B}));
  EXPECT_EQ(step(), 2u);
  expect_repeat(F, request(0, 22, 4), {M4}, {B});
  // Every step other than 0 and 1 takes the repeat branch; the flag is clear here, so just the two
  // every-call entries remain.
  EXPECT_EQ(at(F, 6), (Log{M4, B}));
}

TEST_F(HandoverActionsTest, TimedHoldBStartsWithoutTheFlagWord) {
  const u32 F = em::em75_action_timed_hold_b::address;
  const Call M4{"975", 4}, B{"behaviour", 2};
  dirty_start();
  set_byte(GAME_ACTOR_FRAME_MARK, 0);
  // The motion is set before the action begins, the reverse of hold A's order.
  EXPECT_EQ(at(F, 0), (Log{M4, motion(97), BEGIN, B}));
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(flags(), 0xFFFFFFFFu);
  EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
  EXPECT_EQ(step(), 1u);
  // A timer already at 0 ends the hold on the first call.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);
  // Clearing the byte proves that step 1 writes the 5 again and does not merely keep step 0's.
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(at(F, 1), (Log{M4, {"slots", 0}, request(4, 17, 3), B}));
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
  expect_repeat(F, request(4, 17, 3), {M4}, {B});
}

TEST_F(HandoverActionsTest, CountedLoopRestartsItsMotionAndCountsUpdates) {
  const u32 F = em::em75_action_counted_motion_loop::address;
  dirty_start();
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
  // No begin entry appears: this start sets the motion without beginning an action.
  EXPECT_EQ(at(F, 0), Log{motion(96)});
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(flags(), 0xFFFFFFFFu);
  EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
  // The count falls on every step 1 call, whether or not the motion has ended: 3 to 2 while it
  // runs, 2 to 1 with a restart, then 0 and the request.
  psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 3);
  running(true);
  EXPECT_EQ(at(F, 1), Log{});
  running(false);
  EXPECT_EQ(at(F, 1), Log{motion(96)});
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE), 1u);
  running(true);
  EXPECT_EQ(at(F, 1), Log{request(2, 23, 4)});
  EXPECT_EQ(step(), 2u);
  expect_repeat(F, request(2, 23, 4));
  running(false);
  // The repeat check left the flag clear. With the motion ended too, step 2 sends its request
  // first and restarts the motion after it.
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(at(F, 2), (Log{request(2, 23, 4), motion(96)}));
  // A negative count (signed) ends at once.
  psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 0x8001);
  running(true);
  EXPECT_EQ(at(F, 1), Log{request(2, 23, 4)});
  // A count of 2 drops to 1 and asks for nothing, while 0xFFFF below is -1 and ends at once.
  psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 2);
  EXPECT_EQ(at(F, 1), Log{});
  psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 0xFFFF);
  EXPECT_EQ(at(F, 1), Log{request(2, 23, 4)});
}

TEST_F(HandoverActionsTest, HandOverAfterMotion95) {
  const u32 F = em::em75_action_hand_over_after_motion::address;
  const Call M3{"975", 3};
  dirty_start();
  set_byte(GAME_ACTOR_GAUGE_EVENT, 7);
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(at(F, 0), (Log{M3, BEGIN, motion(95)}));
  expect_started();
  EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 0u);
  running(true);
  // The raise is a minimum of 5 that leaves higher values alone. 200 shows that the byte is
  // compared unsigned; as a signed byte it would be -56 and become 5.
  for (auto [before, after] : {std::pair<u32, u32>{0, 5}, {4, 5}, {5, 5}, {9, 9}, {200, 200}}) {
    set_byte(GAME_ACTOR_SPECIAL_DOWN, before);
    EXPECT_EQ(at(F, 1), Log{M3});
    EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), after) << before;
  }
  running(false);
  EXPECT_EQ(at(F, 1), (Log{M3, request(4, 13, 3)}));
  EXPECT_EQ(step(), 2u);
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 1);
  expect_repeat(F, request(4, 13, 3), {M3});
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 1);
  // Unlike the timed holds, this handler has no branch for steps past 2, so only the +975 mark is
  // made and the 1 is not raised.
  EXPECT_EQ(at(F, 3), Log{M3});
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 1u);
}

}  // namespace
