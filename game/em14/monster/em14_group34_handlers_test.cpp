// The em14 plain handlers of groups 3 and 4: the turn-then-motion approaches, the turns in
// place, the plain motions with and without the action start, and the wait for the playing
// motion.
#include "game/em14/monster/em14_handler_test_fixture.h"

namespace {

using namespace em14_handler_test;
namespace em = game::em14;
namespace gt = game::game_task;

class Em14Group34HandlersTest : public Em14HandlerTest {
 protected:
  void SetUp() override {
    Em14HandlerTest::SetUp();
    logged(gt::actor_begin_action::address, [](std::ostream& s) { s << "begin @" << step(); });
  }
  static u32 flags() { return psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS); }
  static void countdown(u32 v) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, v); }
  // Puts the handler back at its start, with ground and flags set to values whose clearing shows:
  // 4 to 0, and 0x43 to 0x41 when bit 1 is dropped.
  void fresh() {
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  }
};

// The second motion is logged "@1" because these handlers set it before storing step 2, the
// reverse of the group-1 closing motion, which logs "@2".
TEST_F(Em14Group34HandlersTest, TurnThenMotionStartsTheSecondMotionBeforeTheStep) {
  const struct {
    u32 f, second;
  } cases[] = {{em::psp_func_09D233A0::address, 100}, {em::psp_func_09D234E0::address, 107}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    const std::string second = "motion " + std::to_string(c.second) + " @1";
    fresh();
    EXPECT_EQ(run(c.f), Log{"motion 17 @1"});
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(flags(), 0x41u);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
    // Answers are keyed by the log line of the call. The low byte of 0x100 is 0, so the turn is
    // unfinished and the handler goes on to the ready test.
    answers["approach 64,1"] = 0x100;
    EXPECT_EQ(run(c.f), (Log{"approach 64,1", "ready?"}));
    answers["ready?"] = 1;
    EXPECT_EQ(run(c.f), (Log{"approach 64,1", "ready?", "request 0/2 1"}));
    EXPECT_EQ(step(), 1u);
    answers["approach 64,1"] = 1;
    EXPECT_EQ(run(c.f), (Log{"approach 64,1", second}));
    EXPECT_EQ(step(), 2u);
    layer_flags(0, 1);
    EXPECT_EQ(run(c.f), Log{});
    layer_flags(0, 0);
    EXPECT_EQ(run(c.f), Log{"end 0/1 @3"});
    EXPECT_EQ(run(c.f), Log{});
    // Without a target: the countdown alone, ending at once from 1, 0 or below.
    for (u32 t : {2u, 1u, 0u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(t);
      // The previous round may have moved on to step 2, so step 1 is restored before each count.
      // Starting from 2 leaves 1 and stays silent.
      set_step(1);
      psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0);
      countdown(t);
      EXPECT_EQ(run(c.f), t == 2 ? Log{} : Log{second});
    }
    // A "ready?" answer left at 1 would make the next handler request 0/2 on its first turning
    // call.
    answers.clear();
  }
}

TEST_F(Em14Group34HandlersTest, TurnsInPlaceWaitForTheTurn) {
  const struct {
    u32 f, record;
  } cases[] = {{em::psp_func_09D23620::address, 107}, {em::psp_func_09D23750::address, 109}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    fresh();
    EXPECT_EQ(run(c.f), Log{"turn to 3640 3,6,5"});
    // The step stays 0 while the turn is unfinished, so the turn is called again each time; only
    // its answer of 1 leads to step 1 and the motion.
    EXPECT_EQ(step(), 0u);
    answers["turn to 3640 3,6,5"] = 1;
    EXPECT_EQ(run(c.f), (Log{"turn to 3640 3,6,5", "motion " + std::to_string(c.record) + " @1"}));
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(flags(), 0x41u);
    layer_flags(0, 1);
    EXPECT_EQ(run(c.f), Log{});
    layer_flags(0, 0);
    EXPECT_EQ(run(c.f), Log{"end 0/1 @2"});
    answers.clear();
  }
}

TEST_F(Em14Group34HandlersTest, PlainMotionsPlayOnceAndEnd) {
  const struct {
    u32 f, record;
    bool begin, s0;
  } cases[] = {
      {em::psp_func_09D236D0::address, 108, false, false}, {em::psp_func_09D23800::address, 111, false, false},
      {em::psp_func_09D23880::address, 110, false, false}, {em::psp_func_09D23900::address, 60, true, true},
      {em::psp_func_09D23998::address, 66, true, true},    {em::psp_func_09D23A30::address, 63, true, true},
      {em::psp_func_09D23AC8::address, 64, true, true},    {em::psp_func_09D24128::address, 113, true, true},
      {em::psp_func_09D244B8::address, 61, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    // The handlers with an action start copy the monster to s0; the others save only ra and keep
    // it in a0, hence -1.
    monster_reg = c.s0 ? R_S0 : -1;
    fresh();
    const std::string motion = "motion " + std::to_string(c.record) + " @1";
    // Step 1 is stored first, then the action start runs, then the motion is set.
    EXPECT_EQ(run(c.f), c.begin ? (Log{"begin @1", motion}) : Log{motion});
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(flags(), 0x41u);
    layer_flags(0, 1);
    EXPECT_EQ(run(c.f), Log{});
    layer_flags(0, 0);
    EXPECT_EQ(run(c.f), Log{"end 0/1 @2"});
    EXPECT_EQ(run(c.f), Log{});
  }
}

TEST_F(Em14Group34HandlersTest, BeginOnlyWaitsForThePlayingMotion) {
  const u32 f = em::psp_func_09D24A30::address;
  monster_reg = -1;
  fresh();
  // This handler sets no motion of its own, so layer 0 is marked as running beforehand; step 0
  // does not look at it, and step 1 waits until it clears.
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{"begin @1"});
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(flags(), 0x43u);  // bit 1 untouched
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0/1 @2"});
}

}  // namespace
