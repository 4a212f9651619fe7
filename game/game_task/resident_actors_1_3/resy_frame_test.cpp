// ResidentActorY's frame: set-up, start, destructor, the update's order and mode switch, the
// reactions, the frame tail's quest override, dispatch and height clamps, and the companions.
#include "game/game_task/resident_actors_1_3/resx_test_fixture.h"

#include <algorithm>
#include <cmath>
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Events = std::vector<std::string>;

// The address the tests use for the game state. SetUp stores it in the pointer that the update
// loads, so a value written at GAME_STATE plus an offset is what the frame code reads.
constexpr u32 GAME_STATE = 0x08B80000;
// The label resy_frame_tail inside resy_update. A reaction entry that points here requests nothing
// and goes straight on to the tail.
constexpr u32 Y_TAIL = 0x09ae6164;
// The case blocks of resy_dispatch_action in address order: block i calls the sub-dispatcher with
// letter 'a' + i, so BLOCKS[7] leads to "sub h".
constexpr u32 BLOCKS[8] = {0x09ae642c, 0x09ae643c, 0x09ae644c, 0x09ae645c,
                           0x09ae646c, 0x09ae647c, 0x09ae648c, 0x09ae649c};

// Replaces the calls of ResidentActorY's frame with fakes, most of which write to the event log. A
// test sets the actor and game state bytes, runs the routine, and compares the log for which calls
// were made and in what order. Branches are steered through the members below and through the
// reaction, part and action tables in memory.
class ResyFrameTest : public ResxTest {
 protected:
  // The fakes read these when called, so a test may change them between updates. Status 19 is the
  // first value past the reaction table and so skips it; matches = 1 lets the mode switch be
  // considered.
  u32 status = 19, matches = 1, flag20 = 0, flag324 = 0;

  void SetUp() override {
    ResxTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    // Every status leads to the tail by default; a test of a reaction overwrites one slot with the
    // handler's label.
    for (u32 s = 0; s < 19; ++s) psp_store_u32(RESY_REACTIONS + 4 * s, Y_TAIL);
    // Actions 0 to 7 all end in "sub h" by default. An action of 8 or more never reaches the
    // table, which is why tests that want no dispatch set the pair (9, 0).
    for (u32 a = 0; a < 8; ++a) psp_store_u32(RESY_ACTIONS + 4 * a, BLOCKS[7]);
    const u32 subs[8] = {gt::resy_sub_dispatch_a::address, gt::resy_sub_dispatch_b::address,
                         gt::resy_sub_dispatch_c::address, gt::resy_sub_dispatch_d::address,
                         gt::resy_sub_dispatch_e::address, gt::resy_sub_dispatch_f::address,
                         gt::resy_sub_dispatch_g::address, gt::resy_sub_dispatch_h::address};
    for (u32 i = 0; i < 8; ++i) track(subs[i], std::string("sub ") + static_cast<char>('a' + i));
    track(gt::actor_status_tick::address, "status");
    track(gt::actor_update_state_flags_a::address, "flags");
    // This fake and the next one answer without logging, so neither call appears in the expected
    // event lists.
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = matches; });
    fake_fn(gt::resy_contact_flag_20::address, [this] { reg(R_V0) = flag20; });
    track(gt::resy_enter_land_mode::address, "land");
    track(gt::resy_enter_submerged_mode::address, "submerge");
    track(gt::actor_update_byte_1350::address, "1350");
    // Returns the status that selects the reaction. Its log entry also marks where the reaction's
    // events begin for reaction_events.
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("vitals");
      reg(R_V0) = status;
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 324u);
      log("flag324");
      reg(R_V0) = flag324;
    });
    track(gt::actor_countdown_1912_tick::address, "tick");
    track(gt::actor_clear_bytes_975_1555::address, "clear1555");
    track(gt::actor_reset_step_timer_a::address, "timerA");
    track(gt::actor_reset_step_timer_b::address, "timerB");
    track(gt::actor_reset_step_timer_c::address, "timerC");
    track(gt::actor_reset_step_timer_d::address, "timerD");
    track(gt::actor_gauge3_raise_threshold::address, "raise3");
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      log("kindmotion " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    fake_fn(gt::actor_part_scale_enable::address, [this] { log("part " + str(reg(R_A1))); });
    // The returned 0x321 has to turn up in both the hit points and their maximum, which the set-up
    // test reads at +740 and +1054.
    fake_fn(gt::kind_value_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("hp " + str(reg(R_A1)));
      reg(R_V0) = 0x321;
    });
    track(gt::actor_set_flag_1755::address, "flag1755");
  }
  void update() { step(gt::resy_update::address); }
  // Writes the mode byte that resy_update branches on: 0 is ground and 4 is submerged, while 1, 2
  // and 3 matter only to the reactions.
  void mode(u32 m) { psp_store_u8(ACTOR + 640, m); }
  // The events of an update between the vitals step and the frame tail's calls.
  Events reaction_events() {
    Events e = take();
    Events middle;
    bool in = false;
    for (const std::string& x : e) {
      // The countdown is skipped under the quest override, so the clearing call that follows it
      // ends the range as well.
      if (x == "tick" || x == "clear1555") break;
      if (in) middle.push_back(x);
      // Set after the push above, so that "vitals" itself stays out of the result.
      if (x == "vitals") in = true;
    }
    return middle;
  }
};

