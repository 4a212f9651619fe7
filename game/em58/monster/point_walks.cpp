// The em58 monster's moves relative to its target point on the ground: walking to it facing it,
// walking with its back to it, turning in place until it faces it, and the handler of action
// group 1 that picks among them.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/em58/monster/em58_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em58/em58_monster.h"

namespace game::em58 {

using kit::reg;
using namespace steps;

namespace {

constexpr u32 WALK_RECORD = 22;
constexpr u32 STEER_RATE = 64;
constexpr u32 TURN_ACCELERATION = 32;
constexpr u32 LAYER1_IDLE_MOTION = 1001;

// One frame of steering toward the yaw `target`: 64 units a frame, snapping when within 63.
void steer_toward(u32 m, u32 target) {
  const u32 yaw = psp_load_u32(m + GAME_ACTOR_YAW);
  const u32 d = kit::sub(target, yaw) & 0xFFFF;
  u32 turn;
  if (d < 0x8001) {
    turn = d < STEER_RATE ? d : STEER_RATE;
  } else {
    turn = d >= 0xFFC1 ? d : kit::neg(STEER_RATE);
  }
  psp_store_u32(m + GAME_ACTOR_YAW, kit::add(yaw, turn));
}

// The registers of yaw_between_points from the position to the target point.
void yaw_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = kit::add(m, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(m, GAME_ACTOR_TARGET_POINT);
}

}  // namespace

// The body of both walks: `AWAY` turns the steering target half a circle and counts the model's
// forward displacement up instead of down. 32-byte frame: the displacement buffer at +0,
// s0 = monster at +16, ra at +28.
constexpr kit::frame_layout EM58_POINT_WALK_FRAME{32, {{R_RA, 28}, {R_S0, 16}}};
#define EM58_POINT_WALK(F, AWAY)                                                                 \
  KIT_BODY(F) {                                                                                  \
    KIT_BEGIN(F);                                                                                \
    KIT_FRAME_OPEN(EM58_POINT_WALK_FRAME);                                                       \
    reg(R_S0) = reg(R_A0);                                                                       \
    if (step_of(reg(R_S0)) == 0) {                                                               \
      start_motion(reg(R_S0), 0, WALK_RECORD);                                                   \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                           \
    } else if (step_of(reg(R_S0)) == 1) {                                                        \
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {                                   \
        yaw_args(reg(R_S0));                                                                     \
        KIT_CALL_NOADDR(2, game_task::yaw_between_points);                                       \
        steer_toward(reg(R_S0), (AWAY) ? kit::add(reg(R_V0) & 0xFFFF, 0x8000) & 0xFFFF           \
                                       : reg(R_V0) & 0xFFFF);                                    \
      }                                                                                          \
      reg(R_A0) = reg(R_S0);                                                                     \
      reg(R_A1) = reg(R_SP);                                                                     \
      KIT_CALL_NOADDR(3, game_task::actor_apply_model_scale);                                    \
      {                                                                                          \
        const f32 forward = psp_load_float(reg(R_SP) + 8);                                       \
        const f32 left = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT);                   \
        const f32 now = (AWAY) ? left + forward : left - forward;                                \
        psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, now);                              \
        if (now <= 0.0f) set_step(reg(R_S0), 2);                                                 \
      }                                                                                          \
    } else if (step_of(reg(R_S0)) == 2 && motion_played_out(reg(R_S0))) {                        \
      set_step(reg(R_S0), 3);                                                                    \
      reg(R_A0) = reg(R_S0);                                                                     \
      KIT_CALL_NOADDR(4, em58_enter_action_0_1);                                                 \
    }                                                                                            \
    KIT_FRAME_RETURN();                                                                          \
    KIT_END();                                                                                   \
  }

// 0x09d1bb10 em58_walk_to_point: a0 = monster; action (1, 0).
EM58_POINT_WALK(em58_walk_to_point, false)
// 0x09d1bc58 em58_walk_facing_away_from_point: a0 = monster; action (1, 1).
EM58_POINT_WALK(em58_walk_facing_away_from_point, true)
#undef EM58_POINT_WALK

