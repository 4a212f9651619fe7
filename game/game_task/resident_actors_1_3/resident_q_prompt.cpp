// ResidentActorQ's conversation: the reach test, opening a prompt, the per-frame prompt update
// (the lock held, the text with the wanted item's name shown, the answer cursor, the confirm)
// with the answer handlers it jumps to (close, exchange search, gift, give, trade, gift choice,
// branch, continue, random prompts), and the weighted gift draw. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/prompt_record.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/resident_actors_1_3/resident_actor_q.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"

namespace game::game_task {
namespace {

constexpr u32 ANSWER_TYPES = 10;
constexpr u32 NAME_MARK = '#';
constexpr u32 LOCK_OPEN = 10, LOCK_HELD = 5;
constexpr u32 TIMER_FULL = 1000;
constexpr u32 CONFIRM_CUT_MIN = 11;
constexpr u32 TWO_ANSWER_DELAY = 30;
constexpr u32 PAD_LEFT = 0x80, PAD_RIGHT = 0x20;
constexpr u32 CLOSE_SOUND = 20, CURSOR_SOUND = 22, FIRST_SOUND = 33, SECOND_SOUND = 32;
constexpr f32 REACH = 500.0f;
constexpr u32 GIFT_PROMPT = 9, EXCHANGE_PROMPT = 10, NO_ROOM_PROMPT = 12, DECLINED_TRADE_PROMPT = 8;
constexpr u32 TALK_GESTURE_MINOR = 9;

bool two_answers(u32 type) { return type == 5 || type == 4 || type == 1; }
u32 prompt_record(u32 actor) { return PROMPTS + PROMPT_RECORD_SIZE * psp_load_u16(actor + RESIDENT_ACTOR_Q_PROMPT_ID); }
// The writes of opening prompt n (the player's lock included).
void open_prompt(u32 actor, u32 player, u32 n) {
  psp_store_u8(player + PLAYER_CHARACTER_NO_START_MENU, LOCK_OPEN);
  psp_store_u16(actor + RESIDENT_ACTOR_Q_PROMPT_EXTRA, 0);
  psp_store_u16(actor + RESIDENT_ACTOR_Q_PROMPT_ID, n);
  psp_store_u16(actor + RESIDENT_ACTOR_Q_PROMPT_TIMER, 0);
  psp_store_u8(actor + RESIDENT_ACTOR_Q_ANSWER_CURSOR, 1);
  psp_store_u16(actor + RESIDENT_ACTOR_Q_ANSWER_DELAY,
                two_answers(psp_load_u8(PROMPTS + PROMPT_RECORD_SIZE * (n & 0xFFFF) + PROMPT_RECORD_ANSWER_TYPE)) ? TWO_ANSWER_DELAY : 0);
}

// The trade's follow-up prompt and count by the prompt answered (0: none of the six).
struct Trade {
  u32 answered, opened, count;
};
constexpr Trade TRADES[] = {{6, 7, 1}, {10, 11, 1}, {14, 15, 20}, {16, 15, 30}, {17, 15, 20}, {18, 15, 10}};

}  // namespace

// 0x09af9db0 resident_q_player_in_reach: a0 = the actor; v0 = 1 when the local player is in the
// actor's area (which is loaded) within 500.0, else 0. 16-byte frame: ra at +12, s1 (the player)
// at +8, s0 (the actor) at +4 (the guest gives no layout).
constexpr kit::frame_layout RESIDENT_Q_PLAYER_IN_REACH_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_q_player_in_reach) {
  KIT_BEGIN(resident_q_player_in_reach);
  KIT_FRAME_OPEN(RESIDENT_Q_PLAYER_IN_REACH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
  if (reg(R_V0) != 1 || psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_AREA) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_V0) = eboot::vfpu_inline::distance(reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD, reg(R_S0) + GAME_ACTOR_POSITION) <= REACH ? 1 : 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af9e78 resident_q_prompt_open: a0 = the actor, a1 = the prompt (16 bits). 16-byte frame: ra
// at +12, s1 (the prompt) at +8, s0 (the actor) at +4 (the guest gives no layout).
constexpr kit::frame_layout RESIDENT_Q_PROMPT_OPEN_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_q_prompt_open) {
  KIT_BEGIN(resident_q_prompt_open);
  KIT_FRAME_OPEN(RESIDENT_Q_PROMPT_OPEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  open_prompt(reg(R_S0), reg(R_V0), reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af9f38 resident_q_gift_draw: a0 = the actor. A gift drawn by weight (0 to 100 against the
// running sum); one the pouch can take gives prompt 9 and the action (0, 9), else prompt 12; the
// prompt in place is then opened again. The gift entry in s3, the draw in s2, the player in s1, the
// actor in s0. The walk (0x09af9fcc) keeps the running sum in v1; 0x09afa034 loads the lock value
// the reopening at 0x09afa038 stores.
constexpr kit::frame_layout RESIDENT_Q_GIFT_DRAW_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(resident_q_gift_draw, inner(0x09af9fcc), inner(0x09afa034), inner(0x09afa038));
KIT_BODY(resident_q_gift_draw) {
  KIT_BEGIN(resident_q_gift_draw);
  KIT_FRAME_OPEN(RESIDENT_Q_GIFT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, eboot::random16);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, eboot::random16);
  kit::divu(reg(R_V0), 101);
  reg(R_S2) = guest_regs.hi;
  reg(R_S3) = RESIDENT_Q_PROMPT_GIFTS;
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x09af9fcc);
    if (psp_load_u16(reg(R_S3)) == 0xFFFF) {
      reg(R_S3) = 0;
      break;
    }
    reg(R_V1) = kit::sext16(kit::add(reg(R_V1), psp_load_u16(reg(R_S3))) & 0xFFFF);
    if (!kit::slt(reg(R_V1), reg(R_S2))) break;
    reg(R_S3) += 4;
  }
  if (reg(R_S3) != 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S3) + 2);
    KIT_CALL_NOADDR(4, eboot::data_list_search_a);
    if (kit::slt(0, kit::sext16(reg(R_V0) & 0xFFFF))) {
      psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Q_OFFER_ITEM, psp_load_u16(reg(R_S3) + 2));
      psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Q_PROMPT_ID, GIFT_PROMPT);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = TALK_GESTURE_MINOR;
      KIT_CALL_NOADDR(5, actor_change_action_seeded);
    } else {
      psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Q_PROMPT_ID, NO_ROOM_PROMPT);
    }
  }
  KIT_LABEL(0x09afa034);
  reg(R_V0) = LOCK_OPEN;
  KIT_LABEL(0x09afa038);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_NO_START_MENU, reg(R_V0));
  open_prompt(reg(R_S0), reg(R_S1), psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_Q_PROMPT_ID));
  KIT_FRAME_RETURN();
  KIT_END();
}

