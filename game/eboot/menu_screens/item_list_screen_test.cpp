// The item list screen: its resets, the common part of the update, the seven states with their
// buttons and results, the countdown and payout, and the drawing's pieces in both forms; the
// screen's neighbours are faked and logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/item_list.h"
#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CTX = 0x08B00000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 PLAYER = 0x08B10000;
constexpr u32 STORAGE = 0x08B20000;
constexpr u32 TEXT = 0x08B30000;
constexpr u32 MESSAGES = 0x08C00000;
// Slot k of the faked pouch lies at POUCH + 4 * k, a u16 id followed by a u16 count, so slot 4 has
// its id at POUCH + 16 and its count at POUCH + 18.
constexpr u32 POUCH = STATE + 0x6AEA6;

// Registers are logged as signed numbers: 0xFFFFFFFF reads "-1", and an address or colour with the
// top bit set turns negative. Expected strings must therefore pass such values through n() too.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Fixture for the update. Guest memory is seeded with the pointers the routine loads, and each
// neighbour is replaced by a fake that checks its arguments, adds a line to `seen` or returns one
// of the members at the end of the class. A test sets state, list entry, buttons and results,
// calls update(), then reads memory and `seen`, whose order is the call order.
class ItemListTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = CTX;
    psp_store_u32(GAME_STATE_PTR, STATE);
    // The player manager's pointer, followed by the storage's; the fakes of player_table_get and
    // item_store_room compare their first argument with these two values.
    psp_store_u32(0x09A4F0C4, 0x08B40000);
    psp_store_u32(0x08A62C50, STORAGE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    // The local player's index, which the player_table_get fake expects as its second argument.
    psp_store_u8(STATE + 40, 2);
    // With the opening sound marked as played, `seen` starts with the state's own calls. A test of
    // that sound has to clear this byte first, as the reset does.
    psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_OPENED, 1);
    // Far above 0, so the countdown tail returns 1 and does not turn an ordinary button test into
    // a payout.
    psp_store_u32(CTX + MENU_CONTEXT_ITEM_LIST_COUNTDOWN, 1000);
    // Indexed by state number: the update loads the word at table + 4 * state and jumps there, so
    // the order here has to follow states 0 to 6.
    const u32 handlers[7] = {eb::item_list_state_choose::address, eb::item_list_state_take::address,
                             eb::item_list_state_store::address,  eb::item_list_state_exchange::address,
                             eb::item_list_state_confirm::address, eb::item_list_state_payout::address,
                             eb::item_list_state_done::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x08930A40 + 4 * i, handlers[i]);
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // The junk in the upper half must be dropped by the update's 0xFFFF mask; otherwise it would
      // show up in the buttons handed on to the cursor routines, as in "pouchcursor 64 24".
      reg(R_V0) = 0xFFFF0000 | buttons;
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B40000u);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      // The last argument goes on the stack and must be 0. Only the sound number is logged.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      seen.push_back("sound " + n(reg(R_A2)));
    });
    fake_fn(eb::item_store_room::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      seen.push_back("storeroom " + n(reg(R_A1)));
      // `room` serves both room queries, so one member sets the answer for the storage in state 2
      // and for the pouch in states 1 and 3.
      reg(R_V0) = room;
    });
    fake_fn(eb::data_list_search_a::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      seen.push_back("pouchroom " + n(reg(R_A1)));
      reg(R_V0) = room;
    });
    fake_fn(eb::menu_cursor_input::address, [this] {
      // A cursor inside the context is logged by its offset, for example 4619 for the choice. The
      // grid's row byte lives in the update's stack frame, whose address is of no interest, so it
      // is logged as "sp".
      const bool field = reg(R_A1) >= CTX && reg(R_A1) < CTX + 0x2000;
      seen.push_back("updown " + (field ? n(reg(R_A1) - CTX) : std::string("sp")) + " " + n(reg(R_A3)));
      // A move is imitated by adding one to the byte, with no wrap at the row limit; a test has to
      // start from a value that leaves space for it.
      if (moved_updown) psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A1)) + 1);
      reg(R_V0) = moved_updown;
    });
    fake_fn(eb::menu_context_input_b::address, [this] {
      seen.push_back("leftright " + n(reg(R_A3)));
      if (moved_leftright) psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A1)) + 1);
      reg(R_V0) = moved_leftright;
    });
    fake_fn(eb::item_give_local::address, [this] {
      seen.push_back("give " + n(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
      // The bits above 16 check that the update compares only the low half of the result: 0x30005
      // has to act as 5. The leftover count of data_record_process gets the same treatment with
      // 0x70000.
      reg(R_V0) = 0x30000 | give_result;
    });
    fake_fn(eb::data_record_process::address, [this] {
      seen.push_back("store " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
      reg(R_V0) = 0x70000 | left_over;
    });
    // Not logged in `seen`; the exchange test counts these calls through calls() instead.
    fake_fn(eb::pouch_slot_ptr::address, [this] { reg(R_V0) = POUCH + 4 * reg(R_A1); });
    log_fn(eb::notable_item_update::address, "notable", {R_A1});
    log_fn(eb::record_bit_6ac54_set::address, "obtained", {R_A0, R_A1});
    log_fn(eb::menu_grid_cursor_input::address, "pouchcursor", {R_A2, R_A3});
    fake_fn(eb::item_list_total_count::address, [this] { reg(R_V0) = total_count; });
    fake_fn(eb::item_list_total_value::address, [this] { reg(R_V0) = 1234; });
    log_fn(eb::counter_696f0_add_capped::address, "money", {R_A0, R_A1});
    log_fn(eb::pouch_save_copy::address, "pouchcopy", {R_A0});
  }
  // Runs one frame and returns v0. With the default argument the countdown stands still; pass 1 to
  // let it fall by one.
  u32 update(u32 countdown = 0) {
    reg(R_A0) = CTX;
    reg(R_A1) = countdown;
    run(eb::item_list_screen_update::address);
    return reg(R_V0);
  }
  void state(u32 s) { psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_STATE, s); }
  u32 state() { return psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_STATE); }
  // Writes list entry k: the id at STATE + 912 + 4 * k and the count two bytes later, so entry 10
  // has its id at STATE + 952.
  void entry(u32 k, u32 id, u32 count) {
    psp_store_u16(STATE + 912 + 4 * k, id);
    psp_store_u16(STATE + 914 + 4 * k, count);
  }
  // The defaults matter: room 0 marks the entry as blocked in states 1, 2 and 3, so a test that
  // wants cross to hand something over must raise it. A total of 1 makes the finish choice ask its
  // question first.
  u32 buttons = 0, room = 0, give_result = 0, left_over = 0, total_count = 1;
  u32 moved_updown = 0, moved_leftright = 0;
};

