// The tip popup and list screens: opening a pending tip, page turns and closing with their
// sounds, the list's cursor record and confirmation, and what the two draw routines draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/tip_tables.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace gt = game::game_task;

// Drives the popup and list routines through run(), which passes one menu context at M, and checks
// the bytes they leave there along with the calls they make. Their callees are fakes: note() logs
// the argument registers, and a few fields of the test class choose the answers, such as whether a
// tip is unlocked. The two frame fakes also write a layout into the caller's record, because the
// draw routines read their text positions back from it. State in M carries over between runs
// within a test, so several tests are sequences whose order matters.
constexpr u32 M = 0x08B00000, GS = 0x08C00000, WA = 0x08C80000, SM = 0x08C90000, TS = 0x08CA0000;
constexpr u32 STORE = 0x08CB0000;

// One logged call with a0 to a3, t0 and t1. The registers t2 and t3 are not kept; the sound fake
// checks them on the spot.
struct Seen {
  std::string name;
  u32 a[6];
};

class TipScreensTest : public GuestTest {
 protected:
  std::vector<Seen> log;
  // The defaults let everything through: no other window, each tip unlocked, three pages, and the
  // list allowed. A kind_switch of 1 makes the list refuse to open.
  u32 window_busy = 0, unlocked = 1, pages = 3, kind_switch = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The message lookup belongs to this second module, so both must be registered.
    register_module(gt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(WORK_AREA_PTR, WA);
    psp_store_u32(SOUND_MANAGER_PTR, SM);
    psp_store_u32(TEXT_SYSTEM_PTR, TS);
    psp_store_u32(MESSAGE_BLOCK_PTR, STORE);
    psp_store_u32(GS + GAME_STATE_FLAGS, GAME_STATE_TIPS_ENABLED);
    // The list heading's message id; the halfword set next is the id of the placeholder for locked
    // tips. They differ so that the lookups can be told apart.
    psp_store_u16(0x089B54E8, 0x501);
    psp_store_u16(0x089B5614, 0x502);
    // This fake and the one for byte46_kind_switch log nothing, so their calls do not appear in
    // names().
    fake_fn(eb::save_flag_6af1a_test::address, [this] { reg(R_V0) = window_busy; });
    fake_fn(eb::tip_page_count::address, [this] {
      note("pages");
      reg(R_V0) = pages;
    });
    fake_fn(eb::tip_unlocked::address, [this] {
      note("unlocked?");
      reg(R_V0) = unlocked == 2 ? (reg(R_A2) & 1) : unlocked;  // 2: odd items only
    });
    fake_fn(eb::byte46_kind_switch::address, [this] { reg(R_V0) = kind_switch; });
    fake_fn(eb::random16::address, [this] {
      note("random");
      // The high bit shows whether the number is cut to 16 bits before the division: uncut,
      // 0x10005 mod 3 would be 0.
      reg(R_V0) = 0x10005;  // (0x0005) mod 3 = 2
    });
    fake_fn(eb::tip_title_text::address, [this] {
      note("title");
      // Titles, page texts and looked-up messages each get a base address of their own plus the
      // number asked for, so a text pointer seen later tells both its source and its item, page or
      // id.
      reg(R_V0) = 0x08D00000 + reg(R_A2);
    });
    fake_fn(eb::tip_page_text::address, [this] {
      note("page text");
      reg(R_V0) = 0x08D10000 + reg(R_A3);
    });
    fake_fn(gt::data_block_entry_lookup::address, [this] {
      note("lookup");
      reg(R_V0) = 0x08D20000 + reg(R_A1);
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      note("sound");
      for (int r = R_T0; r <= R_T3; ++r) EXPECT_EQ(reg(r), 0u);
      // The stack pointer is still the caller's here, so this reads the word that sound_args
      // clears in the caller's frame.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 16), 0u);
    });
    fake_fn(eb::tip_list_frame_draw::address, [this] {
      note("list frame");
      // tip_list_draw takes its row positions from this record on its own stack, so the fake has
      // to fill in the fields it reads.
      psp_store_u16(reg(R_A1) + 12, 40);   // text x
      psp_store_u16(reg(R_A1) + 14, 50);   // first row's y
      psp_store_u16(reg(R_A1) + 16, 20);   // row step
    });
    fake_fn(eb::tip_window_frame_draw::address, [this] {
      note("window frame");
      psp_store_u16(reg(R_A1) + 0, 30);    // x
      psp_store_u16(reg(R_A1) + 2, 60);    // y
      psp_store_u16(reg(R_A1) + 12, 44);   // text x
      // A negative y, to show that tip_window_draw sign-extends it for the text call.
      psp_store_u16(reg(R_A1) + 14, 0xFFF0);  // text y, -16
      psp_store_u8(reg(R_A1) + 16, 7);     // text attribute
    });
    for (auto [address, name] : std::vector<std::pair<u32, const char*>>{
             {eb::pause_enter::address, "window open"},
             {eb::pause_leave::address, "window closing"},
             {eb::menu_grid_cursor_input::address, "cursor"},
             {eb::text_printf_attr::address, "printf"},
             {eb::text_set_attr_351::address, "attribute"},
             {eb::text_printf_layout_attr::address, "page"},
             {eb::ui_text_box_draw_set64::address, "box"},
             {eb::ui_icon_cell_draw::address, "cells"}}) {
      // The name is captured by value because the list of pairs is gone by the time the fake runs.
      fake_fn(address, [this, name] { note(name); });
    }
  }
  void note(const char* name) {
    log.push_back({name, {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const Seen& s : log) n.push_back(s.name);
    return n;
  }
  // Bank and sound number of each sound request, in the order they were made.
  std::vector<std::pair<u32, u32>> sounds() const {
    std::vector<std::pair<u32, u32>> s;
    for (const Seen& e : log) {
      if (e.name == "sound") s.push_back({e.a[1], e.a[2]});
    }
    return s;
  }
  // Both argument registers are set afresh for each call, as the last one may have changed them.
  // The result is v0, which has a meaning only for the input and open routines.
  u32 run(u32 function, u32 x1 = 0) {
    reg(R_A0) = M, reg(R_A1) = x1;
    call(function);
    return reg(R_V0);
  }
  // Takes an offset into the context, not a guest address.
  static u32 byte(u32 at) { return psp_load_u8(M + at); }
};

TEST_F(TipScreensTest, PendingTipOpensOnlyWithoutAnotherWindow) {
  psp_store_u8(M + MENU_CONTEXT_TIP_CURRENT_SET, 4);
  psp_store_u8(M + MENU_CONTEXT_TIP_ITEM, 6);
  psp_store_u8(M + MENU_CONTEXT_TIP_PAGE, 2);
  // The refused run must leave the tip pending, so that it can still open later.
  window_busy = 1;
  psp_store_u8(M + MENU_CONTEXT_TIP_PENDING, 1);
  run(eb::tip_popup_show_pending::address);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_PENDING), 1u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_POPUP_STATE), 0u);
  // 0x100 has a low byte of 0, which is not 1, so the tip opens.
  window_busy = 0x100;  // only the low byte counts
  run(eb::tip_popup_show_pending::address);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_PENDING), 0u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_POPUP_STATE), 1u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_PAGE), 0u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_PAGES), 3u);
  // The refused run logged nothing, so this is the second run alone. The random number has to come
  // before the sound because it picks which of three sounds of bank 3 is played.
  EXPECT_EQ(names(), (std::vector<std::string>{"pages", "window open", "random", "sound"}));
  EXPECT_EQ(log[0].a[1], 4u);
  EXPECT_EQ(log[0].a[2], 6u);
  EXPECT_EQ(log[1].a[0], GS);
  EXPECT_EQ(log[2].a[0], WA);
  EXPECT_EQ(log[2].a[1], 1u);
  EXPECT_EQ(sounds(), (std::vector<std::pair<u32, u32>>{{3, 2}}));
  log.clear();
  // The pending byte was cleared on opening, so a further call neither reopens the popup nor
  // counts its state up again.
  run(eb::tip_popup_show_pending::address);  // nothing pending any more
  EXPECT_TRUE(sounds().empty());
}

