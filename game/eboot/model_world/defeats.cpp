// Monster defeat bookkeeping: the two ways a quest monster ends (placement record, per-kind
// tallies, objectives, alert and sub-goal counters), the target actor the objectives follow,
// and the defeat and time messages exchanged with the other players. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::eboot {
namespace {

using quest::load_s16;
using quest::load_s8;
using quest::objective;
using quest::objective_copy;

constexpr u32 NET_MESSAGE_TIME_LEFT = 5;
constexpr u32 NET_MESSAGE_DEFEAT = 7;
constexpr u32 NET_MESSAGE_DEFEAT_B = 8;
constexpr u32 KIND_COUNT_LIMIT = 9999;
constexpr u32 STATE_FINISHED = 1;
constexpr u32 STATE_ACTIVE = 2;
constexpr u32 STATE_MORE_TO_COME = 4;
constexpr u32 STATE_SECOND_WAY = 8;
constexpr u32 EVENT_DEFEAT_A = 0x200;
constexpr u32 EVENT_DAMAGE = 0x8000;
constexpr u32 ACTION_FINISHED = 5;

// One more defeat of the kind in a tally array (at most 9999).
void tally_count(u32 context, u32 array, u32 kind) {
  const u32 counter = context + array + 2 * kind;
  const u32 n = psp_load_u16(counter) + 1;
  psp_store_u16(counter, n >= 10000 ? KIND_COUNT_LIMIT : n);
}

// The largest and smallest size percent seen for a kind of the size set.
void tally_size(u32 context, u32 kind, u32 size) {
  const u32 largest = context + QUEST_CONTEXT_ARRAYS + 2 * kind;
  const u32 smallest = context + QUEST_CONTEXT_MEASURE_LOW + 2 * kind;
  if (psp_load_u16(largest) < size) psp_store_u16(largest, size);
  if (psp_load_u16(smallest) == 0 || size < psp_load_u16(smallest)) psp_store_u16(smallest, size);
}

// One monster of the record gone: more to come, or finished and detached from its slot.
void count_down_record(u32 r) {
  psp_store_u8(r + PLACEMENT_RECORD_LEFT, psp_load_u8(r + PLACEMENT_RECORD_LEFT) - 1);
}
void settle_record(u32 r, u32 state_left) {
  if (kit::slt(0, load_s8(r + PLACEMENT_RECORD_LEFT))) {
    psp_store_u16(r + PLACEMENT_RECORD_STATE, state_left);
  } else {
    psp_store_u8(r + PLACEMENT_RECORD_SLOT, 0xFF);
    psp_store_u16(r + PLACEMENT_RECORD_STATE, STATE_FINISHED);
  }
}

void set_args(u32 a0, u32 a1) {
  reg(R_A0) = a0;
  reg(R_A1) = a1;
}

void build_message(u32 message, u32 type, u32 arg1, u32 arg2) {
  psp_store_u8(message + QUEST_NET_MESSAGE_TYPE, type);
  psp_store_u16(message + QUEST_NET_MESSAGE_ZERO, 0);
  psp_store_u16(message + QUEST_NET_MESSAGE_ARG1, arg1);
  psp_store_u16(message + QUEST_NET_MESSAGE_ARG2, arg2);
  reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
  reg(R_A1) = NET_EVENT_QUEST_MESSAGE;
  reg(R_A2) = message;
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S2_S1_S0{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x0886ab7c record_sequence_step: a first-way defeat. s0 context, s1 actor, s2 the record.
// 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
KIT_BODY(record_sequence_step) {
  KIT_BEGIN(record_sequence_step);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, placement_find_for_actor);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) == 0) goto done;
  if ((psp_load_u16(reg(R_S2) + PLACEMENT_RECORD_STATE) & 5) != 0) {
    set_args(reg(R_S0), reg(R_S1));
    KIT_CALL_NOADDR(2, quest_note_target_actor);
    goto done;
  }
  count_down_record(reg(R_S2));
  set_args(reg(R_S0), reg(R_S1));
  KIT_CALL_NOADDR(3, quest_alert_kill_countdown);
  set_args(reg(R_S0), psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
  KIT_CALL_NOADDR(4, quest_subgoals_count_event);
  tally_count(reg(R_S0), QUEST_CONTEXT_KIND_COUNTS, psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
  set_args(reg(R_S0), psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
  KIT_CALL_NOADDR(5, id_in_listed_set);
  if ((reg(R_V0) & 0xFF) == 1) {
    tally_size(reg(R_S0), psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE), psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_PERCENT));
  }
  settle_record(reg(R_S2), STATE_MORE_TO_COME);
  set_args(reg(R_S0), reg(R_S1));
  KIT_CALL_NOADDR(6, quest_note_target_actor);
  set_args(reg(R_S0), psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
  KIT_CALL_NOADDR(7, objectives_count_down_kind);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_CONTROLLED) != 0) {
    set_args(reg(R_S0), reg(R_S2));
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(8, quest_send_defeat_report);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886ad58 record_sequence_step_b: a second-way defeat; the record keeps bit 8 of its state.
// Same registers and frame.
KIT_BODY(record_sequence_step_b) {
  KIT_BEGIN(record_sequence_step_b);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, placement_find_for_actor);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) == 0) goto done;
  if ((psp_load_u16(reg(R_S2) + PLACEMENT_RECORD_STATE) & STATE_SECOND_WAY) != 0) {
    set_args(reg(R_S0), reg(R_S1));
    KIT_CALL_NOADDR(2, quest_note_target_actor);
    goto done;
  }
  tally_count(reg(R_S0), QUEST_CONTEXT_ID_COUNTERS, psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
  set_args(reg(R_S0), psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
  KIT_CALL_NOADDR(3, id_in_listed_set);
  if ((reg(R_V0) & 0xFF) == 1) {
    tally_size(reg(R_S0), psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE), psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_PERCENT));
  }
  set_args(reg(R_S0), reg(R_S1));
  KIT_CALL_NOADDR(4, quest_note_target_actor);
  set_args(reg(R_S0), psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
  KIT_CALL_NOADDR(5, objectives_count_kill);
  if ((psp_load_u16(reg(R_S2) + PLACEMENT_RECORD_STATE) & 5) == 0) {
    set_args(reg(R_S0), reg(R_S2));
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(6, quest_send_defeat_report_b);
    count_down_record(reg(R_S2));
    set_args(reg(R_S0), reg(R_S1));
    KIT_CALL_NOADDR(7, quest_alert_kill_countdown);
    settle_record(reg(R_S2), STATE_MORE_TO_COME);
  }
  psp_store_u16(reg(R_S2) + PLACEMENT_RECORD_STATE, psp_load_u16(reg(R_S2) + PLACEMENT_RECORD_STATE) | STATE_SECOND_WAY);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886ad0c record_sequence_reset: a live record keeps the actor's hit points and loses its
// slot. 16-byte frame: ra +12, s0 +8 (the actor).
constexpr kit::frame_layout RECORD_SEQUENCE_RESET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(record_sequence_reset) {
  KIT_BEGIN(record_sequence_reset);
  KIT_FRAME_OPEN(RECORD_SEQUENCE_RESET_FRAME);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, placement_find_for_actor);
  if (reg(R_V0) != 0 && (psp_load_u16(reg(R_V0) + PLACEMENT_RECORD_STATE) & 1) == 0) {
    psp_store_u16(reg(R_V0) + PLACEMENT_RECORD_HP, psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS));
    psp_store_u8(reg(R_V0) + PLACEMENT_RECORD_SLOT, 0xFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886aeec quest_note_target_actor: an actor whose kind an objective targets becomes the
// quest's target actor. 16-byte frame: ra +12, s1 +8, s0 +4.
constexpr kit::frame_layout QUEST_NOTE_TARGET_ACTOR_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(quest_note_target_actor) {
  KIT_BEGIN(quest_note_target_actor);
  KIT_FRAME_OPEN(QUEST_NOTE_TARGET_ACTOR_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(1, quest_objective_targets_id);
  if (reg(R_V0) != 0) psp_store_u32(reg(R_S0) + QUEST_CONTEXT_MAIN_MONSTER, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886af2c objectives_count_down_kind: a first-way defeat of kind a1 counts down the open
// defeat objectives of the kind (a jump-trigger one fails instead) and reports damage
// objectives of the kind. s0 context, s1 kind, s2 slot, s3 reported, s4 the live entry;
// 0x0886af6c is the slot loop. 32-byte frame: ra +28, s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout OBJECTIVES_COUNT_DOWN_KIND_FRAME{
    32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(objectives_count_down_kind, inner(0x0886af6c));
KIT_BODY(objectives_count_down_kind) {
  KIT_BEGIN(objectives_count_down_kind);
  KIT_FRAME_OPEN(OBJECTIVES_COUNT_DOWN_KIND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = 0;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x0886af6c);
    if (reg(R_S2) >= 2) break;
    reg(R_S4) = objective(reg(R_S0), reg(R_S2));
    if ((psp_load_u32(reg(R_S4) + QUEST_OBJECTIVE_FLAGS) & (QUEST_OBJECTIVE_DONE | QUEST_OBJECTIVE_FAILED)) != 0) goto next;
    if ((psp_load_u32(reg(R_S4) + QUEST_OBJECTIVE_FLAGS) & 0x11) == 0x11 &&
        psp_load_u16(reg(R_S4) + QUEST_OBJECTIVE_ID) == (reg(R_S1) & 0xFFFF)) {
      if ((psp_load_u32(reg(R_S4) + QUEST_OBJECTIVE_FLAGS) & QUEST_OBJECTIVE_JUMP_TRIGGER) != 0) {
        psp_store_u32(reg(R_S4) + QUEST_OBJECTIVE_FLAGS, psp_load_u32(reg(R_S4) + QUEST_OBJECTIVE_FLAGS) | QUEST_OBJECTIVE_FAILED);
        reg(R_V0) = 0;
        goto done;
      }
      psp_store_u16(reg(R_S4) + QUEST_OBJECTIVE_COUNT, psp_load_u16(reg(R_S4) + QUEST_OBJECTIVE_COUNT) - 1);
      if (kit::slt(load_s16(reg(R_S4) + QUEST_OBJECTIVE_COUNT), 1)) {
        set_args(reg(R_S0), reg(R_S2));
        reg(R_A2) = EVENT_DEFEAT_A;
        KIT_CALL_NOADDR(1, objective_report_checked);
        reg(R_S3) = 1;
      } else {
        set_args(reg(R_S0), reg(R_S1) & 0xFF);
        reg(R_A2) = load_s16(reg(R_S4) + QUEST_OBJECTIVE_COUNT);
        reg(R_A3) = load_s16(objective_copy(reg(R_S0), reg(R_S2)) + QUEST_OBJECTIVE_COUNT);
        KIT_CALL_NOADDR(2, quest_kill_progress_notice);
      }
    }
    if ((psp_load_u32(reg(R_S4) + QUEST_OBJECTIVE_FLAGS) & 0x8014) == 0x8014 &&
        psp_load_u16(reg(R_S4) + QUEST_OBJECTIVE_ID) == (reg(R_S1) & 0xFFFF)) {
      set_args(reg(R_S0), reg(R_S2));
      reg(R_A2) = EVENT_DAMAGE;
      KIT_CALL_NOADDR(3, objective_report_checked);
      reg(R_S3) = 1;
    }
  next:
    reg(R_S2) += 1;
  }
  reg(R_V0) = reg(R_S3);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA{32, {{R_RA, 28}}};

// 0x088709d4 quest_send_time_left: message type 5 with the time left, high half first, unless
// the quest timers stand still. 32-byte frame: message +20, ra +28.
KIT_BODY(quest_send_time_left) {
  KIT_BEGIN(quest_send_time_left);
  KIT_FRAME_OPEN(FRAME32_RA);
  if (psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 0) {
    const u32 left = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_TIME_LEFT);
    build_message(reg(R_SP) + 20, NET_MESSAGE_TIME_LEFT, left >> 16, left);
    KIT_CALL_NOADDR(1, net_event_notify);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08870a2c quest_send_defeat_report: message type 7 {serial, count << 8 | area}. Same frame.
KIT_BODY(quest_send_defeat_report) {
  KIT_BEGIN(quest_send_defeat_report);
  KIT_FRAME_OPEN(FRAME32_RA);
  build_message(reg(R_SP) + 20, NET_MESSAGE_DEFEAT, psp_load_u16(reg(R_A1) + PLACEMENT_RECORD_SERIAL),
                kit::sll(load_s8(reg(R_A1) + PLACEMENT_RECORD_LEFT), 8) | psp_load_u16(reg(R_A2) + GAME_ACTOR_AREA));
  KIT_CALL_NOADDR(1, net_event_notify);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08870a80 quest_send_defeat_report_b: message type 8 {serial, area}. Same frame.
KIT_BODY(quest_send_defeat_report_b) {
  KIT_BEGIN(quest_send_defeat_report_b);
  KIT_FRAME_OPEN(FRAME32_RA);
  build_message(reg(R_SP) + 20, NET_MESSAGE_DEFEAT_B, psp_load_u16(reg(R_A1) + PLACEMENT_RECORD_SERIAL),
                psp_load_u16(reg(R_A2) + GAME_ACTOR_AREA));
  KIT_CALL_NOADDR(1, net_event_notify);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088707d4 quest_apply_peer_defeat: another player's defeat report {serial, count << 8 |
// area}. A local monster of the record is made to die; without one the defeat is booked here.
// s0 context, s1 message, s2 the record, s3 list slot then the actor. 0x08870834 is the actor
// loop; 0x088709b8 and 0x088709bc the exit. 32-byte frame: ra +28, s3 +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(quest_apply_peer_defeat, inner(0x08870834), inner(0x088709b8), inner(0x088709bc));
KIT_BODY(quest_apply_peer_defeat) {
  KIT_BEGIN(quest_apply_peer_defeat);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S3, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = load_s16(reg(R_S1) + QUEST_NET_MESSAGE_ARG1);
  reg(R_A2) = psp_load_u8(reg(R_S1) + QUEST_NET_MESSAGE_ARG2);
  KIT_CALL_NOADDR(1, placement_find_by_serial);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) == 0 || (psp_load_u16(reg(R_S2) + PLACEMENT_RECORD_STATE) & 6) == 0) goto done;
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x08870834);
    if (reg(R_S3) >= TASK_ACTOR_SLOTS_COUNT) break;
    {
      const u32 actor = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S3));
      if (actor != 0 && psp_load_u16(actor + GAME_ACTOR_TASK_SLOT) == load_s8(reg(R_S2) + PLACEMENT_RECORD_SLOT) &&
          load_s16(actor + GAME_ACTOR_IDENTITY) == psp_load_u8(reg(R_S2) + PLACEMENT_RECORD_SERIAL) &&
          psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == psp_load_u16(reg(R_S2) + PLACEMENT_RECORD_KIND) &&
          (psp_load_u32(actor + GAME_ACTOR_FLAGS) & 1) != 0) {
        reg(R_S3) = actor;
        goto present;
      }
    }
    reg(R_S3) += 1;
  }
  // The monster is not here: book the defeat this game cannot see.
  if (!kit::slt(psp_load_u8(reg(R_S1) + QUEST_NET_MESSAGE_ARG2 + 1), load_s8(reg(R_S2) + PLACEMENT_RECORD_LEFT))) goto done;
  set_args(reg(R_S0), psp_load_u16(reg(R_S2) + PLACEMENT_RECORD_KIND));
  KIT_CALL_NOADDR(2, objectives_count_down_kind);
  set_args(reg(R_S0), psp_load_u16(reg(R_S2) + PLACEMENT_RECORD_KIND));
  KIT_CALL_NOADDR(3, quest_subgoals_count_event);
  count_down_record(reg(R_S2));
  settle_record(reg(R_S2), STATE_ACTIVE);
  goto done;
present:
  if ((psp_load_u16(reg(R_S2) + PLACEMENT_RECORD_STATE) & STATE_MORE_TO_COME) != 0) {
    if (!kit::slt(psp_load_u8(reg(R_S1) + QUEST_NET_MESSAGE_ARG2 + 1), load_s8(reg(R_S2) + PLACEMENT_RECORD_LEFT))) goto done;
  } else if (psp_load_u8(reg(R_S3) + GAME_ACTOR_MODE) >= 2 || psp_load_u8(reg(R_S3) + GAME_ACTOR_ACTION_SET) == ACTION_FINISHED) {
    goto done;
  }
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_MODE) >= 2 || psp_load_u8(reg(R_S3) + GAME_ACTOR_ACTION_SET) == ACTION_FINISHED) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(4, game_task::actor_release_linked_object);
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = ACTION_FINISHED;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(5, game_task::actor_change_action_seeded);
  psp_store_u8(reg(R_S3) + GAME_ACTOR_FADE_LEVEL, 0xFF);
  psp_store_u16(reg(R_S2) + PLACEMENT_RECORD_STATE, STATE_ACTIVE);
  psp_store_u16(reg(R_S3) + GAME_ACTOR_HIT_POINTS, 0);
  set_args(reg(R_S0), reg(R_S3));
  KIT_CALL_NOADDR(6, quest_note_target_actor);
done:
  KIT_LABEL(0x088709b8);
  kit::restore(R_S3, 12);
  KIT_LABEL(0x088709bc);
  kit::restore(R_S2, 8);
  kit::restore(R_S1, 4);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
