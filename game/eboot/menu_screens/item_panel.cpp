// The item panel: the detail panel of one equipment slot, compared with a second slot. Its entry
// works out the panel kind and jumps to the kind's case block; every block runs on the entry's
// 224-byte frame (s0 the context, s3 the slot shown, s1 the compared slot, s6 the character,
// s2 X = x plus the column offset, s7 Y = y + 8, s4 the flags, fp 10 when dimmed) and leaves
// through the shared return. Frame slots the blocks share are ITEM_PANEL_* below.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PANEL_FRAME = 224;
// ItemPanelFrame: slots of the panel's frame, from its sp.
constexpr u32 ITEM_PANEL_KIND = 108, ITEM_PANEL_Y = 112, ITEM_PANEL_COLUMN4 = 116, ITEM_PANEL_DIMMED = 120;
constexpr u32 ITEM_PANEL_COMPARED_ATTRIBUTE = 124, ITEM_PANEL_KIND_BYTE = 128, ITEM_PANEL_LANGUAGE = 132;
constexpr u32 ITEM_PANEL_STYLE = 164, ITEM_PANEL_TITLE = 168, ITEM_PANEL_ATTRIBUTE = 172, ITEM_PANEL_CLASS = 176;
constexpr u32 ITEM_PANEL_OFFSETS = 204;           // 7 x s16
constexpr u32 ITEM_PANEL_STATS_X = 136, ITEM_PANEL_STATS_Y32 = 152, ITEM_PANEL_LABEL_ATTRIBUTES = 160;
constexpr u32 ITEM_PANEL_VALUE = 180, ITEM_PANEL_MARKS = 196;  // 8 x u8: A0..A7
constexpr u32 ITEM_PANEL_DERIVED = 220;           // +220/+222 compared, +221/+223 shown
constexpr u32 ITEM_PANEL_COMPARED_VALUE = 100;    // the compared value across a call
constexpr u32 ITEM_PANEL_TEXT_X = 148, ITEM_PANEL_TEXT_Y48 = 144, ITEM_PANEL_TEXT = 156;
constexpr u32 ITEM_PANEL_TEXT_Y64 = 84, ITEM_PANEL_TEXT_RECORD = 88;
constexpr u32 ITEM_PANEL_LINES_Y = 140;
constexpr u32 ITEM_PANEL_SLOT_COPY = 184;         // an EquipSlot

constexpr u32 BLOCK_COUNT = 11;
constexpr u32 FLAG_DIMMED = 0x08, FLAG_NO_COMPARE = 0x20;

constexpr u32 MARK_LOWER = 2, MARK_RAISED = 3, MARK_HIGHER = 4;

constexpr u32 CHARACTER_WEAPON = 1256, CHARACTER_ARMOUR = 1268;

u32 equipment() { return psp_load_u32(EQUIPMENT_DATA_PTR); }
u32 s16(u32 x) { return kit::sext16(x); }
u32 frame_u8(u32 offset) { return psp_load_u8(reg(R_SP) + offset); }
u32 X(u32 d) { return s16(reg(R_S2) + d); }
u32 Y(u32 d) { return s16(reg(R_S7) + d); }
u32 kind_of(u32 slot) { return psp_load_u8(slot + 1); }
u32 level_bits(u32 slot) { return psp_load_u16(slot + 4); }

// b x the factor of attribute byte c / 100, truncated toward zero, cut to 16 bits.
u32 scaled(u32 b, u32 c) {
  kit::div(kit::mul(b, psp_load_u32(POWER_FACTORS + 4 * c)), 100);
  return guest_regs.lo & 0xFFFF;
}
// Mark A0..A7 number `i` by W against V: 4 when W < V, 2 when W > V.
void mark(u32 i, bool smaller, bool larger) {
  if (smaller) psp_store_u8(reg(R_SP) + ITEM_PANEL_MARKS + i, MARK_HIGHER);
  if (larger) psp_store_u8(reg(R_SP) + ITEM_PANEL_MARKS + i, MARK_LOWER);
}
void mark_unsigned(u32 i, u32 w, u32 v) { mark(i, w < v, w > v); }
void mark_signed(u32 i, u32 w, u32 v) { mark(i, kit::slt(w, v) != 0, kit::slt(v, w) != 0); }
void marks_fill(u32 count, u32 value) {
  for (u32 i = 0; i < count; ++i) psp_store_u8(reg(R_SP) + ITEM_PANEL_MARKS + i, value);
}
u32 marks(u32 i) { return psp_load_u8(reg(R_SP) + ITEM_PANEL_MARKS + i); }

}  // namespace

