/*
 * Runs the set 0 and set 1 switches over tables written by the test, with the action routines
 * faked so that only the dispatch is exercised. Each fake logs its name and a1 in hex, and go
 * returns the events of one run, so one string is expected per valid action number. The loop fills
 * a table, steps the number past its end, checks the bytes at +1120 and +1121, then reverses the
 * table and runs once more.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class Family5bSwitchesTest : public ResidentTest {
 protected:
  // Each run starts with an empty log and a1 at 0xA1A1, so an entry that sets no variant shows up
  // as a1a1 in its event.
  Events go(u32 address) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xA1A1;
    run(address);
    return take();
  }
  void fake_routines(const std::vector<std::pair<u32, std::string>>& routines) {
    for (auto [address, name] : routines) {
      fake_fn(address, [this, name] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log(name + " " + hex(reg(R_A1)));
      });
    }
  }
};

TEST_F(Family5bSwitchesTest, SwitchesFollowTheirTables) {
  fake_routines({
      {gt::family5b_go_to_player_offset_point::address, "go_to_player_offset_point"},
      {gt::family5b_move_to_action_point::address, "move_to_action_point"},
      {gt::family5b_pace_toward_action_point::address, "pace_toward_action_point"},
      {gt::family5b_play_motion_1::address, "play_motion_1"},
      {gt::family5b_play_motion_10::address, "play_motion_10"},
      {gt::family5b_play_motion_11::address, "play_motion_11"},
      {gt::family5b_play_motion_63::address, "play_motion_63"},
      {gt::family5b_play_motion_63_marked::address, "play_motion_63_marked"},
      {gt::family5b_play_motion_64::address, "play_motion_64"},
      {gt::family5b_play_motion_9::address, "play_motion_9"},
      {gt::family5b_play_motion_by_variant::address, "play_motion_by_variant"},
      {gt::family5b_play_motions_7_8_twice::address, "play_motions_7_8_twice"},
      {gt::family5b_pulse_effect_then_change::address, "pulse_effect_then_change"},
      {gt::family5b_steer_to_action_point::address, "steer_to_action_point"},
      {gt::family5b_turn_to_action_point::address, "turn_to_action_point"},
      {gt::family5b_turn_toward_home_point::address, "turn_toward_home_point"},
      {gt::family5b_wait_random::address, "wait_random"},
      {gt::family5b_walk_to_target_then_motions::address, "walk_to_target_then_motions"},
      {gt::family5b_watch_for_players::address, "watch_for_players"}
  });
  struct Case {
    u32 table, count, first, set;
    std::vector<std::string> want;
    u32 routine;
  };
  const Case cases[] = {
      {0x09C0F6B0, 14, 0x09b52e14, 0, {"wait_random a1a1", "play_motion_1 a1a1", "play_motion_by_variant 0", "play_motion_by_variant 1", "play_motion_by_variant 2", "play_motion_9 a1a1", "play_motion_10 a1a1", "play_motion_11 a1a1", "watch_for_players a1a1", "pulse_effect_then_change a1a1", "play_motion_63_marked a1a1", "play_motion_63 a1a1", "play_motions_7_8_twice a1a1", "play_motion_64 a1a1"}, gt::family5b_action_set0_switch::address},
      {0x09C0F708, 21, 0x09b53a5c, 1, {"move_to_action_point 0", "move_to_action_point 1", "move_to_action_point 2", "pace_toward_action_point 0", "pace_toward_action_point 1", "turn_to_action_point a1a1", "steer_to_action_point 0", "steer_to_action_point 1", "turn_toward_home_point 0", "turn_toward_home_point 1", "move_to_action_point 3", "move_to_action_point 4", "move_to_action_point 5", "go_to_player_offset_point 0", "go_to_player_offset_point 1", "go_to_player_offset_point 2", "go_to_player_offset_point 3", "go_to_player_offset_point 4", "go_to_player_offset_point 5", "walk_to_target_then_motions a1a1", "move_to_action_point 6"}, gt::family5b_action_set1_switch::address},
  };
  for (const Case& c : cases) {
    // Entries lie 16 bytes apart: number 13 of set 0 gets 0x09b52e14 + 16 * 13 = 0x09b52ee4. The
    // words must be in place before the first run.
    for (u32 n = 0; n < c.count; ++n) psp_store_u32(c.table + 4 * n, c.first + 16 * n);
    for (u32 n = 0; n < c.count + 2; ++n) {
      SCOPED_TRACE(str(c.set) + " " + str(n));
      pair(c.set, n);
      // The 9 in both bytes is what set 1 must leave alone; set 0 replaces it with the pair's set
      // and number.
      put8(1120, 9);
      put8(1121, 9);
      EXPECT_EQ(go(c.routine), n < c.count ? Events{c.want[n]} : Events{});
      EXPECT_EQ(u8_at(1120), c.set == 0 ? 0u : 9u);
      // Set 0 records the number even past the table: 14 and 15 run no routine, yet still land in
      // +1121.
      EXPECT_EQ(u8_at(1121), c.set == 0 ? n : 9u);
    }
    // The words decide: a reversed table reaches the entries backwards.
    for (u32 n = 0; n < c.count; ++n) psp_store_u32(c.table + 4 * n, c.first + 16 * (c.count - 1 - n));
    pair(c.set, 0);
    // Number 0 now has to reach the last routine: play_motion_64 for set 0, move_to_action_point
    // with variant 6 for set 1.
    EXPECT_EQ(go(c.routine), (Events{c.want[c.count - 1]}));
  }
}

}  // namespace
