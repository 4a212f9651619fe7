// The quest's per-frame update: the bookkeeping of every frame (absent players, area points,
// the changed counter and item marks sent), the running quest's objectives, script, alert,
// item sub-goals and monster queues, the clear countdown with its messages, and the two
// acknowledgement exchanges between the players before the quest phase becomes 4.
// Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game/eboot/system_services/notice_banner.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

using quest::load_s16;
using quest::load_s8;

constexpr u32 NET_MESSAGE_GRADE = 12, NET_MESSAGE_EXCHANGE = 13, NET_MESSAGE_COUNTER = 15, NET_MESSAGE_MARKS = 16;
// The longest message, type 16, takes ten bytes and so ends below the saved s0 at +20.
constexpr u32 MESSAGE_AT = 8;  // the message in the frame, +8..+17

// The context stays in s1 across the calls, so this and the helpers built on it work only after s1
// is loaded and before it is restored.
u32 ctx() { return reg(R_S1); }
u32 player_present(u32 p) {
  return psp_load_u8(game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * p);
}
// Bits 0-3 record the players done with the first exchange, bits 4-7 those done with the second,
// and bits 8-11 the players found absent. This helper only adds bits.
void set_bits(u32 bits) { psp_store_u32(ctx() + QUEST_CONTEXT_PLAYER_BITS, psp_load_u32(ctx() + QUEST_CONTEXT_PLAYER_BITS) | bits); }
// A message in the frame; a2 its address for net_event_notify.
void build_message(u32 type, u32 h4, u32 h6, u32 h8 = 0) {
  const u32 m = reg(R_SP) + MESSAGE_AT;
  psp_store_u8(m + QUEST_NET_MESSAGE_TYPE, type);
  psp_store_u16(m + QUEST_NET_MESSAGE_ZERO, 0);
  psp_store_u16(m + QUEST_NET_MESSAGE_ARG1, h4);
  psp_store_u16(m + QUEST_NET_MESSAGE_ARG2, h6);
  // Only the marks message has a fifth halfword, so h8 is dropped for the other types.
  if (type == NET_MESSAGE_MARKS) psp_store_u16(m + 8, h8);
  // The arguments are left in the registers for net_event_notify, so its call has to follow
  // directly.
  reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
  reg(R_A1) = NET_EVENT_QUEST_MESSAGE;
  reg(R_A2) = m;
}
void set_text_lookup(u32 k) {
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(QUEST_MESSAGE_IDS + 2 * k);
}
// The text record in v0 to the menu context (a2 and a3 as the lookup left them).
void set_text_push() {
  // This takes v0 straight from the record lookup, so no other call may come between the two.
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
}

}  // namespace

// 0x0886b0e0 quest_end_sequence_update: v0 0, or 1 when the quest ended its running state
// (result 4 or the script ended), -1 for result 6, -2 for results 7 and 8. s0 the local
// character, s1 the QuestContext. 32-byte frame: message +8, s0 +20, s1 +24, ra +28.
// 0x0886b120 the absent-player loop, 0x0886b608 the first exchange's loop, 0x0886b6e0 the
// second exchange and 0x0886b700 its loop, 0x0886b7a8/0x0886b7ac/0x0886b7b0 the common exit.
KIT_ENTRIES(quest_end_sequence_update, inner(0x0886b120), inner(0x0886b608), inner(0x0886b6e0), inner(0x0886b700),
            inner(0x0886b7a8), inner(0x0886b7ac), inner(0x0886b7b0));
