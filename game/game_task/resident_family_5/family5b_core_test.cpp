/*
 * Runs the five class routines of the family-5 B actor, with the routines they call replaced by
 * fakes that append to an event list. SetUp fills the preparation table that the change of action
 * jumps through, and the start test fills its own table before its first run. Each case seeds
 * actor fields by byte offset, runs one routine through go(), then compares the events in order
 * and the fields left behind. The fake of the class's change also stores the new set and number,
 * which the end action reads back afterwards.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 PLAYERS = 0x08E60000;

class Family5bCoreTest : public ResidentTest {
 protected:
  void SetUp() override {
    ResidentTest::SetUp();
    // Indexed by set. Set 2 enters just past the ground clear and the first target resolve that
    // set 1 runs, and set 6 goes straight to the common ending.
    const u32 entries[7] = {0x09b52250, 0x09b522e4, 0x09b522f0, 0x09b52388, 0x09b523b8, 0x09b52418, 0x09b52448};
    for (u32 s = 0; s < 7; ++s) psp_store_u32(FAMILY5B_CORE_SET_PREPARATIONS + 4 * s, entries[s]);
    // Logs the arguments in hex exactly as received, so a set or number masked to 16 bits on the
    // way would show.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("core " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
    });
    for (auto [address, name] : std::vector<std::pair<u32, std::string>>{
             {gt::actor_gauge0_raise_threshold::address, "raise0"},
             {gt::actor_gauge0_end::address, "end0"},
             {gt::actor_gauge2_raise_threshold::address, "raise2"},
             {gt::actor_gauge3_raise_threshold::address, "raise3"},
             {gt::actor_gauge2_end::address, "end2"},
             {gt::actor_gauge3_end::address, "end3"},
             {gt::actor_place_at_spawn::address, "place"},
             {gt::family5b_setup::address, "setup"}}) {
      track(address, name);
    }
    // Writes a known target point (3, 100, 4), from which the distance check further down gets its
    // 5.
    fake_fn(gt::actor_resolve_target_point::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 1488);
      log("target");
      putf(1488, 3.0f);
      putf(1492, 100.0f);
      putf(1496, 4.0f);
    });
    // Stands for the class's change reached through the actor's table, apart from the core's
    // change above. It must store the pair, since the end action copies the current set and number
    // once this returns.
    fake_fn(CHANGE, [this] {
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
      pair(reg(R_A1), reg(R_A2));
    });
  }
  // The default arguments are recognisable fillers: a3a3 in a "core" event shows that the caller's
  // mode came through unchanged.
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

TEST_F(Family5bCoreTest, ChangeActionPreparesBySet) {
  u32 allowed = 1;
  fake_fn(ge::record_mode46_value::address, [this, &allowed] {
    EXPECT_EQ(reg(R_A0), PLAY);
    log("record");
    reg(R_V0) = allowed;
  });
  // `leaving` is the number at +665 before the change, `before` the events due ahead of the core's
  // change, `grounds` whether +640 is cleared, and `changes` whether the core's change runs at
  // all. Number 0x1000B is compared by its low half, 11, yet reaches the core whole. Set 3 with
  // number 12 and ready 0 ends the action instead, giving only "change 0 1 0".
  struct Case {
    u32 set, number, leaving, ready;
    Events before;
    bool grounds, changes;
  } const cases[] = {
      {0, 10, 0, 0, {"raise0"}, true, true},  {0, 9, 0, 0, {"end0"}, true, true},
      {0, 13, 0, 0, {"raise2"}, true, true},  {0, 0x1000B, 0, 0, {"raise3"}, true, true},
      {0, 7, 0, 0, {}, true, true},           {1, 0, 2, 0, {"target", "target"}, true, true},
      {1, 0, 1, 0, {"target", "target"}, true, true}, {1, 0, 3, 0, {"target"}, true, true},
      {2, 0, 1, 0, {"target"}, false, true},  {2, 0, 0, 0, {}, false, true},
      {3, 12, 0, 0, {"change 0 1 0"}, true, false}, {3, 14, 0, 0, {"change 0 1 0"}, true, false},
      {3, 12, 0, 1, {}, true, true},          {3, 15, 0, 0, {}, true, true},
      {3, 11, 0, 0, {}, true, true},          {3, 1, 0, 0, {}, true, true},  // no gauge of set 4
      {4, 1, 0, 0, {"raise0"}, true, true},
      {4, 3, 0, 0, {"end2"}, true, true},     {4, 5, 0, 0, {"end3"}, true, true},
      {4, 2, 0, 0, {}, true, true},           {5, 2, 0, 0, {"record", "place"}, false, true},
      {5, 1, 0, 0, {}, false, true},          {6, 2, 0, 0, {}, false, true},
      {7, 10, 0, 0, {}, false, true},         {0xFFFF, 0, 0, 0, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.set) + " " + hex(c.number) + " leaving " + str(c.leaving));
    // Non-zero starting values make both outcomes visible: the marker must drop from 9 to 0 for
    // every set, while +640 keeps its 7 where the preparation leaves the ground byte alone.
    put16(1950, 9);
    put8(640, 7);
    put8(665, c.leaving);
    put8(2018, c.ready);
    Events want = c.before;
    if (c.changes) want.push_back("core " + hex(c.set) + " " + hex(c.number) + " a3a3");
    EXPECT_EQ(go(gt::family5b_change_action::address, c.set, c.number), want);
    EXPECT_EQ(u16_at(1950), 0u);
    EXPECT_EQ(u8_at(640), c.grounds ? 0u : 7u);
  }
  // Leaving number 2 measures the way to the target point (x and z only).
  put8(665, 2);
  // The height differs by 150 on purpose: x and z alone give sqrt(9 + 16) = 5, while counting y
  // would give about 150.1.
  store_pos(0.0f, -50.0f, 0.0f);
  put8(1591, 0);
  go(gt::family5b_change_action::address, 2, 0);
  EXPECT_EQ(u8_at(1591), 1u);
  EXPECT_FLOAT_EQ(f_at(1900), 5.0f);
  // Number 8 of set 0 clears the request and marks +1204.
  put8(1205, 9);
  go(gt::family5b_change_action::address, 0, 8);
  EXPECT_EQ(u8_at(1205), 0u);
  EXPECT_EQ(u8_at(1204), 5u);
  // With the record's answer at 0 the placing is skipped, but the change itself still goes ahead.
  allowed = 0;
  EXPECT_EQ(go(gt::family5b_change_action::address, 5, 2), (Events{"record", "core 5 2 a3a3"}));
}

TEST_F(Family5bCoreTest, EndActionAndCountdownCut) {
  putf(1200, 3.0f);
  put8(1205, 0);
  put8(1120, 9);
  put8(1121, 9);
  EXPECT_EQ(go(gt::family5b_end_action::address), (Events{"change 0 1 0"}));
  EXPECT_EQ(f_at(1200), 1.0f);
  EXPECT_EQ(u8_at(1205), 1u);
  // 0 and 1 are the pair just entered, which holds only because the copy is made after the change.
  EXPECT_EQ(u8_at(1120), 0u);
  EXPECT_EQ(u8_at(1121), 1u);
  psp_store_u32(0x09A4F0C4, PLAYERS);
  u32 player = 0;
  fake_fn(ge::player_table_get::address, [this, &player] {
    EXPECT_EQ(reg(R_A0), PLAYERS);
    EXPECT_EQ(reg(R_A1), 3u);
    reg(R_V0) = player;
  });
  // The actor targets player slot 3 and has 7 at +666, the halfword compared with the player's
  // own.
  put8(1346, 3);
  put16(666, 7);
  constexpr u32 P = 0x08E70000;
  // 16 is the lowest countdown that is cut, and 15 stays. A player whose halfword is also 7 leaves
  // 100 alone; one with 8 cuts it to 15. 0xFFFFFFF0 is -16 in the signed comparison, so it is not
  // cut.
  struct Case {
    u32 player, id, countdown, after;
  } const cases[] = {
      {0, 0, 16, 15}, {0, 0, 15, 15}, {0, 0, 100, 15}, {P, 7, 100, 100}, {P, 8, 100, 15}, {0, 0, 0xFFFFFFF0, 0xFFFFFFF0},
  };
  for (const Case& c : cases) {
    player = c.player;
    psp_store_u16(P + 666, c.id);
    put32(1044, c.countdown);
    go(gt::family5b_shorten_countdown_if_target_gone::address);
    EXPECT_EQ(u32_at(1044), c.after) << c.countdown;
  }
}

TEST_F(Family5bCoreTest, StartAndMarkerQuery) {
  fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("kind_motion " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
  });
  // Variant 3 enters at the return, so nothing follows the set-up; variant 2 enters at the change
  // to (1, 8) without a motion.
  const u32 entries[6] = {0x09b520b4, 0x09b520ec, 0x09b52128, 0x09b52140, 0x09b520ec, 0x09b520b4};
  for (u32 v = 0; v < 6; ++v) psp_store_u32(FAMILY5B_CORE_START_ENTRIES + 4 * v, entries[v]);
  // Kind 79 chooses by `watch` and ignores the variant, even 0xFFFF. Other kinds ignore `watch`:
  // variant 6 is past the table, and 0xFFFF sign-extends to a huge unsigned value, so both take
  // the change to (1, 8).
  struct Case {
    u32 kind, watch, variant;
    Events events;
  } const cases[] = {
      {79, 1, 0, {"setup", "kind_motion 15 0 0", "change 0 8 0"}},
      {79, 0, 0, {"setup", "kind_motion 1 0 0", "change 0 1 0"}},
      {79, 0, 0xFFFF, {"setup", "kind_motion 1 0 0", "change 0 1 0"}},
      {1, 1, 0, {"setup", "kind_motion 15 0 0", "change 0 8 0"}},
      {1, 1, 1, {"setup", "kind_motion 1 0 0", "change 0 1 0"}},
      {1, 1, 2, {"setup", "change 1 8 0"}},
      {1, 1, 3, {"setup"}},
      {1, 1, 6, {"setup", "change 1 8 0"}},
      {1, 1, 0xFFFF, {"setup", "change 1 8 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.kind) + " " + str(c.watch) + " " + hex(c.variant));
    put8(488, c.kind);
    put8(1170, c.watch);
    put16(1198, c.variant);
    EXPECT_EQ(go(gt::family5b_start::address), c.events);
  }
  // A non-zero ground byte or a set from 4 to 6 gives -1 whatever the marker holds; sets 3 and 7
  // check both edges of that range. Marker 0x100 has a zero low byte and must still count as set,
  // so the whole halfword has to be read.
  struct Query {
    u32 ground, set, marker, answer;
  } const queries[] = {
      {0, 0, 1, 1}, {0, 3, 0, 0}, {0, 7, 0, 0}, {2, 0, 1, 0xFFFFFFFF}, {0, 4, 1, 0xFFFFFFFF}, {0, 5, 0, 0xFFFFFFFF},
      {0, 6, 1, 0xFFFFFFFF}, {0, 2, 0x100, 1},
  };
  for (const Query& q : queries) {
    put8(640, q.ground);
    put8(664, q.set);
    put16(1950, q.marker);
    go(gt::family5b_marker_state_query::address);
    EXPECT_EQ(reg(R_V0), q.answer) << q.ground << " " << q.set;
  }
}

}  // namespace
