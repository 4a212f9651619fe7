// What the em20 action handlers share: the step byte and layer tests of the actor, the handler
// frame (16 bytes, s0 the actor +0, ra +12, as every handler of this family opens it), the entry
// work of an action and the calls most handlers make. Main thread only, while em20 holds the
// monster slot.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace game::em20::forms {

constexpr u32 HANDLER_FRAME = 16, HANDLER_S0 = 0, HANDLER_RA = 12;
constexpr u32 FLAG_BIT_1 = 2;     // in GAME_ACTOR_COLLISION_FLAGS, cleared when most actions begin

inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
inline void next_step(u32 actor) { set_step(actor, kit::add(step_of(actor), 1) & 0xFF); }
inline bool layer_ended(u32 actor, u32 layer) {
  return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) == 0;
}
inline bool blending(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ANIMATION_GATE) != 0; }
inline bool controlled(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }
inline void clear_flag_bit_1(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_BIT_1);
}
// Step 1 and movement mode 0; CLEAR also clears bit 1 of the flag word.
inline void begin_action(u32 actor, bool clear = true) {
  set_step(actor, 1);
  psp_store_u8(actor + GAME_ACTOR_GROUND, 0);
  if (clear) clear_flag_bit_1(actor);
}
// The handler frame as a layout (s0 = a0 at each site).
inline constexpr kit::frame_layout HANDLER_LAYOUT{HANDLER_FRAME, {{R_RA, HANDLER_RA}, {R_S0, HANDLER_S0}}};
// The counter lowered by one: true once it has run out (0 or less).
inline bool count_down(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1));
  return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)) <= 0;
}
// A share of the maximum hit points, truncated: trunc(float(max) x share).
inline u32 hp_share(u32 actor, f32 share) {
  return kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS_MAX)))) *
                      share);
}

// The height raised to the floor height when strictly below it.
inline void floor_clamp(u32 actor) {
  const f32 floor = psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT);
  if (psp_load_float(actor + GAME_ACTOR_POSITION_Y) < floor) psp_store_float(actor + GAME_ACTOR_POSITION_Y, floor);
}
// The distance from the position to the target point with both heights taken as 0.
inline f32 flat_distance(u32 actor) {
  game_task::vec::Vec3 p = game_task::vec::load3(actor + GAME_ACTOR_POSITION);
  game_task::vec::Vec3 t = game_task::vec::load3(actor + GAME_ACTOR_TARGET_POINT);
  p.y = 0.0f;
  t.y = 0.0f;
  return game_task::vec::distance(p, t);
}
// The action timer lowered by one; its new value.
inline u32 timer_down(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1));
  return psp_load_u32(actor + GAME_ACTOR_STEP_TIMER);
}
inline f32 height(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }
inline f32 floor_height(u32 actor) { return psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT); }

}  // namespace game::em20::forms

// The kind's parameter row ROW both ways: actor_set_1604_from_kind, then actor_load_kind_params;
// numbered N0 and N1.
#define EM20_KIND_ROW(N, ROW)                                                                     \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_1604_from_kind, ::kit::reg(R_S0), ROW); \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_load_kind_params, ::kit::reg(R_S0), ROW)

// animation_frame_window_test / animation_frame_reached_test(s0 + 128, LAYER, f12 = FRAME),
// numbered N: v0 = 1 when the frame is crossed (reached).
#define EM20_FRAME_TEST(N, TEST, LAYER, FRAME)                            \
  ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_ANIMATOR);   \
  ::kit::reg(R_A1) = (LAYER);                                             \
  ::guest_regs.f[12] = (FRAME);                                           \
  KIT_CALL_NOADDR(N, ::game::eboot::TEST)

// The move-angle record (X, Y, Z) and actor_move_by_velocity(s0, the record), numbered N.
#define EM20_MOVE(N, X, Y, Z)                                                            \
  psp_store_u32(::kit::reg(R_S0) + EM20_MONSTER_MOVE_ANGLES, (X));                       \
  psp_store_u32(::kit::reg(R_S0) + EM20_MONSTER_MOVE_ANGLES + 4, (Y));                   \
  psp_store_u32(::kit::reg(R_S0) + EM20_MONSTER_MOVE_ANGLES + 8, (Z));                   \
  KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM20_MONSTER_MOVE_ANGLES))

// yaw_between_points(s0, the position, the target point) into the turn target, numbered N.
#define EM20_HEADING(N)                                                     \
  ::kit::reg(R_A0) = ::kit::reg(R_S0);                                      \
  ::kit::reg(R_A1) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_POSITION);     \
  ::kit::reg(R_A2) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_TARGET_POINT); \
  KIT_CALL_NOADDR(N, ::game::game_task::yaw_between_points);                \
  psp_store_u16(::kit::reg(R_S0) + GAME_ACTOR_TURN_TARGET, ::kit::reg(R_V0) & 0xFFFF)

// The steering step with the flag word FLAGS on the steering record RECORD: the heading to the point relative to the yaw, the
// flight step on the steering record, then the move by (pitch, yaw, 0). Numbered N0 .. N2.
#define EM20_STEER_ON(N, FLAGS, RECORD)                                                                                                         \
  EM20_HEADING(N##0);                                                                                                                           \
  psp_store_u16(::kit::reg(R_S0) + GAME_ACTOR_TURN_TARGET,                                                                                      \
                ::kit::sub(psp_load_u16(::kit::reg(R_S0) + GAME_ACTOR_TURN_TARGET), psp_load_u32(::kit::reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF); \
  ::kit::reg(R_A0) = ::kit::reg(R_S0);                                                                                                          \
  ::kit::reg(R_A1) = (FLAGS);                                                                                                                   \
  ::kit::reg(R_A2) = (RECORD);                                                                                                                  \
  KIT_CALL_NOADDR(N##1, ::game::game_task::actor_flight_update);                                                                                \
  EM20_MOVE(N##2, psp_load_u32(::kit::reg(R_S0) + GAME_ACTOR_PITCH), psp_load_u32(::kit::reg(R_S0) + GAME_ACTOR_YAW), 0)

#define EM20_STEER(N, FLAGS) EM20_STEER_ON(N, FLAGS, EM20_STEERING)