TEST_F(ItemListTest, ResetsAndCommonPart) {
  // A filler no reset writes, so a byte that still holds 0x77 afterwards is shown to be untouched.
  for (u32 o = 4618; o < 4636; ++o) psp_store_u8(CTX + o, 0x77);
  // An unrelated flag that must survive: the reset ORs the help bit in, giving 0x10 | 0x4 = 0x14.
  psp_store_u32(CTX + 1512, 0x10);
  reg(R_A0) = CTX;
  run(eb::menu_state_bytes_reset_short::address);
  EXPECT_EQ(psp_load_u8(CTX + 4618), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 4619), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 4620), 0x77u);  // cursor, confirm and blocked kept
  EXPECT_EQ(psp_load_u8(CTX + 4621), 0x77u);
  EXPECT_EQ(psp_load_u8(CTX + 4622), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 4623), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 4624), 0x77u);
  EXPECT_EQ(psp_load_u32(CTX + 4628), 3600u);
  EXPECT_EQ(psp_load_u8(CTX + 4632), 1u);
  EXPECT_EQ(psp_load_u8(CTX + 1534), 6u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 4u);
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0x14u);
  // The plain reset takes the two-row byte back from 1 to 0, which is why the short form has to
  // set it after its call and not before.
  reg(R_A0) = CTX;
  run(eb::menu_state_bytes_reset::address);
  EXPECT_EQ(psp_load_u8(CTX + 4632), 0u);

  // the opening sound once, the countdown only with a1, a state out of range gives 0
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR, 5);
  entry(5, 77, 3);
  // State 7 is past the table. The common part still runs, but no room is queried, so BLOCKED
  // keeps its 0xFF, and the return of 0 bypasses the countdown tail. The resets above cleared
  // OPENED, hence the sound on the first call only.
  state(7);
  EXPECT_EQ(update(1), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 17"}));
  EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_OPENED), 1u);
  EXPECT_EQ(psp_load_u32(CTX + 4628), 3599u);
  EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_BLOCKED), 0xFFu);
  seen.clear();
  EXPECT_EQ(update(0), 0u);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u32(CTX + 4628), 3599u);
}

