// The VFPU operations: single-precision arithmetic on the bank through the operand expansion and
// the prefixes. Every expression is written in the order the guest evaluates it and the build
// forbids contraction, so each product and sum rounds to single precision on its own. Only with
// the CPU token.
#include "host/core/vfpu.h"

#include <cmath>
#include <type_traits>

#include "host/core/vfpu_bank.h"

namespace {

// Quarter turns to radians (the float 0x3FC90FDB) and the other multipliers of the one-operand
// table, as the guest's single-precision constants.
constexpr f32 QUARTER_TURN = 1.5707964f;
constexpr f32 LOG2_E = 1.442695f;         // 0x3FB8AA3B
constexpr f32 TWO_OVER_PI = 0.63661975f;  // 0x3F22F983
static_assert(std::bit_cast<u32>(QUARTER_TURN) == 0x3FC90FDB);
static_assert(std::bit_cast<u32>(LOG2_E) == 0x3FB8AA3B);
static_assert(std::bit_cast<u32>(TWO_OVER_PI) == 0x3F22F983);

// Kept as bit patterns so each single-precision value is exact. psp_vfpu_vcst indexes it with 0-19
// and uses 0 for any other index.
constexpr u32 VCST_CONSTANTS[20] = {
    0x00000000, 0x7F7FFFFF, 0x3FB504F3, 0x3F3504F3, 0x3F906EBB, 0x3F22F983, 0x3EA2F984,
    0x3F490FDB, 0x3FC90FDB, 0x40490FDB, 0x402DF854, 0x3FB8AA3B, 0x3EDE5BD9, 0x3F317218,
    0x40135D8E, 0x40C90FDB, 0x3F060A92, 0x3E9A209B, 0x40549A78, 0x3F5DB3D7,
};

// Codes 18 and 19 are shared by vunary and vcvt; 20-22 are accepted by vcvt alone.
constexpr u32 OP_F2IZ = 18;
constexpr u32 OP_I2F = 19;
constexpr u32 OP_F2IN = 20;
constexpr u32 OP_F2IU = 21;
constexpr u32 OP_F2ID = 22;

// Drops the pending prefixes so that a refused operation does not pass them on to the next one. It
// returns true so the stop checks can return its result directly; the destination registers keep
// their old values.
[[gnu::cold]] [[gnu::noinline]] bool trap(const char* name) {
  vfpu_clear_prefixes();
  vfpu_trap(guest_regs.pc, name);
  return true;
}

// Unsigned wrap covers zero as well: size 0 becomes 0xFFFFFFFF and is rejected along with 5 and
// above.
bool bad_size(u32 size) { return size - 1 > 3; }

// Operations that consult "prefix": they trap only when prefixed and "prefix" is listed. A size
// outside 1-4 has no meaning and traps too. True when the operation must stop.
inline bool stop_if_prefixed(const char* name, u32 size) {
  // The flag test comes first, so an unprefixed operation never searches the list. The trap is
  // reported under the operation's own name, not "prefix".
  if (vfpu_prefix_any() && vfpu_compat_enabled("prefix")) [[unlikely]] return trap(name);
  if (bad_size(size)) [[unlikely]] return trap(name);
  return false;
}

// Operations that consult their own name on every call.
inline bool stop_if_listed(const char* name, u32 size) {
  if (vfpu_compat_enabled(name)) [[unlikely]] return trap(name);
  if (bad_size(size)) [[unlikely]] return trap(name);
  return false;
}

// Runs body with the size (already checked to be 1-4) as a compile-time constant, so the operand
// loops unroll and the slot arithmetic folds.
template <typename Body>
[[gnu::always_inline]] inline void by_size(u32 size, Body&& body) {
  // The default case runs as size 4, so a size that was not checked first would be treated as a
  // quad.
  switch (size) {
    case 1: body(std::integral_constant<u32, 1>{}); break;
    case 2: body(std::integral_constant<u32, 2>{}); break;
    case 3: body(std::integral_constant<u32, 3>{}); break;
    default: body(std::integral_constant<u32, 4>{}); break;
  }
}

inline bool is_nan_or_inf(f32 x) { return (vfpu_bits(x) & 0x7F800000u) == 0x7F800000u; }

// The common shape of an element-wise operation of s and t.
template <typename F>
inline void elementwise(const char* name, bool own, bool record, u32 vd, u32 vs, u32 vt, u32 size, F f) {
  // With own set, the operation's name is looked up on each call; otherwise only "prefix" matters.
  // Both checks also leave a size of 1-4, which by_size relies on.
  if (own ? stop_if_listed(name, size) : stop_if_prefixed(name, size)) return;
  by_size(size, [&](auto n) {
    f32 s[4], t[4];
    // Both sources are copied to locals before anything is written, so vd may overlap vs or vt.
    vfpu_read_vector(VFPU_PREFIX_S, vs, n, s);
    vfpu_read_vector(VFPU_PREFIX_T, vt, n, t);
    f32 r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (u32 i = 0; i < n; ++i) r[i] = f(s[i], t[i]);
    // Must come before the write, which clears the flags that the printed line reports.
    if (record) vfpu_note_result(name, s, r);
    vfpu_write_vector(vd, n, r, true);
  });
}

// One result element written to vd.
inline void write_scalar(u32 vd, f32 x) {
  // The zeros fill the elements that a prefixed write hands to the statistics; only element 0
  // reaches the bank.
  const f32 r[4] = {x, 0.0f, 0.0f, 0.0f};
  vfpu_write_vector(vd, 1, r, true);
}

inline void note_and_write_scalar(const char* name, u32 vd, const f32 s[4], f32 x) {
  const f32 r[4] = {x, 0.0f, 0.0f, 0.0f};
  vfpu_note_result(name, s, r);
  vfpu_write_vector(vd, 1, r, true);
}

// Reads a vector straight from the bank, without prefixes.
[[gnu::always_inline]] inline int read_plain(u32 reg, u32 size, f32 out[4]) {
  // The prefix flags are left pending, so vcrsp can still apply the destination prefix when it
  // writes.
  int slots[4];
  const int n = vfpu_vector_indices(reg, size, slots);
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  for (int i = 0; i < n; ++i) out[i] = guest_regs.v[slots[i]];
  return n;
}

}  // namespace

