// What the em54 action handlers share: the step byte and the layer tests of the actor, the
// handler frame (16 bytes: s0 the actor at +0, s1 the variant at +4, ra at +12), and the calls
// every handler makes (a motion, a frame test, the approach step, the action end).
// Guest code: only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em54/em54_monster.h"

namespace game::em54::steps {

constexpr u32 FRAME = 16, S0_SLOT = 0, S1_SLOT = 4, RA_SLOT = 12;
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
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
// Layer n's motion has ended (bit 0 of its flags clear).
inline bool layer_ended(u32 a, u32 layer) {
  return (psp_load_u16(a + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) == 0;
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
// The countdown +1044 lowered by one: true when it has run out (0 or below).
inline bool counted_out(u32 a) {
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1));
  return kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)) <= 0;
}
// The distance from the position to the target point, without the heights or with them.
inline f32 horizontal_distance(u32 a) {
  game_task::vec::Vec3 p = game_task::vec::load3(a + GAME_ACTOR_POSITION);
  game_task::vec::Vec3 t = game_task::vec::load3(a + GAME_ACTOR_TARGET_POINT);
  p.y = t.y = 0.0f;
  return game_task::vec::distance(p, t);
}
inline f32 distance_to_target(u32 a) {
  return game_task::vec::distance(game_task::vec::load3(a + GAME_ACTOR_POSITION),
                                  game_task::vec::load3(a + GAME_ACTOR_TARGET_POINT));
}
// The scripted placements: the position with a whole-word yaw, and the target point.
inline void place(u32 a, f32 x, f32 y, f32 z, u32 yaw) {
  psp_store_float(a + GAME_ACTOR_POSITION, x);
  psp_store_float(a + GAME_ACTOR_POSITION_Y, y);
  psp_store_float(a + GAME_ACTOR_POSITION_Z, z);
  psp_store_u32(a + GAME_ACTOR_YAW, yaw);
}
inline void aim(u32 a, f32 x, f32 y, f32 z) {
  psp_store_float(a + GAME_ACTOR_TARGET_POINT, x);
  psp_store_float(a + GAME_ACTOR_TARGET_Y, y);
  psp_store_float(a + GAME_ACTOR_TARGET_POINT + 8, z);
}

// The heading matrix applied to the vector at VECTOR (four floats) into the same place, with the
// 3 x 3 VFPU product: matrix 0 holds the matrix's columns and is read through its transpose, so
// the result is the columns summed by the vector's elements.
inline void heading_product(u32 matrix, u32 vector) {
  constexpr u32 M000 = 0, E000 = 32, C100 = 4, C200 = 8, SIZE_3X3 = 0x33;
  for (u32 c = 0; c < 3; ++c) psp_vfpu_lv_q(M000 + c, matrix + 16 * c);
  psp_vfpu_lv_q(C100, vector);
  psp_vfpu_vtfm(C200, E000, C100, SIZE_3X3);
  psp_vfpu_sv_q(C200, vector);
}

// The frame of a handler: the actor in s0 (and the variant in s1) across its calls.
inline constexpr kit::frame_layout HANDLER_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
inline constexpr kit::frame_layout VARIANT_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};

}  // namespace game::em54::steps

// The register the macros below take the actor from: s0 in every handler but one, which keeps
// it in s1 and redefines this around its body.
#define EM54_ACTOR() ::game::em54::steps::actor()

// TEST(actor + 128, layer 0, FRAME) of the main executable: v0 = the test's answer.
#define EM54_FRAME_TEST(N, TEST, FRAME)                                                  \
  ::kit::reg(R_A0) = ::kit::add(EM54_ACTOR(), GAME_ACTOR_ANIMATOR);      \
  ::kit::reg(R_A1) = 0;                                                                  \
  ::guest_regs.f[12] = (FRAME);                                                          \
  KIT_CALL_NOADDR(N, TEST)
#define EM54_FRAME_REACHED(N, FRAME) EM54_FRAME_TEST(N, ::game::eboot::animation_frame_reached_test, FRAME)
#define EM54_FRAME_CROSSED(N, FRAME) EM54_FRAME_TEST(N, ::game::eboot::animation_frame_window_test, FRAME)

// The usual end: step + 1, then the action end.
#define EM54_END(N)                                                                              \
  ::game::em54::steps::set_step(EM54_ACTOR(),                                    \
                                ::game::em54::steps::step_of(EM54_ACTOR()) + 1); \
  KIT_CALL_NOADDR_WITH(N, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0)

// actor_move_by_velocity(actor, actor + 1968) with the angle triple (0, HEADING, 0).
#define EM54_MOVE_ALONG(N, HEADING)                                                \
  psp_store_u32(EM54_ACTOR() + EM54_MONSTER_MOVE_ANGLES, 0);                       \
  psp_store_u32(EM54_ACTOR() + EM54_MONSTER_MOVE_ANGLES + 4, (HEADING));           \
  psp_store_u32(EM54_ACTOR() + EM54_MONSTER_MOVE_ANGLES + 8, 0);                   \
  KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_move_by_velocity, EM54_ACTOR(), \
                                                                                   \
                  ::kit::add(EM54_ACTOR(), EM54_MONSTER_MOVE_ANGLES))