TEST_F(TipScreensTest, PopupInput) {
  struct Case {
    u32 state, page, pages, buttons;
    u32 result, state_after, page_after;
    std::vector<std::pair<u32, u32>> sounds;
  } const CASES[] = {
      {1, 0, 3, 0x2000, 0, 0, 0, {{0, 20}}},          // circle closes
      {1, 0, 3, 0x2080, 0, 0, 0, {{0, 20}}},          // circle first
      {1, 1, 3, 0x0080, 1, 1, 0, {{0, 23}}},          // left
      {1, 0, 3, 0x0080, 1, 1, 0, {}},                 // left on the first page
      {1, 1, 3, 0x0020, 1, 1, 2, {{0, 23}}},          // right
      {1, 2, 3, 0x0020, 1, 1, 2, {}},                 // right on the last page
      {1, 0, 1, 0x00A0, 1, 1, 0, {}},                 // one page: nothing
      {1, 1, 3, 0x00A0, 1, 1, 0, {{0, 23}}},          // left before right
      {1, 0, 0, 0x0020, 1, 1, 0, {}},                 // no pages: 0 < -1 fails
      {0, 0, 3, 0x2000, 0, 0, 0, {}},                 // closed
      {2, 0, 3, 0x2000, 2, 2, 0, {}},                 // any other state is returned
  };
  // Each case sets state, page and page count anew, so no case depends on the one before. Right on
  // the last page does nothing because 2 < 3 - 1 fails.
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.page << " " << std::hex << c.buttons);
    log.clear();
    psp_store_u8(M + MENU_CONTEXT_TIP_POPUP_STATE, c.state);
    psp_store_u8(M + MENU_CONTEXT_TIP_PAGE, c.page);
    psp_store_u8(M + MENU_CONTEXT_TIP_PAGES, c.pages);
    EXPECT_EQ(run(eb::tip_popup_input::address, c.buttons), c.result);
    EXPECT_EQ(byte(MENU_CONTEXT_TIP_POPUP_STATE), c.state_after);
    EXPECT_EQ(byte(MENU_CONTEXT_TIP_PAGE), c.page_after);
    EXPECT_EQ(sounds(), c.sounds);
    // The pause may be left only when circle closes an open popup; leaving it in state 0 or 2
    // would have no matching pause_enter.
    const bool closed = c.state == 1 && (c.buttons & 0x2000) != 0;
    const std::vector<std::string> n = names();
    EXPECT_EQ(std::count(n.begin(), n.end(), "window closing"), closed ? 1 : 0);
  }
  // With tips off the routine returns 0 before it looks at the state, so the stored 1 survives and
  // circle closes nothing.
  psp_store_u32(GS + GAME_STATE_FLAGS, 0);
  psp_store_u8(M + MENU_CONTEXT_TIP_POPUP_STATE, 1);
  EXPECT_EQ(run(eb::tip_popup_input::address, 0x2000), 0u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_POPUP_STATE), 1u);
}

