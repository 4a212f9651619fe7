// Rows of the item panel about a weapon: the value rows of its table, the level list and the
// compared number that need the weapon tried on, the byte text, the colour swatches and the six
// flag labels.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/equip_kind6_record.h"
#include "game_records/eboot/equip_value_row_def.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 GREY = 10, RAISED = 3;

constexpr u32 SKILL_EXTRA_LEVEL = 170;

constexpr u32 SWATCH_SPRITE = 375;

u32 equipment() { return psp_load_u32(EQUIPMENT_DATA_PTR); }
u32 s16(u32 x) { return kit::sext16(x); }

}  // namespace

// sprintf(buffer, format, a2, a3, t0) with the format's text from the message at `id_address`.
#define ROW_SPRINTF_MESSAGE(N, buffer, id_address, x2, x3, x4)  \
  KIT_CALL_NOADDR_WITH(N##0, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(id_address)); \
  reg(R_A1) = reg(R_V0);                                        \
  reg(R_A0) = (buffer);                                         \
  reg(R_A2) = (x2);                                             \
  reg(R_A3) = (x3);                                             \
  reg(R_T0) = (x4);                                             \
  KIT_CALL_NOADDR(N##1, sprintf)
// A column's separator and number appended to the values text A (sp+92) through B (sp+60), the
// current attribute in s6; `separator` and `attribute` are the column's, `number` its value.
#define ROW_COLUMN(N, separator, attribute, number)                                                           \
  if (reg(R_S6) == (separator)) {                                                                             \
    ROW_SPRINTF_MESSAGE(N##0, reg(R_SP) + 60, ROW_TEXT_SEPARATOR, reg(R_SP) + 92, 0, 0);                      \
  } else {                                                                                                    \
    ROW_SPRINTF_MESSAGE(N##1, reg(R_SP) + 60, ROW_TEXT_SWITCH_SEPARATOR, reg(R_SP) + 92, (separator), 0);     \
  }                                                                                                           \
  reg(R_S6) = (separator);                                                                                    \
  if ((attribute) == reg(R_S6)) {                                                                             \
    KIT_CALL_NOADDR_WITH(N##2, sprintf, reg(R_SP) + 92, FORMAT_TEXT_NUMBER, reg(R_SP) + 60, (number));        \
  } else {                                                                                                    \
    ROW_SPRINTF_MESSAGE(N##3, reg(R_SP) + 92, ROW_TEXT_SWITCH_NUMBER, reg(R_SP) + 60, (attribute), (number)); \
  }                                                                                                           \
  reg(R_S6) = (attribute)

// 0x08821d48 equip_value_row_draw: a1 x, a2 y, a3 the weapon's data record, t0 the usable mask,
// t1 the highlight mask, t2 the row (low byte), t3 the bonus (low byte). One row of the value
// table: its name and one to three numbers of the weapon's value row, grey where not usable,
// raised where highlighted or boosted, the colour switches written only where the attribute
// changes. 128-byte frame: s0 +8 .. s7 +36, fp +40, ra +44; B at sp+60, A at sp+92 (32 bytes
// each), the numbers at sp+124..126, the row attribute at sp+52 and column 3's at sp+56. s0 is
// the row's definition, fp its index, s1 the base attribute, s2 and s3 columns 1 and 2's
// attributes, s4 and s5 the separators of columns 2 and 3, s6 the current attribute.
constexpr kit::frame_layout EQUIP_VALUE_ROW_DRAW_FRAME{
    128, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32}, {R_S7, 36}, {R_FP, 40},
         {R_RA, 44}}};
KIT_ENTRIES(equip_value_row_draw);
KIT_BODY(equip_value_row_draw) {
  KIT_BEGIN(equip_value_row_draw);
  KIT_FRAME_OPEN(EQUIP_VALUE_ROW_DRAW_FRAME);
  reg(R_FP) = reg(R_T2) & 0xFF;
  reg(R_S0) = ROW_DEFS + EQUIP_VALUE_ROW_DEF_SIZE * reg(R_FP);
  psp_store_u32(reg(R_SP) + 124, 0);
  psp_store_u32(reg(R_SP) + 52, GREY);
  psp_store_u32(reg(R_SP) + 56, GREY);
  reg(R_S1) = GREY;
  reg(R_S2) = GREY;
  reg(R_S3) = GREY;
  reg(R_S4) = GREY;
  reg(R_S5) = GREY;
  {
    const u32 usable = reg(R_T0), highlight = reg(R_T1), bonus = reg(R_T3) & 0xFF;
    const u32 row = psp_load_u8(reg(R_A3) + EQUIP_KIND6_RECORD_CAPACITY_ROW);
    const u32 row_mask = psp_load_u32(reg(R_S0) + EQUIP_VALUE_ROW_DEF_ROW_MASK);
    if ((row_mask & usable) != 0) {
      psp_store_u32(reg(R_SP) + 52, (row_mask & highlight) != 0 ? RAISED : 0);
      reg(R_S1) = 0;
    }
    for (u32 c = 0; c < 3; ++c) {
      const u32 mask = psp_load_u32(reg(R_S0) + EQUIP_VALUE_ROW_DEF_MASKS + 4 * c);
      if ((mask & usable) == 0) continue;
      const u32 value = psp_load_u8(CAPACITY_TABLE + 32 * row + psp_load_u8(reg(R_S0) + EQUIP_VALUE_ROW_DEF_OFFSETS + c));
      psp_store_u8(reg(R_SP) + 124 + c, value + bonus);
      const u32 attribute = (bonus != 0 || (mask & highlight) != 0) ? RAISED : 0;
      if (c == 0) reg(R_S2) = attribute;
      if (c == 1) {
        reg(R_S3) = attribute;
        reg(R_S4) = 0;
      }
      if (c == 2) {
        psp_store_u32(reg(R_SP) + 56, attribute);
        reg(R_S5) = 0;
      }
    }
  }
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(1, text_set_position);  // a1 x, a2 y as given
  if (reg(R_S2) == reg(R_S1)) {
    KIT_CALL_NOADDR_WITH(2, sprintf, reg(R_SP) + 92, FORMAT_COUNT, psp_load_u8(reg(R_SP) + 124));
  } else {
    ROW_SPRINTF_MESSAGE(3, reg(R_SP) + 92, ROW_SWITCH_NUMBER, reg(R_S2), psp_load_u8(reg(R_SP) + 124), 0);
  }
  reg(R_S6) = reg(R_S2);
  if (psp_load_u8(reg(R_S0) + EQUIP_VALUE_ROW_DEF_COLUMNS) >= 2) {
    ROW_COLUMN(4, reg(R_S4), reg(R_S3), psp_load_u8(reg(R_SP) + 125));
    if (psp_load_u8(reg(R_S0) + EQUIP_VALUE_ROW_DEF_COLUMNS) >= 3) {
      ROW_COLUMN(5, reg(R_S5), psp_load_u32(reg(R_SP) + 56), psp_load_u8(reg(R_SP) + 126));
    }
  }
  KIT_CALL_NOADDR_WITH(6, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext8(psp_load_u32(reg(R_SP) + 52)));
  KIT_CALL_NOADDR_WITH(7, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(ROW_LINE));
  reg(R_S7) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(8, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((ROW_NAMES + 2 * reg(R_FP))));
  reg(R_A2) = reg(R_V0);
  reg(R_A1) = reg(R_S7);
  reg(R_A3) = reg(R_S1);
  reg(R_T0) = reg(R_SP) + 92;
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(9, text_printf_layout_noxy);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME80{
    80, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_S4, 28}, {R_S5, 32}, {R_S6, 36}, {R_S7, 40}, {R_RA, 44}}};

// 0x0882232c equip_level_list_draw: a0 the MenuContext, a1 the weapon's data record, a2 the
// character, a3 the weapon's EquipSlot, t0 x, t1 y. The title and two to four numbered level
// lines, with the weapon tried on: the line skill 170 adds is highlighted. 80-byte frame: s0 +8
// .. s7 +36, fp +40, ra +44; the context at sp+60, the level number at sp+72 and its copy at
// sp+64. s0 is the context, s1 the character, s6 the data's level count byte, fp the line's
// format; 0x0882243c is the line loop's head (s2 the line, s3 the count, s4 y, s5 the record,
// s7 x, a0 = 3), 0x08822558 its end (the restore, then the return).
constexpr kit::frame_layout EQUIP_LEVEL_LIST_DRAW_FRAME{
    80, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32}, {R_S7, 36}, {R_FP, 40},
         {R_RA, 44}}};
KIT_ENTRIES(equip_level_list_draw, inner(0x0882243c), inner(0x08822558));
KIT_BODY(equip_level_list_draw) {
  KIT_BEGIN(equip_level_list_draw);
  KIT_FRAME_OPEN(EQUIP_LEVEL_LIST_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_SP) + 60, reg(R_A0));
  reg(R_S5) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);  // the slot, until the lines
  reg(R_S7) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  KIT_CALL_NOADDR_WITH(1, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(LEVEL_TITLE));
  KIT_CALL_NOADDR_WITH(2, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_S7)), s16(reg(R_S4)), 5, UI_FORMAT_ONE_STRING, reg(R_V0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, equip_backup_save);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(4, equip_preview_weapon_apply);
  reg(R_S6) = psp_load_u8(reg(R_S5) + EQUIP_KIND6_RECORD_LEVEL_CLASS);
  if (reg(R_S6) == 4) {
    reg(R_S3) = 4;
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = SKILL_EXTRA_LEVEL;
    KIT_CALL_NOADDR(5, player_skill_list_contains);
    if (reg(R_S6) == 2) {
      reg(R_S3) = (reg(R_V0) & 0xFF) == 0 ? 2 : 3;
    } else {
      reg(R_S3) = (reg(R_V0) & 0xFF) == 1 ? 4 : 3;
    }
  }
  reg(R_S4) = (reg(R_S4) + 16) & 0xFFFF;
  reg(R_S2) = 0;
  reg(R_A0) = 3;
  KIT_LABEL(0x0882243c);  // the level lines
  for (; reg(R_S2) < reg(R_S3); reg(R_S2) = reg(R_S2) + 1) {
    KIT_CALL_NOADDR_WITH(6, sprintf, reg(R_SP) + 72, FORMAT_LEVEL, reg(R_S2) + 1);
    reg(R_A0) = reg(R_SP) + 64;
    reg(R_A1) = reg(R_SP) + 72;
    KIT_CALL_NOADDR(7, strcpy);
    KIT_CALL_NOADDR_WITH(8, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((reg(R_S2) == 0 ? LEVEL_FIRST_LINE : LEVEL_LINE)));
    reg(R_FP) = reg(R_V0);
    KIT_CALL_NOADDR_WITH(9, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((LEVEL_NAMES + 2 * psp_load_u8(WEAPON_LEVEL_KINDS + 4 * psp_load_u8(reg(R_S5) + EQUIP_KIND6_RECORD_CAPACITY_ROW) + reg(R_S2)))));
    {
      const bool added = (reg(R_S2) == 3 && reg(R_S6) != 4) || (reg(R_S2) == 2 && reg(R_S6) == 2);
      reg(R_T3) = reg(R_V0);
      reg(R_T2) = added ? 3 : 0;
      reg(R_A3) = added ? 3 : 6;
    }
    reg(R_T1) = reg(R_SP) + 64;
    reg(R_T0) = reg(R_FP);
    reg(R_A1) = s16(reg(R_S7));
    reg(R_A2) = s16(reg(R_S4));
    reg(R_A0) = text_system();
    KIT_CALL_NOADDR(10, text_printf_layout_attr);
    reg(R_S4) = (reg(R_S4) + 16) & 0xFFFF;
  }
  KIT_LABEL(0x08822558);  // the character's own equipment back
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(11, equip_backup_restore);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088226f0 equip_value_compare_draw: a0 the MenuContext, a1 the character, a2 a candidate
// weapon's EquipSlot, a3 x, t0 y, t1 a slot to compare with or 0. Only kinds 5 and 6: the label
// and the number the character would have with the candidate, raised by skills 32..37 and
// coloured against the compared weapon's number. 80-byte frame: s0 +12 .. s7 +40, ra +44; the
// number at sp+56 and its copy at sp+64, the compared number at sp+72. s0 is the context, s1 the
// character, s2 the candidate (its number once it has been tried), s3 x, s4 y, s5 the compared
// slot, s6 the label's attribute, s7 the number's.
KIT_ENTRIES(equip_value_compare_draw);
KIT_BODY(equip_value_compare_draw) {
  KIT_BEGIN(equip_value_compare_draw);
  if (psp_load_u8(reg(R_A2) + 1) != 6 && psp_load_u8(reg(R_A2) + 1) != 5) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME80);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = 5;
  reg(R_S7) = 0;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, equip_backup_save);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, equip_preview_weapon_apply);
  reg(R_S2) = 0;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, char_weapon_kind6_or_1522_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 8;
    KIT_CALL_NOADDR(4, object_byte1257_vcall);
    reg(R_S2) = s16(reg(R_V0));
    psp_store_u32(reg(R_SP) + 72, 32);  // the skill asked, 32 to 37
    while (psp_load_u32(reg(R_SP) + 72) < 38) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u32(reg(R_SP) + 72);
      KIT_CALL_NOADDR(5, player_skill_list_contains);
      if ((reg(R_V0) & 0xFF) == 1) {
        reg(R_S6) = 3;
        reg(R_S7) = 3;
        break;
      }
      psp_store_u32(reg(R_SP) + 72, psp_load_u32(reg(R_SP) + 72) + 1);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, equip_backup_restore);
  if (reg(R_S5) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S5);
    KIT_CALL_NOADDR(7, equip_preview_weapon_apply);
    psp_store_u32(reg(R_SP) + 72, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(8, char_weapon_kind6_or_1522_test);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 8;
      KIT_CALL_NOADDR(9, object_byte1257_vcall);
      psp_store_u32(reg(R_SP) + 72, s16(reg(R_V0)));
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(10, equip_backup_restore);
    const u32 compared = psp_load_u32(reg(R_SP) + 72);
    if (kit::slt(compared, reg(R_S2))) reg(R_S7) = 4;
    if (kit::slt(reg(R_S2), compared)) reg(R_S7) = 2;
  }
  KIT_CALL_NOADDR_WITH(11, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S6));
  KIT_CALL_NOADDR_WITH(12, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(COMPARE_LABEL));
  reg(R_A3) = reg(R_V0);
  reg(R_A1) = s16(reg(R_S3));
  reg(R_A2) = s16(reg(R_S4));
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(13, text_printf);
  KIT_CALL_NOADDR_WITH(14, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S7));
  KIT_CALL_NOADDR_WITH(15, sprintf, reg(R_SP) + 56, FORMAT_COMPARED, reg(R_S2));
  reg(R_A0) = reg(R_SP) + 64;
  reg(R_A1) = reg(R_SP) + 56;
  KIT_CALL_NOADDR(16, strcpy);
  reg(R_A3) = reg(R_SP) + 64;
  reg(R_A1) = s16(reg(R_S3) + 56);
  reg(R_A2) = s16(reg(R_S4));
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(17, text_printf_variant);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882217c equip_byte_mod3_text_draw: a1 an EquipSlot, a2 x, a3 y. One of three texts by the
// kind-5 data's byte +19 modulo 3, at x + 112. 16-byte frame: s0 +0 (x), s1 +4 (y), ra +12.
constexpr kit::frame_layout EQUIP_BYTE_MOD3_TEXT_DRAW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(equip_byte_mod3_text_draw);
KIT_BODY(equip_byte_mod3_text_draw) {
  KIT_BEGIN(equip_byte_mod3_text_draw);
  KIT_FRAME_OPEN(EQUIP_BYTE_MOD3_TEXT_DRAW_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_A0) = equipment();
  KIT_CALL_NOADDR(1, equip_kind5_byte_get);
  KIT_CALL_NOADDR_WITH(2, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((MOD3_TEXTS + 2 * ((reg(R_V0) & 0xFF) % 3))));
  reg(R_T1) = reg(R_V0);
  reg(R_T0) = UI_FORMAT_ONE_STRING;
  reg(R_A3) = 0;
  reg(R_A1) = s16(reg(R_S0) + 112);
  reg(R_A2) = s16(reg(R_S1));
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(3, text_printf_layout_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME48{
    48, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32}, {R_S7, 36}, {R_FP, 40},
         {R_RA, 44}}};

