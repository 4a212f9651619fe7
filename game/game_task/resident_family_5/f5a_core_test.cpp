/*
 * Runs the routines of f5a_core.cpp against fakes that log each call with its arguments. go()
 * clears the log, fills a0 to a3, runs one address and returns the events in order. Calls made
 * through the actor's class table end in HOOK or CHANGE, while direct callees are faked by
 * address, some in SetUp and some inside the test that needs them. Fields are seeded with stale
 * values before a run, so that a skipped store is noticed.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 HOOK = 0x08C7D100;  // the class's slot +244

class F5aCoreTest : public ResidentTest {
 protected:
  void SetUp() override {
    ResidentTest::SetUp();
    // f5a_reset calls through this slot, so it must hold a tracked address before a reset or start
    // runs.
    psp_store_u32(VT + 244, HOOK);
    track(HOOK, "hook");
    // Logged in hex with all bits, which shows that the set and number reach the core unmasked
    // even though the preparation is chosen by their low 16 bits.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("core " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
    });
    fake_fn(gt::actor_resolve_target_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1488);
      log("target");
    });
    // The ground byte is read at the moment of the change, so the log also proves that it was
    // stored before the call.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " ground " + str(u8_at(640)));
    });
  }
  // The defaults differ per register, so an argument passed on from the wrong register would stand
  // out.
  Events go(u32 address, u32 a1 = 0xA1A1, u32 a2 = 0xA2A2, u32 a3 = 0xA3A3) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    run(address);
    return take();
  }
};

TEST_F(F5aCoreTest, ChangeActionPreparesBySet) {
  // f5a_change_action jumps through this table, so each entry must be one of its declared inner
  // addresses. Sets 0 and 6 share a preparation; 3, 4 and 5 go directly to the core change.
  const u32 entries[7] = {0x09b4df74, 0x09b4dfec, 0x09b4e02c, 0x09b4e05c, 0x09b4e05c, 0x09b4e060, 0x09b4df74};
  for (u32 s = 0; s < 7; ++s) psp_store_u32(F5A_CORE_SET_PREPARATIONS + 4 * s, entries[s]);
  // Captured by reference, so the later assignment changes what the fake returns.
  u32 allowed = 0;
  fake_fn(ge::record_mode46_value::address, [this, &allowed] {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), ACTOR);
    log("record");
    reg(R_V0) = allowed;
  });
  track(gt::actor_place_at_spawn::address, "place");
  putf(1964, 1.5f);
  // before holds the calls expected ahead of the core change, scale the value of all three scale
  // floats, mark the byte at +1315. Set 0x10000 selects like set 0, and number 0x10007 like 7. Set
  // 7 fails the test against 7 sets, so number 10 leaves its scale at 1.5, where set 0 would zero
  // it.
  struct Case {
    u32 set, number;
    Events before;
    f32 scale;
    u32 mark;
  } const cases[] = {
      {0, 10, {}, 0.0f, 1},       {0, 0, {"target"}, 1.5f, 0},  {0x10000, 2, {"target"}, 1.5f, 0},
      {0, 6, {"target"}, 1.5f, 0}, {6, 0x10007, {"target"}, 1.5f, 0}, {0, 3, {}, 1.5f, 0},
      {0, 8, {}, 1.5f, 0},        {0, 11, {}, 1.5f, 0},         {1, 2, {"target"}, 1.5f, 0},
      {1, 3, {}, 1.5f, 0},        {1, 10, {}, 1.5f, 0},         {2, 1, {}, 1.5f, 0},
      {2, 2, {"record"}, 1.5f, 0}, {3, 0, {}, 1.5f, 0},         {5, 0, {}, 1.5f, 0},
      {7, 10, {}, 1.5f, 0},       {0xFFFF, 0, {}, 1.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.set) + " " + hex(c.number));
    put8(1995, 9);
    put8(1315, 0);
    for (u32 o = 544; o <= 552; o += 4) putf(o, 7.0f);
    Events want = c.before;
    want.push_back("core " + hex(c.set) + " " + hex(c.number) + " a3a3");
    EXPECT_EQ(go(gt::f5a_change_action::address, c.set, c.number), want);
    EXPECT_EQ(u8_at(1995), 0u);
    for (u32 o = 544; o <= 552; o += 4) EXPECT_EQ(f_at(o), c.scale) << o;
    EXPECT_EQ(u8_at(1315), c.mark);
  }
  // A non-zero answer, not just 1, places the actor at its spawn point, between the query and the
  // core change.
  allowed = 3;
  EXPECT_EQ(go(gt::f5a_change_action::address, 2, 2, 4), (Events{"record", "place", "core 2 2 4"}));
}

TEST_F(F5aCoreTest, ResetAndStart) {
  fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("kind_motion " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
  });
  track(ge::actor_clear_velocity_acceleration::address, "clear");
  fake_fn(gt::kind_value_scaled::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    log("hp");
    // Wider than 16 bits on purpose: both hit point fields are halfwords and keep 0x2345.
    reg(R_V0) = 0x12345;
  });
  track(gt::f5a_hover_bob_init::address, "bob");
  track(gt::actor_set_flag_1755::address, "decide");
  const Events reset = {"kind_motion 1 0 0", "clear", "hp", "hook", "bob", "decide"};
  putf(624, 2.5f);
  // Seeded with the opposite of the expected 1, since the reset sets this flag while clearing the
  // others.
  put8(1205, 0);
  put8(1206, 7);
  for (u32 o : {1994u, 1995u, 1996u}) put8(o, 9);
  put16(1992, 9);
  EXPECT_EQ(go(gt::f5a_reset::address), reset);
  EXPECT_EQ(u16_at(740), 0x2345u);
  EXPECT_EQ(u16_at(1054), 0x2345u);
  EXPECT_EQ(f_at(1964), 2.5f);
  EXPECT_EQ(u8_at(1205), 1u);
  EXPECT_EQ(u8_at(1206), 0u);
  for (u32 o : {1994u, 1995u, 1996u}) EXPECT_EQ(u8_at(o), 0u);
  EXPECT_EQ(u16_at(1992), 0u);
  EXPECT_EQ(go(gt::f5a_reset_entry::address), reset);
  // Start: in the air by bit 0 of +1170, else on the ground.
  for (auto [variant, air] : {std::pair{1u, true}, {0xFFu, true}, {2u, false}, {0u, false}}) {
    // 0xFF and 2 show that bit 0 decides and the other bits do not.
    put8(1170, variant);
    Events want = reset;
    want.push_back(air ? "change 2 10 0 ground 2" : "change 0 1 0 ground 0");
    EXPECT_EQ(go(gt::f5a_start::address), want);
    EXPECT_EQ(u16_at(1942), air ? 1800u : 0xFFFFu);
    // The reset inside the start has just set this to 1; the airborne branch clears it again, the
    // ground branch leaves it.
    EXPECT_EQ(u8_at(1205), air ? 0u : 1u);
  }
}

TEST_F(F5aCoreTest, HandOvers) {
  for (auto [address, want, ground] : {std::tuple{gt::f5a_enter_ground_wait::address + 0u, "change 0 1 0 ground 0", 0u},
                                       {gt::f5a_enter_hover::address + 0u, "change 2 3 0 ground 2", 2u}}) {
    // None of the three seeds matches the value its field must end with.
    put8(1995, 9);
    put8(1205, 0);
    put8(640, 7);
    EXPECT_EQ(go(address), (Events{want}));
    EXPECT_EQ(u8_at(1995), 0u);
    EXPECT_EQ(u8_at(1205), 1u);
    EXPECT_EQ(u8_at(640), ground);
  }
}

TEST_F(F5aCoreTest, WingBeatAndQueries) {
  fake_fn(gt::actor_joint_sound_play::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A2), 2u);
    EXPECT_EQ(reg(R_A3), 6u);
    log("sound " + str(reg(R_A1)));
  });
  // Mode 1: a beat every 10 calls; mode 2 every 11; the count is shared.
  put8(1994, 1);
  // A sound plays when the count is 0 on entry, so the first call beats at once. That call leaves
  // 1, and the ninth silent one turns 10 back into 0.
  put16(1992, 0);
  EXPECT_EQ(go(gt::f5a_wing_sound_step::address), (Events{"sound 0"}));
  for (u32 i = 1; i < 10; ++i) EXPECT_TRUE(go(gt::f5a_wing_sound_step::address).empty()) << i;
  EXPECT_EQ(u16_at(1992), 0u);
  EXPECT_EQ(go(gt::f5a_wing_sound_step::address), (Events{"sound 0"}));
  // The count stands at 1 after the last beat and survives the mode switch. Ten silent calls take
  // it to 11, which wraps to 0 in mode 2.
  put8(1994, 2);
  for (u32 i = 1; i < 11; ++i) EXPECT_TRUE(go(gt::f5a_wing_sound_step::address).empty()) << i;
  EXPECT_EQ(go(gt::f5a_wing_sound_step::address), (Events{"sound 1"}));
  // The wrap compares for equality with the period, 10 in mode 1, so 10 + 1 is stored as 11.
  put16(1992, 10);
  put8(1994, 1);
  EXPECT_TRUE(go(gt::f5a_wing_sound_step::address).empty());  // 11 is no wrap for mode 1
  EXPECT_EQ(u16_at(1992), 11u);
  put8(1994, 3);
  EXPECT_TRUE(go(gt::f5a_wing_sound_step::address).empty());
  EXPECT_EQ(u16_at(1992), 0u);
  // The queries and the joint-2 sound.
  for (auto [set, flags, answer] : {std::tuple{0u, 0x20u, 1u}, {5u, 0x20u, 0u}, {4u, 0xDFu, 0u}, {6u, 0xFFu, 1u}}) {
    put8(664, set);
    // 0xDF is every bit but 0x20; set 5 answers 0 even with that bit present.
    put8(944, flags);
    go(gt::f5a_flag_test_944::address);
    EXPECT_EQ(reg(R_V0), answer);
  }
  // The whole byte comes back, not reduced to 0 or 1.
  put8(1996, 0xC3);
  go(gt::f5a_charge_flag_get::address);
  EXPECT_EQ(reg(R_V0), 0xC3u);
  EXPECT_EQ(go(gt::f5a_joint2_sound::address, 77), (Events{"sound 77"}));
}

}  // namespace