// 0x09d1bda8 em58_turn_to_point: a0 = monster, a1 = mode (0 on the ground, 1 and 2 airborne,
// 2 also raising the flag byte). The turn speeds up by 32 a frame over half the angle, then
// slows down to no less than 32. Frame: s0 = monster, s1 = mode.
KIT_BODY(em58_turn_to_point) {
  KIT_BEGIN(em58_turn_to_point);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    if (reg(R_S1) == 1) {
      set_stance(reg(R_S0), STANCE_AIRBORNE);
      motion_args(reg(R_S0), WALK_RECORD);
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    } else if (reg(R_S1) == 2) {
      psp_store_u8(reg(R_S0) + EM58_MONSTER_FLAG_BYTE, 1);
      set_stance(reg(R_S0), STANCE_AIRBORNE);
      motion_args(reg(R_S0), WALK_RECORD);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    } else if (reg(R_S1) == 0) {
      set_stance(reg(R_S0), 0);
      if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2) == LAYER1_IDLE_MOTION) {
        motion_args(reg(R_S0), 1);
        KIT_CALL_NOADDR(3, game_task::actor_set_motion);
      }
    }
    clear_collision_bit(reg(R_S0));
    yaw_args(reg(R_S0));
    KIT_CALL_NOADDR(4, game_task::yaw_between_points);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
    {
      const u32 d = kit::sub(psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET),
                             psp_load_u16(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF;
      const u32 size = d < 0x8000 ? d : kit::sub(0x10000, d);
      psp_store_u32(reg(R_S0) + EM58_MONSTER_TURN_HALF, size / 2);
      psp_store_u32(reg(R_S0) + EM58_MONSTER_TURN_SPEED, 0);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    {
      const u32 m = reg(R_S0);
      const u32 sub_step = psp_load_u8(m + GAME_ACTOR_ACTION_SUBSTEP);
      if (sub_step == 0) {
        const u32 speed = kit::add(psp_load_u32(m + EM58_MONSTER_TURN_SPEED), TURN_ACCELERATION);
        psp_store_u32(m + EM58_MONSTER_TURN_SPEED, speed);
        const u32 half = kit::sub(psp_load_u32(m + EM58_MONSTER_TURN_HALF), speed);
        psp_store_u32(m + EM58_MONSTER_TURN_HALF, half);
        if (kit::as_signed(half) <= 0) psp_store_u8(m + GAME_ACTOR_ACTION_SUBSTEP, 1);
      } else if (sub_step == 1) {
        const u32 speed = kit::sub(psp_load_u32(m + EM58_MONSTER_TURN_SPEED), TURN_ACCELERATION);
        psp_store_u32(m + EM58_MONSTER_TURN_SPEED, kit::as_signed(speed) <= 0 ? TURN_ACCELERATION : speed);
      }
      const u32 target = psp_load_u16(m + GAME_ACTOR_TURN_TARGET);
      const u32 yaw = psp_load_u32(m + GAME_ACTOR_YAW);
      const u32 d = kit::sub(target, yaw) & 0xFFFF;
      const u32 s = psp_load_u32(m + EM58_MONSTER_TURN_SPEED);
      if ((kit::add(s, d) & 0xFFFF) < kit::sll(s, 1)) {
        set_step(m, 2);
        psp_store_u32(m + GAME_ACTOR_YAW, target);
      } else if (d < 0x8000) {
        psp_store_u32(m + GAME_ACTOR_YAW, kit::add(yaw, s) & 0xFFFF);
      } else {
        psp_store_u32(m + GAME_ACTOR_YAW, kit::sub(yaw, s) & 0xFFFF);
      }
    }
  } else if (step_of(reg(R_S0)) == 2 && motion_played_out(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    if (reg(R_S1) == 0) {
      KIT_CALL_NOADDR(5, em58_enter_action_0_1);
    } else if (reg(R_S1) == 1 || reg(R_S1) == 2) {
      KIT_CALL_NOADDR(6, em58_enter_action_2_0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1bfe8 em58_group1_run: a0 = monster; the handler of the group-1 action number.
// 16-byte frame, ra at +12.
constexpr kit::frame_layout EM58_GROUP1_RUN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em58_group1_run) {
  KIT_BEGIN(em58_group1_run);
  KIT_FRAME_OPEN(EM58_GROUP1_RUN_FRAME);
  {
    const u32 id = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (id == 0) {
      KIT_CALL_NOADDR(1, em58_walk_to_point);
    } else if (id == 1) {
      KIT_CALL_NOADDR(2, em58_walk_facing_away_from_point);
    } else if (id == 2) {
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(3, em58_turn_to_point);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em58
