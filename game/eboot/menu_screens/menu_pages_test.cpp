// The paged resident screens and their value printers: the number, time and star printers, the
// tabbed screen's pages, the equipment summary, the character pages' forward and the paged
// record screen, with the text queue and the UI drawing faked and logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// The ranges do not overlap, so an address in the log shows which object or table it came from.
// With 16 bytes per message, id 7 appears as MESSAGES + 112.
constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 TEXT = 0x08B20000;
constexpr u32 PLAY = 0x08B30000;
constexpr u32 LINKED = 0x08B31000;
constexpr u32 MESSAGES = 0x08C00000;  // message i's text at MESSAGES + 16 i
constexpr u32 LABELS = 0x08C10000;    // label k at LABELS + 16 k

// Runs the real drawing functions and replaces what they call with fakes that log their arguments
// or give prepared answers. The resulting log is the screen's drawing sequence, and comparing it
// checks order, coordinates and text sources together.
class MenuPagesTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    // The play object is reached through this address; the frame counter and label fakes check
    // that it arrives in a0.
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, CHARACTER);
    // Builds a fake that logs a name and the chosen registers. The register list is captured by
    // value because the fake outlives this call, and the name pointer stays valid because the
    // names passed are string literals.
    auto logger = [this](const char* what, std::vector<int> regs) {
      return [this, what, regs] {
        std::string l = what;
        for (int r : regs) l += " " + std::to_string(reg(r));
        seen.push_back(l);
      };
    };
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      // The time format takes two arguments, every other format here one.
      seen.push_back("printf " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                     std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) +
                     (reg(R_A3) == 0x08938588 ? " " + std::to_string(reg(R_T1)) : ""));
    });
    fake_fn(eb::text_printf_attr::address, logger("attrprintf", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    // The text lies in the caller's stack frame, so it has to be read during the call. The entry
    // holds the byte length and the first byte, cast to unsigned so that 0xE2 prints as 226.
    fake_fn(eb::text_printf_here::address, [this] {
      std::string s;
      for (u32 p = reg(R_A2); psp_load_u8(p) != 0; ++p) s += static_cast<char>(psp_load_u8(p));
      seen.push_back("here " + std::to_string(reg(R_A1)) + " " + std::to_string(s.size()) + " " +
                     std::to_string(s.size() >= 1 ? static_cast<u8>(s[0]) : 0));
      here_texts.push_back(s);
    });
    fake_fn(eb::text_set_position::address, logger("position", {R_A1, R_A2}));
    fake_fn(eb::text_set_attr_302::address, logger("attr", {R_A1}));
    fake_fn(eb::text_set_attr_pair::address, logger("pair", {R_A1, R_A2}));
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = MESSAGES + 16 * reg(R_A1);
    });
    // Logs nothing, so the repeated record lookups on the record pages do not show in the expected
    // sequences.
    fake_fn(eb::save_link_field_get::address, [this] { reg(R_V0) = LINKED; });
    // Compares the whole register with 1, so a selector of 0x101 gives the linked count only if
    // menu_time_print has cut it to a byte.
    fake_fn(eb::obj_or_linked_word16::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      reg(R_V0) = reg(R_A1) == 1 ? linked_frames : own_frames;
    });
    // Really appends, terminator included, because the star printer goes on writing behind the
    // prefix and the result is checked as text.
    fake_fn(eb::strcat::address, [this] {
      u32 d = reg(R_A0);
      while (psp_load_u8(d) != 0) ++d;
      for (u32 s = reg(R_A1);; ++s, ++d) {
        psp_store_u8(d, psp_load_u8(s));
        if (psp_load_u8(s) == 0) break;
      }
    });
    // Writes nothing to the title buffer. Its address in a0 is left out of the log because it
    // depends on the stack pointer.
    fake_fn(eb::sprintf::address, logger("sprintf", {R_A1, R_A2}));
    fake_fn(eb::indexed_table_ptr_or_overlay_call::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      reg(R_V0) = LABELS + 16 * reg(R_A1);
    });
    // Also reads the word at box + 20 at the time of the call, which shows that the row list was
    // placed in the box before it was drawn.
    fake_fn(eb::ui_icon_draw_by_kind::address, [this] {
      seen.push_back("window " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                     std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_T1)) +
                     " labels " + std::to_string(psp_load_u32(reg(R_A1) + 20)));
    });
    fake_fn(eb::ui_number_text_draw::address, logger("indicator", {R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::ui_fill_rect::address, logger("rect", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}));
    fake_fn(eb::menu_status_page_body_draw::address, logger("body", {R_A0}));
    fake_fn(eb::menu_command_list_draw::address, logger("commands", {R_A1}));
    fake_fn(eb::ui_icon_row_draw::address, logger("tabs", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::record_list_window_draw::address, logger("records", {R_A0}));
    fake_fn(eb::entry_info_panel_draw::address, logger("entries", {R_A0}));
    // A zero answer means that no record is present and selects the empty boxes with their
    // message.
    fake_fn(eb::data_lookup_ac_id0::address, [this] { reg(R_V0) = present; });
    fake_fn(eb::ui_request_word_set::address, logger("card", {R_A1, R_A2, R_A3, R_T0}));
    fake_fn(eb::ui_text_box_draw::address, logger("box", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2}));
    fake_fn(eb::equipment_list_draw::address, logger("equipment", {R_A1, R_A2}));
    // Returns a different address for each slot, so the name panel's entry proves that it was
    // given this result.
    fake_fn(eb::equip_slot_entry_get::address, [this] {
      seen.push_back("slot " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      reg(R_V0) = 0x08D00000 + reg(R_A2);
    });
    fake_fn(eb::menu_item_name_draw::address, logger("name", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2}));
  }
  // Sets only a0, so a1 to a3 must be loaded before the call and arrive unchanged. The return
  // address check shows that the saved ra was restored, or that a tail call came back here.
  void run(u32 address) {
    seen.clear();
    reg(R_A0) = CTX;
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  std::vector<std::string> seen;
  u32 own_frames = 0, linked_frames = 0, present = 0;
  std::vector<std::string> here_texts;  // the texts text_printf_here was given
};

