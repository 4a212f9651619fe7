// Sub-goals (loading, defeats, pouch items, the reached level and its message), the quest's own
// random stream, the timed and the defeat-counting alert, and the quest value notice.
#include "game/eboot/model_world/quest_test_fixture.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/game_state.h"

namespace {

using namespace quest_test;

// Runs the guest quest routines against a prepared context in emulated memory and checks the
// bytes, words and outgoing calls they leave behind. The fixture swaps the text lookup, text push,
// sound and queue-match routines for recorders. A test then stores its inputs at context offsets,
// runs a routine by address and reads back memory, the recorded calls and the captured messages.
// Several tests run a routine repeatedly on the same context, so the order of their runs matters:
// later expectations build on the level, countdown or step left by earlier ones.
constexpr u32 SG0 = CONTEXT + QUEST_CONTEXT_SUBGOALS;
// A sub-goal record takes 8 bytes: kind word, id halfword at +4, count byte at +6, order byte at
// +7.
constexpr u32 SG1 = SG0 + 8;

// Shared set-up for the quest tests: it puts recorders in place of the routines the quest code
// calls out to, so that a raised alert shows as entries in texts, sounds and messages.
class ProgressTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    capture_messages();
    record_into(eb::request_queue_match_current::address, matches);
    // The fake answers a base address plus the requested id, so the id can be read back from the
    // pointer: text 0x77 comes out as 0x09500077.
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = 0x09500000 + reg(R_A1); },
            {regs(R_V0, R_A2, R_A3)});
    record_into(eb::ui_request_push_word::address, texts);
    // The register arguments after the first four must be zero, and so must the ninth, which is
    // passed at the stack pointer. These checks run inside the fake because the caller's registers
    // and stack slot are valid only during the call.
    fake_logged(eb::sound_effect_request::address, "", [this] {
      EXPECT_EQ(reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 0), 0u);  // the ninth argument, the force flag
    });
    sounds.bind(call_log, eb::sound_effect_request::address);
    psp_store_u16(QUEST_MESSAGE_IDS + 18, 0x77);  // the alert's text
    // The stack below the caller holds stale words, so only a store shows as 0.
    for (u32 at = STACK_TOP - 0x200; at < STACK_TOP; at += 4) psp_store_u32(at, 0xA5A5A5A5);
  }
  // Writes one 8-byte record, used both for live sub-goals in the context and for the templates in
  // the quest data area. Kind 0 marks an empty record, 1 counts defeats and 2 asks for pouch
  // items.
  void set_subgoal(u32 at, u32 kind, u32 id, u32 count, u32 order) {
    psp_store_u32(at, kind);
    psp_store_u16(at + 4, id);
    psp_store_u8(at + 6, count);
    psp_store_u8(at + 7, order);
  }
  Calls matches, texts;
  Calls sounds;
};

TEST_F(ProgressTest, LoadAndClear) {
  // Both slots start with the same recognisable values, so a slot that loading skips can be told
  // from one it overwrites.
  set_subgoal(SG0, 2, 5, 6, 9);
  set_subgoal(SG1, 2, 5, 6, 9);
  set_subgoal(QUEST_DATA_AREA + 40, 0, 1, 1, 0);  // empty: slot 0 stays
  set_subgoal(QUEST_DATA_AREA + 48, 1, 0x1234, 3, 0x55);
  run(eb::quest_subgoals_load::address);
  EXPECT_EQ(psp_load_u32(SG0), 2u);
  EXPECT_EQ(psp_load_u8(SG0 + 7), 9u);
  EXPECT_EQ(psp_load_u32(SG1), 1u);
  EXPECT_EQ(psp_load_u16(SG1 + 4), 0x1234u);
  EXPECT_EQ(psp_load_u8(SG1 + 6), 3u);
  EXPECT_EQ(psp_load_u8(SG1 + 7), 2u);  // the order number, not the template's byte
  run(eb::quest_subgoals_clear::address);
  for (const u32 at : {SG0, SG1}) {
    EXPECT_EQ(psp_load_u32(at), 0u);
    EXPECT_EQ(psp_load_u16(at + 4), 0u);
    EXPECT_EQ(psp_load_u8(at + 6), 0u);
  }
  // Clearing empties kind, id and count but leaves the order byte, so slot 0 keeps its 9 and slot
  // 1 its 2.
  EXPECT_EQ(psp_load_u8(SG0 + 7), 9u);
  EXPECT_EQ(psp_load_u8(SG1 + 7), 2u);
}

