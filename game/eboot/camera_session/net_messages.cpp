// Peer message reception: the dispatcher of session events 9 and 11, which accepts a message
// addressed to this machine or to every machine and jumps to its type's handler through the
// game's table. One guest procedure in a 1,056-byte frame: the handlers of the profile exchange,
// the block transfer, the item and keyed trades, character states and marker numbers are entries
// of it, and every one ends in its shared epilogue. Only with the CPU token.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "game_records/eboot/net_session.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/peer_message.h"
#include "game_records/eboot/peer_exchange.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/scene_request_controller.h"

namespace game::eboot {
namespace {

// The dispatcher's 1,056-byte frame: s0..s4 +8..+24, ra +28, the handlers' argument words from
// +36, the ReceivedMessage copy +232 (its body from +264), the NetEventRecord copy +1036.
constexpr u32 DISPATCH_FRAME = 1056;
constexpr u32 F_ARGS = 36;
constexpr u32 F_RECEIVED = 232;
constexpr u32 F_BODY = 264;
constexpr u32 F_EVENT = 1036;
constexpr u32 BLOCK_SIZE = 736;
constexpr u32 BLOCK_COUNT = 37;
constexpr u32 SHARED_BLOCKS_SIZE = 0x6800;

u32 message_body() { return reg(R_S0); }
u32 frame(u32 offset) { return reg(R_SP) + offset; }
void args(u32 a, u32 b, u32 c) {
  psp_store_u32(frame(F_ARGS), a);
  psp_store_u32(frame(F_ARGS + 4), b);
  psp_store_u32(frame(F_ARGS + 8), c);
}
// peer_message_send's arguments: the session, the sender (the ReceivedMessage's MAC), the type
// and the argument words.
void answer(u32 type) {
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = frame(F_RECEIVED);
  reg(R_A2) = type;
  reg(R_A3) = frame(F_ARGS);
}
// A trade's answer: one argument word, the result.
void answer_result(u32 type, u32 result) {
  psp_store_u32(frame(F_ARGS), result);
  answer(type);
}
bool profile_refused() {
  const u32 state = psp_load_u8(reg(R_S2) + NET_SESSION_CURRENT_STATE);
  return psp_load_u8(psp_load_u32(LOBBY_LIST_WINDOW_PTR)) != 0 || state == 4 || state == 5;
}
bool from_partner(u32 player) {
  for (u32 k = 0; k < 6; ++k) {
    if (psp_load_u8(frame(F_RECEIVED) + k) != psp_load_u8(player + PLAYER_CHARACTER_SEND_ADDRESS + k)) return false;
  }
  return true;
}

}  // namespace

// The profile chunk handlers: the chunk stored in the sender's assembly area and acknowledged
// with the store's status; none while the exchange is busy or the session in state 4 or 5.
#define PROFILE_CHUNK(C, FLAG, ACK, MUTUAL)                                                           \
  if (profile_refused()) goto epilogue;                                                               \
  reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);                                                    \
  reg(R_A1) = frame(F_RECEIVED);                                                                      \
  reg(R_A2) = message_body() + PEER_MESSAGE_PAYLOAD;                                                  \
  reg(R_A3) = message_body() + PEER_MESSAGE_PAYLOAD + 8;                                                                    \
  reg(R_T0) = psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD + 748);                                                     \
  reg(R_T1) = psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD + 744);                                                     \
  reg(R_T2) = (FLAG);                                                                                 \
  reg(R_T3) = (MUTUAL) && psp_load_u32(message_body() + PEER_MESSAGE_TYPE) == 16 ? 1 : 0;             \
  KIT_CALL_NOADDR(1##C##01, exchange_chunk_store);                                                    \
  args(reg(R_V0), psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD + 744), psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD + 748));            \
  answer(ACK);                                                                                        \
  KIT_CALL_NOADDR(1##C##02, peer_message_send);                                                       \
  if ((MUTUAL) && psp_load_u32(message_body() + PEER_MESSAGE_TYPE) == 2 &&                            \
      psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD + 748) == 0) {                                                      \
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                          \
    reg(R_A1) = 1;                                                                                    \
    KIT_CALL_NOADDR(1##C##03, random16);                                                              \
    args(0, reg(R_V0) & 0xFFFF, 0);                                                                   \
    answer(16);                                                                                       \
    KIT_CALL_NOADDR(1##C##04, peer_message_send);                                                     \
  }                                                                                                   \
  goto epilogue

// The acknowledgements: the next chunk sent, or after chunk 5 the peer's result kept.
#define PROFILE_ACK(C, NEXT)                                            \
  {                                                                     \
    const u32 index = psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD + 8);                \
    if (index != 5) {                                                   \
      args(kit::add(index, 1), psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD + 4), 0);   \
      answer(NEXT);                                                     \
      KIT_CALL_NOADDR(1##C##01, peer_message_send);                     \
      goto epilogue;                                                    \
    }                                                                   \
  }                                                                     \
  reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);                      \
  reg(R_A1) = frame(F_RECEIVED);                                        \
  reg(R_A2) = psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD);      \
  KIT_CALL_NOADDR(1##C##02, exchange_peer_value_set);                   \
  goto epilogue

// The character handlers that find the sender's party slot: the SceneController's four entries
// compared with the sender's MAC; the slot's character gets the message. The loop keeps i in
// s3 and the byte in t1.
#define BY_SENDER(C, LOOP, BYTES, NONE, FOUND, LOBBY)                                                \
  reg(R_S3) = 0;                                                                                     \
  slots_##C:;                                                                                        \
  KIT_LABEL(LOOP);                                                                                   \
  if (reg(R_S3) >= 4) goto none_##C;                                                                 \
  reg(R_T1) = 0;                                                                                     \
  bytes_##C:;                                                                                        \
  KIT_LABEL(BYTES);                                                                                  \
  if (psp_load_u8(psp_load_u32(NETLINK_PEER_TABLE_PTR) + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES +   \
                  8 * reg(R_S3) + reg(R_T1)) != psp_load_u8(frame(F_RECEIVED) + reg(R_T1))) {        \
    reg(R_S3) = kit::add(reg(R_S3), 1);                                                              \
    goto slots_##C;                                                                                  \
  }                                                                                                  \
  reg(R_T1) = kit::add(reg(R_T1), 1);                                                                \
  if (reg(R_T1) < 6) goto bytes_##C;                                                                 \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                                      \
  reg(R_A1) = reg(R_S3);                                                                             \
  KIT_CALL_NOADDR(1##C##01, player_table_get);                                                       \
  if (reg(R_V0) == 0) goto none_##C;                                                                 \
  goto found_##C;                                                                                    \
  none_##C:;                                                                                         \
  KIT_LABEL(NONE);                                                                                   \
  goto epilogue;                                                                                     \
  found_##C:;                                                                                        \
  KIT_LABEL(FOUND);                                                                                  \
  reg(R_A0) = reg(R_V0);                                                                             \
  reg(R_A1) = message_body();                                                                        \
  KIT_CALL_NOADDR(1##C##02, LOBBY);                                                                  \
  goto epilogue

// The marker and state handlers: the character of PlayerManager slot 0 gets the message.
#define SLOT_ZERO(C, LOBBY, SETUP)                      \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);         \
  reg(R_A1) = 0;                                        \
  KIT_CALL_NOADDR(1##C##01, player_table_get);          \
  if (reg(R_V0) == 0) goto epilogue;                    \
  reg(R_A0) = reg(R_V0);                                \
  SETUP;                                                \
  KIT_CALL_NOADDR(1##C##02, LOBBY);                     \
  goto epilogue

// The disarming both answers of a trade request end with: no partner, no offer, the own
// member's trade cleared and published. s1 = the player.
#define TRADE_DISARM(C)                                                                         \
  for (u32 k = 0; k < 8; ++k) psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_SEND_ADDRESS + k, 0);   \
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_EXCHANGE_ITEM, 0);                                 \
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_EXCHANGE_COUNT, 0);                                \
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);                                                  \
  KIT_CALL_NOADDR(1##C##91, own_member_trade_clear);                                            \
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);                                                  \
  KIT_CALL_NOADDR(1##C##92, own_member_publish)

// 0x0889b1a4 net_message_received: a0 the NetEventRecord. The handlers are entered through the
// game's table with s2 the session, s0 the message body and a2 the type.
KIT_ENTRIES(net_message_received, inner(0x0889b290), inner(0x0889b310), inner(0x0889b368), inner(0x0889b43c),
            inner(0x0889b490), inner(0x0889b4f4), inner(0x0889b540), inner(0x0889b57c), inner(0x0889b598),
            inner(0x0889b6c4), inner(0x0889b730), inner(0x0889b74c), inner(0x0889b758), inner(0x0889b7c0),
            inner(0x0889b7c4), inner(0x0889b7dc), inner(0x0889b7f8), inner(0x0889b804), inner(0x0889b86c),
            inner(0x0889b870), inner(0x0889b888), inner(0x0889b8b8), inner(0x0889b8e4), inner(0x0889b914),
            inner(0x0889b944), inner(0x0889b960), inner(0x0889b96c), inner(0x0889b9d4), inner(0x0889b9d8),
            inner(0x0889b9f0), inner(0x0889ba0c), inner(0x0889baf0), inner(0x0889bc94), inner(0x0889bc98));
constexpr kit::frame_layout NET_MESSAGE_RECEIVED_FRAME{DISPATCH_FRAME, {
    {R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_BODY(net_message_received) {
  KIT_BEGIN(net_message_received);
  KIT_FRAME_OPEN(NET_MESSAGE_RECEIVED_FRAME);
  for (u32 w = 0; w < 5; ++w) psp_store_u32(frame(F_EVENT + 4 * w), psp_load_u32(reg(R_A0) + 4 * w));
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 0x81) == 0) goto epilogue;
  reg(R_S2) = psp_load_u32(frame(F_EVENT + 8));
  reg(R_A0) = frame(F_RECEIVED);
  KIT_CALL_NOADDR(10001, netsess_received_copy);
  reg(R_S0) = frame(F_BODY);
  KIT_CALL_NOADDR(10002, net_lobby_state_get);
  reg(R_A0) = message_body() + PEER_MESSAGE_DESTINATION;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(10003, memcmp);
  if (reg(R_V0) == 0) goto accepted;
  reg(R_A0) = message_body() + PEER_MESSAGE_DESTINATION;
  reg(R_A1) = ALL_MACHINES;
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(10004, memcmp);
  if (reg(R_V0) != 0) goto epilogue;
accepted:
  reg(R_A2) = psp_load_u32(message_body() + PEER_MESSAGE_TYPE);
  if (reg(R_A2) >= 19) goto epilogue;
  KIT_JUMP(psp_load_u32(MESSAGE_HANDLERS + 4 * reg(R_A2)));

  KIT_LABEL(0x0889b290);  // msg_profile_chunk: type 0 of a one-way transfer, acknowledged with type 1
  PROFILE_CHUNK(01, 0, 1, false);

  KIT_LABEL(0x0889b310);  // msg_profile_ack: type 1, the next chunk as type 0
  PROFILE_ACK(02, 0);

  // msg_profile_chunk_b: types 2 and 16 of the mutual exchange, acknowledged with type 3; chunk 0
  // of type 2 starts this machine's own profile as type 16.
  KIT_LABEL(0x0889b368);
  PROFILE_CHUNK(03, 1, 3, true);

  KIT_LABEL(0x0889b43c);  // msg_profile_ack_b: type 3, the next chunk as type 2
  PROFILE_ACK(04, 2);

  // msg_block_request: type 4, answered with type 5 and the block of the shared buffer. An index
  // outside the 37 blocks would send memory from outside the buffer to the peer: it is answered
  // with nothing.
  KIT_LABEL(0x0889b490);
  {
    const u32 n = psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD);
    if (n >= BLOCK_COUNT) goto epilogue;
    args(n, QUEST_DATA_AREA + BLOCK_SIZE * n, kit::slt(n, 36) ? BLOCK_SIZE : 128);
    answer(5);
  }
  KIT_CALL_NOADDR(10501, peer_message_send);
  goto epilogue;

  // msg_block_data: type 5, the awaited block copied into the receive buffer. A block that would
  // reach past the 37 blocks of the buffer, or a count beyond the message's room, is dropped.
  KIT_LABEL(0x0889b4f4);
  {
    const u32 s = reg(R_S2);
    const u32 index = psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD) & 0xFF;
    const u32 count = psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD + 4);
    if (psp_load_u8(s + NET_SESSION_TRANSFER + PEER_EXCHANGE_AWAITING) == 0 ||
        psp_load_u8(s + NET_SESSION_TRANSFER + PEER_EXCHANGE_ACTIVE) == 0 || count > BLOCK_SIZE ||
        BLOCK_SIZE * index + count > SHARED_BLOCKS_SIZE)
      goto epilogue;
    reg(R_A0) = psp_load_u32(s + NET_SESSION_TRANSFER + PEER_EXCHANGE_BUFFER) + BLOCK_SIZE * index;
    reg(R_A1) = message_body() + PEER_MESSAGE_PAYLOAD + 16;
    reg(R_A2) = count;
  }
  KIT_CALL_NOADDR(10601, memcpy);
  psp_store_u8(reg(R_S2) + NET_SESSION_TRANSFER + PEER_EXCHANGE_AWAITING, 0);
  goto epilogue;

  KIT_LABEL(0x0889b540);  // msg_trade_offer: type 6, the offer kept whoever sent it, the player's motion
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(10701, player_table_get);
  psp_store_u16(reg(R_V0) + PLAYER_CHARACTER_EXCHANGE_ITEM, psp_load_u16(message_body() + PEER_MESSAGE_PAYLOAD));
  psp_store_u16(reg(R_V0) + PLAYER_CHARACTER_EXCHANGE_COUNT, psp_load_u16(message_body() + PEER_MESSAGE_PAYLOAD + 2));
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = 0;
  reg(R_A2) = 5;
  reg(R_A3) = 16;
  KIT_CALL_NOADDR(10702, lobby_task::obj_vcall27_mark);
  goto epilogue;

  // msg_trade_request: type 7. Accepted when it comes from the partner, names the offer, the
  // pouch holds it and no answer was given yet: the items leave the pouch; answered with type 8
  // {0}, else {1}. s1 the player.
  KIT_LABEL(0x0889b57c);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL(0x0889b590, player_table_get);
  reg(R_S1) = reg(R_V0);
  if (!from_partner(reg(R_S1)) ||
      psp_load_u16(message_body() + PEER_MESSAGE_PAYLOAD) != psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_EXCHANGE_ITEM) ||
      psp_load_u16(message_body() + PEER_MESSAGE_PAYLOAD + 2) != psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_EXCHANGE_COUNT))
    goto request_refused;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(message_body() + PEER_MESSAGE_PAYLOAD);
  KIT_CALL_NOADDR(10801, pouch_count_item);
  if (kit::slt(reg(R_V0), kit::sext16(psp_load_u16(message_body() + PEER_MESSAGE_PAYLOAD + 2))) ||
      psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE) != 0)
    goto request_refused;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(message_body() + PEER_MESSAGE_PAYLOAD);
  reg(R_A2) = kit::neg(kit::sext16(psp_load_u16(message_body() + PEER_MESSAGE_PAYLOAD + 2)));
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(10802, item_give_local);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(10803, pouch_save_copy);
  answer_result(8, 0);
  KIT_CALL_NOADDR(10804, peer_message_send);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 0xFF);
  goto request_disarm;
