// The heartbeat tick's two countdowns and the member check's flags, and the heartbeat handler's
// peer-list filter, liveness mark and information request.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

// Drives the tick against the two countdowns in the link state. The own address is set but no
// member slot is filled, so a test chooses which members the marks and checks can find.
class HeartbeatTest : public SessionMessageTest {
 protected:
  void SetUp() override {
    SessionMessageTest::SetUp();
    put(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC, address(0xC1));
  }
  void tick() { run(eb::netsess_heartbeat_tick::address); }
  static u32 heartbeat() { return psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ANNOUNCE_COUNTDOWN); }
  static u32 check() { return psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_SWEEP_COUNTDOWN); }
};

// 400 ticks would pass both periods. The active word is tested before either countdown is lowered,
// so both stay at 0.
TEST_F(HeartbeatTest, SwitchedOffChangesNothing) {
  for (u32 n = 0; n < 400; ++n) tick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(heartbeat(), 0u);
  EXPECT_EQ(check(), 0u);
}

// Both countdowns start at 0 and act when they fall below it, so tick 1 does both. Reloaded with
// 60, the heartbeat needs 61 more ticks: 1, 62, 123. Reloaded with 300, the check comes again at 1
// + 301 = 302.
TEST_F(HeartbeatTest, HeartbeatEvery61TicksAndCheckEvery301) {
  psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE, 1);
  std::vector<u32> beats;
  std::vector<u32> checks;
  occupy(0, 0xA0);
  for (u32 n = 1; n <= 400; ++n) {
    const size_t before = sent.size();
    // Set before each tick, so a 0 afterwards can only mean that the check ran and cleared it.
    psp_store_u8(member(0) + NET_MEMBER_SEEN, 1);
    tick();
    if (sent.size() != before) beats.push_back(n);
    if (psp_load_u8(member(0) + NET_MEMBER_SEEN) == 0) checks.push_back(n);
  }
  EXPECT_EQ(beats, (std::vector<u32>{1, 62, 123, 184, 245, 306, 367}));
  EXPECT_EQ(checks, (std::vector<u32>{1, 302}));
  EXPECT_EQ(kind(sent[0]), 2u);
  EXPECT_EQ(target(sent[0]), DEFAULT_TARGET);
  EXPECT_EQ(length(sent[0]), 0u);
}

TEST_F(HeartbeatTest, MemberCheckMarksTheUnseenLost) {
  psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE, 1);
  // Keeps the heartbeat quiet during this tick (5 becomes 4), while the check countdown, still at
  // 0, runs out.
  psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ANNOUNCE_COUNTDOWN, 5);
  occupy(0, 0xA0);
  psp_store_u8(member(0) + NET_MEMBER_SEEN, 1);  // heard from in the window
  occupy(1, 0xA1);                              // silent
  // A slot without an address is never marked lost, but its seen mark is cleared along with the
  // others.
  psp_store_u8(member(2) + NET_MEMBER_SEEN, 1);  // a free slot
  occupy(3, 0xA3);                              // silent, the last slot
  tick();
  EXPECT_EQ(psp_load_u8(member(0) + NET_MEMBER_LOST), 0u);
  EXPECT_EQ(psp_load_u8(member(1) + NET_MEMBER_LOST), 1u);
  EXPECT_EQ(psp_load_u8(member(2) + NET_MEMBER_LOST), 0u);
  EXPECT_EQ(psp_load_u8(member(3) + NET_MEMBER_LOST), 1u);
  for (u32 n = 0; n < 4; ++n) {
    EXPECT_EQ(psp_load_u8(member(n) + NET_MEMBER_SEEN), 0u) << n;
  }
  EXPECT_EQ(check(), 300u);
  EXPECT_EQ(heartbeat(), 4u);
  EXPECT_TRUE(sent.empty());
}

