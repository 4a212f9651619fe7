/*
 * Runs the em21 change-of-action steps and the waypoint choice on guest memory, with the game_task
 * functions they call replaced by fakes. The first fixture's fakes mostly append a snapshot of
 * a0..a3 to a log, so a test can check which calls were made, in which order and with which
 * arguments. A test patches a word of a case table to send an action to the block it wants, stores
 * the actor's fields, runs the step and then reads the log and the fields back. The second fixture
 * calls the waypoint choice directly and looks only at its index and out vector.
 */
#include <cmath>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;

namespace {

constexpr u32 ACTOR = monster_test::MONSTER;
// The decision gate reaches METHOD through the actor's first word, so a gated request shows up in
// the log as METHOD instead of actor_change_action.
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 METHOD = 0x08C18000;  // the change-of-action method, faked
constexpr u32 WORK = ACTOR + EM21_MONSTER_WORK;
constexpr u32 KIND = 21;
// The chain the waypoint choice follows: the kind's record points to WAYPOINT_BLOCK, the word at
// +8 there is AREA_TABLE, and the faked actor_id_switch turns that into RUN, four points of 12
// bytes. AREA_TABLE itself needs no contents, because only its address is passed on.
constexpr u32 WAYPOINT_BLOCK = 0x08C30000, AREA_TABLE = 0x08C31000, RUN = 0x08C32000;

// One faked call with a0..a3 as they stood on entry. A register the step did not set for that call
// holds a leftover, so whole records are compared only where the four values are known or copied
// from the record itself.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

// The tests that never set the decision byte, the mode or the approach byte count on guest memory
// starting at zero.
class Em21ChangeGroupsTest : public monster_test::MonsterTest {
 protected:
  std::vector<Call> log;
  // The fakes read these members when they are called, so a test can change them between two runs.
  f32 hp_fraction = 0.5f;
  // What the area test returns in v0. With the decision byte set, 0 makes the gate replace the
  // request and 1 lets it go on.
  u32 out_of_area = 0;
  u32 yaw_to_target = 0, yaw_to_next = 0;
  // The float arguments of actor_approach_begin, one entry per approach call. Their indexes follow
  // the approach calls, not the positions in the log.
  std::vector<f32> f12s, f13s;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em21::kit_register_module, VTABLE, METHOD);
    // These fakes only record. They write no guest memory, so whatever the step reads after such a
    // call is what the test stored before it.
    for (const u32 fn : {u32{gt::actor_gauge0_end::address}, u32{gt::actor_gauge1_end::address},
                         u32{gt::actor_gauge0_raise_threshold::address}, u32{gt::actor_gauge1_raise_threshold::address},
                         u32{gt::actor_gauge2_raise_threshold::address}, u32{gt::actor_gauge3_raise_threshold::address},
                         u32{gt::actor_change_action::address}, METHOD, u32{gt::actor_resolve_target_point::address},
                         u32{gt::actor_target_choice_switch::address}}) {
      fake_fn(fn, [this, fn] { note(fn); });
    }
    // The approach byte is not written here, so the group 1 timer branch, which tests that byte
    // after the call, depends on what the test put there.
    fake_fn(gt::actor_approach_begin::address, [this] {
      note(gt::actor_approach_begin::address);
      f12s.push_back(guest_regs.f[12]);
      f13s.push_back(guest_regs.f[13]);
    });
    // Not logged, so the expected call lists for group 1 leave it out. The result goes back in f0.
    fake_fn(gt::actor_kind_hp_fraction::address, [this] { guest_regs.f[0] = hp_fraction; });
    fake_fn(em::em21_flag20_or_other_area_test::address, [this] {
      note(em::em21_flag20_or_other_area_test::address);
      reg(R_V0) = out_of_area;
    });
    // Not logged either. The waypoint case calls it twice, first towards the target point and then
    // towards the waypoint in the stack frame, and a2 tells the two apart.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      if (reg(R_A2) != ACTOR + GAME_ACTOR_TARGET_POINT) {
        EXPECT_EQ(psp_load_float(reg(R_A2)), 800.0f);  // the waypoint after the nearest
        EXPECT_EQ(reg(R_A2), reg(R_SP) + 16);         // in the step's 48-byte frame
        EXPECT_EQ(reg(R_SP) & 7, 0u);                 // a whole frame keeps sp aligned
      }
      reg(R_V0) = reg(R_A2) == ACTOR + GAME_ACTOR_TARGET_POINT ? yaw_to_target : yaw_to_next;
    });
    // The waypoint choice runs for real over a ring whose nearest point is number 2.
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, WAYPOINT_BLOCK);
    psp_store_u32(WAYPOINT_BLOCK + 8, AREA_TABLE);
    // Only X differs. From an actor at X 0 the distances are 1000, 900, 10 and 800, so the choice
    // returns index 2 and hands back point 3, whose X is 800.
    const f32 xs[4] = {1000.0f, 900.0f, 10.0f, 800.0f};
    for (u32 i = 0; i < 4; ++i) psp_store_float(RUN + 12 * i, xs[i]);
    fake_fn(gt::actor_id_switch::address, [this] {
      note(gt::actor_id_switch::address);
      reg(R_V0) = RUN;
    });
    // Case tables: word k is the block the Part gives for action k.
    for (u32 k = 0; k < 28; ++k) psp_store_u32(EM21_GROUP2_CHANGE_CASES + 4 * k, em::psp_func_09D1DD60::address);
    for (u32 k = 0; k < 13; ++k) psp_store_u32(EM21_GROUP3_CHANGE_CASES + 4 * k, em::psp_func_09D1DE64::address);
  }

  // Must run before a fake sets v0 or anything else, so that the record shows the registers as the
  // step left them.
  void note(u32 fn) { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); }

  // Clears the records but not guest memory: fields and table words set before an earlier run in
  // the same test still hold.
  void run(u32 entry, u32 action, u32 mode = 2) {
    log.clear();
    f12s.clear();
    f13s.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = action;
    reg(R_A2) = mode;
    call(entry);
  }

  // The record pass_change should produce: the group in a1, then the action and the mode as they
  // stand in s1 and s2.
  Call change(u32 group, u32 action, u32 mode = 2) const {
    return {gt::actor_change_action::address, ACTOR, group, action, mode};
  }
  Call call_of(u32 fn) const { return {fn, ACTOR, 0, 0, 0}; }
  // The order of calls alone, for lists where some argument registers hold leftovers.
  std::vector<u32> fns() const {
    std::vector<u32> out;
    for (const Call& c : log) out.push_back(c.fn);
    return out;
  }
};

