// The upkeep that closes the frame core: the flag 0x1000 of +1556 by action and state, the
// presentation bit, the state reports by frame and rate, and the two effect routines. It is
// reached through the frame core, whose frame it closes.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_frame_test_fixture.h"

namespace {

namespace gt = game::game_task;

// Runs the whole frame core on the fixture's character and checks what its closing upkeep leaves
// behind. A test writes character, camera and game-state fields straight into memory, sets the
// answers of the faked callees, calls frame() and then reads held(), the raw fields or the log.
// The log is emptied at the start of frame(), so has() and index_of() speak of the latest frame
// alone. Memory is not reset between table rows: a row rewrites the fields it varies and inherits
// the rest.
constexpr u32 HELD = 0x1000;

class UpkeepTest : public FrameTest {
 protected:
  void frame() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::pc_frame_core::address);
  }
  bool held() { return (psp_load_u32(PC + 1556) & HELD) != 0; }
  // Replaces one bit and keeps the rest of +1556, while flagged() overwrites the whole word at
  // +1040.
  void set_held(bool on) { psp_store_u32(PC + 1556, (psp_load_u32(PC + 1556) & ~HELD) | (on ? HELD : 0)); }
  void flagged(bool on) { psp_store_u32(PC + 1040, on ? 0x8 : 0); }
  // Starts at 1, so a later 0 shows that the sound fake ran and read the stack.
  u32 stack_argument = 1;
};

TEST_F(UpkeepTest, TheStateQueryLetsTheActionDecideTheFlag) {
  struct Case {
    u32 group, number, fall;
    bool before, after;
  };
  // The two (0, 5) rows without a fall differ only in before and end opposite, so this pair
  // toggles the flag; a fall byte of 2 keeps it from being set. (0, 104) and (6, 1) leave a set
  // flag set, while (0, 27), (0, 28) and (1, 3) leave a clear one clear.
  const Case CASES[] = {
      {0, 58, 0, true, false},  {0, 27, 0, false, false}, {0, 104, 0, true, true},  {0, 28, 0, false, false},
      {0, 5, 0, false, true},   {0, 5, 0, true, false},   {6, 1, 0, true, true},    {1, 3, 0, false, false},
      {1, 4, 0, false, true},   {5, 0, 0, true, false},   {0, 5, 2, false, false},
  };
  psp_store_u8(PC + 488, 5);
  query_a = 1;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.group * 1000 + c.number * 10 + c.fall);
    set_pair(c.group, c.number);
    psp_store_u8(PC + 640, c.fall);
    flagged(true);
    set_held(c.before);
    frame();
    EXPECT_TRUE(has("query_a"));
    EXPECT_EQ(held(), c.after);
    EXPECT_FALSE(has("reset_1556"));  // the area answers 1
  }
}

TEST_F(UpkeepTest, AnAreaAnswerOfZeroEndsTheFlagWithSound21InTheArea) {
  psp_store_u8(PC + 488, 1);
  query_a = 1;
  flagged(true);
  set_pair(0, 5);
  answers(AREA_QUERY_FN, "area_query", 0x100);  // only the low byte counts
  fake_fn(game::eboot::sound_effect_request::address, [this] {
    log.push_back("sound " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)));
    // The word at sp is an argument passed in memory and may be overwritten after the call, so it
    // is copied out here.
    stack_argument = psp_load_u32(kit::reg(R_SP));
  });
  frame();
  EXPECT_EQ(stack_argument, 0u);
  // Proves that the sound was logged at all; the next check only compares positions.
  EXPECT_GE(index_of("sound 0 21"), 0);
  EXPECT_GT(index_of("reset_1556"), index_of("sound 0 21"));
  EXPECT_FALSE(held());
  // Outside the area the sound is dropped, but the reset still happens.
  psp_store_u16(PC + 666, AREA + 1);
  frame();
  EXPECT_FALSE(has("sound 0 21"));
  EXPECT_TRUE(has("reset_1556"));
}

