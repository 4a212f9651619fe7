// The player character's action hubs: starting an action through its own set-action operation,
// the return to the neutral stance and the choice of the neutral motion. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/stage_descriptor.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 CODE_NO_REPORT = 0x80;
constexpr u32 CODE_FALLING = 2;
constexpr u32 CALM_BELOW = 50;       // countdown +1088 below this keeps the calm bit
constexpr u32 FALL_MOTION = 1017;
constexpr u32 FALL_MOTION_PARAM = 8;
constexpr u32 LAYER1_OFFSET = 100;   // the layer 1 motion is always the layer 0 motion + 100
constexpr u32 LOW_MAX_BELOW = 76;    // counter maximum below this: the tired stance
constexpr u32 REPORT_NEUTRAL = 1;

constexpr u32 MOTION_SPECIAL = 24;
constexpr u32 MOTION_FLAGGED = 1001;
constexpr u32 MOTION_AREA_HOT = 21;
constexpr u32 MOTION_AREA_COLD = 431;
constexpr u32 MOTION_TIRED = 403;
constexpr u32 MOTION_DEFAULT = 1;

bool is_local(u32 pc) {
  return psp_load_u16(pc + PLAYER_CHARACTER_PLAYER_INDEX) == psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
}

// Half the signed blend frames, truncated toward zero.
u32 half_frames(u32 frames) { return static_cast<u32>(kit::as_signed(kit::sext16(frames)) / 2); }

// Timer test A (B): the local character's area timer is idle, or a remote one's mirror bit clear.
bool timer_idle(u32 pc, u32 timer, u32 mirror) {
  if (is_local(pc)) return psp_load_u16(pc + timer) == 0;
  return (psp_load_u16(pc + PLAYER_CHARACTER_MIRROR_BITS) & mirror) == 0;
}

// The first rule that applies wins; S4 holds the area kind while the skills are asked.
u32 pair_for_kind(u32 pc, u32 kind, bool cancelled) {
  if (!cancelled) {
    if ((kind == 1 || kind == 2) && timer_idle(pc, PLAYER_CHARACTER_AREA_TIMER_A, PLAYER_CHARACTER_MIRROR_TIMER_A)) return MOTION_AREA_HOT;
    if ((kind == 3 || kind == 4) && timer_idle(pc, PLAYER_CHARACTER_AREA_TIMER_B, PLAYER_CHARACTER_MIRROR_TIMER_B)) return MOTION_AREA_COLD;
  }
  return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_COUNTER_MAX))) < static_cast<s32>(LOW_MAX_BELOW)
             ? MOTION_TIRED
             : MOTION_DEFAULT;
}

}  // namespace

// The neutral stance's decision tree of both neutral-motion routines: s0 = the character; leaves
// the layer 0 motion in s4 (which holds the area kind while the skills and flags are asked). A
// cancelling test that answers 1 stops the tests of its kind.
#define PC_CHOOSE_NEUTRAL(N)                                                                             \
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE) != 0) {                                   \
    reg(R_S4) = MOTION_SPECIAL;                                                                          \
  } else if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) {   \
    reg(R_S4) = MOTION_FLAGGED;                                                                          \
  } else {                                                                                               \
    reg(R_S4) = 0;                                                                                       \
    reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);                 \
    if (reg(R_A0) != 0 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) ==                             \
                              psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {         \
      KIT_CALL_TO_NOADDR(N##0, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));       \
      reg(R_S4) = psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_AREA_KIND);                                   \
    }                                                                                                    \
    reg(R_V0) = 0;                                                                                       \
    if (reg(R_S4) == 1) {                                                                                \
      KIT_CALL_NOADDR_WITH(N##1, eboot::player_skill_list_contains, reg(R_S0), 122);                     \
    }                                                                                                    \
    if (reg(R_S4) == 1 || reg(R_S4) == 2) {                                                              \
      if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(N##2, eboot::player_skill_list_contains, reg(R_S0), 123); \
      if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(N##3, eboot::object_flag_word_test, reg(R_S0), 256);      \
    }                                                                                                    \
    if (reg(R_S4) == 3) {                                                                                \
      KIT_CALL_NOADDR_WITH(N##4, eboot::player_skill_list_contains, reg(R_S0), 126);                     \
    }                                                                                                    \
    if (reg(R_S4) == 3 || reg(R_S4) == 4) {                                                              \
      if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(N##5, eboot::player_skill_list_contains, reg(R_S0), 127); \
      if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(N##6, eboot::object_flag_word_test, reg(R_S0), 128);      \
    }                                                                                                    \
    reg(R_S4) = pair_for_kind(reg(R_S0), reg(R_S4), (reg(R_V0) & 0xFF) != 0);                            \
  }

// 0x09a679d8 pc_select_neutral_motion: a0 = character, a1 = blend frames, a2 = layer parameter, a3
// = report suppression. Writes the chosen pair into the layer fields, clears the action pair and
// reports the change for the local character. The character in s0, the frames in s1, the parameter
// in s2, the suppression in s3.
constexpr kit::frame_layout PC_SELECT_NEUTRAL_MOTION_FRAME{
    32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(pc_select_neutral_motion) {
  KIT_BEGIN(pc_select_neutral_motion);
  KIT_FRAME_OPEN(PC_SELECT_NEUTRAL_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  PC_CHOOSE_NEUTRAL(1)
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID, reg(R_S4));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2 * 1, kit::add(reg(R_S4), LAYER1_OFFSET));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_BLEND, half_frames(reg(R_S1)));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_BLEND + 2, half_frames(reg(R_S1)));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_PARAM, reg(R_S2));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_PARAM + 2, reg(R_S2));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER, 0);
  if (is_local(reg(R_S0)) && reg(R_S3) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = REPORT_NEUTRAL;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STATE_REPORT));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68230 pc_set_neutral_motion_layers: a0 = character, a1 = blend frames, a2 = layer