KIT_BODY(quest_end_sequence_update) {
  KIT_BEGIN(quest_end_sequence_update);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S1, 24);
  kit::save(R_S0, 20);
  // The context must move to s1 before a0 is reused for the player lookup.
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = quest::local_player();
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_S0) = reg(R_V0);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886b120);
    if (reg(R_V1) >= 4) break;
    // An absent player 2 sets bit 10. The loop runs before the quest number is tested, so these
    // bits are kept up even without a quest.
    if (player_present(reg(R_V1)) == 0) set_bits(kit::sll(1, 8 + reg(R_V1)));
    reg(R_V1) += 1;
  }
  reg(R_A0) = ctx();
  KIT_CALL_NOADDR(2, area_points_update);
  if (quest::quest_number() == 0) goto zero;
  // Results 7 and 8 leave before the pending counter is looked at, so nothing is sent in that
  // case.
  if (load_s8(ctx() + QUEST_CONTEXT_RESULT) == 7 || load_s8(ctx() + QUEST_CONTEXT_RESULT) == 8) {
    reg(R_V0) = 0xFFFFFFFE;
    goto done;
  }
  if (load_s8(ctx() + QUEST_CONTEXT_COUNTER_CHANGED) != 0) {
    {
      // The changed byte is also an index: value n picks the word 4 * n bytes after it. The word
      // goes out high half first, so 0x00120003 is sent as 0x12 and then 3.
      const u32 w = psp_load_u32(ctx() + QUEST_CONTEXT_COUNTER_CHANGED + 4 * load_s8(ctx() + QUEST_CONTEXT_COUNTER_CHANGED));
      build_message(NET_MESSAGE_COUNTER, w >> 16, w);
    }
    KIT_CALL_NOADDR(3, net_event_notify);
    // Clearing the index makes one change go out once. The marks are sent along with each counter
    // change, low half first, plus the low 16 bits of the high word.
    psp_store_u8(ctx() + QUEST_CONTEXT_COUNTER_CHANGED, 0);
    build_message(NET_MESSAGE_MARKS, psp_load_u32(ctx() + QUEST_CONTEXT_COLLECTION_LOW), psp_load_u32(ctx() + QUEST_CONTEXT_COLLECTION_LOW) >> 16,
                  psp_load_u32(ctx() + QUEST_CONTEXT_COLLECTION_HIGH));
    KIT_CALL_NOADDR(4, net_event_notify);
  }
  // END_STATE picks the phase and END_STEP the step inside it. A change of state made by the calls
  // below therefore takes effect at the next update.
  if (load_s8(ctx() + QUEST_CONTEXT_END_STATE) == 0) goto running;
  if (load_s8(ctx() + QUEST_CONTEXT_END_STATE) == 1) goto countdown;
  if (load_s8(ctx() + QUEST_CONTEXT_END_STATE) == 2) goto acknowledgement;
  goto zero;

running:
  // The script position is sign-extended, so a stored 0xFFFF compares equal to -1. This test comes
  // before the one for result 6, so an ended script returns 1 even when the result is 6.
  if (load_s8(ctx() + QUEST_CONTEXT_RESULT) == 4 || load_s16(ctx() + QUEST_CONTEXT_SCRIPT_POSITION) == 0xFFFFFFFF) {
    reg(R_V0) = 1;
    goto done;
  }
  if (load_s8(ctx() + QUEST_CONTEXT_RESULT) == 6) {
    reg(R_V0) = 0xFFFFFFFF;
    goto done;
  }
  reg(R_A0) = ctx();
  KIT_CALL_NOADDR(5, objectives_frame_update);
  reg(R_A0) = ctx();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(6, objectives_check_complete);
  reg(R_A0) = ctx();
  KIT_CALL_NOADDR(7, quest_second_timer_check);
  reg(R_A0) = ctx();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = load_s16(ctx() + QUEST_CONTEXT_SCRIPT_POSITION);
  KIT_CALL_NOADDR(8, quest_script_run);
  // The returned position is where the script goes on at the next update. If it is -1, the rest of
  // this update still runs and the next one returns 1.
  psp_store_u16(ctx() + QUEST_CONTEXT_SCRIPT_POSITION, reg(R_V0));
  reg(R_A0) = ctx();
  KIT_CALL_NOADDR(9, quest_alert_timed_roll);
  reg(R_A0) = ctx();
  KIT_CALL_NOADDR(10, quest_subgoals_check_items);
  reg(R_A0) = ctx();
  KIT_CALL_NOADDR(11, monster_queues_spawn_pending);
  goto zero;

