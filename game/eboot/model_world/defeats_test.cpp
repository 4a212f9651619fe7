// Defeat bookkeeping: the first and the second way a monster ends, the per-kind tallies, the
// objectives counted down, the target actor, the defeat and time messages and a peer's report.
#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_actor_slots.h"

namespace {

using namespace quest_test;

constexpr u32 KIND = 11;  // a kind of the size set
// Ties actor 0 to placement record 0, and comes back as the third value of the defeat messages.
// Record 1 gets serial 4, so the two records stay distinct.
constexpr u32 SERIAL = 3;

// Each test starts from the same pair: record 0, active (state 2) in slot 0, and actor 0 with the
// same kind, slot and serial. The states checked below combine as bits: 1 finished, 2 active, 4
// waiting for more monsters, 8 ended the second way.
class DefeatsTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    capture_messages();
    no_level_keys();
    record_into(eb::kind_table_select::address, selects);
    record_into(eb::quest_kill_progress_notice::address, notices);
    set_common_records({KIND, 40});
    psp_store_u16(r + PLACEMENT_RECORD_SERIAL, SERIAL);
    psp_store_u16(r + PLACEMENT_RECORD_STATE, 2);
    psp_store_u8(r + PLACEMENT_RECORD_SLOT, 0);
    psp_store_u16(common_record(1) + PLACEMENT_RECORD_SERIAL, 4);
    // The arguments are actor index, kind, slot, serial and area. The area 0x29 is the low byte of
    // the defeat messages.
    set_actor(0, KIND, 0, SERIAL, 0x29);
    // This is the value the per-kind size arrays should receive when the monster ends.
    psp_store_u16(actor(0) + GAME_ACTOR_SIZE_PERCENT, 120);
  }
  // The arrays hold one 16-bit entry per kind, so kind 11 is read 22 bytes into the array.
  u32 tally(u32 array) { return psp_load_u16(CONTEXT + array + 2 * KIND); }
  const u32 r = common_record(0);
  Calls selects, notices;
};

// With one monster left, a single report must do all the bookkeeping: 1 left becomes 0, state 2
// becomes 1, and the slot is released as 0xFF. The two arrays of the first way and the size pair
// change, while the second way's counter stays 0.
TEST_F(DefeatsTest, FirstWayFinishesTheLastMonster) {
  psp_store_u8(r + PLACEMENT_RECORD_LEFT, 1);
  // This byte lets the first way announce the defeat; the next test leaves it clear and expects no
  // message.
  psp_store_u8(actor(0) + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_COMPLETION_RULE, 2);
  // The arguments are objective slot, flags, kind, count left and target. One defeat takes the
  // count from 2 to 1, which the progress notice reports as 1 of 2.
  set_objective(0, 0x11, KIND, 2, 2);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_SUBGOALS, 1);
  // The subgoal entry holds its kind at +4 and a count byte at +6, which drops from 5 to 4 when a
  // monster of that kind ends.
  psp_store_u16(CONTEXT + QUEST_CONTEXT_SUBGOALS + 4, KIND);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_SUBGOALS + 6, 5);
  run(eb::record_sequence_step::address, CONTEXT, actor(0));
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_LEFT), 0u);
  EXPECT_EQ(psp_load_u16(r + PLACEMENT_RECORD_STATE), 1u);
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_SLOT), 0xFFu);
  EXPECT_EQ(tally(QUEST_CONTEXT_KIND_COUNTS), 1u);
  EXPECT_EQ(tally(QUEST_CONTEXT_ID_COUNTERS), 0u);
  EXPECT_EQ(tally(QUEST_CONTEXT_ARRAYS), 120u);
  // The first size seen is both the largest and the smallest, so an unset low entry must not win
  // the comparison as a size of 0.
  EXPECT_EQ(tally(QUEST_CONTEXT_MEASURE_LOW), 120u);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_SUBGOALS + 6), 4u);
  EXPECT_EQ(objective_count(0), 1);
  EXPECT_EQ(notices, (std::vector<Call>{{CONTEXT, KIND, 1, 2}}));
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER), actor(0));
  // The fourth value packs the monsters left above the area: 0 << 8 | 0x29 gives 0x0029.
  EXPECT_EQ(messages, (std::vector<Message>{{7, 0, SERIAL, 0x0029, 0, 0}}));

  // A second report for the finished record only notes the target.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER, 0);
  run(eb::record_sequence_step::address, CONTEXT, actor(0));
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER), actor(0));
  EXPECT_EQ(tally(QUEST_CONTEXT_KIND_COUNTS), 1u);
  EXPECT_EQ(objective_count(0), 1);
  EXPECT_EQ(messages.size(), 1u);
}