request_refused:
  answer_result(8, 1);
  KIT_CALL_NOADDR(10805, peer_message_send);
request_disarm:
  TRADE_DISARM(08);
  goto epilogue;

  // msg_trade_result: type 8. Result 0: the goods received and UI request 13 queued; any other:
  // refused.
  KIT_LABEL(0x0889b6c4);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(10901, player_table_get);
  reg(R_S1) = reg(R_V0);
  if (psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD + 4) != 0) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 2);
    goto epilogue;
  }
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 1);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(message_body() + PEER_MESSAGE_PAYLOAD);
  reg(R_A2) = kit::sext16(psp_load_u16(message_body() + PEER_MESSAGE_PAYLOAD + 2));
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(10902, item_give_local);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(10903, pouch_save_copy);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 13;
  reg(R_A3) = kit::sext16(psp_load_u16(message_body() + PEER_MESSAGE_PAYLOAD));
  KIT_CALL_NOADDR(10904, ui_request_push);
  goto epilogue;

  KIT_LABEL(0x0889b730);  // msg_member_move: type 9 to lobby_member_move_apply
  BY_SENDER(10, 0x0889b74c, 0x0889b758, 0x0889b7c0, 0x0889b7c4, lobby_task::lobby_member_move_apply);

  KIT_LABEL(0x0889b7dc);  // msg_member_move_b: type 10 to lobby_member_move_apply_b
  BY_SENDER(11, 0x0889b7f8, 0x0889b804, 0x0889b86c, 0x0889b870, lobby_task::lobby_member_move_apply_b);

  KIT_LABEL(0x0889b888);  // msg_marker_query: type 11, a1 the ReceivedMessage, a2 the body
  SLOT_ZERO(12, lobby_task::lobby_marker_query_answer, (reg(R_A1) = frame(F_RECEIVED), reg(R_A2) = message_body()));

  KIT_LABEL(0x0889b8b8);  // msg_marker_release: type 12, a1 the body
  SLOT_ZERO(13, lobby_task::lobby_own_marker_clear, (reg(R_A1) = message_body()));

  KIT_LABEL(0x0889b8e4);  // msg_marker_answer: type 13, a1 the ReceivedMessage, a2 the body
  SLOT_ZERO(14, lobby_task::lobby_marker_answer_apply, (reg(R_A1) = frame(F_RECEIVED), reg(R_A2) = message_body()));

  KIT_LABEL(0x0889b914);  // msg_state_request: type 14, a1 the ReceivedMessage, a2 1
  SLOT_ZERO(15, lobby_task::lobby_own_state_send, (reg(R_A1) = frame(F_RECEIVED), reg(R_A2) = 1));

  KIT_LABEL(0x0889b944);  // msg_member_state: type 15 to lobby_member_state_apply
  BY_SENDER(16, 0x0889b960, 0x0889b96c, 0x0889b9d4, 0x0889b9d8, lobby_task::lobby_member_state_apply);

  // msg_trade_key_request: type 17. Accepted from the partner naming the offer key before an
  // answer: type 18 {0}, else {1}. s1 the player.
  KIT_LABEL(0x0889b9f0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL(0x0889ba04, player_table_get);
  reg(R_S1) = reg(R_V0);
  if (!from_partner(reg(R_S1))) goto key_refused;
  reg(R_A0) = message_body() + PEER_MESSAGE_PAYLOAD;
  reg(R_A1) = reg(R_S1) + PLAYER_CHARACTER_SEND_IDENTITY;
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(11701, memcmp);
  if (reg(R_V0) != 0 || psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE) != 0) goto key_refused;
  answer_result(18, 0);
  KIT_CALL_NOADDR(11702, peer_message_send);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 0xFF);
  goto key_disarm;
