/*
 * Runs the request routine, the set preparers, the spawn set-ups and the heading launch on an
 * actor in guest memory, with fakes in place of the routines they call. Fakes log their arguments,
 * and some also log actor fields as they stand at that moment, so a wanted event list fixes the
 * order of calls and of the stores around them. Jump tables and launch vectors are written to
 * guest memory first, because the routines read them from there. Fields are preset to odd values
 * before a run, so that a store can be told from an untouched field.
 */
#include <bit>
#include <cmath>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

class ResidentF5RequestTest : public ResidentTest {
 protected:
  // These three fakes serve every test here. The change logs byte 640 as it is at the call, which
  // shows whether a preparer cleared it beforehand, and returns 0x5EED so that tests can check
  // that v0 comes back through the preparer.
  void SetUp() override {
    ResidentTest::SetUp();
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("commit " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " mode=" + str(u8_at(640)));
      reg(R_V0) = 0x5EED;
    });
    fake_fn(gt::actor_copy_slots_1290_to_1284::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1488);
      // The timer is logged at the time of the copy, so the events tell whether a preparer sets it
      // before the copy (set 1) or after it (set 3).
      log("copy timer=" + str(u32_at(1044)));
    });
    fake_fn(gt::actor_turn_rate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("rate " + hex(reg(R_A1)) + " " + fstr(guest_regs.f[12]) + " " + fstr(guest_regs.f[13]));
    });
  }
  Events go(u32 address, u32 a1, u32 a2, u32 a3 = 0) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    run(address);
    return take();
  }
};

// The gauge steps: the table's eleven words name the ten entries and the plain path.
constexpr u32 GAUGE_ENTRIES[11] = {0x09b5ce24, 0x09b5ce34, 0x09b5ce44, 0x09b5ce54, 0x09b5ce64, 0x09b5ce6c,
                                   0x09b5ce80, 0x09b5ce94, 0x09b5cea4, 0x09b5ceac, 0x09b5ce24};

TEST_F(ResidentF5RequestTest, Set0StartWithGaugeSteps) {
  // Word i serves sub-action 11 + i: 15 takes word 4, the entry that clears +1522, and 21 takes
  // word 10, the same entry as 11.
  for (u32 i = 0; i < 11; ++i) psp_store_u32(0x09c0fa18 + 4 * i, GAUGE_ENTRIES[i]);
  // The raise steps clear +1315 as the real ones do; the entries set it afterwards.
  const std::pair<u32, const char*> gauges[] = {
      {gt::actor_gauge0_end::address, "g0end"},       {gt::actor_gauge0_raise_threshold::address, "g0raise"},
      {gt::actor_gauge1_end::address, "g1end"},       {gt::actor_gauge1_raise_threshold::address, "g1raise"},
      {gt::actor_gauge2_raise_threshold::address, "g2raise"}, {gt::actor_gauge3_raise_threshold::address, "g3raise"},
      {gt::actor_reset_gauge_block_b::address, "resetb"},     {gt::actor_reset_gauge_block::address, "reset"}};
  for (auto [address, name] : gauges) {
    const std::string n = name;
    fake_fn(address, [this, n] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      put8(1315, 0);
      log(n);
    });
  }
  // Only the low 16 bits choose the step, but the whole word goes on to the change: 0x1000B takes
  // the step of 11 and is committed as 1000b. 10 and 22 are the neighbours just outside the
  // table's range and take no step.
  struct Case {
    u32 sub;
    Events steps;
    u32 mark;  // +1315 afterwards (7 untouched)
  } const cases[] = {
      {10, {}, 7},           {11, {"g0end"}, 0},   {12, {"g0raise"}, 0}, {13, {"g1end"}, 0},
      {14, {"g1raise"}, 0},  {15, {}, 7},          {16, {"g2raise"}, 1}, {17, {"g3raise"}, 1},
      {18, {"resetb"}, 0},   {19, {"reset"}, 0},   {20, {}, 7},          {21, {"g0end"}, 0},
      {22, {}, 7},           {0x1000B, {"g0end"}, 0}, {0x10016, {}, 7},  {0, {}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.sub));
    put8(1315, 7);
    put8(1522, 9);
    put8(640, 2);
    Events want = c.steps;
    want.push_back("commit 0 " + hex(c.sub) + " 4 mode=0");
    EXPECT_EQ(go(gt::fam5_start_action_with_gauge_step::address, c.sub, 4), want);
    EXPECT_EQ(reg(R_V0), 0x5EEDu);
    EXPECT_EQ(u8_at(1315), c.mark);
    EXPECT_EQ(u8_at(1522), c.sub == 15 ? 0u : 9u);
  }
}

