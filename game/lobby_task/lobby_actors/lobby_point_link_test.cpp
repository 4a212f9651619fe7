// The point occupancy link: requests to the host, the host's replies, releases, and what a
// member does with a reply.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Drives the point request, reply and release routines one at a time over a session laid out by
// hand in guest memory. The network send, own-address lookup, republish and move calls are fakes
// that capture their arguments or leave a mark. A test writes the member records, the message and
// the lobby wait state, runs one routine, then checks what was sent or moved and which bytes
// changed.
constexpr u32 SESSION = 0x08E80000;
constexpr u32 NET_STATE = 0x08E7F000;
constexpr u32 PACKET = 0x08E90000;
constexpr u32 MESSAGE = 0x08E90100;
constexpr u32 POINT = 0x08E98000;
constexpr std::array<u8, 6> OWN = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};

// Records start at +1404 and are 200 bytes apart, so member(2) is SESSION + 1804. A record has its
// address at +0, its point marker at +172 and the address it names at +184.
u32 member(u32 i) { return SESSION + 1404 + 200 * i; }

void address_at(u32 at, std::array<u8, 6> a) {
  for (u32 k = 0; k < 6; ++k) psp_store_u8(at + k, a[k]);
}
// Differs from OWN in the last byte alone, so a compare that stopped before the sixth byte would
// take a peer for the own member.
std::array<u8, 6> peer(u8 last) { return {0x00, 0x11, 0x22, 0x33, 0x44, last}; }

// Receiver 0 means all members. b1 has meaning only for replies: requests and releases store a
// single payload byte, and b1 is then whatever follows it on the stack.
struct Sent {
  u32 receiver, kind;
  u8 b0, b1;
};

class LobbyPointLinkTest : public LobbyActorsTest {
 protected:
  std::vector<Sent> sent;
  std::vector<std::array<u32, 4>> moves;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    psp_store_u32(0x09A0B544, SESSION);
    address_at(NET_STATE, OWN);
    // The payload bytes are copied out during the call because a3 points into the sending
    // routine's stack frame, which is gone once it returns.
    fake_fn(eb::netlink_object_update::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SESSION);
      sent.push_back({guest_regs.r[R_A1], guest_regs.r[R_A2], static_cast<u8>(psp_load_u8(guest_regs.r[R_A3])),
                      static_cast<u8>(psp_load_u8(guest_regs.r[R_A3] + 1))});
    });
    fake_fn(eb::net_lobby_state_get::address, [] { guest_regs.r[R_V0] = NET_STATE; });
    // The 60 is a visible trace that the republish ran.
    fake_fn(eb::netlink_local_member_republish::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], SESSION);
      psp_store_u32(SESSION + 4816, 60);
    });
    fake_fn(eb::memcmp::address, [] {
      int r = 0;
      for (u32 k = 0; k < guest_regs.r[R_A2] && r == 0; ++k) {
        r = static_cast<int>(psp_load_u8(guest_regs.r[R_A0] + k)) - static_cast<int>(psp_load_u8(guest_regs.r[R_A1] + k));
      }
      guest_regs.r[R_V0] = static_cast<u32>(r);
    });
    // The vector lies in the caller's frame, so it is checked here and not after the run. It must
    // be 16-byte aligned with a zero fourth word.
    fake_fn(lt::lobby_actor_move_to_point::address, [this] {
      const u32 v = guest_regs.r[R_A1];
      EXPECT_EQ(v & 15, 0u);
      EXPECT_EQ(f(v), 1.5f);
      EXPECT_EQ(f(v + 4), 2.5f);
      EXPECT_EQ(f(v + 8), 3.5f);
      EXPECT_EQ(psp_load_u32(v + 12), 0u);
      moves.push_back({guest_regs.r[R_A0], v, guest_regs.r[R_A2], guest_regs.r[R_A3]});
    });
  }
  // The count is read as a signed byte: 0x80 becomes -128, and a scan then ends before its first
  // record.
  void members(u32 n) { psp_store_u8(SESSION + 3811, n); }
  void grant_message(u32 id, u32 granted) {
    psp_store_u8(MESSAGE + 12, id);
    psp_store_u8(MESSAGE + 13, granted);
  }
  void reply_receive(std::array<u8, 6> from) {
    address_at(PACKET, from);
    reg(R_A0) = OTHER;
    reg(R_A1) = PACKET;
    reg(R_A2) = MESSAGE;
    run(lt::lobby_point_reply_receive::address);
  }
  // Busy and countdown start nonzero, so a wait that was ended can be told from one left alone.
  void waiting(u32 code) {
    psp_store_u32(LOBBY + 0, code);
    psp_store_u8(LOBBY + 8, 1);
    psp_store_u16(LOBBY + 40, 90);
  }
};

