// ResidentActorA's frame and shared routines: the deleting destructor, the slot channels'
// update, the low-health state, its effect and task-object spawns, the class-0x18 reaction, the
// reset and start, the class's own action change with its pre-steps by action set, the common
// action end and two state queries. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_sync.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/game_task/resident_actor_p.h"
#include "game/game_task/task_core/area_ids.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 VT_SLOT_244 = 244;
constexpr u32 LOW_HEALTH_CHECK = 1, LOW_HEALTH = 2, RECOVERY_CHECK = 3, NORMAL = 0;
constexpr u32 KIND_8 = 8;
constexpr f32 PERIODIC_EFFECT_DROP = 100.0f;
constexpr u32 CLASS06_PERIOD = 60;
constexpr u32 REACTION_GAUGE_EVENT = 10;
constexpr u32 REACTION_SET = 4, REACTION_MODE = 2;
constexpr u32 FLAG_BLOCKS_REACTION = 0x08;  // in GAME_ACTOR_GAUGE_FULL
constexpr u32 SIZE_BY_VARIANT = 0x80;       // in GAME_ACTOR_SIZE_VARIANT: sizes of 10.0
constexpr f32 VARIANT_SIZE = 10.0f;
constexpr u32 STATUS_REQUESTED = 1;
constexpr u32 START_VARIANT_NEUTRAL = 12;
constexpr u32 START_AREA_HOLD = 10;
constexpr u32 PRE_STEP_COUNT = 7;
constexpr u32 LONG_ACTION_TIMER = 600;
constexpr u32 AWAY_TIMER = 15;

bool in_current_area(u32 actor) {
  return psp_load_u16(actor + GAME_ACTOR_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}
u32 vt_slot(u32 actor, u32 slot) { return psp_load_u32(psp_load_u32(actor + GAME_ACTOR_VTABLE) + slot); }
// The low-health threshold from the kind's fraction in f0: trunc(f0 x maximum hit points) as s16.
u32 threshold(u32 actor) {
  return kit::sext16(kit::trunc_w(guest_regs.f[0] * static_cast<f32>(kit::as_signed(
                                                        kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS_MAX))))) &
                     0xFFFF);
}
s32 hit_points(u32 actor) { return kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS))); }
u32 reaction_number(u32 posture) {
  if (posture == 2) return 9;
  if (posture == 4) return 17;
  if (posture == 1) return 4;
  return 10;
}
bool start_area(u32 area) {
  const u32 id = area == AREA_NONE ? area : area_canonical_id(area);
  return id == 148 || id == 196 || id == 221;
}

}  // namespace

// The change-action operation of the actor in R with (SET, NUMBER, MODE), through slot +136.
#define RESA_CHANGE(n, R, SET, NUMBER, MODE)                                                  \
  do {                                                                                        \
    kit::reg(R_A0) = kit::reg(R);                                                             \
    kit::reg(R_A1) = (SET);                                                                   \
    kit::reg(R_A2) = (NUMBER);                                                                \
    kit::reg(R_A3) = (MODE);                                                                  \
    KIT_CALL_TO_NOADDR(n, ::game::game_task::action_step::change_action_method(kit::reg(R))); \
  } while (0)

// 0x09af1bc8 resident_a_delete: a0 = actor or null, a1 = delete flag (s16); v0 = a0.
constexpr kit::frame_layout RESIDENT_A_DELETE_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resident_a_delete) {
  KIT_BEGIN(resident_a_delete);
  KIT_FRAME_OPEN(RESIDENT_A_DELETE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_VTABLE, RESIDENT_ACTOR_P_VTABLE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, actor_base_destructor);
    if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) >= 1) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::object_delete_noop);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af16d0 resident_a_update_slot_channels: a0 = actor. Both steps of slot channels 0 to 3;
// 0x09af16ec is the loop's head (actor in s0, the slot in s1).
constexpr kit::frame_layout RESIDENT_A_UPDATE_SLOT_CHANNELS_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(resident_a_update_slot_channels, inner(0x09af16ec));
KIT_BODY(resident_a_update_slot_channels) {
  KIT_BEGIN(resident_a_update_slot_channels);
  KIT_FRAME_OPEN(RESIDENT_A_UPDATE_SLOT_CHANNELS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09af16ec);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, fam2_angle_channel_step);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, fam2_angle_channel_ease);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) >= RESIDENT_ACTOR_P_SLOT_CHANNELS) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af1728 resident_a_set_low_health_state: a0 = actor, a1 = state. A check (1) becomes low
