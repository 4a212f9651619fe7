// The recipient list of the player's record sheet in the RecordSheetView: built from the
// members of the network session (the unit itself left out), each recipient's answer recorded,
// and the answers counted.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/panel_row.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/session_member.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 STATUS_UNAVAILABLE = 5;

// A PanelRow's name and address.
constexpr u32 NAME_BYTES = 18, ADDRESS_BYTES = 6;


u32 net_link() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 member(u32 k) { return net_link() + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * (k & 0xFF); }
bool addresses_equal(u32 a, u32 b) {
  for (u32 i = 0; i < ADDRESS_BYTES; ++i) {
    if (psp_load_u8(a + i) != psp_load_u8(b + i)) return false;
  }
  return true;
}

}  // namespace

// 0x088fc62c sheet_recipients_build: a1 = the list. s0 holds the list, s1 the member, s2 the next
// entry to write. The list has three entries: members past the third other member are left out.
constexpr kit::frame_layout SHEET_RECIPIENTS_BUILD_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(sheet_recipients_build, inner(0x088fc664), inner(0x088fc70c));
KIT_BODY(sheet_recipients_build) {
  KIT_BEGIN(sheet_recipients_build);
  KIT_FRAME_OPEN(SHEET_RECIPIENTS_BUILD_FRAME);
  reg(R_S0) = reg(R_A1);
  for (u32 j = 0; j < PANEL_ROW_COUNT; ++j) psp_store_u16(reg(R_S0) + PANEL_ROW_SIZE * j + PANEL_ROW_STATUS, 0);
  reg(R_S1) = 0;
  reg(R_S2) = reg(R_S0);
  KIT_LABEL(0x088fc664);  // the member loop
  while (kit::as_signed(reg(R_S1)) < kit::as_signed(kit::sext8(psp_load_u8(net_link() + NET_SESSION_MEMBER_COUNT)))) {
    if (reg(R_S2) >= reg(R_S0) + PANEL_ROW_COUNT * PANEL_ROW_SIZE) break;
    KIT_CALL_NOADDR(1, net_lobby_state_get);
    reg(R_A0) = member(reg(R_S1));
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = ADDRESS_BYTES;
    KIT_CALL_NOADDR(2, memcmp);
    if (reg(R_V0) != 0) {
      psp_store_u16(reg(R_S2) + PANEL_ROW_STATUS,
                    psp_load_u8(member(reg(R_S1)) + SESSION_MEMBER_STATE) == STATUS_UNAVAILABLE ? PANEL_ROW_UNAVAILABLE : PANEL_ROW_MEMBER);
      psp_store_u16(reg(R_S2) + PANEL_ROW_REPLY, 0);
      reg(R_A0) = reg(R_S2) + PANEL_ROW_NAME;
      reg(R_A1) = member(reg(R_S1)) + SESSION_MEMBER_NAME;
      reg(R_A2) = NAME_BYTES;
      KIT_CALL_NOADDR(3, memcpy);
      reg(R_A0) = reg(R_S2) + PANEL_ROW_ADDRESS;
      reg(R_A1) = member(reg(R_S1));
      reg(R_A2) = ADDRESS_BYTES;
      KIT_CALL_NOADDR(4, memcpy);
      reg(R_S2) = reg(R_S2) + PANEL_ROW_SIZE;
    }
    reg(R_S1) = reg(R_S1) + 1;
  }
  KIT_LABEL(0x088fc70c);  // the end
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088fc724 sheet_recipient_answer_set: a0 = the view, a1 = a network address, a2 = the answer.
// A leaf in its frame; s0 holds the entry, s1 its address, s3 the network address, s2 the answer.
constexpr kit::frame_layout SHEET_RECIPIENT_ANSWER_SET_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(sheet_recipient_answer_set, inner(0x088fc74c));
KIT_BODY(sheet_recipient_answer_set) {
  KIT_BEGIN(sheet_recipient_answer_set);
  KIT_FRAME_OPEN(SHEET_RECIPIENT_ANSWER_SET_FRAME);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S0) = 0;
  reg(R_S1) = reg(R_A0) + LOBBY_LIST_WINDOW_REQUEST_ROWS;
  KIT_LABEL(0x088fc74c);  // the entry loop, and the end
  for (; reg(R_S0) < PANEL_ROW_COUNT; reg(R_S0) = reg(R_S0) + 1, reg(R_S1) = reg(R_S1) + PANEL_ROW_SIZE) {
    if (psp_load_u16(reg(R_S1) + PANEL_ROW_STATUS) != PANEL_ROW_MARKED) continue;
    if (!addresses_equal(reg(R_S1) + PANEL_ROW_ADDRESS, reg(R_S3))) continue;
    psp_store_u16(reg(R_S1) + PANEL_ROW_REPLY, reg(R_S2));
    break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088fc7a8 sheet_recipients_all_answered: a0 = the view; v0 = 1 when every chosen recipient
// has answered (none chosen included). At the loop head a2 holds the entry, a1 its index.
KIT_ENTRIES(sheet_recipients_all_answered, inner(0x088fc7bc));
KIT_BODY(sheet_recipients_all_answered) {
  KIT_BEGIN(sheet_recipients_all_answered);
  psp_store_u32(reg(R_A0) + LOBBY_LIST_WINDOW_REQUEST_MARKED, 0);
  psp_store_u32(reg(R_A0) + LOBBY_LIST_WINDOW_REQUEST_ANSWERED, 0);
  reg(R_A2) = reg(R_A0) + LOBBY_LIST_WINDOW_REQUEST_ROWS;
  reg(R_A1) = 0;
  reg(R_V1) = PANEL_ROW_MARKED;
  KIT_LABEL(0x088fc7bc);  // the entry loop
  for (; reg(R_A1) < PANEL_ROW_COUNT; reg(R_A1) = reg(R_A1) + 1, reg(R_A2) = reg(R_A2) + PANEL_ROW_SIZE) {
    if (psp_load_u16(reg(R_A2) + PANEL_ROW_STATUS) != reg(R_V1)) continue;
    psp_store_u32(reg(R_A0) + LOBBY_LIST_WINDOW_REQUEST_MARKED, kit::add(psp_load_u32(reg(R_A0) + LOBBY_LIST_WINDOW_REQUEST_MARKED), 1));
    if (psp_load_u16(reg(R_A2) + PANEL_ROW_REPLY) != 0) {
      psp_store_u32(reg(R_A0) + LOBBY_LIST_WINDOW_REQUEST_ANSWERED, kit::add(psp_load_u32(reg(R_A0) + LOBBY_LIST_WINDOW_REQUEST_ANSWERED), 1));
    }
  }
  reg(R_V0) = psp_load_u32(reg(R_A0) + LOBBY_LIST_WINDOW_REQUEST_MARKED) == psp_load_u32(reg(R_A0) + LOBBY_LIST_WINDOW_REQUEST_ANSWERED) ? 1 : 0;
  KIT_RETURN();
  KIT_END();
}

// 0x088fcf40 sheet_recipients_count_answer: a0 = the view, a1 = an answer; v0 = the chosen
// recipients with that answer. At the loop head a3 holds the entry, a2 its index, v0 the count.
KIT_ENTRIES(sheet_recipients_count_answer, inner(0x088fcf50));
KIT_BODY(sheet_recipients_count_answer) {
  KIT_BEGIN(sheet_recipients_count_answer);
  reg(R_V0) = 0;
  reg(R_A3) = reg(R_A0) + LOBBY_LIST_WINDOW_REQUEST_ROWS;
  reg(R_A2) = 0;
  reg(R_A0) = PANEL_ROW_MARKED;
  KIT_LABEL(0x088fcf50);  // the entry loop
  for (; reg(R_A2) < PANEL_ROW_COUNT; reg(R_A2) = reg(R_A2) + 1, reg(R_A3) = reg(R_A3) + PANEL_ROW_SIZE) {
    if (psp_load_u16(reg(R_A3) + PANEL_ROW_STATUS) == reg(R_A0) && psp_load_u16(reg(R_A3) + PANEL_ROW_REPLY) == reg(R_A1)) {
      reg(R_V0) = reg(R_V0) + 1;
    }
  }
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
