// The player character's state step: its early returns, the impact branch, the local player's
// pending damage and accumulators, and the state it hands to the handlers or the common end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/game_task/object_fields/pc_state_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 HP = 740, SHADOW = 1052, PENDING = 952, STATE = 970, FALL = 640, PRESENCE = 645;

class PcStateStepTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    pair_test = 1;
    mark(0);
  }
  // Every table entry names action 39's handler but the one of state `s`, which names the handler
  // of action (4, 4): the state the step chose shows in the action started.
  void mark(u32 s) {
    for (u32 k = 0; k < 32; ++k) psp_store_u32(PC_STATE_STEP_STATE_TABLE + 4 * k, k == s ? ACT_GROUP4 : ACT_39);
  }
  bool chose_marked() const { return actions() == Log{"action 4 4 12"}; }

  bool mask_rebuilt() const { return calls(gt::player_effect_mask_update::address) > 0; }
};

TEST_F(PcStateStepTest, AbsentCharacterAndGroupThreeReturnAtOnce) {
  psp_store_u8(PC + 828, 5);
  psp_store_u8(PC + 1368, 6);
  psp_store_u8(PC + PRESENCE, 0);
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(PC + 828), 5u);
  EXPECT_EQ(psp_load_u8(PC + 1368), 6u);

  psp_store_u8(PC + PRESENCE, 1);
  psp_store_u8(PC + 664, 3);
  psp_store_u16(PC + STATE, 12);
  step();
  EXPECT_TRUE(log.empty());

  psp_store_u16(PC + STATE, 13);  // group 3 in state 13 still steps
  mark(13);
  step();
  EXPECT_EQ(psp_load_u8(PC + 828), 0u);
  EXPECT_EQ(psp_load_u8(PC + 1368), 0u);
  EXPECT_TRUE(chose_marked());
}

TEST_F(PcStateStepTest, NetworkNoticeOnlyForTheLocalPlayerInThePairs) {
  psp_store_u32(WORK + 0xF7A57C, 1);
  group_b = 1;
  step();
  EXPECT_TRUE(has("announce " + num(PC)));
  log.clear();
  group_b = 0;
  step();
  EXPECT_TRUE(has("group_b"));
  EXPECT_FALSE(has("announce " + num(PC)));
  log.clear();
  psp_store_u32(WORK + 0xF7A57C, 0);
  group_b = 1;
  step();
  EXPECT_FALSE(has("group_b"));
}

struct DamageCase {
  const char* name;
  s16 pending;
  std::set<u32> skills, saves;
  u32 status;
  std::deque<u32> draws;
  s16 applied;         // the amount the hit-point operation lowers +740 by
  const char* effect;  // the sound shown last, "" for none
  u32 effects;         // how many sounds
};

TEST_F(PcStateStepTest, PendingDamageReductions) {
  const DamageCase cases[] = {
      {"skill 88 reduces on a draw with low bits 0", 10, {88}, {}, 0, {4}, 7, "sound 114", 1},
      {"a reduced 1 is stored as 1", 1, {88}, {}, 0, {0}, 1, "sound 114", 1},
      {"three draws in four do nothing", 10, {88}, {}, 0, {1}, 10, "", 0},
      {"skill 89 raises to 130 %", 10, {89}, {}, 0, {8}, 13, "sound 115", 1},
      {"no skill: the draw changes nothing", 10, {}, {}, 0, {0}, 10, "", 0},
      {"status 0x40: an odd draw reduces", 10, {}, {}, 0x40, {1}, 7, "sound 114", 1},
      {"status 0x40: an even draw does not", 10, {}, {}, 0x40, {2}, 10, "", 0},
      {"save entry 10: one in four", 10, {}, {10}, 0, {1, 4}, 7, "sound 114", 1},
      {"save entry 10 misses on a draw with low bits set", 10, {}, {10}, 0, {1, 5}, 10, "", 0},
      {"save entry 11: one in eight", 10, {}, {11}, 0, {1, 8}, 7, "sound 114", 1},
      {"the save entry's reduced 1 is stored as 1", 1, {}, {10}, 0, {1, 4}, 1, "sound 114", 1},
      {"both chances: one effect, two reductions", 100, {88}, {10}, 0, {0, 0}, 49, "sound 114", 1},
      {"a recovery skips every chance", -20, {88}, {10}, 0x40, {}, -20, "", 0},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    skills = c.skills;
    saves = c.saves;
    status = c.status;
    draws = c.draws;
    psp_store_u16(PC + HP, 100);
    psp_store_u16(PC + PENDING, static_cast<u16>(c.pending));
    step();
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(s16_at(PC + PENDING), c.applied);
    EXPECT_TRUE(has("op104 " + num(static_cast<u32>(-c.applied))));
    u32 sounds = 0;
    std::string shown;
    for (const std::string& l : log) {
      if (l.rfind("sound ", 0) == 0) {
        ++sounds;
        shown = l;
      }
    }
    EXPECT_EQ(sounds, c.effects);
    EXPECT_EQ(shown, c.effect);
    EXPECT_EQ(has("spawn06 2 25 10 0"), shown == "sound 114");
  }
}

