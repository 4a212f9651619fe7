// The formatted-output engine through sprintf against the host's snprintf for every conversion
// the two are meant to agree on (random integer directives and random doubles included), and
// the documented cases where the game's library differs on purpose: its texts for null, inf and
// nan come from the executable's data, '%p' of 0 is "0x0", an unknown conversion prints the
// character, infinity pads with zeroes under '0'. The decimal digits of doubles come from a fake
// dtoa_r that rounds as the host does.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/eboot/runtime_library/reent_record.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 VFPRINTF_R = 0x0880f68c;
constexpr u32 CURRENT_REENT = 0x0880b368;
constexpr u32 LOCALECONV_R = 0x0880b474;
constexpr u32 BUFFERED_WRITE = 0x0880adc4;
constexpr u32 MEMCHR = 0x0880bf00;
constexpr u32 MEMSET = 0x0880c464;
constexpr u32 MALLOC_R = 0x0880b70c;
constexpr u32 FREE = 0x0880b6e0;
constexpr u32 ISINF = 0x08807bc8;
constexpr u32 ISNAN = 0x08807c00;
constexpr u32 DTOA_R = 0x08808f34;

constexpr u32 REC = 0x08A00000;
constexpr u32 LOCALE = 0x08A01000;
constexpr u32 OUT = 0x08A10000;
constexpr u32 STRINGS = 0x08A20000;
constexpr u32 DIGITS = 0x08A30000;
constexpr u32 HEAP = 0x08A40000;
constexpr u32 FORMAT = 0x08A50000;

const u32 ARMS[][2] = {
    {' ', 0x08810774}, {'#', 0x08810760}, {'*', 0x08810524}, {'-', 0x08810540}, {'+', 0x08810750},
    {'.', 0x08810938}, {'0', 0x08810924}, {'L', 0x088108dc}, {'h', 0x0881067c}, {'l', 0x088106cc},
    {'q', 0x08810aa4}, {'D', 0x088101b4}, {'d', 0x088101c0}, {'i', 0x088101c0}, {'O', 0x08810214},
    {'o', 0x08810220}, {'U', 0x088102d4}, {'u', 0x088102e0}, {'x', 0x088106ec}, {'X', 0x0881088c},
    {'p', 0x08810554}, {'n', 0x08810690}, {'c', 0x08810790}, {'C', 0x08810790}, {'s', 0x08810990},
    {'S', 0x08810990}, {'e', 0x0881080c}, {'E', 0x0881080c}, {'f', 0x0881080c}, {'g', 0x0881080c},
    {'G', 0x0881080c},
};

// A buffered write that fails without touching the stream.
void reg_fail() { guest_regs.r[R_V0] = 0xFFFFFFFFu; }

void put_string(u32 at, const std::string& s) {
  for (std::size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), i < s.size() ? static_cast<u8>(s[i]) : 0);
}

std::string get_string(u32 at, u32 n) {
  std::string s;
  for (u32 i = 0; i < n; ++i) s.push_back(static_cast<char>(psp_load_u8(at + i)));
  return s;
}

// A string argument: the guest gets its address, the host the text.
struct Str {
  const char* text;
};

class PrintfTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    for (u32 c = 32; c <= 120; ++c) psp_store_u32(0x089106b0 + 4 * (c - 32), 0x0880f804);
    for (const auto& [c, arm] : ARMS) psp_store_u32(0x089106b0 + 4 * (c - 32), arm);
    for (u32 c = '1'; c <= '9'; ++c) psp_store_u32(0x089106b0 + 4 * (c - 32), 0x088108f0);
    put_string(0x08910688, "0000000000000000");
    put_string(0x08910698, "                ");
    put_string(0x08910818, "0123456789abcdef");
    put_string(0x0891083c, "0123456789ABCDEF");
    put_string(0x0891082c, "inf");
    put_string(0x08910830, "nan");
    put_string(0x08910834, "(null)");
    put_string(0x0891086c, "0");
    put_string(0x08910870, ".");
    put_string(LOCALE + 16, ".");
    psp_store_u32(LOCALE, LOCALE + 16);
    put_string(CHARSET_NAME, "C");
    for (u32 i = 0; i < 256; ++i) psp_store_u8(0x08932a64 + i, static_cast<u8>(i == 0 ? 0 : 32 - __builtin_clz(i)));
    fake_fn(CURRENT_REENT, [] { guest_regs.r[R_V0] = REC; });
    fake_fn(LOCALECONV_R, [] { guest_regs.r[R_V0] = LOCALE; });
    // The buffered write of a string stream: every segment copied to the cursor.
    fake_fn(BUFFERED_WRITE, [this] {
      if (probe) probe("flush");
      const u32 stream = reg(R_A0);
      const u32 list = reg(R_A1);
      for (u32 i = 0; i < psp_load_u32(list + 4); ++i) {
        const u32 seg = psp_load_u32(list) + 8 * i;
        for (u32 b = 0; b < psp_load_u32(seg + 4); ++b) {
          psp_store_u8(psp_load_u32(stream + STREAM_RECORD_POS), psp_load_u8(psp_load_u32(seg) + b));
          psp_store_u32(stream + STREAM_RECORD_POS, psp_load_u32(stream + STREAM_RECORD_POS) + 1);
        }
      }
      ++flushes;
      reg(R_V0) = 0;
    });
    fake_fn(MEMCHR, [this] {
      if (probe) probe("memchr");
      reg(R_V0) = 0;
      for (u32 i = 0; i < reg(R_A2); ++i) {
        if (psp_load_u8(reg(R_A0) + i) == (reg(R_A1) & 0xFF)) {
          reg(R_V0) = reg(R_A0) + i;
          break;
        }
      }
    });
    fake_fn(MEMSET, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(MALLOC_R, [] { guest_regs.r[R_V0] = HEAP; });
    fake_fn(FREE, [] {});
    auto value = [this] { return std::bit_cast<double>(reg(R_A0) | (static_cast<u64>(reg(R_A1)) << 32)); };
    fake_fn(ISINF, [this, value] { reg(R_V0) = std::isinf(value()) ? 1 : 0; });
    fake_fn(ISNAN, [this, value] { reg(R_V0) = std::isnan(value()) ? 1 : 0; });
    fake_fn(DTOA_R, [this] {
      if (probe) probe("dtoa");
      dtoa();
    });
  }

  // dtoa_r as the host rounds: mode 2 the count of significant digits, mode 3 the count of
  // places after the point; no trailing zeroes; 0 is "0" with exponent 1.
  void dtoa() {
    const double v = std::bit_cast<double>(reg(R_A2) | (static_cast<u64>(reg(R_A3)) << 32));
    const u32 mode = reg(R_T0);
    const s32 count = static_cast<s32>(reg(R_T1));
    std::string digits;
    s32 expt = 0;
    char buf[2048];
    if (v == 0) {
      digits = "0";
      expt = 1;
    } else if (mode == 2) {
      std::snprintf(buf, sizeof buf, "%.*e", count > 0 ? count - 1 : 0, v);
      const char* e = std::strchr(buf, 'e');
      for (const char* p = buf; p < e; ++p) {
        if (*p != '.') digits.push_back(*p);
      }
      expt = std::atoi(e + 1) + 1;
    } else {
      std::snprintf(buf, sizeof buf, "%.*f", count, v);
      const char* point = std::strchr(buf, '.');
      const std::string whole(buf, point ? static_cast<std::size_t>(point - buf) : std::strlen(buf));
      const std::string all = whole + (point ? point + 1 : "");
      std::size_t first = all.find_first_not_of('0');
      if (first == std::string::npos) {
        digits = "";
        expt = -count;
      } else {
        digits = all.substr(first);
        expt = static_cast<s32>(whole.size()) - static_cast<s32>(first);
      }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    put_string(DIGITS, digits);
    psp_store_u32(reg(R_T2), static_cast<u32>(expt));
    psp_store_u32(reg(R_T3), 0);
    psp_store_u32(psp_load_u32(reg(R_SP)), DIGITS + static_cast<u32>(digits.size()));
    reg(R_V0) = DIGITS;
  }

  // sprintf on the guest with these words as arguments; the text and the result.
  std::pair<std::string, s32> guest_sprintf(const std::string& format, const std::vector<u32>& words) {
    put_string(FORMAT, format);
    const u32 caller_sp = STACK_TOP - 0x400;
    for (std::size_t i = 6; i < words.size(); ++i) psp_store_u32(caller_sp + 4 * static_cast<u32>(i - 6), words[i]);
    for (u32 i = 0; i < 0x400; ++i) psp_store_u8(OUT + i, 0xEE);
    reg(R_SP) = caller_sp;
    reg(R_A0) = OUT;
    reg(R_A1) = FORMAT;
    const int regs_[] = {R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
    for (std::size_t i = 0; i < 6; ++i) reg(regs_[i]) = i < words.size() ? words[i] : 0;
    call(SPRINTF);
    const s32 result = static_cast<s32>(reg(R_V0));
    u32 n = 0;
    while (n < 0x3FF && psp_load_u8(OUT + n) != 0xEE) ++n;
    // The terminator sits at the cursor: text is everything before the last zero written.
    std::string text = get_string(OUT, n);
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return {text, result};
  }

  // Arguments laid out as the guest's argument list: words, 64-bit values at multiples of 8.
  static void push(std::vector<u32>& w, int v) { w.push_back(static_cast<u32>(v)); }
  static void push(std::vector<u32>& w, unsigned v) { w.push_back(v); }
  static void push(std::vector<u32>& w, long long v) { push64(w, static_cast<u64>(v)); }
  static void push(std::vector<u32>& w, unsigned long long v) { push64(w, v); }
  static void push(std::vector<u32>& w, double v) { push64(w, std::bit_cast<u64>(v)); }
  void push(std::vector<u32>& w, Str s) {
    const u32 at = STRINGS + next_string_;
    put_string(at, s.text);
    next_string_ += static_cast<u32>(std::strlen(s.text)) + 1;
    w.push_back(at);
  }
  static void push64(std::vector<u32>& w, u64 v) {
    if (w.size() % 2 != 0) w.push_back(0xBAD0BAD0);
    w.push_back(static_cast<u32>(v));
    w.push_back(static_cast<u32>(v >> 32));
  }
  template <typename T>
  static auto host_arg(T v) {
    if constexpr (std::is_same_v<T, Str>) {
      return v.text;
    } else {
      return v;
    }
  }

  // The guest's text and result against the host's for one format.
  template <typename... A>
  void expect_like_host(const char* format, A... args) {
    next_string_ = 0;
    std::vector<u32> words;
    (push(words, args), ...);
    char host[1024];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    const int n = std::snprintf(host, sizeof host, format, host_arg(args)...);
#pragma GCC diagnostic pop
    const auto [text, result] = guest_sprintf(format, words);
    EXPECT_EQ(text, std::string(host, static_cast<std::size_t>(n))) << "format \"" << format << "\"";
    EXPECT_EQ(result, n) << "format \"" << format << "\"";
  }

  template <typename... A>
  std::string guest(const char* format, A... args) {
    next_string_ = 0;
    std::vector<u32> words;
    (push(words, args), ...);
    const auto [text, result] = guest_sprintf(format, words);
    EXPECT_EQ(result, static_cast<s32>(text.size())) << format;
    return text;
  }

  u32 flushes = 0;
  // Called at the top of the buffered write, memchr and dtoa_r fakes with their names.
  std::function<void(const char*)> probe;

  // vfprintf_r's frame, the memory above it and the buffer, with its registers, as at a call.
  struct Snapshot {
    u32 sp = 0;
    std::vector<u8> stack, out;
    u32 gpr[32] = {};
  };
  // At a call vfprintf_r makes itself (frame_below 0) or one gather_list_flush makes for it
  // (a 16-byte frame with vfprintf_r's s0 at +0).
  static Snapshot take(u32 frame_below) {
    Snapshot s;
    std::memcpy(s.gpr, guest_regs.r, sizeof s.gpr);
    s.sp = guest_regs.r[R_SP] + frame_below;
    if (frame_below != 0) s.gpr[R_S0] = psp_load_u32(guest_regs.r[R_SP]);
    for (u32 a = s.sp; a < STACK_TOP; ++a) s.stack.push_back(static_cast<u8>(psp_load_u8(a)));
    for (u32 a = OUT; a < OUT + 0x400; ++a) s.out.push_back(static_cast<u8>(psp_load_u8(a)));
    return s;
  }
  // Enters vfprintf_r at `entry` in the state of the snapshot (saved registers and memory; the
  // temporaries poisoned); its saved registers' slots hold this test's values, so its exit must
  // give them back.
  void replay(u32 entry, const Snapshot& s) {
    constexpr u32 FRAME = 656;
    reg(R_SP) = s.sp + FRAME;
    fake_fn(0x08A0FFF0, [this, entry, &s] {
      reg(R_SP) -= FRAME;
      const int SAVED[] = {R_S0, R_S1, R_S2, R_S3, R_S4, R_S5, R_S6, R_S7, R_FP, R_RA};
      for (u32 a = s.sp; a < STACK_TOP; ++a) {
        if (a < s.sp + 608 || a >= s.sp + 648) psp_store_u8(a, s.stack[a - s.sp]);
      }
      for (u32 k = 0; k < 10; ++k) psp_store_u32(s.sp + 608 + 4 * k, guest_regs.r[SAVED[k]]);
      for (u32 a = 0; a < 0x400; ++a) psp_store_u8(OUT + a, s.out[a]);
      // The state of a registered point is the saved registers and the frame: the temporaries
      // the call was being set up with are not part of it.
      for (int r = 1; r < 32; ++r) {
        if (r != R_SP && r != R_RA && r != R_GP) guest_regs.r[r] = POISON + static_cast<u32>(r);
      }
      for (int r : SAVED) {
        if (r != R_RA) guest_regs.r[r] = s.gpr[r];
      }
      psp_dispatch(entry);
    });
    call(0x08A0FFF0);
  }

 private:
  u32 next_string_ = 0;
};

TEST_F(PrintfTest, LiteralTextAndEmptyFormat) {
  expect_like_host("plain text without directives");
  EXPECT_EQ(flushes, 1u);
  flushes = 0;
  expect_like_host("");
  EXPECT_EQ(flushes, 0u);
  expect_like_host("100%% sure");
}

TEST_F(PrintfTest, IntegersAgreeWithTheHost) {
  expect_like_host("%d|%i|%u|%o|%x|%X", 42, -42, 42u, 8u, 255u, 255u);
  expect_like_host("%5d|%-5d|%05d|%-05d|", 42, 42, -42, -42);
  expect_like_host("%+d|% d|%+ d|% +d|%+u", 5, 5, 5, 5, 5u);
  expect_like_host("%*d|%*d|%-*d|", 4, 7, -4, 7, 3, 9);
  expect_like_host("%d|%u|%hd|%hu|%hx", static_cast<int>(0x80000000), 0xFFFFFFFFu, 0x00018000, 0x00018000u, 0x12345u);
  expect_like_host("%.0d|%5.0d|%#.0o|%#o|%#o|%#x|%#X|%#x", 0, 0, 0u, 8u, 0u, 0u, 255u, 0x1au);
  expect_like_host("%5.3d|%05.3d|%.*d|%.*d", 7, 7, 4, 3, -1, 3);
  expect_like_host("%lld|%llu|%llx|%qd", -1234567890123ll, 18446744073709551615ull, 0xDEADBEEFCAFEull, 99ll);
  expect_like_host("%d %lld", 1, 0x123456789ll);  // one word before: the 64-bit value skips a word
  expect_like_host("%ld|%lu|%lx", 7, 8u, 9u);
}

TEST_F(PrintfTest, RandomIntegerDirectivesAgreeWithTheHost) {
  std::mt19937 rng(12);
  const char* FLAGS[] = {"", "-", "0", "+", " ", "#", "-+", "0 ", "#0", "-#"};
  const char CONVERSIONS[] = {'d', 'i', 'u', 'o', 'x', 'X'};
  for (int i = 0; i < 400; ++i) {
    std::string format = "[%";
    format += FLAGS[rng() % 10];
    if (rng() % 2) format += std::to_string(rng() % 25);
    if (rng() % 2) format += "." + std::to_string(rng() % 12);
    const bool quad = rng() % 3 == 0;
    if (quad) format += "ll";
    const char c = CONVERSIONS[rng() % 6];
    format += c;
    format += "]";
    const u64 v = static_cast<u64>(rng()) << 32 | rng();
    SCOPED_TRACE(format);
    if (quad) {
      expect_like_host(format.c_str(), static_cast<long long>(v >> (rng() % 64)));
    } else {
      expect_like_host(format.c_str(), static_cast<int>(static_cast<u32>(v) >> (rng() % 32)));
    }
    if (HasFailure()) break;
  }
}

TEST_F(PrintfTest, CharactersAndStringsAgreeWithTheHost) {
  expect_like_host("%c%c|%3c|%-3c|", 'o', 'k', 'x', 'y');
  expect_like_host("%s|%10s|%-10s|%.3s|%.10s|%5.1s", Str{"hello"}, Str{"right"}, Str{"left"}, Str{"abcdef"},
                   Str{"ab"}, Str{"xyz"});
  // Nine or more pieces in one directive: intermediate flushes, the same text.
  expect_like_host("%200s|%-300d|", Str{"wide"}, 5);
  const auto [text, result] = guest_sprintf("%c", {0});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(text, std::string(1, '\0'));
}

TEST_F(PrintfTest, FloatsAgreeWithTheHost) {
  expect_like_host("%f|%e|%g|%#g", 0.0, 0.0, 0.0, 0.0);
  expect_like_host("%f|%e|%g", -0.0, -0.0, -0.0);
  expect_like_host("%.0f|%.0f|%#.0f|%.0f|%#.0f", 2.5, 3.5, 2.0, 0.4, 0.4);
  expect_like_host("%e|%E|%.0e|%#.0e|%e|%e", 98765.25, 98765.25, 5.0, 5.0, 1e100, 1e-5);
  expect_like_host("%g|%g|%g|%g|%g|%g|%#g", 0.0001, 0.00001, 100000.0, 1000000.0, 987654.4, 100.0, 100.0);
  expect_like_host("%5.1f|%05.1f|%-8.2f|%+.3f|% .2e", -1.25, -1.25, 3.14159, 2.0, 12345.678);
  expect_like_host("%.2f|%.3f|%.10f|%f", 0.001, 0.0005, 1.0 / 3, 1e20);
  expect_like_host("%G|%#.3G|%.1g|%.20g", 1e-10, 123456.0, 0.05, 0.1);
  // More than 16 zeroes after the point and before the digits, or after the digits.
  expect_like_host("%.30f|%.25f|%.3f|%f", 1e-20, 3e-22, 1e22, 123456789012345678901234.0);
}

TEST_F(PrintfTest, RandomDoublesAgreeWithTheHost) {
  std::mt19937_64 rng(31);
  const char* STYLES[] = {"%f", "%e", "%g", "%.3f", "%.12e", "%.0e", "%.17g", "%#g", "%#.0f", "%12.4E",
                          "%-14.6g|", "%+.2f", "%08.3f", "%.1G"};
  for (int i = 0; i < 600; ++i) {
    double v = std::bit_cast<double>(rng());
    if (!std::isfinite(v) || std::fabs(v) > 1e60 || (std::fabs(v) < 1e-60 && v != 0)) v = std::ldexp(static_cast<double>(rng() % 100000) - 50000, static_cast<int>(rng() % 80) - 40);
    const char* style = STYLES[rng() % 14];
    SCOPED_TRACE(testing::Message() << style << " " << v);
    expect_like_host(style, v);
    if (HasFailure()) break;
  }
}

TEST_F(PrintfTest, DeliberateDifferencesFromTheHost) {
  EXPECT_EQ(guest("%p|%08p|%p", 0u, 0x5a5cu, 0x08A00000u), "0x0|0x005a5c|0x8a00000");
  EXPECT_EQ(guest("%s|%.2s", 0u, 0u), "(null)|(null)");  // the 6-byte text whatever the precision
  EXPECT_EQ(guest("%3~|%3!|%"), "  ~|  !|");  // no directive: the character itself; a lone '%' ends
  EXPECT_EQ(guest("%f|%-5e|%+f|% f|%05f", INFINITY, -INFINITY, INFINITY, INFINITY, INFINITY),
            "inf|-inf |+inf| inf|00inf");
  EXPECT_EQ(guest("%f|%+f", NAN, -NAN), "nan|+nan");  // NaN takes only the flags' sign
  EXPECT_EQ(guest("%D|%O|%U", -5, 8u, 7u), "-5|10|7");
  // A sign flag does not reach characters, strings or a lone character.
  put_string(0x08A61000, "ab");
  EXPECT_EQ(guest("%+c|% s|%+~", 'x', 0x08A61000u), "x|ab|~");
}

TEST_F(PrintfTest, CountDirectiveStoresTheCountByLength) {
  constexpr u32 AT = 0x08A60000;
  for (u32 i = 0; i < 16; ++i) psp_store_u8(AT + i, 0xFF);
  EXPECT_EQ(guest("abc%nde%hnf%lln", AT, AT + 4, AT + 8), "abcdef");
  constexpr u32 LONG_AT = 0x08A60100;
  psp_store_u32(LONG_AT, 0xFFFFFFFF);
  EXPECT_EQ(guest("ab%ln", LONG_AT), "ab");
  EXPECT_EQ(psp_load_u32(LONG_AT), 2u);
  EXPECT_EQ(psp_load_u32(AT), 3u);
  EXPECT_EQ(psp_load_u16(AT + 4), 5u);
  EXPECT_EQ(psp_load_u16(AT + 6), 0xFFFFu);  // a halfword only
  EXPECT_EQ(psp_load_u32(AT + 8), 6u);
  EXPECT_EQ(psp_load_u32(AT + 12), 0u);  // the sign word
}

TEST_F(PrintfTest, WideCharactersAndStrings) {
  put_string(CHARSET_NAME, "UTF-8");
  put_string(0x08910874, "UTF-8");
  put_string(0x0891087c, "SJIS");
  put_string(0x08910884, "EUCJP");
  put_string(0x0891088c, "JIS");
  constexpr u32 WIDE = 0x08A70000;
  const u16 UNITS[] = {'a', 0x00E9, 0x20AC, 0};
  for (u32 i = 0; i < 4; ++i) psp_store_u16(WIDE + 2 * i, UNITS[i]);
  EXPECT_EQ(guest("[%lc|%C]", 0x00E9u, 'z'), "[\xC3\xA9|z]");
  EXPECT_EQ(guest("[%ls|%S]", WIDE, WIDE), "[a\xC3\xA9\xE2\x82\xAC|a\xC3\xA9\xE2\x82\xAC]");
  EXPECT_EQ(guest("[%.3ls|%.2ls]", WIDE, WIDE), "[a\xC3\xA9|a]");  // whole characters within the precision
  EXPECT_EQ(guest("[%8ls]", WIDE), "[  a\xC3\xA9\xE2\x82\xAC]");
  psp_store_u16(WIDE + 2, 0xD800);  // cannot be encoded: -1, nothing written
  const u32 frees = calls(FREE);
  const auto [text, result] = guest_sprintf("ok %ls", {WIDE});
  EXPECT_EQ(result, -1);
  EXPECT_EQ(psp_load_u32(REC), 138u);
  EXPECT_EQ(calls(FREE), frees);  // no buffer held yet: nothing given back
  // No buffer for the converted text: -1, nothing given back either.
  psp_store_u16(WIDE + 2, 0x00E9);
  fake_fn(MALLOC_R, [] { guest_regs.r[R_V0] = 0; });
  EXPECT_EQ(guest_sprintf("ok %ls", {WIDE}).second, -1);
  EXPECT_EQ(calls(FREE), frees);
}

TEST_F(PrintfTest, StreamStates) {
  // A stream that cannot be made writable: -1 without output.
  constexpr u32 STREAM = 0x08A80000;
  psp_store_u16(STREAM + STREAM_RECORD_FLAGS, 0x0004);  // read only: the write set-up refuses it
  psp_store_u32(REC + 56, 1);                      // standard streams already set up
  put_string(FORMAT, "x");
  reg(R_A0) = REC;
  reg(R_A1) = STREAM;
  reg(R_A2) = FORMAT;
  reg(R_A3) = 0;
  call(VFPRINTF_R);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(flushes, 0u);
  // An error flag already set: the text is formatted, the result is -1.
  psp_store_u16(STREAM + STREAM_RECORD_FLAGS, 0x0248);
  psp_store_u16(STREAM + 14, 0xFFFF);
  psp_store_u32(STREAM + 16, OUT);
  psp_store_u32(STREAM + STREAM_RECORD_POS, OUT);
  reg(R_A0) = REC;
  reg(R_A1) = STREAM;
  reg(R_A2) = FORMAT;
  call(VFPRINTF_R);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(OUT), 'x');
}

