// The member list page: the window's rows around the own member, the detail of the member
// chosen by address, the step's cross, cursor, circle and leave; the answers to item and
// record offers with every refusal and the acceptance's order.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/eboot/ui_drawing/member_pages.h"
#include "game/eboot/ui_drawing/ui_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;
using Drawn = UiDrawTest::Drawn;

constexpr u32 C = UiDrawTest::CONTEXT;
constexpr u32 GAME_STATE = 0x08B80200;
constexpr u32 TEXT_SYSTEM = 0x08AA0000;
constexpr u32 SOUNDS = 0x08AA4000;
constexpr u32 NETLINK = 0x08B40000;
constexpr u32 PEERS = 0x08B50000;
constexpr u32 LOBBY = 0x08AB0000;
constexpr u32 PLAYERS = 0x08AB8000;
constexpr u32 CHARACTER = 0x08AC0000;
constexpr u32 STORAGE = 0x08AD0000;
constexpr u32 SOUND = ge::sound_effect_request::address;

u32 member(u32 n) { return NETLINK + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * n; }

class MemberPagesTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(WORK_AREA_PTR, 0x08C00000);
    psp_store_u32(C + MENU_CONTEXT_PLAYER, CHARACTER);
    psp_store_u32(LOBBY_SESSION_PTR, NETLINK);
    psp_store_u32(NETLINK_PEER_TABLE_PTR, PEERS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(0x089CBBEC, C);
    for (u32 n = 0; n < 4; ++n) {
      for (u32 b = 0; b < 8; ++b) psp_store_u8(member(n) + b, static_cast<u8>(0x10 * (n + 1) + b));
      psp_store_u8(member(n) + SESSION_MEMBER_STATE, 5);  // out: the line draws its name only
    }
    fake_fn(ge::memcmp::address, [this] {
      u32 r = 0;
      for (u32 i = 0; i < reg(R_A2) && r == 0; ++i) {
        r = static_cast<u32>(psp_load_u8(reg(R_A0) + i)) - psp_load_u8(reg(R_A1) + i);
      }
      reg(R_V0) = r;
    });
    fake_fn(ge::memcpy::address, [this] {
      drawn.push_back({ge::memcpy::address, {reg(R_A0), reg(R_A1), reg(R_A2)}});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    for (const u32 a : std::vector<u32>{ge::lobby_command_menu_draw::address, ge::ui_window_draw_by_kind::address,
                                        ge::text_set_attr_pair::address, ge::text_set_attr_302::address,
                                        ge::text_put_wide_at::address, ge::text_printf::address,
                                        ge::menu_cursor_input::address, ge::menu_context_input_b::address,
                                        ge::ui_request_push_word::address, ge::ui_request_push::address,
                                        ge::netlink_object_update::address,
                                        game::lobby_task::obj_vcall27_mark::address}) {
      record(a, 0);
    }
    record(SOUND, 1);
    fake_fn(ge::ui_layout_copy_offset::address, [this] {
      drawn.push_back({ge::ui_layout_copy_offset::address, {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}});
      psp_store_u16(reg(R_A0) + UI_LIST_PANEL_TEXT_X, 250);
      psp_store_u16(reg(R_A0) + UI_LIST_PANEL_FIRST_LINE, 0x7FF0);
      psp_store_u16(reg(R_A0) + UI_LIST_PANEL_LINE_PITCH, 16);
    });
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      ++characters;
      reg(R_V0) = CHARACTER;
    });
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    // What the dimmed command menu behind the pages asks for.
    for (const u32 a : std::vector<u32>{ge::game_data_table0_record::address, ge::sprintf::address,
                                        ge::ui_number_text_draw::address, ge::action_pair_table_test::address,
                                        game::lobby_task::lobby_msg_text::address, ge::text_printf_attr::address}) {
      fake_fn(a, [] { guest_regs.r[R_V0] = 0; });
    }
    fake_fn(ge::net_lobby_state_get::address, [] { guest_regs.r[R_V0] = 0x08B60000; });  // zeros: no member's
  }
  void members(u32 count) { psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, static_cast<u8>(count)); }
  std::vector<Drawn> calls(u32 routine, std::size_t n) const {
    std::vector<Drawn> out;
    for (const Drawn& d : drawn) {
      if (d.routine == routine) out.push_back({routine, Words(d.args.begin(), d.args.begin() + static_cast<long>(n))});
    }
    return out;
  }
  std::vector<u32> order() const {
    std::vector<u32> o;
    for (const Drawn& d : drawn) o.push_back(d.routine);
    return o;
  }
  std::vector<u32> sounds() const {
    std::vector<u32> s;
    for (const Drawn& d : calls(SOUND, 9)) s.push_back(d.args[2]);
    return s;
  }
  u32 step(u32 pad) {
    run(ge::member_list_page_step::address, {pad});
    return reg(R_V0);
  }
  u32 characters = 0;
};

