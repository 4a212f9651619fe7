// Keep-alive: when the host sends its requests and drops a silent member (and what the drop
// does), the answer that rearms an entry, the member's watch of its host, the table's add and
// remove on either side, the request handler, and the two senders' header copies.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

// The tests read a slot as the 8-byte address at +0, the countdown at +8, a byte that an answer
// resets to 0 at +10, and a byte that is 1 once the entry is armed at +11.
u32 entry(u32 i) { return NETWORK_KEEPALIVE + NET_KEEP_ALIVE_SIZE * i; }

// Station 0 is this one and station 9 owns the status record, so a member takes mac(9) for its
// host. A test plays the host by setting NET_IS_HOST; otherwise it runs as a member. Events and
// state changes are only logged, which lets a test compare their order.
class KeepaliveTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    fake_addresses();
    fake_codec();
    fake_received();
    put_mac(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC, 0);
    put_mac(NET_SESSION_STATUS, 9);
    psp_store_u32(NET_SESSION_STATE, NET_STATE_IN_SESSION);
    log_fn(eb::netsess_event_raise::address, "event");
    log_fn(eb::netsess_state_set::address, "state");
    fake_fn(eb::netsess_mac_is_not_host::address, [] { r(R_V0) = differs(r(R_A0), NET_SESSION_STATUS); });
  }

  void fake_removal_neighbours() {
    log_fn(eb::netsess_member_table_remove::address, "remove", [] { r(R_V0) = 1; });
    fake_fn(eb::netsess_member_count::address, [this] {
      log.push_back("count");
      r(R_V0) = 2;
    });
    fake_fn(eb::netsess_ready_count::address, [this] {
      log.push_back("ready");
      r(R_V0) = 1;
    });
    fake_fn(eb::netsess_send_peer_notice::address, [this] { log.push_back("peer notice " + std::to_string(psp_load_u8(r(R_A1)))); });
    fake_fn(eb::netsess_send_member_count::address, [this] { log.push_back("member count " + std::to_string(r(R_A1))); });
    fake_fn(eb::netmsg_send_flag_count::address, [this] { log.push_back("marked count " + std::to_string(r(R_A1))); });
  }

  // The id lies at an odd address, so the add may not rely on its alignment. It stays in memory
  // after the call, and a test that reuses the address has to write its own id first.
  void add(u32 n) {
    const u32 id = 0x08B00001;
    put_mac(id, n);
    r(R_A0) = id;
    call(eb::netsess_keepalive_add::address);
  }
};

// No answer ever arrives here. The countdown starts at 225 and is tested before it is lowered, so
// 225 ticks bring it to 0 and the next one expires: a period of 226. Four expiries send a request,
// at 226, 452, 678 and 904, and the fifth, at 5 x 226 = 1130, drops the member instead.
TEST_F(KeepaliveTest, HostRequestsOnEachExpiryAndDropsOnTheFifth) {
  psp_store_u8(NET_IS_HOST, 1);
  fake_removal_neighbours();
  add(0);  // the own id clears the table
  add(2);
  EXPECT_EQ(bytes_at(entry(0), 8), mac(2));
  EXPECT_EQ(psp_load_u16(entry(0) + 8), 225u);
  EXPECT_EQ(psp_load_u8(entry(0) + 11), 1u);
  put_mac(entry(1), 0);  // the own MAC in an entry: never counted
  std::vector<u32> requests;
  u32 dropped = 0;
  // The bound of 1200 lies past the expected drop at 1130, so a drop that fails to come ends the
  // loop with dropped still 0. The first byte of mac(2) is 162, so a 0 there means the entry was
  // cleared.
  for (u32 tick = 1; tick <= 1200 && dropped == 0; ++tick) {
    const size_t before = sent.size();
    call(eb::netsess_host_keepalive_tick::address);
    if (sent.size() != before) requests.push_back(tick);
    if (psp_load_u8(entry(0)) == 0) dropped = tick;
  }
  EXPECT_EQ(requests, (std::vector<u32>{226, 452, 678, 904}));
  EXPECT_EQ(dropped, 1130u);
  for (const Sent& s : sent) {
    EXPECT_EQ(s.kind, NETMSG_KIND_KEEPALIVE_REQUEST);
    EXPECT_EQ(s.target(), mac6(2));
  }
  // The countdown of this slot was 0 from the start. Had the slot been counted, it would have
  // expired on the first tick and added a request to the list above.
  EXPECT_EQ(psp_load_u16(entry(1) + 8), 0u);
  // The removal comes before the count, so the number sent no longer includes the dropped member.
  // The peer notice shows 162, the first byte of mac(2): the address must still be readable after
  // the removal. Event 17 precedes event 16 here, the reverse of netsess_on_leave_request.
  const std::vector<std::string> removal = {"remove " + std::to_string(entry(0)),
                                            "count",
                                            "peer notice 162",
                                            "member count 2",
                                            "event 17",
                                            "ready",
                                            "marked count 1",
                                            "event 3",
                                            "event 16"};
  // Only the end of the log is compared, as the requests sent earlier may have left lines too. The
  // size check keeps log.end() - removal.size() from pointing before the start.
  ASSERT_GE(log.size(), removal.size());
  EXPECT_EQ(std::vector<std::string>(log.end() - removal.size(), log.end()), removal);
  EXPECT_EQ(psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS), 2u);
  EXPECT_EQ(psp_load_u8(NET_FLAGGED_MEMBER_COUNT), 1u);
  EXPECT_EQ(bytes_at(NETWORK_REPORTED_ADDRESS, 8), mac(9));
  EXPECT_EQ(psp_load_u8(NETWORK_REPORTED_COUNT), 2u);
  EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER, 8), mac(2));
  EXPECT_TRUE(all_zero(entry(0), 12));
}

