// The em40 velocity curves: scripted speed profiles in the overlay's data, followed by the layer-0
// frame (the frame curve move) or by the curve clock of the curve state (the Y and Z curve steps),
// and the choice of the curve state. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em40/em40_curve_point.h"
#include "game_records/em40/em40_monster.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;

namespace {

constexpr u32 STATE_COUNT = 15;
constexpr f32 FALL_LIMIT = -50.0f;
// em40_frame_curve_move: 16-byte frame, ra +12.
constexpr u32 FRAME = 16, RA_SLOT = 12;

f32 x_of(u32 point) { return psp_load_float(point + EM40_CURVE_POINT_X); }
f32 y_of(u32 point) { return psp_load_float(point + EM40_CURVE_POINT_Y); }
// The slope of the segment that ends at `point`, per frame step s.
f32 slope(u32 point, f32 s) {
  const u32 prev = point - EM40_CURVE_POINT_SIZE;
  return (y_of(point) - y_of(prev)) / ((x_of(point) - x_of(prev)) / s);
}
f32 frame_step(u32 actor) { return psp_load_float(actor + GAME_ACTOR_LAYER0_STEP); }
f32 curve_clock(u32 actor) {
  return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + EM40_MONSTER_CURVE_CLOCK))));
}
u32 state_curve(u32 table, u32 actor) { return psp_load_u32(table + 4 * psp_load_u8(actor + EM40_MONSTER_CURVE_STATE)); }

}  // namespace

// 0x09d1c880 em40_frame_curve_move: a0 the actor, a1 the curve number. Velocity Y from the curve
// at the layer-0 frame, then the move with the angles (0, yaw, 0). The search loop 0x09d1c8f0
// runs with v1 = the point tested and f0 = the frame; 0x09d1c964 is the move.
constexpr kit::frame_layout EM40_FRAME_CURVE_MOVE_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(em40_frame_curve_move, inner(0x09d1c8f0), inner(0x09d1c964));
KIT_BODY(em40_frame_curve_move) {
  KIT_BEGIN(em40_frame_curve_move);
  KIT_FRAME_OPEN(EM40_FRAME_CURVE_MOVE_FRAME);
  reg(R_V1) = psp_load_u32(EM40_FRAME_CURVES + 4 * reg(R_A1));
  if (reg(R_V1) == 0 || psp_load_u8(reg(R_A0) + GAME_ACTOR_ANIMATION_GATE) != 0) goto done;
  guest_regs.f[0] = psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_FRAME);
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, y_of(reg(R_V1)));
    goto move;
  }
  reg(R_V1) = kit::add(reg(R_V1), EM40_CURVE_POINT_SIZE);
search:
  KIT_LABEL(0x09d1c8f0);  // v1 = the point, f0 = the frame
  if (x_of(reg(R_V1)) < guest_regs.f[0] && x_of(reg(R_V1)) != 0.0f) {
    reg(R_V1) = kit::add(reg(R_V1), EM40_CURVE_POINT_SIZE);
    goto search;
  }
  if (x_of(reg(R_V1)) != 0.0f) psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, slope(reg(R_V1), frame_step(reg(R_A0))));
move:
  KIT_LABEL(0x09d1c964);
  psp_store_u32(reg(R_A0) + EM40_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(reg(R_A0) + EM40_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_A0) + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_A0) + EM40_MONSTER_MOVE_ANGLES + 8, 0);
  reg(R_A1) = kit::add(reg(R_A0), EM40_MONSTER_MOVE_ANGLES);
  KIT_CALL_NOADDR(1, game_task::actor_move_by_velocity);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c988 em40_curve_state_set: a0 the actor, a1 the state. The curve switches off, the state
// stored, the state's switches and clock through the state entries 0x09d1c9c4 .. 0x09d1ca78, and
// the velocity and acceleration cleared by the tail jump.
KIT_ENTRIES(em40_curve_state_set, inner(0x09d1c9c4), inner(0x09d1c9d8), inner(0x09d1c9ec), inner(0x09d1ca04),
            inner(0x09d1ca1c), inner(0x09d1ca30), inner(0x09d1ca48), inner(0x09d1ca58), inner(0x09d1ca6c),
            inner(0x09d1ca78));
