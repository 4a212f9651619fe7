// The network member lookups (skipping the own player, matching a peer slot, counts read anew)
// and one member row: its mark by state, offer and blink, and the name's colour.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"

namespace {

// These are the guest addresses given in the headers of the three routines under test; the tests
// enter each routine by address with arguments placed in registers.
constexpr u32 OTHER_AT = 0x0883b3d4;
constexpr u32 INDEX_OF_PEER = 0x0883b498;
constexpr u32 LINE_DRAW = 0x0883b53c;

// Callees replaced by fakes. The two offer addresses stand for net_lobby_member_get, which is
// asked first, and net_lobby_member_get_156, which is asked only when the first returns 0.
constexpr u32 MEMCMP = 0x0880bff0;
constexpr u32 NET_LOBBY_STATE_GET = 0x0889c518;
constexpr u32 MEMBER_ITEM_OFFER = 0x0889d7e8;
constexpr u32 MEMBER_RECORD_OFFER = 0x0889d848;
constexpr u32 MEMBER_COLOUR_GET = 0x0889e1bc;
constexpr u32 SAME_TARGET = 0x0889dfac;
constexpr u32 SPRITE_DRAW_SCALED = 0x0882b624;
constexpr u32 SPRITE_DRAW = 0x0882a9dc;
constexpr u32 SET_ATTR_PAIR = 0x08890de8;
constexpr u32 SET_ATTR_302 = 0x08890e38;
constexpr u32 PUT_WIDE_AT = 0x088912bc;

constexpr u32 NETLINK = 0x08B00000;
constexpr u32 OWN_STATE = 0x08B10000;
constexpr u32 PEERS = 0x08B20000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 CONTEXT = 0x08A80000;

// Member records are 200 bytes apart from +1404 of the session, so member(2) is NETLINK + 1804.
// Expected results are compared with these addresses.
u32 member(u32 i) { return NETLINK + 1404 + 200 * i; }

// Writes six consecutive bytes, so tag 0x20 gives 20 21 22 23 24 25. Records with equal tags have
// equal addresses, and different tags already differ in the first byte.
void put_address(u32 at, u32 tag) {
  for (u32 b = 0; b < 6; ++b) psp_store_u8(at + b, tag + b);
}

// Fixture for both lookups: it points the globals at scratch records and fakes the two callees,
// and compares keeps the second memcmp argument, which is the member record, in visiting order.
class NetworkMembersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, NETLINK);
    psp_store_u32(NETLINK_PEER_TABLE_PTR, PEERS);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    put_address(OWN_STATE, 0x10);
    fake_fn(NET_LOBBY_STATE_GET, [this] { reg(R_V0) = OWN_STATE; });
    fake_fn(MEMCMP, [this] {
      ASSERT_EQ(reg(R_A2), 6u);
      compares.push_back(reg(R_A1));
      // Stops at the first differing byte. A negative difference wraps to a large u32, which is
      // enough because the lookups only test the result against zero.
      u32 diff = 0;
      for (u32 b = 0; b < reg(R_A2) && diff == 0; ++b)
        diff = psp_load_u8(reg(R_A0) + b) - psp_load_u8(reg(R_A1) + b);
      reg(R_V0) = diff;
    });
  }
  u32 other_at(u32 n) {
    // Junk on purpose: the lookup takes the session from LOBBY_SESSION_PTR and must not depend on
    // the incoming a0.
    reg(R_A0) = 0xBAD;
    reg(R_A1) = n;
    call(OTHER_AT);
    return reg(R_V0);
  }
  u32 index_of_peer(u32 k) {
    reg(R_A1) = k;
    call(INDEX_OF_PEER);
    return reg(R_V0);
  }
  std::vector<u32> compares;
};

// Row numbers count only the other members. For n = 1, member 0 raises the count to 1, member 1 is
// skipped as own, and member 2 is returned. For n = 2 the last record is own again, so the search
// runs out and gives 0.
TEST_F(NetworkMembersTest, OtherMemberSkipsEveryOwnRecord) {
  psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 4);
  put_address(member(0), 0x20);
  put_address(member(1), 0x10);  // the own player
  put_address(member(2), 0x30);
  put_address(member(3), 0x10);  // the own address again
  struct Case {
    u32 n, want;
  } cases[] = {{0, member(0)}, {1, member(2)}, {2, 0}, {0xFFFFFFFF, 0}};
  for (const Case& c : cases) EXPECT_EQ(other_at(c.n), c.want) << c.n;

  psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 1);
  put_address(member(0), 0x10);
  EXPECT_EQ(other_at(0), 0u);
}

TEST_F(NetworkMembersTest, NegativeCountFindsNothingWithoutComparing) {
  // The count is a signed byte, so 0xFF is -1 and both routines leave before their loop.
  psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 0xFF);
  put_address(member(0), 0x20);
  // Little-endian stores spell 20 to 25 into peer slot 0, the same address as member 0. A
  // comparison would therefore succeed, so the -1 result really comes from the count.
  psp_store_u32(PEERS + 80, 0x23222120);
  psp_store_u16(PEERS + 84, 0x2524);
  EXPECT_EQ(other_at(0), 0u);
  EXPECT_EQ(index_of_peer(0), 0xFFFFFFFFu);
  EXPECT_TRUE(compares.empty());
  EXPECT_EQ(calls(NET_LOBBY_STATE_GET), 0u);
}

