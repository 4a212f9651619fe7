// What the family-5 residents' action routines share: a routine runs one frame of its action with
// a0 (or s0) = the actor, keeps its progress in the step byte +469 (to advance is to store the
// step plus one), waits on frames of layer 0 and on the end of its motion (bit 0 of layer 0's
// flags clear), counts waits on the step counter +1044 and ends by a request through the actor's
// virtual operation +136 (action, sub-action, mode).
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task::family5 {

inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void advance(u32 actor) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step_of(actor) + 1); }
inline bool layer0_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
// The counted wait: lowers the counter and answers whether it has run out.
inline bool count_down(u32 actor) {
  const u32 left = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}
inline u32 request_operation(u32 actor) {
  return psp_load_u32(psp_load_u32(actor + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE);
}
// Velocity times acceleration on one axis not below 0 (a product that is not a number is below):
// the braking clears that acceleration.
inline void brake_axis(u32 actor, u32 velocity, u32 acceleration) {
  const f32 product = psp_load_float(actor + velocity) * psp_load_float(actor + acceleration);
  if (product >= 0.0f) psp_store_float(actor + acceleration, 0.0f);
}

}  // namespace game::game_task::family5

// actor_request_action (a0 = ACTOR, action, sub-action, mode), a call without a site.
#define FAMILY5_REQUEST(N, ACTOR, ACTION, SUB, MODE)    \
  reg(R_A0) = (ACTOR);                                  \
  reg(R_A1) = (ACTION);                                 \
  reg(R_A2) = (SUB);                                    \
  reg(R_A3) = (MODE);                                   \
  KIT_CALL_TO_NOADDR(N, ::game::game_task::family5::request_operation(reg(R_A0)))

// A method or sub-action routine that returns at once and changes nothing.
#define FAMILY5_EMPTY(F) \
  KIT_BODY(F) {          \
    KIT_ENTER(F);        \
    KIT_RETURN();        \
  }

// The destructor of a family-5 actor class: F(a0 = object or 0, a1 = delete flag). The class's
// virtual table back, the actor base torn down without freeing, the release hook when the flag's
// low 16 bits are above 0 (signed); v0 = the object (0 for none). 16 bytes: ra at +12, s1 at +8,
// s0 at +4; the object lives in OBJECT and the flag in FLAG (s0 and s1 in either order).
inline constexpr kit::frame_layout FAMILY5_DESTRUCTOR_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
#define FAMILY5_DESTRUCTOR(F, VTABLE, OBJECT, FLAG)                      \
  KIT_ENTRIES(F);                                                        \
  KIT_BODY(F) {                                                          \
    KIT_BEGIN(F);                                                        \
    if (kit::reg(R_A0) == 0) {                                           \
      kit::reg(R_V0) = 0;                                                \
      KIT_RETURN();                                                      \
    }                                                                    \
    KIT_FRAME_OPEN(FAMILY5_DESTRUCTOR_FRAME);                            \
    kit::reg(OBJECT) = kit::reg(R_A0);                                   \
    kit::reg(FLAG) = kit::reg(R_A1);                                     \
    psp_store_u32(kit::reg(OBJECT) + GAME_ACTOR_VTABLE, (VTABLE));       \
    kit::reg(R_A0) = kit::reg(OBJECT);                                   \
    kit::reg(R_A1) = 0;                                                  \
    KIT_CALL_NOADDR(1, actor_base_destructor);                           \
    if (kit::as_signed(kit::sext16(kit::reg(FLAG))) > 0) {               \
      kit::reg(R_A0) = kit::reg(OBJECT);                                 \
      KIT_CALL_NOADDR(2, eboot::object_delete_noop);                     \
    }                                                                    \
    kit::reg(R_V0) = kit::reg(OBJECT);                                   \
    KIT_FRAME_RETURN();                                                  \
    KIT_END();                                                           \
  }
