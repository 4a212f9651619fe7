// The notice handlers: the peer notice's two tests and cleared record, the count reply's flag,
// the count query's answer and the member-count notice's owner test.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

// Drives the three receive handlers and the count query through faked codec, receive and address
// helpers. A test queues a message with receive, calls one handler by its address, then reads the
// global records, the sent list and the shared log, where the faked netsess_message_done writes
// its event number. SetUp makes station 0 the own one and station 9 the owner in the status
// record, so the sender or address numbers in a test decide which branch runs.
class NoticeHandlersTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    fake_codec();
    fake_received();
    fake_addresses();
    put_mac(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC, 0);
    put_mac(NET_SESSION_STATUS, 9);
    fake_fn(eb::netsess_message_done::address, [this] { log.push_back("done " + std::to_string(r(R_A0))); });
    fake_fn(eb::netsess_mac_is_not_host::address, [] { r(R_V0) = differs(r(R_A0), NET_SESSION_STATUS); });
  }
  // Builds an address field as the codec reads it: two length bytes, then the address. The high
  // length byte is fixed at 0, so length must stay below 256; field(3, 2) gives 0, 2 and the first
  // two bytes of mac(3).
  static std::vector<u8> field(u32 n, u32 length = 8) {
    std::vector<u8> p = {0, static_cast<u8>(length)};
    std::vector<u8> m = mac(n);
    for (u32 k = 0; k < length; ++k) p.push_back(k < 8 ? m[k] : 0);
    return p;
  }
};

TEST_F(NoticeHandlersTest, APeerNoticeFromTheOwnerNamingAnotherIsNoticed) {
  // Row two fails because station 0 is the own one, row three because sender 8 is not owner 9. The
  // last two rows pass both tests with a field shorter than an address.
  struct Case {
    u32 sender, who, length;
    bool noticed;
  } const cases[] = {{9, 3, 8, true}, {9, 0, 8, false}, {8, 3, 8, false}, {9, 3, 4, true}, {9, 3, 2, true}};
  for (const Case& c : cases) {
    log.clear();
    fill(NETWORK_NOTICED_PEER, 200, 0xEE);
    receive(16, 1, 0, c.sender, field(c.who, c.length));
    call(eb::netsess_on_peer_notice::address);
    if (!c.noticed) {
      // A refused notice returns without calling netsess_message_done, so even the log stays
      // empty.
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(psp_load_u8(NETWORK_NOTICED_PEER), 0xEEu);
      continue;
    }
    EXPECT_EQ(log, std::vector<std::string>{"done 16"});
    std::vector<u8> expected = mac6(c.who);
    for (u32 k = c.length; k < 6; ++k) expected[k] = 0;  // a short field leaves zeros
    EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER, 6), expected);
    // The handler clears the whole record but copies just 6 address bytes, so bytes 6 and 7 of a
    // full field are dropped: 6 + 194 covers the 200 filled above.
    EXPECT_TRUE(all_zero(NETWORK_NOTICED_PEER + 6, 194));
  }
}

TEST_F(NoticeHandlersTest, ACountReplyRecordsOnlyWithItsFlagClear) {
  fill(NETWORK_REPORTED_ADDRESS, 8, 0xEE);
  psp_store_u8(NETWORK_REPORTED_COUNT, 0xEE);
  // 0x8001 has bit 15 set, so the sender and count must stay at 0xEE, yet the message still ends
  // with event 0.
  receive(2, 1, 0x8001, 4, {3});
  call(eb::netsess_on_count_reply::address);
  EXPECT_EQ(psp_load_u8(NETWORK_REPORTED_COUNT), 0xEEu);
  EXPECT_EQ(psp_load_u8(NETWORK_REPORTED_ADDRESS), 0xEEu);
  receive(2, 1, 0x0001, 4, {3});
  call(eb::netsess_on_count_reply::address);
  EXPECT_EQ(psp_load_u8(NETWORK_REPORTED_COUNT), 3u);
  EXPECT_EQ(bytes_at(NETWORK_REPORTED_ADDRESS, 8), mac(4));
  EXPECT_EQ(log, (std::vector<std::string>{"done 0", "done 0"}));
}

TEST_F(NoticeHandlersTest, ACountQueryIsAnsweredWithTheMemberCount) {
  // The count is cut to its low byte before it is sent: 0x103 goes out as 3.
  fake_fn(eb::netsess_member_count::address, [] { r(R_V0) = 0x103; });
  receive(1, 1, 0x8888, 4, {0x12, 0x34});
  call(eb::netsess_on_count_query::address);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, NETMSG_KIND_COUNT_REPLY);
  EXPECT_EQ(sent[0].word(), 0u);
  EXPECT_EQ(sent[0].payload(), std::vector<u8>{3});
  EXPECT_EQ(sent[0].target(), mac6(4));
  EXPECT_TRUE(log == std::vector<std::string>{"send 26"});
}

TEST_F(NoticeHandlersTest, AMemberCountNoticeSetsTheCountOnlyFromTheOwner) {
  for (u32 who : {8u, 9u}) {
    log.clear();
    psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS, 1);
    std::vector<u8> p = field(who);
    p.push_back(3);
    // The sender is 5 in both passes, since the owner test looks at the address inside the notice.
    // With 8 the status record keeps 1; with 9 it takes 3.
    receive(16, 1, 0, 5, p);
    call(eb::netsess_on_member_count::address);
    EXPECT_EQ(log, std::vector<std::string>{"done 17"});
    EXPECT_EQ(bytes_at(NETWORK_REPORTED_ADDRESS, 6), mac6(who));
    EXPECT_EQ(psp_load_u8(NETWORK_REPORTED_COUNT), 3u);
    EXPECT_EQ(psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS), who == 9 ? 3u : 1u);
  }
}

}  // namespace