TEST_F(UpkeepTest, WithoutTheQueryTheFlagFollowsThePairsAndTheRButton) {
  struct Case {
    bool flagged;
    u32 frozen, group_b, pressed, group, number;
    bool before, after, reset;
  };
  // With +1523 set the flag keeps its value. Otherwise (0, 101) and (0, 102) set it, and (0, 100)
  // and (0, 103) end it through the reset. In the group_b rows a press of R (0x200) toggles it
  // without a reset, and no press leaves it alone.
  const Case CASES[] = {
      {true, 1, 0, 0, 0, 5, true, true, false},      {true, 0, 0, 0, 0, 101, false, true, false},
      {true, 0, 0, 0, 0, 102, false, true, false},   {true, 0, 0, 0, 0, 103, true, false, true},
      {false, 0, 1, 0x200, 0, 54, false, true, false}, {false, 0, 1, 0x200, 0, 54, true, false, false},
      {false, 0, 1, 0, 0, 54, true, true, false},    {false, 0, 0, 0, 0, 101, false, true, false},
      {false, 0, 0, 0, 0, 100, true, false, true},
  };
  psp_store_u8(PC + 488, 2);  // no state query for this kind
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number * 100 + c.frozen * 10 + c.group_b);
    flagged(c.flagged);
    psp_store_u8(PC + 1523, c.frozen);
    group_b = c.group_b;
    psp_store_u32(PC + 1156, c.pressed);
    set_pair(c.group, c.number);
    set_held(c.before);
    frame();
    EXPECT_FALSE(has("query_a"));
    EXPECT_EQ(held(), c.after);
    EXPECT_EQ(has("reset_1556"), c.reset);
  }
}

TEST_F(UpkeepTest, GroupsTwoAndThreeSkipTheRulesButNotTheTail) {
  for (u32 g : {2u, 3u}) {
    set_pair(g, 0);
    set_held(true);
    psp_store_u32(PC + 4, 0);
    frame();
    // The kept flag and the two absent calls show that the rules were skipped; body_step and
    // proximity show that the tail ran.
    EXPECT_TRUE(held());
    EXPECT_FALSE(has("group_b"));
    EXPECT_FALSE(has("query_b"));
    EXPECT_TRUE(has("body_step"));
    EXPECT_TRUE(has("proximity"));
  }
}

TEST_F(UpkeepTest, ThePresentationBitFollowsTheFlag) {
  psp_store_u8(PC + 488, 2);
  set_pair(0, 101);  // the flag gets set
  query_b = 0x101;   // its low byte is 1
  camera_check = 1;
  frame();
  EXPECT_EQ(psp_load_u8(PC + 1380), 10u);
  EXPECT_EQ(psp_load_u32(PC + 4) & 0x4, 0x4u);

  struct Case {
    bool remote;
    u32 quest;
    u32 want;
  };
  // The local player loses the bit when the flag ends. A remote one keeps it unless bit 0x2 of the
  // quest word is set. The byte at +1380 goes to 0 in all three rows.
  const Case CASES[] = {{false, 0, 0}, {true, 0, 0x4}, {true, 0x2, 0}};
  set_pair(0, 100);  // the flag ends
  for (const Case& c : CASES) {
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    psp_store_u32(PC + 4380, c.quest);
    // The bit and the byte start nonzero so that a clear is visible.
    psp_store_u32(PC + 4, 0x4);
    psp_store_u8(PC + 1380, 7);
    frame();
    EXPECT_EQ(psp_load_u32(PC + 4) & 0x4, c.want);
    EXPECT_EQ(psp_load_u8(PC + 1380), 0u);
  }
}

