// Small steps the em01 action handlers share: the action step byte, the layer running bits and
// the gate, the start writes of an action, the countdown, and the call forms the handlers make
// with the actor in s0. Only with the CPU token, while em01 holds the monster slot.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em01::steps {

inline u32 actor() { return kit::reg(R_S0); }

// Every handler keeps a 16-byte frame: s0 (the actor) +8, ra +12.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;
constexpr u32 IDLE_CODE_LAYER0 = 1001;  // motion 1 on layer 0; + 200 per layer
constexpr u32 LAYER_CODE_STRIDE = 200;
constexpr u32 LAYER_BLEND = 10;

inline u32 step_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 m, u32 s) { psp_store_u8(m + GAME_ACTOR_STATE_BYTES, s & 0xFF); }
inline void advance(u32 m) { set_step(m, kit::add(step_of(m), 1)); }
inline bool layer_running(u32 m, u32 layer) {
  return (psp_load_u16(m + GAME_ACTOR_LAYER_FLAGS + ANIM_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) != 0;
}
inline bool gate_open(u32 m) { return psp_load_u8(m + GAME_ACTOR_ANIMATION_GATE) == 0; }
inline u32 layer_code(u32 m, u32 layer) { return psp_load_u16(m + GAME_ACTOR_MOTION_ID + 2 * layer); }

inline void clear_start_bit(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}

// Step 1, action group 0 and bit value 2 of the flag word cleared: what an action start writes
// before its motion.
inline void begin(u32 m) {
  set_step(m, 1);
  psp_store_u8(m + GAME_ACTOR_GROUND, 0);
  clear_start_bit(m);
}

// The countdown lowered by one and stored; true once it has run out (0 or below).
inline bool count_ran_out(u32 m) {
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) <= 0;
}

// Kinds 1, 42 and 37 get the longer counts and the higher ceilings.
inline bool strong_kind(u32 m) {
  const u32 kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
  return kind == 1 || kind == 42 || kind == 37;
}

// The handler frame: ra and s0 (the actor, moved from a0 at each site).
inline constexpr kit::frame_layout HANDLER_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
// The same frame for a handler that keeps s1 too (its variant or count).
inline constexpr kit::frame_layout HANDLER_S1_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};

}  // namespace game::em01::steps

// actor_set_layer_motion(actor, CODE, blend 10, start 0, LAYER).
#define EM01_SET_LAYER_MOTION(N, CODE, LAYER)                        \
  do {                                                               \
    const u32 em01_code = (CODE), em01_layer = (LAYER);              \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                             \
    ::kit::reg(R_A1) = em01_code;                                    \
    ::kit::reg(R_A2) = ::game::em01::steps::LAYER_BLEND;             \
    ::kit::reg(R_A3) = 0;                                            \
    ::kit::reg(R_T0) = em01_layer;                                   \
    KIT_CALL_NOADDR(N, ::game::game_task::actor_set_layer_motion);   \
  } while (0)

// TEST(animator, LAYER, FRAME_), one of the frame tests: v0 as it answers.
#define EM01_FRAME_TEST(N, TEST, LAYER, FRAME_)                              \
  do {                                                                       \
    const f32 em01_frame = (FRAME_);                                         \
    const u32 em01_layer = (LAYER);                                          \
    ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_ANIMATOR);    \
    ::kit::reg(R_A1) = em01_layer;                                           \
    guest_regs.f[12] = em01_frame;                                           \
    KIT_CALL_NOADDR(N, TEST);                                                \
  } while (0)

// v0 = 1 on the frame the layer passes FRAME_.
#define EM01_FRAME_WINDOW(N, LAYER, FRAME_) \
  EM01_FRAME_TEST(N, ::game::eboot::animation_frame_window_test, LAYER, FRAME_)

// v0 = 1 once the layer is at or past FRAME_.
#define EM01_FRAME_REACHED(N, LAYER, FRAME_) \
  EM01_FRAME_TEST(N, ::game::eboot::animation_frame_reached_test, LAYER, FRAME_)

// The low halfword of the yaw from the position toward the target point into +1898.
#define EM01_FACE_TARGET_POINT(N)                                                        \
  do {                                                                                   \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                                                 \
    ::kit::reg(R_A1) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_POSITION);                \
    ::kit::reg(R_A2) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_TARGET_POINT);            \
    KIT_CALL_NOADDR(N, ::game::game_task::yaw_between_points);                           \
    psp_store_u16(::kit::reg(R_S0) + GAME_ACTOR_TURN_TARGET, ::kit::reg(R_V0) & 0xFFFF); \
  } while (0)

// An action that only hands over, on every call.
#define EM01_HAND_OVER_AT_ONCE(F)                                                \
  KIT_BODY(F) {                                                                  \
    KIT_BEGIN(F);                                                                \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                          \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                         \
    KIT_CALL_NOADDR_WITH(1, ::game::em01::em01_end_action, ::kit::reg(R_S0), 0); \
    KIT_FRAME_RETURN();                                                          \
    KIT_END();                                                                   \
  }

// One motion played to its end on layer 0, then the common hand-over; START writes the start
// (begin, or begin_keeping_flags for the actions that leave the flag word alone).
#define EM01_SINGLE_MOTION(F, RECORD, START)                                                        \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                                             \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(actor()) == 0) {                                                                    \
      START(actor());                                                                               \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0); \
    } else if (step_of(actor()) == 1 && !layer_running(actor(), 0)) {                               \
      set_step(actor(), 2);                                                                         \
      KIT_CALL_NOADDR_WITH(2, em01_end_action, ::kit::reg(R_S0), 0);                                \
    }                                                                                               \
    KIT_FRAME_RETURN();                                                                             \
    KIT_END();                                                                                      \
  }

// The volley at joint 36: two class-0x11 objects of kinds 1 and 2, then a task object of factory
// 08 from joint 34 with the variant VARIANT and the angle word ANGLE, no yaw offset. Numbers N0-N2.
#define EM01_VOLLEY(N, VARIANT, ANGLE)                                       \
  do {                                                                       \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                                     \
    ::kit::reg(R_A1) = 36;                                                   \
    ::kit::reg(R_A2) = 1;                                                    \
    ::kit::reg(R_A3) = 0;                                                    \
    KIT_CALL_NOADDR(N##0, ::game::game_sub::spawn_class11_at_joint);         \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                                     \
    ::kit::reg(R_A1) = 36;                                                   \
    ::kit::reg(R_A2) = 2;                                                    \
    ::kit::reg(R_A3) = 0;                                                    \
    KIT_CALL_NOADDR(N##1, ::game::game_sub::spawn_class11_at_joint);         \
    ::kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                \
    ::kit::reg(R_A1) = ::kit::reg(R_S0);                                     \
    ::kit::reg(R_A2) = 34;                                                   \
    ::kit::reg(R_A3) = 0;                                                    \
    ::kit::reg(R_T0) = (VARIANT);                                            \
    ::kit::reg(R_T1) = (ANGLE);                                              \
    ::kit::reg(R_T2) = 0;                                                    \
    KIT_CALL_NOADDR(N##2, ::game::game_task::spawn_task_object_08);          \
  } while (0)

// The height raised to the floor when below it.
#define EM01_FLOOR_CLAMP(WHO)                                                                             \
  do {                                                                                                    \
    if (psp_load_float((WHO) + GAME_ACTOR_POSITION_Y) < psp_load_float((WHO) + GAME_ACTOR_GROUND_HEIGHT)) \
      psp_store_float((WHO) + GAME_ACTOR_POSITION_Y, psp_load_float((WHO) + GAME_ACTOR_GROUND_HEIGHT));   \
  } while (0)
