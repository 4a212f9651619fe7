// The lobby's item box menu driver: the six-entry list, run through the handlers held in its
// record (the initialiser, the per-frame update that runs the list or the open entry's
// sub-screen and draws the menu, and the close handler), opened by the lobby's state machine and
// run once per frame until it returns 0. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 ENTRIES = 6;
constexpr u32 ENTRY_EQUIPMENT = 3;
constexpr u32 START = 0x0008, CIRCLE = 0x2000, CROSS = 0x4000;
constexpr u32 SUB_SCREEN_RUNS = 0x4;  // in MENU_CONTEXT_MENU_FLAGS
constexpr u32 SOUND_OPEN = 35, SOUND_CONFIRM = 19, SOUND_SHOWN = 17, SOUND_BACK = 20, SOUND_REFUSED = 21;
constexpr u32 FIRST_MESSAGE_KIND = 5;
constexpr u32 ENTRY_OPEN = 1, EQUIPMENT_OPEN = 2, ENTRY_FLAGS = 0x7;  // in BOX_SCREEN_RECORD_LAYOUT_FLAGS

// The 32-byte frame: the sound's stacked argument +0 (LOBBY_SOUND_EFFECT), s0 (the menu) +16, s1 (the buttons, then
// the result) +20, ra +24; a handler record's copy at +4.
constexpr u32 HANDLER_COPY = 4;

u32 menu() { return reg(R_S0); }
u32 field8(u32 offset) { return psp_load_u8(menu() + offset); }
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 camera() { return psp_load_u32(CAMERA_PTR); }
void menu_flags_and(u32 mask) {
  psp_store_u32(menu_context() + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(menu_context() + MENU_CONTEXT_MENU_FLAGS) & mask);
}

}  // namespace

#define INSTALL(N, RECORD)                                                                 \
  for (u32 w = 0; w < 3; ++w) psp_store_u32(reg(R_SP) + HANDLER_COPY + 4 * w, psp_load_u32((RECORD) + 4 * w)); \
  reg(R_A0) = reg(R_SP) + HANDLER_COPY;                                                    \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                        \
  if ((reg(R_V0) & 0xFF) != 0) {                                                           \
    for (u32 w = 0; w < 3; ++w)                                                            \
      psp_store_u32(menu() + BOX_SCREEN_RECORD_HANDLER + 4 * w, psp_load_u32(reg(R_SP) + HANDLER_COPY + 4 * w)); \
  }

constexpr kit::frame_layout MENU_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 24}}};

// 0x09adc998 item_menu_open: a0 the menu, a1 the mode (low byte); the initialiser installed.
KIT_BODY(item_menu_open) {
  KIT_ENTER(item_menu_open);
  KIT_FRAME_OPEN(MENU_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_OPEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
  psp_store_u8(menu() + BOX_SCREEN_RECORD_MODE, reg(R_S1));
  INSTALL(2, ITEM_MENU_OPEN_HANDLER)
  KIT_FRAME_RETURN();
}

// 0x09adca40 item_menu_run: a0 the menu; the current handler's result (0 once the menu is done).
KIT_BODY(item_menu_run) {
  KIT_ENTER(item_menu_run);
  reg(R_T9) = kit::add(reg(R_A0), BOX_SCREEN_RECORD_HANDLER);
  KIT_TAIL(eboot::member_function_pointer_call);
}

// 0x09adca48 item_menu_init: a0 the menu; the list and the menu's message state reset, the
// camera held in mode 0, the own player's skill slots reset, the update installed. v0 = 1.
KIT_BODY(item_menu_init) {
  KIT_ENTER(item_menu_init);
  KIT_FRAME_OPEN(MENU_FRAME);
  reg(R_S0) = reg(R_A0);
  for (const u32 f : {BOX_SCREEN_RECORD_LIST_STATE, BOX_SCREEN_RECORD_SUB_STATE, BOX_SCREEN_RECORD_SCREEN_STEP,
                      BOX_SCREEN_RECORD_BYTE_59, BOX_SCREEN_RECORD_LIST_CURSOR, BOX_SCREEN_RECORD_ACTIVE_LIST,
                      BOX_SCREEN_RECORD_POUCH_SLOT, BOX_SCREEN_RECORD_INPUT_MODE, BOX_SCREEN_RECORD_LIST_PAGE}) {
    psp_store_u8(menu() + f, 0);
  }
  psp_store_u16(menu() + BOX_SCREEN_RECORD_EQUIP_CURSOR, 0);
  psp_store_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR, 0);
  psp_store_u32(menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0);
  psp_store_u8(menu() + BOX_SCREEN_RECORD_BLINK, 0xFF);
  menu_flags_and(~SUB_SCREEN_RUNS);
  psp_store_u8(menu_context() + MENU_CONTEXT_ENTRY_KIND, FIRST_MESSAGE_KIND);
  psp_store_u16(menu_context() + MENU_CONTEXT_ENTRY_CODE, 0);
  psp_store_u8(menu_context() + MENU_CONTEXT_ENTRY_DETAIL, 0xFF);
  if (field8(BOX_SCREEN_RECORD_MODE) == 0) {
    if (psp_load_u32(camera() + CAMERA_VIEW_STEP) != 0) {
      psp_store_u32(camera() + CAMERA_VIEW_STEP, 0);
      psp_store_u8(camera() + CAMERA_VIEW_KINDS, 1);
      reg(R_A0) = camera();
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(1, eboot::camera_focus_set);
      psp_store_u32(camera() + CAMERA_VIEW_STEP, kit::add(psp_load_u32(camera() + CAMERA_VIEW_STEP), 1));
    } else {
      psp_store_u8(camera() + CAMERA_VIEW_KINDS, 1);
      reg(R_A0) = camera();
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, eboot::camera_focus_set);
    }
  }
  psp_store_u8(menu() + BOX_SCREEN_RECORD_PAD_ENABLE, 1);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(3, eboot::player_table_get);
  reg(R_A0) = reg(R_V0);
  KIT_CALL_NOADDR(4, eboot::player_skill_slots_reset);
  INSTALL(5, ITEM_MENU_UPDATE_HANDLER)
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
}

