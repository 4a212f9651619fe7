// The lobby menu's message window (the wireless exchange's screen) with its foot lines, and the
// side note box. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/lobby_menu_common.h"
#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The message window's frame: the message +16 and the name's placeholder +528 (512 bytes each);
// s0 the LobbyMenuRecord, s1 the message index, s2 x, s3 y, s4 half the width, s5 the height,
// s6 the message text; s0..s6 +1040..+1064, ra +1068.
constexpr u32 FRAME = 1072;
constexpr u32 MESSAGE = 16;
constexpr u32 PLACEHOLDER = 528;
constexpr u32 RETRY_STATE = 7;
constexpr u32 FOOT_PROMPT = 0x01;
constexpr u32 FOOT_02 = 0x02;
constexpr u32 FOOT_04 = 0x04;
constexpr u32 FOOT_08 = 0x08;
constexpr u32 FOOT_CHOICE = 0x10;
constexpr u32 NAME_INDEX = 4;
constexpr u32 COUNTDOWN_INDEX = 11;
constexpr u32 NONE_ABOVE = 100;
constexpr u32 DRAW_LAYER = 10;
constexpr u32 GLYPH = 14;
constexpr u32 DIGIT_CELL = 16;

u32 menu(u32 field) { return kit::add(reg(R_S0), field); }
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 language() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE); }
bool digits_index(u32 n) { return n == 1 || n == 7 || n == 8 || n == 9 || n == 10; }

}  // namespace

