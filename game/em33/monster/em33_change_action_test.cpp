/*
 * Runs the em33 set-up entries and change-action method against faked callees, then checks the
 * order and arguments of the calls and the fields left in the actor. The fixture lays out a group
 * table and replaces the engine functions with fakes that append to one shared log; a few also
 * write the fields or registers that the method reads next. A test presets actor fields, clears
 * the log, sends a request and compares the log with the expected list. Since the fake core stores
 * the action it is given, state carries over between requests, and loops must preset whatever the
 * next case depends on.
 */
#include <bit>
#include <cmath>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/globals.h"
#include "game_records/game_task/globals.h"

namespace em = game::em33;
namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 OPERATION = 0x08C18000;  // virtual +244, faked
constexpr u32 PLAY_STATE = 0x08B40000;

struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Em33ChangeActionTest : public monster_test::MonsterTest {
 protected:
  std::vector<Call> log;
  // Handed back in v0 by the fake mode-46 query, so a test picks the placement branch by setting
  // this before its request.
  u32 mode46 = 0;
  f32 turn_left = 777.0f;  // what the turn-rate update leaves in +1900
  // Captured inside the turn-rate fake, because the shortening step later loads 300 into f12 and
  // the registers no longer show the original arguments after the request.
  f32 seen_f12 = 0, seen_f13 = 0;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em33::kit_register_module, VTABLE, em::em33_change_action::address);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_OPERATION, OPERATION);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    // The group table as this test lays it out: 0 gauge a, 1 turning, 2 gauge b, 3 placement,
    // 4 height, 5..7 the plain request.
    const u32 cases[8] = {em::em33_change_action_gauge_a::address,   em::em33_change_action_turning::address,
                          em::em33_change_action_gauge_b::address,   em::em33_change_action_placement::address,
                          em::em33_change_action_height::address,    em::em33_change_action_plain::address,
                          em::em33_change_action_plain::address,     em::em33_change_action_plain::address};
    // The method jumps through these words, so each must hold the address of one of its own inner
    // entries. A group number in the tests means a position in this array.
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM33_CHANGE_ACTION_GROUPS + 4 * g, cases[g]);
    // These fakes only record the call and leave the registers as they are, v0 included. A test
    // that needs a result has to install its own fake over this one, as the set-up test does for
    // the hit points.
    for (const u32 fn : {u32{gt::actor_pick_initial_target::address}, u32{gt::actor_gauge0_end::address},
                         u32{gt::actor_gauge0_raise_threshold::address}, u32{gt::actor_gauge2_end::address},
                         u32{gt::actor_gauge2_raise_threshold::address}, u32{gt::actor_place_from_area_table::address},
                         u32{gt::kind_value_scaled::address}, u32{gt::actor_set_motion_from_kind_table::address},
                         OPERATION}) {
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    // Storing the action makes the order of two core calls visible: after a placement or height
    // request the actor holds the requested index, not the one it started with. The next case must
    // therefore write the current index again.
    fake_fn(gt::actor_change_action::address, [this] {
      log_call(gt::actor_change_action::address);
      psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET, reg(R_A1));
      psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER, reg(R_A2));
    });
    // Writes the remaining approach before the method goes on, so the value under test is either
    // replaced by the measured distance, reduced by the scaled size, or left alone.
    fake_fn(gt::actor_turn_rate_update::address, [this] {
      log_call(gt::actor_turn_rate_update::address);
      seen_f12 = guest_regs.f[12];
      seen_f13 = guest_regs.f[13];
      psp_store_float(reg(R_A0) + GAME_ACTOR_APPROACH_LEFT, turn_left);
    });
    // Returns its result in f0, where the method picks it up. With a size of 50 and f12 = 300 it
    // gives 50 / 100 * 300 = 150.
    fake_fn(gt::actor_size_scaled_value::address, [this] {
      log_call(gt::actor_size_scaled_value::address);
      guest_regs.f[0] = psp_load_u16(reg(R_A0) + GAME_ACTOR_SIZE_PERCENT) / 100.0f * guest_regs.f[12];
    });
    fake_fn(ge::record_mode46_value::address, [this] {
      log_call(ge::record_mode46_value::address);
      reg(R_V0) = mode46;
    });
  }

  void log_call(u32 fn) { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); }

  // Does not clear the log, so a caller that loops must do so itself or see calls from the
  // previous pass.
  void request(u32 group, u32 index, u32 mode) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    reg(R_A2) = index;
    reg(R_A3) = mode;
    call(em::em33_change_action::address);
  }

  // Group, index and mode are compared as whole words: the method masks them for its decisions but
  // forwards the registers unmasked, so a group of 0x10008 must arrive as 0x10008.
  Call core(u32 group, u32 index, u32 mode) const { return {gt::actor_change_action::address, ACTOR, group, index, mode}; }
  f32 speed() const { return psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED); }
};