TEST_F(NetworkMembersTest, PeerSlotGivesTheLowestMatchingMember) {
  psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 3);
  put_address(member(0), 0x20);
  put_address(member(1), 0x40);
  put_address(member(2), 0x40);
  // Peer addresses start at +80 of the table in slots of 8 bytes, of which six are compared.
  put_address(PEERS + 80 + 8 * 2, 0x40);
  put_address(PEERS + 80 + 8 * 3, 0x50);
  EXPECT_EQ(index_of_peer(2), 1u);
  // Members 1 and 2 share the address; the list ending at member 1 proves that the search stops at
  // the first match.
  EXPECT_EQ(compares, (std::vector<u32>{member(0), member(1)}));
  EXPECT_EQ(index_of_peer(3), 0xFFFFFFFFu);
}

TEST_F(NetworkMembersTest, CountIsReadAnewOnEveryPass) {
  psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 1);
  put_address(member(0), 0x10);
  put_address(member(1), 0x60);
  // The list grows while the search runs: the second member is then found.
  fake_fn(NET_LOBBY_STATE_GET, [this] {
    // Runs inside the first pass, after the entry check has seen a count of 1. Member 0 is own, so
    // only a fresh read of the count (1 < 2) lets the loop reach member 1.
    psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 2);
    reg(R_V0) = OWN_STATE;
  });
  EXPECT_EQ(other_at(0), member(1));
}

// One logged call in comparable form: fn holds a kind number from 1 to 5, not an address, and the
// other fields are the arguments after a0.
struct Drawn {
  u32 fn, a1, a2, a3, t0, t1, t2, t3;
  bool operator==(const Drawn&) const = default;
};

class MemberLineTest : public NetworkMembersTest {
 protected:
  void SetUp() override {
    NetworkMembersTest::SetUp();
    // Colour entry 5, stored as bytes 11 22 33 44; the row passes the first three to the sprite
    // call.
    psp_store_u32(0x0893AF74 + 4 * 5, 0x44332211);
    fake_fn(MEMBER_COLOUR_GET, [this] {
      EXPECT_EQ(reg(R_A0), NETLINK);
      // The member index reaches this callee with its high bits intact, while the record lookup
      // uses only the low byte: 0x102 selects member 2.
      EXPECT_EQ(reg(R_A1), 0x102u);
      reg(R_V0) = 0x305;  // the low byte picks the colour
    });
    fake_fn(SAME_TARGET, [this] {
      EXPECT_EQ(reg(R_A0), NETLINK);
      EXPECT_EQ(reg(R_A1), 0x102u);
      reg(R_V0) = same_target;
    });
    fake_fn(MEMBER_ITEM_OFFER, [this] {
      EXPECT_EQ(reg(R_A1), member(2));
      reg(R_V0) = item_offer;
    });
    fake_fn(MEMBER_RECORD_OFFER, [this] {
      EXPECT_EQ(reg(R_A1), member(2));
      reg(R_V0) = record_offer;
    });
    // a0 is checked here because the logged records leave it out.
    fake_logged(SPRITE_DRAW_SCALED, "", [] { EXPECT_EQ(guest_regs.r[R_A0], CONTEXT); });
    fake_logged(SPRITE_DRAW, "", [] { EXPECT_EQ(guest_regs.r[R_A0], CONTEXT); });
    fake_logged(SET_ATTR_PAIR, "", [] { EXPECT_EQ(guest_regs.r[R_A0], TEXT_SYSTEM); });
    fake_logged(SET_ATTR_302, "", [] { EXPECT_EQ(guest_regs.r[R_A0], TEXT_SYSTEM); });
    fake_logged(PUT_WIDE_AT, "", [] { EXPECT_EQ(guest_regs.r[R_A0], TEXT_SYSTEM); });
  }
  // Member 2 at x -3, y 0x20 (the high halves of a1 and a2 are not part of the coordinates).
  void draw(u32 mode, u32 state, u32 flag, u32 frame) {
    call_log.clear();
    psp_store_u8(member(2) + SESSION_MEMBER_STATE, state);
    psp_store_u8(member(2) + SESSION_MEMBER_HOST_FLAG, flag);
    psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, frame);
    reg(R_A0) = CONTEXT;
    // The low half 0xFFFD is -3, so marks land at -3 + 72 = 69 or -3 + 79 = 76, one line above the
    // text at 0x20 - 1 = 0x1F.
    reg(R_A1) = 0x7777FFFD;
    reg(R_A2) = 0x55550020;
    reg(R_A3) = 0x102;
    reg(R_T0) = mode;
    call(LINE_DRAW);
  }
  // The text steps with colour code `code`.
  std::vector<Drawn> name(u32 code) const {
    // The attribute pair goes to 16, 14 for the name and back to 14, 14 afterwards, whatever the
    // mark or colour.
    return {{3, 16, 14, 0, 0, 0, 0, 0},
            {4, code, 0, 0, 0, 0, 0, 0},
            {5, 0xFFFFFFFD, 0x20, member(2) + 8, 0, 0, 0, 0},
            {3, 14, 14, 0, 0, 0, 0, 0}};
  }
  u32 same_target = 0, item_offer = 0, record_offer = 0;
  // The logged sprite calls (kinds 1 and 2) and text steps (kinds 3 to 5), each with the
  // arguments after a0 that its kind shows (the rest 0).
  std::vector<Drawn> logged_of(bool sprites) const {
    struct Kind {
      u32 fn, kind, args;
    };
    // The last number limits how many arguments are read, so registers a call does not set cannot
    // upset the comparison.
    const Kind KINDS[] = {{SPRITE_DRAW_SCALED, 1, 7}, {SPRITE_DRAW, 2, 3}, {SET_ATTR_PAIR, 3, 2},
                          {SET_ATTR_302, 4, 1},        {PUT_WIDE_AT, 5, 3}};
    std::vector<Drawn> out;
    for (const guest_call& c : call_log) {
      for (const Kind& k : KINDS) {
        // Sprites and text are split into two lists, each in call order; the order between the two
        // lists is not checked.
        if (k.fn != c.fn || (k.kind <= 2) != sprites) continue;
        u32 a[7] = {};
        for (u32 i = 0; i < k.args; ++i) a[i] = c.arg(1 + i);
        out.push_back({k.kind, a[0], a[1], a[2], a[3], a[4], a[5], a[6]});
      }
    }
    return out;
  }
  std::vector<Drawn> drawn() const { return logged_of(true); }
  std::vector<Drawn> text() const { return logged_of(false); }
};

