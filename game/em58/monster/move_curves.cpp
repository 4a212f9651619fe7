// The em58 monster's scripted movement curves: choosing a curve set, running its vertical and
// forward curves frame by frame, and moving by velocity along the monster's yaw.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game_records/eboot/move_curve_key.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;

namespace {

// A curve point list: {f32 time in frames, f32 value} pairs.
constexpr u32 CURVE_SET_COUNT = 13;

// The slope of the segment ending at point p, per update: value per frame times the frame step.
f32 segment_speed(u32 p, f32 step) {
  const f32 dy = psp_load_float(p + MOVE_CURVE_KEY_VALUE) - psp_load_float(p - MOVE_CURVE_KEY_SIZE + MOVE_CURVE_KEY_VALUE);
  const f32 dx = psp_load_float(p) - psp_load_float(p - MOVE_CURVE_KEY_SIZE);
  return dy / (dx / step);
}

namespace angle = game_task::actor_angle;

// The 16-bit angle of the difference vector (u, 0, w) as yaw_between_points computes it before
// its quarter-turn subtraction: normalised by the VFPU (a zero vector stays zero), then the arc
// sine based atan2 in 65,536ths of a turn. Uses VFPU registers C000 and S001.
u32 flat_angle(f32 u, f32 w) {
  psp_vfpu_write_reg(0x00, std::bit_cast<u32>(u));
  psp_vfpu_write_reg(0x20, 0);
  psp_vfpu_write_reg(0x40, std::bit_cast<u32>(w));
  psp_vfpu_vdot(0x01, 0x00, 0x00, 3);
  const f32 q = std::bit_cast<f32>(psp_vfpu_read_reg(0x01));
  const f32 r = q == 0.0f ? 0.0f : angle::unary(angle::VRSQ, q);
  const f32 nx = angle::unary(angle::VSAT1, u * r);
  const f32 nz = angle::unary(angle::VSAT1, w * r);
  return angle::angle_units(angle::atan2(-nz, nx)) & 0xFFFF;
}

// The length of (x, y, z): vdot.t and vsqrt.s on C000 and S001.
f32 length3(f32 x, f32 y, f32 z) {
  psp_vfpu_write_reg(0x00, std::bit_cast<u32>(x));
  psp_vfpu_write_reg(0x20, std::bit_cast<u32>(y));
  psp_vfpu_write_reg(0x40, std::bit_cast<u32>(z));
  psp_vfpu_vdot(0x01, 0x00, 0x00, 3);
  return angle::unary(angle::VSQRT, std::bit_cast<f32>(psp_vfpu_read_reg(0x01)));
}

}  // namespace

// 0x09d1a1c0 psp_func_09D1A1C0: the overlay's first code word, which runs straight on into the
// curve selection.
KIT_BODY(psp_func_09D1A1C0) {
  KIT_ENTER(psp_func_09D1A1C0);
  KIT_TAIL(em58_select_move_curve);
}

// 0x09d1a200 em58_select_move_curve: a0 = monster, a1 = set. The case entries set one curve flag and restart the
// curve time, then share the tail at 0x09d1a308.
KIT_ENTRIES(em58_select_move_curve, inner(0x09d1a23c), inner(0x09d1a24c),
            inner(0x09d1a25c), inner(0x09d1a26c), inner(0x09d1a27c), inner(0x09d1a28c),
            inner(0x09d1a29c), inner(0x09d1a2ac), inner(0x09d1a2bc), inner(0x09d1a2cc),
            inner(0x09d1a2dc), inner(0x09d1a2ec), inner(0x09d1a2fc), inner(0x09d1a308));