TEST_F(ProgressTest, DefeatsRaiseTheLevelInOrder) {
  set_subgoal(SG0, 1, 40, 2, 1);
  set_subgoal(SG1, 1, 41, 0, 2);  // a count of 0 is met by the first defeat
  // The id carries a bit above the low 16, yet it must still match 41: the upper half of the
  // argument is ignored.
  run(eb::quest_subgoals_count_event::address, CONTEXT, 0x10000 + 41);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL), 2u);
  EXPECT_EQ(psp_load_u32(SG1), 0u);
  ASSERT_EQ(messages.size(), 1u);
  // The third field of the message is the new level, here 2, taken from the order number of the
  // sub-goal just met.
  EXPECT_EQ(messages[0], (Message{6, 0, 2, 0, 0, 0}));
  // The count goes from 2 to 1 and the kind stays 1, so this sub-goal is still open for the next
  // defeat.
  run(eb::quest_subgoals_count_event::address, CONTEXT, 40);
  EXPECT_EQ(psp_load_u8(SG0 + 6), 1u);
  EXPECT_EQ(psp_load_u32(SG0), 1u);
  run(eb::quest_subgoals_count_event::address, CONTEXT, 40);  // met, but below the level: silent
  EXPECT_EQ(psp_load_u32(SG0), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL), 2u);
  EXPECT_EQ(messages.size(), 1u);
  // Item sub-goals are not counted by defeats.
  set_subgoal(SG0, 2, 40, 1, 3);
  run(eb::quest_subgoals_count_event::address, CONTEXT, 40);
  EXPECT_EQ(psp_load_u8(SG0 + 6), 1u);
}

TEST_F(ProgressTest, PouchItemsMeetItemSubGoals) {
  u32 held = 0;
  Calls counts;
  fake_logged(eb::pouch_count_item::address, "", [&] {
    reg(R_V0) = held;
  });
  counts.bind(call_log, eb::pouch_count_item::address, false, 2);
  set_subgoal(SG0, 1, 40, 1, 1);  // defeats: never looked at here
  set_subgoal(SG1, 2, 300, 3, 2);
  held = 2;
  run(eb::quest_subgoals_check_items::address);
  EXPECT_EQ(psp_load_u32(SG1), 2u);
  // One lookup for two slots shows that the defeat sub-goal in slot 0 caused no pouch query.
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].a0, GAME_STATE);
  EXPECT_EQ(counts[0].a1, 300u);
  held = 3;
  // Holding exactly the wanted 3 is enough. The sub-goal is emptied, and its order number 2
  // becomes the reached level with one message.
  run(eb::quest_subgoals_check_items::address);
  EXPECT_EQ(psp_load_u32(SG1), 0u);
  EXPECT_EQ(psp_load_u32(SG0), 1u);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL), 2u);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ProgressTest, ReachedLevelRefreshesTheCacheAndTheRequests) {
  // The cache has 43 entries of 12 bytes, 516 bytes in all, so the words at +516 and +520 lie
  // directly behind the last entry. All bits are set first so that a cleared bit stands out.
  for (u32 i = 0; i < 43; ++i) psp_store_u16(CACHE + 12 * i, 0xFFFF);
  psp_store_u32(CACHE + 516, 0x111);
  psp_store_u32(CACHE + 520, 0x222);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL, 0xFE);
  run(eb::quest_subgoal_reached::address);
  // The level byte is widened with its sign: 0xFE goes out as the halfword 0xFFFE, not 0x00FE.
  EXPECT_EQ(messages, (std::vector<Message>{{6, 0, 0xFFFE, 0, 0, 0}}));
  // The two words are copied crosswise: +516 goes to +528 and +520 to +524.
  EXPECT_EQ(psp_load_u32(CACHE + 528), 0x111u);
  EXPECT_EQ(psp_load_u32(CACHE + 524), 0x222u);
  for (u32 i = 0; i < 43; ++i) {
    // Entries 21 to 42 lose bit 1 (0xFFFF becomes 0xFFFD); the first 21 must stay untouched.
    EXPECT_EQ(psp_load_u16(CACHE + 12 * i), i >= 21 && i <= 42 ? 0xFFFDu : 0xFFFFu) << i;
  }
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].a0, FILES);
  EXPECT_EQ(matches[0].a1, 1u);
}

