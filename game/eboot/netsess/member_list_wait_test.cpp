// Job 6: the host's at-once success, the member's success when the list arrives, and the
// time-out with state 6 and 0x8034.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

// Drives the job through its handler one run at a time and records state changes and the finish in
// log, so each test can check both the order of effects and the run they fall in.
class ListWaitTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    log_fn(eb::netsess_state_set::address, "state");
    // Stands in for the finish by clearing the active byte at +32, which is what lets
    // runs_until_end see the end. The result is masked to its low byte, so 0xFFFF is logged as
    // 255.
    fake_fn(eb::netsess_op_finish::address, [this] {
      log.push_back("end " + std::to_string(r(R_A1) & 0xFF) + " " + std::to_string(r(R_A2) & 0xFFFF));
      psp_store_u8(r(R_A0) + 32, 0);
    });
    fill(net_job(6), 40, 0);
    psp_store_u8(net_job(6) + 32, 1);
  }
  // Returns the 1-based run in which the job went inactive, or 0 when it is still active after
  // limit runs.
  u32 runs_until_end(u32 limit = 400) {
    for (u32 run = 1; run <= limit; ++run) {
      call(eb::netsess_list_wait_job::address);
      if (psp_load_u8(net_job(6) + 32) == 0) return run;
    }
    return 0;
  }
};

TEST_F(ListWaitTest, TheHostSucceedsOnTheSecondRunWithoutATimer) {
  psp_store_u8(NET_IS_HOST, 1);
  EXPECT_EQ(runs_until_end(), 2u);
  EXPECT_EQ(log, std::vector<std::string>{"end 0 0"});
  EXPECT_EQ(psp_load_u32(net_job(6) + 12), 0u);
}

TEST_F(ListWaitTest, AMemberSucceedsWhenTheListArrives) {
  call(eb::netsess_list_wait_job::address);
  EXPECT_EQ(psp_load_u32(net_job(6) + 12), 150u);
  for (u32 k = 0; k < 10; ++k) call(eb::netsess_list_wait_job::address);
  psp_store_u8(NET_LIST_RECEIVED, 1);
  // This poll only moves the job to phase 1; the finish takes one more run.
  call(eb::netsess_list_wait_job::address);
  EXPECT_EQ(psp_load_u8(net_job(6) + 33), 1u);
  EXPECT_EQ(psp_load_u8(net_job(6) + 34), 0u);
  EXPECT_EQ(runs_until_end(), 1u);
  EXPECT_EQ(log, std::vector<std::string>{"end 0 0"});
}

TEST_F(ListWaitTest, NoListTimesOutOnTheHundredFiftyFirstPoll) {
  // One run arms the timer at 150, 150 polls bring it to 0, and the 151st makes it negative, which
  // is the expiry.
  for (u32 k = 0; k < 1 + 151; ++k) call(eb::netsess_list_wait_job::address);
  EXPECT_EQ(psp_load_u8(net_job(6) + 33), 2u);
  EXPECT_EQ(psp_load_u8(net_job(6) + 34), 0u);
  EXPECT_EQ(runs_until_end(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"state 6", "end 255 32820"}));
  // A list arriving in the run the timer would expire still counts.
  log.clear();
  fill(net_job(6), 40, 0);
  psp_store_u8(net_job(6) + 32, 1);
  // The arming run and 150 polls leave the timer at 0, one poll short of expiry.
  for (u32 k = 0; k < 151; ++k) call(eb::netsess_list_wait_job::address);
  psp_store_u8(NET_LIST_RECEIVED, 1);
  EXPECT_EQ(runs_until_end(), 2u);
  EXPECT_EQ(log, std::vector<std::string>{"end 0 0"});
}

TEST_F(ListWaitTest, OddPhasesAndStepsDoNothing) {
  for (const auto& [phase, step] : {std::pair<u32, u32>{3, 0}, {0, 2}}) {
    psp_store_u8(net_job(6) + 33, phase);
    psp_store_u8(net_job(6) + 34, step);
    call(eb::netsess_list_wait_job::address);
    EXPECT_EQ(psp_load_u8(net_job(6) + 33), phase);
    EXPECT_EQ(psp_load_u8(net_job(6) + 34), step);
    EXPECT_EQ(psp_load_u8(net_job(6) + 32), 1u);
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace
