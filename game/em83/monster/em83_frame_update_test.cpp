// The em83 monster's per-frame step: the status-flag path, the forced changes, the vitals handlers
// reached through the overlay's table, the settings' scene entrances and the height clamps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/globals.h"

namespace {

namespace em = game::em83;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses for the records the update reads. CHANGE holds no code of its own: the fake
// registered there catches the call made through the monster's vtable.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08D10000, CHANGE = 0x08D50000, STATE = 0x08A00000;

// Packs an action change into one word so that a list of them compares in one step: group 4,
// number 12, mode 2 gives 0x040C02. Number and mode must stay below 256, or they would spill into
// the field above.
u32 pack(u32 g, u32 n, u32 m) { return g << 16 | n << 8 | m; }

// Runs the real em83_frame_update, and the real vitals handlers it reaches, against guest memory,
// with the functions around them faked. The fakes append their names to order and action changes
// to changes, so a test sets fields in the monster and state records, calls run() and compares
// both lists. Guest memory is not reset between run() calls in one test, so a case must write
// every field its result depends on.
class Em83FrameUpdateTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    // Area 7 is the monster's area throughout, except in the test that moves it to 76. The state's
    // area differs by default, so the forced changes and scene entrances stay off until a test
    // stores the same number there.
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 7);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 8);  // not the monster's area by default
    // Catches the change action call. It records the request but does not write the new pair into
    // the monster, so the current action stays what set_pair stored.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      changes.push_back(pack(reg(R_A1), reg(R_A2), reg(R_A3)));
      order.push_back("change");
    });
    // The extra step runs after note has pushed the name, so order.back() is "flags" and gets the
    // two arguments appended: a1 = 2 and a2 = 0 read as "flags20".
    note(gt::actor_status_flag_update::address, "flags", [this] {
      order.back() += std::to_string(reg(R_A1)) + std::to_string(reg(R_A2));
    });
    note(gt::actor_status_tick::address, "tick");
    note(gt::actor_update_state_flags_a::address, "state");
    // Vitals takes the address of a byte in a1 and fills it. The fake keeps that address and
    // writes a marker there, which lets the gauge fake check that the same byte, still unchanged,
    // is passed on.
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      status_byte = reg(R_A1);
      psp_store_u8(reg(R_A1), 0x5A);
      reg(R_V0) = vitals | 0xFFFFFF00;  // only the low byte counts
      order.push_back("vitals");
    });
    note(gt::actor_init_counter_1912::address, "countdown");
    note(gt::actor_set_byte_1555::address, "1555");
    // Sets the changed flag during the first run only. Clearing set_changed_once keeps a repeated
    // run from raising the flag again, so the test can see that the update left it at 0.
    note(em::em83_action_group_update::address, "run", [this] {
      if (set_changed_once) {
        psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
        set_changed_once = false;
      }
    });
    // Both answers are nonzero as words and differ in the low byte: 0x101 is true, 0x100 is false.
    // A caller that tested the whole register would take the clear flag as set.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      flag_asked = reg(R_A1);
      reg(R_V0) = flag_set ? 0x101 : 0x100;
      order.push_back("progress");
    });
    // As with the progress flag, only the low byte carries the answer: 0x300 must be read as
    // false.
    fake_fn(em::em83_in_actions_2_31_to_34::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = in_2_31 ? 0x301 : 0x300;
      order.push_back("in_2_31");
    });
    // Answers from bit 0x20 of the monster's collision flags, so a case drives this test through
    // its flags column rather than through a separate switch.
    fake_fn(em::em83_area_mismatch_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = (psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS) & 0x20) ? 1 : 0;
      order.push_back("mismatch");
    });
    const u32 others[] = {gt::actor_reset_step_timer_a::address, gt::actor_reset_step_timer_b::address,
                  gt::actor_reset_step_timer_c::address, gt::actor_reset_step_timer_d::address,
                  gt::actor_reset_step_timer_e::address, gt::actor_gauge3_end::address,
                  gt::actor_gauge3_raise_threshold::address, gt::actor_set_slot_triple::address};
    // These share one name because the tests count such calls and do not tell them apart.
    for (u32 n : others) note(n, "svc");
    fake_fn(gt::actor_gauge_1914_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), status_byte);
      EXPECT_EQ(psp_load_u8(reg(R_A1)), 0x5Au);
      order.push_back("gauge");
    });
  }

  // Registers a fake that is counted in call_log, checks that a0 is the monster, pushes the name
  // and then runs extra. Functions set up with plain fake_fn (vitals, progress, the gauge setter,
  // the change) are left out of that count. The lambda copies name and extra because it is called
  // long after SetUp has returned.
  template <typename F = void (*)()>
  void note(u32 address, const std::string& name, F extra = [] {}) {
    fake_logged(address, "", [this, name, extra] {
      EXPECT_EQ(reg(R_A0), MONSTER) << name;
      order.push_back(name);
      extra();
    });
  }

  void set_pair(u32 g, u32 i) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, i);
  }
  // Clears the three logs first, so expectations cover a single frame. Everything else, guest
  // memory and the switches below included, carries over from the run before.
  void run() {
    order.clear();
    changes.clear();
    call_log.clear();
    reg(R_A0) = MONSTER;
    call(em::em83_frame_update::address);
  }
  // The handler at vitals result 3 of the overlay's table.
  void route_to(u32 handler) {
    // Any result inside the table would do. Entry 3 lies 12 bytes in, as entries are four-byte
    // addresses, and it stays routed for the rest of the test.
    vitals = 3;
    psp_store_u32(EM83_VITALS_HANDLERS + 4 * 3, handler);
  }

  std::vector<std::string> order;
  std::vector<u32> changes;
  // The default result 19 lies past the table, so no handler runs unless a test calls route_to or
  // sets vitals itself.
  u32 vitals = 19, status_byte = 0, flag_asked = 0;
  bool flag_set = false, in_2_31 = false, set_changed_once = false;
};

using Order = std::vector<std::string>;

// Results 19 and 200 must reach no handler, while the fixed tail still runs in order. The first is
// the near edge and the second a large byte that would index far beyond the table.
TEST_F(Em83FrameUpdateTest, ResultOutsideTheTableRunsOnlyTheTail) {
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFFFF);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 0);
  const u32 results[] = {19u, 200u};
  for (u32 r : results) {
    vitals = r;
    run();
    EXPECT_EQ(order, (Order{"tick", "state", "vitals", "countdown", "1555", "run"}));
    EXPECT_TRUE(changes.empty());
  }
  // Starting from all ones shows exactly what the update clears: bit 0x80 and nothing else.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0xFFFFFF7Fu);
}

// An action step that raises the changed flag makes the update run the step a second time in the
// same frame, so the new action starts without losing a frame. The flag must be 0 afterwards.
TEST_F(Em83FrameUpdateTest, ActionRunsTwiceWhenItChanged) {
  set_changed_once = true;
  run();
  EXPECT_EQ(order, (Order{"tick", "state", "vitals", "countdown", "1555", "run", "run"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
}

// With the controlled byte and the mode both 1, the update takes the status-flag path. Stances 0
// and 1 pass the arguments 0, 1, stance 4 passes 2, 0, and stances 2 and 3 make no call. The exact
// order also shows that neither the mismatch test nor the (2, 31) test is asked on this path.
TEST_F(Em83FrameUpdateTest, StatusFlagPathByStance) {
  struct Case {
    u32 stance;
    Order head;
  };
  const Case cases[] = {{0, {"flags01"}}, {1, {"flags01"}}, {4, {"flags20"}}, {2, {}}, {3, {}}};
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_MODE, 1);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 7);  // the forced changes would apply otherwise
  // With this bit and the matching area, stance 0 would be forced to (2, 0, 0) off the status
  // path, as ForcedChanges shows. The empty change list here therefore proves that the path skips
  // it.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stance);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    run();
    Order want = c.head;
    for (const char* s : {"tick", "state", "vitals", "countdown", "1555", "run"}) want.push_back(s);
    EXPECT_EQ(order, want);
    EXPECT_TRUE(changes.empty());
  }
}

