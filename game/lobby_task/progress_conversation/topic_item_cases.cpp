// The topic cases with notices and item gifts, the item-delivery case, and the conversation end
// that every topic case reaches: it clears the conversation words, releases the camera, plays the
// closing sound, draws the item-request panel when due and returns from talk_topic_step through
// that routine's 288-byte frame. All run in that frame with s0 the partner LobbyCharacter and s2
// the LobbyContext. Lobby task thread only.
#include "game/kit/prelude.h"

#include "game/lobby_task/progress_conversation/topic_case_steps.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task {
namespace {

u32& reg(int r) { return kit::reg(r); }
u32 at(u32 base, u32 offset) { return kit::add(base, offset); }

constexpr u32 TOPIC_MODE = 36;

// The partner's id, which selects its records.
u32 partner_id() { return psp_load_u16(at(reg(R_S0), LOBBY_CHARACTER_RECORD)); }
// The partner's RosterRecord among the five at GameState +0x696FC (its pending item pair).
u32 partner_talk_record() {
  return at(psp_load_u32(GAME_STATE_PTR), kit::add(GAME_STATE_ROSTER_RECORDS, kit::mul(ROSTER_RECORD_SIZE, partner_id())));
}
// The partner's second block, among the records at GameState +0x69BEC (stage bits, stored counts).
u32 partner_saved_record() {
  return at(psp_load_u32(GAME_STATE_PTR), kit::add(GAME_STATE_SAVED_RECORDS, kit::mul(ROSTER_RECORD_SIZE, partner_id())));
}
void clear_page() { psp_store_u16(at(reg(R_S2), LOBBY_CONTEXT_TALK_PAGE), 0); }

}  // namespace

// The gift of COUNT of ITEM that, when given, lowers the gift counter COUNTER of GameState by 10,
// never below 0 (call N).
#define TOPIC_POINTS_GIFT(A, N, ITEM, COUNT, COUNTER)                                          \
  KIT_LABEL(A);                                                                                \
  TOPIC_GIVE(N, ITEM, COUNT);                                                                  \
  if (TOPIC_ANSWER_IS_1()) {                                                                   \
    reg(R_V1) = at(psp_load_u32(GAME_STATE_PTR), COUNTER);                                     \
    psp_store_u8(reg(R_V1), kit::sub(psp_load_u8(reg(R_V1)), 10));                             \
    if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_V1)))) < 0) psp_store_u8(reg(R_V1), 0);   \
  }                                                                                            \
  clear_page();                                                                                \
  KIT_TAIL(talk_end_unmark)

