// What the em54 action handlers share: the step byte and the layer tests of the actor, the
// handler frame (16 bytes: s0 the actor at +0, s1 the variant at +4, ra at +12), and the calls
// every handler makes (a motion, a frame test, the approach step, the action end).
// Guest code: only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em54/em54_monster.h"

namespace game::em54::steps {

constexpr u32 FRAME = 16, S0_SLOT = 0, S1_SLOT = 4, RA_SLOT = 12;
constexpr u32 LAYER_RUNNING = 1;    // bit 0 of a layer's flags: its motion has not ended
constexpr u32 STARTING_BIT = 2;     // in GAME_ACTOR_COLLISION_FLAGS: cleared when an action starts
constexpr u32 APPROACH_TURN = 64;   // the approach step's largest turn per call
constexpr u32 MOTION_CODE_BASE = 1000;

inline u32 actor() { return kit::reg(R_S0); }
inline u32 variant() { return kit::reg(R_S1); }
inline u32 step_of(u32 a) { return psp_load_u8(a + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 a, u32 s) { psp_store_u8(a + GAME_ACTOR_STATE_BYTES, s); }
inline void set_selector(u32 a, u32 s) { psp_store_u8(a + GAME_ACTOR_GROUND, s); }
inline u32 selector_of(u32 a) { return psp_load_u8(a + GAME_ACTOR_GROUND); }
inline u32 motion_code(u32 a) { return psp_load_u16(a + GAME_ACTOR_MOTION_ID); }
inline bool motion_is(u32 a, u32 motion) { return motion_code(a) == MOTION_CODE_BASE + motion; }
inline void clear_starting_bit(u32 a) {
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~STARTING_BIT);
}
// Layer n's motion has ended (bit 0 of its flags clear).
inline bool layer_ended(u32 a, u32 layer) {
  return (psp_load_u16(a + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * layer) & LAYER_RUNNING) == 0;
}
// The usual action start: step 1, selector, the starting bit cleared.
inline void start(u32 a, u32 selector) {
  set_step(a, 1);
  set_selector(a, selector);
  clear_starting_bit(a);
}
inline bool low_byte_is_1(u32 v) { return (v & 0xFF) == 1; }
// The landing-height clamp: a height below the landing height is raised to it (a NaN leaves it).
inline void clamp_to_landing_height(u32 a) {
  const f32 landing = psp_load_float(a + GAME_ACTOR_GROUND_HEIGHT);
  if (psp_load_float(a + GAME_ACTOR_POSITION_Y) < landing) psp_store_float(a + GAME_ACTOR_POSITION_Y, landing);
}
inline void set_air_state(u32 a, u32 v) { psp_store_u8(a + EM54_MONSTER_AIR_STATE, v); }

// The frame of a handler: the actor in s0 (and the variant in s1) across its calls.
inline void open() {
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_S0, S0_SLOT);
  kit::reg(R_S0) = kit::reg(R_A0);
}
inline void open_with_variant() {
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_S0, S0_SLOT);
  kit::save(R_S1, S1_SLOT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
}
inline void close() {
  kit::restore(R_S0, S0_SLOT);
  kit::restore(R_RA, RA_SLOT);
  kit::frame_close(FRAME);
}
inline void close_with_variant() {
  kit::restore(R_S1, S1_SLOT);
  kit::restore(R_S0, S0_SLOT);
  kit::restore(R_RA, RA_SLOT);
  kit::frame_close(FRAME);
}

}  // namespace game::em54::steps

// actor_set_motion(actor, MOTION, 0, BLEND), a call without a site numbered N.
#define EM54_MOTION_BLEND(N, MOTION, BLEND)            \
  ::kit::reg(R_A0) = ::game::em54::steps::actor();     \
  ::kit::reg(R_A1) = (MOTION);                         \
  ::kit::reg(R_A2) = 0;                                \
  ::kit::reg(R_A3) = (BLEND);                          \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_set_motion)
#define EM54_MOTION(N, MOTION) EM54_MOTION_BLEND(N, MOTION, 0)

// ROUTINE(actor).
#define EM54_ON_ACTOR(N, ROUTINE)                  \
  ::kit::reg(R_A0) = ::game::em54::steps::actor(); \
  KIT_CALL_NOADDR(N, ROUTINE)

