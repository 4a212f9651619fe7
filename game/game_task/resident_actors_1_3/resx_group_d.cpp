// ResidentActorX's action group D: its dispatcher and six reactions to the direction +864 and
// the countdown +1044: the motion by direction, the delayed and immediate launches (thrown,
// airborne, down, up), the gauge-2 hold, the plain hold with its half turn and the hold with a
// class-0x18 effect object.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_x.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 MOTION_FROM_AHEAD = 60;   // the direction up to 135 degrees on the increasing side
constexpr u32 MOTION_FROM_BEHIND = 20;
constexpr u32 MOTION_FROM_SIDE = 61;
constexpr u32 AHEAD_LIMIT = 0x6001;
constexpr u32 BEHIND_LIMIT = 0xA000;
constexpr u32 MOTION_LAUNCH_AHEAD = 62;
constexpr u32 MOTION_LAUNCH_BEHIND = 67;
constexpr u32 MOTION_LANDED = 63;
constexpr u32 MOTION_GET_UP = 66;
constexpr u32 MOTION_HOLD = 71;
constexpr u32 MOTION_TURN_BACK = 72;
constexpr u32 DOWN_TIMER = 150;
constexpr u32 LAUNCH_START_FRAME = 10;
constexpr f32 WIND_UP_FRAME = std::bit_cast<f32>(0x41200000u);  // 10.0
constexpr u32 GAUGE2_REACTION = 4;      // +975 on every call of the gauge-2 hold
constexpr u32 GAUGE2_BEHAVIOUR = 2;
constexpr u32 EFFECT_TYPE = 1;
constexpr f32 EFFECT_X = std::bit_cast<f32>(0x42C80000u);       // 100.0
constexpr f32 EFFECT_Y = std::bit_cast<f32>(0x3F99999Au);       // 1.2

u32 launch_motion(u32 actor) {
  return resx::throw_relative(actor) < HALF_TURN ? MOTION_LAUNCH_AHEAD : MOTION_LAUNCH_BEHIND;
}

void turn_back(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor + GAME_ACTOR_YAW), HALF_TURN));
}

}  // namespace

// The launches' later steps (actor in s0): airborne with the z braking rule until the floor, the
// landing motion and 150 frames down, then the get-up motion and the end of the action.
#define LAUNCH_LATER_STEPS(N, AIRBORNE)                                                  \
  else if (step_of(reg(R_S0)) == (AIRBORNE)) {                                           \
    resx::stop_braking(reg(R_S0), 8);                                                    \
    KIT_CALL_NOADDR_WITH(N##1, actor_apply_gravity, kit::reg(R_S0));                     \
    if (reg(R_V0) != 0) {                                                                \
      advance_step(reg(R_S0));                                                           \
      KIT_CALL_NOADDR_WITH(N##2, actor_set_motion, kit::reg(R_S0), MOTION_LANDED, 6, 0); \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                    \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, DOWN_TIMER);                      \
    }                                                                                    \
  }                                                                                      \
  else if (step_of(reg(R_S0)) == (AIRBORNE) + 1) {                                       \
    if (!count_down(reg(R_S0))) {                                                        \
      advance_step(reg(R_S0));                                                           \
      KIT_CALL_NOADDR_WITH(N##3, actor_set_motion, kit::reg(R_S0), MOTION_GET_UP, 6, 0); \
    }                                                                                    \
  }                                                                                      \
  else if (step_of(reg(R_S0)) == (AIRBORNE) + 2 && motion_over(reg(R_S0))) {             \
    KIT_CALL_NOADDR_WITH(N##4, resx_end_action, kit::reg(R_S0));                         \
  }

// 0x09ae2040 resx_action_react_by_direction: a0 = actor.
KIT_BODY(resx_action_react_by_direction) {
  KIT_BEGIN(resx_action_react_by_direction);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    reg(R_V1) = resx::throw_relative(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), reg(R_V1) < AHEAD_LIMIT ? MOTION_FROM_AHEAD : reg(R_V1) < BEHIND_LIMIT ? MOTION_FROM_BEHIND
                                                                                               : MOTION_FROM_SIDE, 0, 0);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1 && motion_over(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, resx_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae2138 resx_action_launch_delayed: a0 = actor. The flat throw once layer 0 reaches frame
// 10 of the launch motion.
KIT_BODY(resx_action_launch_delayed) {
  KIT_BEGIN(resx_action_launch_delayed);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), launch_motion(reg(R_S0)), 0, 0);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = WIND_UP_FRAME;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_acceleration, kit::reg(R_S0));
      resx::flat_throw(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
    }
  }
  LAUNCH_LATER_STEPS(5, 2)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae2470 resx_action_launch_immediate: a0 = actor. The flat throw at once, the motion from
// frame 10.
KIT_BODY(resx_action_launch_immediate) {
  KIT_BEGIN(resx_action_launch_immediate);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), launch_motion(reg(R_S0)), 0, LAUNCH_START_FRAME);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, kit::reg(R_S0));
    resx::flat_throw(reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, actor_begin_action, kit::reg(R_S0));
  }
  LAUNCH_LATER_STEPS(4, 1)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae2768 resx_action_gauge2_hold: a0 = actor. Faces away from +864 in gauge 2's state for
