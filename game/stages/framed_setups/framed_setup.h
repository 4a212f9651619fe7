// What the stage set-ups with frames of their own share: the words they pass on the stack, the
// zero vectors they build in their frames through the VFPU, and the open and close of a frame
// that keeps ra and s0 at slots of its own. Used inside namespace game::<stage>. Guest thread
// with the CPU token.
#pragma once

#include "game/stages/common/stage_methods.h"

// The three stack words of a creator that takes more than eight arguments, at sp+0, sp+4, sp+8.
inline void stage_stack_words(u32 first, u32 second, u32 third) {
  psp_store_u32(kit::reg(R_SP) + 0, first);
  psp_store_u32(kit::reg(R_SP) + 4, second);
  psp_store_u32(kit::reg(R_SP) + 8, third);
}

// A zero vector made in the frame: four zero words at sp+WORDS, loaded into VFPU column 0 from
// the last word to the first and stored as one quad at sp+VECTOR. The column keeps the zeros.
inline void stage_zero_vector(u32 words, u32 vector) {
  const u32 sp = kit::reg(R_SP);
  for (u32 k = 0; k < 4; ++k) psp_store_u32(sp + words + 4 * k, 0);
  for (u32 k = 0; k < 4; ++k) psp_vfpu_lv_s(0x20 * k, sp + words + 12 - 4 * k);  // column 0, row k
  psp_vfpu_sv_q(0x00, sp + vector);
}

// A set-up's frame of SIZE bytes with ra at RA and the object in s0, saved at S0.
#define STAGE_FRAMED_OPEN(F, SIZE, RA, S0) \
  KIT_BEGIN(F);                            \
  kit::frame_open(SIZE);                   \
  kit::save(R_RA, RA);                     \
  kit::save(R_S0, S0);                     \
  kit::reg(R_S0) = kit::reg(R_A0)
// AreaObject's init on the object (the call at SITE), then the frame closed.
#define STAGE_FRAMED_CLOSE(SITE, SIZE, RA, S0)   \
  kit::reg(R_A0) = kit::reg(R_S0);               \
  KIT_CALL(SITE, eboot::area_object_init_base);  \
  kit::restore(R_RA, RA);                        \
  kit::restore(R_S0, S0);                        \
  kit::frame_close(SIZE);                        \
  KIT_RETURN();                                  \
  KIT_END()