key_refused:
  answer_result(18, 1);
  KIT_CALL_NOADDR(11703, peer_message_send);
key_disarm:
  TRADE_DISARM(17);
  goto epilogue;

  // msg_trade_record_answer: type 18. A refusal is only noted; a record handed over goes into the
  // chosen slot, is stamped and announced with the lobby's text and enters the history of
  // received records. s1 the player, s3 the slot, s4 the format text; the text is formatted at
  // frame +36.
  KIT_LABEL(0x0889baf0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(11801, player_table_get);
  reg(R_S1) = reg(R_V0);
  if (psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD + 132) != 0) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 2);
    goto epilogue;
  }
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 1);
  reg(R_S3) = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_SEND_RECORD) & 0xFF;
  if (reg(R_S3) >= 13) goto stamp;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * reg(R_S3);
  reg(R_A1) = message_body() + PEER_MESSAGE_PAYLOAD;
  KIT_CALL_NOADDR(11802, trade_record_copy);
  {
    const u32 g = psp_load_u32(GAME_STATE_PTR), r = g + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * reg(R_S3);
    psp_store_u8(r + ROSTER_RECORD_STATE, reg(R_S3) <= 2 ? 8 : 4);
    psp_store_u16(r + ROSTER_RECORD_DRAWN_ID, 0);
    psp_store_u8(g + GAME_STATE_RECORD_MARKS + reg(R_S3), 0);
  }
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  reg(R_A1) = message_body() + PEER_MESSAGE_PAYLOAD;
  KIT_CALL_NOADDR(11803, game_sub::game_state_record_op);
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  KIT_CALL_NOADDR(11804, game_sub::game_state_record_clear);
stamp:
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 3;
  reg(R_A2) = psp_load_u8(message_body() + PEER_MESSAGE_PAYLOAD + 1);
  KIT_CALL_NOADDR(11805, stamp_local_time);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(ANSWER_FORMAT_ID);
  KIT_CALL_NOADDR(11806, lobby_task::lobby_msg_text);
  reg(R_S4) = reg(R_V0);
  {
    // The kind of the stored record names the text; without a slot, the received record's.
    const u32 kind = reg(R_S3) < 13 ? psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS +
                                                  ROSTER_RECORD_SIZE * reg(R_S3) + ROSTER_RECORD_NAME_NUMBER)
                                    : psp_load_u8(message_body() + PEER_MESSAGE_PAYLOAD + 1);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(LOBBY_NAME_IDS + 2 * kind);
  }
  KIT_CALL_NOADDR(11807, lobby_task::lobby_msg_text);
  reg(R_A0) = frame(F_ARGS);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_V0);
  KIT_CALL_NOADDR(11808, sprintf);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = frame(F_ARGS);
  KIT_CALL_NOADDR(11809, ui_request_push_alloc);
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  reg(R_A1) = message_body() + PEER_MESSAGE_PAYLOAD;
  reg(R_A2) = message_body() + PEER_MESSAGE_PAYLOAD + 112;
  KIT_CALL_NOADDR(11810, game_sub::trade_history_add_received);

epilogue:;
  KIT_LABEL(0x0889bc94);  // dispatch_epilogue: ra back from the frame
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0889bc98);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef TRADE_DISARM
#undef SLOT_ZERO
#undef BY_SENDER
#undef PROFILE_ACK
#undef PROFILE_CHUNK

}  // namespace game::eboot