// The seed is the 16-bit sum of seven little-endian halfwords from +285 to +298, with 451 in place
// of a sum of 0. A draw then replaces the state by state * 176 modulo 65363.
TEST_F(ProgressTest, RandomStream) {
  struct Case {
    std::vector<u8> bytes;
    u32 seed;
  };
  const Case CASES[] = {{{}, 451},                                   // all zero
                        {{1, 2}, 0x0201},                            // little-endian halfwords
                        {{0xFF, 0xFF, 0x02}, 0x0001},                // the sum wraps at 16 bits
                        {{0x53, 0xFF}, 65363}};                      // its first draw is 0
  for (const Case& c : CASES) {
    for (u32 k = 0; k < 15; ++k) psp_store_u8(CONTEXT + 285 + k, k < c.bytes.size() ? c.bytes[k] : 0);
    psp_store_u8(CONTEXT + 299, 0x99);  // the fifteenth byte is not part of the seed
    run(eb::quest_rng_seed::address);
    EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_RANDOM_STATE), c.seed);
  }
  // This continues from the state of the last case above, so that case has to stay last.
  EXPECT_EQ(run(eb::quest_rng_next::address), 0u);
  EXPECT_EQ(run(eb::quest_rng_next::address), 176u);  // 0 is taken as 1
  psp_store_u16(CONTEXT + QUEST_CONTEXT_RANDOM_STATE, 451);
  // 451 * 176 is 79376, and 79376 - 65363 leaves 14013; the quotient 1 is expected in the lo
  // register.
  EXPECT_EQ(run(eb::quest_rng_next::address), 14013u);
  EXPECT_EQ(guest_regs.lo, 451u * 176 / 65363);
  // Seven bytes at odd offsets: +297/+298 is the last halfword.
  for (u32 k = 0; k < 15; ++k) psp_store_u8(CONTEXT + 285 + k, 0);
  // Offset +298 is the high byte of the last halfword, so a 1 there adds 256 to the sum.
  psp_store_u8(CONTEXT + 298, 1);
  run(eb::quest_rng_seed::address);
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_RANDOM_STATE), 256u);
}

