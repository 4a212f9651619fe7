// The em82 monster's velocity curves: the choice of a curve set (its switches and starting clock),
// the vertical speed read from a motion curve at layer 0's frame with the move along the yaw, and
// the per-frame curve step that turns the slopes of the active vertical and forward curves at the
// curve clock into speeds, advances the clock and moves the raised monster. Curves are 8-byte
// points {frame, value} ending at a point of frame 0.0. Main thread only, while em82 holds the
// monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/move_curve_key.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;

constexpr u32 CURVE_SET_COUNT = 15;
constexpr u32 VERTICAL_ENDED = 2, FORWARD_ENDED = 4;
constexpr f32 SINK_LIMIT = -50.0f, SINK_STEP = 1.0f;
constexpr u32 RAISED = 2;

f32 point_x(u32 p) { return psp_load_float(p + MOVE_CURVE_KEY_FRAME); }
f32 point_y(u32 p) { return psp_load_float(p + MOVE_CURVE_KEY_VALUE); }
// The slope of the segment ending at point p, scaled by layer 0's step: (y1 - y0) / ((x1 - x0) / s).
f32 segment_speed(u32 monster, u32 p) {
  return (point_y(p) - point_y(p - MOVE_CURVE_KEY_SIZE)) /
         ((point_x(p) - point_x(p - MOVE_CURVE_KEY_SIZE)) / psp_load_float(monster + GAME_ACTOR_LAYER0_STEP));
}
f32 curve_clock(u32 monster) {
  return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(monster + EM82_MONSTER_CURVE_TIME))));
}

}  // namespace

// 0x09d22358 em82_curve_set_start: a0 the monster, a1 the curve set (its low byte). Both switches
// off, then the set's case entry through the overlay's table (15 and up: none) writes its switches
// and starting clock through a1 = the monster's own block; all end in 0x09d22448, which runs on
// into actor_clear_velocity_acceleration (it returns to our caller).
KIT_ENTRIES(em82_curve_set_start, inner(0x09d22394), inner(0x09d223a8), inner(0x09d223bc), inner(0x09d223d4),
            inner(0x09d223ec), inner(0x09d22400), inner(0x09d22418), inner(0x09d22428), inner(0x09d2243c),
            inner(0x09d22448));
KIT_BODY(em82_curve_set_start) {
  KIT_BEGIN(em82_curve_set_start);
  psp_store_u8(reg(R_A0) + EM82_MONSTER_CURVE_CLEARED, 0);
  psp_store_u8(reg(R_A0) + EM82_MONSTER_VERTICAL_CURVE_ON, 0);
  psp_store_u8(reg(R_A0) + EM82_MONSTER_FORWARD_CURVE_ON, 0);
  psp_store_u8(reg(R_A0) + EM82_MONSTER_CURVE_SET, reg(R_A1) & 0xFF);
  reg(R_V0) = psp_load_u8(reg(R_A0) + EM82_MONSTER_CURVE_SET);
  reg(R_A1) = kit::add(reg(R_A0), EM82_MONSTER_BLOCK);
  if (reg(R_V0) >= CURVE_SET_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(EM82_CURVE_SET_CASES + 4 * reg(R_V0)));
#define EM82_CURVE_CASE(ENTRY, FORWARD, CLOCK)                                                       \
  KIT_LABEL(ENTRY);                                                                                  \
  psp_store_u8(reg(R_A1) + (EM82_MONSTER_VERTICAL_CURVE_ON - EM82_MONSTER_BLOCK), 1);                \
  if (FORWARD) psp_store_u8(reg(R_A1) + (EM82_MONSTER_FORWARD_CURVE_ON - EM82_MONSTER_BLOCK), 1);    \
  psp_store_u16(reg(R_A1) + (EM82_MONSTER_CURVE_TIME - EM82_MONSTER_BLOCK), (CLOCK));                \
  goto tail
  EM82_CURVE_CASE(0x09d22394, false, 38);
  EM82_CURVE_CASE(0x09d223a8, false, 30);
  EM82_CURVE_CASE(0x09d223bc, true, 60);
  EM82_CURVE_CASE(0x09d223d4, true, 76);
  EM82_CURVE_CASE(0x09d223ec, true, 0);
  EM82_CURVE_CASE(0x09d22400, true, 92);
  EM82_CURVE_CASE(0x09d22418, false, 0);
  EM82_CURVE_CASE(0x09d22428, false, 36);
  EM82_CURVE_CASE(0x09d2243c, false, 0);
#undef EM82_CURVE_CASE
tail:
  KIT_LABEL(0x09d22448);
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  KIT_END();
}