// A foot line of digit glyphs DY above the window's foot with the message at ID_AT; N numbers
// two calls.
#define MESSAGE_FOOT(N, DY, ID_AT)                                                          \
  KIT_CALL_NOADDR_WITH(N##0, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(ID_AT)); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::ui_text_block_centred_draw, psp_load_u32(MENU_CONTEXT_PTR), ((kit::add(reg(R_S2), reg(R_S4)))) & 0xFFFF, ((kit::sub(kit::add(reg(R_S3), reg(R_S5)), DY))) & 0xFFFF, reg(R_V0), GLYPH, DIGIT_CELL)

// 0x09c257c8 partner_message_window_draw: a0 the LobbyMenuRecord. The window of the message
// selector (+505; none for -1, for any other negative value and for 100 or more) with its
// text, the received visitor's name (index 4) or the countdown (index 11), and the foot lines of
// +506. The bodies start at 0x09c259dc (digits), 0x09c259f8 / 0x09c25a24 (the name),
// 0x09c25a9c (the countdown) and 0x09c25aec (plain); the text is drawn at 0x09c25b14, the name's
// request and the foot lines follow at 0x09c25b58 / 0x09c25bb8; 0x09c25d70 / 0x09c25d74 return.
constexpr kit::frame_layout PARTNER_MESSAGE_WINDOW_DRAW_FRAME{
    FRAME, {{R_RA, 1068}, {R_S6, 1064}, {R_S5, 1060}, {R_S4, 1056}, {R_S3, 1052}, {R_S2, 1048}, {R_S1, 1044},
         {R_S0, 1040}}};
KIT_ENTRIES(partner_message_window_draw, inner(0x09c259dc), inner(0x09c259f8), inner(0x09c25a24), inner(0x09c25a9c),
            inner(0x09c25aec), inner(0x09c25b14), inner(0x09c25b58), inner(0x09c25bb8), inner(0x09c25d70),
            inner(0x09c25d74));
KIT_BODY(partner_message_window_draw) {
  KIT_BEGIN(partner_message_window_draw);
  KIT_FRAME_OPEN(PARTNER_MESSAGE_WINDOW_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u8(menu(LOBBY_MENU_RECORD_WIRELESS_MESSAGE));
  if (reg(R_S1) >= NONE_ABOVE) goto leave;
  if (psp_load_u8(menu(LOBBY_MENU_RECORD_SUB_STATE)) == RETRY_STATE &&
      (psp_load_u8(menu(LOBBY_MENU_RECORD_WIRELESS_BITS)) & FOOT_CHOICE) != 0)
    reg(R_S1) = kit::add(reg(R_S1), 1);
  {
    const u32 layout = kit::add(LOBBY_MENU_MESSAGE_LAYOUTS, kit::sll(reg(R_S1), 3));
    reg(R_S2) = kit::sext16(psp_load_u16(layout));
    reg(R_S3) = kit::sext16(psp_load_u16(layout + 2));
    const u32 w = kit::sext16(psp_load_u16(layout + 4));
    reg(R_S4) = kit::sra(kit::add(w, kit::srl(w, 31)), 1);
    reg(R_S5) = kit::sext16(psp_load_u16(layout + 6));
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, DRAW_LAYER);
    reg(R_A0) = text_system();
    reg(R_A1) = 1;
  }
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S2) & 0xFFFF;
  reg(R_A2) = reg(R_S3) & 0xFFFF;
  reg(R_A3) = psp_load_u16(kit::add(LOBBY_MENU_MESSAGE_LAYOUTS, kit::sll(reg(R_S1), 3)) + 4);
  reg(R_T0) = reg(R_S5) & 0xFFFF;
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(3, eboot::ui_text_box_draw_set64);
  reg(R_A0) = text_system();
  reg(R_A1) = GLYPH;
  reg(R_A2) = GLYPH;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_pair);
  reg(R_A0) = text_system();
  reg(R_A1) = 16;
  KIT_CALL_NOADDR(5, eboot::text_set_attr_351);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, eboot::text_set_attr_302);
  KIT_CALL_NOADDR_WITH(7, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16((kit::add(LOBBY_MENU_MESSAGE_MESSAGE_IDS, kit::sll(reg(R_S1), 1)))));
  reg(R_S6) = reg(R_V0);
  if (digits_index(reg(R_S1))) {
    KIT_LABEL(0x09c259dc);
    KIT_CALL_NOADDR_WITH(8, eboot::ui_text_block_centred_draw, psp_load_u32(MENU_CONTEXT_PTR),
                         ((kit::add(reg(R_S2), reg(R_S4)))) & 0xFFFF, ((kit::add(reg(R_S3), 10))) & 0xFFFF,
                         reg(R_S6), GLYPH, DIGIT_CELL);
    goto foot;
  }
  if (reg(R_S1) == NAME_INDEX) {
    reg(R_V1) = 0;
    for (;;) {
      KIT_LABEL(0x09c259f8);
      if (psp_load_u16(kit::add(menu(LOBBY_MENU_RECORD_INCOMING_NAME), kit::sll(reg(R_V1), 1))) == 0) break;
      psp_store_u8(kit::add(stack(PLACEHOLDER), reg(R_V1)), ' ');
      reg(R_V1) = kit::add(reg(R_V1), 1);
    }
    KIT_LABEL(0x09c25a24);
    psp_store_u8(kit::add(stack(PLACEHOLDER), reg(R_V1)), 0);
    reg(R_A0) = stack(MESSAGE);
    reg(R_A1) = reg(R_S6);
    reg(R_A2) = stack(PLACEHOLDER);
    KIT_CALL_NOADDR(9, eboot::sprintf);
    {
      const u32 place = kit::add(NAME_PLACES, kit::mul(language(), 6));
      reg(R_A1) = kit::add(kit::add(kit::add(reg(R_S2), 8), kit::sll(kit::sext16(psp_load_u16(place)), 3)),
                           kit::sext16(psp_load_u16(place + 4))) & 0xFFFF;
      reg(R_A2) = kit::add(kit::add(reg(R_S3), 10), kit::sll(kit::sext16(psp_load_u16(place + 2)), 4)) & 0xFFFF;
    }
    reg(R_A0) = text_system();
    reg(R_A3) = menu(LOBBY_MENU_RECORD_INCOMING_NAME);
    KIT_CALL_NOADDR(10, eboot::text_put_wide_at);
  } else if (reg(R_S1) == COUNTDOWN_INDEX) {
    KIT_LABEL(0x09c25a9c);
    reg(R_A0) = stack(MESSAGE);
    reg(R_A1) = reg(R_S6);
    reg(R_A2) = kit::add(psp_load_u8(menu(LOBBY_MENU_RECORD_COUNTDOWN)) / 15, 1);
    KIT_CALL_NOADDR(11, eboot::sprintf);
  } else {
    KIT_LABEL(0x09c25aec);
    reg(R_A0) = stack(MESSAGE);
    reg(R_A1) = reg(R_S6);
    KIT_CALL_NOADDR(12, eboot::sprintf);
  }
  KIT_LABEL(0x09c25b14);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::add(reg(R_S2), 6) & 0xFFFF;
  reg(R_A2) = kit::add(reg(R_S3), 10) & 0xFFFF;
  reg(R_A3) = stack(MESSAGE);
  KIT_CALL_NOADDR(13, eboot::text_printf_layout);
  if (reg(R_S1) == NAME_INDEX) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = 16;
    reg(R_A2) = 2;
    reg(R_A3) = menu(LOBBY_MENU_RECORD_INCOMING_EXCHANGE);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(14, eboot::ui_record_card_draw);
  }