// The partner's pending item pair handed over; when given, the pair is cleared and state bit 1
// of its record set (calls N1, N2). s1 holds the record across the gift.
#define TOPIC_PENDING_REWARD(A, N)                                                               \
  KIT_LABEL(A);                                                                                  \
  reg(R_S1) = partner_talk_record();                                                             \
  reg(R_A0) = reg(R_S2);                                                                         \
  reg(R_A1) = psp_load_u16(at(reg(R_S1), ROSTER_RECORD_ENTRY_FIRST));                            \
  reg(R_A2) = kit::sext16(psp_load_u16(at(reg(R_S1), ROSTER_RECORD_ENTRY_SECOND)));              \
  KIT_CALL_NOADDR(N##1, give_item_if_room);                                                      \
  if (TOPIC_ANSWER_IS_1()) {                                                                     \
    psp_store_u16(at(reg(R_S1), ROSTER_RECORD_ENTRY_FIRST), 0);                                  \
    psp_store_u16(at(reg(R_S1), ROSTER_RECORD_ENTRY_SECOND), 0);                                 \
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);                                              \
    reg(R_A1) = partner_id();                                                                    \
    reg(R_A2) = 1;                                                                               \
    KIT_CALL_NOADDR(N##2, game_sub::partner_state_bit_set);                                      \
  }                                                                                              \
  clear_page();                                                                                  \
  KIT_TAIL(talk_end_unmark)

// The stored count STORED (a byte of the partner's second block) of ITEM handed over, and
// emptied when given (call N). s1 holds the block across the gift.
#define TOPIC_STORED_ITEM(A, N, ITEM, STORED)                       \
  KIT_LABEL(A);                                                     \
  reg(R_S1) = at(partner_saved_record(), STORED);                   \
  TOPIC_GIVE(N, ITEM, psp_load_u8(reg(R_S1)));                      \
  if (TOPIC_ANSWER_IS_1()) psp_store_u8(reg(R_S1), 0);              \
  clear_page();                                                     \
  KIT_TAIL(talk_end_unmark)

// 0x09a97b18 topic_flags_457_367
KIT_ENTRIES(topic_flags_457_367);
KIT_BODY(topic_flags_457_367) {
  KIT_BEGIN(topic_flags_457_367);
  TOPIC_FLAG_SET(1, 457);
  TOPIC_FLAG_SET(2, 367);
  KIT_TAIL(talk_end_unmark);
  KIT_END();
}

// 0x09a97b40 topic_flag_466_notice: flag 466, lobby notice 22 and the state bits of 58; then the
// four gift-counter cases and the pending reward, entered by the topic table too.
KIT_ENTRIES(topic_flag_466_notice, inner(0x09a97b84), inner(0x09a97bf8), inner(0x09a97c6c), inner(0x09a97ce0),
            inner(0x09a97d54));
KIT_BODY(topic_flag_466_notice) {
  KIT_BEGIN(topic_flag_466_notice);
  TOPIC_FLAG_SET(1, 466);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 22;
  KIT_CALL_NOADDR(2, lobby_post_msg);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 58;
  KIT_CALL_NOADDR(3, eboot::state_bits_6ade8_set);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 58;
  KIT_CALL_NOADDR(4, eboot::state_bits_6adf0_clear_by_id);
  KIT_TAIL(talk_end_unmark);

  TOPIC_POINTS_GIFT(0x09a97b84, 5, 916, 2, GAME_STATE_EVALUATION_COUNTERS);
  TOPIC_POINTS_GIFT(0x09a97bf8, 6, 916, 3, GAME_STATE_EVALUATION_COUNTERS + 1);
  TOPIC_POINTS_GIFT(0x09a97c6c, 7, 916, 4, GAME_STATE_EVALUATION_COUNTERS + 2);
  TOPIC_POINTS_GIFT(0x09a97ce0, 8, 917, 2, GAME_STATE_EVALUATION_COUNTERS + 3);
  TOPIC_PENDING_REWARD(0x09a97d54, 9);
  KIT_END();
}

// 0x09a97dc0 topic_item_delivery: the partner's item request answered. On the first answer with
// enough of the item, the number is taken from the pouch and then the box, the partner's record
// and points move on and the follow-up topic 85 opens at page 28 with the next reward pending;
// otherwise topic 84 opens at page 30. It leaves through talk_step_return: the conversation goes
// on. s3 the partner's RosterRecord, s4 the number still to take, s1 the local player's object
// until the pouch count replaces it.
KIT_ENTRIES(topic_item_delivery, inner(0x09a9800c));
KIT_BODY(topic_item_delivery) {
  KIT_BEGIN(topic_item_delivery);
  reg(R_S3) = partner_talk_record();
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = partner_id();
  reg(R_A2) = 4;
  KIT_CALL_NOADDR(1, game_sub::partner_state_bit_set);
  if (psp_load_u8(at(reg(R_S2), LOBBY_CONTEXT_TALK_CHOICE)) != 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 3;
    KIT_CALL_NOADDR(2, lobby_menu_sound);
    goto refused;
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, lobby_menu_sound);
  reg(R_S4) = kit::sext16(psp_load_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_SECOND)));
  reg(R_V1) = psp_load_u16(at(reg(R_S2), LOBBY_CONTEXT_REQUEST_POUCH_COUNT));
  if (kit::as_signed(kit::add(reg(R_V1), psp_load_u16(at(reg(R_S2), LOBBY_CONTEXT_REQUEST_BOX_COUNT)))) <
      kit::as_signed(reg(R_S4))) {
    goto refused;
  }
  if (reg(R_V1) != 0) {
    // taken = the smaller of the pouch count and the need; s4 keeps what is left to take.
    if (kit::as_signed(reg(R_S4)) < kit::as_signed(reg(R_V1))) reg(R_V1) = reg(R_S4);
    reg(R_S4) = kit::sub(reg(R_S4), reg(R_V1));
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_FIRST));
    reg(R_A2) = kit::sext16(kit::neg(reg(R_V1)));
    KIT_CALL_NOADDR(4, eboot::pouch_list_count_add);
    reg(R_A0) = reg(R_S1);  // the local player's object
    KIT_CALL_NOADDR(5, eboot::pouch_load_copy);
  }
  if (kit::as_signed(reg(R_S4)) > 0) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(at(reg(R_S2), LOBBY_CONTEXT_REQUEST_ITEM));
    reg(R_A2) = kit::sext16(reg(R_S4));
    KIT_CALL_NOADDR(6, eboot::box_list_item_remove);
  }
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = psp_load_u16(at(reg(R_S2), LOBBY_CONTEXT_REQUEST_ITEM));
  KIT_CALL_NOADDR(7, eboot::record_pair_table_lookup);
  reg(R_S1) = kit::sext16(reg(R_V0));
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = psp_load_u16(at(reg(R_S2), LOBBY_CONTEXT_REQUEST_ITEM));
  KIT_CALL_NOADDR(8, eboot::box_list_item_count);
  // Notice 17 when nothing of the item is left anywhere, else 16.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = kit::add(reg(R_S1), reg(R_V0)) == 0 ? 17 : 16;
  reg(R_A3) = kit::sext16(psp_load_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_FIRST)));
  KIT_CALL_NOADDR(9, eboot::ui_request_push);
  psp_store_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_FIRST), 0);
  psp_store_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_SECOND), 0);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = partner_id();
  reg(R_A2) = 15;
  KIT_CALL_NOADDR(10, game_sub::partner_points_add);
  if (TOPIC_ANSWER_IS_1()) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    reg(R_A1) = psp_load_u8(at(reg(R_S0), LOBBY_CHARACTER_RECORD));
    KIT_CALL_NOADDR(11, game_sub::partner_level_notice);
  }
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = partner_id();
  reg(R_A2) = 3;
  KIT_CALL_NOADDR(12, game_sub::partner_state_bit_clear);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = partner_id();
  reg(R_A2) = 5;
  KIT_CALL_NOADDR(13, game_sub::partner_state_bit_set);
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_MODE), TOPIC_MODE);
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_WORD_4), 85);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = partner_id();
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(14, game_sub::reward_pair_pick);
  psp_store_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_FIRST), psp_load_u16(reg(R_V0)));
  psp_store_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_SECOND), psp_load_u16(at(reg(R_V0), 2)));
  psp_store_u16(at(reg(R_S2), LOBBY_CONTEXT_TALK_PAGE), 28);
  psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP), 1);
  KIT_TAIL(talk_step_return);
