// The blend slots and motion-state tests: the selector's sign and size with the cap, the capture
// by kind and motion, the matrix choice and the three motion-state answers.
#include <gtest/gtest.h>

#include "game/game_task/player_actions/action_group_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest address standing in for the character's joint array; SetUp stores it in the pointer field
// that motion_matrix_capture follows.
constexpr u32 JOINTS = 0x08C30000;
// Repeats the capture's own arithmetic: 14 * 592 + 144 = 8432 bytes into the array. If the joint
// layout changes, this line and CAPTURE_JOINT_MATRIX must change together.
constexpr u32 JOINT14_MATRIX = JOINTS + 14 * 592 + 144;

class MotionBlendTest : public ActionGroupTest {
 protected:
  void SetUp() override {
    ActionGroupTest::SetUp();
    psp_store_u32(PC + PLAYER_CHARACTER_JOINTS, JOINTS);
    // Sixteen different words, so a copy that reorders, repeats or shifts any of them fails the
    // comparison.
    for (u32 i = 0; i < 16; ++i) psp_store_u32(JOINT14_MATRIX + 4 * i, 0xA0000000 + i);
    // Guard words on both sides of the matrix. A copy that starts one word early or runs one word
    // long brings 0xBAD into the destination.
    psp_store_u32(JOINT14_MATRIX - 4, 0xBAD);
    psp_store_u32(JOINT14_MATRIX + 64, 0xBAD);
    // motion_state_test_a asks this eboot function about the action pair. The fake answers from
    // bytes 664 and 665, the same two that set_action writes.
    fake_fn(eb::actor_byte_pair_equals::address, [] {
      const u32 pc = kit::reg(R_A0);
      kit::reg(R_V0) = psp_load_u8(pc + 664) == kit::reg(R_A1) && psp_load_u8(pc + 665) == kit::reg(R_A2) ? 1 : 0;
    });
  }
  void blend(u32 kind, s32 selector, u32 motion, u32 alternate) {
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, kind);
    // The field is one byte, so -10 is stored as 0xF6 and cx_object_step_b has to sign-extend it
    // to get the alternate motion and weight 10.
    psp_store_u8(PC + PLAYER_CHARACTER_BLEND_SELECTOR, static_cast<u32>(selector) & 0xFF);
    reg(R_A0) = PC;
    reg(R_A1) = motion;
    reg(R_A2) = alternate;
    run(gt::cx_object_step_b::address);
  }
  // Looks at the first word only, so a caller must clear that word before each run or an earlier
  // capture still counts.
  bool captured() { return psp_load_u32(PC + PLAYER_CHARACTER_CAPTURED_MATRIX) == 0xA0000000; }
  void set_action(u32 group, u32 number, u32 motion) {
    psp_store_u8(PC + 664, group);
    psp_store_u8(PC + 665, number);
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, motion);
  }
  u32 ask(u32 address) {
    run_pc(address);
    return reg(R_V0);
  }
};

TEST_F(MotionBlendTest, ResetClearsAllFourSlotsOnly) {
  // Fills 420 to 451, one word more than the slots on each side, so a stray write next to them
  // shows.
  for (u32 a = PC + 420; a < PC + 452; a += 4) psp_store_u32(a, 0xFFFFFFFF);
  run_pc(gt::cx_object_reset_427::address);
  EXPECT_EQ(psp_load_u32(PC + 420), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(PC + 424), 0u);
  EXPECT_EQ(psp_load_u32(PC + 428), 0xFFFFFFFFu);  // between the enable bytes and the weights
  for (u32 a = PC + 432; a < PC + 448; a += 4) EXPECT_EQ(psp_load_u32(a), 0u) << a - PC;
  EXPECT_EQ(psp_load_u32(PC + 448), 0xFFFFFFFFu);
}

