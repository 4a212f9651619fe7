// Small steps the em55 action handlers share: the beginning of an action and the test of the
// layer-0 motion's end. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

// A sound request of the monster ACTOR at the four floats POSITION: its draw flags first, then
// the cue with the monster kind's bank byte (signed) and the range class RANGE. N numbers the two
// calls (N1, N2).
#define EM55_SOUND_AT(N, ACTOR, CUE, POSITION, RANGE)                                                   \
  ::kit::reg(R_A0) = (ACTOR);                                                                           \
  KIT_CALL_NOADDR(N##1, eboot::object_sound_flags);                                                     \
  ::kit::reg(R_A0) = (ACTOR);                                                                           \
  ::kit::reg(R_A1) = (CUE);                                                                             \
  ::kit::reg(R_A2) =                                                                                    \
      ::kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(::kit::reg(R_A0) + GAME_ACTOR_KIND_BYTE))); \
  ::kit::reg(R_A3) = ::kit::reg(R_V0);                                                                  \
  ::kit::reg(R_T0) = 0;                                                                                 \
  ::kit::reg(R_T1) = (POSITION);                                                                        \
  ::kit::reg(R_T2) = (RANGE);                                                                           \
  KIT_CALL_NOADDR(N##2, game_task::actor_request_sound)

namespace game::em55::steps {


// Step 0's common part: the step moves to 1, bit 1 of +1040 is cleared and the follow-up
// selector takes `selector`.
inline void action_begin(u32 monster, u32 selector) {
  psp_store_u8(monster + GAME_ACTOR_STATE_BYTES, 1);
  psp_store_u32(monster + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(monster + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
  psp_store_u8(monster + GAME_ACTOR_GROUND, selector);
}

inline bool motion_finished(u32 monster) {
  return (psp_load_u16(monster + GAME_ACTOR_LAYER_FLAGS) & ANIM_LAYER_FLAG_ADVANCED) == 0;
}

inline u32 step(u32 monster) { return psp_load_u8(monster + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 monster, u32 value) { psp_store_u8(monster + GAME_ACTOR_STATE_BYTES, value); }

// The scripted actions of set 6 write 5 into +1204 and +862 on every update.
inline void hold(u32 monster) {
  constexpr u32 HOLD_VALUE = 5;
  psp_store_u8(monster + GAME_ACTOR_AREA_POINT_BLOCK, HOLD_VALUE);
  psp_store_u16(monster + GAME_ACTOR_SCAN_HOLD, HOLD_VALUE);
}

inline void put_point(u32 at, const f32 (&p)[3]) {
  for (u32 i = 0; i < 3; ++i) psp_store_float(at + 4 * i, p[i]);
}

// One turn step of the yaw word toward the yaw t (16 bits): at most 64 units, landing on t when
// it lies within 64 units; the word keeps its high bits (only the low half is the angle).
inline void turn_toward(u32 monster, u32 t) {
  constexpr u32 TURN_STEP = 64;
  const u32 y = psp_load_u32(monster + GAME_ACTOR_YAW);
  const u32 d = kit::sub(t, y) & 0xFFFF;
  u32 next;
  if (d <= 0x8000) {
    next = kit::add(y, d < TURN_STEP ? d : TURN_STEP);
  } else {
    next = d >= 0xFFC1 ? kit::add(y, d) : kit::sub(y, TURN_STEP);
  }
  psp_store_u32(monster + GAME_ACTOR_YAW, next);
}

}  // namespace game::em55::steps
