// Peer message reception: the dispatcher of session events 9 and 11, which accepts a message
// addressed to this machine or to every machine and jumps to its type's handler through the
// game's table, and the handlers of the profile exchange, the block transfer, character states
// and marker numbers. The handlers run in the dispatcher's frame and end at its shared epilogue.
// Only with the CPU token.
#include "game/kit/prelude.h"

#include "game_records/eboot/net_session.h"
#include "game/eboot/records/game_state.h"
#include "game/eboot/records/work_area.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/peer_message.h"
#include "game_records/eboot/peer_exchange.h"
#include "game_records/eboot/scene_request_controller.h"

namespace game::eboot {
namespace {

u32& reg(int r) { return kit::reg(r); }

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

// Body offsets.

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
bool profile_refused() {
  const u32 state = psp_load_u8(reg(R_S2) + NET_SESSION_CURRENT_STATE);
  return psp_load_u8(psp_load_u32(LOBBY_LIST_WINDOW_PTR)) != 0 || state == 4 || state == 5;
}

}  // namespace

// 0x0889b1a4 net_message_received: a0 the NetEventRecord; s2 the session, s0 the message body.
KIT_BODY(net_message_received) {
  KIT_BEGIN(net_message_received);
  kit::frame_open(DISPATCH_FRAME);
  kit::save(R_S0, 8);
  kit::save(R_S1, 12);
  kit::save(R_S2, 16);
  kit::save(R_S3, 20);
  kit::save(R_S4, 24);
  kit::save(R_RA, 28);
  for (u32 w = 0; w < 5; ++w) psp_store_u32(frame(F_EVENT + 4 * w), psp_load_u32(reg(R_A0) + 4 * w));
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 0x81) == 0) goto drop;
  reg(R_S2) = psp_load_u32(frame(F_EVENT + 8));
  reg(R_A0) = frame(F_RECEIVED);
  KIT_CALL_NOADDR(1, netsess_received_copy);
  reg(R_S0) = frame(F_BODY);
  KIT_CALL_NOADDR(2, net_lobby_state_get);
  reg(R_A0) = message_body() + PEER_MESSAGE_DESTINATION;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(3, memcmp);
  if (reg(R_V0) == 0) goto accepted;
  reg(R_A0) = message_body() + PEER_MESSAGE_DESTINATION;
  reg(R_A1) = ALL_MACHINES;
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(4, memcmp);
  if (reg(R_V0) != 0) goto drop;
accepted:
  reg(R_A2) = psp_load_u32(message_body() + PEER_MESSAGE_TYPE);
  if (reg(R_A2) >= 19) goto drop;
  KIT_JUMP(psp_load_u32(MESSAGE_HANDLERS + 4 * reg(R_A2)));
drop:
  KIT_JUMP(DISPATCH_EPILOGUE);
  KIT_END();
}

// The profile chunk handlers: the chunk stored in the sender's assembly area and acknowledged
// with the store's status; none while the exchange is busy or the session in state 4 or 5.
#define PROFILE_CHUNK(F, FLAG, ACK, MUTUAL)                                                  \
  KIT_BODY(F) {                                                                              \
    KIT_BEGIN(F);                                                                            \
    if (profile_refused()) KIT_JUMP(DISPATCH_EPILOGUE);                                      \
    reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);                                         \
    reg(R_A1) = frame(F_RECEIVED);                                                           \
    reg(R_A2) = message_body() + PEER_MESSAGE_PAYLOAD;                                               \
    reg(R_A3) = message_body() + 20;                                                         \
    reg(R_T0) = psp_load_u32(message_body() + 760);                                          \
    reg(R_T1) = psp_load_u32(message_body() + 756);                                          \
    reg(R_T2) = (FLAG);                                                                      \
    reg(R_T3) = (MUTUAL) && psp_load_u32(message_body() + PEER_MESSAGE_TYPE) == 16 ? 1 : 0;          \
    KIT_CALL_NOADDR(1, exchange_chunk_store);                                                \
    args(reg(R_V0), psp_load_u32(message_body() + 756), psp_load_u32(message_body() + 760)); \
    answer(ACK);                                                                             \
    KIT_CALL_NOADDR(2, peer_message_send);                                                   \
    if ((MUTUAL) && psp_load_u32(message_body() + PEER_MESSAGE_TYPE) == 2 &&                         \
        psp_load_u32(message_body() + 760) == 0) {                                           \
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                               \
      reg(R_A1) = 1;                                                                         \
      KIT_CALL_NOADDR(3, random16);                                                          \
      args(0, reg(R_V0) & 0xFFFF, 0);                                                        \
      answer(16);                                                                            \
      KIT_CALL_NOADDR(4, peer_message_send);                                                 \
    }                                                                                        \
    KIT_JUMP(DISPATCH_EPILOGUE);                                                             \
    KIT_END();                                                                               \
  }