TEST_F(KeepaliveTest, AnAnswerRearmsItsEntryAndNoOther) {
  psp_store_u8(NET_IS_HOST, 1);
  add(0);
  add(3);
  add(4);
  // Each value differs from its armed one (7 against 225, 3 against 0, 0 against 1), so a rearm
  // shows in all three fields.
  for (u32 i : {0u, 1u}) {
    psp_store_u16(entry(i) + 8, 7);
    psp_store_u8(entry(i) + 10, 3);
    psp_store_u8(entry(i) + 11, 0);
  }
  // The sender is the second entry's member, so a handler that simply took the first entry would
  // fail.
  receive(1, 1, 0, 4, {});
  call(eb::netsess_on_keepalive_answer::address);
  EXPECT_EQ(psp_load_u16(entry(1) + 8), 225u);
  EXPECT_EQ(psp_load_u8(entry(1) + 10), 0u);
  EXPECT_EQ(psp_load_u8(entry(1) + 11), 1u);
  EXPECT_EQ(psp_load_u16(entry(0) + 8), 7u);
  receive(1, 1, 0, 5, {});  // in no entry
  call(eb::netsess_on_keepalive_answer::address);
  EXPECT_EQ(psp_load_u16(entry(0) + 8), 7u);
  receive(1, 1, 0, 3, {});
  call(eb::netsess_on_keepalive_answer::address);
  EXPECT_EQ(psp_load_u16(entry(0) + 8), 225u);
  EXPECT_EQ(psp_load_u8(entry(0) + 10), 0u);
}

TEST_F(KeepaliveTest, TicksRunOnlyOnTheirSideInStateTwo) {
  add(3);  // on a member: arms the watch of the host
  EXPECT_EQ(psp_load_u16(NETWORK_HOST_TIMEOUT), 900u);
  EXPECT_TRUE(all_zero(NETWORK_KEEPALIVE, 48));
  psp_store_u8(NETWORK_HOST_HEARD, 1);
  psp_store_u8(NETWORK_HOST_TIMEOUT_FLAG, 1);
  psp_store_u16(NETWORK_HOST_TIMEOUT, 10);
  call(eb::netsess_member_keepalive_tick::address);  // heard: rearmed
  EXPECT_EQ(psp_load_u16(NETWORK_HOST_TIMEOUT), 900u);
  EXPECT_EQ(psp_load_u8(NETWORK_HOST_HEARD), 0u);
  EXPECT_EQ(psp_load_u8(NETWORK_HOST_TIMEOUT_FLAG), 0u);
  // Expiry is tested before the heard flag. At 0 the watch fires even with the flag set, and
  // lowering the 16-bit countdown past 0 leaves 0xFFFF.
  psp_store_u16(NETWORK_HOST_TIMEOUT, 0);
  psp_store_u8(NETWORK_HOST_HEARD, 1);  // heard in the tick that expires: too late
  call(eb::netsess_member_keepalive_tick::address);
  EXPECT_EQ(log, (std::vector<std::string>{"state 4", "event 14"}));
  EXPECT_EQ(psp_load_u16(NETWORK_HOST_TIMEOUT), 0xFFFFu);
  log.clear();
  // Two ways to be out of place: a member outside state 2, then a host in state 2. The countdown
  // staying at 0xFFFF shows that neither call even lowers it.
  psp_store_u32(NET_SESSION_STATE, 3);
  call(eb::netsess_member_keepalive_tick::address);
  psp_store_u8(NET_IS_HOST, 1);
  psp_store_u32(NET_SESSION_STATE, 2);
  call(eb::netsess_member_keepalive_tick::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(NETWORK_HOST_TIMEOUT), 0xFFFFu);
  add(5);
  psp_store_u32(NET_SESSION_STATE, 3);
  call(eb::netsess_host_keepalive_tick::address);
  EXPECT_EQ(psp_load_u16(entry(0) + 8), 225u);
}

