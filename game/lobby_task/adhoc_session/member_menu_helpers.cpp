// The member menu step machine's small helpers: the view choice's pad step, the pause counter's
// tick and the placed-list limit's refresh. Game thread, inside the lobby's frame.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/member_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// Serves the step machine with three operations on the menu record. The view choice step turns the
// pad into an answer of 0, 2 or 3 and, on acceptance, loads the pause counter that
// menu_countdown_tick later runs down one call at a time. The limit refresh stores the placed
// list's current limit in the same record.
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000;
constexpr u32 ACCEPTED = 0, UNDECIDED = 2, CANCELLED = 3;
constexpr u32 PLACED_VIEW = 1;
constexpr u32 PAUSE_FRAMES = 6;
constexpr u32 SOUND_ACCEPT = 0, SOUND_CANCEL = 3, SOUND_REFUSED = 7;

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }

}  // namespace

// 0x09aef768 member_menu_limit_update
constexpr kit::frame_layout MEMBER_MENU_LIMIT_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(member_menu_limit_update) {
  KIT_BEGIN(member_menu_limit_update);
  KIT_FRAME_OPEN(MEMBER_MENU_LIMIT_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(1, game_sub::placed_list_limit_get);
  // A byte store, so an answer of 0x304 is kept as 4.
  psp_store_u8(reg(R_S0) + MEMBER_LIST_MENU_PLACED_LIMIT, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aefcb8 view_choice_input_step
constexpr kit::frame_layout VIEW_CHOICE_INPUT_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(view_choice_input_step) {
  KIT_BEGIN(view_choice_input_step);
  // s0 = the menu, s1 = the pad bits.
  KIT_FRAME_OPEN(VIEW_CHOICE_INPUT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  // Cross is tested before circle and the cursor, so a frame with both buttons accepts.
  if ((reg(R_S1) & CROSS) != 0) {
    if (kit::sext8(psp_load_u8(reg(R_S0) + MEMBER_LIST_MENU_VIEW)) == PLACED_VIEW) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, placed_view_allowed);
      if ((reg(R_V0) & 0xFF) == 0) {
        reg(R_A0) = lobby();
        reg(R_A1) = SOUND_REFUSED;
        KIT_CALL_NOADDR(3, lobby_menu_sound);
        // A refused placed view answers 2 and leaves the pause alone, so the step machine stays in
        // the view choice.
        reg(R_V0) = UNDECIDED;
        goto leave;
      }
    }
    // Loaded with 6, the counter reports its end on the sixth tick: 6, 5, 4, 3, 2, 1, then 0.
    psp_store_u16(reg(R_S0) + MEMBER_LIST_MENU_PAUSE, PAUSE_FRAMES);
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_ACCEPT;
    KIT_CALL_NOADDR(4, lobby_menu_sound);
    reg(R_V0) = ACCEPTED;
    goto leave;
  }
  if ((reg(R_S1) & CIRCLE) != 0) {
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_CANCEL;
    KIT_CALL_NOADDR(5, lobby_menu_sound);
    reg(R_V0) = CANCELLED;
    goto leave;
  }
  reg(R_A0) = lobby();
  // The view is a signed byte, so 0xFF goes to the wrap call as -1.
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + MEMBER_LIST_MENU_VIEW));
  reg(R_A2) = psp_load_u8(reg(R_S0) + MEMBER_LIST_MENU_VIEW_LINES);
  KIT_CALL_NOADDR(6, cursor_step_wrap);
  psp_store_u8(reg(R_S0) + MEMBER_LIST_MENU_VIEW, reg(R_V0));
  reg(R_V0) = UNDECIDED;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aefd88 menu_countdown_tick
KIT_BODY(menu_countdown_tick) {
  KIT_ENTER(menu_countdown_tick);
  // The counter must be nonzero before the first tick: 0 wraps to 0xFFFF and answers 0, not done.
  const u32 left = kit::sub(psp_load_u16(reg(R_A0) + MEMBER_LIST_MENU_PAUSE), 1) & 0xFFFF;
  psp_store_u16(reg(R_A0) + MEMBER_LIST_MENU_PAUSE, left);
  reg(R_V0) = left == 0 ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::lobby_task
