// The item list's grid (frame, cells, icons, cursor, value, name and prompt lines, the cut of a
// long line), the help line with its item panel, and the item pair comparison's boxes and pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/item_list.h"
#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Emulated memory areas set far enough apart for the offsets used below. All table-0 lookups
// return MESSAGES, so the logged "text" id tells which message was asked for. A table-1 lookup
// returns NAMES plus the id, so the address itself carries the id.
constexpr u32 CTX = 0x08B00000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 TEXT = 0x08B30000;
constexpr u32 MESSAGES = 0x08C00000;
constexpr u32 NAMES = 0x08C10000;

// Prints a register as signed, so 0xFFFFFFFF is logged as -1.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
u32 record(u32 id) { return 0x0899D198 + 24 * id; }

// Replaces the drawing and text routines with fakes that append one line per call to `seen`. The
// tests then compare which calls were made, with which arguments and in what order, instead of
// pixels.
class ItemPanelsTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = CTX;
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(MENU_CONTEXT_PTR, 0x08B01000);
    log_fn(eb::game_data_table0_record::address, "text", {R_A1}, MESSAGES);
    fake_fn(eb::game_data_table1_record::address, [this] { reg(R_V0) = NAMES + reg(R_A1); });
    log_fn(eb::text_set_attr_302::address, "attr", {R_A1});
    log_fn(eb::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_fn(eb::text_printf_layout::address, "layout", {R_A1, R_A2, R_A3, R_T0});
    log_ctx_fn(eb::ui_text_draw_style64::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(eb::ui_fill_rect::address, "fill", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(eb::ge_texfilter_emit::address, "filter", {R_A1});
    // Adding 1000 marks a glyph that went through this lookup. Icon byte 7 is logged as 1007,
    // while the cursor's plain 73 shows that it was passed directly.
    fake_fn(eb::ui_glyph_table_get::address, [this] {
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = 1000 + reg(R_A1);
    });
    // Seven arguments come in registers and the last two on the stack: alpha, then the glyph.
    log_ctx_fn(eb::ui_sprite_draw_rgb_stackidx::address, "icon",
           {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3, STACK_WORD, STACK_WORD + 1});
    log_fn(eb::ui_sprite_draw_rgb::address, "rgb", {R_A0, R_A1, R_A2, R_A3, R_T0, STACK_WORD});
    // Logs the format and the next four argument registers whether or not the format uses them.
    // Calls with fewer arguments leave unrelated values at the end, which is why many checks
    // compare only the start of the line. The output is `line_length` letters and a terminator,
    // independent of the format.
    fake_fn(eb::sprintf::address, [this] {
      seen.push_back("sprintf " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                     n(reg(R_T1)));
      for (u32 i = 0; i < line_length; ++i) psp_store_u8(reg(R_A0) + i, 'a' + i % 26);
      psp_store_u8(reg(R_A0) + line_length, 0);
    });
    // Logs the length of the text instead of its content, which makes a cut line visible. The
    // limit of 200 ends the loop if the terminator is missing.
    fake_fn(eb::ui_text_box_draw_framed::address, [this] {
      std::string text;
      for (u32 a = reg(R_A2); psp_load_u8(a) != 0 && text.size() < 200; ++a) text += static_cast<char>(psp_load_u8(a));
      seen.push_back("right " + n(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(static_cast<u32>(text.size())) + " " +
                     n(reg(R_A3)));
    });
    // The member is read when the call happens, so a test can change the count between two draws.
    fake_fn(eb::item_list_total_count::address, [this] { reg(R_V0) = total_count; });
    fake_fn(eb::item_list_total_value::address, [this] { reg(R_V0) = 999; });
    // Each text id slot gets its own number, so the "text" lines show which slot the code read.
    psp_store_u16(0x089AD054, 801);
    psp_store_u16(0x089AD056, 802);
    psp_store_u16(0x089AC85A, 803);
    psp_store_u16(0x089AC85C, 804);
    psp_store_u16(0x089AC85E, 805);
  }
  void grid(u32 sel, u32 dim, u32 prompt) {
    seen.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = sel;
    reg(R_A2) = dim;
    reg(R_A3) = prompt;
    run(eb::item_list_grid_draw::address);
  }
  // Keeps the calls with one label in their original order, but drops their order relative to
  // other labels. It matches by prefix, so no label may be the beginning of another one.
  std::vector<std::string> starting(const std::string& prefix) {
    std::vector<std::string> v;
    for (const auto& s : seen) {
      if (s.rfind(prefix, 0) == 0) v.push_back(s);
    }
    return v;
  }
  u32 total_count = 0, line_length = 5;
};

TEST_F(ItemPanelsTest, GridWithoutSelection) {
  grid(0xFFFF, 0, 0);  // -1 and an empty list: nothing
  EXPECT_TRUE(seen.empty());
  total_count = 2;
  // A slot is four bytes: the item id, then the count in the next halfword. Slots run eight to a
  // row, so 9 is row 1, column 1.
  psp_store_u16(STATE + 912 + 4 * 9, 60);   // row 1, column 1
  psp_store_u8(record(60) + 5, 7);
  psp_store_u8(record(60) + 6, 3);
  // The colour table has four bytes per entry, indexed by record byte 6. Index 3 gives offset 12,
  // and 11, 12, 13 come back as the icon's red, green and blue.
  psp_store_u8(0x0893AA5C + 12, 11);
  psp_store_u8(0x0893AA5C + 13, 12);
  psp_store_u8(0x0893AA5C + 14, 13);
  psp_store_u16(STATE + 912 + 4 * 8, 62);   // row 1, column 0
  psp_store_u8(record(62) + 5, 2);
  // Icon byte 255 means no icon. Slot 20 still gets its black cell, and the icon list below holds
  // only slots 8 and 9.
  psp_store_u16(STATE + 912 + 4 * 20, 61);  // no icon: a black cell only
  psp_store_u8(record(61) + 5, 255);
  grid(0xFFFF, 0, 0);
  EXPECT_EQ(seen[0], "box 216 28 256 176 255");
  const auto fills = starting("fill");
  ASSERT_EQ(fills.size(), 32u);
  EXPECT_EQ(fills[0], "fill 232 44 22 22 0 0 0");
  EXPECT_EQ(fills[31], "fill 428 116 22 22 0 0 0");  // 232 + 7 * 28, 44 + 3 * 24
  // Slot 8 is logged first although it was stored second, because the cells are walked in slot
  // order.
  EXPECT_EQ(starting("icon"), (std::vector<std::string>{"icon 232 68 22 22 0 0 0 255 1002",
                                                        "icon 260 68 22 22 11 12 13 255 1007"}));
  // The filter is switched once for the whole grid, not once per icon.
  EXPECT_EQ(starting("filter"), (std::vector<std::string>{"filter 1", "filter 0"}));
  EXPECT_EQ(starting("sprintf"), (std::vector<std::string>{"sprintf " + n(0x08938668) + " 5 " + n(MESSAGES) + " 0 999"}));
  EXPECT_EQ(starting("right"), (std::vector<std::string>{"right 456 164 5 14"}));
  EXPECT_EQ(starting("text"), (std::vector<std::string>{"text 802"}));
  EXPECT_TRUE(starting("attr").empty());
}

TEST_F(ItemPanelsTest, GridSelection) {
  total_count = 0;  // not asked with a selection
  psp_store_u16(STATE + 912 + 4 * 9, 60);
  psp_store_u16(STATE + 914 + 4 * 9, 3);
  psp_store_u32(record(60) + 16, 120);
  // With no item icon, the cursor is the only "icon" call and the list can be compared whole.
  psp_store_u8(record(60) + 5, 255);
  struct Case {
    u32 form, dim, prompt;
    std::vector<std::string> attrs;
    std::string alpha;
  };
  // The third row sets dim and turns the prompt off with 0xFF, so its single attribute reflects
  // both. Dim also lowers the cursor's alpha from 255 to 96.
  const Case cases[] = {
      {0, 0, 0, {"attr 0", "attr 2"}, "255"},
      {1, 0, 0, {"attr 0", "attr 2"}, "255"},
      {2, 1, 0xFF, {"attr 10"}, "96"},
      {255, 0, 0x7F, {"attr 0", "attr 2"}, "255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    psp_store_u8(record(60) + 3, c.form);
    grid(9, c.dim, c.prompt);
    // The cursor is a 26 pixel square around the 22 pixel cell, two pixels out on each side: 260 -
    // 2 = 258 and 68 - 2 = 66.
    EXPECT_EQ(starting("icon"), (std::vector<std::string>{"icon 258 66 26 26 255 255 255 " + c.alpha + " 73"}));
    const auto prints = starting("sprintf");
    ASSERT_EQ(prints.size(), 2u);
    // Dim replaces both the 5 and the 0 in the value line with 10.
    EXPECT_EQ(prints[0], "sprintf " + n(0x08938668) + (c.dim ? " 10 " : " 5 ") + n(MESSAGES) + (c.dim ? " 10 " : " 0 ") +
                             "360");  // 3 x 120
    // the name's arguments: the format's text, then the name and the count as the form asks
    EXPECT_EQ(prints[1].substr(0, 8), "sprintf ");
    EXPECT_EQ(starting("attr"), c.attrs);
    const auto rights = starting("right");
    EXPECT_EQ(rights.size(), c.prompt == 0xFF ? 2u : 3u);
    // The value line at y 164 is drawn before the name line at y 148, although it sits lower on
    // the screen.
    EXPECT_EQ(rights[0], "right 456 164 5 14");
    EXPECT_EQ(rights[1], "right 456 148 5 14");
  }
  // the name forms: 255 format A with the name, 1 the name alone, other format B with the count
  const auto texts = [this] { return starting("text"); };
  psp_store_u8(record(60) + 3, 255);
  grid(9, 0, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"text 801", "text 803", "text 805"}));
  // The space at the end of the prefix makes the last number match in full. What follows is left
  // open because those registers are not arguments of this format.
  EXPECT_EQ(starting("sprintf")[1].rfind("sprintf " + n(MESSAGES) + " " + n(NAMES + 60) + " ", 0), 0u);
  psp_store_u8(record(60) + 3, 1);
  grid(9, 0, 0);
  // For form 1 the name text itself is passed as the format, so no message is looked up for it.
  EXPECT_EQ(starting("sprintf")[1].rfind("sprintf " + n(NAMES + 60) + " ", 0), 0u);
  psp_store_u8(record(60) + 3, 4);
  grid(9, 0, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"text 801", "text 804", "text 805"}));
  EXPECT_EQ(starting("sprintf")[1].rfind("sprintf " + n(MESSAGES) + " " + n(NAMES + 60) + " 3 ", 0), 0u);
  // an empty cell: table-1 text 0 as the line, no value line
  grid(10, 0, 0);
  ASSERT_EQ(starting("sprintf").size(), 1u);
  EXPECT_EQ(starting("sprintf")[0].rfind("sprintf " + n(NAMES) + " ", 0), 0u);
  // The line at y 180 is the prompt. It has length 0 because it is read straight from MESSAGES,
  // where the test stores no text, and does not pass through the sprintf fake.
  EXPECT_EQ(starting("right"), (std::vector<std::string>{"right 456 148 5 14", "right 456 180 0 14"}));
  EXPECT_EQ(starting("icon")[0], "icon 286 66 26 26 255 255 255 255 73");
}

