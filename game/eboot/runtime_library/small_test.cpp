// abs, atoi, calloc_reent, close_reent and abort.
#include "game/eboot/runtime_library/nids.h"
#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/runtime_library/rtl_test.h"

namespace {

namespace eb = game::eboot;
using rtl_test::DATA;

constexpr u32 ABS = 0x08808ac0;
constexpr u32 ATOI = 0x08808ba4;
constexpr u32 CALLOC_REENT = 0x08808bbc;
constexpr u32 CLOSE_REENT = 0x08808c80;
constexpr u32 STRTOL = 0x0880f5e4;
constexpr u32 MALLOC_REENT = 0x0880b70c;
constexpr u32 RECORD = 0x08A50000;

class SmallTest : public rtl_test::RtlTest {};

TEST_F(SmallTest, AbsKeepsTheMostNegativeValue) {
  struct Case {
    u32 in, out;
  };
  const Case CASES[] = {{0x80000000u, 0x80000000u}, {static_cast<u32>(-5), 5}, {7, 7}, {0, 0}};
  for (const Case& c : CASES) {
    reg(R_A0) = c.in;
    call(ABS);
    EXPECT_EQ(reg(R_V0), c.out);
  }
}

TEST_F(SmallTest, AtoiIsStrtolInBaseTen) {
  fake_fn(STRTOL, [] {
    EXPECT_EQ(guest_regs.r[R_A0], DATA);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(guest_regs.r[R_A2], 10u);
    guest_regs.r[R_V0] = 42;
  });
  reg(R_A0) = DATA;
  call(ATOI);
  EXPECT_EQ(reg(R_V0), 42u);
}

TEST_F(SmallTest, CallocClearsTheWholeUsableArea) {
  struct Case {
    u32 chunk;  // the chunk size the allocation reports
  };
  const Case CASES[] = {{16}, {32}, {48}, {64}, {128}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.chunk);
    const u32 block = DATA + 0x1000 * (c.chunk / 16);
    for (u32 i = 0; i < c.chunk + 16; ++i) psp_store_u8(block - 8 + i, 0xCC);
    psp_store_u32(block - 4, c.chunk | 1);
    fake_fn(MALLOC_REENT, [block] {
      EXPECT_EQ(guest_regs.r[R_A0], RECORD);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      guest_regs.r[R_V0] = block;
    });
    reg(R_A0) = RECORD;
    reg(R_A1) = 1;
    reg(R_A2) = 1;
    call(CALLOC_REENT);
    EXPECT_EQ(reg(R_V0), block);
    const u32 usable = c.chunk - 4;
    for (u32 i = 0; i < usable; ++i) ASSERT_EQ(psp_load_u8(block + i), 0u) << i;
    EXPECT_EQ(psp_load_u8(block + usable), 0xCCu);  // the next chunk's size word is untouched
  }
}

TEST_F(SmallTest, CallocRefusesAnOverflowingProductAndPassesAFailure) {
  fake_fn(MALLOC_REENT, [] { guest_regs.r[R_V0] = 0; });
  reg(R_A0) = RECORD;
  reg(R_A1) = 0x10000;
  reg(R_A2) = 0x10001;
  call(CALLOC_REENT);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(MALLOC_REENT), 0u);
  reg(R_A0) = RECORD;
  reg(R_A1) = 3;
  reg(R_A2) = 5;
  call(CALLOC_REENT);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(MALLOC_REENT), 1u);
}

TEST_F(SmallTest, CloseReentCopiesTheErrorWordOnlyForMinusOne) {
  struct Case {
    u32 result, low_errno, want_errno;
  };
  const Case CASES[] = {{static_cast<u32>(-9), 3, 77}, {0xFFFFFFFFu, 3, 3}, {0xFFFFFFFFu, 0, 77}, {0, 3, 77}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.result);
    fake_hle(rtl_test::nid::IO_CLOSE, [c] {
      EXPECT_EQ(guest_regs.r[R_A0], 5u);
      EXPECT_EQ(psp_load_u32(eb::LOW_LEVEL_ERRNO), 0u);
      psp_store_u32(eb::LOW_LEVEL_ERRNO, c.low_errno);
      guest_regs.r[R_V0] = c.result;
    });
    psp_store_u32(RECORD, 77);
    reg(R_A0) = RECORD;
    reg(R_A1) = 5;
    call(CLOSE_REENT);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u32(RECORD), c.want_errno);
  }
}

}  // namespace
