// The double-precision sine (fdlibm's sin): small arguments straight to the sine kernel,
// infinities and NaNs to x - x, everything else reduced modulo pi/2 and handed to the sine or
// cosine kernel by quadrant, negated by flipping the sign bit so that a NaN keeps its payload.
#include "game/kit/prelude.h"

namespace game::eboot {

using kit::reg;

namespace {

// Every path leaves the result in a2:a3 for the shared exit, as the guest does.
inline void result_to_exit(u32 sign) {
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = reg(R_V1) - sign;  // subtracting 0x80000000 flips bit 31 and nothing else
}

}  // namespace

// 0x08808024 sin: a0:a1 x; v0:v1 = sin x. The reduced pair lies at sp+0 (y0) and sp+8 (y1),
// ra at sp+16.
constexpr kit::frame_layout SIN_FRAME{32, {{R_RA, 16}}};
KIT_ENTRIES(sin, inner(0x08808068));
KIT_BODY(sin) {
  KIT_BEGIN(sin);
  KIT_FRAME_OPEN(SIN_FRAME);
  if ((reg(R_A1) & 0x7FFFFFFF) <= 0x3FE921FB) {  // |x| <= about pi/4
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(1, sin_kernel);
    result_to_exit(0);
  } else if ((reg(R_A1) & 0x7FFFFFFF) > 0x7FEFFFFF) {  // infinity or NaN
    reg(R_A2) = reg(R_A0);
    reg(R_A3) = reg(R_A1);
    KIT_CALL_NOADDR(2, __subdf3);
    result_to_exit(0);
  } else {
    reg(R_A2) = reg(R_SP);
    KIT_CALL_NOADDR(3, reduce_pio2);
    reg(R_A0) = psp_load_u32(reg(R_SP));
    reg(R_A1) = psp_load_u32(reg(R_SP) + 4);
    reg(R_A2) = psp_load_u32(reg(R_SP) + 8);
    reg(R_A3) = psp_load_u32(reg(R_SP) + 12);
    reg(R_T0) = 1;
    // By quadrant: sin, cos, -sin, -cos of the remainder.
    if ((reg(R_V0) & 3) == 0) {
      KIT_CALL_NOADDR(4, sin_kernel);
      result_to_exit(0);
    } else if ((reg(R_V0) & 3) == 1) {
      KIT_CALL_NOADDR(5, cos_kernel);
      result_to_exit(0);
    } else if ((reg(R_V0) & 3) == 2) {
      KIT_CALL_NOADDR(6, sin_kernel);
      result_to_exit(0x80000000u);
    } else {
      KIT_CALL_NOADDR(7, cos_kernel);
      result_to_exit(0x80000000u);
    }
  }
  KIT_LABEL(0x08808068);  // the shared exit
  reg(R_V0) = reg(R_A2);
  reg(R_V1) = reg(R_A3);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
