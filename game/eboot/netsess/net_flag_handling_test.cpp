// The host's handling of a member's flag: the checks in their order and each answer's code,
// the stored flag with its recount, broadcast and event, the reply recorded in the roster only
// when it went out, the resend probe, and the member's handling of the reply.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

class FlagHandlingTest : public SessionMessageTest {
 protected:
  // Makes the faked membership test report the sender as unknown, which gives code 0x8021 on a
  // host.
  bool missing = false;
  // Returned by the faked netsess_member_check. The handler keeps its low 16 bits, and a nonzero
  // rest refuses the flag and becomes the reply's code.
  u32 check_result = 0;
  void SetUp() override {
    SessionMessageTest::SetUp();
    fake_fn(eb::netsess_member_missing::address, [this] {
      EXPECT_EQ(get(reg(R_A0), 6), address(0xA2));  // the sender's slot
      reg(R_V0) = missing ? 1 : 0;
    });
    fake_fn(eb::netsess_member_check::address, [this] { reg(R_V0) = check_result; });
    fake_fn(eb::netsess_member_ready_set::address, [this] {
      seen.push_back("flag " + std::to_string(psp_load_u8(reg(R_A0))) + " " + std::to_string(reg(R_A1)));
    });
    // Wider than a byte on purpose: the handler stores the count as a byte and reads it back for
    // the broadcast, so 0x102 must show up as 2 in both places.
    fake_fn(eb::netsess_ready_count::address, [] { guest_regs.r[R_V0] = 0x102; });
    // Logs the record number, the first byte of the member's address and byte 3 of the stored
    // header, the kind. A flag reply to 0xA2 thus reads "roster 2 162 29".
    fake_fn(eb::net_peer_record_store::address, [this] {
      seen.push_back("roster " + std::to_string(reg(R_A0)) + " " + std::to_string(psp_load_u8(reg(R_A1))) + " " +
                     std::to_string(psp_load_u8(reg(R_A2) + 3)));
    });
    // Sets no v0, because the handler does not use the probe's result.
    fake_fn(eb::net_peer_record_matches::address, [this] {
      seen.push_back("resend " + std::to_string(reg(R_A0)) + " " + std::to_string(psp_load_u8(reg(R_A1))));
    });
    fake_fn(eb::netsess_message_done::address, [this] { seen.push_back("done " + std::to_string(reg(R_A0))); });
    psp_store_u8(NET_IS_HOST, 1);
    psp_store_u32(NET_SESSION_STATE, 2);
  }
  // Runs one report from 0xA2 with fresh logs. The payload is a two-byte id, which the handler
  // reads but does not compare, and then the flag.
  void report(u8 flag, bool resent = false) {
    sent.clear();
    seen.clear();
    events.clear();
    received(address(0xA2), {0x0A, 0x0B, flag});
    fill(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY, 20, 0);
    // Byte 17 of the header copy is the resend mark. A nonzero value makes the handler call the
    // roster probe first.
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + 17, resent ? 1 : 0);
    run(eb::netsess_on_flag::address);
  }
};

TEST_F(FlagHandlingTest, RefusalsAreAnsweredWithTheirCode) {
  struct Case {
    u8 host;
    bool missing;
    u32 state, check, code;
  };
  const Case CASES[] = {
      {0, false, 2, 0, 0x8000},  // not the host, even for a member
      {1, true, 5, 0, 0x8021},   // membership is tested before the state
      {1, false, 5, 0, 0x8031},
      {1, false, 2, 0x18000, 0x8000},  // the member check's low 16 bits
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    psp_store_u8(NET_IS_HOST, c.host);
    missing = c.missing;
    psp_store_u32(NET_SESSION_STATE, c.state);
    check_result = c.check;
    // A refused report must skip the recount, which would replace this 9 with 2.
    psp_store_u8(NET_FLAGGED_MEMBER_COUNT, 9);
    report(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(kind(sent[0]), 29u);
    EXPECT_EQ(target(sent[0]), address(0xA2));
    EXPECT_EQ(flags(sent[0]), c.code);
    EXPECT_EQ(length(sent[0]), 0u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(psp_load_u8(NET_FLAGGED_MEMBER_COUNT), 9u);
    // A refusal is recorded too, since recording depends on the send's result and not on the code.
    // No "flag" line means the member's flag was not stored.
    EXPECT_EQ(seen, (std::vector<std::string>{"roster 2 162 29"}));
  }
}

TEST_F(FlagHandlingTest, AcceptedFlagIsStoredCountedBroadcastAndAnswered) {
  for (const u8 flag : {1, 0}) {
    SCOPED_TRACE(int(flag));
    report(flag);
    // The count broadcast goes out before the reply, so kind 35 is first in the log. Clearing a
    // flag takes the same path as setting one.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(kind(sent[0]), 35u);
    EXPECT_EQ(payload(sent[0]), (std::vector<u8>{2}));
    EXPECT_EQ(kind(sent[1]), 29u);
    EXPECT_EQ(flags(sent[1]), 0u);
    EXPECT_EQ(psp_load_u8(NET_FLAGGED_MEMBER_COUNT), 2u);
    EXPECT_EQ(events, (std::vector<u32>{3}));
    EXPECT_EQ(seen, (std::vector<std::string>{"flag 162 " + std::to_string(flag), "roster 2 162 29"}));
  }
}

TEST_F(FlagHandlingTest, UnsentReplyLeavesTheRosterAlone) {
  queue_result = 0xFFFFFFF4;
  // Not being the host leaves the reply as the only message, so the empty log below depends on
  // that one failed send.
  psp_store_u8(NET_IS_HOST, 0);
  report(1);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_TRUE(seen.empty());
}

TEST_F(FlagHandlingTest, ResentReportIsProbedAndHandledInFull) {
  report(1, true);
  // The probe comes before the host and member checks, so its line is first. The report is then
  // handled like a new one, with both messages and event 3.
  EXPECT_EQ(seen.front(), "resend 2 162");
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(events, (std::vector<u32>{3}));
}

TEST_F(FlagHandlingTest, ReplyGoesToTheRequests) {
  // A leftover value that the handler must replace with 0 before it passes control on; otherwise
  // the log would read "done 77".
  reg(R_A0) = 77;
  run(eb::netsess_on_flag_reply::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"done 0"}));
}

}  // namespace
