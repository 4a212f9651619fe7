/*
 * Runs move set B's two load actions and two short motion actions one call at a time, as a game
 * frame would. The step byte carries the state between calls: step 0 starts the motion, and later
 * steps wait until the fixture reports the motion over. The tests set the step and the load
 * fields, run the routine, then check the logged calls together with the fill, speed factor and
 * step left in guest memory.
 */
#include "game/game_task/object_field_cluster_3/moveset_b_test_fixture.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/player_character.h"

class MovesetBLoadTest : public MovesetBTest {
 protected:
  static constexpr u32 LOAD_ACTION = 0x09ba3970;
  static constexpr u32 M1412 = 0x09ba3a90;
  static constexpr u32 M1413 = 0x09ba3b30;
  static constexpr u32 LOAD_SEQUENCE = 0x09ba3bd8;
  void loads(u8 fill, u8 capacity, u16 stock) {
    psp_store_u8(PC + PLAYER_CHARACTER_BOUND_FILL, fill);
    psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CAPACITY, capacity);
    psp_store_u16(PC + PLAYER_CHARACTER_BOUND_STOCK, stock);
  }
  u32 fill() { return psp_load_u8(PC + PLAYER_CHARACTER_BOUND_FILL); }
  f32 factor() { return psp_load_float(PC + PLAYER_CHARACTER_FACTOR_1692); }
};

// Everything happens in the single call at step 0, including the refill, so cutting the motion
// short does not lose the load. The pair block byte going from 1 to 5 shows that the guard step
// ran and kept the bit already there.
TEST_F(MovesetBLoadTest, LoadActionRefillsAndSetsTheSpeedAtOnce) {
  struct Case {
    u8 capacity;
    u16 stock;
    u32 level;
    u32 fill;
    f32 factor;
  };
  // Level 0 speeds the motion up to 1.25, level 2 slows it to 0.75, and levels 1 and 3 leave it at
  // 1. The comparison with the capacity is signed: 0xFFFF is -1, below 6, so the stock is taken
  // and its low byte 0xFF is stored.
  const Case CASES[] = {
      {6, 9, 0, 6, 1.25f},       // the capacity
      {6, 4, 1, 4, 1.0f},        // the stock, below the capacity
      {6, 0, 2, 0, 0.75f},       // no stock, nothing loaded
      {6, 0xFFFF, 3, 0xFF, 1.0f},  // a negative stock: its low byte
      {6, 0x0106, 2, 6, 0.75f},  // 262 is not below 6
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.stock);
    at_step(0);
    // The starting fill of 2 is no row's expected result, so a refill that did nothing would be
    // noticed.
    loads(2, c.capacity, c.stock);
    load_level = c.level;
    psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CATEGORY, 11);
    psp_store_u8(PC + PLAYER_CHARACTER_PAIR_BLOCK, 1);
    run(LOAD_ACTION, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"tilt 1414 1415", "motion 1404 0 0", "mode 0 0", "level 11"}));
    EXPECT_EQ(fill(), c.fill);
    EXPECT_EQ(factor(), c.factor);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_PAIR_BLOCK), 5u);
  }
}

TEST_F(MovesetBLoadTest, WaitingStepsEndAtTheMotionsEnd) {
  struct Case {
    u32 routine;
    u32 step;
    const char* neutral;
  };
  // Steps such as 7 and 200 show that any step past the start waits in the same way. Step 1 of the
  // load sequence is left out because its motion's end leads to the tail, not to neutral.
  const Case CASES[] = {
      {LOAD_ACTION, 1, "neutral_b 0 0 0"}, {LOAD_ACTION, 7, "neutral_b 0 0 0"},
      {M1412, 1, "neutral_b 0 0 0"},       {M1412, 200, "neutral_b 0 0 0"},
      {M1413, 1, "neutral 4"},             {LOAD_SEQUENCE, 2, "neutral_b 0 0 0"},
      {LOAD_SEQUENCE, 9, "neutral_b 0 0 0"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.step);
    at_step(c.step);
    running(true);
    run(c.routine, 0);
    EXPECT_TRUE(log.empty());
    running(false);
    run(c.routine, 0);
    EXPECT_EQ(log, (std::vector<std::string>{c.neutral}));
    // The routine leaves the step byte alone when it asks for neutral.
    EXPECT_EQ(step(), c.step);
  }
}

TEST_F(MovesetBLoadTest, ShortActionsStartTheirMotionsWithoutTheGuard) {
  at_step(0);
  psp_store_u8(PC + PLAYER_CHARACTER_PAIR_BLOCK, 1);
  run(M1412, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"tilt 1416 1417", "motion 1412 0 0", "mode 0 0"}));
  EXPECT_EQ(step(), 1u);
  at_step(0);
  run(M1413, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 1413 4 0", "mode 1 0", "attack 29"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_PAIR_BLOCK), 1u);
}

// Each row goes through three calls: the start, a wait while the first motion runs, and the change
// to the tail.
TEST_F(MovesetBLoadTest, LoadSequenceKeepsItsLevelForTheTail) {
  struct Case {
    u32 variant_arg;
    u16 request;
    u32 level;
    std::string first;
    f32 factor;
  };
  // Any nonzero variant picks motion 1423, as 7 shows. Request 3 is only tested for being nonzero:
  // the attachment is logged with kind 4 and the request is cleared.
  const Case CASES[] = {
      {0, 0, 0, "motion 1422 0 0", 1.25f},
      {1, 3, 2, "motion 1423 0 0", 0.75f},
      {7, 0, 1, "motion 1423 0 0", 1.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant_arg);
    at_step(0);
    loads(0, 5, 3);
    psp_store_u16(PC + PLAYER_CHARACTER_REQUEST, c.request);
    psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x1);
    psp_store_float(PC + PLAYER_CHARACTER_FACTOR_1692, 9.0f);
    psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CATEGORY, 4);
    load_level = c.level;
    run(LOAD_SEQUENCE, c.variant_arg);
    std::vector<std::string> want = {c.first, "level 4", "mode 0 0"};
    if (c.request != 0) want.push_back("attach 4");
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_REQUEST), 0u);
    EXPECT_EQ(fill(), 3u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), c.level);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), 0x9u);
    EXPECT_EQ(factor(), 9.0f);  // only when the first motion ends
    EXPECT_EQ(step(), 1u);
    running(true);
    run(LOAD_SEQUENCE, c.variant_arg);
    EXPECT_TRUE(log.empty());
    running(false);
    // The level answer is changed between the calls, so the tail gets the right factor only from
    // the level kept in byte +470. The log below has no "level" entry, which confirms that it is
    // not asked for again.
    load_level = 9;
    run(LOAD_SEQUENCE, c.variant_arg);
    EXPECT_EQ(log, (std::vector<std::string>{"tilt 1414 1415", "motion 1404 0 30"}));
    EXPECT_EQ(factor(), c.factor);
    EXPECT_EQ(step(), 2u);
  }
}