TEST_F(ProgressTest, TimedAlertRollsEachDueStepOnce) {
  constexpr u32 STEPS = 0x09160000;
  // The step lists are found through a table of pointers indexed by the time class; class 1 uses
  // the second pointer.
  psp_store_u32(0x089A800C + 4 * 1, STEPS);
  const u8 LIST[] = {5, 0, 5, 128, 1, 128};  // {threshold in minutes, chance}
  for (u32 k = 0; k < 6; ++k) psp_store_u8(STEPS + k, LIST[k]);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_TIME_CLASS, 1);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE, 1);
  u32 draws = 0;
  fake_fn(eb::random16::address, [&] {
    EXPECT_EQ(reg(R_A0), WORK_AREA);
    EXPECT_EQ(reg(R_A1), 0u);
    draws += 1;
    // Both bytes of the draw are 0x7F, which fails against chance 0 and passes against chance 128.
    reg(R_V0) = 0x7F7F;
  });
  // Five minutes are 5 * 60 * 30 = 9000 units of time left. At 9001 the first step is not yet due,
  // so no random number may be drawn.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 9001);
  run(eb::quest_alert_timed_roll::address);
  EXPECT_EQ(draws, 0u);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 9000);
  // Two steps share the 5-minute threshold, yet one run handles just one of them: the step index
  // moves to 1 and the second waits for the next run.
  run(eb::quest_alert_timed_roll::address);  // chance 0: consumed, not raised
  EXPECT_EQ(draws, 1u);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_STEP), 1u);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE), 1u);
  run(eb::quest_alert_timed_roll::address);  // 0x7F < 128: raised
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE), 0u);
  // The last two arguments are compared with themselves, so only the menu object and the text
  // address are really checked.
  EXPECT_EQ(texts, (std::vector<Call>{{MENU, 0x09500077, texts[0].a2, texts[0].a3}}));
  EXPECT_EQ(sounds, (std::vector<Call>{{SOUND, 1, 119, 0}}));
  EXPECT_EQ(messages, (std::vector<Message>{{14, 0, 0, 0, 0, 0}}));
  run(eb::quest_alert_timed_roll::address);  // raised once only
  EXPECT_EQ(draws, 2u);
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(ProgressTest, DefeatAlertOfOneKind) {
  psp_store_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE, 2);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_ALERT_KIND, 12);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_ALERT_COUNTDOWN, 2);
  // Kind 13 differs from the awaited kind 12, so this defeat must not lower the countdown.
  set_actor(0, 13, 0, 0);
  run(eb::quest_alert_kill_countdown::address, CONTEXT, actor(0));
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_COUNTDOWN), 2u);
  set_actor(0, 12, 0, 0);
  run(eb::quest_alert_kill_countdown::address, CONTEXT, actor(0));
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_COUNTDOWN), 1u);
  EXPECT_TRUE(sounds.empty());
  run(eb::quest_alert_kill_countdown::address, CONTEXT, actor(0));
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE), 0u);
  EXPECT_EQ(sounds.size(), 1u);
  EXPECT_EQ(texts.size(), 1u);
  EXPECT_TRUE(messages.empty());  // no message for this mode
}

// With alert kind 0 a defeat of whatever kind lowers the countdown, but raising also depends on
// the monster queues. The records start with 3 and 2 left, and a smaller number left means that
// one has been lost.
TEST_F(ProgressTest, DefeatAlertOfAnyKindWaitsForTheQueues) {
  constexpr u32 R0 = 0x09170000, R1 = 0x09170040;
  const u32 q0 = CONTEXT + QUEST_CONTEXT_MONSTER_QUEUES, q1 = q0 + MONSTER_QUEUE_SIZE;
  psp_store_u32(q0, R0);
  psp_store_u32(q1, R1);
  psp_store_u8(q0 + MONSTER_QUEUE_COUNTS, 3);
  psp_store_u8(q1 + MONSTER_QUEUE_COUNTS, 2);
  psp_store_u8(R0 + PLACEMENT_RECORD_LEFT, 3);
  psp_store_u8(R1 + PLACEMENT_RECORD_LEFT, 1);
  set_actor(0, 50, 0, 0);
  struct Case {
    u32 count0, count1, left0, countdown, raised, countdown_after;
  };
  // The countdown moves even when the queues do not allow the alert: the first and third rows both
  // go from 1 to 0 without raising it. In the last row 0xFE is read as -2, so it is already due
  // and stays unchanged.
  const Case CASES[] = {
      {0, 1, 2, 1, 0, 0},  // queue 0 empty: never armed
      {1, 0, 3, 1, 1, 0},  // queue 1 empty: armed
      {1, 1, 3, 1, 0, 0},  // queue 0's first record has lost none
      {1, 1, 2, 1, 1, 0},  // both have lost one
      {1, 1, 2, 2, 0, 1},  // still counting
      {1, 1, 2, 0xFE, 1, 0xFE},  // at or below 0: raised as soon as armed, no count
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count0 * 100 + c.count1 * 10 + c.left0);
    sounds.clear();
    psp_store_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE, 2);
    psp_store_u8(CONTEXT + QUEST_CONTEXT_ALERT_KIND, 0);
    psp_store_u8(q0 + MONSTER_QUEUE_COUNT, c.count0);
    psp_store_u8(q1 + MONSTER_QUEUE_COUNT, c.count1);
    psp_store_u8(R0 + PLACEMENT_RECORD_LEFT, c.left0);
    psp_store_u8(CONTEXT + QUEST_CONTEXT_ALERT_COUNTDOWN, c.countdown);
    run(eb::quest_alert_kill_countdown::address, CONTEXT, actor(0));
    EXPECT_EQ(sounds.size(), c.raised);
    EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE), c.raised ? 0u : 2u);
    EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_COUNTDOWN), c.countdown_after);
  }
  psp_store_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE, 1);  // other modes: nothing
  run(eb::quest_alert_kill_countdown::address, CONTEXT, actor(0));
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_COUNTDOWN), 0xFEu);
}