// Runs the set-up once for kind 8 through its main entry and once for kind 3 through the inner
// entry, so both sides of the kind test are covered.
TEST_F(ResyFrameTest, SetupInitialisesTheClassBlockByKind) {
  for (u32 kind : {8u, 3u}) {
    SCOPED_TRACE(kind);
    // The 0xEE fill tells a field that was set to zero from one that was never written.
    for (u32 o = 1940; o < 2046; ++o) psp_store_u8(ACTOR + o, 0xEE);
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u8(ACTOR + 1205, 0);
    psp_store_u8(ACTOR + 1206, 9);
    psp_store_u8(ACTOR + 1325, 9);
    psp_store_u8(ACTOR + 976, 9);
    step(kind == 8 ? static_cast<u32>(gt::resy_setup::address) : 0x09ae56b8u);  // the second entry runs it unchanged
    Events expected = {"kindmotion 1 0 0", "part 3", "part 4", "hp 0"};
    // Kind 8 is the one kind for which the set-up leaves out actor_set_flag_1755.
    if (kind != 8) expected.push_back("flag1755");
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(u16_at(740), 0x321u);
    EXPECT_EQ(u16_at(1054), 0x321u);
    EXPECT_EQ(u8_at(1205), 1u);
    EXPECT_EQ(u8_at(1206), 0u);
    EXPECT_EQ(u8_at(1325), 0u);
    EXPECT_EQ(u8_at(976), 0u);
    EXPECT_EQ(u16_at(1946), 0x4000u);
    EXPECT_EQ(u8_at(1951), 0u);
    EXPECT_EQ(u16_at(1952), 0u);
    EXPECT_EQ(u32_at(1956), 0u);
    EXPECT_EQ(u32_at(1960), 8192u);
    EXPECT_EQ(u32_at(1984), 256u);
    EXPECT_EQ(u32_at(1988), 512u);
    EXPECT_EQ(u32_at(1992), 256u);
    EXPECT_EQ(u8_at(1950), 0xEEu);  // bytes outside the listed fields keep what creation left
    EXPECT_EQ(u8_at(1996), 0xEEu);
    EXPECT_EQ(u8_at(2007), 0xEEu);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(u8_at(2004 + i), 0u);
    // Each read spans neighbouring fields of a channel: the halfword at 2022 + 2 * i covers two
    // state bytes, and the word at 2030 + 4 * i two halfwords. A byte missed by the set-up would
    // show up as 0xEE. The last word ends at 2045, where the fill ends too.
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(u16_at(2014 + 2 * i), 0u);
      EXPECT_EQ(u16_at(2022 + 2 * i), 0u);
      EXPECT_EQ(u32_at(2030 + 4 * i), 0u);
    }
    EXPECT_EQ(f(680), kind == 8 ? 450.0f : 250.0f);
  }
}

