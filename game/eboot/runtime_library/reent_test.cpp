// The calling thread's record, the registry, the record's starting values and the thin
// wrappers that fetch the record and hand it on.
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/runtime_library/nids.h"
#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"
#include "game_records/eboot/globals.h"

#include <vector>

namespace {

namespace nid = rtl_test::nid;
namespace eb = game::eboot;
using rtl_test::DATA;

// Entry addresses of the guest routines under test. The tests enter through call(), with arguments
// placed in the guest registers from a0 up and the result read back from v0.
constexpr u32 CURRENT_REENT = 0x0880b368;
constexpr u32 MALLOC = 0x0880b6b4;
constexpr u32 FREE = 0x0880b6e0;
constexpr u32 LOCALECONV = 0x0880b474;
constexpr u32 LSEEK_REENT = 0x0880b494;
constexpr u32 ERRNO_LOCATION = 0x0880a498;
constexpr u32 FSTAT_REENT = 0x0880ad50;
constexpr u32 REENT_INIT = 0x0880c874;
constexpr u32 REENT_REGISTER = 0x0880c690;
constexpr u32 REENT_UNREGISTER = 0x0880c7e0;
constexpr u32 REENT_LOOKUP = 0x0880c5a0;

// The two test records sit 0x1000 bytes apart, well clear of the 896 bytes that
// InitWritesTheStartingValuesAndLeavesTheRest fills and inspects.
constexpr u32 GLOBAL = 0x08A40000;
constexpr u32 RECORD = 0x08A50000;
constexpr u32 RECORD2 = 0x08A51000;
constexpr u32 CONTEXT = 0x08A60000;  // a thread's context area (k0)

// Gives each test a known global record, a heap for new registry tables and a logged printf, so
// the fallback paths can be told apart by the format address they print.
class ReentTest : public rtl_test::RtlTest {
 protected:
  callee_arg_list printed;
  void SetUp() override {
    RtlTest::SetUp();
    psp_store_u32(GLOBAL_REENT, GLOBAL);
    use_heap();
    // Both fallback paths of reent_lookup pass the same text in a1; only the format in a0 differs,
    // and that is what printed collects.
    fake_hle_logged(nid::PRINTF, "", [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0x089104f4u);
      guest_regs.r[R_V0] = 0;
    });
    printed.bind(call_log, nid::PRINTF, 0, true);
  }
  // The depth check catches an exit path that leaves interrupts suspended; the routine resumes
  // them separately for a free slot, a duplicate key and the end of the chain.
  u32 do_register(u32 key, u32 record) {
    reg(R_A0) = key;
    reg(R_A1) = record;
    call(REENT_REGISTER);
    EXPECT_EQ(suspend_depth, 0);
    return reg(R_V0);
  }
  u32 do_unregister(u32 record) {
    reg(R_A0) = record;
    call(REENT_UNREGISTER);
    EXPECT_EQ(suspend_depth, 0);
    return reg(R_V0);
  }
  // Takes no argument: the routine starts from k0, so a test must set k0 and the context's record
  // slot first.
  u32 lookup() {
    call(REENT_LOOKUP);
    EXPECT_EQ(suspend_depth, 0);
    return reg(R_V0);
  }
};

TEST_F(ReentTest, CurrentRecordComesFromTheThreadSlotElseTheGlobalOne) {
  reg(R_K0) = 0;
  call(CURRENT_REENT);
  EXPECT_EQ(reg(R_V0), GLOBAL);
  // The context's record slot has not been written yet and must read as zero here, which sends the
  // routine on to the global record.
  reg(R_K0) = CONTEXT;
  call(CURRENT_REENT);
  EXPECT_EQ(reg(R_V0), GLOBAL);
  psp_store_u32(CONTEXT + 4, RECORD);
  reg(R_A0) = 0x1234;
  call(CURRENT_REENT);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(reg(R_A0), 0x1234u);  // only v0 changes
  // The error number is the record's first word, so its address equals the record's own.
  call(ERRNO_LOCATION);
  EXPECT_EQ(reg(R_V0), RECORD);
  call(LOCALECONV);
  EXPECT_EQ(reg(R_V0), 0x089104c4u);
  EXPECT_EQ(reg(R_A0), RECORD);
}

