// An actor's set-up (vitals, size and first motion), its frame update (status, area scan, vitals
// outcome, requests, the stage rule), the action routine chosen by the action byte, and the
// effect objects some monsters make at set frames of their motions.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 ACTION_ROUTINE_COUNT = 8;
constexpr u32 OUTCOME_COUNT = 19;
constexpr u32 STAGE_RULE_AREA = 252;
constexpr u32 STAGE_RULE_STAGE = 11201;
constexpr u32 STAGE_RULE_FLAG = 358;
constexpr u32 REQUEST_PRIORITY = 144;
constexpr u32 WATCHED_STATUS = 0x04;            // in ACTOR_KIND_PARAMS_FLAGS
constexpr u32 IDLE_ACTION = 6;

u32 kind_flags(u32 actor) {
  return psp_load_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) +
                     ACTOR_KIND_PARAMS_FLAGS);
}
u32 operation(u32 actor, u32 slot) { return psp_load_u32(psp_load_u32(actor + GAME_ACTOR_VTABLE) + slot); }

// The frame update's outcome table: (action, argument, mode) for the class operation +136.
void change_arguments(u32 actor, u32 action, u32 argument, u32 mode) {
  reg(R_A0) = actor;
  reg(R_A1) = action;
  reg(R_A2) = argument;
  reg(R_A3) = mode;
}

// The frame cues of actor_motion_frame_effects: per motion, in order, a frame and what to make
// when layer 0 passes it.
enum CueWhat : u8 { CUE_EFFECT, CUE_TASK, CUE_TASK_FAMILY_ONLY };
struct Cue {
  u16 motion;
  CueWhat what;
  u8 point;        // the effect's body point, or the task kind for kinds 3 and 69
  u8 other;        // the effect's flags, or the task kind for other kinds
  f32 frame;
  f32 scale;
};
constexpr Cue CUES[] = {
    {1010, CUE_EFFECT, 21, 3, 4.0f, 0.6f},   {1010, CUE_EFFECT, 17, 3, 28.0f, 0.6f},
    {1011, CUE_EFFECT, 21, 3, 12.0f, 0.7f},  {1011, CUE_EFFECT, 17, 3, 18.0f, 0.7f},
    {1012, CUE_EFFECT, 21, 3, 12.0f, 0.9f},  {1013, CUE_EFFECT, 17, 3, 12.0f, 0.9f},
    {1014, CUE_EFFECT, 11, 3, 12.0f, 0.6f},  {1014, CUE_EFFECT, 11, 3, 16.0f, 0.6f},
    {1014, CUE_EFFECT, 7, 3, 12.0f, 0.6f},   {1014, CUE_EFFECT, 7, 3, 16.0f, 0.6f},
    {1015, CUE_EFFECT, 21, 3, 34.0f, 0.6f},  {1016, CUE_TASK_FAMILY_ONLY, 17, 0, 64.0f, 0.0f},
    {1016, CUE_TASK_FAMILY_ONLY, 18, 0, 80.0f, 0.0f}, {1016, CUE_TASK_FAMILY_ONLY, 19, 0, 146.0f, 0.0f},
    {1017, CUE_TASK, 21, 11, 20.0f, 0.0f},   {1017, CUE_EFFECT, 22, 3, 24.0f, 0.9f},
    {1018, CUE_EFFECT, 22, 3, 26.0f, 0.9f},  {1022, CUE_EFFECT, 17, 3, 34.0f, 0.6f},
    {1024, CUE_TASK, 20, 12, 14.0f, 0.0f},   {1063, CUE_EFFECT, 2, 6, 44.0f, 0.5f},
};
constexpr u32 CUE_COUNT = sizeof(CUES) / sizeof(CUES[0]);
constexpr u32 BEHAVIOUR_MOTION = 1067;
bool family_kind(u32 actor) {
  const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  return kind == 3 || kind == 69;
}

}  // namespace

// 0x09adb770 actor_run_action_routine: a0 = actor. Runs the action-group routine of the action byte
// +664 through the case table at 0x09C0D138; actions 8 and up do nothing. The actor in s0; the
// cases leave through the exit 0x09adb81c (ra) and 0x09adb820.
constexpr kit::frame_layout ACTOR_RUN_ACTION_ROUTINE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(actor_run_action_routine, inner(0x09adb7a4), inner(0x09adb7b4), inner(0x09adb7c4), inner(0x09adb7d4),
            inner(0x09adb7e4), inner(0x09adb7f4), inner(0x09adb804), inner(0x09adb814), resume(0x09adb81c),
            inner(0x09adb820));
