// ResidentActorX's frame: set-up, start, the change of action with its preparations, the end of
// an action, the destructor and the per-frame update with its reactions.
#include "game/game_task/resident_actors_1_3/resx_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Events = std::vector<std::string>;

// Stored in the global at 0x09C121B0, from which the start routine loads the argument for the turn
// counter.
constexpr u32 TASK_RECORD = 0x08C50000;
constexpr u32 WORLD = 0x08C74000;  // the fixture's object behind 0x08A62C7C

// Replaces the routines called by set-up and update with fakes that log, so a test can compare the
// whole sequence of calls and not just the final fields.
class ResxFrameTest : public ResxTest {
 protected:
  u32 status = 0;  // what the vitals step answers

  void SetUp() override {
    ResxTest::SetUp();
    track(gt::actor_set_flag_1755::address, "flag1755");
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("seeded " + str(reg(R_A1)) + " " + str(reg(R_A2)));
    });
    track(gt::actor_link_1476_by_kind::address, "link");
    fake_fn(gt::kind_value_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("hp " + str(reg(R_A1)));
      // The result encodes the entry asked for: entry 3 returns 0x123. The hit-point fields
      // therefore show which entry the set-up chose.
      reg(R_V0) = 0x120 + reg(R_A1);
    });
    track(gt::actor_apply_size_percent::address, "size");
    // Slot 244 of the vtable is the virtual operation that set-up calls last. Pointing it at a
    // faked address makes that call appear as "after".
    psp_store_u32(VT + 244, 0x08C7D100);
    fake_fn(0x08C7D100, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("after");
    });
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The update passes its own stack pointer as the scratch byte's address, so it must lie just
      // below the top of the stack.
      EXPECT_LT(reg(R_A1), STACK_TOP);
      EXPECT_GE(reg(R_A1), STACK_TOP - 0x100);
      log("vitals");
      reg(R_V0) = status;
    });
    track(gt::actor_countdown_1912_tick::address, "tick");
    track(gt::actor_clear_bytes_975_1555::address, "clear1555");
  }
  void update() { step(gt::resx_update::address); }
};

// Checks how kind and variant choose the size, the link and the hit-point entry, and that fields
// holding old data are reset.
TEST_F(ResxFrameTest, SetupByKindAndVariant) {
  struct Case {
    u32 kind, variant;
    bool large, link;
    u32 entry;
  };
  // Variants 1, 3 and 5 are large. Variants 0 to 3 use their own hit-point entry, 5 uses entry 1,
  // and the others use 0; 0xFFFF counts as -1 and so also gets 0. Kind 4 ignores the variant
  // altogether: no resize, no link, entry 0, even for 3 and 5.
  const Case cases[] = {{1, 0, false, true, 0}, {1, 1, true, true, 1},       {1, 2, false, true, 2},
                        {1, 3, true, true, 3},  {1, 4, false, true, 0},      {1, 5, true, true, 1},
                        {1, 6, false, true, 0}, {1, 0xFFFF, false, true, 0}, {69, 3, true, true, 3},
                        {4, 3, false, false, 0}, {4, 5, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " variant " << c.variant);
    events.clear();
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u16(ACTOR + 1198, c.variant);
    // 1.5 differs from the large size, so the small variants and kind 4 prove that these four
    // floats are left alone.
    for (u32 o : {544u, 548u, 552u, 624u}) psp_store_float(ACTOR + o, 1.5f);
    psp_store_u8(ACTOR + 640, 2);
    psp_store_u8(ACTOR + 1206, 0);
    psp_store_float(ACTOR + 512, 11.5f);
    psp_store_float(ACTOR + 520, -7.25f);
    // Nonzero leftovers, so the zeros expected after set-up must have been written by it.
    psp_store_u32(ACTOR + 1940, 0xDEAD0001);
    psp_store_u16(ACTOR + 1964, 0xFFFF);
    psp_store_u16(ACTOR + 1966, 0xFFFF);
    step(gt::resx_setup::address);
    Events expected = {"flag1755", "motion 1 0 0", "seeded 0 1"};
    if (c.link) expected.push_back("link");
    expected.insert(expected.end(), {"hp " + str(c.entry), "size", "after"});
    EXPECT_EQ(take(), expected);
    for (u32 o : {544u, 548u, 552u, 624u}) EXPECT_EQ(f(o), c.large ? 2.7f : 1.5f) << o;
    // The scaled value goes into both the current and the maximum hit points.
    EXPECT_EQ(u16_at(740), 0x120 + c.entry);
    EXPECT_EQ(u16_at(1054), 0x120 + c.entry);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1206), 1u);
    // Only X and Z of the position at 512 are kept as the home point, at 1936 and 1944. The word
    // between them is not Y but the cue word, which is cleared.
    EXPECT_EQ(f(1936), 11.5f);
    EXPECT_EQ(u32_at(1940), 0u);
    EXPECT_EQ(f(1944), -7.25f);
    EXPECT_EQ(u16_at(1964), 0u);
    EXPECT_EQ(u16_at(1966), 0u);
  }
}

