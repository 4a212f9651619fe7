// The item-slot conversation's (lobby mode 46) screen: the three slot rows with the title and
// the state's footer, the list panel of the held items (greyed where they cannot be used now),
// and one frame of input on that list. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/menu_screens/item_slots.h"
#include "game/lobby_task/menu_screens/talk_screen.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/held_item_row.h"
#include "game_records/lobby_task/talk_flow.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 ITEM_LIST = 3, SLOT_CHOICE = 4, BOOST_SHOWN = 5;
constexpr u32 KIND_BOOST_ALL = 2;
constexpr u32 SLOTS = 3;
constexpr u32 PANEL_LAYER = 10, TEXT_LAYER = 1;
constexpr u32 TEXT_SIZE = 14;
constexpr u32 ATTR_TITLE = 5, ATTR_TAKES = 0, ATTR_REFUSES = 9, ATTR_SECOND_LINE = 2;
constexpr u32 OPAQUE = 0xFF;
constexpr u32 NAME_OFFSET = 42, LEVEL_OFFSET = 154;
constexpr u32 TITLE_CENTRE_OFFSET = 63, FOOTER_Y_OFFSET = 32;
constexpr u32 SOUND_ACCEPT = 19, SOUND_BACK = 20, SOUND_REFUSED = 21;
constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000;
constexpr u32 ROWS_A_PAGE = 8;
// PLACEMENT_TEXT_IDS by use.
constexpr u32 TEXT_FOOTER_LIST = 0, TEXT_FOOTER_SLOT = 1, TEXT_SECOND_LIST = 2, TEXT_SECOND_SLOT = 3, TEXT_TITLE = 4,
              TEXT_EMPTY_SLOT = 5, TEXT_LABELS = 6;
// placement_rows_draw's row loop: s0 the record, s1 the row, s2 the attribute.
constexpr int RECORD = R_S0, ROW = R_S1, ATTR = R_S2;

u32 text_id(u32 k) { return psp_load_u16(PLACEMENT_TEXT_IDS + 2 * k); }
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 state_of(u32 record) { return kit::sext8(psp_load_u8(record + TALK_FLOW_STATE)); }
u32 cursor_of(u32 record) { return kit::sext8(psp_load_u8(record + TALK_FLOW_LIST_CURSOR)); }
bool cursor_on_entry(u32 record) {
  return kit::as_signed(cursor_of(record)) < kit::as_signed(psp_load_u32(record + TALK_FLOW_ROW_COUNT));
}
u32 cursor_item(u32 record) {
  return psp_load_u16(kit::add(kit::add(record, TALK_FLOW_ROWS), kit::mul(cursor_of(record), HELD_ITEM_ROW_SIZE)) +
                      HELD_ITEM_ROW_ITEM);
}
u32 row_x() { return psp_load_u16(PLACEMENT_ROW_X); }
u32 row_y(u32 row) {
  return kit::sext16(kit::add(psp_load_u16(PLACEMENT_ROW_Y), kit::mul(psp_load_u16(PLACEMENT_ROW_STEP), row)) & 0xFFFF);
}
u32 slot_at(u32 slot) {
  return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_DRAW_RECORDS + ITEM_SLOT_SIZE * slot;
}

}  // namespace

