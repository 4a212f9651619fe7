// The steps the em14 action handlers of groups 1 to 7 are built from: the start block with its
// action state byte, motion starts with their arguments, frame tests on layer 0, camera events,
// action requests, the move along the yaw, the floor clamp and the landing speed. The monster
// lives in the register EM14_M names across every call of a handler: s0, unless the source
// defines EM14_M before including this header. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/em14_monster.h"

#ifndef EM14_M
#define EM14_M ::kit::reg(R_S0)
#define EM14_M_REG R_S0
#endif

namespace game::em14::handler {
namespace {  // each source may keep the monster in its own register

inline u32 monster() { return EM14_M; }

inline void set_state(u32 state) { psp_store_u8(monster() + GAME_ACTOR_GROUND, state); }

inline void clear_flag_bit_1(u32 m = monster()) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~steps::FLAG_WORD_BIT_1);
}

// Step 1, the action state byte, bit 1 of the flag word cleared: the start block, in this order.
inline void start(u32 state) {
  steps::set_step(monster(), 1);
  set_state(state);
  clear_flag_bit_1();
}

inline f32 height() { return psp_load_float(monster() + GAME_ACTOR_POSITION_Y); }
inline f32 floor_height() { return psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT); }

// The height raised to the floor when below it (an ordered compare: a NaN height stays).
inline void floor_clamp() {
  if (height() < floor_height()) psp_store_float(monster() + GAME_ACTOR_POSITION_Y, floor_height());
}

// The vertical speed that lands the monster in 30 frames; -10.0 when it is not above the floor.
inline void set_landing_speed() {
  const f32 s = (floor_height() - height()) / 30.0f;
  psp_store_float(monster() + GAME_ACTOR_LIFT_A, s >= 0.0f ? -10.0f : s);
}

inline void set_countdown(u32 value) { psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, value); }

// The GameState frame counter has the bits of MASK clear.
inline bool game_frame_bits_clear(u32 mask) {
  return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & mask) == 0;
}

}  // namespace

// The handler's frame: `size` bytes, the monster's register (from a0) at `monster_slot`, ra at
// `ra_slot`.
consteval kit::frame_layout handler_frame(u32 size, int monster_reg, u32 monster_slot, u32 ra_slot) {
  return {size, {{R_RA, ra_slot}, {monster_reg, monster_slot}}};
}

}  // namespace game::em14::handler

// TEST(monster animator, layer 0, FRAME_): animation_frame_window_test or _reached_test; v0.
#define EM14_FRAME_TEST(N, TEST, FRAME_)                        \
  do {                                                          \
    ::kit::reg(R_A0) = ::kit::add(EM14_M, GAME_ACTOR_ANIMATOR); \
    ::kit::reg(R_A1) = 0;                                       \
    guest_regs.f[12] = (FRAME_);                                \
    KIT_CALL_NOADDR(N, ::game::eboot::TEST);                    \
  } while (0)

// The angle triple's yaw and roll set to (yaw, 0), then actor_move_by_velocity along it.
#define EM14_MOVE_ALONG_YAW(N)                                                                                                \
  do {                                                                                                                        \
    psp_store_u32(EM14_M + EM14_MONSTER_MOVE_ANGLES + 4,                                                                      \
                  psp_load_u32(EM14_M + GAME_ACTOR_YAW));                                                                     \
    psp_store_u32(EM14_M + EM14_MONSTER_MOVE_ANGLES + 8, 0);                                                                  \
    KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_move_by_velocity, EM14_M, ::kit::add(EM14_M, EM14_MONSTER_MOVE_ANGLES)); \
  } while (0)

namespace game::em14::handler {
constexpr u32 APPROACH_TURN_STEP = 64;  // the largest yaw step of an approach, per call
constexpr u32 APPROACH_FLAGS = 1;       // no target: only the distance test
}  // namespace game::em14::handler

