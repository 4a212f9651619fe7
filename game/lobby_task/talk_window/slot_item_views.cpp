// The slot-item workshop's second list: the preview of the chosen box record after the change
// with its info view, the help line of the selected entry, and the checks of a confirmed attach
// or removal (is the changed record still usable?). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/equip_entry.h"
#include "game/lobby_task/talk_window/workshop.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;
using namespace workshop;

namespace {

constexpr u32 ATTACH = 1;
constexpr u32 REMOVE = 2;
constexpr u32 LIST_CONFIRM = 5;
constexpr u32 PANEL_FLAGS = 0x10;
constexpr u32 COMPARE_PANEL_LINES = 9;
constexpr u32 COMPARE_PANEL = 0xA888;  // in the LobbyContext

// Reasons of the attach list's entries.
constexpr u32 ATTACH_ALLOWED = 0;
constexpr u32 ATTACH_KIND_REFUSED = 1;
constexpr u32 ATTACH_NO_SLOTS = 2;
constexpr u32 ATTACH_FUNDS_LOW = 3;

u32 selected(u32 screen) {
  return kit::add(psp_load_u32(screen + ITEM_SCREEN_ENTRIES),
                  kit::mul(psp_load_u32(screen + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
}
u32 mode(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_CURSOR_B)); }
void chosen_to_preview(u32 screen) {
  equip_entry_copy(screen + ITEM_SCREEN_CHOSEN_RECORD, screen + ITEM_SCREEN_PREVIEW_RECORD);
}
void second_cursor(u32 screen, u32 range) {
  psp_store_u16(screen + ITEM_SCREEN_DETAIL_PAGE, 0);
  psp_store_u16(screen + ITEM_SCREEN_DETAIL_PAGES, range & 0xFF);
}

}  // namespace

// The check of a confirmed change: the confirm view, the preview changed by ROUTINE, the text of
// CONFIRM_ID, and verdict 1 with the warning when the changed record would not be usable.
// 16-byte frame (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout SLOT_CHANGE_CHECK_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
#define SLOT_CHANGE_CHECK(F, ROUTINE, A2_FIELD, CONFIRM_ID)                                                           \
  KIT_BODY(F) {                                                                                                       \
    KIT_BEGIN(F);                                                                                                     \
    KIT_FRAME_OPEN(SLOT_CHANGE_CHECK_FRAME);                                                                          \
    reg(R_S0) = reg(R_A0);                                                                                            \
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_CONFIRM);                                                   \
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);                                                            \
    chosen_to_preview(reg(R_S0));                                                                                     \
    KIT_CALL_NOADDR_WITH(1, eboot::ROUTINE, psp_load_u32(EQUIPMENT_DATA_PTR), reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD, \
                         psp_load_u16(selected(reg(R_S0)) + A2_FIELD));                                               \
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE_B, 0);                                                            \
    LOBBY_SET_PROMPT(2, R_S0, CONFIRM_ID);                                                                            \
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                                                                     \
    reg(R_A1) = reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD;                                                               \
    KIT_CALL_NOADDR(3, eboot::equip_record_usable);                                                                   \
    if ((reg(R_V0) & 0xFF) == 0) {                                                                                    \
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE_B, 1);                                                          \
      LOBBY_SET_PROMPT(4, R_S0, UNUSABLE_TEXT_ID);                                                                    \
    }                                                                                                                 \
    KIT_FRAME_RETURN();                                                                                               \
    KIT_END();                                                                                                        \
  }

