// The player's action level: the base from the argument and the action set, and each kind
// handler reached through the table.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/game_task/object_fields/pc_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs player_action_level_update on a player record and checks the level byte it leaves. level()
// points the table word of the player's kind at a handler address, so a test pairs kinds and
// handlers as it likes. The routines the handlers call are fakes that answer from the fixture's
// members, which a test sets before the run. Player fields that level() doesn't write, such as the
// motion and the flags, carry over to the next call.
constexpr u32 KIND = 488, PAIR_SET = 664, PAIR_NUMBER = 665, MOTION = 804, ACTION_FLAGS = 1040;
constexpr u32 KIND7_TIMER = 1552, LEVEL = 1554, LEVEL_PREV = 2032, AILMENT_FLAGS = 4380;
constexpr u32 SLOT_LEVEL_QUERY = 0x08C32000;

class ActionLevelTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // Answers from the stored pair bytes, so a test picks the action through level()'s set and
      // number.
      kit::reg(R_V0) = psp_load_u8(PC + PAIR_SET) == kit::reg(R_A1) && psp_load_u8(PC + PAIR_NUMBER) == kit::reg(R_A2);
    });
    fake_fn(eb::player_skill_condition::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // The skill handler asks up to twice per update: the first call gets grades[0], the second
      // grades[1].
      kit::reg(R_V0) = grades[grade_calls++ % 2];
    });
    fake_fn(eb::actor_halfword1260_check::address, [this] { kit::reg(R_V0) = equip_check; });
    fake_fn(eb::actor_action_frame_check::address, [this] { kit::reg(R_V0) = frame_check; });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC + 128);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      // Keeps the frame mark passed in f12; an empty set afterwards means the query was not made.
      marks.insert(guest_regs.f[12]);
      kit::reg(R_V0) = reached;
    });
    // The handler at 0x09a70614 finds its target through the table in the player's first word, so
    // the fake's address goes into that slot.
    psp_store_u32(TABLE + 112, SLOT_LEVEL_QUERY);
    fake_fn(SLOT_LEVEL_QUERY, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = level_query;
    });
  }
  // The level after an update of a player of `kind` whose table word is `handler`.
  u32 level(u32 kind, u32 handler, u32 argument = 0, u32 set = 0, u32 number = 0) {
    psp_store_u8(PC + KIND, kind);
    // The table has 11 words, for kinds 0 to 10. Larger kinds leave the update before the lookup,
    // and a store for them would land past the table.
    if (kind < 11) psp_store_u32(LEVEL_HANDLERS + 4 * kind, handler);
    // This byte also picks the base level: 1 gives 2, other values give 1, and argument 2 gives 0
    // whatever it holds.
    psp_store_u8(PC + PAIR_SET, set);
    psp_store_u8(PC + PAIR_NUMBER, number);
    // The update never produces 9, so finding it in LEVEL_PREV shows that the old level was saved
    // before the base replaced it.
    psp_store_u8(PC + LEVEL, 9);
    // A first grade of 2 or more ends the handler after one call; without the reset the next
    // update would start at grades[1].
    grade_calls = 0;
    reg(R_A0) = PC;
    reg(R_A1) = argument;
    run(gt::player_action_level_update::address);
    EXPECT_EQ(psp_load_u8(PC + LEVEL_PREV), 9u);
    return psp_load_u8(PC + LEVEL);
  }

  u32 grades[2] = {0, 0};
  u32 grade_calls = 0, equip_check = 0, frame_check = 0, reached = 0, level_query = 0;
  std::set<f32> marks;
};

TEST_F(ActionLevelTest, TheBaseLevelAndKindsWithoutAHandler) {
  EXPECT_EQ(level(11, 0, 0, 1, 0), 2u);
  EXPECT_EQ(level(11, 0, 0, 0, 0), 1u);
  EXPECT_EQ(level(200, 0, 0, 2, 0), 1u);
  EXPECT_EQ(level(11, 0, 2, 1, 0), 0u);
  EXPECT_EQ(level(11, 0, 0x102, 1, 0), 2u) << "the whole argument is compared";
  // A handler that changes nothing keeps the base.
  EXPECT_EQ(level(3, 0x09a706f4, 0, 1, 0), 2u);
  // This word leads straight to the shared exit, so the base 0 stays.
  EXPECT_EQ(level(3, 0x09a7091c, 2, 1, 0), 0u);
}

TEST_F(ActionLevelTest, TheSkillChargeGrade) {
  struct Case {
    // Grades count by their low byte: 0x102 acts as 2 and gives 4, while a second grade of 0x100
    // acts as 0 and leaves the base 2.
    u32 first, second, set, level;
  } cases[] = {{2, 0, 0, 4}, {3, 0, 0, 4}, {0x102, 0, 0, 4}, {1, 1, 0, 3}, {0, 1, 0, 3}, {1, 0x100, 1, 2}, {0, 0, 0, 1}};
  for (const Case& c : cases) {
    grades[0] = c.first;
    grades[1] = c.second;
    EXPECT_EQ(level(0, 0x09a70508, 0, c.set, 0), c.level) << c.first << " " << c.second;
  }
}