TEST_F(PrintfTest, InnerEntriesFinishTheRunFromTheirPoint) {
  // A run is captured at a call; entered at the point before that call with the frame, the
  // stream and the registers of that moment, the engine produces the same text and count.
  struct Case {
    const char* format;
    std::vector<u32> words;
    const char* probe;
    u32 nth;           // which call of that kind
    u32 frame_below;   // 16 when the call is the buffered write under gather_list_flush
    u32 entry;
    const char* text;
  };
  const u32 pi[] = {static_cast<u32>(std::bit_cast<u64>(3.14159)), static_cast<u32>(std::bit_cast<u64>(3.14159) >> 32)};
  const u32 big[] = {static_cast<u32>(std::bit_cast<u64>(98765.25)), static_cast<u32>(std::bit_cast<u64>(98765.25) >> 32)};
  const Case CASES[] = {
      {"ab%5dcd", {42}, "flush", 1, 16, 0x0880f99c, "ab   42cd"},   // the end of a directive
      {"ab%5dcd", {42}, "flush", 2, 16, 0x08810fd4, "ab   42cd"},   // the finish
      {"<%-6.3s>", {STRINGS}, "memchr", 1, 0, 0x08810ae0, "<abc   >"},
      {"x%8.3fy", {pi[0], pi[1]}, "dtoa", 1, 0, 0x08811044, "x   3.142y"},
      {"%#.0f|", {0, 0x40000000}, "dtoa", 1, 0, 0x08811044, "2.|"},
      {"[%12.3e]", {big[0], big[1]}, "dtoa", 1, 0, 0x08811044, "[   9.877e+04]"},
      {"[%g]", {big[0], big[1]}, "dtoa", 1, 0, 0x08811044, "[98765.2]"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.format << " at 0x" << std::hex << c.entry);
    put_string(STRINGS, "abcdef");
    Snapshot snap;
    u32 seen = 0;
    probe = [&](const char* name) {
      if (std::strcmp(name, c.probe) == 0 && ++seen == c.nth) snap = take(c.frame_below);
    };
    const auto [text, result] = guest_sprintf(c.format, c.words);
    probe = nullptr;
    ASSERT_NE(snap.sp, 0u);
    ASSERT_GT(result, 0);
    EXPECT_EQ(text, c.text);
    for (u32 i = 0; i < 0x400; ++i) psp_store_u8(OUT + i, 0xEE);
    replay(c.entry, snap);
    EXPECT_EQ(static_cast<s32>(reg(R_V0)), result);
    EXPECT_EQ(get_string(OUT, static_cast<u32>(result)), text.substr(0, static_cast<std::size_t>(result)));
  }
}

