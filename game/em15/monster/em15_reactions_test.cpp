// The em15 reaction sub-cases and the status cases beside them: the action each enters, the
// step-timer resets, the conditions that leave the actor alone, and the common end's v0.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em15;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C18000;
constexpr u32 COMMON_END = 0x09d1adb4;
constexpr u32 PREFER_4_4 = 0x09d1abf4, ENTER_4_4_OR_4_5 = 0x09d1abf8, CASE_4_0 = 0x09d1ac44,
              CASE_4_18_OR_19 = 0x09d1ac74, CASE_4_17 = 0x09d1ad8c;

struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Em15ReactionsTest : public GuestTest {
 protected:
  std::vector<Call> log;
  u32 end_v0 = 0;
  int ends = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em15::kit_register_module);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 0x5A);
    fake_fn(CHANGE, [this] { log.push_back({CHANGE, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    for (const u32 fn : std::initializer_list<u32>{gt::actor_reset_step_timer_b::address, gt::actor_reset_step_timer_d::address})
      fake_fn(fn, [this, fn] { log.push_back({fn, reg(R_A0), 0, 0, 0}); });
    // The update's common end: it restores ra from the update's frame.
    fake_fn(COMMON_END, [this] {
      end_v0 = reg(R_V0);
      ++ends;
      reg(R_RA) = GuestTest::RETURN_POINT;
    });
  }
  // Enters `entry` as the update does: s2 = the actor, a0 = the reaction index, a3 = mode 2.
  void run(u32 entry, u32 a0 = 0, u32 v0 = 0) {
    log.clear();
    end_v0 = 0;
    ends = 0;
    reg(R_S2) = ACTOR;
    reg(R_A0) = a0;
    reg(R_A3) = 2;
    reg(R_V0) = v0;
    call(entry);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(end_v0, 0x5Au);
    EXPECT_EQ(reg(R_S2), ACTOR);
  }
  static Call enter(u32 index) { return {CHANGE, ACTOR, 4, index, 2}; }
  static Call timer(u32 fn) { return {fn, ACTOR, 0, 0, 0}; }
  void set_action(u32 g, u32 i) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, i);
  }
};

TEST_F(Em15ReactionsTest, TableSubCasesEnterTheirAction) {
  struct Case { u32 entry, index; };
  for (const Case c : {Case{em::em15_reaction_enter_4_0::address, 0}, Case{em::em15_reaction_enter_4_2::address, 2},
                       Case{em::em15_reaction_enter_4_3::address, 3}}) {
    run(c.entry);
    EXPECT_EQ(log, (std::vector<Call>{enter(c.index)})) << std::hex << c.entry;
  }
}

TEST_F(Em15ReactionsTest, ReactionFourOrFive) {
  struct Case { u32 entry, a0, v0, index; };
  for (const Case c : {Case{PREFER_4_4, 3, 0, 4}, Case{PREFER_4_4, 2, 0, 5}, Case{PREFER_4_4, 8, 0, 5},
                       Case{ENTER_4_4_OR_4_5, 3, ENTER_4_4_OR_4_5, 5}, Case{ENTER_4_4_OR_4_5, 9, 3, 5},
                       Case{ENTER_4_4_OR_4_5, 3, 3, 4}}) {
    run(c.entry, c.a0, c.v0);
    EXPECT_EQ(log, (std::vector<Call>{enter(c.index)})) << c.a0 << " " << c.v0;
  }
}

TEST_F(Em15ReactionsTest, CaseFourZeroHoldsWhileSubStateTwo) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 7);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  run(CASE_4_0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 7u);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 7);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 1);
  run(CASE_4_0);
  EXPECT_EQ(log, (std::vector<Call>{enter(0)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
}

TEST_F(Em15ReactionsTest, TurnSideFollowsTheAngleDifference) {
  struct Case { u32 angle, yaw; u32 index; };
  for (const Case c : {Case{0x9000, 0x1000, 18}, Case{0x9001, 0x1000, 19}, Case{0x1234, 0x51234, 18},
                       Case{0x0000, 0x0001, 19}, Case{0x0001, 0x0000, 18}}) {
    set_action(4, 2);
    psp_store_u16(ACTOR + GAME_ACTOR_THROW_ANGLE, c.angle);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    run(CASE_4_18_OR_19);
    EXPECT_EQ(log, (std::vector<Call>{timer(gt::actor_reset_step_timer_b::address), enter(c.index)}))
        << std::hex << c.angle << " " << c.yaw;
  }
}

TEST_F(Em15ReactionsTest, TurnCaseWhenDownOrAlreadyReacting) {
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0xFF);
  set_action(4, 18);
  run(CASE_4_18_OR_19);
  EXPECT_EQ(log, (std::vector<Call>{timer(gt::actor_reset_step_timer_b::address), enter(20)}));
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  struct Pair { u32 g, i; bool acts; };
  for (const Pair p : {Pair{4, 18, false}, Pair{4, 19, false}, Pair{4, 8, false}, Pair{4, 1, false},
                       Pair{0, 18, true}, Pair{5, 1, true}, Pair{4, 20, true}}) {
    set_action(p.g, p.i);
    run(CASE_4_18_OR_19);
    EXPECT_EQ(log.empty(), !p.acts) << p.g << " " << p.i;
  }
}

TEST_F(Em15ReactionsTest, CaseFourSeventeenResetsTheTimerFirst) {
  run(CASE_4_17);
  EXPECT_EQ(log, (std::vector<Call>{timer(gt::actor_reset_step_timer_d::address), enter(17)}));
}

}  // namespace