// The steering step: the heading difference +1898 toward the target point, the flight update
// with option bits K and TABLE, then the move by the angle triple (+496, +500, 0).
#define EM54_STEER(N, K, TABLE)                                                                \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::yaw_between_points, EM54_ACTOR(),               \
                       ::kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION),                           \
                       ::kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));                      \
  psp_store_u16(EM54_ACTOR() + GAME_ACTOR_TURN_TARGET,                                          \
                ::kit::sub(::kit::reg(R_V0), psp_load_u32(EM54_ACTOR() + GAME_ACTOR_YAW)));     \
  ::kit::reg(R_A0) = EM54_ACTOR();                                                              \
  ::kit::reg(R_A1) = (K);                                                                       \
  ::kit::reg(R_A2) = (TABLE);                                                                   \
  KIT_CALL_NOADDR(N##1, ::game::game_task::actor_flight_update);                                \
  psp_store_u32(EM54_ACTOR() + EM54_MONSTER_MOVE_ANGLES, psp_load_u32(EM54_ACTOR() + GAME_ACTOR_PITCH)); \
  psp_store_u32(EM54_ACTOR() + EM54_MONSTER_MOVE_ANGLES + 4, psp_load_u32(EM54_ACTOR() + GAME_ACTOR_YAW)); \
  psp_store_u32(EM54_ACTOR() + EM54_MONSTER_MOVE_ANGLES + 8, 0);                                \
  KIT_CALL_NOADDR_WITH(N##2, ::game::game_task::actor_move_by_velocity, EM54_ACTOR(),           \
                       ::kit::add(EM54_ACTOR(), EM54_MONSTER_MOVE_ANGLES))

// The heading matrix at sp + MATRIX of the angle triple (0, YAW, 0) at sp + ANGLES: its radians
// at sp + RADIANS, the identity, then the turns about Y, X and Z in place.
#define EM54_HEADING_MATRIX(N, YAW, ANGLES, RADIANS, MATRIX)                      \
  psp_store_u32(::kit::reg(R_SP) + (ANGLES), 0);                                  \
  psp_store_u32(::kit::reg(R_SP) + (ANGLES) + 4, (YAW));                          \
  psp_store_u32(::kit::reg(R_SP) + (ANGLES) + 8, 0);                              \
  ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_SP), (RADIANS));                     \
  ::kit::reg(R_A1) = ::kit::add(::kit::reg(R_SP), (ANGLES));                      \
  KIT_CALL_NOADDR(N##0, ::game::em54::em54_angles16_to_radians);                  \
  ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_SP), (MATRIX));                      \
  KIT_CALL_NOADDR(N##1, ::game::em54::em54_matrix_identity);                      \
  ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_SP), (MATRIX));                      \
  ::kit::reg(R_A1) = ::kit::reg(R_A0);                                            \
  ::guest_regs.f[12] = psp_load_float(::kit::reg(R_SP) + (RADIANS) + 4);          \
  KIT_CALL_NOADDR(N##2, ::game::em54::em54_matrix_rotate_y);                      \
  ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_SP), (MATRIX));                      \
  ::kit::reg(R_A1) = ::kit::reg(R_A0);                                            \
  ::guest_regs.f[12] = psp_load_float(::kit::reg(R_SP) + (RADIANS));              \
  KIT_CALL_NOADDR(N##3, ::game::em54::em54_matrix_rotate_x);                      \
  ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_SP), (MATRIX));                      \
  ::kit::reg(R_A1) = ::kit::reg(R_A0);                                            \
  ::guest_regs.f[12] = psp_load_float(::kit::reg(R_SP) + (RADIANS) + 8);          \
  KIT_CALL_NOADDR(N##4, ::game::em54::em54_matrix_rotate_z)

namespace game::em54::steps {

// The frame of a step-table handler: s0 = actor + 1936 at +4, s1 = the actor at +8, ra at +12;
// its step arms find the step in a2.
constexpr u32 TABLE_FRAME = 16, TABLE_S0 = 4, TABLE_S1 = 8, TABLE_RA = 12;
inline constexpr kit::frame_layout TABLE_LAYOUT{TABLE_FRAME, {{R_RA, TABLE_RA}, {R_S0, TABLE_S0}, {R_S1, TABLE_S1}}};

inline u32 table_actor() { return kit::reg(R_S1); }
// The per-call marks of the scripted actions: +1204 and +862 held at 5 (0 when they end).
constexpr u32 SCRIPT_MARK = 5;
inline void script_marks(u32 a, u32 v) {
  psp_store_u8(a + GAME_ACTOR_AREA_POINT_BLOCK, v);
  psp_store_u16(a + GAME_ACTOR_SCAN_HOLD, v);
}

}  // namespace game::em54::steps

// The head of a step-table handler: the frame, s1 = the actor, s0 = its work block, PRE (the
// per-call work), a2 = the step; a step of COUNT or more continues at OUT, any other through the
// step's word of TABLE.
#define EM54_TABLE_HEAD(PRE, TABLE, COUNT, OUT)                                                   \
  KIT_FRAME_OPEN(::game::em54::steps::TABLE_LAYOUT);                                               \
  ::kit::reg(R_S1) = ::kit::reg(R_A0);                                                             \
  ::kit::reg(R_S0) = ::kit::add(::kit::reg(R_A0), EM54_MONSTER_WORK_BLOCK);                        \
  PRE;                                                                                             \
  ::kit::reg(R_A2) = ::game::em54::steps::step_of(::kit::reg(R_S1));                               \
  if (::kit::reg(R_A2) >= (COUNT)) goto OUT;                                                       \
  KIT_JUMP(psp_load_u32(::kit::add((TABLE), ::kit::mul(4, ::kit::reg(R_A2)))))

// The step arm's advance: the step one up.
#define EM54_ADVANCE()                                 \
  ::game::em54::steps::set_step(::kit::reg(R_S1),      \
                                ::game::em54::steps::step_of(::kit::reg(R_S1)) + 1)

// The clamping tail of a step-table handler: at FINISH the landing height into f0, at CLAMP the
// height raised to f0, the registers restored, the frame released.
#define EM54_TABLE_CLAMP_TAIL(FINISH_C, FINISH, CLAMP_C, CLAMP)                                    \
  FINISH_C:                                                                                        \
  KIT_LABEL(FINISH);                                                                               \
  ::guest_regs.f[0] = psp_load_float(::kit::reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT);                 \
  CLAMP_C:                                                                                         \
  KIT_LABEL(CLAMP);                                                                                \
  if (psp_load_float(::kit::reg(R_S1) + GAME_ACTOR_POSITION_Y) < ::guest_regs.f[0]) {              \
    psp_store_float(::kit::reg(R_S1) + GAME_ACTOR_POSITION_Y, ::guest_regs.f[0]);                  \
  }                                                                                                \
  KIT_FRAME_RETURN()

// The returning tail after FINISH_C (whose entry the last arm's call places): ra reloaded, at
// RETURN the saved registers restored and the frame released.
#define EM54_TABLE_RETURN_TAIL(FINISH_C, RETURN)                                                   \
  FINISH_C:                                                                                        \
  KIT_FRAME_RELOAD_RA();                                     \
  KIT_LABEL(RETURN);                                                                               \
  KIT_FRAME_CLOSE_AFTER_RA();                                \
  KIT_RETURN()

// The full-size start of a scripted action: the step on, the size, the starting bit, the
// selector and MOTION.
#define EM54_SCRIPT_START(N, SELECTOR, MOTION)                                           \
  EM54_ADVANCE();                                                                        \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_reset_size_percent, EM54_ACTOR()); \
  ::game::em54::steps::clear_starting_bit(EM54_ACTOR());                                 \
  ::game::em54::steps::set_selector(EM54_ACTOR(), SELECTOR);                             \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_set_motion, EM54_ACTOR(), MOTION, 0, 0)

