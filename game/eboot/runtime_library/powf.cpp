// powf, the public single-precision power: the core's result, then, unless the library runs in
// its IEEE mode, the SVID, X/Open and POSIX error cases reported through a MathException record
// in the frame, the error hook and the error number. The constants are the game's data.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

inline f32 c(u32 address) { return psp_load_float(address); }
inline s32 sgn(u32 v) { return static_cast<s32>(v); }
inline f32& f(int n) { return guest_regs.f[n]; }

// powf's data.
constexpr s32 MODE_IEEE = -1;
constexpr s32 MODE_SVID = 0;
constexpr s32 MODE_POSIX = 2;
constexpr u32 EDOM = 33;
constexpr u32 ERANGE = 34;

// MathException at powf's sp+0.
constexpr u32 MX_TYPE = 0, MX_NAME = 4, MX_X = 8, MX_Y = 16, MX_RETVAL = 24, MX_ERR = 32;
constexpr u32 MX_DOMAIN = 1, MX_OVERFLOW = 3, MX_UNDERFLOW = 4;

inline u32 sp() { return reg(R_SP); }
inline void set_retval(u32 lo, u32 hi) {
  psp_store_u32(sp() + MX_RETVAL, lo);
  psp_store_u32(sp() + MX_RETVAL + 4, hi);
}
inline void set_retval_from(u32 address) {
  set_retval(psp_load_u32(address), psp_load_u32(address + 4));
}

// c.cond.s: true when the condition holds (false for a NaN operand).
inline bool olt(f32 a, f32 b) {
  kit::fpu_compare(4, a, b);
  return kit::fpu_condition();
}
inline bool oeq(f32 a, f32 b) {
  kit::fpu_compare(2, a, b);
  return kit::fpu_condition();
}

}  // namespace

#define RTL_CALL(n, F) KIT_CALL_NOADDR(n, F)
// A record of type T: type, name and err first, then the arguments through the software
// conversion.
#define RTL_RECORD(n1, n2, T)                             \
  do {                                                  \
    psp_store_u32(sp() + MX_TYPE, (T));                 \
    psp_store_u32(sp() + MX_NAME, POWF_NAME);           \
    psp_store_u32(sp() + MX_ERR, 0);                    \
    f(12) = f(21);                                      \
    RTL_CALL(n1, __extendsfdf2);                        \
    psp_store_u32(sp() + MX_X, reg(R_V0));              \
    psp_store_u32(sp() + MX_X + 4, reg(R_V1));          \
    f(12) = f(22);                                      \
    RTL_CALL(n2, __extendsfdf2);                        \
    psp_store_u32(sp() + MX_Y, reg(R_V0));              \
    psp_store_u32(sp() + MX_Y + 4, reg(R_V1));          \
  } while (0)
#define RTL_SET_ERRNO(n, E)                             \
  do {                                                  \
    RTL_CALL(n, errno_location);                        \
    psp_store_u32(reg(R_V0), (E));                      \
  } while (0)
#define RTL_IS(n, F, REG)                               \
  do {                                                  \
    f(12) = f(REG);                                     \
    RTL_CALL(n, F);                                     \
  } while (0)

// 0x088085a4 powf: f12 x, f13 y; f0 = x^y, with the error cases of the library's error mode
// (math_error_mode: -1 IEEE, 0 SVID, 2 POSIX) reported through a MathException at sp+0, the
// error hook and the error number. s2 = the mode, f20 = z (later the single result), f21 = x,
// f22 = y, f23 = 0.0. The registered entries inside are join points of the routine itself:
// the two exits (return z, and finish with the record's retval), the hook paths, the error
// numbers and the underflow test, each entered with these registers and the record in place.
KIT_ENTRIES(powf, inner(0x08808600), inner(0x08808604), inner(0x08808608), inner(0x088086a4),
            inner(0x088086b4), inner(0x088086b8), inner(0x088086cc), inner(0x088087ac), inner(0x08808818),
            inner(0x0880881c), inner(0x08808824), inner(0x08808834), inner(0x088088c8), inner(0x0880897c));
