/*
 * Checks the VFPU emulation through its own entry points: how register numbers map to slots of the
 * 128-float bank, loads and stores, control registers, operand prefixes, the compatibility switch,
 * traps and the statistics line. Every suite name is an alias of one fixture, which clears the
 * bank, the VFPU state and TARROW_VFPU_COMPAT before a case, so exact trap and call counts can be
 * expected. Prefixes, counters and the bank are global, so within a case the order of calls
 * matters: a prefix set on one line changes or is consumed by a later operation. Results are
 * mostly compared as bit patterns, which tells -0.0 from 0.0 and lets NaN payloads be checked.
 * Messages are checked by capturing stderr around the calls that print them.
 */
#include "host/core/vfpu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/core/guest_memory.h"
#include "host/core/vfpu_bank.h"
#include "host/core/vfpu_test_support.h"

namespace {

using namespace vfpu_test;

using VfpuOperands = VfpuFixture;
using VfpuLoadStore = VfpuFixture;
using VfpuControl = VfpuFixture;
using VfpuPrefix = VfpuFixture;
using VfpuCompat = VfpuFixture;
using VfpuTrap = VfpuFixture;
using VfpuStats = VfpuFixture;

// Counts matches, not lines; callers get a line count by passing text that occurs once per line,
// often with its newline.
int count_lines(const std::string& text, const char* needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// For a single register, bits 0-1 are the column, bits 2-4 the matrix and bits 5-6 the row, and
// the slot is column * 32 + matrix * 4 + row. 0x5E is column 2, matrix 7, row 2, which gives 64 +
// 28 + 2 = 94.
TEST_F(VfpuOperands, SingleRegisterSlots) {
  struct Case {
    u32 reg;
    int slot;
  };
  const Case CASES[] = {
      {0x00, 0},
      {0x25, 37},   // column 1, matrix 1, row 1: 1 * 32 + 1 * 4 + 1
      {0x01, 32},   // column 1
      {0x04, 4},    // matrix 1
      {0x20, 1},    // row 1
      {0x7F, 127},  // 3 * 32 + 7 * 4 + 3
      {0x5E, 2 * 32 + 7 * 4 + 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "reg 0x" << std::hex << c.reg);
    EXPECT_EQ(vfpu_single_slot(c.reg), c.slot);
    // The -1 filler is no valid slot, so an element that was never written shows. A vector of size
    // 1 must agree with the single-register mapping.
    int slots[4] = {-1, -1, -1, -1};
    EXPECT_EQ(vfpu_vector_indices(c.reg, 1, slots), 1);
    EXPECT_EQ(slots[0], c.slot);
  }
}

// For sizes above 1, bit 5 chooses a row instead of a column, bits 0-1 number that line, and bit 6
// moves the start: by 2 for pairs and quads, by 1 for triples. Quads wrap within their line: 0x61
// is row 1 from column 2, so the columns run 2, 3, 0, 1 and the slots 65, 97, 1, 33. Sizes 0 and 5
// yield a count of 0.
TEST_F(VfpuOperands, VectorExpansion) {
  struct Case {
    u32 reg, size;
    int count;
    int slots[4];
  };
  const Case CASES[] = {
      {0x00, 4, 4, {0, 1, 2, 3}},               // column 0 of matrix 0, rows in order
      {0x40, 4, 4, {2, 3, 0, 1}},               // start 2, wrapping: rows 2, 3, 0, 1
      {0x20, 4, 4, {0, 32, 64, 96}},            // row 0: columns 0-3
      {0x61, 4, 4, {65, 97, 1, 33}},            // row 1 from column 2, wrapping
      {0x40, 3, 3, {1, 2, 3}},                  // triple: start 1
      {0x60, 3, 3, {32, 64, 96}},               // row triple from column 1
      {0x45, 2, 2, {32 + 4 + 2, 32 + 4 + 3}},   // pair in column 1 of matrix 1 from row 2
      {0x26, 2, 2, {4 + 2, 32 + 4 + 2}},        // row pair: columns 0, 1 of row 2, matrix 1
      {0x1F, 4, 4, {96 + 28, 96 + 28 + 1, 96 + 28 + 2, 96 + 28 + 3}},
      {0x00, 0, 0, {}},
      {0x00, 5, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "reg 0x" << std::hex << c.reg << " size " << c.size);
    int slots[4] = {-1, -1, -1, -1};
    // The count must match before the loop below, which uses it to index both arrays.
    ASSERT_EQ(vfpu_vector_indices(c.reg, c.size, slots), c.count);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(slots[i], c.slots[i]) << "element " << i;
  }
}

// Bit 5 transposes the matrix. For matrix 1, vector 0, element 1 is slot 5 with 0x04 (column 0,
// row 1) but slot 36 with 0x24 (column 1, row 0).
TEST_F(VfpuOperands, MatrixExpansionAndTranspose) {
  struct Case {
    u32 reg, size;
    bool transposed;
  };
  const Case CASES[] = {
      {0x04, 4, false}, {0x24, 4, true}, {0x08, 3, false}, {0x28, 3, true},
      {0x1C, 2, false}, {0x47, 4, false},  // bits 0, 1 and 6 are ignored
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "reg 0x" << std::hex << c.reg << " size " << c.size);
    int slots[16];
    const int n = vfpu_matrix_indices(c.reg, c.size, slots);
    ASSERT_EQ(n, static_cast<int>(c.size));
    const int m4 = static_cast<int>((c.reg >> 2) & 7) * 4;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        // The output keeps a stride of 4 for every size, so a 2x2 matrix fills entries 0, 1, 4 and
        // 5 and the others must not be read.
        EXPECT_EQ(slots[i * 4 + j], c.transposed ? j * 32 + m4 + i : i * 32 + m4 + j) << i << "," << j;
      }
    }
  }
  int slots[16];
  EXPECT_EQ(vfpu_matrix_indices(0, 0, slots), 0);
  EXPECT_EQ(vfpu_matrix_indices(0, 5, slots), 0);
}

