// The quest script interpreter: the flow of every command (continue or yield, where the position
// goes), the time limit's warnings, reports and time-up jump, the pending jumps, the clear and
// failure commands, the waits, the blocks and the common exit.
#include <functional>
#include <string>

#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace quest_test;

// A label or closing search does not stop at the script's end: it reads 0x8000 commands of 8
// bytes, from 0x08DA0000 up to 0x08DE0000. The other three addresses lie in that range, so nothing
// stored there may look like the label a test expects to be missing.
constexpr u32 SCRIPT = 0x08DA0000;
constexpr u32 PLAYER_OBJECT = 0x08DB0000;
constexpr u32 CAMERA = 0x08DC0000;
// With this base the fakes can turn a record pointer back into its message id by subtraction.
constexpr u32 TABLE0 = 0x08DD0000;  // game_data_table0_record answers TABLE0 + id

// One command before it is cut to four halfwords, so 0xFFFF here is read back by the interpreter
// as -1.
struct Op {
  u32 op, a1 = 0, a2 = 0, a3 = 0;
};

// The interpreter runs for real while its callees are replaced: a test sets the answers below,
// runs one frame with step() and checks the returned position, guest memory and the recorded
// calls.
class QuestScriptTest : public QuestTest {
 protected:
  u32 complete = 0;        // objectives_check_complete's answer
  u32 defeat_count = 0;    // both defeat-count queries
  // The interpreter tests pair_equal, items_enough and half_hp by their low byte against 1, queued
  // as a whole word against 0, and points as a signed word. The default kind_index of 255 means
  // the actor's kind is not carried, so the clear commands record nothing.
  u32 pair_equal = 0, items_enough = 0, queued = 0, points = 0, half_hp = 0, kind_index = 255;
  std::vector<u32> time_reports;  // time left at each quest_send_time_left
  // A formatted notice leaves two entries, the id and minutes from sprintf and then "pushed", so
  // the order of the two calls is checked as well.
  std::vector<std::string> texts;
  Calls* words = nullptr;
  Calls* pushes = nullptr;
  Calls* reports = nullptr;
  // This callee needs a log and an answer at once, so its fake fills the vector by hand.
  std::vector<Call> check_log;
  std::vector<Call>* checks = &check_log;
  Calls* noops = nullptr;
  Calls* defeat_flags = nullptr;
  Calls* cameras = nullptr;

