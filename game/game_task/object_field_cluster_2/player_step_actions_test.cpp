// The step along the facing (both senses, the low halves only), the direction request (its
// pairs, the held-R variant and its gauge cost, the current pair, cross) and the gauge cost by
// skills and save list.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

class PlayerStepActionsTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    logged(gt::cx_object_handler_call::address, "gated", {R_A0, R_A1, R_A2, R_A3});
    logged(game::eboot::actor_byte_pair_equals::address, "pair", {R_A0, R_A1, R_A2},
           [this] { return kit::reg(R_A2) == current ? pair_answer : 0; });
    logged(gt::cx_counter_step_fps::address, "gauge", {R_A0, R_A1});
    logged(game::eboot::player_skill_list_contains::address, "skill", {R_A0, R_A1},
           [this] { return skills.count(kit::reg(R_A1)) ? skill_answer : 0; });
    logged(game::eboot::player_save_list_contains::address, "saved", {R_A0, R_A1}, [this] { return saved; });
  }
  void step(u32 facing, u32 a1) {
    psp_store_float(PC + 512, 100.0f);
    psp_store_float(PC + 516, 7.0f);
    psp_store_float(PC + 520, -50.0f);
    psp_store_u32(PC + 500, facing);
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    run(gt::player_step_along_facing::address);
  }
  void direction(u32 held, u32 pressed, u32 a1) {
    log.clear();
    psp_store_u32(PC + 1152, held);
    psp_store_u32(PC + 1156, pressed);
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    run(gt::player_direction_action_request::address);
  }
  std::vector<std::string> requests() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("pair", 0) != 0 && l.rfind("skill", 0) != 0 && l.rfind("saved", 0) != 0) out.push_back(l);
    }
    return out;
  }

  u32 current = 0xFFFF;  // the action number the pair test answers for
  u32 pair_answer = 1;
  u32 skill_answer = 1;
  u32 saved = 0;
};

TEST_F(PlayerStepActionsTest, StepAlongTheFacing) {
  struct Case {
    u32 facing, a1;
    f32 dx, dz;
  };
  const Case CASES[] = {
      {0x0000, 1, 0.0f, 3.0f},      {0x0000, 0, 0.0f, -3.0f},    {0x4000, 1, 3.0f, 0.0f},
      {0x4000, 0x10000, -3.0f, 0.0f},  // only the low half of a1 counts
      {0x8000, 0xFFFF, 0.0f, -3.0f}, {0xFFFF4000, 7, 3.0f, 0.0f},  // only the low half of the facing
      {0xC000, 1, -3.0f, 0.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.facing << " " << c.a1);
    step(c.facing, c.a1);
    EXPECT_NEAR(psp_load_float(PC + 512), 100.0f + c.dx, 1e-5);
    EXPECT_NEAR(psp_load_float(PC + 520), -50.0f + c.dz, 1e-5);
    EXPECT_EQ(psp_load_float(PC + 516), 7.0f);
  }
  step(0, 1);
  EXPECT_EQ(psp_load_float(PC + 512), 100.0f);  // exactly: the sine of 0 is 0
  EXPECT_EQ(psp_load_float(PC + 520), -47.0f);
}

TEST_F(PlayerStepActionsTest, DirectionActions) {
  struct Case {
    u32 held, act_flags, a1;
    std::vector<std::string> calls;
  };
  const std::string p = num(PC);
  const std::string cost = "gauge " + p + " -15";
  const std::vector<Case> CASES = {
      {0x100000, 0, 0, {"gated " + p + " 0 40 12"}},
      {0x400000, 0, 0, {"gated " + p + " 0 41 12"}},
      {0x500000, 0, 0, {"gated " + p + " 0 40 12"}},  // both: the first pair
      {0x100200, 0, 0, {"gated " + p + " 0 119 12", cost}},
      {0x400200, 0, 0, {"gated " + p + " 0 120 12", cost}},
      {0x400200, 0, 1, {"gated " + p + " 0 120 12"}},        // the caller pays
      {0x400200, 0, 0x10000, {"gated " + p + " 0 120 12", cost}},  // only a1's low half
      {0x100200, 0x8, 0, {"gated " + p + " 0 40 12"}},       // the flagged stance: no variant
      {0x100200, 0x17, 0, {"gated " + p + " 0 119 12", cost}},
      {0x200000, 0, 0, {}},  // the other pair of stick bits chooses nothing
      {0x800200, 0, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.held << " " << c.act_flags << " " << c.a1);
    psp_store_u32(PC + 1040, c.act_flags);
    direction(c.held, 0, c.a1);
    EXPECT_EQ(requests(), c.calls);
    if (!c.calls.empty()) {
      EXPECT_EQ(log[0].substr(0, 7 + p.size()), "pair " + p + " 0");
    }
  }
}

TEST_F(PlayerStepActionsTest, CurrentPairRequestsNothing) {
  struct Case {
    u32 held, current;
  };
  const Case CASES[] = {{0x100000, 40}, {0x400000, 41}, {0x100200, 119}, {0x400200, 120}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.current);
    current = c.current;
    direction(c.held, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"pair " + num(PC) + " 0 " + num(c.current)}));
  }
  current = 40;  // another pair is current: the variant is asked for
  direction(0x100200, 0, 1);
  EXPECT_EQ(requests(), (std::vector<std::string>{"gated " + num(PC) + " 0 119 12"}));
}

TEST_F(PlayerStepActionsTest, CrossWithoutADirection) {
  direction(0x200, 0x4000, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"action 0 48 0"}));
  EXPECT_EQ(psp_load_u32(PC + 1040), 0u);  // a plain request sets nothing
  direction(0x4000, 0xBFFF, 0);  // held, not pressed
  EXPECT_TRUE(log.empty());
  direction(0x100000, 0x4000, 0);  // a direction wins over cross
  EXPECT_EQ(requests(), (std::vector<std::string>{"gated " + num(PC) + " 0 40 12"}));
}

TEST_F(PlayerStepActionsTest, GaugeCostBySkillsAndSaveList) {
  struct Case {
    std::set<u32> skills;
    u32 saved, skill_answer;
    u32 change;
  };
  const Case CASES[] = {
      {{168}, 0, 1, kit::neg(8)},     {{168}, 1, 1, kit::neg(4)},      {{169}, 0, 1, kit::neg(18)},
      {{169}, 1, 1, kit::neg(9)},     {{}, 0, 1, kit::neg(15)},         {{}, 1, 1, kit::neg(8)},
      {{168, 169}, 0, 1, kit::neg(8)},  // 168 is tested first
      {{168}, 0x101, 1, kit::neg(4)},   // only the low byte of the answers counts
      {{168}, 2, 1, kit::neg(8)},       // and it must be 1
      {{169}, 0, 0x201, kit::neg(18)},  {{169}, 0, 0x200, kit::neg(15)},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.skills.size() << " " << c.saved << " " << c.skill_answer);
    skills = c.skills;
    saved = c.saved;
    skill_answer = c.skill_answer;
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_gauge_drain_by_skills::address);
    EXPECT_EQ(log.back(), "gauge " + num(PC) + " " + num(c.change));
    EXPECT_TRUE(has("saved " + num(PC) + " 39"));
    EXPECT_EQ(log[0], "skill " + num(PC) + " 168");
  }
}

}  // namespace
