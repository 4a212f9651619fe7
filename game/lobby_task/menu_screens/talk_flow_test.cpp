/*
 * Runs the conversation's state step against logging fakes and pins, for each state and answer
 * tried, the calls made and the bytes left in the record at FLOW. A case plants the fakes' answers
 * and any record fields it needs, then step(s) writes the state byte, runs one step and returns
 * its events in call order. States hand over through that byte: 0 opens, 1, 2, 6, 7 and 8 are talk
 * pages, 3 is the item list, 4 the slot choice and 5 a countdown back to 3. Fields are often
 * planted with odd values first, so that a missing or an extra write shows.
 */
#include "game/lobby_task/menu_screens/talk_flow_test_fixture.h"

namespace {

using namespace talk_flow_test;

TEST_F(TalkFlowTest, ResetAndOutOfRange) {
  // All four bytes start as 0xFF so that an extra write shows. The word is little-endian: its
  // cleared low half is bytes 0 and 1, while bytes 2 and 3, the slot and row cursors, must keep
  // 0xFF.
  psp_store_u32(FLOW, 0xFFFFFFFF);
  reg(R_A0) = FLOW;
  call(lt::talk_flow_reset::address);
  EXPECT_EQ(psp_load_u32(FLOW), 0xFFFF0000u);  // only the state and the mode
  // State 9 is the first past the nine table entries; 0x80 and 0xFF are negative as signed bytes,
  // so a check of the upper bound alone on a signed value would let them through. Drawing still
  // happens and the state stays as it was.
  for (u32 s : {9u, 0x80u, 0xFFu}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(step(s), (Events{"draw"}));
    EXPECT_EQ(u8_at(0), s);
  }
}

TEST_F(TalkFlowTest, StartPicksTheOpeningPage) {
  struct Case {
    u32 busy, met;
    Events want;
    u32 next;
  } const cases[] = {
      {1, 0, {"talk_start 8c00000 8c70000", "held", "busy", "page 20", "snapshot", "draw"}, 8},
      {0, 1, {"talk_start 8c00000 8c70000", "held", "busy", "flag? 98", "page 8", "snapshot", "draw"}, 2},
      {0, 0, {"talk_start 8c00000 8c70000", "held", "busy", "flag? 98", "flag! 98", "page 5", "snapshot", "draw"}, 1},
  };
  // A busy slot wins before flag 98 is even asked. With no busy slot the flag picks the page, and
  // it is set when it was still clear, so page 5 gives way to page 8 once the flag reads as set.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.busy) + " " + std::to_string(c.met));
    busy = c.busy;
    met = c.met;
    // The count returned by the held-items call must land in the word at +76, which the later list
    // decision reads.
    held_rows = 7;
    EXPECT_EQ(step(0), c.want);
    EXPECT_EQ(u8_at(0), c.next);
    EXPECT_EQ(psp_load_u32(FLOW + 76), 7u);
  }
}

TEST_F(TalkFlowTest, TalkPagesByAnswer) {
  struct Case {
    u32 state, answer;
    Events want;
    u32 next;
  } const cases[] = {
      {1, 0, {"page 8", "draw"}, 2},   {1, 2, {"draw"}, 1},         {1, 3, {"draw"}, 1},
      {2, 3, {"page 16", "draw"}, 8},  {2, 2, {"draw"}, 2},
      {6, 3, {"page 10", "draw"}, 7},  {6, 0, {"page 16", "draw"}, 8}, {6, 2, {"draw"}, 6},
      {7, 0, {"undo", "page 16", "draw"}, 8},                         {7, 2, {"draw"}, 7},
      {8, 2, {"draw"}, 8},             {8, 3, {"draw"}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.answer));
    // One answer is queued per step: a second talk_update call fails in its fake, and an answer
    // left over fails in step().
    talk = {c.answer};
    EXPECT_EQ(step(c.state), c.want);
    EXPECT_EQ(u8_at(0), c.next);
  }
  // The offer accepted: the list with its cursor on row 0, or nothing held and the end.
  for (auto [rows, want, next] : {std::tuple{3u, Events{"draw"}, 3u}, {0u, Events{"page 18", "draw"}, 8u},
                                  {0x80000000u, Events{"page 18", "draw"}, 8u}}) {
    // The row count is judged as a signed word: 0x80000000 is negative and ends the talk just as 0
    // does.
    SCOPED_TRACE(rows);
    psp_store_u32(FLOW + 76, rows);
    // Row 5 is planted so that the reset to row 0 is visible when the list opens.
    psp_store_u8(FLOW + 3, 5);
    talk = {0};
    EXPECT_EQ(step(2), want);
    EXPECT_EQ(u8_at(0), next);
    if (next == 3) { EXPECT_EQ(u8_at(3), 0u); }
  }
  // The undo question's second option: back to the list on row 0.
  psp_store_u8(FLOW + 3, 5);
  // Answer 3 must produce no "undo" event, while answer 0 in the same state does.
  talk = {3};
  EXPECT_EQ(step(7), (Events{"draw"}));
  EXPECT_EQ(u8_at(0), 3u);
  EXPECT_EQ(u8_at(3), 0u);
}

