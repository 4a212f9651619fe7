// The input gates: the input gate's three tests, the sector and quadrant choices at their
// boundaries in both control modes, the direction test, the stick yaw and the trigger rules.
#include <gtest/gtest.h>

#include "game/game_task/player_actions/action_group_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gt = game::game_task;

// Nonzero, so a camera-relative angle computed without the camera's yaw would land in the wrong
// place.
constexpr u32 TEST_CAMERA_YAW = 0x1000;
// Bit 16 is set to show that the facing is cut to 16 bits before it is subtracted: 0x10300 counts
// as 0x0300.
constexpr u32 FACING = 0x10300;  // only the low half counts

// Fixture whose start state passes the gauge test and makes side effects visible: the quest flags
// are all ones, so a cleared bit shows, and the factor is 0.25, so a write of 1.0 shows.
class StickInputTest : public ActionGroupTest {
 protected:
  void SetUp() override {
    ActionGroupTest::SetUp();
    camera_yaw = TEST_CAMERA_YAW;
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, FACING);
    // The lowest gauge that still allows a directional action; 74 is refused.
    psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, 75);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0xFFFFFFFF);
    psp_store_float(PC + PLAYER_CHARACTER_FACTOR_4372, 0.25f);
  }
  void set_mode(u32 mode) { psp_store_u8(GAME_STATE + GAME_STATE_STICK_MODE, mode); }
  // Sets the stick so that the relative angle with `base` is r in the current mode.
  void stick_for(u32 r, u32 base, bool camera) {
    // Inverts relative_stick, with unsigned wraparound doing the modulo. For r = 23666 (0x5C72),
    // base 0x4000 and the camera mode the stick becomes 0xCF72; adding 0x4000, the yaw 0x1000,
    // minus 0x0300, plus 0x4000 gives 0x5C72 again.
    u32 stick = r - base;
    if (camera) stick = stick - 0x4000 - TEST_CAMERA_YAW + (FACING & 0xFFFF);
    psp_store_u16(PC + PLAYER_CHARACTER_STICK_ANGLE, stick & 0xFFFF);
    // One stick bit is enough to count as tilted; without it the choices fall back to the centred
    // action and never look at the angle.
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, 0x00100000);
  }
  void press_cross() { psp_store_u32(PC + PLAYER_CHARACTER_PAD_PRESSED, PLAYER_CHARACTER_PAD_CROSS); }
  // The action a started directional action asked for, and its side effects.
  void expect_started(u32 action) {
    EXPECT_EQ(reg(R_V0), 1u);
    // Stops this helper before actions()[0] is read from an empty list. It returns only from the
    // helper, so the calling test carries on.
    ASSERT_EQ(actions().size(), 1u);
    EXPECT_EQ(actions()[0], "action " + num(PC) + " 0 " + std::to_string(action) + " 4");
    EXPECT_EQ(psp_load_float(PC + PLAYER_CHARACTER_FACTOR_4372), 1.0f);
    // Because the flags started as all ones, this also proves that no other bit was cleared.
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), ~PLAYER_CHARACTER_QUEST_BIT_1000);
  }
};

// A remote character in network play is refused before the mode test is called. Otherwise a mode
// answer of 1 or the block bit refuses input.
TEST_F(StickInputTest, FlagCheckGatesOnOwnerModeTestAndBlockBit) {
  struct Case {
    bool local, network;
    u32 mode, blocked;
    u32 expected;
    bool mode_tested;
  };
  // Mode 0x101 is refused like 1, since only the low byte of the answer is compared. Flags
  // 0xFFFFFFFE pass, since bit 0 alone blocks.
  const Case CASES[] = {
      {true, false, 0, 0, 1, true},      {true, true, 0, 0, 1, true},   {false, false, 0, 0, 1, true},
      {false, true, 0, 0, 0, false},     {true, false, 1, 0, 0, true},  {true, false, 0x101, 0, 0, true},
      {true, false, 2, 0, 1, true},      {true, false, 0, 1, 0, true},  {false, false, 0, 0xFFFFFFFE, 1, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.local << c.network << " mode " << c.mode << " blocked " << c.blocked);
    log.clear();
    // Ownership is the index at +486: any value other than LOCAL_INDEX makes the character someone
    // else's.
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    set_network(c.network);
    mode_answer = c.mode;
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, c.blocked);
    run_pc(gt::cx_object_flag_check::address);
    EXPECT_EQ(reg(R_V0), c.expected);
    EXPECT_EQ(has("mode " + num(GAME_STATE) + " 1"), c.mode_tested);
  }
}

TEST_F(StickInputTest, SectorActionChoosesBySectorInBothModes) {
  struct Case {
    u32 r;
    u32 action;
  };
  // Both sides of each boundary: the comparisons are strict, so 23666 already belongs to the
  // middle and 41870 to the high side.
  const Case CASES[] = {{0, 49}, {23665, 49}, {23666, 28}, {41869, 28}, {41870, 50}, {0xFFFF, 50}};
  for (bool camera : {false, true}) {
    // Only mode 1 is camera-relative; 3 shows that another nonzero value is not.
    set_mode(camera ? 1 : 3);
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << "camera " << camera << " r " << c.r);
      log.clear();
      press_cross();
      stick_for(c.r, 0x4000, camera);
      run_pc(gt::stick_sector_action_start::address);
      expect_started(c.action);
      EXPECT_EQ(has("camera_yaw " + num(CAMERA)), camera);
    }
  }
}

