// The em59 action dispatch: the pair's copy and the group's case entry (groups 6 and 7 alike,
// 8 and above nothing), the comparison chains of groups 0, 5 and 6 with their variants and the
// index in a1, and the table switches of groups 1 to 4 with every case's handler and variant,
// their limits and the table's address left in a1.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/em59/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;

using Log = std::vector<Call>;

// Ties a handler's guest address to the label its calls are logged under. SetUp registers the
// whole list with logged(), and each test then compares the log of one dispatch, label and a1,
// with a table of expected rows, so a wrong case shows up as a wrong name in the failure text.
struct Handler {
  u32 address;
  const char* name;
};
// One token gives both the address and the label, so the two cannot drift apart. The rows below
// must therefore spell a handler exactly as its identifier.
#define EM59_HANDLER(F) Handler{em::F::address, #F}
// A handler that a row expects has to be listed here too, or its calls are not logged under that
// name. Order does not matter, and a handler reached from several indexes is listed once.
const Handler HANDLERS[] = {
    EM59_HANDLER(em59_action_layered_hold), EM59_HANDLER(em59_action_idle), EM59_HANDLER(em59_action_idle_b),
    EM59_HANDLER(em59_action_face_target_point), EM59_HANDLER(em59_action_motion34_chain), EM59_HANDLER(em59_action_motion34),
    EM59_HANDLER(em59_action_motion33), EM59_HANDLER(em59_action_recover), EM59_HANDLER(em59_action_rest_regen),
    EM59_HANDLER(em59_action_rest_to_24), EM59_HANDLER(em59_action_rise_37), EM59_HANDLER(em59_action_rise_67),
    EM59_HANDLER(em59_action_motion70), EM59_HANDLER(em59_action_rest_to_28), EM59_HANDLER(em59_action_rise_67_b),
    EM59_HANDLER(em59_action_motion70_b), EM59_HANDLER(em59_action_approach), EM59_HANDLER(em59_action_approach_timed),
    EM59_HANDLER(em59_action_turn), EM59_HANDLER(em59_action_approach_spawn), EM59_HANDLER(em59_action_spin),
    EM59_HANDLER(em59_action_backstep), EM59_HANDLER(em59_action_take_off), EM59_HANDLER(em59_action_land),
    EM59_HANDLER(em59_action_hover), EM59_HANDLER(em59_action_none_3), EM59_HANDLER(em59_action_none_4),
    EM59_HANDLER(em59_action_none_5), EM59_HANDLER(em59_action_waypoint_flight), EM59_HANDLER(em59_action_glide_to_target_point),
    EM59_HANDLER(em59_action_area_change_flight), EM59_HANDLER(em59_action_fly_to_point), EM59_HANDLER(em59_action_none_10),
    EM59_HANDLER(em59_action_approach_target), EM59_HANDLER(em59_action_none_12), EM59_HANDLER(em59_action_travel_to_area),
    EM59_HANDLER(em59_action_climb_to_height), EM59_HANDLER(em59_action_hover_pause), EM59_HANDLER(em59_action_turn_to_target),
    EM59_HANDLER(em59_action_patrol_points), EM59_HANDLER(em59_action_level_out_to_land), EM59_HANDLER(em59_action_steer_to_target),
    EM59_HANDLER(em59_action_empty_c), EM59_HANDLER(em59_action_glide_to_target), EM59_HANDLER(em59_action_level_out),
    EM59_HANDLER(em59_action_empty_d), EM59_HANDLER(em59_action_climb), EM59_HANDLER(em59_action_steal_48_49),
    EM59_HANDLER(em59_action_steal_41), EM59_HANDLER(em59_action_play_motion_45), EM59_HANDLER(em59_action_play_motion_46),
    EM59_HANDLER(em59_action_steal_48_50), EM59_HANDLER(em59_action_steal_51), EM59_HANDLER(em59_action_spawn_42_43_44),
    EM59_HANDLER(em59_action_spawn_42_52_53), EM59_HANDLER(em59_action_leap_back_47), EM59_HANDLER(em59_action_play_motion_48_flagged),
    EM59_HANDLER(em59_action_play_motion_63), EM59_HANDLER(em59_action_play_motion_61), EM59_HANDLER(em59_action_two_motion_73_62),
    EM59_HANDLER(em59_action_timed_73_66_67), EM59_HANDLER(em59_action_spin_74_75), EM59_HANDLER(em59_action_empty_a),
    EM59_HANDLER(em59_action_empty_b), EM59_HANDLER(em59_action_fall_and_land), EM59_HANDLER(em59_action_play_motion_61_b),
    EM59_HANDLER(em59_action_timed_motion_69), EM59_HANDLER(em59_action_relocate), EM59_HANDLER(em59_action_drop_and_fade_out),
    EM59_HANDLER(em59_action_empty_e), EM59_HANDLER(em59_action_fade_out), EM59_HANDLER(em59_action_fly_off),
    EM59_HANDLER(em59_action_take_off_and_leave), EM59_HANDLER(em59_action_path_walk),
};

