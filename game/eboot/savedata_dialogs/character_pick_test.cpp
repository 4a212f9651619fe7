/*
 * Drives two variants of a saved-character picker one frame at a time and checks the calls logged,
 * the state reached, the cursor and the value returned. Each test runs once per Machine, which
 * supplies the addresses, offsets and text ids that differ. State 0 requests the load, 1 polls it,
 * 3 lists the records, 4 asks to confirm and 5 shows a notice; failures go to 7, then to the
 * closing question in 8, and 6 is the end. Most tests jump straight to a state, so they must first
 * plant the memory it reads.
 */
#include "game/eboot/savedata_dialogs/preview_test_world.h"

namespace {

using namespace flow_test;
namespace g = game::eboot;

// One of the two machines.
struct Machine {
  const char* name;
  // The update routine is called once per frame; the table address is where SetUp writes the nine
  // handlers it dispatches through.
  u32 update, table;
  std::vector<u32> states;  // the table's 9 entries
  bool import;
  // The stride is the byte distance between records and status is the offset of a record's used
  // byte, while last_record is an offset from SECOND itself.
  u32 stride, status, last_record;
  // The two fields are offsets in the manager where a pick stores its pointers; header_offset is
  // counted from SECOND.
  u32 picked_field, header_field, header_offset;
  u32 text_no_save, text_broken, text_no_record;
};

// The values are matched to the fields by position, so a new field needs a value at the same place
// in both functions. Entries 2 and 6 share one handler here, because this machine verifies its
// data inside the poll of state 1.
Machine import_machine() {
  return {"import",
          g::import_pick_update::address,
          0x089322E8,
          {g::import_pick_begin::address, g::import_pick_load_poll::address, g::import_pick_return::address,
           g::import_pick_list::address, g::import_pick_confirm::address, g::import_pick_notice::address,
           g::import_pick_return::address, g::import_pick_dialog_wait::address, g::import_pick_question::address},
          true,
          0x15000,
          0,
          32,
          2388,
          2396,
          12,
          95,
          96,
          97};
}
// Entry 2 is a real state here: the check runs in a worker, and the machine waits there for its
// result before scanning.
Machine main_machine() {
  return {"main",
          g::main_pick_update::address,
          0x0893230C,
          {g::main_pick_begin::address, g::main_pick_load_poll::address, g::main_pick_check_wait::address,
           g::main_pick_list::address, g::main_pick_confirm::address, g::main_pick_notice::address,
           g::main_pick_return::address, g::main_pick_dialog_wait::address, g::main_pick_question::address},
          false,
          0x6B100,
          18,
          36,
          2392,
          2400,
          16,
          98,
          99,
          100};
}

class CharacterPickTest : public PreviewWorld, public ::testing::WithParamInterface<Machine (*)()> {
 protected:
  Machine m;
  // The faked checksum reads this at call time through the captured this, so a test can change the
  // answer between frames.
  u32 checksum_ok = 1;

  void SetUp() override {
    PreviewWorld::SetUp();
    m = GetParam()();
    quiet_slot_list();
    write_table(m.table, m.states);
    fake_fn(g::block_checksum_verify::address, [this] {
      EXPECT_EQ(reg(R_A0), MGR);
      log.push_back("checksum");
      reg(R_V0) = checksum_ok;
    });
    fake_fn(g::sound_request_by_id::address, [this] {
      std::string line = "sound_by_id " + num(reg(R_A1)) + " " + num(reg(R_A2));
      // Any of these registers that is not zero adds its number to the line, so an exact match
      // with "sound_by_id 1 2" also proves that all five were zero.
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3})
        if (reg(r) != 0) line += " r" + std::to_string(r);
      log.push_back(line);
    });
  }
  u32 run(std::vector<u32> buttons = {}) { return frame(m.update, buttons); }
  // Records start 4096 bytes into the buffer. For the import machine, record 2 lies at 4096 + 2 *
  // 86016 = 176128 bytes past SECOND.
  u32 rec(u32 n) const { return SECOND + 4096 + n * m.stride; }
  // Clears all three status bytes before marking the listed ones, so cases in a loop do not
  // inherit records from each other. A fourth status byte is left as it was.
  void use(std::vector<u32> used) {
    for (u32 n = 0; n < 3; ++n) psp_store_u8(rec(n) + m.status, 0);
    for (u32 n : used) psp_store_u8(rec(n) + m.status, 1);
  }
  void set_cursor(u32 c) { psp_store_u32(MGR + SAVE_MANAGER_SLOT_CURSOR, c); }
  u32 slot() const { return psp_load_u32(MGR + SAVE_MANAGER_SLOT_CURSOR); }
  std::string request() const { return m.import ? "import " + num(MGR) + " 1" : "main_load " + num(MGR); }
  // Loaded and, for the main machine, checked: the frame that scans the records.
  void loaded() {
    if (m.import) {
      set_state(1);
      finish_savedata(0);
    } else {
      set_state(2);
      finish_worker(1);
    }
  }
};

