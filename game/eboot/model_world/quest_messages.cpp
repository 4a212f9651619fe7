// The receiving side of the quest messages between the players of a shared quest: the
// dispatcher selects a handler by the message type through the game's table, each handler
// replays the sender's effect on this game's records, and all of them leave through one
// shared exit. s1 holds the QuestContext, s0 the message and a1 the sender's slot while a
// handler runs. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/system_services/notice_banner.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/quest_message_ids.h"
#include "game_records/eboot/quest_player_grade.h"

namespace game::eboot {
namespace {

using quest::load_s16;
using quest::load_s8;

// The dispatcher's frame, shared by every handler until the exit: s0 +20, s1 +24, ra +28;
// +0 is the first word of the outgoing stack arguments (a callee's ninth argument: eight travel
// in a0-a3 and t0-t3).
constexpr u32 DISPATCH_FRAME = 32;
constexpr u32 MESSAGE_TYPES = 22;
constexpr u32 ALERT_SOUND = 119;
constexpr u32 CACHE_STORED_FIRST = 21, CACHE_STORED_LAST = 42;

u32 context() { return reg(R_S1); }
u32 message() { return reg(R_S0); }
u32 sender() { return reg(R_A1) & 0xFF; }
// A 32-bit value sent as two halves: the high half first, the low half taken unsigned.
u32 message_word() { return (psp_load_u16(message() + QUEST_NET_MESSAGE_ARG1) << 16) | psp_load_u16(message() + QUEST_NET_MESSAGE_ARG2); }
void set_player_bit(u32 bit) {
  psp_store_u32(context() + QUEST_CONTEXT_PLAYER_BITS, psp_load_u32(context() + QUEST_CONTEXT_PLAYER_BITS) | kit::sll(1, bit));
}
bool quest_ended() { return quest::quest_phase() - 5 < 3; }

}  // namespace

// 0x088702f0 net_message_dispatch: a0 QuestContext, a1 sender's slot, a2 the message. The
// message type selects a handler through the game's table (types of 22 and above go straight
// to the exit); every handler is an entry of this function, runs in its frame and leaves
// through the shared exit: 0x088707c0 reloads ra, 0x088707c4 restores s1 and s0 and closes the
// frame.
constexpr kit::frame_layout NET_MESSAGE_DISPATCH_FRAME{DISPATCH_FRAME, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(net_message_dispatch, inner(0x08870330), inner(0x0887035c), inner(0x0887039c), inner(0x088703cc), inner(0x08870404), inner(0x0887049c), inner(0x088704ac), inner(0x088704e0), inner(0x08870520), inner(0x08870548), inner(0x08870574), inner(0x088705b4), inner(0x0887061c), inner(0x08870658), inner(0x088706b0), inner(0x088706c0), inner(0x088706ec), inner(0x08870740), inner(0x08870764), inner(0x08870780), inner(0x088707c0), inner(0x088707c4));
KIT_BODY(net_message_dispatch) {
  KIT_BEGIN(net_message_dispatch);
  KIT_FRAME_OPEN(NET_MESSAGE_DISPATCH_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A2);
  if (psp_load_u8(message()) >= MESSAGE_TYPES) goto exit;
  KIT_JUMP(psp_load_u32(QUEST_MESSAGES_HANDLERS + 4 * psp_load_u8(message())));

  // 0x08870330 net_msg_goto_clear: bit (a1 + 8) & 31 of the player bits, the clear section.
  KIT_LABEL(0x08870330);
  set_player_bit((reg(R_A1) + 8) & 31);
  reg(R_A0) = context();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, quest_script_goto_clear);
  goto exit;

  // 0x0887035c net_msg_goto_fail: the failure section unless the quest ended (phases 5 to 7).
  KIT_LABEL(0x0887035c);
  if (!quest_ended()) {
    reg(R_A0) = context();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, quest_script_goto_fail);
  }
  goto exit;

  // 0x0887039c net_msg_time_left: a smaller time left replaces this game's.
  KIT_LABEL(0x0887039c);
  if (kit::slt(message_word(), psp_load_u32(context() + QUEST_CONTEXT_TIME_LEFT))) {
    psp_store_u32(context() + QUEST_CONTEXT_TIME_LEFT, message_word());
  }
  goto exit;

