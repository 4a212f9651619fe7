// The em14 group-4 handlers that end by asking for a further action: the turn during motion 65,
// the motion-96 loops, the countdowns, the held motion 98 and the two-motion countdown, with the
// repeated request of their last step.
#include "game/em14/monster/em14_handler_test_fixture.h"

namespace {

using namespace em14_handler_test;
namespace em = game::em14;
namespace gt = game::game_task;

// Drives a handler one call at a time and compares the calls it logs, in order, with an expected
// list, then checks the monster fields it wrote. SetUp replaces the logged entry points with short
// texts, so nothing behind them is exercised. A test moves a handler on by setting the layer
// flags, the timer or the frame-test answers between runs; the step carries over from one run to
// the next, so the order of the runs matters.
class Em14Group4HandlersTest : public Em14HandlerTest {
 protected:
  void SetUp() override {
    Em14HandlerTest::SetUp();
    // The step is read at the moment of the call, so "begin @1" also proves that the step had
    // already moved from 0 to 1.
    logged(gt::actor_begin_action::address, [](std::ostream& s) { s << "begin @" << step(); });
    logged(gt::actor_set_slot_triple::address, [](std::ostream& s) { s << "slots"; });
    logged(gt::kind_scaled_behaviour_call::address, [](std::ostream& s) { s << "spawn " << r(R_A1); });
    logged(gt::actor_set_byte_1522_to_5::address, [](std::ostream& s) { s << "1522"; });
  }
  static u32 yaw() { return psp_load_u32(MONSTER + GAME_ACTOR_YAW); }
  static void countdown(u32 v) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, v); }
  static void controlled(u32 v) { psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, v); }
  static void fresh() {
    // The start values differ from what a start writes: 9 shows whether the state was stored, and
    // 0x43 has bit 1 set, so a start that clears it leaves 0x41.
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  }
  // The last step: the request again only while the controlled byte is set.
  void expect_repeat(u32 f, const std::string& request, const Log& also = {}, const Log& after = {}) {
    // The handler must already be in its last step. Calls in also come before the request and
    // those in after follow it, so their order is checked too. The controlled byte is left at 2.
    controlled(0);
    Log quiet = also;
    quiet.insert(quiet.end(), after.begin(), after.end());
    EXPECT_EQ(run(f), quiet);
    controlled(2);  // any non-zero value
    Log loud = also;
    loud.push_back(request);
    loud.insert(loud.end(), after.begin(), after.end());
    EXPECT_EQ(run(f), loud);
  }
};

TEST_F(Em14Group4HandlersTest, Motion65TurnsBetweenFrames52And122) {
  const u32 f = em::psp_func_09D23B60::address;
  fresh();
  EXPECT_EQ(run(f), (Log{"begin @1", "motion 65 @1"}));
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  // A running layer 0 keeps the handler in step 1, so the turn can be tested apart from the end of
  // the motion.
  layer_flags(0, 1);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x10000);
  const struct {
    f32 speed;
    u32 reached52, reached122, yaw_after;
  } cases[] = {
      {1.0f, 0, 0, 0x10000},                  // before frame 52: no turn, no second test
      {1.0f, 1, 0, 0x10000 - 936},            // in the window
      {1.0f, 1, 1, 0x10000},                  // from 122 on
      {0.5f, 1, 0, 0x10000 - 468},            // scaled by the motion speed
      {100.0f, 1, 0, 0x10000 - (93600 & 0xFFFF)},  // the step cut to 16 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    // The handler subtracts from the stored yaw, so each case starts again from 0x10000. At speed
    // 100 the product 93600 is cut to 28064, leaving 37472.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x10000);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, c.speed);
    answers["reached 52"] = c.reached52;
    answers["reached 122"] = c.reached122;
    EXPECT_EQ(run(f), c.reached52 ? (Log{"reached 52", "reached 122"}) : Log{"reached 52"});
    EXPECT_EQ(yaw(), c.yaw_after);
  }
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4);
  // With frame 52 not reached there is no turn, so the change from 4 to 0xFFFFFFFC comes from the
  // final 8 alone.
  answers["reached 52"] = 0;
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"reached 52", "request 4/15 3"}));
  EXPECT_EQ(yaw(), 0xFFFFFFFCu);  // 8 more, on the whole word
  EXPECT_EQ(step(), 2u);
  expect_repeat(f, "request 4/15 3");
  psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
  // Step 7 matches no branch, which shows that the store of 5 happens before the step is looked
  // at.
  set_step(7);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);  // on every call
}