// parameter. The same choice, applied layer by layer through the layer-motion setter; the action
// pair stays and nothing is reported. Frame as pc_select_neutral_motion's (s3 unused).
constexpr kit::frame_layout PC_SET_NEUTRAL_MOTION_LAYERS_FRAME{
    32, {{R_RA, 28}, {R_S4, 16}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(pc_set_neutral_motion_layers) {
  KIT_BEGIN(pc_set_neutral_motion_layers);
  KIT_FRAME_OPEN(PC_SET_NEUTRAL_MOTION_LAYERS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  PC_CHOOSE_NEUTRAL(1)
  // The layer-motion setter's second entry, which runs on into its first.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, eboot::psp_func_088D5C2C);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S4), LAYER1_OFFSET);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(3, eboot::psp_func_088D5C2C);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a67778 cx_object_handler_call: a0 = character, a1 = group, a2 = number, a3 = flags. Sets the
// action through the character's own set-action operation and marks it started; the local character
// in a start mode takes only group 4.
constexpr kit::frame_layout CX_OBJECT_HANDLER_CALL_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(cx_object_handler_call) {
  KIT_BEGIN(cx_object_handler_call);
  if (is_local(reg(R_A0)) && psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_START_MODE) != 0 && (reg(R_A1) & 0xFFFF) != 4) {
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(CX_OBJECT_HANDLER_CALL_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_SET_ACTION));
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | PLAYER_CHARACTER_ACT_STARTED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The neutral return of both update hubs after their resets: s0 = character, s1 = code, s2 =
// frames, s3 = layer parameter.
#define PC_NEUTRAL_STANCE(N)                                                         \
  if ((reg(R_S1) & ~CODE_NO_REPORT) == CODE_FALLING) {                               \
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, PLAYER_CHARACTER_FALLING); \
    reg(R_A0) = reg(R_S0);                                                           \
    reg(R_A1) = kit::sext16(reg(R_S2));                                              \
    KIT_CALL_NOADDR(N##0, pc_set_motion_1017);                                       \
  } else {                                                                           \
    reg(R_A0) = reg(R_S0);                                                           \
    KIT_CALL_NOADDR(N##1, pc_motion_vectors_clear);                                  \
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, 0);                        \
    reg(R_A0) = reg(R_S0);                                                           \
    reg(R_A1) = reg(R_S2);                                                           \
    reg(R_A2) = reg(R_S3);                                                           \
    reg(R_A3) = reg(R_S1) & CODE_NO_REPORT;                                          \
    KIT_CALL_NOADDR(N##2, pc_select_neutral_motion);                                 \
  }                                                                                  \
  reg(R_A0) = reg(R_S0);                                                             \
  reg(R_A1) = 0;                                                                     \
  KIT_CALL_NOADDR(N##3, eboot::actor_layer_motion_timer_update);

constexpr kit::frame_layout PC_UPDATE_FRAME{32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x09a677f8 cx_object_update: a0 = character, a1 = code (bit 0x80: no report; 2: falling),
// a2 = blend frames, a3 = layer parameter. Ends the action and returns to the neutral stance.
// 32-byte frame: s0..s3 (the arguments) at +0..+12, ra at +28.
KIT_BODY(cx_object_update) {
  KIT_BEGIN(cx_object_update);
  KIT_FRAME_OPEN(PC_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  KIT_CALL_NOADDR(1, pc_action_fields_reset);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, cx_object_reset_427);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE) == 0 &&
      kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1))) < static_cast<s32>(CALM_BELOW)) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_NEUTRAL_CALM);
  } else {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_NEUTRAL_CALM);
  }
  PC_NEUTRAL_STANCE(3)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a67910 cx_object_update_b: as cx_object_update without the aim reset and the calm bit.
