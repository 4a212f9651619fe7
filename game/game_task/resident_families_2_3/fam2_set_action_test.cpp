/*
 * Runs fam2_set_action on simulated guest memory and checks which calls it makes, their arguments
 * and the actor fields it leaves behind. The functions it calls are faked and logged, so a test
 * seeds the actor, sets what the fakes should answer, calls set_action and then reads the log and
 * the memory. The log is emptied on each call, but actor memory is not, so fields seeded earlier
 * in a test stay in force until they are overwritten.
 */
#include <cmath>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 LINKED = 0x08C20000;
constexpr u32 RECORDS = 0x08B50000;
// Entry points of the setter's case blocks in group order, so the index is the group number. They
// must match the inner entries the setter declares, since it jumps to whatever address the table
// holds.
constexpr u32 CASES[6] = {0x09b0f944, 0x09b0f988, 0x09b0fb28, 0x09b0fde4, 0x09b0fe64, 0x09b0fea8};

// A call as the expectations name it, read from its entry in call_log.
struct Call {
  // fn is the callee's guest address; the rest are its first four integer and first two float
  // argument registers, taken at the moment of the call.
  u32 fn, a0, a1, a2, a3;
  f32 f12, f13;
};

class Family2SetActionTest : public TaskCoreTest {
 protected:
  // The setter tests the budget after actor_approach_begin returns, so this value, not the one
  // seeded before the call, decides whether a move is refused.
  f32 budget_after = 1.0f;  // what actor_approach_begin leaves in the travel budget
  // Answer of the faked record_mode46_value; nonzero makes group 5, action 2 place the actor at
  // its spawn first.
  u32 mode46 = 0;

  void SetUp() override {
    TaskCoreTest::SetUp();
    // The pointer that group 5 loads and passes on as a0 of record_mode46_value.
    psp_store_u32(0x08A62C7C, RECORDS);
    // The setter reads its jump table from guest memory, so the table has to be filled before any
    // group below 6 is run.
    for (u32 g = 0; g < 6; ++g) psp_store_u32(FAM2_SET_ACTION_GROUP_CASES + 4 * g, CASES[g]);
    for (const u32 fn : std::initializer_list<u32>{
             gt::actor_gauge0_raise_threshold::address, gt::actor_gauge0_end::address,
             gt::actor_gauge2_raise_threshold::address, gt::actor_gauge2_end::address,
             gt::actor_place_at_spawn::address, ge::actor_clear_velocity_acceleration::address}) {
      fake_logged(fn);
    }
    // The marker in v0 shows that the setter hands back the result of actor_change_action
    // untouched.
    fake_logged(gt::actor_change_action::address, "", [this] {
      reg(R_V0) = 0x4242;
    });
    fake_logged(gt::actor_approach_begin::address, "", [this] {
      psp_store_float(ACTOR + 1900, budget_after);
    });
    fake_logged(ge::record_mode46_value::address, "", [this] {
      reg(R_V0) = mode46;
    });
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3], c.f[0], c.f[1]});
    return out;
  }
  // Clearing the log first lets the expectations count calls from index 0. The stack pointer check
  // covers both ways out, the change and the refusal.
  void set_action(u32 group, u32 action, u32 mode = 3) {
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    reg(R_A2) = action;
    reg(R_A3) = mode;
    run(gt::fam2_set_action::address);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // The calls' functions, and the change's arguments as given.
  void expect_calls(const std::vector<u32>& fns, u32 group, u32 action, u32 mode = 3) {
    // The sizes must agree before the loop indexes the log. A failure here leaves this helper, not
    // the calling test.
    ASSERT_EQ(log().size(), fns.size());
    for (size_t i = 0; i < fns.size(); ++i) {
      EXPECT_EQ(log()[i].fn, fns[i]) << i;
      // record_mode46_value takes the record manager in a0 and the actor in a1, so it is exempt
      // from the actor check.
      if (fns[i] != ge::record_mode46_value::address) {
        EXPECT_EQ(log()[i].a0, ACTOR) << i;
      }
      if (fns[i] == gt::actor_change_action::address) {
        EXPECT_EQ(log()[i].a1, group);
        EXPECT_EQ(log()[i].a2, action);
        EXPECT_EQ(log()[i].a3, mode);
        EXPECT_EQ(reg(R_V0), 0x4242u);
      }
    }
  }
  // The budget expected in f12 is the one from before the call, as the fake overwrites the field
  // only once it has been entered.
  void expect_approach(size_t i, u32 flags, f32 budget, f32 second) {
    ASSERT_GT(log().size(), i);
    EXPECT_EQ(log()[i].fn, gt::actor_approach_begin::address);
    EXPECT_EQ(log()[i].a1, flags);
    EXPECT_EQ(log()[i].f12, budget);
    EXPECT_EQ(log()[i].f13, second);
  }
  // A slot_mode of 0 means untargeted to the setter. Otherwise mode 1 with param 0 is the player
  // target, and either value differing makes it an ordinary target.
  void target(u16 slot_mode, u16 mode, u16 param) {
    psp_store_u16(ACTOR + 1286, slot_mode);
    psp_store_u16(ACTOR + 1290, mode);
    psp_store_u16(ACTOR + 1292, param);
  }
  void at(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + 512, x);
    psp_store_float(ACTOR + 516, y);
    psp_store_float(ACTOR + 520, z);
  }
  // The fourth word matters: the flights include it in the squared length when they scale the
  // direction.
  void target_point(f32 x, f32 y, f32 z, f32 w = 0.0f) {
    psp_store_float(ACTOR + 1488, x);
    psp_store_float(ACTOR + 1492, y);
    psp_store_float(ACTOR + 1496, z);
    psp_store_float(ACTOR + 1500, w);
  }
  f32 f(u32 o) const { return psp_load_float(ACTOR + o); }
  u32 u8_at(u32 o) const { return psp_load_u8(ACTOR + o); }
};

