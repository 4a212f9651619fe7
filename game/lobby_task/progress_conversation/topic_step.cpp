// The conversation drivers: the step of a plain conversation (mode 6), the topic request, and the
// step of a conversation with a topic (mode 36), whose end runs the topic's case through the
// topic table: progress flags, item rewards and stored gifts, the story chain, counters, notices
// and the item delivery. The cases are blocks of the topic step, run in its frame, and leave
// through the conversation end, which returns from it. Lobby task thread only.
#include "game/kit/prelude.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/progress_conversation/topic_case_steps.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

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

// A stored count above this is handed over as this many.
constexpr u32 STORED_GIFT_MAX = 99;
// Scheme bytes from this one on give item 921.
constexpr u32 GIFT_SCHEMES = 7;
// The item that closes every rotation and puts the step back to 0.
constexpr u32 ROTATION_CLOSING_ITEM = 921;

u32 rotation_step() { return kit::sext8(psp_load_u8(kit::add(game_state(), GAME_STATE_ROTATING_GIFT_STEP))); }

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

// 0x09a95b70 talk_plain_step: a0 LobbyContext -> v0 2 while the conversation goes on, 0 or 3 when
// it is over. 16-byte frame: s0 the context +8, ra +12.
constexpr kit::frame_layout TALK_PLAIN_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(talk_plain_step);
KIT_BODY(talk_plain_step) {
  KIT_BEGIN(talk_plain_step);
  KIT_FRAME_OPEN(TALK_PLAIN_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR),
                       psp_load_u8(at(psp_load_u32(GAME_STATE_PTR), GAME_STATE_PLAYER_INDEX)));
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
  KIT_FRAME_RETURN();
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
#define TOPIC_CASE_FLAG(A, N, FLAG)                                                              \
  KIT_LABEL(A);                                                                                  \
  KIT_CALL_NOADDR_WITH(N, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), FLAG); \
  goto end_unmark

// A case that gives COUNT of ITEM and sets FLAG when they were given (calls N1, N2).
#define TOPIC_CASE_REWARD(A, N, ITEM, COUNT, FLAG)                                                    \
  KIT_LABEL(A);                                                                                       \
  KIT_CALL_NOADDR_WITH(N##1, ::game::lobby_task::give_item_if_room, kit::reg(R_S2), ITEM, COUNT);     \
  if (TOPIC_ANSWER_IS_1()) {                                                                          \
    KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), FLAG); \
  }                                                                                                   \
  goto end_unmark