TEST_F(MemberPagesTest, WindowSkipsTheOwnMemberAndFillsEmptyRows) {
  // Peer 2's address is member 1's: three members, the own one skipped, one empty row.
  for (u32 b = 0; b < 6; ++b) psp_store_u8(PEERS + 80 + 16 + b, static_cast<u8>(0x20 + b));
  psp_store_u32(0x0893AF70, 0x09100000);
  members(3);
  psp_store_u8(C + 1407, 0xFF);
  run(ge::member_list_page_draw::address, {});
  // The command menu's window first, then the member window.
  const auto layouts = calls(ge::ui_layout_copy_offset::address, 4);
  ASSERT_EQ(layouts.size(), 2u);
  EXPECT_EQ(layouts[1].args, (Words{0x0893B3D4, 0, 240, 40}));
  const auto windows = calls(ge::ui_window_draw_by_kind::address, 6);
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[1].args, (Words{C, windows[1].args[1], 0, 0xFFFFFFFF, 255, 0}));
  // Names at 0x7FF0, then 0x8000 (the 16-bit sum is signed); the empty row below.
  EXPECT_EQ(calls(ge::text_put_wide_at::address, 4),
            (std::vector<Drawn>{{ge::text_put_wide_at::address, {TEXT_SYSTEM, 250, 0x7FF0, member(0) + 8}},
                                {ge::text_put_wide_at::address, {TEXT_SYSTEM, 250, 0xFFFF8000, member(2) + 8}}}));
  EXPECT_EQ(calls(ge::text_printf::address, 4), (std::vector<Drawn>{{ge::text_printf::address, {TEXT_SYSTEM, 250, 0xFFFF8010, 0x09100000}}}));
  // The pick page draws its lines in mode 1: member lines then ask for the offers.
  drawn.clear();
  fake_fn(ge::net_lobby_member_get::address, [this] {
    drawn.push_back({ge::net_lobby_member_get::address, {reg(R_A1)}});
    reg(R_V0) = reg(R_A1) == member(0) ? 1 : 0;  // member 0 offers an item: its mark is drawn
  });
  record(ge::ui_sprite_draw::address, 0);
  fake_fn(ge::net_lobby_member_get_156::address, [] { guest_regs.r[R_V0] = 0; });
  psp_store_u8(C + 1406, 0);
  run(ge::member_list_page_draw::address, {});
  EXPECT_TRUE(calls(ge::net_lobby_member_get::address, 1).empty());
  run(ge::member_pick_page_draw::address, {});
  EXPECT_EQ(calls(ge::net_lobby_member_get::address, 1).size(), 2u);
  EXPECT_EQ(calls(ge::ui_sprite_draw::address, 1), (std::vector<Drawn>{{ge::ui_sprite_draw::address, {C}}}));

  // No members at all: four empty rows.
  drawn.clear();
  members(0x80);
  psp_store_u8(C + 1406, 0);
  psp_store_u8(C + 1407, 2);
  run(ge::member_list_page_draw::address, {});
  EXPECT_EQ(calls(ge::text_printf::address, 1).size(), 4u);
  EXPECT_EQ(calls(ge::ui_window_draw_by_kind::address, 4).back().args[3], 2u);  // the cursor row
  EXPECT_TRUE(calls(ge::text_put_wide_at::address, 1).empty());
  // Other states draw nothing.
  drawn.clear();
  psp_store_u8(C + 1406, 2);
  run(ge::member_list_page_draw::address, {});
  EXPECT_TRUE(drawn.empty());
}