TEST_F(PcStateStepTest, RaisedDamageShowsTheEntityEffect) {
  skills = {89};
  draws = {0};
  psp_store_u16(PC + PENDING, 10);
  step();
  EXPECT_TRUE(has("spawn10 5 3 1 1"));
  EXPECT_FALSE(has("spawn06 2 25 10 0"));
}

TEST_F(PcStateStepTest, RecoveryCeilingAfterTheDamage) {
  // before 100, damage 30: 70 + (100 - 70) / 2
  draws = {1};
  psp_store_u16(PC + PENDING, 30);
  step();
  EXPECT_EQ(s16_at(PC + HP), 70);
  EXPECT_EQ(s16_at(PC + SHADOW), 85);

  // The operation answers 1: before counts as 1, so a ceiling of 80 stays and one of 60 rises.
  op104_answer = 1;
  for (const auto& [ceiling, expected] : {std::pair{80, 80}, std::pair{60, 70}}) {
    draws = {1};
    psp_store_u16(PC + HP, 100);
    psp_store_u16(PC + PENDING, 30);
    psp_store_u16(PC + SHADOW, ceiling);
    step();
    EXPECT_EQ(s16_at(PC + SHADOW), expected);
  }
}

TEST_F(PcStateStepTest, AccumulatorsAndTimers) {
  auto arm = [this] {
    psp_store_u16(PC + 916, 20);
    psp_store_u16(PC + 908, 3);
    psp_store_u16(PC + 914, 4);
    psp_store_u16(PC + 4352, 5);
    psp_store_u16(PC + 1088, 10);
    psp_store_u16(PC + 1094, 10);
    psp_store_u16(PC + 1112, 10);
    psp_store_u16(PC + 4420, 10);
  };
  arm();
  step();
  EXPECT_EQ(psp_load_u16(PC + 1088), 30u);
  EXPECT_EQ(psp_load_u16(PC + 1090), 150u);
  EXPECT_EQ(psp_load_u16(PC + 1094), 13u);
  EXPECT_EQ(psp_load_u16(PC + 1112), 14u);
  EXPECT_EQ(psp_load_u16(PC + 4420), 15u);
  EXPECT_EQ(psp_load_u16(PC + 916), 20u);  // the pending amounts stay as they were

  // Skill 208 clears the pending amounts of accumulators 1 to 3, not 4.
  skills = {208};
  arm();
  psp_store_u16(PC + 1090, 0);
  step();
  EXPECT_EQ(psp_load_u16(PC + 916), 0u);
  EXPECT_EQ(psp_load_u16(PC + 908), 0u);
  EXPECT_EQ(psp_load_u16(PC + 914), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1088), 10u);
  EXPECT_EQ(psp_load_u16(PC + 1090), 0u);
  EXPECT_EQ(psp_load_u16(PC + 4420), 15u);

  // Status bits 0x400, 0x800 and 0x80 block 1, 3 and 4 (4 is still added, as 0).
  skills.clear();
  status = 0x400 | 0x800 | 0x80;
  arm();
  step();
  EXPECT_EQ(psp_load_u16(PC + 916), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1094), 13u);
  EXPECT_EQ(psp_load_u16(PC + 914), 0u);
  EXPECT_EQ(psp_load_u16(PC + 4352), 0u);
  EXPECT_EQ(psp_load_u16(PC + 4420), 10u);

  // Skills 8, 5, 2 and 14 block one accumulator each (4 is still added, as 0).
  status = 0;
  struct Block {
    u32 skill, pending, total, kept;
  };
  for (const Block& b : {Block{8, 916, 1088, 10}, Block{5, 908, 1094, 10}, Block{2, 914, 1112, 10},
                         Block{14, 4352, 4420, 10}}) {
    SCOPED_TRACE(b.skill);
    skills = {b.skill};
    arm();
    step();
    EXPECT_EQ(psp_load_u16(PC + b.pending), 0u);
    EXPECT_EQ(psp_load_u16(PC + b.total), b.kept);
    for (const Block& other : {Block{8, 916, 1088, 30}, Block{5, 908, 1094, 13}, Block{2, 914, 1112, 14},
                               Block{14, 4352, 4420, 15}}) {
      if (other.skill != b.skill) {
        EXPECT_EQ(psp_load_u16(PC + other.total), other.kept) << other.skill;
      }
    }
  }

  // Skill 7 resets accumulator 1 from 50 on an odd draw (49 draws nothing).
  status = 0;
  skills = {7};
  for (const auto& [draw, expected] : {std::pair{1u, 0u}, std::pair{2u, 50u}}) {
    draws = {draw};
    psp_store_u16(PC + 1088, 30);
    psp_store_u16(PC + 916, 20);
    step();
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(psp_load_u16(PC + 1088), expected);
    EXPECT_EQ(psp_load_u16(PC + 916), expected == 0 ? 0u : 20u);
    EXPECT_EQ(psp_load_u16(PC + 1090), expected == 0 ? 0u : 150u);
  }
  draws.clear();
  psp_store_u16(PC + 1088, 29);
  step();
  EXPECT_EQ(psp_load_u16(PC + 1088), 49u);

  // One pending point is enough for accumulator 4.
  skills.clear();
  psp_store_u16(PC + 916, 0);
  psp_store_u16(PC + 4352, 1);
  psp_store_u16(PC + 4420, 0);
  step();
  EXPECT_EQ(psp_load_u16(PC + 4420), 1u);
}

