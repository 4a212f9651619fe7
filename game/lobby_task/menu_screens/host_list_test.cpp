// The host join screen's record set-up, and the host list: frames grey for empty and full slots, the cursor slot shifted with its pulsing
// cursor, the slot numbers, the labels and member text of an available host, and the empty and
// full texts.
#include <gtest/gtest.h>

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

constexpr u32 SCREEN = 0x09B40000, CTX = 0x08C80000, TEXT = 0x08C90000, LOBBY = 0x08CA0000;
// Base of the made-up text addresses: message id N becomes MSG + N, and the fakes subtract MSG to
// log the id again.
constexpr u32 MSG = 0x09B60000;

using Events = std::vector<std::string>;
// Prints a register as signed decimal, so a sign-extended colour byte 0xF5 reads as -11.
// Coordinates already cut to 16 bits stay positive: -4 reads as 65532.
std::string n(u32 v) { return std::to_string(kit::as_signed(v)); }

// Fills the layout and id tables with values that differ by index, then logs the drawing calls in
// order. A wrong group, slot or table index therefore shows up as a wrong number in the log.
class HostListTest : public GuestTest {
 protected:
  Events events;
  std::vector<std::string> formats;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CTX);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    // Group g: x 10 + 100 g (group 1's x -4), y 20 + g, w 60, h 16, row step 40.
    for (u32 g = 0; g < 7; ++g) {
      psp_store_u16(HOST_LIST_LAYOUT + 12 * g, g == 1 ? 0xFFFC : 10 + 100 * g);
      psp_store_u16(HOST_LIST_LAYOUT + 12 * g + 2, 20 + g);
      psp_store_u16(HOST_LIST_LAYOUT + 12 * g + 4, 60);
      psp_store_u16(HOST_LIST_LAYOUT + 12 * g + 6, 16);
      psp_store_u32(HOST_LIST_LAYOUT + 12 * g + 8, 40);
    }
    // Colours start at 0xF0 to have the sign bit set: label 5 must print with colour -11 and label
    // 2 with -14.
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u16(HOST_FIRST_LABEL_IDS + 2 * i, 300 + i);
      psp_store_u8(HOST_FIRST_LABEL_COLOURS + i, 0xF0 + i);
    }
    // Message ids by index: 400 is the empty text, 401 the full text, and the second labels start
    // at 422. Forty entries cover index 32, the highest the tests reach.
    for (u32 i = 0; i < 40; ++i) psp_store_u16(0x09B05150 + 2 * i, 400 + i);
    // Number ids by value, with the separator at index 11, which gives 611.
    for (u32 i = 0; i < 12; ++i) psp_store_u16(0x09B04E08 + 2 * i, 600 + i);
    // Four different bytes show how the colour is split: bits 16 to 23 give 32, bits 8 to 15 give
    // 64, the low byte 96 and the top byte 240.
    fake_fn(eb::ui_cursor_pulse_colour::address, [this] { reg(R_V0) = 0xF0204060; });
    fake_fn(eb::ui_sprite_draw_rgb::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      // The sprite number is passed on the stack, in the word at the caller's stack pointer.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 174u);
      // The digit after the grey level is 1 when all three colour arguments are equal, so "2551"
      // means level 255 with equal channels.
      log("frame " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + "x" + n(reg(R_T0)) + " grey " +
          n(reg(R_T1)) + n(reg(R_T2) == reg(R_T1) && reg(R_T3) == reg(R_T1)));
    });
    fake_fn(eb::ui_sprite_draw_scaled_rgb::address, [this] {
      EXPECT_EQ(reg(R_T3), 142u);
      log("cursor " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + "," + n(reg(R_T0)) + "," +
          n(reg(R_T1)) + "," + n(reg(R_T2)));
    });
    fake_fn(eb::text_set_attr_pair::address, [this] { log("attr " + n(reg(R_A1)) + "," + n(reg(R_A2))); });
    fake_fn(eb::sprintf::address, [this] {
      // The text buffer lies 16 bytes into the drawing function's frame. The fake writes nothing
      // there; only the arguments are checked.
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 16);
      if (reg(R_A1) == HOST_NUMBER_FORMAT) {
        log("number " + n(reg(R_A2)));
      } else {
        EXPECT_EQ(reg(R_A1), HOST_MEMBER_FORMAT);
        log("members " + n(reg(R_A2) - MSG) + " " + n(reg(R_A3) - MSG) + " " + n(reg(R_T0) - MSG));
      }
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MSG + reg(R_A1);
    });
    fake_fn(eb::text_print_offset::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), 1u);  // the shadow's colour and offset
      EXPECT_EQ(reg(R_T2), 2u);
      EXPECT_EQ(reg(R_T3), 2u);
      // Text formatted into the frame's buffer is logged as "buf", and any other text by its
      // message id.
      const std::string text = reg(R_T1) == reg(R_SP) + 16 ? "buf" : n(reg(R_T1) - MSG);
      log("print " + text + " " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " c" + n(reg(R_T0)));
    });
  }
  void log(const std::string& e) { events.push_back(e); }
  // Writes one 28-byte host entry; the entries start 32 bytes into the screen record. A host
  // counts as available only when present is nonzero and members is below limit.
  void slot(u32 i, u32 present, u32 members, u32 limit, u32 first, u32 second) {
    const u32 s = SCREEN + 32 + 28 * i;
    psp_store_u8(s + 19, present);
    psp_store_u8(s + 6, members);
    psp_store_u8(s + 7, limit);
    psp_store_u8(s + 10, first);
    psp_store_u8(s + 9, second);
  }
  void draw(u32 cursor) {
    events.clear();
    psp_store_u8(SCREEN + 2, cursor);
    reg(R_A0) = SCREEN;
    call(lt::host_list_draw::address);
  }
};

