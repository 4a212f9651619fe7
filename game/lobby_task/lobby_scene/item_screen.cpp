// The lobby's item trade screen: the phases of one opening (talk, trade steps, closing talk,
// writing the pouch back) and the trade steps, whose handlers a table of the overlay's data
// chooses by step. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_actor.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 STEPS = 11;
constexpr u32 STEP_MODE_CONFIRMED = 4;
constexpr u32 STEP_LIST_CANCELLED = 5;
constexpr u32 STEP_LIST = 6;
constexpr u32 STEP_MODE_MENU = 1;
constexpr u32 MENU_ENTRIES = 3;
constexpr u32 END_DELAY = 20;
constexpr u32 PAGE_FAREWELL = 2;
constexpr u32 PAGE_FAREWELL_VENDOR_B = 13;
constexpr u32 VENDOR_B = 4;
constexpr u32 DRAW_SELECTOR = 1;
constexpr u32 PANEL_SELECTOR = 2;

u32 step_of(u32 screen) { return psp_load_u8(screen + ITEM_SCREEN_STEP); }
void step_to(u32 screen, u32 step) { psp_store_u8(screen + ITEM_SCREEN_STEP, step & 0xFF); }
void phase_to(u32 screen, u32 phase) { psp_store_u8(screen + ITEM_SCREEN_PHASE, phase); }
void clear_asking(u32 screen) {
  psp_store_u32(screen + ITEM_SCREEN_FLAGS, psp_load_u32(screen + ITEM_SCREEN_FLAGS) & ~ITEM_SCREEN_FLAG_ASKING);
}

}  // namespace

// 0x09a7ef28 item_screen_set_table
KIT_BODY(item_screen_set_table) {
  KIT_ENTER(item_screen_set_table);
  psp_store_u32(reg(R_A0) + ITEM_SCREEN_MENU_DATA, ITEM_SCREEN_MENU);
  KIT_RETURN();
}

// 0x09a7e758 item_screen_close: the scene leaves the screen's mode and the camera starts back from
// the talk view. 16-byte frame (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout FRAME_OF_ITEM_SCREEN_CLOSE{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(item_screen_close) {
  KIT_BEGIN(item_screen_close);
  KIT_FRAME_OPEN(FRAME_OF_ITEM_SCREEN_CLOSE);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(lobby_context() + LOBBY_CONTEXT_BUSY, 0);
  psp_store_u32(lobby_context() + LOBBY_CONTEXT_MODE, 0);
  psp_store_u16(lobby_context() + LOBBY_CONTEXT_END_DELAY, END_DELAY);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::camera_focus_release);
  phase_to(reg(R_S0), 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7e5e8 item_trade_screen_update: a0 the screen; one frame of the phase in byte +32 (values above 4
// do nothing). 16-byte frame (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout ITEM_TRADE_SCREEN_UPDATE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(item_trade_screen_update) {
  KIT_BEGIN(item_trade_screen_update);
  KIT_FRAME_OPEN(ITEM_TRADE_SCREEN_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, item_screen_init);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_MENU_COUNT, MENU_ENTRIES);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_KIND, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, shop_lineup_select);
    reg(R_A0) = lobby_context();
    reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_PARTNER);
    KIT_CALL_NOADDR(3, talk_start);
    phase_to(reg(R_S0), 1);
  } else if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE) == 1) {
    KIT_CALL_NOADDR_WITH(4, talk_update, lobby_context(), 0);
    if (reg(R_V0) == 0) phase_to(reg(R_S0), 2);
  } else if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, item_screen_step);
    if (reg(R_V0) == STEP_CANCELLED) {
      phase_to(reg(R_S0), 3);
      reg(R_A0) = lobby_context();
      reg(R_A1) = psp_load_u8(psp_load_u32(reg(R_S0) + ITEM_SCREEN_PARTNER) + GAME_ACTOR_VENDOR_KIND) == VENDOR_B
                      ? PAGE_FAREWELL_VENDOR_B
                      : PAGE_FAREWELL;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(6, talk_set_page);
    }
  } else if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE) == 3) {
    KIT_CALL_NOADDR_WITH(7, talk_update, lobby_context(), 0);
    if (reg(R_V0) == 0) phase_to(reg(R_S0), 4);
  } else if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_PHASE) == 4) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER);
    KIT_CALL_NOADDR(8, eboot::pouch_load_copy);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, item_screen_close);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7e7b8 item_screen_step: a0 the screen; the handler of the step from ITEM_SCREEN_STEP_CASES,