  void SetUp() override {
    QuestTest::SetUp();
    capture_messages();
    psp_store_u32(CONTEXT + QUEST_CONTEXT_SCRIPT, SCRIPT);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 0xFFFFFFFF);  // no time limit unless a test sets one
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = TABLE0 + reg(R_A1);
    });
    // The format pointer gives back the message id and the third argument is the minutes. The 0x55
    // in the last of the 128 bytes makes the next fake fail unless the interpreter ends the buffer
    // after formatting and before pushing.
    fake_fn(eb::sprintf::address, [this] {
      texts.push_back(std::to_string(reg(R_A1) - TABLE0) + ":" + std::to_string(static_cast<s32>(reg(R_A2))));
      psp_store_u8(reg(R_A0) + 127, 0x55);
    });
    fake_fn(eb::ui_request_push_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(psp_load_u8(reg(R_A1) + 127), 0u);  // the buffer's last byte cleared
      texts.push_back("pushed");
    });
    // One tick takes one frame off. The interpreter compares the warning threshold before this
    // call and tests for reports and time-up after it, so the same starting value is seen as two
    // different numbers.
    fake_fn(eb::quest_timers_tick::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, psp_load_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT) - 1);
    });
    // The time is read during the call because at time-up the interpreter stores 0 before it and
    // -1 right after it.
    fake_fn(eb::quest_send_time_left::address, [this] { time_reports.push_back(psp_load_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT)); });
    fake_fn(eb::objectives_check_complete::address, [this] {
      checks->push_back({reg(R_A0), reg(R_A1), 0, 0});
      reg(R_V0) = complete;
    });
    for (const u32 f : std::vector<u32>{eb::objective_defeat_count_at::address, eb::objective_defeat_count_by_id::address}) {
      fake_fn(f, [this] { reg(R_V0) = defeat_count; });
    }
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_OBJECT);
      EXPECT_EQ(reg(R_A1), 4u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = pair_equal;
    });
    fake_fn(eb::quest_item_count_at_least::address, [this] { reg(R_V0) = items_enough; });
    fake_fn(eb::target_records_total::address, [this] { reg(R_V0) = queued; });
    fake_fn(eb::sum_words_1456_1460::address, [this] { reg(R_V0) = points; });
    fake_fn(gt::any_listed_actor_7_50_55_at_half_hp::address, [this] { reg(R_V0) = half_hp; });
    fake_fn(eb::carried_kind_index::address, [this] { reg(R_V0) = kind_index; });
    // 7199 frames divided by 1800 must print as 3; rounding to the nearest minute would give 4.
    fake_fn(eb::obj_or_linked_word16::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = 3 * 1800 + 1799;  // 3 minutes and a bit
    });
    words = &record(eb::ui_request_push_word::address);
    pushes = &record(eb::ui_request_push::address);
    reports = &record(eb::objective_report_checked::address);
    noops = &record(eb::quest_script_noop::address);
    defeat_flags = &record(eb::quest_defeat_flags_by_kind::address);
    cameras = &record(eb::camera_request_for_monster::address);
    record(eb::quest_subgoal_reached::address);
  }
  // Writes the commands from position 0. A longer script written earlier keeps its tail in memory
  // behind the closing 0, where label searches still find it, so a test for a missing label needs
  // a number no earlier script in that test used.
  static void script(std::vector<Op> ops) {
    for (size_t i = 0; i < ops.size(); ++i) {
      psp_store_u16(SCRIPT + 8 * i, ops[i].op);
      psp_store_u16(SCRIPT + 8 * i + 2, ops[i].a1);
      psp_store_u16(SCRIPT + 8 * i + 4, ops[i].a2);
      psp_store_u16(SCRIPT + 8 * i + 6, ops[i].a3);
    }
    psp_store_u16(SCRIPT + 8 * ops.size(), 0);  // an opcode without handler stops a run there
  }
  // Runs one frame from the given position. The result is signed, so the ended position 0xFFFFFFFF
  // compares as -1.
  s32 step(u32 from) { return static_cast<s32>(run(eb::quest_script_run::address, CONTEXT, PLAYER_OBJECT, from)); }
};

// As signed halfwords these are the opcodes -1, quest cleared, and -2, quest failed.
constexpr u32 NEG1 = 0xFFFF, NEG2 = 0xFFFE;

// Scripts of flow commands: where one run from position 0 ends.
TEST_F(QuestScriptTest, FlowOfTheSimpleCommands) {
  struct Case {
    const char* what;
    std::vector<Op> ops;
    s32 end;
  } const CASES[] = {
      {"no handler stays", {{0}}, 0},
      {"7 stays", {{7}}, 0},
      {"39 stays", {{5}, {39}}, 1},
      {"51 stays", {{49}, {50}, {26, 3}, {51}}, 3},
      {"9 yields after", {{9, 3}, {5}}, 1},
      {"35 yields after", {{35, 7}, {5}}, 1},
      {"44 yields after", {{44, 7}, {5}}, 1},
      {"47 yields after", {{47, 7}, {5}}, 1},
      {"4 yields after", {{4, 10}, {5}}, 1},
      {"12 goes to +30", {{12}}, 5},
      {"30 ends", {{30}}, -1},
      {"31 ends", {{31}}, -1},
      {"28 jumps after the label", {{28, 9}, {0}, {26, 8}, {26, 9}, {39}}, 4},
      {"28 reads the whole halfword", {{28, 0x109}, {26, 9}, {39}, {26, 0x109}, {39}}, 4},
      {"28 without the label stays", {{28, 4}}, 0},
      {"11 yields after", {{11, 3}, {5}}, 1},
      {"27 yields after", {{27, 3}, {5}}, 1},
  };
  // The context is not reset between cases: 35 and 44 leave label 7 pending for the later ones. It
  // stays without effect as long as no finished objective has the jump trigger and the byte at
  // +284 is 0.
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    script(c.ops);
    // Command 12 loads this halfword and leaves at once, so position 5 is returned although the
    // script has no command there.
    psp_store_u16(CONTEXT + 30, 5);
    EXPECT_EQ(step(0), c.end);
  }
}