TEST_F(ResidentF5RequestTest, RequestGatesAndDispatches) {
  // The set table in its game-data order: sets 0 to 5 their cases, 6 and 7 the plain change.
  const u32 cases_by_set[8] = {0x09b5d2e0, 0x09b5d2f8, 0x09b5d310, 0x09b5d328,
                               0x09b5d340, 0x09b5d358, 0x09b5d3a4, 0x09b5d3a4};
  for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09c0fa48 + 4 * i, cases_by_set[i]);
  // The preparers are this file's own bodies: their change shows which ran.
  track(gt::actor_pick_initial_target::address, "pick");
  logged(eb::record_mode46_value::address, "mode46", {R_A0, R_A1}, 0);
  track(gt::actor_place_from_area_table::address, "place");
  // Sends sub-action 11 down the plain path, so the set 0 case below runs no gauge routine.
  psp_store_u32(0x09c0fa18, 0x09b5ceac);
  // With +1755 at 0, a mode whose low byte is 3 or 4 is dropped, so 0x103 is dropped while 2 and 5
  // pass. Set 8 lies past the table and gets the plain change. "mode=0" marks the preparers that
  // clear byte 640 (sets 0, 1 and 3). Set 0x10000 is committed as 0 because its preparer passes
  // its own set number, while 0x10005 keeps the full word because set 5 hands on what it received.
  struct Case {
    u32 set, sub, mode, permission;
    Events want;
  } const cases[] = {
      {8, 3, 4, 0, {}},
      {8, 3, 3, 0, {}},
      {8, 3, 0x103, 0, {}},
      {8, 3, 5, 0, {"commit 8 3 5 mode=9"}},
      {8, 3, 2, 0, {"commit 8 3 2 mode=9"}},
      {8, 3, 4, 1, {"pick", "commit 8 3 4 mode=9"}},
      {7, 1, 0, 0, {"commit 7 1 0 mode=9"}},
      {6, 1, 0, 1, {"pick", "commit 6 1 0 mode=9"}},
      {0x10000, 5, 0, 0, {"commit 0 5 0 mode=0"}},
      {0, 11, 0, 0, {"commit 0 b 0 mode=0"}},
      {1, 5, 1, 0, {"commit 1 5 1 mode=0"}},
      {2, 5, 1, 0, {"commit 2 5 1 mode=9"}},
      {3, 5, 1, 0, {"commit 3 5 1 mode=0"}},
      {4, 6, 1, 0, {"commit 4 6 1 mode=9"}},
      {5, 1, 1, 0, {"commit 5 1 1 mode=9"}},
      {0x10005, 2, 1, 0, {"mode46 8c74000 8c00000", "commit 10005 2 1 mode=9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.set) + " " + hex(c.sub) + " " + hex(c.mode) + " " + str(c.permission));
    put8(1755, c.permission);
    put8(640, 9);
    putf(1200, 0.5f);
    EXPECT_EQ(go(gt::resident_f5_request_action::address, c.set, c.sub, c.mode), c.want);
    // A dropped request must leave the motion speed alone too; an accepted one resets it to 1.0.
    EXPECT_EQ(f_at(1200), c.want.empty() ? 0.5f : 1.0f);
  }
  // Set 5, sub-action 2: placed from the area table when the record keeps the actor.
  logged(eb::record_mode46_value::address, "mode46", {}, 1);
  // The low half of 0x20002 selects the placing, and the high half still reaches the change.
  EXPECT_EQ(go(gt::resident_f5_request_action::address, 5, 0x20002, 0),
            (Events{"mode46", "place", "commit 5 20002 0 mode=9"}));
}

// Sub-actions 9 and 10 only copy the target point; 1 and 2 also update the turn rate. Just 2 sets
// the timer, and it does so before the copy, hence "copy timer=1800".
TEST_F(ResidentF5RequestTest, Set1Preparation) {
  struct Case {
    u32 sub;
    Events want;
    u32 timer;
  } const cases[] = {
      {9, {"copy timer=5", "commit 1 9 3 mode=0"}, 5},
      {10, {"copy timer=5", "commit 1 a 3 mode=0"}, 5},
      {1, {"copy timer=5", "rate 2 1000 25", "commit 1 1 3 mode=0"}, 5},
      {2, {"copy timer=1800", "rate 2 1000 25", "commit 1 2 3 mode=0"}, 1800},
      {0x10002, {"copy timer=1800", "rate 2 1000 25", "commit 1 10002 3 mode=0"}, 1800},
      {3, {"commit 1 3 3 mode=0"}, 5},
      {0, {"commit 1 0 3 mode=0"}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.sub));
    put32(1044, 5);
    put8(640, 2);
    EXPECT_EQ(go(gt::resident_f5_prepare_set1::address, c.sub, 3), c.want);
    EXPECT_EQ(u32_at(1044), c.timer);
    EXPECT_EQ(reg(R_V0), 0x5EEDu);
  }
}