// 0x0889b290 msg_profile_chunk: type 0 of a one-way transfer, acknowledged with type 1.
PROFILE_CHUNK(msg_profile_chunk, 0, 1, false)
// 0x0889b368 msg_profile_chunk_b: types 2 and 16 of the mutual exchange, acknowledged with type
// 3; chunk 0 of type 2 starts this machine's own profile as type 16.
PROFILE_CHUNK(msg_profile_chunk_b, 1, 3, true)
#undef PROFILE_CHUNK

// The acknowledgements: the next chunk sent, or after chunk 5 the peer's result kept.
#define PROFILE_ACK(F, NEXT)                                            \
  KIT_BODY(F) {                                                         \
    KIT_BEGIN(F);                                                       \
    {                                                                   \
      const u32 index = psp_load_u32(message_body() + 20);              \
      if (index != 5) {                                                 \
        args(kit::add(index, 1), psp_load_u32(message_body() + 16), 0); \
        answer(NEXT);                                                   \
        KIT_CALL_NOADDR(1, peer_message_send);                          \
        KIT_JUMP(DISPATCH_EPILOGUE);                                    \
      }                                                                 \
    }                                                                   \
    reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);                    \
    reg(R_A1) = frame(F_RECEIVED);                                      \
    reg(R_A2) = psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD);            \
    KIT_CALL_NOADDR(2, exchange_peer_value_set);                        \
    KIT_JUMP(DISPATCH_EPILOGUE);                                        \
    KIT_END();                                                          \
  }

// 0x0889b310 msg_profile_ack: type 1, the next chunk as type 0.
PROFILE_ACK(msg_profile_ack, 0)
// 0x0889b43c msg_profile_ack_b: type 3, the next chunk as type 2.
PROFILE_ACK(msg_profile_ack_b, 2)
#undef PROFILE_ACK

// 0x0889b490 msg_block_request: type 4, answered with type 5 and the block of the shared
// buffer. An index outside the 37 blocks would send memory from outside the buffer to the
// peer: it is answered with nothing.
KIT_BODY(msg_block_request) {
  KIT_BEGIN(msg_block_request);
  {
    const u32 n = psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD);
    if (n >= BLOCK_COUNT) KIT_JUMP(DISPATCH_EPILOGUE);
    args(n, QUEST_DATA_AREA + BLOCK_SIZE * n, kit::slt(n, 36) ? BLOCK_SIZE : 128);
    answer(5);
  }
  KIT_CALL_NOADDR(1, peer_message_send);
  KIT_JUMP(DISPATCH_EPILOGUE);
  KIT_END();
}

// 0x0889b4f4 msg_block_data: type 5, the awaited block copied into the receive buffer. A block
// that would reach past the 37 blocks of the buffer, or a count beyond the message's room, is
// dropped.
KIT_BODY(msg_block_data) {
  KIT_BEGIN(msg_block_data);
  {
    const u32 s = reg(R_S2);
    const u32 index = psp_load_u32(message_body() + PEER_MESSAGE_PAYLOAD) & 0xFF, count = psp_load_u32(message_body() + 16);
    if (psp_load_u8(s + NET_SESSION_TRANSFER + PEER_EXCHANGE_AWAITING) == 0 || psp_load_u8(s + NET_SESSION_TRANSFER + PEER_EXCHANGE_ACTIVE) == 0 ||
        count > BLOCK_SIZE || BLOCK_SIZE * index + count > SHARED_BLOCKS_SIZE)
      KIT_JUMP(DISPATCH_EPILOGUE);
    reg(R_A0) = psp_load_u32(s + NET_SESSION_TRANSFER + PEER_EXCHANGE_BUFFER) + BLOCK_SIZE * index;
    reg(R_A1) = message_body() + 28;
    reg(R_A2) = count;
  }
  KIT_CALL_NOADDR(1, memcpy);
  psp_store_u8(reg(R_S2) + NET_SESSION_TRANSFER + PEER_EXCHANGE_AWAITING, 0);
  KIT_JUMP(DISPATCH_EPILOGUE);
  KIT_END();
}

