// The entry details sheet's header graphics with the blinking mark, and the member rows.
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

// The fake guest objects sit at fixed addresses well apart, so a pointer that turns up in a
// register can be matched with its object.
constexpr u32 SCREEN = 0x09B40000, HEADER = 0x09B48000, CTX = 0x08C80000, TEXT = 0x08C90000, WORK = 0x08A80000;
constexpr u32 LOBBY = 0x08CA0000, STATE = 0x08C60000, LIST_MENU = 0x08CB0000, SESSION = 0x08CC0000;
// Text addresses carry their meaning: MSG plus a message id, or DATA_TEXT plus an entry number.
// These ranges must stay in rising order and must not overlap, because the print fake finds the
// number again by range and subtraction.
constexpr u32 MSG = 0x09B60000, DATA_TEXT = 0x09B70000, TABLE0 = 0x09B78000;

using Events = std::vector<std::string>;
// Register values are shown as signed, so 0xFFFFFFFD reads -3 in an event, while a value that was
// not sign-extended shows up as a large positive number.
std::string n(u32 v) { return std::to_string(kit::as_signed(v)); }

// Runs a guest drawing routine against fakes that write the drawing calls down as text. Comparing
// the whole list checks order, arguments and the absence of extra calls in one step.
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
    // Item k of layout A: x 100 + k, y 200 + k, width 30, height 10, step 20 + k; of layout B: x 300 + k,
    // y 400 + k.
    for (u32 k = 0; k < 14; ++k) {
      // An item takes 12 bytes: four 16-bit fields, then a 32-bit step. Since the values grow with
      // k, a coordinate names its item: 111,211 is item 11 of layout A, whose step is 31.
      psp_store_u16(DETAILS_LAYOUT_A + 12 * k, 100 + k);
      psp_store_u16(DETAILS_LAYOUT_A + 12 * k + 2, 200 + k);
      psp_store_u16(DETAILS_LAYOUT_A + 12 * k + 4, 30);
      psp_store_u16(DETAILS_LAYOUT_A + 12 * k + 6, 10);
      psp_store_u32(DETAILS_LAYOUT_A + 12 * k + 8, 20 + k);
      psp_store_u16(DETAILS_LAYOUT_B + 12 * k, 300 + k);
      psp_store_u16(DETAILS_LAYOUT_B + 12 * k + 2, 400 + k);
    }
    // Each id table gets its own number range, so a printed id tells both the table and the slot:
    // 517 would be slot 17 here, 602 slot 2 of the label ids below.
    for (u32 i = 0; i < 20; ++i) psp_store_u16(0x09B05150 + 2 * i, 500 + i);
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u16(HOST_FIRST_LABEL_IDS + 2 * i, 600 + i);
      psp_store_u8(HOST_FIRST_LABEL_COLOURS + i, 10 + i);
      psp_store_u16(NAME_CARD_VALUE_IDS + 2 * i, 700 + i);
    }
    psp_store_u16(0x09B04DD4, 801);
    psp_store_u16(0x09B04DDE, 802);
    psp_store_u16(0x09B04DE4, 803);
    // These two tables of 32 halfwords lie back to back, as 0x089ACC04 + 64 = 0x089ACC44. A higher
    // loop limit would make them overwrite each other.
    for (u32 i = 0; i < 32; ++i) {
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
    fake_fn(eb::ui_text_draw_style64::address, [this] { log("window"); });
    fake_fn(eb::text_printf::address, [this] {
      log("number line " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_T0)));
    });
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = MSG + reg(R_A1); });
    fake_fn(eb::text_centred_left_x::address, [this] {
      log("centre on " + n(reg(R_A2)));
      reg(R_V0) = 0xFFF0;  // -16
    });
    fake_fn(eb::text_print_offset::address, [this] {
      // The text pointer is sorted by address. The fake sees the caller's sp, so sp + 32 is the
      // buffer in the frame of the routine that prints.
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
  void draw(u32 page) {
    events.clear();
    psp_store_u8(SCREEN + 7, page);
    reg(R_A0) = SCREEN;
    call(lt::entry_details_draw::address);
  }
  static Events top() {
    return {"attr 14,14", "attr302 0", "window", "number line -3,5 1234567", "header", "attr 14,14",
            "centre on 115", "print 602 -16,400 a12", "centre on 115", "print data0 -16,401 a0",
            "print 517 109,209 a6"};
  }
};

// A suite name of its own is needed: googletest fails tests that share a suite name but use
// different fixture classes, and another EntryDetailsTest exists in a separate anonymous
// namespace.
class EntryDetailsPartsTest : public EntryDetailsTest {};

TEST_F(EntryDetailsPartsTest, Header) {
  fake_fn(eb::ui_sprite_draw_at::address, [this] {
    log("frame " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + "x" + n(reg(R_T0)) + " #" + n(reg(R_T1)));
  });
  fake_fn(lt::entry_kind_tiles_draw::address, [this] {
    EXPECT_EQ(reg(R_A0), LIST_MENU);
    log("tiles " + n(reg(R_A1)));
  });
  fake_fn(lt::entry_info_icon_draw::address, [this] {
    EXPECT_EQ(reg(R_A0), LIST_MENU);
    log("icon " + n(reg(R_A1)));
  });
  // The first eight arguments come in a0 to a3 and t0 to t3; the ninth, logged as the alpha, lies
  // at the caller's sp. The three colour registers are or-ed together, which gives 0 only when
  // each of them is 0.
  fake_fn(eb::ui_fill_rect_8888::address, [this] {
    log("bar " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + "x" + n(reg(R_T0)) + " a" +
        n(psp_load_u32(reg(R_SP))) + " rgb" + n(reg(R_T1) | reg(R_T2) | reg(R_T3)));
  });
  fake_fn(eb::ui_sprite_draw::address, [this] { log("mark " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " #" + n(reg(R_A3))); });
  // 0xFD must reach the icon call as -3, which shows that this header byte is read as signed.
  psp_store_u8(HEADER + 28, 0xFD);
  // The mark follows bit 4 of the frame counter: 0x10 has it, while 0x0F, 0x20 and 0x2F (binary 10
  // 1111) do not. It is therefore drawn for 16 frames and left out for the next 16.
  for (const u32 frame : {0x10u, 0x2Fu, 0x0Fu, 0x20u}) {
    events.clear();
    psp_store_u32(WORK + 0xF7A554, frame);
    reg(R_A0) = SCREEN;
    reg(R_A1) = HEADER;
    call(lt::entry_details_header_draw::address);
    // The frame and the bar take items 1 and 9 of layout A. 770 is the whole 0x302 from the kind
    // fake, passed on without masking.
    Events expected = {"frame 101,201 30x10 #176", "tiles 770", "icon -3", "bar 109,209 30x10 a128 rgb0"};
    if (frame & 0x10) expected.push_back("mark 102,200 #53");
    EXPECT_EQ(events, expected) << frame;
  }
}

TEST_F(EntryDetailsPartsTest, Members) {
  fake_fn(eb::ui_equipment_icon_draw::address, [this] {
    // The ninth argument is on the stack and has to be 0 for each member icon.
    EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    log("icon " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + "," + n(reg(R_T0)) + " " + n(reg(R_T1)) +
        "x" + n(reg(R_T2)) + " " + n(reg(R_T3)));
  });
  fake_fn(eb::text_put_wide_at_attr::address, [this] {
    EXPECT_EQ(reg(R_A0), TEXT);
    // The name pointer is logged as an offset into the session, which shows which member's record
    // it came from.
    log("name " + n(reg(R_T0) - SESSION) + " " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " a" + n(reg(R_A3)));
  });
  // Member records lie 200 bytes apart: 669 and 869 hold the first icon value, 670 and 870 the
  // second, and the names start at 612 and 812. The halfword 0xFFFF must come out as -1, so it is
  // sign-extended.
  psp_store_u8(SESSION + 669, 3);
  psp_store_u16(SESSION + 670, 0xFFFF);
  psp_store_u8(SESSION + 869, 4);
  psp_store_u16(SESSION + 870, 77);
  // Language value 4 moves the names 10 to the right, from x 160 to 170; value 1 leaves them at
  // 160. The icons and labels stay where they are in both cases.
  for (const u32 language : {4u, 1u}) {
    psp_store_u32(WORK + 0xF7A574, language);
    psp_store_u8(SESSION + 3809, 2);
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::entry_details_members_draw::address);
    const u32 shift = language == 4 ? 10 : 0;
    // Each name is drawn twice: first 2 right and 2 down with attribute 1, then in place with
    // attribute 0. The order matters, since the later draw lies on top. In the second row the icon
    // moves by its own step, 211 + 31 = 242, and the label and name by the label's, 212 + 32 =
    // 244.
    const Events expected = {
        "attr 16,16",
        "icon 3 -1 111,211 24x24 255", "print 802 112,212 a0",
        "name 612 " + n(162 + shift) + ",214 a1", "name 612 " + n(160 + shift) + ",212 a0",
        "icon 4 77 111,242 24x24 255", "print 802 112,244 a0",  // the rows' steps 31 and 32
        "name 812 " + n(162 + shift) + ",246 a1", "name 812 " + n(160 + shift) + ",244 a0",
    };
    EXPECT_EQ(events, expected);
  }
  // The member count is a signed byte: 0xFF is -1 and 0x80 is -128, so both draw no rows, like 0.
  // Read as unsigned they would walk 255 or 128 records. The text attributes are set even when no
  // row follows.
  for (const u32 count : {0u, 0xFFu, 0x80u}) {
    psp_store_u8(SESSION + 3809, count);
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::entry_details_members_draw::address);
    EXPECT_EQ(events, Events{"attr 16,16"});
  }
}

}  // namespace
