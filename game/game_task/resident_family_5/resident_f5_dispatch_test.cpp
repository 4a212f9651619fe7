/*
 * Checks the two dispatchers that turn an actor's action pair into a routine call through a word
 * table in guest memory. Fakes stand in for the routines and log a name and the a1 they receive,
 * so one event shows which entry ran and what argument it set up. The test writes the tables
 * itself and tries indices inside and past the end, a reversed table, and a routine that changes
 * the pair while it runs.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class ResidentF5DispatchTest : public ResidentTest {
 protected:
  // a1 starts as junk, so the value a fake logs must have been put there by the dispatcher or its
  // entry.
  Events go(u32 address) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xA1A1;
    run(address);
    return take();
  }
  void fake_routines(const std::vector<std::pair<u32, std::string>>& routines) {
    for (const auto& [address, name] : routines) {
      const std::string n = name;
      fake_fn(address, [this, n] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log(n + " " + hex(reg(R_A1)));
      });
    }
  }
};

TEST_F(ResidentF5DispatchTest, EntriesFollowTheirTables) {
  fake_routines({
      {gt::resident_f5_empty_sub_action::address, "empty"},
      {gt::psp_func_09B5D768::address, "empty2"},
      {gt::psp_func_09B5D888::address, "empty5"},
      {gt::resident_f5_idle_sub_action::address, "idle"},
      {gt::resident_f5_timed_motion7_sub_action::address, "timed7"},
      {gt::resident_f5_repeat_motion14_sub_action::address, "repeat14"},
      {gt::resident_f5_motion17_sub_action::address, "m17"},
      {gt::resident_f5_motion11_sub_action::address, "m11"},
      {gt::resident_f5_motion70_hold_sub_action::address, "hold70"},
      {gt::resident_f5_motion73_sub_action::address, "m73"},
      {gt::resident_f5_motion72_turnabout_sub_action::address, "m72"},
      {gt::resident_f5_turn_action::address, "turn"},
      {gt::resident_f5_smooth_turn_action::address, "smooth"},
      {gt::psp_func_09B5E0A0::address, "ret3"},
      {gt::psp_func_09B5E0A8::address, "ret4"},
      {gt::resident_f5_face_home_action::address, "home"},
      {gt::resident_f5_motion_turn_action::address, "mturn"},
      {gt::resident_f5_spin_turn_action::address, "spin"},
  });
  // The entries lie 16 bytes apart from `first`: entry 3 of set 0 is 0x09b5dd74 + 48 = 0x09b5dda4.
  // A wanted value equal to the table address means the entry set no argument and a1 still held
  // the table base.
  struct Case {
    u32 table, count, first, set;
    Events want;
    u32 routine;
  };
  const Case cases[] = {
      {0x09c0fa68, 22, 0x09b5dd74, 0,
       {"empty 9c0fa68", "idle 9c0fa68", "empty2 9c0fa68", "timed7 9c0fa68", "repeat14 1", "empty5 9c0fa68", "m17 1",
        "repeat14 2", "repeat14 4", "m11 9c0fa68", "m17 0", "hold70 0", "m73 0", "m72 9c0fa68", "hold70 1", "m73 1",
        "m72 9c0fa68", "m72 9c0fa68", "hold70 2", "m73 2", "m17 0", "m17 0"},
       gt::resident_f5_set0_dispatch::address},
      {0x09c0fac0, 11, 0x09b5e484, 1,
       {"turn 0", "smooth 0", "smooth 1", "ret3 9c0fac0", "ret4 9c0fac0", "home 9c0fac0", "turn 1", "mturn 0", "spin 0",
        "mturn 1", "spin 1"},
       gt::resident_f5_set1_dispatch::address},
  };
  for (const Case& c : cases) {
    for (u32 n = 0; n < c.count; ++n) psp_store_u32(c.table + 4 * n, c.first + 16 * n);
    // Two indices past the end must run nothing. Set 0's 22 words end at 0x09c0fac0, where set 1's
    // table begins, so an unchecked 22 would read a word of set 1.
    for (u32 n = 0; n < c.count + 2; ++n) {
      SCOPED_TRACE(str(c.set) + " " + str(n));
      pair(c.set, n);
      // 9 is filler: set 0 overwrites both bytes with the pair even when n is out of range, while
      // set 1 leaves them alone.
      put8(1120, 9);
      put8(1121, 9);
      EXPECT_EQ(go(c.routine), n < c.count ? Events{c.want[n]} : Events{});
      EXPECT_EQ(u8_at(1120), c.set == 0 ? 0u : 9u);
      EXPECT_EQ(u8_at(1121), c.set == 0 ? n : 9u);
    }
    pair(c.set, 255);
    EXPECT_TRUE(go(c.routine).empty());
    // The words decide: a reversed table reaches the entries backwards.
    for (u32 n = 0; n < c.count; ++n) psp_store_u32(c.table + 4 * n, c.first + 16 * (c.count - 1 - n));
    pair(c.set, 0);
    EXPECT_EQ(go(c.routine), (Events{c.want[c.count - 1]}));
  }
  // The pair copied is the one dispatched, even when the routine changes it.
  psp_store_u32(0x09c0fa68 + 4, 0x09b5dd84);
  // Replaces the logging fake of entry 1, whose table word was just restored from the reversed
  // order.
  fake_fn(gt::resident_f5_idle_sub_action::address, [this] { pair(0, 7); });
  pair(0, 1);
  go(gt::resident_f5_set0_dispatch::address);
  EXPECT_EQ(u8_at(1121), 1u);
  EXPECT_EQ(u8_at(665), 7u);
}

}  // namespace