// The correctly rounded root. A Newton iteration of 24 single-precision steps from y = x reaches
// it only for inputs between about 2^-44 and 2^40 (tiny inputs stall near 6e-8, huge ones far
// short of the root) and even there can stop one unit in the last place to either side.
f32 vfpu_sqrt(f32 x) {
  // A NaN comes back unchanged, with its sign and payload.
  if (x != x) return x;
  // Negative inputs and -0.0 both give +0.0, so the reciprocal root in vunary yields +infinity for
  // them.
  if (x <= 0.0f) return 0.0f;
  return std::sqrt(x);
}

// Scales x by 2^scale, rounds as op asks and clamps to the s32 range. For example 1.5 with scale 1
// gives 3. A NaN becomes the largest positive integer.
s32 vfpu_float_to_int(f32 x, u32 scale, u32 op) {
  if (x != x) return 0x7FFFFFFF;
  // Exact: a float times a power of two up to 2^31 always fits a double.
  const f64 a = std::ldexp(static_cast<f64>(x), static_cast<int>(scale & 31));
  f64 r;
  switch (op) {
    case OP_F2IN: {
      const f64 fl = std::floor(a);
      const f64 frac = a - fl;
      r = fl;
      // Rounds to nearest with ties to even. 2.5 has floor 2, which is even, and stays 2; 3.5 goes
      // to 4; -2.5 has floor -3, which is odd, and goes to -2.
      if (frac > 0.5 || (frac == 0.5 && std::fmod(fl, 2.0) != 0.0)) r = fl + 1.0;
      break;
    }
    case OP_F2IU: r = std::ceil(a); break;
    case OP_F2ID: r = std::floor(a); break;
    default: r = std::trunc(a); break;
  }
  // The clamps must precede the cast, because converting an out-of-range double to s32 is
  // undefined. They also catch both infinities.
  if (r >= 2147483648.0) return 0x7FFFFFFF;
  if (r <= -2147483648.0) return static_cast<s32>(0x80000000u);
  return static_cast<s32>(r);
}

