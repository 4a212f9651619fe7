// The entry details sheet: the common top, the three pages by the page byte (and none for other
// values), the header graphics with the blinking mark, and the member rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 SCREEN = 0x09B40000, HEADER = 0x09B48000, CTX = 0x08C80000, TEXT = 0x08C90000, WORK = 0x08A80000;
constexpr u32 LOBBY = 0x08CA0000, STATE = 0x08C60000, LIST_MENU = 0x08CB0000, SESSION = 0x08CC0000;
// The print fake tells these three text sources apart by address range, so MSG, DATA_TEXT and
// TABLE0 must keep this rising order.
constexpr u32 MSG = 0x09B60000, DATA_TEXT = 0x09B70000, TABLE0 = 0x09B78000;

using Events = std::vector<std::string>;
// Values are printed as signed, which lets the expected events state negative coordinates and
// numbers directly.
std::string n(u32 v) { return std::to_string(kit::as_signed(v)); }

// Drives the sheet's main drawing routine with its header and member parts replaced by fakes. The
// result is a list of text events, compared in full, so a call that is added, dropped or moved
// makes a test fail.
class EntryDetailsTest : public GuestTest {
 protected:
  Events events;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CTX);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(RANK_FLAG_WORD_PTR, LIST_MENU);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    // Item k of layout A: x 100 + k, y 200 + k, width 30, height 10, step 20; of layout B: x 300 + k,
    // y 400 + k.
    for (u32 k = 0; k < 14; ++k) {
      // Coordinates rise with the item number, so an event tells which item was used: 109,209 is
      // item 9 of layout A and 305,405 item 5 of layout B.
      psp_store_u16(DETAILS_LAYOUT_A + 12 * k, 100 + k);
      psp_store_u16(DETAILS_LAYOUT_A + 12 * k + 2, 200 + k);
      psp_store_u16(DETAILS_LAYOUT_A + 12 * k + 4, 30);
      psp_store_u16(DETAILS_LAYOUT_A + 12 * k + 6, 10);
      psp_store_u32(DETAILS_LAYOUT_A + 12 * k + 8, 20);
      psp_store_u16(DETAILS_LAYOUT_B + 12 * k, 300 + k);
      psp_store_u16(DETAILS_LAYOUT_B + 12 * k + 2, 400 + k);
    }
    for (u32 i = 0; i < 20; ++i) psp_store_u16(0x09B05150 + 2 * i, 500 + i);
    for (u32 i = 0; i < 8; ++i) {
      // Label ids and colours are parallel tables with one index. The kind fake below gives 0x302,
      // whose low byte 2 selects id 602 and colour 12, the values seen in top().
      psp_store_u16(HOST_FIRST_LABEL_IDS + 2 * i, 600 + i);
      psp_store_u8(HOST_FIRST_LABEL_COLOURS + i, 10 + i);
      psp_store_u16(NAME_CARD_VALUE_IDS + 2 * i, 700 + i);
    }
    psp_store_u16(0x09B04DD4, 801);
    psp_store_u16(0x09B04DDE, 802);
    psp_store_u16(0x09B04DE4, 803);
    for (u32 i = 0; i < 32; ++i) {
      // Both tables have 32 halfwords and the second begins where the first ends. Their ranges 900
      // to 931 and 950 to 981 keep the slots apart in the events.
      psp_store_u16(0x089ACC04 + 2 * i, 900 + i);
      psp_store_u16(0x089ACC44 + 2 * i, 950 + i);
    }
    fake_fn(lt::entry_data_header::address, [this] { reg(R_V0) = HEADER; });
    fake_fn(lt::entry_data_text::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = DATA_TEXT + reg(R_A1);
    });
    fake_fn(lt::entry_kind_get::address, [this] {
      EXPECT_EQ(reg(R_A0), LIST_MENU);
      EXPECT_EQ(reg(R_A1), HEADER);
      reg(R_V0) = 0x302;  // kind 2
    });
    fake_fn(eb::text_set_attr_pair::address, [this] { log("attr " + n(reg(R_A1)) + "," + n(reg(R_A2))); });
    fake_fn(eb::text_set_attr_302::address, [this] { log("attr302 " + n(reg(R_A1))); });
    fake_fn(eb::text_set_attr_351::address, [this] { log("attr351 " + n(reg(R_A1))); });
    fake_fn(eb::ui_text_draw_style64::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log("window " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + "x" + n(reg(R_T0)) + " " + n(reg(R_T1)));
    });
    fake_fn(eb::text_printf::address, [this] {
      log("number line " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_T0)));
    });
    // The header routine is replaced here, so this test sees only that it is called, with which
    // arguments and at which point between the other draws.
    fake_fn(lt::entry_details_header_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), HEADER);
      log("header");
    });
    fake_fn(lt::entry_details_members_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      log("members");
    });
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = MSG + reg(R_A1); });
    fake_fn(eb::text_centred_left_x::address, [this] {
      log("centre on " + n(reg(R_A2)));
      // The expected prints show x as -16, so the caller has to sign-extend the low 16 bits of
      // this result before passing it on.
      reg(R_V0) = 0xFFF0;  // -16
    });
    fake_fn(eb::text_print_offset::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), 1u);  // the shadow's colour and offset
      EXPECT_EQ(reg(R_T2), 2u);
      EXPECT_EQ(reg(R_T3), 2u);
      // Turns the text pointer back into a readable source. The test for sp + 32 comes first and
      // catches text built in the caller's own stack frame.
      const u32 t = reg(R_T1);
      const std::string text = t == reg(R_SP) + 32 ? "buf"
                               : t >= DATA_TEXT && t < TABLE0 ? "data" + n(t - DATA_TEXT)
                               : t == TABLE0 ? "table0"
                               : t >= MSG && t < DATA_TEXT ? n(t - MSG)
                                                           : "screen+" + n(t - SCREEN);
      log("print " + text + " " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " a" + n(reg(R_T0)));
    });
    fake_fn(lt::text_two_lines_shadow_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), LIST_MENU);
      EXPECT_EQ(reg(R_A3), SCREEN + 162);
      log("two lines " + n(reg(R_A1)) + "," + n(reg(R_A2)));
    });
    // Only the number and the target buffer are checked; no digits are written. The finished line
    // is judged by its events instead: number, append, then a print of the same buffer.
    fake_fn(lt::lobby_number_text::address, [this] {
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 32);
      log("number " + n(reg(R_A1)));
    });
    fake_fn(eb::strcat::address, [this] { log("append " + n(reg(R_A1) - MSG)); });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("table0 " + n(reg(R_A1)));
      reg(R_V0) = TABLE0;
    });
  }
  void log(const std::string& e) { events.push_back(e); }
  // Clears the events first, so a test can draw several pages in a row and compare each one by
  // itself. The page is stored as a byte, read by the routine at offset 7 of the screen.
  void draw(u32 page) {
    events.clear();
    psp_store_u8(SCREEN + 7, page);
    reg(R_A0) = SCREEN;
    call(lt::entry_details_draw::address);
  }
  // The events that every page starts with. Heights 400 and 401 are items 0 and 1 of layout B,
  // while the x values come from the centring fake. Each test page appends its own events to this
  // list.
  static Events top() {
    return {"attr 14,14", "attr302 0", "window 11,12 13x14 255", "number line -3,5 1234567", "header", "attr 14,14",
            "centre on 116", "print 602 -16,400 a12", "centre on 116", "print data0 -16,401 a0",
            "print 517 109,209 a6"};
  }
};