TEST_F(LobbyPointLinkTest, RequestGoesToTheLowestAddress) {
  fake_fn(eb::net_lowest_member_address::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], SESSION);
    for (u32 k = 0; k < 8; ++k) psp_store_u8(guest_regs.r[R_A0] + k, 0xA0 + k);
  });
  // Replaces the fixture's fake because the receiver address is itself on the stack, at sp+36. All
  // eight copied bytes are compared, which covers both words of the copy.
  fake_fn(eb::netlink_object_update::address, [this] {
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(guest_regs.r[R_A1] + k), 0xA0u + k);
    EXPECT_EQ(guest_regs.r[R_A1], guest_regs.r[R_SP] + 36);
    sent.push_back({guest_regs.r[R_A1], guest_regs.r[R_A2], static_cast<u8>(psp_load_u8(guest_regs.r[R_A3])), 0});
  });
  reg(R_A0) = LOCAL;
  // Only the low byte travels: 0x307 is sent as 7.
  reg(R_A1) = 0x307;
  run(lt::lobby_point_request_send::address);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, 11u);
  EXPECT_EQ(sent[0].b0, 7u);
}

TEST_F(LobbyPointLinkTest, ReplySendCarriesIdAndGrant) {
  reg(R_A1) = PACKET;
  reg(R_A2) = 0x104;
  reg(R_A3) = 0x201;
  run(lt::lobby_point_reply_send::address);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].receiver, PACKET);
  EXPECT_EQ(sent[0].kind, 13u);
  EXPECT_EQ(sent[0].b0, 4u);
  EXPECT_EQ(sent[0].b1, 1u);
}

TEST_F(LobbyPointLinkTest, RequestReceiveGrantsFreePointsOnly) {
  struct Case {
    const char* what;
    u32 count, id;
    std::array<u8, 4> held;
    u32 granted;
  };
  // A marker holds the point id plus one, and 0 means no point, so id 3 is held where the marker
  // is 4. Id 255 is sign-extended to -1, and -1 + 1 = 0 equals the marker of a free record, hence
  // the refusal.
  const Case cases[] = {
      {"no members", 0, 3, {0, 0, 0, 0}, 1},
      {"member 2 holds it", 4, 3, {0, 0, 4, 0}, 0},
      {"only the host's own record", 4, 3, {4, 0, 0, 0}, 0},
      {"held beyond the count", 2, 3, {0, 0, 4, 0}, 1},
      {"another point", 3, 3, {1, 2, 5, 0}, 1},
      {"id 255 matches a free record", 1, 255, {0, 0, 0, 0}, 0},
      {"negative count", 0x80, 3, {4, 4, 4, 4}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    members(c.count);
    // All four markers are written whatever the count, so a scan running past the count would find
    // a holder and refuse.
    for (u32 i = 0; i < 4; ++i) psp_store_u8(member(i) + 172, c.held[i]);
    psp_store_u8(MESSAGE + 12, c.id);
    reg(R_A0) = OTHER;
    reg(R_A1) = PACKET;
    reg(R_A2) = MESSAGE;
    run(lt::lobby_point_request_receive::address);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].receiver, PACKET);
    EXPECT_EQ(sent[0].kind, 13u);
    EXPECT_EQ(sent[0].b0, c.id);
    EXPECT_EQ(sent[0].b1, c.granted);
  }
}