TEST_F(TipScreensTest, ListOpensWithItsCursor) {
  struct Case {
    u32 tips, pages, last_rows;
  } const CASES[] = {{0, 0, 8}, {9, 2, 1}, {8, 1, 8}, {16, 2, 8}, {17, 3, 1}, {255, 32, 7}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.tips);
    // The filler shows which cursor bytes the routine writes; byte 0 must keep it.
    for (u32 i = 0; i < 12; ++i) psp_store_u8(M + MENU_CONTEXT_TIP_LIST_CURSOR + i, 0xAA);
    psp_store_u8(M + MENU_CONTEXT_TIP_SET_TIPS, c.tips);
    psp_store_u8(M + 4349, 5);
    psp_store_u8(M + MENU_CONTEXT_TIP_LIST_STATE, 5);
    // All low bits are set so that clearing just bit 2 shows as 0xFB.
    psp_store_u32(M + MENU_CONTEXT_MENU_FLAGS, 0xFF);
    EXPECT_EQ(run(eb::tip_list_open::address), 0u);
    EXPECT_EQ(psp_load_u16(M + MENU_CONTEXT_TIP_LIST_CURSOR + 4), 0u);
    EXPECT_EQ(byte(MENU_CONTEXT_TIP_LIST_CURSOR + 6), 8u);
    EXPECT_EQ(byte(MENU_CONTEXT_TIP_LIST_CURSOR + 7), 0u);
    EXPECT_EQ(byte(MENU_CONTEXT_TIP_LIST_CURSOR + 8), 0u);
    EXPECT_EQ(byte(MENU_CONTEXT_TIP_LIST_CURSOR + 9), c.pages);
    EXPECT_EQ(byte(MENU_CONTEXT_TIP_LIST_CURSOR + 10), c.last_rows);
    EXPECT_EQ(byte(MENU_CONTEXT_TIP_LIST_CURSOR + 0), 0xAAu);
    EXPECT_EQ(byte(4349), 0u);
    EXPECT_EQ(byte(MENU_CONTEXT_TIP_LIST_STATE), 0u);
    EXPECT_EQ(psp_load_u32(M + MENU_CONTEXT_MENU_FLAGS), 0xFBu);
  }
  const std::vector<std::string> n = names();
  // The log is not cleared between cases, so there is one opening for each of the six.
  EXPECT_EQ(std::count(n.begin(), n.end(), "window open"), 6);
  kind_switch = 1;
  EXPECT_EQ(run(eb::tip_list_open::address), 1u);
  psp_store_u32(GS + GAME_STATE_FLAGS, 0);
  // Back to the allowed answer, so that the second refusal can come only from the tips flag.
  kind_switch = 0;
  EXPECT_EQ(run(eb::tip_list_open::address), 1u);
}

