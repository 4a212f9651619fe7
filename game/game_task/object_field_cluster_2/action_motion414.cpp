// The set-0 actions of motion 414 around item 873: the lasting steering and lean state (an area
// point's angle as its reference, the item follow-up to (0, 72) and the exit button), and the
// item-873 use that spawns two task objects and after 60 frames goes on to (0, 122) while the
// pouch holds more. Neither ends with its motion. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 HOLD_COUNTDOWN = 2;         // PLAYER_CHARACTER_TIMER_698, every frame
constexpr u32 ITEM_STEER = 873;
constexpr u32 EXIT_DELAY = 60;            // variant 0's frames before the exit button counts
constexpr u32 FOLLOW_UP_DELAY = 30;       // frames before the item follow-up counts
constexpr u32 USE_FRAMES = 60;
constexpr u32 AREA_CODE_ANGLE = 31;       // an area point whose angle the steering takes
constexpr u32 AREA_CODE_STEER_MODE = 32;  // the same, with steering mode 1
constexpr u32 EVENT_FOLLOW_UP = 0x2000;   // in PLAYER_CHARACTER_PAD_PRESSED
constexpr u32 EVENT_EXIT = 0x4000;

// The lean state's 48-byte frame: the area test's vector at +16, its angle at +44 and its byte
// at +47; s0 (the character) at +32, s1 (the variant) at +36, ra at +40.
constexpr u32 LEAN_FRAME = 48;
constexpr u32 LEAN_AREA_VECTOR = 16;
constexpr u32 LEAN_AREA_ANGLE = 44;
constexpr u32 LEAN_AREA_BYTE = 47;

bool pressed(u32 pc, u32 bit) { return (psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & bit) != 0; }

}  // namespace

// Back to idle with 6 blend frames, announced to the peers first in network play.
#define ITEM873_IDLE(n)                                                                             \
  do {                                                                                              \
    if (set0::network_play()) KIT_CALL_NOADDR_WITH(n##1, area_point_slot_announce, kit::reg(R_S0)); \
    KIT_CALL_NOADDR_WITH(n##2, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);       \
  } while (0)

// 0x09a9ff90 action_motion414_lean: a0 = character, a1 = variant (1: no lead-in delay).
constexpr kit::frame_layout ACTION_MOTION414_LEAN_FRAME{LEAN_FRAME, {{R_RA, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_BODY(action_motion414_lean) {
  KIT_BEGIN(action_motion414_lean);
  KIT_FRAME_OPEN(ACTION_MOTION414_LEAN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
    if (reg(R_S1) == 0) {
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 414, 0xFFFFFFFC, 0);  // blend -4
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_LEAN_ANGLE, 0);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STEP6_CHOICE, 0);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, EXIT_DELAY);
    } else {
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 414, 0, 66);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    }
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, FOLLOW_UP_DELAY);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + LEAN_AREA_VECTOR;
    reg(R_A2) = reg(R_SP) + LEAN_AREA_ANGLE;
    reg(R_A3) = reg(R_SP) + LEAN_AREA_BYTE;
    KIT_CALL_NOADDR(5, area_point_find);
    reg(R_V0) &= 0xFFFF;
    if (reg(R_V0) == AREA_CODE_ANGLE || reg(R_V0) == AREA_CODE_STEER_MODE) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STEER_REFERENCE, psp_load_u16(reg(R_SP) + LEAN_AREA_ANGLE));
      if (reg(R_V0) == AREA_CODE_STEER_MODE) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
    } else {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STEER_REFERENCE, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET));
    }
    goto leave;
  }
  if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) > 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
  }
  if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470))) > 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, kit::sub(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470), 1));
  }
  if (!pc_is_local(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(6, aim_pitch_percent_add, kit::reg(R_S0), 0);
    goto leave;
  }
  KIT_CALL_NOADDR_WITH(7, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
    goto leave;
  }
  if (reg(R_S1) != 0 || pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(9, aim_steer_graded, kit::reg(R_S0), kit::sext8(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471)));
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0 && pressed(reg(R_S0), EVENT_FOLLOW_UP)) {
    KIT_CALL_NOADDR_WITH(10, eboot::pouch_count_item, psp_load_u32(GAME_STATE_PTR), ITEM_STEER);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(11, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 72, 12);
  }
  if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) == 0 && pressed(reg(R_S0), EVENT_EXIT) &&
      (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) == 0) {
    ITEM873_IDLE(12);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa0228 action_motion414_item873: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12. Another player's character only plays the motion.
KIT_BODY(action_motion414_item873) {
  KIT_BEGIN(action_motion414_item873);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 414, 0, 66);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, USE_FRAMES);
    if (pc_is_local(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(4, eboot::pouch_count_item, psp_load_u32(GAME_STATE_PTR), ITEM_STEER);
      if (reg(R_V0) == 0) KIT_FRAME_RETURN();
    }
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::item_give_local, kit::reg(R_S0), ITEM_STEER, 0xFFFFFFFF, 0);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(6, spawn_task_object_20);
  } else if (pc_is_local(reg(R_S0))) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) == 0) {
      KIT_CALL_NOADDR_WITH(7, eboot::pouch_count_item, psp_load_u32(GAME_STATE_PTR), ITEM_STEER);
      if (kit::as_signed(reg(R_V0)) > 0) {
        KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 122, 12);
      } else {
        ITEM873_IDLE(9);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