  // 0x088703cc net_msg_subgoal_level: a higher reached level is taken over with the steps of
  // quest_subgoal_reached; 0x08870404 is the cache entry loop (v1 the entry there).
  KIT_LABEL(0x088703cc);
  if (!kit::slt(load_s8(context() + QUEST_CONTEXT_REACHED_LEVEL), load_s16(message() + QUEST_NET_MESSAGE_ARG1))) {
    goto exit;
  }
  psp_store_u8(context() + QUEST_CONTEXT_REACHED_LEVEL, psp_load_u16(message() + QUEST_NET_MESSAGE_ARG1));
  {
    const u32 cache = psp_load_u32(FILE_CACHE_PTR);
    psp_store_u32(cache + FILE_CACHE_POOL_REMAINING, psp_load_u32(cache + FILE_CACHE_POOL_SIZE));
    psp_store_u32(cache + FILE_CACHE_POOL_CURSOR, psp_load_u32(cache + FILE_CACHE_POOL_BASE));
  }
  reg(R_V1) = CACHE_STORED_FIRST;
  for (;;) {
    KIT_LABEL(0x08870404);
    if (reg(R_V1) > CACHE_STORED_LAST) break;
    const u32 entry = psp_load_u32(FILE_CACHE_PTR) + FILE_CACHE_ENTRY_SIZE * reg(R_V1);
    psp_store_u16(entry, psp_load_u16(entry) & ~0x2u);
    reg(R_V1) += 1;
  }
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, request_queue_match_current);
  goto exit;

  // 0x0887049c net_msg_peer_defeat: another player's defeat report.
  KIT_LABEL(0x0887049c);
  reg(R_A0) = context();
  reg(R_A1) = message();
  KIT_CALL_NOADDR(4, quest_apply_peer_defeat);
  goto exit;

  // 0x088704ac net_msg_player_event: the sender's announced tally, set on its character.
  KIT_LABEL(0x088704ac);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = sender();
  KIT_CALL_NOADDR(5, player_table_get);
  if (reg(R_V0) != 0) {
    reg(R_A0) = context();
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = psp_load_u16(message() + QUEST_NET_MESSAGE_ARG1);
    reg(R_A3) = load_s16(message() + QUEST_NET_MESSAGE_ARG2);
    KIT_CALL_NOADDR(6, player_tally_set);
  }
  goto exit;

  // 0x088704e0 net_msg_goto_fail_37: the script's command 37 unless the quest ended.
  KIT_LABEL(0x088704e0);
  if (!quest_ended()) {
    reg(R_A0) = context();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(7, quest_script_goto_fail);
  }
  goto exit;

  // 0x08870520 net_msg_goto_clear_38: bit p + 8, the script's command 38.
  KIT_LABEL(0x08870520);
  set_player_bit(sender() + 8);
  reg(R_A0) = context();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, quest_script_goto_clear);
  goto exit;

  // 0x08870548 net_msg_progress_grade: bit p and the sender's progress grade.
  KIT_LABEL(0x08870548);
  set_player_bit(sender());
  psp_store_u8(context() + QUEST_CONTEXT_PROGRESS_GRADES + QUEST_PLAYER_GRADE_SIZE * sender() + QUEST_PLAYER_GRADE_GRADE, psp_load_u16(message() + QUEST_NET_MESSAGE_ARG1));
  goto exit;

  // 0x08870574 net_msg_exchange_word: bit (a1 + 4) & 31 and the exchanged value ORed in.
  KIT_LABEL(0x08870574);
  set_player_bit((reg(R_A1) + 4) & 31);
  psp_store_u32(context() + QUEST_CONTEXT_EXCHANGED_WORD, psp_load_u32(context() + QUEST_CONTEXT_EXCHANGED_WORD) | message_word());
  goto exit;

  // 0x088705b4 net_msg_notice: the quest alert, raised here too unless it was already.
  KIT_LABEL(0x088705b4);
  if (load_s8(context() + QUEST_CONTEXT_ALERT_MODE) != 0) {
    psp_store_u8(context() + QUEST_CONTEXT_ALERT_MODE, 0);
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(QUEST_MESSAGE_IDS + 2 * QUEST_MESSAGE_IDS_ALERT);
    KIT_CALL_NOADDR(9, game_data_table0_record);
    reg(R_A1) = reg(R_V0);  // a2 and a3 go on as the lookup left them
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(10, ui_request_push_word);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = ALERT_SOUND;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    psp_store_u32(reg(R_SP) + 0, 0);
    KIT_CALL_NOADDR(11, sound_effect_request);
  }
  goto exit;

  // 0x0887061c net_msg_objective_report: the sender's objective report, its target actor found
  // by network id first (-1 keeps this game's); 0x08870658 the actor search (v1 the list slot),
  // 0x088706b0 the report.
  KIT_LABEL(0x0887061c);
  if (load_s16(message() + QUEST_NET_MESSAGE_ARG4) != 0xFFFFFFFF) {
    psp_store_u32(context() + QUEST_CONTEXT_MAIN_MONSTER, 0);
    reg(R_V1) = 0;
    for (;;) {
      KIT_LABEL(0x08870658);
      if (reg(R_V1) >= TASK_ACTOR_SLOTS_COUNT) break;
      const u32 actor = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_V1));
      if (actor != 0 && load_s16(actor + GAME_ACTOR_IDENTITY) == load_s16(message() + QUEST_NET_MESSAGE_ARG4)) {
        psp_store_u32(context() + QUEST_CONTEXT_MAIN_MONSTER, actor);
        break;
      }
      reg(R_V1) += 1;
    }
  }
  KIT_LABEL(0x088706b0);
  reg(R_A0) = context();
  reg(R_A1) = psp_load_u16(message() + QUEST_NET_MESSAGE_ARG3);
  reg(R_A2) = message_word();
  KIT_CALL_NOADDR(12, objective_report);
  goto exit;

  // 0x088706c0 net_msg_counter_word: the sender's point counter.
  KIT_LABEL(0x088706c0);
  psp_store_u32(context() + QUEST_CONTEXT_PLAYER_COUNTERS + 4 * sender(), message_word());
  goto exit;

  // 0x088706ec net_msg_item_marks: the sender's 48 bits of item marks ORed in.
  KIT_LABEL(0x088706ec);
  {
    const u32 low = psp_load_u16(message() + QUEST_NET_MESSAGE_ARG1) | (psp_load_u16(message() + QUEST_NET_MESSAGE_ARG2) << 16);
    psp_store_u32(context() + QUEST_CONTEXT_COLLECTION_LOW, psp_load_u32(context() + QUEST_CONTEXT_COLLECTION_LOW) | low);
    psp_store_u32(context() + QUEST_CONTEXT_COLLECTION_HIGH,
                  psp_load_u32(context() + QUEST_CONTEXT_COLLECTION_HIGH) | psp_load_u16(message() + QUEST_NET_MESSAGE_ARG3));
  }
  goto exit;

  // 0x08870740 net_msg_level_1828: a higher level taken over, the second countdown stopped.
  KIT_LABEL(0x08870740);
  if (kit::slt(load_s8(context() + QUEST_CONTEXT_RAISED_LEVEL), load_s16(message() + QUEST_NET_MESSAGE_ARG1))) {
    psp_store_u8(context() + QUEST_CONTEXT_RAISED_LEVEL, psp_load_u16(message() + QUEST_NET_MESSAGE_ARG1));
    psp_store_u32(context() + QUEST_CONTEXT_SECOND_COUNTDOWN, 0xFFFFFFFF);
  }
  goto exit;

  // 0x08870764 net_msg_flag_1048: the second timer started.
  KIT_LABEL(0x08870764);
  psp_store_u8(game_state() + GAME_STATE_SECOND_TIMER, 1);
  psp_store_u32(context() + QUEST_CONTEXT_SECOND_COUNTDOWN, QUEST_CONTEXT_SECOND_TIMER_FRAMES);
  goto exit;

  // 0x08870780 net_msg_queue_bit: the sender's acknowledgement bit for a monster queue entry,
  // then the shared exit: 0x088707c0 reloads ra, 0x088707c4 restores s1 and s0 and closes the
  // dispatcher's frame.
  KIT_LABEL(0x08870780);
  {
    const u32 at = context() + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_ACK_MASKS + MONSTER_QUEUE_SIZE * load_s16(message() + QUEST_NET_MESSAGE_ARG1) +
                   load_s16(message() + QUEST_NET_MESSAGE_ARG2);
    psp_store_u8(at, psp_load_u8(at) | (kit::sll(1, sender()) & 0xFF));
  }
exit:
  KIT_LABEL(0x088707c0);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088707c4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