TEST_F(ItemPanelsTest, GridTwoRowsAndLongLines) {
  psp_store_u8(CTX + MENU_CONTEXT_ITEM_LIST_TWO_ROWS, 1);
  // This pointer and the halfword 44 below must arrive as the two arguments of the faked function,
  // whose result is then passed on to the layout call.
  psp_store_u32(0x09A44C5C, 0x08B50000);
  psp_store_u16(0x089B5574, 44);
  fake_fn(0x09A63198, [this] {
    EXPECT_EQ(reg(R_A0), 0x08B50000u);
    EXPECT_EQ(reg(R_A1), 44u);
    reg(R_V0) = 0x08B60000;
  });
  line_length = 100;
  psp_store_u16(STATE + 912 + 4 * 15, 60);
  psp_store_u8(record(60) + 3, 1);
  grid(15, 0, 0xFF);
  // With two rows the box starts 28 lower and is 28 shorter than the four-row box, so its bottom
  // edge stays at 204.
  EXPECT_EQ(seen[0], "box 216 56 256 148 255");
  // The first argument is the pointer stored at MENU_CONTEXT_PTR, not the CTX given to the draw
  // call. That is why this label logs R_A0 as well.
  EXPECT_EQ(seen[1], "rgb " + n(0x08B01000) + " 231 63 24 24 239");
  EXPECT_EQ(seen[2], "attr 0");
  EXPECT_EQ(seen[3], "pair 14 14");
  EXPECT_EQ(seen[4], "layout 260 68 " + n(0x08B60000) + " " + n(STATE + 0x6A210));
  const auto fills = starting("fill");
  ASSERT_EQ(fills.size(), 16u);
  EXPECT_EQ(fills[15], "fill 428 116 22 22 0 0 0");  // 92 + 24
  // back() is used because the cursor is drawn after the cell icons. Its place is 232 + 7 * 28 - 2
  // = 426 and 116 - 2 = 114.
  EXPECT_EQ(starting("icon").back(), "icon 426 114 26 26 255 255 255 255 73");  // 15: column 7, row 1
  // a 100-byte line reaches the text routine cut to 47 bytes
  EXPECT_EQ(starting("right"), (std::vector<std::string>{"right 456 164 47 14", "right 456 148 47 14"}));
}