// Off the status path and in the monster's own area, stance 4 is forced to (0, 1, 0) while bit
// 0x20 is clear, and stance 0 to (2, 0, 0) while it is set. The other rows are the exceptions:
// groups 5 and 6, the pair (2, 29), and bit 0x40 together with a true answer from the (2, 31)
// test. Each exception has a near miss beside it, such as (2, 28) or group 4, that is still
// forced.
TEST_F(Em83FrameUpdateTest, ForcedChanges) {
  struct Case {
    u32 controlled, mode, stance, g, i, flags;
    bool same_area, in_2_31;
    std::vector<u32> changes;
  };
  const Case cases[] = {
      {0, 1, 4, 0, 0, 0x00, true, false, {pack(0, 1, 0)}},
      {0, 1, 4, 0, 0, 0x20, true, false, {}},
      {1, 0, 4, 0, 0, 0x00, true, false, {pack(0, 1, 0)}},  // +468 not 1: not the status path
      {0, 1, 4, 2, 29, 0x00, true, false, {}},
      {0, 1, 4, 2, 28, 0x00, true, false, {pack(0, 1, 0)}},
      {0, 1, 4, 0, 0, 0x40, true, true, {}},
      {0, 1, 4, 0, 0, 0x40, true, false, {pack(0, 1, 0)}},
      {0, 1, 4, 0, 0, 0x00, true, true, {pack(0, 1, 0)}},  // bit 0x40 clear: not asked
      {0, 1, 4, 5, 0, 0x00, true, false, {}},
      {0, 1, 4, 6, 0, 0x00, true, false, {}},
      {0, 1, 4, 4, 0, 0x00, true, false, {pack(0, 1, 0)}},
      {0, 1, 4, 0, 0, 0x00, false, false, {}},
      {0, 1, 0, 0, 0, 0x20, true, false, {pack(2, 0, 0)}},
      {0, 1, 0, 0, 0, 0x00, true, false, {}},
      {0, 1, 0, 5, 0, 0x20, true, false, {}},
      {0, 1, 1, 0, 0, 0x20, true, false, {}},
      {0, 1, 2, 0, 0, 0x20, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stance) + " pair " + std::to_string(c.g) + "," + std::to_string(c.i) +
                 " flags " + std::to_string(c.flags));
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u8(MONSTER + GAME_ACTOR_MODE, c.mode);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    set_pair(c.g, c.i);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, c.flags);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.same_area ? 7 : 9);
    in_2_31 = c.in_2_31;
    run();
    EXPECT_EQ(changes, c.changes);
    // The tail is six entries long: tick, state, vitals, countdown, 1555, run. Finding tick sixth
    // from the end proves that a forced change comes before the whole tail, since a change logged
    // later would push tick further back.
    EXPECT_EQ(order[order.size() - 6], "tick");
  }
}

// Setting 50002 asks flag 356 and enters (6, 3, 1) in mapped area 76; setting 10211 asks 331 and
// enters (6, 1, 1) in area 142. The entrance needs the flag clear, a running scene, the monster's
// own area and a group other than 6. While the flag is clear the countdown is held back even if
// another condition fails; it runs once the flag is set, or for a setting such as 10212 that has
// no entrance.
TEST_F(Em83FrameUpdateTest, SettingEntrances) {
  struct Case {
    u32 setting;
    bool flag;
    u32 area_alias, scene, g;
    bool same_area;
    u32 want_flag;
    std::vector<u32> changes;
    bool countdown;
  };
  // The monster's area 7 is flagged; its alias names the mapped area.
  const Case cases[] = {
      {50002, false, 76, 1, 0, true, 356, {pack(6, 3, 1)}, false},
      {50002, true, 76, 1, 0, true, 356, {}, true},
      {50002, false, 75, 1, 0, true, 356, {}, false},
      {50002, false, 76, 0, 0, true, 356, {}, false},
      {50002, false, 76, 1, 6, true, 356, {}, false},
      {50002, false, 76, 1, 0, false, 356, {}, false},
      {10211, false, 142, 1, 0, true, 331, {pack(6, 1, 1)}, false},
      {10211, true, 142, 1, 0, true, 331, {}, true},
      {10211, false, 76, 1, 0, true, 331, {}, false},
      {10212, false, 142, 1, 0, true, 0, {}, true},
  };
  psp_store_u16(AREA_SIDE_TABLE + 2 * 7, 1);
  // Stance 2 gets no forced change, so whatever is recorded here comes from the setting.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.setting) + (c.flag ? " flag" : "") + " alias " + std::to_string(c.area_alias));
    psp_store_u16(STATE + GAME_STATE_PLAY_DATA, c.setting);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 7, c.area_alias);
    psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, c.scene);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.same_area ? 7 : 9);
    set_pair(c.g, 0);
    flag_set = c.flag;
    // Zero marks "not asked". Without this reset the 10212 row would still see 331 from the row
    // before it.
    flag_asked = 0;
    run();
    EXPECT_EQ(flag_asked, c.want_flag);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(std::count(order.begin(), order.end(), "countdown"), c.countdown ? 1 : 0);
    EXPECT_EQ(order.back(), "run");
  }
}