// The panel that the loading states draw after their other work, hence its place at the tail of
// the expected logs.
const Log WAIT = {"box 16 84 448 104", "text 240 96 0"};
// Takes the first log by value, so the caller's copy is not extended.
Log then(Log l, const Log& tail) {
  l.insert(l.end(), tail.begin(), tail.end());
  return l;
}

TEST_P(CharacterPickTest, StatesPastTheTableAndTheEndedStateReturnZero) {
  // 6 is the ended state and 9 the first index past entries 0 to 8. 0x80000003 is negative if read
  // as signed, and times four it wraps to 12, the offset of entry 3, so a signed or late bounds
  // check would run the list.
  for (u32 s : {6u, 9u, 0x80000003u}) {
    set_state(s);
    EXPECT_EQ(run({PAD_CROSS}), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state(), s);
  }
}

TEST_P(CharacterPickTest, BeginResetsAndStartsTheLoad) {
  psp_store_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP, 5);
  EXPECT_EQ(run(), 0u);
  // The comparison is ordered: the buffer must be cleared before the load is requested, or the
  // clear could wipe loaded data.
  EXPECT_EQ(log, then({"summaries_clear " + num(GS), "camera_set 089b4e70 089b4ea0 0.000000",
                       "clear " + FlowTest::hex(MGR + 2432) + " 8", "clear " + FlowTest::hex(SECOND) + " 1483008",
                       request()},
                      WAIT));
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(cursor(), 1u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_SAVED_RECORD), 0xFFFFFFFFu);
}

