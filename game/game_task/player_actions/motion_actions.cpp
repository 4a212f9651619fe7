// Motion actions of the player character's group 2: the two-stage motions whose second motion
// lets the local player latch a follow-up, the motion that pulses managed objects at two of the
// character's points, the slide back along the local z axis and the kind-dependent held motion.
// Main thread only, while the task overlay is loaded.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 LOCK_RUNNING = 2;          // PLAYER_CHARACTER_HALF_862 while these actions run
constexpr u32 LOCK_AFTER_PULSE = 6;
constexpr s32 LATCH_GAUGE_MIN = 75;      // PLAYER_CHARACTER_COUNTER that lets the latch set
constexpr s32 PULSE_PERIOD = 7;          // in frames of the motion timer
constexpr u32 SLIDE_FLAG_A = 0x2;        // ModelObject flags of the slide
constexpr u32 SLIDE_FLAG_B = 0x8000;
constexpr u32 SLIDE_SOUND = 103;
constexpr u32 HOLD_FLAG = 0x8000;        // ModelObject flag of the held motion
constexpr s32 HOLD_TIMER_READY = 19;     // PLAYER_CHARACTER_LAYER_TIMER from which the held motion may end
constexpr u32 PAD_HOLD_BUTTON = 0x200;   // in PLAYER_CHARACTER_PAD_HELD: releasing it ends the held motion

bool local_latch_allowed(u32 pc) {
  return (psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 &&
         static_cast<s16>(psp_load_u16(pc + PLAYER_CHARACTER_COUNTER)) >= LATCH_GAUGE_MIN;
}
bool timer_ready(u32 pc) { return kit::as_signed(psp_load_u32(pc + PLAYER_CHARACTER_LAYER_TIMER)) >= HOLD_TIMER_READY; }

}  // namespace

constexpr kit::frame_layout ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// The two-stage motion action: FIRST, then SECOND (P2, Q2) once it ended; during the second the
// local player's cross with a full gauge from LATCH_FRAME on sets the latch, and the motion's end
// hands over to followup_action_select. 16-byte frame: ra at +12, s0 (the character) at +8.
#define TWO_STAGE_BODY(F, FIRST, SECOND, P2, Q2, LATCH_FRAME)                                                            \
  KIT_BODY(F) {                                                                                                          \
    KIT_BEGIN(F);                                                                                                        \
    KIT_FRAME_OPEN(ACTION_FRAME);                                                                                        \
    reg(R_S0) = reg(R_A0);                                                                                               \
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, LOCK_RUNNING);                                                  \
    reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);                                                   \
    if (reg(R_V1) == 0) {                                                                                                \
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);                                                         \
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);                                                     \
      reg(R_A0) = reg(R_S0);                                                                                             \
      reg(R_A1) = 0;                                                                                                     \
      KIT_CALL_NOADDR(1, eboot::actor_layer_motion_timer_update);                                                        \
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), FIRST, 0, 0);                               \
      reg(R_A0) = reg(R_S0);                                                                                             \
      reg(R_A1) = 0;                                                                                                     \
      reg(R_A2) = 0;                                                                                                     \
      reg(R_A3) = 1;                                                                                                     \
      KIT_CALL_NOADDR(3, cx_object_anim_step);                                                                           \
      goto done;                                                                                                         \
    }                                                                                                                    \
    if (reg(R_V1) == 1) {                                                                                                \
      if (!pc_motion_finished(reg(R_S0))) goto done;                                                                     \
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);                                                         \
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_S0), SECOND, P2, Q2);                            \
      goto done;                                                                                                         \
    }                                                                                                                    \
    if (pc_motion_finished(reg(R_S0))) {                                                                                 \
      reg(R_A0) = reg(R_S0);                                                                                             \
      KIT_CALL_NOADDR(5, followup_action_select);                                                                        \
      goto done;                                                                                                         \
    }                                                                                                                    \
    if (!pc_is_local(reg(R_S0)) || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) != 0) goto done;            \
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;                                                                   \
    reg(R_A1) = 0;                                                                                                       \
    guest_regs.f[12] = (LATCH_FRAME);                                                                                    \
    KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);                                                             \
    if (reg(R_V0) != 0 && local_latch_allowed(reg(R_S0))) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1); \
  done:                                                                                                                  \
    KIT_FRAME_RETURN();                                                                                                  \
    KIT_END();                                                                                                           \
  }

