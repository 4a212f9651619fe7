// The host's leave request handling: the refusal while distributing, the repeat, the removal
// with its notices and events in order, and the cases answered 0 with nothing done.
#include "game/eboot/netsess/netsess_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace netsess_test;

// Station 4 asks to leave and the neighbours' answers are set through the fields, so each test
// picks a path through the handler. The log keeps the order of table calls, sends and events.
class LeaveRequestTest : public SessionTest {
 protected:
  // The membership test follows the removal's answer unless a test sets it apart.
  u32 matches = 0, ready = 0, removed = 1;
  // At -1 the answer is derived: removed = 1 gives 0 (still a member) and removed = 0 gives 1. A
  // value of 0 or 1 set here wins over that.
  int missing = -1;

  void SetUp() override {
    SessionTest::SetUp();
    fake_codec();
    fake_received();
    psp_store_u8(NETMSG_KIND_CLASS + NETMSG_KIND_LEAVE_REPLY, NET_CLASS_REPLY);
    // Checks that the handler passes the sender and the whole 20-byte received header. A wrong
    // argument adds " ?" to the line, so the exact comparison with "match 1" fails.
    fake_fn(eb::net_peer_record_matches::address, [this] {
      const bool args = bytes_at(r(R_A1), 8) == mac(4) && bytes_at(r(R_A2), 20) == bytes_at(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY, 20);
      log.push_back("match " + std::to_string(r(R_A0)) + (args ? "" : " ?"));
      r(R_V0) = matches;
    });
    fake_fn(eb::net_peer_record_store::address, [] { r(R_V0) = 0; });
    fake_fn(eb::netsess_member_ready_get::address, [this] { r(R_V0) = ready; });
    fake_fn(eb::netsess_member_missing::address, [this] { r(R_V0) = missing >= 0 ? missing : removed == 0; });
    fake_fn(eb::netsess_member_table_remove::address, [this] {
      log.push_back(bytes_at(r(R_A0), 8) == mac(4) ? "remove S" : "remove ?");
      r(R_V0) = removed;
    });
    fake_fn(eb::netsess_keepalive_remove::address, [this] { log.push_back("unwatch"); });
    fake_fn(eb::netsess_member_count::address, [] { r(R_V0) = 1; });
    // Logs the first byte of the noticed-peer record at the moment of the event, which proves that
    // the record was written before the event was raised.
    fake_fn(eb::netsess_event_raise::address, [this] {
      log.push_back("event " + std::to_string(r(R_A0)) + " " + std::to_string(psp_load_u8(NETWORK_NOTICED_PEER)));
    });
    psp_store_u8(NET_IS_HOST, 1);
    psp_store_u32(NET_SESSION_STATE, NET_STATE_IN_SESSION);
    put_mac(NET_LOBBY_STATE, 9);
  }

  // Delivers one request from station 4 and returns the code carried by the newest reply. Without
  // any reply it returns 0xFFFFFFFF, which is no expected code, instead of reading the back of an
  // empty list.
  u32 answer(u32 resend = 0) {
    receive(1, 0x31, 0, 4, {0x12, 0x34}, resend);
    call(eb::netsess_on_leave_request::address);
    EXPECT_FALSE(sent.empty());
    if (sent.empty()) return 0xFFFFFFFF;
    EXPECT_EQ(sent.back().kind, NETMSG_KIND_LEAVE_REPLY);
    EXPECT_EQ(sent.back().target(), mac6(4));
    return sent.back().word();
  }
};

TEST_F(LeaveRequestTest, AMembersLeaveRemovesNotifiesRaisesAndAnswers) {
  // The handler copies only the 8 address bytes into this record, so the byte at +8 must keep its
  // 0xEE.
  fill(NETWORK_NOTICED_PEER, 200, 0xEE);
  EXPECT_EQ(answer(), 0u);
  // 164 is the first byte of mac(4). The reply goes out last, after the notices and both events.
  EXPECT_EQ(log, (std::vector<std::string>{"remove S", "unwatch", "send 24", "send 27", "event 16 164", "event 17 164",
                                           "send 18"}));
  EXPECT_EQ(psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS), 1u);
  EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER, 8), mac(4));
  EXPECT_EQ(psp_load_u8(NETWORK_NOTICED_PEER + 8), 0xEEu);
  EXPECT_EQ(bytes_at(NETWORK_REPORTED_ADDRESS, 8), mac(9));
  EXPECT_EQ(psp_load_u8(NETWORK_REPORTED_COUNT), 1u);
  EXPECT_EQ(sent[0].payload().size(), 20u);
  const std::vector<u8> notice = sent[0].payload();
  EXPECT_EQ(std::vector<u8>(notice.begin() + 12, notice.end()), mac(4));
  EXPECT_EQ(sent[1].payload().back(), 1u);
}

TEST_F(LeaveRequestTest, TheAnswerFollowsStateReadinessAndMembership) {
  // Here acted means that the notices went out, seen by kind 24, and tried that the table removal
  // was called. They part in the last row: a host tries to remove a stranger, gets 0 and still
  // answers 0. The refusal 0x8031 needs hosting, state 5 and a ready sender together, and it is
  // decided before the removal, so whether the member is gone makes no difference.
  struct Case {
    const char* what;
    u32 hosting, state, ready, removed;
    u32 expected;
    bool acted, tried;
  } const cases[] = {
      {"ready while distributing", 1, 5, 1, 1, 0x8031, false, false},
      {"ready while distributing, gone", 1, 5, 1, 0, 0x8031, false, false},
      {"not ready while distributing", 1, 5, 0, 1, 0, true, true},
      {"ready in state 2", 1, 2, 1, 1, 0, true, true},
      {"not hosting", 0, 5, 1, 1, 0, false, false},
      {"not a member", 1, 2, 0, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    psp_store_u8(NET_IS_HOST, c.hosting);
    psp_store_u32(NET_SESSION_STATE, c.state);
    ready = c.ready;
    removed = c.removed;
    EXPECT_EQ(answer(), c.expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), "send 24"), c.acted ? 1 : 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "remove S"), c.tried ? 1 : 0);
  }
}

TEST_F(LeaveRequestTest, ARecordedRepeatFromAGoneMemberIsAnsweredAlone) {
  // The resend mark, a matching record and a missing member together mean that the leave was
  // carried out already, so only the reply is sent again.
  matches = 1;
  missing = 1;
  EXPECT_EQ(answer(1), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"match 1", "send 18"}));
  // Still a member: removed now.
  log.clear();
  // With removed at 1 the derived answer is 0, so the sender is still in the table. A matching
  // record alone must not skip the removal.
  missing = -1;
  EXPECT_EQ(answer(1), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "remove S"), 1);
  // Without the resend mark the table is not asked.
  log.clear();
  EXPECT_EQ(answer(0), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "match 1"), 0);
}

TEST_F(LeaveRequestTest, ReplyDoneFinishesWithNoEvent) {
  fake_fn(eb::netsess_message_done::address, [this] { log.push_back("done " + std::to_string(r(R_A0))); });
  call(eb::netsess_on_reply_done::address);
  EXPECT_EQ(log, std::vector<std::string>{"done 0"});
}

}  // namespace