TEST_F(MemberPagesTest, DetailDrawsTheMemberFoundByItsAddress) {
  members(3);
  psp_store_u8(C + 1406, 1);
  psp_store_u8(C + MENU_CONTEXT_DETAIL_PAGE, 1);
  // Six bytes of member 2's address; the two after differ and do not count.
  for (u32 b = 0; b < 6; ++b) psp_store_u8(C + MENU_CONTEXT_CHOSEN_MEMBER + b, static_cast<u8>(0x30 + b));
  psp_store_u16(C + MENU_CONTEXT_CHOSEN_MEMBER + 6, 0xFFFF);
  u32 seen_page = 0, seen_member = 0;
  fake_fn(game::lobby_task::lobby_msg_text::address, [&] {
    seen_page = reg(R_S1);  // the detail panel keeps them in s1 and s2
    seen_member = reg(R_S2);
    end_run();
  });
  reg(R_A0) = C;
  call(ge::member_list_page_draw::address);
  EXPECT_EQ(seen_page, 1u);
  EXPECT_EQ(seen_member, member(2));
  // Gone from the link: nothing is drawn.
  seen_member = 0;
  members(2);
  run(ge::member_list_page_draw::address, {});
  EXPECT_EQ(seen_member, 0u);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(MemberPagesTest, StepChoosesBrowsesAndCloses) {
  members(3);
  psp_store_u32(C + MENU_CONTEXT_MENU_FLAGS, 0xFF);
  // Row 1 of the others (no own member in the peer table): member 1.
  psp_store_u8(C + 1407, 1);
  psp_store_u8(C + MENU_CONTEXT_DETAIL_PAGE, 1);
  EXPECT_EQ(step(0x14000), 0x14000u);
  EXPECT_EQ(psp_load_u8(C + 1406), 1u);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_DETAIL_PAGE), 0u);
  EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_MENU_FLAGS), 0xFBu);
  EXPECT_EQ(calls(ge::memcpy::address, 3), (std::vector<Drawn>{{ge::memcpy::address, {C + 4466, member(1), 8}}}));
  EXPECT_EQ(sounds(), (Words{19}));
  // Left and right go to the detail's pages.
  drawn.clear();
  EXPECT_EQ(step(0x20), 0x20u);
  EXPECT_EQ(calls(ge::menu_context_input_b::address, 4), (std::vector<Drawn>{{ge::menu_context_input_b::address, {C, C + 1410, 0x20, 2}}}));
  // Circle closes it and leaves the word without circle and the bits above 15.
  drawn.clear();
  EXPECT_EQ(step(0x36000), 0x4000u);
  EXPECT_EQ(psp_load_u8(C + 1406), 0u);
  EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_MENU_FLAGS), 0xFFu);
  EXPECT_EQ(sounds(), (Words{20}));
  // The member leaves while its detail is open: closed on the next step.
  psp_store_u8(C + 1406, 1);
  for (u32 b = 0; b < 6; ++b) psp_store_u8(C + MENU_CONTEXT_CHOSEN_MEMBER + b, 0x77);
  drawn.clear();
  EXPECT_EQ(step(0x10010), 0x10u);
  EXPECT_EQ(psp_load_u8(C + 1406), 0u);
  EXPECT_EQ(sounds(), (Words{20}));
  // Cross on an empty row is refused; other buttons move the cursor over three rows.
  psp_store_u8(C + 1407, 2);
  members(2);
  drawn.clear();
  EXPECT_EQ(step(0x4000), 0x4000u);
  EXPECT_EQ(psp_load_u8(C + 1406), 0u);
  EXPECT_EQ(sounds(), (Words{21}));
  drawn.clear();
  EXPECT_EQ(step(0x40), 0x40u);
  EXPECT_EQ(calls(ge::menu_cursor_input::address, 4), (std::vector<Drawn>{{ge::menu_cursor_input::address, {C, C + 1407, 0x40, 3}}}));
  psp_store_u8(C + 1406, 7);
  drawn.clear();
  EXPECT_EQ(step(0x12345), 0x12345u);
  EXPECT_TRUE(drawn.empty());
  reg(R_A1) = 0;
  call(ge::member_record_present::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

class MemberOfferTest : public MemberPagesTest {
 protected:
  void SetUp() override {
    MemberPagesTest::SetUp();
    fake_fn(ge::net_lobby_member_get::address, [this] {
      EXPECT_EQ(reg(R_A0), NETLINK);
      reg(R_V0) = item_offer ? reg(R_A1) + 180 : 0;
    });
    fake_fn(ge::net_lobby_member_get_156::address, [this] {
      EXPECT_EQ(reg(R_A0), NETLINK);
      reg(R_V0) = record_offer ? reg(R_A1) + 156 : 0;
    });
    fake_fn(ge::pouch_room_get::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 0x8123u);
      reg(R_V0) = room;
    });
    fake_fn(ge::game_data_table0_record::address, [] { guest_regs.r[R_V0] = 0x09000000 + guest_regs.r[R_A1]; });
    fake_fn(game::lobby_task::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x09500000 + reg(R_A1);
    });
    fake_fn(ge::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 37u);
      reg(R_V0) = records_open;
    });
    psp_store_u16(member(1) + 180, 0x8123);
    psp_store_u16(member(1) + 182, 3);
    psp_store_u8(member(1) + SESSION_MEMBER_STATE, 0);
    for (u32 b = 0; b < 16; ++b) psp_store_u8(member(1) + 156 + b, static_cast<u8>(0xA0 + b));
    psp_store_u16(0x089ACA8C, 0x321);
    psp_store_u16(0x09B05D0C, 0x0C);
    psp_store_u16(0x09B05D08, 0x08);
    psp_store_u16(0x09B05D06, 0x06);
  }
  void answer(u32 routine) {
    drawn.clear();
    run(routine, {member(1)});
  }
  static u32 saved(u32 i) { return GAME_STATE + 0x69BEC + 112 * i; }
  static u32 roster(u32 i) { return GAME_STATE + 0x696FC + 112 * i; }
  bool item_offer = true, record_offer = false;
  u32 room = 3, records_open = 1;
};