TEST_F(ItemListTest, RoomTestByState) {
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR, 9);
  entry(9, 55, 1);
  struct Case {
    u32 state, room;
    std::string query;
    u32 blocked;
  };
  // For the pouch both 0 and 255 mean blocked, compared after sign extension from 16 bits: 0x100FF
  // becomes 255 and is blocked, while 0xFFFFFFFF becomes -1 and is not. For the storage only 0
  // blocks.
  const Case cases[] = {
      {1, 255, "pouchroom 55", 0}, {1, 0, "pouchroom 55", 0}, {1, 0xFFFFFFFF, "pouchroom 55", 0xFF},
      {1, 0x100FF, "pouchroom 55", 0}, {3, 5, "pouchroom 55", 0xFF}, {2, 0, "storeroom 55", 0},
      {2, 4, "storeroom 55", 0xFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state * 1000 + c.room);
    seen.clear();
    state(c.state);
    room = c.room;
    buttons = 0;
    update();
    ASSERT_FALSE(seen.empty());
    // The query comes from the common part, before the state's piece runs, so it has to be the
    // first line logged.
    EXPECT_EQ(seen[0], c.query);
    EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_BLOCKED), c.blocked);
  }
}

TEST_F(ItemListTest, Choose) {
  state(0);
  // Cross is held during a cursor move. The move ends the frame before cross is looked at, so the
  // state stays 0.
  moved_updown = 1;
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CHOICE, 0);
  buttons = 0x4000;
  EXPECT_EQ(update(), 1u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 5u);  // moved to 1: help 1 + 4, no action
  EXPECT_EQ(state(), 0u);
  moved_updown = 0;
  struct Case {
    u32 choice, count, state, confirm;
  };
  // Choices 0 and 1 open the list in state choice + 1 with its cursor at 0. Choice 2 goes straight
  // to state 6 when nothing is left, else to the question in state 4 with its answer reset to 0.
  for (const Case c : {Case{0, 1, 1, 0x77}, Case{1, 1, 2, 0x77}, Case{2, 0, 6, 0x77}, Case{2, 3, 4, 0}}) {
    SCOPED_TRACE(c.choice);
    seen.clear();
    state(0);
    psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CHOICE, c.choice);
    psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR, 9);
    psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CONFIRM, 0x77);
    total_count = c.count;
    update();
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_CONFIRM), c.confirm);
    EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR), c.choice < 2 ? 0u : 9u);
    EXPECT_EQ(seen.back(), "sound 19");
  }
  // circle goes to the finish choice, once
  state(0);
  buttons = 0x2000;
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CHOICE, 1);
  seen.clear();
  update();
  EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_CHOICE), 2u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 6u);
  EXPECT_EQ(seen.back(), "sound 23");
  // With the choice already at 2 a further circle does nothing, so the last line is the cursor
  // poll and no sound follows.
  seen.clear();
  update();
  EXPECT_EQ(seen.back(), "updown 4619 3");
}