// A real stream at STREAM: its buffer at OUT, flags and file number as given.
constexpr u32 STREAM = 0x08A80000;
constexpr u32 FFLUSH = 0x0880a580;

class PrintfStreamTest : public PrintfTest {
 protected:
  void SetUp() override {
    PrintfTest::SetUp();
    psp_store_u32(REC + 56, 1);  // standard streams already set up
  }
  u32 vfprintf(u32 flags, u32 file, const std::string& format, u32 args = 0x08A90000) {
    psp_store_u16(STREAM + STREAM_RECORD_FLAGS, flags);
    psp_store_u16(STREAM + STREAM_RECORD_FILE, file);
    psp_store_u32(STREAM + STREAM_RECORD_BASE, OUT);
    psp_store_u32(STREAM + STREAM_RECORD_POS, OUT);
    put_string(FORMAT, format);
    reg(R_A0) = REC;
    reg(R_A1) = STREAM;
    reg(R_A2) = FORMAT;
    reg(R_A3) = args;
    call(VFPRINTF_R);
    return reg(R_V0);
  }
};

TEST_F(PrintfStreamTest, AnUnbufferedWriteOnlyStreamWithAFilePrintsThroughItsOwnPath) {
  // The unbuffered path prints into a buffered copy of the stream and flushes the copy once;
  // every other stream gets the text from this call's own batches.
  std::string flushed;
  u32 flushed_stream = 0;
  fake_fn(FFLUSH, [&] {
    const u32 copy = reg(R_A0);
    flushed_stream = copy;
    const u32 base = psp_load_u32(copy + STREAM_RECORD_BASE);
    flushed = get_string(base, psp_load_u32(copy + STREAM_RECORD_POS) - base);
    reg(R_V0) = 0;
  });
  struct Case {
    u32 flags, file;
    bool unbuffered;
  };
  const Case CASES[] = {
      {0x000A, 1, true},        // unbuffered, writing, file 1
      {0x000A, 0, true},        // file 0 counts
      {0x000B, 2, true},        // line buffering does not matter
      {0x000A, 0xFFFF, false},  // no file: a string stream's case
      {0x001A, 1, false},       // read-write
      {0x0008, 1, false},       // buffered
      {0x020A, 0xFFFF, false},
  };
  psp_store_u32(0x08A90000, 7);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " file " << c.file);
    flushed.clear();
    flushed_stream = 0;
    for (u32 i = 0; i < 8; ++i) psp_store_u8(OUT + i, 0xEE);
    const u32 before = calls(FFLUSH);
    EXPECT_EQ(vfprintf(c.flags, c.file, "hey %d"), 5u);
    if (c.unbuffered) {
      EXPECT_EQ(calls(FFLUSH), before + 1);
      EXPECT_NE(flushed_stream, STREAM);
      EXPECT_EQ(flushed, "hey 7");
      EXPECT_EQ(psp_load_u8(OUT), 0xEEu);  // nothing through the stream's own buffer
    } else {
      EXPECT_EQ(calls(FFLUSH), before);
      EXPECT_EQ(get_string(OUT, 5), "hey 7");
    }
  }
}

