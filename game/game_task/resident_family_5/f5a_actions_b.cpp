// Family5ActorA's flying manoeuvres and charges: the strafe around the target point, the dash in
// a random direction, the fly-in of an airborne start, the charge at the point and the burst
// charge that ends in a vanish. Step machines on +469, run once per frame by their set's routine.
// The float tests here are ordered compares. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_actor_a.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 AIRBORNE = 2;
constexpr u32 STRAFE_TURN = 0x3800;
constexpr f32 ANGLE_UNIT = std::bit_cast<f32>(0x38C90FDBu);  // 2 pi / 65536
constexpr f32 TWO_PI = 6.2831855f;
constexpr u32 PULSE_STEP = 0x777;

u32 step_of(u32 a) { return psp_load_u8(a + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 a, u32 s) { psp_store_u8(a + GAME_ACTOR_STATE_BYTES, s); }
f32 load(u32 a, u32 o) { return psp_load_float(a + o); }
void store(u32 a, u32 o, f32 v) { psp_store_float(a + o, v); }
u32 seed(u32 a) { return psp_load_u16(a + GAME_ACTOR_ACTION_SEED); }
bool count_down(u32 a) {
  const u32 n = kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, n);
  return kit::as_signed(n) <= 0;
}
void face_args(u32 a) {
  reg(R_A0) = a;
  reg(R_A1) = kit::add(a, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(a, GAME_ACTOR_TARGET_POINT);
}
f32 forward_left(u32 a) { return load(a, GAME_ACTOR_FORWARD_SPEED) - load(a, GAME_ACTOR_ACCELERATION_Z); }
void scale_all(u32 a, f32 v) {
  for (u32 i = 0; i < 12; i += 4) store(a, GAME_ACTOR_SIZE + i, v);
}
f32 base_scale(u32 a) { return load(a, FAMILY5_ACTOR_A_BASE_SCALE); }
void band_args(u32 a, u32 mode) {
  reg(R_A0) = a;
  reg(R_A1) = mode;
}
// The burst charge's pulse: the scale swings by 0.4 around the base scale with the phase +2000.
void pulse(u32 a) {
  const f32 s = vec::vsin(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(a + FAMILY5_ACTOR_A_PULSE_PHASE)))) *
                          ANGLE_UNIT);
  scale_all(a, base_scale(a) * (0.4f * s + 1.0f));
  psp_store_u16(a + FAMILY5_ACTOR_A_PULSE_PHASE, kit::add(psp_load_u16(a + FAMILY5_ACTOR_A_PULSE_PHASE), PULSE_STEP));
}

}  // namespace

// The end of a brake (s0 = the actor): when the forward speed has used up the deceleration, the
// hover weight back to 1, no velocity, the hover idle, and no move this frame.
#define F5A_BRAKE_END(N)                                                \
  if (forward_left(reg(R_S0)) <= 0.0f) {                                \
    store(reg(R_S0), FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, 1.0f);        \
    reg(R_A0) = reg(R_S0);                                              \
    KIT_CALL_NOADDR(N##1, eboot::actor_clear_velocity_acceleration);    \
    reg(R_A0) = reg(R_S0);                                              \
    KIT_CALL_NOADDR(N##2, f5a_enter_hover);                             \
    goto done;                                                          \
  }

// 0x09b4f018 f5a_strafe_action: a0 = actor (s0), a1 = side (s1). Facing 0x3800 off the line to
// the point (down for side 0), 90 frames of push forward, then the brake and the hover idle.
constexpr kit::frame_layout F5A_STRAFE_ACTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(f5a_strafe_action) {
  KIT_ENTER(f5a_strafe_action);
  KIT_FRAME_OPEN(F5A_STRAFE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_MODE, 1);
  face_args(reg(R_S0));
  KIT_CALL_NOADDR(1, yaw_between_points);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW,
                reg(R_S1) == 0 ? kit::sub(reg(R_V0) & 0xFFFF, STRAFE_TURN) : kit::add(reg(R_V0) & 0xFFFF, STRAFE_TURN));
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
    set_step(reg(R_S0), 1);
    store(reg(R_S0), FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, 0.6f);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 90);
    store(reg(R_S0), GAME_ACTOR_ACCELERATION_Z, 0.333f);
  } else if (step_of(reg(R_S0)) == 1) {
    band_args(reg(R_S0), 0);
    KIT_CALL_NOADDR(2, f5a_altitude_band_control);
    if (load(reg(R_S0), GAME_ACTOR_FORWARD_SPEED) < -6.4f) store(reg(R_S0), GAME_ACTOR_FORWARD_SPEED, -6.4f);
    if (count_down(reg(R_S0))) {
      store(reg(R_S0), GAME_ACTOR_ACCELERATION_Z, -load(reg(R_S0), GAME_ACTOR_FORWARD_SPEED) * 0.0625f);
      store(reg(R_S0), GAME_ACTOR_ACCELERATION_Y, 0.0f);
      set_step(reg(R_S0), 2);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    store(reg(R_S0), GAME_ACTOR_LIFT_A, load(reg(R_S0), GAME_ACTOR_LIFT_A) * 0.7f);
    F5A_BRAKE_END(3)
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, f5a_move_in_facing_frame);
done:
  KIT_FRAME_RETURN();
}