foot:
  KIT_LABEL(0x09c25b58);
  if ((psp_load_u8(menu(LOBBY_MENU_RECORD_WIRELESS_BITS)) & FOOT_PROMPT) != 0) {
    reg(R_A0) = kit::add(kit::sub(kit::add(reg(R_S2), reg(R_S4)), 84),
                         kit::sext16(psp_load_u16(kit::add(PROMPT_SHIFTS, kit::sll(language(), 1))))) & 0xFFFF;
    reg(R_A1) = kit::sub(kit::add(reg(R_S3), reg(R_S5)), 22) & 0xFFFF;
    KIT_CALL_NOADDR(15, eboot::fixed_msg_draw);
  }
  KIT_LABEL(0x09c25bb8);
  if ((psp_load_u8(menu(LOBBY_MENU_RECORD_WIRELESS_BITS)) & FOOT_02) != 0) {
    MESSAGE_FOOT(16, 22, FOOT_IDS_02);
  }
  if ((psp_load_u8(menu(LOBBY_MENU_RECORD_WIRELESS_BITS)) & FOOT_04) != 0) {
    MESSAGE_FOOT(17, 38, FOOT_IDS_04);
  }
  if ((psp_load_u8(menu(LOBBY_MENU_RECORD_WIRELESS_BITS)) & FOOT_08) != 0) {
    MESSAGE_FOOT(18, 54, FOOT_IDS_08);
  }
  if ((psp_load_u8(menu(LOBBY_MENU_RECORD_WIRELESS_BITS)) & FOOT_CHOICE) != 0) {
    reg(R_A0) = roster_game_state();
    reg(R_A1) = psp_load_u16(kit::add(CHOICE_RECORD_IDS, kit::sll(psp_load_u8(menu(LOBBY_MENU_RECORD_YES_NO)), 1)));
    KIT_CALL_NOADDR(19, eboot::game_data_table0_record);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sub(kit::add(reg(R_S2), reg(R_S4)), 42) & 0xFFFF;
    reg(R_A2) = kit::sub(kit::add(reg(R_S3), reg(R_S5)), 22) & 0xFFFF;
    reg(R_A3) = CHOICE_FORMAT;
    KIT_CALL_NOADDR(20, eboot::text_printf_layout);
  }
leave:
  KIT_LABEL(0x09c25d70, 0x09c25d74);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c25da0 side_note_box_draw: a0 the display flags, a1 the mode, a2 the variant (bytes). With
// flag 0x04 the fixed side note in its box at the right: y 62 for mode 2 variant 0, 104 for mode
// 0, else 136. 16-byte frame: s0 (the y) +8, ra +12.
constexpr kit::frame_layout SIDE_NOTE_BOX_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(side_note_box_draw) {
  KIT_BEGIN(side_note_box_draw);
  KIT_FRAME_OPEN(SIDE_NOTE_BOX_DRAW_FRAME);
  if ((reg(R_A0) & 0x04) != 0) {
    const u32 mode = reg(R_A1) & 0xFF;
    reg(R_S0) = mode == 2 && (reg(R_A2) & 0xFF) == 0 ? 62 : mode == 0 ? 104 : 136;
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = 312;
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = 160;
    reg(R_T0) = 32;
    reg(R_T1) = 255;
    KIT_CALL_NOADDR(1, eboot::ui_text_box_draw_set158);
    reg(R_A0) = text_system();
    reg(R_A1) = GLYPH;
    reg(R_A2) = GLYPH;
    KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
    KIT_CALL_NOADDR_WITH(3, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                         psp_load_u16(SIDE_NOTE_MSG_ID));
    reg(R_T1) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = 322;
    reg(R_A2) = kit::add(reg(R_S0), 10);
    reg(R_A3) = 0;
    reg(R_T0) = CHOICE_FORMAT;
    KIT_CALL_NOADDR(4, eboot::text_printf_layout_attr);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef MESSAGE_FOOT

}  // namespace game::game_sub
