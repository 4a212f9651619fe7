// A departed peer: the known-session path (with the current host lost only in state 2), the
// peer in no list, a member's view of another member leaving, and the host's member removal
// with its broadcasts and events in order.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

// Runs netsess_peer_departed with its list lookups, removals, broadcasts and events faked, so the
// log shows the exact order of effects. The fields known_host and member steer the lookups and so
// choose the path: a known session's host, a peer in no list, or a member, where NET_IS_HOST then
// separates the member device from the host. depart places the id, calls the routine and checks
// the part common to all paths.
class DepartureTest : public SessionTest {
 protected:
  // The address is odd, so the id can only be read byte by byte.
  static constexpr u32 ID = 0x08B00001;
  u32 known_host = 0, member = 0;

  void SetUp() override {
    SessionTest::SetUp();
    put_mac(NET_SESSION_STATUS, 9);
    log_fn(eb::netsess_event_raise::address, "event");
    log_fn(eb::netsess_state_set::address, "state");
    fake_fn(eb::netsess_info_missing::address, [this] { r(R_V0) = known_host ? 0 : 1; });
    // Returns known_host, so a test can make the removal fail by leaving it 0.
    fake_fn(eb::netsess_info_remove::address, [this] {
      log.push_back("drop session");
      r(R_V0) = known_host;
    });
    // Knows the host by its first address byte: 0xA9 begins mac(9), the station SetUp puts in the
    // status record.
    fake_fn(eb::netsess_mac_is_not_host::address, [] { r(R_V0) = psp_load_u8(r(R_A0)) == 0xA9 ? 0 : 1; });
    fake_fn(eb::netsess_member_missing::address, [this] { r(R_V0) = member ? 0 : 1; });
    fake_fn(eb::netsess_member_table_remove::address, [this] {
      log.push_back("remove");
      r(R_V0) = 1;
    });
    fake_addresses();
    // The member count of 3 and ready count of 2 differ, so a mix-up between the two broadcasts or
    // their stored counts would show.
    fake_fn(eb::netsess_member_count::address, [] { r(R_V0) = 3; });
    fake_fn(eb::netsess_ready_count::address, [] { r(R_V0) = 2; });
    fake_fn(eb::netsess_send_member_count::address, [this] { log.push_back("send 27 " + std::to_string(r(R_A1))); });
    fake_fn(eb::netmsg_send_flag_count::address, [this] { log.push_back("send 35 " + std::to_string(r(R_A1))); });
    fake_fn(eb::netsess_send_peer_notice::address, [this] { log.push_back("send 24"); });
  }

  // The id is copied to NET_FOUND_HOST before any branch, so this holds on every path; 8 + 192
  // covers the whole filled record.
  void depart(u32 n) {
    put_mac(ID, n);
    fill(NET_FOUND_HOST, 200, 0xEE);
    fill(NETWORK_NOTICED_PEER, 200, 0xEE);
    r(R_A0) = ID;
    call(eb::netsess_peer_departed::address);
    EXPECT_EQ(bytes_at(NET_FOUND_HOST, 8), mac(n));
    EXPECT_TRUE(all_zero(NET_FOUND_HOST + 8, 192));
  }
};

TEST_F(DepartureTest, AKnownSessionsHostIsDroppedAndLostOnlyInStateTwo) {
  known_host = 1;
  member = 1;  // also a member: the member list is not touched
  const std::string id = std::to_string(ID);
  // State 4 and event 14 need both state 2 and the current host: row two has the wrong state, row
  // three another station. Where they occur, they come before the session is dropped.
  struct Case {
    u32 state, who;
    std::vector<std::string> expected;
  } const cases[] = {
      {2, 9, {"state 4", "event 14", "drop session", "event 13", "event 6"}},
      {3, 9, {"drop session", "event 13", "event 6"}},
      {2, 5, {"drop session", "event 13", "event 6"}},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u32(NET_SESSION_STATE, c.state);
    depart(c.who);
    EXPECT_EQ(log, c.expected) << c.state << " " << c.who;
    EXPECT_EQ(bytes_at(NET_CLOSED_SENDER, 8), mac(c.who));
  }
  // Listed as a host by the missing test but gone from the table: no event 13.
  log.clear();
  // The lookup now reports the session as known while the removal returns 0, so the copy to
  // NET_CLOSED_SENDER and event 13 are both skipped; event 6 still follows.
  known_host = 0;
  fake_fn(eb::netsess_info_missing::address, [] { r(R_V0) = 0; });
  fill(NET_CLOSED_SENDER, 8, 0);
  depart(5);
  EXPECT_EQ(log, (std::vector<std::string>{"drop session", "event 6"}));
  EXPECT_TRUE(all_zero(NET_CLOSED_SENDER, 8));
}

TEST_F(DepartureTest, APeerInNoListPostsEventSixAlone) {
  depart(4);
  EXPECT_EQ(log, std::vector<std::string>{"event 6"});
  // The noticed-peer record is written only for a member, so its fill stays.
  EXPECT_EQ(psp_load_u8(NETWORK_NOTICED_PEER), 0xEEu);
}

TEST_F(DepartureTest, OnAMemberAnotherMembersDepartureSendsNothing) {
  member = 1;
  depart(4);
  // NET_IS_HOST is not set here, so the member table is not touched either: there is no "remove"
  // in the log.
  EXPECT_EQ(log, (std::vector<std::string>{"event 16", "event 6"}));
  EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER, 8), mac(4));
  EXPECT_TRUE(all_zero(NETWORK_NOTICED_PEER + 8, 192));
}

TEST_F(DepartureTest, OnTheHostTheMemberIsRemovedWithBroadcastsAndEventsInOrder) {
  member = 1;
  psp_store_u8(NET_IS_HOST, 1);
  // Byte 6 lies just past the 6 address bytes; the marker shows below that the reported address
  // takes it along from the status record.
  psp_store_u8(NET_SESSION_STATUS + 6, 0x12);
  // Keep-alive entries are 12 bytes apart: entry 1 belongs to the departing station 4, entry 2 to
  // station 5, which must keep its own.
  put_mac(NETWORK_KEEPALIVE + 12, 4);  // its keep-alive entry goes with it
  put_mac(NETWORK_KEEPALIVE + 24, 5);
  depart(4);
  // The removal comes first so that the counts sent are the new ones. The peer notice, kind 24, is
  // faked too and would be logged, but a departure does not send it.
  EXPECT_EQ(log, (std::vector<std::string>{"remove", "send 27 3", "event 17", "send 35 2", "event 3", "event 16",
                                           "event 6"}));
  EXPECT_TRUE(all_zero(NETWORK_KEEPALIVE + 12, 12));
  EXPECT_EQ(bytes_at(NETWORK_KEEPALIVE + 24, 8), mac(5));
  // The new member count lands in both the status record and the reported count, the ready count
  // in NET_FLAGGED_MEMBER_COUNT.
  EXPECT_EQ(psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS), 3u);
  EXPECT_EQ(psp_load_u8(NET_FLAGGED_MEMBER_COUNT), 2u);
  EXPECT_EQ(psp_load_u8(NETWORK_REPORTED_COUNT), 3u);
  EXPECT_EQ(bytes_at(NETWORK_REPORTED_ADDRESS, 6), bytes_at(NET_SESSION_STATUS, 6));
  EXPECT_EQ(psp_load_u8(NETWORK_REPORTED_ADDRESS + 6), 0x12u);
  EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER, 8), mac(4));
  EXPECT_TRUE(all_zero(NETWORK_NOTICED_PEER + 8, 192));
}

}  // namespace