TEST_F(ResyFrameTest, StartPlacesOnTheGroundOutsideAQuest) {
  psp_store_float(ACTOR + 512, 1.0f);
  psp_store_float(ACTOR + 516, 2.0f);
  psp_store_float(ACTOR + 520, 3.0f);
  // A nonzero halfword here means a quest is running. This first run must therefore choose mode 4
  // and leave the position as it was.
  psp_store_u16(GAME_STATE + 0x6AF12, 7);
  mode(0);
  step(gt::resy_start::address);
  EXPECT_EQ(u8_at(640), 4u);
  EXPECT_EQ(f(512), 1.0f);
  EXPECT_EQ(f(516), 2.0f);
  psp_store_u16(GAME_STATE + 0x6AF12, 0);
  // The slot index picks the column, so that actors in different slots start 1500 apart along x.
  psp_store_u8(ACTOR + 484, 3);
  step(gt::resy_start::address);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(f(512), 9500.0f);  // 5000 + 1500 * 3
  EXPECT_EQ(f(516), 0.0f);
  EXPECT_EQ(f(520), 9000.0f);
  // The log holds both runs. Only its last entry is compared, which shows that the action request
  // (2, 0) comes after the set-up's calls.
  const Events e = take();
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.back(), "change 2 0 0");
}

TEST_F(ResyFrameTest, DestroyReleasesOnlyForAPositiveFlag) {
  // By the time the base destructor runs, the object's first word must hold this class's table
  // again, and the base must get 0 instead of the caller's flag.
  fake_fn(gt::actor_base_destructor::address, [this] {
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BC170u);
    EXPECT_EQ(reg(R_A1), 0u);
    log("base");
  });
  track(eb::object_delete_noop::address, "release");
  // The flag counts as a signed halfword: 0xFFFF is -1 and 0x10000 is cut to 0, so of these four
  // only 1 releases the object.
  for (u32 flags : {0u, 1u, 0xFFFFu, 0x10000u}) {
    SCOPED_TRACE(flags);
    reg(R_A0) = ACTOR;
    reg(R_A1) = flags;
    run(gt::resy_destroy::address);
    EXPECT_EQ(reg(R_V0), ACTOR);
    EXPECT_EQ(take(), flags == 1 ? (Events{"base", "release"}) : (Events{"base"}));
  }
  // A null object is returned as it is, with neither the base destructor nor the release called.
  reg(R_A0) = 0;
  run(gt::resy_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(take(), Events{});
}

TEST_F(ResyFrameTest, UpdateSwitchesModesByTheContactFlag) {
  struct Case {
    u32 matches, contact, mode, flag20;
    Events switched;
  };
  // A submerged actor goes to land when the contact test gives 0, and a grounded one submerges
  // when it gives 1. Contact bit 0x40 or a failed record match blocks both, and modes 1 and 2
  // never switch.
  const Case cases[] = {
      {1, 0x00, 4, 0, {"land"}},     {1, 0x00, 4, 1, {}},           {1, 0x00, 0, 1, {"submerge"}},
      {1, 0x00, 0, 0, {}},           {1, 0x40, 4, 0, {}},           {1, 0x40, 0, 1, {}},
      {0, 0x00, 4, 0, {}},           {1, 0x00, 2, 0, {}},           {1, 0x00, 1, 1, {}},
  };
  psp_store_u16(GAME_STATE + 0x6AF0E, 1);  // another area: no clamps
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.matches << " " << c.contact << " " << c.mode << " " << c.flag20);
    matches = c.matches;
    flag20 = c.flag20;
    psp_store_u32(ACTOR + 1040, c.contact);
    mode(c.mode);
    pair(9, 0);
    update();
    // The switch has to fall between the state flags and the vitals step, because the reactions
    // that follow the vitals read the mode.
    Events expected = {"status", "flags"};
    expected.insert(expected.end(), c.switched.begin(), c.switched.end());
    expected.insert(expected.end(), {"vitals", "tick", "clear1555"});
    EXPECT_EQ(take(), expected);
  }
}