// The calls a request made, without their register leftovers beyond a0.
std::vector<u32> fns(const std::vector<Call>& log) {
  std::vector<u32> out;
  for (const Call& c : log) out.push_back(c.fn);
  return out;
}

TEST_F(Em33ChangeActionTest, SetUpGivesKindHitPointsAndRequestsRestingAction) {
  // Replaces the logging fake from the fixture with one that also returns a value wider than the
  // hit-point fields. Storing 0x12345 in 16 bits leaves 0x2345 in both the current and the maximum
  // field.
  fake_fn(gt::kind_value_scaled::address, [this] {
    log_call(gt::kind_value_scaled::address);
    reg(R_V0) = 0x12345;  // only the low 16 bits are kept
  });
  // Both entries must give the same result, since the first one simply runs on into the second.
  for (const u32 entry : {u32{em::em33_entry_40::address}, u32{em::em33_entry_init::address}}) {
    SCOPED_TRACE(entry);
    log.clear();
    // The fields start out non-zero on each pass, so a clear that did not happen would show, and
    // the second entry cannot pass on what the first one left.
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 2);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 3);
    psp_store_u8(ACTOR + GAME_ACTOR_LAYER1_COPY, 4);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 3);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 7);
    // With this flag set, the change-action call at the end would pick a target first and the log
    // would hold five calls instead of four.
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
    reg(R_A0) = ACTOR;
    call(entry);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER1_COPY), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), 0x2345u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX), 0x2345u);
    EXPECT_EQ(speed(), 1.0f);
    ASSERT_EQ(log.size(), 4u);
    // The set-up loads only a0 and a1 for this call. The other two registers are leftovers, so
    // they are compared with themselves.
    EXPECT_EQ(log[0], (Call{gt::kind_value_scaled::address, ACTOR, 0, log[0].a2, log[0].a3}));
    EXPECT_EQ(log[1], (Call{gt::actor_set_motion_from_kind_table::address, ACTOR, 1, 0, 0}));
    EXPECT_EQ(log[2].fn, OPERATION);
    EXPECT_EQ(log[2].a0, ACTOR);
    // group 0 goes through the gauge-a case, index 1 names nothing there: the plain request
    EXPECT_EQ(log[3], core(0, 1, 0));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_SET), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER), 1u);
  }
}

TEST_F(Em33ChangeActionTest, UncontrolledActorDropsModeThreeAndFour) {
  // Only the low byte of the mode decides: 0x103 reduces to 3 and 0x7704 to 4, and both are
  // dropped before the core is reached.
  for (const u32 mode : {3u, 4u, 0x103u, 0x7704u}) {
    SCOPED_TRACE(mode);
    log.clear();
    request(5, 2, mode);
    EXPECT_TRUE(log.empty());
  }
  for (const u32 mode : {0u, 1u, 2u, 5u}) {
    SCOPED_TRACE(mode);
    log.clear();
    request(5, 2, mode);
    EXPECT_EQ(log, (std::vector<Call>{core(5, 2, mode)}));
  }
}

