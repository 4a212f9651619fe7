// The game's destructor convention as one body: destructor(a0 object or 0, a1 flags) returns 0
// for no object; otherwise it stores its class tables (STORES, with the object in s0), calls
// RELEASE when the low 16 bits of a1, taken as signed, are above 0, and returns the object.
// The object lives in s0 across the release, in a 16-byte frame with ra at +12 and s0 at +8.
#pragma once

#include "game/kit/prelude.h"

inline constexpr kit::frame_layout GAME_DESTRUCTOR_BODY_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define GAME_DESTRUCTOR_BODY(F, STORES, RELEASE)                         \
  KIT_BODY(F) {                                                          \
    KIT_BEGIN(F);                                                        \
    if (::kit::reg(R_A0) == 0) {                                         \
      ::kit::reg(R_V0) = 0;                                              \
      KIT_RETURN();                                                      \
    }                                                                    \
    KIT_FRAME_OPEN(GAME_DESTRUCTOR_BODY_FRAME);                          \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                 \
    STORES;                                                              \
    if (::kit::slt(0, ::kit::sext16(::kit::reg(R_A1))) != 0) {           \
      KIT_CALL_NOADDR(1, RELEASE);                                       \
    }                                                                    \
    ::kit::reg(R_V0) = ::kit::reg(R_S0);                                 \
    KIT_FRAME_RETURN();                                                  \
    KIT_END();                                                           \
  }