TEST_F(ResyFrameTest, Kind8StatusStepRunsOnlyWhenNothingSkipsIt) {
  struct Case {
    u32 kind, mark, motion_flags, variant;
    bool runs;
  };
  // The second case sits just beside each limit and still runs: the mark is compared with exactly
  // 1, only bit 0x20 of the motion flags blocks, and 0xFFFF is read as -1, not 1. Each of the
  // other failing cases breaks a single condition.
  const Case cases[] = {{8, 0, 0, 0, true},    {8, 2, 0x1F, 0xFFFF, true}, {3, 0, 0, 0, false},
                        {8, 1, 0, 0, false},   {8, 0, 0x20, 0, false},     {8, 0, 0, 1, false}};
  matches = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.mark << " " << c.motion_flags << " " << c.variant);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u8(ACTOR + 1325, c.mark);
    psp_store_u32(ACTOR + 1592, c.motion_flags);
    psp_store_u16(ACTOR + 1198, c.variant);
    pair(9, 0);
    update();
    const Events e = take();
    EXPECT_EQ(std::count(e.begin(), e.end(), "1350"), c.runs ? 1 : 0);
  }
}

TEST_F(ResyFrameTest, ReactionsRequestByModeAndPair) {
  struct Case {
    u32 handler, mode, action, sub;
    Events events;
  };
  // Labels of the reactions inside resy_update; the loop below puts one at a time into the
  // reaction table.
  const u32 DOWN = 0x09ae58dc, TURN = 0x09ae59d8, R4_21 = 0x09ae5ab8, R4_18 = 0x09ae5ae4, R4_6 = 0x09ae5b14,
            FLINCH = 0x09ae5b90, R6_2 = 0x09ae5d40, REST = 0x09ae5d64, ADVANCE = 0x09ae5ec8, R4_0 = 0x09ae6138;
  // An empty list means that the handler requests nothing, often because a pair it respects is
  // already current. Those pairs depend on the mode: (4, 17) holds off a flinch when submerged,
  // but on the ground it is replaced by (4, 11). ADVANCE looks at the sub-action alone and always
  // requests action 0, so (3, 5) becomes (0, 6) and (7, 18) becomes (0, 19).
  const Case cases[] = {
      {DOWN, 0, 0, 0, {"change 5 0 2"}},
      {DOWN, 1, 0, 0, {"change 5 2 2"}},
      {DOWN, 4, 0, 0, {"change 5 2 2"}},
      {DOWN, 3, 0, 0, {"change 5 0 2"}},
      {TURN, 4, 0, 0, {"raise3"}},
      {TURN, 4, 9, 9, {"raise3"}},
      {TURN, 0, 4, 22, {}},
      {TURN, 0, 4, 23, {}},
      {TURN, 1, 4, 6, {}},
      {R4_21, 2, 4, 21, {"timerD", "change 4 21 2"}},
      {R4_21, 4, 0, 0, {"timerD", "change 4 21 2"}},
      {R4_18, 4, 0, 0, {"change 4 18 2"}},
      {R4_18, 0, 0, 0, {}},
      {R4_6, 0, 4, 5, {"change 4 6 2"}},
      {R4_6, 0, 4, 6, {}},
      {R4_6, 4, 4, 17, {}},
      {R4_6, 1, 4, 18, {}},
      {FLINCH, 1, 0, 0, {"timerA", "change 4 7 2"}},
      {FLINCH, 1, 4, 7, {}},
      {FLINCH, 0, 4, 17, {"timerA", "change 4 11 2"}},
      {FLINCH, 0, 4, 11, {}},
      {FLINCH, 0, 4, 6, {}},
      {FLINCH, 4, 4, 11, {"timerA", "change 4 17 2"}},
      {FLINCH, 4, 4, 18, {}},
      {FLINCH, 2, 0, 0, {}},
      {R6_2, 3, 6, 2, {"change 6 2 2"}},
      {R6_2, 4, 0, 0, {"change 6 2 2"}},
      {REST, 4, 0, 0, {"change 4 17 2"}},
      {REST, 4, 0, 5, {"change 4 17 2"}},
      {REST, 4, 4, 6, {}},
      {REST, 1, 0, 5, {"timerC", "change 0 14 2"}},
      {REST, 1, 0, 6, {}},
      {REST, 0, 0, 14, {"timerC", "change 0 5 2"}},
      {REST, 0, 0, 5, {}},
      {REST, 2, 0, 0, {}},
      {ADVANCE, 0, 3, 5, {"change 0 6 2"}},
      {ADVANCE, 4, 0, 41, {"change 0 42 2"}},
      {ADVANCE, 0, 7, 18, {"change 0 19 2"}},
      {ADVANCE, 0, 0, 14, {"change 0 15 2"}},
      {ADVANCE, 0, 0, 6, {}},
      {R4_0, 0, 0, 0, {"change 4 0 2"}},
      {R4_0, 2, 0, 0, {}},
  };
  // Any status below 19 would do, as long as it matches the table slot that the loop rewrites.
  status = 5;
  matches = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.handler << std::dec << " mode " << c.mode << " pair "
                                    << c.action << "," << c.sub);
    psp_store_u32(RESY_REACTIONS + 4 * 5, c.handler);
    mode(c.mode);
    pair(c.action, c.sub);
    // A marker value in the action-end flag, so that a handler's clearing of it can be seen.
    psp_store_u8(ACTOR + 1205, 9);
    update();
    EXPECT_EQ(reaction_events(), c.events);
    // Only these two handlers clear the action-end flag, and only on the path where they make a
    // request.
    const bool clears = (c.handler == ADVANCE || c.handler == R4_0) && !c.events.empty();
    EXPECT_EQ(u8_at(1205), clears ? 0u : 9u);
  }
}