// 0x08822210 equip_colour_swatches_draw: a0 the drawing context, a1 an EquipSlot, a2 x, a3 y.
// The title and three 12 x 16 swatches from x + 152, two pixels above y, coloured by the row of
// the kind-5 data's byte +19. 48-byte frame: s0 +16 .. s4 +32, ra +36; at the swatch loop
// 0x088222b8 s0 is the context, s1 y, s2 the swatches left, s3 the next colour index, s4 x.
constexpr kit::frame_layout EQUIP_COLOUR_SWATCHES_DRAW_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_RA, 36}}};
KIT_ENTRIES(equip_colour_swatches_draw, inner(0x088222b8));
KIT_BODY(equip_colour_swatches_draw) {
  KIT_BEGIN(equip_colour_swatches_draw);
  KIT_FRAME_OPEN(EQUIP_COLOUR_SWATCHES_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = reg(R_A1);  // the slot, until its row is known
  reg(R_S4) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  KIT_CALL_NOADDR_WITH(1, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(SWATCH_TITLE));
  KIT_CALL_NOADDR_WITH(2, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_S4) + 98), s16(reg(R_S1)), 0, UI_FORMAT_ONE_STRING, reg(R_V0));
  reg(R_S4) = (reg(R_S4) + 152) & 0xFFFF;
  reg(R_S1) = ((reg(R_S1) & 0xFFFF) - 2) & 0xFFFF;
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(3, equip_kind5_byte_get);
  reg(R_S3) = SWATCH_ROWS + 3 * (reg(R_V0) & 0xFF);
  reg(R_S2) = 3;
  KIT_LABEL(0x088222b8);  // the swatches
  for (; reg(R_S2) != 0; reg(R_S2) = reg(R_S2) - 1, reg(R_S3) = reg(R_S3) + 1) {
    const u32 colour = SWATCH_COLOURS + 4 * psp_load_u8(reg(R_S3));
    psp_store_u32(reg(R_SP), SWATCH_SPRITE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = 12;
    reg(R_T0) = 16;
    reg(R_T1) = psp_load_u8(colour);
    reg(R_T2) = psp_load_u8(colour + 1);
    reg(R_T3) = psp_load_u8(colour + 2);
    KIT_CALL_NOADDR(4, ui_sprite_draw_rgb);
    reg(R_S4) = (reg(R_S4) + 16) & 0xFFFF;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08822594 equip_flag_labels_draw: a1 the weapon's data record, a2 x, a3 y, t0 the highlight
// mask. The title and six labels around (x, y): normal where the data's flag word has the
// label's bit, else grey, raised to 3 by the highlight mask. 48-byte frame: s0 +8 .. s7 +36, fp
// +40, ra +44; at the label loop 0x0882262c s0 is the next offset pair, s1 the next record index,
// s2 the next mask, s3 the label's attribute, s4 the label, s5 the record, s6 the highlight
// mask, s7 y, fp x.
KIT_ENTRIES(equip_flag_labels_draw, inner(0x0882262c));
KIT_BODY(equip_flag_labels_draw) {
  KIT_BEGIN(equip_flag_labels_draw);
  KIT_FRAME_OPEN(FRAME48);
  reg(R_S5) = reg(R_A1);
  reg(R_FP) = reg(R_A2);
  reg(R_S7) = reg(R_A3);
  reg(R_S6) = reg(R_T0);
  KIT_CALL_NOADDR_WITH(1, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(LABEL_TITLE));
  KIT_CALL_NOADDR_WITH(2, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_FP)), s16(reg(R_S7)), 5, UI_FORMAT_ONE_STRING, reg(R_V0));
  reg(R_S0) = EQUIP_ROWS_LABEL_OFFSETS;
  reg(R_S1) = LABEL_RECORDS;
  reg(R_S2) = LABEL_MASKS;
  reg(R_S4) = 0;
  KIT_LABEL(0x0882262c);  // the labels
  for (; reg(R_S4) < 6; reg(R_S4) = reg(R_S4) + 1) {
    {
      const u32 mask = psp_load_u16(reg(R_S2));
      reg(R_S3) = (psp_load_u32(reg(R_S5) + EQUIP_KIND6_RECORD_CATEGORY_SET) & mask) != 0 ? 0 : ((reg(R_S6) & mask) != 0 ? RAISED : GREY);
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1));
    KIT_CALL_NOADDR(3, game_data_table1_record);
    KIT_CALL_NOADDR_WITH(4, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), s16((reg(R_FP) & 0xFFFF) + psp_load_u8(reg(R_S0))), s16((reg(R_S7) & 0xFFFF) + psp_load_u8(reg(R_S0) + 1)), reg(R_S3), UI_FORMAT_ONE_STRING, reg(R_V0));
    reg(R_S0) = reg(R_S0) + 2;
    reg(R_S1) = reg(R_S1) + 2;
    reg(R_S2) = reg(R_S2) + 2;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
