// The em14 starters of the movement groups 1 and 2: the target distance refreshed, the action
// timer chosen from the distance, the speed or a random draw, and in group 1 the requested index
// replaced on low hit points or status 1. Main thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

constexpr u32 G1_FRAME = 80, G1_RA = 76, G1_S2 = 72, G1_S1 = 68, G1_S0 = 64;
constexpr u32 G2_FRAME = 16, G2_RA = 12, G2_S2 = 8, G2_S1 = 4, G2_S0 = 0;
constexpr u32 GROUP1_CASE_COUNT = 11;
constexpr u32 TIMER_CAP = 300;
constexpr u32 BOUNDS_FLAG = 0x40;  // in GAME_ACTOR_COLLISION_FLAGS
constexpr f32 MOVE_SPEED = 20.0f;

// (random halfword modulo 120 + 180) / 2: 90 to 149 frames.
u32 random_timer(u32 m) {
  return (psp_load_u16(m + GAME_ACTOR_ACTION_SEED) % 120 + 180) / 2;
}
f32 target_dx(u32 m) { return psp_load_float(m + GAME_ACTOR_TARGET_POINT) - psp_load_float(m + GAME_ACTOR_POSITION); }
f32 target_dy(u32 m) {
  return psp_load_float(m + GAME_ACTOR_TARGET_POINT + 4) - psp_load_float(m + GAME_ACTOR_POSITION_Y);
}
f32 target_dz(u32 m) {
  return psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8) - psp_load_float(m + GAME_ACTOR_POSITION_Z);
}
f32 full_distance(u32 m) {
  return std::sqrt(target_dx(m) * target_dx(m) + target_dy(m) * target_dy(m) + target_dz(m) * target_dz(m));
}
bool has_no_target(u32 m) { return psp_load_u16(m + GAME_ACTOR_CURRENT_MODE) == 0; }

}  // namespace
}  // namespace game::em14

// actor_target_distance_update(s0, FLAGS, FIRST, SECOND); N numbers the call.
#define EM14_DISTANCE_UPDATE(N, FLAGS, FIRST, SECOND) \
  do {                                                \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);              \
    ::kit::reg(R_A1) = (FLAGS);                       \
    guest_regs.f[12] = (FIRST);                       \
    guest_regs.f[13] = (SECOND);                      \
    KIT_CALL_NOADDR(N, ::game::game_task::actor_target_distance_update); \
  } while (0)

namespace game::em14 {

// 0x09d1eb38 em14_start_group1_action: a0 the monster, a1 index, a2 mode. 80-byte frame: s0
// (monster) +64, s1 (the working index j) +68, s2 (mode) +72, ra +76. The cases run in it; they
// end at 0x09d1edd0 (the change of 1/j), whose call returns to the tail 0x09d1ede4.
constexpr kit::frame_layout FRAME_G1_FRAME_RA_S0_S1_S2{
    G1_FRAME, {{R_RA, G1_RA}, {R_S2, G1_S2}, {R_S1, G1_S1}, {R_S0, G1_S0}}};
KIT_ENTRIES(em14_start_group1_action, inner(0x09d1eb94), inner(0x09d1ec4c), inner(0x09d1ec58), inner(0x09d1ec70),
            inner(0x09d1ecc8), inner(0x09d1ecd4), inner(0x09d1ed28), inner(0x09d1edd0), inner(0x09d1edd4),
            resume(0x09d1ede4));
KIT_BODY(em14_start_group1_action) {
  KIT_BEGIN(em14_start_group1_action);
  KIT_FRAME_OPEN(FRAME_G1_FRAME_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if ((reg(R_S1) & 0xFFFF) >= GROUP1_CASE_COUNT) goto end;
  KIT_JUMP(psp_load_u32(EM14_GROUP1_START_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1eb94);  // low hit points -> 6; index 2 in status 1 -> 4; else the distance
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, game_task::actor_kind_float_check);
  {
    const f32 max = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX))));
    const u32 limit = kit::sext16(kit::trunc_w(guest_regs.f[0] * max) & 0xFFFF);
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS))) < kit::as_signed(limit)) {
      reg(R_S1) = 6;
      goto case_6;
    }
  }
  if ((reg(R_S1) & 0xFFFF) == 2 && psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) == 1) {
    reg(R_S1) = 4;
    goto case_4;
  }
  EM14_DISTANCE_UPDATE(2, 0, 1000.0f, 500.0f);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) == 0) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, random_timer(reg(R_S0)));
  }
  goto end;

  KIT_LABEL(0x09d1ec4c);  // the step byte only; the action goes on
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  goto tail;

  KIT_LABEL(0x09d1ec58);  // status 1 -> 5
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) == 1) reg(R_S1) = 5;
  goto end;

  KIT_LABEL(0x09d1ec70);  // speed 1.5
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.5f);
  EM14_DISTANCE_UPDATE(3, 2, 700.0f, 400.0f);
  if (has_no_target(reg(R_S0))) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, random_timer(reg(R_S0)));
  goto end;

  KIT_LABEL(0x09d1ecc8);  // speed 0.7, then as index 4
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 0.7f);
case_4:
  KIT_LABEL(0x09d1ecd4);
  EM14_DISTANCE_UPDATE(4, 2, 1000.0f, 500.0f);
  if (has_no_target(reg(R_S0))) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, random_timer(reg(R_S0)));
  goto end;