TEST_F(Em33ChangeActionTest, ControlledActorPicksTargetFirstForEveryMode) {
  // The mode check sits on the other branch of this flag, so modes 3 and 4 get through here
  // although they are dropped when the flag is clear.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  for (const u32 mode : {0u, 3u, 4u}) {
    SCOPED_TRACE(mode);
    log.clear();
    request(6, 2, mode);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].fn, gt::actor_pick_initial_target::address);
    EXPECT_EQ(log[0].a0, ACTOR);
    EXPECT_EQ(log[0].a1, 1u);
    EXPECT_EQ(log[1], core(6, 2, mode));
  }
}

TEST_F(Em33ChangeActionTest, GroupsBeyondTheTableAreOnlyForwarded) {
  // a group of 8 or more (its low 16 bits) reads no table word
  psp_store_u32(EM33_CHANGE_ACTION_GROUPS + 4 * 8, 0xDEAD0001);
  // 0x10008 has 8 in its low 16 bits and so counts as out of range too. Index 10 is used because
  // it would step a gauge if the request reached group 0 by mistake.
  for (const u32 group : {8u, 9u, 0xFFFFu, 0x10008u}) {
    SCOPED_TRACE(group);
    log.clear();
    request(group, 10, 0);
    EXPECT_EQ(log, (std::vector<Call>{core(group, 10, 0)}));
  }
  // the low 16 bits select: 0x10000 is group 0 (gauge a), which steps gauge 2 for index 10
  log.clear();
  request(0x10000, 10, 0);
  EXPECT_EQ(fns(log), (std::vector<u32>{gt::actor_gauge2_raise_threshold::address, gt::actor_change_action::address}));
}

TEST_F(Em33ChangeActionTest, GaugeCasesStepTheirGauges) {
  struct Case {
    u32 group, index, gauge;  // gauge 0: none
  };
  // The same index means different things per group: 5 raises gauge 0 in group 2 but does nothing
  // in group 0, and 8 and 10 act only in group 0. The index 0x1000A is matched by its low 16 bits,
  // which are 10.
  const Case CASES[] = {
      {0, 10, gt::actor_gauge2_raise_threshold::address}, {0, 9, gt::actor_gauge0_raise_threshold::address},
      {0, 8, gt::actor_gauge0_end::address},              {0, 5, 0},
      {0, 0x1000A, gt::actor_gauge2_raise_threshold::address},
      {2, 5, gt::actor_gauge0_raise_threshold::address},  {2, 3, gt::actor_gauge2_end::address},
      {2, 8, 0},                                          {2, 10, 0},
  };
  // with +1755 set the target pick runs first and leaves a0 changed
  for (const u32 controlled : {0u, 1u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, controlled);
    for (const Case& c : CASES) {
      SCOPED_TRACE(controlled * 10000 + c.group * 100 + c.index);
      log.clear();
      request(c.group, c.index, 2);
      // Drops the target pick from the front, so the checks below can use the same positions for
      // both settings of the flag.
      if (controlled != 0) log.erase(log.begin());
      ASSERT_EQ(log.size(), c.gauge != 0 ? 2u : 1u);
      EXPECT_EQ(log.back(), core(c.group, c.index, 2));
      if (c.gauge != 0) {
        EXPECT_EQ(log[0].fn, c.gauge);
        EXPECT_EQ(log[0].a0, ACTOR);
      }
    }
  }
}