// A reward case that, once the items were given and FLAG is set, sets SECOND_FLAG too when the
// condition COND holds (calls N1 to N4).
#define TOPIC_CASE_REWARD_IF(A, N, ITEM, COUNT, FLAG, COND, SECOND_FLAG)                                       \
  KIT_LABEL(A);                                                                                                \
  KIT_CALL_NOADDR_WITH(N##1, ::game::lobby_task::give_item_if_room, kit::reg(R_S2), ITEM, COUNT);              \
  if (TOPIC_ANSWER_IS_1()) {                                                                                   \
    KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), FLAG);          \
    reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);                                                         \
    reg(R_A1) = (COND);                                                                                        \
    KIT_CALL_NOADDR(N##3, game_sub::id_condition_checks);                                                      \
    if (TOPIC_ANSWER_IS_1()) {                                                                                 \
      KIT_CALL_NOADDR_WITH(N##4, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), SECOND_FLAG); \
    }                                                                                                          \
  }                                                                                                            \
  goto end_unmark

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

// The stored count at GameState + COUNT (clamped to 99) of ITEM handed over, the count emptied
// when given (call N). s1 holds the count's address across the gift.
#define TOPIC_STORED_GIFT(N, ITEM, COUNT)                                                                       \
  reg(R_S1) = kit::add(game_state(), COUNT);                                                                    \
  if (psp_load_u8(reg(R_S1)) > STORED_GIFT_MAX) psp_store_u8(reg(R_S1), STORED_GIFT_MAX);                       \
  KIT_CALL_NOADDR_WITH(N, ::game::lobby_task::give_item_if_room, kit::reg(R_S2), ITEM, psp_load_u8(reg(R_S1))); \
  if (TOPIC_ANSWER_IS_1()) psp_store_u8(reg(R_S1), 0);                                                          \
  goto end_unmark

// After an accepted rotating gift: the own profile's count / 100 recorded (its low 16 bits) and
// the next step, in s1, stored.
#define GIFT_ROTATION_ACCEPTED()                                                                      \
  if (TOPIC_ANSWER_IS_1()) {                                                                          \
    reg(R_V1) = game_state();                                                                         \
    kit::divu(psp_load_u32(kit::add(reg(R_V1), GAME_STATE_OWN_PROFILE + RECORD_SHEET_COUNT)), 100);   \
    psp_store_u16(kit::add(reg(R_V1), GAME_STATE_ROTATING_GIFT_HUNDREDTH), guest_regs.lo & 0xFFFF);   \
    psp_store_u8(kit::add(reg(R_V1), GAME_STATE_ROTATING_GIFT_STEP), reg(R_S1));                      \
  }                                                                                                   \
  goto end_unmark

// A rotating gift entry at A whose steps 0 to LAST give items 922 onwards and advance the step;
// any other step gives item 921 and sets it back to 0 (call N). s1 holds the next step across
// the gift.
#define GIFT_ROTATION(A, N, LAST)                                                               \
  KIT_LABEL(A);                                                                                 \
  reg(R_V1) = rotation_step();                                                                  \
  if (kit::as_signed(reg(R_V1)) >= 0 && kit::as_signed(reg(R_V1)) <= (LAST)) {                  \
    reg(R_A1) = kit::add(922, reg(R_V1));                                                       \
    reg(R_S1) = kit::add(reg(R_V1), 1);                                                         \
  } else {                                                                                      \
    reg(R_A1) = ROTATION_CLOSING_ITEM;                                                          \
    reg(R_S1) = 0;                                                                              \
  }                                                                                             \
  KIT_CALL_NOADDR_WITH(N, ::game::lobby_task::give_item_if_room, kit::reg(R_S2), reg(R_A1), 1); \
  GIFT_ROTATION_ACCEPTED()

// The chain's stage flags up to stage k, always in this ascending order (calls N1, N2, ...).
#define CHAIN_STAGES_1(N) KIT_CALL_NOADDR_WITH(N##1, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 369)
#define CHAIN_STAGES_2(N) CHAIN_STAGES_1(N); KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 370)
#define CHAIN_STAGES_3(N) CHAIN_STAGES_2(N); KIT_CALL_NOADDR_WITH(N##3, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 371)
#define CHAIN_STAGES_4(N) CHAIN_STAGES_3(N); KIT_CALL_NOADDR_WITH(N##4, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 373)
#define CHAIN_STAGES_5(N) CHAIN_STAGES_4(N); KIT_CALL_NOADDR_WITH(N##5, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 375)
#define CHAIN_STAGES_6(N) CHAIN_STAGES_5(N); KIT_CALL_NOADDR_WITH(N##6, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 377)
#define CHAIN_STAGES_7(N) CHAIN_STAGES_6(N); KIT_CALL_NOADDR_WITH(N##7, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 379)
#define CHAIN_STAGES_8(N) CHAIN_STAGES_7(N); KIT_CALL_NOADDR_WITH(N##8, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 459)
#define CHAIN_STAGES_9(N) CHAIN_STAGES_8(N); KIT_CALL_NOADDR_WITH(N##9, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 461)
#define CHAIN_STAGES_10(N) CHAIN_STAGES_9(N); KIT_CALL_NOADDR_WITH(N##0, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 463)

// A stage case at A: the stage flags up to its stage, then the conversation end (calls N1, ...).
#define TOPIC_CHAIN_STAGE(A, N, STAGES) \
  KIT_LABEL(A);                         \
  STAGES(N);                            \
  goto end_unmark

// A reward case at A: COUNT of item ITEM through give_item_if_room (call N1); only when they were
// given (the low byte 1) its reward flag (N2) and then the stage flags up to its stage (N31, ...).
#define TOPIC_CHAIN_REWARD(A, N, ITEM, COUNT, REWARD_FLAG, STAGES)                                           \
  KIT_LABEL(A);                                                                                              \
  KIT_CALL_NOADDR_WITH(N##1, ::game::lobby_task::give_item_if_room, kit::reg(R_S2), ITEM, COUNT);            \
  if (TOPIC_ANSWER_IS_1()) {                                                                                 \
    KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), REWARD_FLAG); \
    STAGES(N##3);                                                                                            \
  }                                                                                                          \
  goto end_unmark

// The gift of COUNT of ITEM that, when given, lowers the gift counter COUNTER of GameState by 10,
// never below 0 (call N).
#define TOPIC_POINTS_GIFT(A, N, ITEM, COUNT, COUNTER)                                          \
  KIT_LABEL(A);                                                                                \
  KIT_CALL_NOADDR_WITH(N, ::game::lobby_task::give_item_if_room, kit::reg(R_S2), ITEM, COUNT); \
  if (TOPIC_ANSWER_IS_1()) {                                                                   \
    reg(R_V1) = at(psp_load_u32(GAME_STATE_PTR), COUNTER);                                     \
    psp_store_u8(reg(R_V1), kit::sub(psp_load_u8(reg(R_V1)), 10));                             \
    if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_V1)))) < 0) psp_store_u8(reg(R_V1), 0);    \
  }                                                                                            \
  clear_page();                                                                                \
  goto end_unmark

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
  goto end_unmark

