// The quest item box and its hand-out, the quest text and list lookups, the overlay and
// weighted-table queries, and the start area choice.
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/model_world/quest_test_fixture.h"
#include "kit_gen/lobby_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace quest_test;


// Runs the quest's item box, text, list, overlay and start area routines on data laid out by hand
// in emulated memory, and checks their results, memory and calls. This fixture gives the box items
// a stack limit and reads or writes the stacks directly, so the box routines are not used to
// verify themselves. Two fixtures build on it: one fakes the roll and the item giving for the
// hand-out, the other builds weighted area lists. Callees outside the routine under test are
// mostly faked, with their arguments recorded or checked on the spot.
class QuestWorldTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    // The quest text routine can call into the lobby task, so that module is registered as well.
    register_module(game::lobby_task::kit_register_module);
    // Item records are 24 bytes with the stack limit in byte 3. An item whose limit stayed 0 would
    // be cut to nothing by a second positive add.
    for (const u32 item : {5u, 6u, 7u, 8u, 9u, 10u, 11u, 246u}) psp_store_u8(ITEM_DATA_TABLE + 24 * item + 3, 99);
  }
  // The box is five 4-byte stacks from offset 108: a 16-bit item, then a signed count byte. They
  // end at 128, where the rotating index and the changed mark follow.
  u32 box_item(u32 i) { return psp_load_u16(CONTEXT + 108 + 4 * i); }
  s8 box_count(u32 i) { return static_cast<s8>(psp_load_u8(CONTEXT + 110 + 4 * i)); }
  void set_box(u32 i, u32 item, u32 count) {
    psp_store_u16(CONTEXT + 108 + 4 * i, item);
    psp_store_u8(CONTEXT + 110 + 4 * i, count);
  }
  u32 add(u32 item, u32 amount) { return run(eb::quest_box_add::address, CONTEXT, item, amount); }
};

TEST_F(QuestWorldTest, BoxAddCountAndSubtract) {
  EXPECT_EQ(run(eb::quest_box_count_of::address, CONTEXT, 5), 0u);
  EXPECT_EQ(add(5, 95), 0u);
  EXPECT_EQ(box_item(0), 5u);
  // Only the low 16 bits of the item are compared, so 0x10005 finds item 5.
  EXPECT_EQ(run(eb::quest_box_count_of::address, CONTEXT, 0x10005), 95u);
  // 95 + 10 = 105 still fits a signed byte, so the sum itself is over the limit and is cut to 99
  // with code 2. The next add finds the stack already full and gets code 3.
  EXPECT_EQ(add(5, 10), 2u);  // clamped to the limit 99
  EXPECT_EQ(box_count(0), 99);
  EXPECT_EQ(add(5, 1), 3u);
  EXPECT_EQ(box_count(0), 99);
  set_box(0, 5, 120);  // above the limit: brought back down to it
  EXPECT_EQ(add(5, 1), 3u);
  EXPECT_EQ(box_count(0), 99);
  // The full-stack test applies only to positive amounts, so a removal from a stack at its limit
  // goes through.
  EXPECT_EQ(add(5, 0xFFFF), 1u);  // -1
  EXPECT_EQ(box_count(0), 98);
  EXPECT_EQ(add(5, 300), 4u);  // adds its low byte, 44: 98 + 44 wraps to -114, the stack is freed
  set_box(0, 5, 10);
  EXPECT_EQ(add(5, 300), 1u);
  EXPECT_EQ(box_count(0), 54);
  set_box(0, 5, 10);
  EXPECT_EQ(add(5, 0xFED4), 4u);  // -300 adds -44: 10 - 44 <= 0 frees the stack
  EXPECT_EQ(box_item(0), 0u);
  EXPECT_EQ(box_count(0), 0);
  // Absent items: free stacks while the amount is positive, else the rotating stack.
  EXPECT_EQ(run(eb::quest_box_subtract::address, CONTEXT, 6, 3), 5u);
  // The free-stack search stops at once for an amount that is not positive. The stack at rotating
  // index 0 is therefore written with -3, and the index moves to 1.
  EXPECT_EQ(box_item(0), 6u);
  EXPECT_EQ(box_count(0), -3);
  EXPECT_EQ(psp_load_u8(CONTEXT + 128), 1u);
  // The changed mark comes from the subtract routine; the add routine leaves it alone.
  EXPECT_EQ(psp_load_u8(CONTEXT + 129), 1u);
  // Stacks 1 to 4 are still free, so these four items fill the box without moving the rotating
  // index.
  for (u32 item = 7; item <= 10; ++item) EXPECT_EQ(add(item, 1), 0u);
  EXPECT_EQ(add(11, 2), 5u);  // the box is full: stack 1 is overwritten
  EXPECT_EQ(box_item(1), 11u);
  EXPECT_EQ(box_count(1), 2);
  // Starting from the last stack, 4 + 1 reaches the stack count and the index returns to 0.
  psp_store_u8(CONTEXT + 128, 4);
  EXPECT_EQ(add(246, 1), 5u);
  EXPECT_EQ(box_item(4), 246u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 128), 0u);  // wraps after 4
}