TEST_F(TipScreensTest, ListInputBrowsingAndReading) {
  psp_store_u8(M + MENU_CONTEXT_TIP_CURRENT_SET, 2);
  psp_store_u8(M + MENU_CONTEXT_TIP_LIST_CURSOR + 9, 2);
  // The high byte tests the cut to 8 bits: 0x105 selects item 5.
  psp_store_u16(M + MENU_CONTEXT_TIP_LIST_CURSOR + 4, 0x105);
  // Closing by circle or start returns the buttons.
  for (u32 buttons : {0x2000u, 0x0008u, 0x4008u}) {
    log.clear();
    psp_store_u8(M + MENU_CONTEXT_TIP_LIST_STATE, 0);
    EXPECT_EQ(run(eb::tip_list_input::address, buttons), buttons);
    EXPECT_EQ(names(), std::vector<std::string>{"window closing"});
  }
  // Cross on an unlocked tip opens it at page 0.
  log.clear();
  psp_store_u8(M + MENU_CONTEXT_TIP_PAGE, 3);
  EXPECT_EQ(run(eb::tip_list_input::address, 0x4000), 0u);
  // The cursor routine runs before cross is looked at, so a press that also moves the cursor
  // confirms the newly selected item.
  EXPECT_EQ(names(), (std::vector<std::string>{"cursor", "unlocked?", "pages", "sound"}));
  EXPECT_EQ(log[0].a[1], M + MENU_CONTEXT_TIP_LIST_CURSOR);
  EXPECT_EQ(log[0].a[2], 0x4000u);
  EXPECT_EQ(log[0].a[3], 0u);
  EXPECT_EQ(log[1].a[1], 2u);
  EXPECT_EQ(log[1].a[2], 5u);  // the selected item's low byte
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_ITEM), 5u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_PAGE), 0u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_PAGES), 3u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_LIST_STATE), 1u);
  EXPECT_EQ(sounds(), (std::vector<std::pair<u32, u32>>{{0, 19}}));
  // Reading: page turns, then circle back to the list.
  log.clear();
  // Continues from the tip opened above, at page 0 of 3: right goes to page 1, left back to 0.
  EXPECT_EQ(run(eb::tip_list_input::address, 0x0020), 0u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_PAGE), 1u);
  EXPECT_EQ(run(eb::tip_list_input::address, 0x0080), 0u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_PAGE), 0u);
  // Start has no effect while a tip is read; circle returns to the list, so the result is 0 and
  // not the buttons.
  EXPECT_EQ(run(eb::tip_list_input::address, 0x2008), 0u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_LIST_STATE), 0u);
  EXPECT_EQ(sounds(), (std::vector<std::pair<u32, u32>>{{0, 23}, {0, 23}, {0, 20}}));
  // A locked tip only sounds; other buttons only move the cursor; no pages: nothing at all.
  log.clear();
  unlocked = 0;
  EXPECT_EQ(run(eb::tip_list_input::address, 0x4000), 0u);
  EXPECT_EQ(byte(MENU_CONTEXT_TIP_LIST_STATE), 0u);
  EXPECT_EQ(sounds(), (std::vector<std::pair<u32, u32>>{{0, 21}}));
  log.clear();
  EXPECT_EQ(run(eb::tip_list_input::address, 0x0040), 0u);
  EXPECT_EQ(names(), std::vector<std::string>{"cursor"});
  log.clear();
  // With no pages the list skips both the cursor and the confirmation, leaving only circle and
  // start to act.
  psp_store_u8(M + MENU_CONTEXT_TIP_LIST_CURSOR + 9, 0);
  EXPECT_EQ(run(eb::tip_list_input::address, 0x4000), 0u);
  EXPECT_TRUE(log.empty());
  // A state that is neither browsing nor reading ignores even circle.
  psp_store_u8(M + MENU_CONTEXT_TIP_LIST_STATE, 2);
  EXPECT_EQ(run(eb::tip_list_input::address, 0x2000), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(TipScreensTest, ListDrawsTheRowsOfThePage) {
  psp_store_u8(M + MENU_CONTEXT_TIP_CURRENT_SET, 2);
  psp_store_u8(M + MENU_CONTEXT_TIP_LIST_CURSOR + 7, 1);
  psp_store_u8(M + MENU_CONTEXT_TIP_LIST_CURSOR + 8, 1);  // page 1: items 8 on
  psp_store_u8(M + MENU_CONTEXT_TIP_LIST_CURSOR + 9, 2);
  struct Case {
    u32 tips, rows;
  } const CASES[] = {{11, 3}, {16, 8}, {20, 8}, {0, 1}};  // the first row is always drawn
  unlocked = 2;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.tips);
    log.clear();
    psp_store_u8(M + MENU_CONTEXT_TIP_SET_TIPS, c.tips);
    run(eb::tip_list_draw::address);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].name, "lookup");
    EXPECT_EQ(log[0].a[0], STORE);
    EXPECT_EQ(log[0].a[1], 0x501u);
    EXPECT_EQ(log[1].name, "list frame");
    EXPECT_EQ(log[1].a[2], 0x08D20501u);
    EXPECT_EQ(log[1].a[3], 1u);
    EXPECT_EQ(log[1].a[4], 1u);
    EXPECT_EQ(log[1].a[5], 2u);
    std::vector<Seen> rows;
    for (const Seen& s : log) {
      // Each row also logs an unlock test and a title or placeholder lookup; only the text call
      // stands for a drawn row.
      if (s.name == "printf") rows.push_back(s);
    }
    ASSERT_EQ(rows.size(), c.rows);
    for (u32 r = 0; r < c.rows; ++r) {
      const u32 item = 8 + r;
      EXPECT_EQ(rows[r].a[0], TS);
      EXPECT_EQ(rows[r].a[1], 40u);
      EXPECT_EQ(rows[r].a[2], 50 + 20 * r);
      // Odd items are unlocked and get colour 0 with their own title; even ones get colour 10 and
      // the placeholder text.
      EXPECT_EQ(rows[r].a[3], item & 1 ? 0u : 10u);
      EXPECT_EQ(rows[r].a[4], TIP_FORMAT);
      EXPECT_EQ(rows[r].a[5], item & 1 ? 0x08D00000 + item : 0x08D20502u);
    }
  }
}