KIT_BODY(cx_object_update_b) {
  KIT_BEGIN(cx_object_update_b);
  KIT_FRAME_OPEN(PC_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  KIT_CALL_NOADDR(1, pc_action_fields_reset);
  PC_NEUTRAL_STANCE(3)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68600 pc_action_fields_reset: a0 = character; clears the per-action fields and sets the
// layer frame steps for the frame rate.
KIT_BODY(pc_action_fields_reset) {
  KIT_ENTER(pc_action_fields_reset);
  const u32 pc = reg(R_A0);
  psp_store_u32(pc + PLAYER_CHARACTER_WORD_468, 0);
  psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_LAYER_BITS);
  psp_store_u16(pc + PLAYER_CHARACTER_HALF_1116, 0);
  psp_store_u32(pc + PLAYER_CHARACTER_LAYER_TIMER, 0);
  psp_store_u8(pc + PLAYER_CHARACTER_BYTE_1062, 0);
  psp_store_u8(pc + PLAYER_CHARACTER_BYTE_1063, 0);
  psp_store_u32(pc + PLAYER_CHARACTER_MODEL_FLAGS_LO, psp_load_u32(pc + PLAYER_CHARACTER_MODEL_FLAGS_LO) & 0x100);
  psp_store_u32(pc + PLAYER_CHARACTER_MODEL_FLAGS_HI, 0);
  psp_store_u16(pc + PLAYER_CHARACTER_HALF_1118, 0);
  psp_store_u16(pc + PLAYER_CHARACTER_HALF_862, 0);
  psp_store_u32(pc + PLAYER_CHARACTER_STEP_TIMER, 0);
  psp_store_u8(pc + PLAYER_CHARACTER_BYTE_642, 0);
  psp_store_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & ~PLAYER_CHARACTER_ACT_BIT_2);
  psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_BIT_800);
  if (psp_load_u8(pc + PLAYER_CHARACTER_KIND) != PLAYER_CHARACTER_KIND_KEEPS_1650) psp_store_u16(pc + PLAYER_CHARACTER_KIND_TIMER, 0);
  psp_store_u16(pc + PLAYER_CHARACTER_REQUEST, 0);
  const f32 step = fps60_enabled() ? 1.0f : 2.0f;
  psp_store_float(pc + PLAYER_CHARACTER_LAYER0_STEP, step);
  psp_store_float(pc + PLAYER_CHARACTER_LAYER1_STEP, step);
  psp_store_float(pc + PLAYER_CHARACTER_FACTOR_1692, 1.0f);
  KIT_RETURN();
}

// 0x09a68698 pc_motion_vectors_clear: a0 = character; velocity and acceleration 0, the low model
// flag word keeps only bits 0x104.
KIT_BODY(pc_motion_vectors_clear) {
  KIT_ENTER(pc_motion_vectors_clear);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_VELOCITY + 4 * i, 0);
    psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_ACCELERATION + 4 * i, 0);
  }
  psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_MODEL_FLAGS_LO, psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_MODEL_FLAGS_LO) & 0x104);
  KIT_RETURN();
}

// 0x09a67e30 pc_set_motion_1017: a0 = character, a1 = blend frames (s16). The falling motion on
// layer 0, then a tail jump to actor_flags_set with mask 1.
KIT_BODY(pc_set_motion_1017) {
  KIT_ENTER(pc_set_motion_1017);
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_MOTION_ID, FALL_MOTION);
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_HALF_BLEND, half_frames(reg(R_A1)));
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_HALF_BLEND + 2, half_frames(reg(R_A1)));
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_MOTION_PARAM, FALL_MOTION_PARAM);
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_MOTION_PARAM + 2, FALL_MOTION_PARAM);
  reg(R_A1) = 1;
  KIT_TAIL(eboot::actor_flags_set);
}

}  // namespace game::game_task
