// The em83 leap onto the target point: one ballistic arc from where the monster stands onto the
// target, a landing on the sunken height that costs 100 hit points (or the monster's death), 300
// frames lying and two motions to get up. A table-driven step machine: the step byte selects a
// step entry from the overlay's data; every step entry runs in the handler's frame and leaves
// through its shared return. Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace game::em83 {
namespace {

using namespace steps;
u32 actor() { return kit::reg(R_S1); }

constexpr u32 STEP_COUNT = 8, STEP_DEAD = 99;
constexpr u32 FLIGHT_FRAMES = 30, LYING_FRAMES = 300;
constexpr f32 GRAVITY = -10.0f;
constexpr u32 MOTION_FLAG_40 = 0x40;
constexpr u32 LANDING_COST = 100;
constexpr u32 POSTURE_AIRBORNE = 2;
constexpr u32 TARGET_COPY = 16, POSITION_COPY = 32, DISTANCE_SLOT = 60;  // frame scratch
// VFPU registers of the distance: the two copies in columns 0 and 1 of matrix 0, their
// difference in column 2, the square and its root in S030.
constexpr u32 V_POSITION = 0, V_TARGET = 1, V_DIFFERENCE = 2, V_DISTANCE = 3;
constexpr u32 VSQRT = 7;

f32 get(u32 m, u32 off) { return psp_load_float(m + off); }
void set(u32 m, u32 off, f32 v) { psp_store_float(m + off, v); }

// The ground distance from the position to the target point, on the VFPU from copies in the frame
// with their heights 0; stored at sp + 60 and returned.
f32 ground_distance_vfpu(u32 m, u32 sp) {
  const u32 p = kit::add(sp, POSITION_COPY), t = kit::add(sp, TARGET_COPY);
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(p + k, psp_load_u32(m + GAME_ACTOR_POSITION + k));
    psp_store_u32(t + k, psp_load_u32(m + GAME_ACTOR_TARGET_POINT + k));
  }
  psp_store_u32(p + 4, 0);
  psp_store_u32(t + 4, 0);
  psp_vfpu_lv_q(V_POSITION, p);
  psp_vfpu_lv_q(V_TARGET, t);
  psp_vfpu_vsub(V_DIFFERENCE, V_POSITION, V_TARGET, 3);
  psp_vfpu_vdot(V_DISTANCE, V_DIFFERENCE, V_DIFFERENCE, 3);
  psp_vfpu_vunary(VSQRT, V_DISTANCE, V_DISTANCE, 1);
  psp_vfpu_sv_s(V_DISTANCE, kit::add(sp, DISTANCE_SLOT));
  return psp_load_float(kit::add(sp, DISTANCE_SLOT));
}

}  // namespace

#define EM83_T_MOVE(N)                                                                         \
  do {                                                                                         \
    psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW)); \
    kit::reg(R_A0) = kit::reg(R_S1);                                                           \
    kit::reg(R_A1) = kit::add(kit::reg(R_S0), EM83_MONSTER_MOVE_ANGLES - EM83_MONSTER_BLOCK);  \
    KIT_CALL_NOADDR(N, game_task::actor_move_and_accelerate);                                 \
  } while (0)

// 0x09d24600 em83_leap_to_target_action: a0 the actor. 64-byte frame: s0 the em83 block +4, s1 the
// actor +8, ra +12, scratch from +16. The step entries get the step in a1 and the table in a0;
// 0x09d249d8 reloads ra and runs into 0x09d249dc, which restores the rest.
KIT_ENTRIES(em83_leap_to_target_action, inner(0x09d2464c), inner(0x09d247a4), inner(0x09d247f8),
            inner(0x09d24870), inner(0x09d24914), inner(0x09d24934), inner(0x09d2496c), inner(0x09d249a4),
            inner(0x09d249d8), inner(0x09d249dc));
