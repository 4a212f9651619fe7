// The peer notice, count reply and member-count notice: payloads, targets and header words.
#include "game/eboot/netsess/netsess_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace netsess_test;

// Calls the three senders in turn and checks what reaches the faked send path: kind, payload,
// target and header word. The peer and member-count notices go to the default target, station 7,
// while the count reply goes to the station passed in a1. Each call also fills the header copy at
// COPY, whose halfword at +4 is the payload length.
class NoticeSendersTest : public SessionTest {
 protected:
  static constexpr u32 COPY = 0x08B00001, ID = 0x08B00100;
  void SetUp() override {
    SessionTest::SetUp();
    fake_codec();
    put_mac(NETSESS_DEFAULT_TARGET, 7);
    put_mac(NET_LOBBY_STATE, 2);
    put_mac(ID, 5);
  }
};

TEST_F(NoticeSendersTest, EachNoticeCarriesItsPayload) {
  r(R_A0) = COPY;
  r(R_A1) = ID;
  call(eb::netsess_send_peer_notice::address);
  // Two address fields of 2 + 8 bytes each make 20.
  EXPECT_EQ(be16(COPY + 4), 20u);
  r(R_A0) = COPY;
  r(R_A1) = ID;
  // Both arguments are wider than their fields: 0x18014 is cut to the header word 0x8014, and
  // 0x1FE to the byte 0xFE.
  r(R_A2) = 0x18014;
  r(R_A3) = 0x1FE;
  call(eb::netsess_send_count_reply::address);
  EXPECT_EQ(be16(COPY + 4), 1u);
  r(R_A0) = COPY;
  r(R_A1) = 0x103;
  call(eb::netsess_send_member_count::address);
  // One address field of 10 bytes plus the count byte; 0x103 is sent as 3.
  EXPECT_EQ(be16(COPY + 4), 11u);
  ASSERT_EQ(sent.size(), 3u);
  std::vector<u8> peer = {0, 8};
  for (u8 b : mac(2)) peer.push_back(b);
  peer.push_back(0);
  peer.push_back(8);
  for (u8 b : mac(5)) peer.push_back(b);
  EXPECT_EQ(sent[0].kind, NETMSG_KIND_PEER_NOTICE);
  EXPECT_EQ(sent[0].payload(), peer);
  EXPECT_EQ(sent[0].target(), mac6(7));
  EXPECT_EQ(sent[0].word(), 0u);
  EXPECT_EQ(sent[1].kind, NETMSG_KIND_COUNT_REPLY);
  EXPECT_EQ(sent[1].payload(), std::vector<u8>{0xFE});
  EXPECT_EQ(sent[1].word(), 0x8014u);
  EXPECT_EQ(sent[1].target(), mac6(5));
  EXPECT_EQ(sent[2].kind, NETMSG_KIND_MEMBER_COUNT);
  EXPECT_EQ(sent[2].payload(), (std::vector<u8>{0, 8, 0xA2, 0xB1, 0xC2, 0xD3, 0xE4, 0xF2, 0x77, 0x88, 3}));
  EXPECT_EQ(sent[2].target(), mac6(7));
  // When the send fails, its code comes back in v0 and the 20-byte header copy is left zero.
  send_result = 0x80000001;
  r(R_A0) = COPY;
  r(R_A1) = 1;
  call(eb::netsess_send_member_count::address);
  EXPECT_EQ(r(R_V0), 0x80000001u);
  EXPECT_TRUE(all_zero(COPY, 20));
}

}  // namespace