TEST_F(ActionLevelTest, TheLowLevelActionsAndTheKind1State) {
  struct Case {
    // For kind 1 the equipment check comes after the low-level pairs and can override them: number
    // 2 sets level 1, then an answer of 1 raises it to 3, or to 4 with argument 2.
    u32 kind, number, equip, argument, level;
  } cases[] = {
      {2, 1, 1, 0, 1}, {2, 2, 1, 0, 1}, {2, 3, 0, 0, 1}, {2, 6, 0, 0, 1}, {2, 7, 0, 0, 1}, {2, 4, 1, 0, 2},
      {1, 2, 1, 0, 3}, {1, 2, 1, 2, 4}, {1, 4, 1, 2, 4}, {1, 2, 0, 0, 1}, {1, 2, 0x101, 0, 3}, {1, 4, 2, 0, 2},
  };
  for (const Case& c : cases) {
    equip_check = c.equip;
    EXPECT_EQ(level(c.kind, 0x09a7054c, c.argument, 1, c.number), c.level) << c.kind << " " << c.number << " " << c.equip;
  }
}

TEST_F(ActionLevelTest, TheLevelQueryAndTheRaisingPairs) {
  // The low byte is compared unsigned, so 0xFF is 255 and raises the level, while 0x101 is 1 and
  // doesn't.
  for (auto [answer, expected] : {std::pair{2u, 3u}, {0x102u, 3u}, {0xFFu, 3u}, {1u, 2u}, {0x101u, 2u}}) {
    level_query = answer;
    EXPECT_EQ(level(4, 0x09a70614, 0, 1, 0), expected) << answer;
  }
  for (u32 n = 0; n < 20; ++n) {
    const bool raises = n == 3 || n == 14 || n == 4 || n == 15 || n == 5 || n == 16 || n == 6;
    EXPECT_EQ(level(5, 0x09a70640, 0, 1, n), raises ? 3u : 2u) << n;
  }
  // Number 3 raises the level in set 1 alone; in set 2 the base 1 stays.
  EXPECT_EQ(level(5, 0x09a70640, 0, 2, 3), 1u);
}

TEST_F(ActionLevelTest, TheMotionAndFlagHandlers) {
  for (auto [motion, expected] : {std::pair{1009u, 0u}, {1003u, 0u}, {1002u, 2u}, {1010u, 2u}}) {
    psp_store_u16(PC + MOTION, motion);
    EXPECT_EQ(level(6, 0x09a706f4, 0, 1, 0), expected) << motion;
  }
  psp_store_u32(PC + ACTION_FLAGS, 0x10);
  // Argument 2 makes the base 0, yet this handler raises to a fixed 3, unlike the one at
  // 0x09a70864, which gives 4 for that argument.
  EXPECT_EQ(level(7, 0x09a70724, 2, 0, 0), 3u);
  psp_store_u32(PC + ACTION_FLAGS, 0xFFFFFFEF);
  EXPECT_EQ(level(7, 0x09a70724, 2, 0, 0), 0u);
  frame_check = 0x100;
  EXPECT_EQ(level(8, 0x09a70844, 0, 0, 0), 1u);
  frame_check = 1;
  EXPECT_EQ(level(8, 0x09a70844, 0, 0, 0), 3u);
  psp_store_u32(PC + AILMENT_FLAGS, 0x10);
  frame_check = 0;
  EXPECT_EQ(level(8, 0x09a70844, 2, 0, 0), 0u) << "the frame check is the whole handler";
  EXPECT_EQ(level(9, 0x09a70864, 0, 0, 0), 3u);
  EXPECT_EQ(level(9, 0x09a70864, 2, 0, 0), 4u);
  psp_store_u32(PC + AILMENT_FLAGS, 0xFFFFFFEF);
  EXPECT_EQ(level(9, 0x09a70864, 0, 1, 0), 2u);
}

TEST_F(ActionLevelTest, TheKind7TimerAndNinePairs) {
  psp_store_u16(PC + KIND7_TIMER, 1);
  EXPECT_EQ(level(7, 0x09a70748, 0, 0, 0), 3u);
  // The timer and the pair (1, 7) would both raise the level, but the handler leaves on a base of
  // 0 before looking at either.
  EXPECT_EQ(level(7, 0x09a70748, 2, 1, 7), 0u) << "a base of 0 stays";
  psp_store_u16(PC + KIND7_TIMER, 0);
  for (u32 n = 0; n < 32; ++n) {
    const bool raises = n == 7 || n == 28 || n == 30 || n == 8 || n == 9 || n == 27 || n == 10 || n == 15 || n == 23;
    EXPECT_EQ(level(7, 0x09a70748, 0, 1, n), raises ? 3u : 2u) << n;
  }
}

TEST_F(ActionLevelTest, TheMotionFrameMarks) {
  struct Case {
    // Motion 1003 drops from 1 to 0 once its mark is reached; 1010 and 1002 go from 0 to 1. An
    // answer of 2 counts as not reached, since the low byte must equal 1.
    u32 motion, reached, level;
    f32 mark;
  } cases[] = {
      {1003, 0, 1, 24.0f}, {1003, 1, 0, 24.0f}, {1003, 0x101, 0, 24.0f}, {1003, 2, 1, 24.0f},
      {1010, 0, 0, 36.0f}, {1010, 1, 1, 36.0f}, {1002, 1, 1, 36.0f},     {1002, 0, 0, 36.0f},
  };
  for (const Case& c : cases) {
    psp_store_u16(PC + MOTION, c.motion);
    reached = c.reached;
    marks.clear();
    EXPECT_EQ(level(10, 0x09a7089c, 0, 1, 0), c.level) << c.motion << " " << c.reached;
    EXPECT_EQ(marks, std::set<f32>{c.mark});
  }
  // Motion 1009 has no mark in this handler, so the base 2 stays and no frame query is made.
  psp_store_u16(PC + MOTION, 1009);
  marks.clear();
  EXPECT_EQ(level(10, 0x09a7089c, 0, 1, 0), 2u);
  EXPECT_TRUE(marks.empty());
}

}  // namespace