TEST_F(Em21ChangeGroupsTest, Group0GaugeStepsByAction) {
  const u32 G1R = gt::actor_gauge1_raise_threshold::address, G1E = gt::actor_gauge1_end::address,
            G3R = gt::actor_gauge3_raise_threshold::address, G2R = gt::actor_gauge2_raise_threshold::address,
            G0R = gt::actor_gauge0_raise_threshold::address, G0E = gt::actor_gauge0_end::address;
  // A gauge of 0 means no gauge call is expected. The last case shows that the comparisons use the
  // low 16 bits while the change receives the whole register: 0x1002A is treated as 42 but passed
  // on as 0x1002A.
  const struct {
    u32 action, gauge;
  } CASES[] = {{42, G1R}, {19, G1R}, {17, G1R}, {13, G1R}, {41, G1E}, {16, G1E}, {12, G1E}, {10, G1E},
               {22, G3R}, {20, G2R}, {15, G0R}, {6, G0R},   {14, G0E}, {8, G0E},   {5, G0E},   {0, 0},
               {1, 0},    {7, 0},    {9, 0},    {11, 0},   {18, 0},   {43, 0},   {0x10000 + 42, G1R}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.action);
    // Values other than the expected 1.0 and 0, stored again for each case, so that a missing
    // write would be noticed.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 3.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 4);
    run(em::em21_change_action_group0::address, c.action);
    std::vector<u32> want;
    if (c.gauge != 0) want.push_back(c.gauge);
    want.push_back(gt::actor_change_action::address);
    EXPECT_EQ(fns(), want);
    EXPECT_EQ(log.back(), change(0, c.action));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  }
}