TEST_F(QuestScriptTest, WaitCounterAndSettings) {
  script({{9, 3}, {10, 7}, {1, 0x102}, {2, 0xFFF0, 0x22, 0x33}, {32, 0x181}, {39}});  // 10 reads no argument
  EXPECT_EQ(step(0), 1);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_WAIT_COUNTER), 3u);
  // Command 10 counts down before it tests: 3 becomes 2, then 1, and both runs stay; the run that
  // reaches 0 moves on.
  EXPECT_EQ(step(1), 1);
  EXPECT_EQ(step(1), 1);
  EXPECT_EQ(step(1), 2);  // the third run moves on, yielding
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_WAIT_COUNTER), 0u);
  // Commands 1, 2 and 32 continue without yielding, so one run executes all three and stops at the
  // 39 in position 5.
  EXPECT_EQ(step(2), 5);
  // The rule is stored as a byte, so 0x102 leaves 2.
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_COMPLETION_RULE), 2u);
  ASSERT_EQ(noops->size(), 1u);
  // Arguments are passed on sign-extended: the halfword 0xFFF0 arrives as 0xFFFFFFF0.
  EXPECT_EQ((*noops)[0], (Call{CONTEXT, 0xFFFFFFF0, 0x22, 0x33}));
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL), 0x81u);
  EXPECT_EQ(calls(eb::quest_subgoal_reached::address), 1u);
  // Settings by the low byte: 35, 44, 47, 27.
  script({{35, 200}, {44, 0x1FF}, {47, 300}, {27, 0x12D}, {39}});
  EXPECT_EQ(step(0), 1);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_KILL_LABEL), 200u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 279), 0u);  // each sets its own label only
  EXPECT_EQ(step(1), 2);
  EXPECT_EQ(psp_load_u8(CONTEXT + 279), 0xFFu);
  EXPECT_EQ(step(2), 3);
  // 300 is 0x12C, whose low byte is 44. Command 27 below writes the same byte, and its 0x12D
  // leaves 45.
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_TIME_UP_LABEL), 44u);
  EXPECT_EQ(step(3), 4);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_TIME_UP_LABEL), 45u);
  // 4 adds its argument unsigned.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 100);
  script({{4, 0xFFFF}});
  set_phase(1);  // the clock stands outside phase 2
  EXPECT_EQ(step(0), 1);
  // Read as signed, the argument would be -1 and the result 99.
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT), 100u + 65535);
}

TEST_F(QuestScriptTest, ObjectiveBlocks) {
  script({{3}, {39}});
  EXPECT_EQ(step(0), 0);
  complete = 1;
  EXPECT_EQ(step(0), 1);
  // Command 3 passes 1 to the check and command 6 passes 0.
  EXPECT_EQ(checks->back().a1, 1u);
  // 6 without the objectives: past the command 7 after it; with them: the next command.
  script({{6}, {39}, {6}, {7}, {51}});
  complete = 0;
  // The search takes the first 7 after the current command and does not count the inner 6, so the
  // run lands behind position 3 and stays at the 51.
  EXPECT_EQ(step(0), 4);
  EXPECT_EQ(checks->back().a1, 0u);
  // Any nonzero answer counts as complete, not just 1.
  complete = 2;
  EXPECT_EQ(step(0), 1);
  script({{6}, {7}});
  EXPECT_EQ(step(0), 1);  // the closing 7 reached: it stays there
}