TEST_F(StickInputTest, SectorActionNeedsCrossAndGaugeAndCentredStickIs28) {
  set_mode(1);
  // A tilted stick at r = 0 would choose 49, so the 28 expected at the end can come only from the
  // centred stick.
  stick_for(0, 0x4000, true);
  // All buttons except cross, so the refusal is due to cross alone.
  psp_store_u32(PC + PLAYER_CHARACTER_PAD_PRESSED, ~PLAYER_CHARACTER_PAD_CROSS);
  run_pc(gt::stick_sector_action_start::address);
  EXPECT_EQ(reg(R_V0), 0u);
  press_cross();
  psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, 74);
  run_pc(gt::stick_sector_action_start::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, 0x8000);  // signed: far below 75
  run_pc(gt::stick_sector_action_start::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // A refused attempt returns before its first call, and so neither changes the action nor touches
  // the factor.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_float(PC + PLAYER_CHARACTER_FACTOR_4372), 0.25f);
  psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, 75);
  psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, ~PLAYER_CHARACTER_PAD_STICK_BITS);  // every other button, stick centred
  run_pc(gt::stick_sector_action_start::address);
  expect_started(28);
  // Even in the camera mode a centred stick needs no angle, so the yaw is not read.
  EXPECT_FALSE(has("camera_yaw " + num(CAMERA)));
}

TEST_F(StickInputTest, QuadrantActionChoosesByQuadrantAndIfPressedAddsTheCrossTest) {
  struct Case {
    u32 r;
    u32 action;
  };
  // The upper boundary is one past a round value: 0xC000 still gives 107 and 0xC001 is the first
  // to give 110.
  const Case CASES[] = {{0, 108}, {0x5FFF, 108}, {0x6000, 107}, {0xC000, 107}, {0xC001, 110}, {0xFFFF, 110}};
  for (bool camera : {false, true}) {
    set_mode(camera ? 1 : 0);
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << "camera " << camera << " r " << c.r);
      log.clear();
      stick_for(c.r, 0x2000, camera);
      psp_store_u32(PC + PLAYER_CHARACTER_PAD_PRESSED, 0);  // the starter itself does not look at cross
      run_pc(gt::stick_quadrant_action_start::address);
      expect_started(c.action);
      log.clear();
      // Without cross the wrapper answers 0 and does not reach the starter, although the gauge and
      // the stick would allow the action.
      run_pc(gt::stick_quadrant_action_if_pressed::address);
      EXPECT_EQ(reg(R_V0), 0u);
      EXPECT_TRUE(log.empty());
      press_cross();
      run_pc(gt::stick_quadrant_action_if_pressed::address);
      expect_started(c.action);
    }
  }
  log.clear();
  psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, 0);
  run_pc(gt::stick_quadrant_action_if_pressed::address);
  // A centred stick starts 109, an action none of the quadrants gives.
  expect_started(109);
  log.clear();
  psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, 74);
  run_pc(gt::stick_quadrant_action_if_pressed::address);
  EXPECT_EQ(reg(R_V0), 0u);
  run_pc(gt::stick_quadrant_action_start::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(actions().empty());
}

// Uses the same boundaries as the sector action, so the two cannot drift apart unnoticed: 2 stands
// for the choice of 49, 0 for 28 and 1 for 50.
TEST_F(StickInputTest, SectorTestAnswersForTheSectorOfTheChoice) {
  struct Case {
    u32 r;
    u32 sector;
  };
  const Case CASES[] = {{23665, 2}, {23666, 0}, {41869, 0}, {41870, 1}};
  for (bool camera : {false, true}) {
    set_mode(camera ? 1 : 0);
    for (const Case& c : CASES) {
      // Asking for all three sectors proves that exactly one of them answers yes for each angle.
      for (u32 asked = 0; asked < 3; ++asked) {
        SCOPED_TRACE(testing::Message() << "camera " << camera << " r " << c.r << " asked " << asked);
        stick_for(c.r, 0x4000, camera);
        run_pc(gt::stick_sector_test::address, asked);
        EXPECT_EQ(reg(R_V0), asked == c.sector ? 1u : 0u);
      }
    }
  }
  // A centred stick is in no sector, not even the middle one, though the sector action treats it
  // as 28.
  psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, 0);
  run_pc(gt::stick_sector_test::address, 0);
  EXPECT_EQ(reg(R_V0), 0u);
}