KIT_BODY(actor_run_action_routine) {
  KIT_BEGIN(actor_run_action_routine);
  KIT_FRAME_OPEN(ACTOR_RUN_ACTION_ROUTINE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
  if (reg(R_V0) >= ACTION_ROUTINE_COUNT) goto out;
  KIT_JUMP(psp_load_u32(ACTION_ROUTINES + 4 * reg(R_V0)));
  KIT_LABEL(0x09adb7a4);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_subaction_switch_g0);
  goto out;
  KIT_LABEL(0x09adb7b4);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_subaction_switch_g1);
  goto out;
  KIT_LABEL(0x09adb7c4);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, actor_subaction_switch_g0);
  goto out;
  KIT_LABEL(0x09adb7d4);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, actor_subaction_switch_g3);
  goto out;
  KIT_LABEL(0x09adb7e4);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, actor_subaction_switch_g4);
  goto out;
  KIT_LABEL(0x09adb7f4);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_subaction_switch_g5);
  goto out;
  KIT_LABEL(0x09adb804);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, actor_subaction_switch_g6);
  goto out;
  KIT_LABEL(0x09adb814);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09adb814, actor_subaction_switch_g6);  // resumes at the exit 0x09adb81c
out:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09adb820);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ada890 actor_setup_vitals_and_motion: a0 = actor. Motion speed 1.0, hit points from the
// kind, the small variant of kinds 3 and 69, the size, the first motion and the class's own
// step (operation +244). The guest gives no frame layout; 16 bytes: ra at +12, s0 (the actor)
// at +0.
constexpr kit::frame_layout ACTOR_SETUP_VITALS_AND_MOTION_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_setup_vitals_and_motion) {
  KIT_BEGIN(actor_setup_vitals_and_motion);
  KIT_FRAME_OPEN(ACTOR_SETUP_VITALS_AND_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  if (family_kind(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_set_flag_1755);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER1_COPY, psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT));
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_LAYER1_COPY) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(3, kind_value_scaled);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
      psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
      for (u32 i = 0; i < 3; ++i) {
        const u32 at = reg(R_S0) + GAME_ACTOR_SIZE + 4 * i;
        psp_store_float(at, psp_load_float(at) * 0.85f);
      }
    }
    psp_store_float(reg(R_S0) + GAME_ACTOR_BASE_SCALE, psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE));
    psp_store_u8(reg(R_S0) + (psp_load_u8(reg(R_S0) + GAME_ACTOR_LAYER1_COPY) == 0 ? GAME_ACTOR_VARIANT_768
                                                                                   : GAME_ACTOR_PART_DRAWN),
                 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, actor_apply_size_percent);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(5, actor_set_motion_from_kind_table);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_LAYER1_COPY) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1201;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    reg(R_T0) = 1;
    KIT_CALL_NOADDR(6, actor_set_layer_motion);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(7, operation(reg(R_S0), GAME_ACTOR_VT_OPERATION));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_VARIANT_MARK,
               kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT)) == 1 ? 1 : 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ada9e8 actor_setup_and_enter_action: a0 = actor. The set-up, then action 0 with argument 1
