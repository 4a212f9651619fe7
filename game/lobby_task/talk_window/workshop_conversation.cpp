// The workshop conversation of the lobby (mode 11): the partner's talk pages, the menus of the
// two sides until the player leaves them, the closing page; and the forge side's fourteen menu
// states, reached through the forge state table, which run in workshop_step's frame with s0 =
// the screen and end at its shared exit. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/talk_window/workshop.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;
using namespace workshop;

namespace {

// Forge states.
constexpr u32 STATES = 14;
constexpr u32 STATE_MODE = 2;
constexpr u32 STATE_CATEGORY = 3;
constexpr u32 STATE_WAIT_LIST = 4;
constexpr u32 STATE_WAIT_BACK = 5;
constexpr u32 STATE_FIRST_LIST = 6;
constexpr u32 STATE_UPGRADE_LIST = 7;
constexpr u32 STATE_FORGE_CONFIRM = 8;
constexpr u32 STATE_MAKE_NOTICE = 10;
constexpr u32 STATE_UPGRADE_NOTICE = 11;
constexpr u32 STATE_STORE_ONLY = 12;
constexpr u32 STATE_WAIT_REFRESH = 13;

constexpr u32 SIDE_FORGE = 2;
constexpr u32 SIDE_SLOT = 3;
constexpr u32 TOP_OPTIONS = 3;
constexpr u32 MODE_OPTIONS = 2;
constexpr u32 SLOT_MODE_OPTIONS = 3;
constexpr u32 CATEGORY_OPTIONS = 5;
constexpr u32 LIST_PAGED = 2;        // list kind: pages of eight rows
constexpr u32 MODE_UPGRADE = 1;
constexpr u32 CLOSING_PAGE = 3;
constexpr u32 PANEL_CODE = 1;

// Verdicts of forge_list_choose, upgrade_list_choose and recipe_commit.
constexpr u32 CHOSE_MAKE = 0;
constexpr u32 CHOSE_UPGRADE = 1;
constexpr u32 CHOSE_WITH_NOTICE = 2;
constexpr u32 COMMIT_ASK_PUT_ON = 0;
constexpr u32 COMMIT_REFRESH = 1;
constexpr u32 COMMIT_PUT_ON = 2;
constexpr u32 COMMIT_STORE_ONLY = 3;

u32 verdict(u32 screen) { return psp_load_u8(screen + ITEM_SCREEN_DRAW_STATE_B); }
u32 top_cursor(u32 screen) { return psp_load_u8(screen + ITEM_SCREEN_MODE); }
u32 mode_cursor(u32 screen) { return psp_load_u8(screen + ITEM_SCREEN_CURSOR_B); }
void next_state(u32 screen) { set_state(screen, kit::add(state(screen), 1)); }
void previous_state(u32 screen) { set_state(screen, kit::sub(state(screen), 1)); }
// A new list is entered at its start.
void list_start(u32 screen) {
  psp_store_u32(screen + ITEM_SCREEN_BOX_INDEX, 0);
  psp_store_u16(screen + ITEM_SCREEN_PAGE, 0);
  psp_store_u32(screen + ITEM_SCREEN_INDEX, 0);
}

}  // namespace