// 0x09d22450 em82_move_by_motion_curve: a0 the monster, a1 the curve number. 16-byte frame, ra +12.
// The vertical speed from the curve at layer 0's frame (row 0's value at frames 0 and 1; past the
// last row it stays), then the move along the yaw. Nothing while layer 0 blends or without a curve.
// 0x09d224c0 is the row search's head (the row in v0, the frame in f0); 0x09d22530 clears the
// first angle slot and runs on into 0x09d22534 em82_motion_curve_move_step: the yaw and 0 into the
// other angle slots and the move; then 0x09d22548 em82_motion_curve_exit reloads ra and 0x09d2254c
// em82_motion_curve_epilogue releases the frame.
KIT_ENTRIES(em82_move_by_motion_curve, inner(0x09d224c0), inner(0x09d22530), inner(0x09d22534), inner(0x09d22548),
            inner(0x09d2254c));
constexpr kit::frame_layout EM82_MOVE_BY_MOTION_CURVE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em82_move_by_motion_curve) {
  KIT_BEGIN(em82_move_by_motion_curve);
  KIT_FRAME_OPEN(EM82_MOVE_BY_MOTION_CURVE_FRAME);
  reg(R_V1) = psp_load_u32(EM82_MOTION_CURVES + 4 * reg(R_A1));
  if (reg(R_V1) == 0) goto exit;
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ANIMATION_GATE) != 0) {
    KIT_FRAME_RELOAD_RA();
    goto epilogue;
  }
  guest_regs.f[0] = psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_FRAME);
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, point_y(reg(R_V1)));
    goto move;
  }
  reg(R_V0) = kit::add(reg(R_V1), MOVE_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d224c0);
  while (point_x(reg(R_V0)) < guest_regs.f[0] && point_x(reg(R_V0)) != 0.0f) reg(R_V0) = kit::add(reg(R_V0), MOVE_CURVE_KEY_SIZE);
  if (point_x(reg(R_V0)) != 0.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, segment_speed(reg(R_A0), reg(R_V0)));
  }