KIT_BODY(em58_select_move_curve) {
  KIT_BEGIN(em58_select_move_curve);
  psp_store_u8(reg(R_A0) + EM58_MONSTER_HOOK_FLAG, 0);
  psp_store_u8(reg(R_A0) + EM58_MONSTER_VERTICAL_CURVE_ON, 0);
  psp_store_u8(reg(R_A0) + EM58_MONSTER_FORWARD_CURVE_ON, 0);
  psp_store_u8(reg(R_A0) + EM58_MONSTER_CURVE_SET, reg(R_A1) & 0xFF);
  reg(R_V1) = psp_load_u8(reg(R_A0) + EM58_MONSTER_CURVE_SET);
  if (reg(R_V1) < CURVE_SET_COUNT) KIT_JUMP(psp_load_u32(EM58_CURVE_SET_CASES + 4 * reg(R_V1)));
  goto tail;
// The case entries: 16 bytes each, a vertical-curve set or a forward-curve set.
#define EM58_VERTICAL_CASE(A)                                        \
  KIT_LABEL(A);                                                      \
  psp_store_u8(reg(R_A0) + EM58_MONSTER_VERTICAL_CURVE_ON, 1);       \
  psp_store_u16(reg(R_A0) + EM58_MONSTER_CURVE_TIME, 0);             \
  goto tail;
#define EM58_FORWARD_CASE(A)                                         \
  KIT_LABEL(A);                                                      \
  psp_store_u8(reg(R_A0) + EM58_MONSTER_FORWARD_CURVE_ON, 1);        \
  psp_store_u16(reg(R_A0) + EM58_MONSTER_CURVE_TIME, 0);             \
  goto tail;
  EM58_VERTICAL_CASE(0x09d1a23c)
  EM58_VERTICAL_CASE(0x09d1a24c)
  EM58_VERTICAL_CASE(0x09d1a25c)
  EM58_VERTICAL_CASE(0x09d1a26c)
  EM58_FORWARD_CASE(0x09d1a27c)
  EM58_FORWARD_CASE(0x09d1a28c)
  EM58_VERTICAL_CASE(0x09d1a29c)
  EM58_VERTICAL_CASE(0x09d1a2ac)
  EM58_VERTICAL_CASE(0x09d1a2bc)
  EM58_VERTICAL_CASE(0x09d1a2cc)
  EM58_VERTICAL_CASE(0x09d1a2dc)
  EM58_VERTICAL_CASE(0x09d1a2ec)
  EM58_VERTICAL_CASE(0x09d1a2fc)
#undef EM58_VERTICAL_CASE
#undef EM58_FORWARD_CASE
  KIT_LABEL(0x09d1a308);  // the common tail: stop whatever the old curve built
tail:
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  KIT_END();
}

// 0x09d1a310 em58_move_hook_stub
KIT_BODY(em58_move_hook_stub) {
  KIT_ENTER(em58_move_hook_stub);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d1a318 em58_vertical_curve_step: a0 = monster; v0 = 2 at the curve's end, else 0.
// Across the search loop (0x09d1a384): a1 = the point examined, f12 = the curve time.
KIT_ENTRIES(em58_vertical_curve_step, inner(0x09d1a384), inner(0x09d1a440));
KIT_BODY(em58_vertical_curve_step) {
  KIT_BEGIN(em58_vertical_curve_step);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(EM58_VERTICAL_CURVES +
                           4 * psp_load_u8(reg(R_A0) + EM58_MONSTER_CURVE_SET));
  if (reg(R_A1) == 0) goto done;
  guest_regs.f[12] = static_cast<f32>(
      kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + EM58_MONSTER_CURVE_TIME))));
  if (guest_regs.f[12] == 0.0f || guest_regs.f[12] == 1.0f) goto done;
  reg(R_A1) = kit::add(reg(R_A1), MOVE_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d1a384);  // the search: first point whose time is not below the curve time
search:
  {
    const f32 x = psp_load_float(reg(R_A1));
    if (guest_regs.f[12] > x && x > 0.0f) {
      reg(R_A1) = kit::add(reg(R_A1), MOVE_CURVE_KEY_SIZE);
      goto search;
    }
    if (x == 0.0f) {  // the end: fall, down to -50.0
      const f32 vy = psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A);
      if (vy > -50.0f) psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, vy - 1.0f);
      reg(R_V0) = 2;
    } else if (x < 0.0f) {  // the end: stop
      psp_store_u16(reg(R_A0) + EM58_MONSTER_CURVE_TIME, 0);
      psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, 0.0f);
      reg(R_V0) = 2;
    } else {
      psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A,
                      segment_speed(reg(R_A1), psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP)));
    }
  }
  KIT_LABEL(0x09d1a440);
