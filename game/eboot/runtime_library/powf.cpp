// powf: the power core plus the SVID, X/Open and POSIX error handling: a MathException record
// in the frame, offered to matherr (which always declines), the error number EDOM or ERANGE,
// and the record's replacement value returned in single precision. math_error_mode -1 (IEEE)
// returns the core's result as it is.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/float_bits.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MATH_ERROR_MODE = 0x08910130;
constexpr u32 POWF_NAME = 0x0891017c;
constexpr u32 HUGE_VAL_DOUBLE = 0x08910128;
constexpr u32 ONE_DOUBLE = 0x08910188;
constexpr u32 SVID_HUGE = 0x08910190;
constexpr u32 SVID_MINUS_HUGE = 0x08910198;
constexpr u32 HALF_SINGLE = 0x089101a0;
constexpr u32 MODE_IEEE = 0xFFFFFFFFu;
constexpr u32 MODE_SVID = 0;
constexpr u32 MODE_POSIX = 2;
constexpr u32 EDOM = 33;
constexpr u32 ERANGE = 34;

// MathException at sp+0.
constexpr u32 EXC_TYPE = 0, EXC_NAME = 4, EXC_X = 8, EXC_Y = 16, EXC_RETVAL = 24, EXC_ERR = 32;
constexpr u32 DOMAIN = 1, OVERFLOW = 3, UNDERFLOW = 4;

// What follows the record's set-up (kept in s1 across its conversion calls).
constexpr u32 AFTER_NAN_X = 1, AFTER_ZERO_ZERO = 2, AFTER_ZERO_NEGATIVE = 3, AFTER_NAN_RESULT = 4,
              AFTER_OVERFLOW = 5, AFTER_UNDERFLOW = 6;

inline void retval_from(u32 address) {
  psp_store_u32(reg(R_SP) + EXC_RETVAL, psp_load_u32(address));
  psp_store_u32(reg(R_SP) + EXC_RETVAL + 4, psp_load_u32(address + 4));
}
inline void retval_words(u32 low, u32 high) {
  psp_store_u32(reg(R_SP) + EXC_RETVAL, low);
  psp_store_u32(reg(R_SP) + EXC_RETVAL + 4, high);
}

}  // namespace

// 0x08807c28 matherr is in scale_round.cpp.

// 0x088085a4 powf: f12 x, f13 y; f0. s2 = math_error_mode, s0 = the record's type, s1 what
// follows the record; f20 = z (later the result), f21 = x, f22 = y, f23 = 0.0.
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
  psp_store_float(reg(R_SP) + 80, guest_regs.f[20]);
  psp_store_float(reg(R_SP) + 84, guest_regs.f[21]);
  psp_store_float(reg(R_SP) + 88, guest_regs.f[22]);
  psp_store_float(reg(R_SP) + 92, guest_regs.f[23]);
  guest_regs.f[21] = guest_regs.f[12];
  guest_regs.f[22] = guest_regs.f[13];
  guest_regs.f[23] = 0.0f;
  KIT_CALL_NOADDR(1, powf_core);
  guest_regs.f[20] = guest_regs.f[0];
  reg(R_S2) = psp_load_u32(MATH_ERROR_MODE);
  if (reg(R_S2) == MODE_IEEE) goto return_z;
  guest_regs.f[12] = guest_regs.f[22];
  KIT_CALL_NOADDR(2, isnanf);
  if (reg(R_V0) != 0) goto return_z;
  guest_regs.f[12] = guest_regs.f[21];
  KIT_CALL_NOADDR(3, isnanf);
  if (reg(R_V0) != 0) {
    if (guest_regs.f[22] != guest_regs.f[23]) goto return_z;
    reg(R_S0) = DOMAIN;
    reg(R_S1) = AFTER_NAN_X;
    goto make_record;
  }
  if (guest_regs.f[21] == guest_regs.f[23]) {  // x is a zero
    if (guest_regs.f[22] == guest_regs.f[23]) {
      reg(R_S0) = DOMAIN;
      reg(R_S1) = AFTER_ZERO_ZERO;
      goto make_record;
    }
    guest_regs.f[12] = guest_regs.f[22];
    KIT_CALL_NOADDR(4, finitef);
    if (reg(R_V0) != 0 && guest_regs.f[22] < guest_regs.f[23]) {
      reg(R_S0) = DOMAIN;
      reg(R_S1) = AFTER_ZERO_NEGATIVE;
      goto make_record;
    }
    goto return_z;
  }
  guest_regs.f[12] = guest_regs.f[20];
  KIT_CALL_NOADDR(5, finitef);
  if (reg(R_V0) == 0) {
    guest_regs.f[12] = guest_regs.f[21];
    KIT_CALL_NOADDR(6, finitef);
    if (reg(R_V0) == 0) goto return_z;  // a non-finite z from a non-finite x or y stands
    guest_regs.f[12] = guest_regs.f[22];
    KIT_CALL_NOADDR(7, finitef);
    if (reg(R_V0) == 0) goto return_z;
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(8, isnanf);
    reg(R_S0) = reg(R_V0) != 0 ? DOMAIN : OVERFLOW;
    reg(R_S1) = reg(R_V0) != 0 ? AFTER_NAN_RESULT : AFTER_OVERFLOW;
    goto make_record;
  }
  KIT_LABEL(0x088087ac);  // underflow: a zero from finite arguments
  if (guest_regs.f[20] != guest_regs.f[23]) goto return_z;
  guest_regs.f[12] = guest_regs.f[21];
  KIT_CALL_NOADDR(9, finitef);
  if (reg(R_V0) == 0) goto return_z;
  guest_regs.f[12] = guest_regs.f[22];
  KIT_CALL_NOADDR(10, finitef);
  if (reg(R_V0) == 0) goto return_z;
  reg(R_S0) = UNDERFLOW;
  reg(R_S1) = AFTER_UNDERFLOW;

