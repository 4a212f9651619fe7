// The runners of groups 1 and 6: dispatch through the tables in the overlay's data, action 99
// before the kind, the kind and number bounds, and the stance fallback.
#include <gtest/gtest.h>

#include "game/game_task/player_actions/action_group_test_fixture.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;

// Index i must stay the case that calls the switch with letter 'a' + i, because the expected log
// line is built from the index.
constexpr u32 KIND_CASES[] = {0x09a8ae08, 0x09a8ae18, 0x09a8ae28, 0x09a8ae38, 0x09a8ae48,
                              0x09a8ae58, 0x09a8ae68, 0x09a8ae78, 0x09a8ae88, 0x09a8ae98};
// The last of these 14 entries is the runner's default, which starts no motion; the two arrays
// below therefore stop at 13.
constexpr u32 POSE_CASES[] = {0x09a8bbf0, 0x09a8bc00, 0x09a8bc10, 0x09a8bc20, 0x09a8bc30, 0x09a8bc40, 0x09a8bc50,
                              0x09a8bc64, 0x09a8bc74, 0x09a8bc84, 0x09a8bc98, 0x09a8bca8, 0x09a8bcbc, 0x09a8bccc};
// The first motion each pose case's handler starts (pose_play_from_table: 700 + the variant).
constexpr u32 POSE_MOTIONS[] = {620, 623, 624, 628, 622, 627, 700, 625, 630, 701, 632, 703, 633};
// The second number of each logged motion line, in the same order as POSE_MOTIONS.
constexpr u32 POSE_BLENDS[] = {6, 6, 6, 6, 4, 6, 4, 4, 16, 4, 4, 4, 6};

// Stubs the ten kind switches but lets the pose handlers run, so group 1 is checked by the switch
// reached and group 6 by the first motion started.
class GroupRunnerTest : public ActionGroupTest {
 protected:
  void SetUp() override {
    ActionGroupTest::SetUp();
    const u32 switches[] = {gt::kind_action_switch_a::address, gt::kind_action_switch_b::address,
                            gt::kind_action_switch_c::address, gt::kind_action_switch_d::address,
                            gt::kind_action_switch_e::address, gt::kind_action_switch_f::address,
                            gt::kind_action_switch_g::address, gt::kind_action_switch_h::address,
                            gt::kind_action_switch_i::address, gt::kind_action_switch_j::address};
    for (u32 i = 0; i < 10; ++i) logged(switches[i], "switch_" + std::string(1, static_cast<char>('a' + i)));
    logged(gt::object_reset_1556::address, "reset");
    // The runner calls pose_play_from_table with variants 0, 1 and 3. Each takes its motion code
    // from a 4-byte record here, so variant 3 plays 703.
    for (u32 v = 0; v < 4; ++v) psp_store_u16(0x09BB76A0 + 4 * v, 700 + v);
  }
};

TEST_F(GroupRunnerTest, KindRunnerJumpsThroughTheKindTable) {
  // The table's order is the game's: here kind k takes case (k * 3) % 10, kind 10 case 9.
  for (u32 kind = 0; kind < 11; ++kind) {
    // 3 and 10 share no factor, so kinds 0 to 9 reach each case once; kind 4 gives 12 % 10 = 2,
    // which is switch_c.
    psp_store_u32(GROUP_RUNNERS_KIND_TABLE + 4 * kind, KIND_CASES[kind == 10 ? 9 : (kind * 3) % 10]);
  }
  for (u32 kind = 0; kind < 11; ++kind) {
    SCOPED_TRACE(kind);
    log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, kind);
    // Anything but 99 will do, as 99 would bypass the table.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, 98);
    run_pc(gt::kind_action_dispatch::address);
    const u32 index = kind == 10 ? 9 : (kind * 3) % 10;
    EXPECT_EQ(log, (std::vector<std::string>{"switch_" + std::string(1, static_cast<char>('a' + index)) + " " + num(PC)}));
  }
  // From 11 upwards the runner returns without reading the table or calling a switch.
  for (u32 kind : {11u, 12u, 0xFFu}) {
    log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, kind);
    run_pc(gt::kind_action_dispatch::address);
    EXPECT_TRUE(log.empty()) << kind;
  }
}

// Kinds 11 and 0xFF are out of range, yet the action still runs, because the runner compares the
// number before it loads the kind.
TEST_F(GroupRunnerTest, ActionNinetyNineComesBeforeTheKind) {
  for (u32 kind : {0u, 4u, 11u, 0xFFu}) {
    SCOPED_TRACE(kind);
    log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, kind);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, 99);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 0);
    run_pc(gt::kind_action_dispatch::address);
    // The order matters here: the motion starts, the task object of kind 5 is made, then the
    // animation is stepped.
    EXPECT_EQ(log, (std::vector<std::string>{"motion 50 4 0", "task_object " + num(TASK_OBJECTS) + " " + num(PC) + " 5 0",
                                             "anim_step 0 1 0"}));
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(GroupRunnerTest, ActionNinetyNineEndsWhenItsMotionEnds) {
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 1);
  set_playing(true);
  run_pc(gt::character_action_99_step::address);
  EXPECT_TRUE(log.empty());
  // Every bit but the lowest is set, and the motion still counts as ended.
  psp_store_u16(PC + PLAYER_CHARACTER_LAYER0_FLAGS, 0xFFFE);
  // Any step other than 0 takes the later branch, which leaves the step as it is, hence the 7 read
  // back below.
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 7);
  run_pc(gt::character_action_99_step::address);
  EXPECT_EQ(log, (std::vector<std::string>{"update 0 6 0"}));
  EXPECT_EQ(step(), 7u);
}

TEST_F(GroupRunnerTest, PoseRunnerResetsThenJumpsThroughThePoseTable) {
  // 5 and 14 share no factor, so numbers 0 to 13 cover all 14 cases, with number 11 landing on the
  // default (55 % 14 = 13). Numbers 14 to 16 repeat cases 0, 5 and 10.
  for (u32 n = 0; n < 17; ++n) psp_store_u32(GROUP_RUNNERS_POSE_TABLE + 4 * n, POSE_CASES[(n * 5) % 14]);
  for (u32 n = 0; n < 17; ++n) {
    SCOPED_TRACE(n);
    log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, n);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 0);
    run_pc(gt::pose_action_dispatch::address);
    // Stops the test here if the second line is missing, since log[1] is read next.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "reset " + num(PC));
    const u32 index = (n * 5) % 14;
    if (index == 13) {
      EXPECT_EQ(log[1], "update 0 4 0");
    } else {
      EXPECT_EQ(log[1], "motion " + std::to_string(POSE_MOTIONS[index]) + " " + std::to_string(POSE_BLENDS[index]) + " 0");
    }
  }
  // 17 is the first number refused; the reset has already happened by then, so it is logged before
  // the stance update.
  for (u32 n : {17u, 18u, 0xFFu}) {
    SCOPED_TRACE(n);
    log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, n);
    run_pc(gt::pose_action_dispatch::address);
    EXPECT_EQ(log, (std::vector<std::string>{"reset " + num(PC), "update 0 4 0"}));
  }
}

}  // namespace
