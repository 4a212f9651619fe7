// The em54 monster's curve-driven motion: arming the vertical and forward channels of a curve set,
// the per-frame evaluation of each channel's slope at the curve clock into the velocity (the
// vertical one ending in a gravity fall or a stop), and the step that evaluates, advances the
// clock and moves the monster by its velocity in states 1 and 2. Game thread only, while em54
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/move_curve_key.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 SET_ENTERED_LATE = 0;
constexpr u32 LATE_CLOCK = 48;
constexpr f32 FALL_LIMIT = -50.0f, FALL_STEP = 1.0f;
constexpr u32 VERTICAL_DONE = 2, FORWARD_DONE = 4;

u32 armed(u32 m, u32 channel) { return psp_load_u8(m + EM54_MONSTER_CURVE_ARMED + channel); }
u32 curve_of(u32 table, u32 m) { return psp_load_u32(table + 4 * psp_load_u8(m + EM54_MONSTER_CURVE_SET)); }
f32 key_time(u32 curve, u32 i) { return psp_load_float(curve + MOVE_CURVE_KEY_SIZE * i); }
f32 key_value(u32 curve, u32 i) { return psp_load_float(curve + MOVE_CURVE_KEY_SIZE * i + MOVE_CURVE_KEY_VALUE); }

// The slope of the segment ending at key i, per call at the layer-0 frame step.
f32 slope(u32 m, u32 curve, u32 i) {
  return (key_value(curve, i) - key_value(curve, i - 1)) /
         ((key_time(curve, i) - key_time(curve, i - 1)) / psp_load_float(m + GAME_ACTOR_LAYER0_STEP));
}
// The key at which the search stops: the first from key 1 whose time is at or past the clock, or
// (vertical) not above 0, (forward) exactly 0.
u32 search(u32 curve, f32 h, bool vertical) {
  u32 i = 1;
  for (;; ++i) {
    const f32 t = key_time(curve, i);
    if (h <= t || (vertical ? t <= 0.0f : t == 0.0f)) return i;
  }
}
f32 clock_of(u32 m) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(m + EM54_MONSTER_CURVE_CLOCK)))); }

}  // namespace

// 0x09d208f0 em54_curve_motion_begin: a0 the actor, a1 the curve set (low byte). Set 0 arms the
// vertical channel at clock 48, sets 1 and 2 both channels at 0; the velocity and acceleration are
// cleared. 16-byte frame: ra +12.
constexpr kit::frame_layout EM54_CURVE_MOTION_BEGIN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em54_curve_motion_begin) {
  KIT_BEGIN(em54_curve_motion_begin);
  KIT_FRAME_OPEN(EM54_CURVE_MOTION_BEGIN_FRAME);
  {
    const u32 m = reg(R_A0), set = reg(R_A1) & 0xFF;
    for (u32 c = 0; c < 3; ++c) psp_store_u8(m + EM54_MONSTER_CURVE_ARMED + c, 0);
    psp_store_u8(m + EM54_MONSTER_CURVE_SET, set);
    if (set == SET_ENTERED_LATE) {
      psp_store_u8(m + EM54_MONSTER_CURVE_ARMED + 1, 1);
      psp_store_u16(m + EM54_MONSTER_CURVE_CLOCK, LATE_CLOCK);
    } else if (set == 1 || set == 2) {
      psp_store_u8(m + EM54_MONSTER_CURVE_ARMED + 1, 1);
      psp_store_u8(m + EM54_MONSTER_CURVE_ARMED + 2, 1);
      psp_store_u16(m + EM54_MONSTER_CURVE_CLOCK, 0);
    }
  }
  KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20960 em54_curve_eval_none: the third channel has no curve; v0 = 0.
KIT_BODY(em54_curve_eval_none) {
  KIT_ENTER(em54_curve_eval_none);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d20968 em54_curve_eval_vertical: a0 the actor; v0 = 2 once the curve has ended (a fall to
// -50 at 1 a call) or stopped (velocity 0, clock 0), else 0 with the segment's slope in +580.
KIT_BODY(em54_curve_eval_vertical) {
  KIT_ENTER(em54_curve_eval_vertical);
  {
    const u32 m = reg(R_A0), curve = curve_of(EM54_VERTICAL_CURVES, m);
    reg(R_V0) = 0;
    const f32 h = clock_of(m);
    if (curve != 0 && h != 0.0f && h != 1.0f) {
      const u32 i = search(curve, h, true);
      const f32 t = key_time(curve, i);
      if (t == 0.0f) {
        const f32 vy = psp_load_float(m + GAME_ACTOR_LIFT_A);
        if (vy > FALL_LIMIT) psp_store_float(m + GAME_ACTOR_LIFT_A, vy - FALL_STEP);
        reg(R_V0) = VERTICAL_DONE;
      } else if (t < 0.0f) {
        psp_store_u16(m + EM54_MONSTER_CURVE_CLOCK, 0);
        psp_store_float(m + GAME_ACTOR_LIFT_A, 0.0f);
        reg(R_V0) = VERTICAL_DONE;
      } else {
        psp_store_float(m + GAME_ACTOR_LIFT_A, slope(m, curve, i));
      }
    }
  }
  KIT_RETURN();
}

// 0x09d20a98 em54_curve_eval_forward: a0 the actor; v0 = 4 once the curve has ended (the velocity
// kept), else 0 with the segment's slope in +584.
KIT_BODY(em54_curve_eval_forward) {
  KIT_ENTER(em54_curve_eval_forward);
  {
    const u32 m = reg(R_A0), curve = curve_of(EM54_FORWARD_CURVES, m);
    reg(R_V0) = 0;
    const f32 h = clock_of(m);
    if (curve != 0 && h != 0.0f && h != 1.0f) {
      const u32 i = search(curve, h, false);
      if (key_time(curve, i) == 0.0f) {
        reg(R_V0) = FORWARD_DONE;
      } else {
        psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, slope(m, curve, i));
      }
    }
  }
  KIT_RETURN();
}

// 0x09d20b80 em54_curve_motion_step: a0 the actor; v0 = the channels' results ORed (a byte). The
// clock advances by the truncated frame step; states 1 and 2 move the monster. 16-byte frame:
// s0 (actor) +0, s1 (the result) +4, ra +12.
constexpr kit::frame_layout EM54_CURVE_MOTION_STEP_FRAME{
    16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em54_curve_motion_step) {
  KIT_BEGIN(em54_curve_motion_step);
  KIT_FRAME_OPEN(EM54_CURVE_MOTION_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (armed(reg(R_S0), 0) != 0) {
    KIT_CALL_NOADDR(1, em54_curve_eval_none);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (armed(reg(R_S0), 1) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em54_curve_eval_vertical);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (armed(reg(R_S0), 2) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em54_curve_eval_forward);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + EM54_MONSTER_CURVE_CLOCK,
                kit::add(psp_load_u16(reg(R_S0) + EM54_MONSTER_CURVE_CLOCK),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) & 0xFFFF);
  {
    const u32 state = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND);
    if (state == 1 || state == 2) {
      psp_store_u32(reg(R_S0) + EM54_MONSTER_MOVE_ANGLES, 0);
      psp_store_u32(reg(R_S0) + EM54_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
      psp_store_u32(reg(R_S0) + EM54_MONSTER_MOVE_ANGLES + 8, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S0) + EM54_MONSTER_MOVE_ANGLES;
      KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
    }
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