TEST_F(MenuPagesTest, NumberAndTime) {
  reg(R_A1) = 10;
  reg(R_A2) = 20;
  reg(R_A3) = 12345;
  run(eb::menu_number_print::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"printf 10 20 " + std::to_string(0x08938584) + " 12345"}));
  // 30 frames make a second: 5400 frames are 180 seconds, so 3 and 0; 1799 are cut to 59 seconds.
  // Division truncates towards zero, so -45 frames give -1 second.
  struct Case {
    u32 own, linked, selector, lobby, minutes, seconds;
  };
  const Case cases[] = {
      {5400, 0, 0, 0, 3, 0},           {1799, 0, 0, 0, 0, 59},
      {0, 0xFFFFFFD3, 1, 0, 0, 0xFFFFFFFF},  // -45 frames keep their sign: 0 and -1
      {0, 5400, 0x101, 0, 3, 0},       // the selector's low byte
      {0, 0, 1, 1, 1, 2},              // lobby mode: the fixed record's counter (1860)
  };
  // In lobby mode the count comes from here and not from the frame counter fake: 1860 / 30 = 62
  // seconds, so 1 and 2.
  psp_store_u32(LINKED + 16, 1860);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own + c.linked);
    own_frames = c.own;
    linked_frames = c.linked;
    psp_store_u32(STATE + GAME_STATE_FLAGS, c.lobby);
    reg(R_A1) = 7;
    reg(R_A2) = 8;
    reg(R_A3) = c.selector;
    run(eb::menu_time_print::address);
    EXPECT_EQ(seen, (std::vector<std::string>{"printf 7 8 " + std::to_string(0x08938588) + " " +
                                              std::to_string(c.minutes) + " " + std::to_string(c.seconds)}));
  }
}

