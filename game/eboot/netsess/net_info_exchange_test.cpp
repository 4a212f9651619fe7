// The information exchange: request and answer datagrams, every request answered to its
// sender, and the answer's handler storing, refreshing, cutting fields and publishing.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OUT = 0x08B00000;
constexpr u32 PEER = 0x08B10000;

class InfoExchangeTest : public SessionMessageTest {
 protected:
  // Each length follows its data, at offset 18 for the name and 160 for the profile. The empty
  // profile still takes two length bytes in the answer, which is why the expected payload ends in
  // 0, 0.
  void SetUp() override {
    SessionMessageTest::SetUp();
    put(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_NAME, {0x61});
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_NAME + 18, 1);
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_PROFILE + 160, 0);
    put(PEER, address(0xA1));
  }
  // The sender and the two encoded fields are set up anew for each call, but the member table is
  // kept, so a test can prepare slots first.
  void answer(u8 sender, const std::vector<u8>& bytes) {
    seen.clear();
    events.clear();
    received(address(sender), bytes);
    run(eb::netsess_on_info_answer::address);
  }
};

TEST_F(InfoExchangeTest, RequestAndAnswerGoToThePeer) {
  struct Case {
    u32 function, kind;
    std::vector<u8> payload;
  };
  const Case CASES[] = {
      {eb::netmsg_send_info_request::address, 3, {}},
      {eb::netmsg_send_info_answer::address, 4, {0, 1, 0x61, 0, 0}},
  };
  for (const Case& c : CASES) {
    for (const u32 result : {0u, 0xFFFFFFF4u}) {
      SCOPED_TRACE(c.kind * 10 + (result != 0));
      sent.clear();
      queue_result = result;
      reg(R_A0) = OUT;
      reg(R_A1) = PEER;
      run(c.function);
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(kind(sent[0]), c.kind);
      EXPECT_EQ(target(sent[0]), address(0xA1));
      EXPECT_EQ(payload(sent[0]), c.payload);
      EXPECT_EQ(reg(R_V0), result);
      EXPECT_EQ(get(OUT, 20), result == 0 ? std::vector<u8>(sent[0].begin(), sent[0].begin() + 20)
                                          : std::vector<u8>(20, 0));
    }
  }
}

TEST_F(InfoExchangeTest, EveryRequestIsAnsweredToItsSender) {
  // Neither sender is entered in the member table; the handler does no lookup and answers the
  // address it took from the received message.
  for (const u8 sender : {0xA1, 0xB7}) {
    sent.clear();
    received(address(sender), {});
    run(eb::netsess_on_info_request::address);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(kind(sent[0]), 4u);
    EXPECT_EQ(target(sent[0]), address(sender));
  }
}

TEST_F(InfoExchangeTest, AnswerStoresANewMemberAndPublishesIt) {
  // Slots 0, 1 and 3 are taken, so the new member must fill the gap at slot 2.
  occupy(0, 0xA0);
  occupy(1, 0xA1);
  occupy(3, 0xA3);
  // The first field is longer than the 18 bytes the record can hold. Its data is cut, but the
  // stored length stays 25 and the cursor passes all 25 bytes, or the second field would be read
  // from the wrong place.
  answer(0xB2, cat({field(25, 0x10), field(2, 0x50)}));
  EXPECT_EQ(seen, (std::vector<std::string>{"roster add"}));
  EXPECT_EQ(events, (std::vector<u32>{5, 7}));  // published: the found-host slot and its events
  EXPECT_EQ(psp_load_u8(NET_FOUND_HOST), 0xB2u);
  const u32 m = member(2);
  EXPECT_EQ(get(m, 8), (std::vector<u8>{0xB2, 2, 3, 4, 5, 6, 0x5A, 0x5B}));
  EXPECT_EQ(psp_load_u16(m + NET_MEMBER_SMALL_LENGTH), 25u);
  // Index 17 is the last of the 18 bytes kept, and the data counts up from 0x10, so it holds 0x21.
  EXPECT_EQ(psp_load_u8(m + NET_MEMBER_SMALL + 17), 0x10u + 17);
  EXPECT_EQ(psp_load_u16(m + NET_MEMBER_LARGE_LENGTH), 2u);  // read behind all 25 bytes
  EXPECT_EQ(get(m + NET_MEMBER_LARGE, 2), (std::vector<u8>{0x50, 0x51}));
  EXPECT_EQ(psp_load_u8(m + NET_MEMBER_SEEN), 1u);
  EXPECT_EQ(psp_load_u8(m + NET_MEMBER_LOST), 0u);
}

TEST_F(InfoExchangeTest, AnswerFromAMemberRefreshesWithoutPublishing) {
  occupy(1, 0xA1);
  // The lost mark is set by hand so that the test can see the answer clear it.
  psp_store_u8(member(1) + NET_MEMBER_LOST, 1);
  answer(0xA1, cat({field(0, 0), field(0, 0)}));
  EXPECT_EQ(seen, std::vector<std::string>{});
  EXPECT_TRUE(events.empty());
  // Byte 6 lies behind the six address bytes and comes from the sender's slot, so a known member's
  // record is written again and not merely marked as seen.
  EXPECT_EQ(psp_load_u8(member(1) + 6), 0x5Au);
  EXPECT_EQ(psp_load_u8(member(1) + NET_MEMBER_LOST), 0u);
  EXPECT_EQ(psp_load_u8(member(1) + NET_MEMBER_SEEN), 1u);
}

TEST_F(InfoExchangeTest, FullTableStoresAndPublishesNothing) {
  for (u32 n = 0; n < 4; ++n) occupy(n, 0xA0 + n);
  // The snapshot covers all four records, so a change to any slot would show.
  const std::vector<u8> before = get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE);
  answer(0xB9, cat({field(1, 1), field(1, 2)}));
  // The roster entry is logged even though no slot is free. The store then reports 0, and this
  // keeps the handler from publishing a member that is not in the table.
  EXPECT_EQ(seen, (std::vector<std::string>{"roster add"}));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE), before);
}

TEST_F(InfoExchangeTest, QuietModeStoresButDoesNotPublish) {
  // The mode is the first byte of the link state. Value 2 fails only the handler's last condition
  // for publishing, after the store is done, so the member is still recorded.
  psp_store_u8(NET_LINK_STATE, 2);
  answer(0xB2, cat({field(0, 0), field(0, 0)}));
  EXPECT_EQ(seen, std::vector<std::string>{});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(psp_load_u8(member(0)), 0xB2u);
}

}  // namespace