TEST_F(MemberOfferTest, PresentWhenEitherOfferIsThere) {
  const bool offers[][3] = {{true, false, true}, {false, true, true}, {false, false, false}};
  for (const auto& o : offers) {
    item_offer = o[0];
    record_offer = o[1];
    reg(R_A1) = member(1);
    call(ge::member_offer_present::address);
    EXPECT_EQ(reg(R_V0), o[2] ? 1u : 0u);
  }
}

TEST_F(MemberOfferTest, ItemOfferRefusalsAndAcceptance) {
  const u32 ACCEPT = ge::member_item_offer_accept::address;
  // Room below the count: the kind-1 request with 15 and the signed item id, the pause.
  room = 0x10002;
  answer(ACCEPT);
  EXPECT_EQ(calls(ge::ui_request_push::address, 4), (std::vector<Drawn>{{ge::ui_request_push::address, {C, 1, 15, 0xFFFF8123}}}));
  EXPECT_EQ(sounds(), (Words{21}));
  EXPECT_EQ(psp_load_u8(CHARACTER + 1580), 90u);
  // The pause holds every answer back.
  answer(ACCEPT);
  EXPECT_TRUE(drawn.empty());
  // No room at all (0 and -1 as 16 bits): the no-room text.
  for (const u32 r : {0u, 0xFFFFu}) {
    psp_store_u8(CHARACTER + 1580, 0);
    room = r;
    answer(ACCEPT);
    EXPECT_EQ(calls(ge::ui_request_push_word::address, 2), (std::vector<Drawn>{{ge::ui_request_push_word::address, {C, 0x09000321}}}));
    EXPECT_EQ(order().back(), SOUND);
    EXPECT_EQ(psp_load_u8(CHARACTER + 1580), 90u);
  }
  // No offer, or the member out: sound 21 only.
  psp_store_u8(CHARACTER + 1580, 0);
  item_offer = false;
  answer(ACCEPT);
  EXPECT_EQ(order(), (Words{SOUND}));
  EXPECT_EQ(psp_load_u8(CHARACTER + 1580), 0u);
  item_offer = true;
  psp_store_u8(member(1) + SESSION_MEMBER_STATE, 5);
  answer(ACCEPT);
  EXPECT_EQ(order(), (Words{SOUND}));
  // Room exactly the count: accepted, in order.
  psp_store_u8(member(1) + SESSION_MEMBER_STATE, 0);
  room = 3;
  characters = 0;
  answer(ACCEPT);
  EXPECT_EQ(order(), (Words{SOUND, ge::netlink_object_update::address, game::lobby_task::obj_vcall27_mark::address}));
  EXPECT_EQ(sounds(), (Words{19}));
  EXPECT_EQ(characters, 2u);
  EXPECT_EQ(psp_load_u8(C + 1408), 150u);
  EXPECT_EQ(psp_load_u8(C + 1406), 1u);
  EXPECT_EQ(psp_load_u16(CHARACTER + 1482), 0x8123u);
  EXPECT_EQ(psp_load_u16(CHARACTER + 1484), 3u);
  EXPECT_EQ(calls(ge::netlink_object_update::address, 4), (std::vector<Drawn>{{ge::netlink_object_update::address, {NETLINK, member(1), 7, 0}}}));
  EXPECT_EQ(calls(game::lobby_task::obj_vcall27_mark::address, 4),
            (std::vector<Drawn>{{game::lobby_task::obj_vcall27_mark::address, {CHARACTER, 0, 6, 0}}}));
  EXPECT_EQ(psp_load_u8(CHARACTER + 1580), 0u);
}

