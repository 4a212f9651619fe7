// The idle loop with a rare break: motion 1040 loops and, each time it ends, motion 1041 follows
// with one chance in four, after which 1040 comes back from frame 130. A 16-byte frame (chosen:
// s0 +0, ra +4) with the character in s0. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 EXPRESSION = 2;
constexpr u32 MOTION_BASE = 1040;
constexpr u32 MOTION_BREAK = 1041;
constexpr u32 BASE_RETURN_FRAME = 130;

u32 sub_step(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }
void set_sub_step(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_2, v); }

}  // namespace

// 0x09acc240 lobby_idle_loop_rare_break: sub-step 0 starts 1040 and runs sub-step 1 in the same
// call, whose end test still sees the layer flags of the motion played before.
constexpr kit::frame_layout LOBBY_IDLE_LOOP_RARE_BREAK_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(lobby_idle_loop_rare_break);
KIT_BODY(lobby_idle_loop_rare_break) {
  KIT_BEGIN(lobby_idle_loop_rare_break);
  KIT_FRAME_OPEN(LOBBY_IDLE_LOOP_RARE_BREAK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (sub_step(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, EXPRESSION);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), MOTION_BASE, 4, 0, 0);
    set_sub_step(reg(R_S0), 1);
  }
  if (sub_step(reg(R_S0)) == 1) {
    if (cs::layer0_ended(reg(R_S0))) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(2, eboot::random16);
      if ((reg(R_V0) & 3) == 3) {
        KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, reg(R_S0), MOTION_BREAK, 4, 0, 0);
        set_sub_step(reg(R_S0), 2);
      }
    }
  } else if (sub_step(reg(R_S0)) == 2) {
    if (cs::layer0_ended(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, reg(R_S0), MOTION_BASE, 4, BASE_RETURN_FRAME, 0);
      set_sub_step(reg(R_S0), 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
