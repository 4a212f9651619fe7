// Move set D's stance: the held state with its 82-frame counter, stamina drain, steering and
// marker, and its exits by stamina, command, reaction strength and state mask; the closing motion
// and the reaction inside the stance. Each keeps the character in s0 and the variant in s1; the
// stance's frame holds the marker point at +16 (the frame layouts are assumed, not known from the
// guest). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_d_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 STANCE_FRAMES = 82;
constexpr u32 MARKER_AT = 10;
constexpr f32 MARKER_DISTANCE = 30.0f;
constexpr u32 MARKER_PARAMETER = 16;
constexpr u32 STEER = 128;
constexpr u32 HALF_TURN = 0x8000;
constexpr u32 DIR_RIGHT = 0x800000;
constexpr u32 DIR_LEFT = 0x200000;
constexpr u32 STAMINA_DRAIN = 0xFFFFFFFE;  // -2 a frame
constexpr u32 SKILL_STEADY = 31;           // reaction events never end the stance
constexpr u32 STRONG_EVENT = 0x80;
constexpr u32 ENDING_STATES = 0xE0000007;
constexpr u32 SPENT_PROFILE = 112;         // +4336 and +4337 once the counter has run out
constexpr u32 SPENT_PROFILE_2 = 81;
constexpr f32 SPENT_FACTOR = 1.2f;
constexpr u32 COMMAND_ONE = 1;
constexpr u32 COMMAND_TWO = 2;
constexpr u32 MARKER_POINT = 16;           // the stance frame's point

inline void md_step(u32 pc, u32 s) { psp_store_u8(pc + PLAYER_CHARACTER_ACTION_STEP, s); }
inline void md_reaction_bytes_clear(u32 pc) {
  psp_store_u8(pc + PLAYER_CHARACTER_FOLLOWUP_OPEN, 0);
  psp_store_u8(pc + PLAYER_CHARACTER_FOLLOWUP_918, 0);
}
// The marker point: the position quad with 30 along the third orientation row added in x and z.
inline void marker_point(u32 pc, u32 at) {
  for (u32 i = 0; i < 4; ++i) psp_store_u32(at + 4 * i, psp_load_u32(pc + PLAYER_CHARACTER_POSITION_QUAD + 4 * i));
  psp_store_float(at, psp_load_float(at) + MARKER_DISTANCE * psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z));
  psp_store_float(at + 8, psp_load_float(at + 8) + MARKER_DISTANCE * psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z + 8));
}

}  // namespace