// The money panel and the backdrop.
TEST_F(ItemPanelsTest, MoneyPanel) {
  // The first four values are the box's x, y, width and height, the last two the text's x and y.
  const u16 layout[6] = {10, 20, 200, 40, 190, 30};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(0x08938614 + 2 * i, layout[i]);
  psp_store_u32(STATE + 0x696F0, 4321);
  line_length = 7;
  struct Case {
    u32 highlight, lower;
    std::vector<std::string> want;
  };
  // The lower form moves box and text down together by 28: y 20 becomes 48 and 30 becomes 58. A
  // highlight whose low byte is not zero selects attribute 10.
  const Case cases[] = {
      {0, 0, {"box 20 200 40 255", "attr 0", "right 190 30 7 14"}},
      {0x100, 1, {"box 48 200 40 255", "attr 0", "right 190 58 7 14"}},  // 256 counts as 0
      {2, 0, {"box 20 200 40 255", "attr 10", "right 190 30 7 14"}},
  };
  for (const auto& c : cases) {
    seen.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = c.highlight;
    reg(R_A2) = c.lower;
    run(eb::money_panel_draw::address);
    ASSERT_EQ(seen.size(), 5u);
    // substr(4) drops the "box " label from the expected string so that the x of 10 can be put in
    // front of the rest.
    EXPECT_EQ(seen[0], "box 10 " + c.want[0].substr(4));
    EXPECT_EQ(seen[1].rfind("sprintf " + n(0x08938620) + " 4321 ", 0), 0u);
    EXPECT_EQ(seen[2], "pair 14 14");
    EXPECT_EQ(seen[3], c.want[1]);
    EXPECT_EQ(seen[4], c.want[2]);
  }
}