// BODY while layer 0 is at or past frame FROM and not yet at frame UNTIL.
#define EM54_BETWEEN_FRAMES(N, FROM, UNTIL, BODY) \
  EM54_FRAME_REACHED(N##0, FROM);                 \
  if (::kit::reg(R_V0) != 0) {                    \
    EM54_FRAME_REACHED(N##1, UNTIL);              \
    if (::kit::reg(R_V0) == 0) {                  \
      BODY;                                       \
    }                                             \
  }

// The yaw word changed by DELTA (the whole word, not reduced to 16 bits).
#define EM54_TURN_BY(DELTA)                                  \
  psp_store_u32(EM54_ACTOR() + GAME_ACTOR_YAW,               \
                ::kit::add(psp_load_u32(EM54_ACTOR() + GAME_ACTOR_YAW), (DELTA)))

// The branches of a chain (they open with the close of the branch before): step K waits for the
// end of layer LAYER, then step K + 1 and MOTION (or, for the last, the action end).
#define EM54_CHAIN_STEP(K, LAYER, N, MOTION)                                                    \
  } else if (::game::em54::steps::step_of(EM54_ACTOR()) == (K)) {                               \
    if (::game::em54::steps::layer_ended(EM54_ACTOR(), LAYER)) {                                \
      ::game::em54::steps::set_step(EM54_ACTOR(), (K) + 1);                                     \
      KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_set_motion, EM54_ACTOR(), MOTION, 0, 0); \
    }
#define EM54_END_STEP(K, LAYER, N)                                           \
  } else if (::game::em54::steps::step_of(EM54_ACTOR()) == (K)) {           \
    if (::game::em54::steps::layer_ended(EM54_ACTOR(), LAYER)) {            \
      EM54_END(N);                                                          \
    }

// spawn_class1c_with_params(actor, BYTE, H1, H2, SCALE).
#define EM54_CLASS1C(N, BYTE, H1, H2, SCALE) \
  ::kit::reg(R_A0) = EM54_ACTOR();           \
  ::kit::reg(R_A1) = (BYTE);                 \
  ::kit::reg(R_A2) = (H1);                   \
  ::kit::reg(R_A3) = (H2);                   \
  ::guest_regs.f[12] = (SCALE);              \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class1c_on_entity_angles)