TEST_F(ResyFrameTest, DownAndTurnReadHeightAndDirection) {
  status = 5;
  matches = 0;
  psp_store_u32(RESY_REACTIONS + 4 * 5, 0x09ae58dc);
  struct Down {
    u32 special, mode;
    f32 y, reference;
    const char* change;
  };
  // A nonzero special byte wins over the mode. In mode 2 the height is tested with >=, so 10
  // against 10 gives sub-action 5 and 9 against 10 gives 2. A NaN on either side fails the
  // comparison and also gives 2.
  const Down downs[] = {{0xFF, 0, 0, 0, "change 5 1 2"},     {1, 4, 0, 0, "change 5 1 2"},
                        {0, 2, 10.0f, 10.0f, "change 5 5 2"}, {0, 2, 9.0f, 10.0f, "change 5 2 2"},
                        {0, 2, NAN, 10.0f, "change 5 2 2"},   {0, 2, 11.0f, NAN, "change 5 2 2"}};
  for (const Down& d : downs) {
    SCOPED_TRACE(testing::Message() << d.special << " " << d.mode << " " << d.y << " " << d.reference);
    psp_store_u8(ACTOR + 1520, d.special);
    mode(d.mode);
    psp_store_float(ACTOR + 516, d.y);
    psp_store_float(ACTOR + 672, d.reference);
    update();
    EXPECT_EQ(reaction_events(), (Events{d.change}));
  }
  psp_store_u32(RESY_REACTIONS + 4 * 5, 0x09ae59d8);
  mode(0);
  pair(0, 0);
  // d is the direction relative to the actor's facing. Up to and including half a turn, 0x8000, it
  // selects sub-action 23, and beyond that 22.
  for (u32 d : {0u, 0x8000u, 0x8001u, 0xFFFFu, 0x4000u}) {
    SCOPED_TRACE(d);
    // Only the low 16 bits of the facing count, here 0x1000. For d = 0xFFFF the stored direction
    // wraps to 0x0FFF, and the 16-bit difference is 0xFFFF again.
    psp_store_u32(ACTOR + 500, 0x21000);
    psp_store_u16(ACTOR + 864, (0x1000 + d) & 0xFFFF);
    update();
    EXPECT_EQ(reaction_events(), (Events{"timerB", d <= 0x8000 ? "change 4 23 2" : "change 4 22 2"}));
  }
}

