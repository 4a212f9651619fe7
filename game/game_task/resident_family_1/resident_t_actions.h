// What the action routines of the resident class with the alert network (ResidentActorT) share:
// layer 0's running bit, the animator gate, the move along or across the heading and the heading
// toward a point. Include after kit_gen/game_task.h. Main thread only, like all game code.
#pragma once

#include <bit>

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/resident_actor_t.h"

namespace game::game_task::resident_t {

constexpr u32 LAYER_RUNNING = 0x1;  // in GAME_ACTOR_LAYER_FLAGS: layer 0's motion advances
constexpr u32 MOTION_CODE_BASE = 1000;

// Side steps: 240 / 22 of the size per update, and the long step of 150 / 7.
constexpr f32 SIDE_STEP = std::bit_cast<f32>(0x412E8BA3u);
constexpr f32 LONG_STEP = std::bit_cast<f32>(0x41AB6DB7u);
constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);  // 6.2831855

inline bool layer0_running(u32 actor) {
  return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) != 0;
}
inline bool animator_gated(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ANIMATION_GATE) != 0; }
inline bool motion_playing(u32 actor, u32 record) {
  return psp_load_u16(actor + GAME_ACTOR_MOTION_ID) == MOTION_CODE_BASE + record;
}
inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }

// action_timer - 1, stored; true when the stored value is 0 or below.
inline bool count_down(u32 actor) {
  const u32 t = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) <= 0;
}
// base + 30 x (motion seed & mask): the length of a timed step.
inline u32 seeded_time(u32 actor, u32 base, u32 mask) {
  return kit::add(base, kit::mul(30, psp_load_u16(actor + GAME_ACTOR_ACTION_SEED) & mask));
}

// The move by k x size along the heading: x += d cos theta, z += -d sin theta, theta the yaw word
// read signed, in degrees and back, in single precision; sine and cosine from the VFPU.
inline void heading_move(u32 actor, f32 k) {
  const f32 d = k * psp_load_float(actor + GAME_ACTOR_SIZE);
  const f32 yaw = static_cast<f32>(kit::as_signed(psp_load_u32(actor + GAME_ACTOR_YAW)));
  const f32 theta = FULL_TURN_RADIANS * ((yaw * 360.0f / 65536.0f) / 360.0f);
  const f32 c = vec::vcos(theta);
  const f32 s = vec::vsin(theta);
  psp_store_float(actor + GAME_ACTOR_POSITION, psp_load_float(actor + GAME_ACTOR_POSITION) + d * c);
  psp_store_float(actor + GAME_ACTOR_POSITION_Z, psp_load_float(actor + GAME_ACTOR_POSITION_Z) + -(d * s));
}

// The heading that faces away from (px, pz) from the actor's position, 0..65535: the arithmetic of
// yaw_between_points with a quarter turn added where that subtracts one.
inline u32 heading_away_from(u32 actor, f32 px, f32 pz) {
  const f32 dx = psp_load_float(actor + GAME_ACTOR_POSITION) - px;
  const f32 dz = psp_load_float(actor + GAME_ACTOR_POSITION_Z) - pz;
  const f32 q = dx * dx + dz * dz;
  const f32 r = q == 0.0f ? 0.0f : actor_angle::unary(actor_angle::VRSQ, q);
  const f32 nx = actor_angle::unary(actor_angle::VSAT1, dx * r);
  const f32 nz = actor_angle::unary(actor_angle::VSAT1, dz * r);
  const f32 theta = actor_angle::atan2(-nz, nx);
  return kit::add(actor_angle::angle_units(theta) & 0xFFFF, 0x4000) & 0xFFFF;
}

// The 16-byte frame most of the class's action routines open: ra at +12, s0 (the actor, from a0)
// at +8.
inline constexpr kit::frame_layout FRAME16{16, {{R_RA, 12}, {R_S0, 8}}};

}  // namespace game::game_task::resident_t
