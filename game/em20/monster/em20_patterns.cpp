// The em20 movement patterns and key-frame curves: the start of a numbered pattern through its
// set-up case, the per-frame update over its height and speed curves, and the lift curve played
// against the frame of the running motion. A curve is a list of {frame, value} floats in the
// overlay's data, ended by a frame of 0.0; each segment turns into a speed per game frame. Also
// the kind set-up entry that hands over to the actor core. Main thread only, while em20 holds
// the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/move_curve_key.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;

constexpr u32 PATTERN_COUNT = 15;
constexpr u32 HEIGHT_ENDED = 2, SPEED_ENDED = 4;
constexpr u32 AIRBORNE = 2;
constexpr f32 FALL_LIMIT = -50.0f, FALL_GAIN = 1.0f;
// em20_curve_step: 16-byte frame, ra +12. em20_pattern_update: s0 (the monster) +0, s1 (the
// result) +4, s2 +8, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12;

// The speed of the segment that ends at the key K: the value's change per game frame while the
// frame position moves by the layer-0 frame step per game frame.
f32 segment_speed(u32 monster, u32 k) {
  const f32 frames = (psp_load_float(k) - psp_load_float(k - MOVE_CURVE_KEY_SIZE)) / psp_load_float(monster + GAME_ACTOR_LAYER0_STEP);
  return (psp_load_float(k + MOVE_CURVE_KEY_VALUE) - psp_load_float(k - MOVE_CURVE_KEY_SIZE + MOVE_CURVE_KEY_VALUE)) / frames;
}
f32 pattern_counter(u32 monster) {
  return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(monster + EM20_MONSTER_PATH_FRAME))));
}

}  // namespace

// 0x09d22140 em20_pattern_start: a0 the monster, a1 the pattern (its low byte). The pattern's
// set-up case (0x09d2217c .. 0x09d22224, by the overlay's table) sets its curve switches and
// counter; every path ends in the clear of velocity and acceleration (0x09d22230), which
// returns to our caller.
KIT_ENTRIES(em20_pattern_start, inner(0x09d2217c), inner(0x09d22190), inner(0x09d221a4), inner(0x09d221bc),
            inner(0x09d221d4), inner(0x09d221e8), inner(0x09d22200), inner(0x09d22210), inner(0x09d22224),
            inner(0x09d22230));
KIT_BODY(em20_pattern_start) {
  KIT_BEGIN(em20_pattern_start);
  psp_store_u8(reg(R_A0) + EM20_MONSTER_PATH_STATE, 0);
  psp_store_u8(reg(R_A0) + EM20_MONSTER_PATH_HEIGHT_ON, 0);
  psp_store_u8(reg(R_A0) + EM20_MONSTER_PATH_SPEED_ON, 0);
  psp_store_u8(reg(R_A0) + EM20_MONSTER_PATH_PATTERN, reg(R_A1) & 0xFF);
  if (psp_load_u8(reg(R_A0) + EM20_MONSTER_PATH_PATTERN) >= PATTERN_COUNT) goto clear;
  KIT_JUMP(psp_load_u32(EM20_PATTERN_CASES + 4 * psp_load_u8(reg(R_A0) + EM20_MONSTER_PATH_PATTERN)));

#define EM20_PATTERN_CASE(LABEL, SPEED, COUNTER)                            \
  KIT_LABEL(LABEL);                                                         \
  psp_store_u8(reg(R_A0) + EM20_MONSTER_PATH_HEIGHT_ON, 1);                               \
  if (SPEED) psp_store_u8(reg(R_A0) + EM20_MONSTER_PATH_SPEED_ON, 1);                     \
  psp_store_u16(reg(R_A0) + EM20_MONSTER_PATH_FRAME, COUNTER);              \
  goto clear
  EM20_PATTERN_CASE(0x09d2217c, false, 38);
  EM20_PATTERN_CASE(0x09d22190, false, 30);
  EM20_PATTERN_CASE(0x09d221a4, true, 60);
  EM20_PATTERN_CASE(0x09d221bc, true, 76);
  EM20_PATTERN_CASE(0x09d221d4, true, 0);
  EM20_PATTERN_CASE(0x09d221e8, true, 92);
  EM20_PATTERN_CASE(0x09d22200, false, 0);
  EM20_PATTERN_CASE(0x09d22210, false, 36);
  EM20_PATTERN_CASE(0x09d22224, false, 0);
#undef EM20_PATTERN_CASE
clear:
  KIT_LABEL(0x09d22230);
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  KIT_END();
}

// 0x09d22238 em20_curve_step: a0 the monster, a1 the lift curve. The vertical speed from the
// curve at layer 0's frame (the search 0x09d222a8 holds the key in a2 and the frame in f0), then
// the move by (0, yaw, 0) (0x09d22318, 0x09d2231c); nothing at all for a missing curve or while
// layer 0's gate is set. 0x09d22330 reloads ra, 0x09d22334 returns.
KIT_ENTRIES(em20_curve_step, inner(0x09d222a8), inner(0x09d22318), inner(0x09d2231c), resume(0x09d22330),
            inner(0x09d22334));
