/*
 * Runs the action routine at SHOT_ACTION on a character in guest memory and compares the calls it
 * makes, kept as text in the log, and the bytes it leaves with fixed expectations. The tests
 * follow the routine's steps: step 0 sets up motion and counter, step 1 fires and pays for the
 * shot, and step 2 waits for the end or, in a burst, cuts back to step 1. Action byte 471 counts
 * the shots of a burst, and byte 470 marks the action as paid. Tests place the character on a
 * step, choose the frame state and then call run2.
 */
#include "game/game_task/object_field_cluster_3/moveset_b_test_fixture.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/player_character.h"

class MovesetBShotTest : public MovesetBTest {
 protected:
  static constexpr u32 SHOT_ACTION = 0x09ba33a0;
  // Clears the log first, so an expected log holds the calls of one frame alone, even when a test
  // runs several frames in a row.
  void run2(u32 variant_arg, u32 burst_flag) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = variant_arg;
    reg(R_A2) = burst_flag;
    enter(SHOT_ACTION);
  }
  u32 fill() { return psp_load_u8(PC + PLAYER_CHARACTER_BOUND_FILL); }
  u32 counter() { return psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471); }
};

TEST_F(MovesetBShotTest, SetUpByVariantAndBurst) {
  struct Case {
    u32 variant_arg, burst_flag;
    std::vector<std::string> want;
    u32 counter;
  };
  const Case CASES[] = {
      {0, 0, {"mode 1 0", "tilt 1402 1403", "motion 1401 0 0"}, 0},
      {3, 0, {"mode 1 0", "tilt 1402 1403", "motion 1401 0 0"}, 0},
      {1, 0, {"mode 1 0", "tilt 1406 1407", "motion 1405 0 0"}, 0},
      {2, 0, {"mode 1 0", "tilt 1408", "motion 1408 0 0"}, 0},
      {1, 1, {"mode 1 0", "tilt 1406 1407", "motion 1405 0 0"}, 4},  // the record's shot count
  };
  variant = 5;
  variant_record(5, 1.5f, 4, 2);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.variant_arg << " " << c.burst_flag);
    at_step(0);
    // Both bytes start at values that no case expects afterwards, so the routine must write them:
    // 470 back to 0, and 471 to 0 or to the record's count of 4.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 9);
    run2(c.variant_arg, c.burst_flag);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
    EXPECT_EQ(counter(), c.counter);
  }
}

TEST_F(MovesetBShotTest, GuardByteBecomesFiveOnEveryFrame) {
  // Value before and after: 0 stays 0, while any of the non-zero samples, 255 included, becomes 5.
  const u8 CASES[][2] = {{0, 0}, {1, 5}, {5, 5}, {255, 5}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(static_cast<u32>(c[0]));
    for (u32 s : {0u, 2u}) {
      at_step(s);
      running(true);
      psp_store_u8(PC + PLAYER_CHARACTER_PAIR_BLOCK, c[0]);
      run2(0, 0);
      EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_PAIR_BLOCK), c[1]);
    }
  }
}

TEST_F(MovesetBShotTest, SingleShotAtLayerOneFrameEight) {
  at_step(1);
  running(true);
  passing1 = 8;
  psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CATEGORY, 7);
  // The yaw is a word but its target a halfword, so 0x12345 arrives as 0x2345.
  psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0x12345);
  psp_store_u16(PC + PLAYER_CHARACTER_BOUND_SLOT, 3);
  // The slot picks the 4-byte entry whose halfword is the item to pay with: slot 3 holds 0x1C2,
  // which is the 450 in the "give" line.
  psp_store_u16(GAME_STATE + 0x6AEA6 + 4 * 3, 0x1C2);
  psp_store_u8(PC + PLAYER_CHARACTER_BOUND_FILL, 4);
  psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CAPACITY, 6);
  psp_store_u16(PC + PLAYER_CHARACTER_BOUND_STOCK, 9);
  run2(0, 0);
  // The log also fixes the order: the shot comes before its payment, and the step 2 test for frame
  // 28 already runs in the same call.
  EXPECT_EQ(log, (std::vector<std::string>{"window1 8", "camera2 1", "shot 7 14 0 1", "give 450 -1 0", "window0 28"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), 0x2345u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 1u);
  EXPECT_EQ(fill(), 3u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_BOUND_STOCK_COPY), 9u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_BOUND_CAP_COPY), 6u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_BOUND_FILL_MIRROR), 3u);
  // The shot frame again at step 2 fires nothing; frame 28 makes the smoke.
  passing = 28;
  run2(0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"window1 8", "window0 28", "smoke 2"}));
  running(false);
  // No frame passes now, so the ended motion alone brings the tilt and neutral calls.
  passing = -1;
  run2(0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"window1 8", "window0 28", "tilt 1005 1006", "neutral_b 0 0 0"}));
}

TEST_F(MovesetBShotTest, RemoteShotHasNoCameraEffect) {
  // An index other than LOCAL makes the character a remote one; the log then lacks "camera2" but
  // keeps the shot and the payment.
  psp_store_u16(PC + 486, LOCAL + 1);
  at_step(1);
  running(true);
  passing1 = 8;
  psp_store_u16(PC + PLAYER_CHARACTER_BOUND_STOCK, 9);
  run2(0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"window1 8", "shot 0 14 0 1", "give 0 -1 0", "window0 28"}));
}

