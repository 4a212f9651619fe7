// Quest objectives: clearing, loading and adding, the queries over the live and copy pairs, the
// item counts towards deliveries, the per-frame progress, kill counting, reports and the
// completion rule that clears or fails the quest.
#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/game_state.h"

namespace {

using namespace quest_test;

constexpr u32 SCRIPT = 0x09100000;
// Bits of an objective's flag word. Tests also write higher bits as literals: 0x4014 is 0x4000
// plus the in-use bit and 0x4, and 0x18014 adds 0x8000 and 0x10000 instead.
constexpr u32 IN_USE = 0x10, DONE = 0x20, FAILED = 0x40, ALL = 0x80, TRIGGER = 0x100, HANDLED = 0x400;
constexpr u32 DEFEAT = 0x11, DELIVERY = 0x12;  // with the in-use bit
constexpr u32 TARGET = ACTOR + 0x3000;

// Each test writes objectives into guest memory, runs a routine by its address and reads the
// flags, counts and phase back. Calls to other routines are recorded or faked, so their arguments
// can be compared as well.
class ObjectivesTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    psp_store_u32(CONTEXT + QUEST_CONTEXT_SCRIPT, SCRIPT);
    // The script: 0 label, 1 clear (-1), 2 fail (-2), 3 command 37, 4 command 38.
    const u16 OPCODES[] = {26, 0xFFFF, 0xFFFE, 37, 38};
    // Script entries are 8 bytes apart and start with a halfword opcode, so the two negative
    // labels are stored as 0xFFFF and 0xFFFE. Positions the tests expect are indices into this
    // array.
    for (u32 k = 0; k < 5; ++k) psp_store_u16(SCRIPT + 8 * k, OPCODES[k]);
    record_into(eb::kind_table_select::address, selects);
  }
  // Filled by the recorder installed in SetUp. Completing a defeat objective adds a call here;
  // completing a delivery must not.
  Calls selects;
};

TEST_F(ObjectivesTest, ClearZeroesBothPairsThroughMemset) {
  Calls sets;
  record_into(eb::memset::address, sets);
  run(eb::objectives_clear::address);
  // Each pair is two 8-byte slots, hence 16 bytes: live at 1832, copies at 1848. a3 is compared
  // with its own recorded value because memset takes three arguments and the register may hold
  // anything.
  EXPECT_EQ(sets, (std::vector<Call>{{CONTEXT + 1832, 0, 16, sets[0].a3}, {CONTEXT + 1848, 0, 16, sets[1].a3}}));
}

TEST_F(ObjectivesTest, LoadCopiesTheRuleAndAddsNonEmptyTemplates) {
  psp_store_u8(DEFINITION + 30, 2);
  psp_store_u32(DEFINITION + 32, 0);  // first template empty
  // A template is a flag word, an id halfword and a count halfword, 8 bytes in all. An empty one
  // is recognised by a zero flag word.
  psp_store_u32(DEFINITION + 40, 0x2);
  psp_store_u16(DEFINITION + 44, 77);
  psp_store_u16(DEFINITION + 46, 5);
  run(eb::objectives_load_from_definition::address);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_COMPLETION_RULE), 2u);
  // Loading adds the in-use bit: template flags 0x2 become 0x12. The entry lands in slot 0
  // although it was the second template, because empty templates take no slot.
  EXPECT_EQ(objective_flags(0), 0x12u);
  EXPECT_EQ(psp_load_u16(CONTEXT + 1832 + 4), 77u);
  EXPECT_EQ(objective_count(0), 5);
  EXPECT_EQ(psp_load_u32(CONTEXT + 1848), 0x12u);
  EXPECT_EQ(psp_load_u16(CONTEXT + 1848 + 4), 77u);
  EXPECT_EQ(psp_load_u16(CONTEXT + 1848 + 6), 5u);
  EXPECT_EQ(objective_flags(1), 0u);

  // Two more templates: one fills slot 1, the third is dropped.
  psp_store_u32(DEFINITION + 32, 0x1);
  psp_store_u16(DEFINITION + 36, 9);
  run(eb::objectives_load_from_definition::address);
  EXPECT_EQ(objective_flags(1), 0x11u);
  EXPECT_EQ(psp_load_u16(CONTEXT + 1840 + 4), 9u);
  EXPECT_EQ(psp_load_u16(CONTEXT + 1856 + 4), 9u);  // and its copy
  // A second load does not clear first. Slot 0 keeps its entry from the first load, and new ones
  // may only use what is free.
  EXPECT_EQ(psp_load_u16(CONTEXT + 1832 + 4), 77u);
}