// An odd counter value starts with the pair (0, 3), an even one, 0 included, with (0, 0).
TEST_F(ResxFrameTest, StartAlternatesTheFirstSubActionByTheCounterParity) {
  psp_store_u32(0x09C121B0, TASK_RECORD);
  u32 counter = 0;
  fake_fn(gt::task_turn_counter_next::address, [this, &counter] {
    EXPECT_EQ(reg(R_A0), TASK_RECORD);
    reg(R_V0) = counter;
  });
  for (u32 value : {1u, 2u, 255u, 0u, 3u}) {
    SCOPED_TRACE(value);
    counter = value;
    events.clear();
    step(gt::resx_start::address);
    const Events e = take();
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.front(), "flag1755");  // the set-up runs first
    // The start's own request must come after the set-up, which has already seeded the pair (0,
    // 1). Only the two ends of the list are checked, because the calls between them depend on kind
    // and variant, which this test does not choose.
    EXPECT_EQ(e.back(), value % 2 == 1 ? "change 0 3 0" : "change 0 0 0");
  }
}

// This address lies inside the start routine but leads straight to the set-up, so the turn counter
// is not consulted and no further change follows. Kind 4 explains the missing "link" and entry 0.
TEST_F(ResxFrameTest, SecondSetupEntryRunsTheSetup) {
  psp_store_u8(ACTOR + 488, 4);
  step(0x09ae0698);
  EXPECT_EQ(take(), (Events{"flag1755", "motion 1 0 0", "seeded 0 1", "hp 0", "size", "after"}));
}

// Fakes the common change routine that every path ends in. Its "core" event shows the action,
// sub-action and mode as they stand after the preparation has replaced or masked them.
class ResxChangeActionTest : public ResxTest {
 protected:
  void SetUp() override {
    ResxTest::SetUp();
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("core " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    track(gt::actor_gauge3_raise_threshold::address, "raise3");
    track(gt::actor_gauge3_end::address, "end3");
    track(gt::actor_place_at_spawn::address, "place");
    fake_fn(gt::actor_resolve_target_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The point to resolve is written into the actor's own target point field at 1488.
      EXPECT_EQ(reg(R_A1), ACTOR + 1488);
      log("resolve");
    });
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), WORLD);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("mode46");
      reg(R_V0) = mode46;
    });
    // The six preparation blocks of action 3, named by the table in reverse order.
    for (u32 s = 0; s < 6; ++s) psp_store_u32(0x09C0D290 + 4 * s, BLOCKS[5 - s]);
  }
  // In address order, while SetUp fills the jump table backwards. Sub-action 0 thus lands on the
  // last block (45 frames at speed 0.8), proving that the table decides and not the order of the
  // code. Each address has to be an inner entry of the change routine, since the jump goes there.
  static constexpr u32 BLOCKS[6] = {0x09ae09bc, 0x09ae09d4, 0x09ae09ec, 0x09ae0a00, 0x09ae0a14, 0x09ae0a2c};
  // Answer of the faked record query. Nonzero makes the pair (5, 2) place the actor at its spawn
  // before changing.
  u32 mode46 = 0;

  // Hands over full 32-bit registers, so a test can put bits above the low 16 and see them
  // dropped.
  void change(u32 action, u32 sub, u32 mode) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = action;
    reg(R_A2) = sub;
    reg(R_A3) = mode;
    run(gt::resx_change_action::address);
  }
};