make_record:  // type, name and err first, then the arguments as doubles
  psp_store_u32(reg(R_SP) + EXC_TYPE, reg(R_S0));
  psp_store_u32(reg(R_SP) + EXC_NAME, POWF_NAME);
  psp_store_u32(reg(R_SP) + EXC_ERR, 0);
  guest_regs.f[12] = guest_regs.f[21];
  KIT_CALL_NOADDR(11, __extendsfdf2);
  psp_store_u32(reg(R_SP) + EXC_X, reg(R_V0));
  psp_store_u32(reg(R_SP) + EXC_X + 4, reg(R_V1));
  guest_regs.f[12] = guest_regs.f[22];
  KIT_CALL_NOADDR(12, __extendsfdf2);
  psp_store_u32(reg(R_SP) + EXC_Y, reg(R_V0));
  psp_store_u32(reg(R_SP) + EXC_Y + 4, reg(R_V1));
  if (reg(R_S1) == AFTER_NAN_X) {
    psp_store_u32(reg(R_SP) + EXC_RETVAL, psp_load_u32(reg(R_SP) + EXC_X));
    psp_store_u32(reg(R_SP) + EXC_RETVAL + 4, psp_load_u32(reg(R_SP) + EXC_X + 4));
    if (reg(R_S2) == MODE_POSIX) {
      retval_from(ONE_DOUBLE);
      goto finish;
    }
    goto domain_hook;
  }
  if (reg(R_S1) == AFTER_ZERO_ZERO) {
    retval_words(0, 0);
    if (reg(R_S2) != MODE_SVID) {
      retval_from(ONE_DOUBLE);
      goto finish;
    }
    goto domain_hook;
  }
  if (reg(R_S1) == AFTER_ZERO_NEGATIVE) {
    if (reg(R_S2) == MODE_SVID) goto zero_then_domain_hook;
    retval_words(psp_load_u32(HUGE_VAL_DOUBLE), psp_load_u32(HUGE_VAL_DOUBLE + 4) ^ 0x80000000u);
    if (reg(R_S2) == MODE_POSIX) goto set_edom;
    goto domain_hook;
  }
  if (reg(R_S1) == AFTER_NAN_RESULT) {
    if (reg(R_S2) == MODE_SVID) goto zero_then_domain_hook;
    reg(R_A0) = 0;
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(13, __divdf3);  // 0.0 / 0.0
    retval_words(reg(R_V0), reg(R_V1));
    if (reg(R_S2) == MODE_POSIX) goto set_edom;
    goto domain_hook;
  }
  if (reg(R_S1) == AFTER_OVERFLOW) {
    retval_from(reg(R_S2) == MODE_SVID ? SVID_HUGE : HUGE_VAL_DOUBLE);
    // A negative base to an odd whole power overflows to the negative value.
    guest_regs.f[12] = guest_regs.f[22] * psp_load_float(HALF_SINGLE);
    KIT_CALL_NOADDR(14, __extendsfdf2);
    reg(R_S4) = reg(R_V0);
    reg(R_S5) = reg(R_V1);
    if (guest_regs.f[21] < guest_regs.f[23]) {
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = reg(R_S5);
      KIT_CALL_NOADDR(15, rint);
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = reg(R_V1);
      reg(R_A2) = reg(R_S4);
      reg(R_A3) = reg(R_S5);
      KIT_CALL_NOADDR(16, __nedf2);
      if (reg(R_V0) != 0) {
        if (reg(R_S2) == MODE_SVID) {
          retval_from(SVID_MINUS_HUGE);
        } else {
          retval_words(psp_load_u32(HUGE_VAL_DOUBLE), psp_load_u32(HUGE_VAL_DOUBLE + 4) ^ 0x80000000u);
        }
      }
    }
    if (reg(R_S2) == MODE_SVID) goto range_hook;
    KIT_LABEL(0x08808818);
    reg(R_V0) = MODE_POSIX;
    KIT_LABEL(0x0880881c);  // POSIX sets ERANGE, the rest ask the hook
    if (reg(R_S2) == reg(R_V0)) goto set_erange;
    goto range_hook;
  }
  // Underflow.
  retval_words(0, 0);
  if (reg(R_S2) == MODE_POSIX) goto set_erange;
  goto range_hook;