constexpr u32 CHANGE = gt::actor_change_action::address;

TEST_F(Family2SetActionTest, GroupsPastTheTableChangeAtOnce) {
  // The range check uses the low halfword, so 0x12345 counts as 0x2345 and skips the table.
  for (const u32 group : {6u, 7u, 0xFFFFu, 0x12345u}) {
    set_action(group, 0x10005, 2);
    expect_calls({CHANGE}, group, 0x10005, 2);
  }
  // Group and action are read as halfwords: 0x10000 is group 0, action 0x10004 is action 4.
  set_action(0x10000, 0x10004);
  // Only the case selection is cut to halfwords; the change still receives the full words.
  expect_calls({gt::actor_gauge0_raise_threshold::address, CHANGE}, 0x10000, 0x10004);
}

TEST_F(Family2SetActionTest, GaugeGroupsCloseOrRaiseTheirGauge) {
  struct Row {
    u32 group, action;
    std::vector<u32> fns;
  };
  // Rows that list CHANGE alone are actions their group's case has no preparation for, which must
  // pass straight through.
  const std::vector<Row> rows = {
      {0, 4, {gt::actor_gauge0_raise_threshold::address, CHANGE}}, {0, 3, {gt::actor_gauge0_end::address, CHANGE}},
      {0, 1, {CHANGE}},                                            {4, 7, {gt::actor_gauge2_raise_threshold::address, CHANGE}},
      {4, 6, {gt::actor_gauge2_end::address, CHANGE}},             {4, 3, {CHANGE}},
      {3, 0, {CHANGE}},                                            {5, 1, {CHANGE}},
      {1, 2, {CHANGE}},                                            {2, 3, {CHANGE}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.group * 100 + r.action);
    set_action(r.group, r.action);
    expect_calls(r.fns, r.group, r.action);
  }
}

TEST_F(Family2SetActionTest, TheTablePicksTheGroupsCase) {
  // With the table reversed, group g lands in the case of group 5 - g, which a choice made from
  // the group number itself could not produce.
  for (u32 g = 0; g < 6; ++g) psp_store_u32(FAM2_SET_ACTION_GROUP_CASES + 4 * g, CASES[5 - g]);
  set_action(1, 7);  // group 1 runs group 4's case: action 7 raises gauge 2
  expect_calls({gt::actor_gauge2_raise_threshold::address, CHANGE}, 1, 7);
  set_action(5, 3);  // group 5 runs group 0's case
  expect_calls({gt::actor_gauge0_end::address, CHANGE}, 5, 3);
}