TEST_F(TalkFlowTest, TheEndReturnsTheLobbyToIdle) {
  // Mode and busy start non-zero and the halfword at +26 starts at 0, so each of the three writes
  // has to happen to pass.
  psp_store_u32(LOBBY, 46);
  psp_store_u8(LOBBY + 8, 1);
  psp_store_u16(LOBBY + 26, 0);
  talk = {0};
  EXPECT_EQ(step(8), (Events{"camera 8ca0000 0", "draw"}));
  EXPECT_EQ(u8_at(0), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY + 26), 20u);
}

// Called on its own the return to idle hands back the caller's registers.
TEST_F(TalkFlowTest, ReturnToIdleCalledDirectly) {
  psp_store_u32(LOBBY, 46);
  psp_store_u8(LOBBY + 8, 1);
  psp_store_u16(LOBBY + 26, 0);
  // No step() call sets the state here, so the closing state is planted by hand before the routine
  // gets the record in a0.
  psp_store_u8(FLOW, 8);
  reg(R_A0) = FLOW;
  call(lt::lobby_return_to_idle::address);
  EXPECT_EQ(u8_at(0), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY + 26), 20u);
}

TEST_F(TalkFlowTest, ItemListInputs) {
  // Cancelled with nothing changed: the end; with a change: the question first.
  for (auto [log_count, page, next] : {std::tuple{0u, "page 16", 8u}, {2u, "page 9", 6u}}) {
    SCOPED_TRACE(log_count);
    // The byte at +72 decides where a cancel leads: 0 goes straight to the closing page, 2 to the
    // question in state 6.
    psp_store_u8(FLOW + 72, log_count);
    list = 3;
    held_rows = 4;
    EXPECT_EQ(step(3), (Events{"held", page, "draw"}));
    EXPECT_EQ(u8_at(0), next);
    // The slot cursor is left at -1, read back here as an unsigned byte.
    EXPECT_EQ(u8_at(2), 0xFFu);
    EXPECT_EQ(psp_load_u32(FLOW + 76), 4u);
  }
  // Still choosing: the cursor on row 8 goes back to 0 only with exactly eight rows.
  list = 2;
  // With nine rows, row 8 is a real row and stays. Seven rows with the cursor on 8 also leave it
  // alone, so the rule is equality with eight and not a clamp to the row count.
  for (auto [rows, cursor, after] : {std::tuple{8u, 8u, 0u}, {9u, 8u, 8u}, {8u, 7u, 7u}, {7u, 8u, 8u}}) {
    SCOPED_TRACE(std::to_string(rows) + " " + std::to_string(cursor));
    held_rows = rows;
    psp_store_u8(FLOW + 3, cursor);
    EXPECT_EQ(step(3), (Events{"held", "draw"}));
    EXPECT_EQ(u8_at(3), after);
    EXPECT_EQ(u8_at(0), 3u);
  }
}

