// The list panels: the template build, the box by kind, title, cursor and separators, the rows
// from the seven text sources with the centred kinds; the message window and page number; the
// party list window in and out of lobby mode.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game/eboot/ui_drawing/ui_test.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/game_task.h"
#include "kit_gen/lobby_task.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;
using Drawn = UiDrawTest::Drawn;

constexpr u32 C = UiDrawTest::CONTEXT;
constexpr u32 GAME_STATE = 0x08B80200;
constexpr u32 TEXT_SYSTEM = 0x08AA0000;
constexpr u32 P = 0x08A91000;  // a panel
constexpr u32 T = 0x08A92000;  // a template
// Row ids are stored here as halfwords, or as whole text addresses when the panel is drawn with
// text source 6.
constexpr u32 LIST = 0x08A93000;

// Runs the panel routines on guest memory with their callees replaced: drawing and text calls are
// collected in drawn in the order they happen, and the lookups return made-up values that show
// which argument they received. A test fills a template, builds a panel from it, sets the argument
// registers, calls the routine, then compares the recorded words. Calls pile up across draws, so a
// test clears drawn before it counts again.
class UiPanelsTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    // The routines reach both objects through pointers held in guest memory, so these must be in
    // place before the first draw; the addresses then show up as the first argument of the text
    // calls.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    for (const u32 a : std::vector<u32>{ge::ui_text_box_draw_set64::address, ge::ui_text_box_draw_set158::address,
                        ge::ui_window_frame_draw::address, ge::text_set_attr_pair::address,
                        ge::text_set_attr_302::address, ge::text_set_attr_351::address, ge::text_printf_layout::address,
                        ge::text_printf_attr::address, ge::text_printf::address, ge::text_put_wide_at::address,
                        ge::ui_glow_bar_pulse_draw::address, ge::ui_pulse_rect_draw::address,
                        ge::ui_highlight_bar_pulse_draw::address, ge::ui_highlight_bar_draw::address,
                        ge::ui_number_box_draw::address, ge::ui_fill_rect::address}) {
      record(a, 0);
    }
    // The band behind the title takes a ninth argument, which the caller stores at the stack
    // pointer, so this routine is recorded with one stack word as well.
    record(ge::ui_fill_rect_8888::address, 1);
    // The result carries the row's id in its low bits, so the text address that is finally printed
    // proves which id was looked up: id 7 gives 0x09000007.
    fake_fn(ge::game_data_table0_record::address, [] { guest_regs.r[R_V0] = 0x09000000 + guest_regs.r[R_A1]; });
    // The member is read at each call, so a test can change the reported width between draws
    // without installing the fake again.
    fake_fn(ge::text_string_width::address, [this] { reg(R_V0) = width; });
    // Nothing is written to the buffer; only the four argument registers are kept, so the page
    // number is checked by its format and numbers and not by its characters.
    fake_fn(ge::sprintf::address, [this] {
      printed.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
    });
  }
  // Picks one routine's calls out of drawn in call order, cut to the first n arguments. Registers
  // past the ones a routine takes hold leftovers, so n should be that routine's own argument
  // count.
  std::vector<Words> calls_of(u32 routine, std::size_t n) const {
    std::vector<Words> out;
    for (const Drawn& d : drawn) {
      if (d.routine == routine) out.push_back(Words(d.args.begin(), d.args.begin() + static_cast<long>(n)));
    }
    return out;
  }
  // Writes the 20 template bytes in the order ui_layout_copy_offset reads them. The columns are
  // counted in half glyph widths, since the panel width uses gw * columns / 2.
  static void tmpl(u32 x, u32 y, u32 gw, u32 gh, u32 colour, u32 kind, u32 columns, u32 rows, u32 list, u32 cursor) {
    psp_store_u16(T, static_cast<u16>(x));
    psp_store_u16(T + 2, static_cast<u16>(y));
    psp_store_u8(T + 4, static_cast<u8>(gw));
    psp_store_u8(T + 5, static_cast<u8>(gh));
    psp_store_u8(T + 6, static_cast<u8>(colour));
    psp_store_u8(T + 7, static_cast<u8>(kind));
    psp_store_u16(T + 8, static_cast<u16>(columns));
    psp_store_u16(T + 10, static_cast<u16>(rows));
    psp_store_u32(T + 12, list);
    psp_store_u32(T + 16, cursor);
  }
  void build(u32 title, u32 dx, u32 dy) {
    reg(R_A0) = P;
    reg(R_A1) = T;
    reg(R_A2) = title;
    reg(R_A3) = dx;
    reg(R_T0) = dy;
    call(ge::ui_layout_copy_offset::address);
  }
  // Reads the 40 panel bytes as 20 halfwords. Neighbouring byte fields therefore merge, the first
  // in the low half, and each word field appears as its low half followed by its high half.
  static Words panel() {
    Words w;
    for (u32 i = 0; i < 40; i += 2) w.push_back(psp_load_u16(P + i));
    return w;
  }
  // Writes just the given ids and adds no end mark, so 0xFFFF has to be among them to stop a list
  // before the panel's row count.
  static void rows(const Words& ids) {
    for (u32 i = 0; i < ids.size(); ++i) psp_store_u16(LIST + 2 * i, static_cast<u16>(ids[i]));
  }
  u32 width = 0;
  std::vector<Words> printed;
};