// The stored count STORED (a byte of the partner's second block) of ITEM handed over, and
// emptied when given (call N). s1 holds the block across the gift.
#define TOPIC_STORED_ITEM(A, N, ITEM, STORED)                                                                   \
  KIT_LABEL(A);                                                                                                 \
  reg(R_S1) = at(partner_saved_record(), STORED);                                                               \
  KIT_CALL_NOADDR_WITH(N, ::game::lobby_task::give_item_if_room, kit::reg(R_S2), ITEM, psp_load_u8(reg(R_S1))); \
  if (TOPIC_ANSWER_IS_1()) psp_store_u8(reg(R_S1), 0);                                                          \
  clear_page();                                                                                                 \
  goto end_unmark

// 0x09a95fd8 talk_topic_step: a0 LobbyContext. 288-byte frame: s0 +4, s1 +8, s2 +12, s3 +16,
// s4 +20, s5 +24, ra +28, scratch from +32. s0 the partner, s1 the local player's object, s2 the
// context, for the topic cases too. One guest routine: the topic cases, reached through the
// topic table (and the rotating gift's table), run in its frame, and every exit goes through the
// conversation end's entries (0x09a98200 on), which restore the frame and return from here. The
// cases' calls are numbered by block: below 100 here, 90nn the gifts, 91nn the story chain (with
// the stage flags pasted on), 92nn to 95nn the item cases and the end.
constexpr kit::frame_layout TALK_TOPIC_STEP_FRAME{
    288, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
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
            inner(0x09a96af4), inner(0x09a96b2c), inner(0x09a96b64), inner(0x09a96b7c), inner(0x09a96b94),
            inner(0x09a96c08), inner(0x09a96c7c), inner(0x09a96cc4), inner(0x09a96cc8), inner(0x09a96d30),
            inner(0x09a96ddc), inner(0x09a96e9c), inner(0x09a96f70), inner(0x09a96f88), inner(0x09a96fa0),
            inner(0x09a96fc8), inner(0x09a97000), inner(0x09a97068), inner(0x09a970b0), inner(0x09a97128),
            inner(0x09a97180), inner(0x09a97208), inner(0x09a97270), inner(0x09a97308), inner(0x09a97380),
            inner(0x09a97428), inner(0x09a974d0), inner(0x09a97578), inner(0x09a97600), inner(0x09a976b8),
            inner(0x09a97750), inner(0x09a97818), inner(0x09a978c0), inner(0x09a97998), inner(0x09a97a40),
            inner(0x09a97b18), inner(0x09a97b40), inner(0x09a97b84), inner(0x09a97bf8), inner(0x09a97c6c),
            inner(0x09a97ce0), inner(0x09a97d54), inner(0x09a97dc0), inner(0x09a9800c), inner(0x09a98078),
            inner(0x09a98158), inner(0x09a981b0), inner(0x09a98200), inner(0x09a98204), inner(0x09a98258),
            resume(0x09a98260), inner(0x09a98264));