TEST_F(LobbyPointLinkTest, ReleaseSendGoesToTheMemberTheOwnRecordNames) {
  struct Case {
    const char* what;
    u32 count;
    u32 own;          // index of the own record, 9 none
    u8 named;         // last byte of the address at own +184
    u32 receiver;     // index, 9 all members
  };
  // With the own record beyond the count, the named address 0x70 does belong to member 0, yet the
  // release goes to all members: the search for the named member starts only after the own record
  // is found.
  const Case cases[] = {
      {"named member 2", 3, 1, 0x72, 2},
      {"names itself", 3, 1, 0x71, 1},
      {"names nobody", 3, 1, 0x99, 9},
      {"no own record", 3, 9, 0x72, 9},
      {"own record beyond the count", 1, 2, 0x70, 9},
      {"negative count", 0x80, 0, 0x71, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    members(c.count);
    for (u32 i = 0; i < 3; ++i) {
      address_at(member(i), i == c.own ? OWN : peer(0x70 + i));
      address_at(member(i) + 184, peer(c.named));
    }
    // Record 1 carries OWN, which ends in 0x55, so an address ending in 0x71 would match nobody.
    // Naming itself therefore needs OWN at +184 too.
    if (c.named == 0x71 && c.own == 1) address_at(member(1), OWN), address_at(member(1) + 184, OWN);
    reg(R_A0) = LOCAL;
    reg(R_A1) = 0x109;
    run(lt::lobby_point_release_send::address);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, 12u);
    EXPECT_EQ(sent[0].b0, 9u);
    EXPECT_EQ(sent[0].receiver, c.receiver == 9 ? 0u : member(c.receiver));
  }
}

TEST_F(LobbyPointLinkTest, ReleaseReceiveClearsTheOwnRecordAndRepublishes) {
  members(3);
  for (u32 i = 0; i < 3; ++i) {
    address_at(member(i), i == 2 ? OWN : peer(0x70 + i));
    psp_store_u8(member(i) + 172, 5 + i);
  }
  address_at(member(0), {0x00, 0x11, 0x22, 0x33, 0x44, 0x56});  // differs only in the last byte
  psp_store_u8(member(2) + 6, 0x99);                            // beyond the address: not compared
  psp_store_u8(NET_STATE + 6, 0x11);
  reg(R_A0) = OTHER;
  reg(R_A1) = MESSAGE;
  run(lt::lobby_point_release_receive::address);
  EXPECT_EQ(psp_load_u8(member(0) + 172), 5u);
  EXPECT_EQ(psp_load_u8(member(1) + 172), 6u);
  EXPECT_EQ(psp_load_u8(member(2) + 172), 0u);
  EXPECT_EQ(psp_load_u32(SESSION + 4816), 60u);
  // no own record: nothing cleared, still republished
  psp_store_u32(SESSION + 4816, 0);
  psp_store_u8(member(2) + 172, 7);
  // Shrinking the count to 2 puts the own record, index 2, outside the scan, so its marker 7 has
  // to survive.
  members(2);
  reg(R_A0) = OTHER;
  reg(R_A1) = MESSAGE;
  run(lt::lobby_point_release_receive::address);
  EXPECT_EQ(psp_load_u8(member(2) + 172), 7u);
  EXPECT_EQ(psp_load_u8(member(0) + 172), 5u);
  EXPECT_EQ(psp_load_u32(SESSION + 4816), 60u);
}