TEST_F(MenuPagesTest, Stars) {
  // Prefix id 3 leads to the text at MESSAGES + 48. It is one byte long, since the star printer
  // moves its write position by exactly one after appending it.
  psp_store_u16(0x089AC57A, 3);
  psp_store_u8(MESSAGES + 48, 'P');
  // A star takes 3 bytes and the prefix 1, standing for eight stars: 12 gives the prefix and 4
  // stars, 13 bytes. A count of 0xFFFFFFFF is -1 and prints nothing. A star is added only while
  // its end stays below byte 64, which leaves room for the terminator.
  struct Case {
    u32 id, n, bytes, first;
  };
  const Case cases[] = {
      {0, 8, 24, 0xE2},   {0, 9, 4, 'P'},     {0, 12, 13, 'P'},  {10000, 10, 30, 0xE2},
      {11999, 10, 30, 0xE2}, {12000, 10, 7, 'P'}, {0, 0, 0, 0},  {0, 0xFFFFFFFF, 0, 0},
      {10500, 30, 63, 0xE2},  // cut at the buffer: 21 stars
      {0, 40, 61, 'P'},       // the prefix and 20 stars
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id * 100 + c.n);
    psp_store_u16(LINKED + 24, c.id);
    reg(R_A1) = c.n;
    run(eb::menu_stars_print::address);
    EXPECT_EQ(seen, (std::vector<std::string>{"here " + std::to_string(0x08938478) + " " + std::to_string(c.bytes) +
                                              " " + std::to_string(c.first)}));
    // Walks the text in steps of three, so a star that was cut or misplaced in a row without
    // prefix would be found.
    if (c.first == 0xE2) {  // every star is the whole UTF-8 sequence E2 98 85
      const std::string& t = here_texts.back();
      for (size_t k = 0; k + 2 < t.size(); k += 3) EXPECT_EQ(t.substr(k, 3), "\xe2\x98\x85") << k;
    }
  }
}

TEST_F(MenuPagesTest, TabbedScreen) {
  // +1406 is the tab page, still 0 here, and +1407 the sub-page, which page 0 hands to the tab row
  // as the selected icon.
  psp_store_u8(CTX + 1407, 2);
  run(eb::menu_screen_draw_b::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"commands 1", "tabs " + std::to_string(0x0893AFB4) + " 0 2 255 0"}));
  psp_store_u8(CTX + 1406, 1);
  psp_store_u8(CTX + 1407, 0);
  run(eb::menu_screen_draw_b::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"records " + std::to_string(CTX)}));
  psp_store_u8(CTX + 1407, 1);
  run(eb::menu_screen_draw_b::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"entries " + std::to_string(CTX)}));
  psp_store_u8(CTX + 1407, 2);
  psp_store_u16(0x089AD118, 7);
  run(eb::menu_screen_draw_b::address);
  // The message is used as the format itself, with no argument after it. The logged t0 is only
  // what earlier calls left there, so the expectation reads the register instead of naming a
  // value.
  EXPECT_EQ(seen, (std::vector<std::string>{"attr 0", "pair 14 14", "box 16 2 224 190 255 469",
                                            "box 16 192 224 77 255 469",
                                            "printf 34 92 " + std::to_string(MESSAGES + 16 * 7) + " " + std::to_string(reg(R_T0))}));
  present = 0x08A90000;
  run(eb::menu_screen_draw_b::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"card 16 2 " + std::to_string(present) + " 0"}));
  // Packs the page in the high byte and the sub-page in the low one: 0x103 is page 1, sub-page 3.
  // Combinations without a screen must draw nothing.
  for (u32 page_sub : {0x103u, 0x200u, 0x3FFu}) {
    psp_store_u8(CTX + 1406, page_sub >> 8);
    psp_store_u8(CTX + 1407, page_sub & 0xFF);
    run(eb::menu_screen_draw_b::address);
    EXPECT_TRUE(seen.empty()) << page_sub;
  }
}