TEST_F(ResyFrameTest, PartReactionByModeAndPartRecord) {
  status = 5;
  matches = 0;
  psp_store_u32(RESY_REACTIONS + 4 * 5, 0x09ae5f84);
  const u32 part_cases[4] = {0x09ae5ff4, 0x09ae6018, 0x09ae603c, 0x09ae6060};
  // The four part cases repeat, so parts 3 and 7 both reach the case that looks at the part's
  // record.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(RESY_PARTS + 4 * i, part_cases[i % 4]);
  struct Case {
    u32 mode, part, record_byte;
    Events events;
  };
  // Modes 4, 2 and 1 give a fixed request whatever the part, mode 5 gives none, and modes 0 and 3
  // go through the part table. In the record case a byte below 2 requests (4, 1); from 2 on, part
  // 3 requests (4, 20) and other parts (4, 5).
  const Case cases[] = {
      {4, 0, 0, {"change 4 17 2"}}, {2, 0, 0, {"change 4 6 2"}},  {1, 0, 0, {"change 4 4 2"}},
      {5, 0, 0, {}},                {0, 0, 0, {"change 4 0 2"}},  {3, 1, 0, {"change 4 2 2"}},
      {0, 2, 0, {"change 4 3 2"}},  {0, 3, 2, {"change 4 20 2"}}, {3, 3, 1, {"change 4 1 2"}},
      {0, 7, 2, {"change 4 5 2"}},  {0, 7, 0, {"change 4 1 2"}},  {0, 9, 2, {"change 4 5 2"}},
      {0, 8, 1, {"change 4 1 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " part " << c.part << " byte " << c.record_byte);
    mode(c.mode);
    psp_store_u8(ACTOR + 646, c.part);
    psp_store_u8(ACTOR + 1410 + 8 * c.part, c.record_byte);  // past the eight records for 8 and 9
    update();
    EXPECT_EQ(reaction_events(), c.events);
  }
}

TEST_F(ResyFrameTest, QuestOverrideTakesTheAliasedAreaAndSkipsTheCountdown) {
  struct Case {
    u32 quest, flag, area, flags_entry, alias, current, byte422, action, kind;
    Events events;  // from the tail on
  };
  // The override needs quest 10116, flag 324 clear and area 145. Area 200 counts as 145 only if
  // its side-table entry is nonzero and its alias is a real area, yet the check against the
  // current area still uses 200 itself. Once the area fits, the countdown is skipped even if no
  // change is requested, as when action 6 is already running or the scene is not. The request uses
  // mode 1, not the reactions' 2.
  const Case cases[] = {
      {10116, 0, 145, 0, 0, 145, 1, 0, 3, {"flag324", "change 6 1 1", "clear1555", "sub h"}},
      {10116, 0, 145, 0, 0, 145, 1, 0, 8, {"flag324", "change 6 0 1", "clear1555", "sub h"}},
      {10116, 0, 145, 0, 0, 145, 1, 6, 3, {"flag324", "clear1555", "sub h"}},
      {10116, 0, 145, 0, 0, 144, 1, 0, 3, {"flag324", "clear1555", "sub h"}},
      {10116, 0, 145, 0, 0, 145, 0, 0, 3, {"flag324", "clear1555", "sub h"}},
      {10116, 0, 200, 1, 145, 200, 1, 0, 3, {"flag324", "change 6 1 1", "clear1555", "sub h"}},
      {10116, 0, 200, 1, 0xFFFF, 200, 1, 0, 3, {"flag324", "tick", "clear1555", "sub h"}},
      {10116, 0, 200, 0, 145, 200, 1, 0, 3, {"flag324", "tick", "clear1555", "sub h"}},
      {10116, 1, 145, 0, 0, 145, 1, 0, 3, {"flag324", "tick", "clear1555", "sub h"}},
      {10115, 0, 145, 0, 0, 145, 1, 0, 3, {"tick", "clear1555", "sub h"}},
      {10116, 0, 0xFFFF, 1, 145, 0xFFFF, 1, 0, 3, {"flag324", "tick", "clear1555", "sub h"}},
  };
  matches = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.quest << " " << c.flag << " " << c.area << " " << c.flags_entry << " "
                                    << c.alias << " " << c.current << " " << c.byte422 << " " << c.action);
    psp_store_u16(GAME_STATE + 0x6AF12, c.quest);
    psp_store_u16(GAME_STATE + 0x6AF0E, c.current);
    psp_store_u8(GAME_STATE + 0x422, c.byte422);
    flag324 = c.flag;
    psp_store_u16(ACTOR + 666, c.area);
    // 0xFFFF stands for no area. The frame code does not index the tables with it, so there is no
    // entry to fill in.
    if (c.area != 0xFFFF) {
      psp_store_u16(0x09CE5008 + 2 * c.area, c.flags_entry);
      psp_store_u16(0x09CE5220 + 2 * c.area, c.alias);
    }
    psp_store_u8(ACTOR + 488, c.kind);
    pair(c.action, 0);
    update();
    Events e = take();
    // Keeps everything after the vitals step, unlike reaction_events, so the case also shows that
    // the dispatch still follows the override.
    Events tail(std::find(e.begin(), e.end(), "vitals") + 1, e.end());
    EXPECT_EQ(tail, c.events);
  }
}