TEST_F(MemberOfferTest, RecordOfferRefusalsAndAcceptance) {
  const u32 ACCEPT = ge::member_record_offer_accept::address;
  item_offer = false;
  record_offer = true;
  const auto identity = [](u32 rec) {
    psp_store_u8(rec, 1);
    for (u32 b = 0; b < 16; ++b) psp_store_u8(rec + 96 + b, static_cast<u8>(0xA0 + b));
  };
  const auto refused_with = [&](u32 text) {
    EXPECT_EQ(calls(ge::ui_request_push_word::address, 2), (std::vector<Drawn>{{ge::ui_request_push_word::address, {C, text}}}));
    EXPECT_EQ(sounds(), (Words{21}));
    EXPECT_EQ(psp_load_u8(CHARACTER + 1580), 90u);
    psp_store_u8(CHARACTER + 1580, 0);
  };
  // Records not open yet.
  records_open = 0;
  answer(ACCEPT);
  refused_with(0x0950000C);
  records_open = 1;
  // Only records 0 to 2 empty: no free slot, and the slot stays -1.
  for (u32 i = 3; i < 13; ++i) psp_store_u8(saved(i), 1);
  answer(ACCEPT);
  refused_with(0x09500006);
  EXPECT_EQ(psp_load_u32(CHARACTER + 1496), 0xFFFFFFFFu);
  // Free slots 5 and 9: the lowest is kept even when the record is refused as held (roster 4).
  psp_store_u8(saved(5), 0);
  psp_store_u8(saved(9), 0);
  identity(roster(4));
  answer(ACCEPT);
  refused_with(0x09500008);
  EXPECT_EQ(psp_load_u32(CHARACTER + 1496), 5u);
  // Held among the saved records; an empty roster record with the identity does not count.
  psp_store_u8(roster(4), 0);
  identity(saved(12));
  answer(ACCEPT);
  refused_with(0x09500008);
  // Accepted: the identity copied, message 17.
  psp_store_u8(saved(12 ), 0);
  psp_store_u8(saved(12) + 96, 0);
  psp_store_u8(saved(12), 1);
  answer(ACCEPT);
  EXPECT_EQ(sounds(), (Words{19}));
  EXPECT_EQ(calls(ge::memcpy::address, 3), (std::vector<Drawn>{{ge::memcpy::address, {CHARACTER + 1500, member(1) + 156, 16}}}));
  EXPECT_EQ(calls(ge::netlink_object_update::address, 4), (std::vector<Drawn>{{ge::netlink_object_update::address, {NETLINK, member(1), 17, 0}}}));
  EXPECT_EQ(psp_load_u8(C + 1406), 1u);
  EXPECT_EQ(psp_load_u8(C + 1408), 150u);
  EXPECT_EQ(psp_load_u32(CHARACTER + 1496), 5u);
  // No record offer: sound 21 only.
  record_offer = false;
  answer(ACCEPT);
  EXPECT_EQ(order(), (Words{SOUND}));
}