// the countdown, with the kind's periodic effect, then turns back and leaves the state.
KIT_BODY(resx_action_gauge2_hold) {
  KIT_BEGIN(resx_action_gauge2_hold);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A1) = GAUGE2_REACTION;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) > 0) count_down(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), MOTION_HOLD, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, psp_load_u16(reg(R_S0) + GAME_ACTOR_THROW_ANGLE) + HALF_TURN);
    KIT_CALL_NOADDR_WITH(3, actor_gauge2_end, kit::reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    KIT_CALL_NOADDR_WITH(4, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = GAUGE2_BEHAVIOUR;
    KIT_CALL_NOADDR(5, kind_scaled_behaviour_call);
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) <= 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), MOTION_TURN_BACK, 0, 0);
      turn_back(reg(R_S0));
      KIT_CALL_NOADDR_WITH(7, actor_gauge2_raise_threshold, kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2 && motion_over(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);
    KIT_CALL_NOADDR_WITH(8, resx_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae2890 resx_action_hold_about_face: a0 = actor. The hold for the countdown, then a half
// turn with motion 72.
KIT_BODY(resx_action_hold_about_face) {
  KIT_BEGIN(resx_action_hold_about_face);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), MOTION_HOLD, 0, 0);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (!count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), MOTION_TURN_BACK, 0, 0);
      turn_back(reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2 && motion_over(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, resx_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae2958 resx_action_effect_hold: a0 = actor. The hold with a class-0x18 object that lasts
// the countdown's low halfword, then (0, 13) in mode 4, asked again every frame while the actor
// is controlled here and the request left the pair unchanged.
KIT_BODY(resx_action_effect_hold) {
  KIT_BEGIN(resx_action_effect_hold);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), MOTION_HOLD, 0, 0);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = EFFECT_TYPE;
    reg(R_A2) = 0;
    reg(R_A3) = kit::sext16(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER));
    guest_regs.f[12] = EFFECT_X;
    guest_regs.f[13] = EFFECT_Y;
    KIT_CALL_NOADDR(3, game_sub::spawn_class18);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      MONSTER_CHANGE_ACTION_NOADDR(4, kit::reg(R_S0), 0, 13, 4);
    }
  } else if (step_of(reg(R_S0)) == 2 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    MONSTER_CHANGE_ACTION_NOADDR(5, kit::reg(R_S0), 0, 13, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae2a50 resx_group_d_dispatch: a0 = actor. The sub-action's case block (through
// RESX_GROUP_D_CASES) runs one action and leaves through the common return resx_group_d_return
// (0x09ae2adc), into which the last block runs. 16 bytes: ra at +12.
constexpr kit::frame_layout RESX_GROUP_D_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resx_group_d_dispatch, inner(0x09ae2a84), inner(0x09ae2a94), inner(0x09ae2aa4), inner(0x09ae2ab4),
            inner(0x09ae2ac4), inner(0x09ae2ad4), inner(0x09ae2adc));
KIT_BODY(resx_group_d_dispatch) {
  KIT_BEGIN(resx_group_d_dispatch);
  KIT_FRAME_OPEN(RESX_GROUP_D_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= RESX_GROUP_D_CASE_COUNT) goto leave;
  KIT_JUMP(psp_load_u32(RESX_GROUP_D_CASES + 4 * reg(R_V0)));

  KIT_LABEL(0x09ae2a84);
  KIT_CALL_NOADDR(1, resx_action_react_by_direction);
  goto leave;
  KIT_LABEL(0x09ae2a94);
  KIT_CALL_NOADDR(2, resx_action_launch_delayed);
  goto leave;
  KIT_LABEL(0x09ae2aa4);
  KIT_CALL_NOADDR(3, resx_action_launch_immediate);
  goto leave;
  KIT_LABEL(0x09ae2ab4);
  KIT_CALL_NOADDR(4, resx_action_gauge2_hold);
  goto leave;
  KIT_LABEL(0x09ae2ac4);
  KIT_CALL_NOADDR(5, resx_action_hold_about_face);
  goto leave;
  KIT_LABEL(0x09ae2ad4);
  KIT_CALL(0x09ae2ad4, resx_action_effect_hold);  // returns into the common return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
