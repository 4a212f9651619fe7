// A stand-in for the game's strncmp in tests: equal up to the length or a shared zero byte, else
// the difference at the first differing byte.
#pragma once

#include "game/kit/guest_test.h"

inline void strncmp_fake() {
  s32 d = 0;
  for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) {
    const u32 a = psp_load_u8(guest_regs.r[R_A0] + i), b = psp_load_u8(guest_regs.r[R_A1] + i);
    if (a != b || a == 0) {
      d = static_cast<s32>(a) - static_cast<s32>(b);
      break;
    }
  }
  guest_regs.r[R_V0] = static_cast<u32>(d);
}