TEST_F(ResyFrameTest, FrameTailDispatchesAgainOnceWhenTheActionChanged) {
  matches = 0;
  // The table is reversed so that the action number and the block differ: action 5 runs "sub c"
  // and action 1 runs "sub g".
  for (u32 a = 0; a < 8; ++a) psp_store_u32(RESY_ACTIONS + 4 * a, BLOCKS[7 - a]);
  // Behaves like a sub-action that changes the action: it makes (1, 0) current and raises the
  // changed flag, which causes the second dispatch in the same frame.
  fake_fn(gt::resy_sub_dispatch_c::address, [this] {
    log("sub c");
    pair(1, 0);
    psp_store_u8(ACTOR + 1207, 1);
  });
  pair(5, 3);
  update();
  EXPECT_EQ(take(), (Events{"status", "flags", "vitals", "tick", "clear1555", "sub c", "sub g"}));
  // The flag is cleared after the second dispatch, so a frame dispatches at most twice.
  EXPECT_EQ(u8_at(1207), 0u);
  // The recorded pair is that of the latest dispatch, (1, 0), and no longer the (5, 3) the frame
  // began with.
  EXPECT_EQ(u8_at(1120), 1u);
  EXPECT_EQ(u8_at(1121), 0u);
  // Actions 8 and 9 call nothing but are still recorded. For action 5 the fake changes the pair to
  // (1, 0) during the call, and +1120 still reads 5 because the pair is recorded before the jump.
  for (u32 a = 0; a < 10; ++a) {
    SCOPED_TRACE(a);
    pair(a, 0x30);
    reg(R_A0) = ACTOR;
    step(gt::resy_dispatch_action::address);
    EXPECT_EQ(take(), a < 8 ? (Events{std::string("sub ") + static_cast<char>('a' + 7 - a)}) : Events{});
    EXPECT_EQ(u8_at(1120), a);
    EXPECT_EQ(u8_at(1121), 0x30u);
  }
}

