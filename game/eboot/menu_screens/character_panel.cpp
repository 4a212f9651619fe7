// The character panel's lists and tables: the skill list (with marks and markers), the distinct
// ids in effect for the weapon, the equipment breakdown table with its pulsing header frame, and
// the panel's pages (values, equipment, breakdown).
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 BREAKDOWN_ROW_SIZE = 18;

u32 s16(u32 x) { return kit::sext16(x); }

}  // namespace

// 0x0881b5f8 skill_list_draw_marked: a0 the MenuContext, a1 the PlayerCharacter, a2 x, a3 y, t0
// the six marks. One line per filled slot of the skill list, in the slot's mark when the skill is
// in effect (else 9), with the marker sprite for marks 14 and 2. 48-byte frame: the stack
// arguments +0..+11, s0 +16 (the context), s1 +20 (the character), s2 +24 (x), s3 +28 (y), s4
// +32 (the marks), s5 +36 (the slot), ra +40; 0x0881b6c4 is the slot loop's head.
constexpr kit::frame_layout SKILL_LIST_DRAW_MARKED_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_RA, 40}}};
KIT_ENTRIES(skill_list_draw_marked, inner(0x0881b6c4));
KIT_BODY(skill_list_draw_marked) {
  KIT_BEGIN(skill_list_draw_marked);
  KIT_FRAME_OPEN(SKILL_LIST_DRAW_MARKED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  KIT_CALL_NOADDR_WITH(1, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 13);
  {
    bool empty = true;
    for (u32 i = 0; i < 5; ++i) empty = empty && psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_SKILL_IDS + i) == 0;
    reg(R_V1) = empty ? 1 : 0;
  }
  if (reg(R_V1) != 0) {
    KIT_CALL_NOADDR_WITH(2, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(SKILL_TEXT_IDS));
    KIT_CALL_NOADDR_WITH(3, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S2), reg(R_S3), 0, UI_FORMAT_ONE_STRING, reg(R_V0));
    goto out;
  }
  for (reg(R_S5) = 0; reg(R_S5) < 6; reg(R_S5) = reg(R_S5) + 1) {
    KIT_LABEL(0x0881b6c4);  // the slot loop
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_SKILL_IDS + reg(R_S5)) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S5);
    KIT_CALL_NOADDR(4, skill_entry_check);
    psp_store_u32(reg(R_SP) + 12, (reg(R_V0) & 0xFF) == 1 ? kit::sext8(psp_load_u8(reg(R_S4) + reg(R_S5))) : 9);
    KIT_CALL_NOADDR_WITH(5, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((SKILL_TEXT_IDS + 2 * psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_SKILL_IDS + reg(R_S5)))));
    KIT_CALL_NOADDR_WITH(6, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S2), reg(R_S3), psp_load_u32(reg(R_SP) + 12), UI_FORMAT_ONE_STRING, reg(R_V0));
    {
      const u32 mark = psp_load_u8(reg(R_S4) + reg(R_S5));
      reg(R_V1) = mark == 14 || mark == 2 ? 1 : 0;
    }
    if (reg(R_V1) != 0) {
      psp_store_u32(reg(R_SP) + 0, 192);
      psp_store_u32(reg(R_SP) + 4, 142);
      psp_store_u32(reg(R_SP) + 8, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = (reg(R_S2) - 8) & 0xFFFF;
      reg(R_A2) = (reg(R_S3) + 1) & 0xFFFF;
      reg(R_A3) = 6;
      reg(R_T0) = 12;
      reg(R_T1) = 208;
      reg(R_T2) = 208;
      reg(R_T3) = 208;
      KIT_CALL_NOADDR(7, ui_sprite_draw_tinted);
    }
    reg(R_S3) = reg(R_S3) + 14;
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0881b5c4 skill_list_draw: skill_list_draw_marked with six zero marks from its own 32-byte
// frame (+16..+21); ra +28.
constexpr kit::frame_layout SKILL_LIST_DRAW_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(skill_list_draw);
KIT_BODY(skill_list_draw) {
  KIT_BEGIN(skill_list_draw);
  KIT_FRAME_OPEN(SKILL_LIST_DRAW_FRAME);
  for (u32 i = 0; i < 6; ++i) psp_store_u8(reg(R_SP) + 16 + i, 0);
  reg(R_T0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, skill_list_draw_marked);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0881b7f0 distinct_id_list_draw: a0 the MenuContext, a1 the five-byte id list, a2 the weapon
// EquipEntry, a3 x, t0 y, t1 the pitch. Each distinct non-zero id once, in attribute 0 when it is
// in effect for the weapon (else 10); the empty line when there is none. 64-byte frame: the ids
// printed +16..+20, s0 +24 (the context), s1 +28 (the list), s2 +32 (the weapon), s3 +36 (x), s4
// +40 (y), s5 +44 (the pitch), s6 +48 (the index), s7 +52 (the count), fp +56 (the first y), ra
// +60; the id under test in v1 from the loop head (0x0881b840) through the search (0x0881b864).
constexpr kit::frame_layout DISTINCT_ID_LIST_DRAW_FRAME{
    64, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_S5, 44}, {R_S6, 48}, {R_S7, 52}, {R_FP, 56},
         {R_RA, 60}}};