TEST_F(ProgressTest, TimersTick) {
  struct Case {
    u32 left, second, step, left_after, second_after;
  };
  // Positive values drop by the step and stop at 0, as 5 less 10 does. Zero and negative values
  // stay as they are: 0xFFFFFFFF is -1 here, not a huge time left.
  const Case CASES[] = {{5, 5, 10, 0, 0}, {0, 3, 1, 0, 2}, {0xFFFFFFFF, 0, 1, 0xFFFFFFFF, 0}, {100, 0xFFFFFFF0, 7, 93, 0xFFFFFFF0}};
  psp_set_fps60_enabled(false);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.left);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, c.left);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_SECOND_COUNTDOWN, c.second);
    run(eb::quest_timers_tick::address, CONTEXT, c.step);
    EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT), c.left_after);
    EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_SECOND_COUNTDOWN), c.second_after);
  }
  // At 60 frames per second ten ticks lower the time left by 5 and the countdown by 10.
  psp_set_fps60_enabled(true);
  // Starting the alternating bit from a known state is what makes its value after the ten ticks
  // below predictable.
  psp_fps60_alternate_reset();
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 100);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_SECOND_COUNTDOWN, 100);
  for (u32 k = 0; k < 10; ++k) run(eb::quest_timers_tick::address, CONTEXT, 1);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT), 95u);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_SECOND_COUNTDOWN), 90u);
  // Timers standing still: nothing moves, and the alternating bit does not flip.
  psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, 1);
  run(eb::quest_timers_tick::address, CONTEXT, 1);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT), 95u);
  // Had the halted tick flipped the bit too, this call would be the twelfth flip and answer 0.
  EXPECT_EQ(fps60_alternate(0), 1u);  // ten flips before: back at 0, this one turns it to 1
  psp_set_fps60_enabled(false);
}

TEST_F(ProgressTest, ValueNotice) {
  psp_store_u16(QUEST_MESSAGE_IDS + 6, 0x33);
  // The deduction is -5 and must reach the formatter unchanged as a 32-bit word.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_DEDUCTION, 0xFFFFFFFB);
  Calls formats, allocs;
  fake_logged(eb::sprintf::address, "", [&] {
    // The fake fills 128 bytes without a terminator, so the zero found at index 127 later can only
    // come from the routine under test.
    for (u32 k = 0; k < 128; ++k) psp_store_u8(reg(R_A0) + k, 'x');
    reg(R_V0) = 128;
  });
  formats.bind(call_log, eb::sprintf::address, false, 3);
  fake_logged(eb::ui_request_push_alloc::address, "", [&] {
    // The text is examined during the push because its buffer lies on the routine's stack and may
    // be reused once it returns.
    EXPECT_EQ(psp_load_u8(reg(R_A1) + 126), 'x');
    EXPECT_EQ(psp_load_u8(reg(R_A1) + 127), 0u);  // cut to 127 characters
  });
  allocs.bind(call_log, eb::ui_request_push_alloc::address, false, 2);
  run(eb::quest_value_notice_push::address);
  ASSERT_EQ(formats.size(), 1u);
  EXPECT_EQ(formats[0].a1, 0x09500033u);
  EXPECT_EQ(formats[0].a2, 0xFFFFFFFBu);
  // The push must receive the same buffer that the formatter wrote to.
  EXPECT_EQ(allocs, (std::vector<Call>{{MENU, formats[0].a0, 0, 0}}));
  EXPECT_LT(formats[0].a0, STACK_TOP);
}

}  // namespace