// One pass over all the slot kinds, with the cursor on the last slot. Second label 8 gives index 8
// + 22 = 30, used as it is, while 9 gives 31, which is moved on to 32, hence messages 430 and 432.
TEST_F(HostListTest, Slots) {
  slot(0, 1, 2, 4, 5, 8);  // available: attribute pair (14, 16), second label index 30
  slot(1, 0, 0, 0, 0, 0);  // empty
  slot(2, 1, 4, 4, 1, 1);  // full
  slot(3, 1, 0, 9, 2, 9);  // available: second label index 32
  draw(3);
  // Row y is the group's y plus 40 per slot, so slot 3's frame is at 21 + 120 = 141. The cursor
  // slot's items move 8 left: the frame from -4 to -12, logged as 65524, and the number from 610
  // to 602. The cursor sprite itself stays at x 10.
  const Events expected = {
      "frame 65532,21 60x16 grey 2551", "attr 18,16", "number 1", "print buf 610,26 c5",
      "attr 14,16", "print 305 210,22 c-11", "attr 18,16", "print 430 310,23 c5",
      "attr 16,16", "members 602 611 604", "print buf 410,24 c5",
      "frame 65532,61 60x16 grey 1281", "attr 18,16", "number 2", "print buf 610,66 c9",
      "attr 16,16", "print 400 510,65 c9",
      "frame 65532,101 60x16 grey 1281", "attr 18,16", "number 3", "print buf 610,106 c9",
      "attr 16,16", "print 401 510,105 c6",
      "frame 65524,141 60x16 grey 2551", "cursor 10,140 32,64,96,240", "attr 18,16", "number 4", "print buf 602,146 c5",
      "attr 16,16", "print 302 202,142 c-14", "attr 18,16", "print 432 302,143 c5",
      "attr 16,16", "members 600 611 609", "print buf 402,144 c5",
  };
  EXPECT_EQ(events, expected);
}

// The cursor byte is sign-extended and compared with slots 0 to 3. None of these values matches,
// so no cursor is drawn and the first frame keeps its unshifted x.
TEST_F(HostListTest, CursorOutsideTheSlots) {
  for (u32 i = 0; i < 4; ++i) slot(i, 0, 0, 0, 0, 0);
  for (const u32 cursor : {4u, 0xFFu, 0x80u}) {
    draw(cursor);
    for (const auto& e : events) EXPECT_EQ(e.rfind("cursor", 0), std::string::npos) << e;
    EXPECT_EQ(events[0], "frame 65532,21 60x16 grey 1281");
  }
}

TEST_F(HostListTest, InitClearsTheRecord) {
  // The 0xA5 fill tells bytes the set-up writes from those it leaves alone.
  for (u32 i = 0; i < 32; ++i) psp_store_u8(SCREEN + i, 0xA5);
  reg(R_A0) = SCREEN;
  call(lt::host_join_screen_init::address);
  // Bytes 0 to 2 and the four words at 12 to 27 are cleared, and the halfword at 10 becomes
  // 0xFFFF. Bytes 3 to 9 and 28 to 31 must keep the fill.
  const u32 bytes[32] = {0,    0,    0,    0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xFF, 0xFF, 0, 0, 0, 0,
                         0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0xA5, 0xA5, 0xA5, 0xA5};
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(psp_load_u8(SCREEN + i), bytes[i]) << i;
}

// Cursor 7 is outside the slots, so no cursor event is logged and the first label's pair stays at
// index 4, after the frame, the number's pair, its formatting and its print.
TEST_F(HostListTest, FirstLabelAttributesByIndex) {
  for (u32 first = 0; first < 8; ++first) {
    slot(0, 1, 0, 4, first, 0);
    for (u32 i = 1; i < 4; ++i) slot(i, 0, 0, 0, 0, 0);
    draw(7);
    // After the slot number: the first label's pair.
    EXPECT_EQ(events[4], first == 4 || first == 5 ? "attr 14,16" : "attr 16,16") << first;
  }
}

}  // namespace