TEST_F(ObjectivesTest, QueriesOverLiveAndCopyPairs) {
  set_objective(0, DELIVERY, 300, 2, 6);  // delivery: live 2 of target 6
  set_objective(1, DEFEAT, 12, 3, 4);
  struct Case {
    u32 function, a1, a2, expected;
  };
  // 0xFFFFFFFF is -1, the answer when nothing matches or the slot holds another type of objective.
  // The last query by id also takes the slot in a2, and looks at that slot alone.
  const Case CASES[] = {
      {eb::objective_defeat_count_by_id::address, 12, 0, 3},
      {eb::objective_defeat_count_by_id::address, 0x10000 + 12, 0, 3},  // low 16 bits
      {eb::objective_defeat_count_by_id::address, 300, 0, 0xFFFFFFFF},  // a delivery
      {eb::objective_defeat_count_at::address, 1, 0, 3},
      {eb::objective_defeat_count_at::address, 0, 0, 0xFFFFFFFF},
      {eb::slot8_entry_value_if_id::address, 300, 0, 6},  // the target, not the live count
      {eb::slot8_entry_value_if_id::address, 301, 0, 0xFFFFFFFF},
      {eb::slot8_entry_value_if_id::address, 12, 1, 0xFFFFFFFF},  // a defeat objective
      {eb::objectives_flagged_defeat_done::address, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.function);
    EXPECT_EQ(run(c.function, CONTEXT, c.a1, c.a2), c.expected);
  }
  // The live count of slot 1 is a signed halfword: 0xFFFE is -2 and must come back as 0xFFFFFFFE,
  // not 65534.
  psp_store_u16(CONTEXT + 1840 + 6, 0xFFFE);
  EXPECT_EQ(run(eb::objective_defeat_count_at::address, CONTEXT, 1), 0xFFFFFFFEu);  // sign-extended
  // The trigger bit alone does not count; the same objective must also be done, as the next two
  // checks show.
  psp_store_u32(CONTEXT + 1840, DEFEAT | DONE | TRIGGER);
  EXPECT_EQ(run(eb::objectives_flagged_defeat_done::address), 1u);
  psp_store_u32(CONTEXT + 1840, DEFEAT | TRIGGER);
  EXPECT_EQ(run(eb::objectives_flagged_defeat_done::address), 0u);
}

TEST_F(ObjectivesTest, ItemCountTowardsDeliveries) {
  // Player 2 is left out on purpose. The sum over all players has to step over the gap to reach
  // player 3, and the last check uses 2 as a missing local player.
  fake_players({0, 1, 3});
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
  set_objective(1, DELIVERY, 300, 5, 5);
  // A pair for another item comes first, so the search must compare ids and not just take the
  // first pair.
  set_tally(1, 0, 301, 9);
  set_tally(1, 1, 300, 4);
  set_tally(1, 2, 300, 7);  // only the first matching pair counts for the local player
  set_tally(0, 3, 300, 30000);
  set_tally(3, 0, 300, 2767);
  EXPECT_EQ(run(eb::objective_item_count::address, CONTEXT, 300), 4u);
  EXPECT_EQ(run(eb::objective_item_count::address, CONTEXT, 302), 0u);  // no objective names it
  // With this bit the count covers every player and every matching pair, so the local player's
  // second pair (7) is now included. The sum is kept as a signed halfword.
  psp_store_u32(CONTEXT + 1840, DELIVERY | ALL);
  // 30000 + 4 + 7 + 2767 = 32778 wraps to -32758.
  EXPECT_EQ(run(eb::objective_item_count::address, CONTEXT, 300), static_cast<u32>(-32758));
  // A local player that does not exist holds nothing.
  psp_store_u32(CONTEXT + 1840, DELIVERY);
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
  EXPECT_EQ(run(eb::objective_item_count::address, CONTEXT, 300), 0u);
}

TEST_F(ObjectivesTest, FrameUpdateReportsDeliveriesPartBitsAndDamage) {
  capture_messages();
  fake_players({0});
  set_objective(0, DELIVERY, 300, 6, 6);
  // Six held items meet the target of six, so the live count drops to 0 and the slot is done in
  // the same update.
  set_tally(0, 0, 300, 6);
  set_objective(1, 0x4014, 7, 3, 3);  // part bit 3 of kind 7
  run(eb::objectives_frame_update::address);
  EXPECT_EQ(objective_count(0), 0);
  EXPECT_EQ(objective_flags(0), DELIVERY | DONE);
  EXPECT_EQ(objective_flags(1), 0x4014u);
  // For a part objective the count field holds a bit number, not an amount: 3 selects 1 << 3 =
  // 0x08 in the condition byte of kind 7.
  psp_store_u8(CONTEXT + QUEST_CONTEXT_KIND_CONDITIONS + 7, 0x08);
  run(eb::objectives_frame_update::address);
  EXPECT_EQ(objective_flags(1), 0x4014u | DONE);
  // One message per objective over two updates: the delivery finished in the first and is not
  // reported again in the second.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], (Message{20, 0, 0, 2, 0, 0xFFFF}));
  EXPECT_EQ(messages[1], (Message{20, 0, 0, 0x4000, 1, 0xFFFF}));
}

