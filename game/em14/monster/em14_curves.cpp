// The em14 movement curves: the vertical velocity by the layer-0 frame, and the counter-keyed
// vertical and forward curves with their start and their per-frame step. The velocity of a
// segment is its slope times the layer-0 frame step. Main thread only, while em14 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em14/em14_curve_point.h"
#include "game_records/em14/em14_monster.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 VERTICAL_ENDED = 2, FORWARD_ENDED = 4;
constexpr f32 TERMINAL_SPEED = -50.0f;

f32 key(u32 point) { return psp_load_float(point + EM14_CURVE_POINT_KEY); }
f32 value(u32 point) { return psp_load_float(point + EM14_CURVE_POINT_VALUE); }

// The velocity of the segment that ends at `point`, for the frame step of layer 0.
f32 segment_velocity(u32 monster, u32 point) {
  const u32 before = kit::sub(point, EM14_CURVE_POINT_SIZE);
  const f32 t = (key(point) - key(before)) / psp_load_float(monster + GAME_ACTOR_LAYER0_STEP);
  return (value(point) - value(before)) / t;
}

// The move angles 0, the yaw, 0.
void set_move_angles(u32 monster) {
  psp_store_u32(monster + EM14_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(monster + EM14_MONSTER_MOVE_ANGLES + 4, psp_load_u32(monster + GAME_ACTOR_YAW));
  psp_store_u32(monster + EM14_MONSTER_MOVE_ANGLES + 8, 0);
}

}  // namespace

// 0x09d1f3a0 em14_frame_curve_move: a0 the monster, a1 the curve index. The vertical velocity
// from the frame curve (point 0's value at frames 0 and 1), then the move by the velocity. The
// scan at 0x09d1f410 keeps the curve in a1, the point in v1 and the frame in f0; 0x09d1f484 is the
// move. 16-byte frame: s0 (monster) +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em14_frame_curve_move, inner(0x09d1f410), inner(0x09d1f484));
KIT_BODY(em14_frame_curve_move) {
  KIT_BEGIN(em14_frame_curve_move);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u32(kit::add(EM14_FRAME_CURVES, kit::mul(4, reg(R_A1))));
  if (reg(R_A1) == 0 || psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) goto release;
  guest_regs.f[0] = psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_FRAME);
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, value(reg(R_A1)));
    goto move;
  }
  reg(R_V1) = kit::add(reg(R_A1), EM14_CURVE_POINT_SIZE);
  for (;;) {
    KIT_LABEL(0x09d1f410);
    if (key(reg(R_V1)) == 0.0f) break;
    if (!(guest_regs.f[0] > key(reg(R_V1)))) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, segment_velocity(reg(R_S0), reg(R_V1)));
      break;
    }
    reg(R_V1) = kit::add(reg(R_V1), EM14_CURVE_POINT_SIZE);
  }
move:
  KIT_LABEL(0x09d1f484);
  set_move_angles(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), EM14_MONSTER_MOVE_ANGLES);
  KIT_CALL_NOADDR(1, game_task::actor_move_by_velocity);
release:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f4a8 em14_curve_start: a0 the monster, a1 the curve kind. The curves of the kind and the
// counter's start; then velocity and acceleration zeroed (that routine returns to our caller).
KIT_BODY(em14_curve_start) {
  KIT_BEGIN(em14_curve_start);
  {
    const u32 m = reg(R_A0);
    psp_store_u8(m + EM14_MONSTER_CURVE_HOOK, 0);
    psp_store_u8(m + EM14_MONSTER_CURVE_VERTICAL, 0);
    psp_store_u8(m + EM14_MONSTER_CURVE_FORWARD, 0);
    psp_store_u8(m + EM14_MONSTER_CURVE_KIND, reg(R_A1) & 0xFF);
    struct KindStart {
      u32 kind, forward, counter;
    };
    constexpr KindStart STARTS[] = {{2, 0, 70}, {3, 0, 30}, {5, 1, 60}, {8, 1, 76}, {9, 1, 0},
                                    {10, 1, 92}, {11, 0, 0}, {12, 0, 44}, {13, 0, 0}};
    const u32 kind = psp_load_u8(m + EM14_MONSTER_CURVE_KIND);
    for (const KindStart& s : STARTS) {
      if (s.kind != kind) continue;
      psp_store_u8(m + EM14_MONSTER_CURVE_VERTICAL, 1);
      psp_store_u8(m + EM14_MONSTER_CURVE_FORWARD, s.forward);
      psp_store_u16(m + EM14_MONSTER_CURVE_COUNTER, s.counter);
      break;
    }
  }
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  KIT_END();
}

