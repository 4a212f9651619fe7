// The scan request and job 7: the busy refusal, the runs of a scan (clear, query, 91 runs of
// waiting, success), the host's own session in the table, and the table and event copy-outs.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

// Drives the scan job one run at a time on fakes that leave the job's bytes as the next run needs
// them, and checks the scan start and the copy-out routines beside it. The timer fake moves the
// job from waiting to its end phase, and the end fakes clear byte 32, on which the run loop stops.
// Calls that matter for order go into the shared log, so a test compares whole sequences.
class ScanJobTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    fake_addresses();
    log_fn(eb::netsess_info_add::address, "add");
    // The job's timer step and ends, as the scan messages have them.
    fake_fn(eb::netsess_job_timer_step::address, [] {
      // Decrement first, then a signed test: a countdown of 90 reads 0 after 90 calls and passes
      // below zero on the 91st, which raises the phase at +33 and returns the step at +34 to 0.
      psp_store_u32(r(R_A0) + 12, psp_load_u32(r(R_A0) + 12) - 1);
      if (static_cast<s32>(psp_load_u32(r(R_A0) + 12)) < 0) {
        psp_store_u8(r(R_A0) + 33, psp_load_u8(r(R_A0) + 33) + 1);
        psp_store_u8(r(R_A0) + 34, 0);
      }
    });
    fake_fn(eb::netsess_scan_job_succeed::address, [this] {
      log.push_back("end 0 0");
      psp_store_u8(r(R_A0) + 32, 0);
    });
    fake_fn(eb::netsess_scan_job_fail::address, [this] {
      log.push_back("end 255 32771");
      psp_store_u8(r(R_A0) + 32, 0);
    });
    fake_fn(eb::netsess_send_scan_query::address, [this] { log.push_back("query"); });
  }
};

TEST_F(ScanJobTest, ScanStartClaimsJobSevenOrReportsBusy) {
  u32 claimed = 0;
  fake_fn(eb::netsess_op_start::address, [this, &claimed] {
    log.push_back("claim " + std::to_string(r(R_A0)) + " " + std::to_string(r(R_A1)) + " " + std::to_string(r(R_A2)) +
                  " " + std::to_string(r(R_A3)));
    // The first claim succeeds and later ones get -1, so two identical starts cover both outcomes.
    r(R_V0) = claimed ? 0xFFFFFFFF : 0;
    claimed = 1;
  });
  log_fn(eb::netsess_report_result::address, "report");
  for (u32 k = 0; k < 2; ++k) {
    r(R_A0) = CALLBACK;
    r(R_A1) = 0x99;
    call(eb::netsess_scan_start::address);
    // Zero comes back in both rounds: a busy refusal shows only in the report, 32773 being 0x8005.
    EXPECT_EQ(r(R_V0), 0u);
  }
  // The start's a0 and a1 arrive in the claim as a2 and a3; 153 is the word 0x99.
  const std::string claim = "claim 7 " + std::to_string(eb::netsess_scan_job::address) + " " + std::to_string(CALLBACK) + " 153";
  EXPECT_EQ(log, (std::vector<std::string>{claim, claim, "report 32773"}));
}