// 0x09b4f1b0 f5a_dash_action: a0 = actor (s0). A wait of 5 frames, a push by the acceleration quad
// of a random direction for 15 to 27 frames within the band and the limits, then the sideways and
// forward speed damped until they have nearly stopped, and the hover idle.
constexpr kit::frame_layout F5A_DASH_ACTION_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f5a_dash_action) {
  KIT_ENTER(f5a_dash_action);
  KIT_FRAME_OPEN(F5A_DASH_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_MODE, 1);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, seed(reg(R_S0)) & 3);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 5);
    goto move;
  }
  if (step_of(reg(R_S0)) == 1) {
    if (count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::add(15, kit::mul(4, seed(reg(R_S0)) & 3)));
      const u32 quad = DASH_ACCELERATIONS + 16 * psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP);
      for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_S0) + GAME_ACTOR_ACCELERATION + i, psp_load_u32(quad + i));
    }
    goto move;
  }
  if (step_of(reg(R_S0)) == 2) {
    band_args(reg(R_S0), 0);
    KIT_CALL_NOADDR(2, f5a_altitude_band_control);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = DASH_LIMITS;
    KIT_CALL_NOADDR(3, f5a_limit_velocity);
    if (!count_down(reg(R_S0))) goto move;
    set_step(reg(R_S0), 3);
    store(reg(R_S0), GAME_ACTOR_ACCELERATION_Z, 0.0f);
    store(reg(R_S0), GAME_ACTOR_ACCELERATION, 0.0f);
  } else if (step_of(reg(R_S0)) != 3) {
    goto move;
  }
  store(reg(R_S0), GAME_ACTOR_VELOCITY, load(reg(R_S0), GAME_ACTOR_VELOCITY) * 0.876f);
  store(reg(R_S0), GAME_ACTOR_FORWARD_SPEED, load(reg(R_S0), GAME_ACTOR_FORWARD_SPEED) * 0.876f);
  if (vec::fabs(load(reg(R_S0), GAME_ACTOR_VELOCITY)) + vec::fabs(load(reg(R_S0), GAME_ACTOR_FORWARD_SPEED)) < 0.03f) {
    set_step(reg(R_S0), 4);
    store(reg(R_S0), GAME_ACTOR_FORWARD_SPEED, 0.0f);
    store(reg(R_S0), GAME_ACTOR_VELOCITY, 0.0f);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, f5a_enter_hover);
    goto done;
  }
move:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, f5a_move_in_facing_frame);
done:
  KIT_FRAME_RETURN();
}