// Goes through the preparations pair by pair: which helper runs before the common change, what the
// step timer and speed become, and whether byte 1315 is marked.
TEST_F(ResxChangeActionTest, PreparesByActionAndSubAction) {
  struct Case {
    u32 action, sub, status, kind, mode46;
    Events events;
    s32 timer;  // -1: left alone
    f32 speed;
    u32 mark_1315;
  };
  // Pair (0, 1) is replaced only while the status byte is 1: by 12 for kind 4, by 6 for other
  // kinds. 0x10000 and 0x70001 mask down to that same pair. Sub-action 6 of action 3 lies past the
  // table, so its target is still resolved but the timer is not set.
  const Case cases[] = {
      {0, 13, 0, 1, 0, {"raise3", "core 0 13 3"}, -1, 1.0f, 1},
      {0, 1, 1, 4, 0, {"core 0 12 3"}, -1, 1.0f, 0},
      {0, 1, 1, 7, 0, {"core 0 6 3"}, -1, 1.0f, 0},
      {0, 1, 2, 4, 0, {"core 0 1 3"}, -1, 1.0f, 0},
      {0, 2, 1, 4, 0, {"core 0 2 3"}, -1, 1.0f, 0},
      {0x10000, 0x70001, 1, 7, 0, {"core 0 6 3"}, -1, 1.0f, 0},  // only the low 16 bits count
      {1, 1, 0, 1, 0, {"resolve", "core 1 1 3"}, 1800, 1.0f, 0},
      {1, 2, 0, 1, 0, {"resolve", "core 1 2 3"}, 1800, 1.0f, 0},
      {1, 3, 0, 1, 0, {"resolve", "core 1 3 3"}, 1800, 1.0f, 0},
      {1, 0, 0, 1, 0, {"core 1 0 3"}, -1, 1.0f, 0},
      {1, 5, 0, 1, 0, {"core 1 5 3"}, -1, 1.0f, 0},
      {3, 0, 0, 1, 0, {"resolve", "core 3 0 3"}, 45, 0.8f, 0},  // the table's reverse order
      {3, 1, 0, 1, 0, {"resolve", "core 3 1 3"}, 30, 0.8f, 0},
      {3, 2, 0, 1, 0, {"resolve", "core 3 2 3"}, 120, 1.0f, 0},
      {3, 3, 0, 1, 0, {"resolve", "core 3 3 3"}, 90, 1.0f, 0},
      {3, 4, 0, 1, 0, {"resolve", "core 3 4 3"}, 90, 0.8f, 0},
      {3, 5, 0, 1, 0, {"resolve", "core 3 5 3"}, 90, 0.8f, 0},
      {3, 6, 0, 1, 0, {"resolve", "core 3 6 3"}, -1, 1.0f, 0},
      {4, 5, 0, 5, 0, {"end3", "core 4 5 3"}, -1, 1.0f, 0},
      {4, 5, 0, 4, 0, {"core 4 5 3"}, -1, 1.0f, 0},
      {4, 4, 0, 5, 0, {"core 4 4 3"}, -1, 1.0f, 0},
      {5, 2, 0, 1, 1, {"mode46", "place", "core 5 2 3"}, -1, 1.0f, 0},
      {5, 2, 0, 1, 0, {"mode46", "core 5 2 3"}, -1, 1.0f, 0},
      {5, 1, 0, 1, 1, {"core 5 1 3"}, -1, 1.0f, 0},
      {2, 13, 0, 1, 0, {"core 2 13 3"}, -1, 1.0f, 0},
  };
  // The change routine loads the first argument of the record query from this global.
  psp_store_u32(0x08A62C7C, WORLD);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action << " sub " << c.sub << " kind " << c.kind);
    events.clear();
    psp_store_u8(ACTOR + 1209, c.status);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u8(ACTOR + 1315, 0);
    // A recognisable value that shows when the timer was not touched. The speed of 3 below serves
    // the opposite purpose: each change must first reset it to 1, even when no preparation
    // applies.
    psp_store_u32(ACTOR + 1044, 0xDEAD0002);
    psp_store_float(ACTOR + 1200, 3.0f);
    mode46 = c.mode46;
    change(c.action, c.sub, 3);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(u32_at(1044), c.timer < 0 ? 0xDEAD0002u : static_cast<u32>(c.timer));
    EXPECT_EQ(f(1200), c.speed);
    EXPECT_EQ(u8_at(1315), c.mark_1315);
  }
}

