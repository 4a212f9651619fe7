// Family5ActorA's class routines around its actions: the change of action with its per-set
// preparations, the reset and start, the two hand-overs to the ground wait and to hovering, the
// wing beat, two state queries and the sound at joint 2. Main thread only, while the task overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_actor_a.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SET_COUNT = 7;
constexpr u32 AIRBORNE = 2;
constexpr u32 AIRBORNE_START = 0x1;  // in GAME_ACTOR_STAGE_VARIANT
constexpr u32 AIR_COUNTDOWN = 1800;
constexpr u32 WING_JOINT = 2;
constexpr u32 WING_SOUND_EXTRA = 6;
constexpr u32 SET5 = 5;
constexpr u32 FLAG_944_BIT = 0x20;

u32 action_change_of(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }
void scale_all(u32 actor, f32 v) {
  for (u32 i = 0; i < 12; i += 4) psp_store_float(actor + GAME_ACTOR_SIZE + i, v);
}
void change_args(u32 actor, u32 set, u32 number) {
  reg(R_A0) = actor;
  reg(R_A1) = set;
  reg(R_A2) = number;
  reg(R_A3) = 0;
}
// The hand-over's common fields before its change.
void hand_over(u32 actor, u32 ground) {
  psp_store_u8(actor + FAMILY5_ACTOR_A_CHARGE_LAUNCHED, 0);
  psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(actor + GAME_ACTOR_GROUND, ground);
}

}  // namespace

// 0x09b4df10 f5a_change_action: a0 = actor (s0), a1 = set (s1), a2 = number (s2), a3 = mode (s3).
// The scale back to the base scale, the set's preparation from the game's table, then the actor
// core's change with the arguments as given (0x09b4e060).
constexpr kit::frame_layout F5A_CHANGE_ACTION_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(f5a_change_action, inner(0x09b4df74), inner(0x09b4dfec), inner(0x09b4e02c), inner(0x09b4e05c),
            inner(0x09b4e060));
KIT_BODY(f5a_change_action) {
  KIT_BEGIN(f5a_change_action);
  KIT_FRAME_OPEN(F5A_CHANGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_CHARGE_LAUNCHED, 0);
  scale_all(reg(R_S0), psp_load_float(reg(R_S0) + FAMILY5_ACTOR_A_BASE_SCALE));
  if ((reg(R_S1) & 0xFFFF) < SET_COUNT) KIT_JUMP(psp_load_u32(F5A_CORE_SET_PREPARATIONS + 4 * (reg(R_S1) & 0xFFFF)));
  goto change;

  KIT_LABEL(0x09b4df74);
  {
    const u32 n = reg(R_S2) & 0xFFFF;
    if (n == 10) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
      scale_all(reg(R_S0), 0.0f);
      goto change;
    }
    if (!(n <= 2 || n == 6 || n == 7)) goto change;
  }
  goto copy_target;

  KIT_LABEL(0x09b4dfec);
  if ((reg(R_S2) & 0xFFFF) > 2) goto change;
copy_target:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(1, actor_resolve_target_point);
  goto change;

  KIT_LABEL(0x09b4e02c);
  if ((reg(R_S2) & 0xFFFF) != 2) goto change;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::record_mode46_value);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, actor_place_at_spawn);
  }
  goto change;

  KIT_LABEL(0x09b4e05c);
change:
  KIT_LABEL(0x09b4e060);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(4, actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b4e600 f5a_reset: a0 = actor (s0). Motion 1 of the kind's table, no velocity, full hit
// points, the base scale, the step and wing-sound fields cleared, the class's reset hook (slot
// +244), the hover bob restarted and the decision flag set.
constexpr kit::frame_layout F5A_RESET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f5a_reset) {
  KIT_ENTER(f5a_reset);
  KIT_FRAME_OPEN(F5A_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  psp_store_float(reg(R_S0) + FAMILY5_ACTOR_A_BASE_SCALE, psp_load_float(reg(R_S0) + GAME_ACTOR_BASE_SCALE));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_CHARGE_LAUNCHED, 0);
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_CHARGE_FLAG, 0);
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_MODE, 0);
  psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_COUNTER, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_OPERATION));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, f5a_hover_bob_init);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_set_flag_1755);
  KIT_FRAME_RETURN();
}