TEST_F(ItemPanelsTest, Backdrop) {
  constexpr u32 GFX = 0x08D00000;
  // Each display list buffer takes 0x40000 bytes, and the index 1 stored at GFX + 4 selects the
  // second one.
  constexpr u32 LIST = GFX + 0x40000 + 0x1000;  // buffer 1
  psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
  psp_store_u32(GFX + 4, 1);
  psp_store_u32(CTX + 1336, 0x09123400);
  psp_store_u8(CTX + 1332, 9);
  psp_store_u8(STATE + 13, 1);
  // The get and set fakes share one word, so the position the code writes back is the one it reads
  // next.
  fake_fn(eb::gfx_list_ptr_get::address, [this] { reg(R_V0) = psp_load_u32(GFX + 0x80198); });
  fake_fn(eb::gfx_list_ptr_set::address, [this] { psp_store_u32(GFX + 0x80198, reg(R_A1)); });
  // Height 272 gets a different exponent from the width, so swapping them would show in the
  // texture size word 0xB800090A, where 9 is the height and 10 the width.
  fake_fn(eb::pow2_exponent_ceil::address, [this] { reg(R_V0) = reg(R_A1) == 272 ? 9 : 10; });
  log_fn(eb::gfx_chain_append::address, "append", {R_A1, R_A2, R_A3}, 1);
  const auto draw_backdrop = [this] {
    seen.clear();
    reg(R_A0) = CTX;
    run(eb::menu_backdrop_draw::address);
  };
  psp_store_u32(GFX + 0x80198, LIST);
  draw_backdrop();
  // The state block is 16 words, or 64 bytes. The sprite begins with two 16-byte vertices that are
  // data, not commands, so the second append starts 32 bytes further on and covers the remaining 9
  // words.
  EXPECT_EQ(seen, (std::vector<std::string>{"append " + n(LIST) + " 16 9", "append " + n(LIST + 64 + 32) + " 9 9"}));
  // The top byte of each word is the GE command and the low 24 bits its argument. The buffer
  // address 0x09123400 is therefore split: 0x123400 goes into the 0xA0 word and the 09 into the
  // 0xA8 word, beside the buffer width of 512.
  const u32 state_block[16] = {0x22000000, 0x21000001, 0xE0FFFFFF, 0xDF00003A, 0xC6000107, 0x23000000,
                               0xC9000000, 0x1E000001, 0xC2000000, 0xC3000001, 0xA0123400, 0xA8090200,
                               0xB800090A, 0xCB000000, 0x10000000, 0x08000000};
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u32(LIST + 4 * i), state_block[i]) << i;
  const u32 v = LIST + 64;
  // Each vertex holds texture position, colour, screen x and y, and depth. The texture area from
  // (60, 34) to (420, 238) is stretched over the full 480 x 272 screen, an enlargement of 4/3. The
  // vertex address is also split in two, its high byte in the base command.
  const u32 sprite[17] = {0x0022003C, 0x80FFFFFF, 0, 0, 0x00EE01A4, 0x80FFFFFF, 0x011001E0, 0,
                          0x1E000001, 0xC9000100, 0x50000001, 0x1280011E, 0x10000000 | ((v >> 8) & 0xFF0000),
                          0x01000000 | (v & 0xFFFFFF), 0x04060002, 0x10000000, 0x08000000};
  for (u32 i = 0; i < 17; ++i) EXPECT_EQ(psp_load_u32(v + 4 * i), sprite[i]) << i;
  EXPECT_EQ(psp_load_u32(GFX + 0x80198), v + 68);
  // layer 20: the state block only
  psp_store_u8(CTX + 1332, 20);
  draw_backdrop();
  EXPECT_EQ(seen.size(), 1u);
  // too little room: 65519 words used plus 17 reach 65536
  psp_store_u8(CTX + 1332, 9);
  // The 16 is subtracted because the state block is written first and moves the pointer from 65503
  // to 65519 words. The sprite's 17 words would then reach the limit, so it is left out.
  psp_store_u32(GFX + 0x80198, GFX + 0x40000 + 408 + 4 * (65519 - 16));
  draw_backdrop();
  EXPECT_EQ(seen.size(), 1u);
  // One word less gives 65518 + 17 = 65535, which still fits, so both blocks are appended.
  psp_store_u32(GFX + 0x80198, GFX + 0x40000 + 408 + 4 * (65518 - 16));
  draw_backdrop();
  EXPECT_EQ(seen.size(), 2u);
  // no backdrop form: nothing, the pointer kept
  psp_store_u8(STATE + 13, 0);
  const u32 before = psp_load_u32(GFX + 0x80198);
  draw_backdrop();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u32(GFX + 0x80198), before);
}