TEST_F(Family2SetActionTest, GroupFiveReplacesTheActorWhenTheRecordsSaySo) {
  // 0x100 has a zero low byte, so it shows that the whole of v0 is tested.
  for (const u32 answer : {0u, 1u, 0x100u}) {
    mode46 = answer;
    set_action(5, 2);
    std::vector<u32> fns = {ge::record_mode46_value::address};
    if (answer) fns.push_back(gt::actor_place_at_spawn::address);
    fns.push_back(CHANGE);
    expect_calls(fns, 5, 2);
    EXPECT_EQ(log()[0].a0, RECORDS);
    EXPECT_EQ(log()[0].a1, ACTOR);
  }
}

// The turns of groups 1 and 3: without a target a timer from the random value; with one, a budget
// left of 0.0 or less refuses the change.
TEST_F(Family2SetActionTest, TurnsRefuseWhenNothingIsLeftToTravel) {
  for (const auto& [group, action, second] : {std::tuple<u32, u32, f32>{1, 1, 50.0f}, {3, 3, -100.0f}}) {
    SCOPED_TRACE(group);
    psp_store_float(ACTOR + 1900, 321.0f);
    // Untargeted: the timer, whatever the budget.
    target(0, 1, 0);
    // A negative budget would refuse a targeted move; here it must not, because the untargeted
    // branch comes first.
    budget_after = -5.0f;
    psp_store_u16(ACTOR + 802, 239);  // 239 mod 120 = 119: (119 + 90) / 2 = 104
    psp_store_u32(ACTOR + 1044, 7);
    set_action(group, action);
    expect_approach(0, 2, 321.0f, second);
    expect_calls({gt::actor_approach_begin::address, CHANGE}, group, action);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 104u);
    psp_store_u16(ACTOR + 802, 120);  // (0 + 90) / 2 = 45
    set_action(group, action);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 45u);
    // Targeted.
    target(3, 2, 0);
    // The limit is inclusive: exactly 0.0 is refused, 0.5 is not.
    for (const auto& [left, refused] : {std::pair<f32, bool>{0.5f, false}, {0.0f, true}, {-1.0f, true}}) {
      budget_after = left;
      psp_store_u8(ACTOR + 1205, 0);
      psp_store_u32(ACTOR + 1044, 7);
      set_action(group, action);
      expect_calls(refused ? std::vector<u32>{gt::actor_approach_begin::address}
                           : std::vector<u32>{gt::actor_approach_begin::address, CHANGE},
                   group, action);
      EXPECT_EQ(u8_at(1205), refused ? 1u : 0u);
      // The seeded 7 survives because a targeted move never sets the timer, refused or not.
      EXPECT_EQ(psp_load_u32(ACTOR + 1044), 7u);
    }
  }
}

TEST_F(Family2SetActionTest, GroundApproachAimsAtTheTargetOrHome) {
  // The height of 500 must not count, as the distance is taken on the ground: offsets of 30 and 40
  // give 50.
  at(100.0f, 500.0f, 100.0f);
  psp_store_float(ACTOR + 1936 + 32, 130.0f);
  psp_store_float(ACTOR + 1936 + 36, 0.0f);
  psp_store_float(ACTOR + 1936 + 40, 140.0f);
  // A bit pattern rather than a round float, to show that the fourth word is copied along with the
  // point.
  psp_store_u32(ACTOR + 1936 + 44, 0x11223344);
  // Home: 600 + 50 (the ground distance to (130, 140)).
  target(0, 1, 0);
  for (u32 o = 1488; o < 1504; o += 4) psp_store_u32(ACTOR + o, 0xFFFFFFFF);
  psp_store_u8(ACTOR + 1591, 0);
  set_action(1, 0);
  expect_calls({CHANGE}, 1, 0);
  EXPECT_EQ(u8_at(1591), 1u);
  EXPECT_EQ(f(1488), 130.0f);
  EXPECT_EQ(f(1492), 0.0f);
  EXPECT_EQ(f(1496), 140.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1500), 0x11223344u);
  EXPECT_FLOAT_EQ(f(1900), 650.0f);
  // A target: its point stays; a player target (1, 0) is aimed 50.0 short.
  target_point(100.0f, -900.0f, 220.0f);
  // The target is 120 away along z, so the budget is 600 + 120 = 720, or 670 for the player. The
  // height of -900 plays no part.
  for (const auto& [mode, param, budget] : {std::tuple<u16, u16, f32>{1, 0, 670.0f}, {1, 1, 720.0f}, {2, 0, 720.0f}}) {
    target(5, mode, param);
    set_action(1, 0);
    expect_calls({CHANGE}, 1, 0);
    EXPECT_EQ(f(1488), 100.0f);
    EXPECT_FLOAT_EQ(f(1900), budget);
  }
}