TEST_F(PcStateStepTest, NothingPendingAsksNoSkill) {
  std::set<u32> asked;
  fake_fn(eb::player_skill_list_contains::address, [&asked] {
    asked.insert(kit::reg(R_A1));
    kit::reg(R_V0) = 0;
  });
  step();
  EXPECT_EQ(asked, std::set<u32>{});
  EXPECT_TRUE(chose_marked());
}

TEST_F(PcStateStepTest, StatusTimersArmedByTheirValues) {
  psp_store_u16(PC + 4348, 1);
  psp_store_u16(PC + 4368, 1);
  psp_store_u16(PC + 4364, 1);
  psp_store_u8(PC + 907, 3);
  psp_store_u8(PC + 984, 3);
  psp_store_u8(PC + 1529, 3);
  psp_store_u16(PC + 986, 3);
  psp_store_u16(PC + 1700, 3);
  psp_store_u16(PC + 912, 0xFFFF);
  psp_store_u16(PC + 4376, 1);  // one of the pair above 0 is enough
  step();
  EXPECT_EQ(psp_load_u16(PC + 4346), 1800u);
  EXPECT_EQ(psp_load_u16(PC + 4370), 1800u);
  EXPECT_EQ(psp_load_u16(PC + 4366), 5400u);
  for (u32 off : {907u, 984u, 1529u}) EXPECT_EQ(psp_load_u8(PC + off), 0u) << off;
  EXPECT_EQ(psp_load_u16(PC + 986), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1700), 0u);
  EXPECT_TRUE(mask_rebuilt());
  const u32 tests_of_one_rebuild = calls(gt::player_effect_mask_update::address);
  EXPECT_EQ(log, (std::vector<std::string>{"impact", "pair_apply -1 1", "max_step -375", "flags_set 2",
                                           "flags_clear 32768", "action 4 4 12"}));

  skills = {13, 187};
  psp_store_u16(PC + 4346, 0);
  psp_store_u16(PC + 4364, 0);
  psp_store_u16(PC + 4370, 7);
  psp_store_u16(PC + 912, 1);
  psp_store_u16(PC + 4376, 0);
  log.clear();
  step();
  EXPECT_TRUE(has("pair_apply 1 0"));
  EXPECT_EQ(calls(gt::player_effect_mask_update::address), tests_of_one_rebuild) << "rebuilt in the first step only";
  EXPECT_EQ(psp_load_u16(PC + 4346), 0u);
  EXPECT_EQ(psp_load_u16(PC + 4368), 0u);
  EXPECT_EQ(psp_load_u16(PC + 4370), 0u);
  EXPECT_FALSE(has("max_step -375"));
}