TEST_P(CharacterPickTest, LoadResultsAreSortedIntoMessages) {
  // Result 2 is decided by the abort status: 1 clears the buffer and requests the load again,
  // staying in state 1, and 4 reports an error. With 0 it counts as success, which the next test
  // covers.
  struct Case {
    u32 result, abort_status;
    Log calls;
    u32 next;
  } cases[] = {
      {SAVEDATA_NO_DATA, 0, {"message " + num(m.text_no_save)}, 7},
      {SAVEDATA_BROKEN, 0, {"message " + num(m.text_broken)}, 7},
      {SAVEDATA_BROKEN_B, 0, {"message " + num(m.text_broken)}, 7},
      {2, 1, {"clear " + FlowTest::hex(SECOND) + " 1483008", request()}, 1},
      {2, 4, {"error " + num(MGR) + " 2"}, 7},
      {SAVEDATA_FULL, 0, {"error " + num(MGR) + " " + num(SAVEDATA_FULL)}, 7},
  };
  for (const Case& c : cases) {
    set_state(1);
    finish_savedata(c.result, c.abort_status);
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(log, then(c.calls, WAIT)) << c.result;
    EXPECT_EQ(state(), c.next);
  }
  // While the active flag is set the poll must not act on a result; it only draws the panel.
  set_state(1);
  psp_store_u8(MGR + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  run();
  EXPECT_EQ(log, WAIT);
}

TEST_P(CharacterPickTest, SuccessIsCheckedBeforeTheRecordsAreScanned) {
  use({1});
  set_state(1);
  finish_savedata(2, 0);
  run();
  if (m.import) {
    EXPECT_EQ(log, then({"checksum", "sound 0 36"}, WAIT));
    EXPECT_EQ(state(), 3u);
    checksum_ok = 0;
    // No new result is planted: the successful one from above still stands, so resetting the state
    // is enough to repeat the poll with a failing checksum.
    set_state(1);
    run();
    EXPECT_EQ(log, then({"checksum", "message 96"}, WAIT));
    EXPECT_EQ(state(), 7u);
  } else {
    EXPECT_EQ(log, then({"verify " + num(MGR) + " 0 1"}, WAIT));
    EXPECT_EQ(state(), 2u);
    // The worker has not finished yet, so this frame only waits.
    run();
    EXPECT_EQ(log, WAIT);
    finish_worker(0);
    run();
    EXPECT_EQ(log, then({"message 99"}, WAIT));
    EXPECT_EQ(state(), 7u);
    loaded();
    run();
    EXPECT_EQ(log, then({"sound 0 36"}, WAIT));
    EXPECT_EQ(state(), 3u);
  }
}

TEST_P(CharacterPickTest, ScanPlacesTheCursor) {
  struct Case {
    std::vector<u32> used;
    u32 last, want;
  } cases[] = {{{0, 1}, 2, 1}, {{2}, 0, 2}, {{0, 2}, 0, 0}, {{1}, 7, 1}, {{1}, 4, 1}, {{1, 2}, 1, 0}};
  for (const Case& c : cases) {
    use(c.used);
    psp_store_u32(SECOND + m.last_record, c.last);
    loaded();
    run();
    EXPECT_EQ(slot(), c.want);
    EXPECT_EQ(state(), 3u);
  }
  use({});
  // Only a status of exactly 1 marks a record as used; with a 2 as the sole non-zero status, the
  // scan reports that there is no record.
  psp_store_u8(rec(1) + m.status, 2);
  loaded();
  run();
  EXPECT_EQ(log, then(m.import ? Log{"checksum", "message 97"} : Log{"message 100"}, WAIT));
  EXPECT_EQ(state(), 7u);
}

TEST_P(CharacterPickTest, ListMovesOverUsedRecords) {
  // Moves wrap around and skip unused records: with 0 and 2 used, down from 0 passes 1 and stops
  // at 2. With one record used the search returns to its start. In the case that combines up with
  // cross, the move wins and nothing is picked.
  struct Case {
    std::vector<u32> used;
    u32 from, buttons, want;
  } cases[] = {
      {{0, 2}, 0, PAD_UP, 2}, {{0, 2}, 0, PAD_DOWN, 2}, {{0, 2}, 2, PAD_DOWN, 0},
      {{1}, 1, PAD_UP, 1},    {{1}, 1, PAD_DOWN, 1},    {{0, 1}, 0, PAD_UP | PAD_CROSS, 1},
      {{0, 1, 2}, 1, PAD_UP, 0},
  };
  for (const Case& c : cases) {
    use(c.used);
    psp_store_u8(rec(3) + m.status, 1);  // what lies past the third record is no record
    set_cursor(c.from);
    set_state(3);
    EXPECT_EQ(run({c.buttons}), 0u);
    EXPECT_EQ(slot(), c.want);
    EXPECT_EQ(state(), 3u);
    Log want = {"list " + num(c.want), "box 168 208 304 48", "text_at 176 216 45"};
    // The sound belongs to a change of cursor, not to the button, so a move that ends where it
    // began is silent.
    if (c.want != c.from) want.insert(want.begin(), "sound 0 23");
    EXPECT_EQ(drawn(), want);
  }
}

TEST_P(CharacterPickTest, ListCrossPicksAndCircleBacksOut) {
  use({0, 2});
  set_cursor(2);
  set_state(3);
  // Starts on no, so that the 1 expected below shows the pick itself preselecting yes.
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 0);
  EXPECT_EQ(run({PAD_CROSS}), 0u);
  EXPECT_EQ(drawn(), (Log{"sound 0 19", "list 2", "box 168 208 304 48", "text_at 176 216 45"}));
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(cursor(), 1u);
  EXPECT_EQ(psp_load_u32(MGR + m.picked_field), rec(2));
  // Unlike the record pointer, this address does not depend on which slot was picked.
  EXPECT_EQ(psp_load_u32(MGR + m.header_field), SECOND + m.header_offset);

  set_state(3);
  EXPECT_EQ(run({PAD_CIRCLE, PAD_CROSS}), 0u);
  EXPECT_EQ(drawn()[0], "sound 0 20");
  EXPECT_EQ(state(), 8u);
  EXPECT_EQ(cursor(), 0u);
}