TEST_F(MenuPagesTest, EquipmentSummaryAndCharacterPages) {
  psp_store_u16(0x089AC860, 4);
  psp_store_u8(CTX + 1407, 3);
  // The name style is passed with 0x100 added: 0x21 becomes 0x121, the 289 in the name entry.
  psp_store_u8(CTX + 1410, 0x21);
  run(eb::menu_item_row_draw::address);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "window " + std::to_string(0x0893B068) + " " + std::to_string(MESSAGES + 64) + " 3 255 0 labels " +
                          std::to_string(psp_load_u32(0x0893B068 + 20)),
                      "equipment " + std::to_string(CHARACTER) + " 1", "slot 3 " + std::to_string(CHARACTER),
                      "name " + std::to_string(0x08D00003) + " 8 40 289 0 1"}));
  std::vector<u32> forwarded;
  // The forward has no drawing of its own, so it is enough to capture the three registers that it
  // hands on.
  fake_fn(eb::character_pages_draw::address, [&] { forwarded = {reg(R_A0), reg(R_A1), reg(R_A2)}; });
  run(eb::menu_sub_forward::address);
  EXPECT_EQ(forwarded, (std::vector<u32>{CTX, CHARACTER, 3}));
}

// Gives the record screen a box with simple measurements and a record with distinct values, then
// builds the expected log from a part shared by the pages and a body for each page.
class RecordScreenTest : public MenuPagesTest {
 protected:
  void SetUp() override {
    MenuPagesTest::SetUp();
    // The box: text at (20, 30), pitch 12, column unit 10, width 200.
    psp_store_u16(0x0893B040 + 4, 200);
    psp_store_u8(0x0893B040 + 8, 10);
    // Column c is at 20 + 10c and row r at 30 + 12r, so column 5, row 2 is the (70, 54) of page
    // 1's first value.
    psp_store_u16(0x0893B040 + 12, 20);
    psp_store_u16(0x0893B040 + 14, 30);
    psp_store_u16(0x0893B040 + 16, 12);
    // Without bit 0x40 the screen draws only its box and a message.
    psp_store_u32(CTX + 1320, 0x40);
    psp_store_u8(CTX + 1409, 4);
    psp_store_u16(0x089AC7C4, 1);
    psp_store_u16(0x089AC7C8, 2);
    psp_store_u32(LINKED + 4, 444);
    psp_store_u32(LINKED + 8, 888);
    psp_store_u8(LINKED + 26, 3);
    // This byte indexes a table of halfword ids: 2 selects the entry at offset 4, set to 9 below.
    // In the same way the byte at +29, 1, selects offset 2 and id 11.
    psp_store_u8(LINKED + 28, 2);
    psp_store_u8(LINKED + 29, 1);
    psp_store_u16(0x089ACC04 + 4, 9);
    psp_store_u16(0x089ACC44 + 2, 11);
  }
  // The calls that come before an enabled page's body. `page` is the page drawn and `shown` the
  // raw sub-page given to the indicator; they differ in lobby mode. The separator is at y 30 + 24
  // - 3 = 51 and is 200 - 24 = 176 wide.
  std::vector<std::string> common(u32 page, u32 shown) {
    const std::string title = std::to_string(CTX_TITLE());
    return {"sprintf " + std::to_string(0x0893854C) + " " + std::to_string(MESSAGES + 16),
            page == 0 ? "sprintf " + std::to_string(0x0893854C) + " " + std::to_string(MESSAGES + 32) : "",
            "window BOX " + title + " 4294967295 255 0 labels " + std::to_string(0x089AC7CC + 26 * page),
            "indicator " + std::to_string(shown) + " 4 0 0",
            "attrprintf 20 40 0 " + std::to_string(0x08938478) + " " + std::to_string(LABELS),
            "rect 20 51 176 1 128 128 128"};
  }
  // Stands for the title's stack address; normalised() puts the same 0 into the log.
  static u32 CTX_TITLE() { return 0; }
  // The log with the box and title addresses (frame slots) replaced.
  std::vector<std::string> normalised() {
    std::vector<std::string> out;
    for (std::string s : seen) {
      if (s.rfind("window ", 0) == 0) {
        // The searches find the ends of the box and title addresses, so everything from the fill
        // value onwards is kept as logged.
        const size_t a = s.find(' ', 7), b = s.find(' ', a + 1);
        s = "window BOX 0" + s.substr(b);
      }
      out.push_back(s);
    }
    return out;
  }
  // Page 0 formats a second title; for other pages common() leaves an empty entry there, which is
  // dropped here.
  std::vector<std::string> expect(u32 page, u32 shown, std::vector<std::string> body) {
    std::vector<std::string> e;
    for (const std::string& s : common(page, shown))
      if (!s.empty()) e.push_back(s);
    e.insert(e.end(), body.begin(), body.end());
    return e;
  }
};

