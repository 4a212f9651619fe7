// The em01 action change: the mode test, the target pick, the group-2 number cases, the group
// switch to the group routines and the local changes with placement, height and gauge steps.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em01/globals.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// A made-up address. SetUp stores it in PLAY_STATE_PTR and the mode46 fake compares a0 with it, so
// the handler has to pass the loaded pointer and not the pointer's own address.
constexpr u32 PLAY_STATE = 0x08C90000;
constexpr u32 AREA_ID = 5;

// The routines that the action change calls are replaced by fakes that write to a log, so a test
// reads the path through the handler as an ordered list. The text after "@" is the actor's step at
// the call, which stays 0 in these tests.
class Em01ChangeActionTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    // An empty register list logs the name alone. Without a list the fake also logs a1, which is
    // why the kind parameters appear as "params 0".
    actor_fake(gt::actor_pick_initial_target::address, "pick", {});
    actor_fake(gt::actor_load_kind_params::address, "params");
    const std::pair<u32, const char*> groups[] = {{em::em01_change_action_group0::address, "group0"},
                                                  {em::em01_change_action_group1::address, "group1"},
                                                  {em::em01_change_action_group2::address, "group2"},
                                                  {em::em01_change_action_group3::address, "group3"}};
    // The group routines take the number in a1 and the mode in a2, so both are logged. The group
    // itself is not passed on.
    for (const auto& [address, name] : groups) actor_fake(address, name, {R_A1, R_A2});
    // The fake leaves the speed at 2.0 after it has checked for 1.0, so each change in a chain
    // must store 1.0 again before its own call.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
      psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
      note("change " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    // Returns the test's mode46 in v0. A nonzero value makes the handler call the placement next.
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("mode46");
      reg(R_V0) = mode46;
    });
    const std::pair<u32, const char*> steps[] = {
        {gt::actor_place_at_spawn::address, "place"},
        {gt::actor_gauge_dispatch::address, "dispatch"},
        {gt::actor_gauge2_end::address, "gauge2_end"},
        {gt::actor_gauge3_end::address, "gauge3_end"},
        {gt::actor_gauge0_raise_threshold::address, "gauge0_raise"},
        {gt::actor_gauge1_raise_threshold::address, "gauge1_raise"},
        {gt::actor_gauge2_raise_threshold::address, "gauge2_raise"},
        {gt::actor_gauge3_raise_threshold::address, "gauge3_raise"},
        {gt::actor_state_apply::address, "state"},
    };
    for (const auto& [address, name] : steps) actor_fake(address, name, {});
    actor_fake(gt::actor_update_1908::address, "update_1908");
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    // The handler jumps through this table in memory, so the test has to fill it. Entries 0 to 3
    // are the group routines. Entries 4 to 7 enter one falling-through sequence at later and later
    // points: placement, height, second change, gauge step.
    const u32 groups_table[8] = {em::psp_func_09D2F174::address, em::psp_func_09D2F18C::address,
                                 em::psp_func_09D2F1A4::address, em::psp_func_09D2F1BC::address,
                                 em::psp_func_09D2F1D4::address, em::psp_func_09D2F204::address,
                                 em::psp_func_09D2F254::address, em::psp_func_09D2F270::address};
    for (u32 k = 0; k < 8; ++k) psp_store_u32(EM01_CHANGE_GROUP_CASES + 4 * k, groups_table[k]);
    // Number 1 goes to the case that rewrites the action to group 0 number 1, and number 2 goes to
    // the mode test. The other 23 entries lead straight to the kind parameters with group and
    // number unchanged.
    for (u32 k = 0; k < 25; ++k)
      psp_store_u32(EM01_CHANGE_NUMBER_CASES + 4 * k,
                    k == 1 ? u32{em::psp_func_09D2F11C::address}
                    : k == 2 ? u32{em::psp_func_09D2F128::address}
                             : u32{em::psp_func_09D2F13C::address});
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  }
  // Runs one action change and returns the log of that run alone. The speed starts at 3.0, so the
  // 1.0 seen by the change fake can only come from the handler.
  Log change(u32 group, u32 number, u32 mode) {
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 3.0f);
    reg(R_A1) = group;
    reg(R_A2) = number;
    reg(R_A3) = mode;
    return run(em::em01_change_action::address);
  }
  // Zero means no placement. A test sets it to 1 to get one.
  u32 mode46 = 0;
};

TEST_F(Em01ChangeActionTest, UncontrolledHeldModesChangeNothing) {
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  EXPECT_EQ(change(0, 5, 3), Log{});
  // The mode is compared by its low byte: 0x104 gives 4, a held mode, so the handler leaves before
  // it loads the kind parameters.
  EXPECT_EQ(change(0, 5, 0x104), Log{});
  EXPECT_EQ(change(2, 1, 2), (Log{"params 0 @0", "group2 1,2 @0"}));  // no number switch
  // Group 9 lies past the eight table entries. The range check comes after the kind parameters, so
  // that call is still logged.
  EXPECT_EQ(change(9, 1, 2), Log{"params 0 @0"});
}

