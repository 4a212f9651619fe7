// The info menu of the lobby (scene mode 42): its per-frame root with the open and close steps,
// and the main-menu hub that runs the topic book, the choice screen and the variant menu, all on
// the InfoMenuState. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/lobby_task/info_menu_state.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 VARIANT_FLAG = 29;      // the progress flag that offers the variant menu
constexpr u32 VARIANT_CHARACTER = 29;  // the lobby character it is about
constexpr u32 STAGE_ONE = 1;           // LOBBY_CONTEXT_PROGRESS_STAGE
constexpr u32 IDLE_SET = 0, IDLE_MOTION = 144, TURN_MOTION = 145;
constexpr u32 KIND_OPEN = 9;
constexpr u32 ENTRIES = 3;
constexpr u32 BACK = 3;

u32 state_of(u32 menu) { return kit::sext8(psp_load_u8(menu + INFO_MENU_STATE_STATE)); }
u32 phase_of(u32 menu) { return kit::sext8(psp_load_u8(menu + INFO_MENU_STATE_PHASE)); }

}  // namespace

// 0x09a5f390 info_menu_close: lobby character 29 turns away when it stands idle, and the scene
// leaves mode 42. 16-byte frame (ours): s0 the menu +0, s1 the character +4, ra +8.
constexpr kit::frame_layout INFO_MENU_CLOSE_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(info_menu_close) {
  KIT_BEGIN(info_menu_close);
  KIT_FRAME_OPEN(INFO_MENU_CLOSE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::progress_flag_test, game_state(), VARIANT_FLAG);
  if (reg(R_V0) != 0 && psp_load_u8(lobby_context() + LOBBY_CONTEXT_PROGRESS_STAGE) != STAGE_ONE) {
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    reg(R_A1) = VARIANT_CHARACTER;
    KIT_CALL_NOADDR(2, lobby_char_find_id);
    reg(R_S1) = reg(R_V0);
    if (reg(R_S1) != 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = IDLE_SET;
      reg(R_A2) = IDLE_MOTION;
      KIT_CALL_NOADDR(3, eboot::actor_byte_pair_equals);
      if (reg(R_V0) == 1) {
        reg(R_A0) = reg(R_S1);
        reg(R_A1) = IDLE_SET;
        reg(R_A2) = TURN_MOTION;
        KIT_CALL_NOADDR(4, lobby_obj_set_motion);
      }
    }
  }
  psp_store_u8(lobby_context() + LOBBY_CONTEXT_BUSY, 0);
  psp_store_u32(lobby_context() + LOBBY_CONTEXT_MODE, 0);
  psp_store_u8(reg(R_S0) + INFO_MENU_STATE_STATE, 0);
  psp_store_u16(reg(R_S0) + INFO_MENU_STATE_FLAGS, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a5f458 info_menu_step: the main menu (phase 0) or the chosen sub-screen (phase 1), then the
// draw, whose result it returns. 16-byte frame (ours): s0 the menu +0, s1 the buttons +4, ra +8.
constexpr kit::frame_layout INFO_MENU_STEP_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(info_menu_step) {
  KIT_BEGIN(info_menu_step);
  KIT_FRAME_OPEN(INFO_MENU_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
    reg(R_S1) = reg(R_V0);
    if ((reg(R_S1) & PAD_CROSS) != 0) {
      const u32 cursor = psp_load_u8(reg(R_S0) + INFO_MENU_STATE_CURSOR);
      reg(R_V0) = 0;
      if (cursor == 0) {
        psp_store_u16(reg(R_S0) + INFO_MENU_STATE_DRAW_FLAGS, 0);
        reg(R_V0) = 1;
      } else if (cursor == 1) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(2, choice_screen_enter);
        reg(R_V0) = 1;
      } else if (cursor == 2) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(3, variant_menu_open);
        reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
      }
      if (reg(R_V0) == 1) {
        psp_store_u8(reg(R_S0) + INFO_MENU_STATE_PHASE, kit::add(phase_of(reg(R_S0)), 1) & 0xFF);
        psp_store_u8(reg(R_S0) + INFO_MENU_STATE_SUB_PHASE, 0);
        psp_store_u8(reg(R_S0) + INFO_MENU_STATE_BYTE_9, 0);
        KIT_CALL_NOADDR_WITH(4, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                             KIND_CONFIRM);
      } else {
        KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                             KIND_REFUSED);
      }
    } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
      psp_store_u8(reg(R_S0) + INFO_MENU_STATE_STATE, 2);
      KIT_CALL_NOADDR_WITH(6, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    } else {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = kit::add(reg(R_S0), INFO_MENU_STATE_CURSOR);
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = psp_load_u8(reg(R_S0) + INFO_MENU_STATE_ENTRY_COUNT);
      KIT_CALL_NOADDR(7, eboot::menu_cursor_input);
      psp_store_u8(reg(R_S0) + INFO_MENU_STATE_TITLE, psp_load_u8(reg(R_S0) + INFO_MENU_STATE_CURSOR));
    }
  } else if (phase_of(reg(R_S0)) == 1) {
    const u32 cursor = psp_load_u8(reg(R_S0) + INFO_MENU_STATE_CURSOR);
    reg(R_A0) = reg(R_S0);
    reg(R_V0) = 0;
    if (cursor == 0) {
      KIT_CALL_NOADDR(8, topic_browser_step);
    } else if (cursor == 1) {
      KIT_CALL_NOADDR(9, choice_screen_step);
    } else if (cursor == 2) {
      KIT_CALL_NOADDR(10, variant_menu_update);
    }
    if (reg(R_V0) == BACK) {
      psp_store_u8(reg(R_S0) + INFO_MENU_STATE_PHASE, kit::sub(phase_of(reg(R_S0)), 1) & 0xFF);
      psp_store_u8(reg(R_S0) + INFO_MENU_STATE_TITLE, psp_load_u8(reg(R_S0) + INFO_MENU_STATE_CURSOR));
      psp_store_u16(reg(R_S0) + INFO_MENU_STATE_DRAW_FLAGS, 1);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, info_menu_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a5f2d0 info_menu_update: a0 the InfoMenuState; the open step, the hub or the close by the
// state byte. 16-byte frame (ours): s0 the menu +0, ra +4.
constexpr kit::frame_layout INFO_MENU_UPDATE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(info_menu_update) {
  KIT_BEGIN(info_menu_update);
  KIT_FRAME_OPEN(INFO_MENU_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + INFO_MENU_STATE_FLAGS, 0);
  if (state_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_OPEN);
    psp_store_u8(reg(R_S0) + INFO_MENU_STATE_STATE, 1);
    psp_store_u8(reg(R_S0) + INFO_MENU_STATE_PHASE, 0);
    psp_store_u8(reg(R_S0) + INFO_MENU_STATE_CURSOR, 0);
    psp_store_u8(reg(R_S0) + INFO_MENU_STATE_ENTRY_COUNT, ENTRIES);
    KIT_CALL_NOADDR_WITH(2, eboot::progress_flag_test, game_state(), VARIANT_FLAG);
    if (reg(R_V0) == 0) psp_store_u8(reg(R_S0) + INFO_MENU_STATE_ENTRY_COUNT, ENTRIES - 1);
    psp_store_u8(reg(R_S0) + INFO_MENU_STATE_TITLE, 0);
    psp_store_u16(reg(R_S0) + INFO_MENU_STATE_DRAW_FLAGS, 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, info_menu_step);
  } else if (state_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, info_menu_step);
  } else if (state_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, info_menu_close);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