TEST_F(ObjectivesTest, DamageCountsLateOnlyInTheSecondHalfWithOneMessage) {
  capture_messages();
  Calls pushes;
  record_into(eb::ui_request_push_word::address, pushes);
  // The fake returns a value built from the id it was asked for, so the pushed word 0x09500044
  // proves that message 0x44 was looked up.
  fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = 0x09500000 + reg(R_A1); });
  psp_store_u16(QUEST_MESSAGE_IDS + 22, 0x44);
  set_objective(0, 0x18014, 5, 2, 2);  // late damage: 200 hit points
  psp_store_u32(CONTEXT + QUEST_CONTEXT_SECOND_MONSTER, TARGET);
  psp_store_u16(CONTEXT + QUEST_CONTEXT_RECORDED_HP, 1000);
  // 300 hit points are lost, more than the 200 needed, so only the time condition can hold the
  // objective back here.
  psp_store_u16(TARGET + GAME_ACTOR_HIT_POINTS, 700);
  psp_store_u32(DEFINITION + QUEST_DEFINITION_TIME_LIMIT, 9001);  // half: 4500
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 4501);
  run(eb::objectives_frame_update::address);
  EXPECT_EQ(objective_flags(0), 0x18014u);
  // The half-way frame itself counts as late: 4501 was too early, 4500 is accepted.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 4500);
  psp_store_u16(TARGET + GAME_ACTOR_HIT_POINTS, 801);  // lost 199
  run(eb::objectives_frame_update::address);
  EXPECT_EQ(objective_flags(0), 0x18014u);
  // Exactly 1000 - 800 = 200 lost is enough; 199 in the step before was not.
  psp_store_u16(TARGET + GAME_ACTOR_HIT_POINTS, 800);
  run(eb::objectives_frame_update::address);
  EXPECT_EQ(objective_flags(0), 0x18014u | DONE);
  EXPECT_EQ(pushes, (std::vector<Call>{{MENU, 0x09500044, pushes[0].a2, pushes[0].a3}}));
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_MESSAGE_SHOWN), 1u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (Message{20, 0, 0, 0x8000, 0, 0xFFFF}));  // no target actor at +36

  // Never a message after the quest failed; the shown flag also stops a second one.
  set_objective(1, 0x18014, 5, 1, 1);
  // The shown flag is cleared so that only the failed result can suppress the text. The objective
  // is still marked done; just the push is left out.
  psp_store_u8(CONTEXT + QUEST_CONTEXT_MESSAGE_SHOWN, 0);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_RESULT, 5);
  run(eb::objectives_frame_update::address);
  EXPECT_EQ(objective_flags(1), 0x18014u | DONE);
  EXPECT_EQ(pushes.size(), 1u);
}

TEST_F(ObjectivesTest, CountKillCountsDownThenReports) {
  capture_messages();
  Calls notices;
  record_into(eb::quest_kill_progress_notice::address, notices);
  set_objective(0, DEFEAT, 40, 2, 2);
  set_objective(1, DEFEAT | FAILED, 40, 1, 1);  // failed: not counted
  // 0x128 has the low byte 0x28, which is 40. A comparison of bytes would wrongly count this kill,
  // so the ids must be compared at a greater width.
  EXPECT_EQ(run(eb::objectives_count_kill::address, CONTEXT, 0x128), 0u);  // kind 0x128: other id
  EXPECT_EQ(run(eb::objectives_count_kill::address, CONTEXT, 40), 0u);
  EXPECT_EQ(notices, (std::vector<Call>{{CONTEXT, 40, 1, 2}}));
  // The second kill takes the count from 1 to 0. It reports the objective and returns 1, and sends
  // no progress notice; notices go out only while kills remain.
  EXPECT_EQ(run(eb::objectives_count_kill::address, CONTEXT, 40), 1u);
  EXPECT_EQ(objective_flags(0), DEFEAT | DONE);
  EXPECT_EQ(selects, (std::vector<Call>{{MENU, 18, selects[0].a2, selects[0].a3}}));
  EXPECT_EQ(objective_count(1), 1);
  // Slot 0 is done and slot 1 failed, so a further kill of the same kind finds nothing to count.
  EXPECT_EQ(run(eb::objectives_count_kill::address, CONTEXT, 40), 0u);  // done now
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(ObjectivesTest, LateDamageWithANegativeTimeLimit) {
  capture_messages();
  set_objective(0, 0x18014, 5, 1, 1);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_SECOND_MONSTER, TARGET);
  psp_store_u16(CONTEXT + QUEST_CONTEXT_RECORDED_HP, 100);
  // The rounding matters: an arithmetic shift would give -1, and a time left of 0 would then not
  // be late. Division towards zero gives 0, so the objective completes.
  psp_store_u32(DEFINITION + QUEST_DEFINITION_TIME_LIMIT, 0xFFFFFFFF);  // -1 halved towards zero: 0
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 0);
  // Marking the text as already shown keeps this test away from the message lookup, which is not
  // faked here.
  psp_store_u8(CONTEXT + QUEST_CONTEXT_MESSAGE_SHOWN, 1);
  run(eb::objectives_frame_update::address);
  EXPECT_EQ(objective_flags(0), 0x18014u | DONE);
}