// 0x09b4e738 f5a_reset_entry: the reset as a jump.
KIT_BODY(f5a_reset_entry) {
  KIT_ENTER(f5a_reset_entry);
  KIT_TAIL(f5a_reset);
}

// 0x09b4e6a0 f5a_start: a0 = actor (s0). The reset, then action (2, 10) in the air with the
// 1800-frame countdown when bit 0 of +1170 says so, else the ground wait (0, 1) with it off.
constexpr kit::frame_layout F5A_START_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f5a_start) {
  KIT_ENTER(f5a_start);
  KIT_FRAME_OPEN(F5A_START_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, f5a_reset);
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT) & AIRBORNE_START) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
    psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_A_COUNTDOWN, AIR_COUNTDOWN);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
    change_args(reg(R_S0), 2, 10);
  } else {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_A_COUNTDOWN, 0xFFFF);
    change_args(reg(R_S0), 0, 1);
  }
  KIT_CALL_TO_NOADDR(2, action_change_of(reg(R_S0)));
  KIT_FRAME_RETURN();
}

// 0x09b4e740 f5a_enter_ground_wait: a0 = actor; on the ground, then (0, 1) as a jump.
KIT_BODY(f5a_enter_ground_wait) {
  KIT_ENTER(f5a_enter_ground_wait);
  hand_over(reg(R_A0), 0);
  change_args(reg(R_A0), 0, 1);
  KIT_JUMP(action_change_of(reg(R_A0)));
}

// 0x09b4e768 f5a_enter_hover: a0 = actor; in the air, then (2, 3) as a jump.
KIT_BODY(f5a_enter_hover) {
  KIT_ENTER(f5a_enter_hover);
  hand_over(reg(R_A0), AIRBORNE);
  change_args(reg(R_A0), 2, 3);
  KIT_JUMP(action_change_of(reg(R_A0)));
}

// 0x09b4de60 f5a_wing_sound_step: a0 = actor (s0). The wing beat at joint 2: sound 1 every 11th
// call in mode 2, sound 0 every 10th in mode 1; any other mode resets the count.
constexpr kit::frame_layout F5A_WING_SOUND_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f5a_wing_sound_step) {
  KIT_ENTER(f5a_wing_sound_step);
  KIT_FRAME_OPEN(F5A_WING_SOUND_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 mode = psp_load_u8(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_MODE);
    if (mode != 1 && mode != 2) {
      psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_COUNTER, 0);
      goto done;
    }
    if (psp_load_u16(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_COUNTER) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = mode == 2 ? 1 : 0;
      reg(R_A2) = WING_JOINT;
      reg(R_A3) = WING_SOUND_EXTRA;
      KIT_CALL_NOADDR(1, actor_joint_sound_play);
    }
  }
  {
    const u32 period = psp_load_u8(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_MODE) == 2 ? 11 : 10;
    const u32 n = kit::add(kit::sext16(psp_load_u16(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_COUNTER)), 1);
    psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_COUNTER, n == period ? 0 : n);
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09b4e5b0 f5a_flag_test_944: a0 = actor. v0 = 0 in set 5, else bit 0x20 of +944 as 0 or 1.
KIT_BODY(f5a_flag_test_944) {
  KIT_ENTER(f5a_flag_test_944);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) != SET5 &&
                      (psp_load_u8(reg(R_A0) + GAME_ACTOR_PART_STATES) & FLAG_944_BIT) != 0
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x09b4e5e8 f5a_charge_flag_get: a0 = actor; v0 = the charge flag byte.
KIT_BODY(f5a_charge_flag_get) {
  KIT_ENTER(f5a_charge_flag_get);
  reg(R_V0) = psp_load_u8(reg(R_A0) + FAMILY5_ACTOR_A_CHARGE_FLAG);
  KIT_RETURN();
}

// 0x09b4e5f0 f5a_joint2_sound: a0 = actor, a1 = sound; the sound at joint 2 with the extra value 6,
// as a jump.
KIT_BODY(f5a_joint2_sound) {
  KIT_ENTER(f5a_joint2_sound);
  reg(R_A2) = WING_JOINT;
  reg(R_A3) = WING_SOUND_EXTRA;
  KIT_TAIL(actor_joint_sound_play);
}

}  // namespace game::game_task