TEST_F(ItemListTest, TakeResults) {
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR, 10);
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_FLAGS, 1);
  struct Case {
    u32 result;
    std::string sound;
    u32 id, count, state;
  };
  // Result 5 leads to the exchange with the entry kept, 3 only refuses, 2 takes off the room and
  // leaves the rest, and 0 or 1 empty the entry. Result 4 matches no branch, so the give call
  // itself stays the last line.
  const Case cases[] = {
      {5, "sound 19", 40, 7, 3}, {3, "sound 21", 40, 7, 1}, {2, "sound 21", 40, 3, 1},  // 7 - the room 4
      {1, "sound 25", 0, 0, 1},  {0, "sound 25", 0, 0, 1},  {4, "give " + n(PLAYER) + " 40 7 0", 40, 7, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    seen.clear();
    state(1);
    entry(10, 40, 7);
    // Neither 0 nor 255, so cross gets past the blocked test; it is also the amount subtracted for
    // result 2.
    room = 4;
    give_result = c.result;
    buttons = 0x4000;
    psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_TWO_ROWS, 1);
    // Values that differ from what result 5 writes, here and in the pouch cursor below, so the
    // checks show real stores.
    psp_store_u16(CTX + 1532, 9);
    psp_store_u8(CTX + 1414, 6);
    update();
    if (c.result == 5) {  // the full pouch: help 1, the view off, the pouch cursor at 0
      EXPECT_EQ(psp_load_u16(CTX + 1532), 1u);
      EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_FLAGS), 0u);
      EXPECT_EQ(psp_load_u8(CTX + 1414), 0u);
    }
    EXPECT_EQ(seen.back(), c.sound);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "give " + n(PLAYER) + " 40 7 0"), seen.end());
    // The cursor is 10, so the entry starts 4 * 10 = 40 bytes into the list.
    EXPECT_EQ(psp_load_u16(STATE + 912 + 40), c.id);
    EXPECT_EQ(psp_load_u16(STATE + 914 + 40), c.count);
    EXPECT_EQ(state(), c.state);
    // The item is reported to notable_item_update only when the pouch took all or part of the
    // stack.
    const bool notable = c.result < 3;
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "notable 40") != seen.end(), notable);
  }
}

TEST_F(ItemListTest, TakeRefusedAndButtons) {
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR, 3);
  buttons = 0x4000;
  for (u32 r : {255u, 0u}) {  // no room: refused
    seen.clear();
    state(1);
    entry(3, 40, 7);
    room = r;
    update();
    EXPECT_EQ(seen.back(), "sound 21");
  }
  seen.clear();
  // An id of 0 is refused by itself: with room 5 the blocked flag stays 0xFF, so only the empty
  // entry can cause the sound.
  entry(3, 0, 0);  // empty
  room = 5;
  update();
  EXPECT_EQ(seen.back(), "sound 21");
  // a cursor move ends the frame: column first, then the row over the rows of the grid
  entry(3, 40, 7);
  // Cursor 3 is column 3 of row 0. A step right gives 0 * 8 + 4 = 4, and the row routine is not
  // called once the column has moved. Cross is still held, yet nothing is given in that frame.
  moved_leftright = 1;
  seen.clear();
  update();
  EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR), 4u);
  EXPECT_EQ(seen.back(), "leftright 8");
  moved_leftright = 0;
  moved_updown = 1;
  // From cursor 4 a step down gives 1 * 8 + 4 = 12. The two-row byte makes the row limit 2 where
  // it would otherwise be 4.
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_TWO_ROWS, 1);
  update();
  EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR), 12u);
  EXPECT_EQ(seen.back(), "updown sp 2");
  moved_updown = 0;
  // square toggles the view, circle closes it, then goes back to the choice
  struct Step {
    u32 buttons, flags_before, flags_after, state_after;
    std::string sound;
  };
  const Step steps[] = {
      {0x8000, 0, 1, 1, "sound 9"}, {0x8000, 1, 0, 1, "sound 20"},
      {0x2000, 1, 0, 1, "sound 20"}, {0x2000, 0x6, 0, 0, "sound 20"},  // back: every flag cleared
  };
  for (const auto& s : steps) {
    seen.clear();
    state(1);
    buttons = s.buttons;
    psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_FLAGS, s.flags_before);
    psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CHOICE, 1);
    update();
    EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_FLAGS), s.flags_after);
    EXPECT_EQ(state(), s.state_after);
    EXPECT_EQ(seen.back(), s.sound);
  }
  // Left by the last step, which went back to the choice: help group 6, and code 5 from choice 1 +
  // 4.
  EXPECT_EQ(psp_load_u8(CTX + 1534), 6u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 5u);
}

