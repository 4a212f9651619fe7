// The mode-45 conversation's three-option choice: the option cursor's input, the payment that
// keeps the chosen option, and the option panel with the description of the highlighted option.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/menu_screens/talk_screen.h"
#include "game_records/lobby_task/choice_talk_record.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 OPTIONS = 3;
constexpr u32 SOUND_ACCEPT = 19, SOUND_BACK = 20;
constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000;
constexpr u32 PRICE = 300;
constexpr u32 PANEL_LAYER = 10;
constexpr u32 TEXT_LAYER = 1;
constexpr u32 TEXT_SIZE = 14;
constexpr u32 ATTR_SHOWN = 0, ATTR_DIMMED = 10;
constexpr u32 OPAQUE = 0xFF;
// choice_panel_draw's registers across its row loop.
constexpr int RECORD = R_S0, ROW = R_S1, COLOUR = R_S2;

u32 cursor(u32 record) { return kit::sext8(psp_load_u8(record + CHOICE_TALK_RECORD_CURSOR)); }
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }

}  // namespace

// 0x09a93350 choice_option_input: a0 = the ChoiceTalkRecord; v0 = 0 accepted, 3 backed out, 2
// nothing decided (the cursor may have moved). 32-byte frame (ours): s0 the record +24, ra +28.
constexpr kit::frame_layout CHOICE_OPTION_INPUT_FRAME{32, {{R_S0, 24}, {R_RA, 28}}};
KIT_ENTRIES(choice_option_input);
KIT_BODY(choice_option_input) {
  KIT_BEGIN(choice_option_input);
  KIT_FRAME_OPEN(CHOICE_OPTION_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  if ((reg(R_V0) & PAD_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_V0) = STEP_CONFIRMED;
  } else if ((reg(R_V0) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_V0) = STEP_CANCELLED;
  } else {
    reg(R_A0) = lobby_context();
    reg(R_A1) = cursor(reg(R_S0));
    reg(R_A2) = OPTIONS;
    KIT_CALL_NOADDR(4, cursor_step_wrap);
    psp_store_u8(reg(R_S0) + CHOICE_TALK_RECORD_CURSOR, reg(R_V0) & 0xFF);
    reg(R_V0) = STEP_RUNNING;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a93418 choice_pay: a0 = the record; the highlighted option kept as the chosen one, the
// exchange sound, the price taken from the counter. 16-byte frame (ours): s0 the record +8, ra +12.
constexpr kit::frame_layout CHOICE_PAY_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(choice_pay);
KIT_BODY(choice_pay) {
  KIT_BEGIN(choice_pay);
  KIT_FRAME_OPEN(CHOICE_PAY_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + CHOICE_TALK_RECORD_CHOSEN, psp_load_u8(reg(R_S0) + CHOICE_TALK_RECORD_CURSOR));
  KIT_CALL_NOADDR_WITH(1, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_TRADE);
  reg(R_A0) = game_state();
  reg(R_A1) = kit::neg(PRICE);
  KIT_CALL_NOADDR(2, eboot::balance_add_clamped);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a93520 choice_panel_draw: a0 = the record, a1 = the colour word. The cursor sprite, the
// three option rows (dimmed but the cursor's row unless the colour is the working one) and the
// highlighted option's description. The row loop 0x09a935c4 runs with s0 = the record, s1 = the
// row and s2 = the colour. 32-byte frame (ours): s0 +16, s1 +20, s2 +24, ra +28.
constexpr kit::frame_layout CHOICE_PANEL_DRAW_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(choice_panel_draw, inner(0x09a935c4));
KIT_BODY(choice_panel_draw) {
  KIT_BEGIN(choice_panel_draw);
  KIT_FRAME_OPEN(CHOICE_PANEL_DRAW_FRAME);
  reg(RECORD) = reg(R_A0);
  reg(COLOUR) = reg(R_A1);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, PANEL_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(3, eboot::text_set_attr_pair);
  reg(R_A0) = text_system();
  reg(R_A1) = ATTR_SHOWN;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_302);
  psp_store_u32(CHOICE_CURSOR_COLOUR, reg(COLOUR));
  reg(R_A0) = menu_context();
  reg(R_A1) = CHOICE_CURSOR_SPRITE;
  reg(R_A2) = 0;
  reg(R_A3) = cursor(reg(RECORD));
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(5, eboot::ui_list_panel_draw);
  reg(ROW) = 0;
  KIT_LABEL(0x09a935c4);  // the row loop
  while (kit::as_signed(reg(ROW)) < kit::as_signed(OPTIONS)) {
    reg(R_A0) = text_system();
    reg(R_A1) = reg(COLOUR) == talk_screen::COLOUR_ACTIVE || reg(ROW) == cursor(reg(RECORD)) ? ATTR_SHOWN : ATTR_DIMMED;
    KIT_CALL_NOADDR(6, eboot::text_set_attr_302);
    reg(R_A0) = lobby_context();
    reg(R_A1) = psp_load_u16(CHOICE_OPTION_TEXT_IDS + 2 * reg(ROW));
    KIT_CALL_NOADDR(7, lobby_msg_text);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sext16(psp_load_u16(CHOICE_OPTION_X));
    reg(R_A2) = kit::sext16(kit::add(psp_load_u16(CHOICE_OPTION_Y), kit::mul(psp_load_u16(CHOICE_OPTION_SPACING), reg(ROW))) & 0xFFFF);
    KIT_CALL_NOADDR(8, eboot::text_printf);
    reg(ROW) = kit::add(reg(ROW), 1);
  }
  reg(R_A0) = lobby_context();
  reg(R_A1) = psp_load_u16(kit::add(CHOICE_DESCRIPTION_TEXT_IDS, 2 * cursor(reg(RECORD))));
  KIT_CALL_NOADDR(9, lobby_msg_text);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = menu_context();
  reg(R_A1) = CHOICE_DESCRIPTION_BOX;
  reg(R_A3) = OPAQUE;
  KIT_CALL_NOADDR(10, eboot::ui_text_line_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
