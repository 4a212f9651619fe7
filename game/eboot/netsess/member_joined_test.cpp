// The member-joined notice: its payload with the lengths bounded, and the handler's two tests
// and the noticed-peer record it writes.
#include "game/eboot/netsess/netsess_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace netsess_test;

// Station 0 is this one, 9 owns the status record and 7 is the default target of the notice. The
// handler raises its event through netsess_message_done, so that call is what the log shows.
class MemberJoinedTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    fake_codec();
    fake_received();
    fake_addresses();
    put_mac(NETSESS_DEFAULT_TARGET, 7);
    put_mac(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC, 0);
    put_mac(NET_SESSION_STATUS, 9);
    fake_fn(eb::netsess_message_done::address, [this] { log.push_back("done " + std::to_string(r(R_A0))); });
  }
};

// The record holds the address at +0, the name at +8 with its length at +26, and the data at +32
// with its length at +192. Each field is sent behind a 2-byte length, so the payload is (2 + 8) +
// (2 + 5) + (2 + 0) = 19 bytes.
TEST_F(MemberJoinedTest, TheNoticeCarriesAddressNameAndData) {
  const u32 record = 0x08B00000, copy = 0x08B00301;
  put_mac(record, 4);
  put_bytes(record + 8, {'H', 'e', 'l', 'l', 'o'});
  psp_store_u16(record + 26, 5);
  psp_store_u16(record + 192, 0);
  r(R_A0) = copy;
  r(R_A1) = record;
  r(R_A2) = record + 8;
  r(R_A3) = record + 32;
  call(eb::netsess_send_member_joined::address);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, NETMSG_KIND_MEMBER_JOINED);
  EXPECT_EQ(sent[0].target(), mac6(7));
  EXPECT_EQ(sent[0].payload().size(), 19u);
  EXPECT_EQ(be16(copy + 4), 19u);
  // Declared lengths above the fields are sent as the fields' sizes.
  psp_store_u16(record + 26, 25);
  psp_store_u16(record + 192, 161);
  r(R_A0) = copy;
  r(R_A1) = record;
  r(R_A2) = record + 8;
  r(R_A3) = record + 32;
  call(eb::netsess_send_member_joined::address);
  // Three lengths and the address make 14 bytes; 25 is cut to 18 and 161 to 160.
  EXPECT_EQ(sent[1].payload().size(), 14u + 18 + 160);
}

TEST_F(MemberJoinedTest, OnlyAnotherStationAnnouncedByTheOwnerIsNoticed) {
  // Builds the payload as the sender lays it out. The high length byte is fixed at 0, so name must
  // stay below 256.
  auto notice = [](u32 who, u32 name) {
    std::vector<u8> p = {0, 8};
    for (u8 b : mac(who)) p.push_back(b);
    p.push_back(0);
    p.push_back(static_cast<u8>(name));
    for (u32 k = 0; k < name; ++k) p.push_back(static_cast<u8>('A' + k));
    for (u8 b : std::vector<u8>{0, 2, 'x', 'y'}) p.push_back(b);
    return p;
  };
  // The rows are a valid notice, one naming this station itself, and one from a station other than
  // the owner.
  struct Case {
    u32 sender, who;
    bool noticed;
  } const cases[] = {{9, 3, true}, {9, 0, false}, {8, 3, false}};
  for (const Case& c : cases) {
    log.clear();
    fill(NETWORK_NOTICED_PEER, 200, 0xEE);
    receive(16, 1, 0, c.sender, notice(c.who, 25));
    call(eb::netsess_on_member_joined::address);
    if (!c.noticed) {
      EXPECT_TRUE(log.empty()) << c.sender << " " << c.who;
      EXPECT_EQ(psp_load_u8(NETWORK_NOTICED_PEER), 0xEEu);
      continue;
    }
    EXPECT_EQ(log, std::vector<std::string>{"done 15"});
    EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER, 6), mac6(c.who));
    EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER + 6, 2), (std::vector<u8>{0, 0}));  // 6 address bytes read
    // Of the 25 name bytes sent, 18 fit the field, yet the stored length stays 25. The data still
    // arrives as "xy", so the reader has to step over all 25.
    EXPECT_EQ(psp_load_u8(NETWORK_NOTICED_PEER + 8 + 17), 'A' + 17u);
    EXPECT_EQ(psp_load_u16(NETWORK_NOTICED_PEER + 26), 25u);
    EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER + 28, 2), (std::vector<u8>{0, 0}));
    // The copy skips these two padding bytes, so the fill shows through.
    EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER + 30, 2), (std::vector<u8>{0xEE, 0xEE}));
    EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER + 32, 2), (std::vector<u8>{'x', 'y'}));
    EXPECT_EQ(psp_load_u16(NETWORK_NOTICED_PEER + 192), 2u);
    EXPECT_TRUE(all_zero(NETWORK_NOTICED_PEER + 194, 6));
  }
}

}  // namespace