void psp_vfpu_vadd(u32 vd, u32 vs, u32 vt, u32 size) {
  elementwise("vadd", false, false, vd, vs, vt, size, [](f32 a, f32 b) { return a + b; });
}

void psp_vfpu_vsub(u32 vd, u32 vs, u32 vt, u32 size) {
  elementwise("vsub", false, false, vd, vs, vt, size, [](f32 a, f32 b) { return a - b; });
}

void psp_vfpu_vmul(u32 vd, u32 vs, u32 vt, u32 size) {
  elementwise("vmul", false, false, vd, vs, vt, size, [](f32 a, f32 b) { return a * b; });
}

void psp_vfpu_vdiv(u32 vd, u32 vs, u32 vt, u32 size) {
  elementwise("vdiv", true, true, vd, vs, vt, size, [](f32 a, f32 b) { return a / b; });
}

void psp_vfpu_vmin(u32 vd, u32 vs, u32 vt, u32 size) {
  // A NaN on either side makes the comparison false and selects b: (NaN, 1) gives 1, but (1, NaN)
  // gives NaN. The operand order therefore matters, here and in vmax.
  elementwise("vmin", false, false, vd, vs, vt, size, [](f32 a, f32 b) { return a < b ? a : b; });
}

void psp_vfpu_vmax(u32 vd, u32 vs, u32 vt, u32 size) {
  elementwise("vmax", false, false, vd, vs, vt, size, [](f32 a, f32 b) { return a > b ? a : b; });
}

void psp_vfpu_vsge(u32 vd, u32 vs, u32 vt, u32 size) {
  // A NaN operand gives 0 here and in vslt too, so the two results are not always opposites.
  elementwise("vsge", true, true, vd, vs, vt, size, [](f32 a, f32 b) { return a >= b ? 1.0f : 0.0f; });
}

void psp_vfpu_vslt(u32 vd, u32 vs, u32 vt, u32 size) {
  elementwise("vslt", true, true, vd, vs, vt, size, [](f32 a, f32 b) { return a < b ? 1.0f : 0.0f; });
}

void psp_vfpu_vscl(u32 vd, u32 vs, u32 vt, u32 size) {
  if (stop_if_prefixed("vscl", size)) return;
  by_size(size, [&](auto n) {
    f32 s[4], t[4];
    vfpu_read_vector(VFPU_PREFIX_S, vs, n, s);
    // The factor is read as a single element, so a t swizzle that picks element 1, 2 or 3 finds 0
    // there.
    vfpu_read_vector(VFPU_PREFIX_T, vt, 1, t);
    f32 r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (u32 i = 0; i < n; ++i) r[i] = s[i] * t[0];
    vfpu_write_vector(vd, n, r, true);
  });
}

void psp_vfpu_vdot(u32 vd, u32 vs, u32 vt, u32 size) {
  if (stop_if_prefixed("vdot", size)) return;
  by_size(size, [&](auto n) {
    f32 s[4], t[4];
    vfpu_read_vector(VFPU_PREFIX_S, vs, n, s);
    vfpu_read_vector(VFPU_PREFIX_T, vt, n, t);
    f32 acc = 0.0f;
    // Summed from element 0 upwards with a rounding at each step; another order could change the
    // last bits.
    for (u32 i = 0; i < n; ++i) acc += s[i] * t[i];
    write_scalar(vd, acc);
  });
}

void psp_vfpu_vhdp(u32 vd, u32 vs, u32 vt, u32 size) {
  if (stop_if_listed("vhdp", size)) return;
  f32 s[4], t[4];
  const int n = vfpu_read_vector(VFPU_PREFIX_S, vs, size, s);
  vfpu_read_vector(VFPU_PREFIX_T, vt, size, t);
  f32 acc = 0.0f;
  // For size 3 the result is s0*t0 + s1*t1 + t2. The size check guarantees n is at least 1, so t[n
  // - 1] exists.
  for (int i = 0; i < n - 1; ++i) acc += s[i] * t[i];
  acc += t[n - 1];  // the last element of s counts as 1
  note_and_write_scalar("vhdp", vd, s, acc);
}