// In group 0 action 21 resets a counter and makes no gauge call, whereas in block 2 of group 2 the
// same number raises gauge 2.
TEST_F(Em21ChangeGroupsTest, Group0Action21ClearsItsMarkOnly) {
  psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, 5);
  run(em::em21_change_action_group0::address, 21);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTER_1522), 0u);
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_change_action::address});
}

TEST_F(Em21ChangeGroupsTest, Group1Action0AboveTheThresholdApproaches) {
  // The comparison is strict, so hit points equal to the threshold keep action 0.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 500);  // threshold 0.5 * 1000 = 500: not below
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 250);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 3);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 3.0f);
  run(em::em21_change_action_group1::address, 0);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_approach_begin::address, gt::actor_change_action::address}));
  EXPECT_EQ(log[0].a1, 0u);
  EXPECT_EQ(f12s[0], 1000.0f);
  EXPECT_EQ(f13s[0], 500.0f);
  EXPECT_EQ(log[1], change(1, 0));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 95u);  // (250 % 120 + 180) / 2
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
}

// One point under the threshold of 500 rewrites s1 to 3 and jumps into the action 3 branch, so the
// approach takes flags 6 and the stored remaining distance, and the change is told 3 instead of 0.
TEST_F(Em21ChangeGroupsTest, Group1Action0BelowTheThresholdRunsAsAction3) {
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 499);
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 321.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);  // a target point: no timer
  // An arbitrary mark that would be overwritten if the timer were seeded in spite of the approach
  // byte.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
  run(em::em21_change_action_group1::address, 0);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_approach_begin::address, gt::actor_change_action::address}));
  EXPECT_EQ(log[0].a1, 6u);
  EXPECT_EQ(f12s[0], 321.0f);
  EXPECT_EQ(f13s[0], 0.0f);
  EXPECT_EQ(log[1], change(1, 3));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 7u);
}

TEST_F(Em21ChangeGroupsTest, Group1ThresholdComparesSigned) {
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  // Read unsigned this would be 65535, far above the threshold of 500, and action 0 would stay.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 0xFFFF);  // -1 hit points
  run(em::em21_change_action_group1::address, 0);
  EXPECT_EQ(log.back(), change(1, 3));
  hp_fraction = -0.5f;  // threshold -500
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 0xFE0C);  // -500: not below
  run(em::em21_change_action_group1::address, 0);
  EXPECT_EQ(log.back(), change(1, 0));
  // The maximum is a signed halfword converted as a signed word: 0.5 * -100 = -50.
  hp_fraction = 0.5f;
  // Zero-extended, the maximum would be 65436 and the threshold 32718, which would put -40 below
  // it and wrongly select action 3.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 0xFF9C);                 // -100
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 0xFFD8);                     // -40: not below -50
  run(em::em21_change_action_group1::address, 0);
  EXPECT_EQ(log.back(), change(1, 0));
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 0xFFC4);                     // -60: below
  run(em::em21_change_action_group1::address, 0);
  EXPECT_EQ(log.back(), change(1, 3));
}

TEST_F(Em21ChangeGroupsTest, Group1Action3WithoutTargetSetsTheTimer) {
  // The largest remainder of the seed modulo 120, hence the top of the timer range: 299 / 2
  // truncates to 149. A remainder of 0 gives the bottom, 90.
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 119);
  run(em::em21_change_action_group1::address, 3);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 149u);  // (119 + 180) / 2
  EXPECT_EQ(log.back(), change(1, 3));
}