// Adds the help line's own tables and fakes to the panel fixture.
class HelpLineTest : public ItemPanelsTest {
 protected:
  void SetUp() override {
    ItemPanelsTest::SetUp();
    // 0xFFF0 is -16 and has to be read as signed: the item text is expected at x 32, which is -16
    // + 48.
    const u16 box[8] = {100, 200, 300, 40, 0, 0, 0xFFF0, 210};
    for (u32 i = 0; i < 8; ++i) psp_store_u16(0x0893867C + 2 * i, box[i]);
    // Eight groups each point to their own list of message ids. An id is 1000 * group + index, so
    // "text 2003" can only be entry 3 of group 2.
    for (u32 g = 0; g < 8; ++g) {
      psp_store_u32(0x0893AF34 + 4 * g, 0x08B70000 + 0x100 * g);
      for (u32 i = 0; i < 40; ++i) psp_store_u16(0x08B70000 + 0x100 * g + 2 * i, 1000 * g + i);
    }
    log_ctx_fn(eb::ui_text_line_draw::address, "line", {R_A1, R_A2, R_A3});
    log_ctx_fn(eb::item_info_text_draw::address, "info", {R_A1, R_A2, R_A3, R_T0});
    log_ctx_fn(eb::ui_equip_record_draw::address, "picture", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    fake_fn(eb::ui_byte_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      reg(R_V0) = 70 + reg(R_A1);
    });
    psp_store_u32(0x09B22D70, 0x08B80000);
    // Stands in for the lookup that groups 4 and 5 use instead of table 0. It returns a different
    // address, so the "line" call shows which source the text came from.
    fake_fn(0x09A7B790, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B80000u);
      seen.push_back("lobby " + n(reg(R_A1)));
      reg(R_V0) = 0x08B90000;
    });
    psp_store_u16(0x089AC864, 870);
  }
  void help(u32 group, u32 id) {
    seen.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = group;
    reg(R_A2) = id;
    reg(R_A3) = 0xFFFFFFFF;
    run(eb::menu_help_line_draw::address);
  }
};