// Replaces the random roll, the save list query and the item giving with values a test can set,
// and starts from a changed box holding two stacks.
class HandOutTest : public QuestWorldTest {
 protected:
  void SetUp() override {
    QuestWorldTest::SetUp();
    record_into(eb::ui_request_push::address, notices);
    fake_fn(eb::random16::address, [this] { reg(R_V0) = roll; });
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = whole_box_skill;
    });
    fake_logged(eb::item_give_local::address, "", [this] {
      // The call is already in the record when this runs, so the first call takes answer 0. When
      // the answers run out the last one repeats, and an empty list answers 0.
      reg(R_V0) = answers.empty() ? 0 : answers[std::min<size_t>(gives.size() - 1, answers.size() - 1)];
    });
    gives.bind(call_log, eb::item_give_local::address);
    // Outcome 1 gives the single item 246 and 2 gives nothing. Anything else hands out the whole
    // box, which the 7 at index 3 is there to show.
    const s8 TABLE[] = {0, 1, 2, 7, 1, 2, 0, 1};
    for (u32 k = 0; k < 8; ++k) psp_store_u8(HAND_OUT_OUTCOMES + k, static_cast<u8>(TABLE[k]));
    psp_store_u16(PLAYER + GAME_ACTOR_TASK_SLOT, 0);  // the local player
    set_box(0, 5, 2);
    // The count byte is signed, so 0xFF is passed on to the item giving as -1, or 0xFFFFFFFF.
    set_box(3, 7, 0xFF);
    // A nonzero rotating index makes its reset visible when the box is emptied.
    psp_store_u8(CONTEXT + 128, 3);
    psp_store_u8(CONTEXT + 129, 1);
  }
  u32 hand_out() { return run(eb::quest_box_hand_out::address, CONTEXT, PLAYER); }
  // Emptying resets the rotating index and the changed mark as well as the stacks, so all of them
  // are checked.
  void expect_empty() {
    for (u32 i = 0; i < 5; ++i) {
      EXPECT_EQ(box_item(i), 0u);
      EXPECT_EQ(box_count(i), 0);
    }
    EXPECT_EQ(psp_load_u8(CONTEXT + 128), 0u);
    EXPECT_EQ(psp_load_u8(CONTEXT + 129), 0u);
  }
  Calls notices;
  Calls gives;
  std::vector<u32> answers;
  u32 roll = 0, whole_box_skill = 0;
};

TEST_F(HandOutTest, UnchangedBoxStaysWithANotice) {
  psp_store_u8(CONTEXT + 129, 0);
  hand_out();
  EXPECT_EQ(notices, (std::vector<Call>{{MENU, 0, 0, 0}}));
  // An unchanged box returns before the roll and skips the emptying step, so its contents must
  // survive.
  EXPECT_EQ(box_item(0), 5u);
  EXPECT_TRUE(gives.empty());
}

