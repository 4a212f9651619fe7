// The member-list request and reply: the reply's payload from the member table (and its bounds),
// the refusal of a station that hosts nothing, and what the requester stores and takes over.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

u32 member(u32 slot) { return NET_HOST_MEMBERS + NET_MEMBER_SIZE * slot; }
u32 fetched(u32 slot) { return NETWORK_FETCHED_LIST + NET_MEMBER_SIZE * slot; }

// The sending and receiving sides run on the same codec fakes, so a payload built by the reply
// sender can be fed back into the reply handler.
class MemberListTest : public SessionTest {
 protected:
  static constexpr u32 COPY = 0x08B00001, TO = 0x08B00100;
  void SetUp() override {
    SessionTest::SetUp();
    fake_codec();
    fake_received();
    fake_addresses();
    put_mac(TO, 3);
    // The count is taken from the table itself, so the payload's leading byte agrees with the
    // records after it. A slot counts as occupied when one of its first six bytes is not zero.
    fake_fn(eb::netsess_member_count::address, [] {
      r(R_V0) = 0;
      for (u32 s = 0; s < 4; ++s) r(R_V0) += all_zero(member(s), 6) ? 0 : 1;
    });
    fake_fn(eb::netsess_message_done::address, [this] { log.push_back("done " + std::to_string(r(R_A0))); });
    // The owner is whichever address stands at the start of the session status, so a test picks
    // the owner by writing there.
    fake_fn(eb::netsess_mac_is_not_host::address, [] { r(R_V0) = differs(r(R_A0), NET_SESSION_STATUS); });
  }

  // Both fields are filled to their full 18 and 160 bytes whatever lengths are given, and the
  // lengths are stored as they come, so a test can declare more than a field holds.
  static void member_at(u32 slot, u32 n, u32 name, u32 data, u32 ready) {
    put_mac(member(slot), n);
    for (u32 k = 0; k < 18; ++k) psp_store_u8(member(slot) + 8 + k, 'a' + k);
    psp_store_u16(member(slot) + 26, name);
    for (u32 k = 0; k < 160; ++k) psp_store_u8(member(slot) + 32 + k, k);
    psp_store_u16(member(slot) + 192, data);
    psp_store_u8(member(slot) + 197, ready);
  }

  void reply(u32 word) {
    r(R_A0) = COPY;
    r(R_A1) = TO;
    r(R_A2) = word;
    call(eb::netsess_send_list_reply::address);
  }
};

TEST_F(MemberListTest, TheRequestIsEmptyAndGoesToTheHost) {
  r(R_A0) = COPY;
  r(R_A1) = TO;
  call(eb::netsess_send_list_request::address);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, NETMSG_KIND_LIST_REQUEST);
  EXPECT_EQ(sent[0].target(), mac6(3));
  EXPECT_TRUE(sent[0].payload().empty());
}

TEST_F(MemberListTest, TheReplyListsTheOccupiedSlotsInOrder) {
  member_at(1, 1, 5, 10, 1);
  member_at(3, 2, 0, 0, 0);
  put_mac(NET_HOST_MEMBERS + 800, 6);  // what follows the table is no fifth slot
  // Only the low 16 bits of the word count: 0x10000 becomes 0, so the members are listed.
  reply(0x10000);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].word(), 0u);
  // The count of 2 comes first, then the two-byte length, high byte first, of the first address.
  std::vector<u8> expected = {2, 0, 8};
  for (u8 b : mac(1)) expected.push_back(b);
  // The rest of the first record: name length 5 and its letters, data length 10 and its bytes, the
  // ready byte 1. The closing 0, 8 already starts the second record.
  for (u8 b : std::vector<u8>{0, 5, 'a', 'b', 'c', 'd', 'e', 0, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 8}) {
    expected.push_back(b);
  }
  for (u8 b : mac(2)) expected.push_back(b);
  for (u8 b : std::vector<u8>{0, 0, 0, 0, 0}) expected.push_back(b);
  EXPECT_EQ(sent[0].payload(), expected);
  // The header copy holds the payload length, here 1 + 30 + 15 = 46 bytes.
  EXPECT_EQ(be16(COPY + 4), expected.size());
  // Refused, and an empty table.
  reply(0x18014);
  // 0x18014 is cut to 0x8014, which is not zero, so not even a count is sent.
  EXPECT_EQ(sent[1].word(), 0x8014u);
  EXPECT_TRUE(sent[1].payload().empty());
  fill(NET_HOST_MEMBERS, 800, 0);
  reply(0);
  // An empty table still sends its count byte 0, which sets it apart from a refusal with no
  // payload.
  EXPECT_EQ(sent[2].payload(), std::vector<u8>{0});
}

TEST_F(MemberListTest, StoredLengthsAreBoundedToTheFieldsAndThePayload) {
  member_at(0, 1, 20, 300, 1);  // lengths a received message declared: sent as 18 and 160
  reply(0);
  // The 15 bytes are the address with its length (10), the two length prefixes (4) and the ready
  // byte.
  EXPECT_EQ(sent[0].payload().size(), 1u + 15 + 18 + 160);
  for (u32 s = 0; s < 4; ++s) member_at(s, s, 18, 160, 1);
  reply(0);
  const std::vector<u8> full = sent[1].payload();
  // Before the last data field 610 bytes are used. Its prefix and the ready byte take 3 more,
  // which leaves 155 of the 160 data bytes.
  EXPECT_EQ(full.size(), 768u);  // four full records would be 773: the last data field is cut
  EXPECT_EQ(full[0], 4u);
  EXPECT_EQ(full.back(), 1u);  // the last ready byte still there
}

