// The confirm/cancel, yes/no and timer steps that the lobby's list screens share, each run once a
// frame on the screen's ItemScreen record and answering a step result. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 CONFIRM_TIMER = 6;
constexpr u32 CHOICE_YES = 0;
constexpr u32 CHOICE_NO = 1;

}  // namespace

// 0x09a7ea20 confirm_cancel_step: cross confirms (and starts the timer), circle cancels, else the
// cursor of the screen's menu step moves. 16-byte frame (ours): s0 the screen +0, s1 the cursor
// byte's address +4, ra +8.
constexpr kit::frame_layout CONFIRM_CANCEL_STEP_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(confirm_cancel_step) {
  KIT_BEGIN(confirm_cancel_step);
  KIT_FRAME_OPEN(CONFIRM_CANCEL_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  if ((reg(R_V0) & PAD_CROSS) != 0) {
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_TIMER, CONFIRM_TIMER);
    KIT_CALL_NOADDR_WITH(2, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_CONFIRM);
    reg(R_V0) = STEP_CONFIRMED;
  } else if ((reg(R_V0) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    reg(R_V0) = STEP_CANCELLED;
  } else {
    const u32 step = psp_load_u8(reg(R_S0) + ITEM_SCREEN_STEP);
    if (step >= 1 && step <= 3) {
      // Steps 1, 2 and 3 move the cursor bytes +36, +37 and +38.
      reg(R_S1) = kit::add(reg(R_S0), kit::add(ITEM_SCREEN_MODE, step - 1));
      reg(R_A0) = lobby_context();
      reg(R_A1) = psp_load_u8(reg(R_S1));
      reg(R_A2) = psp_load_u8(reg(R_S0) + ITEM_SCREEN_MENU_COUNT);
      KIT_CALL_NOADDR(4, cursor_step_wrap);
      psp_store_u8(reg(R_S1), reg(R_V0) & 0xFF);
    }
    reg(R_V0) = STEP_RUNNING;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7ee20 yes_no_step: cross answers the choice (yes without a sound: the caller plays its own),
// a first circle moves to no and a second cancels, left and right move the choice. 16-byte frame
// (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout YES_NO_STEP_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(yes_no_step) {
  KIT_BEGIN(yes_no_step);
  KIT_FRAME_OPEN(YES_NO_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  if ((reg(R_V0) & PAD_CROSS) != 0) {
    if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_CHOICE) == CHOICE_YES) {
      reg(R_V0) = STEP_CONFIRMED;
      goto done;
    }
    KIT_CALL_NOADDR_WITH(2, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    reg(R_V0) = STEP_CANCELLED;
  } else if ((reg(R_V0) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_CHOICE) == CHOICE_YES) {
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, CHOICE_NO);
      reg(R_V0) = STEP_RUNNING;
    } else {
      reg(R_V0) = STEP_CANCELLED;
    }
  } else if ((reg(R_V0) & PAD_LEFT) != 0) {
    if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_CHOICE) != CHOICE_YES) {
      KIT_CALL_NOADDR_WITH(4, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, CHOICE_YES);
    }
    reg(R_V0) = STEP_RUNNING;
  } else if ((reg(R_V0) & PAD_RIGHT) != 0) {
    if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_CHOICE) != CHOICE_NO) {
      KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, CHOICE_NO);
    }
    reg(R_V0) = STEP_RUNNING;
  } else {
    reg(R_V0) = STEP_RUNNING;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The frame timer: counts word +24 down and fires (1) on the call that takes it from 1 to 0,
// restarting it at 6 with the row cleared; a timer at 0 or below never fires again until reset.
#define SCREEN_TIMER_TICK(F)                                               \
  KIT_BODY(F) {                                                            \
    KIT_ENTER(F);                                                          \
    const u32 before = psp_load_u32(reg(R_A0) + ITEM_SCREEN_TIMER);        \
    psp_store_u32(reg(R_A0) + ITEM_SCREEN_TIMER, kit::sub(before, 1));     \
    reg(R_V0) = 0;                                                         \
    if (before == 1) {                                                     \
      psp_store_u16(reg(R_A0) + ITEM_SCREEN_ROW, 0);                       \
      psp_store_u32(reg(R_A0) + ITEM_SCREEN_TIMER, CONFIRM_TIMER);         \
      reg(R_V0) = 1;                                                       \
    }                                                                      \
    KIT_RETURN();                                                          \
  }

// 0x09a7eb10 screen_timer_tick
SCREEN_TIMER_TICK(screen_timer_tick)
// 0x09a7eb40 screen_timer_tick_b: the same code at a second entry.
SCREEN_TIMER_TICK(screen_timer_tick_b)

}  // namespace game::lobby_task