TEST_F(HandOutTest, Outcomes) {
  struct Case {
    u32 roll, skill;
    std::vector<u32> answers;
    std::vector<Call> gives, notices;
  };
  // Giving answers 0 to 2 lead to notice kind 0, and 3 to kind 3; above 3 counts as not given. In
  // the last row the save list turns outcome 2 into the whole box, but both gives answer 9, so a
  // single empty notice closes the hand-out.
  const std::vector<Case> CASES = {
      {2, 0, {}, {}, {{MENU, 0, 0, 0}}},                                             // nothing
      {1, 0, {3}, {{PLAYER, 246, 1, 0}}, {{MENU, 1, 3, 246}, {MENU, 0, 0, 0}}},      // one item, other store
      {9, 0, {2}, {{PLAYER, 246, 1, 0}}, {{MENU, 1, 0, 246}}},                       // roll & 7 = 1
      {1, 0, {7}, {{PLAYER, 246, 1, 0}}, {{MENU, 0, 0, 0}}},
      {3, 0, {0, 3}, {{PLAYER, 5, 2, 0}, {PLAYER, 7, 0xFFFFFFFF, 0}}, {{MENU, 1, 0, 5}, {MENU, 1, 3, 7}}},
      {2, 1, {9, 9}, {{PLAYER, 5, 2, 0}, {PLAYER, 7, 0xFFFFFFFF, 0}}, {{MENU, 0, 0, 0}}},  // skill: whole box
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.roll * 10 + c.skill);
    notices.clear();
    gives.clear();
    // Each hand-out empties the box, so it is filled and marked as changed again for every row.
    set_box(0, 5, 2);
    set_box(3, 7, 0xFF);
    psp_store_u8(CONTEXT + 129, 1);
    roll = c.roll;
    whole_box_skill = c.skill;
    answers = c.answers;
    hand_out();
    EXPECT_EQ(gives, c.gives);
    EXPECT_EQ(notices, c.notices);
    expect_empty();
  }
  // Another player's character: the items go, no notices.
  notices.clear();
  set_box(0, 5, 2);
  psp_store_u8(CONTEXT + 129, 1);
  // The slot no longer matches the local player, which silences the notices but not the giving or
  // the emptying.
  psp_store_u16(PLAYER + GAME_ACTOR_TASK_SLOT, 1);
  roll = 0;
  answers = {0};
  hand_out();
  EXPECT_TRUE(notices.empty());
  expect_empty();
}

TEST_F(QuestWorldTest, QuestTextInTheSystemLanguage) {
  // The directory is reached by a full address, but the entries in it and in the language table
  // are offsets from the start of the quest data. Language 3 leads to 0x200, and text 7 there to
  // 0x1234.
  psp_store_u32(CONTEXT + 88, QUEST_DATA_AREA + 0x100);
  psp_store_u32(QUEST_DATA_AREA + 0x100 + 4 * 3, 0x200);   // language 3's table
  psp_store_u32(QUEST_DATA_AREA + 0x200 + 4 * 7, 0x1234);  // its text 7
  psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 3);
  EXPECT_EQ(run(eb::indexed_table_ptr_or_overlay_call::address, CONTEXT, 7), QUEST_DATA_AREA + 0x1234);
  Calls lobby;
  record_into(game::lobby_task::lobby_text_lookup::address, lobby, 0x09990000);
  // The lobby lookup receives the word stored here as its first argument, with the text number
  // unchanged as its second.
  psp_store_u32(0x09B23820, 0x09980000);
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 1);
  EXPECT_EQ(run(eb::indexed_table_ptr_or_overlay_call::address, CONTEXT, 7), 0x09990000u);
  // The last two arguments are compared with themselves because the routine does not set them.
  EXPECT_EQ(lobby, (std::vector<Call>{{0x09980000, 7, lobby[0].a2, lobby[0].a3}}));
}

TEST_F(QuestWorldTest, ListToBytes) {
  constexpr u32 LIST = 0x09190000, OUT = 0x091A0000;
  u32 other = 1;
  fake_fn(eb::quest_list_address::address, [&] { reg(R_V0) = reg(R_A1) == 0 ? LIST : other; });
  // Only the low byte of each word is kept: 300 is 0x12C and becomes 0x2C. The third word ends in
  // a zero byte but is not the terminator, since the whole word is compared with 0xFFFFFFFF.
  const u32 WORDS[] = {3, 300, 0xFFFFFF00, 0xFFFFFFFF};
  for (u32 k = 0; k < 4; ++k) psp_store_u32(LIST + 4 * k, WORDS[k]);
  psp_store_u32(OUT + 3, 0xEEEEEEEE);
  EXPECT_EQ(run(eb::quest_list_to_bytes::address, CONTEXT, OUT), 3u);
  // Read as a little-endian word, the bytes are 03, 2C, 00 and the untouched EE, so nothing is
  // written after the last entry, not even an end mark.
  EXPECT_EQ(psp_load_u32(OUT), 0x00002C03u | 0xEE000000u);
  other = 0;  // list 1 missing: nothing
  psp_store_u8(OUT, 0x77);
  EXPECT_EQ(run(eb::quest_list_to_bytes::address, CONTEXT, OUT), 0u);
  // With list 1 missing the array is left as it was, and a count of 0 is the only sign.
  EXPECT_EQ(psp_load_u8(OUT), 0x77u);
  other = 1;
  psp_store_u32(LIST, 0xFFFFFFFF);
  EXPECT_EQ(run(eb::quest_list_to_bytes::address, CONTEXT, OUT), 0u);
}