countdown:
  if (load_s8(ctx() + QUEST_CONTEXT_END_STEP) == 0) {
    set_text_lookup((psp_load_u32(ctx() + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_EXTRA_OBJECTS) == 0 ? 12 : 26);
    KIT_CALL_NOADDR(12, game_data_table0_record);
    set_text_push();
    KIT_CALL_NOADDR(13, ui_request_push_word);
    psp_store_u8(ctx() + QUEST_CONTEXT_END_STEP, 1);
    // Step 1 lowers the count before testing it, so the next message comes on the 150th call after
    // this one.
    psp_store_u32(ctx() + QUEST_CONTEXT_END_COUNTDOWN, 150);
    goto zero;
  }
  if (load_s8(ctx() + QUEST_CONTEXT_END_STEP) == 1) {
    psp_store_u32(ctx() + QUEST_CONTEXT_END_COUNTDOWN, psp_load_u32(ctx() + QUEST_CONTEXT_END_COUNTDOWN) - 1);
    if (kit::slt(0, psp_load_u32(ctx() + QUEST_CONTEXT_END_COUNTDOWN))) goto zero;
    psp_store_u8(ctx() + QUEST_CONTEXT_END_STEP, 2);
    {
      const u32 flags = psp_load_u32(ctx() + QUEST_CONTEXT_FLAGS);
      // Without SHORT_WAIT the long wait applies. With it, the short wait applies at once unless
      // WAIT_BY_QUEUES is also set; then monster_queues_waiting_count decides, and 0 leads to the
      // long wait.
      if ((flags & QUEST_CONTEXT_SHORT_WAIT) == 0) goto long_wait;
      if ((flags & QUEST_CONTEXT_WAIT_BY_QUEUES) == 0) {
        // The count doubles from 600 to 1200 so that the wait lasts as long when updates come
        // twice as often.
        psp_store_u32(ctx() + QUEST_CONTEXT_END_COUNTDOWN, fps60_enabled() ? 1200 : 600);
        goto short_wait;
      }
    }
    reg(R_A0) = ctx();
    KIT_CALL_NOADDR(14, monster_queues_waiting_count);
    if (reg(R_V0) == 0) goto long_wait;
    psp_store_u32(ctx() + QUEST_CONTEXT_END_COUNTDOWN, 600);
  short_wait:
    set_text_lookup(0);
    KIT_CALL_NOADDR(15, game_data_table0_record);
    set_text_push();
    KIT_CALL_NOADDR(16, ui_request_push_word);
    if ((psp_load_u32(ctx() + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_EXTRA_OBJECTS) != 0) {
      set_text_lookup(10);
      KIT_CALL_NOADDR(17, game_data_table0_record);
      set_text_push();
      KIT_CALL_NOADDR(18, ui_request_push_word);
    }
    goto zero;
  long_wait:
    psp_store_u32(ctx() + QUEST_CONTEXT_END_COUNTDOWN, 1800);
    set_text_lookup(1);
    KIT_CALL_NOADDR(19, game_data_table0_record);
    set_text_push();
    KIT_CALL_NOADDR(20, ui_request_push_word);
    goto zero;
  }
  if (load_s8(ctx() + QUEST_CONTEXT_END_STEP) == 2) {
    psp_store_u32(ctx() + QUEST_CONTEXT_END_COUNTDOWN, psp_load_u32(ctx() + QUEST_CONTEXT_END_COUNTDOWN) - 1);
    if (kit::slt(0, psp_load_u32(ctx() + QUEST_CONTEXT_END_COUNTDOWN))) goto zero;
    // State and step change together, so the next update enters the acknowledgement at its step 0.
    // Resetting only one of them would skip that step or start the countdown again.
    psp_store_u8(ctx() + QUEST_CONTEXT_END_STATE, psp_load_u8(ctx() + QUEST_CONTEXT_END_STATE) + 1);
    psp_store_u8(ctx() + QUEST_CONTEXT_END_STEP, 0);
    set_text_lookup(2);
    KIT_CALL_NOADDR(21, game_data_table0_record);
    set_text_push();
    KIT_CALL_NOADDR(22, ui_request_push_word);
    if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & GAME_STATE_FLAG_NO_END_NOTICE) == 0) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = 0;
      reg(R_A2) = 15;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(23, ui_request_push);
    }
    psp_store_u8(ctx() + QUEST_CONTEXT_KIND74_NEAR, 0);
  }
  goto zero;