TEST_F(VfpuLoadStore, QuadAndSingleFollowTheOperandLayout) {
  // The fixture resets registers and VFPU state but not guest memory, which the loads and stores
  // below need.
  ASSERT_EQ(psp_mem_init(), 0);
  const u32 base = 0x08801000;
  for (u32 i = 0; i < 4; ++i) psp_store_float(base + 4 * i, static_cast<f32>(i + 1));
  fill_sentinels();

  // Register 0x40 starts at row 2 and wraps, so the four words at base land in slots 2, 3, 0, 1.
  psp_vfpu_lv_q(0x40, base + 7);  // low 4 address bits are cleared
  EXPECT_EQ(guest_regs.v[2], 1.0f);
  EXPECT_EQ(guest_regs.v[3], 2.0f);
  EXPECT_EQ(guest_regs.v[0], 3.0f);
  EXPECT_EQ(guest_regs.v[1], 4.0f);

  psp_vfpu_lv_q(0x25, base);  // row 1 of matrix 1: columns 0-3
  EXPECT_EQ(get_vec(0x25, 4), bits4({1, 2, 3, 4}));
  EXPECT_EQ(guest_regs.v[4 + 1], 1.0f);
  EXPECT_EQ(guest_regs.v[96 + 4 + 1], 4.0f);

  psp_vfpu_lv_s(0x7F, base + 6);  // low 2 bits cleared: the word at +4
  EXPECT_EQ(guest_regs.v[127], 2.0f);

  // A prefix does not touch loads or stores, nor do they consume it.
  psp_vfpu_set_prefix(VFPU_PREFIX_D, 0xF00);
  // The pending destination prefix 0xF00 would mask all four elements of an operation. The store
  // still writes them, in the wrapped order of 0x40, so memory gets back 1, 2, 3, 4.
  psp_vfpu_sv_q(0x40, base + 0x20);
  // The address rounds down to base + 0x30, the word right after the quad.
  psp_vfpu_sv_s(0x7F, base + 0x33);
  EXPECT_EQ(psp_load_float(base + 0x20), 1.0f);
  EXPECT_EQ(psp_load_float(base + 0x24), 2.0f);
  EXPECT_EQ(psp_load_float(base + 0x28), 3.0f);
  EXPECT_EQ(psp_load_float(base + 0x2C), 4.0f);
  EXPECT_EQ(psp_load_float(base + 0x30), 2.0f);
  EXPECT_EQ(psp_vfpu_read_reg(130), 0xF00u);

  // NaN payloads travel bit for bit.
  psp_store_u32(base + 0x40, 0x7FA00001);
  psp_vfpu_lv_s(0x00, base + 0x40);
  psp_vfpu_sv_s(0x00, base + 0x44);
  EXPECT_EQ(psp_load_u32(base + 0x44), 0x7FA00001u);
}