TEST_F(UiPanelsTest, TemplatesBuildPanels) {
  // The width is 14 * 20 / 2 + 23 = 163, rounded down to a multiple of 8: 160. With the title the
  // height is 16 * (5 + 1) + 16 = 112 and the first row lies 25 below the top, at 75. Colour and
  // kind use their high bits here to show that the bytes are copied whole.
  tmpl(100, 50, 14, 14, 0x85, 0x13, 20, 5, LIST, 0x00123456);
  build(1, 0, 0);
  //                x    y   w    h    gw|gh  col|kind  rowx rowy pitch rows list      cursor     cx   cy   cw   ch  tx   ty
  EXPECT_EQ(panel(), (Words{100, 50, 160, 112, 14 | 14 << 8, 0x85 | 0x13 << 8, 108, 75, 16, 5, LIST & 0xFFFF, LIST >> 16,
                            0x3456, 0x12, 106, 73, 148, 17, 108, 57}));
  build(0, 0x1FFF8, 4);  // offset (-8, 4) from the low 16 bits; no title
  EXPECT_EQ(panel(), (Words{92, 54, 160, 96, 14 | 14 << 8, 0x85 | 0x13 << 8, 100, 64, 16, 5, LIST & 0xFFFF, LIST >> 16,
                            0x3456, 0x12, 98, 62, 148, 17, 100, 61}));
  // Even with no columns the width is (0 + 23) & 0x7FF8 = 16, the least the formula gives for a
  // template.
  tmpl(0, 0, 14, 14, 0, 0, 0, 1, 0, 0);
  build(0, 0, 0);
  EXPECT_EQ(psp_load_u16(P + 4), 16u);
}