TEST_F(MotionBlendTest, SelectorPicksMotionAndWeightWithTheCap) {
  struct Case {
    s32 selector;
    u32 motion, weight;
  };
  // 127 and -128 are the ends of a signed byte. -128 negates to 128 and is then capped at 100,
  // which shows the cap works on the size after the sign is removed.
  const Case CASES[] = {{1, 1005, 1}, {100, 1005, 100}, {101, 1005, 100}, {127, 1005, 100},
                        {-1, 1006, 1}, {-100, 1006, 100}, {-128, 1006, 100}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.selector);
    // Refilled for each case so that values left by the previous one cannot satisfy the checks.
    for (u32 a = PC + 424; a < PC + 448; a += 4) psp_store_u32(a, 0xEEEEEEEE);
    // Kind 2 never captures, so passing motion 1005 here exercises the slots alone.
    blend(2, c.selector, 1005, 1006);
    EXPECT_EQ(psp_load_u8(PC + 424), 1u);
    EXPECT_EQ(psp_load_u8(PC + 425), 1u);
    EXPECT_EQ(psp_load_u16(PC + 432), c.weight);
    EXPECT_EQ(psp_load_u16(PC + 434), c.weight);
    EXPECT_EQ(psp_load_u16(PC + 440), c.motion);
    EXPECT_EQ(psp_load_u16(PC + 442), c.motion + 100);
    EXPECT_EQ(psp_load_u8(PC + 426), 0xEEu);  // layers 2 and 3 untouched
    EXPECT_EQ(psp_load_u16(PC + 436), 0xEEEEu);
    EXPECT_EQ(psp_load_u16(PC + 444), 0xEEEEu);
  }
  for (u32 a = PC + 424; a < PC + 448; a += 4) psp_store_u32(a, 0xEEEEEEEE);
  blend(2, 0, 1005, 1006);
  // One 16-bit load covers both enable bytes. Selector 0 clears just these; the weights and
  // motions keep their old contents.
  EXPECT_EQ(psp_load_u16(PC + 424), 0u);
  EXPECT_EQ(psp_load_u16(PC + 432), 0xEEEEu);
  EXPECT_EQ(psp_load_u16(PC + 440), 0xEEEEu);
  blend(2, 5, 0xFFF0, 0);
  EXPECT_EQ(psp_load_u16(PC + 442), 0x54u);  // 0xFFF0 + 100, 16 bits
}

TEST_F(MotionBlendTest, KindsOneAndFiveCaptureForMotion1005Only) {
  struct Case {
    u32 kind;
    s32 selector;
    u32 motion;
    bool captured;
  };
  // Selector 0 still captures, because that check follows the slot branch. 0x103ED counts as 1005
  // since only the low 16 bits are compared. In the last case the alternate 1005 is blended in,
  // yet a1 is 1004, so nothing is captured.
  const Case CASES[] = {
      {1, 10, 1005, true},  {5, -10, 1005, true}, {1, 0, 1005, true},   {5, 0, 0x103ED, true},
      {2, 10, 1005, false}, {0, 10, 1005, false}, {1, 10, 1006, false}, {5, -10, 1004, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " selector " << c.selector << " motion " << c.motion);
    psp_store_u32(PC + PLAYER_CHARACTER_CAPTURED_MATRIX, 0);
    blend(c.kind, c.selector, c.motion, 1005);
    EXPECT_EQ(captured(), c.captured);
  }
  blend(1, 10, 1005, 1006);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_CAPTURED_MATRIX + 4 * i), 0xA0000000 + i);
  // The word after the matrix must still be 0: the copy ends after 64 bytes.
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_CAPTURED_MATRIX + 64), 0u);
}

TEST_F(MotionBlendTest, MatrixSelectNeedsSelectorAndCapturedMotion) {
  struct Case {
    u32 selector, motion;
    bool captured;
  };
  // 0xFF is a negative selector and counts as selected. 1400, 1402 and 1409 sit beside accepted
  // codes, so a range comparison would fail, and 1004 satisfies motion_state_test_b but not this
  // function.
  const Case CASES[] = {{1, 1401, true},  {0xFF, 1404, true}, {1, 1405, true},   {1, 1408, true},
                        {0, 1401, false}, {1, 1400, false},   {1, 1402, false},  {1, 1409, false},
                        {1, 1004, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.selector << " " << c.motion);
    psp_store_u8(PC + PLAYER_CHARACTER_BLEND_SELECTOR, c.selector);
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, c.motion);
    EXPECT_EQ(ask(gt::motion_matrix_select::address), c.captured ? PC + 4464 : 0x09BB7660u);
  }
}

