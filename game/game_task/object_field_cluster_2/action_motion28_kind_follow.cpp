// The set-0 motion-28 action of four variants: a gauge-spending start with a sound, motion 28
// (after the lead-in 22 for variant 1, or 1011 for the lean stance of kinds 2 and 8), a skill's
// forward push, and for the local player's variants 0 and 3 the hand-over to the kind's follow-up
// action in set 1. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

u32& reg(int r) { return kit::reg(r); }

constexpr u32 GAUGE_COST = 0xFFFFFFB5;  // -75
constexpr u32 HALF_862_VARIANT_3 = 16;
constexpr u32 HALF_862_OTHERS = 6;
constexpr u32 JOINT_OBJECT_TYPE = 4;
constexpr u32 SKILL_PUSH = 188;
constexpr f32 PUSH_DISTANCE = 10.0f;
constexpr f32 FRAME_PUSH_FROM = 10.0f;   // also where the kind 4/6 window opens
constexpr f32 FRAME_PUSH_TO = 40.0f;     // also kind 2's follow-up frame
constexpr f32 FRAME_WINDOW_TO = 58.0f;
constexpr f32 FRAME_HAND_OVER = 44.0f;
constexpr u32 FOLLOW_WINDOW_OPEN = 2;    // PC_STATE_4384 while the kind 4/6 follow-up may be asked
constexpr u32 PAD_FOLLOW = 0x200;        // in PC_PAD_HELD: kind 2's follow-up
constexpr u32 STICK_ONE_WAY = 0x800000;
constexpr u32 STICK_OTHER_WAY = 0x200000;
constexpr u32 TURN = 8192;               // an eighth of a turn

// Sub-steps of +470 once the kind 4/6 follow-up is asked.
constexpr u32 FOLLOW_STRAIGHT = 1;
constexpr u32 FOLLOW_TURN_PLUS = 2;
constexpr u32 FOLLOW_TURN_MINUS = 3;

u32 sub_step(u32 pc) { return psp_load_u8(pc + PC_ACTION_BYTE_470); }
void turn_by(u32 pc, u32 delta) {
  psp_store_u32(pc + PC_YAW, kit::add(psp_load_u32(pc + PC_YAW), delta));
  psp_store_u16(pc + PC_YAW_TARGET, psp_load_u32(pc + PC_YAW));
}

}  // namespace

// cx_object_step_a (s0, MASK); v0 1 when the stick points that way.
#define KIND_STICK(n, MASK) PA_CALL_CH_A1(n, cx_object_step_a, R_S0, MASK)

