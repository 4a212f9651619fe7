/*
 * Checks how the action-set routines turn the action number into a call. The actions are replaced
 * with fakes that log their name, and for the later sets also a1, so one string shows both the
 * choice and the variant passed. A test sets the set and number with pair, runs a routine through
 * go and compares the log, then the marker fields that some routines write before choosing.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class F5aSetsTest : public ResidentTest {
 protected:
  // The base SetUp runs first, as the fakes are installed on the fixture it prepares.
  void SetUp() override {
    ResidentTest::SetUp();
    track(gt::f5a_empty_action_a::address, "empty_a");
    track(gt::f5a_ground_wait_action::address, "wait");
    track(gt::f5a_empty_action_b::address, "empty_b");
    for (auto [address, name] : std::vector<std::pair<u32, std::string>>{
             {gt::f5a_fly_to_point_action::address, "fly_to"},
             {gt::f5a_fly_back_action::address, "fly_back"},
             {gt::f5a_hover_face_point_action::address, "face"},
             {gt::f5a_take_off_action::address, "take_off"},
             {gt::f5a_descend_action::address, "descend"},
             {gt::f5a_strafe_action::address, "strafe"},
             {gt::f5a_dash_action::address, "dash"},
             {gt::f5a_empty_action_c::address, "empty_c"},
             {gt::f5a_fly_in_action::address, "fly_in"},
             {gt::f5a_charge_action::address, "charge"},
             {gt::f5a_burst_charge_action::address, "burst"},
             {gt::f5a_motion_then_hover_action::address, "to_hover"},
             {gt::f5a_empty_action_d::address, "empty_d"},
             {gt::f5a_motion_then_ground_action::address, "to_ground"},
             {gt::f5a_vanish_action::address, "vanish"},
             {gt::f5a_vanished_wait_action::address, "vanished"},
             {gt::f5a_empty_action_e::address, "empty_e"},
             {gt::f5a_reappear_action::address, "reappear"}}) {
      // The name is captured by value because the fake is called long after this loop and its
      // temporary list are gone.
      fake_fn(address, [this, name] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log(name + " " + hex(reg(R_A1)));
      });
    }
  }
  // The filler in a1 tells apart the actions given a variant from those that are not: an untouched
  // register is logged as a1a1.
  Events go(u32 address) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xA1A1;
    run(address);
    return take();
  }
};

// The ground routine copies the set and number to +1120 and +1121 before it chooses, so number 2
// runs nothing yet is still copied. The quiet routine leaves the 9 in place.
TEST_F(F5aSetsTest, GroundAndQuietSets) {
  for (auto [number, want] : {std::pair{0u, std::string("empty_a")}, {1u, std::string("wait")}, {2u, std::string()}}) {
    pair(0, number);
    put8(1120, 9);
    put8(1121, 9);
    EXPECT_EQ(go(gt::f5a_ground_set_routine::address), want.empty() ? Events{} : Events{want});
    EXPECT_EQ(u8_at(1120), 0u);
    EXPECT_EQ(u8_at(1121), number);
  }
  for (auto [number, want] : {std::pair{0u, std::string("empty_b")}, {1u, std::string()}}) {
    // The set value has no effect here, since the quiet routine reads only the number.
    pair(6, number);
    put8(1120, 9);
    EXPECT_EQ(go(gt::f5a_quiet_set_routine::address), want.empty() ? Events{} : Events{want});
    EXPECT_EQ(u8_at(1120), 9u);
  }
}

TEST_F(F5aSetsTest, SetRoutinesPickTheAction) {
  // The routine jumps to addresses read from guest memory, so the table must be filled before the
  // first run. Its case entries lie 16 bytes apart: number 3 goes to 0x09b4f624 + 48 = 0x09b4f654,
  // the face action.
  for (u32 n = 0; n < 11; ++n) psp_store_u32(F5A_SETS_SET2_CASES + 4 * n, 0x09b4f624 + 16 * n);
  const char* set2[11] = {"fly_to 0", "fly_back a1a1", "fly_to 1", "face a1a1", "take_off a1a1", "descend a1a1",
                          "strafe 0", "strafe 1", "dash a1a1", "empty_c a1a1", "fly_in a1a1"};
  // Numbers 11 and 12 lie past the 11 entries; the bound check must send them to the exit without
  // reading the table.
  for (u32 n = 0; n < 13; ++n) {
    pair(2, n);
    EXPECT_EQ(go(gt::f5a_set2_routine::address), n < 11 ? Events{set2[n]} : Events{}) << n;
  }
  psp_store_u32(F5A_SETS_SET2_CASES + 4 * 3, 0x09b4f6cc);  // a word naming the tail runs nothing
  pair(2, 3);
  EXPECT_TRUE(go(gt::f5a_set2_routine::address).empty());
  // Each routine gets its valid numbers and one past them, which must call nothing. Set 4 loads
  // the number into a1 before choosing, hence "empty_d 2" and "to_ground 3" where other sets would
  // show the filler.
  struct Case {
    u32 routine, number;
    std::string event;
  } const cases[] = {
      {gt::f5a_set3_routine::address, 0, "charge 0"},   {gt::f5a_set3_routine::address, 1, "charge 1"},
      {gt::f5a_set3_routine::address, 2, "burst a1a1"}, {gt::f5a_set3_routine::address, 3, ""},
      {gt::f5a_set4_routine::address, 0, "to_hover 0"}, {gt::f5a_set4_routine::address, 1, "to_hover 1"},
      {gt::f5a_set4_routine::address, 2, "empty_d 2"},  {gt::f5a_set4_routine::address, 3, "to_ground 3"},
      {gt::f5a_set4_routine::address, 4, ""},           {gt::f5a_set5_routine::address, 0, "vanish 0"},
      {gt::f5a_set5_routine::address, 1, "vanish 1"},   {gt::f5a_set5_routine::address, 2, "vanished a1a1"},
      {gt::f5a_set5_routine::address, 3, ""},           {gt::f5a_set6_routine::address, 0, "empty_e a1a1"},
      {gt::f5a_set6_routine::address, 1, ""},           {gt::f5a_set7_routine::address, 0, "reappear a1a1"},
      {gt::f5a_set7_routine::address, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.routine) + " " + str(c.number));
    // Set 9 matches none of these routines, which is harmless because they look at the number
    // alone.
    pair(9, c.number);
    put16(698, 7);
    put16(862, 7);
    put8(1204, 7);
    EXPECT_EQ(go(c.routine), c.event.empty() ? Events{} : Events{c.event});
    // Sets 5 and 7 write 10 to both fields before looking at the number, so the marks are expected
    // even in the rows that call no action; elsewhere the preset 7 must remain.
    const bool marks = c.routine == gt::f5a_set5_routine::address || c.routine == gt::f5a_set7_routine::address;
    EXPECT_EQ(u16_at(698), marks ? 10u : 7u);
    EXPECT_EQ(u16_at(862), marks ? 10u : 7u);
    EXPECT_EQ(u8_at(1204), c.routine == gt::f5a_set7_routine::address ? 5u : 7u);
  }
}

}  // namespace