KIT_ENTRIES(distinct_id_list_draw, inner(0x0881b840), inner(0x0881b864), inner(0x0881b884), inner(0x0881b924));
KIT_BODY(distinct_id_list_draw) {
  KIT_BEGIN(distinct_id_list_draw);
  KIT_FRAME_OPEN(DISTINCT_ID_LIST_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_FP) = reg(R_T0);
  reg(R_S6) = 0;
  reg(R_S7) = 0;
  for (;;) {
    KIT_LABEL(0x0881b840);  // the loop's head
    reg(R_V1) = psp_load_u8(reg(R_S1) + reg(R_S6));
    if (reg(R_V1) == 0) goto next;
    KIT_LABEL(0x0881b864);  // the search among the ids printed
    for (u32 j = 0; j < reg(R_S7); ++j)
      if (psp_load_u8(reg(R_SP) + 16 + j) == reg(R_V1)) goto next;
    KIT_LABEL(0x0881b884);  // print the id
    psp_store_u8(reg(R_SP) + 16 + reg(R_S7), reg(R_V1));
    reg(R_S7) = reg(R_S7) + 1;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_V1);
    reg(R_A3) = reg(R_S1);
    KIT_CALL_NOADDR(1, id_weapon_check);
    psp_store_u32(reg(R_SP) + 12, (reg(R_V0) & 0xFF) == 1 ? 0 : 10);
    KIT_CALL_NOADDR_WITH(2, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((NO_ID_TEXT_IDS + 2 * psp_load_u8(reg(R_SP) + 16 + reg(R_S7) - 1))));
    KIT_CALL_NOADDR_WITH(3, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S3), reg(R_S4), psp_load_u32(reg(R_SP) + 12), UI_FORMAT_ONE_STRING, reg(R_V0));
    reg(R_S4) = s16(reg(R_S4) + reg(R_S5));
  next:
    reg(R_S6) = reg(R_S6) + 1;
    KIT_LABEL(0x0881b924);  // the loop test, the empty line and the return
    if (reg(R_S6) < 5) continue;
    if (reg(R_S7) == 0) {
      KIT_CALL_NOADDR_WITH(4, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(NO_ID_TEXT_IDS));
      KIT_CALL_NOADDR_WITH(5, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S3), reg(R_FP), UI_FORMAT_ONE_STRING, reg(R_V0));
    }
    break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The breakdown table's frame: the stack argument +0, the column flag +16, the rows per page
// +20, the header slot +24, s0 +28 .. s7 +56, fp +60, ra +64.
namespace {
constexpr u32 TABLE_FRAME = 80, TABLE_FLAG = 16, TABLE_ROWS = 20, TABLE_SLOT = 24;
}  // namespace

// 0x0881b9a0 equip_breakdown_table_draw: a0 the MenuContext, a1 x, a2 y, a3 the page, t0 the
// column highlight flag, t1 the rows per page, t2 the header slot (7 or more: no frame). The
// heading, the pulsing frame and the six header icons, one page of rows (values and total, or
// marks for a marked row), then, when any row is unmarked, the column lines and the highlight.
// s0 the context, s1 x, s2 y, s3 the row, s4 its y, s5 the row count, s6 the unmarked rows, s7
// the marked rows, fp the column. The entries inside it are the loop heads and joins of these
// steps, in the order of the steps; 0x0881bf54 is its return path.
constexpr kit::frame_layout EQUIP_BREAKDOWN_TABLE_DRAW_FRAME{TABLE_FRAME, {}};
KIT_ENTRIES(equip_breakdown_table_draw, inner(0x0881bbbc), inner(0x0881bc50), inner(0x0881bd08), inner(0x0881bd78),
            inner(0x0881be04), inner(0x0881be60), inner(0x0881be78), inner(0x0881be7c), inner(0x0881bea4),
            inner(0x0881beb0), inner(0x0881bef4), inner(0x0881bf50), inner(0x0881bf54));