case_6:
  KIT_LABEL(0x09d1ed28);  // index 6: the horizontal distance, the timer capped at 300
  if (has_no_target(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_APPROACH, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, random_timer(reg(R_S0)));
  } else {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_APPROACH, 1);
    psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, steps::horizontal_target_distance(reg(R_S0)));
  }
  if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) > kit::as_signed(TIMER_CAP)) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, TIMER_CAP);
  }

end:
  KIT_LABEL(0x09d1edd0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_LABEL(0x09d1edd4);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL(0x09d1eddc, game_task::actor_change_action);
tail:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ee08 em14_start_group2_action: a0 the monster, a1 index, a2 mode; the timer of the
// movement by the distance, the speed or a random draw. 16-byte frame: s0 (monster) +0, s1
// (index) +4, s2 (mode) +8, ra +12.
constexpr kit::frame_layout FRAME_G2_FRAME_RA_S0_S1_S2{
    G2_FRAME, {{R_RA, G2_RA}, {R_S2, G2_S2}, {R_S1, G2_S1}, {R_S0, G2_S0}}};
KIT_BODY(em14_start_group2_action) {
  KIT_BEGIN(em14_start_group2_action);
  KIT_FRAME_OPEN(FRAME_G2_FRAME_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  {
    const u32 index = reg(R_S1) & 0xFFFF;
    if (index == 0) {
      if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & BOUNDS_FLAG) == 0 &&
          psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) ==
              psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 0;
        reg(R_A2) = 3;
        reg(R_A3) = 1;
        KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
        goto done;
      }
    } else if (index == 4 || index == 8) {
      EM14_DISTANCE_UPDATE(2, 2, 1000.0f, 500.0f);
      if (has_no_target(reg(R_S0))) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, random_timer(reg(R_S0)));
    } else if (index == 5) {
      EM14_DISTANCE_UPDATE(3, 0, 1000.0f, 500.0f);
      if (psp_load_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE) == 0) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, random_timer(reg(R_S0)));
      } else {
        kit::div(kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT)), 7);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, guest_regs.lo);
      }
    } else if (index == 7 || index == 11) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, MOVE_SPEED);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                    kit::mul(3, kit::trunc_w(full_distance(reg(R_S0)) / psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED))));
    } else if (index == 9) {
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) <= 0.0f) {
        psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, MOVE_SPEED);
      }
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                      kit::trunc_w(full_distance(reg(R_S0)) / psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED)));
      }
    } else if (index == 28) {
      EM14_DISTANCE_UPDATE(5, 2, 600.0f, 400.0f);
      if (has_no_target(reg(R_S0))) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, random_timer(reg(R_S0)));
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(6, game_task::actor_change_action);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