KIT_BODY(talk_topic_step) {
  KIT_BEGIN(talk_topic_step);
  KIT_FRAME_OPEN(TALK_TOPIC_STEP_FRAME);
  reg(R_S2) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR),
                       psp_load_u8(at(psp_load_u32(GAME_STATE_PTR), GAME_STATE_PLAYER_INDEX)));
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
    goto step_return;
  }
  if (psp_load_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP)) == 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(5, talk_start);
    // Read again: a start handler may have written the step itself.
    psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP),
                 kit::add(psp_load_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP)), 1));
    goto step_return;
  }
  if (psp_load_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP)) != 1) {
    KIT_FRAME_RELOAD_RA();
    goto restore_return;
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;  // quiet: the closing sound is the conversation end's
  KIT_CALL_NOADDR(6, talk_update);
  if (reg(R_V0) != TALK_CLOSED && reg(R_V0) != TALK_CLOSED_SECOND) {
    reg(R_A0) = reg(R_S2);
    goto panel_return;
  }
  reg(R_A0) = psp_load_u32(at(reg(R_S2), LOBBY_CONTEXT_WORD_4));
  if (reg(R_A0) < TOPIC_CODES) KIT_JUMP(psp_load_u32(kit::add(TOPIC_TABLE, kit::mul(4, reg(R_A0)))));
  psp_store_u8(at(reg(R_S0), LOBBY_CHARACTER_TALK_MARK), 0);
  goto end;

  KIT_LABEL(0x09a960fc);  // flag 383, every talk mark cleared, the condition level recomputed
  KIT_CALL_NOADDR_WITH(10, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 383);
  TOPIC_MARKS_AND_LEVEL(11);
  goto end_unmark;

  KIT_LABEL(0x09a96128);  // the counter bonus, flags 0 and 384
  TOPIC_COUNTER_BONUS(12);
  KIT_CALL_NOADDR_WITH(13, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 0);
  KIT_CALL_NOADDR_WITH(14, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 384);
  goto end_unmark;

  KIT_LABEL(0x09a96178);  // the counter bonus, flags 0 and 383, talk marks and condition level
  TOPIC_COUNTER_BONUS(15);
  KIT_CALL_NOADDR_WITH(16, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 0);
  KIT_CALL_NOADDR_WITH(17, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 383);
  TOPIC_MARKS_AND_LEVEL(18);
  goto end_unmark;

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
  KIT_CALL_NOADDR_WITH(38, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 1);
  KIT_CALL_NOADDR_WITH(39, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 219);
  goto end_unmark;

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
    KIT_CALL_NOADDR_WITH(55, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 199);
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
  goto end_unmark;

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

  // 0x09a96b94 topic_stored_gift: the stored items 919; at 0x09a96c08 the same for items 920.
  KIT_LABEL(0x09a96b94);
  TOPIC_STORED_GIFT(9001, 919, GAME_STATE_STORED_GIFT_COUNTS);
  KIT_LABEL(0x09a96c08);
  TOPIC_STORED_GIFT(9002, 920, GAME_STATE_STORED_GIFT_COUNTS + 1);

  // 0x09a96c7c topic_rotating_gift: the own profile's scheme byte picks the gift entry through
  // the rotating gift table (a0 still the list window's word); schemes of 7 and more give item
  // 921. gift_921_reset at 0x09a96cc8 gives with the context in a0, which 0x09a96cc4 puts there.
  KIT_LABEL(0x09a96c7c);
  reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);
  reg(R_A1) = kit::add(game_state(), GAME_STATE_OWN_PROFILE);
  KIT_CALL_NOADDR(9011, eboot::rec_get_b152);
  if (reg(R_V0) < GIFT_SCHEMES) KIT_JUMP(psp_load_u32(kit::add(ROTATING_GIFT_TABLE, kit::mul(4, reg(R_V0)))));
  // Schemes of 7 and more: the context in a0 and on at 0x09a96cc8, as the entry 0x09a96cc4 does.
  KIT_LABEL(0x09a96cc4);
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09a96cc8);  // gift_921_reset: a0 the context
  reg(R_A1) = ROTATION_CLOSING_ITEM;
  reg(R_A2) = 1;
  reg(R_S1) = 0;
  KIT_CALL_NOADDR(9012, give_item_if_room);
  GIFT_ROTATION_ACCEPTED();

  // 0x09a96d30 gift_rotation_2: 922, then 921.
  GIFT_ROTATION(0x09a96d30, 9021, 0);
  // 0x09a96ddc gift_rotation_3: 922, 923, then 921.
  GIFT_ROTATION(0x09a96ddc, 9022, 1);
  // 0x09a96e9c gift_rotation_4: 922, 923, 924, then 921.
  GIFT_ROTATION(0x09a96e9c, 9023, 2);

  // The story chain: each case records one step of it in the progress flags, the reward cases
  // only once their items were handed over.
  // 0x09a96f70 topic_flag_368: flag 368, which stands outside the chain.
  KIT_LABEL(0x09a96f70);
  KIT_CALL_NOADDR_WITH(9100, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 368);
  goto end_unmark;

  // 0x09a96f88 topic_chain_stage_1
  TOPIC_CHAIN_STAGE(0x09a96f88, 9101, CHAIN_STAGES_1);
  // 0x09a96fa0 topic_chain_stage_2
  TOPIC_CHAIN_STAGE(0x09a96fa0, 9102, CHAIN_STAGES_2);
  // 0x09a96fc8 topic_chain_stage_3
  TOPIC_CHAIN_STAGE(0x09a96fc8, 9103, CHAIN_STAGES_3);
  // 0x09a97000 topic_chain_reward_372
  TOPIC_CHAIN_REWARD(0x09a97000, 9104, 907, 10, 372, CHAIN_STAGES_3);
  // 0x09a97068 topic_chain_stage_4
  TOPIC_CHAIN_STAGE(0x09a97068, 9105, CHAIN_STAGES_4);
  // 0x09a970b0 topic_chain_reward_374
  TOPIC_CHAIN_REWARD(0x09a970b0, 9106, 914, 1, 374, CHAIN_STAGES_4);
  // 0x09a97128 topic_chain_stage_5
  TOPIC_CHAIN_STAGE(0x09a97128, 9107, CHAIN_STAGES_5);
  // 0x09a97180 topic_chain_reward_376
  TOPIC_CHAIN_REWARD(0x09a97180, 9108, 908, 1, 376, CHAIN_STAGES_5);
  // 0x09a97208 topic_chain_stage_6
  TOPIC_CHAIN_STAGE(0x09a97208, 9109, CHAIN_STAGES_6);
  // 0x09a97270 topic_chain_reward_378
  TOPIC_CHAIN_REWARD(0x09a97270, 9110, 908, 2, 378, CHAIN_STAGES_6);
  // 0x09a97308 topic_chain_stage_7
  TOPIC_CHAIN_STAGE(0x09a97308, 9111, CHAIN_STAGES_7);
  // 0x09a97380 topic_chain_reward_380
  TOPIC_CHAIN_REWARD(0x09a97380, 9112, 915, 1, 380, CHAIN_STAGES_7);
  // 0x09a97428 topic_chain_reward_381
  TOPIC_CHAIN_REWARD(0x09a97428, 9113, 908, 5, 381, CHAIN_STAGES_7);
  // 0x09a974d0 topic_chain_reward_458
  TOPIC_CHAIN_REWARD(0x09a974d0, 9114, 904, 3, 458, CHAIN_STAGES_7);
  // 0x09a97578 topic_chain_stage_8
  TOPIC_CHAIN_STAGE(0x09a97578, 9115, CHAIN_STAGES_8);
  // 0x09a97600 topic_chain_reward_460
  TOPIC_CHAIN_REWARD(0x09a97600, 9116, 904, 5, 460, CHAIN_STAGES_8);
  // 0x09a976b8 topic_chain_stage_9
  TOPIC_CHAIN_STAGE(0x09a976b8, 9117, CHAIN_STAGES_9);
  // 0x09a97750 topic_chain_reward_462
  TOPIC_CHAIN_REWARD(0x09a97750, 9118, 905, 1, 462, CHAIN_STAGES_9);
  // 0x09a97818 topic_chain_stage_10
  TOPIC_CHAIN_STAGE(0x09a97818, 9119, CHAIN_STAGES_10);
  // 0x09a978c0 topic_chain_reward_464
  TOPIC_CHAIN_REWARD(0x09a978c0, 9120, 905, 5, 464, CHAIN_STAGES_10);
  // 0x09a97998 topic_chain_reward_382: stops at stage 7 although it lies after the stage-10 cases.
  TOPIC_CHAIN_REWARD(0x09a97998, 9121, 226, 10, 382, CHAIN_STAGES_7);
  // 0x09a97a40 topic_chain_reward_465
  TOPIC_CHAIN_REWARD(0x09a97a40, 9122, 228, 20, 465, CHAIN_STAGES_10);

  // 0x09a97b18 topic_flags_457_367
  KIT_LABEL(0x09a97b18);
  KIT_CALL_NOADDR_WITH(9201, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 457);
  KIT_CALL_NOADDR_WITH(9202, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 367);
  goto end_unmark;

  // 0x09a97b40 topic_flag_466_notice: flag 466, lobby notice 22 and the state bits of 58; then the
  // four gift-counter cases and the pending reward, entered by the topic table too.
  KIT_LABEL(0x09a97b40);
  KIT_CALL_NOADDR_WITH(9301, ::game::eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 466);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 22;
  KIT_CALL_NOADDR(9302, lobby_post_msg);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 58;
  KIT_CALL_NOADDR(9303, eboot::state_bits_6ade8_set);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 58;
  KIT_CALL_NOADDR(9304, eboot::state_bits_6adf0_clear_by_id);
  goto end_unmark;

  TOPIC_POINTS_GIFT(0x09a97b84, 9305, 916, 2, GAME_STATE_EVALUATION_COUNTERS);
  TOPIC_POINTS_GIFT(0x09a97bf8, 9306, 916, 3, GAME_STATE_EVALUATION_COUNTERS + 1);
  TOPIC_POINTS_GIFT(0x09a97c6c, 9307, 916, 4, GAME_STATE_EVALUATION_COUNTERS + 2);
  TOPIC_POINTS_GIFT(0x09a97ce0, 9308, 917, 2, GAME_STATE_EVALUATION_COUNTERS + 3);
  TOPIC_PENDING_REWARD(0x09a97d54, 9309);

  // 0x09a97dc0 topic_item_delivery: the partner's item request answered. On the first answer with
  // enough of the item, the number is taken from the pouch and then the box, the partner's record
  // and points move on and the follow-up topic 85 opens at page 28 with the next reward pending;
  // otherwise topic 84 opens at page 30. It leaves through talk_step_return: the conversation goes
  // on. s3 the partner's RosterRecord, s4 the number still to take, s1 the local player's object
  // until the pouch count replaces it.
  KIT_LABEL(0x09a97dc0);
  reg(R_S3) = partner_talk_record();
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = partner_id();
  reg(R_A2) = 4;
  KIT_CALL_NOADDR(9401, game_sub::partner_state_bit_set);
  if (psp_load_u8(at(reg(R_S2), LOBBY_CONTEXT_TALK_CHOICE)) != 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 3;
    KIT_CALL_NOADDR(9402, lobby_menu_sound);
    goto refused;
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(9403, lobby_menu_sound);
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
    KIT_CALL_NOADDR(9404, eboot::pouch_list_count_add);
    reg(R_A0) = reg(R_S1);  // the local player's object
    KIT_CALL_NOADDR(9405, eboot::pouch_load_copy);
  }
  if (kit::as_signed(reg(R_S4)) > 0) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(at(reg(R_S2), LOBBY_CONTEXT_REQUEST_ITEM));
    reg(R_A2) = kit::sext16(reg(R_S4));
    KIT_CALL_NOADDR(9406, eboot::box_list_item_remove);
  }
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = psp_load_u16(at(reg(R_S2), LOBBY_CONTEXT_REQUEST_ITEM));
  KIT_CALL_NOADDR(9407, eboot::record_pair_table_lookup);
  reg(R_S1) = kit::sext16(reg(R_V0));
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = psp_load_u16(at(reg(R_S2), LOBBY_CONTEXT_REQUEST_ITEM));
  KIT_CALL_NOADDR(9408, eboot::box_list_item_count);
  // Notice 17 when nothing of the item is left anywhere, else 16.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = kit::add(reg(R_S1), reg(R_V0)) == 0 ? 17 : 16;
  reg(R_A3) = kit::sext16(psp_load_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_FIRST)));
  KIT_CALL_NOADDR(9409, eboot::ui_request_push);
  psp_store_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_FIRST), 0);
  psp_store_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_SECOND), 0);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = partner_id();
  reg(R_A2) = 15;
  KIT_CALL_NOADDR(9410, game_sub::partner_points_add);
  if (TOPIC_ANSWER_IS_1()) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    reg(R_A1) = psp_load_u8(at(reg(R_S0), LOBBY_CHARACTER_RECORD));
    KIT_CALL_NOADDR(9411, game_sub::partner_level_notice);
  }
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = partner_id();
  reg(R_A2) = 3;
  KIT_CALL_NOADDR(9412, game_sub::partner_state_bit_clear);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = partner_id();
  reg(R_A2) = 5;
  KIT_CALL_NOADDR(9413, game_sub::partner_state_bit_set);
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_MODE), TOPIC_MODE);
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_WORD_4), 85);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = partner_id();
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(9414, game_sub::reward_pair_pick);
  psp_store_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_FIRST), psp_load_u16(reg(R_V0)));
  psp_store_u16(at(reg(R_S3), ROSTER_RECORD_ENTRY_SECOND), psp_load_u16(at(reg(R_V0), 2)));
  psp_store_u16(at(reg(R_S2), LOBBY_CONTEXT_TALK_PAGE), 28);
  psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP), 1);
  goto step_return;