TEST_F(QuestScriptTest, TimeLimitWarningsReportsAndTimeUp) {
  set_phase(2);
  // The warnings-left byte at +131 picks the threshold, 8 bytes per entry, so the count runs down
  // from 2 to 1. The second threshold, 3610, is no whole number of minutes and shows that the
  // division drops the rest.
  psp_store_u32(0x089a77c4 + 8 * 1, 1800 * 1);
  psp_store_u32(0x089a77c4 + 8 * 2, 1800 * 2 + 10);
  psp_store_u8(CONTEXT + 131, 2);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 3611);
  psp_store_u16(0x089ac5a0 + 2 * 4, 4);  // the warning's format
  script({{39}, {26, 0xFFF9}, {51}});
  // The time-up label is kept as a signed byte and the script's label is a signed halfword, so
  // 0xF9 and 0xFFF9 both read -7 and match.
  psp_store_u8(CONTEXT + QUEST_CONTEXT_TIME_UP_LABEL, 0xF9);  // label -7
  EXPECT_EQ(step(0), 0);
  EXPECT_TRUE(texts.empty());  // 3611 above 3610
  EXPECT_EQ(step(0), 0);       // 3610: the second warning, in minutes: 2
  EXPECT_EQ(texts, (std::vector<std::string>{"4:2", "pushed"}));
  EXPECT_EQ(psp_load_u8(CONTEXT + 131), 1u);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 1801);
  EXPECT_EQ(step(0), 0);  // 1801: none
  EXPECT_EQ(step(0), 0);  // 1800: the first
  EXPECT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2], "4:1");
  EXPECT_EQ(psp_load_u8(CONTEXT + 131), 0u);
  // Reports at the positive multiples of 9000 after the tick, and at time-up with 0.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 9001);
  step(0);
  EXPECT_EQ(time_reports, std::vector<u32>{9000});
  step(0);
  EXPECT_EQ(time_reports.size(), 1u);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 1);
  // The tick brings 1 down to 0, which counts as time-up, and the jump happens before dispatch, so
  // the 39 at position 0 is not executed.
  EXPECT_EQ(step(0), 2);  // time up: after label -7 in the same run
  EXPECT_EQ(time_reports, (std::vector<u32>{9000, 0}));
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT), 0xFFFFFFFFu);
  EXPECT_EQ(step(2), 2);  // the clock stands from now on
  EXPECT_EQ(time_reports.size(), 2u);
  // One tick for each run so far that began with a time left of 0 or more; the run after time-up
  // began at -1 and skipped the clock.
  EXPECT_EQ(calls(eb::quest_timers_tick::address), 7u);
  // A time left of 0 ticks below 0: the report at time-up still says 0.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 0);
  EXPECT_EQ(step(0), 2);
  EXPECT_EQ(time_reports, (std::vector<u32>{9000, 0, 0}));
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT), 0xFFFFFFFFu);
}

TEST_F(QuestScriptTest, PendingJumps) {
  script({{39}, {26, 5}, {51}, {26, 0xFFFE}, {0}});
  psp_store_u8(CONTEXT + QUEST_CONTEXT_KILL_LABEL, 5);
  // 0x100 is the jump trigger, but 0x121 has just 0x21 of the needed 0x31; 0x111 below has just
  // 0x11.
  set_objective(1, 0x121, 0, 0, 0);
  EXPECT_EQ(step(0), 0);  // all of 0x31 is needed
  set_objective(1, 0x111, 0, 0, 0);
  EXPECT_EQ(step(0), 0);
  set_objective(0, 0x100 | 0x31, 0, 0, 0);
  set_objective(1, 0, 0, 0, 0);
  // Either objective slot can fire the jump. The label is cleared when it is taken, so the
  // objective, still done in the next runs, does not jump again.
  EXPECT_EQ(step(0), 2);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_KILL_LABEL), 0u);
  // The second label waits for the byte at +284 instead of an objective. 0xFE reads -2 and matches
  // the label 0xFFFE at position 3.
  psp_store_u8(CONTEXT + 279, 0xFE);
  EXPECT_EQ(step(0), 0);  // not enabled
  psp_store_u8(CONTEXT + 284, 1);
  EXPECT_EQ(step(0), 4);
  EXPECT_EQ(psp_load_u8(CONTEXT + 279), 0u);
  // A label byte of 200 reads -56 and never matches a label of 200.
  script({{39}, {26, 200}, {51}});
  psp_store_u8(CONTEXT + QUEST_CONTEXT_KILL_LABEL, 200);
  EXPECT_EQ(step(0), 0);
  // A failed search leaves the run before the label is cleared, so the jump stays pending and the
  // next run searches again.
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_KILL_LABEL), 200u);
}

