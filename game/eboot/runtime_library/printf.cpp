// The formatted-output engine vfprintf_r: literal text, directives with flags, width,
// precision and length, the integer, character, string, pointer, count and floating-point
// conversions, and output as gathered segments flushed in batches of eight. Padding refers to
// the 16-byte zero and blank strings of the executable's data and is never copied.
//
// Everything the steps share lives in the 656-byte frame or in these registers: s8 the format
// cursor, s3 the argument pointer, s5 the conversion character, s6 the precision, s4 the text's
// size, s7 its size with the zero fill (realsz), s2 the next free gather segment, s0/s1 the
// 64-bit value while it is converted and the pad count and pad source while padding, t8 the
// base at the number step. The conversion table's arms are registered entries on this frame.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/reent_record.h"

namespace game::eboot {

using kit::reg;

namespace {

// FormatFrame.
constexpr u32 FRAME = 656;
constexpr u32 F_DTOA_END_ARG = 0;
constexpr u32 F_SIGN = 16;
constexpr u32 F_PREFIX = 17;
constexpr u32 F_EXPT = 20;
constexpr u32 F_WIDE_CURSOR = 24;
constexpr u32 F_DIGITS_END = 28;
constexpr u32 F_DTOA_SIGN = 32;
constexpr u32 F_EXP_TEXT = 36;
constexpr u32 F_WCHAR_STATE = 44;
constexpr u32 F_WSTRING_STATE = 52;
constexpr u32 F_LIST = 60;  // GatherList: segments, count, total
constexpr u32 F_LIST_COUNT = 64;
constexpr u32 F_LIST_TOTAL = 68;
constexpr u32 F_EXP_SCRATCH_END = 112;
constexpr u32 F_SEGMENTS = 112;
constexpr u32 F_BUFFER = 176;
constexpr u32 F_BUFFER_END = 524;
constexpr u32 F_DOUBLE = 528;
constexpr u32 F_WIDE_BUFFER = 536;
constexpr u32 F_DIGIT_SET = 540;
constexpr u32 F_DPREC = 544;
constexpr u32 F_NDIG = 548;
constexpr u32 F_EXPSIZE = 552;
constexpr u32 F_SOFTSIGN = 556;
constexpr u32 F_DECIMAL_POINT = 560;
constexpr u32 F_WIDTH = 564;
constexpr u32 F_COUNT = 568;
constexpr u32 F_FLAGS = 572;
constexpr u32 F_TEXT = 576;
constexpr u32 F_REENT = 580;
constexpr u32 F_STREAM = 584;
constexpr u32 F_ARGS = 588;
constexpr u32 F_WIDE_TEXT = 592;

constexpr u32 SEGMENTS_PER_FLUSH = 8;

// Directive flags.
constexpr u32 ALT = 0x0001;
constexpr u32 HEX_PREFIX = 0x0002;
constexpr u32 LEFT = 0x0004;
constexpr u32 LONG_DOUBLE = 0x0008;
constexpr u32 LONG = 0x0010;
constexpr u32 QUAD = 0x0020;
constexpr u32 SHORT = 0x0040;
constexpr u32 ZERO_PAD = 0x0080;
constexpr u32 FLOAT_TEXT = 0x0100;

// Texts and tables of the executable's data.
constexpr u32 CONVERSION_TABLE = 0x089106b0;  // one arm address per character 32..120
constexpr u32 ZEROES = 0x08910688;
constexpr u32 BLANKS = 0x08910698;
constexpr u32 LOWER_DIGITS = 0x08910818;
constexpr u32 UPPER_DIGITS = 0x0891083c;
constexpr u32 INFINITY_TEXT = 0x0891082c;
constexpr u32 NAN_TEXT = 0x08910830;
constexpr u32 NULL_TEXT = 0x08910834;
constexpr u32 ZERO_DIGIT = 0x0891086c;
constexpr u32 POINT = 0x08910870;

// The arms of the conversion table.
constexpr u32 ARM_DEFAULT = 0x0880f804;
constexpr u32 ARM_SPACE = 0x08810774;
constexpr u32 ARM_HASH = 0x08810760;
constexpr u32 ARM_STAR = 0x08810524;
constexpr u32 ARM_MINUS = 0x08810540;
constexpr u32 ARM_PLUS = 0x08810750;
constexpr u32 ARM_DOT = 0x08810938;
constexpr u32 ARM_ZERO = 0x08810924;
constexpr u32 ARM_DIGIT = 0x088108f0;
constexpr u32 ARM_L = 0x088108dc;
constexpr u32 ARM_H = 0x0881067c;
constexpr u32 ARM_LONG = 0x088106cc;
constexpr u32 ARM_Q = 0x08810aa4;
constexpr u32 ARM_D_LONG = 0x088101b4;
constexpr u32 ARM_D = 0x088101c0;
constexpr u32 ARM_O_LONG = 0x08810214;
constexpr u32 ARM_O = 0x08810220;
constexpr u32 ARM_U_LONG = 0x088102d4;
constexpr u32 ARM_U = 0x088102e0;
constexpr u32 ARM_X = 0x088106ec;
constexpr u32 ARM_X_UPPER = 0x0881088c;
constexpr u32 ARM_P = 0x08810554;
constexpr u32 ARM_N = 0x08810690;
constexpr u32 ARM_C = 0x08810790;
constexpr u32 ARM_S = 0x08810990;
constexpr u32 ARM_FLOAT = 0x0881080c;

inline u32 sp() { return reg(R_SP); }
inline u32 frame_u32(u32 offset) { return psp_load_u32(reg(R_SP) + offset); }
inline void set_frame_u32(u32 offset, u32 v) { psp_store_u32(reg(R_SP) + offset, v); }
inline u32 flags() { return frame_u32(F_FLAGS); }
inline void set_flag(u32 f) { set_frame_u32(F_FLAGS, flags() | f); }
inline bool is_digit(u32 c) { return c - '0' < 10; }
inline u32 max_s32(u32 a, u32 b) { return static_cast<s32>(a) > static_cast<s32>(b) ? a : b; }

// The next word argument (s3 advanced and stored back).
inline u32 next_word() {
  const u32 w = psp_load_u32(reg(R_S3));
  reg(R_S3) += 4;
  set_frame_u32(F_ARGS, reg(R_S3));
  return w;
}

// The next integer argument into s0/s1 by the length flags.
void fetch_integer(bool is_signed) {
  const u32 f = flags();
  if ((f & QUAD) != 0) {
    reg(R_S3) = (reg(R_S3) + 7) & ~7u;
    reg(R_S0) = psp_load_u32(reg(R_S3));
    reg(R_S1) = psp_load_u32(reg(R_S3) + 4);
    reg(R_S3) += 8;
    set_frame_u32(F_ARGS, reg(R_S3));
    return;
  }
  u32 w = next_word();
  if ((f & LONG) == 0 && (f & SHORT) != 0) w = is_signed ? kit::sext16(w) : (w & 0xFFFF);
  reg(R_S0) = w;
  reg(R_S1) = is_signed ? kit::sra(w, 31) : 0;
}

// Stores one gather segment; true when the batch is full and must be flushed.
inline bool add_segment(u32 address, u32 length) {
  psp_store_u32(reg(R_S2), address);
  psp_store_u32(reg(R_S2) + 4, length);
  reg(R_S2) += 8;
  set_frame_u32(F_LIST_TOTAL, frame_u32(F_LIST_TOTAL) + length);
  set_frame_u32(F_LIST_COUNT, frame_u32(F_LIST_COUNT) + 1);
  return frame_u32(F_LIST_COUNT) >= SEGMENTS_PER_FLUSH;
}

// The exponent text of e-style output at +36: the character, the sign, at least two digits.
u32 build_exponent_text(u32 ch, s32 expt) {
  const u32 text = sp() + F_EXP_TEXT;
  u32 p = text;
  psp_store_u8(p++, ch);
  u32 magnitude = static_cast<u32>(expt);
  if (expt < 0) {
    psp_store_u8(p++, '-');
    magnitude = 0u - magnitude;
  } else {
    psp_store_u8(p++, '+');
  }
  u32 t = sp() + F_EXP_SCRATCH_END;
  do {
    psp_store_u8(--t, '0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (sp() + F_EXP_SCRATCH_END - t < 2) psp_store_u8(--t, '0');
  while (t < sp() + F_EXP_SCRATCH_END) psp_store_u8(p++, psp_load_u8(t++));
  return p - text;
}

}  // namespace

// Emit(address, length): one segment; a full batch is flushed, a failed flush takes the
// failure exit.
#define RTL_EMIT(ADDRESS, LENGTH)                                     \
  do {                                                                \
    if (add_segment((ADDRESS), (LENGTH))) {                           \
      reg(R_A0) = frame_u32(F_STREAM);                                \
      reg(R_A1) = sp() + F_LIST;                                      \
      KIT_CALL_NOADDR(100 + __COUNTER__, gather_list_flush);          \
      if (reg(R_V0) != 0) goto fail;                                  \
      reg(R_S2) = sp() + F_SEGMENTS;                                  \
    }                                                                 \
  } while (0)

// Pad(count, source): the 16-byte source referenced as often as needed.
#define RTL_PAD(COUNT, SOURCE)                                        \
  do {                                                                \
    reg(R_S0) = (COUNT);                                              \
    reg(R_S1) = (SOURCE);                                             \
    while (static_cast<s32>(reg(R_S0)) > 16) {                        \
      RTL_EMIT(reg(R_S1), 16);                                        \
      reg(R_S0) -= 16;                                                \
    }                                                                 \
    if (static_cast<s32>(reg(R_S0)) > 0) RTL_EMIT(reg(R_S1), reg(R_S0)); \
  } while (0)

// 0x0880f68c vfprintf_r: a0 the record, a1 the stream, a2 the format, a3 the argument pointer;
// v0 the characters produced, or -1.
KIT_ENTRIES(vfprintf_r,
    inner(0x0880f6f4), inner(0x0880f704), inner(0x0880f73c), inner(0x0880f758), inner(0x0880f7b0), 
    inner(0x0880f7b4), inner(0x0880f7d4), inner(0x0880f7dc), inner(0x0880f804), inner(0x0880f828), 
    inner(0x0880f838), inner(0x0880f864), inner(0x0880f898), inner(0x0880f89c), inner(0x0880f8d8), 
    inner(0x0880f8dc), inner(0x0880f8e4), inner(0x0880f8e8), inner(0x0880f900), inner(0x0880f930), 
    inner(0x0880f934), inner(0x0880f970), inner(0x0880f974), inner(0x0880f99c), inner(0x0880f9e0), 
    inner(0x0880f9e4), inner(0x0880fa18), inner(0x0880fa1c), inner(0x0880fa34), inner(0x0880fa48), 
    inner(0x0880fa4c), inner(0x0880fa54), inner(0x0880fa5c), inner(0x0880fa60), inner(0x0880fa70), 
    inner(0x0880fb34), inner(0x0880fbf0), inner(0x0880fc20), inner(0x0880fc30), inner(0x0880fc40), 
    inner(0x0880fc5c), inner(0x0880fc70), inner(0x0880fc74), inner(0x0880fca8), inner(0x0880fd00), 
    inner(0x0880fd4c), inner(0x0880fd9c), inner(0x0880fda0), inner(0x0880fe14), inner(0x0880fe78), 
    inner(0x0880ff08), inner(0x0880ff4c), inner(0x0880ffa4), inner(0x08810020), inner(0x08810050), 
    inner(0x08810054), inner(0x0881006c), inner(0x08810108), inner(0x08810140), inner(0x088101b4), 
    inner(0x088101c0), inner(0x088101e8), inner(0x08810214), inner(0x08810220), inner(0x08810264), 
    inner(0x08810268), inner(0x088102d4), inner(0x088102e0), inner(0x08810328), inner(0x08810358), 
    inner(0x0881035c), inner(0x08810460), inner(0x088104c4), inner(0x08810524), inner(0x08810540), 
    inner(0x08810554), inner(0x08810600), inner(0x08810604), inner(0x0881067c), inner(0x08810690), 
    inner(0x088106cc), inner(0x088106ec), inner(0x0881070c), inner(0x08810720), inner(0x08810750), 
    inner(0x08810760), inner(0x08810774), inner(0x08810790), inner(0x0881080c), inner(0x08810828), 
    inner(0x0881088c), inner(0x088108ac), inner(0x088108dc), inner(0x088108f0), inner(0x088108f4), 
    inner(0x08810924), inner(0x08810938), inner(0x0881095c), inner(0x08810990), inner(0x088109f8), 
    inner(0x08810a38), inner(0x08810a3c), inner(0x08810aa4), inner(0x08810abc), inner(0x08810ae0), 
    inner(0x08810b44), inner(0x08810bd4), inner(0x08810bd8), inner(0x08810c28), inner(0x08810c2c), 
    inner(0x08810c8c), inner(0x08810cd4), inner(0x08810d08), inner(0x08810d50), inner(0x08810d80), 
    inner(0x08810d84), inner(0x08810dc4), inner(0x08810fd4), inner(0x0881102c), inner(0x08811044), 
    inner(0x08811084), inner(0x08811090), inner(0x088110c0), inner(0x088110d0), inner(0x08811104), 
    inner(0x08811120), inner(0x08811140), inner(0x08811198), inner(0x088111b4), inner(0x088111d4), 
    inner(0x088111d8), inner(0x088111f8), inner(0x08811300), inner(0x08811338));
KIT_BODY(vfprintf_r) {
  KIT_BEGIN(vfprintf_r);
  kit::frame_open(FRAME);
  kit::save(R_S0, 608);
  kit::save(R_S1, 612);
  kit::save(R_S2, 616);
  kit::save(R_S3, 620);
  kit::save(R_S4, 624);
  kit::save(R_S5, 628);
  kit::save(R_S6, 632);
  kit::save(R_S7, 636);
  kit::save(R_FP, 640);
  kit::save(R_RA, 644);
  set_frame_u32(F_REENT, reg(R_A0));
  set_frame_u32(F_STREAM, reg(R_A1));
  set_frame_u32(F_ARGS, reg(R_A3));
  reg(R_FP) = reg(R_A2);
  KIT_CALL_NOADDR(1, localeconv_r);
  set_frame_u32(F_DECIMAL_POINT, psp_load_u32(reg(R_V0)));
  {
    const u32 stream = frame_u32(F_STREAM);
    if ((psp_load_u16(stream + STREAM_FLAGS) & STREAM_WRITE) == 0 || psp_load_u32(stream + STREAM_BASE) == 0) {
      reg(R_A0) = stream;
      goto write_setup;
    }
  }
  goto unbuffered_test;
write_setup:
  KIT_CALL_NOADDR(2, stream_write_setup);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0xFFFFFFFFu;
    goto leave;
  }
unbuffered_test:
  {
    const u32 stream = frame_u32(F_STREAM);
    const u32 f = psp_load_u16(stream + STREAM_FLAGS);
    if ((f & 0x001A) != 0x000A || static_cast<s32>(kit::sext16(psp_load_u16(stream + STREAM_FILE))) < 0) goto start;
    reg(R_A0) = stream;
    reg(R_A1) = reg(R_FP);
    reg(R_A2) = frame_u32(F_ARGS);
  }
  KIT_CALL_NOADDR(3, vfprintf_unbuffered);
  goto leave;
start:
  set_frame_u32(F_LIST, sp() + F_SEGMENTS);
  set_frame_u32(F_LIST_COUNT, 0);
  set_frame_u32(F_LIST_TOTAL, 0);
  set_frame_u32(F_COUNT, 0);
  set_frame_u32(F_WIDE_BUFFER, 0);
  set_frame_u32(F_DIGIT_SET, 0);
  set_frame_u32(F_EXPSIZE, 0);
  reg(R_S2) = sp() + F_SEGMENTS;

literal:  // literal text up to the next '%' or the end
  reg(R_S4) = 0;
  while (psp_load_u8(reg(R_FP) + reg(R_S4)) != 0 && psp_load_u8(reg(R_FP) + reg(R_S4)) != '%') reg(R_S4) += 1;
  if (reg(R_S4) != 0) {
    RTL_EMIT(reg(R_FP), reg(R_S4));
    set_frame_u32(F_COUNT, frame_u32(F_COUNT) + reg(R_S4));
    reg(R_FP) += reg(R_S4);
  }
  if (psp_load_u8(reg(R_FP)) == 0) goto finish;
  reg(R_FP) += 1;
  psp_store_u8(sp() + F_SIGN, 0);
  set_frame_u32(F_FLAGS, 0);
  set_frame_u32(F_WIDTH, 0);
  reg(R_S6) = 0xFFFFFFFFu;
  reg(R_S3) = frame_u32(F_ARGS);
next_char:
  reg(R_S5) = psp_load_u8(reg(R_FP));
  reg(R_FP) += 1;
dispatch:
  if (reg(R_S5) >= 32 && reg(R_S5) <= 120) {
    const u32 arm = psp_load_u32(CONVERSION_TABLE + 4 * (reg(R_S5) - 32));
    if (arm == ARM_DEFAULT) goto arm_default;
    if (arm == ARM_SPACE) goto arm_space;
    if (arm == ARM_HASH) goto arm_hash;
    if (arm == ARM_STAR) goto arm_star;
    if (arm == ARM_MINUS) goto arm_minus;
    if (arm == ARM_PLUS) goto arm_plus;
    if (arm == ARM_DOT) goto arm_dot;
    if (arm == ARM_ZERO) goto arm_zero;
    if (arm == ARM_DIGIT) goto arm_digit;
    if (arm == ARM_L) goto arm_long_double;
    if (arm == ARM_H) goto arm_short;
    if (arm == ARM_LONG) goto arm_long;
    if (arm == ARM_Q) goto arm_quad;
    if (arm == ARM_D_LONG) goto arm_d_long;
    if (arm == ARM_D) goto arm_d;
    if (arm == ARM_O_LONG) goto arm_o_long;
    if (arm == ARM_O) goto arm_o;
    if (arm == ARM_U_LONG) goto arm_u_long;
    if (arm == ARM_U) goto arm_u;
    if (arm == ARM_X) goto arm_x;
    if (arm == ARM_X_UPPER) goto arm_x_upper;
    if (arm == ARM_P) goto arm_p;
    if (arm == ARM_N) goto arm_n;
    if (arm == ARM_C) goto arm_c;
    if (arm == ARM_S) goto arm_s;
    if (arm == ARM_FLOAT) goto arm_float;
    KIT_JUMP(arm);  // a table word this code does not know: the guest's jr
  }
  goto arm_default;

  // --- Flags, width, precision and length.
arm_space:
  KIT_LABEL(ARM_SPACE);
  if (psp_load_u8(sp() + F_SIGN) == 0) psp_store_u8(sp() + F_SIGN, ' ');
  goto next_char;
arm_hash:
  KIT_LABEL(ARM_HASH);
  set_flag(ALT);
  goto next_char;
arm_star:
  KIT_LABEL(ARM_STAR);
  {
    const u32 w = next_word();
    if (static_cast<s32>(w) < 0) {
      set_frame_u32(F_WIDTH, 0u - w);
      set_flag(LEFT);
    } else {
      set_frame_u32(F_WIDTH, w);
    }
  }
  goto next_char;
arm_minus:
  KIT_LABEL(ARM_MINUS);
  set_flag(LEFT);
  goto next_char;
arm_plus:
  KIT_LABEL(ARM_PLUS);
  psp_store_u8(sp() + F_SIGN, '+');
  goto next_char;
arm_dot:
  KIT_LABEL(ARM_DOT);
  reg(R_S5) = psp_load_u8(reg(R_FP));
  reg(R_FP) += 1;
  if (reg(R_S5) == '*') {
    const u32 w = next_word();
    reg(R_S6) = static_cast<s32>(w) < 0 ? 0xFFFFFFFFu : w;
    goto next_char;
  }
  {
    u32 n = 0;
    while (is_digit(reg(R_S5))) {
      n = n * 10 + reg(R_S5) - '0';
      reg(R_S5) = psp_load_u8(reg(R_FP));
      reg(R_FP) += 1;
    }
    reg(R_S6) = n;
  }
  goto dispatch;
arm_zero:
  KIT_LABEL(ARM_ZERO);
  set_flag(ZERO_PAD);
  goto next_char;
arm_digit:
  KIT_LABEL(ARM_DIGIT);
  {
    u32 n = 0;
    do {
      n = n * 10 + reg(R_S5) - '0';
      reg(R_S5) = psp_load_u8(reg(R_FP));
      reg(R_FP) += 1;
    } while (is_digit(reg(R_S5)));
    set_frame_u32(F_WIDTH, n);
  }
  goto dispatch;
arm_long_double:
  KIT_LABEL(ARM_L);
  set_flag(LONG_DOUBLE);
  goto next_char;
arm_short:
  KIT_LABEL(ARM_H);
  set_flag(SHORT);
  goto next_char;
arm_long:
  KIT_LABEL(ARM_LONG);
  if (psp_load_u8(reg(R_FP)) == 'l') {
    reg(R_FP) += 1;
    set_flag(QUAD);
  } else {
    set_flag(LONG);
  }
  goto next_char;
arm_quad:
  KIT_LABEL(ARM_Q);
  set_flag(QUAD);
  goto next_char;

  // --- Integers.
arm_d_long:
  KIT_LABEL(ARM_D_LONG);
  set_flag(LONG);
arm_d:
  KIT_LABEL(ARM_D);
  fetch_integer(true);
  KIT_LABEL(0x088101e8);  // the sign of a signed value, base 10
  if (static_cast<s32>(reg(R_S1)) < 0) {
    const u64 v = (static_cast<u64>(reg(R_S1)) << 32) | reg(R_S0);
    const u64 negated = 0 - v;
    reg(R_S0) = static_cast<u32>(negated);
    reg(R_S1) = static_cast<u32>(negated >> 32);
    psp_store_u8(sp() + F_SIGN, '-');
  }
  reg(R_T8) = 10;
  goto number;
arm_o_long:
  KIT_LABEL(ARM_O_LONG);
  set_flag(LONG);
arm_o:
  KIT_LABEL(ARM_O);
  fetch_integer(false);
  reg(R_T8) = 8;
  goto unsigned_number;
arm_u_long:
  KIT_LABEL(ARM_U_LONG);
  set_flag(LONG);
arm_u:
  KIT_LABEL(ARM_U);
  fetch_integer(false);
  reg(R_T8) = 10;
  goto unsigned_number;
arm_x:
  KIT_LABEL(ARM_X);
  set_frame_u32(F_DIGIT_SET, LOWER_DIGITS);
  goto hex_fetch;
arm_x_upper:
  KIT_LABEL(ARM_X_UPPER);
  set_frame_u32(F_DIGIT_SET, UPPER_DIGITS);
hex_fetch:
  if ((flags() & QUAD) != 0) {
    KIT_LABEL(0x0881070c);  // 64-bit fetch
    fetch_integer(false);
  } else {
    KIT_LABEL(0x088108ac);  // 32-bit fetch
    fetch_integer(false);
  }
  KIT_LABEL(0x08810720);  // the prefix, base 16
  if ((flags() & ALT) != 0 && (reg(R_S0) | reg(R_S1)) != 0) set_flag(HEX_PREFIX);
  reg(R_T8) = 16;
  goto unsigned_number;
arm_p:
  KIT_LABEL(ARM_P);
  reg(R_S0) = next_word();
  reg(R_S1) = 0;
  set_flag(HEX_PREFIX);
  reg(R_S5) = 'x';
  set_frame_u32(F_DIGIT_SET, LOWER_DIGITS);
  reg(R_T8) = 16;
unsigned_number:
  KIT_LABEL(0x08810264);  // no sign for unsigned conversions
  psp_store_u8(sp() + F_SIGN, 0);
number:
  KIT_LABEL(0x08810268);  // precision rule and the digits of s0/s1 in base t8
  set_frame_u32(F_DPREC, reg(R_S6));
  if (static_cast<s32>(reg(R_S6)) >= 0) set_frame_u32(F_FLAGS, flags() & ~ZERO_PAD);
  set_frame_u32(F_TEXT, sp() + F_BUFFER_END);
  if ((reg(R_S0) | reg(R_S1)) == 0 && reg(R_S6) == 0) {
    if (reg(R_T8) == 8 && (flags() & ALT) != 0) {
      set_frame_u32(F_TEXT, frame_u32(F_TEXT) - 1);
      psp_store_u8(frame_u32(F_TEXT), '0');
    }
    goto digits_done;
  }
  if (reg(R_T8) == 8) {
    u64 v = (static_cast<u64>(reg(R_S1)) << 32) | reg(R_S0);
    u32 t = frame_u32(F_TEXT);
    do {
      psp_store_u8(--t, '0' + static_cast<u32>(v & 7));
      v >>= 3;
    } while (v != 0);
    if ((flags() & ALT) != 0 && psp_load_u8(t) != '0') psp_store_u8(--t, '0');
    set_frame_u32(F_TEXT, t);
    goto digits_done;
  }
  if (reg(R_T8) == 16) {
    u64 v = (static_cast<u64>(reg(R_S1)) << 32) | reg(R_S0);
    u32 t = frame_u32(F_TEXT);
    const u32 set = frame_u32(F_DIGIT_SET);
    do {
      psp_store_u8(--t, psp_load_u8(set + static_cast<u32>(v & 15)));
      v >>= 4;
    } while (v != 0);
    set_frame_u32(F_TEXT, t);
    goto digits_done;
  }
  KIT_LABEL(0x08810bd4);  // decimal digits: remainder and quotient by 10
  KIT_LABEL(0x08810bd8);
  while (reg(R_S1) != 0 || reg(R_S0) >= 10) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(4, __umoddi3);
    set_frame_u32(F_TEXT, frame_u32(F_TEXT) - 1);
    psp_store_u8(frame_u32(F_TEXT), '0' + reg(R_V0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(5, __udivdi3);
    reg(R_S0) = reg(R_V0);
    reg(R_S1) = reg(R_V1);
  }
  KIT_LABEL(0x08810c28);  // the last decimal digit
  KIT_LABEL(0x08810c2c);
  set_frame_u32(F_TEXT, frame_u32(F_TEXT) - 1);
  psp_store_u8(frame_u32(F_TEXT), '0' + reg(R_S0));
digits_done:
  KIT_LABEL(0x08810600);  // size and realsz of the digits
  KIT_LABEL(0x08810604);
  reg(R_S4) = sp() + F_BUFFER_END - frame_u32(F_TEXT);
  reg(R_S7) = max_s32(frame_u32(F_DPREC), reg(R_S4));
  goto output;

  // --- Count, character and string.
arm_n:
  KIT_LABEL(ARM_N);
  {
    const u32 at = next_word();
    const u32 count = frame_u32(F_COUNT);
    const u32 f = flags();
    if ((f & QUAD) != 0) {
      psp_store_u32(at, count);
      psp_store_u32(at + 4, kit::sra(count, 31));
    } else if ((f & LONG) != 0) {
      psp_store_u32(at, count);
    } else if ((f & SHORT) != 0) {
      psp_store_u16(at, count);
    } else {
      psp_store_u32(at, count);
    }
  }
  goto literal;
arm_c:
  KIT_LABEL(ARM_C);
  reg(R_S0) = next_word();
  if (reg(R_S5) == 'C' || (flags() & LONG) != 0) {
    reg(R_A0) = sp() + F_WCHAR_STATE;
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    KIT_CALL_NOADDR(6, memset);
    reg(R_A0) = frame_u32(F_REENT);
    reg(R_A1) = sp() + F_BUFFER;
    reg(R_A2) = reg(R_S0) & 0xFFFF;
    reg(R_A3) = sp() + F_WCHAR_STATE;
    KIT_CALL_NOADDR(7, wcrtomb_r);
    if (reg(R_V0) == 0xFFFFFFFFu) goto wide_failure;
    reg(R_S4) = reg(R_V0);
  } else {
    psp_store_u8(sp() + F_BUFFER, reg(R_S0));
    reg(R_S4) = 1;
  }
  set_frame_u32(F_TEXT, sp() + F_BUFFER);
  set_frame_u32(F_DPREC, 0);
  reg(R_S7) = reg(R_S4);
  psp_store_u8(sp() + F_SIGN, 0);
  goto output;
arm_s:
  KIT_LABEL(ARM_S);
  psp_store_u8(sp() + F_SIGN, 0);
  set_frame_u32(F_TEXT, next_word());
  set_frame_u32(F_DPREC, 0);
  if (frame_u32(F_TEXT) == 0) {
    set_frame_u32(F_TEXT, NULL_TEXT);
    reg(R_S4) = 6;
    reg(R_S7) = 6;
    goto output;
  }
  if (reg(R_S5) != 'S' && (flags() & LONG) == 0) goto narrow_string;
  set_frame_u32(F_WIDE_CURSOR, frame_u32(F_TEXT));
  set_frame_u32(F_WIDE_TEXT, frame_u32(F_TEXT));
  reg(R_A0) = sp() + F_WSTRING_STATE;
  reg(R_A1) = 0;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(8, memset);
  if (static_cast<s32>(reg(R_S6)) >= 0) {
    reg(R_S4) = 0;
    reg(R_S0) = frame_u32(F_WIDE_TEXT);
    KIT_LABEL(0x088109f8);  // counting the bytes of the wide units within the precision
    while (psp_load_u16(reg(R_S0)) != 0) {
      reg(R_A0) = frame_u32(F_REENT);
      reg(R_A1) = sp() + F_BUFFER;
      reg(R_A2) = psp_load_u16(reg(R_S0));
      reg(R_A3) = sp() + F_WSTRING_STATE;
      KIT_CALL_NOADDR(9, wcrtomb_r);
      if (reg(R_V0) == 0xFFFFFFFFu) goto wide_failure;
      if (reg(R_S4) + reg(R_V0) > reg(R_S6)) break;
      reg(R_S4) += reg(R_V0);
      if (reg(R_S4) == reg(R_S6)) break;
      reg(R_S0) += 2;
    }
  } else {
    reg(R_A0) = frame_u32(F_REENT);
    reg(R_A1) = 0;
    reg(R_A2) = sp() + F_WIDE_CURSOR;
    reg(R_A3) = 0;
    reg(R_T0) = sp() + F_WSTRING_STATE;
    KIT_CALL_NOADDR(10, wcsrtombs_r);
    if (reg(R_V0) == 0xFFFFFFFFu) goto wide_failure;
    reg(R_S4) = reg(R_V0);
    set_frame_u32(F_WIDE_CURSOR, frame_u32(F_WIDE_TEXT));
  }
  if (reg(R_S4) != 0) {
    KIT_LABEL(0x08810a38);  // the wide text converted into a heap buffer
    KIT_LABEL(0x08810a3c);
    reg(R_A0) = frame_u32(F_REENT);
    reg(R_A1) = reg(R_S4) + 1;
    KIT_CALL_NOADDR(11, malloc_r);
    set_frame_u32(F_WIDE_BUFFER, reg(R_V0));
    if (reg(R_V0) == 0) goto wide_failure;
    reg(R_A0) = sp() + F_WSTRING_STATE;
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    KIT_CALL_NOADDR(12, memset);
    reg(R_A0) = frame_u32(F_REENT);
    reg(R_A1) = frame_u32(F_WIDE_BUFFER);
    reg(R_A2) = sp() + F_WIDE_CURSOR;
    reg(R_A3) = reg(R_S4);
    reg(R_T0) = sp() + F_WSTRING_STATE;
    KIT_CALL_NOADDR(13, wcsrtombs_r);
    if (reg(R_V0) != reg(R_S4)) goto wide_failure;
    psp_store_u8(frame_u32(F_WIDE_BUFFER) + reg(R_S4), 0);
    set_frame_u32(F_TEXT, frame_u32(F_WIDE_BUFFER));
  }
  reg(R_S7) = reg(R_S4);
  goto output;
narrow_string:
  if (static_cast<s32>(reg(R_S6)) >= 0) {
    reg(R_A0) = frame_u32(F_TEXT);
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_S6);
    KIT_CALL_NOADDR(14, memchr);
    reg(R_S4) = reg(R_V0) != 0 ? reg(R_V0) - frame_u32(F_TEXT) : reg(R_S6);
  } else {
    reg(R_A0) = frame_u32(F_TEXT);
    KIT_CALL_NOADDR(15, strlen);
    reg(R_S4) = reg(R_V0);
  }
  reg(R_S7) = reg(R_S4);
  goto output;

  // --- Floating point.
arm_float:
  KIT_LABEL(ARM_FLOAT);
  if (reg(R_S6) == 0xFFFFFFFFu) {
    reg(R_S6) = 6;
  } else if ((reg(R_S5) == 'g' || reg(R_S5) == 'G') && reg(R_S6) == 0) {
    reg(R_S6) = 1;
  }
  KIT_LABEL(0x08810828);  // the double, infinity and NaN
  reg(R_S3) = (reg(R_S3) + 7) & ~7u;
  set_frame_u32(F_DOUBLE, psp_load_u32(reg(R_S3)));
  set_frame_u32(F_DOUBLE + 4, psp_load_u32(reg(R_S3) + 4));
  reg(R_S3) += 8;
  set_frame_u32(F_ARGS, reg(R_S3));
  reg(R_A0) = frame_u32(F_DOUBLE);
  reg(R_A1) = frame_u32(F_DOUBLE + 4);
  KIT_CALL_NOADDR(16, isinf);
  if (reg(R_V0) != 0) {
    set_frame_u32(F_TEXT, INFINITY_TEXT);
    reg(R_A0) = frame_u32(F_DOUBLE);
    reg(R_A1) = frame_u32(F_DOUBLE + 4);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(17, __ltdf2);
    if (static_cast<s32>(reg(R_V0)) < 0) psp_store_u8(sp() + F_SIGN, '-');
    goto special_text;
  }
  reg(R_A0) = frame_u32(F_DOUBLE);
  reg(R_A1) = frame_u32(F_DOUBLE + 4);
  KIT_CALL_NOADDR(18, isnan);
  if (reg(R_V0) != 0) {
    set_frame_u32(F_TEXT, NAN_TEXT);
    goto special_text;
  }
  set_flag(FLOAT_TEXT);
  KIT_LABEL(0x0881102c);  // the sign
  if ((frame_u32(F_DOUBLE + 4) >> 31) != 0) {
    set_frame_u32(F_SOFTSIGN, '-');
    set_frame_u32(F_DOUBLE + 4, frame_u32(F_DOUBLE + 4) & 0x7FFFFFFF);
  } else {
    set_frame_u32(F_SOFTSIGN, 0);
  }
  KIT_LABEL(0x08811044);  // the digits: s4 holds the digit count until the size is known
  reg(R_T0) = reg(R_S5) == 'f' ? 3 : 2;
  reg(R_S4) = reg(R_S5) == 'e' || reg(R_S5) == 'E' ? reg(R_S6) + 1 : reg(R_S6);
  reg(R_T1) = reg(R_S4);
  reg(R_A0) = frame_u32(F_REENT);
  reg(R_A2) = frame_u32(F_DOUBLE);
  reg(R_A3) = frame_u32(F_DOUBLE + 4);
  reg(R_T2) = sp() + F_EXPT;
  reg(R_T3) = sp() + F_DTOA_SIGN;
  set_frame_u32(F_DTOA_END_ARG, sp() + F_DIGITS_END);
  KIT_CALL_NOADDR(19, dtoa_r);
  set_frame_u32(F_TEXT, reg(R_V0));
  KIT_LABEL(0x08811084);  // trailing zeroes; s0 is the end they run to
  KIT_LABEL(0x08811090);
  if ((reg(R_S5) != 'g' && reg(R_S5) != 'G') || (flags() & ALT) != 0) {
    reg(R_S0) = frame_u32(F_TEXT) + reg(R_S4);
    if (reg(R_S5) == 'f') {
      if (psp_load_u8(frame_u32(F_TEXT)) == '0') {
        reg(R_A0) = frame_u32(F_DOUBLE);
        reg(R_A1) = frame_u32(F_DOUBLE + 4);
        reg(R_A2) = 0;
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(20, __nedf2);
        if (reg(R_V0) != 0) set_frame_u32(F_EXPT, 1 - reg(R_S4));
      }
      reg(R_S0) += frame_u32(F_EXPT);
    }
    KIT_LABEL(0x088110c0);
    reg(R_A0) = frame_u32(F_DOUBLE);
    reg(R_A1) = frame_u32(F_DOUBLE + 4);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(21, __eqdf2);
    if (reg(R_V0) == 0) set_frame_u32(F_DIGITS_END, reg(R_S0));
    KIT_LABEL(0x08811338);
    while (frame_u32(F_DIGITS_END) < reg(R_S0)) {
      psp_store_u8(frame_u32(F_DIGITS_END), '0');
      set_frame_u32(F_DIGITS_END, frame_u32(F_DIGITS_END) + 1);
    }
  }
  KIT_LABEL(0x088110d0);  // digit count and style
  set_frame_u32(F_NDIG, frame_u32(F_DIGITS_END) - frame_u32(F_TEXT));
  if (reg(R_S5) == 'g' || reg(R_S5) == 'G') {
    const s32 expt = static_cast<s32>(frame_u32(F_EXPT));
    if (expt < -3 || expt > static_cast<s32>(reg(R_S6))) {
      reg(R_S5) = reg(R_S5) == 'g' ? 'e' : 'E';
    } else {
      reg(R_S5) = 'g';
    }
  }
  KIT_LABEL(0x08811104);  // the size
  KIT_LABEL(0x08811120);
  KIT_LABEL(0x08811140);
  KIT_LABEL(0x08811198);
  KIT_LABEL(0x088111b4);
  KIT_LABEL(0x088111d4);
  KIT_LABEL(0x088111d8);
  KIT_LABEL(0x088111f8);
  {
    const u32 ndig = frame_u32(F_NDIG);
    const bool alt = (flags() & ALT) != 0;
    const s32 precision = static_cast<s32>(reg(R_S6));
    if (reg(R_S5) == 'e' || reg(R_S5) == 'E') {
      const s32 expt = static_cast<s32>(frame_u32(F_EXPT)) - 1;
      set_frame_u32(F_EXPT, static_cast<u32>(expt));
      const u32 expsize = build_exponent_text(reg(R_S5), expt);
      set_frame_u32(F_EXPSIZE, expsize);
      reg(R_S4) = expsize + ndig + (ndig > 1 || alt ? 1 : 0);
    } else if (reg(R_S5) == 'f') {
      const s32 expt = static_cast<s32>(frame_u32(F_EXPT));
      if (expt > 0) {
        reg(R_S4) = static_cast<u32>(expt) + (precision != 0 || alt ? static_cast<u32>(precision) + 1 : 0);
      } else {
        reg(R_S4) = precision != 0 || alt ? static_cast<u32>(precision) + 2 : 1;
      }
    } else {
      const s32 expt = static_cast<s32>(frame_u32(F_EXPT));
      if (expt >= static_cast<s32>(ndig)) {
        reg(R_S4) = static_cast<u32>(expt) + (alt ? 1 : 0);
      } else if (expt > 0) {
        reg(R_S4) = ndig + 1;
      } else {
        reg(R_S4) = ndig + 2 - static_cast<u32>(expt);
      }
    }
  }
  KIT_LABEL(0x08811300);  // the sign
  if (frame_u32(F_SOFTSIGN) == '-') psp_store_u8(sp() + F_SIGN, '-');
  set_frame_u32(F_DPREC, 0);
  reg(R_S7) = reg(R_S4);
  goto output;
special_text:
  reg(R_S4) = 3;
  reg(R_S7) = 3;
  set_frame_u32(F_DPREC, 0);
  goto output;

  // --- A character that is no directive: itself, honouring the width.
arm_default:
  KIT_LABEL(ARM_DEFAULT);
  if (reg(R_S5) == 0) goto finish;
  psp_store_u8(sp() + F_BUFFER, reg(R_S5));
  set_frame_u32(F_TEXT, sp() + F_BUFFER);
  reg(R_S4) = 1;
  reg(R_S7) = 1;
  set_frame_u32(F_DPREC, 0);
  psp_store_u8(sp() + F_SIGN, 0);

  // --- The output of one directive.
output:
  KIT_LABEL(0x0880f828);
  if (psp_load_u8(sp() + F_SIGN) != 0) {
    reg(R_S7) += 1;
  } else if ((flags() & HEX_PREFIX) != 0) {
    reg(R_S7) += 2;
  }
  if ((flags() & (LEFT | ZERO_PAD)) == 0) RTL_PAD(frame_u32(F_WIDTH) - reg(R_S7), BLANKS);
  if (psp_load_u8(sp() + F_SIGN) != 0) {
    RTL_EMIT(sp() + F_SIGN, 1);
  } else if ((flags() & HEX_PREFIX) != 0) {
    psp_store_u8(sp() + F_PREFIX, '0');
    psp_store_u8(sp() + F_PREFIX + 1, reg(R_S5));
    RTL_EMIT(sp() + F_PREFIX, 2);
  }
  if ((flags() & (LEFT | ZERO_PAD)) == ZERO_PAD) RTL_PAD(frame_u32(F_WIDTH) - reg(R_S7), ZEROES);
  RTL_PAD(frame_u32(F_DPREC) - reg(R_S4), ZEROES);
  KIT_LABEL(0x0880f934);  // the text proper
  if ((flags() & FLOAT_TEXT) == 0) {
    RTL_EMIT(frame_u32(F_TEXT), reg(R_S4));
    goto after_text;
  }
  if (reg(R_S5) >= 'f') {
    reg(R_A0) = frame_u32(F_DOUBLE);
    reg(R_A1) = frame_u32(F_DOUBLE + 4);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(22, __eqdf2);
    if (reg(R_V0) == 0) {
      KIT_LABEL(0x088104c4);  // a zero value
      RTL_EMIT(ZERO_DIGIT, 1);
      if (static_cast<s32>(frame_u32(F_EXPT)) < static_cast<s32>(frame_u32(F_NDIG)) || (flags() & ALT) != 0) {
        RTL_EMIT(frame_u32(F_DECIMAL_POINT), 1);
        RTL_PAD(frame_u32(F_NDIG) - 1, ZEROES);
      }
    } else if (static_cast<s32>(frame_u32(F_EXPT)) <= 0) {
      KIT_LABEL(0x08810d84);  // exponent 0 or less
      RTL_EMIT(ZERO_DIGIT, 1);
      if (frame_u32(F_EXPT) != 0 || frame_u32(F_NDIG) != 0 || (flags() & ALT) != 0) {
        RTL_EMIT(frame_u32(F_DECIMAL_POINT), 1);
        RTL_PAD(0u - frame_u32(F_EXPT), ZEROES);
        RTL_EMIT(frame_u32(F_TEXT), frame_u32(F_NDIG));
      }
    } else if (static_cast<s32>(frame_u32(F_EXPT)) >= static_cast<s32>(frame_u32(F_NDIG))) {
      KIT_LABEL(0x0881035c);  // all digits before the point
      RTL_EMIT(frame_u32(F_TEXT), frame_u32(F_NDIG));
      RTL_PAD(frame_u32(F_EXPT) - frame_u32(F_NDIG), ZEROES);
      if ((flags() & ALT) != 0) RTL_EMIT(POINT, 1);
    } else {
      KIT_LABEL(0x0880ff4c);  // the point inside the digits
      RTL_EMIT(frame_u32(F_TEXT), frame_u32(F_EXPT));
      RTL_EMIT(POINT, 1);
      RTL_EMIT(frame_u32(F_TEXT) + frame_u32(F_EXPT), frame_u32(F_NDIG) - frame_u32(F_EXPT));
    }
    goto after_text;
  }
  KIT_LABEL(0x0880fda0);  // e-style
  if (frame_u32(F_NDIG) > 1 || (flags() & ALT) != 0) {
    psp_store_u8(sp() + F_PREFIX, psp_load_u8(frame_u32(F_TEXT)));
    psp_store_u8(sp() + F_PREFIX + 1, '.');
    RTL_EMIT(sp() + F_PREFIX, 2);
    reg(R_A0) = frame_u32(F_DOUBLE);
    reg(R_A1) = frame_u32(F_DOUBLE + 4);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(23, __nedf2);
    if (reg(R_V0) != 0) {
      RTL_EMIT(frame_u32(F_TEXT) + 1, frame_u32(F_NDIG) - 1);
    } else {
      RTL_PAD(frame_u32(F_NDIG) - 1, ZEROES);
    }
  } else {
    RTL_EMIT(frame_u32(F_TEXT), 1);
  }
  RTL_EMIT(sp() + F_EXP_TEXT, frame_u32(F_EXPSIZE));
after_text:
  if ((flags() & LEFT) != 0) RTL_PAD(frame_u32(F_WIDTH) - reg(R_S7), BLANKS);

  KIT_LABEL(0x0880f974);  // the end of a directive
  set_frame_u32(F_COUNT, frame_u32(F_COUNT) + max_s32(frame_u32(F_WIDTH), reg(R_S7)));
  if (frame_u32(F_LIST_TOTAL) != 0) {
    reg(R_A0) = frame_u32(F_STREAM);
    reg(R_A1) = sp() + F_LIST;
    KIT_CALL_NOADDR(24, gather_list_flush);
    if (reg(R_V0) != 0) goto fail;
  }
  set_frame_u32(F_LIST_COUNT, 0);
  reg(R_S2) = sp() + F_SEGMENTS;
  if (frame_u32(F_WIDE_BUFFER) != 0) {
    reg(R_A0) = frame_u32(F_WIDE_BUFFER);
    KIT_CALL_NOADDR(25, free);
    set_frame_u32(F_WIDE_BUFFER, 0);
  }
  goto literal;

finish:
  KIT_LABEL(0x08810fd4);
  if (frame_u32(F_LIST_TOTAL) != 0) {
    reg(R_A0) = frame_u32(F_STREAM);
    reg(R_A1) = sp() + F_LIST;
    KIT_CALL_NOADDR(26, gather_list_flush);  // a failure shows in the stream's error flag
  }
  goto result;

wide_failure:  // a character that cannot be encoded or no buffer: -1, nothing more written
  if (frame_u32(F_WIDE_BUFFER) != 0) {
    reg(R_A0) = frame_u32(F_WIDE_BUFFER);
    KIT_CALL_NOADDR(27, free);
  }
  reg(R_V0) = 0xFFFFFFFFu;
  goto leave;

fail:
  KIT_LABEL(0x0880fa48);
  if (frame_u32(F_WIDE_BUFFER) != 0) {
    reg(R_A0) = frame_u32(F_WIDE_BUFFER);
    KIT_CALL_NOADDR(28, free);
  }
result:
  KIT_LABEL(0x0880fa60);
  reg(R_V0) = (psp_load_u16(frame_u32(F_STREAM) + STREAM_FLAGS) & STREAM_ERROR) != 0 ? 0xFFFFFFFFu
                                                                                     : frame_u32(F_COUNT);
leave:
  KIT_LABEL(0x0880fa70);
  kit::restore(R_S0, 608);
  kit::restore(R_S1, 612);
  kit::restore(R_S2, 616);
  kit::restore(R_S3, 620);
  kit::restore(R_S4, 624);
  kit::restore(R_S5, 628);
  kit::restore(R_S6, 632);
  kit::restore(R_S7, 636);
  kit::restore(R_FP, 640);
  kit::restore(R_RA, 644);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

#undef RTL_PAD
#undef RTL_EMIT

}  // namespace game::eboot