KIT_BODY(equip_breakdown_table_draw) {
  KIT_BEGIN(equip_breakdown_table_draw);
  KIT_FRAME_OPEN(EQUIP_BREAKDOWN_TABLE_DRAW_FRAME);
  for (u32 k = 0; k < 8; ++k) kit::save(R_S0 + static_cast<int>(k), 28 + 4 * k);
  kit::save(R_FP, 60);
  kit::save(R_RA, 64);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_S0) + MENU_CONTEXT_SKILL_LIST_A + BREAKDOWN_ROW_SIZE * kit::mul(reg(R_A3) & 0xFF, reg(R_T1));
  psp_store_u32(reg(R_SP) + TABLE_FLAG, reg(R_T0));
  psp_store_u32(reg(R_SP) + TABLE_ROWS, reg(R_T1));
  psp_store_u32(reg(R_SP) + TABLE_SLOT, reg(R_T2));
  KIT_CALL_NOADDR_WITH(1, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 12, 14);
  KIT_CALL_NOADDR_WITH(2, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);
  KIT_CALL_NOADDR_WITH(3, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC8D8));
  KIT_CALL_NOADDR_WITH(4, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S1), reg(R_S2), UI_FORMAT_ONE_STRING, reg(R_V0));
  if ((psp_load_u32(reg(R_SP) + TABLE_SLOT) & 0xFF) < 7) {
    {
      const u32 a = (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & 31) * 2048;
      const f32 s = pulse::vfpu_sine(a);
      const u32 k = psp_load_u8(0x089385A0 + (psp_load_u32(reg(R_SP) + TABLE_SLOT) & 0xFF));
      psp_store_u32(reg(R_SP), 422);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = s16(reg(R_S1) + 66 + 24 * k);
      reg(R_A2) = s16(reg(R_S2) - 1);
      reg(R_A3) = 23;
      reg(R_T0) = 17;
      reg(R_T1) = kit::add(223, kit::trunc_w(31.0f * s));
      reg(R_T2) = reg(R_T1);
      reg(R_T3) = kit::add(32, kit::trunc_w(32.0f * s));
    }
    KIT_CALL_NOADDR(5, ui_sprite_draw_rgb);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + MENU_CONTEXT_WEAPON_COPY;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(6, ui_equip_name_get);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = s16(reg(R_S1) + 69);
  reg(R_A2) = s16(reg(R_S2) - 2);
  KIT_CALL_NOADDR(7, ui_sprite_draw);
  for (reg(R_FP) = 0; reg(R_FP) < 5; reg(R_FP) = reg(R_FP) + 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = s16(reg(R_S1) + 93 + 24 * reg(R_FP));
    reg(R_A2) = s16(reg(R_S2) - 2);
    reg(R_A3) = psp_load_u8(0x0893AEAC + 5 + psp_load_u32(0x0893AEB8 + 4 * reg(R_FP)));
    KIT_CALL_NOADDR(8, ui_sprite_draw);
  }
  reg(R_S4) = s16(reg(R_S2) + 16);
  reg(R_S5) = 0;
  reg(R_S6) = 0;
  reg(R_S7) = 0;
  for (;;) {
    KIT_LABEL(0x0881bbbc);  // the row loop
    if (kit::slt(reg(R_S5), psp_load_u32(reg(R_SP) + TABLE_ROWS)) == 0 || psp_load_u8(reg(R_S3) + 2) == 0) break;
    if ((psp_load_u8(reg(R_S3) + 2) & 0x02) == 0) {
      reg(R_S6) = reg(R_S6) + 1;
      KIT_CALL_NOADDR_WITH(9, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 12, 14);
      KIT_CALL_NOADDR_WITH(10, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((0x089ACC70 + 2 * psp_load_u8(reg(R_S3) + 3))));
      KIT_CALL_NOADDR_WITH(11, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S1), reg(R_S4), (psp_load_u8(reg(R_S3) + 2) & 1) != 0 ? 3 : 0, UI_FORMAT_ONE_STRING, reg(R_V0));
      KIT_CALL_NOADDR_WITH(12, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
      for (reg(R_FP) = 0; reg(R_FP) < 6; reg(R_FP) = reg(R_FP) + 1) {
        KIT_LABEL(0x0881bc50);  // the value columns
        if (psp_load_u8(reg(R_S3) + 4 + reg(R_FP)) == 0) continue;
        reg(R_A0) = text_system();
        reg(R_A1) = s16(reg(R_S1) + 66 + 24 * reg(R_FP));
        reg(R_A2) = reg(R_S4);
        reg(R_A3) = kit::sext8(psp_load_u8(reg(R_S3) + 11 + reg(R_FP)));
        reg(R_T0) = 0x089385A8;
        reg(R_T1) = kit::sext8(psp_load_u8(reg(R_S3) + 4 + reg(R_FP)));
        KIT_CALL_NOADDR(13, text_printf_attr_b);
      }
      KIT_LABEL(0x0881bd08);  // the total
      reg(R_A0) = text_system();
      reg(R_A1) = s16(reg(R_S1) + 210);
      reg(R_A2) = reg(R_S4);
      reg(R_A3) = kit::sext8(psp_load_u8(reg(R_S3) + 17));
      reg(R_T0) = 0x089385B0;
      reg(R_T1) = kit::sext8(psp_load_u8(reg(R_S3) + 10));
      KIT_CALL_NOADDR(14, text_printf_attr_b);
    } else {
      KIT_LABEL(0x0881bd78);  // a marked row
      reg(R_S7) = reg(R_S7) + 1;
      KIT_CALL_NOADDR_WITH(15, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0xFFFFFFFF);
      KIT_CALL_NOADDR_WITH(16, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 12, 14);
      KIT_CALL_NOADDR_WITH(17, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((0x089ACC70 + 2 * psp_load_u8(reg(R_S3) + 3))));
      reg(R_T0) = reg(R_V0);
      reg(R_A0) = text_system();
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S4);
      reg(R_A3) = UI_FORMAT_ONE_STRING;
      KIT_CALL_NOADDR(18, text_printf_layout);
      KIT_CALL_NOADDR_WITH(19, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
      for (reg(R_FP) = 0; reg(R_FP) < 6; reg(R_FP) = reg(R_FP) + 1) {
        KIT_LABEL(0x0881be04);  // the marks
        if (psp_load_u8(reg(R_S3) + 4 + reg(R_FP)) == 0) continue;
        KIT_CALL_NOADDR_WITH(20, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC8DC));
        KIT_CALL_NOADDR_WITH(21, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_S1) + 66 + 24 * reg(R_FP)), reg(R_S4), UI_FORMAT_ONE_STRING, reg(R_V0));
      }
    }
    KIT_LABEL(0x0881be60);  // the next row
    reg(R_S4) = s16(reg(R_S4) + 16);
    reg(R_S3) = reg(R_S3) + BREAKDOWN_ROW_SIZE;
    reg(R_S5) = reg(R_S5) + 1;
  }
  KIT_LABEL(0x0881be78);  // after the rows
  if (reg(R_S6) == 0) goto out;
  reg(R_S5) = 0;
  reg(R_S4) = s16(reg(R_S2) + 16);
  for (;;) {
    KIT_LABEL(0x0881be7c);  // the lines, row by row
    if (reg(R_S5) >= reg(R_S6) + reg(R_S7)) break;
    for (reg(R_FP) = 0; reg(R_FP) < 7; reg(R_FP) = reg(R_FP) + 1) {
      KIT_LABEL(0x0881bea4);  // one line
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = s16(reg(R_S1) + 64 + 24 * reg(R_FP));
      reg(R_A2) = reg(R_S4);
      reg(R_A3) = 1;
      reg(R_T0) = 11;
      reg(R_T1) = 80;
      reg(R_T2) = 80;
      reg(R_T3) = 80;
      KIT_CALL_NOADDR(22, ui_fill_rect);
    }
    KIT_LABEL(0x0881beb0);  // the next row of lines
    reg(R_S4) = s16(reg(R_S4) + 16);
    reg(R_S5) = reg(R_S5) + 1;
  }
  KIT_LABEL(0x0881bef4);  // the column highlight
  if ((psp_load_u32(reg(R_SP) + TABLE_FLAG) & 0xFF) == 1) {
    psp_store_u32(reg(R_SP), 178);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = s16(reg(R_S1) + 113);
    reg(R_A2) = s16(reg(R_S2) + 14);
    reg(R_A3) = 23;
    reg(R_T0) = 16 * reg(R_S6);
    reg(R_T1) = 0;
    reg(R_T2) = 62;
    reg(R_T3) = 116;
    KIT_CALL_NOADDR(23, ui_fill_rect_8888);
  }