// The points differ by 3 in x and 4 in z, so the stored distance is 5. The heights 50 and -90
// would push it to about 140 if y were counted.
TEST_F(Em33ChangeActionTest, TurningToTargetStoresHorizontalDistance) {
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 2);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 1.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 50.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, 2.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 4.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, -90.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 6.0f);
  for (const u32 index : {15u, 16u, 17u, 18u, 19u, 20u}) {
    SCOPED_TRACE(index);
    log.clear();
    // Preset to 2.0 so that indices 15 and 18, which must not touch the speed, still show
    // 0x40000000 afterwards.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 0);
    request(1, index, 0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].fn, gt::actor_turn_rate_update::address);
    EXPECT_EQ(log[0].a1, 2u);
    EXPECT_EQ(seen_f12, 900.0f);
    EXPECT_EQ(seen_f13, 500.0f);
    EXPECT_EQ(log[1], core(1, index, 0));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 1u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 5.0f);  // (3, 4) apart; y ignored
    const bool faster = index == 16 || index == 17 || index == 19 || index == 20;
    EXPECT_EQ(std::bit_cast<u32>(speed()), faster ? 0x3F933333u : 0x40000000u);
  }
  // the position and target themselves are left as they were
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION + 4), 50.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4), -90.0f);
}

TEST_F(Em33ChangeActionTest, TurningWithoutTargetDrawsStepTimer) {
  struct Case {
    u32 seed, timer;
  };
  // The timer runs from 90 to 149. Seed 119 gives (119 + 180) / 2 = 149 after dropping the half,
  // seed 120 wraps back to 90, and seed 1 gives 181 / 2, also 90. Seed 0xFFFF leaves a remainder
  // of 15 and so gives 97.
  const Case CASES[] = {{0, 90}, {120, 90}, {119, 149}, {239, 149}, {0xFFFF, (0xFFFF % 120 + 180) / 2}, {1, 90}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.seed);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.seed);
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
    psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 1.0f);
    // With no target the distance is not measured, so what the turn-rate fake wrote must survive
    // the request.
    turn_left = 33.0f;
    request(1, 15, 0);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.timer);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 33.0f);
  }
}

TEST_F(Em33ChangeActionTest, TurningShortIndicesSetTurnRateAndShortenApproach) {
  struct Case {
    u32 index, target_kind;
    f32 f13, left_before, left_after;
    bool scaled;
  };
  // size 50 %: the shortening is 300 x 50 / 100 = 150
  const Case CASES[] = {
      {1, 0, 100.0f, 400.0f, 400.0f, false}, {2, 2, 100.0f, 400.0f, 400.0f, false},
      {3, 0, 100.0f, 400.0f, 400.0f, false}, {9, 2, 300.0f, 400.0f, 400.0f, false},
      {10, 0, 300.0f, 400.0f, 250.0f, true}, {14, 2, 300.0f, 400.0f, 250.0f, true},
      {10, 1, 300.0f, 400.0f, 400.0f, false}, {14, 1, 300.0f, 120.0f, 120.0f, false},
      {14, 0, 300.0f, 150.0f, 0.0f, true},   {10, 2, 300.0f, 100.0f, 0.0f, true},
      {10, 0, 300.0f, -5.0f, 0.0f, true},
  };
  // The stored size feeds the faked scaling, which turns the 300 passed in into the 150 taken off
  // the approach.
  psp_store_u16(ACTOR + GAME_ACTOR_SIZE_PERCENT, 50);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.index * 10 + c.target_kind);
    log.clear();
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, c.target_kind);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
    // The starting distance has to go in through the fake, because a value written straight to the
    // actor would be overwritten by the turn-rate call.
    turn_left = c.left_before;
    request(1, c.index, 1);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].fn, gt::actor_turn_rate_update::address);
    EXPECT_EQ(log[0].a1, 0u);
    EXPECT_EQ(seen_f12, 1000.0f);
    EXPECT_EQ(seen_f13, c.f13);
    // The third call is the size scaling, made only for indices 10 and 14 and only when the target
    // kind is not 1.
    EXPECT_EQ(log.size(), c.scaled ? 3u : 2u);
    EXPECT_EQ(log.back(), core(1, c.index, 1));
    const f32 left = psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT);
    EXPECT_EQ(left, c.left_after);
    // Negative zero compares equal to 0.0, so the sign is checked separately: a clamped approach
    // must be plain positive zero.
    EXPECT_FALSE(std::signbit(left));
    EXPECT_EQ(speed(), 2.0f);
  }
}