TEST_F(Em21ChangeGroupsTest, Group1Action1SetsTheApproachBudget) {
  // With the current mode at 0 the step must clear this byte and give the full 1000, whatever the
  // target point holds.
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);  // left from a target point before
  run(em::em21_change_action_group1::address, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 1000.0f);
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_change_action::address});

  // Any mode other than 0 takes the distance to the target point, less a margin of 300.
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 3);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 100.0f);
  // A large height that would swamp the result if Y entered the distance.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 9999.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 400.0f);    // dx 300
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 500.0f);  // dz 400: 500 away
  run(em::em21_change_action_group1::address, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 200.0f);  // 500 - 300

  // 250 - 300 would be -50, and the step raises a negative remainder to 0.
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 250.0f);   // dx 150
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 300.0f);  // dz 200: 250 away
  run(em::em21_change_action_group1::address, 1);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 0.0f);
}

// Action 2 matches none of the group 1 branches, so only the common writes and the change remain.
TEST_F(Em21ChangeGroupsTest, Group1Action2OnlyChanges) {
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 5);
  run(em::em21_change_action_group1::address, 2);
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_change_action::address});
  EXPECT_EQ(log[0], change(1, 2));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 5u);
}

TEST_F(Em21ChangeGroupsTest, Groups2And3BeyondTheirTablesChangeNothing) {
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 3.0f);
  // 28 is the first action past the table. The step returns before reading a table word, but the
  // motion speed has already been written by then.
  run(em::em21_change_action_group2::address, 28);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 3.0f);
  run(em::em21_change_action_group3::address, 13);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  // The last valid actions, 27 and 12, still go through their tables.
  run(em::em21_change_action_group2::address, 27);
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_change_action::address});
  EXPECT_EQ(log[0], change(2, 27));
  run(em::em21_change_action_group3::address, 12);
  EXPECT_EQ(log[0], change(3, 12));
}

TEST_F(Em21ChangeGroupsTest, Group2Block1ClearsTheFlagApproachesAndRunsBlock2) {
  // Block 1 has no jump after its approach call: it runs on into block 2, which is why the gauge
  // step for action 19 follows the approach.
  psp_store_u32(EM21_GROUP2_CHANGE_CASES + 4 * 19, em::psp_func_09D1D9DC::address);
  psp_store_u8(WORK + EM21_WORK_FLAG, 1);
  run(em::em21_change_action_group2::address, 19);
  EXPECT_EQ(psp_load_u8(WORK + EM21_WORK_FLAG), 0u);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_approach_begin::address, gt::actor_gauge0_end::address,
                                     gt::actor_change_action::address}));
  EXPECT_EQ(log[0].a1, 2u);
  EXPECT_EQ(f12s[0], 1000.0f);
  EXPECT_EQ(f13s[0], 0.0f);
}

TEST_F(Em21ChangeGroupsTest, Group2Block2GaugeByAction) {
  const struct {
    u32 action, gauge;
  } CASES[] = {{25, gt::actor_gauge1_raise_threshold::address}, {24, gt::actor_gauge0_raise_threshold::address},
               {21, gt::actor_gauge2_raise_threshold::address}, {20, gt::actor_gauge1_end::address},
               {19, gt::actor_gauge0_end::address},             {3, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.action);
    // This address is the point where block 1's approach call returns. Entered through the table
    // it skips the flag and the approach, so neither is expected here.
    psp_store_u32(EM21_GROUP2_CHANGE_CASES + 4 * c.action, em::psp_func_09D1D9F4::address);
    run(em::em21_change_action_group2::address, c.action);
    std::vector<u32> want;
    if (c.gauge != 0) want.push_back(c.gauge);
    want.push_back(gt::actor_change_action::address);
    EXPECT_EQ(fns(), want);
    EXPECT_EQ(log.back(), change(2, c.action));
  }
}

