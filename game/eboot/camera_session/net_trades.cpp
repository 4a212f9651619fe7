// The item and keyed trade handlers of the peer messages (offer, request, result, keyed request,
// keyed answer) with the record copy the keyed answer uses, and the dispatcher's shared
// epilogue. They run in net_message_received's frame (s0 the body, s2 the session). Only with
// the CPU token.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "game/eboot/records/game_state.h"
#include "game/eboot/records/main_loop_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/roster_record.h"

namespace game::eboot {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 F_ARGS = 36;
constexpr u32 F_RECEIVED = 232;

u32 message_body() { return reg(R_S0); }
u32 frame(u32 offset) { return reg(R_SP) + offset; }
bool from_partner(u32 player) {
  for (u32 k = 0; k < 6; ++k) {
    if (psp_load_u8(frame(F_RECEIVED) + k) != psp_load_u8(player + PLAYER_CHARACTER_SEND_ADDRESS + k)) return false;
  }
  return true;
}
void answer_args(u32 type, u32 result) {
  psp_store_u32(frame(F_ARGS), result);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = frame(F_RECEIVED);
  reg(R_A2) = type;
  reg(R_A3) = frame(F_ARGS);
}

}  // namespace

// 0x0889b540 msg_trade_offer: type 6, the offer kept whoever sent it, the player's motion.
KIT_BODY(msg_trade_offer) {
  KIT_BEGIN(msg_trade_offer);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, player_table_get);
  psp_store_u16(reg(R_V0) + PLAYER_CHARACTER_EXCHANGE_ITEM, psp_load_u16(message_body() + 12));
  psp_store_u16(reg(R_V0) + PLAYER_CHARACTER_EXCHANGE_COUNT, psp_load_u16(message_body() + 14));
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = 0;
  reg(R_A2) = 5;
  reg(R_A3) = 16;
  KIT_CALL_NOADDR(2, lobby_task::obj_vcall27_mark);
  KIT_JUMP(DISPATCH_EPILOGUE);
  KIT_END();
}

// The disarming both answers of a request end with: no partner, no offer, the own member's
// trade cleared and published. s1 = the player.
#define TRADE_DISARM(N)                                              \
  for (u32 k = 0; k < 8; ++k) psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_SEND_ADDRESS + k, 0); \
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_EXCHANGE_ITEM, 0);                          \
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_EXCHANGE_COUNT, 0);                         \
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);                         \
  KIT_CALL_NOADDR(N##1, own_member_trade_clear);                     \
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);                         \
  KIT_CALL_NOADDR(N##2, own_member_publish)

// 0x0889b57c msg_trade_request: type 7. Accepted when it comes from the partner, names the
// offer, the pouch holds it and no answer was given yet: the items leave the pouch; answered
// with type 8 {0}, else {1}. s1 the player.
KIT_ENTRIES(msg_trade_request, inner(0x0889b598));
KIT_BODY(msg_trade_request) {
  KIT_BEGIN(msg_trade_request);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL(0x0889b590, player_table_get);
  reg(R_S1) = reg(R_V0);
  if (!from_partner(reg(R_S1)) || psp_load_u16(message_body() + 12) != psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_EXCHANGE_ITEM) ||
      psp_load_u16(message_body() + 14) != psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_EXCHANGE_COUNT))
    goto refused;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(message_body() + 12);
  KIT_CALL_NOADDR(1, pouch_count_item);
  if (kit::slt(reg(R_V0), kit::sext16(psp_load_u16(message_body() + 14))) || psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE) != 0)
    goto refused;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(message_body() + 12);
  reg(R_A2) = kit::neg(kit::sext16(psp_load_u16(message_body() + 14)));
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, item_give_local);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, pouch_save_copy);
  answer_args(8, 0);
  KIT_CALL_NOADDR(4, peer_message_send);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 0xFF);
  goto disarm;
refused:
  answer_args(8, 1);
  KIT_CALL_NOADDR(5, peer_message_send);
