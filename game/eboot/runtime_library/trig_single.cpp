// Single-precision sine and cosine after fdlibm: the polynomial kernels on [-pi/4, pi/4], the
// reduction modulo pi/2 (small, medium and, through the large-argument routine, huge
// arguments), and the entries that pick the kernel and sign by quadrant. Every operation is one
// rounded single operation of the FPU, in the order given, never fused; the constants are the
// game's data, loaded at every use.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/float_bits.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;
using rtl::fbits;
using rtl::ffrom;

namespace {

inline f32 c(u32 address) { return psp_load_float(address); }

// sinf_kernel's coefficients: S6, |S5|, S4, |S3|, S2, |S1|, H.
// cosf_kernel's: ONE, C6, C5, |C4|, C3, |C2|, C1, H, QX, A.
// reduce_pio2f's.

}  // namespace

// 0x08807850 sinf_kernel: f12 x, f13 y, a0 tail flag; f0 = sin(x + y).
KIT_BODY(sinf_kernel) {
  KIT_ENTER(sinf_kernel);
  const f32 x = guest_regs.f[12];
  const f32 y = guest_regs.f[13];
  if ((fbits(x) & 0x7FFFFFFF) < 0x32000000 && kit::trunc_w(x) == 0) {
    guest_regs.f[0] = x;
    KIT_RETURN();
  }
  const f32 z = x * x;
  const f32 v = z * x;
  f32 r = z * c(SINF_S6);
  r = r - c(SINF_S5);
  r = z * r;
  r = r + c(SINF_S4);
  r = z * r;
  r = r - c(SINF_S3);
  r = z * r;
  r = r + c(SINF_S2);
  if (reg(R_A0) == 0) {
    f32 t = z * r;
    t = t - c(SINF_S1);
    t = v * t;
    guest_regs.f[0] = x + t;
  } else {
    const f32 h = c(SINF_H) * y;
    const f32 w = v * r;
    f32 t = h - w;
    t = z * t;
    t = t - y;
    const f32 u = v * c(SINF_S1);
    t = t + u;
    guest_regs.f[0] = x - t;
  }
  KIT_RETURN();
}

// 0x08806ebc cosf_kernel: f12 x, f13 y; f0 = cos(x + y).
KIT_BODY(cosf_kernel) {
  KIT_ENTER(cosf_kernel);
  const f32 x = guest_regs.f[12];
  const f32 y = guest_regs.f[13];
  const u32 m = fbits(x) & 0x7FFFFFFF;
  if (m < 0x32000000 && kit::trunc_w(x) == 0) {
    guest_regs.f[0] = c(COSF_ONE);
    KIT_RETURN();
  }
  const f32 z = x * x;
  f32 r = z * c(COSF_C6);
  r = r + c(COSF_C5);
  r = z * r;
  r = r - c(COSF_C4);
  r = z * r;
  r = r + c(COSF_C3);
  r = z * r;
  r = r - c(COSF_C2);
  r = z * r;
  r = r + c(COSF_C1);
  r = z * r;
  if (m < 0x3E99999A) {
    const f32 h = c(COSF_H) * z;
    const f32 u = z * r;
    const f32 w = x * y;
    f32 t = u - w;
    t = h - t;
    guest_regs.f[0] = c(COSF_ONE) - t;
    KIT_RETURN();
  }
  f32 q, a;
  if (m > 0x3F480000) {
    q = c(COSF_QX);
    a = c(COSF_A);
  } else {
    q = ffrom(m - 0x01000000);  // |x| / 4, exactly
    a = c(COSF_ONE) - q;
  }
  f32 h = c(COSF_H) * z;
  h = h - q;
  const f32 u = z * r;
  const f32 w = x * y;
  f32 t = u - w;
  t = h - t;
  guest_regs.f[0] = a - t;
  KIT_RETURN();
}

// 0x088055e8 reduce_pio2f: f12 x, a0 the address of y[2]; v0 = n, y[0] + y[1] = x - n pi/2.
// s0 = y, s1 = x's bits; the pieces of a huge x lie at sp+0..+8; the quadrant leaves in a1
// through the epilogue. The medium case keeps fn in f2, r in f4, w in f6.
constexpr kit::frame_layout REDUCE_PIO2F_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(reduce_pio2f, inner(0x08805628), inner(0x08805740), inner(0x088057d4), inner(0x08805860),
            inner(0x08805894));