TEST_F(Em21ChangeGroupsTest, DecisionGateTurnsGatedRequestsIntoIdle) {
  const struct {
    u32 entry, table, action, block;
  } BLOCKS[] = {{em::em21_change_action_group2::address, EM21_GROUP2_CHANGE_CASES, 3, em::psp_func_09D1D9F4::address},
                {em::em21_change_action_group2::address, EM21_GROUP2_CHANGE_CASES, 4, em::psp_func_09D1DADC::address},
                {em::em21_change_action_group2::address, EM21_GROUP2_CHANGE_CASES, 5, em::psp_func_09D1DB44::address},
                {em::em21_change_action_group2::address, EM21_GROUP2_CHANGE_CASES, 10, em::psp_func_09D1DB94::address},
                {em::em21_change_action_group3::address, EM21_GROUP3_CHANGE_CASES, 1, em::psp_func_09D1DDEC::address}};
  // The gate asks the area test only while this byte is set.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  for (const auto& b : BLOCKS) {
    SCOPED_TRACE(b.action);
    psp_store_u32(b.table + 4 * b.action, b.block);
    out_of_area = 0;
    run(b.entry, b.action);
    // Exactly two calls: the area test and the replacement request. The step leaves through its
    // exit, so actor_change_action must not follow.
    ASSERT_EQ(log.size(), 2u);
    // The gate sets only a0 and a1 for this call, so a2 and a3 are copied from the record to keep
    // leftovers out of the comparison.
    EXPECT_EQ(log[0], (Call{em::em21_flag20_or_other_area_test::address, ACTOR, 0, log[0].a2, log[0].a3}));
    EXPECT_EQ(log[1], (Call{METHOD, ACTOR, 0, 1, 0}));
    // out of the area, the request goes on
    out_of_area = 1;
    // Only the last call is checked, because the blocks differ in what they do between the gate
    // and the change.
    run(b.entry, b.action);
    EXPECT_EQ(log.back().fn, gt::actor_change_action::address);
  }
}

TEST_F(Em21ChangeGroupsTest, GateIsOpenWithoutTheDecisionByte) {
  // Word 1 of the table, for action 1. With the decision byte at 0 even the area test is not
  // called.
  psp_store_u32(EM21_GROUP3_CHANGE_CASES + 4, em::psp_func_09D1DDEC::address);
  run(em::em21_change_action_group3::address, 1);
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_change_action::address});
}

TEST_F(Em21ChangeGroupsTest, Group2Block3ApproachesNear) {
  psp_store_u32(EM21_GROUP2_CHANGE_CASES + 4 * 6, em::psp_func_09D1DADC::address);
  run(em::em21_change_action_group2::address, 6);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_approach_begin::address, gt::actor_change_action::address}));
  EXPECT_EQ(log[0].a1, 0u);
  EXPECT_EQ(f12s[0], 1000.0f);
  EXPECT_EQ(f13s[0], 500.0f);
  EXPECT_EQ(log[1], change(2, 6));
}

TEST_F(Em21ChangeGroupsTest, Group2Block4BecomesAction8) {
  // Block 4 puts 8 into s1 before the change, so a request for action 7 is stored as 8.
  psp_store_u32(EM21_GROUP2_CHANGE_CASES + 4 * 7, em::psp_func_09D1DB44::address);
  run(em::em21_change_action_group2::address, 7);
  EXPECT_EQ(log.back(), change(2, 8));
}

TEST_F(Em21ChangeGroupsTest, WaypointCaseWithoutDecisionResolvesTheTarget) {
  psp_store_u32(EM21_GROUP2_CHANGE_CASES + 4 * 10, em::psp_func_09D1DB94::address);
  run(em::em21_change_action_group2::address, 10);
  // Written before the decision byte is tested for the second time, so both ways through the
  // waypoint case set it.
  EXPECT_EQ(psp_load_u8(WORK + EM21_WORK_PASS_COUNT), 4u);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_resolve_target_point::address, gt::actor_change_action::address}));
  EXPECT_EQ(log[0].a1, ACTOR + GAME_ACTOR_TARGET_POINT);
  EXPECT_EQ(log[1], change(2, 10));
}

