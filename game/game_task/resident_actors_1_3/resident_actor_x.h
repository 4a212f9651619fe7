// ResidentActorX: the resident actor class of several actor kinds whose code lives in the task
// overlay (a GameActor of 1,984 bytes). Its own fields, the overlay's tables its frame reads and
// the helpers its action routines share. Only with the CPU token, like all game code.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/resident_actor_x.h"

// Tables of the task overlay's data.
constexpr u32 RESX_PLACEMENT_ROW = 24;
constexpr u32 RESX_ACTION3_BLOCK_COUNT = 6;
constexpr u32 RESX_GROUP_A_CASE_COUNT = 14;
constexpr u32 RESX_GROUP_B_CASE_COUNT = 7;
constexpr u32 RESX_OVERSHOOT_SPAWN_COUNT = 6;
constexpr u32 RESX_GROUP_C_CASE_COUNT = 6;
constexpr u32 RESX_GROUP_D_CASE_COUNT = 6;
constexpr u32 RESX_THROWN_A_STEP_COUNT = 7;
constexpr u32 RESX_THROWN_B_STEP_COUNT = 6;
constexpr u32 RESX_REACTION_COUNT = 19;
constexpr u32 RESX_ACTION_COUNT = 8;

constexpr u32 TURN_STEP_LIMIT = 512;               // 2.8125 degrees a frame
constexpr u32 QUARTER_TURN = 0x4000;

namespace game::game_task::resx {

// The turn step of the actions: one frame of turning the yaw toward the low half of +1124 (the
// word is rewritten as that halfword), by at most `limit`; a difference of exactly half a turn
// turns the negative way. The yaw word is stepped without wrapping.
inline void turn_step(u32 actor, u32 limit) {
  const u32 target = psp_load_u32(actor + GAME_ACTOR_TURN_GOAL) & 0xFFFF;
  psp_store_u32(actor + GAME_ACTOR_TURN_GOAL, target);
  const u32 yaw = psp_load_u32(actor + GAME_ACTOR_YAW);
  const u32 d = kit::sub(target, yaw) & 0xFFFF;
  const u32 distance = d < HALF_TURN ? d : (0x10000 - d) & 0xFFFF;
  const u32 step = distance < limit ? distance : limit;
  psp_store_u32(actor + GAME_ACTOR_YAW, d < HALF_TURN ? kit::add(yaw, step) : kit::sub(yaw, step));
}

// The direction +864 relative to the yaw, modulo a turn.
inline u32 throw_relative(u32 actor) {
  return kit::sub(psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE), psp_load_u32(actor + GAME_ACTOR_YAW)) & 0xFFFF;
}

// The flat throw along +864 (the local vector (0, 8, -21) turned by +864 + 0x8000): velocity
// (21 sin a, 8, 21 cos a), acceleration (0, -1.09, 0.28) in world axes. The acceleration's x
// and the word after z are left as the clear before it made them.
inline void flat_throw(u32 actor) {
  constexpr f32 UP = std::bit_cast<f32>(0x41000000u);        // 8.0
  constexpr f32 BACK = std::bit_cast<f32>(0xC1A80000u);      // -21.0
  constexpr f32 GRAVITY = std::bit_cast<f32>(0xBF8B851Fu);   // -1.09
  constexpr f32 PUSH = std::bit_cast<f32>(0x3E8F5C29u);      // 0.28
  const f32 theta = vec::angle_radians(psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE) + HALF_TURN);
  const f32 s = vec::vsin(theta), c = vec::vcos(theta);
  psp_store_float(actor + GAME_ACTOR_VELOCITY, BACK * s);
  psp_store_float(actor + GAME_ACTOR_LIFT_A, UP);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, BACK * c);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, GRAVITY);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Z, PUSH);
}

// The braking rule of the airborne steps on one axis (0 x, 8 z): once the velocity and the
// acceleration no longer have opposite signs, the acceleration is dropped.
inline void stop_braking(u32 actor, u32 axis) {
  const f32 v = psp_load_float(actor + GAME_ACTOR_VELOCITY + axis);
  const f32 a = psp_load_float(actor + GAME_ACTOR_ACCELERATION + axis);
  if (!(v * a < 0.0f)) psp_store_float(actor + GAME_ACTOR_ACCELERATION + axis, 0.0f);
}

// The distance from the position to the target point +1488 over x, y and z.
inline f32 target_distance(u32 actor) {
  return vec::distance(vec::load3(actor + GAME_ACTOR_POSITION), vec::load3(actor + GAME_ACTOR_TARGET_POINT));
}

}  // namespace game::game_task::resx

// The deleting destructor F of a resident actor class whose virtual table is VTABLE: a null
// object returns at once; otherwise the actor core's destructor and, for a positive low halfword
// of the flags, the game's deleter. 16 bytes: ra at +12, s0 (the object) at +8, s1 (the flags)
// at +4.
inline constexpr kit::frame_layout RESIDENT_DESTROY_BODY_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
#define RESIDENT_DESTROY_BODY(F, VTABLE)                                                                                     \
  KIT_BODY(F) {                                                                                                              \
    KIT_BEGIN(F);                                                                                                            \
    if (kit::reg(R_A0) == 0) {                                                                                               \
      kit::reg(R_V0) = 0;                                                                                                    \
      KIT_RETURN();                                                                                                          \
    }                                                                                                                        \
    KIT_FRAME_OPEN(RESIDENT_DESTROY_BODY_FRAME);                                                                             \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                                         \
    kit::reg(R_S1) = kit::reg(R_A1);                                                                                         \
    psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_VTABLE, (VTABLE));                                                             \
    kit::reg(R_A1) = 0;                                                                                                      \
    KIT_CALL_NOADDR(1, actor_base_destructor);                                                                               \
    if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) KIT_CALL_NOADDR_WITH(2, eboot::object_delete_noop, kit::reg(R_S0)); \
    kit::reg(R_V0) = kit::reg(R_S0);                                                                                         \
    KIT_FRAME_RETURN();                                                                                                      \
    KIT_END();                                                                                                               \
  }