// health (2) once the hit points are at or below the kind's fraction of the maximum; a recovery
// check (3) becomes normal (0) once they are above it.
constexpr kit::frame_layout RESIDENT_A_SET_LOW_HEALTH_STATE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(resident_a_set_low_health_state) {
  KIT_BEGIN(resident_a_set_low_health_state);
  KIT_FRAME_OPEN(RESIDENT_A_SET_LOW_HEALTH_STATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_P_LOW_HEALTH_STATE, reg(R_A1) & 0xFF);
  if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_P_LOW_HEALTH_STATE) == LOW_HEALTH_CHECK) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, actor_kind_hp_fraction);
    if (kit::as_signed(threshold(reg(R_S0))) >= hit_points(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_P_LOW_HEALTH_STATE, LOW_HEALTH);
    }
  }
  if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_P_LOW_HEALTH_STATE) == RECOVERY_CHECK) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_kind_hp_fraction);
    if (kit::as_signed(threshold(reg(R_S0))) < hit_points(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_P_LOW_HEALTH_STATE, NORMAL);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af17f0 resident_a_spawn_point11_effect: a0 = actor; a class-0x14 object at point 11.
KIT_BODY(resident_a_spawn_point11_effect) {
  KIT_ENTER(resident_a_spawn_point11_effect);
  reg(R_A1) = 11;
  reg(R_A2) = 0;
  guest_regs.f[12] = 1.0f;
  KIT_TAIL(game_sub::spawn_class14_at_entity_point);
}

// The level effect of the actor in s0 at (x, level height, z, 1.0) on the stack at +0, with the
// class-0x08 bytes A1 and A2 and the size f12 x the actor's size (call n).
#define RESA_LEVEL_EFFECT(n, A1, A2)                                                                   \
  do {                                                                                                 \
    psp_store_float(kit::reg(R_SP) + 0, psp_load_float(kit::reg(R_S0) + GAME_ACTOR_POSITION));         \
    psp_store_float(kit::reg(R_SP) + 4, psp_load_float(kit::reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT)); \
    psp_store_float(kit::reg(R_SP) + 8, psp_load_float(kit::reg(R_S0) + GAME_ACTOR_POSITION_Z));     \
    psp_store_float(kit::reg(R_SP) + 12, 1.0f);                                                        \
    kit::reg(R_A0) = kit::reg(R_SP);                                                                   \
    kit::reg(R_A1) = (A1);                                                                             \
    kit::reg(R_A2) = (A2);                                                                             \
    kit::reg(R_A3) = 0;                                                                                \
    guest_regs.f[12] = guest_regs.f[12] * psp_load_float(kit::reg(R_S0) + GAME_ACTOR_SIZE);            \
    KIT_CALL_NOADDR(n, game_sub::spawn_class08_at_position);                                           \
  } while (0)

// 0x09af1808 resident_a_level_effect_periodic: a0 = actor, f12 = scale. Every fourth frame, for an
// actor of the current area not more than 100 below the level floor. The frame holds the point at
// +0.
constexpr kit::frame_layout RESIDENT_A_LEVEL_EFFECT_PERIODIC_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(resident_a_level_effect_periodic) {
  KIT_BEGIN(resident_a_level_effect_periodic);
  KIT_FRAME_OPEN(RESIDENT_A_LEVEL_EFFECT_PERIODIC_FRAME);
  reg(R_S0) = reg(R_A0);
  if (in_current_area(reg(R_S0)) &&
      (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0 &&
      !(psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <
        psp_load_float(reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT) - psp_load_float(reg(R_S0) + GAME_ACTOR_DEPTH) -
            PERIODIC_EFFECT_DROP)) {
    RESA_LEVEL_EFFECT(1, 2, 2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af18d8 resident_a_level_effect_with_sound: a0 = actor, f12 = scale. For an actor of the
// current area: the level effect, then sound 26 at joint 6. The frame as the periodic one's.
constexpr kit::frame_layout RESIDENT_A_LEVEL_EFFECT_WITH_SOUND_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(resident_a_level_effect_with_sound) {
  KIT_BEGIN(resident_a_level_effect_with_sound);
  KIT_FRAME_OPEN(RESIDENT_A_LEVEL_EFFECT_WITH_SOUND_FRAME);
  reg(R_S0) = reg(R_A0);
  if (in_current_area(reg(R_S0))) {
    RESA_LEVEL_EFFECT(1, 5, 2);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 26;
    reg(R_A2) = 6;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, actor_joint_sound);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af1990 resident_a_spawn_linked_task_object: a0 = actor, a1 = sub-kind; task object 19 for
// kind 8, else 24; v0 as the factory leaves it.
KIT_BODY(resident_a_spawn_linked_task_object) {
  KIT_ENTER(resident_a_spawn_linked_task_object);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  if (psp_load_u8(reg(R_A1) + GAME_ACTOR_KIND_BYTE) == KIND_8) KIT_TAIL(spawn_task_object_19);
  KIT_TAIL(spawn_task_object_24);
}

// 0x09af19e0 resident_a_periodic_class06_effect: a0 = actor. Every 60th frame a class-0x06 object
// 100 above the actor. The frame holds the offset at +16.
constexpr kit::frame_layout RESIDENT_A_PERIODIC_CLASS06_EFFECT_FRAME{32, {{R_RA, 12}}};
KIT_BODY(resident_a_periodic_class06_effect) {
  KIT_BEGIN(resident_a_periodic_class06_effect);
  KIT_FRAME_OPEN(RESIDENT_A_PERIODIC_CLASS06_EFFECT_FRAME);
  kit::divu(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER), CLASS06_PERIOD);
  if (guest_regs.hi == 0) {
    psp_store_float(kit::reg(R_SP) + 16, 0.0f);
    psp_store_float(kit::reg(R_SP) + 20, 100.0f);
    psp_store_float(kit::reg(R_SP) + 24, 0.0f);
    reg(R_A1) = 3;
    reg(R_A2) = 34;
    reg(R_A3) = kit::add(reg(R_SP), 16);
    guest_regs.f[12] = 2.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af1a40 resident_a_class18_reaction: a0 = actor. A class-0x18 object with the kind's
// reaction value, then, unless something blocks it, set 4 by the posture in mode 2. Its inner
// entry 0x09af1ba8 (resident_a_enter_action_0_7) asks for (0,7) in mode 4 by a tail jump.
constexpr kit::frame_layout RESIDENT_A_CLASS18_REACTION_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(resident_a_class18_reaction, inner(0x09af1ba8));
KIT_BODY(resident_a_class18_reaction) {
  KIT_BEGIN(resident_a_class18_reaction);
  KIT_FRAME_OPEN(RESIDENT_A_CLASS18_REACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, REACTION_GAUGE_EVENT);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME,
                psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_HOLD_TIME +
                             ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 34;
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME));
  guest_regs.f[12] = 150.0f;
  guest_regs.f[13] = 3.0f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_test_bytes_1520_1522);
    if (reg(R_V0) != 1 && (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & FLAG_BLOCKS_REACTION) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
      RESA_CHANGE(3, R_S0, REACTION_SET, reaction_number(psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND)), REACTION_MODE);
    }
  }
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09af1ba8);  // resident_a_enter_action_0_7: a0 = actor
  reg(R_A1) = 0;
  reg(R_A2) = 7;
  reg(R_A3) = 4;
  KIT_JUMP(vt_slot(reg(R_A0), GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_END();
}

// 0x09af3cb0 resident_a_reset_state: a0 = actor. Motion 1, the kind's hit points, the class
// block's starting values, the variant's sizes, a requested status, then virtual slot +244.
constexpr kit::frame_layout RESIDENT_A_RESET_STATE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(resident_a_reset_state) {
  KIT_BEGIN(resident_a_reset_state);
  KIT_FRAME_OPEN(RESIDENT_A_RESET_STATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_set_flag_1755);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_P_CARRY_FLAG, 0);
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_P_CLASS_COUNTDOWN, 0);
  psp_store_float(reg(R_S0) + RESIDENT_ACTOR_P_ANCHOR_POINT, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION));
  psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_P_ANCHOR_POINT + 4, 0);
  psp_store_float(reg(R_S0) + RESIDENT_ACTOR_P_ANCHOR_POINT + 8, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z));
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_P_LISTED_STATE, 0);
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_P_SLOT_STATE, RESIDENT_ACTOR_P_NO_ITEM);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 0);
  if ((kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT)) & SIZE_BY_VARIANT) != 0) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_SIZE + 8, VARIANT_SIZE);
    psp_store_float(reg(R_S0) + GAME_ACTOR_SIZE + 4, VARIANT_SIZE);
    psp_store_float(reg(R_S0) + GAME_ACTOR_SIZE, VARIANT_SIZE);
    psp_store_float(reg(R_S0) + GAME_ACTOR_BASE_SCALE, VARIANT_SIZE);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, actor_apply_size_percent);
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT) == STATUS_REQUESTED) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_STATUS_TIMER +
                                         ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
    KIT_CALL_NOADDR(5, actor_set_status);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(6, vt_slot(reg(R_S0), VT_SLOT_244));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af3dc0 resident_a_start: a0 = actor. The reset, then (0,1) for variant 12 or in areas 148,