// 0x09a9dac0 action_motion28_kind_follow: a0 = character, a1 = variant (0..3). 48-byte frame: s0
// (the character) at +32, s1 (the variant) at +36, ra at +40.
KIT_BODY(action_motion28_kind_follow) {
  KIT_BEGIN(action_motion28_kind_follow);
  kit::frame_open(48);
  kit::save(R_RA, 40);
  kit::save(R_S1, 36);
  kit::save(R_S0, 32);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (pa::step_of(reg(R_S0)) == 0) {
    psp_store_u32(reg(R_S0) + PC_LAYER_TIMER, 0);
    PA_CALL_CH_A1(1, cx_object_set_862, R_S0, reg(R_S1) == 3 ? HALF_862_VARIANT_3 : HALF_862_OTHERS);
    psp_store_u32(reg(R_S0) + PC_STEP_TIMER, 0);
    PA_CALL_CH(2, object_reset_1556, R_S0);
    psp_store_u16(reg(R_S0) + PC_ACTION_TIMER, 0);
    psp_store_u8(reg(R_S0) + PC_ACTION_BYTE_470, 0);
    PA_ANIM_STEP(3, R_S0, 0, 0, 0);
    PA_CALL_CH_A1(4, cx_counter_step_scaled, R_S0, GAUGE_COST);
    PA_CALL_CH(5, game_sub::entity_sound_request_alt, R_S0);
    if (psp_load_u16(reg(R_S0) + PC_REQUEST) != 0) {
      psp_store_u16(reg(R_S0) + PC_REQUEST, 0);
      PA_CALL_CH_A1(6, game_sub::managed_object_attach_joint, R_S0, JOINT_OBJECT_TYPE);
    }
    if (reg(R_S1) == 1) {
      pa::set_step(reg(R_S0), 1);
      PA_MOTION(7, R_S0, 22, 0, 0);
    } else {
      pa::set_step(reg(R_S0), 2);
      const u32 kind = psp_load_u8(reg(R_S0) + PC_KIND);
      const bool lean = reg(R_S1) != 2 && (kind == 2 || kind == 8) &&
                        (psp_load_u32(reg(R_S0) + PC_ACTION_FLAGS) & PC_ACT_FLAGGED) != 0;
      PA_MOTION(8, R_S0, lean ? 1011 : 28, 2, 0);
    }
    goto leave;
  }
  if (pa::step_of(reg(R_S0)) == 1) {
    if (pa::motion_ended(reg(R_S0))) {
      pa::set_step(reg(R_S0), 2);
      PA_MOTION(9, R_S0, 28, 0, 6);
    }
    goto leave;
  }
  if (pa::motion_ended(reg(R_S0))) {
    if (reg(R_S1) == 2) {
      PA_REQUEST(10, R_S0, 2, 30, 0);
    } else {
      PA_CHANGE(11, R_S0, 8);
    }
    goto leave;
  }
  PA_SKILL(12, R_S0, SKILL_PUSH);
  if (reg(R_V0) == 1) {
    PA_FRAME_REACHED(13, R_S0, FRAME_PUSH_FROM);
    if (reg(R_V0) == 1) {
      PA_FRAME_REACHED(14, R_S0, FRAME_PUSH_TO);
      if (reg(R_V0) == 0) {
        psp_store_float(reg(R_S0) + PC_POSITION_QUAD, psp_load_float(reg(R_S0) + PC_POSITION_QUAD) +
                                                          PUSH_DISTANCE * psp_load_float(reg(R_S0) + PC_AXIS_Z));
        psp_store_float(reg(R_S0) + PC_POSITION_QUAD + 8, psp_load_float(reg(R_S0) + PC_POSITION_QUAD + 8) +
                                                              PUSH_DISTANCE * psp_load_float(reg(R_S0) + PC_AXIS_Z + 8));
      }
    }
  }
  if (!pc_is_local(reg(R_S0)) || (reg(R_S1) != 0 && reg(R_S1) != 3) ||
      (psp_load_u32(reg(R_S0) + PC_ACTION_FLAGS) & PC_ACT_FLAGGED) == 0) {
    goto leave;
  }
  if (psp_load_u8(reg(R_S0) + PC_KIND) == 2) {
    PA_FRAME_REACHED(15, R_S0, FRAME_PUSH_TO);
    if (reg(R_V0) == 1 && (psp_load_u32(reg(R_S0) + PC_PAD_HELD) & PAD_FOLLOW) != 0) {
      PA_CALL_CH(16, moveset_c_enter_action_3, R_S0);
    }
    goto leave;
  }
  if (psp_load_u8(reg(R_S0) + PC_KIND) != 4 && psp_load_u8(reg(R_S0) + PC_KIND) != 6) goto leave;
  // Kinds 4 and 6: the request is asked inside frames [10, 58) with the window open, the
  // stick choosing a turn, and carried out from frame 44.
  if (sub_step(reg(R_S0)) == 0 && psp_load_u32(reg(R_S0) + PC_STATE_4384) == FOLLOW_WINDOW_OPEN) {
    PA_FRAME_REACHED(17, R_S0, FRAME_PUSH_FROM);
    if (reg(R_V0) == 1) {
      PA_FRAME_REACHED(18, R_S0, FRAME_WINDOW_TO);
      if (reg(R_V0) == 0) {
        psp_store_u8(reg(R_S0) + PC_ACTION_BYTE_470, FOLLOW_STRAIGHT);
        KIND_STICK(19, STICK_ONE_WAY);
        if (reg(R_V0) == 1) {
          psp_store_u8(reg(R_S0) + PC_ACTION_BYTE_470, FOLLOW_TURN_PLUS);
        } else {
          KIND_STICK(20, STICK_OTHER_WAY);
          if (reg(R_V0) == 1) psp_store_u8(reg(R_S0) + PC_ACTION_BYTE_470, FOLLOW_TURN_MINUS);
        }
      }
    }
  }
  PA_FRAME_REACHED(21, R_S0, FRAME_HAND_OVER);
  if (reg(R_V0) == 1 && sub_step(reg(R_S0)) != 0) {
    if (sub_step(reg(R_S0)) == FOLLOW_TURN_PLUS) {
      turn_by(reg(R_S0), TURN);
    } else if (sub_step(reg(R_S0)) == FOLLOW_TURN_MINUS) {
      turn_by(reg(R_S0), kit::neg(TURN));
    }
    if (psp_load_u8(reg(R_S0) + PC_KIND) == 4) {
      PA_CALL_CH(22, moveset_e_enter_action_11, R_S0);
    } else {
      PA_CALL_CH(23, player_request_action_17, R_S0);
    }
  }
leave:
  kit::restore(R_RA, 40);
  kit::restore(R_S1, 36);
  kit::restore(R_S0, 32);
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
