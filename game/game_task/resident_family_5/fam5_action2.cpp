// Family 5's action 2 (the flying actions of the actors that fam5_run_action runs): the sub-action
// routines its dispatcher calls: hover, height, turning, travel, circling, leap, rise, timed flight
// and drift. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_family_5/fam5_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/game_task/family5_hoverer.h"

namespace game::game_task {
namespace {

constexpr u32 HOVER_MOTION_CODE = 1001;
constexpr u32 BEAT_MOTION_CODE = 1012;
constexpr f32 HOVER_CEILING = 400.0f;
constexpr f32 CLIMB_STEP = 18.0f;
constexpr u32 TURN_IN_PLACE = 1088;
constexpr f32 NEAR_PLAYER = 300.0f;
constexpr f32 BRAKE = std::bit_cast<f32>(0x3F4CCCCDu);  // 0.8
constexpr f32 FLY_STEP = 20.0f;

void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
void set_mode(u32 actor, u32 mode) { psp_store_u8(actor + GAME_ACTOR_GROUND, mode); }
bool hovering(u32 actor) { return psp_load_u16(actor + GAME_ACTOR_MOTION_ID) == HOVER_MOTION_CODE; }
f32 height(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }
void set_height(u32 actor, f32 y) { psp_store_float(actor + GAME_ACTOR_POSITION_Y, y); }
f32 ground(u32 actor) { return psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT); }

// The yaw word turned toward the angle `toward` by at most `limit`, the sum kept unmasked.
void turn_toward(u32 actor, u32 toward, u32 limit) {
  const u32 c = psp_load_u32(actor + GAME_ACTOR_YAW);
  const u32 d = kit::sub(toward & 0xFFFF, c) & 0xFFFF;
  u32 turn;
  if (d < 0x8001) {
    turn = d < limit ? d : limit;
  } else {
    turn = d >= kit::sub(0x10001, limit) ? d : kit::neg(limit);
  }
  psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(c, turn));
}

// The travel's arrival: near a player target, its timer, or the travel distance used up by `step`.
bool arrived(u32 actor, f32 step) {
  if (psp_load_u16(actor + GAME_ACTOR_CURRENT_MODE) == 1 && psp_load_u16(actor + GAME_ACTOR_CURRENT_PARAM) == 0) {
    const f32 r = vec::distance(vec::load3(actor + GAME_ACTOR_POSITION), vec::load3(actor + GAME_ACTOR_TARGET_POINT));
    if (r < NEAR_PLAYER) return true;
    return family5::count_down(actor);
  }
  const f32 left = psp_load_float(actor + FAMILY5_HOVERER_TRAVEL_DISTANCE) - step;
  psp_store_float(actor + FAMILY5_HOVERER_TRAVEL_DISTANCE, left);
  return left <= 0.0f;
}

// D = R v over three elements, R the 16-byte rows at `matrix` as stored (the VFPU's vtfm3).
vec::Vec3 transform3(u32 matrix, vec::Vec3 v) {
  f32 d[3];
  for (u32 i = 0; i < 3; ++i) {
    d[i] = psp_load_float(matrix + 4 * i) * v.x + psp_load_float(matrix + MATRIX4_ROW_1 + 4 * i) * v.y +
           psp_load_float(matrix + MATRIX4_ROW_2 + 4 * i) * v.z;
  }
  return {d[0], d[1], d[2]};
}

}  // namespace
}  // namespace game::game_task

// The hover motion: motion record 1 and a bob reset unless motion 1001 plays already.
#define FAM5_HOVER_MOTION(N, ACTOR)                               \
  if (!hovering(ACTOR)) {                                         \
    KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, ACTOR, 1, 0, 0); \
    reg(R_A0) = (ACTOR);                                          \
    KIT_CALL_NOADDR(N##2, fam5_hover_bob_reset);                  \
  }
// The yaw toward the target point: yaw_between_points(actor, position, target point).
#define FAM5_TURN_TO_TARGET(N, ACTOR, LIMIT)                      \
  if (psp_load_u8((ACTOR) + FAMILY5_HOVERER_HAS_TARGET) != 0) {   \
    reg(R_A0) = (ACTOR);                                          \
    reg(R_A1) = kit::add((ACTOR), GAME_ACTOR_POSITION);           \
    reg(R_A2) = kit::add((ACTOR), GAME_ACTOR_TARGET_POINT);       \
    KIT_CALL_NOADDR(N, yaw_between_points);                       \
    turn_toward((ACTOR), reg(R_V0), (LIMIT));                     \
  }