// Numbers 0-127 reach the bank as raw bits through the single-register mapping, 128-130 are the s,
// t and d prefix words, and 131 is the condition code. Other numbers that hold nothing read as 0.
TEST_F(VfpuControl, ReadAndWriteNumbers) {
  struct Case {
    u32 number, want;
  };
  // 0xE4 is the identity swizzle: its two-bit fields, lowest first, select elements 0, 1, 2, 3.
  const Case FRESH[] = {{128, 0xE4}, {129, 0xE4}, {130, 0}, {131, 0}, {135, 0x7772CEAB},
                        {133, 0},    {132, 0},    {255, 0}};
  for (const Case& c : FRESH) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(psp_vfpu_read_reg(c.number), c.want);
  }

  psp_vfpu_write_reg(0x25, 0x3F800000);
  EXPECT_EQ(guest_regs.v[37], 1.0f);
  EXPECT_EQ(psp_vfpu_read_reg(0x25), 0x3F800000u);

  // Six condition bits are kept, so 0xFF becomes 0x3F.
  psp_vfpu_write_reg(131, 0xFF);
  EXPECT_EQ(guest_regs.vfpu_cc, 0x3Fu);
  EXPECT_EQ(psp_vfpu_read_reg(131), 0x3Fu);

  psp_vfpu_write_reg(128, 0x1B);
  psp_vfpu_write_reg(129, 0x0);
  psp_vfpu_write_reg(130, 0x55);
  EXPECT_EQ(psp_vfpu_read_reg(128), 0x1Bu);
  EXPECT_EQ(psp_vfpu_read_reg(129), 0x0u);
  EXPECT_EQ(psp_vfpu_read_reg(130), 0x55u);

  psp_vfpu_write_reg(135, 1);  // read-only and unknown numbers are ignored
  psp_vfpu_write_reg(140, 1);
  EXPECT_EQ(psp_vfpu_read_reg(135), 0x7772CEABu);

  // An operation consumes the prefixes: defaults read back again.
  psp_vfpu_vadd(0, 0, 0, 1);
  EXPECT_EQ(psp_vfpu_read_reg(128), 0xE4u);
  EXPECT_EQ(psp_vfpu_read_reg(130), 0u);
}