TEST_F(ResidentF5RequestTest, Sets2And3TravelDistance) {
  store_pos(100.0f, 999.0f, 50.0f);
  // The fourth word of the position is copied to the frame with the rest, but must not count in
  // the distance.
  putf(524, 7.0f);
  putf(1488, 130.0f);
  putf(1492, -500.0f);  // heights take no part
  putf(1496, 90.0f);
  // dx = -30, dz = -40: 50 units in the x-z plane.
  put8(640, 2);
  put8(1591, 0);
  putf(1900, -1.0f);
  EXPECT_EQ(go(gt::resident_f5_prepare_set2::address, 2, 4), (Events{"copy timer=0", "commit 2 2 4 mode=2"}));
  EXPECT_EQ(u8_at(1591), 1u);
  EXPECT_EQ(f_at(1900), 50.0f);
  // The heights are zeroed in the frame's copies only, so the actor's own y words keep their
  // values.
  EXPECT_EQ(f_at(516), 999.0f);
  EXPECT_EQ(f_at(1492), -500.0f);
  // Reset both fields to show that sub-action 1 copies the target point without measuring, and
  // that 3 does neither.
  put8(1591, 0);
  putf(1900, -1.0f);
  EXPECT_EQ(go(gt::resident_f5_prepare_set2::address, 1, 4), (Events{"copy timer=0", "commit 2 1 4 mode=2"}));
  EXPECT_EQ(go(gt::resident_f5_prepare_set2::address, 3, 4), (Events{"commit 2 3 4 mode=2"}));
  EXPECT_EQ(u8_at(1591), 0u);
  EXPECT_EQ(f_at(1900), -1.0f);
  // Only the y words are cleared: a target z with low mantissa bits keeps them.
  put32(1496, 0x42B400FF);  // 90.00049
  put32(1492, 0xC3FA00FF);
  go(gt::resident_f5_prepare_set2::address, 2, 4);
  const f32 dz = 50.0f - std::bit_cast<f32>(0x42B400FFu);
  // The expected root is computed on the host, so the comparison allows a few units in the last
  // place.
  EXPECT_FLOAT_EQ(f_at(1900), std::sqrt(900.0f + dz * dz));
  // Back to the exact 50 units, which makes the set 3 distance 300 + 50 = 350.
  putf(1496, 90.0f);
  putf(1492, -500.0f);

  // Player 255 means no target: the steer byte becomes 0 and the distance keeps its -1, yet the
  // timer is still set. Sub-action 3 is past the prepared range, so only byte 640 changes.
  struct Case {
    u32 sub, player, steer, timer;
    f32 distance;
    bool copies;
  } const cases[] = {
      {0, 1, 1, 90, 350.0f, true},  {1, 1, 1, 90, 350.0f, true},  {2, 1, 1, 30, 350.0f, true},
      {2, 255, 0, 30, -1.0f, true}, {0, 255, 0, 90, -1.0f, true}, {3, 1, 7, 5, -1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.sub) + " " + str(c.player));
    put8(1346, c.player);
    put8(1591, 7);
    putf(1900, -1.0f);
    put32(1044, 5);
    put8(640, 2);
    Events want;
    if (c.copies) want.push_back("copy timer=5");
    want.push_back("commit 3 " + hex(c.sub) + " 4 mode=0");
    EXPECT_EQ(go(gt::resident_f5_prepare_set3::address, c.sub, 4), want);
    EXPECT_EQ(u8_at(1591), c.steer);
    EXPECT_EQ(f_at(1900), c.distance);
    EXPECT_EQ(u32_at(1044), c.timer);
  }
}

// Byte 1410 is cleared for sub-action 1 alone, and byte 640 stays 2 because this preparer does not
// touch it.
TEST_F(ResidentF5RequestTest, Set4Preparation) {
  track(gt::actor_gauge_dispatch::address, "dispatch");
  track(gt::actor_gauge3_end::address, "g3end");
  track(gt::actor_gauge2_end::address, "g2end");
  const std::pair<u32, Events> cases[] = {
      {5, {"dispatch"}}, {4, {"g3end"}}, {3, {"g2end"}}, {0x10005, {"dispatch"}}, {1, {}}, {2, {}}, {0, {}}};
  for (const auto& [sub, prep] : cases) {
    SCOPED_TRACE(hex(sub));
    put8(1410, 6);
    put8(640, 2);
    Events want = prep;
    want.push_back("commit 4 " + hex(sub) + " 0 mode=2");
    EXPECT_EQ(go(gt::resident_f5_prepare_set4::address, sub, 0), want);
    EXPECT_EQ(u8_at(1410), sub == 1 ? 0u : 6u);
  }
}

