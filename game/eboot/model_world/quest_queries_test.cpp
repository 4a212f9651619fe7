// Quest phase queries, the remaining-value deduction, the cue reset, the abort, the point
// counters and item marks, the pouch and list queries, objective targets, defeat flags and the
// keyboard request reset.
#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace quest_test;

constexpr u32 SCRIPT = 0x09100000;
// The stores and the calls below use this only as a value: quest_cue_set is replaced by a
// recorder, so nothing has to stand at this address.
constexpr u32 CUE = 0x08D90000;

// Puts a small script and a sound object in place on top of the shared quest fixture. The tests
// then set the phase and a few context fields, run one guest routine and check v0, the memory it
// wrote and the calls that reached the fakes.
class QueriesTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    psp_store_u32(CONTEXT + QUEST_CONTEXT_SCRIPT, SCRIPT);
    // Commands are 8 bytes long, so this puts the marker 0xFFFE in command 3. A routine that fails
    // the quest moves the script position to 3, which ValueDeduction checks.
    psp_store_u16(SCRIPT + 8 * 3, 0xFFFE);  // the failure section at 3
    psp_store_u32(SOUND_OBJECT_PTR, CUE);
  }
};

// Phases 3 and 4 answer 1 whatever the third argument is. Phases 5 to 7 answer all ones, but only
// when that argument is exactly 1; the run with 2 shows that it is not a plain nonzero test.
TEST_F(QueriesTest, PhaseCheck) {
  const u32 WITHOUT_ENDED[] = {0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
  const u32 WITH_ENDED[] = {0, 0, 0, 1, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0};
  for (u32 p = 0; p < 10; ++p) {
    SCOPED_TRACE(p);
    set_phase(p);
    EXPECT_EQ(run(eb::record_mode46_check::address, 0, 0), WITHOUT_ENDED[p]);
    EXPECT_EQ(run(eb::record_mode46_check::address, 0, 1), WITH_ENDED[p]);
    EXPECT_EQ(run(eb::record_mode46_check::address, 0, 2), WITHOUT_ENDED[p]);
  }
  // A phase byte beyond the known values must not count as ended, even with the argument that
  // includes the ended phases.
  set_phase(0xFF);
  EXPECT_EQ(run(eb::record_mode46_check::address, 0, 1), 0u);
}

TEST_F(QueriesTest, PlacementStateOfAnActor) {
  no_level_keys();
  set_common_records({30});
  set_actor(0, 30, 0, 0);
  const u32 r = common_record(0);
  psp_store_u16(r + PLACEMENT_RECORD_SERIAL, 0);
  struct Case {
    // value is 1 for states 2 and 4 while the record is not retired. kind_check is also 1 when the
    // actor's kind still has an entry to come in its queue: with the current entry at 2, a count
    // of 4 leaves entry 3, while a count of 3 leaves none.
    u32 state, retired, queue_count, value, kind_check;
  };
  // Queue 0 holds kind 30 at its current entry 2; a count of 3 makes it the last.
  const Case CASES[] = {{2, 0, 3, 1, 1}, {2, 1, 3, 0, 0}, {1, 0, 3, 0, 0}, {1, 0, 4, 0, 1},
                        {9, 1, 4, 0, 1}, {4, 0, 3, 1, 1}};
  psp_store_u8(CONTEXT + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_KINDS + 2, 30);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_CURRENT, 2);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.state * 100 + c.retired * 10 + c.queue_count);
    psp_store_u16(r + PLACEMENT_RECORD_STATE, c.state);
    psp_store_u8(r + PLACEMENT_RECORD_RETIRED, c.retired);
    psp_store_u8(CONTEXT + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_COUNT, c.queue_count);
    EXPECT_EQ(run(eb::record_mode46_value::address, CONTEXT, actor(0)), c.value);
    EXPECT_EQ(run(eb::record_kind_mode_check::address, CONTEXT, actor(0)), c.kind_check);
  }
  // Cleared: 0 without a look-up.
  key_lookups.clear();
  // State 2 with the retired byte still 0 from the last case would answer 1 in a running quest, so
  // the zeros below can only come from phase 3.
  psp_store_u16(r + PLACEMENT_RECORD_STATE, 2);
  set_phase(3);
  EXPECT_EQ(run(eb::record_mode46_value::address, CONTEXT, actor(0)), 0u);
  EXPECT_EQ(run(eb::record_kind_mode_check::address, CONTEXT, actor(0)), 0u);
  EXPECT_TRUE(key_lookups.empty());
  // No record for the actor.
  set_phase(2);
  // Same kind as actor 0, but with 5 as the last argument where the record's serial is 0, so no
  // record matches although the kind does.
  set_actor(1, 30, 0, 5);
  EXPECT_EQ(run(eb::record_mode46_value::address, CONTEXT, actor(1)), 0u);
  EXPECT_EQ(run(eb::record_kind_mode_check::address, CONTEXT, actor(1)), 0u);
}

