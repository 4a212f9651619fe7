// Peer message sending: the one routine through which the game sends a typed message to one
// machine or to all, its payload built by the type's builder through the game's table. Only
// with the CPU token.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "game_records/eboot/net_session.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/peer_message.h"

namespace game::eboot {
namespace {

// The 816-byte frame: s0..s6 +8..+32, ra +36, the PeerMessage at +44 (772 bytes).
constexpr u32 SEND_FRAME = 816;
constexpr u32 F_MESSAGE = 44;
constexpr u32 TRADE_RECORDS = 0x69BEC;
constexpr u32 CHUNK_SIZE = 736;

u32 message() { return reg(R_S4); }
u32 arg(u32 n) { return psp_load_u32(reg(R_S3) + 4 * n); }
void length(u32 n) { psp_store_u16(message() + PEER_MESSAGE_LENGTH, n); }

}  // namespace

// 0x0889d8a8 peer_message_send: a0 session (s0), a1 the destination's MAC or 0 for every
// machine (s1), a2 type (s2), a3 argument words (s3). Only while network play is active in
// states 2 to 4. s4 the message, s5 the player of slot 0, s6 the traded record; the keyed
// answer's partner search keeps i in t0 and the byte in t1.
constexpr kit::frame_layout FRAME_OF_PEER_MESSAGE_SEND{
    SEND_FRAME, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32}, {R_RA, 36}}};
KIT_ENTRIES(peer_message_send, inner(0x0889d950), inner(0x0889d9d4), inner(0x0889d9f4), inner(0x0889da04),
            inner(0x0889da30), inner(0x0889da58), inner(0x0889da80), inner(0x0889dab0), inner(0x0889daf0),
            inner(0x0889db08), inner(0x0889db10), inner(0x0889db3c), inner(0x0889dcf0), inner(0x0889dd1c),
            inner(0x0889dde0), inner(0x0889ddec), inner(0x0889de6c), inner(0x0889de70), inner(0x0889de84),
            inner(0x0889de88), inner(0x0889dee8));