// A source prefix holds, per element, a two-bit selector in bits 0-7, an absolute flag in bits
// 8-11, a constant flag in bits 12-15 and a negate flag in bits 16-19. With the constant flag the
// selector picks 0, 1, 2 or 1/2, and the absolute flag then switches to 3, 1/3, 1/4 or 1/6.
// Negation comes last: 0x101FF selects element 3, turns -8 into 8 and then back into -8.
TEST_F(VfpuPrefix, SourcePrefixTable) {
  struct Case {
    const char* what;
    u32 word;
    int count;
    std::array<u32, 4> in, want;
  };
  const u32 nan_payload = 0x7FA00001;
  const Case CASES[] = {
      {"identity", 0xE4, 4, bits4({1, 2, 3, 4}), bits4({1, 2, 3, 4})},
      {"reverse", 0x1B, 4, bits4({1, 2, 3, 4}), bits4({4, 3, 2, 1})},
      {"constant 2 everywhere", 0xF0AA, 4, bits4({1, 2, 3, 4}), bits4({2, 2, 2, 2})},
      {"negate element 1", 0x200E4, 4, bits4({1, 2, 3, 4}), bits4({1, -2, 3, 4})},
      {"absolute all", 0xFE4, 4, bits4({-1, -0.0f, -INF, 4}), bits4({1, 0.0f, INF, 4})},
      {"constants 0 1 2 1/2", 0xF0E4, 4, bits4({9, 9, 9, 9}), {0x00000000, 0x3F800000, 0x40000000, 0x3F000000}},
      {"constants 3 1/3 1/4 1/6", 0xFFE4, 4, bits4({9, 9, 9, 9}), {0x40400000, 0x3EAAAAAB, 0x3E800000, 0x3E2AAAAB}},
      {"negated constant", 0x11001, 1, bits4({9, 9, 9, 9}), bits4({-1, 9, 9, 9})},
      {"negated zero constant", 0x11000, 1, bits4({9, 0, 0, 0}), bits4({-0.0f, 0, 0, 0})},
      {"swizzle past the size is 0", 0x0F, 2, bits4({1, 2, 0, 0}), bits4({0, 0, 0, 0})},
      {"elements past the count untouched", 0x1B, 2, bits4({1, 2, 7, 8}), bits4({8, 7, 7, 8})},
      {"abs then negate", 0x101FF, 1, bits4({5, 6, 7, -8}), bits4({-8, 6, 7, -8})},
      {"NaN sign flips, payload kept", 0x10000 | 0xE4, 1, {nan_payload, 0, 0, 0}, {nan_payload | 0x80000000u, 0, 0, 0}},
      {"abs clears a NaN sign", 0x100 | 0xE4, 1, {0xFFC00002, 0, 0, 0}, {0x7FC00002, 0, 0, 0}},
      {"denormal kept, negated", 0x10000 | 0xE4, 1, bits4({DENORM, 0, 0, 0}), bits4({-DENORM, 0, 0, 0})},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    f32 v[4];
    for (int i = 0; i < 4; ++i) v[i] = F(c.in[i]);
    // The selector can reach beyond the count, so all four inputs must hold defined values. With
    // 0x1B and a count of 2, elements 0 and 1 take 8 and 7 from elements 3 and 2.
    vfpu_apply_source_prefix(c.word, v, c.count);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(B(v[i]), c.want[i]) << "element " << i;
  }
}

TEST_F(VfpuPrefix, SourcePrefixAppliesPerOperandAndOnlyWhenSet) {
  set_vec(0x00, 4, {1, 2, 3, 4});
  set_vec(0x04, 4, {10, 20, 30, 40});
  psp_vfpu_set_prefix(VFPU_PREFIX_S, 0x1B);     // s reversed
  psp_vfpu_set_prefix(VFPU_PREFIX_T, 0xF0000 | 0xE4);  // t negated
  psp_vfpu_vadd(0x08, 0x00, 0x04, 4);
  // The s operand arrives as 4, 3, 2, 1 and t as -10, -20, -30, -40, so the first sum is -6.
  EXPECT_EQ(get_vec(0x08, 4), bits4({4 - 10, 3 - 20, 2 - 30, 1 - 40}));

  psp_vfpu_vadd(0x08, 0x00, 0x04, 4);  // the prefixes were consumed
  EXPECT_EQ(get_vec(0x08, 4), bits4({11, 22, 33, 44}));

  // A prefix word kept from before does nothing once its flag is clear.
  psp_vfpu_write_reg(128, 0x1B);
  psp_vfpu_vadd(0x08, 0x00, 0x04, 4);
  // Only this second sum is checked: a reversed s would give 14 in element 0 instead of 11.
  psp_vfpu_vadd(0x0C, 0x00, 0x04, 4);
  EXPECT_EQ(get_vec(0x0C, 4), bits4({11, 22, 33, 44}));
}

