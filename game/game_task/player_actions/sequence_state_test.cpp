// The sequence state: every kind case's rules at and around their frames, the gate byte, the
// flag rule for unlisted codes and the shared rules of the tail.
#include <gtest/gtest.h>

#include "game/game_task/player_actions/player_actions_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;


// Feeds the kind dispatcher rows of inputs and checks the state it returns in v0. SetUp first
// fills the eleven-word case table; then each row goes through check, which writes the row's
// inputs into the character, makes the call and compares. The rows of a test share one character
// in guest memory, so they stay independent because check rewrites each input a row names, not
// because memory is fresh. Two tests walk the cases by kind, and the last one holds kind at 6 to
// reach the rules applied after a case has run.
class SequenceTest : public PlayerActionTest {
 protected:
  // The base set-up runs first, so the table words land on top of whatever it prepares.
  void SetUp() override {
    PlayerActionTest::SetUp();
    // The game's table, as laid out for these tests: kinds 0..10 to cases a, b, c, c, d, e, f,
    // g, h, i, j.
    const u32 cases[11] = {gt::player_sequence_case_a::address, gt::player_sequence_case_b::address,
                           gt::player_sequence_case_c::address, gt::player_sequence_case_c::address,
                           gt::player_sequence_case_d::address, gt::player_sequence_case_e::address,
                           gt::player_sequence_case_f::address, gt::player_sequence_case_g::address,
                           gt::player_sequence_case_h::address, gt::player_sequence_case_i::address,
                           gt::player_sequence_case_j::address};
    // Four bytes per kind, so kind 10 reads the word at offset 40. Kinds 11 and up have no word
    // here; the rows with kinds 11 and 255 expect case f's results without one.
    for (u32 i = 0; i < 11; ++i) psp_store_u32(SEQUENCE_STATE_KIND_CASES + 4 * i, cases[i]);
  }
  // The rows are brace-initialised by position, so the order of these fields is the order of the
  // numbers in every table below; moving a field silently changes the rows' meaning.
  struct Case {
    u32 kind, code;
    f32 frame;
    u32 gate;
    bool flagged;
    u32 mode, group, state;
  };
  // Runs one row. The comparison is an EXPECT, so a failing row is reported and the rows after it
  // still run.
  void check(const Case& c) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " code " << c.code << " frame " << c.frame << " gate "
                                    << c.gate << " flag " << c.flagged << " mode " << c.mode);
    // Kind is stored as a byte, which makes the 255 row the largest kind that can be tested.
    psp_store_u8(PC + 488, c.kind);
    psp_store_u16(PC + 804, c.code);
    at_frame(c.frame);
    psp_store_u8(PC + 190, c.gate);
    // The unflagged value sets the other seven bits of the low byte and leaves only 0x8 clear, so
    // a routine testing a wrong bit of that byte would see a flag and fail the row.
    psp_store_u32(PC + 1040, c.flagged ? 0x8 : 0xF7);
    psp_store_u8(PC + 664, c.group);
    reg(R_A0) = PC;
    reg(R_A1) = c.mode;
    call(gt::player_kind_sequence_dispatch::address);
    EXPECT_EQ(reg(R_V0), c.state);
  }
};

