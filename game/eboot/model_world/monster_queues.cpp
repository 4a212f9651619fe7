// The quest's two monster queues: the placement records that are to appear one after another
// in each monster slot, their spawning once the slot is empty, and the position exchange with
// the other players. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::eboot {
namespace {

using quest::load_s8;
using quest::monster_queue;

constexpr u32 NET_MESSAGE_QUEUE_POSITION = 21;
constexpr u32 PLAYERS = 4;

u32 current(u32 queue) { return load_s8(queue + MONSTER_QUEUE_CURRENT); }
u32 count(u32 queue) { return load_s8(queue + MONSTER_QUEUE_COUNT); }

}  // namespace

// 0x0886a444 monster_queues_clear: both queues emptied; 0x0886a448 is the queue loop, entered
// with the first queue index in a1.
KIT_ENTRIES(monster_queues_clear, inner(0x0886a448));
KIT_BODY(monster_queues_clear) {
  KIT_BEGIN(monster_queues_clear);
  reg(R_A1) = 0;
  for (;;) {
    KIT_LABEL(0x0886a448);
    if (reg(R_A1) >= 2) break;
    const u32 q = monster_queue(reg(R_A0), reg(R_A1));
    for (u32 k = 0; k < MONSTER_QUEUE_ENTRY_COUNT; ++k) {
      psp_store_u32(q + MONSTER_QUEUE_DEFINITIONS + 4 * k, 0);
      psp_store_u8(q + MONSTER_QUEUE_KINDS + k, 0);
      psp_store_u8(q + MONSTER_QUEUE_COUNTS + k, 0);
      psp_store_u8(q + MONSTER_QUEUE_ACK_MASKS + k, 0);
      psp_store_u8(q + MONSTER_QUEUE_HANDLED + k, 0);
    }
    psp_store_u8(q + MONSTER_QUEUE_COUNT, 0);
    psp_store_u8(q + MONSTER_QUEUE_CURRENT, 0);
    reg(R_A1) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x0886a4cc monster_queue_push: a1 queue, a2 the placement record appended.
KIT_BODY(monster_queue_push) {
  KIT_ENTER(monster_queue_push);
  const u32 q = monster_queue(reg(R_A0), reg(R_A1));
  const u32 n = count(q);
  psp_store_u32(q + MONSTER_QUEUE_DEFINITIONS + 4 * n, reg(R_A2));
  psp_store_u8(q + MONSTER_QUEUE_COUNTS + n, psp_load_u8(reg(R_A2) + PLACEMENT_RECORD_LEFT));
  psp_store_u8(q + MONSTER_QUEUE_KINDS + n, psp_load_u16(reg(R_A2) + PLACEMENT_RECORD_KIND));
  psp_store_u8(q + MONSTER_QUEUE_COUNT, n + 1);
  KIT_RETURN();
}

// 0x0886a60c monster_queue_advance: the actor's queue moves on (no upper bound).
KIT_BODY(monster_queue_advance) {
  KIT_ENTER(monster_queue_advance);
  const u32 n = psp_load_u16(reg(R_A1) + GAME_ACTOR_TASK_SLOT);
  if (n < 2) {
    const u32 q = monster_queue(reg(R_A0), n);
    psp_store_u8(q + MONSTER_QUEUE_CURRENT, psp_load_u8(q + MONSTER_QUEUE_CURRENT) + 1);
  }
  KIT_RETURN();
}

// 0x0886a87c monster_queue_current_def: the placement record of the queue's current entry.
KIT_BODY(monster_queue_current_def) {
  KIT_ENTER(monster_queue_current_def);
  const u32 q = monster_queue(reg(R_A0), reg(R_A1) & 0xFF);
  reg(R_V0) = psp_load_u32(q + MONSTER_QUEUE_DEFINITIONS + 4 * current(q));
  KIT_RETURN();
}

// 0x0886a73c monster_queues_pending_count: the queues with entries still to come; 0x0886a744
// is the queue loop, v1 the queue and v0 the counter there.
KIT_ENTRIES(monster_queues_pending_count, inner(0x0886a744));
KIT_BODY(monster_queues_pending_count) {
  KIT_BEGIN(monster_queues_pending_count);
  reg(R_V0) = 0;
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886a744);
    if (reg(R_V1) >= 2) break;
    const u32 q = monster_queue(reg(R_A0), reg(R_V1));
    if (kit::slt(0, count(q)) && kit::slt(current(q), count(q))) reg(R_V0) += 1;
    reg(R_V1) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x0886a524 monster_queue_kind_is_last: the first queue whose current kind is the actor's
// decides whether that entry is its last; 0x0886a530 is the queue loop, v1 the queue there.
KIT_ENTRIES(monster_queue_kind_is_last, inner(0x0886a530));
KIT_BODY(monster_queue_kind_is_last) {
  KIT_BEGIN(monster_queue_kind_is_last);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886a530);
    if (reg(R_V1) >= 2) break;
    const u32 q = monster_queue(reg(R_A0), reg(R_V1));
    if (load_s8(q + MONSTER_QUEUE_KINDS + current(q)) == psp_load_u8(reg(R_A1) + GAME_ACTOR_KIND_BYTE)) {
      reg(R_V0) = kit::slt(current(q), count(q) - 1) ? 0 : 1;
      KIT_RETURN();
    }
    reg(R_V1) += 1;
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x0886a648 monster_queues_spawn_pending: each queue whose slot has no actor and whose
// current entry was not handled yet releases the previous kind and creates the current one.
// s0 context, s1 queue index, s2 the queue, s3 current kind, s4 previous kind; 0x0886a670 is
// the queue loop. 32-byte frame: ra +20, s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout MONSTER_QUEUES_SPAWN_PENDING_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(monster_queues_spawn_pending, inner(0x0886a670));
KIT_BODY(monster_queues_spawn_pending) {
  KIT_BEGIN(monster_queues_spawn_pending);
  KIT_FRAME_OPEN(MONSTER_QUEUES_SPAWN_PENDING_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x0886a670);
    if (reg(R_S1) >= 2) break;
    reg(R_S2) = monster_queue(reg(R_S0), reg(R_S1));
    if (psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S1)) == 0 &&
        kit::slt(0, count(reg(R_S2))) && kit::slt(current(reg(R_S2)), count(reg(R_S2))) &&
        psp_load_u8(reg(R_S2) + MONSTER_QUEUE_HANDLED + current(reg(R_S2))) == 0) {
      // The first entry's "previous" kind is the byte before the kinds: the high byte of the
      // fifth definition word, as the game reads it.
      reg(R_S3) = psp_load_u8(reg(R_S2) + MONSTER_QUEUE_KINDS + current(reg(R_S2)));
      reg(R_S4) = psp_load_u8(reg(R_S2) + MONSTER_QUEUE_KINDS + current(reg(R_S2)) - 1);
      reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
      reg(R_A1) = reg(R_S4);
      KIT_CALL_NOADDR(1, game_task::task_kind_release);
      reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
      reg(R_A1) = reg(R_S4);
      KIT_CALL_NOADDR(2, cache_entries_act_on_id);
      reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
      reg(R_A1) = reg(R_S3);
      KIT_CALL_NOADDR(3, game_task::task_create_actor_of_kind);
      psp_store_u8(reg(R_S2) + MONSTER_QUEUE_HANDLED + current(reg(R_S2)), 1);
    }
    reg(R_S1) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886a77c monster_queue_position_send: message type 21 {queue, current} to the other
// players. 32-byte frame: message at +16, ra +28.
constexpr kit::frame_layout FRAME_OF_MONSTER_QUEUE_POSITION_SEND{32, {{R_RA, 28}}};
KIT_BODY(monster_queue_position_send) {
  KIT_BEGIN(monster_queue_position_send);
  KIT_FRAME_OPEN(FRAME_OF_MONSTER_QUEUE_POSITION_SEND);
  {
    const u32 message = reg(R_SP) + 16;
    const u32 queue = reg(R_A1) & 0xFF;
    psp_store_u8(message + QUEST_NET_MESSAGE_TYPE, NET_MESSAGE_QUEUE_POSITION);
    psp_store_u16(message + QUEST_NET_MESSAGE_ZERO, 0);
    psp_store_u16(message + QUEST_NET_MESSAGE_ARG1, queue);
    psp_store_u16(message + QUEST_NET_MESSAGE_ARG2, current(monster_queue(reg(R_A0), queue)));
    reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
    reg(R_A1) = NET_EVENT_QUEST_MESSAGE;
    reg(R_A2) = message;
  }
  KIT_CALL_NOADDR(1, net_event_notify);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886a7d8 monster_queue_all_acknowledged: every present player but the local one has the
// current entry; 0x0886a810 is the player loop, v1 the player there.
KIT_ENTRIES(monster_queue_all_acknowledged, inner(0x0886a810));
KIT_BODY(monster_queue_all_acknowledged) {
  KIT_BEGIN(monster_queue_all_acknowledged);
  reg(R_V0) = 1;
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886a810);
    if (reg(R_V1) >= PLAYERS) break;
    const u32 q = monster_queue(reg(R_A0), reg(R_A1) & 0xFF);
    const u32 mask = psp_load_u8(q + MONSTER_QUEUE_ACK_MASKS + current(q));
    const u32 present = psp_load_u8(game_state() + GAME_STATE_PLAYER_RECORDS +
                                    PLAYER_RECORD_SIZE * reg(R_V1));
    if (reg(R_V1) != quest::local_player() && present != 0 && (kit::srl(mask, reg(R_V1)) & 1) == 0) reg(R_V0) = 0;
    reg(R_V1) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
