// What the em59 flight handlers share: the ground clamp that ends their updates and the steering
// step (the yaw difference toward the target point, the core's flight steering on the overlay's
// record, the move by the velocity turned by pitch and yaw). The handlers keep s1 = the monster
// and s0 = its own block (+1936) in a frame with ra at +12, s1 at +8 and s0 at +4.
// Guest code: runs only with the CPU token, like every game body.
#pragma once

#include "game/kit/prelude.h"

#include "game/em59/monster/em59_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"

namespace game::em59::flight {

constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 KIND_AREA = 3;  // the target kind of an area

// Keeps the height at or above the ground height.
inline void ground_clamp(u32 m) {
  const f32 ground = psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT);
  if (psp_load_float(m + GAME_ACTOR_POSITION_Y) < ground) psp_store_float(m + GAME_ACTOR_POSITION_Y, ground);
}

inline void notice_args(u32 m) {
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  kit::reg(R_A1) = m;
}

inline void yaw_args(u32 m) {
  kit::reg(R_A0) = m;
  kit::reg(R_A1) = kit::add(m, GAME_ACTOR_POSITION);
  kit::reg(R_A2) = kit::add(m, GAME_ACTOR_TARGET_POINT);
}

// The move angles (pitch, yaw, z) and the registers of actor_move_by_velocity.
inline void move_args(u32 m, u32 pitch, u32 yaw, u32 z) {
  psp_store_u32(m + EM59_MONSTER_MOVE_ANGLES, pitch);
  psp_store_u32(m + EM59_MONSTER_MOVE_ANGLES + 4, yaw);
  psp_store_u32(m + EM59_MONSTER_MOVE_ANGLES + 8, z);
  kit::reg(R_A0) = m;
  kit::reg(R_A1) = kit::add(m, EM59_MONSTER_MOVE_ANGLES);
}

// The frame of a flight handler of `size` bytes: ra +12, s1 (the monster) +8, s0 (its own block) +4.
consteval kit::frame_layout flight_frame(u32 size) { return {size, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}}; }

}  // namespace game::em59::flight

// The steering step with option bits OPTIONS and the flight record RECORD on the monster in s1;
// its calls without a site are numbered N1, N2 and N3. EM59_STEER takes the overlay's first record.
#define EM59_STEER(N, OPTIONS) EM59_STEER_WITH(N, OPTIONS, EM59_STEERING_RECORD)
#define EM59_STEER_WITH(N, OPTIONS, RECORD)                                                         \
  do {                                                                                              \
    ::game::em59::flight::yaw_args(kit::reg(R_S1));                                                 \
    KIT_CALL_NOADDR(N##1, game_task::yaw_between_points);                                           \
    psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_TURN_TARGET,                                          \
                  kit::sub(kit::reg(R_V0), psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_YAW)) & 0xFFFF); \
    kit::reg(R_A0) = kit::reg(R_S1);                                                                \
    kit::reg(R_A1) = (OPTIONS);                                                                     \
    kit::reg(R_A2) = (RECORD);                                                                      \
    KIT_CALL_NOADDR(N##2, game_task::actor_flight_steer);                                           \
    ::game::em59::flight::move_args(kit::reg(R_S1), psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_PITCH), \
                                    psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_YAW), 0);              \
    KIT_CALL_NOADDR(N##3, game_task::actor_move_by_velocity);                                           \
  } while (0)

// Into the destination area, then on: to a further destination (2, 13) when +1344 names one other
// than the area entered, which this machine (under local control) makes the destination and the
// current target (kind 3); otherwise to the flight to a point (2, 9). Both with mode 1; the notice
// of the menu context before the request of (2, 9) and after that of (2, 13). The monster in s1;
// calls without a site numbered N1 to N6.
#define EM59_ENTER_DESTINATION(N)                                                                    \
  do {                                                                                               \
    kit::reg(R_A0) = kit::reg(R_S1);                                                                 \
    KIT_CALL_NOADDR(N##1, game_task::actor_enter_destination_area);                                  \
    const u32 em59_next = psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_ROUTE_TARGET_AREA);                 \
    if (em59_next == psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_DESTINATION_AREA) ||                     \
        em59_next == ::game::em59::flight::NO_AREA) {                                                \
      ::game::em59::flight::notice_args(kit::reg(R_S1));                                             \
      KIT_CALL_NOADDR(N##2, eboot::menu_context_notice_set);                                         \
      ::game::em59::steps::change_args(kit::reg(R_S1), 2, 9, 1);                                     \
      KIT_CALL_TO_NOADDR(N##3, ::game::em59::steps::change_action_of(kit::reg(R_S1)));               \
      break;                                                                                         \
    }                                                                                                \
    if (::game::em59::geometry::controlled(kit::reg(R_S1))) {                                        \
      psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_DESTINATION_AREA, em59_next);                          \
      psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_INDEX, em59_next);                           \
      psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_MODE, ::game::em59::flight::KIND_AREA);      \
      kit::reg(R_A0) = kit::reg(R_S1);                                                               \
      kit::reg(R_A1) = kit::add(kit::reg(R_S1), GAME_ACTOR_TARGET_POINT);                            \
      KIT_CALL_NOADDR(N##4, game_task::actor_copy_slots_1284_to_1290);                               \
    }                                                                                                \
    ::game::em59::steps::change_args(kit::reg(R_S1), 2, 13, 1);                                      \
    KIT_CALL_TO_NOADDR(N##5, ::game::em59::steps::change_action_of(kit::reg(R_S1)));                 \
    ::game::em59::flight::notice_args(kit::reg(R_S1));                                               \
    KIT_CALL_NOADDR(N##6, eboot::menu_context_notice_set);                                           \
  } while (0)
