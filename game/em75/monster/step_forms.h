// What the em75 action handlers share: the step byte, the standard start, the played-out test,
// the layer-0 frame tests, the common finish and the action request through the actor's virtual
// table, and the one 16-byte frame (s0 = the actor) that every handler keeps.
// Guest code: runs only with the CPU token, like every game body.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em75::steps {


// The frame of the handlers: 16 bytes, s0 (the actor) +0, s1 +4, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 0, S1_SLOT = 4, RA_SLOT = 12;

inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
inline void next_step(u32 actor) { set_step(actor, kit::add(step_of(actor), 1)); }
inline u32 kind_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
inline bool played_out(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & ANIM_LAYER_FLAG_ADVANCED) == 0; }
inline bool handing_over(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }
inline u32 action_request_of(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }
inline void clear_flag_bit_1(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
// The start's fields before its motion: step 1, the posture byte, bit 1 of +1040 cleared.
inline void start_fields(u32 actor, u32 posture = 0) {
  set_step(actor, 1);
  psp_store_u8(actor + GAME_ACTOR_GROUND, posture);
  clear_flag_bit_1(actor);
}
// The action timer +1044 lowered by one: true when it has run out (0 or less).
inline bool count_down(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1));
  return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)) <= 0;
}

constexpr u32 SPECIAL_MARK = 5;  // +1520 during several actions
inline void mark_special(u32 actor) { psp_store_u8(actor + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_MARK); }
// +1520 raised to 5 when it is below (read unsigned).
inline void raise_special(u32 actor) {
  if (psp_load_u8(actor + GAME_ACTOR_SPECIAL_DOWN) < SPECIAL_MARK) mark_special(actor);
}

constexpr u32 FRAME_MARK = 1;  // +1315 at the start of several actions
inline void mark_frame(u32 actor) { psp_store_u8(actor + GAME_ACTOR_FRAME_MARK, FRAME_MARK); }
inline void ground(u32 actor) { psp_store_u8(actor + GAME_ACTOR_GROUND, 0); }
// The signed halfword +1914 lowered by one: true when it has run out (0 or less).
inline bool loop_count_out(u32 actor) {
  psp_store_u16(actor + GAME_ACTOR_SLOT_SOURCE, kit::sub(psp_load_u16(actor + GAME_ACTOR_SLOT_SOURCE), 1) & 0xFFFF);
  return kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_SLOT_SOURCE))) <= 0;
}

// The handler's frame, with s1 kept too where the handler takes a second argument; the open
// (with s0 = a0, s1 = a1) and the close are functions over the one layout.
inline constexpr kit::frame_layout HANDLER_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
inline constexpr kit::frame_layout HANDLER_S1_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
inline void open_handler(bool keep_s1 = false) {
  if (keep_s1) {
    kit::frame<HANDLER_S1_FRAME>::open();
  } else {
    kit::frame<HANDLER_FRAME>::open();
  }
  kit::reg(R_S0) = kit::reg(R_A0);
  if (keep_s1) kit::reg(R_S1) = kit::reg(R_A1);
}
inline void close_handler(bool keep_s1 = false) {
  if (keep_s1) {
    kit::frame<HANDLER_S1_FRAME>::close();
  } else {
    kit::frame<HANDLER_FRAME>::close();
  }
}

// A larger frame with ra at RA_SLOT and s0 to s4 at +0 to +16 (the handlers with four arguments).
consteval kit::frame_layout wide_frame(u32 frame, u32 ra_slot) {
  return {frame, {{R_RA, ra_slot}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
}

}  // namespace game::em75::steps

// The standard start: step 1, posture 0, bit 1 of +1040 cleared, then MOTION.
#define EM75_START(N, MOTION)                            \
  ::game::em75::steps::start_fields(::kit::reg(R_S0));   \
  KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0)

// The layer-0 frame tests on the actor's animator: v0 = 1 when layer 0 crosses FRAME in this
// update (WINDOW) or has reached it (REACHED).
#define EM75_FRAME_TEST(N, TEST, FRAME)                                 \
  ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_ANIMATOR); \
  ::kit::reg(R_A1) = 0;                                                 \
  ::guest_regs.f[12] = (FRAME);                                         \
  KIT_CALL_NOADDR(N, TEST)
#define EM75_FRAME_WINDOW(N, FRAME) EM75_FRAME_TEST(N, ::game::eboot::animation_frame_window_test, FRAME)
#define EM75_FRAME_REACHED(N, FRAME) EM75_FRAME_TEST(N, ::game::eboot::animation_frame_reached_test, FRAME)

// The action request through the actor's virtual slot +136: (s0, GROUP, INDEX, MODE).
#define EM75_REQUEST(N, GROUP, INDEX, MODE)  \
  ::kit::reg(R_A0) = ::kit::reg(R_S0);       \
  ::kit::reg(R_A1) = (GROUP);                \
  ::kit::reg(R_A2) = (INDEX);                \
  ::kit::reg(R_A3) = (MODE);                 \
  KIT_CALL_TO_NOADDR(N, ::game::em75::steps::action_request_of(::kit::reg(R_A0)))

// The standard start with the action begun in the actor core before MOTION.
#define EM75_BEGUN_START(N, MOTION)                                                    \
  ::game::em75::steps::start_fields(::kit::reg(R_S0));                                 \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_begin_action, ::kit::reg(R_S0)); \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0)

// The hand-over repeat: in step 2, the request (GROUP, INDEX, MODE) again while +1755 is set.
#define EM75_HANDOVER_REPEAT(N, GROUP, INDEX, MODE)                                              \
  if (::game::em75::steps::step_of(::kit::reg(R_S0)) == 2 &&                                     \
      ::game::em75::steps::handing_over(::kit::reg(R_S0))) {                                     \
    EM75_REQUEST(N, GROUP, INDEX, MODE);                                                         \
  }

// A counted loop of motion 96: restarted whenever it plays out while +1914 counts the updates
// down, then (2, 23) in mode 4; RESTART_AT_2 keeps restarting it in step 2.
#define EM75_COUNTED_LOOP_96(F, RESTART_AT_2)                                                     \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    ::game::em75::steps::open_handler();                                                          \
    ::game::em75::steps::mark_special(::kit::reg(R_S0));                                          \
    if (::game::em75::steps::step_of(::kit::reg(R_S0)) == 0) {                                    \
      ::game::em75::steps::set_step(::kit::reg(R_S0), 1);                                         \
      ::game::em75::steps::ground(::kit::reg(R_S0));                                              \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0);   \
      ::game::em75::steps::mark_frame(::kit::reg(R_S0));                                          \
    } else if (::game::em75::steps::step_of(::kit::reg(R_S0)) == 1) {                             \
      if (::game::em75::steps::played_out(::kit::reg(R_S0))) {                                    \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0); \
      }                                                                                           \
      if (::game::em75::steps::loop_count_out(::kit::reg(R_S0))) {                                \
        ::game::em75::steps::set_step(::kit::reg(R_S0), 2);                                       \
        EM75_REQUEST(3, 2, 23, 4);                                                                \
      }                                                                                           \
    } else if (::game::em75::steps::step_of(::kit::reg(R_S0)) == 2) {                             \
      EM75_HANDOVER_REPEAT(4, 2, 23, 4);                                                          \
      if (RESTART_AT_2 && ::game::em75::steps::played_out(::kit::reg(R_S0))) {                    \
        KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0); \
      }                                                                                           \
    }                                                                                             \
    ::game::em75::steps::close_handler();                                                         \
    KIT_RETURN();                                                                                 \
    KIT_END();                                                                                    \
  }