// The blink applies only to state 4 without the host flag: frame 0x10 shows the mark and 0x2F
// hides it, while a host in state 4 keeps the wide mark at frame 0.
TEST_F(MemberLineTest, ProgressMarksByState) {
  const Drawn wide = {1, 69, 0x1F, 0x11, 0x22, 0x33, 140, 0};
  const Drawn narrow = {1, 76, 0x1F, 0x11, 0x22, 0x33, 139, 0};
  struct Case {
    u32 state, flag, frame;
    std::vector<Drawn> marks;
  } cases[] = {
      {3, 0, 0x00, {narrow}}, {3, 1, 0x00, {wide}},  {4, 1, 0x00, {wide}},
      {4, 0, 0x10, {narrow}}, {4, 0, 0x2F, {}},      {0, 0, 0x10, {}},
      {6, 1, 0x10, {}},
  };
  for (const Case& c : cases) {
    draw(0, c.state, c.flag, c.frame);
    EXPECT_EQ(drawn(), c.marks) << c.state << " " << c.flag << " " << c.frame;
    EXPECT_EQ(text(), name(0)) << c.state;
  }
  // Counted over all seven draws. The hidden blink case is included, since the colour is fetched
  // before the blink is tested.
  EXPECT_EQ(calls(MEMBER_COLOUR_GET), 5u);  // states 3 and 4 only
}

TEST_F(MemberLineTest, OutMemberIsGreyAndSameTargetMarked) {
  same_target = 1;
  draw(0, 5, 1, 0x10);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(text(), name(10));
  // State 5 jumps straight to the text, so colour 10 wins although same_target is 1.
  EXPECT_EQ(calls(SAME_TARGET), 0u);

  draw(0, 3, 1, 0);
  EXPECT_EQ(text(), name(6));
  same_target = 2;  // only exactly 1 marks the name
  draw(0, 3, 1, 0);
  EXPECT_EQ(text(), name(0));
}

TEST_F(MemberLineTest, OfferMarks) {
  // Nonzero with a clear low byte: the whole word decides whether there is an offer. State 5 does
  // not grey the name in this mode.
  item_offer = 0x100;
  draw(1, 5, 0, 0);
  EXPECT_EQ(drawn(), (std::vector<Drawn>{{2, 0x45, 0x1F, 27, 0, 0, 0, 0}}));
  EXPECT_EQ(text(), name(0));
  EXPECT_EQ(calls(MEMBER_RECORD_OFFER), 0u);

  item_offer = 0;
  record_offer = 0x200;
  // Mode 2 behaves like mode 1, as only mode 0 selects progress marks.
  draw(2, 5, 0, 0);
  EXPECT_EQ(drawn(), (std::vector<Drawn>{{2, 0x45, 0x1F, 494, 0, 0, 0, 0}}));
  EXPECT_EQ(text(), name(0));

  record_offer = 0;
  // With neither offer the name takes colour 10 and no sprite is drawn, even in state 3, which
  // would have a mark in mode 0.
  draw(1, 3, 0, 0);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(text(), name(10));
  EXPECT_EQ(calls(SAME_TARGET), 0u);
}

}  // namespace