TEST_F(Em14Group4HandlersTest, Motion105ThenTheLoopFor208) {
  const u32 f = em::psp_func_09D23F80::address;
  fresh();
  EXPECT_EQ(run(f), (Log{"begin @1", "motion 105 @1"}));
  EXPECT_EQ(ground(), 4u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  layer_flags(0, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(ground(), 0u);
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(ground(), 4u);
  // The gate byte is still 1, so this call first stores state 4 and then replaces it with 0
  // because the motion has ended. Motion 96 is logged at step 1 since the step moves to 2 last.
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"motion 96 @1", "slots"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE), 208u);
  // These 207 calls lower the count from 208 to 1 without a request. On calls 50, 100, 150 and 200
  // the layer has stopped, so the motion restarts while the count goes on.
  for (u32 i = 1; i < 208; ++i) {
    layer_flags(0, i % 50 == 0 ? 0 : 1);
    ASSERT_EQ(run(f), i % 50 == 0 ? Log{"motion 96 @2"} : Log{}) << i;
  }
  // Call 208 brings the count to 0. The layer runs again so that the request stands alone in the
  // log.
  layer_flags(0, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_REACTION_1521, 7);
  EXPECT_EQ(run(f), Log{"request 2/23 4"});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_1521), 7u);  // only the loops' own end clears it
  expect_repeat(f, "request 2/23 4");
  // In the last step the loop still restarts an ended motion, after the repeated request.
  layer_flags(0, 0);
  controlled(1);
  EXPECT_EQ(run(f), (Log{"request 2/23 4", "motion 96 @3"}));
}

TEST_F(Em14Group4HandlersTest, LoopingWaitsRunFromTheHeldCount) {
  const struct {
    u32 f;
    bool full;
  } cases[] = {{em::psp_func_09D24638::address, true}, {em::psp_func_09D24A98::address, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    fresh();
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
    // Here the motion is set before the action start, the reverse of the other handlers.
    EXPECT_EQ(run(c.f), c.full ? (Log{"motion 96 @1", "begin @1"}) : Log{"motion 96 @1"});
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x43u);  // bit 1 untouched
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), c.full ? 5u : 0u);
    // Step 0 leaves the loop count alone, so the test supplies it: the first call lowers 2 to 1
    // and restarts the motion, the second reaches 0 and asks.
    psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, 2);
    psp_store_u8(MONSTER + GAME_ACTOR_REACTION_1521, 7);
    layer_flags(0, 0);
    EXPECT_EQ(run(c.f), Log{"motion 96 @1"});
    layer_flags(0, 1);
    EXPECT_EQ(run(c.f), Log{"request 2/23 4"});
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_1521), c.full ? 0u : 7u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), c.full ? 0u : 1u);
    expect_repeat(c.f, "request 2/23 4");
    // A count already at 0 or below ends in the first call.
    for (u32 held : {0u, 0xFFFFu}) {
      // The count is lowered before the test and read as signed 16 bits: 0 becomes -1 and 0xFFFF
      // becomes -2, both ending the loop.
      set_step(1);
      psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, held);
      controlled(0);
      EXPECT_EQ(run(c.f), Log{"request 2/23 4"}) << held;
    }
  }
}

TEST_F(Em14Group4HandlersTest, Motion76CountsThenAsks0_33) {
  const u32 f = em::psp_func_09D24550::address;
  fresh();
  EXPECT_EQ(run(f), (Log{"begin @1", "motion 76 @1", "spawn 2"}));
  // This is the step timer, not the loop count of the motion-96 handlers. The spawn comes last in
  // each call, even after the request.
  countdown(2);
  EXPECT_EQ(run(f), Log{"spawn 2"});
  EXPECT_EQ(run(f), (Log{"request 0/33 4", "spawn 2"}));
  expect_repeat(f, "request 0/33 4", {}, {"spawn 2"});
  set_step(6);
  EXPECT_EQ(run(f), Log{"spawn 2"});
}

TEST_F(Em14Group4HandlersTest, HeldMotion98MarksThenAsks4_13) {
  const u32 f = em::psp_func_09D24BB8::address;
  fresh();
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  EXPECT_EQ(run(f), Log{"motion 98 @1"});
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x41u);
  layer_flags(0, 1);
  // Cleared by hand so that the 2 found afterwards must have been written again by step 1.
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  // The ending call writes 2 and then 0, so the byte finishes at 0, and the last step does not
  // mark it again.
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"slots", "request 4/13 3"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  expect_repeat(f, "request 4/13 3");
}

TEST_F(Em14Group4HandlersTest, TwoMotionCountdownAsks0_34) {
  const u32 f = em::psp_func_09D24CA8::address;
  fresh();
  EXPECT_EQ(run(f), (Log{"1522", "begin @1", "motion 60 @1", "clear flags 20000"}));
  // The frame test has not answered yes yet, so the handler stays in step 1 and the timer is not
  // counted.
  EXPECT_EQ(run(f), (Log{"1522", "reached 52"}));
  answers["reached 52"] = 1;
  // The step moves to 2 before motion 76 is set, hence "@2". The flag is cleared again after this
  // second motion.
  EXPECT_EQ(run(f), (Log{"1522", "reached 52", "motion 76 12,0 @2", "clear flags 20000"}));
  countdown(1);
  EXPECT_EQ(run(f), (Log{"1522", "request 0/34 4"}));
  EXPECT_EQ(step(), 3u);
  // The 1522 mark is made before the step is looked at, so it precedes the request and appears
  // without one too.
  expect_repeat(f, "request 0/34 4", {"1522"});
}

}  // namespace