done:
  KIT_RETURN();
  KIT_END();
}

// 0x09d1a448 em58_forward_curve_step: a0 = monster; v0 = 4 at the curve's end, else 0.
// Across the search loop (0x09d1a4b4): a1 = the point examined, f12 = the curve time.
KIT_ENTRIES(em58_forward_curve_step, inner(0x09d1a4b4), inner(0x09d1a528));
KIT_BODY(em58_forward_curve_step) {
  KIT_BEGIN(em58_forward_curve_step);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(EM58_FORWARD_CURVES +
                           4 * psp_load_u8(reg(R_A0) + EM58_MONSTER_CURVE_SET));
  if (reg(R_A1) == 0) goto done;
  guest_regs.f[12] = static_cast<f32>(
      kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + EM58_MONSTER_CURVE_TIME))));
  if (guest_regs.f[12] == 0.0f || guest_regs.f[12] == 1.0f) goto done;
  reg(R_A1) = kit::add(reg(R_A1), MOVE_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d1a4b4);  // the search: a forward list ends only at time 0.0
search:
  {
    const f32 x = psp_load_float(reg(R_A1));
    if (guest_regs.f[12] > x && x != 0.0f) {
      reg(R_A1) = kit::add(reg(R_A1), MOVE_CURVE_KEY_SIZE);
      goto search;
    }
    if (x == 0.0f) {
      reg(R_V0) = 4;
    } else {
      psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED,
                      segment_speed(reg(R_A1), psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP)));
    }
  }
  KIT_LABEL(0x09d1a528);
done:
  KIT_RETURN();
  KIT_END();
}

// 0x09d1a530 em58_move_curve_step: a0 = monster; v0 = the OR of the curves' end bits.
// 16-byte frame: s0 = monster at +0, s1 = the result so far at +4, ra at +12.
constexpr kit::frame_layout EM58_MOVE_CURVE_STEP_FRAME{
    16, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}}};
KIT_BODY(em58_move_curve_step) {
  KIT_BEGIN(em58_move_curve_step);
  KIT_FRAME_OPEN(EM58_MOVE_CURVE_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + EM58_MONSTER_HOOK_FLAG) != 0) {
    KIT_CALL_NOADDR(1, em58_move_hook_stub);
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM58_MONSTER_VERTICAL_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em58_vertical_curve_step);
    reg(R_S1) = (reg(R_V0) | reg(R_S1)) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM58_MONSTER_FORWARD_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em58_forward_curve_step);
    reg(R_S1) = (reg(R_V0) | reg(R_S1)) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + EM58_MONSTER_CURVE_TIME,
                kit::add(psp_load_u16(reg(R_S0) + EM58_MONSTER_CURVE_TIME),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) &
                    0xFFFF);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 2) {
    psp_store_u32(reg(R_S0) + EM58_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + EM58_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + EM58_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM58_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b1a8 em58_aim_at_point: a0 = monster; turns the movement angles toward the target point:
// the pitch from the straight-line length and the height difference, the yaw as
// yaw_between_points gives it (left unmasked).
KIT_BODY(em58_aim_at_point) {
  KIT_ENTER(em58_aim_at_point);
  {
    const u32 m = reg(R_A0);
    const f32 dx = psp_load_float(m + GAME_ACTOR_POSITION) - psp_load_float(m + GAME_ACTOR_TARGET_POINT);
    const f32 dy = psp_load_float(m + GAME_ACTOR_POSITION_Y) - psp_load_float(m + GAME_ACTOR_TARGET_Y);
    const f32 dz = psp_load_float(m + GAME_ACTOR_POSITION_Z) - psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8);
    const f32 length = length3(dx, dy, dz);
    psp_store_u32(m + EM58_MONSTER_MOVE_ANGLES, kit::sub(0x10000, flat_angle(length, dy)));
    psp_store_u32(m + EM58_MONSTER_MOVE_ANGLES + 4, kit::sub(flat_angle(dx, dz), 0x4000));
    psp_store_u32(m + EM58_MONSTER_MOVE_ANGLES + 8, 0);
  }
  KIT_RETURN();
}

}  // namespace game::em58