TEST_F(ReentTest, MallocAndFreeHandTheRecordOn) {
  reg(R_K0) = CONTEXT;
  psp_store_u32(CONTEXT + 4, RECORD);
  heap_record = RECORD;  // every break request carries the thread's record
  reg(R_A0) = 100;
  call(MALLOC);
  const u32 p = reg(R_V0);
  EXPECT_NE(p, 0u);
  EXPECT_EQ(p % 16, 0u);
  reg(R_A0) = 50;
  call(MALLOC);
  reg(R_A0) = p;
  call(FREE);
  reg(R_A0) = 100;
  call(MALLOC);
  EXPECT_EQ(reg(R_V0), p);  // released and reused from its bin
}

TEST_F(ReentTest, WrappersCopyTheLowLevelErrorOnlyOnMinusOne) {
  struct Case {
    u32 result, low_errno, want_errno;
  };
  // Only an exact -1 with a nonzero low-level error replaces the 77. The last result is negative
  // as a signed number but is not -1, so the record keeps its value.
  const Case CASES[] = {{0xFFFFFFFFu, 5, 5}, {0xFFFFFFFFu, 0, 77}, {12, 5, 77}, {0x80020323u, 5, 77}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.result);
    fake_hle(nid::IO_LSEEK, [c] {
      EXPECT_EQ(psp_load_u32(LOW_LEVEL_ERRNO), 0u);  // cleared before the call
      EXPECT_EQ(guest_regs.r[R_A0], 3u);
      EXPECT_EQ(guest_regs.r[R_A2], 44u);
      // The offset is 64 bits wide and takes the even-aligned pair a2:a3, so a1 is skipped and
      // whence moves to t0.
      EXPECT_EQ(guest_regs.r[R_T0], 2u);
      psp_store_u32(LOW_LEVEL_ERRNO, c.low_errno);
      guest_regs.r[R_V0] = c.result;
    });
    psp_store_u32(RECORD, 77);
    psp_store_u32(LOW_LEVEL_ERRNO, 9);
    reg(R_A0) = RECORD;
    reg(R_A1) = 3;
    reg(R_A2) = 44;
    reg(R_A3) = 2;
    call(LSEEK_REENT);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u32(RECORD), c.want_errno);
  }
  // The status query always succeeds; an old low-level error never reaches the record.
  psp_store_u32(RECORD, 77);
  psp_store_u32(LOW_LEVEL_ERRNO, 9);
  reg(R_A0) = RECORD;
  reg(R_A1) = 3;
  reg(R_A2) = DATA;
  call(FSTAT_REENT);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(DATA + 4), 0x2000u);
  EXPECT_EQ(psp_load_u32(LOW_LEVEL_ERRNO), 0u);
  EXPECT_EQ(psp_load_u32(RECORD), 77u);
}

TEST_F(ReentTest, RegistryFillsSlotsByKeyAndChainsTables) {
  for (u32 i = 0; i < 0x2000; i += 4) psp_store_u32(BREAK_START - 4 + i, 0xEEEEEEEE);  // memset clears
  EXPECT_EQ(do_register(1, RECORD), 0u);
  // A table holds the next link at +0, 32 record pointers from +4 and 32 keys from +132. Key 1
  // uses slot 1, another 4 bytes into each array.
  EXPECT_EQ(psp_load_u32(REGISTRY_FIRST + 4 + 4), RECORD);
  EXPECT_EQ(psp_load_u32(REGISTRY_FIRST + 132 + 4), 1u);
  EXPECT_EQ(psp_load_u32(RECORD + 892), 1u);
  EXPECT_EQ(do_register(1, RECORD2), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(RECORD2 + 892), 1u);  // written all the same
  // 33 % 32 = 1, and that slot holds key 1, neither free nor equal, so the walk runs off the chain
  // and a new table is linked in.
  EXPECT_EQ(do_register(33, RECORD2), 0u);     // slot 1 again: a second table
  const u32 second = psp_load_u32(REGISTRY_FIRST);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(psp_load_u32(second + 4 + 4), RECORD2);
  EXPECT_EQ(psp_load_u32(second + 132 + 4), 33u);
  EXPECT_EQ(psp_load_u32(second + 132 + 8), 0u);  // cleared
  // 65 % 32 is also 1, so the walk passes both tables and links a third behind the second.
  EXPECT_EQ(do_register(65, 0x08A52000), 0u);
  const u32 third = psp_load_u32(second);
  ASSERT_NE(third, 0u);
  EXPECT_EQ(psp_load_u32(third + 4 + 4), 0x08A52000u);
  EXPECT_EQ(psp_load_u32(third), 0u);
  // Removing key 1 empties the first table's slot, which key 33 then takes first.
  EXPECT_EQ(do_unregister(RECORD), 1u);
  EXPECT_EQ(psp_load_u32(REGISTRY_FIRST + 132 + 4), 0u);
  EXPECT_EQ(psp_load_u32(REGISTRY_FIRST + 4 + 4), 0u);
  EXPECT_EQ(do_register(33, RECORD2), 0u);
  EXPECT_EQ(psp_load_u32(REGISTRY_FIRST + 132 + 4), 33u);
  EXPECT_EQ(do_unregister(RECORD2), 33u);
  EXPECT_EQ(psp_load_u32(REGISTRY_FIRST + 132 + 4), 0u);
  // Unregistering stops at the first match, so the entry in the second table stays.
  EXPECT_EQ(psp_load_u32(second + 132 + 4), 33u);
  // 99 % 32 = 3, a slot nothing has used, so the walk reaches the end of the chain.
  psp_store_u32(RECORD + 892, 99);
  EXPECT_EQ(do_unregister(RECORD), 0xFFFFFFFFu);
}

