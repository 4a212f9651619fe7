/*
 * Checks the em21 event routines: two that spawn objects, one of which goes on to an action
 * change, one that only changes the action, and two that answer yes or no in v0. The fakes check
 * the arguments of each call as it happens, count the calls, and return values that the test sets
 * beforehand. Action changes are read from the fixture's log, while the yes/no routines go through
 * test(), which hands back v0.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "kit_gen/game_sub.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;
using namespace em21_test;

namespace {

constexpr u32 GAME_STATE = 0x08D00000;
// Selects the row of the kind table from which the hold time is read.
constexpr u32 KIND = 21;

class Em21MotionEventsTest : public Em21HandlerTest {
 protected:
  // The defaults let everything through: the bytes test does not block and the area matches. Both
  // values are returned whole, so a test can set bits above the low byte.
  u32 bytes_test = 0, area_match = 1, area_calls = 0;
  u32 class06 = 0, class18 = 0;
  void SetUp() override {
    Em21HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(gs::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 34u);
      // The vector lies in the caller's stack frame, so it has to be checked here, during the
      // call.
      EXPECT_EQ(reg(R_A3), reg(R_SP) + 16);
      EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 100.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
      EXPECT_EQ(guest_regs.f[12], 2.0f);
      ++class06;
    });
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), 34u);
      EXPECT_EQ(reg(R_A3), 0xFFFFFF9Cu);  // -100
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      ++class18;
    });
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = bytes_test;
    });
    fake_fn(ge::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      ++area_calls;
      reg(R_V0) = area_match;
    });
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    // The top bit is set on purpose: sign extension turns 0xFF9C into 0xFFFFFF9C, which is -100,
    // while zero extension would pass 65436.
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFF9C);
  }
  u32 test(u32 entry, u32 a1) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    // A value that is neither 0 nor 1, so a routine that forgets to write v0 fails the comparison.
    reg(R_V0) = 0x55;
    call(entry);
    return reg(R_V0);
  }
};

// The counter is a halfword: 65520 is 60 * 1092 and spawns, while 65535 leaves a remainder of 15
// and does not.
TEST_F(Em21MotionEventsTest, Class06EverySixtyFrames) {
  const struct {
    u16 counter;
    u32 spawned;
  } CASES[] = {{0, 1}, {60, 1}, {120, 1}, {59, 0}, {61, 0}, {65520, 1}, {65535, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.counter);
    class06 = 0;
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    frame(em::em21_spawn_class06_every_60::address);
    EXPECT_EQ(class06, c.spawned);
  }
}

// Stances 1, 2 and 4 have their own action; 0, 3 and the out-of-range 200 all fall back to 10.
TEST_F(Em21MotionEventsTest, Class18ThenTheActionOfTheStance) {
  const struct {
    u32 stance, action;
  } CASES[] = {{0, 10}, {1, 4}, {2, 9}, {3, 10}, {4, 17}, {200, 10}};
  controlled(1);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.stance);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, c.stance);
    // Set beforehand so that the clearing ahead of the action change is visible.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    frame(em::em21_class18_and_state_action::address);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HOLD_TIME), 0xFF9Cu);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
    EXPECT_EQ(log, (std::vector<Call>{change(4, c.action, 2)}));
  }
  // One object for each of the six rows, as the count is not reset between them.
  EXPECT_EQ(class18, 6u);
}

// Each row sets off one of the three conditions that stop the action. The object is spawned all
// the same, because the conditions are tested after it.
TEST_F(Em21MotionEventsTest, Class18WithoutTheActionWhenBlocked) {
  const struct {
    const char* what;
    u32 decision, bytes, flags;
  } CASES[] = {{"no decision", 0, 0, 0}, {"bytes test", 1, 0x201, 0}, {"flag 0x08", 1, 0, 0x08}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    controlled(c.decision);
    // 0x201 has the low byte 1 and therefore blocks.
    bytes_test = c.bytes;
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_FULL, c.flags);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 1);
    class18 = 0;
    frame(em::em21_class18_and_state_action::address);
    EXPECT_EQ(class18, 1u);
    EXPECT_TRUE(log.empty());
    // The routine leaves before it clears the flag, so the 1 stays.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
  controlled(1);
  bytes_test = 0x100;  // only the low byte counts
  // Every bit except 0x08, to show that no other bit blocks the action.
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_FULL, 0xF7);
  frame(em::em21_class18_and_state_action::address);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Em21MotionEventsTest, Stance0HandsOverToAction7) {
  frame(em::em21_state0_action_0_7::address, 5);  // a1 is set, not passed on
  EXPECT_EQ(log, (std::vector<Call>{change(0, 7, 4)}));
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 1);
  frame(em::em21_state0_action_0_7::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em21MotionEventsTest, OutOfAreaTest) {
  const struct {
    u32 flags, a1, match;
    // area_calls shows whether the area was asked at all: bit 0x20 or a nonzero a1 decides without
    // the call. Only low bytes count, so a1 = 0x100 still asks, and a match of 0x100 means outside
    // and gives 1.
    u32 result, area_calls;
  } CASES[] = {{0x20, 0, 1, 1, 0}, {0x20, 1, 1, 1, 0}, {0, 1, 0, 0, 0}, {0, 0x100, 0, 1, 1},
               {0, 0, 1, 0, 1},    {0, 0, 0x100, 1, 1}, {0xFFDF, 0, 1, 0, 1}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.a1 << " " << c.match);
    area_calls = 0;
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, c.flags);
    area_match = c.match;
    EXPECT_EQ(test(em::em21_flag20_or_other_area_test::address, c.a1), c.result);
    EXPECT_EQ(area_calls, c.area_calls);
  }
}

TEST_F(Em21MotionEventsTest, Flag2058Test) {
  const u32 FLAG = ACTOR + EM21_MONSTER_WORK + EM21_WORK_FLAG;
  const struct {
    // An a1 of 0x100 counts as 0 because of its low byte, and any nonzero flag byte, such as 0x80,
    // gives exactly 1.
    u32 a1, flag, result;
  } CASES[] = {{0, 1, 1}, {0, 0, 0}, {1, 1, 0}, {0x100, 1, 1}, {0, 0x80, 1}};
  for (const auto& c : CASES) {
    psp_store_u8(FLAG, c.flag);
    EXPECT_EQ(test(em::em21_flag2058_test::address, c.a1), c.result);
  }
}

}  // namespace