// Area 76 has no entry in the side table, so it counts as the mapped area directly. If the
// counterpart 3 were used instead, the area would not match and no entrance would follow.
TEST_F(Em83FrameUpdateTest, UnflaggedAreaIsItsOwnMappedArea) {
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 76);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 76);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 76, 3);  // not read while the flag is 0
  psp_store_u16(STATE + GAME_STATE_PLAY_DATA, 50002);
  psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run();
  EXPECT_EQ(changes, std::vector<u32>{pack(6, 3, 1)});
}

// Here y is the height, r the reference, m the depth and l the ground height. Stance 4 with bit
// 0x40 in the same area lowers l to at most r - 1000, then keeps y between l and r - m: with r =
// 0, m = 500, l = -800 and y = -400, l becomes -1000 and y becomes -500. Otherwise stance 4 keeps
// y between l and r and leaves l alone. Stance 0 with bit 0x40 sets l to r and lifts y to it,
// except in action (2, 34). Stance 1 is not clamped.
TEST_F(Em83FrameUpdateTest, HeightClamps) {
  struct Case {
    u32 stance, flags, g, i;
    bool same_area;
    f32 y, r, m, l;
    f32 want_y, want_l;
  };
  const Case cases[] = {
      {4, 0x40, 0, 0, true, -400.0f, 0.0f, 500.0f, -800.0f, -500.0f, -1000.0f},
      {4, 0x40, 0, 0, true, -1200.0f, 0.0f, 500.0f, -800.0f, -1000.0f, -1000.0f},
      {4, 0x40, 0, 0, true, -1200.0f, 0.0f, 500.0f, -1500.0f, -1200.0f, -1500.0f},
      {4, 0x40, 0, 0, true, -600.0f, 0.0f, 500.0f, -1000.0f, -600.0f, -1000.0f},  // L = R - 1000 is rewritten
      {4, 0x00, 0, 0, true, 100.0f, 0.0f, 500.0f, -800.0f, 0.0f, -800.0f},       // pulled to R, not R - M
      {4, 0x00, 0, 0, true, -900.0f, 0.0f, 500.0f, -800.0f, -800.0f, -800.0f},
      {4, 0x40, 0, 0, false, 100.0f, 0.0f, 500.0f, -800.0f, 0.0f, -800.0f},      // away: the plain clamp
      {0, 0x40, 0, 0, true, -5.0f, 10.0f, 500.0f, -800.0f, 10.0f, 10.0f},
      {0, 0x40, 0, 0, true, 20.0f, 10.0f, 500.0f, -800.0f, 20.0f, 10.0f},
      {0, 0x40, 2, 34, true, -5.0f, 10.0f, 500.0f, -800.0f, -5.0f, -800.0f},
      {0, 0x40, 2, 33, true, -5.0f, 10.0f, 500.0f, -800.0f, 10.0f, 10.0f},
      {0, 0x00, 0, 0, true, -5.0f, 10.0f, 500.0f, -800.0f, -5.0f, -800.0f},
      {1, 0x40, 0, 0, true, -5000.0f, 10.0f, 500.0f, -800.0f, -5000.0f, -800.0f},
      {1, 0x00, 0, 0, true, 5000.0f, 10.0f, 500.0f, -800.0f, 5000.0f, -800.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stance) + " y " + std::to_string(c.y) + " l " + std::to_string(c.l));
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, c.flags);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.same_area ? 7 : 9);
    set_pair(c.g, c.i);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, c.y);
    psp_store_float(MONSTER + GAME_ACTOR_REFERENCE_HEIGHT, c.r);
    psp_store_float(MONSTER + GAME_ACTOR_DEPTH, c.m);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, c.l);
    in_2_31 = true;  // no forced change in stance 4
    // Bit 0x20 keeps stance 4 from being forced to (0, 1, 0). Stance 0 must not get it, because
    // there the same bit would force (2, 0, 0).
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, c.flags | (c.stance == 4 ? 0x20 : 0));
    run();
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), c.want_y);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT), c.want_l);
  }
}

