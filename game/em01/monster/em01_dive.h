// What the two em01 dive attacks share: the actor in s3, their moves, turns, aims, the contact
// lift and the timer check their steps end with. Only with the CPU token, while em01 holds the
// monster slot. A source that includes it names PLAYER_POS, the frame offset of the player's
// position vector.
#pragma once
#include "game/kit/prelude.h"

#include <cmath>

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01::dive {

constexpr u32 STEER_OPTIONS = 209;
constexpr u32 TURN_MODE = 2;
constexpr u32 NO_AIM_FRAMES = 30;
constexpr f32 LIFT = 30.0f;

inline u32 me() { return kit::reg(R_S3); }
inline f32 fl(u32 a) { return psp_load_float(a); }
inline void speed_down(f32 by) {
  psp_store_float(me() + GAME_ACTOR_FORWARD_SPEED, fl(me() + GAME_ACTOR_FORWARD_SPEED) - by);
}
inline f32 xz_to(u32 m, u32 point) {
  const f32 dx = fl(m + GAME_ACTOR_POSITION) - fl(point);
  const f32 dz = fl(m + GAME_ACTOR_POSITION_Z) - fl(point + 8);
  return std::sqrt(dx * dx + dz * dz);
}
inline void angles(u32 m, u32 pitch, u32 roll) {
  psp_store_u32(m + EM01_MONSTER_MOVE_ANGLES, pitch);
  psp_store_u32(m + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
  psp_store_u32(m + EM01_MONSTER_MOVE_ANGLES + 8, roll);
}
// The target player in another area with bit 0 of its flags set.
inline bool target_left_area(u32 m, u32 p) {
  return psp_load_u16(p + GAME_ACTOR_AREA) != psp_load_u16(m + GAME_ACTOR_AREA) &&
         (psp_load_u32(p + GAME_ACTOR_FLAGS) & 1) != 0;
}
inline void timers(u32 m, u32 t) { psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t); }
// After a move: on contact the movement pitch is cleared and the actor rises.
inline void contact_lift(u32 m) {
  if (psp_load_u32(m + GAME_ACTOR_LIFTED) == 0) return;
  psp_store_u32(m + EM01_MONSTER_MOVE_ANGLES, 0);
  if (fl(m + GAME_ACTOR_LIFT_A) < 0.0f)
    psp_store_float(m + GAME_ACTOR_POSITION_Y, fl(m + GAME_ACTOR_POSITION_Y) - fl(m + GAME_ACTOR_LIFT_A));
  psp_store_float(m + GAME_ACTOR_POSITION_Y, fl(m + GAME_ACTOR_POSITION_Y) + LIFT);
}
inline void contact_holds_pitch(u32 m) {
  if (psp_load_u32(m + GAME_ACTOR_LIFTED) == 0) return;
  psp_store_u32(m + EM01_MONSTER_MOVE_ANGLES, 0);
  psp_store_u16(m + EM01_MONSTER_NO_AIM_COUNTDOWN, NO_AIM_FRAMES);
}

}  // namespace game::em01::dive

// The action ended, then the common exit.
#define DIVE_END(N)                                                                   \
  do {                                                                                \
    KIT_CALL_NOADDR_WITH(N, ::game::em01::em01_set_action_step_99, ::kit::reg(R_S3)); \
    goto dive_exit;                                                                   \
  } while (0)
// The relative yaw from FROM toward TO into +1898.
#define DIVE_FACE(N, FROM, TO)                                                                             \
  do {                                                                                                     \
    ::kit::reg(R_A0) = ::kit::reg(R_S3);                                                                   \
    ::kit::reg(R_A1) = (FROM);                                                                             \
    ::kit::reg(R_A2) = (TO);                                                                               \
    KIT_CALL_NOADDR(N, ::game::game_task::yaw_between_points);                                             \
    psp_store_u16(::kit::reg(R_S3) + GAME_ACTOR_TURN_TARGET,                                               \
                  ::kit::sub(::kit::reg(R_V0), psp_load_u32(::kit::reg(R_S3) + GAME_ACTOR_YAW)) & 0xFFFF); \
  } while (0)
#define DIVE_PITCH(N, MODE, HEIGHT)                      \
  do {                                                   \
    ::kit::reg(R_A0) = ::kit::reg(R_S3);                 \
    ::kit::reg(R_A1) = (MODE);                           \
    guest_regs.f[12] = (HEIGHT);                         \
    KIT_CALL_NOADDR(N, ::game::em01::em01_misc_block_a); \
  } while (0)
#define DIVE_AIM(N, HEIGHT)                                                    \
  do {                                                                         \
    ::kit::reg(R_A0) = ::kit::reg(R_S3);                                       \
    ::kit::reg(R_A1) = ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES); \
    guest_regs.f[12] = (HEIGHT);                                               \
    guest_regs.f[13] = 0.0f;                                                   \
    KIT_CALL_NOADDR(N, ::game::game_task::actor_aim_pitch_to_target);          \
  } while (0)
#define DIVE_FRAME_REACHED(N, FRAME_)                                     \
  do {                                                                    \
    ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_S3), GAME_ACTOR_ANIMATOR); \
    ::kit::reg(R_A1) = 0;                                                 \
    guest_regs.f[12] = (FRAME_);                                          \
    KIT_CALL_NOADDR(N, ::game::eboot::animation_frame_reached_test);      \
  } while (0)
// The timer lowered; run out or the target lost ends the action; then the common exit.
#define DIVE_TIMER_CHECK(N, MASK)                                                              \
  do {                                                                                         \
    if (::game::em01::steps::count_ran_out(::kit::reg(R_S3))) DIVE_END(N##0);                  \
    KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_target_still_valid, ::kit::reg(R_S3)); \
    if ((::kit::reg(R_V0) & (MASK)) == 0) DIVE_END(N##2);                                      \
    goto dive_exit;                                                                            \
  } while (0)