// The case entries of a table switch, 16 bytes apart in code order.
void fill_switch(u32 table, u32 first, u32 count) {
  // Entry k sits at table + 4k and holds first + 16k. For group 2, k = 29 stores 0x09d243d4 +
  // 0x1D0 = 0x09d245a4.
  for (u32 k = 0; k < count; ++k) psp_store_u32(table + 4 * k, first + 16 * k);
}

// Puts the dispatch's jump tables into guest memory before each test, so the real dispatch code
// runs while the handlers it reaches are only logged.
class Em59ActionDispatchTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    for (const Handler& h : HANDLERS) logged(h.address, h.name);
    // One entry for each of groups 0 to 7. Groups 6 and 7 get separate entries, 0x09d25294 and
    // 0x09d252a4, although they are expected to behave alike.
    fill_switch(EM59_DISPATCH_TABLE, 0x09d25234, 8);
    fill_switch(EM59_GROUP1_SWITCH, 0x09d2431c, 8);
    // The ninth entry, at 4 * 8 = 32, breaks the 16-byte pattern: it repeats the first case, which
    // is why index 8 is expected to reach the same handler as index 0. A count of 9 above would
    // have put 0x09d2439c here instead.
    psp_store_u32(EM59_GROUP1_SWITCH + 32, 0x09d2431c);
    fill_switch(EM59_GROUP2_SWITCH, 0x09d243d4, 30);
    fill_switch(EM59_GROUP3_SWITCH, 0x09d245ec, 13);
    fill_switch(EM59_GROUP4_SWITCH, 0x09d246f4, 14);
  }
  // Runs one dispatch and returns its log by value. Group and index are stored as bytes, so both
  // must lie in 0 to 255. Callers compare the whole log with a single call or with nothing, so it
  // must hold this dispatch's calls alone.
  Log dispatch(u32 group, u32 index) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, index);
    run(em::em59_action_dispatch::address);
    // The copied pair is checked on every dispatch, including those that reach no handler. These
    // are EXPECT checks because gtest's fatal ASSERT forms cannot be used in a function that
    // returns a value.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), group);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), index);
    return log;
  }
};

// A marker, not an expected register value: the group 1 to 4 test replaces it with that group's
// own table address. It lies far outside the byte range, so it cannot be confused with a variant
// such as 0, 1 or 2.
const u32 TABLE = 0xFFFFFFFF;  // a1 = the switch's table address
const u32 INDEX = 0xFFFFFFFE;  // a1 = the index

// a1 is either a literal variant passed to the handler or one of the two markers above.
struct Row {
  u32 index;
  const char* handler;
  u32 a1;
};

