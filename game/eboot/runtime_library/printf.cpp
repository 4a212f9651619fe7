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
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

// FormatFrame.
constexpr u32 FRAME = 656;
// The outgoing stack slot for dtoa_r's last argument, the address where it stores the end of the
// digits.
constexpr u32 F_DTOA_END_ARG = 0;
// One byte: '-', '+', a blank, or 0 for no sign. A sign set here also suppresses the hexadecimal
// prefix at the output step.
constexpr u32 F_SIGN = 16;
// Two bytes, either "0x" or "0X", or the first digit and the point of an 'e' conversion. A
// directive needs one of these at most, so they can share the space.
constexpr u32 F_PREFIX = 17;
// The position of the decimal point relative to the first digit, as dtoa_r gives it: digits "314"
// with 1 mean 3.14, and with -1 mean 0.0314. 'e' conversions lower it by one to get the printed
// exponent.
constexpr u32 F_EXPT = 20;
// Passed by address to wcsrtombs_r, which can move it, so it is put back to F_WIDE_TEXT after the
// measuring pass.
constexpr u32 F_WIDE_CURSOR = 24;
constexpr u32 F_DIGITS_END = 28;
constexpr u32 F_DTOA_SIGN = 32;
// Eight bytes for the finished exponent text. The longest a double needs is five, as in "e+308".
constexpr u32 F_EXP_TEXT = 36;
constexpr u32 F_WCHAR_STATE = 44;
constexpr u32 F_WSTRING_STATE = 52;
constexpr u32 F_LIST = 60;  // GatherList: segments, count, total
constexpr u32 F_LIST_COUNT = 64;
constexpr u32 F_LIST_TOTAL = 68;
// The exponent's digits are written downwards from here. The address is also the start of the
// segments, so the scratch must only ever grow down.
constexpr u32 F_EXP_SCRATCH_END = 112;
// 64 bytes up to F_BUFFER, room for exactly eight segments of an address and a length.
constexpr u32 F_SEGMENTS = 112;
constexpr u32 F_BUFFER = 176;
// One past the buffer. Integer digits are built backwards from here, while single characters are
// stored forwards from F_BUFFER.
constexpr u32 F_BUFFER_END = 524;
constexpr u32 F_DOUBLE = 528;
// The heap copy of a converted wide string, or 0 when there is none. The error exits test it to
// decide whether to free, so it must be 0 whenever no buffer is owned.
constexpr u32 F_WIDE_BUFFER = 536;
constexpr u32 F_DIGIT_SET = 540;
// The least number of digits for an integer. Other conversions set it to 0, which turns the
// precision's zero fill off.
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
// The argument pointer saved between directives. s3 is reloaded from it after each '%', so every
// fetch has to store the advanced pointer back.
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
// Selects the floating-point layouts at the output step. Infinity and NaN leave it clear and are
// emitted as plain three-character text.
constexpr u32 FLOAT_TEXT = 0x0100;

// Texts and tables of the executable's data.

// The arms of the conversion table.
constexpr u32 ARM_DEFAULT = 0x0880f804;
// Each address serves twice: it is compared with the word read from the conversion table, and it
// labels the arm as an entry point.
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
// Characters below '0' wrap to large unsigned values, so a single comparison covers both ends of
// the range.
inline bool is_digit(u32 c) { return c - '0' < 10; }
// The values are held unsigned but compared signed, so an absent precision of -1 loses to any real
// size.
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
  // Leaves a 64-bit value in s0/s1 whatever the argument's length, so the number step needs just
  // one form.
  const u32 f = flags();
  if ((f & QUAD) != 0) {
    // 64-bit arguments start on an 8-byte boundary, so a pointer ending in 4 first skips one word.
    reg(R_S3) = (reg(R_S3) + 7) & ~7u;
    reg(R_S0) = psp_load_u32(reg(R_S3));
    reg(R_S1) = psp_load_u32(reg(R_S3) + 4);
    reg(R_S3) += 8;
    set_frame_u32(F_ARGS, reg(R_S3));
    return;
  }
  u32 w = next_word();
  // LONG wins over SHORT. With SHORT alone, 0xFFFF becomes -1 for a signed conversion and 65535
  // for an unsigned one.
  if ((f & LONG) == 0 && (f & SHORT) != 0) w = is_signed ? kit::sext16(w) : (w & 0xFFFF);
  reg(R_S0) = w;
  reg(R_S1) = is_signed ? kit::sra(w, 31) : 0;
}

// Stores one gather segment; true when the batch is full and must be flushed.
inline bool add_segment(u32 address, u32 length) {
  // Stores the address and not the bytes, so the text must stay unchanged until the flush. When
  // this returns true, the caller has to flush and set s2 back to the first segment before adding
  // more.
  psp_store_u32(reg(R_S2), address);
  psp_store_u32(reg(R_S2) + 4, length);
  reg(R_S2) += 8;
  set_frame_u32(F_LIST_TOTAL, frame_u32(F_LIST_TOTAL) + length);
  set_frame_u32(F_LIST_COUNT, frame_u32(F_LIST_COUNT) + 1);
  return frame_u32(F_LIST_COUNT) >= SEGMENTS_PER_FLUSH;
}

// One more digit before the text (its address at +576).
inline void put_digit(u32 c) {
  // The address moves down first, so F_TEXT points at the most significant digit written so far.
  set_frame_u32(F_TEXT, frame_u32(F_TEXT) - 1);
  psp_store_u8(frame_u32(F_TEXT), c);
}
// s0/s1 shifted right as one 64-bit value.
inline void shift_value(u32 n) {
  // n must lie between 1 and 31, since 32 - n would otherwise be an invalid shift count; the
  // callers use 3 and 4. With s1 = 1, s0 = 0 and n = 4, the result is s0 = 0x10000000 and s1 = 0.
  reg(R_S0) = (reg(R_S0) >> n) | (reg(R_S1) << (32 - n));
  reg(R_S1) >>= n;
}

}  // namespace

// Emit(address, length): one segment; a full batch is flushed, a failed flush takes the
// failure exit.
#define RTL_EMIT(n, ADDRESS, LENGTH)                                  \
  do {                                                                \
    if (add_segment((ADDRESS), (LENGTH))) {                           \
      reg(R_A0) = frame_u32(F_STREAM);                                \
      reg(R_A1) = sp() + F_LIST;                                      \
      KIT_CALL_NOADDR(n, gather_list_flush);                          \
      if (reg(R_V0) != 0) goto fail;                                  \
      reg(R_S2) = sp() + F_SEGMENTS;                                  \
    }                                                                 \
  } while (0)