TEST_F(ItemListTest, StoreKeepsTheRest) {
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR, 2);
  buttons = 0x4000;
  room = 9;
  for (u32 rest : {0u, 3u}) {
    seen.clear();
    state(2);
    // A count above the signed 16-bit range: the storage call must get 65534. State 1 sign-extends
    // the count it passes on, state 2 does not.
    entry(2, 41, 0xFFFE);
    left_over = rest;
    update();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "store 41 65534 65535"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "notable 41"), seen.end());
    // With nothing left over both halves of the entry are cleared. With 3 left the id stays and 3
    // becomes the new count, announced with the refusal sound although part was stored.
    EXPECT_EQ(psp_load_u16(STATE + 912 + 8), rest == 0 ? 0u : 41u);
    EXPECT_EQ(psp_load_u16(STATE + 914 + 8), rest);
    EXPECT_EQ(seen.back(), rest == 0 ? "sound 25" : "sound 21");
  }
}

TEST_F(ItemListTest, Exchange) {
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR, 6);
  // Pouch cursor 4 selects the slot at POUCH + 16, and list cursor 6 the entry 24 bytes into the
  // list. `room` is 0 here, so the entry is flagged as blocked, but the exchange does not look at
  // that flag.
  psp_store_u8(CTX + 1414, 4);
  entry(6, 30, 2);
  psp_store_u16(POUCH + 16, 31);
  psp_store_u16(POUCH + 18, 9);
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_FLAGS, 1);
  psp_store_u16(CTX + 1532, 7);
  state(3);
  buttons = 0x4000;
  update();
  // The swap holds the list's pair in registers while the slot's pair is copied into the list,
  // then writes the held pair to the slot. Both id and count have to cross over, or a stack would
  // be lost or doubled.
  EXPECT_EQ(psp_load_u16(STATE + 912 + 24), 31u);
  EXPECT_EQ(psp_load_u16(STATE + 914 + 24), 9u);
  EXPECT_EQ(psp_load_u16(POUCH + 16), 30u);
  EXPECT_EQ(psp_load_u16(POUCH + 18), 2u);
  // The id marked is the one that went into the pouch (30), not the one that came out (31).
  EXPECT_NE(std::find(seen.begin(), seen.end(), "obtained " + n(STORAGE) + " 30"), seen.end());
  EXPECT_EQ(calls(eb::pouch_slot_ptr::address), 2u);  // the slot looked up again for the store
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 0u);
  EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_FLAGS), 0u);
  EXPECT_EQ(seen.back(), "sound 19");
  // circle: the view off first, then back to state 1
  for (u32 flags : {1u, 0u}) {
    seen.clear();
    state(3);
    psp_store_u16(CTX + 1532, 7);
    psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_FLAGS, flags);
    buttons = 0x2000;
    update();
    EXPECT_EQ(state(), flags ? 3u : 1u);
    EXPECT_EQ(psp_load_u16(CTX + 1532), flags ? 7u : 0u);
    EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_FLAGS), 0u);
    EXPECT_EQ(seen.back(), "sound 20");
  }
  seen.clear();
  state(3);
  // The view is off after the last circle, so square turns it on with sound 9, and the state stays
  // 3.
  buttons = 0x8000;
  update();
  EXPECT_EQ(seen.back(), "sound 9");
  // A button other than cross, circle or square reaches the pouch cursor routine, with 24 as its
  // limit.
  buttons = 0x0040;
  update();
  EXPECT_EQ(seen.back(), "pouchcursor 64 24");
}