// Comparisons with NaN are false, so neither bound may store over the height. The check reads raw
// bits because a NaN never equals itself as a float.
TEST_F(Em83FrameUpdateTest, NanHeightsNeverStore) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x20);
  psp_store_u32(MONSTER + GAME_ACTOR_POSITION_Y, 0x7FC00000);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, -800.0f);
  run();
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Y), 0x7FC00000u);
}

// Each handler reached through the table, with the state it looks at and the one change it asks for.
TEST_F(Em83FrameUpdateTest, VitalsHandlers) {
  struct Case {
    u32 handler;
    u32 stance, g, i;
    u32 down, b1521, b1522;
    std::vector<u32> changes;
    // The number of logged calls expected beyond the five that every frame makes. The gauge setter
    // is not part of it, as its fake is not logged.
    u32 services;
  };
  using H = u32;
  const H g5 = em::em83_vitals_to_group5::address, h12 = em::em83_vitals_to_4_12::address,
          h25 = em::em83_vitals_to_4_25_26::address, h24 = em::em83_vitals_to_4_24::address,
          h6 = em::em83_vitals_to_4_6::address, sa = em::em83_vitals_by_stance_a::address,
          sb = em::em83_vitals_by_stance_b::address, sc = em::em83_vitals_by_stance_c::address,
          h0 = em::em83_vitals_to_4_0::address;
  // Many rows come in pairs: a stance that asks for a change, then the same stance already in the
  // target action, which must ask for nothing so that the reaction does not restart. For sb a
  // nonzero b1522 wins over the stance and down picks (6, 0) or (6, 2); for sc b1521 = 8 picks (0,
  // 8) even in stance 2, which is otherwise unlisted.
  const Case cases[] = {
      {g5, 2, 0, 0, 0, 0, 0, {}, 0},
      {g5, 4, 0, 0, 0, 0, 0, {pack(5, 2, 2)}, 0},
      {g5, 0, 0, 0, 0, 0, 0, {pack(5, 0, 2)}, 0},
      {g5, 1, 0, 0, 1, 0, 0, {pack(5, 1, 2)}, 0},
      {h12, 0, 0, 0, 0, 0, 0, {pack(4, 12, 2)}, 1},
      {h12, 0, 0, 0, 1, 0, 0, {}, 0},
      {h25, 4, 0, 0, 1, 0, 0, {}, 2},
      {h25, 0, 0, 0, 1, 0, 0, {pack(4, 28, 2)}, 1},
      {h25, 0, 4, 25, 0, 0, 0, {}, 0},
      {h25, 0, 4, 26, 0, 0, 0, {}, 0},
      {h25, 0, 4, 6, 0, 0, 0, {}, 0},
      {h24, 0, 0, 0, 0, 0, 0, {pack(4, 24, 2)}, 1},
      {h6, 0, 0, 0, 0, 0, 0, {pack(4, 6, 2)}, 0},
      {h6, 0, 4, 6, 0, 0, 0, {}, 0},
      {h6, 0, 4, 7, 0, 0, 0, {pack(4, 6, 2)}, 0},
      {sa, 3, 0, 0, 1, 0, 0, {pack(4, 14, 2)}, 1},
      {sa, 1, 0, 0, 0, 0, 0, {pack(4, 7, 2)}, 1},
      {sa, 1, 4, 11, 0, 0, 0, {}, 0},
      {sa, 1, 4, 7, 0, 0, 0, {}, 0},
      {sa, 0, 0, 0, 0, 0, 0, {pack(4, 11, 2)}, 1},
      {sa, 0, 4, 6, 0, 0, 0, {}, 0},
      {sa, 4, 4, 11, 0, 0, 0, {pack(4, 18, 2)}, 1},
      {sa, 4, 4, 18, 0, 0, 0, {}, 0},
      {sa, 4, 4, 7, 0, 0, 0, {}, 0},
      {sa, 2, 0, 0, 0, 0, 0, {}, 0},
      {sb, 0, 0, 0, 1, 0, 1, {pack(6, 0, 2)}, 1},
      {sb, 0, 0, 0, 0, 0, 1, {pack(6, 2, 2)}, 1},
      {sb, 4, 0, 0, 0, 0, 0, {pack(4, 22, 2)}, 1},
      {sb, 4, 4, 22, 0, 0, 0, {}, 0},
      {sb, 4, 4, 6, 0, 0, 0, {}, 0},
      {sb, 1, 0, 0, 0, 0, 0, {pack(0, 16, 2)}, 1},
      {sb, 1, 0, 16, 0, 0, 0, {}, 0},
      {sb, 0, 0, 0, 0, 0, 0, {pack(0, 12, 2)}, 1},
      {sb, 0, 0, 12, 0, 0, 0, {}, 0},
      {sb, 0, 4, 6, 0, 0, 0, {}, 0},
      {sb, 2, 0, 0, 0, 0, 0, {}, 0},
      {sc, 2, 0, 0, 0, 8, 0, {pack(0, 8, 2)}, 1},
      {sc, 0, 0, 0, 0, 7, 0, {pack(0, 5, 2)}, 1},
      {sc, 0, 0, 5, 0, 0, 0, {}, 0},
      {sc, 4, 0, 0, 0, 0, 0, {pack(2, 19, 2)}, 1},
      {sc, 4, 2, 19, 0, 0, 0, {}, 0},
      {sc, 4, 4, 6, 0, 0, 0, {}, 0},
      {sc, 1, 0, 0, 0, 0, 0, {pack(0, 14, 2)}, 1},
      {sc, 1, 0, 14, 0, 0, 0, {}, 0},
      {sc, 1, 4, 6, 0, 0, 0, {}, 0},
      {sc, 3, 0, 0, 0, 0, 0, {}, 0},
      {h0, 0, 0, 0, 0, 0, 0, {pack(4, 0, 2)}, 0},
      {h0, 2, 0, 0, 0, 0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.handler) + " stance " + std::to_string(c.stance) + " pair " +
                 std::to_string(c.g) + "," + std::to_string(c.i));
    route_to(c.handler);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    set_pair(c.g, c.i);
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, c.down);
    psp_store_u8(MONSTER + GAME_ACTOR_REACTION_1521, c.b1521);
    psp_store_u8(MONSTER + GAME_ACTOR_COUNTER_1522, c.b1522);
    // 9 is a value the handlers do not write, so it tells an untouched flag from one cleared to 0.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 9);
    run();
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(call_log.size(), c.services + 5u);  // tick, state, countdown, 1555, run
    EXPECT_EQ(order.back(), "run");
    // This handler clears the end flag only along with its change: stance 0 leaves 0, while stance
    // 2 asks for nothing and keeps the 9.
    if (c.handler == h0) {
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.changes.empty() ? 9u : 0u);
    }
  }
}