TEST_F(TipScreensTest, WindowDrawsTheTipOnScreen) {
  psp_store_u8(M + MENU_CONTEXT_TIP_CURRENT_SET, 2);
  psp_store_u8(M + MENU_CONTEXT_TIP_ITEM, 5);
  psp_store_u8(M + MENU_CONTEXT_TIP_PAGE, 1);
  psp_store_u8(M + MENU_CONTEXT_TIP_PAGES, 4);
  // The list draws the opened tip (mode 1); the popup its own (mode 0) only while it is open.
  psp_store_u8(M + MENU_CONTEXT_TIP_LIST_STATE, 1);
  run(eb::tip_list_draw::address);
  // The title comes before the frame because the frame draws it as its heading. The attribute and
  // the text position come after, since they are read from the record the frame fills.
  EXPECT_EQ(names(), (std::vector<std::string>{"title", "window frame", "attribute", "page text", "page", "box", "cells"}));
  EXPECT_EQ(log[1].a[2], 0x08D00005u);
  EXPECT_EQ(log[1].a[3], 1u);
  EXPECT_EQ(log[1].a[4], 4u);
  EXPECT_EQ(log[1].a[5], 1u);
  EXPECT_EQ(log[2].a[0], TS);
  // The low byte of the record's line pitch, passed on as the text attribute.
  EXPECT_EQ(log[2].a[1], 7u);
  EXPECT_EQ(log[3].a[0], M);
  EXPECT_EQ(log[3].a[1], 2u);
  EXPECT_EQ(log[3].a[2], 5u);
  EXPECT_EQ(log[3].a[3], 1u);
  EXPECT_EQ(log[4].a[0], TS);
  EXPECT_EQ(log[4].a[1], 44u);
  EXPECT_EQ(log[4].a[2], 0xFFFFFFF0u);
  EXPECT_EQ(log[4].a[3], 0u);
  EXPECT_EQ(log[4].a[4], TIP_FORMAT);
  EXPECT_EQ(log[4].a[5], 0x08D10001u);
  EXPECT_EQ(log[5].a[0], M);
  // Unlike the text coordinates, the box and cell positions are cut to 16 bits, so -34 arrives as
  // 0xFFDE without sign extension.
  EXPECT_EQ(log[5].a[1], 0x10000u - 34);  // 30 - 64, as 16 bits
  EXPECT_EQ(log[5].a[2], 60u);
  EXPECT_EQ(log[5].a[3], 64u);
  EXPECT_EQ(log[5].a[4], 64u);
  EXPECT_EQ(log[5].a[5], 255u);
  EXPECT_EQ(log[6].a[1], 0x10000u - 28);  // 30 - 58
  EXPECT_EQ(log[6].a[2], 67u);
  EXPECT_EQ(log[6].a[3], 108u);
  EXPECT_EQ(log[6].a[4], 180u);
  log.clear();
  psp_store_u8(M + MENU_CONTEXT_TIP_LIST_STATE, 2);
  run(eb::tip_list_draw::address);
  EXPECT_TRUE(log.empty());
  // A closed popup returns before it reaches the window routine, so not even the title is looked
  // up.
  psp_store_u8(M + MENU_CONTEXT_TIP_POPUP_STATE, 0);
  run(eb::tip_popup_draw::address);
  EXPECT_TRUE(log.empty());
  psp_store_u8(M + MENU_CONTEXT_TIP_POPUP_STATE, 1);
  run(eb::tip_popup_draw::address);
  ASSERT_EQ(log.size(), 7u);
  // The popup passes mode 0 to the window frame, where the list passed 1; the sequence of seven
  // calls is equally long for both.
  EXPECT_EQ(log[1].a[5], 0u);
}

}  // namespace