// A destination prefix holds a two-bit clamp mode per element in bits 0-7 (1 clamps to 0..1, 3 to
// -1..1) and a write mask in bits 8-11. In 0xE01 elements 1-3 are masked and keep the old bank
// contents, while element 0 is clamped from 1.5 to 1.
TEST_F(VfpuPrefix, DestinationSaturationAndMask) {
  struct Case {
    const char* what;
    u32 word;
    bool floats;
    std::array<u32, 4> values, want;
  };
  const u32 S = 0xDEAD0000;  // left in the bank before the write
  const u32 qnan = 0x7FC00000;
  const Case CASES[] = {
      {"clamp 0..1", 0x55, true, bits4({-0.5f, 1.5f, NaN, 0.25f}), {0, 0x3F800000, qnan, B(0.25f)}},
      {"clamp -1..1", 0xFF, true, bits4({-2, 2, -0.5f, -INF}), bits4({-1, 1, -0.5f, -1})},
      {"NaN kept under -1..1", 0xFF, true, {0xFFC00003, 0, 0, 0}, {0xFFC00003, 0, 0, 0}},
      {"-0.0 is not negative", 0x55, true, bits4({-0.0f, DENORM, -DENORM, INF}), bits4({-0.0f, DENORM, 0, 1})},
      {"modes 0 and 2 leave the value", 0x88, true, bits4({-5, 7, -5, 7}), bits4({-5, 7, -5, 7})},
      {"only element 0, clamped", 0xE01, true, bits4({1.5f, 2, 3, 4}), {0x3F800000, S + 1, S + 2, S + 3}},
      {"masks on integer bits, no clamp", 0x0A55, false, {0xC0000000, 0x00000002, 0x80000005, 7},
       {0xC0000000, S + 1, 0x80000005, S + 3}},
      {"all masked", 0xF00, true, bits4({1, 2, 3, 4}), {S, S + 1, S + 2, S + 3}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) guest_regs.v[i] = F(S + static_cast<u32>(i));
    f32 values[4];
    for (int i = 0; i < 4; ++i) values[i] = F(c.values[i]);
    psp_vfpu_set_prefix(VFPU_PREFIX_D, c.word);
    testing::internal::CaptureStderr();  // the "pfx" trace
    // The last argument says whether the values are floats. When false, clamping is skipped but
    // masks still apply: 0x0A55 keeps elements 1 and 3 and writes 0 and 2 unchanged. The write
    // also consumes the prefixes, even when all elements are masked.
    vfpu_write_vector(0x00, 4, values, c.floats);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(get_vec(0x00, 4), c.want);
    EXPECT_FALSE(vfpu_prefix_any());
  }
}

TEST_F(VfpuPrefix, SetSingleIgnoresAndClearsPrefixes) {
  psp_vfpu_set_prefix(VFPU_PREFIX_D, 0xF00);
  psp_vfpu_set_prefix(VFPU_PREFIX_S, 0x1B);
  psp_vfpu_set_prefix(7, 0x1234);  // a selector past d is ignored
  // With 0xF00 obeyed, element 0 would be masked and slot 37 would stay at zero.
  psp_vfpu_set_single(0x25, 1.5f);
  EXPECT_EQ(guest_regs.v[37], 1.5f);
  EXPECT_FALSE(vfpu_prefix_any());
}