void psp_vfpu_vfad(u32 vd, u32 vs, u32 size) {
  if (stop_if_listed("vfad", size)) return;
  f32 s[4];
  const int n = vfpu_read_vector(VFPU_PREFIX_S, vs, size, s);
  f32 acc = 0.0f;
  for (int i = 0; i < n; ++i) acc += s[i];
  note_and_write_scalar("vfad", vd, s, acc);
}

void psp_vfpu_vdet(u32 vd, u32 vs, u32 vt, u32 size) {
  if (stop_if_listed("vdet", size)) return;
  f32 s[4], t[4];
  vfpu_read_vector(VFPU_PREFIX_S, vs, size, s);
  vfpu_read_vector(VFPU_PREFIX_T, vt, size, t);
  // Uses elements 0 and 1 whatever the size: (1, 2) and (3, 4) give 4 - 6 = -2. At size 1 the
  // missing elements read as 0.
  note_and_write_scalar("vdet", vd, s, s[0] * t[1] - t[0] * s[1]);
}

void psp_vfpu_vcrs(u32 vd, u32 vs, u32 vt, u32 size) {
  if (stop_if_listed("vcrs", size)) return;
  f32 s[4], t[4];
  vfpu_read_vector(VFPU_PREFIX_S, vs, size, s);
  vfpu_read_vector(VFPU_PREFIX_T, vt, size, t);
  // Holds only the first product of each cross-product term: (1, 2, 3) and (4, 5, 6) give (12, 12,
  // 5). Subtracting the same operation with s and t swapped completes the cross product.
  const f32 r[4] = {s[1] * t[2], s[2] * t[0], s[0] * t[1], 0.0f};
  vfpu_note_result("vcrs", s, r);
  vfpu_write_vector(vd, size, r, true);
}

void psp_vfpu_vcrsp(u32 vd, u32 vs, u32 vt, u32 size) {
  if (stop_if_listed("vcrsp", size)) return;
  f32 s[4], t[4];
  // The s and t prefixes have no effect on the operands, yet the write below still honours the d
  // prefix and clears all three flags.
  read_plain(vs, size, s);
  read_plain(vt, size, t);
  f32 r[4];
  // Size 3 is the full cross product: (1, 0, 0) and (0, 1, 0) give (0, 0, 1).
  if (size == 3) {
    r[0] = s[1] * t[2] - s[2] * t[1];
    r[1] = s[2] * t[0] - s[0] * t[2];
    r[2] = s[0] * t[1] - s[1] * t[0];
    r[3] = 0.0f;
  } else {
    // The quaternion product s * t with element 3 as the scalar part. Sizes 1 and 2 also come
    // here, with their missing elements as 0, and store just their first results. The order of the
    // terms fixes the rounding.
    r[0] = s[0] * t[3] + s[1] * t[2] - s[2] * t[1] + s[3] * t[0];
    r[1] = -(s[0] * t[2]) + s[1] * t[3] + s[2] * t[0] + s[3] * t[1];
    r[2] = s[0] * t[1] - s[1] * t[0] + s[2] * t[3] + s[3] * t[2];
    r[3] = -(s[0] * t[0]) - s[1] * t[1] - s[2] * t[2] + s[3] * t[3];
  }
  vfpu_note_result("vcrsp", s, r);
  vfpu_write_vector(vd, size, r, true);
}

void psp_vfpu_vocp(u32 vd, u32 vs, u32 size) {
  if (stop_if_listed("vocp", size)) return;
  f32 s[4];
  const int n = vfpu_read_vector(VFPU_PREFIX_S, vs, size, s);
  f32 r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (int i = 0; i < n; ++i) {
    // A NaN keeps its payload but loses its sign; any other value becomes 1 - x, so 0.25 gives
    // 0.75.
    r[i] = s[i] != s[i] ? vfpu_float(vfpu_bits(s[i]) & 0x7FFFFFFFu) : 1.0f - s[i];
  }
  vfpu_note_result("vocp", s, r);
  vfpu_write_vector(vd, size, r, true);
}