TEST_F(MemberOfferTest, OfferPageStates) {
  const u32 STEP = ge::member_offer_page_step::address;
  u32 cursor_moves = 0;
  fake_fn(ge::menu_cursor_input::address, [&] {
    EXPECT_EQ(reg(R_A1), C + 1407);
    EXPECT_EQ(reg(R_A3), 3u);
    reg(R_V0) = cursor_moves;
  });
  fake_fn(ge::player_table_get::address, [this] {
    EXPECT_EQ(reg(R_A0), PLAYERS);
    reg(R_V0) = reg(R_A1) == 0 ? CHARACTER + 0x1000 : CHARACTER;
  });
  record(ge::menu_page_return::address, 0);
  const auto go = [&](u32 pad) {
    drawn.clear();
    run(STEP, {pad});
    return reg(R_V0);
  };
  members(3);
  psp_store_u8(C + 1407, 1);  // member 1: the local state (zeros) matches no member
  // State 0: a move takes circle out; circle alone comes back whole; nothing else is cleared.
  cursor_moves = 1;
  EXPECT_EQ(go(0x32010), 0x10u);
  cursor_moves = 0;
  EXPECT_EQ(go(0x32000), 0x32000u);
  EXPECT_EQ(go(0x30001), 0x0001u);
  // Confirm with the pause set: refused.
  psp_store_u8(CHARACTER + 1580, 1);
  EXPECT_EQ(go(0x36000), 0x4000u);
  EXPECT_EQ(sounds(), (Words{21}));
  psp_store_u8(CHARACTER + 1580, 0);
  // Confirm on an item offer: the item answer runs (and accepts).
  room = 5;
  EXPECT_EQ(go(0x4000), 0x4000u);
  EXPECT_EQ(calls(ge::netlink_object_update::address, 3)[0].args, (Words{NETLINK, member(1), 7}));
  // A record offer goes to the record answer.
  item_offer = false;
  record_offer = true;
  psp_store_u8(C + 1406, 0);
  go(0x4000);
  EXPECT_EQ(calls(ge::netlink_object_update::address, 3)[0].args, (Words{NETLINK, member(1), 17}));
  EXPECT_EQ(psp_load_u8(C + 1406), 1u);
  // State 1: the countdown wraps from 0 and runs on; an answer of 1 or 2 closes.
  psp_store_u8(C + 1408, 0);
  EXPECT_EQ(go(0x2010), 0x10u);
  EXPECT_EQ(psp_load_u8(C + 1408), 255u);
  EXPECT_EQ(psp_load_u8(C + 1406), 1u);
  psp_store_u8(C + 1408, 1);
  go(0);
  EXPECT_EQ(psp_load_u8(C + 1406), 2u);
  psp_store_u8(C + 1406, 1);
  psp_store_u8(C + 1408, 1);
  psp_store_u8(CHARACTER + 0x1000 + 1480, 2);
  go(0);
  EXPECT_EQ(psp_load_u8(C + 1406), 3u);
  EXPECT_EQ(psp_load_u8(C + 1408), 1u);
  psp_store_u8(CHARACTER + 0x1000 + 1480, 3);
  psp_store_u8(C + 1406, 1);
  go(0);
  EXPECT_EQ(psp_load_u8(C + 1408), 0u);
  // State 2: the message, then closed in the same frame; state 3 closes again.
  psp_store_u16(0x09B04DFE, 0x1DF);
  psp_store_u8(C + 1406, 2);
  EXPECT_EQ(go(0x12000), 0u);
  EXPECT_EQ(order(), (Words{ge::ui_request_push_word::address, SOUND, ge::menu_page_return::address}));
  EXPECT_EQ(drawn[0].args[1], 0x095001DFu);
  EXPECT_EQ(sounds(), (Words{19}));
  EXPECT_EQ(psp_load_u8(C + 1406), 3u);
  EXPECT_EQ(go(0), 0u);
  EXPECT_EQ(order(), (Words{SOUND, ge::menu_page_return::address}));
  psp_store_u8(C + 1406, 4);
  EXPECT_EQ(go(0xFFFFFFFF), 0xDFFFu);
  EXPECT_TRUE(drawn.empty());
}

}  // namespace
