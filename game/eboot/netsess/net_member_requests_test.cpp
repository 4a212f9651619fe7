// The member-flag and member-list requests: the state refusals, the host's immediate flag with
// its recount, broadcast and event, the member's job, the list job's claim with state 5, and the
// wait job.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

// Nothing runs at this address: the report and the job start are both faked, so it is just a value
// to compare.
constexpr u32 CALLBACK = 0x08A20000;

class MemberRequestsTest : public SessionMessageTest {
 protected:
  // The defaults let a request through: 0xFF equals none of the job numbers used here (5, 6 and
  // 10), a check result of 0 allows the flag store, and the own flag reads as set.
  u32 busy_slot = 0xFF, check_result = 0, flag_get = 1;
  void SetUp() override {
    SessionMessageTest::SetUp();
    // The fixture's roster fakes, onto the one log.
    line_fn(game::eboot::netsess_slot_id_add::address, "roster add");
    line_fn(game::eboot::net_peer_clear::address, "roster remove");
    // Logs the code and the argument in decimal, so 0x8021 with argument 77 reads "notice 32801
    // 77".
    fake_line(eb::netsess_report_result::address, "notice", {R_A0, R_A2});
    // The start is logged even when the slot is busy, so a refused request leaves a start line
    // followed by its notice. That is why the busy cases look at the last line.
    fake_line(eb::netsess_op_start::address, "start", 2, [this] {
      EXPECT_EQ(reg(R_A2), CALLBACK);  // the caller's callback and argument go to the job
      EXPECT_EQ(reg(R_A3), 77u);
      reg(R_V0) = reg(R_A0) == busy_slot ? 0xFFFFFFFF : 0;
    });
    fake_fn(eb::netsess_member_check::address, [this] { reg(R_V0) = check_result; });
    fake_line(eb::netsess_member_ready_set::address, "flag", 2);
    fake_fn(eb::netsess_member_ready_get::address, [this] { reg(R_V0) = flag_get; });
    fake_fn(eb::netsess_ready_count::address, [] { guest_regs.r[R_V0] = 3; });
    // The member path looks this address up in the member table to decide whether the session host
    // is live.
    put(NET_SESSION_STATUS, address(0xE1));
  }
  void flag(u32 value) {
    call_log.clear();
    sent.clear();
    events.clear();
    reg(R_A0) = value;
    reg(R_A1) = CALLBACK;
    reg(R_A2) = 77;
    run(eb::netsess_flag_begin::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  void list(u32 function) {
    call_log.clear();
    reg(R_A0) = CALLBACK;
    reg(R_A1) = 77;
    run(function);
    EXPECT_EQ(reg(R_V0), 0u);
  }
};

TEST_F(MemberRequestsTest, FlagIsRefusedOutsideStatesTwoAndSix) {
  struct Case {
    u32 state, code;
  };
  // State 5 has its own code. The host byte is set in each case, so an empty sent list shows that
  // the state is checked before the host branch can broadcast.
  const Case CASES[] = {{0, 0x8021}, {1, 0x8021}, {3, 0x8021}, {4, 0x8021}, {5, 0x8031}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.state);
    psp_store_u32(NET_SESSION_STATE, c.state);
    psp_store_u8(NET_IS_HOST, 1);
    flag(1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"notice " + std::to_string(c.code) + " 77"}));
    EXPECT_TRUE(sent.empty());
  }
}

TEST_F(MemberRequestsTest, HostStoresCountsAndBroadcastsAtOnce) {
  // With 0x8000 the low halfword is not zero and the flag store is skipped, yet the recount, the
  // broadcast, the event and the notice with code 0 still follow.
  for (const u32 check : {0u, 0x8000u}) {
    SCOPED_TRACE(check);
    psp_store_u32(NET_SESSION_STATE, 2);
    psp_store_u8(NET_IS_HOST, 1);
    check_result = check;
    // The request keeps the low byte, so 0x101 is stored as 1.
    flag(0x101);
    std::vector<std::string> expected;
    if (check == 0) expected.push_back("flag " + std::to_string(NET_LOBBY_STATE) + " 1");
    expected.push_back("notice 0 77");
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(psp_load_u8(NET_FLAGGED_MEMBER_COUNT), 3u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(kind(sent[0]), 35u);
    EXPECT_EQ(payload(sent[0]), (std::vector<u8>{3}));
    EXPECT_EQ(events, (std::vector<u32>{3}));
  }
}

TEST_F(MemberRequestsTest, MemberStartsTheFlagJobWhileItsHostIsLive) {
  psp_store_u32(NET_SESSION_STATE, 6);
  occupy(0, 0xE1);
  // 9 is neither of the values requested below, so a missing write would show.
  psp_store_u8(NET_FLAG_REQUESTED, 9);
  flag(1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"start 10 " + std::to_string(eb::netjob_flag_step::address)}));
  EXPECT_EQ(psp_load_u8(NET_FLAG_REQUESTED), 1u);
  busy_slot = 10;
  flag(0);
  EXPECT_EQ(lines().back(), "notice 32773 77");
  EXPECT_EQ(psp_load_u8(NET_FLAG_REQUESTED), 0u);  // written before the claim
  // A lost host is refused before the requested flag is written, so the byte keeps the 0 of the
  // call before.
  psp_store_u8(member(0) + NET_MEMBER_LOST, 1);
  flag(1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"notice 32775 77"}));
  EXPECT_EQ(psp_load_u8(NET_FLAG_REQUESTED), 0u);
}

TEST_F(MemberRequestsTest, MemberListNeedsTheHostItsFlagAndAFreeSlot) {
  struct Case {
    u8 host;
    u32 state, flag, busy;
    std::string last;
    u32 state_after;
  };
  const std::string start = "start 5 " + std::to_string(eb::netjob_member_list_step::address);
  // The rows follow the order of the checks: not host, list already running, own flag unset, slot
  // busy, started. In the busy row the state stays 2, because it becomes 5 only after the job slot
  // is claimed.
  const Case CASES[] = {
      {0, 2, 1, 0xFF, "notice 32772 77", 2},
      {1, 5, 1, 0xFF, "notice 32817 77", 5},
      {1, 2, 0, 0xFF, "notice 32819 77", 2},
      {1, 2, 1, 5, "notice 32773 77", 2},
      {1, 2, 1, 0xFF, start, 5},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.last);
    psp_store_u8(NET_IS_HOST, c.host);
    psp_store_u32(NET_SESSION_STATE, c.state);
    flag_get = c.flag;
    busy_slot = c.busy;
    list(eb::netsess_member_list_begin::address);
    EXPECT_EQ(lines().back(), c.last);
    EXPECT_EQ(psp_load_u32(NET_SESSION_STATE), c.state_after);
  }
}

TEST_F(MemberRequestsTest, WaitStartsJobSixOrReportsBusy) {
  list(eb::netsess_member_list_wait_begin::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"start 6 " + std::to_string(eb::netsess_list_wait_job::address)}));
  busy_slot = 6;
  list(eb::netsess_member_list_wait_begin::address);
  EXPECT_EQ(lines().back(), "notice 32773 77");
}

}  // namespace