TEST_F(Em59ActionDispatchTest, GroupZeroComparisonChain) {
  // Indexes 34 and 35 share the handlers of 4 and 5 but still arrive with their own index in a1,
  // whereas 10 and 11 share one handler told apart by variant 0 or 1.
  const Row ROWS[] = {
      {0, "em59_action_layered_hold", INDEX}, {1, "em59_action_idle", INDEX},   {2, "em59_action_idle_b", INDEX},
      {3, "em59_action_face_target_point", INDEX}, {4, "em59_action_motion34_chain", INDEX},
      {5, "em59_action_motion34", INDEX},     {9, "em59_action_motion33", INDEX}, {10, "em59_action_recover", 0},
      {11, "em59_action_recover", 1},         {18, "em59_action_rest_regen", INDEX}, {20, "em59_action_rest_to_24", INDEX},
      {23, "em59_action_rise_37", INDEX},     {24, "em59_action_rise_67", INDEX}, {25, "em59_action_motion70", INDEX},
      {27, "em59_action_rest_to_28", INDEX},  {28, "em59_action_rise_67_b", INDEX}, {32, "em59_action_motion70_b", INDEX},
      {33, "em59_action_motion70_b", INDEX},  {34, "em59_action_motion34_chain", INDEX}, {35, "em59_action_motion34", INDEX},
  };
  // Holds pointers into ROWS, which outlives the map.
  std::map<u32, const Row*> by_index;
  for (const Row& r : ROWS) by_index[r.index] = &r;
  // Goes past the last row, 35, so the gaps (6 to 8, for example) and the tail 36 to 39 are
  // checked to call nothing.
  for (u32 i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const Log got = dispatch(0, i);
    // Must come before the by_index[i] lookup below, which would insert a null pointer for an
    // absent index and then dereference it.
    if (!by_index.count(i)) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    const Row& r = *by_index[i];
    // The parentheses around Log keep the preprocessor from splitting the braced list at its
    // comma. Index 11 expects a1 = 1, its variant; index 34 expects a1 = 34.
    EXPECT_EQ(got, (Log{{r.handler, r.a1 == INDEX ? i : r.a1}}));
  }
}

