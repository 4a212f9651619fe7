// The item effects' rules: the modified recovery (its order, rounding and the amounts passed
// unchanged), the duration scale, the two gauge bonuses and their gates, and the hit-point
// maximum change with its clamps.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

// Runs the item-effect rules one at a time on the fixture's character, with the lists, the
// countdown, the random draw and the gauge step replaced by logging fakes. Each table row sets the
// fakes' answers and the character's fields, call_rule runs one address, and the row is checked
// against the returned value, the log or the stored fields. The fakes read the test's members at
// call time, so a row must set them before its call.
constexpr u32 WORK = 0x08D00000;
constexpr u32 MENU = 0x08D20000;

class ItemEffectRulesTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x089CBBEC, MENU);
    // Slot 104 is the virtual call that receives the modified recovery; heal_passed looks for its
    // log line.
    psp_store_u32(TABLE + 104, VT_FN + 104 * 0x10);
    // A listed skill answers with skill_answer instead of a fixed 1, so rows can send 0x101 or 2
    // and test how the answer is read.
    logged(game::eboot::player_skill_list_contains::address, "skill", {R_A1},
           [this] { return skills.count(kit::reg(R_A1)) ? skill_answer : 0; });
    logged(game::eboot::player_save_list_contains::address, "saved", {R_A1},
           [this] { return saved.count(kit::reg(R_A1)) ? 1 : 0; });
    logged(gt::player_condition_timer_12_test::address, "countdown", {R_A0}, [this] { return countdown; });
    logged(gt::cx_counter_max_step::address, "max_step", {R_A0, R_A1});
    logged(game::eboot::random16::address, "random", {R_A0, R_A1}, [this] { return draw; });
  }
  u32 call_rule(u32 address, u32 a1 = 0, u32 a2 = 0) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    run(address);
    return reg(R_V0);
  }
  // Skips the list lookups logged before the recovery and returns the amount that follows "op104
  // ". If the call was not made, the result is "none", which matches no row.
  std::string heal_passed() const {
    for (const std::string& l : log) {
      if (l.rfind("op104 ", 0) == 0) return l.substr(6);
    }
    return "none";
  }

  std::set<u32> saved;
  u32 skill_answer = 1;
  u32 countdown = 0;
  u32 draw = 3;
};

TEST_F(ItemEffectRulesTest, HealModified) {
  struct Case {
    u32 amount;
    std::set<u32> skills, saved;
    std::string passed;
  };
  // Skill 151 adds a quarter, 152 takes one off, and 151 wins when both are present: 150 + 37 =
  // 187. The gain from save-list entry 5 fits a tenth rounded down: 2 for 20, 0 for 9.
  const std::vector<Case> CASES = {
      {20, {151}, {5}, "27"},        // 20 + 2 = 22, then 22 + 5
      {150, {152}, {}, "113"},       // 150 - 37
      {10, {152}, {}, "8"},          {3, {151}, {}, "3"},  // the quarter rounds toward zero
      {150, {151, 152}, {}, "187"},  // 151 first
      {20, {}, {5}, "22"},           {9, {}, {5}, "9"},     {40, {}, {}, "40"},
      {0, {151}, {5}, "0"},          {0xFFFFFFF6, {151}, {5}, "-10"},  // passed unchanged
      {0x10014, {}, {}, "20"},       // the low half as a signed amount
      {0x7FF0, {151}, {}, "-24596"},  // 32752 + 8188 wraps in 16 bits
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.amount);
    skills = c.skills;
    saved = c.saved;
    call_rule(gt::player_heal_modified::address, c.amount);
    EXPECT_EQ(heal_passed(), c.passed);
  }
  skills = {151};
  saved = {5};
  call_rule(gt::player_heal_modified::address, 0xFFFF0000);  // a low half of 0: the whole a1 passes
  // The whole log is compared here, so neither list may be looked up, although skill 151 and entry
  // 5 are both present.
  EXPECT_EQ(log, (std::vector<std::string>{"op104 " + num(0xFFFF0000)}));
}

TEST_F(ItemEffectRulesTest, DurationScale) {
  struct Case {
    u32 duration;
    std::set<u32> skills;
    u32 expected;
  };
  // Skill 166 gives three halves, 167 gives two thirds, and 166 wins over 167. A scaled result is
  // sign-extended from 16 bits, so 45000 comes back as -20536.
  const std::vector<Case> CASES = {
      {5400, {166}, 8100}, {5400, {167}, 3600}, {5400, {166, 167}, 8100}, {5400, {}, 5400},
      {18000, {166}, 27000}, {18000, {167}, 12000}, {301, {167}, 200},  // 602 / 3 toward zero
      {30000, {166}, kit::sext16(45000)},  // kept to 16 bits
      {0x12345, {}, 0x12345},  // unchanged without a skill
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.duration);
    skills = c.skills;
    EXPECT_EQ(call_rule(gt::effect_duration_scale::address, c.duration), c.expected);
  }
}

