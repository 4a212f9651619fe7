// The point shop menu's top page input and its page-transition counter. Main thread only, while the
// lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000;
constexpr u32 SOUND_DECIDE = 0, SOUND_BACK = 3;
constexpr u32 DECIDED = 0, UNDECIDED = 2, BACK = 3;

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }

}  // namespace

// 0x09a64648 list_menu_top_input: a0 the ListMenuState; v0 = 0 a row decided, 3 back, 2 else (up
// and down move the top cursor, wrapping). 16-byte frame: s0 +8 (the state), ra +12.
constexpr kit::frame_layout LIST_MENU_TOP_INPUT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(list_menu_top_input) {
  KIT_BEGIN(list_menu_top_input);
  KIT_FRAME_OPEN(LIST_MENU_TOP_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  if (reg(R_V0) & PAD_CROSS) {
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_DECIDE;
    KIT_CALL_NOADDR(2, lobby_menu_sound);
    reg(R_V0) = DECIDED;
  } else if (reg(R_V0) & PAD_CIRCLE) {
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_BACK;
    KIT_CALL_NOADDR(3, lobby_menu_sound);
    reg(R_V0) = BACK;
  } else {
    reg(R_A0) = lobby();
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + LIST_MENU_STATE_TOP_CURSOR));
    reg(R_A2) = psp_load_u8(reg(R_S0) + LIST_MENU_STATE_TOP_ROW_COUNT);
    KIT_CALL_NOADDR(4, cursor_step_wrap);
    psp_store_u8(reg(R_S0) + LIST_MENU_STATE_TOP_CURSOR, reg(R_V0) & 0xFF);
    reg(R_V0) = UNDECIDED;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a646d8 list_menu_timer_step: a0 the ListMenuState; counts the transition counter down; v0
// = 1 when it has just reached 0, else 0.
KIT_BODY(list_menu_timer_step) {
  KIT_ENTER(list_menu_timer_step);
  const u32 counter = kit::sub(kit::sext16(psp_load_u16(reg(R_A0) + LIST_MENU_STATE_TRANSITION_COUNTER)), 1);
  psp_store_u16(reg(R_A0) + LIST_MENU_STATE_TRANSITION_COUNTER, counter & 0xFFFF);
  reg(R_V0) = (counter & 0xFFFF) == 0 ? 1u : 0u;
  KIT_RETURN();
}

}  // namespace game::lobby_task