// 0x09aa89d0 slot_item_view_refresh: a0 the screen; in modes 1 and 2 the preview of the selected
// entry's change (an attach refused for its kind or for want of slots shows the record
// unchanged) and the info view +34 with its second cursor. 16-byte frame (ours): s0 the screen
// +0, ra +4.
constexpr kit::frame_layout SLOT_ITEM_VIEW_REFRESH_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(slot_item_view_refresh) {
  KIT_BEGIN(slot_item_view_refresh);
  KIT_FRAME_OPEN(SLOT_ITEM_VIEW_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (mode(reg(R_S0)) != ATTACH && mode(reg(R_S0)) != REMOVE) goto out;
  chosen_to_preview(reg(R_S0));
  if (mode(reg(R_S0)) == REMOVE) {
    KIT_CALL_NOADDR_WITH(1, eboot::equip_record_slot_remove, psp_load_u32(EQUIPMENT_DATA_PTR),
                         reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD,
                         psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_HALF_14));
  } else if (psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_HALF_14) == ATTACH_ALLOWED ||
             psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_HALF_14) == ATTACH_FUNDS_LOW) {
    KIT_CALL_NOADDR_WITH(2, eboot::equip_record_slot_insert, psp_load_u32(EQUIPMENT_DATA_PTR),
                         reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD,
                         psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_ITEM));
  }
  if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL)) == 0) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_COMPARING | ITEM_SCREEN_FLAG_VIEW1_PANEL);
    second_cursor(reg(R_S0), 0);
  } else if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL)) == 1) {
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_FLAGS,
                  (flags(reg(R_S0)) & ~ITEM_SCREEN_FLAG_COMPARING) | ITEM_SCREEN_FLAG_VIEW1_PANEL);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S0) + ITEM_SCREEN_CHOSEN_RECORD;
    reg(R_A2) = PANEL_FLAGS;
    reg(R_A3) = reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD;
    KIT_CALL_NOADDR(3, eboot::ui_table_lookup);
    second_cursor(reg(R_S0), reg(R_V0));
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, 0);
  } else if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL)) == 2) {
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_FLAGS,
                  (flags(reg(R_S0)) | ITEM_SCREEN_FLAG_COMPARING) & ~ITEM_SCREEN_FLAG_VIEW1_PANEL);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
    reg(R_A0) = kit::add(lobby_context(), COMPARE_PANEL);
    reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER);
    reg(R_A2) = reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD;
    reg(R_A3) = COMPARE_PANEL_LINES;
    KIT_CALL_NOADDR(4, equip_compare_panel_build);
    second_cursor(reg(R_S0), reg(R_V0));
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, 0);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa8c80 slot_item_help_update: a0 the screen; the help line of the selected entry (mode 1
// by its reason; reason 0 formats the chosen record's free slots into LOBBY_TEXT_BUFFER; mode 2
// one text). 16-byte frame (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout SLOT_ITEM_HELP_UPDATE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(slot_item_help_update) {
  KIT_BEGIN(slot_item_help_update);
  KIT_FRAME_OPEN(SLOT_ITEM_HELP_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (mode(reg(R_S0)) == REMOVE) {
    LOBBY_SET_PROMPT(1, R_S0, REMOVE_HELP_TEXT_ID);
  } else if (mode(reg(R_S0)) == ATTACH) {
    if (psp_load_u32(reg(R_S0) + ITEM_SCREEN_COUNT) == 0) {
      LOBBY_SET_PROMPT(2, R_S0, ATTACH_NONE_TEXT_ID);
    } else if (psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_HALF_14) == ATTACH_FUNDS_LOW) {
      LOBBY_SET_PROMPT(3, R_S0, ATTACH_FUNDS_TEXT_ID);
    } else if (psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_HALF_14) == ATTACH_NO_SLOTS) {
      LOBBY_SET_PROMPT(4, R_S0, ATTACH_SLOTS_TEXT_ID);
    } else if (psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_HALF_14) == ATTACH_KIND_REFUSED) {
      LOBBY_SET_PROMPT(5, R_S0, ATTACH_KIND_TEXT_ID);
    } else if (psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_HALF_14) == ATTACH_ALLOWED) {
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
      reg(R_A1) = reg(R_S0) + ITEM_SCREEN_CHOSEN_RECORD;
      KIT_CALL_NOADDR(6, eboot::equip_record_free_slots);
      psp_store_u32(reg(R_SP) + 8, reg(R_V0));  // the count waits in the frame
      reg(R_A0) = lobby_context();
      reg(R_A1) = psp_load_u16(ATTACH_FREE_SLOTS_FORMAT_ID);
      KIT_CALL_NOADDR(7, lobby_msg_text);
      reg(R_A0) = LOBBY_TEXT_BUFFER;
      reg(R_A1) = reg(R_V0);
      reg(R_A2) = psp_load_u32(reg(R_SP) + 8);
      KIT_CALL_NOADDR(8, eboot::sprintf);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, LOBBY_TEXT_BUFFER);
    } else {
      LOBBY_SET_PROMPT(9, R_S0, ATTACH_NONE_TEXT_ID);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa8df0 slot_item_attach_check: a0 the screen; the selected item put into the preview.
SLOT_CHANGE_CHECK(slot_item_attach_check, equip_record_slot_insert, ITEM_LIST_ENTRY_ITEM, ATTACH_CONFIRM_TEXT_ID)
// 0x09aa8ed0 slot_item_remove_check: a0 the screen; the selected slot position emptied in the
// preview.
SLOT_CHANGE_CHECK(slot_item_remove_check, equip_record_slot_remove, ITEM_LIST_ENTRY_HALF_14, REMOVE_CONFIRM_TEXT_ID)

}  // namespace game::lobby_task
