// The peer record list: four rows, one per peer record of the session, with a panel, a number
// and by the record's state a notice or its two lines and pair of values; the chosen row stands
// out with a pulsing cursor. All texts stand on a drop shadow. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/net_status_record.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// Draws a fixed four rows from consecutive records, however many are in use. The setup part reads
// the pulse colour once, selects the drawing and text layers and loads the first row's positions;
// the loop then classifies each record as empty, full or open and steps every position by the same
// amount. Row state lives in saved registers and frame slots because each pass makes many calls.
// Text goes out in two steps: a message or sprintf call yields it, then the offset print draws it
// with its shadow.
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
// Reads one byte of the current row's record, so it is valid only once s2 points at a record.
u32 record(u32 field) { return psp_load_u8(kit::add(reg(R_S2), field)); }

constexpr u32 FRAME = 224;
constexpr u32 COLOUR_R = 68, COLOUR_G = 72, COLOUR_A = 76, CHOSEN = 80, COLOUR = 84;  // frame places
constexpr u32 SECOND_Y = 88, PANEL_Y = 92, BUFFER = 96;
constexpr u32 LIST_LAYER = 10, LIST_TEXT_LAYER = 1;
// A step of 36 with panels 32 high leaves a gap of 4 between rows.
constexpr u32 ROWS = 4, ROW_STEP = 36, ADDRESS_BYTES = 6;
constexpr u32 PANEL_X = 272, PANEL_W = 200, PANEL_H = 32, PANEL_SPRITE = 174, CHOSEN_DX = 8;
constexpr u32 CURSOR_X = 256, CURSOR_SPRITE = 142;
constexpr u32 NUMBER_X = 280, LINE_X = 300, VALUES_X = 440, SHADOW = 1, SHADOW_OFFSET = 2;
constexpr u32 ATTR_LIVE = 5, ATTR_FULL = 6, ATTR_GREY = 9, LEVEL_LIVE = 255, LEVEL_GREY = 128;
// Bases to which a record byte is added. The spacing sets the ranges: first lines have room for
// values 0 to 5 before MSG_EMPTY.
constexpr u32 MSG_EMPTY = 332, MSG_FULL = 333, MSG_FIRST_LINES = 326, MSG_SECOND_LINES = 353;
// Values 0 to 10 have messages of their own before the separator at 385.
constexpr u32 MSG_VALUES = 374, MSG_SEPARATOR = 385;

}  // namespace

// 0x09a6d148 arcade_member_list_draw: a0 the task. 224-byte frame: s0..s7 +24..+52, fp +56, ra
// +60; the pulse colour's bytes at +68, +72, +76 and its word at +84, the chosen row +80, the
// second line's y +88, the panel's y +92, a text buffer at +96. 0x09a6d214
// arcade_member_list_rows, the row loop: s4 the row, s2 its record, s1 its y, s6 its first
// line's y, s5 the task; s7 the row's dx, s3 its attribute, s0 and fp texts across calls.
constexpr kit::frame_layout ARCADE_MEMBER_LIST_DRAW_FRAME{
    FRAME, {{R_RA, 60}, {R_FP, 56}, {R_S7, 52}, {R_S6, 48}, {R_S5, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28},
         {R_S0, 24}}};