TEST_F(ObjectivesTest, ReportOnAFreshStack) {
  capture_messages();
  set_objective(1, DELIVERY, 300, 2, 4);
  run(eb::objective_report::address, CONTEXT, 1, 2);
  EXPECT_EQ(objective_flags(1), DELIVERY | DONE);
  EXPECT_EQ(messages, (std::vector<Message>{{20, 0, 0, 2, 1, 0xFFFF}}));
}

TEST_F(ObjectivesTest, AlreadyDone) {
  struct Case {
    u32 flags, expected;
  };
  // Done requires both in-use and done. A failed bit cancels that until the failure has been
  // handled: 0x70 gives 0, 0x470 gives 1.
  const Case CASES[] = {{0, 0},       {DONE, 0},           {IN_USE, 0},      {IN_USE | DONE, 1},
                        {IN_USE | DONE | FAILED, 0}, {IN_USE | DONE | FAILED | HANDLED, 1},
                        {IN_USE | FAILED | HANDLED, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    psp_store_u32(CONTEXT + 1840, c.flags);
    EXPECT_EQ(run(eb::objective_already_done::address, CONTEXT, 1), c.expected);
  }
}

TEST_F(ObjectivesTest, ReportsOnlyWhileRunningAndOnlyOnce) {
  capture_messages();
  set_objective(0, DEFEAT, 40, 3, 3);
  // The checked report is refused in these phases without touching the slot, so the objective can
  // still be reported later.
  for (const u32 p : {3u, 4u, 5u, 6u, 7u}) {
    set_phase(p);
    run(eb::objective_report_checked::address, CONTEXT, 0, 0x200);
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(objective_flags(0), DEFEAT);
  set_phase(8);  // any phase but 3..7 reports
  // The main monster's identity goes into the last message field; without such an actor it is
  // 0xFFFF, as in the tests above.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER, TARGET);
  psp_store_u16(TARGET + GAME_ACTOR_IDENTITY, 0x1234);
  run(eb::objective_report_checked::address, CONTEXT, 0, 0x200);
  EXPECT_EQ(objective_flags(0), DEFEAT | DONE);
  EXPECT_EQ(objective_count(0), 0);  // a defeat objective's count goes to 0
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].a0, MENU);
  EXPECT_EQ(selects[0].a1, 17u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (Message{20, 0, 0, 0x0200, 0, 0x1234}));
  // The slot index is cut to 16 bits, so 0x10000 means slot 0. That slot is done, and the
  // unchecked report ignores it as well.
  run(eb::objective_report::address, CONTEXT, 0x10000, 0x200);  // slot 0 again: nothing
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(selects.size(), 1u);
  // The event travels high half first; a delivery keeps its count; 0x12340100 is not 0x100.
  set_objective(1, DELIVERY, 300, 2, 4);
  run(eb::objective_report::address, CONTEXT, 1, 0x12340100);
  EXPECT_EQ(objective_count(1), 2);
  EXPECT_EQ(selects.size(), 1u);
  ASSERT_EQ(messages.size(), 2u);
  // The third field is the high half of the event. The last field is the monster's identity, which
  // happens to have the same value in this test.
  EXPECT_EQ(messages[1], (Message{20, 0, 0x1234, 0x0100, 1, 0x1234}));
}