// Two monsters remain after this defeat, so the record goes to state 4 and keeps its slot. The
// count stops at 9999. The size 120 leaves the larger 150 alone but replaces the low mark of 130.
TEST_F(DefeatsTest, FirstWayWithMoreToComeAndTheTallyLimits) {
  psp_store_u8(r + PLACEMENT_RECORD_LEFT, 3);
  psp_store_u16(CONTEXT + QUEST_CONTEXT_KIND_COUNTS + 2 * KIND, 9999);
  psp_store_u16(CONTEXT + QUEST_CONTEXT_ARRAYS + 2 * KIND, 150);
  psp_store_u16(CONTEXT + QUEST_CONTEXT_MEASURE_LOW + 2 * KIND, 130);
  run(eb::record_sequence_step::address, CONTEXT, actor(0));
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_LEFT), 2u);
  EXPECT_EQ(psp_load_u16(r + PLACEMENT_RECORD_STATE), 4u);
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_SLOT), 0u);
  EXPECT_EQ(tally(QUEST_CONTEXT_KIND_COUNTS), 9999u);
  EXPECT_EQ(tally(QUEST_CONTEXT_ARRAYS), 150u);
  EXPECT_EQ(tally(QUEST_CONTEXT_MEASURE_LOW), 120u);
  EXPECT_TRUE(messages.empty());  // byte +1755 clear: no announcement
  // A kind outside the size set counts but keeps no sizes.
  set_actor(1, 2, 0, 4);
  // Record 1 was set up with kind 40, so it is given the actor's kind 2 here; the matching tallies
  // then lie at 2 * 2 = 4 bytes into each array.
  psp_store_u16(common_record(1) + PLACEMENT_RECORD_KIND, 2);
  psp_store_u16(actor(1) + GAME_ACTOR_SIZE_PERCENT, 90);
  psp_store_u16(common_record(1) + PLACEMENT_RECORD_STATE, 2);
  psp_store_u8(common_record(1) + PLACEMENT_RECORD_LEFT, 1);
  run(eb::record_sequence_step::address, CONTEXT, actor(1));
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_KIND_COUNTS + 4), 1u);
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_ARRAYS + 4), 0u);
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_MEASURE_LOW + 4), 0u);
  // An actor without a record is ignored.
  set_actor(2, KIND, 0, 99);
  run(eb::record_sequence_step::address, CONTEXT, actor(2));
  EXPECT_EQ(tally(QUEST_CONTEXT_KIND_COUNTS), 9999u);
}

// One call can touch both objectives: the first goes from 1 to 0, gains the done bit 0x20 and
// sends a message, while the second goes from 3 to 2 and gets a progress notice. The result is 1
// when an objective was completed by the call.
TEST_F(DefeatsTest, CountDownKind) {
  set_objective(0, 0x11, KIND, 1, 1);
  set_objective(1, 0x11, KIND, 3, 3);
  EXPECT_EQ(run(eb::objectives_count_down_kind::address, CONTEXT, KIND), 1u);
  EXPECT_EQ(objective_flags(0), 0x31u);  // reported with 0x200
  EXPECT_EQ(selects.size(), 1u);
  EXPECT_EQ(messages, (std::vector<Message>{{20, 0, 0, 0x200, 0, 0xFFFF}}));
  EXPECT_EQ(objective_count(1), 2);
  EXPECT_EQ(notices, (std::vector<Call>{{CONTEXT, KIND, 2, 3}}));
  // A jump-trigger objective fails instead, and the other is not looked at.
  set_objective(0, 0x111, KIND, 5, 5);
  EXPECT_EQ(run(eb::objectives_count_down_kind::address, CONTEXT, KIND), 0u);
  // Bit 0x100 turns the defeat into a failure: 0x111 gains 0x40 and becomes 0x151, with its count
  // left at 5.
  EXPECT_EQ(objective_flags(0), 0x151u);
  EXPECT_EQ(objective_count(0), 5);
  EXPECT_EQ(objective_count(1), 2);
  // Done or failed objectives are skipped; a damage objective of the kind is reported.
  set_objective(1, 0x8014, KIND, 9, 9);
  EXPECT_EQ(run(eb::objectives_count_down_kind::address, CONTEXT, KIND), 1u);
  EXPECT_EQ(objective_flags(1), 0x8034u);
  // The fifth value is the objective slot, here 1, and the event is 0x8000 instead of the 0x200
  // used for a counted objective.
  EXPECT_EQ(messages.back(), (Message{20, 0, 0, 0x8000, 1, 0xFFFF}));
  EXPECT_EQ(run(eb::objectives_count_down_kind::address, CONTEXT, KIND), 0u);
}