KIT_BODY(em40_curve_state_set) {
  KIT_BEGIN(em40_curve_state_set);
  for (u32 i = 0; i < 3; ++i) psp_store_u8(reg(R_A0) + EM40_MONSTER_CURVE_FLAGS + i, 0);
  psp_store_u8(reg(R_A0) + EM40_MONSTER_CURVE_STATE, reg(R_A1) & 0xFF);
  if ((reg(R_A1) & 0xFF) >= STATE_COUNT) goto clear;
  KIT_JUMP(psp_load_u32(EM40_CURVE_STATE_CASES + 4 * (reg(R_A1) & 0xFF)));

#define EM40_CURVE_STATE(LABEL, Z_ON, CLOCK)                               \
  KIT_LABEL(LABEL);                                                        \
  psp_store_u8(reg(R_A0) + EM40_MONSTER_CURVE_FLAGS + 1, 1);               \
  psp_store_u8(reg(R_A0) + EM40_MONSTER_CURVE_FLAGS + 2, (Z_ON));          \
  psp_store_u16(reg(R_A0) + EM40_MONSTER_CURVE_CLOCK, (CLOCK));            \
  goto clear
  EM40_CURVE_STATE(0x09d1c9c4, 0, 38);
  EM40_CURVE_STATE(0x09d1c9d8, 0, 30);
  EM40_CURVE_STATE(0x09d1c9ec, 1, 60);
  EM40_CURVE_STATE(0x09d1ca04, 1, 76);
  EM40_CURVE_STATE(0x09d1ca1c, 1, 0);
  EM40_CURVE_STATE(0x09d1ca30, 1, 92);
  EM40_CURVE_STATE(0x09d1ca48, 0, 0);
  EM40_CURVE_STATE(0x09d1ca58, 0, 36);
  EM40_CURVE_STATE(0x09d1ca6c, 0, 0);
#undef EM40_CURVE_STATE

clear:
  KIT_LABEL(0x09d1ca78);
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  KIT_END();
}

// 0x09d1ca80 em40_curve_step_none: v0 = 0.
KIT_BODY(em40_curve_step_none) {
  KIT_ENTER(em40_curve_step_none);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d1ca88 em40_curve_step_y: a0 the actor. Velocity Y from the state's Y curve at the curve
// clock; v0 = 2 at the curve's end (falling on to -50.0) or at a stop record (which also stops
// the clock and the motion), else 0. The search 0x09d1caf4 runs with v1 = the point and f0 = the
// clock; 0x09d1cbb0 returns v0.
KIT_ENTRIES(em40_curve_step_y, inner(0x09d1caf4), inner(0x09d1cbb0));
KIT_BODY(em40_curve_step_y) {
  KIT_BEGIN(em40_curve_step_y);
  reg(R_V0) = 0;
  reg(R_V1) = state_curve(EM40_CURVE_Y_TABLE, reg(R_A0));
  if (reg(R_V1) == 0) goto done;
  guest_regs.f[0] = curve_clock(reg(R_A0));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_V1) = kit::add(reg(R_V1), EM40_CURVE_POINT_SIZE);
search:
  KIT_LABEL(0x09d1caf4);  // v1 = the point, f0 = the clock
  if (x_of(reg(R_V1)) < guest_regs.f[0] && x_of(reg(R_V1)) > 0.0f) {
    reg(R_V1) = kit::add(reg(R_V1), EM40_CURVE_POINT_SIZE);
    goto search;
  }
  if (x_of(reg(R_V1)) == 0.0f) {
    const f32 vy = psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A);
    if (!(vy <= FALL_LIMIT)) psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, vy - 1.0f);
    reg(R_V0) = 2;
  } else if (x_of(reg(R_V1)) < 0.0f) {
    psp_store_u16(reg(R_A0) + EM40_MONSTER_CURVE_CLOCK, 0);
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, 0.0f);
    reg(R_V0) = 2;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, slope(reg(R_V1), frame_step(reg(R_A0))));
  }
done:
  KIT_LABEL(0x09d1cbb0);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1cbb8 em40_curve_step_z: a0 the actor. Velocity Z from the state's Z curve at the curve
// clock; v0 = 4 at the curve's end (velocity Z kept), else 0. The search 0x09d1cc24 runs with
// v1 = the point and f0 = the clock; 0x09d1cc98 returns v0.
KIT_ENTRIES(em40_curve_step_z, inner(0x09d1cc24), inner(0x09d1cc98));
KIT_BODY(em40_curve_step_z) {
  KIT_BEGIN(em40_curve_step_z);
  reg(R_V0) = 0;
  reg(R_V1) = state_curve(EM40_CURVE_Z_TABLE, reg(R_A0));
  if (reg(R_V1) == 0) goto done;
  guest_regs.f[0] = curve_clock(reg(R_A0));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_V1) = kit::add(reg(R_V1), EM40_CURVE_POINT_SIZE);
search:
  KIT_LABEL(0x09d1cc24);  // v1 = the point, f0 = the clock
  if (x_of(reg(R_V1)) < guest_regs.f[0] && x_of(reg(R_V1)) != 0.0f) {
    reg(R_V1) = kit::add(reg(R_V1), EM40_CURVE_POINT_SIZE);
    goto search;
  }
  if (x_of(reg(R_V1)) == 0.0f) {
    reg(R_V0) = 4;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, slope(reg(R_V1), frame_step(reg(R_A0))));
  }
done:
  KIT_LABEL(0x09d1cc98);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