disarm:
  TRADE_DISARM(6);
  KIT_JUMP(DISPATCH_EPILOGUE);
  KIT_END();
}

// 0x0889b9f0 msg_trade_key_request: type 17. Accepted from the partner naming the offer key
// before an answer: type 18 {0}, else {1}. s1 the player.
KIT_ENTRIES(msg_trade_key_request, inner(0x0889ba0c));
KIT_BODY(msg_trade_key_request) {
  KIT_BEGIN(msg_trade_key_request);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL(0x0889ba04, player_table_get);
  reg(R_S1) = reg(R_V0);
  if (!from_partner(reg(R_S1))) goto refused;
  reg(R_A0) = message_body() + 12;
  reg(R_A1) = reg(R_S1) + PLAYER_CHARACTER_SEND_IDENTITY;
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(1, memcmp);
  if (reg(R_V0) != 0 || psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE) != 0) goto refused;
  answer_args(18, 0);
  KIT_CALL_NOADDR(2, peer_message_send);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 0xFF);
  goto disarm;
refused:
  answer_args(18, 1);
  KIT_CALL_NOADDR(3, peer_message_send);
disarm:
  TRADE_DISARM(4);
  KIT_JUMP(DISPATCH_EPILOGUE);
  KIT_END();
}
#undef TRADE_DISARM

// 0x0889b6c4 msg_trade_result: type 8. Result 0: the goods received and UI request 13 queued;
// any other: refused.
KIT_BODY(msg_trade_result) {
  KIT_BEGIN(msg_trade_result);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_S1) = reg(R_V0);
  if (psp_load_u32(message_body() + 16) != 0) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 2);
    KIT_JUMP(DISPATCH_EPILOGUE);
  }
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 1);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(message_body() + 12);
  reg(R_A2) = kit::sext16(psp_load_u16(message_body() + 14));
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, item_give_local);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, pouch_save_copy);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 13;
  reg(R_A3) = kit::sext16(psp_load_u16(message_body() + 12));
  KIT_CALL_NOADDR(4, ui_request_push);
  KIT_JUMP(DISPATCH_EPILOGUE);
  KIT_END();
}

// 0x0889bcb4 trade_record_copy: a0 destination, a1 source -> v0 a0; field by field, bytes +23
// and +45 to +47 kept. The two loops (+78 to +95 and +96 to +111) copy two bytes a pass in t0.
KIT_ENTRIES(trade_record_copy, inner(0x0889be28), inner(0x0889be54));
KIT_BODY(trade_record_copy) {
  KIT_BEGIN(trade_record_copy);
  {
    const u32 d = reg(R_A0), s = reg(R_A1);
    auto bytes = [d, s](u32 from, u32 to) {
      for (u32 k = from; k < to; ++k) psp_store_u8(d + k, psp_load_u8(s + k));
    };
    auto halves = [d, s](std::initializer_list<u32> at) {
      for (const u32 k : at) psp_store_u16(d + k, psp_load_u16(s + k));
    };
    auto words = [d, s](std::initializer_list<u32> at) {
      for (const u32 k : at) psp_store_u32(d + k, psp_load_u32(s + k));
    };
    bytes(0, 4);
    halves({4});
    bytes(6, 16);
    halves({16, 18, 20});
    bytes(22, 23);
    words({24, 28});
    halves({32, 34});
    bytes(36, 38);
    halves({38});
    bytes(40, 42);
    halves({42});
    bytes(44, 45);
    words({48, 52, 56, 60, 64});
    bytes(68, 78);
  }
  reg(R_T0) = 78;
pairs:;
  KIT_LABEL(0x0889be28);
  psp_store_u8(reg(R_A0) + reg(R_T0), psp_load_u8(reg(R_A1) + reg(R_T0)));
  psp_store_u8(reg(R_A0) + reg(R_T0) + 1, psp_load_u8(reg(R_A1) + reg(R_T0) + 1));
  reg(R_T0) = kit::add(reg(R_T0), 2);
  if (reg(R_T0) < 96) goto pairs;
key:;
  KIT_LABEL(0x0889be54);
  psp_store_u8(reg(R_A0) + reg(R_T0), psp_load_u8(reg(R_A1) + reg(R_T0)));
  psp_store_u8(reg(R_A0) + reg(R_T0) + 1, psp_load_u8(reg(R_A1) + reg(R_T0) + 1));
  reg(R_T0) = kit::add(reg(R_T0), 2);
  if (reg(R_T0) < 112) goto key;
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
  KIT_END();
}

