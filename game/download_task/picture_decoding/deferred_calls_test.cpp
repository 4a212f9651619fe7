// The deferred call list: push order, the 16-entry limit, runs that read the count once.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"

namespace {

namespace dt = game::download_task;

constexpr u32 FIRST = 0x08C00000;  // fake functions at FIRST + 16 x k

class DeferredCallsTest : public GuestTest {
 protected:
  // The deferred entries that ran (k for the fake at FIRST + 16 k), in order.
  std::vector<u32> ran() const {
    std::vector<u32> out;
    for (u32 fn : logged_fns()) out.push_back((fn - FIRST) / 16);
    return out;
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::download_task::kit_register_module);
    for (u32 k = 0; k < 20; ++k) fake_logged(FIRST + 16 * k, "deferred");
    psp_store_u32(DL_DEFERRED_COUNT, 5);  // stale entries the clear drops
    call(dt::dl_stack16_clear::address);
  }
  void push(u32 k) {
    reg(R_A0) = FIRST + 16 * k;
    call(dt::dl_stack16_push::address);
  }
  void run() { call(dt::dl_stack16_run::address); }
};

TEST_F(DeferredCallsTest, SeventeenthPushIsDroppedAndRunsKeepOrder) {
  for (u32 k = 0; k < 17; ++k) push(k);
  EXPECT_EQ(psp_load_u32(DL_DEFERRED_COUNT), 16u);
  EXPECT_EQ(psp_load_u32(DL_DEFERRED_CALLS + 60), FIRST + 16 * 15);
  run();
  std::vector<u32> expect;
  for (u32 k = 0; k < 16; ++k) expect.push_back(k);
  EXPECT_EQ(ran(), expect);
  run();  // twice without a clear: the same calls again
  EXPECT_EQ(call_log.size(), 32u);
  EXPECT_EQ(psp_load_u32(DL_DEFERRED_COUNT), 16u);
}

TEST_F(DeferredCallsTest, RunsInItsSixteenByteFrame) {
  u32 seen_sp = 0;
  fake_fn(FIRST, [this, &seen_sp] { seen_sp = reg(R_SP); });
  push(0);
  const u32 sp = reg(R_SP);
  run();
  EXPECT_EQ(seen_sp, sp - 16);
  EXPECT_EQ(psp_load_u32(sp - 16 + 12), GuestTest::RETURN_POINT);  // ra +12 in the dead frame
}

TEST_F(DeferredCallsTest, EmptyListCallsNothingAndDuplicatesRunTwice) {
  run();
  EXPECT_TRUE(call_log.empty());
  push(3);
  push(3);
  push(1);
  run();
  EXPECT_EQ(ran(), (std::vector<u32>{3, 3, 1}));
  call(dt::dl_stack16_clear::address);
  EXPECT_EQ(psp_load_u32(DL_DEFERRED_COUNT), 0u);
  EXPECT_EQ(psp_load_u32(DL_DEFERRED_CALLS), FIRST + 48);  // the words stay
}

TEST_F(DeferredCallsTest, EntriesAddedOrClearedDuringARunWaitForTheNext) {
  fake_logged(FIRST + 16 * 18, "deferred", [] {
    psp_store_u32(DL_DEFERRED_CALLS + 4 * psp_load_u32(DL_DEFERRED_COUNT), FIRST + 16 * 2);
    psp_store_u32(DL_DEFERRED_COUNT, psp_load_u32(DL_DEFERRED_COUNT) + 1);
  });
  fake_logged(FIRST + 16 * 19, "deferred", [] {
    psp_store_u32(DL_DEFERRED_COUNT, 0);
  });
  push(18);
  push(1);
  run();
  EXPECT_EQ(ran(), (std::vector<u32>{18, 1}));
  call_log.clear();
  run();
  EXPECT_EQ(ran(), (std::vector<u32>{18, 1, 2}));
  call(dt::dl_stack16_clear::address);
  push(19);
  push(4);
  call_log.clear();
  run();
  EXPECT_EQ(ran(), (std::vector<u32>{19, 4}));
}

}  // namespace
