// The compiler's 64-bit shift routine as the main executable carries it; the game builds its
// 64-bit flag masks with it.
#include "game/kit/prelude.h"

namespace game::eboot {

using kit::reg;

// 0x08904350 u64_shift_left: the compiler's 64-bit left shift. a0/a1 the value's low and high
// words, a2 the count (0 to 63); v0/v1 the result's low and high words.
KIT_BODY(u64_shift_left) {
  KIT_ENTER(u64_shift_left);
  const u32 low = reg(R_A0), high = reg(R_A1), count = reg(R_A2);
  if (count == 0) {
    reg(R_V0) = low;
    reg(R_V1) = high;
  } else if (count < 32) {
    reg(R_V0) = kit::sll(low, count);
    reg(R_V1) = kit::sll(high, count) | kit::srl(low, 32 - count);
  } else {
    reg(R_V0) = 0;
    reg(R_V1) = kit::sll(low, count - 32);
  }
  KIT_RETURN();
}

}  // namespace game::eboot