// 0x09a924d0 placement_screen_draw: a0 = the TalkFlow; in the item choice (bright) and the slot
// choice or a boost's effect (grey): the slot rows and the list panel, whose rows the main
// executable greys through placement_item_usable. Nothing in the other states. 16-byte frame
// (ours): s0 the record +8, ra +12.
constexpr kit::frame_layout PLACEMENT_SCREEN_DRAW_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(placement_screen_draw);
KIT_BODY(placement_screen_draw) {
  KIT_BEGIN(placement_screen_draw);
  KIT_FRAME_OPEN(PLACEMENT_SCREEN_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state_of(reg(R_S0)) == ITEM_LIST || state_of(reg(R_S0)) == SLOT_CHOICE || state_of(reg(R_S0)) == BOOST_SHOWN) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, placement_rows_draw);
    reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);
    reg(R_A1) = cursor_of(reg(R_S0));
    reg(R_A2) = state_of(reg(R_S0)) == ITEM_LIST ? talk_screen::COLOUR_ACTIVE : talk_screen::COLOUR_SHOWN;
    reg(R_A3) = 1;
    reg(R_T0) = kit::add(reg(R_S0), TALK_FLOW_ROWS);
    reg(R_T1) = psp_load_u32(reg(R_S0) + TALK_FLOW_ROW_COUNT);
    KIT_CALL_NOADDR(2, game_sub::item_detail_panel_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a92560 placement_rows_draw: a0 = the TalkFlow; the marker at the target slot, the title, the
// three slot rows (label, item or the closed texts, level + 1) in the attribute that says whether
// the slot takes the item under the cursor, and the state's two-line footer. The row loop
// 0x09a92680 runs with s0 = the record, s1 = the row, s2 = the attribute. 32-byte frame (ours):
// s0 +16, s1 +20, s2 +24, ra +28.
constexpr kit::frame_layout PLACEMENT_ROWS_DRAW_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(placement_rows_draw, inner(0x09a92680));
KIT_BODY(placement_rows_draw) {
  KIT_BEGIN(placement_rows_draw);
  KIT_FRAME_OPEN(PLACEMENT_ROWS_DRAW_FRAME);
  reg(RECORD) = reg(R_A0);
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
  reg(R_A1) = ATTR_TAKES;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_302);
  reg(R_A0) = menu_context();
  reg(R_A1) = PLACEMENT_MARKER_SPRITE;
  reg(R_A2) = PLACEMENT_MARKER_TABLE;
  reg(R_A3) = kit::sext8(psp_load_u8(reg(RECORD) + TALK_FLOW_SLOT_CURSOR));
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(5, eboot::ui_list_panel_draw);
  reg(R_A0) = lobby_context();
  reg(R_A1) = text_id(TEXT_TITLE);
  KIT_CALL_NOADDR(6, lobby_msg_text);
  reg(R_S1) = reg(R_V0);  // the title, until the row loop takes s1
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sext16(kit::add(psp_load_u16(PLACEMENT_TITLE_CENTRE), TITLE_CENTRE_OFFSET) & 0xFFFF);
  reg(R_A3) = TEXT_SIZE;
  KIT_CALL_NOADDR(7, eboot::text_x_right_aligned);
  KIT_CALL_NOADDR_WITH(8, eboot::text_printf_attr, text_system(), kit::sext16((reg(R_V0)) & 0xFFFF),
                       kit::sext16((psp_load_u16(PLACEMENT_TITLE_Y)) & 0xFFFF), ATTR_TITLE, PLACEMENT_TEXT_FORMAT,
                       reg(R_S1));
  reg(ROW) = 0;
  KIT_LABEL(0x09a92680);  // the row loop
  while (reg(ROW) < SLOTS) {
    reg(ATTR) = ATTR_REFUSES;
    KIT_CALL_NOADDR_WITH(9, placement_slot_open, reg(RECORD), reg(ROW));
    if (reg(R_V0) == 1 && cursor_on_entry(reg(RECORD))) {
      KIT_CALL_NOADDR_WITH(10, placement_item_placeable, reg(RECORD), cursor_item(reg(RECORD)));
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(11, placement_slot_filled, reg(RECORD), reg(ROW));
        reg(ATTR) = reg(R_V0) != 0 ? ATTR_REFUSES : ATTR_TAKES;
      } else {
        KIT_CALL_NOADDR_WITH(12, placement_item_boosts, reg(RECORD), cursor_item(reg(RECORD)));
        reg(ATTR) = reg(R_V0) == 0 || psp_load_u16(slot_at(reg(ROW)) + ITEM_SLOT_LEVEL) >= ITEM_SLOT_MAX_LEVEL
                        ? ATTR_REFUSES
                        : ATTR_TAKES;
      }
    }
    reg(R_A0) = lobby_context();
    reg(R_A1) = text_id(kit::add(TEXT_LABELS, reg(ROW)));
    KIT_CALL_NOADDR(13, lobby_msg_text);
    KIT_CALL_NOADDR_WITH(14, eboot::text_printf_attr, text_system(), kit::sext16((row_x()) & 0xFFFF),
                         kit::sext16((row_y(reg(ROW))) & 0xFFFF), reg(ATTR), PLACEMENT_TEXT_FORMAT, reg(R_V0));
    KIT_CALL_NOADDR_WITH(15, placement_slot_open, reg(RECORD), reg(ROW));
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(16, eboot::text_printf_attr, text_system(),
                           kit::sext16((kit::add(row_x(), NAME_OFFSET)) & 0xFFFF),
                           kit::sext16((row_y(reg(ROW))) & 0xFFFF), reg(ATTR), PLACEMENT_CLOSED_NAME, 0);
      KIT_CALL_NOADDR_WITH(17, eboot::text_printf_attr, text_system(),
                           kit::sext16((kit::add(row_x(), LEVEL_OFFSET)) & 0xFFFF),
                           kit::sext16((row_y(reg(ROW))) & 0xFFFF), reg(ATTR), PLACEMENT_CLOSED_LEVEL, 0);
    } else {
      KIT_CALL_NOADDR_WITH(18, placement_slot_filled, reg(RECORD), reg(ROW));
      if (reg(R_V0) == 0) {
        reg(R_A0) = lobby_context();
        reg(R_A1) = text_id(TEXT_EMPTY_SLOT);
        KIT_CALL_NOADDR(19, lobby_msg_text);
      } else {
        reg(R_A0) = game_state();
        reg(R_A1) = psp_load_u16(slot_at(reg(ROW)) + ITEM_SLOT_ITEM);
        KIT_CALL_NOADDR(20, eboot::game_data_table1_record);
      }
      KIT_CALL_NOADDR_WITH(21, eboot::text_printf_attr, text_system(),
                           kit::sext16((kit::add(row_x(), NAME_OFFSET)) & 0xFFFF),
                           kit::sext16((row_y(reg(ROW))) & 0xFFFF), reg(ATTR), PLACEMENT_TEXT_FORMAT, reg(R_V0));
      KIT_CALL_NOADDR_WITH(22, eboot::text_printf_attr, text_system(),
                           kit::sext16((kit::add(row_x(), LEVEL_OFFSET)) & 0xFFFF),
                           kit::sext16((row_y(reg(ROW))) & 0xFFFF), reg(ATTR), PLACEMENT_LEVEL_FORMAT,
                           kit::add(psp_load_u16(slot_at(reg(ROW)) + ITEM_SLOT_LEVEL), 1));
    }
    reg(ROW) = kit::add(reg(ROW), 1);
  }
  {
    const u32 s = state_of(reg(RECORD));
    if (s != ITEM_LIST && s != SLOT_CHOICE && s != BOOST_SHOWN) goto done;
  }
  reg(R_A0) = lobby_context();
  reg(R_A1) = text_id(state_of(reg(RECORD)) == ITEM_LIST ||
                              (state_of(reg(RECORD)) == BOOST_SHOWN &&
                               kit::sext8(psp_load_u8(reg(RECORD) + TALK_FLOW_MODE)) == KIND_BOOST_ALL)
                          ? TEXT_FOOTER_LIST
                          : TEXT_FOOTER_SLOT);
  KIT_CALL_NOADDR(23, lobby_msg_text);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = menu_context();
  reg(R_A1) = PLACEMENT_FOOTER_BOX;
  reg(R_A3) = OPAQUE;
  KIT_CALL_NOADDR(24, eboot::ui_text_line_draw);
  reg(R_A0) = lobby_context();
  reg(R_A1) = text_id(state_of(reg(RECORD)) == ITEM_LIST ? TEXT_SECOND_LIST : TEXT_SECOND_SLOT);
  KIT_CALL_NOADDR(25, lobby_msg_text);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(psp_load_u16(PLACEMENT_FOOTER_X));
  reg(R_A2) = kit::sext16(kit::add(psp_load_u16(PLACEMENT_FOOTER_Y), FOOTER_Y_OFFSET) & 0xFFFF);
  reg(R_A3) = ATTR_SECOND_LINE;
  KIT_CALL_NOADDR(26, eboot::text_printf_layout_attr);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a92a58 placement_list_input: a0 = the TalkFlow; one frame of the held-item list. Cross takes