TEST_F(Em33ChangeActionTest, TurningOtherIndicesOnlyForward) {
  for (const u32 index : {0u, 4u, 8u, 11u, 13u, 21u, 0x10010u + 0x0u}) {
    SCOPED_TRACE(index);
    log.clear();
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
    request(1, index, 0);
    if ((index & 0xFFFF) == 16) {
      // Two calls are the turn-rate update and the core. The pass stops here because index 16 also
      // changes the speed, which the checks below expect to be untouched.
      EXPECT_EQ(log.size(), 2u);  // the low 16 bits name 16
      continue;
    }
    EXPECT_EQ(log, (std::vector<Call>{core(1, index, 0)}));
    EXPECT_EQ(speed(), 2.0f);
  }
}

TEST_F(Em33ChangeActionTest, PlacementAsksCoreForCurrentIndexFirst) {
  struct Case {
    u32 index, mode46;
    bool placed;
  };
  // The value 0x100 has a zero low byte, so it shows that the whole word is tested. Index 2 with a
  // non-zero value shows that the query is not even made for other indices.
  const Case CASES[] = {{1, 1, true}, {1, 0x100, true}, {1, 0, false}, {2, 1, false}, {7, 0, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.index * 1000 + c.mode46);
    log.clear();
    mode46 = c.mode46;
    // Written on each pass because the previous request left its own index here through the fake
    // core.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 7);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
    request(3, c.index, 2);
    std::vector<u32> expected;
    if (c.index == 1) expected.push_back(ge::record_mode46_value::address);
    if (c.placed) expected.push_back(gt::actor_place_from_area_table::address);
    expected.push_back(gt::actor_change_action::address);
    expected.push_back(gt::actor_change_action::address);
    ASSERT_EQ(fns(log), expected);
    if (c.index == 1) {
      EXPECT_EQ(log[0].a0, PLAY_STATE);
      EXPECT_EQ(log[0].a1, ACTOR);
    }
    if (c.placed) {
      EXPECT_EQ(log[1].a0, ACTOR);
    }
    EXPECT_EQ(log[log.size() - 2], core(3, 7, 2));  // the current index, then the requested one
    EXPECT_EQ(log.back(), core(3, c.index, 2));
    EXPECT_EQ(speed(), 1.0f);
  }
}

TEST_F(Em33ChangeActionTest, HeightCaseAtIndexSixteenPlacesAndTurns) {
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 3);
  // Area 3 selects the fourth float of the table, 3 * 4 = 12 bytes in.
  psp_store_float(AREA_HEIGHTS + 12, -42.5f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 9.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 5);
  // It is the current index that triggers the placement, not the requested one, which is 2 here.
  // The first core call in the log repeats this 16.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 16);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 119);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
  request(4, 2, 0);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), -42.5f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 149u);
  EXPECT_EQ(speed(), 1.0f);
  EXPECT_EQ(log, (std::vector<Call>{core(4, 16, 0), core(4, 2, 0)}));

  // with a target: the approach flag and the x-z distance
  log.clear();
  // The first request left index 2 in the actor, so without this the height branch would not run
  // again.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 16);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 1);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 6.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, -8.0f);
  request(4, 16, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 1u);
  // The offsets 6 and -8 give a distance of 10. The heights differ as well, -42.5 against 100, and
  // must not count.
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 10.0f);
  EXPECT_EQ(log, (std::vector<Call>{core(4, 16, 0), core(4, 16, 0)}));
}

TEST_F(Em33ChangeActionTest, HeightCaseElsewhereOnlySetsSpeed) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 15);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 9.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 5);
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 7);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1234);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
  // Requesting 16 while the current index is 15 must not place the actor. Ground, approach and
  // timer hold odd values beforehand so that a stray write would show.
  request(4, 16, 2);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 9.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 7u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1234u);
  EXPECT_EQ(speed(), 1.0f);
  EXPECT_EQ(log, (std::vector<Call>{core(4, 15, 2), core(4, 16, 2)}));
}

}  // namespace