TEST_F(Family2SetActionTest, FlightsPrepareTheirVelocityOrRefuse) {
  at(0.0f, 0.0f, 0.0f);
  psp_store_u8(ACTOR + 488, 20);
  // 15 shows, 14 hides.
  psp_store_u32(ACTOR + 1592, 0x1);
  set_action(2, 15);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x8001u);
  set_action(2, 14);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x1u);
  expect_calls({CHANGE}, 2, 14);
  // 8: the aim follows the target.
  for (const auto& [slot, aim] : {std::pair<u16, u32>{0, 0}, {4, 1}}) {
    target(slot, 0, 0);
    set_action(2, 8);
    EXPECT_EQ(u8_at(1591), aim);
  }
  // 9: back over the home point, 20 above it.
  psp_store_float(ACTOR + 1936 + 32, 30.0f);
  psp_store_float(ACTOR + 1936 + 36, 0.0f);
  psp_store_float(ACTOR + 1936 + 40, 40.0f);
  // At height 20 the actor is level with the raised aim, leaving offsets of 30 and 40 and a
  // distance of 50.
  at(0.0f, 20.0f, 0.0f);
  // The faked clear writes no memory, so the zeros expected below come from the setter's own
  // stores.
  psp_store_float(ACTOR + 576, 9.0f);
  psp_store_float(ACTOR + 580, 9.0f);
  set_action(2, 9);
  expect_calls({ge::actor_clear_velocity_acceleration::address, CHANGE}, 2, 9);
  EXPECT_EQ(f(1492), 20.0f);
  EXPECT_FLOAT_EQ(f(1900), 50.0f);
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_EQ(f(580), 0.0f);
  EXPECT_EQ(f(584), 10.0f);
}

TEST_F(Family2SetActionTest, DashesHeadForTheTarget) {
  struct Row {
    u32 action, kind;
    u16 slot, mode, param;
    f32 left;
    bool linked, refused;
    f32 second, speed;
  };
  // Refusal takes a player target, a budget of 0.0 or less and an action other than 10. The rows
  // with -2.0 that go through each miss one of these: one has mode 2, the other is action 10.
  const Row rows[] = {
      {5, 20, 3, 2, 0, 1.0f, false, false, 5.0f, 30.0f},  {11, 20, 3, 2, 0, 1.0f, false, false, 5.0f, 10.0f},
      {11, 80, 3, 1, 0, 1.0f, false, false, 5.0f, 10.0f}, {5, 20, 3, 1, 0, 0.0f, false, true, 5.0f, 30.0f},
      {11, 20, 3, 1, 0, -2.0f, false, true, 5.0f, 10.0f}, {5, 20, 3, 2, 0, -2.0f, false, false, 5.0f, 30.0f},
      {10, 20, 3, 1, 0, -2.0f, true, false, 100.0f, 10.0f}, {10, 20, 3, 1, 0, 1.0f, false, false, 100.0f, 10.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action * 100 + r.kind);
    at(10.0f, 0.0f, 10.0f);
    psp_store_u8(ACTOR + 488, r.kind);
    target(r.slot, r.mode, r.param);
    // Kind 80 is not raised and starts at height 4; the others start at -16 and reach 4 once 20 is
    // added.
    target_point(13.0f, 4.0f - (r.kind == 80 ? 0.0f : 20.0f), 10.0f);  // 3-4-0 before the raise
    psp_store_u32(ACTOR + 1476, r.linked ? LINKED : 0);
    psp_store_float(LINKED + 512, 10.0f);
    psp_store_float(LINKED + 516, 0.0f);
    psp_store_float(LINKED + 520, 16.0f);
    psp_store_float(LINKED + 524, 8.0f);
    psp_store_float(ACTOR + 1900, 77.0f);
    budget_after = r.left;
    psp_store_u8(ACTOR + 1205, 0);
    psp_store_u8(ACTOR + 1591, 0);
    for (const u32 o : {576u, 580u, 584u}) psp_store_float(ACTOR + o, 99.0f);
    set_action(2, r.action);
    // Index 1, because the velocity clear is logged first.
    expect_approach(1, 10, 77.0f, r.second);
    EXPECT_EQ(log()[0].fn, ge::actor_clear_velocity_acceleration::address);
    EXPECT_EQ(u8_at(1591), 1u);
    if (r.refused) {
      ASSERT_EQ(log().size(), 2u);
      EXPECT_EQ(u8_at(1205), 1u);
      // The refusal leaves before the velocity is computed, so the seed remains.
      EXPECT_EQ(f(576), 99.0f);
      continue;
    }
    ASSERT_EQ(log().size(), 3u);
    EXPECT_EQ(log()[2].fn, CHANGE);
    EXPECT_EQ(u8_at(1205), 0u);
    // The partner's position replaces the point after the raise, so its height stays 0.
    if (r.linked) {  // toward (10, 0, 16) with the object's fourth word 8: d = (0, 0, 6, 8) / 10
      EXPECT_EQ(f(1488), 10.0f);
      EXPECT_EQ(f(1500), 8.0f);
      EXPECT_NEAR(f(576), 0.0f, 1e-5);
      EXPECT_NEAR(f(580), 0.0f, 1e-5);
      EXPECT_NEAR(f(584), 0.6f * r.speed, 1e-4);
    } else {  // toward (13, 4, 10): d = (3, 4, 0) / 5
      EXPECT_EQ(f(1492), 4.0f);
      EXPECT_NEAR(f(576), 0.6f * r.speed, 1e-4);
      EXPECT_NEAR(f(580), 0.8f * r.speed, 1e-4);
      EXPECT_NEAR(f(584), 0.0f, 1e-5);
    }
  }
}