// 0x09a8d070 two_stage_motion_action_a: motions 202, then 216 (6, 34); latch from frame 66.
TWO_STAGE_BODY(two_stage_motion_action_a, 202, 216, 6, 34, 66.0f)
// 0x09a8e430 two_stage_motion_action_b: motions 204, then 207 (6, 58); latch from frame 82.
TWO_STAGE_BODY(two_stage_motion_action_b, 204, 207, 6, 58, 82.0f)

// 0x09a8dea8 spawn_pulse_motion_action: a0 = the character; motion 227, and before frame 40 of
// layer 0 a class-0x0d object at points 5 and 8 on every seventh frame of the motion timer; lock
// 2 until frame 64, 6 once the motion ended to the stance (blend 4). 16-byte frame: ra at +12,
// s0 (the character) at +8.
KIT_BODY(spawn_pulse_motion_action) {
  KIT_BEGIN(spawn_pulse_motion_action);
  KIT_FRAME_OPEN(ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), 227, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::actor_layer_motion_timer_update);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(3, cx_object_anim_step);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~PLAYER_CHARACTER_ACT_BIT_10);
    goto done;
  }
  if (pc_motion_finished(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 4;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(4, cx_object_update);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, LOCK_AFTER_PULSE);
    goto done;
  }
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = 40.0f;
  KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
  if (reg(R_V0) == 0 && kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER)) % PULSE_PERIOD == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 5;
    reg(R_A2) = 9;
    KIT_CALL_NOADDR(6, game_sub::spawn_class0d_at_entity_unit);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 8;
    reg(R_A2) = 9;
    KIT_CALL_NOADDR(7, game_sub::spawn_class0d_at_entity_unit);
  }
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = 64.0f;
  KIT_CALL_NOADDR(8, eboot::animation_frame_reached_test);
  if (reg(R_V0) == 0) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, LOCK_RUNNING);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The slide's displacement -SIZE x cos(90 degrees x (layer 0's frame - SHIFT) / SPAN), the VFPU's
// cosine of quarter turns, left in f0 for the move.
#define SLIDE(SIZE, SHIFT, SPAN)                                                                  \
  guest_regs.f[0] = -(SIZE) * vec::vfpu1(9, kit::div_s(psp_load_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FRAME) - (SHIFT), (SPAN)))

// The slide's frame limit: from frame LIMIT of layer 0 on (v0 = 1) the displacement is 0.
#define SLIDE_LIMIT(N, LIMIT)                              \
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;       \
  reg(R_A1) = 0;                                           \
  guest_regs.f[12] = (LIMIT);                              \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test); \
  guest_regs.f[0] = 0.0f

