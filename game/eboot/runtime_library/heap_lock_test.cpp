// The heap lock: nesting, the outermost state kept and resumed once, an unbalanced unlock.
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/runtime_library/heap_globals.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

constexpr u32 HEAP_LOCK = 0x0880c53c;
constexpr u32 HEAP_UNLOCK = 0x0880c578;
constexpr u32 NID_SUSPEND = rtl_test::nid::SUSPEND;
constexpr u32 NID_RESUME = rtl_test::nid::RESUME;

class HeapLockTest : public rtl_test::RtlTest {
 protected:
  // Each suspension returns a new value, 0x51 then 0x52, so the resumed argument shows which
  // lock's state was kept.
  u32 next_state = 0x51;
  callee_arg_list resumed;
  void SetUp() override {
    RtlTest::SetUp();
    fake_hle(NID_SUSPEND, [this] { guest_regs.r[R_V0] = next_state++; });
    fake_hle_logged(NID_RESUME, "", [this] {
      guest_regs.r[R_V0] = 0;
    });
    resumed.bind(call_log, NID_RESUME, 0, true);
  }
};

TEST_F(HeapLockTest, NestedLocksResumeOnceWithTheOutermostState) {
  call(HEAP_LOCK);
  call(HEAP_LOCK);
  EXPECT_EQ(psp_load_u32(HEAP_LOCK_COUNT), 2u);
  call(HEAP_UNLOCK);
  // The count drops from 2 to 1, and a non-zero count returns before the resume.
  EXPECT_TRUE(resumed.empty());
  call(HEAP_UNLOCK);
  // The inner lock suspends too, before it reads the count; its 0x52 is dropped.
  EXPECT_EQ(hle_calls(NID_SUSPEND), 2u);
  ASSERT_EQ(resumed.size(), 1u);
  EXPECT_EQ(resumed[0], 0x51u);
  EXPECT_EQ(psp_load_u32(HEAP_LOCK_COUNT), 0u);
  // Unlocking reads the state without clearing it.
  EXPECT_EQ(psp_load_u32(HEAP_LOCK_STATE), 0x51u);
}

TEST_F(HeapLockTest, UnlockWithoutLockGoesBelowZeroAndResumesNothing) {
  call(HEAP_UNLOCK);
  // 0 - 1 wraps to a non-zero count, so this takes the nested unlock's early return.
  EXPECT_EQ(psp_load_u32(HEAP_LOCK_COUNT), 0xFFFFFFFFu);
  EXPECT_EQ(hle_calls(NID_RESUME), 0u);
}

}  // namespace