// 196 and 221 (by their canonical ids; the latter hold the scan with a non-zero variant), else (1,8).
constexpr kit::frame_layout RESIDENT_A_START_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(resident_a_start) {
  KIT_BEGIN(resident_a_start);
  KIT_FRAME_OPEN(RESIDENT_A_START_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, resident_a_reset_state);
  if (kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT)) == START_VARIANT_NEUTRAL) {
    RESA_CHANGE(2, R_S0, 0, 1, 0);
  } else if (start_area(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA))) {
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT) != 0) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, START_AREA_HOLD);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, START_AREA_HOLD);
    }
    RESA_CHANGE(3, R_S0, 0, 1, 0);
  } else {
    RESA_CHANGE(4, R_S0, 1, 8, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4048 resident_a_reset_forward: the reset's second entry.
KIT_BODY(resident_a_reset_forward) {
  KIT_ENTER(resident_a_reset_forward);
  KIT_TAIL(resident_a_reset_state);
}

// 0x09af40f8 resident_a_change_action: a0 = actor, a1 = action set, a2 = number, a3 = mode. The
// carry flag cleared, the set's pre-step from the game's table (sets 0 to 6), then
// actor_change_action. The actor in s3, the set in s2, the number in s1, the mode in s0; the
// pre-steps run in it with a1 = the class block and leave through the finish; the table may also
// name the finish itself.
constexpr kit::frame_layout RESIDENT_A_CHANGE_ACTION_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(resident_a_change_action, inner(0x09af4150), inner(0x09af4190), inner(0x09af41e4), inner(0x09af41ec),
            inner(0x09af4228), inner(0x09af4258), inner(0x09af425c));
KIT_BODY(resident_a_change_action) {
  KIT_BEGIN(resident_a_change_action);
  KIT_FRAME_OPEN(RESIDENT_A_CHANGE_ACTION_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  psp_store_u16(reg(R_S3) + RESIDENT_ACTOR_P_CARRY_FLAG, 0);
  reg(R_A1) = kit::add(reg(R_S3), RESIDENT_ACTOR_P_ACTION_OBJECT);
  if ((reg(R_S2) & 0xFFFF) < PRE_STEP_COUNT) KIT_JUMP(psp_load_u32(FAM2_RESIDENT_A_CORE_PRE_STEPS + 4 * (reg(R_S2) & 0xFFFF)));
  goto finish;
  KIT_LABEL(0x09af4150);  // resident_a_change_action_case_a
  psp_store_u8(reg(R_S3) + GAME_ACTOR_GROUND, 0);
  if ((reg(R_S1) & 0xFFFF) == 16) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(1, actor_gauge3_raise_threshold);
  }
  goto finish;
  KIT_LABEL(0x09af4190);  // resident_a_change_action_case_b
  psp_store_u8(reg(R_S3) + GAME_ACTOR_GROUND, 0);
  if ((reg(R_S1) & 0xFFFF) == 2) {
    psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, LONG_ACTION_TIMER);
  } else {
    if ((reg(R_S1) & 0xFFFF) != 5 && (reg(R_S1) & 0xFFFF) != 6) psp_store_u16(reg(R_S3) + RESIDENT_ACTOR_P_CARRY_FLAG, 1);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = kit::add(reg(R_S3), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, actor_target_choice_switch);
  }
  goto finish;
  KIT_LABEL(0x09af41e4);  // resident_a_change_action_case_c
  psp_store_u8(reg(R_S3) + GAME_ACTOR_GROUND, 0);
  goto finish;
  KIT_LABEL(0x09af41ec);  // resident_a_change_action_case_d
  if ((reg(R_S1) & 0xFFFF) == 4) {
    psp_store_u8(reg(R_S3) + GAME_ACTOR_GROUND, 0);
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(3, actor_gauge3_end);
  } else if ((reg(R_S1) & 0xFFFF) != 1) {
    psp_store_u8(reg(R_S3) + GAME_ACTOR_GROUND, 0);
  }
  goto finish;
  KIT_LABEL(0x09af4228);  // resident_a_change_action_case_e
  if ((reg(R_S1) & 0xFFFF) == 2) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(4, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(5, actor_place_at_spawn);
    }
  }
  // 0x09af4258 resident_a_change_action_finish: a0 = actor, then (0x09af425c,
  // resident_a_change_action_tail) actor_change_action with the saved arguments, the frame
  // restored and released.
finish:;
  KIT_LABEL(0x09af4258);  // resident_a_change_action_finish
  reg(R_A0) = reg(R_S3);
  KIT_LABEL(0x09af425c);  // resident_a_change_action_tail
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4288 resident_a_end_action: a0 = actor. Normal speed, the end mark, (0,1) through the
// class's change with the carry flag kept across it, and the pair noted. s1 keeps the flag.
constexpr kit::frame_layout RESIDENT_A_END_ACTION_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resident_a_end_action) {
  KIT_BEGIN(resident_a_end_action);
  KIT_FRAME_OPEN(RESIDENT_A_END_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  reg(R_S1) = psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_P_CARRY_FLAG);
  RESA_CHANGE(1, R_S0, 0, 1, 0);
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_P_CARRY_FLAG, reg(R_S1));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4090 resident_a_shorten_timer_if_player_away: a0 = actor. A timer of 16 or more drops to
// 15 when the followed player is gone or in another area.
constexpr kit::frame_layout RESIDENT_A_SHORTEN_TIMER_IF_PLAYER_AWAY_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(resident_a_shorten_timer_if_player_away) {
  KIT_BEGIN(resident_a_shorten_timer_if_player_away);
  KIT_FRAME_OPEN(RESIDENT_A_SHORTEN_TIMER_IF_PLAYER_AWAY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) >= 16 &&
      (reg(R_V0) == 0 || psp_load_u16(reg(R_V0) + GAME_ACTOR_AREA) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA))) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, AWAY_TIMER);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af42f8 resident_a_carry_state: a0 = actor; v0 = -1 (posed, or in sets 4 to 6), -2 (held
// for a spawn), else the carry flag as 1 or 0.
KIT_BODY(resident_a_carry_state) {
  KIT_ENTER(resident_a_carry_state);
  const u32 actor = reg(R_A0);
  if (psp_load_u8(actor + GAME_ACTOR_GROUND) != 0 || kit::sub(psp_load_u8(actor + GAME_ACTOR_ACTION_SET), 4) < 3) {
    reg(R_V0) = 0xFFFFFFFFu;
  } else if (psp_load_u8(actor + GAME_ACTOR_SPAWN_HOLD) != 0) {
    reg(R_V0) = 0xFFFFFFFEu;
  } else {
    reg(R_V0) = psp_load_u16(actor + RESIDENT_ACTOR_P_CARRY_FLAG) != 0 ? 1 : 0;
  }
  KIT_RETURN();
}

}  // namespace game::game_task