// Pad(count, source): the 16-byte source referenced as often as needed, the count in s0 and
// the source in s1; HEAD is the loop's registered head, REST the emit of what remains.
#define RTL_PAD_LOOP(n1, n2, COUNT, SOURCE, HEAD, REST)               \
  do {                                                                \
    reg(R_S0) = (COUNT);                                              \
    reg(R_S1) = (SOURCE);                                             \
    for (;;) {                                                        \
      KIT_LABEL(HEAD);                                                \
      if (static_cast<s32>(reg(R_S0)) <= 16) break;                   \
      RTL_EMIT(n1, reg(R_S1), 16);                                    \
      reg(R_S0) -= 16;                                                \
    }                                                                 \
    KIT_LABEL(REST);                                                  \
    if (static_cast<s32>(reg(R_S0)) > 0) RTL_EMIT(n2, reg(R_S1), reg(R_S0)); \
  } while (0)
// The same padding for a place where the remainder has no entry point of its own. A count of 40
// gives pieces of 16, 16 and 8, a count of 32 gives 16 and 16, and zero or a negative count gives
// nothing.
#define RTL_PAD_HEAD(n1, n2, COUNT, SOURCE, HEAD)                     \
  do {                                                                \
    reg(R_S0) = (COUNT);                                              \
    reg(R_S1) = (SOURCE);                                             \
    for (;;) {                                                        \
      KIT_LABEL(HEAD);                                                \
      if (static_cast<s32>(reg(R_S0)) <= 16) break;                   \
      RTL_EMIT(n1, reg(R_S1), 16);                                    \
      reg(R_S0) -= 16;                                                \
    }                                                                 \
    if (static_cast<s32>(reg(R_S0)) > 0) RTL_EMIT(n2, reg(R_S1), reg(R_S0)); \
  } while (0)

// 0x0880f68c vfprintf_r: a0 the record, a1 the stream, a2 the format, a3 the argument pointer;
// v0 the characters produced, or -1.
KIT_ENTRIES(vfprintf_r,
    resume(0x0880f6f4), inner(0x0880f704), inner(0x0880f73c), inner(0x0880f758), inner(0x0880f7b0), 
    inner(0x0880f7b4), inner(0x0880f7d4), inner(0x0880f7dc), inner(0x0880f804), inner(0x0880f828), 
    inner(0x0880f838), inner(0x0880f864), inner(0x0880f898), inner(0x0880f89c), inner(0x0880f8d8), 
    inner(0x0880f8dc), inner(0x0880f8e4), inner(0x0880f8e8), inner(0x0880f900), inner(0x0880f930), 
    inner(0x0880f934), inner(0x0880f970), inner(0x0880f974), inner(0x0880f99c), inner(0x0880f9e0), 
    inner(0x0880f9e4), inner(0x0880fa18), resume(0x0880fa1c), inner(0x0880fa34), inner(0x0880fa48), 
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
// Execution can begin at any registered label with nothing but guest registers and the frame, so
// no host local may carry a value across a label. A new step has to keep its state in the same
// places.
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
  // The arguments go into the frame because the calls below reuse the argument registers.
  set_frame_u32(F_REENT, reg(R_A0));
  set_frame_u32(F_STREAM, reg(R_A1));
  set_frame_u32(F_ARGS, reg(R_A3));
  reg(R_FP) = reg(R_A2);
  // Resumes at 0x0880f6f4: the decimal point; a stream not yet writing gets its write set-up.
  KIT_CALL(0x0880f6ec, localeconv_r);
  set_frame_u32(F_DECIMAL_POINT, psp_load_u32(reg(R_V0)));
  // Both the write flag and a buffer address are needed to skip the set-up; a stream that lacks
  // either goes through stream_write_setup.
  if ((psp_load_u16(frame_u32(F_STREAM) + STREAM_RECORD_FLAGS) & STREAM_RECORD_WRITE) != 0 &&
      psp_load_u32(frame_u32(F_STREAM) + STREAM_RECORD_BASE) != 0) {
    goto unbuffered_test;
  }
  KIT_LABEL(0x0880f704);
  reg(R_A0) = frame_u32(F_STREAM);
  KIT_CALL_NOADDR(2, stream_write_setup);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0xFFFFFFFFu;
    goto leave;
  }
unbuffered_test:  // an unbuffered stream with a file of its own prints through its own path
  KIT_LABEL(0x0880f73c);
  // Takes the separate path when bits 0x0008 and 0x0002 are set, 0x0010 is clear and the file
  // number, read as a signed halfword, is not negative.
  if ((psp_load_u16(frame_u32(F_STREAM) + STREAM_RECORD_FLAGS) & 0x001A) != 0x000A ||
      static_cast<s32>(kit::sext16(psp_load_u16(frame_u32(F_STREAM) + STREAM_RECORD_FILE))) < 0) {
    goto start;
  }
  reg(R_A0) = frame_u32(F_STREAM);
  reg(R_A1) = reg(R_FP);
  reg(R_A2) = frame_u32(F_ARGS);
  // Its return value stays in v0 and becomes this function's result, with no error-flag check
  // here.
  KIT_CALL_NOADDR(3, vfprintf_unbuffered);
  goto leave;
start:
  KIT_LABEL(0x0880f758);
  set_frame_u32(F_LIST, sp() + F_SEGMENTS);
  set_frame_u32(F_LIST_COUNT, 0);
  set_frame_u32(F_LIST_TOTAL, 0);
  set_frame_u32(F_COUNT, 0);
  // Must be cleared before the first directive, because both the failure exits and the directive's
  // end free whatever address is found here.
  set_frame_u32(F_WIDE_BUFFER, 0);
  set_frame_u32(F_DIGIT_SET, 0);
  set_frame_u32(F_EXPSIZE, 0);
  reg(R_S2) = sp() + F_SEGMENTS;

literal:  // literal text up to the next '%' or the end; its length in s4
  // The jump into the loop tests the first character before counting it, so a directive at the
  // very start leaves s4 at 0 and adds no segment.
  reg(R_S4) = 0;
  goto scan_test;
  for (;;) {
    KIT_LABEL(0x0880f7b0);
    reg(R_S4) += 1;
  scan_test:
    KIT_LABEL(0x0880f7b4);
    if (psp_load_u8(reg(R_FP) + reg(R_S4)) == 0 || psp_load_u8(reg(R_FP) + reg(R_S4)) == '%') break;
  }
  if (reg(R_S4) != 0) {
    // The segment refers to the format string itself. It may wait in the list and go out together
    // with the following directive.
    RTL_EMIT(4, reg(R_FP), reg(R_S4));
    KIT_LABEL(0x0880f7d4);
    set_frame_u32(F_COUNT, frame_u32(F_COUNT) + reg(R_S4));
    reg(R_FP) += reg(R_S4);
  }
  KIT_LABEL(0x0880f7dc);  // the end, or a directive
  if (psp_load_u8(reg(R_FP)) == 0) goto finish;
  reg(R_FP) += 1;
  // Sign, flags, width and precision start afresh for each directive. A precision of -1 means that
  // none was given, which differs from an explicit 0.
  psp_store_u8(sp() + F_SIGN, 0);
  set_frame_u32(F_FLAGS, 0);
  set_frame_u32(F_WIDTH, 0);
  reg(R_S6) = 0xFFFFFFFFu;
  reg(R_S3) = frame_u32(F_ARGS);