struct ChoiceCase {
  s16 hp;
  u32 state, fall;
  const char* way_out;
};

TEST_F(PcStateStepTest, StateChoiceForTheLocalPlayer) {
  const ChoiceCase cases[] = {
      {0, 13, 0, "state 13"},   {0, 5, 0, "health_end"}, {0, 5, 2, "state 2"},   {-3, 7, 2, "state 2"},
      {50, 9, 2, "state 2"},    {50, 31, 2, "state 31"}, {50, 16, 2, "state 16"}, {50, 9, 0, "state 9"},
      {50, 32, 0, "default"},   {50, 0xFFFF, 0, "default"}, {1, 5, 0, "state 5"},
      {50, 2, 2, "state 2"},    {50, 4, 2, "state 4"},   {50, 11, 2, "state 11"}, {50, 14, 2, "state 14"},
      {50, 15, 2, "state 15"},  {50, 21, 2, "state 21"}, {50, 3, 2, "state 2"},   {50, 12, 2, "state 2"},
      {50, 30, 2, "state 2"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.hp) + " " + std::to_string(c.state) + " " + std::to_string(c.fall));
    log.clear();
    psp_store_u16(PC + HP, static_cast<u16>(c.hp));
    psp_store_u16(PC + STATE, c.state);
    psp_store_u8(PC + FALL, c.fall);
    const std::string way_out = c.way_out;
    if (way_out.rfind("state ", 0) == 0) mark(static_cast<u32>(std::stoul(way_out.substr(6))));
    step();
    if (way_out == "health_end") {
      // The vital depletion, then the common end with s0 = 0: no handler runs.
      EXPECT_TRUE(actions().empty());
      EXPECT_EQ(index_of("health_out") + 2, static_cast<int>(log.size()));
      EXPECT_EQ(last(), "loop_end");
    } else if (way_out == "default") {
      EXPECT_TRUE(has("busy"));
      EXPECT_FALSE(has("action 4 4 12"));
      EXPECT_FALSE(has("action 2 39 12"));
    } else {
      EXPECT_TRUE(chose_marked());
      EXPECT_FALSE(has("health_out"));
    }
  }
  // The handler gets s0 = 0, s2 = the state, s5 = the facing offset and v1 = +740: the turn's
  // handler of a non-positive vital value turns at once (no pair test), by the half of s5, and
  // the end stops the looping sound.
  psp_store_u32(PC_STATE_STEP_STATE_TABLE + 4 * 13, SPECIAL_OR_TURN);
  psp_store_u16(PC + 864, 0x0200);
  // ((0x0100 - 0x0200) & 0xFFFF) + 0x4000 = 0x3F00, to 16 bits; then 0x7FFF and 0x8000.
  for (const auto& [yaw, action, facing] : {std::tuple{0x12340100u, "action 2 14 12", 0x0200u},
                                            std::tuple{0x123441FFu, "action 2 14 12", 0x0200u},
                                            std::tuple{0xFFFF4200u, "action 2 7 12", 0x8200u}}) {
    SCOPED_TRACE(yaw);
    log.clear();
    psp_store_u16(PC + HP, 0xFFF0);
    psp_store_u16(PC + STATE, 13);
    psp_store_u8(PC + FALL, 0);
    psp_store_u32(PC + 500, yaw);
    step();
    EXPECT_EQ(actions(), std::vector<std::string>{action});
    EXPECT_EQ(psp_load_u32(PC + 500), facing);
    EXPECT_FALSE(has("pair_test " + num(PC)));
    EXPECT_TRUE(has("pick 34 4 34 0"));
    EXPECT_EQ(last(), "loop_end");
  }
}