// The second way has its own counter but shares the size arrays and the monsters-left byte with
// the first. With 2 left it ends in state 12, which is waiting (4) plus the second-way mark (8).
// Its message goes out although the byte at +1755 was not set.
TEST_F(DefeatsTest, SecondWay) {
  psp_store_u8(r + PLACEMENT_RECORD_LEFT, 2);
  set_objective(0, 0x11, KIND, 1, 1);
  run(eb::record_sequence_step_b::address, CONTEXT, actor(0));
  EXPECT_EQ(tally(QUEST_CONTEXT_ID_COUNTERS), 1u);
  EXPECT_EQ(tally(QUEST_CONTEXT_KIND_COUNTS), 0u);
  EXPECT_EQ(tally(QUEST_CONTEXT_MEASURE_LOW), 120u);
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_LEFT), 1u);
  EXPECT_EQ(psp_load_u16(r + PLACEMENT_RECORD_STATE), 12u);
  EXPECT_EQ(objective_flags(0), 0x31u);  // objectives_count_kill: event 0x100
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], (Message{20, 0, 0, 0x100, 0, 0xFFFF}));  // the objective first
  EXPECT_EQ(messages[1], (Message{8, 0, SERIAL, 0x29, 0, 0}));
  EXPECT_EQ(selects[0].a1, 18u);
  // Marked: a repeat only notes the target.
  run(eb::record_sequence_step_b::address, CONTEXT, actor(0));
  EXPECT_EQ(tally(QUEST_CONTEXT_ID_COUNTERS), 1u);
  EXPECT_EQ(messages.size(), 2u);
  // A record already finished the first way only gains bit 8.
  psp_store_u16(r + PLACEMENT_RECORD_STATE, 1);
  psp_store_u8(r + PLACEMENT_RECORD_LEFT, 0);
  // The counter still rises to 2, but the monsters-left byte stays at 0 and no message is sent,
  // since the first way already booked this monster.
  run(eb::record_sequence_step_b::address, CONTEXT, actor(0));
  EXPECT_EQ(psp_load_u16(r + PLACEMENT_RECORD_STATE), 9u);
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_LEFT), 0u);
  EXPECT_EQ(tally(QUEST_CONTEXT_ID_COUNTERS), 2u);
  EXPECT_EQ(messages.size(), 2u);
  // The last monster the second way: finished, slot released.
  psp_store_u16(r + PLACEMENT_RECORD_STATE, 2);
  psp_store_u8(r + PLACEMENT_RECORD_LEFT, 1);
  run(eb::record_sequence_step_b::address, CONTEXT, actor(0));
  // 9 is finished (1) plus the second-way mark (8).
  EXPECT_EQ(psp_load_u16(r + PLACEMENT_RECORD_STATE), 9u);
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_SLOT), 0xFFu);
}

// A reset acts on a waiting record, not on a finished one: state 1 keeps its slot, while state 4
// saves the actor's hit points in the record and releases the slot.
TEST_F(DefeatsTest, ResetAndTargetActor) {
  psp_store_u16(actor(0) + GAME_ACTOR_HIT_POINTS, 0x1234);
  psp_store_u16(r + PLACEMENT_RECORD_STATE, 1);
  run(eb::record_sequence_reset::address, CONTEXT, actor(0));
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_SLOT), 0u);
  psp_store_u16(r + PLACEMENT_RECORD_STATE, 4);
  run(eb::record_sequence_reset::address, CONTEXT, actor(0));
  EXPECT_EQ(psp_load_u16(r + PLACEMENT_RECORD_HP), 0x1234u);
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_SLOT), 0xFFu);

  psp_store_u8(CONTEXT + QUEST_CONTEXT_COMPLETION_RULE, 1);
  set_objective(1, 0x11, KIND, 1, 1);  // slot 1 does not count under rule 1
  EXPECT_EQ(run(eb::quest_note_target_actor::address, CONTEXT, actor(0)), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER), 0u);
  // Flags 0x14 make the kind a target just as 0x11 does, and slot 0 counts under rule 1.
  set_objective(0, 0x14, KIND, 1, 1);
  EXPECT_EQ(run(eb::quest_note_target_actor::address, CONTEXT, actor(0)), 1u);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER), actor(0));
}