TEST_F(ItemListTest, ConfirmPayoutDoneAndCountdown) {
  struct Case {
    u32 buttons, cursor, state, cursor_after;
    std::string last;
  };
  // Left or right flips the answer even when cross is down in the same frame. Cross on answer 1
  // moves to state 5 in silence, since the sound belongs to the payout a frame later. Cross on
  // answer 0 and circle on either answer go back to the choice.
  const Case cases[] = {
      {0x0080, 0, 4, 1, "sound 23"}, {0x4020, 1, 4, 0, "sound 23"},  // left or right first
      {0x4000, 1, 5, 1, ""},         {0x4000, 0, 0, 0, "sound 20"}, {0x2000, 1, 0, 1, "sound 20"},
      {0x0010, 1, 4, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons * 10 + c.cursor);
    seen.clear();
    state(4);
    psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CONFIRM, c.cursor);
    // Flags other than the view bit: going back to the choice clears the whole byte, while staying
    // in state 4 or entering state 5 leaves it at 6.
    psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_FLAGS, 0x6);
    psp_store_u32(CTX + MENU_CONTEXT_ITEM_LIST_COUNTDOWN, 100);
    buttons = c.buttons;
    EXPECT_EQ(update(), 1u);
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_CONFIRM), c.cursor_after);
    EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_ITEM_LIST_FLAGS), c.state == 0 ? 0u : 6u);
    EXPECT_EQ(seen.empty() ? std::string() : seen.back(), c.last);
  }
  buttons = 0;
  seen.clear();
  state(5);
  EXPECT_EQ(update(), 1u);
  // The total value is computed first and becomes the amount added to the money; the sound
  // follows.
  EXPECT_EQ(seen, (std::vector<std::string>{"money " + n(STATE) + " 1234", "sound 36"}));
  EXPECT_EQ(state(), 6u);
  seen.clear();
  // State 6 returns 0 without passing through the countdown tail, so its result does not depend on
  // the time left.
  EXPECT_EQ(update(1), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"pouchcopy " + n(PLAYER)}));
  EXPECT_EQ(update(1), 0u);  // each further call copies again
  // the countdown runs out in any state 0 to 4: the payout, and the screen goes on
  for (u32 s = 0; s < 5; ++s) {
    seen.clear();
    state(s);
    psp_store_u32(CTX + MENU_CONTEXT_ITEM_LIST_COUNTDOWN, 1);
    EXPECT_EQ(update(1), 1u);
    EXPECT_EQ(state(), 6u) << s;
    EXPECT_EQ(seen.back(), "sound 36");
    state(s);
    psp_store_u32(CTX + MENU_CONTEXT_ITEM_LIST_COUNTDOWN, 2);
    seen.clear();
    EXPECT_EQ(update(1), 1u);
    EXPECT_EQ(state(), s);
  }
}