KIT_BODY(powf) {
  KIT_BEGIN(powf);
  kit::frame_open(96);
  kit::save(R_S0, 48);
  kit::save(R_S1, 52);
  kit::save(R_S2, 56);
  kit::save(R_S4, 60);
  kit::save(R_S5, 64);
  kit::save(R_RA, 68);
  psp_store_float(sp() + 80, f(20));
  psp_store_float(sp() + 84, f(21));
  psp_store_float(sp() + 88, f(22));
  psp_store_float(sp() + 92, f(23));
  f(21) = f(12);
  f(22) = f(13);
  f(23) = 0.0f;
  RTL_CALL(1, powf_core);
  f(20) = f(0);
  reg(R_S2) = psp_load_u32(MATH_ERROR_MODE);
  if (sgn(reg(R_S2)) == MODE_IEEE) goto return_z;
  RTL_IS(2, isnanf, 22);
  if (reg(R_V0) != 0) goto return_z;
  RTL_IS(3, isnanf, 21);
  if (reg(R_V0) != 0) {
    if (!oeq(f(22), f(23))) goto return_z;
    RTL_RECORD(4, 5, MX_DOMAIN);
    f(12) = f(21);
    RTL_CALL(6, __extendsfdf2);
    set_retval(reg(R_V0), reg(R_V1));
    if (sgn(reg(R_S2)) == MODE_POSIX) {
      set_retval_from(POWF_ONE_D);
      goto finish;
    }
    goto domain_hook;
  }
  if (oeq(f(21), f(23))) {  // x == 0
    if (oeq(f(22), f(23))) {
      RTL_RECORD(7, 8, MX_DOMAIN);
      set_retval(0, 0);
      if (sgn(reg(R_S2)) != MODE_SVID) {
        set_retval_from(POWF_ONE_D);
        goto finish;
      }
      goto domain_hook;
    }
    RTL_IS(9, finitef, 22);
    if (reg(R_V0) == 0 || !olt(f(22), f(23))) goto return_z;
    RTL_RECORD(10, 11, MX_DOMAIN);
    if (sgn(reg(R_S2)) == MODE_SVID) goto retval_zero;
    set_retval(psp_load_u32(HUGE_VAL_D), psp_load_u32(HUGE_VAL_D + 4) ^ 0x80000000u);
    if (sgn(reg(R_S2)) == MODE_POSIX) goto domain_errno;
    goto domain_hook;
  }
  RTL_IS(12, finitef, 20);
  if (reg(R_V0) != 0) goto underflow_test;
  RTL_IS(13, finitef, 21);
  if (reg(R_V0) == 0) goto return_z;
  RTL_IS(14, finitef, 22);
  if (reg(R_V0) == 0) goto return_z;
  RTL_IS(15, isnanf, 20);
  if (reg(R_V0) != 0) {  // a negative number to a power that is not whole
    RTL_RECORD(16, 17, MX_DOMAIN);
    if (sgn(reg(R_S2)) == MODE_SVID) goto retval_zero;
    reg(R_A0) = reg(R_A1) = reg(R_A2) = reg(R_A3) = 0;
    RTL_CALL(18, __divdf3);
    set_retval(reg(R_V0), reg(R_V1));
    if (sgn(reg(R_S2)) == MODE_POSIX) goto domain_errno;
    goto domain_hook;
  }
  RTL_RECORD(19, 20, MX_OVERFLOW);
  set_retval_from(sgn(reg(R_S2)) == MODE_SVID ? HUGE_D : HUGE_VAL_D);
  f(12) = f(22) * c(HALF_F);
  RTL_CALL(21, __extendsfdf2);
  reg(R_S0) = reg(R_V0);  // (double) y2, kept for the comparison
  reg(R_S1) = reg(R_V1);
  if (olt(f(21), f(23))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    RTL_CALL(22, rint);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_V1);
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = reg(R_S1);
    RTL_CALL(23, __nedf2);
    if (reg(R_V0) != 0) {  // an odd whole power of a negative base
      if (sgn(reg(R_S2)) == MODE_SVID) {
        set_retval_from(NEG_HUGE_D);
      } else {
        set_retval(psp_load_u32(HUGE_VAL_D), psp_load_u32(HUGE_VAL_D + 4) ^ 0x80000000u);
      }
    }
  }
  if (sgn(reg(R_S2)) == MODE_SVID) goto range_hook;
  reg(R_V0) = static_cast<u32>(MODE_POSIX);
  goto range_test;