// then the draw (2); only a cancel in the mode menu returns 3 without drawing. The handlers share
// this frame, 16 bytes (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout FRAME_OF_ITEM_SCREEN_STEP{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_ENTRIES(item_screen_step, inner(0x09a7e7f0), inner(0x09a7e804), inner(0x09a7e84c),
            inner(0x09a7e870), inner(0x09a7e890), inner(0x09a7e8d8), inner(0x09a7e920),
            inner(0x09a7e994));
KIT_BODY(item_screen_step) {
  KIT_BEGIN(item_screen_step);
  KIT_FRAME_OPEN(FRAME_OF_ITEM_SCREEN_STEP);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) >= STEPS) goto draw;
  KIT_JUMP(psp_load_u32(ITEM_SCREEN_STEP_CASES + 4 * step_of(reg(R_S0))));

  KIT_LABEL(0x09a7e7f0);  // entry: the menu data, then the mode menu in the same frame
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, item_screen_set_table);
  step_to(reg(R_S0), kit::add(step_of(reg(R_S0)), 1));
  KIT_LABEL(0x09a7e804);  // the mode menu
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, confirm_cancel_step);
  if (reg(R_V0) == STEP_CANCELLED) {
    reg(R_V0) = STEP_CANCELLED;
    goto done;
  }
  if (reg(R_V0) == STEP_CONFIRMED) {
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, 0);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B, 0);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_C, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, item_list_build);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGE, 0);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX, 0);
    step_to(reg(R_S0), STEP_MODE_CONFIRMED);
  }
  goto draw;

  KIT_LABEL(0x09a7e84c);  // the first timer
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, screen_timer_tick);
  if (reg(R_V0) == 1) step_to(reg(R_S0), STEP_LIST);
  goto draw;

  KIT_LABEL(0x09a7e870);  // the second timer
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, screen_timer_tick_b);
  if (reg(R_V0) == 1) step_to(reg(R_S0), STEP_MODE_MENU);
  goto draw;

  KIT_LABEL(0x09a7e890);  // the list
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, item_list_browse_step);
  if (reg(R_V0) == STEP_CANCELLED) {
    step_to(reg(R_S0), STEP_LIST_CANCELLED);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY, 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, item_prompt_set);
    step_to(reg(R_S0), kit::add(step_of(reg(R_S0)), 1));
  }
  goto draw;

  KIT_LABEL(0x09a7e8d8);  // the quantity
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, item_qty_step);
  if (reg(R_V0) == STEP_CANCELLED) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, item_list_build);
    step_to(reg(R_S0), kit::sub(step_of(reg(R_S0)), 1));
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    step_to(reg(R_S0), kit::add(step_of(reg(R_S0)), 1));
  }
  goto draw;

  KIT_LABEL(0x09a7e920);  // the trade question
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, yes_no_step);
  if (reg(R_V0) == STEP_CONFIRMED) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11, item_trade_commit);
    reg(R_V0) = STEP_CONFIRMED;
  }
  if (reg(R_V0) == STEP_CONFIRMED || reg(R_V0) == STEP_CANCELLED) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(12, item_list_build);
    clear_asking(reg(R_S0));
    step_to(reg(R_S0), STEP_LIST);
  }
  goto draw;

  KIT_LABEL(0x09a7e994);  // the sort question
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(13, item_yes_no_step);
  if (reg(R_V0) == STEP_CANCELLED) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(14, item_list_build);
    reg(R_V0) = STEP_CANCELLED;
  }
  if (reg(R_V0) == STEP_CONFIRMED || reg(R_V0) == STEP_CANCELLED) {
    clear_asking(reg(R_S0));
    step_to(reg(R_S0), STEP_LIST);
  }

draw:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = DRAW_SELECTOR;
  KIT_CALL_NOADDR(15, item_screen_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = PANEL_SELECTOR;
  KIT_CALL_NOADDR(16, menu_layer_panel_draw);
  reg(R_V0) = STEP_RUNNING;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