TEST_F(KeepaliveTest, AddFillsFreeEntriesAndRemoveClearsTheFirstMatch) {
  psp_store_u8(NET_IS_HOST, 1);
  // The slots end up as 1, 2, 1, 3. An add does not look for an existing entry, and with all four
  // slots taken station 4 is dropped silently.
  for (u32 n : {1u, 2u, 1u, 3u, 4u}) add(n);  // twice the same id: two entries; the fifth: none
  EXPECT_EQ(bytes_at(entry(0), 8), mac(1));
  EXPECT_EQ(bytes_at(entry(2), 8), mac(1));
  EXPECT_EQ(bytes_at(entry(3), 8), mac(3));
  const u32 id = 0x08B00001;
  // The last add left mac(4) at this address, so the id is written again.
  put_mac(id, 1);
  r(R_A0) = id;
  call(eb::netsess_keepalive_remove::address);
  EXPECT_TRUE(all_zero(entry(0), 12));
  EXPECT_EQ(bytes_at(entry(2), 8), mac(1));
  psp_store_u8(NET_IS_HOST, 0);  // a member removes nothing
  r(R_A0) = id;
  call(eb::netsess_keepalive_remove::address);
  EXPECT_EQ(bytes_at(entry(2), 8), mac(1));
}

TEST_F(KeepaliveTest, AMemberAnswersItsHostOnly) {
  receive(1, 1, 0, 9, {});  // from the status record's owner
  call(eb::netsess_on_keepalive_request::address);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, NETMSG_KIND_KEEPALIVE_ANSWER);
  EXPECT_EQ(sent[0].target(), mac6(9));
  EXPECT_EQ(sent[0].payload().size(), 0u);
  EXPECT_EQ(psp_load_u8(NETWORK_HOST_HEARD), 1u);
  // Cleared so that the two refused requests below can be judged together: neither may set it
  // again or send a second answer.
  psp_store_u8(NETWORK_HOST_HEARD, 0);
  receive(1, 1, 0, 8, {});  // from someone else
  call(eb::netsess_on_keepalive_request::address);
  psp_store_u8(NET_IS_HOST, 1);  // a host is no member
  receive(1, 1, 0, 9, {});
  call(eb::netsess_on_keepalive_request::address);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(psp_load_u8(NETWORK_HOST_HEARD), 0u);
}

// Each sender runs once with success and once with a failing result. The 0xEE fill makes both
// outcomes visible: 20 header bytes copied, or 20 zeros written. The result itself comes back in
// v0 unchanged.
TEST_F(KeepaliveTest, SendersHandBackTheSentHeaderOrZeros) {
  const u32 copy = 0x08B00101, id = 0x08B00200;
  put_mac(id, 6);
  for (u32 function : {u32{eb::netsess_send_keepalive_request::address}, u32{eb::netsess_send_keepalive_answer::address}}) {
    for (u32 result : {0u, 0x80410001u}) {
      send_result = result;
      fill(copy, 20, 0xEE);
      r(R_A0) = copy;
      r(R_A1) = id;
      call(function);
      EXPECT_EQ(r(R_V0), result);
      if (result == 0) {
        EXPECT_EQ(bytes_at(copy, 20), std::vector<u8>(sent.back().wire.begin(), sent.back().wire.begin() + 20));
      } else {
        EXPECT_TRUE(all_zero(copy, 20));
      }
    }
  }
  // Failed sends are recorded too, so the order is request, failed request, answer, failed answer,
  // and index 2 is the first answer.
  EXPECT_EQ(sent[0].kind, 0u);
  EXPECT_EQ(sent[2].kind, 1u);
}

}  // namespace
