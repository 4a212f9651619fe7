// Set-0 actions that hold the interface or wait: motions 61 and 640 played once under the
// interface hold, idle motion 1 waiting on the 60-frame wait byte, and idle motion 1 waiting at
// most 1800 frames while the character's player record stays marked. Main thread only, while the task overlay is loaded.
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

constexpr u32 WAIT_PHASE = 3;          // PLAYER_CHARACTER_HALF_862, every frame of the wait
constexpr u32 WAIT_FRAMES = 1800;
constexpr u32 MOTION_IDLE = 1;
constexpr u32 WAIT60_FRAMES = 60;
constexpr u32 STEP_HOLD = 2;

}  // namespace

// One frame of the interface-hold twins playing MOTION once.
#define UI_HOLD_BODY(F, MOTION)                                                                                                                          \
  KIT_BODY(F) {                                                                                                                                          \
    KIT_BEGIN(F);                                                                                                                                        \
    KIT_FRAME_OPEN(player_action::FRAME16);                                                                                                              \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                                                                     \
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_RESPONSE_WAIT); \
    SET0_CLAIM(1, R_S0);                                                                                                                                 \
    KIT_CALL_NOADDR_WITH(2, object_reset_1556, kit::reg(R_S0));                                                                                          \
    if (pa::step_of(reg(R_S0)) == 0) {                                                                                                                   \
      pa::set_step(reg(R_S0), 1);                                                                                                                        \
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);                                                          \
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);                                                        \
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION, 4, 0);                                                 \
    } else if (pa::motion_ended(reg(R_S0))) {                                                                                                            \
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);                                                             \
    }                                                                                                                                                    \
    KIT_FRAME_RETURN();                                                                                                                                  \
    KIT_END();                                                                                                                                           \
  }

// 0x09aa3f90 action_motion61_ui_hold: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12; so are the two below.
UI_HOLD_BODY(action_motion61_ui_hold, 61)

// 0x09aa4080 action_motion640_ui_hold: a0 = character (a1 is not read).
UI_HOLD_BODY(action_motion640_ui_hold, 640)

// 0x09aa4b00 action_motion1_wait60: a0 = character, a1 = variant (0 or 1). 16-byte frame: ra at
// +12, s1 (the character) at +8, s0 (the variant) at +4. Only variant 0 arms the wait byte (when
// the mode rule allows); variant 1 waits on whatever the byte already holds.
KIT_BODY(action_motion1_wait60) {
  KIT_BEGIN(action_motion1_wait60);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, WAIT_PHASE);
  if (pa::step_of(reg(R_S1)) == 0) {
    pa::set_step(reg(R_S1), 1);
    if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) != MOTION_IDLE) KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MOTION_IDLE, 6, 0);
    if (reg(R_S0) == 0) {
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
      if (reg(R_V0) == 0) psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_NO_START_MENU, WAIT60_FRAMES);
    }
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, WAIT60_FRAMES);
    if (!pc_is_local(reg(R_S1))) pa::advance_step(reg(R_S1));
    KIT_FRAME_RETURN();
  }
  if (pa::step_of(reg(R_S1)) != STEP_HOLD && psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_NO_START_MENU) == 0) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 2, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa4c00 action_motion1_wait1800: a0 = character (a1 is not read). Ends on the frame the
// timer reaches 0, or as soon as the character's player record is no longer marked.
KIT_BODY(action_motion1_wait1800) {
  KIT_BEGIN(action_motion1_wait1800);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, WAIT_PHASE);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != MOTION_IDLE) KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_IDLE, 6, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT, WAIT_FRAMES);
    KIT_FRAME_RETURN();
  }
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT, kit::sub(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT), 1));
  {
    const u32 record = psp_load_u32(GAME_STATE_PTR) + PLAYER_RECORD_SIZE * psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT_RECORD);
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT))) > 0 &&
        psp_load_u8(record + GAME_STATE_PLAYER_RECORDS) != 0) {
      KIT_FRAME_RETURN();
    }
  }
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 2, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