TEST_F(ScanJobTest, AScanRunsNinetyFourTimesAndAHostFindsItself) {
  for (u32 hosting : {0u, 1u}) {
    log.clear();
    psp_store_u8(NET_IS_HOST, hosting);
    // Nonzero filler makes the first run's clearing visible; 400 bytes are four records of 100.
    fill(NETWORK_SCAN_AREA, 400, 0xEE);
    fill(NET_SESSION_LIST, 400, 0xEE);
    fill(net_job(7), 40, 0);
    psp_store_u8(net_job(7) + 32, 1);
    u32 runs = 0;
    // The cap of 200 ends the loop even if the job never finishes.
    while (psp_load_u8(net_job(7) + 32) != 0 && runs < 200) {
      call(eb::netsess_scan_job::address);
      ++runs;
      if (runs == 1) {
        EXPECT_TRUE(all_zero(NETWORK_SCAN_AREA, 400));
        EXPECT_TRUE(all_zero(NET_SESSION_LIST, 400));
      }
      if (runs == 2) {
        EXPECT_EQ(psp_load_u32(net_job(7) + 12), 90u);
      }
    }
    // One run clears, one sends the query and loads 90, 91 wait, and one more run in the next
    // phase calls the success end: 1 + 1 + 91 + 1 = 94.
    EXPECT_EQ(runs, 94u);
    std::vector<std::string> expected = {"query", "end 0 0"};
    // The host's own entry is added in run 1, ahead of the query of run 2.
    if (hosting) expected.insert(expected.begin(), "add " + std::to_string(NET_SESSION_STATUS));
    EXPECT_EQ(log, expected);
  }
  // Phase 2 fails with 0x8003; odd phases and steps do nothing.
  log.clear();
  psp_store_u8(net_job(7) + 32, 1);
  psp_store_u8(net_job(7) + 33, 2);
  call(eb::netsess_scan_job::address);
  EXPECT_EQ(log, std::vector<std::string>{"end 255 32771"});
  log.clear();
  psp_store_u8(net_job(7) + 32, 1);
  psp_store_u8(net_job(7) + 33, 0);
  psp_store_u8(net_job(7) + 34, 3);
  call(eb::netsess_scan_job::address);
  psp_store_u8(net_job(7) + 33, 3);
  call(eb::netsess_scan_job::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(net_job(7) + 34), 3u);
}

TEST_F(ScanJobTest, CopyOutsHandTheTablePackedAndTheEventRecords) {
  // Only the low byte of the count is stored: 0x102 must read back as 2.
  fake_fn(eb::netsess_info_count::address, [] { r(R_V0) = 0x102; });
  for (u32 k = 0; k < 400; ++k) psp_store_u8(NET_SESSION_LIST + k, k);
  // Six zero bytes at a record's start make slots 1 and 3 empty. Slot 0 also starts with a 0 byte,
  // but the bytes after it are not zero, so it counts as used.
  fill(NET_SESSION_LIST + 100, 6, 0);
  fill(NET_SESSION_LIST + 300, 6, 0);
  put_mac(NET_HOST_MEMBERS, 1);  // what follows the table is no fifth slot
  const u32 count = 0x08B00003, buffer = 0x08B00100;
  fill(buffer, 400, 0xEE);
  r(R_A0) = count;
  r(R_A1) = buffer;
  call(eb::netsess_info_table_copy::address);
  EXPECT_EQ(r(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(count), 2u);
  EXPECT_EQ(bytes_at(buffer, 100), bytes_at(NET_SESSION_LIST, 100));
  // Slot 2 lands right behind slot 0, and the buffer past the two copied records keeps its filler.
  EXPECT_EQ(bytes_at(buffer + 100, 100), bytes_at(NET_SESSION_LIST + 200, 100));
  EXPECT_EQ(bytes_at(buffer + 200, 200), std::vector<u8>(200, 0xEE));
  for (u32 k = 0; k < 100; ++k) psp_store_u8(NETWORK_ANNOUNCED_STATUS + k, 0x80 + k);
  r(R_A0) = buffer;
  call(eb::netsess_event_status_copy::address);
  EXPECT_EQ(r(R_V0), 0u);
  EXPECT_EQ(bytes_at(buffer, 100), bytes_at(NETWORK_ANNOUNCED_STATUS, 100));
  put_mac(NET_CLOSED_SENDER, 5);
  // An odd destination: the address copy must not rely on alignment.
  r(R_A0) = buffer + 1;
  call(eb::netsess_event_address_copy::address);
  EXPECT_EQ(r(R_V0), 0u);
  EXPECT_EQ(bytes_at(buffer + 1, 8), mac(5));
}

}  // namespace