TEST_F(QuestWorldTest, OverlayAndTableQueries) {
  constexpr u32 LIST = 0x09190000;
  u32 list = LIST;
  fake_fn(eb::quest_list_address::address, [&] {
    // The routine is started with 0x1234 yet must ask with the context, because it takes its owner
    // from the play state pointer and ignores its argument.
    EXPECT_EQ(reg(R_A0), CONTEXT);
    EXPECT_EQ(reg(R_A1), 0u);
    reg(R_V0) = list;
  });
  callee_arg_list asked;
  fake_logged(gt::kind_overlay_file::address, "", [&] {
    // Kind 82 answers with an extra high bit to show that the result is cut to 16 bits.
    reg(R_V0) = reg(R_A0) == 83 ? 6111 : reg(R_A0) == 82 ? 0x10000 + 6110 : 0xFFFF;
  });
  asked.bind(call_log, gt::kind_overlay_file::address, 0);
  const u32 KINDS[] = {83, 0x152, 0xFFFFFFFF, 0xFFFFFFFF};
  for (u32 k = 0; k < 4; ++k) psp_store_u32(LIST + 4 * k, KINDS[k]);
  EXPECT_EQ(run(eb::quest_monster_overlay_file::address, 0x1234), 6110u);  // the later kind wins
  // Kinds are cut to their low byte, so 0x152 is asked as 0x52, or 82. All four entries are asked,
  // even those holding 0xFFFFFFFF, as this loop does not look for a list end.
  EXPECT_EQ(asked, (std::vector<u32>{83, 0x52, 0xFF, 0xFF}));
  psp_store_u32(LIST, 1);
  psp_store_u32(LIST + 4, 2);
  EXPECT_EQ(run(eb::quest_monster_overlay_file::address), 0xFFFFu);
  // Without a list the routine answers 0xFFFF before asking about any kind.
  list = 0;
  EXPECT_EQ(run(eb::quest_monster_overlay_file::address), 0xFFFFu);

  const u32 q1 = CONTEXT + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE;
  psp_store_u8(q1 + MONSTER_QUEUE_KINDS + 2, 83);
  psp_store_u8(q1 + MONSTER_QUEUE_CURRENT, 2);
  // The queue number uses only its low byte, so 0x101 means queue 1, whose current entry 2 holds
  // kind 83.
  EXPECT_EQ(run(eb::monster_queue_overlay_file::address, CONTEXT, 0x101), 6111u);

  Calls entries, draws;
  record_into(eb::quest_data_entry::address, entries, 0x091B0000);
  record_into(eb::weighted_table_draw::address, draws, 77);
  EXPECT_EQ(run(eb::quest_weighted_table_draw::address, CONTEXT, 0x10004), 77u);
  // The table number is cut to 16 bits, so 0x10004 asks for entry 4.
  EXPECT_EQ(entries[0].a1, 4u);
  EXPECT_EQ(draws, (std::vector<Call>{{0x091B0000, 0, draws[0].a2, draws[0].a3}}));
}