TEST_F(MotionBlendTest, MotionStateTestsAAndB) {
  struct Case {
    u32 group, number, motion, gate;
    u32 a, b;
  };
  // Motion 1001 answers 1 by itself only with the gate at exactly 1. With gate 2 it falls through
  // to test A, which says 1 here because the action is (0, 4).
  const Case CASES[] = {
      {0, 4, 0, 0, 1, 1},      {0, 23, 0, 0, 1, 1},    {1, 4, 0, 0, 0, 0},     {0, 5, 0, 0, 0, 0},
      {0, 0, 1422, 0, 1, 1},   {0, 0, 1423, 0, 1, 1},  {0, 0, 1421, 0, 0, 0},  {0, 0, 1424, 0, 0, 0},
      {0, 0, 1001, 1, 0, 1},   {0, 0, 1001, 0, 0, 0},  {0, 4, 1001, 2, 1, 1},  {0, 0, 1404, 0, 0, 1},
      {0, 0, 1408, 0, 0, 1},   {0, 0, 1405, 0, 0, 1},  {0, 0, 1401, 0, 0, 1},  {0, 0, 1004, 0, 0, 1},
      {0, 0, 1005, 0, 0, 0},   {0, 23, 1402, 0, 1, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.group << "/" << c.number << " motion " << c.motion << " gate " << c.gate);
    set_action(c.group, c.number, c.motion);
    psp_store_u8(PC + PLAYER_CHARACTER_LAYER0_GATE, c.gate);
    EXPECT_EQ(ask(gt::motion_state_test_a::address), c.a);
    EXPECT_EQ(ask(gt::motion_state_test_b::address), c.b);
  }
}

TEST_F(MotionBlendTest, MotionStateTestC) {
  struct Case {
    bool local;
    // hidden and flagged are whole flag words, not booleans: 4 and 8 are the bits tested, while
    // 0xFFFB and 0xFFF7 set every other low bit to show that those are ignored.
    u32 hidden, flagged, kind, group, number, motion;
    u32 expected;
  };
  // The third case is remote and flagged and still gives 0, so the local check comes first. The
  // fourth is flagged in action (0, 4) and gives 1, so the flag overrides the action.
  const Case CASES[] = {
      {true, 0, 0, 1, 0, 0, 0, 1},     {true, 4, 0, 2, 0, 0, 0, 0},     {false, 0, 8, 2, 0, 0, 0, 0},
      {true, 0xFFFB, 8, 1, 0, 4, 0, 1}, {true, 0, 0, 2, 0, 4, 1422, 1},  {true, 0, 0, 1, 0, 4, 0, 0},
      {true, 0, 0, 5, 0, 23, 0, 0},    {true, 0, 0, 5, 1, 23, 0, 1},    {true, 0, 0, 1, 0, 5, 1422, 0},
      {true, 0, 0xFFF7, 5, 0, 0, 1423, 0}, {true, 0, 0, 5, 0, 0, 1424, 1}, {true, 0, 0, 0, 0, 4, 0, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.local << " hidden " << c.hidden << " flagged " << c.flagged << " kind "
                                    << c.kind << " " << c.group << "/" << c.number << " " << c.motion);
    // Any index other than LOCAL_INDEX makes the character remote; one more is enough.
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    psp_store_u32(PC + PLAYER_CHARACTER_OBJECT_FLAGS, c.hidden);
    psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, c.flagged);
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, c.kind);
    set_action(c.group, c.number, c.motion);
    EXPECT_EQ(ask(gt::motion_state_test_c::address), c.expected);
  }
}

}  // namespace