TEST_F(DefeatsTest, TimeAndDefeatMessages) {
  // The time is sent as two halves, 0x0001 and 0x2345, and is held back while the scene-running
  // byte is set.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 0x00012345);
  psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, 1);
  run(eb::quest_send_time_left::address);
  EXPECT_TRUE(messages.empty());
  psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, 0);
  run(eb::quest_send_time_left::address);
  psp_store_u8(r + PLACEMENT_RECORD_LEFT, 3);
  // Actor 1 has serial 0, so the serial 3 in the messages must come from the record; the area 41
  // (0x29) comes from the actor.
  set_actor(1, KIND, 0, 0, 41);
  run(eb::quest_send_defeat_report::address, 0, r, actor(1));
  psp_store_u8(r + PLACEMENT_RECORD_LEFT, 0xFF);  // -1 << 8 | 41, kept to 16 bits
  run(eb::quest_send_defeat_report::address, 0, r, actor(1));
  // The second way's report carries the area alone, without the monsters-left byte on top.
  run(eb::quest_send_defeat_report_b::address, 0, r, actor(1));
  EXPECT_EQ(messages, (std::vector<Message>{{5, 0, 0x0001, 0x2345, 0, 0},
                                            {7, 0, SERIAL, 0x0329, 0, 0},
                                            {7, 0, SERIAL, 0xFF29, 0, 0},
                                            {8, 0, SERIAL, 41, 0, 0}}));
}

// Record 0 starts active with 2 monsters left. Actor 0 is alive but not in the task's actor list,
// so it counts as absent until a test calls list().
class PeerDefeatTest : public DefeatsTest {
 protected:
  void SetUp() override {
    DefeatsTest::SetUp();
    record_into(gt::actor_release_linked_object::address, releases);
    record_into(gt::actor_change_action_seeded::address, actions);
    psp_store_u8(r + PLACEMENT_RECORD_LEFT, 2);
    psp_store_u32(actor(0) + GAME_ACTOR_FLAGS, 1);
    psp_store_u16(actor(0) + GAME_ACTOR_HIT_POINTS, 500);
  }
  // Builds the same layout the defeat report sends: serial at +4, then monsters left above the
  // area at +6. report(1) therefore stores 0x0129.
  void report(u32 count, u32 serial = SERIAL, u32 area = 0x29) {
    constexpr u32 MESSAGE = 0x09180000;
    psp_store_u16(MESSAGE + 4, serial);
    psp_store_u16(MESSAGE + 6, (count << 8) | area);
    run(eb::quest_apply_peer_defeat::address, CONTEXT, MESSAGE);
  }
  void list(u32 n) { psp_store_u32(TASK + TASK_ACTOR_SLOTS_ACTORS + 4 * n, actor(0)); }
  Calls releases, actions;
};

// The peer's count is compared with the local one: 1 is below 2 and gets booked, a repeated 1 is
// not. Unlike a local defeat, a booking with monsters still to come leaves the record active
// (state 2) rather than waiting.
TEST_F(PeerDefeatTest, AbsentMonsterIsBookedHere) {
  set_objective(0, 0x11, KIND, 5, 5);
  report(1);
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_LEFT), 1u);
  EXPECT_EQ(psp_load_u16(r + PLACEMENT_RECORD_STATE), 2u);
  EXPECT_EQ(objective_count(0), 4);
  report(1);  // not below the local count: already booked
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_LEFT), 1u);
  report(0);
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_LEFT), 0u);
  EXPECT_EQ(psp_load_u16(r + PLACEMENT_RECORD_STATE), 1u);
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_SLOT), 0xFFu);
  report(0);  // finished: nothing
  EXPECT_EQ(objective_count(0), 3);
  EXPECT_TRUE(actions.empty());
}