// Argument 1 selects the time limit, which comes back as stored even when negative. The other
// arguments tried, 0 and 2, select the time left, where a negative value such as 0xFFFFFFFF reads
// as 0.
TEST_F(QueriesTest, ObjectOrLinkedWord) {
  psp_store_u32(DEFINITION + QUEST_DEFINITION_TIME_LIMIT, 0xFFFFFFF0);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 0xFFFFFFFF);
  EXPECT_EQ(run(eb::obj_or_linked_word16::address, CONTEXT, 1), 0xFFFFFFF0u);  // not clamped
  EXPECT_EQ(run(eb::obj_or_linked_word16::address, CONTEXT, 0), 0u);
  EXPECT_EQ(run(eb::obj_or_linked_word16::address, CONTEXT, 2), 0u);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 1234);
  EXPECT_EQ(run(eb::obj_or_linked_word16::address, CONTEXT, 2), 1234u);
}

TEST_F(QueriesTest, ValueDeduction) {
  struct Case {
    u32 remaining, deduction, phase, result, stored, failed;
  };
  // Result 0 means something remains, 1 that this deduction used it up, 2 that it was already zero
  // or negative and stays untouched. The sign is tested before subtracting: 0x80000000 minus 1
  // would otherwise wrap to a large positive amount. In phases 3 and 6 the amount still drops to
  // 0, but the quest does not fail.
  const Case CASES[] = {
      {10, 3, 2, 0, 7, 0}, {5, 5, 2, 1, 0, 1},          {4, 6, 2, 1, 0, 1},  // -2 stored, then 0
      {5, 5, 3, 1, 0, 0},  {5, 5, 6, 1, 0, 0},          {0, 5, 2, 2, 0, 0},
      {0xFFFFFFFF, 1, 2, 2, 0xFFFFFFFF, 0}, {0x80000000, 1, 2, 2, 0x80000000, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.remaining * 10 + c.phase);
    set_phase(c.phase);
    // A failing case leaves the position at 3, so it has to go back to 0 or the next case would
    // start from the old result.
    psp_store_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION, 0);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_BASE_AMOUNT, c.remaining);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_DEDUCTION, c.deduction);
    EXPECT_EQ(run(eb::quest_value_deduct::address), c.result);
    EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_BASE_AMOUNT), c.stored);
    // Failing means phase 5 together with a jump to the 0xFFFE command that SetUp placed at 3.
    EXPECT_EQ(phase(), c.failed ? 5u : c.phase);
    EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION), c.failed ? 3u : 0u);
  }
}

// The routine asks the phase check first and returns early with that answer still in v0: 1 for
// phases 3 and 4, all ones for 5 and 7. Only an answer of 0, as in phase 2, lets the cue call go
// out.
TEST_F(QueriesTest, CueResetUnlessEnded) {
  Calls cues;
  record_into(gt::quest_cue_set::address, cues);
  for (const u32 p : {3u, 4u, 5u, 7u}) {
    set_phase(p);
    const u32 v0 = run(eb::quest_cue_reset_unless_ended::address);
    EXPECT_EQ(v0, p < 5 ? 1u : 0xFFFFFFFFu);  // the phase answer
  }
  EXPECT_TRUE(cues.empty());
  set_phase(2);
  run(eb::quest_cue_reset_unless_ended::address);
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].a0, CUE);
  EXPECT_EQ(cues[0].a1, 0u);
}

