/*
 * Runs the whole behaviour update on an actor in guest memory, with every function it calls faked
 * and a reaction table built by the fixture. The members in_range, chain, vitals and pair_equal
 * are the answers of those fakes; a test sets them together with the actor's fields, calls update
 * and compares the drained log. The real code under test is thus the order of the calls, the
 * conditions around them and the handlers reached through the table. Since every update ends with
 * the same three calls, expected lists are built with with_tail.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

// Byte offsets from ACTOR; POSTURE, SET and NUMBER are bytes, while AREA and both holds are
// halfwords.
constexpr u32 X = 512, POSTURE = 640, SET = 664, NUMBER = 665, AREA = 666, HOLD_698 = 698, HOLD_862 = 862;
constexpr u32 VARIANT = 1198, END_FLAG = 1205, GAUGE_EVENT = 1206, CHANGED = 1207, STATUS = 1209, EVENTS = 1211;
constexpr u32 HP_CAP = 1392, MOTION_FLAGS = 1592, ENTRY = 1968, CLASS_COUNTDOWN = 2012, CARRY = 2014, LISTED = 2027;
// Stands for the list's address; the fakes compare it and nothing is read from it.
constexpr u32 SLOTS = 0x08B61000;

// The handlers in the order of the vitals codes this fixture's table gives them (code = index + 1).
constexpr u32 HANDLERS[] = {0x09af7bbc, 0x09af7be0, 0x09af7c2c, 0x09af7c74, 0x09af7ca4, 0x09af7cec,
                            0x09af7d1c, 0x09af7d4c, 0x09af7da8, 0x09af7e08};

using Events = std::vector<std::string>;

class ResidentABehaviourTest : public ActorStepTest {
 protected:
  // Returned to the update unmasked, so a test can put bits above the low byte and check that they
  // are ignored.
  u32 in_range = 0, chain = 0, vitals = 0, pair_equal = 0;
  // Makes the next run of the action set the changed flag, once.
  bool change_on_run = false;

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(FAM2_RESIDENT_A_BEHAVIOUR_REACTIONS, 0x09af7e08);  // code 0: no reaction
    // Shifted by one because code 0 is taken: code 1 reaches the first handler and code 10 the
    // last, which does nothing.
    for (u32 i = 0; i < std::size(HANDLERS); ++i) psp_store_u32(FAM2_RESIDENT_A_BEHAVIOUR_REACTIONS + 4 * (i + 1), HANDLERS[i]);
    // Fills codes 11 to 18 as well, so every code the update accepts jumps to a valid label. Code
    // 11 serves below as a non-zero code with no reaction.
    for (u32 i = std::size(HANDLERS) + 1; i < 19; ++i) psp_store_u32(FAM2_RESIDENT_A_BEHAVIOUR_REACTIONS + 4 * i, 0x09af7e08);
    fake_fn(gt::actor_hp_percent_bracket::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Shown as signed, so a negative quotient reads "feed -1" and not a huge number.
      log("feed " + std::to_string(static_cast<s32>(reg(R_A1))));
    });
    fake_fn(gt::actor_find_listed_record_in_range::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + ENTRY);
      reg(R_V0) = in_range;
    });
    fake_fn(gt::actor_run_check_chain::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 4u);
      log("chain");
      reg(R_V0) = chain;
    });
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The update opens a 48-byte frame at the top of the stack and passes its byte at +16, so a
      // changed frame layout fails here.
      EXPECT_EQ(reg(R_A1), STACK_TOP - 48 + 16);  // the scratch byte of the update's frame
      psp_store_u8(reg(R_A1), 0x55);
      reg(R_V0) = vitals;
    });
    fake_fn(gt::pointer_list_remove::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOTS);
      EXPECT_EQ(reg(R_A1), ACTOR + ENTRY);
      log("unlist");
    });
    fake_fn(gt::pointer_list_add::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOTS);
      EXPECT_EQ(reg(R_A1), ACTOR + ENTRY);
      log("list");
      reg(R_V0) = 0;  // a full list: the state becomes 1 all the same
    });
    // The answer comes from pair_equal and not from the SET and NUMBER bytes, so a case for code 2
    // has to keep both in agreement.
    fake_fn(game::eboot::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 4u);
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = pair_equal;
    });
    fake_fn(gt::actor_set_1408_from_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log("1408");
    });
    track(gt::actor_reset_step_timer_a::address, "timer a");
    track(gt::actor_reset_step_timer_b::address, "timer b");
    track(gt::actor_reset_step_timer_c::address, "timer c");
    fake_fn(gt::actor_gauge0_raise_threshold::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 0u);  // cleared before the threshold is raised
      log("gauge0 raise");
    });
    track(gt::actor_count_down_then_dispatch::address, "count");
    track(gt::actor_set_byte_1555::address, "1555");
    fake_fn(gt::resident_a_run_action_set_routine::address, [this] {
      // Checks that a0 is loaded again for the second run as well.
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("run");
      if (change_on_run) {
        psp_store_u8(ACTOR + CHANGED, 1);
        // Switched off at once, so that a second run in the same update does not raise the flag
        // again.
        change_on_run = false;
      }
    });
  }
  void update() { step(gt::resident_a_behaviour_update::address); }
};

constexpr const char* TAIL_RUN[] = {"count", "1555", "run"};
// Puts the closing calls after the events a case expects; with an empty list it stands for an
// update in which nothing special happened.
Events with_tail(Events e) {
  e.insert(e.end(), std::begin(TAIL_RUN), std::end(TAIL_RUN));
  return e;
}

// Areas 148, 196 and 221 after the alias tables set both holds for a variant actor.
TEST_F(ResidentABehaviourTest, SpecialAreasSetTheHolds) {
  // Both tables hold halfwords indexed by area id. Area 10 gets the counterpart 196 and so counts
  // as special.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 10, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 10, 196);
  // A counterpart of 0xFFFF leaves the id as it is, so 221 still sets the holds.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 221, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 221, 0xFFFF);
  // 148 is remapped to 30 and loses its effect, while 40 is remapped to 148 and gains it: the
  // comparison is made after one lookup, not on the raw id.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 148, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 148, 30);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 40, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 148);
  const struct {
    u32 area, variant;
    bool holds;
  } cases[] = {{10, 1, true},  {221, 0x8000, true}, {40, 12, true}, {196, 1, true},
               {148, 1, false}, {10, 0, false},     {0xFFFF, 1, false}, {200, 1, false}};
  for (const auto& c : cases) {
    psp_store_u16(ACTOR + AREA, c.area);
    psp_store_u16(ACTOR + VARIANT, c.variant);
    // Different from each other and from 10, so a hold that is skipped or written to the wrong
    // field shows.
    psp_store_u16(ACTOR + HOLD_698, 3);
    psp_store_u16(ACTOR + HOLD_862, 4);
    update();
    EXPECT_EQ(psp_load_u16(ACTOR + HOLD_698), c.holds ? 10u : 3u) << c.area << " " << c.variant;
    EXPECT_EQ(psp_load_u16(ACTOR + HOLD_862), c.holds ? 10u : 4u) << c.area << " " << c.variant;
    EXPECT_EQ(take(), with_tail({}));
  }
}

// The class countdown stops at 0; the feed needs status 1 and motion bit 0x20 and gives the cap
// over 1800, truncated toward zero.
TEST_F(ResidentABehaviourTest, CountsDownAndFeedsTheAccumulator) {
  // 0x8000 must become 0x7FFF: the countdown is tested as unsigned, not as a negative number.
  for (u32 start : {5u, 1u, 0u, 0x8000u}) {
    psp_store_u16(ACTOR + CLASS_COUNTDOWN, start);
    update();
    EXPECT_EQ(psp_load_u16(ACTOR + CLASS_COUNTDOWN), start == 0 ? 0u : start - 1);
  }
  // Drops the logs of the four updates above, which would otherwise lead the first feed case.
  take();
  // 0xF8F8 is -1800 and 0xF8F7 is -1801; both give -1, where rounding down would give -2 for the
  // second. Flags 0x7FFF contain bit 0x20, and 0xFFDF is every low bit except that one.
  const struct {
    u32 status, flags, cap;
    Events feed;
  } cases[] = {{1, 0x20, 1799, {"feed 0"}},     {1, 0x20, 0xF8F8, {"feed -1"}}, {1, 0x7FFF, 3600, {"feed 2"}},
               {1, 0x20, 0xF8F7, {"feed -1"}}, {1, 0xFFDF, 3600, {}},        {0, 0x20, 3600, {}},
               {2, 0x20, 3600, {}}};
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + STATUS, c.status);
    psp_store_u32(ACTOR + MOTION_FLAGS, c.flags);
    psp_store_u16(ACTOR + HP_CAP, c.cap);
    update();
    EXPECT_EQ(take(), with_tail(c.feed)) << c.status << " " << c.flags << " " << c.cap;
  }
}

// The range mark: only an unlisted actor standing, with status 0, in range of another's record,
// and only when the check chain answers 0; afterwards it never lists a record of its own.
TEST_F(ResidentABehaviourTest, RangeMarkNeedsAStandingUnlistedActor) {
  // The rows with 0x100 and 0xFF separate the low byte from the whole word: the first counts as
  // out of range, the second as in range. A chain answer of 1 logs "chain" but marks nothing.
  const struct {
    u32 listed, posture, status, in_range, chain;
    Events events;
    bool marked;
  } cases[] = {
      {0, 0, 0, 1, 0, {"chain"}, true},     {0, 0, 0, 0x100, 0, {}, false}, {0, 0, 0, 0xFF, 0, {"chain"}, true},
      {0, 0, 0, 1, 1, {"chain"}, false},    {0, 1, 0, 1, 0, {}, false},     {0, 0, 1, 1, 0, {}, false},
      {2, 0, 0, 1, 0, {}, false},           {0, 0, 0, 0, 0, {}, false},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + LISTED, c.listed);
    psp_store_u8(ACTOR + POSTURE, c.posture);
    psp_store_u8(ACTOR + STATUS, c.status);
    // Bits already set must survive the mark: 0x11 becomes 0x15.
    psp_store_u8(ACTOR + EVENTS, 0x11);
    psp_store_u8(ACTOR + GAUGE_EVENT, 0);
    in_range = c.in_range;
    chain = c.chain;
    update();
    EXPECT_EQ(take(), with_tail(c.events)) << c.listed << c.posture << c.status << c.in_range << c.chain;
    EXPECT_EQ(psp_load_u8(ACTOR + EVENTS), c.marked ? 0x15u : 0x11u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), c.marked ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + LISTED), c.marked ? 2u : c.listed);
  }
  // marked in the same update as a reaction: the tail lists nothing
  psp_store_u8(ACTOR + LISTED, 0);
  // Sets up a mark and a non-zero vitals code in one update. The mark moves the state to 2 before
  // the tail looks at it, so no "list" is logged.
  psp_store_u8(ACTOR + POSTURE, 0);
  psp_store_u8(ACTOR + STATUS, 0);
  in_range = 1;
  chain = 0;
  vitals = 11;
  update();
  EXPECT_EQ(take(), with_tail({"chain"}));
  EXPECT_EQ(psp_load_u8(ACTOR + LISTED), 2u);
}

// The own record: listed by the tail of the first update with a non-zero vitals code (position,
// 1.0, 3000.0, kind 1, area), and taken out again by the next update.
TEST_F(ResidentABehaviourTest, ListsItsRecordForOneUpdate) {
  // Three distinct values, one of them negative, so a swapped or dropped coordinate shows.
  psp_store_float(ACTOR + X, 1.5f);
  psp_store_float(ACTOR + X + 4, -2.0f);
  psp_store_float(ACTOR + X + 8, 300.0f);
  psp_store_u16(ACTOR + AREA, 0x123);
  psp_store_u16(ACTOR + CARRY, 7);
  psp_store_u8(ACTOR + GAUGE_EVENT, 1);
  // With code 0 the tail must leave the carry flag, the gauge event and the list state as they
  // were.
  vitals = 0;
  update();
  EXPECT_EQ(take(), with_tail({}));
  EXPECT_EQ(psp_load_u16(ACTOR + CARRY), 7u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + LISTED), 0u);
  vitals = 0x10B;  // the code is the low byte: 11, no reaction in this table
  update();
  EXPECT_EQ(take(), with_tail({"list"}));
  EXPECT_EQ(psp_load_u16(ACTOR + CARRY), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + LISTED), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + ENTRY), 1.5f);
  EXPECT_EQ(psp_load_float(ACTOR + ENTRY + 4), -2.0f);
  EXPECT_EQ(psp_load_float(ACTOR + ENTRY + 8), 300.0f);
  EXPECT_EQ(psp_load_float(ACTOR + ENTRY + 12), 1.0f);
  EXPECT_EQ(psp_load_float(ACTOR + ENTRY + 16), 3000.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + ENTRY + 22), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + ENTRY + 24), 0x123u);
  // The byte at +20 lies between the fields the update fills and must keep its 0.
  EXPECT_EQ(psp_load_u8(ACTOR + ENTRY + 20), 0u);
  // Still non-zero, so the tail would list again if it could; the removal has already moved the
  // state to 2.
  vitals = 11;
  update();
  EXPECT_EQ(take(), with_tail({"unlist"}));
  EXPECT_EQ(psp_load_u8(ACTOR + LISTED), 2u);
  // 19 is the first code past the table and 0xFF the largest a byte can hold.
  for (u32 code : {19u, 0xFFu}) {  // beyond the table: no handler, the tail only
    vitals = code;
    update();
    EXPECT_EQ(take(), with_tail({}));
  }
}

// Each reaction handler by its vitals code and the action pair it finds; every one continues in
// the tail, which runs the action once (twice when the action changed).
TEST_F(ResidentABehaviourTest, ReactionHandlersEnterTheirActions) {
  // Code 3 with 4,2 still changes the action while 4,1 blocks it, and code 9 with 1,4 shows that
  // set and number are compared as a pair. Code 4 enters 4,1 again where code 2 does not.
  const struct {
    u32 code, set, number, posture, pair_equal;
    Events events;
  } cases[] = {
      {1, 0, 0, 0, 0, {"change 5 1 2"}},
      {2, 0, 0, 0, 0, {"change 4 1 2", "1408"}},
      {2, 4, 1, 0, 1, {}},
      {3, 0, 1, 0, 0, {"timer a", "change 4 3 2"}},
      {3, 4, 1, 0, 0, {}},
      {3, 4, 2, 0, 0, {"timer a", "change 4 3 2"}},
      {4, 4, 1, 0, 0, {"change 4 1 2", "1408"}},
      {5, 1, 1, 0, 0, {"timer c", "change 0 12 2"}},
      {5, 4, 1, 0, 0, {}},
      {6, 4, 1, 0, 0, {"gauge0 raise", "change 4 1 2"}},
      {7, 0, 0, 0, 0, {"change 4 1 2", "1408"}},
      {8, 0, 0, 2, 0, {"change 4 1 2", "1408"}},
      {8, 0, 0, 1, 0, {"change 4 0 2"}},
      {9, 0, 0, 0, 0, {"timer b", "change 4 4 2"}},
      {9, 4, 4, 0, 0, {}},
      {9, 4, 1, 0, 0, {}},
      {9, 1, 4, 0, 0, {"timer b", "change 4 4 2"}},
      {10, 0, 0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    vitals = c.code;
    pair_equal = c.pair_equal;
    psp_store_u8(ACTOR + SET, c.set);
    psp_store_u8(ACTOR + NUMBER, c.number);
    psp_store_u8(ACTOR + POSTURE, c.posture);
    // Starts at 1 so that the clearing done by code 8 can be told from a handler that leaves it
    // alone.
    psp_store_u8(ACTOR + END_FLAG, 1);
    psp_store_u8(ACTOR + GAUGE_EVENT, 1);
    // State 2 keeps "list", "unlist" and the range mark out of the expected events.
    psp_store_u8(ACTOR + LISTED, 2);
    update();
    EXPECT_EQ(take(), with_tail(c.events)) << c.code << " " << c.set << "," << c.number;
    EXPECT_EQ(psp_load_u8(ACTOR + END_FLAG), c.code == 8 ? 0u : 1u) << c.code;
    // The tail clears it for every row, since all the codes here are non-zero.
    EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 0u) << c.code;
  }
  // vitals is still 10 from the last row, so no handler adds an event. The second "run" comes
  // directly after the first, without repeating "count" and "1555".
  change_on_run = true;
  update();
  EXPECT_EQ(take(), (Events{"count", "1555", "run", "run"}));
  EXPECT_EQ(psp_load_u8(ACTOR + CHANGED), 0u);
}

}  // namespace
