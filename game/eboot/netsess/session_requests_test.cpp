// The session requests: the state tables of game data choosing each path (their labels entered
// by dispatch), the host start's records, the join's checks and copies, and the leave's hosting
// and member paths.
#include "game/eboot/netsess/netsess_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace netsess_test;


// Drives the real host, join and leave requests while the routines they call are fakes that append
// to log, so one string list shows which path ran and in what order.
class RequestsTest : public SessionTest {
 protected:
  // Answers for the faked checks: a nonzero not_live leads join and the member's leave to report
  // 32775 (0x8007), a nonzero busy leads them to 32773 (0x8005).
  u32 not_live = 0, busy = 0;
  static constexpr u32 REQUEST = 0x08B00000;

  void SetUp() override {
    SessionTest::SetUp();
    fake_addresses();
    fake_fn(eb::netsess_report_result::address, [this] {
      // A wrong callback or user word adds " ?" to the entry, so each expected "report N" also
      // proves that both were passed on unchanged.
      log.push_back("report " + std::to_string(r(R_A0)) + (r(R_A1) == CALLBACK && r(R_A2) == 0x77 ? "" : " ?"));
    });
    log_fn(eb::netsess_state_set::address, "state");
    fake_fn(eb::netsess_next_serial::address, [] { r(R_V0) = 0x0345; });
    fake_fn(eb::netsess_member_add::address, [this] {
      log.push_back("add");
      // The record lies in the request's own stack frame (sp + 16), so its 200 bytes are taken
      // during the call; after the return that frame is closed.
      added = bytes_at(r(R_A0), 200);
    });
    fake_fn(eb::netsess_send_announcement::address, [this] { log.push_back("announce"); });
    fake_fn(eb::netsess_send_leave_notice::address, [this] { log.push_back("leave notice"); });
    fake_fn(eb::netsess_keepalive_add::address, [this] { log.push_back("watch " + std::to_string(r(R_A0))); });
    fake_fn(eb::netsess_member_not_live::address, [this] { r(R_V0) = not_live; });
    fake_fn(eb::netsess_op_start::address, [this] {
      log.push_back("claim " + std::to_string(r(R_A0)) + " " + std::to_string(r(R_A1)));
      // The callers only test v0 against 0, so any nonzero answer stands for a claim that was
      // turned down.
      r(R_V0) = busy ? 0xFFFFFFFF : 0;
    });
    // Every state table entry names its normal path.
    for (u32 s = 0; s < 7; ++s) {
      // The requests jump to the address held here, so each entry must be a label registered in
      // that function's KIT_ENTRIES. Tests overwrite single entries to force another path.
      psp_store_u32(HOST_STATE_TABLE + 4 * s, 0x088b37e0);
      psp_store_u32(JOIN_STATE_TABLE + 4 * s, 0x088b3ad4);
      psp_store_u32(LEAVE_STATE_TABLE + 4 * s, 0x088b3c7c);
    }
    put_mac(NET_LOBBY_STATE, 2);
    psp_store_u8(NET_LOBBY_STATE + 6, 0x66);
    // Each byte from 8 on holds its own offset, so a field copied to the wrong place shows. The
    // gaps at 30 and 196 are nonzero too, which lets a test prove they are not copied.
    for (u32 k = 8; k < 200; ++k) psp_store_u8(NET_LOBBY_STATE + k, k);
  }
  std::vector<u8> added;

  // Builds a request whose first 22 bytes are the join parameters, with 70 data bytes at 24, the
  // host word at 96, the member limit at 100 and the tag at 104. A nonzero key in byte 0 sets the
  // status record's flag at +84.
  void host(u32 key) {
    fill(REQUEST, 112, 0);
    psp_store_u8(REQUEST, key);
    for (u32 k = 1; k < 18; ++k) psp_store_u8(REQUEST + k, k);
    psp_store_u16(REQUEST + 18, 18);
    psp_store_u8(REQUEST + 20, 0x20);
    psp_store_u8(REQUEST + 21, 0x21);
    for (u32 k = 24; k < 94; ++k) psp_store_u8(REQUEST + k, 0x80 + k);
    psp_store_u32(REQUEST + 96, 0xCAFEF00D);
    psp_store_u8(REQUEST + 100, 3);
    fill(REQUEST + 101, 3, 0x55);  // not read
    for (u32 k = 0; k < 8; ++k) psp_store_u8(REQUEST + 104 + k, 0x40 + k);
    r(R_A0) = REQUEST;
    r(R_A1) = CALLBACK;
    r(R_A2) = 0x77;
    call(eb::netsess_request_by_state::address);
  }
};