zero_then_domain_hook:
  KIT_LABEL(0x0880897c);
  retval_words(0, 0);
domain_hook:
  KIT_LABEL(0x088086a4);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(17, matherr);
  if (reg(R_V0) != 0) goto finish;
set_edom:
  KIT_LABEL(0x088088c8);
  KIT_CALL_NOADDR(18, errno_location);
  psp_store_u32(reg(R_V0), EDOM);
  goto finish;
range_hook:
  KIT_LABEL(0x08808824);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(19, matherr);
  if (reg(R_V0) != 0) {
    reg(R_V0) = psp_load_u32(reg(R_SP) + EXC_ERR);
    goto finish_with_err;
  }
set_erange:
  KIT_LABEL(0x08808834);
  KIT_CALL_NOADDR(20, errno_location);
  psp_store_u32(reg(R_V0), ERANGE);
finish:
  KIT_LABEL(0x088086b4);
  reg(R_V0) = psp_load_u32(reg(R_SP) + EXC_ERR);
finish_with_err:
  KIT_LABEL(0x088086b8);  // a non-zero err becomes the error number; retval to single
  if (reg(R_V0) != 0) {
    reg(R_S0) = reg(R_V0);
    KIT_CALL_NOADDR(21, errno_location);
    psp_store_u32(reg(R_V0), reg(R_S0));
  }
  reg(R_A0) = psp_load_u32(reg(R_SP) + EXC_RETVAL);
  reg(R_A1) = psp_load_u32(reg(R_SP) + EXC_RETVAL + 4);
  KIT_CALL_NOADDR(22, __truncdfsf2);
  guest_regs.f[20] = guest_regs.f[0];
  KIT_LABEL(0x088086cc);
  guest_regs.f[0] = guest_regs.f[20];
  goto epilogue;
return_z:
  KIT_LABEL(0x08808600);
  guest_regs.f[0] = guest_regs.f[20];
epilogue:
  KIT_LABEL(0x08808604);
  kit::restore(R_RA, 68);
  KIT_LABEL(0x08808608);
  kit::restore(R_S0, 48);
  kit::restore(R_S1, 52);
  kit::restore(R_S2, 56);
  kit::restore(R_S4, 60);
  kit::restore(R_S5, 64);
  guest_regs.f[20] = psp_load_float(reg(R_SP) + 80);
  guest_regs.f[21] = psp_load_float(reg(R_SP) + 84);
  guest_regs.f[22] = psp_load_float(reg(R_SP) + 88);
  guest_regs.f[23] = psp_load_float(reg(R_SP) + 92);
  kit::frame_close(96);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
