// The hold behaviours: start one motion with a fixed expression and leave it playing. Each opens
// a 16-byte frame (chosen: s0 +0, ra +4) with the character in s0.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/lobby_character.h"

namespace game::lobby_task {

using kit::reg;

// Sub-step 0 only: the expression, then the motion CODE with BLEND from START, then sub-step 1.
constexpr kit::frame_layout HOLD_MOTION_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
#define HOLD_MOTION(EXPRESSION, CODE, BLEND, START)                                        \
  KIT_FRAME_OPEN(HOLD_MOTION_FRAME);                                                       \
  reg(R_S0) = reg(R_A0);                                                                   \
  if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_STEP_2) == 0) {                        \
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, (EXPRESSION));                    \
    reg(R_A0) = reg(R_S0);                                                                 \
    reg(R_A1) = (CODE);                                                                    \
    reg(R_A2) = (BLEND);                                                                   \
    reg(R_A3) = (START);                                                                   \
    reg(R_T0) = 0;                                                                         \
    KIT_CALL_NOADDR(1, psp_func_09ABD108);                                                 \
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_STEP_2, 1);                             \
  }                                                                                        \
  KIT_FRAME_RETURN()

// 0x09acc1e0 lobby_idle_hold_motion_a: motion 1073 with the third fixed expression.
KIT_ENTRIES(lobby_idle_hold_motion_a);
KIT_BODY(lobby_idle_hold_motion_a) {
  KIT_BEGIN(lobby_idle_hold_motion_a);
  HOLD_MOTION(3, 1073, 4, 0);
  KIT_END();
}

// 0x09acc358 lobby_idle_hold_motion_b: motion 1032 from frame 58, the expression automatic.
KIT_ENTRIES(lobby_idle_hold_motion_b);
KIT_BODY(lobby_idle_hold_motion_b) {
  KIT_BEGIN(lobby_idle_hold_motion_b);
  HOLD_MOTION(0, 1032, 4, 58);
  KIT_END();
}

}  // namespace game::lobby_task
