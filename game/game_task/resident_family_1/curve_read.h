// The reading of a movement curve, shared by the curve steps of families 1 and 2: a list of
// 8-byte points {float clock, float value} in the game's data, one list per curve set. Point 0
// gives the speed at clocks 0 and 1; later the speed is the slope of the segment that holds the
// clock (the first point at or past it), scaled by layer 0's frame step; the list ends at the
// first point after point 0 whose clock is 0.0.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/vec4.h"

namespace game::game_task {

constexpr u32 CURVE_POINT_SIZE = 8;

}  // namespace game::game_task

// Inside a body with a0 = actor and a1 = the work record: reads the set's list from TABLE
// (a 0 word: v0 = 0 and a return, nothing written) and the clock into f0, then scans from point 1
// in a2. The scan's loop head SCAN finds a2 = the point it tests next and f0 = the clock. The
// segment's slope goes into the actor's float at VELOCITY with v0 = 0; at the end of the list
// v0 = END_FLAG and AT_END runs. Continues after the macro with v0 set.
#define CURVE_READ(TABLE, SET_FIELD, CLOCK_FIELD, VELOCITY, END_FLAG, SCAN, AT_END)                        \
  ::kit::reg(R_A2) = psp_load_u32((TABLE) + 4 * psp_load_u8(::kit::reg(R_A1) + (SET_FIELD)));             \
  ::kit::reg(R_V0) = 0;                                                                                    \
  if (::kit::reg(R_A2) == 0) {                                                                             \
    KIT_RETURN();                                                                                          \
  }                                                                                                        \
  guest_regs.f[0] =                                                                                        \
      static_cast<f32>(static_cast<s32>(::kit::sext16(psp_load_u16(::kit::reg(R_A1) + (CLOCK_FIELD)))));   \
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) {                                                \
    psp_store_float(::kit::reg(R_A0) + (VELOCITY), psp_load_float(::kit::reg(R_A2) + 4));                  \
    goto curve_done;                                                                                       \
  }                                                                                                        \
  ::kit::reg(R_A2) = ::kit::add(::kit::reg(R_A2), CURVE_POINT_SIZE);                                       \
  KIT_LABEL(SCAN);                                                                                         \
  for (;;) {                                                                                               \
    const f32 clock = psp_load_float(::kit::reg(R_A2));                                                    \
    if (clock == 0.0f) {                                                                                   \
      ::kit::reg(R_V0) = (END_FLAG);                                                                       \
      AT_END;                                                                                              \
      goto curve_done;                                                                                     \
    }                                                                                                      \
    if (guest_regs.f[0] <= clock) {                                                                        \
      const u32 previous = ::kit::sub(::kit::reg(R_A2), CURVE_POINT_SIZE);                                 \
      const f32 span = ::kit::div_s(clock - psp_load_float(previous),                                      \
                                    psp_load_float(::kit::reg(R_A0) + GAME_ACTOR_LAYER0_STEP));            \
      psp_store_float(::kit::reg(R_A0) + (VELOCITY),                                                       \
                      ::kit::div_s(psp_load_float(::kit::reg(R_A2) + 4) - psp_load_float(previous + VEC4_Y), span)); \
      ::kit::reg(R_V0) = 0;                                                                                \
      goto curve_done;                                                                                     \
    }                                                                                                      \
    ::kit::reg(R_A2) = ::kit::add(::kit::reg(R_A2), CURVE_POINT_SIZE);                                     \
  }                                                                                                        \
  curve_done:
