/*
 * Drives action_item_use_roll and action_item_consume_gauge one frame at a time, with the calls
 * they make replaced by fakes that append text to a log. A test loads character fields, skills,
 * draws and crossed frames, runs a frame and compares the whole log, so the order of the calls is
 * checked as well as their arguments. The expected logs hold the lines of the latest frame alone,
 * so a frame must be checked before the next one runs.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

class ItemRollTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_mode();
    fake_ui_push();
    fake_give();
    fake_crossing();
    fake_draws();
    // Answers the save-list query with save_12 and logs it, so a case can tell whether the roll
    // got as far as asking; the id asked for must be 12.
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 12u);
      log.push_back("save 12");
      kit::reg(R_V0) = save_12;
    });
    pc_logged(gt::item_use_area_apply::address, "effect", {});
    pc_logged(gt::pc_gauge_adjust::address, "gauge", {R_A1, R_A2});
  }
  void roll(u32 variant) { tick(gt::action_item_use_roll::address, variant); }
  // 0xDEAD fills the argument that carries the variant in roll; the expected calls do not depend
  // on it.
  void consume() { tick(gt::action_item_consume_gauge::address, 0xDEAD); }
  // The log without the first frame's anim and motion lines.
  Log after_motion() const {
    Log out;
    for (const std::string& l : log) {
      // rfind with start 0 can match at the first character alone, which makes this a prefix test.
      if (l.rfind("anim", 0) != 0 && l.rfind("motion", 0) != 0) out.push_back(l);
    }
    return out;
  }

  u32 save_12 = 0;
};

TEST_F(ItemRollTest, RollUsesTheItemUpByChanceAndSkills) {
  // Draws are served from the front. Without skills, variant 0 uses the item up when the draw is a
  // multiple of 5, variant 1 when it is a multiple of the item's m: 16 mod 8 = 0 for item 159, 25
  // mod 12 = 1 for item 157. Skills, kind 8 or a nonzero save_12 can still keep it, with a further
  // draw: skill 140 keeps it on 4 but not on 5. Rows kept by a skill or kind 8 lack "save 12", so
  // that query comes after them.
  const struct {
    u32 variant, item, kind;
    std::set<u32> skills;
    u32 save;
    std::deque<u32> draws;
    bool used;
    Log rolls;
  } CASES[] = {
      {0, 7, 0, {}, 0, {10}, true, {"random", "save 12"}},      // 10 mod 5 = 0
      {0, 7, 0, {}, 0, {0x1000B}, false, {"random"}},           // 11 mod 5 = 1
      {0, 7, 0, {142}, 0, {4, 11}, true, {"random", "random", "save 12"}},  // t = 1
      {0, 7, 0, {142, 143}, 0, {1, 2, 11}, true, {"random", "random", "random", "save 12"}},
      {0, 7, 0, {142, 143}, 0, {1, 1, 11}, false, {"random", "random", "random"}},
      {1, 159, 0, {}, 0, {16}, true, {"random", "save 12"}},    // m 8
      {1, 158, 0, {}, 0, {13}, false, {"random"}},              // m 12
      {1, 157, 0, {}, 0, {25}, false, {"random"}},              // m 12
      {1, 160, 0, {}, 0, {9}, false, {"random"}},               // m 8
      {1, 99, 0, {}, 0, {12345}, true, {"random", "save 12"}},  // m 1
      {0, 7, 0, {140}, 0, {0, 4}, false, {"random", "random"}},
      {0, 7, 0, {140}, 0, {0, 5}, true, {"random", "random", "save 12"}},
      {0, 7, 0, {141}, 0, {0, 2}, false, {"random", "random"}},
      {0, 7, 8, {}, 0, {0, 8}, false, {"random", "random"}},
      {0, 7, 8, {}, 0, {0, 9}, true, {"random", "random", "save 12"}},
      {0, 7, 0, {186}, 0, {0, 6}, false, {"random", "random"}},
      {0, 7, 0, {}, 5, {0, 4}, false, {"random", "save 12", "random"}},
      {0, 7, 0, {}, 5, {0, 5}, true, {"random", "save 12", "random"}},
      {0, 7, 8, {140, 141, 186}, 1, {0, 1, 3, 5, 7, 6}, true,
       {"random", "random", "random", "random", "random", "save 12", "random"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " item " + std::to_string(c.item) + " first draw " +
                 std::to_string(c.draws.front()));
    set_step(0);
    psp_store_u16(PC + 1684, c.item);
    psp_store_u8(PC + 488, c.kind);
    skills = c.skills;
    save_12 = c.save;
    draws = c.draws;
    // Starts nonzero so that the check for 0 below proves the frame wrote it.
    psp_store_u32(PC + 1012, 4);
    roll(c.variant);
    Log want = c.variant == 1 ? Log{"effect", "mode"} : Log{"mode"};
    want.insert(want.end(), c.rolls.begin(), c.rolls.end());
    if (c.used) {
      want.push_back("ui 1 14 " + std::to_string(c.item));
      want.push_back("give " + std::to_string(c.item) + " -1 0");
    }
    EXPECT_EQ(after_motion(), want);
    // A draw left over would mean the roll stopped earlier than the case expects.
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  }
}

TEST_F(ItemRollTest, RollMotionsAndWhoRolls) {
  draws = {1};  // 1 mod 5: kept
  roll(0);
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 421 2 0", "mode", "random"}));
  // A remote character plays the motion but asks no mode and draws nothing.
  make_remote();
  set_step(0);
  psp_store_u32(PC + 1012, 4);
  roll(1);
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 425 4 0"}));
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  // Local again: with mode answer 1 the effect is still applied, but nothing is drawn or taken.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  set_step(0);
  mode_answer = 1;
  roll(1);
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 425 4 0", "effect", "mode"}));
  motion_running(false);
  roll(1);
  EXPECT_EQ(log, (Log{"change 4"}));
}

TEST_F(ItemRollTest, ConsumeRaisesTheGaugeAtFrame260) {
  // Bits 0x10 and 8 are set; the first frame must clear 8 and leave 0x10.
  psp_store_u32(PC + 1040, 0x18);
  psp_store_u32(PC + 1012, 4);
  consume();
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 413 4 0"}));
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  // Skill 39 halves the gain: item 867 gives 100 without it and 50 with it. Item 12 raises no
  // gauge, yet one of it is still taken.
  const struct {
    u32 item;
    std::set<u32> skills;
    const char* gauge;
  } CASES[] = {
      {867, {}, "gauge 100 0"}, {229, {}, "gauge 150 0"}, {153, {39}, "gauge 75 0"}, {867, {39}, "gauge 50 0"},
      {12, {}, nullptr},
  };
  crossing = {260.0f};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.item);
    psp_store_u16(PC + 1684, c.item);
    skills = c.skills;
    consume();
    Log want = {"window 260", "mode", "give " + std::to_string(c.item) + " -1 0"};
    if (c.gauge) want.push_back(c.gauge);
    EXPECT_EQ(log, want);
  }
  mode_answer = 1;
  consume();
  EXPECT_EQ(log, (Log{"window 260", "mode"}));
}

TEST_F(ItemRollTest, ConsumeRestartsWithSkill38AndEndsWithTheMotion) {
  set_step(1);
  skills = {38};
  // With skill 38, crossing frame 98 restarts motion 413 and takes no item, since frame 260 is not
  // crossed. Without the skill, frame 98 is not even tested.
  crossing = {98.0f};
  consume();
  EXPECT_EQ(log, (Log{"window 98", "motion 413 0 238", "window 260"}));
  skills = {};
  consume();
  EXPECT_EQ(log, (Log{"window 260"}));
  crossing = {260.0f};
  psp_store_u16(PC + 1684, 229);
  // Frame 260 and the motion's end meet in one frame: the item and the gauge must come before the
  // change.
  motion_running(false);
  consume();
  EXPECT_EQ(log, (Log{"window 260", "mode", "give 229 -1 0", "gauge 150 0", "change 4"}));
}

}  // namespace
