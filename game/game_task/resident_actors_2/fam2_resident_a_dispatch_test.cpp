/*
 * Checks that the six dispatchers turn an actor's action number into the right routine call, or
 * into no call. The setup writes the two jump tables that sets 1 and 3 read from guest memory and
 * registers the routines under short names. Each case then stores a number in the actor, runs one
 * dispatcher and compares the names recorded with those expected. The routines' own behaviour is
 * not checked here.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class ResidentADispatchTest : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    // Set 1: numbers 0 to 11 to the blocks in address order, 12 to the exit; set 3: 0 to 5.
    for (u32 i = 0; i < 12; ++i) psp_store_u32(0x09C0D760 + 4 * i, 0x09af619c + 16 * i);
    // The exit needs its own store because the last block is only 8 bytes long: the 16-byte stride
    // would give 0x09af625c for number 12, past the exit at 0x09af6254.
    psp_store_u32(0x09C0D760 + 4 * 12, 0x09af6254);
    // Number 5 lands on 0x09af6c94 + 80 = 0x09af6ce4, the last block, so no entry of this table
    // points straight at the exit.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0D798 + 4 * i, 0x09af6c94 + 16 * i);
    const std::pair<u32, const char*> routines[] = {
        {gt::resident_a_steer_to_point_motion12::address, "steer12"},
        {gt::resident_a_three_motion_approach::address, "three"},
        {gt::resident_a_head_to_point_motion11_untimed::address, "head11u"},
        {gt::resident_a_steer_to_point_motion16_spawn::address, "steer16s"},
        {gt::resident_a_turn_to_face_point::address, "face"},
        {gt::resident_a_head_to_point_motion12::address, "head12"},
        {gt::resident_a_head_to_point_motion15::address, "head15"},
        {gt::resident_a_slow_turn_random_time::address, "slowr"},
        {gt::resident_a_steer_to_point_motion16::address, "steer16"},
        {gt::resident_a_slow_turn_fixed_time::address, "slowf"},
        {gt::resident_a_head_to_point_motion11::address, "head11"},
        {gt::resident_a_slow_turn_to_anchor::address, "anchor"},
        {gt::resident_a_drop_to_floor::address, "drop"},
        {gt::resident_a_crouch_and_leap::address, "crouch"},
        {gt::resident_a_turn_and_take_item::address, "take"},
        {gt::resident_a_leap::address, "leap"},
        {gt::resident_a_motion36_object17_then_74::address, "object17"},
        {gt::resident_a_class18_then_action_0_16::address, "class18"},
        {gt::resident_a_gauge2_down::address, "gauge2"},
        {gt::resident_a_timed_down_and_rise::address, "timed"},
        {gt::resident_a_blown_back::address, "blown"},
        {gt::resident_a_fall_and_rise::address, "fall"},
        {gt::resident_a_after_collapse::address, "after"},
        {gt::resident_a_collapse::address, "collapse"},
        {gt::resident_a_wait_progress_flag_325::address, "flag325"},
    };
    for (const auto& r : routines) track(r.first, r.second);
  }
  // The number goes into the byte the dispatchers load, so 255 is the largest that can be tried.
  // One actor serves the whole loop, and the exact comparisons rely on take() leaving no events
  // behind for the next run.
  Events run_set(u32 dispatcher, u32 number) {
    psp_store_u8(ACTOR + 665, number);
    step(dispatcher);
    return take();
  }
};

TEST_F(ResidentADispatchTest, EachNumberRunsItsRoutine) {
  const u32 set1 = gt::resident_a_run_set1_action::address, set2 = gt::resident_a_run_set2_action::address;
  const u32 set3 = gt::resident_a_run_set3_action::address, set4 = gt::resident_a_run_set4_action::address;
  const u32 set5 = gt::resident_a_run_set5_action::address, set6 = gt::resident_a_run_set6_action::address;
  struct Case {
    u32 dispatcher, number;
    // Empty when the dispatcher must return without calling a routine. In set 1, number 12 gets
    // there through its table entry, while 13 and 255 fail the bound check before the table is
    // read.
    Events events;
  } cases[] = {
      {set1, 0, {"steer12"}},   {set1, 1, {"three"}},    {set1, 2, {"head11u"}}, {set1, 3, {"steer16s"}},
      {set1, 4, {"face"}},      {set1, 5, {"head12"}},   {set1, 6, {"head15"}},  {set1, 7, {"slowr"}},
      {set1, 8, {"steer16"}},   {set1, 9, {"slowf"}},    {set1, 10, {"head11"}}, {set1, 11, {"anchor"}},
      {set1, 12, {}},           {set1, 13, {}},          {set1, 255, {}},
      {set2, 0, {"drop"}},      {set2, 1, {}},
      {set3, 0, {"crouch"}},    {set3, 1, {"take"}},     {set3, 2, {"leap"}},    {set3, 3, {"take"}},
      {set3, 4, {"object17"}},  {set3, 5, {"object17"}}, {set3, 6, {}},
      {set4, 0, {"fall"}},      {set4, 1, {"blown"}},    {set4, 2, {"timed"}},   {set4, 3, {"gauge2"}},
      {set4, 4, {"class18"}},   {set4, 5, {}},
      {set5, 0, {"collapse"}},  {set5, 1, {"collapse"}}, {set5, 2, {"after"}},   {set5, 3, {}},
      {set6, 0, {"flag325"}},   {set6, 1, {}},
  };
  for (const Case& c : cases) {
    // A mismatch doesn't stop the loop; the message gives the dispatcher's address and the number
    // to identify the case.
    EXPECT_EQ(run_set(c.dispatcher, c.number), c.events) << c.dispatcher << " " << c.number;
  }
}

}  // namespace