TEST_F(ObjectivesTest, CompletionRules) {
  struct Case {
    u32 rule, flags0, flags1, met;
  };
  // Rule 1 needs slot 0 alone, rule 2 needs both slots, and rules 0 and 3 are never met. A done
  // bit without the in-use bit does not count.
  const Case CASES[] = {{1, IN_USE | DONE, IN_USE, 1}, {1, IN_USE, IN_USE | DONE, 0}, {2, IN_USE | DONE, IN_USE, 0},
                        {2, IN_USE | DONE, IN_USE | DONE, 1}, {0, IN_USE | DONE, IN_USE | DONE, 0},
                        {3, IN_USE | DONE, IN_USE | DONE, 0}, {1, DONE, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.rule * 0x10000 + c.flags0 * 0x100 + c.flags1);
    psp_store_u8(CONTEXT + QUEST_CONTEXT_COMPLETION_RULE, c.rule);
    psp_store_u32(CONTEXT + 1832, c.flags0);
    psp_store_u32(CONTEXT + 1840, c.flags1);
    // The last argument is 0, so the routine only answers whether the rule is met and must leave
    // the phase at 2.
    set_phase(2);
    EXPECT_EQ(run(eb::objectives_check_complete::address, CONTEXT, 0), c.met);
    EXPECT_EQ(phase(), 2u);
  }
  // Applied: the clear section and phase 3.
  psp_store_u8(CONTEXT + QUEST_CONTEXT_COMPLETION_RULE, 1);
  psp_store_u32(CONTEXT + 1832, IN_USE | DONE);
  EXPECT_EQ(run(eb::objectives_check_complete::address, CONTEXT, 1), 1u);
  EXPECT_EQ(phase(), 3u);
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION), 1u);
}

TEST_F(ObjectivesTest, FailedSlotIsHandledOnce) {
  psp_store_u8(CONTEXT + QUEST_CONTEXT_COMPLETION_RULE, 1);
  psp_store_u32(CONTEXT + 1832, IN_USE | DONE);
  psp_store_u32(CONTEXT + 1840, IN_USE | FAILED);
  // Slot 0 satisfies rule 1, yet the new failure in slot 1 comes first: the result is 0 and the
  // script moves to its fail label at index 2.
  EXPECT_EQ(run(eb::objectives_check_complete::address, CONTEXT, 1), 0u);
  EXPECT_EQ(objective_flags(1), IN_USE | FAILED | HANDLED);
  EXPECT_EQ(phase(), 5u);
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION), 2u);
  // Handled now: the rule decides (but the phase is no longer one the clear acts in).
  EXPECT_EQ(run(eb::objectives_check_complete::address, CONTEXT, 1), 1u);
  EXPECT_EQ(phase(), 5u);
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION), 2u);
  // Without apply only the mark is set.
  set_phase(2);
  // Slot 1 keeps its handled failure from above and is passed over, so slot 0 is the one that gets
  // marked here.
  psp_store_u32(CONTEXT + 1832, IN_USE | FAILED);
  EXPECT_EQ(run(eb::objectives_check_complete::address, CONTEXT, 0), 0u);
  EXPECT_EQ(objective_flags(0), IN_USE | FAILED | HANDLED);
  EXPECT_EQ(phase(), 2u);
}

TEST_F(ObjectivesTest, ScriptSections) {
  struct Case {
    u32 function, a1, phase_before, position, phase_after;
  };
  // a1 of 0 looks for the label; the nonzero values look for command 37 (fail) or 38 (clear).
  // Going to clear works from phases 0 and 2 but changes nothing in 3 or 5.
  const Case CASES[] = {
      {eb::quest_script_goto_fail::address, 0, 2, 2, 5},  {eb::quest_script_goto_fail::address, 1, 3, 3, 5},
      {eb::quest_script_goto_clear::address, 0, 0, 1, 3}, {eb::quest_script_goto_clear::address, 7, 2, 4, 3},
      {eb::quest_script_goto_clear::address, 0, 3, 9, 3}, {eb::quest_script_goto_clear::address, 0, 5, 9, 5},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.function + c.a1 + c.phase_before);
    // 9 lies beyond the five script entries, so a position still at 9 shows that no section was
    // entered.
    psp_store_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION, 9);
    set_phase(c.phase_before);
    run(c.function, CONTEXT, c.a1);
    EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION), c.position);
    EXPECT_EQ(phase(), c.phase_after);
  }
  // A script without the section: the position stays, the phase still changes.
  psp_store_u16(SCRIPT + 8 * 3, 0);
  psp_store_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION, 9);
  run(eb::quest_script_goto_fail::address, CONTEXT, 1);
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION), 9u);
  EXPECT_EQ(phase(), 5u);
}

}  // namespace