// 0x09a8d1c0 slide_back_action: a0 = the character, a1 = the variant (0, or any other value as 1).
// Plays a kind's motion and slides the character along its local z axis by a displacement that
// decays along a quarter cosine of layer 0's frame; the motion's end hands over by kind. The
// variant in s1, the character in s0; the frame holds the sound request's stack word at +0; the
// displacement stays in f0 from the frame test to the move.
constexpr kit::frame_layout SLIDE_BACK_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(slide_back_action) {
  KIT_BEGIN(slide_back_action);
  KIT_FRAME_OPEN(SLIDE_BACK_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    if (reg(R_S1) == 0) {
      if (reg(R_V1) == 0) {
        KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), 1414, 2, 0);
      } else {
        KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 1415, 0, 48);
      }
    } else if (reg(R_V1) == 1) {
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 1419, 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_S0), 1415, 0, 0);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, eboot::actor_layer_motion_timer_update);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, eboot::model_draw_flags);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SLIDE_SOUND;
    reg(R_A2) = 0;
    reg(R_A3) = reg(R_V0);
    reg(R_T0) = 0;
    reg(R_T1) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_T2) = 1;
    reg(R_T3) = 0;
    psp_store_u32(reg(R_SP), 0);
    KIT_CALL_NOADDR(7, eboot::actor_sound_request);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(8, cx_object_anim_step);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SLIDE_FLAG_A;
    KIT_CALL_NOADDR(9, eboot::actor_flags_set);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SLIDE_FLAG_B;
    KIT_CALL_NOADDR(10, eboot::actor_flags_set);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_SLIDING);
    goto done;
  }
  guest_regs.f[0] = 0.0f;
  if (reg(R_S1) == 0) {
    if (reg(R_V1) == 0) {
      SLIDE_LIMIT(11, 30.0f);
      if (reg(R_V0) == 0) SLIDE(20.0f, 0.0f, 32.0f);
    } else {
      SLIDE(20.0f, 48.0f, 40.0f);
    }
  } else if (reg(R_V1) == 4) {
    SLIDE_LIMIT(12, 94.0f);
    if (reg(R_V0) == 0) SLIDE(18.0f, 0.0f, 94.0f);
  } else if (reg(R_V1) == 0) {
    SLIDE_LIMIT(13, 104.0f);
    if (reg(R_V0) == 0) SLIDE(22.0f, 0.0f, 104.0f);
  } else if (reg(R_V1) == 1 || reg(R_V1) == 9 || reg(R_V1) == 3) {
    SLIDE_LIMIT(14, 90.0f);
    if (reg(R_V0) == 0) SLIDE(16.0f, 0.0f, 104.0f);
  }
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD,
                  psp_load_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD) + guest_regs.f[0] * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_AXIS_Z));
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Z,
                  psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Z) +
                      guest_regs.f[0] * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_AXIS_Z + 8));
  if (!pc_motion_finished(reg(R_S0))) goto done;
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  reg(R_A0) = reg(R_S0);
  reg(R_A3) = 0;
  if (reg(R_V1) == 9 || reg(R_V1) == 3) {
    reg(R_A1) = 2;
    reg(R_A2) = 12;
    KIT_CALL_NOADDR(15, cx_object_handler_call);
  } else {
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_V1) == 4 ? 6 : 10;
    KIT_CALL_NOADDR(16, cx_object_update);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8db90 kind_motion_hold_action: a0 = the character, a1 = the variant. Starts a motion by
// kind and variant; once the motion timer reached 19, releasing button 0x200 hands over to action
// (2, 8) (not for another player's character in network play), else the kind's follow-up runs.
// 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(kind_motion_hold_action) {
  KIT_BEGIN(kind_motion_hold_action);
  KIT_FRAME_OPEN(ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    if (reg(R_V1) == 0 || reg(R_V1) == 7) {
      if (reg(R_A1) == 0) {
        KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), 1412, 3, 0);
      } else {
        KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 1412, 6, 40);
      }
    } else if (reg(R_V1) == 1) {
      if (reg(R_A1) != 0) {
        KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 1418, 2, 0);
      }
    } else if (reg(R_V1) == 3 || reg(R_V1) == 4 || reg(R_V1) == 9) {
      if (reg(R_A1) == 0) {
        KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_S0), 1005, 2, 0);
      } else if (reg(R_A1) == 1 || reg(R_V1) != 9) {
        KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_code_set, reg(R_S0), 1006, 2, 0);
      } else {
        KIT_CALL_NOADDR_WITH(6, eboot::actor_layer_motion_code_set, reg(R_S0), 1005, 4, 4);
      }
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(7, cx_object_anim_step);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = HOLD_FLAG;
    KIT_CALL_NOADDR(8, eboot::actor_flags_set);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | PLAYER_CHARACTER_ACT_FLAGGED);
    goto done;
  }
  if ((pc_is_local(reg(R_S0)) || !network_play()) && timer_ready(reg(R_S0)) &&
      (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & PAD_HOLD_BUTTON) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    reg(R_A2) = 8;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(9, cx_object_handler_call);
    goto done;
  }
  if (reg(R_V1) == 0 || reg(R_V1) == 7) {
    if (timer_ready(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(10, psp_func_09AA8F10);
    }
    goto done;
  }
  if (reg(R_V1) != 3 && reg(R_V1) != 4 && reg(R_V1) != 9) goto done;
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == 1005 && pc_motion_finished(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(11, eboot::actor_layer_motion_code_set, reg(R_S0), 1006, 2, 0);
  }
  reg(R_A0) = reg(R_S0);
  if (timer_ready(reg(R_S0))) {
    KIT_CALL_NOADDR(12, psp_func_09AA8F10);
  } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 4) {
    KIT_CALL_NOADDR(13, psp_func_09BA8E40);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