TEST_F(VfpuCompat, OffWhenUnsetEmptyOrZero) {
  // In the last value the leading 0 wins over the name listed after it.
  const char* const VALUES[] = {nullptr, "", "0", "0,vadd"};
  for (const char* value : VALUES) {
    SCOPED_TRACE(value ? value : "(unset)");
    // Each value starts from reset state, so nothing settled for the previous value carries over.
    vfpu_state_reset();
    if (value) setenv("TARROW_VFPU_COMPAT", value, 1);
    else unsetenv("TARROW_VFPU_COMPAT");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(vfpu_compat_enabled("vadd"));
    EXPECT_FALSE(vfpu_compat_enabled("prefix"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

TEST_F(VfpuCompat, ListedNamesTrapAndOthersRun) {
  setenv("TARROW_VFPU_COMPAT", "vdot,prefix", 1);
  set_vec(0x00, 4, {1, 2, 3, 4});
  set_vec(0x04, 4, {1, 1, 1, 1});
  guest_regs.v[8] = 99.0f;  // destination column 0 of matrix 2

  testing::internal::CaptureStderr();
  // 0xE4 changes no operand, yet setting it makes the next operation count as prefixed. That is
  // why vadd, which is not listed itself, traps on the listed name "prefix".
  psp_vfpu_set_prefix(VFPU_PREFIX_S, 0xE4);
  psp_vfpu_vadd(0x08, 0x00, 0x04, 1);  // prefixed: traps, writes nothing
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "tarrow: VFPU compat: vdot,prefix\ntarrow: VFPU vadd at 0x00000000 not implemented\n");
  EXPECT_EQ(guest_regs.v[8], 99.0f);
  EXPECT_FALSE(vfpu_prefix_any());
  EXPECT_EQ(vfpu_trap_count(), 1u);

  psp_vfpu_vadd(0x08, 0x00, 0x04, 1);  // unprefixed: runs
  EXPECT_EQ(guest_regs.v[8], 2.0f);

  EXPECT_TRUE(vfpu_compat_enabled("vdot"));
  EXPECT_FALSE(vfpu_compat_enabled("vdo"));   // whole names only
  EXPECT_FALSE(vfpu_compat_enabled("vdiv"));
  testing::internal::CaptureStderr();
  psp_vfpu_vdiv(0x08, 0x00, 0x04, 1);  // an own-name operation not listed runs
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(guest_regs.v[8], 1.0f);
  EXPECT_EQ(vfpu_trap_count(), 1u);
}

// A value of 1 enables every name, but an operation still traps only on a name it asks about.
TEST_F(VfpuCompat, OneListsEveryName) {
  setenv("TARROW_VFPU_COMPAT", "1", 1);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(vfpu_compat_enabled("vrot"));
  EXPECT_TRUE(vfpu_compat_enabled("anything"));
  guest_regs.v[0] = 5.0f;
  psp_vfpu_vdiv(0x00, 0x00, 0x00, 1);  // own name: traps even unprefixed
  psp_vfpu_vadd(0x00, 0x00, 0x00, 1);  // consults "prefix" only when prefixed: runs
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_lines(err, "tarrow: VFPU compat: 1\n"), 1);
  EXPECT_EQ(count_lines(err, "tarrow: VFPU vdiv at 0x00000000 not implemented\n"), 1);
  // Both outcomes show in one number: vdiv trapped and left 5, then vadd ran and made 5 + 5 = 10.
  // Had vdiv run, 5 / 5 followed by the addition would give 2.
  EXPECT_EQ(guest_regs.v[0], 10.0f);
}

TEST_F(VfpuCompat, LongValueIsCut) {
  // The name vadd begins at offset 401, well past the part of the value that is kept.
  std::string value(400, 'x');
  value += ",vadd";
  setenv("TARROW_VFPU_COMPAT", value.c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(vfpu_compat_enabled("vadd"));  // past the 256-byte list
  testing::internal::GetCapturedStderr();
}

TEST_F(VfpuTrap, SixteenMessagesThenOneSuppressionLine) {
  testing::internal::CaptureStderr();
  for (int i = 0; i < 16; ++i) vfpu_trap(0, "vunary");
  const std::string first = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_lines(first, "tarrow: VFPU vunary at 0x00000000 not implemented\n"), 16);

  // Separate captures pin down which call prints what: the 17th trap prints the suppression line
  // and the 18th nothing, while the counter still reaches 18.
  testing::internal::CaptureStderr();
  vfpu_trap(0, "vunary");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tarrow: (further VFPU traps suppressed)\n");

  testing::internal::CaptureStderr();
  vfpu_trap(0, "vunary");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(vfpu_trap_count(), 18u);
}

// Tracing is limited per name, so vrot and vcrs get their own lines after vdiv has used its three.
TEST_F(VfpuStats, CountsCallsNanInfAndTracesFirstThree) {
  const f32 in[4] = {1, 2, 3, 4};
  const f32 fine[4] = {0.5f, 0, 0, 0};
  const f32 inf[4] = {0, 0, 0, INF};
  const f32 nan[4] = {NaN, 0, 0, 0};
  testing::internal::CaptureStderr();
  vfpu_note_result("vdiv", in, fine);
  vfpu_note_result("vdiv", in, inf);
  vfpu_note_result("vrot", in, fine);
  vfpu_note_result("vdiv", in, nan);
  vfpu_note_result("vdiv", in, fine);  // 4th call: counted, not traced
  // A prefix word of 0 still counts as set, which puts "(prefixed)" on the vcrs trace.
  psp_vfpu_set_prefix(VFPU_PREFIX_T, 0);
  vfpu_note_result("vcrs", in, fine);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_lines(err, "vfpu: vdiv "), 3);
  EXPECT_NE(err.find("vfpu: vdiv   in 1 2 3 4 -> 0.5 0 0 0\n"), std::string::npos);
  EXPECT_NE(err.find("vfpu: vcrs   in 1 2 3 4 -> 0.5 0 0 0 (prefixed)\n"), std::string::npos);

  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  vfpu_print_stats(out);
  std::rewind(out);
  char text[256] = {};
  ASSERT_NE(std::fgets(text, sizeof text, out), nullptr);
  std::fclose(out);
  // Names appear in order of first use. The second number counts calls with a NaN or infinity in
  // the result: for vdiv, the inf and nan calls out of four.
  EXPECT_STREQ(text, "VFPU new ops (calls, NaN/inf results): vdiv 4/2 vrot 1/0 vcrs 1/0\n");
}

TEST_F(VfpuStats, NoLineWhenNoOperationRan) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  vfpu_print_stats(out);
  // The position is still 0, so not even a heading was written.
  EXPECT_EQ(std::ftell(out), 0);
  std::fclose(out);
}

TEST_F(VfpuStats, TableHoldsThirtyTwoNames) {
  // Each name has its own static buffer, so its text stays valid and unchanged however long the
  // table refers to it.
  static char names[40][8];
  const f32 zero[4] = {};
  testing::internal::CaptureStderr();
  for (int i = 0; i < 40; ++i) {
    std::snprintf(names[i], sizeof names[i], "op%02d", i);
    vfpu_note_result(names[i], zero, zero);
  }
  testing::internal::GetCapturedStderr();
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  vfpu_print_stats(out);
  std::rewind(out);
  // Thirty-two entries of nine characters plus the heading pass 300 characters, so a 256-byte
  // buffer would cut the line before op31.
  char text[1024] = {};
  ASSERT_NE(std::fgets(text, sizeof text, out), nullptr);
  std::fclose(out);
  // The newline in the search text proves that op31 is the last entry; names first seen once the
  // table is full are left out.
  EXPECT_NE(std::strstr(text, " op31 1/0\n"), nullptr);
  EXPECT_EQ(std::strstr(text, "op32"), nullptr);
}

}  // namespace