TEST_F(ResidentF5RequestTest, SpawnSetup) {
  const u32 op = 0x08C7E000;
  psp_store_u32(VT + 244, op);
  // The class method must come last: it logs the home point, which has to be complete by then.
  fake_fn(op, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("op244 home=" + fstr(f_at(1936)) + "," + hex(u32_at(1940)) + "," + fstr(f_at(1944)));
  });
  logged(gt::actor_set_motion_from_kind_table::address, "kindmotion", {R_A1, R_A2, R_A3});
  fake_fn(gt::kind_value_scaled::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("kind " + hex(reg(R_A1)));
    // Wider than a halfword on purpose: both hit point fields must keep just the low 16 bits, 5.
    reg(R_V0) = 0x20005;
  });
  store_pos(12.5f, 40.0f, -3.0f);
  // A negative halfword, to show that it is sign-extended: the kind lookup receives fffffffe, not
  // fffe.
  put16(1198, 0xFFFE);
  put8(640, 2);
  put8(1205, 0);
  put8(1206, 9);
  put16(1964, 9);
  put16(1966, 9);
  // Home y must be stored as 0, not taken from the actor's height of 40, and not left at this 9.
  put32(1940, 9);
  const Events setup = {"kindmotion 1 0 0", "kind fffffffe", "op244 home=12.5,0,-3"};
  EXPECT_EQ(go(gt::resident_f5_spawn_setup::address, 0, 0), setup);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u16_at(740), 5u);
  EXPECT_EQ(u16_at(1054), 5u);
  EXPECT_EQ(u8_at(1205), 1u);
  EXPECT_EQ(u8_at(1206), 0u);
  EXPECT_EQ(u16_at(1964), 0u);
  EXPECT_EQ(u16_at(1966), 0u);
  EXPECT_EQ(go(gt::resident_f5_spawn_setup_jump::address, 0, 0), setup);
  Events enter = setup;
  enter.push_back("change 0 1 0");
  EXPECT_EQ(go(gt::resident_f5_spawn_setup_enter_0_1::address, 0, 0), enter);
}

// With turn angle theta, x = 3 cos + 5 sin and z = 5 cos - 3 sin. Heading 0x4000 plus the half
// turn 0x8000 is 0xC000, where sin is -1 and cos 0, giving x = -5 and z = 3. Heading 0xC000 wraps
// past 16 bits to 0x4000 and gives 5 and -3.
TEST_F(ResidentF5RequestTest, LaunchFromHeading) {
  const f32 v[4] = {3.0f, 7.0f, 5.0f, 11.0f};
  const f32 a[4] = {0.5f, -2.0f, 0.25f, 9.0f};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_float(0x09bfb640 + 4 * i, v[i]);
    psp_store_float(0x09bfb650 + 4 * i, a[i]);
  }
  struct Case {
    u32 heading;
    f32 x, z;
  } const cases[] = {
      {0x0000, -3.0f, -5.0f},   // theta = pi: the vector reversed
      {0x4000, -5.0f, 3.0f},    // theta = 3 pi / 2
      {0x8000, 3.0f, 5.0f},     // theta = 0: the vector as it stands
      {0x18000, 3.0f, 5.0f},    // a halfword: the high bits are not read
      {0xC000, 5.0f, -3.0f},    // theta = pi / 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.heading));
    // All ones is a NaN, which fails every comparison below, so each of the eight velocity and
    // acceleration words must really be written.
    for (u32 o = 576; o < 608; o += 4) put32(o, 0xFFFFFFFF);
    put32(864, c.heading);
    put8(640, 0);
    EXPECT_TRUE(go(gt::resident_f5_launch_from_heading::address, 0, 0).empty());
    // x and z pass through sine and cosine and need a tolerance; the other words are plain copies
    // and must match exactly.
    EXPECT_NEAR(f_at(576), c.x, 1e-5);
    EXPECT_EQ(f_at(580), 7.0f);
    EXPECT_NEAR(f_at(584), c.z, 1e-5);
    EXPECT_EQ(f_at(588), 11.0f);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(f_at(592 + 4 * i), a[i]);
    EXPECT_EQ(u8_at(640), 2u);
  }
}

}  // namespace