TEST_F(SequenceTest, CasesAToD) {
  // Rows come in pairs around a limit: for kind 0, code 1009 gives 1 at frame 49.9 and 2 at 50.0,
  // so the limit frame itself belongs to the later state. Code 1002 at frame 5 gives 2 although
  // flagged, showing that a listed code ignores the flag, while unlisted 1234 follows it: 1 when
  // set, 2 when clear. Gate 2 on code 1010 acts like gate 0, not like 1. Kinds 2 and 3 share a
  // routine yet differ for code 1002 at frame 0, giving 2 and 1.
  const Case CASES[] = {
      // case a
      {0, 1009, 49.9f, 0, false, 0, 0, 1}, {0, 1009, 50.0f, 0, false, 0, 0, 2},
      {0, 1010, 0.0f, 0, false, 0, 0, 1},  {0, 1010, 0.0f, 1, false, 0, 0, 2},
      {0, 1010, 0.0f, 2, false, 0, 0, 1},  {0, 1003, 47.0f, 0, false, 0, 0, 1},
      {0, 1003, 48.0f, 0, false, 0, 0, 2}, {0, 1002, 6.0f, 0, false, 0, 0, 1},
      {0, 1002, 5.0f, 0, true, 0, 0, 2},   {0, 1002, 90.0f, 1, false, 0, 0, 2},
      {0, 1234, 0.0f, 0, true, 0, 0, 1},   {0, 1234, 0.0f, 0, false, 0, 0, 2},
      // case b
      {1, 1002, 10.0f, 0, false, 0, 0, 2}, {1, 1002, 14.0f, 0, false, 0, 0, 0},
      {1, 1002, 68.0f, 0, false, 0, 0, 1}, {1, 1002, 68.0f, 1, false, 0, 0, 2},
      {1, 1404, 0.0f, 1, false, 0, 0, 1},  {1, 1404, 53.0f, 0, false, 0, 0, 0},
      {1, 1404, 54.0f, 0, false, 0, 0, 1}, {1, 1416, 99.0f, 0, true, 0, 0, 0},
      {1, 1431, 9.0f, 0, false, 0, 0, 2},  {1, 1431, 10.0f, 0, false, 0, 0, 1},
      {1, 1431, 10.0f, 1, false, 0, 0, 2}, {1, 1006, 5.0f, 0, false, 0, 0, 2},
      {1, 1006, 6.0f, 0, false, 0, 0, 0},  {1, 1006, 16.0f, 0, false, 0, 0, 1},
      {1, 1006, 16.0f, 1, false, 0, 0, 2}, {1, 1005, 49.0f, 0, false, 0, 0, 1},
      {1, 1005, 50.0f, 0, false, 0, 0, 2}, {1, 1003, 49.0f, 0, false, 0, 0, 1},
      {1, 1009, 0.0f, 0, true, 0, 0, 1},
      // case c (kinds 2 and 3)
      {3, 1002, 0.0f, 0, false, 0, 0, 1},  {2, 1002, 0.0f, 0, false, 0, 0, 2},
      {2, 1002, 14.0f, 0, false, 0, 0, 1}, {3, 1002, 0.0f, 1, false, 0, 0, 2},
      {2, 1018, 0.0f, 0, false, 0, 0, 1},  {2, 1018, 0.0f, 1, false, 0, 0, 2},
      {2, 1009, 65.0f, 0, false, 0, 0, 1}, {2, 1009, 66.0f, 0, false, 0, 0, 2},
      {2, 1003, 59.0f, 0, false, 0, 0, 1}, {2, 1003, 60.0f, 0, false, 0, 0, 2},
      {2, 1010, 0.0f, 0, false, 0, 0, 1},
      // case d
      {4, 1009, 29.0f, 0, false, 0, 0, 1}, {4, 1009, 30.0f, 0, false, 0, 0, 2},
      {4, 1003, 31.0f, 0, false, 0, 0, 1}, {4, 1003, 32.0f, 0, false, 0, 0, 2},
      {4, 1010, 0.0f, 1, false, 0, 0, 2},  {4, 1018, 0.0f, 2, false, 0, 0, 1},
      {4, 1002, 0.0f, 0, false, 0, 0, 1},
  };
  for (const Case& c : CASES) check(c);
}