TEST_F(QuestScriptTest, ClearAndFailure) {
  // Player 2 owns bit 8 + 2 of the player bits, hence the 0x400 in the clearing cases; the failing
  // cases set no bit.
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
  const u32 actor_address = actor(0);
  struct Case {
    // The actor column says whether there is a tracked actor. Of kind_index the low byte decides:
    // 0x103 counts as 3, a carried kind, while 255 prevents the record.
    u32 op, actor, kind_index;
    u32 phase, result, request, bits;
    u32 message;
    bool recorded, pushed;
  } const CASES[] = {
      {NEG1, 0, 3, 3, 3, 0x81, 0x400, 2, false, false},
      {NEG1, 1, 255, 3, 3, 0x81, 0x400, 2, false, false},
      {NEG1, 1, 0x103, 3, 3, 0x81, 0x400, 2, true, false},
      {NEG2, 1, 3, 5, 5, 0x11, 0, 4, false, false},
      {38, 1, 3, 3, 3, 0x11, 0x400, 11, true, false},
      {38, 0, 3, 3, 3, 0x11, 0x400, 11, false, false},
      {37, 1, 3, 5, 5, 0x11, 0, 10, false, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.op << " " << c.actor << " " << c.kind_index);
    messages.clear();
    words->clear();
    defeat_flags->clear();
    psp_store_u32(CONTEXT + QUEST_CONTEXT_SECOND_MONSTER, c.actor ? actor_address : 0);
    psp_store_u8(actor_address + GAME_ACTOR_KIND_BYTE, 9);
    psp_store_u16(actor_address + GAME_ACTOR_HIT_POINTS, 0x1234);
    // The record stores this halfword into a byte, so 0x5A is expected.
    psp_store_u16(actor_address + 1908, 0x0A5A);
    // The 7 here, the 0x11 in the player bits and the 0x11 in the request byte are markers: they
    // show whether the hit points were recorded, that the bit is added to those already set, and
    // that of these commands -1 alone writes the request.
    psp_store_u16(CONTEXT + QUEST_CONTEXT_RECORDED_HP, 7);
    psp_store_u8(CONTEXT + QUEST_CONTEXT_KIND_CONDITIONS + 9, 0);
    psp_store_u32(CONTEXT + 272, 0x11);
    psp_store_u8(GAME_STATE + GAME_STATE_REQUEST_BYTE, 0x11);
    kind_index = c.kind_index;
    script({{c.op}, {39}});
    EXPECT_EQ(step(0), 1);  // the command goes on; the next one stays
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_RESULT), c.result);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_REQUEST_BYTE), c.request);
    EXPECT_EQ(psp_load_u32(CONTEXT + 272), 0x11 | c.bits);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Message{static_cast<u16>(c.message), 0, 0, 0, 0, 0}));
    EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_RECORDED_HP), c.recorded ? 0x1234u : 7u);
    EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_KIND_CONDITIONS + 9), c.recorded ? 0x5Au : 0u);
    EXPECT_EQ(defeat_flags->size(), c.recorded ? 1u : 0u);
    // The interpreter sets two arguments for this call, so the other two registers are compared
    // with themselves.
    if (c.recorded) { EXPECT_EQ((*defeat_flags)[0], (Call{CONTEXT, actor_address, (*defeat_flags)[0].a2, (*defeat_flags)[0].a3})); }
    EXPECT_EQ(words->size(), c.pushed ? 1u : 0u);
    // This address is entry 8 of the message ids, 16 bytes past their start.
    if (c.pushed) { EXPECT_EQ((*words)[0].a1, TABLE0 + psp_load_u16(0x089ac5b0)); }
  }
}