// 0x0889baf0 msg_trade_record_answer: type 18 in the dispatcher's frame. A refusal is only
// noted; a record handed over goes into the chosen slot, is stamped and announced with the
// lobby's text and enters the history of received records. s1 the player, s3 the slot, s4 the
// format text; the text is formatted at frame +36. Its tail is the dispatcher's shared
// epilogue (0x0889bc94 reloads ra, 0x0889bc98 restores s0 to s4 and releases the frame).
KIT_ENTRIES(msg_trade_record_answer, inner(0x0889bc94), inner(0x0889bc98));
KIT_BODY(msg_trade_record_answer) {
  KIT_BEGIN(msg_trade_record_answer);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_S1) = reg(R_V0);
  if (psp_load_u32(message_body() + 144) != 0) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 2);
    goto epilogue;
  }
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_RESPONSE, 1);
  reg(R_S3) = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_SEND_RECORD) & 0xFF;
  if (reg(R_S3) >= 13) goto stamp;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * reg(R_S3);
  reg(R_A1) = message_body() + 12;
  KIT_CALL_NOADDR(2, trade_record_copy);
  {
    const u32 g = psp_load_u32(GAME_STATE_PTR), r = g + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * reg(R_S3);
    psp_store_u8(r + ROSTER_RECORD_STATE, reg(R_S3) <= 2 ? 8 : 4);
    psp_store_u16(r + ROSTER_RECORD_DRAWN_ID, 0);
    psp_store_u8(g + GAME_STATE_RECORD_MARKS + reg(R_S3), 0);
  }
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  reg(R_A1) = message_body() + 12;
  KIT_CALL_NOADDR(3, game_sub::game_state_record_op);
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  KIT_CALL_NOADDR(4, game_sub::game_state_record_clear);
stamp:
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 3;
  reg(R_A2) = psp_load_u8(message_body() + 13);
  KIT_CALL_NOADDR(5, stamp_local_time);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(ANSWER_FORMAT_ID);
  KIT_CALL_NOADDR(6, lobby_task::lobby_msg_text);
  reg(R_S4) = reg(R_V0);
  {
    // The kind of the stored record names the text; without a slot, the received record's.
    const u32 kind = reg(R_S3) < 13 ? psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS +
                                                  ROSTER_RECORD_SIZE * reg(R_S3) + ROSTER_RECORD_NAME_NUMBER)
                                    : psp_load_u8(message_body() + 13);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(LOBBY_NAME_IDS + 2 * kind);
  }
  KIT_CALL_NOADDR(7, lobby_task::lobby_msg_text);
  reg(R_A0) = frame(F_ARGS);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_V0);
  KIT_CALL_NOADDR(8, sprintf);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = frame(F_ARGS);
  KIT_CALL_NOADDR(9, ui_request_push_alloc);
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  reg(R_A1) = message_body() + 12;
  reg(R_A2) = message_body() + 124;
  KIT_CALL_NOADDR(10, game_sub::trade_history_add_received);
epilogue:;
  KIT_LABEL(0x0889bc94);  // dispatch_epilogue
  kit::restore(R_RA, 28);
  KIT_LABEL(0x0889bc98);
  kit::restore(R_S0, 8);
  kit::restore(R_S1, 12);
  kit::restore(R_S2, 16);
  kit::restore(R_S3, 20);
  kit::restore(R_S4, 24);
  kit::frame_close(1056);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