TEST_F(Em59ActionDispatchTest, TableSwitchesOfGroupsOneToFour) {
  struct Group {
    u32 group, table;
    // Rows must run from 0 without gaps, because their count serves as the first index beyond the
    // switch.
    std::vector<Row> rows;
  };
  const Group GROUPS[] = {
      {1, EM59_GROUP1_SWITCH,
       {{0, "em59_action_approach", TABLE}, {1, "em59_action_approach_timed", TABLE}, {2, "em59_action_turn", 0},
        {3, "em59_action_approach_spawn", 0}, {4, "em59_action_spin", TABLE}, {5, "em59_action_backstep", TABLE},
        {6, "em59_action_approach_spawn", 1}, {7, "em59_action_turn", 1}, {8, "em59_action_approach", TABLE}}},
      {2, EM59_GROUP2_SWITCH,
       {{0, "em59_action_take_off", TABLE}, {1, "em59_action_land", TABLE}, {2, "em59_action_hover", TABLE},
        {3, "em59_action_none_3", TABLE}, {4, "em59_action_none_4", TABLE}, {5, "em59_action_none_5", TABLE},
        {6, "em59_action_waypoint_flight", TABLE}, {7, "em59_action_glide_to_target_point", TABLE},
        {8, "em59_action_area_change_flight", TABLE}, {9, "em59_action_fly_to_point", TABLE}, {10, "em59_action_none_10", TABLE},
        {11, "em59_action_approach_target", TABLE}, {12, "em59_action_none_12", TABLE}, {13, "em59_action_travel_to_area", TABLE},
        {14, "em59_action_climb_to_height", TABLE}, {15, "em59_action_hover_pause", TABLE},
        {16, "em59_action_turn_to_target", TABLE}, {17, "em59_action_patrol_points", TABLE},
        {18, "em59_action_level_out_to_land", TABLE}, {19, "em59_action_steer_to_target", TABLE},
        {20, "em59_action_empty_c", TABLE}, {21, "em59_action_glide_to_target", TABLE}, {22, "em59_action_level_out", TABLE},
        {23, "em59_action_empty_d", TABLE}, {24, "em59_action_climb", TABLE}, {25, "em59_action_take_off", TABLE},
        {26, "em59_action_climb", TABLE}, {27, "em59_action_turn_to_target", TABLE},
        {28, "em59_action_glide_to_target_point", TABLE}, {29, "em59_action_land", TABLE}}},
      {3, EM59_GROUP3_SWITCH,
       {{0, "em59_action_steal_48_49", 0}, {1, "em59_action_steal_41", TABLE}, {2, "em59_action_play_motion_45", TABLE},
        {3, "em59_action_play_motion_46", TABLE}, {4, "em59_action_steal_48_50", TABLE}, {5, "em59_action_steal_51", TABLE},
        {6, "em59_action_spawn_42_43_44", 0}, {7, "em59_action_spawn_42_52_53", 0}, {8, "em59_action_leap_back_47", TABLE},
        {9, "em59_action_spawn_42_43_44", 1}, {10, "em59_action_spawn_42_52_53", 1}, {11, "em59_action_steal_48_49", 1},
        {12, "em59_action_play_motion_48_flagged", TABLE}}},
      {4, EM59_GROUP4_SWITCH,
       {{0, "em59_action_play_motion_63", TABLE}, {1, "em59_action_play_motion_61", TABLE},
        {2, "em59_action_two_motion_73_62", 0}, {3, "em59_action_timed_73_66_67", 0}, {4, "em59_action_spin_74_75", TABLE},
        {5, "em59_action_timed_73_66_67", 1}, {6, "em59_action_empty_a", TABLE}, {7, "em59_action_empty_b", TABLE},
        {8, "em59_action_fall_and_land", 0}, {9, "em59_action_fall_and_land", 1}, {10, "em59_action_play_motion_61_b", TABLE},
        {11, "em59_action_timed_motion_69", TABLE}, {12, "em59_action_two_motion_73_62", 1},
        {13, "em59_action_fall_and_land", 2}}},
  };
  for (const Group& g : GROUPS) {
    SCOPED_TRACE(g.group);
    for (const Row& r : g.rows) {
      SCOPED_TRACE(r.index);
      // In group 1, index 0 expects the address of EM59_GROUP1_SWITCH in a1, while index 7 expects
      // the variant 1.
      EXPECT_EQ(dispatch(g.group, r.index), (Log{{r.handler, r.a1 == TABLE ? g.table : r.a1}}));
    }
    // Probes just past the limit and at the byte's maximum: 9, 10 and 255 for group 1 with its
    // nine rows.
    for (const u32 i : {static_cast<u32>(g.rows.size()), static_cast<u32>(g.rows.size()) + 1, 255u}) {
      EXPECT_TRUE(dispatch(g.group, i).empty()) << i;
    }
  }
}

TEST_F(Em59ActionDispatchTest, GroupsFiveToSevenAndBeyond) {
  const Row FIVE[] = {{0, "em59_action_fade_out", INDEX}, {1, "em59_action_empty_e", INDEX},
                      {2, "em59_action_drop_and_fade_out", INDEX}, {3, "em59_action_relocate", INDEX}};
  // Compares a1 with the row's index directly, so the INDEX marker in these rows is never
  // resolved.
  for (const Row& r : FIVE) EXPECT_EQ(dispatch(5, r.index), (Log{{r.handler, r.index}})) << r.index;
  EXPECT_TRUE(dispatch(5, 4).empty());
  const Row SIX[] = {{0, "em59_action_path_walk", INDEX}, {1, "em59_action_take_off_and_leave", INDEX},
                     {2, "em59_action_fly_off", INDEX}};
  // Both groups run against the same rows, so a change to one case entry alone fails here.
  for (const u32 group : {6u, 7u}) {
    for (const Row& r : SIX) EXPECT_EQ(dispatch(group, r.index), (Log{{r.handler, r.index}})) << group << "," << r.index;
    EXPECT_TRUE(dispatch(group, 3).empty());
  }
  // Index 0 has a handler in each of groups 0 to 7, so an empty log here comes from the group
  // limit and not from the index.
  for (const u32 group : {8u, 9u, 255u}) EXPECT_TRUE(dispatch(group, 0).empty()) << group;
}

}  // namespace