// The abort is refused in phases 3 to 7 and accepted in 0, 2 and 8, the same split that the phase
// check makes. An accepted abort sets phase and result to 7, puts the script position at 0xFFFF
// and sends one message.
TEST_F(QueriesTest, AbortOnlyWhileRunning) {
  capture_messages();
  for (const u32 p : {3u, 4u, 5u, 6u, 7u}) {
    set_phase(p);
    run(eb::quest_abort_to_phase7::address);
    EXPECT_EQ(phase(), p);
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_RESULT), 0u);
  for (const u32 p : {0u, 2u, 8u}) {
    set_phase(p);
    // A position other than 0xFFFF, so that the check below proves the abort wrote it.
    psp_store_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION, 5);
    run(eb::quest_abort_to_phase7::address);
    EXPECT_EQ(phase(), 7u);
    EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_RESULT), 7u);
    EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION), 0xFFFFu);
  }
  EXPECT_EQ(messages, (std::vector<Message>(3, Message{0x10C, 0, 0, 0, 0, 0})));
  // The first abort left phase 7, which is itself one of the refused phases, so the message cannot
  // go out twice.
  run(eb::quest_abort_to_phase7::address);  // a second abort does nothing
  EXPECT_EQ(messages.size(), 3u);
}

TEST_F(QueriesTest, PointCounters) {
  psp_store_u32(CONTEXT + QUEST_CONTEXT_PLAYER_COUNTERS, 0xFFFFFFFF);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_PLAYER_COUNTERS + 4, 2);
  EXPECT_EQ(run(eb::sum_words_1456_1460::address), 1u);  // wraps
  struct Case {
    // capped is the return value: 1 only when the sum went over 300000 and was cut. 297000 + 3000
    // lands exactly on the limit and gives 0, while 297001 + 3000 is cut and gives 1. The
    // comparison is signed: 100 + 0xFFFFFF00 is -156 and 0x7FFFFFFF + 1 turns negative, so both
    // are stored uncut.
    u32 slot, before, amount, after, capped;
  };
  const Case CASES[] = {{0, 299999, 3000, 300000, 1}, {1, 297000, 3000, 300000, 0}, {1, 297001, 3000, 300000, 1},
                        {0, 100, 0xFFFFFF00, 0xFFFFFF64, 0}, {0, 0x7FFFFFFF, 1, 0x80000000, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.before);
    psp_store_u16(PLAYER + GAME_ACTOR_TASK_SLOT, c.slot);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_PLAYER_COUNTERS + 4 * c.slot, c.before);
    EXPECT_EQ(run(eb::quest_counter_add_capped::address, CONTEXT, PLAYER, c.amount), c.capped);
    EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_PLAYER_COUNTERS + 4 * c.slot), c.after);
    // The byte holds the slot plus one, so 0 stays free to mean no change. It is written whether
    // or not the sum was cut.
    EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_COUNTER_CHANGED), c.slot + 1);
  }
}

TEST_F(QueriesTest, ListedItemMarks) {
  // Stands in for the guest's 64-bit shift helper: the value comes in a1:a0 with the count in a2,
  // and the result goes back in v1:v0. The fake declares both result registers as written.
  fake_fn(eb::u64_shift_left::address, [this] {
    const u64 v = ((static_cast<u64>(reg(R_A1)) << 32) | reg(R_A0)) << reg(R_A2);
    reg(R_V0) = static_cast<u32>(v);
    reg(R_V1) = static_cast<u32>(v >> 32);
  }, {regs(R_V0, R_V1)});
  // An item's index in this table is its bit number in a 64-bit set kept as two words: 531 at
  // index 31 takes the top bit of the low word, 532 at index 32 the lowest bit of the high word.
  for (u32 k = 0; k < 35; ++k) psp_store_u16(0x089A8288 + 2 * k, 500 + k);
  psp_store_u16(0x089A8288 + 2 * 34, 503);  // 503 stands twice: index 3 counts
  struct Case {
    u32 item, low, high;
  };
  // 534 is missing from the table because its place at index 34 was overwritten with 503, so no
  // bit is set. 0x10000 + 501 is cut to 16 bits and marks index 1.
  const Case CASES[] = {{500, 1, 0}, {531, 0x80000000, 0}, {532, 0, 1}, {503, 8, 0}, {534, 0, 0}, {0x10000 + 501, 2, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.item);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_COLLECTION_LOW, 0);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_COLLECTION_HIGH, 0);
    run(eb::quest_listed_item_mark::address, CONTEXT, c.item);
    EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_COLLECTION_LOW), c.low);
    EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_COLLECTION_HIGH), c.high);
  }
  psp_store_u32(CONTEXT + QUEST_CONTEXT_COLLECTION_LOW, 0x10);
  run(eb::quest_listed_item_mark::address, CONTEXT, 500);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_COLLECTION_LOW), 0x11u);  // joins the set
}