void psp_vfpu_vsgn(u32 vd, u32 vs, u32 size) {
  if (stop_if_listed("vsgn", size)) return;
  f32 s[4];
  const int n = vfpu_read_vector(VFPU_PREFIX_S, vs, size, s);
  f32 r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (int i = 0; i < n; ++i) {
    const u32 bits = vfpu_bits(s[i]);
    // The test is on the exponent bits, so denormals count as zero along with both zeros, and a
    // NaN gives 1 or -1 by its sign bit.
    if ((bits & 0x7F800000u) != 0) r[i] = (bits & 0x80000000u) ? -1.0f : 1.0f;
  }
  vfpu_note_result("vsgn", s, r);
  vfpu_write_vector(vd, size, r, true);
}

void psp_vfpu_vunary(u32 op, u32 vd, u32 vs, u32 size) {
  if (stop_if_prefixed("vunary", size)) return;
  // Checked before the loop, so its default case can only mean code 19.
  if (op > 19) [[unlikely]] {
    trap("vunary");
    return;
  }
  by_size(size, [&](auto n) {
    f32 s[4];
    vfpu_read_vector(VFPU_PREFIX_S, vs, n, s);
    f32 r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (u32 i = 0; i < n; ++i) {
      const f32 x = s[i];
      f32 y;
      switch (op) {
        case 0: y = x; break;
        case 1: y = vfpu_float(vfpu_bits(x) & 0x7FFFFFFFu); break;
        case 2: y = vfpu_float(vfpu_bits(x) ^ 0x80000000u); break;
        case 3: y = 0.0f; break;
        case 4: y = 1.0f; break;
        case 5: y = 1.0f / x; break;
        case 6: y = 1.0f / vfpu_sqrt(x); break;
        case 7: y = vfpu_sqrt(x); break;
        // Angles are in quarter turns: x = 1 is 90 degrees. The multiplier is a rounded constant,
        // so x = 2 does not give an exact zero.
        case 8: y = std::sin(x * QUARTER_TURN); break;
        case 9: y = std::cos(x * QUARTER_TURN); break;
        case 10: y = std::exp2(x); break;
        // The base-2 logarithm comes from the natural one. Zero gives -infinity and a negative
        // input gives a NaN.
        case 11: y = std::log(x) * LOG2_E; break;
        // The NaN test comes first because a NaN would fail both comparisons and end as 1. An
        // input of -0.0 is kept with its sign.
        case 12: y = x != x ? x : (x < 0.0f ? 0.0f : (x < 1.0f ? x : 1.0f)); break;
        case 13: y = x != x ? x : (x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x)); break;
        case 14: y = -1.0f / x; break;
        case 15: y = -std::sin(x * QUARTER_TURN); break;
        case 16: y = 1.0f / std::exp2(x); break;
        case 17: y = std::asin(x) * TWO_OVER_PI; break;
        // The integer is stored as raw bits in the float register: 3.7 leaves the pattern
        // 0x00000003, not the float 3.0.
        case OP_F2IZ: y = vfpu_float(static_cast<u32>(vfpu_float_to_int(x, 0, OP_F2IZ))); break;
        default: y = static_cast<f32>(static_cast<s32>(vfpu_bits(x))); break;
      }
      r[i] = y;
    }
    // Saturation is off for f2iz, since its results are integer bits that a clamp would read as
    // floats.
    vfpu_write_vector(vd, n, r, op != OP_F2IZ);
  });
}