TEST_F(MovesetBShotTest, PaymentOncePerAction) {
  struct Case {
    const char* what;
    bool free_shot;
    u32 burst_flag, pouch, stock;
    u8 fill_before, latch;
    u32 fill_after;
    bool give;
  };
  // With stock left, a paid shot takes the load from 3 to 2, and from 0 to 255 as a byte. Skill
  // 217 spares the load for a single shot only, yet the item is still given. A non-zero pouch
  // answer drops the "give" but not the load's decrease.
  const Case CASES[] = {
      {"plain", false, 0, 0, 5, 3, 0, 2, true},
      {"skill 217 single", true, 0, 0, 5, 3, 0, 3, true},
      {"skill 217 burst", true, 1, 0, 5, 3, 0, 2, true},
      {"no pouch item", false, 0, 1, 5, 3, 0, 2, false},
      {"empty stock empties the load", false, 0, 0, 0, 3, 0, 0, true},
      {"nothing loaded wraps", false, 0, 0, 5, 0, 0, 255, true},
      {"already paid", false, 0, 0, 0, 3, 1, 3, false},
  };
  variant = 0;
  variant_record(0, 1.0f, 0, 0);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    skills = c.free_shot ? std::vector<u32>{217} : std::vector<u32>{};
    pouch_answer = c.pouch;
    at_step(1);
    running(true);
    passing1 = 8;
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, c.latch);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    psp_store_u16(PC + PLAYER_CHARACTER_BOUND_STOCK, c.stock);
    psp_store_u8(PC + PLAYER_CHARACTER_BOUND_FILL, c.fill_before);
    // 77 is a marker: it survives only when the latch was already set, which shows that the whole
    // payment was skipped.
    psp_store_u8(PC + PLAYER_CHARACTER_BOUND_FILL_MIRROR, 77);
    run2(0, c.burst_flag);
    EXPECT_EQ(fill(), c.fill_after);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_BOUND_FILL_MIRROR), c.latch == 0 ? c.fill_after : 77u);
    bool gave = false;
    for (const std::string& l : log) {
      if (l.rfind("give", 0) == 0) gave = true;
    }
    EXPECT_EQ(gave, c.give);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 1u);
  }
}

TEST_F(MovesetBShotTest, BurstShotModeAndPower) {
  variant = 7;
  variant_record(7, 1.75f, 3, 2);
  // A counter above 1 means that more shots follow and gives mode 2; the last shot gives mode 1.
  // Single shots elsewhere in these tests use mode 0.
  const u8 CASES[][2] = {{3, 2}, {2, 2}, {1, 1}, {0, 1}};  // counter, mode
  for (const auto& c : CASES) {
    SCOPED_TRACE(static_cast<u32>(c[0]));
    at_step(1);
    running(true);
    passing1 = 8;
    // The call runs on into step 2 after the shot, so the frame must lie before the cut frames 26
    // and 34 or the burst would restart at once.
    frame = 0;
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, c[0]);
    run2(1, 1);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "camera2 1");
    EXPECT_EQ(log[2], "shot 0 14 " + std::to_string(c[1]) + " 1.75");
  }
}

TEST_F(MovesetBShotTest, BurstCutsAndRestarts) {
  struct Case {
    const char* what;
    u8 counter;
    u32 pattern;
    f32 frame;
    std::vector<std::string> want;  // after the window tests
    u32 step, counter_after;
  };
  // Pattern 2 cuts at frame 34, the other patterns at 26, where the smoke is made before the
  // restart. A cut lowers the counter by one, so 2 becomes 1 and the last shot starts; a counter
  // of 1 is not cut.
  const Case CASES[] = {
      {"single waits for its end", 1, 2, 50, {}, 2, 1},
      {"pattern 2 before 34", 3, 2, 33.5f, {}, 2, 3},
      {"pattern 2 at 34", 3, 2, 34, {"tilt 1406 1407", "motion 1405 0 0"}, 1, 2},
      {"pattern 1 at 26", 3, 1, 26, {"smoke 2", "tilt 1406 1407", "motion 1405 0 6"}, 1, 2},
      {"pattern 2 last", 2, 2, 34, {"tilt 1402 1403", "motion 1401 0 0"}, 1, 1},
      {"pattern 1 last", 2, 1, 26, {"smoke 2", "tilt 1402 1403", "motion 1401 0 6"}, 1, 1},
      {"pattern 0 last", 2, 0, 26, {"smoke 2", "tilt 1406 1407", "motion 1405 0 6"}, 1, 1},
      {"pattern 3 last", 2, 3, 26, {"smoke 2", "tilt 1408", "motion 1408 0 0"}, 1, 1},
      {"pattern 3 before 26", 2, 3, 25, {}, 2, 2},
  };
  variant = 4;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    variant_record(4, 1.0f, 3, c.pattern);
    at_step(2);
    running(true);
    frame = c.frame;
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, c.counter);
    // Both end bits are set to tell a rotation from a shift: 0x8001 rotated left gives 0x0003, a
    // plain shift 0x0002.
    psp_store_u16(PC + PLAYER_CHARACTER_HALF_802, 0x8001);
    run2(1, 1);
    std::vector<std::string> want = {"window1 8", "window0 28"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(log, want);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(counter(), c.counter_after);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_HALF_802), c.step == 1 ? 0x0003u : 0x8001u);  // rotated left once
  }
}

TEST_F(MovesetBShotTest, SixteenCutsBringThePatternBitsBack) {
  variant = 0;
  variant_record(0, 1.0f, 20, 2);
  psp_store_u16(PC + PLAYER_CHARACTER_HALF_802, 0xB00D);
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 20);
  running(true);
  frame = 40;
  for (u32 i = 0; i < 16; ++i) {
    // A cut leaves the character on step 1, so step 2 must be set again before the next one.
    at_step(2);
    run2(1, 1);
  }
  // 20 - 16 = 4, so the counter stays above 1 and no cut here starts a last shot.
  EXPECT_EQ(counter(), 4u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_HALF_802), 0xB00Du);
}