KIT_ENTRIES(arcade_member_list_draw, inner(0x09a6d214));
KIT_BODY(arcade_member_list_draw) {
  KIT_BEGIN(arcade_member_list_draw);
  KIT_FRAME_OPEN(ARCADE_MEMBER_LIST_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(1, eboot::ui_pulse_colour_get);
  // Kept in the frame because v0 is overwritten by the calls that follow.
  psp_store_u32(stack(COLOUR), reg(R_V0));
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_DRAW_LAYER), LIST_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = LIST_TEXT_LAYER;
  KIT_CALL_NOADDR(2, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(3, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_302);
  reg(R_S4) = 0;
  reg(R_S1) = 40;
  reg(R_S2) = kit::add(psp_load_u32(LOBBY_SESSION_PTR), NET_SESSION_HOSTS);
  reg(R_S6) = 33;
  // Sign-extended, so a byte of 0xFF becomes -1, which equals no row number, and no row is shifted
  // or given the cursor.
  psp_store_u32(stack(CHOSEN), kit::sext8(psp_load_u8(kit::add(reg(R_S5), ARCADE_TASK_PEER_ROW))));
  psp_store_u32(stack(PANEL_Y), 32);
  psp_store_u32(stack(SECOND_Y), 49);
  reg(R_V0) = psp_load_u32(stack(COLOUR));
  // The shifted values still carry higher bits and are masked to a byte only when the cursor is
  // drawn. For 0x80FF4020 the slots hold 0x80, 0x80FF40 and 0x80FF, giving 0x80, 0x40 and 0xFF
  // after the mask, with 0x20 taken from the word itself.
  psp_store_u32(stack(COLOUR_A), kit::srl(reg(R_V0), 24));
  psp_store_u32(stack(COLOUR_G), kit::srl(reg(R_V0), 8));
  psp_store_u32(stack(COLOUR_R), kit::srl(reg(R_V0), 16));
  KIT_LABEL(0x09a6d214);  // arcade_member_list_rows
  do {
    // The chosen row moves 8 to the left: its panel goes from 272 to 264, and its texts shift with
    // it.
    reg(R_S7) = reg(R_S4) == psp_load_u32(stack(CHOSEN)) ? kit::neg(CHOSEN_DX) : 0;
    reg(R_T4) = 0;  // any address byte set
    // ORs the six leading bytes together, so the result is zero only when all of them are; such a
    // record counts as empty.
    for (u32 b = 0; b < ADDRESS_BYTES; ++b) reg(R_T4) |= record(b);
    // Empty and full rows share the grey look. The comparison is "at least", so a limit of 0 also
    // counts as full.
    if (reg(R_T4) == 0 || record(NET_STATUS_RECORD_MEMBERS) >= record(NET_STATUS_RECORD_MEMBER_LIMIT)) {
      reg(R_S3) = ATTR_GREY;
      reg(R_T1) = LEVEL_GREY;
    } else {
      reg(R_S3) = ATTR_LIVE;
      reg(R_T1) = LEVEL_LIVE;
    }
    // Moved to a saved register because t4 need not survive the calls below; the choice of notice
    // still depends on it.
    reg(R_S0) = reg(R_T4);  // the record is not empty
    // The ninth argument goes on the stack, as a0 to a3 and t0 to t3 carry the first eight.
    psp_store_u32(stack(0), PANEL_SPRITE);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = kit::add(PANEL_X, reg(R_S7)) & 0xFFFF;
    reg(R_A2) = psp_load_u32(stack(PANEL_Y)) & 0xFFFF;
    reg(R_A3) = PANEL_W;
    reg(R_T0) = PANEL_H;
    // The same level in all three colour arguments dims the panel evenly, at 255 or 128, without
    // tinting it.
    reg(R_T2) = reg(R_T1);
    reg(R_T3) = reg(R_T1);
    KIT_CALL_NOADDR(5, eboot::ui_sprite_draw_rgb);
    if (reg(R_S4) == psp_load_u32(stack(CHOSEN))) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      // The cursor's x is fixed and does not take the row's shift.
      reg(R_A1) = CURSOR_X;
      reg(R_A2) = reg(R_S1) & 0xFFFF;
      reg(R_A3) = psp_load_u32(stack(COLOUR_R)) & 0xFF;
      reg(R_T0) = psp_load_u32(stack(COLOUR_G)) & 0xFF;
      reg(R_T1) = psp_load_u32(stack(COLOUR)) & 0xFF;
      reg(R_T2) = psp_load_u32(stack(COLOUR_A)) & 0xFF;
      reg(R_T3) = CURSOR_SPRITE;
      KIT_CALL_NOADDR(6, eboot::ui_sprite_draw_rgba);
    }
    // This pair stays in force for the number and, in an open row, for both lines after it; 16, 16
    // is set only before the values.
    KIT_CALL_NOADDR_WITH(7, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 18, 16);
    reg(R_A0) = stack(BUFFER);
    reg(R_A1) = ARCADE_ROW_NUMBER_FORMAT;
    reg(R_A2) = kit::add(reg(R_S4), 1);
    KIT_CALL_NOADDR(8, eboot::sprintf);
    KIT_CALL_NOADDR_WITH(9, eboot::text_print_offset, psp_load_u32(TEXT_SYSTEM_PTR),
                         kit::sext16(kit::add((NUMBER_X), reg(R_S7))), kit::sext16((reg(R_S1))), SHADOW,
                         reg(R_S3), stack(BUFFER), SHADOW_OFFSET, SHADOW_OFFSET);
    // Repeats the test that chose the colours, so an open row is also the bright one.
    if (reg(R_S0) != 0 && record(NET_STATUS_RECORD_MEMBERS) < record(NET_STATUS_RECORD_MEMBER_LIMIT)) {
      // The byte after the tag picks both the first line's message and its attribute from the
      // table.
      KIT_CALL_NOADDR_WITH(10, arcade_msg_text, reg(R_S5),
                           msg_id((kit::add(MSG_FIRST_LINES, record(NET_STATUS_RECORD_TAG + 1)))));
      KIT_CALL_NOADDR_WITH(11, eboot::text_print_offset, psp_load_u32(TEXT_SYSTEM_PTR),
                           kit::sext16(kit::add((LINE_X), reg(R_S7))), kit::sext16((reg(R_S6))), SHADOW,
                           kit::sext8(psp_load_u8(kit::add(ARCADE_PEER_LINE_ATTRIBUTES, record(NET_STATUS_RECORD_TAG + 1)))),
                           reg(R_V0), SHADOW_OFFSET, SHADOW_OFFSET);
      // Second lines lie two messages apart: a tag byte of 3 gives 353 + 6 = 359.
      KIT_CALL_NOADDR_WITH(12, arcade_msg_text, reg(R_S5),
                           msg_id((kit::add(MSG_SECOND_LINES, kit::sll(record(NET_STATUS_RECORD_TAG), 1)))));
      KIT_CALL_NOADDR_WITH(13, eboot::text_print_offset, psp_load_u32(TEXT_SYSTEM_PTR),
                           kit::sext16(kit::add((LINE_X), reg(R_S7))),
                           kit::sext16((psp_load_u32(stack(SECOND_Y)))), SHADOW, reg(R_S3), reg(R_V0),
                           SHADOW_OFFSET, SHADOW_OFFSET);
      KIT_CALL_NOADDR_WITH(14, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 16);
      KIT_CALL_NOADDR_WITH(15, arcade_msg_text, reg(R_S5),
                           msg_id((kit::add(MSG_VALUES, record(NET_STATUS_RECORD_MEMBERS)))));
      // From here s0 holds a text and no longer the non-empty flag, which this branch has finished
      // with. The saved registers keep the first two texts across the remaining lookups. With 3
      // members and a limit of 8 the messages are 377, 385 and 382.
      reg(R_S0) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(16, arcade_msg_text, reg(R_S5), msg_id(MSG_SEPARATOR));
      reg(R_FP) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(17, arcade_msg_text, reg(R_S5),
                           msg_id((kit::add(MSG_VALUES, record(NET_STATUS_RECORD_MEMBER_LIMIT)))));
      reg(R_T0) = reg(R_V0);
      // Reuses the row number's buffer, so this must come after the number's print call.
      reg(R_A0) = stack(BUFFER);
      reg(R_A1) = ARCADE_PEER_VALUES_FORMAT;
      reg(R_A2) = reg(R_S0);
      reg(R_A3) = reg(R_FP);
      KIT_CALL_NOADDR(18, eboot::sprintf);
      KIT_CALL_NOADDR_WITH(19, eboot::text_print_offset, psp_load_u32(TEXT_SYSTEM_PTR),
                           kit::sext16(kit::add((VALUES_X), reg(R_S7))), kit::sext16((reg(R_S6))), SHADOW,
                           ATTR_LIVE, stack(BUFFER), SHADOW_OFFSET, SHADOW_OFFSET);
    } else {
      KIT_CALL_NOADDR_WITH(20, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 16);
      // In this branch s0 is still the flag: non-zero here means an occupied record at its limit,
      // zero an empty one. The notice shares the number's height.
      KIT_CALL_NOADDR_WITH(21, arcade_msg_text, reg(R_S5), msg_id((reg(R_S0) != 0 ? MSG_FULL : MSG_EMPTY)));
      KIT_CALL_NOADDR_WITH(22, eboot::text_print_offset, psp_load_u32(TEXT_SYSTEM_PTR),
                           kit::sext16(kit::add((LINE_X), reg(R_S7))), kit::sext16((reg(R_S1))), SHADOW,
                           reg(R_S0) != 0 ? ATTR_FULL : ATTR_GREY, reg(R_V0), SHADOW_OFFSET, SHADOW_OFFSET);
    }
    reg(R_S4) = kit::add(reg(R_S4), 1);
    reg(R_S1) = kit::add(reg(R_S1), ROW_STEP);
    psp_store_u32(stack(PANEL_Y), kit::add(psp_load_u32(stack(PANEL_Y)), ROW_STEP));
    psp_store_u32(stack(SECOND_Y), kit::add(psp_load_u32(stack(SECOND_Y)), ROW_STEP));
    reg(R_S6) = kit::add(reg(R_S6), ROW_STEP);
    reg(R_S2) = kit::add(reg(R_S2), NET_STATUS_RECORD_SIZE);
  } while (kit::slt(reg(R_S4), ROWS) != 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
