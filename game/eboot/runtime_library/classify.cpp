// Classification and sign routines of the math library: doubles (a0:a1 low word first) and
// singles (f12, f13) tested or changed by their bits alone, without floating arithmetic.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/float_bits.h"

namespace game::eboot {

using kit::reg;
using rtl::freg_bits;
using rtl::set_freg_bits;

namespace {

// The magnitude word with bit 0 raised when the low word has any bit set, so that comparisons
// with 0x7FF00000 see a NaN whose high word alone looks like infinity.
inline u32 magnitude_with_low(u32 low, u32 high) { return (high & 0x7FFFFFFFu) | ((low | (0u - low)) >> 31); }

}  // namespace

// 0x08807928 copysign
KIT_BODY(copysign) {
  KIT_ENTER(copysign);
  reg(R_V0) = reg(R_A0);
  reg(R_V1) = (reg(R_A1) & 0x7FFFFFFFu) | (reg(R_A3) & 0x80000000u);
  KIT_RETURN();
}

// 0x08807948 fabs
KIT_BODY(fabs) {
  KIT_ENTER(fabs);
  reg(R_V0) = reg(R_A0);
  reg(R_V1) = reg(R_A1) & 0x7FFFFFFFu;
  KIT_RETURN();
}

// 0x08807bc8 isinf: branch-free, 1 exactly when the magnitude is 0x7FF00000:00000000.
KIT_BODY(isinf) {
  KIT_ENTER(isinf);
  const u32 h = magnitude_with_low(reg(R_A0), reg(R_A1));
  reg(R_V0) = 1 - (((h - 0x7FF00000u) | (0x7FF00000u - h)) >> 31);
  KIT_RETURN();
}

// 0x08807c00 isnan
KIT_BODY(isnan) {
  KIT_ENTER(isnan);
  const u32 h = magnitude_with_low(reg(R_A0), reg(R_A1));
  reg(R_V0) = (0x7FF00000u - h) >> 31;
  KIT_RETURN();
}

// 0x08808150 copysignf: f0 and v0 get the pattern, v1 the sign of y.
KIT_BODY(copysignf) {
  KIT_ENTER(copysignf);
  reg(R_V1) = freg_bits(13) & 0x80000000u;
  reg(R_V0) = (freg_bits(12) & 0x7FFFFFFFu) | reg(R_V1);
  set_freg_bits(0, reg(R_V0));
  KIT_RETURN();
}

// 0x0880824c fabsf
KIT_BODY(fabsf) {
  KIT_ENTER(fabsf);
  reg(R_V0) = freg_bits(12) & 0x7FFFFFFFu;
  set_freg_bits(0, reg(R_V0));
  KIT_RETURN();
}

// 0x0880825c finitef: the magnitude compared as a signed word; v1 keeps the bound.
KIT_BODY(finitef) {
  KIT_ENTER(finitef);
  reg(R_V1) = 0x7F7FFFFFu;
  reg(R_V0) = kit::slt(reg(R_V1), freg_bits(12) & 0x7FFFFFFFu) ^ 1u;
  KIT_RETURN();
}

// 0x08808364 isnanf
KIT_BODY(isnanf) {
  KIT_ENTER(isnanf);
  reg(R_V1) = 0x7F800000u;
  reg(R_V0) = kit::slt(reg(R_V1), freg_bits(12) & 0x7FFFFFFFu);
  KIT_RETURN();
}

}  // namespace game::eboot