TEST_F(PcStateStepTest, OtherPlayersGetOnlyTheCountdown) {
  make_remote();
  psp_store_u16(PC + PENDING, 30);
  psp_store_u16(PC + 916, 20);
  for (u32 s : {3u, 4u}) {
    psp_store_u16(PC + 862, 0);
    psp_store_u16(PC + STATE, s);
    log.clear();
    step();
    EXPECT_EQ(psp_load_u16(PC + 862), 99u);
    EXPECT_EQ(log, Log{"impact"});  // the end stops the looping sound for the local player only
  }
  // State 2 keeps the countdown while the pair test, the level and the hold test agree.
  psp_store_u16(PC + STATE, 2);
  for (const auto& [pair, level, held, expected] : {std::tuple{1u, 10u, 1u, 0u}, std::tuple{1u, 11u, 1u, 99u},
                                                    std::tuple{1u, 10u, 0u, 99u}, std::tuple{0u, 10u, 1u, 99u},
                                                    std::tuple{1u, 0x10Au, 1u, 99u}}) {  // the level is a halfword
    psp_store_u16(PC + 862, 0);
    psp_store_u16(PC + PLAYER_CHARACTER_STATE_LEVEL, level);
    pair_test = pair;
    hold = held;
    step();
    EXPECT_EQ(psp_load_u16(PC + 862), expected);
  }
  psp_store_u16(PC + 862, 0);
  psp_store_u16(PC + STATE, 5);
  step();
  EXPECT_EQ(psp_load_u16(PC + 862), 0u);
  EXPECT_EQ(psp_load_u16(PC + PENDING), 30u);
  EXPECT_EQ(psp_load_u16(PC + 916), 20u);
  EXPECT_FALSE(has("op104 -30"));
  EXPECT_FALSE(has("flags_set 2"));
}

TEST_F(PcStateStepTest, ImpactBranch) {
  impact = 0x100;  // only the low byte counts
  psp_store_u16(PC + PENDING, 40);
  draws = {1};
  step();
  EXPECT_FALSE(has("impact_reaction"));
  EXPECT_TRUE(chose_marked());

  impact = 1;
  log.clear();
  make_remote();
  step();
  EXPECT_EQ(log, Log{"impact"});

  // The local player: (2, 10) or bits 0xC0 apply a quarter (a half for kind 1) of +952.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  for (const auto& [kind, bits, pair, applied] :
       {std::tuple{0u, 0u, 1u, 10}, std::tuple{1u, 0u, 1u, 20}, std::tuple{0u, 0x40u, 0u, 10}, std::tuple{0u, 0u, 0u, 0}}) {
    log.clear();
    pairs.clear();
    if (pair) pairs.insert({2, 10});
    psp_store_u8(PC + 488, kind);
    psp_store_u8(PC + 974, bits);
    psp_store_u16(PC + HP, 100);
    psp_store_u16(PC + SHADOW, 7);
    step();
    EXPECT_EQ(s16_at(PC + HP), 100 - applied);
    EXPECT_EQ(s16_at(PC + SHADOW), applied ? 100 - applied + applied / 2 : 7);
    EXPECT_EQ(last(), "loop_end");
  }
  // Down after the impact: the health routine, then a plain return.
  log.clear();
  pairs = {{2, 10}};
  psp_store_u8(PC + 488, 0);
  psp_store_u16(PC + HP, 10);
  step();
  EXPECT_EQ(last(), "health_out");  // no handler and no sound call after it

  // Skill 44 ends before the timers; without it the timers arm.
  psp_store_u16(PC + HP, 100);
  psp_store_u16(PC + 4348, 1);
  psp_store_u16(PC + 4364, 1);
  skills = {44};
  step();
  EXPECT_EQ(psp_load_u16(PC + 4346), 0u);
  skills.clear();
  log.clear();
  step();
  EXPECT_EQ(psp_load_u16(PC + 4346), 1800u);
  EXPECT_EQ(psp_load_u16(PC + 4366), 5400u);
  EXPECT_TRUE(mask_rebuilt());
  EXPECT_EQ(last(), "loop_end");
}

}  // namespace