// An approach F of state 0 with motion RECORD, in a 16-byte frame (s0 +8, ra +12): with a target
// it turns and walks until the distance has run out, without one it counts the action timer;
// HANDOVER asks for 0/2 (mode 1) while frame 60 is ready; CLOSING plays motion 100 at the end
// and finishes once layer 0 ran out.
#define EM14_APPROACH(F, RECORD, HANDOVER, CLOSING)                                                                                                                              \
  KIT_BODY(F) {                                                                                                                                                                  \
    KIT_BEGIN(F);                                                                                                                                                                \
    KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));                                                                                                 \
    EM14_M = ::kit::reg(R_A0);                                                                                                                                                   \
    if (::game::em14::steps::step_of(EM14_M) == 0) {                                                                                                                             \
      ::game::em14::handler::start(0);                                                                                                                                           \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, RECORD, 0, 0);                                                                                        \
    } else if (::game::em14::steps::step_of(EM14_M) == 1) {                                                                                                                      \
      if (psp_load_u8(EM14_M + GAME_ACTOR_APPROACH) != 0) {                                                                                                                      \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_turn_toward_target_smoothed, EM14_M, ::game::em14::handler::APPROACH_TURN_STEP, ::game::em14::handler::APPROACH_FLAGS); \
        if ((::kit::reg(R_V0) & 0xFF) == 1) goto end;                                                                                                                            \
        if (HANDOVER) {                                                                                                                                                          \
          KIT_CALL_NOADDR_WITH(3, ::game::em14::em14_frame60_ready_test, EM14_M);                                                                                                \
          if (::kit::reg(R_V0) != 0) MONSTER_CHANGE_ACTION_NOADDR(4, EM14_M, 0, 2, 1);                                                                                           \
        }                                                                                                                                                                        \
      } else if (::game::em14::steps::count_ran_out(EM14_M)) {                                                                                                                   \
        goto end;                                                                                                                                                                \
      }                                                                                                                                                                          \
    } else if (CLOSING && ::game::em14::steps::step_of(EM14_M) == 2 &&                                                                                                           \
               !::game::em14::steps::layer_running(EM14_M, 0)) {                                                                                                                 \
      ::game::em14::steps::set_step(EM14_M, 3);                                                                                                                                  \
      KIT_CALL_NOADDR_WITH(5, ::game::em14::em14_enter_action_0_1, EM14_M);                                                                                                      \
    }                                                                                                                                                                            \
    goto done;                                                                                                                                                                   \
  end:                                                                                                                                                                           \
    ::game::em14::steps::set_step(EM14_M, 2);                                                                                                                                    \
    if (CLOSING) {                                                                                                                                                               \
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM14_M, 100, 0, 0);                                                                                           \
    } else {                                                                                                                                                                     \
      KIT_CALL_NOADDR_WITH(7, ::game::em14::em14_enter_action_0_1, EM14_M);                                                                                                      \
    }                                                                                                                                                                            \
  done:                                                                                                                                                                          \
    KIT_FRAME_RETURN();                                                                                                                                                          \
    KIT_END();                                                                                                                                                                   \
  }

// The turn in place of turn_to_target_step (within 3640 the small turn's record 3, beyond it
// record 6 or 5 by the side), then motion RECORD in state 0 and action 0/1 once it has ended.
#define EM14_TURN_IN_PLACE(F, RECORD)                                                       \
  KIT_BODY(F) {                                                                             \
    KIT_BEGIN(F);                                                                           \
    KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));            \
    EM14_M = ::kit::reg(R_A0);                                                              \
    if (::game::em14::steps::step_of(EM14_M) == 0) {                                        \
      ::kit::reg(R_A0) = EM14_M;                                                            \
      ::kit::reg(R_A1) = 3640;                                                              \
      ::kit::reg(R_A2) = 3;                                                                 \
      ::kit::reg(R_A3) = 6;                                                                 \
      ::kit::reg(R_T0) = 5;                                                                 \
      KIT_CALL_NOADDR(1, ::game::game_task::actor_turn_to_target_step);                     \
      if (::kit::reg(R_V0) != 0) {                                                          \
        ::game::em14::handler::start(0);                                                    \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM14_M, RECORD, 0, 0); \
      }                                                                                     \
    } else if (::game::em14::steps::step_of(EM14_M) == 1 &&                                 \
               !::game::em14::steps::layer_running(EM14_M, 0)) {                            \
      ::game::em14::steps::set_step(EM14_M, 2);                                             \
      KIT_CALL_NOADDR_WITH(3, ::game::em14::em14_enter_action_0_1, EM14_M);                 \
    }                                                                                       \
    KIT_FRAME_RETURN();                                                                     \
    KIT_END();                                                                              \
  }

// The last step of a handler that ended by asking for (GROUP, ACTION, MODE): the request again
// in every call while the controlled byte +1755 is set.
#define EM14_REPEAT(N, GROUP, ACTION, MODE)                         \
  do {                                                              \
    if (psp_load_u8(EM14_M + GAME_ACTOR_CONTROLLED) != 0) {         \
      MONSTER_CHANGE_ACTION_NOADDR(N, EM14_M, GROUP, ACTION, MODE); \
    }                                                               \
  } while (0)