// 0x09ba71f8 moveset_d_stance: a0 the character, a1 the variant (0 action 3 with the opening
// motion 1401, 1 action 14 straight into the stance proper on motion 1402 with task object 17).
constexpr kit::frame_layout MOVESET_D_STANCE_FRAME{48, {{R_S0, 32}, {R_S1, 36}, {R_RA, 44}}};
KIT_ENTRIES(moveset_d_stance);
KIT_BODY(moveset_d_stance) {
  KIT_BEGIN(moveset_d_stance);
  KIT_FRAME_OPEN(MOVESET_D_STANCE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 2);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (kit::reg(R_V0) == 0) {
    if (kit::reg(R_S1) == 0) {
      md_step(kit::reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1401, 4, 0);
    } else {
      md_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1402, 0, 6);
      KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 17, 0);
    }
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_ASKED, 0);
    KIT_CALL_NOADDR_WITH(4, cx_object_anim_step, MA_PC, 0, 1, 0);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, STANCE_FRAMES);
    goto done;
  }
  if (kit::reg(R_V0) == 1) {
    if (!ma_motion_running(kit::reg(R_S0))) {
      md_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_code_set, MA_PC, 1402, 0, 4);
      KIT_CALL_NOADDR_WITH(6, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 17, 0);
    }
    if (kit::as_signed(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) > 0) {
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    }
    goto done;
  }

  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER);
  if (kit::as_signed(kit::reg(R_V1)) > 0) {
    kit::reg(R_V1) = kit::sub(kit::reg(R_V1), 1);
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::reg(R_V1));
    if (kit::reg(R_V1) == 0) {
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | MD_MARK_STANCE);
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_PROFILE_PAIR, SPENT_PROFILE);
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_SECOND_PERCENT, SPENT_PROFILE_2);
    } else if (kit::reg(R_V1) == MARKER_AT) {
      marker_point(kit::reg(R_S0), kit::reg(R_SP) + MARKER_POINT);
      kit::reg(R_A0) = kit::reg(R_SP) + MARKER_POINT;
      kit::reg(R_A1) = MARKER_PARAMETER;
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(7, game_sub::spawn_class0d_at_position_b);
    }
  }
  if (kit::as_signed(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) <= 0) {
    psp_store_float(kit::reg(R_S0) + PLAYER_CHARACTER_FACTOR_1692, SPENT_FACTOR);
  }
  if (pc_is_local(kit::reg(R_S0))) {
    if (psp_load_u8(game_state() + GAME_STATE_STICK_MODE) == 1) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(8, object_kind_dispatch);
      if (kit::as_signed(kit::reg(R_V0)) >= 1) {
        kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
        KIT_CALL_NOADDR(9, eboot::camera_heading_get);
        // The heading takes the stick's direction when it is less than 128 short of it, else
        // turns 128 toward it the shorter way; the word is not wrapped.
        const u32 yaw = psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW);
        const u32 want = kit::add(kit::reg(R_V0), psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_STICK_ANGLE)) & 0xFFFF;
        const u32 d = kit::sub(want, yaw) & 0xFFFF;
        psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW, d < STEER ? want : (d < HALF_TURN ? kit::add(yaw, STEER) : kit::sub(yaw, STEER)));
        psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW) & 0xFFFF);
      }
    } else {
      if ((psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & DIR_RIGHT) != 0) {
        psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, kit::add(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET), STEER) & 0xFFFF);
      }
      if ((psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & DIR_LEFT) != 0) {
        psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, kit::sub(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET), STEER) & 0xFFFF);
      }
    }
  }
  KIT_CALL_NOADDR_WITH(10, cx_layout_loop_a, kit::reg(R_S0), STAMINA_DRAIN);
  if (kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_COUNTER))) < 1) {
    md_clear_marks(kit::reg(R_S0), MD_MARK_STANCE);
    KIT_CALL_TO_NOADDR_WITH(11, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 4, 4);
    goto done;
  }
  if (pc_is_local(kit::reg(R_S0))) {
    if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == COMMAND_ONE) {
      md_clear_marks(kit::reg(R_S0), MD_MARK_STANCE);
      KIT_CALL_TO_NOADDR_WITH(12, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 4, 4);
    } else if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == COMMAND_TWO) {
      KIT_CALL_TO_NOADDR_WITH(13, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 6, 4);
    }
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_ASKED);
  if (kit::reg(R_V1) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = SKILL_STEADY;
    KIT_CALL_NOADDR(14, eboot::player_skill_list_contains);
    if (kit::reg(R_V0) != 0) goto done;
    // The event's strength: bit 7 of the event byte makes it 0, else the byte +1522.
    kit::reg(R_V1) = (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_ASKED) & STRONG_EVENT) != 0
                         ? 0
                         : psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL);
    if (kit::reg(R_V1) == 1) {
      md_clear_marks(kit::reg(R_S0), MD_MARK_STANCE);
      md_reaction_bytes_clear(kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(15, cx_object_handler_call, MA_PC, 1, 15, 0);
    } else if (kit::reg(R_V1) == 2) {
      md_clear_marks(kit::reg(R_S0), MD_MARK_STANCE);
      md_reaction_bytes_clear(kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(16, cx_object_handler_call, MA_PC, 1, 5, 0);
    } else if (kit::reg(R_V1) == 0) {
      md_clear_marks(kit::reg(R_S0), MD_MARK_STANCE);
      md_reaction_bytes_clear(kit::reg(R_S0));
      KIT_CALL_TO_NOADDR_WITH(17, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 2, 0, 0);
    }
    goto done;
  }
  if (pc_is_local(kit::reg(R_S0)) && (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_CONTACT_BITS) & ENDING_STATES) != 0) {
    md_clear_marks(kit::reg(R_S0), MD_MARK_STANCE);
    KIT_CALL_NOADDR_WITH(18, cx_object_handler_call, MA_PC, 1, 16, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba7710 moveset_d_stance_exit: a0 the character, a1 the variant (0 action 4: motion 1403,
// 1 action 15: motion 1411). The closing motion, then neutral (6).
KIT_ENTRIES(moveset_d_stance_exit);
KIT_BODY(moveset_d_stance_exit) {
  KIT_BEGIN(moveset_d_stance_exit);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    md_step(kit::reg(R_S0), 1);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, cx_object_anim_step, MA_PC, 0, 0, 0);
    if (kit::reg(R_S1) == 0) {
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1403, 2, 0);
    } else {
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, MA_PC, 1411, 0, 0);
    }
  } else if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, cx_object_update, MA_PC, 0, 6, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba77d8 moveset_d_stance_react: a0 the character, a1 the variant (0 action 5, 1 action
// 16). Motion 1404 inside the stance with the stamina drain; at its end back into the stance
// (action 14) or out of it (action 4: always for action 16, after command 1 for action 5).
KIT_ENTRIES(moveset_d_stance_react);
KIT_BODY(moveset_d_stance_react) {
  KIT_BEGIN(moveset_d_stance_react);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    md_step(kit::reg(R_S0), 1);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    md_reaction_bytes_clear(kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1404, 0, 0);
    KIT_CALL_NOADDR_WITH(2, cx_object_anim_step, MA_PC, 0, 1, 0);
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 0);
    goto done;
  }
  KIT_CALL_NOADDR_WITH(3, cx_layout_loop_a, kit::reg(R_S0), STAMINA_DRAIN);
  if (ma_motion_running(kit::reg(R_S0))) {
    if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == COMMAND_ONE) psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    goto done;
  }
  if (kit::reg(R_S1) == 0 && psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
    KIT_CALL_NOADDR_WITH(4, cx_object_handler_call, MA_PC, 1, 14, 0);
  } else {
    KIT_CALL_NOADDR_WITH(5, cx_object_handler_call, MA_PC, 1, 4, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