next_char:
  reg(R_S5) = psp_load_u8(reg(R_FP));
  reg(R_FP) += 1;
dispatch:
  // The table covers ' ' to 'x' with one word per character: 'd' is 100, so its arm is word 68 at
  // byte offset 272. Anything outside the range is treated as ordinary text.
  if (reg(R_S5) >= 32 && reg(R_S5) <= 120) {
    reg(R_T9) = psp_load_u32(CONVERSION_TABLE + 4 * (reg(R_S5) - 32));  // the arm
    if (reg(R_T9) == ARM_DEFAULT) goto arm_default;
    if (reg(R_T9) == ARM_SPACE) goto arm_space;
    if (reg(R_T9) == ARM_HASH) goto arm_hash;
    if (reg(R_T9) == ARM_STAR) goto arm_star;
    if (reg(R_T9) == ARM_MINUS) goto arm_minus;
    if (reg(R_T9) == ARM_PLUS) goto arm_plus;
    if (reg(R_T9) == ARM_DOT) goto arm_dot;
    if (reg(R_T9) == ARM_ZERO) goto arm_zero;
    if (reg(R_T9) == ARM_DIGIT) goto arm_digit;
    if (reg(R_T9) == ARM_L) goto arm_long_double;
    if (reg(R_T9) == ARM_H) goto arm_short;
    if (reg(R_T9) == ARM_LONG) goto arm_long;
    if (reg(R_T9) == ARM_Q) goto arm_quad;
    if (reg(R_T9) == ARM_D_LONG) goto arm_d_long;
    if (reg(R_T9) == ARM_D) goto arm_d;
    if (reg(R_T9) == ARM_O_LONG) goto arm_o_long;
    if (reg(R_T9) == ARM_O) goto arm_o;
    if (reg(R_T9) == ARM_U_LONG) goto arm_u_long;
    if (reg(R_T9) == ARM_U) goto arm_u;
    if (reg(R_T9) == ARM_X) goto arm_x;
    if (reg(R_T9) == ARM_X_UPPER) goto arm_x_upper;
    if (reg(R_T9) == ARM_P) goto arm_p;
    if (reg(R_T9) == ARM_N) goto arm_n;
    if (reg(R_T9) == ARM_C) goto arm_c;
    if (reg(R_T9) == ARM_S) goto arm_s;
    if (reg(R_T9) == ARM_FLOAT) goto arm_float;
    KIT_JUMP(reg(R_T9));  // a table word this code does not know: the guest's jr
  }
  goto arm_default;

  // --- Flags, width, precision and length.
arm_space:
  KIT_LABEL(ARM_SPACE);
  // A blank never replaces a '+' already seen, and '+' overwrites a blank, so '+' wins in either
  // order.
  if (psp_load_u8(sp() + F_SIGN) == 0) psp_store_u8(sp() + F_SIGN, ' ');
  goto next_char;
arm_hash:
  KIT_LABEL(ARM_HASH);
  set_flag(ALT);
  goto next_char;
