// The flight step of the family's free flights: the pitch toward the target point, the yaw word
// copied into the movement angles, no roll, then the move by the velocity along those angles;
// and the near level effect the flights make. Actor in s0; used inside a body.
#pragma once

#include <bit>

#include "game/game_task/resident_actors_1_3/resident_actor_y.h"
#include "game/game_task/resident_actors_2/fam2_actions.h"

namespace game::game_task::fam2 {

constexpr u32 FLIGHT_EFFECT_SIZE_BITS = 0x41000000u;  // 8.0

}  // namespace game::game_task::fam2

// Calls N0 and N1.
#define FAM2_MOVE_ALONG_PITCH(N)                                                                              \
  do {                                                                                                        \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                          \
    kit::reg(R_A1) = kit::add(kit::reg(R_S0), RESIDENT_ACTOR_Y_MOVE_PITCH);                                   \
    guest_regs.f[12] = 0.0f;                                                                                  \
    guest_regs.f[13] = 0.0f;                                                                                  \
    KIT_CALL_NOADDR(N##0, actor_angle_to_point);                                                              \
    psp_store_u32(kit::reg(R_S0) + RESIDENT_ACTOR_Y_MOVE_YAW, psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_YAW)); \
    psp_store_u32(kit::reg(R_S0) + RESIDENT_ACTOR_Y_MOVE_ROLL, 0);                                            \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                          \
    kit::reg(R_A1) = kit::add(kit::reg(R_S0), RESIDENT_ACTOR_Y_MOVE_PITCH);                                   \
    KIT_CALL_NOADDR(N##1, actor_move_by_velocity);                                                            \
  } while (0)