TEST_F(RecordScreenTest, PagesAndTheirBodies) {
  const std::string fmt = std::to_string(0x08938478);
  psp_store_u8(CTX + 1407, 0);
  run(eb::menu_screen_draw_a::address);
  EXPECT_EQ(normalised(), expect(0, 0, {"body " + std::to_string(CTX)}));
  psp_store_u8(CTX + 1407, 1);
  run(eb::menu_screen_draw_a::address);
  const std::string number = " " + std::to_string(0x08938584) + " ";
  // The record's +8 value is printed above its +4 value, hence 888 before 444. The time is 0 and 0
  // because the linked frame count keeps its default.
  EXPECT_EQ(normalised(), expect(1, 1, {"printf 70 54" + number + "888", "printf 70 66" + number + "444",
                                        "printf 70 78 " + std::to_string(0x08938588) + " 0 0",
                                        "printf 70 90 " + fmt + " " + std::to_string(MESSAGES + 16 * 9),
                                        "printf 20 114 " + fmt + " " + std::to_string(LABELS + 64),
                                        "printf 20 150 " + fmt + " " + std::to_string(MESSAGES + 16 * 11)}));
  psp_store_u8(CTX + 1407, 2);
  run(eb::menu_screen_draw_a::address);
  // Three stars make 9 bytes, starting with 226, the 0xE2 of the first star.
  EXPECT_EQ(normalised(), expect(2, 2, {"position 80 54", "here " + fmt + " 9 226",
                                        "printf 20 90 " + fmt + " " + std::to_string(LABELS + 16),
                                        "printf 20 138 " + fmt + " " + std::to_string(LABELS + 32)}));
  psp_store_u8(CTX + 1407, 3);
  run(eb::menu_screen_draw_a::address);
  EXPECT_EQ(normalised(), expect(3, 3, {"printf 60 54 " + fmt + " " + std::to_string(LABELS + 80),
                                        "printf 20 78 " + fmt + " " + std::to_string(LABELS + 48)}));
  // Lobby mode shows the next page; the indicator still shows +1407; page 4 has no body.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);
  // The sub-page byte is still 3, so the row list moves on to page 4, at offset 104, while the
  // indicator stays at 3.
  run(eb::menu_screen_draw_a::address);
  EXPECT_EQ(normalised(), expect(4, 3, {}));
}

TEST_F(RecordScreenTest, DisabledScreenShowsOnlyItsMessage) {
  psp_store_u32(CTX + 1320, 0);
  psp_store_u16(0x089AC7C6, 5);
  run(eb::menu_screen_draw_a::address);
  // Stops the test on a wrong count, before the entries below are indexed.
  ASSERT_EQ(seen.size(), 3u);
  // A disabled screen draws the original box and not the stack copy, so its address can be
  // compared directly. Only the start of the entry is checked because the title address after it
  // lies on the stack.
  EXPECT_EQ(seen[1].substr(0, 7 + std::to_string(0x0893B040).size()), "window " + std::to_string(0x0893B040));
  EXPECT_EQ(seen[2], "attrprintf 252 134 0 " + std::to_string(0x08938478) + " " + std::to_string(MESSAGES + 80));
}

}  // namespace