TEST_F(PeerDefeatTest, PresentMonsterIsMadeToDie) {
  // Entry 7 shows that the search goes past the first places of the list.
  list(7);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_COMPLETION_RULE, 2);
  set_objective(0, 0x11, KIND, 5, 5);
  report(1);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER), actor(0));  // the target noted
  EXPECT_EQ(key_lookups.back().a1, 0x29u);  // the record looked up under the message's area
  ASSERT_EQ(actions.size(), 1u);
  // The last argument is compared with itself, so the test leaves its value open.
  EXPECT_EQ(actions[0], (Call{actor(0), 5, 0, actions[0].a3}));
  EXPECT_TRUE(releases.empty());
  EXPECT_EQ(psp_load_u8(actor(0) + GAME_ACTOR_FADE_LEVEL), 0xFFu);
  EXPECT_EQ(psp_load_u16(actor(0) + GAME_ACTOR_HIT_POINTS), 0u);
  EXPECT_EQ(psp_load_u16(r + PLACEMENT_RECORD_STATE), 2u);
  EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_LEFT), 2u);  // booked when it dies here
  // Already being finished: nothing.
  psp_store_u8(actor(0) + GAME_ACTOR_ACTION_SET, 5);
  report(1);
  EXPECT_EQ(actions.size(), 1u);
  psp_store_u8(actor(0) + GAME_ACTOR_ACTION_SET, 0);
  // Mode 2 blocks the report by itself, as the action set was just put back to 0.
  psp_store_u8(actor(0) + GAME_ACTOR_MODE, 2);
  report(1);
  EXPECT_EQ(actions.size(), 1u);
  // A record waiting for more: only a count below the local one acts, releasing the object.
  psp_store_u16(r + PLACEMENT_RECORD_STATE, 4);
  report(2);
  EXPECT_EQ(actions.size(), 1u);
  // 1 is below the local 2, so the waiting record turns active again and the monster is made to
  // die, even though mode 2 is still stored from the step above.
  report(1);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(releases, (std::vector<Call>{{actor(0), releases[0].a1, releases[0].a2, releases[0].a3}}));
  EXPECT_EQ(psp_load_u16(r + PLACEMENT_RECORD_STATE), 2u);
}

TEST_F(PeerDefeatTest, MatchingNeedsSlotSerialKindAndLife) {
  list(0);
  struct Case {
    u32 slot, serial, kind, flags;
  };
  // Each case spoils one condition in turn: slot, serial, kind, and the life flag, where 2 stands
  // in place of 1.
  const Case CASES[] = {{1, SERIAL, KIND, 1}, {0, SERIAL + 1, KIND, 1}, {0, SERIAL, KIND + 1, 1}, {0, SERIAL, KIND, 2}};
  for (const Case& c : CASES) {
    set_actor(0, c.kind, c.slot, c.serial);
    psp_store_u32(actor(0) + GAME_ACTOR_FLAGS, c.flags);
    // The previous case booked a defeat, so the count and state are restored before the next
    // report.
    psp_store_u8(r + PLACEMENT_RECORD_LEFT, 2);
    psp_store_u16(r + PLACEMENT_RECORD_STATE, 2);
    report(1);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(psp_load_u8(r + PLACEMENT_RECORD_LEFT), 1u);  // booked as absent
  }
  // The record's serial is compared by its low byte.
  set_actor(0, KIND, 0, SERIAL);
  psp_store_u32(actor(0) + GAME_ACTOR_FLAGS, 1);
  psp_store_u16(r + PLACEMENT_RECORD_SERIAL, 0x100 + SERIAL);
  // The full serial 0x103 finds the record, and its low byte 3 matches the actor. The loop left 1
  // monster, so the count here is equal, not lower, and an active record with its monster present
  // still acts on it.
  report(1, 0x100 + SERIAL);
  EXPECT_EQ(actions.size(), 1u);
  // No record for the serial, or one neither active nor waiting: nothing.
  report(0, 77);
  psp_store_u16(r + PLACEMENT_RECORD_STATE, 1);
  report(0, 0x100 + SERIAL);
  EXPECT_EQ(actions.size(), 1u);
}

}  // namespace