// 0x09b4f370 f5a_fly_in_action: a0 = actor (s0). A random pitch and turn and a fast flight along
// them while the actor grows from nothing to its base scale over 15 to 24 frames, then a brake of
// about 40 frames and the hover idle. The pitch stays as it was left.
constexpr kit::frame_layout F5A_FLY_IN_ACTION_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f5a_fly_in_action) {
  KIT_ENTER(f5a_fly_in_action);
  KIT_FRAME_OPEN(F5A_FLY_IN_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    {
      const u32 a = reg(R_S0);
      psp_store_u8(a + GAME_ACTOR_FRAME_MARK, 1);
      psp_store_u8(a + GAME_ACTOR_GROUND, AIRBORNE);
      set_step(a, 1);
      store(a, FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, 0.0f);
      const u32 length = kit::add(15, kit::mul(3, seed(a) & 3));
      psp_store_u32(a + GAME_ACTOR_STEP_TIMER, length);
      psp_store_u16(a + FAMILY5_ACTOR_A_FLY_IN_GROWTH, length);
      psp_store_u32(a + GAME_ACTOR_PITCH, kit::add(psp_load_u32(a + GAME_ACTOR_PITCH), kit::add(seed(a) & 0x0F00, 0x600)));
      psp_store_u32(a + GAME_ACTOR_YAW, kit::add(psp_load_u32(a + GAME_ACTOR_YAW),
                                                 kit::sub(kit::mul(256, kit::srl(seed(a), 12) & 15), 0x780)));
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    {
      const u32 a = reg(R_S0);
      store(a, GAME_ACTOR_FORWARD_SPEED,
            static_cast<f32>(kit::as_signed(kit::add(50, kit::mul(7, kit::srl(seed(a), 2) & 3)))));
      const f32 p = static_cast<f32>(kit::as_signed(psp_load_u32(a + GAME_ACTOR_PITCH))) * 360.0f / 65536.0f / 360.0f *
                    TWO_PI;
      const f32 s = vec::vsin(p), c = vec::vcos(p);
      const f32 vy = load(a, GAME_ACTOR_LIFT_A), vz = load(a, GAME_ACTOR_FORWARD_SPEED);
      store(a, GAME_ACTOR_LIFT_A, c * vy - s * vz);
      store(a, GAME_ACTOR_FORWARD_SPEED, s * vy + c * vz);
      psp_store_u16(a + GAME_ACTOR_COUNTDOWN_698_, 5);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(2, f5a_joint2_sound);
  } else if (step_of(reg(R_S0)) == 1) {
    band_args(reg(R_S0), 0);
    KIT_CALL_NOADDR(3, f5a_altitude_band_control);
    {
      const u32 a = reg(R_S0);
      psp_store_u16(a + GAME_ACTOR_COUNTDOWN_698_, 5);
      psp_store_u8(a + FAMILY5_ACTOR_A_WING_SOUND_MODE, 1);
      const u32 length = kit::sext16(psp_load_u16(a + FAMILY5_ACTOR_A_FLY_IN_GROWTH));
      const u32 left = psp_load_u32(a + GAME_ACTOR_STEP_TIMER);
      scale_all(a, kit::div_s(base_scale(a) * static_cast<f32>(kit::as_signed(kit::sub(length, left))),
                              static_cast<f32>(kit::as_signed(length))));
      if (count_down(a)) {
        set_step(a, 2);
        for (u32 i = 0; i < 16; i += 4) store(a, GAME_ACTOR_ACCELERATION + i, load(a, GAME_ACTOR_VELOCITY + i) * -0.025f);
        scale_all(a, base_scale(a));
        store(a, FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, 1.0f);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_MODE, 1);
    if (forward_left(reg(R_S0)) <= 0.0f) {
      set_step(reg(R_S0), 3);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, f5a_enter_hover);
      goto done;
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, f5a_move_in_facing_frame);
done:
  KIT_FRAME_RETURN();
}

// 0x09b4f6d8 f5a_charge_action: a0 = actor (s0), a1 = form (s1, its low byte). A wind-up of 10
// frames, the launch at the target point with a task object and the record's push over the way
// (capped by the record), then the brake and the hover idle.
constexpr kit::frame_layout F5A_CHARGE_ACTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(f5a_charge_action) {
  KIT_ENTER(f5a_charge_action);
  KIT_FRAME_OPEN(F5A_CHARGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_CHARGE_FLAG, 1);
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_MODE, 2);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 10);
    store(reg(R_S0), FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, 1.0f);
  } else if (step_of(reg(R_S0)) == 1) {
    band_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(2, f5a_altitude_band_control);
    if (count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_CHARGE_LAUNCHED, 1);
      {
        const u32 v = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT));
        reg(R_A2) = (seed(reg(R_S0)) & 0x1F) < psp_load_u16(kit::add(CHARGE_THRESHOLDS, kit::mul(2, v))) ? 2 : 0;
      }
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(3, spawn_task_object_31);
      face_args(reg(R_S0));
      KIT_CALL_NOADDR(4, yaw_between_points);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
      store(reg(R_S0), GAME_ACTOR_ACCELERATION_Y, 0.0f);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      guest_regs.f[12] = 500.0f;
      guest_regs.f[13] = -400.0f;
      KIT_CALL_NOADDR(5, actor_approach_begin);
      {
        const u32 a = reg(R_S0);
        const u32 v = kit::sext16(psp_load_u16(a + GAME_ACTOR_SIZE_VARIANT));
        const u32 rec = kit::add(CHARGE_RECORDS, kit::add(kit::mul(16, v), kit::mul(8, reg(R_S1))));
        if (load(a, GAME_ACTOR_APPROACH_LEFT) > psp_load_float(rec)) store(a, GAME_ACTOR_APPROACH_LEFT, psp_load_float(rec));
        store(a, GAME_ACTOR_ACCELERATION_Z, psp_load_float(rec + 4));
        store(a, FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, 0.0f);
        store(a, GAME_ACTOR_ACCELERATION_Y, 0.0f);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    const u32 a = reg(R_S0);
    store(a, GAME_ACTOR_LIFT_A, load(a, GAME_ACTOR_LIFT_A) * 0.6f);
    store(a, GAME_ACTOR_APPROACH_LEFT, load(a, GAME_ACTOR_APPROACH_LEFT) - load(a, GAME_ACTOR_FORWARD_SPEED));
    if (load(a, GAME_ACTOR_APPROACH_LEFT) < 0.0f) {
      psp_store_u8(a + FAMILY5_ACTOR_A_CHARGE_LAUNCHED, 0);
      psp_store_u8(a + FAMILY5_ACTOR_A_CHARGE_FLAG, 0);
      store(a, GAME_ACTOR_ACCELERATION_Z, -load(a, GAME_ACTOR_FORWARD_SPEED) * 0.025f);
      set_step(a, 3);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_CHARGE_FLAG, 0);
    F5A_BRAKE_END(6)
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, f5a_move_in_facing_frame);
done:
  KIT_FRAME_RETURN();
}