TEST_F(HelpLineTest, MessagesAndItemPanel) {
  // Groups run from 0 to 7, so 8 is the first one out of range.
  help(8, 3);
  EXPECT_TRUE(seen.empty());
  help(0x102, 0x1FFFF);  // group 2, id 0xFFFF: nothing
  EXPECT_TRUE(seen.empty());
  help(0x102, 0x10003);  // the low byte and halfword count
  EXPECT_EQ(seen, (std::vector<std::string>{"text 2003", "line " + n(0x0893867C) + " " + n(MESSAGES) + " 255"}));
  // In group 1, id 24 is the last plain message. From 25 on the id means an item, numbered id -
  // 24, and the panel replaces the line.
  help(1, 24);
  EXPECT_EQ(seen, (std::vector<std::string>{"text 1024", "line " + n(0x0893867C) + " " + n(MESSAGES) + " 255"}));
  help(4, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"lobby 4003", "line " + n(0x0893867C) + " " + n(0x08B90000) + " 255"}));
  help(5, 0);
  EXPECT_EQ(seen[0], "lobby 5000");
  psp_store_u8(record(1) + 2, 0);
  help(1, 25);
  // Positions follow from the box at (100, 200): the picture at +16, +8 and the label at +14, +40.
  // The -1 is the fourth argument of the help call, handed on to the item text.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "box 100 200 300 40 255", "info 1 32 210 -1", "picture 1 116 208 32 32 1 255", "attr 70",
                      "pair 12 12", "text 870", "layout 114 240 " + n(MESSAGES) + " 1", "attr 0"}));
  psp_store_u8(record(40) + 2, 4);
  // Item 64 - 24 = 40. Its record byte 2 is 4, which selects attribute entry 4, logged as 74, and
  // is printed one higher, as 5.
  help(1, 64);
  EXPECT_EQ(seen[3], "attr 74");
  EXPECT_EQ(seen[6], "layout 114 240 " + n(MESSAGES) + " 5");
}