TEST_F(SequenceTest, CasesEToJ) {
  // Mode can shift a limit: kind 5 with code 1009 at frame 20 gives 2 in mode 0 but 1 in mode 1,
  // where 2 is expected at 30. Gate 1 does not mean the same in each case: it turns kind 7, code
  // 1002, frame 56 from 1 into 2, whereas kind 10, code 1009 goes from 2 to 1.
  const Case CASES[] = {
      // case e: the mode a1 moves the frames
      {5, 1009, 20.0f, 0, false, 0, 0, 2}, {5, 1009, 20.0f, 0, false, 1, 0, 1},
      {5, 1009, 30.0f, 0, false, 1, 0, 2}, {5, 1003, 19.0f, 0, false, 0, 0, 1},
      {5, 1003, 20.0f, 0, false, 0, 0, 2}, {5, 1003, 27.0f, 0, false, 1, 0, 1},
      {5, 1003, 28.0f, 0, false, 1, 0, 2}, {5, 1002, 8.0f, 0, false, 0, 0, 1},
      {5, 1002, 8.0f, 0, false, 1, 0, 2},  {5, 1002, 10.0f, 0, false, 1, 0, 1},
      {5, 1002, 10.0f, 1, false, 0, 0, 2}, {5, 1413, 4.0f, 0, false, 0, 0, 1},
      {5, 1413, 3.0f, 0, false, 0, 0, 2},  {5, 1413, 4.0f, 1, false, 0, 0, 2},
      {5, 1017, 43.0f, 0, false, 0, 0, 0}, {5, 1017, 44.0f, 0, false, 0, 0, 2},
      // case f, also every kind of 11 or more
      {6, 1431, 5.0f, 0, false, 0, 0, 2},   {6, 1431, 6.0f, 0, false, 0, 0, 0},
      {11, 1431, 20.0f, 0, false, 0, 0, 1}, {255, 1431, 20.0f, 1, false, 0, 0, 2},
      {6, 1410, 0.0f, 0, true, 0, 0, 0},    {6, 1412, 0.0f, 0, false, 0, 0, 0},
      {6, 1415, 0.0f, 0, false, 0, 0, 0},   {6, 1411, 0.0f, 0, false, 0, 0, 2},
      {6, 1017, 43.0f, 0, false, 0, 0, 0},  {6, 1017, 44.0f, 0, false, 0, 0, 2},
      {6, 1016, 14.0f, 0, false, 0, 0, 0},  {6, 1016, 14.0f, 1, false, 0, 0, 2},
      {6, 1003, 37.0f, 0, false, 0, 0, 0},  {6, 1003, 38.0f, 0, false, 0, 0, 2},
      {6, 1002, 16.0f, 0, false, 0, 0, 0},  {6, 1002, 15.0f, 0, false, 0, 0, 2},
      // case g
      {7, 1005, 43.0f, 0, false, 0, 0, 0}, {7, 1005, 44.0f, 0, false, 0, 0, 2},
      {7, 1426, 4.0f, 0, false, 0, 0, 0},  {7, 1426, 4.0f, 1, false, 0, 0, 2},
      {7, 1415, 8.0f, 0, false, 0, 0, 0},  {7, 1415, 28.0f, 0, false, 0, 0, 1},
      {7, 1003, 51.0f, 0, false, 0, 0, 0}, {7, 1003, 52.0f, 0, false, 0, 0, 2},
      {7, 1002, 16.0f, 0, false, 0, 0, 0}, {7, 1002, 56.0f, 0, false, 0, 0, 1},
      {7, 1002, 56.0f, 1, false, 0, 0, 2},
      // case h
      {8, 1005, 77.0f, 0, false, 0, 0, 1}, {8, 1005, 78.0f, 0, false, 0, 0, 2},
      {8, 1005, 90.0f, 1, false, 0, 0, 1}, {8, 1003, 90.0f, 1, false, 0, 0, 1},
      {8, 1003, 64.0f, 0, false, 0, 0, 2}, {8, 1003, 63.0f, 0, false, 0, 0, 1},
      {8, 1234, 0.0f, 0, true, 0, 0, 1},   {8, 1014, 4.0f, 0, false, 0, 0, 1},
      {8, 1012, 5.0f, 0, false, 0, 0, 2},  {8, 1012, 6.0f, 0, false, 0, 0, 1},
      {8, 1010, 12.0f, 0, false, 0, 0, 1}, {8, 1002, 18.0f, 0, false, 0, 0, 1},
      {8, 1002, 17.0f, 0, false, 0, 0, 2},
      // case i
      {9, 1009, 0.0f, 1, false, 0, 0, 1},  {9, 1009, 92.0f, 0, false, 0, 0, 2},
      {9, 1009, 91.0f, 0, false, 0, 0, 1},  {9, 1234, 0.0f, 0, true, 0, 0, 1},
      {9, 1003, 109.0f, 0, false, 0, 0, 1}, {9, 1003, 110.0f, 0, false, 0, 0, 2},
      {9, 1003, 0.0f, 1, false, 0, 0, 1},  {9, 1002, 2.0f, 0, false, 0, 0, 1},
      // case j
      {10, 1009, 0.0f, 1, false, 0, 0, 1}, {10, 1009, 0.0f, 0, false, 0, 0, 2},
      {10, 1003, 0.0f, 2, false, 0, 0, 2}, {10, 1010, 22.0f, 0, false, 0, 0, 0},
      {10, 1010, 22.0f, 1, false, 0, 0, 2}, {10, 1423, 24.0f, 0, false, 0, 0, 1},
      {10, 1423, 23.0f, 0, false, 0, 0, 2}, {10, 1422, 26.0f, 0, false, 0, 0, 1},
      {10, 1002, 28.0f, 0, false, 0, 0, 0}, {10, 1002, 28.0f, 1, false, 0, 0, 2},
      {10, 1008, 0.0f, 0, true, 0, 0, 1},
  };
  for (const Case& c : CASES) check(c);
}

