// The conversation drivers: the step of a plain conversation (mode 6), the topic request, and the
// step of a conversation with a topic (mode 36), whose end runs the topic's case through the
// topic table: progress flags, item rewards, counters and notices. The cases here run in the
// driver's own frame and leave through the conversation end. Lobby task thread only.
#include "game/kit/prelude.h"

#include "game/lobby_task/progress_conversation/topic_case_steps.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

u32& reg(int r) { return kit::reg(r); }
u32 at(u32 base, u32 offset) { return kit::add(base, offset); }

constexpr u32 TOPIC_MODE = 36;
// Topic codes from this one on select no case.
constexpr u32 TOPIC_CODES = 103;
// The result of a conversation step while the conversation goes on.
constexpr u32 TALK_GOES_ON = 2;
// talk_update's answers when the player closed the window (3: the second option confirmed).
constexpr u32 TALK_CLOSED = 0, TALK_CLOSED_SECOND = 3;
// The entry of the item store that the case at 0x09a96624 adds.
constexpr u32 STORE_ENTRY_ITEM = 435;
// The scratch area of talk_topic_step's frame, where that case formats its notice.
constexpr u32 FRAME_SCRATCH = 32;

}  // namespace

// a0 = the player manager, a1 = the local player index, then player_table_get (call N): v0 the
// local player's object, whose word +756 is the partner.
#define TALK_LOCAL_PLAYER(N)                                                                 \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                              \
  reg(R_A1) = psp_load_u8(at(psp_load_u32(GAME_STATE_PTR), GAME_STATE_PLAYER_INDEX));        \
  KIT_CALL_NOADDR(N, eboot::player_table_get)

// 0x09a95b70 talk_plain_step: a0 LobbyContext -> v0 2 while the conversation goes on, 0 or 3 when
// it is over. 16-byte frame: s0 the context +8, ra +12.
KIT_ENTRIES(talk_plain_step);
KIT_BODY(talk_plain_step) {
  KIT_BEGIN(talk_plain_step);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  TALK_LOCAL_PLAYER(1);
  reg(R_A1) = psp_load_u32(at(reg(R_V0), PLAYER_CHARACTER_TALK_TARGET));
  if (reg(R_A1) == 0) {
    psp_store_u32(at(reg(R_S0), LOBBY_CONTEXT_MODE), 0);
    reg(R_V0) = 3;
  } else if (kit::sext8(psp_load_u8(at(reg(R_S0), LOBBY_CONTEXT_PLAIN_TALK_STEP))) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, talk_text_step);
  } else if (psp_load_u8(at(reg(R_S0), LOBBY_CONTEXT_PLAIN_TALK_STEP)) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, talk_start);
    // Read again: a start handler may have written the step itself.
    psp_store_u8(at(reg(R_S0), LOBBY_CONTEXT_PLAIN_TALK_STEP),
                 kit::add(psp_load_u8(at(reg(R_S0), LOBBY_CONTEXT_PLAIN_TALK_STEP)), 1));
    reg(R_V0) = TALK_GOES_ON;
  } else {
    reg(R_V0) = TALK_GOES_ON;
  }
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09a95fb8 topic_request: a0 LobbyContext, a1 topic code. The next frame opens the
// conversation through talk_start.
KIT_BODY(topic_request) {
  KIT_ENTER(topic_request);
  psp_store_u32(at(reg(R_A0), LOBBY_CONTEXT_MODE), TOPIC_MODE);
  psp_store_u32(at(reg(R_A0), LOBBY_CONTEXT_WORD_4), reg(R_A1));
  for (u32 i = 0; i < 4; ++i) psp_store_u8(at(reg(R_A0), LOBBY_CONTEXT_TOPIC_TALK_STEP + i), 0);
  KIT_RETURN();
}

// A case that sets progress flag FLAG (call N).
#define TOPIC_CASE_FLAG(A, N, FLAG) \
  KIT_LABEL(A);                     \
  TOPIC_FLAG_SET(N, FLAG);          \
  KIT_TAIL(talk_end_unmark)