TEST_F(ItemPanelsTest, PairCompare) {
  constexpr u32 WORK = 0x08B80000;
  psp_store_u32(WORK_AREA_PTR, WORK);
  // Extra vertical offsets, one per mode. They move the second item and the marker but leave the
  // first item at y 60.
  psp_store_u16(0x08938690, 0);
  psp_store_u16(0x08938692, 30);
  log_ctx_fn(eb::menu_item_name_draw::address, "name", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
  log_ctx_fn(eb::ui_sprite_draw_scaled::address, "marker", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
  const auto draw = [this](u32 frame, u32 mode, u32 flags) {
    seen.clear();
    psp_store_u32(WORK + WORK_AREA_FRAME_COUNTER, frame);
    reg(R_A0) = CTX;
    reg(R_A1) = 0x08B91000;
    reg(R_A2) = 0x08B92000;
    reg(R_A3) = 50;
    reg(R_T0) = 60;
    reg(R_T1) = flags;
    reg(R_T2) = mode;
    run(eb::item_pair_compare_draw::address);
  };
  // Frame 64 is the middle of the pulse. The second item gets the flags 0x0F unchanged, while the
  // first gets 39, which is 0x27: bit 8 is gone and bit 32 is set.
  draw(64, 0, 0x0F);
  EXPECT_EQ(seen, (std::vector<std::string>{"name " + n(0x08B91000) + " 50 60 39 " + n(0x08B92000) + " 1",
                                            "name " + n(0x08B92000) + " 50 180 15 " + n(0x08B91000) + " 1",
                                            "marker 154 172 159 191 255 156 0"}));
  // The pulse repeats every 32 frames, so 32 + 8 is a quarter of the way through, at its peak.
  // Mode 1 adds 30 to the second item, 180 to 210, and to the marker, 172 to 202.
  draw(32 + 8, 1, 0x20);
  EXPECT_EQ(seen[0], "name " + n(0x08B91000) + " 50 60 32 " + n(0x08B92000) + " 2");
  EXPECT_EQ(seen[1], "name " + n(0x08B92000) + " 50 210 32 " + n(0x08B91000) + " 2");
  u32 red = 0, green = 0;
  // The position is part of the pattern, so a misplaced marker stops the scan before any number is
  // read and the count is not 2.
  ASSERT_EQ(std::sscanf(seen[2].c_str(), "marker 154 202 %u %u", &red, &green), 2);
  EXPECT_GE(red, 253u);  // the brightest
  EXPECT_GE(green, 253u);
  // Frame 24 is three quarters through the cycle, the low point. Red swings between 64 and 255 and
  // green between 128 and 255, and the checks leave a small margin for rounding.
  draw(24, 0, 0);
  ASSERT_EQ(std::sscanf(seen[2].c_str(), "marker 154 172 %u %u", &red, &green), 2);
  EXPECT_LE(red, 65u);  // the darkest
  EXPECT_LE(green, 129u);
  EXPECT_GE(red, 64u);
  EXPECT_GE(green, 128u);
}

}  // namespace