// Builds three weighted lists under selector 2. A draw uses the first or second list in mode 1,
// depending on the save list answer, and the third in mode 2.
class StartAreaTest : public QuestWorldTest {
 protected:
  static constexpr u32 LISTS = 0x091C0000;
  void SetUp() override {
    QuestWorldTest::SetUp();
    fake_players({0, 1});
    fake_fn(eb::player_save_list5_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 31u);
      reg(R_V0) = second;
    });
    psp_store_u8(DEFINITION + 28, 2);
    // The table holds one pointer per selector, 4 bytes each, so selector 2 is at offset 8. It
    // leads to three list pointers.
    psp_store_u32(0x09CD3CF0 + 8, LISTS);
    for (u32 k = 0; k < 3; ++k) psp_store_u32(LISTS + 4 * k, LISTS + 0x100 * (k + 1));
    set_list(1, {{10, 101}, {20, 102}, {5, 103}});
    set_list(2, {{1, 201}});
    set_list(3, {{10, 301}, {20, 302}, {5, 303}});
  }
  // An entry is a 16-bit weight followed by a 16-bit area. A weight of 255 ends the list, so no
  // real entry can use that weight.
  void set_list(u32 k, std::vector<std::pair<u32, u32>> entries) {
    u32 at = LISTS + 0x100 * k;
    for (const auto& [weight, area] : entries) {
      psp_store_u16(at, weight);
      psp_store_u16(at + 2, area);
      at += 4;
    }
    psp_store_u16(at, 255);
  }
  u32 choose(u32 sel = 255) {
    // A value that no list contains is stored first, so a leftover area cannot pass for a fresh
    // choice.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0xEEEE);
    run(eb::quest_start_area_choose::address, CONTEXT, sel);
    return psp_load_u16(GAME_STATE + GAME_STATE_AREA_ID);
  }
  u32 second = 0;
};

TEST_F(StartAreaTest, WeightedDraws) {
  psp_store_u8(QUEST_DATA_AREA + 69, 2);  // the third list
  struct Case {
    u32 byte, area;
  };
  // The weights add up to 35 and the player's byte is reduced by that total. 45 leaves 10, which
  // is not below 10 and so falls to the second entry; 65 leaves 30 and reaches the third; 35
  // leaves 0 and starts over at the first.
  const Case CASES[] = {{40, 301}, {44, 301}, {45, 302}, {64, 302}, {65, 303}, {34, 303}, {35, 301}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.byte);
    psp_store_u8(CONTEXT + QUEST_CONTEXT_SEEDS + 1, c.byte);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
    EXPECT_EQ(choose(), c.area);
  }
  // Mode 1: the first list, or the second with the saved flag.
  psp_store_u8(QUEST_DATA_AREA + 69, 1);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_SEEDS + 1, 0);
  EXPECT_EQ(choose(), 101u);
  second = 1;
  EXPECT_EQ(choose(), 201u);
  // An empty list and one whose weights are all 0 give 255.
  set_list(2, {});
  EXPECT_EQ(choose(), 255u);
  // A total of 0 cannot be a divisor, so the byte is used as it is. No running sum exceeds it, and
  // the default 255 stays.
  set_list(2, {{0, 7}, {0, 8}});
  EXPECT_EQ(choose(), 255u);
}

TEST_F(StartAreaTest, FixedForcedAndOtherSelectors) {
  psp_store_u8(QUEST_DATA_AREA + 69, 0);
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 3);
  // The home area table has 8-byte entries that begin with a pointer, and the area is the first
  // 16-bit value it points to.
  psp_store_u32(0x09CE470C + 8 * 3, 0x091D0000);
  psp_store_u16(0x091D0000, 44);
  EXPECT_EQ(choose(), 44u);
  psp_store_u8(GAME_STATE + 0x480, 1);  // forced: overrides every quest setting
  psp_store_u16(GAME_STATE + 0x484, 55);
  EXPECT_EQ(choose(), 55u);
  psp_store_u8(QUEST_DATA_AREA + 69, 2);
  // A forced area makes the routine act as in mode 0, so the weighted lists are not consulted even
  // in mode 2.
  EXPECT_EQ(choose(), 55u);
  // Another selector: the local character takes the current area, nothing else changes.
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 66);
  run(eb::quest_start_area_choose::address, CONTEXT, 2);
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_AREA_ID), 66u);
  // Player 1 is the local one here, and that character's area is written, not that of player 2
  // named by the selector.
  EXPECT_EQ(psp_load_u16(PLAYER + 0x1000 + GAME_ACTOR_AREA), 66u);
  psp_store_u8(GAME_STATE + 0x480, 0);
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 67);
  // The selector is cut to 2. A draw is still made with player 2's byte, but its result is stored
  // only for selector 255, so the character takes the current area 67.
  run(eb::quest_start_area_choose::address, CONTEXT, 0x10002);  // weighted mode, selector 2
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_AREA_ID), 67u);
  EXPECT_EQ(psp_load_u16(PLAYER + 0x1000 + GAME_ACTOR_AREA), 67u);
}

}  // namespace