TEST_F(RequestsTest, HostingFillsTheOwnRecordsAnnouncesAndReportsZero) {
  // Nonzero filling beforehand makes the later zero checks prove that the request cleared these
  // bytes itself.
  fill(NET_SESSION_STATUS, 100, 0xEE);
  fill(NET_HOST_MEMBERS, 800, 0xEE);
  psp_store_u32(NET_OWN_FLAG, 5);
  psp_store_u8(NET_LIST_RECEIVED, 1);
  host(0);
  EXPECT_EQ(r(R_V0), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"state 2", "add", "announce", "watch " + std::to_string(NET_LOBBY_STATE),
                                           "report 0"}));
  EXPECT_EQ(psp_load_u8(NET_IS_HOST), 1u);
  // The faked member add writes nothing to the table, so it stays as the memset left it.
  EXPECT_TRUE(all_zero(NET_HOST_MEMBERS, 800));
  EXPECT_EQ(psp_load_u32(NET_OWN_FLAG), 0u);
  EXPECT_EQ(psp_load_u8(NET_LIST_RECEIVED), 0u);
  const u32 s = NET_SESSION_STATUS;
  EXPECT_EQ(bytes_at(s, 8), bytes_at(NET_LOBBY_STATE, 8));
  EXPECT_EQ(bytes_at(s + 8, 70), bytes_at(REQUEST + 24, 70));
  // The 70 data bytes end at 78 and the host word starts at 80; the two bytes between keep the
  // memset's zero.
  EXPECT_TRUE(all_zero(s + 78, 2));
  EXPECT_EQ(psp_load_u32(s + 80), 0xCAFEF00Du);
  EXPECT_EQ(psp_load_u8(s + 84), 0u);
  EXPECT_EQ(psp_load_u8(s + 85), 3u);
  // The member count starts at 1 because the host counts itself.
  EXPECT_EQ(psp_load_u8(s + 86), 1u);
  EXPECT_EQ(psp_load_u8(s + 87), 0u);
  EXPECT_EQ(psp_load_u16(s + 88), 0x0345u);
  EXPECT_TRUE(all_zero(s + 90, 2));
  EXPECT_EQ(bytes_at(s + 92, 8), bytes_at(REQUEST + 104, 8));
  EXPECT_EQ(bytes_at(NETWORK_JOIN_PARAMS, 22), bytes_at(REQUEST, 22));
  // The host's own member record: the lobby's fields, padding, index and ready byte zero.
  ASSERT_EQ(added.size(), 200u);
  const std::vector<u8> lobby = bytes_at(NET_LOBBY_STATE, 200);
  for (u32 k = 0; k < 200; ++k) {
    // Bytes 30 and 31 and 196 to 199 are skipped by the field copies and stay zero from the memset
    // of the stack record.
    const bool copied = k < 30 || (k >= 32 && k < 196);
    EXPECT_EQ(added[k], copied ? lobby[k] : 0u) << k;
  }
  host(9);
  EXPECT_EQ(psp_load_u8(NET_SESSION_STATUS + 84), 1u);
}

TEST_F(RequestsTest, TheStateTablesChooseRefusalOrNothing) {
  psp_store_u32(HOST_STATE_TABLE + 4 * 2, 0x088b37d0);
  psp_store_u32(HOST_STATE_TABLE + 4 * 3, 0x088b3a20);
  psp_store_u32(NET_SESSION_STATE, 2);
  host(0);
  EXPECT_EQ(log, std::vector<std::string>{"report 32787"});
  EXPECT_EQ(r(R_V0), 0u);
  log.clear();
  psp_store_u32(NET_SESSION_STATE, 3);
  host(0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(NET_IS_HOST), 0u);
  log.clear();
  // States from 7 up skip the table lookup, so no entry is needed for 9.
  psp_store_u32(NET_SESSION_STATE, 9);  // 7 or more: the start path without the table
  host(0);
  EXPECT_EQ(log.front(), "state 2");
}