TEST_F(UpkeepTest, StateReportsByFrameAndRate) {
  struct Case {
    u32 frame, rate;
    const char* want;
  };
  // Read as signed, 0xFFFFFFFB is -5, a multiple of 5 like 65. Read as unsigned it leaves
  // remainder 1, like 61, which reports nothing at rate 1.
  const Case CASES[] = {
      {60, 0, "report 2 0 0 0"},  {60, 3, "report 2 0 0 0"},  {61, 0, "report 12 0 0 1"},
      {61, 1, nullptr},           {65, 1, "report 12 0 0 1"}, {70, 2, "report 13 0 0 1"},
      {75, 2, nullptr},           {71, 3, nullptr},           {0xFFFFFFFB, 1, "report 14 0 0 1"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame * 10 + c.rate);
    psp_store_u32(WORK + 0xF7A554, c.frame);
    psp_store_u8(RATE_BYTE, c.rate);
    frame();
    std::vector<std::string> reports;
    for (const std::string& l : log) {
      if (l.rfind("report", 0) == 0) reports.push_back(l);
    }
    // Compares the whole list, so a second report in the same frame fails too.
    EXPECT_EQ(reports, c.want ? std::vector<std::string>{c.want} : std::vector<std::string>{});
  }
  psp_store_u16(PC + 666, AREA + 1);
  psp_store_u32(WORK + 0xF7A554, 60);
  frame();
  EXPECT_FALSE(has("report 2 0 0 0"));
  EXPECT_FALSE(has("proximity"));
}

TEST_F(UpkeepTest, TheLocalPlayersEffectRoutines) {
  struct Case {
    u32 group_b, group, number, step470, kind, mark, camera479;
    bool remote;
    const char* want;
  };
  // At (0, 54) the byte at +470 matters: 8 gives effect_b, while 9 with kind 1 and the camera byte
  // set gives effect_a. The rows without a name change the camera byte, the kind, the group or the
  // owner.
  const Case CASES[] = {
      {1, 0, 72, 0, 2, 0, 0, false, "effect_b"},  {1, 0, 54, 8, 2, 0, 0, false, "effect_b"},
      {1, 0, 54, 9, 1, 0, 1, false, "effect_a"},  {0, 0, 5, 0, 1, 0, 1, false, "effect_a"},
      {0, 0, 5, 0, 1, 0, 0, false, nullptr},      {0, 6, 5, 0, 5, 0, 1, false, nullptr},
      {0, 0, 5, 0, 3, 0, 1, false, nullptr},      {1, 0, 72, 0, 2, 0, 0, true, nullptr},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number * 100 + c.kind * 10 + c.group);
    group_b = c.group_b;
    set_pair(c.group, c.number);
    psp_store_u8(PC + 470, c.step470);
    psp_store_u8(PC + 488, c.kind);
    psp_store_u8(CAMERA + 479, c.camera479);
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    // Storing the whole word also drops HELD left over from the row before.
    psp_store_u32(PC + 1556, 0x2 | 0x8000);
    psp_store_u32(PC + 1040, 0x8);
    psp_store_u8(PC + 1523, 1);  // the flag stays off
    frame();
    // A null want stops at the && and expects neither effect, so no string is built from null.
    EXPECT_EQ(has("effect_a"), c.want && std::string(c.want) == "effect_a");
    EXPECT_EQ(has("effect_b"), c.want && std::string(c.want) == "effect_b");
  }
  // The GameState byte stands in for the camera bytes.
  set_pair(0, 5);
  group_b = 0;
  psp_store_u8(PC + 488, 1);
  psp_store_u8(CAMERA + 479, 0);
  // The last row left the character remote, which would suppress the effect by itself.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  frame();
  EXPECT_FALSE(has("effect_a"));
  psp_store_u8(GAME_STATE + 0x6ADE0, 1);
  frame();
  EXPECT_TRUE(has("effect_a"));
}

TEST_F(UpkeepTest, KindEightClearsItsBytesWhenTheQueryAnswersZero) {
  psp_store_u8(PC + 488, 8);
  kind8 = 0x10000;  // only the halfword counts
  frame();
  EXPECT_TRUE(has("clear_4354"));
  kind8 = 1;
  frame();
  // Shows that the clear is missing because of the answer and not because the query was skipped.
  EXPECT_TRUE(has("kind8_query"));
  EXPECT_FALSE(has("clear_4354"));
}

}  // namespace