void psp_vfpu_vcvt(u32 op, u32 vd, u32 vs, u32 size, u32 scale) {
  if (stop_if_prefixed("vcvt", size)) return;
  if (op < OP_F2IZ || op > OP_F2ID) [[unlikely]] {
    trap("vcvt");
    return;
  }
  f32 s[4];
  const int n = vfpu_read_vector(VFPU_PREFIX_S, vs, size, s);
  f32 r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (op == OP_I2F) {
    // The integer is divided by 2^scale: 256 with scale 8 gives 1.0. An s32 and its scaled value
    // are exact in a double, so only the cast to f32 rounds.
    const int shift = -static_cast<int>(scale & 31);
    for (int i = 0; i < n; ++i) {
      r[i] = static_cast<f32>(std::ldexp(static_cast<f64>(static_cast<s32>(vfpu_bits(s[i]))), shift));
    }
  } else {
    // In this direction the scale multiplies: 1.5 with scale 8 gives the integer 384.
    for (int i = 0; i < n; ++i) r[i] = vfpu_float(static_cast<u32>(vfpu_float_to_int(s[i], scale, op)));
  }
  vfpu_write_vector(vd, size, r, op == OP_I2F);
}

void psp_vfpu_vcmp(u32 condition, u32 vs, u32 vt, u32 size) {
  if (stop_if_prefixed("vcmp", size)) return;
  by_size(size, [&](auto n) {
    f32 s[4], t[4];
    vfpu_read_vector(VFPU_PREFIX_S, vs, n, s);
    vfpu_read_vector(VFPU_PREFIX_T, vt, n, t);
    // Nothing goes through vfpu_write_vector here, so the flags are cleared by hand, and only
    // after both reads have used them.
    vfpu_clear_prefixes();
    u32 bits = 0;
    bool any = false;
    bool all = true;
    for (u32 i = 0; i < n; ++i) {
      const f32 a = s[i];
      const f32 b = t[i];
      bool c;
      // Codes 0-7 compare s with t, apart from the constant 0 and 4; codes 8-15 test s alone. With
      // a NaN operand 5 is true but 1, 2, 3, 6 and 7 are false, so 6 is not simply the negation of
      // 2.
      switch (condition & 15) {
        case 0: c = false; break;
        case 1: c = a == b; break;
        case 2: c = a < b; break;
        case 3: c = a <= b; break;
        case 4: c = true; break;
        case 5: c = !(a == b); break;
        case 6: c = a >= b; break;
        case 7: c = a > b; break;
        case 8: c = a == 0.0f; break;
        case 9: c = a != a; break;
        case 10: c = std::isinf(a); break;
        case 11: c = is_nan_or_inf(a); break;
        case 12: c = !(a == 0.0f); break;
        case 13: c = a == a; break;
        case 14: c = !std::isinf(a); break;
        default: c = !is_nan_or_inf(a); break;
      }
      if (c) {
        bits |= 1u << i;
        any = true;
      } else {
        all = false;
      }
    }
    // Element bits at or past the size keep their old values. At size 2 the mask is 0x33: an old
    // word 0x2E keeps 0x0C, and a pass in element 0 alone adds 0x11, which gives 0x1D.
    const u32 mask = ((1u << n) - 1) | 0x30;
    const u32 now = bits | (any ? 0x10u : 0) | (all ? 0x20u : 0);
    guest_regs.vfpu_cc = (guest_regs.vfpu_cc & ~mask) | now;
  });
}

void psp_vfpu_vcmov(u32 vd, u32 vs, u32 size, u32 word) {
  if (stop_if_listed("vcmov", size)) return;
  f32 s[4], d[4];
  const int n = vfpu_read_vector(VFPU_PREFIX_S, vs, size, s);
  // The old destination is read as operand t, so a t prefix changes the elements that are kept.
  // Those elements are written back too, through the d prefix.
  vfpu_read_vector(VFPU_PREFIX_T, vd, size, d);
  const u32 k = (word >> 16) & 7;
  const u32 sense = (word >> 19) & 1;
  const u32 cc = guest_regs.vfpu_cc;
  f32 r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (int i = 0; i < n; ++i) {
    // Selector 6 gives each element its own condition bit; any other selector applies one bit to
    // all of them. With condition word 0x5, selector 6 and sense 0, elements 0 and 2 come from s;
    // sense 1 takes 1 and 3 instead.
    const u32 bit = k == 6 ? (cc >> i) & 1 : (cc >> k) & 1;
    r[i] = (sense ^ bit) ? s[i] : d[i];
  }
  vfpu_note_result("vcmov", s, r);
  vfpu_write_vector(vd, size, r, true);
}