TEST_F(TalkFlowTest, ChoosingAnItemStartsOnAFittingSlot) {
  list = 0;
  held_rows = 3;
  psp_store_u8(FLOW + 3, 2);
  row(2, 93);
  // A special item: the first unlocked empty slot, 0 then 1, else 2.
  special = 1;
  struct Place {
    u32 unlocked, occupied;
    Events tests;
    u32 slot;
  } const places[] = {
      {1, 0, {"unlocked? 0", "occupied? 0"}, 0},
      {3, 1, {"unlocked? 0", "occupied? 0", "unlocked? 1", "occupied? 1"}, 1},
      {1, 1, {"unlocked? 0", "occupied? 0", "unlocked? 1"}, 2},
      {3, 3, {"unlocked? 0", "occupied? 0", "unlocked? 1", "occupied? 1"}, 2},
      {0, 0, {"unlocked? 0", "unlocked? 1"}, 2},
  };
  // A locked slot is not asked whether it is occupied. For unlocked 3 and occupied 1, slot 0 is
  // open but taken, slot 1 is open and free, so the cursor starts on 1.
  for (const Place& p : places) {
    SCOPED_TRACE(std::to_string(p.unlocked) + " " + std::to_string(p.occupied));
    unlocked_mask = p.unlocked;
    occupied_mask = p.occupied;
    Events want = {"held", "special? 93"};
    want.insert(want.end(), p.tests.begin(), p.tests.end());
    want.push_back("draw");
    // Mode 9 is planted so that the write of 0, the mode of a special item, shows.
    psp_store_u8(FLOW + 1, 9);
    EXPECT_EQ(step(3), want);
    EXPECT_EQ(u8_at(0), 4u);
    EXPECT_EQ(u8_at(1), 0u);
    EXPECT_EQ(u8_at(2), p.slot);
  }
  // An ordinary item: the first unlocked slot below level 2.
  special = 0;
  row(2, 67);
  struct Apply {
    u32 unlocked, level0, level1;
    u32 slot;
  } const applies[] = {{1, 1, 0, 0}, {3, 2, 1, 1}, {1, 2, 0, 2}, {3, 2, 2, 2}, {2, 0, 0, 1}, {0, 0, 0, 2}};
  // Levels count only for unlocked slots: {2, 0, 0} passes over slot 0 although its level is 0,
  // and takes slot 1. {3, 2, 1} passes over slot 0 for its level 2 and takes slot 1 at level 1.
  for (const Apply& a : applies) {
    SCOPED_TRACE(std::to_string(a.unlocked) + " " + std::to_string(a.level0) + " " + std::to_string(a.level1));
    unlocked_mask = a.unlocked;
    psp_store_u16(SLOT_LEVELS, a.level0);
    psp_store_u16(SLOT_LEVELS + 40, a.level1);
    step(3);
    EXPECT_EQ(u8_at(0), 4u);
    EXPECT_EQ(u8_at(1), 1u);
    EXPECT_EQ(u8_at(2), a.slot);
  }
  // Item 68: applied to all at once, then the wait.
  row(2, 68);
  psp_store_u8(FLOW + 2, 9);
  // No slot is queried and state 4 is skipped, because this item needs no slot chosen.
  EXPECT_EQ(step(3), (Events{"held", "special? 68", "apply", "draw"}));
  EXPECT_EQ(u8_at(0), 5u);
  EXPECT_EQ(u8_at(1), 2u);
  EXPECT_EQ(u8_at(2), 0u);  // the slot cursor starts over
  EXPECT_EQ(psp_load_u16(FLOW + 4), 30u);
}

TEST_F(TalkFlowTest, SlotChoiceAndWait) {
  // The cursor and the item sit on row 1, so "special? 164" proves that the id is fetched from the
  // row under the cursor.
  psp_store_u8(FLOW + 3, 1);
  row(1, 164);
  struct Case {
    u32 answer, special;
    Events want;
    u32 next;
  } const cases[] = {
      {3, 0, {"draw"}, 3},
      {2, 0, {"draw"}, 4},
      {0, 1, {"special? 164", "place", "draw"}, 3},
      {0, 0, {"special? 164", "apply", "draw"}, 5},
  };
  // On a confirm, a special item is placed and the list returns at once; an ordinary one is
  // applied and goes through the wait in state 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.answer) + " " + std::to_string(c.special));
    choice = c.answer;
    special = c.special;
    // The counter starts at 7 so that the outcomes without a wait can be seen to leave it alone.
    psp_store_u16(FLOW + 4, 7);
    EXPECT_EQ(step(4), c.want);
    EXPECT_EQ(u8_at(0), c.next);
    EXPECT_EQ(psp_load_u16(FLOW + 4), c.next == 5 ? 30u : 7u);
  }
  // The wait: down to 1, then the list again (a count at 0 or below also ends it).
  for (auto [wait, left, next] : {std::tuple{30u, 29u, 5u}, {2u, 1u, 5u}, {1u, 0u, 3u}, {0u, 0xFFFFu, 3u},
                                  {0x8000u, 0x7FFFu, 5u}}) {
    SCOPED_TRACE(wait);
    // The count is a halfword, tested as signed after the decrement. 0 becomes 0xFFFF, which is
    // -1, and ends the wait; 0x8000 wraps to 0x7FFF, which is positive, so the wait goes on.
    psp_store_u16(FLOW + 4, wait);
    EXPECT_EQ(step(5), (Events{"draw"}));
    EXPECT_EQ(psp_load_u16(FLOW + 4), left);
    EXPECT_EQ(u8_at(0), next);
  }
}

}  // namespace