acknowledgement:
  if (load_s8(ctx() + QUEST_CONTEXT_END_STEP) == 0) {
    psp_store_u8(ctx() + QUEST_CONTEXT_END_STEP, 1);
    // Result 4 ends the update early only in the running state, so setting it here does not stop
    // the exchanges that follow.
    psp_store_u8(ctx() + QUEST_CONTEXT_RESULT, 4);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(24, record_highest_of_eight_ids);
    // Each player has a byte two apart from offset 132, so player 3 uses 138. The same byte is
    // then read back for the message.
    psp_store_u8(ctx() + 132 + 2 * quest::local_player(), reg(R_V0));
    build_message(NET_MESSAGE_GRADE, psp_load_u8(ctx() + 132 + 2 * quest::local_player()), 0);
    KIT_CALL_NOADDR(25, net_event_notify);
    // The local player marks itself as done, because the wait below needs all four bits, its own
    // included.
    set_bits(kit::sll(1, quest::local_player()));
    psp_store_u32(ctx() + QUEST_CONTEXT_ACK_WAIT, 5400);
    goto zero;
  }
  if (load_s8(ctx() + QUEST_CONTEXT_END_STEP) == 1) {
    // The wait stops at 0 and does not go negative. It limits the exchange to 5400 updates when an
    // answer does not come.
    if (kit::slt(0, psp_load_u32(ctx() + QUEST_CONTEXT_ACK_WAIT))) psp_store_u32(ctx() + QUEST_CONTEXT_ACK_WAIT, psp_load_u32(ctx() + QUEST_CONTEXT_ACK_WAIT) - 1);
    reg(R_V1) = 0;
    for (;;) {
      KIT_LABEL(0x0886b608);
      if (reg(R_V1) >= 4) break;
      // Presence is looked up again at each update, so a player who leaves during the wait no
      // longer holds up the others.
      if (player_present(reg(R_V1)) == 0) set_bits(kit::sll(1, reg(R_V1)));
      reg(R_V1) += 1;
    }
    // With players 0 and 1 present and 0 local, the own bit and the absent bits give 0x1 | 0xC =
    // 0xD, so the step waits for bit 0x2 or for the count to reach 0.
    if ((psp_load_u32(ctx() + QUEST_CONTEXT_PLAYER_BITS) & 0xF) != 0xF && kit::slt(0, psp_load_u32(ctx() + QUEST_CONTEXT_ACK_WAIT))) goto zero;
    psp_store_u8(ctx() + QUEST_CONTEXT_END_STEP, 2);
    build_message(NET_MESSAGE_EXCHANGE, psp_load_u32(ctx() + QUEST_CONTEXT_EXCHANGED_WORD) >> 16,
                  psp_load_u32(ctx() + QUEST_CONTEXT_EXCHANGED_WORD));
    KIT_CALL_NOADDR(26, net_event_notify);
    // The second exchange uses the same player order four bits higher, so local player 1 sets bit
    // 5, and it gets a new limit of 1800 updates.
    set_bits(kit::sll(1, 4 + quest::local_player()));
    psp_store_u32(ctx() + QUEST_CONTEXT_ACK_WAIT, 1800);
    goto zero;
  }
  KIT_LABEL(0x0886b6e0);
  if (load_s8(ctx() + QUEST_CONTEXT_END_STEP) == 2) {
    if (kit::slt(0, psp_load_u32(ctx() + QUEST_CONTEXT_ACK_WAIT))) psp_store_u32(ctx() + QUEST_CONTEXT_ACK_WAIT, psp_load_u32(ctx() + QUEST_CONTEXT_ACK_WAIT) - 1);
    reg(R_V1) = 0;
    for (;;) {
      KIT_LABEL(0x0886b700);
      if (reg(R_V1) >= 4) break;
      if (player_present(reg(R_V1)) == 0) set_bits(kit::sll(1, 4 + reg(R_V1)));
      reg(R_V1) += 1;
    }
    // The mask covers both exchanges. A first-exchange bit still missing after that wait ran out
    // therefore holds this step too, until its own count reaches 0.
    if ((psp_load_u32(ctx() + QUEST_CONTEXT_PLAYER_BITS) & 0xFF) != 0xFF && kit::slt(0, psp_load_u32(ctx() + QUEST_CONTEXT_ACK_WAIT))) goto zero;
    // No branch handles step 3, so later updates in this state fall through to a return of 0, and
    // the division below is done only once.
    psp_store_u8(ctx() + QUEST_CONTEXT_END_STEP, 3);
    psp_store_u8(game_state() + GAME_STATE_MODE_BYTE, 4);
    // The quotient is taken from the guest's LO register and replaces the amount, so 1000 among 3
    // players becomes 333. This happens before quest_end_step, which therefore finds the divided
    // amount in the context.
    kit::div(psp_load_u32(ctx() + QUEST_CONTEXT_BASE_AMOUNT), psp_load_u8(ctx() + QUEST_CONTEXT_PLAYER_COUNT));
    psp_store_u32(ctx() + QUEST_CONTEXT_BASE_AMOUNT, guest_regs.lo);
    reg(R_A0) = ctx();
    reg(R_A1) = ctx() + QUEST_CONTEXT_TALLY_BLOCK;
    KIT_CALL_NOADDR(27, quest_end_step);
  }
zero:
  KIT_LABEL(0x0886b7a8);
  // Paths that end here return 0, while those with another result set v0 themselves and jump to
  // the label below, past this line.
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x0886b7ac);
  kit::restore(R_S0, 20);
  KIT_LABEL(0x0886b7b0);
  kit::restore(R_S1, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