TEST_F(ResyFrameTest, HeightClampsByMode) {
  struct Case {
    u32 mode, contact;
    bool here;
    f32 y, reference, depth, floor;
    f32 y_after, floor_after;
  };
  // With reference 100 and depth 250 a submerged actor may rise to 100 - 250 = -150, and its floor
  // may be no higher than 100 - 1000 = -900. The floor is lowered before the height is tested
  // against it. In mode 0 the floor becomes the reference and the height is raised to it, while a
  // height of 150 stays. Either contact bit is enough to enable the clamps, and a NaN height fails
  // both comparisons and is kept.
  const Case cases[] = {
      {4, 0x20, true, 0.0f, 100.0f, 250.0f, -2000.0f, -150.0f, -2000.0f},    // above the top
      {4, 0x40, true, -1000.0f, 100.0f, 250.0f, -2000.0f, -1000.0f, -2000.0f},
      {4, 0x20, true, -3000.0f, 100.0f, 250.0f, -2000.0f, -2000.0f, -2000.0f},  // below the floor
      {4, 0x20, true, -500.0f, 100.0f, 250.0f, -800.0f, -500.0f, -900.0f},     // the floor at most -900
      {4, 0x20, true, -950.0f, 100.0f, 250.0f, -900.0f, -900.0f, -900.0f},
      {0, 0x20, true, 50.0f, 100.0f, 250.0f, 7.0f, 100.0f, 100.0f},
      {0, 0x60, true, 150.0f, 100.0f, 250.0f, 7.0f, 150.0f, 100.0f},
      {0, 0x00, true, 50.0f, 100.0f, 250.0f, 7.0f, 50.0f, 7.0f},               // no flag: no clamp
      {0, 0x20, false, 50.0f, 100.0f, 250.0f, 7.0f, 50.0f, 7.0f},              // another area
      {1, 0x20, true, 50.0f, 100.0f, 250.0f, 7.0f, 50.0f, 7.0f},
      {4, 0x20, true, NAN, 100.0f, 250.0f, -2000.0f, NAN, -2000.0f},
  };
  psp_store_u16(ACTOR + 666, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " contact " << c.contact << " y " << c.y << " floor "
                                    << c.floor);
    matches = 0;  // no mode switch
    // The clamps apply only while the actor's area, 12, is also the current one.
    psp_store_u16(GAME_STATE + 0x6AF0E, c.here ? 12 : 13);
    mode(c.mode);
    psp_store_u32(ACTOR + 1040, c.contact);
    psp_store_float(ACTOR + 516, c.y);
    psp_store_float(ACTOR + 672, c.reference);
    psp_store_float(ACTOR + 680, c.depth);
    psp_store_float(ACTOR + 716, c.floor);
    pair(9, 0);
    update();
    // NaN is unequal even to itself, so this case cannot go through EXPECT_EQ.
    if (std::isnan(c.y_after)) {
      EXPECT_TRUE(std::isnan(f(516)));
    } else {
      EXPECT_EQ(f(516), c.y_after);
    }
    EXPECT_EQ(f(716), c.floor_after);
  }
}

TEST_F(ResyFrameTest, CompanionsAreTheClassAObjectAndTheClass01Object) {
  fake_fn(gs::managed_object_spawn_class_a::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 34u);
    EXPECT_EQ(reg(R_A2), 0u);
    log("class_a");
  });
  // The 4 is the caller's a2. It has to survive the first spawn, which gets an a2 of 0 of its own.
  fake_fn(gs::spawn_class01_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 4u);
    log("class01");
  });
  reg(R_A0) = ACTOR;
  reg(R_A2) = 4;
  run(gt::resy_spawn_companions::address);
  EXPECT_EQ(take(), (Events{"class_a", "class01"}));
}

}  // namespace
