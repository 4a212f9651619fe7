// The em59 monster's keyframed velocity curves: a curve set names a vertical and a forward key
// array in the overlay's data; each update the step sets the velocity that carries the monster
// from one key's value to the next over the stretch of the action clock, advances the clock by
// layer 0's frame step and, while the monster moves (+640 = 2), moves it by the velocity turned
// by its yaw. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"
#include "game_records/em59/velocity_curve_key.h"

namespace game::em59 {
namespace {

using kit::reg;

constexpr u32 MOVING = 2;
constexpr u32 Y_AT_END = 2, Z_AT_END = 4;
constexpr f32 FALL_LIMIT = -50.0f, FALL_STEP = 1.0f;
constexpr u32 FRAME = 16;

struct CurveStart {
  u32 y_active, z_active, clock;
};
constexpr CurveStart STARTS[] = {{1, 0, 58}, {1, 1, 102}, {1, 1, 78}};

f32 frame_step(u32 actor) { return psp_load_float(actor + GAME_ACTOR_LAYER0_STEP); }
f32 key_frame(u32 key) { return psp_load_float(key + VELOCITY_CURVE_KEY_FRAME); }
f32 key_value(u32 key) { return psp_load_float(key + VELOCITY_CURVE_KEY_VALUE); }

// The velocity from the key before `key` to `key`, at the frame step s.
f32 curve_speed(u32 key, f32 s) {
  const u32 before = key - VELOCITY_CURVE_KEY_SIZE;
  return (key_value(key) - key_value(before)) / ((key_frame(key) - key_frame(before)) / s);
}

// The clock's value when no curve may change a velocity (at 0 and at 1), as a float in f0.
bool clock_holds(u32 actor) {
  guest_regs.f[0] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + EM59_MONSTER_CURVE_CLOCK))));
  return guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f;
}

}  // namespace

// 0x09d1d540 em59_velocity_curves_start: a0 the monster, a1 the curve set (low byte); no result.
// Ends in a tail call of the velocity and acceleration clear.
KIT_BODY(em59_velocity_curves_start) {
  KIT_ENTER(em59_velocity_curves_start);
  const u32 m = reg(R_A0);
  psp_store_u8(m + EM59_MONSTER_CURVE_X_ACTIVE, 0);
  psp_store_u8(m + EM59_MONSTER_CURVE_Y_ACTIVE, 0);
  psp_store_u8(m + EM59_MONSTER_CURVE_Z_ACTIVE, 0);
  psp_store_u8(m + EM59_MONSTER_CURVE_SET, reg(R_A1) & 0xFF);
  const u32 set = psp_load_u8(m + EM59_MONSTER_CURVE_SET);
  if (set < std::size(STARTS)) {
    psp_store_u8(m + EM59_MONSTER_CURVE_Y_ACTIVE, STARTS[set].y_active);
    psp_store_u8(m + EM59_MONSTER_CURVE_Z_ACTIVE, STARTS[set].z_active);
    psp_store_u16(m + EM59_MONSTER_CURVE_CLOCK, STARTS[set].clock);
  }
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
}

// 0x09d1d5b8 em59_curve_step_x: the curve that never runs; v0 = 0.
KIT_BODY(em59_curve_step_x) {
  KIT_ENTER(em59_curve_step_x);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d1d5c0 em59_curve_step_y: a0 the monster; v0 = 2 at the curve's end, else 0. The scan
// 0x09d1d62c runs with a1 = key i, f0 = the clock; it leaves through 0x09d1d6e8.
KIT_ENTRIES(em59_curve_step_y, inner(0x09d1d62c), inner(0x09d1d6e8));
KIT_BODY(em59_curve_step_y) {
  KIT_BEGIN(em59_curve_step_y);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(EM59_VERTICAL_CURVES + 4 * psp_load_u8(reg(R_A0) + EM59_MONSTER_CURVE_SET));
  if (reg(R_A1) == 0 || clock_holds(reg(R_A0))) goto done;
  reg(R_A1) = kit::add(reg(R_A1), VELOCITY_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d1d62c);  // key i: passed over while 0.0 < frame < clock
  while (key_frame(reg(R_A1)) < guest_regs.f[0] && 0.0f < key_frame(reg(R_A1))) {
    reg(R_A1) = kit::add(reg(R_A1), VELOCITY_CURVE_KEY_SIZE);
  }
  if (key_frame(reg(R_A1)) == 0.0f) {  // the free-fall end
    const f32 vy = psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A);
    if (vy > FALL_LIMIT) psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, vy - FALL_STEP);
    reg(R_V0) = Y_AT_END;
  } else if (key_frame(reg(R_A1)) < 0.0f) {  // the stop end
    psp_store_u16(reg(R_A0) + EM59_MONSTER_CURVE_CLOCK, 0);
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, 0.0f);
    reg(R_V0) = Y_AT_END;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, curve_speed(reg(R_A1), frame_step(reg(R_A0))));
  }
done:
  KIT_LABEL(0x09d1d6e8);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1d6f0 em59_curve_step_z: a0 the monster; v0 = 4 at the curve's end, else 0. The scan
// 0x09d1d75c runs with a1 = key i, f0 = the clock; it leaves through 0x09d1d7d0.
KIT_ENTRIES(em59_curve_step_z, inner(0x09d1d75c), inner(0x09d1d7d0));
KIT_BODY(em59_curve_step_z) {
  KIT_BEGIN(em59_curve_step_z);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(EM59_FORWARD_CURVES + 4 * psp_load_u8(reg(R_A0) + EM59_MONSTER_CURVE_SET));
  if (reg(R_A1) == 0 || clock_holds(reg(R_A0))) goto done;
  reg(R_A1) = kit::add(reg(R_A1), VELOCITY_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d1d75c);  // key i: passed over while frame < clock and frame is not 0.0
  while (key_frame(reg(R_A1)) < guest_regs.f[0] && key_frame(reg(R_A1)) != 0.0f) {
    reg(R_A1) = kit::add(reg(R_A1), VELOCITY_CURVE_KEY_SIZE);
  }
  if (key_frame(reg(R_A1)) == 0.0f) {
    reg(R_V0) = Z_AT_END;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, curve_speed(reg(R_A1), frame_step(reg(R_A0))));
  }
done:
  KIT_LABEL(0x09d1d7d0);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1d7d8 em59_velocity_curves_step: a0 the monster; v0 = the curves' end flags (2, 4).
// 16-byte frame (its slots chosen here): s0 (the monster) +0, s1 (the flags) +4, ra +8.
constexpr kit::frame_layout EM59_VELOCITY_CURVES_STEP_FRAME{
    FRAME, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em59_velocity_curves_step) {
  KIT_BEGIN(em59_velocity_curves_step);
  KIT_FRAME_OPEN(EM59_VELOCITY_CURVES_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + EM59_MONSTER_CURVE_X_ACTIVE) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, em59_curve_step_x);
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM59_MONSTER_CURVE_Y_ACTIVE) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em59_curve_step_y);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM59_MONSTER_CURVE_Z_ACTIVE) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em59_curve_step_z);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + EM59_MONSTER_CURVE_CLOCK,
                kit::add(psp_load_u16(reg(R_S0) + EM59_MONSTER_CURVE_CLOCK), kit::trunc_w(frame_step(reg(R_S0)))) & 0xFFFF);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == MOVING) {
    psp_store_u32(reg(R_S0) + EM59_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + EM59_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + EM59_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM59_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