TEST_F(Family2SetActionTest, UntargetedDashTakesATimerAndATargetOnTheActorStands) {
  for (const u32 action : {5u, 10u, 11u}) {
    SCOPED_TRACE(action);
    target(0, 1, 0);
    psp_store_u8(ACTOR + 1591, 1);
    // 10 % 120 = 10, and (10 + 90) / 2 = 50 frames.
    psp_store_u16(ACTOR + 802, 10);
    set_action(2, action);
    expect_calls({ge::actor_clear_velocity_acceleration::address, CHANGE}, 2, action);
    EXPECT_EQ(u8_at(1591), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 50u);
  }
  // A target point on the actor (and a fourth word of 0): no velocity.
  at(5.0f, 6.0f, 7.0f);
  // Kind 80 skips the raise; with it the aim would sit 20 above the actor and the length would not
  // be zero.
  psp_store_u8(ACTOR + 488, 80);
  target(2, 2, 0);
  target_point(5.0f, 6.0f, 7.0f, 0.0f);
  for (const u32 o : {576u, 580u, 584u}) psp_store_float(ACTOR + o, 99.0f);
  // A squared length of 0 selects a scale of 0 instead of dividing, so each component ends as 0.
  set_action(2, 5);
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_EQ(f(580), 0.0f);
  EXPECT_EQ(f(584), 0.0f);
}

// The setter's 128-byte frame keeps ra at +28 and the callee-saved registers below it.
TEST_F(Family2SetActionTest, FrameKeepsTheReturnAddressAtPlus28) {
  // Zeroed beforehand so that the return address found there must have been stored by this call.
  psp_store_u32(STACK_TOP - 128 + 28, 0);
  // Group 6 goes straight to the change, which is enough to open and close the frame. The slots
  // are read below the restored stack pointer, where the saved values still lie.
  set_action(6, 0);
  EXPECT_EQ(psp_load_u32(STACK_TOP - 128 + 28), GuestTest::RETURN_POINT);
  EXPECT_EQ(psp_load_u32(STACK_TOP - 128 + 20), reg(R_S4));  // the caller's s4, restored from +20
  EXPECT_EQ(psp_load_u32(STACK_TOP - 128 + 4), reg(R_S0));   // and s0 from +4
}

}  // namespace