// Answer sound ID: model_draw_flags, then the request with the actor's bank byte (calls N1, N2).
#define Q_ANSWER_SOUND(N, ID)                                                                      \
  reg(R_A0) = reg(R_S1);                                                                           \
  KIT_CALL_NOADDR(N##1, eboot::model_draw_flags);                                                  \
  KIT_CALL_NOADDR_WITH(N##2, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), psp_load_u8(reg(R_S1) + GAME_ACTOR_SOUND_BANK), ID, psp_load_u8(TALK_SOUND_BYTE), reg(R_V0), 0, 0, 0, ::kit::stacked(0))

// Close: the lock released and sound 20 of bank 0 (call n).
#define Q_CLOSE(n)                                             \
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_NO_START_MENU, 0); \
  KIT_CALL_NOADDR_WITH(n, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, CLOSE_SOUND, 0, 0, 0, 0, 0, ::kit::stacked(0))

// The lock check: the handler ends at once while the player's word +4384 is 1 (call n).
#define Q_LOCK_CHECK(n)                                        \
  KIT_CALL_NOADDR(n, resident_q_player_word_4384_is_one);      \
  if (reg(R_V0) == 1) goto common_exit

// 0x09afa0b8 resident_q_prompt_update: a0 = the actor; v0 = 0. The frame holds the sound requests'
// stack word at +0. The answer handlers continue in it with s1 = the actor, s4 = its home record,
// s0 = the local player, s3 = the PromptRecord and a1 = 1; s5 (the exchange's found flag) and s2
// (its entry) are scratch. 0x09afaa80 is the common exit (the gesture flag cleared, 0 returned).
constexpr kit::frame_layout RESIDENT_Q_PROMPT_UPDATE_FRAME{
    48, {{R_RA, 44}, {R_S6, 40}, {R_S5, 36}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(resident_q_prompt_update, inner(0x09afa2d0), inner(0x09afa308), inner(0x09afa324), inner(0x09afa3d0),
            inner(0x09afa410), inner(0x09afa420), inner(0x09afa484), inner(0x09afa694), inner(0x09afa768),
            inner(0x09afa8b0), inner(0x09afa904), inner(0x09afa938), inner(0x09afaa80));
KIT_BODY(resident_q_prompt_update) {
  KIT_BEGIN(resident_q_prompt_update);
  KIT_FRAME_OPEN(RESIDENT_Q_PROMPT_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S4) = reg(R_A0) + RESIDENT_ACTOR_Q_HOME;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  reg(R_S3) = prompt_record(reg(R_S1));
  // Over (no player counts as over): nothing is touched.
  if (reg(R_S0) == 0 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_NO_START_MENU) == 0) goto leave;
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_NO_START_MENU, LOCK_HELD);
  {
    const u32 t = psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_PROMPT_TIMER);
    psp_store_u16(reg(R_S1) + RESIDENT_ACTOR_Q_PROMPT_TIMER, t < TIMER_FULL ? t + 1 : TIMER_FULL);
  }
  reg(R_A0) = game_state();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, eboot::byte46_kind_switch);
  if (reg(R_V0) != 0) {
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_PROMPT_PANEL, 0);
    Q_CLOSE(3);
    goto common_exit;
  }
  reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S3) + PROMPT_RECORD_MESSAGE);
  KIT_CALL_NOADDR(4, data_block_entry_lookup);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = TEXT_A;
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(5, eboot::strcpy);
  reg(R_A0) = TEXT_A;
  reg(R_A1) = NAME_MARK;
  KIT_CALL_NOADDR(6, eboot::strchr);
  reg(R_S6) = reg(R_V0);
  if (reg(R_S6) != 0) {
    psp_store_u8(reg(R_S6), 0);
    reg(R_A0) = TEXT_B;
    reg(R_A1) = TEXT_A;
    KIT_CALL_NOADDR(7, eboot::strcpy);
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_WANTED_ITEM);
    KIT_CALL_NOADDR(8, eboot::game_data_table1_record);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = TEXT_B;
    KIT_CALL_NOADDR(9, eboot::strcat);
    reg(R_A0) = TEXT_B;
    reg(R_A1) = reg(R_S6) + 1;
    KIT_CALL_NOADDR(10, eboot::strcat);
    reg(R_S2) = TEXT_B;
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_PROMPT_TIMER);
  reg(R_A3) = psp_load_u8(reg(R_S3) + PROMPT_RECORD_STYLE);
  reg(R_T0) = psp_load_u8(reg(R_S1) + RESIDENT_ACTOR_Q_ANSWER_CURSOR);
  KIT_CALL_NOADDR(11, eboot::ui_list_cursor_update);
  if (reg(R_V0) != 0) {
    // Still being written out: a confirm from the 11th update on shows it whole.
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(12, player_confirm_test);
    if (reg(R_V0) == 1 && psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_PROMPT_TIMER) >= CONFIRM_CUT_MIN) {
      psp_store_u16(reg(R_S1) + RESIDENT_ACTOR_Q_PROMPT_TIMER, TIMER_FULL);
    }
    goto common_exit;
  }
  if (psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_ANSWER_DELAY) != 0) {
    psp_store_u16(reg(R_S1) + RESIDENT_ACTOR_Q_ANSWER_DELAY,
                  kit::sub(psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_ANSWER_DELAY), 1));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(13, player_confirm_test);
  if (reg(R_V0) == 1 && psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_ANSWER_DELAY) == 0) {
    reg(R_V1) = psp_load_u8(reg(R_S3) + PROMPT_RECORD_ANSWER_TYPE);
    if (reg(R_V1) >= ANSWER_TYPES) goto common_exit;
    reg(R_A1) = 1;
    KIT_JUMP(psp_load_u32(ANSWER_HANDLERS + 4 * reg(R_V1)));
  }
  if (two_answers(psp_load_u8(reg(R_S3) + PROMPT_RECORD_ANSWER_TYPE))) {
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PAD_LEFT) != 0 && psp_load_u8(reg(R_S1) + RESIDENT_ACTOR_Q_ANSWER_CURSOR) != 0) {
      psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_Q_ANSWER_CURSOR, 0);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(14, eboot::model_draw_flags);
      KIT_CALL_NOADDR_WITH(15, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, CURSOR_SOUND, 0, reg(R_V0), 0, 0, 0, ::kit::stacked(0));
    }
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PAD_RIGHT) != 0 && psp_load_u8(reg(R_S1) + RESIDENT_ACTOR_Q_ANSWER_CURSOR) == 0) {
      psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_Q_ANSWER_CURSOR, 1);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(16, eboot::model_draw_flags);
      KIT_CALL_NOADDR_WITH(17, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, CURSOR_SOUND, 0, reg(R_V0), 0, 0, 0, ::kit::stacked(0));
    }
  }
  goto common_exit;

  KIT_LABEL(0x09afa2d0);  // resident_q_answer_close
  Q_CLOSE(20);
  goto common_exit;

  KIT_LABEL(0x09afa308);  // resident_q_answer_exchange
  KIT_CALL_NOADDR(21, resident_q_exchange_list_select);
  reg(R_S2) = reg(R_V0);
  reg(R_S5) = 0;
  for (;;) {
    KIT_LABEL(0x09afa324);
    if (reg(R_S2) == 0 || psp_load_u16(reg(R_S2)) == 0xFFFF) break;
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S2));
    KIT_CALL_NOADDR(22, eboot::pouch_count_item);
    if (kit::slt(reg(R_V0), 1)) {
      reg(R_S2) += 6;
      continue;
    }
    psp_store_u16(reg(R_S1) + RESIDENT_ACTOR_Q_WANTED_ITEM, psp_load_u16(reg(R_S2)));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 3;
    KIT_CALL_NOADDR(23, eboot::player_save_list_contains);
    if (reg(R_V0) == 0) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(24, eboot::random16);
      kit::divu(reg(R_V0), 100);
      reg(R_V0) = guest_regs.hi < 20 ? 1 : 0;
    }
    psp_store_u16(reg(R_S1) + RESIDENT_ACTOR_Q_OFFER_ITEM, psp_load_u16(reg(R_S2) + (reg(R_V0) != 0 ? 4 : 2)));
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_OFFER_ITEM);
    KIT_CALL_NOADDR(25, eboot::data_list_search_a);
    if (kit::slt(0, kit::sext16(reg(R_V0) & 0xFFFF))) {
      reg(R_S5) = 1;
      break;
    }
    reg(R_S2) += 6;
  }
  KIT_LABEL(0x09afa3d0);  // the outcome
  if (reg(R_S5) != 0) {
    KIT_CALL_NOADDR_WITH(26, resident_q_prompt_open, reg(R_S1), EXCHANGE_PROMPT);
  } else {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(27, resident_q_gift_draw);
  }
  goto common_exit;

  KIT_LABEL(0x09afa410);  // resident_q_answer_gift
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(28, resident_q_gift_draw);
  goto common_exit;

  KIT_LABEL(0x09afa420);  // resident_q_answer_give_item
  Q_CLOSE(29);
  KIT_CALL_NOADDR_WITH(30, eboot::item_give_local, reg(R_S0), psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_OFFER_ITEM), 1, 0);
  KIT_CALL_NOADDR_WITH(31, eboot::ui_request_push, psp_load_u32(MENU_CONTEXT_PTR), 1, 13, kit::sext16((psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_OFFER_ITEM)) & 0xFFFF));
  goto common_exit;

  KIT_LABEL(0x09afa484);  // resident_q_answer_trade
  Q_LOCK_CHECK(32);
  if (psp_load_u8(reg(R_S4) + (RESIDENT_ACTOR_Q_ANSWER_CURSOR - RESIDENT_ACTOR_Q_HOME)) != 0) {
    Q_ANSWER_SOUND(33, SECOND_SOUND);
    KIT_CALL_NOADDR_WITH(34, resident_q_prompt_open, reg(R_S1), DECLINED_TRADE_PROMPT);
    goto common_exit;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = TALK_GESTURE_MINOR;
  KIT_CALL_NOADDR(35, actor_change_action_seeded);
  Q_ANSWER_SOUND(36, FIRST_SOUND);
  // The count handed over stays in s5 (0 for a prompt none of the six: nothing is taken).
  reg(R_S5) = 0;
  for (const Trade& t : TRADES) {
    if (psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_PROMPT_ID) == t.answered) {
      reg(R_S5) = t.count;
      reg(R_S6) = t.opened;
    }
  }
  if (reg(R_S5) != 0) {
    KIT_CALL_NOADDR_WITH(37, resident_q_prompt_open, reg(R_S1), reg(R_S6));
  }
  KIT_CALL_NOADDR_WITH(38, eboot::item_give_local, reg(R_S0), psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_WANTED_ITEM), kit::neg(reg(R_S5)), 0);
  KIT_CALL_NOADDR_WITH(39, eboot::item_give_local, reg(R_S0), psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_OFFER_ITEM), 1, 0);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_OFFER_ITEM);
  KIT_CALL_NOADDR(40, eboot::ranked_item_best_update);
  KIT_CALL_NOADDR_WITH(41, eboot::ui_request_push, psp_load_u32(MENU_CONTEXT_PTR), 1, reg(R_S5) == 99 ? 17 : 16, kit::sext16((psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_WANTED_ITEM)) & 0xFFFF));
  KIT_CALL_NOADDR_WITH(42, eboot::ui_request_push, psp_load_u32(MENU_CONTEXT_PTR), 1, 13, kit::sext16((psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_OFFER_ITEM)) & 0xFFFF));
  goto common_exit;

  KIT_LABEL(0x09afa694);  // resident_q_answer_gift_choice
  Q_LOCK_CHECK(43);
  if (psp_load_u8(reg(R_S4) + (RESIDENT_ACTOR_Q_ANSWER_CURSOR - RESIDENT_ACTOR_Q_HOME)) == 0) {
    Q_ANSWER_SOUND(44, FIRST_SOUND);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(45, resident_q_gift_draw);
  } else {
    Q_ANSWER_SOUND(46, SECOND_SOUND);
    Q_CLOSE(47);
  }
  goto common_exit;

  KIT_LABEL(0x09afa768);  // resident_q_answer_branch
  Q_LOCK_CHECK(48);
  if (psp_load_u8(reg(R_S4) + (RESIDENT_ACTOR_Q_ANSWER_CURSOR - RESIDENT_ACTOR_Q_HOME)) == 0) {
    Q_ANSWER_SOUND(49, FIRST_SOUND);
    if (psp_load_u8(reg(R_S3) + PROMPT_RECORD_NEXT_FIRST) != PROMPT_RECORD_END) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      reg(R_A2) = TALK_GESTURE_MINOR;
      KIT_CALL_NOADDR(50, actor_change_action_seeded);
      KIT_CALL_NOADDR_WITH(51, resident_q_prompt_open, reg(R_S1), psp_load_u8(reg(R_S3) + PROMPT_RECORD_NEXT_FIRST));
    } else {
      Q_CLOSE(52);
    }
  } else {
    Q_ANSWER_SOUND(53, SECOND_SOUND);
    if (psp_load_u8(reg(R_S3) + PROMPT_RECORD_NEXT_SECOND) != PROMPT_RECORD_END) {
      KIT_CALL_NOADDR_WITH(54, resident_q_prompt_open, reg(R_S1), psp_load_u8(reg(R_S3) + PROMPT_RECORD_NEXT_SECOND));
    } else {
      Q_CLOSE(55);
    }
  }
  goto common_exit;

  KIT_LABEL(0x09afa8b0);  // resident_q_answer_continue
  if (psp_load_u8(reg(R_S3) + PROMPT_RECORD_NEXT_FIRST) != PROMPT_RECORD_END) {
    KIT_CALL_NOADDR_WITH(56, resident_q_prompt_open, reg(R_S1), psp_load_u8(reg(R_S3) + PROMPT_RECORD_NEXT_FIRST));
  } else {
    Q_CLOSE(57);
  }
  goto common_exit;

  KIT_LABEL(0x09afa904);  // resident_q_answer_random_prompt_16
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(58, eboot::random16);
  kit::divu(reg(R_V0) & 0xFFFF, 20);
  KIT_CALL_NOADDR_WITH(59, resident_q_prompt_open, reg(R_S1), 16 + guest_regs.hi);
  goto common_exit;

  KIT_LABEL(0x09afa938);  // resident_q_answer_random_prompt_36
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(60, eboot::random16);
  kit::divu(reg(R_V0) & 0xFFFF, 22);
  KIT_CALL_NOADDR_WITH(61, resident_q_prompt_open, reg(R_S1), 36 + guest_regs.hi);

common_exit:
  KIT_LABEL(0x09afaa80);
  psp_store_u8(reg(R_S4) + (RESIDENT_ACTOR_Q_GESTURE_PLAYING - RESIDENT_ACTOR_Q_HOME), 0);
leave:
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