// The drawing, with the pieces in their tables and every drawing call logged.
class ItemListDrawTest : public ItemListTest {
 protected:
  void SetUp() override {
    ItemListTest::SetUp();
    // States 0 and 3 share the help piece, and 5 and 6 go straight to the join, so they have no
    // prompt. In the body table below, 4 and 6 share the grid without a cursor, and 5 draws no
    // body.
    const u32 prompts[7] = {eb::item_list_prompt_help::address, eb::item_list_prompt_take::address,
                            eb::item_list_prompt_store::address, eb::item_list_prompt_help::address,
                            eb::item_list_prompt_confirm::address, eb::item_list_prompt_join::address,
                            eb::item_list_prompt_join::address};
    const u32 bodies[7] = {eb::item_list_body_choose::address,   eb::item_list_body_take::address,
                           eb::item_list_body_store::address,    eb::item_list_body_exchange::address,
                           eb::item_list_body_overview::address, eb::item_list_body_join::address,
                           eb::item_list_body_overview::address};
    for (u32 i = 0; i < 7; ++i) {
      psp_store_u32(0x08930A78 + 4 * i, prompts[i]);
      psp_store_u32(0x08930A5C + 4 * i, bodies[i]);
    }
    // Consecutive ids make a logged text name its index: 705 is the prompt of state 1, 706 that of
    // state 2, 707 the no-room text, and 700 or 701 the question by its answer.
    for (u32 i = 0; i < 8; ++i) psp_store_u16(0x089AC590 + 2 * i, 700 + i);
    // 0xFFF6 is -10 as a signed 16-bit number, so "sprite -10 90 53" shows that the x position is
    // sign-extended on its way through the stack.
    psp_store_u16(0x08938650, 0xFFF6);
    psp_store_u16(0x08938652, 90);
    psp_store_u32(CTX + 1512, 4);
    // The message block pointer and, below, the id of the countdown's format text; the lookup fake
    // checks both.
    psp_store_u32(0x09A44C5C, 0x08B50000);
    psp_store_u16(0x089B53E4, 33);
    fake_fn(eb::text_set_layer::address, [this] {
      // The layer byte is read from the context at the moment of the call, which shows that the
      // draw layer was stored before the text layer was set.
      seen.push_back("layer " + n(psp_load_u8(CTX + 1332)) + " " + n(reg(R_A1)));
    });
    log_ctx_fn(eb::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(eb::menu_backdrop_draw::address, "backdrop", {});
    log_ctx_fn(eb::menu_help_line_draw::address, "help", {R_A1, R_A2, R_A3});
    log_fn(eb::game_data_table0_record::address, "text", {R_A1}, MESSAGES);
    log_ctx_fn(eb::ui_text_line_draw::address, "line", {R_A1, R_A2, R_A3});
    log_ctx_fn(eb::ui_text_draw_style64::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(eb::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_fn(eb::text_printf_layout::address, "layout", {R_A1, R_A2, R_A3});
    log_ctx_fn(eb::money_panel_draw::address, "money", {R_A1, R_A2});
    log_ctx_fn(eb::item_list_grid_draw::address, "grid", {R_A1, R_A2, R_A3});
    log_ctx_fn(eb::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_fn(eb::text_set_attr_302::address, "attr", {R_A1});
    log_fn(eb::ui_text_box_draw_framed::address, "right", {R_A0, R_A1, R_A2, R_A3});
    fake_fn(eb::ui_icon_row_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), 0x08938628u);
      // The drawing rewrites the row record at +8, +12 and +16 shortly before this call, so those
      // fields are logged here, at the time of use, beside the chosen index and the two values in
      // t0 and t1.
      seen.push_back("row " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1)) + " " +
                     n(psp_load_u16(0x08938630)) + " " + n(psp_load_u32(0x08938634)) + " " +
                     n(psp_load_u32(0x08938638)));
    });
    fake_fn(0x09A63198, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B50000u);
      EXPECT_EQ(reg(R_A1), 33u);
      reg(R_V0) = 0x08B60000;
    });
    log_fn(eb::sprintf::address, "sprintf", {R_A1, R_A2});
    log_ctx_fn(eb::menu_pouch_line_draw::address, "pouchline", {R_A1, R_A2, R_A3, R_T0});
  }
  void draw(u32 form) {
    seen.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = form;
    run(eb::menu_screen_draw_d::address);
  }
};

// A state of 7 or more has no prompt and no body piece: the choice row keeps the colour last
// stored.
TEST_F(ItemListDrawTest, StateBeyondTheTablesDrawsOnlyTheJoin) {
  state(7);
  // A colour no body piece stores; finding it in the row line proves that nothing rewrote it.
  psp_store_u32(0x08938638, 0x12345678);
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CHOICE, 2);
  draw(1);
  // In the lobby form there is no layer 9 pass with the backdrop and no countdown text, so just
  // the two layer set-ups and the choice row remain.
  const std::vector<std::string> want = {"layer 10 1", "2d", "layer 10 1", "2d",
                                         "row 2 255 0 22 " + n(0x089AD0FC) + " " + n(0x12345678)};
  EXPECT_EQ(seen, want);
}

TEST_F(ItemListDrawTest, InGameTakeState) {
  state(1);
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR, 11);
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_BLOCKED, 0);
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CHOICE, 1);
  // The time is divided by 30 as a signed number and truncated towards zero: -61 / 30 = -2.
  psp_store_u32(CTX + MENU_CONTEXT_ITEM_LIST_COUNTDOWN, 0xFFFFFFC3);  // -61: shown as -2
  draw(0);
  // The whole call order of the in-game form. The text buffer is at sp + 28 inside the 96-byte
  // frame; the frame is closed again when the list is built, so its address is the current sp - 96
  // + 28.
  const std::vector<std::string> want = {
      "layer 10 1", "2d", "layer 9 0", "2d", "backdrop", "layer 10 1", "2d",
      "text 705", "line " + n(0x08938654) + " " + n(MESSAGES) + " 255",
      "money 0 0", "grid 11 0 0", "sprite -10 90 53",
      "row 1 255 4 22 " + n(0x089B5564) + " " + n(0x80808080),
      "sprintf " + n(0x08B60000) + " -2", "line " + n(0x0893863C) + " " + n(reg(R_SP) - 96 + 28) + " 255",
  };
  EXPECT_EQ(seen, want);
}