TEST_F(ReentTest, LookupFindsTheRegisteredRecordOrFallsBackWithOneLine) {
  reg(R_K0) = CONTEXT;
  EXPECT_EQ(lookup(), GLOBAL);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], 0x08910504u);
  psp_store_u32(CONTEXT + 4, RECORD);
  EXPECT_EQ(do_register(1, RECORD), 0u);
  EXPECT_EQ(lookup(), RECORD);
  EXPECT_EQ(printed.size(), 1u);
  EXPECT_EQ(do_unregister(RECORD), 1u);
  // The thread's slot still points to RECORD and the record still holds key 1, but no table does,
  // so the second format is printed.
  EXPECT_EQ(lookup(), GLOBAL);
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[1], 0x08910524u);
  reg(R_K0) = 0;
  EXPECT_EQ(lookup(), GLOBAL);
  EXPECT_EQ(printed.size(), 3u);
}

TEST_F(ReentTest, InitWritesTheStartingValuesAndLeavesTheRest) {
  // A nonzero fill tells bytes the routine clears from bytes it never touches.
  for (u32 i = 0; i < 896; ++i) psp_store_u8(RECORD + i, 0xA5);
  reg(R_A0) = RECORD;
  call(REENT_INIT);
  const auto bytes = get(RECORD, 896);
  auto word = [&](u32 off) { return psp_load_u32(RECORD + off); };
  // Three stream records of 92 bytes start at 616: 616, 708 and 800. They end at 892, where the
  // key is stored.
  EXPECT_EQ(word(4), RECORD + 616);
  EXPECT_EQ(word(8), RECORD + 708);
  EXPECT_EQ(word(12), RECORD + 800);
  EXPECT_EQ(word(52), 0x08910548u);
  EXPECT_EQ(word(168), 1u);
  EXPECT_EQ(word(172), 0u);
  const u32 RAND48[7] = {13070, 43981, 4660, 58989, 57068, 5, 11};
  // Seven halfwords fill 176 to 189, which is why 190 is among the untouched bytes below.
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(psp_load_u16(RECORD + 176 + 2 * i), RAND48[i]);
  EXPECT_EQ(word(892), 0u);
  // Bytes the routine does not write keep their contents.
  for (u32 off : {45u, 46u, 47u, 97u, 123u, 164u, 190u, 217u, 225u, 247u, 292u, 327u, 344u, 467u, 472u, 595u}) {
    SCOPED_TRACE(off);
    // The offsets probe gaps between written ranges: 20 to 44 are cleared and the next word starts
    // at 48, so 45 to 47 must keep the fill.
    EXPECT_EQ(bytes[off], 0xA5);
  }
  for (u32 off = 616; off < 892; ++off) ASSERT_EQ(bytes[off], 0) << off;
  for (u32 off = 20; off < 45; ++off) ASSERT_EQ(bytes[off], 0) << off;
  // Covers the byte loop from 124 together with the separately cleared word at 160.
  for (u32 off = 124; off < 164; ++off) ASSERT_EQ(bytes[off], 0) << off;
  // The cleared words and bytes between them.
  std::vector<u32> words = {0, 16, 48, 160, 248, 468, 596};
  for (u32 off = 56; off <= 92; off += 4) words.push_back(off);
  for (u32 off = 192; off <= 212; off += 4) words.push_back(off);
  for (u32 off = 252; off <= 288; off += 4) words.push_back(off);
  for (u32 off = 328; off <= 340; off += 4) words.push_back(off);
  for (u32 off = 600; off <= 612; off += 4) words.push_back(off);
  for (const u32 off : words) EXPECT_EQ(word(off), 0u) << off;
  for (const u32 off : {96u, 216u, 224u}) EXPECT_EQ(bytes[off], 0) << off;
}

}  // namespace