TEST_F(MemberListTest, ARequestIsAnsweredByHostingState) {
  member_at(0, 1, 1, 1, 0);
  receive(1, 2, 0, 4, {});
  // The first request comes while not hosting and is refused although the table has a member: the
  // host flag decides, not the table.
  call(eb::netsess_on_list_request::address);
  psp_store_u8(NET_IS_HOST, 1);
  call(eb::netsess_on_list_request::address);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].word(), 0x8014u);
  EXPECT_TRUE(sent[0].payload().empty());
  EXPECT_EQ(sent[1].word(), 0u);
  EXPECT_EQ(sent[1].payload()[0], 1u);
  // The answer goes to the sender of the received request, station 4, not to the listed member.
  EXPECT_EQ(sent[1].target(), mac6(4));
}

TEST_F(MemberListTest, TheReplyIsStoredAndTakenOverFromTheOwnerInStateTwo) {
  member_at(1, 1, 5, 10, 1);
  member_at(3, 2, 20, 3, 0);
  // The real sender builds the payload, so the name length 20 in slot 3 is already cut to 18 on
  // the wire.
  reply(0);
  const std::vector<u8> payload = sent[0].payload();
  put_mac(NET_SESSION_STATUS, 4);
  // The first row meets every condition for the takeover. The next three each break one (hosting,
  // state 3, a sender other than the owner) and still store the list; the last has a nonzero
  // header word and stores nothing.
  struct Case {
    u32 hosting, state, sender, word;
    bool stored, taken;
  } const cases[] = {
      {0, 2, 4, 0, true, true},     {1, 2, 4, 0, true, false},   {0, 3, 4, 0, true, false},
      {0, 2, 5, 0, true, false},    {0, 2, 4, 0x8014, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hosting) + " " + std::to_string(c.state) + " " + std::to_string(c.sender));
    log.clear();
    fill(NETWORK_FETCHED_LIST, 800, 0xEE);
    // Four guard bytes behind the member table show that the takeover copies no more than 800
    // bytes.
    fill(NET_HOST_MEMBERS + 800, 4, 0x11);
    psp_store_u8(NETWORK_FETCHED_COUNT, 9);
    fill(NET_HOST_MEMBERS, 800, 0x33);
    psp_store_u8(NET_IS_HOST, c.hosting);
    psp_store_u32(NET_SESSION_STATE, c.state);
    receive(2, 2, c.word, c.sender, payload);
    call(eb::netsess_on_list_reply::address);
    // The message is marked done exactly once, also when its word is a refusal.
    EXPECT_EQ(log, std::vector<std::string>{"done 0"});
    if (!c.stored) {
      EXPECT_EQ(psp_load_u8(NETWORK_FETCHED_COUNT), 9u);
      EXPECT_EQ(psp_load_u8(fetched(0)), 0xEEu);
      continue;
    }
    EXPECT_EQ(psp_load_u8(NETWORK_FETCHED_COUNT), 2u);
    EXPECT_EQ(bytes_at(fetched(0), 6), mac6(1));
    // Six address bytes are written into an eight-byte place, so the last two keep what was there.
    EXPECT_EQ(bytes_at(fetched(0) + 6, 2), (std::vector<u8>{0xEE, 0xEE}));
    EXPECT_EQ(bytes_at(fetched(0) + 8, 5), (std::vector<u8>{'a', 'b', 'c', 'd', 'e'}));
    EXPECT_EQ(psp_load_u16(fetched(0) + 26), 5u);
    EXPECT_EQ(psp_load_u16(fetched(0) + 192), 10u);
    EXPECT_EQ(psp_load_u8(fetched(0) + 197), 1u);
    EXPECT_EQ(psp_load_u16(fetched(1) + 26), 18u);  // sent bounded
    EXPECT_EQ(psp_load_u16(fetched(1) + 192), 3u);
    // Byte 196 is not part of the message and is left alone.
    EXPECT_EQ(psp_load_u8(fetched(1) + 196), 0xEEu);
    // Slots past the received count are not cleared, so readers must go by the count.
    EXPECT_EQ(psp_load_u8(fetched(2)), 0xEEu);
    // Station 1 was in slot 1 of the sender's table but arrives in slot 0, because the reply
    // leaves out empty slots.
    EXPECT_EQ(psp_load_u8(NET_HOST_MEMBERS), c.taken ? 0xA1u : 0x33u);
    EXPECT_EQ(psp_load_u8(NET_HOST_MEMBERS + 800), 0x11u);
  }
}

TEST_F(MemberListTest, ACountAboveFourStoresFourRecords) {
  std::vector<u8> payload = {6};
  for (u32 i = 0; i < 6; ++i) {
    // Each record is 13 bytes: a six-byte address with its length, an empty name, empty data and a
    // ready byte of 0.
    for (u8 b : std::vector<u8>{0, 6, static_cast<u8>(0xA0 + i), 1, 2, 3, 4, 5, 0, 0, 0, 0, 0}) payload.push_back(b);
  }
  // A fifth or sixth record must not reach the reported address, so these bytes have to stay 0x44.
  fill(NETWORK_REPORTED_ADDRESS, 16, 0x44);
  receive(2, 2, 0, 4, payload);
  call(eb::netsess_on_list_reply::address);
  EXPECT_EQ(psp_load_u8(NETWORK_FETCHED_COUNT), 4u);
  EXPECT_EQ(psp_load_u8(fetched(3)), 0xA3u);
  EXPECT_EQ(bytes_at(NETWORK_REPORTED_ADDRESS, 16), std::vector<u8>(16, 0x44));
}

}  // namespace
