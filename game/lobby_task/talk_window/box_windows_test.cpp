// The guide panel's three arrangements and the panel box alone for another kind, the six-entry
// list window (guide panel 0 in mode 0, the dimmed colour, mode 1's entry word) and the entry's
// list window at its height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// The drawers only hand CONTEXT, TEXTS and LOBBY on to calls that are faked below, so nothing is
// stored behind them; MENU alone is read as a record, for its mode and cursor bytes.
constexpr u32 MENU = 0x08A10000, CONTEXT = 0x08A20000, TEXTS = 0x08A30000, LOBBY = 0x08A40000;
// The lobby_msg_text fake returns TEXT plus the message number and the text_printf fake subtracts
// TEXT again, so message 70 is logged as "text 70".
constexpr u32 TEXT = 0x0CA00000;

// Prints registers as signed: a sign-extended y of 0xFFFFFFF0 gives -16, while the same y masked
// to a halfword, 0xFFF0, gives 65520.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Each faked drawing call appends one line with its arguments to the log, so comparing the whole
// log checks the order of the calls as well as their values.
class BoxWindowsTest : public GuestTest {
 protected:
  std::vector<std::string> log;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    // One 10-byte layout per kind: x, y, width and height as halfwords, then the style byte at +8.
    // x, y and style differ by k, so a wrong layout index shows in the log.
    for (u32 k = 0; k < 4; ++k) {
      const u32 l = 0x09B0AFC0 + 10 * k;
      psp_store_u16(l, 100 + k);
      psp_store_u16(l + 2, 0xFFF0 + k);  // y may be negative
      psp_store_u16(l + 4, 200);
      psp_store_u16(l + 6, 40);
      psp_store_u8(l + 8, 3 + k);
    }
    for (u32 m = 0; m < 4; ++m) psp_store_u16(0x09B05078 + 2 * m, 70 + m);
    fake_fn(eb::ui_panel_draw_chain::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back("panel " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                    n(reg(R_T1)) + " " + n(reg(R_T2)));
    });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back("attr " + n(reg(R_A1))); });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back("pair " + n(reg(R_A1)) + " " + n(reg(R_A2))); });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXT + reg(R_A1);
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      EXPECT_EQ(reg(R_A3), 0x09B0AE20u);
      log.push_back("text " + n(reg(R_T0) - TEXT) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back("sprite " + n(reg(R_A3)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    // Fills the box with words that carry their own offset, so a word the drawer leaves alone
    // stays recognisable: +20 reads 0x11000014.
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x09B0AFA8u);
      for (const int r : {R_A2, R_A3, R_T0}) EXPECT_EQ(reg(r), 0u);
      log.push_back("copy");
      for (u32 k = 0; k < 40; k += 4) psp_store_u32(reg(R_A0) + k, 0x11000000 + k);
    });
    // The box lies in the drawer's stack frame, so its words must be read here, during the call.
    // +20 and +24 are the words the drawer may replace; +4 shows that the rest of the copy
    // survives.
    fake_fn(eb::ui_list_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back("window " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1)) +
                    " entry " + n(psp_load_u32(reg(R_A1) + 20)) + " colour " + n(psp_load_u32(reg(R_A1) + 24)) +
                    " word " + n(psp_load_u32(reg(R_A1) + 4)));
    });
    fake_fn(eb::ui_list_panel_template_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      std::string line = "record " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1));
      for (u32 k = 0; k < 20; k += 2) line += " " + n(psp_load_u16(reg(R_A1) + k));
      log.push_back(line);
    });
    // This also overwrites y, width, height and style of guide layout 3, which starts two bytes
    // earlier at 0x09B0AFDE.
    for (u32 k = 0; k < 20; k += 2) psp_store_u16(0x09B0AFE0 + k, 0x100 + k);
  }
  void run(u32 address, u32 a0, u32 a1) {
    log.clear();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    call(address);
  }
};

