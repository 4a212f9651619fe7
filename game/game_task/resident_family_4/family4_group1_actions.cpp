// The family-4 residents' set-2 actions of kinds 51, 61 and 84: the two pauses in motion 4, the
// turn in place toward the target point, motion 21 and motion 22 with their marks and spawns,
// and the run over the planned distance. Any other kind finishes its action at once. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/family4_action_forms.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/family4_actor.h"

namespace game::game_task {
namespace {

using namespace family4;


constexpr u32 SLOW_TURN_PERIOD = 40, FAST_TURN_PERIOD = 20;
constexpr f32 SLOW_TURN = 409.6f, FAST_TURN = 819.2f;
constexpr u32 MOTION_21 = 1021, MOTION_22 = 1022;
constexpr u32 RUN_START = 100;
constexpr u32 RUN_TURN = 16;
constexpr u32 RUN_CUE_JOINT = 19;
constexpr u32 RUN_SOUND = 66;
constexpr u32 GROUND_OBJECT = 20;
constexpr u32 STEP_SHAKE = 5;
constexpr u32 POINT_SLOT = 0;  // the run's ground-object point in the 32-byte frame

// The held state's marks of group 1's actions.
void mark_held() {
  put8(GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 2);
}
void mark_parts() {
  put8(GAME_ACTOR_SLOPE_HOLD, 2);
  put8(GAME_ACTOR_ENTRY_REFUSED, 2);
}
// The turn step of the turn in place: the motion speed times the rate, truncated unsigned.
u32 turn_step(bool slow) {
  const f32 x = motion_speed() * (slow ? SLOW_TURN : FAST_TURN);
  if (x >= 2147483648.0f) return kit::trunc_w(x - 2147483648.0f) | 0x80000000u;
  return kit::trunc_w(x);
}
u32 counter() { return frame_counter(); }

}  // namespace

// The kind test of group 1's actions: other kinds finish at once.
#define F4_GROUP1_ONLY(N)                                               \
  KIT_CALL_NOADDR_WITH(N##0, family4_kind_is_51_61_84, kit::reg(R_S0)); \
  if (reg(R_V0) == 0) {                                                 \
    KIT_CALL_NOADDR_WITH(N##1, family4_finish_action, kit::reg(R_S0));  \
    goto done;                                                          \
  }

// 0x09b36a20 family4_action_pause30: a0 = actor. Motion 4 for 30 frames, ending only once the
// actor is controlled.
KIT_BODY(family4_action_pause30) {
  KIT_BEGIN(family4_action_pause30);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GROUP1_ONLY(1);
  mark_held();
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 4, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 30);
  } else if (step() == 1) {
    const u32 t = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);
    if (kit::as_signed(t) > 0) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(t, 1));
    if (get8(GAME_ACTOR_CONTROLLED) != 0 && kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) <= 0) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(3, family4_finish_action_b, kit::reg(R_S0));
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b37128 family4_action_pause90: a0 = actor. Motion 4 for 90 frames.
KIT_BODY(family4_action_pause90) {
  KIT_BEGIN(family4_action_pause90);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  mark_held();
  F4_GROUP1_ONLY(1);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 4, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 90);
  } else if (step() == 1 && !count_down(GAME_ACTOR_STEP_TIMER)) {
    step_to(2);
    KIT_CALL_NOADDR_WITH(3, family4_finish_action_b, kit::reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b36ce8 family4_action_turn_to_point: a0 = actor, a1 = rate (0 slow, else fast). Motion 4,
// turning the shorter way toward the yaw of the target point taken at the start; done at the
// first check frame (every 40 or 20 frames) with the yaw within a step of it.
KIT_BODY(family4_action_turn_to_point) {
  KIT_BEGIN(family4_action_turn_to_point);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  reg(R_S1) = reg(R_A1);  // the whole word
  F4_GROUP1_ONLY(1);
  mark_held();
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, yaw_between_points);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0));
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 4, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, reg(R_S1) == 0 ? SLOW_TURN_PERIOD : FAST_TURN_PERIOD);
  } else if (step() == 1) {
    const u32 n = turn_step(reg(R_S1) == 0);
    const u32 yaw = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW);
    const u32 aim = psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET);
    const u32 d = kit::sub(aim, yaw & 0xFFFF) & 0xFFFF;
    const bool within = (kit::add(d, n) & 0xFFFF) < kit::mul(2, n);
    if (count_down(GAME_ACTOR_STEP_TIMER)) {
      u32 next = aim;
      if (!within) next = (d < 0x8000 ? kit::add(yaw, n) : kit::sub(yaw, n)) & 0xFFFF;
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, next);
    } else if (within) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(4, family4_finish_action_b, kit::reg(R_S0));
    } else {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, reg(R_S1) == 0 ? SLOW_TURN_PERIOD : FAST_TURN_PERIOD);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b36920 family4_action_motion21: a0 = actor. Motion 21 (kept when it already plays), the part
