// The tips' texts (title, pages and page count from the tip tables and the text store) and the
// frames of the tip list screen and of a tip window, which leave their layout in the caller's
// layout record. Only on the main thread.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/short_regs.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/sound_driver/tip_tables.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

using namespace short_regs;

// The tip's 2-byte entry {tip id, page count} of the set's item table.
u32 tip_entry(u32 set, u32 item) { return psp_load_u32(TIP_SET_TABLE + 4 * (set & 0xFF)) + 2 * (item & 0xFF); }
u32 tip_id(u32 set, u32 item) { return psp_load_u8(tip_entry(set, item)); }

u32 field(u32 offset) { return psp_load_u16(s1() + offset); }
// Row y of the record's text block: text y + row step x rows.
u32 text_row(u32 rows) { return kit::add(field(UI_LIST_PANEL_FIRST_LINE), kit::mul(field(UI_LIST_PANEL_LINE_PITCH), rows)); }

// Heading x: centred over the record's width for a text of `advance` units of 7 pixels.
void centre_heading(u32 advance) {
  const u32 spare = kit::sub(field(UI_LIST_PANEL_WIDTH), kit::mul(7, advance));
  psp_store_u16(s1() + UI_LIST_PANEL_TITLE_X, kit::add(field(UI_LIST_PANEL_X), kit::sra(spare, 1)));
}

// Frames of 96 bytes: a 40-byte layout record at +16 for callers that pass none, the list's
// frame-kind switch at +60 (a byte), s0 +64 the context, s1 +68 the record, s2 +72 the heading or title, s3 +76 the row or page, s4 +80 the
// page or page count, s5 +84 the page count or mode, ra +88.
constexpr u32 FRAME = 96, OWN_RECORD = 16;
constexpr kit::frame_layout TIP_FRAMES_FRAME{
    FRAME, {{R_RA, 88}, {R_S5, 84}, {R_S4, 80}, {R_S3, 76}, {R_S2, 72}, {R_S1, 68}, {R_S0, 64}}};
}  // namespace

// 0x08896c58 tip_title_text: a1 = set, a2 = item (low bytes); v0 = the title text.
KIT_BODY(tip_title_text) {
  KIT_ENTER(tip_title_text);
  a1() = psp_load_u16(TIP_TITLE_IDS + 2 * tip_id(a1(), a2()));
  a0() = psp_load_u32(MESSAGE_BLOCK_PTR);
  KIT_TAIL(game_task::task_msg_entry0_lookup);
}

// 0x08896ca0 tip_page_text: a1 = set, a2 = item, a3 = page (low bytes); v0 = the page's text.
KIT_BODY(tip_page_text) {
  KIT_ENTER(tip_page_text);
  const u32 pages = psp_load_u32(TIP_PAGE_TABLES + 4 * tip_id(a1(), a2()));
  a1() = psp_load_u16(pages + 2 * (a3() & 0xFF));
  a0() = psp_load_u32(MESSAGE_BLOCK_PTR);
  KIT_TAIL(game_task::task_msg_entry0_lookup);
}

// 0x08896cf8 tip_page_count: a1 = set, a2 = item (low bytes); v0 = the page count.
KIT_BODY(tip_page_count) {
  KIT_ENTER(tip_page_count);
  kit::reg(R_V0) = psp_load_u8(tip_entry(a1(), a2()) + 1);
  KIT_RETURN();
}