// 0x09d1f5d0 em14_curve_hook: v0 = 0.
KIT_BODY(em14_curve_hook) {
  KIT_ENTER(em14_curve_hook);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d1f5d8 em14_vertical_curve_step: a0 the monster; the vertical velocity from the counter's
// segment; v0 = 2 once the curve ended (then the velocity falls to the terminal speed) or met a
// negative key (counter and velocity 0). The scan at 0x09d1f644 keeps the point in v1 and the
// counter in f0; 0x09d1f700 returns.
KIT_ENTRIES(em14_vertical_curve_step, inner(0x09d1f644), inner(0x09d1f700));
KIT_BODY(em14_vertical_curve_step) {
  KIT_BEGIN(em14_vertical_curve_step);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(EM14_VERTICAL_CURVES + 4 * psp_load_u8(reg(R_A0) + EM14_MONSTER_CURVE_KIND));
  if (reg(R_A1) == 0) goto done;
  guest_regs.f[0] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + EM14_MONSTER_CURVE_COUNTER))));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_V1) = kit::add(reg(R_A1), EM14_CURVE_POINT_SIZE);
  for (;;) {
    KIT_LABEL(0x09d1f644);
    if (!(guest_regs.f[0] > key(reg(R_V1))) || !(key(reg(R_V1)) > 0.0f)) break;
    reg(R_V1) = kit::add(reg(R_V1), EM14_CURVE_POINT_SIZE);
  }
  if (key(reg(R_V1)) == 0.0f) {
    if (psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A) > TERMINAL_SPEED) {
      psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A) - 1.0f);
    }
    reg(R_V0) = VERTICAL_ENDED;
  } else if (key(reg(R_V1)) < 0.0f) {
    psp_store_u16(reg(R_A0) + EM14_MONSTER_CURVE_COUNTER, 0);
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, 0.0f);
    reg(R_V0) = VERTICAL_ENDED;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, segment_velocity(reg(R_A0), reg(R_V1)));
  }
done:
  KIT_LABEL(0x09d1f700);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f708 em14_forward_curve_step: a0 the monster; the forward velocity from the counter's
// segment; v0 = 4 once the curve ended (the velocity kept). The scan at 0x09d1f774 keeps the
// point in v1 and the counter in f0; 0x09d1f7e8 returns.
KIT_ENTRIES(em14_forward_curve_step, inner(0x09d1f774), inner(0x09d1f7e8));
KIT_BODY(em14_forward_curve_step) {
  KIT_BEGIN(em14_forward_curve_step);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(EM14_FORWARD_CURVES + 4 * psp_load_u8(reg(R_A0) + EM14_MONSTER_CURVE_KIND));
  if (reg(R_A1) == 0) goto done;
  guest_regs.f[0] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + EM14_MONSTER_CURVE_COUNTER))));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_V1) = kit::add(reg(R_A1), EM14_CURVE_POINT_SIZE);
  for (;;) {
    KIT_LABEL(0x09d1f774);
    if (!(guest_regs.f[0] > key(reg(R_V1))) || key(reg(R_V1)) == 0.0f) break;
    reg(R_V1) = kit::add(reg(R_V1), EM14_CURVE_POINT_SIZE);
  }
  if (key(reg(R_V1)) == 0.0f) {
    reg(R_V0) = FORWARD_ENDED;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, segment_velocity(reg(R_A0), reg(R_V1)));
  }
done:
  KIT_LABEL(0x09d1f7e8);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f7f0 em14_curve_move_step: a0 the monster; the enabled curves (their results ORed into
// v0's low byte), the counter advanced by the layer-0 step, and in mode 2 the move with the
// acceleration. 16-byte frame: s0 (monster) +4, s1 (the result) +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em14_curve_move_step) {
  KIT_BEGIN(em14_curve_move_step);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + EM14_MONSTER_CURVE_HOOK) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, em14_curve_hook);
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM14_MONSTER_CURVE_VERTICAL) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em14_vertical_curve_step);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM14_MONSTER_CURVE_FORWARD) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em14_forward_curve_step);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + EM14_MONSTER_CURVE_COUNTER,
                kit::add(psp_load_u16(reg(R_S0) + EM14_MONSTER_CURVE_COUNTER),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) &
                    0xFFFF);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 2) {
    set_move_angles(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM14_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