// 0x09adcbd0 item_menu_update: a0 the menu; one frame of the list or of the open entry's
// sub-screen (the cases 0x09adce90 .. 0x09adcef4 through the table at 0x09b0faf8, s1 the
// buttons in and the result out), then the menu drawn. v0 = 1.
KIT_ENTRIES(item_menu_update, inner(0x09adce90), inner(0x09adcea4), inner(0x09adceb8), inner(0x09adcecc),
            inner(0x09adcee0), inner(0x09adcef4));
KIT_BODY(item_menu_update) {
  KIT_BEGIN(item_menu_update);
  KIT_FRAME_OPEN(MENU_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  if (field8(BOX_SCREEN_RECORD_MODE) != 0) reg(R_S1) &= ~START;
  if ((reg(R_S1) & START) != 0) {
    psp_store_u8(menu() + BOX_SCREEN_RECORD_PAD_ENABLE, field8(BOX_SCREEN_RECORD_PAD_ENABLE) == 0 ? 1 : 0);
    if (field8(BOX_SCREEN_RECORD_PAD_ENABLE) == 0) {
      psp_store_u8(camera() + CAMERA_PAD_ADJUST, 1);
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      psp_store_u8(camera() + CAMERA_PAD_ADJUST, 0);
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_SHOWN, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }
  if (field8(BOX_SCREEN_RECORD_PAD_ENABLE) == 0) reg(R_S1) = 0;
  if (field8(BOX_SCREEN_RECORD_LIST_STATE) == 1) goto sub_screen;
  if (field8(BOX_SCREEN_RECORD_LIST_STATE) != 0) goto finish;

  // The list.
  menu_flags_and(~SUB_SCREEN_RUNS);
  if ((reg(R_S1) & CIRCLE) != 0) goto finish;
  reg(R_A0) = menu_context();
  reg(R_A1) = menu() + BOX_SCREEN_RECORD_LIST_CURSOR;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = ENTRIES;
  KIT_CALL_NOADDR(4, eboot::menu_cursor_input);
  if ((reg(R_S1) & CROSS) == 0) goto finish;
  if (field8(BOX_SCREEN_RECORD_MODE) != 0 && field8(BOX_SCREEN_RECORD_LIST_CURSOR) == ENTRY_EQUIPMENT) {
    // The equipment entry is closed in mode 1.
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto finish;
  }
  psp_store_u8(menu() + BOX_SCREEN_RECORD_ACTIVE_LIST, 0);
  psp_store_u8(menu() + BOX_SCREEN_RECORD_POUCH_SLOT, 0);
  psp_store_u16(menu() + BOX_SCREEN_RECORD_EQUIP_CURSOR, 0);
  psp_store_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR, 0);
  psp_store_u8(menu() + BOX_SCREEN_RECORD_INPUT_MODE, 0);
  psp_store_u8(menu() + BOX_SCREEN_RECORD_VIEW, 0);
  psp_store_u8(menu() + BOX_SCREEN_RECORD_GUIDE_MESSAGE, 0xFF);
  psp_store_u16(menu() + BOX_SCREEN_RECORD_HALF_90, 0xFFFF);
  psp_store_u8(menu() + BOX_SCREEN_RECORD_SELECT_DIALOG, 0);
  psp_store_u8(menu() + BOX_SCREEN_RECORD_BYTE_53, 0);
  psp_store_u8(menu() + BOX_SCREEN_RECORD_LIST_STATE, kit::add(field8(BOX_SCREEN_RECORD_LIST_STATE), 1));
  psp_store_u8(menu() + BOX_SCREEN_RECORD_SCREEN_STEP, 0);
  psp_store_u8(menu() + BOX_SCREEN_RECORD_SUB_STATE, 0);
  psp_store_u8(menu_context() + MENU_CONTEXT_ENTRY_DETAIL, 0);
  KIT_CALL_NOADDR_WITH(6, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  if (field8(BOX_SCREEN_RECORD_LIST_CURSOR) == ENTRY_EQUIPMENT) {
    psp_store_u32(menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS, psp_load_u32(menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS) | EQUIPMENT_OPEN);
  } else if (field8(BOX_SCREEN_RECORD_LIST_CURSOR) != 0) {
    psp_store_u32(menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS, psp_load_u32(menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS) | ENTRY_OPEN);
  }
  // The sub-screen's first frame gets no buttons.
  reg(R_S1) = 0;

sub_screen:
  psp_store_u32(menu_context() + MENU_CONTEXT_MENU_FLAGS,
                psp_load_u32(menu_context() + MENU_CONTEXT_MENU_FLAGS) | SUB_SCREEN_RUNS);
  if (field8(BOX_SCREEN_RECORD_LIST_CURSOR) >= ENTRIES) goto sub_screen_done;
  KIT_JUMP(psp_load_u32(ITEM_MENU_SUB_SCREENS + 4 * field8(BOX_SCREEN_RECORD_LIST_CURSOR)));

  KIT_LABEL(0x09adce90);  // item_menu_case_0: put
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(7, item_box_put_screen);
  goto case_result;
  KIT_LABEL(0x09adcea4);  // item_menu_case_1: take
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(8, item_box_take_screen);
  goto case_result;
  KIT_LABEL(0x09adceb8);  // item_menu_case_2: combine
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(9, item_box_combine_screen);
  goto case_result;
  KIT_LABEL(0x09adcecc);  // item_menu_case_3: equipment
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(10, equipment_menu_screen);
  goto case_result;
  KIT_LABEL(0x09adcee0);  // item_menu_case_4: arrange
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(11, item_box_arrange_screen);
  goto case_result;
  KIT_LABEL(0x09adcef4);  // item_menu_case_5: sell
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(12, item_box_sell_screen);
case_result:
  reg(R_S1) = reg(R_V0) & 0xFFFF;

sub_screen_done:
  if ((reg(R_S1) & CIRCLE) != 0) {
    // The sub-screen is finished: back to the list.
    reg(R_S1) &= ~CIRCLE;
    menu_flags_and(~SUB_SCREEN_RUNS);
    psp_store_u8(menu() + BOX_SCREEN_RECORD_LIST_STATE, 0);
    psp_store_u32(menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS, psp_load_u32(menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS) & ~ENTRY_FLAGS);
    KIT_CALL_NOADDR_WITH(13, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }

finish:
  if ((reg(R_S1) & CIRCLE) != 0) {
    INSTALL(14, ITEM_MENU_CLOSE_HANDLER)
  }
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(15, item_menu_draw);
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09add010 item_menu_close: a0 the menu; the camera let go in mode 0, the back sound. v0 = 0.
KIT_BODY(item_menu_close) {
  KIT_ENTER(item_menu_close);
  KIT_FRAME_OPEN(MENU_FRAME);
  reg(R_S0) = reg(R_A0);
  if (field8(BOX_SCREEN_RECORD_MODE) == 0) {
    reg(R_A0) = camera();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, eboot::camera_focus_release);
  }
  KIT_CALL_NOADDR_WITH(2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
