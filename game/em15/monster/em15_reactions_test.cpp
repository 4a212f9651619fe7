// The em15 reaction sub-cases and the status cases beside them, entered through the update as the
// game does: the action each enters, the step-timer resets, the conditions that leave the actor
// alone, and the common end that follows with the part state in v0.
#include <gtest/gtest.h>

#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/globals.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

constexpr u32 STATE = 0x08A00000, MAP = 0x08A10000, AREAS = 0x08A20000;
constexpr u32 STATUS = 5, BY_REACTION = 0x09d1ab08;
constexpr u32 ENTER_4_0 = 0x09d1ab94, ENTER_4_2 = 0x09d1abb4, ENTER_4_3 = 0x09d1abd4, PREFER_4_4 = 0x09d1abf4,
              ENTER_4_4_OR_4_5 = 0x09d1abf8, CASE_4_0 = 0x09d1ac44, CASE_4_18_OR_19 = 0x09d1ac74,
              CASE_4_17 = 0x09d1ad8c;
constexpr u32 CALLER_S0 = 0x5000, CALLER_S1 = 0x5001, CALLER_S2 = 0x5002;

class Em15ReactionsTest : public Em15ActionFixture {
 protected:
  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 0x5A);
    psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1458, 2);  // with v0 = +1410 set, the common end records the part
    for (const u32 fn : std::initializer_list<u32>{gs::collision_point_query::address, gt::actor_update_state_flags_a::address,
                         gt::actor_status_tick::address, gt::actor_countdown_1912_tick::address,
                         gt::actor_clear_bytes_975_1555::address, em::em15_run_action::address,
                         ge::actor_flags_clear::address})
      note(fn, "head_or_end", 0);
    note(gt::actor_update_vitals::address, "vitals", 0);
    answer["vitals"] = STATUS;
    note(gt::actor_update_1908::address, "u1908", 2);
    note(gt::actor_reset_step_timer_b::address, "timer_b", 1);
    note(gt::actor_reset_step_timer_d::address, "timer_d", 1);
  }
  // Runs the update with the status table sending the frame's status to `entry`, and returns the
  // case's own calls; the common end must follow once, with v0 = +1410.
  std::vector<Call> run_case(u32 entry) {
    psp_store_u32(EM15_STATUS_CASES + 4 * STATUS, entry);
    log.clear();
    reg(R_S0) = CALLER_S0;
    reg(R_S1) = CALLER_S1;
    reg(R_S2) = CALLER_S2;
    reg(R_A0) = ACTOR;
    call(em::em15_monster_update::address);
    EXPECT_EQ(reg(R_S0), CALLER_S0);
    EXPECT_EQ(reg(R_S1), CALLER_S1);
    EXPECT_EQ(reg(R_S2), CALLER_S2);
    std::vector<Call> out;
    bool in_case = false;
    size_t ends = 0;
    for (const Call& c : log) {
      if (c.what == "u1908") {
        EXPECT_EQ(c, (Call{"u1908", {ACTOR, 1}}));
        ++ends;
        in_case = false;
      }
      if (in_case && c.what != "head_or_end") out.push_back(c);
      if (c.what == "vitals") in_case = true;
    }
    EXPECT_EQ(ends, 1u);
    return out;
  }
  // The reaction table sends reaction index `index` to `entry`.
  std::vector<Call> run_reaction(u32 index, u32 entry) {
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, index);
    if (index < 8) psp_store_u32(EM15_REACTION_CASES + 4 * index, entry);
    return run_case(BY_REACTION);
  }
  static Call enter(u32 index) { return request(4, index, 2); }
  static Call timer(const char* which) { return {which, {ACTOR}}; }
  void set_action(u32 g, u32 i) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, i);
  }
};

TEST_F(Em15ReactionsTest, TableSubCasesEnterTheirAction) {
  struct Case { u32 entry, index; };
  // Reaction index 5 in a0 against the mode 2 in a3: the sub-cases read the mode alone.
  for (const Case c : {Case{ENTER_4_0, 0}, Case{ENTER_4_2, 2}, Case{ENTER_4_3, 3}}) {
    EXPECT_EQ(run_reaction(5, c.entry), (std::vector<Call>{enter(c.index)}))
        << std::hex << c.entry;
  }
}

TEST_F(Em15ReactionsTest, ReactionFourOrFive) {
  // Through 0x09d1abf4 v0 = 3, so (4, 4) for index 3 alone; through the table straight to
  // 0x09d1abf8 v0 is the table word itself; past the table v0 = 3 against an index of 8 or more.
  struct Case { u32 index, entry, result; };
  for (const Case c : {Case{3, PREFER_4_4, 4}, Case{2, PREFER_4_4, 5}, Case{3, ENTER_4_4_OR_4_5, 5},
                       Case{8, 0, 5}, Case{9, 0, 5}, Case{0xFF, 0, 5}}) {
    EXPECT_EQ(run_reaction(c.index, c.entry), (std::vector<Call>{enter(c.result)})) << c.index << " " << std::hex << c.entry;
  }
}

TEST_F(Em15ReactionsTest, CaseFourZeroHoldsWhileSubStateTwo) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 7);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_TRUE(run_case(CASE_4_0).empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 7u);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 1);
  EXPECT_EQ(run_case(CASE_4_0), (std::vector<Call>{enter(0)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
}

TEST_F(Em15ReactionsTest, TurnSideFollowsTheAngleDifference) {
  struct Case { u32 angle, yaw; u32 index; };
  for (const Case c : {Case{0x9000, 0x1000, 18}, Case{0x9001, 0x1000, 19}, Case{0x1234, 0x51234, 18},
                       Case{0x0000, 0x0001, 19}, Case{0x0001, 0x0000, 18}}) {
    set_action(4, 2);
    psp_store_u16(ACTOR + GAME_ACTOR_THROW_ANGLE, c.angle);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    EXPECT_EQ(run_case(CASE_4_18_OR_19), (std::vector<Call>{timer("timer_b"), enter(c.index)}))
        << std::hex << c.angle << " " << c.yaw;
  }
}

TEST_F(Em15ReactionsTest, TurnCaseWhenDownOrAlreadyReacting) {
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0xFF);
  set_action(4, 18);
  EXPECT_EQ(run_case(CASE_4_18_OR_19), (std::vector<Call>{timer("timer_b"), enter(20)}));
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  struct Pair { u32 g, i; bool acts; };
  for (const Pair p : {Pair{4, 18, false}, Pair{4, 19, false}, Pair{4, 8, false}, Pair{4, 1, false},
                       Pair{0, 18, true}, Pair{5, 1, true}, Pair{4, 20, true}}) {
    set_action(p.g, p.i);
    EXPECT_EQ(run_case(CASE_4_18_OR_19).empty(), !p.acts) << p.g << " " << p.i;
  }
}

TEST_F(Em15ReactionsTest, CaseFourSeventeenResetsTheTimerFirst) {
  EXPECT_EQ(run_case(CASE_4_17), (std::vector<Call>{timer("timer_d"), enter(17)}));
}

}  // namespace