TEST_F(SequenceTest, SharedRulesAfterTheCase) {
  // Code 413 gives 1 from frame 22.0, still 2 at 21.5, and 2 again at 328; here gates 1 and 2 both
  // force 2. Codes 207 and 210 depend on the group, with 6 giving 2 even when flagged, while group
  // 5 leaves the flag's 1 for 210 and 216. The flagged rows for 217, 218, 203, 619 and 641 pin
  // codes next to the overridden ones that must keep their 1.
  const Case CASES[] = {
      {6, 413, 100.0f, 0, false, 0, 0, 1}, {6, 413, 328.0f, 0, true, 0, 0, 2},
      {6, 413, 21.5f, 0, true, 0, 0, 2},   {6, 413, 22.0f, 0, true, 0, 0, 1},
      {6, 413, 100.0f, 1, false, 0, 0, 2}, {6, 413, 100.0f, 2, true, 0, 0, 2},
      {6, 210, 0.0f, 0, true, 0, 6, 2},    {6, 210, 0.0f, 0, true, 0, 5, 1},
      {6, 207, 0.0f, 0, true, 0, 6, 2},    {6, 216, 0.0f, 0, true, 0, 5, 1},
      {6, 207, 0.0f, 0, false, 0, 6, 2},   {6, 202, 0.0f, 0, true, 0, 0, 1},
      {6, 204, 0.0f, 0, false, 0, 0, 2},
      {6, 217, 0.0f, 0, true, 0, 0, 1},    {6, 218, 0.0f, 0, true, 0, 0, 1},
      {6, 203, 0.0f, 0, true, 0, 0, 1},    {6, 619, 0.0f, 0, true, 0, 0, 1},
      {6, 641, 0.0f, 0, true, 0, 0, 1},
  };
  for (const Case& c : CASES) check(c);
  // Each of these codes runs flagged, because without the flag the expected 2 would also come from
  // the flag rule and prove nothing.
  for (u32 code : {220u, 633u, 205u, 206u, 208u, 209u, 211u, 212u, 213u, 214u, 215u, 219u, 60u, 61u, 620u, 626u,
                   632u, 640u}) {
    check({6, code, 0.0f, 0, true, 0, 0, 2});  // the flag rule's 1 overridden
  }
  // A case's 0 stays through the tail for a code the shared rules do not list.
  check({6, 1410, 0.0f, 0, false, 0, 0, 0});
}

}  // namespace
