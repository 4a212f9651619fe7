// The join request: admission below four members with publishing and status 0, refusal with
// 0x8072 at four (the requester's record then untouched), refresh of a member, quiet mode.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

class JoinRequestTest : public SessionMessageTest {
 protected:
  void SetUp() override {
    SessionMessageTest::SetUp();
  }
  // Delivers one request with a two-byte small field and a one-byte large field, then runs the
  // handler. The logs are emptied first, so a test can call this repeatedly and still demand
  // exactly one answer, of kind 6 and to the sender, whether the request was admitted or refused.
  void request(u8 sender) {
    seen.clear();
    sent.clear();
    events.clear();
    received(address(sender), cat({field(2, 0x10), field(1, 0x20)}));
    run(eb::netsess_on_admission_request::address);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(kind(sent[0]), 6u);
    EXPECT_EQ(target(sent[0]), address(sender));
  }
};

TEST_F(JoinRequestTest, AdmitsBelowFourMembers) {
  struct Case {
    u32 members;
    u8 sender;
    u32 slot;
    std::vector<std::string> calls;
    bool published;
  };
  const Case CASES[] = {
      {0, 0xB1, 0, {"roster add"}, true},
      {3, 0xB1, 3, {"roster add"}, true},
      {3, 0xA1, 1, {}, false},  // already a member: refreshed, not published
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.members * 1000 + c.sender);
    // The second row leaves 0xB1 in slot 3. Without this clearing the third row would start with
    // four members and be refused instead of refreshed.
    fill(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE, 0);
    for (u32 n = 0; n < c.members; ++n) occupy(n, 0xA0 + n);
    request(c.sender);
    EXPECT_EQ(flags(sent[0]), 0u);
    EXPECT_EQ(seen, c.calls);
    const std::vector<u32> published = c.published ? std::vector<u32>{5, 7} : std::vector<u32>{};
    EXPECT_EQ(events, published);
    EXPECT_EQ(get(member(c.slot), 8), (std::vector<u8>{c.sender, 2, 3, 4, 5, 6, 0x5A, 0x5B}));
    // field(2, 0x10) counts up from 0x10, so its second byte is 0x11.
    EXPECT_EQ(psp_load_u8(member(c.slot) + NET_MEMBER_SMALL + 1), 0x11u);
    EXPECT_EQ(psp_load_u8(member(c.slot) + NET_MEMBER_SEEN), 1u);
  }
}

TEST_F(JoinRequestTest, RefusesAtFourMembersEvenAMember) {
  // 0xB1 is a stranger and 0xA2 already holds slot 2. The handler counts the members before it
  // looks the sender up, so both are refused alike.
  for (const u8 sender : {0xB1, 0xA2}) {
    SCOPED_TRACE(int(sender));
    for (u32 n = 0; n < 4; ++n) occupy(n, 0xA0 + n);
    const std::vector<u8> before = get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE);
    request(sender);
    EXPECT_EQ(flags(sent[0]), 0x8072u);
    EXPECT_EQ(seen, std::vector<std::string>{});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE), before);
  }
}

TEST_F(JoinRequestTest, QuietModeAdmitsWithoutPublishing) {
  // Mode 2 in the first byte of the link state holds back the publication, not the admission: the
  // record is still stored and the status stays 0.
  psp_store_u8(NET_LINK_STATE, 2);
  request(0xB1);
  EXPECT_EQ(flags(sent[0]), 0u);
  EXPECT_EQ(seen, std::vector<std::string>{});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(psp_load_u8(member(0)), 0xB1u);
}

}  // namespace