refused:
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_MODE), TOPIC_MODE);
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_WORD_4), 84);
  psp_store_u16(at(reg(R_S2), LOBBY_CONTEXT_TALK_PAGE), 30);
  psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP), 1);
  KIT_TAIL(talk_step_return);

  TOPIC_PENDING_REWARD(0x09a9800c, 15);
  KIT_END();
}

// 0x09a98078 topic_item_918_stages: a0 the topic code (96, 99, 100 or 101: the table routes no
// other code here, which would run with s3-s5 as they are). s5 the number of items 918, s4 the
// stage bit set and s3 the one cleared when they are given; s1 the partner's second block. Then
// the two stored-item cases, and the conversation end with its entries.
KIT_ENTRIES(topic_item_918_stages, inner(0x09a98158), inner(0x09a981b0), inner(0x09a98200), inner(0x09a98204),
            inner(0x09a98258), resume(0x09a98260), inner(0x09a98264));
KIT_BODY(topic_item_918_stages) {
  KIT_BEGIN(topic_item_918_stages);
  if (reg(R_A0) == 101) {
    reg(R_S5) = 3;
    reg(R_S4) = 0x40;
    reg(R_S3) = 0x80;
  } else if (reg(R_A0) == 100) {
    reg(R_S5) = 2;
    reg(R_S4) = 0x10;
    reg(R_S3) = 0x20;
  } else if (reg(R_A0) == 99) {
    reg(R_S5) = 2;
    reg(R_S4) = 0x04;
    reg(R_S3) = 0x08;
  } else if (reg(R_A0) == 96) {
    reg(R_S5) = 1;
    reg(R_S4) = 0x01;
    reg(R_S3) = 0x02;
  }
  reg(R_S1) = at(partner_saved_record(), ROSTER_RECORD_VALUE_32);
  TOPIC_GIVE(1, 918, reg(R_S5) & 0xFF);
  if (TOPIC_ANSWER_IS_1()) {
    psp_store_u16(reg(R_S1), psp_load_u16(reg(R_S1)) | (reg(R_S4) & 0xFF));
    psp_store_u16(reg(R_S1), psp_load_u16(reg(R_S1)) & ~reg(R_S3) & 0xFFFF);
  }
  clear_page();
  KIT_TAIL(talk_end_unmark);

  TOPIC_STORED_ITEM(0x09a98158, 2, 1044, ROSTER_RECORD_EXCHANGE_VALUES);
  TOPIC_STORED_ITEM(0x09a981b0, 3, 1045, ROSTER_RECORD_EXCHANGE_VALUES + 1);

  KIT_LABEL(0x09a98200);  // talk_end_unmark: the partner's talk mark cleared
  psp_store_u8(at(reg(R_S0), LOBBY_CHARACTER_TALK_MARK), 0);
  KIT_LABEL(0x09a98204);  // talk_end
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_MODE), 0);
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_WORD_4), 0);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(4, eboot::camera_mode_is_1_or_2);
  if (TOPIC_ANSWER_IS_1()) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, eboot::camera_shake_request);
  }
  psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_BUSY), 0);
  psp_store_u16(at(reg(R_S2), LOBBY_CONTEXT_END_DELAY), 20);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(6, lobby_menu_sound);
  psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP), 0);
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09a98258);  // talk_step_panel_return: a0 the context
  reg(R_A1) = reg(R_S0);
  KIT_CALL(0x09a98258, item_request_panel_draw);  // resumes at talk_step_return
  kit::restore(R_RA, 28);
  KIT_LABEL(0x09a98264);  // talk_step_restore_return: ra already reloaded
  kit::restore(R_S5, 24);
  kit::restore(R_S4, 20);
  kit::restore(R_S3, 16);
  kit::restore(R_S2, 12);
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(288);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
