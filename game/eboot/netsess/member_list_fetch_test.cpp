// The member list fetch: a host's own list at once, the remote fetch's refusals in order, the
// request and its pending record, and the two copy-outs.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

// The fakes for the report, the request and the pending record write to one log, so a comparison
// with the log checks both which calls ran and their order.
class FetchTest : public SessionTest {
 protected:
  // The fakes read these when they are called, so a test can change them between fetches. The
  // defaults let a remote fetch get as far as its pending record.
  u32 not_live = 0, free_records = 3, sent_ok = 1;
  static constexpr u32 TARGET = 0x08B00001;
  void SetUp() override {
    SessionTest::SetUp();
    fake_addresses();
    put_mac(NET_LOBBY_STATE, 2);
    // The count is a fixed 3, independent of the table bytes, so a stored 3 can only have come
    // from this call.
    fake_fn(eb::netsess_member_count::address, [] { r(R_V0) = 3; });
    log_fn(eb::netsess_report_result::address, "report");
    fake_fn(eb::netsess_member_not_live::address, [this] { r(R_V0) = not_live; });
    fake_fn(eb::netsess_pending_free_count::address, [this] { r(R_V0) = free_records; });
    // The log shows the first address byte, 165 (0xA5) for station 5. The header copy is cleared
    // and its byte 2 set only on success; with that byte left at 0 the fetch is expected to report
    // 32771.
    fake_fn(eb::netsess_send_list_request::address, [this] {
      log.push_back("request " + std::to_string(psp_load_u8(r(R_A1))));
      fill(r(R_A0), 20, 0);
      if (sent_ok) psp_store_u8(r(R_A0) + 2, 1);
    });
    fake_fn(eb::netsess_pending_open::address, [this] {
      log.push_back("pending " + std::to_string(r(R_A1)) + " " + std::to_string(r(R_A2)));
    });
    // The stored byte wraps at 256, so the four 200-byte records start with 0, 200, 144 and 88,
    // and a record copied to the wrong slot would show.
    for (u32 k = 0; k < 800; ++k) psp_store_u8(NET_HOST_MEMBERS + k, k);
  }
  // The list is prefilled with 0xEE so that a cleared or copied list can be told from an untouched
  // one. The 0x66 in a2 comes back as the 102 of the pending log entry.
  void fetch(u32 n, bool zero = false) {
    put_mac(TARGET, n);
    if (zero) fill(TARGET, 6, 0);
    fill(NETWORK_FETCHED_LIST, 800, 0xEE);
    r(R_A0) = TARGET;
    r(R_A1) = CALLBACK;
    r(R_A2) = 0x66;
    call(eb::netsess_member_list_fetch::address);
    EXPECT_EQ(r(R_V0), 0u);
  }
};

TEST_F(FetchTest, AHostGetsItsOwnTableAtOnce) {
  psp_store_u8(NET_IS_HOST, 1);
  // An all-zero target and the station's own address, 2 as set in SetUp, must both take the local
  // path, with no request and no pending record.
  for (bool zero : {false, true}) {
    log.clear();
    fetch(2, zero);
    EXPECT_EQ(log, std::vector<std::string>{"report 0"});
    EXPECT_EQ(psp_load_u8(NETWORK_FETCHED_COUNT), 3u);
    EXPECT_EQ(bytes_at(NETWORK_FETCHED_LIST, 800), bytes_at(NET_HOST_MEMBERS, 800));
  }
  log.clear();
  fetch(5);  // another host's list: a request like a member's
  EXPECT_EQ(log, (std::vector<std::string>{"request 165", "pending " + std::to_string(CALLBACK) + " 102"}));
}

TEST_F(FetchTest, ARemoteFetchIsRefusedInOrderOrSent) {
  // Each row lets the fetch pass one more check than the row before. The first row fails them all,
  // so its code shows that the zero address is tested first; a failed send is found only after the
  // request is logged.
  struct Case {
    bool zero;
    u32 not_live, free_records, sent_ok;
    std::vector<std::string> expected;
  } const cases[] = {
      {true, 1, 0, 0, {"report 32768"}},
      {false, 1, 0, 0, {"report 32775"}},
      {false, 0, 0, 0, {"report 32770"}},
      {false, 0, 1, 0, {"request 165", "report 32771"}},
      {false, 0, 1, 1, {"request 165", "pending " + std::to_string(CALLBACK) + " 102"}},
  };
  psp_store_u8(NETWORK_FETCHED_COUNT, 7);
  for (const Case& c : cases) {
    log.clear();
    not_live = c.not_live;
    free_records = c.free_records;
    sent_ok = c.sent_ok;
    fetch(5, c.zero);
    EXPECT_EQ(log, c.expected);
    // The list is cleared even when the fetch is refused, while the count keeps its old 7, so the
    // count alone does not tell whether the list is filled.
    EXPECT_TRUE(all_zero(NETWORK_FETCHED_LIST, 800));
    EXPECT_EQ(psp_load_u8(NETWORK_FETCHED_COUNT), 7u);
  }
}

TEST_F(FetchTest, CopyOutsPackTheListAndCopyTheReport) {
  fill(NETWORK_FETCHED_LIST, 800, 0);
  put_mac(NETWORK_FETCHED_LIST, 1);
  // Slot 1 stays empty between two occupied ones, so record 2 has to move down to position 1 of
  // the output.
  put_mac(NETWORK_FETCHED_LIST + 400, 3);
  psp_store_u8(NETWORK_FETCHED_LIST + 400 + 197, 9);
  psp_store_u8(NETWORK_FETCHED_COUNT, 4);  // the stored count, not the records copied
  const u32 count = 0x08B00201, to = 0x08B00301;
  fill(to, 800, 0xEE);
  r(R_A0) = count;
  r(R_A1) = to;
  call(eb::netsess_fetched_list_copy::address);
  EXPECT_EQ(r(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(count), 4u);
  EXPECT_EQ(bytes_at(to, 200), bytes_at(NETWORK_FETCHED_LIST, 200));
  EXPECT_EQ(bytes_at(to + 200, 200), bytes_at(NETWORK_FETCHED_LIST + 400, 200));
  // Only the two packed records are written; the caller's buffer behind them keeps its former
  // bytes.
  EXPECT_EQ(bytes_at(to + 400, 400), std::vector<u8>(400, 0xEE));
  put_mac(NETWORK_REPORTED_ADDRESS, 6);
  psp_store_u8(NETWORK_REPORTED_COUNT, 2);
  // The arguments are the other way round from the list copy: here a0 takes the address and a1 the
  // count.
  r(R_A0) = to;
  r(R_A1) = count;
  call(eb::netsess_count_report_copy::address);
  EXPECT_EQ(r(R_V0), 0u);
  EXPECT_EQ(bytes_at(to, 8), mac(6));
  EXPECT_EQ(psp_load_u8(count), 2u);
}

}  // namespace