TEST_F(UiPanelsTest, ListPanelBoxTitleCursorAndSeparators) {
  // The draw jumps through this guest table, so it has to hold real entry addresses of the
  // routine. Kind 0 goes to the set 64 box, 1 and 3 to the set 158 box, and the rest straight to
  // the text attributes.
  psp_store_u32(0x08930B60 + 0, 0x0882f5ec);
  psp_store_u32(0x08930B60 + 4, 0x0882f60c);
  for (u32 k = 2; k < 7; ++k) psp_store_u32(0x08930B60 + 4 * k, k == 3 ? 0x0882f60c : 0x0882f624);
  // The list address is 0, so no rows are printed and the title is the one text expected. Colour
  // 0xFE shows the sign extension to 0xFFFFFFFE.
  tmpl(100, 50, 14, 14, 0xFE, 2, 20, 4, 0, 0x00AABBCC);
  build(1, 0, 0);
  reg(R_A0) = C;
  reg(R_A1) = P;
  reg(R_A2) = 0x08A94000;
  reg(R_A3) = 1;
  reg(R_T0) = 200;
  reg(R_T1) = 0;
  call(ge::ui_list_panel_draw::address);
  EXPECT_TRUE(calls_of(ge::ui_text_box_draw_set64::address, 1).empty());
  EXPECT_TRUE(calls_of(ge::ui_text_box_draw_set158::address, 1).empty());  // kind 2: no box
  EXPECT_EQ(calls_of(ge::text_set_attr_pair::address, 3), (std::vector<Words>{{TEXT_SYSTEM, 14, 14}}));
  EXPECT_EQ(calls_of(ge::text_set_attr_302::address, 2), (std::vector<Words>{{TEXT_SYSTEM, 0xFFFFFFFE}}));
  // The band is inset by 6 on the left and right, and its height is title y 57 - panel y 50 +
  // glyph height 14 - 6 = 15.
  EXPECT_EQ(calls_of(ge::ui_fill_rect_8888::address, 9), (std::vector<Words>{{C, 106, 56, 148, 15, 255, 255, 255, 56}}));
  EXPECT_EQ(calls_of(ge::text_printf_layout::address, 5), (std::vector<Words>{{TEXT_SYSTEM, 108, 57, 0x08938478, 0x08A94000}}));
  EXPECT_EQ(calls_of(ge::ui_pulse_rect_draw::address, 6), (std::vector<Words>{{C, 106, 73 + 16, 148, 17, 0x00AABBCC}}));
  // First comes the rule under the title, 2 high at 57 + 14 = 71. Four rows then need three
  // separators, the first at 75 + 14 = 89 and the others one pitch of 16 further down each time.
  EXPECT_EQ(calls_of(ge::ui_fill_rect::address, 8),
            (std::vector<Words>{{C, 106, 71, 148, 2, 128, 128, 128},
                                {C, 108, 89, 144, 1, 128, 128, 128},
                                {C, 108, 105, 144, 1, 128, 128, 128},
                                {C, 108, 121, 144, 1, 128, 128, 128}}));
  // Kind 3 boxes with set 158; no title: no band, text or rule, but the separators; kind 6 has
  // the glow bar; a negative row has no cursor; kind 0 boxes with set 64.
  struct Case {
    u32 kind, title, row;
    u32 box64, box158, glow, pulse, rules;
  };
  // Only the kind byte changes between cases; the panel keeps the geometry of its titled build,
  // which is why kind 3 still has a box 96 high when drawn without a title. Kind 0x17 masks to 7,
  // past the box table, so it gets no box and no separators but still the pulsing cursor.
  for (const Case c : {Case{3, 0, 0, 0, 1, 0, 1, 3}, Case{6, 1, 2, 0, 0, 1, 0, 0}, Case{0, 1, 0xFFFFFFFF, 1, 0, 0, 0, 0},
                       Case{0x17, 0, 0, 0, 0, 0, 1, 0}}) {
    drawn.clear();
    psp_store_u8(P + 11, static_cast<u8>(c.kind));
    reg(R_A0) = C;
    reg(R_A1) = P;
    reg(R_A2) = c.title;
    reg(R_A3) = c.row;
    reg(R_T0) = 200;
    reg(R_T1) = 0;
    call(ge::ui_list_panel_draw::address);
    EXPECT_EQ(calls_of(ge::ui_text_box_draw_set64::address, 1).size(), c.box64) << c.kind;
    EXPECT_EQ(calls_of(ge::ui_text_box_draw_set158::address, 1).size(), c.box158) << c.kind;
    EXPECT_EQ(calls_of(ge::ui_glow_bar_pulse_draw::address, 1).size(), c.glow) << c.kind;
    EXPECT_EQ(calls_of(ge::ui_pulse_rect_draw::address, 1).size(), c.pulse) << c.kind;
    EXPECT_EQ(calls_of(ge::ui_fill_rect::address, 1).size(), c.rules) << c.kind;
    EXPECT_EQ(calls_of(ge::ui_fill_rect_8888::address, 1).size(), c.title) << c.kind;
    if (c.box158 != 0) {
      EXPECT_EQ(calls_of(ge::ui_text_box_draw_set158::address, 6)[0], (Words{C, 100, 50, 160, 96, 200}));
    }
    if (c.glow != 0) {
      // The colour word 0x00AABBCC is passed as three bytes from bits 16 to 23 downwards, and row
      // 2 puts the bar at 73 + 2 * 16.
      EXPECT_EQ(calls_of(ge::ui_glow_bar_pulse_draw::address, 8)[0], (Words{C, 106, 73 + 32, 148, 17, 0xAA, 0xBB, 0xCC}));
    }
  }
}

TEST_F(UiPanelsTest, RowsFromTheTextSources) {
  // One entry for each text source, in source order. The table's seven words end exactly where the
  // box table begins, so an eighth would overwrite the box of kind 0.
  const u32 entries[7] = {0x0882f868, 0x0882f87c, 0x0882f890, 0x0882f8a4, 0x0882f8b8, 0x0882f8cc, 0x0882f8e0};
  for (u32 i = 0; i < 7; ++i) psp_store_u32(0x08930B44 + 4 * i, entries[i]);
  for (u32 k = 0; k < 7; ++k) psp_store_u32(0x08930B60 + 4 * k, 0x0882f624);
  psp_store_u32(0x09B22D70, 0x0A000000);
  psp_store_u32(0x09A44C5C, 0x0A100000);
  psp_store_u32(0x09A4F068, 0x0A200000);
  const std::pair<u32, u32> lookups[5] = {{game::lobby_task::lobby_msg_text::address, 0x0A000000},
                                          {game::game_task::task_msg_entry0_lookup::address, 0x0A100000},
                                          {game::game_task::data_block_entry_lookup::address, 0x0A100000},
                                          {game::lobby_task::lobby_msg_text_t3::address, 0x0A000000},
                                          {game::arcade_task::arcade_msg_text::address, 0x0A200000}};
  // Lookup i serves source i + 1, and its results carry i in bits 16 and up. A row sent to the
  // wrong lookup would therefore print a different address even for the same id.
  for (u32 i = 0; i < 5; ++i) {
    const auto [address, object] = lookups[i];
    fake_fn(address, [object, i] {
      EXPECT_EQ(guest_regs.r[R_A0], object);
      guest_regs.r[R_V0] = 0x0B000000 + 0x10000 * i + guest_regs.r[R_A1];
    });
  }
  tmpl(100, 50, 14, 14, 0, 3, 20, 3, LIST, 0);
  build(0, 0, 0);
  auto draw = [this](u32 source) {
    drawn.clear();
    reg(R_A0) = C;
    reg(R_A1) = P;
    reg(R_A2) = 0;
    reg(R_A3) = 0xFFFFFFFF;
    reg(R_T0) = 255;
    reg(R_T1) = source;
    call(ge::ui_list_panel_draw::address);
    return calls_of(ge::text_printf_layout::address, 5);
  };
  // The end mark in row 1 stops the list although the panel counts three rows, so id 9 is not
  // reached.
  rows({7, 0xFFFF, 9});
  EXPECT_EQ(draw(0), (std::vector<Words>{{TEXT_SYSTEM, 108, 60, 0x08938478, 0x09000007}}));
  rows({7, 8, 9});
  // With no end mark the row count alone stops the loop: two rows are printed and the third id
  // stays unused.
  psp_store_u16(P + 18, 2);
  EXPECT_EQ(draw(1), (std::vector<Words>{{TEXT_SYSTEM, 108, 60, 0x08938478, 0x0B000007},
                                         {TEXT_SYSTEM, 108, 76, 0x08938478, 0x0B000008}}));
  for (u32 s = 2; s <= 5; ++s) EXPECT_EQ(draw(s)[1][4], 0x0B000008 + 0x10000 * (s - 1)) << s;
  // Source 6: the words of the list are the texts; the end test still reads its halfwords.
  psp_store_u32(LIST, 0x08A96000);
  // The end test steps by halfwords while the texts step by words, so row 1 is tested on the high
  // half of the first word, here 0x08A9, and not on its own text address.
  psp_store_u32(LIST + 4, 0x08A97000);
  EXPECT_EQ(draw(6), (std::vector<Words>{{TEXT_SYSTEM, 108, 60, 0x08938478, 0x08A96000},
                                         {TEXT_SYSTEM, 108, 76, 0x08938478, 0x08A97000}}));
  psp_store_u32(LIST, 0xFFFF6000);
  EXPECT_EQ(draw(6).size(), 1u);  // the high half of the first word ends the list
  // Kinds 4 and 5 centre each row: panel x 100, width 160, glyph 14, 6 half-width units.
  rows({7, 8});
  // The centre is 100 + 160 / 2 = 180, and half the text is 14 * 6 / 4 = 21, which gives x = 159.
  // Kind 3 below ignores the text width and keeps the panel's text x of 108.
  psp_store_u8(P + 11, 4);
  width = 6;
  EXPECT_EQ(draw(0)[0][1], 159u);
  psp_store_u8(P + 11, 3);
  EXPECT_EQ(draw(0)[0][1], 108u);
  // No list or no rows: nothing printed.
  psp_store_u32(P + 20, 0);
  EXPECT_TRUE(draw(0).empty());
  // The list is put back before the count is cleared, so each of the two conditions is shown to
  // stop the rows by itself.
  psp_store_u32(P + 20, LIST);
  psp_store_u16(P + 18, 0);
  EXPECT_TRUE(draw(0).empty());
  // The template draw builds the panel with the title and draws it.
  drawn.clear();
  // The single row leaves no separators to draw, so the rule under the title is the only plain
  // fill. The panel is built in the routine's own stack frame; the one at P plays no part.
  tmpl(10, 20, 12, 12, 0, 2, 10, 1, 0, 0);
  reg(R_A0) = C;
  reg(R_A1) = T;
  reg(R_A2) = 0x08A94000;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  call(ge::ui_list_panel_template_draw::address);
  EXPECT_EQ(calls_of(ge::text_printf_layout::address, 5), (std::vector<Words>{{TEXT_SYSTEM, 18, 27, 0x08938478, 0x08A94000}}));
  EXPECT_EQ(calls_of(ge::ui_fill_rect::address, 1).size(), 1u);  // kind 2's rule under the title
}