move:
  KIT_LABEL(0x09d22530);
  psp_store_u32(reg(R_A0) + EM82_MONSTER_ANGLE_SLOTS, 0);
  KIT_LABEL(0x09d22534);  // em82_motion_curve_move_step
  psp_store_u32(reg(R_A0) + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(reg(R_A0) + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_A0) + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
  reg(R_A1) = kit::add(reg(R_A0), EM82_MONSTER_ANGLE_SLOTS);
  KIT_CALL(0x09d22540, game_task::actor_move_by_velocity);  // resumes at 0x09d22548
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2254c);
epilogue:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22558 em82_curve_motion_step: a0 the monster; v0 = 2 when the vertical curve ended or
// started over, | 4 when the forward curve ended. The speeds at the clock, the clock advanced by
// layer 0's truncated step, and the move (and acceleration) along the yaw while raised. 16-byte
// frame (this translation's layout): s0 (the monster) +4, s1 (the result) +8, ra +12.
constexpr kit::frame_layout EM82_CURVE_MOTION_STEP_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em82_curve_motion_step) {
  KIT_BEGIN(em82_curve_motion_step);
  KIT_FRAME_OPEN(EM82_CURVE_MOTION_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + EM82_MONSTER_VERTICAL_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, em82_curve_vertical_speed);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM82_MONSTER_FORWARD_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em82_curve_forward_speed);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + EM82_MONSTER_CURVE_TIME,
                kit::add(psp_load_u16(reg(R_S0) + EM82_MONSTER_CURVE_TIME),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) & 0xFFFF);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == RAISED) {
    psp_store_u32(reg(R_S0) + EM82_MONSTER_ANGLE_SLOTS, 0);
    psp_store_u32(reg(R_S0) + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM82_MONSTER_ANGLE_SLOTS);
    KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22610 em82_curve_vertical_speed: a0 the monster; v0 = 0 or 2. The vertical speed from the
// vertical curve of the set at the clock: past the end point it sinks by 1.0 a call down to -50.0;
// a point of negative frame starts the curve over. 0x09d2267c is the point search's head (the point
// in v1, the clock in f0), 0x09d22738 the return.
KIT_ENTRIES(em82_curve_vertical_speed, inner(0x09d2267c), inner(0x09d22738));
KIT_BODY(em82_curve_vertical_speed) {
  KIT_BEGIN(em82_curve_vertical_speed);
  reg(R_V0) = 0;
  reg(R_V1) = psp_load_u32(EM82_VERTICAL_CURVES + 4 * psp_load_u8(reg(R_A0) + EM82_MONSTER_CURVE_SET));
  if (reg(R_V1) == 0) goto done;
  guest_regs.f[0] = curve_clock(reg(R_A0));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_V1) = kit::add(reg(R_V1), MOVE_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d2267c);
  while (point_x(reg(R_V1)) > 0.0f && point_x(reg(R_V1)) < guest_regs.f[0]) reg(R_V1) = kit::add(reg(R_V1), MOVE_CURVE_KEY_SIZE);
  if (point_x(reg(R_V1)) == 0.0f) {
    if (!(psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A) <= SINK_LIMIT)) {
      psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A) - SINK_STEP);
    }
    reg(R_V0) = VERTICAL_ENDED;
  } else if (point_x(reg(R_V1)) < 0.0f) {
    psp_store_u16(reg(R_A0) + EM82_MONSTER_CURVE_TIME, 0);
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, 0.0f);
    reg(R_V0) = VERTICAL_ENDED;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, segment_speed(reg(R_A0), reg(R_V1)));
  }
done:
  KIT_LABEL(0x09d22738);
  KIT_RETURN();
  KIT_END();
}

// 0x09d22740 em82_curve_forward_speed: a0 the monster; v0 = 0 or 4. The forward speed from the
// forward curve of the set at the clock; past the end point it keeps its last value, and points of
// negative frame are passed over. 0x09d227ac is the point search's head, 0x09d22820 the return.
KIT_ENTRIES(em82_curve_forward_speed, inner(0x09d227ac), inner(0x09d22820));
KIT_BODY(em82_curve_forward_speed) {
  KIT_BEGIN(em82_curve_forward_speed);
  reg(R_V0) = 0;
  reg(R_V1) = psp_load_u32(EM82_FORWARD_CURVES + 4 * psp_load_u8(reg(R_A0) + EM82_MONSTER_CURVE_SET));
  if (reg(R_V1) == 0) goto done;
  guest_regs.f[0] = curve_clock(reg(R_A0));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_V1) = kit::add(reg(R_V1), MOVE_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d227ac);
  while (point_x(reg(R_V1)) != 0.0f && point_x(reg(R_V1)) < guest_regs.f[0]) reg(R_V1) = kit::add(reg(R_V1), MOVE_CURVE_KEY_SIZE);
  if (point_x(reg(R_V1)) == 0.0f) {
    reg(R_V0) = FORWARD_ENDED;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, segment_speed(reg(R_A0), reg(R_V1)));
  }
done:
  KIT_LABEL(0x09d22820);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