TEST_F(QuestScriptTest, MessagesAndTheEnd) {
  psp_store_u16(0x089ac5a0 + 2 * 3, 0x333);
  psp_store_u16(0x089ac5a0 + 2 * 6, 0x666);
  psp_store_u16(0x089ac5a0 + 2 * 7, 0x777);
  script({{11, 3}, {27, 9}, {31}});
  step(0);
  ASSERT_EQ(words->size(), 1u);
  EXPECT_EQ((*words)[0].a0, MENU);
  EXPECT_EQ((*words)[0].a1, TABLE0 + 0x333);
  // The 9 is the label for time-up; the message entry of command 27 is fixed at 7.
  step(1);
  EXPECT_EQ(texts, (std::vector<std::string>{std::to_string(0x777) + ":3", "pushed"}));
  // Flag 4 suppresses the second notice, while the ended message is pushed in both passes.
  for (u32 flags : {0u, 4u}) {
    words->clear();
    pushes->clear();
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, flags);
    EXPECT_EQ(step(2), -1);
    EXPECT_EQ(phase(), 6u);
    EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_RESULT), 6u);
    ASSERT_EQ(words->size(), 1u);
    EXPECT_EQ((*words)[0].a1, TABLE0 + 0x666);
    EXPECT_EQ(pushes->size(), flags ? 0u : 1u);
    if (!flags) { EXPECT_EQ((*pushes)[0], (Call{MENU, 0, 15, 0})); }
  }
  script({{30}});
  psp_store_u8(CONTEXT + QUEST_CONTEXT_END_STATE, 0x7F);
  psp_store_u8(CONTEXT + 1, 3);
  EXPECT_EQ(step(0), -1);
  // The state is loaded as a signed byte, raised by one and stored as a byte, so 0x7F becomes
  // 0x80. The step at +1 restarts from 0.
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_END_STATE), 0x80u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1), 0u);
}

TEST_F(QuestScriptTest, Waits) {
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
  script({{24}, {33, 7, 2}, {36, 0x103, 4}, {57}, {45}, {39}});
  // Player records are 140 bytes apart. A nonzero byte in the local player's record keeps command
  // 45 waiting.
  psp_store_u8(GAME_STATE + 140 * 1 + GAME_STATE_PLAYER_RECORDS, 1);
  EXPECT_EQ(step(0), 0);
  pair_equal = 0x101;  // the low byte counts
  EXPECT_EQ(step(0), 1);
  items_enough = 1;
  defeat_count = 5;  // 4 < 5: waits
  // Command 33 now passes, and 36 waits while the count is above its second argument.
  EXPECT_EQ(step(1), 2);
  queued = 2;
  defeat_count = 0xFFFF4;  // the count is read as a signed halfword: -12
  // -12 is not above 4, so 36 passes in the same run and 57 holds it: the objectives are
  // incomplete and two monsters are queued.
  EXPECT_EQ(step(2), 3);
  queued = 0;
  EXPECT_EQ(step(3), 4);  // objectives not complete, but no monster waits
  queued = 2;
  complete = 1;
  EXPECT_EQ(step(3), 4);
  complete = 0;
  // 45: all four players, or the local player's record empty, lets it move on.
  psp_store_u32(CONTEXT + 272, 0x700);
  // 0x700 covers three of the four players, and the local record is in use, so neither way out is
  // open.
  EXPECT_EQ(step(4), 4);
  psp_store_u32(CONTEXT + 272, 0xF00);
  EXPECT_EQ(step(4), 5);
  psp_store_u32(CONTEXT + 272, 0);
  psp_store_u8(GAME_STATE + 140 * 1 + GAME_STATE_PLAYER_RECORDS, 0);
  EXPECT_EQ(step(4), 5);
}