TEST_F(Em21ChangeGroupsTest, WaypointCaseChoosesTheNextWaypointAndTheVariant) {
  // Decision byte set but outside the area: the gate lets the request pass, and the same byte then
  // selects the waypoint choice instead of the plain target lookup.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  out_of_area = 1;
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x12340000 | 1000);  // only the low half is the yaw
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 300.0f);
  // The faked target switch writes nothing, so this point is still the target when the timer is
  // computed: 500 / 0.5 * 1.5 / 50 = 30.
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 400.0f);  // 500 away: timer 30
  // Angles count 65536 to a turn and are taken relative to the yaw of 1000. A difference of 8193
  // to 57343 to the target gives action 9. Otherwise a difference of 16384 to 49152 to the next
  // waypoint, both ends included, turns action 10 into 11.
  const struct {
    u32 action, to_target, to_next, result;
  } CASES[] = {
      {10, 1000 + 8192, 1000, 10},          // exactly 45 degrees: kept
      {10, 1000 + 8193, 1000, 9},           // beyond: action 9
      {10, 1000u - 8193u, 1000, 9},         // the other side
      {10, 1000u - 8192u, 1000 + 16384, 11},  // the next waypoint a quarter turn aside
      {10, 1000, 1000 + 49152, 11},
      {10, 1000, 1000 + 49153, 10},
      {10, 1000, 1000 + 16383, 10},
      {11, 1000, 1000 + 32768, 11},  // only action 10 changes
      {12, 1000, 1000 + 32768, 12},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.action << " " << c.to_target << " " << c.to_next);
    psp_store_u32(EM21_GROUP2_CHANGE_CASES + 4 * c.action, em::psp_func_09D1DB94::address);
    // 1000 - 8193 wraps below zero, so the fake's answer is cut back to a 16-bit angle. The step
    // masks the difference as well.
    yaw_to_target = c.to_target & 0xFFFF;
    yaw_to_next = c.to_next & 0xFFFF;
    // Cleared per case, so the 30 of an earlier case cannot pass for a new write.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);
    run(em::em21_change_action_group2::address, c.action);
    EXPECT_EQ(log.back(), change(2, c.result));
    // The request holds the index of the nearest point, 2, while the out vector holds the point
    // after it.
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 2u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 2u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), 2u);
    // Action 9 jumps to the change before the timer is computed, so the timer stays at 0.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.result == 9 ? 0u : 30u);
  }
  // the choice and the target switch were made with the frame's vector and the target point
  ASSERT_GE(log.size(), 3u);
  // Entry 0 is the gate's area test. The log is that of the last case only, since run clears it.
  EXPECT_EQ(log[1].fn, gt::actor_id_switch::address);
  EXPECT_EQ(log[2], (Call{gt::actor_target_choice_switch::address, ACTOR, ACTOR + GAME_ACTOR_TARGET_POINT,
                          log[2].a2, log[2].a3}));
}

TEST_F(Em21ChangeGroupsTest, Group3Blocks) {
  psp_store_u32(EM21_GROUP3_CHANGE_CASES + 4 * 2, em::psp_func_09D1DE30::address);
  run(em::em21_change_action_group3::address, 2);
  EXPECT_EQ(psp_load_u8(WORK + EM21_WORK_BYTE_19), 1u);
  EXPECT_EQ(log.back(), change(3, 2));

  psp_store_u32(EM21_GROUP3_CHANGE_CASES + 4 * 3, em::psp_func_09D1DE3C::address);
  run(em::em21_change_action_group3::address, 3);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_approach_begin::address, gt::actor_change_action::address}));
  EXPECT_EQ(log[0].a1, 0u);
  EXPECT_EQ(f12s[0], 1000.0f);
  // A negative near distance, unlike the +500 of the other approaches with flags 0.
  EXPECT_EQ(f13s[0], -500.0f);

  // This block leads straight to the exit, so an action inside the table can still end without a
  // change.
  psp_store_u32(EM21_GROUP3_CHANGE_CASES + 4 * 4, em::psp_func_09D1DE5C::address);
  run(em::em21_change_action_group3::address, 4);
  EXPECT_TRUE(log.empty());

  // An entry one step past the start of the change block, after a0 has been set there. pass_change
  // sets a0 again, so the arguments still come out complete. Mode 4 in place of the default 2
  // shows that the mode is carried through.
  psp_store_u32(EM21_GROUP3_CHANGE_CASES + 4 * 5, em::psp_func_09D1DE68::address);
  run(em::em21_change_action_group3::address, 5, 4);
  EXPECT_EQ(log.back(), change(3, 5, 4));
}