out:
  KIT_LABEL(0x0881bf50);  // the return: ra back
  kit::restore(R_RA, 64);
  KIT_LABEL(0x0881bf54);  // the saved registers back, the frame released
  for (u32 k = 0; k < 8; ++k) kit::restore(R_S0 + static_cast<int>(k), 28 + 4 * k);
  kit::restore(R_FP, 60);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The character pages' frame: the text buffer +16..+87, the box +88..+127, the rank byte +128,
// the points +132, the next threshold +136, s0 +140 .. s7 +168, ra +172.
namespace {
constexpr u32 PAGES_FRAME = 176, PAGES_TEXT = 16, PAGES_BOX = 88, PAGES_RANK = 128, PAGES_POINTS = 132,
              PAGES_NEXT = 136;
u32 page_x(u32 dx) { return s16(psp_load_u16(kit::reg(R_SP) + PAGES_BOX + 12) + dx); }
u32 page_y(u32 rows) {
  const u32 box = kit::reg(R_SP) + PAGES_BOX;
  return s16(psp_load_u16(box + 14) + rows * psp_load_u16(box + 16));
}
}  // namespace

// 0x0881aaa4 character_pages_draw: a0 the MenuContext, a1 the PlayerCharacter, a2 the page. The
// framed panel with its title, page indicator and heading, then page 0 (the character's values
// in two columns and its ids), page 1 (equipment and skills) or a page of the breakdown table
// (and skills). s0 the context, s1 the character, s2 the page, s3 the line, s4 the side list's
// first y, s5 the separator text, s6 the page total. 0x0881ac3c and 0x0881ac88 are the separator
// loops, 0x0881ad00 the second column's loop, 0x0881b2e4 and 0x0881b314 the other pages, and
// 0x0881b358 / 0x0881b35c the return path.
constexpr kit::frame_layout CHARACTER_PAGES_DRAW_FRAME{PAGES_FRAME, {}};
KIT_ENTRIES(character_pages_draw, inner(0x0881ac3c), inner(0x0881ac88), inner(0x0881ad00), inner(0x0881b2e4),
            inner(0x0881b314), inner(0x0881b358), inner(0x0881b35c));