// The character handlers that find the sender's party slot: the SceneController's four entries
// compared with the sender's MAC; the slot's character gets the message. The loop keeps i in
// s3 and the byte in t1.
#define BY_SENDER(F, LOOP, BYTES, NONE, FOUND, LOBBY)                                          \
  KIT_ENTRIES(F, inner(LOOP), inner(BYTES), inner(NONE), inner(FOUND));                       \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    reg(R_S3) = 0;                                                                            \
    slots:;                                                                                   \
    KIT_LABEL(LOOP);                                                                          \
    if (reg(R_S3) >= 4) goto none;                                                            \
    reg(R_T1) = 0;                                                                            \
    bytes:;                                                                                   \
    KIT_LABEL(BYTES);                                                                         \
    if (psp_load_u8(psp_load_u32(NETLINK_PEER_TABLE_PTR) + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES + 8 * reg(R_S3) + reg(R_T1)) != \
        psp_load_u8(frame(F_RECEIVED) + reg(R_T1))) {                                         \
      reg(R_S3) = kit::add(reg(R_S3), 1);                                                     \
      goto slots;                                                                             \
    }                                                                                         \
    reg(R_T1) = kit::add(reg(R_T1), 1);                                                       \
    if (reg(R_T1) < 6) goto bytes;                                                            \
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                             \
    reg(R_A1) = reg(R_S3);                                                                    \
    KIT_CALL_NOADDR(1, player_table_get);                                                     \
    if (reg(R_V0) == 0) goto none;                                                            \
    goto found;                                                                               \
    none:;                                                                                    \
    KIT_LABEL(NONE);                                                                          \
    KIT_JUMP(DISPATCH_EPILOGUE);                                                              \
    found:;                                                                                   \
    KIT_LABEL(FOUND);                                                                         \
    reg(R_A0) = reg(R_V0);                                                                    \
    reg(R_A1) = message_body();                                                                       \
    KIT_CALL_NOADDR(2, LOBBY);                                                                \
    KIT_JUMP(DISPATCH_EPILOGUE);                                                              \
    KIT_END();                                                                                \
  }

// 0x0889b730 msg_member_move: type 9 to lobby_member_move_apply.
BY_SENDER(msg_member_move, 0x0889b74c, 0x0889b758, 0x0889b7c0, 0x0889b7c4, lobby_task::lobby_member_move_apply)
// 0x0889b7dc msg_member_move_b: type 10 to lobby_member_move_apply_b.
BY_SENDER(msg_member_move_b, 0x0889b7f8, 0x0889b804, 0x0889b86c, 0x0889b870,
          lobby_task::lobby_member_move_apply_b)
// 0x0889b944 msg_member_state: type 15 to lobby_member_state_apply.
BY_SENDER(msg_member_state, 0x0889b960, 0x0889b96c, 0x0889b9d4, 0x0889b9d8, lobby_task::lobby_member_state_apply)
#undef BY_SENDER

// The marker and state handlers: the character of PlayerManager slot 0 gets the message.
#define SLOT_ZERO(F, LOBBY, SETUP)                                                            \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                             \
    reg(R_A1) = 0;                                                                            \
    KIT_CALL_NOADDR(1, player_table_get);                                                     \
    if (reg(R_V0) == 0) KIT_JUMP(DISPATCH_EPILOGUE);                                          \
    reg(R_A0) = reg(R_V0);                                                                    \
    SETUP;                                                                                    \
    KIT_CALL_NOADDR(2, LOBBY);                                                                \
    KIT_JUMP(DISPATCH_EPILOGUE);                                                              \
    KIT_END();                                                                                \
  }

// 0x0889b888 msg_marker_query: type 11, a1 the ReceivedMessage, a2 the body.
SLOT_ZERO(msg_marker_query, lobby_task::lobby_marker_query_answer,
          (reg(R_A1) = frame(F_RECEIVED), reg(R_A2) = message_body()))
// 0x0889b8b8 msg_marker_release: type 12, a1 the body.
SLOT_ZERO(msg_marker_release, lobby_task::lobby_own_marker_clear, (reg(R_A1) = message_body()))
// 0x0889b8e4 msg_marker_answer: type 13, a1 the ReceivedMessage, a2 the body.
SLOT_ZERO(msg_marker_answer, lobby_task::lobby_marker_answer_apply,
          (reg(R_A1) = frame(F_RECEIVED), reg(R_A2) = message_body()))
// 0x0889b914 msg_state_request: type 14, a1 the ReceivedMessage, a2 1.
SLOT_ZERO(msg_state_request, lobby_task::lobby_own_state_send, (reg(R_A1) = frame(F_RECEIVED), reg(R_A2) = 1))
#undef SLOT_ZERO

}  // namespace game::eboot