TEST_F(UiPanelsTest, MessageWindowAndPageNumber) {
  tmpl(40, 50, 12, 14, 0x85, 0, 30, 3, 0, 0);
  build(1, 0, 0);
  struct Case {
    u32 kind, routine;
  };
  // This routine compares the whole kind byte, unlike the list draw, which masks it to four bits:
  // 0x12 would mask to 2 there but matches no box here. Kind 3 is also the case without a text,
  // where the attributes are still set but nothing is printed.
  for (const Case c : {Case{0, ge::ui_text_box_draw_set64::address}, Case{2, ge::ui_text_box_draw_set64::address},
                       Case{1, ge::ui_text_box_draw_set158::address}, Case{3, ge::ui_text_box_draw_set158::address},
                       Case{4, ge::ui_window_frame_draw::address}, Case{0x12, 0}}) {
    drawn.clear();
    psp_store_u8(P + 11, static_cast<u8>(c.kind));
    reg(R_A0) = C;
    reg(R_A1) = P;
    reg(R_A2) = c.kind == 3 ? 0 : 0x08A95000;
    reg(R_A3) = 0x1C0;
    call(ge::ui_text_line_draw::address);
    std::vector<u32> order;
    for (const Drawn& d : drawn) order.push_back(d.routine);
    std::vector<u32> want;
    if (c.routine != 0) want.push_back(c.routine);
    want.insert(want.end(), {ge::text_set_attr_pair::address, ge::text_set_attr_351::address, ge::text_set_attr_302::address});
    if (c.kind != 3) want.push_back(ge::text_printf_layout::address);
    EXPECT_EQ(order, want) << c.kind;
    if (c.routine != 0) {
      // The alpha arrives in a3, which is also where the box routine expects the width, so it has
      // to move to t1 before the width is loaded. 0x1C0 coming through unchanged also shows that
      // it is not cut to a byte.
      EXPECT_EQ(Words(drawn[0].args.begin(), drawn[0].args.begin() + 6), (Words{C, 40, 50, 200, 80, 0x1C0}));
    }
    EXPECT_EQ(calls_of(ge::text_set_attr_351::address, 2)[0], (Words{TEXT_SYSTEM, 16}));
    EXPECT_EQ(calls_of(ge::text_set_attr_302::address, 2)[0], (Words{TEXT_SYSTEM, 0xFFFFFF85}));
    if (c.kind != 3) {
      EXPECT_EQ(calls_of(ge::text_printf_layout::address, 5)[0], (Words{TEXT_SYSTEM, 48, 75, 0x08938478, 0x08A95000}));
    }
  }
  // The page number: "1/3"-like text 21 pixels before the right edge, the arrows.
  psp_store_u16(P + 4, 200);
  width = 3;
  struct Page {
    u32 index, count, style, printed;
    u32 arrows;
  };
  // Count and style are cut to 16 and 8 bits. In the second case count 0x10000 becomes 0, so no
  // number is printed, and style 0x100 becomes 0, so the arrows pulse; they are drawn whether or
  // not there is a number.
  for (const Page pg : {Page{0, 3, 0, 1, ge::ui_highlight_bar_pulse_draw::address},
                        Page{0x10004, 0x10000, 0x100, 0, ge::ui_highlight_bar_pulse_draw::address},
                        Page{2, 5, 1, 1, ge::ui_highlight_bar_draw::address}}) {
    drawn.clear();
    printed.clear();
    reg(R_A0) = C;
    reg(R_A1) = P;
    reg(R_A2) = pg.index;
    reg(R_A3) = pg.count;
    reg(R_T0) = 0x1FE;
    reg(R_T1) = pg.style;
    call(ge::ui_number_text_draw::address);
    ASSERT_EQ(printed.size(), pg.printed);
    if (pg.printed != 0) {
      EXPECT_EQ(printed[0][1], 0x08938540u);
      EXPECT_EQ(printed[0][2], (pg.index & 0xFFFF) + 1);
      EXPECT_EQ(printed[0][3], pg.count);
      // x is the right edge 40 + 200, less the text's 3 * (12 / 2) = 18 and the margin of 21: 201.
      // Colour 0x1FE keeps its low byte and is sign-extended, and the text printed must be the
      // same buffer that sprintf was given.
      EXPECT_EQ(calls_of(ge::text_printf_attr::address, 6)[0], (Words{TEXT_SYSTEM, 201, 57, 0xFFFFFFFE, 0x08938478, printed[0][0]}));
    }
    const auto arrows = calls_of(pg.arrows, 8);
    ASSERT_EQ(arrows.size(), 1u);
    if (pg.arrows == ge::ui_highlight_bar_draw::address) {
      EXPECT_EQ(arrows[0], (Words{C, 40, 57, 186, 32, 112, 32, 160}));
    } else {
      EXPECT_EQ(Words(arrows[0].begin(), arrows[0].begin() + 5), (Words{C, 40, 57, 186, 240}));
    }
  }
}

