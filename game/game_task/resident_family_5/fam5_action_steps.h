// Call steps the family-5 action routines share beyond family5_steps.h: the frame-window test, the
// class's end action and entry reset, and the task-object releases. a0 (or s0) is the actor.
#pragma once

#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_actor_b.h"

// The summon attempt: task object 17 of kind 8 unless three objects of class 14, kind 8 live.
#define F5B_SUMMON(N, ACTOR)                                                                           \
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                                   \
  reg(R_A1) = 14;                                                                                      \
  reg(R_A2) = 8;                                                                                       \
  reg(R_A3) = 3;                                                                                       \
  KIT_CALL_NOADDR(N##1, task_objects_count_at_least);                                                  \
  if (reg(R_V0) == 0) {                                                                                \
    KIT_CALL_NOADDR_WITH(N##2, spawn_task_object_17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ACTOR, 8); \
  }
// The start of a fall: the entry reset, motion 69, velocity and acceleration cleared, then a fall
// of at least 5.0 under -1.0 per frame along the angle triple (0, yaw, 0) at actor + 1968.
#define F5B_FALL_START(N, ACTOR)                                   \
  KIT_CALL_NOADDR_WITH(N##1, actor_begin_action, ACTOR);           \
  KIT_CALL_NOADDR_WITH(N##2, actor_set_motion, ACTOR, 69, 0, 0);   \
  reg(R_A0) = (ACTOR);                                             \
  KIT_CALL_NOADDR(N##3, eboot::actor_clear_velocity_acceleration); \
  if (!(psp_load_float((ACTOR) + GAME_ACTOR_LIFT_A) <= -5.0f)) {   \
    psp_store_float((ACTOR) + GAME_ACTOR_LIFT_A, -5.0f);           \
  }                                                                \
  psp_store_float((ACTOR) + GAME_ACTOR_ACCELERATION, 0.0f);        \
  psp_store_float((ACTOR) + GAME_ACTOR_ACCELERATION_Y, -1.0f);   \
  psp_store_float((ACTOR) + GAME_ACTOR_ACCELERATION_Z, 0.0f);    \
  psp_store_u32((ACTOR) + FAMILY5_ACTOR_B_FALL_ANGLES, 0);         \
  psp_store_u32((ACTOR) + FAMILY5_ACTOR_B_FALL_ANGLES + 8, 0)
// One frame of the fall: the move along the yaw, and on reaching the floor step 2, the height
// set onto it, on the ground, motion 70 and velocity and acceleration cleared.
#define F5B_FALL_STEP(N, ACTOR)                                                                                \
  psp_store_u32((ACTOR) + FAMILY5_ACTOR_B_FALL_ANGLES + 4, psp_load_u32((ACTOR) + GAME_ACTOR_YAW));            \
  reg(R_A0) = (ACTOR);                                                                                         \
  reg(R_A1) = kit::add((ACTOR), FAMILY5_ACTOR_B_FALL_ANGLES);                                                  \
  KIT_CALL_NOADDR(N##1, actor_move_and_accelerate);                                                            \
  if (psp_load_float((ACTOR) + GAME_ACTOR_POSITION_Y) <= psp_load_float((ACTOR) + GAME_ACTOR_GROUND_HEIGHT)) { \
    psp_store_u8((ACTOR) + GAME_ACTOR_STATE_BYTES, 2);                                                         \
    psp_store_float((ACTOR) + GAME_ACTOR_POSITION_Y, psp_load_float((ACTOR) + GAME_ACTOR_GROUND_HEIGHT));      \
    psp_store_u8((ACTOR) + GAME_ACTOR_GROUND, 0);                                                              \
    KIT_CALL_NOADDR_WITH(N##2, actor_set_motion, ACTOR, 70, 0, 0);                                             \
    reg(R_A0) = (ACTOR);                                                                                       \
    KIT_CALL_NOADDR(N##3, eboot::actor_clear_velocity_acceleration);                                           \
  }