constexpr kit::frame_layout EM83_LEAP_TO_TARGET_ACTION_FRAME{64, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em83_leap_to_target_action) {
  KIT_BEGIN(em83_leap_to_target_action);
  KIT_FRAME_OPEN(EM83_LEAP_TO_TARGET_ACTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM83_MONSTER_BLOCK);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  reg(R_A1) = step_of(actor());
  if (reg(R_A1) >= STEP_COUNT) goto ret;
  reg(R_A0) = EM83_LEAP_TO_TARGET_STEPS;
  KIT_JUMP(psp_load_u32(reg(R_A0) + 4 * reg(R_A1)));

  KIT_LABEL(0x09d2464c);  // step 0: the launch onto the target point
  set_step(actor(), kit::add(reg(R_A1), 1));
  clear_flag2(actor());
  KIT_CALL_NOADDR_WITH(2, em83_set_stance, kit::reg(R_S1), 4, 0);
  KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, kit::reg(R_S1));
  KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, kit::reg(R_S1), 126, 0, 0);
  KIT_CALL_NOADDR_WITH(5, game_task::yaw_between_points, kit::reg(R_S1),
                       actor() + GAME_ACTOR_POSITION, actor() + GAME_ACTOR_TARGET_POINT);
  psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  {
    const u32 m = actor();
    psp_store_u32(m + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(m + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_40);
    psp_store_u32(m + GAME_ACTOR_STEP_TIMER, FLIGHT_FRAMES);
    set(m, GAME_ACTOR_ACCELERATION + 4, GRAVITY);
    const f32 t = static_cast<f32>(kit::as_signed(psp_load_u32(m + GAME_ACTOR_STEP_TIMER)));
    const f32 a = get(m, GAME_ACTOR_ACCELERATION + 4);
    set(m, GAME_ACTOR_LIFT_A, (get(m, GAME_ACTOR_TARGET_POINT + 4) - get(m, GAME_ACTOR_POSITION_Y)) / t - (t * a) / 2.0f);
    set(m, GAME_ACTOR_FORWARD_SPEED, ground_distance_vfpu(m, reg(R_SP)) / t);
  }
  KIT_CALL_NOADDR_WITH(6, game_task::actor_set_status, kit::reg(R_S1), 1,
                       kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_STATUS_TIMER +
                                        kit::mul(ACTOR_KIND_PARAMS_SIZE, psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE)))));
  psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES + 8, 0);
  KIT_CALL_NOADDR_WITH(7, game_task::actor_begin_action, kit::reg(R_S1));
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
  goto ret;

  KIT_LABEL(0x09d247a4);  // step 1: rising to the surface height
  EM83_T_MOVE(8);
  if (get(actor(), GAME_ACTOR_POSITION_Y) >= get(actor(), GAME_ACTOR_REFERENCE_HEIGHT)) {
    next_step(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, POSTURE_AIRBORNE);
    KIT_CALL_NOADDR_WITH(9, em83_effect_burst_spawn, kit::reg(R_S1), 0);
  }
  goto ret;

  KIT_LABEL(0x09d247f8);  // step 2: descending onto the sunken height
  EM83_T_MOVE(10);
  if (get(actor(), GAME_ACTOR_LIFT_A) < 0.0f && get(actor(), GAME_ACTOR_POSITION_Y) < get(actor(), GAME_ACTOR_GROUND_HEIGHT)) {
    next_step(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    set(actor(), GAME_ACTOR_POSITION_Y, get(actor(), GAME_ACTOR_GROUND_HEIGHT));
    KIT_CALL_NOADDR_WITH(11, game_task::actor_set_motion, kit::reg(R_S1), 121, 0, 0);
  }
  goto ret;

  KIT_LABEL(0x09d24870);  // step 3: the impact, its cost in hit points
  if (!motion_ended(actor())) goto ret;
  KIT_CALL_NOADDR_WITH(12, game_task::actor_emit_object_and_sound, kit::reg(R_S1),
                       actor() + GAME_ACTOR_POSITION, 0);
  psp_store_u16(actor() + GAME_ACTOR_HIT_POINTS, kit::sub(psp_load_u16(actor() + GAME_ACTOR_HIT_POINTS), LANDING_COST) & 0xFFFF);
  if (may_change(actor()) && kit::as_signed(kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HIT_POINTS))) < 1) {
    psp_store_u16(actor() + GAME_ACTOR_HIT_POINTS, 0);
    set_step(actor(), STEP_DEAD);
    kit::reg(R_A0) = actor();
    kit::reg(R_A1) = 5;
    kit::reg(R_A2) = 3;
    kit::reg(R_A3) = 3;
    KIT_CALL_TO_NOADDR(13, change_method(actor()));
    goto ret;
  }
  next_step(actor());
  KIT_CALL_NOADDR_WITH(14, game_task::actor_set_motion, kit::reg(R_S1), 75, 0, 0);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, LYING_FRAMES);
  goto ret;

  KIT_LABEL(0x09d24914);  // step 4: lying
  if (count_ran_out(actor())) next_step(actor());
  goto ret;

  KIT_LABEL(0x09d24934);  // step 5: getting up, the first motion
  if (!motion_ended(actor())) goto ret;
  set_step(actor(), kit::add(reg(R_A1), 1));
  KIT_CALL_NOADDR_WITH(15, game_task::actor_set_motion, kit::reg(R_S1), 128, 0, 0);
  goto ret;

  KIT_LABEL(0x09d2496c);  // step 6: getting up, the second motion
  if (!motion_ended(actor())) goto ret;
  set_step(actor(), kit::add(reg(R_A1), 1));
  KIT_CALL_NOADDR_WITH(16, game_task::actor_set_motion, kit::reg(R_S1), 124, 0, 0);
  goto ret;

  KIT_LABEL(0x09d249a4);  // step 7: the hit-point bracket and the end
  if (!motion_ended(actor())) goto ret;
  set_step(actor(), kit::add(reg(R_A1), 1));
  KIT_CALL_NOADDR_WITH(17, game_task::actor_hp_percent_bracket, kit::reg(R_S1),
                       kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HP_BRACKET)));
  KIT_CALL_NOADDR_WITH(18, em83_end_action, kit::reg(R_S1), 0);

ret:
  KIT_LABEL(0x09d249d8);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d249dc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em83