// The message of the u16 id at `id_address` drawn with "%s" at (x, y) in `attribute`.
#define PANEL_MESSAGE(N, x, y, attribute, id_address) \
  KIT_CALL_NOADDR_WITH(N##0, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(id_address)); \
  KIT_CALL_NOADDR_WITH(N##1, text_printf_attr, text_system(), x, y, attribute, UI_FORMAT_ONE_STRING, reg(R_V0))
// A caption with text_printf(TextSystem, x, y, "%s", message).
#define PANEL_CAPTION(N, x, y, id_address) \
  KIT_CALL_NOADDR_WITH(N##0, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(id_address)); \
  KIT_CALL_NOADDR_WITH(N##1, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), x, y, UI_FORMAT_ONE_STRING, reg(R_V0))

// The text of the kind's game-data table (forwarder F) into the frame; then the body.
#define TEXT_CASE(N, F)                                         \
  reg(R_A0) = game_state();                                     \
  reg(R_A1) = psp_load_u16(reg(R_S3) + 2);                      \
  KIT_CALL_NOADDR(N, F);                                        \
  psp_store_u32(reg(R_SP) + ITEM_PANEL_TEXT, reg(R_V0));        \
  goto body

#define LAYOUT_TITLE(N, id_address)  \
  KIT_CALL_NOADDR_WITH(N##0, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(id_address)); \
  reg(R_A2) = reg(R_V0);             \
  reg(R_A1) = UI_FORMAT_ONE_STRING;    \
  reg(R_A0) = text_system();         \
  KIT_CALL_NOADDR(N##1, text_printf_layout_noxy)

// 0x0881ee84 item_panel_draw: a0 the MenuContext, a1 the EquipSlot shown (or 0), a2 x, a3 y, t0
// flags (bits 0-2 the kind table's row, 0x08 dimmed, 0x20 no comparison), t1 the compared slot
// (or 0), t2 the character, t3 the column. The frame and its shared slots, the panel kind, the
// class and attribute bytes, the style and title attributes, then the kind's block through the
// table at 0x089309F0 (kinds of 11 and up only return). 0x0881eee0 is the loop copying the seven
// offsets (v1 counts, t4 and t5 walk); the stats block 0x0881f06c is one of the cases.
constexpr kit::frame_layout ITEM_PANEL_DRAW_FRAME{PANEL_FRAME, {
    {R_RA, 44}, {R_FP, 40}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32}, {R_S7, 36},
    {R_S0, 8}}};
KIT_ENTRIES(item_panel_draw, inner(0x0881eee0), inner(0x0881f06c), inner(0x0881ff80), inner(0x0881ffe0),
            inner(0x08820000), inner(0x08820020), inner(0x08820038), inner(0x08820050), inner(0x08820068),
            inner(0x08820080), inner(0x08820094), inner(0x088203a4), inner(0x088203c8), inner(0x08820590),
            inner(0x08820a04), inner(0x08820a74), inner(0x08820b00), inner(0x08820b44), inner(0x08820b48));
KIT_BODY(item_panel_draw) {
  KIT_BEGIN(item_panel_draw);
  KIT_FRAME_OPEN(ITEM_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S7) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S1) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  reg(R_S5) = reg(R_T3);
  reg(R_T4) = OFFSETS_SOURCE;
  reg(R_T5) = reg(R_SP) + ITEM_PANEL_OFFSETS;
  reg(R_V1) = 7;
  KIT_LABEL(0x0881eee0);  // seven halfwords, not eight
  do {
    psp_store_u16(reg(R_T5), psp_load_u16(reg(R_T4)));
    reg(R_T4) = reg(R_T4) + 2;
    reg(R_T5) = reg(R_T5) + 2;
    reg(R_V1) = reg(R_V1) - 1;
  } while (reg(R_V1) != 0);
  psp_store_u32(reg(R_SP) + ITEM_PANEL_LANGUAGE, psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(1, item_panel_kind_table);
  psp_store_u32(reg(R_SP) + ITEM_PANEL_KIND_BYTE, psp_load_u8(reg(R_V0) + (reg(R_S4) & 7)));
  if ((reg(R_S4) & FLAG_NO_COMPARE) != 0) reg(R_S1) = 0;
  psp_store_u8(reg(R_SP) + ITEM_PANEL_CLASS, 0);
  psp_store_u8(reg(R_SP) + ITEM_PANEL_ATTRIBUTE, 0);
  if (reg(R_S3) != 0) {
    reg(R_A0) = equipment();
    reg(R_A1) = kind_of(reg(R_S3));
    reg(R_A2) = psp_load_u16(reg(R_S3) + 2);
    KIT_CALL_NOADDR(2, equip_kind_dispatch_b);
    psp_store_u8(reg(R_SP) + ITEM_PANEL_CLASS, reg(R_V0));
    reg(R_A0) = equipment();
    reg(R_A1) = kind_of(reg(R_S3));
    reg(R_A2) = psp_load_u16(reg(R_S3) + 2);
    KIT_CALL_NOADDR(3, equip_attr_byte);
    psp_store_u8(reg(R_SP) + ITEM_PANEL_ATTRIBUTE, reg(R_V0));
  }
  psp_store_u32(reg(R_SP) + ITEM_PANEL_COMPARED_ATTRIBUTE, 0);
  if (reg(R_S1) != 0) {
    reg(R_A0) = equipment();
    reg(R_A1) = kind_of(reg(R_S1));
    reg(R_A2) = psp_load_u16(reg(R_S1) + 2);
    KIT_CALL_NOADDR(4, equip_attr_byte);
    psp_store_u32(reg(R_SP) + ITEM_PANEL_COMPARED_ATTRIBUTE, reg(R_V0) & 0xFF);
  }
  psp_store_u32(reg(R_SP) + ITEM_PANEL_DIMMED, reg(R_S4) & FLAG_DIMMED);
  if ((reg(R_S4) & FLAG_DIMMED) != 0) {
    psp_store_u8(reg(R_SP) + ITEM_PANEL_STYLE, 10);
    psp_store_u8(reg(R_SP) + ITEM_PANEL_TITLE, 10);
    reg(R_FP) = 10;
  } else {
    psp_store_u8(reg(R_SP) + ITEM_PANEL_TITLE, 5);
    reg(R_FP) = 0;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = frame_u8(ITEM_PANEL_CLASS);
    KIT_CALL_NOADDR(5, ui_byte_table_get);
    psp_store_u8(reg(R_SP) + ITEM_PANEL_STYLE, reg(R_V0));
  }
  KIT_CALL_NOADDR_WITH(6, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext8(frame_u8(ITEM_PANEL_TITLE)));
  psp_store_u32(reg(R_SP) + ITEM_PANEL_COLUMN4, 4 * reg(R_S5));
  psp_store_u32(reg(R_SP) + ITEM_PANEL_Y, s16(reg(R_S7)));
  psp_store_u32(reg(R_SP) + ITEM_PANEL_KIND, psp_load_u32(reg(R_SP) + ITEM_PANEL_KIND_BYTE));
  reg(R_S7) = (reg(R_S7) + 8) & 0xFFFF;
  reg(R_V1) = reg(R_S5);
  reg(R_S5) = s16(reg(R_S2));
  reg(R_S2) = (reg(R_S2) + psp_load_u16(ITEM_PANEL_COLUMNS + 4 * reg(R_V1))) & 0xFFFF;
  reg(R_V1) = psp_load_u32(reg(R_SP) + ITEM_PANEL_KIND);
  if (reg(R_V1) >= BLOCK_COUNT) {
    KIT_FRAME_RELOAD_RA();
    goto item_panel_return_tail;
  }
  KIT_JUMP(psp_load_u32(ITEM_PANEL_BLOCKS + 4 * reg(R_V1)));

  // item_panel_stats_block: the icon, the first line, the values in the layout of the slot's kind
  // (5, 6 or any other) coloured against the compared slot, and a label column. s5 holds the
  // first line's text and then the shown value V, fp the derived flags (kind 6) or the compared
  // data record (other kinds).
  KIT_LABEL(0x0881f06c);
  psp_store_u16(reg(R_SP) + ITEM_PANEL_STATS_X, reg(R_S2));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S7);
  reg(R_T0) = reg(R_S4) & 0xFF;
  KIT_CALL_NOADDR(10, equip_slot_icon_draw);
  KIT_CALL_NOADDR_WITH(11, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(PANEL_TEXTS));
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = equipment();
  reg(R_A1) = kind_of(reg(R_S3));
  reg(R_A2) = psp_load_u16(reg(R_S3) + 2);
  KIT_CALL_NOADDR(12, equip_kind_dispatch_a);
  reg(R_T1) = reg(R_V0);
  reg(R_T0) = frame_u8(ITEM_PANEL_STYLE);
  reg(R_A3) = reg(R_S5);
  reg(R_A1) = X(28);
  reg(R_A2) = Y(4);
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(13, text_printf_layout);
  psp_store_u32(reg(R_SP) + ITEM_PANEL_LABEL_ATTRIBUTES, 0);
  if (kind_of(reg(R_S3)) == 5) goto kind5;
  if (kind_of(reg(R_S3)) == 6) goto kind6;
  goto other_kinds;

kind5:
  KIT_CALL_NOADDR_WITH(20, equip_kind_dispatch_c, equipment(), reg(R_S3));
  reg(R_S5) = scaled(psp_load_u16(reg(R_V0) + 10), frame_u8(ITEM_PANEL_ATTRIBUTE));
  psp_store_u8(reg(R_SP) + ITEM_PANEL_MARKS, 0);
  if (reg(R_S1) != 0) {
    if (kind_of(reg(R_S1)) == kind_of(reg(R_S3))) {
      KIT_CALL_NOADDR_WITH(21, equip_kind_dispatch_c, equipment(), reg(R_S1));
      reg(R_V0) = scaled(psp_load_u16(reg(R_V0) + 10), frame_u8(ITEM_PANEL_COMPARED_ATTRIBUTE));
    } else {
      KIT_CALL_NOADDR_WITH(22, equip_kind6_value, equipment(), reg(R_S1));
      reg(R_V0) = scaled(s16(reg(R_V0)), frame_u8(ITEM_PANEL_COMPARED_ATTRIBUTE));
    }
    mark_unsigned(0, reg(R_V0), reg(R_S5));
  }
  KIT_CALL_NOADDR_WITH(23, text_printf_attr, text_system(), X(56), Y(32), marks(0), ITEM_PANEL_FORMAT_VALUE, reg(R_S5));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S6);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S2) + 100;
  reg(R_T0) = reg(R_S7) + 47;
  KIT_CALL_NOADDR(24, equip_level_bar_draw);
  KIT_CALL_NOADDR_WITH(25, equip_element_lines_draw, reg(R_S0), reg(R_S3), reg(R_S2), reg(R_S7) + 64, reg(R_S1));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S7) + 32;
  if (frame_u8(ITEM_PANEL_ATTRIBUTE) == 8) {
    KIT_CALL_NOADDR(26, equip_colour_swatches_draw);
  } else if (frame_u8(ITEM_PANEL_ATTRIBUTE) == 9) {
    KIT_CALL_NOADDR(27, equip_byte_mod3_text_draw);
  }
  reg(R_S5) = LABELS_KIND5;
  goto finish;

kind6:
  KIT_CALL_NOADDR_WITH(30, equip_kind6_value, equipment(), reg(R_S3));
  reg(R_S5) = scaled(s16(reg(R_V0)), frame_u8(ITEM_PANEL_ATTRIBUTE));
  KIT_CALL_NOADDR_WITH(31, item_panel_derived_bytes, reg(R_S0), reg(R_S3), reg(R_SP) + (ITEM_PANEL_DERIVED + 3), reg(R_SP) + (ITEM_PANEL_DERIVED + 1));
  reg(R_FP) = reg(R_V0) & 0xFFFF;
  marks_fill(8, 0);
  if ((reg(R_FP) & 0x1) != 0) psp_store_u8(reg(R_SP) + ITEM_PANEL_MARKS + 1, MARK_RAISED);
  if ((reg(R_FP) & 0x6) != 0) psp_store_u8(reg(R_SP) + ITEM_PANEL_MARKS + 5, MARK_RAISED);
  if (reg(R_S1) != 0) {
    if (kind_of(reg(R_S1)) != kind_of(reg(R_S3))) {
      KIT_CALL_NOADDR_WITH(32, equip_kind_dispatch_c, equipment(), reg(R_S1));
      psp_store_u32(reg(R_SP) + ITEM_PANEL_COMPARED_VALUE,
                    scaled(psp_load_u16(reg(R_V0) + 10), frame_u8(ITEM_PANEL_COMPARED_ATTRIBUTE)));
    } else {
      KIT_CALL_NOADDR_WITH(33, equip_kind6_value, equipment(), reg(R_S1));
      psp_store_u32(reg(R_SP) + ITEM_PANEL_COMPARED_VALUE,
                    scaled(s16(reg(R_V0)), frame_u8(ITEM_PANEL_COMPARED_ATTRIBUTE)));
      KIT_CALL_NOADDR_WITH(34, item_panel_derived_bytes, reg(R_S0), reg(R_S1), reg(R_SP) + (ITEM_PANEL_DERIVED + 2), reg(R_SP) + ITEM_PANEL_DERIVED);
      if (frame_u8(ITEM_PANEL_COMPARED_ATTRIBUTE) != 10) {
        const u32 mine = level_bits(reg(R_S3)), theirs = level_bits(reg(R_S1));
        mark_unsigned(1, frame_u8(ITEM_PANEL_DERIVED + 2), frame_u8(ITEM_PANEL_DERIVED + 3));
        mark_unsigned(2, theirs & 0xF, mine & 0xF);
        mark(3, (mine & 0x40) != 0 && (theirs & 0x40) == 0, (theirs & 0x40) != 0 && (mine & 0x40) == 0);
        mark(4, (mine & 0xB0) != 0 && (theirs & 0xB0) == 0, (theirs & 0xB0) != 0 && (mine & 0xB0) == 0);
        mark_unsigned(5, frame_u8(ITEM_PANEL_DERIVED), frame_u8(ITEM_PANEL_DERIVED + 1));
      }
    }
    mark_unsigned(0, psp_load_u32(reg(R_SP) + ITEM_PANEL_COMPARED_VALUE), reg(R_S5));
  }
  psp_store_u16(reg(R_SP) + ITEM_PANEL_STATS_Y32, reg(R_S7) + 32);
  KIT_CALL_NOADDR_WITH(35, text_printf_attr, text_system(), X(56), Y(32), marks(0), ITEM_PANEL_FORMAT_VALUE, reg(R_S5));
  if (frame_u8(ITEM_PANEL_ATTRIBUTE) == 10) {
    KIT_CALL_NOADDR_WITH(36, equip_element_lines_draw, reg(R_S0), reg(R_S3), reg(R_S2), reg(R_S7) + 48, reg(R_S1));
    reg(R_S5) = LABELS_KIND6_SHORT;
    goto finish;
  }
  PANEL_MESSAGE(37, X(70), Y(48), marks(1), SHAPE_TEXTS + 2 * frame_u8(ITEM_PANEL_DERIVED + 3));
  PANEL_MESSAGE(38, X(70), Y(64), marks(5), SIZE_TEXTS + 2 * frame_u8(ITEM_PANEL_DERIVED + 1));
  KIT_CALL_NOADDR_WITH(39, text_printf_attr, text_system(), X(84), Y(80), marks(2), ONE_QUANTITY_FORMAT, (level_bits(reg(R_S3)) & 0xF) + 1);
  PANEL_MESSAGE(40, X(112), Y(32), marks(3), PANEL_TEXTS + 2 * ((level_bits(reg(R_S3)) & 0x40) != 0 ? 1 : 2));
  {
    const u32 bits = level_bits(reg(R_S3));
    const bool class1 = frame_u8(ITEM_PANEL_ATTRIBUTE) == 1;
    reg(R_V1) = (bits & 0x20) != 0 ? (class1 ? 18 : 3) : ((bits & (class1 ? 0x80 : 0x10)) != 0 ? (class1 ? 19 : 4) : 0);
  }
  if (reg(R_V1) != 0) {
    PANEL_MESSAGE(41, X(140), Y(48), marks(4), PANEL_TEXTS + 2 * reg(R_V1));
  }
  KIT_CALL_NOADDR_WITH(42, equip_element_lines_draw, reg(R_S0), reg(R_S3), reg(R_S2) + 140, reg(R_S7) + 64, reg(R_S1));
  marks_fill(4, frame_u8(ITEM_PANEL_TITLE));
  psp_store_u32(reg(R_SP) + ITEM_PANEL_LABEL_ATTRIBUTES, reg(R_SP) + ITEM_PANEL_MARKS);
  if ((reg(R_FP) & 0x1) != 0) psp_store_u8(reg(R_SP) + ITEM_PANEL_MARKS + 1, MARK_RAISED);
  if ((reg(R_FP) & 0x6) != 0) psp_store_u8(reg(R_SP) + ITEM_PANEL_MARKS + 2, MARK_RAISED);
  reg(R_S5) = LABELS_KIND6;
  goto finish;

other_kinds:
  KIT_CALL_NOADDR_WITH(50, equip_kind_dispatch_c, equipment(), reg(R_S3));
  reg(R_S5) = reg(R_V0);  // R
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(51, equip_slot_value);
  psp_store_u32(reg(R_SP) + ITEM_PANEL_VALUE, reg(R_V0) & 0xFFFF);
  marks_fill(7, reg(R_FP) & 0xFF);
  if (reg(R_S1) != 0 && kind_of(reg(R_S1)) == kind_of(reg(R_S3))) {
    KIT_CALL_NOADDR_WITH(52, equip_kind_dispatch_c, equipment(), reg(R_S1));
    reg(R_FP) = reg(R_V0);  // R'
    reg(R_A0) = equipment();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(53, equip_slot_value);
    mark_unsigned(0, reg(R_V0) & 0xFFFF, psp_load_u32(reg(R_SP) + ITEM_PANEL_VALUE));
    mark_unsigned(1, level_bits(reg(R_S1)), level_bits(reg(R_S3)));
    const u32 order[5] = {13, 14, 15, 17, 16};  // A2 .. A6
    for (u32 i = 0; i < 5; ++i) {
      mark_signed(2 + i, kit::sext8(psp_load_u8(reg(R_FP) + order[i])), kit::sext8(psp_load_u8(reg(R_S5) + order[i])));
    }
  }
  KIT_CALL_NOADDR_WITH(54, text_printf_attr, text_system(), X(77), Y(32), marks(0), ITEM_PANEL_FORMAT_VALUE, psp_load_u32(reg(R_SP) + ITEM_PANEL_VALUE));
  KIT_CALL_NOADDR_WITH(55, text_printf_attr, text_system(), X(77), Y(48), marks(2), ITEM_PANEL_FORMAT_VALUE, kit::sext8(psp_load_u8(reg(R_S5) + 13)));
  KIT_CALL_NOADDR_WITH(56, text_printf_attr, text_system(), X(77), Y(64), marks(4), ITEM_PANEL_FORMAT_VALUE, kit::sext8(psp_load_u8(reg(R_S5) + 15)));
  KIT_CALL_NOADDR_WITH(57, text_printf_attr, text_system(), X(77), Y(80), marks(6), ITEM_PANEL_FORMAT_VALUE, kit::sext8(psp_load_u8(reg(R_S5) + 16)));
  KIT_CALL_NOADDR_WITH(58, text_printf_attr, text_system(), X(189), Y(32), marks(1), ITEM_PANEL_FORMAT_VALUE, level_bits(reg(R_S3)) + 1);
  KIT_CALL_NOADDR_WITH(59, text_printf_attr, text_system(), X(189), Y(48), marks(3), ITEM_PANEL_FORMAT_VALUE, kit::sext8(psp_load_u8(reg(R_S5) + 14)));
  KIT_CALL_NOADDR_WITH(60, text_printf_attr, text_system(), X(189), Y(64), marks(5), ITEM_PANEL_FORMAT_VALUE, kit::sext8(psp_load_u8(reg(R_S5) + 17)));
  KIT_CALL_NOADDR_WITH(61, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext8(frame_u8(ITEM_PANEL_TITLE)));
  PANEL_CAPTION(62, X(0), Y(32), 0x089AC89C);
  PANEL_CAPTION(63, X(0), Y(48), 0x089AC8A0);
  PANEL_CAPTION(64, X(0), Y(64), 0x089AC8A4);
  PANEL_CAPTION(65, X(0), Y(80), 0x089AC8A8);
  PANEL_CAPTION(66, X(70), Y(32), 0x089AC8AA);
  PANEL_CAPTION(67, X(70), Y(48), 0x089AC8AA);
  PANEL_CAPTION(68, X(70), Y(64), 0x089AC8AA);
  PANEL_CAPTION(69, X(70), Y(80), 0x089AC8AA);
  PANEL_CAPTION(70, X(112), Y(32), 0x089AC914);
  PANEL_CAPTION(71, X(112), Y(48), 0x089AC8A2);
  PANEL_CAPTION(72, X(112), Y(64), 0x089AC8A6);
  PANEL_CAPTION(73, X(182), Y(32), 0x089AC8AA);
  PANEL_CAPTION(74, X(182), Y(48), 0x089AC8AA);
  PANEL_CAPTION(75, X(182), Y(64), 0x089AC8AA);
  reg(R_S5) = LABELS_OTHER;

finish:  // the label column of the layout's list s5
  KIT_CALL_NOADDR_WITH(80, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext8(frame_u8(ITEM_PANEL_TITLE)));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = s16(psp_load_u16(reg(R_SP) + ITEM_PANEL_STATS_X));
  reg(R_A2) = Y(32);
  reg(R_A3) = reg(R_S5);
  reg(R_T0) = 16;
  reg(R_T1) = psp_load_u32(reg(R_SP) + ITEM_PANEL_LABEL_ATTRIBUTES);
  KIT_CALL_NOADDR(81, ui_label_column_draw);
  goto item_panel_return;

  // 0x0881ff80 item_panel_text_block: the icon, the text of one of seven per-kind tables (the
  // kind's case through 0x089309D4; 0x0881ffe0 .. 0x08820080, the first two with the label list
  // 0x089AC8EC), then at the join 0x08820094 (s4 the label list, s5 Y + 48) the labels, the text,
  // a word by the data's flags, the class number or the byte +19 rows, and the compared number and
  // slot symbols. s4 then holds the word's index and fp the first label's width.
  KIT_LABEL(0x0881ff80);
  psp_store_u16(reg(R_SP) + ITEM_PANEL_TEXT_X, reg(R_S2));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S7) + 10;
  reg(R_T0) = reg(R_S4) & 0xFF;
  KIT_CALL_NOADDR(1001, equip_slot_icon_draw);
  reg(R_S5) = (reg(R_S7) + 48) & 0xFFFF;
  reg(R_S4) = TEXT_LABELS_B;
  if (kind_of(reg(R_S3)) < 7) KIT_JUMP(psp_load_u32(TEXT_CASES + 4 * kind_of(reg(R_S3))));
  goto body;
  KIT_LABEL(0x0881ffe0);  // item_panel_text_table6
  reg(R_S4) = TEXT_LABELS_A;
  TEXT_CASE(1002, game_data_table6_record);
  KIT_LABEL(0x08820000);  // item_panel_text_table4
  reg(R_S4) = TEXT_LABELS_A;
  TEXT_CASE(1003, game_data_table4_record);
  KIT_LABEL(0x08820020);  // item_panel_text_table16
  TEXT_CASE(1004, game_data_table16_record);
  KIT_LABEL(0x08820038);  // item_panel_text_table14
  TEXT_CASE(1005, game_data_table14_record);
  KIT_LABEL(0x08820050);  // item_panel_text_table12
  TEXT_CASE(1006, game_data_table12_record);
  KIT_LABEL(0x08820068);  // item_panel_text_table10
  TEXT_CASE(1007, game_data_table10_record);
  KIT_LABEL(0x08820080);  // item_panel_text_table8
  TEXT_CASE(1008, game_data_table8_record);
body:
  KIT_LABEL(0x08820094);  // item_panel_text_body
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = s16(psp_load_u16(reg(R_SP) + ITEM_PANEL_TEXT_X));
  reg(R_A2) = s16(reg(R_S5));
  reg(R_A3) = reg(R_S4);
  reg(R_T0) = 16;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(1010, ui_label_column_draw);
  psp_store_u16(reg(R_SP) + ITEM_PANEL_TEXT_Y48, reg(R_S5));
  reg(R_A0) = text_system();
  reg(R_A1) = 16;
  KIT_CALL_NOADDR(1011, text_set_attr_351);
  reg(R_T1) = psp_load_u32(reg(R_SP) + ITEM_PANEL_TEXT);
  reg(R_T0) = UI_FORMAT_ONE_STRING;
  reg(R_A3) = reg(R_FP) & 0xFF;
  reg(R_A1) = X(28);
  reg(R_A2) = Y(0);
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(1012, text_printf_layout_attr);
  if (psp_load_u16(reg(R_S3) + 2) == 0) {
    PANEL_CAPTION(1013, X(112), Y(48), TEXT_NO_ID);
    PANEL_CAPTION(1014, X(56), Y(64), TEXT_NO_ID);
    goto rows;
  }
  if (kind_of(reg(R_S3)) == 5) {
    reg(R_S4) = 0;
  } else if (kind_of(reg(R_S3)) == 6) {
    reg(R_S4) = 1;
  } else {
    KIT_CALL_NOADDR_WITH(1015, equip_kind_dispatch_c, equipment(), reg(R_S3));
    psp_store_u32(reg(R_SP) + ITEM_PANEL_TEXT_RECORD, reg(R_V0));
    {
      const u32 b = psp_load_u8(reg(R_V0) + 4);
      reg(R_S4) = (b & 0xC) == 0xC ? 2 : ((b & 0x4) == 0 ? 1 : 0);
    }
    if (psp_load_u8(reg(R_V0) + 19) >= 2) {
      psp_store_u32(reg(R_SP) + ITEM_PANEL_TEXT_Y64, reg(R_S7) + 64);
      KIT_CALL_NOADDR_WITH(1016, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(TEXT_COUNT_CAPTION));
      reg(R_T1) = reg(R_V0);
      reg(R_T0) = UI_FORMAT_ONE_STRING;
      reg(R_A3) = frame_u8(ITEM_PANEL_TITLE);
      reg(R_A1) = X(112 + psp_load_u16(reg(R_SP) + ITEM_PANEL_OFFSETS + 2 * psp_load_u32(reg(R_SP) + ITEM_PANEL_LANGUAGE)));
      reg(R_A2) = Y(64);
      reg(R_A0) = text_system();
      KIT_CALL_NOADDR(1017, text_printf_layout_attr);
      KIT_CALL_NOADDR_WITH(1018, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((TEXT_COUNTS + 2 * psp_load_u8(psp_load_u32(reg(R_SP) + ITEM_PANEL_TEXT_RECORD) + 19))));
      reg(R_T1) = reg(R_V0);
      reg(R_T0) = UI_FORMAT_ONE_STRING;
      reg(R_A3) = reg(R_FP) & 0xFF;
      reg(R_A1) = X(154);
      reg(R_A2) = Y(64);
      reg(R_A0) = text_system();
      KIT_CALL_NOADDR(1019, text_printf_layout_attr);
    }
  }
  KIT_CALL_NOADDR_WITH(1020, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(TEXT_LABELS_A));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(1021, text_string_width);
  reg(R_FP) = s16(reg(R_V0));
  PANEL_CAPTION(1022, s16(reg(R_S2) + kit::mul(7, reg(R_FP))), Y(48), TEXT_WORDS + 2 * reg(R_S4));
  KIT_CALL_NOADDR_WITH(1023, text_printf_attr, text_system(), X(56), Y(64), frame_u8(ITEM_PANEL_STYLE), ONE_QUANTITY_FORMAT, frame_u8(ITEM_PANEL_CLASS) + 1);
rows:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S6);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S2) + 112;
  reg(R_T0) = reg(R_S7) + 64;
  reg(R_T1) = reg(R_S1);
  KIT_CALL_NOADDR(1024, equip_value_compare_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S7) + 80;
  reg(R_T0) = psp_load_u32(reg(R_SP) + ITEM_PANEL_DIMMED) != 0 ? 1 : 0;
  KIT_CALL_NOADDR(1025, equip_slot_symbols_draw);
  goto item_panel_return;

  // 0x088203a4 item_panel_skills_block: the skill points panel of the slot against the compared.
  KIT_LABEL(0x088203a4);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S7);
  reg(R_T0) = reg(R_S1);
  reg(R_T1) = reg(R_S4) & 0xFF;
  KIT_CALL_NOADDR(2001, equip_skill_points_panel_draw);
  goto item_panel_return;

  // 0x088203c8 item_panel_character_block: the title, then the character's own section, or the
  // section that sets the shown slot (or an empty one of the compared slot's kind) against what
  // the character wears. Without the comparison switch of the GameState only the own section.
  KIT_LABEL(0x088203c8);
  KIT_CALL_NOADDR_WITH(3001, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(CAPTION_TEXT_ID));
  reg(R_A3) = reg(R_V0);
  reg(R_A1) = X(0);
  reg(R_A2) = Y(0);
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(3002, text_printf);
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) == 0) goto own;
  if (reg(R_S3) == 0) {
    if (reg(R_S1) == 0) goto own;
    {
      const u32 copy = reg(R_SP) + ITEM_PANEL_SLOT_COPY;
      psp_store_u8(copy, psp_load_u8(reg(R_S1)));
      psp_store_u8(copy + 1, psp_load_u8(reg(R_S1) + 1));
      psp_store_u16(copy + 2, 0);
      psp_store_u16(copy + 4, psp_load_u16(reg(R_S1) + 4));
      for (u32 h = 6; h < 12; h += 2) psp_store_u16(copy + h, 0);
    }
    KIT_CALL_NOADDR_WITH(3003, equip_compare_section_draw, reg(R_S0), reg(R_S6), reg(R_SP) + ITEM_PANEL_SLOT_COPY, X(0), Y(16));
    goto item_panel_return;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = reg(R_S3);
  if (kind_of(reg(R_S3)) == 5 || kind_of(reg(R_S3)) == 6) {
    reg(R_A1) = reg(R_S6) + CHARACTER_WEAPON;
    KIT_CALL_NOADDR(3004, equip_slot_equal);
  } else {
    reg(R_A1) = reg(R_S6);
    KIT_CALL_NOADDR(3005, equip_armour_fit_test);
    if ((reg(R_V0) & 0xFF) == 0) goto item_panel_return;
    if (psp_load_u32(reg(R_SP) + ITEM_PANEL_DIMMED) != 0) goto item_panel_return;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S6) + CHARACTER_ARMOUR + 12 * kind_of(reg(R_S3));
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(3006, equip_slot_equal);
  }
  if ((reg(R_V0) & 0xFF) == 0) {
    KIT_CALL_NOADDR_WITH(3007, equip_compare_section_draw, reg(R_S0), reg(R_S6), reg(R_S3), X(0), Y(16));
    goto item_panel_return;
  }
