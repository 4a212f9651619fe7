// The guest's signed division (div), its quotient truncated toward zero, as the driver's scalings
// by 4095, 127, 100 and the like use it.
#pragma once

#include "game/kit/prelude.h"

inline u32 signed_quotient(u32 a, u32 b) {
  kit::div(a, b);
  return guest_regs.lo;
}
