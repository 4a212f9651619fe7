// The own member family (state, display index, host flag and host, trade fields, member data,
// publishing) and the member queries (trade offers, shared hosts, display index).
#include <gtest/gtest.h>

#include "game/eboot/camera_session/net_session_test_world.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"

namespace {

using namespace net_test;

// Swaps the game's netsess_own_data_set for a fake that records its first argument and answers 0.
// A test can then check whether the own member's data was published and from which address.
class MembersTest : public NetWorld {
 protected:
  // The a0 of each publish in call order. It grows through a test until cleared, so a check on the
  // whole vector also covers the earlier runs.
  std::vector<u32> published;
  void SetUp() override {
    NetWorld::SetUp();
    fake_word(eb::netsess_own_data_set::address, [this] {
      published.push_back(reg(R_A0));
      return 0u;
    });
  }
};

// The own MAC is in the list twice, so each write must stop at the first match. Bytes nobody wrote
// still read 0xA0 plus the member's index, which is how the checks recognise an untouched member.
TEST_F(MembersTest, TheSettersWriteTheOwnMemberOnly) {
  members({mac(0x55, 0x01), OWN, OWN});  // the first differs from this machine's MAC in byte 0 only
  // The argument is wider than the field: 0x103 is stored as its low byte, 3, in both the session
  // and the member.
  run(eb::session_state_set::address, 0x103);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_CURRENT_STATE), 3u);
  EXPECT_EQ(psp_load_u8(member(1) + SESSION_MEMBER_STATE), 3u);
  EXPECT_EQ(psp_load_u8(member(2) + SESSION_MEMBER_STATE), 0xA2u);  // the lower index only
  EXPECT_EQ(psp_load_u8(member(0) + SESSION_MEMBER_STATE), 0xA0u);
  run(eb::own_member_display_index_set::address, 0x202);
  EXPECT_EQ(psp_load_u8(member(1) + SESSION_MEMBER_DISPLAY_INDEX), 2u);
  run(eb::own_member_flag_set::address, 1);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_FLAG), 1u);
  EXPECT_EQ(psp_load_u8(member(1) + SESSION_MEMBER_HOST_FLAG), 1u);
  constexpr u32 ARG = 0x08E00000;
  put_mac(ARG, mac(0x42));
  run(eb::own_member_host_set::address, ARG);
  EXPECT_EQ(mac_at(member(1) + SESSION_MEMBER_HOST), mac(0x42));
  // Item and count are 16-bit fields, so 0x12345 is kept as 0x2345 and 0xABCDE as 0xBCDE.
  run(eb::own_member_trade_offer_set::address, ARG, 0x12345, 0xABCDE);
  EXPECT_EQ(mac_at(member(1) + SESSION_MEMBER_TRADE_PARTNER), mac(0x42));
  EXPECT_EQ(psp_load_u16(member(1) + SESSION_MEMBER_TRADE_ITEM), 0x2345u);
  EXPECT_EQ(psp_load_u16(member(1) + SESSION_MEMBER_TRADE_COUNT), 0xBCDEu);
  // The key lies 8 bytes on, clear of the MAC at ARG. Its bytes run from 0x60 to 0x6F, so reading
  // 0x6F at +15 shows that all 16 were copied.
  for (u32 k = 0; k < 16; ++k) psp_store_u8(ARG + 8 + k, 0x60 + k);
  // A new partner, because 0x42 is still there from the offer and could not show that the key
  // setter writes the MAC too.
  put_mac(ARG, mac(0x43));
  run(eb::own_member_trade_key_set::address, ARG, ARG + 8);
  EXPECT_EQ(mac_at(member(1) + SESSION_MEMBER_TRADE_PARTNER), mac(0x43));
  EXPECT_EQ(psp_load_u8(member(1) + SESSION_MEMBER_TRADE_KEY + 15), 0x6Fu);
  EXPECT_EQ(psp_load_u16(member(1) + SESSION_MEMBER_TRADE_ITEM), 0x2345u);  // the item stays
  run(eb::own_member_trade_clear::address);
  EXPECT_EQ(mac_at(member(1) + SESSION_MEMBER_TRADE_PARTNER), Mac{});
  EXPECT_EQ(psp_load_u16(member(1) + SESSION_MEMBER_TRADE_ITEM), 0u);
  EXPECT_EQ(psp_load_u16(member(1) + SESSION_MEMBER_TRADE_COUNT), 0u);
  EXPECT_EQ(psp_load_u8(member(1) + SESSION_MEMBER_TRADE_KEY), 0x60u);  // the key stays
  EXPECT_EQ(psp_load_u8(member(2) + SESSION_MEMBER_TRADE_ITEM), 0xA2u);
}

