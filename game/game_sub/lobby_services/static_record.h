// The destructor form of game_sub's static records (the progress level, the lobby roster, the
// lobby menu record): run from the main executable's static-destructor list with a1 = -1, it
// clears the record's global and frees nothing. Game thread only.
#pragma once

#include "game/kit/prelude.h"

// F: a0 the record, a1 the delete flag. A null record answers 0; otherwise GLOBAL is cleared,
// the record freed when the flag's low half, read signed, is above 0, and v0 = a0. 16-byte
// frame: s0 (the record) +8, ra +12.
inline constexpr kit::frame_layout STATIC_RECORD_DESTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define STATIC_RECORD_DESTRUCT(F, GLOBAL)                                    \
  KIT_BODY(F) {                                                              \
    KIT_BEGIN(F);                                                            \
    KIT_FRAME_OPEN(STATIC_RECORD_DESTRUCT_FRAME);                            \
    kit::reg(R_S0) = kit::reg(R_A0);                                         \
    if (kit::reg(R_S0) != 0) {                                               \
      psp_store_u32((GLOBAL), 0);                                            \
      if (kit::as_signed(kit::sext16(kit::reg(R_A1) & 0xFFFF)) > 0) {        \
        kit::reg(R_A0) = kit::reg(R_S0);                                     \
        KIT_CALL_NOADDR(1, eboot::operator_delete);                          \
      }                                                                      \
    }                                                                        \
    kit::reg(R_V0) = kit::reg(R_S0);                                         \
    KIT_FRAME_RETURN();                                                      \
    KIT_END();                                                               \
  }