// ROUTINE(actor, A1).
#define EM54_ON_ACTOR_1(N, ROUTINE, A1)            \
  ::kit::reg(R_A0) = ::game::em54::steps::actor(); \
  ::kit::reg(R_A1) = (A1);                         \
  KIT_CALL_NOADDR(N, ROUTINE)

// TEST(actor + 128, layer 0, FRAME) of the main executable: v0 = the test's answer.
#define EM54_FRAME_TEST(N, TEST, FRAME)                                                  \
  ::kit::reg(R_A0) = ::kit::add(::game::em54::steps::actor(), GAME_ACTOR_ANIMATOR);      \
  ::kit::reg(R_A1) = 0;                                                                  \
  ::guest_regs.f[12] = (FRAME);                                                          \
  KIT_CALL_NOADDR(N, TEST)
#define EM54_FRAME_REACHED(N, FRAME) EM54_FRAME_TEST(N, ::game::eboot::animation_frame_reached_test, FRAME)
#define EM54_FRAME_CROSSED(N, FRAME) EM54_FRAME_TEST(N, ::game::eboot::animation_frame_window_test, FRAME)

// The approach step: actor_turn_toward_target_smoothed(actor, 64, 0); v0 = 1 once the distance
// is used up.
#define EM54_APPROACH(N)                                  \
  ::kit::reg(R_A0) = ::game::em54::steps::actor();        \
  ::kit::reg(R_A1) = ::game::em54::steps::APPROACH_TURN;  \
  ::kit::reg(R_A2) = 0;                                   \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_approach_step)

// em54_action_end(actor, 0, 0) through its second entry.
#define EM54_ACTION_END(N)                         \
  ::kit::reg(R_A0) = ::game::em54::steps::actor(); \
  ::kit::reg(R_A1) = 0;                            \
  ::kit::reg(R_A2) = 0;                            \
  KIT_CALL_NOADDR(N, ::game::em54::psp_func_09D211F8)

// The usual end: step + 1, then the action end.
#define EM54_END(N)                                                                              \
  ::game::em54::steps::set_step(::game::em54::steps::actor(),                                    \
                                ::game::em54::steps::step_of(::game::em54::steps::actor()) + 1); \
  EM54_ACTION_END(N)

// actor_move_by_velocity(actor, actor + 1968) with the angle triple (0, HEADING, 0).
#define EM54_MOVE_ALONG(N, HEADING)                                                 \
  psp_store_u32(::game::em54::steps::actor() + EM54_MONSTER_MOVE_ANGLES, 0);         \
  psp_store_u32(::game::em54::steps::actor() + EM54_MONSTER_MOVE_ANGLES + 4, (HEADING)); \
  psp_store_u32(::game::em54::steps::actor() + EM54_MONSTER_MOVE_ANGLES + 8, 0);     \
  EM54_ON_ACTOR_1(N, ::game::eboot::actor_move_by_velocity,                          \
                  ::kit::add(::game::em54::steps::actor(), EM54_MONSTER_MOVE_ANGLES))

// yaw_between_points(actor, its position, its target point): v0.
#define EM54_YAW_TO_TARGET(N)                                                          \
  ::kit::reg(R_A0) = ::game::em54::steps::actor();                                     \
  ::kit::reg(R_A1) = ::kit::add(::game::em54::steps::actor(), GAME_ACTOR_POSITION);    \
  ::kit::reg(R_A2) = ::kit::add(::game::em54::steps::actor(), GAME_ACTOR_TARGET_POINT); \
  KIT_CALL_NOADDR(N, ::game::game_task::yaw_between_points)

// em54_change_action_2(actor, KIND): the fixed follow-up of the flight actions.
#define EM54_CHANGE_ACTION_2(N, KIND) EM54_ON_ACTOR_1(N, ::game::em54::em54_change_action_2, KIND)

// actor_turn_toward_target(actor, STEP, FLAGS): v0 non-zero once turned.
#define EM54_TURN_TOWARD(N, STEP, FLAGS)               \
  ::kit::reg(R_A0) = ::game::em54::steps::actor();     \
  ::kit::reg(R_A1) = (STEP);                           \
  ::kit::reg(R_A2) = (FLAGS);                          \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_turn_toward_target)