// 0x09aa1a18 workshop_update: a0 the screen (LobbyContext + 64); one frame of the hub state +32,
// read signed (values outside 0..4 do nothing). 16-byte frame (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout WORKSHOP_UPDATE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(workshop_update) {
  KIT_BEGIN(workshop_update);
  KIT_FRAME_OPEN(WORKSHOP_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE)) == 0) {
    KIT_CALL_NOADDR_WITH(1, service_screen_begin, kit::reg(R_S0));
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_MENU_COUNT, 0);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_KIND, SIDE_FORGE);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY, 1);
    KIT_CALL_NOADDR_WITH(2, screen_model_create, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, recipe_kind_ranges_build, kit::reg(R_S0));
    reg(R_A0) = lobby_context();
    reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_PARTNER);
    KIT_CALL_NOADDR(4, talk_start);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_PHASE, kit::add(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE), 1));
  } else if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE)) == 1 ||
             kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE)) == 3) {
    // The greeting pages, then the closing page: on once the last page is dismissed.
    reg(R_A0) = lobby_context();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, talk_update);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_PHASE, kit::add(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE), 1));
    }
  } else if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE)) == 2) {
    KIT_CALL_NOADDR_WITH(6, workshop_step, kit::reg(R_S0));
    if (reg(R_V0) == STEP_CANCELLED || reg(R_V0) == 0) {
      reg(R_A0) = lobby_context();
      reg(R_A1) = CLOSING_PAGE;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(7, talk_set_page);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_PHASE, kit::add(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE), 1));
    }
  } else if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE)) == 4) {
    KIT_CALL_NOADDR(8, eboot::pouch_load_copy);
    KIT_CALL_NOADDR_WITH(9, screen_model_destroy, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(10, service_screen_end, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa1b70 workshop_step: a0 the screen; one frame of the menus: the slot-item side's step
// while the side is 3, else the forge state +33 through FORGE_STATE_TABLE (a state of 14 or
// more only draws). v0 = 3 when the player leaves the menus, else 2. The frame is shared with the
// states and released by the exit at 0x09aa23dc.
constexpr kit::frame_layout WORKSHOP_STEP_FRAME{
    FORGE_FRAME, {{R_RA, FORGE_FRAME_RA}, {R_S2, FORGE_FRAME_S2}, {R_S1, FORGE_FRAME_S1}, {R_S0, FORGE_FRAME_S0}}};
KIT_ENTRIES(workshop_step, inner(0x09aa1bd0), inner(0x09aa1bdc), inner(0x09aa1c8c), inner(0x09aa1d6c),
            inner(0x09aa1e18), inner(0x09aa1e3c), inner(0x09aa1e88), inner(0x09aa1f68), inner(0x09aa201c),
            inner(0x09aa21c4), inner(0x09aa2248), inner(0x09aa22c4), inner(0x09aa2340), inner(0x09aa238c),
            inner(0x09aa23bc), inner(0x09aa23c0), inner(0x09aa23d8), inner(0x09aa23dc));
KIT_BODY(workshop_step) {
  KIT_BEGIN(workshop_step);
  KIT_FRAME_OPEN(WORKSHOP_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_KIND) == SIDE_SLOT) {
    KIT_CALL_NOADDR_WITH(1, slot_workshop_step, kit::reg(R_S0));
    goto epilogue;
  }
  reg(R_A1) = state(reg(R_S0));
  if (reg(R_A1) >= STATES) goto draw;
  KIT_JUMP(psp_load_u32(FORGE_STATE_TABLE + 4 * reg(R_A1)));

  // equip_workshop_s0_init: state a1 + 1 with the top menu set, then the top menu in
  // the same frame.
  KIT_LABEL(0x09aa1bd0);  // equip_workshop_s0_init
  set_state(reg(R_S0), kit::add(reg(R_A1), 1));
  KIT_CALL_NOADDR_WITH(101, workshop_top_menu_set, kit::reg(R_S0));

  // equip_workshop_s1_top_menu: cancel leaves the menus (3, nothing drawn); confirm opens
  // the second menu of the side the cursor names (option 2: the slot-item side, from the next frame).
  KIT_LABEL(0x09aa1bdc);  // equip_workshop_s1_top_menu
  KIT_CALL_NOADDR_WITH(201, confirm_cancel_step, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    reg(R_V0) = STEP_CANCELLED;
    goto epilogue;
  }
  if (reg(R_V0) == STEP_CONFIRMED) {
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, 0);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B, 0);
    if (top_cursor(reg(R_S0)) == 0 || top_cursor(reg(R_S0)) == 1) {
      set_menu(reg(R_S0), top_cursor(reg(R_S0)) == 0 ? FORGE_MODE_MENU_A : FORGE_MODE_MENU_B, MODE_OPTIONS);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY, 1);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_KIND, SIDE_FORGE);
    } else if (top_cursor(reg(R_S0)) == 2) {
      set_menu(reg(R_S0), SLOT_MODE_MENU, SLOT_MODE_OPTIONS);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_KIND, SIDE_SLOT);
    }
    set_flags(reg(R_S0), ITEM_SCREEN_FLAG_LEVEL2);
    next_state(reg(R_S0));
  }
  goto frame_end;

  // equip_workshop_s2_mode_menu: cancel goes back to the top menu; make opens the
  // category menu, upgrade builds the box list and shows it at once.
  KIT_LABEL(0x09aa1c8c);  // equip_workshop_s2_mode_menu
  KIT_CALL_NOADDR_WITH(301, confirm_cancel_step, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    KIT_CALL_NOADDR_WITH(302, workshop_top_menu_set, kit::reg(R_S0));
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_LEVEL2);
    previous_state(reg(R_S0));
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, 0);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_C, 0);
    if (mode_cursor(reg(R_S0)) == 0) {
      set_menu(reg(R_S0), top_cursor(reg(R_S0)) == 0 ? SHOP_CATEGORY_LIST_A : SHOP_CATEGORY_LIST_B,
               CATEGORY_OPTIONS);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_FLAGS,
                    (flags(reg(R_S0)) & ~ITEM_SCREEN_FLAG_LEVEL2) | ITEM_SCREEN_FLAG_LEVEL3);
      next_state(reg(R_S0));
    } else {
      list_start(reg(R_S0));
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_NO_FULL_NOTICE, 0);
      KIT_CALL_NOADDR_WITH(303, equip_list_refresh, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(304, ctx_release_resource, kit::reg(R_S0));
      set_state(reg(R_S0), STATE_FIRST_LIST);
    }
  }
  goto frame_end;

  // equip_workshop_s3_category_menu: cancel goes back to the mode menu; confirm builds
  // the category's recipe list, shown after the six-frame wait of state 4.
  KIT_LABEL(0x09aa1d6c);  // equip_workshop_s3_category_menu
  KIT_CALL_NOADDR_WITH(401, confirm_cancel_step, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    set_menu(reg(R_S0), top_cursor(reg(R_S0)) == 0 ? FORGE_MODE_MENU_A : FORGE_MODE_MENU_B, MODE_OPTIONS);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_FLAGS,
                  (flags(reg(R_S0)) & ~ITEM_SCREEN_FLAG_LEVEL3) | ITEM_SCREEN_FLAG_LEVEL2);
    previous_state(reg(R_S0));
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, 0);
    list_start(reg(R_S0));
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_TYPE_FILTER, 0);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_NO_FULL_NOTICE, 0);
    KIT_CALL_NOADDR_WITH(402, equip_list_refresh, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(403, ctx_release_resource, kit::reg(R_S0));
    set_state(reg(R_S0), STATE_WAIT_LIST);
  }
  goto frame_end;

  // equip_workshop_s4_wait_list: six frames, then the first list.
  KIT_LABEL(0x09aa1e18);  // equip_workshop_s4_wait_list
  KIT_CALL_NOADDR_WITH(501, frame_countdown_step, kit::reg(R_S0));
  if (reg(R_V0) == 1) set_state(reg(R_S0), STATE_FIRST_LIST);
  goto frame_end;

  // equip_workshop_s5_wait_back: six frames, then back to the category menu (make mode of
  // the forge's two top options) or the mode menu.
  KIT_LABEL(0x09aa1e3c);  // equip_workshop_s5_wait_back
  KIT_CALL_NOADDR_WITH(601, frame_countdown_step_b, kit::reg(R_S0));
  if (reg(R_V0) == 1) {
    set_state(reg(R_S0), top_cursor(reg(R_S0)) < 2 && mode_cursor(reg(R_S0)) == 0 ? STATE_CATEGORY : STATE_MODE);
  }
  goto frame_end;

  // equip_workshop_s6_first_list: the recipe or box list; a confirmed entry goes, by the
  // choice's verdict, to the forge question, the upgrade list or the first-make notice.
  KIT_LABEL(0x09aa1e88);  // equip_workshop_s6_first_list
  KIT_CALL_NOADDR_WITH(701, forge_list_input, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_PAGED);
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_BOX_LIST);
    set_state(reg(R_S0), STATE_WAIT_BACK);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_NO_PANELS);
    KIT_CALL_NOADDR_WITH(702, forge_list_choose, kit::reg(R_S0));
    if (verdict(reg(R_S0)) == CHOSE_MAKE) {
      ask(reg(R_S0), 0);
      set_state(reg(R_S0), STATE_FORGE_CONFIRM);
    } else if (verdict(reg(R_S0)) == CHOSE_UPGRADE) {
      KIT_CALL_NOADDR_WITH(703, ctx_release_resource, kit::reg(R_S0));
      clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_BOX_LIST);
      next_state(reg(R_S0));
    } else if (verdict(reg(R_S0)) == CHOSE_WITH_NOTICE) {
      ask(reg(R_S0), 1);
      set_state(reg(R_S0), STATE_MAKE_NOTICE);
    }
  }
  goto frame_end;

  // equip_workshop_s7_upgrade_list: the upgrades of the chosen box record; back to the
  // first list, or to the forge question (or the upgrade notice first).
  KIT_LABEL(0x09aa1f68);  // equip_workshop_s7_upgrade_list
  KIT_CALL_NOADDR_WITH(801, upgrade_list_input, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    KIT_CALL_NOADDR_WITH(802, equip_list_refresh, kit::reg(R_S0));
    set_state(reg(R_S0), STATE_FIRST_LIST);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_NO_PANELS);
    KIT_CALL_NOADDR_WITH(803, upgrade_list_choose, kit::reg(R_S0));
    if (verdict(reg(R_S0)) == CHOSE_MAKE || verdict(reg(R_S0)) == CHOSE_UPGRADE) {
      ask(reg(R_S0), 0);
      next_state(reg(R_S0));
    } else if (verdict(reg(R_S0)) == CHOSE_WITH_NOTICE) {
      ask(reg(R_S0), 1);
      set_state(reg(R_S0), STATE_UPGRADE_NOTICE);
    }
  }
  goto frame_end;

  // equip_workshop_s8_forge_confirm: the forge question. Yes pays and makes the piece,
  // unless the slot items of the record it replaces would not fit back into the item box (refused
  // before anything is paid); no goes back to the list the question came from.
  KIT_LABEL(0x09aa201c);  // equip_workshop_s8_forge_confirm
  KIT_CALL_NOADDR_WITH(901, yes_no_step, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_ASKING);
    if (mode_cursor(reg(R_S0)) == MODE_UPGRADE) {
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_PAGED);
      KIT_CALL_NOADDR_WITH(902, upgrade_detail_refresh, kit::reg(R_S0));
      set_state(reg(R_S0), STATE_UPGRADE_LIST);
    } else {
      KIT_CALL_NOADDR_WITH(903, equip_list_refresh, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(904, forge_detail_refresh, kit::reg(R_S0));
      set_state(reg(R_S0), STATE_FIRST_LIST);
    }
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_ASKING);
    KIT_CALL_NOADDR_WITH(905, slot_items_return_fits, kit::reg(R_S0));
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(906, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                           KIND_REFUSED);
      KIT_CALL_NOADDR_WITH(907, lobby_post_msg, lobby_context(), NOTICE_NO_ROOM);
      KIT_CALL_NOADDR_WITH(908, equip_list_refresh, kit::reg(R_S0));
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, 0);
      clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_HOLD);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = PANEL_CODE;
      KIT_CALL_NOADDR(909, list_panel_request);
      set_state(reg(R_S0), STATE_FIRST_LIST);
    } else {
      KIT_CALL_NOADDR_WITH(910, forge_pay, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(911, recipe_commit, kit::reg(R_S0));
      if (reg(R_V0) == COMMIT_ASK_PUT_ON) {
        ask(reg(R_S0), 0);
        next_state(reg(R_S0));
      } else if (reg(R_V0) == COMMIT_REFRESH) {
        KIT_CALL_NOADDR_WITH(912, local_player_equipment_refresh, kit::reg(R_S0));
        KIT_CALL_NOADDR_WITH(913, equip_list_refresh, kit::reg(R_S0));
        set_state(reg(R_S0), STATE_FIRST_LIST);
      } else if (reg(R_V0) == COMMIT_PUT_ON) {
        KIT_CALL_NOADDR_WITH(914, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                             KIND_PUT_ON);
        KIT_CALL_NOADDR_WITH(915, equipped_set_apply, kit::reg(R_S0));
        LOBBY_SET_PROMPT(916, R_S0, PUT_ON_TEXT_ID);
        set_state(reg(R_S0), STATE_WAIT_REFRESH);
      } else if (reg(R_V0) == COMMIT_STORE_ONLY) {
        set_state(reg(R_S0), STATE_STORE_ONLY);
      }
    }
  }
  goto frame_end;

  // equip_workshop_s9_equip_confirm: put the new piece on? Yes puts it on and waits for
  // the display request; no stores it only.
  KIT_LABEL(0x09aa21c4);  // equip_workshop_s9_equip_confirm
  KIT_CALL_NOADDR_WITH(1001, yes_no_step_sounded, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_ASKING);
    set_state(reg(R_S0), STATE_STORE_ONLY);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    KIT_CALL_NOADDR_WITH(1002, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_PUT_ON);
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_ASKING);
    KIT_CALL_NOADDR_WITH(1003, recipe_store_selected, kit::reg(R_S0));
    LOBBY_SET_PROMPT(1004, R_S0, PUT_ON_TEXT_ID);
    set_state(reg(R_S0), STATE_WAIT_REFRESH);
  }
  goto frame_end;

  // equip_workshop_s10_make_notice: the notice before a first make; accepted, the forge
  // question follows with its help line.
  KIT_LABEL(0x09aa2248);  // equip_workshop_s10_make_notice
  KIT_CALL_NOADDR_WITH(1101, yes_no_step_sounded, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_ASKING);
    KIT_CALL_NOADDR_WITH(1102, equip_list_refresh, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(1103, forge_detail_refresh, kit::reg(R_S0));
    set_state(reg(R_S0), STATE_FIRST_LIST);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    LOBBY_SET_PROMPT(1104, R_S0, MAKE_NOTICE_TEXT_ID);
    ask(reg(R_S0), 0);
    set_state(reg(R_S0), STATE_FORGE_CONFIRM);
  }
  goto frame_end;

  // equip_workshop_s11_upgrade_notice: the notice before an upgrade; accepted, the forge
  // question follows with its help line.
  KIT_LABEL(0x09aa22c4);  // equip_workshop_s11_upgrade_notice
  KIT_CALL_NOADDR_WITH(1201, yes_no_step_sounded, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_ASKING);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_PAGED);
    KIT_CALL_NOADDR_WITH(1202, upgrade_detail_refresh, kit::reg(R_S0));
    set_state(reg(R_S0), STATE_UPGRADE_LIST);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    LOBBY_SET_PROMPT(1203, R_S0, UPGRADE_NOTICE_TEXT_ID);
    ask(reg(R_S0), 0);
    set_state(reg(R_S0), STATE_FORGE_CONFIRM);
  }
  goto frame_end;

  // equip_workshop_s12_store_only: the selected entry's piece goes into the box (notice
  // 15) without being put on. s1 keeps the entry across the notice.
  KIT_LABEL(0x09aa2340);  // equip_workshop_s12_store_only
  reg(R_S1) = kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES),
                       kit::mul(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
  KIT_CALL_NOADDR_WITH(1301, lobby_post_msg, lobby_context(), NOTICE_STORED);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND);
  reg(R_A2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
  KIT_CALL_NOADDR(1302, equip_box_store);
  KIT_CALL_NOADDR_WITH(1303, equip_list_refresh, kit::reg(R_S0));
  set_state(reg(R_S0), STATE_FIRST_LIST);
  goto frame_end;

  // equip_workshop_s13_wait_refresh: waits for the request queue's first slot to be
  // served, then refreshes the player's character and the list.
  KIT_LABEL(0x09aa238c);  // equip_workshop_s13_wait_refresh
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(1401, word_is_nonzero);
  if (reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(1402, local_player_equipment_refresh, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(1403, equip_list_refresh, kit::reg(R_S0));
    set_state(reg(R_S0), STATE_FIRST_LIST);
  }

  // frame_end: the forge side's shared exit: a0 = s0, the panels
  // (0x09aa23c0, v0 = 2), the return with v0 as set (0x09aa23d8) and workshop_step's epilogue
  // (0x09aa23dc), which releases workshop_step's frame and returns to its caller.
frame_end:
  KIT_LABEL(0x09aa23bc);  // equip_workshop_frame_end
  reg(R_A0) = reg(R_S0);
draw:
  KIT_LABEL(0x09aa23c0);  // equip_workshop_draw: a0 the screen
  reg(R_A1) = PANELS_LAYER;
  KIT_CALL_NOADDR(1501, workshop_panels_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = MENU_LAYER;
  KIT_CALL_NOADDR(1502, menu_layer_panel_draw);
  reg(R_V0) = STEP_RUNNING;
epilogue:
  KIT_LABEL(0x09aa23d8, 0x09aa23dc);  // equip_workshop_return, workshop_step_epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa23f0 workshop_top_menu_set: a0 the screen; the top menu's option table and its three
// options.
KIT_BODY(workshop_top_menu_set) {
  KIT_ENTER(workshop_top_menu_set);
  set_menu(reg(R_A0), WORKSHOP_TOP_MENU, TOP_OPTIONS);
  KIT_RETURN();
}

}  // namespace game::lobby_task