return_z:
  KIT_LABEL(0x08808600);
  f(0) = f(20);
  KIT_LABEL(0x08808604);
  kit::restore(R_RA, 68);
  KIT_LABEL(0x08808608);
  kit::restore(R_S0, 48);
  kit::restore(R_S1, 52);
  kit::restore(R_S2, 56);
  kit::restore(R_S4, 60);
  kit::restore(R_S5, 64);
  f(20) = psp_load_float(sp() + 80);
  f(21) = psp_load_float(sp() + 84);
  f(22) = psp_load_float(sp() + 88);
  f(23) = psp_load_float(sp() + 92);
  kit::frame_close(96);
  KIT_RETURN();

domain_hook:
  KIT_LABEL(0x088086a4);
  reg(R_A0) = sp();
  RTL_CALL(24, matherr);
  if (reg(R_V0) == 0) goto domain_errno;
finish:
  KIT_LABEL(0x088086b4);
  reg(R_V0) = psp_load_u32(sp() + MX_ERR);
finish_with_err:
  // v0 = the record's err: a hook that names its own error number has it stored (kept in s0
  // across the lookup); the result is retval in single.
  KIT_LABEL(0x088086b8);
  if (reg(R_V0) != 0) {
    reg(R_S0) = reg(R_V0);
    RTL_CALL(25, errno_location);
    psp_store_u32(reg(R_V0), reg(R_S0));
  }
  reg(R_A0) = psp_load_u32(sp() + MX_RETVAL);
  reg(R_A1) = psp_load_u32(sp() + MX_RETVAL + 4);
  RTL_CALL(26, __truncdfsf2);
  f(20) = f(0);
  KIT_LABEL(0x088086cc);
  f(0) = f(20);
  kit::restore(R_RA, 68);
  kit::restore(R_S0, 48);
  kit::restore(R_S1, 52);
  kit::restore(R_S2, 56);
  kit::restore(R_S4, 60);
  kit::restore(R_S5, 64);
  f(20) = psp_load_float(sp() + 80);
  f(21) = psp_load_float(sp() + 84);
  f(22) = psp_load_float(sp() + 88);
  f(23) = psp_load_float(sp() + 92);
  kit::frame_close(96);
  KIT_RETURN();

underflow_test:
  KIT_LABEL(0x088087ac);
  if (!oeq(f(20), f(23))) goto return_z;
  RTL_IS(27, finitef, 21);
  if (reg(R_V0) == 0) goto return_z;
  RTL_IS(28, finitef, 22);
  if (reg(R_V0) == 0) goto return_z;
  RTL_RECORD(29, 30, MX_UNDERFLOW);
  set_retval(0, 0);
  KIT_LABEL(0x08808818);
  reg(R_V0) = static_cast<u32>(MODE_POSIX);
range_test:  // v0 = 2: POSIX sets the error number without the hook
  KIT_LABEL(0x0880881c);
  if (reg(R_S2) == reg(R_V0)) goto range_errno;
range_hook:
  KIT_LABEL(0x08808824);
  reg(R_A0) = sp();
  RTL_CALL(31, matherr);
  reg(R_V1) = reg(R_V0);  // the hook's answer, tested after err is loaded
  reg(R_V0) = psp_load_u32(sp() + MX_ERR);
  if (reg(R_V1) != 0) goto finish_with_err;
range_errno:
  KIT_LABEL(0x08808834);
  RTL_SET_ERRNO(32, ERANGE);
  goto finish;

domain_errno:
  KIT_LABEL(0x088088c8);
  RTL_SET_ERRNO(33, EDOM);
  goto finish;

retval_zero:
  KIT_LABEL(0x0880897c);
  set_retval(0, 0);
  goto domain_hook;
  KIT_END();
}

#undef RTL_IS
#undef RTL_SET_ERRNO
#undef RTL_RECORD
#undef RTL_CALL

}  // namespace game::eboot