TEST_F(PrintfStreamTest, AFailedFlushEndsTheCall) {
  // The buffered write fails on its nth call, setting the error flag or not: the call ends at
  // once with -1 when the flag is set, else with the count so far; nothing more is written.
  struct Case {
    const char* format;
    u32 failing_flush;
    bool sets_error;
    u32 result;
    u32 flushes;
  };
  const Case CASES[] = {
      {"abc%5d|rest", 1, false, 8, 1},   // at the end of the first directive: "abc" and the field
      {"abc%5d|rest", 1, true, 0xFFFFFFFF, 1},
      {"ab%200s", 1, false, 2, 1},        // inside the padding, a full batch: only "ab" counted
      {"ab%200s", 1, true, 0xFFFFFFFF, 1},
      {"abc%5d|rest", 2, false, 13, 2},  // the finish's flush: its failure shows only in the flag
      {"abc%5d|rest", 2, true, 0xFFFFFFFF, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.format << " flush " << c.failing_flush << " error " << c.sets_error);
    u32 n = 0;
    fake_fn(BUFFERED_WRITE, [&] {
      ++n;
      if (n == c.failing_flush) {
        if (c.sets_error) psp_store_u16(reg(R_A0) + STREAM_RECORD_FLAGS, psp_load_u16(reg(R_A0) + STREAM_RECORD_FLAGS) | 0x0040);
        reg(R_V0) = 0xFFFFFFFFu;
        return;
      }
      reg(R_V0) = 0;
    });
    psp_store_u32(0x08A90000, 0);
    psp_store_u32(0x08A90004, STRINGS);
    put_string(STRINGS, "s");
    EXPECT_EQ(vfprintf(0x0008, 1, c.format), c.result);
    EXPECT_EQ(n, c.flushes);
    EXPECT_EQ(calls(FREE), 0u);  // no wide buffer was held
  }
}

