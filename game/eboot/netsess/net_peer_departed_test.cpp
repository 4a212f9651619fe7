// A departed peer: the known-session path (with the own host's loss in state 2), the peer in no
// list, a member's view of another member leaving, and the host's removal with its broadcasts
// and events in order.
#include "game/eboot/netsess/session_message_test.h"

namespace {

namespace eb = game::eboot;

constexpr u32 ID = 0x08B00000;
constexpr u32 LEFT_MEMBER = 0x09A28BFC;

// The routine's callees are replaced by fakes that answer in v0, read when they run, so a test can
// set session_host, member or removed after SetUp. The two lookups report "missing": v0 is 0 when
// the peer is found, hence the inverted values.
class PeerDepartedTest : public SessionMessageTest {
 protected:
  bool session_host = false, member = false;
  u32 removed = 1;
  void SetUp() override {
    SessionMessageTest::SetUp();
    fake_fn(eb::netsess_info_missing::address, [this] { reg(R_V0) = session_host ? 0 : 1; });
    fake_fn(eb::netsess_info_remove::address, [this] {
      seen.push_back("drop session");
      // A nonzero v0 makes the routine copy the id to the closed-sender slot and raise event 13; 0
      // skips both.
      reg(R_V0) = removed;
    });
    fake_fn(eb::netsess_member_missing::address, [this] { reg(R_V0) = member ? 0 : 1; });
    log_fn(eb::psp_func_088B6864::address, "remove member");
    log_fn(eb::netsess_keepalive_remove::address, "keepalive");
    // Two members here against one from the ready count below, so a mix-up of the two counts would
    // show.
    fake_fn(eb::netsess_member_count::address, [] { guest_regs.r[R_V0] = 2; });
    fake_fn(eb::netsess_send_member_count::address,
            [this] { seen.push_back("member count " + std::to_string(reg(R_A1))); });
    fake_fn(eb::netsess_ready_count::address, [] { guest_regs.r[R_V0] = 1; });
    // The id differs from the session's address, so by default the peer is not the own session's
    // host.
    put(ID, {0xD7, 2, 3, 4, 5, 6, 0x61, 0x62});
    put(NET_SESSION_STATUS, address(0xE1));
    put(NET_SESSION_STATUS + 6, {0x71, 0x72});
    // The 0xEE filler shows both writes and their absence: a filled record must end in zeros after
    // the id, a skipped one keeps 0xEE.
    fill(NET_FOUND_HOST, NET_MEMBER_SIZE, 0xEE);
    fill(LEFT_MEMBER, NET_MEMBER_SIZE, 0xEE);
  }
  void depart() {
    reg(R_A0) = ID;
    run(eb::netsess_peer_departed::address);
  }
  static std::vector<u8> record_of_id() {
    std::vector<u8> r = get(ID, 8);
    r.resize(NET_MEMBER_SIZE, 0);
    return r;
  }
};

TEST_F(PeerDepartedTest, PeerInNoListGivesOnlyEventSix) {
  depart();
  EXPECT_EQ(events, (std::vector<u32>{6}));
  EXPECT_EQ(get(NET_FOUND_HOST, NET_MEMBER_SIZE), record_of_id());
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(get(LEFT_MEMBER, 8), std::vector<u8>(8, 0xEE));
}

TEST_F(PeerDepartedTest, SessionHostTakesOnlyTheSessionPath) {
  struct Case {
    bool own_host;
    u32 state, removed, state_after;
    std::vector<u32> events;
  };
  // Row one: the own host is lost in state 2, so the state becomes 4 and 14 comes before 13. State
  // 3 skips that step, and a removal that returns 0 leaves only event 6.
  const Case CASES[] = {
      {true, 2, 1, 4, {14, 13, 6}},
      {true, 3, 1, 3, {13, 6}},
      {false, 2, 1, 2, {13, 6}},
      {false, 2, 0, 2, {6}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.state * 10 + c.own_host);
    events.clear();
    seen.clear();
    session_host = true;
    member = true;  // a member as well: the member list is not touched
    removed = c.removed;
    if (c.own_host) put(NET_SESSION_STATUS, get(ID, 6));
    else put(NET_SESSION_STATUS, address(0xE1));
    psp_store_u32(NET_SESSION_STATE, c.state);
    // Refilled on each pass, so an id copied by an earlier row cannot pass for a new one.
    fill(NET_CLOSED_SENDER, 8, 0xEE);
    depart();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(psp_load_u32(NET_SESSION_STATE), c.state_after);
    EXPECT_EQ(seen, (std::vector<std::string>{"drop session"}));
    EXPECT_EQ(get(NET_CLOSED_SENDER, 8), c.removed != 0 ? get(ID, 8) : std::vector<u8>(8, 0xEE));
  }
}

TEST_F(PeerDepartedTest, MemberSeesAnotherMemberLeave) {
  member = true;
  depart();
  EXPECT_EQ(events, (std::vector<u32>{16, 6}));
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(get(LEFT_MEMBER, NET_MEMBER_SIZE), record_of_id());
}

TEST_F(PeerDepartedTest, HostRemovesTheMemberAndTellsTheOthers) {
  member = true;
  psp_store_u8(NET_IS_HOST, 1);
  depart();
  // The removal must come before the count that is broadcast, or the others would be told a total
  // that includes the departed peer.
  EXPECT_EQ(seen, (std::vector<std::string>{"remove member", "keepalive", "member count 2"}));
  EXPECT_EQ(events, (std::vector<u32>{17, 3, 16, 6}));
  // Only the flagged count's message lands here, because the member count's sender is faked and
  // logs to seen instead.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(kind(sent[0]), 35u);
  EXPECT_EQ(payload(sent[0]), (std::vector<u8>{1}));
  EXPECT_EQ(psp_load_u8(0x09A28BEE), 2u);
  EXPECT_EQ(psp_load_u8(NET_FLAGGED_MEMBER_COUNT), 1u);
  EXPECT_EQ(get(0x09A29174, 8), (std::vector<u8>{0xE1, 2, 3, 4, 5, 6, 0x71, 0x72}));
  EXPECT_EQ(psp_load_u8(0x09A2917E), 2u);
  EXPECT_EQ(get(LEFT_MEMBER, NET_MEMBER_SIZE), record_of_id());
}

}  // namespace