KIT_BODY(peer_message_send) {
  KIT_BEGIN(peer_message_send);
  KIT_FRAME_OPEN(FRAME_OF_PEER_MESSAGE_SEND);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_SP) + F_MESSAGE;
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) goto done;
  {
    const u32 state = psp_load_u8(reg(R_S0) + NET_SESSION_CURRENT_STATE);
    if (state == 0 || state == 1 || state == 5) goto done;
  }
  // A type beyond the table has no builder and so no length: it is not sent.
  if (reg(R_S2) >= 19) goto done;
  KIT_JUMP(psp_load_u32(MESSAGE_BUILDERS + 4 * reg(R_S2)));
  KIT_LABEL(0x0889d950);  // profile chunk: the identity, the chunk, its sequence word and index
  {
    const u32 g = psp_load_u32(GAME_STATE_PTR), chunk = arg(0);
    for (u32 k = 0; k < 8; ++k) psp_store_u8(message() + 12 + k, psp_load_u8(g + GAME_STATE_CHARACTER_ID + k));
    psp_store_u32(message() + PEER_MESSAGE_PAYLOAD + 744, arg(1));
    psp_store_u32(message() + PEER_MESSAGE_PAYLOAD + 748, chunk);
    length(764);
    reg(R_A0) = message() + PEER_MESSAGE_PAYLOAD + 8;
    reg(R_A1) = g + GAME_STATE_OWN_PROFILE + CHUNK_SIZE * chunk;
    reg(R_A2) = chunk == 5 ? 536 : CHUNK_SIZE;
  }
  KIT_CALL_NOADDR(1, memcpy);
  goto type_store;
  KIT_LABEL(0x0889d9d4);  // profile acknowledgement
  psp_store_u32(message() + PEER_MESSAGE_PAYLOAD, arg(0));
  psp_store_u32(message() + PEER_MESSAGE_PAYLOAD + 4, arg(1));
  psp_store_u32(message() + PEER_MESSAGE_PAYLOAD + 8, arg(2));
  length(24);
  goto type_store;
  KIT_LABEL(0x0889d9f4);  // block request
  psp_store_u32(message() + PEER_MESSAGE_PAYLOAD, arg(0));
  length(16);
  goto type_store;
  KIT_LABEL(0x0889da04);  // block data, at most the room up to +763
  psp_store_u32(message() + PEER_MESSAGE_PAYLOAD, arg(0));
  psp_store_u32(message() + PEER_MESSAGE_PAYLOAD + 4, arg(2));
  length(764);
  reg(R_A0) = message() + PEER_MESSAGE_PAYLOAD + 16;
  reg(R_A1) = arg(1);
  reg(R_A2) = arg(2) > CHUNK_SIZE ? CHUNK_SIZE : arg(2);
  KIT_CALL_NOADDR(2, memcpy);
  goto type_store;
  KIT_LABEL(0x0889da30);  // trade offer
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, player_table_get);
  psp_store_u16(message() + PEER_MESSAGE_PAYLOAD, psp_load_u16(reg(R_V0) + 1482));
  psp_store_u16(message() + PEER_MESSAGE_PAYLOAD + 2, psp_load_u16(reg(R_V0) + 1484));
  length(16);
  goto type_store;
  KIT_LABEL(0x0889da58);  // trade request, as the offer
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, player_table_get);
  psp_store_u16(message() + PEER_MESSAGE_PAYLOAD, psp_load_u16(reg(R_V0) + 1482));
  psp_store_u16(message() + PEER_MESSAGE_PAYLOAD + 2, psp_load_u16(reg(R_V0) + 1484));
  length(16);
  goto type_store;
  KIT_LABEL(0x0889da80);  // trade result
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, player_table_get);
  psp_store_u16(message() + PEER_MESSAGE_PAYLOAD, psp_load_u16(reg(R_V0) + 1482));
  psp_store_u16(message() + PEER_MESSAGE_PAYLOAD + 2, psp_load_u16(reg(R_V0) + 1484));
  psp_store_u32(message() + PEER_MESSAGE_PAYLOAD + 4, arg(0));
  length(20);
  goto type_store;
  KIT_LABEL(0x0889dab0);  // character state from a 14-byte block
  psp_store_u32(message() + PEER_MESSAGE_PAYLOAD, psp_load_u32(reg(R_S3)));
  psp_store_u32(message() + PEER_MESSAGE_PAYLOAD + 4, psp_load_u32(reg(R_S3) + 4));
  psp_store_u16(message() + PEER_MESSAGE_PAYLOAD + 8, psp_load_u16(reg(R_S3) + 8));
  for (u32 k = 0; k < 4; ++k) psp_store_u8(message() + 22 + k, psp_load_u8(reg(R_S3) + 10 + k));
  length(28);
  goto type_store;
  KIT_LABEL(0x0889daf0);  // marker answer
  psp_store_u8(message() + PEER_MESSAGE_PAYLOAD, psp_load_u8(reg(R_S3)));
  psp_store_u8(message() + PEER_MESSAGE_PAYLOAD + 1, psp_load_u8(reg(R_S3) + 1));
  length(14);
  goto type_store;
  KIT_LABEL(0x0889db08);  // state request
  length(13);
  goto type_store;
  KIT_LABEL(0x0889db10);  // keyed trade request: the offer key
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, player_table_get);
  for (u32 k = 0; k < 16; ++k) psp_store_u8(message() + 12 + k, psp_load_u8(reg(R_V0) + 1500 + k));
  length(28);
  goto type_store;
  KIT_LABEL(0x0889db3c);  // keyed trade answer: the traded record's copy, the name, the result
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, player_table_get);
  reg(R_S5) = reg(R_V0);
  reg(R_S6) = psp_load_u32(GAME_STATE_PTR) + TRADE_RECORDS + 112 * psp_load_u32(reg(R_S5) + 1496);
  reg(R_T0) = 0;
  KIT_LABEL(0x0889dcf0);  // +0 to +77 (+23 and +45 to +47 carry nothing)
  for (; reg(R_T0) < 78; ++reg(R_T0)) {
    const u32 k = reg(R_T0);
    if (k != 23 && (k < 45 || k > 47)) psp_store_u8(message() + 12 + k, psp_load_u8(reg(R_S6) + k));
  }
  KIT_LABEL(0x0889dd1c);  // +78 to +111
  for (; reg(R_T0) < 112; ++reg(R_T0)) psp_store_u8(message() + 12 + reg(R_T0), psp_load_u8(reg(R_S6) + reg(R_T0)));
  {
    const u32 copy = message() + PEER_MESSAGE_PAYLOAD, g = psp_load_u32(GAME_STATE_PTR);
    psp_store_u8(copy, 0);
    for (const u32 h : {18u, 20u, 34u, 42u}) psp_store_u16(copy + h, 0);
    for (const u32 b : {36u, 37u, 74u}) psp_store_u8(copy + b, 0);
    psp_store_u8(copy + 32, 0x55);
    for (u32 k = 0; k < 18; ++k) psp_store_u8(message() + 124 + k, psp_load_u8(g + GAME_STATE_CHARACTER + k));
    psp_store_u32(message() + PEER_MESSAGE_PAYLOAD + 132, arg(0));
    length(148);
    if (arg(0) != 0) goto type_store;
    reg(R_A1) = reg(R_S6);
  }
  KIT_CALL_NOADDR(8, trade_record_count_step);
  reg(R_T0) = 0;
partner:;
  KIT_LABEL(0x0889dde0);
  {
    const u32 n = kit::sext8(psp_load_u8(reg(R_S0) + NET_SESSION_MEMBER_COUNT));
    if (!kit::slt(reg(R_T0), kit::as_signed(n) > 4 ? 4 : n)) goto no_partner;
    reg(R_T1) = 0;
  }
partner_bytes:;
  KIT_LABEL(0x0889ddec);
  if (psp_load_u8(reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T0) + reg(R_T1)) !=
      psp_load_u8(reg(R_S5) + 1486 + reg(R_T1))) {
    reg(R_T0) = kit::add(reg(R_T0), 1);
    goto partner;
  }
  reg(R_T1) = kit::add(reg(R_T1), 1);
  if (reg(R_T1) < 6) goto partner_bytes;
  goto history;
no_partner:;
  KIT_LABEL(0x0889de6c);
  goto type_store;
history:;
  KIT_LABEL(0x0889de70);
  reg(R_A2) = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T0) + SESSION_MEMBER_NAME;
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  reg(R_A1) = message() + PEER_MESSAGE_PAYLOAD;
  KIT_CALL_NOADDR(9, game_sub::trade_history_add_given);
type_store:;
  KIT_LABEL(0x0889de84);
  psp_store_u32(message(), reg(R_S2));
  KIT_LABEL(0x0889de88);
  if (reg(R_S1) == 0) {
    for (u32 k = 0; k < 6; ++k) psp_store_u8(message() + 4 + k, 0xFF);
    reg(R_A0) = message();
    KIT_CALL_NOADDR(10, netsess_message_broadcast);
  } else {
    for (u32 k = 0; k < 6; ++k) psp_store_u8(message() + 4 + k, psp_load_u8(reg(R_S1) + k));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = message();
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(11, netsess_message_send_to);
  }
done:;
  KIT_LABEL(0x0889dee8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