TEST_F(QuestScriptTest, Blocks) {
  const u32 a = actor(0);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_SECOND_MONSTER, a);
  struct Case {
    const char* what;
    std::vector<Op> ops;
    // Prepares the actor or the fakes' answers for one case. Answers persist from case to case, so
    // a case sets the one it depends on.
    std::function<void()> setup;
    s32 end;
  } const CASES[] = {
      {"40 skips while the actor has not lost enough",
       {{40, 200}, {51}, {41}, {39}},
       [a] {
         psp_store_u16(CONTEXT + QUEST_CONTEXT_RECORDED_HP, 1000);
         // The block needs hit points of at most 1000 - 200 = 800, so 850 skips to the position
         // behind the 41; exactly 800 in the next case enters it.
         psp_store_u16(a + GAME_ACTOR_HIT_POINTS, 850);
       },
       3},
      {"40 runs the block and records",
       {{40, 200}, {51}, {41}, {39}},
       [a] {
         psp_store_u16(CONTEXT + QUEST_CONTEXT_RECORDED_HP, 1000);
         psp_store_u16(a + GAME_ACTOR_HIT_POINTS, 800);
       },
       1},
      {"42 runs the block at half hit points", {{42}, {51}, {43}, {39}}, [this] { half_hp = 0x201; }, 1},
      {"42 skips nested blocks to the first 43", {{42}, {42}, {43}, {51}, {43}, {39}}, [this] { half_hp = 0; }, 3},
      {"53 compares the whole sum", {{53, 10000}, {51}, {54}, {39}}, [this] { points = 70000; }, 1},
      {"53 skips below", {{53, 10000}, {51}, {54}, {39}}, [this] { points = 9999; }, 3},
      {"53 signed", {{53, 0xFFFF}, {51}, {54}, {39}}, [this] { points = 0xFFFFFFFE; }, 3},
      {"55 equal signed byte", {{55, 0xFFFF}, {51}, {56}, {39}},
       [] { psp_store_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE, 0xFF); }, 1},
      {"55 255 is not -1", {{55, 255}, {51}, {56}, {39}},
       [] { psp_store_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE, 0xFF); }, 3},
      {"48 goes on above the second argument", {{48, 7, 2, 5}, {51}, {26, 5}, {39}}, [this] { defeat_count = 3; }, 1},
      {"48 jumps otherwise", {{48, 7, 2, 5}, {51}, {26, 5}, {39}}, [this] { defeat_count = 2; }, 3},
      {"48 jumps with no objective", {{48, 7, 0xFFFF, 5}, {51}, {26, 5}, {39}}, [this] { defeat_count = 0xFFFFFFFF; },
       3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    reports->clear();
    script(c.ops);
    c.setup();
    EXPECT_EQ(step(0), c.end);
  }
  psp_store_u16(CONTEXT + QUEST_CONTEXT_RECORDED_HP, 1000);
  script({{40, 200}, {51}, {41}, {39}});
  psp_store_u16(a + GAME_ACTOR_HIT_POINTS, 850);
  step(0);
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_RECORDED_HP), 1000u);  // a skipped block records nothing
  psp_store_u16(a + GAME_ACTOR_HIT_POINTS, 800);
  step(0);
  // The new record is the base for the next loss: with the same argument the block would open
  // again at 600.
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_RECORDED_HP), 800u);
  // 42's report and 52's.
  reports->clear();
  half_hp = 1;
  script({{42}, {52}, {39}});
  step(0);
  // Both commands continue, so one run makes both reports. The fourth register is not set by the
  // interpreter and is compared with itself.
  EXPECT_EQ(*reports, (std::vector<Call>{{CONTEXT, 0, 512, (*reports)[0].a3}, {CONTEXT, 0, 0, (*reports)[1].a3}}));
}

TEST_F(QuestScriptTest, CommonExitCamera) {
  script({{39}});
  // Command 39 goes straight to the common exit. That exit consumes 0x80 by clearing it and
  // calling the camera once; 0x81, the value a cleared quest stores, must survive it.
  for (u32 request : {0x80u, 0x81u, 0u}) {
    cameras->clear();
    psp_store_u8(GAME_STATE + GAME_STATE_REQUEST_BYTE, request);
    step(0);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_REQUEST_BYTE), request == 0x80 ? 0u : request);
    ASSERT_EQ(cameras->size(), request == 0x80 ? 1u : 0u);
    if (request == 0x80) {
      EXPECT_EQ((*cameras)[0].a0, CAMERA);
      EXPECT_EQ((*cameras)[0].a1, 0u);
    }
  }
}

}  // namespace