refused:
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_MODE), TOPIC_MODE);
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_WORD_4), 84);
  psp_store_u16(at(reg(R_S2), LOBBY_CONTEXT_TALK_PAGE), 30);
  psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP), 1);
  goto step_return;

  TOPIC_PENDING_REWARD(0x09a9800c, 9415);

  // 0x09a98078 topic_item_918_stages: a0 the topic code (96, 99, 100 or 101: the table routes no
  // other code here, which would run with s3-s5 as they are). s5 the number of items 918, s4 the
  // stage bit set and s3 the one cleared when they are given; s1 the partner's second block. Then
  // the two stored-item cases, and the conversation end with its entries.
  KIT_LABEL(0x09a98078);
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
  KIT_CALL_NOADDR_WITH(9501, ::game::lobby_task::give_item_if_room, kit::reg(R_S2), 918, reg(R_S5) & 0xFF);
  if (TOPIC_ANSWER_IS_1()) {
    psp_store_u16(reg(R_S1), psp_load_u16(reg(R_S1)) | (reg(R_S4) & 0xFF));
    psp_store_u16(reg(R_S1), psp_load_u16(reg(R_S1)) & ~reg(R_S3) & 0xFFFF);
  }
  clear_page();
  goto end_unmark;

  TOPIC_STORED_ITEM(0x09a98158, 9502, 1044, ROSTER_RECORD_EXCHANGE_VALUES);
  TOPIC_STORED_ITEM(0x09a981b0, 9503, 1045, ROSTER_RECORD_EXCHANGE_VALUES + 1);

  KIT_LABEL(0x09a98200);  // talk_end_unmark: the partner's talk mark cleared
end_unmark:
  psp_store_u8(at(reg(R_S0), LOBBY_CHARACTER_TALK_MARK), 0);
  KIT_LABEL(0x09a98204);  // talk_end
end:
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_MODE), 0);
  psp_store_u32(at(reg(R_S2), LOBBY_CONTEXT_WORD_4), 0);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(9504, eboot::camera_mode_is_1_or_2);
  if (TOPIC_ANSWER_IS_1()) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(9505, eboot::camera_shake_request);
  }
  psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_BUSY), 0);
  psp_store_u16(at(reg(R_S2), LOBBY_CONTEXT_END_DELAY), 20);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(9506, lobby_menu_sound);
  psp_store_u8(at(reg(R_S2), LOBBY_CONTEXT_TOPIC_TALK_STEP), 0);
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09a98258);  // talk_step_panel_return: a0 the context
panel_return:
  reg(R_A1) = reg(R_S0);
  KIT_CALL(0x09a98258, item_request_panel_draw);  // resumes at talk_step_return
step_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a98264);  // talk_step_restore_return: ra already reloaded
restore_return:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