arm_star:
  KIT_LABEL(ARM_STAR);
  set_frame_u32(F_WIDTH, next_word());
  // A negative width argument means left-justified: -5 becomes width 5 with LEFT set.
  if (static_cast<s32>(frame_u32(F_WIDTH)) < 0) {
    set_frame_u32(F_WIDTH, 0u - frame_u32(F_WIDTH));
    set_flag(LEFT);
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
arm_dot:  // the precision; its digits are summed in t0
  KIT_LABEL(ARM_DOT);
  reg(R_S5) = psp_load_u8(reg(R_FP));
  reg(R_FP) += 1;
  if (reg(R_S5) == '*') {
    reg(R_S6) = next_word();
    // Any negative precision argument counts as no precision at all.
    if (static_cast<s32>(reg(R_S6)) < 0) reg(R_S6) = 0xFFFFFFFFu;
    goto next_char;
  }
  // A point with no digits after it leaves t0 at 0, so "%.f" has precision 0.
  reg(R_T0) = 0;
  for (;;) {
    KIT_LABEL(0x0881095c);
    if (!is_digit(reg(R_S5))) break;
    reg(R_T0) = reg(R_T0) * 10 + reg(R_S5) - '0';
    reg(R_S5) = psp_load_u8(reg(R_FP));
    reg(R_FP) += 1;
  }
  reg(R_S6) = reg(R_T0);
  // s5 already holds the first character after the digits, so control returns to the dispatch.
  // Going to next_char would skip that character.
  goto dispatch;
arm_zero:
  // Reached for a '0' in flag position. A zero inside a width, as in "%10d", is consumed by the
  // width loop below.
  KIT_LABEL(ARM_ZERO);
  set_flag(ZERO_PAD);
  goto next_char;
arm_digit:  // the width; its digits are summed in t0
  KIT_LABEL(ARM_DIGIT);
  // s5 is known to be a digit on arrival, so the loop adds before it tests. For "%12d", t0 goes 1,
  // then 12, and s5 ends as 'd'.
  reg(R_T0) = 0;
  for (;;) {
    KIT_LABEL(0x088108f4);
    reg(R_T0) = reg(R_T0) * 10 + reg(R_S5) - '0';
    reg(R_S5) = psp_load_u8(reg(R_FP));
    reg(R_FP) += 1;
    if (!is_digit(reg(R_S5))) break;
  }
  set_frame_u32(F_WIDTH, reg(R_T0));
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
  // Looks at the next character without consuming it unless it is a second 'l', which makes the
  // argument 64-bit.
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
    // Negated as an unsigned 64-bit value, so the most negative number keeps its bit pattern and
    // the unsigned division below still prints its correct magnitude, 9223372036854775808.
    const u64 negated = 0 - ((static_cast<u64>(reg(R_S1)) << 32) | reg(R_S0));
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
  // Both branches fetch in the same way because fetch_integer picks the size from the flags; they
  // exist to keep the two entry points.
  if ((flags() & QUAD) != 0) {
    KIT_LABEL(0x0881070c);  // 64-bit fetch
    fetch_integer(false);
  } else {
    KIT_LABEL(0x088108ac);  // 32-bit fetch
    fetch_integer(false);
  }
  KIT_LABEL(0x08810720);  // the prefix, base 16
  // '#' adds no prefix to zero, so "%#x" of 0 prints "0".
  if ((flags() & ALT) != 0 && (reg(R_S0) | reg(R_S1)) != 0) set_flag(HEX_PREFIX);
  reg(R_T8) = 16;
  goto unsigned_number;
arm_p:
  KIT_LABEL(ARM_P);
  reg(R_S0) = next_word();
  reg(R_S1) = 0;
  // Unlike 'x' with '#', a pointer is prefixed even when it is zero. s5 becomes 'x' because the
  // output step uses it as the prefix's second character.
  set_flag(HEX_PREFIX);
  reg(R_S5) = 'x';
  set_frame_u32(F_DIGIT_SET, LOWER_DIGITS);
  reg(R_T8) = 16;
unsigned_number:
  KIT_LABEL(0x08810264);  // no sign for unsigned conversions
  // '+' and blank flags have no effect on unsigned values. The output step tests the sign before
  // the prefix, so a sign left here would also hide the "0x".
  psp_store_u8(sp() + F_SIGN, 0);
number:
  KIT_LABEL(0x08810268);  // precision rule and the digits of s0/s1 in base t8, built at +576
  set_frame_u32(F_DPREC, reg(R_S6));
  // An explicit precision cancels the '0' flag: "%08.3d" of 5 gives five blanks and "005".
  if (static_cast<s32>(reg(R_S6)) >= 0) set_frame_u32(F_FLAGS, flags() & ~ZERO_PAD);
  set_frame_u32(F_TEXT, sp() + F_BUFFER_END);
  // Zero with precision 0 has no digits. Octal with '#' is the exception and still prints a single
  // '0'.
  if ((reg(R_S0) | reg(R_S1)) == 0 && reg(R_S6) == 0) {
    if (reg(R_T8) == 8 && (flags() & ALT) != 0) put_digit('0');
    goto digits_done;
  }
  if (reg(R_T8) == 8) {
    // The loop body runs at least once, so zero yields '0'. The value 8 yields '0' and then '1',
    // which reads "10".
    do {
      put_digit('0' + (reg(R_S0) & 7));
      shift_value(3);
    } while ((reg(R_S0) | reg(R_S1)) != 0);
    // '#' makes the text start with '0', turning "10" into "010". A text that already starts with
    // '0' is not given a second one.
    if ((flags() & ALT) != 0 && psp_load_u8(frame_u32(F_TEXT)) != '0') put_digit('0');
    goto digits_done;
  }
  if (reg(R_T8) == 16) {
    for (;;) {
      KIT_LABEL(0x08810dc4);
      put_digit(psp_load_u8(frame_u32(F_DIGIT_SET) + (reg(R_S0) & 15)));
      shift_value(4);
      if ((reg(R_S0) | reg(R_S1)) == 0) break;
    }
    goto digits_done;
  }
  // Stops when one digit remains: 253 writes '3' and '5' here, and the step after the loop writes
  // '2'.
  for (;;) {  // decimal: remainder and quotient by 10
    KIT_LABEL(0x08810bd4);
    if (reg(R_S1) == 0 && reg(R_S0) < 10) break;
    KIT_LABEL(0x08810bd8);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(5, __umoddi3);
    put_digit('0' + reg(R_V0));
    // The remainder call may change the argument registers, so the value is loaded again from
    // s0/s1, which calls preserve.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(6, __udivdi3);
    reg(R_S0) = reg(R_V0);
    reg(R_S1) = reg(R_V1);
  }
  KIT_LABEL(0x08810c28);  // the last decimal digit
  set_frame_u32(F_TEXT, frame_u32(F_TEXT) - 1);
  KIT_LABEL(0x08810c2c);
  psp_store_u8(frame_u32(F_TEXT), '0' + reg(R_S0));
digits_done:  // size and realsz of the digits
  KIT_LABEL(0x08810600);
  reg(R_S4) = sp() + F_BUFFER_END - frame_u32(F_TEXT);
  KIT_LABEL(0x08810604);
  // "%.5d" of 42 has s4 = 2 and s7 = 5; the three missing zeroes are added at the output step and
  // not built in the buffer.
  reg(R_S7) = max_s32(frame_u32(F_DPREC), reg(R_S4));
  goto output;

  // --- Count, character and string.
arm_n:  // the count's address in t0
  KIT_LABEL(ARM_N);
  reg(R_T0) = next_word();
  // The longest length flag is tested first, and the count is sign-extended for a 64-bit target.
  // The count covers everything up to this directive, including segments still waiting in the
  // list.
  if ((flags() & QUAD) != 0) {
    psp_store_u32(reg(R_T0), frame_u32(F_COUNT));
    psp_store_u32(reg(R_T0) + 4, kit::sra(frame_u32(F_COUNT), 31));
  } else if ((flags() & LONG) != 0) {
    psp_store_u32(reg(R_T0), frame_u32(F_COUNT));
  } else if ((flags() & SHORT) != 0) {
    psp_store_u16(reg(R_T0), frame_u32(F_COUNT));
  } else {
    psp_store_u32(reg(R_T0), frame_u32(F_COUNT));
  }
  // Nothing is printed, so the output and flush steps are skipped.
  goto literal;
arm_c:
  KIT_LABEL(ARM_C);
  reg(R_S0) = next_word();
  if (reg(R_S5) == 'C' || (flags() & LONG) != 0) {
    // The conversion state is zeroed so that each character is encoded from the initial state.
    reg(R_A0) = sp() + F_WCHAR_STATE;
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    KIT_CALL_NOADDR(7, memset);
    reg(R_A0) = frame_u32(F_REENT);
    reg(R_A1) = sp() + F_BUFFER;
    reg(R_A2) = reg(R_S0) & 0xFFFF;
    reg(R_A3) = sp() + F_WCHAR_STATE;
    KIT_CALL_NOADDR(8, wcrtomb_r);
    if (reg(R_V0) == 0xFFFFFFFFu) goto wide_failure;
    reg(R_S4) = reg(R_V0);
  } else {
    // The length is fixed at 1, so a zero byte is printed like any other.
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
  // A null pointer prints the six characters of NULL_TEXT, and the precision does not shorten
  // them. This comes before the wide test, so it holds for wide strings too.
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
  KIT_CALL_NOADDR(9, memset);
  if (static_cast<s32>(reg(R_S6)) >= 0) {
    reg(R_S4) = 0;
    reg(R_S0) = frame_u32(F_WIDE_TEXT);
    for (;;) {
      KIT_LABEL(0x088109f8);  // counting the bytes of the wide units within the precision
      if (psp_load_u16(reg(R_S0)) == 0) break;
      reg(R_A0) = frame_u32(F_REENT);
      reg(R_A1) = sp() + F_BUFFER;
      reg(R_A2) = psp_load_u16(reg(R_S0));
      reg(R_A3) = sp() + F_WSTRING_STATE;
      KIT_CALL_NOADDR(10, wcrtomb_r);
      if (reg(R_V0) == 0xFFFFFFFFu) goto wide_failure;
      // A character that would cross the precision is left out whole. With precision 4 and
      // characters of three bytes each, the second would make 6, so s4 stays 3.
      if (reg(R_S4) + reg(R_V0) > reg(R_S6)) break;
      reg(R_S4) += reg(R_V0);
      if (reg(R_S4) == reg(R_S6)) break;
      reg(R_S0) += 2;
    }
  } else {
    // With a null destination wcsrtombs_r stores nothing and returns the byte count of the whole
    // string.
    reg(R_A0) = frame_u32(F_REENT);
    reg(R_A1) = 0;
    reg(R_A2) = sp() + F_WIDE_CURSOR;
    reg(R_A3) = 0;
    reg(R_T0) = sp() + F_WSTRING_STATE;
    KIT_CALL_NOADDR(11, wcsrtombs_r);
    if (reg(R_V0) == 0xFFFFFFFFu) goto wide_failure;
    reg(R_S4) = reg(R_V0);
    set_frame_u32(F_WIDE_CURSOR, frame_u32(F_WIDE_TEXT));
  }
  KIT_LABEL(0x08810a38);  // an empty text converts nothing
  // The text address still points at the wide string here, which does no harm because its length
  // is 0.
  if (reg(R_S4) == 0) goto wide_done;
  KIT_LABEL(0x08810a3c);  // the wide text converted into a heap buffer
  reg(R_A0) = frame_u32(F_REENT);
  reg(R_A1) = reg(R_S4) + 1;
  KIT_CALL_NOADDR(12, malloc_r);
  set_frame_u32(F_WIDE_BUFFER, reg(R_V0));
  if (reg(R_V0) == 0) goto wide_failure;
  // The measuring pass used this state, so it is zeroed again before the real conversion.
  reg(R_A0) = sp() + F_WSTRING_STATE;
  reg(R_A1) = 0;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(13, memset);
  reg(R_A0) = frame_u32(F_REENT);
  reg(R_A1) = frame_u32(F_WIDE_BUFFER);
  reg(R_A2) = sp() + F_WIDE_CURSOR;
  reg(R_A3) = reg(R_S4);
  reg(R_T0) = sp() + F_WSTRING_STATE;
  KIT_CALL_NOADDR(14, wcsrtombs_r);
  // The conversion must give exactly the bytes measured before. Any other count, including the -1
  // of a failure, leaves through the exit that frees the buffer.
  if (reg(R_V0) != reg(R_S4)) goto wide_failure;
  psp_store_u8(frame_u32(F_WIDE_BUFFER) + reg(R_S4), 0);
  set_frame_u32(F_TEXT, frame_u32(F_WIDE_BUFFER));
wide_done:
  reg(R_S7) = reg(R_S4);
  goto output;
narrow_string:
  if (static_cast<s32>(reg(R_S6)) >= 0) {
    KIT_LABEL(0x08810ae0);  // at most the precision's bytes, up to a zero byte
    // The search never looks past the precision, so the string needs no terminator within it.
    // "%.3s" gives 3 for "hello" and 2 for "hi".
    reg(R_A0) = frame_u32(F_TEXT);
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_S6);
    KIT_CALL_NOADDR(15, memchr);
    reg(R_S4) = reg(R_V0) != 0 ? reg(R_V0) - frame_u32(F_TEXT) : reg(R_S6);
  } else {
    KIT_LABEL(0x08810b44);  // the whole string
    reg(R_A0) = frame_u32(F_TEXT);
    KIT_CALL_NOADDR(16, strlen);
    reg(R_S4) = reg(R_V0);
  }
  reg(R_S7) = reg(R_S4);
  goto output;

  // --- Floating point.
arm_float:
  KIT_LABEL(ARM_FLOAT);
  // Without a precision it is 6, and 'g' needs at least one significant digit, so 0 becomes 1
  // there.
  if (reg(R_S6) == 0xFFFFFFFFu) {
    reg(R_S6) = 6;
  } else if ((reg(R_S5) == 'g' || reg(R_S5) == 'G') && reg(R_S6) == 0) {
    reg(R_S6) = 1;
  }
  KIT_LABEL(0x08810828);  // the double, infinity and NaN
  // A double is passed on an 8-byte boundary, so the pointer is rounded up before it is read.
  reg(R_S3) = (reg(R_S3) + 7) & ~7u;
  set_frame_u32(F_DOUBLE, psp_load_u32(reg(R_S3)));
  set_frame_u32(F_DOUBLE + 4, psp_load_u32(reg(R_S3) + 4));
  reg(R_S3) += 8;
  set_frame_u32(F_ARGS, reg(R_S3));
  reg(R_A0) = frame_u32(F_DOUBLE);
  reg(R_A1) = frame_u32(F_DOUBLE + 4);
  KIT_CALL_NOADDR(17, isinf);
  if (reg(R_V0) != 0) {
    set_frame_u32(F_TEXT, INFINITY_TEXT);
    reg(R_A0) = frame_u32(F_DOUBLE);
    reg(R_A1) = frame_u32(F_DOUBLE + 4);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    // A negative result means that the value is below 0.0. Positive infinity keeps whatever sign
    // the '+' or blank flag set.
    KIT_CALL_NOADDR(18, __ltdf2);
    if (static_cast<s32>(reg(R_V0)) < 0) psp_store_u8(sp() + F_SIGN, '-');
    goto special_text;
  }
  reg(R_A0) = frame_u32(F_DOUBLE);
  reg(R_A1) = frame_u32(F_DOUBLE + 4);
  KIT_CALL_NOADDR(19, isnan);
  if (reg(R_V0) != 0) {
    set_frame_u32(F_TEXT, NAN_TEXT);
    goto special_text;
  }
  set_flag(FLOAT_TEXT);
  KIT_LABEL(0x0881102c);  // the sign
  // Testing the sign bit instead of comparing with zero lets -0.0 print its minus. The stored
  // value is then the magnitude, which the later steps use.
  if ((frame_u32(F_DOUBLE + 4) >> 31) != 0) {
    set_frame_u32(F_SOFTSIGN, '-');
    set_frame_u32(F_DOUBLE + 4, frame_u32(F_DOUBLE + 4) & 0x7FFFFFFF);
  } else {
    set_frame_u32(F_SOFTSIGN, 0);
  }
  KIT_LABEL(0x08811044);  // the digits: s4 holds the digit count until the size is known
  // dtoa_r's mode 3 counts digits after the decimal point and mode 2 counts significant digits. An
  // 'e' conversion has one digit before the point, so precision 2 asks for 3.
  reg(R_T0) = reg(R_S5) == 'f' ? 3 : 2;
  reg(R_S4) = reg(R_S5) == 'e' || reg(R_S5) == 'E' ? reg(R_S6) + 1 : reg(R_S6);
  reg(R_T1) = reg(R_S4);
  reg(R_A0) = frame_u32(F_REENT);
  reg(R_A2) = frame_u32(F_DOUBLE);
  reg(R_A3) = frame_u32(F_DOUBLE + 4);
  reg(R_T2) = sp() + F_EXPT;
  reg(R_T3) = sp() + F_DTOA_SIGN;
  // The double takes a2/a3 as a pair and leaves a1 unused, so the registers run out at t3 and the
  // last argument goes on the stack.
  set_frame_u32(F_DTOA_END_ARG, sp() + F_DIGITS_END);
  KIT_CALL_NOADDR(20, dtoa_r);
  set_frame_u32(F_TEXT, reg(R_V0));
  KIT_LABEL(0x08811084);  // trailing zeroes, unless 'g' or 'G' without '#'
  // dtoa_r drops trailing zeroes. 'g' without '#' wants exactly that and skips the fill.
  if ((reg(R_S5) == 'g' || reg(R_S5) == 'G') && (flags() & ALT) == 0) goto digit_count;
  KIT_LABEL(0x08811090);  // s0 = the end the zeroes run to
  // For "%.2f" of 3.5 the digits are "35" and the exponent is 1, so s0 becomes text + 2 + 1 and
  // one '0' is appended, giving "350" for 3.50.
  reg(R_S0) = frame_u32(F_TEXT) + reg(R_S4);
  if (reg(R_S5) == 'f') {
    if (psp_load_u8(frame_u32(F_TEXT)) == '0') {
      reg(R_A0) = frame_u32(F_DOUBLE);
      reg(R_A1) = frame_u32(F_DOUBLE + 4);
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(21, __nedf2);
      if (reg(R_V0) != 0) set_frame_u32(F_EXPT, 1 - reg(R_S4));
    }
    reg(R_S0) += frame_u32(F_EXPT);
  }
  KIT_LABEL(0x088110c0);
  reg(R_A0) = frame_u32(F_DOUBLE);
  reg(R_A1) = frame_u32(F_DOUBLE + 4);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(22, __eqdf2);
  // For a zero value the end is moved without writing any digits. The output step then takes the
  // zeroes from the shared zero block, so it must never read them from the text.
  if (reg(R_V0) == 0) set_frame_u32(F_DIGITS_END, reg(R_S0));
  for (;;) {
    KIT_LABEL(0x08811338);
    if (frame_u32(F_DIGITS_END) >= reg(R_S0)) break;
    psp_store_u8(frame_u32(F_DIGITS_END), '0');
    set_frame_u32(F_DIGITS_END, frame_u32(F_DIGITS_END) + 1);
  }
digit_count:  // digit count and style
  KIT_LABEL(0x088110d0);
  set_frame_u32(F_NDIG, frame_u32(F_DIGITS_END) - frame_u32(F_TEXT));
  if (reg(R_S5) == 'g' || reg(R_S5) == 'G') {
    // The exponent here is one more than the printed one. 0.0001 has -3 and stays fixed, 0.00001
    // has -4 and turns to 'e'; at precision 6, 123456 stays fixed while 1234567 does not.
    if (static_cast<s32>(frame_u32(F_EXPT)) < -3 || static_cast<s32>(frame_u32(F_EXPT)) > static_cast<s32>(reg(R_S6))) {
      reg(R_S5) = reg(R_S5) == 'g' ? 'e' : 'E';
    } else {
      // A fixed 'G' becomes 'g' too, because the output step sends every character below 'f' to
      // the exponent layout.
      reg(R_S5) = 'g';
    }
  }
  if (reg(R_S5) == 'f') goto f_size;
  if (reg(R_S5) == 'g') goto g_size;
  // 'e' and 'E': the exponent text at +36 (cursor t4): the character, the sign, at least two
  // digits of the magnitude (t5), built backwards in the scratch below +112 (cursor t6).
  KIT_LABEL(0x08811104);
  // From point position to scientific exponent: 31.4 has 2 here and prints e+01.
  set_frame_u32(F_EXPT, frame_u32(F_EXPT) - 1);
  reg(R_T4) = sp() + F_EXP_TEXT;
  psp_store_u8(reg(R_T4), reg(R_S5));
  reg(R_T4) += 1;
  reg(R_T5) = frame_u32(F_EXPT);
  if (static_cast<s32>(reg(R_T5)) < 0) {
    psp_store_u8(reg(R_T4), '-');
    reg(R_T5) = 0u - reg(R_T5);
  } else {
    psp_store_u8(reg(R_T4), '+');
  }
  KIT_LABEL(0x08811120);
  reg(R_T4) += 1;
  reg(R_T6) = sp() + F_EXP_SCRATCH_END;
  for (;;) {
    KIT_LABEL(0x08811140);
    reg(R_T6) -= 1;
    psp_store_u8(reg(R_T6), '0' + reg(R_T5) % 10);
    reg(R_T5) /= 10;
    if (reg(R_T5) == 0) break;
  }
  // A single digit gets a leading zero, so 5 becomes "05", while 100 keeps its three digits.
  if (sp() + F_EXP_SCRATCH_END - reg(R_T6) < 2) {
    reg(R_T6) -= 1;
    psp_store_u8(reg(R_T6), '0');
  }
  for (;;) {
    KIT_LABEL(0x08811198);
    if (reg(R_T6) >= sp() + F_EXP_SCRATCH_END) break;
    psp_store_u8(reg(R_T4), psp_load_u8(reg(R_T6)));
    reg(R_T4) += 1;
    reg(R_T6) += 1;
  }
  KIT_LABEL(0x088111b4);  // size = expsize + ndig, and the point
  set_frame_u32(F_EXPSIZE, reg(R_T4) - (sp() + F_EXP_TEXT));
  // "1.5e+00" has an exponent text of 4, two digits and the point, 7 in all. A single digit has no
  // point unless '#' asks for one.
  reg(R_S4) = frame_u32(F_EXPSIZE) + frame_u32(F_NDIG) + (frame_u32(F_NDIG) > 1 || (flags() & ALT) != 0 ? 1 : 0);
  goto float_sign;
f_size:
  if (static_cast<s32>(frame_u32(F_EXPT)) > 0) {
    KIT_LABEL(0x088111d4);
    // 123.45 with precision 2 has 3 digits before the point, the point and 2 after it, so s4 is 6.
    // Precision 0 drops the point unless '#' is given.
    reg(R_S4) = frame_u32(F_EXPT);
    if (reg(R_S6) != 0 || (flags() & ALT) != 0) reg(R_S4) += reg(R_S6) + 1;
  } else {
    KIT_LABEL(0x088111d8);
    // Below 1 the text is "0." and the precision's digits, or a lone "0" when there is neither a
    // precision nor '#'.
    reg(R_S4) = reg(R_S6) != 0 || (flags() & ALT) != 0 ? reg(R_S6) + 2 : 1;
  }
  goto float_sign;
g_size:  // fixed 'g'
  KIT_LABEL(0x088111f8);
  if (static_cast<s32>(frame_u32(F_EXPT)) >= static_cast<s32>(frame_u32(F_NDIG))) {
    reg(R_S4) = frame_u32(F_EXPT) + ((flags() & ALT) != 0 ? 1 : 0);
  } else if (static_cast<s32>(frame_u32(F_EXPT)) > 0) {
    reg(R_S4) = frame_u32(F_NDIG) + 1;
  } else {
    // "0." and the zeroes after the point come before the digits: 0.00012 has digits "12" and
    // exponent -3, so the size is 2 + 2 + 3 = 7.
    reg(R_S4) = frame_u32(F_NDIG) + 2 - frame_u32(F_EXPT);
  }
float_sign:
  KIT_LABEL(0x08811300);  // the sign
  // The minus replaces a '+' or blank from the flags and is stored before the output step counts
  // the sign into s7.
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
  // A format that ends inside a directive prints nothing for it, but the text gathered before it
  // is still flushed.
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
  // s7 grows by what precedes the digits, so padding allows for it. "%6d" of -42 has s4 = 2 and s7
  // = 3, leaving three blanks.
  if (psp_load_u8(sp() + F_SIGN) != 0) {
    reg(R_S7) += 1;
  } else if ((flags() & HEX_PREFIX) != 0) {
    reg(R_S7) += 2;
  }
  KIT_LABEL(0x0880f838);  // blanks before a right-justified field
  if ((flags() & (LEFT | ZERO_PAD)) == 0) {
    RTL_PAD_LOOP(23, 24, frame_u32(F_WIDTH) - reg(R_S7), BLANKS, 0x0880f864, 0x0880f898);
  }
  KIT_LABEL(0x0880f89c);  // the sign or the prefix
  if (psp_load_u8(sp() + F_SIGN) != 0) {
    RTL_EMIT(25, sp() + F_SIGN, 1);
    KIT_LABEL(0x0880f8d8);
    goto zero_fill;
  }
  if ((flags() & HEX_PREFIX) != 0) {
    KIT_LABEL(0x0880f8dc);
    // The second character is the conversion character, so 'X' gives "0X".
    psp_store_u8(sp() + F_PREFIX, '0');
    psp_store_u8(sp() + F_PREFIX + 1, reg(R_S5));
    RTL_EMIT(26, sp() + F_PREFIX, 2);
    KIT_LABEL(0x0880f8e4);
  }
zero_fill:
  KIT_LABEL(0x0880f8e8);  // zeroes up to the width, then up to the precision
  // These zeroes come after the sign: "%05d" of -42 emits '-', then 5 - 3 = 2 zeroes, then "42".
  // LEFT overrides the '0' flag.
  if ((flags() & (LEFT | ZERO_PAD)) == ZERO_PAD) {
    RTL_PAD_LOOP(27, 28, frame_u32(F_WIDTH) - reg(R_S7), ZEROES, 0x0880f900, 0x0880ffa4);
  }
  RTL_PAD_LOOP(29, 30, frame_u32(F_DPREC) - reg(R_S4), ZEROES, 0x0880f930, 0x0880fe78);
  KIT_LABEL(0x0880f934);  // the text proper
  if ((flags() & FLOAT_TEXT) == 0) {
    RTL_EMIT(31, frame_u32(F_TEXT), reg(R_S4));
    KIT_LABEL(0x0880fb34);
    goto after_text;
  }
  // 'E' and 'e' sort below 'f', and fixed 'g' styles were renamed to 'g', so one comparison
  // separates the two layouts.
  if (reg(R_S5) < 'f') goto e_style;
  reg(R_A0) = frame_u32(F_DOUBLE);
  reg(R_A1) = frame_u32(F_DOUBLE + 4);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(32, __eqdf2);
  if (reg(R_V0) != 0) {
    // The exponent picks the layout: 0.05 puts the point first, 100 under 'g' has the digit "1"
    // and exponent 3 and puts the digits first, and 3.50 has three digits with exponent 1 and
    // splits them.
    if (static_cast<s32>(frame_u32(F_EXPT)) <= 0) goto point_first;
    if (static_cast<s32>(frame_u32(F_EXPT)) >= static_cast<s32>(frame_u32(F_NDIG))) goto digits_first;
    goto point_inside;
  }
  KIT_LABEL(0x088104c4);  // a zero value
  RTL_EMIT(33, ZERO_DIGIT, 1);
  KIT_LABEL(0x0881006c);
  // "%.2f" of zero has exponent 1 and a digit count of 3, so a point and two zeroes follow. "%g"
  // of zero has a count of 1 and stops at "0".
  if (static_cast<s32>(frame_u32(F_EXPT)) < static_cast<s32>(frame_u32(F_NDIG)) || (flags() & ALT) != 0) {
    KIT_LABEL(0x08810abc);
    RTL_EMIT(34, frame_u32(F_DECIMAL_POINT), 1);
    KIT_LABEL(0x0880fbf0);
    reg(R_S0) = frame_u32(F_NDIG) - 1;
    KIT_LABEL(0x0880fc20);
    reg(R_S1) = ZEROES;
    for (;;) {
      KIT_LABEL(0x0880fc30);
      if (static_cast<s32>(reg(R_S0)) <= 16) break;
      RTL_EMIT(35, reg(R_S1), 16);
      KIT_LABEL(0x0880fc40);
      reg(R_S0) -= 16;
    }
    KIT_LABEL(0x0880fc5c);
    if (static_cast<s32>(reg(R_S0)) > 0) {
      RTL_EMIT(36, reg(R_S1), reg(R_S0));
      KIT_LABEL(0x0880fc70);
    }
  }
  KIT_LABEL(0x0880fc74);
  goto after_text;
point_first:  // exponent 0 or less: 0.000ddd
  KIT_LABEL(0x08810d84);
  RTL_EMIT(37, ZERO_DIGIT, 1);
  KIT_LABEL(0x08810c8c);
  // "%.0f" of 0.3 has no digits and exponent 0, so the text ends after the single "0".
  if (frame_u32(F_EXPT) == 0 && frame_u32(F_NDIG) == 0 && (flags() & ALT) == 0) goto after_text;
  KIT_LABEL(0x08810cd4);
  RTL_EMIT(38, frame_u32(F_DECIMAL_POINT), 1);
  KIT_LABEL(0x08810d08);
  // The exponent is zero or negative here, and its magnitude is the number of zeroes after the
  // point: 3 for 0.00012.
  RTL_PAD_HEAD(39, 40, 0u - frame_u32(F_EXPT), ZEROES, 0x08810d50);
  KIT_LABEL(0x08810d80);
  RTL_EMIT(41, frame_u32(F_TEXT), frame_u32(F_NDIG));
  goto after_text;
digits_first:  // all digits before the point
  KIT_LABEL(0x0881035c);
  RTL_EMIT(42, frame_u32(F_TEXT), frame_u32(F_NDIG));
  KIT_LABEL(0x08810108);
  // Makes up the places that the digits do not reach: "1" with exponent 3 gets two zeroes.
  RTL_PAD_LOOP(43, 44, frame_u32(F_EXPT) - frame_u32(F_NDIG), ZEROES, 0x08810140, 0x08810328);
  KIT_LABEL(0x08810358);
  if ((flags() & ALT) != 0) RTL_EMIT(45, PRINTF_POINT, 1);
  goto after_text;
point_inside:  // the point inside the digits
  KIT_LABEL(0x0880ff4c);
  RTL_EMIT(46, frame_u32(F_TEXT), frame_u32(F_EXPT));
  KIT_LABEL(0x0880ff08);
  RTL_EMIT(47, PRINTF_POINT, 1);
  // The digits on each side of the point come from the same text: 3.50 takes one digit before it
  // and the other two after it.
  RTL_EMIT(48, frame_u32(F_TEXT) + frame_u32(F_EXPT), frame_u32(F_NDIG) - frame_u32(F_EXPT));
  goto after_text;
e_style:
  KIT_LABEL(0x0880fda0);
  if (frame_u32(F_NDIG) <= 1 && (flags() & ALT) == 0) {
    KIT_LABEL(0x08810460);  // a single digit
    RTL_EMIT(49, frame_u32(F_TEXT), 1);
    goto exponent;
  }
  // The first digit and the point go out as one segment. The prefix bytes are free because
  // floating-point conversions never set HEX_PREFIX.
  psp_store_u8(sp() + F_PREFIX, psp_load_u8(frame_u32(F_TEXT)));
  psp_store_u8(sp() + F_PREFIX + 1, '.');
  RTL_EMIT(50, sp() + F_PREFIX, 2);
  KIT_LABEL(0x0880fd00);
  reg(R_A0) = frame_u32(F_DOUBLE);
  reg(R_A1) = frame_u32(F_DOUBLE + 4);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(51, __nedf2);
  // For zero, the digits after the first were never written to the text, so they come from the
  // zero block.
  if (reg(R_V0) != 0) {
    KIT_LABEL(0x0880fd4c);
    RTL_EMIT(52, frame_u32(F_TEXT) + 1, frame_u32(F_NDIG) - 1);
    KIT_LABEL(0x08810020);
  } else {
    RTL_PAD_LOOP(53, 54, frame_u32(F_NDIG) - 1, ZEROES, 0x08810050, 0x08810054);
  }
exponent:
  KIT_LABEL(0x0880fd9c);
  RTL_EMIT(55, sp() + F_EXP_TEXT, frame_u32(F_EXPSIZE));
after_text:
  KIT_LABEL(0x0880f970);  // blanks after a left-justified field
  if ((flags() & LEFT) != 0) {
    RTL_PAD_LOOP(56, 57, frame_u32(F_WIDTH) - reg(R_S7), BLANKS, 0x0880fca8, 0x0880fe14);
  }

  KIT_LABEL(0x0880f974);  // the end of a directive
  // The field counts as the larger of its width and its full size, which is what the padding above
  // produced.
  set_frame_u32(F_COUNT, frame_u32(F_COUNT) + max_s32(frame_u32(F_WIDTH), reg(R_S7)));
  // The list has to be empty before the next directive, because its segments may point into the
  // sign, prefix, buffer and exponent bytes that the next directive overwrites.
  if (frame_u32(F_LIST_TOTAL) != 0) {
    KIT_LABEL(0x0880f99c);
    reg(R_A0) = frame_u32(F_STREAM);
    reg(R_A1) = sp() + F_LIST;
    KIT_CALL_NOADDR(58, gather_list_flush);
    if (reg(R_V0) != 0) goto fail;
  }
  KIT_LABEL(0x0880f9e0);
  set_frame_u32(F_LIST_COUNT, 0);
  KIT_LABEL(0x0880f9e4);
  reg(R_S2) = sp() + F_SEGMENTS;
  if (frame_u32(F_WIDE_BUFFER) != 0) {
    KIT_LABEL(0x0880fa18);
    // Freed after the flush, since the text segment pointed into this buffer until then.
    reg(R_A0) = frame_u32(F_WIDE_BUFFER);
    KIT_CALL(0x0880fa14, free);  // resumes at 0x0880fa1c
    // Cleared so that a later failure exit does not free the same buffer again.
    set_frame_u32(F_WIDE_BUFFER, 0);
  }
  KIT_LABEL(0x0880fa34);
  goto literal;

finish:
  KIT_LABEL(0x08810fd4);
  if (frame_u32(F_LIST_TOTAL) != 0) {
    reg(R_A0) = frame_u32(F_STREAM);
    reg(R_A1) = sp() + F_LIST;
    KIT_CALL_NOADDR(60, gather_list_flush);  // a failure shows in the stream's error flag
  }
  goto result;

wide_failure:  // a character that cannot be encoded or no buffer: -1, nothing more written
  // The buffer is still 0 if the failure came while measuring or allocating; it is set when the
  // second conversion fails.
  if (frame_u32(F_WIDE_BUFFER) != 0) {
    reg(R_A0) = frame_u32(F_WIDE_BUFFER);
    KIT_CALL_NOADDR(61, free);
  }
  reg(R_V0) = 0xFFFFFFFFu;
  goto leave;

fail:
  KIT_LABEL(0x0880fa48);
  // A failed flush may leave a wide buffer owned by this directive. It is released before the
  // shared result step, which reads the stream's error flag.
  if (frame_u32(F_WIDE_BUFFER) != 0) {
    KIT_LABEL(0x0880fa4c);
    reg(R_A0) = frame_u32(F_WIDE_BUFFER);
    KIT_CALL_NOADDR(62, free);
  }
result:  // the count, or -1 when the stream has seen an error
  KIT_LABEL(0x0880fa54);
  reg(R_V0) = frame_u32(F_COUNT);
  if ((psp_load_u16(frame_u32(F_STREAM) + STREAM_RECORD_FLAGS) & STREAM_RECORD_ERROR) != 0) {
    KIT_LABEL(0x0880fa5c);
    reg(R_V0) = 0xFFFFFFFFu;
  }
// Every exit passes through here with the result already in v0, which the restores leave alone.
leave:
  KIT_LABEL(0x0880fa60);
  kit::restore(R_RA, 644);
  kit::restore(R_S0, 608);
  kit::restore(R_S1, 612);
  kit::restore(R_S2, 616);
  KIT_LABEL(0x0880fa70);
  kit::restore(R_S3, 620);
  kit::restore(R_S4, 624);
  kit::restore(R_S5, 628);
  kit::restore(R_S6, 632);
  kit::restore(R_S7, 636);
  kit::restore(R_FP, 640);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

#undef RTL_PAD_HEAD
#undef RTL_PAD_LOOP
#undef RTL_EMIT

}  // namespace game::eboot