TEST_F(LobbyPointLinkTest, RepliesFromTheOwnAddressAreIgnored) {
  for (u32 granted : {0u, 1u}) {
    waiting(20);
    // A valid point is set so that a grant which slipped past the sender check would show up as a
    // move.
    psp_store_u32(OTHER + 1364, POINT);
    grant_message(5, granted);
    reply_receive(OWN);
    EXPECT_EQ(psp_load_u32(LOBBY), 20u);
    EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
    EXPECT_EQ(psp_load_u16(LOBBY + 40), 90u);
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(sent.empty());
  }
}

TEST_F(LobbyPointLinkTest, GrantWhileWaitingTakesTheCharactersPoint) {
  waiting(20);
  psp_store_u16(POINT + 0, 7);
  psp_store_float(POINT + 4, 1.5f);
  psp_store_float(POINT + 8, 2.5f);
  psp_store_float(POINT + 12, 3.5f);
  psp_store_u16(POINT + 20, 0xC000);
  psp_store_u32(OTHER + 1364, POINT);
  // Checks the lobby state at the moment of the call, which a check after the run could not tell
  // from a wait ended later.
  fake_fn(lt::lobby_actor_move_to_point::address, [this] {
    EXPECT_EQ(psp_load_u32(LOBBY), 0u);  // the wait ends before the move
    EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
    EXPECT_EQ(psp_load_u16(LOBBY + 40), 0u);
    const u32 v = guest_regs.r[R_A1];
    EXPECT_EQ(f(v), 1.5f);
    EXPECT_EQ(f(v + 4), 2.5f);
    EXPECT_EQ(f(v + 8), 3.5f);
    EXPECT_EQ(psp_load_u32(v + 12), 0u);
    moves.push_back({guest_regs.r[R_A0], v, guest_regs.r[R_A2], guest_regs.r[R_A3]});
  });
  grant_message(5, 1);
  reply_receive(peer(0x70));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0][0], OTHER);
  EXPECT_EQ(moves[0][2], 0xC000u);
  EXPECT_EQ(moves[0][3], 7u);  // the character's point, not the reply's id
  EXPECT_TRUE(sent.empty());
}

TEST_F(LobbyPointLinkTest, GrantWhileWaitingWithoutAPointChangesNothing) {
  waiting(20);
  // Without a point the routine leaves before ending the wait, so mode, busy and countdown all
  // keep their values.
  psp_store_u32(OTHER + 1364, 0);
  grant_message(5, 1);
  reply_receive(peer(0x70));
  EXPECT_EQ(psp_load_u32(LOBBY), 20u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
  EXPECT_EQ(psp_load_u16(LOBBY + 40), 90u);
  EXPECT_TRUE(moves.empty());
}

TEST_F(LobbyPointLinkTest, GrantNobodyWaitsForIsReleasedAgain) {
  // With no members there is no own record, so the release goes to all, receiver 0. Mode 4 is not
  // a wait for a reply: the countdown is cleared, but mode and busy stay.
  members(0);
  waiting(4);
  grant_message(5, 1);
  reply_receive(peer(0x70));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, 12u);
  EXPECT_EQ(sent[0].b0, 5u);
  EXPECT_EQ(sent[0].receiver, 0u);
  EXPECT_EQ(psp_load_u16(LOBBY + 40), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY), 4u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
}

TEST_F(LobbyPointLinkTest, RefusalEndsOnlyAWait) {
  waiting(20);
  grant_message(5, 0);
  reply_receive(peer(0x70));
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY + 40), 0u);
  // The refusal is still in MESSAGE. Modes 0 and 21 are not the waiting mode 20, so the same reply
  // now changes nothing.
  waiting(0);
  reply_receive(peer(0x70));
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
  EXPECT_EQ(psp_load_u16(LOBBY + 40), 90u);
  waiting(21);
  reply_receive(peer(0x70));
  EXPECT_EQ(psp_load_u32(LOBBY), 21u);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(moves.empty());
}

}  // namespace