// A row is six floats, three for the position and three for the target point. With 100 * variant +
// i, variant 2 reads 200 to 202 as its position and 203 to 205 as its target, so a wrong row or a
// wrong half is visible at once.
TEST_F(ResxChangeActionTest, PlacedApproachTakesTheVariantsRow) {
  for (u32 variant = 0; variant < 6; ++variant) {
    const u32 row = 0x09BD44E0 + 24 * variant;
    for (u32 i = 0; i < 6; ++i) psp_store_float(row + 4 * i, static_cast<f32>(100 * variant + i));
  }
  for (u32 variant : {0u, 2u, 5u}) {
    SCOPED_TRACE(variant);
    events.clear();
    psp_store_u16(ACTOR + 1198, variant);
    change(1, 4, 0);
    // There is no "resolve" event here, unlike sub-actions 1 to 3, because the row already
    // supplies the target.
    EXPECT_EQ(take(), (Events{"core 1 4 0"}));
    EXPECT_EQ(u32_at(1044), 600u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(f(512 + 4 * i), static_cast<f32>(100 * variant + i));
      EXPECT_EQ(f(1488 + 4 * i), static_cast<f32>(100 * variant + 3 + i));
    }
  }
}

// Both bytes start with the opposite of what is expected, so the routine must write them itself,
// besides requesting the change through the vtable.
TEST_F(ResxFrameTest, EndActionReturnsToTheIdlePairWithADecisionRequest) {
  psp_store_u8(ACTOR + 640, 2);
  psp_store_u8(ACTOR + 1205, 0);
  step(gt::resx_end_action::address);
  EXPECT_EQ(take(), (Events{"change 0 1 0"}));
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1205), 1u);
}

// The low 16 bits of the flags are read as signed and must be above zero to release. 1 and 0x7FFF
// qualify; 0xFFFF is -1, 0x10000 leaves 0, and 0x18000 leaves -32768. The base destructor runs in
// every one of these cases, and the object is returned.
TEST_F(ResxFrameTest, DestroyReleasesOnlyForAPositiveLowHalfword) {
  fake_fn(gt::actor_base_destructor::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    // The object's first word must already hold this vtable when the base destructor is entered.
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BC074u);
    log("base");
  });
  track(eb::object_delete_noop::address, "release");
  for (u32 flags : {0u, 1u, 0xFFFFu, 0x10000u, 0x7FFFu, 0x18000u}) {
    SCOPED_TRACE(flags);
    events.clear();
    // Restores the fixture's vtable, because the previous round's call has replaced it.
    psp_store_u32(ACTOR, VT);
    reg(R_A0) = ACTOR;
    reg(R_A1) = flags;
    run(gt::resx_destroy::address);
    const bool released = flags == 1 || flags == 0x7FFF;
    EXPECT_EQ(take(), released ? (Events{"base", "release"}) : (Events{"base"}));
    EXPECT_EQ(reg(R_V0), ACTOR);
  }
  // A null object returns 0 and calls nothing, even though flag 1 would ask for a release.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::resx_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(take(), Events{});
}

// The countdown goes 2, 1, 0 and then stays at 0 instead of wrapping to 65535.
TEST_F(ResxFrameTest, UpdateCountsTheCueCountdownDownToZeroAndRunsTheTail) {
  psp_store_u16(ACTOR + 1964, 2);
  // Action 9 is past the dispatcher's eight entries, which leaves only the update's own calls in
  // the log.
  pair(9, 0);  // no action runs
  for (u32 expected : {1u, 0u, 0u}) {
    update();
    EXPECT_EQ(u16_at(1964), expected);
    EXPECT_EQ(take(), (Events{"vitals", "tick", "clear1555"}));
  }
  status = 0x113;  // only the low byte is the status: 19, no reaction
  update();
  EXPECT_EQ(take(), (Events{"vitals", "tick", "clear1555"}));
}

