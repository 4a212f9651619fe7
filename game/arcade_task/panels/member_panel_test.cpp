// The network room's member panel: the box, the sync request, the title and the member rows.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Runs the member panel routine on a hand-built network session, with the routines it calls
// replaced by fakes. A test sets the room and peer counts, writes entries whose addresses do or do
// not match, calls draw() and compares the log. Each logged row starts with a number for the
// callee, so the log also fixes the order: box, optional sync request, title, then member rows.
// The peer count, state bytes and address bytes decide which rows appear and whether a row has an
// icon.
constexpr u32 TASK = 0x08E20000, SESSION = 0x08E60000, MENU = 0x08E70000, TEXT = 0x08E80000;

using Log = std::vector<std::vector<u32>>;

// Room and peer entries share the 200-byte stride but sit in separate lists, so a member's index
// in one says nothing about its index in the other.
u32 room(u32 i) { return SESSION + NET_SESSION_JOIN_LIST + 200 * i; }
u32 peer(u32 k) { return SESSION + NET_SESSION_MEMBERS + 200 * k; }
// Addresses made here differ in their sixth byte alone, so a compare that ended early would take
// any two of them for equal.
void address(u32 at, u32 id) {
  for (u32 b = 0; b < 6; ++b) psp_store_u8(at + b, b == 5 ? id : 0x10 + b);
}

class ArcadeMemberPanelTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(ARCADE_MEMBER_ICON_COLOURS + i, 0xC0 + i);
    for (u32 k : {35u, 36u, 90u}) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x200 + k);
    fake_fn(eb::text_set_layer::address, [this] { log.push_back({1, reg(R_A0), reg(R_A1)}); });
    // The layer byte is read at the moment of the call, which proves the routine stored 11 before
    // emitting the state and not after.
    fake_fn(eb::ui_emit_2d_state::address, [this] { log.push_back({2, reg(R_A0), psp_load_u8(MENU + 1332)}); });
    fake_fn(eb::ui_text_box_draw_set64::address,
            [this] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(eb::host_list_index_of::address, [this] {
      EXPECT_EQ(reg(R_A0), SESSION);
      EXPECT_EQ(reg(R_A1), TASK + ARCADE_TASK_OWN_ADDRESS);
      // Read through own_index at call time, so a test can change the answer after SetUp.
      reg(R_V0) = own_index;
    });
    fake_fn(eb::host_join_by_index::address, [this] { log.push_back({4, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(eb::text_printf::address, [this] { log.push_back({7, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(eb::ui_equip_icon_draw_16::address, [this] {
      u32 colours = 0;
      for (u32 i = 0; i < 4; ++i) colours |= psp_load_u8(reg(R_T1) + i) << (8 * i);
      log.push_back({8, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), colours});
    });
    fake_fn(eb::text_put_wide_at::address, [this] { log.push_back({9, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    psp_store_u8(SESSION + NET_SESSION_HOSTS + 100 * 1 + 86, 0);
  }
  // The log is not cleared here, so a test that draws more than once has to clear it between
  // calls.
  void draw(u32 contents = 1) {
    reg(R_A0) = TASK;
    reg(R_A1) = contents;
    call(at::arcade_member_panel_draw::address);
  }
  static Log head() {
    return {{1, TEXT, 2}, {2, MENU, 11}, {3, MENU, 264, 8, 208, 192, 255}};
  }
  // Text size, attribute and title follow the sync check and come before any row; message slot 90
  // holds 0x25A, so the title's text is 0x0900025A.
  static Log title() {
    return {{5, TEXT, 14, 14}, {6, TEXT, 0}, {7, TEXT, 280, 16, 0x09000000 + 0x200 + 90}};
  }
  // The routine reads both counts as signed bytes, so 0x80 or 0xFF stored here is a negative
  // count.
  static void rooms(u32 count) { psp_store_u8(SESSION + NET_SESSION_JOIN_COUNT, count); }
  static void peers(u32 count) { psp_store_u8(SESSION + NET_SESSION_MEMBER_COUNT, count); }
  u32 own_index = 1;
  Log log;
};

TEST_F(ArcadeMemberPanelTest, BoxOnlyWithoutContentsOrOwnMember) {
  draw(0);
  EXPECT_EQ(log, head());
  EXPECT_EQ(calls(eb::host_list_index_of::address), 0u);
  log.clear();
  // The routine sign-extends only the low byte of the result, so 0x1FF counts as not found and it
  // leaves after the box, without a title.
  own_index = 0x1FF;  // -1 in the low byte
  draw(1);
  EXPECT_EQ(log, head());
}

TEST_F(ArcadeMemberPanelTest, RowsForMatchedMembersOnly) {
  rooms(3);
  psp_store_u8(SESSION + NET_SESSION_HOSTS + 100 + 86, 3);  // in sync: no request
  address(room(0), 0xA0);
  address(room(1), 0xA1);
  address(room(2), 0xA2);
  peers(3);
  // Peers are stored in a different order from the rooms, so pairing them by index instead of by
  // address would give the wrong rows.
  address(peer(0), 0xA2);
  psp_store_u8(peer(0) + 191, 4);
  psp_store_u8(peer(0) + 65, 7);
  // The id is sign-extended on its way to the icon call, hence 0xFFFFFFFE in the expected row.
  psp_store_u16(peer(0) + 66, 0xFFFE);
  address(peer(1), 0xA0);
  psp_store_u8(peer(1) + 191, 2);
  // The search stops at the first match. Had this entry won, room 0 would show an icon and message
  // 36, since status 5 counts as ready.
  address(peer(2), 0xA0);  // a second entry of the same address: never used
  psp_store_u8(peer(2) + 191, 5);
  psp_store_u8(peer(1) + 3, 0x13);  // the same first bytes ...
  psp_store_u8(peer(1) + 3, 0x13);  // ... as room 0
  draw();
  Log expected = head();
  for (const auto& e : title()) expected.push_back(e);
  // Room 0 matches peer 1 (status 2): no icon, message 35, at y 40.
  expected.push_back({9, TEXT, 308, 40, room(0) + 8});
  expected.push_back({7, TEXT, 350, 56, 0x09000000 + 0x200 + 35});
  // Room 1 has no peer: no row. Room 2 matches peer 0 (status 4) on the next row, y 80.
  expected.push_back({8, MENU, 7, 0xFFFFFFFE, 292, 78, 0xC3C2C1C0});
  expected.push_back({9, TEXT, 308, 80, room(2) + 8});
  expected.push_back({7, TEXT, 350, 96, 0x09000000 + 0x200 + 36});
  EXPECT_EQ(log, expected);
}

TEST_F(ArcadeMemberPanelTest, TheLastByteOfTheAddressCounts) {
  rooms(1);
  psp_store_u8(SESSION + NET_SESSION_HOSTS + 100 + 86, 1);
  address(room(0), 0xA0);
  peers(2);
  address(peer(0), 0xA7);
  address(peer(1), 0xA0);
  // Status 5 on the near miss makes a wrong match visible: it would add an icon row and change the
  // message.
  psp_store_u8(peer(0) + 191, 5);
  psp_store_u8(peer(1) + 191, 1);
  draw();
  ASSERT_EQ(log.size(), head().size() + title().size() + 2);
  EXPECT_EQ(log.back(), (std::vector<u32>{7, TEXT, 350, 56, 0x09000000 + 0x200 + 35}));
}

TEST_F(ArcadeMemberPanelTest, ASinglePeerIsSearched) {
  rooms(1);
  psp_store_u8(SESSION + NET_SESSION_HOSTS + 100 + 86, 1);
  address(room(0), 0xA0);
  peers(1);
  address(peer(0), 0xA0);
  // Status 0 still gives a row; only a missing peer entry hides the member.
  psp_store_u8(peer(0) + 191, 0);
  draw();
  ASSERT_EQ(log.size(), head().size() + title().size() + 2);
  EXPECT_EQ(log.back(), (std::vector<u32>{7, TEXT, 350, 56, 0x09000000 + 0x200 + 35}));
}

TEST_F(ArcadeMemberPanelTest, NoPeersOrNoRoomsDrawNoRows) {
  rooms(2);
  psp_store_u8(SESSION + NET_SESSION_HOSTS + 100 + 86, 2);
  address(room(0), 0xA0);
  // Peer 0 matches room 0, so a search that ignored the count would draw a row.
  address(peer(0), 0xA0);
  for (u32 count : {0u, 0x80u}) {  // none, or a negative count
    SCOPED_TRACE(count);
    peers(count);
    log.clear();
    draw();
    Log expected = head();
    for (const auto& e : title()) expected.push_back(e);
    EXPECT_EQ(log, expected);
  }
  rooms(0);
  psp_store_u8(SESSION + NET_SESSION_HOSTS + 100 + 86, 0);
  // With a peer present again, it is the room count of 0 alone that keeps the list empty.
  peers(1);
  log.clear();
  draw();
  EXPECT_EQ(log.size(), head().size() + title().size());
}

TEST_F(ArcadeMemberPanelTest, SyncRequestOnlyWhenIdleAndOutOfStep) {
  // A request needs all three: counts that differ, a zero request word and a state other than 5.
  // In the last case the room count widens to -1 while the host's byte stays 255, so they differ.
  struct Case { u32 rooms, host_count, pending, mode; bool asked; } const CASES[] = {
      {2, 1, 0, 0, true}, {2, 2, 0, 0, false}, {2, 1, 0x10, 0, false}, {2, 1, 0, 5, false},
      {2, 1, 0, 4, true}, {0xFF, 0xFF, 0, 0, true},  // a count of -1 is not the byte 255
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.rooms * 1000 + c.host_count);
    rooms(c.rooms);
    psp_store_u8(SESSION + NET_SESSION_HOSTS + 100 + 86, c.host_count);
    psp_store_u32(SESSION + NET_SESSION_REQUESTS, c.pending);
    psp_store_u8(SESSION + NET_SESSION_CURRENT_STATE, c.mode);
    // No peers means no member rows, which leaves just the box, the request if made, and the title
    // in the log.
    peers(0);
    log.clear();
    draw();
    const std::vector<u32> request = {4, SESSION, 1};
    // Index 3 is the first entry after the three of head(); without a request the text size call
    // stands there.
    EXPECT_EQ(log.size() > 3 && log[3] == request, c.asked);
  }
}

}  // namespace