// The frame's matrix at sp+32 from the angle words (0, yaw, 0) at sp+96 through the radians at
// sp+16: identity, then about y, x and z.
#define FAM5_YAW_MATRIX(N, ACTOR)                                                  \
  psp_store_u32(kit::add(reg(R_SP), 96), 0);                                       \
  psp_store_u32(kit::add(reg(R_SP), 100), psp_load_u32((ACTOR) + GAME_ACTOR_YAW)); \
  psp_store_u32(kit::add(reg(R_SP), 104), 0);                                      \
  reg(R_A0) = kit::add(reg(R_SP), 16);                                             \
  reg(R_A1) = kit::add(reg(R_SP), 96);                                             \
  KIT_CALL_NOADDR(N##1, angles16_to_radians);                                      \
  reg(R_A0) = kit::add(reg(R_SP), 32);                                             \
  KIT_CALL_NOADDR(N##2, fam5_matrix_identity);                                     \
  reg(R_A0) = kit::add(reg(R_SP), 32);                                             \
  reg(R_A1) = reg(R_A0);                                                           \
  guest_regs.f[12] = psp_load_float(kit::add(reg(R_SP), 20));                      \
  KIT_CALL_NOADDR(N##3, matrix_rotate_y);                                          \
  reg(R_A0) = kit::add(reg(R_SP), 32);                                             \
  reg(R_A1) = reg(R_A0);                                                           \
  guest_regs.f[12] = psp_load_float(kit::add(reg(R_SP), 16));                      \
  KIT_CALL_NOADDR(N##4, matrix_rotate_x);                                          \
  reg(R_A0) = kit::add(reg(R_SP), 32);                                             \
  reg(R_A1) = reg(R_A0);                                                           \
  guest_regs.f[12] = psp_load_float(kit::add(reg(R_SP), 24));                      \
  KIT_CALL_NOADDR(N##5, matrix_rotate_z)

namespace game::game_task {

// 0x09b588a0 fam5_act2_0_hover: a0 actor; the resting flight: rises while 400.0 or less above the
// ground, re-entered every 30 updates. The actor in s0.
constexpr kit::frame_layout FAM5_ACT2_0_HOVER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(fam5_act2_0_hover);
KIT_BODY(fam5_act2_0_hover) {
  KIT_BEGIN(fam5_act2_0_hover);
  KIT_FRAME_OPEN(FAM5_ACT2_0_HOVER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 0);
    set_mode(reg(R_S0), 2);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 30);
    FAM5_HOVER_MOTION(1, reg(R_S0));
  } else if (family5::step_of(reg(R_S0)) != 1) {
    goto done;
  }
  if (family5::count_down(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, fam5_enter_action_2_0, reg(R_S0));
    goto done;
  }
  if (height(reg(R_S0)) - ground(reg(R_S0)) <= HOVER_CEILING &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) == 0) {
    set_height(reg(R_S0), height(reg(R_S0)) + CLIMB_STEP);
  } else {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 1);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b58988 fam5_act2_1_play_motion3: a0 actor; motion record 3 once, then sub-action 0.
constexpr kit::frame_layout FAM5_ACT2_1_PLAY_MOTION3_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_act2_1_play_motion3);
KIT_BODY(fam5_act2_1_play_motion3) {
  KIT_BEGIN(fam5_act2_1_play_motion3);
  KIT_FRAME_OPEN(FAM5_ACT2_1_PLAY_MOTION3_FRAME);
  if (family5::step_of(reg(R_A0)) == 0) {
    set_step(reg(R_A0), 1);
    set_mode(reg(R_A0), 2);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_A0), 3, 0, 0);
  } else if (family5::step_of(reg(R_A0)) == 1 && family5::layer0_ended(reg(R_A0))) {
    KIT_CALL_NOADDR(2, fam5_enter_action_2_0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b589f8 fam5_act2_travel: a0 actor, a1 variant (0 motion 4, else motion 12 with its beat);
// forward flight at 45.0 toward the target point, then braking and sub-action 1. The actor in s1,
// the actor + 1936 in s0.
constexpr kit::frame_layout FAM5_ACT2_TRAVEL_FRAME{32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(fam5_act2_travel);
KIT_BODY(fam5_act2_travel) {
  KIT_BEGIN(fam5_act2_travel);
  KIT_FRAME_OPEN(FAM5_ACT2_TRAVEL_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), FAMILY5_HOVERER_BLOCK);
  if (family5::step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    set_mode(reg(R_S1), 2);
    if ((reg(R_A1) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S1), 4, 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S1), 12, 0, 0);
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, 45.0f);
  } else if (family5::step_of(reg(R_S1)) == 2) {
    if (family5::layer0_ended(reg(R_S1))) {
      FAMILY5_REQUEST(4, reg(R_S1), 2, 1, 0);
    } else {
      KIT_CALL_NOADDR_WITH(5, actor_move_and_accelerate, reg(R_S1), kit::add((reg(R_S1)), GAME_ACTOR_PITCH));
    }
    goto done;
  } else if (family5::step_of(reg(R_S1)) != 1) {
    goto done;
  }
  FAM5_TURN_TO_TARGET(6, reg(R_S1), 256);
  KIT_CALL_NOADDR_WITH(7, actor_move_and_accelerate, reg(R_S1), kit::add((reg(R_S1)), GAME_ACTOR_PITCH));
  if (arrived(reg(R_S1), psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED))) {
    family5::advance(reg(R_S1));
    KIT_CALL_NOADDR_WITH(8, actor_set_motion, reg(R_S1), 4, 0, 0);
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED) * BRAKE);
    goto done;
  }
  if (psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID) != BEAT_MOTION_CODE) goto done;
  if (family5::layer0_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(9, actor_set_motion, reg(R_S1), 12, 8, 0);
    goto done;
  }
  guest_regs.f[12] = (24.0f); KIT_CALL_NOADDR_WITH(10, eboot::animation_frame_window_test, kit::add((reg(R_S1)), GAME_ACTOR_ANIMATOR), 0);
  if ((reg(R_V0) & 0xFF) != 0) {
    KIT_CALL_NOADDR_WITH(11, spawn_task_object_08, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S1), 19, 24, 0, 15474, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b58ce8 fam5_act2_circle: a0 actor, a1 speed class, a2 turn sense; 30 updates on a curve, then
// sub-action 2. The actor in s2, a1 in s1, a2 in s0.
constexpr kit::frame_layout FAM5_ACT2_CIRCLE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(fam5_act2_circle);
KIT_BODY(fam5_act2_circle) {
  KIT_BEGIN(fam5_act2_circle);
  KIT_FRAME_OPEN(FAM5_ACT2_CIRCLE_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  reg(R_S0) = kit::sext8(reg(R_A2) & 0xFF);
  if (family5::step_of(reg(R_S2)) == 0) {
    set_step(reg(R_S2), 1);
    set_mode(reg(R_S2), 2);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S2), (reg(R_S1) == 0 ? 6u : 8u) + (reg(R_S0) == 0 ? 0u : 1u), 0, 0);
    psp_store_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED, reg(R_S1) == 0 ? 24.0f : 33.75f);
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, 30);
    KIT_CALL_NOADDR_WITH(3, actor_move_and_accelerate, reg(R_S2), kit::add((reg(R_S2)), GAME_ACTOR_PITCH));
  } else if (family5::step_of(reg(R_S2)) == 1) {
    {
      const u32 turn = reg(R_S1) == 0 ? (reg(R_S0) == 0 ? 512u : 0xFE00u) : (reg(R_S0) == 0 ? 1024u : 0xFC00u);
      psp_store_u32(reg(R_S2) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S2) + GAME_ACTOR_YAW), turn));
    }
    KIT_CALL_NOADDR_WITH(4, actor_move_and_accelerate, reg(R_S2), kit::add((reg(R_S2)), GAME_ACTOR_PITCH));
    if (family5::count_down(reg(R_S2))) {
      FAMILY5_REQUEST(5, reg(R_S2), 2, 2, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b58e78 fam5_act2_leap_back: a0 actor, a1 variant (0 the short leap); a backward leap under
// gravity from frame 40 of motion 10, then sub-action 0. The actor in s1, a1 in s0.
constexpr kit::frame_layout FAM5_ACT2_LEAP_BACK_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(fam5_act2_leap_back);
KIT_BODY(fam5_act2_leap_back) {
  KIT_BEGIN(fam5_act2_leap_back);
  KIT_FRAME_OPEN(FAM5_ACT2_LEAP_BACK_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::sext8(reg(R_A1) & 0xFF);
  if (family5::step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    set_mode(reg(R_S1), 2);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S1), 10, 0, 0);
  } else if (family5::step_of(reg(R_S1)) == 1) {
    guest_regs.f[12] = (40.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add((reg(R_S1)), GAME_ACTOR_ANIMATOR), 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(reg(R_S1), 2);
      psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, reg(R_S0) == 0 ? 30.0f : 32.0f);
      psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, -0.8f);
      psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, reg(R_S0) == 0 ? -30.0f : -40.0f);
    }
  } else if (family5::step_of(reg(R_S1)) == 2) {
    KIT_CALL_NOADDR_WITH(4, actor_move_and_accelerate, reg(R_S1), kit::add((reg(R_S1)), GAME_ACTOR_PITCH));
    if (family5::layer0_ended(reg(R_S1))) {
      KIT_CALL_NOADDR_WITH(5, fam5_enter_action_2_0, reg(R_S1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b58f88 fam5_act2_motion11_raise: a0 actor, a1 variant (0 starts at frame 90, 2 clears the
// frame mark); at frame 196 of motion 11 a lift of 400.0 and sub-action 0. The actor in s1, the
// variant in s0.
constexpr kit::frame_layout FAM5_ACT2_MOTION11_RAISE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(fam5_act2_motion11_raise);
KIT_BODY(fam5_act2_motion11_raise) {
  KIT_BEGIN(fam5_act2_motion11_raise);
  KIT_FRAME_OPEN(FAM5_ACT2_MOTION11_RAISE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::sext8(reg(R_A1) & 0xFF);
  if (family5::step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    set_mode(reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S1), 11, 0, reg(R_S0) == 0 ? 90u : 0u);
  } else if (family5::step_of(reg(R_S1)) == 1) {
    guest_regs.f[12] = (196.0f); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_window_test, kit::add((reg(R_S1)), GAME_ACTOR_ANIMATOR), 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(reg(R_S1), 2);
      set_mode(reg(R_S1), 2);
      set_height(reg(R_S1), height(reg(R_S1)) + HOVER_CEILING);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 1;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(3, actor_set_motion_from_kind_table);
      if (reg(R_S0) == 2) psp_store_u8(reg(R_S1) + GAME_ACTOR_FRAME_MARK, 0);
      KIT_CALL_NOADDR_WITH(4, fam5_enter_action_2_0, reg(R_S1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b59090 fam5_act2_turn_to_yaw: a0 actor; turns in place by 1088 per update toward the travel
// yaw, then sub-action 0. The actor in s0.
constexpr kit::frame_layout FAM5_ACT2_TURN_TO_YAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(fam5_act2_turn_to_yaw);
KIT_BODY(fam5_act2_turn_to_yaw) {
  KIT_BEGIN(fam5_act2_turn_to_yaw);
  KIT_FRAME_OPEN(FAM5_ACT2_TURN_TO_YAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_mode(reg(R_S0), 2);
    FAM5_HOVER_MOTION(1, reg(R_S0));
  } else if (family5::step_of(reg(R_S0)) == 1) {
    const u32 t = psp_load_u16(reg(R_S0) + FAMILY5_HOVERER_TRAVEL_YAW);
    const u32 c = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW);
    const u32 d = kit::sub(t, c) & 0xFFFF;
    if ((kit::add(d, TURN_IN_PLACE) & 0xFFFF) < 2 * TURN_IN_PLACE) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, t);
      family5::advance(reg(R_S0));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0x20000;
      KIT_CALL_NOADDR(2, eboot::actor_flags_clear);
      KIT_CALL_NOADDR_WITH(3, fam5_enter_action_2_0, reg(R_S0));
    } else {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW,
                    (d < 0x8000 ? kit::add(c, TURN_IN_PLACE) : kit::sub(c, TURN_IN_PLACE)) & 0xFFFF);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b59180 fam5_act2_change_height: a0 actor, a1 variant (0 a seeded height, else the target
// point's y); climbs or sinks 18.0 per update until within 50.0. The variant in s1, the actor in
// s0; the target height at +24, its distance at +28.
constexpr kit::frame_layout FAM5_ACT2_CHANGE_HEIGHT_FRAME{32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(fam5_act2_change_height);
KIT_BODY(fam5_act2_change_height) {
  KIT_BEGIN(fam5_act2_change_height);
  KIT_FRAME_OPEN(FAM5_ACT2_CHANGE_HEIGHT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_mode(reg(R_S0), 2);
    FAM5_HOVER_MOTION(1, reg(R_S0));
    goto done;
  }
  if (family5::step_of(reg(R_S0)) != 1) goto done;
  if (family5::count_down(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, fam5_enter_action_2_0, reg(R_S0));
    goto done;
  }
  if (height(reg(R_S0)) < ground(reg(R_S0)) + 180.0f) {
    set_height(reg(R_S0), ground(reg(R_S0)) + 180.0f);
    KIT_CALL_NOADDR_WITH(3, fam5_enter_action_2_0, reg(R_S0));
  }
  if (reg(R_S1) == 0) {
    kit::div(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED), 400);
    psp_store_float(reg(R_SP) + 24, 600.0f - static_cast<f32>(kit::as_signed(guest_regs.hi)));
  } else {
    psp_store_float(reg(R_SP) + 24, psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_Y));
  }
  psp_store_float(reg(R_SP) + 28, vec::fabs(height(reg(R_S0)) - psp_load_float(reg(R_SP) + 24)));
  if (!(psp_load_float(reg(R_SP) + 28) >= 50.0f)) {
    KIT_CALL_NOADDR_WITH(4, fam5_enter_action_2_0, reg(R_S0));
  } else if (height(reg(R_S0)) <= psp_load_float(reg(R_SP) + 24)) {
    set_height(reg(R_S0), height(reg(R_S0)) + CLIMB_STEP);
  } else {
    set_height(reg(R_S0), height(reg(R_S0)) - CLIMB_STEP);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b592f8 fam5_act2_fly_to_target: a0 actor; level flight of 20.0 per update along the yaw,
// turning toward the target point, then sub-action 0. The actor in s1, the actor + 1936 in s0; the
// radians at +16, the matrix at +32, the angle words at +96, the step at +112, the forward vector
// at +128.
constexpr kit::frame_layout FAM5_ACT2_FLY_TO_TARGET_FRAME{160, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(fam5_act2_fly_to_target);
KIT_BODY(fam5_act2_fly_to_target) {
  KIT_BEGIN(fam5_act2_fly_to_target);
  KIT_FRAME_OPEN(FAM5_ACT2_FLY_TO_TARGET_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), FAMILY5_HOVERER_BLOCK);
  if (family5::step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    set_mode(reg(R_S1), 2);
    FAM5_HOVER_MOTION(1, reg(R_S1));
  } else if (family5::step_of(reg(R_S1)) == 1) {
    FAM5_TURN_TO_TARGET(2, reg(R_S1), 640);
    FAM5_YAW_MATRIX(3, reg(R_S1));
    {
      const u32 sp = reg(R_SP);
      vec::store3(sp + 128, {0.0f, 0.0f, FLY_STEP});
      vec::store3(sp + 112, transform3(sp + 32, vec::load3(sp + 128)));
      const u32 a = reg(R_S1);
      psp_store_float(a + GAME_ACTOR_POSITION, psp_load_float(a + GAME_ACTOR_POSITION) + psp_load_float(sp + 112));
      psp_store_float(a + GAME_ACTOR_POSITION_Z, psp_load_float(a + GAME_ACTOR_POSITION_Z) + psp_load_float(sp + 120));
      if (!arrived(a, FLY_STEP)) goto done;
    }
    family5::advance(reg(R_S1));
    KIT_CALL_NOADDR_WITH(4, fam5_enter_action_2_0, reg(R_S1));
  } else if (family5::step_of(reg(R_S1)) == 2) {
    KIT_CALL_NOADDR_WITH(5, fam5_enter_action_2_0, reg(R_S1));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b59570 fam5_matrix_identity: a0 a 16-byte aligned 4x4 float matrix; the identity.
KIT_BODY(fam5_matrix_identity) {
  KIT_ENTER(fam5_matrix_identity);
  psp_vfpu_vmidt(0x00, 4);
  for (u32 column = 0; column < 4; ++column) psp_vfpu_sv_q(0x00 + column, (reg(R_A0) & ~15u) + 16 * column);
  KIT_RETURN();
}

// 0x09b59588 fam5_act2_16_rise: a0 actor; climbs 24.0 per update until more than 400.0 above the
// ground, then motion 26 and sub-action 0 once it stops.
constexpr kit::frame_layout FAM5_ACT2_16_RISE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_act2_16_rise);
KIT_BODY(fam5_act2_16_rise) {
  KIT_BEGIN(fam5_act2_16_rise);
  KIT_FRAME_OPEN(FAM5_ACT2_16_RISE_FRAME);
  if (family5::step_of(reg(R_A0)) == 0) {
    set_mode(reg(R_A0), 2);
    if (height(reg(R_A0)) <= ground(reg(R_A0)) + HOVER_CEILING) {
      set_step(reg(R_A0), 1);
      if (!hovering(reg(R_A0))) {
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_A0), 1, 0, 0);
      }
    } else {
      set_step(reg(R_A0), 2);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_A0), 26, 0, 0);
    }
  } else if (family5::step_of(reg(R_A0)) == 1) {
    if (height(reg(R_A0)) - ground(reg(R_A0)) <= HOVER_CEILING) {
      set_height(reg(R_A0), height(reg(R_A0)) + 24.0f);
    } else {
      set_step(reg(R_A0), 2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_A0), 26, 0, 0);
    }
  } else if (family5::step_of(reg(R_A0)) == 2 && family5::layer0_ended(reg(R_A0))) {
    KIT_CALL_NOADDR(4, fam5_enter_action_2_0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b596a0 fam5_act2_17_timed_flight: a0 actor; 30 to 75 updates of flight at 20.0 turning toward
// the target point, then sub-action 0. The actor in s0.
constexpr kit::frame_layout FAM5_ACT2_17_TIMED_FLIGHT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(fam5_act2_17_timed_flight);
KIT_BODY(fam5_act2_17_timed_flight) {
  KIT_BEGIN(fam5_act2_17_timed_flight);
  KIT_FRAME_OPEN(FAM5_ACT2_17_TIMED_FLIGHT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_mode(reg(R_S0), 2);
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                  kit::mul(kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 3, 2), 15));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 1, 0, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    vec::store3(reg(R_S0) + GAME_ACTOR_VELOCITY, {0.0f, 0.0f, FLY_STEP});
  } else if (family5::step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1456;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, actor_turn_toward_target);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, fam5_move_by_turned_velocity);
    if (height(reg(R_S0)) < ground(reg(R_S0))) set_height(reg(R_S0), ground(reg(R_S0)));
    if (family5::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(5, fam5_enter_action_2_0, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b59780 fam5_act2_drift: a0 actor, a1 direction (0 ahead, 1 back, 2 right, 3 left, 4 up and
// back); 40 updates at a fixed velocity turned by the yaw, then sub-action 0. The actor in s1, the
// direction in s0; the radians at +16, the matrix at +32, the angle words at +96, the displacement
// at +112.
constexpr kit::frame_layout FAM5_ACT2_DRIFT_FRAME{128, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(fam5_act2_drift);
KIT_BODY(fam5_act2_drift) {
  KIT_BEGIN(fam5_act2_drift);
  KIT_FRAME_OPEN(FAM5_ACT2_DRIFT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::sext8(reg(R_A1) & 0xFF);
  if (family5::step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 40);
    set_mode(reg(R_S1), 2);
    FAM5_HOVER_MOTION(1, reg(R_S1));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    {
      const u32 v = reg(R_S1) + GAME_ACTOR_VELOCITY;
      if (reg(R_S0) == 0) {
        psp_store_float(v + VEC4_Z, 20.0f);
      } else if (reg(R_S0) == 1) {
        psp_store_float(v + VEC4_Z, -23.0f);
      } else if (reg(R_S0) == 2) {
        psp_store_float(v, 20.0f);
      } else if (reg(R_S0) == 3) {
        psp_store_float(v, -20.0f);
      } else if (reg(R_S0) == 4) {
        psp_store_float(v + VEC4_Y, 20.0f);
        psp_store_float(v + VEC4_Z, -23.0f);
      }
    }
  } else if (family5::step_of(reg(R_S1)) == 1) {
    FAM5_YAW_MATRIX(3, reg(R_S1));
    {
      const u32 sp = reg(R_SP);
      vec::store3(sp + 112, transform3(sp + 32, vec::load3(reg(R_S1) + GAME_ACTOR_VELOCITY)));
      const vec::Vec3 p = vec::load3(reg(R_S1) + GAME_ACTOR_POSITION), d = vec::load3(sp + 112);
      vec::store3(reg(R_S1) + GAME_ACTOR_POSITION, {p.x + d.x, p.y + d.y, p.z + d.z});
    }
    if (family5::count_down(reg(R_S1))) {
      set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(4, fam5_enter_action_2_0, reg(R_S1));
    }
  } else if (family5::step_of(reg(R_S1)) == 2) {
    KIT_CALL_NOADDR_WITH(5, fam5_enter_action_2_0, reg(R_S1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