TEST_P(CharacterPickTest, ConfirmationDrawsBeforeItsInput) {
  use({1});
  set_cursor(1);
  set_state(4);
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
  EXPECT_EQ(run({PAD_LEFT, PAD_CROSS}), 0u);  // left on yes: nothing at all
  EXPECT_EQ(drawn(), (Log{"list 1", "box 168 208 304 48", "text_at 176 216 46", "choices 344 232 1 1"}));
  EXPECT_EQ(state(), 4u);
  // The choices are drawn with the old value 1 and the move to no is handled afterwards, so the
  // new choice can first appear on the next frame.
  EXPECT_EQ(run({PAD_RIGHT}), 0u);
  EXPECT_EQ(drawn(), (Log{"list 1", "box 168 208 304 48", "text_at 176 216 46", "choices 344 232 1 1", "sound 0 23"}));
  EXPECT_EQ(run({PAD_CROSS}), 0u);  // cross on no: back to the list
  EXPECT_EQ(drawn().back(), "sound 0 20");
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(slot(), 1u);
  set_state(4);
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
  EXPECT_EQ(run({PAD_CROSS}), 0u);
  EXPECT_EQ(state(), 5u);
}

TEST_P(CharacterPickTest, NoticeEndsWithOneOnCross) {
  set_state(5);
  const Log panel = {"box 16 84 448 104", "text 240 96 47"};
  EXPECT_EQ(run({PAD_CIRCLE, PAD_UP}), 0u);
  EXPECT_EQ(log, panel);
  // The result 1 is returned for a single frame; the state is then 6, and the next call gives 0
  // even with cross pressed.
  EXPECT_EQ(run({PAD_CROSS}), 1u);
  EXPECT_EQ(log, then({"sound_by_id 1 2", "sound 0 19"}, panel));
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(run({PAD_CROSS}), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_P(CharacterPickTest, MessageWaitThenTheClosingQuestion) {
  set_state(7);
  psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 1);
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
  EXPECT_EQ(run(), 0u);
  EXPECT_TRUE(log.empty());
  // The frame that sees the message gone only switches to state 8 and selects no; the question is
  // first drawn one frame later.
  psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 0);
  EXPECT_EQ(run(), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 8u);
  EXPECT_EQ(cursor(), 0u);

  const auto question = [](u32 choice) {
    return Log{"box 16 84 448 104", "text 240 112 44", "choices 184 160 " + num(choice) + " 1"};
  };
  // Cross on no returns 2 and on yes, further down, 4, so the caller can tell the two answers
  // apart. Both end in state 6.
  EXPECT_EQ(run({PAD_CROSS}), 2u);
  EXPECT_EQ(log, then({"sound 0 20"}, question(0)));
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(run({PAD_CROSS}), 0u);

  // The cursor is still 0 from the answer above, which is why left can move it to yes here.
  set_state(8);
  EXPECT_EQ(run({PAD_LEFT}), 0u);
  EXPECT_EQ(log, then({"sound 0 23"}, question(1)));  // drawn after the input
  EXPECT_EQ(run({PAD_CROSS}), 4u);
  EXPECT_EQ(log, then({"sound 0 19"}, question(1)));
  EXPECT_EQ(state(), 6u);
}

// The machine's name becomes the test name's suffix, so names must be unique and use only
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Machines, CharacterPickTest, ::testing::Values(&import_machine, &main_machine),
                         [](const auto& info) { return std::string(info.param().name); });

}  // namespace