// 0x08896d24 tip_list_frame_draw: a0 = context, a1 = layout record or 0, a2 = heading,
// a3 = selected row, t0 = page, t1 = page count (low bytes), t2 = frame-kind switch. The tables
// give none of its call sites.
KIT_BODY(tip_list_frame_draw) {
  KIT_BEGIN(tip_list_frame_draw);
  const u32 kind_switch = kit::reg(R_T2);
  KIT_FRAME_OPEN(TIP_FRAMES_FRAME);
  s0() = a0();
  s1() = a1() != 0 ? a1() : kit::reg(R_SP) + OWN_RECORD;
  kit::reg(R_S2) = a2();
  kit::reg(R_S3) = a3();
  kit::reg(R_S4) = t0();
  kit::reg(R_S5) = t1();
  kit::reg(R_S3) = kit::reg(R_S3) & 0xFF;
  kit::reg(R_S4) = kit::reg(R_S4) & 0xFF;
  kit::reg(R_S5) = kit::reg(R_S5) & 0xFF;
  psp_store_u8(kit::reg(R_SP) + 60, kind_switch != 0 ? 1 : 0);  // the switch, across the copy
  a0() = s1();
  a1() = TIP_LIST_TEMPLATE;
  a2() = 1;
  a3() = 0;
  t0() = 0;
  KIT_CALL_NOADDR(1, ui_layout_copy_offset);
  if (psp_load_u8(kit::reg(R_SP) + 60) != 0) psp_store_u8(s1() + UI_LIST_PANEL_KIND, 2);
  a0() = psp_load_u32(TEXT_SYSTEM_PTR);
  a1() = kit::reg(R_S2);
  KIT_CALL_NOADDR(2, text_string_width);
  centre_heading(kit::reg(R_V0));
  a0() = s0();
  a1() = s1();
  a2() = kit::reg(R_S2);
  a3() = kit::reg(R_S3);
  t0() = 255;
  t1() = 0;
  KIT_CALL_NOADDR(3, ui_list_panel_draw);
  if (kit::reg(R_S5) >= 2) {
    a0() = s0();
    a1() = s1();
    a2() = kit::reg(R_S4);
    a3() = kit::reg(R_S5);
    t0() = 0;
    t1() = 0;
    KIT_CALL_NOADDR(4, ui_number_text_draw);
  }
  a0() = s0();
  a1() = kit::add(field(UI_LIST_PANEL_TEXT_X), 264) & 0xFFFF;
  a2() = kit::sub(text_row(8), 1) & 0xFFFF;
  a3() = TIP_LIST_SPRITE;
  KIT_CALL_NOADDR(5, ui_sprite_draw);
  a0() = psp_load_u32(GAME_STATE_PTR);
  a1() = psp_load_u16(TIP_LIST_RECORD_INDEX);
  KIT_CALL_NOADDR(6, game_data_table0_record);
  t1() = kit::reg(R_V0);
  a0() = psp_load_u32(TEXT_SYSTEM_PTR);
  a1() = kit::sext16(kit::add(field(UI_LIST_PANEL_TEXT_X), 280));
  a2() = kit::sext16(kit::add(text_row(8), 1));
  a3() = 0;
  t0() = TIP_FORMAT;
  KIT_CALL_NOADDR(7, text_printf_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08896eb8 tip_window_frame_draw: a0 = context, a1 = layout record or 0, a2 = title,
// a3 = page, t0 = page count, t1 = mode (0 popup, else opened from the list). The tables give
// none of its call sites.
KIT_BODY(tip_window_frame_draw) {
  KIT_BEGIN(tip_window_frame_draw);
  KIT_FRAME_OPEN(TIP_FRAMES_FRAME);
  s0() = a0();
  s1() = a1() != 0 ? a1() : kit::reg(R_SP) + OWN_RECORD;
  kit::reg(R_S2) = a2();
  kit::reg(R_S3) = a3();
  kit::reg(R_S4) = t0();
  kit::reg(R_S5) = t1();
  const struct {
    u32 offset, width;
  } FIELDS[] = {{0, 2},  {2, 2},  {4, 2},  {6, 2},  {8, 1},  {9, 1},  {10, 1}, {11, 1},
                {12, 2}, {14, 2}, {16, 2}, {18, 2}, {20, 4}, {24, 4}, {28, 2}, {30, 2},
                {32, 2}, {34, 2}, {36, 2}, {38, 2}};
  for (const auto& f : FIELDS) {
    const u32 from = TIP_WINDOW_TEMPLATE + f.offset, to = s1() + f.offset;
    if (f.width == 1) psp_store_u8(to, psp_load_u8(from));
    if (f.width == 2) psp_store_u16(to, psp_load_u16(from));
    if (f.width == 4) psp_store_u32(to, psp_load_u32(from));
  }
  a0() = s0();
  a1() = s1();
  a2() = TIP_WINDOW_FRAME_DATA;
  a3() = 0xFFFFFFFF;
  t0() = 255;
  t1() = 0;
  KIT_CALL_NOADDR(1, ui_list_panel_draw);
  a0() = psp_load_u32(TEXT_SYSTEM_PTR);
  a1() = kit::reg(R_S2);
  KIT_CALL_NOADDR(2, text_string_width);
  centre_heading(kit::reg(R_V0));
  a0() = psp_load_u32(TEXT_SYSTEM_PTR);
  a1() = kit::sext16(field(UI_LIST_PANEL_TITLE_X));
  a2() = kit::sext16(kit::sub(field(UI_LIST_PANEL_TITLE_Y), 8));
  a3() = 5;
  t0() = TIP_FORMAT;
  t1() = kit::reg(R_S2);
  KIT_CALL_NOADDR(3, text_printf_attr);
  a0() = s0();  // the grey rule under the title
  a1() = kit::add(field(UI_LIST_PANEL_X), 8) & 0xFFFF;
  a2() = kit::add(text_row(7), psp_load_u8(s1() + UI_LIST_PANEL_GLYPH_HEIGHT)) & 0xFFFF;
  a3() = kit::sub(field(UI_LIST_PANEL_WIDTH), 16) & 0xFFFF;
  t0() = 1;
  t1() = 128;
  kit::reg(R_T2) = 128;
  kit::reg(R_T3) = 128;
  KIT_CALL_NOADDR(4, ui_fill_rect);
  a0() = s0();
  a1() = kit::sext16(kit::add(field(UI_LIST_PANEL_X), field(UI_LIST_PANEL_WIDTH) >> 1));
  a2() = kit::sext16(kit::add(text_row(8), 2));
  a3() = kit::reg(R_S3);
  t0() = kit::reg(R_S4);
  t1() = 0;
  KIT_CALL_NOADDR(5, ui_page_counter_draw);
  if (kit::reg(R_S5) == 0) {
    a0() = s0();
    a1() = kit::add(field(UI_LIST_PANEL_TEXT_X), 264) & 0xFFFF;
    a2() = text_row(8) & 0xFFFF;
    a3() = TIP_WINDOW_SPRITE;
    KIT_CALL_NOADDR(6, ui_sprite_draw);
    a0() = psp_load_u32(TEXT_SYSTEM_PTR);
    a1() = kit::sext16(kit::add(field(UI_LIST_PANEL_TEXT_X), 280));
    a2() = kit::sext16(kit::add(text_row(8), 2));
    KIT_CALL_NOADDR(7, text_set_position);
    a0() = psp_load_u32(GAME_STATE_PTR);
    a1() = psp_load_u16(TIP_WINDOW_RECORD_INDEX);
    KIT_CALL_NOADDR(8, game_data_table0_record);
    a1() = kit::reg(R_V0);
    a0() = psp_load_u32(TEXT_SYSTEM_PTR);
    KIT_CALL_NOADDR(9, text_printf_layout_noxy);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