// Outside the camera mode the mask is tested against the held bits. In the camera mode the mask
// only selects one of two angle ranges, and the kind dispatch must first answer at least 1.
TEST_F(StickInputTest, DirectionTestMasksOrUsesTheTwoCameraSectors) {
  set_mode(0);
  psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, 0x00200000);
  run_pc(gt::cx_object_step_a::address, 0x200000);
  EXPECT_EQ(reg(R_V0), 1u);
  run_pc(gt::cx_object_step_a::address, 0x800000);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());

  set_mode(1);
  struct Case {
    u32 r, mask, expected;
  };
  // Both ranges include their ends: 0x1000 to 0x7000 for mask 0x200000, and 0x9000 to 0xE000 for
  // any other mask, which is why 0x100000 behaves like 0x800000 here.
  const Case CASES[] = {
      {0x0FFF, 0x200000, 0}, {0x1000, 0x200000, 1}, {0x7000, 0x200000, 1}, {0x7001, 0x200000, 0},
      {0x9000, 0x200000, 0}, {0x8FFF, 0x800000, 0}, {0x9000, 0x800000, 1}, {0xE000, 0x800000, 1},
      {0xE001, 0x800000, 0}, {0x9000, 0x100000, 1}, {0x1000, 0x100000, 0}, {0xF000, 0x800000, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " mask " << c.mask);
    log.clear();
    stick_for(c.r, 0x4000, true);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, 0);  // the camera form does not look at the held bits
    run_pc(gt::cx_object_step_a::address, c.mask);
    EXPECT_EQ(reg(R_V0), c.expected);
    EXPECT_TRUE(has("kind_dispatch " + num(PC) + " " + num(GAME_STATE)));
  }
  // The answer is compared as signed, so 0xFFFFFFFF is -1 and refuses like 0. The angle 0x2000
  // lies inside the range, so the refusal can come only from the answer.
  for (u32 answer : {0u, 0xFFFFFFFFu}) {
    kind_answer = answer;
    log.clear();
    stick_for(0x2000, 0x4000, true);
    run_pc(gt::cx_object_step_a::address, 0x200000);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_FALSE(has("camera_yaw " + num(CAMERA)));
  }
}

TEST_F(StickInputTest, StickYawUnlessTheCameraIsLocked) {
  psp_store_u16(PC + PLAYER_CHARACTER_YAW_TARGET, 0x1111);
  psp_store_u16(PC + PLAYER_CHARACTER_STICK_ANGLE, 0xF800);
  camera_lock = 1;
  run_pc(gt::cx_object_set_800::address);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), 0x1111u);
  EXPECT_FALSE(has("camera_yaw " + num(CAMERA)));
  // Only an answer of exactly 1 counts as locked; with 2 the yaw is written.
  camera_lock = 2;
  run_pc(gt::cx_object_set_800::address);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), 0x0800u);  // 0xF800 + 0x1000, low 16 bits
  EXPECT_TRUE(has("camera_lock " + num(CAMERA)));
  EXPECT_TRUE(has("camera_yaw " + num(CAMERA)));
}

TEST_F(StickInputTest, TriggerTestByModeReleaseHoldAndSwallowedTap) {
  struct Case {
    u32 mode, pressed, released, hold, quest, main;
    u32 expected, quest_after;
  };
  // In mode 0 only the press bit decides. In mode 1 a release after at most 9 is a tap and after
  // 10 or more is not; a pending swallow bit eats one tap and is cleared. Without a release, 10 or
  // more with main flag 0x1000 answers 1. Values such as 0xFDFF and 0xEFFF set the other low bits,
  // to show that they do not count.
  const Case CASES[] = {
      {0, 0x200, 0, 0, 0x2000, 0, 1, 0x2000},        {0, 0xFDFF, 0x200, 20, 0, 0x1000, 0, 0},
      {1, 0x200, 0x200, 9, 0, 0, 1, 0},               {1, 0, 0x200, 10, 0, 0x1000, 0, 0},
      {1, 0, 0x200, 9, 0x2000, 0, 0, 0},              {1, 0, 0x200, 9, 0xFFFFFFFF, 0, 0, 0xFFFFDFFF},
      {1, 0, 0x200, 0, 0x1000, 0, 1, 0x1000},         {1, 0x200, 0, 10, 0, 0x1000, 1, 0},
      {1, 0, 0xFDFF, 10, 0, 0x1000, 1, 0},            {1, 0x200, 0, 9, 0, 0x1000, 0, 0},
      {1, 0, 0, 10, 0, 0xEFFF, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " released " << c.released << " hold " << c.hold
                                    << " quest " << c.quest);
    psp_store_u8(GAME_STATE + GAME_STATE_TRIGGER_MODE, c.mode);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_PRESSED, c.pressed);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_WORD_3, c.released);
    psp_store_u32(PC + PLAYER_CHARACTER_TRIGGER_HOLD, c.hold);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, c.quest);
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, c.main);
    run_pc(gt::trigger_input_test::address);
    EXPECT_EQ(reg(R_V0), c.expected);
    // Checked in each case because the swallow bit may go only when it has eaten a tap; in mode 0
    // the 0x2000 stays.
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), c.quest_after);
  }
}

}  // namespace