// marks from frame 80 on, then the held state through family4_finish_action_b.
KIT_BODY(family4_action_motion21) {
  KIT_BEGIN(family4_action_motion21);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GROUP1_ONLY(1);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_TURNING, 0);
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != MOTION_21) {
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 21, 0, 0);
    }
    put8(GAME_ACTOR_FRAME_MARK, 1);
    put8(GAME_ACTOR_GROUND, 0);
  } else if (step() == 1) {
    guest_regs.f[12] = (80.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      mark_parts();
      psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 2);
    }
    if (ended()) {
      step_to(2);
      put8(GAME_ACTOR_FRAME_MARK, 0);
      KIT_CALL_NOADDR_WITH(4, family4_finish_action_b, kit::reg(R_S0));
    }
  }
  put8(GAME_ACTOR_HIT_LOCKOUT, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b36af8 family4_action_motion22_spawns: a0 = actor, a1 = mode (1 refreshes the health
// bracket at the start). Motion 22 (kept when it already plays) with task objects 6 at frame 2
// (scaled by the motion speed) and 7 at frame 52, the part marks before frame 40, then the finish.
KIT_BODY(family4_action_motion22_spawns) {
  KIT_BEGIN(family4_action_motion22_spawns);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GROUP1_ONLY(1);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_TURNING, 0);
    put8(GAME_ACTOR_GROUND, 0);
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != MOTION_22) {
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 22, 0, 0);
      mark_held();
    } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) {
      mark_held();
    }
    put8(GAME_ACTOR_FRAME_MARK, 1);
    if (reg(R_S1) == 1) {
      KIT_CALL_NOADDR_WITH(3, actor_add_damage_points, kit::reg(R_S0), kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HP_BRACKET)));
    }
  } else if (step() == 1) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) {
      mark_held();
    } else {
      guest_regs.f[12] = (motion_speed() == 1.0f ? 2.0f : 2.0f * motion_speed()); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = 6;
        KIT_CALL_NOADDR(5, spawn_task_object_26);
      }
      guest_regs.f[12] = (52.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = 7;
        KIT_CALL_NOADDR(7, spawn_task_object_26);
      }
      guest_regs.f[12] = (40.0f); KIT_CALL_NOADDR_WITH(8, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) == 0) mark_parts();
    }
    if (ended()) {
      step_to(2);
      put8(GAME_ACTOR_FRAME_MARK, 0);
      KIT_CALL_NOADDR_WITH(9, family4_finish_action, kit::reg(R_S0));
    }
  }
  put8(GAME_ACTOR_HIT_LOCKOUT, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b36f10 family4_action_run_distance: a0 = actor, a1 = speed (0: 70.0, else 100.0). Motion 4
// from frame 100, straight along the starting yaw until the distance +1900 is used up, with a
// camera shake and footstep every 8 counts and, for kind 84 in the played area, ground objects.
constexpr kit::frame_layout FAMILY4_ACTION_RUN_DISTANCE_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};
KIT_BODY(family4_action_run_distance) {
  KIT_BEGIN(family4_action_run_distance);
  KIT_FRAME_OPEN(FAMILY4_ACTION_RUN_DISTANCE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  F4_GROUP1_ONLY(1);
  mark_held();
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 4, 0, RUN_START);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, reg(R_S1) == 0 ? 70.0f : 100.0f);
    psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_ANGLES, psp_load_u32(reg(R_S0) + GAME_ACTOR_PITCH));
    psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_ROLL, 0);
    goto done;
  }
  if (step() != 1) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), FAMILY4_ACTOR_MOVE_ANGLES);
  KIT_CALL_NOADDR(4, actor_move_and_accelerate);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = RUN_TURN;
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(5, actor_approach_step);
  if ((counter() & 7) == 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = STEP_SHAKE;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(6, eboot::camera_shake_from_actor);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = RUN_SOUND;
    reg(R_A2) = RUN_CUE_JOINT;
    KIT_CALL_NOADDR(7, family4_sound_at_joint);
  }
  if (kind_of(reg(R_S0)) == 84 &&
      psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) == psp_load_u16(game_state() + GAME_STATE_AREA_ID)) {
    const u32 point = kit::add(reg(R_SP), POINT_SLOT);
    psp_store_float(point, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION));
    psp_store_float(point + VEC4_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT));
    psp_store_float(point + VEC4_Z, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z));
    psp_store_float(point + VEC4_W, 1.0f);
    if ((counter() & 3) != 0) {
      reg(R_A0) = point;
      reg(R_A1) = GROUND_OBJECT;
      freg(12) = 20.0f;
      KIT_CALL_NOADDR(8, game_sub::spawn_class0d_at_position);
    }
  }
  if (psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) <= 0.0f) {
    step_to(2);
    KIT_CALL_NOADDR_WITH(9, family4_finish_action_b, kit::reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
