// The set-0 aim mode (motion 7 then 8, the aim turned by the held directions until the local
// player's exit button or the mode rule) and the idle wait for a response, which ends on the
// answer, when the partner's byte clears, or after 1800 frames. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/game_task/actor_core/actor_sync.h"
#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 EVENT_EXIT = 0x2000;     // in PLAYER_CHARACTER_PAD_PRESSED
constexpr u32 WAIT_FRAMES = 1801;      // the wait ends on the frame its counter reaches this
constexpr u32 ANSWER_TAKEN = 1;        // PLAYER_CHARACTER_RESPONSE: on to action (0, 106)
constexpr u32 MOTION_IDLE = 1;

// The partner's player record is still marked.
bool partner_waits(u32 pc) {
  const u32 record = psp_load_u32(GAME_STATE_PTR) + PLAYER_RECORD_SIZE * psp_load_u8(pc + PLAYER_CHARACTER_NET_WAIT_RECORD);
  return psp_load_u8(record + GAME_STATE_PLAYER_RECORDS) != 0;
}

}  // namespace

// player_aim_input_step (s0, MOTION).
#define AIM_STEP(n, MOTION) KIT_CALL_NOADDR_WITH(n, aim_steer_fixed, kit::reg(R_S0), MOTION)

// 0x09aa3b70 action_aim_mode: a0 = character, a1 = variant (1: straight to motion 8). 16-byte
// frame: s0 (the character) at +8, ra at +12; the variant is read before the first call.
KIT_BODY(action_aim_mode) {
  KIT_BEGIN(action_aim_mode);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    reg(R_V1) = reg(R_A1);
    kit::save(R_V1, 4);  // the variant outlives the mode call in the frame's spare word
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 1, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_TRIGGER_HOLD);
    pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
    if (psp_load_u32(reg(R_SP) + 4) == 0) {
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 7, 2, 0);
    } else {
      pa::advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 8, 2, 0);
    }
    KIT_FRAME_RETURN();
  }
  if (pa::step_of(reg(R_S0)) == 1) {
    if (!pa::motion_ended(reg(R_S0))) {
      AIM_STEP(4, 7);
    } else {
      pa::advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 8, 6, 0);
      AIM_STEP(6, 8);
    }
    KIT_FRAME_RETURN();
  }
  AIM_STEP(7, 8);
  if (!pc_is_local(reg(R_S0))) KIT_FRAME_RETURN();
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & EVENT_EXIT) == 0) {
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
    if (reg(R_V0) != 1) KIT_FRAME_RETURN();
  }
  KIT_CALL_NOADDR_WITH(9, object_reset_1556, kit::reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 29;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(10, pc_set_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa3e18 action_idle_wait_response: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12. Every character leaves at the latest on the 1801st frame.
KIT_BODY(action_idle_wait_response) {
  KIT_BEGIN(action_idle_wait_response);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_RESPONSE_WAIT);
  SET0_CLAIM(1, R_S0);
  KIT_CALL_NOADDR_WITH(2, object_reset_1556, kit::reg(R_S0));
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != MOTION_IDLE) KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_IDLE, 6, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT, 0);
    KIT_FRAME_RETURN();
  }
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT, kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT), 1));
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT) < WAIT_FRAMES && partner_waits(reg(R_S0)) &&
      psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE) == 0) {
    KIT_FRAME_RETURN();
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE) == ANSWER_TAKEN) {
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 106, 0);
  } else {
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 2, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