TEST_F(ItemListDrawTest, PiecesByStateAndForm) {
  struct Case {
    u32 state, form, flags, help_flag;
    std::vector<std::string> has, lacks;
  };
  // With the view on, the help line shows id + 24: the list entry's 66 gives 90 in state 1, pouch
  // slot 4's 88 gives 112 in state 3. The order of the cases matters: state 5 stores no row
  // colour, so its 0x80808080 is left over from an earlier case. State 2 passes -1 to the grid
  // even when blocked and draws the no-room text instead.
  const Case cases[] = {
      {0, 1, 0, 4, {"help 6 9 -1", "row 1 255 0 22 " + n(0x089AD0FC) + " " + n(0x8000C040)}, {"backdrop", "money 0 0"}},
      {0, 0, 0, 4, {"row 1 255 4 22 " + n(0x089B5564) + " " + n(0x8000C040)}, {"help 6 9 -1"}},
      {2, 1, 0, 4, {"text 706", "grid 11 0 -1", "attr 2", "text 707", "right 456 180 " + n(MESSAGES) + " 14"}, {}},
      {3, 1, 0, 4, {"help 6 9 -1", "grid 11 1 0", "layer 11 2", "pouchline 4 " + n(0x8000C040) + " 16 2"}, {}},
      {4, 1, 0, 4, {"box 1 2 3 4 255", "pair 14 14", "text 701", "layout 224 213 " + n(MESSAGES), "grid -1 0 0"},
       {"sprite -10 90 53"}},
      {1, 1, 1, 4, {"help 1 " + n(24 + 66) + " -1", "grid 11 0 0"}, {"sprite -10 90 53"}},  // the view on
      {3, 1, 1, 4, {"help 1 " + n(24 + 88) + " -1"}, {}},
      {5, 1, 1, 4, {"row 1 255 0 22 " + n(0x089AD0FC) + " " + n(0x80808080)}, {"help 1 90 -1", "grid 11 0 -1"}},
      {6, 1, 0, 4, {"grid -1 0 0"}, {}},
      {1, 1, 0, 0, {"grid 11 0 0"}, {"text 705"}},  // help flag clear: no prompt
  };
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CURSOR, 11);
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_BLOCKED, 0);
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CHOICE, 1);
  psp_store_u8(CTX + 1534, 6);
  psp_store_u16(CTX + 1532, 9);
  psp_store_u8(CTX + 1414, 4);
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_CONFIRM, 1);
  // Distinct values 1 to 4 in the prompt box, so "box 1 2 3 4 255" shows that each field reaches
  // its own argument.
  for (u32 i = 0; i < 4; ++i) psp_store_u16(0x08938654 + 2 * i, i + 1);
  entry(11, 66, 1);
  psp_store_u16(POUCH + 16, 88);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state * 100 + c.form * 10 + c.flags);
    state(c.state);
    psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_FLAGS, c.flags);
    psp_store_u32(CTX + 1512, c.help_flag);
    draw(c.form);
    // Membership only, without order; the full sequence is checked in the in-game test above.
    for (const auto& h : c.has) EXPECT_NE(std::find(seen.begin(), seen.end(), h), seen.end()) << h;
    for (const auto& l : c.lacks) EXPECT_EQ(std::find(seen.begin(), seen.end(), l), seen.end()) << l;
  }
  // the two-row form's choice row
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_TWO_ROWS, 1);
  // The two-row byte is tested before the form, so it decides the row's text and its 24 even
  // in-game, where the four-row grid would give 22.
  state(0);
  draw(0);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "row 1 255 4 24 " + n(0x089B556C) + " " + n(0x8000C040)), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "backdrop"), seen.end());
}

}  // namespace