// Mode 4 would stop an uncontrolled actor, but a controlled one takes the target pick and passes
// by the mode test. Group 0x10000 is masked to 16 bits and so lands in group 0.
TEST_F(Em01ChangeActionTest, GroupsGoToTheirRoutines) {
  const struct {
    u32 group;
    const char* name;
  } CASES[] = {{0, "group0"}, {1, "group1"}, {3, "group3"}, {0x10000, "group0"}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(change(c.group, 7, 4), (Log{"pick @0", "params 0 @0", std::string(c.name) + " 7,4 @0"}));
  }
  // Group 8 is the first value outside the table, so nothing follows the kind parameters.
  EXPECT_EQ(change(8, 7, 4), (Log{"pick @0", "params 0 @0"}));
}

TEST_F(Em01ChangeActionTest, GroupTwoNumberCases) {
  EXPECT_EQ(change(2, 1, 2), (Log{"pick @0", "params 0 @0", "group0 1,2 @0"}));  // becomes (0, 1)
  EXPECT_EQ(change(2, 1, 3), (Log{"pick @0", "params 0 @0", "group0 1,3 @0"}));  // no mode test on the way
  EXPECT_EQ(change(2, 2, 3), (Log{"pick @0"}));  // the mode test
  EXPECT_EQ(change(2, 2, 5), (Log{"pick @0", "params 0 @0", "group2 2,5 @0"}));
  // Number 24 is the last table entry. Number 25 on the next line skips the table, yet both reach
  // the group 2 routine with the number unchanged.
  EXPECT_EQ(change(2, 24, 5), (Log{"pick @0", "params 0 @0", "group2 24,5 @0"}));
  EXPECT_EQ(change(2, 25, 3), (Log{"pick @0", "params 0 @0", "group2 25,3 @0"}));
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);  // in the air: no number switch
  EXPECT_EQ(change(2, 1, 2), (Log{"pick @0", "params 0 @0", "group2 1,2 @0"}));
}

// Number 9 matches neither the placement, the height nor a gauge step, so just the changes remain.
// Groups 4 and 5 run all three, group 6 enters at the second and group 7 at the last.
TEST_F(Em01ChangeActionTest, LocalChangesByTheirEntry) {
  EXPECT_EQ(change(4, 9, 1), (Log{"pick @0", "params 0 @0", "change 4,9,1 @0", "change 4,9,1 @0", "change 4,9,1 @0"}));
  EXPECT_EQ(change(5, 9, 1), (Log{"pick @0", "params 0 @0", "change 5,9,1 @0", "change 5,9,1 @0", "change 5,9,1 @0"}));
  EXPECT_EQ(change(6, 9, 1), (Log{"pick @0", "params 0 @0", "change 6,9,1 @0", "change 6,9,1 @0"}));
  EXPECT_EQ(change(7, 9, 1), (Log{"pick @0", "params 0 @0", "change 7,9,1 @0"}));
}

TEST_F(Em01ChangeActionTest, PlacementAndHeight) {
  EXPECT_EQ(change(4, 3, 1), (Log{"pick @0", "params 0 @0", "mode46 @0", "change 4,3,1 @0", "change 4,3,1 @0",
                                  "change 4,3,1 @0"}));
  mode46 = 1;
  // 0x10003 has the low half 3 and so counts as the placed number, while the change still receives
  // the full register, 65539.
  EXPECT_EQ(change(4, 0x10003, 1), (Log{"pick @0", "params 0 @0", "mode46 @0", "place @0", "change 4,65539,1 @0",
                                        "change 4,65539,1 @0", "change 4,65539,1 @0"}));
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, AREA_ID);
  // The height table holds one float for each area id, so area 5 is read at offset 20.
  psp_store_float(AREA_HEIGHTS + 4 * AREA_ID, 321.5f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 9.0f);
  change(6, 16, 1);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 9.0f);  // the second change's entry skips it
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  // Group 5 enters ahead of the height block, so number 16 now takes 321.5 from the table and
  // marks the actor airborne.
  change(5, 16, 1);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 321.5f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
}

// Group 7 enters right at the gauge step, so each log holds that step's calls and one final
// change. 0x10017 has the low half 23 and takes that branch, while 13 and 24 match no branch.
TEST_F(Em01ChangeActionTest, GaugeStepsByTheNumber) {
  const struct {
    u32 number;
    Log steps;
  } CASES[] = {
      {4, {"dispatch"}},           {11, {"gauge2_end"}},           {12, {"dispatch"}},
      {14, {"gauge2_end"}},        {15, {"state", "update_1908 3"}}, {17, {"gauge2_raise"}},
      {18, {"gauge0_raise"}},      {19, {"gauge1_raise"}},         {20, {"gauge3_end"}},
      {21, {"gauge3_end"}},        {22, {"gauge3_raise"}},         {23, {"dispatch"}},
      {0x10017, {"dispatch"}},     {13, {}},                       {24, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.number);
    Log expected{"pick @0", "params 0 @0"};
    for (const auto& e : c.steps) expected.push_back(e + " @0");
    expected.push_back("change 7," + std::to_string(c.number) + ",1 @0");
    EXPECT_EQ(change(7, c.number, 1), expected);
  }
}

// Number 4 sets bit 0 and keeps the other bits, so 0x80 becomes 0x81. The part state is a byte
// that wraps: 0xFF goes to 0 and the second run takes it to 1.
TEST_F(Em01ChangeActionTest, GaugeStepMarks) {
  psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 0x80);
  psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, 0xFF);
  change(7, 4, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FINAL_MARKS), 0x81u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_STATE), 0u);
  change(7, 4, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_STATE), 1u);
  change(7, 12, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 50u);
}

}  // namespace
