// The join answer's datagram and out record, and the two member-message handlers: non-members
// ignored, removal and the departure forward, the large-field update and its store by mode.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OUT = 0x08B00000;
constexpr u32 PEER = 0x08B10000;

class MemberMessagesTest : public SessionMessageTest {
 protected:
  void SetUp() override {
    SessionMessageTest::SetUp();
    // The fixture's roster fakes, onto the one log.
    line_fn(game::eboot::netsess_slot_id_add::address, "roster add");
    line_fn(game::eboot::net_peer_clear::address, "roster remove");
    line_fn(eb::netsess_peer_departed::address, "departed");
    // The update store runs for real; on a member (host byte 0) it ends in the message's event.
    line_fn(eb::netsess_message_done::address, "update store");
    // The own name is two bytes long with its length in the halfword at +18, the own profile one
    // byte long with its length at +160. The join answer puts each length before its bytes, high
    // byte first, which gives 0, 2, 0x61, 0x62 and then 0, 1, 0x71.
    put(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_NAME, {0x61, 0x62});
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_NAME + 18, 2);
    put(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_PROFILE, {0x71});
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_PROFILE + 160, 1);
    put(PEER, address(0xA1));
  }
};

TEST_F(MemberMessagesTest, JoinAnswerCarriesTheOwnFieldsAndTheStatus) {
  for (const u32 result : {0u, 0xFFFFFFF4u}) {
    SCOPED_TRACE(result);
    sent.clear();
    queue_result = result;
    // The 0xEE fill differs from both outcomes, so a record left unwritten fails the check: 20
    // bytes of the sent message when the queue takes it, 20 zero bytes when it refuses.
    fill(OUT, 24, 0xEE);
    reg(R_A0) = OUT;
    reg(R_A1) = PEER;
    reg(R_A2) = 0x8072;
    run(eb::netmsg_send_join_answer::address);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(kind(sent[0]), 6u);
    EXPECT_EQ(target(sent[0]), address(0xA1));
    EXPECT_EQ(flags(sent[0]), 0x8072u);
    // Two length halfwords (4), two name bytes and one profile byte make 7.
    EXPECT_EQ(length(sent[0]), 4u + 2 + 1);
    EXPECT_EQ(payload(sent[0]), (std::vector<u8>{0, 2, 0x61, 0x62, 0, 1, 0x71}));
    EXPECT_EQ(reg(R_V0), result);
    EXPECT_EQ(get(OUT, 20), result == 0 ? std::vector<u8>(sent[0].begin(), sent[0].begin() + 20)
                                        : std::vector<u8>(20, 0));
  }
}

TEST_F(MemberMessagesTest, LeaveRemovesAMemberAndForwardsUnlessQuiet) {
  struct Case {
    u8 mode, sender;
    std::vector<std::string> calls;
    bool removed;
  };
  // Mode 2 still frees the slot but calls neither the roster removal nor the departure forward. An
  // unknown sender changes nothing, even in mode 1.
  const Case CASES[] = {
      {1, 0xA1, {"roster remove", "departed"}, true},
      {2, 0xA1, {}, true},
      {1, 0xA9, {}, false},  // not a member: ignored
  };
  for (const Case& c : CASES) {
    // Mode and sender share one trace number: mode 1 with 0xA1 (161) shows as 1161.
    SCOPED_TRACE(int(c.mode) * 1000 + c.sender);
    call_log.clear();
    // Slot 1 is filled again on each pass because the case before may have cleared it.
    occupy(1, 0xA1);
    psp_store_u8(NET_LINK_STATE, c.mode);
    received(address(c.sender), {});
    run(eb::netsess_on_member_leave::address);
    EXPECT_EQ(lines(), c.calls);
    EXPECT_EQ(psp_load_u8(member(1)), c.removed ? 0u : 0xA1u);
  }
}

TEST_F(MemberMessagesTest, UpdateReplacesAMembersLargeFieldAndStoresUnlessQuiet) {
  struct Case {
    u8 mode, sender;
    std::vector<std::string> calls;
    bool updated;
  };
  const Case CASES[] = {
      {1, 0xA1, {"update store"}, true},
      {2, 0xA1, {}, true},
      {1, 0xA9, {}, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(int(c.mode) * 1000 + c.sender);
    call_log.clear();
    occupy(1, 0xA1);
    psp_store_u8(NET_LINK_STATE, c.mode);
    received(address(c.sender), field(3, 0x90));
    run(eb::netsess_on_member_update::address);
    EXPECT_EQ(lines(), c.calls);
    // The fourth byte lies past the three-byte field and must read 0. The last case also expects
    // zeros although the two before it filled the same slot, so it relies on occupy resetting the
    // record.
    const std::vector<u8> large = c.updated ? std::vector<u8>{0x90, 0x91, 0x92, 0} : std::vector<u8>(4, 0);
    EXPECT_EQ(get(member(1) + NET_MEMBER_LARGE, 4), large);
    EXPECT_EQ(psp_load_u16(member(1) + NET_MEMBER_LARGE_LENGTH), c.updated ? 3u : 0u);
  }
}

}  // namespace
