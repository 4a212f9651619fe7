// The set screen's colour panel: a row per armour piece with its colour chip and swatch as the
// piece's equipment data allows, and the chip and swatch themselves (the swatch's frame can pulse).
// They only queue drawing. Guest thread of the lobby task only (the set screens' draw).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

// Draws a title line and, for a set that has a weapon, optional headers and five rows. For each
// row the panel turns the row number into a piece kind, follows the set's box index to an
// equipment id, and lets two tests on that id decide which marks appear before the name is
// printed. A mark's colour is gathered as bytes in the panel's stack frame, then passed in
// registers to colour_chip_draw or colour_swatch_draw. Positions come from the shared block at
// SET_COLOURS_LAYOUT, and attributes are set on the shared text system, so the order of attribute
// calls and prints matters.
constexpr u32 NO_INDEX = 0xFFFF;
constexpr u32 ATTR_NORMAL = 0, ATTR_LABEL = 5, ATTR_NO_MARK = 9, ATTR_EMPTY = 10;
// Both marks share the first byte of a piece's 4-byte colour entry: the low nibble belongs to the
// chip, the high nibble to the swatch. These nibble values select the colour from
// cycle_colour_get.
constexpr u32 CYCLING_CHIP = 11, CYCLING_SWATCH = 1;
constexpr u32 CHIP_TEST = 2, SWATCH_TEST = 3;
constexpr u32 ARMOUR_ROWS = 5;

// The panel's frame (64 bytes): s0..s7 at +8..+36, fp +40, ra +44; the mark's colour at +60.
constexpr u32 PANEL_FRAME = 64, MARK_COLOUR = 60;

u32 layout16(u32 offset) { return psp_load_u16(SET_COLOURS_LAYOUT + offset); }

}  // namespace

// The mark's colour at sp + MARK_COLOUR: the cycling colour or a 3-byte colour at FROM.
#define MARK_COLOUR_OF(N, CYCLING, FROM)                                              \
  if (CYCLING) {                                                                      \
    KIT_CALL_NOADDR(N, eboot::cycle_colour_get);                                      \
    psp_store_u32(reg(R_SP) + MARK_COLOUR, reg(R_V0));                                \
  } else {                                                                            \
    for (u32 i = 0; i < 3; ++i) psp_store_u8(reg(R_SP) + MARK_COLOUR + i, psp_load_u8((FROM) + i)); \
  }