void psp_vfpu_vrot(u32 vd, u32 vs, u32 size, u32 imm) {
  if (stop_if_listed("vrot", size)) return;
  const f32 a = guest_regs.v[vfpu_single_slot(vs)];
  f32 angle = a;
  // A source prefix changes the angle of the sine only; the cosine below still uses the register's
  // own value.
  if (g_vfpu_prefix.flags & (1u << VFPU_PREFIX_S)) {
    // Element 0 of (a, 0, 0, 0) through the prefix's swizzle, absolute and constant bits only.
    const u32 w = g_vfpu_prefix.word[VFPU_PREFIX_S];
    const u32 swizzle = w & 3;
    const u32 abs_bit = (w >> 8) & 1;
    if ((w >> 12) & 1) {
      angle = vfpu_float(VFPU_PREFIX_CONSTANTS[abs_bit * 4 + swizzle]);
    } else {
      // The angle is a single element, so a swizzle to any other position selects 0.
      angle = swizzle == 0 ? a : 0.0f;
      if (abs_bit) angle = vfpu_float(vfpu_bits(angle) & 0x7FFFFFFFu);
    }
  }
  f32 sine = std::sin(angle * QUARTER_TURN);
  const f32 cosine = std::cos(a * QUARTER_TURN);
  if (imm & 0x10) sine = -sine;
  const u32 c = imm & 3;
  const u32 p = (imm >> 2) & 3;
  f32 r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // Equal positions fill the vector with the sine before the cosine replaces one element;
  // otherwise the rest stay 0. For imm 0x04 the result is (cos, sin, 0, 0), and for imm 0 it is
  // (cos, sin, sin, sin).
  if (p == c) {
    r[0] = r[1] = r[2] = r[3] = sine;
  } else {
    r[p] = sine;
  }
  r[c] = cosine;
  // When the destination covers the source register, the cosine is computed again from the result
  // assigned to that register, not from the angle. Slots of different matrices never coincide, so
  // the matrix test skips the search.
  if (((vd >> 2) & 7) == ((vs >> 2) & 7)) {
    int slots[4];
    const int n = vfpu_vector_indices(vd, size, slots);
    const int vs_slot = vfpu_single_slot(vs);
    for (int e = 0; e < n; ++e) {
      if (slots[e] == vs_slot) {
        r[c] = std::cos(r[e] * QUARTER_TURN);
        break;
      }
    }
  }
  // Removes saturation and write mask for the cosine element alone, so it is always stored as
  // computed. For c = 1 this clears bits 2-3 and bit 9 of the word.
  if (g_vfpu_prefix.flags & (1u << VFPU_PREFIX_D)) {
    g_vfpu_prefix.word[VFPU_PREFIX_D] &= ~((3u << (2 * c)) | (1u << (8 + c)));
  }
  const f32 in[4] = {angle, 0.0f, 0.0f, 0.0f};
  vfpu_note_result("vrot", in, r);
  vfpu_write_vector(vd, size, r, true);
}

void psp_vfpu_vidt(u32 vd, u32 size) {
  if (stop_if_prefixed("vidt", size)) return;
  f32 r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // The register number places the 1: at size 4, vd & 3 = 2 gives (0, 0, 1, 0), so four successive
  // vectors form an identity matrix. Size 2 uses bit 0 alone, which keeps the 1 inside the pair.
  r[size == 2 ? vd & 1 : vd & 3] = 1.0f;
  vfpu_write_vector(vd, size, r, true);
}

void psp_vfpu_vcst(u32 vd, u32 index, u32 size) {
  // Only the size can stop this operation; the compatibility switch is not asked.
  if (bad_size(size)) [[unlikely]] {
    trap("vcst");
    return;
  }
  const f32 k = vfpu_float(index < 20 ? VCST_CONSTANTS[index] : 0);
  const f32 r[4] = {k, k, k, k};
  vfpu_write_vector(vd, size, r, true);
}