constexpr kit::frame_layout FRAME_OF_EM20_CURVE_STEP{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em20_curve_step) {
  KIT_BEGIN(em20_curve_step);
  KIT_FRAME_OPEN(FRAME_OF_EM20_CURVE_STEP);
  reg(R_A2) = psp_load_u32(kit::add(EM20_LIFT_CURVES, kit::mul(4, reg(R_A1))));
  if (reg(R_A2) == 0 || psp_load_u8(reg(R_A0) + GAME_ACTOR_ANIMATION_GATE) != 0) goto done;
  guest_regs.f[0] = psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_FRAME);
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_A2) + 4));
    goto move;
  }
  reg(R_A2) = kit::add(reg(R_A2), MOVE_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d222a8);
  while (guest_regs.f[0] > psp_load_float(reg(R_A2)) && psp_load_float(reg(R_A2)) != 0.0f) {
    reg(R_A2) = kit::add(reg(R_A2), MOVE_CURVE_KEY_SIZE);
  }
  if (psp_load_float(reg(R_A2)) != 0.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, segment_speed(reg(R_A0), reg(R_A2)));
  }
move:
  KIT_LABEL(0x09d22318);
  psp_store_u32(reg(R_A0) + EM20_MONSTER_MOVE_ANGLES, 0);
  KIT_LABEL(0x09d2231c);
  psp_store_u32(reg(R_A0) + EM20_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_A0) + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_A0) + EM20_MONSTER_MOVE_ANGLES + 8, 0);
  reg(R_A1) = kit::add(reg(R_A0), EM20_MONSTER_MOVE_ANGLES);
  KIT_CALL(0x09d22328, game_task::actor_move_by_velocity);
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d22334);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22340 em20_pattern_update: a0 the monster. One frame of the running pattern: its curves
// (v0 = 2 when the height curve ended or restarted, OR 4 when the speed curve ended), the counter
// on by the layer-0 frame step (truncated), and the move while airborne.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1_S2{
    FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em20_pattern_update) {
  KIT_BEGIN(em20_pattern_update);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + EM20_MONSTER_PATH_HEIGHT_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, em20_pattern_height_step);
    reg(R_S1) |= reg(R_V0) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM20_MONSTER_PATH_SPEED_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em20_pattern_speed_step);
    reg(R_S1) |= reg(R_V0) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + EM20_MONSTER_PATH_FRAME,
                kit::add(psp_load_u16(reg(R_S0) + EM20_MONSTER_PATH_FRAME),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) & 0xFFFF);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == AIRBORNE) {
    psp_store_u32(reg(R_S0) + EM20_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + EM20_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + EM20_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d223f8 em20_pattern_height_step: a0 the monster; v0 = 0, or 2 at the curve's end (the fall
// gains 1.0 a frame down to -50) or at a restart key (counter and vertical speed 0). The search
// 0x09d22464 holds the key in a1 and the counter in f0; 0x09d22520 returns.
KIT_ENTRIES(em20_pattern_height_step, inner(0x09d22464), inner(0x09d22520));
KIT_BODY(em20_pattern_height_step) {
  KIT_BEGIN(em20_pattern_height_step);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(EM20_HEIGHT_CURVES + 4 * psp_load_u8(reg(R_A0) + EM20_MONSTER_PATH_PATTERN));
  if (reg(R_A1) == 0) goto done;
  guest_regs.f[0] = pattern_counter(reg(R_A0));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_A1) = kit::add(reg(R_A1), MOVE_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d22464);
  while (guest_regs.f[0] > psp_load_float(reg(R_A1)) && psp_load_float(reg(R_A1)) > 0.0f) {
    reg(R_A1) = kit::add(reg(R_A1), MOVE_CURVE_KEY_SIZE);
  }
  if (psp_load_float(reg(R_A1)) == 0.0f) {
    if (psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A) > FALL_LIMIT) {
      psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A) - FALL_GAIN);
    }
    reg(R_V0) = HEIGHT_ENDED;
  } else if (psp_load_float(reg(R_A1)) < 0.0f) {
    psp_store_u16(reg(R_A0) + EM20_MONSTER_PATH_FRAME, 0);
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, 0.0f);
    reg(R_V0) = HEIGHT_ENDED;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, segment_speed(reg(R_A0), reg(R_A1)));
  }
done:
  KIT_LABEL(0x09d22520);
  KIT_RETURN();
  KIT_END();
}

// 0x09d22528 em20_pattern_speed_step: a0 the monster; v0 = 0, or 4 at the curve's end (the
// forward speed keeps its last value). The search 0x09d22594 holds the key in a1 and the counter
// in f0; 0x09d22608 returns.
KIT_ENTRIES(em20_pattern_speed_step, inner(0x09d22594), inner(0x09d22608));
KIT_BODY(em20_pattern_speed_step) {
  KIT_BEGIN(em20_pattern_speed_step);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(EM20_SPEED_CURVES + 4 * psp_load_u8(reg(R_A0) + EM20_MONSTER_PATH_PATTERN));
  if (reg(R_A1) == 0) goto done;
  guest_regs.f[0] = pattern_counter(reg(R_A0));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_A1) = kit::add(reg(R_A1), MOVE_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d22594);
  while (guest_regs.f[0] > psp_load_float(reg(R_A1)) && psp_load_float(reg(R_A1)) != 0.0f) {
    reg(R_A1) = kit::add(reg(R_A1), MOVE_CURVE_KEY_SIZE);
  }
  if (psp_load_float(reg(R_A1)) == 0.0f) {
    reg(R_V0) = SPEED_ENDED;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, segment_speed(reg(R_A0), reg(R_A1)));
  }
done:
  KIT_LABEL(0x09d22608);
  KIT_RETURN();
  KIT_END();
}

// 0x09d22610 em20_kind_setup: straight on into the actor core's kind set-up, which returns to
// our caller.
KIT_BODY(em20_kind_setup) {
  KIT_BEGIN(em20_kind_setup);
  KIT_TAIL(game_task::actor_kind_setup_virtual_calls);
  KIT_END();
}

}  // namespace game::em20
