// The item-request panel beside the talk window of topic 83: a menu window with the requested
// item's row (greyed when the player holds enough), its name, picture and class line. Lobby task
// thread only.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

// The topic whose conversation shows the panel.
constexpr u32 ITEM_REQUEST_TOPIC = 83;
// The typing frames before the panel appears.
constexpr u32 PANEL_DELAY = 128;
// The template's copy in the frame, and its fields.
constexpr u32 TEMPLATE_COPY = 28;
constexpr u32 PANEL_LAYER = 10;
constexpr u32 ROW_HELD_COLOUR = 0x80808080;
constexpr u32 PICTURE = 32;
constexpr u32 CLASS_GLYPH = 12;

u32 menu() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 text() { return psp_load_u32(TEXT_SYSTEM_PTR); }
u32 request_item() { return psp_load_u16(kit::add(reg(R_S2), LOBBY_CONTEXT_REQUEST_ITEM)); }
u32 copy_x() { return psp_load_u16(kit::add(reg(R_SP), TEMPLATE_COPY + UI_LIST_PANEL_TEXT_X)); }
u32 copy_y() { return psp_load_u16(kit::add(reg(R_SP), TEMPLATE_COPY + UI_LIST_PANEL_FIRST_LINE)); }
u32 as_s16(u32 v) { return kit::sext16(v & 0xFFFF); }

}  // namespace

// 0x09a98288 item_request_panel_draw: a0 LobbyContext, a1 the partner LobbyCharacter. 48-byte
// frame: s0 +0 (the row count, then the item's class), s1 the partner +4, s2 the context +8, ra
// +12, the template's copy at +28.
constexpr kit::frame_layout ITEM_REQUEST_PANEL_DRAW_FRAME{48, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(item_request_panel_draw);
KIT_BODY(item_request_panel_draw) {
  KIT_BEGIN(item_request_panel_draw);
  KIT_FRAME_OPEN(ITEM_REQUEST_PANEL_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u32(kit::add(reg(R_S2), LOBBY_CONTEXT_WORD_4)) != ITEM_REQUEST_TOPIC) goto done;
  // A negative typing counter counts as past the delay.
  if (psp_load_u32(kit::add(reg(R_S2), LOBBY_CONTEXT_TALK_TYPING)) < PANEL_DELAY) goto done;
  for (u32 i = 0; i < 8; i += 2) {
    psp_store_u16(kit::add(reg(R_SP), TEMPLATE_COPY + i), psp_load_u16(ITEM_REQUEST_PANEL_TEMPLATE + i));
  }
  for (u32 i = 8; i < 12; ++i) {
    psp_store_u8(kit::add(reg(R_SP), TEMPLATE_COPY + i), psp_load_u8(ITEM_REQUEST_PANEL_TEMPLATE + i));
  }
  psp_store_u16(kit::add(reg(R_SP), TEMPLATE_COPY + UI_LIST_PANEL_TEXT_X),
                psp_load_u16(ITEM_REQUEST_PANEL_TEMPLATE + UI_LIST_PANEL_TEXT_X));
  psp_store_u16(kit::add(reg(R_SP), TEMPLATE_COPY + UI_LIST_PANEL_FIRST_LINE),
                psp_load_u16(ITEM_REQUEST_PANEL_TEMPLATE + UI_LIST_PANEL_FIRST_LINE));
  psp_store_u32(kit::add(reg(R_SP), TEMPLATE_COPY + UI_LIST_PANEL_LINE_PITCH),
                psp_load_u32(ITEM_REQUEST_PANEL_TEMPLATE + UI_LIST_PANEL_LINE_PITCH));
  psp_store_u8(kit::add(menu(), MENU_CONTEXT_DRAW_LAYER), PANEL_LAYER);
  reg(R_A0) = text();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  // One row while the item is named and held at all; greyed once the pouch and box hold the
  // number the partner asks for (the s16 of its RosterRecord +20).
  reg(R_S0) = 0;
  reg(R_A2) = 0;
  reg(R_V1) = kit::add(psp_load_u16(kit::add(reg(R_S2), LOBBY_CONTEXT_REQUEST_POUCH_COUNT)),
                       psp_load_u16(kit::add(reg(R_S2), LOBBY_CONTEXT_REQUEST_BOX_COUNT)));
  if (request_item() != 0 && kit::as_signed(reg(R_V1)) > 0) {
    reg(R_S0) = 1;
    reg(R_V0) = kit::add(psp_load_u32(GAME_STATE_PTR),
                         kit::add(GAME_STATE_ROSTER_RECORDS,
                                  kit::mul(ROSTER_RECORD_SIZE, psp_load_u16(kit::add(reg(R_S1), LOBBY_CHARACTER_RECORD)))));
    if (!kit::slt(reg(R_V1), kit::sext16(psp_load_u16(kit::add(reg(R_V0), ROSTER_RECORD_ENTRY_SECOND))))) {
      reg(R_A2) = ROW_HELD_COLOUR;
    }
  }
  reg(R_A0) = menu();
  reg(R_A1) = 0;
  reg(R_A3) = 2;
  reg(R_T0) = kit::add(reg(R_S2), LOBBY_CONTEXT_REQUEST_ITEM);
  reg(R_T1) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::item_list_page_draw);
  reg(R_A0) = menu();
  reg(R_A1) = kit::add(reg(R_SP), TEMPLATE_COPY);
  reg(R_A2) = 0;
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(4, eboot::ui_text_line_draw);
  if (reg(R_S0) == 0 || request_item() == 0) goto done;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = request_item();
  KIT_CALL_NOADDR(5, eboot::game_data_table2_record);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text();
  reg(R_A1) = as_s16(kit::add(copy_x(), 42));
  reg(R_A2) = as_s16(copy_y());
  reg(R_A3) = ITEM_REQUEST_NAME_FORMAT;
  KIT_CALL_NOADDR(6, eboot::text_printf_layout);
  reg(R_A0) = menu();
  reg(R_A1) = request_item();
  reg(R_A2) = copy_x();
  reg(R_A3) = copy_y();
  reg(R_T0) = PICTURE;
  reg(R_T1) = PICTURE;
  reg(R_T2) = 1;
  reg(R_T3) = 255;
  KIT_CALL_NOADDR(7, eboot::ui_equip_record_draw);
  reg(R_S0) = psp_load_u8(kit::add(ITEM_DATA_TABLE, kit::add(kit::mul(ITEM_DATA_TABLE_SIZE, request_item()), ITEM_DATA_TABLE_RARITY)));
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(8, eboot::ui_byte_table_get);
  reg(R_A0) = text();
  reg(R_A1) = kit::sext8(reg(R_V0) & 0xFF);
  KIT_CALL_NOADDR(9, eboot::text_set_attr_302);
  reg(R_A0) = text();
  reg(R_A1) = CLASS_GLYPH;
  reg(R_A2) = CLASS_GLYPH;
  KIT_CALL_NOADDR(10, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(ITEM_GRADE_FORMAT);
  KIT_CALL_NOADDR(11, eboot::game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text();
  reg(R_A1) = as_s16(kit::sub(copy_x(), 2));
  reg(R_A2) = as_s16(kit::add(copy_y(),
                              kit::mul(2, kit::add(psp_load_u32(kit::add(reg(R_SP), TEMPLATE_COPY + UI_LIST_PANEL_LINE_PITCH)), 1))));
  reg(R_T0) = kit::add(reg(R_S0), 1);
  KIT_CALL_NOADDR(12, eboot::text_printf);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