// an item that boosts a slot that can rise or that can go into an empty slot (else it is refused),
// circle backs out, anything else moves the cursor within the list's pages. v0 = 0 accepted,
// 2 nothing decided, 3 backed out. 32-byte frame (ours): s0 the record +16, s1 the pad +20, ra +28.
constexpr kit::frame_layout PLACEMENT_LIST_INPUT_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_ENTRIES(placement_list_input);
KIT_BODY(placement_list_input) {
  KIT_BEGIN(placement_list_input);
  KIT_FRAME_OPEN(PLACEMENT_LIST_INPUT_FRAME);
  reg(RECORD) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    if (!cursor_on_entry(reg(RECORD))) goto refused;
    KIT_CALL_NOADDR(2, placement_any_slot_boostable);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(3, placement_item_boosts, reg(RECORD), cursor_item(reg(RECORD)));
      if (reg(R_V0) == 1) goto accepted;
    }
    KIT_CALL_NOADDR(4, placement_any_slot_empty);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(5, placement_item_placeable, reg(RECORD), cursor_item(reg(RECORD)));
      if (reg(R_V0) == 1) goto accepted;
    }
  refused:
    KIT_CALL_NOADDR_WITH(6, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_V0) = STEP_RUNNING;
    goto done;
  accepted:
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_V0) = STEP_CONFIRMED;
  } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_V0) = STEP_CANCELLED;
  } else {
    {
      const u32 count = psp_load_u32(reg(RECORD) + TALK_FLOW_ROW_COUNT);
      const u32 pages = kit::add(static_cast<u32>(kit::as_signed(count) / kit::as_signed(ROWS_A_PAGE)),
                                 kit::as_signed(count) % kit::as_signed(ROWS_A_PAGE) != 0 ? 1 : 0);
      reg(R_A3) = kit::mul(pages, ROWS_A_PAGE) & 0xFF;
    }
    reg(R_A0) = menu_context();
    reg(R_A1) = kit::add(reg(RECORD), TALK_FLOW_LIST_CURSOR);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(9, eboot::menu_paged_cursor_input);
    reg(R_V0) = STEP_RUNNING;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
