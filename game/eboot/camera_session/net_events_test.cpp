// The session event callbacks of events 1, 3, 5, 6 and 8 and the completions of the requests
// 0x2000 and 0x4000.
#include <gtest/gtest.h>

#include "game/eboot/camera_session/net_session_test_world.h"

namespace {

using namespace net_test;

// Guest address where fire builds the event record. The callbacks copy five words from here, 20
// bytes, so the fields at +8, +12 and +16 all travel into their frames.
constexpr u32 EVENT = 0x08E10000;
constexpr u32 MENU = 0x08E40000;

class EventsTest : public NetWorld {
 protected:
  // The byte is read while the call runs, because the name lies in the callback's own frame on a
  // join and in a member row about to be removed on a leave.
  std::vector<std::pair<u32, u32>> notices;  // (name address's first byte, kind)
  void SetUp() override {
    NetWorld::SetUp();
    psp_store_u32(0x089CBBEC, MENU);
    fake_fn(eb::menu_notice_push::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      notices.push_back({psp_load_u8(reg(R_A1)), reg(R_A2)});
    });
    fake_word(eb::netsess_own_data_set::address, [] { return 0u; });
    fake_word(eb::netsess_status_copy::address, [] {
      put_mac(guest_regs.r[R_A0], mac(0x99));
      return 0u;
    });
  }
  // Only the session word, the result byte and the 16-bit code are written. A zero result means
  // success, so the defaults describe a completed request.
  void fire(u32 callback, u32 result = 0, u32 code = 0) {
    psp_store_u32(EVENT + 8, NET);
    psp_store_u8(EVENT + 12, result);
    psp_store_u16(EVENT + 16, code);
    reg(R_A0) = EVENT;
    call(callback);
  }
};

TEST_F(EventsTest, MarksAndTheStatusByte) {
  // A bit no callback here touches shows that marks are ORed in: 0x100 | 0x1 | 0x10 | 0x2 = 0x113.
  psp_store_u32(NET + NET_SESSION_EVENTS, 0x100);
  fire(eb::net_event1_mark::address);
  fire(eb::net_event8_mark::address);
  fake_word(eb::netsess_status_byte_get::address, [] {
    psp_store_u8(guest_regs.r[R_A0], 0x3C);
    return 0u;
  });
  fire(eb::net_event3_mark::address);
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_EVENTS), 0x113u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_LAYER_STATUS), 0x3Cu);
}

TEST_F(EventsTest, Request2000RecordsItsResult) {
  struct Case {
    u32 result, code, ok, error;
  };
  // Any nonzero result byte records 0, but only code 0x8003 raises the error flag; 0x8004 fails
  // without it.
  const Case CASES[] = {{0, 0, 1, 0}, {0xFF, 0x8003, 0, 1}, {0xFF, 0x8004, 0, 0}};
  for (const Case& c : CASES) {
    // Both fields are reset per case: the callback clears 0x2000 and must keep 0x1, and it never
    // clears the error flag, so the second case would leak into the third.
    psp_store_u32(NET + NET_SESSION_REQUESTS, 0x2001);
    psp_store_u8(NET + NET_SESSION_ERROR, 0);
    fire(eb::net_request_2000_done::address, c.result, c.code);
    EXPECT_EQ(psp_load_u32(NET + NET_SESSION_REQUESTS), 0x1u);
    EXPECT_EQ(psp_load_u8(NET + NET_SESSION_RESULT), c.ok);
    EXPECT_EQ(psp_load_u32(NET + NET_SESSION_RESULT_CODE), c.code);
    EXPECT_EQ(psp_load_u8(NET + NET_SESSION_ERROR), c.error);
  }
}