// Works without the monster set-up, since the waypoint choice calls nothing but actor_id_switch.
class Em21PickWaypointTest : public GuestTest {
 protected:
  u32 run_address = RUN;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, WAYPOINT_BLOCK);
    psp_store_u32(WAYPOINT_BLOCK + 8, AREA_TABLE);
    fake_fn(gt::actor_id_switch::address, [this] {
      // a0 is still the actor because the step loads only a1 before this call; a1 proves that the
      // kind's record was followed to its +8 word.
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), AREA_TABLE);
      reg(R_V0) = run_address;
    });
  }
  void point(u32 i, f32 x, f32 y, f32 z) {
    psp_store_float(RUN + 12 * i, x);
    psp_store_float(RUN + 12 * i + 4, y);
    psp_store_float(RUN + 12 * i + 8, z);
  }
  u32 pick() {
    // The 7s make a component that was not written stand out from the expected values.
    for (u32 k = 0; k < 3; ++k) psp_store_float(0x08C40000 + 4 * k, 7.0f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x08C40000;
    call(em::em21_pick_next_waypoint::address);
    return reg(R_V0);
  }
  f32 out(u32 k) const { return psp_load_float(0x08C40000 + 4 * k); }
};

// Index 0 alone could also mean that point 0 is nearest; the point (1000, 0, 1000) is what marks
// the absent run.
TEST_F(Em21PickWaypointTest, NoRunGivesIndex0AndTheFarPoint) {
  run_address = 0;
  EXPECT_EQ(pick(), 0u);
  EXPECT_EQ(out(0), 1000.0f);
  EXPECT_EQ(out(1), 0.0f);
  EXPECT_EQ(out(2), 1000.0f);
}

TEST_F(Em21PickWaypointTest, NearestIsChosenByXAndZAndTheNextIsHandedBack) {
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 50.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 0.0f);
  point(0, 100.0f, 0.0f, 0.0f);
  point(1, 50.0f, 10000.0f, 0.0f);  // nearest whatever its height
  point(2, 0.0f, -3.0f, 70.0f);
  point(3, 300.0f, 1.0f, 2.0f);
  // Distances are 100, 50, 70 and about 300, so point 1 wins and point 2 is handed back. Its
  // height of -3 is copied although heights play no part in the choice.
  EXPECT_EQ(pick(), 1u);
  EXPECT_EQ(out(0), 0.0f);
  EXPECT_EQ(out(1), -3.0f);
  EXPECT_EQ(out(2), 70.0f);
  // Now 10 away and nearest, and the point after it is (3 + 1) % 4 = 0.
  point(3, 10.0f, 7.0f, 0.0f);  // the last one: the ring wraps
  EXPECT_EQ(pick(), 3u);
  EXPECT_EQ(out(0), 100.0f);
  EXPECT_EQ(out(1), 0.0f);
}

// Points 1, 2 and 3 are all 30 away. A later point replaces the best only when strictly nearer, so
// index 1 stays and point 2, with X 30, is handed back.
TEST_F(Em21PickWaypointTest, TieKeepsTheLowerIndex) {
  point(0, 100.0f, 0.0f, 0.0f);
  point(1, 0.0f, 0.0f, 30.0f);
  point(2, 30.0f, 0.0f, 0.0f);
  point(3, 0.0f, 0.0f, -30.0f);
  EXPECT_EQ(pick(), 1u);
  EXPECT_EQ(out(0), 30.0f);
}

}  // namespace
