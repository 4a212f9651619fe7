// The late-action input of five kinds of player character (0, 3, 4, 7, 9): the cross action,
// the kind's own special routine and the move-on request. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// The guest gives no slots: ra at 12, s0 (the character) at 8.
constexpr u32 SPECIAL_FRAME = 16;
constexpr u32 SPECIAL_RA = 12;
constexpr u32 SPECIAL_S0 = 8;

constexpr s32 CROSS_GAUGE_MIN = 75;
constexpr u32 MOTION_NO_MOVE_ON = 1011;
constexpr u32 MODE_KIND3_STANCE = 3;

// Cross pressed this frame with the gauge at 75 or more.
bool cross_action(u32 pc) {
  return (psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 &&
         kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_COUNTER))) >= CROSS_GAUGE_MIN;
}

}  // namespace

// 0x09aa8f10 player_kind_special_input: for the local character (or any outside network play)
// while the game phase lets actions start: kinds 0, 4 and 7 take the cross action (0, 28, 4),
// kind 4 then its special routine; kind 9 its special routine or the move-on (0, 7, 4); kind 3
// the move-on and its special routine by the interaction mode.
constexpr kit::frame_layout PLAYER_KIND_SPECIAL_INPUT_FRAME{SPECIAL_FRAME, {{R_RA, SPECIAL_RA}, {R_S0, SPECIAL_S0}}};
KIT_ENTRIES(player_kind_special_input);
KIT_BODY(player_kind_special_input) {
  KIT_BEGIN(player_kind_special_input);
  KIT_FRAME_OPEN(PLAYER_KIND_SPECIAL_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!pc_is_local(reg(R_S0)) && network_play()) goto leave;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::byte46_kind_switch);
  if ((reg(R_V0) & 0xFF) == 1) goto leave;
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  if (reg(R_V1) == 0 || reg(R_V1) == 7 || reg(R_V1) == 4) {
    if (cross_action(reg(R_S0))) {
      request_args(reg(R_S0), 0, 28, 4);
      KIT_CALL_TO_NOADDR(2, plain_request_target(reg(R_S0)));
    }
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 4) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, kind4_special_routine);
    }
  } else if (reg(R_V1) == 9) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, kind9_special_routine);
    if ((reg(R_V0) & 0xFF) != 0) goto leave;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, object_kind_dispatch);
    if (reg(R_V0) != 0 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != MOTION_NO_MOVE_ON) {
      request_args(reg(R_S0), 0, 7, 4);
      KIT_CALL_NOADDR(6, cx_object_handler_call);
    }
  } else if (reg(R_V1) == 3) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, object_kind_dispatch);
    if (reg(R_V0) != 0 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != MOTION_NO_MOVE_ON) {
      request_args(reg(R_S0), 0, 7, 4);
      KIT_CALL_NOADDR(8, cx_object_handler_call);
    }
    reg(R_V1) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STATE_4384);
    if (reg(R_V1) == MODE_KIND3_STANCE || reg(R_V1) == 1 || reg(R_V1) == 2) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_V1) == MODE_KIND3_STANCE ? 0 : 1;
      KIT_CALL_NOADDR(9, kind3_special_routine);
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