// In state 4 the fresh peer list is taken over, state 5 published, and the entries get their
// members' data; a peer that is no member sets the error flag.
TEST_F(EventsTest, Request4000TakesTheSharedGamesPeerList) {
  // mac(1) is a member but never a peer, which is allowed: the check asks only that every peer is
  // a member.
  members({mac(9), OWN, mac(2), mac(1)});
  for (u32 k = 0; k < SESSION_MEMBER_DATA_SIZE; ++k) psp_store_u8(member(0) + SESSION_MEMBER_DATA + k, 0x90);
  std::vector<Mac> peers = {mac(9), OWN, mac(2)};
  // The list is captured by reference, so reassigning peers below changes the next delivery.
  // Filling entries with 0x11 before the MAC tells delivered bytes from those copied out of a
  // member.
  fake_word(eb::netsess_peer_list_copy::address, [&peers] {
    const u32 list = guest_regs.r[R_A0];
    psp_store_u8(list + 1, static_cast<u32>(peers.size()));
    for (u32 i = 0; i < peers.size(); ++i) {
      for (u32 k = 0; k < SESSION_MEMBER_SIZE; ++k) psp_store_u8(list + 4 + SESSION_MEMBER_SIZE * i + k, 0x11);
      put_mac(list + 4 + SESSION_MEMBER_SIZE * i, peers[i]);
    }
    return 0u;
  });
  psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 3);
  fire(eb::net_request_4000_done::address);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_CURRENT_STATE), 3u);  // only in state 4
  psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 4);
  fire(eb::net_request_4000_done::address);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_CURRENT_STATE), 5u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_ERROR), 0u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_COUNT), 3u);
  EXPECT_EQ(mac_at(NET + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES), mac(0x09));  // nothing named 0x99: sorted only
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES + SESSION_MEMBER_DATA), 0x90u);  // member 0's data
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES + 8), 0x11u);             // the rest as delivered
  // Neither the delivered 0x11 nor member 0's 0x90, so this entry got data from a different member
  // row.
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES + SESSION_MEMBER_SIZE + SESSION_MEMBER_DATA), 0xA1u);
  // One of two peers is found, and 1 != 2 sets the error flag. The state still reaches 5 because
  // it moves before the membership check.
  peers = {mac(9), mac(0x77)};
  psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 4);
  fire(eb::net_request_4000_done::address);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_CURRENT_STATE), 5u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_ERROR), 1u);
  // An empty peer list counts as all members; a failure flags at once and changes nothing.
  peers = {};
  // Cleared by hand since success leaves an earlier error standing. With no peers, 0 found equals
  // a count of 0.
  psp_store_u8(NET + NET_SESSION_ERROR, 0);
  psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 4);
  fire(eb::net_request_4000_done::address);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_ERROR), 0u);
  psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 4);
  // The failed result is handled before the state test, so state 4 stays.
  fire(eb::net_request_4000_done::address, 0xFF, 0x8004);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_ERROR), 1u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_CURRENT_STATE), 4u);
}

TEST_F(EventsTest, PeersJoinAndLeaveWithTheirNotices) {
  members({OWN});
  fake_word(eb::netsess_event_peer_copy::address, [] {
    for (u32 k = 0; k < SESSION_MEMBER_SIZE; ++k) psp_store_u8(guest_regs.r[R_A0] + k, 0);
    put_mac(guest_regs.r[R_A0], mac(0x70));
    psp_store_u8(guest_regs.r[R_A0] + SESSION_MEMBER_NAME, 'K');
    return 0u;
  });
  fire(eb::net_peer_joined::address);
  EXPECT_EQ(notices, (std::vector<std::pair<u32, u32>>{{'K', 0}}));
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_MEMBER_COUNT), 2u);
  // The newcomer sits ahead of OWN, so finding OWN in row 0 after the leave shows that the rows
  // close up.
  EXPECT_EQ(mac_at(member(0)), mac(0x70));
  Mac leaving = mac(0x70);
  fake_word(eb::netsess_event_peer_mac_copy::address, [&leaving] {
    put_mac(guest_regs.r[R_A0], leaving);
    return 0u;
  });
  fire(eb::net_peer_left::address);
  // The leave event supplies only a MAC; the name comes from the member's row, so the notice has
  // to precede the removal.
  EXPECT_EQ(notices.back(), (std::pair<u32, u32>{'K', 3}));
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_MEMBER_COUNT), 1u);
  EXPECT_EQ(mac_at(member(0)), OWN);
  leaving = mac(0x33);  // not a member: no notice
  // member_remove still runs for the unknown MAC and must leave the count alone.
  fire(eb::net_peer_left::address);
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_MEMBER_COUNT), 1u);
}

}  // namespace
