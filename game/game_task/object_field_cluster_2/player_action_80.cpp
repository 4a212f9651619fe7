// The per-frame step of the player character's action 80, and the start of its 9000-frame
// timer. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// The step's frame (the guest gives no slots): ra at 12, s0 (the character) at 8.
constexpr u32 STEP_FRAME = 16;
constexpr u32 STEP_RA = 12;
constexpr u32 STEP_S0 = 8;

constexpr u32 ACTION_80 = 80;
constexpr u32 BASE_ACTION = 4;
constexpr u32 TIMER_T_FRAMES = 9000;

}  // namespace

// 0x09aaacc0 player_action_80_step: for the local player, back to the base action 4 outside
// group 0 or while the game phase forbids actions; in (0, 80) cross asks for 83 (+1520 above 0),
// else 100 (+1680 is 1), else 84.
constexpr kit::frame_layout PLAYER_ACTION_80_STEP_FRAME{STEP_FRAME, {{R_RA, STEP_RA}, {R_S0, STEP_S0}}};
KIT_ENTRIES(player_action_80_step);
KIT_BODY(player_action_80_step) {
  KIT_BEGIN(player_action_80_step);
  KIT_FRAME_OPEN(PLAYER_ACTION_80_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!pc_is_local(reg(R_S0))) goto leave;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) != 0) goto base;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::byte46_kind_switch);
  if ((reg(R_V0) & 0xFF) == 1) goto base;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER) != ACTION_80 ||
      (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) == 0) {
    goto leave;
  }
  if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1520))) > 0) {
    reg(R_A2) = 83;
  } else {
    reg(R_A2) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_1680) == 1 ? 100 : 84;
  }
  request_args(reg(R_S0), 0, reg(R_A2), 0);
  KIT_CALL_NOADDR(2, cx_object_handler_call);
  goto leave;
base:
  request_args(reg(R_S0), 0, BASE_ACTION, 0);
  KIT_CALL_NOADDR(3, cx_object_update);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaadd0 player_timer_4340_start: timer T starts at 9000 unless it runs.
KIT_BODY(player_timer_4340_start) {
  KIT_ENTER(player_timer_4340_start);
  if (!kit::slt(0, kit::sext16(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_TIMER_T)))) {
    psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_TIMER_T, TIMER_T_FRAMES);
  }
  KIT_RETURN();
}

}  // namespace game::game_task