TEST_F(ItemEffectRulesTest, GaugeBonusRoll) {
  struct Case {
    u32 countdown, skill_answer, draw;
    bool remote, draws, rises;
  };
  // A running countdown, a remote copy or a skill answer whose low byte is not 1 stops the roll
  // before the draw. After the draw, 3 still raises the maximum and 4 does not.
  const Case CASES[] = {
      {0, 1, 3, false, true, true},     {0, 1, 0x10003, false, true, true},  // the draw's low half
      {0, 1, 4, false, true, false},    {0, 1, 0, false, true, true},
      {1, 1, 3, false, false, false},   {0, 1, 3, true, false, false},
      {0, 0x101, 3, false, true, true}, {0, 2, 3, false, false, false},  // the skill's answer must be 1
  };
  skills = {75};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.countdown << " " << c.skill_answer << " " << c.draw << " " << c.remote);
    countdown = c.countdown;
    skill_answer = c.skill_answer;
    draw = c.draw;
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    call_rule(gt::player_gauge_bonus_roll::address);
    EXPECT_EQ(has("random " + num(WORK) + " 1"), c.draws);
    EXPECT_EQ(has("max_step " + num(PC) + " 75"), c.rises);
  }
  skills = {};
  call_rule(gt::player_gauge_bonus_roll::address);
  EXPECT_FALSE(has("random " + num(WORK) + " 1"));
}

TEST_F(ItemEffectRulesTest, GaugeSaveListBonus) {
  struct Case {
    u32 countdown;
    bool saved, remote, rises;
  };
  const Case CASES[] = {{0, true, false, true}, {0, false, false, false}, {2, true, false, false},
                        {0, true, true, true}};  // the step itself keeps to the local player
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.countdown << " " << c.saved << " " << c.remote);
    countdown = c.countdown;
    saved = c.saved ? std::set<u32>{33} : std::set<u32>{};
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    call_rule(gt::player_gauge_save_list_bonus::address);
    EXPECT_EQ(has("max_step " + num(PC) + " 75"), c.rises);
    // Entry 33 is looked up only with the countdown at 0, and for a remote copy too.
    EXPECT_EQ(has("saved 33"), c.countdown == 0);
  }
}

TEST_F(ItemEffectRulesTest, HealthMaxChange) {
  struct Case {
    u32 max, base, health, high, change, flag;
    u32 max_after, base_after, health_after, high_after, shown;
  };
  // The maximum and the base are each held to 1..150: 100 - 200 gives 1 and 100 + 200 gives 150.
  // Health and the value at +1052 are cut to a lower maximum, but a rise leaves them as they were.
  // The menu value is written only when health itself is cut: with health already at 90, cutting
  // 95 to 90 leaves it alone.
  const Case CASES[] = {
      {100, 100, 80, 90, kit::neg(200), 0, 1, 1, 1, 1, 1},
      {100, 100, 80, 90, 200, 0, 150, 150, 80, 90, 0x7777},
      {100, 120, 100, 100, kit::neg(10), 1, 90, 120, 90, 90, 90},  // a flag: the base stays
      {100, 120, 100, 100, kit::neg(10), 0x100, 90, 110, 90, 90, 90},  // only its low byte
      {100, 100, 90, 95, kit::neg(10), 0, 90, 90, 90, 90, 0x7777},   // at the maximum: kept
      {150, 150, 150, 150, 1, 0, 150, 150, 150, 150, 0x7777},
      {1, 1, 1, 1, kit::neg(1), 0, 1, 1, 1, 1, 0x7777},
      {100, 100, 0xFFFF, 0xFFF0, kit::neg(50), 0, 50, 50, 0xFFFF, 0xFFF0, 0x7777},  // signed compares
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.max << " " << static_cast<s32>(c.change) << " " << c.flag);
    psp_store_u16(PC + 1054, c.max);
    psp_store_u16(PC + 4418, c.base);
    psp_store_u16(PC + 740, c.health);
    psp_store_u16(PC + 1052, c.high);
    // A marker that no row expects as health; finding it afterwards means the menu value was not
    // written.
    psp_store_u16(MENU + 1376, 0x7777);
    call_rule(gt::player_hp_max_change::address, c.change, c.flag);
    EXPECT_EQ(psp_load_u16(PC + 1054), c.max_after);
    EXPECT_EQ(psp_load_u16(PC + 4418), c.base_after);
    EXPECT_EQ(psp_load_u16(PC + 740), c.health_after);
    EXPECT_EQ(psp_load_u16(PC + 1052), c.high_after);
    EXPECT_EQ(psp_load_u16(MENU + 1376), c.shown);
  }
  make_remote();
  psp_store_u16(PC + 1054, 100);
  call_rule(gt::player_hp_max_change::address, 20, 0);
  EXPECT_EQ(psp_load_u16(PC + 1054), 100u);
}

}  // namespace