TEST_F(BoxWindowsTest, GuidePanelArrangements) {
  // Layout 3 lies where the entry list's layout begins: the game's data overlap there.
  psp_store_u16(0x09B0AFC0 + 30 + 2, 0xFFF3);
  // Along with the y above, these replace SetUp's entry list values, so kind 3 fits the same
  // expected panel line as the other kinds.
  psp_store_u16(0x09B0AFC0 + 30 + 4, 200);
  psp_store_u16(0x09B0AFC0 + 30 + 6, 40);
  psp_store_u8(0x09B0AFC0 + 30 + 8, 6);
  const std::vector<std::string> head = {"attr 0", "pair 14 14"};
  // Text positions are sign-extended but sprite positions are only masked to 16 bits. For kind 0,
  // y is -16: the first text is at -16 + 1 = -15, the first sprite at 65520, and the second at -16
  // + 16 = 0.
  const struct {
    u32 kind;
    std::vector<std::string> rest;
  } CASES[] = {
      {0, {"text 70 128 -15", "text 71 132 1", "sprite 56 110 65520", "sprite 57 110 0"}},
      {1, {"text 70 129 -14", "text 72 133 2", "text 73 215 -14", "sprite 59 197 65521", "sprite 56 111 65521",
           "sprite 57 111 1"}},
      {2, {"text 71 134 -11", "text 70 226 -11", "sprite 57 112 65524", "sprite 56 210 65524"}},
      {3, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind);
    // The junk in a0 must leave no trace, as the panel takes its context from MENU_CONTEXT_PTR.
    run(lt::guide_panel_draw::address, 0x5A5A, c.kind);
    std::vector<std::string> expected = {"panel " + n(100 + c.kind) + " " + n(kit::sext16(0xFFF0 + c.kind)) + " 200 40 " +
                                         n(0x801D3905) + " " + n(3 + c.kind)};
    expected.insert(expected.end(), head.begin(), head.end());
    expected.insert(expected.end(), c.rest.begin(), c.rest.end());
    EXPECT_EQ(log, expected);
  }
}

TEST_F(BoxWindowsTest, ListWindowByModeAndDimSwitch) {
  const std::string plain_entry = n(0x11000014), plain_colour = n(0x11000018);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_CURSOR, 4);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_MODE, 0);
  run(lt::item_menu_list_window_draw::address, MENU, 0x100);  // only the low byte dims
  // Stops the test before the log[size - 2] lookup could run out of range.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "panel 100 -16 200 40 " + n(0x801D3905) + " 3");  // guide panel 0 first
  EXPECT_EQ(log[log.size() - 2], "copy");
  EXPECT_EQ(log.back(), "window 0 4 255 1 entry " + plain_entry + " colour " + plain_colour + " word " + n(0x11000004));
  psp_store_u8(MENU + BOX_SCREEN_RECORD_MODE, 1);
  run(lt::item_menu_list_window_draw::address, MENU, 1);
  // The exact two-line log proves that mode 1 skips the guide panel.
  EXPECT_EQ(log, (std::vector<std::string>{"copy", "window 0 4 255 1 entry " + n(0x09B05068) + " colour " +
                                                       n(0x80808080) + " word " + n(0x11000004)}));
}

TEST_F(BoxWindowsTest, EntryListWindowAtItsHeight) {
  psp_store_u8(MENU + BOX_SCREEN_RECORD_ACTIVE_LIST, 2);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_MODE, 0);
  // The y is stored as a halfword, so 0x10077 becomes 0x77 = 119 and bit 16 doesn't spill into the
  // next field.
  run(lt::entry_list_window_draw::address, MENU, 0x10077);
  std::string expected = "record 0 2 255 1 256 119";
  for (u32 k = 4; k < 20; k += 2) expected += " " + n(0x100 + k);
  EXPECT_EQ(log, (std::vector<std::string>{expected}));
  psp_store_u8(MENU + BOX_SCREEN_RECORD_MODE, 1);
  run(lt::entry_list_window_draw::address, MENU, 0x77);
  expected = "record 0 2 255 1 256 119";
  for (u32 k = 4; k < 20; k += 2) {
    // The replaced word at +12 spans two little-endian halfwords: 0x5088 at 12 and 0x09B0 at 14.
    const u32 v = k == 12 ? (0x09B05088 & 0xFFFF) : k == 14 ? (0x09B05088 >> 16) : 0x100 + k;
    expected += " " + n(v);
  }
  EXPECT_EQ(log, (std::vector<std::string>{expected}));
}

}  // namespace