KIT_BODY(reduce_pio2f) {
  KIT_BEGIN(reduce_pio2f);
  KIT_FRAME_OPEN(REDUCE_PIO2F_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = fbits(guest_regs.f[12]);
  reg(R_S2) = reg(R_S1) & 0x7FFFFFFF;  // ix
  if (reg(R_S2) <= 0x3F490FD8) {
    psp_store_float(reg(R_S0), guest_regs.f[12]);
    psp_store_u32(reg(R_S0) + 4, 0);
    reg(R_A1) = 0;
    goto epilogue;
  }
  if (reg(R_S2) <= 0x4016CBE3) {  // |x| < 3 pi/4: one subtraction of pi/2
    const f32 x = guest_regs.f[12];
    const bool near_pio2 = (reg(R_S2) & 0xFFFFFFF0) == 0x3FC90FD0;
    f32 z, y0, y1;
    if (static_cast<s32>(reg(R_S1)) > 0) {
      z = x - c(RF_PIO2_1);
      if (!near_pio2) {
        y0 = z - c(RF_PIO2_1T);
        y1 = (z - y0) - c(RF_PIO2_1T);
      } else {
        z = z - c(RF_PIO2_2);
        y0 = z - c(RF_PIO2_2T);
        y1 = (z - y0) - c(RF_PIO2_2T);
      }
      reg(R_A1) = 1;
    } else {
      z = x + c(RF_PIO2_1);
      if (!near_pio2) {
        y0 = z + c(RF_PIO2_1T);
        y1 = (z - y0) + c(RF_PIO2_1T);
      } else {
        z = z + c(RF_PIO2_2);
        y0 = z + c(RF_PIO2_2T);
        y1 = (z - y0) + c(RF_PIO2_2T);
      }
      reg(R_A1) = 0xFFFFFFFFu;
    }
    psp_store_float(reg(R_S0), y0);
    psp_store_float(reg(R_S0) + 4, y1);
    goto epilogue;
  }
  if (reg(R_S2) <= 0x43490F80) {  // medium: n = nearest whole number to |x| 2/pi
    KIT_CALL_NOADDR(1, fabsf);
    {
      const f32 t = guest_regs.f[0];
      reg(R_A1) = kit::trunc_w(t * c(RF_INVPIO2) + c(RF_HALF));
      guest_regs.f[2] = static_cast<f32>(static_cast<s32>(reg(R_A1)));
      guest_regs.f[4] = t + guest_regs.f[2] * c(RF_NEG_PIO2_1);
      guest_regs.f[6] = guest_regs.f[2] * c(RF_PIO2_1T);
    }
    if (static_cast<s32>(reg(R_A1)) < 32 &&
        (reg(R_S2) & 0xFFFFFF00) != psp_load_u32(RF_NPIO2_HW + 4 * (reg(R_A1) - 1))) {
      psp_store_float(reg(R_S0), guest_regs.f[4] - guest_regs.f[6]);
    } else {
      KIT_LABEL(0x08805740);  // more pieces of pi/2 while the result lost too many bits
      {
        const u32 j = reg(R_S2) >> 23;
        f32 y0 = guest_regs.f[4] - guest_regs.f[6];
        u32 i = j - ((fbits(y0) >> 23) & 0xFF);
        if (static_cast<s32>(i) > 8) {
          const f32 t = guest_regs.f[4];
          f32 w = guest_regs.f[2] * c(RF_PIO2_2);
          guest_regs.f[4] = t - w;
          w = guest_regs.f[2] * c(RF_PIO2_2T) - ((t - guest_regs.f[4]) - w);
          guest_regs.f[6] = w;
          y0 = guest_regs.f[4] - guest_regs.f[6];
          i = j - ((fbits(y0) >> 23) & 0xFF);
          if (static_cast<s32>(i) > 25) {
            const f32 t2 = guest_regs.f[4];
            f32 w2 = guest_regs.f[2] * c(RF_PIO2_3);
            guest_regs.f[4] = t2 - w2;
            w2 = guest_regs.f[2] * c(RF_PIO2_3T) - ((t2 - guest_regs.f[4]) - w2);
            guest_regs.f[6] = w2;
            y0 = guest_regs.f[4] - guest_regs.f[6];
          }
        }
        psp_store_float(reg(R_S0), y0);
      }
    }
    KIT_LABEL(0x088057d4);  // y[1], and the signs for a negative x
    {
      const f32 y0 = psp_load_float(reg(R_S0));
      const f32 y1 = (guest_regs.f[4] - y0) - guest_regs.f[6];
      if (static_cast<s32>(reg(R_S1)) < 0) {
        psp_store_float(reg(R_S0), -y0);
        psp_store_float(reg(R_S0) + 4, -y1);
        reg(R_A1) = 0u - reg(R_A1);
      } else {
        psp_store_float(reg(R_S0) + 4, y1);
      }
    }
    goto epilogue;
  }
  if (reg(R_S2) > 0x7F7FFFFF) {  // infinity or NaN
    psp_store_float(reg(R_S0), guest_regs.f[12] - guest_regs.f[12]);
    psp_store_float(reg(R_S0) + 4, guest_regs.f[12] - guest_regs.f[12]);
    reg(R_A1) = 0;
    goto epilogue;
  }
  // Huge: three 8-bit pieces of x scaled by 2^-e0, then the large-argument reduction.
  reg(R_A2) = (reg(R_S2) >> 23) - 134;  // e0
  guest_regs.f[12] = ffrom(reg(R_S2) - (reg(R_A2) << 23));
  reg(R_T2) = 0;
  KIT_LABEL(0x08805860);  // the split loop, t2 the piece index
  while (reg(R_T2) < 2) {
    const f32 piece = static_cast<f32>(static_cast<s32>(kit::trunc_w(guest_regs.f[12])));
    psp_store_float(reg(R_SP) + 4 * reg(R_T2), piece);
    guest_regs.f[12] = (guest_regs.f[12] - piece) * c(RF_TWO8);
    reg(R_T2) += 1;
  }
  psp_store_float(reg(R_SP) + 8, guest_regs.f[12]);
  reg(R_A3) = 3;
  KIT_LABEL(0x08805894);  // drop zero pieces at the end, then reduce
  for (;;) {
    kit::fpu_compare(2, psp_load_float(reg(R_SP) + 4 * (reg(R_A3) - 1)), 0.0f);
    if (!kit::fpu_condition()) break;
    reg(R_A3) -= 1;
  }
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_S0);
  reg(R_T0) = 2;
  reg(R_T1) = RF_TWO_OVER_PI;
  KIT_CALL_NOADDR(2, reduce_pio2f_large);
  reg(R_A1) = reg(R_V0);
  if (static_cast<s32>(reg(R_S1)) < 0) {
    psp_store_float(reg(R_S0), -psp_load_float(reg(R_S0)));
    psp_store_float(reg(R_S0) + 4, -psp_load_float(reg(R_S0) + 4));
    reg(R_A1) = 0u - reg(R_A1);
  }
epilogue:
  KIT_LABEL(0x08805628);
  reg(R_V0) = reg(R_A1);
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout RTL_TRIG_ENTRY_FRAME{32, {{R_RA, 16}}};
// 0x088084c4 sinf and 0x0880816c cosf: f12 x; f0. The reduced pair lies at sp+0 (y0) and sp+4
// (y1), ra at sp+16. Small arguments go straight to the kernel; infinities and NaNs give x - x.
#define RTL_TRIG_ENTRY(NAME, IS_SINE)                                                  \
  KIT_BODY(NAME) {                                                                     \
    KIT_BEGIN(NAME);                                                                   \
    KIT_FRAME_OPEN(RTL_TRIG_ENTRY_FRAME);                                              \
    reg(R_T0) = fbits(guest_regs.f[12]) & 0x7FFFFFFF;                                  \
    if (reg(R_T0) <= 0x3F490FD8) {                                                     \
      guest_regs.f[13] = 0.0f;                                                         \
      reg(R_A0) = 0;                                                                   \
      if (IS_SINE) {                                                                   \
        KIT_CALL_NOADDR(1, sinf_kernel);                                               \
      } else {                                                                         \
        KIT_CALL_NOADDR(2, cosf_kernel);                                               \
      }                                                                                \
    } else if (reg(R_T0) > 0x7F7FFFFF) {                                               \
      guest_regs.f[0] = guest_regs.f[12] - guest_regs.f[12];                           \
    } else {                                                                           \
      reg(R_A0) = reg(R_SP);                                                           \
      KIT_CALL_NOADDR(3, reduce_pio2f);                                                \
      guest_regs.f[12] = psp_load_float(reg(R_SP));                                    \
      guest_regs.f[13] = psp_load_float(reg(R_SP) + 4);                                \
      const u32 quadrant = reg(R_V0) & 3;                                              \
      reg(R_A0) = 1;                                                                   \
      /* sin: sin, cos, -sin, -cos by quadrant; cos: cos, -sin, -cos, sin */           \
      if (quadrant == ((IS_SINE) ? 0u : 3u)) {                                         \
        KIT_CALL_NOADDR(4, sinf_kernel);                                               \
      } else if (quadrant == ((IS_SINE) ? 1u : 0u)) {                                  \
        KIT_CALL_NOADDR(5, cosf_kernel);                                               \
      } else if (quadrant == ((IS_SINE) ? 2u : 1u)) {                                  \
        KIT_CALL_NOADDR(6, sinf_kernel);                                               \
        guest_regs.f[0] = -guest_regs.f[0];                                            \
      } else {                                                                         \
        KIT_CALL_NOADDR(7, cosf_kernel);                                               \
        guest_regs.f[0] = -guest_regs.f[0];                                            \
      }                                                                                \
    }                                                                                  \
    KIT_FRAME_RETURN();                                                                \
    KIT_END();                                                                         \
  }

RTL_TRIG_ENTRY(sinf, true)
RTL_TRIG_ENTRY(cosf, false)

#undef RTL_TRIG_ENTRY

}  // namespace game::eboot
