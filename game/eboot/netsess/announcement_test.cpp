// The announcement and the leave notice: their payloads, the announced record's path into the
// session info table, and the leave notice's state change, removal and event, in order.
#include "game/eboot/netsess/netsess_test_fixture.h"
#include "game_records/eboot/globals.h"

#include <algorithm>

namespace {

using namespace netsess_test;

// Drives the two senders and the two receive handlers on real guest memory while fakes stand in
// for the routines they call. The fakes for the table, the state, the events and the finished
// message append to one shared log, so comparing the whole log checks the order of the calls as
// well as their arguments. Sent messages are collected in sent; received ones are placed by
// receive before a handler is called. The state setter only logs, so a test writes the session
// state itself.
class AnnouncementTest : public SessionTest {
 protected:
  // The address is odd, so the header copy is written to an unaligned destination.
  static constexpr u32 COPY = 0x08B00001;
  // What the faked table removal returns; 0 stands for no entry removed, which must suppress the
  // sender copy and event 13.
  u32 removed = 1;
  void SetUp() override {
    SessionTest::SetUp();
    fake_codec();
    fake_received();
    put_mac(NETSESS_DEFAULT_TARGET, 7);
    put_mac(NET_LOBBY_STATE, 2);
    psp_store_u8(NET_LOBBY_STATE + 6, 0x12);
    fake_fn(eb::netsess_status_write::address, [] { append(NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET, 0x5B, 1); });
    log_fn(eb::netsess_info_add::address, "add");
    log_fn(eb::netsess_message_done::address, "done");
    log_fn(eb::netsess_event_raise::address, "event");
    log_fn(eb::netsess_state_set::address, "state");
    // Nonzero means not the host: the address is compared with the own status record, so a test
    // chooses the owner by writing that record.
    fake_fn(eb::netsess_mac_is_not_host::address, [] { r(R_V0) = differs(r(R_A0), NET_SESSION_STATUS); });
    // The address record lives in the handler's stack frame, so its first and seventh bytes are
    // logged during the call.
    fake_fn(eb::netsess_info_remove::address, [this] {
      log.push_back("remove " + std::to_string(psp_load_u8(r(R_A0))) + " " +
                    std::to_string(psp_load_u8(r(R_A0) + 6)));
      r(R_V0) = removed;
    });
  }
};

TEST_F(AnnouncementTest, SendersCarryTheStatusRecordAndTheLobbyAddress) {
  r(R_A0) = COPY;
  call(eb::netsess_send_announcement::address);
  r(R_A0) = COPY;
  call(eb::netsess_send_leave_notice::address);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].kind, NETMSG_KIND_ANNOUNCEMENT);
  EXPECT_EQ(sent[0].payload(), std::vector<u8>{0x5B});
  EXPECT_EQ(sent[1].kind, NETMSG_KIND_LEAVE_NOTICE);
  // A two-byte length of 8, high byte first, then the eight bytes of the lobby address; 0x12 is
  // the seventh byte set in SetUp.
  EXPECT_EQ(sent[1].payload(), (std::vector<u8>{0, 8, 0xA2, 0xB1, 0xC2, 0xD3, 0xE4, 0xF2, 0x12, 0x88}));
  EXPECT_EQ(sent[1].target(), mac6(7));
  // Both sends used the same copy address, so the second header is the one left there.
  EXPECT_EQ(bytes_at(COPY, 20), std::vector<u8>(sent[1].wire.begin(), sent[1].wire.begin() + 20));
}

TEST_F(AnnouncementTest, AnAnnouncementIsKeptEnteredAndFinishedWithTwelve) {
  fake_fn(eb::netsess_status_read::address, [this] {
    log.push_back("read " + std::to_string(r(R_A0)) + " " + std::to_string(r(R_A1)));
  });
  receive(16, 1, 0, 3, {});
  call(eb::netsess_on_announcement::address);
  const std::string at = std::to_string(NETWORK_ANNOUNCED_STATUS);
  EXPECT_EQ(log, (std::vector<std::string>{"read " + at + " " + std::to_string(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE), "add " + at, "done 12"}));
}

TEST_F(AnnouncementTest, TheOwnersLeaveNoticeLosesTheSessionOnlyWhileJoiningOrJoined) {
  put_mac(NET_SESSION_STATUS, 5);
  struct Case {
    u32 state, sender, removed;
    std::vector<std::string> expected;
    u32 length = 8;  // the address field as sent: at most 6 bytes are read, a short one leaves zeros
  } const cases[] = {
      {1, 5, 1, {"state 4", "event 14", "remove 165 0", "done 13"}},
      {2, 5, 1, {"state 4", "event 14", "remove 165 0", "done 13"}},
      {2, 5, 0, {"state 4", "event 14", "remove 165 0"}},
      {0, 5, 1, {"remove 165 0", "done 13"}},
      {3, 5, 1, {"remove 165 0", "done 13"}},
      {4, 5, 1, {"remove 165 0", "done 13"}},
      {2, 6, 1, {"remove 166 0", "done 13"}},
      {2, 5, 1, {"remove 165 0", "done 13"}, 2},
  };
  for (const Case& c : cases) {
    log.clear();
    removed = c.removed;
    psp_store_u32(NET_SESSION_STATE, c.state);
    // The length field alone is shortened: with length 2 the remaining address bytes still follow
    // in the payload and must not be read.
    std::vector<u8> payload = {0, static_cast<u8>(c.length)};
    for (u8 b : mac(c.sender)) payload.push_back(b);
    // Refilled for each case, so a copy left by the previous case cannot pass for a new one.
    fill(NET_CLOSED_SENDER, 8, 0xEE);
    receive(16, 1, 0, 3, payload);
    call(eb::netsess_on_leave_notice::address);
    EXPECT_EQ(log, c.expected) << c.state << " " << c.sender;
    if (c.removed) {
      std::vector<u8> expected = mac(c.sender);
      // Length 8 leaves the last two bytes zero, length 2 the last six. The short address then no
      // longer equals the owner's, so that case keeps its session although the first byte is still
      // 165.
      for (u32 k = std::min<u32>(c.length, 6); k < expected.size(); ++k) expected[k] = 0;
      EXPECT_EQ(bytes_at(NET_CLOSED_SENDER, 8), expected);
    } else {
      EXPECT_EQ(psp_load_u8(NET_CLOSED_SENDER), 0xEEu);
    }
  }
}

}  // namespace