// through the class operation +136. The guest gives no frame layout; 16 bytes: ra at +12, s0
// (the actor) at +0. 0x09adaa28 is a second entry of the set-up alone.
constexpr kit::frame_layout ACTOR_SETUP_AND_ENTER_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(actor_setup_and_enter_action, inner(0x09adaa28));
KIT_BODY(actor_setup_and_enter_action) {
  KIT_BEGIN(actor_setup_and_enter_action);
  KIT_FRAME_OPEN(ACTOR_SETUP_AND_ENTER_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_setup_vitals_and_motion);
  change_arguments(reg(R_S0), 0, 1, 0);
  KIT_CALL_TO_NOADDR(2, operation(reg(R_S0), GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09adaa28);
  KIT_TAIL(actor_setup_vitals_and_motion);
  KIT_END();
}

// 0x09adaa30 actor_frame_update: a0 = actor. One frame: status tick, the area scan and its
// request, the vitals outcome's handler (table 0x09C0D0E8), the reach request, the stage rule,
// then the action routine (twice when an action was set meanwhile). The guest gives no frame
// layout; 48 bytes: ra at +44, s4 (the idle mark) at +32, s3 (the status-0 mark) at +28, s2
// (the registry) at +24, s1 (the slot) at +20, s0 (the actor) at +16, the vitals' word at +0.
constexpr kit::frame_layout ACTOR_FRAME_UPDATE_FRAME{
    48, {{R_RA, 44}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(actor_frame_update, inner(0x09adaa9c), inner(0x09adaba8), inner(0x09adabac), inner(0x09adabe0),
            inner(0x09adac04), inner(0x09adac30), inner(0x09adac5c), inner(0x09adac80), inner(0x09adad38),
            inner(0x09adadac), resume(0x09adadb4), inner(0x09adadb8));
KIT_BODY(actor_frame_update) {
  KIT_BEGIN(actor_frame_update);
  KIT_FRAME_OPEN(ACTOR_FRAME_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_status_tick);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_REQUEST_PENDING) == 1 ||
      psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == IDLE_ACTION) {
    goto vitals;
  }
  reg(R_S2) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  reg(R_S3) = 0;
  reg(R_S4) = 0;
  reg(R_V1) = 0;  // the status-1 mark
  reg(R_S1) = 0;
  KIT_LABEL(0x09adaa9c);  // the area scan's slot
  for (; reg(R_S1) < TASK_ACTOR_SLOTS_COUNT; reg(R_S1) = reg(R_S1) + 1) {
    const u32 p = psp_load_u32(reg(R_S2) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S1));
    if (p == 0 || psp_load_u16(p + GAME_ACTOR_AREA) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) continue;
    if ((kind_flags(p) & WATCHED_STATUS) != 0) {
      const u32 status = psp_load_u8(p + GAME_ACTOR_STATUS);
      if (status == 1) {
        reg(R_V1) = 1;
        break;
      }
      if (status == 0) reg(R_S3) = 1;
    }
    if (psp_load_u16(p + GAME_ACTOR_SIZE_VARIANT) == 0 && psp_load_u8(p + GAME_ACTOR_ACTION_SET) == IDLE_ACTION) {
      reg(R_S4) = 1;
    }
  }
  if (reg(R_V1) != 0 || (reg(R_S3) != 0 && reg(R_S4) != 0)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = REQUEST_PRIORITY;
    KIT_CALL_NOADDR(2, actor_post_priority_request);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, actor_begin_action);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
vitals:
  KIT_LABEL(0x09adaba8);  // the vitals step
  reg(R_A1) = reg(R_SP);
  KIT_LABEL(0x09adabac);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, actor_update_vitals);
  reg(R_V0) = reg(R_V0) & 0xFF;
  if (reg(R_V0) < OUTCOME_COUNT) KIT_JUMP(psp_load_u32(OUTCOME_HANDLERS + 4 * reg(R_V0)));
  goto after_outcome;
  KIT_LABEL(0x09adabe0);
  change_arguments(reg(R_S0), 5, 0, 2);
  KIT_CALL_TO_NOADDR(5, operation(reg(R_S0), GAME_ACTOR_VT_ACTION_CHANGE));
  goto after_outcome;
  KIT_LABEL(0x09adac04);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_reset_step_timer_a);
  change_arguments(reg(R_S0), 4, 3, 2);
  KIT_CALL_TO_NOADDR(7, operation(reg(R_S0), GAME_ACTOR_VT_ACTION_CHANGE));
  goto after_outcome;
  KIT_LABEL(0x09adac30);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, actor_reset_step_timer_c);
  change_arguments(reg(R_S0), 0, 8, 2);
  KIT_CALL_TO_NOADDR(9, operation(reg(R_S0), GAME_ACTOR_VT_ACTION_CHANGE));
  goto after_outcome;
  KIT_LABEL(0x09adac5c);
  change_arguments(reg(R_S0), 4, 5, 2);
  KIT_CALL_TO_NOADDR(10, operation(reg(R_S0), GAME_ACTOR_VT_ACTION_CHANGE));
  goto after_outcome;
  KIT_LABEL(0x09adac80);  // the first directional reaction
  {
    const u32 actor = reg(R_S0);
    const u32 x = kit::sub(psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE), psp_load_u32(actor + GAME_ACTOR_YAW)) & 0xFFFF;
    u32 argument = 2;
    if (((x - 0x4000) & 0xFFFF) < 0x8000 && kit::slt(0, kit::sext16(psp_load_u16(actor + GAME_ACTOR_PART_0))) &&
        psp_load_u8(actor + GAME_ACTOR_GROUND) == 0) {
      argument = x < 0x8000 ? 0 : 1;
    }
    change_arguments(actor, 4, argument, 2);
  }
  KIT_CALL_TO_NOADDR(11, operation(reg(R_S0), GAME_ACTOR_VT_ACTION_CHANGE));
  goto after_outcome;
  KIT_LABEL(0x09adad38);  // the second directional reaction
  {
    const u32 actor = reg(R_S0);
    const u32 x = kit::sub(psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE), psp_load_u32(actor + GAME_ACTOR_YAW)) & 0xFFFF;
    u32 argument = 1;
    if (psp_load_u8(actor + GAME_ACTOR_GROUND) == 0) {
      psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 0);
      argument = x < 0x8000 ? 0 : 1;
    }
    change_arguments(actor, 4, argument, 2);
  }
  KIT_CALL_TO_NOADDR(12, operation(reg(R_S0), GAME_ACTOR_VT_ACTION_CHANGE));
  goto after_outcome;
  KIT_LABEL(0x09adadac);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09adadac, actor_gauge3_raise_threshold);  // resumes at 0x09adadb4, the empty handler
  KIT_LABEL(0x09adadb8);  // the continuation after the outcome
