// The point shop's conversation event (lobby mode 35): the opening talk, the menu, the progress-level
// flags it records when the menu is left, the closing talk and the end. Main thread only, while
// the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 DECIDED = 0, BACK = 3;
constexpr u32 PAGE_LEVEL_REACHED = 25;  // closing talk page when a progress level was recorded
constexpr u32 PAGE_NOTHING_NEW = 17;    // closing talk page otherwise
constexpr u32 END_DELAY = 20;

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }

}  // namespace

// 0x09a639f0 point_shop_event_step: a0 the ListMenuState; one step of the point shop
// conversation a frame: the opening talk, the menu, the closing talk, the end. 16-byte frame: s0
// +8 (the state), ra +12.
constexpr kit::frame_layout POINT_SHOP_EVENT_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(point_shop_event_step) {
  KIT_BEGIN(point_shop_event_step);
  KIT_FRAME_OPEN(POINT_SHOP_EVENT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_A1) = psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_TALK_TARGET);  // the talk partner
  {
    const u32 step = kit::sext8(psp_load_u8(reg(R_S0) + LIST_MENU_STATE_EVENT_STEP));
    if (step == 0) {
      reg(R_A0) = lobby();
      KIT_CALL_NOADDR(2, talk_start);
      goto next_step;
    }
    if (step == 1) {
      reg(R_A0) = lobby();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(3, talk_update);
      if (reg(R_V0) != 0) goto done;
      psp_store_u8(reg(R_S0) + LIST_MENU_STATE_EVENT_STEP, kit::add(psp_load_u8(reg(R_S0) + LIST_MENU_STATE_EVENT_STEP), 1) & 0xFF);
      psp_store_u8(reg(R_S0) + LIST_MENU_STATE_STATE, 0);
      goto done;
    }
    if (step == 2) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, list_menu_update);
      if (reg(R_V0) != BACK && reg(R_V0) != DECIDED) goto done;
      KIT_CALL_NOADDR(5, progress_level_flags_update);
      goto next_step;
    }
    if (step == 3) {
      reg(R_A0) = lobby();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(6, talk_update);
      if (reg(R_V0) != 0) goto done;
      goto next_step;
    }
    if (step != 4) goto done;
  }
  KIT_CALL_NOADDR(7, eboot::pouch_load_copy);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, point_shop_event_end);
  goto done;
next_step:
  psp_store_u8(reg(R_S0) + LIST_MENU_STATE_EVENT_STEP, kit::add(psp_load_u8(reg(R_S0) + LIST_MENU_STATE_EVENT_STEP), 1) & 0xFF);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a63b28 point_shop_event_end: a0 the ListMenuState; frees the lobby (mode 0, the end delay),
// returns the camera and rewinds the event. 16-byte frame: s0 +8 (the state), ra +12.
constexpr kit::frame_layout POINT_SHOP_EVENT_END_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(point_shop_event_end) {
  KIT_BEGIN(point_shop_event_end);
  KIT_FRAME_OPEN(POINT_SHOP_EVENT_END_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(lobby() + LOBBY_CONTEXT_BUSY, 0);
  psp_store_u32(lobby() + LOBBY_CONTEXT_MODE, 0);
  psp_store_u16(lobby() + LOBBY_CONTEXT_END_DELAY, END_DELAY);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::camera_focus_release);
  psp_store_u8(reg(R_S0) + LIST_MENU_STATE_EVENT_STEP, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A row of the progress levels: condition COND holding with FLAG clear records that level and
// every one below it, from SET on.
#define PROGRESS_LEVEL_ROW(N, COND, FLAG, SET)                          \
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);                    \
  reg(R_A1) = (COND);                                                   \
  KIT_CALL_NOADDR(N##1, game_sub::record_op_dispatch15);                \
  if ((reg(R_V0) & 0xFF) == 1) {                                        \
    reg(R_A0) = game_state();                                           \
    reg(R_A1) = (FLAG);                                                 \
    KIT_CALL_NOADDR(N##2, eboot::progress_flag_test);                   \
    if ((reg(R_V0) & 0xFF) == 0) goto SET;                              \
  }
#define PROGRESS_LEVEL_SET(N, FLAG, SET) \
  SET:                                   \
  reg(R_A0) = game_state();              \
  reg(R_A1) = (FLAG);                    \
  KIT_CALL_NOADDR(N, eboot::progress_flag_set)

// 0x09a63b88 progress_level_flags_update: records the highest progress level newly reached as
// progress flags (with those of every level below) and picks the closing talk page: 25 when a
// level was recorded, else 17. 16-byte frame: ra +12.
constexpr kit::frame_layout FRAME_OF_PROGRESS_LEVEL_FLAGS_UPDATE{16, {{R_RA, 12}}};
KIT_BODY(progress_level_flags_update) {
  KIT_BEGIN(progress_level_flags_update);
  KIT_FRAME_OPEN(FRAME_OF_PROGRESS_LEVEL_FLAGS_UPDATE);
  PROGRESS_LEVEL_ROW(1, 13, 406, set_406)
  PROGRESS_LEVEL_ROW(2, 11, 405, set_405)
  PROGRESS_LEVEL_ROW(3, 10, 359, set_359)
  PROGRESS_LEVEL_ROW(4, 8, 366, set_366)
  PROGRESS_LEVEL_ROW(5, 7, 365, set_365)
  PROGRESS_LEVEL_ROW(6, 6, 364, set_364)
  PROGRESS_LEVEL_ROW(7, 5, 363, set_363)
  PROGRESS_LEVEL_ROW(8, 4, 362, set_362)
  PROGRESS_LEVEL_ROW(9, 3, 361, set_361)
  PROGRESS_LEVEL_ROW(10, 2, 360, set_360)
  reg(R_A1) = PAGE_NOTHING_NEW;
  goto set_page;
  PROGRESS_LEVEL_SET(200, 406, set_406);
  PROGRESS_LEVEL_SET(201, 405, set_405);
  PROGRESS_LEVEL_SET(202, 359, set_359);
  PROGRESS_LEVEL_SET(203, 366, set_366);
  PROGRESS_LEVEL_SET(204, 365, set_365);
  PROGRESS_LEVEL_SET(205, 364, set_364);
  PROGRESS_LEVEL_SET(206, 363, set_363);
  PROGRESS_LEVEL_SET(207, 362, set_362);
  PROGRESS_LEVEL_SET(208, 361, set_361);
  PROGRESS_LEVEL_SET(209, 360, set_360);
  reg(R_A1) = PAGE_LEVEL_REACHED;
set_page:
  reg(R_A0) = lobby();
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(300, talk_set_page);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef PROGRESS_LEVEL_ROW
#undef PROGRESS_LEVEL_SET

}  // namespace game::lobby_task
