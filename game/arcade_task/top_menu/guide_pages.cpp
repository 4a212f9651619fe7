// The top menu's guide pages (state 8): nine pages turned with Left and Right, Circle back to
// the menu; every frame here marks the guide as seen. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }

constexpr u32 BUTTON_RIGHT = 0x0020, BUTTON_LEFT = 0x0080, BUTTON_CIRCLE = 0x2000;
constexpr u32 GUIDE_SEEN_FLAG = 4, PAGES = 9, STATE_MENU = 1;
constexpr u32 SOUND_TURN = 23, SOUND_BACK = 20;
constexpr u32 MSG_TITLE = 103, MSG_PAGE_TEXTS = 303;

}  // namespace

// 0x09a687ec arcade_top_menu_state8: s0 the task, in the top menu's frame; the first of Left,
// Right and Circle counts. Goes on in the shared end with v1 the load request.
KIT_BODY(arcade_top_menu_state8) {
  KIT_ENTER(arcade_top_menu_state8);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = GUIDE_SEEN_FLAG;
  KIT_CALL_NOADDR(1, eboot::progress_flag_set);
  reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
  reg(R_A2) = 0;
  if ((reg(R_V1) & BUTTON_LEFT) != 0) {
    reg(R_V0) = kit::sub(kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP))), 1);
    psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::slt(reg(R_V0), 0) != 0 ? PAGES - 1 : reg(R_V0));
    reg(R_A2) = SOUND_TURN;
  } else if ((reg(R_V1) & BUTTON_RIGHT) != 0) {
    reg(R_V0) = kit::add(kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP))), 1);
    psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::slt(reg(R_V0), PAGES) == 0 ? 0 : reg(R_V0));
    reg(R_A2) = SOUND_TURN;
  } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_MENU);
    reg(R_A2) = SOUND_BACK;
  }
  if (reg(R_A2) != 0) {
    psp_store_u32(stack(0), 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 0;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(2, eboot::sound_effect_request);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_top_menu_common);
}

// 0x09a69044 arcade_top_menu_draw_pages: the window, the title, the page's information panel
// with the top menu's message set and the page's text; the top menu's shared return follows.
KIT_BODY(arcade_top_menu_draw_pages) {
  KIT_ENTER(arcade_top_menu_draw_pages);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, arcade_msg_window_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(2, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, arcade_screen_title_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP)));
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, arcade_choice_info_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(kit::add(MSG_PAGE_TEXTS, kit::sll(kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP))), 1)));
  KIT_CALL_NOADDR(5, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, arcade_msg_window_text);
  KIT_TAIL(arcade_top_menu_return);
}

}  // namespace game::arcade_task