TEST_F(MembersTest, WithoutAnOwnMemberOnlyTheSessionFieldsChange) {
  // Three ways to find no own member: an empty list, a count that is negative as a signed byte,
  // and one member with another MAC.
  for (u32 count : {0u, 0x80u, 1u}) {
    SCOPED_TRACE(count);
    members({mac(9)});
    // Set after members(), so the record of mac(9) stays in memory even where the count says there
    // is none to look at.
    psp_store_u8(NET + NET_SESSION_MEMBER_COUNT, count);
    run(eb::session_state_set::address, 4);
    run(eb::own_member_flag_set::address, 1);
    run(eb::own_member_display_index_set::address, 3);
    EXPECT_EQ(psp_load_u8(NET + NET_SESSION_CURRENT_STATE), 4u);
    EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(member(0) + SESSION_MEMBER_STATE), 0xA0u);
    EXPECT_EQ(psp_load_u8(member(0) + SESSION_MEMBER_DISPLAY_INDEX), 0xA0u);
    // Put back to 5 on each pass, otherwise the 60 of the previous pass would satisfy the check.
    // The countdown restarts even when there is no member to publish.
    psp_store_u32(NET + NET_SESSION_PUBLISH_COUNTDOWN, 5);
    run(eb::own_member_publish::address);
    EXPECT_EQ(psp_load_u32(NET + NET_SESSION_PUBLISH_COUNTDOWN), 60u);
  }
  EXPECT_TRUE(published.empty());
}

TEST_F(MembersTest, PublishingNeedsNetworkPlayAndTheDataPublishAState) {
  members({OWN});
  psp_store_u32(NET + NET_SESSION_PUBLISH_COUNTDOWN, 5);
  psp_store_u32(WORK_AREA_BASE + WORK_AREA_FLAGS, 0x100);
  run(eb::own_member_publish::address);
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_PUBLISH_COUNTDOWN), 5u);
  psp_store_u32(WORK_AREA_BASE + WORK_AREA_FLAGS, 1);
  run(eb::own_member_publish::address);
  // Exactly one entry: the run with flags 0x100 added nothing, and the run with flags 1 passed the
  // address of the member's data.
  EXPECT_EQ(published, (std::vector<u32>{member(0) + SESSION_MEMBER_DATA}));
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_PUBLISH_COUNTDOWN), 60u);
  constexpr u32 DATA = 0x08E00000;
  for (u32 k = 0; k < 200; ++k) psp_store_u8(DATA + k, 0x30);
  struct Case {
    u32 state, length;
    bool publishes;
  };
  // States 2, 3 and 4 publish; 0, 1 and 5 leave data and countdown alone. The overlong length
  // comes last because the checks after the loop read the memory it leaves.
  const Case CASES[] = {{2, 124, true}, {3, 124, true}, {4, 124, true}, {0, 124, false}, {1, 124, false},
                        {5, 124, false}, {2, 999, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.state);
    // Refills the member, so 0x30 bytes copied by the previous case cannot pass for this one's.
    members({OWN});
    psp_store_u8(NET + NET_SESSION_CURRENT_STATE, c.state);
    psp_store_u32(NET + NET_SESSION_PUBLISH_COUNTDOWN, 5);
    published.clear();
    run(eb::own_member_data_publish::address, DATA, c.length);
    EXPECT_EQ(published.size(), c.publishes ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(NET + NET_SESSION_PUBLISH_COUNTDOWN), c.publishes ? 60u : 5u);
    // With length 124, byte 123 is the last one copied and byte 124 the first left alone; only the
    // length of 999 reaches the latter.
    EXPECT_EQ(psp_load_u8(member(0) + SESSION_MEMBER_DATA + 123), c.publishes ? 0x30u : 0xA0u);
    EXPECT_EQ(psp_load_u8(member(0) + SESSION_MEMBER_DATA + 124), c.length > 164 ? 0x30u : 0xA0u);
  }
  // A length beyond the member data stops at its end.
  EXPECT_EQ(psp_load_u8(member(0) + 196), 0xA0u);
  // The record behind the own member still reads 0, so the cut-off copy did not run on into it.
  EXPECT_EQ(psp_load_u8(member(1)), 0u);
}