// Marking the own member does not wait on the send's result; otherwise a console with a failing
// queue would in time mark itself lost.
TEST_F(HeartbeatTest, OwnHeartbeatMarksTheOwnMemberEvenWhenTheSendFails) {
  psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE, 1);
  // Holds the check back, as it would clear the seen mark expected below.
  psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_SWEEP_COUNTDOWN, 10);
  occupy(1, 0xC1);
  psp_store_u8(member(1) + NET_MEMBER_LOST, 1);
  queue_result = 0xFFFFFFF4;
  tick();
  // The refused message is still recorded, which shows that the send was tried.
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(psp_load_u8(member(1) + NET_MEMBER_SEEN), 1u);
  EXPECT_EQ(psp_load_u8(member(1) + NET_MEMBER_LOST), 0u);
  EXPECT_EQ(heartbeat(), 60u);
}

TEST_F(HeartbeatTest, SweepEntryChecksFromTheGivenMember) {
  occupy(0, 0xA0);
  occupy(3, 0xA3);
  // The loop keeps an index in s1 and a matching pointer in s0, and both must be set to the same
  // member. Starting at 2, it covers members 2 and 3, so silent member 0 is not marked.
  enter_at(0x088af0a8, 32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}, [] {
    guest_regs.r[R_S1] = 2;
    guest_regs.r[R_S0] = NET_LINK_STATE + 2 * NET_MEMBER_SIZE;
  });
  EXPECT_EQ(psp_load_u8(member(0) + NET_MEMBER_LOST), 0u);  // before the entry's member
  EXPECT_EQ(psp_load_u8(member(3) + NET_MEMBER_LOST), 1u);
}

class HeartbeatHandlerTest : public HeartbeatTest {
 protected:
  // Puts an empty message from the given sender in place and runs the handler; sent then holds
  // only what this one heartbeat caused.
  void heard(u8 sender) {
    sent.clear();
    received(address(sender), {});
    run(eb::netsess_on_heartbeat::address);
  }
  static void peers(std::vector<u8> ids) {
    // Clears all 18 slots of 8 bytes, since the handler compares every slot whatever the count
    // says, and an old address would still match.
    fill(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_ADDR_LIST, 144, 0);
    for (u32 i = 0; i < ids.size(); ++i) put(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_ADDR_LIST + 8 * i, address(ids[i]));
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_COUNT, ids.size());
  }
};

// The sender is second in the peer list and in member slot 2, so neither search may stop at its
// first slot. Being heard also takes back an earlier lost mark.
TEST_F(HeartbeatHandlerTest, PeerThatIsAMemberIsMarkedSeen) {
  peers({0xB0, 0xA1});
  occupy(2, 0xA1);
  psp_store_u8(member(2) + NET_MEMBER_LOST, 1);
  heard(0xA1);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(psp_load_u8(member(2) + NET_MEMBER_SEEN), 1u);
  EXPECT_EQ(psp_load_u8(member(2) + NET_MEMBER_LOST), 0u);
}

// The heartbeat alone adds no member: the handler only sends a kind-3 request to the sender, and
// the member table stays as it was.
TEST_F(HeartbeatHandlerTest, PeerThatIsNoMemberIsAskedForItsInformation) {
  peers({0xB0, 0xA1});
  const std::vector<u8> before = get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE);
  heard(0xB0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(kind(sent[0]), 3u);
  EXPECT_EQ(target(sent[0]), address(0xB0));
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE), before);
}

TEST_F(HeartbeatHandlerTest, StrangersAndAnEmptyPeerListAreIgnored) {
  peers({0xB0});
  heard(0xB9);
  EXPECT_TRUE(sent.empty());
  peers({});
  // The address would match if the slots were searched; the handler leaves on the zero count
  // before that.
  put(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_ADDR_LIST, address(0xB0));  // a stale slot behind a count of 0
  heard(0xB0);
  EXPECT_TRUE(sent.empty());
}

}  // namespace