TEST_F(UiPanelsTest, PartyListWindow) {
  for (u32 k = 0; k < 7; ++k) psp_store_u32(0x08930B60 + 4 * k, k == 0 ? 0x0882f5ec : 0x0882f624);
  // Kind byte 0x10 masks to kind 0, which the table above sends to the set 64 box. The template is
  // assembled at T and then copied to the two fixed addresses the window chooses between.
  tmpl(10, 20, 14, 14, 0, 0x10, 20, 3, 0, 0);
  for (u32 i = 0; i < 20; ++i) {
    psp_store_u8(0x089386C0 + i, static_cast<u8>(psp_load_u8(T + i)));
    psp_store_u8(0x089386D4 + i, static_cast<u8>(psp_load_u8(T + i)));
  }
  psp_store_u16(0x089386D4, 20);  // the second template 10 pixels to the right
  psp_store_u32(0x09A0B544, 0x08A98000);
  psp_store_u32(0x0893AF70, 0x08A99000);
  psp_store_u8(C + 1417, 1);
  // Outside lobby mode: the local player in place 2, places 0, 1, 3 occupied but 1.
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
  // The local player's place 2 is in use as well, which shows that it is left out for being local
  // and not for being empty.
  for (const u32 place : {0u, 2u, 3u}) psp_store_u8(GAME_STATE + 48 + 140 * place, 1);
  struct Case {
    u32 cursor, row;
  };
  // Places after the local one move up a row, so cursor 3 selects row 2. Cursor 2, the local place
  // itself, is not moved and selects row 2 too.
  for (const Case c : {Case{3, 2}, Case{1, 1}, Case{2, 2}, Case{0, 0}}) {
    drawn.clear();
    psp_store_u8(C + 1415, static_cast<u8>(c.cursor));
    reg(R_A0) = C;
    reg(R_A1) = 0;
    call(ge::party_list_window_draw::address);
    // A name's address follows its place and not its row: row 2 shows place 3, at 3016 + 3 * 200.
    // Place 1 is empty and keeps its row, filled by the placeholder text at y 46.
    EXPECT_EQ(calls_of(ge::text_put_wide_at::address, 4),
              (std::vector<Words>{{TEXT_SYSTEM, 18, 30, 0x08A98000 + 3016}, {TEXT_SYSTEM, 18, 62, 0x08A98000 + 3016 + 600}}));
    EXPECT_EQ(calls_of(ge::text_printf::address, 4), (std::vector<Words>{{TEXT_SYSTEM, 18, 46, 0x08A99000}}));
    // The panel draw sets 14 by 14 first; each row then sets its own size, 16 by 14 for a name and
    // 14 by 14 for the placeholder.
    EXPECT_EQ(calls_of(ge::text_set_attr_pair::address, 3),
              (std::vector<Words>{{TEXT_SYSTEM, 14, 14}, {TEXT_SYSTEM, 16, 14}, {TEXT_SYSTEM, 14, 14}, {TEXT_SYSTEM, 16, 14}}));
    EXPECT_EQ(calls_of(ge::ui_text_box_draw_set64::address, 6), (std::vector<Words>{{C, 10, 20, 160, 64, 255}}));
    const auto cursor = calls_of(ge::ui_pulse_rect_draw::address, 3);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0][2], 28u + 16 * c.row) << c.cursor;
    EXPECT_EQ(calls_of(ge::text_set_attr_302::address, 2), (std::vector<Words>(4, Words{TEXT_SYSTEM, 0})));  // the window's, then a row's each
  }
  // A template of four rows: the row past the three others is empty, in colour 0.
  psp_store_u16(0x089386C0 + 10, 4);
  drawn.clear();
  reg(R_A0) = C;
  reg(R_A1) = 0;
  call(ge::party_list_window_draw::address);
  EXPECT_EQ(calls_of(ge::text_set_attr_302::address, 2), (std::vector<Words>(5, Words{TEXT_SYSTEM, 0})));
  EXPECT_EQ(calls_of(ge::text_printf::address, 4),
            (std::vector<Words>{{TEXT_SYSTEM, 18, 46, 0x08A99000}, {TEXT_SYSTEM, 18, 78, 0x08A99000}}));
  psp_store_u16(0x089386C0 + 10, 3);
  // Lobby mode: status 5 named in colour 10, status 0 a placeholder, status 7 named.
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 1);
  const u32 peers[3] = {0x08A9A000, 0x08A9B000, 0x08A9C000};
  psp_store_u8(peers[0] + 191, 5);
  psp_store_u8(peers[1] + 191, 0);
  psp_store_u8(peers[2] + 191, 7);
  // Each named peer is fetched twice, once for its state and once for its name, and the context
  // must arrive in a0 both times.
  fake_fn(ge::session_peer_get::address, [peers] {
    EXPECT_EQ(guest_regs.r[R_A0], C);
    guest_regs.r[R_V0] = guest_regs.r[R_A1] < 3 ? peers[guest_regs.r[R_A1]] : 0;
  });
  psp_store_u16(0x089386D4 + 10, 2);  // lobby mode has three rows whatever the template says
  drawn.clear();
  reg(R_A0) = C;
  reg(R_A1) = 1;
  call(ge::party_list_window_draw::address);
  // The height 64 is 3 * 16 + 16, worked out again for three rows; the template's own two rows
  // would have given 48.
  EXPECT_EQ(calls_of(ge::ui_text_box_draw_set64::address, 6), (std::vector<Words>{{C, 20, 20, 160, 64, 255}}));
  EXPECT_EQ(calls_of(ge::text_set_attr_302::address, 2),
            (std::vector<Words>{{TEXT_SYSTEM, 0}, {TEXT_SYSTEM, 10}, {TEXT_SYSTEM, 0}, {TEXT_SYSTEM, 0}}));
  EXPECT_EQ(calls_of(ge::text_put_wide_at::address, 4),
            (std::vector<Words>{{TEXT_SYSTEM, 28, 30, peers[0] + 8}, {TEXT_SYSTEM, 28, 62, peers[2] + 8}}));
  EXPECT_EQ(calls_of(ge::text_printf::address, 4).size(), 1u);
  // Mode 0: the number box only; mode 2: nothing.
  drawn.clear();
  psp_store_u8(C + 1417, 0);
  psp_store_u8(C + 1418, 5);
  psp_store_u8(C + 1419, 2);
  reg(R_A0) = C;
  call(ge::party_list_window_draw::address);
  // The fifth word is 5 + 1 - 2 = 4. The last two words are registers that the window does not set
  // for this call, so their expected values are taken from the recording itself.
  EXPECT_EQ(drawn, (std::vector<Drawn>{{ge::ui_number_box_draw::address, {C, 240, 104, 5, 4, 0, drawn[0].args[6], drawn[0].args[7]}}}));
  drawn.clear();
  psp_store_u8(C + 1417, 2);
  reg(R_A0) = C;
  call(ge::party_list_window_draw::address);
  EXPECT_TRUE(drawn.empty());
}

}  // namespace