TEST_F(MembersTest, TheTradeQueriesAndTheDisplayIndex) {
  members({mac(9), OWN});
  put_mac(member(0) + SESSION_MEMBER_TRADE_PARTNER, OWN);
  // The item decides which query answers: with 77 the offer query returns the address at +180 and
  // the key query 0; with item 0 the key query returns +156 and the offer query 0.
  psp_store_u16(member(0) + SESSION_MEMBER_TRADE_ITEM, 77);
  reg(R_A1) = member(0);
  call(eb::member_trade_offer_get::address);
  EXPECT_EQ(reg(R_V0), member(0) + 180);
  // a1 is loaded again before each call, since a called procedure is free to change argument
  // registers.
  reg(R_A1) = member(0);
  call(eb::member_trade_key_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u16(member(0) + SESSION_MEMBER_TRADE_ITEM, 0);
  reg(R_A1) = member(0);
  call(eb::member_trade_key_get::address);
  EXPECT_EQ(reg(R_V0), member(0) + 156);
  reg(R_A1) = member(0);
  call(eb::member_trade_offer_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // The item is still 0, so the key query would answer if the partner matched; its 0 comes from
  // the MAC alone.
  put_mac(member(0) + SESSION_MEMBER_TRADE_PARTNER, mac(1));  // meant for another machine
  reg(R_A1) = member(0);
  call(eb::member_trade_key_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A1) = 0;
  call(eb::member_trade_offer_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u8(member(1) + SESSION_MEMBER_DISPLAY_INDEX, 3);
  // The index is taken as a byte: 0x101 asks for member 1.
  run(eb::member_display_index_get::address, 0x101);
  EXPECT_EQ(reg(R_V0), 3u);
}

TEST_F(MembersTest, SharingAHostNeedsHostedStatesAndAHostMember) {
  members({mac(9), OWN, mac(4)});
  put_mac(member(1) + SESSION_MEMBER_HOST, mac(9));  // this machine is in 9's session
  put_mac(member(0) + SESSION_MEMBER_HOST, mac(9));
  put_mac(member(2) + SESSION_MEMBER_HOST, mac(4));
  for (u32 i = 0; i < 3; ++i) psp_store_u8(member(i) + SESSION_MEMBER_STATE, 3);
  struct Case {
    u32 state, index, published;
    u32 shares;
  };
  // Sharing needs the same host and both states in the hosted range. {5, 0, 4} passes although the
  // states differ, {3, 2, 3} fails on the host, and the last four fail because one side is in
  // state 2 or 6.
  const Case CASES[] = {{3, 1, 3, 1}, {3, 0, 3, 1}, {5, 0, 4, 1}, {3, 2, 3, 0}, {2, 0, 3, 0},
                        {6, 0, 3, 0}, {3, 0, 2, 0}, {3, 0, 6, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.index << " " << c.published);
    psp_store_u8(NET + NET_SESSION_CURRENT_STATE, c.state);
    psp_store_u8(member(c.index) + SESSION_MEMBER_STATE, c.published);
    run(eb::member_shares_host::address, c.index);
    EXPECT_EQ(reg(R_V0), c.shares);
    // Back to 3, so that a state set for one case does not decide a later one.
    psp_store_u8(member(c.index) + SESSION_MEMBER_STATE, 3);
  }
  psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 3);
  constexpr u32 KEY = 0x08E00000;
  // The same question by MAC: 9 is a member with the same host, 4 a member with another host, and
  // 5 no member at all.
  put_mac(KEY, mac(9));
  run(eb::mac_shares_host::address, KEY);
  EXPECT_EQ(reg(R_V0), 1u);
  put_mac(KEY, mac(4));
  run(eb::mac_shares_host::address, KEY);
  EXPECT_EQ(reg(R_V0), 0u);
  put_mac(KEY, mac(5));
  run(eb::mac_shares_host::address, KEY);
  EXPECT_EQ(reg(R_V0), 0u);
  // The host is not a member: nobody shares it.
  put_mac(member(1) + SESSION_MEMBER_HOST, mac(0x77));
  // Member 1 is this machine, so both hosts are trivially equal; the answer is 0 only because 0x77
  // is not in the list.
  run(eb::member_shares_host::address, 1);
  EXPECT_EQ(reg(R_V0), 0u);
}

// The lowest MAC: this machine's record (NetLobbyState) against the members, in the pick's own
// frame.
TEST_F(MembersTest, TheLowestMacSkipsTheSharedGame) {
  constexpr u32 OUT = 0x08E00000;
  // Marks the two bytes behind this machine's MAC. The pick copies eight bytes, so the tail tells
  // which record won: 0xBEEF for this machine, 0xA0A0 or 0xA1A1 for member 0 or 1.
  psp_store_u16(NET_LOBBY_STATE + 6, 0xBEEF);
  struct Case {
    std::vector<Mac> macs;
    std::vector<u32> states;
    u32 count;
    Mac lowest;
    u32 tail;
  };
  // OWN lies between mac(0x54) and mac(0x56). In the first case 0x54 wins and brings member 0's
  // tail 0xA0A0; in the second the same MAC loses because its state is 4.
  const Case CASES[] = {
      {{mac(0x54), mac(0x56)}, {3, 3}, 2, mac(0x54), 0xA0A0},
      {{mac(0x54), mac(0x56)}, {4, 5}, 2, OWN, 0xBEEF},       // in the shared game: skipped
      {{mac(0x54)}, {3}, 0, OWN, 0xBEEF},                     // no members
      {{mac(0x54)}, {3}, 0x80, OWN, 0xBEEF},                  // a negative count
      {{mac(0x55, 0x01)}, {3}, 1, OWN, 0xBEEF},               // higher in its first byte
      {{mac(0x54)}, {3}, 1, mac(0x54), 0xA0A0},               // one member, lower
      {{mac(0x56), mac(0x54)}, {3, 3}, 2, mac(0x54), 0xA1A1}, // the last member the lowest
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    members(c.macs);
    for (u32 i = 0; i < c.states.size(); ++i) psp_store_u8(member(i) + SESSION_MEMBER_STATE, c.states[i]);
    // Overrides the count after the records are filled, so the lower MAC is present in memory for
    // counts 0 and 0x80 and must still not be picked.
    psp_store_u8(NET + NET_SESSION_MEMBER_COUNT, c.count);
    psp_store_u8(OUT + 8, 0x77);
    reg(R_A0) = OUT;
    reg(R_A1) = NET;
    call(eb::session_lowest_address_get::address);
    EXPECT_EQ(psp_load_u8(OUT + 8), 0x77u);  // 8 bytes only
    EXPECT_EQ(mac_at(OUT), c.lowest);
    EXPECT_EQ(psp_load_u16(OUT + 6), c.tail);
    // What the walk was entered with is left: four byte pairs, the candidate, NetLobbyState.
    EXPECT_EQ(reg(R_A1), 4u);
    // The candidate sits at +24 of a 32-byte frame below STACK_TOP. These register values hold for
    // each case, including those where no member is walked.
    EXPECT_EQ(reg(R_A2), STACK_TOP - 32 + 24);
    EXPECT_EQ(reg(R_A3), NET_LOBBY_STATE);
  }
}

}  // namespace
