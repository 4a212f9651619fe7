// The operation table: claiming a kind once, the tick of entries whose in-use byte is exactly 1,
// and the finish that frees the entry before its callback (which may claim it again).
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

// Claims, ticks and finishes entries of the job table directly in memory, with faked step
// functions and callbacks that write to the log. An entry holds its step function at +0, callback
// at +4, user word at +8 and in-use byte at +32. A start fills these, the tick reads the step
// function and in-use byte, and a finish clears the in-use byte before it calls the callback.
constexpr u32 STEP = 0x08A00080;

class OperationTableTest : public SessionTest {
 protected:
  u32 start(u32 index, u32 step = STEP, u32 callback = CALLBACK, u32 word = 0x77) {
    r(R_A0) = index;
    r(R_A1) = step;
    r(R_A2) = callback;
    r(R_A3) = word;
    call(eb::netsess_op_start::address);
    return r(R_V0);
  }
};

TEST_F(OperationTableTest, StartClaimsAFreeKindOnce) {
  // The 0xEE fill shows that a claim clears old contents; only the in-use byte at +32 has to be 0
  // beforehand.
  fill(net_job(5), 40, 0xEE);
  psp_store_u8(net_job(5) + 32, 0);
  EXPECT_EQ(start(0x10005), 0u);  // the index is taken as 16 bits
  EXPECT_EQ(psp_load_u32(net_job(5)), STEP);
  EXPECT_EQ(psp_load_u32(net_job(5) + 4), CALLBACK);
  EXPECT_EQ(psp_load_u32(net_job(5) + 8), 0x77u);
  EXPECT_TRUE(all_zero(net_job(5) + 12, 20));
  EXPECT_EQ(psp_load_u8(net_job(5) + 32), 1u);
  EXPECT_TRUE(all_zero(net_job(5) + 33, 7));
  // The in-use test comes before any write, so a refused start must leave the first claim's step
  // and callback in place.
  EXPECT_EQ(start(5, 0x1111, 0x2222, 0x3333), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(net_job(5)), STEP);
  EXPECT_EQ(psp_load_u32(net_job(5) + 4), CALLBACK);
  psp_store_u8(net_job(6) + 32, 2);  // neither 0 nor 1: not claimable
  EXPECT_EQ(start(6), 0xFFFFFFFFu);
}

TEST_F(OperationTableTest, TickRunsEntriesInUseExactlyOnceEach) {
  // All entries get a step function of their own, used or not, so the in-use byte alone keeps the
  // idle ones from running.
  for (u32 i = 0; i < NET_JOB_COUNT; ++i) psp_store_u32(net_job(i), STEP + 4 * i);
  for (u32 i = 0; i < NET_JOB_COUNT; ++i) log_fn(STEP + 4 * i, "step" + std::to_string(i));
  psp_store_u8(net_job(0) + 32, 1);
  psp_store_u8(net_job(3) + 32, 2);
  psp_store_u8(net_job(7) + 32, 1);
  psp_store_u8(net_job(9) + 32, 1);
  psp_store_u32(net_job(9), 0);  // no step function
  psp_store_u8(net_job(10) + 32, 1);
  call(eb::netsess_op_tick::address);
  // Entry 3 holds 2 and entry 9 has no step function, so 0, 7 and 10 remain; 10 is the last of the
  // eleven and shows the loop reaches the end.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].substr(0, 6), "step0 ");
  EXPECT_EQ(log[1].substr(0, 6), "step7 ");
  EXPECT_EQ(log[2].substr(0, 7), "step10 ");
}

TEST_F(OperationTableTest, FinishFreesTheEntryBeforeItsCallback) {
  result_callback();
  ASSERT_EQ(start(4), 0u);
  psp_store_u8(net_job(4) + 33, 2);
  psp_store_u8(net_job(4) + 34, 3);
  psp_store_u8(net_job(4) + 35, 9);
  fake_fn(CALLBACK_B, [this] {
    log.push_back("in use " + std::to_string(psp_load_u8(net_job(4) + 32)));
    // The nested start runs on the same registers, so ra is put back for the callback's return
    // into the finish.
    const u32 ra = r(R_RA);
    log.push_back("claim " + std::to_string(start(4, STEP, CALLBACK, 1)));
    r(R_RA) = ra;
  });
  psp_store_u32(net_job(4) + 4, CALLBACK_B);
  r(R_A0) = net_job(4);
  r(R_A1) = 0x1FF;
  r(R_A2) = 0x18034;
  call(eb::netsess_op_finish::address);
  EXPECT_EQ(log, (std::vector<std::string>{"in use 0", "claim 0"}));
  // The claim made inside the callback survives, because the finish writes nothing to the entry
  // after the callback returns.
  EXPECT_EQ(psp_load_u8(net_job(4) + 32), 1u);
  // The record itself, and an entry without a callback.
  ASSERT_EQ(start(2), 0u);
  psp_store_u8(net_job(2) + 33, 2);  // mid-job: the outcome and step the finish clears
  psp_store_u8(net_job(2) + 34, 3);
  psp_store_u8(net_job(2) + 35, 9);
  r(R_A0) = net_job(2);
  // The result is stored as a byte and the code as a halfword: 0x1FF becomes 0xFF and 0x18034
  // becomes 0x8034.
  r(R_A1) = 0x1FF;
  r(R_A2) = 0x18034;
  call(eb::netsess_op_finish::address);
  // This one result is entry 2's, since entry 4 had its callback replaced by CALLBACK_B.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].result, 0xFFu);
  EXPECT_EQ(results[0].code, 0x8034u);
  EXPECT_EQ(results[0].word, 0x77u);
  EXPECT_TRUE(results[0].rest_zero);
  EXPECT_TRUE(all_zero(net_job(2) + 32, 3));
  // The finish clears +32 to +34 only, so the byte at +35 and the step function stay until the
  // next claim wipes them.
  EXPECT_EQ(psp_load_u8(net_job(2) + 35), 9u);
  EXPECT_EQ(psp_load_u32(net_job(2)), STEP);
  // With a callback of 0 the entry is still freed, but no second result arrives.
  psp_store_u32(net_job(2) + 4, 0);
  psp_store_u8(net_job(2) + 32, 1);
  r(R_A0) = net_job(2);
  call(eb::netsess_op_finish::address);
  EXPECT_EQ(psp_load_u8(net_job(2) + 32), 0u);
  EXPECT_EQ(results.size(), 1u);
}

}  // namespace