own:
  KIT_CALL_NOADDR_WITH(3008, character_section_draw, reg(R_S0), reg(R_S6), X(0), Y(16));
  goto item_panel_return;

  // 0x08820590 item_panel_lines_block: the weapon's value rows in two columns, with the masks and
  // the skill-170 bonus the character would have wearing it (panel kind 4: rows 0..8 under two
  // titles; other kinds: rows 9..17 under one). s5 is the data record, s1 the usable mask, s4 the
  // added mask, fp the bonus; s2 becomes the second column's x.
  KIT_LABEL(0x08820590);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S6);
  KIT_CALL_NOADDR(4001, equip_backup_save);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S6);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(4002, equip_preview_weapon_apply);
  KIT_CALL_NOADDR_WITH(4003, equip_kind_dispatch_c, equipment(), reg(R_S3));
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = reg(R_S6);
  KIT_CALL_NOADDR(4004, player_skill_mask_58_66);
  reg(R_S4) = reg(R_V0) & ~psp_load_u32(reg(R_S5) + 24);
  reg(R_S1) = reg(R_V0) | psp_load_u32(reg(R_S5) + 24);
  reg(R_A0) = reg(R_S6);
  reg(R_A1) = 170;
  KIT_CALL_NOADDR(4005, player_skill_list_contains);
  reg(R_FP) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S6);
  KIT_CALL_NOADDR(4006, equip_backup_restore);
  KIT_CALL_NOADDR_WITH(4007, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext8(frame_u8(ITEM_PANEL_TITLE)));
  psp_store_u16(reg(R_SP) + ITEM_PANEL_LINES_Y, reg(R_S7));
  KIT_CALL_NOADDR_WITH(4008, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), X(0), Y(0));
  if (psp_load_u32(reg(R_SP) + ITEM_PANEL_KIND) == 4) {
    LAYOUT_TITLE(4009, LINES_TITLE_A);
    psp_store_u32(reg(R_SP) + 80, reg(R_S7) + 32);
    psp_store_u32(reg(R_SP) + 76, reg(R_S7) + 48);
    psp_store_u32(reg(R_SP) + 72, reg(R_S7) + 64);
    KIT_CALL_NOADDR_WITH(4010, equip_value_row_draw, reg(R_S0), X(0), Y(16), reg(R_S5), reg(R_S1), reg(R_S4), 0, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4011, equip_value_row_draw, reg(R_S0), X(0), Y(32), reg(R_S5), reg(R_S1), reg(R_S4), 1, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4012, equip_value_row_draw, reg(R_S0), X(0), Y(48), reg(R_S5), reg(R_S1), reg(R_S4), 2, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4013, equip_value_row_draw, reg(R_S0), X(0), Y(64), reg(R_S5), reg(R_S1), reg(R_S4), 3, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4014, equip_value_row_draw, reg(R_S0), X(0), Y(80), reg(R_S5), reg(R_S1), reg(R_S4), 4, reg(R_FP));
    reg(R_S2) = (reg(R_S2) + psp_load_u16(ITEM_PANEL_COLUMNS + 2 + psp_load_u32(reg(R_SP) + ITEM_PANEL_COLUMN4))) & 0xFFFF;
    KIT_CALL_NOADDR_WITH(4015, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(LINES_TITLE_B));
    KIT_CALL_NOADDR_WITH(4016, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), X(42), s16(psp_load_u16(reg(R_SP) + ITEM_PANEL_LINES_Y)), UI_FORMAT_ONE_STRING, reg(R_V0));
    KIT_CALL_NOADDR_WITH(4017, equip_value_row_draw, reg(R_S0), X(0), Y(16), reg(R_S5), reg(R_S1), reg(R_S4), 5, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4018, equip_value_row_draw, reg(R_S0), X(0), s16(psp_load_u32(reg(R_SP) + 80)), reg(R_S5), reg(R_S1), reg(R_S4), 6, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4019, equip_value_row_draw, reg(R_S0), X(0), s16(psp_load_u32(reg(R_SP) + 76)), reg(R_S5), reg(R_S1), reg(R_S4), 7, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4020, equip_value_row_draw, reg(R_S0), X(0), s16(psp_load_u32(reg(R_SP) + 72)), reg(R_S5), reg(R_S1), reg(R_S4), 8, reg(R_FP));
  } else {
    LAYOUT_TITLE(4021, LINES_TITLE);
    psp_store_u32(reg(R_SP) + 68, reg(R_S7) + 32);
    psp_store_u32(reg(R_SP) + 64, reg(R_S7) + 48);
    psp_store_u32(reg(R_SP) + 60, reg(R_S7) + 64);
    KIT_CALL_NOADDR_WITH(4022, equip_value_row_draw, reg(R_S0), X(0), Y(16), reg(R_S5), reg(R_S1), reg(R_S4), 9, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4023, equip_value_row_draw, reg(R_S0), X(0), Y(32), reg(R_S5), reg(R_S1), reg(R_S4), 10, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4024, equip_value_row_draw, reg(R_S0), X(0), Y(48), reg(R_S5), reg(R_S1), reg(R_S4), 11, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4025, equip_value_row_draw, reg(R_S0), X(0), Y(64), reg(R_S5), reg(R_S1), reg(R_S4), 12, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4026, equip_value_row_draw, reg(R_S0), X(0), Y(80), reg(R_S5), reg(R_S1), reg(R_S4), 13, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4027, equip_value_row_draw, reg(R_S0), X(112), Y(16), reg(R_S5), reg(R_S1), reg(R_S4), 14, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4028, equip_value_row_draw, reg(R_S0), X(112), s16(psp_load_u32(reg(R_SP) + 68)), reg(R_S5), reg(R_S1), reg(R_S4), 15, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4029, equip_value_row_draw, reg(R_S0), X(112), s16(psp_load_u32(reg(R_SP) + 64)), reg(R_S5), reg(R_S1), reg(R_S4), 16, reg(R_FP));
    KIT_CALL_NOADDR_WITH(4030, equip_value_row_draw, reg(R_S0), X(112), s16(psp_load_u32(reg(R_SP) + 60)), reg(R_S5), reg(R_S1), reg(R_S4), 17, reg(R_FP));
  }
  goto item_panel_return;

  // 0x08820a04 item_panel_detail_block: the level list (panel kind 6) or the six flag labels with
  // the character's skill mask. s5 holds the data record across the mask.
  KIT_LABEL(0x08820a04);
  KIT_CALL_NOADDR_WITH(5001, equip_kind_dispatch_c, equipment(), reg(R_S3));
  reg(R_S5) = reg(R_V0);
  if (psp_load_u32(reg(R_SP) + ITEM_PANEL_KIND) == 6) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S5);
    reg(R_A2) = reg(R_S6);
    reg(R_A3) = reg(R_S3);
    reg(R_T0) = reg(R_S2);
    reg(R_T1) = reg(R_S7);
    KIT_CALL_NOADDR(5002, equip_level_list_draw);
  } else {
    reg(R_A0) = reg(R_S6);
    KIT_CALL_NOADDR(5003, player_skill_mask_195_199);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S5);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S7);
    KIT_CALL_NOADDR(5004, equip_flag_labels_draw);
  }
  goto item_panel_return;

  // 0x08820a74 item_panel_slot_items_block: the kind's title and the slot items (selection mode =
  // panel kind - 8).
  KIT_LABEL(0x08820a74);
  PANEL_MESSAGE(6001, X(0), Y(0), kit::sext8(frame_u8(ITEM_PANEL_TITLE)),
                ROW_TEXT_SWITCH_SEPARATOR + 2 * psp_load_u32(reg(R_SP) + ITEM_PANEL_KIND));
  KIT_CALL_NOADDR_WITH(6002, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_FP));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = (reg(R_S7) + 16) & 0xFFFF;
  reg(R_T0) = (psp_load_u32(reg(R_SP) + ITEM_PANEL_KIND) - 8) & 0xFF;
  reg(R_T1) = reg(R_S4);
  KIT_CALL_NOADDR(6003, equip_slot_items_draw);
  goto item_panel_return;

  // 0x08820b00 item_panel_message_block: one fixed message at the routine's own x + 42, y + 16;
  // then the shared return 0x08820b44 (ra reloaded) and 0x08820b48 (the rest: the saved registers
  // back and the 224-byte frame closed).
  KIT_LABEL(0x08820b00);
  PANEL_MESSAGE(7001, s16(reg(R_S5) + 42), s16(psp_load_u32(reg(R_SP) + ITEM_PANEL_Y) + 16), 0, ITEM_PANEL_MESSAGE_TEXT);
item_panel_return:
  KIT_LABEL(0x08820b44);  // item_panel_return
  KIT_FRAME_RELOAD_RA();
item_panel_return_tail:
  KIT_LABEL(0x08820b48);  // item_panel_return_tail
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