// Each case writes its handler into entry 7 of the reaction table and has the vitals step answer
// 7. The handlers are thus tested by address, independent of which status normally leads to them.
TEST_F(ResxFrameTest, ReactionsRequestByPostureKindAndPair) {
  struct Case {
    u32 handler, posture, action, sub, kind;
    Events events;
  };
  const u32 THROWN = 0x09ae35dc, LAUNCH = 0x09ae3628, GAUGE2 = 0x09ae3688, NOW = 0x09ae36f4, PLAY19 = 0x09ae3718,
            GAUGE0 = 0x09ae3784, DIRECTION = 0x09ae37dc, K1408 = 0x09ae3868, GAUGE3 = 0x09ae38c0;
  // LAUNCH, GAUGE2, PLAY19 and GAUGE3 leave the pairs (4, 1) and (4, 2) alone, and GAUGE3 for kind
  // 5 also keeps (4, 5). NOW, GAUGE0, DIRECTION and K1408 have no such guard. Only posture 2
  // counts as airborne: DIRECTION with posture 1 takes the ground path. The last two rows jump
  // straight to the tail.
  const Case cases[] = {
      {THROWN, 2, 0, 1, 1, {"change 5 0 2"}},
      {THROWN, 0, 0, 1, 1, {"change 5 1 2"}},
      {LAUNCH, 0, 4, 1, 1, {}},
      {LAUNCH, 0, 4, 2, 1, {}},
      {LAUNCH, 0, 4, 3, 1, {"change 4 2 2"}},
      {LAUNCH, 0, 0, 2, 1, {"change 4 2 2"}},
      {GAUGE2, 0, 4, 1, 1, {}},
      {GAUGE2, 2, 0, 0, 1, {"timerA", "change 4 3 2"}},
      {NOW, 0, 4, 2, 1, {"change 4 2 2"}},
      {NOW, 0, 0, 0, 1, {"change 4 2 2"}},
      {PLAY19, 0, 4, 2, 1, {}},
      {PLAY19, 0, 5, 1, 1, {"timerC", "change 0 10 2"}},
      {GAUGE0, 2, 4, 1, 1, {"raise0", "change 4 2 2"}},
      {GAUGE0, 0, 4, 1, 1, {"raise0", "change 4 1 2"}},
      {DIRECTION, 2, 4, 0, 1, {"change 4 2 2"}},
      {DIRECTION, 0, 4, 0, 1, {"pair", "change 4 1 2"}},
      {DIRECTION, 0, 4, 1, 1, {"pair", "change 4 0 2"}},
      {DIRECTION, 1, 0, 0, 1, {"pair", "change 4 0 2"}},
      {K1408, 2, 0, 0, 1, {"change 4 2 2", "k1408"}},
      {K1408, 0, 0, 0, 1, {"change 4 1 2", "k1408"}},
      {GAUGE3, 0, 0, 1, 5, {"timerB", "change 4 5 2"}},
      {GAUGE3, 0, 4, 5, 5, {}},
      {GAUGE3, 0, 4, 1, 5, {}},
      {GAUGE3, 0, 4, 2, 5, {}},
      {GAUGE3, 0, 4, 4, 5, {"timerB", "change 4 5 2"}},
      {GAUGE3, 0, 4, 5, 4, {"raise3"}},
      {0x09ae395c, 0, 0, 1, 1, {}},
      {FRAME_TAIL, 0, 0, 1, 1, {}},
  };
  track(gt::actor_reset_step_timer_a::address, "timerA");
  track(gt::actor_reset_step_timer_b::address, "timerB");
  track(gt::actor_reset_step_timer_c::address, "timerC");
  track(gt::actor_gauge0_raise_threshold::address, "raise0");
  track(gt::actor_gauge3_raise_threshold::address, "raise3");
  fake_fn(eb::actor_byte_pair_equals::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("pair");
    // Answers from the actor's real pair, so DIRECTION on the ground moves (4, 0) on to (4, 1) and
    // sends any other pair to (4, 0).
    reg(R_V0) = psp_load_u8(ACTOR + 664) == reg(R_A1) && psp_load_u8(ACTOR + 665) == reg(R_A2) ? 1 : 0;
  });
  fake_fn(gt::actor_set_1408_from_kind::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    log("k1408");
  });
  status = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.handler << std::dec << " posture " << c.posture << " pair "
                                    << c.action << "," << c.sub << " kind " << c.kind);
    events.clear();
    psp_store_u32(RESX_REACTIONS + 4 * 7, c.handler);
    psp_store_u8(ACTOR + 640, c.posture);
    psp_store_u8(ACTOR + 488, c.kind);
    // Set to 1 beforehand, because GAUGE0 is the one reaction here that clears it.
    psp_store_u8(ACTOR + 1206, 1);
    pair(c.action, c.sub);
    update();
    // Whatever the reaction does falls between the vitals step and the tail, and the tail runs
    // even when a guard refuses the change.
    Events expected = {"vitals"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    expected.insert(expected.end(), {"tick", "clear1555"});
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(u8_at(1206), c.handler == GAUGE0 ? 0u : 1u);
  }
}

}  // namespace