TEST_F(QueriesTest, PouchAndListQueries) {
  EXPECT_EQ(run(eb::quest_value_zero::address, 0x1234, 5), 0u);
  Calls counts;
  u32 held = 0;
  // Captures held by reference, so each case changes the pouch count without installing the fake
  // again.
  fake_logged(eb::pouch_count_item::address, "", [&] {
    reg(R_V0) = held;
  });
  counts.bind(call_log, eb::pouch_count_item::address, false, 2);
  constexpr u32 COMMAND = 0x09110000;
  struct Case {
    u32 held, wanted, answer;
  };
  // The wanted count is a signed halfword: 0xFFFF is -1, which even an empty pouch satisfies. Read
  // unsigned, it would demand 65535 items.
  const Case CASES[] = {{0, 0, 1}, {0, 0xFFFF, 1}, {3, 3, 1}, {2, 3, 0}, {5, 3, 1}};
  psp_store_u16(COMMAND + 2, 777);
  for (const Case& c : CASES) {
    held = c.held;
    psp_store_u16(COMMAND + 4, c.wanted);
    EXPECT_EQ(run(eb::quest_item_count_at_least::address, 0, COMMAND), c.answer);
  }
  EXPECT_EQ(counts[0].a0, GAME_STATE);
  EXPECT_EQ(counts[0].a1, 777u);

  // The defeat counts of a game list: the list index byte at QuestData + (word at QuestData +
  // offset + 12), the offset being word +20 of the data block.
  psp_store_u32(QUEST_DATA_AREA + 20, 0x400);
  psp_store_u32(QUEST_DATA_AREA + 0x400 + 12, 0x500);
  psp_store_u8(QUEST_DATA_AREA + 0x500, 9);
  constexpr u32 LIST = 0x09120000;
  Calls lists;
  record_into(eb::game_list_address_get::address, lists, LIST);
  const u8 KINDS[] = {3, 4, 5, 0xFF};
  for (u32 k = 0; k < 4; ++k) psp_store_u8(LIST + k, KINDS[k]);
  // The counts are halfwords indexed by kind, so kind 3 sits at byte 6. Kinds 3, 4 and 5 add up to
  // 33000, which comes back sign-extended from 16 bits as 33000 - 65536 = -32536. Callers choose
  // the reading: the reward roll masks the sum for codes 247 to 267 but takes it signed for code
  // 1.
  psp_store_u16(CONTEXT + QUEST_CONTEXT_KIND_COUNTS + 6, 30000);
  psp_store_u16(CONTEXT + QUEST_CONTEXT_KIND_COUNTS + 8, 2000);
  psp_store_u16(CONTEXT + QUEST_CONTEXT_KIND_COUNTS + 10, 1000);
  EXPECT_EQ(run(eb::quest_sum_listed_halfwords::address), static_cast<u32>(-32536));  // 33000 wraps
  EXPECT_EQ(lists[0].a0, GAME_STATE);
  EXPECT_EQ(lists[0].a1, 9u);
  // With the 0xFF end marker first, the list is empty and the sum is 0, although the counts are
  // still set.
  psp_store_u8(LIST, 0xFF);
  EXPECT_EQ(run(eb::quest_sum_listed_halfwords::address), 0u);
}

