// The destructor form of demo_sub's static objects (the FeResourceState, the MoviePlayerState):
// (object, flags) -> the object, or 0 for none. It clears the overlay word that points to the
// object and hands the object to operator_delete only when the flags' low halfword, signed, is
// above 0; the static-destructor run passes -1, so a static object is never freed.
#pragma once

#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

// 16-byte frame: s0 at +0, ra at +12.
inline constexpr kit::frame_layout DEMO_SUB_STATIC_DESTROY_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
#define DEMO_SUB_STATIC_DESTROY(F, POINTER_WORD)                          \
  KIT_ENTRIES(F);                                                         \
  KIT_BODY(F) {                                                           \
    KIT_BEGIN(F);                                                         \
    KIT_FRAME_OPEN(DEMO_SUB_STATIC_DESTROY_FRAME);                        \
    kit::reg(R_S0) = kit::reg(R_A0);                                      \
    if (kit::reg(R_S0) != 0) {                                            \
      psp_store_u32(POINTER_WORD, 0);                                     \
      if (kit::as_signed(kit::sext16(kit::reg(R_A1))) > 0) {              \
        kit::reg(R_A0) = kit::reg(R_S0);                                  \
        KIT_CALL_NOADDR(1, eboot::operator_delete);                       \
      }                                                                   \
    }                                                                     \
    kit::reg(R_V0) = kit::reg(R_S0);                                      \
    KIT_FRAME_RETURN();                                                   \
    KIT_END();                                                            \
  }