// 0x09aeb660 set_colour_panel_draw: a0 = the screen record, a1 = the EquipSet. s0 = the record,
// s1 = the set, s2 = y, s3 = the row, s4 = the piece's kind k, s5 = its id, s6 = the attribute,
// s7 = X.
constexpr kit::frame_layout SET_COLOUR_PANEL_DRAW_FRAME{
    PANEL_FRAME, {{R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16},
                  {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(set_colour_panel_draw, inner(0x09aeb824), inner(0x09aeba24));
KIT_BODY(set_colour_panel_draw) {
  KIT_BEGIN(set_colour_panel_draw);
  KIT_FRAME_OPEN(SET_COLOUR_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  // The title's attribute goes into the shared layout block before that block is handed to
  // ui_text_line_draw. It is rewritten on each draw, or the value left by the previous set would
  // apply.
  psp_store_u8(SET_COLOURS_LAYOUT + 10, psp_load_u16(reg(R_S1) + EQUIP_SET_WEAPON) == NO_INDEX ? ATTR_EMPTY : ATTR_LABEL);
  KIT_CALL_NOADDR_WITH(1, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(SET_COLOURS_TITLE_MESSAGE));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = SET_COLOURS_LAYOUT;
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(2, eboot::ui_text_line_draw);
  reg(R_S7) = kit::sext16(layout16(12));
  // Headers sit two line steps below the base y, and rows start one step further down. A base of
  // 20 and a step of 10 put the headers at 40 and the rows at 50, 70, 90, 110 and 130.
  reg(R_S2) = kit::add(kit::sext16(layout16(14)), kit::mul(2, psp_load_u8(SET_COLOURS_LAYOUT + 9)));
  // A weapon index of 0xFFFF marks the whole set as empty: the title is all that appears, but the
  // jump still passes through the attribute reset.
  if (psp_load_u16(reg(R_S1) + EQUIP_SET_WEAPON) == NO_INDEX) goto finish;
  KIT_CALL_NOADDR_WITH(3, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_LABEL);
  // Bits 0 and 2 of this byte switch the two headers on independently; they share one y and differ
  // in their x offset.
  if ((psp_load_u8(game_state() + GAME_STATE_MAKE_NOTICES) & 1) != 0) {
    KIT_CALL_NOADDR_WITH(4, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(HEADER_A_MESSAGE));
    KIT_CALL_NOADDR_WITH(5, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::add(reg(R_S7), layout16(24)),
                         reg(R_S2), TEXT_FORMAT, reg(R_V0));
  }
  if ((psp_load_u8(game_state() + GAME_STATE_MAKE_NOTICES) & 4) != 0) {
    KIT_CALL_NOADDR_WITH(6, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(HEADER_B_MESSAGE));
    KIT_CALL_NOADDR_WITH(7, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::add(reg(R_S7), layout16(26)),
                         reg(R_S2), TEXT_FORMAT, reg(R_V0));
  }
  KIT_CALL_NOADDR_WITH(8, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_LABEL);
  reg(R_S2) = kit::add(reg(R_S2), psp_load_u8(SET_COLOURS_LAYOUT + 9));
  reg(R_S3) = 0;
  KIT_LABEL(0x09aeb824);  // row s3
  while (reg(R_S3) < ARMOUR_ROWS) {
    // The name starts with the no-mark attribute and changes to ATTR_NORMAL if either mark is
    // drawn, so both tests have to run before the name is printed.
    reg(R_S6) = ATTR_NO_MARK;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S3), 1);
    KIT_CALL_NOADDR(9, map6_by_table);
    reg(R_S4) = reg(R_V0);
    // The set begins with the weapon's index, so kind k has its halfword at 2 * (k + 1); kind 4 is
    // read at +10. That index picks the box entry whose id feeds both tests.
    reg(R_V1) = psp_load_u16(kit::add(reg(R_S1), kit::mul(kit::add(reg(R_S4), 1), 2)));  // the piece's box index
    reg(R_S5) = psp_load_u16(kit::add(game_state() + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_ID,
                                      kit::mul(reg(R_V1), EQUIP_ENTRY_SIZE)));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CHIP_TEST;
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = reg(R_S5);
    KIT_CALL_NOADDR(10, item_attr_equals);
    if (reg(R_V0) == 1) {
      reg(R_FP) = psp_load_u8(kit::add(reg(R_S1) + EQUIP_SET_COLOURS, kit::mul(reg(R_S4), 4))) & 0xF;
      // The cycling colour is stored as one little-endian word, so its lowest byte is red:
      // 0x00332211 gives 17, 34, 51. Any other nibble indexes the palette in 4-byte steps, so 2
      // reads from +8.
      MARK_COLOUR_OF(11, reg(R_FP) == CYCLING_CHIP, PRESET_PALETTE + 4 * reg(R_FP));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::sub(kit::add(reg(R_S7), layout16(30)), 1);
      reg(R_A2) = kit::add(reg(R_S2), 1);
      reg(R_A3) = psp_load_u8(reg(R_SP) + MARK_COLOUR);
      reg(R_T0) = psp_load_u8(reg(R_SP) + MARK_COLOUR + 1);
      reg(R_T1) = psp_load_u8(reg(R_SP) + MARK_COLOUR + 2);
      KIT_CALL_NOADDR(12, colour_chip_draw);
      reg(R_S6) = ATTR_NORMAL;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SWATCH_TEST;
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = reg(R_S5);
    KIT_CALL_NOADDR(13, item_attr_equals);
    if (reg(R_V0) == 1) {
      // The register now holds the entry's address. Bytes 1 to 3 are the swatch's own red, green
      // and blue, used unless the high nibble is 1; a first byte of 0x1B makes both marks cycle.
      reg(R_FP) = kit::add(reg(R_S1) + EQUIP_SET_COLOURS, kit::mul(reg(R_S4), 4));
      MARK_COLOUR_OF(14, (psp_load_u8(reg(R_FP)) >> 4) == CYCLING_SWATCH, reg(R_FP) + 1);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S7), layout16(32));
      reg(R_A2) = kit::add(reg(R_S2), 1);
      reg(R_A3) = psp_load_u8(reg(R_SP) + MARK_COLOUR);
      reg(R_T0) = psp_load_u8(reg(R_SP) + MARK_COLOUR + 1);
      reg(R_T1) = psp_load_u8(reg(R_SP) + MARK_COLOUR + 2);
      reg(R_T2) = 0;
      KIT_CALL_NOADDR(15, colour_swatch_draw);
      reg(R_S6) = ATTR_NORMAL;
    }
    KIT_CALL_NOADDR_WITH(16, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S6));
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(PART_NAMES + 2 * kit::add(reg(R_S3), 1));
    KIT_CALL_NOADDR(17, lobby_msg_text);
    KIT_CALL_NOADDR_WITH(18, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::add(reg(R_S7), layout16(28)),
                         reg(R_S2), TEXT_FORMAT, reg(R_V0));
    reg(R_S2) = kit::add(reg(R_S2), kit::mul(2, psp_load_u8(SET_COLOURS_LAYOUT + 9)));
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
finish:
  KIT_LABEL(0x09aeba24);  // the attribute reset and the return
  // Empty sets and finished rows both end here, so text drawn afterwards does not inherit the
  // panel's last attribute.
  KIT_CALL_NOADDR_WITH(19, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_NORMAL);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aebd28 colour_chip_draw: a1/a2 = the position, a3/t0/t1 = red, green, blue. The chip glyph,
// then a smaller one in the colour inside it. s0 = x, s1 = y, s2 = the colour word.
constexpr kit::frame_layout COLOUR_CHIP_DRAW_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(colour_chip_draw) {
  KIT_BEGIN(colour_chip_draw);
  KIT_FRAME_OPEN(COLOUR_CHIP_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  // Each channel is cut to a byte before shifting, or a green above 0xFF would spill into red. Red
  // 0x1FF, green 2 and blue 3 give 0xFFFF0203.
  reg(R_S2) = 0xFF000000 | kit::sll(reg(R_A3) & 0xFF, 16) | kit::sll(reg(R_T0) & 0xFF, 8) | (reg(R_T1) & 0xFF);
  KIT_CALL_NOADDR_WITH(1, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(2, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(CHIP_GLYPH_MESSAGE));
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  reg(R_T0) = TEXT_FORMAT;
  KIT_CALL_NOADDR(3, eboot::text_printf_layout_attr);
  // The pair drops from 14 to 12 for the inner glyph, and the shift by 1 in x and y is half that
  // difference, which keeps it centred. It goes back to 14 at the end because the panel prints the
  // piece's name next.
  KIT_CALL_NOADDR_WITH(4, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 12, 12);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(5, eboot::text_colour_add);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::add(reg(R_S0), 1);
  reg(R_A2) = kit::add(reg(R_S1), 1);
  KIT_CALL_NOADDR(6, eboot::text_set_position);
  KIT_CALL_NOADDR_WITH(7, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(CHIP_GLYPH_MESSAGE));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  KIT_CALL_NOADDR(8, eboot::text_printf_here);
  KIT_CALL_NOADDR_WITH(9, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aebe60 colour_swatch_draw: a1/a2 = the position, a3/t0/t1 = the colour, t2 = 1 for the
// pulsing frame. s0 = x, s1 = y, s2/s3/s4 = the colour; the angle at sp+44, its sine at sp+40.
constexpr kit::frame_layout COLOUR_SWATCH_DRAW_FRAME{
    48, {{R_RA, 36}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(colour_swatch_draw) {
  KIT_BEGIN(colour_swatch_draw);
  KIT_FRAME_OPEN(COLOUR_SWATCH_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  // The test looks at the low byte alone and accepts just 1: 0x101 pulses, 2 does not.
  if ((reg(R_T2) & 0xFF) == 1) {
    {
      // The shift makes 64 counts equal 65536 units, one full turn, and the factors of 360 cancel.
      // Even the largest halfword stays below 2^31 after the shift, so the signed value is not
      // negative.
      const u32 c = kit::sll(psp_load_u16(game_state() + GAME_STATE_FRAME_COUNTER), 10);
      const f32 angle = 6.2831855f * (static_cast<f32>(kit::as_signed(c)) * 360.0f / 65536.0f / 360.0f);
      psp_store_float(reg(R_SP) + 44, angle);
      const f32 s = eboot::model_math::sin(angle);
      psp_store_float(reg(R_SP) + 40, s);
      // The grey swings around 207 between 159 and 255, so it fits a byte. Counter 16 is a quarter
      // turn and gives 255; counter 48 gives 159.
      reg(R_V1) = kit::trunc_w(207.0f + 48.0f * s) & 0xFF;
    }
    // The frame is a filled square whose middle the 10 by 10 colour square covers afterwards,
    // leaving a border of 2 here and 1 in the plain case. The colour square must therefore come
    // last.
    KIT_CALL_NOADDR_WITH(1, eboot::ui_fill_rect, psp_load_u32(MENU_CONTEXT_PTR), (kit::sub(reg(R_S0), 2)) & 0xFFFF,
                         (kit::sub(reg(R_S1), 2)) & 0xFFFF, 14, 14, reg(R_V1), reg(R_V1), reg(R_V1));
  } else {
    KIT_CALL_NOADDR_WITH(2, eboot::ui_fill_rect, psp_load_u32(MENU_CONTEXT_PTR), (kit::sub(reg(R_S0), 1)) & 0xFFFF,
                         (kit::sub(reg(R_S1), 1)) & 0xFFFF, 12, 12, 128, 128, 128);
  }
  KIT_CALL_NOADDR_WITH(3, eboot::ui_fill_rect, psp_load_u32(MENU_CONTEXT_PTR), (reg(R_S0)) & 0xFFFF,
                       (reg(R_S1)) & 0xFFFF, 10, 10, reg(R_S2), reg(R_S3), reg(R_S4));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