// A case that gives COUNT of ITEM and sets FLAG when they were given (calls N1, N2).
#define TOPIC_CASE_REWARD(A, N, ITEM, COUNT, FLAG) \
  KIT_LABEL(A);                                    \
  TOPIC_GIVE(N##1, ITEM, COUNT);                   \
  if (TOPIC_ANSWER_IS_1()) {                       \
    TOPIC_FLAG_SET(N##2, FLAG);                    \
  }                                                \
  KIT_TAIL(talk_end_unmark)

// A reward case that, once the items were given and FLAG is set, sets SECOND_FLAG too when the
// condition COND holds (calls N1 to N4).
#define TOPIC_CASE_REWARD_IF(A, N, ITEM, COUNT, FLAG, COND, SECOND_FLAG) \
  KIT_LABEL(A);                                                          \
  TOPIC_GIVE(N##1, ITEM, COUNT);                                         \
  if (TOPIC_ANSWER_IS_1()) {                                             \
    TOPIC_FLAG_SET(N##2, FLAG);                                          \
    reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);                   \
    reg(R_A1) = (COND);                                                  \
    KIT_CALL_NOADDR(N##3, game_sub::id_condition_checks);                \
    if (TOPIC_ANSWER_IS_1()) {                                           \
      TOPIC_FLAG_SET(N##4, SECOND_FLAG);                                 \
    }                                                                    \
  }                                                                      \
  KIT_TAIL(talk_end_unmark)

// The 1500 added to the capped counter, menu sound 8 and lobby message 1 (calls N1 to N3).
#define TOPIC_COUNTER_BONUS(N)                          \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);             \
  reg(R_A1) = 1500;                                     \
  KIT_CALL_NOADDR(N##1, eboot::counter_696f0_add_capped); \
  reg(R_A0) = reg(R_S2);                                \
  reg(R_A1) = 8;                                        \
  KIT_CALL_NOADDR(N##2, lobby_menu_sound);              \
  reg(R_A0) = reg(R_S2);                                \
  reg(R_A1) = 1;                                        \
  KIT_CALL_NOADDR(N##3, lobby_post_msg)

// Every lobby character's talk mark cleared, then the condition level recomputed (calls N1, N2).
#define TOPIC_MARKS_AND_LEVEL(N)                         \
  reg(R_A0) = reg(R_S2);                                 \
  KIT_CALL_NOADDR(N##1, talk_members_clear_marks);       \
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);     \
  KIT_CALL_NOADDR(N##2, game_sub::id_condition_set_1208)

// 0x09a95fd8 talk_topic_step: a0 LobbyContext. 288-byte frame: s0 +4, s1 +8, s2 +12, s3 +16,
// s4 +20, s5 +24, ra +28, scratch from +32. s0 the partner, s1 the local player's object, s2 the
// context, for the topic cases too. Every exit goes through the conversation end's entries,
// which restore the frame and return from here.
KIT_ENTRIES(talk_topic_step, inner(0x09a960fc), inner(0x09a96128), inner(0x09a96178), inner(0x09a961dc),
            inner(0x09a961f4), inner(0x09a9620c), inner(0x09a96224), inner(0x09a9625c), inner(0x09a96274),
            inner(0x09a962ac), inner(0x09a962c4), inner(0x09a962fc), inner(0x09a96314), inner(0x09a9634c),
            inner(0x09a96364), inner(0x09a9639c), inner(0x09a963b4), inner(0x09a963ec), inner(0x09a96404),
            inner(0x09a9641c), inner(0x09a96434), inner(0x09a9644c), inner(0x09a96474), inner(0x09a9648c),
            inner(0x09a964a4), inner(0x09a964bc), inner(0x09a964d4), inner(0x09a964ec), inner(0x09a96504),
            inner(0x09a9651c), inner(0x09a96534), inner(0x09a9656c), inner(0x09a96584), inner(0x09a965bc),
            inner(0x09a965d4), inner(0x09a9660c), inner(0x09a96624), inner(0x09a966ec), inner(0x09a96704),
            inner(0x09a9671c), inner(0x09a96754), inner(0x09a9678c), inner(0x09a967c4), inner(0x09a967fc),
            inner(0x09a96834), inner(0x09a9686c), inner(0x09a968a4), inner(0x09a968dc), inner(0x09a96944),
            inner(0x09a9697c), inner(0x09a969e4), inner(0x09a96a1c), inner(0x09a96a84), inner(0x09a96abc),
            inner(0x09a96af4), inner(0x09a96b2c), inner(0x09a96b64), inner(0x09a96b7c));
KIT_BODY(talk_topic_step) {
  KIT_BEGIN(talk_topic_step);
  kit::frame_open(288);
  kit::save(R_RA, 28);
  kit::save(R_S5, 24);
  kit::save(R_S4, 20);
  kit::save(R_S3, 16);
  kit::save(R_S2, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S2) = reg(R_A0);
  TALK_LOCAL_PLAYER(1);
  reg(R_S1) = reg(R_V0);
  reg(R_S0) = psp_load_u32(at(reg(R_S1), PLAYER_CHARACTER_TALK_TARGET));
  if (reg(R_S0) == 0) {
    // The partner is gone: the conversation ends without clearing a talk mark or drawing a panel.
    psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_MODE), 0);
    psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_WORD_4), 0);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    KIT_CALL_NOADDR(2, eboot::camera_mode_is_1_or_2);
    if (TOPIC_ANSWER_IS_1()) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(3, eboot::camera_shake_request);
    }
    psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_BUSY), 0);
    psp_store_u16(at(reg(R_S2), LOBBY_CONTEXT_END_DELAY), 20);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 3;
    KIT_CALL_NOADDR(4, lobby_menu_sound);
    psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP), 0);
    KIT_TAIL(talk_step_return);
  }
  if (psp_load_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP)) == 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(5, talk_start);
    // Read again: a start handler may have written the step itself.
    psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP),
                 kit::add(psp_load_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP)), 1));
    KIT_TAIL(talk_step_return);
  }
  if (psp_load_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP)) != 1) {
    kit::restore(R_RA, 28);
    KIT_TAIL(talk_step_restore_return);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;  // quiet: the closing sound is the conversation end's
  KIT_CALL_NOADDR(6, talk_update);
  if (reg(R_V0) != TALK_CLOSED && reg(R_V0) != TALK_CLOSED_SECOND) {
    reg(R_A0) = reg(R_S2);
    KIT_TAIL(talk_step_panel_return);
  }
  reg(R_A0) = psp_load_u32(at(reg(R_S2), LOBBY_CONTEXT_WORD_4));
  if (reg(R_A0) < TOPIC_CODES) KIT_JUMP(psp_load_u32(kit::add(TOPIC_TABLE, kit::mul(4, reg(R_A0)))));
  psp_store_u8(at(reg(R_S0), LOBBY_CHARACTER_TALK_MARK), 0);
  KIT_TAIL(talk_end);

  KIT_LABEL(0x09a960fc);  // flag 383, every talk mark cleared, the condition level recomputed
  TOPIC_FLAG_SET(10, 383);
  TOPIC_MARKS_AND_LEVEL(11);
  KIT_TAIL(talk_end_unmark);

  KIT_LABEL(0x09a96128);  // the counter bonus, flags 0 and 384
  TOPIC_COUNTER_BONUS(12);
  TOPIC_FLAG_SET(13, 0);
  TOPIC_FLAG_SET(14, 384);
  KIT_TAIL(talk_end_unmark);

  KIT_LABEL(0x09a96178);  // the counter bonus, flags 0 and 383, talk marks and condition level
  TOPIC_COUNTER_BONUS(15);
  TOPIC_FLAG_SET(16, 0);
  TOPIC_FLAG_SET(17, 383);
  TOPIC_MARKS_AND_LEVEL(18);
  KIT_TAIL(talk_end_unmark);

  TOPIC_CASE_FLAG(0x09a961dc, 20, 385);
  TOPIC_CASE_FLAG(0x09a961f4, 21, 386);
  TOPIC_CASE_FLAG(0x09a9620c, 22, 387);
  TOPIC_CASE_REWARD(0x09a96224, 23, 907, 1, 388);
  TOPIC_CASE_FLAG(0x09a9625c, 24, 389);
  TOPIC_CASE_REWARD(0x09a96274, 25, 907, 2, 390);
  TOPIC_CASE_FLAG(0x09a962ac, 26, 391);
  TOPIC_CASE_REWARD(0x09a962c4, 27, 907, 4, 392);
  TOPIC_CASE_FLAG(0x09a962fc, 28, 393);
  TOPIC_CASE_REWARD(0x09a96314, 29, 907, 8, 394);
  TOPIC_CASE_FLAG(0x09a9634c, 30, 395);
  TOPIC_CASE_REWARD(0x09a96364, 31, 914, 1, 396);
  TOPIC_CASE_FLAG(0x09a9639c, 32, 397);
  TOPIC_CASE_REWARD(0x09a963b4, 33, 908, 2, 398);
  TOPIC_CASE_FLAG(0x09a963ec, 34, 399);
  TOPIC_CASE_FLAG(0x09a96404, 35, 400);
  TOPIC_CASE_FLAG(0x09a9641c, 36, 401);
  TOPIC_CASE_FLAG(0x09a96434, 37, 1);

  KIT_LABEL(0x09a9644c);  // flags 1 and 219
  TOPIC_FLAG_SET(38, 1);
  TOPIC_FLAG_SET(39, 219);
  KIT_TAIL(talk_end_unmark);

  TOPIC_CASE_FLAG(0x09a96474, 40, 3);
  TOPIC_CASE_FLAG(0x09a9648c, 41, 5);
  TOPIC_CASE_FLAG(0x09a964a4, 42, 10);
  TOPIC_CASE_FLAG(0x09a964bc, 43, 11);
  TOPIC_CASE_FLAG(0x09a964d4, 44, 92);
  TOPIC_CASE_FLAG(0x09a964ec, 45, 190);
  TOPIC_CASE_FLAG(0x09a96504, 46, 191);
  TOPIC_CASE_FLAG(0x09a9651c, 47, 192);
  TOPIC_CASE_REWARD(0x09a96534, 48, 903, 3, 193);
  TOPIC_CASE_FLAG(0x09a9656c, 49, 194);
  TOPIC_CASE_REWARD(0x09a96584, 50, 904, 1, 195);
  TOPIC_CASE_FLAG(0x09a965bc, 51, 196);
  TOPIC_CASE_REWARD(0x09a965d4, 52, 904, 3, 197);
  TOPIC_CASE_FLAG(0x09a9660c, 53, 198);

  KIT_LABEL(0x09a96624);  // the store entry 435 and flag 199, or the no-room notice
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = STORE_ENTRY_ITEM;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(54, eboot::store_entry_list_add);
  if ((reg(R_V0) & 0xFFFF) != 0xFFFF) {
    TOPIC_FLAG_SET(55, 199);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = 8;
    reg(R_A2) = 0;
    reg(R_A3) = STORE_ENTRY_ITEM;
    KIT_CALL_NOADDR(56, eboot::ui_request_push);
  } else {
    // s1 the notice's first text, s3 the item's record, as scratch of this case.
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(NO_ROOM_NOTICE_TEXT_IDS);
    KIT_CALL_NOADDR(57, lobby_msg_text);
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = STORE_ENTRY_ITEM;
    KIT_CALL_NOADDR(58, eboot::game_data_table7_record);
    reg(R_S3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(NO_ROOM_NOTICE_TEXT_IDS + 2);
    KIT_CALL_NOADDR(59, lobby_msg_text);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = at(reg(R_SP), FRAME_SCRATCH);
    reg(R_A1) = NO_ROOM_NOTICE_FORMAT;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = reg(R_S3);
    KIT_CALL_NOADDR(60, eboot::sprintf);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = at(reg(R_SP), FRAME_SCRATCH);
    KIT_CALL_NOADDR(61, eboot::ui_request_push_alloc);
  }
  KIT_TAIL(talk_end_unmark);

  TOPIC_CASE_FLAG(0x09a966ec, 62, 12);
  TOPIC_CASE_FLAG(0x09a96704, 63, 28);
  TOPIC_CASE_REWARD(0x09a9671c, 64, 6, 1, 35);
  TOPIC_CASE_REWARD(0x09a96754, 65, 912, 1, 36);
  TOPIC_CASE_REWARD(0x09a9678c, 66, 913, 1, 45);
  TOPIC_CASE_REWARD(0x09a967c4, 67, 223, 5, 82);
  TOPIC_CASE_REWARD(0x09a967fc, 68, 944, 5, 83);
  TOPIC_CASE_REWARD(0x09a96834, 69, 945, 5, 84);
  TOPIC_CASE_REWARD(0x09a9686c, 70, 224, 3, 85);
  TOPIC_CASE_REWARD(0x09a968a4, 71, 946, 5, 86);
  TOPIC_CASE_REWARD_IF(0x09a968dc, 72, 225, 3, 87, 101, 454);
  TOPIC_CASE_REWARD(0x09a96944, 73, 225, 5, 447);
  TOPIC_CASE_REWARD_IF(0x09a9697c, 74, 947, 5, 88, 103, 455);
  TOPIC_CASE_REWARD(0x09a969e4, 75, 947, 5, 448);
  TOPIC_CASE_REWARD_IF(0x09a96a1c, 76, 226, 3, 89, 105, 456);
  TOPIC_CASE_REWARD(0x09a96a84, 77, 226, 5, 449);
  TOPIC_CASE_REWARD(0x09a96abc, 78, 226, 10, 450);
  TOPIC_CASE_REWARD(0x09a96af4, 79, 227, 5, 451);
  TOPIC_CASE_REWARD(0x09a96b2c, 80, 228, 3, 452);
  TOPIC_CASE_FLAG(0x09a96b64, 81, 453);
  TOPIC_CASE_FLAG(0x09a96b7c, 82, 367);
  KIT_END();
}

}  // namespace game::lobby_task