after_outcome:
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_REQUEST_PENDING) != 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(13, actor_field_object_in_reach);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      reg(R_A2) = REQUEST_PRIORITY;
      KIT_CALL_NOADDR(14, actor_post_priority_request);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(15, actor_begin_action);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
    }
  }
  reg(R_V0) = 0;
  if (psp_load_u16(game_state() + 0x6AF12) == STAGE_RULE_STAGE) {
    reg(R_A0) = game_state();
    reg(R_A1) = STAGE_RULE_FLAG;
    KIT_CALL_NOADDR(16, eboot::progress_flag_test);
    const u32 actor = reg(R_S0);
    const u32 area = psp_load_u16(actor + GAME_ACTOR_AREA);
    reg(R_V0) = (reg(R_V0) & 0xFF) == 0 && area_id_remap(area) == STAGE_RULE_AREA &&
                        area == psp_load_u16(game_state() + 0x6AF0E)
                    ? 1
                    : 0;
  }
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(17, actor_countdown_1912_tick);
  } else if (psp_load_u8(game_state() + 1058) == 1 && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) != IDLE_ACTION) {
    const u32 variant = kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT));
    if (variant == 3 || variant == 2) {
      change_arguments(reg(R_S0), IDLE_ACTION, variant == 3 ? 4 : 3, 0);
      KIT_CALL_TO_NOADDR(18, operation(reg(R_S0), GAME_ACTOR_VT_ACTION_CHANGE));
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(19, actor_clear_bytes_975_1555);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(20, actor_run_action_routine);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(21, actor_run_action_routine);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adb168 actor_motion_frame_effects: a0 = actor. Effect objects (game_sub class 0x0d at a
// body point, scaled by the actor's size) and task objects at set frames of the layer-0 motion.
// The guest gives no frame layout; 32 bytes: ra at +28, s2 (the cue) at +24, s1 (the motion) at
// +20, s0 (the actor) at +16, the behaviour vector at +0.
constexpr kit::frame_layout ACTOR_MOTION_FRAME_EFFECTS_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(actor_motion_frame_effects) {
  KIT_BEGIN(actor_motion_frame_effects);
  KIT_FRAME_OPEN(ACTOR_MOTION_FRAME_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 m = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    if (kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION)) != m) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION, m);
    }
  }
  reg(R_S1) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION));
  if (reg(R_S1) == BEHAVIOUR_MOTION) {
    psp_store_float(reg(R_SP), 0.0f);
    psp_store_float(reg(R_SP) + 4, 0.0f);
    psp_store_float(reg(R_SP) + 8, 10.0f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 23;
    reg(R_A2) = reg(R_SP);
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, behaviour_call_by_state_phase);
    goto out;
  }
  for (reg(R_S2) = 0; reg(R_S2) < CUE_COUNT; reg(R_S2) = reg(R_S2) + 1) {
    if (CUES[reg(R_S2)].motion != reg(R_S1)) continue;
    if (CUES[reg(R_S2)].what == CUE_TASK_FAMILY_ONLY && !family_kind(reg(R_S0))) continue;
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = CUES[reg(R_S2)].frame;
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) == 0) continue;
    if (CUES[reg(R_S2)].what == CUE_EFFECT) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = CUES[reg(R_S2)].point;
      reg(R_A2) = CUES[reg(R_S2)].other;
      guest_regs.f[12] = CUES[reg(R_S2)].scale;
      KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_entity_scaled);
    } else {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = family_kind(reg(R_S0)) ? CUES[reg(R_S2)].point : CUES[reg(R_S2)].other;
      KIT_CALL_NOADDR(4, spawn_task_object_05);
    }
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