TEST_F(EntryDetailsTest, Pages) {
  for (u32 i = 0; i < 4; ++i) psp_store_u16(DETAILS_WINDOW_BOX + 2 * i, 11 + i);
  // 0xFFFD is -3 as a signed halfword, so the number line has to appear at -3,5.
  psp_store_u16(DETAILS_NUMBER_POSITION, 0xFFFD);
  psp_store_u16(DETAILS_NUMBER_POSITION + 2, 5);
  psp_store_u32(STATE + 0x696F0, 1234567);
  // These two screen bytes are indexes into the value ids: 1 gives 701 and 0 gives 700, printed at
  // items 3 and 4 of layout B.
  psp_store_u8(SCREEN + 260, 1);
  psp_store_u8(SCREEN + 261, 0);
  // Offset 8 feeds the first number row and offset 4 the second. The value 0xFFFFFFFE must be
  // shown as -2, so the field is signed.
  psp_store_u32(HEADER + 8, 12);
  psp_store_u32(HEADER + 4, 0xFFFFFFFE);
  psp_store_u32(HEADER + 16, 0xFFFFF8F8);  // -1800: one unit below 0
  psp_store_u8(HEADER + 28, 0xFF);          // signed: the id before the table
  // Index 21 is the last one that still fills its row: 950 + 21 gives the record id 971.
  psp_store_u8(HEADER + 29, 21);
  draw(0);
  Events expected = top();
  Events page0 = {"print 516 104,204 a6", "print 502 105,205 a6", "print 503 107,207 a6", "print 504 103,203 a6",
                  "print screen+228 302,402 a0", "print 701 303,403 a0", "print 700 304,404 a0", "attr 16,16",
                  "two lines 110,210"};
  expected.insert(expected.end(), page0.begin(), page0.end());
  EXPECT_EQ(events, expected);

  draw(1);
  expected = top();
  // Page 1 draws only two labels itself and leaves the rows to the members routine, after
  // switching the text attributes to 16,16.
  const Events page1 = {"print 505 104,204 a6", "print 506 103,203 a6", "attr 16,16", "members"};
  expected.insert(expected.end(), page1.begin(), page1.end());
  EXPECT_EQ(events, expected);

  draw(2);
  expected = top();
  // The seven labels come first, then the values in layout B items 5 to 10. The record id for
  // index -1 is read from memory at run time, because the setup does not write the halfword before
  // the table. Attribute 351 is set to 16 for one print and returns to 14 only at the very end.
  const Events page2 = {"print 507 104,204 a6", "print 508 105,205 a6", "print 509 106,206 a6",
                        "print 510 107,207 a6", "print 512 113,213 a6", "print 511 108,208 a6",
                        "print 513 103,203 a6",
                        "number 12", "append 801", "print buf 305,405 a0",
                        "number -2", "append 801", "print buf 306,406 a0",
                        "number -1", "append 803", "print buf 307,407 a0",
                        "table0 " + n(psp_load_u16(0x089ACC04 - 2)), "print table0 308,408 a0",
                        "attr351 16", "print data4 309,409 a0",
                        "table0 971", "print table0 310,410 a0", "attr351 14"};
  expected.insert(expected.end(), page2.begin(), page2.end());
  EXPECT_EQ(events, expected);

  // A requirement kind of 22 or more leaves its row empty; a page byte beyond 2 draws the top only.
  psp_store_u8(HEADER + 29, 22);
  draw(2);
  // 972 is what slot 22 would give, 950 + 22, so its absence shows that the table is not read for
  // this index.
  EXPECT_EQ(std::count(events.begin(), events.end(), "table0 972"), 0);
  // The last event is the return of attribute 351 to 14. With data4 directly before it, nothing
  // was drawn for the empty row.
  EXPECT_EQ(events[events.size() - 2], "print data4 309,409 a0");
  // 0x80 and 0xFF are negative as signed bytes and large as unsigned ones; either way they must
  // not fall into one of the three pages.
  for (const u32 page : {3u, 0x80u, 0xFFu}) {
    draw(page);
    EXPECT_EQ(events, top());
  }
}

TEST_F(EntryDetailsTest, DurationUnits) {
  for (u32 i = 0; i < 4; ++i) psp_store_u16(DETAILS_WINDOW_BOX + 2 * i, 11 + i);
  // 1800 frames make one unit and the remainder is dropped: 1799 gives 0, 3599 still gives 1, and
  // 36000 / 1800 gives 20.
  for (const auto& [frames, units] : std::vector<std::pair<u32, u32>>{{1799, 0}, {1800, 1}, {3599, 1}, {36000, 20}}) {
    psp_store_u32(HEADER + 16, frames);
    draw(2);
    // Only the presence of the number is checked, anywhere in the page's events; the exact order
    // is covered by the Pages test.
    EXPECT_NE(std::find(events.begin(), events.end(), "number " + n(units)), events.end()) << frames;
  }
}

}  // namespace