TEST_F(RequestsTest, AJoinIsCheckedCopiedAndClaimed) {
  const u32 target = 0x08B00200, params = 0x08B00300;
  fill(target, 100, 0x5A);
  put_mac(target, 4);
  fill(params, 22, 0x6B);
  auto join = [&] {
    // Refilled before each join, so the byte at +10, past the address, reads 0x5A if the target
    // was copied and 0xEE if not.
    fill(NET_SESSION_STATUS, 100, 0xEE);
    r(R_A0) = target;
    r(R_A1) = params;
    r(R_A2) = CALLBACK;
    r(R_A3) = 0x77;
    call(eb::netsess_join_start::address);
    EXPECT_EQ(r(R_V0), 0u);
  };
  struct Case {
    // Rows follow the order of the checks, each tripping just one. The copy comes before the
    // claim, so the busy row expects the target's record in place although 32773 is reported.
    u32 hosting, empty, not_live, busy;
    std::vector<std::string> expected;
    bool copied;
  } const cases[] = {
      {1, 0, 0, 0, {"report 32787"}, false},
      {0, 1, 0, 0, {"report 32768"}, false},
      {0, 0, 1, 0, {"report 32775"}, false},
      {0, 0, 0, 1, {"claim 8 " + std::to_string(eb::netsess_join_job::address), "report 32773"}, true},
      {0, 0, 0, 0, {"claim 8 " + std::to_string(eb::netsess_join_job::address)}, true},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u8(NET_IS_HOST, c.hosting);
    put_mac(target, c.empty ? 100 : 4);
    if (c.empty) fill(target, 6, 0);
    not_live = c.not_live;
    busy = c.busy;
    join();
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(psp_load_u8(NET_SESSION_STATUS + 10), c.copied ? 0x5Au : 0xEEu);
    if (c.copied) {
      EXPECT_EQ(bytes_at(NETWORK_JOIN_PARAMS, 22), bytes_at(params, 22));
    }
  }
  psp_store_u32(JOIN_STATE_TABLE + 4 * 1, 0x088b3abc);
  psp_store_u32(JOIN_STATE_TABLE + 4 * 3, 0x088b3bc8);
  psp_store_u32(NET_SESSION_STATE, 1);
  log.clear();
  join();
  EXPECT_EQ(log, std::vector<std::string>{"report 32787"});
  psp_store_u32(NET_SESSION_STATE, 3);
  log.clear();
  // Called without the lambda because the return-at-once label leaves its own address in v0, which
  // would fail the lambda's check for 0.
  r(R_A0) = target;
  r(R_A1) = params;
  r(R_A2) = CALLBACK;
  r(R_A3) = 0x77;
  call(eb::netsess_join_start::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(RequestsTest, LeavingWhileHostingFollowsTheTable) {
  psp_store_u8(NET_IS_HOST, 1);
  struct Case {
    // The entry is written to the table slot of the row's state; 0 writes none, for state 9 lies
    // beyond the table and ends hosting directly. Only the two rows that end hosting clear
    // NET_IS_HOST; the "nothing to leave" row clears just the status record.
    u32 entry, state;
    std::vector<std::string> expected;
    bool hosting_after, status_cleared;
  } const cases[] = {
      {0x088b3c38, 5, {"report 32817"}, true, false},
      {0x088b3c50, 0, {"report 32801"}, true, true},
      {0x088b3c7c, 2, {"state 0", "leave notice", "report 0"}, false, true},
      {0x088b3dd0, 1, {}, true, false},
      {0, 9, {"state 0", "leave notice", "report 0"}, false, true},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u8(NET_IS_HOST, 1);
    fill(NET_SESSION_STATUS, 100, 0xEE);
    psp_store_u32(NET_SESSION_STATE, c.state);
    if (c.entry != 0) psp_store_u32(LEAVE_STATE_TABLE + 4 * c.state, c.entry);
    r(R_A0) = CALLBACK;
    r(R_A1) = 0x77;
    call(eb::netsess_leave_start::address);
    EXPECT_EQ(log, c.expected) << std::hex << c.entry;
    EXPECT_EQ(psp_load_u8(NET_IS_HOST), c.hosting_after ? 1u : 0u);
    EXPECT_EQ(all_zero(NET_SESSION_STATUS, 100), c.status_cleared);
  }
}

TEST_F(RequestsTest, LeavingAsAMemberFollowsTheState) {
  // With NET_IS_HOST at 0 the leave table is not consulted. State 0 has no session, state 2 needs
  // a live host and a free job, and other values, 8 included, drop to state 0 at once without a
  // job.
  struct Case {
    u32 state, not_live, busy;
    std::vector<std::string> expected;
    bool status_cleared;
  } const cases[] = {
      {0, 0, 0, {"report 32801"}, true},
      {2, 1, 0, {"report 32775"}, false},
      {2, 0, 1, {"claim 9 " + std::to_string(eb::netsess_leave_job::address), "report 32773"}, false},
      {2, 0, 0, {"claim 9 " + std::to_string(eb::netsess_leave_job::address)}, false},
      {4, 0, 0, {"state 0", "report 0"}, true},
      {8, 0, 0, {"state 0", "report 0"}, true},
  };
  for (const Case& c : cases) {
    log.clear();
    fill(NET_SESSION_STATUS, 100, 0xEE);
    psp_store_u32(NET_SESSION_STATE, c.state);
    not_live = c.not_live;
    busy = c.busy;
    r(R_A0) = CALLBACK;
    r(R_A1) = 0x77;
    call(eb::netsess_leave_start::address);
    EXPECT_EQ(log, c.expected) << c.state;
    EXPECT_EQ(r(R_V0), 0u);
    EXPECT_EQ(all_zero(NET_SESSION_STATUS, 100), c.status_cleared);
  }
}

TEST_F(RequestsTest, StatusCopyHandsTheOwnRecord) {
  // Each byte equals its offset, so a word copied out of place would show.
  for (u32 k = 0; k < 100; ++k) psp_store_u8(NET_SESSION_STATUS + k, k);
  r(R_A0) = 0x08B00400;
  call(eb::netsess_status_copy::address);
  EXPECT_EQ(r(R_V0), 0u);
  EXPECT_EQ(bytes_at(0x08B00400, 100), bytes_at(NET_SESSION_STATUS, 100));
}

}  // namespace
