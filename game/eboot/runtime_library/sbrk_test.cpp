// The break over one partition block and the vblank handler glue.
#include "game/eboot/runtime_library/heap_globals.h"
#include "game/eboot/runtime_library/nids.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

namespace nid = rtl_test::nid;
namespace eb = game::eboot;

constexpr u32 SBRK = 0x08804290;
constexpr u32 SBRK_RELEASE = 0x088045c8;
constexpr u32 VBLANK_SET = 0x08804678;
constexpr u32 BLOCK = 0x08C00000;

// Fakes the partition calls around one block, so sbrk runs its real bookkeeping on the heap words
// in guest memory. A test steers it through alloc_result and HEAP_SIZE_KB.
class SbrkTest : public rtl_test::RtlTest {
 protected:
  s32 alloc_result = 7;
  void SetUp() override {
    RtlTest::SetUp();
    psp_store_u32(HEAP_SIZE_KB, 64);
    fake_hle(nid::ALLOC_PARTITION, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], 2u);
      EXPECT_EQ(guest_regs.r[R_A1], HEAP_BLOCK_NAME);
      EXPECT_EQ(guest_regs.r[R_A2], 3u);
      EXPECT_EQ(guest_regs.r[R_A3], 64u * 1024);
      EXPECT_EQ(guest_regs.r[R_T0], 4096u);
      guest_regs.r[R_V0] = static_cast<u32>(alloc_result);
    });
    // Only id 7 yields the block. Another id gives base 0, which sbrk reports as a failure, so
    // passing on a wrong id shows up.
    fake_hle(nid::BLOCK_HEAD, [] { guest_regs.r[R_V0] = guest_regs.r[R_A0] == 7 ? BLOCK : 0; });
    fake_hle(nid::FREE_PARTITION, [] { guest_regs.r[R_V0] = 0; });
  }
  // A negative increment wraps to its 32-bit pattern: -0x10000 is passed as 0xFFFF0000, and adding
  // that moves the break down.
  u32 sbrk(s32 increment) {
    reg(R_A0) = static_cast<u32>(increment);
    call(SBRK);
    return reg(R_V0);
  }
};

TEST_F(SbrkTest, FirstUseAllocatesOnceAndTheBreakStaysInsideTheBlock) {
  EXPECT_EQ(sbrk(0), BLOCK);
  EXPECT_EQ(sbrk(0), BLOCK);
  EXPECT_EQ(hle_calls(nid::ALLOC_PARTITION), 1u);
  EXPECT_EQ(psp_load_u32(HEAP_LIMIT), BLOCK + 0x10000);
  EXPECT_EQ(sbrk(0x10000), BLOCK);  // lands exactly on the limit
  EXPECT_EQ(sbrk(1), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(HEAP_BREAK), BLOCK + 0x10000);
  // 0x08C10000 - 0x10001 is 0x08BFFFFF, one byte under the base. The refused call leaves the break
  // alone, so the next one can still give back all 0x10000 bytes.
  EXPECT_EQ(sbrk(-0x10001), 0xFFFFFFFFu);  // below the base
  EXPECT_EQ(sbrk(-0x10000), BLOCK + 0x10000);
  EXPECT_EQ(psp_load_u32(HEAP_BREAK), BLOCK);
}

TEST_F(SbrkTest, FailuresLeaveTheHeapUnsetAndTryAgain) {
  psp_store_u32(HEAP_SIZE_KB, 0);
  EXPECT_EQ(sbrk(0), 0xFFFFFFFFu);
  EXPECT_EQ(hle_calls(nid::ALLOC_PARTITION), 0u);
  psp_store_u32(HEAP_SIZE_KB, 64);
  alloc_result = static_cast<s32>(0x80020190);
  EXPECT_EQ(sbrk(0), 0xFFFFFFFFu);
  // sbrk stores the id before it checks the sign, so the error code stays there. The base is still
  // 0, and that makes the next call allocate again.
  EXPECT_EQ(psp_load_u32(HEAP_BLOCK_ID), 0x80020190u);
  EXPECT_EQ(psp_load_u32(HEAP_BASE), 0u);
  alloc_result = 7;
  EXPECT_EQ(sbrk(16), BLOCK);
  EXPECT_EQ(hle_calls(nid::ALLOC_PARTITION), 2u);
}

TEST_F(SbrkTest, ReleaseFreesTheBlockOnceAndTheBreakNoLongerMoves) {
  EXPECT_EQ(sbrk(0), BLOCK);
  call(SBRK_RELEASE);
  EXPECT_EQ(hle_calls(nid::FREE_PARTITION), 1u);
  EXPECT_EQ(psp_load_u32(HEAP_BLOCK_ID), 0u);
  // The base stays set while the id is 0, the pair by which sbrk knows a released block and
  // refuses instead of allocating anew.
  EXPECT_EQ(psp_load_u32(HEAP_BASE), BLOCK);
  call(SBRK_RELEASE);
  EXPECT_EQ(hle_calls(nid::FREE_PARTITION), 1u);
  EXPECT_EQ(sbrk(0), 0xFFFFFFFFu);  // the released block is not handed out again
}

TEST_F(SbrkTest, VblankHandlerRegistersEnablesOrReleases) {
  u32 seen[4] = {};
  fake_hle(nid::REGISTER_SUBINTR, [&seen] {
    for (int i = 0; i < 4; ++i) seen[i] = guest_regs.r[R_A0 + i];
    guest_regs.r[R_V0] = 0;
  });
  fake_hle(nid::ENABLE_SUBINTR, [] { guest_regs.r[R_V0] = guest_regs.r[R_A0] == 30 ? 1u : 99u; });
  fake_hle(nid::RELEASE_SUBINTR, [] { guest_regs.r[R_V0] = 0x80020001u; });
  reg(R_A0) = 1;
  reg(R_A1) = 0x08900000;
  reg(R_A2) = 0x1234;
  call(VBLANK_SET);
  // Enabling is the last firmware call on this path, so its result is what the caller gets in v0.
  EXPECT_EQ(reg(R_V0), 1u);  // the previous enable flag
  EXPECT_EQ(seen[0], 30u);
  EXPECT_EQ(seen[1], 1u);
  EXPECT_EQ(seen[2], 0x08900000u);
  EXPECT_EQ(seen[3], 0x1234u);
  reg(R_A0) = 1;
  reg(R_A1) = 0;
  call(VBLANK_SET);
  EXPECT_EQ(reg(R_V0), 0x80020001u);
  fake_hle(nid::REGISTER_SUBINTR, [] { guest_regs.r[R_V0] = 0x80020190u; });
  reg(R_A0) = 0;
  reg(R_A1) = 0x08900000;
  call(VBLANK_SET);
  EXPECT_EQ(reg(R_V0), 0x80020190u);
  // The one call comes from the first registration: releasing skips the enable, and so does a
  // negative registration result.
  EXPECT_EQ(hle_calls(nid::ENABLE_SUBINTR), 1u);
}

}  // namespace