TEST_F(Em83FrameUpdateTest, TurnAwayPicks26UpToHalfATurn) {
  struct Case {
    u32 kept, yaw, want;
  };
  // The rows fit kept minus yaw as an unsigned difference, with 0x8000 as half a turn. Exactly
  // 0x8000 still gives 26 and 0x8001 gives 25. For kept 0 and yaw 0x10001 the low 16 bits of the
  // difference are 0xFFFF, past half a turn, so 25; a signed comparison would wrongly pick 26.
  const Case cases[] = {{0x8000, 0, 26}, {0x8001, 0, 25}, {0, 0, 26}, {0, 0x10001, 25}, {0x1000, 0x12000, 25}};
  route_to(em::em83_vitals_to_4_25_26::address);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    psp_store_u16(MONSTER + GAME_ACTOR_THROW_ANGLE, c.kept);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    run();
    EXPECT_EQ(changes, std::vector<u32>{pack(4, c.want, 2)});
    // The five calls of every frame plus one service.
    EXPECT_EQ(call_log.size(), 6u);
  }
}

// Each listed pair moves on to its follow-up in mode 2 and consumes the end flag. A pair outside
// the list keeps the flag at 1, so the request is not lost.
TEST_F(Em83FrameUpdateTest, AdvanceActionTable) {
  struct Case {
    u32 g, i, next_g, next_i;
  };
  const Case cases[] = {{0, 41, 0, 42}, {0, 18, 0, 19}, {0, 14, 0, 15}, {0, 12, 0, 13}, {0, 10, 4, 20},
                        {0, 8, 4, 19},  {0, 5, 0, 6},   {2, 20, 2, 25}, {2, 19, 2, 24}, {4, 22, 2, 25}};
  route_to(em::em83_vitals_advance_action::address);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.g) + "," + std::to_string(c.i));
    set_pair(c.g, c.i);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    run();
    EXPECT_EQ(changes, std::vector<u32>{pack(c.next_g, c.next_i, 2)});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  }
  // (2, 41) and (1, 5) reuse listed numbers under another group, which proves that the group is
  // compared too. (0, 42) and (4, 20) are themselves follow-ups and must not advance again.
  const u32 others[] = {pack(4, 20, 0), pack(0, 42, 0), pack(2, 41, 0), pack(1, 5, 0)};
  for (u32 pair : others) {
    set_pair(pair >> 16, pair >> 8 & 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    run();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
}

// Stances 4, 2 and 1 choose the action themselves and stance 5 gives none, even with a valid part
// block in place. Stances 0 and 3 go on to the recorded part, whose block decides. In the generic
// block the break count matters: part 5 gives (4, 5) with two breaks but (4, 1) with one.
TEST_F(Em83FrameUpdateTest, StanceAndPartReactions) {
  struct Case {
    u32 stance, part, part_state, block;
    std::vector<u32> changes;
  };
  const u32 generic = em::em83_vitals_part_generic::address, b0 = em::em83_vitals_part_to_4_0::address,
            b2 = em::em83_vitals_part_to_4_2::address, b3 = em::em83_vitals_part_to_4_3::address;
  const Case cases[] = {
      {4, 0, 0, generic, {pack(4, 17, 2)}},
      {2, 0, 0, generic, {pack(4, 6, 2)}},
      {1, 0, 0, generic, {pack(4, 4, 2)}},
      {5, 0, 0, generic, {}},
      {0, 1, 0, b0, {pack(4, 0, 2)}},
      {0, 2, 0, b2, {pack(4, 2, 2)}},
      {3, 7, 0, b3, {pack(4, 3, 2)}},
      {3, 3, 5, generic, {pack(4, 23, 2)}},
      {0, 3, 1, generic, {pack(4, 1, 2)}},
      {0, 5, 2, generic, {pack(4, 5, 2)}},
      {0, 5, 1, generic, {pack(4, 1, 2)}},
      {0, 6, 3, em::psp_func_09D1AF94::address, {pack(4, 5, 2)}},  // the second entry: the part in v0
      {0, 8, 9, 0, {pack(4, 5, 2)}},   // past the table: the generic block, by v0
      {0, 11, 0, 0, {pack(4, 1, 2)}},
  };
  route_to(em::em83_vitals_by_stance_and_part::address);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stance) + " part " + std::to_string(c.part));
    // Fills all eight entries with an address that has no handler, so that a lookup with the wrong
    // part cannot pass by landing on a block left from an earlier case.
    for (u32 p = 0; p < 8; ++p) psp_store_u32(EM83_PART_BLOCKS + 4 * p, 0x0BAD0000);
    // Parts 8 and up have no entry, and writing one would overrun the table.
    if (c.part < 8) psp_store_u32(EM83_PART_BLOCKS + 4 * c.part, c.block);
    // Gauges are 8 bytes apart, so part 5's break count lies 40 bytes after part 0's. Clearing all
    // twelve leaves the part under test as the only one with breaks.
    for (u32 p = 0; p < 12; ++p) psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * p, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * c.part, c.part_state);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.part);
    run();
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(order.back(), "run");
  }
}

TEST_F(Em83FrameUpdateTest, GenericPartBlockTakesThePartFromA0) {
  // Entered at its first entry the part index is a0's low byte; the monster is s0 of the update.
  fake_fn(CHANGE, [this] { changes.push_back(pack(reg(R_A1), reg(R_A2), reg(R_A3))); });
  psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, 3);
  psp_store_u32(EM83_PART_BLOCKS + 4 * 3, em::em83_vitals_part_generic::address);
  // Four breaks on part 3 lead to (4, 23). The result would be different if the block took its
  // part from somewhere other than a0 and read a gauge without breaks.
  psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * 3, 4);
  route_to(em::em83_vitals_by_stance_and_part::address);
  run();
  EXPECT_EQ(changes, std::vector<u32>{pack(4, 23, 2)});
}

}  // namespace