KIT_BODY(character_pages_draw) {
  KIT_BEGIN(character_pages_draw);
  KIT_FRAME_OPEN(CHARACTER_PAGES_DRAW_FRAME);
  for (u32 k = 0; k < 8; ++k) kit::save(R_S0 + static_cast<int>(k), 140 + 4 * k);
  kit::save(R_RA, 172);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_A1) = 9;
  KIT_CALL_NOADDR(1, menu_list_page_count);
  reg(R_S6) = (reg(R_V0) + 2) & 0xFF;
  KIT_CALL_NOADDR_WITH(2, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC884));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + PAGES_TEXT;
  reg(R_A1) = MENU_TITLE_FORMAT;
  KIT_CALL_NOADDR(3, sprintf);
  reg(R_A0) = reg(R_SP) + PAGES_BOX;
  reg(R_A1) = 0x0893B018;
  reg(R_A2) = reg(R_SP) + PAGES_TEXT;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(4, ui_layout_copy_offset);
  if (reg(R_S2) == 0) {
    psp_store_u16(reg(R_SP) + PAGES_BOX + 6, 224);
    psp_store_u16(reg(R_SP) + PAGES_BOX + 18, 11);
    psp_store_u32(reg(R_SP) + PAGES_BOX + 20, 0x089AC888);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + PAGES_BOX;
  reg(R_A2) = reg(R_SP) + PAGES_TEXT;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(5, ui_icon_draw_by_kind);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + PAGES_BOX;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S6);
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(6, ui_number_text_draw);
  KIT_CALL_NOADDR_WITH(7, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((0x089AC8C4 + (reg(R_S2) == 0 ? 0 : 2))));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0x0893B02C;
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(8, ui_text_line_draw);
  reg(R_S4) = s16(psp_load_u16(SIDE_LIST + 2) + psp_load_u16(SIDE_LIST + 4));
  if (reg(R_S2) == 1) goto equipment_page;
  if (reg(R_S2) >= 2) goto breakdown_page;
  // Page 0: the separator column, the second column's labels, the values.
  KIT_CALL_NOADDR_WITH(9, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);
  KIT_CALL_NOADDR_WITH(10, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(11, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC8AA));
  reg(R_S5) = reg(R_V0);
  for (reg(R_S3) = 0; reg(R_S3) < 7; reg(R_S3) = reg(R_S3) + 1) {
    KIT_LABEL(0x0881ac3c);  // the separators of rows 0 to 6
    KIT_CALL_NOADDR_WITH(12, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(56), page_y(reg(R_S3)), reg(R_S5), 0);
  }
  for (; reg(R_S3) < 11; reg(R_S3) = reg(R_S3) + 1) {
    KIT_LABEL(0x0881ac88);  // the separators of rows 7 to 10
    KIT_CALL_NOADDR_WITH(13, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(60), page_y(reg(R_S3)), reg(R_S5), 0);
  }
  for (reg(R_S3) = 0; reg(R_S3) < 5; reg(R_S3) = reg(R_S3) + 1) {
    KIT_LABEL(0x0881ad00);  // the second column's labels
    KIT_CALL_NOADDR_WITH(14, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((0x089AC8A0 + 2 * reg(R_S3))));
    KIT_CALL_NOADDR_WITH(15, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(124), page_y(7 + reg(R_S3)), reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(16, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(194), page_y(7 + reg(R_S3)), reg(R_S5), 0);
  }
  KIT_CALL_NOADDR_WITH(17, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = page_x(70);
  reg(R_A2) = page_y(1);
  reg(R_A3) = reg(R_S1) + PLAYER_CHARACTER_EQUIPMENT;
  KIT_CALL_NOADDR(18, equip_attr_name_print);
  reg(R_A0) = text_system();
  reg(R_A1) = page_x(70);
  reg(R_A2) = page_y(6);
  KIT_CALL_NOADDR(19, text_set_position);
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_JOIN_INDEX);
    reg(R_A2) = reg(R_SP) + PAGES_TEXT;
    KIT_CALL_NOADDR(20, menu_game_data_line);
    reg(R_V0) = reg(R_SP) + PAGES_TEXT;
  } else {
    KIT_CALL_NOADDR_WITH(21, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AD048));
  }
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = UI_FORMAT_ONE_STRING;
  KIT_CALL_NOADDR(22, text_printf_here);
  KIT_CALL_NOADDR_WITH(23, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 14);
  reg(R_A0) = text_system();
  reg(R_A1) = page_x(70);
  reg(R_A2) = page_y(0);
  reg(R_A3) = game_state() + 1184;
  KIT_CALL_NOADDR(24, text_put_wide_at);
  KIT_CALL_NOADDR_WITH(25, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC8CA));
  KIT_CALL_NOADDR_WITH(26, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(70), page_y(2), reg(R_V0), psp_load_u32(game_state() + 0x696F0));
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_SP) + PAGES_RANK;
  reg(R_A2) = reg(R_SP) + PAGES_POINTS;
  reg(R_A3) = reg(R_SP) + PAGES_NEXT;
  KIT_CALL_NOADDR(27, rank_points_get);
  KIT_CALL_NOADDR_WITH(28, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(70), page_y(3), ONE_QUANTITY_FORMAT, psp_load_u8(reg(R_SP) + PAGES_RANK));
  reg(R_A0) = text_system();
  reg(R_A1) = page_x(70);
  reg(R_A2) = page_y(4);
  KIT_CALL_NOADDR(29, text_set_position);
  if (kit::slt(kit::sub(psp_load_u32(reg(R_SP) + PAGES_NEXT), psp_load_u32(reg(R_SP) + PAGES_POINTS)), 0) != 0) {
    reg(R_A0) = text_system();
    reg(R_A1) = ONE_QUANTITY_FORMAT;
    reg(R_A2) = psp_load_u32(reg(R_SP) + PAGES_POINTS);
    KIT_CALL_NOADDR(30, text_printf_here);
  } else {
    KIT_CALL_NOADDR_WITH(31, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC8C8));
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A2) = psp_load_u32(reg(R_SP) + PAGES_POINTS);
    reg(R_A3) = kit::sub(psp_load_u32(reg(R_SP) + PAGES_NEXT), psp_load_u32(reg(R_SP) + PAGES_POINTS));
    KIT_CALL_NOADDR(32, text_printf_here);
  }
  KIT_CALL_NOADDR_WITH(33, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC8CC));
  KIT_CALL_NOADDR_WITH(34, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(70), page_y(5), reg(R_V0), psp_load_u32(game_state() + 0x696E8));
  KIT_CALL_NOADDR_WITH(35, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(74), page_y(7), ITEM_PANEL_FORMAT_VALUE, s16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_MAX)));
  kit::div(s16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_COUNTER_MAX)), 3);
  KIT_CALL_NOADDR_WITH(36, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(74), page_y(8), ITEM_PANEL_FORMAT_VALUE, guest_regs.lo);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_EQUIP_KIND);
  reg(R_A2) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_EQUIP_ID);
  KIT_CALL_NOADDR(37, equip_attr_byte);
  reg(R_S5) = psp_load_u32(0x0893ABBC + 4 * (reg(R_V0) & 0xFF));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(38, player_float_to_short_update);
  kit::div(kit::mul(reg(R_V0) & 0xFFFF, reg(R_S5)), 100);
  KIT_CALL_NOADDR_WITH(39, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(74), page_y(9), ITEM_PANEL_FORMAT_VALUE, guest_regs.lo & 0xFFFF);
  KIT_CALL_NOADDR_WITH(40, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(74), page_y(10), ITEM_PANEL_FORMAT_VALUE, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_RATING));
  KIT_CALL_NOADDR_WITH(41, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(201), page_y(7), ITEM_PANEL_FORMAT_VALUE, s16(kit::trunc_w(psp_load_float(reg(R_S1) + PLAYER_CHARACTER_KIND_RATINGS))));
  KIT_CALL_NOADDR_WITH(42, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(201), page_y(8), ITEM_PANEL_FORMAT_VALUE, s16(kit::trunc_w(psp_load_float(reg(R_S1) + PLAYER_CHARACTER_KIND_RATINGS + 4))));
  KIT_CALL_NOADDR_WITH(43, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(201), page_y(9), ITEM_PANEL_FORMAT_VALUE, s16(kit::trunc_w(psp_load_float(reg(R_S1) + PLAYER_CHARACTER_KIND_RATINGS + 8))));
  KIT_CALL_NOADDR_WITH(44, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(201), page_y(10), ITEM_PANEL_FORMAT_VALUE, s16(kit::trunc_w(psp_load_float(reg(R_S1) + PLAYER_CHARACTER_KIND_RATINGS + 16))));
  KIT_CALL_NOADDR_WITH(45, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), page_x(201), page_y(11), ITEM_PANEL_FORMAT_VALUE, s16(kit::trunc_w(psp_load_float(reg(R_S1) + PLAYER_CHARACTER_KIND_RATINGS + 12))));
  KIT_CALL_NOADDR_WITH(46, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = game_state() + 0x69942;
  reg(R_A2) = reg(R_S1) + PLAYER_CHARACTER_EQUIPMENT;
  reg(R_A3) = s16(psp_load_u16(SIDE_LIST));
  reg(R_T0) = reg(R_S4);
  reg(R_T1) = s16(psp_load_u16(SIDE_LIST + 4));
  KIT_CALL_NOADDR(47, distinct_id_list_draw);
  kit::restore(R_RA, 172);
  goto restore;
equipment_page:
  KIT_LABEL(0x0881b2e4);  // page 1
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(48, equipment_list_draw);
  goto skills;
breakdown_page:
  KIT_LABEL(0x0881b314);  // pages 2 and up
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(49, armour_pair_one_present);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = page_x(0);
  reg(R_A2) = page_y(0);
  reg(R_A3) = (reg(R_S2) - 2) & 0xFF;
  reg(R_T1) = 9;
  reg(R_T2) = 255;
  KIT_CALL_NOADDR(50, equip_breakdown_table_draw);
skills:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = s16(psp_load_u16(SIDE_LIST));
  reg(R_A3) = reg(R_S4);
  KIT_CALL(0x0881b350, skill_list_draw);  // resumes at 0x0881b358, the return: ra back
  kit::restore(R_RA, 172);
restore:
  KIT_LABEL(0x0881b35c);  // the saved registers back, the frame released
  for (u32 k = 0; k < 8; ++k) kit::restore(R_S0 + static_cast<int>(k), 140 + 4 * k);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
