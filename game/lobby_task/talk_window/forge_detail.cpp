// The forge side's detail area (the preview record, the second cursor's range and the help line
// by the view) and the choice of a confirmed entry (a recipe's confirm view, or a box record's
// upgrade list). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/equip_entry.h"
#include "game/lobby_task/talk_window/workshop.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;
using namespace workshop;

namespace {

constexpr u32 MAKE = 0;
constexpr u32 UPGRADE = 1;
constexpr u32 LIST_PAGED = 2;
constexpr u32 LIST_CONFIRM = 5;
constexpr u32 UNUSABLE = 2;
constexpr u32 COMPARE_FLAGS = 16;
constexpr u32 COMPARE_PANEL = 0xA888;  // in the LobbyContext
constexpr u32 COMPARE_PANEL_LINES = 9;

u32 selected(u32 screen) {
  return kit::add(psp_load_u32(screen + ITEM_SCREEN_ENTRIES),
                  kit::mul(psp_load_u32(screen + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
}
u32 variant(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_MODE)); }
u32 mode(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_CURSOR_B)); }
u32 view(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_DETAIL_LEVEL)); }
u32 box_record(u32 index) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX, kit::mul(index, EQUIP_ENTRY_SIZE));
}
void second_cursor(u32 screen, u32 range) {
  psp_store_u16(screen + ITEM_SCREEN_DETAIL_PAGE, 0);
  psp_store_u16(screen + ITEM_SCREEN_DETAIL_PAGES, range & 0xFF);
}

}  // namespace

// The equipped record of the selected entry's kind into the copy, the entry's piece into the
// preview.
#define FORGE_COPY_AND_PREVIEW(N)                                         \
  do {                                                                    \
    reg(R_A0) = reg(R_S0);                                                \
    reg(R_A1) = psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_KIND); \
    KIT_CALL_NOADDR(N##1, equipped_record_copy);                          \
    reg(R_A0) = reg(R_S0);                                                \
    reg(R_A1) = psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_KIND); \
    reg(R_A2) = psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_ITEM); \
    reg(R_A3) = 0;                                                        \
    KIT_CALL_NOADDR(N##2, equip_preview_set);                             \
  } while (0)

// 0x09aa3550 forge_detail_refresh: a0 the screen; make mode: the equipped record and the entry's
// piece, then the view's panel (2: the comparison panel, 0 for a part piece the character cannot
// wear; 1: the comparison rows) and help line; upgrade mode: the selected box record as the
// preview and the rows of view 1. 16-byte frame (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout FORGE_DETAIL_REFRESH_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(forge_detail_refresh) {
  KIT_BEGIN(forge_detail_refresh);
  KIT_FRAME_OPEN(FORGE_DETAIL_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (mode(reg(R_S0)) == MAKE) {
    FORGE_COPY_AND_PREVIEW(1);
    if (view(reg(R_S0)) == 2) {
      set_flags(reg(R_S0), ITEM_SCREEN_FLAG_COMPARING);
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
      reg(R_A0) = kit::add(lobby_context(), COMPARE_PANEL);
      reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER);
      reg(R_A2) = reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD;
      reg(R_A3) = COMPARE_PANEL_LINES;
      KIT_CALL_NOADDR(2, equip_compare_panel_build);
      second_cursor(reg(R_S0), reg(R_V0));
      if (variant(reg(R_S0)) != 0) {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER);
        reg(R_A2) = reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD;
        KIT_CALL_NOADDR(3, eboot::equip_wearable_by_char);
        if (reg(R_V0) == 0) psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES, 0);
      }
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, 0);
    } else if (view(reg(R_S0)) == 1) {
      clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_COMPARING);
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = reg(R_S0) + ITEM_SCREEN_CHOSEN_RECORD;
      reg(R_A2) = COMPARE_FLAGS;
      reg(R_A3) = reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD;
      KIT_CALL_NOADDR(4, eboot::ui_table_lookup);
      second_cursor(reg(R_S0), reg(R_V0));
      LOBBY_SET_PROMPT(5, R_S0, variant(reg(R_S0)) == 0 ? FORGE_MAIN_LIST_TEXT_ID : FORGE_PART_LIST_TEXT_ID);
    } else if (view(reg(R_S0)) == 0) {
      clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_COMPARING);
      second_cursor(reg(R_S0), 0);
      LOBBY_SET_PROMPT(6, R_S0, variant(reg(R_S0)) == 0 ? FORGE_MAIN_LIST_TEXT_ID : FORGE_PART_LIST_TEXT_ID);
    }
  } else {
    equip_entry_copy(box_record(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX)), reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD);
    if (view(reg(R_S0)) == 1) {
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(7, eboot::ui_table_lookup);
      second_cursor(reg(R_S0), reg(R_V0));
      LOBBY_SET_PROMPT(8, R_S0, variant(reg(R_S0)) == 0 ? FORGE_MAIN_BOX_TEXT_ID : FORGE_PART_BOX_TEXT_ID);
    } else if (view(reg(R_S0)) == 0) {
      second_cursor(reg(R_S0), 0);
      LOBBY_SET_PROMPT(9, R_S0, variant(reg(R_S0)) == 0 ? FORGE_MAIN_BOX_TEXT_ID : FORGE_PART_BOX_TEXT_ID);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa3958 forge_list_choose: a0 the screen; make mode: the recipe's confirm view, verdict 0,
// or 2 for a part piece the player could not use; upgrade mode: the chosen box record copied and
// its upgrade list built and shown from its start (the verdict keeps the box list's 1).
// 16-byte frame (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout FORGE_LIST_CHOOSE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(forge_list_choose) {
  KIT_BEGIN(forge_list_choose);
  KIT_FRAME_OPEN(FORGE_LIST_CHOOSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (variant(reg(R_S0)) != 0 && variant(reg(R_S0)) != 1) goto out;
  if (mode(reg(R_S0)) == MAKE) {
    LOBBY_SET_PROMPT(1, R_S0, MAKE_NOTICE_TEXT_ID);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_CONFIRM);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
    FORGE_COPY_AND_PREVIEW(2);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX, psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX));
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE_B, 0);
    if (variant(reg(R_S0)) == 1) {
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
      reg(R_A1) = reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD;
      KIT_CALL_NOADDR(3, eboot::equip_record_usable);
      if (reg(R_V0) == 0) {
        psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE_B, UNUSABLE);
        LOBBY_SET_PROMPT(4, R_S0, UNUSABLE_TEXT_ID);
      }
    }
  } else if (mode(reg(R_S0)) == UPGRADE) {
    LOBBY_SET_PROMPT(5, R_S0, variant(reg(R_S0)) == 0 ? MAIN_UPGRADE_LIST_TEXT_ID : PART_UPGRADE_LIST_TEXT_ID);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_PAGED);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX, psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX));
    equip_entry_copy(box_record(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX)), reg(R_S0) + ITEM_SCREEN_CHOSEN_RECORD);
    reg(R_A0) = reg(R_S0);
    if (variant(reg(R_S0)) == 0) {
      KIT_CALL_NOADDR(6, upgrade_list_build);
    } else {
      KIT_CALL_NOADDR(7, part_upgrade_list_build);
    }
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX, 0);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, 0);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, 0);
    if (variant(reg(R_S0)) == 0) {
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_PREVIEW_PARAMETER, psp_load_u16(reg(R_S0) + ITEM_SCREEN_STATUS_COPIES));
    }
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