TEST_F(QueriesTest, ObjectiveTargets) {
  struct Case {
    u32 rule, flags0, flags1, id, answer;
  };
  // The rule decides how many objectives are looked at: none for 0, the first for 1, both for 2.
  // An objective matches when its flags hold 0x10 together with 1 or 4, so 0x01 and 0x12 fail. The
  // id is compared in 16 bits, so 0x10028 matches 40.
  const Case CASES[] = {{2, 0x11, 0, 40, 1},    {1, 0x11, 0, 40, 1},    {1, 0, 0x11, 40, 0}, {2, 0, 0x11, 40, 1},
                        {2, 0x14, 0, 40, 1},    {2, 0x01, 0x01, 40, 0}, {2, 0x12, 0, 40, 0}, {0, 0x11, 0x11, 40, 0},
                        {2, 0x11, 0, 41, 0},    {2, 0x11, 0, 0x10028, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.rule * 0x10000 + c.flags0 * 0x100 + c.flags1);
    psp_store_u8(CONTEXT + QUEST_CONTEXT_COMPLETION_RULE, c.rule);
    set_objective(0, c.flags0, 40, 1, 1);
    set_objective(1, c.flags1, 40, 1, 1);
    EXPECT_EQ(run(eb::quest_objective_targets_id::address, CONTEXT, c.id), c.answer);
  }
}

TEST_F(QueriesTest, DefeatFlagsByKind) {
  Calls flags;
  record_into(eb::progress_flag_set::address, flags);
  struct Case {
    u32 mode, kind, hp, flag;
  };
  // Mode 5 knows five kinds, mode 2 only kinds 36 and 2, and a flag of 0 here means that no call
  // is expected. Hit points must be exactly 0: 0xFFFF does not count as defeated, as it would in a
  // signed test for zero or less. Mode 0xFB, -5 as a signed byte, does not pass for 5.
  const Case CASES[] = {{5, 36, 0, 217}, {5, 2, 0, 216}, {5, 59, 0, 215}, {5, 65, 0, 214}, {5, 54, 0, 213},
                        {2, 36, 0, 212}, {2, 2, 0, 211}, {2, 59, 0, 0},   {3, 36, 0, 0},   {5, 36, 1, 0},
                        {5, 36, 0xFFFF, 0}, {0xFB, 36, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode * 1000 + c.kind);
    flags.clear();
    psp_store_u8(QUEST_DATA_AREA + QUEST_DATA_MODE, c.mode);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, c.hp);
    run(eb::quest_defeat_flags_by_kind::address, 0x1234, ACTOR);  // a0 is not read
    if (c.flag == 0) {
      EXPECT_TRUE(flags.empty());
    } else {
      ASSERT_EQ(flags.size(), 1u);
      EXPECT_EQ(flags[0].a0, GAME_STATE);
      EXPECT_EQ(flags[0].a1, c.flag);
    }
  }
}

TEST_F(QueriesTest, KeyboardRequestResetContinuesInTheLanguageSetUp) {
  constexpr u32 OSK = 0x09130000;
  std::vector<Call> setups;
  fake_fn(eb::osk_set_language::address, [&] {
    // The recorder's a1 field holds the return address here, not the second argument.
    setups.push_back({reg(R_A0), reg(R_RA), 0, 0});
    // Checked inside the fake because the order matters: the byte must already be cleared when the
    // language routine takes over.
    EXPECT_EQ(psp_load_u8(OSK + 116), 0u);
  });
  // Four different nonzero bytes show how wide the clearing store is. Memory is little-endian, so
  // clearing only the byte at +116 turns 0x04030201 into 0x04030200 and leaves its three
  // neighbours alone.
  psp_store_u32(OSK + 116, 0x04030201);
  run(eb::osk_request_reset::address, OSK);
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].a0, OSK);
  EXPECT_EQ(setups[0].a1, RETURN_POINT);  // a tail: the caller's return address
  EXPECT_EQ(psp_load_u32(OSK + 116), 0x04030200u);
}

}  // namespace