void psp_vfpu_vmidt(u32 vd, u32 size) {
  // Matrix reads and writes never touch the flags, so each matrix operation clears them itself,
  // even when it then traps.
  vfpu_clear_prefixes();
  if (bad_size(size)) [[unlikely]] {
    trap("vmidt");
    return;
  }
  f32 m[16];
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;  // [i][i] at i * 4 + i
  vfpu_write_matrix(vd, size, m);
}

void psp_vfpu_vmmov(u32 vd, u32 vs, u32 size) {
  vfpu_clear_prefixes();
  if (bad_size(size)) [[unlikely]] {
    trap("vmmov");
    return;
  }
  f32 m[16];
  // The copy is complete before the write, so vd may name the same matrix with bit 5 flipped,
  // which transposes it in place.
  vfpu_read_matrix(vs, size, m);
  vfpu_write_matrix(vd, size, m);
}

void psp_vfpu_vmmul(u32 vd, u32 vs, u32 vt, u32 size) {
  vfpu_clear_prefixes();
  if (bad_size(size)) [[unlikely]] {
    trap("vmmul");
    return;
  }
  by_size(size, [&](auto n) {
    f32 s[16], t[16], d[16];
    vfpu_read_matrix(vs, n, s);
    vfpu_read_matrix(vt, n, t);
    for (u32 i = 0; i < n; ++i) {
      for (u32 j = 0; j < n; ++j) {
        f32 acc = 0.0f;
        // Entry [i][j] pairs line j of s with line i of t. With s = [[1, 2], [3, 4]] and t = [[5,
        // 6], [7, 8]], d[0][1] is 3*5 + 4*6 = 39. The results stay in d until all are done, so vd
        // may overlap a source.
        for (u32 k = 0; k < n; ++k) acc += s[j * 4 + k] * t[i * 4 + k];
        d[i * 4 + j] = acc;
      }
    }
    vfpu_write_matrix(vd, n, d);
  });
}

void psp_vfpu_vmscl(u32 vd, u32 vs, u32 vt, u32 size) {
  vfpu_clear_prefixes();
  if (bad_size(size)) [[unlikely]] {
    trap("vmscl");
    return;
  }
  f32 m[16];
  vfpu_read_matrix(vs, size, m);
  // Read before the write, so the factor may lie inside the destination matrix.
  const f32 x = guest_regs.v[vfpu_single_slot(vt)];
  const int n = static_cast<int>(size);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) m[i * 4 + j] *= x;
  }
  vfpu_write_matrix(vd, size, m);
}

void psp_vfpu_vtfm(u32 vd, u32 vm, u32 vt, u32 size_code) {
  vfpu_clear_prefixes();
  const u32 low = size_code & 7;
  const u32 high = (size_code >> 4) & 7;
  const u32 n = high != 0 ? high : low;
  // The vector is never longer than the matrix side. Code 0x43 gives a 4x4 matrix with a 3-element
  // vector; code 0x04 gives 4 for both.
  const u32 vsize = low < n ? low : n;
  if (bad_size(n) || bad_size(vsize)) [[unlikely]] {
    trap("vtfm");
    return;
  }
  by_size(n, [&](auto ni) {
    f32 m[16], v[4];
    vfpu_read_matrix(vm, ni, m);
    read_plain(vt, vsize, v);
    // Only the last element becomes 1; if the vector is shorter by more than one, the elements
    // between stay 0.
    if (vsize < ni) v[ni - 1] = 1.0f;  // the homogeneous form
    f32 r[4];
    for (u32 j = 0; j < ni; ++j) {
      f32 acc = 0.0f;
      for (u32 h = 0; h < ni; ++h) acc += m[j * 4 + h] * v[h];
      r[j] = acc;
    }
    int slots[4];
    vfpu_vector_indices(vd, ni, slots);
    // Stored directly, since the prefixes are already cleared, and only after the whole product is
    // in r, so vd may overlap vm or vt.
    for (u32 j = 0; j < ni; ++j) guest_regs.v[slots[j]] = r[j];
  });
}