// 0x09b4f918 f5a_burst_charge_action: a0 = actor (s0). A pulsing wind-up of 20 frames, the drive at
// the point (at most 9.6 a frame, the way capped at 1600) turning toward the target, then the
// burst at joint 2 (when the actor's record matches) and the vanish without fade (5, 1).
constexpr kit::frame_layout F5A_BURST_CHARGE_ACTION_FRAME{48, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f5a_burst_charge_action) {
  KIT_ENTER(f5a_burst_charge_action);
  KIT_FRAME_OPEN(F5A_BURST_CHARGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_CHARGE_FLAG, 1);
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_A_WING_SOUND_MODE, 2);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 20);
    store(reg(R_S0), FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, 1.0f);
    psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_A_PULSE_PHASE, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    band_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(2, f5a_altitude_band_control);
    if (count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      store(reg(R_S0), GAME_ACTOR_ACCELERATION_Z, 0.4f);
      face_args(reg(R_S0));
      KIT_CALL_NOADDR(3, yaw_between_points);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      guest_regs.f[12] = 500.0f;
      guest_regs.f[13] = -50.0f;
      KIT_CALL_NOADDR(4, actor_approach_begin);
      if (load(reg(R_S0), GAME_ACTOR_APPROACH_LEFT) > 1600.0f) store(reg(R_S0), GAME_ACTOR_APPROACH_LEFT, 1600.0f);
      store(reg(R_S0), FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, 0.0f);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    band_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(5, f5a_altitude_band_control);
    if (load(reg(R_S0), GAME_ACTOR_FORWARD_SPEED) > 9.6f) store(reg(R_S0), GAME_ACTOR_FORWARD_SPEED, 9.6f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 32;
    reg(R_A2) = 2;
    KIT_CALL_NOADDR(6, actor_approach_step);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, eboot::actor_id666_matches_record);
      if (reg(R_V0) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = kit::add(reg(R_SP), 16);
        reg(R_A2) = 2;
        KIT_CALL_NOADDR(8, eboot::model_joint_position_get);
        reg(R_A0) = kit::add(reg(R_SP), 16);
        reg(R_A1) = 0;
        guest_regs.f[12] = 1.0f;
        KIT_CALL_NOADDR(9, game_sub::spawn_class0e_at_position);
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = kit::add(reg(R_SP), 16);
        reg(R_A2) = 34;
        reg(R_A3) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
        reg(R_T0) = 0;
        KIT_CALL_NOADDR(10, spawn_task_object_11);
      }
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 5;
      reg(R_A2) = 1;
      reg(R_A3) = 3;
      KIT_CALL_TO_NOADDR(11, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
      goto done;
    }
  }
  pulse(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, f5a_move_in_facing_frame);
done:
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
