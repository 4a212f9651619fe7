// The trade handlers: offers kept, requests checked against the offer and the pouch and
// answered, results applied, keyed requests and their record answers, and the record copy.
#include <gtest/gtest.h>

#include <array>

#include "game/eboot/camera_session/net_session_test_world.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace net_test;

// Drives the trade handlers through the normal receive path and checks what they leave in the
// player, the saved slots and the outgoing messages. A test edits body and calls receive;
// net_message_received then gets that body from the faked copy routine and picks a handler from
// the guest table by message type. Replies pass through a second table of builders and end in the
// sent list, while the faked item, pouch, motion and menu routines record their arguments. The
// player's trade fields persist between receives, so the order of the calls within a test matters.
constexpr u32 EVENT = 0x08E10000;
constexpr u32 PLAYER = 0x08EA0000;
constexpr u32 MANAGER = 0x08E90000;
constexpr u32 MENU = 0x08E60000;
constexpr Mac SENDER = {0x00, 0x11, 0x22, 0x33, 0x44, 0x99};

// The trade fields used on the player are the state byte at +1480, the item at +1482, the count at
// +1484, the partner's MAC at +1486, the chosen slot at +1496 and the 16-byte key at +1500.
class TradesTest : public NetWorld {
 protected:
  std::vector<u8> body = std::vector<u8>(772, 0);
  std::vector<std::pair<u32, u32>> sent;  // (type, result)
  u32 pouch = 10;
  std::vector<s32> given;
  u32 saves = 0;
  std::vector<std::array<u32, 4>> marks, pushes;  // a0..a3
  void SetUp() override {
    NetWorld::SetUp();
    psp_store_u32(STATE + GAME_STATE_FLAGS, 0x1);
    // Indexed by message type, four bytes an entry: type 7 is read from 0x08931E50 + 28. Types
    // left at 0 have no routine here, so a test may only receive 6, 7, 8, 17 or 18.
    const u32 handlers[19] = {0, 0, 0, 0, 0, 0, 0x0889b540, 0x0889b57c, 0x0889b6c4, 0, 0, 0, 0, 0, 0, 0, 0,
                              0x0889b9f0, 0x0889baf0};
    for (u32 i = 0; i < 19; ++i) psp_store_u32(0x08931E50 + 4 * i, handlers[i]);
    // The sender's MAC goes to the start of the buffer and the message to +32, so body[12] lands
    // at +44. The handlers see the message from body[0] on.
    fake_fn(eb::netsess_received_copy::address, [this] {
      put_mac(reg(R_A0), SENDER);
      for (u32 k = 0; k < body.size(); ++k) psp_store_u8(reg(R_A0) + 32 + k, body[k]);
    });
    // Answers go through peer_message_send to the session layer: (type, result word).
    psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 3);
    // The same indexing for outgoing messages. This table begins right behind the 19 handlers:
    // 0x08931E50 + 4 * 19 = 0x08931E9C, so a longer handler table would run into it.
    const u32 builders[19] = {0, 0, 0, 0, 0, 0, 0x0889da30, 0x0889da58, 0x0889da80, 0, 0, 0, 0, 0, 0, 0, 0,
                              0x0889db10, 0x0889db3c};
    for (u32 i = 0; i < 19; ++i) psp_store_u32(0x08931E9C + 4 * i, builders[i]);
    // The result word sits at a different place in each answer: +16 in type 8, and +144 in type
    // 18, behind the record and the name. The same offsets are used in body when an answer is
    // received.
    fake_fn(eb::netsess_message_send_to::address, [this] {
      const u32 m = reg(R_A1), type = psp_load_u32(m);
      sent.push_back({type, psp_load_u32(m + (type == 8 ? 16 : 144))});
    });
    fake_fn(eb::trade_record_count_step::address, [] {});
    fake_fn(game::game_sub::trade_history_add_given::address, [] {});
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    fake_word(eb::player_table_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);  // the own character
      return PLAYER;
    });
    // The check reads the item through s0, so it holds only while the calling handler keeps the
    // message address in that register.
    fake_word(eb::pouch_count_item::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), psp_load_u16(reg(R_S0) + 12));  // the offered item
      return pouch;
    });
    // The count is kept signed, because a trade takes items away by giving a negative number: an
    // accepted request for 3 shows up as -3.
    fake_fn(eb::item_give_local::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(reg(R_A1), psp_load_u16(reg(R_S0) + 12));
      EXPECT_EQ(reg(R_A3), 0u);
      given.push_back(static_cast<s32>(reg(R_A2)));
      reg(R_A3) = 0xDEAD;  // a callee's scratch: the next call sets its own
    });
    fake_fn(eb::pouch_save_copy::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      ++saves;
    });
    fake_fn(game::lobby_task::obj_vcall27_mark::address, [this] {
      marks.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(eb::ui_request_push::address, [this] {
      pushes.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    put_mac(PLAYER + 1486, SENDER);
    psp_store_u16(PLAYER + 1482, 7);
    psp_store_u16(PLAYER + 1484, 3);
    // The message names this machine at +4, the same six bytes that NetWorld stores as its own
    // MAC.
    for (u32 k = 0; k < 6; ++k) body[4 + k] = OWN[k];
  }
  // Low byte first, as the guest reads a halfword: 0xFFFE becomes 0xFE, 0xFF.
  void half(u32 offset, u32 v) {
    body[offset] = static_cast<u8>(v);
    body[offset + 1] = static_cast<u8>(v >> 8);
  }
  // Only the low byte of the type word is set; the other three stay 0 from the body's initial
  // fill. The handler gets the session through the event's word at +8.
  void receive(u32 type) {
    body[0] = static_cast<u8>(type);
    psp_store_u32(EVENT + 8, NET);
    reg(R_A0) = EVENT;
    call(eb::net_message_received::address);
  }
};

TEST_F(TradesTest, ARequestIsCheckedAgainstTheOfferAndThePouch) {
  struct Case {
    const char* name;
    u32 item, count, pouch, state;
    bool partner;
    u32 result;
  };
  // Each refused row breaks one condition of the accepted one: the pouch must hold at least the
  // count (3 passes, 2 fails), item and count must equal the offer of 3 pieces of item 7, the
  // state must be 0 and the sender must be the partner.
  const Case CASES[] = {
      {"accepted", 7, 3, 10, 0, true, 0},      {"exactly the pouch", 7, 3, 3, 0, true, 0},
      {"one more", 7, 3, 2, 0, true, 1},       {"other item", 8, 3, 10, 0, true, 1},
      {"other count", 7, 2, 10, 0, true, 1},   {"answered already", 7, 3, 10, 1, true, 1},
      {"not the partner", 7, 3, 10, 0, false, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    sent.clear();
    given.clear();
    saves = 0;
    put_mac(PLAYER + 1486, c.partner ? SENDER : mac(0x01));
    psp_store_u16(PLAYER + 1482, 7);
    psp_store_u16(PLAYER + 1484, 3);
    psp_store_u8(PLAYER + 1480, c.state);
    psp_store_u16(PLAYER + 1492, 0xA5A5);  // the last two bytes of the partner's eight
    psp_store_u8(PLAYER + 1494, 0x5A);     // the next field
    pouch = c.pouch;
    half(12, c.item);
    half(14, c.count);
    receive(7);
    EXPECT_EQ(sent, (std::vector<std::pair<u32, u32>>{{8, c.result}}));
    EXPECT_EQ(given, c.result == 0 ? std::vector<s32>{-3} : std::vector<s32>{});
    EXPECT_EQ(saves, c.result == 0 ? 1u : 0u);
    // Acceptance moves the state to 0xFF, while a refusal leaves it as it was, which the row
    // starting at 1 shows.
    EXPECT_EQ(psp_load_u8(PLAYER + 1480), c.result == 0 ? 0xFFu : c.state);
    EXPECT_EQ(mac_at(PLAYER + 1486), Mac{});  // disarmed either way
    EXPECT_EQ(psp_load_u16(PLAYER + 1492), 0u);
    EXPECT_EQ(psp_load_u8(PLAYER + 1494), 0x5Au);
    EXPECT_EQ(psp_load_u16(PLAYER + 1482), 0u);
  }
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_PUBLISH_COUNTDOWN), 60u);  // the own member published again
}

TEST_F(TradesTest, OffersResultsAndKeyedRequests) {
  half(12, 0x55);
  half(14, 2);
  receive(6);
  EXPECT_EQ(psp_load_u16(PLAYER + 1482), 0x55u);
  EXPECT_EQ(psp_load_u16(PLAYER + 1484), 2u);
  EXPECT_EQ(marks, (std::vector<std::array<u32, 4>>{{PLAYER, 0, 5, 16}}));  // the player's motion
  body[16] = 0;
  half(14, 0xFFFE);  // a negative count is given as it stands
  receive(8);
  // A result of 0 gives state 1 and applies the trade; any later change must keep the refusal
  // below at state 2 with no further item or menu request.
  EXPECT_EQ(psp_load_u8(PLAYER + 1480), 1u);
  EXPECT_EQ(given, (std::vector<s32>{-2}));
  EXPECT_EQ(saves, 1u);
  EXPECT_EQ(pushes, (std::vector<std::array<u32, 4>>{{MENU, 1, 13, 0x55}}));
  body[16] = 1;
  receive(8);
  EXPECT_EQ(psp_load_u8(PLAYER + 1480), 2u);
  EXPECT_EQ(given.size(), 1u);
  EXPECT_EQ(pushes.size(), 1u);
  // The key overwrites body[12] to body[27], including the item, count and result used above, so
  // these steps must come last.
  for (u32 k = 0; k < 16; ++k) {
    body[12 + k] = static_cast<u8>(0x30 + k);
    psp_store_u8(PLAYER + 1500 + k, 0x30 + k);
  }
  put_mac(PLAYER + 1486, SENDER);
  psp_store_u8(PLAYER + 1480, 0);
  receive(17);
  EXPECT_EQ(sent.back(), (std::pair<u32, u32>{18, 0}));
  EXPECT_EQ(psp_load_u8(PLAYER + 1480), 0xFFu);
  receive(17);  // the partner was cleared
  EXPECT_EQ(sent.back(), (std::pair<u32, u32>{18, 1}));
}

// A keyed answer: refused, it is only noted; handed over, the record goes into the chosen slot
// with the receiver's marker, stamped, announced and entered in the history.
TEST_F(TradesTest, AKeyedAnswerStoresTheRecordInTheChosenSlot) {
  namespace gs = game::game_sub;
  fake_fn(gs::game_state_record_op::address, [] {});
  fake_fn(gs::game_state_record_clear::address, [] {});
  u32 history_name = 0;
  // The name is read while the call runs, since the pointer may not stay valid after the handler
  // returns.
  fake_fn(gs::trade_history_add_received::address, [&] { history_name = psp_load_u8(reg(R_A2)); });
  u32 stamped = 0;
  fake_fn(eb::stamp_local_time::address, [&] { stamped = (reg(R_A1) << 8) | reg(R_A2); });
  psp_store_u32(LOBBY_OBJECT_PTR, 0x08E50000);
  // The returned address carries the text number in its low bits, so the checks on format and name
  // can tell which text was asked for: 0x40 gives 0x08ED0040.
  fake_word(game::lobby_task::lobby_msg_text::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08E50000u);
    return 0x08ED0000u + guest_regs.r[R_A1];
  });
  u32 format = 0, name = 0;
  fake_fn(eb::sprintf::address, [&] {
    EXPECT_EQ(reg(R_A0), reg(R_SP) + 36);  // formatted into the frame
    format = reg(R_A1);
    name = reg(R_A2);
  });
  fake_word(eb::ui_request_push_alloc::address, [] { return 0u; });
  psp_store_u16(0x09B05D0A, 0x40);
  psp_store_u16(LOBBY_NAME_IDS + 2 * 0x21, 0x77);  // the text of the stored record's name number
  // Each byte of the record shows its own offset: +1 holds 0x21, which is the name number looked
  // up above, and +111 holds 0x8F.
  for (u32 k = 0; k < 112; ++k) body[12 + k] = static_cast<u8>(0x20 + k);
  body[124] = 'N';
  body[144] = 1;
  receive(18);
  EXPECT_EQ(psp_load_u8(PLAYER + 1480), 2u);
  EXPECT_EQ(stamped, 0u);
  body[144] = 0;
  struct Case {
    u32 slot, marker;
  };
  // The marker depends on the receiving slot, not on the sender's byte, which is 0x20 in both
  // rows.
  const Case CASES[] = {{2, 8}, {3, 4}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.slot);
    // Slots are 112 bytes apart, so slot 2 starts 224 bytes after the first. The 0xEE fill makes
    // bytes that the copy skips visible.
    const u32 r = STATE + 0x69BEC + 112 * c.slot;
    for (u32 k = 0; k < 112; ++k) psp_store_u8(r + k, 0xEE);
    psp_store_u8(STATE + 0x6A19D + c.slot, 9);
    psp_store_u32(PLAYER + 1496, c.slot);
    receive(18);
    EXPECT_EQ(psp_load_u8(PLAYER + 1480), 1u);
    EXPECT_EQ(psp_load_u8(r), c.marker);
    // The message carried 0x30 and 0x31 here, so the zero shows that this field is cleared and not
    // taken over from the sender.
    EXPECT_EQ(psp_load_u16(r + 16), 0u);
    EXPECT_EQ(psp_load_u8(r + 23), 0xEEu);
    EXPECT_EQ(psp_load_u8(r + 1), 0x21u);
    EXPECT_EQ(psp_load_u8(STATE + 0x6A19D + c.slot), 0u);
    EXPECT_EQ(stamped, (3u << 8) | 0x21u);
    EXPECT_EQ(format, 0x08ED0040u);
    EXPECT_EQ(name, 0x08ED0077u);
    EXPECT_EQ(history_name, static_cast<u32>('N'));
  }
}

TEST_F(TradesTest, TheRecordCopyKeepsItsGaps) {
  constexpr u32 SRC = 0x08EC0000, DST = 0x08EC1000;
  // The copy's last loops move two bytes a pass, so one pass too many would reach exactly +112 and
  // +113.
  for (u32 k = 0; k < 114; ++k) {  // two bytes past the record: left alone
    psp_store_u8(SRC + k, 0x80 + k);
    psp_store_u8(DST + k, 0x11);
  }
  reg(R_A0) = DST;
  reg(R_A1) = SRC;
  call(eb::trade_record_copy::address);
  EXPECT_EQ(reg(R_V0), DST);
  for (u32 k = 0; k < 114; ++k) {
    // Source values run from 0x80 to 0xF1 and never equal the 0x11 fill, so a skipped byte cannot
    // pass for a copied one.
    const bool gap = k == 23 || (k >= 45 && k <= 47) || k >= 112;
    EXPECT_EQ(psp_load_u8(DST + k), gap ? 0x11u : 0x80u + k) << k;
  }
}

}  // namespace