TEST_F(PrintfStreamTest, AFailedFlushGivesTheWideBufferBack) {
  put_string(CHARSET_NAME, "C");
  constexpr u32 WIDE = 0x08A70000;
  psp_store_u16(WIDE, 'a');
  psp_store_u16(WIDE + 2, 'b');
  psp_store_u16(WIDE + 4, 0);
  psp_store_u32(0x08A90000, WIDE);
  fake_fn(BUFFERED_WRITE, [] { reg_fail(); });
  EXPECT_EQ(vfprintf(0x0008, 1, "%ls!"), 2u);  // the directive counted, then the flush fails
  EXPECT_EQ(calls(MALLOC_R), 1u);
  EXPECT_EQ(calls(FREE), 1u);
}

TEST_F(PrintfTest, TheWideBufferGoesBackAfterItsDirective) {
  put_string(CHARSET_NAME, "C");
  constexpr u32 WIDE = 0x08A70000;
  psp_store_u16(WIDE, 'o');
  psp_store_u16(WIDE + 2, 'k');
  psp_store_u16(WIDE + 4, 0);
  callee_arg_list freed;
  fake_logged(FREE);
  freed.bind(call_log, FREE, 0);
  EXPECT_EQ(guest("[%d|%s]", 5, Str{"x"}), "[5|x]");
  EXPECT_TRUE(freed.empty());  // no buffer, nothing given back
  EXPECT_EQ(guest("[%ls|%d|%ls]", WIDE, 5, WIDE), "[ok|5|ok]");
  EXPECT_EQ(freed, (std::vector<u32>{HEAP, HEAP}));  // once after each wide string
}

}  // namespace
